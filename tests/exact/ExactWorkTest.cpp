// The values behind the exact working: the steps the writer hands its observer, the exact
// decimal of an extended real and long integers shortened. Expected rows were worked out by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exact/Exact.h"
#include "exact/ExactWork.h"
#include "rtl/Utf8.h"
#include "tests/support/ExtendedLiteral.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Every call, written as a line: "n 1/10", "d 71 1 35", "m 1/10 3/10 0".
class Recorder final : public ExactObserver {
public:
    std::vector<std::string> calls;

    void number(const mpq_class& value) override { calls.push_back("n " + value.get_str()); }
    void division(const mpz_class& dividend, const mpz_class& quotient,
                  unsigned remainder) override {
        calls.push_back("d " + dividend.get_str() + " " + quotient.get_str() + " " +
                        std::to_string(remainder));
    }
    void multiplication(const mpq_class& fraction, const mpq_class& product,
                        unsigned digit) override {
        calls.push_back("m " + fraction.get_str() + " " + product.get_str() + " " +
                        std::to_string(digit));
    }
};

TEST(TransformExactWork, HandsOverTheStepsInOrder) {
    Recorder r;
    const ExactWork work = TransformExactWork(10, "0,1", 3, 10, r, 64);
    // 1/10 * 3 = 3/10 -> 0; 9/10 -> 0; 27/10 -> 2; 7/10 * 3 = 21/10 -> 2, back to 1/10.
    EXPECT_THAT(r.calls, ElementsAre("n 1/10", "d 0 0 0", "m 1/10 3/10 0", "m 3/10 9/10 0",
                                     "m 9/10 27/10 2", "m 7/10 21/10 2"));
    EXPECT_EQ(work.result.text, "0,(0022)");
    EXPECT_EQ(work.result.kind, ExactKind::Periodic);
    EXPECT_EQ(work.divisions, 1u);
    EXPECT_EQ(work.multiplications, 4u);
}

TEST(TransformExactWork, RowsAreInLowestTerms) {
    Recorder r;
    const ExactWork work = TransformExactWork(10, "71,5", 36, 1, r, 64);
    // 1/2 * 36 is 18, not 36/2.
    EXPECT_THAT(r.calls, ElementsAre("n 143/2", "d 71 1 35", "d 1 0 1", "m 1/2 18 18"));
    EXPECT_EQ(work.result.text, "1Z,I");
    EXPECT_EQ(work.result.kind, ExactKind::Exact);
}

TEST(TransformExactWork, CutsNextDigitIsNoRow) {
    Recorder r;
    const ExactWork work = TransformExactWork(10, "0,1", 3, 3, r, 64);
    EXPECT_THAT(r.calls, ElementsAre("n 1/10", "d 0 0 0", "m 1/10 3/10 0", "m 3/10 9/10 0",
                                     "m 9/10 27/10 2"));
    EXPECT_EQ(work.result.text, "0,002");
    EXPECT_EQ(work.result.nextDigit, '2');
    EXPECT_EQ(work.multiplications, 3u);
}

TEST(TransformExactWork, HandsOverAtMostMaxRowsAndCountsAll) {
    Recorder r;
    const ExactWork work = TransformExactWork(10, "255,1", 2, 8, r, 3);
    EXPECT_THAT(r.calls, ElementsAre("n 2551/10", "d 255 127 1", "d 127 63 1", "d 63 31 1",
                                     "m 1/10 1/5 0", "m 1/5 2/5 0", "m 2/5 4/5 0"));
    EXPECT_EQ(work.result.text, "11111111,0(0011)");
    EXPECT_EQ(work.divisions, 8u);
    EXPECT_EQ(work.multiplications, 5u);

    Recorder none;
    EXPECT_EQ(TransformExactWork(10, "255,1", 2, 8, none, 0).divisions, 8u);
    EXPECT_THAT(none.calls, ElementsAre("n 2551/10"));
}

// Both faults are found before the observer hears of the number.
TEST(TransformExactWork, ThrowsBeforeHandingOverAnything) {
    Recorder r;
    EXPECT_THAT([&] { TransformExactWork(10, "1G", 2, 5, r, 64); },
                ThrowsMessage<rtl::ENumeralError>(
                    StrEq("ExactStrToRational. В данной системе счисления нет такой цифры!")));
    EXPECT_THAT([&] { TransformExactWork(10, "12", 37, 5, r, 64); },
                ThrowsMessage<rtl::Exception>(StrEq(
                    "RationalToExactStr. Основание системы счисления должно быть от 2 до 36!")));
    EXPECT_TRUE(r.calls.empty());
}

struct DecimalCase {
    const char* name;
    const char* value;  // hexadecimal text of the extended real
    const char* expected;
};

const DecimalCase kDecimalCases[] = {
    {"zero", "0x0p+0", "0"},
    {"twenty_six_and_a_half", "0xd.4p+1", "26,5"},
    {"two_to_64", "0x8p+61", "18446744073709551616"},
    // 2^-100: 100 fraction digits, every one of them.
    {"two_to_minus_100", "0x8p-103",
     "0,0000000000000000000000000000007888609052210118054117285652827862296732064351090230047702"
     "789306640625"},
};

TEST(ExtendedToExactDecimal, EveryDigit) {
    for (const auto& row : kDecimalCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ExtendedToExactDecimal(Ext(row.value)), row.expected);
    }
    // The smallest denormal, 2^-16445: 16445 fraction digits ending in 5, the first 4950 zeros.
    const std::string tiny = ExtendedToExactDecimal(Ext("0x8p-16448"));
    ASSERT_EQ(tiny.size(), 2u + 16445u);
    EXPECT_EQ(tiny.substr(0, 2 + 4950), "0," + std::string(4950, '0'));
    EXPECT_NE(tiny[2 + 4950], '0');
    EXPECT_EQ(tiny.back(), '5');
}

TEST(IntegerToCutDecimal, ShortIntegersWhole) {
    EXPECT_EQ(IntegerToCutDecimal(0, 80), "0");
    EXPECT_EQ(IntegerToCutDecimal(12345, 80), "12345");
    mpz_class nines;
    mpz_ui_pow_ui(nines.get_mpz_t(), 10, 80);
    nines -= 1;
    EXPECT_EQ(IntegerToCutDecimal(nines, 80), std::string(80, '9'));
    EXPECT_EQ(IntegerToCutDecimal(nines * 10 + 9, 80),
              std::string(40, '9') + "…" + std::string(40, '9'));
}

// The digit count GMP estimates may be one too many; around powers of ten both cases occur, and
// the text must be the whole decimal text cut in the middle either way.
TEST(IntegerToCutDecimal, SameAsCuttingTheWholeText) {
    for (unsigned long n = 75; n <= 125; ++n) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, n);
        for (const mpz_class& value :
             {mpz_class(power - 1), power, mpz_class(power + 7), mpz_class(power * 5 + 3)}) {
            SCOPED_TRACE(value.get_str());
            EXPECT_EQ(IntegerToCutDecimal(value, 80), rtl::CutInMiddle(value.get_str(10), 80));
        }
    }
}

}  // namespace
