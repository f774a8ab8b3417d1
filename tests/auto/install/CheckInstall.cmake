# Script mode: install, then build the instrumented consumer through
# find_package and through pkg-config, and run each with the channel Auto
# shown.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${CMAKE_COMMAND} -E env KOR_TRACE=Auto ${WORK_DIR}/consumer/consumer)
message("find_package consumer:\n${output}")

file(GLOB pc_file ${prefix}/lib*/pkgconfig/PLMTeskAutoTrace.pc)
get_filename_component(pc_dir ${pc_file} DIRECTORY)
get_filename_component(lib_dir ${pc_dir} DIRECTORY)
run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir} pkg-config --libs PLMTeskAutoTrace)
string(STRIP "${output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${CXX} -std=c++17 -finstrument-functions ${CONSUMER_DIR}/main.cpp ${flags} -o ${WORK_DIR}/pc_consumer)
run(${CMAKE_COMMAND} -E env KOR_TRACE=Auto LD_LIBRARY_PATH=${lib_dir} ${WORK_DIR}/pc_consumer)
message("pkg-config consumer:\n${output}")
