#pragma once
// Stand-in: the download manager, as far as the main dialog uses it around sign-in and sign-out.
// Replaced by the download manager of the file downloads and exports layer; until then it holds
// no download of its own: its number of unfinished tasks is whatever SetUncompletedTaskNumber
// gave it (0 at start). InsertTask keeps the task (GetTasks) and answers its notify slot with
// true, queued, as the real manager does once the download file exists; nothing is fetched.
// GUI thread only.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include "desktop/download/DownloadInfo.h"

#include "desktop/standin/StandInSingleton.h"
#include "desktop/standin/StandInTrace.h"

class FileDownloadMgr : public QObject, public StandInSingleton<FileDownloadMgr>
{
    Q_OBJECT
    friend class StandInSingleton<FileDownloadMgr>;

public:
    void BeforeSignedIn() { StandInTrace::Add(QStringLiteral("FileDownloadMgr::BeforeSignedIn")); }
    void BeforeSignedOut() { StandInTrace::Add(QStringLiteral("FileDownloadMgr::BeforeSignedOut")); }
    int UncompletedTaskNumber() const { return m_uncompleted; }
    void SetUncompletedTaskNumber(int count) { m_uncompleted = count; }
    void InsertTask(DownloadInfo info)
    {
        StandInTrace::Add(QStringLiteral("FileDownloadMgr::InsertTask"));
        m_tasks.append(info);
        if (info.m_pNotifyReceiver && !info.m_NotifyMethod.isEmpty()) {
            QMetaObject::invokeMethod(info.m_pNotifyReceiver.data(), info.m_NotifyMethod.toLatin1().constData(),
                                      Qt::QueuedConnection, Q_ARG(bool, true));
        }
    }
    const QList<DownloadInfo> &GetTasks() const { return m_tasks; }
    void ClearTasks() { m_tasks.clear(); }

signals:
    // A download or export task was added; every task not paused has finished.
    void SigNewTaskCreated();
    void SigAllNonPausedTaskFinished();

private:
    FileDownloadMgr() = default;
    int m_uncompleted = 0;
    QList<DownloadInfo> m_tasks;
};
