# Many files and folders: each checked, the output grouped per file in the
# order given whatever the number of jobs, a folder walked for its
# programs, one unreadable file among them, the exit status the worst.
set(dir ${WORK_DIR}/many_files)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/folder/sub ${dir}/empty)
file(WRITE ${dir}/good.ngc "G0 Z5\nM2\n")
file(WRITE ${dir}/bad.ngc "G0 Z5\nG7\nM2\n")
file(WRITE ${dir}/folder/b.tap "G0 Z5\nM2\n")
file(WRITE ${dir}/folder/a.cnc "G0 Z-1\nG0 X5\nG0 Z5\nM2\n")
file(WRITE ${dir}/folder/sub/c.NC "M3\nM2\n")
file(WRITE ${dir}/folder/notes.txt "not a program\n")

function(run_checker)
  execute_process(COMMAND ${CHECKER} --no-preferences ${ARGN} WORKING_DIRECTORY ${dir}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  set(rc ${rc} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(expected "Start checking: good.ngc
Checking completed with no error
 Error! Can not open file: ${dir}/missing.ngc ... No such file
Start checking: a.cnc
Line 1:  Warning! Rapid move below the safe height (Z-1.000 < 0.000)
Line 2:  Warning! Rapid move below the safe height (Z-1.000 < 0.000)
Checking completed with no error
Start checking: b.tap
Checking completed with no error
Start checking: c.NC
Line 2:  Warning! Program ends with the spindle on (no M5 before the end)
Checking completed with no error
Start checking: bad.ngc
Line 2:  Error! G7 and G8 does not support yet
Checking completed with 1 error.
")
foreach(jobs 1 3 8)
  run_checker(--jobs ${jobs} good.ngc missing.ngc folder bad.ngc)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "--jobs ${jobs}: exit ${rc}, output:\n${out}")
  endif()
endforeach()

# Without the unreadable file the worst is the error of bad.ngc.
run_checker(-j2 folder bad.ngc good.ngc)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "errors: exit ${rc}, expected 1")
endif()

# A folder without programs is said to be one.
run_checker(empty good.ngc)
if(NOT rc EQUAL 2 OR NOT out MATCHES "^ Error! No programs in the folder: empty\nStart checking: good.ngc\n")
  message(FATAL_ERROR "empty folder: exit ${rc}, output '${out}'")
endif()

# Compiler-style lines: only the problems, each with its file and line.
run_checker(--format=gcc good.ngc missing.ngc folder bad.ngc)
set(expected "${dir}/missing.ngc: error: Can not open file: ${dir}/missing.ngc ... No such file
folder/a.cnc:1:1: warning: Rapid move below the safe height (Z-1.000 < 0.000)
folder/a.cnc:2:1: warning: Rapid move below the safe height (Z-1.000 < 0.000)
folder/sub/c.NC:2:1: warning: Program ends with the spindle on (no M5 before the end)
bad.ngc:2:1: error: G7 and G8 does not support yet
")
string(REPLACE "${dir}/missing.ngc:" "missing.ngc:" expected "${expected}")
if(NOT rc EQUAL 2 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "gcc format: exit ${rc}, output:\n${out}")
endif()

# One JSON document for all the files, read back by a parser.
run_checker(--format=json --stats good.ngc missing.ngc folder bad.ngc)
string(JSON count LENGTH "${out}" files)
string(JSON worst GET "${out}" exit)
string(JSON errors GET "${out}" counts errors)
string(JSON warnings GET "${out}" counts warnings)
if(NOT rc EQUAL 2 OR NOT count EQUAL 6 OR NOT worst EQUAL 2 OR NOT errors EQUAL 2 OR NOT warnings EQUAL 3)
  message(FATAL_ERROR "json: exit ${rc}, ${count} files, exit ${worst}, ${errors} errors, ${warnings} warnings")
endif()
string(JSON name GET "${out}" files 1 file)
string(JSON missing_exit GET "${out}" files 1 exit)
string(JSON missing_line TYPE "${out}" files 1 messages 0 line)
string(JSON code GET "${out}" files 2 messages 0 code)
string(JSON line GET "${out}" files 2 messages 1 line)
string(JSON level GET "${out}" files 5 messages 0 level)
string(JSON rapid GET "${out}" files 0 stats lengths rapid)
if(NOT name STREQUAL "missing.ngc" OR NOT missing_exit EQUAL 2 OR NOT missing_line STREQUAL "NULL"
   OR NOT code STREQUAL "rapid-below-safe-height" OR NOT line EQUAL 2 OR NOT level STREQUAL "error"
   OR NOT rapid STREQUAL "5.0")
  message(FATAL_ERROR "json: '${name}' ${missing_exit} ${missing_line} ${code} ${line} ${level} ${rapid}\n${out}")
endif()
