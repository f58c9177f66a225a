// The fields of the 80-bit format and the UTF-8 column rule.
#include <gtest/gtest.h>

#include <cstdint>

#include "rtl/Float80.h"
#include "rtl/Utf8.h"

namespace {

TEST(Float80, FieldsOfKnownValues) {
    const struct {
        const char* name;
        long double value;
        std::uint64_t significand;
        std::uint16_t exponent;
        long scale;  // the power of two of the significand's lowest bit
    } kRows[] = {
        {"one", 1.0L, 0x8000000000000000u, 16383, -63},
        {"eighth", 0x1p-3L, 0x8000000000000000u, 16380, -66},
        {"tenth", 0xc.ccccccccccccccdp-7L, 0xcccccccccccccccdu, 16379, -67},
        {"two_to_63", 0x1p63L, 0x8000000000000000u, 16446, 0},
        // The smallest denormal: exponent 0 has the scale of exponent 1.
        {"smallest_denormal", 0x1p-16445L, 1, 0, -16445},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const rtl::Float80 f = rtl::Float80Fields(row.value);
        EXPECT_EQ(f.significand, row.significand);
        EXPECT_EQ(f.exponent, row.exponent);
        EXPECT_FALSE(f.negative);
        EXPECT_EQ(rtl::Float80Scale(f.exponent), row.scale);
        EXPECT_EQ(rtl::Float80Value(f), row.value);
    }
    EXPECT_TRUE(rtl::Float80Fields(-2.0L).negative);
    EXPECT_EQ(rtl::Float80Value({std::uint64_t{1} << 63, 16383 + 100, false}), 0x1p100L);
}

TEST(Utf8Columns, OneColumnPerCharacter) {
    EXPECT_EQ(rtl::Utf8Columns(""), 0u);
    EXPECT_EQ(rtl::Utf8Columns("abc"), 3u);
    EXPECT_EQ(rtl::Utf8Columns("делимое"), 7u);
    EXPECT_EQ(rtl::Utf8Columns("…"), 1u);
    // A stray continuation byte adds nothing; a lone lead byte counts as one.
    EXPECT_EQ(rtl::Utf8Columns("a\x80"
                               "b"),
              2u);
    EXPECT_EQ(rtl::Utf8Columns("\xD0"), 1u);
}

TEST(Utf8Columns, StepsByCharacters) {
    const std::string_view text = "щ5x";  // bytes: D1 89 '5' 'x'
    EXPECT_EQ(rtl::Utf8Forward(text, 0, 1), 2u);
    EXPECT_EQ(rtl::Utf8Forward(text, 0, 2), 3u);
    EXPECT_EQ(rtl::Utf8Forward(text, 0, 9), text.size());
    EXPECT_EQ(rtl::Utf8Back(text, 3, 2), 0u);
    EXPECT_EQ(rtl::Utf8Back(text, 2, 1), 0u);
    EXPECT_EQ(rtl::Utf8Back(text, 4, 9), 0u);
}

}  // namespace
