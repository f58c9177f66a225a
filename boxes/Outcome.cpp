#include "boxes/Outcome.h"

#include <utility>

#include "conversion/Conversion.h"

ClickOutcome BoxesToOutcome(const BoxTexts& boxes) {
    BoxTexts own = boxes;
    ClickOutcome outcome;
    BoxesToOutcome(own, outcome);
    return outcome;
}

void BoxesToOutcome(BoxTexts& boxes, ClickOutcome& outcome) {
    FillOutcome(boxes, outcome, [&boxes, &outcome](const BoxNumbers& n) {
        // The copy goes into the result's own storage and comes back to it as the result: the
        // numeral stays in its box, and nothing is allocated once both have grown.
        outcome.result.assign(boxes.srcNum);
        TransformNumberStr(n.srcBase, std::move(outcome.result), n.trgBase, n.precision,
                           outcome.result);
    });
}
