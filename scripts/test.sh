#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test:
#   1. the full build and its test suite (GUI tests under Xvfb);
#   2. the interpreter, the checker, the toolkit-free core libraries and
#      their tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
#      corpus included;
#   3. the job stress tests, the parameter store's concurrency test and the
#      update query's tests under ThreadSanitizer;
#   4. the Debian package: built, its contents checked, its programs run;
#   5. each fuzz target for a short time (BRELVO_FUZZ_SECONDS, default 30;
#      0 skips it), see tests/fuzz/README.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${BRELVO_JOBS:-$(nproc)}
"$root/scripts/setup.sh"

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Paths relative to the checkout, so that a fresh clone elsewhere hits the cache.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export GTEST_COLOR=no

build=${BRELVO_BUILD_DIR:-$root/build}
# Warnings are errors here: the build has none and keeps it so.
BRELVO_CMAKE_ARGS="-DBRELVO_WERROR=ON" "$root/scripts/build.sh"
# The real GCMC compiler for the conversion's integration test, built once
# into the build folder from the shared source release (through ccache).
gcmc_shared=$root/../shared/gcmc
if [ -x "$gcmc_shared/build-gcmc.sh" ]; then
  CC="ccache cc" "$gcmc_shared/build-gcmc.sh" "$build/gcmc-real" >/dev/null
else
  echo "GCMC integration test skipped: $gcmc_shared (source release and examples) is missing"
fi
echo "== tests =="
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
count() { grep -Eo "$1" | grep -Eo '[0-9]+' | tail -n1; }
# A skipped test is counted as skipped, not as passed.
passed=0
skipped=0
add_ctest_counts() {
  local total skips
  total=$(count 'out of [0-9]+' < "$summary")
  skips=$(grep -c '(Skipped)$' "$summary" || true)
  passed=$((passed + total - skips))
  skipped=$((skipped + skips))
}
add_gtest_counts() {
  passed=$((passed + $(count 'PASSED  \] [0-9]+' < "$summary")))
  skipped=$((skipped + $(count 'SKIPPED \] [0-9]+ test' < "$summary" || echo 0)))
}
(cd "$build" && xvfb-run -a -s "-screen 0 1280x800x24" \
   ctest --output-on-failure -j "$jobs" --timeout 900) | tee "$summary"
add_ctest_counts

asan=${BRELVO_ASAN_DIR:-$root/build-asan}
if [ ! -f "$asan/build.ninja" ]; then
  cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DBRELVO_INTERPRETER_ONLY=ON -DBRELVO_SANITIZE=address,undefined -DBRELVO_WERROR=ON
fi
cmake --build "$asan" -j "$jobs"
echo "== tests under sanitizers =="
(cd "$asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j "$jobs" --timeout 1800) | tee "$summary"
add_ctest_counts

# 3. The page jobs' start/stop/close stress tests, the parameter store shared
#    by the jobs and the update query's worker thread under ThreadSanitizer.
#    The toolkit's own libraries are not instrumented; their reports are
#    listed in tests/gui/tsan.supp.
tsan=${BRELVO_TSAN_DIR:-$root/build-tsan}
if [ ! -f "$tsan/build.ninja" ]; then
  cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELVO_SANITIZE=thread -DBRELVO_WERROR=ON
fi
cmake --build "$tsan" -j "$jobs" --target gui_job_tests interpreter_tests brelvo_update_tests
echo "== thread stress tests under ThreadSanitizer =="
export TSAN_OPTIONS="suppressions=$root/tests/gui/tsan.supp:halt_on_error=1"
xvfb-run -a -s "-screen 0 1280x800x24" "$tsan/tests/gui/gui_job_tests" | tee "$summary"
add_gtest_counts
"$tsan/tests/interpreter/interpreter_tests" --gtest_filter='EnvironmentSimple.Concurrent*' | tee "$summary"
add_gtest_counts
"$tsan/tests/update/brelvo_update_tests" | tee "$summary"
add_gtest_counts
unset TSAN_OPTIONS

# 4. The Debian package from the main build, checked unpacked.
echo "== Debian package =="
xvfb-run -a -s "-screen 0 1280x800x24" "$root/scripts/build-package.sh" "$build"
passed=$((passed + 1))

# 5. A short fuzzing run of every target.
if [ "${BRELVO_FUZZ_SECONDS:-30}" != 0 ]; then
  echo "== fuzzing =="
  "$root/tests/fuzz/run.sh" "${BRELVO_FUZZ_SECONDS:-30}"
fi

echo "all: $passed passed, $skipped skipped, 0 failed"
