#include "rtl/Utf8.h"

namespace rtl {

bool TakesColumn(std::string_view text, std::size_t i) {
    if (i >= text.size() || !IsCharacterStart(static_cast<unsigned char>(text[i]))) return false;
    // A mark at the very start has no letter to join. A malformed sequence is no mark: it is
    // shown as a character of its own.
    if (i == 0) return true;
    const Decoded d = DecodeUtf8(text.substr(i));
    return d.length == 0 || !IsCombiningMark(d.code);
}

std::size_t ColumnStart(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && !TakesColumn(text, at)) at = Utf8Back(text, at, 1);
    return at;
}

std::size_t ColumnEnd(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    std::size_t i = at + 1;
    while (i < text.size() && !TakesColumn(text, i)) ++i;
    return i;
}

std::size_t ColumnOf(std::string_view text, std::size_t at) {
    const std::size_t start = ColumnStart(text, at);
    std::size_t column = 0;
    for (std::size_t i = 0; i < start && i < text.size(); ++i)
        if (TakesColumn(text, i)) ++column;
    return column;
}

std::size_t Utf16Units(std::string_view text, std::size_t bytes) {
    // Stepped by the lead byte alone, not decoded: a browser sends a lone surrogate of an
    // element's value as three bytes (ED A0 80 and the like), which no decoder accepts, and
    // counts it as one unit.
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < bytes && i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Four bytes are a character outside the basic plane: a surrogate pair.
        units += size == 4 ? 2 : 1;
        i += size;
    }
    return units;
}

std::string CutInMiddle(std::string_view text, std::size_t longest) {
    if (Utf8Columns(text) <= longest) return std::string(text);
    const std::size_t headEnd = Utf8Forward(text, 0, kKeptEachEnd);
    const std::size_t tailBegin = Utf8Back(text, text.size(), kKeptEachEnd);
    std::string cut(text.substr(0, headEnd));
    cut += kEllipsis;
    cut += text.substr(tailBegin);
    return cut;
}

}  // namespace rtl
