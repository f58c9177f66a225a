#include "conversion/ReadNumeral.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "conversion/Checks.h"
#include "conversion/Conversion.h"
#include "conversion/Digits.h"
#include "conversion/Messages.h"
#include "conversion/Power.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"

namespace {

// True when SumOfTerms of these digits never rounds: n digits in `base` stay below base^n,
// which is below 2^64, so every power, term and partial sum is an integer the extended real
// holds exactly, and no power can overflow before a digit is read.
bool SumIsExact(const DigitRun& digits, std::uint8_t base) {
    return base >= 2 && digits.size() <= power::kExact.limit[base];
}

// SumOfTerms where SumIsExact: the same integer, by Horner's rule in 64-bit integers. The digits
// are checked in the same order, so the same digit fails first; a good digit of a base of 2 or
// more is read without a call, anything else goes to NumeralDigitToInt, whose error it is.
std::uint64_t ExactSum(const DigitRun& digits, std::uint8_t base) {
    // The run's bounds in locals: the loop keeps them in registers.
    const std::string_view text = digits.text;
    const std::size_t end = digits.end;
    std::uint64_t sum = 0;
    for (std::size_t i = digits.begin; i < end; ++i) {
        const std::uint8_t value = digits::kValues[static_cast<unsigned char>(text[i])];
        sum = sum * base + (value < base ? value : NumeralDigitToInt(text, i, base));
    }
    return sum;
}

// The number of bits of v, 0 for 0.
int BitLength(rtl::Wide v) {
    if (v.high != 0) return 128 - std::countl_zero(v.high);
    return 64 - std::countl_zero(v.low);
}

// SumOfTerms in a base 2^bits whose terms all lie below 2^120, for digits of the base only:
// every power and term is exact, and each partial sum rounds to 64 bits, nearest even, as the
// extended real rounds it, so the sum is formed in 128 bits, in two 64-bit halves (on a 32-bit
// target a 128-bit shift is a call), with the same roundings. The sum is
// sum.significand * 2^sum.drop, the significand's top bit set where the drop is not 0. False
// where this does not apply (a byte that is no digit goes to SumOfTerms for its error).
//   ("10000000000000001", 16) -> 2^64 + 1 rounded to 2^64: {2^63, 1}, the bits of SumOfTerms
bool SumPowerOfTwoDigits(const DigitRun& digits, std::uint8_t base, rtl::RoundedSignificand& sum) {
    if (!IsPowerOfTwoBase(base)) return false;
    const auto bits = static_cast<std::size_t>(std::countr_zero(base));
    const std::size_t n = digits.size();
    if (n * bits > 120) return false;
    rtl::Wide s{0, 0};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t digit =
            digits::kValues[static_cast<unsigned char>(digits.text[digits.begin + i])];
        if (digit >= base) return false;
        s = rtl::AddWide(s, rtl::ShiftWide(digit, static_cast<long>(bits * (n - 1 - i))));
        if (const int length = BitLength(s); length > 64) {
            const rtl::RoundedSignificand r = rtl::RoundToSignificand(s, length - 64, false);
            s = rtl::ShiftWide(r.significand, r.drop);
        }
    }
    const int length = BitLength(s);
    if (length <= 64) {
        sum = {s.low, 0};
    } else {
        // A 64-bit significand with zeros below it; the sum has at most 121 bits.
        const int drop = length - 64;
        sum = {(s.high << (64 - drop)) | (s.low >> drop), drop};
    }
    return true;
}

// The same sum as an extended real.
bool PowerOfTwoSum(const DigitRun& digits, std::uint8_t base, rtl::Extended& sum) {
    rtl::RoundedSignificand r{};
    if (!SumPowerOfTwoDigits(digits, base, r)) return false;
    if (r.drop == 0) {
        sum = rtl::Extended(r.significand);
    } else {
        sum = rtl::Extended::FromFields(
            {r.significand, static_cast<std::uint16_t>(rtl::kFloat80Bias + 63 + r.drop), false});
    }
    return true;
}

rtl::Extended PartValue(const DigitRun& digits, std::uint8_t base) {
    if (SumIsExact(digits, base)) return rtl::Extended(ExactSum(digits, base));
    if (rtl::Extended sum; PowerOfTwoSum(digits, base, sum)) return sum;
    return SumOfTerms(digits, base, PowerOfBase);
}

// PowerOfBase(base, digits.size()), from the table where it stays below 2^64.
rtl::Extended ScaleOf(const DigitRun& digits, std::uint8_t base) {
    if (SumIsExact(digits, base)) return rtl::Extended(power::kExact.value[base][digits.size()]);
    return PowerOfBase(base, digits.size());
}

// Reads the digits of `base` (2 or more) from `at` on, up to `end` or the first byte that is no
// such digit, into `sum` by Horner's rule in 64-bit integers (wrapping past 2^64: the caller
// bounds the count). Returns where it stopped. Two digits a step, so that a step's two products
// need not wait for each other.
const char* ReadDigits(const char* at, const char* end, std::uint8_t base, std::uint64_t& sum) {
    const unsigned b = base;
    const std::uint64_t square = std::uint64_t{b} * b;
    std::uint64_t s = 0;
    for (; end - at >= 2; at += 2) {
        const unsigned high = digits::kValues[static_cast<unsigned char>(at[0])];
        const unsigned low = digits::kValues[static_cast<unsigned char>(at[1])];
        if (high >= b || low >= b) break;
        s = s * square + (high * b + low);
    }
    for (; at != end; ++at) {
        const unsigned digit = digits::kValues[static_cast<unsigned char>(*at)];
        if (digit >= b) break;
        s = s * b + digit;
    }
    sum = s;
    return at;
}

// A numeral of 8 to 16 bytes, its bytes 16 lanes of a 128-bit integer (the first byte lowest),
// read without a branch on where its comma stands: the loops above leave a loop at a place that
// differs from numeral to numeral, which the processor cannot foresee.
constexpr std::uint64_t kEachByte = 0x0101010101010101ull;
constexpr std::uint64_t kTopBits = 0x8080808080808080ull;

// The lanes of `word`, each below 0x80, that are at least `c` (1..0x80): their top bits. No lane
// carries into the next.
constexpr std::uint64_t AtLeast(std::uint64_t word, unsigned c) {
    return (word + kEachByte * (0x80u - c)) & kTopBits;
}

// The digit values of the eight bytes of `word` ('0'-'9', 'A'-'F', 'a'-'f'; no meaning for other
// bytes) and, as top bits, which bytes are digits below `base` (2..16).
struct DigitLanes {
    std::uint64_t values;
    std::uint64_t digits;
};
constexpr DigitLanes ClassifyDigits(std::uint64_t word, std::uint64_t base) {
    const std::uint64_t low7 = word & ~kTopBits;
    const std::uint64_t lower = low7 | (kEachByte * 0x20u);
    const std::uint64_t decimal = AtLeast(low7, '0') & ~AtLeast(low7, '9' + 1);
    const std::uint64_t letter = AtLeast(lower, 'a') & ~AtLeast(lower, 'f' + 1);
    // A digit's value: its low four bits, and 9 more for a letter (bit 6 set).
    const std::uint64_t values = (word & (kEachByte * 0x0Fu)) + 9 * ((word >> 6) & kEachByte);
    return {values, (decimal | letter) & ~word & ~AtLeast(values, static_cast<unsigned>(base))};
}

// The top bits of the eight bytes of `bytes` (the only bits set) as bits 0-7, byte i to bit i.
constexpr unsigned GatherTopBits(std::uint64_t bytes) {
    return static_cast<unsigned>(((bytes >> 7) * 0x0102040810204080ull) >> 56);
}

// The value of eight digit lanes (each below base <= 16), the first lane most significant: lanes
// joined two at a time, then four, then eight, by multiplications whose lanes cannot overflow.
constexpr std::uint64_t JoinLanes(std::uint64_t values, std::uint64_t base) {
    const std::uint64_t square = base * base;
    values = (values * base + (values >> 8)) & 0x00FF00FF00FF00FFull;
    values = ((values * ((square << 16) | 1u)) >> 16) & 0x0000FFFF0000FFFFull;
    return (values * ((square * square << 32) | 1u)) >> 32;
}

// The value of the digit lanes of `lanes`, the last digit in lane 15 and zeros before the first.
std::uint64_t JoinSixteenLanes(rtl::Uint128 lanes, std::uint8_t base) {
    return JoinLanes(static_cast<std::uint64_t>(lanes), base) * power::kExact.value[base][8] +
           JoinLanes(static_cast<std::uint64_t>(lanes >> 64), base);
}

// ReadExactNumeral for a numeral of 8 to 16 bytes in a base of 2 to 16 (every part of it is short
// enough to sum exactly): false where it does not apply.
bool ReadShortNumeral(std::string_view text, std::uint8_t base, NumeralSums& numeral) {
    // On a 32-bit target (WebAssembly) a 128-bit shift is a call: the loops do better there.
    constexpr bool kApplies = std::endian::native == std::endian::little && sizeof(void*) == 8;
    const std::size_t length = text.size();
    if (!kApplies || length < 8 || length > 16 || base > 16) return false;
    // Lanes 0-7 from the first eight bytes, lanes length-8 to length-1 from the last eight (the
    // lanes both give hold the same bytes), zeros above.
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::memcpy(&first, text.data(), sizeof first);
    std::memcpy(&last, text.data() + length - 8, sizeof last);
    const rtl::Uint128 bytes = rtl::Uint128{first} | (rtl::Uint128{last} << (8 * (length - 8)));
    const DigitLanes low = ClassifyDigits(first, base);
    const DigitLanes high = ClassifyDigits(static_cast<std::uint64_t>(bytes >> 64), base);
    // Bit i for a byte i that is no digit of the base, up to the end; the comma is the first.
    const unsigned others =
        ~(GatherTopBits(low.digits) | (GatherTopBits(high.digits) << 8)) & ((1u << length) - 1);
    const auto comma = static_cast<unsigned>(std::countr_zero(others | (1u << length)));
    if (comma != length && (text[comma] != ',' || (others >> comma) != 1u)) return false;
    const rtl::Uint128 values = rtl::Uint128{low.values} | (rtl::Uint128{high.values} << 64);
    // Each part moved up so that its last digit stands in lane 15, the lanes after it moved out;
    // the integer part's move is split in two, so that no shift reaches 128 bits.
    const unsigned wholeMove = 4 * (16 - comma);
    const rtl::Uint128 wholeLanes = values << wholeMove << wholeMove;
    const std::uint64_t whole = JoinSixteenLanes(wholeLanes, base);
    const std::size_t count = comma == length ? 0 : length - comma - 1;
    if (count == 0) {
        numeral = {whole, 0, 1};
        return true;
    }
    const rtl::Uint128 fractionLanes = (values >> (8 * comma) >> 8) << (8 * (16 - count));
    numeral = {whole, JoinSixteenLanes(fractionLanes, base), power::kExact.value[base][count]};
    return true;
}

}  // namespace

bool ReadExactNumeral(std::string_view text, std::uint8_t base, NumeralSums& numeral) {
    if (text.empty() || base < 2) return false;
    if (ReadShortNumeral(text, base, numeral)) return true;
    const std::size_t limit = power::kExact.limit[base];
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // Reading stops after limit + 1 digits: past the limit the sum is not exact.
    const auto bounded = [&](const char* from) {
        return from + std::min(static_cast<std::size_t>(end - from), limit + 1);
    };
    std::uint64_t whole = 0;
    const char* at = ReadDigits(begin, bounded(begin), base, whole);
    if (static_cast<std::size_t>(at - begin) > limit) return false;
    if (at == end) {
        numeral = {whole, 0, 1};
        return true;
    }
    if (*at != ',') return false;
    const char* const fractionBegin = at + 1;
    std::uint64_t fraction = 0;
    at = ReadDigits(fractionBegin, bounded(fractionBegin), base, fraction);
    const auto count = static_cast<std::size_t>(at - fractionBegin);
    if (at != end || count > limit) return false;
    // Without fraction digits the fraction is 0 / 1.
    numeral = {whole, fraction, power::kExact.value[base][count]};
    return true;
}

bool ReadBinaryNumeral(std::string_view text, std::uint8_t base, BinaryNumeral& numeral) {
    if (text.empty() || base > 16 || !IsPowerOfTwoBase(base)) return false;
    const auto bits = static_cast<unsigned>(std::countr_zero(base));
    const NumeralRuns runs = SplitNumeral(text);
    // As the fraction's: beyond 120 bits of digits, zeros or not, the general reading forms
    // powers that may overflow, and reports it.
    if (runs.integer.size() * bits > 120) return false;
    std::uint64_t whole = 0;
    for (std::size_t i = runs.integer.begin; i < runs.integer.end; ++i) {
        const std::uint8_t digit = digits::kValues[static_cast<unsigned char>(text[i])];
        if (digit >= base || whole >> (64 - bits) != 0) return false;
        whole = (whole << bits) | digit;
    }
    rtl::RoundedSignificand fraction{};
    if (!SumPowerOfTwoDigits(runs.fraction, base, fraction)) return false;
    // The sum over base^count = 2^(bits * count), exactly.
    numeral = {whole, fraction.significand,
               static_cast<long>(bits * runs.fraction.size()) - fraction.drop};
    return true;
}

rtl::Extended NumeralToNumber(std::string_view text, std::uint8_t base) {
    if (NumeralSums numeral; ReadExactNumeral(text, base, numeral)) {
        // Adding a fraction of 0 / 1 changes no bit. The operations unchecked: the scale is at
        // least base, both sums are below 2^64, so nothing divides by zero or overflows. They
        // round as the checked ones do.
        if (numeral.scale == 1) return rtl::Extended(numeral.whole);
        return rtl::Extended(numeral.whole)
            .add(rtl::Extended(numeral.fraction).div(rtl::Extended(numeral.scale)));
    }
    return ReadGeneralNumeral(text, base);
}

rtl::Extended ReadGeneralNumeral(std::string_view text, std::uint8_t base) {
    if (text.empty()) throw rtl::Exception(messages::kNoNumber);
    const NumeralRuns runs = SplitNumeral(text);
    const rtl::Extended intValue = PartValue(runs.integer, base);
    // Without fraction digits the fraction is 0 / 1, and adding it changes no bit.
    if (runs.fraction.size() == 0) return intValue;
    const rtl::Extended fracNumerator = PartValue(runs.fraction, base);
    const rtl::Extended fracValue = rtl::ExtDiv(fracNumerator, ScaleOf(runs.fraction, base));
    return rtl::ExtAdd(intValue, fracValue);
}

rtl::Extended NradixStrToNumber(std::string text, std::uint8_t base) {
    rtl::ExtendedFpuScope fpu;
    return NumeralToNumber(text, base);
}
