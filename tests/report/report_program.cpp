// Scenarios for the report file suite. The trace settings are read when the
// library loads, so each environment needs a process of its own: the suite
// runs this program once per case, with the environment of the case.
//
//   report_program SCENARIO [ARGUMENT]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "KorFile.h"
#include "KorTime.h"
#include "PLMTeskTrace.h"

namespace {

// Spends `milliseconds` of the thread's processor time, the time brackets
// count (the process's may include threads of the system's own). Counted
// from the clock's next step: where it moves in steps of 10 ms (Windows),
// counting from the middle of a step would spend up to a step less.
void Burn(int milliseconds) {
  if (milliseconds <= 0) return;
  volatile unsigned sink = 0;
  std::clock_t const before = KorThreadClock();
  while (KorThreadClock() == before) sink = sink + 1;
  std::clock_t const start = KorThreadClock();
  while (KorThreadClock() - start < milliseconds) sink = sink + 1;
}

void Bracket(PLMTeskTrace* trace, char const* function, int milliseconds) {
  PLMTeskTraceStep step(trace, function);
  Burn(milliseconds);
}

// Active and Hidden channels, a bracket inside a bracket, and one bracket on
// a channel that is not shown.
void Brackets() {
  PLMTeskTrace active("Active", "Active", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  PLMTeskTrace hidden("Hidden", "Hidden", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  {
    PLMTeskTraceStep outer(&active, "Outer");
    Bracket(&active, "Inner", 15);
  }
  Bracket(&hidden, "Quiet", 0);
}

// Which line each kind of channel gets: only activation counts, not the
// show level; names are written whole.
void Channels() {
  PLMTeskTrace aboveShowLevel("Level5", "Level5", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  PLMTeskTrace longName("AChannelNameOfTwentyNineChars", "Long", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  PLMTeskTrace nullName(nullptr, "NullName", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  Bracket(&aboveShowLevel, "F", 0);
  Bracket(&longName, "F", 0);
  Bracket(&nullName, "F", 0);
}

// The same text at another address: samples match by the names' content.
char shortCopy[] = "Short";

// Rows of the summary. Burns are 10 ms apart so that the rows' order by
// total CPU time is certain.
void ProfileNarrow() {
  PLMTeskTrace abc("Abc", "Abc", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  PLMTeskTrace xy("Xy", "Xy", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  Bracket(&abc, "Longer", 20);
  for (int call = 0; call < 2; ++call) Bracket(&abc, "Short", 0);
  Bracket(&abc, shortCopy, 0);
  Bracket(&xy, "Short", 10);
}

// A sample whose channel is gone by the time the step ends.
void OrphanSample() {
  alignas(PLMTeskTrace) unsigned char storage[sizeof(PLMTeskTrace)];
  PLMTeskTrace* gone = new (storage) PLMTeskTrace("Gone", "Gone", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  PLMTeskTraceStep step(gone, "Orphan");
  gone->~PLMTeskTrace();
}

void ProfileWide() {
  PLMTeskTrace abc("Abc", "Abc", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  PLMTeskTrace nullName(nullptr, "NullName", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  Bracket(&abc, "AFunctionNameOfThirtyCharacter", 0);
  Bracket(&abc, "Short", 10);
  OrphanSample();
  Bracket(&nullName, "Orphan", 20);
}

// A function called a million times and one called once: the count column
// grows to the largest count.
void ProfileMillion() {
  PLMTeskTrace abc("Abc", "Abc", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  for (int call = 0; call < 1000000; ++call) PLMTeskTraceStep step(&abc, "Many");
  Bracket(&abc, "Once", 10);
}

// Step names that die with their step, as a std::string's text does.
void ProfileDynamicNames() {
  PLMTeskTrace abc("Abc", "Abc", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  for (int round = 0; round < 2; ++round) {
    for (char const* stem : {"Parse", "Print"}) {
      std::string const name = std::string(stem) + "Dynamic";
      PLMTeskTraceStep step(&abc, name.c_str());
    }
  }
}

// Names held by the records until the summary, after the static objects of
// this program are gone: plain arrays, which nothing destroys.
char hugeChannelName[801];
char hugeFunctionName[301];

void ProfileHuge() {
  std::memset(hugeChannelName, 'C', sizeof hugeChannelName - 1);
  std::memset(hugeFunctionName, 'f', sizeof hugeFunctionName - 1);
  PLMTeskTrace huge(hugeChannelName, "Huge", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  Bracket(&huge, "Short", 0);
  Bracket(&huge, hugeFunctionName, 10);
}

// The exit part is written by the first call only; later brackets reach
// neither the report nor the summary.
void CleanupTwice() {
  PLMTeskTrace active("Active", "Active", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  Bracket(&active, "Before", 0);
  PLMTeskTrace::cleanup();
  PLMTeskTrace::cleanup();
  Bracket(&active, "After", 0);
  PLMTeskTrace late("Late", "Late", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
}

// Says so on standard output and waits for the test to kill the process.
[[noreturn]] void AwaitTheKill() {
  std::printf("waiting to be killed\n");
  std::fflush(stdout);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Killed without any exit processing: what the report holds is what reached
// the system.
void KilledWithBrackets() {
  PLMTeskTrace active("Active", "Active", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  Bracket(&active, "First", 0);
  Bracket(&active, "Second", 0);
  AwaitTheKill();
}

void KilledWithFile(char const* path) {
  unsigned int handle = 0;
  if (KorFOpen(path, "w", &handle) < 0) return;
  KorFPuts("first line\n", handle, nullptr);
  KorFPuts("second ", handle, nullptr);
  KorFPuts("line\nunfin", handle, nullptr);
  KorFPuts("ished", handle, nullptr);
  AwaitTheKill();
}

}  // namespace

int main(int argc, char** argv) {
  std::string const scenario = argc > 1 ? argv[1] : "";
  if (scenario == "brackets") {
    Brackets();
  } else if (scenario == "channels") {
    Channels();
  } else if (scenario == "profile-narrow") {
    ProfileNarrow();
  } else if (scenario == "profile-wide") {
    ProfileWide();
  } else if (scenario == "profile-million") {
    ProfileMillion();
  } else if (scenario == "profile-dynamic-names") {
    ProfileDynamicNames();
  } else if (scenario == "profile-huge") {
    ProfileHuge();
  } else if (scenario == "cleanup-twice") {
    CleanupTwice();
  } else if (scenario == "killed-brackets") {
    KilledWithBrackets();
  } else if (scenario == "killed-file" && argc > 2) {
    KilledWithFile(argv[2]);
  } else {
    std::fprintf(stderr, "unknown scenario\n");
    return 2;
  }
  return 0;
}
