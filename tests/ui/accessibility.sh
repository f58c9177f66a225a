#!/usr/bin/env bash
# The accessibility tree under Xvfb, as a screen reader gets it over AT-SPI: run it inside
# xvfb-run and dbus-run-session. Starts the window program with Qt's AT-SPI bridge on, checks the
# main window's tree (accessibility_tree.py main), opens the details with Ctrl+D and checks
# theirs, closes the window. Prints both trees. Every wait has a timeout.
#   usage: accessibility.sh RADIXCONV CLOSE_WINDOW
set -uo pipefail

app=$1
close_window=$2
here=$(dirname "$0")
source "$here/../support/window.sh" || exit 2

# pyatspi is Debian's package, for Debian's Python: another python3 earlier on PATH lacks it.
python=/usr/bin/python3
[[ -x $python ]] || python=python3

# Qt turns its bridge on only when a screen reader is said to run, unless told to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0

start_window "$app"

timeout 60 "$python" "$here/accessibility_tree.py" main || fail "the main window's tree"

xdotool windowfocus --sync "$win" && sleep 0.2
xdotool key --clearmodifiers ctrl+d
details=$(timeout 20 xdotool search --sync --onlyvisible --name '^Подробности перевода$' | head -n 1)
[[ -n "$details" ]] || fail "Ctrl+D opened no details window"
timeout 60 "$python" "$here/accessibility_tree.py" details || fail "the details window's tree"

"$close_window" "$win" || fail "could not ask the window to close"
wait_ended
[[ $status -eq 0 ]] || fail "exit status $status, expected 0"
echo "accessibility test passed"
