#!/usr/bin/env bash
# Converts every example program of the real GCMC compiler through
# brelvo-check, as the editor's Convert does, and compares:
#   - with the corpus's postprocessing definition, the check of the produced
#     G-code must give the same messages and status as the check of the
#     corpus's output of the same program;
#   - with the shipped definition, every program must convert.
#   integration.sh CHECKER GCMC_SHARED_DIR CORPUS_DIR CORPUS_DATA_DIR SHIPPED_DATA_DIR BUILD_DIR
set -u
checker=$1 shared=$2 corpus=$3 corpus_data=$4 shipped_data=$5 build=$6
compiler=$("$shared/build-gcmc.sh" "$build/gcmc-real" | tail -n1) || {
  echo "FAIL: the GCMC compiler could not be built"; exit 1; }
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config   # no user preferences or settings
converted=0 matched=0 shipped=0 total=0 fail=0
for src in "$shared"/examples/*.gcmc; do
  case "$src" in *.inc.gcmc) continue ;; esac
  name=$(basename "$src" .gcmc)
  total=$((total + 1))
  out=$(cd "$corpus_data" && timeout 120 "$checker" --gcmc "$compiler" "$src")
  rc=$?
  if ! grep -qx 'Converting completed with no error' <<<"$out"; then
    echo "FAIL: $name did not convert (status $rc)"; printf '%s\n' "$out" | head -20; fail=1; continue
  fi
  converted=$((converted + 1))
  checked=$(sed '1,/^Converting completed with no error$/d' <<<"$out")
  expected=$(timeout 120 "$checker" "$corpus/$name.nc")
  expected_rc=$?
  if [ "$checked" = "$expected" ] && [ "$rc" = "$expected_rc" ]; then
    matched=$((matched + 1))
  else
    echo "FAIL: $name checks differently from the corpus (status $rc, corpus $expected_rc)"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$checked") | head -20
    fail=1
  fi
  out=$(cd "$shipped_data" && timeout 120 "$checker" --gcmc "$compiler" "$src")
  if grep -qx 'Converting completed with no error' <<<"$out"; then
    shipped=$((shipped + 1))
  else
    echo "FAIL: $name did not convert with the shipped definition"; fail=1
  fi
done
echo "gcmc integration: $total programs, $converted converted, $matched matched the corpus," \
     "$shipped converted with the shipped definition"
exit $fail
