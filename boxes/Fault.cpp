#include "boxes/Fault.h"

#include "rtl/Exceptions.h"
#include "rtl/StrToInt.h"
#include "rtl/Utf8.h"

ClickFault FaultOf(const std::exception& e) {
    ClickFault fault;
    if (const auto* numeral = dynamic_cast<const rtl::ENumeralError*>(&e)) {
        fault.box = BoxName::SrcNum;
        fault.position = numeral->position();
    } else if (const auto* box = dynamic_cast<const EBoxConvertError*>(&e)) {
        fault.box = box->box();
        const std::size_t length = rtl::Utf8Columns(box->text());
        if (length > kLongTextCharacters) {
            // Appended, not "(" + std::string: GCC 12 at -O3 misreads that as an overlapping copy.
            std::string note(1, '(');
            note += std::to_string(length);
            note += " characters)";
            fault.text = ErrorBoxText(rtl::NotAnIntegerMessage(ShortenLongText(box->text()), note));
            return fault;
        }
    }
    // Our own exceptions carry the whole text: what() would end at a NUL byte of a quoted box.
    if (const auto* own = dynamic_cast<const rtl::Exception*>(&e)) {
        fault.text = ErrorBoxText(own->message());
    } else {
        fault.text = ErrorBoxText(std::string(e.what()));
    }
    return fault;
}

std::string ErrorBoxText(std::string message) {
    // Compared as a byte: a Cyrillic letter's last UTF-8 byte is above 127, so it gets the full
    // stop, as its single-byte code would.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

std::string ShortenLongText(std::string_view text) {
    return rtl::CutInMiddle(text, kLongTextCharacters);
}

namespace {

// Whether the character at byte `i` (a character's start) takes a column of its own: every one
// does but a combining mark, which is two or three bytes of UTF-8 (U+0300 to U+FE2F).
bool TakesColumn(std::string_view text, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (!rtl::IsCharacterStart(b0)) return false;
    char32_t code = 0;
    if (b0 >= 0xC0 && b0 < 0xE0 && i + 1 < text.size()) {
        code = (char32_t{b0} & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
    } else if (b0 >= 0xE0 && b0 < 0xF0 && i + 2 < text.size()) {
        code = (char32_t{b0} & 0x0Fu) << 12 |
               (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
               (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    }
    // A mark at the very start has no letter to join.
    return i == 0 || !IsCombiningMark(code);
}

// The start of the letter that the character at `position` belongs to: a combining mark at
// fault is shown under its letter.
std::size_t LetterStart(std::string_view numeral, std::size_t position) {
    while (position > 0 && position < numeral.size() && !TakesColumn(numeral, position))
        position = rtl::Utf8Back(numeral, position, 1);
    return position;
}

}  // namespace

std::size_t NumeralColumn(std::string_view numeral, std::size_t position) {
    const std::size_t at = LetterStart(numeral, position);
    std::size_t column = 0;
    for (std::size_t i = 0; i < at && i < numeral.size(); ++i)
        if (TakesColumn(numeral, i)) ++column;
    return column;
}

std::string CaretLines(std::string_view numeral, std::size_t position, std::string_view indent) {
    const std::size_t begin = rtl::Utf8Back(numeral, position, rtl::kKeptEachEnd);
    const std::size_t end = rtl::Utf8Forward(numeral, position, rtl::kKeptEachEnd + 1);
    std::string line(indent);
    std::string caret(indent);
    if (begin > 0) {
        line += rtl::kEllipsis;
        caret += ' ';
    }
    line += numeral.substr(begin, end - begin);
    if (end < numeral.size()) line += rtl::kEllipsis;
    const std::size_t at = LetterStart(numeral, position);
    for (std::size_t i = begin; i < at && i < numeral.size(); ++i) {
        if (TakesColumn(numeral, i)) caret += numeral[i] == '\t' ? '\t' : ' ';
    }
    return line + "\n" + caret + "^\n";
}
