#!/usr/bin/env bash
# Times brelvo-check (Release build) on programs that exercise the O-word
# control flow and subroutine lookups:
#   loop   a while loop of 1M iterations with parameter arithmetic in its body
#   calls  20,000 M98 calls of 20,000 numbered subroutines defined after them
#   probe  a loop that probes until the probe touches (#5070), as controller
#          programs do: it must end at its first pass
# Prints wall time and peak memory for each run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRELVO_BENCH_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVO_INTERPRETER_ONLY=ON -DBRELVO_TESTS=OFF >/dev/null
cmake --build "$build" --target brelvo-check >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat > "$tmp/loop.ngc" <<'NGC'
(1M loop iterations with arithmetic in the body)
#<i> = 0
#<sum> = 0
#1 = 0
o100 while [#<i> lt 1000000]
  #<sum> = [#<sum> + #<i> * 2 - [#<i> mod 7]]
  #1 = [#1 + sqrt[#<i>]]
  #<i> = [#<i> + 1]
o100 endwhile
G0 X[#<sum> / 1000000000000]
M2
NGC

awk 'BEGIN { for (i = 1; i <= 20000; i++) print "M98 P" i; print "M2";
             for (i = 1; i <= 20000; i++) { print "O" i; print "G0 X" i % 100; print "M99" } }' > "$tmp/calls.ngc"

cat > "$tmp/probe.ngc" <<'NGC'
G21 G90
#5070 = 1
o10 while [#5070 NE 0]
  G38.2 Z-10 F100
o10 endwhile
G0 Z5
M2
NGC

for name in loop calls probe; do
  /usr/bin/time -f "%e %M" -o "$tmp/t" "$build/tools/brelvo-check/brelvo-check" "$tmp/$name.ngc" > "$tmp/out" || true
  read -r secs kb < <(tail -n1 "$tmp/t")
  printf '%-6s time=%ss peak=%sMB %s\n' "$name" "$secs" "$((kb / 1024))" "$(tail -n1 "$tmp/out" | head -c 60)"
done
