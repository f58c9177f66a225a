#include "ui/uMain.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>
#include <string>
#include <utility>

#include "rtl/ErrorText.h"
#include "boxes/Boxes.h"

namespace {

// The only crossing between the boxes' text and the library's: UTF-8 both ways. A letter outside
// ASCII becomes bytes above 127, which the library reads as unknown symbols.
std::string ToLibraryText(const QString& text) { return text.toStdString(); }
QString FromLibraryText(const std::string& text) { return QString::fromStdString(text); }

// The form was designed in "MS Sans Serif" 11 pixels high, its two headings 13. Designer's format
// stores point sizes only, which depend on the screen's dpi, so the pixel sizes are set here.
// Where the face is missing, Liberation Sans stands in: its metrics are close enough that every
// caption fits the designed widths, where the usual sans-serif fallback (DejaVu Sans) is wider.
void UseDesignFonts(QWidget& form, QLabel& heading1, QLabel& heading2) {
    QFont body = form.font();
    body.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    body.setPixelSize(11);
    form.setFont(body);
    QFont heading = body;
    heading.setPixelSize(13);
    heading1.setFont(heading);
    heading2.setFont(heading);
}

// Labels size themselves to their text, so a caption is never cut off, whatever face the machine
// has. They only grow: a caption that fits keeps the designed size.
void FitLabelsToText(const QWidget& form) {
    for (QLabel* label : form.findChildren<QLabel*>()) {
        const QSize need = label->sizeHint();
        label->resize(std::max(label->width(), need.width()),
                      std::max(label->height(), need.height()));
    }
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    // uic applies only the size of a top-level form, not its place on the screen. The size is
    // the window's inside: a window manager adds its frame around it, so with one the outer
    // size is larger than 343 x 354 by that frame, and without one (Xvfb) it is exactly that.
    move(525, 207);
    UseDesignFonts(*this, *Label4, *Label5);
    FitLabelsToText(*this);
    connect(btnTransform, &QPushButton::clicked, this, &TfrmMain::btnTransformClick);
}

void TfrmMain::btnTransformClick() {
    try {
        const BoxTexts boxes{ToLibraryText(edSrcBase->text()), ToLibraryText(edSrcNum->text()),
                             ToLibraryText(edTrgBase->text()),
                             ToLibraryText(edTrgPrecision->text())};
        const std::string result = BoxesToResult(boxes);
        edTrgNum->setText(FromLibraryText(result));
    } catch (const std::exception& e) {
        showError(e);
    }
}

void TfrmMain::setErrorSink(ErrorSink sink) { errorSink = std::move(sink); }

void TfrmMain::showError(const std::exception& e) {
    const QString text = FromLibraryText(rtl::ErrorBoxText(e));
    if (errorSink) {
        errorSink(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical,
                    ApplicationTitle(QCoreApplication::applicationFilePath()), text,
                    QMessageBox::Ok, this);
    // The message quotes what the user typed, which must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString ApplicationTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name.truncate(dot);
    // The first letter stays as it is; every later one is put in lower case.
    return name.left(1) + name.mid(1).toLower();
}
