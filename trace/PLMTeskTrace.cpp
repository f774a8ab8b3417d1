// The trace channel: construction, headers, the newline rules and the
// output operators.
#include "PLMTeskTrace.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "DecimalText.h"
#include "FormatText.h"
#include "LongDoubleText.h"
#include "TraceLine.h"
#include "TraceSettings.h"

using plmtesk::kLineBufferSize;
using plmtesk::kOutputLevel;
using plmtesk::ThreadLines;

char const* const PLMTeskTrace::STDOUT = "STDOUT";
char const* const PLMTeskTrace_returns = "-> returns: ";
char const* const PLMTeskTrace_nl = "\n";

int PLMTeskTrace::_gInit = 0;
std::atomic<int> PLMTeskTrace::_gLevel{0};
std::atomic<int*> PLMTeskTrace::_gExternalLevel{nullptr};
PLMTeskTrace* PLMTeskTrace::_gTrace = nullptr;

PLMTeskTrace::PLMTeskTrace(char const* name, char const* secondName, char const* destination,
                           int showLevel, KorTraMode mode)
    : KorTrace(name, secondName, mode, destination, kLineBufferSize) {
  // The first channel is the library's own, built while the library loads:
  // no other thread can construct a channel before this has run.
  if (_gInit == 0) {
    _gInit = 1;
    _gLevel.store(-1);
    _gExternalLevel.store(nullptr);
    plmtesk::SetUpTraceSettings(&PLMTeskTrace::end);
    PLMTeskTraceStep::_gRecording = plmtesk::BracketsRecorded() ? 1 : 0;
  }
  _serial = static_cast<unsigned>(++plmtesk::gTraceCount);
  _active = _activation != nullptr ? *_activation : 0;
  _showLevel = showLevel;
  _traceLevel = _level;
  plmtesk::WriteChannelLine(name, _active);
  _name = name;
  _nameLength = name != nullptr ? static_cast<int>(std::strlen(name)) : 0;
}

PLMTeskTrace::~PLMTeskTrace() { Retire(); }

void PLMTeskTrace::Put(std::initializer_list<std::string_view> pieces) {
  ThreadLines& lines = plmtesk::ThisThreadLines();
  if (!lines.AtLineStart(_serial)) {
    for (std::string_view piece : pieces) TraPut(kOutputLevel, piece);
  } else if (std::size_t const length = lines.Compose(_name, _nameLength, _gLevel.load(), pieces)) {
    // The header and the text in one piece.
    TraPut(kOutputLevel, std::string_view(lines.Buffer(), length));
  } else {
    std::string large;
    std::size_t const headerLength = lines.Compose(_name, _nameLength, _gLevel.load(), {});
    TraPut(kOutputLevel, headerLength != 0 ? std::string_view(lines.Buffer(), headerLength)
                                           : plmtesk::ComposeLargeHeader(_name, _nameLength, _gLevel.load(), large));
    for (std::string_view piece : pieces) TraPut(kOutputLevel, piece);
  }
  std::string_view const last = *(pieces.end() - 1);
  lines.SetAtLineStart(_serial, !last.empty() && last.back() == '\n');
}

PLMTeskTrace& PLMTeskTrace::Header() {
  if (plmtesk::ThisThreadLines().AtLineStart(_serial)) Put({std::string_view()});
  return *this;
}

void PLMTeskTrace::WriteText(char const* text) {
  if (text != nullptr) WriteText(std::string_view(text));
}

void PLMTeskTrace::WriteText(std::string_view text) {
  // A newline at the start ends the line and the rest begins a new one; any
  // other newline is passed on within the text.
  while (!text.empty() && text.front() == '\n') {
    Put({std::string_view("\n", 1)});
    text.remove_prefix(1);
  }
  if (!text.empty()) Put({text});
}

// A zero character ends a C string: like an empty text, it writes the
// header that is due and nothing more.
void PLMTeskTrace::WriteChar(char character) {
  Put({std::string_view(&character, character != '\0' ? 1 : 0)});
}

void PLMTeskTrace::WriteNumber(int value) { WriteNumber(static_cast<long long>(value)); }

void PLMTeskTrace::WriteNumber(long value) { WriteNumber(static_cast<long long>(value)); }

void PLMTeskTrace::WriteNumber(unsigned long value) { WriteNumber(static_cast<unsigned long long>(value)); }

void PLMTeskTrace::WriteNumber(long long value) {
  kor_detail::DecimalText const digits(value);
  Put({std::string_view(digits.data(), digits.size())});
}

void PLMTeskTrace::WriteNumber(unsigned long long value) {
  kor_detail::DecimalText const digits(value);
  Put({std::string_view(digits.data(), digits.size())});
}

void PLMTeskTrace::WriteNumber(long double value) {
  kor_detail::LongDoubleText const text(value);
  Put({std::string_view(text.data(), text.size())});
}

void PLMTeskTrace::WriteDouble(double value) {
  KorUnicodeString text;
  text.BuildFromNum(value, "%g");
  WriteText(text.ConvertToChar());
}

void PLMTeskTrace::WritePointer(void const* pointer) {
  char digits[2 * sizeof pointer + 1];
  int const length = std::snprintf(digits, sizeof digits, "%0*" PRIXPTR, static_cast<int>(2 * sizeof pointer),
                                   reinterpret_cast<std::uintptr_t>(pointer));
  Put({std::string_view(digits, static_cast<std::size_t>(length))});
}

void PLMTeskTrace::printf(char const* format, ...) {
  if (!IsShown() || format == nullptr) return;
  // Formatted apart from the line buffer, in which the header is composed
  // with the text.
  char local[kLineBufferSize];
  std::unique_ptr<char[]> large;
  va_list arguments;
  va_start(arguments, format);
  char const* const text = kor_detail::FormatText(local, sizeof local, large, format, arguments);
  va_end(arguments);
  // An empty result, or one whose first character is a zero ("%c" of 0),
  // writes only the header that was due.
  if (text == nullptr || *text == '\0') {
    Header();
  } else {
    WriteText(text);
  }
}

PLMTeskTrace& endl(PLMTeskTrace& trace) { return trace << "\n"; }
