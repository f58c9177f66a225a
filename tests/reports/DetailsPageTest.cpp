// The details as the page receives them (ClickDetailsJson): read as text here, laid out by
// web/details.js and checked in a browser by web/tests/details.test.mjs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxes/BoxClick.h"
#include "reports/Details.h"

namespace {

struct Case {
    const char* name;
    BoxTexts boxes;
    std::vector<std::string> holds;  // pieces of the JSON text, in this order
    std::vector<std::string> lacks;
};

TEST(DetailsJson, SaysEachThingOnceAndMarksTheRows) {
    const std::vector<Case> cases = {
        {"period_rows_marked",
         {"10", "0,1", "2", "20"},
         {R"("text":"Ответ: 0,00011001100110011001. Точный результат: 0,0(0011) (периодическая )"
          R"(дробь: предпериод 1, период 4)."})",
          R"("heading":"Перевод вручную","fold":"none")",
          R"({"cells":["0,1","0,2","0"],"part":"fraction","digit":1,"mark":""})",
          R"({"cells":["0,2","0,4","0"],"part":"fraction","digit":2,"mark":"period"})",
          R"({"cells":["0,6","1,2","1"],"part":"fraction","digit":5,"mark":"period"})",
          R"({"cells":["0,2","0,4","0"],"part":"fraction","digit":6,"mark":"repeat"})",
          "Дробь 0,2 из строки 2 появляется снова в строке 6: цифры строк 2–5",
          // The program's digits are the hand's: its working is folded.
          R"("heading":"Как считает программа: через 80-битное вещественное число","fold":"closed")"},
         {"Результат точный"}},
        // 2^-64 / 10: the fraction repeats in binary from row 66, past the 64 rows kept, so the
        // period is named by its row alone. Its fraction was read from a row not kept.
        {"period_past_the_rows_kept",
         {"10", "0,00000000000000000000542101086242752217003726400434970855712890625", "2", "100"},
         {"… пропущено строк: 36", "Дробь из строки 66 появляется снова"},
         {"Дробь 0"}},
        {"exact_said_once",
         {"10", "100", "8", "0"},
         {R"("text":"Ответ: 144 — точный результат."})",
          R"({"cells":["100","12","4","4"],"part":"integer","digit":3,"mark":""})",
          R"({"cells":["1","0","1","1"],"part":"integer","digit":1,"mark":""})"},
         {"Точный результат:", "(точно)", "Результат точный"}},
        {"program_differs_unfolded",
         {"10", "0,29", "10", "2"},
         {R"("text":"Ответ: 0,28. Точный результат: 0,29."})", "Почему 0,28, а не 0,29",
          R"("fold":"open")"},
         {}},
        {"fault_with_caret",
         {"10", "1,2,3", "2", "5"},
         {R"({"kind":"pre","text":"Перевод не удался: DigitToInt. Неизвестный символ в )"
          R"(представлении числа!\nПоле с ошибкой: исходное число, символ 4\n  1,2,3\n     ^"})"},
         {"Перевод вручную", "Как считает программа"}},
        {"controls_escaped", {"10", "1\x01\"\\", "2", "5"}, {R"(1\u0001\"\\)"}, {"\x01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string json = ClickDetailsJson(BoxClick(c.boxes));
        std::size_t at = 0;
        for (const std::string& piece : c.holds) {
            const std::size_t found = json.find(piece, at);
            EXPECT_NE(found, std::string::npos) << piece << "\nin\n" << json;
            if (found != std::string::npos) at = found + piece.size();
        }
        for (const std::string& piece : c.lacks)
            EXPECT_EQ(json.find(piece), std::string::npos) << piece << "\nin\n" << json;
    }
}

}  // namespace
