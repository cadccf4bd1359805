#!/usr/bin/env bash
# Starts an installed editor the way a new user does and checks that it comes
# up with its main window and nothing else: no message box (a missing data
# folder, unreadable preferences), no error text on standard error (the
# toolkit's debug lines aside).
#
#   scripts/check-startup.sh BRELVO_PROGRAM
#
# Needs an X display (run under xvfb-run) and xdotool. The program is
# started from an empty folder, with a fresh home and configuration folder
# in which the language is already chosen (English), and stopped by its own
# process id at the end. Exit status 0 when the start was clean.
set -euo pipefail
program=$1
[ -x "$program" ] || { echo "not a program: $program" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "no X display (run under xvfb-run)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "xdotool is missing" >&2; exit 2; }

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/home" "$work/config/Brelvo" "$work/elsewhere"
printf '[QUORVEL]\nLanguage=0\n' > "$work/config/Brelvo/Brelvo.conf"

cd "$work/elsewhere"
HOME=$work/home XDG_CONFIG_HOME=$work/config LC_ALL=C.UTF-8 \
    "$program" >"$work/stdout" 2>"$work/stderr" &
pid=$!

# The names of the visible windows of the program, one a line.
window_names() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
        xdotool getwindowname "$id" 2>/dev/null || true
    done
}

main_up=
for _ in $(seq 1 150); do   # at most about 30 s
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended during start-up" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
    if window_names | grep -q 'Brelvo$'; then
        main_up=1
        break
    fi
    sleep 0.2
done
# Anything that start-up still shows comes within a moment of the main window.
sleep 1.5
names=$(window_names | grep -v '^$' || true)
status=0
if [ -z "$main_up" ]; then
    echo "no main window came up; windows: ${names:-none}" >&2
    status=1
fi
others=$(printf '%s\n' "$names" | grep -v 'Brelvo$' | grep -v '^$' || true)
if [ -n "$others" ]; then
    echo "other windows at start-up:" >&2
    printf '  %s\n' "$others" >&2
    status=1
fi
# The toolkit's debug lines (accelerators GTK cannot take) are no fault.
errors=$(grep -v ': Debug: ' "$work/stderr" || true)
if [ -n "$errors" ]; then
    echo "standard error at start-up:" >&2
    printf '%s\n' "$errors" | sed 's/^/  /' >&2
    status=1
fi
[ $status -eq 0 ] && echo "clean start: $program"
exit $status
