# Runs brelvo-check on one case and compares its output (.check, .trace,
# .stats, .classic, .gcc: --format=gcc, .json: --format=json).
# The expectation file starts with "exit: N"; the rest is the expected output.
# The options of the run come from the expectation's kind and NAME.args.
# With the environment variable BRELVO_UPDATE_GOLDEN set, the expectation is
# rewritten from the actual run instead (tests/checker/golden.sh --update).
get_filename_component(dir ${EXPECTED} DIRECTORY)
get_filename_component(stem ${EXPECTED} NAME_WE)
get_filename_component(ext ${EXPECTED} EXT)
set(program ${dir}/${stem}.ngc)
if(ext STREQUAL ".trace")
  set(args --trace)
elseif(ext STREQUAL ".stats")
  set(args --stats)
elseif(ext STREQUAL ".classic")
  set(args --classic)
elseif(ext STREQUAL ".gcc")
  set(args --format=gcc)
elseif(ext STREQUAL ".json")
  set(args --format=json)
else()
  set(args)
endif()
# NAME.args, when there is one, holds more options for the run (a limit).
if(EXISTS ${dir}/${stem}.args)
  file(READ ${dir}/${stem}.args extra)
  separate_arguments(extra UNIX_COMMAND "${extra}")
  list(APPEND args ${extra})
endif()
# The user's preferences must not change the expectations; the program is
# named as given, relative to its folder, as the gcc and json formats show it.
execute_process(COMMAND ${CHECKER} --no-preferences ${args} ${stem}.ngc
                WORKING_DIRECTORY ${dir}
                OUTPUT_VARIABLE actual RESULT_VARIABLE rc)
if(DEFINED ENV{BRELVO_UPDATE_GOLDEN})
  file(WRITE ${EXPECTED} "exit: ${rc}\n${actual}")
  return()
endif()
file(READ ${EXPECTED} expected)
string(REGEX MATCH "^exit: ([0-9]+)\n" header "${expected}")
if(NOT header)
  message(FATAL_ERROR "${EXPECTED}: first line must be 'exit: N'")
endif()
set(expected_rc ${CMAKE_MATCH_1})
string(LENGTH "${header}" header_length)
string(SUBSTRING "${expected}" ${header_length} -1 expected_output)
# A JSON document must parse as one.
if(ext STREQUAL ".json")
  string(JSON files ERROR_VARIABLE json_error LENGTH "${actual}" files)
  if(json_error)
    message(FATAL_ERROR "not a JSON document: ${json_error}")
  endif()
endif()
if(NOT actual STREQUAL expected_output)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${stem}${ext}.actual "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${CMAKE_CURRENT_BINARY_DIR}/${stem}${ext}.actual)
  message(FATAL_ERROR "output differs (actual written to ${CMAKE_CURRENT_BINARY_DIR}/${stem}${ext}.actual)")
endif()
if(NOT rc STREQUAL expected_rc)
  message(FATAL_ERROR "exit status ${rc}, expected ${expected_rc}")
endif()
