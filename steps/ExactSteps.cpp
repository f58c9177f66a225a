#include <utility>

#include <gmpxx.h>

#include "exact/Exact.h"
#include "steps/Steps.h"

namespace {

std::string DigitText(const mpz_class& value) {
    // A negative base asks GMP for capital letters.
    return value.get_str(-36);
}

}  // namespace

Working TransformExactSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                            std::uint8_t precision) {
    const mpq_class x = ExactStrToRational(std::move(srcText), srcBase);
    const ExactNumber exact = RationalToExactStr(x, trgBase, precision);

    Working working;
    working.number = x.get_str(10);
    working.trgBase = trgBase;
    working.result = exact.text;
    working.status = ExactStatusText(exact);

    mpz_class v;
    mpz_fdiv_q(v.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
    mpq_class f = x - mpq_class(v);
    do {
        mpz_class q;
        mpz_class r;
        mpz_fdiv_qr_ui(q.get_mpz_t(), r.get_mpz_t(), v.get_mpz_t(), trgBase);
        working.divisions.push_back({v.get_str(10), q.get_str(10), r.get_str(10), DigitText(r)});
        v = q;
    } while (v != 0);

    // One multiplication per fraction digit written: every digit of a terminating or cut
    // result, the pre-period and one period of a periodic one.
    std::size_t count = 0;
    switch (exact.kind) {
        case ExactKind::Exact: {
            const std::size_t comma = exact.text.find(',');
            count = comma == std::string::npos ? 0 : exact.text.size() - comma - 1;
            break;
        }
        case ExactKind::Periodic:
            count = exact.prePeriod + exact.period;
            break;
        case ExactKind::Cut:
            count = precision;
            break;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const mpq_class y = f * trgBase;
        mpz_class d;
        mpz_fdiv_q(d.get_mpz_t(), y.get_num_mpz_t(), y.get_den_mpz_t());
        working.multiplications.push_back({f.get_str(10), y.get_str(10), DigitText(d)});
        f = y - mpq_class(d);
    }
    return working;
}
