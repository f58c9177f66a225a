#include "boxes/Details.h"

#include <gmp.h>
#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <new>
#include <string_view>
#include <utility>

#include "boxes/Fault.h"
#include "boxes/Hints.h"
#include "boxes/Modes.h"
#include "rtl/Text.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

namespace {

using rtl::SubscriptNumber;
using rtl::WrapWords;

// One number box: the value read and, where the text says it differently ("266" for 10), the
// text; before the numbers were read (a box holds no integer), the text alone.
std::string NumberLine(const char* caption, const std::string& typed,
                       std::optional<std::uint8_t> value) {
    std::string line = std::string("  ") + caption + ": ";
    const std::string quoted = "«" + ShortenLongText(typed) + "»";
    if (!value) return line + quoted + "\n";
    const std::string read = std::to_string(*value);
    line += read;
    if (read != typed) line += " (введено " + quoted + ")";
    return line + "\n";
}

// The exact result as the window would write it with the same precision: a periodic one
// written out digit by digit up to the precision, cut there.
//   ({"0,0(0011)", Periodic}, 10) -> "0,0001100110"
std::string ExactCutToPrecision(const ExactNumber& exact, std::size_t precision) {
    if (exact.kind != ExactKind::Periodic) return exact.text;
    const std::size_t comma = exact.text.find(',');
    const std::size_t open = exact.text.find('(');
    const std::size_t close = exact.text.find(')');
    if (comma == std::string::npos || open == std::string::npos || close == std::string::npos ||
        close <= open + 1)
        return exact.text;
    std::string fraction = exact.text.substr(comma + 1, open - comma - 1);
    const std::string period = exact.text.substr(open + 1, close - open - 1);
    // The period fits within the precision, so this is at most 255 digits.
    while (fraction.size() < precision) fraction += period;
    fraction.resize(precision);
    return exact.text.substr(0, comma + 1) + fraction;
}

// A long decimal shown by its first 30 characters and "…".
std::string ShortDecimal(const std::string& text) {
    constexpr std::size_t kShown = 30;
    if (rtl::Utf8Columns(text) <= kShown + 1) return text;
    return text.substr(0, rtl::Utf8Forward(text, 0, kShown)) + std::string(rtl::kEllipsis);
}

// How the extended real the conversion used lies beside the number typed.
struct Nearby {
    bool finiteBinary = false;  // the typed number is a finite binary fraction (too long, then)
    int side = 0;               // -1 below, +1 above, 0 unknown
};

Nearby CompareTyped(const ClickDetails& d, std::uint8_t srcBase) {
    Nearby nearby;
    try {
        const mpq_class typed = ExactStrToRational(d.boxes.srcNum, srcBase);
        const mpz_class& den = typed.get_den();
        nearby.finiteBinary = mpz_popcount(den.get_mpz_t()) == 1;
        // The extended real's text is exact unless it was cut ("…").
        if (d.extended.find(rtl::kEllipsis) == std::string::npos) {
            const mpq_class extended = ExactStrToRational(d.extended, 10);
            nearby.side = extended < typed ? -1 : (extended > typed ? 1 : 0);
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
    }
    return nearby;
}

// The parts appended in order. Every text of the answer is built by appending: GCC 12 at -O3
// misreads a literal + a temporary std::string as an overlapping copy.
void Append(std::string& out, std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) out += part;
}

// "число …" at the start of a sentence.
std::string Capitalized(const std::string& text) {
    constexpr std::string_view kSmall = "число";
    if (text.rfind(kSmall, 0) != 0) return text;
    std::string capital("Число");
    capital += std::string_view(text).substr(kSmall.size());
    return capital;
}

// The answer in words: the result, the exact result and, where they differ, why.
std::string AnswerText(const ClickDetails& d) {
    const BoxNumbers& n = *d.outcome.numbers;
    const std::string result = ShortenLongText(d.outcome.result);
    std::string out;
    Append(out, {"Ответ: ", result, "\n"});
    if (!d.exact) {
        std::string refusal;
        Append(refusal, {"Точного результата нет: ", d.exactRefusal});
        return out + WrapWords(refusal);
    }
    const ExactNumber& exact = *d.exact;
    Append(out, {"Точный результат: ", ShortenLongText(exact.text), " (", ExactStatusText(exact),
                 ")\n"});
    const std::string precision = std::to_string(n.precision);
    std::string why;
    std::string stored;
    if (!d.typedValue.empty()) {
        const Nearby nearby = CompareTyped(d, n.srcBase);
        Append(stored, {"число ", ShortenLongText(d.boxes.srcNum), SubscriptNumber(n.srcBase), " ",
                        nearby.finiteBinary ? "в двоичной записи длиннее 64 значащих цифр"
                                            : "нельзя записать конечной двоичной дробью",
                        ", поэтому 80-битное вещественное число, через которое идёт перевод, "
                        "хранит близкое к нему значение ",
                        ShortDecimal(d.extended), SubscriptNumber(10)});
        if (nearby.side != 0)
            stored += nearby.side < 0 ? ", чуть меньше введённого" : ", чуть больше введённого";
        stored += ".";
    }
    const std::string unchanged = stored.empty() ? std::string() : Capitalized(stored);
    const std::string exactCut = ExactCutToPrecision(exact, n.precision);
    if (d.outcome.result == exact.text && exact.kind == ExactKind::Exact) {
        why = "Результат точный.";
        if (!stored.empty())
            Append(why, {" ", unchanged, " На цифрах результата это не сказалось."});
    } else if (d.outcome.result == exactCut) {
        Append(why,
               {"Почему они различаются: ",
                exact.kind == ExactKind::Periodic
                    ? "точный результат — периодическая дробь, её цифры не кончаются"
                    : "у точного результата больше цифр после запятой",
                ", а точность — ", precision, ". Лишние цифры отбрасываются, а не округляются."});
        if (!stored.empty())
            Append(why, {" ", unchanged, " На цифрах результата это не сказалось."});
    } else {
        Append(why, {"Почему ", result, ", а не ", ShortenLongText(exactCut), ": "});
        if (!stored.empty()) {
            Append(why, {stored,
                         " Из его дробной части берётся столько цифр, сколько задано "
                         "точностью (",
                         precision, "), остальные отбрасываются, а не округляются: получается ",
                         result, "."});
        } else {
            Append(why, {"при каждом умножении дробной части на основание 80-битное "
                         "вещественное число округляет произведение до 64 двоичных цифр, и "
                         "погрешность дошла до цифр результата. Цифры сверх точности (",
                         precision, ") отбрасываются, а не округляются."});
        }
    }
    return out + WrapWords(why);
}

// The fault in words: the error box's text, the box and the character at fault, the hints.
std::string FaultText(const ClickDetails& d) {
    const ClickFault& fault = *d.outcome.fault;
    std::string out;
    Append(out, {"Перевод не удался: ", fault.text, "\n"});
    if (fault.box) {
        out += std::string("Поле с ошибкой: ") + BoxCaption(*fault.box);
        if (fault.position) {
            if (fault.character) out += ", символ " + std::to_string(fault.character->number);
            out += "\n";
            out += CaretLines(d.boxes.srcNum, *fault.position, "  ");
        } else {
            out += "\n";
        }
    }
    // Each hint wrapped to the width of the answer's lines.
    const std::string hints = HintLines(d.boxes, fault);
    std::size_t start = 0;
    while (start < hints.size()) {
        const std::size_t end = hints.find('\n', start);
        out += WrapWords(std::string_view(hints).substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

ClickDetails OutcomeToDetails(const BoxTexts& boxes, const ClickOutcome& outcome) {
    ClickDetails details;
    details.boxes = boxes;
    details.outcome = outcome;
    // Without numbers there is nothing to explain: a box holds no integer.
    if (!outcome.numbers) return details;
    const BoxNumbers& n = *outcome.numbers;
    // Each part is computed on its own: a numeral the default reader refuses may still have an
    // exact value, a base outside 2..36 leaves the default result but no exact one. An error
    // here is a part that does not exist.
    if (!outcome.fault) {
        try {
            const Working working =
                TransformNumberSteps(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
            details.extended = working.number;
            details.working = StepsText(boxes.srcNum, n.srcBase, working);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    try {
        details.exact = TransformExactStr(n.srcBase, boxes.srcNum, n.trgBase, n.precision);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        details.exactRefusal = FaultOf(e).text;
    }
    if (!details.extended.empty()) {
        // The value typed, written exactly in decimal by the exact mode (which refuses a source
        // base outside 2..36): where it is not the extended real's text, the two numbers differ.
        try {
            const ExactNumber typed = TransformExactStr(n.srcBase, boxes.srcNum, 10, 255);
            std::string text = typed.text;
            if (typed.kind == ExactKind::Cut) text += rtl::kEllipsis;
            if (text != details.extended) details.typedValue = std::move(text);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    return details;
}

ClickDetails BoxesToDetails(const BoxTexts& boxes) {
    return OutcomeToDetails(boxes, BoxesToOutcome(boxes));
}

std::string DetailsToText(const ClickDetails& d) {
    const std::optional<BoxNumbers>& numbers = d.outcome.numbers;
    const auto value = [&numbers](std::uint8_t BoxNumbers::*field) -> std::optional<std::uint8_t> {
        if (!numbers) return std::nullopt;
        return (*numbers).*field;
    };
    const std::optional<ClickFault>& fault = d.outcome.fault;
    // The answer first, in words; then the boxes, the values and the working.
    std::string out = fault ? FaultText(d) : AnswerText(d);
    out += "\n";

    // The boxes in the form's order, under the form's headings.
    out += "Исходное представление числа\n";
    out += NumberLine("основание системы счисления", d.boxes.srcBase, value(&BoxNumbers::srcBase));
    out += "  исходное число: " + ShortenLongText(d.boxes.srcNum) + "\n";
    out += "Результирующее представление числа\n";
    out += NumberLine("основание системы счисления", d.boxes.trgBase, value(&BoxNumbers::trgBase));
    out +=
        NumberLine("точность преобразования", d.boxes.trgPrecision, value(&BoxNumbers::precision));
    if (!fault) {
        out += "  результирующее число: " + ShortenLongText(d.outcome.result) + "\n";
    } else {
        out += "  результирующее число: не изменилось, перевод не удался\n";
    }
    out += "\n";

    if (!d.extended.empty()) {
        out += "Число в 80-битном вещественном, точно: " + d.extended + "\n";
    }
    if (!d.typedValue.empty()) out += "Введённое число, точно: " + d.typedValue + "\n";
    if (d.exact) {
        out += "Точный перевод: " + ShortenLongText(d.exact->text) + " — " +
               ExactStatusText(*d.exact) + "\n";
    } else if (numbers) {
        out += "Точного перевода нет: " + d.exactRefusal + "\n";
    }

    if (!d.working.empty()) out += "\nХод перевода\n" + d.working;
    return out;
}
