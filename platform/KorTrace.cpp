// Portable: trace channel activation and destinations, on the C runtime's
// streams only.
#include "KorTrace.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "KorEnv.h"

// A stream shared by the channels that name the same destination.
//
// A regular file that the channels opened is written by them alone, so its
// pieces are collected in a buffer of the destination and handed to the C
// runtime a buffer at a time: a line is made of several small pieces
// (header, text, number, newline), and one fwrite costs more than copying
// them. Flushing a line (KorTraModeFlushLines), releasing the destination
// and the exit of the process hand on what was collected. Every other
// stream gets each piece at once: the standard streams are shared with the
// program's own output, whose order must be kept, and a terminal or a pipe
// is buffered by the C runtime as it sees fit.
class KorTraceDestination {
 public:
  static KorTraceDestination* Acquire(char const* destination);
  void Release();

  // Writes `size` bytes, at least one.
  void Write(char const* bytes, std::size_t size);
  // Hands the collected bytes on and flushes the stream.
  void Flush();

 private:
  KorTraceDestination(std::string path, std::FILE* stream, bool owned, bool collects)
      : _path(std::move(path)), _stream(stream), _owned(owned), _collects(collects), _users(0), _collected(0) {}

  static std::map<std::string, KorTraceDestination*>& Registry() {
    static auto* registry = new std::map<std::string, KorTraceDestination*>();
    return *registry;  // never destroyed: channels may outlive static objects
  }
  // Collecting stops at exit, when the bytes collected by the destinations
  // still in use are handed on: later pieces go straight to their stream.
  static bool& Collecting() {
    static bool collecting = true;
    return collecting;
  }
  static void ArrangeHandOnAtExit();

  void HandOn();

  // Pieces up to this size are copied without a call.
  static constexpr std::size_t kShortPiece = 8;

  std::string _path;
  std::FILE* _stream;
  bool _owned;
  bool _collects;
  int _users;
  std::size_t _collected;
  char _collection[1024];
};

KorTraceDestination* KorTraceDestination::Acquire(char const* destination) {
  std::string key = destination ? destination : "STDOUT";
  auto& registry = Registry();
  auto found = registry.find(key);
  KorTraceDestination* shared = found != registry.end() ? found->second : nullptr;
  if (shared == nullptr) {
    std::FILE* stream = nullptr;
    bool owned = false;
    bool collects = false;
    if (key == "STDOUT") {
      stream = stdout;
    } else if (key == "STDERR") {
      stream = stderr;
    } else {
      stream = std::fopen(key.c_str(), "a");
      owned = stream != nullptr;
      if (!owned) stream = stderr;
      std::error_code unknown;
      collects = owned && std::filesystem::is_regular_file(key, unknown);
    }
    if (collects) ArrangeHandOnAtExit();
    shared = new KorTraceDestination(key, stream, owned, collects);
    registry[key] = shared;
  }
  ++shared->_users;
  return shared;
}

void KorTraceDestination::Release() {
  if (--_users > 0) return;
  HandOn();
  Registry().erase(_path);
  if (_owned) std::fclose(_stream);
  delete this;
}

void KorTraceDestination::ArrangeHandOnAtExit() {
  // Built with the first collecting destination, so destroyed after every channel
  // built later, static ones included; whatever writes after it, an exit
  // hook registered earlier for one, writes straight to the stream.
  static struct AtExit {
    ~AtExit() {
      Collecting() = false;
      for (auto& entry : Registry()) entry.second->HandOn();
    }
  } atExit;
}

void KorTraceDestination::Write(char const* bytes, std::size_t size) {
  if (!_collects || !Collecting()) {
    std::fwrite(bytes, 1, size, _stream);
    return;
  }
  if (size > sizeof _collection - _collected) {
    HandOn();
    if (size > sizeof _collection) {
      std::fwrite(bytes, 1, size, _stream);
      return;
    }
  }
  char* const end = _collection + _collected;
  if (size <= kShortPiece) {
    // Digits and newlines, many of a line's pieces.
    for (std::size_t i = 0; i < size; ++i) end[i] = bytes[i];
  } else {
    std::memcpy(end, bytes, size);
  }
  _collected += size;
}

void KorTraceDestination::Flush() {
  HandOn();
  std::fflush(_stream);
}

void KorTraceDestination::HandOn() {
  if (_collected == 0) return;
  std::fwrite(_collection, 1, _collected, _stream);
  _collected = 0;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(char const* begin, char const* end) {
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
  return std::string(begin, end);
}

bool Matches(std::string const& entryName, char const* name, char const* secondName) {
  if (entryName == "*") return true;
  return (name != nullptr && entryName == name) || (secondName != nullptr && entryName == secondName);
}

// Finds the first entry of `entries` naming the channel; true with its level.
bool FindActivation(char const* entries, char const* name, char const* secondName, int* level) {
  if (entries == nullptr) return false;
  char const* entry = entries;
  while (true) {
    char const* entryEnd = std::strchr(entry, ',');
    if (entryEnd == nullptr) entryEnd = entry + std::strlen(entry);
    char const* colon = static_cast<char const*>(std::memchr(entry, ':', static_cast<size_t>(entryEnd - entry)));
    std::string entryName = Trim(entry, colon ? colon : entryEnd);
    int entryLevel = 0;
    bool wellFormed = !entryName.empty();
    if (wellFormed && colon != nullptr) {
      std::string levelText = Trim(colon + 1, entryEnd);
      char const* first = levelText.c_str();
      char const* last = first + levelText.size();
      if (first != last && *first == '+') ++first;
      auto parsed = std::from_chars(first, last, entryLevel);
      wellFormed = first != last && parsed.ec == std::errc() && parsed.ptr == last;
    }
    if (wellFormed && Matches(entryName, name, secondName)) {
      *level = entryLevel;
      return true;
    }
    if (*entryEnd == '\0') return false;
    entry = entryEnd + 1;
  }
}

// Writes `value` in decimal into `digits`; gives the number of digits.
template <typename Number>
unsigned long DecimalDigits(char (&digits)[24], Number value) {
  return static_cast<unsigned long>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
}

}  // namespace

KorTrace::KorTrace(char const* name, char const* secondName, KorTraMode mode, char const* destination,
                   int /*lineSize*/)
    : _level(0), _activation(&_activeFlag), _activeFlag(0), _mode(mode),
      _destination(KorTraceDestination::Acquire(destination)) {
  _activeFlag = FindActivation(KorGetEnv("KOR_TRACE"), name, secondName, &_level) ? 1 : 0;
}

KorTrace::~KorTrace() { _destination->Release(); }

void KorTrace::WriteBytes(char const* bytes, unsigned long size) {
  if (size == 0) return;
  _destination->Write(bytes, size);
  if (_mode == KorTraModeFlushLines && bytes[size - 1] == '\n') _destination->Flush();
}

void KorTrace::TraPut(int /*level*/, char const* text) {
  if (text == nullptr || *text == '\0') return;
  // A lone character, above all the newline of every line's end, is the
  // most frequent text: it is spared the call to strlen.
  WriteBytes(text, text[1] == '\0' ? 1 : std::strlen(text));
}

void KorTrace::TraPut(int level, char const* text, int value) { TraPut(level, text, static_cast<long>(value)); }

// The text is written here rather than through TraPut(level, text), which
// would cost every number one more call.
void KorTrace::TraPut(int /*level*/, char const* text, long value) {
  if (text != nullptr && *text != '\0') WriteBytes(text, std::strlen(text));
  char digits[24];
  WriteBytes(digits, DecimalDigits(digits, value));
}

void KorTrace::TraPut(int /*level*/, char const* text, unsigned long value) {
  if (text != nullptr && *text != '\0') WriteBytes(text, std::strlen(text));
  char digits[24];
  WriteBytes(digits, DecimalDigits(digits, value));
}
