#include "ui/uDetails.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

TfrmDetails::TfrmDetails(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDetails"));
    setWindowTitle(QStringLiteral("Подробности перевода"));

    edDetails = new QPlainTextEdit(this);
    edDetails->setObjectName(QStringLiteral("edDetails"));
    edDetails->setReadOnly(true);
    // Read-only text is selectable by the mouse only, unless the keyboard is allowed too.
    edDetails->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The working's tables are aligned in columns: a fixed-width face, and no wrapping.
    edDetails->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edDetails->setLineWrapMode(QPlainTextEdit::NoWrap);

    btnCopy = new QPushButton(QStringLiteral("Копировать"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setAutoDefault(false);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmDetails::copyAll);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCopy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edDetails);
    layout->addLayout(buttons);
}

void TfrmDetails::showText(const QString& text) { edDetails->setPlainText(text); }

QString TfrmDetails::text() const { return edDetails->toPlainText(); }

void TfrmDetails::copyAll() { QGuiApplication::clipboard()->setText(edDetails->toPlainText()); }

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
