// EventRecords: a thread's events for a timeline file as it gathers them.
// A bracket is a record of a few bytes, its head and its two times, whose
// JSON is composed when the records are written, mostly by the writer
// thread; any other event is a record of its JSON text.
#ifndef KOR_EVENT_RECORDS_H_
#define KOR_EVENT_RECORDS_H_

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ByteBuffer.h"
#include "EventHeads.h"
#include "EventText.h"

namespace kor_detail {

// The first byte of each record.
constexpr char kTextRecord = 'T';     // then the text's size (4 bytes) and the text
constexpr char kBracketRecord = 'B';  // then the head's address and the two times
constexpr std::size_t kTextRecordFrame = 1 + sizeof(std::uint32_t);
constexpr std::size_t kBracketRecordSize = 1 + sizeof(EventHead const*) + 2 * sizeof(std::int64_t);

inline void AddBracketRecord(ByteBuffer& records, EventHead const* head, std::int64_t begin, std::int64_t end) {
  char* at = records.Room(kBracketRecordSize);
  *at++ = kBracketRecord;
  std::memcpy(at, &head, sizeof head);
  std::memcpy(at + sizeof head, &begin, sizeof begin);
  std::memcpy(at + sizeof head + sizeof begin, &end, sizeof end);
  records.EndAt(at + sizeof head + 2 * sizeof begin);
}

// An event's JSON text as a record: written through Out() into the room of
// `most` bytes made at construction, and ended where the text ends.
class TextRecord {
 public:
  TextRecord(ByteBuffer& records, std::size_t most)
      : _records(records), _start(records.Room(kTextRecordFrame + most)), _out(_start + kTextRecordFrame) {}
  ~TextRecord() {
    *_start = kTextRecord;
    auto const size = static_cast<std::uint32_t>(_out.At() - (_start + kTextRecordFrame));
    std::memcpy(_start + 1, &size, sizeof size);
    _records.EndAt(_out.At());
  }
  TextRecord(TextRecord const&) = delete;
  TextRecord& operator=(TextRecord const&) = delete;

  JsonOut& Out() { return _out; }

 private:
  ByteBuffer& _records;
  char* const _start;
  JsonOut _out;
};

// The room a bracket's event takes after its head: its numbers, fixed
// parts and identity (cut at 64 bytes).
constexpr std::size_t kBracketTailMost = 2 * JsonOut::kNumberMost + 16 + 64;

// Appends the JSON of `records`, in their order, to `out`, with `identity`
// (,"pid":P,"tid":T) in every bracket's event. `out` is a ByteBuffer or
// anything with its Append, Room and EndAt; each event's numbers are
// written straight into its room, where a copy of them would stall on the
// stores that just made them. Allocates nothing itself and calls nothing
// else: async-signal-safe when `out` is.
template <typename Out>
void ComposeRecords(ByteBuffer const& records, std::string_view identity, Out& out) {
  char const* at = records.data();
  char const* const end = at + records.size();
  while (at < end) {
    if (*at == kTextRecord) {
      std::uint32_t size;
      std::memcpy(&size, at + 1, sizeof size);
      out.Append(at + kTextRecordFrame, size);
      at += kTextRecordFrame + size;
      continue;
    }
    EventHead const* head;
    std::int64_t begin;
    std::int64_t finish;
    std::memcpy(&head, at + 1, sizeof head);
    std::memcpy(&begin, at + 1 + sizeof head, sizeof begin);
    std::memcpy(&finish, at + 1 + sizeof head + sizeof begin, sizeof finish);
    at += kBracketRecordSize;
    out.Append(head->bytes, head->size);
    JsonOut tail(out.Room(kBracketTailMost));
    tail << begin << ",\"dur\":" << DurationOf(begin, finish);
    tail.Put(identity.data(), identity.size() < 64 ? identity.size() : 64);
    tail << "}";
    out.EndAt(tail.At());
  }
}

}  // namespace kor_detail

#endif  // KOR_EVENT_RECORDS_H_
