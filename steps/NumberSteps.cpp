#include <string>
#include <utility>
#include <vector>

#include "conversion/Conversion.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "steps/Steps.h"

namespace {

// Adds the row that `make` builds while the table shows fewer than kShownRows rows; past that
// only counts it, so a row left out costs nothing to format.
template <class Row, class Make>
void KeepRow(std::vector<Row>& rows, std::size_t& leftOut, Make make) {
    if (rows.size() < kShownRows) {
        rows.push_back(make());
    } else {
        ++leftOut;
    }
}

// The sum of digit * base^(n-1-i) over the digits text[begin, end), most significant first.
rtl::Extended PlainSum(std::string_view text, std::size_t begin, std::size_t end,
                       std::uint8_t base) {
    rtl::Extended sum;
    for (std::size_t i = begin; i < end; ++i) {
        // The power before the digit: an overflowing power is reported before a bad digit.
        const rtl::Extended power = PlainPower(base, end - 1 - i);
        const std::uint8_t digit = NumeralDigitToInt(text, i, base);
        const rtl::Extended term = rtl::ExtMul(digit, power);
        sum = rtl::ExtAdd(sum, term);
    }
    return sum;
}

}  // namespace

rtl::Extended PlainPower(std::uint8_t base, std::size_t k) {
    const rtl::Extended one(1u);
    if (k == 0) return one;
    if (base == 0) return rtl::Extended();
    rtl::Extended result = one;
    rtl::Extended x(base);
    // At most 64 rounds, one per bit of k.
    for (;;) {
        if (k & 1u) result = rtl::ExtMul(result, x);
        k >>= 1;
        if (k == 0) break;
        x = rtl::ExtMul(x, x);
    }
    return result;
}

rtl::Extended PlainStrToNumber(std::string_view text, std::uint8_t base) {
    // The empty text is the reader's own error, with its own message.
    if (text.empty()) return NradixStrToNumber(std::string(), base);
    rtl::ExtendedFpuScope fpu;
    const std::size_t comma = text.find(',');
    const std::size_t intEnd = comma == std::string_view::npos ? text.size() : comma;
    const std::size_t fracBegin = comma == std::string_view::npos ? text.size() : comma + 1;
    const rtl::Extended intValue = PlainSum(text, 0, intEnd, base);
    const rtl::Extended fracNumerator = PlainSum(text, fracBegin, text.size(), base);
    const rtl::Extended fracScale = PlainPower(base, text.size() - fracBegin);
    const rtl::Extended fracValue = rtl::ExtDiv(fracNumerator, fracScale);
    return rtl::ExtAdd(intValue, fracValue);
}

std::string PlainTransform(std::uint8_t srcBase, std::string_view srcText, std::uint8_t trgBase,
                           std::uint8_t precision, Working* working) {
    rtl::ExtendedFpuScope fpu;

    // The source is read completely before anything on the target side is checked.
    const rtl::Extended x = PlainStrToNumber(srcText, srcBase);
    std::int64_t v = rtl::ExtTrunc(x);
    rtl::Extended f = rtl::ExtFrac(x);
    CheckTargetBase(trgBase);
    if (working != nullptr) {
        working->number = ExtendedToDecimal(x);
        working->trgBase = trgBase;
    }

    // At most 63 divisions (v < 2^63, base >= 2; base 0 fails at the first).
    std::string digits;
    do {
        const std::int64_t r = rtl::Int64Mod(v, trgBase);
        const std::string digit = IntToDigit(static_cast<std::uint8_t>(r));
        digits.insert(0, digit);
        const std::int64_t q = rtl::Int64Div(v, trgBase);
        if (working != nullptr) {
            KeepRow(working->divisions, working->divisionsLeftOut, [&] {
                return DivisionRow{std::to_string(v), std::to_string(q), std::to_string(r), digit};
            });
        }
        v = q;
    } while (v != 0);

    if (f.isZero()) return digits;
    digits += ',';
    // At most 255 multiplications, the largest precision.
    for (unsigned n = precision; n > 0; --n) {
        const rtl::Extended y = rtl::ExtMul(f, trgBase);
        const std::string digit = IntToDigit(static_cast<std::uint8_t>(rtl::ExtTrunc(y)));
        digits += digit;
        if (working != nullptr) {
            KeepRow(working->multiplications, working->multiplicationsLeftOut, [&] {
                return MultiplicationRow{ExtendedToDecimal(f), ExtendedToDecimal(y), digit};
            });
        }
        f = rtl::ExtFrac(y);
        if (f.isZero()) break;
    }
    return digits;
}

Working TransformNumberSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                             std::uint8_t precision) {
    Working working;
    working.result = PlainTransform(srcBase, srcText, trgBase, precision, &working);
    return working;
}
