// Portable: parsing KOR_TRACE values and finding a channel's entry.
#include "TraceActivation.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "NoDestructor.h"
#include "TextScan.h"

namespace kor_detail {

namespace {

std::string Trimmed(char const* begin, char const* end) {
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
  return std::string(begin, end);
}

// A decimal int with at most one sign; false for anything else.
bool ParseLevel(std::string const& text, int* level) {
  char const* first = text.c_str();
  char const* const last = first + text.size();
  if (first != last && *first == '+') ++first;
  auto const parsed = std::from_chars(first, last, *level);
  return first != last && parsed.ec == std::errc() && parsed.ptr == last && (text[0] != '+' || *first != '-');
}

}  // namespace

Activation::Activation(char const* value) {
  if (value == nullptr) return;
  char const* entry = value;
  while (true) {
    char const* entryEnd = std::strchr(entry, ',');
    if (entryEnd == nullptr) entryEnd = entry + std::strlen(entry);
    char const* const colon = static_cast<char const*>(std::memchr(entry, ':', static_cast<size_t>(entryEnd - entry)));
    ActivationEntry parsed{Trimmed(entry, colon != nullptr ? colon : entryEnd), 0};
    bool const wellFormed =
        !parsed.name.empty() && (colon == nullptr || ParseLevel(Trimmed(colon + 1, entryEnd), &parsed.level));
    if (wellFormed) {
      _firstByName.emplace(parsed.name, _entries.size());
      _entries.push_back(std::move(parsed));
    }
    if (*entryEnd == '\0') return;
    entry = entryEnd + 1;
  }
}

std::size_t Activation::FirstNamed(char const* name) const {
  if (name == nullptr) return _entries.size();
  auto const found = _firstByName.find(name);
  return found != _firstByName.end() ? found->second : _entries.size();
}

bool Activation::Find(char const* name, char const* secondName, int* level) const {
  std::size_t const first = std::min({FirstNamed("*"), FirstNamed(name), FirstNamed(secondName)});
  if (first == _entries.size()) return false;
  *level = _entries[first].level;
  return true;
}

Activation const& ActivationOf(char const* value) {
  // Channels are built one after the other with the same value: it is
  // compared with the latest one before it is looked up by its hash.
  struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, Activation> parsed;
    std::pair<std::string const, Activation>* latest = nullptr;
  };
  static NoDestructor<Cache> cache;
  std::lock_guard<std::mutex> lock(cache->mutex);
  if (cache->latest == nullptr || cache->latest->first != value) {
    auto found = cache->parsed.find(value);
    if (found == cache->parsed.end()) found = cache->parsed.emplace(value, Activation(value)).first;
    cache->latest = &*found;
  }
  // Entries of a map are never moved: the reference outlives the lock.
  return cache->latest->second;
}

}  // namespace kor_detail
