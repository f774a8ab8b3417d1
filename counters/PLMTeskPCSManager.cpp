// The counter manager: the switches, the nesting of open blocks, and the
// synthesis table with the release of the units at exit.
#include "CounterOutput.h"
#include "KorEnv.h"
#include "KorExit.h"
#include "KorUnicodeString.h"
#include "OpenBlocks.h"
#include "PLMTeskPCS.h"

namespace plmtesk {

// The one manager: null before the first creation and after the exit hook.
PLMTeskPCSManager* _gManager = nullptr;
// 1 once a manager was created; tells "destroyed at exit" from "never made".
int _gCreated = 0;

}  // namespace plmtesk

using plmtesk::_gCreated;
using plmtesk::_gManager;

PLMTeskPCSManager::PLMTeskPCSManager() : _activationLevel(0), _depth(0), _current(nullptr), _units(0) {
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

PLMTeskPCSManager::~PLMTeskPCSManager() { _current = nullptr; }

PLMTeskPCSManager& PLMTeskPCSManager::get() {
  if (_gManager == nullptr) {
    _gManager = new PLMTeskPCSManager();
    _gCreated = 1;
  }
  return *_gManager;
}

int PLMTeskPCSManager::active() {
  if (_gCreated == 1 && _gManager == nullptr) return 0;
  return get()._activationLevel;
}

int PLMTeskPCSManager::isActive() { return _activationLevel > 0 ? 1 : 0; }

void PLMTeskPCSManager::push(PLMTeskPCSUnit* unit) {
  if (_gManager == nullptr) return;
  _gManager->_depth += 1;
  _gManager->_current = unit;
}

void PLMTeskPCSManager::pop() {
  if (_gManager == nullptr) return;
  _gManager->_depth -= 1;
  if (_gManager->_current != nullptr) _gManager->_current = _gManager->_current->_parent;
}

int PLMTeskPCSManager::synthese(int code) {
  if (_gManager == nullptr) return code;
  _gManager->synthese();
  delete _gManager;
  _gManager = nullptr;
  return code;
}

void PLMTeskPCSManager::synthese() {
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
