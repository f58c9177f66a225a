#pragma once
// Inside the library: two checks that the reader, the writer and the plain scheme share, so that
// every path raises the same error, with the same message, at the same step.
#include <cstddef>
#include <cstdint>
#include <string_view>

// DigitToInt for the character at byte `position` of a numeral's text, as the numeral reader
// calls it: the same checks in the same order with the same messages, but a fault of the
// character itself (no digit, or a digit not below the base) is an rtl::ENumeralError that
// carries `position`, so a caller can point at it.
//   NumeralDigitToInt("1,2,3", 3, 10) throws rtl::ENumeralError, position 3
//   NumeralDigitToInt("5", 0, 1)      throws the base error as a plain rtl::Exception
// `position` must lie inside `text`.
std::uint8_t NumeralDigitToInt(std::string_view text, std::size_t position, std::uint8_t base);

// The check of the target base that TransformNumberStr makes once the source has been read: a
// base of 1 never shrinks the quotient, so the division would not end. Base 0 passes here and
// fails at the first division.
//   CheckTargetBase(1) throws rtl::Exception "TransformNumberStr. ...!"
//   CheckTargetBase(0) returns
void CheckTargetBase(std::uint8_t trgBase);
