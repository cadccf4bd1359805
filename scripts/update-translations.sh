#!/usr/bin/env bash
# Refreshes the message catalogs "messages":
#   1. extracts every translatable text of the sources into
#      data/resources/messages.pot;
#   2. merges it into each data/resources/<language>/messages.po;
#   3. compiles each of them into messages.mo beside it (msgfmt --check).
# New or changed texts come out untranslated or fuzzy: translate them in the
# .po and run the script again. Files are rewritten only when their content
# changes, so an unchanged tree stays unchanged.
#
#   scripts/update-translations.sh          extract, merge and compile
#   scripts/update-translations.sh --pot F  only write the extraction to F
set -euo pipefail
pot_only=
if [ "${1:-}" = "--pot" ]; then
    [ -n "${2:-}" ] || { echo "usage: $0 [--pot FILE]" >&2; exit 2; }
    pot_only=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
fi
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export LC_ALL=C.UTF-8

resources=data/resources
indirect=scripts/translation-indirect-keys.txt

sources() {
    find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) | sort
}

common=(--from-code=UTF-8 --language=C++ --add-location=file --sort-by-file
        --package-name=Brelvo --add-comments=TRANSLATORS:
        --flag=_:1:pass-c-format --flag=tr:1:pass-c-format
        --flag=wxPLURAL:1:pass-c-format --flag=wxPLURAL:2:pass-c-format
        --flag=wxGetTranslation:1:pass-c-format
        --flag=Format:1:c-format --flag=Printf:1:c-format)

# xgettext without its advice on a bug-report address, which the program's
# catalog does not carry.
run_xgettext() {
    local log
    log=$(mktemp)
    xgettext "$@" 2>"$log" || { cat "$log" >&2; rm -f "$log"; return 1; }
    sed '/--msgid-bugs-address was not specified/,/command line option\./d' "$log" >&2
    rm -f "$log"
}

# Writes the extraction of the sources to $1.
extract() {
    local out=$1
    # The program: toolkit texts and the code descriptions' tr().
    mapfile -t files < <(sources editorwx core)
    run_xgettext "${common[@]}" -o "$out" \
        -k_ -kwxPLURAL:1,2 -kwxTRANSLATE -kwxGetTranslation -kwxGetTranslation:1,2,3t \
        -kwxGETTEXT_IN_CONTEXT:1c,2 -kwxGETTEXT_IN_CONTEXT_PLURAL:1c,2,3 \
        -kwxTRANSLATE_IN_CONTEXT:1c,2 -ktr \
        "${files[@]}"
    # The program source, the interpreter and the command-line checker: result formats, the
    # parser's errors, line warnings and tr().
    mapfile -t files < <(sources programsource interpreter tools)
    run_xgettext "${common[@]}" -j -o "$out" \
        -ktr -ktr_plural:1,2 -kmake_result:2 -kfail:2 -kwarn_about:4 \
        --flag=make_result:2:c-format --flag=fail:2:c-format --flag=warn_about:4:c-format \
        "${files[@]}"
    # Texts translated through variables.
    run_xgettext "${common[@]}" -j -o "$out" -kN_ "$indirect"
}

# Replaces $2 by $1 unless they differ only in the line starting with $3.
replace_if_changed() {
    local new=$1 old=$2 volatile=$3
    if [ -f "$old" ] && cmp -s <(grep -v "^\"$volatile" "$new") <(grep -v "^\"$volatile" "$old"); then
        rm -f "$new"
    else
        mv "$new" "$old"
        echo "updated $old"
    fi
}

if [ -n "$pot_only" ]; then
    rm -f "$pot_only"
    extract "$pot_only"
    exit 0
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

extract "$tmp/messages.pot"
# The creation date alone is no change.
replace_if_changed "$tmp/messages.pot" "$resources/messages.pot" POT-Creation-Date:

for po in "$resources"/*/messages.po; do
    [ -f "$po" ] || continue
    # Texts gone from the sources are dropped rather than kept as obsolete.
    msgmerge --quiet --add-location=file --sort-by-file --previous \
        -o "$tmp/with-obsolete.po" "$po" "$resources/messages.pot"
    msgattrib --no-obsolete -o "$tmp/merged.po" "$tmp/with-obsolete.po"
    replace_if_changed "$tmp/merged.po" "$po" POT-Creation-Date:
    mo=${po%.po}.mo
    msgfmt --check -o "$tmp/messages.mo" "$po"
    # Menu texts keep exactly one accelerator ("& " is a plain ampersand).
    msggrep -K -e '&[[:alpha:]]' "$po" | msgfmt --check-accelerators='&' -o /dev/null -
    if cmp -s "$tmp/messages.mo" "$mo"; then
        rm -f "$tmp/messages.mo"
    else
        mv "$tmp/messages.mo" "$mo"
        echo "updated $mo"
    fi
    untranslated=$(msgattrib --untranslated "$po" | grep -c '^msgid ' || true)
    fuzzy=$(msgattrib --only-fuzzy "$po" | grep -c '^msgid ' || true)
    if [ "$untranslated" -gt 0 ] || [ "$fuzzy" -gt 0 ]; then
        # The header entry counts once in each non-empty listing.
        echo "$po: $((untranslated > 0 ? untranslated - 1 : 0)) untranslated," \
             "$((fuzzy > 0 ? fuzzy - 1 : 0)) fuzzy" >&2
    fi
done
