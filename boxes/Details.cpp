#include "boxes/Details.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <string_view>
#include <utility>

#include "boxes/Fault.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

namespace {

const char* BoxCaption(BoxName box) {
    switch (box) {
        case BoxName::SrcBase:
            return "основание системы счисления исходного числа";
        case BoxName::SrcNum:
            return "исходное число";
        case BoxName::TrgBase:
            return "основание системы счисления результата";
        case BoxName::TrgPrecision:
            return "точность преобразования";
    }
    return "";
}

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
            details.working = WorkingToText(working);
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
    // The boxes in the form's order, under the form's headings.
    std::string out = "Исходное представление числа\n";
    out += NumberLine("основание системы счисления", d.boxes.srcBase, value(&BoxNumbers::srcBase));
    out += "  исходное число: " + ShortenLongText(d.boxes.srcNum) + "\n";
    out += "Результирующее представление числа\n";
    out += NumberLine("основание системы счисления", d.boxes.trgBase, value(&BoxNumbers::trgBase));
    out +=
        NumberLine("точность преобразования", d.boxes.trgPrecision, value(&BoxNumbers::precision));
    const std::optional<ClickFault>& fault = d.outcome.fault;
    if (!fault) {
        out += "  результирующее число: " + ShortenLongText(d.outcome.result) + "\n";
    } else {
        out += "  результирующее число: не изменилось, перевод не удался\n";
    }
    out += "\n";

    if (fault) {
        out += "Ошибка: " + fault->text + "\n";
        if (fault->box) {
            out += std::string("Поле с ошибкой: ") + BoxCaption(*fault->box);
            if (fault->position) {
                const std::size_t character =
                    rtl::Utf8Columns(std::string_view(d.boxes.srcNum).substr(0, *fault->position));
                out += ", символ " + std::to_string(character + 1) + "\n";
                out += CaretLines(d.boxes.srcNum, *fault->position, "  ");
            } else {
                out += "\n";
            }
        }
        out += "\n";
    }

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
