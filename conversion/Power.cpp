#include "conversion/Power.h"

#include <bit>
#include <limits>

#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "rtl/Float80.h"

namespace {

// x_j = base^(2^j) exactly as the scheme forms it: x_0 = base, x_{j+1} = x_j * x_j rounded.
// A square that leaves the extended range is kept as infinity; the scheme throws where it would
// form it. For every base of 2 or more, x_15 >= 2^32768 has overflowed, so 16 are enough.
constexpr std::size_t kKeptSquares = 16;

struct KeptSquares {
    std::array<std::array<rtl::Extended, kKeptSquares>, 256> x{};

    KeptSquares() {
        // The same unit setting as every conversion, so each square rounds as it would there.
        rtl::ExtendedFpuScope fpu;
        for (unsigned base = 0; base < 256; ++base) {
            rtl::Extended v(base);
            for (std::size_t j = 0; j < kKeptSquares; ++j) {
                x[base][j] = v;
                // Unchecked on purpose: an infinite square is kept, and thrown where it is used.
                if (!v.isInf()) v = v.mul(v);
            }
        }
    }
};

// 2^n for 0 <= n < 16384, built from its fields: the integer bit alone, exponent bias + n.
constexpr std::size_t kTwoToPowerLimit = 16384;

rtl::Extended TwoTo(std::size_t n) {
    return rtl::Extended::FromFields(
        {rtl::kFloat80IntegerBit, static_cast<std::uint16_t>(rtl::kFloat80Bias + n), false});
}

const KeptSquares& Squares() {
    static const KeptSquares squares;
    return squares;
}

}  // namespace

rtl::Extended PowerOfBase(std::uint8_t base, std::size_t k) {
    const rtl::Extended one(1u);
    if (k == 0) return one;
    if (base == 0) return rtl::Extended();
    if (base == 1) return one;  // every product is 1 * 1
    // Below 2^64 every intermediate product is an integer the extended real holds exactly.
    if (k <= power::kExact.limit[base]) return rtl::Extended(power::kExact.value[base][k]);

    // A power of two: every product is exact, so base^k is 2^(bits * k), and the scheme overflows
    // exactly when that does (a square beyond the range means a result beyond it too).
    if (IsPowerOfTwoBase(base)) {
        const auto bits = static_cast<std::size_t>(std::countr_zero(base));
        if (k > (kTwoToPowerLimit - 1) / bits) throw rtl::EOverflow();
        return TwoTo(bits * k);
    }

    const auto& x = Squares().x[base];
    rtl::Extended result = one;
    std::size_t j = 0;
    for (;;) {
        if (k & 1u) result = rtl::ExtMul(result, x[j]);
        k >>= 1;
        if (k == 0) break;
        // The scheme squares once more here; that square is x[j + 1].
        if (++j == kKeptSquares || x[j].isInf()) throw rtl::EOverflow();
    }
    return result;
}
