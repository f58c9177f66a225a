#include "ui/Boxes.h"

#include "conversion/Conversion.h"
#include "rtl/StrToInt.h"

std::uint8_t BoxToByte(std::string text) {
    // Reduction modulo 256 is defined for conversions to an unsigned type.
    return static_cast<std::uint8_t>(rtl::StrToInt(std::move(text)));
}

std::string BoxesToResult(const BoxTexts& boxes) {
    // This order decides which box an error names when several are wrong.
    const std::uint8_t precision = BoxToByte(boxes.trgPrecision);
    const std::uint8_t trgBase = BoxToByte(boxes.trgBase);
    const std::string& srcText = boxes.srcNum;
    const std::uint8_t srcBase = BoxToByte(boxes.srcBase);
    std::string result;
    TransformNumberStr(srcBase, srcText, trgBase, precision, result);
    return result;
}
