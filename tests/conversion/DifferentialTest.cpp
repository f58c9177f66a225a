// Checks the conversion against an independent model of the extended real: MPFR at a 64-bit
// significand with the 80-bit format's exponent range and denormals, rounding to nearest-even
// after every single operation, following the same stated steps. A wrong order of operations,
// a missed rounding or a different power scheme shows up as a differing last bit or digit.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
// mpfr_get_uj: the integer part in 64 bits, where unsigned long has 32 (WebAssembly).
#define MPFR_USE_INTMAX_T
#include <mpfr.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "conversion/Conversion.h"
#include "tests/support/Outcome.h"

namespace {

constexpr char kOverflow[] = "EOverflow: Floating point overflow";

// Carries the model's failure as "<Class>: <message>", the form the tests compare with what
// ThrownBy returns, so an expected error and a real one match as plain strings.
struct ModelError {
    std::string outcome;
};

// Owns one mpfr_t of exactly 64 bits. Since every Real has that precision, copying and assigning
// never round; the only rounding in the arithmetic comes from the operations themselves.
class Real {
public:
    // mpfr_init2 leaves the value NaN, so zero is set at once; Terms relies on this for its
    // starting sum.
    Real() { mpfr_init2(v_, 64), mpfr_set_ui(v_, 0, MPFR_RNDN); }
    explicit Real(unsigned long n) : Real() { mpfr_set_ui(v_, n, MPFR_RNDN); }
    ~Real() { mpfr_clear(v_); }
    Real(const Real& o) : Real() { mpfr_set(v_, o.v_, MPFR_RNDN); }
    Real& operator=(const Real& o) {
        mpfr_set(v_, o.v_, MPFR_RNDN);
        return *this;
    }
    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }

private:
    mpfr_t v_;
};

// One rounded operation of the extended format: round to 64 bits, then to the denormal grid.
Real Rounded(int (*op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), const Real& a,
             const Real& b) {
    Real r;
    // t records in which direction op rounded. mpfr_subnormalize needs it to avoid rounding twice
    // when the result falls on the coarser denormal grid, which would give a wrong last bit.
    int t = op(r.get(), a.get(), b.get(), MPFR_RNDN);
    t = mpfr_subnormalize(r.get(), t, MPFR_RNDN);
    // Infinity appears once a result rounds past the emax that the fixture sets, so this check
    // stands for the unit's overflow exception only while that range is in force.
    if (mpfr_inf_p(r.get())) throw ModelError{kOverflow};
    return r;
}
Real Mul(const Real& a, const Real& b) { return Rounded(mpfr_mul, a, b); }

// The model's value in the hexadecimal text of rtl::Extended ("0xc.ccccccccccccccdp-7"): the
// significand as 16 hexadecimal digits, the first before the point, trailing zeros dropped.
std::string HexText(const Real& x) {
    if (mpfr_zero_p(x.get())) return mpfr_signbit(x.get()) ? "-0x0p+0" : "0x0p+0";
    mpz_t m;
    mpz_init(m);
    // x = m * 2^e with m of exactly 64 bits: every value the model holds fits.
    const mpfr_exp_t e = mpfr_get_z_2exp(m, x.get());
    // mpz_get_str may write a minus sign and a closing NUL besides the digits, hence the two extra
    // bytes; the resize below cuts the string at the NUL.
    std::string digits(mpz_sizeinbase(m, 16) + 2, '\0');
    mpz_get_str(digits.data(), 16, m);
    digits.resize(std::strlen(digits.c_str()));
    mpz_clear(m);
    const bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    // For the value 1, m is 2^63 and e is -63: the digits are 8 and fifteen zeros, the exponent is
    // -63 + 60 = -3, and the text becomes "0x8p-3".
    const long exponent = static_cast<long>(e) + 60;  // the point after the first of 16 digits
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text = negative ? "-0x" : "0x";
    text += digits[0];
    // Appended piece by piece: GCC 12 at -O3 misreads "." + std::string as an overlapping copy.
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += exponent < 0 ? "p-" : "p+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}
Real Add(const Real& a, const Real& b) { return Rounded(mpfr_add, a, b); }
Real Div(const Real& a, const Real& b) { return Rounded(mpfr_div, a, b); }

// The order of the checks decides which error wins: base, then symbol, then range. 'F' in base 15
// is a known symbol and fails on range, while 'G' in base 36 is unknown.
int DigitValue(char c, int base) {
    if (base < 2)
        throw ModelError{"Exception: DigitToInt. Основание системы счисления должно быть >= 2!"};
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) throw ModelError{"Exception: DigitToInt. Неизвестный символ в представлении числа!"};
    if (d >= base)
        throw ModelError{"Exception: DigitToInt. В данной системе счисления нет такой цифры!"};
    return d;
}

// Squares and multiplies from the lowest bit of k upwards, rounding each product. For k = 5 it
// takes x, skips x^2 and multiplies by x^4. The order of the products matters, because another one
// could round differently in the last bit.
Real Power(int base, std::size_t k) {
    // Tested before the zero base, so 0^0 is 1.
    if (k == 0) return Real(1);
    if (base == 0) return Real(0);
    Real result(1);
    Real x(static_cast<unsigned long>(base));
    for (;;) {
        if (k & 1u) result = Mul(result, x);
        k >>= 1;
        // Leaving before the next squaring avoids a false overflow: 2^16383 is representable, but
        // its last needed square is 2^8192, and squaring that once more would give 2^16384.
        if (k == 0) return result;
        x = Mul(x, x);
    }
}

Real Terms(const std::string& digits, int base) {
    Real sum;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The power is computed before the digit is looked at, so in a very long numeral an
        // overflow is reported ahead of a bad symbol or base.
        const Real p = Power(base, digits.size() - 1 - i);
        const Real d(static_cast<unsigned long>(DigitValue(digits[i], base)));
        sum = Add(sum, Mul(d, p));
    }
    return sum;
}

// Reads both sides of the first comma as whole numbers and divides the second by base^length:
// "1A,8" in base 16 is 26 + 8/16 = 26.5. A second comma stays in the fraction and fails there as
// an unknown symbol. A lone "," gives 0 + 0/1 = 0.
Real ModelRead(const std::string& text, int base) {
    if (text.empty()) throw ModelError{"Exception: NradixStrToNumber. Не задано число!"};
    const auto comma = text.find(',');
    const std::string whole = text.substr(0, comma);
    const std::string frac = comma == std::string::npos ? "" : text.substr(comma + 1);
    const Real w = Terms(whole, base);
    const Real n = Terms(frac, base);
    return Add(w, Div(n, Power(base, frac.size())));
}

std::string ModelTransform(int srcBase, const std::string& src, int trgBase, int precision) {
    const Real x = ModelRead(src, srcBase);
    // The limit applies to the rounded sum: "9223372036854775807,75" lies halfway between two
    // 64-bit values, rounds to 2^63 and is refused. This check precedes those of the target base,
    // so its error wins.
    if (mpfr_cmp_ui_2exp(x.get(), 1, 63) >= 0)
        throw ModelError{"EInvalidOp: Invalid floating point operation"};
    std::uint64_t v = mpfr_get_uj(x.get(), MPFR_RNDZ);
    Real f;
    mpfr_frac(f.get(), x.get(), MPFR_RNDN);
    if (trgBase == 1)
        throw ModelError{
            "Exception: TransformNumberStr. Основание системы счисления должно быть >= 2!"};
    if (trgBase == 0) throw ModelError{"EDivByZero: Division by zero"};
    const char* alphabet = "0123456789ABCDEF";
    const ModelError noDigit{"Exception: IntToDigit. Числу не сопоставлена цифра!"};
    std::string digits;
    // Remainders come lowest digit first, so each goes to the front: 26 in base 10 yields 6, then
    // 2. The body runs at least once, which writes "0" for zero. A base above 16 fails only when a
    // remainder above 15 turns up.
    do {
        const auto r = v % static_cast<unsigned>(trgBase);
        if (r > 15) throw noDigit;
        digits.insert(digits.begin(), alphabet[r]);
        v /= static_cast<unsigned>(trgBase);
    } while (v != 0);
    // Only a zero fraction drops the comma; a nonzero one with precision 0 still ends in ",".
    if (mpfr_zero_p(f.get())) return digits;
    digits += ',';
    const Real b(static_cast<unsigned long>(trgBase));
    // Each step multiplies by the base, writes the integer part and keeps the rest, so the output
    // is cut off at the precision and not rounded. For 0.5 in base 10, y is 5 and the rest 0,
    // which ends the loop early.
    for (int n = precision; n > 0; --n) {
        const Real y = Mul(f, b);
        const auto d = mpfr_get_ui(y.get(), MPFR_RNDZ);
        if (d > 15) throw noDigit;
        digits += alphabet[d];
        mpfr_frac(f.get(), y.get(), MPFR_RNDN);
        if (mpfr_zero_p(f.get())) break;
    }
    return digits;
}

// MPFR's exponent range is library-wide state, so it is narrowed for each test and put back
// afterwards. Rounded depends on it for both overflow and denormals, so model code must run inside
// this fixture.
class Differential : public ::testing::Test {
protected:
    void SetUp() override {
        savedEmin_ = mpfr_get_emin();
        savedEmax_ = mpfr_get_emax();
        // Smallest denormal 2^-16445, largest finite just below 2^16384 (MPFR's significand
        // lies in [1/2, 1)).
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }
    void TearDown() override {
        mpfr_set_emin(savedEmin_);
        mpfr_set_emax(savedEmax_);
    }

private:
    mpfr_exp_t savedEmin_ = 0;
    mpfr_exp_t savedEmax_ = 0;
};

struct Input {
    int srcBase;
    std::string src;
    int trgBase;
    int precision;
};

// Draws all inputs from one seeded sequence, so a failure repeats on each run. Adding or removing
// a single pick changes every input after it.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    Input next() {
        Input in;
        in.srcBase = base();
        in.trgBase = pick(100) < 3 ? pick(2) : base();
        if (in.trgBase < 2 && pick(2) == 0) in.trgBase = 2 + pick(15);
        in.precision = pick(10) == 0 ? 255 : pick(90);
        const int shape = pick(100);
        if (shape < 2) {
            // Built, not assigned from a literal: GCC 12 at -O3 misreads that as an overlapping
            // copy.
            in.src = std::string(pick(2) ? 0u : 1u, ',');
        } else if (shape < 6) {
            // 2^63 ends in 808, so endings 6 and 7 stay below the limit and 8 and 9 reach it; a
            // fraction added to 7 may round up to it.
            in.src = "922337203685477580" + std::string(1, "6789"[pick(4)]);
            in.srcBase = 10;
            if (pick(2)) in.src += "," + digits(10, 1 + pick(20));
        } else if (shape < 10) {
            // Long enough to reach the edge of the extended range in some bases.
            in.src = digits(in.srcBase, 1000 + pick(6000));
            if (pick(2)) in.src = "," + in.src;
        } else {
            in.src = digits(in.srcBase, pick(24));
            if (pick(4) != 0) in.src += "," + digits(in.srcBase, pick(pick(3) == 0 ? 200 : 40));
            if (in.src.empty()) in.src = "0";
        }
        if (pick(50) == 0 && !in.src.empty())
            in.src[static_cast<std::size_t>(pick(static_cast<int>(in.src.size())))] =
                "G.- \xd0"[pick(5)];
        return in;
    }

private:
    // Gives 0 to n - 1; n must be positive, since zero would divide by zero.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

    int base() {
        const int r = pick(100);
        if (r < 70) return 2 + pick(15);
        if (r < 80) return 10;
        if (r < 92) return 17 + pick(24);
        if (r < 96) return 255;
        return pick(2);
    }

    std::string digits(int base, int n) {
        // Bases above 16 draw from sixteen symbols, as none exist beyond F. Bases 0 and 1 draw
        // decimal digits, although reading any digit in them is an error.
        const int top = base < 2 ? 10 : (base > 16 ? 16 : base);
        std::string s;
        for (int i = 0; i < n; ++i) {
            const int d = pick(top);
            s += "0123456789abcdef"[d];
            if (d >= 10 && pick(2)) s.back() = static_cast<char>(s.back() - 'a' + 'A');
        }
        return s;
    }

    std::mt19937_64 rng_;
};

TEST_F(Differential, ReadingAgreesBitForBit) {
    Generator gen(1);
    for (int i = 0; i < 3000; ++i) {
        const Input in = gen.next();
        SCOPED_TRACE("base " + std::to_string(in.srcBase) + " text " + in.src.substr(0, 80));
        std::string expected;
        std::string expectedValue;
        try {
            expectedValue = HexText(ModelRead(in.src, in.srcBase));
        } catch (const ModelError& e) {
            expected = e.outcome;
        }
        rtl::Extended value;
        const std::string thrown = ThrownBy(
            [&] { value = NradixStrToNumber(in.src, static_cast<std::uint8_t>(in.srcBase)); });
        ASSERT_EQ(thrown, expected);
        // An empty text means that neither side threw, and only then is there a value to compare.
        if (expected.empty()) {
            ASSERT_EQ(value.text(), expectedValue);
        }
    }
}

TEST_F(Differential, ConversionAgreesDigitForDigit) {
    Generator gen(2);
    int converted = 0;
    for (int i = 0; i < 4000; ++i) {
        const Input in = gen.next();
        SCOPED_TRACE(std::to_string(in.srcBase) + " '" + in.src.substr(0, 80) + "' " +
                     std::to_string(in.trgBase) + " " + std::to_string(in.precision));
        std::string expected;
        try {
            expected = ModelTransform(in.srcBase, in.src, in.trgBase, in.precision);
            // Reached only when the model did not throw, so it counts results and not errors.
            ++converted;
        } catch (const ModelError& e) {
            expected = e.outcome;
        }
        // A marker that must survive a failed conversion, checked below.
        std::string result = "untouched";
        const std::string thrown = ThrownBy([&] {
            TransformNumberStr(static_cast<std::uint8_t>(in.srcBase), in.src,
                               static_cast<std::uint8_t>(in.trgBase),
                               static_cast<std::uint8_t>(in.precision), result);
        });
        ASSERT_EQ(thrown.empty() ? result : thrown, expected);
        if (!thrown.empty()) {
            ASSERT_EQ(result, "untouched");
        }
    }
    // The generator must mostly produce convertible numerals, or the test proves little.
    EXPECT_GT(converted, 2000);
}

}  // namespace
