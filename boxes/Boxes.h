#pragma once
// The window's reading rules, without any widget, so the window and the command line agree on
// every input. Texts are UTF-8 as typed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rtl/Exceptions.h"

// What the four input boxes hold.
struct BoxTexts {
    std::string srcBase;
    std::string srcNum;
    std::string trgBase;
    std::string trgPrecision;
};

// The four box texts where they lie, for a reader that needs no copy of them (the batch reads
// them in its input block). The texts of a BoxTexts view as one.
//   BoxViews(BoxTexts{"16", "1A,8", "10", "5"}).trgBase -> "10"
struct BoxViews {
    std::string_view srcBase;
    std::string_view srcNum;
    std::string_view trgBase;
    std::string_view trgPrecision;

    BoxViews() = default;
    BoxViews(std::string_view srcBaseText, std::string_view srcNumText,
             std::string_view trgBaseText, std::string_view trgPrecisionText)
        : srcBase(srcBaseText),
          srcNum(srcNumText),
          trgBase(trgBaseText),
          trgPrecision(trgPrecisionText) {}
    // Implicit: every reader of the boxes takes typed boxes as well.
    BoxViews(const BoxTexts& boxes)
        : BoxViews(boxes.srcBase, boxes.srcNum, boxes.trgBase, boxes.trgPrecision) {}
};

// The four input boxes, for saying which one an error comes from.
enum class BoxName { SrcBase, SrcNum, TrgBase, TrgPrecision };

// A number box that holds no integer: rtl::StrToInt's EConvertError, with its message unchanged,
// the box whose text it names, and that text.
class EBoxConvertError : public rtl::EConvertError {
public:
    EBoxConvertError(const std::string& message, BoxName box, std::string_view text)
        : EConvertError(message), box_(box), text_(std::make_shared<const std::string>(text)) {}
    BoxName box() const noexcept { return box_; }
    const std::string& text() const noexcept { return *text_; }

private:
    BoxName box_;
    std::shared_ptr<const std::string> text_;  // shared, so that copying cannot throw
};

// The text of one of the boxes.
//   BoxText({"16", "1A,8", "10", "5"}, BoxName::TrgBase) -> "10"
const std::string& BoxText(const BoxTexts& boxes, BoxName box);

// A box's integer (rtl::StrToInt) reduced to its low 8 bits.
//   BoxToByte("266") -> 10     BoxToByte("-1") -> 255     BoxToByte("$10") -> 16
// Throws rtl::EConvertError naming the whole text.
std::uint8_t BoxToByte(std::string_view text);

// The three number boxes in the order a click reads them: the precision, the target base, then
// (after the numeral, which is taken as typed and cannot fail) the source base. This order
// decides which box an error names when several are wrong.
//   {"q", "1", "10", "abc"} throws EBoxConvertError naming "abc", box TrgPrecision
struct BoxNumbers {
    std::uint8_t precision;
    std::uint8_t trgBase;
    std::uint8_t srcBase;
};
BoxNumbers BoxesToNumbers(const BoxViews& boxes);
// The same numbers written into `numbers`, a byte at a time: on the batch's path the caller reads
// them back a byte at a time, where a returned struct of three bytes, stored one by one and read
// as one, would stall the processor on every line. `numbers` is left unspecified when it throws.
void ReadBoxNumbers(const BoxViews& boxes, BoxNumbers& numbers);

// The most characters a box takes, counted in UTF-16 units (as the window's boxes and a page's
// input elements count them): 1 MiB. A paste, a drop or a key that would pass it is refused whole.
inline constexpr std::size_t kBoxMaxUnits = std::size_t{1} << 20;

// What the error box says when a text of `length` units would pass kBoxMaxUnits.
//   LongTextRefusal(2000000) -> "Текст не вставлен: в поле помещается не больше 1048576
//                                символов, а в нём было бы 2000000."
std::string LongTextRefusal(std::size_t length);
