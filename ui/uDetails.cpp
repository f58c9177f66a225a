#include "ui/uDetails.h"

#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

TfrmDetails::TfrmDetails(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDetails"));
    setWindowTitle(QStringLiteral("Подробности перевода"));
    setAccessibleName(windowTitle());
    setAccessibleDescription(QStringLiteral(
        "Ответ словами, ход перевода и подсказки к последнему переводу; Escape закрывает окно"));

    edDetails = new QPlainTextEdit(this);
    edDetails->setObjectName(QStringLiteral("edDetails"));
    edDetails->setReadOnly(true);
    // Read-only text is selectable by the mouse only, unless the keyboard is allowed too.
    edDetails->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edDetails->setAccessibleName(QStringLiteral("Текст подробностей перевода"));
    // The working's tables are aligned in columns: a fixed-width face, and no wrapping.
    edDetails->setFont(DetailsFont());
    edDetails->setLineWrapMode(QPlainTextEdit::NoWrap);

    btnCopy = new QPushButton(QStringLiteral("Копировать"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setAutoDefault(false);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmDetails::copyAll);
    // Shown for a moment after a copy, then the button's own caption again.
    copiedTimer = new QTimer(this);
    copiedTimer->setSingleShot(true);
    copiedTimer->setInterval(kCopiedShownMs);
    connect(copiedTimer, &QTimer::timeout, this,
            [this] { btnCopy->setText(QStringLiteral("Копировать")); });

    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    // The check of a student's answer, at the top: the box, its caption, the button.
    checkRow = new QWidget(this);
    auto* lblAnswer = new QLabel(QStringLiteral("Ваш ответ:"), checkRow);
    lblAnswer->setObjectName(QStringLiteral("lblAnswer"));
    edAnswer = new QLineEdit(checkRow);
    edAnswer->setObjectName(QStringLiteral("edAnswer"));
    edAnswer->setAccessibleName(QStringLiteral("Ваш ответ"));
    edAnswer->setAccessibleDescription(
        QStringLiteral("Ответ к последнему переводу, записанный вами; Enter проверяет его"));
    edAnswer->setPlaceholderText(QStringLiteral("число в результирующей системе"));
    edAnswer->setFont(DetailsFont());
    lblAnswer->setBuddy(edAnswer);
    btnCheck = new QPushButton(QStringLiteral("Проверить"), checkRow);
    btnCheck->setObjectName(QStringLiteral("btnCheck"));
    btnCheck->setAutoDefault(false);
    connect(btnCheck, &QPushButton::clicked, this, &TfrmDetails::requestCheck);
    connect(edAnswer, &QLineEdit::returnPressed, this, &TfrmDetails::requestCheck);
    auto* answerRow = new QHBoxLayout(checkRow);
    answerRow->setContentsMargins(0, 0, 0, 0);
    answerRow->addWidget(lblAnswer);
    answerRow->addWidget(edAnswer, 1);
    answerRow->addWidget(btnCheck);

    // The verdict: rich text made here from the verdict's plain parts, each escaped, so that an
    // answer with markup in it is shown as typed.
    stVerdict = new QLabel(this);
    stVerdict->setObjectName(QStringLiteral("stVerdict"));
    stVerdict->setTextFormat(Qt::RichText);
    stVerdict->setWordWrap(true);
    stVerdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stVerdict->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCopy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(checkRow);
    layout->addWidget(stVerdict);
    layout->addWidget(edDetails);
    layout->addLayout(buttons);
    // The tab order is the order on screen, yet the window opens with the details' text in the
    // keyboard's hands, as it did before the check was added: Ctrl+A, Ctrl+C copies all of it.
    edDetails->setFocus();
}

void TfrmDetails::requestCheck() { emit checkRequested(edAnswer->text()); }

namespace {

// One line of the verdict, escaped, in `color` when one is given.
QString VerdictLine(const QString& text, const QString& style = {}) {
    QString escaped = text.toHtmlEscaped();
    escaped.replace(u'\n', QStringLiteral("<br>"));
    return style.isEmpty() ? QStringLiteral("<div>") + escaped + QStringLiteral("</div>")
                           : QStringLiteral("<div style=\"") + style + QStringLiteral("\">") +
                                 escaped + QStringLiteral("</div>");
}

}  // namespace

void TfrmDetails::showVerdict(const CheckVerdict& verdict, const QString& answer) {
    const bool right = IsRight(verdict);
    const QString words = QString::fromStdString(verdict.words);
    const QString step = QString::fromStdString(verdict.step);
    const QString note = QString::fromStdString(verdict.note);
    // Right answers are plainly marked right: a tick and green, beside the words themselves.
    QString html = VerdictLine((right ? QStringLiteral("✓ ") : QString()) + words,
                               right ? QStringLiteral("color:#1e7b34; font-weight:bold")
                                     : QStringLiteral("color:#b3261e; font-weight:bold"));
    QStringList plain{words};
    if (!answer.isEmpty()) {
        // The range counts UTF-16 units, a QString's own.
        const auto start = static_cast<qsizetype>(verdict.markStartUnits);
        const auto end = static_cast<qsizetype>(verdict.markEndUnits);
        QString line;
        if (start < end && end <= answer.size()) {
            line = answer.left(start).toHtmlEscaped() +
                   QStringLiteral(
                       "<span style=\"background-color:#ffd54f; color:#000000; "
                       "font-weight:bold; text-decoration:underline\">") +
                   answer.mid(start, end - start).toHtmlEscaped() + QStringLiteral("</span>") +
                   answer.mid(end).toHtmlEscaped();
        } else {
            line = answer.toHtmlEscaped();
        }
        html += QStringLiteral("<div style=\"font-family:'") + DetailsFont().family() +
                QStringLiteral("'; font-size:large\">") + line + QStringLiteral("</div>");
        plain << answer;
    }
    if (!step.isEmpty()) {
        // Captioned as the command line captions it.
        const QString line = QStringLiteral("Шаг: ") + step;
        html += VerdictLine(line);
        plain << line;
    }
    if (!note.isEmpty()) {
        html += VerdictLine(note, QStringLiteral("font-style:italic"));
        plain << note;
    }
    verdictKey_ = QString::fromStdString(verdict.key);
    verdictText_ = plain.join(u'\n');
    stVerdict->setText(html);
    stVerdict->setAccessibleName(verdictText_);
    stVerdict->show();
}

void TfrmDetails::showNoVerdict(const QString& text) {
    verdictKey_.clear();
    verdictText_ = text;
    stVerdict->setText(VerdictLine(text));
    stVerdict->setAccessibleName(text);
    stVerdict->show();
}

void TfrmDetails::clearVerdict() {
    verdictKey_.clear();
    verdictText_.clear();
    stVerdict->clear();
    stVerdict->setAccessibleName(QString());
    stVerdict->hide();
}

QString TfrmDetails::verdictText() const { return verdictText_; }

void TfrmDetails::showText(const QString& text) { edDetails->setPlainText(text); }

QString TfrmDetails::text() const { return edDetails->toPlainText(); }

void TfrmDetails::copyAll() {
    QGuiApplication::clipboard()->setText(edDetails->toPlainText());
    btnCopy->setText(QStringLiteral("Скопировано"));
    copiedTimer->start();
}

QFont DetailsFont() {
    // The system's fixed face is whatever "monospace" means to fontconfig, and without a desktop
    // that can be a proportional face. DejaVu Sans Mono has every sign the working writes (the
    // superscript ⁰ and ⁻ included, which Liberation Mono lacks); Liberation Mono stands in.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void TfrmDetails::fitToText() {
    const QFontMetrics metrics(edDetails->font());
    const QStringList lines = edDetails->toPlainText().split(u'\n');
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    // Room for the frame, the document's margins and a scroll bar, around the text itself.
    const int chrome = 2 * edDetails->frameWidth() +
                       2 * static_cast<int>(edDetails->document()->documentMargin()) + 24;
    const QMargins margins = layout()->contentsMargins();
    QSize wanted(widest + chrome + margins.left() + margins.right(),
                 static_cast<int>(lines.size()) * metrics.lineSpacing() + chrome + margins.top() +
                     margins.bottom() + layout()->spacing() + btnCopy->sizeHint().height() +
                     checkRow->sizeHint().height() + layout()->spacing());
    const QScreen* screen = this->screen();
    if (screen != nullptr) wanted = wanted.boundedTo(screen->availableGeometry().size());
    resize(wanted.expandedTo(minimumSizeHint()));
}
