// The counters' process-wide state: the one manager, the locks that keep
// units safe from the exit hook, and each thread's nesting of open blocks.
#ifndef PLMTESK_COUNTER_STATE_H_
#define PLMTESK_COUNTER_STATE_H_

#include <atomic>
#include <mutex>
#include <shared_mutex>

class PLMTeskPCSManager;
class PLMTeskPCSUnit;

namespace plmtesk {

// The one manager: null before the first creation and after the exit hook.
// Read and changed under ManagerLock() only.
extern PLMTeskPCSManager* _gManager;
// 1 once a manager was created; tells "destroyed at exit" from "never made".
extern std::atomic<int> _gCreated;
// The live manager's activation level, or -1 while there is none: what
// active() gives without taking a lock.
extern std::atomic<int> gLiveLevel;

// Guards the creation of the manager, its list of units and its end.
std::mutex& ManagerLock();

// Taken shared by every operation of a block on its unit, and exclusively
// by the exit hook while it releases the units: a block on another thread
// never reaches a unit being freed.
std::shared_mutex& UnitsLock();

// The calling thread's open blocks: a thread's blocks nest into the blocks
// of that thread alone.
struct ThreadNesting {
  int depth;                // levels entered and not left
  PLMTeskPCSUnit* current;  // the innermost open block's unit, or null
};
ThreadNesting& ThisThreadNesting();

}  // namespace plmtesk

#endif  // PLMTESK_COUNTER_STATE_H_
