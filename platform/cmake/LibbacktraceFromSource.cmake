# GCC's libbacktrace for Windows, whose PE/COFF reader names the frames of a
# stack dump from the DWARF debug information that MinGW-w64 writes. Built
# from GCC's source tarball (Debian's package gcc-12-source installs
# /usr/src/gcc-12/gcc-12.2.0-dfsg.tar.xz) when PLMTESK_LIBBACKTRACE_SOURCE
# names it: the few files it needs are extracted into the build tree at
# configure time; the two configuration headers are ours (libbacktrace/).
# Defines the target kor_libbacktrace then.

set(PLMTESK_LIBBACKTRACE_SOURCE "" CACHE FILEPATH
  "GCC source tarball to build libbacktrace from, so that stack dumps on Windows name their frames")
if(NOT PLMTESK_LIBBACKTRACE_SOURCE)
  return()
endif()
if(NOT EXISTS "${PLMTESK_LIBBACKTRACE_SOURCE}")
  message(FATAL_ERROR "PLMTESK_LIBBACKTRACE_SOURCE: no file ${PLMTESK_LIBBACKTRACE_SOURCE}")
endif()

set(kor_backtrace_sources atomic.c alloc.c backtrace.c dwarf.c fileline.c pecoff.c posix.c print.c read.c simple.c
  sort.c state.c)
set(kor_backtrace_files ${kor_backtrace_sources} backtrace.h internal.h)
set(kor_backtrace_includes ansidecl.h dwarf2.def dwarf2.h filenames.h hashtab.h)

# Extracted once: a stamp holds the tarball and the files taken from it.
set(patterns "")
foreach(file ${kor_backtrace_files})
  list(APPEND patterns "*/libbacktrace/${file}")
endforeach()
foreach(file ${kor_backtrace_includes})
  list(APPEND patterns "*/include/${file}")
endforeach()
set(kor_backtrace_dir ${CMAKE_CURRENT_BINARY_DIR}/libbacktrace-source)
set(kor_backtrace_stamp ${kor_backtrace_dir}/extracted)
set(kor_backtrace_wanted "${PLMTESK_LIBBACKTRACE_SOURCE}: ${patterns}")
set(kor_backtrace_extracted "")
if(EXISTS ${kor_backtrace_stamp})
  file(READ ${kor_backtrace_stamp} kor_backtrace_extracted)
endif()
if(NOT kor_backtrace_extracted STREQUAL kor_backtrace_wanted)
  message(STATUS "Extracting libbacktrace from ${PLMTESK_LIBBACKTRACE_SOURCE}")
  file(REMOVE_RECURSE ${kor_backtrace_dir})
  file(ARCHIVE_EXTRACT INPUT ${PLMTESK_LIBBACKTRACE_SOURCE} DESTINATION ${kor_backtrace_dir} PATTERNS ${patterns})
  file(WRITE ${kor_backtrace_stamp} ${kor_backtrace_wanted})
endif()
# The tarball's top folder, such as gcc-12.2.0.
file(GLOB kor_backtrace_top LIST_DIRECTORIES true ${kor_backtrace_dir}/*/libbacktrace)
list(LENGTH kor_backtrace_top count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "PLMTESK_LIBBACKTRACE_SOURCE: no libbacktrace in ${PLMTESK_LIBBACKTRACE_SOURCE}")
endif()
get_filename_component(kor_backtrace_top ${kor_backtrace_top} DIRECTORY)

enable_language(C)
list(TRANSFORM kor_backtrace_sources PREPEND ${kor_backtrace_top}/libbacktrace/)
add_library(kor_libbacktrace STATIC ${kor_backtrace_sources})
target_include_directories(kor_libbacktrace
  PRIVATE ${CMAKE_CURRENT_LIST_DIR}/libbacktrace ${kor_backtrace_top}/include
  PUBLIC ${kor_backtrace_top}/libbacktrace ${CMAKE_CURRENT_LIST_DIR}/libbacktrace)
# backtrace.h finds uintptr_t in <stdint.h> only where it is told it exists.
target_compile_definitions(kor_libbacktrace PUBLIC HAVE_STDINT_H=1)
set_target_properties(kor_libbacktrace PROPERTIES C_VISIBILITY_PRESET hidden)
