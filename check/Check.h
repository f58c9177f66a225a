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
//
// Right is the program's answer (the click's result) or the exact answer cut at the precision
// (BoxClick::exactNumber(), its period written out): what a hand gives. Both are compared as values:
// letters in either case, leading zeros of the integer part, trailing zeros of the fraction, an
// empty integer part (",5") and blanks at the ends are accepted, each with a note. The first
// rule that applies gives the key:
//   1. not-a-numeral  empty, a character that is no digit, letter or separator, two
//                     separators, or no digit at all
//   2. right          the program's answer ("right" also where it is the exact one too)
//      right-exact    the exact answer cut at the precision, where the program's differs
//      cyrillic       right but for a Cyrillic look-alike (А В С Е а в с е) for a Latin digit
//      point          right but for a point for the comma
//   3. unchanged      the source numeral given back (the bases differ)
//   4. direction      the task converted from the target base to the source base
//   5. digit          a digit the target base does not have
//   6. letters        a digit above 9 written as its two decimal digits ("1015" for "AF")
//   7. precision      the digits agree, but there are too few, or more than the precision
//   8. rounded        the last digit rounded up where the exact answer goes on
//   9. reversed       the integer digits in reverse order
//  10. groups         base 2 <-> 8 or 16: groups (or a digit's bits) padded on the wrong side
//  11. letters        the first wrong digit a letter of the wrong value where a letter is due
//  12. wrong          anything else
// A point or a Cyrillic letter in an answer whose digits are wrong is named in the note.
// For every key from 3 on the verdict names the first digit that differs from the exact answer
// (the program's where there is no exact one) and the step of the hand working that gives it.
// Linear in the length of the answer (a box of 1 MiB included) and of the task's answers.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "boxes/BoxClick.h"
#include "boxes/Fault.h"
#include "steps/Steps.h"

struct CheckVerdict {
    std::string key;    // "right", "reversed", …
    std::string words;  // the verdict in Russian: what is right or wrong, and why
    std::string note;  // what was accepted as written ("ведущие нули не нужны"); may be empty
    // The first wrong digit of the answer, and the characters of the answer to mark in UTF-16
    // units (a browser's and QLineEdit's count); an empty range marks nothing.
    std::optional<DigitPlace> wrongDigit;
    std::size_t markStartUnits = 0;
    std::size_t markEndUnits = 0;
    std::string step;  // the hand working's step that gives the right digit (HandStepText)
    // The same mark in the answer's bytes (what the command line's caret counts).
    std::size_t markStartBytes = 0;
    std::size_t markEndBytes = 0;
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
//   {"10", "25", "2", "0"}, "10011" ->
//       "Неверно: цифры целой части записаны в обратном порядке. …\n"
//       "10011\n ^\n"
//       "Шаг: …\n"
std::string VerdictLines(const CheckVerdict& verdict, std::string_view answer,
                         LineForm form = LineForm::AsTyped);

// The verdict as one line for the batch: the words, the step and the note joined by spaces,
// with every control a terminal would obey written out as the batch writes it; no newline.
std::string VerdictLine(const CheckVerdict& verdict);
