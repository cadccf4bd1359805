#!/usr/bin/env bash
# Configures and builds Brelvo into build/ (Release with debug info).
# Extra arguments are passed to the build tool (e.g. a target name).
# BRELVO_CMAKE_ARGS adds configure options (the test command turns warnings
# into errors with it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRELVO_BUILD_DIR:-$root/build}
jobs=${BRELVO_JOBS:-$(nproc)}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# The window layer and the GUI tests use precompiled headers: the cache needs
# to be told that their time stamps and defines do not matter.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${BRELVO_CMAKE_ARGS:-}
elif [ -n "${BRELVO_CMAKE_ARGS:-}" ]; then
  cmake "$build" ${BRELVO_CMAKE_ARGS}
fi
cmake --build "$build" -j "$jobs" -- "$@"
