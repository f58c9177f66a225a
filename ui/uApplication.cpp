#include "ui/uApplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "boxes/Memory.h"

bool LoadPlatformTranslation(QApplication& app) {
    // Owned by the application, so it lives as long as the texts it translates.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

bool PrepareApplication(QApplication& app) {
    InstallOutOfMemoryHook();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileId));
    return LoadPlatformTranslation(app);
}
