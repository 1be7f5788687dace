#include "platform/ThreadName.h"

#include <pthread.h>

#include <QThread>

void ThreadName::SetCurrent(const QString &name)
{
    QThread::currentThread()->setObjectName(name);
    pthread_setname_np(pthread_self(), name.toUtf8().left(15).constData());
}

void ThreadName::Set(QThread *thread, const QString &name)
{
    // QThread gives the kernel thread its object name when the thread starts.
    thread->setObjectName(name);
}
