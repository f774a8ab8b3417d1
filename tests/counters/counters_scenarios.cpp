// Drives the counters through one scenario, named by the first argument, and
// reports what the public interface gives back on standard output, between
// the counters' own lines. The tests run it with the switches set or not and
// compare its whole output, the lines printed at exit included.
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KorSysPCS.h"
#include "PLMTeskPCS.h"

namespace {

// The counters flush each line; so does every report, to keep the order.
void Say(char const* format, ...) __attribute__((format(printf, 1, 2)));
void Say(char const* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
  std::printf("\n");
  std::fflush(stdout);
}

// Nesting, levels, equal names, a null name and a long name.
int Nesting() {
  Say("active=%d", PLMTeskPCSManager::active());
  {
    PLMTeskPCS outer("outer", 0);
    { PLMTeskPCS inner("inner", 0); }
    { PLMTeskPCS inner("inner", 0); }
  }
  { PLMTeskPCS unnamed(nullptr, 0); }
  { PLMTeskPCS further("a name that is longer than the forty-eight columns", 0); }
  Say("isActive=%d", PLMTeskPCSManager::get().isActive());
  return 0;
}

// A copy of an open block that ends inside it: the blocks opened after it
// still nest into the original.
int CopyNesting() {
  {
    PLMTeskPCS outer("outer", 0);
    { PLMTeskPCS copy(outer); }
    { PLMTeskPCS inner("inner", 0); }
  }
  { PLMTeskPCS after("after", 0); }
  return 0;
}

// start, stop and the accessors of blocks and of a caller's own units.
int UnitCalls() {
  { PLMTeskPCS idle("never started", 1); }
  {
    PLMTeskPCS counted("stopped with 3", 0);
    counted.stop(3);
    counted.stop(5);  // already stopped
    Say("cycles=%d", counted.cycles());
  }
  {
    PLMTeskPCS resumed("resumed", 1);
    resumed.start();
    resumed.start();  // already running
    resumed.stop(1);
    resumed.start();
  }
  PLMTeskPCSUnit own("own unit", 0);
  own.stop(0);
  Say("own: cycles=%d average=%.1f cpu>=0:%d", own.cycles(), own.average(), own.cpu() >= 0.0);
  PLMTeskPCSUnit copy(own);
  PLMTeskPCSUnit assigned(nullptr, 1);
  assigned = copy;
  PLMTeskPCSUnit const& itself = assigned;
  assigned = itself;
  copy.start();
  copy.stop(2);
  assigned.start();
  assigned.stop(1);
  Say("copy: cycles=%d, assigned: cycles=%d, own: cycles=%d", copy.cycles(), assigned.cycles(), own.cycles());
  return 0;
}

// The event form without an events file: names joined with ".", fields
// ignored, and the foundation's refusal.
int EventForm() {
  int handle = 0;
  HRESULT const result = KorSysPCSBeginEvent(1, "direct", "call", &handle);
  Say("begin: %s, handle=%d", result < 0 ? "negative" : "not negative", handle);
  {
    PLMTeskPCS both(7, "Orders", "Place", 0);
    both.addField("item", "teapot");
  }
  { PLMTeskPCS noFirst(7, nullptr, "second", 0); }
  { PLMTeskPCS noSecond(7, "first", nullptr, 0); }
  { PLMTeskPCS neither(7, nullptr, nullptr, 0); }
  return 0;
}

// Events with texts that need escaping, nested, and one left open at exit.
int Events() {
  int handle = 0;
  HRESULT result = KorSysPCSBeginEvent(3, "direct", "call", &handle);
  Say("begin: %s", result < 0 ? "negative" : "not negative");
  KorSysPCSAddField("k", "v", &handle);
  int const copy = handle;
  result = KorSysPCSEndEvent(&handle);
  Say("end: %s, handle=%d", result < 0 ? "negative" : "not negative", handle);
  handle = copy;
  Say("end again: %s", KorSysPCSEndEvent(&handle) < 0 ? "negative" : "not negative");
  Say("field after the end: %s", KorSysPCSAddField("k", "v", &handle) < 0 ? "negative" : "not negative");
  {
    PLMTeskPCS outer(1, "Orders", "Place", 0);
    outer.addField("item", "teapot");
    outer.addField("quote\"back\\slash/", "tab\tnl\ncr\rctl\x01\x1f del\x7f");
    {
      PLMTeskPCS inner(2, "utf8 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                       "bad \xFF|\xE2\x82|\xC0\xAF|\xED\xA0\x80|\xF4\x90\x80\x80|\xE2", 0);
      inner.addField(nullptr, nullptr);
    }
    {
      PLMTeskPCS plain("plain", 0);
      plain.addField("ignored", "x");
    }
    { PLMTeskPCS nulls(4, nullptr, nullptr, 0); }
  }
  static PLMTeskPCS* leftOpen = new PLMTeskPCS(5, "left", "open", 0);
  leftOpen->addField("never", "written");
  return 0;
}

PLMTeskPCS* gOpenAtExit = nullptr;
PLMTeskPCS* gCopyOpenAtExit = nullptr;

// Runs after the counter manager's exit hook, which was registered later.
void AfterTheExitHook() {
  Say("after the hook: active=%d", PLMTeskPCSManager::active());
  PLMTeskPCS& open = *gOpenAtExit;
  Say("open block: unit=%s cycles=%d cpu=%.1f average=%.1f", open.unit() == nullptr ? "null" : "set",
      open.cycles(), open.cpu(), open.average());
  open.start();
  open.stop(4);
  open.addField("late", "field");
  Say("after start and stop: cycles=%d", open.cycles());
  delete gCopyOpenAtExit;
  delete gOpenAtExit;
  Say("open blocks ended");
  { PLMTeskPCS late("late", 0); }
  Say("get: isActive=%d", PLMTeskPCSManager::get().isActive());
}

// A block around a wait of 0.3 ms.
int ShortWait() {
  PLMTeskPCS block("short wait", 0);
  auto const end = std::chrono::steady_clock::now() + std::chrono::microseconds(300);
  while (std::chrono::steady_clock::now() < end) {
  }
  return 0;
}

// Blocks still open when the exit hook releases their units, and a manager
// created again after it.
int ExitHook() {
  std::atexit(AfterTheExitHook);
  gOpenAtExit = new PLMTeskPCS(6, "open", "atexit", 0);
  gCopyOpenAtExit = new PLMTeskPCS(*gOpenAtExit);
  { PLMTeskPCS done(6, "x", "done", 0); }
  PLMTeskPCS inside("inside exit", 0);
  Say("calling exit");
  std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string const scenario = argc > 1 ? argv[1] : "";
  if (scenario == "nesting") return Nesting();
  if (scenario == "copy-nesting") return CopyNesting();
  if (scenario == "unit-calls") return UnitCalls();
  if (scenario == "event-form") return EventForm();
  if (scenario == "events") return Events();
  if (scenario == "exit-hook") return ExitHook();
  if (scenario == "short-wait") return ShortWait();
  std::fprintf(stderr, "unknown scenario \"%s\"\n", scenario.c_str());
  return 2;
}
