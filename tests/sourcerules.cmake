# Commands let pending events run only through platform::DoEvents: a bare
# processEvents in src/ would run other commands and deletions in the middle
# of one. Fails, naming the places, when one is found.
file(GLOB_RECURSE sources "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
set(found "")
foreach(f ${sources})
  if(f MATCHES "/src/platform/doevents\\.cpp$")
    continue()
  endif()
  file(STRINGS "${f}" lines REGEX "processEvents[ \t]*\\(")
  if(lines)
    list(APPEND found "${f}")
  endif()
endforeach()
if(found)
  string(REPLACE ";" "\n  " found "${found}")
  message(FATAL_ERROR "processEvents outside platform::DoEvents:\n  ${found}")
endif()
message(STATUS "no processEvents outside platform::DoEvents")
