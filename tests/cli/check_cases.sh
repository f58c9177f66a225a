#!/usr/bin/env bash
# Command-line checks of --check and --check --batch: each case runs radixconv-cli and compares
# its standard output, standard error and exit status (a row of the key table: the status and
# the last line, the verdict's key).
# Usage: check_cases.sh CASE PATH_TO_RADIXCONV_CLI
set -u
name=$1
cli=$2

fail=0
source "$(dirname "$0")/../support/expect.sh" || exit 2

nl=$'\n'

# key KEY RC ARGS...: radixconv-cli --check ARGS ends with "Ключ: KEY", status RC, nothing on
# standard error.
key() {
  local want=$1 rc=$2
  shift 2
  local out got_rc err
  err=$(mktemp)
  out=$("$cli" --check "$@" 2>"$err"; echo "rc=$?")
  got_rc=${out##*rc=}
  out=${out%rc=*}
  local last=${out%$nl}
  last=${last##*$nl}
  if [[ $got_rc != "$rc" || $last != "Ключ: $want" || -s $err ]]; then
    printf 'args:   %q\n' "$@"
    printf 'status: %s, expected %s\nlast:   %s, expected Ключ: %s\n' "$got_rc" "$rc" "$last" "$want"
    printf 'stderr: %s\n' "$(cat "$err")"
    fail=1
  fi
  rm -f "$err"
}

case $name in
  # One row per key at least: the task's four values, the answer.
  keys)
    key right 0 10 25 2 0 11001
    key right 0 10 0,29 10 2 0,28
    key right-exact 0 10 0,29 10 2 0,29
    key right 0 10 255 16 0 00ff
    key reversed 5 10 25 2 0 10011
    key rounded 5 10 2,71828 10 3 2,719
    key precision 5 10 0,1 2 8 0,0001100110
    key precision 5 10 0,1 2 8 0,00011
    key letters 5 10 175 16 0 1015
    key letters 5 10 175 16 0 AE
    key point 5 10 0,1 2 8 0.00011001
    key cyrillic 5 10 12 16 0 С
    key groups 5 2 101101 16 0 B4
    key groups 5 16 2D 2 0 10001101
    key direction 5 2 101 10 0 1100101
    key unchanged 5 10 25 2 0 25
    key digit 5 10 25 2 0 12
    key not-a-numeral 5 10 25 2 0 ''
    key not-a-numeral 5 10 25 2 0 'один'
    key wrong 5 10 25 2 0 11011
    # After "--" a value may start with '-'; -1 as the precision is 255.
    key right 0 -- 10 0,5 2 -1 0,1 ;;
  check_reversed)
    expected="Неверно: цифры целой части записаны в обратном порядке. Остатки от деления на
2 читают снизу вверх, от последнего к первому: целая часть — 11001. Первая
неверная цифра — 2-я в целой части: 0 вместо 1.
10011
 ^
Шаг: остаток при делении 3 на 2 — 1
Ключ: reversed
"
    expect 5 "$expected" "" -- --check 10 25 2 0 10011 ;;
  check_right_note)
    expect 0 "Верно: 11001.${nl}Примечание: Ведущие нули в целой части не нужны.${nl}Ключ: right$nl" "" -- --check 10 25 2 0 011001 ;;
  # A task that does not convert is a conversion error, said as the conversion says it.
  check_task_fails)
    expect 1 "" "DigitToInt. Неизвестный символ в представлении числа!${nl}1,2,3$nl   ^$nl" -- --check 10 1,2,3 2 5 1 ;;
  check_usage)
    expect 2 "" "$(usage_error "с --check нужно 5 значений, а задано 4")$nl" -- --check 10 25 2 0
    expect 2 "" "$(usage_error "после --check --batch не должно быть других аргументов")$nl" -- --check --batch x
    expect 2 "" "$(usage_error "--check нельзя сочетать с --exact")$nl" -- --exact --check 10 25 2 0 1
    expect 2 "" "$(usage_error "параметр --steps нельзя сочетать с --check и значениями")$nl" -- --check 10 25 2 --steps ;;
  check_batch)
    # A class's answers: right, reversed, a line of two fields, a task that fails, the exact
    # answer with a CR before the newline, and a last line without one.
    input=$'10\t25\t2\t0\t11001\n10\t25\t2\t0\t10011\n10\t5\n10\t1,2,3\t2\t0\t1\n10\t0,29\t10\t2\t0,29\r\n16\tFF\t2\t0\t11111111'
    out=$(printf '%s' "$input" | "$cli" --check --batch 2>/dev/null; echo "rc=$?")
    keys=$(printf '%s' "${out%rc=*}" | cut -f1 | sed 's/^error: .*/error/' | tr '\n' ' ')
    if [[ $keys != "right reversed error error right-exact right " || ${out##*rc=} != 1 ]]; then
      printf 'keys: %q\nstatus: %s, expected 1\n' "$keys" "${out##*rc=}"
      fail=1
    fi
    expect 1 "$(printf '%s\n' "${out%rc=*}" | sed '$d')$nl" "radixconv-cli: строка 4: символ ',' в позиции 4 числа${nl}radixconv-cli: верно: 3 из 6$nl" "$input" -- --check --batch ;;
  check_batch_wrong)
    # Every task converts, one answer is wrong: status 5.
    input=$'10\t25\t2\t0\t11001\n10\t25\t2\t0\t11011\n'
    expected="right	Верно: 11001.
wrong	Неверно. Первая неверная цифра — 4-я в целой части: 1 вместо 0. Шаг: остаток при делении 12 на 2 — 0
"
    expect 5 "$expected" "radixconv-cli: верно: 1 из 2$nl" "$input" -- --check --batch ;;
  *) echo "unknown case $name"; exit 2 ;;
esac
exit $fail
