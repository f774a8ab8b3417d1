# Script mode: installs the package for Windows, builds the consumer against
# it with the same toolchain, and runs it from the prefix's bin/, as a
# Windows program that ships beside the DLLs: the emulator is given no
# folder of the build to find DLLs in.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/RunCommand.cmake)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
# The consumer links its own MinGW-w64 runtime in, as the libraries do.
run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_EXE_LINKER_FLAGS=-static)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
file(COPY ${WORK_DIR}/consumer/consumer.exe DESTINATION ${prefix}/bin)
run(${CMAKE_COMMAND} -E env KOR_TRACE=Consumer WINEPATH= ${EMULATOR} ${prefix}/bin/consumer.exe)
message("installed consumer: ${output}")
