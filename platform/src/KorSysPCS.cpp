// Portable: performance events written as a Chrome trace event file, on a
// file destination and the standard steady clock.
#include "KorSysPCS.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "DecimalText.h"
#include "FileDestination.h"
#include "JsonText.h"
#include "KorEnv.h"
#include "KorExit.h"
#include "NoDestructor.h"
#include "ProcessIds.h"

namespace {

// Events open at the same time; blocks nest far less deeply than this.
constexpr int kMaxOpenEvents = 256;

// One begun event. Its JSON text is composed at the begin and completed at
// the end, in buffers whose capacity is kept for the next event of the slot.
struct OpenEvent {
  int handle;  // 0 while the slot is free
  std::uint32_t threadId;
  std::int64_t begin;  // microseconds since the file was opened
  std::string text;    // ",\n{\"name\":...": the separator, then the event
  std::string args;    // ",\"name\":\"value\"" for each field
};

enum class FileState { kUnread, kOpen, kOff };

// Events of the whole process, from any thread: one lock guards them.
struct EventsFile {
  std::mutex mutex;
  FileState state = FileState::kUnread;
  std::unique_ptr<kor_detail::FileDestination> file;
  long written = 0;
  std::chrono::steady_clock::time_point origin;
  std::uint32_t processId = 0;
  int serial = 0;
  int freeCount = 0;
  int freeSlots[kMaxOpenEvents] = {};
  OpenEvent events[kMaxOpenEvents] = {};
};

// Never destroyed: events may end after the static objects are gone.
EventsFile& Events() {
  static kor_detail::NoDestructor<EventsFile> events;
  return *events;
}

std::int64_t MicrosecondsSinceOpen(EventsFile const& file) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - file.origin)
      .count();
}

void AppendNumber(std::string& out, std::int64_t value) { kor_detail::DecimalText(value).AppendTo(out); }

// Events are collected up to this size before one system call.
constexpr std::size_t kEventsCollection = 64 * 1024;

constexpr char kHead[] = "{\"traceEvents\":[";
constexpr char kTail[] = "\n]}\n";

int CloseEventsFile(int code) {
  EventsFile& file = Events();
  std::lock_guard<std::mutex> lock(file.mutex);
  if (file.state == FileState::kOpen) {
    // A failure to write the end is reported by the file itself.
    static_cast<void>(file.file->Write(kTail, sizeof kTail - 1));
    static_cast<void>(file.file->Close());
  }
  file.state = FileState::kOff;
  return code;
}

// Reads KOR_PCS_EVENTS once and opens the file it names.
void OpenEventsFile(EventsFile& file) {
  file.state = FileState::kOff;
  char const* path = KorGetEnv("KOR_PCS_EVENTS");
  if (path == nullptr || *path == '\0') return;
  file.file = std::make_unique<kor_detail::FileDestination>(path, kor_detail::FileMode::kCreate,
                                                           kor_detail::FileDestination::Handing::kWhenFull,
                                                           kEventsCollection);
  std::string reason;
  if (!file.file->Open(&reason)) return;
  // Failures of the events file are reported by the file itself, once.
  static_cast<void>(file.file->Write(kHead, sizeof kHead - 1));
  file.origin = std::chrono::steady_clock::now();
  file.processId = kor_detail::CurrentProcessId();
  for (int slot = kMaxOpenEvents - 1; slot >= 0; --slot) file.freeSlots[file.freeCount++] = slot;
  file.state = FileState::kOpen;
  // Without the hook the file stays without its end: nothing better to do.
  static_cast<void>(KorCallOnExit(CloseEventsFile, KorOnExitOrUnload));
}

// A handle is slot + kMaxOpenEvents * serial, so that a stale copy of the
// handle of an ended event never designates the slot's next event.
OpenEvent* FindOpenEvent(EventsFile& file, int const* handle) {
  if (handle == nullptr || *handle <= 0) return nullptr;
  OpenEvent& event = file.events[*handle % kMaxOpenEvents];
  return event.handle == *handle ? &event : nullptr;
}

}  // namespace

HRESULT KorSysPCSBeginEvent(int kind, char const* a, char const* b, int* handle) {
  if (handle == nullptr) return E_INVALIDARG;
  *handle = -1;
  EventsFile& file = Events();
  std::lock_guard<std::mutex> lock(file.mutex);
  if (file.state == FileState::kUnread) OpenEventsFile(file);
  if (file.state != FileState::kOpen) return E_FAIL;
  if (file.freeCount == 0) return E_OUTOFMEMORY;

  int const slot = file.freeSlots[--file.freeCount];
  file.serial = file.serial < INT32_MAX / kMaxOpenEvents - 1 ? file.serial + 1 : 1;
  OpenEvent& event = file.events[slot];
  event.handle = file.serial * kMaxOpenEvents + slot;
  event.threadId = kor_detail::CurrentThreadId();
  event.text.assign(",\n{\"name\":\"");
  kor_detail::AppendJsonEscaped(event.text, a);
  event.text += '.';
  kor_detail::AppendJsonEscaped(event.text, b);
  event.text += "\",\"cat\":\"";
  AppendNumber(event.text, kind);
  event.text += "\",\"ph\":\"X\"";
  event.args.clear();
  event.begin = MicrosecondsSinceOpen(file);
  *handle = event.handle;
  return S_OK;
}

HRESULT KorSysPCSAddField(char const* name, char const* value, int* handle) {
  EventsFile& file = Events();
  std::lock_guard<std::mutex> lock(file.mutex);
  OpenEvent* event = FindOpenEvent(file, handle);
  if (event == nullptr) return E_INVALIDARG;
  event->args += ",\"";
  kor_detail::AppendJsonEscaped(event->args, name);
  event->args += "\":\"";
  kor_detail::AppendJsonEscaped(event->args, value);
  event->args += '"';
  return S_OK;
}

HRESULT KorSysPCSEndEvent(int* handle) {
  EventsFile& file = Events();
  std::lock_guard<std::mutex> lock(file.mutex);
  OpenEvent* event = FindOpenEvent(file, handle);
  if (event == nullptr) return E_INVALIDARG;
  std::int64_t const end = MicrosecondsSinceOpen(file);
  int const slot = *handle % kMaxOpenEvents;
  *handle = -1;
  event->handle = 0;
  file.freeSlots[file.freeCount++] = slot;
  if (file.state != FileState::kOpen) return E_FAIL;

  std::string& text = event->text;
  text += ",\"ts\":";
  AppendNumber(text, event->begin);
  text += ",\"dur\":";
  AppendNumber(text, end - event->begin);
  text += ",\"pid\":";
  AppendNumber(text, file.processId);
  text += ",\"tid\":";
  AppendNumber(text, event->threadId);
  text += ",\"args\":{";
  if (!event->args.empty()) text.append(event->args, 1, std::string::npos);  // without the first comma
  text += "}}";
  size_t const skip = file.written == 0 ? 1 : 0;  // the first event has no comma
  static_cast<void>(file.file->Write(text.data() + skip, text.size() - skip));
  ++file.written;
  return S_OK;
}
