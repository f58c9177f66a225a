#include <algorithm>
#include <string>
#include <utility>

#include "exact/Exact.h"
#include "exact/ExactWork.h"
#include "exact/Messages.h"
#include "rtl/Digits.h"

char ExactDigitChar(unsigned value) {
    return value < rtl::kExactDigits ? rtl::kDigitChars[value] : '?';
}

namespace {

// The shape of the expansion of rest / q in `base` within `precision` digits.
struct Expansion {
    ExactKind kind = ExactKind::Cut;
    std::size_t prePeriod = 0;
    std::size_t period = 0;
    std::size_t digits = 0;  // fraction digits written
};

// With q = q1 * q2, q1 made of primes of the base and q2 prime to it, the expansion of rest / q
// has a pre-period of k digits, the least k with q1 | base^k, and a period of the multiplicative
// order of the base modulo q2 (none when q2 == 1). Both searches stop at the precision, so their
// work is bounded by it whatever the size of q.
Expansion FindExpansion(const mpz_class& q, std::uint8_t base, std::uint8_t precision) {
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

    Expansion e;
    e.digits = precision;
    if (coprime && q2 == 1) {
        e.kind = ExactKind::Exact;
        e.digits = k;
    } else if (coprime && k < precision) {
        mpz_class power = base % q2;
        std::size_t length = 1;
        while (power != 1 && k + length < precision) {
            power = power * base % q2;
            ++length;
        }
        if (power == 1) {
            e.kind = ExactKind::Periodic;
            e.prePeriod = k;
            e.period = length;
            e.digits = k + length;
        }
    }
    return e;
}

// Where the working watches: the observer and how many rows of each table it is handed.
struct Watch {
    ExactObserver& observer;
    std::size_t maxRows;
};

// The first `count` digits of rest / q by long multiplication: one digit and one new remainder
// per step. A watch is handed the first `shown` steps as rationals; only those pay for the
// reduction to lowest terms.
std::string LongDivisionDigits(mpz_class rest, const mpz_class& q, std::uint8_t base,
                               std::size_t count, const Watch* watch, std::size_t shown) {
    std::string digits;
    digits.reserve(count);
    mpz_class digit;
    mpq_class fraction;
    mpq_class product;
    for (std::size_t i = 0; i < count; ++i) {
        const bool watched = watch != nullptr && i < shown;
        if (watched) {
            fraction = mpq_class(rest, q);
            fraction.canonicalize();
        }
        rest *= base;
        if (watched) {
            product = mpq_class(rest, q);
            product.canonicalize();
        }
        mpz_fdiv_qr(digit.get_mpz_t(), rest.get_mpz_t(), rest.get_mpz_t(), q.get_mpz_t());
        const auto value = static_cast<unsigned>(digit.get_ui());
        if (watched) watch->observer.multiplication(fraction, product, value);
        digits += ExactDigitChar(value);
    }
    return digits;
}

// The divisions of the integer part by the base that write its digits from the lowest up; the
// writer itself writes the integer part in one go, so only the rows watched are divided out:
// a long integer part costs maxRows divisions, not one per digit.
void WatchDivisions(mpz_class value, std::uint8_t base, std::size_t count, const Watch& watch) {
    mpz_class quotient;
    mpz_class remainder;
    for (std::size_t i = 0; i < std::min(count, watch.maxRows); ++i) {
        mpz_fdiv_qr_ui(quotient.get_mpz_t(), remainder.get_mpz_t(), value.get_mpz_t(), base);
        watch.observer.division(value, quotient, static_cast<unsigned>(remainder.get_ui()));
        value.swap(quotient);
    }
}

// RationalToExactStr on a canonical value; with a watch, its steps handed over and counted.
ExactNumber WriteRational(const mpq_class& value, std::uint8_t base, std::uint8_t precision,
                          const Watch* watch, ExactWork* work) {
    if (base < 2 || base > 36) throw rtl::Exception(exact_messages::kTrgBaseOutOfRange);
    if (watch != nullptr) watch->observer.number(value);

    const mpz_class& q = value.get_den();
    mpz_class intPart;
    mpz_class rest;
    mpz_fdiv_qr(intPart.get_mpz_t(), rest.get_mpz_t(), value.get_num_mpz_t(), q.get_mpz_t());

    ExactNumber number;
    // A negative base asks GMP for capital letters.
    number.text = intPart.get_str(-static_cast<int>(base));
    if (watch != nullptr) {
        work->divisions = number.text.size();
        WatchDivisions(intPart, base, work->divisions, *watch);
    }
    if (rest == 0) return number;

    const Expansion e = FindExpansion(q, base, precision);
    number.kind = e.kind;
    number.prePeriod = e.prePeriod;
    number.period = e.period;
    if (watch != nullptr) work->multiplications = e.digits;
    // A cut result forms one digit more, to report which way the cut went; that digit is no row
    // of the working.
    std::string digits = LongDivisionDigits(
        std::move(rest), q, base, e.kind == ExactKind::Cut ? e.digits + 1 : e.digits, watch,
        watch != nullptr ? std::min(e.digits, watch->maxRows) : 0);

    number.text += ',';
    switch (number.kind) {
        case ExactKind::Exact:
            number.text += digits;
            break;
        case ExactKind::Periodic:
            number.text += digits.substr(0, e.prePeriod);
            number.text += '(';
            number.text += digits.substr(e.prePeriod);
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

}  // namespace

ExactNumber RationalToExactStr(mpq_class value, std::uint8_t base, std::uint8_t precision) {
    value.canonicalize();
    return WriteRational(value, base, precision, nullptr, nullptr);
}

ExactNumber TransformExactStr(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                              std::uint8_t precision) {
    // The source is read completely before anything on the target side is checked.
    mpq_class value = ExactStrToRational(std::move(srcText), srcBase);
    return RationalToExactStr(std::move(value), trgBase, precision);
}

ExactWork TransformExactWork(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                             std::uint8_t precision, ExactObserver& observer, std::size_t maxRows) {
    mpq_class value = ExactStrToRational(std::move(srcText), srcBase);
    value.canonicalize();
    const Watch watch{observer, maxRows};
    ExactWork work;
    work.result = WriteRational(value, trgBase, precision, &watch, &work);
    return work;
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
