# Chooses the backend of KorStackTrace: libbacktrace where the compiler ships
# it as a position-independent archive with its header, else the fallback
# that captures nothing.

set(KOR_STACK_TRACE_BACKEND none)
if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libbacktrace.a
    OUTPUT_VARIABLE KOR_BACKTRACE_LIBRARY
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  # The compiler echoes the bare name when it has no such file.
  if(IS_ABSOLUTE "${KOR_BACKTRACE_LIBRARY}" AND EXISTS "${KOR_BACKTRACE_LIBRARY}")
    try_compile(KOR_BACKTRACE_LINKS_SHARED
      ${CMAKE_CURRENT_BINARY_DIR}/check/libbacktrace
      ${CMAKE_CURRENT_LIST_DIR}/check/libbacktrace
      LibbacktraceCheck
      CMAKE_FLAGS -DBACKTRACE_LIBRARY=${KOR_BACKTRACE_LIBRARY})
    if(KOR_BACKTRACE_LINKS_SHARED)
      set(KOR_STACK_TRACE_BACKEND libbacktrace)
    endif()
  endif()
endif()
message(STATUS "KorStackTrace backend: ${KOR_STACK_TRACE_BACKEND}")
# For the tests, whose expectations depend on it.
set_property(TARGET KorSystem PROPERTY KOR_STACK_TRACE_BACKEND ${KOR_STACK_TRACE_BACKEND})

target_sources(KorSystem PRIVATE ${CMAKE_CURRENT_LIST_DIR}/KorStackTrace_${KOR_STACK_TRACE_BACKEND}.cpp)
if(KOR_STACK_TRACE_BACKEND STREQUAL "libbacktrace")
  # Kept local: KorSystem exports none of the archive's symbols.
  target_link_libraries(KorSystem PRIVATE ${KOR_BACKTRACE_LIBRARY} ${CMAKE_DL_LIBS})
  target_link_options(KorSystem PRIVATE -Wl,--exclude-libs,libbacktrace.a)
endif()
