#pragma once
// The low-priority thread the LAN server search runs on, one per process. The start-up makes it
// without starting it: nothing searches before the user opens the server list, and a thread
// started before the sign-in window's first frame waits there for the dynamic loader's lock while
// other threads load libraries. GetInstance starts it at its first call, so that a search moved
// onto it finds its event loop running; FreeInstance ends and deletes it, started or not.
// Threads: GUI thread.

#include <QThread>

class CrvSearchThread : public QThread
{
    Q_OBJECT
public:
    static void CreateInstance();
    // The thread, started; null before CreateInstance and after FreeInstance.
    static CrvSearchThread *GetInstance();
    // Whether CreateInstance made it (without starting it).
    static bool Exists();
    static void FreeInstance();

private:
    explicit CrvSearchThread(QObject *parent = nullptr) : QThread(parent) {}
    static CrvSearchThread *m_pThread;
};
