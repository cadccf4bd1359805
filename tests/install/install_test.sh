#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the installation to
# another folder (as unpacking a package or copying an installation does) and
# runs the installed programs from an unrelated folder: they must find their
# data beside themselves, not at the prefix the build was configured with.
#
#   install_test.sh SOURCE_DIR BUILD_DIR VERSION_TEXT
set -euo pipefail
source_dir=$1 build=$2 version_text=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved

for f in bin/brelvo-check "share/brelvo/preferences/Default Preferences.json" \
         share/brelvo/resources/code_defs.ini share/brelvo/resources/ru/code_defs.ini \
         share/brelvo/resources/ru/gcmc_code_defs.ini \
         share/man/man1/brelvo-check.1.gz \
         share/brelvo/macroses/02_rect_pocket.xml share/brelvo/macroses/rect_pocket.gcmc \
         share/brelvo/macroses/rect_pocket.png share/brelvo/library/rect_pocket.inc.gcmc \
         share/doc/brelvo/copyright; do
    [ -e "$prefix/$f" ] || fail "missing $f"
done
# The manual pages carry the version and are valid troff.
for page in "$prefix"/share/man/man1/*.1.gz; do
    zcat "$page" | grep -q "Brelvo $version_text" || fail "$page has no version"
    if command -v groff >/dev/null; then
        zcat "$page" | groff -man -Tutf8 -ww -z 2>&1 | grep . && fail "$page: troff warnings"
    fi
done

mkdir "$work/elsewhere"
cd "$work/elsewhere"
[ "$("$prefix/bin/brelvo-check" --version)" = "brelvo-check $version_text" ] \
    || fail "brelvo-check --version"

if [ -x "$prefix/bin/brelvo" ]; then
    # --version and --help answer without a display.
    [ "$(env -u DISPLAY "$prefix/bin/brelvo" --version)" = "brelvo $version_text" ] \
        || fail "brelvo --version"
    env -u DISPLAY "$prefix/bin/brelvo" --help | grep -q '^usage: brelvo ' || fail "brelvo --help"
    if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
        "$source_dir/scripts/check-startup.sh" "$prefix/bin/brelvo" || fail "the editor's start-up"
    else
        echo "install test: no X display, the editor's start-up is not checked"
    fi
fi
echo "install test: passed"
