#!/usr/bin/env bash
# The page's check and draw jobs against the command-line checker on the same
# programs: bench/gen_program's program of 1M lines (or the count given) and
# any program files given after it. Prints each job's time, the checker's
# times and their ratios (targets: check <= 1.3x the checker, drawing
# <= 1.5x "brelvo-check --stats"). Release build, under Xvfb unless a display
# is set.
#   bash bench/run_jobs.sh [LINES [PROGRAM...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRELVO_JOBS_BENCH_DIR:-$root/build-jobs-bench}
lines=${1:-1000000}
shift || true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVO_TESTS=OFF -DBRELVO_BENCH=ON >/dev/null
cmake --build "$build" --target jobs_bench gen_program brelvo-check >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/gen_program" "$lines" > "$tmp/program.ngc"

# Best of three wall times of a command, in seconds.
best_of_three() {
  local best=
  for _ in 1 2 3; do
    /usr/bin/time -f "%e" -o "$tmp/t" "$@" > /dev/null || true
    local t
    t=$(tail -n1 "$tmp/t")
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
  done
  echo "$best"
}

run() {
  local program=$1
  echo "program: $program ($(wc -l < "$program") lines)"
  local check stats
  check=$(best_of_three "$build/tools/brelvo-check/brelvo-check" "$program")
  stats=$(best_of_three "$build/tools/brelvo-check/brelvo-check" --stats "$program")
  echo "brelvo-check:         $check s"
  echo "brelvo-check --stats: $stats s"
  local out
  if [ -n "${DISPLAY:-}" ]; then
    out=$("$build/bench/jobs_bench" "$program" 3)
  else
    out=$(xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/jobs_bench" "$program" 3)
  fi
  echo "$out"
  local cj dj
  cj=$(awk '/^check job:/{print $3}' <<<"$out")
  dj=$(awk '/^draw  job:/{print $3}' <<<"$out")
  awk -v c="$cj" -v d="$dj" -v k="$check" -v s="$stats" \
    'BEGIN{printf "check job / checker: %.2fx (target <= 1.3)\ndraw job / --stats:  %.2fx (target <= 1.5)\n", c/k, d/s}'
}

run "$tmp/program.ngc"
for program in "$@"; do
  run "$program"
done
