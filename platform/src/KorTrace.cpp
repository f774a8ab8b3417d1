// Portable: the trace channel on the named destinations, with each thread's
// lines assembled before they are written.
#include "KorTrace.h"

#include <cstring>

#include "DecimalText.h"
#include "DestinationRegistry.h"
#include "KorEnv.h"
#include "PendingLines.h"
#include "TraceActivation.h"

KorTrace::KorTrace(char const* name, char const* secondName, KorTraMode mode, char const* destination,
                   int /*lineSize*/)
    : _level(0), _activation(&_activeFlag), _activeFlag(0), _mode(mode),
      _destination(kor_detail::AcquireDestination(destination)) {
  char const* const entries = KorGetEnv("KOR_TRACE");
  if (entries != nullptr) {
    _activeFlag = kor_detail::ActivationOf(entries).Find(name, secondName, &_level) ? 1 : 0;
  }
}

KorTrace::~KorTrace() {
  kor_detail::HandOnPieces(_destination);
  kor_detail::ReleaseDestination(_destination);
}

void KorTrace::WriteBytes(char const* bytes, unsigned long size) {
  if (size == 0) return;
  kor_detail::WritePiece(_destination, bytes, size);
  // A failed flush is the destination's to report.
  if (_mode == KorTraModeFlushLines && bytes[size - 1] == '\n') static_cast<void>(_destination->Flush());
}

void KorTrace::TraPut(int /*level*/, char const* text) {
  if (text == nullptr || *text == '\0') return;
  // A lone character, above all the newline of every line's end, is the
  // most frequent text: it is spared the call to strlen.
  WriteBytes(text, text[1] == '\0' ? 1 : std::strlen(text));
}

void KorTrace::TraPut(int /*level*/, std::string_view text) { WriteBytes(text.data(), text.size()); }

void KorTrace::TraPut(int level, char const* text, int value) { TraPut(level, text, static_cast<long>(value)); }

// The text is written here rather than through TraPut(level, text), which
// would cost every number one more call.
void KorTrace::TraPut(int /*level*/, char const* text, long value) {
  if (text != nullptr && *text != '\0') WriteBytes(text, std::strlen(text));
  kor_detail::DecimalText digits(value);
  WriteBytes(digits.data(), digits.size());
}

void KorTrace::TraPut(int /*level*/, char const* text, unsigned long value) {
  if (text != nullptr && *text != '\0') WriteBytes(text, std::strlen(text));
  kor_detail::DecimalText digits(value);
  WriteBytes(digits.data(), digits.size());
}

void KorTrace::TraFlush() {
  kor_detail::HandOnPieces(_destination);
  // A failed flush is the destination's to report.
  static_cast<void>(_destination->Flush());
}
