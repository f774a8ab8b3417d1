// The message parameters of an info record, each appended as a text.
#include "PLMTeskInfo.h"

#include <string>

#include "DecimalText.h"
#include "LongDoubleText.h"

// A zero character is an empty parameter: a parameter ends at its first
// zero byte, as every reader of its text takes it.
void PLMTeskInfo::Add(char character) {
  KorUnicodeChar const unicode(character);
  _params.Append(character != '\0' ? KorUnicodeString(&unicode, 1) : KorUnicodeString());
}

void PLMTeskInfo::Add(int value) { Add(static_cast<long>(value)); }

// Converted straight to double, so that a 64-bit long keeps its value.
void PLMTeskInfo::Add(long value) { Add(static_cast<double>(value)); }

void PLMTeskInfo::Add(double value) {
  KorUnicodeString text;
  text.BuildFromNum(value, "%g");
  _params.Append(text);
}

void PLMTeskInfo::Add(char const* text) { _params.Append(KorUnicodeString(text)); }

void PLMTeskInfo::Add(KorUnicodeString const& text) { _params.Append(text); }

void PLMTeskInfo::Add(std::string_view text) {
  _params.Append(KorUnicodeString(std::string(text.substr(0, text.find('\0')))));
}

void PLMTeskInfo::AddNumber(unsigned long long value) {
  kor_detail::DecimalText const digits(value);
  Add(std::string_view(digits.data(), digits.size()));
}

void PLMTeskInfo::AddNumber(long double value) {
  kor_detail::LongDoubleText const text(value);
  Add(std::string_view(text.data(), text.size()));
}

PLMTeskInfo& PLMTeskInfo::operator<<(char character) {
  Add(character);
  return *this;
}

PLMTeskInfo& PLMTeskInfo::operator<<(int value) {
  Add(value);
  return *this;
}

PLMTeskInfo& PLMTeskInfo::operator<<(long value) {
  Add(value);
  return *this;
}

PLMTeskInfo& PLMTeskInfo::operator<<(double value) {
  Add(value);
  return *this;
}

PLMTeskInfo& PLMTeskInfo::operator<<(char const* text) {
  Add(text);
  return *this;
}

PLMTeskInfo& PLMTeskInfo::operator<<(KorUnicodeString const& text) {
  Add(text);
  return *this;
}

PLMTeskInfo& PLMTeskInfo::operator<<(std::string_view text) {
  Add(text);
  return *this;
}
