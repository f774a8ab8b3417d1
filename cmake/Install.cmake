# Installs the libraries, their headers, a CMake package and pkg-config files.

include(CMakePackageConfigHelpers)

set(PLMTESK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/PLMTeskBasTrace)

# PLMTeskAutoTrace exists for g++ and clang alone.
set(PLMTESK_INSTALLED_LIBRARIES KorSystem PLMTeskBasTrace)
if(TARGET PLMTeskAutoTrace)
  list(APPEND PLMTESK_INSTALLED_LIBRARIES PLMTeskAutoTrace)
endif()

install(TARGETS ${PLMTESK_INSTALLED_LIBRARIES}
  EXPORT PLMTeskBasTraceTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/PLMTeskBasTrace)

# MSVC's debug information beside the DLLs, where debuggers and the stack
# dumps' DbgHelp look for it; a build without it has none to install.
if(MSVC)
  install(FILES $<TARGET_PDB_FILE:KorSystem> $<TARGET_PDB_FILE:PLMTeskBasTrace>
    DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)
endif()

install(EXPORT PLMTeskBasTraceTargets
  NAMESPACE PLMTeskBasTrace::
  DESTINATION ${PLMTESK_CMAKE_DIR})

configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/PLMTeskBasTraceConfig.cmake.in
  ${PROJECT_BINARY_DIR}/PLMTeskBasTraceConfig.cmake
  INSTALL_DESTINATION ${PLMTESK_CMAKE_DIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/PLMTeskBasTraceConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/PLMTeskBasTraceConfig.cmake
  ${PROJECT_BINARY_DIR}/PLMTeskBasTraceConfigVersion.cmake
  DESTINATION ${PLMTESK_CMAKE_DIR})

# The pkg-config file finds its prefix from its own place, so that an
# installed tree can be moved.
file(RELATIVE_PATH PLMTESK_PC_TO_PREFIX
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/PLMTeskBasTrace.pc.in
  ${PROJECT_BINARY_DIR}/PLMTeskBasTrace.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/PLMTeskBasTrace.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(TARGET PLMTeskAutoTrace)
  configure_file(${PROJECT_SOURCE_DIR}/trace/auto/PLMTeskAutoTrace.pc.in
    ${PROJECT_BINARY_DIR}/PLMTeskAutoTrace.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/PLMTeskAutoTrace.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
