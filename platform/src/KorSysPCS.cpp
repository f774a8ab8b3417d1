// Portable: performance events of counter blocks, written to the timeline
// that KOR_PCS_EVENTS names.
#include "KorSysPCS.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "DecimalText.h"
#include "KorEnv.h"
#include "KorTimeline.h"
#include "NoDestructor.h"

namespace {

// Events open at the same time; blocks nest far less deeply than this.
constexpr int kMaxOpenEvents = 256;

// One begun event: its name, kind and fields are kept until its end, when
// it is written as one complete event. Capacities are kept for the next
// event of the slot.
struct OpenEvent {
  int handle;  // 0 while the slot is free
  std::uint32_t threadId;
  std::int64_t begin;
  std::string name;  // "a.b"
  std::string kind;
  std::vector<std::pair<std::string, std::string>> fields;
};

enum class FileState { kUnread, kOpen, kOff };

// The open events of the whole process, from any thread: one lock guards
// the slots; the timeline itself takes no lock shared between threads.
struct OpenEvents {
  std::mutex mutex;
  FileState state = FileState::kUnread;
  int timeline = 0;
  int serial = 0;
  int freeCount = 0;
  int freeSlots[kMaxOpenEvents] = {};
  OpenEvent events[kMaxOpenEvents] = {};
};

// Never destroyed: events may end after the static objects are gone.
OpenEvents& Events() {
  static kor_detail::NoDestructor<OpenEvents> events;
  return *events;
}

// Reads KOR_PCS_EVENTS once and opens the timeline it names.
void OpenEventsFile(OpenEvents& events) {
  events.state = FileState::kOff;
  events.timeline = KorTimelineOpen(KorGetEnv("KOR_PCS_EVENTS"));
  if (events.timeline == 0) return;
  for (int slot = kMaxOpenEvents - 1; slot >= 0; --slot) events.freeSlots[events.freeCount++] = slot;
  events.state = FileState::kOpen;
}

// A handle is slot + kMaxOpenEvents * serial, so that a stale copy of the
// handle of an ended event never designates the slot's next event.
OpenEvent* FindOpenEvent(OpenEvents& events, int const* handle) {
  if (handle == nullptr || *handle <= 0) return nullptr;
  OpenEvent& event = events.events[*handle % kMaxOpenEvents];
  return event.handle == *handle ? &event : nullptr;
}

}  // namespace

HRESULT KorSysPCSBeginEvent(int kind, char const* a, char const* b, int* handle) {
  if (handle == nullptr) return E_INVALIDARG;
  *handle = -1;
  OpenEvents& events = Events();
  std::lock_guard<std::mutex> lock(events.mutex);
  if (events.state == FileState::kUnread) OpenEventsFile(events);
  if (events.state != FileState::kOpen) return E_FAIL;
  if (events.freeCount == 0) return E_OUTOFMEMORY;

  int const slot = events.freeSlots[--events.freeCount];
  events.serial = events.serial < INT32_MAX / kMaxOpenEvents - 1 ? events.serial + 1 : 1;
  OpenEvent& event = events.events[slot];
  event.handle = events.serial * kMaxOpenEvents + slot;
  event.threadId = KorTimelineThreadId();
  event.name.assign(a != nullptr ? a : "");
  event.name += '.';
  event.name.append(b != nullptr ? b : "");
  event.kind.clear();
  kor_detail::DecimalText(kind).AppendTo(event.kind);
  event.fields.clear();
  event.begin = KorTimelineNow();
  *handle = event.handle;
  return S_OK;
}

HRESULT KorSysPCSAddField(char const* name, char const* value, int* handle) {
  OpenEvents& events = Events();
  std::lock_guard<std::mutex> lock(events.mutex);
  OpenEvent* event = FindOpenEvent(events, handle);
  if (event == nullptr) return E_INVALIDARG;
  event->fields.emplace_back(name != nullptr ? name : "", value != nullptr ? value : "");
  return S_OK;
}

HRESULT KorSysPCSEndEvent(int* handle) {
  OpenEvents& events = Events();
  std::lock_guard<std::mutex> lock(events.mutex);
  OpenEvent* event = FindOpenEvent(events, handle);
  if (event == nullptr) return E_INVALIDARG;
  std::int64_t const end = KorTimelineNow();
  int const slot = *handle % kMaxOpenEvents;
  *handle = -1;
  event->handle = 0;
  events.freeSlots[events.freeCount++] = slot;
  std::vector<KorTimelineField> fields;
  for (auto const& field : event->fields) fields.push_back(KorTimelineField{field.first.c_str(), field.second.c_str()});
  // Every event of a block has its "args", empty or not.
  static KorTimelineField const kNoField = {"", ""};
  return KorTimelineComplete(events.timeline, event->name.c_str(), event->kind.c_str(), event->begin, end,
                             event->threadId, fields.empty() ? &kNoField : fields.data(),
                             static_cast<int>(fields.size()));
}
