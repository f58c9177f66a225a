#include "boxes/Outcome.h"

#include <new>
#include <utility>

#include "conversion/Conversion.h"

ClickOutcome BoxesToOutcome(const BoxTexts& boxes) {
    BoxTexts own = boxes;
    ClickOutcome outcome;
    BoxesToOutcome(own, outcome);
    return outcome;
}

void BoxesToOutcome(BoxTexts& boxes, ClickOutcome& outcome) {
    outcome.numbers.reset();
    outcome.fault.reset();
    try {
        outcome.numbers = BoxesToNumbers(boxes);
        const BoxNumbers& n = *outcome.numbers;
        TransformNumberStr(n.srcBase, std::move(boxes.srcNum), n.trgBase, n.precision,
                           outcome.result);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        outcome.fault = FaultOf(e);
    }
}
