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

#include "FormatText.h"
#include "TraceLine.h"
#include "TraceSettings.h"

using plmtesk::kLineBufferSize;
using plmtesk::kOutputLevel;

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
  }
  _serial = static_cast<unsigned>(++plmtesk::gTraceCount);
  _active = _activation != nullptr ? *_activation : 0;
  _showLevel = showLevel;
  _traceLevel = _level;
  _name = nullptr;
  plmtesk::WriteChannelLine(name, _active);
  _name = name;
  _nameLength = name != nullptr ? static_cast<int>(std::strlen(name)) : 0;
}

PLMTeskTrace::~PLMTeskTrace() { Retire(); }

PLMTeskTrace& PLMTeskTrace::Header() {
  if (!plmtesk::AtLineStart(_serial)) return *this;
  std::string large;
  TraPut(kOutputLevel, plmtesk::ComposeHeader(_name, _nameLength, _gLevel.load(), large));
  plmtesk::SetAtLineStart(_serial, false);
  return *this;
}

void PLMTeskTrace::WriteText(char const* text) {
  while (text != nullptr && *text != '\0') {
    bool const startsWithNewline = *text == '\n';
    std::string_view const piece(text, startsWithNewline ? 1 : std::strlen(text));
    if (!plmtesk::AtLineStart(_serial)) {
      TraPut(kOutputLevel, startsWithNewline ? "\n" : text);
    } else if (plmtesk::ComposeLine(_name, _nameLength, _gLevel.load(), {piece})) {
      // The header and the text in one piece.
      TraPut(kOutputLevel, plmtesk::LineBuffer());
    } else {
      Header();
      TraPut(kOutputLevel, startsWithNewline ? "\n" : text);
    }
    plmtesk::SetAtLineStart(_serial, piece.back() == '\n');
    if (!startsWithNewline) return;
    ++text;
  }
}

void PLMTeskTrace::WriteChar(char character) {
  Header();
  char const text[2] = {character, '\0'};
  TraPut(kOutputLevel, text);
  if (character == '\n') plmtesk::SetAtLineStart(_serial, true);
}

void PLMTeskTrace::WriteNumber(int value) {
  Header();
  // The same digits as the int form, one call sooner.
  TraPut(kOutputLevel, "", static_cast<long>(value));
}

void PLMTeskTrace::WriteNumber(long value) {
  Header();
  TraPut(kOutputLevel, "", value);
}

void PLMTeskTrace::WriteNumber(unsigned long value) {
  Header();
  TraPut(kOutputLevel, "", value);
}

void PLMTeskTrace::WriteDouble(double value) {
  KorUnicodeString text;
  text.BuildFromNum(value, "%g");
  WriteText(text.ConvertToChar());
}

void PLMTeskTrace::WritePointer(void const* pointer) {
  Header();
  char digits[2 * sizeof pointer + 1];
  std::snprintf(digits, sizeof digits, "%0*" PRIXPTR, static_cast<int>(2 * sizeof pointer),
                reinterpret_cast<std::uintptr_t>(pointer));
  TraPut(kOutputLevel, digits);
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
