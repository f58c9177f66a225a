// The exact result written out as a hand writes it at a precision.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "exact/ExactCut.h"

namespace {

TEST(ExactCutAt, WritesThePeriodOutToThePrecision) {
    const struct {
        const char* exact;
        std::size_t precision;
        const char* cut;
    } kRows[] = {
        {"0,0(0011)", 10, "0,0001100110"},
        {"0,(0022)", 10, "0,0022002200"},
        {"0,(0022)", 3, "0,002"},  // cut inside the first period
        {"1A,0(3)", 1, "1A,0"},    // the digits before the period fill the precision
        {"0,(3)", 0, "0,"},        // no digit wanted: the comma stays for the caller
        {"0,28", 5, "0,28"},       // a result that ends
        {"0,333", 3, "0,333"},     // a result already cut
        {"FF", 4, "FF"},           // no fraction
        {"0,()", 4, "0,()"},       // no period digit: left as it is
        {"(3),0", 4, "(3),0"},     // parentheses before the comma: left as it is
    };
    for (const auto& row : kRows)
        EXPECT_EQ(ExactCutAt(row.exact, row.precision), row.cut)
            << row.exact << " at " << row.precision;
}

}  // namespace
