# Writes the ctest entries of a test program, one per test function, and for
# a function with data rows one per group of at most ROWS rows (cmake -P, run
# by the build once the program is linked):
#   PROGRAM     the test program
#   NAME        its name; the entries are NAME:function or NAME:function[first-last]
#   OUTPUT      the file of entries, read by ctest through TEST_INCLUDE_FILES
#   ENVIRONMENT the entries' environment (a list)
#   TIMEOUT     each entry's time limit in seconds
#   ROWS        the most data rows one entry runs
# Each process runs the test case's set-up and the function's data table
# again, so rows are grouped rather than run one by one.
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

set(entries "")
# Adds the entry that runs the selectors (function, or function:row) gathered
# in args, each a bracket argument.
macro(add_entry label)
  string(APPEND entries "add_test([==[${NAME}:${label}]==] \"${PROGRAM}\"${args})\n"
                        "set_tests_properties([==[${NAME}:${label}]==] PROPERTIES "
                        "ENVIRONMENT \"${ENVIRONMENT}\" TIMEOUT ${TIMEOUT})\n")
  set(args "")
  set(count 0)
endmacro()
# Ends the group of rows gathered so far.
macro(flush_rows)
  if(count GREATER 0)
    if(first EQUAL row)
      add_entry("${function}[${first}]")
    else()
      add_entry("${function}[${first}-${row}]")
    endif()
  endif()
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
set(function "")
set(args "")
set(count 0)
set(row 0)
foreach(line IN LISTS lines)
  # "Class function" or "Class function row name".
  if(NOT line MATCHES "^[^ ]+ ([^ ]+)( (.*))?$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(tag "${CMAKE_MATCH_3}")
  if(NOT name STREQUAL function)
    flush_rows()
    set(function "${name}")
    set(row 0)
  endif()
  if(tag STREQUAL "")
    set(args " [==[${function}]==]")
    add_entry("${function}")
    continue()
  endif()
  math(EXPR row "${row} + 1")
  if(count EQUAL 0)
    set(first ${row})
  endif()
  string(APPEND args " [==[${function}:${tag}]==]")
  math(EXPR count "${count} + 1")
  if(count EQUAL ROWS)
    flush_rows()
  endif()
endforeach()
flush_rows()
if(entries STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} -datatags listed no test functions")
endif()
file(WRITE "${OUTPUT}" "${entries}")
