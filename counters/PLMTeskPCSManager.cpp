// The counter manager: the switches, the nesting of open blocks, and the
// synthesis table with the release of the units at exit.
#include <mutex>
#include <shared_mutex>

#include "CounterOutput.h"
#include "CounterState.h"
#include "KorEnv.h"
#include "KorExit.h"
#include "KorUnicodeString.h"
#include "OpenBlocks.h"
#include "PLMTeskPCS.h"

using plmtesk::_gCreated;
using plmtesk::_gManager;
using plmtesk::gLiveLevel;

PLMTeskPCSManager::PLMTeskPCSManager() : _activationLevel(0), _units(0) {
  if (KorGetEnv("KorSysPCSActivationLevel") != nullptr) {
    plmtesk::WriteCounterLine(" Statictics : ACTIVATED\n");
    _activationLevel += 1;
  }
  if (KorUnicodeString(KorGetEnv("YAL_PCS")) == "YES") {
    plmtesk::WriteCounterLine(" Blocks     : ACTIVATED\n");
    _activationLevel += 2;
  }
  // Without the hook there is no table and the units stay: nothing better to do.
  static_cast<void>(KorCallOnExit(synthese, KorOnExitOrUnload));
}

PLMTeskPCSManager::~PLMTeskPCSManager() = default;

PLMTeskPCSManager& PLMTeskPCSManager::get() {
  std::lock_guard<std::mutex> lock(plmtesk::ManagerLock());
  return GetLocked();
}

PLMTeskPCSManager& PLMTeskPCSManager::GetLocked() {
  if (_gManager == nullptr) {
    _gManager = new PLMTeskPCSManager();
    // The level first: whoever sees the manager created sees its level.
    gLiveLevel.store(_gManager->_activationLevel);
    _gCreated.store(1);
  }
  return *_gManager;
}

int PLMTeskPCSManager::active() {
  int const level = gLiveLevel.load();
  if (level >= 0) return level;
  // Created since the level was read, or ended at exit: the level tells
  // which, read again.
  if (_gCreated.load() == 1) {
    int const now = gLiveLevel.load();
    return now >= 0 ? now : 0;
  }
  return get()._activationLevel;
}

int PLMTeskPCSManager::isActive() { return _activationLevel > 0 ? 1 : 0; }

void PLMTeskPCSManager::Register(PLMTeskPCSUnit* unit) {
  std::lock_guard<std::mutex> lock(plmtesk::ManagerLock());
  GetLocked()._units.Append(unit);
}

void PLMTeskPCSManager::push(PLMTeskPCSUnit* unit) {
  if (gLiveLevel.load() < 0) return;
  plmtesk::ThreadNesting& nesting = plmtesk::ThisThreadNesting();
  nesting.depth += 1;
  nesting.current = unit;
}

void PLMTeskPCSManager::pop() {
  if (gLiveLevel.load() < 0) return;
  plmtesk::ThreadNesting& nesting = plmtesk::ThisThreadNesting();
  nesting.depth -= 1;
  if (nesting.current != nullptr) nesting.current = nesting.current->_parent;
}

int PLMTeskPCSManager::synthese(int code) {
  PLMTeskPCSManager* manager;
  {
    std::lock_guard<std::mutex> lock(plmtesk::ManagerLock());
    manager = _gManager;
    _gManager = nullptr;
    gLiveLevel.store(-1);
  }
  if (manager == nullptr) return code;
  manager->synthese();
  delete manager;
  return code;
}

void PLMTeskPCSManager::synthese() {
  // Blocks of other threads wait here until the units are released.
  std::unique_lock<std::shared_mutex> units(plmtesk::UnitsLock());
  int const n = _units._count;
  if (_activationLevel > 1 && n != 0) {
    // Flushed line by line, so that the table interleaves with any other output.
    plmtesk::WriteCounterLine("|Synthese\n");
    plmtesk::WriteCounterLine("|%-9s|%-12s|%-12s|%-13s|Lv| Name\n", "cycles", "cpu(ms)", "elapsed(ms)", "aver.cpu(ms)");
    plmtesk::WriteCounterLine(
        "|---------|------------|------------|-------------|--|----------------------------------\n");
    for (int i = n; i >= 1; --i) {
      auto const* unit = static_cast<PLMTeskPCSUnit const*>(_units[i]);
      if (unit == nullptr) continue;
      plmtesk::QuotientText const average(unit->_cpu / unit->_cycles, 13, 4);
      plmtesk::WriteCounterLine("|%9d|%12.3f|%12.3f|%s|%2d|%*s %s\n", unit->_cycles, unit->_cpu, unit->_elapsed,
                                average.c_str(), unit->_level, unit->_level, ":", plmtesk::DisplayName(unit->_name));
    }
  }
  // Open blocks must not reach the units released below.
  plmtesk::DetachOpenBlocks();
  for (int i = 1; i <= n; ++i) delete static_cast<PLMTeskPCSUnit*>(_units[i]);
}
