#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test:
#   1. the full build and its test suite (GUI tests under Xvfb);
#   2. the interpreter, the checker and their tests again under
#      AddressSanitizer and UndefinedBehaviorSanitizer, corpus included;
#   3. the job stress tests under ThreadSanitizer;
#   4. the Debian package: built, its contents checked, its programs run.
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
(cd "$build" && xvfb-run -a -s "-screen 0 1280x800x24" \
   ctest --output-on-failure -j "$jobs" --timeout 900) | tee "$summary"
passed=$(count 'out of [0-9]+' < "$summary")

asan=${BRELVO_ASAN_DIR:-$root/build-asan}
if [ ! -f "$asan/build.ninja" ]; then
  cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DBRELVO_INTERPRETER_ONLY=ON -DBRELVO_SANITIZE=address,undefined -DBRELVO_WERROR=ON
fi
cmake --build "$asan" -j "$jobs"
echo "== tests under sanitizers =="
(cd "$asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j "$jobs" --timeout 1800) | tee "$summary"
passed=$((passed + $(count 'out of [0-9]+' < "$summary")))

# 3. The page jobs' start/stop/close stress tests under ThreadSanitizer.
#    The toolkit's own libraries are not instrumented; their reports are
#    listed in tests/gui/tsan.supp.
tsan=${BRELVO_TSAN_DIR:-$root/build-tsan}
if [ ! -f "$tsan/build.ninja" ]; then
  cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRELVO_SANITIZE=thread -DBRELVO_WERROR=ON
fi
cmake --build "$tsan" -j "$jobs" --target gui_tests
echo "== thread stress tests under ThreadSanitizer =="
TSAN_OPTIONS="suppressions=$root/tests/gui/tsan.supp:halt_on_error=1" \
  xvfb-run -a -s "-screen 0 1280x800x24" "$tsan/tests/gui/gui_tests" \
  --gtest_filter='FilePageJobsTest.*:Worker.*:Simulation*:TransformJobTest.*' | tee "$summary"
passed=$((passed + $(count 'PASSED  \] [0-9]+' < "$summary")))

# 4. The Debian package from the main build, checked unpacked.
echo "== Debian package =="
xvfb-run -a -s "-screen 0 1280x800x24" "$root/scripts/build-package.sh" "$build"
passed=$((passed + 1))

echo "all: $passed passed, 0 failed"
