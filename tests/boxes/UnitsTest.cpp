// The UTF-16 units of a UTF-8 text, which the page's and the window's selections count.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "boxes/Units.h"

namespace {

TEST(Utf16Units, CountsTheUnitsOfTheFirstBytes) {
    const struct {
        const char* name;
        std::string text;
        std::size_t bytes;
        int units;
    } kRows[] = {
        {"ascii", "1,2,3", 3, 3},
        {"nothing", "1,2,3", 0, 0},
        {"cyrillic_two_bytes_one_unit", "щ5", 2, 1},
        {"three_bytes_one_unit",
         "\xE2\x80\xA6"
         "5",
         3, 1},
        {"four_bytes_two_units",
         "\xF0\x9F\x98\x80"
         "5",
         4, 2},
        {"past_the_end", "ab", 10, 2},
        // A cut inside a character counts that character whole.
        {"inside_a_character", "щ5", 1, 1},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Utf16Units(row.text, row.bytes), row.units);
    }
}

}  // namespace
