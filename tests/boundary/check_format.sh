#!/usr/bin/env bash
# The code style (.clang-format) holds in the folders that have been brought
# to it: fails with each file that clang-format would change.
#   check_format.sh SOURCE_ROOT FOLDER...
set -euo pipefail
root=${1:?source folder}
shift
status=0
cd "$root"
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "$file: not in the project's format (clang-format -i $file)"
    status=1
  fi
done < <(find "$@" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ $status -eq 0 ] && echo "$* follow .clang-format"
exit $status
