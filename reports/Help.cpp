/*
 * Builds the help shown after a failed conversion: the fault's kind, one Russian sentence on what
 * is wrong and what to do, and the hints. FaultHelp takes the fault from the click and hands it to
 * Sentence, which picks fixed text by kind or passes box, base and character faults to a helper
 * that fills in the user's own values. Everything is read from the click and nothing is kept
 * between calls. Building text may throw, so FaultHelp is the one place that catches, and it then
 * returns the kind with both texts empty.
 */
#include "reports/Help.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "boxes/Hints.h"
#include "reports/Status.h"
#include "rtl/Digits.h"
#include "rtl/Text.h"
#include "rtl/Utf8.h"

namespace {

using rtl::Append;

// Has no full stop because it is spliced into longer sentences: callers add "." or ", например
// 10." themselves.
constexpr std::string_view kBaseRange = "впишите основание от 2 до 16";

// "Основание системы счисления результата — 1", or, where the 8-bit rule changed the box's
// number, "… прочитано как 0 (256 → 0: берутся младшие 8 бит)".
std::string BaseRead(const BoxTexts& boxes, BoxName box, std::uint8_t value) {
    std::string out = box == BoxName::SrcBase ? "Основание системы счисления исходного числа"
                                              : "Основание системы счисления результата";
    // ByteReduction yields text only when the typed integer differs from its low byte. For a box
    // holding "256" the value is 0 and the reduction "256 → 0", so the user sees why a number they
    // never typed is named; for "1" the plain dash form is used.
    if (const std::optional<std::string> reduction = ByteReduction(BoxText(boxes, box))) {
        Append(out, {" прочитано как ", std::to_string(value), " (", *reduction,
                     ": берутся младшие 8 бит)"});
    } else {
        Append(out, {" — ", std::to_string(value)});
    }
    return out;
}

// The character of the numeral at fault as the sentence names it: a blank or an invisible
// character by name, a byte that is no UTF-8 by its value, any other in quotes.
std::string CharacterShown(std::string_view character) {
    const rtl::Decoded d = rtl::DecodeUtf8(character);
    if (d.length == 0) {
        std::string shown = "байт ";
        rtl::AppendEscaped(shown, character.substr(0, 1));
        return shown;
    }
    // These three are tested before the invisible-character lookup, so they are named in plain
    // words with no code point.
    if (d.code == ' ') return "пробел";
    if (d.code == '\t') return "знак табуляции";
    if (d.code == 0xA0) return "неразрывный пробел";
    if (const char* name = InvisibleCharacterName(d.code)) {
        std::string shown = "невидимый символ ";
        Append(shown, {CodePointText(d.code), " (", name, ")"});
        return shown;
    }
    std::string shown = "«";
    rtl::AppendEscaped(shown, character, true, rtl::ControlForm::Character);
    shown += "»";
    return shown;
}

// Covers ASCII letters only, so no byte of a multi-byte UTF-8 character passes.
bool IsLatinLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string CharacterSentence(const BoxClick& click, const ClickFault& fault, FaultKind kind) {
    const std::string& numeral = click.boxes().srcNum;
    std::string_view character;
    std::string number;
    if (fault.character) {
        // begin and end are byte offsets into the numeral, while number is the position told to
        // the user; the two can differ once a character takes several bytes. The view points into
        // text the click owns, so it must not outlive the click.
        character = std::string_view(numeral).substr(fault.character->begin,
                                                     fault.character->end - fault.character->begin);
        number = std::to_string(fault.character->number);
    }
    std::string out;
    // The wording about the base needs both the character and the numbers that were read; if
    // either is absent, the general wording below is used.
    if (kind == FaultKind::NoSuchDigit && !character.empty() && click.outcome().numbers) {
        const std::uint8_t base = click.outcome().numbers->srcBase;
        Append(out, {"Цифра «", character, "» (символ ", number,
                     " исходного числа) не меньше основания ", std::to_string(base),
                     ": в этой системе счисления цифры от 0 до "});
        // The highest digit of a base is base - 1: base 8 gives index 7, '7'. The bounds keep the
        // index within 0 to 35.
        if (base >= 1 && base <= rtl::kExactDigits) out += rtl::kDigitChars[base - 1];
        out += "; исправьте цифру или основание.";
        return out;
    }
    out = "Символ ";
    if (!number.empty()) Append(out, {number, " "});
    out += "исходного числа";
    if (!character.empty()) Append(out, {", ", CharacterShown(character), ","});
    out += " — не цифра: ";
    // 'G' gets the wording about digits past F. A period, or a Cyrillic letter, which takes two
    // bytes, gets the general one.
    const bool pastF =
        character.size() == 1 && IsLatinLetter(static_cast<unsigned char>(character.front()));
    if (pastF) {
        out +=
            "программа знает только цифры 0–9 и A–F, цифр старше F у неё нет и при "
            "основании больше 16";
    } else {
        out +=
            "в числе могут стоять только цифры 0–9 и A–F и одна запятая перед дробной "
            "частью";
    }
    out += "; исправьте или удалите этот символ.";
    return out;
}

// Joins what is wrong with the box to what to write in it. Any box other than the precision gets
// the wording for a base, so pass only number boxes.
std::string BoxSentence(BoxName box, bool empty) {
    std::string out;
    const bool precision = box == BoxName::TrgPrecision;
    if (empty) {
        Append(out, {"Поле «", BoxCaption(box), "» пусто: "});
    } else {
        Append(out, {"В поле «", BoxCaption(box),
                     "» должно быть целое число, без запятой, точки, букв и пробелов: "});
    }
    if (precision) {
        out += empty ? "впишите, сколько цифр нужно после запятой, — целое число от 0 до 255"
                     : "впишите, сколько цифр нужно после запятой, от 0 до 255";
    } else {
        out += empty ? "впишите основание — целое число от 2 до 16" : kBaseRange;
    }
    out += ", например 10.";
    return out;
}

std::string Sentence(const BoxClick& click, const ClickFault& fault, FaultKind kind) {
    const BoxTexts& boxes = click.boxes();
    const std::optional<BoxNumbers>& numbers = click.outcome().numbers;
    std::string out;
    switch (kind) {
        case FaultKind::None:
            return {};
        case FaultKind::EmptyBox:
        case FaultKind::NotAnInteger:
            // fault.box is read unchecked, so a fault of these two kinds must carry its box.
            return BoxSentence(*fault.box, kind == FaultKind::EmptyBox);
        case FaultKind::EmptyNumeral:
            return "Поле «исходное число» пусто: впишите число, которое нужно перевести, "
                   "например 1A,8.";
        case FaultKind::UnknownSymbol:
        case FaultKind::NoSuchDigit:
            return CharacterSentence(click, fault, kind);
        case FaultKind::SrcBaseTooSmall:
        case FaultKind::TrgBaseTooSmall:
            // Without the numbers there is no base to quote, so break leads to the general
            // sentence at the end.
            if (!numbers) break;
            if (kind == FaultKind::SrcBaseTooSmall) {
                out = BaseRead(boxes, BoxName::SrcBase, numbers->srcBase);
            } else {
                out = BaseRead(boxes, BoxName::TrgBase, numbers->trgBase);
            }
            Append(out, {", а оно должно быть не меньше 2: ", kBaseRange, "."});
            return out;
        case FaultKind::TrgBaseZero:
            if (!numbers) break;
            out = BaseRead(boxes, BoxName::TrgBase, numbers->trgBase);
            Append(out, {", а на 0 делить нельзя: ", kBaseRange, "."});
            return out;
        case FaultKind::TrgBasePastDigits:
            if (!numbers) break;
            out = BaseRead(boxes, BoxName::TrgBase, numbers->trgBase);
            Append(out, {", а цифр у программы только шестнадцать, 0–9 и A–F, и этому числу "
                         "понадобилась цифра старше F: ",
                         kBaseRange, "."});
            return out;
        case FaultKind::IntegerPartTooLarge:
            return "Целая часть числа не меньше 2⁶³ = 9223372036854775808, а перевод ведёт её "
                   "через 64-битное целое: возьмите число не больше 9223372036854775807.";
        case FaultKind::Overflow:
            return "Число не помещается в 80-битное вещественное число, через которое идёт "
                   "перевод (оно вмещает числа примерно до 1,19·10⁴⁹³²), или в нём слишком много "
                   "цифр: возьмите число короче.";
        case FaultKind::OutOfMemory:
            return "Не хватило памяти: число слишком длинное, возьмите число короче.";
        case FaultKind::Other:
            break;
    }
    return "Перевод не удался: проверьте числа в полях и попробуйте ещё раз.";
}

}  // namespace

FaultHelpText FaultHelp(const BoxClick& click) {
    FaultHelpText help;
    const std::optional<ClickFault>& fault = click.outcome().fault;
    if (!fault) return help;
    // Set before the try block, so the kind survives when writing the texts fails.
    help.kind = fault->kind;
    try {
        help.sentence = Sentence(click, *fault, help.kind);
        help.hints = click.hints() + InvisibleHintLines(click.boxes(), *fault);
    } catch (const std::exception&) {
        // Memory running out while the help is written: the message alone is still right.
        help.sentence.clear();
        // The sentence may already be complete when the hints throw; clearing both avoids
        // returning half the help.
        help.hints.clear();
    }
    return help;
}
