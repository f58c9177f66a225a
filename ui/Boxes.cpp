#include "ui/Boxes.h"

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

void BoxesToResult(BoxTexts& boxes, std::string& result) {
    // This order decides which box an error names when several are wrong.
    const std::uint8_t precision = BoxToByte(boxes.trgPrecision);
    const std::uint8_t trgBase = BoxToByte(boxes.trgBase);
    std::string& srcText = boxes.srcNum;
    const std::uint8_t srcBase = BoxToByte(boxes.srcBase);
    TransformNumberStr(srcBase, std::move(srcText), trgBase, precision, result);
}
