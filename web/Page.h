#pragma once
// The web page's side of the engine: what the page shows after a click on "Преобразовать" and in
// its details, all made by boxes/. The page's JavaScript only moves texts between the elements
// and these calls (web/Bindings.cpp hands them to it through WebAssembly).
//   click {"16", "1A,8", "10", "5"}  -> {result "26,5", no error, status "Результат точный."}
//   click {"10", "1,2,3", "2", "5"}  -> {error "DigitToInt. Неизвестный символ в представлении
//                                        числа!", box "edSrcNum", selection 3..4}
//   click {"10", "щ", "2", "5"}      -> selection 0..1: the byte position 0 of a two-byte letter
//                                        is one UTF-16 unit of the element's value
//   click {"16", "e\u0301G", "10", "0"} -> selection 0..2: the accent at fault with its letter,
//                                        the one character the caret and the details name
// Nothing throws: memory running out ends in the error box too (boxes/BoxClick.h).
#include <optional>
#include <string>

#include "boxes/BoxClick.h"
#include "check/Check.h"

// What a click shows.
struct PageClick {
    bool converted = false;  // true: the result box shows `result`; false: the error box
    std::string result;      // the result box's new text, only when converted
    std::string error;       // the error box's text, only when not converted
    std::string box;         // the element id of the box at fault ("edSrcNum"), or empty
    // The selection in that box once the error box closes, in UTF-16 units of its value (the
    // unit a browser's setSelectionRange counts): the character at fault, or the whole text.
    int selectionStart = 0;
    int selectionEnd = 0;
    // Under the error box's text: what is wrong and how to put it right, and the hints
    // (boxes/Help.h); empty when converted.
    std::string help;
    std::string hints;
    // The status line under the result (boxes/Status.h): its words and its kind ("exact", "cut",
    // "nearby", "too-large", "failed", "unchecked"); `stale` when the click failed and the
    // result box still shows an earlier result, which the line then says too.
    std::string status;
    std::string statusKind;
    bool stale = false;
};

// A sheet of tasks for the tasks view (#tasks=20&seed=7&kind=mixed): boxes/Tasks.h's sheet with
// its tasks as lines of six TAB-separated fields (source base, numeral, target base, precision,
// answer, the task in words), for the page to lay out; or the error in words. Nothing throws.
//   PageTasksSheet("2", "7", "integer") -> {variant "Вариант 7 (целые числа)", tasks
//     "10\t6256\t2\t0\t1100001110000\t6256₁₀ → в систему с основанием 2\n10\t4585\t9…\n"}
struct PageTaskSheet {
    std::string error;
    std::string title;
    std::string variant;
    std::string rule;
    std::string nameCaption;
    std::string answerCaption;
    std::string keyTitle;
    std::string fragment;
    std::string tasks;
};
PageTaskSheet PageTasksSheet(const std::string& count, const std::string& seed,
                             const std::string& kind);
// What the check of a student's answer shows (boxes/Check.h), against the last click's task.
//   after click {"10", "25", "2", "0"}: check("10011") -> {checked, key "reversed", right false,
//                                        the wrong digit's part "integer", its position, the
//                                        mark in UTF-16 units, the words and the step}
//   after click {"10", "25", "2", "0"}: check("11001") -> {checked, key "right", right true}
//   after a click with a fault, or before any: check("1") -> {checked false}: the error box
//                                        already said why there is nothing to check
struct PageVerdict {
    bool checked = false;
    bool right = false;  // "right" or "right-exact"
    std::string key;     // the stable key; empty when memory ran out (words say so)
    std::string words;   // the verdict in words
    std::string note;    // what was accepted as written; may be empty
    std::string step;    // the hand working's step that gives the right digit; may be empty
    // The characters of the answer to mark, in UTF-16 units of the answer box's value (a
    // string's index in JavaScript); markStart == markEnd marks nothing.
    int markStart = 0;
    int markEnd = 0;
    // The first wrong digit: "integer" or "fraction" (empty when none) and its position in that
    // part (from the left in the integer part, from the comma in the fraction, 1 first).
    std::string part;
    int position = 0;
};

// The element id of each box: the window's control names.
const char* BoxElementId(BoxName box);

// The page's state: the last click, for the details.
class TPage {
public:
    // One click on these four texts (the elements' values, UTF-8).
    PageClick click(const std::string& srcBase, const std::string& srcNum,
                    const std::string& trgBase, const std::string& trgPrecision);

    // The details of the last click (BoxClick::details), or a line saying there was none yet.
    std::string detailsText() const;

    // The status line once a box changed after the last click: the result shown is stale.
    static std::string staleText();
    // The check of `answer` (the answer box's value, UTF-8) against the last click's task.
    PageVerdict check(const std::string& answer) const;
    // The same details laid out for the page (BoxClick::detailsJson); before the first click, one
    // paragraph saying there was none yet.
    std::string detailsJson() const;

private:
    std::optional<BoxClick> lastClick;
    bool resultShown = false;  // a click has converted: the result box holds a result
};
