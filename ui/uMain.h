#pragma once
// The program's one window: four input boxes, a convert button and a result box. The layout,
// the captions, the object names and the tab order live in uMain.ui; this class adds the click
// handler and the error box.
//   source base 16, numeral 1A,8, target base 10, precision 5, click -> result box "26,5"
//   all boxes empty, click -> error box "'' is not a valid integer value." (the precision box
//                                is read first), every box keeps its text
// Nothing leaves the click handler: every std::exception ends in the error box (or the sink).
//
// Around the form: when the error box closes, the box at fault gets the focus with the bad
// character (or its whole text) selected; Ctrl+D, or "Подробности…" in the result box's context
// menu, opens the details window, which shows the last click and follows each later one; the
// result box and the convert button name Ctrl+D in their tooltips. For assistive technology the
// two windows are windows, each box has a name of its own (the two base boxes share a caption)
// and the result box is described as the result.
// A box holds at most kBoxLimit characters: a paste, a drop or a key that would pass it is
// refused whole, with an error box that says so, and the box keeps its text. While a box holds
// more than kSteadyCursorFrom characters the text cursor stops blinking: each blink repainted
// the whole line, shaping it again (a megabyte kept a core busy); and its text is laid out
// without the shaper, which took most of a megabyte's layout, at the paste and at every key.
//   paste 2,000,000 characters into edSrcNum -> error box "Текст не вставлен: в поле
//       помещается не больше 1048576 символов, а в нём было бы 2000000.", the box unchanged
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "boxes/BoxClick.h"
#include "ui_uMain.h"

class QMenu;
class QLineEdit;
class TfrmDetails;

// The most characters (UTF-16 units) a box takes. A 1 MiB line lays out in well under a second
// and about 100 MB, where 10 MB took 20 s and 585 MB; and a numeral this long is far past what
// the 80-bit real can read (an integer part of more than 4,933 decimal digits overflows).
inline constexpr int kBoxLimit = static_cast<int>(kBoxMaxUnits);
// From this many characters in a box the cursor is steady, not blinking.
inline constexpr int kSteadyCursorFrom = 10'000;

class TfrmMain : public QWidget, private Ui::frmMain {
    Q_OBJECT

public:
    // Receives the error box's text in place of the box (for tests).
    using ErrorSink = std::function<void(const QString& text)>;

    explicit TfrmMain(QWidget* parent = nullptr);

    // The controls, one member each, in the form's declaration order.
    // clang-format off
    using Ui::frmMain::Label1;
    using Ui::frmMain::Label2;
    using Ui::frmMain::Label3;
    using Ui::frmMain::Label4;
    using Ui::frmMain::edSrcBase;
    using Ui::frmMain::edSrcNum;
    using Ui::frmMain::edTrgPrecision;
    using Ui::frmMain::Label5;
    using Ui::frmMain::Label6;
    using Ui::frmMain::Label7;
    using Ui::frmMain::btnTransform;
    using Ui::frmMain::edTrgBase;
    using Ui::frmMain::edTrgNum;
    // clang-format on

    // The click on btnTransform: reads the boxes by the shared rules (boxes/Boxes.h) and writes
    // edTrgNum only when the whole conversion succeeded.
    void btnTransformClick();

    // An empty sink brings the modal box back.
    void setErrorSink(ErrorSink sink);

    // Opens the details window (or brings it to the front) showing the last click.
    void showDetails();

    // The details window once it was opened, else nullptr.
    TfrmDetails* detailsWindow() const { return details; }

private:
    // The one place an error ends: a modal box with the stop icon and one OK button, captioned
    // with ApplicationTitle, showing the fault's text (boxes/Fault.h).
    void showError(const ClickFault& fault);

    // After the error box: the box at fault gets the focus, with the click's selection.
    void pointAtFault(const ClickSelection& selection);

    // Refuses a paste (Ctrl+V, Shift+Insert, the middle button, the context menu) or a drop
    // into a box before the
    // box takes it when it would pass kBoxLimit: the box's undo list grows by an entry per
    // character inserted, 10 MB took seconds and hundreds of megabytes before a validator ran.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Makes the Paste entry of a box's context menu refuse a text past kBoxLimit, as the keys do.
    void guardPaste(QMenu& menu, QLineEdit& box);
    // A change that would have put `length` characters into a box was refused.
    void refuseLongText(qsizetype length);
    // The cursor blinks unless some box holds more than kSteadyCursorFrom characters; a box
    // that holds more is laid out without the shaper.
    void easeLongTexts();

    void showResultBoxMenu(const QPoint& pos);
    // Moves `window` onto this window's screen, covering as little of this window as it can.
    void placeBesideMe(QWidget& window) const;
    // After a click: the open details window shows it.
    void refreshDetails();
    // The details of the last click, into the details window.
    void showDetailsText();
    // The details window's check of a student's answer, against the last click's task.
    void checkAnswer(const QString& answer);

    ErrorSink errorSink;
    std::optional<BoxClick>
        lastClick;  // the box texts the last click read, and what it made of them
    TfrmDetails* details = nullptr;
    int flashTime = 0;  // the platform's cursor flash time, given back when the texts shrink
};

// Where a window whose frame is `window` goes so that it lies within `available` (a screen's
// area without panels): where it already fits, nowhere else; otherwise moved just enough, and a
// window larger than the area keeps its top left corner on it.
//   ({525, 207, 343, 354}, {0, 0, 1024, 768}) -> 525, 207
//   ({525, 207, 343, 354}, {0, 0, 640, 512})  -> 297, 158
QPoint PlaceOnScreen(const QRect& window, const QRect& available);

// The error box's caption from the executable's path: the file name without its folder, cut at
// its first '.', every letter after the first in lower case.
//   "/usr/bin/radixconv"  -> "radixconv"
//   "/opt/x/RADIX.v2.bin" -> "Radix"
QString ApplicationTitle(const QString& executablePath);
