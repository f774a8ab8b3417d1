// Counter units: timing over start/stop intervals and the stop line.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CounterClock.h"
#include "CounterText.h"
#include "KorStrdup.h"
#include "KorTime.h"
#include "PLMTeskPCS.h"

namespace {

// Adds modulo 2^32 rather than overflowing.
int WrappingSum(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }

}  // namespace

PLMTeskPCSUnit::PLMTeskPCSUnit(char const* name, int deferStart)
    : _parent(nullptr), _name(KorStrdup(name)), _clockStart(0), _running(0), _cycles(0), _level(0), _cpu(0.0),
      _tickStart(0.0), _elapsed(0.0) {
  if (PLMTeskPCSManager::active() > 1) {
    PLMTeskPCSManager& manager = PLMTeskPCSManager::get();
    _parent = manager._current;
    _level = manager._depth + 1;
  }
  if (deferStart == 0) start();
}

PLMTeskPCSUnit::PLMTeskPCSUnit(PLMTeskPCSUnit const& other)
    : _parent(other._parent), _name(KorStrdup(other._name)), _clockStart(other._clockStart),
      _running(other._running), _cycles(other._cycles), _level(other._level), _cpu(other._cpu),
      _tickStart(other._tickStart), _elapsed(other._elapsed) {}

PLMTeskPCSUnit::~PLMTeskPCSUnit() {
  std::free(_name);
  _parent = nullptr;
  _name = nullptr;
}

PLMTeskPCSUnit& PLMTeskPCSUnit::operator=(PLMTeskPCSUnit const& other) {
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
  if (_running != 0) return;
  _clockStart = KorClock();
  std::uint32_t const ticks = KorGetTickCount();
  _running = 1;
  _tickStart = static_cast<double>(ticks);
}

void PLMTeskPCSUnit::stop(int count) {
  if (_running == 0) return;
  std::clock_t const now = KorClock();
  _cycles = WrappingSum(_cycles, count);
  _running = 0;
  _cpu += plmtesk::CpuMilliseconds(_clockStart, now);
  _elapsed += plmtesk::ElapsedMilliseconds(_tickStart, KorGetTickCount());
  if (PLMTeskPCSManager::active() <= 1) return;
  double const average = _cpu / _cycles;
  if (std::isfinite(average)) {
    std::printf("ODTTeskPCS|%-48s|%9d|cpu=%12.3f|elps=%13.4f|avg=%13.4f\n", plmtesk::DisplayName(_name), _cycles,
                _cpu, _elapsed, average);
  } else {
    std::printf("ODTTeskPCS|%-48s|%9d|cpu=%12.3f|elps=%13.4f|avg=%13s\n", plmtesk::DisplayName(_name), _cycles,
                _cpu, _elapsed, plmtesk::NonFiniteText(average));
  }
  std::fflush(stdout);
}

double PLMTeskPCSUnit::average() { return _cycles != 0 ? _cpu / _cycles : 0.0; }
