// Portable: the heads of a thread's bracket events, by the addresses of their texts.
#include "EventHeads.h"

#include <cstring>
#include <string_view>

#include "EventText.h"
#include "Modules.h"

namespace kor_detail {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kFirstEntries = 256;

// Allocations are kept aligned for the heads.
std::size_t AlignedSize(std::size_t size) { return (size + alignof(EventHead) - 1) & ~(alignof(EventHead) - 1); }

}  // namespace

std::uint16_t EventHeads::Of(char const* name, char const* category) {
  std::uint32_t const categoryIndex = CategoryOf(category);
  if (categoryIndex == kNoCategory) return kNoHead;
  if (_entries.empty()) _entries.assign(kFirstEntries, Entry{});
  std::size_t const mask = _entries.size() - 1;
  for (std::size_t i = FirstSlot(name, categoryIndex);; i = (i + 1) & mask) {
    Entry& entry = _entries[i];
    if (entry.head == nullptr) {
      std::uint16_t const number = Make(entry, name, std::strlen(name), categoryIndex);
      if (number != kNoHead && 2 * ++_used > _entries.size()) Grow();
      return number;
    }
    if (entry.name != name || entry.category != categoryIndex) continue;
    if (entry.fixed) return entry.number;
    std::size_t const nameSize = std::strlen(name);
    if (entry.head->nameSize == nameSize && std::memcmp(entry.head->nameText, name, nameSize) == 0) return entry.number;
    // Another text at the same address: the entry takes it, and the old
    // head stays for the events recorded with it.
    return Make(entry, name, nameSize, categoryIndex);
  }
}

std::uint32_t EventHeads::CategoryOf(char const* category) {
  // In one pass, without measuring the text first: a channel's name, short,
  // is compared at every event.
  auto const same = [&](Category const& known) {
    if (known.address != category) return false;
    char const* text = category;
    for (char const c : known.text) {
      if (*text++ != c) return false;
    }
    return *text == '\0';
  };
  if (_lastCategory != kNoCategory && same(_categories[_lastCategory])) return _lastCategory;
  for (std::uint32_t i = 0; i < _categories.size(); ++i) {
    if (same(_categories[i])) return _lastCategory = i;
  }
  if (_categories.size() == kMostCategories) return kNoCategory;
  _categories.push_back(Category{category, std::string(category)});
  return _lastCategory = static_cast<std::uint32_t>(_categories.size() - 1);
}

std::uint16_t EventHeads::Make(Entry& entry, char const* name, std::size_t nameSize, std::uint32_t category) {
  std::string_view const nameText(name, nameSize);
  std::string_view const categoryText(_categories[category].text);
  std::size_t const most = HeadMost(nameText, categoryText);
  // Every head takes at least its EventHead of the kMostBytes: their
  // numbers stay below kNoHead.
  static_assert(kMostBytes / sizeof(EventHead) < kNoHead, "head numbers fit in 16 bits");
  if (_allocated + most + nameSize + sizeof(EventHead) > kMostBytes) return kNoHead;
  // A literal of the program is never compared: its text needs no copy.
  bool const fixed = InProgramReadOnlyImage(name, nameSize + 1);
  char* copy = nullptr;
  if (!fixed) {
    copy = Allocate(nameSize);
    std::memcpy(copy, name, nameSize);
  }
  // The head's bytes right after it, and the room they did not take given
  // back: heads lie close together, and whoever composes their events finds
  // them in its caches.
  auto* const head = reinterpret_cast<EventHead*>(Allocate(sizeof(EventHead) + most));
  char* const bytes = reinterpret_cast<char*>(head + 1);
  JsonOut out(bytes);
  PutHead(out, nameText, categoryText, kCompleteKind);
  GiveBackFrom(out.At());
  *head = EventHead{bytes, static_cast<std::uint32_t>(out.At() - bytes), static_cast<std::uint32_t>(nameSize), copy};
  std::unique_ptr<EventHead const*[]>& block = _byIndex[_heads / kHeadsPerBlock];
  if (block == nullptr) block = std::make_unique<EventHead const*[]>(kHeadsPerBlock);
  block[_heads % kHeadsPerBlock] = head;
  entry = Entry{name, head, category, _heads, fixed};
  return _heads++;
}

char* EventHeads::Allocate(std::size_t size) {
  size = AlignedSize(size);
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

void EventHeads::GiveBackFrom(char const* end) {
  char* const chunk = _chunks.back().get();
  std::size_t const kept = AlignedSize(static_cast<std::size_t>(end - chunk));
  std::size_t const returned = static_cast<std::size_t>(_free - chunk) - kept;
  _free = chunk + kept;
  _freeSize += returned;
  _allocated -= returned;
}

std::size_t EventHeads::FirstSlot(char const* name, std::uint32_t category) const {
  auto const key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name)) ^
                   (static_cast<std::uint64_t>(category) << 48);
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & (_entries.size() - 1);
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
