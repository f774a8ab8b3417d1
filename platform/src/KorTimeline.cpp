// Portable: timeline files, each thread's buffers of events, and the
// completion of the files at exit or after a crash.
#include "KorTimeline.h"

#include <atomic>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ByteBuffer.h"
#include "CrashReach.h"
#include "FileDestination.h"
#include "JsonText.h"
#include "KorExit.h"
#include "NoDestructor.h"
#include "ProcessIds.h"
#include "ThreadLocalAddress.h"
#include "TimelineClock.h"

namespace {

using kor_detail::FileDestination;

// A thread hands its events on when they reach this size, in one system
// call: the file collects only smaller pieces (events of ending threads).
constexpr std::size_t kThreadBuffer = 16 * 1024;
constexpr std::size_t kFileCollection = kThreadBuffer;

constexpr char kHead[] = "{\"traceEvents\":[";
constexpr char kTail[] = "\n]}\n";

class TimelineFile;

// One thread's events for one file, each after ",\n", waiting to reach it.
// Its flag is taken by its thread for each event and by the completion of
// the file at exit or after a crash; nobody else ever contends for it.
struct ThreadBuffer {
  explicit ThreadBuffer(TimelineFile* of) : file(of) {}

  TimelineFile* const file;
  std::atomic_flag busy = ATOMIC_FLAG_INIT;
  kor_detail::ByteBuffer bytes;
  // What the thread hands on last, its storage kept for the next time:
  // touched by the thread alone.
  kor_detail::ByteBuffer spare;
  bool named = false;  // the thread's name was written to the file
};

class BufferLock {
 public:
  explicit BufferLock(ThreadBuffer& buffer) : _buffer(buffer) {
    while (_buffer.busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~BufferLock() { _buffer.busy.clear(std::memory_order_release); }
  BufferLock(BufferLock const&) = delete;
  BufferLock& operator=(BufferLock const&) = delete;

 private:
  ThreadBuffer& _buffer;
};

// A timeline file and the threads' buffers that write to it.
class TimelineFile {
 public:
  explicit TimelineFile(std::string const& path)
      : _destination(path, kor_detail::FileMode::kCreate, FileDestination::Handing::kWhenFull, kFileCollection) {
    _destination.EndAfterCrash({[](void* file) { static_cast<TimelineFile*>(file)->CompleteAfterCrash(); }, this});
  }

  bool Open() {
    std::string reason;
    if (!_destination.Open(&reason)) return false;
    // The file reports its own failures, once.
    static_cast<void>(_destination.Write(kHead, sizeof kHead - 1));
    return true;
  }

  void Register(ThreadBuffer* buffer) { _buffers.Add(buffer); }

  // Hands on what `buffer` holds and forgets the buffer, which may then be
  // freed.
  void Unregister(ThreadBuffer* buffer) {
    kor_detail::ByteBuffer bytes;
    {
      BufferLock const held(*buffer);
      bytes.swap(buffer->bytes);
    }
    std::lock_guard<std::mutex> lock(_mutex);
    WriteLocked(bytes);
    _buffers.Remove(buffer);
  }

  bool IsComplete() const { return _complete.load(); }

  // Writes events, each after ",\n"; dropped once the file is complete.
  void HandOn(kor_detail::ByteBuffer const& bytes) {
    std::lock_guard<std::mutex> lock(_mutex);
    WriteLocked(bytes);
  }

  // Hands on every thread's events and ends the file. A thread never holds
  // its buffer's flag while it waits for the file, so the order of locks
  // here is safe. Buffers leave the list under the file's lock alone.
  void Complete() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_complete.load()) return;
    _buffers.Visit([this](ThreadBuffer& buffer) {
      BufferLock const held(buffer);
      WriteLocked(buffer.bytes);
      buffer.bytes.clear();
    });
    // Complete before the end is written: a crash from here on writes no
    // second end.
    _complete.store(true);
    static_cast<void>(_destination.Write(kTail, sizeof kTail - 1));
    static_cast<void>(_destination.Close());
  }

 private:
  void WriteLocked(kor_detail::ByteBuffer const& bytes) {
    if (_complete.load() || bytes.empty()) return;
    std::size_t const skip = CommaToSkip();
    static_cast<void>(_destination.Write(bytes.data() + skip, bytes.size() - skip));
  }

  // Run after a crash, once the file's collection is handed on: the events
  // of every thread that is not writing one at this moment, and the end of
  // the file, so that it parses. Without the file's lock, which may be held.
  void CompleteAfterCrash() {
    if (_complete.load()) return;
    _buffers.Visit([this](ThreadBuffer& buffer) {
      if (buffer.busy.test_and_set(std::memory_order_acquire)) return;  // its events are lost
      if (!buffer.bytes.empty()) {
        std::size_t const skip = CommaToSkip();
        _destination.WriteAfterCrash(buffer.bytes.data() + skip, buffer.bytes.size() - skip);
        buffer.bytes.clear();
      }
      buffer.busy.clear(std::memory_order_release);
    });
    _destination.WriteAfterCrash(kTail, sizeof kTail - 1);
  }

  // The first event of the file has no comma before it: 1 for the first
  // events written, 0 ever after.
  std::size_t CommaToSkip() { return _written.exchange(true) ? 0 : 1; }

  std::mutex _mutex;
  FileDestination _destination;
  // Read without a lock by a crash, as the flags below are.
  kor_detail::CrashList<ThreadBuffer> _buffers;
  std::atomic<bool> _written{false};
  std::atomic<bool> _complete{false};
};

// Files a process opens at most: a handful are named by the environment.
constexpr int kMaxTimelines = 16;

struct Timelines {
  std::mutex mutex;  // for opening and completing files
  std::vector<std::string> paths;
  std::unique_ptr<TimelineFile> owned[kMaxTimelines];
  // Handle N at N - 1, read without the lock by every event.
  std::atomic<TimelineFile*> files[kMaxTimelines] = {};
  // The timeline clock at the first opening; events are timed from it.
  std::atomic<std::int64_t> origin{0};
  std::atomic<std::uint32_t> processId{0};
  // Set when the files are completed at exit: events go to them (and are
  // dropped) one at a time from then on.
  std::atomic<bool> completed{false};
};

// Never destroyed: events end in exit functions and static destructors.
Timelines& TheTimelines() {
  static kor_detail::NoDestructor<Timelines> timelines;
  return *timelines;
}

int CompleteTimelines(int code) {
  Timelines& timelines = TheTimelines();
  std::lock_guard<std::mutex> lock(timelines.mutex);
  timelines.completed.store(true, std::memory_order_release);
  for (std::size_t i = 0; i < timelines.paths.size(); ++i) timelines.owned[i]->Complete();
  return code;
}

TimelineFile* FileOf(int timeline) {
  if (timeline < 1 || timeline > kMaxTimelines) return nullptr;
  return TheTimelines().files[timeline - 1].load(std::memory_order_acquire);
}


// The calling thread's buffers, by timeline handle, and its identifier.
// Plain data, so that it stays readable while the thread ends.
struct ThreadTimelines {
  std::vector<ThreadBuffer*> buffers;
};
struct ThreadState {
  ThreadTimelines* timelines;
  bool ended;
  std::uint32_t threadId;  // 0 until first asked for
  char identity[48];       // ,"pid":P,"tid":T of the thread's own events
  std::uint8_t identityLength;
};
thread_local ThreadState tState = {nullptr, false, 0, {}, 0};

// Hands on the thread's events when the thread ends.
class TimelinesCloser {
 public:
  ~TimelinesCloser() {
    ThreadState& state = *kor_detail::ThreadLocalAddress(tState);
    state.ended = true;
    ThreadTimelines* const timelines = state.timelines;
    state.timelines = nullptr;
    if (timelines == nullptr) return;
    for (ThreadBuffer* buffer : timelines->buffers) {
      if (buffer == nullptr) continue;
      buffer->file->Unregister(buffer);
      delete buffer;
    }
    delete timelines;
  }
};
thread_local TimelinesCloser tCloser;

// The calling thread's buffer for `timeline`, or null once the thread is
// ending (its events then go to the file one at a time).
ThreadBuffer* BufferFor(int timeline, TimelineFile* file) {
  ThreadState& state = *kor_detail::ThreadLocalAddress(tState);
  if (state.ended) return nullptr;
  if (state.timelines == nullptr) {
    static_cast<void>(&tCloser);  // its first use on a thread arms its destructor
    state.timelines = new ThreadTimelines();
  }
  std::vector<ThreadBuffer*>& buffers = state.timelines->buffers;
  std::size_t const index = static_cast<std::size_t>(timeline) - 1;
  if (index >= buffers.size()) buffers.resize(index + 1, nullptr);
  if (buffers[index] == nullptr) {
    buffers[index] = new ThreadBuffer(file);
    file->Register(buffers[index]);
  }
  return buffers[index];
}

// What two names of the same file have in common: "run.json" and
// "./run.json" open one timeline.
std::string SameFileKey(char const* path) {
  std::error_code error;
  std::filesystem::path const absolute = std::filesystem::absolute(std::filesystem::u8path(path), error);
  return error ? std::string(path) : absolute.lexically_normal().u8string();
}

// A name given by a caller: null is an empty text.
std::string_view TextOf(char const* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// Writes an event's JSON text straight into a buffer, in room made once
// for the whole event.
class EventText {
 public:
  EventText(kor_detail::ByteBuffer& buffer, std::size_t most) : _buffer(buffer), _at(buffer.Room(most)) {}
  ~EventText() { _buffer.EndAt(_at); }
  EventText(EventText const&) = delete;
  EventText& operator=(EventText const&) = delete;

  template <std::size_t size>
  EventText& operator<<(char const (&literal)[size]) {
    std::memcpy(_at, literal, size - 1);
    _at += size - 1;
    return *this;
  }
  EventText& operator<<(std::int64_t value) {
    _at = std::to_chars(_at, _at + kNumberMost, value).ptr;
    return *this;
  }
  EventText& operator<<(std::string const& text) {
    Put(text.data(), text.size());
    return *this;
  }
  void Put(char const* bytes, std::size_t size) {
    std::memcpy(_at, bytes, size);
    _at += size;
  }
  // A text inside quotes, escaped.
  EventText& Quoted(std::string_view text) {
    *_at++ = '"';
    _at = kor_detail::PutJsonEscaped(_at, text.data(), text.size());
    *_at++ = '"';
    return *this;
  }

  static constexpr std::size_t kNumberMost = 20;
  // The room a quoted text takes at most.
  static std::size_t QuotedMost(std::string_view text) { return 2 + kor_detail::JsonEscapedMost(text.size()); }

 private:
  kor_detail::ByteBuffer& _buffer;
  char* _at;
};

// Room for an event's fixed parts, its numbers and its identity.
constexpr std::size_t kEventFrame = 160;

// ,"pid":P,"tid":T
std::string IdentityOf(std::uint32_t threadId) {
  return ",\"pid\":" + std::to_string(TheTimelines().processId.load(std::memory_order_relaxed)) + ",\"tid\":" +
         std::to_string(threadId);
}

void PutIdentity(EventText& out, std::uint32_t threadId) {
  ThreadState& state = *kor_detail::ThreadLocalAddress(tState);
  if (threadId != KorTimelineThreadId()) {
    out << IdentityOf(threadId);
    return;
  }
  // The identity of the thread's own events, composed once per thread.
  if (state.identityLength == 0) {
    std::string const identity = IdentityOf(threadId);
    std::memcpy(state.identity, identity.data(), identity.size());
    state.identityLength = static_cast<std::uint8_t>(identity.size());
  }
  out.Put(state.identity, state.identityLength);
}

// ,\n{"name":NAME,"cat":CATEGORY then the event's kind: the head of every
// event of a bracket, a block or an instant.
template <std::size_t size>
EventText& PutHead(EventText& out, std::string_view name, std::string_view category, char const (&kind)[size]) {
  out << ",\n{\"name\":";
  out.Quoted(name) << ",\"cat\":";
  return out.Quoted(category) << kind;
}

// The room of an event's head, fixed parts, numbers and identity.
std::size_t HeadMost(std::string_view name, std::string_view category) {
  return kEventFrame + EventText::QuotedMost(name) + EventText::QuotedMost(category);
}

std::size_t ArgsMost(KorTimelineField const* fields, int count) {
  std::size_t most = 16;
  for (int i = 0; i < count; ++i) {
    most += 2 + EventText::QuotedMost(TextOf(fields[i].name)) + EventText::QuotedMost(TextOf(fields[i].value));
  }
  return most;
}

// The fields as "args", and the end of the event. Null fields leave
// "args" out: the event is a few bytes shorter.
void PutArgs(EventText& out, KorTimelineField const* fields, int count) {
  if (fields == nullptr) {
    out << "}";
    return;
  }
  out << ",\"args\":{";
  for (int i = 0; i < count; ++i) {
    if (i > 0) out << ",";
    out.Quoted(TextOf(fields[i].name)) << ":";
    out.Quoted(TextOf(fields[i].value));
  }
  out << "}}";
}

// The metadata event that names the calling thread.
void PutThreadName(kor_detail::ByteBuffer& bytes) {
  std::string const name = kor_detail::CurrentThreadName();
  EventText out(bytes, kEventFrame + EventText::QuotedMost(name));
  out << ",\n{\"name\":\"thread_name\",\"ph\":\"M\"";
  PutIdentity(out, KorTimelineThreadId());
  out << ",\"args\":{\"name\":";
  out.Quoted(name) << "}}";
}

// Composes an event with `compose` into the thread's buffer, after the
// thread's name when it is the thread's first event in the file.
template <typename Compose>
HRESULT AddEvent(int timeline, Compose const& compose) {
  TimelineFile* const file = FileOf(timeline);
  if (file == nullptr) return E_INVALIDARG;
  ThreadBuffer* const buffer = BufferFor(timeline, file);
  if (buffer == nullptr || TheTimelines().completed.load(std::memory_order_acquire)) {
    if (file->IsComplete()) return E_FAIL;
    kor_detail::ByteBuffer event;
    compose(event);
    file->HandOn(event);
    return S_OK;
  }
  bool full;
  {
    BufferLock const held(*buffer);
    if (!buffer->named) {
      PutThreadName(buffer->bytes);
      buffer->named = true;
    }
    compose(buffer->bytes);
    full = buffer->bytes.size() >= kThreadBuffer;
    if (full) buffer->bytes.swap(buffer->spare);
  }
  // Handed on without the buffer's flag: the file's lock is never awaited
  // while holding it.
  if (full) {
    file->HandOn(buffer->spare);
    buffer->spare.clear();
  }
  return S_OK;
}

}  // namespace

int KorTimelineOpen(char const* path) {
  if (path == nullptr || *path == '\0') return 0;
  std::string const key = SameFileKey(path);
  Timelines& timelines = TheTimelines();
  std::lock_guard<std::mutex> lock(timelines.mutex);
  for (std::size_t i = 0; i < timelines.paths.size(); ++i) {
    if (timelines.paths[i] == key) return static_cast<int>(i) + 1;
  }
  if (timelines.paths.size() == kMaxTimelines) return 0;
  auto file = std::make_unique<TimelineFile>(path);
  if (!file->Open()) return 0;
  if (timelines.paths.empty()) {
    timelines.origin.store(kor_detail::TimelineNanoseconds());
    timelines.processId.store(kor_detail::CurrentProcessId());
    // Without the hook the files stay without their end: nothing better to do.
    static_cast<void>(KorCallOnExit(CompleteTimelines, KorOnExitOrUnload));
  }
  std::size_t const index = timelines.paths.size();
  timelines.paths.push_back(key);
  timelines.owned[index] = std::move(file);
  timelines.files[index].store(timelines.owned[index].get(), std::memory_order_release);
  return static_cast<int>(index) + 1;
}

std::int64_t KorTimelineNow() {
  return (kor_detail::TimelineNanoseconds() - TheTimelines().origin.load(std::memory_order_relaxed)) / 1000;
}

std::uint32_t KorTimelineThreadId() {
  ThreadState& state = *kor_detail::ThreadLocalAddress(tState);
  if (state.threadId == 0) state.threadId = kor_detail::CurrentThreadId();
  return state.threadId;
}

HRESULT KorTimelineComplete(int timeline, char const* name, char const* category, std::int64_t begin,
                            std::int64_t end, std::uint32_t threadId, KorTimelineField const* fields, int count) {
  std::string_view const nameText = TextOf(name);
  std::string_view const categoryText = TextOf(category);
  return AddEvent(timeline, [&](kor_detail::ByteBuffer& bytes) {
    EventText out(bytes, HeadMost(nameText, categoryText) + ArgsMost(fields, count));
    PutHead(out, nameText, categoryText, ",\"ph\":\"X\",\"ts\":") << begin;
    // A clock that steps back a little when it is first calibrated never
    // gives a negative duration.
    out << ",\"dur\":" << (end > begin ? end - begin : 0);
    PutIdentity(out, threadId);
    PutArgs(out, fields, count);
  });
}

HRESULT KorTimelineInstant(int timeline, char const* name, char const* category, KorTimelineField const* fields,
                           int count) {
  std::int64_t const now = KorTimelineNow();
  std::string_view const nameText = TextOf(name);
  std::string_view const categoryText = TextOf(category);
  return AddEvent(timeline, [&](kor_detail::ByteBuffer& bytes) {
    EventText out(bytes, HeadMost(nameText, categoryText) + ArgsMost(fields, count));
    PutHead(out, nameText, categoryText, ",\"ph\":\"i\",\"s\":\"t\",\"ts\":") << now;
    PutIdentity(out, KorTimelineThreadId());
    PutArgs(out, fields, count);
  });
}
