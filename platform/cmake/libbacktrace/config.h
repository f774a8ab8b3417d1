/* The configuration of GCC's libbacktrace for 64-bit Windows with
   MinGW-w64: what its configure script finds for x86_64-w64-mingw32, the
   PE/COFF reader with read() and malloc(). */
#define BACKTRACE_ELF_SIZE unused
#define BACKTRACE_XCOFF_SIZE unused
#define HAVE_ATOMIC_FUNCTIONS 1
#define HAVE_SYNC_FUNCTIONS 1
#define HAVE_DECL_STRNLEN 1
#define HAVE_DECL_GETPAGESIZE 0
#define HAVE_GETIPINFO 1
#define HAVE_STDINT_H 1
