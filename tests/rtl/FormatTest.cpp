// The fields of the 80-bit format and the UTF-8 column rule.
#include <gtest/gtest.h>

#include <cstdint>

#include "rtl/Extended.h"
#include "rtl/Float80.h"
#include "rtl/Utf8.h"
#include "tests/support/ExtendedLiteral.h"

namespace {

TEST(Float80, FieldsOfKnownValues) {
    const struct {
        const char* name;
        // The first hex digit holds the top four bits of the normalised significand, so 1 is
        // written as 8 · 2^-3.
        const char* text;  // Float80ToText of the fields
        // The integer bit is stored explicitly as bit 63: set in the normal rows, clear in the
        // denormal ones. The value is significand · 2^scale.
        std::uint64_t significand;
        std::uint16_t exponent;
        // For a nonzero exponent this is exponent − 16383 − 63, so one eighth gives 16380 − 16446
        // = −66.
        long scale;  // the power of two of the significand's lowest bit
    } kRows[] = {
        {"one", "0x8p-3", 0x8000000000000000u, 16383, -63},
        {"eighth", "0x8p-6", 0x8000000000000000u, 16380, -66},
        {"tenth", "0xc.ccccccccccccccdp-7", 0xcccccccccccccccdu, 16379, -67},
        {"two_to_63", "0x8p+60", 0x8000000000000000u, 16446, 0},
        {"largest_finite", "0xf.fffffffffffffffp+16380", 0xffffffffffffffffu, 32766, 16320},
        {"smallest_normal", "0x8p-16385", 0x8000000000000000u, 1, -16445},
        // Denormals: exponent 0 has the scale of exponent 1; the text is normalised.
        {"largest_denormal", "0xf.ffffffffffffffep-16386", 0x7fffffffffffffffu, 0, -16445},
        {"smallest_denormal", "0x8p-16448", 1, 0, -16445},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const rtl::Float80 f = Ext(row.text).fields();
        EXPECT_EQ(f.significand, row.significand);
        EXPECT_EQ(f.exponent, row.exponent);
        EXPECT_FALSE(f.negative);
        EXPECT_EQ(rtl::Float80Scale(f.exponent), row.scale);
        // Built from the row's numbers rather than from f, so an error in reading the text cannot
        // cancel one in writing it.
        EXPECT_EQ(rtl::Float80ToText({row.significand, row.exponent, false}), row.text);
    }
}

TEST(Float80, TextOfSignsZeroAndSpecialValues) {
    // 2^63 · 2^(16384 − 16446) is 2, written as 8 · 2^-2.
    EXPECT_EQ(rtl::Float80ToText({0x8000000000000000u, 16384, true}), "-0x8p-2");
    EXPECT_EQ(rtl::Float80ToText({0, 0, false}), "0x0p+0");
    EXPECT_EQ(rtl::Float80ToText({0, 0, true}), "-0x0p+0");
    // Exponent 0x7FFF marks the special values: the integer bit alone is infinity, a further
    // fraction bit makes it NaN.
    EXPECT_EQ(rtl::Float80ToText({0x8000000000000000u, 0x7FFF, false}), "inf");
    EXPECT_EQ(rtl::Float80ToText({0x8000000000000000u, 0x7FFF, true}), "-inf");
    EXPECT_EQ(rtl::Float80ToText({0xC000000000000000u, 0x7FFF, true}), "-nan");
    EXPECT_EQ(rtl::Extended::FromFields({std::uint64_t{1} << 63, 16383 + 100, false}).text(),
              "0x8p+97");
}

TEST(Utf8Columns, OneColumnPerCharacter) {
    EXPECT_EQ(rtl::Utf8Columns(""), 0u);
    EXPECT_EQ(rtl::Utf8Columns("abc"), 3u);
    // Seven Cyrillic letters take 14 bytes, so a byte count would fail here.
    EXPECT_EQ(rtl::Utf8Columns("делимое"), 7u);
    EXPECT_EQ(rtl::Utf8Columns("…"), 1u);
    // A stray continuation byte adds nothing; a lone lead byte counts as one.
    EXPECT_EQ(rtl::Utf8Columns("a\x80"
                               "b"),
              2u);
    EXPECT_EQ(rtl::Utf8Columns("\xD0"), 1u);
}

TEST(Utf8Columns, StepsByCharacters) {
    // Positions are byte offsets while steps count characters, so offset 1, inside щ, must never
    // be returned.
    const std::string_view text = "щ5x";  // bytes: D1 89 '5' 'x'
    EXPECT_EQ(rtl::Utf8Forward(text, 0, 1), 2u);
    EXPECT_EQ(rtl::Utf8Forward(text, 0, 2), 3u);
    // More steps than characters stop at the end of the text.
    EXPECT_EQ(rtl::Utf8Forward(text, 0, 9), text.size());
    // From before 'x', one step back reaches 2 and the second crosses both bytes of щ to 0.
    EXPECT_EQ(rtl::Utf8Back(text, 3, 2), 0u);
    EXPECT_EQ(rtl::Utf8Back(text, 2, 1), 0u);
    // Going back too far stops at 0 instead of wrapping the unsigned offset.
    EXPECT_EQ(rtl::Utf8Back(text, 4, 9), 0u);
}

}  // namespace
