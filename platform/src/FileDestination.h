// FileDestination: a file that the library writes, the trace files, the
// report file and the events file.
#ifndef KOR_FILE_DESTINATION_H_
#define KOR_FILE_DESTINATION_H_

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "Destination.h"
#include "MappedFile.h"
#include "NativeFile.h"

namespace kor_detail {

// Writes a file in large pieces or line by line, and keeps only whole lines
// in it whatever the system refuses.
//
// Lines are given with "\n" and end in the file as text files of the system
// do: "\r\n" on Windows (each "\n" becomes "\r\n", as in the C runtime's
// text mode), "\n" elsewhere.
//
// kWhenFull collects what it is given in a buffer of `capacity` bytes and
// hands it to the system when the buffer fills, on Flush and on Close: one
// system call for many lines. kEachLine hands every complete line to the
// system before Write returns and holds the rest of an unfinished line
// until its newline, so that a process that is killed keeps every line it
// completed. A regular file it creates is written through a memory mapping
// (MappedFile) where the system has one, without a system call per line;
// until it is closed, such a file ends with the zero bytes of its reserved
// space.
//
// The first failed write is reported once on standard error, with the path
// and the system's reason; the library then goes on. A line that reached the
// file in part is cut back where the file is ours to cut (a regular file
// that this destination created), and otherwise the next line starts on a
// line of its own.
//
// When the process crashes, HandOnEveryOpenAfterCrash hands on what the
// open files hold, without their locks: each file's collection as it stood
// after its last whole Write, and a mapped file is cut to what was written.
// A Write in progress at that moment is lost, unfinished lines too.
class FileDestination final : public Destination {
 public:
  enum class Handing { kWhenFull, kEachLine };
  // What the owner of a file in a format of its own (a timeline) adds after
  // a crash, once the collection is handed on: called with `context`, it
  // writes with WriteAfterCrash alone.
  struct CrashEnding {
    void (*end)(void* context);
    void* context;
  };

  FileDestination(std::string path, FileMode mode, Handing handing, std::size_t capacity);
  ~FileDestination() override;
  FileDestination(FileDestination const&) = delete;
  FileDestination& operator=(FileDestination const&) = delete;

  // Opens the file; on refusal gives false and the reason, reporting nothing.
  [[nodiscard]] bool Open(std::string* reason);
  bool Write(char const* bytes, std::size_t size) override;
  bool Flush() override;
  // Hands on what is held and closes the file. A later Write opens it again,
  // appending, so that late output (a channel written after its destructor)
  // is not lost.
  [[nodiscard]] bool Close();
  // From now on every Write goes to the system at once: for the output of
  // exit functions and static destructors, after which nothing hands on.
  void StopCollecting();

  // Set before the file is opened.
  void EndAfterCrash(CrashEnding ending) { _crashEnding = ending; }
  // For a crash, once per process (see CrashReach.h): hands every open
  // file's collection to the system, cuts every mapped file to its written
  // length and runs the files' endings. Async-signal-safe.
  static void HandOnEveryOpenAfterCrash();
  // For a crash ending: writes `bytes` straight after what was handed on.
  // Async-signal-safe.
  void WriteAfterCrash(char const* bytes, std::size_t size);

  std::string const& Path() const { return _path; }

 private:
  bool OpenLocked(FileMode mode, std::string* reason);
  // Puts `bytes` into `_lineEnded`, with the file's line ends.
  void WithFileLineEnds(char const* bytes, std::size_t size);
  bool HandOnLocked(char const* bytes, std::size_t size);
  bool HandOnHeldLocked();
  void ReportFailureLocked(std::string const& reason);
  void HandOnAfterCrash();

  std::mutex _mutex;
  std::string const _path;
  FileMode const _firstMode;
  Handing _handing;
  std::size_t const _capacity;
  NativeFile _file;
  bool _open;
  bool _mayCutBack;      // a regular file this destination created
  std::uint64_t _whole;  // bytes of whole lines in the file, where it may be cut back
  bool _lineBroken;      // the file ends in the middle of a line it could not cut
  bool _failureReported;
  std::string _held;  // the unfinished line (kEachLine)
  std::string _lineEnded;  // what Write was given, with the file's line ends, where they are not "\n"
  std::unique_ptr<char[]> _collection;  // kWhenFull: `_collected` bytes of `_capacity`
  std::size_t _collected;
  std::unique_ptr<MappedFile> _mapped;  // kEachLine on a regular file created here, where it maps

  // What a crash hands on, published without the lock while the file is
  // open: `_collected` after each whole Write, and the written length of a
  // mapped file (kNoCut for one that is not mapped).
  static constexpr std::uint64_t kNoCut = UINT64_MAX;
  std::atomic<std::size_t> _crashCollected;
  std::atomic<std::uint64_t> _crashCut;
  CrashEnding _crashEnding;
};

}  // namespace kor_detail

#endif  // KOR_FILE_DESTINATION_H_
