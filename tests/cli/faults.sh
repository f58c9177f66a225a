#!/usr/bin/env bash
# The command line under faults of its input and output, as one table: each row is a shell
# command run with "$cli" set, and the status, standard output and standard error it must give,
# compared exactly. Usage: faults.sh ROW PATH_TO_RADIXCONV_CLI [sanitized | emulated | node]
# Exit 77 (skipped), with the reason, for a row that cannot run here: the memory limit under the
# sanitizers, which reserve terabytes of address space at start, or under an emulator
# (qemu-user), whose own code buffer alone is larger than the limit; under node (the WebAssembly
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
    out_of_memory | out_of_memory_exact | out_of_memory_note)
      skip "ulimit -v limits node itself, which needs gigabytes of address space to start" ;;
    stop_int | stop_term | stop_hup)
      skip "the signal reaches node, which ends at once: the program under it sees none" ;;
    terminal_bidirectional)
      skip "node hands the program its arguments as text: the byte that is no UTF-8 arrives as U+FFFD" ;;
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
bad_digits=""
named=""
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
  out_of_memory | out_of_memory_exact | out_of_memory_note)
    [[ $where == sanitized ]] && skip "the sanitizers reserve terabytes of address space"
    [[ $where == emulated ]] && skip "the emulator's own code buffer is larger than the limit"
    # The line fits the batch's limit, but not its two copies (the line and the numeral's box)
    # in 25 MB of address space; the program itself starts in less than 20.
    { printf '%s10\t' "$ff"; head -c 15000000 /dev/zero | tr '\0' 1; printf '\t16\t0\n'; } >"$work/lines"
    # Before them, 103 lines with a bad digit: 100 named, 3 left to the count.
    if [[ $name == out_of_memory_note ]]; then
      mv "$work/lines" "$work/last"
      { for i in $(seq 103); do printf '2\t102\t10\t0\n'; done; cat "$work/last"; } >"$work/lines"
      bad_digits=$(printf "error: DigitToInt. В данной системе счисления нет такой цифры!$nl%.0s" $(seq 103))
      named=$(for i in $(seq 100); do printf "${me}строка %d: символ '2' в позиции 3 числа$nl" "$i"; done)
    fi ;;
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
# The exact mode runs out in GMP's working (this line takes between 70 and 90 MB of address
# space in all; the program starts in less than 25), which ends the program with the same words,
# the answers kept.
row out_of_memory_exact 4 "255	точно$nl" "$oom" 'ulimit -v 50000; "$cli" --exact --batch <"$work/lines"'
# The count of the bad characters not named still comes when memory runs out (it was lost).
row out_of_memory_note 4 "$bad_digits${nl}255$nl" \
  "$named$nl${me}ещё строк с неверным символом в числе: 3$nl$oom" 'ulimit -v 25000; "$cli" --batch <"$work/lines"'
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
# single-shot message written to a file or a pipe (at a terminal they are escaped: the
# terminal_* rows).
row control_bytes_batch 1 "error: '1\\x0D2' is not a valid integer value.${nl}error: '1\\x002' is not a valid integer value.$nl" "" \
  'printf "1\r2\t1\t10\t0\n1\0002\t1\t10\t0\n" | "$cli" --batch'
row control_bytes_single 1 "" "'1${nl}2' is not a valid integer value.$nl" '"$cli" 10 1 10 "1
2"'
row control_bytes_single_pipe 1 "DigitToInt. Неизвестный символ в представлении числа!${nl}1"$'\e'"[2J$nl ^$nl" "" \
  '"$cli" 10 "$(printf "1\033[2J")" 2 0 2>&1 | cat; exit "${PIPESTATUS[0]}"'

# At a terminal the single-shot message, the caret lines and the hints show every control a
# terminal would obey written out (a C0 control by its code point, a byte that is not UTF-8 as
# \xHH), the caret under the written-out character; they cleared or reordered the user's screen.
at_terminal='"$py" - "$cli" "$@" <<"EOF"
import os, pty, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
got = b""
while True:
    try:
        chunk = os.read(fd, 4096)
    except OSError:
        break
    if not chunk:
        break
    got += chunk
_, status = os.waitpid(pid, 0)
sys.stdout.write(got.replace(b"\r\n", b"\n").decode("utf-8", "backslashreplace"))
print("status", os.waitstatus_to_exitcode(status))
EOF'
unknown="DigitToInt. Неизвестный символ в представлении числа!"
row terminal_escape_sequence 0 "$unknown${nl}1\\u{001B}[2J$nl ^${nl}status 1$nl" "" \
  "set -- 10 \"\$(printf '1\\033[2J')\" 2 0; $at_terminal"
row terminal_bidirectional 0 "'a\\u{202E}b\\xFF' is not a valid integer value.${nl}status 1$nl" "" \
  "set -- \"\$(printf 'a\\342\\200\\256b\\377')\" 1 10 0; $at_terminal"
# The hint's mended numeral is escaped too; so are the exact mode's and the working's lines.
row terminal_hint_exact 0 "ExactStrToRational. Неизвестный символ в представлении числа!${nl}12.5\\u{0009}$nl  ^${nl}Подсказка: дробная часть отделяется запятой, а не точкой: 12,5\\u{0009}.${nl}Подсказка: в конце поля «исходное число» стоит знак табуляции, уберите его.${nl}status 1$nl" "" \
  "set -- --exact 10 \"\$(printf '12.5\\t')\" 2 0; $at_terminal"
row terminal_steps 0 "'\\u{000A}x' is not a valid integer value.${nl}status 1$nl" "" \
  "set -- --steps 10 1 2 \"\$(printf '\\nx')\"; $at_terminal"
# A wrong call's reason quoting an argument, likewise (its first line and the status shown).
row terminal_usage 0 "radixconv-cli: неизвестный параметр -\\u{001B}[2J${nl}status 2$nl" "" \
  "set -- \"\$(printf -- '-\\033[2J')\"; run() { $at_terminal
}; run \"\$@\" | sed -n '1p;\$p'"
row usage_pipe 2 "" "radixconv-cli: неизвестный параметр -"$'\e'"[2J$nl" \
  '"$cli" "$(printf -- "-\033[2J")" 2>&1 >/dev/null | head -n 1 >&2; exit "${PIPESTATUS[0]}"'
# The answer a verdict quotes and marks, likewise: escaped at a terminal, as typed to a pipe.
not_a_numeral="Это не запись числа: символ «"
row terminal_check 0 "$not_a_numeral\\u{001B}» — не цифра и не запятая.${nl}1\\u{001B}[2J$nl ^${nl}Ключ: not-a-numeral${nl}status 5$nl" "" \
  "set -- --check 10 25 2 0 \"\$(printf '1\\033[2J')\"; $at_terminal"
row check_pipe 5 "$not_a_numeral"$'\e'"» — не цифра и не запятая.${nl}1"$'\e'"[2J$nl ^${nl}Ключ: not-a-numeral$nl" "" \
  '"$cli" --check 10 25 2 0 "$(printf "1\033[2J")" | cat; exit "${PIPESTATUS[0]}"'

# A file read and appended to (or written) at once: refused before anything is read or written;
# the file stays as it was (it grew without end, reading back its own answers).
same_file="${me}стандартный ввод и стандартный вывод - один и тот же файл; ответы читались бы снова как строки ввода, без конца$nl"
row same_file_append   2 "same$nl" "$same_file" \
  'printf "16\tFF\t10\t0\n" >"$work/f"; cp "$work/f" "$work/g"; "$cli" --batch <"$work/f" >>"$work/f"; s=$?; cmp -s "$work/f" "$work/g" && echo same; exit $s'
row same_file_rewrite  2 "same$nl" "$same_file" \
  'printf "16\tFF\t10\t0\n" >"$work/f"; cp "$work/f" "$work/g"; "$cli" --exact --batch <"$work/f" 1<>"$work/f"; s=$?; cmp -s "$work/f" "$work/g" && echo same; exit $s'
# A copy of the file is no loop.
row other_file         0 "255$nl" "" 'printf "16\tFF\t10\t0\n" >"$work/f"; "$cli" --batch <"$work/f" >"$work/o"; s=$?; cat "$work/o"; exit $s'
# Files saved on Windows: the UTF-8 mark is dropped; UTF-16 and UTF-32 are refused whole.
encoding() { echo "${me}ввод в кодировке $1, а читается только UTF-8: сохраните файл в кодировке UTF-8$nl"; }
row utf8_mark          0 "255${nl}26,5$nl" "" 'printf "\xEF\xBB\xBF16\tFF\t10\t0\r\n16\t1A,8\t10\t5\r\n" | "$cli" --batch'
row utf16le_mark       1 "" "$(encoding UTF-16LE)$nl" 'printf "16\tFF\t10\t0\n" | iconv -f UTF-8 -t UTF-16 | "$cli" --batch'
row utf16be            1 "" "$(encoding UTF-16BE)$nl" 'printf "16\tFF\t10\t0\n" | iconv -f UTF-8 -t UTF-16BE | "$cli" --batch'
row utf32le_mark       1 "" "$(encoding UTF-32LE)$nl" 'printf "\xFF\xFE\0\0001\0\0\0" | "$cli" --exact --batch'
row utf32be            1 "" "$(encoding UTF-32BE)$nl" 'printf "16\tFF\t10\t0\n" | iconv -f UTF-8 -t UTF-32BE | "$cli" --batch'
# One NUL in a short first line is that line's fault, not UTF-16: every line gets its answer.
row nul_short_first_line 1 "error: '' is not a valid integer value.${nl}26,5$nl" "" 'printf "\t\0\t\t\n16\t1A,8\t10\t5\n" | "$cli" --batch'
# Hidden controls in quoted text: C1 (U+009B is a CSI), bidirectional, bytes that are not UTF-8.
row hidden_controls    1 "error: '\\u{009B}2J' is not a valid integer value.${nl}error: 'a\\u{202E}b\\u{2066}' is not a valid integer value.${nl}error: '\\xFF\\xC3' is not a valid integer value.${nl}error: 'щ…' is not a valid integer value.$nl" "" \
  'printf "\xC2\x9B2J\t1\t10\t0\na\xE2\x80\xAEb\xE2\x81\xA6\t1\t10\t0\n\xFF\xC3\t1\t10\t0\n\xD1\x89\xE2\x80\xA6\t1\t10\t0\n" | "$cli" --batch'
# The Arabic letter mark reorders a line as U+200F does; it reached the terminal as it was.
row arabic_letter_mark 1 "error: '1\\u{061C}2' is not a valid integer value.$nl" "" \
  'printf "1\xD8\x9C2\t1\t10\t0\n" | "$cli" --batch'
# The single-shot message written to a file stays exact.
row hidden_controls_single 1 "" "'a"$'\xE2\x80\xAE'"b' is not a valid integer value.$nl" '"$cli" a$'"'"'\xE2\x80\xAE'"'"'b 1 10 0'
# A bad numeral character is named on standard error with its line; after 100, a count.
row bad_character_named 1 "error: DigitToInt. Неизвестный символ в представлении числа!${nl}255${nl}error: DigitToInt. Неизвестный символ в представлении числа!$nl" \
  "${me}строка 1: символ '\\u{0301}' в позиции 1 числа${nl}${me}строка 3: символ 'G' в позиции 3 числа$nl" \
  'printf "16\te\xCC\x81G\t10\t0\n16\tFF\t10\t0\n10\t12G\t10\t0\n" | "$cli" --batch'
row bad_characters_counted 0 "105 answers${nl}100 named$nl" "" \
  'for i in $(seq 105); do printf "10\t1G\t10\t0\n"; done | "$cli" --batch 2>"$work/e" | wc -l | sed "s/$/ answers/"; grep -c "символ .G. в позиции 2 числа$" "$work/e" | sed "s/$/ named/"; tail -n 1 "$work/e" | grep -qx "radixconv-cli: ещё строк с неверным символом в числе: 5" || echo "no count"'
# Every write holds whole lines, in blocks of at most 64 KiB: writers appending to one file
# never glue two answers (8 lines of two answers and 8 blank lines in 8 runs before).
row whole_line_writes  0 "writes end with a newline$nl" "" \
  'for i in $(seq 40000); do printf "16\tFFFF\t2\t0\n10\t1\t10\t0\n"; done >"$work/in"
   ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -o "$work/w" -e trace=write "$cli" --batch <"$work/in" >"$work/o"
   "$py" - "$work" <<"EOF"
import sys
w = sys.argv[1]
data = open(w + "/o", "rb").read()
sizes = [int(l.rsplit("= ", 1)[1]) for l in open(w + "/w") if l.startswith("write(1,")]
ends, at = [], 0
for n in sizes:
    at += n
    ends.append(data[at - 1:at] == b"\n" and n <= 65536)
print("writes end with a newline" if all(ends) and at == len(data) and len(sizes) > 10 else sizes)
EOF'
row concurrent_appends 0 "640000 lines, none glued$nl" "" \
  'for i in $(seq 40000); do printf "16\tFFFF\t2\t0\n10\t1\t10\t0\n"; done >"$work/in"
   for i in 1 2 3 4 5 6 7 8; do "$cli" --batch <"$work/in" >>"$work/shared" & done; wait
   bad=$(grep -cvx -e 1111111111111111 -e 1 "$work/shared")
   echo "$(wc -l <"$work/shared") lines, $([[ $bad == 0 ]] && echo none || echo "$bad") glued"'
# SIGINT, SIGTERM, SIGHUP: no more reading, the whole answers out, the end by the signal (the
# half line read gets no answer). SIGINT is sent from a process that did not ignore it.
stop='"$py" - "$cli" "$sig" <<"EOF"
import os, signal, subprocess, sys, time
r, w = os.pipe()
p = subprocess.Popen([sys.argv[1], "--batch"], stdin=r, stdout=subprocess.PIPE)
os.close(r)
os.write(w, b"16\tFF\t10\t0\n10\t0,5\t10\t2")
time.sleep(0.5)
p.send_signal(getattr(signal, "SIG" + sys.argv[2]))
out, _ = p.communicate(timeout=20)
print(out, signal.Signals(-p.returncode).name[3:] if p.returncode < 0 else p.returncode)
EOF'
row stop_int  0 "b'255\\n' INT$nl"  "" "sig=INT; $stop"
row stop_term 0 "b'255\\n' TERM$nl" "" "sig=TERM; $stop"
row stop_hup  0 "b'255\\n' HUP$nl"  "" "sig=HUP; $stop"

[[ $found == 1 ]] || { echo "unknown row $name"; exit 2; }
exit $fail
