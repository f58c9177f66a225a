#pragma once
// One click on the four boxes, made once. The click reads the boxes in their order and converts,
// and keeps what it made: the result or the fault. From that, on demand and each at most once,
// it makes its hints, the exact result, the working and the details. The window, the page and
// the command line show what it holds and decide nothing of their own.
//   BoxClick({"16", "1A,8", "10", "5"}) -> result "26,5"
//   BoxClick({"10", "1,2,3", "2", "5"}) -> fault {"DigitToInt. Неизвестный символ в
//                                          представлении числа!", SrcNum, 3},
//                                          selection: the second ',' (3..4)
//   BoxClick({"10", "щ5ы", "2", "5"})   -> selection characters 0..1, UTF-16 units 0..1:
//                                          the byte position 0 of a two-byte letter
// Under OnOutOfMemory::Fault (the default) memory running out is a fault like any other, as the
// window's and the page's error box show it: the click, its selection and its details throw
// nothing, and a part made on demand holds it as its fault. Under OnOutOfMemory::Throw,
// std::bad_alloc is thrown on, so the command line can end with its own status.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "boxes/Boxes.h"
#include "boxes/Fault.h"
#include "boxes/Hints.h"
#include "boxes/Outcome.h"

// What the details say before the first click.
inline constexpr std::string_view kDetailsBeforeFirstClick =
    "Перевода ещё не было: заполните поля и нажмите «Преобразовать».\n";

// Where the focus goes after a fault: the box at fault, with the character of the numeral at
// fault selected, or the whole text of a box that holds no integer. The range is given in the
// box's characters (code points) and in its UTF-16 units, which a browser's setSelectionRange and
// QLineEdit count: a character outside the basic plane is two of them.
//   {"10", "1\xF0\x9F\x98\x80", "2", "5"} -> SrcNum, characters 1..2, units 1..3
//   {"q", "1", "дв", "0"}                 -> TrgBase, characters 0..2, units 0..2
struct ClickSelection {
    BoxName box = BoxName::SrcNum;
    std::size_t start = 0;  // characters
    std::size_t end = 0;
    std::size_t startUnits = 0;  // UTF-16 units
    std::size_t endUnits = 0;
};

// A part of the click made on demand: its text, or the fault that stopped it with what the
// command line writes for that fault (the error box's text, the caret lines, the hints).
struct ClickPart {
    std::string text;    // the exact result ("0,(0022)"), or the working's lines
    std::string status;  // the exact result's status line ("точно"); empty for the working
    std::optional<ClickFault> fault;
    std::string faultLines;          // as typed (LineForm::AsTyped)
    std::string terminalFaultLines;  // escaped for a terminal (LineForm::Terminal)
};

class BoxClick {
public:
    // The click on these box texts (UTF-8, as typed; kept as they are).
    explicit BoxClick(BoxTexts boxes, OnOutOfMemory onOutOfMemory = OnOutOfMemory::Fault);

    // The click on the texts `read()` returns: memory running out while the boxes are read is
    // the click's fault too (under OnOutOfMemory::Fault), so a caller needs no catch of its own.
    template <class Read>
    static BoxClick Of(Read&& read, OnOutOfMemory onOutOfMemory = OnOutOfMemory::Fault) {
        BoxTexts boxes;
        std::optional<ClickFault> fault =
            FaultOfStep(onOutOfMemory, {}, [&boxes, &read] { boxes = read(); });
        if (fault) return BoxClick(std::move(*fault), onOutOfMemory);
        return BoxClick(std::move(boxes), onOutOfMemory);
    }

    BoxClick(BoxClick&&) noexcept;
    BoxClick& operator=(BoxClick&&) noexcept;
    ~BoxClick();

    const BoxTexts& boxes() const { return boxes_; }
    // The numbers as read, then the result (the result box's new text) or the fault.
    const ClickOutcome& outcome() const { return outcome_; }
    bool converted() const { return !outcome_.fault; }

    // Where the focus goes after the fault; none after a result or a fault of no one box.
    std::optional<ClickSelection> selection() const;

    // The hints for the fault (boxes/Hints.h, the window's digits); empty after a result.
    const std::string& hints() const;

    // What the command line writes for the fault: the error box's text; for a character of the
    // numeral, the numeral and a caret under it; then the hints. Empty after a result.
    //   {"9", "1,29", "10", "5"} -> "DigitToInt. В данной системе счисления нет такой цифры!\n"
    //                               "1,29\n   ^\n"
    //                               "Подсказка: в системе счисления с основанием 9 цифры 0 1 2 3 4
    //                               5 6 7 8.\n"
    // In LineForm::Terminal the box texts they quote are escaped (boxes/Fault.h): the message,
    // the numeral with the caret under the escaped character, the hints.
    //   {"10", "1\x1B[2J", "2", "0"} -> "DigitToInt. Неизвестный символ в представлении
    //                                   числа!\n1\u{001B}[2J\n ^\n"
    const std::string& faultLines(LineForm form = LineForm::AsTyped) const;

    // The exact mode's result for the same boxes (2..36 digits 0-9 and A-Z, a period in
    // parentheses), with its status line; or its fault, with the exact mode's digits in the hints.
    //   {"10", "0,1", "3", "10"}  -> {"0,(0022)", "периодическая дробь: предпериод 0, период 4"}
    //   {"256", "1", "10", "3"}   -> fault "ExactStrToRational. Основание системы счисления
    //                                должно быть от 2 до 36!"
    const ClickPart& exact() const;

    // The working as the command line's --steps writes it: the reading of the numeral, where the
    // two bases are powers of one base the digit-by-digit shortcut, then the tables and the
    // result, with the 80-bit values the conversion uses. After a fault, that fault.
    //   {"16", "FF,8", "2", "10"} -> "Чтение числа: …\n  FF,8₁₆ = 15·16¹ + 15·16⁰ + 8·16⁻¹ =
    //                                255,5₁₀\nКороткий путь: …", then the tables
    const ClickPart& working() const;

    // The same working in the exact mode, in rationals; its result is exact()'s.
    const ClickPart& exactWorking() const;

    // The details as lines of plain text (UTF-8, Russian captions, each line ending in '\n').
    // First the answer in words, wrapped to 78 columns: the result, the exact result and, where
    // they differ, why (digits cut at the precision, not rounded; a typed number the 80-bit real
    // cannot hold, with the nearby value it holds; products rounded on the way); after a failure
    // instead the error box's text, the box it comes from, for a character of the numeral the
    // numeral with a caret under that character, and the hints. Then the four boxes as read, the
    // result, the extended real, the exact result and its status, the working.
    //   {"10", "0,29", "10", "2"} -> "Ответ: 0,28\nТочный результат: 0,29 (точно)\nПочему 0,28, а
    //                               не 0,29: число 0,29₁₀ нельзя записать конечной двоичной
    //                               дробью, …"
    //   {"10", "12.5", "2", "5"}  -> "Перевод не удался: DigitToInt. …\n…Подсказка: дробная часть
    //                               отделяется запятой, а не точкой: 12,5.\n…"
    // Under OnOutOfMemory::Fault, memory running out makes the text that fault's words.
    std::string details() const;

    // The same details laid out for the page as a JSON text (boxes/Details.h, DetailsToJson): the
    // answer said once, the hand working (boxes/HandWork.h) with its tables, the program's working
    // and the boxes as read. Under OnOutOfMemory::Fault, memory running out makes it a paragraph
    // of that fault's words.
    std::string detailsJson() const;

private:
    // What the click made on demand, kept for the next question.
    struct Memo;

    BoxClick(ClickFault fault, OnOutOfMemory onOutOfMemory);
    Memo& memo() const;
    const ClickPart& exactPart(OnOutOfMemory onOutOfMemory) const;
    const ClickPart& workingPart(OnOutOfMemory onOutOfMemory) const;
    const std::string& typedDecimal(OnOutOfMemory onOutOfMemory) const;
    std::string detailsText() const;
    struct ClickDetails detailsOf() const;
    // A part's fault (if any) in the command line's words, with the hints for `digits`.
    void sayFault(ClickPart& part, std::uint8_t srcBase, DigitSet digits) const;
    void sayClickFault(ClickPart& part) const;

    BoxTexts boxes_;
    ClickOutcome outcome_;
    OnOutOfMemory onOutOfMemory_;
    mutable std::unique_ptr<Memo> memo_;
};
