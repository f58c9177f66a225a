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
    for (std::size_t i = begin; i < position && i < numeral.size(); ++i) {
        const auto c = static_cast<unsigned char>(numeral[i]);
        if (rtl::IsCharacterStart(c)) caret += c == '\t' ? '\t' : ' ';
    }
    return line + "\n" + caret + "^\n";
}
