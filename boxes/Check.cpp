/*
 * Makes a verdict whose key alone decides IsRight, while VerdictLines prints only its words, so
 * the two fields are set separately.
 */
#include "boxes/Check.h"

// Not written yet: every answer is "wrong".
bool IsRight(const CheckVerdict& verdict) {
    return verdict.key == "right" || verdict.key == "right-exact";
}

CheckVerdict CheckAnswer(const BoxClick&, std::string_view) {
    CheckVerdict verdict;
    verdict.key = "wrong";
    return verdict;
}

std::string VerdictLines(const CheckVerdict& verdict, std::string_view, LineForm) {
    return verdict.words + "\n";
}
