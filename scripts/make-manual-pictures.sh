#!/usr/bin/env bash
# Makes the pictures of the user manual under a virtual display: starts the
# built editor on the sample program (English interface, fresh settings),
# takes a picture of the main window, clicks "Check" and "3D view" and takes
# one after each, and writes them to data/resources/manual/images (shared by
# every language of the manual). Needs Xvfb, xdotool and ImageMagick.
#
#   scripts/make-manual-pictures.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-${BRELVO_BUILD_DIR:-$root/build}}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build"
fi
program=$build/editorwx/brelvo
[ -x "$program" ] || cmake --build "$build" -j "${BRELVO_JOBS:-$(nproc)}" --target brelvo
images=$root/data/resources/manual/images
mkdir -p "$images"

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config/Brelvo" "$work/home"
printf '[QUORVEL]\nLanguage=0\n' > "$work/config/Brelvo/Brelvo.conf"

cd "$root/data"
HOME=$work/home XDG_CONFIG_HOME=$work/config "$program" "$root/data/samples/bracket.ngc" 2>/dev/null &
pid=$!
window=
for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --pid "$pid" --name 'Brelvo' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "the editor did not come up" >&2; exit 1; }
# A fixed size and place, so that the page's buttons are where the clicks go.
xdotool windowsize "$window" 1100 700
xdotool windowmove "$window" 0 0
sleep 3
import -window "$window" "$images/main-window.png"

click() { xdotool mousemove "$1" "$2" click 1; }
click 760 78   # "Check"
sleep 3
import -window "$window" "$images/checked.png"
click 850 78   # "3D view"
sleep 4
xdotool mousemove 1 699
sleep 1
import -window "$window" "$images/view3d.png"
echo "pictures written to $images"
