// The page's click and details, as the page's script receives them: the result box's text or the
// error box's, the element at fault and the selection in that element's UTF-16 value.
#include <gtest/gtest.h>

#include <string>

#include "web/Page.h"

namespace {

struct ClickCase {
    const char* name;
    std::string srcBase, srcNum, trgBase, trgPrecision;
    bool converted;
    std::string shown;  // the result, or the error box's text
    std::string box;
    int selectionStart, selectionEnd;
};

const ClickCase kClicks[] = {
    {"hex_to_dec", "16", "1A,8", "10", "5", true, "26,5", "", 0, 0},
    {"reduced_boxes", "266", "12", "2", "256", true, "1100", "", 0, 0},
    // The character at fault, one UTF-16 unit.
    {"second_comma", "10", "1,2,3", "2", "5", false,
     "DigitToInt. Неизвестный символ в представлении числа!", "edSrcNum", 3, 4},
    {"digit_too_large", "9", "1,09", "10", "5", false,
     "DigitToInt. В данной системе счисления нет такой цифры!", "edSrcNum", 3, 4},
    // A Cyrillic letter is two bytes of the engine's text but one unit of the element's value.
    {"after_cyrillic", "10", "щ5ы", "2", "5", false,
     "DigitToInt. Неизвестный символ в представлении числа!", "edSrcNum", 0, 1},
    {"cyrillic_after_digits", "10", "12щ", "2", "5", false,
     "DigitToInt. Неизвестный символ в представлении числа!", "edSrcNum", 2, 3},
    // A character outside the basic plane is a surrogate pair: both units are selected.
    {"emoji_after_digit", "10", "1\xF0\x9F\x98\x80", "2", "5", false,
     "DigitToInt. Неизвестный символ в представлении числа!", "edSrcNum", 1, 3},
    // An accent at fault is one character with its letter, as the caret and the details name it.
    {"accent_with_its_letter", "16",
     "e\xCC\x81"
     "G",
     "10", "0", false, "DigitToInt. Неизвестный символ в представлении числа!", "edSrcNum", 0, 2},
    {"letter_with_its_accent", "10", "e\xCC\x81", "2", "5", false,
     "DigitToInt. В данной системе счисления нет такой цифры!", "edSrcNum", 0, 2},
    // A box that holds no integer: its whole text, counted in UTF-16 units.
    {"precision_first", "q", "1", "10", "abc", false, "'abc' is not a valid integer value.",
     "edTrgPrecision", 0, 3},
    {"target_base_cyrillic", "q", "1", "дв", "0", false, "'дв' is not a valid integer value.",
     "edTrgBase", 0, 2},
    {"source_base_last", "q", "1", "10", "0", false, "'q' is not a valid integer value.",
     "edSrcBase", 0, 1},
    // Not one box's fault: no element, no selection.
    {"target_base_one", "10", "5", "1", "3", false,
     "TransformNumberStr. Основание системы счисления должно быть >= 2!", "", 0, 0},
    {"division_by_zero", "10", "5", "0", "3", false, "Division by zero.", "", 0, 0},
    {"empty_numeral", "10", "", "2", "0", false, "NradixStrToNumber. Не задано число!", "", 0, 0},
};

TEST(TPage, ClickShowsResultOrError) {
    for (const auto& row : kClicks) {
        SCOPED_TRACE(row.name);
        TPage page;
        const PageClick shown = page.click(row.srcBase, row.srcNum, row.trgBase, row.trgPrecision);
        EXPECT_EQ(shown.converted, row.converted);
        EXPECT_EQ(shown.converted ? shown.result : shown.error, row.shown);
        EXPECT_EQ(shown.converted ? shown.error : shown.result, "");
        EXPECT_EQ(shown.box, row.box);
        EXPECT_EQ(shown.selectionStart, row.selectionStart);
        EXPECT_EQ(shown.selectionEnd, row.selectionEnd);
    }
}

// The words around the result and the error box's text: the status line, the help, and the
// result said to be stale after a failure only where there is an earlier result.
TEST(TPage, StatusAndHelpAroundTheClick) {
    TPage page;
    const PageClick failedFirst = page.click("10", "12.5", "2", "5");
    EXPECT_EQ(failedFirst.statusKind, "failed");
    EXPECT_EQ(failedFirst.status, "Перевод не удался.");
    EXPECT_FALSE(failedFirst.stale);
    EXPECT_EQ(failedFirst.help,
              "Символ 3 исходного числа, «.», — не цифра: в числе могут стоять только цифры 0–9 "
              "и A–F и одна запятая перед дробной частью; исправьте или удалите этот символ.");
    EXPECT_EQ(failedFirst.hints,
              "Подсказка: дробная часть отделяется запятой, а не точкой: 12,5.\n");

    const PageClick tenth = page.click("10", "0,1", "2", "20");
    EXPECT_EQ(tenth.statusKind, "cut");
    EXPECT_EQ(tenth.status,
              "Отсечено после 20 цифр после запятой, не округлено; точно: 0,0(0011)₂.");
    EXPECT_EQ(tenth.help, "");
    EXPECT_FALSE(tenth.stale);

    const PageClick failedAfter = page.click("10", "0,1", "2", "");
    EXPECT_TRUE(failedAfter.stale);
    EXPECT_EQ(failedAfter.status,
              "Перевод не удался. В поле результата остался прежний результат, он устарел.");
    EXPECT_EQ(failedAfter.help,
              "Поле «точность преобразования» пусто: впишите, сколько цифр нужно после запятой, "
              "— целое число от 0 до 255, например 10.");

    EXPECT_EQ(TPage::staleText(),
              "Поля изменились после перевода: результат относится к прежним значениям, нажмите "
              "«Преобразовать».");
}

TEST(TPage, DetailsBeforeTheFirstClick) {
    EXPECT_EQ(TPage().detailsText(),
              "Перевода ещё не было: заполните поля и нажмите «Преобразовать».\n");
}

TEST(TPage, DetailsLaidOutBeforeTheFirstClickAndAfterIt) {
    TPage page;
    EXPECT_EQ(page.detailsJson(),
              R"({"sections":[{"heading":"","fold":"none","blocks":[{"kind":"p","text":)"
              R"("Перевода ещё не было: заполните поля и нажмите «Преобразовать»."}]}]})");
    page.click("10", "100", "8", "0");
    EXPECT_EQ(page.detailsJson().rfind(R"({"sections":[{"heading":"","fold":"none","blocks":)"
                                       R"([{"kind":"p","text":"Ответ: 144 — точный результат."})",
                                       0),
              0u);
}

TEST(TPage, DetailsAreTheLastClicks) {
    TPage page;
    page.click("10", "0,29", "10", "2");
    const std::string good = page.detailsText();
    // The answer in words first, then the boxes as read and the extended real.
    EXPECT_EQ(good.rfind("Ответ: 0,28\n"
                         "Точный результат: 0,29 (точно)\n",
                         0),
              0U)
        << good;
    EXPECT_NE(good.find("Исходное представление числа\n"
                        "  основание системы счисления: 10\n"
                        "  исходное число: 0,29\n"),
              std::string::npos);
    EXPECT_NE(good.find("  результирующее число: 0,28\n"), std::string::npos);
    EXPECT_NE(good.find("Число в 80-битном вещественном, точно: "
                        "0,28999999999999999999241058479260146896194783039391040802001953125\n"),
              std::string::npos);

    // A failed click replaces them; its details say the result did not change.
    page.click("10", "1,2,3", "2", "5");
    const std::string failed = page.detailsText();
    EXPECT_EQ(failed.rfind("Перевод не удался: DigitToInt. Неизвестный символ в представлении "
                           "числа!\n",
                           0),
              0U)
        << failed;
    EXPECT_NE(failed.find("  результирующее число: не изменилось, перевод не удался\n"),
              std::string::npos);
    EXPECT_NE(failed.find("Поле с ошибкой: исходное число, символ 4\n"
                          "  1,2,3\n"
                          "     ^\n"),
              std::string::npos);
}

// The check speaks of the last click's task, and of none where that click failed: its error box
// already said why, and an old verdict must not come back for a task no longer in the boxes.
TEST(TPage, CheckIsAgainstTheLastClick) {
    TPage page;
    EXPECT_FALSE(page.check("11001").checked);  // no click yet

    page.click("10", "25", "2", "0");
    const PageVerdict right = page.check("11001");
    EXPECT_TRUE(right.checked);
    EXPECT_EQ(right.key, "right");
    EXPECT_TRUE(right.right);
    EXPECT_EQ(right.part, "");
    EXPECT_EQ(right.markStart, right.markEnd);

    const PageVerdict reversed = page.check("10011");
    EXPECT_TRUE(reversed.checked);
    EXPECT_EQ(reversed.key, "reversed");
    EXPECT_FALSE(reversed.right);
    EXPECT_NE(reversed.words, "");
    // 11001 against 10011: the second integer digit is the first wrong one.
    EXPECT_EQ(reversed.part, "integer");
    EXPECT_EQ(reversed.position, 2);
    EXPECT_EQ(reversed.markStart, 1);
    EXPECT_EQ(reversed.markEnd, 2);
    EXPECT_NE(reversed.step, "");

    page.click("10", "25", "1", "0");
    const PageVerdict failed = page.check("11001");
    EXPECT_FALSE(failed.checked);
    EXPECT_EQ(failed.key, "");
    EXPECT_EQ(failed.words, "");
}

// The mark counts UTF-16 units of the box's value, as a JavaScript string index does: a Cyrillic
// letter is two bytes of the engine's text but one unit.
TEST(TPage, CheckMarksInUtf16Units) {
    TPage page;
    page.click("10", "12", "16", "0");
    const PageVerdict verdict = page.check("\xD0\xA1");  // a Cyrillic С for the Latin C
    EXPECT_TRUE(verdict.checked);
    EXPECT_EQ(verdict.key, "cyrillic");
    EXPECT_EQ(verdict.markStart, 0);
    EXPECT_EQ(verdict.markEnd, 1);
}

TEST(BoxElementId, TheWindowsControlNames) {
    EXPECT_STREQ(BoxElementId(BoxName::SrcBase), "edSrcBase");
    EXPECT_STREQ(BoxElementId(BoxName::SrcNum), "edSrcNum");
    EXPECT_STREQ(BoxElementId(BoxName::TrgBase), "edTrgBase");
    EXPECT_STREQ(BoxElementId(BoxName::TrgPrecision), "edTrgPrecision");
}

}  // namespace
