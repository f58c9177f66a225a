#include "boxes/Outcome.h"

#include <utility>

#include "conversion/Conversion.h"
#include "exact/Exact.h"

void BoxesToOutcome(const BoxTexts& boxes, ClickOutcome& outcome) {
    FillOutcome(
        boxes, outcome, OnOutOfMemory::Throw, [&boxes](const BoxNumbers& n, std::string& result) {
            // The copy goes into the result's own storage and comes back to it as the result: the
            // numeral stays in its box, and nothing is allocated once both have grown.
            result.assign(boxes.srcNum);
            TransformNumberStr(n.srcBase, std::move(result), n.trgBase, n.precision, result);
        });
}

void ExactBoxesToOutcome(const BoxTexts& boxes, ClickOutcome& outcome) {
    FillOutcome(boxes, outcome, OnOutOfMemory::Throw,
                [&boxes](const BoxNumbers& n, std::string& result) {
                    // The number is written in the result's own storage and comes back to it
                    // with its status line: nothing is allocated once the result has grown.
                    ExactNumber number;
                    number.text.swap(result);
                    TransformExactStr(n.srcBase, boxes.srcNum, n.trgBase, n.precision, number);
                    result.swap(number.text);
                    result += '\t';
                    AppendExactStatusText(number, result);
                });
}
