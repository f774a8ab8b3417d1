// Portable: the file destination's collection, line handling and failure
// rules, on the system calls of NativeFile.
#include "FileDestination.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "CrashReach.h"

namespace kor_detail {

namespace {

// Every open file, for a crash. Built at compile time: a crash reaches it
// without building it.
CrashList<FileDestination> gOpenFiles;

// The line end of the library's text files: CRLF on Windows, as the C
// runtime's text mode writes standard output and as Windows tools expect.
#if defined(_WIN32)
constexpr char kLineEnd[] = "\r\n";
#else
constexpr char kLineEnd[] = "\n";
#endif
constexpr std::size_t kLineEndSize = sizeof kLineEnd - 1;

// The length of the whole lines at the start of `bytes`: up to and with
// its last newline.
std::size_t WholeLines(char const* bytes, std::size_t size) {
  for (std::size_t end = size; end > 0; --end) {
    if (bytes[end - 1] == '\n') return end;
  }
  return 0;
}

}  // namespace

FileDestination::FileDestination(std::string path, FileMode mode, Handing handing, std::size_t capacity)
    : _path(std::move(path)),
      _firstMode(mode),
      _handing(handing),
      _capacity(capacity),
      _file(0),
      _open(false),
      _mayCutBack(false),
      _whole(0),
      _lineBroken(false),
      _failureReported(false),
      _collected(0),
      _crashCollected(0),
      _crashCut(kNoCut),
      _crashEnding{nullptr, nullptr} {}

// A failure to write the rest was reported by Write's rules, once.
FileDestination::~FileDestination() { static_cast<void>(Close()); }

bool FileDestination::Open(std::string* reason) {
  std::lock_guard<std::mutex> lock(_mutex);
  return _open || OpenLocked(_firstMode, reason);
}

bool FileDestination::OpenLocked(FileMode mode, std::string* reason) {
  if (!OpenForWriting(_path.c_str(), mode, &_file, reason)) return false;
  _open = true;
  // A file that others may append to is never cut: its end may be theirs.
  _mayCutBack = mode == FileMode::kCreate && IsRegularFile(_file);
  _whole = 0;
  if (_handing == Handing::kEachLine && _mayCutBack) _mapped = MappedFile::Map(_file);
  if (_handing == Handing::kWhenFull && _collection == nullptr) _collection.reset(new char[_capacity]);
  _crashCut.store(_mapped != nullptr ? 0 : kNoCut, std::memory_order_release);
  gOpenFiles.Add(this);
  return true;
}

bool FileDestination::Write(char const* bytes, std::size_t size) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_open) {
    std::string reason;
    if (!OpenLocked(FileMode::kAppend, &reason)) {
      ReportFailureLocked(reason);
      return false;
    }
  }
  // From here on the bytes are those of the file: everything held and
  // counted is in the file's line ends.
  if constexpr (kLineEndSize > 1) {
    WithFileLineEnds(bytes, size);
    bytes = _lineEnded.data();
    size = _lineEnded.size();
  }
  if (_handing == Handing::kEachLine) {
    std::size_t const whole = WholeLines(bytes, size);
    if (whole == 0) {
      _held.append(bytes, size);
      return true;
    }
    bool sent;
    if (_held.empty()) {
      sent = HandOnLocked(bytes, whole);
    } else {
      _held.append(bytes, whole);
      sent = HandOnHeldLocked();
    }
    _held.assign(bytes + whole, size - whole);
    return sent;
  }
  bool sent = true;
  if (size > _capacity - _collected) sent = HandOnHeldLocked();
  if (size >= _capacity) return HandOnLocked(bytes, size) && sent;
  std::memcpy(_collection.get() + _collected, bytes, size);
  _collected += size;
  _crashCollected.store(_collected, std::memory_order_release);
  return sent;
}

bool FileDestination::Flush() {
  std::lock_guard<std::mutex> lock(_mutex);
  return !_open || _handing == Handing::kEachLine || HandOnHeldLocked();
}

bool FileDestination::Close() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_open) return true;
  gOpenFiles.Remove(this);
  bool const sent = HandOnHeldLocked();
  bool const finished = _mapped == nullptr || _mapped->Finish();
  _mapped.reset();
  bool const closed = kor_detail::Close(_file) && finished;
  _open = false;
  return sent && closed;
}

void FileDestination::WithFileLineEnds(char const* bytes, std::size_t size) {
  _lineEnded.clear();
  char const* const end = bytes + size;
  while (char const* const newline =
             static_cast<char const*>(std::memchr(bytes, '\n', static_cast<std::size_t>(end - bytes)))) {
    _lineEnded.append(bytes, newline).append(kLineEnd, kLineEndSize);
    bytes = newline + 1;
  }
  _lineEnded.append(bytes, end);
}

void FileDestination::StopCollecting() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_handing != Handing::kWhenFull) return;
  if (_open) HandOnHeldLocked();
  _handing = Handing::kEachLine;
}

bool FileDestination::HandOnHeldLocked() {
  if (_collected > 0) {
    std::size_t const collected = _collected;
    // From here on the bytes are this write's: a crash does not write them twice.
    _collected = 0;
    _crashCollected.store(0, std::memory_order_release);
    return HandOnLocked(_collection.get(), collected);
  }
  if (_held.empty()) return true;
  bool const sent = HandOnLocked(_held.data(), _held.size());
  _held.clear();
  return sent;
}

bool FileDestination::HandOnLocked(char const* bytes, std::size_t size) {
  std::size_t written = 0;
  std::string reason;
  if (_mapped != nullptr) {
    if (_mapped->Append(bytes, size, &reason)) {
      _whole += size;
      _crashCut.store(_whole, std::memory_order_release);
      return true;
    }
    // No more space can be reserved: reported, and the file is written as
    // any other from its true end on.
    ReportFailureLocked(reason);
    bool const finished = _mapped->Finish();
    _mapped.reset();
    _crashCut.store(kNoCut, std::memory_order_release);
    if (!finished) return false;
  }
  bool sent = true;
  if (_lineBroken) {
    sent = WriteAll(_file, kLineEnd, kLineEndSize, &written, &reason);
    if (sent) _lineBroken = false;
  }
  if (sent) sent = WriteAll(_file, bytes, size, &written, &reason);
  if (sent) {
    _whole += size;
    return true;
  }
  // Keep the whole lines that made it, and nothing of a line cut short.
  std::size_t const whole = WholeLines(bytes, written);
  if (whole < written) {
    if (_mayCutBack && Truncate(_file, _whole + whole)) {
      written = whole;
    } else {
      _mayCutBack = false;  // the count of whole bytes no longer tells the end
      _lineBroken = true;
    }
  }
  _whole += written;
  ReportFailureLocked(reason);
  return false;
}

void FileDestination::HandOnEveryOpenAfterCrash() {
  gOpenFiles.Visit([](FileDestination& file) { file.HandOnAfterCrash(); });
}

// What the system refuses after a crash is lost: nobody is left to tell.
void FileDestination::HandOnAfterCrash() {
  std::size_t const collected = _crashCollected.load(std::memory_order_acquire);
  if (collected > 0) static_cast<void>(WriteAsTaken(_file, _collection.get(), collected));
  // The reserved space after the last line goes; the lines are in the
  // system's cache already, through the mapping.
  std::uint64_t const cut = _crashCut.load(std::memory_order_acquire);
  if (cut != kNoCut) static_cast<void>(Truncate(_file, cut));
  if (_crashEnding.end != nullptr) _crashEnding.end(_crashEnding.context);
}

void FileDestination::WriteAfterCrash(char const* bytes, std::size_t size) {
  static_cast<void>(WriteAsTaken(_file, bytes, size));
}

void FileDestination::ReportFailureLocked(std::string const& reason) {
  if (_failureReported) return;
  _failureReported = true;
  std::fprintf(stderr, "PLMTeskBasTrace: cannot write %s: %s; its later output may be lost\n", _path.c_str(),
               reason.c_str());
}

}  // namespace kor_detail
