#include "web/Page.h"

#include <string>

#include "boxes/Outcome.h"
#include "boxes/Tasks.h"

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

PageTaskSheet PageTasksSheet(const std::string& count, const std::string& seed,
                             const std::string& kind) {
    PageTaskSheet shown;
    // Memory running out is said on the sheet, as the error box says it after a click.
    const std::optional<ClickFault> fault = FaultOfStep(OnOutOfMemory::Fault, {}, [&] {
        const TaskSheet sheet = TaskSheetOf(count, seed, kind);
        shown.error = sheet.error;
        shown.title = sheet.title;
        shown.variant = sheet.variant;
        shown.rule = sheet.rule;
        shown.nameCaption = sheet.nameCaption;
        shown.answerCaption = sheet.answerCaption;
        shown.keyTitle = sheet.keyTitle;
        shown.fragment = sheet.fragment;
        for (const Task& task : sheet.tasks) {
            std::string line = TaskLine(task, true);
            line.back() = '\t';
            line += TaskText(task);
            line += '\n';
            shown.tasks += line;
        }
    });
    if (fault) shown = PageTaskSheet{fault->text, {}, {}, {}, {}, {}, {}, {}, {}};
    return shown;
}
