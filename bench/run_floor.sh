#!/usr/bin/env bash
# brelvo-check against the floor of reading (bench/read_floor: the same file
# split into lines, every number parsed by hand) on a program of mixed moves
# (gen_program's, 1M lines, or the files given). Release build. Prints the
# best of five wall times, the peak memory of each and the ratio (target:
# the plain check within 3x the floor).
#   bash bench/run_floor.sh [PROGRAM...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRELVO_BENCH_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVO_INTERPRETER_ONLY=ON -DBRELVO_TESTS=OFF -DBRELVO_BENCH=ON >/dev/null
cmake --build "$build" --target brelvo-check gen_program read_floor >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ $# -eq 0 ]; then
  "$build/bench/gen_program" 1000000 > "$tmp/p1000000.ngc"
  set -- "$tmp/p1000000.ngc"
fi

# Best of five wall times and the largest peak (kB) of a command.
best_of_five() {
  local best= peak=0
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f "%e %M" -o "$tmp/t" "$@" > /dev/null || true
    local t kb
    read -r t kb < <(tail -n1 "$tmp/t")
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
    if [ "$kb" -gt "$peak" ]; then peak=$kb; fi
  done
  echo "$best $peak"
}

for program in "$@"; do
  read -r floor floor_kb < <(best_of_five "$build/bench/read_floor" "$program")
  read -r check check_kb < <(best_of_five "$build/tools/brelvo-check/brelvo-check" "$program")
  read -r stats stats_kb < <(best_of_five "$build/tools/brelvo-check/brelvo-check" --stats "$program")
  printf '%s\n  floor  %ss peak=%sMB\n  check  %ss peak=%sMB  %.2fx the floor\n  stats  %ss peak=%sMB  %.2fx the check\n' \
    "$(basename "$program")" "$floor" "$((floor_kb / 1024))" "$check" "$((check_kb / 1024))" \
    "$(awk "BEGIN{print $check / ($floor > 0 ? $floor : 0.01)}")" "$stats" "$((stats_kb / 1024))" \
    "$(awk "BEGIN{print $stats / ($check > 0 ? $check : 0.01)}")"
done
