# Warnings and sanitizers shared by every target of the project.

set(PLMTESK_SANITIZE "" CACHE STRING
  "Sanitizers to build with, as -fsanitize takes them: address,undefined or thread; empty for none")

add_library(plmtesk_project_options INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(plmtesk_project_options INTERFACE -Wall -Wextra -Werror -Wformat=2)
  if(PLMTESK_SANITIZE)
    target_compile_options(plmtesk_project_options INTERFACE
      -fsanitize=${PLMTESK_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(plmtesk_project_options INTERFACE -fsanitize=${PLMTESK_SANITIZE})
  endif()
elseif(MSVC)
  target_compile_options(plmtesk_project_options INTERFACE /W4 /WX)
endif()

# MinGW-w64's runtime (libgcc, libstdc++, winpthread) is linked into each DLL
# and program, so that they start wherever they are copied, without the
# compiler's DLLs beside them.
if(MINGW)
  target_link_options(plmtesk_project_options INTERFACE -static)
endif()

# On Windows a program finds the DLLs of its own directory: the programs and
# the DLLs of the build stand together in bin/, as they are installed.
if(WIN32 AND PROJECT_IS_TOP_LEVEL AND NOT CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endif()

# DLLs are named as Windows names them, with any compiler: KorSystem.dll,
# not MinGW's libKorSystem.dll.
if(WIN32)
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
endif()

# Installed libraries find each other in their own directory.
if(UNIX AND NOT APPLE)
  set(CMAKE_INSTALL_RPATH "$ORIGIN")
endif()


# The two shared libraries call their own functions directly rather than
# through the dynamic linker: nothing is meant to interpose them.
add_library(plmtesk_shared_library_options INTERFACE)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(plmtesk_shared_library_options INTERFACE -fno-semantic-interposition)
endif()
# Each thread's line state is thread_local in a shared library: TLS
# descriptors make reaching it about as cheap as in a program.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" AND NOT WIN32)
  target_compile_options(plmtesk_shared_library_options INTERFACE -mtls-dialect=gnu2)
endif()
# The library's thread_local state is plain data: no initialisation check
# on each access from another file.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(plmtesk_shared_library_options INTERFACE -fno-extern-tls-init)
endif()

# The libraries are never instrumented, even where a parent project builds
# everything with -finstrument-functions for PLMTeskAutoTrace: their brackets
# would open while they hold their own locks. (clang has no such switch.)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(plmtesk_shared_library_options INTERFACE -fno-instrument-functions)
endif()

# plmtesk_add_library(<target> STATIC_DEFINITION <definition> EXPORT_MAP <map>
#                     SOURCES <file>...)
#
# Adds one of the project's libraries, also named PLMTeskBasTrace::<target>:
# shared, or static with <definition>, the static state of its export
# header, for it and for its users. It is built with the project's options
# and those of its shared libraries, carries the project's version, and on
# ELF systems exports the symbols that <map> lists and nothing else.
function(plmtesk_add_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "STATIC_DEFINITION;EXPORT_MAP" "SOURCES")
  if(PLMTESK_STATIC_LIBRARIES)
    add_library(${target} STATIC ${arg_SOURCES})
    target_compile_definitions(${target} PUBLIC ${arg_STATIC_DEFINITION})
  else()
    add_library(${target} SHARED ${arg_SOURCES})
  endif()
  add_library(PLMTeskBasTrace::${target} ALIAS ${target})
  target_link_libraries(${target} PRIVATE
    $<BUILD_INTERFACE:plmtesk_project_options> $<BUILD_INTERFACE:plmtesk_shared_library_options>)
  if(UNIX AND NOT APPLE)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${arg_EXPORT_MAP}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${arg_EXPORT_MAP})
  endif()
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
endfunction()
