# Finds GCC's libbacktrace where the compiler ships it as a position-
# independent archive with its header: KOR_LIBBACKTRACE_LIBRARY is then its
# path, otherwise empty.

set(KOR_LIBBACKTRACE_LIBRARY "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libbacktrace.a
    OUTPUT_VARIABLE kor_backtrace_archive
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  # The compiler echoes the bare name when it has no such file.
  if(IS_ABSOLUTE "${kor_backtrace_archive}" AND EXISTS "${kor_backtrace_archive}")
    try_compile(KOR_BACKTRACE_LINKS_SHARED
      ${CMAKE_CURRENT_BINARY_DIR}/check/libbacktrace
      ${CMAKE_CURRENT_LIST_DIR}/check/libbacktrace
      LibbacktraceCheck
      CMAKE_FLAGS -DBACKTRACE_LIBRARY=${kor_backtrace_archive})
    if(KOR_BACKTRACE_LINKS_SHARED)
      set(KOR_LIBBACKTRACE_LIBRARY ${kor_backtrace_archive})
    endif()
  endif()
endif()
