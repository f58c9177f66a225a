#include "ui/uDetails.h"

#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCopy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edDetails);
    layout->addLayout(buttons);
}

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
                     margins.bottom() + layout()->spacing() + btnCopy->sizeHint().height());
    const QScreen* screen = this->screen();
    if (screen != nullptr) wanted = wanted.boundedTo(screen->availableGeometry().size());
    resize(wanted.expandedTo(minimumSizeHint()));
}
