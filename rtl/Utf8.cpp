#include "rtl/Utf8.h"

namespace rtl {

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
