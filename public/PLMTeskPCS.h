// Performance counters: timing units, the process-wide counter manager with
// its synthesis table, and PLMTeskPCS, the block that times a scope.
//
//   void Rebuild() {
//     PLMTeskPCS block(1, "Index", "Rebuild", 0);  // timed, with an event
//     block.addField("table", "orders");
//     ...
//   }  // the block's unit stops with one cycle here
//
// Timing always runs; what is printed depends on two environment variables,
// read when the counter manager is created (at the first counter use):
// KorSysPCSActivationLevel (any value) switches the statistics on, and
// YAL_PCS=YES switches the blocks on. With the blocks on, blocks nest, every
// stop of a running unit prints a line on standard output and the exit hook
// prints a synthesis table of every block's unit, newest first.
//
// A unit whose name is null shows "<unnamed>" in its lines. A quotient that
// is not a number (the average of a unit with 0 cycles and 0 ms) shows as
// "-nan" on every platform, an infinite one as "inf".
//
// The exit hook releases every unit that a block registered. A block still
// open then (a block that ends in a later exit function or a static
// destructor) is detached from its unit first: it then behaves as a block
// after its end, except that its end still ends its event. Pointers given by
// PLMTeskPCS::unit() are valid until that hook.
//
// Blocks and the manager may be used from any number of threads at once.
// Each thread's blocks nest into the open blocks of that thread alone.
#ifndef PLMTESK_PCS_H_
#define PLMTESK_PCS_H_

#include <ctime>

#include "KorRawCollPV.h"
#include "PLMTeskBasTraceExport.h"

class PLMTeskPCS;
class PLMTeskPCSManager;

// A named timing record: processor and elapsed milliseconds accumulated over
// start/stop intervals, and the number of cycles they counted for.
class PLMTESKBASTRACE_EXPORT PLMTeskPCSUnit {
 public:
  // Copies `name` (null allowed). `deferStart` 0 starts the unit at once, any
  // other value leaves it stopped until start(). With the blocks on, the unit
  // takes the innermost open block's unit as parent and its depth + 1 as
  // level.
  PLMTeskPCSUnit(char const* name, int deferStart);
  // Copies every field; the copy holds its own copy of the name.
  PLMTeskPCSUnit(PLMTeskPCSUnit const& other);
  ~PLMTeskPCSUnit();
  // Takes over every field of `other`, the name as a copy of its own.
  PLMTeskPCSUnit& operator=(PLMTeskPCSUnit const& other);

  // Starts a stopped unit; a running unit keeps its start readings.
  void start();
  // Stops a running unit, counting the interval for `count` cycles, and with
  // the blocks on prints the unit's line. A stopped unit is left unchanged.
  void stop(int count);

  // _cpu / _cycles, or 0.0 with 0 cycles.
  double average();
  double cpu() { return _cpu; }
  int cycles() { return _cycles; }

 private:
  friend class PLMTeskPCSManager;

  PLMTeskPCSUnit* _parent;
  char* _name;
  std::clock_t _clockStart;
  int _running;
  int _cycles;
  int _level;
  double _cpu;
  double _tickStart;  // milliseconds on the monotonic clock of elapsed times
  double _elapsed;
};

// The one process-wide manager behind the units, created at the first
// counter use: it reads the switches, owns every unit that a block
// registered and, at process exit, prints the synthesis table (with the
// blocks on) and releases the units. Each thread's nesting of open blocks is
// kept beside it.
class PLMTESKBASTRACE_EXPORT PLMTeskPCSManager {
 public:
  // Reads the switches, prints their activation lines and registers the exit
  // hook synthese(int).
  PLMTeskPCSManager();
  // Copies share the unit pointers, not the units.
  PLMTeskPCSManager(PLMTeskPCSManager const&) = default;
  PLMTeskPCSManager& operator=(PLMTeskPCSManager const&) = default;
  // Frees no unit.
  ~PLMTeskPCSManager();

  // The manager, created when there is none (also after the exit hook).
  static PLMTeskPCSManager& get();
  // The activation level 0 to 3 (1: statistics, 2: blocks); creates the
  // manager only if none was ever created, and gives 0 after the exit hook.
  static int active();
  // 1 when this manager's activation level is above 0, else 0.
  int isActive();

  // The exit hook: prints the table, releases every unit and destroys the
  // manager. Returns `code`.
  static int synthese(int code);

 private:
  friend class PLMTeskPCS;
  friend class PLMTeskPCSUnit;

  void synthese();
  // The manager, created when there is none; the caller holds the lock.
  static PLMTeskPCSManager& GetLocked();
  // Appends a block's unit to the manager's units.
  static void Register(PLMTeskPCSUnit* unit);
  // Enter and leave a level of the calling thread's nesting.
  static void push(PLMTeskPCSUnit* unit);
  static void pop();

  int _activationLevel;
  KorRawCollPV _units;
};

// Times a scope on a unit of its own, registered with the manager so that it
// has its row in the synthesis table. Ending the block (its destructor) stops
// the unit with one cycle, leaves the nesting and ends the block's event.
class PLMTESKBASTRACE_EXPORT PLMTeskPCS {
 public:
  // A block on a new unit `name`; `deferStart` as for PLMTeskPCSUnit. No event.
  PLMTeskPCS(char const* name, int deferStart);
  // A block on a new unit "a.b" (a null text counts as empty), with the
  // performance event (kind, a, b) when KorSysPCSBeginEvent allows it.
  PLMTeskPCS(int kind, char const* a, char const* b, int deferStart);
  // Shares the unit and the event of `other`, as operator= does.
  PLMTeskPCS(PLMTeskPCS const& other);
  ~PLMTeskPCS();
  // Copies the unit and event of `other`: both blocks then share them.
  PLMTeskPCS& operator=(PLMTeskPCS const& other);

  void start();
  void stop(int count);
  // The unit's values; 0.0, 0.0 and 0 once the block has no unit.
  double average();
  double cpu();
  int cycles();
  // The block's unit; null after the block's end.
  PLMTeskPCSUnit* unit() { return _unit; }
  // Adds a field to the block's event, when it has one.
  void addField(char const* name, char const* value);

 private:
  void add(PLMTeskPCSUnit* unit);

  PLMTeskPCSUnit* _unit;
  int _eventOpen;
  int _event;
};

#endif  // PLMTESK_PCS_H_
