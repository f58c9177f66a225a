// The exact mode and the working read through the window's box rules, and where an error of
// the numeral lies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "boxes/Fault.h"
#include "boxes/Modes.h"
#include "conversion/Conversion.h"
#include "rtl/Exceptions.h"

namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(ExactBoxesToResult, ReadsBoxesLikeTheWindow) {
    // -1 as the precision is 255; 266 as a base is 10; $10 is 16.
    EXPECT_EQ(ExactBoxesToResult({"10", "0,(3)", "10", "-1"}).text, "0,(3)");
    EXPECT_EQ(ExactBoxesToResult({"266", "0,5", "$10", "3"}).text, "0,8");
    // 256 as a base is 0, which the exact mode refuses by name.
    EXPECT_THAT(
        [] {
            ExactBoxesToResult({"256", "1", "10", "3"});
        },
        ThrowsMessage<rtl::Exception>(
            StrEq("ExactStrToRational. Основание системы счисления должно быть от 2 до 36!")));
}

TEST(ExactBoxesToResult, PrecisionBoxIsReadFirst) {
    EXPECT_THAT(
        [] {
            ExactBoxesToResult({"q", "", "", "abc"});
        },
        ThrowsMessage<rtl::EConvertError>(StrEq("'abc' is not a valid integer value")));
    EXPECT_THAT(
        [] {
            ExactBoxesToResult({"q", "", "x", "5"});
        },
        ThrowsMessage<rtl::EConvertError>(StrEq("'x' is not a valid integer value")));
}

TEST(ExactBoxesToLine, ResultTabStatus) {
    EXPECT_EQ(ExactBoxesToLine({"10", "0,(3)", "3", "5"}), "0,1\tточно");
    EXPECT_EQ(ExactBoxesToLine({"10", "0,1", "3", "3"}), "0,002\tотсечено, следующая цифра 2");
}

TEST(BoxesToWorking, ResultIsTheWindowsResult) {
    EXPECT_EQ(BoxesToWorking({"10", "0,29", "10", "2"}).result, "0,28");
    EXPECT_THAT(
        [] {
            BoxesToWorking({"10", "5", "0", "3"});
        },
        ThrowsMessage<rtl::EDivByZero>(StrEq("Division by zero")));
}

// Which error a box set raises, and where the caret goes.
std::optional<std::size_t> PositionOfDefaultError(const BoxTexts& boxes) {
    try {
        BoxesToResult(boxes);
    } catch (const std::exception& e) {
        return FaultOf(e).position;
    }
    ADD_FAILURE() << "no error";
    return std::nullopt;
}

TEST(FaultOf, DefaultReaderOrder) {
    const struct {
        const char* name;
        BoxTexts boxes;
        std::optional<std::size_t> expected;
    } kRows[] = {
        {"second_comma", {"10", "1,2,3", "10", "5"}, 3},
        {"leading_blank", {"10", " 5", "10", "0"}, 0},
        {"nine_in_base_nine", {"9", "19", "10", "5"}, 1},
        {"nine_in_fraction", {"9", "1,09", "10", "5"}, 3},
        // 'G' is unknown in every base, and it comes before the 9 that base 9 lacks.
        {"first_of_two", {"9", "G9", "10", "5"}, 0},
        {"cyrillic_after_digit", {"10", "1\xD1\x89", "10", "5"}, 1},
        // Not caused by a character: the base, the empty text, the overflow, the target side.
        {"base_one", {"1", "0", "10", "5"}, std::nullopt},
        {"empty", {"10", "", "10", "5"}, std::nullopt},
        {"division_by_zero", {"10", "5", "0", "3"}, std::nullopt},
        {"no_target_digit", {"10", "16", "20", "0"}, std::nullopt},
        {"not_an_integer", {"x", "5", "10", "3"}, std::nullopt},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PositionOfDefaultError(row.boxes), row.expected);
    }
}

TEST(FaultOf, OverflowBeforeTheBadCharacterHasNoCaret) {
    // The power of the first digit leaves the extended range before the 'x' is read.
    const BoxTexts boxes{"10", "x" + std::string(5000, '0'), "10", "5"};
    EXPECT_EQ(PositionOfDefaultError(boxes), std::nullopt);
}

TEST(FaultOf, ExactReaderGivesItsOwn) {
    const BoxTexts boxes{"10", "0,(3)4", "10", "5"};
    try {
        ExactBoxesToResult(boxes);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(FaultOf(e).position, std::optional<std::size_t>(5));
    }
}

}  // namespace
