#!/usr/bin/env bash
# Installs what is needed, builds Brelvo and runs its main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${BRELVO_BUILD_DIR:-$root/build}
if [ -x "$build/editorwx/brelvo" ]; then
  exec "$build/editorwx/brelvo" "${@:-$root/data/samples/bracket.ngc}"
fi
exec "$build/tools/brelvo-check/brelvo-check" --stats "${@:-$root/data/samples/bracket.ngc}"
