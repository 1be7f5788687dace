#pragma once
// The run-time object of one queued or running download: its description plus the state of
// the transfer. Always held through DownloadTaskPtr (meta-type "DownloadTaskPtr"), shared by
// the download manager on the GUI thread and one downloader on the download thread.
//
// Threads: the description's fixed members (type, call, names, folder) are set before the task
// is queued and only read afterwards, but for the secrets, which the downloader drops under the
// mutex once its request is out; the encryption information is set by the manager before the
// task goes to a downloader. Status and size, which both threads change, are read
// and written under the task's mutex, as is the request in flight. The valid flag, the
// keep-file flag and the byte counters are atomic. Abort and Pause never wait for the
// downloader: they flip the flags and abort the request; the file writer stops within one
// piece. The timer belongs to the downloader's thread.
//
// At destruction the partial file is deleted unless the keep-file flag is set: by Pause, by a
// successful end, or by the downloader once it has removed the file itself.

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QMetaType>
#include <mutex>
#include <QSharedPointer>

#include "desktop/download/DownloadInfo.h"

class WebApiInfo;

class DownloadTask
{
public:
    explicit DownloadTask(const DownloadInfo &info = DownloadInfo());
    ~DownloadTask();
    DownloadTask(const DownloadTask &) = delete;
    DownloadTask &operator=(const DownloadTask &) = delete;

    // Registers "DownloadTaskPtr", "DownloadInfo" and "DOWNLOAD_TASK_STATUS" (idempotent).
    static void RegisterMetaTypes();

    // Stops for good: the valid flag is cleared, then the request aborted.
    void Abort();
    // Stops and keeps the partial file: keep-file set, valid flag cleared, request aborted.
    void Pause();
    void SetWebApiInfo(QSharedPointer<WebApiInfo> info);

    // A copy of the description (status and size as they stand).
    DownloadInfo GetInfo() const;
    void SetInfo(const DownloadInfo &info);
    // Removes the secret members of the description's parameters (once the request is out).
    void DropSecrets();
    // The host's encryption information the request of a download with secrets needs; null
    // until the manager has fetched it.
    QSharedPointer<const Json::Value> GetEncInfo() const;
    void SetEncInfo(const Json::Value &info);
    int GetStatus() const;
    void SetStatus(int status);
    qint64 GetFileSize() const;
    void SetFileSize(qint64 bytes);

    bool IsValid() const { return m_blValid.loadAcquire(); }
    QAtomicInteger<bool> *ValidFlag() { return &m_blValid; }
    bool IsKeepFile() const { return m_blKeepFile.loadAcquire(); }
    void SetKeepFile(bool keep) { m_blKeepFile.storeRelease(keep); }

    // Bytes already in the partial file when this run began.
    qint64 GetResumeOffset() const { return m_ResumeOffset.loadAcquire(); }
    void SetResumeOffset(qint64 bytes) { m_ResumeOffset.storeRelease(bytes); }
    // Bytes written during this run.
    qint64 GetReceivedBytes() const { return m_ReceivedBytes.loadAcquire(); }
    void SetReceivedBytes(qint64 bytes) { m_ReceivedBytes.storeRelease(bytes); }
    void AddReceivedBytes(qint64 bytes) { m_ReceivedBytes.fetchAndAddOrdered(bytes); }

    // Started when the transfer starts (downloader's thread only); gives the speed.
    QElapsedTimer &Timer() { return m_Timer; }

private:
    mutable std::mutex m_Mutex;
    DownloadInfo m_Info;
    QSharedPointer<WebApiInfo> m_pWebApiInfo;
    QSharedPointer<const Json::Value> m_pEncInfo;
    QAtomicInteger<bool> m_blValid{true};
    QAtomicInteger<bool> m_blKeepFile{false};
    QElapsedTimer m_Timer;
    QAtomicInteger<qint64> m_ReceivedBytes{0};
    QAtomicInteger<qint64> m_ResumeOffset{0};
};

typedef QSharedPointer<DownloadTask> DownloadTaskPtr;
Q_DECLARE_METATYPE(DownloadTaskPtr)
