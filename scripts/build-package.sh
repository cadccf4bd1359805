#!/usr/bin/env bash
# Builds the Debian package brelvo_<version>_amd64.deb from a build tree and
# checks it: its file list, its computed dependencies, and the programs of
# the unpacked package (the checker always; the editor's start-up when an X
# display is available).
#
#   scripts/build-package.sh [BUILD_DIR]     (default: build)
#
# Prints the package's path as its last line. Needs dpkg-dev (dpkg-shlibdeps).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${BRELVO_BUILD_DIR:-$root/build}}
jobs=${BRELVO_JOBS:-$(nproc)}

if [ ! -f "$build/CPackConfig.cmake" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=(brelvo brelvo-check brelvo_man_pages)
if [ -d "$root/tools/brelvo-transform" ]; then
    targets+=(brelvo-transform)
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

rm -rf "$build/package"
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
deb=$(ls "$build"/package/brelvo_*_amd64.deb)
[ "$(echo "$deb" | wc -l)" -eq 1 ] || { echo "expected one package, found: $deb" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

# 1. The files a user needs, where Debian expects them.
dpkg-deb -c "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }' > "$work/files"
for f in ./usr/bin/brelvo ./usr/bin/brelvo-check \
         "./usr/share/brelvo/preferences/Default Preferences.json" \
         ./usr/share/brelvo/resources/code_defs.ini \
         ./usr/share/brelvo/resources/ru/messages.mo \
         ./usr/share/brelvo/resources/ru/code_defs.ini \
         ./usr/share/brelvo/resources/ru/gcmc_code_defs.ini \
         ./usr/share/brelvo/macroses/02_rect_pocket.xml \
         ./usr/share/brelvo/library/rect_pocket.inc.gcmc \
         ./usr/share/applications/brelvo.desktop \
         ./usr/share/mime/packages/brelvo.xml \
         ./usr/share/icons/hicolor/128x128/apps/brelvo.png \
         ./usr/share/man/man1/brelvo.1.gz ./usr/share/man/man1/brelvo-check.1.gz \
         ./usr/share/doc/brelvo/copyright; do
    grep -qxF "$f" "$work/files" || fail "missing $f"
done
if [ -e "$root/tools/brelvo-transform" ]; then
    for f in ./usr/bin/brelvo-transform ./usr/share/man/man1/brelvo-transform.1.gz; do
        grep -qxF "$f" "$work/files" || fail "missing $f"
    done
fi
if grep -E '\.(po|pot)$|/samples/' "$work/files"; then
    fail "sources of the data are packaged"
fi

# 2. Name, version and dependencies computed from the programs.
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "brelvo_${version}_amd64.deb" ] || fail "file name $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libwx libcurl; do
    echo "$depends" | grep -q "$lib" || fail "no $lib in Depends: $depends"
done

# 3. The unpacked programs run: the checker on a program, the editor's start.
dpkg-deb -x "$deb" "$work/root"
text=$(sed -n 's/^#define BRELVO_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/brelvoversion.h")
case "$text" in "$version"|"$version "*) ;; *) fail "version $version against $text" ;; esac
shown=$("$work/root/usr/bin/brelvo-check" --version)
[ "$shown" = "brelvo-check $text" ] || fail "brelvo-check --version: $shown"
printf 'G0 X500\nG1 X600 F1000\nM2\n' > "$work/p.ngc"
out=$("$work/root/usr/bin/brelvo-check" --stats "$work/p.ngc")
echo "$out" | grep -qxF "Time: 0:00:12" || fail "brelvo-check --stats: $out"
if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
    "$root/scripts/check-startup.sh" "$work/root/usr/bin/brelvo" >/dev/null || fail "the editor's start-up"
else
    echo "package check: no X display, the editor's start-up is not checked" >&2
fi
echo "package check: $(grep -c . "$work/files") entries, Depends: $depends" >&2
echo "$deb"
