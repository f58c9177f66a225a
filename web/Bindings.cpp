// The page's calls into the engine, for JavaScript (Emscripten's embind): one TPage for the
// page's life, its click, its details and the check of an answer.
//   Module.click("16", "1A,8", "10", "5") -> {converted: true, result: "26,5", error: "", ...}
//   Module.detailsText()                 -> the details of that click
//   Module.check("11001")                -> {checked: true, key: "right", ...} after 10/25/2/0
//   Module.detailsJson()                 -> the same laid out for the page (web/details.js)
#include <emscripten/bind.h>

#include <string>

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

PageVerdict Check(const std::string& answer) { return ThePage().check(answer); }

std::string DetailsJson() { return ThePage().detailsJson(); }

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
        .field("selectionEnd", &PageClick::selectionEnd);
    emscripten::function("click", &Click);
    emscripten::function("detailsText", &DetailsText);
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
}
