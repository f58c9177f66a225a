#include "boxes/Fault.h"

#include <new>

#include "conversion/Messages.h"
#include "rtl/Exceptions.h"
#include "rtl/StrToInt.h"
#include "rtl/Text.h"
#include "rtl/Utf8.h"

namespace {

// The bytes AppendEscaped takes as one: a C0 control or DEL, a byte that is not UTF-8, or a
// well-formed character.
std::size_t EscapeUnitLength(std::string_view text) {
    const auto b = static_cast<unsigned char>(text[0]);
    if (b < 0x20 || b == 0x7F) return 1;
    const std::size_t length = rtl::DecodeUtf8(text).length;
    return length == 0 ? 1 : length;
}

// The column, counted from byte `begin`, under which the caret stands for byte `position` of
// `numeral` shown escaped: the written-out forms before it counted at their width, a combining
// mark on the column of the character it joins.
std::size_t EscapedCaretColumn(std::string_view numeral, std::size_t begin, std::size_t position) {
    std::size_t column = 0;
    std::size_t letterColumn = 0;
    std::size_t i = begin;
    while (i < numeral.size()) {
        const std::size_t length = EscapeUnitLength(numeral.substr(i));
        // A mark joining the character before it stays a mark (marks are not written out here)
        // and takes no column of its own; a stray byte is written out, and takes its width.
        const rtl::Decoded d = rtl::DecodeUtf8(numeral.substr(i));
        const bool takes =
            d.length == 0 || !rtl::IsCombiningMark(d.code) || rtl::TakesColumn(numeral, i);
        if (position < i + length) return takes ? column : letterColumn;
        if (takes) {
            letterColumn = column;
            std::string shown;
            rtl::AppendEscaped(shown, numeral.substr(i, length), false,
                               rtl::ControlForm::Character);
            column += rtl::Utf8Columns(shown);
        }
        i += length;
    }
    return column;
}

// The kind of an error the click caught, by its class; the conversion's own errors share one
// class and differ by their message, compared with the conversion's table of them.
FaultKind KindOf(const std::exception& e) {
    if (const auto* box = dynamic_cast<const EBoxConvertError*>(&e))
        return box->text().empty() ? FaultKind::EmptyBox : FaultKind::NotAnInteger;
    if (dynamic_cast<const std::bad_alloc*>(&e)) return FaultKind::OutOfMemory;
    if (dynamic_cast<const rtl::EInvalidOp*>(&e)) return FaultKind::IntegerPartTooLarge;
    if (dynamic_cast<const rtl::EOverflow*>(&e)) return FaultKind::Overflow;
    if (dynamic_cast<const rtl::EDivByZero*>(&e)) return FaultKind::TrgBaseZero;
    const auto* own = dynamic_cast<const rtl::Exception*>(&e);
    if (own == nullptr) return FaultKind::Other;
    const struct {
        std::string_view message;
        FaultKind kind;
    } kConversionErrors[] = {
        {messages::kNoNumber, FaultKind::EmptyNumeral},
        {messages::kUnknownSymbol, FaultKind::UnknownSymbol},
        {messages::kNoSuchDigit, FaultKind::NoSuchDigit},
        {messages::kBaseTooSmall, FaultKind::SrcBaseTooSmall},
        {messages::kTargetBaseTooSmall, FaultKind::TrgBaseTooSmall},
        {messages::kNoDigitForNumber, FaultKind::TrgBasePastDigits},
    };
    for (const auto& known : kConversionErrors)
        if (own->message() == known.message) return known.kind;
    return FaultKind::Other;
}

}  // namespace

ClickFault FaultOf(const std::exception& e, std::string_view numeral) {
    ClickFault fault;
    fault.kind = KindOf(e);
    if (const auto* bad = dynamic_cast<const rtl::ENumeralError*>(&e)) {
        fault.box = BoxName::SrcNum;
        const std::size_t at = bad->position();
        fault.position = at;
        // Counted once, here, for every place that names the character: the caret, the details,
        // the batch's note and the page's selection all show the same one.
        if (at < numeral.size())
            fault.character =
                FaultCharacter{rtl::ColumnOf(numeral, at) + 1, rtl::ColumnStart(numeral, at),
                               rtl::ColumnEnd(numeral, at)};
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

std::string InLineForm(std::string_view text, LineForm form) {
    if (form == LineForm::AsTyped) return std::string(text);
    std::string shown;
    rtl::AppendEscaped(shown, text, false, rtl::ControlForm::Character);
    return shown;
}

std::string CaretLines(std::string_view numeral, std::size_t position, std::string_view indent,
                       LineForm form) {
    const std::size_t begin = rtl::Utf8Back(numeral, position, rtl::kKeptEachEnd);
    const std::size_t end = rtl::Utf8Forward(numeral, position, rtl::kKeptEachEnd + 1);
    std::string line(indent);
    std::string caret(indent);
    if (begin > 0) {
        line += rtl::kEllipsis;
        caret += ' ';
    }
    line += InLineForm(numeral.substr(begin, end - begin), form);
    if (end < numeral.size()) line += rtl::kEllipsis;
    if (form == LineForm::Terminal) {
        caret.append(EscapedCaretColumn(numeral, begin, position), ' ');
        return line + "\n" + caret + "^\n";
    }
    const std::size_t at = rtl::ColumnStart(numeral, position);
    for (std::size_t i = begin; i < at && i < numeral.size(); ++i) {
        if (rtl::TakesColumn(numeral, i)) caret += numeral[i] == '\t' ? '\t' : ' ';
    }
    return line + "\n" + caret + "^\n";
}
