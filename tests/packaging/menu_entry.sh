#!/usr/bin/env bash
# The menu entry opens the window: runs the installed desktop entry's Exec line from the installed
# tree (its bin/ first on PATH), waits until the window is mapped and carries an icon, then asks
# it to close and checks that the program ended cleanly. Run it inside xvfb-run.
#   usage: menu_entry.sh PREFIX DESKTOP_ENTRY [CLOSE_WINDOW]
# CLOSE_WINDOW asks a window to close as a window manager would; without it the program is
# ended with SIGTERM.
set -uo pipefail

prefix=$1
entry=$2
close_window=${3:-}
source "$(dirname "$0")/../support/window.sh" || exit 2

exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/{s/^Exec=//p}' "$entry" | head -n 1)
[[ -n $exec_line ]] || fail "no Exec line in $entry"
# Field codes (%f, %U, ...) stand for files and URLs; the menu passes none.
read -ra argv <<<"$exec_line"
command=()
for word in "${argv[@]}"; do [[ $word == %? ]] || command+=("$word"); done

export PATH=$prefix/bin:$PATH
found=$(command -v "${command[0]}") || fail "'${command[0]}' from Exec is not on PATH"
[[ $found == "$prefix/bin/"* ]] || fail "Exec runs $found, not the installed program"

"${command[@]}" >"$log" 2>&1 &
pid=$!

win=$(wait_mapped)
[[ -n "$win" ]] || fail "'$exec_line' mapped no window named '$title'"
# Only the start of the long property: grep -q on the pipe would stop xprop with SIGPIPE, and
# pipefail would count that as a failure.
icon=$(xprop -id "$win" _NET_WM_ICON 2>&1 | head -c 300)
grep -q "_NET_WM_ICON(CARDINAL) = " <<<"$icon" || fail "the window has no icon: $icon"

if [[ -n $close_window ]]; then
  "$close_window" "$win" || fail "could not ask the window to close"
else
  kill -TERM "$pid"
fi
wait_ended
if [[ -n $close_window ]]; then
  [[ $status -eq 0 ]] || fail "exit status $status, expected 0"
else
  [[ $status -eq 0 || $status -eq 143 ]] || fail "exit status $status after SIGTERM"
fi
echo "the menu entry opened the window"
