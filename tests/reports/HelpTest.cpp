// The help under a fault's message: one sentence for every message a click can end in, then the
// hints, which name invisible characters by their code.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "boxes/BoxClick.h"
#include "reports/Help.h"
#include "boxes/Hints.h"
#include "rtl/Exceptions.h"

namespace {

// Each row goes the whole way from box texts to help: BoxClick runs the conversion and stores the
// fault, then FaultHelp turns that fault into a kind, a sentence and hints. A new message needs a
// row here with boxes that really end in it, because the fault is produced by the click and not
// set by hand.
TEST(FaultHelp, EveryMessageHasItsSentence) {
    const struct {
        const char* name;
        // The order is source base, numeral, target base, precision. The values have to reach the
        // intended fault: 16 into base 20 is the single digit 16, one past F, so it fails, while a
        // small number such as 5 needs no digit past F and would leave the row without that fault.
        BoxTexts boxes;
        std::string message;  // the error box's text, unchanged by the help
        // Finer than the message: the empty text and 'q' both end in "is not a valid integer
        // value", yet the first is EmptyBox and the second NotAnInteger.
        FaultKind kind;
        // Compared whole, since one kind can have several wordings: UnknownSymbol explains the
        // missing digits past F when the source base is 20, and lists the allowed symbols when it
        // is 10. Positions count from 1 and the comma counts too, so the 9 in 1,29 is symbol 4.
        std::string sentence;
    } kRows[] = {
        {"empty_precision",
         {"10", "5", "2", ""},
         "'' is not a valid integer value.",
         FaultKind::EmptyBox,
         "Поле «точность преобразования» пусто: впишите, сколько цифр нужно после запятой, — "
         "целое число от 0 до 255, например 10."},
        {"empty_source_base",
         {"", "5", "2", "3"},
         "'' is not a valid integer value.",
         FaultKind::EmptyBox,
         "Поле «основание системы счисления исходного числа» пусто: впишите основание — целое "
         "число от 2 до 16, например 10."},
        {"letter_in_target_base",
         {"10", "5", "q", "3"},
         "'q' is not a valid integer value.",
         FaultKind::NotAnInteger,
         "В поле «основание системы счисления результата» должно быть целое число, без запятой, "
         "точки, букв и пробелов: впишите основание от 2 до 16, например 10."},
        {"comma_in_precision",
         {"10", "5", "2", "1,5"},
         "'1,5' is not a valid integer value.",
         FaultKind::NotAnInteger,
         "В поле «точность преобразования» должно быть целое число, без запятой, точки, букв и "
         "пробелов: впишите, сколько цифр нужно после запятой, от 0 до 255, например 10."},
        {"empty_numeral",
         {"10", "", "2", "3"},
         "NradixStrToNumber. Не задано число!",
         FaultKind::EmptyNumeral,
         "Поле «исходное число» пусто: впишите число, которое нужно перевести, например 1A,8."},
        {"point_for_comma",
         {"10", "12.5", "2", "5"},
         "DigitToInt. Неизвестный символ в представлении числа!",
         FaultKind::UnknownSymbol,
         "Символ 3 исходного числа, «.», — не цифра: в числе могут стоять только цифры 0–9 и "
         "A–F и одна запятая перед дробной частью; исправьте или удалите этот символ."},
        // The character at fault shows nothing: it is named by its code.
        {"zero_width_space",
         {"10", "1\u200B2", "2", "5"},
         "DigitToInt. Неизвестный символ в представлении числа!",
         FaultKind::UnknownSymbol,
         "Символ 2 исходного числа, невидимый символ U+200B (пробел нулевой ширины), — не "
         "цифра: в числе могут стоять только цифры 0–9 и A–F и одна запятая перед дробной "
         "частью; исправьте или удалите этот символ."},
        {"blank_inside",
         {"10", "1 2", "2", "5"},
         "DigitToInt. Неизвестный символ в представлении числа!",
         FaultKind::UnknownSymbol,
         "Символ 2 исходного числа, пробел, — не цифра: в числе могут стоять только цифры 0–9 и "
         "A–F и одна запятая перед дробной частью; исправьте или удалите этот символ."},
        // Base 20 has digits past F, but the window's alphabet ends there.
        {"letter_past_f_in_base_20",
         {"20", "1G", "10", "3"},
         "DigitToInt. Неизвестный символ в представлении числа!",
         FaultKind::UnknownSymbol,
         "Символ 2 исходного числа, «G», — не цифра: программа знает только цифры 0–9 и A–F, "
         "цифр старше F у неё нет и при основании больше 16; исправьте или удалите этот символ."},
        {"digit_not_in_base",
         {"9", "1,29", "10", "5"},
         "DigitToInt. В данной системе счисления нет такой цифры!",
         FaultKind::NoSuchDigit,
         "Цифра «9» (символ 4 исходного числа) не меньше основания 9: в этой системе счисления "
         "цифры от 0 до 8; исправьте цифру или основание."},
        {"hex_digit_in_base_10",
         {"10", "1F", "2", "5"},
         "DigitToInt. В данной системе счисления нет такой цифры!",
         FaultKind::NoSuchDigit,
         "Цифра «F» (символ 2 исходного числа) не меньше основания 10: в этой системе счисления "
         "цифры от 0 до 9; исправьте цифру или основание."},
        {"source_base_1",
         {"1", "5", "10", "3"},
         "DigitToInt. Основание системы счисления должно быть >= 2!",
         FaultKind::SrcBaseTooSmall,
         "Основание системы счисления исходного числа — 1, а оно должно быть не меньше 2: "
         "впишите основание от 2 до 16."},
        // 257 keeps its low 8 bits: 1.
        {"source_base_257",
         {"257", "5", "10", "3"},
         "DigitToInt. Основание системы счисления должно быть >= 2!",
         FaultKind::SrcBaseTooSmall,
         "Основание системы счисления исходного числа прочитано как 1 (257 → 1: берутся младшие "
         "8 бит), а оно должно быть не меньше 2: впишите основание от 2 до 16."},
        {"target_base_1",
         {"10", "5", "1", "3"},
         "TransformNumberStr. Основание системы счисления должно быть >= 2!",
         FaultKind::TrgBaseTooSmall,
         "Основание системы счисления результата — 1, а оно должно быть не меньше 2: впишите "
         "основание от 2 до 16."},
        {"target_base_0",
         {"10", "5", "0", "3"},
         "Division by zero.",
         FaultKind::TrgBaseZero,
         "Основание системы счисления результата — 0, а на 0 делить нельзя: впишите основание от "
         "2 до 16."},
        {"target_base_256_is_0",
         {"10", "5", "256", "3"},
         "Division by zero.",
         FaultKind::TrgBaseZero,
         "Основание системы счисления результата прочитано как 0 (256 → 0: берутся младшие 8 "
         "бит), а на 0 делить нельзя: впишите основание от 2 до 16."},
        {"target_base_past_16",
         {"10", "16", "20", "3"},
         "IntToDigit. Числу не сопоставлена цифра!",
         FaultKind::TrgBasePastDigits,
         "Основание системы счисления результата — 20, а цифр у программы только шестнадцать, "
         "0–9 и A–F, и этому числу понадобилась цифра старше F: впишите основание от 2 до 16."},
        {"two_to_63",
         {"10", "9223372036854775808", "16", "0"},
         "Invalid floating point operation.",
         FaultKind::IntegerPartTooLarge,
         "Целая часть числа не меньше 2⁶³ = 9223372036854775808, а перевод ведёт её через "
         "64-битное целое: возьмите число не больше 9223372036854775807."},
        {"past_the_extended_range",
         {"10", std::string(5000, '9'), "10", "0"},
         "Floating point overflow.",
         FaultKind::Overflow,
         "Число не помещается в 80-битное вещественное число, через которое идёт перевод (оно "
         "вмещает числа примерно до 1,19·10⁴⁹³²), или в нём слишком много цифр: возьмите число "
         "короче."},
    };
    for (const auto& row : kRows) {
        // The checks below are shared by all rows, so a failure would not tell which row it came
        // from without this name.
        SCOPED_TRACE(row.name);
        const BoxClick click(row.boxes);
        // ASSERT rather than EXPECT, because the next line dereferences the optional fault. It
        // returns from the test, so the rows after a failing one are not run.
        ASSERT_TRUE(click.outcome().fault);
        // Checked ahead of the help, so that a changed click shows up here and not just as a wrong
        // kind or sentence below.
        EXPECT_EQ(click.outcome().fault->text, row.message);
        const FaultHelpText help = FaultHelp(click);
        EXPECT_EQ(help.kind, row.kind);
        EXPECT_EQ(help.sentence, row.sentence);
        // The hints are the ones the details give.
        EXPECT_EQ(help.hints,
                  click.hints() + InvisibleHintLines(click.boxes(), *click.outcome().fault));
    }
}

// Of takes a callable that supplies the box texts, and an exception thrown there becomes the
// click's fault. That reaches the out-of-memory branch without having to exhaust memory.
TEST(FaultHelp, OutOfMemoryIsSaidPlainly) {
    // The return type is written out because the body only throws: left to deduction it would be
    // void, not BoxTexts.
    const BoxClick click = BoxClick::Of([]() -> BoxTexts { throw std::bad_alloc(); });
    const FaultHelpText help = FaultHelp(click);
    EXPECT_EQ(help.kind, FaultKind::OutOfMemory);
    EXPECT_EQ(help.sentence, "Не хватило памяти: число слишком длинное, возьмите число короче.");
}

// No click ends in a real divided by zero today; were one to, the help still says something true.
TEST(FaultHelp, AnyOtherMessageGetsAGeneralSentence) {
    // The exception is thrown where the box texts should come from, so no numeral or base plays a
    // part in the fault.
    const BoxClick click = BoxClick::Of([]() -> BoxTexts { throw rtl::EZeroDivide(); });
    ASSERT_TRUE(click.outcome().fault);
    // Not the same text as "Division by zero.", which a target base of 0 gives and which has its
    // own kind, TrgBaseZero. The two must stay apart, or this fault would be blamed on the target
    // base.
    EXPECT_EQ(click.outcome().fault->text, "Floating point division by zero.");
    const FaultHelpText help = FaultHelp(click);
    EXPECT_EQ(help.kind, FaultKind::Other);
    EXPECT_EQ(help.sentence, "Перевод не удался: проверьте числа в полях и попробуйте ещё раз.");
}

// A click without a fault is valid input for FaultHelp: it answers with the kind None and empty
// texts, so the caller need not check for a fault first.
TEST(FaultHelp, NothingAfterAResult) {
    // A conversion that succeeds: 1A,8 in base 16 is 1·16 + 10 + 8/16 = 26,5.
    const FaultHelpText help = FaultHelp(BoxClick({"16", "1A,8", "10", "5"}));
    EXPECT_EQ(help.kind, FaultKind::None);
    EXPECT_EQ(help.sentence, "");
    EXPECT_EQ(help.hints, "");
}

TEST(FaultHelp, HintsFollowTheSentence) {
    // The hint repeats the typed number with the point replaced, 12.5 as 12,5, and ends in a line
    // break of its own, as each hint line does.
    EXPECT_EQ(FaultHelp(BoxClick({"10", "12.5", "2", "5"})).hints,
              "Подсказка: дробная часть отделяется запятой, а не точкой: 12,5.\n");
    EXPECT_EQ(FaultHelp(BoxClick({"10", "1\u200B2", "2", "5"})).hints,
              "Подсказка: в числе невидимый символ U+200B (пробел нулевой ширины), удалите "
              "его.\n");
}

// The lines are read through FaultHelp, so the expected text also holds the click's other hints,
// and these come first. In twice_and_a_blank the blank at the end is therefore named before U+200B
// and U+200F, though it is typed after them.
TEST(InvisibleHintLines, NamedByTheirCode) {
    const struct {
        const char* name;
        BoxTexts boxes;
        std::string expected;
    } kRows[] = {
        {"byte_order_mark",
         {"10", "\uFEFF5", "2", "3"},
         "Подсказка: в числе невидимый символ U+FEFF (метка порядка байтов, BOM), удалите его.\n"},
        {"left_to_right_mark_in_precision",
         {"10", "5", "2", "\u200E3"},
         "Подсказка: в поле «точность преобразования» невидимый символ U+200E (знак письма слева "
         "направо), удалите его.\n"},
        {"override_in_base",
         {"1\u202E0", "5", "2", "3"},
         "Подсказка: в поле «основание системы счисления исходного числа» невидимый символ U+202E "
         "(знак направления текста), удалите его.\n"},
        {"isolate",
         {"10", "\u20665", "2", "3"},
         "Подсказка: в числе невидимый символ U+2066 (знак изоляции направления текста), удалите "
         "его.\n"},
        {"soft_hyphen",
         {"10", "12\u00AD34", "2", "3"},
         "Подсказка: в числе невидимый символ U+00AD (мягкий перенос), удалите его.\n"},
        {"c0_control",
         {"10", "1\x01", "2", "3"},
         "Подсказка: в числе невидимый символ U+0001 (управляющий символ), удалите его.\n"},
        {"c1_control",
         {"10", "1\u0085", "2", "3"},
         "Подсказка: в числе невидимый символ U+0085 (управляющий символ), удалите его.\n"},
        // Each character once, in the order they come; the blank at the end keeps its own hint.
        {"twice_and_a_blank",
         {"10", "\u200B1\u200B\u200F ", "2", "3"},
         "Подсказка: в конце поля «исходное число» стоит пробел, уберите его.\n"
         "Подсказка: в числе невидимый символ U+200B (пробел нулевой ширины), удалите его.\n"
         "Подсказка: в числе невидимый символ U+200F (знак письма справа налево), удалите его.\n"},
        // A TAB is a blank, not an invisible character.
        {"tab_at_end",
         {"10", "5", "2", "3\t"},
         "Подсказка: в конце поля «точность преобразования» стоит знак табуляции, уберите его.\n"},
        // Only the box at fault is searched: the precision is read first.
        {"other_box_not_named", {"10", "1\u200B", "2", "q"}, ""},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const BoxClick click(row.boxes);
        // Needed for the row that expects no hints: a click that succeeded has empty hints too,
        // and that row would then pass without testing anything.
        ASSERT_TRUE(click.outcome().fault);
        EXPECT_EQ(FaultHelp(click).hints, row.expected);
    }
}

// A null result means that the character is not treated as invisible. The names are compared with
// STREQ, by their text, since EXPECT_EQ on two char pointers would compare addresses.
TEST(InvisibleCharacterName, OnlyWhatShowsNothing) {
    EXPECT_STREQ(InvisibleCharacterName(0x200B), "пробел нулевой ширины");
    // DEL lies just past the printable ASCII characters, apart from the controls below 0x20, so it
    // needs a check of its own.
    EXPECT_STREQ(InvisibleCharacterName(0x7F), "управляющий символ");
    // TAB is below 0x20 like the other C0 controls and has to be excepted from them; at the end of
    // a box it gets the hint for blanks instead.
    EXPECT_EQ(InvisibleCharacterName(U'\t'), nullptr);
    EXPECT_EQ(InvisibleCharacterName(U' '), nullptr);
    // Also the upper edge of the C1 controls, which end at 0x9F.
    EXPECT_EQ(InvisibleCharacterName(0xA0), nullptr);  // a blank, named as one
    // The Cyrillic letter щ: wrong in a numeral, but visible, so it gets no name here.
    EXPECT_EQ(InvisibleCharacterName(0x0449), nullptr);
    // Padded with zeros to at least four hex digits: 1B becomes 001B.
    EXPECT_EQ(CodePointText(0x1B), "U+001B");
    // Four digits are a minimum, not a limit: a code point past U+FFFF keeps all five of its
    // digits.
    EXPECT_EQ(CodePointText(0x1F600), "U+1F600");
}

}  // namespace
