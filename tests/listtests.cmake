# Writes one ctest entry per test function and data row of a test program
# (cmake -P, run by the build once the program is linked):
#   PROGRAM     the test program
#   NAME        its name; the entries are NAME:function[:row]
#   OUTPUT      the file of entries, read by ctest through TEST_INCLUDE_FILES
#   ENVIRONMENT the entries' environment (a list)
#   TIMEOUT     each entry's time limit in seconds
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${PROGRAM}" -datatags
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -datatags failed (${result}):\n${errors}")
endif()
# A row's name becomes a list element and a bracket argument below.
if(listing MATCHES ";|\\]=*\\]|__global__")
  message(FATAL_ERROR "${NAME}: a data row's name holds \";\", \"]]\" or a global data row; "
                      "list its rows another way")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(entries "")
foreach(line IN LISTS lines)
  # "Class function" or "Class function row name".
  if(NOT line MATCHES "^[^ ]+ ([^ ]+)( (.*))?$")
    continue()
  endif()
  set(selector "${CMAKE_MATCH_1}")
  if(CMAKE_MATCH_3)
    string(APPEND selector ":${CMAKE_MATCH_3}")
  endif()
  string(APPEND entries
         "add_test([==[${NAME}:${selector}]==] \"${PROGRAM}\" [==[${selector}]==])\n"
         "set_tests_properties([==[${NAME}:${selector}]==] PROPERTIES "
         "ENVIRONMENT \"${ENVIRONMENT}\" TIMEOUT ${TIMEOUT})\n")
endforeach()
if(entries STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} -datatags listed no test functions")
endif()
file(WRITE "${OUTPUT}" "${entries}")
