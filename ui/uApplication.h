#pragma once
// What the application object needs before the window opens, shared by the program and the tests.
#include <QString>

class QApplication;

// The menu entry's id (packaging/): docks and Wayland sessions link the window to that entry
// and its icon.
inline constexpr char kDesktopFileId[] = "io.github.radixconv.Radixconv";

// Qt's own texts (the edit boxes' context menus, the error box's button) in Russian like the
// window's, whatever the system's language: Qt's Russian translation from Qt's translations
// folder. Returns false, and leaves Qt's English, where that file is missing.
bool LoadPlatformTranslation(QApplication& app);

// The translation, the desktop file id, and memory running out in the details' exact arithmetic
// as std::bad_alloc (boxes/Memory.h), which the window answers. Returns whether the translation
// was loaded.
bool PrepareApplication(QApplication& app);
