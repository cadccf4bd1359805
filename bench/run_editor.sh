#!/usr/bin/env bash
# The whole editor window on large programs: open, check, draw, repaint,
# zoom, rotate, theme change, resize, tab switch, simulation and close, with
# each step's time and the longest stall of the event loop (target: none over
# 100 ms; text shown <= 2 s; rotating and zooming >= 30 frames/s, a frame at
# rest <= 0.25 s; resident memory <= 1.5 GB), and the latency of keys
# typed while idle, checking and drawing (target <= 50 ms). Programs:
# bench/gen_program's 1M lines, and any program files given (for example the
# outputs of the shared generators gen_mixed.py and gen_surface.py). Release build, under
# Xvfb unless a display is set.
#   bash bench/run_editor.sh [PROGRAM...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRELVO_EDITOR_BENCH_DIR:-$root/build-editor-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVO_TESTS=OFF -DBRELVO_BENCH=ON >/dev/null
cmake --build "$build" --target editor_bench gen_program >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/gen_program" 1000000 > "$tmp/program.ngc"
if [ -n "${DISPLAY:-}" ]; then
  "$build/bench/editor_bench" "$tmp/program.ngc" "$@"
else
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/editor_bench" "$tmp/program.ngc" "$@"
fi
