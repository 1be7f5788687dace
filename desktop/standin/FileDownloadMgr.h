#pragma once
// Stand-in: the download manager, as far as the main dialog uses it around sign-in and sign-out.
// Replaced by the download manager of the file downloads and exports layer; until then it holds
// no download of its own: its number of unfinished tasks is whatever SetUncompletedTaskNumber
// gave it (0 at start). GUI thread only.

#include <QObject>
#include <QString>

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

signals:
    // A download or export task was added; every task not paused has finished.
    void SigNewTaskCreated();
    void SigAllNonPausedTaskFinished();

private:
    FileDownloadMgr() = default;
    int m_uncompleted = 0;
};
