// Portable: performance events written as a Chrome trace event file, on the
// C runtime's streams and the standard steady clock.
#include "KorSysPCS.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "JsonText.h"
#include "KorEnv.h"
#include "KorExit.h"
#include "SysPCSProcess.h"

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

struct EventsFile {
  FileState state = FileState::kUnread;
  std::FILE* stream = nullptr;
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
  static EventsFile* events = new EventsFile();
  return *events;
}

std::int64_t MicrosecondsSinceOpen(EventsFile const& file) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - file.origin)
      .count();
}

void AppendNumber(std::string& out, std::int64_t value) {
  char digits[24];
  auto const result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<size_t>(result.ptr - digits));
}

int CloseEventsFile(int code) {
  EventsFile& file = Events();
  if (file.state == FileState::kOpen) {
    std::fputs("\n]}\n", file.stream);
    std::fclose(file.stream);
    file.stream = nullptr;
  }
  file.state = FileState::kOff;
  return code;
}

// Reads KOR_PCS_EVENTS once and opens the file it names.
void OpenEventsFile(EventsFile& file) {
  file.state = FileState::kOff;
  char const* path = KorGetEnv("KOR_PCS_EVENTS");
  if (path == nullptr || *path == '\0') return;
  file.stream = std::fopen(path, "wb");
  if (file.stream == nullptr) return;
  std::setvbuf(file.stream, nullptr, _IOFBF, 1 << 16);
  std::fputs("{\"traceEvents\":[", file.stream);
  file.origin = std::chrono::steady_clock::now();
  file.processId = kor_detail::CurrentProcessId();
  for (int slot = kMaxOpenEvents - 1; slot >= 0; --slot) file.freeSlots[file.freeCount++] = slot;
  file.state = FileState::kOpen;
  KorCallOnExit(CloseEventsFile, KorOnExitOrUnload);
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
  OpenEvent* event = FindOpenEvent(Events(), handle);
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
  std::fwrite(text.data() + skip, 1, text.size() - skip, file.stream);
  ++file.written;
  return S_OK;
}
