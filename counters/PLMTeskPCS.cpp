// Counter blocks: a unit registered with the manager for the life of a scope,
// nested under the innermost open block of its thread, with an optional
// performance event.
#include <shared_mutex>

#include "CounterState.h"
#include "KorSysPCS.h"
#include "KorUnicodeString.h"
#include "OpenBlocks.h"
#include "PLMTeskPCS.h"

namespace {

// Held while a block works on its unit: the exit hook waits for it.
using UnitsInUse = std::shared_lock<std::shared_mutex>;

}  // namespace

PLMTeskPCS::PLMTeskPCS(char const* name, int deferStart) : _unit(nullptr), _eventOpen(0), _event(0) {
  // The unit is built before add() pushes it, so its constructor still finds the enclosing block
  // as the innermost one and takes that as its parent.
  add(new PLMTeskPCSUnit(name, deferStart));
}

PLMTeskPCS::PLMTeskPCS(int kind, char const* a, char const* b, int deferStart)
    : _unit(nullptr), _eventOpen(0), _event(0) {
  KorUnicodeString name(a);
  name.Append(".");
  name.Append(b);
  // "Stock" and "Reserve" give a unit named "Stock.Reserve".
  add(new PLMTeskPCSUnit(name.ConvertToChar(), deferStart));
  // Only a non-negative result marks the event as open; addField() and the destructor do nothing
  // to the event otherwise.
  _eventOpen = KorSysPCSBeginEvent(kind, a, b, &_event) >= 0 ? 1 : 0;
}

PLMTeskPCS::PLMTeskPCS(PLMTeskPCS const& other)
    : _unit(other._unit), _eventOpen(other._eventOpen), _event(other._event) {
  // Registered as not nesting: the end of a copy stops the shared unit but must not pop a level it
  // never pushed.
  plmtesk::RegisterOpenBlock(&_unit, false);
}

PLMTeskPCS::~PLMTeskPCS() {
  {
    UnitsInUse units(plmtesk::UnitsLock());
    // Done even when the exit hook has set _unit to null, since detaching leaves the entry in the
    // registry.
    bool const nests = plmtesk::UnregisterOpenBlock(&_unit);
    if (_unit != nullptr) {
      // Counts one cycle if the unit still runs; after an explicit stop() this changes nothing.
      _unit->stop(1);
      if (nests && PLMTeskPCSManager::active() > 1) PLMTeskPCSManager::pop();
    }
  }
  if (_eventOpen != 0) KorSysPCSEndEvent(&_event);
}

PLMTeskPCS& PLMTeskPCS::operator=(PLMTeskPCS const& other) {
  UnitsInUse units(plmtesk::UnitsLock());
  // The registry knows the block by the address of _unit, so its entry stays valid when the
  // pointer changes.
  _unit = other._unit;
  _eventOpen = other._eventOpen;
  _event = other._event;
  return *this;
}

void PLMTeskPCS::add(PLMTeskPCSUnit* unit) {
  UnitsInUse units(plmtesk::UnitsLock());
  _unit = unit;
  // From here the manager's list owns the unit and deletes it at exit, so no block ever does.
  PLMTeskPCSManager::Register(unit);
  // Remembered in the registry so that the destructor pops only what was pushed. YAL_PCS=YES adds
  // 2 to the level and so nests; a level of 1 does not.
  bool const nests = PLMTeskPCSManager::active() > 1;
  if (nests) PLMTeskPCSManager::push(unit);
  plmtesk::RegisterOpenBlock(&_unit, nests);
}

void PLMTeskPCS::start() {
  UnitsInUse units(plmtesk::UnitsLock());
  if (_unit != nullptr) _unit->start();
}

void PLMTeskPCS::stop(int count) {
  UnitsInUse units(plmtesk::UnitsLock());
  if (_unit != nullptr) _unit->stop(count);
}

double PLMTeskPCS::average() {
  UnitsInUse units(plmtesk::UnitsLock());
  return _unit != nullptr ? _unit->average() : 0.0;
}

double PLMTeskPCS::cpu() {
  UnitsInUse units(plmtesk::UnitsLock());
  return _unit != nullptr ? _unit->cpu() : 0.0;
}

int PLMTeskPCS::cycles() {
  UnitsInUse units(plmtesk::UnitsLock());
  return _unit != nullptr ? _unit->cycles() : 0;
}

void PLMTeskPCS::addField(char const* name, char const* value) {
  if (_eventOpen != 0) KorSysPCSAddField(name, value, &_event);
}
