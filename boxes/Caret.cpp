/*
 * Cuts the numeral to a window around the marked character and pads the caret line in step with
 * it.
 */
#include "boxes/Caret.h"

#include "rtl/Utf8.h"

std::string CaretLines(std::string_view numeral, std::size_t position, std::string_view indent) {
    constexpr std::string_view kEllipsis = "…";
    const std::size_t begin = rtl::Utf8Back(numeral, position, kCaretContext);
    // One more than before the position, since the marked character itself is counted.
    const std::size_t end = rtl::Utf8Forward(numeral, position, kCaretContext + 1);
    std::string line(indent);
    std::string caret(indent);
    if (begin > 0) {
        line += kEllipsis;
        caret += ' ';
    }
    line += numeral.substr(begin, end - begin);
    if (end < numeral.size()) line += kEllipsis;
    // Continuation bytes add no padding: in "щ5" at 2, two bytes give one space.
    for (std::size_t i = begin; i < position && i < numeral.size(); ++i) {
        const auto c = static_cast<unsigned char>(numeral[i]);
        if (rtl::IsCharacterStart(c)) caret += c == '\t' ? '\t' : ' ';
    }
    return line + "\n" + caret + "^\n";
}
