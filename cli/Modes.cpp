#include "cli/Modes.h"

#include <cstring>

#include "conversion/Conversion.h"
#include "conversion/Messages.h"

ExactNumber ExactBoxesToResult(const BoxTexts& boxes) {
    const BoxNumbers n = BoxesToNumbers(boxes);
    return TransformExactStr(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
}

std::string ExactBoxesToLine(const BoxTexts& boxes) {
    const ExactNumber number = ExactBoxesToResult(boxes);
    return number.text + '\t' + ExactStatusText(number);
}

Working BoxesToWorking(const BoxTexts& boxes) {
    // The real conversion first: its result and its errors are the ones the user sees.
    const std::string result = BoxesToResult(boxes);
    const BoxNumbers n = BoxesToNumbers(boxes);
    Working working = TransformNumberSteps(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
    working.result = result;
    return working;
}

Working ExactBoxesToWorking(const BoxTexts& boxes) {
    const BoxNumbers n = BoxesToNumbers(boxes);
    return TransformExactSteps(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
}

std::optional<std::size_t> NumeralErrorPosition(const BoxTexts& boxes, const std::exception& e) {
    if (const auto* numeral = dynamic_cast<const ENumeralError*>(&e)) return numeral->position();

    const bool unknownSymbol = std::strcmp(e.what(), messages::kUnknownSymbol) == 0;
    const bool noSuchDigit = std::strcmp(e.what(), messages::kNoSuchDigit) == 0;
    if (!unknownSymbol && !noSuchDigit) return std::nullopt;

    // The reader met this error at the first character DigitToInt refuses, reading the integer
    // digits and then the fraction digits: the text in order, less its first comma. (A power that
    // overflows before a bad digit would have thrown EOverflow instead, and the base passed its
    // check, or DigitToInt would have raised the base error.)
    const std::uint8_t srcBase = BoxToByte(boxes.srcBase);
    const std::string& text = boxes.srcNum;
    const std::size_t comma = text.find(',');
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == comma) continue;
        try {
            DigitToInt(text[i], srcBase);
        } catch (const std::exception&) {
            return i;
        }
    }
    return std::nullopt;
}

std::string CaretLines(const std::string& numeral, std::size_t position) {
    std::string caret;
    for (std::size_t i = 0; i < position && i < numeral.size(); ++i) {
        const auto c = static_cast<unsigned char>(numeral[i]);
        if ((c & 0xC0u) == 0x80u) continue;  // a continuation byte of the character before
        caret += c == '\t' ? '\t' : ' ';
    }
    return numeral + "\n" + caret + "^\n";
}
