// The main window, driven as a user drives it: by object name, typing into the boxes and
// clicking the button. Runs on the offscreen platform.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QtTest>
#include <climits>
#include <initializer_list>
#include <utility>

#include "tests/support/FailingGmpAllocator.h"
#include "ui/uApplication.h"
#include "ui/uDetails.h"
#include "ui/uMain.h"

namespace {

using BoxValues = std::initializer_list<std::pair<const char*, QString>>;

QLineEdit* Box(const TfrmMain& w, const char* name) {
    auto* box = w.findChild<QLineEdit*>(QString::fromLatin1(name));
    if (box == nullptr) qFatal("no edit box named %s", name);
    return box;
}

// Types each text into its box, as a user would, after clearing it. keyClicks knows Latin-1
// only; a Cyrillic letter comes as a key event carrying its text, as from a Russian layout.
void Fill(TfrmMain& w, BoxValues values) {
    for (const auto& [name, text] : values) {
        QLineEdit* box = Box(w, name);
        box->clear();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.unicode() < 0x80) {
                QTest::keyClicks(box, QString(c));
                continue;
            }
            // A character outside the basic plane comes as one key event with both halves.
            QString character(c);
            if (c.isHighSurrogate() && i + 1 < text.size()) character += text.at(++i);
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, character, Qt::NoModifier);
        }
        if (box->text() != text) qFatal("typing into %s failed", name);
    }
}

void Click(TfrmMain& w) {
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnTransform")), Qt::LeftButton);
}

// The window with a sink in place of the modal box; `shown` collects what the box would show.
struct Window {
    TfrmMain w;
    QStringList shown;
    Window() {
        w.setErrorSink([this](const QString& text) { shown << text; });
    }
};

// The worked example: 1A,8 from base 16 to base 10 with precision 5 gives 26,5.
const BoxValues kHexToDec = {
    {"edSrcBase", "16"}, {"edSrcNum", "1A,8"}, {"edTrgBase", "10"}, {"edTrgPrecision", "5"}};

const char* const kEdits[] = {"edSrcBase", "edSrcNum", "edTrgPrecision", "edTrgBase", "edTrgNum"};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void formAsDesigned();
    void membersAreTheControls();
    void fontsShowEveryCaptionWhole();
    void convertsOnClick();
    void convertsOnClick_data();
    void errorsKeepEveryBox();
    void errorsKeepEveryBox_data();
    void errorBoxIsModalStopBoxWithOk();
    void errorBoxShowsMarkupAsTyped();
    void tabOrder();
    void enterDoesNotConvert();
    void pastedMegabyteAnswers();
    void pastePastTheLimitIsRefused();
    void longTextStopsTheBlink();
    void titleFromExecutable();
    void titleFromExecutable_data();
    void detailsFollowTheClicks();
    void detailsFollowTheClicks_data();
    void detailsOpenByKeyAndMenu();
    void detailsCopyAll();
    void detailsSayTheyCopied();
    void detailsCloseOnEscape();
    void detailsFaceIsFixedPitch();
    void detailsNamedInTooltips();
    void detailsOutOfMemoryKeepTheWindow();
    void detailsCheckAnAnswer();
    void detailsCheckAnAnswer_data();
    void detailsCheckFollowsTheClicks();
    void namesForAssistiveTechnology();
    void errorPointsAtTheFault();
    void errorPointsAtTheFault_data();
    void errorPointsAfterTheRealBox();
    void platformTextsInRussian();
    void placedOnScreen();
    void placedOnScreen_data();
    void windowOnItsScreen();
};

// As the program does before its window opens: Qt's Russian texts, the desktop file id, memory
// running out in the exact arithmetic as std::bad_alloc.
void TestMainWindow::initTestCase() { QVERIFY(PrepareApplication(*qApp)); }

void TestMainWindow::formAsDesigned() {
    TfrmMain w;
    QCOMPARE(w.objectName(), QStringLiteral("frmMain"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Преобразование представления чисел"));
    QCOMPARE(w.size(), QSize(343, 354));
    QCOMPARE(w.pos(), QPoint(525, 207));

    struct Control {
        const char* name;
        QRect geometry;
        const char* caption;
    };
    const Control kLabels[] = {
        {"Label4", {8, 8, 213, 16}, "Исходное представление числа:"},
        {"Label1", {8, 56, 163, 13}, "Основание системы счисления:"},
        {"Label2", {8, 80, 84, 13}, "Исходное число:"},
        {"Label5", {8, 120, 264, 16}, "Результирующее представление числа:"},
        {"Label6", {8, 168, 163, 13}, "Основание системы счисления:"},
        {"Label3", {8, 192, 137, 13}, "Точность преобразования:"},
        {"Label7", {8, 288, 122, 13}, "Результирующее число:"},
    };
    for (const Control& c : kLabels) {
        const auto* label = w.findChild<QLabel*>(QString::fromLatin1(c.name));
        QVERIFY2(label != nullptr, c.name);
        QCOMPARE(label->text(), QString::fromUtf8(c.caption));
        // A label may grow to fit its caption; it never moves or shrinks.
        QCOMPARE(label->pos(), c.geometry.topLeft());
        QVERIFY2(label->width() >= c.geometry.width(), c.name);
        QVERIFY2(label->height() >= c.geometry.height(), c.name);
    }

    const Control kEditGeometry[] = {
        {"edSrcBase", {184, 48, 121, 21}, ""},  {"edSrcNum", {184, 72, 121, 21}, ""},
        {"edTrgBase", {184, 160, 121, 21}, ""}, {"edTrgPrecision", {184, 184, 121, 21}, ""},
        {"edTrgNum", {184, 280, 121, 21}, ""},
    };
    for (const Control& c : kEditGeometry) {
        const QLineEdit* box = Box(w, c.name);
        QCOMPARE(box->geometry(), c.geometry);
        QVERIFY2(box->text().isEmpty(), c.name);
        QVERIFY2(!box->isReadOnly(), c.name);  // the result box too
        QCOMPARE(box->maxLength(), INT_MAX);
    }

    const auto* button = w.findChild<QPushButton*>(QStringLiteral("btnTransform"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->geometry(), QRect(8, 232, 113, 25));
    QCOMPARE(button->text(), QStringLiteral("Преобразовать"));
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());

    // Each caption names its box, for screen readers.
    const std::pair<const char*, const char*> kBuddies[] = {
        {"Label1", "edSrcBase"}, {"Label2", "edSrcNum"},  {"Label6", "edTrgBase"},
        {"Label3", "edTrgPrecision"}, {"Label7", "edTrgNum"},
    };
    for (const auto& [label, box] : kBuddies) {
        QCOMPARE(w.findChild<QLabel*>(QString::fromLatin1(label))->buddy(), Box(w, box));
    }
}

void TestMainWindow::membersAreTheControls() {
    TfrmMain w;
    QCOMPARE(w.Label1, w.findChild<QLabel*>(QStringLiteral("Label1")));
    QCOMPARE(w.Label2, w.findChild<QLabel*>(QStringLiteral("Label2")));
    QCOMPARE(w.Label3, w.findChild<QLabel*>(QStringLiteral("Label3")));
    QCOMPARE(w.Label4, w.findChild<QLabel*>(QStringLiteral("Label4")));
    QCOMPARE(w.Label5, w.findChild<QLabel*>(QStringLiteral("Label5")));
    QCOMPARE(w.Label6, w.findChild<QLabel*>(QStringLiteral("Label6")));
    QCOMPARE(w.Label7, w.findChild<QLabel*>(QStringLiteral("Label7")));
    QCOMPARE(w.edSrcBase, Box(w, "edSrcBase"));
    QCOMPARE(w.edSrcNum, Box(w, "edSrcNum"));
    QCOMPARE(w.edTrgPrecision, Box(w, "edTrgPrecision"));
    QCOMPARE(w.edTrgBase, Box(w, "edTrgBase"));
    QCOMPARE(w.edTrgNum, Box(w, "edTrgNum"));
    QCOMPARE(w.btnTransform, w.findChild<QPushButton*>(QStringLiteral("btnTransform")));
}

// Qt draws empty boxes, and reports nothing, when the face it picked has no Cyrillic glyphs; so
// the face itself and its glyphs are checked, and each caption's width against its label.
void TestMainWindow::fontsShowEveryCaptionWhole() {
    TfrmMain w;
    w.show();
    const QString expectedFamily = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                                       ? QStringLiteral("MS Sans Serif")
                                       : QStringLiteral("Liberation Sans");
    for (const QWidget* widget : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool heading = widget->objectName() == QStringLiteral("Label4") ||
                             widget->objectName() == QStringLiteral("Label5");
        const QFontInfo info(widget->font());
        QVERIFY2(info.family() == expectedFamily,
                 qPrintable(widget->objectName() + " uses " + info.family()));
        QCOMPARE(info.pixelSize(), heading ? 13 : 11);
    }

    for (const QLabel* label : w.findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        const QString text = label->text();
        for (const QChar c : text) {
            QVERIFY2(metrics.inFont(c), qPrintable(label->objectName() + ": no glyph for " + c));
        }
        QVERIFY2(metrics.horizontalAdvance(text) <= label->contentsRect().width(),
                 qPrintable(label->objectName()));
        QVERIFY2(metrics.height() <= label->contentsRect().height(),
                 qPrintable(label->objectName()));
        // A label that grew must not run under a box: the boxes are drawn above the labels.
        const auto controls = w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* control : controls) {
            if (qobject_cast<const QLabel*>(control) != nullptr) continue;
            QVERIFY2(!label->geometry().intersects(control->geometry()),
                     qPrintable(label->objectName() + " runs under " + control->objectName()));
        }
    }

    const QPushButton* button = w.btnTransform;
    const QFontMetrics metrics(button->font());
    for (const QChar c : button->text()) QVERIFY(metrics.inFont(c));
    QVERIFY(button->sizeHint().width() <= button->width());
}

void TestMainWindow::convertsOnClick_data() {
    QTest::addColumn<QString>("srcBase");
    QTest::addColumn<QString>("srcNum");
    QTest::addColumn<QString>("trgBase");
    QTest::addColumn<QString>("precision");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hex_to_dec") << "16" << "1A,8" << "10" << "5" << "26,5";
    QTest::newRow("lower_case_digits") << "16" << "1a,8" << "10" << "5" << "26,5";
    // Every box value is reduced to its low 8 bits.
    QTest::newRow("source_base_266_is_10") << "266" << "12" << "2" << "0" << "1100";
    QTest::newRow("precision_256_is_0") << "10" << "0,5" << "10" << "256" << "0,";
    // 255 digits allowed; the extended real 0.1 has 67 binary fraction digits, all shown.
    QTest::newRow("precision_minus_1_is_255")
        << "10" << "0,1" << "2" << "-1"
        << "0,0001100110011001100110011001100110011001100110011001100110011001101";
    QTest::newRow("target_base_dollar_hex") << "10" << "255" << "$10" << "0" << "FF";
    QTest::newRow("target_base_x_hex") << "10" << "255" << "x10" << "0" << "FF";
    QTest::newRow("target_base_0x_hex") << "10" << "255" << "0x10" << "0" << "FF";
    QTest::newRow("leading_blank_in_base_accepted") << "10" << "255" << " 16" << "0" << "FF";
    // No digit is read, so base 0 is never checked.
    QTest::newRow("lone_comma_in_base_0") << "0" << "," << "10" << "5" << "0";
}

void TestMainWindow::convertsOnClick() {
    QFETCH(QString, srcBase);
    QFETCH(QString, srcNum);
    QFETCH(QString, trgBase);
    QFETCH(QString, precision);
    QFETCH(QString, expected);
    Window f;
    Fill(f.w, {{"edSrcBase", srcBase}, {"edSrcNum", srcNum}, {"edTrgBase", trgBase},
               {"edTrgPrecision", precision}});
    Click(f.w);
    QCOMPARE(f.shown, QStringList());
    QCOMPARE(Box(f.w, "edTrgNum")->text(), expected);
}

void TestMainWindow::errorsKeepEveryBox_data() {
    QTest::addColumn<QString>("srcBase");
    QTest::addColumn<QString>("srcNum");
    QTest::addColumn<QString>("trgBase");
    QTest::addColumn<QString>("precision");
    QTest::addColumn<QString>("message");

    // The precision box is read first, so it is the one named.
    QTest::newRow("all_empty") << "" << "" << "" << "" << "'' is not a valid integer value.";
    QTest::newRow("precision_before_source_base")
        << "q" << "12" << "10" << "abc" << "'abc' is not a valid integer value.";
    QTest::newRow("target_base_before_source_base")
        << "q" << "12" << "z" << "5" << "'z' is not a valid integer value.";
    // The source base is read before the numeral is looked at.
    QTest::newRow("source_base_before_empty_numeral")
        << "q" << "" << "10" << "5" << "'q' is not a valid integer value.";
    QTest::newRow("trailing_blank_refused")
        << "10" << "255" << "16 " << "0" << "'16 ' is not a valid integer value.";
    // The numeral is passed on untrimmed: a blank is an unknown symbol.
    QTest::newRow("numeral_with_leading_blank")
        << "10" << " 12" << "2" << "0" << "DigitToInt. Неизвестный символ в представлении числа!";
    QTest::newRow("cyrillic_letter_in_numeral")
        << "10" << "1Ж" << "2" << "0" << "DigitToInt. Неизвестный символ в представлении числа!";
    QTest::newRow("empty_numeral")
        << "10" << "" << "2" << "0" << "NradixStrToNumber. Не задано число!";
    // 16 is one digit in base 17, and no digit above F exists.
    QTest::newRow("target_base_above_16")
        << "10" << "16" << "17" << "0" << "IntToDigit. Числу не сопоставлена цифра!";
    QTest::newRow("target_base_0") << "10" << "1" << "0" << "0" << "Division by zero.";
    QTest::newRow("integer_part_2_to_63")
        << "16" << "8000000000000000" << "10" << "0" << "Invalid floating point operation.";
}

// A window that already shows a result; a failing click must leave it and every box as they were.
void TestMainWindow::errorsKeepEveryBox() {
    QFETCH(QString, srcBase);
    QFETCH(QString, srcNum);
    QFETCH(QString, trgBase);
    QFETCH(QString, precision);
    QFETCH(QString, message);
    Window f;
    Fill(f.w, kHexToDec);
    Click(f.w);
    QCOMPARE(Box(f.w, "edTrgNum")->text(), QStringLiteral("26,5"));

    Fill(f.w, {{"edSrcBase", srcBase}, {"edSrcNum", srcNum}, {"edTrgBase", trgBase},
               {"edTrgPrecision", precision}});
    Click(f.w);
    QCOMPARE(f.shown, QStringList{message});
    QCOMPARE(Box(f.w, "edSrcBase")->text(), srcBase);
    QCOMPARE(Box(f.w, "edSrcNum")->text(), srcNum);
    QCOMPARE(Box(f.w, "edTrgBase")->text(), trgBase);
    QCOMPARE(Box(f.w, "edTrgPrecision")->text(), precision);
    QCOMPARE(Box(f.w, "edTrgNum")->text(), QStringLiteral("26,5"));
}

namespace {

// What the modal box looked like when it came up; filled by CloseModalBoxSoon.
struct SeenBox {
    bool appeared = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    QString text;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    bool modal = false;
};

// Records and closes the modal box once the click's nested event loop runs. Gives up after a
// bounded number of tries, so a missing box fails the test instead of waiting for ever.
void CloseModalBoxSoon(SeenBox& seen, int triesLeft = 500) {
    QTimer::singleShot(0, [&seen, triesLeft] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            if (triesLeft > 0) CloseModalBoxSoon(seen, triesLeft - 1);
            return;
        }
        seen.appeared = true;
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.buttonCount = static_cast<int>(box->buttons().size());
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.format = box->textFormat();
        seen.modal = box->isModal();
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace

void TestMainWindow::errorBoxIsModalStopBoxWithOk() {
    TfrmMain w;  // no sink: the real box
    w.show();
    SeenBox seen;
    CloseModalBoxSoon(seen);
    Click(w);
    QVERIFY2(seen.appeared, "no message box appeared");
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(seen.text, QStringLiteral("'' is not a valid integer value."));
    // The caption comes from this test program's file name, uMainTest.
    QCOMPARE(seen.title, QStringLiteral("umaintest"));
    QVERIFY(seen.modal);
    QVERIFY(w.isVisible());
    for (const char* name : kEdits) QVERIFY2(Box(w, name)->text().isEmpty(), name);

    // The window stays usable after the box.
    Fill(w, kHexToDec);
    Click(w);
    QCOMPARE(Box(w, "edTrgNum")->text(), QStringLiteral("26,5"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// The message quotes the box's text; typed markup must reach the user as typed.
void TestMainWindow::errorBoxShowsMarkupAsTyped() {
    TfrmMain w;
    w.show();
    Fill(w, {{"edTrgPrecision", "<b>1</b>"}});
    SeenBox seen;
    CloseModalBoxSoon(seen);
    Click(w);
    QVERIFY2(seen.appeared, "no message box appeared");
    QCOMPARE(seen.text, QStringLiteral("'<b>1</b>' is not a valid integer value."));
    QCOMPARE(seen.format, Qt::PlainText);
}

void TestMainWindow::tabOrder() {
    TfrmMain w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The target-base box comes after the button.
    const QStringList expected = {"edSrcBase", "edSrcNum", "edTrgPrecision", "btnTransform",
                                  "edTrgBase", "edTrgNum", "edSrcBase"};
    QStringList seen;
    seen << QApplication::focusWidget()->objectName();
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, expected);
}

void TestMainWindow::enterDoesNotConvert() {
    Window f;
    f.w.show();
    QApplication::setActiveWindow(&f.w);
    QVERIFY(QTest::qWaitForWindowActive(&f.w));
    Fill(f.w, kHexToDec);
    for (const char* name : kEdits) {
        QLineEdit* box = Box(f.w, name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter);
    }
    QCOMPARE(Box(f.w, "edTrgNum")->text(), QString());
    QCOMPARE(f.shown, QStringList());
}

// A megabyte pasted into a box is kept whole, and the click answers with its error at once.
void TestMainWindow::pastedMegabyteAnswers() {
    Window f;
    Fill(f.w, kHexToDec);
    Click(f.w);
    const QString numeral(1'000'000, u'7');
    QGuiApplication::clipboard()->setText(numeral);
    Fill(f.w, {{"edSrcBase", "10"}, {"edSrcNum", ""}});
    Box(f.w, "edSrcNum")->paste();
    QCOMPARE(Box(f.w, "edSrcNum")->text().size(), numeral.size());
    Click(f.w);
    QCOMPARE(f.shown, QStringList{QStringLiteral("Floating point overflow.")});
    QCOMPARE(Box(f.w, "edSrcNum")->text(), numeral);
    QCOMPARE(Box(f.w, "edTrgNum")->text(), QStringLiteral("26,5"));

    // In a number box the message quotes the megabyte shortened in the middle, with its length
    // (the whole megabyte made an 800-pixel box that took seconds to lay out).
    Box(f.w, "edTrgPrecision")->clear();
    Box(f.w, "edTrgPrecision")->paste();
    Click(f.w);
    QCOMPARE(f.shown.size(), 2);
    const QString forty(40, u'7');
    QCOMPARE(f.shown.last(), "'" + forty + QStringLiteral("…") + forty +
                                 "' (1000000 characters) is not a valid integer value.");
    QCOMPARE(Box(f.w, "edTrgPrecision")->text(), numeral);
}

// A 10 MB paste froze the window for 20 s and took 585 MB; past the limit of 1048576
// characters a paste or a key is refused whole, with a message, and the box keeps its text.
void TestMainWindow::pastePastTheLimitIsRefused() {
    Window f;
    QLineEdit* numeral = Box(f.w, "edSrcNum");
    Fill(f.w, {{"edSrcNum", "12"}});
    QGuiApplication::clipboard()->setText(QString(10'000'000, u'7'));
    QTest::keyClick(numeral, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(f.shown.size(), 1);
    QCOMPARE(f.shown.last(), QStringLiteral("Текст не вставлен: в поле помещается не больше "
                                            "1048576 символов, а в нём было бы 10000002."));
    QCOMPARE(numeral->text(), QStringLiteral("12"));

    // Exactly the limit is taken (the selected "12" is replaced); one key more is refused.
    QGuiApplication::clipboard()->setText(QString(1'048'576, u'7'));
    numeral->selectAll();
    QTest::keyClick(numeral, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(numeral->text().size(), 1'048'576);
    QTest::keyClick(numeral, Qt::Key_1);
    QTRY_COMPARE(f.shown.size(), 2);
    QCOMPARE(f.shown.last(), QStringLiteral("Текст не вставлен: в поле помещается не больше "
                                            "1048576 символов, а в нём было бы 1048577."));
    QCOMPARE(numeral->text(), QString(1'048'576, u'7'));

    // The context menu's Paste, in an input box and in the result box.
    QGuiApplication::clipboard()->setText(QString(1'048'577, u'7'));
    for (const char* name : {"edSrcBase", "edTrgNum"}) {
        QLineEdit* box = Box(f.w, name);
        box->setText(QStringLiteral("5"));
        const qsizetype before = f.shown.size();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    box->mapToGlobal(QPoint(5, 5)));
        if (box == Box(f.w, "edTrgNum")) {
            emit box->customContextMenuRequested(QPoint(5, 5));
        } else {
            QApplication::sendEvent(box, &menuEvent);
        }
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().remove(u'&').startsWith(QStringLiteral("Вставить"))) paste = action;
        QVERIFY(paste != nullptr);
        paste->trigger();
        menu->close();
        // Refused at once, before the box took the text (not undone after).
        QCOMPARE(f.shown.size(), before + 1);
        QCOMPARE(f.shown.last(), QStringLiteral("Текст не вставлен: в поле помещается не больше "
                                                "1048576 символов, а в нём было бы 1048578."));
        QCOMPARE(box->text(), QStringLiteral("5"));
    }
}

// With a megabyte in a focused box, each cursor blink laid the line out again: a core at 92 %.
// The cursor stays steady while a box holds more than 10,000 characters.
void TestMainWindow::longTextStopsTheBlink() {
    // The offscreen platform does not blink; a desktop's usual time is set first.
    QGuiApplication::styleHints()->setCursorFlashTime(1000);
    Window f;
    const int blink = 1000;
    Box(f.w, "edTrgPrecision")->setText(QString(10'001, u'7'));
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    Box(f.w, "edTrgPrecision")->setText(QString(10'000, u'7'));
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), blink);
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void TestMainWindow::titleFromExecutable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("program") << "/usr/bin/radixconv" << "radixconv";
    QTest::newRow("cut_at_first_dot") << "/opt/x/RADIX.v2.bin" << "Radix";
    QTest::newRow("first_letter_kept") << "build/uMainTest" << "umaintest";
    QTest::newRow("dot_in_folder_only") << "/a.b/radixconv" << "radixconv";
    QTest::newRow("cyrillic") << "/usr/bin/ПРОГРАММА.exe" << "Программа";
}

void TestMainWindow::titleFromExecutable() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

namespace {

TfrmDetails* OpenDetails(TfrmMain& w) {
    w.showDetails();
    TfrmDetails* details = w.detailsWindow();
    if (details == nullptr) qFatal("no details window");
    return details;
}

QString DetailsText(TfrmMain& w) {
    return w.detailsWindow()
        ->findChild<QPlainTextEdit*>(QStringLiteral("edDetails"))
        ->toPlainText();
}

void Activate(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    if (!QTest::qWaitForWindowActive(&w)) qFatal("the window did not become active");
}

}  // namespace

void TestMainWindow::detailsFollowTheClicks_data() {
    QTest::addColumn<QString>("srcBase");
    QTest::addColumn<QString>("srcNum");
    QTest::addColumn<QString>("trgBase");
    QTest::addColumn<QString>("precision");
    QTest::addColumn<QStringList>("lines");

    // 0,29 passes through an extended real a little below it; the exact mode keeps 0,29.
    QTest::newRow("extended_below_typed")
        << "10"
        << "0,29"
        << "10"
        << "2"
        << QStringList{"Ответ: 0,28",
                       "Точный результат: 0,29 (точно)",
                       "  результирующее число: 0,28",
                       "Число в 80-битном вещественном, точно: "
                       "0,28999999999999999999241058479260146896194783039391040802001953125",
                       "Введённое число, точно: 0,29",
                       "Точный перевод: 0,29 — точно",
                       "Ход перевода",
                       "Результат: 0,28"};
    // Read after the 8-bit reduction; precision 0 keeps the comma, and the exact mode says why.
    QTest::newRow("precision_zero_keeps_comma")
        << "266"
        << "26,5"
        << "10"
        << "0"
        << QStringList{"  основание системы счисления: 10 (введено «266»)",
                       "  результирующее число: 26,",
                       "Точный перевод: 26, — отсечено, следующая цифра 5"};
    QTest::newRow("fault_in_numeral")
        << "10"
        << "1,2,3"
        << "2"
        << "5"
        << QStringList{"  результирующее число: не изменилось, перевод не удался",
                       "Перевод не удался: DigitToInt. Неизвестный символ в представлении числа!",
                       "Поле с ошибкой: исходное число, символ 4", "  1,2,3", "     ^"};
    QTest::newRow("precision_not_integer")
        << "10"
        << "1"
        << "2"
        << "abc"
        << QStringList{"  точность преобразования: «abc»",
                       "Перевод не удался: 'abc' is not a valid integer value.",
                       "Поле с ошибкой: точность преобразования"};
}

// The details window shows the last click and follows each later one, reading what the click
// read: the boxes edited after a click change nothing until the next click.
void TestMainWindow::detailsFollowTheClicks() {
    QFETCH(QString, srcBase);
    QFETCH(QString, srcNum);
    QFETCH(QString, trgBase);
    QFETCH(QString, precision);
    QFETCH(QStringList, lines);
    Window f;
    Fill(f.w, kHexToDec);
    Click(f.w);
    OpenDetails(f.w);
    QVERIFY(DetailsText(f.w).contains(QStringLiteral("  результирующее число: 26,5\n")));

    Fill(f.w, {{"edSrcBase", srcBase},
               {"edSrcNum", srcNum},
               {"edTrgBase", trgBase},
               {"edTrgPrecision", precision}});
    QVERIFY(DetailsText(f.w).contains(QStringLiteral("  результирующее число: 26,5\n")));
    Click(f.w);
    const QStringList shown = DetailsText(f.w).split(u'\n');
    for (const QString& line : lines) QVERIFY2(shown.contains(line), qPrintable(line));
    Fill(f.w, kHexToDec);
    QCOMPARE(DetailsText(f.w).split(u'\n'), shown);
}

void TestMainWindow::detailsOpenByKeyAndMenu() {
    Window f;
    Activate(f.w);
    QVERIFY(f.w.detailsWindow() == nullptr);
    // Ctrl+D in a box, even the numeral box, opens the details; before any click they say so.
    f.w.edSrcNum->setFocus();
    QTest::keyClick(f.w.edSrcNum, Qt::Key_D, Qt::ControlModifier);
    TfrmDetails* details = f.w.detailsWindow();
    QVERIFY(details != nullptr);
    QVERIFY(details->isVisible());
    QVERIFY(!details->isModal());
    QCOMPARE(details->windowTitle(), QStringLiteral("Подробности перевода"));
    QCOMPARE(details->text(),
             QStringLiteral("Перевода ещё не было: заполните поля и нажмите «Преобразовать».\n"));
    QCOMPARE(f.w.edSrcNum->text(), QString());
    details->close();
    QVERIFY(!details->isVisible());

    // The result box's menu: its usual entries, then "Подробности…".
    emit f.w.edTrgNum->customContextMenuRequested(QPoint(4, 4));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QStringList entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) entries << action->text();
    QCOMPARE(entries.last(), QStringLiteral("Подробности…"));
    QVERIFY2(entries.size() > 5, qPrintable(entries.join(u'|')));
    menu->actions().last()->trigger();
    menu->close();
    QVERIFY(details->isVisible());
    QCOMPARE(f.w.detailsWindow(), details);  // one window, opened again
    QVERIFY(details->screen()->availableGeometry().contains(details->frameGeometry()));
}

void TestMainWindow::detailsCopyAll() {
    Window f;
    Fill(f.w,
         {{"edSrcBase", "10"}, {"edSrcNum", "0,29"}, {"edTrgBase", "10"}, {"edTrgPrecision", "2"}});
    Click(f.w);
    TfrmDetails* details = OpenDetails(f.w);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    const QString all = DetailsText(f.w);

    QGuiApplication::clipboard()->clear();
    auto* button = details->findChild<QPushButton*>(QStringLiteral("btnCopy"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QStringLiteral("Копировать"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), all);

    // The text itself: selectable, Ctrl+A then Ctrl+C takes all of it, and it cannot be edited.
    QGuiApplication::clipboard()->clear();
    auto* text = details->findChild<QPlainTextEdit*>(QStringLiteral("edDetails"));
    Activate(*details);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), all);
    QTest::keyClicks(text, "x");
    QCOMPARE(text->toPlainText(), all);
}

void TestMainWindow::detailsSayTheyCopied() {
    Window f;
    Fill(f.w, kHexToDec);
    Click(f.w);
    TfrmDetails* details = OpenDetails(f.w);
    auto* button = details->findChild<QPushButton*>(QStringLiteral("btnCopy"));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // For a moment the button says that it copied, then it is the button it was.
    QCOMPARE(button->text(), QStringLiteral("Скопировано"));
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("Копировать"), 5000);
}

void TestMainWindow::detailsCloseOnEscape() {
    Window f;
    f.w.show();
    Fill(f.w, kHexToDec);
    Click(f.w);
    TfrmDetails* details = OpenDetails(f.w);
    Activate(*details);
    auto* text = details->findChild<QPlainTextEdit*>(QStringLiteral("edDetails"));
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!details->isVisible());
    QVERIFY(f.w.isVisible());  // only the details close
}

// The tables line up only in a face whose letters are all as wide: "iiii" as wide as "WWWW",
// and the signs of the working (superscripts, subscripts, the arrow) as wide as a digit.
void TestMainWindow::detailsFaceIsFixedPitch() {
    Window f;
    TfrmDetails* details = OpenDetails(f.w);
    auto* text = details->findChild<QPlainTextEdit*>(QStringLiteral("edDetails"));
    const QFontInfo info(text->font());
    QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
    QVERIFY2(info.family() == QStringLiteral("DejaVu Sans Mono") ||
                 info.family() == QStringLiteral("Liberation Mono"),
             qPrintable(info.family()));
    // Advances in fractions of a pixel: a face of fixed pitch gives each character the same.
    const QFontMetricsF metrics(text->font());
    const qreal digit = metrics.horizontalAdvance(QStringLiteral("0"));
    QVERIFY(digit > 0);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")), 4 * digit);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("WWWW")), 4 * digit);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("делимое")), 7 * digit);
    for (const QString& sign : {QStringLiteral("⁰"), QStringLiteral("⁻"), QStringLiteral("¹"),
                                QStringLiteral("₁"), QStringLiteral("→"), QStringLiteral("·")}) {
        QVERIFY2(metrics.inFont(sign.at(0)), qPrintable(sign));
        QCOMPARE(metrics.horizontalAdvance(sign), digit);
    }
}

void TestMainWindow::detailsNamedInTooltips() {
    TfrmMain w;
    QVERIFY2(w.edTrgNum->toolTip().contains(QStringLiteral("Ctrl+D")),
             qPrintable(w.edTrgNum->toolTip()));
    QVERIFY2(w.btnTransform->toolTip().contains(QStringLiteral("Ctrl+D")),
             qPrintable(w.btnTransform->toolTip()));
    QCOMPARE(w.edTrgNum->toolTip(),
             QStringLiteral("Результат перевода. Подробности перевода: Ctrl+D"));
    QCOMPARE(w.btnTransform->toolTip(),
             QStringLiteral("Перевести число. Подробности перевода: Ctrl+D"));
}

// The details' exact arithmetic (GMP) finding no memory ended the window with abort(): GMP's
// allocator calls it, whatever the window promises. Now memory running out there is
// std::bad_alloc like anywhere else: the click keeps its result, the details say what happened,
// and the window goes on.
void TestMainWindow::detailsOutOfMemoryKeepTheWindow() {
    Window f;
    Fill(f.w, kHexToDec);
    Click(f.w);
    OpenDetails(f.w);
    // The exact value of 0,77…7 with 3000 sevens has a denominator of 10^3000, about 1.2 KiB.
    QGuiApplication::clipboard()->setText("0," + QString(3000, u'7'));
    Fill(f.w, {{"edSrcBase", "10"}, {"edSrcNum", ""}});
    Box(f.w, "edSrcNum")->paste();
    {
        const FailingGmpAllocator failing(1024);
        Click(f.w);
        QVERIFY(failing.failures() > 0);
    }
    QCOMPARE(Box(f.w, "edTrgNum")->text(), QStringLiteral("0,77777"));
    QCOMPARE(DetailsText(f.w), QStringLiteral("std::bad_alloc."));

    // The same click with the memory there: the details whole.
    Click(f.w);
    QCOMPARE(Box(f.w, "edTrgNum")->text(), QStringLiteral("0,77777"));
    QVERIFY2(DetailsText(f.w).startsWith(QStringLiteral("Ответ: 0,77777\n")),
             qPrintable(DetailsText(f.w).left(200)));
    QCOMPARE(f.shown, QStringList());
}

// What a screen reader reads: a name per box (the two base boxes share a caption), the result
// box described as the result, the windows as windows.
void TestMainWindow::detailsCheckAnAnswer_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("marked");  // the characters of the answer shown marked
    QTest::addColumn<QString>("step");    // the verdict's step line, or empty

    QTest::newRow("right") << "11001"
                           << "right"
                           << ""
                           << "";
    // The remainders of 25 read downwards: 11001 written as 10011, wrong from its second digit,
    // which the division of 3 by 2 gives.
    QTest::newRow("reversed") << "10011"
                              << "reversed"
                              << "0"
                              << "Шаг: остаток при делении 3 на 2 — 1";
}

// The details window checks a student's answer to the last click's task: typed into "Ваш
// ответ:", "Проверить" clicked; the verdict names the slip and marks the wrong digit.
void TestMainWindow::detailsCheckAnAnswer() {
    QFETCH(QString, answer);
    QFETCH(QString, key);
    QFETCH(QString, marked);
    QFETCH(QString, step);
    Window f;
    Fill(f.w,
         {{"edSrcBase", "10"}, {"edSrcNum", "25"}, {"edTrgBase", "2"}, {"edTrgPrecision", "0"}});
    Click(f.w);
    QCOMPARE(Box(f.w, "edTrgNum")->text(), QStringLiteral("11001"));
    TfrmDetails* details = OpenDetails(f.w);
    // The window opens with its text in the keyboard's hands, as before the check was added.
    QCOMPARE(details->focusWidget(),
             details->findChild<QPlainTextEdit*>(QStringLiteral("edDetails")));

    auto* box = details->findChild<QLineEdit*>(QStringLiteral("edAnswer"));
    auto* button = details->findChild<QPushButton*>(QStringLiteral("btnCheck"));
    auto* verdict = details->findChild<QLabel*>(QStringLiteral("stVerdict"));
    QVERIFY(box != nullptr && button != nullptr && verdict != nullptr);
    QCOMPARE(button->text(), QStringLiteral("Проверить"));
    QCOMPARE(box->accessibleName(), QStringLiteral("Ваш ответ"));
    auto* caption = details->findChild<QLabel*>(QStringLiteral("lblAnswer"));
    QVERIFY(caption != nullptr);
    QCOMPARE(caption->text(), QStringLiteral("Ваш ответ:"));
    QCOMPARE(caption->buddy(), box);
    // At the top: above the details' text.
    QVERIFY(box->mapTo(details, QPoint(0, 0)).y() <
            details->findChild<QPlainTextEdit*>(QStringLiteral("edDetails"))
                ->mapTo(details, QPoint(0, 0))
                .y());
    QVERIFY(verdict->isHidden());

    QTest::keyClicks(box, answer);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(details->verdictKey(), key);
    QCOMPARE(details->property("verdictKey").toString(), key);
    QVERIFY(!verdict->isHidden());
    QVERIFY2(!details->verdictText().isEmpty(), qPrintable(verdict->text()));
    // The answer is shown as typed, the wrong digit in a coloured span of its own.
    const QString html = verdict->text();
    if (marked.isEmpty()) {
        QVERIFY2(!html.contains(QStringLiteral("background-color")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("✓")), qPrintable(html));
    } else {
        QVERIFY2(html.contains(QStringLiteral("text-decoration:underline\">") + marked +
                               QStringLiteral("</span>")),
                 qPrintable(html));
        QVERIFY2(!html.contains(QStringLiteral("✓")), qPrintable(html));
    }
    const QStringList lines = details->verdictText().split(u'\n');
    QVERIFY2(lines.contains(answer), qPrintable(details->verdictText()));
    if (!step.isEmpty()) QVERIFY2(lines.contains(step), qPrintable(details->verdictText()));
    QVERIFY2(lines.first().startsWith(key == QStringLiteral("right") ? QStringLiteral("Верно")
                                                                      : QStringLiteral("Неверно")),
             qPrintable(details->verdictText()));
}

// The verdict speaks of the last click's task: a new click takes it away, Enter checks again
// against the new task, and a click with a fault has nothing to check, which the verdict's place
// says in the click's own words.
void TestMainWindow::detailsCheckFollowsTheClicks() {
    Window f;
    TfrmDetails* details = OpenDetails(f.w);
    auto* box = details->findChild<QLineEdit*>(QStringLiteral("edAnswer"));
    auto* verdict = details->findChild<QLabel*>(QStringLiteral("stVerdict"));
    QTest::keyClicks(box, "11001");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(details->verdictKey(), QString());
    QCOMPARE(details->verdictText(),
             QStringLiteral("Перевода ещё не было: заполните поля и нажмите «Преобразовать».\n"));

    Fill(f.w,
         {{"edSrcBase", "10"}, {"edSrcNum", "25"}, {"edTrgBase", "2"}, {"edTrgPrecision", "0"}});
    Click(f.w);
    QVERIFY(verdict->isHidden());
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(details->verdictKey(), QStringLiteral("right"));

    Fill(f.w, {{"edSrcNum", "26"}});
    Click(f.w);
    QVERIFY(verdict->isHidden());
    QCOMPARE(details->verdictKey(), QString());
    QCOMPARE(box->text(), QStringLiteral("11001"));  // the answer stays for the next check
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY2(details->verdictKey() != QStringLiteral("right"), qPrintable(details->verdictKey()));
    // An answer with markup in it is shown as typed, never read as markup.
    box->clear();
    QTest::keyClicks(box, "<b>1</b>");
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY2(!verdict->text().contains(QStringLiteral("<b>")), qPrintable(verdict->text()));
    QVERIFY2(details->verdictText().split(u'\n').contains(QStringLiteral("<b>1</b>")),
             qPrintable(details->verdictText()));

    Fill(f.w, {{"edTrgBase", "1"}});
    Click(f.w);
    QCOMPARE(f.shown,
             QStringList{"TransformNumberStr. Основание системы счисления должно быть >= 2!"});
    QTest::mouseClick(details->findChild<QPushButton*>(QStringLiteral("btnCheck")), Qt::LeftButton);
    QCOMPARE(details->verdictKey(), QString());
    QCOMPARE(details->verdictText(),
             QStringLiteral("TransformNumberStr. Основание системы счисления должно быть >= 2!"));
    QVERIFY(!verdict->isHidden());
}

void TestMainWindow::namesForAssistiveTechnology() {
    Window f;
    f.w.show();
    const std::pair<const char*, const char*> kNames[] = {
        {"edSrcBase", "Основание исходной системы счисления"},
        {"edSrcNum", "Исходное число"},
        {"edTrgBase", "Основание результирующей системы счисления"},
        {"edTrgPrecision", "Точность преобразования"},
        {"edTrgNum", "Результирующее число"},
    };
    for (const auto& [box, name] : kNames) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Box(f.w, box));
        QVERIFY2(face != nullptr, box);
        QCOMPARE(face->text(QAccessible::Name), QString::fromUtf8(name));
        QCOMPARE(face->role(), QAccessible::EditableText);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(f.w.edTrgNum)->text(QAccessible::Description),
             QStringLiteral("Результат перевода; Ctrl+D открывает подробности перевода"));

    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(&f.w);
    QVERIFY(main != nullptr);
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Преобразование представления чисел"));

    TfrmDetails* details = OpenDetails(f.w);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(details);
    QVERIFY(window != nullptr);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Подробности перевода"));
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(
        details->findChild<QPlainTextEdit*>(QStringLiteral("edDetails")));
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Текст подробностей перевода"));
}

void TestMainWindow::errorPointsAtTheFault_data() {
    QTest::addColumn<QString>("srcBase");
    QTest::addColumn<QString>("srcNum");
    QTest::addColumn<QString>("trgBase");
    QTest::addColumn<QString>("precision");
    QTest::addColumn<QString>("focused");  // empty: the focus stays where it was
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("selected");

    QTest::newRow("second_comma") << "10"
                                  << "1,2,3"
                                  << "2"
                                  << "5"
                                  << "edSrcNum" << 3 << ",";
    QTest::newRow("digit_too_large") << "2"
                                     << "1021"
                                     << "10"
                                     << "0"
                                     << "edSrcNum" << 2 << "2";
    // A Cyrillic letter is two bytes in the conversion and one character in the box; a
    // character outside the basic plane is two UTF-16 units, selected together.
    QTest::newRow("cyrillic_letter") << "10"
                                    << "щ"
                                    << "2"
                                    << "0"
                                    << "edSrcNum" << 0 << "щ";
    QTest::newRow("cyrillic_after_digits") << "16"
                                           << "1Fж"
                                           << "2"
                                           << "0"
                                           << "edSrcNum" << 2 << "ж";
    QTest::newRow("astral_character") << "10"
                                      << "12\U0001F600"
                                      << "2"
                                      << "0"
                                      << "edSrcNum" << 2 << "\U0001F600";
    // A box that holds no integer: its whole text; the first in the reading order.
    QTest::newRow("precision_abc") << "q"
                                   << "1"
                                   << "w"
                                   << "abc"
                                   << "edTrgPrecision" << 0 << "abc";
    QTest::newRow("target_base") << "q"
                                 << "1"
                                 << "w"
                                 << "0"
                                 << "edTrgBase" << 0 << "w";
    QTest::newRow("source_base") << "1 0"
                                 << "1"
                                 << "10"
                                 << "0"
                                 << "edSrcBase" << 0 << "1 0";
    // Not one box's fault: nothing is selected.
    QTest::newRow("division_by_zero") << "10"
                                      << "5"
                                      << "0"
                                      << "3"
                                      << "" << -1 << "";
    QTest::newRow("empty_numeral") << "10"
                                   << ""
                                   << "2"
                                   << "0"
                                   << "" << -1 << "";
}

// After the error box the box at fault has the focus and the fault selected; every box keeps
// its text and the result box its previous result.
void TestMainWindow::errorPointsAtTheFault() {
    QFETCH(QString, srcBase);
    QFETCH(QString, srcNum);
    QFETCH(QString, trgBase);
    QFETCH(QString, precision);
    QFETCH(QString, focused);
    QFETCH(int, start);
    QFETCH(QString, selected);
    Window f;
    Activate(f.w);
    Fill(f.w, kHexToDec);
    Click(f.w);
    Fill(f.w, {{"edSrcBase", srcBase},
               {"edSrcNum", srcNum},
               {"edTrgBase", trgBase},
               {"edTrgPrecision", precision}});
    f.w.btnTransform->setFocus();
    Click(f.w);
    QCOMPARE(f.shown.size(), 1);
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus->objectName(), focused.isEmpty() ? QStringLiteral("btnTransform") : focused);
    for (const char* name : kEdits) {
        QLineEdit* box = Box(f.w, name);
        if (box == focus) {
            QCOMPARE(box->selectionStart(), start);
            QCOMPARE(box->selectedText(), selected);
        } else {
            QVERIFY2(!box->hasSelectedText(), name);
        }
    }
    QCOMPARE(Box(f.w, "edSrcBase")->text(), srcBase);
    QCOMPARE(Box(f.w, "edSrcNum")->text(), srcNum);
    QCOMPARE(Box(f.w, "edTrgBase")->text(), trgBase);
    QCOMPARE(Box(f.w, "edTrgPrecision")->text(), precision);
    QCOMPARE(Box(f.w, "edTrgNum")->text(), QStringLiteral("26,5"));
}

// With the real modal box: the selection is made once the box has closed, and it is still there
// when the window is active again.
void TestMainWindow::errorPointsAfterTheRealBox() {
    TfrmMain w;
    Activate(w);
    Fill(w,
         {{"edSrcBase", "10"}, {"edSrcNum", "1,2,3"}, {"edTrgBase", "2"}, {"edTrgPrecision", "5"}});
    w.btnTransform->setFocus();
    SeenBox seen;
    CloseModalBoxSoon(seen);
    Click(w);
    QVERIFY2(seen.appeared, "no message box appeared");
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(w.focusWidget(), w.edSrcNum);
    Activate(w);
    QCOMPARE(QApplication::focusWidget(), w.edSrcNum);
    QCOMPARE(w.edSrcNum->selectedText(), QStringLiteral(","));
    QCOMPARE(w.edSrcNum->selectionStart(), 3);
}

// Qt's own texts read in Russian: the edit boxes' menus and the message box's buttons (Qt's
// Russian translation keeps "OK" in Latin letters; its "Cancel" shows the translation is used).
void TestMainWindow::platformTextsInRussian() {
    QLineEdit edit;
    QMenu* menu = edit.createStandardContextMenu();
    QStringList entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) entries << action->text();
    delete menu;
    const QStringList expected = {"&Отменить действие\tCtrl+Z", "&Повторить действие\tCtrl+Y",
                                  "&Вырезать\tCtrl+X",          "&Копировать\tCtrl+C",
                                  "В&ставить\tCtrl+V",          "Удалить",
                                  "Выделить всё\tCtrl+A"};
    QCOMPARE(entries, expected);

    QMessageBox box(QMessageBox::Critical, QStringLiteral("t"), QStringLiteral("m"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));

    // The menu entry's id, so that the desktop links the window to the entry and its icon.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.radixconv.Radixconv"));
}

void TestMainWindow::placedOnScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QRect designed(525, 207, 343, 354);
    QTest::newRow("fits") << QRect(0, 0, 1024, 768) << designed.topLeft();
    QTest::newRow("fits_exactly") << QRect(0, 0, 868, 561) << designed.topLeft();
    // An 800 x 600 screen: moved left just enough.
    QTest::newRow("small_screen") << QRect(0, 0, 800, 600) << QPoint(457, 207);
    // Scale factor 2 on 1280 x 1024: 640 x 512 in the window's pixels.
    QTest::newRow("scale_factor_2") << QRect(0, 0, 640, 512) << QPoint(297, 158);
    // A panel along the top and one on the left: the area starts later.
    QTest::newRow("panels") << QRect(600, 250, 1000, 800) << QPoint(600, 250);
    QTest::newRow("bottom_panel") << QRect(0, 0, 1024, 540) << QPoint(525, 186);
    // Larger than the area: its top left corner stays on it.
    QTest::newRow("larger_than_screen") << QRect(10, 20, 300, 300) << QPoint(10, 20);
}

void TestMainWindow::placedOnScreen() {
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(PlaceOnScreen(QRect(525, 207, 343, 354), available), expected);
}

void TestMainWindow::windowOnItsScreen() {
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
    // The controls are never hidden: the window cannot be made smaller than designed.
    QCOMPARE(w.minimumSize(), QSize(343, 354));
    w.resize(200, 200);
    QCOMPARE(w.size(), QSize(343, 354));
}

QTEST_MAIN(TestMainWindow)
#include "uMainTest.moc"
