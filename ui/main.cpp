// radixconv: the window program. Reads no command line (Qt's own platform options aside),
// environment, settings or files.
#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "ui/uMain.h"

namespace {

// Qt ends the process with abort() and several lines of advice when no platform can start,
// which is what happens without a display. While the application object is being built, Qt's
// messages are held back: a fatal one becomes one clear line and a plain failure exit; the
// others are passed on once the application is up.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler passOnHandler = nullptr;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(
            "radixconv: cannot open the window: no display is available "
            "(DISPLAY is not set or cannot be reached)\n",
            stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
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

    TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
