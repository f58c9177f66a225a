#pragma once
// The details window, "Подробности перевода": a non-modal window with the plain text of a
// click's details (boxes/Details.h) and a button "Копировать" that copies all of it. The text is
// selectable with the mouse and the keyboard (Ctrl+A, Ctrl+C); it is never edited. Escape closes
// the window; after a copy the button says "Скопировано" for a moment.
//   showText("Результат…") -> the text shown whole, in a fixed-width face so the tables line up
#include <QFont>
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTimer;

// The details' face: fixed-pitch, with the superscripts, subscripts and arrows of the working.
QFont DetailsFont();

class TfrmDetails : public QWidget {
    Q_OBJECT

public:
    explicit TfrmDetails(QWidget* parent = nullptr);

    void showText(const QString& text);
    QString text() const;

    // Sized to the text within the screen's available area.
    void fitToText();

private:
    void copyAll();

    // How long the button says that it copied.
    static constexpr int kCopiedShownMs = 2000;

    QPlainTextEdit* edDetails;
    QPushButton* btnCopy;
    QTimer* copiedTimer;
};
