#pragma once
// One click's outcome, made once: the numbers as read, then the result or the fault. The window,
// the command line, the batch and the details all take it; none of them reads the boxes or
// converts again to learn what went wrong.
//   {"16", "1A,8", "10", "5"} -> numbers {5, 10, 16}, result "26,5", no fault
//   {"10", "1,2,3", "2", "5"} -> numbers {5, 2, 10}, fault {"DigitToInt. …!", SrcNum, 3}
//   {"q", "1", "10", "abc"}   -> no numbers, fault {"'abc' is not a valid integer value.",
//                                TrgPrecision}: the precision is read first
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "boxes/Boxes.h"
#include "boxes/Fault.h"

struct ClickOutcome {
    std::optional<BoxNumbers> numbers;  // empty when a number box holds no integer
    std::string result;                 // what the result box shows; only without a fault
    std::optional<ClickFault> fault;    // why there is no result
};

// The click on these boxes: the boxes read once, in the click's order, and converted once.
// Every error of the click becomes the fault; only std::bad_alloc, which is no fault of the
// input, is thrown.
ClickOutcome BoxesToOutcome(const BoxTexts& boxes);

// The same click for a caller that converts line after line without allocating: `outcome` is
// filled in place, reusing its storage. The conversion works on a copy of the numeral made in
// outcome.result's storage, so the numeral stays in its box for the fault to name its character;
// a line that converts allocates nothing once the two strings have grown to its length.
//   {"16", "1A,8", "10", "5"} -> outcome.result == "26,5", boxes.srcNum still "1A,8"
void BoxesToOutcome(BoxTexts& boxes, ClickOutcome& outcome);

// The shape of every such click, in place: `outcome` is cleared, the number boxes are read in the
// click's order, then `convert(numbers)` writes outcome.result; any error on the way becomes
// outcome.fault, its character counted in boxes.srcNum (which `convert` leaves as it was). Memory
// running out, no fault of the input, is thrown.
template <class Convert>
void FillOutcome(const BoxTexts& boxes, ClickOutcome& outcome, Convert&& convert) {
    outcome.numbers.reset();
    outcome.fault.reset();
    try {
        outcome.numbers = BoxesToNumbers(boxes);
        convert(*outcome.numbers);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        outcome.fault = FaultOf(e, boxes.srcNum);
    }
}
