# Shared by the command-line checks: runs "$cli" with ARGS and STDIN and compares its standard
# output, standard error and exit status exactly; on a difference prints all three and sets fail=1.
# The caller sets cli and fail=0 before, and exits with $fail after.
# expect RC STDOUT STDERR [STDIN] -- ARGS...
expect() {
  local rc=$1 out=$2 err=$3 in=""
  shift 3
  if [[ $1 != -- ]]; then in=$1; shift; fi
  shift
  local got_out got_err got_rc errfile
  errfile=$(mktemp)
  got_out=$(printf '%s' "$in" | "$cli" "$@" 2>"$errfile"; echo "rc=$?")
  got_rc=${got_out##*rc=}
  got_out=${got_out%rc=*}
  got_err=$(cat "$errfile"; echo x)
  got_err=${got_err%x}
  rm -f "$errfile"
  if [[ "$got_rc" != "$rc" || "$got_out" != "$out" || "$got_err" != "$err" ]]; then
    printf 'args:   %q\n' "$@"
    printf 'status: %s, expected %s\n' "$got_rc" "$rc"
    printf 'stdout: %q\nexpect: %q\n' "$got_out" "$out"
    printf 'stderr: %q\nexpect: %q\n' "$got_err" "$err"
    fail=1
  fi
}

# The standard error of a wrong call: the reason on one line, the usage, the pointer to --help.
# usage_error REASON
usage_error() {
  printf '%s\n' "radixconv-cli: $1" \
    "Использование:" \
    "  radixconv-cli ОСНОВАНИЕ ЧИСЛО ОСНОВАНИЕ_РЕЗУЛЬТАТА ТОЧНОСТЬ" \
    "  radixconv-cli --batch" \
    "  radixconv-cli [--exact] [--steps] ОСНОВАНИЕ ЧИСЛО ОСНОВАНИЕ_РЕЗУЛЬТАТА ТОЧНОСТЬ" \
    "  radixconv-cli --exact --batch" \
    "  radixconv-cli --check ОСНОВАНИЕ ЧИСЛО ОСНОВАНИЕ_РЕЗУЛЬТАТА ТОЧНОСТЬ ОТВЕТ" \
    "  radixconv-cli --check --batch" \
    "  radixconv-cli -h | --help | --version" \
    "Подробнее: radixconv-cli --help"
}
