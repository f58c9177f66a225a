/*
 * Turns the engine's results into plain strings, numbers and flags that the page's JavaScript can
 * show. A click replaces the stored `lastClick`, and the details and the answer check then read
 * that stored click, so they follow the latest click, failed ones included. `resultShown` is the
 * other state kept between clicks and decides whether a failed click reports a stale result. The
 * task sheet uses neither and can be made before any click.
 */
#include "web/Page.h"

#include <new>
#include <string>
#include <string_view>

#include "boxes/Outcome.h"
#include "reports/Details.h"
#include "reports/Help.h"
#include "reports/Status.h"
#include "tasks/Tasks.h"

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// ResultKind grows; the empty string is left for a value outside the cases.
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

PageClick TPage::click(const std::string& srcBase, const std::string& srcNum,
                       const std::string& trgBase, const std::string& trgPrecision) {
    // Stored before anything is read from it, so a failed click also replaces the previous one for
    // the details and the check.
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
    // `resultShown` is set by a conversion and not cleared by a fault: convert, fail, fail gives
    // stale on both failures, while a failure before any conversion adds no sentence.
    if (shown.stale) {
        shown.status += ' ';
        shown.status += kResultStaleAfterFault;
    }
    shown.error = outcome.fault->text;
    const FaultHelpText help = FaultHelp(*lastClick);
    shown.help = help.sentence;
    shown.hints = help.hints;
    // Without a selection `box` stays empty and the range stays 0..0, so no element is named.
    if (const std::optional<ClickSelection> selection = lastClick->selection()) {
        shown.box = BoxElementId(selection->box);
        shown.selectionStart = static_cast<int>(selection->startUnits);
        shown.selectionEnd = static_cast<int>(selection->endUnits);
    }
    return shown;
}

std::string TPage::detailsText() const {
    return lastClick ? ClickDetailsText(*lastClick) : std::string(kDetailsBeforeFirstClick);
}

std::string TPage::staleText() { return std::string(kResultStaleAfterEdit); }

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
            // The line's last character is overwritten, not appended to, so that the task in words
            // becomes the sixth field of the same line; TaskLine must therefore return a non-empty
            // text.
            line.back() = '\t';
            line += TaskText(task);
            line += '\n';
            shown.tasks += line;
        }
    });
    // The whole sheet is replaced, so tasks gathered before memory ran out are not shown beside
    // the error.
    if (fault) shown = PageTaskSheet{fault->text, {}, {}, {}, {}, {}, {}, {}, {}};
    return shown;
}

PageVerdict TPage::check(const std::string& answer) const {
    PageVerdict shown;
    // A click with a fault has no task to check (boxes/Check.h): its error box said why.
    if (!lastClick || lastClick->outcome().fault) return shown;
    // Set before the check runs: when memory runs out the page still gets `checked` true, with
    // `words` filled and `key` empty.
    shown.checked = true;
    CheckVerdict verdict;
    try {
        verdict = CheckAnswer(*lastClick, answer);
    } catch (const std::bad_alloc& e) {
        // The page goes on, as after a click that ran out of memory; the words say what happened.
        shown.words = FaultOf(e).text;
        return shown;
    }
    shown.right = IsRight(verdict);
    shown.key = verdict.key;
    shown.words = verdict.words;
    shown.note = verdict.note;
    shown.step = verdict.step;
    shown.markStart = static_cast<int>(verdict.markStartUnits);
    shown.markEnd = static_cast<int>(verdict.markEndUnits);
    // Without a wrong digit `part` stays empty and `position` 0, which no real digit has, as
    // positions start at 1.
    if (verdict.wrongDigit) {
        shown.part = verdict.wrongDigit->part == DigitPart::Integer ? "integer" : "fraction";
        shown.position = static_cast<int>(verdict.wrongDigit->position);
    }
    return shown;
}

std::string TPage::detailsJson() const {
    return lastClick ? ClickDetailsJson(*lastClick) : DetailsBeforeFirstClickJson();
}
