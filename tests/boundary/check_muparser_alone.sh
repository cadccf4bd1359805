#!/usr/bin/env bash
# The expression library's headers switch to wide strings under the
# toolkit's _UNICODE: a file that includes them must include no toolkit
# header (directly or through a project header that does), and they must
# never reach a header that others include. Fails with the offending file.
set -euo pipefail
root=${1:?source folder}
status=0
mapfile -t users < <(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<muParser' \
  "$root/interpreter" "$root/core" "$root/editorwx" "$root/tools" || true)
for file in "${users[@]}"; do
  case $file in
  *.h | *.hpp)
    echo "$file: a header includes the expression library"
    status=1
    ;;
  esac
  # Project headers it includes, one level deep, and the file itself.
  for inc in "$file" $(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file"); do
    path=$inc
    [ -f "$path" ] || path=$root/core/$inc
    [ -f "$path" ] || path=$root/$inc  # "interpreter/…", "programsource/…"
    [ -f "$path" ] || continue
    if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<wx/' "$path"; then
      echo "$file: includes the expression library and, through $inc, a toolkit header"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "the expression library meets no toolkit header (${#users[@]} file(s))"
exit $status
