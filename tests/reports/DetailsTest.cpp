// What the details window shows for a click, the error box's text for long box texts, and which
// box an error comes from.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "boxes/BoxClick.h"
#include "boxes/Fault.h"
#include "reports/Details.h"

namespace {

// Forty of `c`, for the kept ends of a shortened text.
std::string Forty(const std::string& c) {
    std::string s;
    for (int i = 0; i < 40; ++i) s += c;
    return s;
}

std::string Repeat(const std::string& c, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += c;
    return s;
}

TEST(ShortenLongText, CutsOnlyAboveAThousandCharacters) {
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } kRows[] = {
        {"short", "1,5", "1,5"},
        {"exactly_a_thousand", std::string(1000, '7'), std::string(1000, '7')},
        // std::string on the left: GCC 12 at -O3 misreads "1" + std::string as an overlapping copy.
        {"one_more", std::string(1, '1') + std::string(999, '7') + "2",
         std::string(1, '1') + std::string(39, '7') + "…" + std::string(39, '7') + "2"},
        // Characters, not bytes: 1000 Cyrillic letters are 2000 bytes and stay whole; a cut
        // never splits a letter.
        {"cyrillic_thousand", Repeat("ж", 1000), Repeat("ж", 1000)},
        {"cyrillic_cut", Repeat("ж", 1001), Forty("ж") + "…" + Forty("ж")},
        {"megabyte", std::string(1'000'000, '7'), Forty("7") + "…" + Forty("7")},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShortenLongText(row.text), row.expected);
    }
}

// The error box's text of the click on these boxes.
std::string ErrorOf(const BoxTexts& boxes) {
    const BoxClick click(boxes);
    if (!click.outcome().fault) {
        ADD_FAILURE() << "no error";
        return {};
    }
    return click.outcome().fault->text;
}

TEST(ClickErrorText, LongQuotedBoxTextIsShortenedWithItsLength) {
    // std::string on the left: GCC 12 at -O3 misreads "'" + std::string as an overlapping copy.
    using namespace std::string_literals;
    const struct {
        const char* name;
        BoxTexts boxes;
        std::string expected;
    } kRows[] = {
        {"short_gets_full_stop", {"10", "1", "10", "abc"}, "'abc' is not a valid integer value."},
        {"thousand_kept_whole",
         {"10", "1", "10", std::string(1000, 'q')},
         "'"s + std::string(1000, 'q') + "' is not a valid integer value."},
        {"megabyte_in_precision",
         {"10", "1", "10", std::string(1'000'000, '7')},
         "'"s + Forty("7") + "…" + Forty("7") +
             "' (1000000 characters) is not a valid integer value."},
        // Quotes inside the text: the message's last quote closes it.
        {"quotes_inside",
         {"'"s + std::string(1000, 'x') + "'", "1", "10", "0"},
         "''"s + std::string(39, 'x') + "…" + std::string(39, 'x') +
             "'' (1002 characters) is not a valid integer value."},
        // Only a box that holds no integer is quoted; the numeral's errors stay as they are.
        {"long_numeral_not_quoted",
         {"10", std::string(1001, '1') + "G", "10", "0"},
         "DigitToInt. Неизвестный символ в представлении числа!"},
        {"numeral_error",
         {"10", "1,2,3", "2", "5"},
         "DigitToInt. Неизвестный символ в представлении числа!"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ErrorOf(row.boxes), row.expected);
    }
}

// What a click's details hold, one row per kind of click.
struct DetailsCase {
    const char* name;
    BoxTexts boxes;
    std::optional<BoxNumbers> numbers;
    std::optional<std::string> result;
    std::string extended;
    std::string typedValue;
    std::string exact;  // text, TAB, status; or the refusal
    std::string error;
    std::optional<BoxName> errorBox;
    std::optional<std::size_t> errorPosition;
};

const DetailsCase kDetails[] = {
    // 0,29 is read as an extended real a little below it, so two digits give 0,28.
    {"twenty_nine_hundredths",
     {"10", "0,29", "10", "2"},
     BoxNumbers{2, 10, 10},
     "0,28",
     "0,28999999999999999999241058479260146896194783039391040802001953125",
     "0,29",
     "0,29\tточно",
     "",
     std::nullopt,
     std::nullopt},
    // The extended real is the number typed: no second value.
    {"exact_in_extended",
     {"16", "1A,8", "10", "5"},
     BoxNumbers{5, 10, 16},
     "26,5",
     "26,5",
     "",
     "26,5\tточно",
     "",
     std::nullopt,
     std::nullopt},
    // Read after the 8-bit reduction; the exact result to the same precision, cut.
    {"reduced_boxes_cut_exact",
     {"266", "0,1", "3", "259"},
     BoxNumbers{3, 3, 10},
     "0,002",
     "0,1000000000000000000013552527156068805425093160010874271392822265625",
     "0,1",
     "0,002\tотсечено, следующая цифра 2",
     "",
     std::nullopt,
     std::nullopt},
    // A base the exact mode refuses: the window's result, and why there is no exact one.
    {"target_base_beyond_exact",
     {"10", "5", "40", "0"},
     BoxNumbers{0, 40, 10},
     "5",
     "5",
     "",
     "RationalToExactStr. Основание системы счисления должно быть от 2 до 36!",
     "",
     std::nullopt,
     std::nullopt},
    {"second_comma",
     {"10", "1,2,3", "2", "5"},
     BoxNumbers{5, 2, 10},
     std::nullopt,
     "",
     "",
     "ExactStrToRational. Неизвестный символ в представлении числа!",
     "DigitToInt. Неизвестный символ в представлении числа!",
     BoxName::SrcNum,
     3},
    // No digit above F in the default mode; the exact mode reads Z.
    {"digit_only_exact_reads",
     {"36", "Z", "10", "0"},
     BoxNumbers{0, 10, 36},
     std::nullopt,
     "",
     "",
     "35\tточно",
     "DigitToInt. Неизвестный символ в представлении числа!",
     BoxName::SrcNum,
     0},
    {"precision_not_integer",
     {"q", "1", "10", "abc"},
     std::nullopt,
     std::nullopt,
     "",
     "",
     "",
     "'abc' is not a valid integer value.",
     BoxName::TrgPrecision,
     std::nullopt},
};

// A row prints as its name in test listings.
void PrintTo(const DetailsCase& row, std::ostream* out) { *out << row.name; }

// A line of the details that starts with `caption`, without it; none when there is no such line.
std::optional<std::string> DetailsLine(const std::string& details, const std::string& caption) {
    const std::size_t at = details.find("\n" + caption);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + 1 + caption.size();
    return details.substr(start, details.find('\n', start) - start);
}

class ClickDetailsTest : public ::testing::TestWithParam<DetailsCase> {};

TEST_P(ClickDetailsTest, HoldWhatTheClickComputed) {
    const DetailsCase& row = GetParam();
    const BoxClick click(row.boxes);
    const ClickOutcome& outcome = click.outcome();
    const std::optional<BoxNumbers>& numbers = outcome.numbers;
    EXPECT_EQ(numbers.has_value(), row.numbers.has_value());
    if (numbers && row.numbers) {
        EXPECT_EQ(numbers->srcBase, row.numbers->srcBase);
        EXPECT_EQ(numbers->trgBase, row.numbers->trgBase);
        EXPECT_EQ(numbers->precision, row.numbers->precision);
    }
    const std::optional<ClickFault>& fault = outcome.fault;
    EXPECT_EQ(fault ? std::nullopt : std::optional<std::string>(outcome.result), row.result);
    EXPECT_EQ(fault ? fault->text : "", row.error);
    EXPECT_EQ(fault ? fault->box : std::nullopt, row.errorBox);
    EXPECT_EQ(fault ? fault->position : std::nullopt, row.errorPosition);
    // What the details say of the values behind the result.
    const std::string details = ClickDetailsText(click);
    EXPECT_EQ(DetailsLine(details, "Число в 80-битном вещественном, точно: ").value_or(""),
              row.extended);
    EXPECT_EQ(DetailsLine(details, "Введённое число, точно: ").value_or(""), row.typedValue);
    const std::optional<std::string> exact = DetailsLine(details, "Точный перевод: ");
    const std::optional<std::string> refusal = DetailsLine(details, "Точного перевода нет: ");
    if (exact) {
        const std::size_t dash = exact->find(" — ");
        EXPECT_EQ(exact->substr(0, dash) + "\t" + exact->substr(dash + std::string(" — ").size()),
                  row.exact);
    } else {
        EXPECT_EQ(refusal.value_or(""), row.exact);
    }
    // The working is there exactly when the click succeeded.
    EXPECT_EQ(details.find("\nХод перевода\n") == std::string::npos, !row.result.has_value());
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickDetailsTest, ::testing::ValuesIn(kDetails),
                         [](const ::testing::TestParamInfo<DetailsCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(ClickDetailsText, GoodClick) {
    const BoxTexts boxes{"10", "0,29", "266", "2"};
    const std::string expected =
        "Ответ: 0,28\n"
        "Точный результат: 0,29 (точно)\n"
        "Почему 0,28, а не 0,29: число 0,29₁₀ нельзя записать конечной двоичной дробью,\n"
        "поэтому 80-битное вещественное число, через которое идёт перевод, хранит\n"
        "близкое к нему значение 0,2899999999999999999924105847…₁₀, чуть меньше\n"
        "введённого. Из его дробной части берётся столько цифр, сколько задано\n"
        "точностью (2), остальные отбрасываются, а не округляются: получается 0,28.\n"
        "\n"
        "Исходное представление числа\n"
        "  основание системы счисления: 10\n"
        "  исходное число: 0,29\n"
        "Результирующее представление числа\n"
        "  основание системы счисления: 10 (введено «266»)\n"
        "  точность преобразования: 2\n"
        "  результирующее число: 0,28\n"
        "\n"
        "Число в 80-битном вещественном, точно: "
        "0,28999999999999999999241058479260146896194783039391040802001953125\n"
        "Введённое число, точно: 0,29\n"
        "Точный перевод: 0,29 — точно\n"
        "\n"
        "Ход перевода\n";
    // The working is the command line's --steps text of the same boxes, unchanged: the reading
    // of the numeral, then the tables.
    const BoxClick click(boxes);
    const std::string& working = click.working().text;
    EXPECT_EQ(working.rfind(
                  "Чтение числа: каждая цифра умножается на основание в степени её разряда\n"
                  "  0,29₁₀ = 0·10⁰ + 2·10⁻¹ + 9·10⁻² = 0,29₁₀\n"
                  "Число: 0,28999999999999999999241058479260146896194783039391040802001953125\n",
                  0),
              0u)
        << working;
    EXPECT_EQ(ClickDetailsText(click), expected + working);
}

TEST(ClickDetailsText, FailedClicks) {
    const struct {
        const char* name;
        BoxTexts boxes;
        std::string expected;
    } kRows[] = {
        {"caret_under_second_comma",
         {"10", "1,2,3", "2", "5"},
         "Перевод не удался: DigitToInt. Неизвестный символ в представлении числа!\n"
         "Поле с ошибкой: исходное число, символ 4\n"
         "  1,2,3\n"
         "     ^\n"
         "\n"
         "Исходное представление числа\n"
         "  основание системы счисления: 10\n"
         "  исходное число: 1,2,3\n"
         "Результирующее представление числа\n"
         "  основание системы счисления: 2\n"
         "  точность преобразования: 5\n"
         "  результирующее число: не изменилось, перевод не удался\n"
         "\n"
         "Точного перевода нет: ExactStrToRational. Неизвестный символ в представлении "
         "числа!\n"},
        // Before the numbers are read, each box shows its text; the caret counts characters.
        {"precision_not_integer",
         {"q", "щ", "10", "abc"},
         "Перевод не удался: 'abc' is not a valid integer value.\n"
         "Поле с ошибкой: точность преобразования\n"
         "\n"
         "Исходное представление числа\n"
         "  основание системы счисления: «q»\n"
         "  исходное число: щ\n"
         "Результирующее представление числа\n"
         "  основание системы счисления: «10»\n"
         "  точность преобразования: «abc»\n"
         "  результирующее число: не изменилось, перевод не удался\n"
         "\n"},
        // The bad letter is two bytes and one column.
        {"caret_under_cyrillic",
         {"10", "12щ5", "2", "5"},
         "Перевод не удался: DigitToInt. Неизвестный символ в представлении числа!\n"
         "Поле с ошибкой: исходное число, символ 3\n"
         "  12щ5\n"
         "    ^\n"
         "\n"
         "Исходное представление числа\n"
         "  основание системы счисления: 10\n"
         "  исходное число: 12щ5\n"
         "Результирующее представление числа\n"
         "  основание системы счисления: 2\n"
         "  точность преобразования: 5\n"
         "  результирующее число: не изменилось, перевод не удался\n"
         "\n"
         "Точного перевода нет: ExactStrToRational. Неизвестный символ в представлении "
         "числа!\n"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ClickDetailsText(BoxClick(row.boxes)), row.expected);
    }
}

// In a long numeral the caret line shows forty characters on either side of the fault.
TEST(ClickDetailsText, LongNumeralShowsTheFaultsSurroundings) {
    const std::string numeral = std::string(2000, '1') + "G" + std::string(2000, '1');
    const std::string text = ClickDetailsText(BoxClick({"2", numeral, "10", "0"}));
    const std::string expected = "  исходное число: " + Forty("1") + "…" + Forty("1") + "\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    const std::string caret =
        "Поле с ошибкой: исходное число, символ 2001\n"
        "  …" +
        Forty("1") + "G" + Forty("1") +
        "…\n"
        "   " +
        std::string(40, ' ') + "^\n";
    EXPECT_NE(text.find(caret), std::string::npos) << text;
}

// The lines before the first blank line: the answer in words, or the fault with its hints.
std::string AnswerOf(const BoxTexts& boxes) {
    const std::string text = ClickDetailsText(BoxClick(boxes));
    return text.substr(0, text.find("\n\n") + 1);
}

TEST(ClickDetailsText, AnswerInWordsComesFirst) {
    const struct {
        const char* name;
        BoxTexts boxes;
        std::string expected;
    } kRows[] = {
        {"exact",
         {"16", "FF,8", "2", "10"},
         "Ответ: 11111111,1\n"
         "Точный результат: 11111111,1 (точно)\n"
         "Результат точный.\n"},
        // The digits past the precision of a periodic result are cut; 0,1 is stored a little
        // high, which these ten digits do not show.
        {"periodic_cut_by_precision",
         {"10", "0,1", "2", "10"},
         "Ответ: 0,0001100110\n"
         "Точный результат: 0,0(0011) (периодическая дробь: предпериод 1, период 4)\n"
         "Почему они различаются: точный результат — периодическая дробь, её цифры не\n"
         "кончаются, а точность — 10. Лишние цифры отбрасываются, а не округляются.\n"
         "Число 0,1₁₀ нельзя записать конечной двоичной дробью, поэтому 80-битное\n"
         "вещественное число, через которое идёт перевод, хранит близкое к нему значение\n"
         "0,1000000000000000000013552527…₁₀, чуть больше введённого. На цифрах\n"
         "результата это не сказалось.\n"},
        {"cut_by_precision",
         {"10", "0,1", "3", "3"},
         "Ответ: 0,002\n"
         "Точный результат: 0,002 (отсечено, следующая цифра 2)\n"
         "Почему они различаются: у точного результата больше цифр после запятой, а\n"
         "точность — 3. Лишние цифры отбрасываются, а не округляются. Число 0,1₁₀ нельзя\n"
         "записать конечной двоичной дробью, поэтому 80-битное вещественное число, через\n"
         "которое идёт перевод, хранит близкое к нему значение\n"
         "0,1000000000000000000013552527…₁₀, чуть больше введённого. На цифрах\n"
         "результата это не сказалось.\n"},
        // A binary fraction of 65 digits has 62 significant ones: stored exactly, yet each
        // product by ten is rounded to 64 bits.
        {"products_rounded",
         {"2", "0,00011001100110011001100110011001100110011001100110011001100110011", "10", "30"},
         "Ответ: 0,099999999999999999991326382620\n"
         "Точный результат: 0,099999999999999999994578989137 (отсечено, следующая цифра 5)\n"
         "Почему 0,099999999999999999991326382620, а не\n"
         "0,099999999999999999994578989137: при каждом умножении дробной части на\n"
         "основание 80-битное вещественное число округляет произведение до 64 двоичных\n"
         "цифр, и погрешность дошла до цифр результата. Цифры сверх точности (30)\n"
         "отбрасываются, а не округляются.\n"},
        {"no_exact_result",
         {"10", "5", "40", "0"},
         "Ответ: 5\n"
         "Точного результата нет: RationalToExactStr. Основание системы счисления должно\n"
         "быть от 2 до 36!\n"},
        // The error box's text as it is, then the hint, wrapped.
        {"point_for_comma",
         {"10", "12.5", "2", "5"},
         "Перевод не удался: DigitToInt. Неизвестный символ в представлении числа!\n"
         "Поле с ошибкой: исходное число, символ 3\n"
         "  12.5\n"
         "    ^\n"
         "Подсказка: дробная часть отделяется запятой, а не точкой: 12,5.\n"},
        {"cyrillic_es",
         {"16", "1С", "10", "5"},
         "Перевод не удался: DigitToInt. Неизвестный символ в представлении числа!\n"
         "Поле с ошибкой: исходное число, символ 2\n"
         "  1С\n"
         "   ^\n"
         "Подсказка: «С» здесь — русская заглавная «С», а цифра пишется латинской буквой\n"
         "«C» (цифра 12).\n"},
        // An invisible character is named by its code.
        {"zero_width_space",
         {"10", "1\u200B", "2", "5"},
         "Перевод не удался: DigitToInt. Неизвестный символ в представлении числа!\n"
         "Поле с ошибкой: исходное число, символ 2\n"
         "  1\u200B\n"
         "   ^\n"
         "Подсказка: в числе невидимый символ U+200B (пробел нулевой ширины), удалите\n"
         "его.\n"},
        {"blank_after_precision",
         {"10", "1", "2", "5 "},
         "Перевод не удался: '5 ' is not a valid integer value.\n"
         "Поле с ошибкой: точность преобразования\n"
         "Подсказка: в конце поля «точность преобразования» стоит пробел, уберите его.\n"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AnswerOf(row.boxes), row.expected);
    }
}

// Where both bases are powers of two, the working has the shortcut after the reading.
TEST(ClickDetailsText, WorkingReadsTheNumeralAndTakesTheShortcut) {
    const std::string text = ClickDetailsText(BoxClick({"16", "FF,8", "2", "10"}));
    const std::string expected =
        "Ход перевода\n"
        "Чтение числа: каждая цифра умножается на основание в степени её разряда\n"
        "  FF,8₁₆ = 15·16¹ + 15·16⁰ + 8·16⁻¹ = 255,5₁₀\n"
        "Короткий путь: 16 = 2⁴, каждая цифра — группа из 4 цифр по основанию 2\n"
        "  F → 1111, F → 1111, 8 → 1000\n"
        "  FF,8₁₆ = 11111111,1₂\n"
        "Число: 255,5\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

}  // namespace
