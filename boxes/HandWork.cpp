/*
 * Turns a click's already read numbers into the rows of a hand working, and later words a single
 * row as a sentence. HandWorkOf leaves the arithmetic to HandStepsOf, which works on the numeral
 * as typed, and moves the resulting strings into a HandWork. HandStepText then finds the row
 * behind one digit of the answer, so it relies on the row order and the left-out count that
 * HandWorkOf carried over.
 */
#include "boxes/HandWork.h"

#include <string_view>
#include <utility>

#include "exact/HandSteps.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

namespace {

// The reading as one line: NumeralReadingText's caption dropped, its wrapped lines joined.
std::string ReadingLine(std::string_view numeral, std::uint8_t base, std::string_view value) {
    const std::string text = NumeralReadingText(numeral, base, value);
    std::string line;
    // Everything up to the first line break is the caption; a text without a break gives an empty
    // reading.
    std::size_t start = text.find('\n');
    if (start == std::string::npos) return line;
    ++start;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t first = text.find_first_not_of(' ', start);
        // For a blank line the first non-space lies at or past `end`, or is npos, so the line adds
        // nothing, not even a joining space.
        if (first < end) {
            if (!line.empty()) line += ' ';
            line.append(text, first, end - first);
        }
        start = end + 1;
    }
    return line;
}

}  // namespace

std::optional<HandWork> HandWorkOf(const BoxClick& click) {
    // The working needs the numbers alone: a click the window's conversion refused for its own
    // limits (an integer part of 2^63 or more, a target digit past F) is still worked by hand.
    if (!click.outcome().numbers) return std::nullopt;
    const BoxNumbers& n = *click.outcome().numbers;
    const std::string& numeral = click.boxes().srcNum;
    std::optional<HandSteps> steps =
        HandStepsOf(n.srcBase, numeral, n.trgBase, n.precision, kShownRows, kShownDigits);
    if (!steps) return std::nullopt;

    HandWork work;
    work.srcBase = n.srcBase;
    work.trgBase = n.trgBase;
    work.precision = n.precision;
    // The reading gets the uncut value; only the copy stored in `work.value` is shortened.
    if (n.srcBase != 10) work.reading = ReadingLine(numeral, n.srcBase, steps->value);
    work.value = rtl::CutInMiddle(steps->value, kShownDigits);
    // The row strings are moved out of the local `steps`, so it must not be read for them after
    // these loops.
    for (HandDivisionRow& row : steps->divisions)
        work.divisions.push_back({std::move(row.dividend), std::move(row.quotient),
                                  std::move(row.remainder), std::move(row.digit)});
    for (HandMultiplicationRow& row : steps->multiplications)
        work.multiplications.push_back(
            {std::move(row.fraction), std::move(row.product), std::move(row.digit)});
    work.divisionsLeftOut = steps->divisionsLeftOut;
    work.multiplicationsLeftOut = steps->multiplicationsLeftOut;
    work.periodStart = steps->periodStart;
    work.periodLength = steps->periodLength;
    work.result = std::move(steps->result);
    work.exactResult = std::move(steps->exactResult);
    return work;
}

std::string HandStepText(const HandWork& work, DigitPlace place) {
    // Positions count from 1; a zero would wrap around in the subtraction that picks the fraction
    // row.
    if (place.position == 0) return {};
    const std::string base = std::to_string(work.trgBase);
    if (place.part == DigitPart::Integer) {
        // The first digit comes from the last division.
        const std::size_t count = work.divisions.size() + work.divisionsLeftOut;
        if (place.position > count) return {};
        // Rows run from the first division, which gives the last digit, so the index is mirrored:
        // 100 in base 8 has three rows, digit 3 is row 0 and digit 1 is row 2.
        const std::size_t row = count - place.position;
        // The rows left out are the last divisions, so it is the leading digits that may have no
        // text.
        if (row >= work.divisions.size()) return {};
        const HandDivision& d = work.divisions[row];
        std::string text = "остаток при делении ";
        text += d.dividend;
        text += " на ";
        text += base;
        text += " — ";
        text += d.remainder;
        // The two differ once the digit is a letter: remainder 10 is followed by digit A.
        if (d.digit != d.remainder) {
            text += ", цифра ";
            text += d.digit;
        }
        return text;
    }
    if (place.position > work.multiplications.size()) return {};
    const HandMultiplication& m = work.multiplications[place.position - 1];
    std::string text = m.fraction;
    text += " · ";
    text += base;
    text += " = ";
    text += m.product;
    text += " → ";
    return text + m.digit;
}
