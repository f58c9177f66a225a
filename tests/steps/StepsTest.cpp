// The working shown by --steps: exact decimal texts of extended reals, the rows of both tables,
// and agreement with the real conversion.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "conversion/Conversion.h"
#include "exact/Exact.h"
#include "rtl/Exceptions.h"
#include "steps/Steps.h"
#include "tests/support/ExtendedLiteral.h"

namespace {

struct DecimalCase {
    const char* name;
    const char* value;  // hexadecimal text of the extended real
    const char* expected;
};

const DecimalCase kDecimalCases[] = {
    {"zero", "0x0p+0", "0"},
    {"one", "0x8p-3", "1"},
    {"twenty_six_and_a_half", "0xd.4p+1", "26,5"},
    {"eighth", "0x8p-6", "0,125"},
    {"two_to_64", "0x8p+61", "18446744073709551616"},
    // The extended real nearest to one tenth: 67 fraction bits, so 67 decimals.
    {"tenth", "0xc.ccccccccccccccdp-7",
     "0,1000000000000000000013552527156068805425093160010874271392822265625"},
    {"max_significand", "0xf.fffffffffffffffp-4",
     "0,9999999999999999999457898913757247782996273599565029144287109375"},
    // 2^-100 has 100 decimals: cut at 80.
    {"cut_at_80", "0x8p-103",
     "0,00000000000000000000000000000078886090522101180541172856528278622967320643510902…"},
};

TEST(ExtendedToDecimal, WritesTheExactValue) {
    for (const auto& row : kDecimalCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ExtendedToDecimal(Ext(row.value)), row.expected);
    }
}

TEST(TransformNumberSteps, RowsOfHexToDecimal) {
    const Working w = TransformNumberSteps(16, "1A,8", 10, 5);
    EXPECT_EQ(w.number, "26,5");
    ASSERT_EQ(w.divisions.size(), 2u);
    EXPECT_EQ(w.divisions[0].dividend, "26");
    EXPECT_EQ(w.divisions[0].quotient, "2");
    EXPECT_EQ(w.divisions[0].remainder, "6");
    EXPECT_EQ(w.divisions[0].digit, "6");
    EXPECT_EQ(w.divisions[1].dividend, "2");
    EXPECT_EQ(w.divisions[1].quotient, "0");
    EXPECT_EQ(w.divisions[1].remainder, "2");
    ASSERT_EQ(w.multiplications.size(), 1u);
    EXPECT_EQ(w.multiplications[0].fraction, "0,5");
    EXPECT_EQ(w.multiplications[0].product, "5");
    EXPECT_EQ(w.multiplications[0].digit, "5");
    EXPECT_EQ(w.result, "26,5");
    EXPECT_EQ(w.status, "");
}

TEST(TransformNumberSteps, ShowsTheExtendedValuesUsed) {
    // Each product of 0.1L by 2 is exact, so the rows double the same binary fraction.
    const Working w = TransformNumberSteps(10, "0,1", 2, 4);
    ASSERT_EQ(w.multiplications.size(), 4u);
    EXPECT_EQ(w.multiplications[0].fraction,
              "0,1000000000000000000013552527156068805425093160010874271392822265625");
    EXPECT_EQ(w.multiplications[0].product,
              "0,200000000000000000002710505431213761085018632002174854278564453125");
    EXPECT_EQ(w.multiplications[3].product,
              "1,600000000000000000021684043449710088680149056017398834228515625");
    EXPECT_EQ(w.multiplications[3].digit, "1");
    EXPECT_EQ(w.result, "0,0001");
}

TEST(TransformNumberSteps, ExplainsTheWindowsLastDigits) {
    // The window shows 0,28 for 0,29: the extended real read is a little below 0,29.
    const Working w = TransformNumberSteps(10, "0,29", 10, 2);
    EXPECT_EQ(w.result, "0,28");
    ASSERT_EQ(w.multiplications.size(), 2u);
    EXPECT_EQ(w.multiplications[0].digit, "2");
    EXPECT_EQ(w.multiplications[1].digit, "8");
    EXPECT_EQ(w.multiplications[1].product.substr(0, 6), "8,9999");
}

// The default-mode working is laid out from the plain scheme's steps; its result and its errors
// must be TransformNumberStr's.
void ExpectSameAsTransform(std::uint8_t srcBase, const std::string& src, std::uint8_t trgBase,
                           std::uint8_t precision) {
    SCOPED_TRACE(src + " base " + std::to_string(srcBase) + " -> " + std::to_string(trgBase) +
                 " at " + std::to_string(precision));
    std::string expected;
    std::string expectedError;
    try {
        TransformNumberStr(srcBase, src, trgBase, precision, expected);
    } catch (const std::exception& e) {
        expectedError = e.what();
    }
    try {
        const Working w = TransformNumberSteps(srcBase, src, trgBase, precision);
        EXPECT_EQ(expectedError, "");
        EXPECT_EQ(w.result, expected);
    } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), expectedError);
    }
}

TEST(TransformNumberSteps, AgreesWithTransformNumberStr) {
    const struct {
        std::uint8_t srcBase;
        const char* src;
        std::uint8_t trgBase;
        std::uint8_t precision;
    } kEdges[] = {
        {10, "0,1", 2, 80},
        {10, "1,1", 10, 30},
        {3, "0,1", 10, 30},
        {10, "0,1", 10, 25},
        {10, "0,5", 10, 0},
        {10, ",", 2, 3},
        {10, "000,000", 10, 3},
        {10, "10", 20, 0},
        {10, "16", 20, 0},
        {10, "100", 36, 0},
        {10, "5", 0, 3},
        {10, "", 0, 3},
        {10, "5", 1, 3},
        {10, "9223372036854775807", 16, 0},
        {10, "9223372036854775808", 16, 0},
        {10, "1,2,3", 10, 5},
        {9, "9", 10, 5},
        {16, "ffffffffffffffff,fff", 2, 255},
        {10, "3,14159", 16, 8},
    };
    for (const auto& row : kEdges)
        ExpectSameAsTransform(row.srcBase, row.src, row.trgBase, row.precision);

    std::mt19937 random(1216);
    const char* const kDigits = "0123456789ABCDEF";
    for (int i = 0; i < 5000; ++i) {
        const auto srcBase =
            static_cast<std::uint8_t>(std::uniform_int_distribution<int>(2, 16)(random));
        const auto trgBase =
            static_cast<std::uint8_t>(std::uniform_int_distribution<int>(2, 16)(random));
        const auto precision =
            static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 80)(random));
        std::string src;
        const int intDigits = std::uniform_int_distribution<int>(0, 12)(random);
        const int fracDigits = std::uniform_int_distribution<int>(0, 25)(random);
        for (int k = 0; k < intDigits; ++k)
            src += kDigits[std::uniform_int_distribution<int>(0, srcBase - 1)(random)];
        src += ',';
        for (int k = 0; k < fracDigits; ++k)
            src += kDigits[std::uniform_int_distribution<int>(0, srcBase - 1)(random)];
        ExpectSameAsTransform(srcBase, src, trgBase, precision);
    }
}

TEST(TransformExactSteps, RowsOfTenthToTernary) {
    const Working w = TransformExactSteps(10, "0,1", 3, 10);
    EXPECT_EQ(w.number, "1/10");
    ASSERT_EQ(w.divisions.size(), 1u);
    EXPECT_EQ(w.divisions[0].dividend, "0");
    ASSERT_EQ(w.multiplications.size(), 4u);
    const char* const kRows[4][3] = {{"1/10", "3/10", "0"},
                                     {"3/10", "9/10", "0"},
                                     {"9/10", "27/10", "2"},
                                     {"7/10", "21/10", "2"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(w.multiplications[i].fraction, kRows[i][0]);
        EXPECT_EQ(w.multiplications[i].product, kRows[i][1]);
        EXPECT_EQ(w.multiplications[i].digit, kRows[i][2]);
    }
    EXPECT_EQ(w.result, "0,(0022)");
    EXPECT_EQ(w.status, "периодическая дробь: предпериод 0, период 4");
}

TEST(TransformExactSteps, CutShowsPrecisionRowsAndBigDigits) {
    const Working w = TransformExactSteps(10, "71,5", 36, 1);
    ASSERT_EQ(w.divisions.size(), 2u);
    EXPECT_EQ(w.divisions[0].remainder, "35");
    EXPECT_EQ(w.divisions[0].digit, "Z");
    ASSERT_EQ(w.multiplications.size(), 1u);
    EXPECT_EQ(w.multiplications[0].product, "18");
    EXPECT_EQ(w.multiplications[0].digit, "I");
    EXPECT_EQ(w.result, "1Z,I");
}

// A long numeral once made the exact working quadratic in time, memory and output: every
// division and every product was written out in full.
TEST(TransformExactSteps, LongNumeralsKeepTheTablesBounded) {
    const std::string nines(3000, '9');
    const Working w = TransformExactSteps(10, nines + ",1" + nines, 2, 255);
    // 64 rows shown; 10^3000 - 1 has 9966 binary digits.
    ASSERT_EQ(w.divisions.size(), 64u);
    EXPECT_EQ(w.divisionsLeftOut, 9902u);
    EXPECT_EQ(w.divisions[0].dividend, std::string(40, '9') + "…" + std::string(40, '9'));
    // Halved: 4999...9 with its last digit shortened the same way.
    EXPECT_EQ(w.divisions[0].quotient, "4" + std::string(39, '9') + "…" + std::string(40, '9'));
    EXPECT_EQ(w.divisions[0].remainder, "1");
    ASSERT_EQ(w.multiplications.size(), 64u);
    EXPECT_EQ(w.multiplicationsLeftOut, 191u);
    EXPECT_EQ(w.status.rfind("отсечено, следующая цифра ", 0), 0u);
    for (const auto& row : w.multiplications) {
        // Numerator and denominator, each at most 80 digits and a three-byte "…", and the '/'.
        ASSERT_LE(row.fraction.size(), 2 * (80 + 3) + 1);
        ASSERT_LE(row.product.size(), 2 * (80 + 3) + 1);
    }
    const std::string text = WorkingToText(w);
    EXPECT_NE(text.find("  … пропущено строк: 9902\n"), std::string::npos);
    EXPECT_NE(text.find("  … пропущено строк: 191\n"), std::string::npos);
    // The result line stays whole: it is the answer.
    EXPECT_NE(text.find("Результат: " + w.result + "\n"), std::string::npos);
}

TEST(TransformNumberSteps, FractionTableIsBoundedToo) {
    // The extended real nearest to one third ends after 65 binary digits: 65 products, 64 of
    // them shown.
    const Working w = TransformNumberSteps(3, "0,1", 2, 255);
    EXPECT_EQ(w.multiplications.size(), 64u);
    EXPECT_EQ(w.multiplicationsLeftOut, 1u);
    EXPECT_EQ(w.result, "0,01010101010101010101010101010101010101010101010101010101010101011");
}

TEST(WorkingToText, HexToDecimal) {
    EXPECT_EQ(WorkingToText(TransformNumberSteps(16, "1A,8", 10, 5)),
              "Число: 26,5\n"
              "Целая часть: делим на 10, остатки снизу вверх дают цифры\n"
              "  делимое   частное   остаток   цифра\n"
              "  26        2         6         6\n"
              "  2         0         2         2\n"
              "Дробная часть: умножаем на 10, целые части произведений дают цифры\n"
              "  дробь   произведение   цифра\n"
              "  0,5     5              5\n"
              "Результат: 26,5\n");
}

TEST(WorkingToText, ExactAddsStatusAndNoFractionTableForIntegers) {
    EXPECT_EQ(WorkingToText(TransformExactSteps(10, "5", 2, 3)),
              "Число: 5\n"
              "Целая часть: делим на 2, остатки снизу вверх дают цифры\n"
              "  делимое   частное   остаток   цифра\n"
              "  5         2         1         1\n"
              "  2         1         0         0\n"
              "  1         0         1         1\n"
              "Результат: 101\n"
              "Статус: точно\n");
}

// Every line of a text at most 78 columns wide (one per UTF-8 character), but for a line that
// holds a single number cut in the middle (80 characters and "…"), which never breaks.
void ExpectLinesWithin78(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        std::size_t columns = 0;
        for (const char c : line)
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++columns;
        std::string bare = line.substr(
            line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' '));
        if (bare.rfind("= ", 0) == 0) bare = bare.substr(2);
        const bool oneCutNumber =
            bare.find("…") != std::string::npos && bare.find(' ') == std::string::npos;
        if (!oneCutNumber) {
            EXPECT_LE(columns, 78u) << line;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// The value the reading ends with, as the click hands it over: the exact mode's decimal to 255
// digits, "…" where cut, empty where the exact mode reads no value.
std::string ExactDecimal(const std::string& numeral, std::uint8_t base) {
    try {
        const ExactNumber decimal = TransformExactStr(base, numeral, 10, 255);
        return decimal.kind == ExactKind::Cut ? decimal.text + "…" : decimal.text;
    } catch (const rtl::Exception&) {
        return {};
    }
}

TEST(NumeralReadingText, SumsOfDigitTimesPower) {
    const std::string caption =
        "Чтение числа: каждая цифра умножается на основание в степени её разряда\n";
    const struct {
        const char* name;
        std::string numeral;
        std::uint8_t base;
        std::string expected;  // after the caption; empty: no reading at all
    } kRows[] = {
        {"hex_with_fraction", "FF,8", 16, "  FF,8₁₆ = 15·16¹ + 15·16⁰ + 8·16⁻¹ = 255,5₁₀\n"},
        // Zero digits are terms too, as a student writes them.
        {"binary", "101,01", 2, "  101,01₂ = 1·2² + 0·2¹ + 1·2⁰ + 0·2⁻¹ + 1·2⁻² = 5,25₁₀\n"},
        {"lower_case_digit", "a", 16, "  a₁₆ = 10·16⁰ = 10₁₀\n"},
        // A third has no end in decimal: the exact mode's period.
        {"ternary_third", "0,1", 3, "  0,1₃ = 0·3⁰ + 1·3⁻¹ = 0,(3)₁₀\n"},
        {"no_integer_digits", ",5", 10, "  ,5₁₀ = 5·10⁻¹ = 0,5₁₀\n"},
        {"exact_mode_letter", "Z", 36, "  Z₃₆ = 35·36⁰ = 35₁₀\n"},
        // No finite sum, or no numeral of the base: nothing.
        {"period", "0,(3)", 10, ""},
        {"second_comma", "1,2,3", 10, ""},
        {"point", "12.5", 10, ""},
        {"digit_not_below_base", "12", 2, ""},
        {"comma_alone", ",", 10, ""},
        {"empty", "", 10, ""},
        {"base_one", "0", 1, ""},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NumeralReadingText(row.numeral, row.base, ExactDecimal(row.numeral, row.base)),
                  row.expected.empty() ? "" : caption + row.expected);
    }
}

// Forty binary ones: the first and last sixteen terms, the eight between counted; wrapped.
TEST(NumeralReadingText, LongNumeralIsBoundedAndWrapped) {
    const std::string forty(40, '1');
    const std::string text = NumeralReadingText(forty, 2, ExactDecimal(forty, 2));
    EXPECT_NE(text.find("  1111111111111111111111111111111111111111₂ = 1·2³⁹ + 1·2³⁸"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("+ … (пропущено слагаемых: 8)"), std::string::npos) << text;
    EXPECT_NE(text.find("+ 1·2²⁴"), std::string::npos) << text;  // the last of the first 16
    EXPECT_EQ(text.find("1·2²³"), std::string::npos) << text;    // left out, as is 2¹⁶
    EXPECT_EQ(text.find("1·2¹⁶"), std::string::npos) << text;
    EXPECT_NE(text.find("+ 1·2¹⁵"), std::string::npos) << text;  // the first of the last 16
    EXPECT_NE(text.find("+ 1·2⁰ = 1099511627775₁₀\n"), std::string::npos) << text;
    ExpectLinesWithin78(text);
    // A million digits: the numeral itself is cut in the middle too.
    const std::string million = "1" + std::string(1'000'000, '0');
    const std::string huge = NumeralReadingText(million, 2, ExactDecimal(million, 2));
    EXPECT_LT(huge.size(), 2000u);
    ExpectLinesWithin78(huge);
}

TEST(DigitGroupsText, BasesThatArePowersOfOneBase) {
    const struct {
        const char* name;
        std::string numeral;
        std::uint8_t srcBase;
        std::uint8_t trgBase;
        std::string expected;
    } kRows[] = {
        {"hex_to_binary", "FF,8", 16, 2,
         "Короткий путь: 16 = 2⁴, каждая цифра — группа из 4 цифр по основанию 2\n"
         "  F → 1111, F → 1111, 8 → 1000\n"
         "  FF,8₁₆ = 11111111,1₂\n"},
        // Groups from the comma outwards, zeros filling the outer ends.
        {"binary_to_hex", "101,1", 2, 16,
         "Короткий путь: 16 = 2⁴, каждые 4 цифры от запятой — одна цифра по основанию 16\n"
         "  0101 → 5, 1000 → 8\n"
         "  101,1₂ = 5,8₁₆\n"},
        // Neither is a power of the other: through base 2.
        {"octal_to_hex", "77", 8, 16,
         "Короткий путь через основание 2: 8 = 2³, 16 = 2⁴\n"
         "  каждая цифра — группа из 3 цифр по основанию 2:\n"
         "  7 → 111, 7 → 111\n"
         "  каждые 4 цифры от запятой — одна цифра по основанию 16:\n"
         "  0011 → 3, 1111 → F\n"
         "  77₈ = 111111₂ = 3F₁₆\n"},
        // One base a power of the other: pairs, not bits.
        {"hex_to_base_4", "1F", 16, 4,
         "Короткий путь: 16 = 4², каждая цифра — группа из 2 цифр по основанию 4\n"
         "  1 → 01, F → 33\n"
         "  1F₁₆ = 133₄\n"},
        {"base_9_to_3", "0,8", 9, 3,
         "Короткий путь: 9 = 3², каждая цифра — группа из 2 цифр по основанию 3\n"
         "  0 → 00, 8 → 22\n"
         "  0,8₉ = 0,22₃\n"},
        {"decimal_has_none", "12", 10, 2, ""},
        {"same_base", "12", 8, 8, ""},
        {"period", "0,(1)", 2, 16, ""},
        {"target_base_one", "1", 2, 1, ""},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::string text = DigitGroupsText(row.numeral, row.srcBase, row.trgBase);
        EXPECT_EQ(text, row.expected);
        ExpectLinesWithin78(text);
    }
}

TEST(DigitGroupsText, LongNumeralKeepsSixteenGroupsAtEachEnd) {
    const std::string text = DigitGroupsText(std::string(100, 'F'), 16, 2);
    EXPECT_NE(text.find("… (пропущено групп: 68),"), std::string::npos) << text;
    ExpectLinesWithin78(text);
    EXPECT_LT(text.size(), 1500u);
}

}  // namespace
