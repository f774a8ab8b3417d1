// EventHeads: the escaped heads of one thread's brackets, made once per
// name, so that a bracket's event is a few bytes on its thread and its JSON
// is composed by whoever writes it.
#ifndef KOR_EVENT_HEADS_H_
#define KOR_EVENT_HEADS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kor_detail {

// A complete event's head, ,\n{"name":NAME,"cat":CATEGORY,"ph":"X","ts":,
// and a copy of the name it was made from (null for a literal of the
// program, never compared).
struct EventHead {
  char const* bytes;
  std::uint32_t size;
  std::uint32_t nameSize;
  char const* nameText;
};

// Heads by the addresses of their two texts: a function's name is mostly
// the same literal at every call. A name that lies in a read-only part of
// the program's image, one of its literals, is known by its address, as the
// program is never unloaded; any other name (a library's, which may be
// unloaded, or a buffer's), and every category (a channel's name, which may
// live anywhere), is compared all the same, as a
// caller's buffer may hold another text at the same address later; that
// text then gets a head of its own. Heads stay as long as this object, so
// that events recorded with them can be composed later: up to kMostBytes of
// them and kMostCategories categories, after which Of gives kNoHead and the
// caller composes its events itself. Used by its thread alone, but for the
// heads and At, which other threads read.
class EventHeads {
 public:
  EventHeads() = default;
  EventHeads(EventHeads const&) = delete;
  EventHeads& operator=(EventHeads const&) = delete;

  // The number of the head for these texts (neither null), or kNoHead once
  // full.
  std::uint16_t Of(char const* name, char const* category);

  // The head numbered `index`; any thread may ask for a head it was given
  // the number of.
  EventHead const* At(std::uint16_t index) const { return _byIndex[index / kHeadsPerBlock][index % kHeadsPerBlock]; }

  static constexpr std::size_t kMostBytes = 1024 * 1024;
  static constexpr std::size_t kMostCategories = 1024;
  // Numbers fit in 16 bits; the last is none's.
  static constexpr std::uint16_t kNoHead = 0xFFFF;

 private:
  // What a lookup reads, kept small: the table stays in the closer caches.
  struct Entry {
    char const* name;
    EventHead const* head;
    std::uint32_t category;  // its index in _categories
    std::uint16_t number;    // the head's
    bool fixed;              // the name lies in the program's read-only image
  };
  struct Category {
    char const* address;
    std::string text;
  };

  static constexpr std::uint32_t kNoCategory = UINT32_MAX;

  std::uint32_t CategoryOf(char const* category);
  std::uint16_t Make(Entry& entry, char const* name, std::size_t nameSize, std::uint32_t category);
  char* Allocate(std::size_t size);
  // Gives back the end of the latest allocation, from `end` on.
  void GiveBackFrom(char const* end);
  std::size_t FirstSlot(char const* name, std::uint32_t category) const;
  void Grow();

  std::vector<Entry> _entries;  // open-addressed, a power of two long, at most half full
  std::size_t _used = 0;
  std::vector<Category> _categories;  // few: the channels of the thread's brackets
  std::uint32_t _lastCategory = kNoCategory;
  // The heads by number, in blocks that never move.
  static constexpr std::size_t kHeadsPerBlock = 1024;
  std::unique_ptr<EventHead const*[]> _byIndex[(kNoHead + kHeadsPerBlock - 1) / kHeadsPerBlock];
  std::uint16_t _heads = 0;
  // Storage that never moves: heads and the names' copies.
  std::vector<std::unique_ptr<char[]>> _chunks;
  char* _free = nullptr;
  std::size_t _freeSize = 0;
  std::size_t _allocated = 0;
};

}  // namespace kor_detail

#endif  // KOR_EVENT_HEADS_H_
