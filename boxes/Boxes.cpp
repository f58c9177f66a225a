#include "boxes/Boxes.h"

#include "conversion/Conversion.h"
#include "rtl/StrToInt.h"

std::uint8_t BoxToByte(std::string_view text) {
    // Reduction modulo 256 is defined for conversions to an unsigned type.
    return static_cast<std::uint8_t>(rtl::StrToInt(text));
}

std::string BoxesToResult(const BoxTexts& boxes) {
    BoxTexts own = boxes;
    std::string result;
    BoxesToResult(own, result);
    return result;
}

BoxNumbers BoxesToNumbers(const BoxTexts& boxes) {
    // Separate statements: the order of the reads is the behaviour.
    const std::uint8_t precision = BoxToByte(boxes.trgPrecision);
    const std::uint8_t trgBase = BoxToByte(boxes.trgBase);
    const std::uint8_t srcBase = BoxToByte(boxes.srcBase);
    return {precision, trgBase, srcBase};
}

void BoxesToResult(BoxTexts& boxes, std::string& result) {
    const BoxNumbers n = BoxesToNumbers(boxes);
    TransformNumberStr(n.srcBase, std::move(boxes.srcNum), n.trgBase, n.precision, result);
}
