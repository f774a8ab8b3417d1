// EventRecords: a thread's events for a timeline file as it gathers them.
// A bracket is a record of a few bytes, its head's number and its two times,
// whose JSON is composed when the records are written, mostly by the writer
// thread; any other event is a record of its JSON text. Records are small
// because every byte of them passes from the thread's caches to the
// writer's and back: on a machine whose cores are far apart, that costs the
// thread more than making them.
#ifndef KOR_EVENT_RECORDS_H_
#define KOR_EVENT_RECORDS_H_

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "ByteBuffer.h"
#include "EventHeads.h"
#include "EventText.h"

namespace kor_detail {

// A record starts with two bytes: its head's number for a bracket, then
// its begin, counted from the begin of the bracket before it in the same
// records, and its duration, each in as few bytes as it takes; or
// kTextRecord, then the text's size (4 bytes) and the text.
constexpr std::uint16_t kTextRecord = EventHeads::kNoHead;
constexpr std::size_t kKindSize = sizeof(std::uint16_t);
constexpr std::size_t kTextRecordFrame = kKindSize + sizeof(std::uint32_t);
// A number of 64 bits in 7-bit groups.
constexpr std::size_t kNumberRecordMost = 10;

inline char* PutKind(char* at, std::uint16_t kind) {
  std::memcpy(at, &kind, sizeof kind);
  return at + sizeof kind;
}

inline char* PutNumber(char* at, std::uint64_t value) {
  while (value >= 0x80) {
    *at++ = static_cast<char>(value | 0x80);
    value >>= 7;
  }
  *at++ = static_cast<char>(value);
  return at;
}

inline char const* GetNumber(char const* at, std::uint64_t& value) {
  value = 0;
  for (int shift = 0;; shift += 7) {
    auto const byte = static_cast<unsigned char>(*at++);
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return at;
  }
}

// A complete event's duration, 0 for an end before its begin (a clock that
// steps back a little when it is first calibrated). Unsigned: any two
// readings have a difference.
inline std::uint64_t DurationOf(std::int64_t begin, std::int64_t end) {
  return end > begin ? static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(begin) : 0;
}

// A thread's records: their bytes, and the begin of the latest bracket, from
// which the next one's is counted.
class EventRecords {
 public:
  bool empty() const { return _bytes.empty(); }
  std::size_t size() const { return _bytes.size(); }
  ByteBuffer const& bytes() const { return _bytes; }
  void clear() {
    _bytes.clear();
    _lastBegin = 0;
  }
  void swap(EventRecords& other) {
    _bytes.swap(other._bytes);
    std::swap(_lastBegin, other._lastBegin);
  }

  // A bracket of the head numbered `head`.
  void AddBracket(std::uint16_t head, std::int64_t begin, std::int64_t end) {
    char* at = PutKind(_bytes.Room(kKindSize + 2 * kNumberRecordMost), head);
    // The difference as a signed number, its sign in its lowest bit: a
    // bracket that began before the one recorded last takes few bytes too.
    std::uint64_t const step = static_cast<std::uint64_t>(begin) - static_cast<std::uint64_t>(_lastBegin);
    at = PutNumber(at, (step << 1) ^ (0 - (step >> 63)));
    at = PutNumber(at, DurationOf(begin, end));
    _bytes.EndAt(at);
    _lastBegin = begin;
  }

  // Room for a text record of `most` bytes: its start, its text from
  // kTextRecordFrame on. EndText ends it where the text ends.
  char* TextRoom(std::size_t most) { return _bytes.Room(kTextRecordFrame + most); }
  void EndText(char* start, char const* end) {
    auto const size = static_cast<std::uint32_t>(end - (start + kTextRecordFrame));
    std::memcpy(PutKind(start, kTextRecord), &size, sizeof size);
    _bytes.EndAt(end);
  }

 private:
  ByteBuffer _bytes;
  std::int64_t _lastBegin = 0;
};

// An event's JSON text as a record: written through Out() into the room of
// `most` bytes made at construction, and ended where the text ends.
class TextRecord {
 public:
  TextRecord(EventRecords& records, std::size_t most)
      : _records(records), _start(records.TextRoom(most)), _out(_start + kTextRecordFrame) {}
  ~TextRecord() { _records.EndText(_start, _out.At()); }
  TextRecord(TextRecord const&) = delete;
  TextRecord& operator=(TextRecord const&) = delete;

  JsonOut& Out() { return _out; }

 private:
  EventRecords& _records;
  char* const _start;
  JsonOut _out;
};

// The room a bracket's event takes after its head: its numbers, fixed
// parts and identity (cut at 64 bytes).
constexpr std::size_t kBracketTailMost = 2 * JsonOut::kNumberMost + 16 + 64;

// Appends the JSON of `records`, in their order, to `out`, with the heads
// of `heads` and `identity` (,"pid":P,"tid":T) in every bracket's event.
// `out` is a ByteBuffer or anything with its Append, Room and EndAt; each
// event's numbers are written straight into its room, where a copy of them
// would stall on the stores that just made them. Allocates nothing itself
// and calls nothing else: async-signal-safe when `out` is.
template <typename Out>
void ComposeRecords(EventRecords const& records, EventHeads const* heads, std::string_view identity, Out& out) {
  char const* at = records.bytes().data();
  char const* const end = at + records.size();
  std::uint64_t begin = 0;
  while (at < end) {
    std::uint16_t kind;
    std::memcpy(&kind, at, sizeof kind);
    at += sizeof kind;
    if (kind == kTextRecord) {
      std::uint32_t size;
      std::memcpy(&size, at, sizeof size);
      at += sizeof size;
      out.Append(at, size);
      at += size;
      continue;
    }
    std::uint64_t step;
    std::uint64_t duration;
    at = GetNumber(GetNumber(at, step), duration);
    begin += (step >> 1) ^ (0 - (step & 1));
    EventHead const* const head = heads->At(kind);
    out.Append(head->bytes, head->size);
    JsonOut tail(out.Room(kBracketTailMost));
    tail << static_cast<std::int64_t>(begin) << ",\"dur\":" << duration;
    tail.Put(identity.data(), identity.size() < 64 ? identity.size() : 64);
    tail << "}";
    out.EndAt(tail.At());
  }
}

}  // namespace kor_detail

#endif  // KOR_EVENT_RECORDS_H_
