// One click's outcome: the numbers as read, then the result or the fault with its words, its box
// and its place, the same from the click and from the batch's consuming form.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "boxes/BoxClick.h"
#include "boxes/Outcome.h"

namespace {

struct OutcomeCase {
    const char* name;
    BoxTexts boxes;  // source base, numeral, target base, precision
    bool numbersRead;
    std::string shown;  // the result, or the fault's text
    std::optional<BoxName> box;
    std::optional<std::size_t> position;
};

const OutcomeCase kCases[] = {
    {"result", {"16", "1A,8", "10", "5"}, true, "26,5", std::nullopt, std::nullopt},
    {"reduced_boxes", {"266", "12", "2", "256"}, true, "1100", std::nullopt, std::nullopt},
    // The precision is read first: the fault names its box, and no number was read.
    {"precision_first",
     {"q", "1", "10", "abc"},
     false,
     "'abc' is not a valid integer value.",
     BoxName::TrgPrecision,
     std::nullopt},
    {"target_base_second",
     {"q", "1", "w", "0"},
     false,
     "'w' is not a valid integer value.",
     BoxName::TrgBase,
     std::nullopt},
    {"source_base_last",
     {"q", "1", "10", "0"},
     false,
     "'q' is not a valid integer value.",
     BoxName::SrcBase,
     std::nullopt},
    // A character of the numeral: its box and its byte.
    {"second_comma",
     {"10", "1,2,3", "2", "5"},
     true,
     "DigitToInt. Неизвестный символ в представлении числа!",
     BoxName::SrcNum,
     3},
    {"digit_too_large",
     {"9", "1,09", "10", "5"},
     true,
     "DigitToInt. В данной системе счисления нет такой цифры!",
     BoxName::SrcNum,
     3},
    // Not one box's fault: the platform's message gets its full stop.
    {"division_by_zero",
     {"10", "5", "0", "3"},
     true,
     "Division by zero.",
     std::nullopt,
     std::nullopt},
    {"two_to_63",
     {"10", "9223372036854775808", "16", "0"},
     true,
     "Invalid floating point operation.",
     std::nullopt,
     std::nullopt},
    {"empty_numeral",
     {"10", "", "2", "0"},
     true,
     "NradixStrToNumber. Не задано число!",
     std::nullopt,
     std::nullopt},
};

void ExpectOutcome(const ClickOutcome& outcome, const OutcomeCase& row) {
    EXPECT_EQ(outcome.numbers.has_value(), row.numbersRead);
    EXPECT_EQ(outcome.fault ? outcome.fault->text : outcome.result, row.shown);
    EXPECT_EQ(outcome.fault ? outcome.fault->box : std::nullopt, row.box);
    EXPECT_EQ(outcome.fault ? outcome.fault->position : std::nullopt, row.position);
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
