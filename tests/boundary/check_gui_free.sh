#!/usr/bin/env bash
# The program source, the interpreter and the core libraries must stay free of the toolkit's GUI:
# every toolkit header they include must be one of wxBase's. Fails with the
# offending file and header. A wxBase header not listed yet may be added here.
set -euo pipefail
root=${1:?source folder}
allowed='^wx/(app|arrstr|buffer|chartype|cmdline|confbase|config|convauto|crt|datetime|debug|defs|dir|dynarray|event|ffile|file|fileconf|filefn|filename|hashmap|init|intl|list|log|longlong|mimetype|module|platinfo|process|regex|sstream|stdpaths|stopwatch|strconv|stream|string|stringimpl|stdstream|textfile|thread|timer|tokenzr|translation|txtstrm|uilocale|unichar|utils|wfstream|wxcrt|xlocale|zstream|sckaddr|socket|url|protocol/[a-z]+)\.h$'
status=0
while IFS=: read -r file header; do
  if ! [[ $header =~ $allowed ]]; then
    echo "$file: includes <$header>, which is not a wxBase header"
    status=1
  fi
done < <(grep -rHoE --include='*.h' --include='*.hpp' --include='*.cpp' \
           '^[[:space:]]*#[[:space:]]*include[[:space:]]*<wx/[^>]+>' "$root/programsource" "$root/interpreter" "$root/core" |
         sed -E 's/^([^:]*):.*<([^>]+)>.*/\1:\2/')
[ $status -eq 0 ] && echo "programsource/, interpreter/ and core/ include no toolkit GUI header"
exit $status
