#include "reports/Status.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>

#include "exact/Exact.h"
#include "rtl/Digits.h"
#include "exact/ExactCut.h"
#include "rtl/Exceptions.h"
#include "rtl/StrToInt.h"
#include "rtl/Text.h"
#include "rtl/Utf8.h"

namespace {

// The widest exact value the line quotes whole; a longer one keeps its two ends.
constexpr std::size_t kShownColumns = 2 * rtl::kKeptEachEnd;

using rtl::Append;

// An exact result as the line quotes it: "…" where its digits go on, its ends where it is long,
// the base in subscript.
std::string ExactShown(const ExactNumber& number, std::uint8_t base) {
    std::string text = number.text;
    if (number.kind == ExactKind::Cut) text += rtl::kEllipsis;
    if (rtl::Utf8Columns(text) > kShownColumns) text = rtl::CutInMiddle(text, kShownColumns);
    text += rtl::SubscriptNumber(base);
    return text;
}

// The exact result digit by digit as the window writes it at `precision`: a period written out
// until the precision, then cut; no trailing comma.
//   ({"0,0(0011)", Periodic}, 10) -> "0,0001100110"
std::string WrittenOut(const ExactNumber& number, std::size_t precision) {
    std::string text =
        number.kind == ExactKind::Periodic ? ExactCutAt(number.text, precision) : number.text;
    if (!text.empty() && text.back() == ',') text.pop_back();
    return text;
}

// Where the 80-bit result's digits first differ from the exact ones: the fraction digit counted
// from 1, or 0 where the integer parts differ already.
std::size_t FirstWrongDigit(std::string_view result, std::string_view exact) {
    const rtl::NumeralParts r = rtl::SplitAtComma(result);
    const rtl::NumeralParts e = rtl::SplitAtComma(exact);
    if (r.integer != e.integer) return 0;
    const std::string_view a = r.fraction;
    const std::string_view b = e.fraction;
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i + 1;
}

// "основание результата 258 → 2, точность 256 → 0", or empty.
std::string Reductions(const BoxTexts& boxes) {
    const struct {
        const char* caption;
        const std::string& text;
    } kBoxes[] = {
        {"основание исходного числа", boxes.srcBase},
        {"основание результата", boxes.trgBase},
        {"точность", boxes.trgPrecision},
    };
    std::string out;
    for (const auto& box : kBoxes) {
        const std::optional<std::string> reduction = ByteReduction(box.text);
        if (!reduction) continue;
        if (!out.empty()) out += ", ";
        Append(out, {box.caption, " ", *reduction});
    }
    return out;
}

constexpr std::string_view kFailed = "Перевод не удался.";

bool BaseOutsideExactRange(std::uint8_t base) { return base < 2 || base > 36; }

// The exact answer of a click that failed past the 80-bit real's reach, where there is one.
void SayTooLarge(const BoxClick& click, ResultStatus& status, std::string& line) {
    const ClickOutcome& outcome = click.outcome();
    const FaultKind fault = outcome.fault->kind;
    const bool invalidOp = fault == FaultKind::IntegerPartTooLarge;
    const bool overflow = fault == FaultKind::Overflow;
    if ((!invalidOp && !overflow) || !outcome.numbers ||
        click.boxes().srcNum.size() > kLongestCheckedNumeral)
        return;
    const BoxNumbers& n = *outcome.numbers;
    if (BaseOutsideExactRange(n.srcBase) || BaseOutsideExactRange(n.trgBase)) return;
    const ExactNumber* exactNumber = click.exactNumber();
    if (exactNumber == nullptr) return;
    const ExactNumber& exact = *exactNumber;
    status.kind = ResultKind::TooLarge;
    line = invalidOp ? "Целая часть больше 2⁶³−1, через 80-битное число её не перевести"
                     : "Число не помещается в 80-битное вещественное, через которое идёт перевод";
    Append(line, {"; точный ответ: ", ExactShown(exact, n.trgBase), "."});
}

// The line's main sentence for a click that converted.
void SayConverted(const BoxClick& click, ResultStatus& status, std::string& line) {
    const BoxNumbers& n = *click.outcome().numbers;
    const std::string& numeral = click.boxes().srcNum;
    if (numeral.size() > kLongestCheckedNumeral) {
        line = "Число слишком длинное, чтобы сверить результат с точным.";
        return;
    }
    if (BaseOutsideExactRange(n.srcBase) || BaseOutsideExactRange(n.trgBase)) {
        line = "Сверить результат с точным нельзя: точный перевод знает основания от 2 до 36.";
        return;
    }
    // The click holds both exact results: the one at the precision and the whole one.
    const ExactNumber* exactNumber = click.exactNumber();
    if (exactNumber == nullptr) return;
    const ExactNumber& atPrecision = *exactNumber;
    const std::string exactShown = ExactShown(click.exactWhole(), n.trgBase);

    std::string result = click.outcome().result;
    status.trailingComma = !result.empty() && result.back() == ',';
    if (status.trailingComma) result.pop_back();
    const std::string written = WrittenOut(atPrecision, n.precision);
    const std::string precision = std::to_string(n.precision);

    if (result == written && atPrecision.kind == ExactKind::Exact) {
        status.kind = ResultKind::Exact;
        line = "Результат точный.";
    } else if (result == written) {
        status.kind = ResultKind::Cut;
        if (n.precision == 0) {
            line = "Точность 0: дробная часть отброшена, от неё осталась только запятая";
        } else {
            Append(line, {"Отсечено после ", precision, " цифр после запятой, не округлено"});
        }
        Append(line, {"; точно: ", exactShown, "."});
    } else {
        status.kind = ResultKind::Nearby;
        status.firstWrongDigit = FirstWrongDigit(result, written);
        line =
            "80-битное вещественное число хранит близкое значение, поэтому цифры отличаются от "
            "точных ";
        if (status.firstWrongDigit == 0) {
            line += "уже в целой части";
        } else {
            Append(line, {"с ", std::to_string(status.firstWrongDigit), "-й цифры после запятой"});
        }
        Append(line, {"; точно: ", exactShown, "."});
    }
}

}  // namespace

std::optional<std::string> ByteReduction(std::string_view text) {
    std::int32_t value = 0;
    try {
        value = rtl::StrToInt(text);
    } catch (const rtl::EConvertError&) {
        return std::nullopt;
    }
    const auto byte = static_cast<std::uint8_t>(value);
    if (value == byte) return std::nullopt;
    std::string reduction = std::to_string(value);
    Append(reduction, {" → ", std::to_string(byte)});
    return reduction;
}

ResultStatus ResultStatusOf(const BoxClick& click) {
    ResultStatus status;
    const bool failed = click.outcome().fault.has_value();
    std::string line;
    try {
        if (failed) {
            status.kind = ResultKind::Failed;
            SayTooLarge(click, status, line);
        } else {
            SayConverted(click, status, line);
        }
    } catch (const std::exception&) {
        // The line is worth less than the page: memory running out, or anything the exact
        // reader refuses, leaves the plain line.
        status = ResultStatus{};
        status.kind = failed ? ResultKind::Failed : ResultKind::Unchecked;
        line.clear();
    }
    if (line.empty()) {
        line =
            failed ? std::string(kFailed) : std::string("Сверить результат с точным не удалось.");
    }
    const std::string reductions = Reductions(click.boxes());
    status.reduced = !reductions.empty() && click.outcome().numbers.has_value();
    if (status.reduced) {
        Append(status.text, {"Прочитано по младшим 8 битам: ", reductions, ". "});
    }
    status.text += line;
    return status;
}
