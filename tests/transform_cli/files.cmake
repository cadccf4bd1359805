# brelvo-transform's files and command line: -o replaces a file whole (also
# the input itself), a failure leaves it untouched, and wrong usage or an
# unreadable file exit with 2.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(program ${WORK}/part.ngc)
file(WRITE ${program} "G1 X1 Y1\nG1 X2 (X)\n")

function(expect_rc rc expected what)
  if(NOT rc STREQUAL expected)
    message(FATAL_ERROR "${what}: exit ${rc}, expected ${expected}")
  endif()
endfunction()

# In place.
execute_process(COMMAND ${TOOL} --mul 2 --words X -o ${program} ${program}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
expect_rc("${rc}" 0 "in place")
file(READ ${program} text)
if(NOT text STREQUAL "G1 X2 Y1\nG1 X4 (X)\n" OR NOT out STREQUAL "")
  message(FATAL_ERROR "in place: '${text}', output '${out}'")
endif()

# Into another file, lines 2-2 only.
execute_process(COMMAND ${TOOL} --lines 2-2 --set 0 --words x -o ${WORK}/out.ngc ${program} RESULT_VARIABLE rc)
expect_rc("${rc}" 0 "other file")
file(READ ${WORK}/out.ngc text)
if(NOT text STREQUAL "G1 X2 Y1\nG1 X0 (X)\n")
  message(FATAL_ERROR "other file: '${text}'")
endif()

# A failing expression writes nothing.
execute_process(COMMAND ${TOOL} --expr X=X+Q -o ${program} ${program} RESULT_VARIABLE rc ERROR_VARIABLE err)
expect_rc("${rc}" 1 "failing expression")
file(READ ${program} text)
if(NOT text STREQUAL "G1 X2 Y1\nG1 X4 (X)\n" OR NOT err STREQUAL "Line 1: Error Q does not exist in the input string pos: 2\n")
  message(FATAL_ERROR "failing expression: '${text}', '${err}'")
endif()

# An output folder that does not exist.
execute_process(COMMAND ${TOOL} --add 1 --words X -o ${WORK}/missing/out.ngc ${program}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
expect_rc("${rc}" 2 "unwritable output")

# Files in UTF-16 and in a code page are written back in their encoding;
# a file left unchanged keeps every byte.
foreach(encoding utf16 cp1251)
  execute_process(COMMAND ${TOOL} --add 0.5 --words X -o ${WORK}/${encoding}.ngc ${CASES}/${encoding}.ngc
                  RESULT_VARIABLE rc)
  expect_rc("${rc}" 0 "${encoding}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${encoding}.ngc ${CASES}/${encoding}.expected
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${encoding}: the result is not ${CASES}/${encoding}.expected")
  endif()
  execute_process(COMMAND ${TOOL} --add 0 --words XYZF -o ${WORK}/${encoding}.ngc ${CASES}/${encoding}.ngc
                  RESULT_VARIABLE rc)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${encoding}.ngc ${CASES}/${encoding}.ngc
                  RESULT_VARIABLE differs)
  if(differs OR NOT rc STREQUAL 0)
    message(FATAL_ERROR "${encoding}: a transformation that changes nothing changed bytes (exit ${rc})")
  endif()
endforeach()

# An empty output name is refused, not taken as the standard output.
execute_process(COMMAND ${TOOL} --add 1 --words X -o "" ${program} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
expect_rc("${rc}" 2 "-o ''")
if(NOT out STREQUAL "" OR NOT err MATCHES "-o needs a file name")
  message(FATAL_ERROR "-o '': output '${out}', errors '${err}'")
endif()

# Wrong command lines and files that cannot be read: a FIFO without a
# writer, a device and a file with more bytes than its size end at once.
execute_process(COMMAND mkfifo ${WORK}/fifo.ngc RESULT_VARIABLE rc)
expect_rc("${rc}" 0 "mkfifo")
foreach(args
    ""
    "${program}"
    "--add 1 ${program}"
    "--words X ${program}"
    "--add 1 --words X"
    "--add x --words X ${program}"
    "--add 1 --sub 1 --words X ${program}"
    "--add 1 --words XG ${program}"
    "--add 1 --words X --expr X=1 ${program}"
    "--expr Q=1 ${program}"
    "--expr X ${program}"
    "--rotate 90 --expr X=1 ${program}"
    "--rotate 1,5 ${program}"
    "--plane XY --add 1 --words X ${program}"
    "--rotate 90 --plane XX ${program}"
    "--rotate 90 --centre 1,2 ${program}"
    "--min 1 --add 1 --words X ${program}"
    "--lines 0-2 --add 1 --words X ${program}"
    "--lines 3-2 --add 1 --words X ${program}"
    "--lines 3-4 --add 1 --words X ${program}"
    "--lines 2 --add 1 --words X ${program}"
    "--add 1 --words X ${program} ${program}"
    "--bogus --add 1 --words X ${program}"
    "--add 1 --words X ${WORK}/missing.ngc"
    "--add 1 --words X ${WORK}"
    "--add 1 --words X -o"
    "--min 5 --max -5 --add 1 --words X ${program}"
    "--add 1 --words X /dev/zero"
    "--add 1 --words X /proc/self/pagemap"
    "--add 1 --words X ${WORK}/fifo.ngc"
    "--mirror Z ${program}"
    "--mirror X --centre 1,2,3 ${program}"
    "--mirror X --rotate 90 ${program}"
    "--min 1 --max 2 --mirror X ${program}"
    "--units cm ${program}"
    "--units mm --renumber 1,1 ${program}"
    "--renumber 10 ${program}"
    "--renumber 10,0 ${program}"
    "--renumber -1,2 ${program}"
    "--number-all --mul 2 --words X ${program}"
    "--add 2 --words X --no-arc-scale ${program}")
  separate_arguments(list UNIX_COMMAND "${args}")
  execute_process(COMMAND ${TOOL} ${list} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET)
  expect_rc("${rc}" 2 "'${args}'")
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "'${args}' wrote '${out}'")
  endif()
endforeach()
execute_process(COMMAND ${TOOL} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
expect_rc("${rc}" 0 "--help")
if(NOT out MATCHES "^usage: brelvo-transform")
  message(FATAL_ERROR "--help: '${out}'")
endif()
