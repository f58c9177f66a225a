// The page's calls into the engine, for JavaScript (Emscripten's embind): one TPage for the
// page's life, its click, its details and the check of an answer.
//   Module.click("16", "1A,8", "10", "5") -> {converted: true, result: "26,5", error: "", ...}
//   Module.detailsText()                 -> the details of that click
//   Module.staleText()                   -> the status line once a box changed after it
//   Module.tasksSheet("20", "7", "mixed") -> a sheet of tasks (web/Page.h)
//   Module.check("11001")                -> {checked: true, key: "right", ...} after 10/25/2/0
//   Module.detailsJson()                 -> the same laid out for the page (web/details.js)
//   Module.boxMaxUnits()                 -> 1048576, the most UTF-16 units a box takes
//   Module.longTextRefusal(2000000)      -> "Текст не вставлен: в поле помещается не больше ..."
#include <emscripten/bind.h>

#include <cstddef>
#include <string>

#include "boxes/Boxes.h"
#include "boxes/Memory.h"
#include "web/Page.h"

namespace {

TPage& ThePage() {
    static TPage page;
    return page;
}

PageClick Click(const std::string& srcBase, const std::string& srcNum, const std::string& trgBase,
                const std::string& trgPrecision) {
    return ThePage().click(srcBase, srcNum, trgBase, trgPrecision);
}

std::string DetailsText() { return ThePage().detailsText(); }

std::string StaleText() { return TPage::staleText(); }
PageVerdict Check(const std::string& answer) { return ThePage().check(answer); }

std::string DetailsJson() { return ThePage().detailsJson(); }
// Lengths cross as JavaScript numbers: a double holds every length a browser's string can have.
double BoxMaxUnits() { return static_cast<double>(kBoxMaxUnits); }

std::string LongTextRefusalOf(double length) {
    return LongTextRefusal(static_cast<std::size_t>(length));
}

}  // namespace

EMSCRIPTEN_BINDINGS(radixconv_page) {
    // Runs as the engine starts, before the first click.
    InstallOutOfMemoryHook();
    emscripten::value_object<PageClick>("PageClick")
        .field("converted", &PageClick::converted)
        .field("result", &PageClick::result)
        .field("error", &PageClick::error)
        .field("box", &PageClick::box)
        .field("selectionStart", &PageClick::selectionStart)
        .field("selectionEnd", &PageClick::selectionEnd)
        .field("help", &PageClick::help)
        .field("hints", &PageClick::hints)
        .field("status", &PageClick::status)
        .field("statusKind", &PageClick::statusKind)
        .field("stale", &PageClick::stale);
    emscripten::function("click", &Click);
    emscripten::function("detailsText", &DetailsText);
    emscripten::function("staleText", &StaleText);
    emscripten::value_object<PageTaskSheet>("PageTaskSheet")
        .field("error", &PageTaskSheet::error)
        .field("title", &PageTaskSheet::title)
        .field("variant", &PageTaskSheet::variant)
        .field("rule", &PageTaskSheet::rule)
        .field("nameCaption", &PageTaskSheet::nameCaption)
        .field("answerCaption", &PageTaskSheet::answerCaption)
        .field("keyTitle", &PageTaskSheet::keyTitle)
        .field("fragment", &PageTaskSheet::fragment)
        .field("tasks", &PageTaskSheet::tasks);
    emscripten::function("tasksSheet", &PageTasksSheet);
    emscripten::value_object<PageVerdict>("PageVerdict")
        .field("checked", &PageVerdict::checked)
        .field("right", &PageVerdict::right)
        .field("key", &PageVerdict::key)
        .field("words", &PageVerdict::words)
        .field("note", &PageVerdict::note)
        .field("step", &PageVerdict::step)
        .field("markStart", &PageVerdict::markStart)
        .field("markEnd", &PageVerdict::markEnd)
        .field("part", &PageVerdict::part)
        .field("position", &PageVerdict::position);
    emscripten::function("check", &Check);
    emscripten::function("detailsJson", &DetailsJson);
    emscripten::function("boxMaxUnits", &BoxMaxUnits);
    emscripten::function("longTextRefusal", &LongTextRefusalOf);
}
