// radixconv: the window program. Reads no command line (Qt's own platform options aside),
// environment, settings or files.
#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "ui/uApplication.h"
#include "ui/uMain.h"

namespace {

// Qt ends the process with abort() and several lines of advice when no platform can start.
// While the application object is being built, Qt's messages are held back. A fatal one ends the
// program with a plain failure exit and one clear line when the display is missing or cannot be
// reached; for any other failure (a platform plugin that is missing or broken) with Qt's own
// reason: the messages held so far, which name what failed, and the fatal text. Messages that
// are not fatal are passed on once the application is up.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler passOnHandler = nullptr;

// How Qt's X11 and Wayland platforms report a display they cannot reach: a warning before the
// fatal message, in their own words.
bool SaysNoDisplay(const QString& text) {
    return text.contains(QLatin1String("could not connect to display")) ||
           text.contains(QLatin1String("Failed to create wl_display"));
}

[[noreturn]] void FailToStart(const QString& fatalText) {
    bool noDisplay = SaysNoDisplay(fatalText);
    for (const HeldMessage& m : std::as_const(heldMessages))
        noDisplay = noDisplay || SaysNoDisplay(m.text);
    if (noDisplay) {
        std::fputs(
            "radixconv: cannot open the window: no display is available "
            "(DISPLAY is not set or cannot be reached)\n",
            stderr);
    } else {
        QString reason;
        for (const HeldMessage& m : std::as_const(heldMessages)) {
            if (m.type == QtDebugMsg || m.type == QtInfoMsg) continue;
            reason += m.text.trimmed() + u'\n';
        }
        reason += fatalText.trimmed() + u'\n';
        std::fputs("radixconv: cannot open the window: ", stderr);
        std::fputs(reason.toLocal8Bit().constData(), stderr);
    }
    std::fflush(stderr);
    std::_Exit(1);
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) FailToStart(text);
    heldMessages.push_back({type, QByteArray(context.category), text});
}

void PassOnHeldMessages() {
    if (passOnHandler == nullptr) return;
    for (const HeldMessage& m : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        passOnHandler(m.type, context, m.text);
    }
    heldMessages.clear();
}

}  // namespace

int main(int argc, char** argv) {
    passOnHandler = qInstallMessageHandler(HoldStartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(passOnHandler);
    PassOnHeldMessages();
    PrepareApplication(app);

    // The menu entry's picture, in the sizes a title bar and a task switcher ask for.
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icon/radixconv-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
