#include <string>

#include "exact/Exact.h"
#include "exact/Messages.h"

namespace {

char ExactDigitChar(unsigned long value) { return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[value]; }

}  // namespace

ExactNumber RationalToExactStr(mpq_class value, std::uint8_t base, std::uint8_t precision) {
    if (base < 2 || base > 36) throw rtl::Exception(exact_messages::kTrgBaseOutOfRange);
    value.canonicalize();

    const mpz_class& q = value.get_den();
    mpz_class intPart;
    mpz_class rest;
    mpz_fdiv_qr(intPart.get_mpz_t(), rest.get_mpz_t(), value.get_num_mpz_t(), q.get_mpz_t());

    ExactNumber number;
    // A negative base asks GMP for capital letters.
    number.text = intPart.get_str(-static_cast<int>(base));
    if (rest == 0) return number;

    // With q = q1 * q2, q1 made of primes of the base and q2 prime to it, the expansion of
    // rest / q has a pre-period of k digits, the least k with q1 | base^k, and a period of the
    // multiplicative order of the base modulo q2 (none when q2 == 1). Both searches stop at the
    // precision, so their work is bounded by it whatever the size of q.
    mpz_class q2 = q;
    std::size_t k = 0;
    bool coprime = false;
    for (;;) {
        mpz_class g;
        mpz_gcd_ui(g.get_mpz_t(), q2.get_mpz_t(), base);
        if (g == 1) {
            coprime = true;
            break;
        }
        if (k == precision) break;
        mpz_divexact(q2.get_mpz_t(), q2.get_mpz_t(), g.get_mpz_t());
        ++k;
    }

    std::size_t digitCount = precision;
    number.kind = ExactKind::Cut;
    if (coprime && q2 == 1) {
        number.kind = ExactKind::Exact;
        digitCount = k;
    } else if (coprime && k < precision) {
        mpz_class power = base % q2;
        std::size_t length = 1;
        while (power != 1 && k + length < precision) {
            power = power * base % q2;
            ++length;
        }
        if (power == 1) {
            number.kind = ExactKind::Periodic;
            number.prePeriod = k;
            number.period = length;
            digitCount = k + length;
        }
    }

    // Long multiplication of the remainder: one digit and one new remainder per step. A cut
    // result forms one digit more, to report which way the cut went.
    const std::size_t formed = number.kind == ExactKind::Cut ? digitCount + 1 : digitCount;
    std::string digits;
    digits.reserve(formed);
    mpz_class digit;
    for (std::size_t i = 0; i < formed; ++i) {
        rest *= base;
        mpz_fdiv_qr(digit.get_mpz_t(), rest.get_mpz_t(), rest.get_mpz_t(), q.get_mpz_t());
        digits += ExactDigitChar(digit.get_ui());
    }

    number.text += ',';
    switch (number.kind) {
        case ExactKind::Exact:
            number.text += digits;
            break;
        case ExactKind::Periodic:
            number.text += digits.substr(0, k);
            number.text += '(';
            number.text += digits.substr(k);
            number.text += ')';
            break;
        case ExactKind::Cut:
            number.nextDigit = digits.back();
            digits.pop_back();
            number.text += digits;
            break;
    }
    return number;
}

ExactNumber TransformExactStr(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                              std::uint8_t precision) {
    // The source is read completely before anything on the target side is checked.
    mpq_class value = ExactStrToRational(std::move(srcText), srcBase);
    return RationalToExactStr(std::move(value), trgBase, precision);
}

std::string ExactStatusText(const ExactNumber& number) {
    switch (number.kind) {
        case ExactKind::Exact:
            return "точно";
        case ExactKind::Periodic:
            return "периодическая дробь: предпериод " + std::to_string(number.prePeriod) +
                   ", период " + std::to_string(number.period);
        case ExactKind::Cut:
            return std::string("отсечено, следующая цифра ") + number.nextDigit;
    }
    return {};
}
