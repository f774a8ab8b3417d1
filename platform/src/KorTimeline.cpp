// Portable: timeline files, each thread's buffers of events, and the
// completion of the files at exit or after a crash.
#include "KorTimeline.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ByteBuffer.h"
#include "CrashReach.h"
#include "EventHeads.h"
#include "EventRecords.h"
#include "EventText.h"
#include "FileDestination.h"
#include "KorExit.h"
#include "Modules.h"
#include "NoDestructor.h"
#include "ProcessIds.h"
#include "ThreadLocalAddress.h"
#include "TimelineClock.h"
#include "WriterThread.h"

namespace {

using kor_detail::ByteBuffer;
using kor_detail::EventHeads;
using kor_detail::EventRecords;
using kor_detail::FileDestination;
using kor_detail::JsonOut;

// A thread hands its records on when they reach this size: some 4,000
// brackets. Their JSON, some 600 KB, reaches the file in one write, which
// the kernel copies at about twice the rate of 16 KB ones; the file
// collects only smaller pieces (events of ending threads).
constexpr std::size_t kThreadBuffer = 16 * 1024;
// Full buffers a thread may have waiting for the file beside the one it
// fills: a writer thread slow to wake (tens of microseconds on a loaded or
// virtual machine, while a busy thread fills a buffer in a few hundred)
// then never leaves the thread to write one itself.
constexpr std::size_t kHandedMost = 4;
constexpr std::size_t kFileCollection = 16 * 1024;

constexpr char kHead[] = "{\"traceEvents\":[";
constexpr char kTail[] = "\n]}\n";

class TimelineFile;

// Where the JSON of a crash's events is composed: static, as a crash
// allocates nothing.
char gCrashComposed[16 * 1024];

// The states of a thread's full buffer on its way to the file.
enum HandedState : int {
  kFree,     // empty, the thread's to fill: it swaps its full buffer in
  kQueued,   // full, for the writer thread, or whoever writes it first
  kWriting,  // being written, under the file's lock
};

// A full buffer on its way to the file; its storage comes back to its
// thread for a later buffer.
struct HandedBuffer {
  EventRecords records;
  std::atomic<int> state{kFree};
};

// One thread's events for one file, as records (EventRecords.h), waiting
// to reach it. Its flag is taken by its thread for each event and by the
// completion of the file at exit or after a crash; nobody else ever
// contends for it.
struct ThreadBuffer {
  ThreadBuffer(TimelineFile* of, EventHeads const* ofHeads, std::string ofThread)
      : file(of), heads(ofHeads), identity(std::move(ofThread)) {}

  TimelineFile* const file;
  EventHeads const* const heads;  // the thread's, which its brackets' records number
  std::string const identity;     // ,"pid":P,"tid":T of the thread's brackets
  std::atomic_flag busy = ATOMIC_FLAG_INIT;
  EventRecords records;
  // Full buffers handed on, a ring in the order they filled, written by the
  // writer thread while the thread fills `records`. The thread queues the Nth
  // at handed[N % kHandedMost]; they are written in that order, under the
  // file's lock, so a slot is free again once every older buffer is written.
  HandedBuffer handed[kHandedMost];
  std::size_t queued = 0;               // buffers queued ever, under the flag
  std::atomic<std::size_t> written{0};  // buffers written ever, under the file's lock
  bool named = false;                   // the thread's name was written to the file

  HandedBuffer& NextToWrite() { return handed[written.load(std::memory_order_relaxed) % kHandedMost]; }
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
    EventRecords records;
    {
      BufferLock const held(*buffer);
      records.swap(buffer->records);
    }
    std::lock_guard<std::mutex> lock(_mutex);
    WriteHandedLocked(*buffer);
    WriteLocked(records, *buffer);
    _buffers.Remove(buffer);
  }

  // Writes the full buffers `buffer` handed on that nobody began: waits for
  // the writer thread when it is behind, and writes where there is none.
  void WriteHanded(ThreadBuffer& buffer) {
    std::lock_guard<std::mutex> lock(_mutex);
    WriteHandedLocked(buffer);
  }

  // The writer thread's pass: every buffer handed on.
  void WriteEveryHanded() {
    std::lock_guard<std::mutex> lock(_mutex);
    _buffers.Visit([this](ThreadBuffer& buffer) { WriteHandedLocked(buffer); });
  }

  bool IsComplete() const { return _complete.load(); }

  // Writes records of texts alone; dropped once the file is complete.
  void HandOn(EventRecords const& records) {
    std::lock_guard<std::mutex> lock(_mutex);
    WriteLocked(records, nullptr, {});
  }

  // Hands on every thread's events and ends the file. A thread never holds
  // its buffer's flag while it waits for the file, so the order of locks
  // here is safe. Buffers leave the list under the file's lock alone.
  void Complete() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_complete.load()) return;
    _buffers.Visit([this](ThreadBuffer& buffer) {
      WriteHandedLocked(buffer);
      BufferLock const held(buffer);
      WriteLocked(buffer.records, buffer);
      buffer.records.clear();
    });
    // Complete before the end is written: a crash from here on writes no
    // second end.
    _complete.store(true);
    static_cast<void>(_destination.Write(kTail, sizeof kTail - 1));
    static_cast<void>(_destination.Close());
  }

 private:
  // Composes the records' JSON, each event after ",\n", and writes it.
  void WriteLocked(EventRecords const& records, ThreadBuffer const& of) { WriteLocked(records, of.heads, of.identity); }
  void WriteLocked(EventRecords const& records, EventHeads const* heads, std::string_view identity) {
    if (_complete.load() || records.empty()) return;
    kor_detail::ComposeRecords(records, heads, identity, _composed);
    std::size_t const skip = CommaToSkip();
    static_cast<void>(_destination.Write(_composed.data() + skip, _composed.size() - skip));
    _composed.clear();
  }

  void WriteHandedLocked(ThreadBuffer& buffer) {
    for (;;) {
      HandedBuffer& handed = buffer.NextToWrite();
      int queued = kQueued;
      if (!handed.state.compare_exchange_strong(queued, kWriting, std::memory_order_acquire)) return;
      WriteLocked(handed.records, buffer);
      handed.records.clear();
      buffer.written.fetch_add(1, std::memory_order_relaxed);
      handed.state.store(kFree, std::memory_order_release);
    }
  }

  // Run after a crash, once the file's collection is handed on: the events
  // of every thread that is not writing one at this moment, and the end of
  // the file, so that it parses. Without the file's lock, which may be held.
  void CompleteAfterCrash() {
    if (_complete.load()) return;
    _buffers.Visit([this](ThreadBuffer& buffer) {
      // A buffer being written is left to the writer thread, which goes on.
      std::size_t const first = buffer.written.load(std::memory_order_relaxed);
      for (std::size_t next = first; next < first + kHandedMost; ++next) {
        HandedBuffer& handed = buffer.handed[next % kHandedMost];
        int queued = kQueued;
        if (handed.state.compare_exchange_strong(queued, kWriting, std::memory_order_acquire)) {
          WriteAfterCrash(handed.records, buffer);
        }
      }
      if (buffer.busy.test_and_set(std::memory_order_acquire)) return;  // its events are lost
      WriteAfterCrash(buffer.records, buffer);
      buffer.records.clear();
      buffer.busy.clear(std::memory_order_release);
    });
    _destination.WriteAfterCrash(kTail, sizeof kTail - 1);
  }

  // JSON composed after a crash in gCrashComposed, handed to the file a
  // buffer at a time; a piece too long for the buffer goes straight to it.
  class CrashComposition {
   public:
    explicit CrashComposition(TimelineFile& file) : _file(file) {}
    ~CrashComposition() { Hand(); }
    CrashComposition(CrashComposition const&) = delete;
    CrashComposition& operator=(CrashComposition const&) = delete;

    void Append(char const* bytes, std::size_t size) {
      if (size > sizeof gCrashComposed - _size) Hand();
      if (size > sizeof gCrashComposed) {
        _file.HandAfterCrash(bytes, size);
        return;
      }
      std::memcpy(gCrashComposed + _size, bytes, size);
      _size += size;
    }
    char* Room(std::size_t most) {
      if (most > sizeof gCrashComposed - _size) Hand();
      return gCrashComposed + _size;
    }
    void EndAt(char const* end) { _size = static_cast<std::size_t>(end - gCrashComposed); }

   private:
    void Hand() {
      _file.HandAfterCrash(gCrashComposed, _size);
      _size = 0;
    }

    TimelineFile& _file;
    std::size_t _size = 0;
  };

  void WriteAfterCrash(EventRecords const& records, ThreadBuffer const& of) {
    CrashComposition composition(*this);
    kor_detail::ComposeRecords(records, of.heads, of.identity, composition);
  }

  void HandAfterCrash(char const* bytes, std::size_t size) {
    if (size == 0) return;
    std::size_t const skip = CommaToSkip();
    _destination.WriteAfterCrash(bytes + skip, size - skip);
  }

  // The first event of the file has no comma before it: 1 for the first
  // events written, 0 ever after.
  std::size_t CommaToSkip() { return _written.exchange(true) ? 0 : 1; }

  std::mutex _mutex;
  FileDestination _destination;
  ByteBuffer _composed;  // JSON on its way to the file, under the lock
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

// The writer thread's pass over every timeline.
void WriteEveryHanded() {
  Timelines& timelines = TheTimelines();
  for (std::atomic<TimelineFile*>& slot : timelines.files) {
    if (TimelineFile* const file = slot.load(std::memory_order_acquire)) file->WriteEveryHanded();
  }
}

// The calling thread's buffers, by timeline handle, and its identifier.
// Plain data, so that it stays readable while the thread ends.
struct ThreadTimelines {
  std::vector<ThreadBuffer*> buffers;
  EventHeads heads;  // of the records of the buffers: goes after them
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

// ,"pid":P,"tid":T
std::string IdentityOf(std::uint32_t threadId) {
  return ",\"pid\":" + std::to_string(TheTimelines().processId.load(std::memory_order_relaxed)) + ",\"tid\":" +
         std::to_string(threadId);
}

// The calling thread's buffer for `timeline`, or null once the thread is
// ending (its events then go to the file one at a time).
ThreadBuffer* BufferFor(ThreadState& state, int timeline, TimelineFile* file) {
  if (state.ended) return nullptr;
  if (state.timelines == nullptr) {
    static_cast<void>(&tCloser);  // its first use on a thread arms its destructor
    state.timelines = new ThreadTimelines();
  }
  std::vector<ThreadBuffer*>& buffers = state.timelines->buffers;
  std::size_t const index = static_cast<std::size_t>(timeline) - 1;
  if (index < buffers.size() && buffers[index] != nullptr) return buffers[index];
  if (index >= buffers.size()) buffers.resize(index + 1, nullptr);
  buffers[index] = new ThreadBuffer(file, &state.timelines->heads, IdentityOf(KorTimelineThreadId()));
  file->Register(buffers[index]);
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

void PutIdentity(JsonOut& out, std::uint32_t threadId) {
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

std::size_t ArgsMost(KorTimelineField const* fields, int count) {
  std::size_t most = 16;
  for (int i = 0; i < count; ++i) {
    most += 2 + JsonOut::QuotedMost(TextOf(fields[i].name)) + JsonOut::QuotedMost(TextOf(fields[i].value));
  }
  return most;
}

// The fields as "args", and the end of the event. Null fields leave
// "args" out: the event is a few bytes shorter.
void PutArgs(JsonOut& out, KorTimelineField const* fields, int count) {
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
void PutThreadName(EventRecords& records) {
  std::string const name = kor_detail::CurrentThreadName();
  kor_detail::TextRecord record(records, kor_detail::kEventFrame + JsonOut::QuotedMost(name));
  JsonOut& out = record.Out();
  out << ",\n{\"name\":\"thread_name\",\"ph\":\"M\"";
  PutIdentity(out, KorTimelineThreadId());
  out << ",\"args\":{\"name\":";
  out.Quoted(name) << "}}";
}

// Adds an event with `add(records, heads)` to the thread's buffer, after
// the thread's name when it is the thread's first event in the file. `heads`
// are the thread's, or null where an event must be composed at once.
template <typename Add>
HRESULT AddEvent(int timeline, Add const& add) {
  TimelineFile* const file = FileOf(timeline);
  if (file == nullptr) return E_INVALIDARG;
  ThreadState& state = *kor_detail::ThreadLocalAddress(tState);
  ThreadBuffer* const buffer = BufferFor(state, timeline, file);
  if (buffer == nullptr || TheTimelines().completed.load(std::memory_order_acquire)) {
    if (file->IsComplete()) return E_FAIL;
    EventRecords event;
    add(event, nullptr);
    file->HandOn(event);
    return S_OK;
  }
  bool handed = false;
  bool behind = false;
  {
    BufferLock const held(*buffer);
    if (!buffer->named) {
      PutThreadName(buffer->records);
      buffer->named = true;
    }
    add(buffer->records, &state.timelines->heads);
    if (buffer->records.size() >= kThreadBuffer) {
      HandedBuffer& slot = buffer->handed[buffer->queued % kHandedMost];
      handed = slot.state.load(std::memory_order_acquire) == kFree;
      behind = !handed;
      if (handed) {
        buffer->records.swap(slot.records);
        ++buffer->queued;
        slot.state.store(kQueued, std::memory_order_release);
      }
    }
  }
  // Written without the buffer's flag: the file's lock is never awaited
  // while holding it. A thread that fills a buffer while all it handed on
  // still wait for the writer waits for them, so that a thread holds
  // kHandedMost + 1 buffers at most.
  if (behind || (handed && !kor_detail::WakeWriterThread(WriteEveryHanded))) file->WriteHanded(*buffer);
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
    // The program's segments are read here, once, rather than under a
    // buffer's flag at the first event: reading them takes the loader's lock.
    static_cast<void>(kor_detail::InProgramReadOnlyImage(kHead, sizeof kHead));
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
  return AddEvent(timeline, [&](EventRecords& records, EventHeads* heads) {
    // A bracket of the thread's own is recorded, to be composed later.
    if (heads != nullptr && fields == nullptr && threadId == KorTimelineThreadId()) {
      std::uint16_t const head = heads->Of(name != nullptr ? name : "", category != nullptr ? category : "");
      if (head != EventHeads::kNoHead) {
        records.AddBracket(head, begin, end);
        return;
      }
    }
    std::string_view const nameText = TextOf(name);
    std::string_view const categoryText = TextOf(category);
    kor_detail::TextRecord record(records, kor_detail::HeadMost(nameText, categoryText) + ArgsMost(fields, count));
    JsonOut& out = record.Out();
    PutHead(out, nameText, categoryText, kor_detail::kCompleteKind) << begin;
    out << ",\"dur\":" << kor_detail::DurationOf(begin, end);
    PutIdentity(out, threadId);
    PutArgs(out, fields, count);
  });
}

HRESULT KorTimelineInstant(int timeline, char const* name, char const* category, KorTimelineField const* fields,
                           int count) {
  std::int64_t const now = KorTimelineNow();
  std::string_view const nameText = TextOf(name);
  std::string_view const categoryText = TextOf(category);
  return AddEvent(timeline, [&](EventRecords& records, EventHeads*) {
    kor_detail::TextRecord record(records, kor_detail::HeadMost(nameText, categoryText) + ArgsMost(fields, count));
    JsonOut& out = record.Out();
    PutHead(out, nameText, categoryText, ",\"ph\":\"i\",\"s\":\"t\",\"ts\":") << now;
    PutIdentity(out, KorTimelineThreadId());
    PutArgs(out, fields, count);
  });
}
