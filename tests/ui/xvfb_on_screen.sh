#!/usr/bin/env bash
# The window stays whole on the screen where its designed place would not fit: run inside
# xvfb-run with a 1280 x 1024 screen and QT_SCALE_FACTOR=2, where the designed place 525, 207
# and size 343 x 354 would reach past the right and bottom edges. Checks that the mapped window
# lies within the screen, then closes it.
#   usage: xvfb_on_screen.sh RADIXCONV CLOSE_WINDOW
set -uo pipefail

app=$1
close_window=$2
source "$(dirname "$0")/../support/window.sh" || exit 2

start_window "$app"

read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
info=$(xwininfo -id "$win")
field() { awk -v k="$1" -F': *' '$1 ~ k { print $2 }' <<<"$info"; }
x=$(field 'Absolute upper-left X')
y=$(field 'Absolute upper-left Y')
w=$(field '^  Width')
h=$(field '^  Height')
echo "screen ${screen_w}x${screen_h}, window ${w}x${h} at $x, $y"
# Scaled twice, the whole designed window.
[[ $w -eq 686 && $h -eq 708 ]] || fail "the window is ${w}x${h}, not 686x708"
((x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h)) ||
  fail "the window ${w}x${h} at $x, $y is not whole on the ${screen_w}x${screen_h} screen"

"$close_window" "$win" || fail "could not ask the window to close"
wait_ended
echo "on-screen test passed"
