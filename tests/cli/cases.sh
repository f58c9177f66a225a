#!/usr/bin/env bash
# Command-line checks: each case runs radixconv-cli and compares its standard output, standard
# error and exit status exactly. Usage: cases.sh CASE PATH_TO_RADIXCONV_CLI
set -u
name=$1
cli=$2

fail=0
source "@PROJECT_SOURCE_DIR@/tests/support/expect.sh" || exit 2

tenth67="0,0001100110011001100110011001100110011001100110011001100110011001101"
third_bits="0,01010101010101010101010101010101010101010101010101010101010101011"
nl=$'\n'

case $name in
  hex_to_dec)        expect 0 "26,5$nl" "" -- 16 1A,8 10 5 ;;
  tenth_whole)       expect 0 "$tenth67$nl" "" -- 10 0,1 2 80 ;;
  precision_cut)     expect 0 "0,00011001100110011001$nl" "" -- 10 0,1 2 20 ;;
  two_to_63)         expect 1 "" "Invalid floating point operation.$nl" -- 10 9223372036854775808 16 0 ;;
  all_empty)         expect 1 "" "'' is not a valid integer value.$nl" -- "" "" "" "" ;;
  reading_order)     expect 1 "" "'abc' is not a valid integer value.$nl" -- q 1 10 abc ;;
  # A numeral's bad character is shown under a caret on two more lines.
  own_message)       expect 1 "" "DigitToInt. Неизвестный символ в представлении числа!$nl 5$nl^${nl}Подсказка: в начале поля «исходное число» стоит пробел, уберите его.$nl" -- 10 " 5" 10 0 ;;
  division_by_zero)  expect 1 "" "Division by zero.$nl" -- 10 5 0 3 ;;
  target_base_one)   expect 1 "" "TransformNumberStr. Основание системы счисления должно быть >= 2!$nl" -- 10 5 1 3 ;;
  # A box text of 1,500 characters was quoted whole here while the window's error box cut it.
  long_box_cut)
    long="$(printf '7%.0s' {1..1500})x"
    cut="$(printf '7%.0s' {1..40})…$(printf '7%.0s' {1..39})x"
    expect 1 "" "'$cut' (1501 characters) is not a valid integer value.$nl" -- 10 1 "$long" 2
    expect 1 "error: '$cut' (1501 characters) is not a valid integer value.$nl" "" $'10\t1\t'"$long"$'\t2\n' -- --batch ;;
  # Arguments that start with '-' are values: -246 is 10 in 8 bits, -1 is 255.
  dash_values)       expect 0 "1100$nl" "" -- -246 12 2 0 ;;
  precision_minus_1) expect 0 "$third_bits$nl" "" -- 3 0,1 2 -1 ;;
  hex_box_values)    expect 0 "FF$nl" "" -- '$A' 255 0x10 0 ;;
  double_dash)       expect 0 "26,5$nl" "" -- -- 16 1A,8 10 5 ;;
  # Wrong usage: the reason on one line, the usage, then the pointer to --help.
  usage_no_args)     expect 2 "" "$(usage_error "нужно 4 значения, а задано 0")$nl" -- ;;
  usage_three_args)  expect 2 "" "$(usage_error "нужно 4 значения, а задано 3")$nl" -- 16 1A,8 10 ;;
  usage_five_args)   expect 2 "" "$(usage_error "нужно 4 значения, а задано 5")$nl" -- 16 1A,8 10 5 5 ;;
  usage_batch_args)  expect 2 "" "$(usage_error "после --batch не должно быть других аргументов")$nl" -- --batch x ;;
  usage_unknown_option)
    # A first value that starts with '-' and is no integer is named as the option it looks like.
    expect 2 "" "$(usage_error "неизвестный параметр --foo")$nl" -- --foo
    expect 2 "" "$(usage_error "неизвестный параметр -V")$nl" -- -V
    expect 2 "" "$(usage_error "неизвестный параметр --verbose")$nl" -- --verbose 16 1A,8
    # An integer is a value, and after -- every argument is one: only the count is wrong.
    expect 2 "" "$(usage_error "нужно 4 значения, а задано 1")$nl" -- -1
    expect 2 "" "$(usage_error "нужно 4 значения, а задано 1")$nl" -- -- --foo ;;
  usage_alone_options)
    expect 2 "" "$(usage_error "--help нельзя сочетать с другими аргументами")$nl" -- --help x
    expect 2 "" "$(usage_error "-h нельзя сочетать с другими аргументами")$nl" -- -h 16
    expect 2 "" "$(usage_error "--version нельзя сочетать с другими аргументами")$nl" -- --version 1 ;;
  # An option after the values, or one that looks like an option, is named, not the count.
  option_after_values)
    expect 2 "" "$(usage_error "параметр --exact должен стоять перед значениями")$nl" -- 16 1A,8 10 5 --exact
    expect 2 "" "$(usage_error "параметр --batch должен стоять перед значениями")$nl" -- 16 1A,8 10 5 --batch
    expect 2 "" "$(usage_error "неизвестный параметр -x")$nl" -- 16 1A,8 10 5 -x
    expect 2 "" "$(usage_error "неизвестный параметр -x")$nl" -- -x
    expect 2 "" "$(usage_error "--help нельзя сочетать с другими аргументами")$nl" -- 16 1A,8 --help
    # A negative precision or a numeral with a sign is a value: only the count is wrong.
    expect 2 "" "$(usage_error "нужно 4 значения, а задано 5")$nl" -- 16 -1,5 10 5 -1 ;;
  # Four values are converted whatever they look like: '--foo' is the source base, no integer.
  unknown_option_as_value) expect 1 "" "'--foo' is not a valid integer value.$nl" -- --foo 1A,8 10 5 ;;
  version)           expect 0 "radixconv-cli @PROJECT_VERSION@$nl" "" -- --version ;;
  help)
    out=$("$cli" --help); rc=$?
    [[ $rc == 0 && $out == Использование:* && $out == *--batch* ]] || { echo "bad help: $rc"; fail=1; }
    # -h is the same request.
    expect 0 "$out$nl" "" -- -h ;;
  batch_mixed)
    # Good and bad lines, CRLF, a line with too few fields, a last line without a newline.
    input=$'16\t1A,8\t10\t5\n10\t5\t0\t3\r\n10\t5\n\n3\t0,1\t2\t-1\n\t\t\t\n10\t255\t16\t0'
    expected="26,5
error: Division by zero.
error: В строке должно быть 4 поля, разделённых табуляцией, а их 2.
error: В строке должно быть 4 поля, разделённых табуляцией, а их 1.
$third_bits
error: '' is not a valid integer value.
FF
"
    expect 1 "$expected" "" "$input" -- --batch ;;
  batch_all_good)    expect 0 "26,5${nl}FF$nl" "" $'16\t1A,8\t10\t5\r\n10\t255\t16\t0\n' -- --batch ;;
  batch_empty)       expect 0 "" "" "" -- --batch ;;
  batch_long_line)
    # A line far longer than the reading block is still one line (the power of its first digit
    # leaves the extended range).
    long=$(printf '0%.0s' $(seq 1 200000))
    expect 1 "error: Floating point overflow.$nl" "" $'10\t'"$long"$'\t10\t5\n' -- --batch ;;
  *) echo "unknown case $name"; exit 2 ;;
esac
exit $fail
