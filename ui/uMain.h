#pragma once
// The program's one window: four input boxes, a convert button and a result box. The layout,
// the captions, the object names and the tab order live in uMain.ui; this class adds the click
// handler and the error box.
//   source base 16, numeral 1A,8, target base 10, precision 5, click -> result box "26,5"
//   all boxes empty, click -> error box "'' is not a valid integer value." (the precision box
//                                is read first), every box keeps its text
// Nothing leaves the click handler: every std::exception ends in the error box (or the sink).
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

#include "ui_uMain.h"

class TfrmMain : public QWidget, private Ui::frmMain {
    Q_OBJECT

public:
    // Receives the error box's text in place of the box (for tests).
    using ErrorSink = std::function<void(const QString& text)>;

    explicit TfrmMain(QWidget* parent = nullptr);

    // The controls, one member each, in the form's declaration order.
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

    // The click on btnTransform: reads the boxes by the shared rules (boxes/Boxes.h) and writes
    // edTrgNum only when the whole conversion succeeded.
    void btnTransformClick();

    // An empty sink brings the modal box back.
    void setErrorSink(ErrorSink sink);

private:
    // The one place an error ends: a modal box with the stop icon and one OK button, captioned
    // with ApplicationTitle, showing rtl::ErrorBoxText(e).
    void showError(const std::exception& e);

    ErrorSink errorSink;
};

// The error box's caption from the executable's path: the file name without its folder, cut at
// its first '.', every letter after the first in lower case.
//   "/usr/bin/radixconv"  -> "radixconv"
//   "/opt/x/RADIX.v2.bin" -> "Radix"
QString ApplicationTitle(const QString& executablePath);
