#include "desktop/download/FileDownloader.h"

#include <QHash>
#include <QNetworkRequest>
#include <QUrl>

#include "core/JournalSender.h"
#include "desktop/download/DownloadReplyCheck.h"
#include "desktop/download/FileOperateVtryc.h"
#include "webapi/BorvWebApi.h"
#include "webapi/WebApiInfo.h"

FileDownloader::FileDownloader() : QObject(nullptr)
{
    DownloadTask::RegisterMetaTypes();
    m_pWebApi = new BorvWebApi(this, true);
    m_pFileOperate = new FileOperateVtryc(this);
    connect(this, &FileDownloader::SigStartDownload, this, &FileDownloader::SlotDownloadStart);
    connect(m_pWebApi, &BorvWebApi::SigRequestProgress, this, &FileDownloader::SlotReadProgress);
    connect(m_pWebApi, &BorvWebApi::SigFinished, this, &FileDownloader::SlotRequestFinished);
    connect(m_pWebApi, &BorvWebApi::SigReplyHeaders, this, &FileDownloader::SlotReplyHeaders);
    connect(m_pFileOperate, &FileOperateBase::SigFileSize, this, &FileDownloader::SlotUpdateFileSize);
    connect(m_pFileOperate, &FileOperateBase::SigFileWritten, this, &FileDownloader::SlotUpdateProgress);
}

FileDownloader::~FileDownloader() = default;

FileDownloader::RequestKind FileDownloader::GetRequestKind(int fileType)
{
    static const QHash<int, RequestKind> table{
        {DOWNLOAD_FILE_SNAPSHOT, {"BORV.Vantory.SnapShot", "Download", 1}},
        {DOWNLOAD_FILE_RECORDING, {"BORV.Vantory.Recording", "Download", 4}},
        {DOWNLOAD_FILE_RECORDING_INCOMPLETE, {"BORV.Vantory.Recording", "Download", 4}},
        {DOWNLOAD_FILE_RECORDING_PART, {"BORV.Vantory.Recording", "Download", 4}},
        {DOWNLOAD_FILE_RANGE_EXPORT, {"BORV.Vantory.Recording", "OnRangeExportDone", 6}},
        {DOWNLOAD_FILE_CRYPTO_KEY, {"BORV.Core.Share.Crypto.Key", "export", 1}},
        {DOWNLOAD_FILE_LOG, {"BORV.Vantory.Log", "Download", 3}},
        {DOWNLOAD_FILE_EVENT_LOG, {"BORV.Vantory.Log", "DownloadEvent", 1}},
        {DOWNLOAD_FILE_USER_REPORT, {"BORV.Vantory.UserPrivilege", "Download", 1}},
        {DOWNLOAD_FILE_ACTION_RULE_HISTORY, {"BORV.Vantory.ActionRule", "DownloadHistory", 1}},
        {DOWNLOAD_FILE_DOOR_LOG, {"BORV.Vantory.AxisAcsCtrler", "DownloadLog", 1}},
        {DOWNLOAD_FILE_URL, {QString(), QString(), 0}},
        {DOWNLOAD_FILE_ARCHIVING_HISTORY, {"BORV.Vantory.Archiving.Pull", "DownloadHistory", 1}},
        {DOWNLOAD_FILE_IOMODULE_LOG, {"BORV.Vantory.IOModule", "DownloadLog", 1}},
        {DOWNLOAD_FILE_INTERCOM_LOG, {"BORV.Vantory.Camera.Intercom", "DownloadLog", 1}},
        {DOWNLOAD_FILE_TRANSACTION_LOG, {"BORV.Vantory.Transactions.Transaction", "DownloadLog", 1}},
        {DOWNLOAD_FILE_TRANSACTION_RECORDING, {"BORV.Vantory.Transactions.Transaction", "Download", 2}},
        {DOWNLOAD_FILE_ANALYTICS_REPORT, {"BORV.Vantory.IVA.Report", "Download", 1}},
        {DOWNLOAD_FILE_EMAP_IMAGE, {"BORV.Vantory.Emap.Image", "Download", 1}},
    };
    return table.value(fileType, RequestKind{QString(), QStringLiteral("Download"), 1});
}

QSharedPointer<WebApiInfo> FileDownloader::MakeRequest(const DownloadInfo &info, qint64 resumeOffset,
                                                       const Json::Value *encInfo)
{
    QSharedPointer<WebApiInfo> request;
    if (info.m_FileType == DOWNLOAD_FILE_URL) {
        request.reset(new WebApiInfo(QNetworkRequest(QUrl(info.m_Url)), {}, {}));
    } else {
        const RequestKind kind = GetRequestKind(info.m_FileType);
        request.reset(new WebApiInfo(kind.api, kind.method, kind.version, info.m_CrvId, info.m_JsonParams, {}, {},
                                     info.m_EncryptedNames, nullptr, BorvWebApi::REDIRECT_DOWNLOAD_FILE));
        if (encInfo && !info.m_EncryptedNames.isEmpty())
            request->SetEncInfo(*encInfo);
    }
    if (resumeOffset > 0)
        request->AddExtraHeader(QByteArrayLiteral("Range"), "bytes=" + QByteArray::number(resumeOffset) + "-");
    return request;
}

bool FileDownloader::IsImageTask(const DownloadInfo &info)
{
    return info.m_FileType == DOWNLOAD_FILE_SNAPSHOT && !info.m_SnapshotData.isEmpty();
}

void FileDownloader::SlotSetDestinationInfo(BorvConnectionInfo Info)
{
    m_pWebApi->SlotSetDestinationInfo(Info);
}

void FileDownloader::SlotStart(DownloadTaskPtr pInfo)
{
    if (!pInfo || m_pTask) {
        // The manager hands a downloader one task at a time; the running one goes on.
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Downloader busy or no task; task refused");
        emit SigFinished(false);
        return;
    }
    if (pInfo->GetStatus() != DOWNLOAD_TASK_WAITING) {
        // Paused or cancelled after the manager sent it: nothing is touched.
        emit SigFinished(false);
        return;
    }
    const DownloadInfo info = pInfo->GetInfo();
    m_pTask = pInfo;
    m_pRequest.reset();
    m_fileName = info.m_FileName;
    m_headersSeen = false;
    m_refused = false;
    m_writeFailed = false;
    m_announced = -1;
    m_written = 0;
    m_pFileOperate->ConnectValidFlag(pInfo->ValidFlag());
    const QString partial = info.GetPartialFilePath();
    if (partial.isEmpty()) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "[%s] is no file name in a download folder",
                 m_fileName.toUtf8().constData());
        // Nothing was opened, and the task's destructor finds no partial file of such a name.
        m_pTask.reset();
        m_pFileOperate->CleanUp();
        emit SigFinished(false);
        return;
    }
    if (!m_pFileOperate->Open(partial, pInfo->GetResumeOffset())) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_NOTICE, "[%s] open failed", m_fileName.toUtf8().constData());
        CleanUp(false);
        return;
    }
    SlotUpdateProgress(0);
    if (IsImageTask(info)) {
        WriteImage(info);
        return;
    }
    StartWebApiDownload();
}

void FileDownloader::WriteImage(const DownloadInfo &info)
{
    emit SigStartDownload();
    // Nothing is received: the picture at hand stands for an accepted reply.
    m_headersSeen = true;
    if (!m_pFileOperate->WriteSnapeshot(info.m_SnapshotData, info.m_SnapshotFormat)) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_NOTICE, "[%s] picture not written", m_fileName.toUtf8().constData());
        m_writeFailed = true;
    } else {
        SlotUpdateFileSize(m_written);
    }
    CleanUp(!m_writeFailed);
}

void FileDownloader::StartWebApiDownload()
{
    const DownloadTaskPtr task = m_pTask;
    emit SigStartDownload();
    const DownloadInfo info = task->GetInfo();
    const QSharedPointer<const Json::Value> encInfo = task->GetEncInfo();
    const QSharedPointer<WebApiInfo> request = MakeRequest(info, task->GetResumeOffset(), encInfo.data());
    m_pRequest = request;
    // The worker lives on this thread: the body is made when SendWebApi returns.
    m_pWebApi->SendWebApi(request);
    if (!info.m_EncryptedNames.isEmpty()) {
        task->DropSecrets();
        const QSharedPointer<Json::Value> params = request->GetParams();
        if (params && params->isObject()) {
            for (const std::string &name : info.m_EncryptedNames)
                params->removeMember(name);
        }
    }
    if (m_pTask != task)
        return;  // refused at once and already finished
    task->SetWebApiInfo(request);
    // A pause or cancel that came before the request was stored could not abort it.
    if (!task->IsValid())
        request->Abort();
}

void FileDownloader::SlotReplyHeaders(int HttpStatus, QByteArray ContentRange, bool RequestError)
{
    if (!m_pTask || m_headersSeen)
        return;
    m_headersSeen = true;
    switch (DownloadReplyCheck::Judge(HttpStatus, ContentRange, RequestError, m_pTask->GetResumeOffset())) {
    case DownloadReplyCheck::VERDICT_APPEND:
        break;
    case DownloadReplyCheck::VERDICT_RESTART:
        // The server ignored the range and sends the whole file: it replaces the partial one.
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_NOTICE, "[%s] range not served, restarting from byte 0",
                 m_fileName.toUtf8().constData());
        m_pTask->SetResumeOffset(0);
        m_pTask->SetReceivedBytes(0);
        m_written = 0;
        if (!m_pFileOperate->Open(m_pFileOperate->GetFileName(), 0)) {
            HandleWriteError();
            return;
        }
        SlotUpdateProgress(0);
        break;
    case DownloadReplyCheck::VERDICT_REFUSE:
        Refuse(RequestError ? "request error" : "status", HttpStatus);
        break;
    }
}

void FileDownloader::SlotReadProgress(QByteArray Data, qint64 BytesRead, qint64 TotalBytes)
{
    Q_UNUSED(BytesRead);
    if (!m_pTask || m_refused || m_writeFailed)
        return;
    if (!m_headersSeen) {
        // Only an HTTP reply says what its body is.
        Refuse("no status", 0);
        return;
    }
    if (TotalBytes > 0) {
        m_announced = TotalBytes;
        SlotUpdateFileSize(TotalBytes);
    }
    if (!m_pFileOperate->Write(Data))
        HandleWriteError();
}

void FileDownloader::SlotUpdateProgress(qint64 written)
{
    if (!m_pTask)
        return;
    m_written += written;
    m_pTask->AddReceivedBytes(written);
    const qint64 received = m_pTask->GetReceivedBytes();
    const qint64 elapsedMs = m_pTask->Timer().isValid() ? m_pTask->Timer().elapsed() : 0;
    const double speed = elapsedMs > 0 ? double(received) * 1000.0 / double(elapsedMs) : 0.0;
    emit SigDownloadProgress(speed, m_pTask->GetResumeOffset() + received);
}

void FileDownloader::SlotUpdateFileSize(qint64 size)
{
    if (!m_pTask)
        return;
    const qint64 total = size + m_pTask->GetResumeOffset();
    if (total != m_pTask->GetFileSize()) {
        m_pTask->SetFileSize(total);
        emit SigFileSizeChanged(total);
    }
}

void FileDownloader::SlotRequestFinished(QNetworkReply::NetworkError Error)
{
    if (!m_pTask)
        return;
    CleanUp(Error == QNetworkReply::NoError);
}

void FileDownloader::SlotDownloadStart()
{
    if (m_pTask)
        m_pTask->Timer().start();
}

void FileDownloader::HandleWriteError()
{
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_NOTICE, "[%s] write failed", m_fileName.toUtf8().constData());
    m_writeFailed = true;
    m_pFileOperate->Close();
    if (m_pRequest)
        m_pRequest->Abort();
}

void FileDownloader::Refuse(const char *why, int detail)
{
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_NOTICE, "[%s] reply refused (%s %d)", m_fileName.toUtf8().constData(), why,
             detail);
    m_refused = true;
    if (m_pRequest)
        m_pRequest->Abort();
}

void FileDownloader::CleanUp(bool success)
{
    const DownloadTaskPtr task = m_pTask;
    if (!task)
        return;
    bool ok = success && m_headersSeen && !m_refused && !m_writeFailed;
    if (ok && m_announced > 0 && m_written < m_announced) {
        // Ended early without an error (or the writer stopped for a pause): not the file.
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_NOTICE, "[%s] %lld of %lld bytes written", m_fileName.toUtf8().constData(),
                 static_cast<long long>(m_written), static_cast<long long>(m_announced));
        ok = false;
    }
    bool remove = !task->IsKeepFile();
    if (ok) {
        QString path = m_pFileOperate->GetFileName();
        path.chop(DownloadInfo::PartialSuffix().size());
        if (m_pFileOperate->Rename(path)) {
            // The partial name is free again: the task must not delete a later file of it.
            task->SetKeepFile(true);
        } else {
            VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_NOTICE, "[%s] rename failed", m_fileName.toUtf8().constData());
            ok = false;
            remove = true;
        }
    }
    if (!ok) {
        if (remove) {
            m_pFileOperate->Remove();
            task->SetKeepFile(true);
        } else {
            m_pFileOperate->Close();
        }
    }
    if (m_pRequest) {
        // The reply lives on this thread and ends with it: the record, which the task may keep
        // beyond the downloader, lets go of it.
        if (QNetworkReply *reply = m_pRequest->GetNetWorkReply()) {
            m_pRequest->SetNetWorkReply(nullptr);
            reply->deleteLater();
        }
    }
    m_pTask.reset();
    m_pRequest.reset();
    m_pFileOperate->CleanUp();
    emit SigFinished(ok);
}
