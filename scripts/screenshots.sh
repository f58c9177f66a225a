#!/usr/bin/env bash
# Takes the screenshots that the README and the AppStream metainfo show, from the real window
# program under Xvfb (no window manager, so no frames), into packaging/screenshots/:
#   main-window.png  the window after converting 1A,8 from base 16 to base 10, precision 5
#   error-box.png    the error box of a target base 1
#   details.png      the details window (Ctrl+D) of FF,8 from base 16 to base 2, precision 10:
#                    the answer in words, the reading of the numeral, the shortcut, the tables
#   details-check.png  the details window of 25 from base 10 to base 2 with the answer 10011
#                    checked: the verdict names the remainders read the wrong way round
#   scripts/screenshots.sh
# Only Debian packages: Xvfb, xdotool, xwininfo and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build gui screenshots
cmake -S . -B build-app -G Ninja -DBUILD_TESTING=OFF >/dev/null
cmake --build build-app --parallel 2 --target radixconv >/dev/null
app=$PWD/build-app/ui/radixconv
out=packaging/screenshots
mkdir -p "$out"

title='Преобразование представления чисел'
details_title='Подробности перевода'

# Qt wants a private runtime folder; Xvfb picks a free display and tells its number, at the
# window's design resolution of 96 dots per inch.
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -dpi 96 -nolisten tcp 2>/dev/null)
xvfb=$!
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
read -r -t 20 display <&3
export DISPLAY=:$display

# shot WINDOW FILE: the window as it shows, in a thin grey line (no window manager draws a
# frame), without metadata or time stamps.
shot() {
  local window=$1 file=$2
  import -window "$window" "$file"
  mogrify -bordercolor '#9a9a9a' -border 1 -strip -define png:exclude-chunks=date,time "$file"
  echo "$file: $(identify -format '%wx%h' "$file" 2>/dev/null || true)"
}
# wait_window NAME: the id of the visible window called NAME, at most about 10 s away.
wait_window() { timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
# fill X Y TEXT: clicks into the box at X,Y of the main window, empties it and types TEXT.
fill() {
  xdotool mousemove --window "$win" "$1" "$2" click 1
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 30 "$3"
}
# The boxes' and the button's middles, from the window's fixed layout.
convert_boxes() {
  fill 244 58 "$1"    # edSrcBase
  fill 244 82 "$2"    # edSrcNum
  fill 244 170 "$3"   # edTrgBase
  fill 244 194 "$4"   # edTrgPrecision
  xdotool mousemove --window "$win" 64 244 click 1   # btnTransform
}

"$app" >"$work/log" 2>&1 &
pid=$!
win=$(wait_window "$title")
[[ -n $win ]] || { echo "screenshots.sh: the window did not open" >&2; cat "$work/log" >&2; exit 1; }

convert_boxes 16 1A,8 10 5
sleep 0.5
shot "$win" "$out/main-window.png"

# Ctrl+D opens the details window in the versions that have one; hexadecimal to binary shows
# the shortcut beside the tables.
convert_boxes 16 FF,8 2 10
sleep 0.3
xdotool mousemove --window "$win" 244 290 click 1
xdotool key --clearmodifiers ctrl+d
details=$(timeout 3 xdotool search --sync --onlyvisible --name "^$details_title\$" 2>/dev/null | head -n 1 || true)
if [[ -n $details ]]; then
  sleep 0.5
  shot "$details" "$out/details.png"
  # Escape closes it, and the window may be gone before the key's release reaches it.
  xdotool key --window "$details" Escape 2>/dev/null || true
  xdotool windowunmap "$details" 2>/dev/null || true
else
  echo "no window '$details_title' after Ctrl+D: no details screenshot" >&2
fi

# A student's answer checked in the details window: 10011 for 25 in base 2, the remainders read
# downwards. The answer box is the first thing at the top of the window.
convert_boxes 10 25 2 0
sleep 0.3
xdotool mousemove --window "$win" 244 290 click 1
xdotool key --clearmodifiers ctrl+d
details=$(timeout 3 xdotool search --sync --onlyvisible --name "^$details_title\$" 2>/dev/null | head -n 1 || true)
if [[ -n $details ]]; then
  sleep 0.3
  xdotool mousemove --window "$details" 150 24 click 1
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 30 10011
  xdotool key --clearmodifiers Return
  sleep 0.5
  shot "$details" "$out/details-check.png"
  xdotool key --window "$details" Escape 2>/dev/null || true
  xdotool windowunmap "$details" 2>/dev/null || true
else
  echo "no window '$details_title' after Ctrl+D: no screenshot of a checked answer" >&2
fi

# The error box alone: without a window manager it stands over the window without a frame,
# which reads badly in a picture.
convert_boxes 10 5 1 3
box=$(wait_window radixconv)
[[ -n $box ]] || { echo "screenshots.sh: no error box appeared" >&2; exit 1; }
sleep 0.5
shot "$box" "$out/error-box.png"
