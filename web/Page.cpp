#include "web/Page.h"

#include <string>

#include "boxes/Help.h"
#include "boxes/Status.h"

namespace {

const char* StatusKindName(ResultKind kind) {
    switch (kind) {
        case ResultKind::Exact:
            return "exact";
        case ResultKind::Cut:
            return "cut";
        case ResultKind::Nearby:
            return "nearby";
        case ResultKind::TooLarge:
            return "too-large";
        case ResultKind::Failed:
            return "failed";
        case ResultKind::Unchecked:
            return "unchecked";
    }
    return "";
}

}  // namespace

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
    const ResultStatus status = ResultStatusOf(*lastClick);
    shown.status = status.text;
    shown.statusKind = StatusKindName(status.kind);
    if (!outcome.fault) {
        shown.converted = true;
        shown.result = outcome.result;
        resultShown = true;
        return shown;
    }
    // The result box keeps what it showed: said in words where it shows something.
    shown.stale = resultShown;
    if (shown.stale) {
        shown.status += ' ';
        shown.status += kResultStaleAfterFault;
    }
    shown.error = outcome.fault->text;
    const FaultHelpText help = FaultHelp(*lastClick);
    shown.help = help.sentence;
    shown.hints = help.hints;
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

std::string TPage::staleText() { return std::string(kResultStaleAfterEdit); }
