#pragma once
// The details window, "Подробности перевода": a non-modal window with the plain text of a
// click's details (boxes/Details.h) and a button "Копировать" that copies all of it. The text is
// selectable with the mouse and the keyboard (Ctrl+A, Ctrl+C); it is never edited. Escape closes
// the window; after a copy the button says "Скопировано" for a moment.
//   showText("Результат…") -> the text shown whole, in a fixed-width face so the tables line up
// At its top, the check of a student's own answer: a box "Ваш ответ:" (edAnswer), a button
// "Проверить" (btnCheck; Enter in the box too) and the verdict under them (stVerdict): the
// words, the answer with the wrong digit marked, the step of the working that gives it, the note.
// The window holds no task: a check asks for one with checkRequested, and the window that owns
// the last click answers with showVerdict (boxes/Check.h) or showNoVerdict.
//   task 10 / 25 / 2 / 0, "10011", Проверить -> verdictKey() "reversed", the 0 after the first 1
//                                               marked
//   task 10 / 25 / 2 / 0, "11001", Проверить -> verdictKey() "right"
#include <QFont>
#include <QString>
#include <QWidget>

#include "check/Check.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The details' face: fixed-pitch, with the superscripts, subscripts and arrows of the working.
QFont DetailsFont();

class TfrmDetails : public QWidget {
    Q_OBJECT
    // The key of the verdict shown ("right", "reversed", …); empty when none is.
    Q_PROPERTY(QString verdictKey READ verdictKey)

public:
    explicit TfrmDetails(QWidget* parent = nullptr);

    void showText(const QString& text);
    QString text() const;

    // Sized to the text within the screen's available area.
    void fitToText();

    // The verdict on `answer` (as it was typed into edAnswer): right ones plainly marked right.
    void showVerdict(const CheckVerdict& verdict, const QString& answer);
    // A line in place of a verdict where there is nothing to check (no click yet, or a click with
    // a fault: its words).
    void showNoVerdict(const QString& text);
    // No verdict: the task it spoke of is no longer the last click's.
    void clearVerdict();
    QString verdictKey() const { return verdictKey_; }
    // The verdict as shown, in plain text.
    QString verdictText() const;

signals:
    // "Проверить", or Enter in the answer box, with the box's text.
    void checkRequested(const QString& answer);

private:
    void copyAll();
    void requestCheck();

    // How long the button says that it copied.
    static constexpr int kCopiedShownMs = 2000;

    QPlainTextEdit* edDetails;
    QPushButton* btnCopy;
    QTimer* copiedTimer;
    QLineEdit* edAnswer;
    QPushButton* btnCheck;
    QLabel* stVerdict;
    QWidget* checkRow;  // the box, its caption and the button
    QString verdictKey_;
    QString verdictText_;
};
