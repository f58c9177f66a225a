#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "exact/Exact.h"
#include "exact/ExactWork.h"
#include "exact/Messages.h"
#include "exact/Numeral.h"
#include "rtl/Digits.h"

char ExactDigitChar(unsigned value) {
    return value < rtl::kExactDigits ? rtl::kDigitChars[value] : '?';
}

namespace {

// The primes of a base of 2..36 with their powers in it: 12 -> {2, 2}, {3, 1}. No base below 37
// has more than three (2 * 3 * 5 * 7 is 210).
struct PrimePower {
    unsigned prime = 0;
    std::size_t power = 0;
};
struct BasePrimes {
    PrimePower of[3];
    std::size_t count = 0;
};

BasePrimes PrimesOf(unsigned base) {
    BasePrimes primes;
    for (unsigned p = 2; base > 1; ++p) {
        if (base % p != 0) continue;
        PrimePower& pp = primes.of[primes.count++];
        pp.prime = p;
        while (base % p == 0) {
            base /= p;
            ++pp.power;
        }
    }
    return primes;
}

// How often p divides x, for x not 0; x keeps its value. Two is counted by the bits, any other
// prime by GMP's removal, which costs one divisibility test where p does not divide x.
std::size_t Valuation(const mpz_class& x, unsigned p, mpz_class& scratch) {
    if (p == 2) return mpz_scan1(x.get_mpz_t(), 0);
    return mpz_remove(scratch.get_mpz_t(), x.get_mpz_t(), mpz_class(p).get_mpz_t());
}

// The canonical denominator q of a fraction (q > 1), as the expansion needs it: the exponent in
// q of each prime of the target base (in BasePrimes order), and q's part prime to the target
// base, which is left unformed (`coprimeLarge`) where it is known to exceed every power of the
// base the precision could test.
struct Denominator {
    std::size_t exponents[3] = {0, 0, 0};
    mpz_class coprimePart{1};
    bool coprimeLarge = false;
};

// From q itself.
Denominator DenominatorOf(const mpz_class& q, const BasePrimes& target) {
    Denominator d;
    d.coprimePart = q;
    for (std::size_t i = 0; i < target.count; ++i) {
        const unsigned p = target.of[i].prime;
        if (p == 2) {
            d.exponents[i] = mpz_scan1(d.coprimePart.get_mpz_t(), 0);
            mpz_tdiv_q_2exp(d.coprimePart.get_mpz_t(), d.coprimePart.get_mpz_t(), d.exponents[i]);
        } else {
            d.exponents[i] = mpz_remove(d.coprimePart.get_mpz_t(), d.coprimePart.get_mpz_t(),
                                        mpz_class(p).get_mpz_t());
        }
    }
    return d;
}

// The shape of the expansion of rest / q in `base` within `precision` digits.
struct Expansion {
    ExactKind kind = ExactKind::Cut;
    std::size_t prePeriod = 0;
    std::size_t period = 0;
    std::size_t digits = 0;  // fraction digits written
};

// With q = q1 * q2, q1 made of primes of the base and q2 prime to it, the expansion of rest / q
// has a pre-period of k digits, the least k with q1 | base^k, and a period of the multiplicative
// order of the base modulo q2 (none when q2 == 1). Both are looked for within the precision
// only: k from the exponents of q1, the order by powers of the base up to base^(precision - k),
// none of which is 1 modulo a q2 larger than the last of them.
Expansion FindExpansion(const Denominator& q, const BasePrimes& primes, std::uint8_t base,
                        std::uint8_t precision) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < primes.count; ++i) {
        const std::size_t power = primes.of[i].power;
        k = std::max(k, (q.exponents[i] + power - 1) / power);
    }

    Expansion e;
    e.digits = precision;
    if (k > precision) return e;
    if (!q.coprimeLarge && q.coprimePart == 1) {
        e.kind = ExactKind::Exact;
        e.digits = k;
        return e;
    }
    if (k == precision || q.coprimeLarge) return e;
    const std::size_t longest = precision - k;
    mpz_class bound;
    mpz_ui_pow_ui(bound.get_mpz_t(), base, longest);
    if (q.coprimePart > bound) return e;

    const mpz_class& q2 = q.coprimePart;
    mpz_class power = base % q2;
    std::size_t length = 1;
    while (power != 1 && length < longest) {
        power = power * base % q2;
        ++length;
    }
    if (power == 1) {
        e.kind = ExactKind::Periodic;
        e.prePeriod = k;
        e.period = length;
        e.digits = k + length;
    }
    return e;
}

// The first `count` digits of rest / den (0 < rest < den, in any terms) at once: the integer
// part of rest * base^count / den, written with its leading zeros.
void AppendDigits(const mpz_class& rest, const mpz_class& den, std::uint8_t base,
                  std::size_t count, std::string& text) {
    mpz_class scaled;
    mpz_ui_pow_ui(scaled.get_mpz_t(), base, count);
    scaled *= rest;
    mpz_tdiv_q(scaled.get_mpz_t(), scaled.get_mpz_t(), den.get_mpz_t());
    const std::string digits = scaled.get_str(-static_cast<int>(base));
    text.append(count - digits.size(), '0');
    text += digits;
}

// Where the working watches: the observer and how many rows of each table it is handed.
struct Watch {
    ExactObserver& observer;
    std::size_t maxRows;
};

// The first `shown` steps of the long multiplication of rest / q (canonical) by the base, as the
// working shows them: each fraction and its product as rationals in lowest terms, and the digit
// carried out. The digits themselves are written at once, by AppendDigits.
void WatchMultiplications(mpz_class rest, const mpz_class& q, std::uint8_t base,
                          std::size_t shown, const Watch& watch) {
    mpz_class digit;
    mpq_class fraction;
    mpq_class product;
    for (std::size_t i = 0; i < shown; ++i) {
        fraction = mpq_class(rest, q);
        fraction.canonicalize();
        rest *= base;
        product = mpq_class(rest, q);
        product.canonicalize();
        mpz_fdiv_qr(digit.get_mpz_t(), rest.get_mpz_t(), rest.get_mpz_t(), q.get_mpz_t());
        watch.observer.multiplication(fraction, product, static_cast<unsigned>(digit.get_ui()));
    }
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

// The fraction rest / den (0 < rest < den, in any terms) of `number`, whose text holds the
// integer part, written after a comma as the expansion `e` says.
void WriteFraction(const mpz_class& rest, const mpz_class& den, std::uint8_t base,
                   const Expansion& e, ExactNumber& number) {
    number.kind = e.kind;
    number.prePeriod = e.prePeriod;
    number.period = e.period;
    number.text += ',';
    const std::size_t start = number.text.size();
    // A cut result forms one digit more, to report which way the cut went.
    AppendDigits(rest, den, base, e.kind == ExactKind::Cut ? e.digits + 1 : e.digits,
                 number.text);
    switch (number.kind) {
        case ExactKind::Exact:
            break;
        case ExactKind::Periodic:
            number.text.insert(start + e.prePeriod, 1, '(');
            number.text += ')';
            break;
        case ExactKind::Cut:
            number.nextDigit = number.text.back();
            number.text.pop_back();
            break;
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

    const BasePrimes primes = PrimesOf(base);
    const Expansion e = FindExpansion(DenominatorOf(q, primes), primes, base, precision);
    if (watch != nullptr) {
        work->multiplications = e.digits;
        // The cut's next digit is no row of the working.
        WatchMultiplications(rest, q, base, std::min(e.digits, watch->maxRows), *watch);
    }
    WriteFraction(rest, q, base, e, number);
    return number;
}

// The integer of a run of checked digits.
void ReadDigits(std::string_view digits, std::uint8_t base, mpz_class& value) {
    // As many digits of base 36 as an unsigned long holds: 12 in 64 bits, 6 in 32.
    constexpr std::size_t kShort = sizeof(unsigned long) >= 8 ? 12 : 6;
    if (digits.size() <= kShort) {
        unsigned long x = 0;
        for (const char c : digits) x = x * base + rtl::kExactDigitValues[static_cast<unsigned char>(c)];
        value = x;
        return;
    }
    // mpz_set_str reads long texts in subquadratic time, and wants a NUL at the end.
    mpz_set_str(value.get_mpz_t(), std::string(digits).c_str(), base);
}

// The canonical denominator of F / s^f (F > 0, below s^f) without dividing anything out: for each
// prime p of s, q holds p to the power f * v_p(s) - min(v_p(F), f * v_p(s)), and no other prime.
Denominator DenominatorOfDigits(const mpz_class& fraction, std::size_t digits,
                                const BasePrimes& source, const BasePrimes& target,
                                std::uint8_t precision) {
    Denominator d;
    mpz_class scratch;
    for (std::size_t i = 0; i < source.count; ++i) {
        const unsigned p = source.of[i].prime;
        const std::size_t inScale = digits * source.of[i].power;
        const std::size_t exponent = inScale - std::min(Valuation(fraction, p, scratch), inScale);
        bool inTarget = false;
        for (std::size_t j = 0; j < target.count; ++j) {
            if (target.of[j].prime != p) continue;
            d.exponents[j] = exponent;
            inTarget = true;
        }
        if (inTarget || exponent == 0) continue;
        // p^exponent > 2^exponent >= 64^precision exceeds every power of a base below 37 up to
        // the precision.
        if (exponent > 6 * std::size_t{precision}) {
            d.coprimeLarge = true;
            continue;
        }
        if (d.coprimeLarge) continue;
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), p, exponent);
        d.coprimePart *= power;
    }
    return d;
}

}  // namespace

ExactNumber RationalToExactStr(mpq_class value, std::uint8_t base, std::uint8_t precision) {
    value.canonicalize();
    return WriteRational(value, base, precision, nullptr, nullptr);
}

ExactNumber TransformExactStr(std::uint8_t srcBase, std::string_view srcText, std::uint8_t trgBase,
                              std::uint8_t precision) {
    // The source is read completely before anything on the target side is checked.
    const ExactNumeral parts = ReadExactNumeral(srcText, srcBase);
    if (trgBase < 2 || trgBase > 36) throw rtl::Exception(exact_messages::kTrgBaseOutOfRange);

    // x = I + F / s^f without a period, I + (F * (s^p - 1) + P) / (s^f * (s^p - 1)) with the
    // period P of p digits; the fraction is never reduced to lowest terms, only its denominator's
    // shape is worked out, and its digits are formed from it at once.
    mpz_class integer;
    mpz_class rest;
    mpz_class den;
    ReadDigits(parts.integer, srcBase, integer);
    ReadDigits(parts.fraction, srcBase, rest);
    mpz_ui_pow_ui(den.get_mpz_t(), srcBase, parts.fraction.size());
    if (!parts.period.empty()) {
        mpz_class repeat;
        mpz_ui_pow_ui(repeat.get_mpz_t(), srcBase, parts.period.size());
        repeat -= 1;
        mpz_class period;
        ReadDigits(parts.period, srcBase, period);
        rest = rest * repeat + period;
        den *= repeat;
        // 0,(9) is 1: the fraction may come to a whole one.
        if (rest == den) {
            integer += 1;
            rest = 0;
        }
    }

    ExactNumber number;
    // A negative base asks GMP for capital letters.
    number.text = integer.get_str(-static_cast<int>(trgBase));
    if (rest == 0) return number;

    const BasePrimes target = PrimesOf(trgBase);
    Denominator q;
    if (parts.period.empty()) {
        q = DenominatorOfDigits(rest, parts.fraction.size(), PrimesOf(srcBase), target, precision);
    } else {
        mpz_class g;
        mpz_gcd(g.get_mpz_t(), rest.get_mpz_t(), den.get_mpz_t());
        mpz_class lowest;
        mpz_divexact(lowest.get_mpz_t(), den.get_mpz_t(), g.get_mpz_t());
        q = DenominatorOf(lowest, target);
    }
    WriteFraction(rest, den, trgBase, FindExpansion(q, target, trgBase, precision), number);
    return number;
}

ExactWork TransformExactWork(std::uint8_t srcBase, std::string_view srcText, std::uint8_t trgBase,
                             std::uint8_t precision, ExactObserver& observer, std::size_t maxRows) {
    mpq_class value = ExactStrToRational(srcText, srcBase);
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
