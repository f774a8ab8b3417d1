# Script mode: builds a consumer that adds the library with add_subdirectory,
# checks that it brought the libraries alone (no demonstration, no tests, no
# CTest files), and runs the consumer.
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/RunCommand.cmake)

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR} -DPLMTESK_SOURCE_DIR=${SOURCE_DIR}
    -DCMAKE_CXX_COMPILER=${CXX})
run(${CMAKE_COMMAND} --build ${WORK_DIR})
foreach(unwanted DartConfiguration.tcl plmtesk/DartConfiguration.tcl plmtesk/CTestTestfile.cmake
                 plmtesk/tests plmtesk/examples)
  if(EXISTS ${WORK_DIR}/${unwanted})
    message(FATAL_ERROR "the subdirectory build made ${unwanted}")
  endif()
endforeach()
run(${CMAKE_COMMAND} -E env KOR_TRACE=Consumer ${WORK_DIR}/consumer)
message("add_subdirectory consumer: ${output}")
