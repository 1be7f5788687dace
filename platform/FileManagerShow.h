#pragma once
// Shows a file in the desktop's file manager with the file selected, through the session bus's
// "org.freedesktop.FileManager1" service ("ShowItems" with the file's URI). Best effort: false
// at once when no session bus or no such service answers (a bare X server has neither), and the
// caller then opens the folder itself. Asynchronous: never waits for the file manager. Any
// thread with an event loop; used from the GUI thread.

#include <QString>

class FileManagerShow
{
public:
    static bool ShowItem(const QString &filePath);
};
