// The trace channel: headers, the newline rules and the output operators.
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
#include "TraceState.h"

namespace plmtesk {
char gLineBuffer[kLineBufferSize];
int gTraceCount = 0;
}  // namespace plmtesk

using plmtesk::gLineBuffer;
using plmtesk::kLineBufferSize;

char const* const PLMTeskTrace::STDOUT = "STDOUT";
char const* const PLMTeskTrace_returns = "-> returns: ";
char const* const PLMTeskTrace_nl = "\n";

int PLMTeskTrace::_gInit = 0;
int PLMTeskTrace::_gLevel = 0;
int* PLMTeskTrace::_gExternalLevel = nullptr;
PLMTeskTrace* PLMTeskTrace::_gTrace = nullptr;

namespace {

constexpr int kNameColumn = 16;
constexpr char kIndentUnit[] = ": ";
constexpr char kDeleted[] = "<deleted>";

}  // namespace

bool plmtesk::ComposeLine(char const* name, int* nameLength, int level,
                          std::initializer_list<std::string_view> pieces) {
  std::size_t length;
  if (name == nullptr) {
    *nameLength = sizeof kDeleted - 1;
    std::memcpy(gLineBuffer, kDeleted, sizeof kDeleted - 1);
    length = sizeof kDeleted - 1;
  } else {
    std::memset(gLineBuffer, ' ', kNameColumn + 1);
    std::memcpy(gLineBuffer, name, static_cast<std::size_t>(*nameLength > kNameColumn ? kNameColumn : *nameLength));
    length = kNameColumn + 1;
  }
  // Counted before anything is copied, and in a width that cannot overflow.
  std::size_t const room = kLineBufferSize - 1 - length;
  std::size_t const units = level >= 0 ? static_cast<std::size_t>(level) + 1 : 0;
  if (units > room / 2) return false;
  std::size_t needed = 2 * units;
  for (std::string_view piece : pieces) needed += piece.size();
  if (needed > room) return false;
  for (std::size_t i = 0; i < units; ++i, length += 2) std::memcpy(gLineBuffer + length, kIndentUnit, 2);
  for (std::string_view piece : pieces) {
    std::memcpy(gLineBuffer + length, piece.data(), piece.size());
    length += piece.size();
  }
  gLineBuffer[length] = '\0';
  return true;
}

PLMTeskTrace::PLMTeskTrace(char const* name, char const* secondName, char const* destination,
                           int showLevel, KorTraMode mode)
    : KorTrace(name, secondName, mode, destination, kLineBufferSize) {
  if (_gInit == 0) {
    _gInit = 1;
    _gLevel = -1;
    _gExternalLevel = nullptr;
    plmtesk::SetUpTraceSettings(&PLMTeskTrace::end);
  }
  ++plmtesk::gTraceCount;
  _active = _activation != nullptr ? *_activation : 0;
  _atLineStart = 1;
  _showLevel = showLevel;
  _traceLevel = _level;
  _outputLevel = 2;
  _name = nullptr;
  plmtesk::WriteChannelLine(name, _active);
  _name = name;
  _nameLength = name != nullptr ? static_cast<int>(std::strlen(name)) : 0;
}

PLMTeskTrace::~PLMTeskTrace() { _name = nullptr; }

PLMTeskTrace& PLMTeskTrace::Header() {
  if (_atLineStart == 0) return *this;
  if (plmtesk::ComposeLine(_name, &_nameLength, _gLevel, {})) {
    TraPut(_outputLevel, gLineBuffer);
  } else {
    // Deeper than the line buffer holds: the units are added on the heap.
    plmtesk::ComposeLine(_name, &_nameLength, -1, {});
    std::string header(gLineBuffer);
    for (long i = 0; i <= _gLevel; ++i) header += kIndentUnit;
    TraPut(_outputLevel, header.c_str());
  }
  _atLineStart = 0;
  return *this;
}

void PLMTeskTrace::WriteText(char const* text) {
  while (text != nullptr && *text != '\0') {
    bool const startsWithNewline = *text == '\n';
    std::string_view const piece(text, startsWithNewline ? 1 : std::strlen(text));
    if (_atLineStart == 0) {
      TraPut(_outputLevel, startsWithNewline ? "\n" : text);
    } else if (plmtesk::ComposeLine(_name, &_nameLength, _gLevel, {piece})) {
      TraPut(_outputLevel, gLineBuffer);
    } else {
      Header();
      TraPut(_outputLevel, startsWithNewline ? "\n" : text);
    }
    _atLineStart = piece.back() == '\n' ? 1 : 0;
    if (!startsWithNewline) return;
    ++text;
  }
}

void PLMTeskTrace::WriteChar(char character) {
  Header();
  if (character == '\n') {
    TraPut(_outputLevel, "\n");
    _atLineStart = 1;
    return;
  }
  gLineBuffer[0] = character;
  gLineBuffer[1] = '\0';
  TraPut(_outputLevel, gLineBuffer);
}

void PLMTeskTrace::WriteNumber(int value) {
  Header();
  // The same digits as the int form, one call sooner.
  TraPut(_outputLevel, "", static_cast<long>(value));
}

void PLMTeskTrace::WriteNumber(long value) {
  Header();
  TraPut(_outputLevel, "", value);
}

void PLMTeskTrace::WriteNumber(unsigned long value) {
  Header();
  TraPut(_outputLevel, "", value);
}

void PLMTeskTrace::WriteDouble(double value) {
  KorUnicodeString text;
  text.BuildFromNum(value, "%g");
  WriteText(text.ConvertToChar());
}

void PLMTeskTrace::WritePointer(void const* pointer) {
  Header();
  std::snprintf(gLineBuffer, kLineBufferSize, "%0*" PRIXPTR, static_cast<int>(2 * sizeof pointer),
                reinterpret_cast<std::uintptr_t>(pointer));
  TraPut(_outputLevel, gLineBuffer);
}

void PLMTeskTrace::printf(char const* format, ...) {
  if (!IsShown() || format == nullptr) return;
  // Formatted apart from the line buffer, in which the header is composed
  // with the text.
  char local[kLineBufferSize];
  std::unique_ptr<char[]> large;
  va_list arguments;
  va_start(arguments, format);
  char const* const text = plmtesk::FormatText(local, sizeof local, large, format, arguments);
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
