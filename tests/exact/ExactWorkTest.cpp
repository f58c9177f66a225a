// The values behind the exact working: the steps the writer hands its observer and the exact
// value of an extended real. Expected rows were worked out by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exact/Exact.h"
#include "exact/ExactWork.h"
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

struct RationalCase {
    const char* name;
    const char* value;  // hexadecimal text of the extended real
    const char* expected;
};

const RationalCase kRationalCases[] = {
    {"zero", "0x0p+0", "0"},
    {"twenty_six_and_a_half", "0xd.4p+1", "53/2"},
    {"tenth", "0xc.ccccccccccccccdp-7", "14757395258967641293/147573952589676412928"},
    {"minus_three_quarters", "-0xcp-4", "-3/4"},
    {"two_to_64", "0x8p+61", "18446744073709551616"},
};

TEST(ExtendedToRational, IsTheExactValue) {
    for (const auto& row : kRationalCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ExtendedToRational(Ext(row.value)).get_str(), row.expected);
    }
    // The smallest denormal: one over 2^16445.
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 2, 16445);
    EXPECT_EQ(ExtendedToRational(Ext("0x8p-16448")), mpq_class(1, power));
}

}  // namespace
