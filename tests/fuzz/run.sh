#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and the
# undefined-behaviour sanitizer with float-cast-overflow) and runs each for
# a fixed time. See tests/fuzz/README.md.
#
#   tests/fuzz/run.sh [SECONDS]      seconds per target (default 60)
#   BRELVO_FUZZ_TARGETS="textdecode jsonreader" tests/fuzz/run.sh
#   BRELVO_FUZZ_DIR                  build folder (default build-fuzz)
#   BRELVO_CORPUS_DIR                real G-code programs used as seeds
#                                    (default ../shared/corpus beside the checkout)
# Exits non-zero when a target crashes, hangs or runs out of memory; the
# input is left in BUILD/artifacts/TARGET/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-${BRELVO_FUZZ_SECONDS:-60}}
build=${BRELVO_FUZZ_DIR:-$root/build-fuzz}
jobs=${BRELVO_JOBS:-$(nproc)}
targets=${BRELVO_FUZZ_TARGETS:-interpreter_log interpreter_view subroutinefiles checkargs textdecode jsonreader transform gcmcoutput gcmclines macrofile transformargs atomicwrite updatereply}
corpus=${BRELVO_CORPUS_DIR:-$root/../shared/corpus}
fuzz=$root/tests/fuzz

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRELVO_INTERPRETER_ONLY=ON -DBRELVO_TESTS=OFF -DBRELVO_FUZZ=ON \
    -DBRELVO_SANITIZE=address,undefined,float-cast-overflow
fi
cmake --build "$build" -j "$jobs" --target $(printf 'fuzz_%s ' $targets)

# Seeds: the regression fixtures and the test programs for every target,
# the real programs for the interpreter, the shipped JSON files for the
# reader. New inputs found go to BUILD/corpus/TARGET and are kept.
seeds_for() {
  case $1 in
    interpreter_*|textdecode)
      echo "$fuzz/regressions/interpreter" "$root/tests/checker/cases"
      [ "$1" = textdecode ] && echo "$fuzz/regressions/textdecode"
      [ -d "$corpus" ] && echo "$corpus"
      ;;
    jsonreader)
      echo "$fuzz/regressions/jsonreader" "$root/data/preferences"
      ;;
    subroutinefiles)
      echo "$fuzz/regressions/subroutinefiles" "$fuzz/regressions/interpreter"
      ;;
    transform|gcmcoutput|gcmclines|checkargs|transformargs|atomicwrite|updatereply)
      echo "$fuzz/regressions/$1"
      ;;
    macrofile)
      echo "$fuzz/regressions/macrofile" "$root/data/macroses"
      ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for target in $targets; do
  work=$build/corpus/$target
  artifacts=$build/artifacts/$target
  mkdir -p "$work" "$artifacts"
  dict=()
  case $target in interpreter_*|subroutinefiles|textdecode) dict=(-dict="$fuzz/gcode.dict") ;; esac
  echo "== fuzzing $target for ${seconds}s =="
  # shellcheck disable=SC2046
  if ! "$build/tests/fuzz/fuzz_$target" "$work" $(seeds_for "$target") "${dict[@]}" \
       -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=32768 \
       -artifact_prefix="$artifacts/" -print_final_stats=1 2>"$build/fuzz_$target.log"; then
    tail -n 40 "$build/fuzz_$target.log"
    echo "fuzz_$target FAILED: the input is in $artifacts; add it to tests/fuzz/regressions/ once fixed"
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/fuzz_$target.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing passed: $targets"
