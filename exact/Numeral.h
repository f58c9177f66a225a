#pragma once
// The parts of an exact-mode numeral, read and checked once: the reader of rationals and the
// writer's direct path both start here.
#include <cstdint>
#include <string_view>

// Views into the text read: the digits before the comma, after it, and inside the parentheses.
//   ReadExactNumeral("12,3(45)", 10) -> {"12", "3", "45"}
//   ReadExactNumeral(",(9)", 10)     -> {"", "", "9"}
struct ExactNumeral {
    std::string_view integer;
    std::string_view fraction;
    std::string_view period;
};

// Throws what ExactStrToRational throws for the text and the base, in the same order.
ExactNumeral ReadExactNumeral(std::string_view text, std::uint8_t base);
