#include "boxes/Details.h"

#include <cstdint>
#include <utility>

#include "boxes/Caret.h"
#include "boxes/Modes.h"
#include "rtl/ErrorText.h"
#include "rtl/StrToInt.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // "…"
constexpr std::size_t kKeptCharacters = 40;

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

std::string ShortenLongText(std::string_view text) {
    if (rtl::Utf8Columns(text) <= kLongTextCharacters) return std::string(text);
    const std::size_t headEnd = rtl::Utf8Forward(text, 0, kKeptCharacters);
    const std::size_t tailBegin = rtl::Utf8Back(text, text.size(), kKeptCharacters);
    std::string shortened(text.substr(0, headEnd));
    shortened += kEllipsis;
    shortened += text.substr(tailBegin);
    return shortened;
}

std::string ClickErrorText(const std::exception& e) {
    if (const auto* box = dynamic_cast<const EBoxConvertError*>(&e)) {
        const std::size_t length = rtl::Utf8Columns(box->text());
        if (length > kLongTextCharacters) {
            // Appended, not "(" + std::string: GCC 12 at -O3 misreads that as an overlapping copy.
            std::string note(1, '(');
            note += std::to_string(length);
            note += " characters)";
            return rtl::ErrorBoxText(rtl::NotAnIntegerMessage(ShortenLongText(box->text()), note));
        }
    }
    return rtl::ErrorBoxText(e);
}

ClickDetails BoxesToDetails(const BoxTexts& boxes) {
    ClickDetails details;
    details.boxes = boxes;
    // Each part is computed on its own: a box that holds no integer leaves no numbers, a numeral
    // the default reader refuses may still have an exact value, a base outside 2..36 leaves the
    // default result but no exact one. An error here is a part that does not exist.
    try {
        details.numbers = BoxesToNumbers(boxes);
    } catch (const std::exception&) {
    }
    try {
        details.result = BoxesToResult(boxes);
    } catch (const std::exception& e) {
        details.error = ClickErrorText(e);
        details.errorBox = BoxOfError(e);
        details.errorPosition = NumeralErrorPosition(e);
    }
    if (details.result) {
        try {
            const Working working = BoxesToWorking(boxes);
            details.extended = working.number;
            details.working = WorkingToText(working);
        } catch (const std::exception&) {
        }
    }
    if (!details.numbers) return details;

    try {
        details.exact = ExactBoxesToResult(boxes);
    } catch (const std::exception& e) {
        details.exactRefusal = ClickErrorText(e);
    }
    if (!details.extended.empty()) {
        // The value typed, written exactly in decimal by the exact mode (which refuses a source
        // base outside 2..36): where it is not the extended real's text, the two numbers differ.
        try {
            const ExactNumber typed =
                TransformExactStr(details.numbers->srcBase, boxes.srcNum, 10, 255);
            std::string text = typed.text;
            if (typed.kind == ExactKind::Cut) text += kEllipsis;
            if (text != details.extended) details.typedValue = std::move(text);
        } catch (const std::exception&) {
        }
    }
    return details;
}

std::string DetailsToText(const ClickDetails& d) {
    const auto value = [&d](std::uint8_t BoxNumbers::*field) -> std::optional<std::uint8_t> {
        if (!d.numbers) return std::nullopt;
        return (*d.numbers).*field;
    };
    // The boxes in the form's order, under the form's headings.
    std::string out = "Исходное представление числа\n";
    out += NumberLine("основание системы счисления", d.boxes.srcBase, value(&BoxNumbers::srcBase));
    out += "  исходное число: " + ShortenLongText(d.boxes.srcNum) + "\n";
    out += "Результирующее представление числа\n";
    out += NumberLine("основание системы счисления", d.boxes.trgBase, value(&BoxNumbers::trgBase));
    out +=
        NumberLine("точность преобразования", d.boxes.trgPrecision, value(&BoxNumbers::precision));
    if (d.result) {
        out += "  результирующее число: " + ShortenLongText(*d.result) + "\n";
    } else {
        out += "  результирующее число: не изменилось, перевод не удался\n";
    }
    out += "\n";

    if (!d.result) {
        out += "Ошибка: " + d.error + "\n";
        if (d.errorBox) {
            out += std::string("Поле с ошибкой: ") + BoxCaption(*d.errorBox);
            if (d.errorPosition) {
                const std::size_t character =
                    rtl::Utf8Columns(std::string_view(d.boxes.srcNum).substr(0, *d.errorPosition));
                out += ", символ " + std::to_string(character + 1) + "\n";
                out += CaretLines(d.boxes.srcNum, *d.errorPosition, "  ");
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
    } else if (d.numbers) {
        out += "Точного перевода нет: " + d.exactRefusal + "\n";
    }

    if (!d.working.empty()) out += "\nХод перевода\n" + d.working;
    return out;
}
