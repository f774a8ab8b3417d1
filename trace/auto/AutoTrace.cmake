# PLMTeskAutoTrace: the companion library whose hooks bracket every function
# of the code compiled with -finstrument-functions, on the channel "Auto".
# Included by module/, beside the library whose steps it opens; defined for
# g++ and clang alone, whose hooks these are (MSVC's /Gh and /GH call other
# ones).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

plmtesk_add_library(PLMTeskAutoTrace PLMTESKAUTOTRACE_STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AllocationFunctions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoTraceObjects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FunctionTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefixFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThreadBrackets.cpp)
add_library(PLMTeskBasTrace::PLMTeskAutoTrace ALIAS PLMTeskAutoTrace)

target_include_directories(PLMTeskAutoTrace PRIVATE ${PROJECT_SOURCE_DIR}/platform/internal)
target_link_libraries(PLMTeskAutoTrace
  PUBLIC PLMTeskBasTrace
  PRIVATE $<BUILD_INTERFACE:plmtesk_project_options> $<BUILD_INTERFACE:plmtesk_shared_library_options>)
# Never instrumented itself (plmtesk_shared_library_options), even where a
# project adds the flag to every target: its own functions would call the
# hooks before they can tell.
plmtesk_export_only(PLMTeskAutoTrace ${CMAKE_CURRENT_LIST_DIR}/PLMTeskAutoTrace.map)
set_target_properties(PLMTeskAutoTrace PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR})
