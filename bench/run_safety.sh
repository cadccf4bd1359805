#!/usr/bin/env bash
# What the safety checks cost: brelvo-check (Release build) on the 1M-line
# synthetic program with every check on and the machine's travel set, and
# with every check off, in turn, RUNS times each (default 7). Prints the
# median CPU seconds (user + sys) of each and their ratio; the checks are
# meant to add at most 10 %.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRELVO_BENCH_DIR:-$root/build-release}
runs=${RUNS:-7}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVO_INTERPRETER_ONLY=ON -DBRELVO_TESTS=OFF -DBRELVO_BENCH=ON >/dev/null
cmake --build "$build" --target brelvo-check gen_program >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/gen_program" 1000000 > "$tmp/p.ngc"
checker="$build/tools/brelvo-check/brelvo-check"
on=(--no-preferences --travel X=-100:2000 --travel Y=-100:200000 --travel Z=-50:100)
off=(--no-preferences --safety all=off)
cpu() {
  /usr/bin/time -f "%U %S" -o "$tmp/t" "$checker" "$@" "$tmp/p.ngc" > /dev/null || true
  awk '{ printf "%.3f\n", $1 + $2 }' "$tmp/t"
}
"$checker" "${off[@]}" "$tmp/p.ngc" > /dev/null || true  # warm-up
for ((i = 0; i < runs; i++)); do
  cpu "${on[@]}" >> "$tmp/on"
  cpu "${off[@]}" >> "$tmp/off"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
m_on=$(median "$tmp/on")
m_off=$(median "$tmp/off")
printf 'checks on  %ss\nchecks off %ss\nratio      %s\n' "$m_on" "$m_off" "$(awk -v a="$m_on" -v b="$m_off" 'BEGIN { printf "%.3f", a / b }')"
