// Portable: the heads of a thread's bracket events, by the addresses of their texts.
#include "EventHeads.h"

#include <cstring>
#include <string_view>

#include "EventText.h"

namespace kor_detail {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kFirstEntries = 256;

}  // namespace

EventHead const* EventHeads::Of(char const* name, char const* category) {
  std::size_t const nameSize = std::strlen(name);
  std::size_t const categorySize = std::strlen(category);
  if (_entries.empty()) _entries.assign(kFirstEntries, Entry{});
  std::size_t const mask = _entries.size() - 1;
  for (std::size_t i = FirstSlot(name, category);; i = (i + 1) & mask) {
    Entry& entry = _entries[i];
    if (entry.head == nullptr) {
      EventHead const* const head = Make(entry, name, nameSize, category, categorySize);
      if (head != nullptr && 2 * ++_used > _entries.size()) Grow();
      return head;
    }
    if (entry.name != name || entry.category != category) continue;
    if (entry.nameSize == nameSize && entry.categorySize == categorySize &&
        std::memcmp(entry.texts, name, nameSize) == 0 &&
        std::memcmp(entry.texts + nameSize, category, categorySize) == 0) {
      return entry.head;
    }
    // Another text at the same addresses: the entry takes it, and the old
    // head stays for the events recorded with it.
    return Make(entry, name, nameSize, category, categorySize);
  }
}

EventHead const* EventHeads::Make(Entry& entry, char const* name, std::size_t nameSize, char const* category,
                                  std::size_t categorySize) {
  std::string_view const nameText(name, nameSize);
  std::string_view const categoryText(category, categorySize);
  std::size_t const most = HeadMost(nameText, categoryText);
  if (_allocated + most + nameSize + categorySize + sizeof(EventHead) > kMostBytes) return nullptr;
  char* const texts = Allocate(nameSize + categorySize);
  std::memcpy(texts, name, nameSize);
  std::memcpy(texts + nameSize, category, categorySize);
  char* const bytes = Allocate(most);
  JsonOut out(bytes);
  PutHead(out, nameText, categoryText, kCompleteKind);
  auto* const head = reinterpret_cast<EventHead*>(Allocate(sizeof(EventHead)));
  *head = EventHead{bytes, static_cast<std::uint32_t>(out.At() - bytes)};
  entry = Entry{name, category, texts, static_cast<std::uint32_t>(nameSize), static_cast<std::uint32_t>(categorySize),
                head};
  return head;
}

char* EventHeads::Allocate(std::size_t size) {
  // Kept aligned for the heads' records.
  size = (size + alignof(EventHead) - 1) & ~(alignof(EventHead) - 1);
  if (size > _freeSize) {
    std::size_t const chunk = size > kChunk ? size : kChunk;
    _chunks.push_back(std::make_unique<char[]>(chunk));
    _free = _chunks.back().get();
    _freeSize = chunk;
  }
  char* const at = _free;
  _free += size;
  _freeSize -= size;
  _allocated += size;
  return at;
}

std::size_t EventHeads::FirstSlot(char const* name, char const* category) const {
  auto const key = reinterpret_cast<std::uintptr_t>(name) ^ (reinterpret_cast<std::uintptr_t>(category) << 7);
  return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15u) >> 32) &
         (_entries.size() - 1);
}

void EventHeads::Grow() {
  std::vector<Entry> old(_entries.size() * 2, Entry{});
  old.swap(_entries);
  std::size_t const mask = _entries.size() - 1;
  for (Entry const& entry : old) {
    if (entry.head == nullptr) continue;
    std::size_t i = FirstSlot(entry.name, entry.category);
    while (_entries[i].head != nullptr) i = (i + 1) & mask;
    _entries[i] = entry;
  }
}

}  // namespace kor_detail
