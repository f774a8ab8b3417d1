// Function brackets: the opening and closing lines, the process-wide
// indentation level and the trace step that drives them.
#include "PLMTeskTrace.h"

#include <limits>

#include "AtomicInt.h"
#include "KorCrash.h"
#include "ProfileRecords.h"
#include "TimelineBrackets.h"
#include "TraceClock.h"
#include "TraceLine.h"
#include "TraceSettings.h"

using plmtesk::gTraceSwitches;

#if defined(_WIN32) && defined(__GNUC__) && !defined(PLMTESKBASTRACE_STATIC)
// GCC leaves inline members out of a DLL's exports while inline functions
// are hidden; the step's constructor and destructor, emitted here, are named
// for export as GCC names its own exports.
asm(".section .drectve\n"
    "\t.ascii \" -export:\\\"_ZN16PLMTeskTraceStepC1EP12PLMTeskTracePKc\\\"\"\n"
    "\t.ascii \" -export:\\\"_ZN16PLMTeskTraceStepC2EP12PLMTeskTracePKc\\\"\"\n"
    "\t.ascii \" -export:\\\"_ZN16PLMTeskTraceStepD1Ev\\\"\"\n"
    "\t.ascii \" -export:\\\"_ZN16PLMTeskTraceStepD2Ev\\\"\"\n"
    "\t.text\n");
#endif

namespace {

// The level one step up or down; a counter at the end of the int range
// stays there instead of overflowing.
int Stepped(int level, int delta) {
  if (delta > 0) return level < std::numeric_limits<int>::max() ? level + 1 : level;
  return level > std::numeric_limits<int>::min() ? level - 1 : level;
}

}  // namespace

void PLMTeskTrace::ChangeLevel(int delta) {
  int* const external = _gExternalLevel.load();
  if (external != nullptr) {
    _gLevel.store(kor_detail::UpdateAtomically(external, [delta](int level) { return Stepped(level, delta); }));
    return;
  }
  int level = _gLevel.load();
  while (!_gLevel.compare_exchange_weak(level, Stepped(level, delta))) {
  }
}

void PLMTeskTrace::FunctionBegin(char const* function) {
  if (!IsShown()) return;
  // The name verbatim, without the newline rules of texts.
  Put({function != nullptr ? function : "", "() {\n"});
  ChangeLevel(+1);
}

void PLMTeskTrace::FunctionEnd(int start) { EndBracket(start, gTraceSwitches.time != 0 ? plmtesk::ClockReading() : 0); }

void PLMTeskTrace::EndBracket(int start, int now) {
  if (gTraceSwitches.coverage != 0) plmtesk::WriteCoverageLine(_name, start, now);
  if (!IsShown()) return;
  ChangeLevel(-1);
  // "}" alone, or "} cpu=[" with the CPU time and "]"; then the newline.
  if (gTraceSwitches.time == 0) {
    Put({"}\n"});
    return;
  }
  KorUnicodeString milliseconds;
  milliseconds.BuildFromNum(plmtesk::MillisecondsBetween(start, now), "%g");
  Put({"} cpu=[",
       std::string_view(milliseconds.ConvertToChar(), static_cast<std::size_t>(milliseconds.GetLengthInByte())),
       "]\n"});
}

void PLMTeskTrace::cleanup() { plmtesk::CleanUpTraceSettings(); }

void PLMTeskTrace::HandOffOnCrash() { KorHandOffOnCrash(); }

int PLMTeskTrace::end(int code) {
  cleanup();
  return code;
}

int PLMTeskTraceStep::_gRecording = 0;

void PLMTeskTraceStep::Open(char const* function) {
  // Tested here as well, so that a step on a hidden channel makes no call.
  if (_trace->IsShown()) _trace->FunctionBegin(function);
  _start = gTraceSwitches.time != 0 ? plmtesk::ClockReading() : 0;
  if (gTraceSwitches.profiling != 0 || gTraceSwitches.timeline != 0) _function = function;
  if (gTraceSwitches.timeline != 0) plmtesk::BeginTimelineBracket(this);
}

void PLMTeskTraceStep::Close() {
  // One reading serves the closing line, the coverage line and the sample.
  int const now = gTraceSwitches.time != 0 ? plmtesk::ClockReading() : 0;
  // The end of the bracket writes a coverage line or, on a shown channel,
  // the closing line.
  if (gTraceSwitches.coverage != 0 || _trace->IsShown()) _trace->EndBracket(_start, now);
  if (gTraceSwitches.profiling != 0) {
    plmtesk::RecordProfile(_trace->_name, _function, plmtesk::MillisecondsBetween(_start, now));
  }
  if (gTraceSwitches.timeline != 0) plmtesk::EndTimelineBracket(this, _trace->_name, _function);
}
