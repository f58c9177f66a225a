// radixconv-cli: the window's conversion from the command line.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Batch.h"
#include "cli/Version.h"
#include "rtl/ErrorText.h"
#include "ui/Boxes.h"

namespace {

constexpr char kUsage[] =
    "Использование:\n"
    "  radixconv-cli ОСНОВАНИЕ ЧИСЛО ОСНОВАНИЕ_РЕЗУЛЬТАТА ТОЧНОСТЬ\n"
    "  radixconv-cli --batch\n"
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
    "  --help     показать эту справку\n"
    "  --version  показать версию\n"
    "\n"
    "Код возврата: 0 - успех, 1 - ошибка преобразования, 2 - неверный вызов.\n"
    "Пример: radixconv-cli 16 1A,8 10 5  ->  26,5\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int ConvertOnce(const std::vector<std::string>& values) {
    try {
        const std::string result = BoxesToResult({values[0], values[1], values[2], values[3]});
        std::printf("%s\n", result.c_str());
        return 0;
    } catch (const std::exception& e) {
        // Written whole: a quoted box text may hold a NUL.
        const std::string text = rtl::ErrorBoxText(e) + '\n';
        std::fwrite(text.data(), 1, text.size(), stderr);
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);

    // Options are recognised only as the first argument; every other argument is a value.
    if (!args.empty()) {
        const std::string_view first = args.front();
        if (first == "--help" || first == "-h") {
            if (args.size() != 1) return Usage();
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (first == "--version") {
            if (args.size() != 1) return Usage();
            std::printf("radixconv-cli %s\n", kRadixconvVersion);
            return 0;
        }
        if (first == "--batch") {
            if (args.size() != 1) return Usage();
            return RunBatch(stdin, stdout);
        }
        if (first == "--") args.erase(args.begin());
    }
    if (args.size() != 4) return Usage();
    return ConvertOnce(args);
}
