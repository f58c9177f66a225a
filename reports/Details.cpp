/*
 * Turns one click's values into Russian plain text: the answer or the fault first, then the boxes,
 * the values behind the result and the working. ClickDetailsText wraps the click in a
 * ClickDetails, and DetailsToText picks FaultText or AnswerText by whether the outcome holds a
 * fault. AnswerText asks AnswerWhy for a reason only where an exact result exists. The functions
 * share no state: each reads the same ClickDetails and returns a string. AnswerWhy, FaultText and
 * BoxesAndValuesText also serve the JSON page, so a change of wording here shows there too.
 */
#include "reports/Details.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "boxes/Fault.h"
#include "boxes/Hints.h"
#include "exact/ExactCut.h"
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
    // The comparison is of texts, not numbers, so "010" read as 10 still shows what was typed.
    if (read != typed) line += " (введено " + quoted + ")";
    return line + "\n";
}

// A long decimal shown by its first 30 characters and "…".
std::string ShortDecimal(const std::string& text) {
    constexpr std::size_t kShown = 30;
    // 31 columns pass whole, since 30 characters and "…" would take as much room; 32 is the first
    // length that is shortened.
    if (rtl::Utf8Columns(text) <= kShown + 1) return text;
    return text.substr(0, rtl::Utf8Forward(text, 0, kShown)) + std::string(rtl::kEllipsis);
}

using rtl::Append;

// "число …" at the start of a sentence.
std::string Capitalized(const std::string& text) {
    constexpr std::string_view kSmall = "число";
    // rfind with position 0 tests only the start of the text, so a "число" further on is left
    // alone.
    if (text.rfind(kSmall, 0) != 0) return text;
    std::string capital("Число");
    capital += std::string_view(text).substr(kSmall.size());
    return capital;
}

}  // namespace

// Why the result is what it is, beside the exact result (there is one).
AnswerReason AnswerWhy(const ClickDetails& d) {
    // Both the numbers and exactKind are dereferenced unchecked: call this only for a click that
    // read its numbers and has an exact result.
    const BoxNumbers& n = *d.outcome.numbers;
    // The shortened result is for display only; the comparisons below use the full
    // d.outcome.result, or two long numerals differing in the part left out could pass as equal.
    const std::string result = ShortenLongText(d.outcome.result);
    const ExactKind shape = *d.exactKind;
    const std::string precision = std::to_string(n.precision);
    AnswerReason reason;
    std::string& why = reason.words;
    std::string stored;
    // An empty typedValue leaves this sentence empty, and the branches below then say nothing
    // about the stored value. It starts in lower case because the last branch puts it after a
    // colon; the other two use the capitalized copy.
    if (!d.typedValue.empty()) {
        Append(stored, {"число ", ShortenLongText(d.boxes.srcNum), SubscriptNumber(n.srcBase), " ",
                        d.typedFiniteBinary ? "в двоичной записи длиннее 64 значащих цифр"
                                            : "нельзя записать конечной двоичной дробью",
                        ", поэтому 80-битное вещественное число, через которое идёт перевод, "
                        "хранит близкое к нему значение ",
                        ShortDecimal(d.extended), SubscriptNumber(10)});
        if (d.typedSide != 0)
            stored += d.typedSide < 0 ? ", чуть меньше введённого" : ", чуть больше введённого";
        stored += ".";
    }
    const std::string unchanged = stored.empty() ? std::string() : Capitalized(stored);
    const std::string exactCut = ExactCutAt(d.exactText, n.precision);
    // The text must match and the kind must be Exact. This test comes before the cut one because
    // an exact result that fits the precision can equal its own cut.
    if (d.outcome.result == d.exactText && shape == ExactKind::Exact) {
        reason.answerCase = AnswerCase::Exact;
        if (!stored.empty()) Append(why, {unchanged, " На цифрах результата это не сказалось."});
    } else if (d.outcome.result == exactCut) {
        reason.answerCase = AnswerCase::Cut;
        Append(why,
               {"Почему они различаются: ",
                shape == ExactKind::Periodic
                    ? "точный результат — периодическая дробь, её цифры не кончаются"
                    : "у точного результата больше цифр после запятой",
                ", а точность — ", precision, ". Лишние цифры отбрасываются, а не округляются."});
        if (!stored.empty())
            Append(why, {" ", unchanged, " На цифрах результата это не сказалось."});
    } else {
        reason.answerCase = AnswerCase::Differs;
        Append(why, {"Почему ", result, ", а не ", ShortenLongText(exactCut), ": "});
        // Two causes are told apart: the typed number was already stored as a nearby value, or,
        // with no such sentence, the products were rounded on the way.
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
    return reason;
}

namespace {

// The answer in words: the result, the exact result and, where they differ, why.
std::string AnswerText(const ClickDetails& d) {
    const std::string result = ShortenLongText(d.outcome.result);
    std::string out;
    Append(out, {"Ответ: ", result, "\n"});
    // Without an exact result there is nothing to compare, so the refusal is given and AnswerWhy
    // is not called.
    if (!d.exactKind) {
        std::string refusal;
        Append(refusal, {"Точного результата нет: ", d.exactRefusal});
        return out + WrapWords(refusal);
    }
    Append(out, {"Точный результат: ", ShortenLongText(d.exactText), " (", d.exactStatus, ")\n"});
    const AnswerReason reason = AnswerWhy(d);
    if (reason.answerCase != AnswerCase::Exact) return out + WrapWords(reason.words);
    std::string why(kAnswerExact);
    // The words may be empty in the Exact case; the test avoids a trailing space.
    if (!reason.words.empty()) Append(why, {" ", reason.words});
    return out + WrapWords(why);
}

}  // namespace

// The fault in words: the error box's text, the box and the character at fault, the hints.
std::string FaultText(const ClickDetails& d) {
    const ClickFault& fault = *d.outcome.fault;
    std::string out;
    Append(out, {"Перевод не удался: ", fault.text, "\n"});
    if (fault.box) {
        out += std::string("Поле с ошибкой: ") + BoxCaption(*fault.box);
        // The position counts within the source number as typed, which is why the caret lines are
        // built from srcNum.
        if (fault.position) {
            if (fault.character) out += ", символ " + std::to_string(fault.character->number);
            out += "\n";
            out += CaretLines(d.boxes.srcNum, *fault.position, "  ");
        } else {
            out += "\n";
        }
    }
    // Each hint wrapped to the width of the answer's lines.
    const std::string& hints = d.hints;
    std::size_t start = 0;
    // Relies on each hint ending in '\n': end + 1 is then the start of the next hint or the size,
    // which stops the loop. For "a\nb\n" start goes 0, 2, 4. Empty hints add nothing.
    while (start < hints.size()) {
        const std::size_t end = hints.find('\n', start);
        out += WrapWords(std::string_view(hints).substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string BoxesAndValuesText(const ClickDetails& d) {
    const std::optional<BoxNumbers>& numbers = d.outcome.numbers;
    // Gives no value for any field until the numbers are read, so NumberLine falls back to the
    // typed text. The return type is spelled out because nullopt and a uint8_t would deduce
    // differently.
    const auto value = [&numbers](std::uint8_t BoxNumbers::*field) -> std::optional<std::uint8_t> {
        if (!numbers) return std::nullopt;
        return (*numbers).*field;
    };
    const std::optional<ClickFault>& fault = d.outcome.fault;
    std::string out;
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

    // Written in full here, while AnswerWhy shortens the same decimal to 30 characters.
    if (!d.extended.empty()) {
        out += "Число в 80-битном вещественном, точно: " + d.extended + "\n";
    }
    if (!d.typedValue.empty()) out += "Введённое число, точно: " + d.typedValue + "\n";
    if (d.exactKind) {
        out += "Точный перевод: " + ShortenLongText(d.exactText) + " — " + d.exactStatus + "\n";
    } else if (numbers) {
        out += "Точного перевода нет: " + d.exactRefusal + "\n";
    }
    return out;
}

std::string DetailsToText(const ClickDetails& d) {
    // The answer first, in words; then the boxes, the values and the working.
    std::string out = d.outcome.fault ? FaultText(d) : AnswerText(d);
    // The first part already ends its last line, so this newline makes a blank one.
    out += "\n";
    out += BoxesAndValuesText(d);
    if (!d.working.empty()) out += "\nХод перевода\n" + d.working;
    return out;
}

std::string ClickDetailsText(const BoxClick& click) {
    std::string text;
    // Memory running out anywhere in the details is said in their place.
    const std::optional<ClickFault> fault = FaultOfStep(OnOutOfMemory::Fault, {}, [&] {
        // ClickDetails holds the boxes and the outcome by reference, so it lives only within this
        // statement while click stays alive. text is assigned once the whole string is built,
        // never half filled.
        text = DetailsToText(ClickDetails{{click.values()}, click.boxes(), click.outcome()});
    });
    return fault ? fault->text : text;
}
