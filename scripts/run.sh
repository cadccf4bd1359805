#!/usr/bin/env bash
# Installs what is needed, builds Brelvo and runs its main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Only what it runs: the editor and the checker, not the tests.
"$root/scripts/build.sh" brelvo brelvo-check
build=${BRELVO_BUILD_DIR:-$root/build}
if [ -x "$build/editorwx/brelvo" ]; then
  # The editor takes its data folders ("preferences", "resources", ...) from
  # the working directory when it has them: start it in data/, with the
  # files named made absolute first.
  args=()
  for arg in "${@:-$root/data/samples/bracket.ngc}"; do
    case "$arg" in
      -*) args+=("$arg") ;;
      *) args+=("$(realpath -m -- "$arg")") ;;
    esac
  done
  cd "$root/data"
  exec "$build/editorwx/brelvo" "${args[@]}"
fi
exec "$build/tools/brelvo-check/brelvo-check" --stats "${@:-$root/data/samples/bracket.ngc}"
