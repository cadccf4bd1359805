#!/usr/bin/env bash
# The 3D view on a generated program of 1M lines (or the count given):
# time from "3D view" to the first full frame, frames per second while
# rotating with mouse drags, and memory per path point. Release build, under
# Xvfb unless a display is set.
#   bash bench/run_view3d.sh [LINES]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRELVO_VIEW3D_BENCH_DIR:-$root/build-view3d-bench}
lines=${1:-1000000}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVO_TESTS=OFF -DBRELVO_BENCH=ON >/dev/null
cmake --build "$build" --target view3d_bench gen_program >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/gen_program" "$lines" > "$tmp/program.ngc"
echo "program: $lines lines"
if [ -n "${DISPLAY:-}" ]; then
  "$build/bench/view3d_bench" "$tmp/program.ngc"
else
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/view3d_bench" "$tmp/program.ngc"
fi
