#pragma once
// The exact mode and the working of a click. The four
// texts are read as the window reads its boxes (BoxesToNumbers: precision, target base, numeral,
// source base; each number box reduced to 8 bits), so "-1" as the precision is 255 and "266" as
// a base is 10. The exact mode then refuses a base outside 2..36 with its own tagged message.
#include <cstdint>
#include <string>

#include "boxes/Boxes.h"
#include "boxes/Outcome.h"
#include "exact/Exact.h"
#include "steps/Steps.h"

// {"10", "0,1", "3", "10"} -> {"0,(0022)", Periodic, 0, 4}
ExactNumber ExactBoxesToResult(const BoxTexts& boxes);

// One batch line of the exact mode: the result, a TAB, the status.
//   {"10", "0,(3)", "3", "5"} -> "0,1\tточно"
std::string ExactBoxesToLine(const BoxTexts& boxes);

// The same line as a batch takes it, in place: outcome.result is ExactBoxesToLine's line, or
// outcome.fault says why there is none (BoxesToOutcome's rules).
void ExactBoxesToOutcome(BoxTexts& boxes, ClickOutcome& outcome);

// The working of the default conversion, converted once: its result is the one BoxesToResult
// gives, and any error is the one BoxesToResult throws.
//   {"10", "0,29", "10", "2"} -> result "0,28"
Working BoxesToWorking(const BoxTexts& boxes);

// The working of the exact conversion.
Working ExactBoxesToWorking(const BoxTexts& boxes);

// The working as the command line's --steps and the details show it: the reading of the numeral
// (NumeralReadingText) and, where the two bases are powers of one base, the digit-by-digit
// shortcut (DigitGroupsText), then the tables and the result (WorkingToText).
//   ("FF,8", 16, working of 16 / FF,8 / 2 / 10) -> "Чтение числа: …FF,8₁₆ = 15·16¹ + …",
//                                                 "Короткий путь: …F → 1111, F → 1111, 8 → 1000…",
//                                                 then the tables
std::string StepsText(const std::string& numeral, std::uint8_t srcBase, const Working& working);

// BoxesToWorking (or ExactBoxesToWorking) of the boxes, as StepsText writes it.
// Throws what the working throws.
std::string BoxesToStepsText(const BoxTexts& boxes, bool exact);
