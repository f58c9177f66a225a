#!/usr/bin/env bash
# Long texts in the real window on X11; run it inside xvfb-run. Pastes a megabyte (as many
# characters as a box takes) into the numeral box with Ctrl+V and checks that the box holds it,
# that one undo takes it away and one redo brings it back; types a key at its end; pastes 10 MB
# and checks that an error box comes and that the numeral box kept its megabyte. It prints what
# it measured (the time and the CPU time the window took to settle after the paste, the undo, the
# redo and each key; the CPU it used in 5 s of idling with the focus in the megabyte; the time to
# the error box; the peak memory) and asserts none of it: speed goals are measured, not tested.
#   usage: xvfb_long_text.sh RADIXCONV CLOSE_WINDOW
set -uo pipefail

app=$1
close_window=$2
source "$(dirname "$0")/../support/window.sh" || exit 2

start_window "$app"
xdotool windowfocus --sync "$win" && sleep 0.2

clipboard_in() { head -c "$1" /dev/zero | tr '\0' 7 | xclip -selection clipboard -i; sleep 0.3; }
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
now() { date +%s.%N; }
# The window's CPU time since `ticks` said $1, in seconds: on a loaded machine the wall time
# includes the other programs' turns, this does not.
cpu_since() { echo "scale=2; ($(ticks) - $1) / $(getconf CLK_TCK)" | bc; }
# Waits (at most about 60 s) until the window has used no CPU for half a second; sets `settled`
# to the moment its CPU time last grew (to about 50 ms).
wait_idle() {
  local last quiet=0
  last=$(ticks)
  settled=$(now)
  for _ in $(seq 1200); do
    sleep 0.05
    if [[ $(ticks) == "$last" ]]; then
      quiet=$((quiet + 1))
      [[ $quiet -ge 10 ]] && return 0
    else
      last=$(ticks)
      settled=$(now)
      quiet=0
    fi
  done
  fail "the window stayed busy"
}
# The numeral box's length, copied out through the clipboard.
numeral_length() {
  echo -n stale | xclip -selection clipboard >/dev/null
  xdotool windowfocus --sync "$win" && sleep 0.2
  xdotool mousemove --window "$win" 244 82 click 1
  xdotool key --clearmodifiers ctrl+a ctrl+c
  wait_idle
  clipboard | wc -c
}

# Presses the key $1 and prints how long the window took to settle after it ($2 says what it did).
timed_key() {
  start=$(now)
  cpu=$(ticks)
  xdotool key --clearmodifiers "$1"
  wait_idle
  echo "$2: taken in $(echo "$settled - $start" | bc) s, $(cpu_since "$cpu") s of CPU"
}

clipboard_in 1048576
xdotool mousemove --window "$win" 244 82 click 1
timed_key ctrl+v "1 MB paste"
[[ $(numeral_length) == 1048576 ]] || fail "the numeral box does not hold the megabyte pasted"
# The paste is one step to undo and one to redo. An empty box copies nothing: the clipboard
# keeps numeral_length's "stale".
timed_key ctrl+z "undo of the 1 MB paste"
[[ $(numeral_length) == 5 ]] || fail "one undo did not take the whole paste away"
timed_key ctrl+shift+z "redo of the 1 MB paste"
[[ $(numeral_length) == 1048576 ]] || fail "one redo did not bring the whole paste back"
xdotool key --clearmodifiers End
wait_idle
# A key typed into the megabyte: the last character taken away, then typed again.
timed_key BackSpace "BackSpace at the end of 1 MB"
timed_key 7 "7 typed at the end of 1 MB"
before=$(ticks)
sleep 5
echo "idle, focus in 1 MB: $(( ($(ticks) - before) * 100 / 5 / $(getconf CLK_TCK) )) % of a core"

clipboard_in 10000000
xdotool mousemove --window "$win" 244 82 click 1
wait_idle
start=$(now)
xdotool key --clearmodifiers ctrl+v
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^radixconv$' | head -n 1)
[[ -n "$box" ]] || fail "a 10 MB paste showed no error box"
echo "10 MB paste: error box after $(echo "$(now) - $start" | bc) s," \
     "peak $(awk '/VmHWM/ {print $2}' "/proc/$pid/status") kB"
"$close_window" "$box" || fail "could not ask the error box to close"
wait_gone '^radixconv$' || fail "the error box did not close"
[[ $(numeral_length) == 1048576 ]] || fail "the refused paste changed the numeral box"

"$close_window" "$win" || fail "could not ask the window to close"
wait_ended
[[ $status -eq 0 ]] || fail "exit status $status, expected 0"
echo "xvfb long text test passed"
