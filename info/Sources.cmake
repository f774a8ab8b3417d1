# Sources of the diagnostic info subsystem, added to the library by module/.
target_sources(PLMTeskBasTrace PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InfoLastError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoParameters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoStack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KorListValPLMTeskInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PLMTeskInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PLMTeskKorError.cpp
)
