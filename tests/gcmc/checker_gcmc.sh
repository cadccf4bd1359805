#!/usr/bin/env bash
# brelvo-check on GCMC programs with the stand-in compiler: the compiler's
# messages as the output pane shows them, the check of the produced G-code,
# and the exit status (1 compiler or checker errors, 2 no compiler).
#   checker_gcmc.sh CHECKER FAKE_GCMC DATA_DIR
set -u
checker=$1 fake=$2 data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config PATH=/usr/bin:/bin
fail=0
expect() { # NAME STATUS EXPECTED-OUTPUT ARGS...
  local name=$1 status=$2 expected=$3; shift 3
  local out rc
  out=$(cd "$data" && "$checker" "$@" 2>&1)
  rc=$?
  out=$(sed -e 's#/[^ ]*/brelvo-[A-Za-z0-9]\{6\}/#TMP/#g' -e 's#\(\.nc\)\.[A-Za-z0-9]\{6\}#\1.XXXXXX#g' <<<"$out")
  if [ "$rc" != "$status" ] || [ "$out" != "$expected" ]; then
    echo "FAIL: $name (status $rc, expected $status)"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$out")
    fail=1
  fi
}

cat >"$work/good part.gcmc" <<'G'
//! stderr good part.gcmc:1:1: Runtime message(): two
//! stderr lines
//! gcode G1 X10 F100
G
expect success 0 "Start converting...
$fake -o 'TMP/.good part.nc.XXXXXX' -q --include=$data/library --precision=4 --prologue=TMP/prologue.nc --epilogue=TMP/epilogue.nc 'good part.gcmc'
Line 1: File: good part.gcmc:  two
Line 1: lines
Converting completed with no error
Start checking: good part.nc
Checking completed with no error" --gcmc "$fake" "$work/good part.gcmc"

cat >"$work/bad.gcmc" <<'G'
//! stderr bad.gcmc:3:5: error: ';' expected
//! exit 1
G
expect compiler-error 1 "Start converting...
$fake -o TMP/.bad.nc.XXXXXX -q --include=$data/library --precision=4 --prologue=TMP/prologue.nc --epilogue=TMP/epilogue.nc bad.gcmc
Line 3:  Error! File: bad.gcmc:  ';' expected
Converting completed with errors" --gcmc "$fake" "$work/bad.gcmc"

cat >"$work/crash.gcmc" <<'G'
//! crash
G
expect crash 1 "Start converting...
$fake -o TMP/.crash.nc.XXXXXX -q --include=$data/library --precision=4 --prologue=TMP/prologue.nc --epilogue=TMP/epilogue.nc crash.gcmc
 Error! The GCMC compiler was ended by SIGSEGV.
Converting completed with errors" --gcmc "$fake" "$work/crash.gcmc"

cat >"$work/feed.gcmc" <<'G'
//! gcode G1 X10
G
expect check-error 1 "Start converting...
$fake -o TMP/.feed.nc.XXXXXX -q --include=$data/library --precision=4 --prologue=TMP/prologue.nc --epilogue=TMP/epilogue.nc feed.gcmc
Converting completed with no error
Start checking: feed.nc
Line 2:  Error! Cannot feed with zero feed rate
Checking completed with 1 error." --gcmc "$fake" "$work/feed.gcmc"

expect no-compiler 2 " Error! File $work/none not found.
 Error! Give the compiler with --gcmc COMPILER, or choose it with \"GCMC compiler...\" in the editor's Preferences menu." \
  --gcmc "$work/none" "$work/bad.gcmc"
expect no-source 2 " Error! File $work/absent.gcmc not found." --gcmc "$fake" "$work/absent.gcmc"

# The compiler chosen in the editor's settings is used without --gcmc.
mkdir -p "$work/config/Brelvo"
printf '[GCMC]\nCompiler=%s\n' "$fake" >"$work/config/Brelvo/Brelvo.conf"
out=$(cd "$data" && "$checker" "$work/bad.gcmc")
grep -q "^$fake -o " <<<"$out" || { echo "FAIL: the compiler setting is not used"; fail=1; }
exit $fail
