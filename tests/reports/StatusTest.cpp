// The result's status line: what the digits are worth beside the exact result.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>

#include "boxes/BoxClick.h"
#include "reports/Status.h"

namespace {

// Each row feeds one set of box texts through BoxClick and ResultStatusOf and checks every field
// of the status, so a change to one kind's wording or flags shows up under that row's name.
TEST(ResultStatusOf, EveryKind) {
    // In base 2 this is 1 − 2^-100. A 64-bit significand cannot hold a hundred ones, so the stored
    // value rounds up to exactly 1.
    const std::string hundredOnes = "0," + std::string(100, '1');
    const struct {
        const char* name;
        // The order is source base, number, target base, precision: {"10", "0,1", "2", "20"} asks
        // for decimal 0,1 in binary with 20 digits after the comma.
        BoxTexts boxes;
        // Cut means the digits shown are right but the exact value goes on; Nearby means a shown
        // digit is wrong. The precision can decide between them: 0,1 in binary is Cut at 20 digits
        // and Nearby at 100, because only the longer output reaches the wrong 67th digit.
        ResultKind kind;
        // Set when a base or the precision lay outside 0 to 255 and was read by its low 8 bits, as
        // 266 → 10. It is independent of the kind: a reduced click can still be Exact or Failed,
        // and the text then opens with the reduction.
        bool reduced;
        // Needs a nonzero fraction dropped at precision 0: 255,5 leaves the comma behind, 255,0
        // does not.
        bool trailingComma;
        // Counted from 1 after the comma. For 0,29 at precision 2 the stored value is slightly
        // below, so cutting gives 0,28 and digit 2 is wrong. With Nearby, 0 means the integer part
        // already differs; with the other kinds it means no wrong digit is reported, so read it
        // together with the kind.
        std::size_t firstWrongDigit;
        std::string text;
    } kRows[] = {
        {"exact",
         {"16", "1A,8", "10", "5"},
         ResultKind::Exact,
         false,
         false,
         0,
         "Результат точный."},
        // The exact value is periodic: the line gives its period.
        {"tenth_cut_after_20",
         {"10", "0,1", "2", "20"},
         ResultKind::Cut,
         false,
         false,
         0,
         "Отсечено после 20 цифр после запятой, не округлено; точно: 0,0(0011)₂."},
        // The period does not fit in 3 digits; the line still gives it.
        {"period_longer_than_precision",
         {"10", "0,1", "3", "3"},
         ResultKind::Cut,
         false,
         false,
         0,
         "Отсечено после 3 цифр после запятой, не округлено; точно: 0,(0022)₃."},
        {"finite_but_longer",
         {"10", "0,12345", "10", "3"},
         ResultKind::Cut,
         false,
         false,
         0,
         "Отсечено после 3 цифр после запятой, не округлено; точно: 0,12345₁₀."},
        // The 80-bit real rounds 0,1 up in its 64th bit: the 67th digit is 1, not 0.
        {"tenth_at_precision_100",
         {"10", "0,1", "2", "100"},
         ResultKind::Nearby,
         false,
         false,
         67,
         "80-битное вещественное число хранит близкое значение, поэтому цифры отличаются от "
         "точных с 67-й цифры после запятой; точно: 0,0(0011)₂."},
        {"below_029",
         {"10", "0,29", "10", "2"},
         ResultKind::Nearby,
         false,
         false,
         2,
         "80-битное вещественное число хранит близкое значение, поэтому цифры отличаются от "
         "точных с 2-й цифры после запятой; точно: 0,29₁₀."},
        // A hundred binary ones round to 1: the integer part differs already.
        {"hundred_ones_give_1",
         {"2", hundredOnes, "2", "100"},
         ResultKind::Nearby,
         false,
         false,
         0,
         "80-битное вещественное число хранит близкое значение, поэтому цифры отличаются от "
         "точных уже в целой части; точно: 0,11111111111111111111111111111111111111…"
         "1111111111111111111111111111111111111111₂."},
        {"precision_256_is_0",
         {"10", "12", "2", "256"},
         ResultKind::Exact,
         true,
         false,
         0,
         "Прочитано по младшим 8 битам: точность 256 → 0. Результат точный."},
        {"base_258_is_2",
         {"258", "11", "10", "3"},
         ResultKind::Exact,
         true,
         false,
         0,
         "Прочитано по младшим 8 битам: основание исходного числа 258 → 2. Результат точный."},
        {"minus_one_is_255",
         {"10", "0,5", "266", "-1"},
         ResultKind::Exact,
         true,
         false,
         0,
         "Прочитано по младшим 8 битам: основание результата 266 → 10, точность -1 → 255. "
         "Результат точный."},
        // "$10" is 16 as typed: nothing reduced.
        {"hex_box_not_reduced",
         {"$10", "FF", "10", "0"},
         ResultKind::Exact,
         false,
         false,
         0,
         "Результат точный."},
        {"trailing_comma",
         {"10", "255,5", "10", "0"},
         ResultKind::Cut,
         false,
         true,
         0,
         "Точность 0: дробная часть отброшена, от неё осталась только запятая; точно: 255,5₁₀."},
        // No fraction, no comma: the window writes none.
        {"no_fraction_no_comma",
         {"10", "255,0", "10", "0"},
         ResultKind::Exact,
         false,
         false,
         0,
         "Результат точный."},
        {"past_2_to_63_less_1",
         {"16", "FFFFFFFFFFFFFFFF", "10", "0"},
         ResultKind::TooLarge,
         false,
         false,
         0,
         "Целая часть больше 2⁶³−1, через 80-битное число её не перевести; точный ответ: "
         "18446744073709551615₁₀."},
        {"past_the_extended_range",
         {"10", "1" + std::string(5000, '0'), "16", "0"},
         ResultKind::TooLarge,
         false,
         false,
         0,
         "Число не помещается в 80-битное вещественное, через которое идёт перевод; точный "
         "ответ: "
         "31E20801036510F3C591FDE5361DC61998789670…0000000000000000000000000000000000000000₁₆."},
        {"failed",
         {"10", "12.5", "2", "5"},
         ResultKind::Failed,
         false,
         false,
         0,
         "Перевод не удался."},
        {"failed_on_a_reduced_base",
         {"10", "5", "256", "3"},
         ResultKind::Failed,
         true,
         false,
         0,
         "Прочитано по младшим 8 битам: основание результата 256 → 0. Перевод не удался."},
        {"base_past_36",
         {"10", "1", "100", "3"},
         ResultKind::Unchecked,
         false,
         false,
         0,
         "Сверить результат с точным нельзя: точный перевод знает основания от 2 до 36."},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        // The checks below are EXPECT, not ASSERT, so one wrong field hides neither the others nor
        // the later rows.
        const ResultStatus status = ResultStatusOf(BoxClick(row.boxes));
        EXPECT_EQ(status.kind, row.kind);
        EXPECT_EQ(status.reduced, row.reduced);
        EXPECT_EQ(status.trailingComma, row.trailingComma);
        EXPECT_EQ(status.firstWrongDigit, row.firstWrongDigit);
        EXPECT_EQ(status.text, row.text);
    }
}

TEST(ResultStatusOf, OutOfMemoryIsAFailure) {
    // The texts are fetched by a callable, so the exception arises while the click is being made,
    // and Of must turn it into a failed click instead of letting it out. The return type is
    // spelled out because a body that only throws would deduce void.
    const BoxClick click = BoxClick::Of([]() -> BoxTexts { throw std::bad_alloc(); });
    const ResultStatus status = ResultStatusOf(click);
    EXPECT_EQ(status.kind, ResultKind::Failed);
    // No reduction sentence comes first, since no box text was ever obtained.
    EXPECT_EQ(status.text, "Перевод не удался.");
}

// The result has a value only when the number read differs from the number typed, so callers can
// use its presence as the test for a reduction.
TEST(ByteReduction, OnlyWhereTheRuleChangedTheNumber) {
    EXPECT_EQ(ByteReduction("256"), "256 → 0");
    // Negative numbers wrap as well: −1 + 256 = 255.
    EXPECT_EQ(ByteReduction("-1"), "-1 → 255");
    // The left side is the decimal value, not the typed spelling: $102 is 258, and 258 − 256 = 2.
    EXPECT_EQ(ByteReduction("$102"), "258 → 2");
    // The largest number that fits in 8 bits, hence unchanged.
    EXPECT_EQ(ByteReduction("255"), std::nullopt);
    EXPECT_EQ(ByteReduction("0"), std::nullopt);
    EXPECT_EQ(ByteReduction("$10"), std::nullopt);
    // Text that is no number gives no reduction; the failure is reported elsewhere, by the
    // conversion's kind.
    EXPECT_EQ(ByteReduction("q"), std::nullopt);
    EXPECT_EQ(ByteReduction(""), std::nullopt);
}

}  // namespace
