#!/usr/bin/env bash
# Without any display the window program must say so in one line and exit with status 1, not
# crash (Qt on its own aborts with several lines of advice).
#   usage: no_display.sh RADIXCONV
set -uo pipefail

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
  "$1" 2>&1 </dev/null)
status=$?
expected='radixconv: cannot open the window: no display is available (DISPLAY is not set or cannot be reached)'
if [[ $status -ne 1 ]]; then
  echo "FAIL: exit status $status, expected 1; output:" >&2
  echo "$out" >&2
  exit 1
fi
if [[ "$out" != "$expected" ]]; then
  echo "FAIL: output differs; expected one line:" >&2
  echo "$expected" >&2
  echo "got:" >&2
  echo "$out" >&2
  exit 1
fi
echo "no-display test passed"
