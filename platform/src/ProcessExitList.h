// The C runtime's exit list of the whole process, which a DLL reaches too.
// Windows only.
#ifndef KOR_PROCESS_EXIT_LIST_H_
#define KOR_PROCESS_EXIT_LIST_H_

#include <stdlib.h>
#if defined(_UCRT) || defined(_MSC_VER)
#include <corecrt_startup.h>
#endif

namespace kor_detail {

// Adds `Function` to the list that the program's atexit functions and static
// destructors are in, run newest first when the program returns from main
// or calls exit(). A DLL's own atexit has a list of its own, run when the DLL
// is detached: the process's list is msvcrt's _onexit, or the Universal
// CRT's _crt_atexit. False when the runtime refuses. Registrations made
// while the list runs may be dropped silently (Wine's msvcrt does).
template <void (*Function)()>
bool AddToProcessExitList() {
#if defined(_UCRT) || defined(_MSC_VER)
  return _crt_atexit([] { Function(); }) == 0;
#else
  return _onexit([] {
           Function();
           return 0;
         }) != nullptr;
#endif
}

}  // namespace kor_detail

#endif  // KOR_PROCESS_EXIT_LIST_H_
