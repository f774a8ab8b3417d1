// Portable: the named destinations and their users.
#include "DestinationRegistry.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FileDestination.h"
#include "NoDestructor.h"
#include "StreamDestination.h"

namespace kor_detail {

namespace {

// Pieces of a trace file are collected up to this size before one system call.
constexpr std::size_t kTraceFileCollection = 16 * 1024;

struct Named {
  Destination* destination;
  FileDestination* file;  // the same object when it is a file of the registry's own
  int users;
};

class Registry {
 public:
  Destination* Acquire(char const* name) {
    std::string const key = name != nullptr ? name : "STDOUT";
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _named.find(key);
    if (found == _named.end()) found = _named.emplace(key, Make(key)).first;
    ++found->second.users;
    return found->second.destination;
  }

  void Release(Destination* destination) {
    FileDestination* closing = nullptr;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      for (auto& entry : _named) {
        Named& named = entry.second;
        if (named.destination != destination) continue;
        if (--named.users == 0) closing = named.file;
        break;
      }
    }
    // A failure to write the rest is reported by the file itself.
    if (closing != nullptr) static_cast<void>(closing->Close());
  }

  void Name(char const* name, Destination* destination) {
    std::lock_guard<std::mutex> lock(_mutex);
    _named[name] = Named{destination, nullptr, 0};
  }

  void FlushStandardStreamsEachLine() {
    _stdout.FlushEachWrite();
    _stderr.FlushEachWrite();
  }

  // At the end of the process the collected pieces are handed on, and what
  // exit functions write later goes to the system at once.
  void StopCollecting() {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& file : _files) file->StopCollecting();
  }

 private:
  Named Make(std::string const& key) {
    if (key == "STDOUT") return Named{&_stdout, nullptr, 0};
    if (key == "STDERR") return Named{&_stderr, nullptr, 0};
    auto file = std::make_unique<FileDestination>(key, FileMode::kAppend, FileDestination::Handing::kWhenFull,
                                                  kTraceFileCollection);
    std::string reason;
    if (!file->Open(&reason)) return Named{&_stderr, nullptr, 0};
    FileDestination* const opened = file.get();
    _files.push_back(std::move(file));
    ArrangeHandOnAtExit();
    return Named{opened, opened, 0};
  }

  // Built with the first file, so destroyed after every channel built
  // later, static ones included.
  static void ArrangeHandOnAtExit();

  std::mutex _mutex;
  std::map<std::string, Named> _named;
  std::vector<std::unique_ptr<FileDestination>> _files;
  StreamDestination _stdout{stdout};
  StreamDestination _stderr{stderr};
};

Registry& TheRegistry() {
  static NoDestructor<Registry> registry;
  return *registry;
}

void Registry::ArrangeHandOnAtExit() {
  static struct AtExit {
    ~AtExit() { TheRegistry().StopCollecting(); }
  } atExit;
}

}  // namespace

Destination* AcquireDestination(char const* name) { return TheRegistry().Acquire(name); }

void ReleaseDestination(Destination* destination) { TheRegistry().Release(destination); }

void FlushStandardStreamsEachLine() { TheRegistry().FlushStandardStreamsEachLine(); }

void HandOnAfterCrash() { FileDestination::HandOnEveryOpenAfterCrash(); }

void NameDestination(char const* name, Destination* destination) { TheRegistry().Name(name, destination); }

}  // namespace kor_detail
