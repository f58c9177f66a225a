#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "conversion/Checks.h"
#include "conversion/Conversion.h"
#include "conversion/Digits.h"
#include "conversion/Power.h"
#include "conversion/ReadNumeral.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "rtl/Float80.h"

namespace {

// IntToDigit's character, without building a string for a good digit; a value above 15 goes to
// IntToDigit itself, so the error is its own.
char DigitChar(std::uint64_t value) {
    if (value > 15) return IntToDigit(static_cast<std::uint8_t>(value))[0];
    return digits::kChars[value];
}

// A fraction 0 <= f < 1 of an extended real, held exactly as m / 2^s with m < 2^s. Since the
// extended real's smallest step is 2^-16445, s never exceeds 16445.
struct Fraction {
    std::uint64_t m;
    long s;
};

// The fraction bits of a finite x with 0 <= x < 2^63: x = m * 2^-s before the integer bits are
// dropped (rtl/Float80.h).
Fraction FractionOf(rtl::Float80 fields) {
    std::uint64_t m = fields.significand;
    const long s = -rtl::Float80Scale(fields.exponent);
    // x < 2^63 was checked, so s >= 1; below s == 64 the integer bits are dropped.
    if (s < 64) m &= (std::uint64_t{1} << s) - 1;
    return {m, s};
}

// The x87 unit divides and adds faster than the integer steps below; software arithmetic is
// slower than them (both measured), so only the software build takes them.
constexpr bool kHardwareExtended = RADIXCONV_EXTENDED_X87 != 0;

// A value taken apart: its integer part, below 2^63, and its fraction.
struct Split {
    std::uint64_t integer;
    Fraction fraction;
};

// whole + q taken apart as FractionOf takes the extended real's sum, rounded once to 64 bits,
// nearest even, for q = significand * 2^-qs: 0 (a significand of 0), or in (0, 1] with the
// significand's top bit set. In plain integers. EInvalidOp from 2^63, as Float80Trunc.
Split SplitSum(std::uint64_t whole, std::uint64_t significand, long qs) {
    if (significand == 0) {
        if (whole >> 63 != 0) rtl::ThrowInvalidOp();
        return {whole, {0, 1}};
    }
    if (qs == 63) {
        // q is 1: the sum is whole + 1, exact below 2^64.
        if (whole >= (std::uint64_t{1} << 63) - 1) rtl::ThrowInvalidOp();
        return {whole + 1, {0, 1}};
    }
    // From here q < 1, so qs >= 64.
    if (whole == 0) return {0, {significand, qs}};
    // whole moved up to its top bit stands for whole * 2^(64 - w), and on that grid q is the
    // significand over 2^drop, drop = qs - (64 - w) >= 1.
    const auto w = static_cast<int>(std::bit_width(whole));
    const std::uint64_t up = whole << (64 - w);
    const long drop = qs - (64 - w);
    // Beyond 64, q is below half the grid's step: the sum rounds to whole.
    rtl::RoundedSignificand sum{up, 0};
    if (drop <= 64) {
        // up * 2^drop + the significand, in 128 bits, rounded back onto the grid.
        const rtl::Wide m = rtl::AddWide(rtl::ShiftWide(up, drop), {0, significand});
        sum = rtl::RoundToSignificand(m, drop, false);
        sum.drop -= drop;  // 1 where the rounding carried into a new top bit
    }
    // The sum is sum.significand * 2^-s; s <= 0 is 2^64 or more.
    const long s = 64 - w - sum.drop;
    if (s <= 0) rtl::ThrowInvalidOp();
    const std::uint64_t integer = sum.significand >> s;
    if (integer >> 63 != 0) rtl::ThrowInvalidOp();
    return {integer, {sum.significand & ((std::uint64_t{1} << s) - 1), s}};
}

// The value the extended real makes of a numeral's exact sums, whole + fraction / scale with the
// quotient rounded and then the sum, taken apart: the same bits as the two operations, each
// rounded once to 64 bits, nearest even, in plain integers. EInvalidOp from 2^63, as
// Float80Trunc.
//   {26, 8, 16} -> {26, {2^58, 59}}    26.5: the fraction as the sum's last 59 bits
Split SplitExact(const NumeralSums& sums) {
    if (sums.fraction == 0) return SplitSum(sums.whole, 0, 0);
    // The quotient q = fraction / scale, 2^-64 < q < 1, as the division rounds it: both moved up
    // to their top bit, q = n / d * 2^(b - a) with 1/2 < n / d < 2.
    const int a = std::countl_zero(sums.fraction);
    const int b = std::countl_zero(sums.scale);
    const rtl::SignificandQuotient exact =
        rtl::DivideSignificands(sums.fraction << a, sums.scale << b);
    // 66 or 67 bits, of which 2 or 3 go.
    const rtl::RoundedSignificand quotient =
        rtl::RoundToSignificand(exact.bits, (exact.bits.high >> 2) != 0 ? 3 : 2, exact.inexact);
    // q = quotient.significand * 2^-qs, the significand's top bit set, q < 1: 64 <= qs <= 129.
    return SplitSum(sums.whole, quotient.significand, 66 + a - b - quotient.drop);
}

// The same for a numeral read by ReadBinaryNumeral, whose fraction needs no division.
Split SplitBinary(const BinaryNumeral& numeral) {
    if (numeral.fraction == 0) return SplitSum(numeral.whole, 0, 0);
    // The fraction moved up to its top bit; it is at most 1 (its digits' sum may round up to
    // base^k itself).
    const int up = std::countl_zero(numeral.fraction);
    return SplitSum(numeral.whole, numeral.fraction << up, numeral.shift + up);
}

// One step of the fraction loop: y = f * base, rounded once to a 64-bit significand, nearest
// even, as the extended real rounds it; returns y's integer part and leaves f = y - trunc(y),
// which is exact. The product needs no rounding below 2^64 * 2^-s, and since f is a multiple of
// 2^-16445, so is y: any y too small for a normal extended real is exact here as it is there.
// The rounding is the extended real's own (rtl::RoundToSignificand), inline here.
std::uint64_t NextDigit(Fraction& f, std::uint8_t base) {
    const rtl::Wide p = rtl::MulWide(f.m, base);
    std::uint64_t y = p.low;
    long s = f.s;
    if (p.high != 0) {
        const int drop = 64 - std::countl_zero(p.high);  // 1..8 bits beyond 64
        const rtl::RoundedSignificand rounded = rtl::RoundToSignificand(p, drop, false);
        y = rounded.significand;
        s -= rounded.drop;
    }
    // y < base <= 255 while the significand keeps 64 bits, so s > 0 here.
    if (s >= 64) {
        f = {y, s};
        return 0;
    }
    f = {y & ((std::uint64_t{1} << s) - 1), s};
    return y >> s;
}

// The same for a base 2^bits: the product is the significand moved left, never rounded.
std::uint64_t NextDigitPowerOfTwo(Fraction& f, unsigned bits) {
    f.s -= bits;
    if (f.s >= 64) return 0;
    if (f.s <= 0) {
        const std::uint64_t digit = f.m << -f.s;
        f = {0, 0};
        return digit;
    }
    const std::uint64_t digit = f.m >> f.s;
    f.m &= (std::uint64_t{1} << f.s) - 1;
    return digit;
}

// The digits of every byte in base 2 (eight) and in base 16 (two), most significant first, and
// of every number below 100 in base 10 (two): a writer takes a group at a time.
template <std::size_t kWidth, std::size_t kCount, class Digit>
constexpr std::array<char, kWidth * kCount> MakeGroups(Digit digit) {
    std::array<char, kWidth * kCount> table{};
    for (std::size_t value = 0; value < kCount; ++value) {
        for (std::size_t i = 0; i < kWidth; ++i) table[value * kWidth + i] = digit(value, i);
    }
    return table;
}

constexpr auto kBinaryGroups = MakeGroups<8, 256>(
    [](std::size_t byte, std::size_t i) { return (byte >> (7 - i)) & 1u ? '1' : '0'; });
constexpr auto kHexGroups = MakeGroups<2, 256>([](std::size_t byte, std::size_t i) {
    return digits::kChars[i == 0 ? byte >> 4 : byte & 15u];
});
constexpr auto kDecimalGroups = MakeGroups<2, 100>([](std::size_t value, std::size_t i) {
    return digits::kChars[i == 0 ? value / 10 : value % 10];
});

// Copies the group for `value` to `out`.
template <std::size_t kWidth, std::size_t kSize>
void CopyGroup(const std::array<char, kSize>& groups, std::size_t value, char* out) {
    std::memcpy(out, groups.data() + value * kWidth, kWidth);
}

bool IsSmallPowerOfTwo(std::uint8_t base) { return base <= 16 && IsPowerOfTwoBase(base); }

// The number of digits of base 2^bits (bits 1 to 4) that `width` bits make: width / bits rounded
// up, without the processor's slow division by a number it cannot see beforehand.
//   DigitsForBits(7, 4) -> 2
unsigned DigitsForBits(unsigned width, unsigned bits) {
    if (bits == 3) return (width + 2) / 3;
    // 1, 2 and 4 bits: a shift by 0, 1 and 2.
    return (width + bits - 1) >> (bits / 2);
}

// The digits of v in base 2^(8 / kWidth) (2 or 16), a byte to a group of kWidth digits, from
// the most significant: `length` of them (v has no digits above those). Returns `length`. The
// digits are moved to the top of the word and all eight groups written, 8 * kWidth characters:
// the ones past `length` fall in the room after the result, and no branch waits on the count.
template <std::size_t kWidth, std::size_t kSize>
std::size_t WriteByteGroups(std::uint64_t v, std::size_t length,
                            const std::array<char, kSize>& groups, char* out) {
    constexpr std::size_t kBits = 8 / kWidth;
    // 1 <= length * kBits <= 64: the shift is below 64.
    const std::uint64_t top = v << (64 - length * kBits);
    for (std::size_t i = 0; i < 8; ++i) {
        CopyGroup<kWidth>(groups, static_cast<std::size_t>((top >> (56 - 8 * i)) & 0xFFu),
                          out + i * kWidth);
    }
    return length;
}

// Integer digits of v in base 10 or another base from 3 to 16, least significant first, written
// from `end` backwards; returns where they start. A base known here divides by multiplying.
template <std::uint8_t kBase>
char* WriteDigitsDown(std::uint64_t v, std::uint8_t base, char* end) {
    const std::uint64_t divisor = kBase != 0 ? kBase : base;
    do {
        const std::uint64_t q = v / divisor;
        *--end = digits::kChars[v - q * divisor];
        v = q;
    } while (v != 0);
    return end;
}

// Integer digits of v in `base` (2 or more) at `out`: at most 63 of them, since v < 2^63. The
// values are non-negative, so unsigned division gives the signed quotient and remainder. Up to
// base 16 no digit can lack a character, so only larger bases check. Returns their number.
std::size_t WriteIntegerDigits(std::uint64_t v, std::uint8_t base, char* out) {
    if (IsSmallPowerOfTwo(base)) {
        // Their number is known beforehand, so they go in place from the first.
        const auto bits = static_cast<unsigned>(std::countr_zero(base));
        const std::size_t length =
            DigitsForBits(static_cast<unsigned>(std::bit_width(v | 1u)), bits);
        if (bits == 1) return WriteByteGroups<8>(v, length, kBinaryGroups, out);
        if (bits == 4) return WriteByteGroups<2>(v, length, kHexGroups, out);
        const unsigned mask = base - 1u;
        for (char* at = out + length; at != out; v >>= bits) *--at = digits::kChars[v & mask];
        return length;
    }
    char text[64];
    char* const end = std::end(text);
    char* start = nullptr;
    if (base == 10) {
        start = WriteDigitsDown<10>(v, base, end);
    } else if (base <= 16) {
        start = WriteDigitsDown<0>(v, base, end);
    } else {
        start = end;
        do {
            *--start = DigitChar(v % base);
            v /= base;
        } while (v != 0);
    }
    const auto length = static_cast<std::size_t>(end - start);
    std::memcpy(out, start, length);
    return length;
}

// The fraction digits of a base 2^bits for the bits of t from the top, `count` of them (at most
// 64 / bits): for bases 2 and 16 all eight bytes of t a group each, so that up to 63 characters
// after them are written too and no branch waits on the count.
std::size_t WriteFractionBits(std::uint64_t t, unsigned bits, std::size_t count, char* out) {
    if (bits == 1 || bits == 4) {
        for (std::size_t i = 0; i < 8; ++i, t <<= 8) {
            if (bits == 1) {
                CopyGroup<8>(kBinaryGroups, static_cast<std::size_t>(t >> 56), out + 8 * i);
            } else {
                CopyGroup<2>(kHexGroups, static_cast<std::size_t>(t >> 56), out + 2 * i);
            }
        }
        return count;
    }
    for (std::size_t i = 0; i < count; ++i, t <<= bits) out[i] = digits::kChars[t >> (64 - bits)];
    return count;
}

// Fraction digits of f in `base` (2 or more), most significant first: at most `precision`
// steps (255, the largest 8-bit value, even where the expansion never ends), fewer once the
// remaining fraction is exactly zero. Returns the number of digits written to `out`; up to 63
// bytes after them may be written too.
std::size_t WriteFractionDigits(Fraction f, std::uint8_t base, std::uint8_t precision, char* out) {
    std::size_t length = 0;
    unsigned n = precision;
    if (IsSmallPowerOfTwo(base)) {
        const auto bits = static_cast<unsigned>(std::countr_zero(base));
        // Below 2^-64 the digits begin with zeros, a step at a time until the significand's
        // bits come.
        for (; n > 0 && f.m != 0 && f.s > 64; --n)
            out[length++] = digits::kChars[NextDigitPowerOfTwo(f, bits)];
        if (n == 0 || f.m == 0) return length;
        // The rest are the fraction's bits from the top, `bits` to a digit, up to its last one
        // bit: their number is known beforehand.
        const std::uint64_t t = f.m << (64 - f.s);
        const auto significant = static_cast<unsigned>(64 - std::countr_zero(t));
        const std::size_t count = std::min<std::size_t>(n, DigitsForBits(significant, bits));
        return length + WriteFractionBits(t, bits, count, out + length);
    }

    // While a product can reach 2^64 it may round: one step at a time, as the extended real
    // rounds it.
    const int guard = std::bit_width(base);  // base < 2^guard
    for (; n > 0 && f.m != 0 && f.s > 64 - guard; --n)
        out[length++] = DigitChar(NextDigit(f, base));
    if (n == 0 || f.m == 0) return length;
    // From here on f.m * base < 2^s * 2^guard <= 2^64: no product rounds, s stays, and each
    // digit is the product's bits above s.
    const int s = static_cast<int>(f.s);
    const std::uint64_t mask = (std::uint64_t{1} << s) - 1;
    std::uint64_t m = f.m;
    char* at = out + length;
    char* const end = at + n;
    if (base == 10) {
        // Two digits a step: the product by 100 in 128 bits, whose bits above s are the pair.
        // Where the fraction ends after the pair's first digit, the second is a 0 not written.
        while (end - at >= 2) {
            const rtl::Wide p = rtl::MulWide(m, 100u);
            const std::uint64_t low = p.low;
            const std::uint64_t high = p.high;
            // p >> s, for the s of 1..63 here.
            const auto pair = static_cast<std::size_t>((high << (64 - s)) | (low >> s));
            CopyGroup<2>(kDecimalGroups, pair, at);
            at += 2;
            m = low & mask;
            if (m == 0) return static_cast<std::size_t>(at - out) - (pair % 10 == 0 ? 1 : 0);
        }
        if (at == end) return static_cast<std::size_t>(at - out);
    }
    if (base <= 16) {
        do {
            const std::uint64_t p = m * base;
            *at++ = digits::kChars[p >> s];
            m = p & mask;
        } while (m != 0 && at != end);
    } else {
        do {
            const std::uint64_t p = m * base;
            *at++ = DigitChar(p >> s);
            m = p & mask;
        } while (m != 0 && at != end);
    }
    return static_cast<std::size_t>(at - out);
}

}  // namespace

std::size_t TransformNumberToChars(std::uint8_t srcBase, std::string_view srcText,
                                   std::uint8_t trgBase, std::uint8_t precision, char* out) {
    rtl::ExtendedFpuScope fpu;

    // The source is read completely before anything on the target side is checked.
    // The value is taken apart once: its integer and its fraction come from the same fields.
    const auto fromFields = [](rtl::Float80 x) -> Split {
        // EInvalidOp from 2^63.
        return {static_cast<std::uint64_t>(rtl::Float80Trunc(x)), FractionOf(x)};
    };
    Split split;
    NumeralSums sums;
    if (kHardwareExtended) {
        split = fromFields(NumeralToNumber(srcText, srcBase).fields());
    } else if (ReadExactNumeral(srcText, srcBase, sums)) {
        split = SplitExact(sums);
    } else if (BinaryNumeral binary; ReadBinaryNumeral(srcText, srcBase, binary)) {
        split = SplitBinary(binary);
    } else {
        split = fromFields(ReadGeneralNumeral(srcText, srcBase).fields());
    }
    const std::uint64_t v = split.integer;
    const Fraction f = split.fraction;

    // Base 1 would never shrink the quotient below; base 0 fails at the first division. Only 0
    // is left below 2 after the check, but tested as "below 2" the writers are compiled knowing
    // the base is 2 or more (IsPowerOfTwoBase's test of that costs them nothing).
    CheckTargetBase(trgBase);
    if (trgBase < 2) throw rtl::EDivByZero();

    std::size_t length = WriteIntegerDigits(v, trgBase, out);
    if (f.m != 0) {
        out[length++] = ',';
        length += WriteFractionDigits(f, trgBase, precision, out + length);
    }
    return length;
}

void TransformNumberStr(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                        std::uint8_t precision, std::string& result) {
    char buffer[kResultRoom];
    const std::size_t length = TransformNumberToChars(srcBase, srcText, trgBase, precision, buffer);
    // The source's storage becomes the result's: a caller that hands its text over and takes
    // the result back converts line after line without allocating.
    srcText.assign(buffer, length);
    result.swap(srcText);
}
