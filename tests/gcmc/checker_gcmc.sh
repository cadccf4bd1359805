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
$fake -o 'TMP/good part.nc' -q --include=$data/library --precision=4 --prologue=TMP/prologue.nc --epilogue=TMP/epilogue.nc 'good part.gcmc'
Line 1: File: good part.gcmc:  two
Line 1: lines
Converting completed with no error
Start checking: good part.nc
Line 2:  Warning! Feed move with the spindle off (no M3 or M4 before it)
Checking completed with no error" --gcmc "$fake" "$work/good part.gcmc"

cat >"$work/bad.gcmc" <<'G'
//! stderr bad.gcmc:3:5: error: ';' expected
//! exit 1
G
expect compiler-error 1 "Start converting...
$fake -o TMP/bad.nc -q --include=$data/library --precision=4 --prologue=TMP/prologue.nc --epilogue=TMP/epilogue.nc bad.gcmc
Line 3:  Error! File: bad.gcmc:  ';' expected
Converting completed with errors" --gcmc "$fake" "$work/bad.gcmc"

cat >"$work/crash.gcmc" <<'G'
//! crash
G
expect crash 1 "Start converting...
$fake -o TMP/crash.nc -q --include=$data/library --precision=4 --prologue=TMP/prologue.nc --epilogue=TMP/epilogue.nc crash.gcmc
 Error! The GCMC compiler was ended by SIGSEGV.
Converting completed with errors" --gcmc "$fake" "$work/crash.gcmc"

cat >"$work/feed.gcmc" <<'G'
//! gcode G1 X10
G
expect check-error 1 "Start converting...
$fake -o TMP/feed.nc -q --include=$data/library --precision=4 --prologue=TMP/prologue.nc --epilogue=TMP/epilogue.nc feed.gcmc
Converting completed with no error
Start checking: feed.nc
Line 2:  Error! Cannot feed with zero feed rate
Checking completed with 1 error." --gcmc "$fake" "$work/feed.gcmc"

expect no-compiler 2 " Error! File $work/none not found.
 Error! Give the compiler with --gcmc COMPILER, or choose it with \"GCMC compiler...\" in the editor's Preferences menu." \
  --gcmc "$work/none" "$work/bad.gcmc"
expect no-source 2 " Error! File $work/absent.gcmc not found." --gcmc "$fake" "$work/absent.gcmc"

cat >"$work/hang.gcmc" <<'G'
//! stdout waiting
//! child
G
expect timeout 1 "Start converting...
$fake -o TMP/hang.nc -q --include=$data/library --precision=4 --prologue=TMP/prologue.nc --epilogue=TMP/epilogue.nc hang.gcmc
 Error! waiting
 Error! The GCMC compiler ran longer than 1 s and was stopped.
Converting completed with errors" --gcmc "$fake" --gcmc-timeout 1 "$work/hang.gcmc"
for bad in '' -1 x 99999999999; do
  "$checker" --gcmc "$fake" --gcmc-timeout "$bad" "$work/hang.gcmc" >/dev/null 2>&1
  rc=$?
  [ "$rc" = 2 ] || { echo "FAIL: --gcmc-timeout '$bad': status $rc, expected 2"; fail=1; }
done

# Ended by a signal while the compiler runs: what came so far is printed,
# the compiler's process group is gone, the private folder removed, and the
# checker ends by that signal.
for sig in TERM INT HUP; do
  tmp=$work/tmp-$sig
  mkdir -p "$tmp"
  TMPDIR=$tmp "$checker" --gcmc "$fake" "$work/hang.gcmc" >"$work/out-$sig" 2>&1 &
  pid=$!
  for _ in $(seq 100); do grep -q waiting "$work/out-$sig" && break; sleep 0.05; done
  group=$(pgrep -f -n "^$fake -o")
  kill -s "$sig" "$pid"
  wait "$pid"
  rc=$?
  expected_rc=$((128 + $(kill -l "$sig")))
  [ "$rc" = "$expected_rc" ] || { echo "FAIL: SIG$sig: status $rc, expected $expected_rc"; fail=1; }
  grep -q '^Start converting\.\.\.$' "$work/out-$sig" || { echo "FAIL: SIG$sig: the start line was lost"; fail=1; }
  if [ -z "$group" ]; then
    echo "FAIL: SIG$sig: the compiler did not start"; fail=1
  else
    for _ in $(seq 100); do pgrep -g "$group" >/dev/null || break; sleep 0.05; done
    if pgrep -g "$group" >/dev/null; then echo "FAIL: SIG$sig: the compiler's group survived"; fail=1; fi
  fi
  left=$(ls -A "$tmp")
  [ -z "$left" ] || { echo "FAIL: SIG$sig: left in the temporary folder: $left"; fail=1; }
done

# The compiler chosen in the editor's settings is used without --gcmc.
mkdir -p "$work/config/Brelvo"
printf '[GCMC]\nCompiler=%s\n' "$fake" >"$work/config/Brelvo/Brelvo.conf"
out=$(cd "$data" && "$checker" "$work/bad.gcmc")
grep -q "^$fake -o " <<<"$out" || { echo "FAIL: the compiler setting is not used"; fail=1; }
exit $fail
