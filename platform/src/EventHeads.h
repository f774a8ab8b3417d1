// EventHeads: the escaped heads of one thread's brackets, made once per
// name, so that a bracket's event is a few bytes on its thread and its JSON
// is composed by whoever writes it.
#ifndef KOR_EVENT_HEADS_H_
#define KOR_EVENT_HEADS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kor_detail {

// A complete event's head, ,\n{"name":NAME,"cat":CATEGORY,"ph":"X","ts":
struct EventHead {
  char const* bytes;
  std::uint32_t size;
};

// Heads by the addresses of their two texts: a function's name is mostly
// the same literal at every call. The texts are compared all the same, as a
// caller's buffer may hold another name at the same address later; that
// name then gets a head of its own. Heads stay as long as this object, so
// that events recorded with them can be composed later: up to kMostBytes of
// them, after which Of gives null and the caller composes its events itself.
// Used by its thread alone, but for the heads, which other threads read.
class EventHeads {
 public:
  EventHeads() = default;
  EventHeads(EventHeads const&) = delete;
  EventHeads& operator=(EventHeads const&) = delete;

  // The head for these texts (neither null), or null once full.
  EventHead const* Of(char const* name, char const* category);

  static constexpr std::size_t kMostBytes = 1024 * 1024;

 private:
  struct Entry {
    char const* name;
    char const* category;
    char const* texts;  // copies of both, one after the other
    std::uint32_t nameSize;
    std::uint32_t categorySize;
    EventHead const* head;
  };

  EventHead const* Make(Entry& entry, char const* name, std::size_t nameSize, char const* category,
                        std::size_t categorySize);
  char* Allocate(std::size_t size);
  std::size_t FirstSlot(char const* name, char const* category) const;
  void Grow();

  std::vector<Entry> _entries;  // open-addressed, a power of two long, at most half full
  std::size_t _used = 0;
  // Storage that never moves: heads, their texts and the heads' records.
  std::vector<std::unique_ptr<char[]>> _chunks;
  char* _free = nullptr;
  std::size_t _freeSize = 0;
  std::size_t _allocated = 0;
};

}  // namespace kor_detail

#endif  // KOR_EVENT_HEADS_H_
