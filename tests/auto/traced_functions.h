// The functions of auto_program compiled with -finstrument-functions, each
// scenario behind a door that is not instrumented itself, so that the
// brackets are exactly those of the calls behind the door.
#ifndef PLMTESK_TESTS_TRACED_FUNCTIONS_H_
#define PLMTESK_TESTS_TRACED_FUNCTIONS_H_

// Fib(n), the recursive Fibonacci function; returns the calls Fib counted of
// itself.
long CountFibCalls(int n);

// orders::Place(), which calls stock::Reserve(), which calls
// stock::Count() and then audit::Log().
void PlaceOrder();

// Deep(levels), which calls Dive(levels), a chain of `levels` calls of Dive
// (the innermost throws when `thrown`, and Deep catches it), then Surface().
void GoDeep(int levels, bool thrown);

// Descend(levels), a chain of `levels` calls of Descend; the innermost
// calls `meet`.
void DescendAndMeet(int levels, void (*meet)());

#endif  // PLMTESK_TESTS_TRACED_FUNCTIONS_H_
