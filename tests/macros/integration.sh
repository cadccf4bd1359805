#!/usr/bin/env bash
# Builds the real GCMC compiler (once, into the build folder) and compiles
# every shipped macro with it.
#   integration.sh TEST_BINARY GCMC_SHARED_DIR BUILD_DIR
set -u
binary=$1 shared=$2 build=$3
compiler=$("$shared/build-gcmc.sh" "$build/gcmc-real" | tail -n1) || {
  echo "FAIL: the GCMC compiler could not be built"; exit 1; }
BRELVO_REAL_GCMC=$compiler exec "$binary"
