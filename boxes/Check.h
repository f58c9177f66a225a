#pragma once
// The check of a student's own answer to a task (the four boxes, read as the window reads them):
// right, or the first wrong digit, the step of the hand working that gives it and the usual slip
// behind it, named by a stable key for scripts.
//   CheckAnswer({"10", "25", "2", "0"}, "11001")  -> key "right"
//   CheckAnswer({"10", "25", "2", "0"}, "10011")  -> key "reversed" (remainders read downwards)
//   CheckAnswer({"10", "0,29", "10", "2"}, "0,29") -> key "right-exact": the exact answer cut at
//                                                     the precision; the program's is 0,28
// Keys: right, right-exact, reversed, rounded, precision, letters, point, cyrillic, groups,
// direction, unchanged, digit, not-a-numeral, wrong.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "boxes/BoxClick.h"
#include "boxes/Fault.h"
#include "boxes/HandWork.h"

struct CheckVerdict {
    std::string key;    // "right", "reversed", …
    std::string words;  // the verdict in Russian: what is right or wrong, and why
    std::string note;   // what was accepted as written ("ведущие нули не нужны"); may be empty
    // The first wrong digit of the answer, and the characters of the answer to mark: code points
    // and UTF-16 units (a browser's and QLineEdit's count); an empty range marks nothing.
    std::optional<DigitPlace> wrongDigit;
    std::size_t markStart = 0;
    std::size_t markEnd = 0;
    std::size_t markStartUnits = 0;
    std::size_t markEndUnits = 0;
    std::string step;  // the hand working's step that gives the right digit (HandStepText)
};

// True for "right" and "right-exact".
bool IsRight(const CheckVerdict& verdict);

// The check of `answer` (UTF-8, as typed) against the task `click` holds. A task with a fault
// has no answer to check: callers show that fault as a click shows it and do not ask. Memory
// running out is thrown as std::bad_alloc.
CheckVerdict CheckAnswer(const BoxClick& click, std::string_view answer);

// What the command line writes for a verdict: the words, the answer with a caret line under the
// mark, the step and the note, each line ending in '\n'; in LineForm::Terminal the answer is
// escaped for a terminal.
std::string VerdictLines(const CheckVerdict& verdict, std::string_view answer,
                         LineForm form = LineForm::AsTyped);
