/*
 * Holds one download's description and its request in flight behind one mutex, and its stop flags
 * as atomics. The manager and a downloader share it by pointer; the last one to let go runs the
 * destructor, which decides the fate of the partial file.
 */
#include "desktop/download/DownloadTask.h"

#include <QFile>

#include "core/JournalSender.h"
#include "webapi/WebApiInfo.h"

DownloadTask::DownloadTask(const DownloadInfo &info) : m_Info(info) {}

DownloadTask::~DownloadTask()
{
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG, "destruct!");
    // Abort leaves the keep-file flag alone, so a cancelled or failed task takes its partial file
    // with it.
    if (!IsKeepFile()) {
        const QString partial = m_Info.GetPartialFilePath();
        if (!partial.isEmpty())
            QFile::remove(partial);
    }
    std::lock_guard<std::mutex> locker(m_Mutex);
    m_pWebApiInfo.reset();
}

void DownloadTask::RegisterMetaTypes()
{
    // Queued calls and signals between threads copy their arguments by these names.
    qRegisterMetaType<DownloadTaskPtr>("DownloadTaskPtr");
    qRegisterMetaType<DownloadInfo>("DownloadInfo");
    qRegisterMetaType<DOWNLOAD_TASK_STATUS>("DOWNLOAD_TASK_STATUS");
}

void DownloadTask::Abort()
{
    // The flag goes first, so that code woken by the aborted request already finds the task
    // invalid.
    m_blValid.storeRelease(false);
    // Held across the abort: SetWebApiInfo cannot swap the request out and release it meanwhile.
    std::lock_guard<std::mutex> locker(m_Mutex);
    if (m_pWebApiInfo)
        m_pWebApiInfo->Abort();
}

void DownloadTask::Pause()
{
    // Set before the valid flag is cleared, so a thread that sees the task invalid also sees that
    // the file is to be kept.
    m_blKeepFile.storeRelease(true);
    m_blValid.storeRelease(false);
    std::lock_guard<std::mutex> locker(m_Mutex);
    if (m_pWebApiInfo)
        m_pWebApiInfo->Abort();
}

void DownloadTask::SetWebApiInfo(QSharedPointer<WebApiInfo> info)
{
    QSharedPointer<WebApiInfo> old;
    std::unique_lock<std::mutex> locker(m_Mutex);
    old.swap(m_pWebApiInfo);
    m_pWebApiInfo = std::move(info);
    locker.unlock();
    // The old record is released outside the lock: its destructor deletes its reply.
}

DownloadInfo DownloadTask::GetInfo() const
{
    std::lock_guard<std::mutex> locker(m_Mutex);
    return m_Info;
}

void DownloadTask::SetInfo(const DownloadInfo &info)
{
    std::lock_guard<std::mutex> locker(m_Mutex);
    m_Info = info;
}

void DownloadTask::DropSecrets()
{
    std::lock_guard<std::mutex> locker(m_Mutex);
    m_Info.m_JsonParams = m_Info.ParamsWithoutSecrets();
}

QSharedPointer<const Json::Value> DownloadTask::GetEncInfo() const
{
    std::lock_guard<std::mutex> locker(m_Mutex);
    return m_pEncInfo;
}

void DownloadTask::SetEncInfo(const Json::Value &info)
{
    // Built outside the lock and never changed afterwards; a reader keeps its own pointer even if
    // a later call replaces the value.
    QSharedPointer<const Json::Value> value(new Json::Value(info));
    std::lock_guard<std::mutex> locker(m_Mutex);
    m_pEncInfo = value;
}

int DownloadTask::GetStatus() const
{
    std::lock_guard<std::mutex> locker(m_Mutex);
    return m_Info.m_Status;
}

void DownloadTask::SetStatus(int status)
{
    std::lock_guard<std::mutex> locker(m_Mutex);
    m_Info.m_Status = status;
}

qint64 DownloadTask::GetFileSize() const
{
    std::lock_guard<std::mutex> locker(m_Mutex);
    return m_Info.m_FileSizeByte;
}

void DownloadTask::SetFileSize(qint64 bytes)
{
    std::lock_guard<std::mutex> locker(m_Mutex);
    m_Info.m_FileSizeByte = bytes;
}
