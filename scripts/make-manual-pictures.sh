#!/usr/bin/env bash
# Makes the pictures of the user manual under a virtual display: the GUI test
# binary opens the sample program in the real main frame, checks it and
# draws it, and saves a picture after each step; they are copied into
# data/resources/manual/images (shared by every language of the manual).
#
#   scripts/make-manual-pictures.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${BRELVO_BUILD_DIR:-$root/build}}
cmake --build "$build" -j "${BRELVO_JOBS:-$(nproc)}" --target gui_tests
xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/gui/gui_tests" \
    --gtest_also_run_disabled_tests --gtest_filter='FrameTest.DISABLED_ManualPictures'
images=$root/data/resources/manual/images
mkdir -p "$images"
for name in main-window checked view3d; do
    cp "$build/tests/gui/$name.png" "$images/$name.png"
done
echo "pictures written to $images"
