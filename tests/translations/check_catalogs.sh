#!/usr/bin/env bash
# Checks every message catalog data/resources/<language>/messages.po of the
# tree given as $1 against the sources:
#   - it compiles with msgfmt --check, menu texts keep their accelerator;
#   - messages.mo beside it is its current compilation;
#   - no entry is untranslated, fuzzy or obsolete;
#   - its texts are exactly those the sources use now (no text missing,
#     none left over);
#   - each translation keeps the spaces and line breaks around its text and
#     the keyboard shortcut after a tab;
#   - the texts listed as translated through variables still exist.
# Any difference is fixed by scripts/update-translations.sh and translating.
set -uo pipefail

# msgexec hook: one translation on stdin, its key in MSGEXEC_MSGID.
if [ "${1:-}" = "--margins" ]; then
    key=$MSGEXEC_MSGID
    [ -n "$key" ] || exit 0  # the header
    [ -z "${MSGEXEC_PLURAL_FORM:-}" ] || [ "$MSGEXEC_PLURAL_FORM" = 0 ] || key=$MSGEXEC_MSGID_PLURAL
    text=$(cat; printf x)
    text=${text%x}
    margins() {
        local s=$1 ws=$' \n'
        local lead=${s%%[!$ws]*} trail=${s##*[!$ws]}
        local shortcut=
        [[ $s == *$'\t'* ]] && shortcut=${s##*$'\t'}
        printf '[%s][%s][%s]' "$lead" "$trail" "$shortcut"
    }
    if [ "$(margins "$key")" != "$(margins "$text")" ]; then
        printf '%s: spaces, line breaks or shortcut differ from the key "%s"\n' \
            "$MSGEXEC_LOCATION" "$key" >&2
        exit 1
    fi
    exit 0
fi

root=$(cd "$1" && pwd)
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
problem() {
    echo "FAIL: $*" >&2
    status=1
}
# Prints the entries of a catalog listing when there are any; true if empty.
none_in() {
    local listing=$1
    [ -s "$listing" ] || return 0
    msgcat --no-wrap "$listing" | grep -E '^(msgid|msgid_plural|#~ msgid) ' | grep -v '^msgid ""$' >&2
    return 1
}

"$root/scripts/update-translations.sh" --pot "$tmp/sources.pot" 2>"$tmp/xgettext.log" ||
    { cat "$tmp/xgettext.log" >&2; problem "extraction of the sources failed"; exit 1; }

catalogs=("$root"/data/resources/*/messages.po)
[ -f "${catalogs[0]}" ] || { problem "no catalog below data/resources"; exit 1; }

for po in "${catalogs[@]}"; do
    name=${po#"$root"/}
    mo=${po%.po}.mo

    if ! msgfmt --check -o "$tmp/compiled.mo" "$po"; then
        problem "$name does not pass msgfmt --check"
        continue
    fi
    msggrep -K -e '&[[:alpha:]]' "$po" | msgfmt --check-accelerators='&' -o /dev/null - ||
        problem "$name: a menu text lost or doubled its accelerator"
    cmp -s "$tmp/compiled.mo" "$mo" ||
        problem "${mo#"$root"/} is not the compilation of $name"

    msgattrib --untranslated "$po" >"$tmp/untranslated.po"
    none_in "$tmp/untranslated.po" || problem "$name has untranslated entries (above)"
    msgattrib --only-fuzzy "$po" >"$tmp/fuzzy.po"
    none_in "$tmp/fuzzy.po" || problem "$name has fuzzy entries (above)"
    msgattrib --only-obsolete "$po" >"$tmp/obsolete.po"
    none_in "$tmp/obsolete.po" || problem "$name has obsolete entries (above)"

    # Merging the current extraction adds what the catalog lacks (untranslated
    # or fuzzy) and marks what the sources no longer use (obsolete).
    msgmerge --quiet -o "$tmp/merged.po" "$po" "$tmp/sources.pot"
    msgattrib --untranslated "$tmp/merged.po" >"$tmp/new.po"
    msgattrib --only-fuzzy "$tmp/merged.po" >"$tmp/changed.po"
    cat "$tmp/new.po" "$tmp/changed.po" >"$tmp/missing.po"
    none_in "$tmp/missing.po" || problem "$name lacks texts the sources use (above)"
    msgattrib --only-obsolete "$tmp/merged.po" >"$tmp/stale.po"
    none_in "$tmp/stale.po" || problem "$name has texts the sources no longer use (above)"

    msgexec -i "$po" bash "$0" --margins || problem "$name: translations change their margins (above)"
done

# Texts translated through variables must still be in the sources.
while IFS= read -r literal; do
    grep -rqF --include='*.cpp' --include='*.h' -e "$literal" \
        "$root/editorwx" "$root/core" "$root/programsource" "$root/interpreter" "$root/tools" ||
        problem "scripts/translation-indirect-keys.txt: $literal no longer occurs in the sources"
done < <(sed -n 's/^N_(\(".*"\))$/\1/p' "$root/scripts/translation-indirect-keys.txt")

[ "$status" = 0 ] && echo "catalogs match the sources"
exit "$status"
