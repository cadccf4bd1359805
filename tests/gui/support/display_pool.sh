#!/usr/bin/env bash
# X displays for the GUI tests, one test process on each at a time, so that
# tests run in parallel without their windows overlapping (a screenshot
# reads the screen) or taking each other's input.
#
#   display_pool.sh run POOL -- PROGRAM [ARG...]
#       runs PROGRAM with DISPLAY set to a display of the pool that no other
#       test is using, starting an Xvfb server for it the first time; a
#       listing of the tests (--gtest_list_tests) needs no display and runs
#       as it is.
#   display_pool.sh stop POOL
#       stops the pool's servers.
#
# POOL is a folder holding, per display, a lock held while a test uses it,
# the server's process id and display number. The servers outlive the test
# that started them (starting one costs about as much as a short test);
# the tests' fixture stops them at the end of the run.
set -uo pipefail

command=${1:-}
pool=${2:-}
[ -n "$pool" ] || { echo "usage: $0 run POOL -- PROGRAM [ARG...] | stop POOL" >&2; exit 2; }
mkdir -p "$pool"

# Whether the process of that id is still the pool's Xvfb.
is_server() {
  [ -n "$1" ] && grep -qs Xvfb "/proc/$1/cmdline"
}

if [ "$command" = stop ]; then
  for pidfile in "$pool"/*.pid; do
    [ -f "$pidfile" ] || continue
    pid=$(cat "$pidfile")
    if is_server "$pid"; then
      kill "$pid" 2>/dev/null
    fi
    rm -f "$pidfile" "${pidfile%.pid}.display"
  done
  exit 0
fi
[ "$command" = run ] && [ "${3:-}" = -- ] && [ $# -ge 4 ] || { echo "usage: $0 run POOL -- PROGRAM [ARG...]" >&2; exit 2; }
shift 3
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done

# The first display free; more slots than tests run at once.
slots=${BRELVO_DISPLAY_SLOTS:-16}
slot=
while [ -z "$slot" ]; do
  for ((i = 0; i < slots; ++i)); do
    exec {lock}>"$pool/$i.lock"
    if flock -n "$lock"; then
      slot=$i
      break
    fi
    exec {lock}>&-
  done
  [ -n "$slot" ] || sleep 0.1
done

# Its server, started when there is none (the first use, or one that died).
pid=$(cat "$pool/$slot.pid" 2>/dev/null)
display=$(cat "$pool/$slot.display" 2>/dev/null)
if ! is_server "$pid" || [ -z "$display" ]; then
  rm -f "$pool/$slot.display"
  # Its own session, neither the test's output nor the slot's lock: the
  # test's run ends when the test does and frees the slot.
  setsid Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp \
    3>"$pool/$slot.display.new" </dev/null >/dev/null 2>"$pool/$slot.log" {lock}>&- &
  pid=$!
  echo "$pid" >"$pool/$slot.pid"
  display=
  for ((t = 0; t < 300; ++t)); do # the server writes its number once ready
    display=$(head -n1 "$pool/$slot.display.new" 2>/dev/null)
    [ -n "$display" ] && grep -q $'\n' "$pool/$slot.display.new" && break
    is_server "$pid" || break
    display=
    sleep 0.05
  done
  if [ -z "$display" ]; then
    echo "display_pool.sh: Xvfb did not start (see $pool/$slot.log)" >&2
    kill "$pid" 2>/dev/null
    exit 1
  fi
  mv "$pool/$slot.display.new" "$pool/$slot.display"
fi

DISPLAY=:$display "$@" &
child=$!
trap 'kill "$child" 2>/dev/null' TERM INT
wait "$child"
status=$?
wait "$child" 2>/dev/null # after a signal: until the program has ended
exit "$status"
