#!/usr/bin/env bash
# Smoke test on the real X11 platform; run it inside xvfb-run. Starts the window program, waits
# until its window is mapped, checks the window's place and size, clicks the convert button with
# every box empty and waits for the error box, closes the box and then the window, and checks
# that the program ended cleanly. Every wait has a timeout, so the test cannot hang.
#   usage: xvfb_smoke.sh RADIXCONV CLOSE_WINDOW
set -uo pipefail

app=$1
close_window=$2
title='Преобразование представления чисел'
log=$(mktemp)
pid=
cleanup() {
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null; fi
  rm -f "$log"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- radixconv output:" >&2
  cat "$log" >&2
  exit 1
}

# Waits (at most about 20 s) until no visible window has the name NAME.
wait_gone() {
  for _ in $(seq 200); do
    [[ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]] && return 0
    sleep 0.1
  done
  return 1
}

"$app" >"$log" 2>&1 &
pid=$!

# Without a window manager a window never becomes active, so wait until it is mapped.
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1)
[[ -n "$win" ]] || fail "no window named '$title' was mapped"

info=$(xwininfo -id "$win")
grep -q '^  Width: 343$' <<<"$info" || fail "width is not 343: $info"
grep -q '^  Height: 354$' <<<"$info" || fail "height is not 354: $info"
grep -q '^  Absolute upper-left X:  525$' <<<"$info" || fail "left is not 525: $info"
grep -q '^  Absolute upper-left Y:  207$' <<<"$info" || fail "top is not 207: $info"

# btnTransform spans 8..120 by 232..256 inside the window.
xdotool mousemove --window "$win" 64 244 click 1
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^radixconv$' | head -n 1)
[[ -n "$box" ]] || fail "a click with empty boxes showed no error box captioned 'radixconv'"
"$close_window" "$box" || fail "could not ask the error box to close"
wait_gone '^radixconv$' || fail "the error box did not close"

kill -0 "$pid" 2>/dev/null || fail "the program ended when the error box was closed"
xwininfo -id "$win" | grep -q 'Map State: IsViewable' || fail "the window is gone after the error box"

"$close_window" "$win" || fail "could not ask the window to close"
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after its window was closed"
wait "$pid"
status=$?
pid=
[[ $status -eq 0 ]] || fail "exit status $status, expected 0"
echo "xvfb smoke test passed"
