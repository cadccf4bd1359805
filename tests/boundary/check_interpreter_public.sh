#!/usr/bin/env bash
# The interpreter's headers directly in interpreter/ are its public ones;
# those in interpreter/internal/ are its own (and its tests'). The other
# layers (core/, tools/, editorwx/, bench/) include only public headers,
# always by their prefix ("interpreter/gcodeinterpreter.h"). Fails with each
# offending file and include.
#   check_interpreter_public.sh SOURCE_ROOT
set -euo pipefail
root=${1:?source folder}
status=0
layers=()
for layer in core tools editorwx bench; do
  [ -d "$root/$layer" ] && layers+=("$root/$layer")
done
while IFS=: read -r file header; do
  echo "$file: includes \"$header\", an internal header of the interpreter"
  status=1
done < <(grep -rHoE --include='*.h' --include='*.hpp' --include='*.cpp' \
           '^[[:space:]]*#[[:space:]]*include[[:space:]]*"interpreter/internal/[^"]+"' "${layers[@]}" |
         sed -E 's/^([^:]*):.*"([^"]+)".*/\1:\2/')
[ $status -eq 0 ] && echo "core/, tools/, editorwx/ and bench/ include only the interpreter's public headers"
exit $status
