#pragma once
// The details window, "Подробности перевода": a non-modal window with the plain text of a
// click's details (boxes/Details.h) and a button "Копировать" that copies all of it. The text is
// selectable with the mouse and the keyboard (Ctrl+A, Ctrl+C); it is never edited.
//   showText("Результат…") -> the text shown whole, in a fixed-width face so the tables line up
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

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

    QPlainTextEdit* edDetails;
    QPushButton* btnCopy;
};
