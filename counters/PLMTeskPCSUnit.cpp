// Counter units: timing over start/stop intervals and the stop line.
#include <cstdlib>

#include "ClockDifference.h"
#include "CounterOutput.h"
#include "CounterState.h"
#include "KorStrdup.h"
#include "KorTime.h"
#include "PLMTeskPCS.h"
#include "Wrapping.h"

PLMTeskPCSUnit::PLMTeskPCSUnit(char const* name, int deferStart)
    : _parent(nullptr), _name(KorStrdup(name)), _clockStart(0), _running(0), _cycles(0), _level(0), _cpu(0.0),
      _tickStart(0.0), _elapsed(0.0) {
  // The level is one more than the thread's open depth: an outermost block gets 1, a block inside
  // it 2. Below activation level 2 the unit keeps level 0 and no parent.
  if (PLMTeskPCSManager::active() > 1) {
    plmtesk::ThreadNesting const& nesting = plmtesk::ThisThreadNesting();
    _parent = nesting.current;
    _level = nesting.depth + 1;
  }
  // Started last, so that setting up the unit is not timed.
  if (deferStart == 0) start();
}

// The name is duplicated because each unit frees its own; a copy of a running unit goes on from
// the same start readings.
PLMTeskPCSUnit::PLMTeskPCSUnit(PLMTeskPCSUnit const& other)
    : _parent(other._parent), _name(KorStrdup(other._name)), _clockStart(other._clockStart),
      _running(other._running), _cycles(other._cycles), _level(other._level), _cpu(other._cpu),
      _tickStart(other._tickStart), _elapsed(other._elapsed) {}

PLMTeskPCSUnit::~PLMTeskPCSUnit() { std::free(_name); }

PLMTeskPCSUnit& PLMTeskPCSUnit::operator=(PLMTeskPCSUnit const& other) {
  // Without this test the name would be freed before it is duplicated.
  if (this == &other) return *this;
  std::free(_name);
  _name = KorStrdup(other._name);
  _parent = other._parent;
  _clockStart = other._clockStart;
  _running = other._running;
  _cycles = other._cycles;
  _level = other._level;
  _cpu = other._cpu;
  _tickStart = other._tickStart;
  _elapsed = other._elapsed;
  return *this;
}

void PLMTeskPCSUnit::start() {
  // A second start keeps the readings of the interval under way.
  if (_running != 0) return;
  _clockStart = KorClock();
  _running = 1;
  _tickStart = kor_detail::MonotonicMilliseconds();
}

void PLMTeskPCSUnit::stop(int count) {
  if (_running == 0) return;
  std::clock_t const now = KorClock();
  // One interval may stand for several cycles: 5 ms of processor time ended by stop(10) averages
  // 0.5 ms.
  _cycles = kor_detail::WrappingAdd(_cycles, count);
  _running = 0;
  _cpu += kor_detail::CpuMilliseconds(_clockStart, now);
  _elapsed += kor_detail::MonotonicMilliseconds() - _tickStart;
  // The totals are kept at every level; only the line depends on it.
  if (PLMTeskPCSManager::active() <= 1) return;
  // With zero cycles the quotient is not finite, and QuotientText prints it as a word.
  plmtesk::QuotientText const average(_cpu / _cycles, 13, 4);
  plmtesk::WriteCounterLine("|%-48s|%9d|cpu=%12.3f|elps=%13.4f|avg=%s\n", plmtesk::DisplayName(_name), _cycles, _cpu,
                            _elapsed, average.c_str());
}

// Gives 0.0 without cycles, where the stop line shows a non-finite text.
double PLMTeskPCSUnit::average() { return _cycles != 0 ? _cpu / _cycles : 0.0; }
