// The check of a student's answer: the key of every verdict, the digit it names and the
// characters it marks, the words of the two right answers and the lines the command line writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "boxes/BoxClick.h"
#include "check/Check.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

namespace {

using ::testing::HasSubstr;

struct Mark {
    std::size_t start;  // characters
    std::size_t end;
    std::size_t startUnits;  // UTF-16 units
    std::size_t endUnits;
};

constexpr Mark kNoMark{0, 0, 0, 0};

struct CheckRow {
    const char* name;
    BoxTexts task;
    std::string answer;
    const char* key;
    const char* wrongDigit;  // "i2": the second integer digit, "f3": the third after the comma
    Mark mark;
};

// clang-format off
const CheckRow kRows[] = {
    // Right: the program's answer, or the exact one cut at the precision (0,29 is read as
    // 0,28999… by the 80-bit real, so the program says 0,28).
    {"right",                      {"10", "25", "2", "0"},      "11001",   "right",       "", kNoMark},
    {"right_program_where_exact_differs", {"10", "0,29", "10", "2"}, "0,28", "right",     "", kNoMark},
    {"right_exact",                {"10", "0,29", "10", "2"},   "0,29",    "right-exact", "", kNoMark},
    // Accepted as written, with a note.
    {"right_small_leading_zeros",  {"10", "255", "16", "0"},    "00ff",    "right",       "", kNoMark},
    {"right_trailing_zeros",       {"10", "0,5", "2", "5"},     "0,1000",  "right",       "", kNoMark},
    {"right_blanks_at_ends",       {"10", "25", "2", "0"},      " 11001\t", "right",      "", kNoMark},
    // At precision 0 the program writes "0,"; the value is 0.
    {"right_precision_zero",       {"10", "0,5", "10", "0"},    "0",       "right",       "", kNoMark},
    // The period written out to the precision: 0,1 = 0,0(0011) in binary.
    {"right_periodic_cut",         {"10", "0,1", "2", "8"},     "0,00011001", "right",    "", kNoMark},

    {"reversed",                   {"10", "25", "2", "0"},      "10011",   "reversed",  "i2", {1, 2, 1, 2}},
    // 13,5 = 1101,1: the fraction is right, the integer part read downwards.
    {"reversed_with_fraction",     {"10", "13,5", "2", "3"},    "1011,1",  "reversed",  "i2", {1, 2, 1, 2}},
    // 2,71828 cut at 3 is 2,718: the next digit would not even round up, but 2,719 is the
    // rounded-up form all the same.
    {"rounded",                    {"10", "2,71828", "10", "3"}, "2,719",  "rounded",   "f3", {4, 5, 4, 5}},
    {"rounded_into_integer",       {"10", "0,99", "10", "1"},   "1",       "rounded",   "i1", {0, 1, 0, 1}},
    {"precision_too_many",         {"10", "0,1", "2", "8"},     "0,0001100110", "precision", "f9", {10, 11, 10, 11}},
    {"precision_too_few",          {"10", "0,1", "2", "8"},     "0,00011", "precision", "f8", kNoMark},
    {"letters_two_digits",         {"10", "175", "16", "0"},    "1015",    "letters",   "i1", {0, 2, 0, 2}},
    {"letters_two_digits_fraction", {"10", "0,75", "16", "2"},  "0,12",    "letters",   "f1", {2, 4, 2, 4}},
    {"letters_wrong_value",        {"10", "175", "16", "0"},    "AE",      "letters",   "i2", {1, 2, 1, 2}},
    {"point",                      {"10", "0,1", "2", "8"},     "0.00011001", "point",  "",   {1, 2, 1, 2}},
    // С is U+0421: two bytes, one character, one UTF-16 unit.
    {"cyrillic",                   {"10", "12", "16", "0"},     "\u0421",  "cyrillic",  "",   {0, 1, 0, 1}},
    {"cyrillic_small",             {"10", "12,75", "16", "2"},  "\u0441,\u0421", "cyrillic", "", {0, 1, 0, 1}},
    // 101101 grouped from the left: 1011 01(00) = B4, not (00)10 1101 = 2D.
    {"groups_integer",             {"2", "101101", "16", "0"},  "B4",      "groups",    "i1", {0, 1, 0, 1}},
    // 0,11 grouped from the right: (00)11 = 3, not 11(00) = C.
    {"groups_fraction",            {"2", "0,11", "16", "2"},    "0,3",     "groups",    "f1", {2, 3, 2, 3}},
    {"groups_octal",               {"2", "1010", "8", "0"},     "50",      "groups",    "i1", {0, 1, 0, 1}},
    // 2 written as 1000 rather than 0010.
    {"groups_to_binary",           {"16", "2D", "2", "0"},      "10001101", "groups",   "i3", {2, 3, 2, 3}},
    // 101 read as decimal and written in binary.
    {"direction",                  {"2", "101", "10", "0"},     "1100101", "direction", "i1", {0, 1, 0, 1}},
    {"unchanged",                  {"10", "25", "2", "0"},      "25",      "unchanged", "i1", {0, 1, 0, 1}},
    {"digit",                      {"10", "25", "2", "0"},      "12",      "digit",     "",   {1, 2, 1, 2}},
    {"digit_letter_past_base",     {"10", "175", "16", "0"},    "AG",      "digit",     "",   {1, 2, 1, 2}},
    {"not_a_numeral_empty",        {"10", "25", "2", "0"},      "",        "not-a-numeral", "", kNoMark},
    {"not_a_numeral_blank_inside", {"10", "25", "2", "0"},      "1 1",     "not-a-numeral", "", {1, 2, 1, 2}},
    {"not_a_numeral_two_commas",   {"10", "25", "2", "0"},      "1,2,3",   "not-a-numeral", "", {3, 4, 3, 4}},
    {"not_a_numeral_comma_alone",  {"10", "25", "2", "0"},      ",",       "not-a-numeral", "", kNoMark},
    // A character past U+FFFF is one character and two UTF-16 units.
    {"not_a_numeral_emoji",        {"10", "25", "2", "0"},      "1\U0001F600", "not-a-numeral", "", {1, 2, 1, 3}},
    // A byte that starts no character is one character and one unit, as the UTF-16 count has it.
    {"not_a_numeral_stray_byte",   {"10", "25", "2", "0"},      "1\x80",   "not-a-numeral", "", {1, 2, 1, 2}},
    // Д looks like no Latin digit.
    {"not_a_numeral_cyrillic_letter", {"10", "25", "2", "0"},   "1\u0414", "not-a-numeral", "", {1, 2, 1, 2}},
    {"wrong",                      {"10", "25", "2", "0"},      "11011",   "wrong",     "i4", {3, 4, 3, 4}},
    // C8 is right; the mark counts the Cyrillic С before it as one character.
    {"wrong_after_cyrillic_letter", {"10", "200", "16", "0"},   "\u0421A", "wrong",     "i2", {1, 2, 1, 2}},
    {"wrong_integer_too_short",    {"10", "25", "2", "0"},      "1100",    "wrong",     "i5", kNoMark},
};
// clang-format on

// The place a row names: "i2" -> the second integer digit.
std::optional<DigitPlace> PlaceOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return DigitPlace{text[0] == 'i' ? DigitPart::Integer : DigitPart::Fraction,
                      std::stoul(text.substr(1))};
}

// The code points of a text's first bytes: the marks' characters.
std::size_t CodePointsIn(std::string_view text, std::size_t bytes) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes && i < text.size(); ++count) {
        const std::size_t length = rtl::DecodeUtf8(text.substr(i)).length;
        i += length != 0 ? length : 1;
    }
    return count;
}

TEST(CheckAnswer, KeysPlacesAndMarks) {
    for (const CheckRow& row : kRows) {
        SCOPED_TRACE(row.name);
        const BoxClick click(row.task);
        ASSERT_TRUE(click.converted());
        const CheckVerdict verdict = CheckAnswer(click, row.answer);
        EXPECT_EQ(verdict.key, row.key);
        EXPECT_EQ(IsRight(verdict), verdict.key == "right" || verdict.key == "right-exact");
        EXPECT_FALSE(verdict.words.empty());
        const std::optional<DigitPlace> place = PlaceOf(row.wrongDigit);
        EXPECT_EQ(verdict.wrongDigit.has_value(), place.has_value());
        if (verdict.wrongDigit && place) {
            EXPECT_EQ(verdict.wrongDigit->part, place->part);
            EXPECT_EQ(verdict.wrongDigit->position, place->position);
        }
        EXPECT_EQ(CodePointsIn(row.answer, verdict.markStartBytes), row.mark.start);
        EXPECT_EQ(CodePointsIn(row.answer, verdict.markEndBytes), row.mark.end);
        EXPECT_EQ(verdict.markStartUnits, row.mark.startUnits);
        EXPECT_EQ(verdict.markEndUnits, row.mark.endUnits);
    }
}

TEST(CheckAnswer, RightWordsSayWhichOneAndWhy) {
    const BoxClick click({"10", "0,29", "10", "2"});
    const CheckVerdict exact = CheckAnswer(click, "0,29");
    EXPECT_THAT(exact.words,
                HasSubstr("Верно: 0,29 — точный результат, отсечённый до точности 2; "
                          "так получается при переводе вручную. Программа даёт 0,28."));
    // The reason is the details' own.
    EXPECT_THAT(exact.words, HasSubstr("Почему 0,28, а не 0,29: число 0,29₁₀ нельзя записать "
                                       "конечной двоичной дробью"));
    const CheckVerdict program = CheckAnswer(click, "0,28");
    EXPECT_THAT(program.words, HasSubstr("Верно: 0,28 — ответ программы."));
    EXPECT_THAT(program.words, HasSubstr("Почему 0,28, а не 0,29"));
    EXPECT_EQ(CheckAnswer(BoxClick({"10", "25", "2", "0"}), "11001").words, "Верно: 11001.");
}

TEST(CheckAnswer, NotesSayWhatWasAccepted) {
    const BoxClick hex({"10", "255", "16", "0"});
    EXPECT_EQ(CheckAnswer(hex, "00ff").note,
              "Ведущие нули в целой части не нужны. Строчные буквы приняты как цифры; обычно их "
              "пишут заглавными.");
    EXPECT_EQ(CheckAnswer(BoxClick({"10", "0,5", "2", "5"}), "0,10").note,
              "Нули в конце дробной части не нужны.");
    // A point beside wrong digits: the digits are the verdict, the point a note.
    const CheckVerdict pointed = CheckAnswer(BoxClick({"10", "0,5", "2", "5"}), "1.1");
    EXPECT_EQ(pointed.key, "wrong");
    EXPECT_EQ(pointed.note, "Кроме того, дробную часть отделяют запятой, а не точкой.");
}

TEST(CheckAnswer, WrongDigitInWords) {
    const CheckVerdict verdict = CheckAnswer(BoxClick({"10", "25", "2", "0"}), "11011");
    EXPECT_EQ(verdict.words, "Неверно. Первая неверная цифра — 4-я в целой части: 1 вместо 0.");
    const CheckVerdict reversed = CheckAnswer(BoxClick({"10", "25", "2", "0"}), "10011");
    EXPECT_EQ(reversed.words,
              "Неверно: цифры целой части записаны в обратном порядке. Остатки от деления на 2 "
              "читают снизу вверх, от последнего к первому: целая часть — 11001. Первая неверная "
              "цифра — 2-я в целой части: 0 вместо 1.");
}

TEST(CheckAnswer, StepIsTheHandWorkings) {
    const BoxClick click({"10", "100", "8", "0"});
    const std::optional<HandWork>& work = click.handWork();
    ASSERT_TRUE(work.has_value());
    // 100 = 144 in octal; the third digit, 4, is the remainder of the first division.
    const CheckVerdict verdict = CheckAnswer(click, "145");
    ASSERT_TRUE(verdict.wrongDigit.has_value());
    EXPECT_EQ(verdict.step, HandStepText(*work, *verdict.wrongDigit));
    EXPECT_FALSE(verdict.step.empty());
}

TEST(CheckAnswer, LongAnswerIsMarkedWhereItGoesWrong) {
    // A box of 1 MiB: one pass, and the mark is the sixth digit.
    const std::string answer = "11001" + std::string(std::size_t{1} << 20, '1');
    const CheckVerdict verdict = CheckAnswer(BoxClick({"10", "25", "2", "0"}), answer);
    EXPECT_EQ(verdict.key, "wrong");
    EXPECT_EQ(verdict.markStartUnits, 5U);
    EXPECT_EQ(verdict.markEndUnits, 6U);
    const CheckVerdict bad = CheckAnswer(BoxClick({"10", "25", "2", "0"}), answer + "!");
    EXPECT_EQ(bad.key, "not-a-numeral");
    EXPECT_EQ(bad.markStartUnits, answer.size());
}

TEST(VerdictLines, WordsCaretStepNote) {
    const BoxClick click({"10", "25", "2", "0"});
    const CheckVerdict verdict = CheckAnswer(click, "011011");
    const std::string lines = VerdictLines(verdict, "011011");
    EXPECT_THAT(lines, HasSubstr("Неверно. Первая неверная цифра — 4-я в целой части: 1 вместо "
                                 "0.\n011011\n    ^\n"));
    EXPECT_THAT(lines, HasSubstr("Примечание: Ведущие нули в целой части не нужны.\n"));
}

TEST(VerdictLines, TerminalEscapesTheAnswer) {
    const BoxClick click({"10", "25", "2", "0"});
    const std::string answer = "\x1B[2J";
    const CheckVerdict verdict = CheckAnswer(click, answer);
    EXPECT_EQ(verdict.key, "not-a-numeral");
    EXPECT_EQ(VerdictLines(verdict, answer, LineForm::Terminal),
              "Это не запись числа: символ «\\u{001B}» — не цифра и не запятая.\n"
              "\\u{001B}[2J\n^\n");
    // The batch's one line: the control written out, no newline.
    EXPECT_EQ(VerdictLine(verdict), "Это не запись числа: символ «\\x1B» — не цифра и не запятая.");
}

}  // namespace
