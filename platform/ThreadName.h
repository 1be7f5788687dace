#pragma once
// Names the calling thread for the journal (QThread object name) and for debuggers (the
// kernel's 15-character thread name).
#include <QString>

class QThread;

class ThreadName
{
public:
    static void SetCurrent(const QString &name);
    // Names a QThread before it starts; the kernel name is applied when it runs.
    static void Set(QThread *thread, const QString &name);
};
