# Script mode: install, then build and run the consumer two ways, through
# find_package and through pkg-config. PACKAGE names the pkg-config module
# (PLMTeskBasTrace unless given), CHANNEL the channel the consumer shows
# (Consumer unless given), and CONSUMER_FLAGS what its compilation through
# pkg-config adds.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT PACKAGE)
  set(PACKAGE PLMTeskBasTrace)
endif()
if(NOT CHANNEL)
  set(CHANNEL Consumer)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/RunCommand.cmake)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${CMAKE_COMMAND} -E env KOR_TRACE=${CHANNEL} ${WORK_DIR}/consumer/consumer)
message("find_package consumer: ${output}")

file(GLOB pc_file ${prefix}/lib*/pkgconfig/${PACKAGE}.pc)
get_filename_component(pc_dir ${pc_file} DIRECTORY)
get_filename_component(lib_dir ${pc_dir} DIRECTORY)
run(${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir} pkg-config --cflags --libs ${PACKAGE})
string(STRIP "${output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${CXX} -std=c++17 ${CONSUMER_FLAGS} ${CONSUMER_DIR}/main.cpp ${flags} -o ${WORK_DIR}/pc_consumer)
run(${CMAKE_COMMAND} -E env KOR_TRACE=${CHANNEL} LD_LIBRARY_PATH=${lib_dir} ${WORK_DIR}/pc_consumer)
message("pkg-config consumer: ${output}")
