#pragma once
// The help that follows a fault's message in the page's error box: one plain Russian sentence of
// what is wrong and how to put it right, chosen by the fault's kind (boxes/Fault.h), then the
// hints (boxes/Hints.h: HintLines, then InvisibleHintLines). The message itself stays
// the error box's text, word for word; the help only follows it.
//   {"10", "12.5", "2", "5"} -> {UnknownSymbol, "Символ 3 исходного числа, «.», — не цифра: в
//                               числе могут стоять только цифры 0–9 и A–F и одна запятая перед
//                               дробной частью; исправьте или удалите этот символ.",
//                               "Подсказка: дробная часть отделяется запятой, а не точкой:
//                               12,5.\n"}
//   {"10", "5", "2", ""}     -> {EmptyBox, "Поле «точность преобразования» пусто: впишите, сколько
//                               цифр нужно после запятой, — целое число от 0 до 255, например
//                               10.", ""}
//   {"10", "5", "256", "3"}  -> {TrgBaseZero, "Основание системы счисления результата прочитано
//                               как 0 (256 → 0: берутся младшие 8 бит), а на 0 делить нельзя:
//                               впишите основание от 2 до 16.", ""}
// After a click that converted, the kind is None and both texts are empty. Nothing throws.
#include <string>

#include "boxes/BoxClick.h"

struct FaultHelpText {
    FaultKind kind = FaultKind::None;  // the fault's kind; None after a result
    std::string sentence;              // one sentence, ending in '.'
    std::string hints;                 // "Подсказка: …\n" each, or empty
};

FaultHelpText FaultHelp(const BoxClick& click);
