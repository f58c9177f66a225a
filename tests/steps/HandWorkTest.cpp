/*
 * Checks the by-hand working that a BoxClick offers: repeated division for the integer part,
 * repeated multiplication for the fraction, the period found, and the written results. WorkOf runs
 * a click on four box texts and copies its working into a Worked, adding the reading line for a
 * source base other than 10. Column then pulls one field out of the rows so a test can compare a
 * whole table column at once. The later tests cover inputs with no working, the text for a single
 * digit, and the limits on very long numerals.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "boxes/BoxClick.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

namespace {

// The hand working of a click, with the reading the page shows above it for a base other than 10.
struct Worked : HandWork {
    // Empty for source base 10, where WorkOf does not ask for a line, and also where
    // NumeralReadingLine gives none, as for base 100.
    std::string reading;
};

// The texts go in the order source base, numeral, target base, precision: {"16", "1A,8", "10",
// "5"} turns hexadecimal 1A,8 into decimal with up to five fraction digits.
Worked WorkOf(BoxTexts boxes) {
    const BoxClick click(std::move(boxes));
    const std::optional<HandWork>& work = click.handWork();
    EXPECT_TRUE(work.has_value());
    // The check above does not stop the test, because gtest's ASSERT macros need a function
    // returning void. An empty Worked goes back instead, so callers that index rows should first
    // ASSERT their number.
    if (!work) return {};
    // The working is copied out of the click, which is destroyed on return; a reference to it
    // would dangle.
    Worked worked{*work, {}};
    if (work->srcBase != 10)
        worked.reading = NumeralReadingLine(click.boxes().srcNum, work->srcBase, work->value);
    return worked;
}

// The pointer to member picks the field, so one helper serves each string column of the table; the
// overload below does the same for divisions.
std::vector<std::string> Column(const std::vector<MultiplicationRow>& rows,
                                std::string MultiplicationRow::*field) {
    std::vector<std::string> out;
    for (const MultiplicationRow& row : rows) out.push_back(row.*field);
    return out;
}

std::vector<std::string> Column(const std::vector<DivisionRow>& rows,
                                std::string DivisionRow::*field) {
    std::vector<std::string> out;
    for (const DivisionRow& row : rows) out.push_back(row.*field);
    return out;
}

using Strings = std::vector<std::string>;

// The pieces joined by appending (GCC 12 at -O3 takes a literal + a temporary string for an
// overlapping copy).
std::string Joined(std::initializer_list<std::string> pieces) {
    std::string text;
    for (const std::string& piece : pieces) text += piece;
    return text;
}

TEST(HandWork, DecimalFractionIntoBinaryRepeats) {
    const Worked w = WorkOf({"10", "0,1", "2", "20"});
    EXPECT_EQ(w.reading, "");  // a decimal numeral needs no reading
    EXPECT_EQ(w.value, "0,1");
    EXPECT_EQ(Column(w.divisions, &DivisionRow::dividend), Strings{"0"});
    // Fatal on a mismatch, since the slices below take the first six rows. The rows run on to the
    // precision of 20 even though the period is already visible at the sixth.
    ASSERT_EQ(w.multiplications.size(), 20u);
    EXPECT_EQ(w.multiplicationsLeftOut, 0u);
    const Strings fractions = Column(w.multiplications, &MultiplicationRow::fraction);
    const Strings products = Column(w.multiplications, &MultiplicationRow::product);
    EXPECT_EQ(Strings(fractions.begin(), fractions.begin() + 6),
              (Strings{"0,1", "0,2", "0,4", "0,8", "0,6", "0,2"}));
    EXPECT_EQ(Strings(products.begin(), products.begin() + 6),
              (Strings{"0,2", "0,4", "0,8", "1,6", "1,2", "0,4"}));
    ASSERT_TRUE(w.periodStart.has_value());
    // Rows count from 0. The fraction 0,2 of row 1 comes back in row 5, so the period starts at 1
    // and is 5 - 1 = 4 digits long: one 0 before it, then 0011.
    EXPECT_EQ(*w.periodStart, 1u);
    EXPECT_EQ(w.periodLength, 4u);
    EXPECT_EQ(w.result, "0,00011001100110011001");
    EXPECT_EQ(w.exactResult, "0,0(0011)");
}

TEST(HandWork, IntegerDividedUntilTheQuotientIsZero) {
    const Worked w = WorkOf({"10", "100", "8", "0"});
    EXPECT_EQ(Column(w.divisions, &DivisionRow::dividend), (Strings{"100", "12", "1"}));
    EXPECT_EQ(Column(w.divisions, &DivisionRow::quotient), (Strings{"12", "1", "0"}));
    // Remainders come lowest digit first, so the result reads them from the bottom up: 4, 4, 1
    // gives 144.
    EXPECT_EQ(Column(w.divisions, &DivisionRow::remainder), (Strings{"4", "4", "1"}));
    EXPECT_TRUE(w.multiplications.empty());
    EXPECT_FALSE(w.periodStart.has_value());
    EXPECT_EQ(w.result, "144");
    EXPECT_EQ(w.exactResult, "144");
}

TEST(HandWork, HexadecimalReadThenDivided) {
    const Worked w = WorkOf({"16", "1A,8", "10", "5"});
    EXPECT_EQ(w.reading, "1A,8₁₆ = 1·16¹ + 10·16⁰ + 8·16⁻¹ = 26,5₁₀");
    EXPECT_EQ(w.value, "26,5");
    EXPECT_EQ(Column(w.divisions, &DivisionRow::dividend), (Strings{"26", "2"}));
    EXPECT_EQ(Column(w.divisions, &DivisionRow::digit), (Strings{"6", "2"}));
    // 0,5 · 10 is exactly 5 and leaves no fraction, so one row is made although the precision
    // allows five.
    EXPECT_EQ(Column(w.multiplications, &MultiplicationRow::fraction), Strings{"0,5"});
    EXPECT_EQ(Column(w.multiplications, &MultiplicationRow::product), Strings{"5"});
    EXPECT_EQ(w.result, "26,5");
    EXPECT_EQ(w.exactResult, "26,5");
}

TEST(HandWork, RemaindersAboveNineAreLetters) {
    const Worked w = WorkOf({"10", "255,75", "16", "4"});
    // The remainder and product columns stay decimal; only the digit column turns 15 into F and 12
    // into C.
    EXPECT_EQ(Column(w.divisions, &DivisionRow::remainder), (Strings{"15", "15"}));
    EXPECT_EQ(Column(w.divisions, &DivisionRow::digit), (Strings{"F", "F"}));
    EXPECT_EQ(Column(w.multiplications, &MultiplicationRow::product), Strings{"12"});
    EXPECT_EQ(Column(w.multiplications, &MultiplicationRow::digit), Strings{"C"});
    EXPECT_EQ(w.result, "FF,C");
}

TEST(HandWork, FractionsWithNoDecimalEndAreCommonFractions) {
    const Worked w = WorkOf({"3", "0,1", "2", "6"});
    EXPECT_EQ(w.value, "0,(3)");
    EXPECT_EQ(w.reading, "0,1₃ = 0·3⁰ + 1·3⁻¹ = 0,(3)₁₀");
    // 1/3 has no finite decimal form, so the rows show common fractions. 1/3 · 2 = 2/3 gives digit
    // 0, then 2/3 · 2 = 4/3 gives digit 1 and leaves 1/3 again, hence a period of two from row 0.
    EXPECT_EQ(Column(w.multiplications, &MultiplicationRow::fraction),
              (Strings{"1/3", "2/3", "1/3", "2/3", "1/3", "2/3"}));
    EXPECT_EQ(Column(w.multiplications, &MultiplicationRow::product),
              (Strings{"2/3", "4/3", "2/3", "4/3", "2/3", "4/3"}));
    ASSERT_TRUE(w.periodStart.has_value());
    EXPECT_EQ(*w.periodStart, 0u);
    EXPECT_EQ(w.periodLength, 2u);
    EXPECT_EQ(w.result, "0,010101");
    EXPECT_EQ(w.exactResult, "0,(01)");
}

TEST(HandWork, IntegerPastTheExtendedRealStaysExact) {
    const Worked w = WorkOf({"16", "FFFFFFFFFFFFFFFF", "10", "0"});
    EXPECT_EQ(w.value, "18446744073709551615");
    // One division for each of the value's twenty decimal digits; fatal because the first row is
    // indexed next.
    ASSERT_EQ(w.divisions.size(), 20u);
    EXPECT_EQ(w.divisions[0].dividend, "18446744073709551615");
    EXPECT_EQ(w.divisions[0].quotient, "1844674407370955161");
    EXPECT_EQ(w.divisions[0].remainder, "5");
    EXPECT_EQ(w.result, "18446744073709551615");
}

TEST(HandWork, PeriodTableAndTheEndOfAFraction) {
    struct Case {
        BoxTexts boxes;
        std::string result;
        std::string exactResult;
        // Counts the fraction digits before the period, so 0 is a real start, as in 0,(142857); no
        // period is nullopt, with a length of 0.
        std::optional<std::size_t> periodStart;
        std::size_t periodLength;
        std::size_t rows;
    };
    const std::vector<Case> cases = {
        // A period that fits exactly within the precision: its next row is not made.
        {{"10", "0,1", "2", "5"}, "0,00011", "0,0(0011)", 1, 4, 5},
        // One row short of it: no period seen.
        {{"10", "0,1", "2", "4"}, "0,0001", "0,0001…", std::nullopt, 0, 4},
        // A fraction that ends stops the rows before the precision.
        {{"10", "0,625", "2", "10"}, "0,101", "0,101", std::nullopt, 0, 3},
        // Precision 0: no rows, the comma as the window writes it.
        {{"10", "1,5", "2", "0"}, "1,", "1,…", std::nullopt, 0, 0},
        {{"10", "7", "2", "3"}, "111", "111", std::nullopt, 0, 0},
        {{"7", "0,1", "10", "8"}, "0,14285714", "0,(142857)", 0, 6, 8},
        {{"10", "0,", "2", "3"}, "0", "0", std::nullopt, 0, 0},
        // A period of one digit.
        {{"10", "0,3", "10", "3"}, "0,3", "0,3", std::nullopt, 0, 1},
        {{"9", "0,4", "3", "6"}, "0,11", "0,11", std::nullopt, 0, 2},
        {{"10", "0,5", "3", "4"}, "0,1111", "0,(1)", 0, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined({c.boxes.srcNum, " ", c.boxes.srcBase, "→", c.boxes.trgBase}));
        const Worked w = WorkOf(c.boxes);
        EXPECT_EQ(w.result, c.result);
        EXPECT_EQ(w.exactResult, c.exactResult);
        EXPECT_EQ(w.periodStart, c.periodStart);
        EXPECT_EQ(w.periodLength, c.periodLength);
        // Kept and left-out rows are added, so the expected count is the rows worked through,
        // whatever the display limit.
        EXPECT_EQ(w.multiplications.size() + w.multiplicationsLeftOut, c.rows);
    }
}

TEST(HandWork, NoneAfterAFaultOrForDigitsNoneCanWrite) {
    EXPECT_FALSE(BoxClick({"10", "1,2,3", "2", "5"}).handWork().has_value());
    // Source base 1 is refused even for the numeral 0.
    EXPECT_FALSE(BoxClick({"1", "0", "2", "5"}).handWork().has_value());
    EXPECT_FALSE(BoxClick({"10", "12", "x", "5"}).handWork().has_value());
    // The window writes no digit past F; a digit past 35 has no character at all.
    EXPECT_FALSE(BoxClick({"10", "5", "40", "5"}).handWork().has_value());
}

TEST(HandWork, SourceBasesAboveSixteenReadTheWindowsDigits) {
    const Worked w = WorkOf({"100", "1F,5", "10", "3"});
    // In base 100 the F is worth 15 and the place after the comma a hundredth: 1·100 + 15 + 5/100
    // = 115,05.
    EXPECT_EQ(w.value, "115,05");
    EXPECT_EQ(w.result, "115,05");
    EXPECT_EQ(w.reading, "");  // no reading past base 36
    // Twenty digits F of base 100 are read in chunks a machine word holds: 15·(100^20 - 1)/99.
    std::string fifteens;
    // A digit of base 100 fills exactly two decimal places, so twenty digits F read as "15" twenty
    // times.
    for (int i = 0; i < 20; ++i) fifteens += "15";
    const Worked many = WorkOf({"100", std::string(20, 'F'), "10", "0"});
    EXPECT_EQ(many.value, fifteens);
    EXPECT_EQ(many.result, fifteens);
}

TEST(HandWork, StepTextForEachDigit) {
    const Worked octal = WorkOf({"10", "100", "8", "0"});
    // Integer digits count from 1 at the left, while the divisions yield them from the right.
    // Digit 3 of 144 therefore belongs to the first division, 100 by 8, and digit 1 to the last. A
    // position past the end gives an empty text.
    EXPECT_EQ(HandStepText(octal, {DigitPart::Integer, 3}), "остаток при делении 100 на 8 — 4");
    EXPECT_EQ(HandStepText(octal, {DigitPart::Integer, 1}), "остаток при делении 1 на 8 — 1");
    EXPECT_EQ(HandStepText(octal, {DigitPart::Integer, 4}), "");
    EXPECT_EQ(HandStepText(octal, {DigitPart::Fraction, 1}), "");

    const Worked binary = WorkOf({"10", "0,1", "2", "20"});
    // Fraction digits count from 1 in row order, so digit 3 is the third multiplication; digit 21
    // lies past the precision of 20.
    EXPECT_EQ(HandStepText(binary, {DigitPart::Fraction, 3}), "0,4 · 2 = 0,8 → 0");
    EXPECT_EQ(HandStepText(binary, {DigitPart::Fraction, 4}), "0,8 · 2 = 1,6 → 1");
    EXPECT_EQ(HandStepText(binary, {DigitPart::Fraction, 21}), "");

    const Worked hex = WorkOf({"10", "255", "16", "0"});
    // The letter is added only when the remainder is not its own digit: 15 is followed by F, while
    // the 4 above stands alone.
    EXPECT_EQ(HandStepText(hex, {DigitPart::Integer, 2}),
              "остаток при делении 255 на 16 — 15, цифра F");
}

TEST(HandWork, LongNumeralBounded) {
    // 100 000 digits each side of the comma: rows kept and numbers cut, the rest counted.
    const std::string integer(100000, '9');
    const std::string fraction(100000, '3');
    const Worked w = WorkOf({"10", Joined({integer, ",", fraction}), "2", "255"});
    EXPECT_EQ(w.divisions.size(), kShownRows);
    EXPECT_GT(w.divisionsLeftOut, 300000u);
    // Each binary digit is one byte, so the result's size is the number of divisions, kept or not,
    // plus the comma and 255 fraction digits. Dropping a row from view must not drop its digit.
    EXPECT_EQ(w.result.size(), w.divisions.size() + w.divisionsLeftOut + 1 + 255);
    EXPECT_EQ(w.multiplications.size(), kShownRows);
    EXPECT_EQ(w.multiplicationsLeftOut, 255 - kShownRows);
    EXPECT_FALSE(w.periodStart.has_value());
    EXPECT_EQ(w.exactResult, Joined({w.result, "…"}));
    const std::string nines(40, '9');
    EXPECT_EQ(w.divisions[0].dividend, Joined({nines, "…", nines}));
    // 99…9 = 49…9 · 2 + 1
    EXPECT_EQ(w.divisions[0].quotient, Joined({"4", std::string(39, '9'), "…", nines}));
    EXPECT_EQ(w.divisions[0].remainder, "1");
    EXPECT_EQ(w.multiplications[0].fraction,
              Joined({"0,", std::string(38, '3'), "…", std::string(40, '3')}));
    EXPECT_EQ(w.multiplications[0].product,
              Joined({"0,", std::string(38, '6'), "…", std::string(40, '6')}));
    // The second row doubles 0,66…6: the last 6 gives 12, so the tail ends in 2 after a carry, and
    // the leading 1 is the digit. The cut tail must come from the exact number.
    EXPECT_EQ(w.multiplications[1].product,
              Joined({"1,", std::string(38, '3'), "…", std::string(39, '3'), "2"}));
    for (const std::string& text :
         {w.value, w.divisions[63].quotient, w.multiplications[63].product})
        EXPECT_LE(rtl::Utf8Columns(text), kShownDigits + 1) << text.substr(0, 100);

    // A long common fraction is cut on both sides of its bar.
    const Worked third = WorkOf({"3", Joined({"0,", std::string(5000, '1')}), "2", "3"});
    ASSERT_FALSE(third.multiplications.empty());
    const std::string& first = third.multiplications[0].fraction;
    EXPECT_NE(first.find("…"), std::string::npos);
    EXPECT_NE(first.find("/"), std::string::npos);
    // Either side of the bar may take kShownDigits and an ellipsis, and the bar itself one more: 2
    // · (kShownDigits + 1) + 1.
    EXPECT_LE(rtl::Utf8Columns(first), 2 * kShownDigits + 3);
}

}  // namespace
