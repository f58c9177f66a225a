/*
 * Checks the generated exercises against arithmetic written here. The first tests fix the random
 * draws, kind names and line layout; the next ones require MakeTasks to be repeatable, limited in
 * size and free of duplicates. The central test reads each numeral into a whole part plus a
 * fraction, writes the expected answer from it, and compares both the stored answer and the one
 * BoxClick computes. The last tests cover the texts around a list: count and seed parsing,
 * exercise wording, and the sheet with its error messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "boxes/BoxClick.h"
#include "tasks/Tasks.h"

namespace {

// The published splitmix64 sequence for seed 0.
TEST(TaskRandom, IsSplitMix64) {
    // One generator gives all four values, so their order matters: a draw added or skipped would
    // shift every later expectation.
    TaskRandom random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFu);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4u);
    EXPECT_EQ(random.next(), 0x06C45D188009454Fu);
    EXPECT_EQ(random.next(), 0xF88BB8A8724C81ECu);
}

// With bound 10 and seed 7 the eight remainders are compared in order. The large bound then makes
// rejection visible, which a small bound would almost never do.
TEST(TaskRandom, BelowIsTheRemainderOfAnUnbiasedDraw) {
    TaskRandom tens(7);
    std::vector<std::uint64_t> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(tens.below(10));
    EXPECT_THAT(drawn, testing::ElementsAre(7, 4, 6, 3, 4, 5, 8, 2));

    // 2^64 mod (2^63 + 1) is 2^63 - 1: the second and third draws of seed 0 lie below it and
    // are drawn again; a plain remainder would have taken them.
    TaskRandom halves(0);
    const std::uint64_t bound = (std::uint64_t{1} << 63) + 1;
    // The first draw is accepted and reduced once: 0xE220A8397B1DCDAF minus 0x8000000000000001 is
    // 0x6220A8397B1DCDAE. The next call passes over two draws and reduces the fourth,
    // 0xF88BB8A8724C81EC, in the same way.
    EXPECT_EQ(halves.below(bound), 0x6220A8397B1DCDAEu);
    EXPECT_EQ(halves.below(bound), 0x788BB8A8724C81EBu);

    TaskRandom edges(3);
    // A bound of 0 has no remainder to take, so the expected answer is 0 rather than a division by
    // zero.
    EXPECT_EQ(edges.below(0), 0u);
    EXPECT_EQ(edges.below(1), 0u);
}

// Names match whole and in lower case: "Mixed", the empty text and "integers" give no kind instead
// of the nearest one.
TEST(TaskKind, NamesRoundTrip) {
    for (const TaskKind kind : {TaskKind::Integer, TaskKind::Fraction, TaskKind::Periodic,
                                TaskKind::Groups, TaskKind::Mixed}) {
        EXPECT_EQ(TaskKindOf(TaskKindName(kind)), kind);
    }
    EXPECT_EQ(TaskKindName(TaskKind::Groups), "groups");
    EXPECT_EQ(TaskKindOf("Mixed"), std::nullopt);
    EXPECT_EQ(TaskKindOf(""), std::nullopt);
    EXPECT_EQ(TaskKindOf("integers"), std::nullopt);
}

// The columns are source base, numeral, target base and precision, separated by tabs. The flag
// adds the answer as a fifth column, and the line ends with a newline either way.
TEST(TaskLine, FourOrFiveColumns) {
    const Task task{{"10", "25", "2", "0"}, "11001"};
    EXPECT_EQ(TaskLine(task, false), "10\t25\t2\t0\n");
    EXPECT_EQ(TaskLine(task, true), "10\t25\t2\t0\t11001\n");
}

// Lists are compared as joined lines with answers, so a difference in any column shows. Since
// every line ends with a newline, the first 15 tasks of the longer list must equal the shorter
// list exactly for the prefix check to pass.
TEST(MakeTasks, SameSeedSameTasksAndAShorterListIsAPrefix) {
    const std::vector<Task> first = MakeTasks(40, 7, TaskKind::Mixed);
    const std::vector<Task> again = MakeTasks(40, 7, TaskKind::Mixed);
    const std::vector<Task> fewer = MakeTasks(15, 7, TaskKind::Mixed);
    const std::vector<Task> other = MakeTasks(40, 8, TaskKind::Mixed);
    ASSERT_EQ(first.size(), 40u);
    ASSERT_EQ(fewer.size(), 15u);
    std::string firstLines, againLines, fewerLines, otherLines;
    for (const Task& t : first) firstLines += TaskLine(t, true);
    for (const Task& t : again) againLines += TaskLine(t, true);
    for (const Task& t : fewer) fewerLines += TaskLine(t, true);
    for (const Task& t : other) otherLines += TaskLine(t, true);
    EXPECT_EQ(firstLines, againLines);
    EXPECT_EQ(firstLines.substr(0, fewerLines.size()), fewerLines);
    EXPECT_NE(firstLines, otherLines);
    EXPECT_TRUE(MakeTasks(0, 7, TaskKind::Mixed).empty());
}

// One task above the limit must throw, not return a shortened list. The cast only discards the
// result.
TEST(MakeTasks, RefusesMoreThanTheMost) {
    EXPECT_THROW(static_cast<void>(MakeTasks(kMaxTasks + 1, 1, TaskKind::Integer)),
                 std::length_error);
}

// An independent model of the right answer: the numeral read into a fraction of 64-bit integers,
// the integer part written by division, the fraction digits by multiplication, cut (never
// rounded) at the precision and stopped where the fraction ends.
struct Fraction {
    // The value is whole + num/den, with the fraction left unreduced: "B3,8" in base 16 gives
    // whole 179, num 8, den 16. fractionDigits counts the digits as written, including trailing
    // zeros, and hasComma tells "5," from "5".
    std::uint64_t whole = 0;
    std::uint64_t num = 0;
    std::uint64_t den = 1;
    std::size_t fractionDigits = 0;
    bool hasComma = false;
};

// Expects a decimal digit or a capital letter. A lower-case 'a' would come out as 42, which the
// check against the base in ReadNumeral reports.
unsigned DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    return static_cast<unsigned>(c - 'A' + 10);
}

// Digits before the comma build whole; each digit after it also multiplies den by the base.
// Nothing guards against overflow, so this suits only short numerals like those the bounds below
// allow. The digit check is an EXPECT because a fatal ASSERT cannot be used in a function that
// returns a value.
Fraction ReadNumeral(const std::string& numeral, unsigned base) {
    Fraction f;
    bool afterComma = false;
    for (const char c : numeral) {
        if (c == ',') {
            afterComma = f.hasComma = true;
            continue;
        }
        const unsigned digit = DigitValue(c);
        EXPECT_LT(digit, base) << numeral;
        if (afterComma) {
            f.num = f.num * base + digit;
            f.den *= base;
            ++f.fractionDigits;
        } else {
            f.whole = f.whole * base + digit;
        }
    }
    return f;
}

// For 179 + 8/16 in base 10 at precision 1, the whole part gives "179", then 8·10 = 80 gives digit
// 80/16 = 5 and remainder 0, so the text is "179,5". The base must be from 2 to 16, because
// kDigits has sixteen entries and whole must shrink at each division.
std::string ModelAnswer(const Fraction& f, unsigned base, unsigned precision) {
    const char* const kDigits = "0123456789ABCDEF";
    std::string text;
    std::uint64_t whole = f.whole;
    // Remainders arrive lowest digit first, hence the insertion at the front. The loop body runs
    // at least once, so a whole part of zero is written as "0".
    do {
        text.insert(text.begin(), kDigits[whole % base]);
        whole /= base;
    } while (whole != 0);
    if (f.num == 0) return text;
    text += ',';
    std::uint64_t num = f.num;
    for (unsigned i = 0; i < precision && num != 0; ++i) {
        num *= base;
        // num stays below den before each multiplication, so the quotient is below the base and is
        // a valid index.
        text += kDigits[num / f.den];
        num %= f.den;
    }
    return text;
}

// Where a fraction of the answer ends: true if num/den has a finite expansion in `base`.
bool Ends(std::uint64_t num, std::uint64_t den, unsigned base) {
    // Each step keeps the remainder after one more digit. 8/16 in base 10 reaches 0 at once; 1/10
    // in base 2 runs 2, 4, 8, 6, 2 and repeats. Sixty-four steps suffice here: eight digits in a
    // base up to 16 give a denominator of at most 2^32, so a finite expansion has at most 32
    // binary digits.
    for (int i = 0; i < 64 && num != 0; ++i) num = num * base % den;
    return num == 0;
}

// Counts the characters after the comma: 1 for "179,5", 0 when there is no comma.
std::size_t FractionLength(const std::string& answer) {
    const std::size_t comma = answer.find(',');
    return comma == std::string::npos ? 0 : answer.size() - comma - 1;
}

// Pairs a kind with its label for failure traces; the bounds themselves are in the switch of the
// test below.
struct KindBounds {
    const char* name;
    TaskKind kind;
};
const KindBounds kKinds[] = {{"integer", TaskKind::Integer},
                             {"fraction", TaskKind::Fraction},
                             {"periodic", TaskKind::Periodic},
                             {"groups", TaskKind::Groups},
                             {"mixed", TaskKind::Mixed}};

// Checks common to all kinds come first, then those of the row's kind. The traces name the kind,
// the seed and the full task line, so a failure can be reproduced.
TEST(MakeTasks, EveryKindStaysInItsBoundsAndEveryAnswerIsRight) {
    for (const KindBounds& row : kKinds) {
        SCOPED_TRACE(row.name);
        for (std::uint64_t seed : {0u, 1u, 7u, 12345u}) {
            SCOPED_TRACE(seed);
            for (const Task& task : MakeTasks(60, seed, row.kind)) {
                const BoxTexts& b = task.boxes;
                SCOPED_TRACE(TaskLine(task, true));
                const int srcBase = std::stoi(b.srcBase);
                const int trgBase = std::stoi(b.trgBase);
                const int precision = std::stoi(b.trgPrecision);
                // These are fatal because the model divides by the bases and indexes digits with
                // them. The precision is likewise checked for a negative value before its cast to
                // unsigned, where -1 would become a huge count.
                ASSERT_GE(srcBase, 2);
                ASSERT_LE(srcBase, 16);
                ASSERT_GE(trgBase, 2);
                ASSERT_LE(trgBase, 16);
                EXPECT_NE(srcBase, trgBase);
                ASSERT_GE(precision, 0);
                EXPECT_LE(precision, 8);
                const Fraction f = ReadNumeral(b.srcNum, static_cast<unsigned>(srcBase));
                EXPECT_LE(f.whole, 9999u);        // at most four decimal digits
                EXPECT_LE(f.fractionDigits, 8u);  // two groups of four binary digits
                EXPECT_FALSE(f.hasComma && f.num == 0) << "a comma with no fraction";

                // Right by the model, and the same as the click's result and its exact result.
                EXPECT_EQ(task.answer, ModelAnswer(f, static_cast<unsigned>(trgBase),
                                                   static_cast<unsigned>(precision)));
                // Feeds the same boxes through the program's own conversion, so the stored answer
                // must agree with two separate computations.
                const BoxClick click(b);
                EXPECT_EQ(click.outcome().result, task.answer);

                const bool ends = Ends(f.num, f.den, static_cast<unsigned>(trgBase));
                switch (row.kind) {
                    case TaskKind::Integer:
                        EXPECT_FALSE(f.hasComma);
                        EXPECT_GE(f.whole, 10u);
                        EXPECT_EQ(precision, 0);
                        break;
                    case TaskKind::Fraction:
                        EXPECT_NE(f.num, 0u);
                        EXPECT_LE(f.fractionDigits, 4u);
                        EXPECT_TRUE(ends);
                        EXPECT_LE(FractionLength(task.answer), static_cast<std::size_t>(precision));
                        // The model cuts at the precision, so its agreement alone would not reveal
                        // a lost digit. Equality with the exact text shows that the precision
                        // holds the whole fraction.
                        EXPECT_EQ(click.exact().text, task.answer);
                        break;
                    case TaskKind::Periodic:
                        EXPECT_NE(f.num, 0u);
                        EXPECT_LE(f.fractionDigits, 2u);
                        EXPECT_FALSE(ends);
                        EXPECT_GE(precision, 3);
                        // A fraction that never ends leaves a remainder after every digit, so the
                        // answer must fill the precision exactly.
                        EXPECT_EQ(FractionLength(task.answer), static_cast<std::size_t>(precision));
                        EXPECT_NE(task.answer.find_first_not_of("0", task.answer.find(',') + 1),
                                  std::string::npos)
                            << "only zeros after the comma";
                        break;
                    case TaskKind::Groups:
                        // One side is always base 2 and the other 8 or 16, so a digit maps to a
                        // group of 3 or 4 bits and the fraction must end.
                        EXPECT_TRUE((srcBase == 2 && (trgBase == 8 || trgBase == 16)) ||
                                    (trgBase == 2 && (srcBase == 8 || srcBase == 16)));
                        EXPECT_TRUE(ends);
                        EXPECT_EQ(click.exact().text, task.answer);
                        break;
                    // No bounds of its own; only the common checks above apply.
                    case TaskKind::Mixed:
                        break;
                }
            }
        }
    }
}

// Answers are left out of the lines, so tasks count as alike when their four boxes match. Sorting
// puts equal lines side by side, where adjacent_find would find them.
TEST(MakeTasks, NoTwoTasksAlike) {
    const std::vector<Task> tasks = MakeTasks(2000, 5, TaskKind::Periodic);
    std::vector<std::string> lines;
    for (const Task& t : tasks) lines.push_back(TaskLine(t, false));
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
}

}  // namespace

namespace {

// Each text goes through both parsers, since their ranges differ: "0" is a seed but no count, and
// "10001" is too large only as a count.
TEST(TaskCountAndSeed, DecimalDigitsOnlyWithinTheBounds) {
    struct Row {
        const char* name;
        const char* text;
        std::optional<std::size_t> count;
        std::optional<std::uint64_t> seed;
    };
    const Row rows[] = {
        {"one", "1", 1, 1},
        {"zero_is_a_seed_but_no_count", "0", std::nullopt, 0},
        {"most_tasks", "10000", 10000, 10000},
        {"one_task_too_many", "10001", std::nullopt, 10001},
        {"leading_zeros", "007", 7, 7},
        {"most_seed", "18446744073709551615", std::nullopt, UINT64_MAX},
        // One above 2^64 - 1 would wrap to 0 without the check before the multiplication.
        {"seed_wraps", "18446744073709551616", std::nullopt, std::nullopt},
        {"empty", "", std::nullopt, std::nullopt},
        {"sign", "+5", std::nullopt, std::nullopt},
        {"minus", "-1", std::nullopt, std::nullopt},
        {"space", " 5", std::nullopt, std::nullopt},
        {"hexadecimal", "0x10", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TaskCountOf(row.text), row.count);
        EXPECT_EQ(TaskSeedOf(row.text), row.seed);
    }
}

// The source base becomes a subscript, and the precision is mentioned only when it is not "0". The
// answer never appears in the text.
TEST(TaskText, NumeralWithItsBaseThenTheTarget) {
    EXPECT_EQ(TaskText({{"8", "1021,64", "2", "4"}, "1000010001,1101"}),
              "1021,64₈ → в систему с основанием 2, точность 4");
    EXPECT_EQ(TaskText({{"10", "25", "2", "0"}, "11001"}), "25₁₀ → в систему с основанием 2");
    EXPECT_EQ(TaskText({{"16", "B3,8", "10", "1"}, "179,5"}),
              "B3,8₁₆ → в систему с основанием 10, точность 1");
}

// An empty seed stands for 1 and an empty kind for mixed. The fragment spells out the values used,
// so defaults appear in it too.
TEST(TaskSheetOf, TheSheetOfAnAddress) {
    const TaskSheet sheet = TaskSheetOf("20", "7", "");
    EXPECT_EQ(sheet.error, "");
    EXPECT_EQ(sheet.variant, "Вариант 7 (разные задания)");
    EXPECT_EQ(sheet.keyTitle, "Ответы. Вариант 7");
    EXPECT_EQ(sheet.nameCaption, "Фамилия, имя, класс:");
    EXPECT_EQ(sheet.fragment, "tasks=20&seed=7&kind=mixed");
    ASSERT_EQ(sheet.tasks.size(), 20u);
    const std::vector<Task> same = MakeTasks(20, 7, TaskKind::Mixed);
    for (std::size_t i = 0; i < same.size(); ++i)
        EXPECT_EQ(TaskLine(sheet.tasks[i], true), TaskLine(same[i], true));

    const TaskSheet byDefault = TaskSheetOf("3", "", "groups");
    EXPECT_EQ(byDefault.fragment, "tasks=3&seed=1&kind=groups");
    EXPECT_EQ(byDefault.variant, "Вариант 1 (основания 2, 8 и 16)");
}

// Texts are checked in the order count, seed, kind, and only the first wrong one is reported: the
// "count_first" row has all three wrong but names the count. A refused sheet has neither tasks nor
// a fragment.
TEST(TaskSheetOf, WrongTextsAreNamed) {
    struct Row {
        const char* name;
        const char* count;
        const char* seed;
        const char* kind;
        const char* error;
    };
    const Row rows[] = {
        {"no_count", "", "", "", "Число заданий должно быть от 1 до 10000, а задано «»."},
        {"count_first", "0", "x", "y", "Число заданий должно быть от 1 до 10000, а задано «0»."},
        {"seed", "5", "-1", "y",
         "Номер варианта должен быть целым от 0 до 18446744073709551615, а задано «-1»."},
        {"kind", "5", "1", "Mixed",
         "Вид заданий должен быть integer, fraction, periodic, groups или mixed, а задано "
         "«Mixed»."},
        // A long text is cut at a character, not inside the two bytes of a letter.
        {"long_quote", "5", "1", "xааааааааааааааааааааааааааааааааааааааааааааааааа",
         "Вид заданий должен быть integer, fraction, periodic, groups или mixed, а задано "
         "«x"
         "ааааааааааааааааааа…»."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TaskSheet sheet = TaskSheetOf(row.count, row.seed, row.kind);
        EXPECT_EQ(sheet.error, row.error);
        EXPECT_TRUE(sheet.tasks.empty());
        EXPECT_EQ(sheet.fragment, "");
    }
}

}  // namespace
