// Portable: trace channel activation and destinations, on the C runtime's
// streams only.
#include "KorTrace.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "KorEnv.h"

// A stream shared by the channels that name the same destination.
class KorTraceDestination {
 public:
  static KorTraceDestination* Acquire(char const* destination);
  void Release();
  std::FILE* Stream() const { return _stream; }

 private:
  KorTraceDestination(std::string path, std::FILE* stream, bool owned)
      : _path(std::move(path)), _stream(stream), _owned(owned), _users(0) {}

  static std::map<std::string, KorTraceDestination*>& Registry() {
    static auto* registry = new std::map<std::string, KorTraceDestination*>();
    return *registry;  // never destroyed: channels may outlive static objects
  }

  std::string _path;
  std::FILE* _stream;
  bool _owned;
  int _users;
};

KorTraceDestination* KorTraceDestination::Acquire(char const* destination) {
  std::string key = destination ? destination : "STDOUT";
  auto& registry = Registry();
  auto found = registry.find(key);
  KorTraceDestination* shared = found != registry.end() ? found->second : nullptr;
  if (shared == nullptr) {
    std::FILE* stream = nullptr;
    bool owned = false;
    if (key == "STDOUT") {
      stream = stdout;
    } else if (key == "STDERR") {
      stream = stderr;
    } else {
      stream = std::fopen(key.c_str(), "a");
      owned = stream != nullptr;
      if (!owned) stream = stderr;
    }
    shared = new KorTraceDestination(key, stream, owned);
    registry[key] = shared;
  }
  ++shared->_users;
  return shared;
}

void KorTraceDestination::Release() {
  if (--_users > 0) return;
  Registry().erase(_path);
  if (_owned) std::fclose(_stream);
  delete this;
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

// Finds the first entry of `spec` naming the channel; true with its level.
bool FindActivation(char const* spec, char const* name, char const* secondName, int* level) {
  if (spec == nullptr) return false;
  char const* entry = spec;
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
  std::FILE* stream = _destination->Stream();
  std::fwrite(bytes, 1, size, stream);
  if (_mode == KorTraModeFlushLines && bytes[size - 1] == '\n') std::fflush(stream);
}

void KorTrace::TraPut(int /*level*/, char const* text) {
  if (text != nullptr) WriteBytes(text, std::strlen(text));
}

void KorTrace::TraPut(int level, char const* text, int value) { TraPut(level, text, static_cast<long>(value)); }

void KorTrace::TraPut(int level, char const* text, long value) {
  TraPut(level, text);
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  WriteBytes(digits, static_cast<unsigned long>(result.ptr - digits));
}

void KorTrace::TraPut(int level, char const* text, unsigned long value) {
  TraPut(level, text);
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  WriteBytes(digits, static_cast<unsigned long>(result.ptr - digits));
}
