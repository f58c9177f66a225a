#!/usr/bin/env bash
# Smoke test on the real X11 platform; run it inside xvfb-run. Starts the window program, waits
# until its window is mapped, checks the window's place and size, clicks the convert button with
# every box empty and waits for the error box, closes the box. Then, with real keys: converts
# 0,29 and opens the details window with Ctrl+D, copies its text with Ctrl+A Ctrl+C and checks
# it (the answer in words first), closes it with Escape; checks the details of FF,8 (the reading
# and the shortcut) and of 12.5 (the comma hint); makes two errors and checks, through the clipboard, what is selected once Enter has closed
# the error box. Closes the window and checks that the program ended cleanly. Every wait has a
# timeout, so the test cannot hang.
#   usage: xvfb_smoke.sh RADIXCONV CLOSE_WINDOW
set -uo pipefail

app=$1
close_window=$2
source "$(dirname "$0")/../support/window.sh" || exit 2

start_window "$app"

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

# Without a window manager nothing gives a window the keyboard but this.
focus() { xdotool windowfocus --sync "$1" && sleep 0.2; }

# Replaces the text of the box whose middle is at X Y (inside the main window) with TEXT.
type_into() {
  xdotool mousemove --window "$win" "$1" "$2" click 1
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "$3"
}
fill() {  # source base, numeral, target base, precision
  focus "$win"
  type_into 244 58 "$1"
  type_into 244 82 "$2"
  type_into 244 170 "$3"
  type_into 244 194 "$4"
}
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

fill 10 0,29 10 2
xdotool mousemove --window "$win" 64 244 click 1
xdotool key --clearmodifiers ctrl+d
details=$(timeout 20 xdotool search --sync --onlyvisible --name '^Подробности перевода$' | head -n 1)
[[ -n "$details" ]] || fail "Ctrl+D opened no window named 'Подробности перевода'"
focus "$details"
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
copied=$(clipboard)
for want in '  результирующее число: 0,28' \
            'Число в 80-битном вещественном, точно: 0,28999999999999999999' \
            'Точный перевод: 0,29 — точно'; do
  grep -qF -- "$want" <<<"$copied" || fail "the details' copied text lacks '$want'; it is: $copied"
done
# The answer in words comes first: the result, the exact result, and why they differ.
first=$(head -n 7 <<<"$copied")
[[ "$(head -n 1 <<<"$copied")" == 'Ответ: 0,28' ]] || fail "the details do not open with the result: $first"
[[ "$(sed -n 2p <<<"$copied")" == 'Точный результат: 0,29 (точно)' ]] ||
  fail "the second line is not the exact result: $first"
for want in 'Почему 0,28, а не 0,29: число 0,29₁₀ нельзя записать конечной' \
            'двоичной дробью' 'отбрасываются, а не округляются: получается 0,28.'; do
  grep -qF -- "$want" <<<"$first" || fail "the first lines lack '$want': $first"
done
# Escape closes the details window.
xdotool key --clearmodifiers Escape
wait_gone '^Подробности перевода$' || fail "Escape did not close the details window"

# Opens the details with Ctrl+D after a click; sets `details` to the window and `copied` to what
# Ctrl+A Ctrl+C copies from it.
copy_details() {
  focus "$win"
  xdotool key --clearmodifiers ctrl+d
  details=$(timeout 20 xdotool search --sync --onlyvisible --name '^Подробности перевода$' | head -n 1)
  [[ -n "$details" ]] || fail "Ctrl+D opened no window named 'Подробности перевода'"
  focus "$details"
  echo -n stale | xclip -selection clipboard
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  copied=$(clipboard)
}
# The reading of the numeral and the digit-by-digit shortcut.
fill 16 FF,8 2 10
xdotool mousemove --window "$win" 64 244 click 1
copy_details
for want in 'FF,8₁₆ = 15·16¹ + 15·16⁰ + 8·16⁻¹ = 255,5₁₀' 'F → 1111, F → 1111, 8 → 1000' \
            'FF,8₁₆ = 11111111,1₂'; do
  grep -qF -- "$want" <<<"$copied" || fail "the details of FF,8 lack '$want'; they are: $copied"
done
"$close_window" "$details" || fail "could not ask the details window to close"
wait_gone '^Подробности перевода$' || fail "the details window did not close"

# A point for the comma: the error box as before, then the details name the comma.
fill 10 12.5 2 5
xdotool mousemove --window "$win" 64 244 click 1
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^radixconv$' | head -n 1)
[[ -n "$box" ]] || fail "no error box for 12.5"
focus "$box"
xdotool key --clearmodifiers Return
wait_gone '^radixconv$' || fail "Enter did not close the error box"
copy_details
grep -qF -- 'Подсказка: дробная часть отделяется запятой, а не точкой: 12,5.' <<<"$copied" ||
  fail "the details of 12.5 do not name the comma; they are: $copied"
"$close_window" "$details" || fail "could not ask the details window to close"
wait_gone '^Подробности перевода$' || fail "the details window did not close"

# Enter closes the error box; the fault is then selected in its box, and Ctrl+C copies it.
expect_selected() {  # what the click's error leaves selected
  xdotool mousemove --window "$win" 64 244 click 1
  box=$(timeout 20 xdotool search --sync --onlyvisible --name '^radixconv$' | head -n 1)
  [[ -n "$box" ]] || fail "no error box for '$1'"
  focus "$box"
  xdotool key --clearmodifiers Return
  wait_gone '^radixconv$' || fail "Enter did not close the error box"
  focus "$win"
  echo -n stale | xclip -selection clipboard
  xdotool key --clearmodifiers ctrl+c
  sleep 0.3
  [[ "$(clipboard)" == "$1" ]] || fail "Ctrl+C after the error copied '$(clipboard)', expected '$1'"
}
fill 10 1,2,3 2 5
expect_selected ','
# Straight after Enter on the error box, with no window manager to hand the keyboard back, the
# window takes it: Ctrl+D opens the details. It once reached the numeral box of an inactive
# window instead, where it deleted the selected comma.
xdotool mousemove --window "$win" 64 244 click 1
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^radixconv$' | head -n 1)
[[ -n "$box" ]] || fail "no error box for 1,2,3"
focus "$box"
xdotool key --clearmodifiers Return
wait_gone '^radixconv$' || fail "Enter did not close the error box"
sleep 0.3
xdotool key --clearmodifiers ctrl+d
details=$(timeout 20 xdotool search --sync --onlyvisible --name '^Подробности перевода$' | head -n 1)
[[ -n "$details" ]] || fail "Ctrl+D after the error box opened no details window"
"$close_window" "$details" || fail "could not ask the details window to close"
wait_gone '^Подробности перевода$' || fail "the details window did not close"
focus "$win"
xdotool mousemove --window "$win" 244 82 click 1
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
[[ "$(clipboard)" == "1,2,3" ]] || fail "Ctrl+D changed the numeral box to '$(clipboard)'"
fill 10 1 2 abc
expect_selected 'abc'

"$close_window" "$win" || fail "could not ask the window to close"
wait_ended
[[ $status -eq 0 ]] || fail "exit status $status, expected 0"
echo "xvfb smoke test passed"
