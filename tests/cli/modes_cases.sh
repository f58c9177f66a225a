#!/usr/bin/env bash
# Command-line checks of --exact, --steps and the caret line: each case runs radixconv-cli and
# compares its standard output, standard error and exit status exactly.
# Usage: cli_cases.sh CASE PATH_TO_RADIXCONV_CLI
set -u
name=$1
cli=$2

fail=0
source "$(dirname "$0")/../support/expect.sh" || exit 2

nl=$'\n'
exact="точно"

case $name in
  exact_tenth_ternary) expect 0 "0,(0022)${nl}периодическая дробь: предпериод 0, период 4$nl" "" -- --exact 10 0,1 3 10 ;;
  exact_third)         expect 0 "0,1$nl$exact$nl" "" -- --exact 10 '0,(3)' 3 5 ;;
  exact_decimal)       expect 0 "0,29$nl$exact$nl" "" -- --exact 10 0,29 10 2 ;;
  exact_ninth_base)    expect 0 "0,001$nl$exact$nl" "" -- --exact 9 0,03 3 12 ;;
  exact_tenth_binary)  expect 0 "0,0(0011)${nl}периодическая дробь: предпериод 1, период 4$nl" "" -- --exact 10 0,1 2 10 ;;
  exact_nines)         expect 0 "1$nl$exact$nl" "" -- --exact 10 '0,(9)' 10 5 ;;
  exact_cut)           expect 0 "0,002${nl}отсечено, следующая цифра 2$nl" "" -- --exact 10 0,1 3 3 ;;
  # 1/29 has a period of 28 decimal digits; 20 of them are written.
  exact_long_period)   expect 0 "0,03448275862068965517${nl}отсечено, следующая цифра 2$nl" "" -- --exact 29 0,1 10 20 ;;
  # The boxes' rules: -1 is a precision of 255, $10 is 16. 0,(8) in hex is 8/15 = 0,5333...
  exact_minus_1)       expect 0 "0,5(3)${nl}периодическая дробь: предпериод 1, период 1$nl" "" -- --exact '$10' '0,(8)' 10 -1 ;;
  exact_paren_error)
    expect 1 "" "ExactStrToRational. Период в скобках может стоять только в дробной части!${nl}12(3)$nl  ^$nl" -- --exact 10 '12(3)' 10 5 ;;
  exact_after_period)
    expect 1 "" "ExactStrToRational. Период в скобках должен стоять в конце числа!${nl}0,(3)4$nl     ^$nl" -- --exact 10 '0,(3)4' 10 5 ;;
  exact_base_37)
    expect 1 "" "RationalToExactStr. Основание системы счисления должно быть от 2 до 36!$nl" -- --exact 10 5 37 5 ;;
  exact_reading_order) expect 1 "" "'abc' is not a valid integer value.$nl" -- --exact q 1 10 abc ;;
  exact_batch)
    input=$'10\t0,1\t3\t10\n10\t0,(\t3\t5\r\n10\t5\n9\t0,03\t3\t12'
    expected="0,(0022)	периодическая дробь: предпериод 0, период 4
error: ExactStrToRational. Не закрыта скобка периода!
error: В строке должно быть 4 поля, разделённых табуляцией, а их 2.
0,001	точно
"
    # The character at fault is named on standard error, with its input line.
    expect 1 "$expected" "radixconv-cli: строка 2: символ '(' в позиции 3 числа$nl" "$input" -- --exact --batch ;;
  steps_default)
    # The reading of the numeral first, as a student writes it.
    expected="Чтение числа: каждая цифра умножается на основание в степени её разряда
  1A,8₁₆ = 1·16¹ + 10·16⁰ + 8·16⁻¹ = 26,5₁₀
Число: 26,5
Целая часть: делим на 10, остатки снизу вверх дают цифры
  делимое   частное   остаток   цифра
  26        2         6         6
  2         0         2         2
Дробная часть: умножаем на 10, целые части произведений дают цифры
  дробь   произведение   цифра
  0,5     5              5
Результат: 26,5
"
    expect 0 "$expected" "" -- --steps 16 1A,8 10 5 ;;
  steps_tenth)
    # The 80-bit values the conversion really used: 0,29 is read a little low, hence 0,28.
    expected="Чтение числа: каждая цифра умножается на основание в степени её разряда
  0,29₁₀ = 0·10⁰ + 2·10⁻¹ + 9·10⁻² = 0,29₁₀
Число: 0,28999999999999999999241058479260146896194783039391040802001953125
Целая часть: делим на 10, остатки снизу вверх дают цифры
  делимое   частное   остаток   цифра
  0         0         0         0
Дробная часть: умножаем на 10, целые части произведений дают цифры
  дробь                                                                 произведение                                                       цифра
  0,28999999999999999999241058479260146896194783039391040802001953125   2,89999999999999999986989573930173946791910566389560699462890625   2
  0,89999999999999999986989573930173946791910566389560699462890625      8,99999999999999999826527652402319290558807551860809326171875      8
Результат: 0,28
"
    expect 0 "$expected" "" -- --steps 10 0,29 10 2 ;;
  steps_exact)
    expected="Чтение числа: каждая цифра умножается на основание в степени её разряда
  0,1₁₀ = 0·10⁰ + 1·10⁻¹ = 0,1₁₀
Число: 1/10
Целая часть: делим на 3, остатки снизу вверх дают цифры
  делимое   частное   остаток   цифра
  0         0         0         0
Дробная часть: умножаем на 3, целые части произведений дают цифры
  дробь   произведение   цифра
  1/10    3/10           0
  3/10    9/10           0
  9/10    27/10          2
  7/10    21/10          2
Результат: 0,(0022)
Статус: периодическая дробь: предпериод 0, период 4
"
    expect 0 "$expected" "" -- --steps --exact 10 0,1 3 10 ;;
  steps_exact_first)
    # 9 is 3 squared: each digit is two ternary digits.
    expected="Чтение числа: каждая цифра умножается на основание в степени её разряда
  0,03₉ = 0·9⁰ + 0·9⁻¹ + 3·9⁻² = 0,(037)₁₀
Короткий путь: 9 = 3², каждая цифра — группа из 2 цифр по основанию 3
  0 → 00, 0 → 00, 3 → 10
  0,03₉ = 0,001₃
Число: 1/27
Целая часть: делим на 3, остатки снизу вверх дают цифры
  делимое   частное   остаток   цифра
  0         0         0         0
Дробная часть: умножаем на 3, целые части произведений дают цифры
  дробь   произведение   цифра
  1/27    1/9            0
  1/9     1/3            0
  1/3     1              1
Результат: 0,001
Статус: $exact
"
    expect 0 "$expected" "" -- --exact --steps 9 0,03 3 12 ;;
  steps_error)
    expect 1 "" "DigitToInt. В данной системе счисления нет такой цифры!${nl}1,29$nl   ^${nl}Подсказка: в системе счисления с основанием 9 цифры 0 1 2 3 4 5 6 7 8.$nl" -- --steps 9 1,29 10 5 ;;
  caret_default)
    expect 1 "" "DigitToInt. Неизвестный символ в представлении числа!${nl}1,2,3$nl   ^$nl" -- 10 1,2,3 10 5 ;;
  # A combining accent shares its letter's column: an accent at fault has the caret under its
  # letter, and a later character is counted one column per letter with its marks.
  caret_combining)
    accents=$'e\xCC\x81e\xCC\x81G'  # e, U+0301, e, U+0301, G
    expect 1 "" "DigitToInt. Неизвестный символ в представлении числа!${nl}$accents$nl^$nl" -- 16 "$accents" 10 5
    expect 1 "" "ExactStrToRational. Неизвестный символ в представлении числа!${nl}1$accents$nl ^$nl" -- --exact 16 "1$accents" 10 5 ;;
  caret_cyrillic)
    expect 1 "" "DigitToInt. Неизвестный символ в представлении числа!${nl}щ5$nl^$nl" -- 10 щ5 10 5
    # Any byte above 127 is no digit, so a Cyrillic letter is itself the first offending character.
    expect 1 "" "ExactStrToRational. Неизвестный символ в представлении числа!${nl}1щx$nl ^$nl" -- --exact 10 1щx 10 5 ;;
  caret_no_such_digit)
    expect 1 "" "DigitToInt. В данной системе счисления нет такой цифры!${nl}1e3$nl ^${nl}Подсказка: в системе счисления с основанием 10 цифры 0 1 2 3 4 5 6 7 8 9.$nl" -- 10 1e3 10 5 ;;
  hint_comma)
    # The error box's text as it is, the caret line, then the hint.
    expect 1 "" "DigitToInt. Неизвестный символ в представлении числа!${nl}12.5$nl  ^${nl}Подсказка: дробная часть отделяется запятой, а не точкой: 12,5.$nl" -- 10 12.5 2 5
    expect 1 "" "ExactStrToRational. Неизвестный символ в представлении числа!${nl}12.5$nl  ^${nl}Подсказка: дробная часть отделяется запятой, а не точкой: 12,5.$nl" -- --exact 10 12.5 2 5 ;;
  hint_cyrillic)
    # A Cyrillic С typed for the digit C; base 10 has no C either, so its digits follow.
    expect 1 "" "DigitToInt. Неизвестный символ в представлении числа!${nl}1С$nl ^${nl}Подсказка: «С» здесь — русская заглавная «С», а цифра пишется латинской буквой «C» (цифра 12).$nl" -- 16 1С 10 5
    expect 1 "" "DigitToInt. Неизвестный символ в представлении числа!${nl}С$nl^${nl}Подсказка: «С» здесь — русская заглавная «С», а цифра пишется латинской буквой «C» (цифра 12).${nl}Подсказка: в системе счисления с основанием 10 цифры 0 1 2 3 4 5 6 7 8 9.$nl" -- 10 С 2 5 ;;
  hint_exact_digits)
    # The exact mode's digits run to Z.
    expect 1 "" "ExactStrToRational. В данной системе счисления нет такой цифры!${nl}K$nl^${nl}Подсказка: в системе счисления с основанием 20 цифры 0 1 2 3 4 5 6 7 8 9 A B C D E F G H I J.$nl" -- --exact 20 K 10 5 ;;
  steps_shortcut)
    # Hexadecimal to binary: four bits per digit, beside the general method.
    expected="Чтение числа: каждая цифра умножается на основание в степени её разряда
  FF,8₁₆ = 15·16¹ + 15·16⁰ + 8·16⁻¹ = 255,5₁₀
Короткий путь: 16 = 2⁴, каждая цифра — группа из 4 цифр по основанию 2
  F → 1111, F → 1111, 8 → 1000
  FF,8₁₆ = 11111111,1₂
Число: 255,5
"
    out=$("$cli" --steps 16 FF,8 2 10); rc=$?
    [[ $rc == 0 && $out == "$expected"* && $out == *"Результат: 11111111,1" ]] ||
      { echo "bad shortcut working: rc=$rc"; printf '%s\n' "$out"; fail=1; } ;;
  caret_tab)
    # A TAB is itself an unknown symbol, so the caret stands under it.
    expect 1 "" "DigitToInt. Неизвестный символ в представлении числа!${nl}1	x$nl ^$nl" -- 10 "1	x" 10 5 ;;
  no_caret_base)
    expect 1 "" "DigitToInt. Основание системы счисления должно быть >= 2!$nl" -- 1 0 10 5 ;;
  no_caret_overflow)
    # The power of the first digit leaves the extended range before the 'x' is read.
    long=x$(printf '0%.0s' $(seq 1 5000))
    expect 1 "" "Floating point overflow.$nl" -- 10 "$long" 10 5 ;;
  default_unchanged)
    expect 0 "0,28$nl" "" -- 10 0,29 10 2
    expect 0 "0,000222222222$nl" "" -- 9 0,03 3 12 ;;
  usage_steps_batch)
    expect 2 "" "$(usage_error "--batch нельзя сочетать с --steps")$nl" -- --steps --batch
    expect 2 "" "$(usage_error "--batch нельзя сочетать с --steps")$nl" -- --exact --steps --batch
    expect 2 "" "$(usage_error "после --batch не должно быть других аргументов")$nl" -- --exact --batch x ;;
  usage_twice)
    expect 2 "" "$(usage_error "--exact задан дважды")$nl" -- --exact --exact 10 0,1 3 10
    expect 2 "" "$(usage_error "--steps задан дважды")$nl" -- --steps --exact --steps 10 0,1 3 10 ;;
  usage_exact_three)
    expect 2 "" "$(usage_error "нужно 4 значения, а задано 3")$nl" -- --exact 10 0,1 3
    expect 2 "" "$(usage_error "неизвестный параметр --foo")$nl" -- --exact --foo
    expect 2 "" "$(usage_error "--help нельзя сочетать с другими аргументами")$nl" -- --steps --help ;;
  steps_exact_long)
    # 8,000 nines once wrote 426 MB, every division in full: now 64 rows, the rest counted, and
    # each long number cut in the middle. The result line stays whole (26,576 binary digits).
    # The reading of the numeral keeps 16 terms at each end: 9 lines with its caption.
    nines=$(printf '9%.0s' $(seq 1 8000))
    out=$("$cli" --steps --exact 10 "$nines" 2 0); rc=$?
    lines=$(printf '%s\n' "$out" | wc -l)
    [[ $rc == 0 && $lines == 79 && ${#out} -lt 40000 && $out == *"  … пропущено строк: 26512"* &&
       $out == *"Результат: 10101011110100100001"* ]] || { echo "bad long working: rc=$rc lines=$lines chars=${#out}"; fail=1; } ;;
  *) echo "unknown case $name"; exit 2 ;;
esac
exit $fail
