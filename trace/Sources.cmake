# Sources of the trace subsystem, added to the library by module/.
target_sources(PLMTeskBasTrace PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PLMTeskTrace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PLMTeskTraceStep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileSummary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TraceInfoOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TraceLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimelineBrackets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TraceSettings.cpp
)
