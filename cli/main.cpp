// radixconv-cli: the window's conversion from the command line.
#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "cli/Batch.h"
#include "cli/Caret.h"
#include "cli/Version.h"
#include "rtl/ErrorText.h"
#include "rtl/StrToInt.h"
#include "boxes/Boxes.h"
#include "boxes/Modes.h"

namespace {

constexpr char kUsage[] =
    "Использование:\n"
    "  radixconv-cli ОСНОВАНИЕ ЧИСЛО ОСНОВАНИЕ_РЕЗУЛЬТАТА ТОЧНОСТЬ\n"
    "  radixconv-cli --batch\n"
    "  radixconv-cli [--exact] [--steps] ОСНОВАНИЕ ЧИСЛО ОСНОВАНИЕ_РЕЗУЛЬТАТА ТОЧНОСТЬ\n"
    "  radixconv-cli --exact --batch\n"
    "  radixconv-cli --help | --version\n";

constexpr char kHelp[] =
    "\n"
    "Переводит неотрицательное число из одной позиционной системы счисления в другую\n"
    "так же, как окно программы radixconv: через 80-битное вещественное число, с отсечением\n"
    "дробной части после ТОЧНОСТИ цифр. Цифры 0-9 и A-F, дробная часть после запятой: 1A,8.\n"
    "Четыре аргумента читаются как четыре поля окна, в том числе с ошибками; аргумент,\n"
    "начинающийся с \"-\", тоже значение (точность -1 означает 255). Аргумент \"--\" в начале\n"
    "заставляет читать все следующие аргументы как значения.\n"
    "\n"
    "  --batch    читать строки со стандартного ввода: четыре поля через табуляцию в том же\n"
    "             порядке; на каждую строку ввода одна строка вывода: результат или\n"
    "             \"error: \" и сообщение об ошибке\n"
    "  --exact    точный режим: без 80-битного числа, через рациональные дроби; основания\n"
    "             от 2 до 36, цифры 0-9 и A-Z, в конце дробной части может стоять период\n"
    "             в скобках: 0,1(6). Первая строка - результат (периодическая дробь\n"
    "             пишется с периодом в скобках: 0,(0022)), вторая - статус: \"точно\",\n"
    "             \"периодическая дробь: предпериод N, период M\" или \"отсечено, следующая\n"
    "             цифра D\". С --batch результат и статус в одной строке через табуляцию\n"
    "  --steps    показать ход перевода: деление целой части на основание результата\n"
    "             (частные и остатки) и умножение дробной части (произведения и цифры),\n"
    "             затем результат; без --exact - с теми 80-битными значениями, которые\n"
    "             использует перевод\n"
    "  --help     показать эту справку\n"
    "  --version  показать версию\n"
    "\n"
    "Код возврата: 0 - успех, 1 - ошибка преобразования, 2 - неверный вызов.\n"
    "Пример: radixconv-cli 16 1A,8 10 5  ->  26,5\n";

// Wrong usage: what was wrong on one line, the usage, and where to read more; status 2.
int Usage(const std::string& reason) {
    const std::string text =
        "radixconv-cli: " + reason + '\n' + kUsage + "Подробнее: radixconv-cli --help\n";
    std::fputs(text.c_str(), stderr);
    return 2;
}

// Whether the text reads as a number box does (decimal or hexadecimal, with a sign).
bool IsBoxInteger(const std::string& text) {
    try {
        static_cast<void>(rtl::StrToInt(text));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The reason when the values are not four. A first value that starts with '-' but is no integer
// cannot be the source base it stands for, so the user meant an option: it is named. After "--"
// every argument is a value, and only the count is wrong.
std::string WrongCountReason(const std::vector<std::string>& values, bool afterDoubleDash) {
    if (!afterDoubleDash && !values.empty()) {
        const std::string& first = values.front();
        if (first.size() > 1 && first.front() == '-' && !IsBoxInteger(first)) {
            if (first == "--help" || first == "-h" || first == "--version")
                return first + " нельзя сочетать с другими аргументами";
            return "неизвестный параметр " + first;
        }
    }
    return "нужно 4 значения, а задано " + std::to_string(values.size());
}

// The error box's text; for an error at a character of the numeral, the numeral and a caret
// under that character follow on their own lines.
int ReportError(const BoxTexts& boxes, const std::exception& e) {
    // Written whole: a quoted box text may hold a NUL.
    const std::string text = rtl::ErrorBoxText(e) + '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    if (const auto position = NumeralErrorPosition(e))
        std::fputs(CaretLines(boxes.srcNum, *position).c_str(), stderr);
    return 1;
}

int ConvertOnce(const std::vector<std::string>& values) {
    const BoxTexts boxes{values[0], values[1], values[2], values[3]};
    try {
        const std::string result = BoxesToResult(boxes);
        std::printf("%s\n", result.c_str());
        return 0;
    } catch (const std::exception& e) {
        return ReportError(boxes, e);
    }
}

int ConvertInMode(const std::vector<std::string>& values, bool exact, bool steps) {
    const BoxTexts boxes{values[0], values[1], values[2], values[3]};
    try {
        if (steps) {
            const Working working = exact ? ExactBoxesToWorking(boxes) : BoxesToWorking(boxes);
            std::fputs(WorkingToText(working).c_str(), stdout);
        } else {
            const ExactNumber number = ExactBoxesToResult(boxes);
            std::printf("%s\n%s\n", number.text.c_str(), ExactStatusText(number).c_str());
        }
        return 0;
    } catch (const std::exception& e) {
        return ReportError(boxes, e);
    }
}

// --exact and --steps, in either order, each at most once, then either the four values
// (optionally after "--") or, for --exact alone, --batch.
int RunModes(std::vector<std::string> args) {
    bool exact = false;
    bool steps = false;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        bool* seen = nullptr;
        if (args[i] == "--exact") seen = &exact;
        if (args[i] == "--steps") seen = &steps;
        if (seen == nullptr) break;
        if (*seen) return Usage(args[i] + " задан дважды");
        *seen = true;
    }
    if (i < args.size() && args[i] == "--batch") {
        if (steps) return Usage("--batch нельзя сочетать с --steps");
        if (i + 1 != args.size()) return Usage("после --batch не должно быть других аргументов");
        return RunBatch(stdin, stdout, ExactBoxesToLine);
    }
    const bool afterDoubleDash = i < args.size() && args[i] == "--";
    if (afterDoubleDash) ++i;
    args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(i));
    if (args.size() != 4) return Usage(WrongCountReason(args, afterDoubleDash));
    return ConvertInMode(args, exact, steps);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);

    // Options come first: --help, -h, --version and --batch alone, or --exact and --steps before
    // the values (see RunModes). Every argument after them is a value, even one that starts
    // with '-'.
    bool afterDoubleDash = false;
    if (!args.empty()) {
        const std::string first = args.front();
        if (first == "--help" || first == "-h") {
            if (args.size() != 1) return Usage(first + " нельзя сочетать с другими аргументами");
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (first == "--version") {
            if (args.size() != 1) return Usage(first + " нельзя сочетать с другими аргументами");
            std::printf("radixconv-cli %s\n", kRadixconvVersion);
            return 0;
        }
        if (first == "--batch") {
            if (args.size() != 1) return Usage("после --batch не должно быть других аргументов");
            return RunBatch(stdin, stdout);
        }
        if (first == "--exact" || first == "--steps") return RunModes(std::move(args));
        afterDoubleDash = first == "--";
        if (afterDoubleDash) args.erase(args.begin());
    }
    if (args.size() != 4) return Usage(WrongCountReason(args, afterDoubleDash));
    return ConvertOnce(args);
}
