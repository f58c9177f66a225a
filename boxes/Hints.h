#pragma once
// Hints for the slips behind the usual faults, in plain Russian, for the details and the command
// line's caret lines. The error box's text stays as it is: a hint only follows it.
#include <cstdint>
#include <optional>
#include <string>

#include "boxes/Boxes.h"
#include "boxes/Fault.h"

// The caption of a box, as the details and the hints name it.
//   BoxCaption(BoxName::TrgPrecision) -> "точность преобразования"
const char* BoxCaption(BoxName box);

// The name of a character that shows nothing or next to nothing in a box, or nullptr: the zero
// width characters, the byte order mark, the direction marks and controls, the soft hyphen, the
// C0 controls (the TAB excepted: it is a blank) and DEL, the C1 controls.
//   InvisibleCharacterName(U+200B) -> "пробел нулевой ширины"
//   InvisibleCharacterName(U+202E) -> "знак направления текста"
//   InvisibleCharacterName('5')    -> nullptr
const char* InvisibleCharacterName(char32_t code);

// A code point as Unicode writes it: "U+" and at least four hexadecimal digits.
//   CodePointText(0x200B) -> "U+200B"     CodePointText(0x1B) -> "U+001B"
std::string CodePointText(char32_t code);

// Which digits a fault's numeral is read with: the window's 0-9 and A-F, or the exact mode's
// 0-9 and A-Z.
enum class DigitSet { Window, Exact };

// One line per hint, each starting with "Подсказка: ", for the fault of a click on `boxes`
// whose source base was read as `srcBase` (none when a number box held no integer); empty when
// no hint applies:
// - a '.' at fault: the fraction is set off by a comma, with the numeral mended where it has no
//   comma of its own;
// - a Cyrillic letter at fault that looks like a Latin digit (А В С Е а в с е): which one it is
//   and the Latin letter meant;
// - a digit at fault that is not below the base (or a Latin letter past the digit set): the
//   base's digits;
// - a blank (space, TAB, no-break space) at either end of the box at fault.
//   ({"10", "12.5", "2", "5"}, fault at byte 2, 10)
//       -> "Подсказка: дробная часть отделяется запятой, а не точкой: 12,5.\n"
//   ({"9", "1,29", "10", "5"}, fault at byte 3, 9)
//       -> "Подсказка: в системе счисления с основанием 9 цифры 0 1 2 3 4 5 6 7 8.\n"
//   ({"10", "1", "10", "5 "}, the precision box, none)
//       -> "Подсказка: в конце поля «точность преобразования» стоит пробел, уберите его.\n"
// In LineForm::Terminal a box text a hint quotes (the mended numeral) is escaped for a terminal.
std::string HintLines(const BoxTexts& boxes, const ClickFault& fault,
                      std::optional<std::uint8_t> srcBase, DigitSet digits = DigitSet::Window,
                      LineForm form = LineForm::AsTyped);

// One more line per hint for the page's error box and the details: each invisible character in
// the box at fault (InvisibleCharacterName), named by its code, each once, at most three; empty
// for a fault of no one box. The command line's fault lines keep HintLines alone.
//   ({"10", "1\u200B2", "2", "5"}, fault at byte 1)
//       -> "Подсказка: в числе невидимый символ U+200B (пробел нулевой ширины), удалите его.\n"
//   ({"10", "5", "2", "\u200E3"}, the precision box)
//       -> "Подсказка: в поле «точность преобразования» невидимый символ U+200E (знак письма
//          слева направо), удалите его.\n"
std::string InvisibleHintLines(const BoxTexts& boxes, const ClickFault& fault);
