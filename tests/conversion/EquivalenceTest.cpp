// The conversion takes short cuts: exact powers from a table, kept squares, sums below 2^64 in
// 64-bit integers, the fraction digits in integer arithmetic that rounds as the unit does. This
// takes the plain scheme (conversion/Scheme.h: one rounded extended-real operation at a time,
// through rtl) as the model and compares result, error and the untouched out parameter on many
// seeded numerals, in every source and target base that matters, near every boundary the short
// cuts have.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "conversion/Conversion.h"
#include "conversion/Scheme.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "rtl/Float80.h"
#include "tests/support/Outcome.h"

namespace {

struct Case {
    std::uint8_t srcBase;
    std::string src;
    std::uint8_t trgBase;
    std::uint8_t precision;
};

std::string Expected(const Case& c) {
    rtl::ExtendedFpuScope fpu;
    std::string result;
    const std::string thrown =
        ThrownBy([&] { result = PlainTransform(c.srcBase, c.src, c.trgBase, c.precision); });
    return thrown.empty() ? result : thrown;
}

std::string Got(const Case& c) {
    std::string result = "previous";
    const std::string thrown =
        ThrownBy([&] { TransformNumberStr(c.srcBase, c.src, c.trgBase, c.precision, result); });
    if (thrown.empty()) return result;
    // A throw leaves the out parameter as it was.
    return result == "previous" ? thrown : "out parameter written before " + thrown;
}

// The value's fields, so that two values compare bit for bit.
std::string Bits(rtl::Extended x) {
    const rtl::Float80 f = x.fields();
    return std::to_string(f.negative) + " " + std::to_string(f.exponent) + " " +
           std::to_string(f.significand);
}

// What the plain steps read from `text`: the value's bits, or the error.
std::string PlainRead(const std::string& text, std::uint8_t base) {
    rtl::ExtendedFpuScope fpu;
    rtl::Extended x;
    const std::string thrown = ThrownBy([&] { x = PlainStrToNumber(text, base); });
    return thrown.empty() ? Bits(x) : thrown;
}

// What NradixStrToNumber reads from `text`, in the same form.
std::string Read(const std::string& text, std::uint8_t base) {
    rtl::Extended x;
    const std::string thrown = ThrownBy([&] { x = NradixStrToNumber(text, base); });
    return thrown.empty() ? Bits(x) : thrown;
}

class Numerals {
public:
    explicit Numerals(std::uint64_t seed) : rng_(seed) {}

    unsigned below(unsigned n) { return static_cast<unsigned>(rng_() % n); }

    // Digits of `base` (all sixteen for bases above 16), now and then a byte that is none.
    std::string digits(std::size_t n, unsigned base) {
        static constexpr char kAll[] = "0123456789ABCDEFabcdef";
        const unsigned usable = base < 2 ? 2 : (base > 16 ? 16 : base);
        std::string s;
        for (std::size_t i = 0; i < n; ++i) {
            if (below(400) == 0) {
                s += "G ,.-\xD0"[below(6)];
            } else {
                const unsigned d = below(usable);
                s += d >= 10 && below(2) == 0 ? kAll[d + 6] : kAll[d];
            }
        }
        return s;
    }

    // Lengths cluster around where the short cuts change: the 64-bit limit of each base.
    std::size_t length(unsigned base) {
        switch (below(4)) {
            case 0:
                return below(6);
            case 1:
                return below(25);
            case 2:
                return (base >= 2 ? 64 / std::bit_width(base - 1u) : 20) + below(9) - 4;
            default:
                return below(90);
        }
    }

private:
    std::mt19937_64 rng_;
};

TEST(Equivalence, ConversionEqualsThePlainStepsOnSeededNumerals) {
    const unsigned srcBases[] = {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 13, 15, 16, 17, 36, 100, 255};
    Numerals draw(20240611);
    // Results and errors, each in numbers: a draw that made (nearly) every numeral fail, or none,
    // would leave one side of the comparison untried.
    int converted = 0;
    int failed = 0;
    for (int i = 0; i < 120000; ++i) {
        Case c;
        c.srcBase = static_cast<std::uint8_t>(srcBases[draw.below(std::size(srcBases))]);
        const std::size_t whole = draw.length(c.srcBase);
        const std::size_t frac = draw.length(c.srcBase);
        const unsigned shape = draw.below(8);
        c.src = draw.digits(whole, c.srcBase);
        if (shape != 0) c.src += ',' + draw.digits(frac, c.srcBase);
        // assign(1, ','), not = ",": GCC 12 at -O3 misreads the latter as an overlapping copy.
        if (c.src.empty() && draw.below(2) == 0) c.src.assign(1, ',');
        // Target bases 2-16 mostly; 0, 1 and above 16 for their errors.
        const unsigned t = draw.below(40);
        c.trgBase = static_cast<std::uint8_t>(t < 30 ? 2 + t % 15 : (t < 32 ? t - 30 : 17 + t));
        c.precision = static_cast<std::uint8_t>(draw.below(4) == 0 ? 255 : draw.below(70));
        const std::string expected = Expected(c);
        ASSERT_EQ(Got(c), expected)
            << "srcBase " << int{c.srcBase} << ", src '" << c.src << "', trgBase " << int{c.trgBase}
            << ", precision " << int{c.precision};
        // An error is "<Class>: <message>"; a result has no colon.
        ++(expected.find(": ") == std::string::npos ? converted : failed);
    }
    // The seed gives 51575 results and 68425 errors; each must stay at least a third.
    EXPECT_GE(converted, 40000);
    EXPECT_GE(failed, 40000);
}

TEST(Equivalence, ExtremeNumeralsConvertAsThePlainSteps) {
    std::vector<Case> cases;
    // The smallest fractions: down into the denormal range of the extended real, and past it.
    for (std::size_t zeros : {16380u, 16381u, 16382u, 16383u, 16390u}) {
        for (const char* last : {"1", "11", "1011"}) {
            for (unsigned t : {2u, 3u, 10u, 16u}) {
                cases.push_back(
                    {2, "0," + std::string(zeros, '0') + last, static_cast<std::uint8_t>(t), 255});
            }
        }
    }
    // Long numerals in several bases, near the overflow and well inside it.
    for (unsigned b : {2u, 3u, 10u, 16u}) {
        for (std::size_t n : {100u, 1000u, 4930u, 4933u, 4934u, 16383u, 16384u, 16385u}) {
            cases.push_back({static_cast<std::uint8_t>(b), "0," + std::string(n, '1'), 10, 255});
            cases.push_back(
                {static_cast<std::uint8_t>(b), "0," + std::string(n - 1, '0') + "1", 3, 255});
        }
    }
    // Integer parts at the 2^63 boundary, with fractions that may round them over it.
    for (const char* s : {"9223372036854775807", "9223372036854775807,4", "9223372036854775807,5",
                          "9223372036854775807,99999999999",
                          "9223372036854775806,9999999999999999999", "9223372036854775808"}) {
        for (unsigned t : {2u, 7u, 10u, 16u})
            cases.push_back({10, s, static_cast<std::uint8_t>(t), 40});
    }
    // The same in base 16 with fractions too long for 64 bits, one that rounds up to 1 among
    // them, and ties at the integer part's last bit.
    for (const char* s : {"7FFFFFFFFFFFFFFF,FFFFFFFFFFFFFFFFF", "7FFFFFFFFFFFFFFE,FFFFFFFFFFFFFFFFF",
                          "7FFFFFFFFFFFFFFF,80000000000000000", "7FFFFFFFFFFFFFFE,80000000000000001",
                          "1,FFFFFFFFFFFFFFFFF", "0,FFFFFFFFFFFFFFFFF", "3,00000000000000001"}) {
        for (unsigned t : {2u, 10u, 16u})
            cases.push_back({16, s, static_cast<std::uint8_t>(t), 80});
    }
    // Fractions whose product with the base rounds up to the next power of two.
    for (unsigned t = 2; t <= 16; ++t) {
        cases.push_back({16, "0,FFFFFFFFFFFFFFFF", static_cast<std::uint8_t>(t), 255});
        cases.push_back({2, "0," + std::string(64, '1'), static_cast<std::uint8_t>(t), 255});
        cases.push_back({2, "0," + std::string(65, '1'), static_cast<std::uint8_t>(t), 255});
        cases.push_back({3, "0,1", static_cast<std::uint8_t>(t), 255});
        cases.push_back({10, "0,1", static_cast<std::uint8_t>(t), 255});
    }
    for (const Case& c : cases) {
        ASSERT_EQ(Got(c), Expected(c)) << "srcBase " << int{c.srcBase} << ", src length "
                                       << c.src.size() << ", trgBase " << int{c.trgBase};
    }
}

TEST(Equivalence, ReadingEqualsThePlainStepsBitForBit) {
    Numerals draw(7);
    for (int i = 0; i < 40000; ++i) {
        const auto base = static_cast<std::uint8_t>(2 + draw.below(15));
        const std::string text =
            draw.digits(draw.length(base), base) + ',' + draw.digits(draw.length(base), base);
        ASSERT_EQ(Read(text, base), PlainRead(text, base))
            << "base " << int{base} << ", text '" << text << "'";
    }
}

// Every byte, in each place of a numeral read sixteen bytes at a time and of longer ones with the
// comma at several places: a digit, a letter of either case, a byte just outside those ranges, a
// comma, a byte above 127, each read as the plain steps read it.
TEST(Equivalence, EveryByteInEveryPlaceReadsAsThePlainSteps) {
    for (const std::string numeral :
         {"10110,0110101", "101100110,10100111001011", "10110011,101001110010110"}) {
        for (unsigned b = 2; b <= 17; ++b) {
            const auto base = static_cast<std::uint8_t>(b);
            for (unsigned byte = 0; byte < 256; ++byte) {
                for (std::size_t place = 0; place <= numeral.size(); ++place) {
                    std::string text = numeral;
                    text.insert(place, 1, static_cast<char>(byte));
                    ASSERT_EQ(Read(text, base), PlainRead(text, base))
                        << "'" << text << "', base " << b << ", byte " << byte << " at " << place;
                }
            }
        }
    }
}

}  // namespace
