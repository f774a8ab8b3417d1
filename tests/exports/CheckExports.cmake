# Compares the names a shared library exports with the list of its
# interface: cmake -DLIBRARY=<file> -DFORMAT=elf|pe -DTOOL=<nm or objdump>
# -DDEMANGLER=<c++filt> -DEXPECTED=<names file> [-DEXTRA=<names>]
# [-DUNDECORATED=<names>] -P CheckExports.cmake
#
# A name is the demangled symbol without its parameters and ABI tags, so
# that the overloads of a function count once and the types that differ
# between systems (HRESULT is a long on Windows) do not matter. The names of
# typeinfo objects are left out: ELF modules compare types by those names'
# addresses, which the libraries export; Windows modules compare the texts.
# EXTRA names are expected on this system beside the list; UNDECORATED ones
# must be exported under that very name.

cmake_minimum_required(VERSION 3.25)

if(FORMAT STREQUAL "elf")
  execute_process(COMMAND ${TOOL} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+" rows "${listing}")
  set(symbols "")
  foreach(row ${rows})
    string(REGEX REPLACE "^.* " "" symbol "${row}")
    list(APPEND symbols ${symbol})
  endforeach()
else()
  # The export table of objdump -p: "[ordinal] name" rows after its title.
  execute_process(COMMAND ${TOOL} -p ${LIBRARY} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE ".*\\[Ordinal/Name Pointer\\] Table\n" "" table "${listing}")
  string(REGEX REPLACE "\n\n.*" "" table "${table}")
  string(REGEX REPLACE "[ \t]*\\[ *[0-9]+\\] ([^\n]*)" "\\1" table "${table}")
  string(REGEX MATCHALL "[^\n]+" symbols "${table}")
endif()

foreach(name ${UNDECORATED})
  if(NOT name IN_LIST symbols)
    message(FATAL_ERROR "${LIBRARY} does not export ${name} under that name")
  endif()
endforeach()

execute_process(COMMAND ${DEMANGLER} ${symbols} OUTPUT_VARIABLE demangled COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" demangled "${demangled}")
set(exported "")
foreach(symbol ${demangled})
  string(REGEX REPLACE "\\(.*" "" name "${symbol}")
  string(REGEX REPLACE "\\[abi:[^]]*\\]" "" name "${name}")
  if(NOT name MATCHES "^typeinfo name for ")
    list(APPEND exported "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES exported)
list(SORT exported)

file(STRINGS ${EXPECTED} expected REGEX "^[^#]")
list(APPEND expected ${EXTRA})
list(REMOVE_DUPLICATES expected)
list(SORT expected)

if(NOT exported STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${exported})
  set(unexpected ${exported})
  list(REMOVE_ITEM unexpected ${expected})
  list(JOIN missing "\n  " missing)
  list(JOIN unexpected "\n  " unexpected)
  message(FATAL_ERROR "${LIBRARY} exports other names than ${EXPECTED}\nnot exported:\n  ${missing}\n"
                      "exported but not listed:\n  ${unexpected}")
endif()
