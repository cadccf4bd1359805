# Bad usage and files that cannot be read all exit with 2, saying why. A
# limit is a count: digits within range, nothing else.
foreach(args "" "--bogus x.ngc" "--loop-limit x a.ngc" "--loop-limit -1 a.ngc" "a.ngc -I"
        "--loop-limit 99999999999999999999 a.ngc" "--line-limit 99999999999999999999 a.ngc"
        "--line-limit -1 a.ngc" "--line-limit +5 a.ngc" "--loop-limit 5x a.ngc" "a.ngc --line-limit"
        "--format xml a.ngc" "--jobs 0 a.ngc" "-j x a.ngc" "--safety rapid=loud a.ngc" "--safety nose=off a.ngc"
        "--travel X=5:1 a.ngc" "--travel W=0:1 a.ngc" "--travel X=1 a.ngc" "--safe-height 1,5 a.ngc"
        "--safe-height nan a.ngc" "--trace --format=json a.ngc")
  separate_arguments(list UNIX_COMMAND "${args}")
  execute_process(COMMAND ${CHECKER} ${list} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "'${args}': exit ${rc}, expected 2")
  endif()
endforeach()
foreach(option --loop-limit --line-limit)
  execute_process(COMMAND ${CHECKER} ${option} "" a.ngc RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^brelvo-check: ${option} wants a number of [a-z ]+ \\(0 to [0-9]+\\), not ''")
    message(FATAL_ERROR "${option} '': exit ${rc}, errors '${err}'")
  endif()
endforeach()

function(expect_refusal path reason)
  execute_process(COMMAND ${CHECKER} ${path} RESULT_VARIABLE rc OUTPUT_VARIABLE out TIMEOUT 10)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL " Error! Can not open file: ${path} ... ${reason}\n")
    message(FATAL_ERROR "${path}: exit ${rc}, output '${out}'")
  endif()
endfunction()

set(dir ${WORK_DIR}/usage_files)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
expect_refusal(/nonexistent/missing.ngc "No such file")
# A FIFO without a writer and an endless device are refused at once, not read
# for ever.
execute_process(COMMAND mkfifo ${dir}/fifo.ngc RESULT_VARIABLE rc)
if(rc EQUAL 0)
  expect_refusal(${dir}/fifo.ngc "Not a regular file")
endif()
expect_refusal(/dev/zero "Not a regular file")
# Size 0 by its status, endless when read: refused, not read into memory.
expect_refusal(/proc/self/pagemap "Not a regular file")
# A GCMC program is refused for what it is too, before any compiler is
# looked for.
execute_process(COMMAND mkfifo ${dir}/fifo.gcmc RESULT_VARIABLE rc)
if(rc EQUAL 0)
  expect_refusal(${dir}/fifo.gcmc "Not a regular file")
endif()

# "-" reads the whole program from standard input and checks it.
file(WRITE ${dir}/bad.ngc "G0 X1\nG7\nM2\n")
execute_process(COMMAND ${CHECKER} - INPUT_FILE ${dir}/bad.ngc RESULT_VARIABLE rc OUTPUT_VARIABLE out TIMEOUT 10)
set(expected "Start checking: -\nLine 2:  Error! G7 and G8 does not support yet\nChecking completed with 1 error.\n")
if(NOT rc EQUAL 1 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "standard input: exit ${rc}, output '${out}'")
endif()

# A pipe named by its path cannot be read the way a file is: refused at once
# with its reason, never checked as an empty program.
execute_process(COMMAND bash -c "cat \"$1\" | \"$0\" /dev/stdin" ${CHECKER} ${dir}/bad.ngc
                RESULT_VARIABLE rc OUTPUT_VARIABLE out TIMEOUT 10)
if(NOT rc EQUAL 2 OR NOT out STREQUAL " Error! Can not open file: /dev/stdin ... Not a regular file\n")
  message(FATAL_ERROR "pipe as /dev/stdin: exit ${rc}, output '${out}'")
endif()

# "--" ends the options: a file whose name starts with a dash.
file(WRITE ${dir}/-dash.ngc "M2\n")
execute_process(COMMAND ${CHECKER} -- -dash.ngc WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "-- -dash.ngc: exit ${rc}, expected 0")
endif()

# An output that cannot be written is a failure, whatever the program.
if(EXISTS /dev/full)
  foreach(mode "" "--stats" "--trace")
    execute_process(COMMAND ${CHECKER} ${mode} ${dir}/-dash.ngc OUTPUT_FILE /dev/full RESULT_VARIABLE rc TIMEOUT 10)
    if(NOT rc EQUAL 2)
      message(FATAL_ERROR "output to /dev/full ${mode}: exit ${rc}, expected 2")
    endif()
  endforeach()
endif()

# A file name that is no UTF-8 is quoted as valid UTF-8 (bash writes the
# byte 0xFF into the name).
execute_process(COMMAND bash -c "\"$0\" \"$1\"$'\\xff'.ngc" ${CHECKER} ${dir}/bad
                RESULT_VARIABLE rc OUTPUT_VARIABLE out TIMEOUT 10)
if(NOT rc EQUAL 2 OR NOT out STREQUAL " Error! Can not open file: ${dir}/bad?.ngc ... No such file\n")
  message(FATAL_ERROR "file name not UTF-8: exit ${rc}, output '${out}'")
endif()

# --version names the build's version; --help goes to standard output.
execute_process(COMMAND ${CHECKER} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "brelvo-check ${VERSION_TEXT}\n")
  message(FATAL_ERROR "--version: exit ${rc}, output '${out}', expected 'brelvo-check ${VERSION_TEXT}'")
endif()
foreach(option --help -h)
  execute_process(COMMAND ${CHECKER} ${option} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: brelvo-check " OR NOT out MATCHES "--version" OR err)
    message(FATAL_ERROR "${option}: exit ${rc}, output '${out}', errors '${err}'")
  endif()
endforeach()
