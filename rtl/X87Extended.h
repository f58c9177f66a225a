#pragma once
// The 80-bit extended real in x87 hardware: `long double` on x86-64, the only place in
// the project where that type appears. Same interface (rtl/ExtendedReal.h) as rtl::SoftExtended,
// which tests/rtl/SoftExtendedTest.cpp holds to this one operation by operation. Every
// operation rounds once, to nearest-even at a 64-bit significand while an X87PrecisionScope is
// held (the engine's entry points hold one); past the finite range a result is infinite. The
// checked operations the engine calls are in rtl/Extended.h.
//   X87Extended(1u).div(X87Extended(10u)).text()  -> "0xc.ccccccccccccccdp-7"
//   X87Extended(0x1p-3L)      does not compile: no floating-point value converts silently
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "rtl/ExtendedReal.h"
#include "rtl/Float80.h"

namespace rtl {

// The hardware's format, stated: where `long double` is another one, this is the wrong header
// for the machine, and the build computes in software there (cmake/Extended.cmake).
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the x87 path needs long double to be the 80-bit extended real (x86-64); "
              "build with RADIXCONV_SOFT_EXTENDED=ON elsewhere");

// Puts the x87 unit into 64-bit significand precision, round to nearest-even, all exceptions
// masked, for the lifetime of the object, and restores the caller's setting afterwards.
// Cheap when the unit is already set so (the usual case on Linux): one store of the control
// word and a comparison, inline, with no load of it. Cheaper still inside another scope on the
// same thread, which has set the unit already: a count, and the unit left alone. A caller that
// converts many numerals (the batch) holds one scope around them all, and each conversion's own
// scope costs next to nothing; nothing inside a scope may change the unit's setting.
class X87PrecisionScope {
public:
    X87PrecisionScope() : saved_(0), changed_(false) {
        if (depth_++ != 0) return;
        saved_ = ReadControlWord();
        const std::uint16_t wanted = WantedControlWord(saved_);
        if (wanted != saved_) {
            WriteControlWord(wanted);
            changed_ = true;
        }
    }
    ~X87PrecisionScope() {
        --depth_;
        if (changed_) WriteControlWord(saved_);
    }
    X87PrecisionScope(const X87PrecisionScope&) = delete;
    X87PrecisionScope& operator=(const X87PrecisionScope&) = delete;

private:
    // x87 control word: bits 0-5 mask the exceptions, 8-9 are the precision (11 = 64-bit
    // significand), 10-11 the rounding (00 = to nearest-even).
    static constexpr std::uint16_t kExceptionMask = 0x003F;
    static constexpr std::uint16_t kPrecisionBits = 0x0300;
    static constexpr std::uint16_t kRoundingBits = 0x0C00;
    static constexpr std::uint16_t kPrecision64 = 0x0300;

    static std::uint16_t ReadControlWord() {
        std::uint16_t cw = 0;
        asm volatile("fnstcw %0" : "=m"(cw));
        return cw;
    }
    static void WriteControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }
    static std::uint16_t WantedControlWord(std::uint16_t cw) {
        const auto cleared = static_cast<std::uint16_t>(cw & ~(kPrecisionBits | kRoundingBits));
        return static_cast<std::uint16_t>(cleared | kPrecision64 | kExceptionMask);
    }

    // The scopes this thread holds, the outermost the one that set the unit.
    static inline thread_local unsigned depth_ = 0;

    std::uint16_t saved_;
    bool changed_;
};

class X87Extended {
public:
    X87Extended() = default;  // zero
    // Exact: every integer below 2^64 has a 64-bit significand.
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && sizeof(T) <= sizeof(std::uint64_t)) X87Extended(T n)
        : v_(static_cast<long double>(n)) {}
    X87Extended(float) = delete;
    X87Extended(double) = delete;
    X87Extended(long double) = delete;

    static X87Extended FromFields(Float80 fields) {
        unsigned char bytes[sizeof(long double)] = {};
        const auto signAndExponent = static_cast<std::uint16_t>(
            (fields.exponent & kFloat80MaxExponent) | (fields.negative ? kSignBit : 0u));
        std::memcpy(bytes + kSignificandOffset, &fields.significand, sizeof fields.significand);
        std::memcpy(bytes + kExponentOffset, &signAndExponent, sizeof signAndExponent);
        X87Extended x;
        std::memcpy(&x.v_, bytes, sizeof x.v_);
        return x;
    }
    Float80 fields() const {
        // Each field loaded at its own width from the ten bytes the unit stores: a wider load,
        // reaching past them into the padding (which a compiler may merge the reads into), cannot
        // take the bytes straight from the store and waits for it to reach the cache. Each load
        // names its own bytes as an operand, so the compiler writes both addresses itself: an
        // offset put before an operand's text ("8+%2") is no address to every assembler. As
        // arrays of bytes they alias the value, so its store stays before them. The significand's
        // register is written before the second load reads its address, so it may not hold a
        // part of that address ("=&r").
        std::uint64_t significand = 0;
        std::uint32_t signAndExponent = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&v_);
        using Significand = const unsigned char[sizeof significand];
        using SignAndExponent = const unsigned char[sizeof(std::uint16_t)];
        asm("movq %2, %0\n\tmovzwl %3, %1"
            : "=&r"(significand), "=r"(signAndExponent)
            : "m"(*reinterpret_cast<Significand*>(bytes + kSignificandOffset)),
              "m"(*reinterpret_cast<SignAndExponent*>(bytes + kExponentOffset)));
        return {significand, static_cast<std::uint16_t>(signAndExponent & kFloat80MaxExponent),
                (signAndExponent & kSignBit) != 0};
    }
    std::string text() const { return Float80ToText(fields()); }

    // Rounded once; infinite past the range, NaN where the operation has no value.
    X87Extended add(X87Extended b) const { return Of(v_ + b.v_); }
    X87Extended sub(X87Extended b) const { return Of(v_ - b.v_); }
    X87Extended mul(X87Extended b) const { return Of(v_ * b.v_); }
    X87Extended div(X87Extended b) const { return Of(v_ / b.v_); }
    // x minus its truncation toward zero: exact; +0 for an integer, NaN for inf and NaN.
    X87Extended frac() const { return Of(v_ - std::trunc(v_)); }

    bool isZero() const { return v_ == 0.0L; }  // either sign
    bool isInf() const { return std::isinf(v_); }
    bool isNaN() const { return std::isnan(v_); }
    // -2^63 <= x < 2^63: what a signed 64-bit integer holds after truncation; false for NaN.
    bool fitsInt64() const { return v_ < 0x1p63L && v_ >= -0x1p63L; }
    // Truncation toward zero; only where fitsInt64(). Read from the fields rather than cast: the
    // cast sets the unit's rounding to truncation and back, two loads of the control word each
    // time.
    std::int64_t toInt64() const { return Float80ToInt64(fields()); }

private:
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::size_t kSignificandOffset = 0;  // bytes 0-7
    static constexpr std::size_t kExponentOffset = 8;     // bytes 8-9, sign on top

    static X87Extended Of(long double v) {
        X87Extended x;
        x.v_ = v;
        return x;
    }

    long double v_ = 0.0L;
};

static_assert(ExtendedReal<X87Extended>);

}  // namespace rtl
