// The hints that follow a fault for the usual slips: a point for the comma, a Cyrillic letter
// for a Latin digit, a digit the base does not have, a blank at an end of a box.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "boxes/BoxClick.h"
#include "boxes/Hints.h"

namespace {

// The fault of a click in the window's mode, or of the exact mode.
ClickFault FaultOfClick(const BoxClick& click, DigitSet digits) {
    const std::optional<ClickFault>& fault =
        digits == DigitSet::Window ? click.outcome().fault : click.exact().fault;
    if (fault) return *fault;
    ADD_FAILURE() << "no fault";
    return {};
}

// The source base the click read, where it read the number boxes.
std::optional<std::uint8_t> SrcBaseOf(const BoxClick& click) {
    const std::optional<BoxNumbers>& numbers = click.outcome().numbers;
    return numbers ? std::optional<std::uint8_t>(numbers->srcBase) : std::nullopt;
}

TEST(HintLines, UsualSlips) {
    const std::string digits10 =
        "Подсказка: в системе счисления с основанием 10 цифры 0 1 2 3 4 5 6 7 8 9.\n";
    const struct {
        const char* name;
        BoxTexts boxes;
        DigitSet digits;
        std::string expected;
    } kRows[] = {
        {"point",
         {"10", "12.5", "2", "5"},
         DigitSet::Window,
         "Подсказка: дробная часть отделяется запятой, а не точкой: 12,5.\n"},
        // With a comma of its own the numeral cannot be mended by one character.
        {"point_after_comma",
         {"10", "1,2.5", "2", "5"},
         DigitSet::Window,
         "Подсказка: дробная часть отделяется запятой, а не точкой.\n"},
        {"point_in_exact_mode",
         {"10", "0.5", "2", "5"},
         DigitSet::Exact,
         "Подсказка: дробная часть отделяется запятой, а не точкой: 0,5.\n"},
        {"cyrillic_capital_es",
         {"16", "1С", "10", "5"},
         DigitSet::Window,
         "Подсказка: «С» здесь — русская заглавная «С», а цифра пишется латинской буквой «C» "
         "(цифра 12).\n"},
        {"cyrillic_capital_a",
         {"16", "А", "10", "5"},
         DigitSet::Window,
         "Подсказка: «А» здесь — русская заглавная «А», а цифра пишется латинской буквой «A» "
         "(цифра 10).\n"},
        // The Latin letter meant is no digit of base 10 either: its digits follow.
        {"cyrillic_small_ve_in_decimal",
         {"10", "1в", "2", "5"},
         DigitSet::Window,
         "Подсказка: «в» здесь — русская строчная «в», а цифра пишется латинской буквой «b» "
         "(цифра 11).\n" +
             digits10},
        {"cyrillic_small_e",
         {"16", "0,е", "2", "5"},
         DigitSet::Window,
         "Подсказка: «е» здесь — русская строчная «е», а цифра пишется латинской буквой «e» "
         "(цифра 14).\n"},
        {"digit_not_below_base",
         {"9", "1,29", "10", "5"},
         DigitSet::Window,
         "Подсказка: в системе счисления с основанием 9 цифры 0 1 2 3 4 5 6 7 8.\n"},
        {"binary_two",
         {"2", "102", "10", "5"},
         DigitSet::Window,
         "Подсказка: в системе счисления с основанием 2 цифры 0 1.\n"},
        // G is no digit of the window at all, yet a student means a digit by it.
        {"letter_past_hex",
         {"16", "1G", "10", "5"},
         DigitSet::Window,
         "Подсказка: в системе счисления с основанием 16 цифры 0 1 2 3 4 5 6 7 8 9 A B C D E F.\n"},
        {"exact_base_20",
         {"20", "Z", "10", "5"},
         DigitSet::Exact,
         "Подсказка: в системе счисления с основанием 20 цифры 0 1 2 3 4 5 6 7 8 9 A B C D E F G "
         "H I J.\n"},
        {"trailing_blank_in_precision",
         {"10", "1", "10", "5 "},
         DigitSet::Window,
         "Подсказка: в конце поля «точность преобразования» стоит пробел, уберите его.\n"},
        {"leading_blank_in_numeral",
         {"10", " 5", "2", "5"},
         DigitSet::Window,
         "Подсказка: в начале поля «исходное число» стоит пробел, уберите его.\n"},
        {"trailing_tab_in_numeral",
         {"10", "5\t", "2", "5"},
         DigitSet::Window,
         "Подсказка: в конце поля «исходное число» стоит знак табуляции, уберите его.\n"},
        {"trailing_no_break_space_in_base",
         {"10", "5", "2\u00A0", "5"},
         DigitSet::Window,
         "Подсказка: в конце поля «основание системы счисления результата» стоит неразрывный "
         "пробел, уберите его.\n"},
        // No slip the hints know: nothing is added.
        {"second_comma", {"10", "1,2,3", "2", "5"}, DigitSet::Window, ""},
        {"other_cyrillic", {"10", "щ", "2", "5"}, DigitSet::Window, ""},
        {"division_by_zero", {"10", "5", "0", "3"}, DigitSet::Window, ""},
        {"not_an_integer", {"10", "5", "2", "abc"}, DigitSet::Window, ""},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const BoxClick click(row.boxes);
        EXPECT_EQ(
            HintLines(row.boxes, FaultOfClick(click, row.digits), SrcBaseOf(click), row.digits),
            row.expected);
        // The click's own hints are the window's.
        if (row.digits == DigitSet::Window) {
            EXPECT_EQ(click.hints(), row.expected);
        }
    }
}

}  // namespace
