// Counter blocks: a unit registered with the manager for the life of a scope,
// nested under the innermost open block, with an optional performance event.
#include "KorSysPCS.h"
#include "KorUnicodeString.h"
#include "OpenBlocks.h"
#include "PLMTeskPCS.h"

PLMTeskPCS::PLMTeskPCS(char const* name, int deferStart) : _unit(nullptr), _eventOpen(0), _event(0) {
  add(new PLMTeskPCSUnit(name, deferStart));
  plmtesk::RegisterOpenBlock(&_unit);
}

PLMTeskPCS::PLMTeskPCS(int kind, char const* a, char const* b, int deferStart)
    : _unit(nullptr), _eventOpen(0), _event(0) {
  KorUnicodeString name(a);
  name.Append(".");
  name.Append(b);
  add(new PLMTeskPCSUnit(name.ConvertToChar(), deferStart));
  plmtesk::RegisterOpenBlock(&_unit);
  _eventOpen = KorSysPCSBeginEvent(kind, a, b, &_event) >= 0 ? 1 : 0;
}

PLMTeskPCS::PLMTeskPCS(PLMTeskPCS const& other)
    : _unit(other._unit), _eventOpen(other._eventOpen), _event(other._event) {
  plmtesk::RegisterOpenBlock(&_unit);
}

PLMTeskPCS::~PLMTeskPCS() {
  if (_unit != nullptr) {
    _unit->stop(1);
    if (PLMTeskPCSManager::active() > 1) PLMTeskPCSManager::pop();
  }
  if (_eventOpen != 0) KorSysPCSEndEvent(&_event);
  _unit = nullptr;
  plmtesk::UnregisterOpenBlock(&_unit);
}

PLMTeskPCS& PLMTeskPCS::operator=(PLMTeskPCS const& other) {
  _unit = other._unit;
  _eventOpen = other._eventOpen;
  _event = other._event;
  return *this;
}

void PLMTeskPCS::add(PLMTeskPCSUnit* unit) {
  _unit = unit;
  PLMTeskPCSManager::get()._units.Append(unit);
  if (PLMTeskPCSManager::active() > 1) PLMTeskPCSManager::push(unit);
}

void PLMTeskPCS::start() {
  if (_unit != nullptr) _unit->start();
}

void PLMTeskPCS::stop(int count) {
  if (_unit != nullptr) _unit->stop(count);
}

double PLMTeskPCS::average() { return _unit != nullptr ? _unit->average() : 0.0; }

double PLMTeskPCS::cpu() { return _unit != nullptr ? _unit->cpu() : 0.0; }

int PLMTeskPCS::cycles() { return _unit != nullptr ? _unit->cycles() : 0; }

void PLMTeskPCS::addField(char const* name, char const* value) {
  if (_eventOpen != 0) KorSysPCSAddField(name, value, &_event);
}
