#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

constexpr BasePrimes FactorBase(unsigned base) {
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

constexpr auto kBasePrimes = [] {
    std::array<BasePrimes, rtl::kExactDigits + 1> table{};
    for (unsigned base = 2; base <= rtl::kExactDigits; ++base) table[base] = FactorBase(base);
    return table;
}();

// For a base of 2..36.
const BasePrimes& PrimesOf(unsigned base) { return kBasePrimes[base]; }

// How often p divides x, for x not 0; x keeps its value. Two is counted by the bits, any other
// prime by GMP's removal, which costs one divisibility test where p does not divide x.
std::size_t Valuation(const mpz_class& x, unsigned p, mpz_class& scratch) {
    if (p == 2) return mpz_scan1(x.get_mpz_t(), 0);
    if (mpz_divisible_ui_p(x.get_mpz_t(), p) == 0) return 0;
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

// The part of q prime to the base, where it fits in an unsigned long with room for one more
// factor of the base: the order of the base modulo it is then looked for in machine integers.
constexpr unsigned long kSmallModulus = std::numeric_limits<unsigned long>::max() / 64;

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

// The least length L from 1 to `longest` with base^L == 1 modulo q2 (q2 > 1), or 0 when there
// is none.
std::size_t OrderWithin(unsigned long q2, unsigned base, std::size_t longest) {
    unsigned long power = base % q2;
    std::size_t length = 1;
    while (power != 1 && length < longest) {
        power = power * base % q2;
        ++length;
    }
    return power == 1 ? length : 0;
}

std::size_t OrderWithin(const mpz_class& q2, unsigned base, std::size_t longest) {
    if (q2 <= kSmallModulus) return OrderWithin(q2.get_ui(), base, longest);
    // No power of the base up to base^longest is 1 modulo a larger q2: each is itself.
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), base, longest);
    if (q2 > power) return 0;
    power = base % q2;
    std::size_t length = 1;
    while (power != 1 && length < longest) {
        power = power * base % q2;
        ++length;
    }
    return power == 1 ? length : 0;
}

// With q = q1 * q2, q1 made of primes of the base and q2 prime to it, the expansion of rest / q
// has a pre-period of k digits, the least k with q1 | base^k, and a period of the multiplicative
// order of the base modulo q2 (none when q2 == 1). Both are looked for within the precision
// only: k from the exponents of q1 (`exponents`, by the base's primes), the order by powers of
// the base up to base^(precision - k). `q2` is an unsigned long or an mpz_class; `q2Large` says
// it is too large for a period within the precision, so it was not formed.
template <class Coprime>
Expansion FindExpansion(const std::size_t (&exponents)[3], const Coprime& q2, bool q2Large,
                        const BasePrimes& primes, std::uint8_t base, std::uint8_t precision) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < primes.count; ++i) {
        const std::size_t power = primes.of[i].power;
        k = std::max(k, (exponents[i] + power - 1) / power);
    }

    Expansion e;
    e.digits = precision;
    if (k > precision) return e;
    if (!q2Large && q2 == 1) {
        e.kind = ExactKind::Exact;
        e.digits = k;
        return e;
    }
    if (k == precision || q2Large) return e;
    const std::size_t length = OrderWithin(q2, base, precision - k);
    if (length != 0) {
        e.kind = ExactKind::Periodic;
        e.prePeriod = k;
        e.period = length;
        e.digits = k + length;
    }
    return e;
}

Expansion FindExpansion(const Denominator& q, const BasePrimes& primes, std::uint8_t base,
                        std::uint8_t precision) {
    return FindExpansion(q.exponents, q.coprimePart, q.coprimeLarge, primes, base, precision);
}

// x in `base`, capitals, appended to `text`, with leading zeros up to `width` digits.
void AppendInteger(const mpz_class& x, std::uint8_t base, std::string& text,
                   std::size_t width = 0) {
    const std::size_t start = text.size();
    // mpz_sizeinbase may count one digit too many; mpz_get_str writes a NUL after the digits. A
    // negative base asks it for capital letters.
    text.resize(start + mpz_sizeinbase(x.get_mpz_t(), base) + 1);
    mpz_get_str(text.data() + start, -static_cast<int>(base), x.get_mpz_t());
    text.resize(start + std::char_traits<char>::length(text.data() + start));
    const std::size_t written = text.size() - start;
    if (written < width) text.insert(start, width - written, '0');
}

// The first `count` digits of rest / den (0 < rest < den, in any terms) at once: the integer
// part of rest * base^count / den, written with its leading zeros.
void AppendDigits(const mpz_class& rest, const mpz_class& den, std::uint8_t base, std::size_t count,
                  std::string& text) {
    mpz_class scaled;
    mpz_ui_pow_ui(scaled.get_mpz_t(), base, count);
    scaled *= rest;
    mpz_tdiv_q(scaled.get_mpz_t(), scaled.get_mpz_t(), den.get_mpz_t());
    AppendInteger(scaled, base, text, count);
}

// Where the working watches: the observer and how many rows of each table it is handed.
struct Watch {
    ExactObserver& observer;
    std::size_t maxRows;
};

// The first `shown` steps of the long multiplication of rest / q (canonical) by the base, as the
// working shows them: each fraction and its product as rationals in lowest terms, and the digit
// carried out. The digits themselves are written at once, by AppendDigits.
void WatchMultiplications(mpz_class rest, const mpz_class& q, std::uint8_t base, std::size_t shown,
                          const Watch& watch) {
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

// The fraction of `number`, whose text holds the integer part, written after a comma as the
// expansion `e` says; appendDigits(count, text) appends its first `count` digits.
template <class AppendDigitsOf>
void WriteFraction(const Expansion& e, ExactNumber& number, AppendDigitsOf&& appendDigits) {
    number.kind = e.kind;
    number.prePeriod = e.prePeriod;
    number.period = e.period;
    number.text += ',';
    const std::size_t start = number.text.size();
    // A cut result forms one digit more, to report which way the cut went.
    appendDigits(e.kind == ExactKind::Cut ? e.digits + 1 : e.digits, number.text);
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

// The fraction rest / den (0 < rest < den, in any terms), its digits formed at once.
void WriteFraction(const mpz_class& rest, const mpz_class& den, std::uint8_t base,
                   const Expansion& e, ExactNumber& number) {
    WriteFraction(e, number, [&](std::size_t count, std::string& text) {
        AppendDigits(rest, den, base, count, text);
    });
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

    const BasePrimes& primes = PrimesOf(base);
    const Expansion e = FindExpansion(DenominatorOf(q, primes), primes, base, precision);
    if (watch != nullptr) {
        work->multiplications = e.digits;
        // The cut's next digit is no row of the working.
        WatchMultiplications(rest, q, base, std::min(e.digits, watch->maxRows), *watch);
    }
    WriteFraction(rest, q, base, e, number);
    return number;
}

// The value of a run of at most kShortDigits checked digits: as many digits of base 36 as an
// unsigned long holds.
constexpr std::size_t kShortDigits = sizeof(unsigned long) >= 8 ? 12 : 6;

unsigned long ShortDigits(std::string_view digits, unsigned base) {
    unsigned long x = 0;
    for (const char c : digits)
        x = x * base + rtl::kExactDigitValues[static_cast<unsigned char>(c)];
    return x;
}

// The integer of a run of checked digits.
void ReadDigits(std::string_view digits, std::uint8_t base, mpz_class& value) {
    if (digits.size() <= kShortDigits) {
        value = ShortDigits(digits, base);
        return;
    }
    // GMP reads long runs in subquadratic time. Its text reader would copy the run to end it with
    // a NUL and turn the characters into digit values on the way; the digit values go to its
    // reader of values instead, in one pass, without leading zeros (it wants a first digit that
    // is not zero).
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    if (first == digits.size()) {
        value = 0;
        return;
    }
    // A run of a few dozen digits, as a batch line has where an unsigned long holds fewer
    // (WebAssembly), keeps its values on the stack: such a line allocates nothing of its own.
    constexpr std::size_t kStackDigits = 64;
    const std::size_t count = digits.size() - first;
    unsigned char onStack[kStackDigits];
    std::vector<unsigned char> onHeap;
    unsigned char* values = onStack;
    if (count > kStackDigits) {
        onHeap.resize(count);
        values = onHeap.data();
    }
    for (std::size_t i = first; i < digits.size(); ++i)
        values[i - first] = rtl::kExactDigitValues[static_cast<unsigned char>(digits[i])];
    // At most 6 bits a digit of a base below 37, and one limb more than the value takes.
    const auto limbs = static_cast<mp_size_t>(count * 6 / GMP_NUMB_BITS + 2);
    mp_limb_t* out = mpz_limbs_write(value.get_mpz_t(), limbs);
    const mp_size_t size = mpn_set_str(out, values, count, base);
    mpz_limbs_finish(value.get_mpz_t(), size);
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
        // p^exponent >= 2^exponent > 64^precision exceeds every power of a base below 37 up to
        // the precision: no period fits.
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

// x in `base`, capitals, appended to `text`.
void AppendShortInteger(unsigned long x, unsigned base, std::string& text) {
    char reversed[std::numeric_limits<unsigned long>::digits];
    std::size_t n = 0;
    do {
        reversed[n++] = rtl::kDigitChars[x % base];
        x /= base;
    } while (x != 0);
    while (n > 0) text += reversed[--n];
}

// TransformExactStr in machine integers, the same steps, where the integer part fits an
// unsigned long and the fraction has no period and a denominator s^f of at most kSmallModulus
// (so each step's rest * base fits too); false, with nothing written, elsewhere.
bool TransformShort(const ExactNumeral& parts, std::uint8_t srcBase, std::uint8_t trgBase,
                    std::uint8_t precision, ExactNumber& number) {
    if (!parts.period.empty() || parts.integer.size() > kShortDigits ||
        parts.fraction.size() > kShortDigits)
        return false;
    unsigned long den = 1;
    for (std::size_t i = 0; i < parts.fraction.size(); ++i) {
        den *= srcBase;
        if (den > kSmallModulus) return false;
    }
    // Only ever grown: a C++ library may take a smaller reserve as a request to shrink, which
    // would make a batch of lines allocate on every line whose precision is below the last one's.
    const std::size_t room = std::numeric_limits<unsigned long>::digits + precision + 3;
    if (number.text.capacity() < room) number.text.reserve(room);
    AppendShortInteger(ShortDigits(parts.integer, srcBase), trgBase, number.text);
    const unsigned long rest = ShortDigits(parts.fraction, srcBase);
    if (rest == 0) return true;

    // The canonical denominator, split into the exponents of the target's primes and the rest.
    const BasePrimes& target = PrimesOf(trgBase);
    std::size_t exponents[3] = {0, 0, 0};
    unsigned long q2 = den / std::gcd(rest, den);
    for (std::size_t i = 0; i < target.count; ++i) {
        const unsigned p = target.of[i].prime;
        while (q2 % p == 0) {
            q2 /= p;
            ++exponents[i];
        }
    }
    const Expansion e = FindExpansion(exponents, q2, false, target, trgBase, precision);
    WriteFraction(e, number, [&](std::size_t count, std::string& text) {
        unsigned long r = rest;
        for (std::size_t i = 0; i < count; ++i) {
            r *= trgBase;
            text += rtl::kDigitChars[r / den];
            r %= den;
        }
    });
    return true;
}

}  // namespace

ExactNumber RationalToExactStr(mpq_class value, std::uint8_t base, std::uint8_t precision) {
    value.canonicalize();
    return WriteRational(value, base, precision, nullptr, nullptr);
}

ExactNumber TransformExactStr(std::uint8_t srcBase, std::string_view srcText, std::uint8_t trgBase,
                              std::uint8_t precision) {
    ExactNumber number;
    TransformExactStr(srcBase, srcText, trgBase, precision, number);
    return number;
}

void TransformExactStr(std::uint8_t srcBase, std::string_view srcText, std::uint8_t trgBase,
                       std::uint8_t precision, ExactNumber& number) {
    // The source is read completely before anything on the target side is checked.
    const ExactNumeral parts = ReadExactNumeral(srcText, srcBase);
    if (trgBase < 2 || trgBase > 36) throw rtl::Exception(exact_messages::kTrgBaseOutOfRange);
    number.text.clear();
    number.kind = ExactKind::Exact;
    number.prePeriod = 0;
    number.period = 0;
    number.nextDigit = '\0';
    if (TransformShort(parts, srcBase, trgBase, precision, number)) return;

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

    AppendInteger(integer, trgBase, number.text);
    if (rest == 0) return;

    const BasePrimes& target = PrimesOf(trgBase);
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

void AppendExactStatusText(const ExactNumber& number, std::string& text) {
    switch (number.kind) {
        case ExactKind::Exact:
            text += "точно";
            return;
        case ExactKind::Periodic:
            text += "периодическая дробь: предпериод ";
            text += std::to_string(number.prePeriod);
            text += ", период ";
            text += std::to_string(number.period);
            return;
        case ExactKind::Cut:
            text += "отсечено, следующая цифра ";
            text += number.nextDigit;
            return;
    }
}

std::string ExactStatusText(const ExactNumber& number) {
    std::string text;
    AppendExactStatusText(number, text);
    return text;
}
