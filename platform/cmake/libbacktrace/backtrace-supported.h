/* What GCC's libbacktrace offers as built for 64-bit Windows
   (LibbacktraceFromSource.cmake). */
#define BACKTRACE_SUPPORTED 1
#define BACKTRACE_USES_MALLOC 1
#define BACKTRACE_SUPPORTS_THREADS 1
#define BACKTRACE_SUPPORTS_DATA 0
