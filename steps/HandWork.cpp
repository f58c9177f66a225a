// The hand working's words: which row gives a digit, said as a student says it.
#include <string>

#include "exact/HandSteps.h"
#include "steps/Steps.h"

std::optional<HandSteps> HandWorkOf(std::uint8_t srcBase, std::string_view numeral,
                                    std::uint8_t trgBase, std::uint8_t precision) {
    return HandStepsOf(srcBase, numeral, trgBase, precision, kShownRows, kShownDigits);
}

std::string HandStepText(const HandSteps& work, DigitPlace place) {
    if (place.position == 0) return {};
    const std::string base = std::to_string(work.trgBase);
    if (place.part == DigitPart::Integer) {
        // The first digit comes from the last division.
        const std::size_t count = work.divisions.size() + work.divisionsLeftOut;
        if (place.position > count) return {};
        const std::size_t row = count - place.position;
        if (row >= work.divisions.size()) return {};
        const HandDivisionRow& d = work.divisions[row];
        std::string text = "остаток при делении ";
        text += d.dividend;
        text += " на ";
        text += base;
        text += " — ";
        text += d.remainder;
        if (d.digit != d.remainder) {
            text += ", цифра ";
            text += d.digit;
        }
        return text;
    }
    if (place.position > work.multiplications.size()) return {};
    const HandMultiplicationRow& m = work.multiplications[place.position - 1];
    std::string text = m.fraction;
    text += " · ";
    text += base;
    text += " = ";
    text += m.product;
    text += " → ";
    return text + m.digit;
}
