#include "boxes/Outcome.h"

#include <utility>

#include "conversion/Conversion.h"
#include "exact/Exact.h"

void BoxesToOutcome(BoxTexts& boxes, ClickOutcome& outcome) {
    FillOutcome(boxes, outcome, OnOutOfMemory::Throw,
                [](const BoxNumbers& n, BoxTexts& consumed, std::string& result) {
                    TransformNumberStr(n.srcBase, std::move(consumed.srcNum), n.trgBase,
                                       n.precision, result);
                });
}

void ExactBoxesToOutcome(BoxTexts& boxes, ClickOutcome& outcome) {
    FillOutcome(boxes, outcome, OnOutOfMemory::Throw,
                [](const BoxNumbers& n, BoxTexts& consumed, std::string& result) {
                    const ExactNumber number = TransformExactStr(
                        n.srcBase, std::move(consumed.srcNum), n.trgBase, n.precision);
                    result = number.text + '\t' + ExactStatusText(number);
                });
}
