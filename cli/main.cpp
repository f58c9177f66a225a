// radixconv-cli: the window's conversion from the command line.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boxes/BoxClick.h"
#include "boxes/Boxes.h"
#include "check/Check.h"
#include "boxes/Fault.h"
#include "boxes/Memory.h"
#include "boxes/Outcome.h"
#include "tasks/Tasks.h"
#include "cli/Batch.h"
#include "cli/ExitStatus.h"
#include "cli/Io.h"
#include "cli/Version.h"
#include "rtl/Text.h"

namespace {

// The options, each name written here once: the reading of the arguments, the messages about
// them and the usage and help take it from here.
constexpr std::string_view kExactOption = "--exact";
constexpr std::string_view kStepsOption = "--steps";
constexpr std::string_view kBatchOption = "--batch";
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kShortHelpOption = "-h";
constexpr std::string_view kVersionOption = "--version";
constexpr std::string_view kTasksOption = "--tasks";
constexpr std::string_view kSeedOption = "--seed";
constexpr std::string_view kKindOption = "--kind";
constexpr std::string_view kAnswersOption = "--answers";
constexpr std::string_view kCheckOption = "--check";
// Not an option: every argument after it is a value.
constexpr std::string_view kValuesFollow = "--";

constexpr std::string_view kOptions[] = {kExactOption, kStepsOption,     kBatchOption,
                                         kHelpOption,  kShortHelpOption, kVersionOption,
                                         kTasksOption, kCheckOption};

bool IsOption(std::string_view text) {
    return std::find(std::begin(kOptions), std::end(kOptions), text) != std::end(kOptions);
}

// The options that are the whole call: the help and the version.
bool StandsAlone(std::string_view text) {
    return text == kHelpOption || text == kShortHelpOption || text == kVersionOption;
}

// The reason when such an option comes with other arguments.
std::string NotAloneReason(const std::string& option) {
    return option + " нельзя сочетать с другими аргументами";
}

// The parts joined into a text of their own, for a message made whole (rtl::Append).
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    rtl::Append(text, parts);
    return text;
}

// The forms of a call, one a line.
std::string UsageText() {
    constexpr std::string_view kCall = "  radixconv-cli ";
    constexpr std::string_view kValues = "ОСНОВАНИЕ ЧИСЛО ОСНОВАНИЕ_РЕЗУЛЬТАТА ТОЧНОСТЬ";
    std::string text = "Использование:\n";
    rtl::Append(text, {kCall, kValues, "\n"});
    rtl::Append(text, {kCall, kBatchOption, "\n"});
    rtl::Append(text, {kCall, "[", kExactOption, "] [", kStepsOption, "] ", kValues, "\n"});
    rtl::Append(text, {kCall, kExactOption, " ", kBatchOption, "\n"});
    rtl::Append(text, {kCall, kTasksOption, " N [", kSeedOption, " S] [", kKindOption, " ВИД] [",
                       kAnswersOption, "]\n"});
    rtl::Append(text, {kCall, kCheckOption, " ", kValues, " ОТВЕТ\n"});
    rtl::Append(text, {kCall, kCheckOption, " ", kBatchOption, "\n"});
    rtl::Append(text, {kCall, kShortHelpOption, " | ", kHelpOption, " | ", kVersionOption, "\n"});
    return text;
}

constexpr char kHelpIntroduction[] =
    "\n"
    "Переводит неотрицательное число из одной позиционной системы счисления в другую\n"
    "так же, как окно программы radixconv: через 80-битное вещественное число, с отсечением\n"
    "дробной части после ТОЧНОСТИ цифр. Цифры 0-9 и A-F, дробная часть после запятой: 1A,8.\n"
    "Четыре аргумента читаются как четыре поля окна, в том числе с ошибками; аргумент,\n"
    "начинающийся с \"-\", тоже значение (точность -1 означает 255). Аргумент \"--\" в начале\n"
    "заставляет читать все следующие аргументы как значения.\n"
    "\n";

// Each option's lines in the help: its name, then its text in a column of its own.
struct OptionHelp {
    std::string_view name;
    std::string_view text;  // its lines, each ending with a newline
};
constexpr OptionHelp kOptionHelp[] = {
    {kBatchOption,
     "читать строки со стандартного ввода: четыре поля через табуляцию в том же\n"
     "порядке; на каждую строку ввода одна строка вывода: результат или\n"
     "\"error: \" и сообщение об ошибке (управляющие символы и байты не UTF-8\n"
     "в нём пишутся как \\xHH, символы C1 и управления направлением текста -\n"
     "как \\u{HHHH}); о неверном символе числа - ещё строка в стандартном\n"
     "потоке ошибок с номером строки ввода и местом символа (не больше 100).\n"
     "Строка длиннее 16 МиБ (16777216 байт) пропускается до конца с одной\n"
     "строкой \"error: \". Метка порядка байтов UTF-8 в начале пропускается;\n"
     "ввод в UTF-16 или UTF-32 не читается (код 1): сохраните файл в UTF-8.\n"
     "Файл, который одновременно ввод и вывод, не читается (код 2). Каждая\n"
     "запись содержит только целые строки. SIGINT, SIGTERM и SIGHUP\n"
     "прекращают чтение: готовые ответы выводятся, и программа завершается\n"
     "тем же сигналом. На терминале ответ выводится сразу после ввода\n"
     "строки; Ctrl-D в начале строки завершает ввод\n"},
    {kExactOption,
     "точный режим: без 80-битного числа, через рациональные дроби; основания\n"
     "от 2 до 36, цифры 0-9 и A-Z, в конце дробной части может стоять период\n"
     "в скобках: 0,1(6). Первая строка - результат (периодическая дробь\n"
     "пишется с периодом в скобках: 0,(0022)), вторая - статус: \"точно\",\n"
     "\"периодическая дробь: предпериод N, период M\" или \"отсечено, следующая\n"
     "цифра D\". С --batch результат и статус в одной строке через табуляцию\n"},
    {kStepsOption,
     "показать ход перевода: чтение числа по разрядам (FF,8₁₆ = 15·16¹ + ...),\n"
     "короткий путь цифра за цифрой, если оба основания - степени одного\n"
     "(16 и 2: F → 1111), деление целой части на основание результата\n"
     "(частные и остатки) и умножение дробной части (произведения и цифры),\n"
     "затем результат; без --exact - с теми 80-битными значениями, которые\n"
     "использует перевод\n"},
    {kTasksOption,
     "вывести N заданий для перевода вручную (N от 1 до 10000): строки из\n"
     "четырёх полей через табуляцию, как их читает --batch; целая часть не\n"
     "длиннее четырёх десятичных цифр, точность не больше 8, и ответ через\n"
     "80-битное число совпадает с точным, отсечённым на этой точности.\n"
     "--seed S - номер варианта, целое от 0 до 18446744073709551615 (по\n"
     "умолчанию 1): с тем же номером те же задания на любой машине;\n"
     "--kind ВИД - integer (целые числа), fraction (конечные дроби), periodic\n"
     "(периодические дроби с точностью), groups (основание 2 и 8 или 16)\n"
     "или mixed (все вместе, по умолчанию); --answers - пятым полем\n"
     "правильный ответ\n"},
    {kCheckOption,
     "проверить ответ ученика: пятый аргумент - ответ, число в системе с\n"
     "ОСНОВАНИЕМ_РЕЗУЛЬТАТА. Верен ответ программы и точный результат,\n"
     "отсечённый до ТОЧНОСТИ (так получается вручную). Выводится вердикт:\n"
     "что верно или где первая неверная цифра (ответ и знак ^ под ней),\n"
     "шаг перевода, который даёт эту цифру, и описка; последняя строка -\n"
     "\"Ключ: \" и ключ описки: right, right-exact, reversed, rounded,\n"
     "precision, letters, point, cyrillic, groups, direction, unchanged,\n"
     "digit, not-a-numeral, wrong. Код 0 - ответ верен, 5 - неверен.\n"
     "С --batch - пять полей через табуляцию (четыре поля задачи и ответ),\n"
     "на каждую строку одна строка: ключ, табуляция, вердикт в одну\n"
     "строку; в конце в стандартном потоке ошибок - \"верно: N из M\"\n"},
    {kHelpOption, "показать эту справку\n"},
    {kVersionOption, "показать версию\n"},
};

// The options' part of the help: "  --batch    " and the text, its later lines indented to the
// same column.
std::string OptionHelpText() {
    constexpr std::size_t kTextColumn = 13;
    std::string text;
    for (const OptionHelp& option : kOptionHelp) {
        std::string lead = "  ";
        lead += option.name;
        lead.resize(kTextColumn, ' ');
        std::string_view lines = option.text;
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n') + 1;
            text += lead;
            text += lines.substr(0, end);
            lines.remove_prefix(end);
            lead.assign(kTextColumn, ' ');
        }
    }
    return text;
}

constexpr char kHelpClosing[] =
    "\n"
    "За ошибкой в символе числа следуют число и знак ^ под этим символом, а для частых\n"
    "описок - строки \"Подсказка: \" (точка вместо запятой, русская буква вместо\n"
    "латинской цифры, цифра не из этой системы счисления, пробел в начале или в конце).\n"
    "На терминале управляющие символы в этих строках пишутся как \\u{HHHH}, байты не\n"
    "UTF-8 - как \\xHH, и знак ^ стоит под такой записью; в канал или файл строки\n"
    "выводятся как есть.\n"
    "\n"
    "Код возврата: 0 - успех; 1 - ошибка преобразования (с --batch - хотя бы в одной\n"
    "строке, или ввод не в UTF-8); 2 - неверный вызов (с --batch - и ввод из того же\n"
    "файла, что вывод); 3 - ошибка чтения или записи (что не удалось, сказано в одной\n"
    "строке в стандартном потоке ошибок); 4 - не хватило памяти; 128 + номер сигнала\n"
    "(130, 143, 129) - --batch остановлен сигналом SIGINT, SIGTERM или SIGHUP. Если читатель\n"
    "вывода закрыл канал, программа завершается молча, как другие фильтры: сигналом\n"
    "SIGPIPE (оболочка покажет код 141), а если этот сигнал игнорируется, - с кодом 3.\n"
    "С --check: 5 - ответ неверен (с --batch - хотя бы один, если все задачи решаются).\n"
    "Пример: radixconv-cli 16 1A,8 10 5  ->  26,5\n";

constexpr char kOutOfMemory[] = "radixconv-cli: не хватило памяти\n";

// Wrong usage: what was wrong on one line, the usage, and where to read more; status 2. The
// reason may quote an argument: on a terminal it is escaped as the fault lines are.
int Usage(const std::string& reason) {
    const std::string shown =
        InLineForm(reason, IsTerminal(STDERR_FILENO) ? LineForm::Terminal : LineForm::AsTyped);
    const std::string text = Joined({"radixconv-cli: ", shown, "\n", UsageText(),
                                     "Подробнее: radixconv-cli ", kHelpOption, "\n"});
    WriteToStandardError(text);
    return kExitUsage;
}

// --tasks N [--seed S] [--kind ВИД] [--answers]: the options after N in any order, each at most
// once. The tasks are made whole before the first line is written.
int RunTasks(const std::vector<std::string>& args, Output& out) {
    if (args.size() < 2) return Usage(Joined({"после ", kTasksOption, " нужно число заданий"}));
    const std::optional<std::size_t> count = TaskCountOf(args[1]);
    if (!count) {
        return Usage(Joined({kTasksOption, ": число заданий должно быть от 1 до ",
                             std::to_string(kMaxTasks), ", а задано ", args[1]}));
    }
    std::optional<std::uint64_t> seed;
    std::optional<TaskKind> kind;
    bool answers = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == kAnswersOption) {
            if (answers) return Usage(option + " задан дважды");
            answers = true;
            continue;
        }
        if (option != kSeedOption && option != kKindOption)
            return Usage("неизвестный параметр " + option);
        if ((option == kSeedOption && seed) || (option == kKindOption && kind))
            return Usage(option + " задан дважды");
        if (i + 1 == args.size()) return Usage("после " + option + " нужно значение");
        const std::string& value = args[++i];
        if (option == kSeedOption) {
            seed = TaskSeedOf(value);
            if (!seed) {
                return Usage(Joined({kSeedOption, ": номер варианта должен быть целым от 0 до ",
                                     std::to_string(UINT64_MAX), ", а задано ", value}));
            }
        } else {
            kind = TaskKindOf(value);
            if (!kind) {
                return Usage(Joined({kKindOption,
                                     ": вид заданий должен быть integer, fraction, periodic, "
                                     "groups или mixed, а задано ",
                                     value}));
            }
        }
    }
    const std::vector<Task> tasks =
        MakeTasks(*count, seed.value_or(kDefaultTaskSeed),
                  kind.value_or(TaskKind::Mixed));
    std::string text;
    for (const Task& task : tasks) text += TaskLine(task, answers);
    out.put(text);
    return kExitSuccess;
}

// Whether the text reads as a number box does (decimal or hexadecimal, with a sign).
bool IsBoxInteger(const std::string& text) {
    try {
        static_cast<void>(BoxToByte(text));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Whether a value looks like an option: '-' and a letter, or "--" (a numeral such as "-1,5" or
// a precision such as "-1" does not).
bool LooksLikeOption(const std::string& text) {
    if (text.size() < 2 || text[0] != '-') return false;
    const auto c = static_cast<unsigned char>(text[1]);
    return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The reason when the values are not four. A first value that starts with '-' but is no integer
// cannot be the source base it stands for, so the user meant an option: it is named. So is a
// later value that is one of our options (written after the values) or looks like one. After
// "--" every argument is a value, and only the count is wrong.
std::string WrongCountReason(const std::vector<std::string>& values, bool afterDoubleDash) {
    if (!afterDoubleDash && !values.empty()) {
        const std::string& first = values.front();
        if (first.size() > 1 && first.front() == '-' && !IsBoxInteger(first)) {
            if (StandsAlone(first)) return NotAloneReason(first);
            return "неизвестный параметр " + first;
        }
        for (const std::string& value : values) {
            if (IsOption(value)) {
                if (StandsAlone(value)) return NotAloneReason(value);
                return "параметр " + value + " должен стоять перед значениями";
            }
            if (LooksLikeOption(value) && !IsBoxInteger(value))
                return "неизвестный параметр " + value;
        }
    }
    return "нужно 4 значения, а задано " + std::to_string(values.size());
}

// The error box's text; for an error at a character of the numeral, the numeral and a caret
// under that character follow on their own lines; then the hints for the usual slips. On a
// terminal the box texts they quote come escaped, so an argument holding ESC [2J or U+202E
// cannot clear or reorder the screen; to a pipe or a file they keep the window's bytes.
int ReportFault(const std::string& faultLines, const std::string& terminalFaultLines) {
    const std::string& lines = IsTerminal(STDERR_FILENO) ? terminalFaultLines : faultLines;
    // Written whole: a quoted box text may hold a NUL.
    WriteToStandardError(lines);
    return kExitConversionError;
}

// The answer of one conversion in the default mode, the exact mode or with the working; the
// text is written only after the conversion is over, so a failed write never reads as a
// conversion error and running out of memory never as a message of the error box.
int ConvertOnce(const std::vector<std::string>& values, bool exact, bool steps, Output& out) {
    const BoxClick click(BoxTexts{values[0], values[1], values[2], values[3]},
                         OnOutOfMemory::Throw);
    if (!exact && !steps) {
        if (!click.converted())
            return ReportFault(click.faultLines(), click.faultLines(LineForm::Terminal));
        out.put(click.outcome().result + '\n');
        return kExitSuccess;
    }
    const ClickPart& part = !steps ? click.exact() : exact ? click.exactWorking() : click.working();
    if (part.fault) return ReportFault(part.faultLines, part.terminalFaultLines);
    out.put(steps ? part.text : part.text + '\n' + part.status + '\n');
    return kExitSuccess;
}

// Checked before a batch reads or writes anything: the file is left as it was.
bool InputIsOutput() {
    if (!IsSameRegularFile(STDIN_FILENO, STDOUT_FILENO)) return false;
    WriteToStandardError(
        "radixconv-cli: стандартный ввод и стандартный вывод - один и тот же файл; "
        "ответы читались бы снова как строки ввода, без конца\n");
    return true;
}

// --check, after it: --batch alone, or the five values (the task's four and the answer),
// optionally after "--". The verdict goes to standard output, its answer escaped on a terminal,
// then "Ключ: " and the verdict's key; a task that does not convert is a conversion error, said
// as a conversion says it.
int CheckAnswers(const std::vector<std::string>& args, std::size_t i, Input& in, Output& out) {
    if (i < args.size() && args[i] == kBatchOption) {
        if (i + 1 != args.size())
            return Usage(Joined(
                {"после ", kCheckOption, " ", kBatchOption, " не должно быть других аргументов"}));
        if (InputIsOutput()) return kExitUsage;
        CatchStopSignals();
        try {
            return RunCheckBatch(in, out);
        } catch (const EForeignEncoding& e) {
            WriteToStandardError(std::string("radixconv-cli: ") + e.what() + "\n");
            return kExitConversionError;
        }
    }
    if (i < args.size() && args[i] == kValuesFollow) ++i;
    const std::size_t count = args.size() - i;
    if (count != 5) {
        for (std::size_t j = i; j < args.size(); ++j)
            if (IsOption(args[j]))
                return Usage(Joined(
                    {"параметр ", args[j], " нельзя сочетать с ", kCheckOption, " и значениями"}));
        return Usage(
            Joined({"с ", kCheckOption, " нужно 5 значений, а задано ", std::to_string(count)}));
    }
    const BoxClick click(BoxTexts{args[i], args[i + 1], args[i + 2], args[i + 3]},
                         OnOutOfMemory::Throw);
    if (!click.converted())
        return ReportFault(click.faultLines(), click.faultLines(LineForm::Terminal));
    const std::string& answer = args[i + 4];
    const CheckVerdict verdict = CheckAnswer(click, answer);
    // The key last, on a line of its own, for a script to read.
    out.put(VerdictLines(verdict, answer,
                         IsTerminal(STDOUT_FILENO) ? LineForm::Terminal : LineForm::AsTyped) +
            "Ключ: " + verdict.key + "\n");
    return IsRight(verdict) ? kExitSuccess : kExitWrongAnswer;
}

// The options, read once, in this order: --help, -h or --version alone; then --exact and
// --steps, in either order, each at most once; then either --batch (alone, or after --exact
// alone) or the four values, optionally after "--". --check comes first and alone, and reads
// what follows it in its own way (CheckAnswers). Every argument after the options is a
// value, even one that starts with '-'.
int Run(const std::vector<std::string>& args, Input& in, Output& out) {
    if (!args.empty()) {
        const std::string& first = args.front();
        if (StandsAlone(first)) {
            if (args.size() != 1) return Usage(NotAloneReason(first));
            if (first == kVersionOption) {
                out.put(std::string("radixconv-cli ") + kRadixconvVersion + "\n");
            } else {
                out.put(UsageText());
                out.put(kHelpIntroduction);
                out.put(OptionHelpText());
                out.put(kHelpClosing);
            }
            return kExitSuccess;
        }
    }
    if (!args.empty() && args.front() == kTasksOption) return RunTasks(args, out);
    bool exact = false;
    bool steps = false;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        bool* seen = nullptr;
        if (args[i] == kExactOption) seen = &exact;
        if (args[i] == kStepsOption) seen = &steps;
        if (seen == nullptr) break;
        if (*seen) return Usage(args[i] + " задан дважды");
        *seen = true;
    }
    if (i < args.size() && args[i] == kTasksOption)
        return Usage(Joined({kTasksOption, " нельзя сочетать с ", args[0]}));
    if (i < args.size() && args[i] == kCheckOption) {
        if (i != 0) return Usage(Joined({kCheckOption, " нельзя сочетать с ", args[0]}));
        return CheckAnswers(args, i + 1, in, out);
    }
    if (i < args.size() && args[i] == kBatchOption) {
        if (steps) return Usage(Joined({kBatchOption, " нельзя сочетать с ", kStepsOption}));
        if (i + 1 != args.size())
            return Usage(Joined({"после ", kBatchOption, " не должно быть других аргументов"}));
        if (InputIsOutput()) return kExitUsage;
        const LineConversion convert = exact ? ExactBoxesToOutcome : LineConversion{BoxesToOutcome};
        CatchStopSignals();
        try {
            return RunBatch(in, out, convert);
        } catch (const EForeignEncoding& e) {
            WriteToStandardError(std::string("radixconv-cli: ") + e.what() + "\n");
            return kExitConversionError;
        }
    }
    const bool afterDoubleDash = i < args.size() && args[i] == kValuesFollow;
    if (afterDoubleDash) ++i;
    const std::vector<std::string> values(args.begin() + static_cast<std::ptrdiff_t>(i),
                                          args.end());
    if (values.size() != 4) return Usage(WrongCountReason(values, afterDoubleDash));
    return ConvertOnce(values, exact, steps, out);
}
}  // namespace

// Every mode writes through `out` and reads through `in`; the last flush is checked like every
// other write. A failed read or write, and memory running out, end the program here with their
// own status and one line on standard error; a reader of the output that has gone ends it
// quietly (with SIGPIPE at its default, the signal has already ended the process, as it ends
// any filter).
int main(int argc, char** argv) {
    InstallOutOfMemoryHook();
    try {
        Output out(STDOUT_FILENO, "запись в стандартный вывод");
        Input in(STDIN_FILENO, "чтение стандартного ввода");
        const int status = Run(std::vector<std::string>(argv + 1, argv + argc), in, out);
        out.flush();
        return status;
    } catch (const EStopped& e) {
        // The batch wrote out its whole answers; the program ends as the signal would end it.
        return EndByStopSignal(e.signal());
    } catch (const EOutputClosed&) {
        return kExitIoError;
    } catch (const EIoError& e) {
        WriteToStandardError(std::string("radixconv-cli: ") + e.what() + "\n");
        return kExitIoError;
    } catch (const std::bad_alloc&) {
        WriteToStandardError(kOutOfMemory);
        return kExitOutOfMemory;
    }
}
