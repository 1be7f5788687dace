#pragma once
// Fetches one client installer into "<save path>.download" (readable by its owner only, 0600),
// resumes a broken attempt of the same file with a range request, tests the finished file against
// the expected digest and only then gives it its final name; a file already there of that name
// is never replaced (the download fails and its partial file is removed).
//
// The digest is required: 32 hex digits are MD5, 64 are SHA-256 (either letter case); with none,
// or any other form, Download() fails at once, before any file or request. The digest grows
// with every piece written, so the finished file is never read again; what an earlier attempt
// wrote is read once, on a worker thread, before the rest is asked for. Only https is fetched,
// also on every redirect hop (a hop elsewhere fails like a network error); at most 33 redirects
// are followed; 30 s without data end the download. On a resume, a 206 whose range starts at
// the partial file's size appends; a 200 starts the file again from byte 0; a refused range
// (416: the partial file already holds every byte, but the transfer ended before the test) keeps
// the partial file when it passes the test and else starts it again from byte 0; any other range
// fails and removes the partial file.
// Bodies of redirects and error replies never reach the file. After Download() returned true
// exactly one of SigFinished and SigError follows unless the downloader is destroyed first;
// when it returns false it has emitted SigError.
// The partial file stays after a network failure (for a resume) and is removed after a failed
// test, a failed rename and ClearTmpFile. GUI thread only.

#include <QCryptographicHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

class UpdateDownloader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 30000;
    static constexpr int kMaxRedirects = 33;

    explicit UpdateDownloader(QObject *parent = nullptr);
    ~UpdateDownloader() override;

    void SetDownloadUrl(const QString &url) { m_url = url; }
    void SetSavePath(const QString &path) { m_savePath = path; }
    void SetExpectChecksum(const QString &checksum) { m_checksum = checksum; }
    bool Download();
    void ClearTmpFile();
    QString GetTmpFilePath() const { return m_savePath + QStringLiteral(".download"); }
    qint64 GetResumeOffset() const { return m_resumeOffset; }
    int GetRedirectCount() const { return m_redirectCount; }
    // The last SigError was a file that arrived whole but did not match its checksum (a damaged
    // or altered file, not a failed connection).
    bool IsChecksumError() const { return m_checksumError; }
    // For tests: the inactivity time-out.
    void SetTimeoutMs(int ms) { m_timer.setInterval(ms); }

signals:
    void SigFinished();
    void SigError();
    void SigDownloadProgress(qint64 BytesReceived, qint64 BytesTotal);
    void SigAbortRequest();

public slots:
    void SlotWriteToDownloadFile();
    void SlotCheckDownloadResult();
    void SlotAdjustDownloadProgress(qint64 received, qint64 total);
    void SlotAbort();

private:
    // Forgets the current attempt (file, digest, offset, redirects, a digest being made).
    void ResetAttempt();
    // Once the digest of what an earlier attempt wrote is made, asks for the rest; with none
    // (unreadable) the file starts again.
    void ContinueAfterPrefix(const std::shared_ptr<QCryptographicHash> &prefix, QCryptographicHash::Algorithm algorithm);
    // Empties the partial file, to be written again from byte 0.
    void RestartFile();
    void DoDownload();
    // Decides once per reply whether its body goes to the file (see the class comment).
    bool AcceptBody(QNetworkReply *reply);
    int CheckRedirectedUrl(QNetworkReply *reply);
    void HandleError(const QString &reason, bool checksum = false);
    // Whether the digest of what was written equals the expected checksum (any letter case).
    bool IsChecksumMatched() const;
    // Gives the partial file, which passed the test, its final name; SigFinished or SigError.
    void KeepFinishedFile();

    QNetworkAccessManager *m_manager = nullptr;
    QTimer m_timer;
    std::unique_ptr<QFile> m_file;
    // The digest of the partial file as written so far; none without a usable checksum.
    std::shared_ptr<QCryptographicHash> m_hash;
    // The watcher of the digest of an earlier attempt's bytes while it is made.
    QObject *m_prefixWatcher = nullptr;
    QString m_url;
    QString m_savePath;
    QString m_checksum;
    qint64 m_resumeOffset = 0;
    int m_redirectCount = 0;
    bool m_checksumError = false;
    QString m_bodyError;
};
