#include "boxes/Outcome.h"

#include <string>

#include "conversion/Conversion.h"
#include "exact/Exact.h"

static_assert(kClickResultRoom == kResultRoom);

void BoxesToOutcome(const BoxViews& boxes, ClickOutcome& outcome) {
    FillOutcome(
        boxes, outcome, OnOutOfMemory::Throw, [&boxes](const BoxNumbers& n, std::string& result) {
            char digits[kResultRoom];
            const std::size_t length =
                TransformNumberToChars(n.srcBase, boxes.srcNum, n.trgBase, n.precision, digits);
            result.assign(digits, length);
        });
}

std::size_t BoxesToChars(const BoxViews& boxes, ClickOutcome& outcome, char* out) {
    std::size_t length = 0;
    outcome.numbers.reset();
    bool read = false;
    outcome.fault = FaultOfStep(OnOutOfMemory::Throw, boxes.srcNum, [&] {
        // Read in place, byte by byte (see ReadBoxNumbers).
        BoxNumbers& n = outcome.numbers.emplace();
        ReadBoxNumbers(boxes, n);
        read = true;
        length = TransformNumberToChars(n.srcBase, boxes.srcNum, n.trgBase, n.precision, out);
    });
    if (!read) outcome.numbers.reset();
    return outcome.fault ? 0 : length;
}

void ExactBoxesToOutcome(const BoxViews& boxes, ClickOutcome& outcome) {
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
