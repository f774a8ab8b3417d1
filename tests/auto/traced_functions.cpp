// Compiled with -finstrument-functions. Every function of the scenarios has
// internal linkage, so that the names come from the symbol table's local
// symbols.
#include "traced_functions.h"

// A door: the scenario's way in, without a bracket of its own.
#define DOOR __attribute__((no_instrument_function))

namespace {
long gFibCalls = 0;
}  // namespace

static int Fib(int n) {
  ++gFibCalls;
  return n < 2 ? n : Fib(n - 1) + Fib(n - 2);
}

DOOR long CountFibCalls(int n) {
  gFibCalls = 0;
  Fib(n);
  return gFibCalls;
}

namespace audit {
static void Log() {}
}  // namespace audit

namespace stock {
static int Count() { return 3; }
static int Reserve() {
  int const count = Count();
  audit::Log();
  return count;
}
}  // namespace stock

namespace orders {
static int Place() { return stock::Reserve(); }
}  // namespace orders

DOOR void PlaceOrder() { orders::Place(); }

static void Dive(int levels, bool thrown) {
  if (levels > 1) {
    Dive(levels - 1, thrown);
  } else if (thrown) {
    throw levels;
  }
}

static void Surface() {}

static void Deep(int levels, bool thrown) {
  try {
    Dive(levels, thrown);
  } catch (int) {
  }
  Surface();
}

DOOR void GoDeep(int levels, bool thrown) { Deep(levels, thrown); }

static void Descend(int levels, void (*meet)()) {
  if (levels > 1) {
    Descend(levels - 1, meet);
  } else {
    meet();
  }
}

DOOR void DescendAndMeet(int levels, void (*meet)()) { Descend(levels, meet); }
