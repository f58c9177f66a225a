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
        TransformNumberStr(n.srcBase, std::move(boxes.srcNum), n.trgBase, n.precision,
                           outcome.result);
    });
}
