// Exit callbacks that never outlive the module that registered them.
#ifndef KOR_EXIT_H_
#define KOR_EXIT_H_

#include "KorResult.h"
#include "KorSystemExport.h"

// An exit function receives 0 and its result is ignored.
typedef int (*KorExitFunction)(int);

// The mode KorCallOnExit accepts: run at normal process exit, or when the
// registering module is unloaded before that, whichever comes first.
constexpr int KorOnExitOrUnload = 3;

// KorCallOnExit(function, 3) runs `function` once, at normal process exit
// (return from main or exit()), or when the calling module is unloaded
// before exit. At exit the functions run newest first, among the program's
// own atexit functions and static destructors as if each had been given to
// atexit; one registered while they run runs too. Any other mode, or a null
// function, gives E_INVALIDARG. It is inline so that it knows the calling
// module; the rest is KorSystem's.

// Registers `function` for `module`, the module that registers it: its
// handle on ELF systems, its base address on Windows.
KORSYSTEM_EXPORT HRESULT KorCallOnExitForModule(KorExitFunction function, int mode, void* module);

#if defined(_WIN32)
#include <cstdlib>

// The base address of each module (the program and every DLL), which the
// linker provides.
extern "C" char __ImageBase;

// Runs the exit functions that `module` registered and that have not run,
// newest first. Each module has its own atexit list call it, so that they
// run when the module is unloaded; the program's own atexit list is the
// process's exit list, where they run one by one, and for the program it
// does nothing.
KORSYSTEM_EXPORT void KorRunExitFunctionsOfModule(void* module);

namespace kor_exit_detail {
// Inline functions and their static objects are the module's own, one per
// module: its runner goes into its atexit list once.
inline void RunThisModulesExitFunctions() { KorRunExitFunctionsOfModule(&__ImageBase); }
inline bool ThisModulesRunnerIsArmed() {
  static bool const armed = std::atexit(RunThisModulesExitFunctions) == 0;
  return armed;
}
}  // namespace kor_exit_detail

static inline HRESULT KorCallOnExit(KorExitFunction function, int mode) {
  if (!kor_exit_detail::ThisModulesRunnerIsArmed()) return E_FAIL;
  return KorCallOnExitForModule(function, mode, &__ImageBase);
}
#else
// Every ELF module has its own hidden handle.
extern "C" __attribute__((visibility("hidden"))) void* __dso_handle;

static inline HRESULT KorCallOnExit(KorExitFunction function, int mode) {
  return KorCallOnExitForModule(function, mode, &__dso_handle);
}
#endif

#endif  // KOR_EXIT_H_
