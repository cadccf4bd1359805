#!/usr/bin/env bash
# The window layer's modules depend one way: a file under editorwx/<module>/
# may include the headers of its own module and of the modules that its line
# in editorwx/modules.txt names, nothing else of the window layer; and every
# module names only modules listed above it, so the order has no cycle.
# Fails with each offending file and include, or line of the list.
#   check_window_modules.sh SOURCE_ROOT [MODULES_LIST]
set -euo pipefail
root=${1:?source folder}
list=${2:-$root/editorwx/modules.txt}
status=0
declare -A uses seen
while IFS= read -r line; do
  [[ $line =~ ^([a-z0-9]+):(.*)$ ]] || continue
  module=${BASH_REMATCH[1]}
  used=${BASH_REMATCH[2]}
  if [ -n "${seen[$module]:-}" ]; then
    echo "$list: $module is listed twice"
    status=1
  fi
  for u in $used; do
    if [ -z "${seen[$u]:-}" ]; then
      echo "$list: $module uses $u, which is not listed above it"
      status=1
    fi
  done
  seen[$module]=1
  uses[$module]=" $module $used "
  if [ ! -d "$root/editorwx/$module" ]; then
    echo "$list: $module has no folder editorwx/$module"
    status=1
  fi
done < "$list"

for dir in "$root"/editorwx/*/; do
  module=$(basename "$dir")
  if [ -z "${seen[$module]:-}" ]; then
    echo "editorwx/$module is a folder of the window layer but not a module of $list"
    status=1
  fi
done

# An include names a module when its first folder is one and the header is
# there (core/ has folders of the same names, reached through its own
# include path).
while IFS=: read -r file header; do
  from=${file#"$root"/editorwx/}
  from=${from%%/*}
  to=${header%%/*}
  [ "$to" != "$header" ] || continue
  [ -n "${seen[$to]:-}" ] || continue
  [ -f "$root/editorwx/$header" ] || continue
  if [[ ${uses[$from]:-} != *" $to "* ]]; then
    echo "${file#"$root"/}: includes \"$header\", but $from may not use $to (see editorwx/modules.txt)"
    status=1
  fi
done < <(grep -rHoE --include='*.h' --include='*.cpp' \
           '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$root/editorwx" |
         sed -E 's/^([^:]*):.*"([^"]+)".*/\1:\2/' | grep '^[^:]*/editorwx/[^/]*/')
[ $status -eq 0 ] && echo "the window layer's includes follow editorwx/modules.txt"
exit $status
