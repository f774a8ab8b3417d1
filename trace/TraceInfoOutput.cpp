// An info record on a channel: the arrow and the message and, when the
// source switch is on, the source id and the source line on lines of their
// own.
#include "PLMTeskInfo.h"
#include "PLMTeskTrace.h"
#include "TraceSettings.h"

void PLMTeskTrace::WriteInfo(PLMTeskInfo& info) {
  KorUnicodeString const message = info.GetMessage();
  Put({"==> "});
  *this << message.ConvertToChar();
  if (plmtesk::gTraceSwitches.source == 0) return;
  KorUnicodeString file;
  int line = 0;
  info.GetSource(file, line);
  if (!file.IsEmpty()) {
    endl(*this);
    *this << "  > Source id  : " << file.ConvertToChar();
  }
  if (line != 0) {
    endl(*this);
    *this << "  > Source line: " << line;
  }
}
