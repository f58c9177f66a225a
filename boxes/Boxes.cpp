#include "boxes/Boxes.h"

#include "rtl/StrToInt.h"

const std::string& BoxText(const BoxTexts& boxes, BoxName box) {
    switch (box) {
        case BoxName::SrcBase:
            return boxes.srcBase;
        case BoxName::SrcNum:
            return boxes.srcNum;
        case BoxName::TrgBase:
            return boxes.trgBase;
        case BoxName::TrgPrecision:
            return boxes.trgPrecision;
    }
    return boxes.srcNum;
}

std::uint8_t BoxToByte(std::string_view text) {
    // Reduction modulo 256 is defined for conversions to an unsigned type.
    return static_cast<std::uint8_t>(rtl::StrToInt(text));
}

namespace {

// The error keeps StrToInt's message whole (message(), not what(): the text may hold a NUL).
std::uint8_t NumberBoxToByte(std::string_view text, BoxName box) {
    try {
        return BoxToByte(text);
    } catch (const rtl::EConvertError& e) {
        throw EBoxConvertError(e.message(), box, text);
    }
}

}  // namespace

void ReadBoxNumbers(const BoxViews& boxes, BoxNumbers& numbers) {
    // Three plain decimals, the usual boxes, are read at once: none can fail, so the order does
    // not show.
    std::int32_t plainPrecision = 0;
    std::int32_t plainTrgBase = 0;
    std::int32_t plainSrcBase = 0;
    if (rtl::ReadPlainDecimal(boxes.trgPrecision, plainPrecision) &&
        rtl::ReadPlainDecimal(boxes.trgBase, plainTrgBase) &&
        rtl::ReadPlainDecimal(boxes.srcBase, plainSrcBase)) {
        // Reduction modulo 256, as BoxToByte reduces.
        numbers.precision = static_cast<std::uint8_t>(plainPrecision);
        numbers.trgBase = static_cast<std::uint8_t>(plainTrgBase);
        numbers.srcBase = static_cast<std::uint8_t>(plainSrcBase);
        return;
    }
    // Separate statements: the order of the reads is the behaviour.
    numbers.precision = NumberBoxToByte(boxes.trgPrecision, BoxName::TrgPrecision);
    numbers.trgBase = NumberBoxToByte(boxes.trgBase, BoxName::TrgBase);
    numbers.srcBase = NumberBoxToByte(boxes.srcBase, BoxName::SrcBase);
}

BoxNumbers BoxesToNumbers(const BoxViews& boxes) {
    BoxNumbers numbers{};
    ReadBoxNumbers(boxes, numbers);
    return numbers;
}

std::string LongTextRefusal(std::size_t length) {
    // Appended piece by piece: one expression of literal + std::string trips a false -Wrestrict.
    std::string text = "Текст не вставлен: в поле помещается не больше ";
    text += std::to_string(kBoxMaxUnits);
    text += " символов, а в нём было бы ";
    text += std::to_string(length);
    text += ".";
    return text;
}
