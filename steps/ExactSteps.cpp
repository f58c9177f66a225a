/*
 * Turns the steps of one exact conversion into rows of text. TransformExactWork calls the observer
 * while it runs, the observer fills the Working it was given, and the result, status and step
 * totals are added once the run is over.
 */
#include <gmpxx.h>

#include <string>
#include <utility>

#include "exact/Exact.h"
#include "exact/ExactWork.h"
#include "steps/Steps.h"

namespace {

std::string IntegerText(const mpz_class& value) { return IntegerToCutDecimal(value, kShownDigits); }

// p/q with each integer shortened; an integer alone when q is 1.
std::string RationalText(const mpq_class& value) {
    // Holds for fractions in lowest terms: an unreduced 4/2 would be written with its denominator.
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
        // The remainder is kept both as a number and as a digit: 15 gives "15" and "F".
        working_.divisions.push_back({IntegerText(dividend), IntegerText(quotient),
                                      std::to_string(remainder), DigitText(remainder)});
    }

    void multiplication(const mpq_class& fraction, const mpq_class& product,
                        unsigned digit) override {
        working_.multiplications.push_back(
            {RationalText(fraction), RationalText(product), DigitText(digit)});
    }

private:
    // Not owned: the Working must outlive the observer.
    Working& working_;
};

}  // namespace

Working TransformExactSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                            std::uint8_t precision) {
    Working working;
    WorkingObserver observer(working);
    // The row limit goes in here because the observer itself stores whatever it is handed.
    const ExactWork work =
        TransformExactWork(srcBase, srcText, trgBase, precision, observer, kShownRows);
    working.trgBase = trgBase;
    working.result = work.result.text;
    working.status = ExactStatusText(work.result);
    // The totals count the unstored steps too: 70 divisions with 64 rows leave 6.
    working.divisionsLeftOut = work.divisions - working.divisions.size();
    working.multiplicationsLeftOut = work.multiplications - working.multiplications.size();
    return working;
}
