#pragma once
// One click's outcome, made once: the numbers as read, then the result or the fault. The click
// (boxes/BoxClick.h) and the batch take it; none of them reads the boxes or converts again to learn
// what went wrong.
//   {"16", "1A,8", "10", "5"} -> numbers {5, 10, 16}, result "26,5", no fault
//   {"10", "1,2,3", "2", "5"} -> numbers {5, 2, 10}, fault {"DigitToInt. …!", SrcNum, 3}
//   {"q", "1", "10", "abc"}   -> no numbers, fault {"'abc' is not a valid integer value.",
//                                TrgPrecision}: the precision is read first
#include <cstddef>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "boxes/Boxes.h"
#include "boxes/Fault.h"
#include "rtl/Extended.h"

struct ClickOutcome {
    std::optional<BoxNumbers> numbers;  // empty when a number box holds no integer
    std::string result;                 // what the result box shows; only without a fault
    std::optional<ClickFault> fault;    // why there is no result
};

// What memory running out means to a caller: a fault like any other (the window's and the page's
// error box say so), or std::bad_alloc thrown on (the command line ends with its own status).
enum class OnOutOfMemory { Fault, Throw };

// The one shape of every step of a click: `step()` runs, and any error it throws becomes the
// fault returned, its character counted in `numeral` (the click's numeral, as typed); memory
// running out, no fault of the input, is thrown on when so asked.
//   FaultOfStep(OnOutOfMemory::Throw, "", [] { throw rtl::EDivByZero(); })
//       -> {"Division by zero.", none, none, none}
//   FaultOfStep(OnOutOfMemory::Fault, "", [] {})  -> none
template <class Step>
std::optional<ClickFault> FaultOfStep(OnOutOfMemory onOutOfMemory, std::string_view numeral,
                                      Step&& step) {
    try {
        step();
    } catch (const std::bad_alloc& e) {
        if (onOutOfMemory == OnOutOfMemory::Throw) throw;
        return FaultOf(e);
    } catch (const std::exception& e) {
        return FaultOf(e, numeral);
    }
    return std::nullopt;
}

// The shape of every click, in place: `outcome` is cleared, the number boxes are read in the
// click's order, then `convert(numbers, outcome.result)` writes the result, leaving the boxes as
// they are; any error on the way becomes outcome.fault, its character counted in boxes.srcNum,
// and the result is then empty.
template <class Convert>
void FillOutcome(const BoxViews& boxes, ClickOutcome& outcome, OnOutOfMemory onOutOfMemory,
                 Convert&& convert) {
    outcome.numbers.reset();
    outcome.fault = FaultOfStep(onOutOfMemory, boxes.srcNum, [&] {
        outcome.numbers = BoxesToNumbers(boxes);
        convert(*outcome.numbers, outcome.result);
    });
    if (outcome.fault) outcome.result.clear();
}

// The click for a caller that converts line after line without allocating (the batch), on box
// texts where they lie (a BoxTexts views as them): `outcome` is filled in place, reusing its
// storage, and a line that converts allocates nothing once outcome.result has grown to its
// length. The boxes stay as they are, for the fault to name its character. Memory running out
// is thrown.
//   {"16", "1A,8", "10", "5"} -> outcome.result == "26,5", boxes.srcNum still "1A,8"
void BoxesToOutcome(const BoxViews& boxes, ClickOutcome& outcome);

// The room BoxesToChars needs: the longest result of the default conversion (63 binary digits
// of the integer part, the comma and 255 fraction digits) and 64 bytes more, of which it may
// write up to 63 past the result's end.
inline constexpr std::size_t kClickResultRoom = 63 + 1 + 255 + 64;

// BoxesToOutcome with the result written at `out` (room for kClickResultRoom bytes) rather than
// into outcome.result, which stays as it was: the batch writes the digits straight into its
// output block. Returns the result's length, the bytes after it undefined; after a fault, 0,
// outcome.fault saying it and every byte at `out` undefined.
//   ({"16", "1A,8", "10", "5"}, outcome, out) -> 4, out holds "26,5", no fault
//   ({"16", "1G", "10", "5"}, outcome, out)   -> 0, outcome.fault {"DigitToInt. …!", SrcNum, 1}
std::size_t BoxesToChars(const BoxViews& boxes, ClickOutcome& outcome, char* out);

// Held around many conversions on one thread (the batch, a block of lines at a time): the
// arithmetic unit is set up once for all of them, not once a conversion. Nothing done while it is
// held may change the unit's setting.
class ConversionRun {
public:
    ConversionRun() = default;
    ConversionRun(const ConversionRun&) = delete;
    ConversionRun& operator=(const ConversionRun&) = delete;

private:
    rtl::ExtendedFpuScope fpu_;
};

// The same line in the exact mode: outcome.result is the exact result, a TAB, its status line.
//   {"10", "0,(3)", "3", "5"} -> outcome.result == "0,1\tточно"
//   {"10", "0,1", "3", "3"}   -> outcome.result == "0,002\tотсечено, следующая цифра 2"
void ExactBoxesToOutcome(const BoxViews& boxes, ClickOutcome& outcome);
