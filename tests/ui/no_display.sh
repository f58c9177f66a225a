#!/usr/bin/env bash
# Without any display the window program must say so in one line and exit with status 1, not
# crash (Qt on its own aborts with several lines of advice). Any other start-up failure, such as
# a platform plugin that does not exist, is reported with Qt's own reason, not as a missing
# display.
#   usage: no_display.sh RADIXCONV
set -uo pipefail

fail() {
  echo "FAIL: $1; output:" >&2
  echo "$2" >&2
  exit 1
}

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
  "$1" 2>&1 </dev/null)
status=$?
expected='radixconv: cannot open the window: no display is available (DISPLAY is not set or cannot be reached)'
[[ $status -eq 1 ]] || fail "exit status $status, expected 1" "$out"
[[ "$out" == "$expected" ]] || fail "output differs; expected one line: $expected" "$out"

# A display that is set but cannot be reached is the same missing display.
out=$(env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
  DISPLAY=:4095 "$1" 2>&1 </dev/null)
status=$?
[[ $status -eq 1 ]] || fail "unreachable display: exit status $status, expected 1" "$out"
[[ "$out" == "$expected" ]] || fail "unreachable display: expected one line: $expected" "$out"

# A platform plugin that does not exist: Qt's reason, whatever the display.
out=$(QT_QPA_PLATFORM=nonexistent "$1" 2>&1 </dev/null)
status=$?
[[ $status -eq 1 ]] || fail "missing plugin: exit status $status, expected 1" "$out"
[[ "$(head -n 1 <<<"$out")" == 'radixconv: cannot open the window: Could not find the Qt platform plugin "nonexistent" in ""' ]] ||
  fail "missing plugin: the first line does not name the plugin" "$out"
grep -q 'no Qt platform plugin could be initialized' <<<"$out" ||
  fail "missing plugin: Qt's own message is not passed on" "$out"
grep -q 'no display is available' <<<"$out" && fail "missing plugin reported as a missing display" "$out"
echo "no-display test passed"
