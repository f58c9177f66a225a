// The hand working's rows laid out from the numbers exact/ hands over, and which row gives a
// digit, said as a student says it.
#include <gmpxx.h>

#include <optional>
#include <string>
#include <utility>

#include "exact/Exact.h"
#include "exact/HandSteps.h"
#include "steps/Steps.h"

namespace {

// Lays out each row as the working hands it over: each number written once, the quotient of one
// division the dividend of the next, the fraction left by one multiplication what the next one
// multiplies.
class HandRows final : public HandObserver {
public:
    HandRows(HandWork& work, std::uint8_t srcBase) : work_(work), write_(srcBase, kShownDigits) {}

    void number(const mpz_class& integer, const mpz_class& p, const mpz_class& q) override {
        dividend_ = write_.integer(integer);
        if (p != 0) fraction_ = write_.fraction(0, p, q);
    }

    void division(const mpz_class& quotient, unsigned remainder) override {
        std::string quotientText = write_.integer(quotient);
        work_.divisions.push_back({std::move(dividend_), quotientText, std::to_string(remainder),
                                   std::string(1, ExactDigitChar(remainder))});
        dividend_ = std::move(quotientText);
    }

    void multiplication(unsigned digit, const mpz_class& p, const mpz_class& q) override {
        std::string next = write_.fraction(0, p, q);
        work_.multiplications.push_back({std::move(fraction_), write_.fraction(digit, p, q),
                                         std::string(1, ExactDigitChar(digit))});
        fraction_ = std::move(next);
    }

private:
    HandWork& work_;
    HandNumberWriter write_;
    std::string dividend_;
    std::string fraction_;
};

}  // namespace

std::optional<HandWork> HandWorkOf(std::uint8_t srcBase, std::string_view numeral,
                                   std::uint8_t trgBase, std::uint8_t precision) {
    HandWork work;
    HandRows rows(work, srcBase);
    std::optional<HandOutcome> outcome =
        HandStepsOf(srcBase, numeral, trgBase, precision, rows, kShownRows, kShownDigits);
    if (!outcome) return std::nullopt;
    work.srcBase = srcBase;
    work.trgBase = trgBase;
    work.precision = precision;
    work.value = std::move(outcome->value);
    work.divisionsLeftOut = outcome->divisions - work.divisions.size();
    work.multiplicationsLeftOut = outcome->multiplications - work.multiplications.size();
    work.periodStart = outcome->periodStart;
    work.periodLength = outcome->periodLength;
    work.result = std::move(outcome->result);
    work.exactResult = std::move(outcome->exactResult);
    return work;
}

std::string HandStepText(const HandWork& work, DigitPlace place) {
    if (place.position == 0) return {};
    const std::string base = std::to_string(work.trgBase);
    if (place.part == DigitPart::Integer) {
        // The first digit comes from the last division.
        const std::size_t count = work.divisions.size() + work.divisionsLeftOut;
        if (place.position > count) return {};
        const std::size_t row = count - place.position;
        if (row >= work.divisions.size()) return {};
        const DivisionRow& d = work.divisions[row];
        std::string text = "остаток при делении ";
        text += d.dividend;
        text += " на ";
        text += base;
        text += " — ";
        text += d.remainder;
        if (d.digit != d.remainder) {
            text += ", цифра ";
            text += d.digit;
        }
        return text;
    }
    if (place.position > work.multiplications.size()) return {};
    const MultiplicationRow& m = work.multiplications[place.position - 1];
    std::string text = m.fraction;
    text += " · ";
    text += base;
    text += " = ";
    text += m.product;
    text += " → ";
    return text + m.digit;
}
