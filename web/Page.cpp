#include "web/Page.h"

#include <exception>
#include <string>

#include "boxes/Details.h"
#include "boxes/Fault.h"
#include "boxes/Text.h"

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
    const auto units = [&text](std::size_t bytes) {
        return static_cast<int>(Utf16Units(text, bytes));
    };
    if (!fault.position) {
        shown.selectionEnd = units(text.size());
        return shown;
    }
    // The character the fault names: a letter with the combining marks on it, as the caret and
    // the details count it.
    if (fault.character) {
        shown.selectionStart = units(fault.character->begin);
        shown.selectionEnd = units(fault.character->end);
    } else {
        shown.selectionStart = units(*fault.position);
        shown.selectionEnd = shown.selectionStart;
    }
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
