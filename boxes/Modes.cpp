/*
 * Runs the exact conversion and writes out the working of either mode. BoxesToNumbers goes first,
 * so its errors come before any conversion error; the conversion then takes the numeral's own text
 * beside the numbers read. ExactBoxesToOutcome instead hands its conversion to FillOutcome as a
 * callback.
 */
#include "boxes/Modes.h"

#include <utility>

ExactNumber ExactBoxesToResult(const BoxTexts& boxes) {
    const BoxNumbers n = BoxesToNumbers(boxes);
    return TransformExactStr(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
}

std::string ExactBoxesToLine(const BoxTexts& boxes) {
    const ExactNumber number = ExactBoxesToResult(boxes);
    return number.text + '\t' + ExactStatusText(number);
}

void ExactBoxesToOutcome(BoxTexts& boxes, ClickOutcome& outcome) {
    FillOutcome(boxes, outcome, [&boxes, &outcome](const BoxNumbers& n) {
        const ExactNumber number =
            TransformExactStr(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
        // Assigned only after the conversion has returned, so one that throws leaves no
        // half-written line here.
        outcome.result = number.text + '\t' + ExactStatusText(number);
    });
}

Working BoxesToWorking(const BoxTexts& boxes) {
    const BoxNumbers n = BoxesToNumbers(boxes);
    return TransformNumberSteps(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
}

Working ExactBoxesToWorking(const BoxTexts& boxes) {
    const BoxNumbers n = BoxesToNumbers(boxes);
    return TransformExactSteps(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
}

// `numeral` and `srcBase` must be those `working` was made from: the reading and the shortcut are
// built from them, the tables from `working`, and nothing here compares the two.
std::string StepsText(const std::string& numeral, std::uint8_t srcBase, const Working& working) {
    std::string text = NumeralReadingText(numeral, srcBase);
    text += DigitGroupsText(numeral, srcBase, working.trgBase);
    return text + WorkingToText(working);
}

std::string BoxesToStepsText(const BoxTexts& boxes, bool exact) {
    const BoxNumbers n = BoxesToNumbers(boxes);
    const Working working =
        exact ? TransformExactSteps(n.srcBase, boxes.srcNum, n.trgBase, n.precision)
              : TransformNumberSteps(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
    return StepsText(boxes.srcNum, n.srcBase, working);
}
