#pragma once
// Rewriting a non-negative numeral from one positional base into another, through an 80-bit
// extended real. Digits are "0"-"9" and "A"-"F" (either case on input, capitals on output);
// the fraction follows a comma ','. Bases and the precision are 8-bit values.
// Every routine reports failure only by throwing; none keeps any state.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/Extended.h"

// The text of one digit value.
//   IntToDigit(9)  -> "9"
//   IntToDigit(15) -> "F"
//   IntToDigit(16) throws
// Throws rtl::Exception "IntToDigit. Числу не сопоставлена цифра!" for a value above 15.
std::string IntToDigit(std::uint8_t value);

// The value of one digit character in `base`. The base is checked first, on every call.
//   DigitToInt('f', 16) -> 15
//   DigitToInt(',', 0)  throws the base error, not the unknown-symbol one
//   DigitToInt('G', 36) throws the unknown-symbol error: no base gains digits beyond F
// Throws rtl::Exception with the tag "DigitToInt.": base below 2; a byte that is no digit (any
// byte above 127 included); a digit not below the base.
std::uint8_t DigitToInt(char c, std::uint8_t base);

// Reads a non-negative numeral in `base` (fraction after ',', never '.') into an extended real.
// Each digit contributes d * base^k, the power formed (by binary exponentiation) before the digit
// is read, the terms added from the most significant down; the fraction digits make a second
// such sum, divided by base^m for m fraction digits; the two parts are added last.
//   NradixStrToNumber("1A,8", 16) -> 26.5     (0x1a.8p+0)
//   NradixStrToNumber(",", 0)     -> 0        no digit is read, so the base is never checked
//   NradixStrToNumber("1e3", 10)  throws      'e' is the digit 14, too large for base 10
// Throws rtl::Exception: empty text ("NradixStrToNumber." tag), bad base (DigitToInt's tag);
// rtl::ENumeralError (DigitToInt's tag) at the first character that is no digit of the base,
// integer digits first; rtl::EOverflow out of range.
rtl::Extended NradixStrToNumber(std::string text, std::uint8_t base);

// Converts `srcText` in `srcBase` into `trgBase` with at most `precision` fraction digits, cut
// (never rounded) from the extended real that was read. The comma appears only when the
// fraction part is not zero; writing stops early once the remaining fraction is exactly zero.
// `result` is assigned last, so a throw leaves it as it was.
//   TransformNumberStr(16, "1A,8", 10, 5, r) -> r == "26,5"
//   TransformNumberStr(10, "0,5", 10, 0, r)  -> r == "0,"
//   TransformNumberStr(10, "0,1", 10, 25, r) -> r == "0,1"   the tenth read, times 10, rounds
//                                                             to exactly 1
// Throws: the errors of NradixStrToNumber (the source is always read first); rtl::EInvalidOp for
// an integer part of 2^63 or more; rtl::EDivByZero for target base 0; rtl::Exception
// "TransformNumberStr. ..." for target base 1; IntToDigit's error when a target digit is 16 or
// more (target bases above 16).
void TransformNumberStr(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                        std::uint8_t precision, std::string& result);

// The longest text TransformNumberStr makes: 63 binary digits of the integer part, the comma and
// 255 fraction digits.
inline constexpr std::size_t kLongestResult = 63 + 1 + 255;

// The room TransformNumberToChars needs: the longest result and 64 bytes more, since it stores
// whole groups of digits, for bases 2 and 16 all eight bytes' groups of a part at once, and may
// write up to 63 bytes past the result's end.
inline constexpr std::size_t kResultRoom = kLongestResult + 64;

// TransformNumberStr for a caller that converts numeral after numeral (the batch): the source is
// read where it lies, and the result is written at `out`, which has room for kResultRoom bytes;
// its length is returned (never 0), and the bytes after it are undefined. The same digits and
// the same errors, in the same order. After a throw all the bytes at `out` are undefined: a
// caller keeps them only on a return.
//   TransformNumberToChars(16, "1A,8", 10, 5, out) -> 4, out holds "26,5"
//   TransformNumberToChars(2, "1", 1, 0, out)      throws "TransformNumberStr. ...!"
std::size_t TransformNumberToChars(std::uint8_t srcBase, std::string_view srcText,
                                   std::uint8_t trgBase, std::uint8_t precision, char* out);
