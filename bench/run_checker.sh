#!/usr/bin/env bash
# Times brelvo-check and brelvo-check --stats on 100k and 1M line programs
# (Release build). Prints wall time and peak memory for each run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRELVO_BENCH_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVO_INTERPRETER_ONLY=ON -DBRELVO_TESTS=OFF -DBRELVO_BENCH=ON >/dev/null
cmake --build "$build" --target brelvo-check gen_program >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for n in 100000 1000000; do
  "$build/bench/gen_program" $n > "$tmp/p$n.ngc"
  for mode in "" --stats; do
    /usr/bin/time -f "%e %M" -o "$tmp/t" "$build/tools/brelvo-check/brelvo-check" $mode "$tmp/p$n.ngc" > "$tmp/out" || true
    read -r secs kb < <(tail -n1 "$tmp/t")
    points=$(grep -m1 '^Points:' "$tmp/out" | awk '{print $2}' || true)
    printf '%-8s lines=%-8s time=%ss peak=%sMB %s %s\n' "${mode:-check}" "$n" "$secs" "$((kb / 1024))" \
      "${points:+points=$points}" "$(tail -n1 "$tmp/out" | head -c 60)"
  done
done
