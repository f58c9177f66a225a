#pragma once
// Tasks for hand work, made from a seed: each task is the four box texts and its right answer.
// The numbers are small enough to work by hand: an integer part of at most four decimal digits,
// a fraction of a few digits, a precision of at most 8. A task is kept only when the click's
// answer (through the 80-bit real) and the exact answer cut at the precision are the same, so a
// student's hand result and the key agree.
//
// The choice is made by our own generator (splitmix64) with integer-only range reduction: no
// standard distribution and no floating point, so the same seed gives the same tasks on every
// machine and build. The tasks of a smaller count are the first tasks of a larger one.
//   MakeTasks(2, 7, TaskKind::Integer)  -> {"10", "6256", "2", "0"} -> "1100001110000",
//                                          {"10", "4585", "9", "0"} -> "6254"
//   MakeTasks(1, 7, TaskKind::Periodic) -> {"16", "0,4", "7", "6"} -> "0,151515"
//   MakeTasks(1, 7, TaskKind::Fraction) -> {"16", "B3,8", "10", "1"} -> "179,5"
//   MakeTasks(0, 7, TaskKind::Mixed)    -> no task
//
// Kinds:
//   integer   a whole number from 10 to 9999 (written in the source base), precision 0
//   fraction  a fraction that ends in both bases, at most 4 digits typed and 8 in the answer,
//             the precision as long as the answer's fraction or up to 2 digits longer
//   periodic  a fraction of 1 or 2 digits typed that never ends in the target base, cut at a
//             precision from 3 to 8; its answer has a digit other than 0 after the comma
//   groups    base 2 to 8 or 16 and back, a whole part up to 4095, sometimes a fraction of up to
//             two groups of binary digits; every answer ends
//   mixed     each task one of the four kinds above
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boxes/Boxes.h"

enum class TaskKind { Integer, Fraction, Periodic, Groups, Mixed };

// The kind's name as written on the command line and in the page's address.
//   TaskKindName(TaskKind::Groups) -> "groups"
std::string_view TaskKindName(TaskKind kind);

// The kind of a name; none for any other text (names are lower case).
//   TaskKindOf("periodic") -> TaskKind::Periodic      TaskKindOf("Mixed") -> none
std::optional<TaskKind> TaskKindOf(std::string_view name);

// The most tasks one call makes.
inline constexpr std::size_t kMaxTasks = 10000;

// The seed when none is given.
inline constexpr std::uint64_t kDefaultTaskSeed = 1;

struct Task {
    BoxTexts boxes;      // the four box texts: "10", "25", "2", "0"
    std::string answer;  // the right answer: "11001"
};

// `count` tasks of `kind` from `seed`, no two alike. Throws std::length_error for a count above
// kMaxTasks; memory running out is thrown as std::bad_alloc.
std::vector<Task> MakeTasks(std::size_t count, std::uint64_t seed, TaskKind kind);

// A task as one line of the batch input, the answer as a fifth column when asked, with '\n'.
//   TaskLine({{"10", "25", "2", "0"}, "11001"}, false) -> "10\t25\t2\t0\n"
//   TaskLine({{"10", "25", "2", "0"}, "11001"}, true)  -> "10\t25\t2\t0\t11001\n"
std::string TaskLine(const Task& task, bool withAnswer);

// The count of tasks a text asks for: decimal digits only, from 1 to kMaxTasks; none otherwise.
//   TaskCountOf("20") -> 20     TaskCountOf("0") -> none     TaskCountOf("+5") -> none
std::optional<std::size_t> TaskCountOf(std::string_view text);

// The seed a text gives: decimal digits only, from 0 to 2^64 - 1; none otherwise.
//   TaskSeedOf("18446744073709551615") -> 2^64 - 1     TaskSeedOf("18446744073709551616") -> none
std::optional<std::uint64_t> TaskSeedOf(std::string_view text);

// A task in words, for a sheet: the numeral with its base in subscript, the target base and, for
// a precision above 0, the precision.
//   TaskText({{"8", "1021,64", "2", "4"}, …}) -> "1021,64₈ → в систему с основанием 2, точность 4"
//   TaskText({{"10", "25", "2", "0"}, …})     -> "25₁₀ → в систему с основанием 2"
std::string TaskText(const Task& task);

// A printable sheet of tasks for the texts an address holds (tasks=20&seed=7&kind=mixed): an
// empty seed or kind is the default. Either the error, in words, or everything else.
//   TaskSheetOf("20", "7", "")  -> variant "Вариант 7 (разные задания)", 20 tasks, fragment
//                                  "tasks=20&seed=7&kind=mixed"
//   TaskSheetOf("0", "", "")    -> error "Число заданий должно быть от 1 до 10000, а задано «0»."
// Memory running out is thrown as std::bad_alloc.
struct TaskSheet {
    std::string error;  // why there is no sheet; empty when there is one
    std::string title;  // "Перевод чисел из одной системы счисления в другую"
    std::string variant;  // "Вариант 7 (разные задания)"
    std::string rule;     // what to do, in one sentence
    std::string nameCaption;  // "Фамилия, имя, класс:", before the room for the student's name
    std::string answerCaption;  // "Ответ:", before the room to write
    std::string keyTitle;       // "Ответы. Вариант 7"
    std::string fragment;       // the address's part that gives this sheet again
    std::vector<Task> tasks;
};
TaskSheet TaskSheetOf(std::string_view count, std::string_view seed, std::string_view kind);

// The generator behind the tasks: splitmix64, all in 64-bit unsigned integers.
//   TaskRandom(0).next() -> 0xE220A8397B1DCDAF
class TaskRandom {
public:
    explicit TaskRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();

    // A number from 0 to bound - 1, every one equally likely: draws below 2^64 mod bound are
    // drawn again, so the remainder is unbiased. A bound of 0 gives 0.
    std::uint64_t below(std::uint64_t bound);

private:
    std::uint64_t state_;
};
