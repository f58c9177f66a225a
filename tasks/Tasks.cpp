/*
 * Makes reproducible sheets of base conversion exercises with their answers. TaskSheetOf checks
 * the three request texts and calls MakeTasks, which draws random drafts, writes each as box
 * texts, runs them through the same click code that converts typed numbers, and keeps a draft only
 * if that result matches the exact one and the task is not a repeat. Everything random comes from
 * one seeded TaskRandom, so the order and number of draws decide the sheet: adding, removing or
 * reordering a draw changes the tasks an existing seed gives.
 */
#include "tasks/Tasks.h"

#include <array>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include "boxes/BoxClick.h"
#include "conversion/Conversion.h"
#include "exact/ExactCut.h"
#include "rtl/Text.h"

namespace {

using Count = std::uint64_t;

// A task before it is written out: the number is whole + num/den.
struct Draft {
    unsigned srcBase = 10;
    unsigned trgBase = 10;
    Count whole = 0;
    // Zero means an integer task. Otherwise num stays below den, which FractionDigits needs for
    // each quotient to be a single digit.
    Count num = 0;
    Count den = 1;
    unsigned precision = 0;
};

template <std::size_t N>
unsigned Pick(TaskRandom& random, const std::array<unsigned, N>& list) {
    return list[static_cast<std::size_t>(random.below(N))];
}

// Remainders come lowest digit first, so each goes in front: 26 in base 16 gives 10, then 1, hence
// "1A". The loop runs at least once, so 0 becomes "0" and not an empty text.
std::string IntegerNumeral(Count value, unsigned base) {
    std::string digits;
    do {
        digits.insert(0, IntToDigit(static_cast<std::uint8_t>(value % base)));
        value /= base;
    } while (value != 0);
    return digits;
}

// The digits of num/den (below 1) in `base`, if they end within `limit` digits. The numbers here
// are small (a denominator of at most a few hundred), so num · base never overflows.
std::optional<std::string> FractionDigits(Count num, Count den, unsigned base, std::size_t limit) {
    // Long division, one digit a turn: 3/8 in base 2 goes 6/8 → 0, 12/8 → 1 with 4 left, 8/8 → 1
    // with nothing left, giving "011". A zero numerator gives an empty text, which is a success
    // and differs from no value.
    std::string digits;
    while (num != 0) {
        // Tested only while something is left, so a fraction of exactly `limit` digits is still
        // accepted.
        if (digits.size() == limit) return std::nullopt;
        num *= base;
        digits += IntToDigit(static_cast<std::uint8_t>(num / den));
        num %= den;
    }
    return digits;
}

// Bases a student meets, besides 10.
constexpr std::array<unsigned, 11> kHandBases = {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 16};

std::optional<Draft> IntegerDraft(TaskRandom& random) {
    Draft d;
    // The first two cases leave the other base at 10, which kHandBases does not contain, so only
    // the last case can draw equal bases and be refused.
    switch (random.below(3)) {
        case 0:
            d.trgBase = Pick(random, kHandBases);
            break;
        case 1:
            d.srcBase = Pick(random, kHandBases);
            break;
        default:
            d.srcBase = Pick(random, kHandBases);
            d.trgBase = Pick(random, kHandBases);
            if (d.srcBase == d.trgBase) return std::nullopt;
    }
    // From 10 to 9999; precision stays 0, as there is no fraction.
    d.whole = 10 + random.below(9990);
    return d;
}

// Pairs of bases with a prime factor in common: a fraction whose denominator is a power of the
// common factors ends in both.
struct BasePair {
    unsigned srcBase;
    unsigned trgBase;
    unsigned commonRadical;  // the product of the primes dividing both
};
constexpr std::array<BasePair, 16> kFractionPairs = {{{10, 2, 2},
                                                      {10, 4, 2},
                                                      {10, 8, 2},
                                                      {10, 16, 2},
                                                      {2, 10, 2},
                                                      {4, 10, 2},
                                                      {8, 10, 2},
                                                      {16, 10, 2},
                                                      {10, 5, 5},
                                                      {5, 10, 5},
                                                      {10, 12, 2},
                                                      {12, 10, 2},
                                                      {10, 6, 2},
                                                      {6, 10, 2},
                                                      {9, 3, 3},
                                                      {3, 9, 3}}};

std::optional<Draft> FractionDraft(TaskRandom& random) {
    const BasePair& pair =
        kFractionPairs[static_cast<std::size_t>(random.below(kFractionPairs.size()))];
    Draft d;
    d.srcBase = pair.srcBase;
    d.trgBase = pair.trgBase;
    const Count power = 1 + random.below(4);
    // One to four factors of the common radical, so the denominator runs from 2 (2 to the first)
    // to 625 (5 to the fourth).
    for (Count i = 0; i < power; ++i) d.den *= pair.commonRadical;
    // The denominator is at least 2, so the bound is at least 1 and num lies between 1 and den -
    // 1. The fraction may be unreduced, such as 2/4; its digits are the same.
    d.num = 1 + random.below(d.den - 1);
    d.whole = random.below(2) == 0 ? 0 : 1 + random.below(999);
    if (!FractionDigits(d.num, d.den, d.srcBase, 4)) return std::nullopt;
    const std::optional<std::string> answer = FractionDigits(d.num, d.den, d.trgBase, 8);
    if (!answer) return std::nullopt;
    // Up to two places more than the answer needs, so the precision does not reveal its length.
    // The answer has at most 8 digits, so the clamp below cannot cut into it.
    d.precision = static_cast<unsigned>(answer->size() + random.below(3));
    if (d.precision > 8) d.precision = 8;
    return d;
}

std::optional<Draft> PeriodicDraft(TaskRandom& random) {
    // Repeated entries act as weights: 10 is drawn three times in eight.
    constexpr std::array<unsigned, 8> kSources = {10, 10, 10, 2, 3, 5, 8, 16};
    constexpr std::array<unsigned, 10> kTargets = {2, 3, 5, 6, 7, 8, 9, 10, 12, 16};
    Draft d;
    d.srcBase = Pick(random, kSources);
    d.trgBase = Pick(random, kTargets);
    if (d.srcBase == d.trgBase) return std::nullopt;
    const Count digits = 1 + random.below(2);
    // A denominator of the source base or its square gives a numeral of at most two fraction
    // digits, so the typed number is finite and only the answer repeats.
    d.den = digits == 1 ? d.srcBase : d.srcBase * d.srcBase;
    d.num = 1 + random.below(d.den - 1);
    d.whole = random.below(2) == 0 ? 0 : random.below(100);
    // A fraction of a denominator this small that ends at all ends within 8 digits.
    if (FractionDigits(d.num, d.den, d.trgBase, 64)) return std::nullopt;
    // From 3 to 8 places; the repeating answer is cut there.
    d.precision = static_cast<unsigned>(3 + random.below(6));
    return d;
}

// Conversions between binary and octal or hexadecimal, in either direction, where digits can be
// regrouped without division.
std::optional<Draft> GroupsDraft(TaskRandom& random) {
    const unsigned groupBase = random.below(2) == 0 ? 8 : 16;
    const unsigned bitsPerDigit = groupBase == 8 ? 3 : 4;
    const bool toBinary = random.below(2) == 0;
    Draft d;
    d.srcBase = toBinary ? groupBase : 2;
    d.trgBase = toBinary ? 2 : groupBase;
    // At most 4095, which is 12 binary digits: four octal or three hexadecimal ones.
    d.whole = 1 + random.below(4095);
    if (random.below(2) == 0) {
        // An odd numerator: the binary fraction has exactly `bits` digits, at most two groups.
        const Count bits = 1 + random.below(2 * bitsPerDigit);
        d.den = Count{1} << bits;
        // With 3 bits the denominator is 8 and below(4) yields 1, 3, 5 or 7. An even numerator
        // would reduce the fraction and shorten it.
        d.num = 2 * random.below(d.den / 2) + 1;
        const std::optional<std::string> answer = FractionDigits(d.num, d.den, d.trgBase, 8);
        if (!answer) return std::nullopt;
        d.precision = static_cast<unsigned>(answer->size() + random.below(2));
        if (d.precision > 8) d.precision = 8;
    }
    return d;
}

std::optional<Draft> DraftOf(TaskKind kind, TaskRandom& random) {
    switch (kind) {
        case TaskKind::Fraction:
            return FractionDraft(random);
        case TaskKind::Periodic:
            return PeriodicDraft(random);
        case TaskKind::Groups:
            return GroupsDraft(random);
        // Mixed would land here too, but MakeTasks replaces it with a single kind before drafting.
        default:
            return IntegerDraft(random);
    }
}

BoxTexts BoxesOf(const Draft& d) {
    std::string numeral = IntegerNumeral(d.whole, d.srcBase);
    if (d.num != 0) {
        numeral += ',';
        // Dereferenced unchecked, so every draft must have a denominator whose fraction ends in
        // the source base. The builders ensure it by using powers of the common radical, of the
        // source base, or of two with base 2, 8 or 16; a new kind of draft has to do the same.
        numeral += *FractionDigits(d.num, d.den, d.srcBase, 64);
    }
    return {std::to_string(d.srcBase), std::move(numeral), std::to_string(d.trgBase),
            std::to_string(d.precision)};
}

// The task's answer, if the click's result and the exact result cut at the precision agree (and,
// for a periodic task, it has a digit other than 0 after the comma).
std::optional<std::string> AgreedAnswer(const BoxTexts& boxes, unsigned precision, TaskKind kind) {
    const BoxClick click(boxes, OnOutOfMemory::Throw);
    if (!click.converted()) return std::nullopt;
    const ClickPart& exact = click.exact();
    if (exact.fault) return std::nullopt;
    const std::string& result = click.outcome().result;
    // The click's result and the exact digits are compared as text, so a number on which the two
    // conversions differ within the precision is never set as a task.
    if (ExactCutAt(exact.text, precision) != result) return std::nullopt;
    if (kind == TaskKind::Periodic &&
        result.find_first_not_of('0', result.find(',') + 1) == std::string::npos)
        return std::nullopt;
    return result;
}

// Drafts that do not fit are drawn again; so many misses in a row never happen with the drafts
// above, but the loop stays bounded: after them an integer task (which always fits) is taken.
constexpr int kAttempts = 1000;

constexpr std::array<TaskKind, 4> kSingleKinds = {TaskKind::Integer, TaskKind::Fraction,
                                                  TaskKind::Periodic, TaskKind::Groups};

}  // namespace

// TaskKindOf searches these same names and the sheet's fragment is written with them, so renaming
// one makes fragments already handed out unreadable.
std::string_view TaskKindName(TaskKind kind) {
    switch (kind) {
        case TaskKind::Integer:
            return "integer";
        case TaskKind::Fraction:
            return "fraction";
        case TaskKind::Periodic:
            return "periodic";
        case TaskKind::Groups:
            return "groups";
        case TaskKind::Mixed:
            break;
    }
    return "mixed";
}

// The match is exact and case-sensitive: "Fraction" gives none, as does an empty name, which
// TaskSheetOf turns into Mixed before calling.
std::optional<TaskKind> TaskKindOf(std::string_view name) {
    for (const TaskKind kind : {TaskKind::Integer, TaskKind::Fraction, TaskKind::Periodic,
                                TaskKind::Groups, TaskKind::Mixed}) {
        if (TaskKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

namespace {

// Decimal digits only, from 0 to `most`; none for any other text (a sign, a space, nothing).
std::optional<std::uint64_t> DecimalUpTo(std::string_view text, std::uint64_t most) {
    // The loop would otherwise accept an empty text as 0.
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // `most` has to be at least 9, because the unsigned difference below would wrap for a
        // larger digit.
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Checked before the multiplication, so the value never wraps.
        if (value > (most - digit) / 10) return std::nullopt;
        // With most = 255 and value 25, a digit 5 passes, as (255 - 5) / 10 is 25, and gives 255;
        // a digit 6 is refused, as (255 - 6) / 10 is 24. Leading zeros are accepted: "007" is 7.
        value = value * 10 + digit;
    }
    return value;
}

std::string_view KindWords(TaskKind kind) {
    switch (kind) {
        case TaskKind::Integer:
            return "целые числа";
        case TaskKind::Fraction:
            return "конечные дроби";
        case TaskKind::Periodic:
            return "периодические дроби";
        case TaskKind::Groups:
            return "основания 2, 8 и 16";
        case TaskKind::Mixed:
            break;
    }
    return "разные задания";
}

// A text from an address, quoted in a message: at most 40 bytes of it, cut at a character.
std::string Quoted(std::string_view text) {
    std::string quoted = "«";
    if (text.size() <= 40) {
        quoted += text;
    } else {
        // text[end] is the first byte dropped. If it is a UTF-8 continuation byte, the cut falls
        // inside a character, so end moves back to that character's lead byte: a two-byte letter
        // at bytes 39 and 40 leaves 39 bytes.
        std::size_t end = 40;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        quoted += text.substr(0, end);
        quoted += "…";
    }
    quoted += "»";
    return quoted;
}

}  // namespace

// Zero is refused here, since DecimalUpTo accepts it and a sheet needs at least one task.
std::optional<std::size_t> TaskCountOf(std::string_view text) {
    const std::optional<std::uint64_t> count = DecimalUpTo(text, kMaxTasks);
    if (!count || *count == 0) return std::nullopt;
    return static_cast<std::size_t>(*count);
}

std::optional<std::uint64_t> TaskSeedOf(std::string_view text) {
    return DecimalUpTo(text, std::numeric_limits<std::uint64_t>::max());
}

std::string TaskText(const Task& task) {
    std::string text = task.boxes.srcNum;
    // std::stoul throws on text that is not a number, so srcBase must hold decimal digits, as
    // BoxesOf writes it.
    text += rtl::SubscriptNumber(static_cast<unsigned>(std::stoul(task.boxes.srcBase)));
    text += " → в систему с основанием ";
    text += task.boxes.trgBase;
    // A precision of "0" marks an integer task, where mentioning it would only puzzle the student.
    if (task.boxes.trgPrecision != "0") {
        text += ", точность ";
        text += task.boxes.trgPrecision;
    }
    return text;
}

// The count is required, while an empty seed or kind takes its default. Bad input is reported in
// `error`, not thrown.
TaskSheet TaskSheetOf(std::string_view count, std::string_view seed, std::string_view kind) {
    TaskSheet sheet;
    const std::optional<std::size_t> n = TaskCountOf(count);
    const std::optional<std::uint64_t> s = seed.empty() ? kDefaultTaskSeed : TaskSeedOf(seed);
    const std::optional<TaskKind> k = kind.empty() ? TaskKind::Mixed : TaskKindOf(kind);
    // Only the first bad value is reported, in the order count, seed, kind.
    if (!n) {
        sheet.error = "Число заданий должно быть от 1 до ";
        sheet.error += std::to_string(kMaxTasks);
        sheet.error += ", а задано ";
        sheet.error += Quoted(count);
        sheet.error += ".";
    } else if (!s) {
        sheet.error = "Номер варианта должен быть целым от 0 до ";
        sheet.error += std::to_string(std::numeric_limits<std::uint64_t>::max());
        sheet.error += ", а задано ";
        sheet.error += Quoted(seed);
        sheet.error += ".";
    } else if (!k) {
        sheet.error =
            "Вид заданий должен быть integer, fraction, periodic, groups или mixed, а задано ";
        sheet.error += Quoted(kind);
        sheet.error += ".";
    }
    // On an error the sheet goes back with no tasks; past this point all three optionals hold
    // values.
    if (!sheet.error.empty()) return sheet;
    const std::string number = std::to_string(*s);
    sheet.title = "Перевод чисел из одной системы счисления в другую";
    sheet.variant = "Вариант ";
    sheet.variant += number;
    sheet.variant += " (";
    sheet.variant += KindWords(*k);
    sheet.variant += ")";
    sheet.rule =
        "Переведите каждое число в указанную систему счисления. Дробную часть отсекайте "
        "после указанного числа знаков, не округляя; цифры больше 9 пишите буквами A-F.";
    sheet.nameCaption = "Фамилия, имя, класс:";
    sheet.answerCaption = "Ответ:";
    sheet.keyTitle = "Ответы. Вариант ";
    sheet.keyTitle += number;
    // Built from the parsed values, not the texts received, so defaults are spelled out and "007"
    // becomes 7. The fragment therefore names the same sheet even if a default changes later.
    sheet.fragment = "tasks=";
    sheet.fragment += std::to_string(*n);
    sheet.fragment += "&seed=";
    sheet.fragment += number;
    sheet.fragment += "&kind=";
    sheet.fragment += TaskKindName(*k);
    sheet.tasks = MakeTasks(*n, *s, *k);
    return sheet;
}

// This is SplitMix64: the state steps by an odd constant, so it visits all 2^64 values before
// repeating, and the shifts and multiplications scramble a copy of it. Unsigned wrap-around is
// part of the arithmetic. Changing a constant changes the sheet of every seed.
std::uint64_t TaskRandom::next() {
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// Uniform over 0 to bound - 1, by redrawing. For bound 10, 2^64 mod 10 is 6, so draws 0 to 5 are
// thrown away and the rest divide evenly among the ten remainders. A power of two skips nothing. A
// bound of 0 returns 0 without using up a draw.
std::uint64_t TaskRandom::below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // 2^64 mod bound, in 64 bits: the draws below it are the ones a plain remainder would favour.
    const std::uint64_t skip = (0 - bound) % bound;
    std::uint64_t draw = next();
    while (draw < skip) draw = next();
    return draw % bound;
}

std::vector<Task> MakeTasks(std::size_t count, std::uint64_t seed, TaskKind kind) {
    if (count > kMaxTasks) throw std::length_error("MakeTasks: too many tasks");
    TaskRandom random(seed);
    std::vector<Task> tasks;
    tasks.reserve(count);
    std::set<std::string> seen;
    while (tasks.size() < count) {
        // Drawn once per task, outside the retry loop, so a kind whose drafts are often refused
        // still appears as often as the others.
        const TaskKind taskKind =
            kind == TaskKind::Mixed
                ? kSingleKinds[static_cast<std::size_t>(random.below(kSingleKinds.size()))]
                : kind;
        for (int attempt = 0;; ++attempt) {
            const TaskKind drafted = attempt < kAttempts ? taskKind : TaskKind::Integer;
            const std::optional<Draft> draft = DraftOf(drafted, random);
            if (!draft) continue;
            Task task{BoxesOf(*draft), {}};
            // Takes the kind really drafted, so an integer standing in for a periodic task is not
            // held to the periodic condition.
            std::optional<std::string> answer = AgreedAnswer(task.boxes, draft->precision, drafted);
            // The line without its answer is the key for repeats. It is inserted only once an
            // answer is agreed, so refused drafts leave no trace in `seen`. Precision is part of
            // the key: the same number with another precision counts as a different task.
            if (!answer || !seen.insert(TaskLine(task, false)).second) continue;
            task.answer = std::move(*answer);
            tasks.push_back(std::move(task));
            break;
        }
    }
    return tasks;
}

// Tab-separated fields, ending in a newline. MakeTasks also uses the form without the answer to
// detect repeats, so a field dropped here would make distinct tasks look equal.
std::string TaskLine(const Task& task, bool withAnswer) {
    std::string line = task.boxes.srcBase;
    for (const std::string* field :
         {&task.boxes.srcNum, &task.boxes.trgBase, &task.boxes.trgPrecision}) {
        line += '\t';
        line += *field;
    }
    if (withAnswer) {
        line += '\t';
        line += task.answer;
    }
    line += '\n';
    return line;
}
