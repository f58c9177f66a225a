#include "ui/uMain.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QStyleHints>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "boxes/BoxClick.h"
#include "boxes/Fault.h"
#include "check/Check.h"
#include "reports/Details.h"
#include "ui/uDetails.h"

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

// A plain QWidget is a "client" (at-spi's "filler") to assistive technology; the program's two
// windows are windows, named by their titles.
QAccessibleInterface* WindowsAsWindows(const QString& className, QObject* object) {
    if (className != QLatin1String("TfrmMain") && className != QLatin1String("TfrmDetails"))
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow()) return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// Names and descriptions for assistive technology, around the form: the two base boxes share
// the caption "Основание системы счисления:", so each gets a name of its own.
void DescribeForAssistiveTechnology(TfrmMain& form) {
    static const bool installed = [] {
        QAccessible::installFactory(WindowsAsWindows);
        return true;
    }();
    static_cast<void>(installed);
    form.setAccessibleName(form.windowTitle());
    form.edSrcBase->setAccessibleName(QStringLiteral("Основание исходной системы счисления"));
    form.edSrcNum->setAccessibleName(QStringLiteral("Исходное число"));
    form.edTrgPrecision->setAccessibleName(QStringLiteral("Точность преобразования"));
    form.edTrgBase->setAccessibleName(QStringLiteral("Основание результирующей системы счисления"));
    form.edTrgNum->setAccessibleName(QStringLiteral("Результирующее число"));
    form.edTrgNum->setAccessibleDescription(
        QStringLiteral("Результат перевода; Ctrl+D открывает подробности перевода"));
    form.btnTransform->setAccessibleDescription(
        QStringLiteral("Переводит число; Ctrl+D открывает подробности перевода"));
    // The same words for the mouse.
    form.edTrgNum->setToolTip(QStringLiteral("Результат перевода. Подробности перевода: Ctrl+D"));
    form.btnTransform->setToolTip(QStringLiteral("Перевести число. Подробности перевода: Ctrl+D"));
}

// Refuses a change that would pass kBoxLimit characters. A validator sees the new text before
// the box lays it out, and an edit it refuses is undone: so a 10 MB paste costs only its copy.
// Every text within the limit is acceptable, as it was without a validator.
class TLengthLimit : public QValidator {
public:
    TLengthLimit(QObject* parent, std::function<void(qsizetype)> refused)
        : QValidator(parent), refused_(std::move(refused)) {}

    State validate(QString& text, int&) const override {
        if (text.size() <= kBoxLimit) return Acceptable;
        refused_(text.size());
        return Invalid;
    }

private:
    std::function<void(qsizetype)> refused_;
};

// A long text is laid out without shaping: its glyphs straight from the font's table, neither
// shaped nor kerned. The shaper took most of the time a megabyte's layout took, and every key
// typed lays the whole line out again. Only a box past kSteadyCursorFrom characters is laid out
// so, where a kerned pair a pixel closer is lost among thousands of characters.
void LayOutPlainly(QLineEdit& box, bool plainly) {
    QFont font = box.font();
    const QFont::StyleStrategy strategy =
        plainly ? QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping)
                : QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping);
    if (strategy == font.styleStrategy()) return;
    font.setStyleStrategy(strategy);
    box.setFont(font);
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
    // The designed place where the window fits on its screen; where it does not (a small screen,
    // a scale factor), moved just enough. Every control stays visible: no shrinking either.
    setMinimumSize(size());
    const QScreen* screen = QGuiApplication::screenAt(pos());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) move(PlaceOnScreen(geometry(), screen->availableGeometry()));

    connect(btnTransform, &QPushButton::clicked, this, &TfrmMain::btnTransformClick);
    DescribeForAssistiveTechnology(*this);

    flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    for (QLineEdit* box : {edSrcBase, edSrcNum, edTrgPrecision, edTrgBase, edTrgNum}) {
        // The message waits until the box has undone the edit: it is not shown from inside it.
        box->setValidator(new TLengthLimit(box, [this](qsizetype length) {
            QTimer::singleShot(0, this, [this, length] { refuseLongText(length); });
        }));
        connect(box, &QLineEdit::textChanged, this, &TfrmMain::easeLongTexts);
        box->installEventFilter(this);
    }

    auto* detailsKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
    connect(detailsKey, &QShortcut::activated, this, &TfrmMain::showDetails);
    edTrgNum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edTrgNum, &QLineEdit::customContextMenuRequested, this, &TfrmMain::showResultBoxMenu);
}

void TfrmMain::btnTransformClick() {
    // The click reads the boxes in its own order; any fault, running out of memory included, is
    // its fault, shown in the error box.
    lastClick = BoxClick::Of([this] {
        return BoxTexts{ToLibraryText(edSrcBase->text()), ToLibraryText(edSrcNum->text()),
                        ToLibraryText(edTrgBase->text()), ToLibraryText(edTrgPrecision->text())};
    });
    if (const std::optional<ClickFault>& fault = lastClick->outcome().fault) {
        showError(*fault);
        if (const std::optional<ClickSelection> selection = lastClick->selection())
            pointAtFault(*selection);
    } else {
        edTrgNum->setText(FromLibraryText(lastClick->outcome().result));
    }
    refreshDetails();
}

void TfrmMain::pointAtFault(const ClickSelection& selection) {
    QLineEdit* edit = nullptr;
    switch (selection.box) {
        case BoxName::SrcBase:
            edit = edSrcBase;
            break;
        case BoxName::SrcNum:
            edit = edSrcNum;
            break;
        case BoxName::TrgBase:
            edit = edTrgBase;
            break;
        case BoxName::TrgPrecision:
            edit = edTrgPrecision;
            break;
    }
    // The box gave the activation back to no one where no window manager does it: the window
    // takes it, so the keys typed next (Ctrl+D included) reach it and its shortcuts.
    activateWindow();
    edit->setFocus(Qt::OtherFocusReason);
    // The box counts UTF-16 units, as the selection's units do.
    edit->setSelection(static_cast<int>(selection.startUnits),
                       static_cast<int>(selection.endUnits - selection.startUnits));
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr || box->isReadOnly()) return QWidget::eventFilter(watched, event);
    const QMimeData* incoming = nullptr;
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) {
                incoming = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
            } else if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
                // An undo or a redo may bring a megabyte back: laid out plainly from the start,
                // and as its length says once the box has taken the key.
                LayOutPlainly(*box, true);
                QTimer::singleShot(0, this, &TfrmMain::easeLongTexts);
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection())
                incoming = QGuiApplication::clipboard()->mimeData(QClipboard::Selection);
            break;
        case QEvent::Drop:
            incoming = static_cast<QDropEvent*>(event)->mimeData();
            break;
        case QEvent::ContextMenu:
            // The box's own menu, with its Paste guarded like the keys.
            if (box->contextMenuPolicy() == Qt::DefaultContextMenu) {
                QMenu* menu = box->createStandardContextMenu();
                menu->setAttribute(Qt::WA_DeleteOnClose);
                guardPaste(*menu, *box);
                menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
                event->accept();
                return true;
            }
            break;
        default:
            break;
    }
    if (incoming == nullptr || !incoming->hasText()) return QWidget::eventFilter(watched, event);
    // The text the box would hold: its own, less the selection the paste replaces (a drop
    // from the same box moves its text, which only makes it shorter).
    const qsizetype length =
        box->text().size() - box->selectedText().size() + incoming->text().size();
    if (length <= kBoxLimit) {
        // Laid out plainly from the start: the box would otherwise shape the text it takes.
        if (length > kSteadyCursorFrom) LayOutPlainly(*box, true);
        return QWidget::eventFilter(watched, event);
    }
    event->accept();
    QTimer::singleShot(0, this, [this, length] { refuseLongText(length); });
    return true;
}

void TfrmMain::guardPaste(QMenu& menu, QLineEdit& box) {
    // The Paste entry is the action connected to the box's paste(): found by taking that
    // connection away, whatever the entry's translated text.
    for (QAction* paste : menu.actions()) {
        // Qt makes that connection by the slot's name.
        if (!disconnect(paste, SIGNAL(triggered()), &box, SLOT(paste())) &&
            !disconnect(paste, &QAction::triggered, &box, &QLineEdit::paste))
            continue;
        connect(paste, &QAction::triggered, &box, [this, &box] {
            const qsizetype length = box.text().size() - box.selectedText().size() +
                                     QGuiApplication::clipboard()->text().size();
            if (length > kBoxLimit) {
                refuseLongText(length);
                return;
            }
            if (length > kSteadyCursorFrom) LayOutPlainly(box, true);
            box.paste();
        });
    }
}

void TfrmMain::refuseLongText(qsizetype length) {
    showError(ClickFault{LongTextRefusal(static_cast<std::size_t>(length)), std::nullopt,
                         std::nullopt, std::nullopt});
}

void TfrmMain::easeLongTexts() {
    bool anyLong = false;
    for (QLineEdit* box : {edSrcBase, edSrcNum, edTrgPrecision, edTrgBase, edTrgNum}) {
        const bool isLong = box->text().size() > kSteadyCursorFrom;
        anyLong = anyLong || isLong;
        LayOutPlainly(*box, isLong);
    }
    // The application's setting: the boxes' line controls follow its change at once.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int wanted = anyLong ? 0 : flashTime;
    if (hints->cursorFlashTime() != wanted) hints->setCursorFlashTime(wanted);
}

void TfrmMain::showResultBoxMenu(const QPoint& pos) {
    // The box's usual entries, then the details.
    QMenu* menu = edTrgNum->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    guardPaste(*menu, *edTrgNum);
    menu->addSeparator();
    QAction* action = menu->addAction(QStringLiteral("Подробности…"));
    action->setObjectName(QStringLiteral("actDetails"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(action, &QAction::triggered, this, &TfrmMain::showDetails);
    menu->popup(edTrgNum->mapToGlobal(pos));
}

void TfrmMain::showDetails() {
    if (details == nullptr) {
        details = new TfrmDetails(this);
        connect(details, &TfrmDetails::checkRequested, this, &TfrmMain::checkAnswer);
    }
    // Sized and placed when it opens; while open, it keeps what the user made of it.
    if (!details->isVisible()) {
        showDetailsText();
        details->fitToText();
        placeBesideMe(*details);
        details->show();
    }
    details->raise();
    details->activateWindow();
}

void TfrmMain::placeBesideMe(QWidget& window) const {
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QRect me = frameGeometry();
    const QSize size = window.size();
    constexpr int kGap = 8;
    // Right of this window, left of it, below, above: the first place, once kept on the screen,
    // that covers the least of this window.
    const QPoint tries[] = {
        {me.right() + 1 + kGap, me.top()},
        {me.left() - kGap - size.width(), me.top()},
        {me.left(), me.bottom() + 1 + kGap},
        {me.left(), me.top() - kGap - size.height()},
    };
    QPoint best;
    qint64 leastCovered = -1;
    for (const QPoint& at : tries) {
        const QPoint placed = PlaceOnScreen(QRect(at, size), available);
        const QRect covered = QRect(placed, size).intersected(me);
        const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (leastCovered < 0 || area < leastCovered) {
            best = placed;
            leastCovered = area;
        }
    }
    window.move(best);
}

void TfrmMain::refreshDetails() {
    // A verdict speaks of the click before this one: it goes, the answer stays for a new check.
    if (details != nullptr) details->clearVerdict();
    // A closed details window is brought up to date when it opens again.
    if (details != nullptr && details->isVisible()) showDetailsText();
}

void TfrmMain::checkAnswer(const QString& answer) {
    // A click with a fault has no task to check: the verdict's place says what the click said.
    if (!lastClick) {
        details->showNoVerdict(FromLibraryText(std::string(kDetailsBeforeFirstClick)));
        return;
    }
    if (const std::optional<ClickFault>& fault = lastClick->outcome().fault) {
        details->showNoVerdict(FromLibraryText(fault->text));
        return;
    }
    // No exception may leave a slot; memory running out is said as a click says it.
    try {
        details->showVerdict(CheckAnswer(*lastClick, ToLibraryText(answer)), answer);
    } catch (const std::exception& e) {
        details->showNoVerdict(FromLibraryText(FaultOf(e).text));
    }
}

void TfrmMain::showDetailsText() {
    details->showText(FromLibraryText(lastClick ? ClickDetailsText(*lastClick)
                                                : std::string(kDetailsBeforeFirstClick)));
}

void TfrmMain::setErrorSink(ErrorSink sink) { errorSink = std::move(sink); }

void TfrmMain::showError(const ClickFault& fault) {
    const QString text = FromLibraryText(fault.text);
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

QPoint PlaceOnScreen(const QRect& window, const QRect& available) {
    // The far edges first, then the near ones: a window larger than the area keeps its top left
    // corner on it.
    int x = window.x();
    int y = window.y();
    if (x + window.width() > available.x() + available.width())
        x = available.x() + available.width() - window.width();
    if (y + window.height() > available.y() + available.height())
        y = available.y() + available.height() - window.height();
    x = std::max(x, available.x());
    y = std::max(y, available.y());
    return {x, y};
}
