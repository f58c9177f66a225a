// The exact mode: reading numerals with a repeating part, writing terminating, periodic and cut
// fractions, and the errors. Expected texts were worked out by hand or with exact fractions
// outside the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "exact/Exact.h"

namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

struct ExactCase {
    const char* name;
    std::uint8_t srcBase;
    const char* src;
    std::uint8_t trgBase;
    std::uint8_t precision;
    const char* expected;
    ExactKind kind;
    std::size_t prePeriod;
    std::size_t period;
    char nextDigit;
};

constexpr ExactKind kExact = ExactKind::Exact;
constexpr ExactKind kPeriodic = ExactKind::Periodic;
constexpr ExactKind kCut = ExactKind::Cut;

const ExactCase kExactCases[] = {
    // 1/10 in base 3: 3/10 -> 0, 9/10 -> 0, 27/10 -> 2, 21/10 -> 2, back to 1/10.
    {"tenth_to_ternary", 10, "0,1", 3, 10, "0,(0022)", kPeriodic, 0, 4, 0},
    {"tenth_to_ternary_just_fits", 10, "0,1", 3, 4, "0,(0022)", kPeriodic, 0, 4, 0},
    {"tenth_to_ternary_cut", 10, "0,1", 3, 3, "0,002", kCut, 0, 0, '2'},
    {"third_to_ternary", 10, "0,(3)", 3, 5, "0,1", kExact, 0, 0, 0},
    // The window shows 0,28 here: 0,29 has no exact binary form.
    {"decimal_stays_decimal", 10, "0,29", 10, 2, "0,29", kExact, 0, 0, 0},
    // 3/81 = 1/27; the window shows 0,000222222222.
    {"ninth_base_to_ternary", 9, "0,03", 3, 12, "0,001", kExact, 0, 0, 0},
    // 1/10 = 0,0(0011) in binary: one digit of pre-period, a period of four.
    {"tenth_to_binary", 10, "0,1", 2, 10, "0,0(0011)", kPeriodic, 1, 4, 0},
    {"tenth_to_binary_just_fits", 10, "0,1", 2, 5, "0,0(0011)", kPeriodic, 1, 4, 0},
    {"tenth_to_binary_cut", 10, "0,1", 2, 4, "0,0001", kCut, 0, 0, '1'},
    {"sixth", 10, "0,1(6)", 10, 10, "0,1(6)", kPeriodic, 1, 1, 0},
    {"seventh_cut_before_period_ends", 10, "0,(142857)", 10, 5, "0,14285", kCut, 0, 0, '7'},
    {"seventh_whole_period", 10, "0,(142857)", 10, 6, "0,(142857)", kPeriodic, 0, 6, 0},
    // 12 + 1/7 in base 7: 12 = 1*7 + 5.
    {"seventh_to_base_seven", 10, "12,(142857)", 7, 5, "15,1", kExact, 0, 0, 0},
    // 1/29 has a period of 28 decimal digits.
    {"long_period_cut_at_20", 29, "0,1", 10, 20, "0,03448275862068965517", kCut, 0, 0, '2'},
    {"long_period_whole", 29, "0,1", 10, 28, "0,(0344827586206896551724137931)", kPeriodic, 0, 28, 0},
    {"long_period_one_short", 29, "0,1", 10, 27, "0,034482758620689655172413793", kCut, 0, 0, '1'},
    // A repeating highest digit is the terminating number it equals.
    {"nines_are_one", 10, "0,(9)", 10, 5, "1", kExact, 0, 0, 0},
    {"lone_comma_nines", 10, ",(9)", 2, 5, "1", kExact, 0, 0, 0},
    {"binary_ones_are_one", 2, "0,(1)", 10, 5, "1", kExact, 0, 0, 0},
    {"hex_f_period", 16, "F,(F)", 10, 0, "16", kExact, 0, 0, 0},
    {"nines_after_pre_period", 10, "0,4(9)", 10, 3, "0,5", kExact, 0, 0, 0},
    {"binary_third", 2, "0,(01)", 10, 10, "0,(3)", kPeriodic, 0, 1, 0},
    // Precision 0 keeps the comma, as the window does, and reports the digit it cut.
    {"precision_zero", 10, "0,5", 10, 0, "0,", kCut, 0, 0, '5'},
    {"precision_zero_integer", 10, "255", 16, 0, "FF", kExact, 0, 0, 0},
    {"precision_255_period", 10, "0,(3)", 10, 255, "0,(3)", kPeriodic, 0, 1, 0},
    {"cut_digit_zero", 10, "0,001", 10, 1, "0,0", kCut, 0, 0, '0'},
    // Digits beyond F, either case on input, capitals on output.
    {"base36_lower", 36, "zz,i", 10, 3, "1295,5", kExact, 0, 0, 0},
    {"base36_upper_out", 10, "1295,5", 36, 3, "ZZ,I", kExact, 0, 0, 0},
    {"base36_z", 10, "35", 36, 0, "Z", kExact, 0, 0, 0},
    {"lone_comma", 10, ",", 2, 3, "0", kExact, 0, 0, 0},
    {"zeros", 10, "000,000", 10, 3, "0", kExact, 0, 0, 0},
    {"trailing_comma", 10, "12,", 2, 3, "1100", kExact, 0, 0, 0},
    // Beyond 2^63, where the window raises EInvalidOp.
    {"two_to_63", 10, "9223372036854775808", 16, 0, "8000000000000000", kExact, 0, 0, 0},
    {"two_to_64_plus_half", 2, "10000000000000000000000000000000000000000000000000000000000000000,1",
     10, 5, "18446744073709551616,5", kExact, 0, 0, 0},
};

// Rows print as their names in test listings, not as bytes.
void PrintTo(const ExactCase& row, std::ostream* os) { *os << row.name; }

class ExactConversion : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactConversion, WritesTextAndStatus) {
    const ExactCase& row = GetParam();
    const ExactNumber got = TransformExactStr(row.srcBase, row.src, row.trgBase, row.precision);
    EXPECT_EQ(got.text, row.expected);
    EXPECT_EQ(got.kind, row.kind);
    EXPECT_EQ(got.prePeriod, row.prePeriod);
    EXPECT_EQ(got.period, row.period);
    EXPECT_EQ(got.nextDigit, row.nextDigit);
}

INSTANTIATE_TEST_SUITE_P(Table, ExactConversion, ::testing::ValuesIn(kExactCases),
                         [](const ::testing::TestParamInfo<ExactCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(ExactStatusText, NamesTheKind) {
    EXPECT_EQ(ExactStatusText(TransformExactStr(10, "0,29", 10, 2)), "точно");
    EXPECT_EQ(ExactStatusText(TransformExactStr(10, "0,1", 2, 10)),
              "периодическая дробь: предпериод 1, период 4");
    EXPECT_EQ(ExactStatusText(TransformExactStr(10, "0,1", 3, 3)), "отсечено, следующая цифра 2");
}

struct ErrorCase {
    const char* name;
    std::uint8_t srcBase;
    const char* src;
    std::uint8_t trgBase;
    const char* message;
    int position;  // -1: not an error at a character
};

const ErrorCase kErrorCases[] = {
    {"empty", 10, "", 10, "ExactStrToRational. Не задано число!", -1},
    // The empty text wins over a bad base, as in the window.
    {"empty_before_base", 0, "", 10, "ExactStrToRational. Не задано число!", -1},
    // Unlike the window, a bad base is refused even when no digit is read.
    {"src_base_0_lone_comma", 0, ",", 10,
     "ExactStrToRational. Основание системы счисления должно быть от 2 до 36!", -1},
    {"src_base_1", 1, "0", 10,
     "ExactStrToRational. Основание системы счисления должно быть от 2 до 36!", -1},
    {"src_base_37", 37, "1", 10,
     "ExactStrToRational. Основание системы счисления должно быть от 2 до 36!", -1},
    {"trg_base_1", 10, "1", 1,
     "RationalToExactStr. Основание системы счисления должно быть от 2 до 36!", -1},
    {"trg_base_37", 10, "1", 37,
     "RationalToExactStr. Основание системы счисления должно быть от 2 до 36!", -1},
    // The source is read completely before the target base is checked.
    {"source_before_target", 10, "0,(", 0, "ExactStrToRational. Не закрыта скобка периода!", 2},
    {"digit_9_in_base_9", 9, "19", 10,
     "ExactStrToRational. В данной системе счисления нет такой цифры!", 1},
    {"digit_z_in_base_35", 35, "1,z", 10,
     "ExactStrToRational. В данной системе счисления нет такой цифры!", 2},
    {"second_comma", 10, "1,2,3", 10,
     "ExactStrToRational. Неизвестный символ в представлении числа!", 3},
    {"full_stop", 10, "5.5", 10, "ExactStrToRational. Неизвестный символ в представлении числа!",
     1},
    {"leading_blank", 10, " 5", 10,
     "ExactStrToRational. Неизвестный символ в представлении числа!", 0},
    {"cyrillic_letter", 10, "1\xD1\x89", 10,
     "ExactStrToRational. Неизвестный символ в представлении числа!", 1},
    {"paren_in_integer", 10, "12(3)", 10,
     "ExactStrToRational. Период в скобках может стоять только в дробной части!", 2},
    {"paren_first", 10, "(3)", 10,
     "ExactStrToRational. Период в скобках может стоять только в дробной части!", 0},
    {"digit_after_period", 10, "0,(3)4", 10,
     "ExactStrToRational. Период в скобках должен стоять в конце числа!", 5},
    {"second_period", 10, "0,(3)(4)", 10,
     "ExactStrToRational. Период в скобках должен стоять в конце числа!", 5},
    {"nested", 10, "0,((3))", 10, "ExactStrToRational. Скобки периода не могут быть вложенными!",
     3},
    {"unclosed", 10, "0,1(23", 10, "ExactStrToRational. Не закрыта скобка периода!", 3},
    {"empty_period", 10, "0,()", 10, "ExactStrToRational. Период в скобках пуст!", 3},
    {"close_in_fraction", 10, "0,3)", 10, "ExactStrToRational. Закрывающая скобка без открывающей!",
     3},
    {"close_in_integer", 10, ")", 10, "ExactStrToRational. Закрывающая скобка без открывающей!", 0},
    // The first wrong character wins, from the left.
    {"bad_digit_before_paren", 9, "9(", 10,
     "ExactStrToRational. В данной системе счисления нет такой цифры!", 0},
    {"bad_digit_inside_unclosed", 10, "0,(A", 10,
     "ExactStrToRational. В данной системе счисления нет такой цифры!", 3},
};

void PrintTo(const ErrorCase& row, std::ostream* os) { *os << row.name; }

class ExactErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExactErrors, ThrowTaggedMessageAtPosition) {
    const ErrorCase& row = GetParam();
    if (row.position < 0) {
        EXPECT_THAT([&] { TransformExactStr(row.srcBase, row.src, row.trgBase, 5); },
                    ThrowsMessage<rtl::Exception>(StrEq(row.message)));
        try {
            TransformExactStr(row.srcBase, row.src, row.trgBase, 5);
        } catch (const rtl::ENumeralError&) {
            ADD_FAILURE() << "not an error at a character";
        } catch (const rtl::Exception&) {
        }
        return;
    }
    EXPECT_THAT([&] { TransformExactStr(row.srcBase, row.src, row.trgBase, 5); },
                ThrowsMessage<rtl::ENumeralError>(StrEq(row.message)));
    try {
        TransformExactStr(row.srcBase, row.src, row.trgBase, 5);
    } catch (const rtl::ENumeralError& e) {
        EXPECT_EQ(e.position(), static_cast<std::size_t>(row.position));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExactErrors, ::testing::ValuesIn(kErrorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(ExactStrToRational, ReadsRepeatingParts) {
    EXPECT_EQ(ExactStrToRational("0,1(6)", 10), mpq_class(1, 6));
    EXPECT_EQ(ExactStrToRational("12,(142857)", 10), mpq_class(85, 7));
    EXPECT_EQ(ExactStrToRational(",(9)", 10), mpq_class(1));
    EXPECT_EQ(ExactStrToRational("0,(0022)", 3), mpq_class(1, 10));
    EXPECT_EQ(ExactStrToRational("A,8", 16), mpq_class(21, 2));
    EXPECT_EQ(ExactStrToRational("a,8", 16), mpq_class(21, 2));
}

// Digits of `decimal` (most significant first) in `base`, by schoolbook division of the
// decimal digit list: an independent model of the integer writer.
std::string DecimalToBaseBySchoolbook(const std::string& decimal, unsigned base) {
    std::vector<unsigned> digits;
    for (const char c : decimal) digits.push_back(static_cast<unsigned>(c - '0'));
    std::string out;
    while (!(digits.size() == 1 && digits[0] == 0)) {
        std::vector<unsigned> quotient;
        unsigned remainder = 0;
        for (const unsigned d : digits) {
            const unsigned current = remainder * 10 + d;
            const unsigned q = current / base;
            remainder = current % base;
            if (!quotient.empty() || q != 0) quotient.push_back(q);
        }
        out.insert(out.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[remainder]);
        digits = quotient.empty() ? std::vector<unsigned>{0} : quotient;
    }
    return out.empty() ? "0" : out;
}

TEST(ExactIntegers, ThousandDigitsRoundTripThroughEveryBase) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string decimal(1, '7');
    while (decimal.size() < 1000) decimal += static_cast<char>('0' + digit(random));

    for (unsigned base = 2; base <= 36; ++base) {
        SCOPED_TRACE(base);
        const auto b = static_cast<std::uint8_t>(base);
        const ExactNumber there = TransformExactStr(10, decimal, b, 0);
        EXPECT_EQ(there.text, DecimalToBaseBySchoolbook(decimal, base));
        EXPECT_EQ(there.kind, ExactKind::Exact);
        const ExactNumber back = TransformExactStr(b, there.text, 10, 0);
        EXPECT_EQ(back.text, decimal);
    }
}

// A random numeral in `base`: integer digits, optionally a fraction and a repeating part.
std::string RandomNumeral(std::mt19937& random, unsigned base) {
    const char* const kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    auto digits = [&](int most) {
        std::string s;
        const int n = std::uniform_int_distribution<int>(0, most)(random);
        for (int i = 0; i < n; ++i)
            s += kDigits[std::uniform_int_distribution<unsigned>(0, base - 1)(random)];
        return s;
    };
    std::string text = digits(6);
    const int shape = std::uniform_int_distribution<int>(0, 2)(random);
    if (shape >= 1) text += "," + digits(5);
    if (shape == 2) {
        std::string period = digits(6);
        if (period.empty()) period = "1";
        text += "(" + period + ")";
    }
    return text.empty() ? "0" : text;
}

// The value of a numeral by the textbook rule (all digits less the digits before the period,
// over base^f (base^p - 1)), written apart from the reader's own formula.
mpq_class TextbookValue(const std::string& text, unsigned base) {
    std::string whole;
    std::string beforePeriod;
    std::size_t fracDigits = 0;
    std::size_t periodDigits = 0;
    bool inFraction = false;
    bool inPeriod = false;
    for (const char c : text) {
        if (c == ',') {
            inFraction = true;
        } else if (c == '(') {
            inPeriod = true;
        } else if (c == ')') {
        } else {
            whole += c;
            if (!inPeriod) beforePeriod += c;
            if (inPeriod) ++periodDigits;
            else if (inFraction) ++fracDigits;
        }
    }
    auto value = [&](const std::string& s) {
        return s.empty() ? mpz_class(0) : mpz_class(s, static_cast<int>(base));
    };
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), base, fracDigits);
    if (periodDigits == 0) {
        mpq_class x(value(whole), scale);
        x.canonicalize();
        return x;
    }
    mpz_class full;
    mpz_ui_pow_ui(full.get_mpz_t(), base, fracDigits + periodDigits);
    mpq_class x(value(whole) - value(beforePeriod), full - scale);
    x.canonicalize();
    return x;
}

TEST(ExactProperty, OutputReadsBackAsTheSameRational) {
    std::mt19937 random(6);
    int kinds[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        const auto srcBase = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(2, 36)(random));
        const auto trgBase = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(2, 36)(random));
        const auto precision = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 40)(random));
        const std::string src = RandomNumeral(random, srcBase);
        SCOPED_TRACE(src + " base " + std::to_string(srcBase) + " -> " + std::to_string(trgBase) +
                     " at " + std::to_string(precision));

        const mpq_class x = ExactStrToRational(src, srcBase);
        ASSERT_EQ(x, TextbookValue(src, srcBase));

        const ExactNumber out = TransformExactStr(srcBase, src, trgBase, precision);
        const mpq_class back = ExactStrToRational(out.text, trgBase);
        ++kinds[static_cast<int>(out.kind)];
        if (out.kind == ExactKind::Cut) {
            // Cut, never rounded: short by less than one unit of the last place written.
            mpz_class unit;
            mpz_ui_pow_ui(unit.get_mpz_t(), trgBase, precision);
            EXPECT_GT(x, back);
            EXPECT_LT(x - back, mpq_class(1, unit));
        } else {
            EXPECT_EQ(back, x);
        }
    }
    // The draw reaches every kind often enough to mean something.
    EXPECT_GT(kinds[static_cast<int>(ExactKind::Exact)], 300);
    EXPECT_GT(kinds[static_cast<int>(ExactKind::Periodic)], 300);
    EXPECT_GT(kinds[static_cast<int>(ExactKind::Cut)], 300);
}

// The writer by the schoolbook rule, step by step: the integer part by GMP, then the fraction by
// long division, each remainder remembered. A remainder of 0 after k digits ends the fraction; a
// remainder seen before, after j digits, closes a period begun where it was first seen, and
// is written if j fits within the precision; otherwise the first `precision` digits are written
// and the next one is reported.
ExactNumber ModelWriter(const mpq_class& x, unsigned base, unsigned precision) {
    ExactNumber out;
    const mpz_class q = x.get_den();
    mpz_class whole;
    mpz_class rest;
    mpz_fdiv_qr(whole.get_mpz_t(), rest.get_mpz_t(), x.get_num_mpz_t(), q.get_mpz_t());
    out.text = whole.get_str(-static_cast<int>(base));
    if (rest == 0) return out;
    std::vector<mpz_class> seen;
    std::string digits;
    for (unsigned step = 0; step <= precision; ++step) {
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i] != rest) continue;
            out.kind = ExactKind::Periodic;
            out.prePeriod = i;
            out.period = step - i;
            out.text += "," + digits.substr(0, i) + "(" + digits.substr(i) + ")";
            return out;
        }
        if (rest == 0) {
            out.text += "," + digits;
            return out;
        }
        seen.push_back(rest);
        rest *= base;
        mpz_class digit;
        mpz_fdiv_qr(digit.get_mpz_t(), rest.get_mpz_t(), rest.get_mpz_t(), q.get_mpz_t());
        digits += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[digit.get_ui()];
    }
    out.kind = ExactKind::Cut;
    out.nextDigit = digits.back();
    digits.pop_back();
    out.text += "," + digits;
    return out;
}

// Every path of the writer (machine integers for short numerals, GMP for long ones and for
// periods, and the writer of a rational) against the step-by-step model: the same text, kind,
// pre-period, period and next digit.
TEST(ExactProperty, SameAsTheStepByStepWriter) {
    std::mt19937 random(17);
    const char* const kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    int kinds[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        const auto srcBase =
            static_cast<std::uint8_t>(std::uniform_int_distribution<int>(2, 36)(random));
        auto trgBase = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(2, 36)(random));
        // Bases that share primes often, where the pre-period and the cut are decided.
        if (i % 3 == 0)
            trgBase =
                static_cast<std::uint8_t>(srcBase % 2 == 0 ? 2 * (1 + i % 18) : 3 * (1 + i % 12));
        const auto precision =
            static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 60)(random));
        auto digits = [&](int most) {
            std::string s;
            const int n = std::uniform_int_distribution<int>(0, most)(random);
            for (int k = 0; k < n; ++k)
                s += kDigits[std::uniform_int_distribution<unsigned>(0, srcBase - 1)(random)];
            return s;
        };
        std::string src = digits(20) + "," + digits(i % 2 == 0 ? 8 : 30);
        if (i % 4 == 1) src += "(" + digits(5) + "1)";
        SCOPED_TRACE(src + " base " + std::to_string(srcBase) + " -> " + std::to_string(trgBase) +
                     " at " + std::to_string(precision));

        const ExactNumber model = ModelWriter(TextbookValue(src, srcBase), trgBase, precision);
        for (const ExactNumber& out :
             {TransformExactStr(srcBase, src, trgBase, precision),
              RationalToExactStr(ExactStrToRational(src, srcBase), trgBase, precision)}) {
            EXPECT_EQ(out.text, model.text);
            EXPECT_EQ(out.kind, model.kind);
            EXPECT_EQ(out.prePeriod, model.prePeriod);
            EXPECT_EQ(out.period, model.period);
            EXPECT_EQ(out.nextDigit, model.nextDigit);
        }
        ++kinds[static_cast<int>(model.kind)];
    }
    EXPECT_GT(kinds[static_cast<int>(ExactKind::Exact)], 300);
    EXPECT_GT(kinds[static_cast<int>(ExactKind::Periodic)], 300);
    EXPECT_GT(kinds[static_cast<int>(ExactKind::Cut)], 300);
}

TEST(ExactSizes, LongNumeralsStayExact) {
    // A million-digit integer and a fraction of a hundred thousand digits: the fraction's work
    // is bounded by the precision, whatever the size of the denominator.
    const std::string million = "1" + std::string(999999, '0');
    const ExactNumber big = TransformExactStr(10, million + ",5", 10, 3);
    EXPECT_EQ(big.text, million + ",5");

    const std::string tiny = "0," + std::string(99999, '0') + "1";
    const ExactNumber cut = TransformExactStr(10, tiny, 3, 255);
    EXPECT_EQ(cut.kind, ExactKind::Cut);
    EXPECT_EQ(cut.text, "0," + std::string(255, '0'));
    EXPECT_EQ(cut.nextDigit, '0');
}

}  // namespace
