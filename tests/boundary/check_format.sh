#!/usr/bin/env bash
# The code style (.clang-format) holds in the folders that have been brought
# to it: fails with each file that clang-format would change.
#   check_format.sh SOURCE_ROOT FOLDER...
set -euo pipefail
root=${1:?source folder}
shift
cd "$root"
mapfile -d '' files < <(find "$@" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# One clang-format over all the files (one start per file took a minute on
# a loaded machine); it names every place that differs.
if clang-format --dry-run -Werror "${files[@]}" >/dev/null 2>"$report"; then
  echo "$* follow .clang-format"
  exit 0
fi
grep -o '^[^:]*\.\(cpp\|h\)' "$report" | sort -u | while read -r file; do
  echo "$file: not in the project's format (clang-format -i $file)"
done
exit 1
