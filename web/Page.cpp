#include "web/Page.h"

#include <string>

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
    lastClick = BoxClick::Of([&] { return BoxTexts{srcBase, srcNum, trgBase, trgPrecision}; });
    const ClickOutcome& outcome = lastClick->outcome();
    PageClick shown;
    if (!outcome.fault) {
        shown.converted = true;
        shown.result = outcome.result;
        return shown;
    }
    shown.error = outcome.fault->text;
    if (const std::optional<ClickSelection> selection = lastClick->selection()) {
        shown.box = BoxElementId(selection->box);
        shown.selectionStart = static_cast<int>(selection->startUnits);
        shown.selectionEnd = static_cast<int>(selection->endUnits);
    }
    return shown;
}

std::string TPage::detailsText() const {
    return lastClick ? lastClick->details() : std::string(kDetailsBeforeFirstClick);
}
