#!/usr/bin/env bash
# Long texts in the real window on X11; run it inside xvfb-run. Pastes a megabyte into the
# numeral box with Ctrl+V and checks that the box holds it; pastes 10 MB and checks that an error
# box comes and that the numeral box kept its megabyte. It prints what it measured (the CPU the
# window used in 5 s of idling with the focus in the megabyte, the time to the error box, the
# peak memory) and asserts none of it: speed goals are measured, not tested.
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
# Waits (at most about 60 s) until the window has used no CPU for half a second.
wait_idle() {
  local last
  last=$(ticks)
  for _ in $(seq 120); do
    sleep 0.5
    [[ $(ticks) == "$last" ]] && return 0
    last=$(ticks)
  done
  fail "the window stayed busy"
}
# The numeral box's length, copied out through the clipboard.
numeral_length() {
  echo -n stale | xclip -selection clipboard
  xdotool windowfocus --sync "$win" && sleep 0.2
  xdotool mousemove --window "$win" 244 82 click 1
  xdotool key --clearmodifiers ctrl+a ctrl+c
  wait_idle
  clipboard | wc -c
}

clipboard_in 1000000
xdotool mousemove --window "$win" 244 82 click 1
start=$(now)
xdotool key --clearmodifiers ctrl+v
wait_idle
echo "1 MB paste: taken in $(echo "$(now) - $start - 0.5" | bc) s"
[[ $(numeral_length) == 1000000 ]] || fail "the numeral box does not hold the megabyte pasted"
xdotool key --clearmodifiers End
sleep 1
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
[[ $(numeral_length) == 1000000 ]] || fail "the refused paste changed the numeral box"

"$close_window" "$win" || fail "could not ask the window to close"
wait_ended
[[ $status -eq 0 ]] || fail "exit status $status, expected 0"
echo "xvfb long text test passed"
