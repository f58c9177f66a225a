/*
 * Pads the caret line by walking the numeral's bytes before `position`.
 */
#include "cli/Caret.h"

#include "rtl/Utf8.h"

std::string CaretLines(const std::string& numeral, std::size_t position) {
    std::string caret;
    // A `position` past the end puts the caret just after the numeral.
    for (std::size_t i = 0; i < position && i < numeral.size(); ++i) {
        const auto c = static_cast<unsigned char>(numeral[i]);
        if (!rtl::IsCharacterStart(c)) continue;
        caret += c == '\t' ? '\t' : ' ';
    }
    return numeral + "\n" + caret + "^\n";
}
