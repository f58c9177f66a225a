#include "boxes/Modes.h"

#include "rtl/Exceptions.h"

ExactNumber ExactBoxesToResult(const BoxTexts& boxes) {
    const BoxNumbers n = BoxesToNumbers(boxes);
    return TransformExactStr(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
}

std::string ExactBoxesToLine(const BoxTexts& boxes) {
    const ExactNumber number = ExactBoxesToResult(boxes);
    return number.text + '\t' + ExactStatusText(number);
}

Working BoxesToWorking(const BoxTexts& boxes) {
    const BoxNumbers n = BoxesToNumbers(boxes);
    return TransformNumberSteps(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
}

Working ExactBoxesToWorking(const BoxTexts& boxes) {
    const BoxNumbers n = BoxesToNumbers(boxes);
    return TransformExactSteps(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
}

std::optional<std::size_t> NumeralErrorPosition(const std::exception& e) {
    if (const auto* numeral = dynamic_cast<const rtl::ENumeralError*>(&e))
        return numeral->position();
    return std::nullopt;
}

std::optional<BoxName> BoxOfError(const std::exception& e) {
    if (dynamic_cast<const rtl::ENumeralError*>(&e) != nullptr) return BoxName::SrcNum;
    if (const auto* box = dynamic_cast<const EBoxConvertError*>(&e)) return box->box();
    return std::nullopt;
}
