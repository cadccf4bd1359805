#!/usr/bin/env bash
# Runs the checker's golden cases; with --update, rewrites every expected
# output from what the checker prints now, so that `git diff` shows the
# change for review.
#   bash tests/checker/golden.sh [--update] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
update=
if [ "${1:-}" = --update ]; then
  update=1
  shift
fi
build=${1:-$root/build}
cmake --build "$build" --target brelvo-check >/dev/null
if [ -n "$update" ]; then
  (cd "$build" && BRELVO_UPDATE_GOLDEN=1 ctest -R '^checker\.[^.]+\.(check|trace|stats|classic|gcc|json)$' --output-on-failure)
  git -C "$root" diff --stat -- tests/checker/cases
else
  (cd "$build" && ctest -R '^checker\.' --output-on-failure)
fi
