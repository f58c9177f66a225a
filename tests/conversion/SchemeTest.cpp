// The plain scheme as a working sees it: every step handed to the observer, in order, with the
// values the scheme really used, and nothing handed over for a step that throws.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/Scheme.h"
#include "rtl/Extended.h"
#include "tests/support/Outcome.h"

namespace {

// Writes each step as one line: "read <x>", "div <v> <q> <r> <digit>", "mul <f> <y> <digit>",
// the extended values as hexadecimal text.
class StepLog final : public SchemeObserver {
public:
    std::vector<std::string> lines;

    void numberRead(rtl::Extended x) override { lines.push_back("read " + x.text()); }
    void divided(std::int64_t v, std::int64_t q, std::int64_t r, char digit) override {
        lines.push_back("div " + std::to_string(v) + " " + std::to_string(q) + " " +
                        std::to_string(r) + " " + digit);
    }
    void multiplied(rtl::Extended f, rtl::Extended y, char digit) override {
        lines.push_back("mul " + f.text() + " " + y.text() + " " + digit);
    }
};

struct SchemeCase {
    const char* name;
    std::uint8_t srcBase;
    const char* src;
    std::uint8_t trgBase;
    std::uint8_t precision;
    std::string outcome;  // the result, or "<Class>: <message>"
    std::vector<std::string> steps;
};

const SchemeCase kSchemeCases[] = {
    {"hex_to_dec",
     16,
     "1A,8",
     10,
     5,
     "26,5",
     {"read 0xd.4p+1", "div 26 2 6 6", "div 2 0 2 2", "mul 0x8p-4 0xap-1 5"}},
    // The fraction is not zero, so the comma stays although no digit follows it.
    {"precision_zero", 10, "0,5", 10, 0, "0,", {"read 0x8p-4", "div 0 0 0 0"}},
    // 0,29 is read a little below 0.29, so the second product falls short of 9.
    {"last_digit_falls_short",
     10,
     "0,29",
     10,
     2,
     "0,28",
     {"read 0x9.47ae147ae147ae1p-5", "div 0 0 0 0",
      "mul 0x9.47ae147ae147ae1p-5 0xb.999999999999999p-2 2",
      "mul 0xe.666666666666664p-4 0x8.ffffffffffffffep+0 8"}},
    // The source is read and handed over before the target base is refused.
    {"target_base_one",
     10,
     "5",
     1,
     3,
     "Exception: TransformNumberStr. Основание системы счисления должно быть >= 2!",
     {"read 0xap-1"}},
    {"target_base_zero", 10, "5", 0, 3, "EDivByZero: Division by zero", {"read 0xap-1"}},
    // 333 = 16 * 20 + 13: the second remainder, 16, has no digit, and the division that met it
    // is not handed over.
    {"remainder_without_digit",
     10,
     "333",
     20,
     0,
     "Exception: IntToDigit. Числу не сопоставлена цифра!",
     {"read 0xa.68p+5", "div 333 16 13 D"}},
    // A source error comes first, before the target base is looked at; nothing is handed over.
    {"empty_source_before_bad_target",
     10,
     "",
     1,
     3,
     "Exception: NradixStrToNumber. Не задано число!",
     {}},
    {"two_to_63",
     10,
     "9223372036854775808",
     16,
     0,
     "EInvalidOp: Invalid floating point operation",
     {"read 0x8p+60"}},
};

TEST(PlainTransform, HandsEachStepToTheObserver) {
    for (const auto& row : kSchemeCases) {
        SCOPED_TRACE(row.name);
        StepLog log;
        std::string result;
        const std::string thrown = ThrownBy([&] {
            result = PlainTransform(row.srcBase, row.src, row.trgBase, row.precision, &log);
        });
        EXPECT_EQ(thrown.empty() ? result : thrown, row.outcome);
        EXPECT_EQ(log.lines, row.steps);
    }
}

TEST(PlainTransform, WorksWithoutAnObserver) {
    EXPECT_EQ(PlainTransform(16, "1A,8", 10, 5), "26,5");
    EXPECT_EQ(ThrownBy([] { PlainTransform(10, "1e3", 10, 5); }),
              "Exception: DigitToInt. В данной системе счисления нет такой цифры!");
}

TEST(PlainStrToNumber, ReadsAsTheSchemeSays) {
    EXPECT_EQ(PlainStrToNumber("1A,8", 16).text(), "0xd.4p+1");
    // One tenth: the fraction's sum 1 divided by 10, rounded once.
    EXPECT_EQ(PlainStrToNumber("0,1", 10).text(), "0xc.ccccccccccccccdp-7");
    // No digit is read, so base 0 is never checked.
    EXPECT_EQ(PlainStrToNumber(",", 0).text(), "0x0p+0");
    EXPECT_EQ(ThrownBy([] { PlainStrToNumber("", 10); }),
              "Exception: NradixStrToNumber. Не задано число!");
}

TEST(PlainPower, BinaryExponentiation) {
    rtl::ExtendedFpuScope fpu;
    EXPECT_EQ(PlainPower(0, 0).text(), "0x8p-3");
    EXPECT_EQ(PlainPower(0, 5).text(), "0x0p+0");
    EXPECT_EQ(PlainPower(10, 19).text(), "0x8.ac7230489e8p+60");
    EXPECT_EQ(PlainPower(2, 16383).text(), "0x8p+16380");
    EXPECT_EQ(ThrownBy([] { PlainPower(2, 16384); }), "EOverflow: Floating point overflow");
}

}  // namespace
