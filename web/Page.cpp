#include "web/Page.h"

#include <string>
#include <string_view>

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

std::string TPage::detailsJson() const {
    if (lastClick) return lastClick->detailsJson();
    // kDetailsBeforeFirstClick holds no character JSON must escape but its last newline.
    std::string_view text = kDetailsBeforeFirstClick;
    text.remove_suffix(1);
    std::string json = R"({"sections":[{"heading":"","fold":"none","blocks":[{"kind":"p","text":")";
    json += text;
    return json + R"("}]}]})";
}
