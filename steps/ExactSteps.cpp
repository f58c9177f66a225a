#include <gmpxx.h>

#include <algorithm>
#include <string>
#include <utility>

#include "exact/Exact.h"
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

std::string DigitText(const mpz_class& value) {
    return std::string(1, ExactDigitChar(static_cast<unsigned>(value.get_ui())));
}

// How many fraction digits the result writes, one multiplication each: every digit of a
// terminating or cut result, the pre-period and one period of a periodic one.
std::size_t FractionDigitCount(const ExactNumber& exact, std::uint8_t precision) {
    switch (exact.kind) {
        case ExactKind::Exact: {
            const std::size_t comma = exact.text.find(',');
            return comma == std::string::npos ? 0 : exact.text.size() - comma - 1;
        }
        case ExactKind::Periodic:
            return exact.prePeriod + exact.period;
        case ExactKind::Cut:
            return precision;
    }
    return 0;
}

}  // namespace

Working TransformExactSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                            std::uint8_t precision) {
    const mpq_class x = ExactStrToRational(std::move(srcText), srcBase);
    const ExactNumber exact = RationalToExactStr(x, trgBase, precision);

    Working working;
    working.number = RationalText(x);
    working.trgBase = trgBase;
    working.result = exact.text;
    working.status = ExactStatusText(exact);

    // One division per integer digit of the result; only the rows shown are divided out, so a
    // long integer part costs kShownRows divisions, not one per digit.
    const std::size_t intDigits = std::min(exact.text.find(','), exact.text.size());
    mpz_class v;
    mpz_fdiv_q(v.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
    mpq_class f = x - mpq_class(v);
    for (std::size_t i = 0; i < std::min(intDigits, kShownRows); ++i) {
        mpz_class q;
        mpz_class r;
        mpz_fdiv_qr_ui(q.get_mpz_t(), r.get_mpz_t(), v.get_mpz_t(), trgBase);
        working.divisions.push_back({IntegerText(v), IntegerText(q), IntegerText(r), DigitText(r)});
        v = std::move(q);
    }
    working.divisionsLeftOut = intDigits - working.divisions.size();

    const std::size_t count = FractionDigitCount(exact, precision);
    for (std::size_t i = 0; i < std::min(count, kShownRows); ++i) {
        const mpq_class y = f * trgBase;
        mpz_class d;
        mpz_fdiv_q(d.get_mpz_t(), y.get_num_mpz_t(), y.get_den_mpz_t());
        working.multiplications.push_back({RationalText(f), RationalText(y), DigitText(d)});
        f = y - mpq_class(d);
    }
    working.multiplicationsLeftOut = count - working.multiplications.size();
    return working;
}
