// Each thread's open brackets: steps built in place in plain thread_local
// storage, usable from a thread's first function to its last.
#include "ThreadBrackets.h"

#include <new>

#include "AutoTraceObjects.h"
#include "FunctionTable.h"
#include "PLMTeskTrace.h"

namespace plmtesk::autotrace {

namespace {

// The room of one step, built and destroyed in place, with the depth of the
// function it brackets.
struct OpenBracket {
  unsigned level;
  alignas(PLMTeskTraceStep) unsigned char step[sizeof(PLMTeskTraceStep)];
};

// A thread's state: plain data, zero when the thread starts, without a
// constructor or destructor, so that the hooks work while a thread starts
// and while it ends.
struct ThreadState {
  unsigned depth;       // functions followed, entered and not yet left, with a bracket or without
  unsigned open;        // brackets open, innermost last
  unsigned unfollowed;  // calls open from an allocation function inwards, which are not followed
  bool busy;            // inside this library: the functions it calls are not followed
  OpenBracket brackets[kMaxOpenBrackets];
};
thread_local ThreadState tState;

PLMTeskTraceStep* StepOf(OpenBracket& bracket) {
  return std::launder(reinterpret_cast<PLMTeskTraceStep*>(bracket.step));
}

// Marks the thread as inside this library for the life of the guard.
class BusyGuard {
 public:
  explicit BusyGuard(ThreadState& state) : _state(state) { _state.busy = true; }
  ~BusyGuard() { _state.busy = false; }
  BusyGuard(BusyGuard const&) = delete;
  BusyGuard& operator=(BusyGuard const&) = delete;

 private:
  ThreadState& _state;
};

}  // namespace

void EnterFunction(void const* function) noexcept {
  ThreadState& state = tState;
  if (state.busy || !Loaded()) return;
  if (state.unfollowed > 0) {
    ++state.unfollowed;
    return;
  }
  BusyGuard const guard(state);
  FunctionRule const rule = RuleOf(function);
  if (!rule.followed) {
    state.unfollowed = 1;
    return;
  }
  unsigned const level = state.depth++;
  if (rule.name == nullptr || state.open == kMaxOpenBrackets) return;
  OpenBracket& bracket = state.brackets[state.open];
  bracket.level = level;
  new (bracket.step) PLMTeskTraceStep(&AutoChannel(), rule.name);
  ++state.open;
}

void LeaveFunction() noexcept {
  ThreadState& state = tState;
  if (state.busy) return;
  if (state.unfollowed > 0) {
    --state.unfollowed;
    return;
  }
  // Depth 0: a function entered before the library had loaded.
  if (state.depth == 0) return;
  unsigned const level = --state.depth;
  if (state.open == 0 || state.brackets[state.open - 1].level != level) return;
  BusyGuard const guard(state);
  --state.open;
  StepOf(state.brackets[state.open])->~PLMTeskTraceStep();
}

}  // namespace plmtesk::autotrace
