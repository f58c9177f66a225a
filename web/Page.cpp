#include "web/Page.h"

#include <exception>
#include <string>

#include "boxes/Details.h"
#include "boxes/Fault.h"

const char* BoxElementId(BoxName box) {
    switch (box) {
        case BoxName::SrcBase:
            return "edSrcBase";
        case BoxName::SrcNum:
            return "edSrcNum";
        case BoxName::TrgBase:
            return "edTrgBase";
        case BoxName::TrgPrecision:
            return "edTrgPrecision";
    }
    return "";
}

namespace {

// The bytes of the UTF-8 character that begins with `lead`; a stray continuation byte counts as
// one, as it never comes from a browser's value.
std::size_t CharacterBytes(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

int Utf16Units(const std::string& text, std::size_t bytes) {
    int units = 0;
    std::size_t i = 0;
    while (i < bytes && i < text.size()) {
        const std::size_t size = CharacterBytes(static_cast<unsigned char>(text[i]));
        // Four bytes are a character outside the basic plane: a surrogate pair.
        units += size == 4 ? 2 : 1;
        i += size;
    }
    return units;
}

PageClick TPage::click(const std::string& srcBase, const std::string& srcNum,
                       const std::string& trgBase, const std::string& trgPrecision) {
    lastClick = BoxTexts{srcBase, srcNum, trgBase, trgPrecision};
    try {
        lastOutcome = BoxesToOutcome(*lastClick);
    } catch (const std::exception& e) {
        // Only memory can run out here: the error box says so, like any other fault.
        lastOutcome = ClickOutcome{std::nullopt, {}, FaultOf(e)};
    }
    PageClick shown;
    if (!lastOutcome->fault) {
        shown.converted = true;
        shown.result = lastOutcome->result;
        return shown;
    }
    const ClickFault& fault = *lastOutcome->fault;
    shown.error = fault.text;
    if (!fault.box) return shown;
    shown.box = BoxElementId(*fault.box);
    const BoxTexts& boxes = *lastClick;
    const std::string& text = *fault.box == BoxName::SrcBase   ? boxes.srcBase
                              : *fault.box == BoxName::SrcNum  ? boxes.srcNum
                              : *fault.box == BoxName::TrgBase ? boxes.trgBase
                                                               : boxes.trgPrecision;
    if (!fault.position) {
        shown.selectionEnd = Utf16Units(text, text.size());
        return shown;
    }
    const std::size_t at = *fault.position;
    shown.selectionStart = Utf16Units(text, at);
    shown.selectionEnd =
        at < text.size()
            ? Utf16Units(text, at + CharacterBytes(static_cast<unsigned char>(text[at])))
            : shown.selectionStart;
    return shown;
}

std::string TPage::detailsText() const {
    if (!lastClick || !lastOutcome) return std::string(kDetailsBeforeFirstClick);
    try {
        return DetailsToText(OutcomeToDetails(*lastClick, *lastOutcome));
    } catch (const std::exception& e) {
        // Only memory can run out here; the details say so.
        return FaultOf(e).text;
    }
}
