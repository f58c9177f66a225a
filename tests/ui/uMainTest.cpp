// The main window, driven as a user drives it: by object name, typing into the boxes and
// clicking the button. Runs on the offscreen platform.
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <climits>
#include <initializer_list>
#include <utility>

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
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClicks(box, QString(c));
            } else {
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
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
    void titleFromExecutable();
    void titleFromExecutable_data();
};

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

    // In a number box the message quotes the whole megabyte.
    Box(f.w, "edTrgPrecision")->clear();
    Box(f.w, "edTrgPrecision")->paste();
    Click(f.w);
    QCOMPARE(f.shown.size(), 2);
    QCOMPARE(f.shown.last(), "'" + numeral + "' is not a valid integer value.");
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

QTEST_MAIN(TestMainWindow)
#include "uMainTest.moc"
