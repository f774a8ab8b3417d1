// Scenarios that write on channels and then crash, one per process. The
// crash hand-off is switched on by ZUX_TRACE_CRASH, or where said by the
// scenario itself.
//
//   crash_program abort FILE        lines on FILE and on STDOUT, brackets on two threads, unfinished
//                                   lines on both, then abort()
//   crash_program null FILE         the same, then a write through a null pointer
//   crash_program mid-copy FILE     a line on FILE, then one whose bytes fault while FILE copies them
//   crash_program own-handler FILE  a SIGABRT handler of its own, then the hand-off, a line on FILE,
//                                   abort()
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "KorTrace.h"
#include "PLMTeskTrace.h"

namespace {

// A write through a null pointer that neither sanitizer reports first: the
// signal is the system's.
__attribute__((no_sanitize("address", "undefined"))) void WriteThroughNull() {
  int volatile* volatile null = nullptr;
  *null = 1;
}

// Lines on a file and on standard output from two threads; the other
// thread stays alive, its events and its unfinished line unwritten.
void WriteOnTwoThreads(char const* path) {
  static PLMTeskTrace channel("Crash", "Crash", path, 1, KorTraModeBuffered);
  static PLMTeskTrace piped("Piped", "Piped", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  {
    PLMTeskTraceStep step(&channel, "Step");
    channel << "line " << 1 << endl;
  }
  // Brackets on a hidden channel, enough that the thread's events were
  // handed on in full buffers before the crash: apart on the timeline.
  static PLMTeskTrace hidden("Hidden", "Hidden", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  for (int bracket = 0; bracket < 10000; ++bracket) {
    PLMTeskTraceStep step(&hidden, "Many");
    auto const end = std::chrono::steady_clock::now() + std::chrono::microseconds(2);
    while (std::chrono::steady_clock::now() < end) {
    }
  }
  piped << "on standard output" << endl;

  // Static: the thread still uses them when this function has returned.
  static std::mutex mutex;
  static std::condition_variable wrote;
  static bool done = false;
  std::thread([] {
    {
      PLMTeskTraceStep step(&channel, "Other");
      channel << "from the other thread" << endl;
    }
    channel << "unfinished on the other thread";
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    wrote.notify_one();
    // Alive until the process dies, so that nothing of it is handed on at
    // its end.
    for (;;) pause();
  }).detach();
  std::unique_lock<std::mutex> lock(mutex);
  wrote.wait(lock, [] { return done; });

  channel << "last line" << endl;
  piped << "last on standard output" << endl;
  channel << "unfinished";
}

// A line whose first bytes lie on a page that cannot be read and whose
// newline lies on the next: the file's copy of it faults, under its lock.
void WriteFaultingLine(char const* path) {
  KorTrace channel("MidCopy", "MidCopy", KorTraModeBuffered, path, 1024);
  channel.TraPut(0, "whole line\n");
  long const page = sysconf(_SC_PAGESIZE);
  char* const pages =
      static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  if (pages == MAP_FAILED || mprotect(pages, page, PROT_NONE) != 0) std::exit(3);
  pages[page] = '\n';
  channel.TraPut(0, std::string_view(pages + page - 8, 9));
}

// Says that it was called, with the arguments of a handler with SA_SIGINFO.
void OwnHandler(int signal, siginfo_t* info, void* /*context*/) {
  static char const kSaw[] = "own handler saw SIGABRT\n";
  if (signal == SIGABRT && info != nullptr && info->si_signo == SIGABRT) {
    static_cast<void>(write(STDERR_FILENO, kSaw, sizeof kSaw - 1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string const scenario = argc > 1 ? argv[1] : "";
  char const* const path = argc > 2 ? argv[2] : "";
  // Crashes on purpose leave no core files behind.
  struct rlimit const noCore = {0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (scenario == "abort") {
    WriteOnTwoThreads(path);
    std::abort();
  } else if (scenario == "null") {
    WriteOnTwoThreads(path);
    WriteThroughNull();
  } else if (scenario == "mid-copy") {
    WriteFaultingLine(path);
  } else if (scenario == "own-handler") {
    struct sigaction own = {};
    own.sa_sigaction = OwnHandler;
    own.sa_flags = SA_SIGINFO;
    sigaction(SIGABRT, &own, nullptr);
    PLMTeskTrace::HandOffOnCrash();
    PLMTeskTrace channel("Crash", "Crash", path, 1, KorTraModeBuffered);
    channel << "before both handlers" << endl;
    std::abort();
  } else {
    std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
    return 2;
  }
  return 1;
}
