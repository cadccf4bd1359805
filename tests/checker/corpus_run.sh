#!/usr/bin/env bash
# Runs every corpus program through the checker and the path collector.
# A crash, a hang or a sanitizer report fails; reported errors are fine,
# except in the compiler output that must check clean.
set -u
checker=$1
corpus=$2
fail=0
count=0
while IFS= read -r -d '' f; do
  for mode in "" --stats; do
    count=$((count + 1))
    # Some programs loop on probe results that only a machine changes: a
    # smaller loop bound keeps their run short.
    out=$(timeout 60 "$checker" --loop-limit 100000 $mode "$f" 2>&1 >/dev/null)
    rc=$?
    if [ $rc -gt 1 ]; then
      echo "FAIL ($rc) $mode $f"
      printf '%s\n' "$out" | head -20
      fail=1
    elif [ -n "$out" ]; then
      echo "FAIL (stderr) $mode $f"
      printf '%s\n' "$out" | head -20
      fail=1
    fi
    case "$f" in
      */gcmc-output/colors.nc)
        if [ $rc -ne 1 ]; then
          echo "FAIL: $f feeds with no F word and must report errors"
          fail=1
        fi ;;
      */gcmc-output/*)
        if [ $rc -ne 0 ]; then
          echo "FAIL: $f must check with no error"
          "$checker" $mode "$f" | grep -m5 'Error!'
          fail=1
        fi ;;
    esac
  done
done < <(find "$corpus" -type f \( -name '*.ngc' -o -name '*.nc' \) -print0 | sort -z)
echo "corpus: $count runs"
exit $fail
