# Shared by the checks that drive the real window under Xvfb. Sourcing it sets:
#   title        the main window's name
#   log          a file for the program's output (removed at exit)
#   pid          empty; set it to the program's process once started (killed at exit if alive)
#   fail MSG     prints MSG and the program's output, exits 1
#   wait_gone N  waits (at most about 20 s) until no visible window is named N; status 1 if one is
#   wait_mapped  prints the main window's id once it is mapped (at most 20 s); without a window
#                manager a window never becomes active, so mapped is what can be waited for
#   start_window APP  starts APP with its output in $log, sets pid, and sets win to the main
#                window's id once it is mapped; fails if none is
#   wait_ended   after the window was asked to close: waits (about 20 s) for the program to end,
#                fails if it does not, and sets `status` to its exit status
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
  echo "--- program output:" >&2
  cat "$log" >&2
  exit 1
}
wait_gone() {
  for _ in $(seq 200); do
    [[ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]] && return 0
    sleep 0.1
  done
  return 1
}
wait_mapped() {
  timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1
}
start_window() {
  "$1" >"$log" 2>&1 &
  pid=$!
  win=$(wait_mapped)
  [[ -n "$win" ]] || fail "no window named '$title' was mapped"
}
wait_ended() {
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program still runs after its window was closed"
  wait "$pid"
  status=$?
  pid=
}
