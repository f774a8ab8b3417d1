// The hooks that g++ and clang call on entry to and exit from every function
// compiled with -finstrument-functions; each thread's brackets follow them.
#include "AutoTraceExport.h"
#include "ThreadBrackets.h"

extern "C" {

PLMTESKAUTOTRACE_EXPORT __attribute__((no_instrument_function)) void __cyg_profile_func_enter(void* function,
                                                                                              void* /*callSite*/) {
  plmtesk::autotrace::EnterFunction(function);
}

PLMTESKAUTOTRACE_EXPORT __attribute__((no_instrument_function)) void __cyg_profile_func_exit(void* /*function*/,
                                                                                             void* /*callSite*/) {
  plmtesk::autotrace::LeaveFunction();
}

}  // extern "C"
