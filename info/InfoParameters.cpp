// The message parameters of an info record, each appended as a text.
#include "PLMTeskInfo.h"

void PLMTeskInfo::Add(char character) {
  KorUnicodeChar const unicode(character);
  _params.Append(KorUnicodeString(&unicode, 1));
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
