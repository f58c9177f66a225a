#pragma once
// The interface of the 80-bit extended real, stated once. Both implementations, the x87 hardware
// (rtl/X87Extended.h) and the software (rtl/SoftExtended.h), are checked against it where each is
// defined, and rtl::Extended (rtl/Extended.h) is one of them. An ExtendedReal E
//   - is zero when default-constructed, and copies freely;
//   - converts exactly and implicitly from every unsigned integer type (all have at most 64 bits);
//   - takes no float, double or long double: those constructors are deleted, since a floating
//     value is another format on most machines and must never convert silently;
//   - goes to and from its fields (rtl/Float80.h): E::FromFields(f), x.fields(), and x.text(),
//     the fields as Float80ToText writes them;
//   - computes x.add(y), x.sub(y), x.mul(y), x.div(y) and x.frac() (x minus its truncation),
//     each an E rounded once to nearest-even, infinite past the range, NaN without a value;
//   - answers x.isZero(), x.isInf(), x.isNaN(), x.fitsInt64() (-2^63 <= x < 2^63) and
//     x.toInt64() (truncation toward zero, only where fitsInt64()).
//   ExtendedReal<rtl::SoftExtended>   -> true
//   ExtendedReal<long double>         -> false    a floating type has none of the members
//   ExtendedReal<std::uint64_t>       -> false    an integer converts from a double silently
#include <concepts>
#include <cstdint>
#include <string>

#include "rtl/Float80.h"

namespace rtl {

// Laid out by hand: clang-format 14 flattens the requirements.
// clang-format off
template <class E>
concept ExtendedReal =
    std::semiregular<E> &&
    std::convertible_to<unsigned char, E> && std::convertible_to<unsigned short, E> &&
    std::convertible_to<unsigned int, E> && std::convertible_to<unsigned long, E> &&
    std::convertible_to<unsigned long long, E> &&
    !std::constructible_from<E, float> && !std::constructible_from<E, double> &&
    !std::constructible_from<E, long double> &&
    requires(const E x, const E y, Float80 f) {
        { E::FromFields(f) } -> std::same_as<E>;
        { x.fields() } -> std::same_as<Float80>;
        { x.text() } -> std::same_as<std::string>;
        { x.add(y) } -> std::same_as<E>;
        { x.sub(y) } -> std::same_as<E>;
        { x.mul(y) } -> std::same_as<E>;
        { x.div(y) } -> std::same_as<E>;
        { x.frac() } -> std::same_as<E>;
        { x.isZero() } -> std::same_as<bool>;
        { x.isInf() } -> std::same_as<bool>;
        { x.isNaN() } -> std::same_as<bool>;
        { x.fitsInt64() } -> std::same_as<bool>;
        { x.toInt64() } -> std::same_as<std::int64_t>;
    };
// clang-format on

}  // namespace rtl
