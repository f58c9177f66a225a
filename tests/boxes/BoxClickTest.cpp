// One click and what it makes on demand: the exact mode and the working read through the
// window's box rules, where an error of the numeral lies, and where the focus goes after it.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <optional>
#include <string>

#include "boxes/BoxClick.h"
#include "boxes/Outcome.h"
#include "rtl/Utf8.h"

namespace {

TEST(ClickExact, ReadsBoxesLikeTheWindow) {
    // -1 as the precision is 255; 266 as a base is 10; $10 is 16.
    EXPECT_EQ(BoxClick({"10", "0,(3)", "10", "-1"}).exact().text, "0,(3)");
    EXPECT_EQ(BoxClick({"266", "0,5", "$10", "3"}).exact().text, "0,8");
    // 256 as a base is 0, which the exact mode refuses by name.
    const BoxClick zero({"256", "1", "10", "3"});
    ASSERT_TRUE(zero.exact().fault.has_value());
    EXPECT_EQ(zero.exact().fault->text,
              "ExactStrToRational. Основание системы счисления должно быть от 2 до 36!");
}

TEST(ClickExact, PrecisionBoxIsReadFirst) {
    const BoxClick precision({"q", "", "", "abc"});
    ASSERT_TRUE(precision.exact().fault.has_value());
    EXPECT_EQ(precision.exact().fault->text, "'abc' is not a valid integer value.");
    const BoxClick target({"q", "", "x", "5"});
    ASSERT_TRUE(target.exact().fault.has_value());
    EXPECT_EQ(target.exact().fault->text, "'x' is not a valid integer value.");
}

TEST(ClickExact, ResultAndStatus) {
    const BoxClick third({"10", "0,(3)", "3", "5"});
    EXPECT_EQ(third.exact().text, "0,1");
    EXPECT_EQ(third.exact().status, "точно");
    const BoxClick cut({"10", "0,1", "3", "3"});
    EXPECT_EQ(cut.exact().text, "0,002");
    EXPECT_EQ(cut.exact().status, "отсечено, следующая цифра 2");
}

TEST(ExactBoxesToOutcome, ResultTabStatus) {
    const struct {
        const char* name;
        BoxTexts boxes;
        std::string line;
    } kRows[] = {
        {"third", {"10", "0,(3)", "3", "5"}, "0,1\tточно"},
        {"cut", {"10", "0,1", "3", "3"}, "0,002\tотсечено, следующая цифра 2"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        BoxTexts boxes = row.boxes;
        ClickOutcome outcome;
        ExactBoxesToOutcome(boxes, outcome);
        EXPECT_FALSE(outcome.fault.has_value());
        EXPECT_EQ(outcome.result, row.line);
    }
}

TEST(ClickWorking, ResultIsTheWindowsResult) {
    const BoxClick tenth({"10", "0,29", "10", "2"});
    ASSERT_FALSE(tenth.working().fault.has_value());
    EXPECT_NE(tenth.working().text.find("Результат: 0,28\n"), std::string::npos)
        << tenth.working().text;
    const BoxClick zero({"10", "5", "0", "3"});
    ASSERT_TRUE(zero.working().fault.has_value());
    EXPECT_EQ(zero.working().fault->text, "Division by zero.");
}

// Which error a box set raises, and where the caret goes.
TEST(ClickFault, ExactReaderGivesItsOwn) {
    const BoxClick click({"10", "0,(3)4", "10", "5"});
    ASSERT_TRUE(click.exact().fault.has_value());
    EXPECT_EQ(click.exact().fault->position, std::optional<std::size_t>(5));
}

// What the command line writes for a fault: the same lines from the click and from its parts.
TEST(ClickFault, LinesForTheCommandLine) {
    const BoxClick nine({"9", "1,29", "10", "5"});
    const std::string expected =
        "DigitToInt. В данной системе счисления нет такой цифры!\n"
        "1,29\n"
        "   ^\n"
        "Подсказка: в системе счисления с основанием 9 цифры 0 1 2 3 4 5 6 7 8.\n";
    EXPECT_EQ(nine.faultLines(), expected);
    EXPECT_EQ(nine.working().faultLines, expected);
    // The exact mode's digits: 'Z' is a digit there, too large for base 10.
    const BoxClick zed({"10", "1Z", "10", "5"});
    EXPECT_EQ(zed.exact().faultLines,
              "ExactStrToRational. В данной системе счисления нет такой цифры!\n"
              "1Z\n"
              " ^\n"
              "Подсказка: в системе счисления с основанием 10 цифры 0 1 2 3 4 5 6 7 8 9.\n");
    EXPECT_EQ(BoxClick({"16", "1A,8", "10", "5"}).faultLines(), "");
}

// For a terminal the message, the caret lines and the hints show the box texts escaped; as typed
// they keep the window's bytes. The parts made on demand carry both.
TEST(ClickFault, LinesForATerminal) {
    const BoxClick clear({"10", "1\x1B[2J", "2", "0"});
    EXPECT_EQ(clear.faultLines(),
              "DigitToInt. Неизвестный символ в представлении числа!\n1\x1B[2J\n ^\n");
    EXPECT_EQ(clear.faultLines(LineForm::Terminal),
              "DigitToInt. Неизвестный символ в представлении числа!\n1\\u{001B}[2J\n ^\n");
    EXPECT_EQ(clear.working().terminalFaultLines, clear.faultLines(LineForm::Terminal));
    EXPECT_EQ(clear.working().faultLines, clear.faultLines());

    const BoxClick reorder(
        {"a\xE2\x80\xAE"
         "b",
         "1", "10", "0"});
    EXPECT_EQ(reorder.faultLines(LineForm::Terminal),
              "'a\\u{202E}b' is not a valid integer value.\n");
    EXPECT_EQ(reorder.exact().terminalFaultLines, "'a\\u{202E}b' is not a valid integer value.\n");

    // The mended numeral of the hint, in the exact mode's words too.
    const BoxClick point({"10", "12.5\x7F", "2", "0"});
    const std::string hint = "Подсказка: дробная часть отделяется запятой, а не точкой: 12,5";
    EXPECT_EQ(point.faultLines(LineForm::Terminal),
              "DigitToInt. Неизвестный символ в представлении числа!\n12.5\\u{007F}\n  ^\n" + hint +
                  "\\u{007F}.\n");
    EXPECT_EQ(point.exact().terminalFaultLines,
              "ExactStrToRational. Неизвестный символ в представлении числа!\n12.5\\u{007F}\n  "
              "^\n" +
                  hint + "\\u{007F}.\n");
    EXPECT_EQ(point.exact().faultLines,
              "ExactStrToRational. Неизвестный символ в представлении числа!\n12.5\x7F\n  ^\n" +
                  hint + "\x7F.\n");
    EXPECT_EQ(BoxClick({"16", "1A,8", "10", "5"}).faultLines(LineForm::Terminal), "");
}

// The characters (code points) in a text's first `units` UTF-16 units.
std::size_t CharactersIn(std::string_view text, std::size_t units) {
    std::size_t characters = 0;
    std::size_t counted = 0;
    for (std::size_t i = 0; counted < units && i < text.size(); ++characters) {
        const rtl::Decoded d = rtl::DecodeUtf8(text.substr(i));
        counted += d.length != 0 && d.code > 0xFFFF ? 2 : 1;
        i += d.length != 0 ? d.length : 1;
    }
    return characters;
}

// Where the focus goes once the error box closes, in UTF-16 units: the characters they hold.
TEST(ClickSelection, TheCharacterOrTheWholeBox) {
    const struct {
        const char* name;
        BoxTexts boxes;
        std::optional<BoxName> box;
        std::size_t start, end, startUnits, endUnits;
    } kRows[] = {
        {"second_comma", {"10", "1,2,3", "2", "5"}, BoxName::SrcNum, 3, 4, 3, 4},
        // A Cyrillic letter is two bytes, one character and one unit.
        {"cyrillic_after_digits", {"10", "12щ", "2", "5"}, BoxName::SrcNum, 2, 3, 2, 3},
        // A character outside the basic plane is one character, two units.
        {"emoji_after_digit",
         {"10",
          "\xF0\x9F\x98\x80"
          "1\xF0\x9F\x98\x80",
          "2", "5"},
         BoxName::SrcNum,
         0,
         1,
         0,
         2},
        // A box that holds no integer: its whole text.
        {"target_base_cyrillic", {"q", "1", "дв", "0"}, BoxName::TrgBase, 0, 2, 0, 2},
        {"precision_emoji",
         {"q", "1", "10", "\xF0\x9F\x98\x80"},
         BoxName::TrgPrecision,
         0,
         1,
         0,
         2},
        // Not one box's fault, and no fault: nothing to select.
        {"division_by_zero", {"10", "5", "0", "3"}, std::nullopt, 0, 0, 0, 0},
        {"result", {"16", "1A,8", "10", "5"}, std::nullopt, 0, 0, 0, 0},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::optional<ClickSelection> selection = BoxClick(row.boxes).selection();
        ASSERT_EQ(selection.has_value(), row.box.has_value());
        if (!selection) continue;
        EXPECT_EQ(selection->box, *row.box);
        const std::string& text = BoxText(row.boxes, *row.box);
        EXPECT_EQ(CharactersIn(text, selection->startUnits), row.start);
        EXPECT_EQ(CharactersIn(text, selection->endUnits), row.end);
        EXPECT_EQ(selection->startUnits, row.startUnits);
        EXPECT_EQ(selection->endUnits, row.endUnits);
    }
}

// Each part is made once: asking again gives the same object, not a second conversion.
TEST(BoxClick, PartsAreMadeOnce) {
    const BoxClick click({"10", "0,1", "3", "10"});
    EXPECT_EQ(&click.exact(), &click.exact());
    EXPECT_EQ(&click.working(), &click.working());
    EXPECT_EQ(&click.exactWorking(), &click.exactWorking());
    EXPECT_EQ(&click.hints(), &click.hints());
    EXPECT_EQ(&click.handWork(), &click.handWork());
    EXPECT_EQ(&click.values(), &click.values());
}

// The boxes are kept as typed: the conversion does not consume the numeral.
TEST(BoxClick, KeepsTheBoxesAsTyped) {
    const BoxClick click({"16", "1A,8", "10", "5"});
    EXPECT_EQ(click.boxes().srcNum, "1A,8");
    EXPECT_EQ(click.outcome().result, "26,5");
    EXPECT_TRUE(click.converted());
}

// Memory running out while the boxes are read is the click's fault under the default, and
// thrown on for the command line.
TEST(BoxClick, OutOfMemoryWhileReadingIsItsFault) {
    const BoxClick click = BoxClick::Of([]() -> BoxTexts { throw std::bad_alloc(); });
    ASSERT_TRUE(click.outcome().fault.has_value());
    EXPECT_EQ(click.outcome().fault->text, "std::bad_alloc.");
    EXPECT_FALSE(click.selection().has_value());
    EXPECT_THROW(BoxClick::Of([]() -> BoxTexts { throw std::bad_alloc(); }, OnOutOfMemory::Throw),
                 std::bad_alloc);
}

}  // namespace
