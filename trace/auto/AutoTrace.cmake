# PLMTeskAutoTrace: the companion library whose hooks bracket every function
# of the code compiled with -finstrument-functions, on the channel "Auto".
# Included by module/, beside the library whose steps it opens; defined for
# g++ and clang alone, whose hooks these are (MSVC's /Gh and /GH call other
# ones).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

plmtesk_add_library(PLMTeskAutoTrace STATIC_DEFINITION PLMTESKAUTOTRACE_STATIC
  EXPORT_MAP ${CMAKE_CURRENT_LIST_DIR}/PLMTeskAutoTrace.map
  SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AllocationFunctions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoTraceObjects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FunctionTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefixFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThreadBrackets.cpp)

target_include_directories(PLMTeskAutoTrace PRIVATE ${PROJECT_SOURCE_DIR}/platform/internal)
# Never instrumented itself (plmtesk_shared_library_options), even where a
# project adds the flag to every target: its own functions would call the
# hooks before they can tell.
target_link_libraries(PLMTeskAutoTrace PUBLIC PLMTeskBasTrace)
