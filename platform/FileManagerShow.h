#pragma once
// Shows a file in the desktop's file manager with the file selected, through the session bus's
// "org.freedesktop.FileManager1" service ("ShowItems" with the file's URI); the bus starts the
// file manager when it is not running yet. Best effort: when there is no session bus, or the
// call fails (no file manager on the bus or installed, a bare X server has neither), fallback
// runs instead, at once or when the bus answers, and the caller opens the folder itself there.
// Asynchronous: never waits for the bus or the file manager. Any thread with an event loop;
// fallback runs on the calling thread. Used from the GUI thread.

#include <QString>
#include <functional>

class FileManagerShow
{
public:
    static void ShowItem(const QString &filePath, std::function<void()> fallback);
};
