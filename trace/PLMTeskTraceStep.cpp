// Function brackets: the opening and closing lines, the process-wide
// indentation level and the trace step that drives them.
#include "PLMTeskTrace.h"
#include "TraceSettings.h"
#include "TraceState.h"

using plmtesk::gTraceSwitches;

void PLMTeskTrace::ChangeLevel(int delta) {
  if (_gExternalLevel != nullptr) {
    *_gExternalLevel += delta;
    _gLevel = *_gExternalLevel;
  } else {
    _gLevel += delta;
  }
}

void PLMTeskTrace::FunctionBegin(char const* function) {
  if (!IsShown()) return;
  Header();
  TraPut(_outputLevel, function);
  TraPut(_outputLevel, "() {\n");
  _atLineStart = 1;
  ChangeLevel(+1);
}

void PLMTeskTrace::FunctionEnd(int start) {
  if (gTraceSwitches.coverage != 0) plmtesk::WriteCoverageLine(_name, start);
  if (!IsShown()) return;
  ChangeLevel(-1);
  Header();
  if (gTraceSwitches.time != 0) {
    KorUnicodeString milliseconds;
    milliseconds.BuildFromNum(plmtesk::MillisecondsBetween(start, plmtesk::ClockReading()), "%g");
    TraPut(_outputLevel, "} cpu=[");
    TraPut(_outputLevel, milliseconds.ConvertToChar());
    TraPut(_outputLevel, "]");
  } else {
    TraPut(_outputLevel, "}");
  }
  TraPut(_outputLevel, "\n");
  _atLineStart = 1;
}

void PLMTeskTrace::cleanup() { plmtesk::CleanUpTraceSettings(); }

int PLMTeskTrace::end(int code) {
  cleanup();
  return code;
}

PLMTeskTraceStep::PLMTeskTraceStep(PLMTeskTrace* trace, char const* function)
    : _function(nullptr), _trace(trace), _start(0) {
  if (_trace == nullptr) return;
  _trace->FunctionBegin(function);
  _start = gTraceSwitches.time != 0 ? plmtesk::ClockReading() : 0;
  if (gTraceSwitches.profiling != 0) _function = function;
}

PLMTeskTraceStep::~PLMTeskTraceStep() {
  if (_trace == nullptr) return;
  _trace->FunctionEnd(_start);
  if (gTraceSwitches.profiling != 0) {
    double const milliseconds = plmtesk::MillisecondsBetween(_start, plmtesk::ClockReading());
    plmtesk::RecordProfile(_trace->_name, _function, milliseconds);
    _function = nullptr;
    _trace = nullptr;
  }
}
