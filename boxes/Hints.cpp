/*
 * Builds the Russian hint lines that follow a fault's text, from the box texts and from the box
 * and byte position the fault carries. HintLines looks first at the character at fault, then for
 * blanks at both ends of the box; InvisibleHintLines separately scans the same box for characters
 * that do not show. Both return an empty text when the fault names no box. Each hint ends with its
 * own line break, so hints are joined by plain appending.
 */
#include "boxes/Hints.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "rtl/Digits.h"
#include "rtl/Text.h"
#include "rtl/Utf8.h"

namespace {

// How many digits the digit set has: the first ones of the one alphabet.
std::uint8_t DigitCount(DigitSet digits) {
    return digits == DigitSet::Window ? rtl::kWindowDigits : rtl::kExactDigits;
}

// The value of a Latin digit character in the digit set, or none.
std::optional<unsigned> LatinDigitValue(char c, DigitSet digits) {
    // The cast matters where char is signed: a byte from 0x80 up would otherwise index the table
    // with a negative number.
    const std::uint8_t value = rtl::kExactDigitValues[static_cast<unsigned char>(c)];
    // One table serves both digit sets, so a value past the chosen set counts as no digit: G is
    // one in the exact mode but not in the window's.
    if (value == rtl::kNoDigit || value >= DigitCount(digits)) return std::nullopt;
    return value;
}

bool IsLatinLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// The digits of `base` (at most rtl::kExactDigits), in the alphabet's characters: "0 1 2 … F".
std::string DigitList(std::uint8_t base) {
    std::string list;
    // The second bound keeps the index inside the alphabet, since an 8-bit base can be larger than
    // it.
    for (unsigned v = 0; v < base && v < rtl::kExactDigits; ++v) {
        if (!list.empty()) list += ' ';
        list += rtl::kDigitChars[v];
    }
    return list;
}

std::string DigitsHint(std::uint8_t base) {
    return "Подсказка: в системе счисления с основанием " + std::to_string(base) + " цифры " +
           DigitList(base) + ".\n";
}

// The blank a text starts or ends with, by name, or none.
const char* BlankAt(std::string_view text, bool atEnd) {
    if (text.empty()) return nullptr;
    if (atEnd ? text.back() == ' ' : text.front() == ' ') return "пробел";
    if (atEnd ? text.back() == '\t' : text.front() == '\t') return "знак табуляции";
    // This blank takes two bytes in UTF-8, so it is compared as a string and not as one char like
    // the two above.
    constexpr std::string_view kNoBreakSpace = "\u00A0";
    if (atEnd ? text.ends_with(kNoBreakSpace) : text.starts_with(kNoBreakSpace))
        return "неразрывный пробел";
    return nullptr;
}

// The character hints for the numeral's byte `position`, read in `base`.
std::string CharacterHints(const BoxTexts& boxes, std::size_t position,
                           std::optional<std::uint8_t> base, DigitSet digits, LineForm form) {
    const std::string& numeral = boxes.srcNum;
    // A position at or past the end has no character to explain, and front() below needs a
    // non-empty view.
    if (position >= numeral.size()) return {};
    const std::string_view rest = std::string_view(numeral).substr(position);

    if (rest.front() == '.') {
        std::string hint = "Подсказка: дробная часть отделяется запятой, а не точкой";
        // The mended numeral is quoted only if changing this one dot can be enough: 12.5 becomes
        // 12,5, but 1.2.3 has a further dot and 1.2,5 already has a comma, so they get the rule
        // alone.
        if (numeral.find(',') == std::string::npos &&
            numeral.find('.', position + 1) == std::string::npos) {
            std::string mended = numeral;
            mended[position] = ',';
            hint += ": " + InLineForm(ShortenLongText(mended), form);
        }
        return hint + ".\n";
    }
    const rtl::Decoded decoded = rtl::DecodeUtf8(rest);
    // The length test keeps one-byte characters out, so a real Latin letter goes on to the digit
    // check below.
    if (const char latin = rtl::LatinLookAlike(decoded.code); latin != 0 && decoded.length > 1) {
        const std::string_view bytes = rest.substr(0, decoded.length);
        const bool capital = latin >= 'A' && latin <= 'Z';
        std::string hint = std::string("Подсказка: «") + std::string(bytes) + "» здесь — " +
                           (capital ? "русская заглавная «" : "русская строчная «") +
                           std::string(bytes) + "», а цифра пишется латинской буквой «" + latin +
                           "»";
        const std::optional<unsigned> value = LatinDigitValue(latin, digits);
        if (value) hint += " (цифра " + std::to_string(*value) + ")";
        hint += ".\n";
        // Changing the alphabet may not be enough: a Cyrillic С stands for the digit 12, which
        // base 10 lacks too, so the base's digits are listed as well.
        if (base && value && *value >= *base) hint += DigitsHint(*base);
        return hint;
    }
    const std::optional<unsigned> value = LatinDigitValue(rest.front(), digits);
    const bool pastTheSet = !value && IsLatinLetter(rest.front());
    if (base && *base >= 2 && (pastTheSet || (value && *value >= *base))) {
        // A base larger than the digit set cannot have its digits listed in full, so base 20 with
        // the window's set gets no hint.
        if (*base <= DigitCount(digits)) return DigitsHint(*base);
    }
    return {};
}

// How many invisible characters a hint list names at most: a text pasted from somewhere odd may
// hold hundreds, and the first few are enough to see what happened.
constexpr std::size_t kNamedInvisible = 3;

// One hint for each distinct invisible character in `text`, the text of `box`, in the order they
// first come.
std::string InvisibleHints(std::string_view text, BoxName box) {
    std::string out;
    char32_t named[kNamedInvisible] = {};
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size() && count < kNamedInvisible) {
        const rtl::Decoded d = rtl::DecodeUtf8(text.substr(i));
        // A decoded length of 0 still advances one byte, so the loop comes to an end on bytes that
        // do not decode.
        i += d.length == 0 ? 1 : d.length;
        const char* name = d.length == 0 ? nullptr : InvisibleCharacterName(d.code);
        if (name == nullptr) continue;
        bool seen = false;
        // Repeats are dropped before they count toward the limit: ten U+200B followed by one
        // U+00AD give two hints.
        for (std::size_t k = 0; k < count; ++k) seen = seen || named[k] == d.code;
        if (seen) continue;
        named[count++] = d.code;
        out += "Подсказка: в ";
        if (box == BoxName::SrcNum) {
            out += "числе";
        } else {
            out += "поле «";
            out += BoxCaption(box);
            out += "»";
        }
        out += " невидимый символ ";
        out += CodePointText(d.code);
        out += " (";
        out += name;
        out += "), удалите его.\n";
    }
    return out;
}

}  // namespace

const char* InvisibleCharacterName(char32_t code) {
    // The TAB is a blank, named as one where it stands at an end of a box.
    if ((code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F))
        return "управляющий символ";
    // The direction marks by their kind, from the one list the escaping uses too.
    switch (rtl::DirectionMarkOf(code)) {
        case rtl::DirectionMark::LeftToRight:
            return "знак письма слева направо";
        case rtl::DirectionMark::RightToLeft:
            return "знак письма справа налево";
        case rtl::DirectionMark::Embedding:
            return "знак направления текста";
        case rtl::DirectionMark::Isolate:
            return "знак изоляции направления текста";
        case rtl::DirectionMark::None:
            break;
    }
    switch (code) {
        case 0x00AD:
            return "мягкий перенос";
        case 0x200B:
            return "пробел нулевой ширины";
        case 0x200C:
            return "разделитель нулевой ширины";
        case 0x200D:
            return "соединитель нулевой ширины";
        case 0x2060:
            return "соединитель слов";
        case 0xFEFF:
            return "метка порядка байтов, BOM";
        default:
            break;
    }
    return nullptr;
}

std::string CodePointText(char32_t code) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    // Digits come lowest first and are put in front, going on until the value is used up and there
    // are four: 0x1B gives B, then 1, then two zeros, so 001B. Zero gives 0000.
    for (unsigned value = static_cast<unsigned>(code); value != 0 || digits.size() < 4; value >>= 4)
        digits.insert(digits.begin(), kHex[value & 0xFu]);
    std::string text = "U+";
    return text + digits;
}

const char* BoxCaption(BoxName box) {
    switch (box) {
        case BoxName::SrcBase:
            return "основание системы счисления исходного числа";
        case BoxName::SrcNum:
            return "исходное число";
        case BoxName::TrgBase:
            return "основание системы счисления результата";
        case BoxName::TrgPrecision:
            return "точность преобразования";
    }
    return "";
}

std::string HintLines(const BoxTexts& boxes, const ClickFault& fault,
                      std::optional<std::uint8_t> srcBase, DigitSet digits, LineForm form) {
    if (!fault.box) return {};
    std::string out;
    // The position is a byte of the numeral, and the blank checks below run with or without one. A
    // fault can thus give several lines: "1.5 " at byte 1 gets the comma hint, then the one for
    // the space at the end.
    if (fault.position) out += CharacterHints(boxes, *fault.position, srcBase, digits, form);
    const std::string& text = BoxText(boxes, *fault.box);
    // A box holding one lone space gets both lines, as it starts and ends with it.
    for (const bool atEnd : {false, true}) {
        const char* blank = BlankAt(text, atEnd);
        if (blank == nullptr) continue;
        out += std::string("Подсказка: в ") + (atEnd ? "конце" : "начале") + " поля «" +
               BoxCaption(*fault.box) + "» стоит " + blank + ", уберите его.\n";
    }
    return out;
}

// Scans the whole box and not just the byte at fault, so a hidden character elsewhere in it is
// named too.
std::string InvisibleHintLines(const BoxTexts& boxes, const ClickFault& fault) {
    if (!fault.box) return {};
    return InvisibleHints(BoxText(boxes, *fault.box), *fault.box);
}
