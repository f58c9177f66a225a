#include "rtl/SoftExtended.h"

#include <bit>
#include <utility>

namespace rtl {
namespace {

// The x87's default NaN, its answer to 0/0 and inf - inf ("real indefinite").
constexpr Float80 kDefaultNaN{0xC000000000000000u, kFloat80MaxExponent, true};

SoftExtended Infinity(bool negative) {
    return SoftExtended::FromFields({kFloat80IntegerBit, kFloat80MaxExponent, negative});
}
SoftExtended Zero(bool negative) { return SoftExtended::FromFields({0, 0, negative}); }
SoftExtended DefaultNaN() { return SoftExtended::FromFields(kDefaultNaN); }

// A finite value as an integer times a power of two: m * 2^scale.
struct Unpacked {
    std::uint64_t m;
    long scale;
};

Unpacked Unpack(Float80 f) { return {f.significand, Float80Scale(f.exponent)}; }

// The same value with the top bit of m at bit 63 (m != 0): a denormal's scale goes below the
// smallest one, which only Round brings back.
Unpacked Normalized(Unpacked u) {
    const int up = std::countl_zero(u.m);
    return {u.m << up, u.scale - up};
}

// The one rounding of every operation: (m + t) * 2^scale, where t lies strictly between 0 and 1
// when `sticky` (nonzero bits were dropped below m) and is 0 otherwise, rounded to nearest-even
// onto a 64-bit significand, or onto the 2^-16445 grid of the denormals, with the sign given.
// A caller that passes `sticky` keeps at least one bit of m below the significand it rounds to.
// Here is where the lowest bit falls; the rounding itself is the format's (rtl/Float80.h).
// Always inlined, as Add below: each operation then computes in registers from start to end.
[[gnu::always_inline]] inline SoftExtended Round(bool negative, Wide m, long scale, bool sticky) {
    if (m.high == 0 && m.low == 0) return Zero(negative);
    const long width = m.high != 0 ? 64 + static_cast<long>(std::bit_width(m.high))
                                   : static_cast<long>(std::bit_width(m.low));
    // The scale of the result's lowest bit: 64 bits below the top, never below the denormal grid.
    long lowest = scale + width - 64;
    if (lowest < kFloat80MinScale) lowest = kFloat80MinScale;
    const RoundedSignificand rounded = RoundToSignificand(m, lowest - scale, sticky);
    const std::uint64_t significand = rounded.significand;
    lowest = scale + rounded.drop;  // one more where the rounding carried out of 64 bits

    if (significand == 0) return Zero(negative);
    if ((significand & kFloat80IntegerBit) == 0)  // below the normal range: a denormal
        return SoftExtended::FromFields({significand, 0, negative});
    const long exponent = lowest + kFloat80FractionBits + kFloat80Bias;
    if (exponent >= kFloat80MaxExponent) return Infinity(negative);
    return SoftExtended::FromFields({significand, static_cast<std::uint16_t>(exponent), negative});
}

[[gnu::always_inline]] inline SoftExtended Add(Float80 a, Float80 b) {
    const SoftExtended x = SoftExtended::FromFields(a);
    const SoftExtended y = SoftExtended::FromFields(b);
    if (x.isNaN() || y.isNaN()) return DefaultNaN();
    if (x.isInf() || y.isInf()) {
        if (x.isInf() && y.isInf() && a.negative != b.negative) return DefaultNaN();
        return x.isInf() ? x : y;
    }
    if (x.isZero() && y.isZero()) return Zero(a.negative && b.negative);
    if (x.isZero()) return y;
    if (y.isZero()) return x;

    Unpacked big = Normalized(Unpack(a));
    Unpacked small = Normalized(Unpack(b));
    bool bigNegative = a.negative;
    if (small.scale > big.scale || (small.scale == big.scale && small.m > big.m)) {
        std::swap(big, small);
        bigNegative = b.negative;
    }
    // Both on the scale of the larger one's bit 62 of a 128-bit word: two bits spare on top for
    // the carry, 62 below for the guard bits and what is shifted out of the smaller. The word is
    // kept in two 64-bit halves.
    constexpr long kRoom = 62;
    const Wide bigM = ShiftWide(big.m, kRoom);
    const long shift = big.scale - small.scale;  // >= 0
    Wide smallM{0, 0};
    bool sticky = false;
    if (shift <= kRoom) {
        smallM = ShiftWide(small.m, kRoom - shift);  // moved up by 0..62
    } else if (shift - kRoom < 64) {
        smallM.low = small.m >> (shift - kRoom);
        sticky = (small.m & ((std::uint64_t{1} << (shift - kRoom)) - 1)) != 0;
    } else {
        sticky = true;  // small.m != 0, entirely below the window
    }
    const long scale = big.scale - kRoom;
    if (a.negative == b.negative) return Round(bigNegative, AddWide(bigM, smallM), scale, sticky);
    // The smaller magnitude is smallM plus a part of a unit when sticky: taking one more unit
    // away leaves a remainder that is again strictly between 0 and 1.
    // Sticky only where smallM was moved down, so that the unit taken with it carries nowhere.
    const std::uint64_t subtrahend = smallM.low + (sticky ? 1u : 0u);
    const std::uint64_t low = bigM.low - subtrahend;
    const std::uint64_t borrow = bigM.low < subtrahend ? 1 : 0;
    const Wide difference{bigM.high - smallM.high - borrow, low};
    if (difference.high == 0 && difference.low == 0)
        return Zero(false);  // x + (-x) is +0 when rounding to nearest
    return Round(bigNegative, difference, scale, sticky);
}

}  // namespace

SoftExtended SoftExtended::add(SoftExtended b) const { return Add(f_, b.f_); }

SoftExtended SoftExtended::sub(SoftExtended b) const {
    Float80 negated = b.f_;
    negated.negative = !negated.negative;
    return Add(f_, negated);
}

SoftExtended SoftExtended::mul(SoftExtended b) const {
    const bool negative = f_.negative != b.f_.negative;
    if (isNaN() || b.isNaN()) return DefaultNaN();
    if (isInf() || b.isInf()) {
        if (isZero() || b.isZero()) return DefaultNaN();
        return Infinity(negative);
    }
    if (isZero() || b.isZero()) return Zero(negative);
    const Unpacked x = Unpack(f_);
    const Unpacked y = Unpack(b.f_);
    // The exact product has at most 128 bits.
    return Round(negative, MulWide(x.m, y.m), x.scale + y.scale, false);
}

SoftExtended SoftExtended::div(SoftExtended b) const {
    const bool negative = f_.negative != b.f_.negative;
    if (isNaN() || b.isNaN()) return DefaultNaN();
    if (isInf()) return b.isInf() ? DefaultNaN() : Infinity(negative);
    if (b.isInf()) return Zero(negative);
    if (b.isZero()) return isZero() ? DefaultNaN() : Infinity(negative);
    if (isZero()) return Zero(negative);
    const Unpacked x = Normalized(Unpack(f_));
    const Unpacked y = Normalized(Unpack(b.f_));
    // (x.m * 2^64) / y.m lies between 2^63 and 2^65; two more bits of long division give at
    // least 66 bits, two below the significand, and the remainder says whether more follow.
    const SignificandQuotient q = DivideSignificands(x.m, y.m);
    return Round(negative, q.bits, x.scale - y.scale - 66, q.inexact);
}

SoftExtended SoftExtended::frac() const {
    if (isNaN() || isInf()) return DefaultNaN();
    const long scale = Float80Scale(f_.exponent);
    if (scale >= 0 || isZero()) return Zero(false);  // an integer: x - x is +0
    if (scale <= -64) return *this;                  // no integer bits at all
    const std::uint64_t fraction = f_.significand & ((std::uint64_t{1} << -scale) - 1);
    if (fraction == 0) return Zero(false);
    return Round(f_.negative, {0, fraction}, scale, false);  // exact: only renormalised
}

}  // namespace rtl
