// Rewriting digits group by group between bases that are powers of one root: the root found for
// a pair of bases and the groups each step takes and gives. Expected groups were worked out by
// hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/DigitGroups.h"

namespace {

using ::testing::ElementsAre;

TEST(ExponentOf, PowersAndNot) {
    EXPECT_EQ(ExponentOf(2, 16), 4u);
    EXPECT_EQ(ExponentOf(3, 27), 3u);
    EXPECT_EQ(ExponentOf(2, 128), 7u);
    EXPECT_EQ(ExponentOf(15, 225), 2u);
    EXPECT_EQ(ExponentOf(2, 2), 1u);
    EXPECT_EQ(ExponentOf(2, 12), 0u);
    EXPECT_EQ(ExponentOf(4, 8), 0u);
    EXPECT_EQ(ExponentOf(2, 1), 0u);
}

struct RootCase {
    const char* name;
    unsigned srcBase;
    unsigned trgBase;
    std::optional<CommonRoot> expected;
};

const RootCase kRootCases[] = {
    {"hex_to_binary", 16, 2, CommonRoot{2, 4, 1}},
    {"binary_to_hex", 2, 16, CommonRoot{2, 1, 4}},
    {"octal_to_hex_through_binary", 8, 16, CommonRoot{2, 3, 4}},
    // One base a power of the other: in pairs, not through 2.
    {"hex_to_quaternary", 16, 4, CommonRoot{4, 2, 1}},
    {"nine_to_twenty_seven", 9, 27, CommonRoot{3, 2, 3}},
    {"base_36_to_6", 36, 6, CommonRoot{6, 2, 1}},
    {"same_base", 2, 2, std::nullopt},
    {"ten_to_two", 10, 2, std::nullopt},
    {"base_one", 1, 2, std::nullopt},
};

TEST(FindCommonRoot, SmallestRootOrTheOtherBase) {
    for (const auto& row : kRootCases) {
        SCOPED_TRACE(row.name);
        const std::optional<CommonRoot> found = FindCommonRoot(row.srcBase, row.trgBase);
        ASSERT_EQ(found.has_value(), row.expected.has_value());
        if (!found) continue;
        EXPECT_EQ(found->root, row.expected->root);
        EXPECT_EQ(found->srcPower, row.expected->srcPower);
        EXPECT_EQ(found->trgPower, row.expected->trgPower);
    }
}

struct Visited {
    std::vector<std::string> pairs;
    GroupVisitor visitor() {
        return [this](std::string_view from, std::string_view to) {
            pairs.push_back(std::string(from) + ">" + std::string(to));
        };
    }
};

TEST(ExpandDigits, EachDigitAsAFixedGroup) {
    Visited v;
    const GroupedDigits out = ExpandDigits("fF", "8", 2, 4, v.visitor());
    EXPECT_EQ(out.integer, "11111111");
    EXPECT_EQ(out.fraction, "1000");
    EXPECT_THAT(v.pairs, ElementsAre("f>1111", "F>1111", "8>1000"));

    Visited w;
    const GroupedDigits zero = ExpandDigits("", "1", 3, 2, w.visitor());
    EXPECT_EQ(zero.integer, "");
    EXPECT_EQ(zero.fraction, "01");
    EXPECT_THAT(w.pairs, ElementsAre("1>01"));
}

TEST(GatherDigits, GroupsFromTheCommaOutwards) {
    Visited v;
    const GroupedDigits out = GatherDigits("111111", "", 2, 4, v.visitor());
    EXPECT_EQ(out.integer, "3F");
    EXPECT_EQ(out.fraction, "");
    EXPECT_THAT(v.pairs, ElementsAre("0011>3", "1111>F"));

    // Zeros fill the integer's left end and the fraction's right end.
    Visited w;
    const GroupedDigits filled = GatherDigits("1", "1", 2, 3, w.visitor());
    EXPECT_EQ(filled.integer, "1");
    EXPECT_EQ(filled.fraction, "4");
    EXPECT_THAT(w.pairs, ElementsAre("001>1", "100>4"));

    // Two base-6 digits make one of base 36: 55 is 35, Z.
    Visited x;
    EXPECT_EQ(GatherDigits("55", "", 6, 2, x.visitor()).integer, "Z");
}

}  // namespace
