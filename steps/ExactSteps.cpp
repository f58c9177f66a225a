#include <gmpxx.h>

#include <string>
#include <utility>

#include "exact/Exact.h"
#include "exact/ExactWork.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

namespace {

// The digits of a non-negative integer cut as rtl::CutInMiddle cuts them, without writing out
// all the digits of a long one: only the leading and the trailing digits shown are formed, so a
// row costs a division, not a conversion of the whole number to text.
std::string IntegerText(const mpz_class& value) {
    const std::size_t digits = mpz_sizeinbase(value.get_mpz_t(), 10);  // exact or one too many
    if (digits <= kShownDigits + 1) return rtl::CutInMiddle(value.get_str(10), kShownDigits);

    const std::size_t half = rtl::kKeptEachEnd;
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, digits - half - 1);
    const mpz_class leading = value / scale;  // half or half + 1 digits
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, half);
    const std::string trailing = mpz_class(value % scale).get_str(10);
    std::string text = leading.get_str(10).substr(0, half);
    text += rtl::kEllipsis;
    text.append(half - trailing.size(), '0');
    return text + trailing;
}

// p/q with each integer shortened; an integer alone when q is 1.
std::string RationalText(const mpq_class& value) {
    if (value.get_den() == 1) return IntegerText(value.get_num());
    return IntegerText(value.get_num()) + "/" + IntegerText(value.get_den());
}

std::string DigitText(unsigned value) { return std::string(1, ExactDigitChar(value)); }

// Lays out each step as the exact writer hands it over.
class WorkingObserver final : public ExactObserver {
public:
    explicit WorkingObserver(Working& working) : working_(working) {}

    void number(const mpq_class& value) override { working_.number = RationalText(value); }

    void division(const mpz_class& dividend, const mpz_class& quotient,
                  unsigned remainder) override {
        working_.divisions.push_back({IntegerText(dividend), IntegerText(quotient),
                                      std::to_string(remainder), DigitText(remainder)});
    }

    void multiplication(const mpq_class& fraction, const mpq_class& product,
                        unsigned digit) override {
        working_.multiplications.push_back(
            {RationalText(fraction), RationalText(product), DigitText(digit)});
    }

private:
    Working& working_;
};

}  // namespace

Working TransformExactSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                            std::uint8_t precision) {
    Working working;
    WorkingObserver observer(working);
    const ExactWork work =
        TransformExactWork(srcBase, std::move(srcText), trgBase, precision, observer, kShownRows);
    working.trgBase = trgBase;
    working.result = work.result.text;
    working.status = ExactStatusText(work.result);
    working.divisionsLeftOut = work.divisions - working.divisions.size();
    working.multiplicationsLeftOut = work.multiplications - working.multiplications.size();
    return working;
}
