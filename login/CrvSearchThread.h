#pragma once
// The low-priority thread the LAN server search runs on.

#include <QThread>

class CrvSearchThread : public QThread
{
    Q_OBJECT
public:
    static void CreateInstance();
    static CrvSearchThread *GetInstance();
    static void FreeInstance();

private:
    explicit CrvSearchThread(QObject *parent = nullptr) : QThread(parent) {}
    static CrvSearchThread *m_pThread;
};
