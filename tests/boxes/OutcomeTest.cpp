// One click's outcome: the numbers as read, then the result or the fault with its words, its box
// and its place, the same from the click and from the batch's consuming form.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "boxes/BoxClick.h"
#include "boxes/Outcome.h"

namespace {

// The order of faults, in one table: the number boxes are read first (the precision, the target
// base, then the source base), then the numeral from the left, then the conversion; the first
// fault met is the click's, with its kind, its box and its byte.
// An 'x' after 5000 zeros' worth of power: appended, since GCC 12 at -O3 misreads a literal + a
// temporary string as an overlapping copy.
std::string XThenZeros() {
    std::string text = "x";
    text.append(5000, '0');
    return text;
}

struct OutcomeCase {
    const char* name;
    BoxTexts boxes;  // source base, numeral, target base, precision
    bool numbersRead;
    std::string shown;  // the result, or the fault's text
    std::optional<BoxName> box;
    std::optional<std::size_t> position;
    FaultKind kind;  // None for a result
};

const OutcomeCase kCases[] = {
    {"result",
     {"16", "1A,8", "10", "5"},
     true,
     "26,5",
     std::nullopt,
     std::nullopt,
     FaultKind::None},
    {"reduced_boxes",
     {"266", "12", "2", "256"},
     true,
     "1100",
     std::nullopt,
     std::nullopt,
     FaultKind::None},
    // The precision is read first, then the target base, then the source base; the boxes before
    // the numeral.
    {"all_empty_names_precision",
     {"", "", "", ""},
     false,
     "'' is not a valid integer value.",
     BoxName::TrgPrecision,
     std::nullopt,
     FaultKind::EmptyBox},
    {"precision_first",
     {"q", "1", "10", "abc"},
     false,
     "'abc' is not a valid integer value.",
     BoxName::TrgPrecision,
     std::nullopt,
     FaultKind::NotAnInteger},
    {"target_base_second",
     {"q", "1", "w", "0"},
     false,
     "'w' is not a valid integer value.",
     BoxName::TrgBase,
     std::nullopt,
     FaultKind::NotAnInteger},
    {"source_base_last",
     {"q", "1", "10", "0"},
     false,
     "'q' is not a valid integer value.",
     BoxName::SrcBase,
     std::nullopt,
     FaultKind::NotAnInteger},
    {"box_error_before_numeral_error",
     {"q", "", "10", "0"},
     false,
     "'q' is not a valid integer value.",
     BoxName::SrcBase,
     std::nullopt,
     FaultKind::NotAnInteger},
    // A character of the numeral: its box and its byte; the first wrong one from the left.
    {"second_comma",
     {"10", "1,2,3", "2", "5"},
     true,
     "DigitToInt. Неизвестный символ в представлении числа!",
     BoxName::SrcNum,
     3,
     FaultKind::UnknownSymbol},
    {"leading_blank",
     {"10", " 5", "10", "0"},
     true,
     "DigitToInt. Неизвестный символ в представлении числа!",
     BoxName::SrcNum,
     0,
     FaultKind::UnknownSymbol},
    {"nine_in_base_nine",
     {"9", "19", "10", "5"},
     true,
     "DigitToInt. В данной системе счисления нет такой цифры!",
     BoxName::SrcNum,
     1,
     FaultKind::NoSuchDigit},
    {"digit_too_large",
     {"9", "1,09", "10", "5"},
     true,
     "DigitToInt. В данной системе счисления нет такой цифры!",
     BoxName::SrcNum,
     3,
     FaultKind::NoSuchDigit},
    {"two_in_base_two",
     {"2", "102", "10", "0"},
     true,
     "DigitToInt. В данной системе счисления нет такой цифры!",
     BoxName::SrcNum,
     2,
     FaultKind::NoSuchDigit},
    // 'G' is unknown in every base, and it comes before the 9 that base 9 lacks.
    {"first_of_two",
     {"9", "G9", "10", "5"},
     true,
     "DigitToInt. Неизвестный символ в представлении числа!",
     BoxName::SrcNum,
     0,
     FaultKind::UnknownSymbol},
    {"cyrillic_after_digit",
     {"10", "1щ", "10", "5"},
     true,
     "DigitToInt. Неизвестный символ в представлении числа!",
     BoxName::SrcNum,
     1,
     FaultKind::UnknownSymbol},
    // Not one box's fault, or not at one character: the platform's message gets its full stop.
    {"division_by_zero",
     {"10", "5", "0", "3"},
     true,
     "Division by zero.",
     std::nullopt,
     std::nullopt,
     FaultKind::TrgBaseZero},
    {"target_base_256_is_0",
     {"10", "5", "256", "0"},
     true,
     "Division by zero.",
     std::nullopt,
     std::nullopt,
     FaultKind::TrgBaseZero},
    {"two_to_63",
     {"10", "9223372036854775808", "16", "0"},
     true,
     "Invalid floating point operation.",
     std::nullopt,
     std::nullopt,
     FaultKind::IntegerPartTooLarge},
    {"empty_numeral",
     {"10", "", "2", "0"},
     true,
     "NradixStrToNumber. Не задано число!",
     std::nullopt,
     std::nullopt,
     FaultKind::EmptyNumeral},
    {"source_base_one",
     {"1", "0", "10", "5"},
     true,
     "DigitToInt. Основание системы счисления должно быть >= 2!",
     std::nullopt,
     std::nullopt,
     FaultKind::SrcBaseTooSmall},
    {"target_base_one",
     {"10", "5", "1", "0"},
     true,
     "TransformNumberStr. Основание системы счисления должно быть >= 2!",
     std::nullopt,
     std::nullopt,
     FaultKind::TrgBaseTooSmall},
    {"no_target_digit",
     {"10", "16", "20", "0"},
     true,
     "IntToDigit. Числу не сопоставлена цифра!",
     std::nullopt,
     std::nullopt,
     FaultKind::TrgBasePastDigits},
    {"overflow",
     {"10", std::string(5000, '9'), "10", "0"},
     true,
     "Floating point overflow.",
     std::nullopt,
     std::nullopt,
     FaultKind::Overflow},
    {"overflow_before_bad_character",
     {"10", XThenZeros(), "10", "5"},
     true,
     "Floating point overflow.",
     std::nullopt,
     std::nullopt,
     FaultKind::Overflow},
};

void ExpectOutcome(const ClickOutcome& outcome, const OutcomeCase& row) {
    EXPECT_EQ(outcome.numbers.has_value(), row.numbersRead);
    EXPECT_EQ(outcome.fault ? outcome.fault->text : outcome.result, row.shown);
    EXPECT_EQ(outcome.fault ? outcome.fault->box : std::nullopt, row.box);
    EXPECT_EQ(outcome.fault ? outcome.fault->position : std::nullopt, row.position);
    EXPECT_EQ(outcome.fault ? outcome.fault->kind : FaultKind::None, row.kind);
}

TEST(BoxClick, ResultOrFault) {
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        ExpectOutcome(BoxClick(row.boxes).outcome(), row);
    }
}

TEST(BoxClick, NumbersAreTheReducedBoxes) {
    const BoxClick click({"266", "12", "$10", "-1"});
    const ClickOutcome& outcome = click.outcome();
    ASSERT_TRUE(outcome.numbers.has_value());
    EXPECT_EQ(outcome.numbers->srcBase, 10);
    EXPECT_EQ(outcome.numbers->trgBase, 16);
    EXPECT_EQ(outcome.numbers->precision, 255);
}

// A quoted box text of 1,500 characters was written whole by the command line and the batch,
// while the window's error box cut it: the outcome's text is the one all of them show.
TEST(BoxClick, LongQuotedBoxIsCutInTheFaultText) {
    const BoxClick click({"10", "1", std::string(1500, '7') + "x", "2"});
    const ClickOutcome& outcome = click.outcome();
    ASSERT_TRUE(outcome.fault.has_value());
    using namespace std::string_literals;
    EXPECT_EQ(outcome.fault->text, "'"s + std::string(40, '7') + "…" + std::string(39, '7') +
                                       "x' (1501 characters) is not a valid integer value.");
    EXPECT_EQ(outcome.fault->box, BoxName::TrgBase);
}

TEST(BoxesToOutcome, ConsumingFormRecyclesItsStorage) {
    // The batch's loop: the outcome is filled in place, a fault is cleared by the next result,
    // and the result's storage goes back into the numeral box every line.
    BoxTexts boxes;
    ClickOutcome outcome;
    for (int round = 0; round < 2; ++round) {
        for (const auto& row : kCases) {
            SCOPED_TRACE(row.name);
            boxes.srcBase = row.boxes.srcBase;
            boxes.srcNum = row.boxes.srcNum;
            boxes.trgBase = row.boxes.trgBase;
            boxes.trgPrecision = row.boxes.trgPrecision;
            BoxesToOutcome(boxes, outcome);
            ExpectOutcome(outcome, row);
            boxes.srcNum.swap(outcome.result);
        }
    }
}

// The in-place form took the numeral away, so the fault could not count the character at
// fault in it: the numeral stays in its box, and the fault names the character.
TEST(BoxesToOutcome, InPlaceFormKeepsTheNumeral) {
    const BoxTexts boxes{"16",
                         "e\xCC\x81"
                         "G",
                         "10", "0"};
    ClickOutcome outcome;
    BoxesToOutcome(boxes, outcome);
    EXPECT_EQ(boxes.srcNum,
              "e\xCC\x81"
              "G");
    ASSERT_TRUE(outcome.fault.has_value());
    EXPECT_EQ(outcome.fault->position, std::optional<std::size_t>(1));
    ASSERT_TRUE(outcome.fault->character.has_value());
    EXPECT_EQ(outcome.fault->character->number, 1u);

    // The same outcome again, for a numeral that converts. A box of its own: GCC 12 at -O3
    // misreads a literal assigned to the numeral here as an overlapping copy.
    const BoxTexts good{"16", "1A,8", "10", "5"};
    BoxesToOutcome(good, outcome);
    EXPECT_FALSE(outcome.fault.has_value());
    EXPECT_EQ(outcome.result, "26,5");
    EXPECT_EQ(good.srcNum, "1A,8");
}

}  // namespace
