#pragma once
// One click on the four boxes, made once. The click reads the boxes in their order and converts,
// and keeps what it made: the result or the fault. From that, on demand and each at most once,
// it makes its hints, the exact result, the working, the hand working and the values the details
// are made of (reports/ puts them into words). The window, the page and the command line show
// what it holds and decide nothing of their own.
//   BoxClick({"16", "1A,8", "10", "5"}) -> result "26,5"
//   BoxClick({"10", "1,2,3", "2", "5"}) -> fault {"DigitToInt. Неизвестный символ в
//                                          представлении числа!", SrcNum, 3},
//                                          selection: the second ',' (3..4)
//   BoxClick({"10", "щ5ы", "2", "5"})   -> selection UTF-16 units 0..1:
//                                          the byte position 0 of a two-byte letter
// Under OnOutOfMemory::Fault (the default) memory running out is a fault like any other, as the
// window's and the page's error box show it: the click and its selection throw nothing, and a
// part made on demand holds it as its fault. Under OnOutOfMemory::Throw,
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
#include "exact/Exact.h"
#include "steps/Steps.h"

// Where the focus goes after a fault: the box at fault, with the character of the numeral at
// fault selected, or the whole text of a box that holds no integer. The range is given in the
// box's UTF-16 units, which a browser's setSelectionRange and QLineEdit count: a character
// outside the basic plane is two of them.
//   {"10", "1\xF0\x9F\x98\x80", "2", "5"} -> SrcNum, units 1..3
//   {"q", "1", "дв", "0"}                 -> TrgBase, units 0..2
struct ClickSelection {
    BoxName box = BoxName::SrcNum;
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

// What the details of a click say, as values: the reports lay them out in words.
struct ClickValues {
    std::string hints;               // the fault's hints, the invisible characters' included
    std::string extended;            // the extended real's exact decimal; empty after a failure
    std::string typedValue;          // the numeral's exact decimal where it differs from `extended`
    bool typedFiniteBinary = false;  // the number typed is a finite binary fraction
    int typedSide = 0;  // the extended real is below it (-1), above it (+1), or unknown
    std::optional<ExactKind> exactKind;  // set when there is an exact result
    std::string exactText;               // the exact result to the same precision
    std::string exactStatus;             // and its status line
    std::string exactRefusal;            // otherwise its error text, which says why there is none
    std::string working;                 // the working (BoxClick::working); empty after a failure
    std::optional<Working> program;      // the same working's steps; none after a failure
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

    // The exact result at the click's precision as the exact mode made it (exact()), with its
    // kind; nullptr where exact() has a fault.
    const ExactNumber* exactNumber() const;

    // The exact result with the most fraction digits the exact mode writes (255): every period
    // the precision box can ask for, whole. Throws what the exact mode throws (a base outside
    // 2..36, memory); nothing is kept then. Only for a click whose numbers were read.
    const ExactNumber& exactWhole() const;

    // The working a student writes by hand for the click's task (steps/Steps.h, HandWorkOf),
    // made whatever the window's conversion made of it; none where a box holds no integer or
    // HandWorkOf has none. Memory running out is thrown as std::bad_alloc.
    const std::optional<HandWork>& handWork() const;

    // The values behind the details: the hints; where the numbers were read, the extended real,
    // the value typed and the exact result; after a result, the working. Memory running out is
    // thrown as std::bad_alloc, whatever OnOutOfMemory says: the details say it in their place.
    const ClickValues& values() const;

private:
    // What the click made on demand, kept for the next question.
    struct Memo;

    BoxClick(ClickFault fault, OnOutOfMemory onOutOfMemory);
    Memo& memo() const;
    const ClickPart& exactPart(OnOutOfMemory onOutOfMemory) const;
    const ClickPart& workingPart(OnOutOfMemory onOutOfMemory) const;
    const std::string& typedDecimal(OnOutOfMemory onOutOfMemory) const;
    // A part's fault (if any) in the command line's words, with the hints for `digits`.
    void sayFault(ClickPart& part, std::uint8_t srcBase, DigitSet digits) const;
    void sayClickFault(ClickPart& part) const;

    BoxTexts boxes_;
    ClickOutcome outcome_;
    OnOutOfMemory onOutOfMemory_;
    mutable std::unique_ptr<Memo> memo_;
};
