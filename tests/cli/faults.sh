#!/usr/bin/env bash
# The command line under faults of its input and output, as one table: each row is a shell
# command run with "$cli" set, and the status, standard output and standard error it must give,
# compared exactly. Usage: faults.sh ROW PATH_TO_RADIXCONV_CLI [sanitized | node]
# Exit 77 (skipped), with the reason, for a row that cannot run here: the memory limit under the
# sanitizers, which reserve terabytes of address space at start; under node (the WebAssembly
# build), the rows whose fault node itself takes before the program sees it.
set -u
name=$1
cli=$2
where=${3:-}
export cli

skip() {
  echo "skipped: $*"
  exit 77
}
if [[ $where == node ]]; then
  case $name in
    closed_output | closed_input)
      skip "node opens /dev/null in place of a closed standard descriptor" ;;
    closed_pipe)
      skip "node ignores SIGPIPE, so the program ends as closed_pipe_ignored checks" ;;
    out_of_memory | out_of_memory_exact)
      skip "ulimit -v limits node itself, which needs gigabytes of address space to start" ;;
  esac
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export work

nl=$'\n'
me="radixconv-cli: "
full="${me}запись в стандартный вывод: No space left on device$nl"
ebadf_out="${me}запись в стандартный вывод: Bad file descriptor$nl"
isdir="${me}чтение стандартного ввода: Is a directory$nl"
ebadf_in="${me}чтение стандартного ввода: Bad file descriptor$nl"
eio="${me}чтение стандартного ввода: Input/output error$nl"
oom="${me}не хватило памяти$nl"
too_long="error: Строка пропущена: она длиннее 16777216 байт.$nl"
ff=$'16\tFF\t10\t0\n'

# Python's pty and fcntl drive the rows that need a terminal or a non-blocking descriptor.
export py=/usr/bin/python3

# row NAME STATUS STDOUT STDERR COMMAND: runs COMMAND with bash when NAME is the row asked for.
found=0
halves=""
fail=0
row() {
  [[ $1 == "$name" ]] || return 0
  found=1
  local rc=$2 out=$3 err=$4 got_out got_err got_rc
  got_out=$(bash -c "$5" 2>"$work/stderr"; echo "rc=$?")
  got_rc=${got_out##*rc=}
  got_out=${got_out%rc=*}
  got_err=$(cat "$work/stderr"; echo x)
  got_err=${got_err%x}
  if [[ "$got_rc" != "$rc" || "$got_out" != "$out" || "$got_err" != "$err" ]]; then
    printf 'command: %s\n' "$5"
    printf 'status: %s, expected %s\n' "$got_rc" "$rc"
    printf 'stdout: %q\nexpect: %q\n' "$got_out" "$out" | cut -c 1-2000
    printf 'stderr: %q\nexpect: %q\n' "$got_err" "$err"
    fail=1
  fi
}

# The n-th read(2) of the whole process, loader included, that the batch's second read of
# standard input will be: the reads before the first one of descriptor 0 are counted once.
second_stdin_read() {
  strace -e trace=read -o "$work/reads" "$cli" --batch </dev/null >/dev/null 2>&1
  echo $(($(grep -m1 -n '^read(0,' "$work/reads" | cut -d: -f1) + 1))
}

case $name in
  read_error_mid_line)
    # 18 + 5039 * 13 bytes and 11 more, "10\t0,5\t10\t2" of "10\t0,5\t10\t25", make 65536:
    # the first block of 64 KiB reads that far, and the second read fails.
    { printf '16\tFFFFFFFFF\t10\t0\n'; yes $'10\t0,5\t10\t25' | head -n 6000; } >"$work/lines"
    when=$(second_stdin_read)
    export when
    halves=$(printf '0,5\n%.0s' $(seq 1 5039))
    ;;
  long_lines)
    # A line of exactly the limit is read and answered (the power of its first digit
    # overflows); one byte more is skipped with its error line; so is a line with no end.
    { printf '%s' "$ff"; printf '10\t'; head -c $((16777216 - 8)) /dev/zero | tr '\0' 1
      printf '\t16\t0\n'; head -c 16777217 /dev/zero | tr '\0' 1; echo; printf '%s' "$ff"
      printf '10\t'; head -c 1000000 /dev/zero | tr '\0' 1; printf '\t16\t0\n'
      head -c 20000000 /dev/zero; } >"$work/lines"
    ;;
  out_of_memory | out_of_memory_exact)
    [[ $where == sanitized ]] && skip "the sanitizers reserve terabytes of address space"
    # The line fits the batch's limit, but not its two copies (the line and the numeral's box)
    # in 25 MB of address space; the program itself starts in less than 20.
    { printf '%s10\t' "$ff"; head -c 15000000 /dev/zero | tr '\0' 1; printf '\t16\t0\n'; } >"$work/lines" ;;
esac

# Rows: name, status, standard output, standard error, command.
row full_single        3 ""  "$full" '"$cli" 16 FF 10 0 >/dev/full'
row full_exact         3 ""  "$full" '"$cli" --exact 10 0,1 3 5 >/dev/full'
row full_steps         3 ""  "$full" '"$cli" --steps --exact 10 12,1 3 8 >/dev/full'
row full_help          3 ""  "$full" '"$cli" --help >/dev/full'
row full_version       3 ""  "$full" '"$cli" --version >/dev/full'
row full_batch         3 ""  "$full" 'printf "16\tFF\t10\t0\n" | "$cli" --batch >/dev/full'
row full_exact_batch   3 ""  "$full" 'printf "16\tFF\t10\t0\n" | "$cli" --exact --batch >/dev/full'
# Endless input: the batch stops at its first failed write, or this row never ends.
row full_batch_endless 3 ""  "$full" 'yes "16	FF	10	0" | "$cli" --batch >/dev/full'
row closed_output      3 ""  "$ebadf_out" '"$cli" 16 FF 10 0 >&-'
# A conversion error writes nothing to the output, so a closed one does not matter.
row closed_output_conversion_error 1 "" "Division by zero.$nl" '"$cli" 10 5 0 3 >&-'
# The reader went away: SIGPIPE ends the batch as it ends any filter (128 + 13), quietly; with
# the signal ignored, the write's EPIPE ends it just as quietly with the I/O status.
row closed_pipe        0 "255${nl}141$nl" "" \
  'yes "16	FF	10	0" | "$cli" --batch | head -n 1; echo "${PIPESTATUS[1]}"'
row closed_pipe_ignored 0 "255${nl}3$nl" "" \
  'trap "" PIPE; yes "16	FF	10	0" 2>/dev/null | "$cli" --batch | head -n 1; echo "${PIPESTATUS[1]}"'
row folder_input       3 ""  "$isdir" '"$cli" --batch </'
row folder_input_exact 3 ""  "$isdir" '"$cli" --exact --batch </'
row closed_input       3 ""  "$ebadf_in" '"$cli" --batch <&-'
# The lines read whole are answered; the one the error cut ("...\t2" of a precision of 25) is not.
# (LeakSanitizer cannot run under a tracer; every other row checks for leaks.)
row read_error_mid_line 3 "68719476735$nl$halves$nl" "$eio" \
  'ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
   strace -o /dev/null -e trace=read -e inject=read:error=EIO:when=$when "$cli" --batch <"$work/lines"'
# A non-blocking empty pipe whose data comes half a second later: waited for, not taken for the end.
row nonblocking_pipe   0 "26,5$nl" "" \
  '(sleep 0.5; printf "16\t1A,8\t10\t5\n") | "$py" -c "
import fcntl, os, sys
fcntl.fcntl(0, fcntl.F_SETFL, fcntl.fcntl(0, fcntl.F_GETFL) | os.O_NONBLOCK)
os.execv(sys.argv[1], [sys.argv[1], \"--batch\"])" "$cli"'
row long_lines         1 "255${nl}error: Floating point overflow.$nl${too_long}255${nl}error: Floating point overflow.$nl$too_long" "" \
  '"$cli" --batch <"$work/lines"'
# An endless line of NULs is one over-long line; its answer comes without its end.
row endless_line       0 "$too_long" "" \
  '{ "$cli" --batch </dev/zero & echo $! >"$work/pid"; wait; } | { head -n 1; kill "$(cat "$work/pid")"; }'
row out_of_memory      4 "255$nl" "$oom" 'ulimit -v 25000; "$cli" --batch <"$work/lines"'
# The exact mode's rationals run out inside GMP (between about 70 and 120 MB for this line;
# below, in the C++ copies), which ends the program with the same words, the answers kept.
row out_of_memory_exact 4 "255	точно$nl" "$oom" 'ulimit -v 90000; "$cli" --exact --batch <"$work/lines"'
# At a terminal every line is answered as soon as it is typed (the next line is typed only
# after the answer came), and one Ctrl-D at the start of a line ends the batch.
row terminal           0 "answered 26,5; answered FF; status 0$nl" "" \
  '"$py" - "$cli" <<"EOF"
import os, pty, select, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "--batch"])
def answer():
    got = b""
    while not got.endswith(b"\r\n") or got.count(b"\r\n") < 2:
        if not select.select([fd], [], [], 60)[0]:
            return "no answer"
        got += os.read(fd, 1000)
    return got.split(b"\r\n")[1].decode()
os.write(fd, b"16\t1A,8\t10\t5\n")
first = answer()
os.write(fd, b"10\t255\t16\t0\n")
second = answer()
os.write(fd, b"\x04")
_, status = os.waitpid(pid, 0)
print(f"answered {first}; answered {second}; status {os.waitstatus_to_exitcode(status)}")
EOF'
# Control bytes quoted from a box are escaped in a batch line, and kept as they are in a
# single-shot message.
row control_bytes_batch 1 "error: '1\\x0D2' is not a valid integer value.${nl}error: '1\\x002' is not a valid integer value.$nl" "" \
  'printf "1\r2\t1\t10\t0\n1\0002\t1\t10\t0\n" | "$cli" --batch'
row control_bytes_single 1 "" "'1${nl}2' is not a valid integer value.$nl" '"$cli" 10 1 10 "1
2"'

[[ $found == 1 ]] || { echo "unknown row $name"; exit 2; }
exit $fail
