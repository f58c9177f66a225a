#pragma once
// Rewriting a numeral between two bases that are powers of one root (2, 4, 8, 16; 3, 9, 27; …)
// digit group by digit group: each digit of base root^n is n digits of the root, and n digits of
// the root, taken from the comma outwards, are one digit of base root^n. No value is formed, so a
// numeral of any length is rewritten exactly, in linear time. Digits are the exact mode's: "0"-"9"
// and "A"-"Z", either case on input, capitals on output.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The power k with root^k == value, for a root of 2 or more and a value below 256; 0 when value
// is no power of root (and for value 1).
//   ExponentOf(2, 16) -> 4
//   ExponentOf(3, 27) -> 3
//   ExponentOf(2, 12) -> 0
unsigned ExponentOf(unsigned root, unsigned value);

// The root both bases are powers of: srcBase == root^srcPower, trgBase == root^trgPower. Where
// one base is a power of the other, the other is the root, so 16 -> 4 goes in pairs, not
// through 2.
struct CommonRoot {
    unsigned root = 0;
    unsigned srcPower = 0;
    unsigned trgPower = 0;
};

// The common root of two different bases of 2..255, or nothing when they have none.
//   FindCommonRoot(16, 2) -> {2, 4, 1}
//   FindCommonRoot(8, 16) -> {2, 3, 4}
//   FindCommonRoot(16, 4) -> {4, 2, 1}     not {2, 4, 2}
//   FindCommonRoot(10, 2) -> nothing; FindCommonRoot(2, 2) -> nothing
std::optional<CommonRoot> FindCommonRoot(unsigned srcBase, unsigned trgBase);

// The digits of a numeral, without the comma.
struct GroupedDigits {
    std::string integer;
    std::string fraction;
};

// Called once per group rewritten, in order (integer part first, then the fraction): the digits
// taken and the digits they became.
using GroupVisitor = std::function<void(std::string_view from, std::string_view to)>;

// Each digit (of base root^width) as `width` digits of `root`, leading zeros kept.
//   ExpandDigits("F", "8", 2, 4, v)  -> {"1111", "1000"}; v("F", "1111"), v("8", "1000")
//   ExpandDigits("7", "", 2, 3, v)   -> {"111", ""}
// The digits must be digits of root^width.
GroupedDigits ExpandDigits(std::string_view integer, std::string_view fraction, unsigned root,
                           unsigned width, const GroupVisitor& visit);

// Each group of `width` digits of `root`, taken from the comma outwards, as one digit of
// root^width; zeros fill the outer ends of the last groups, where they change no value.
//   GatherDigits("111111", "", 2, 4, v) -> {"3F", ""}; v("0011", "3"), v("1111", "F")
//   GatherDigits("1", "1", 2, 3, v)     -> {"1", "4"}; v("001", "1"), v("100", "4")
// The digits must be digits of root, and root^width at most 36.
GroupedDigits GatherDigits(std::string_view integer, std::string_view fraction, unsigned root,
                           unsigned width, const GroupVisitor& visit);
