// KorTrace: the foundation's trace channel, activated through KOR_TRACE.
#ifndef KOR_TRACE_H_
#define KOR_TRACE_H_

#include <string_view>

#include "KorSystemExport.h"

enum KorTraMode : int {
  KorTraModeBuffered = 0,    // the destination keeps its own buffering
  KorTraModeFlushLines = 1,  // the destination is flushed after each text ending a line
};

namespace kor_detail {
class Destination;
}

// A named channel writing verbatim texts to a destination.
//
// Activation is read from the environment variable KOR_TRACE when the channel
// is built: a comma-separated list of entries NAME or NAME:LEVEL, where NAME
// is a channel's first or second name or "*" for every channel. The first
// matching entry wins; its LEVEL (a decimal integer, default 0) becomes
// _level. Blanks around names and levels are ignored, malformed entries are
// skipped. A channel that no entry matches is inactive.
//
// Destinations: "STDOUT" (or null) is the C runtime's stdout, "STDERR" its
// stderr; any other text is a file path, opened for appending and shared by
// every channel naming the same path. A file that cannot be opened falls back
// to stderr.
//
// Texts may be written from any number of threads at once. Each thread's
// texts are held until a newline ends its line, and every line reaches the
// destination whole, never mixed with another thread's. A thread's
// unfinished line therefore comes out after what the program itself writes
// to the same stream meanwhile (printf, say); complete lines keep their
// order with it.
class KORSYSTEM_EXPORT KorTrace {
 public:
  // `lineSize` is the longest line the caller composes; the channel itself
  // writes texts of any length and does not use it.
  KorTrace(char const* name, char const* secondName, KorTraMode mode, char const* destination,
           int lineSize);
  ~KorTrace();
  KorTrace(KorTrace const&) = delete;
  KorTrace& operator=(KorTrace const&) = delete;

  // Each writes `text` verbatim (null writes nothing), the number forms then
  // the number in decimal. The level says how important the text is; the
  // channel writes every level, filtering is its caller's business.
  void TraPut(int level, char const* text);
  // The same for a text that need not end with a zero: exactly its bytes.
  void TraPut(int level, std::string_view text);
  void TraPut(int level, char const* text, int value);
  void TraPut(int level, char const* text, long value);
  void TraPut(int level, char const* text, unsigned long value);
  // Hands what the calling thread holds of an unfinished line, then
  // everything the destination has collected, to the system: the line's
  // start is out now, and its rest follows when it is written.
  void TraFlush();

  int _level;         // level given by the matching KOR_TRACE entry
  int* _activation;   // never null: 1 active, 0 inactive; callers may change it

 private:
  void WriteBytes(char const* bytes, unsigned long size);

  int _activeFlag;
  KorTraMode _mode;
  kor_detail::Destination* _destination;
};

#endif  // KOR_TRACE_H_
