// Windows: the entry point of KorSystem.dll.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "DllEntry.h"
#include "Modules.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID /*reserved*/) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      // Loaded once and never unloaded, as -z nodelete keeps it on ELF
      // systems: its process-wide state (destinations, catalogs, last
      // errors, exit functions) serves every module that loads and unloads
      // the library, and late writers at exit.
      kor_detail::PinModuleOf(reinterpret_cast<void const*>(&DllMain));
      kor_detail::StartThreadStates();
      break;
    case DLL_THREAD_DETACH:
      kor_detail::EndThisThreadsStates();
      break;
    case DLL_PROCESS_DETACH:
      // Only at the end of the process: the DLL is pinned.
      kor_detail::RunLeftOverExitFunctions();
      kor_detail::EndThisThreadsStates();
      break;
    default:
      break;
  }
  return TRUE;
}
