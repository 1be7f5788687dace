#pragma once
// Carries out one download at a time: given a waiting task, opens its partial file at the
// resume offset, sends the server call its file type names (or a plain GET of its URL), with
// "Range: bytes=<offset>-" when it resumes, streams the reply into the file, and at the end
// gives the file its final name or removes it, then reports once.
//
// Contract: exactly one SigFinished per SlotStart, after which the downloader holds no task.
// Once the request of a task with secrets is out, the task and the request record no longer
// hold them.
// SigStartDownload comes once per task before the request goes out; SigDownloadProgress once
// at the start and after every written piece; SigFileSizeChanged whenever the total changes.
// The reply is judged by its status line and headers before a byte is written
// (DownloadReplyCheck): a refused reply (another status, "x-request-error", a 206 that does
// not start at the offset), a body shorter than announced, a write error or a failed rename
// fail the transfer and remove the partial file; a 200 to a ranged request restarts the file
// from byte 0. A snapshot task that carries its picture (IsImageTask) sends nothing: the file
// writer decodes the picture into the partial file, which then ends like a received one. A paused task (keep-file set) keeps its partial file on any failure. Only a
// complete, accepted reply becomes the final file, replacing a file of that name.
//
// Threads: a QObject without parent that the download manager moves to its download thread,
// with its own web-API worker in download mode and its own file writer as children; the
// manager reaches it by queued calls only. The GUI thread may pause or cancel the task at any
// moment through the task itself.

#include <QNetworkReply>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "desktop/download/DownloadTask.h"
#include "webapi/BorvConnectionInfo.h"

class BorvWebApi;
class FileOperateBase;
class WebApiInfo;

class FileDownloader : public QObject
{
    Q_OBJECT
public:
    // The server call of a file type: api, method and version (type 12 has none: a plain GET;
    // an unknown type an empty api, "Download", version 1).
    struct RequestKind
    {
        QString api;
        QString method;
        int version = 1;
    };

    FileDownloader();
    ~FileDownloader() override;

    static RequestKind GetRequestKind(int fileType);
    // The request record of a description: the call of its file type with its parameters and
    // server id, marked as a file download for the redirect, or a GET of its URL; the header
    // "Range: bytes=<offset>-" when resumeOffset is positive. The description's secret members
    // are named for encryption; with the host's encryption information they travel only inside
    // the encrypted block, without it not at all.
    static QSharedPointer<WebApiInfo> MakeRequest(const DownloadInfo &info, qint64 resumeOffset,
                                                  const Json::Value *encInfo = nullptr);
    // A snapshot held as image data (a picture the server did not keep) rather than fetched.
    static bool IsImageTask(const DownloadInfo &info);

signals:
    void SigDownloadProgress(double EstimatedSpeedBps, qint64 WrittenBytes);
    void SigFileSizeChanged(qint64 TotalBytes);
    void SigStartDownload();
    void SigFinished(bool blSuccess);

public slots:
    void SlotSetDestinationInfo(BorvConnectionInfo Info);
    void SlotReadProgress(QByteArray Data, qint64 BytesRead, qint64 TotalBytes);
    void SlotRequestFinished(QNetworkReply::NetworkError Error);
    void SlotDownloadStart();
    void SlotStart(DownloadTaskPtr pInfo);
    void SlotReplyHeaders(int HttpStatus, QByteArray ContentRange, bool RequestError);

private:
    void SlotUpdateFileSize(qint64 size);
    void SlotUpdateProgress(qint64 written);
    void StartWebApiDownload();
    void WriteImage(const DownloadInfo &info);
    void CleanUp(bool success);
    void HandleWriteError();
    void Refuse(const char *why, int detail);

    BorvWebApi *m_pWebApi = nullptr;
    FileOperateBase *m_pFileOperate = nullptr;
    DownloadTaskPtr m_pTask;
    QSharedPointer<WebApiInfo> m_pRequest;
    QString m_fileName;          // for the journal
    bool m_headersSeen = false;  // the reply's status was judged
    bool m_refused = false;
    bool m_writeFailed = false;
    qint64 m_announced = -1;     // the reply's body size, -1 when unknown
    qint64 m_written = 0;        // body bytes written during this run
};
