# Sources of the performance counters, added to the library by module/.
target_sources(PLMTeskBasTrace PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CounterOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CounterState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OpenBlocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PLMTeskPCS.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PLMTeskPCSManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PLMTeskPCSUnit.cpp
)
