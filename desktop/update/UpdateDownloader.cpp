/*
 * Downloads an installer into a temporary file while hashing it, and publishes it under the save
 * name once the digest matches. Download() checks address and checksum, opens the file and hashes
 * any earlier bytes on a worker; DoDownload() then sends the request. Arriving data goes through
 * SlotWriteToDownloadFile, and the reply's end through SlotCheckDownloadResult, which follows a
 * redirect, restarts, fails or finishes. File, digest and resume offset describe the same bytes
 * and must change together. Aborts only end the reply: the outcome is reported from the finished
 * handler.
 */
#include "desktop/update/UpdateDownloader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <unistd.h>

#include "core/JournalSender.h"
#include "desktop/download/DownloadReplyCheck.h"
#include "desktop/update/UpdateSettings.h"

namespace UpdateDownloaderFile {
// Names of dynamic properties kept on the reply itself, so each new request, after a redirect or a
// restart, begins undecided.
const char *const kDecided = "vtryBodyDecided";
const char *const kAccepted = "vtryBodyAccepted";

// For log lines: drops a user name and password from the address but keeps the rest.
QString Shown(const QString &url)
{
    return QUrl(url).toDisplayString(QUrl::RemoveUserInfo);
}

// The digest of an expected checksum: 32 hex digits are MD5, 64 SHA-256; false for any other.
bool DigestOf(const QString &expected, QCryptographicHash::Algorithm &algorithm)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    if (!hex.match(expected).hasMatch()) {
        return false;
    }
    // Two hex digits stand for one byte: 32 digits are the 16 bytes of an MD5 digest, 64 the 32
    // bytes of SHA-256. An empty checksum has failed the pattern above already.
    if (expected.size() == 32) {
        algorithm = QCryptographicHash::Md5;
        return true;
    }
    if (expected.size() == 64) {
        algorithm = QCryptographicHash::Sha256;
        return true;
    }
    return false;
}

using Digest = std::shared_ptr<QCryptographicHash>;

// The digest of a file's first size bytes; null when they cannot all be read. Any thread.
Digest DigestOfFirst(const QString &path, qint64 size, QCryptographicHash::Algorithm algorithm)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    auto digest = std::make_shared<QCryptographicHash>(algorithm);
    // Reads at most 1 MiB at a time, so a large file never sits in memory whole. For 2,500,000
    // bytes the pieces are 1,048,576, 1,048,576 and 402,848. An empty piece while bytes are still
    // due means a short file or a read error.
    for (qint64 left = size; left > 0;) {
        const QByteArray piece = file.read(qMin<qint64>(left, 1 << 20));
        if (piece.isEmpty()) {
            return nullptr;
        }
        digest->addData(piece);
        left -= piece.size();
    }
    return digest;
}
}  // namespace UpdateDownloaderFile

UpdateDownloader::UpdateDownloader(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // Every hop is checked here (https only, a bounded count): none is followed on its own.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Each start() sets the single-shot timer back to its full interval, and every arriving piece
    // calls it, so this limits silence and not the whole transfer.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &UpdateDownloader::SlotAbort);
}

UpdateDownloader::~UpdateDownloader() = default;

// Deleting the watcher drops its finished connection, so a digest still being made can no longer
// start a request; the worker just runs to its end. Releasing m_file closes it but leaves the
// partial file on disk for a later resume.
void UpdateDownloader::ResetAttempt()
{
    delete m_prefixWatcher;
    m_prefixWatcher = nullptr;
    m_file.reset();
    m_hash.reset();
    m_resumeOffset = 0;
    m_redirectCount = 0;
}

bool UpdateDownloader::Download()
{
    ResetAttempt();
    if (!UpdateSettings::IsAllowedUrl(QUrl(m_url))) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Installer address is not usable: '%s'",
                 qUtf8Printable(UpdateDownloaderFile::Shown(m_url)));
        emit SigError();
        return false;
    }
    QCryptographicHash::Algorithm algorithm;
    if (!UpdateDownloaderFile::DigestOf(m_checksum, algorithm)) {
        // Nothing fetched could pass the test.
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR,
                 "No usable checksum for '%s' (expected MD5 or SHA-256 in hex).", qUtf8Printable(m_savePath));
        emit SigError();
        return false;
    }
    // Held locally until every check has passed, so m_file is set only for a file that is open and
    // restricted to its owner. Append mode keeps the bytes of an earlier attempt.
    auto file = std::make_unique<QFile>(GetTmpFilePath());
    const bool exists = file->exists();
    if (!file->open(exists ? QIODevice::Append : QIODevice::WriteOnly)) {
        if (exists) {
            VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Fail to open temp file '%s' in append mode. (reason: %s)",
                     qUtf8Printable(file->fileName()), qUtf8Printable(file->errorString()));
        } else {
            VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR,
                     "Fail to open temp file '%s' in write only mode. (reason: %s)", qUtf8Printable(file->fileName()),
                     qUtf8Printable(file->errorString()));
        }
        emit SigError();
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Failed to open download file. Stop download process.");
        return false;
    }
    // An installer is the user's own: readable by its owner only, also a partial one of an
    // earlier attempt.
    if (!file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Cannot restrict temp file '%s' to its owner.",
                 qUtf8Printable(file->fileName()));
        file->close();
        // Only a file created a moment ago is removed; an earlier partial one stays.
        if (!exists) {
            file->remove();
        }
        emit SigError();
        return false;
    }
    m_resumeOffset = file->size();
    m_file = std::move(file);
    // Nothing to resume: the digest starts empty and the request goes out at once. Otherwise
    // m_hash stays null until the worker has hashed the earlier bytes.
    if (m_resumeOffset == 0) {
        m_hash = std::make_shared<QCryptographicHash>(algorithm);
        DoDownload();
        return true;
    }
    // Reading what an earlier attempt wrote may take long: not on the GUI thread.
    auto *watcher = new QFutureWatcher<UpdateDownloaderFile::Digest>(this);
    m_prefixWatcher = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, algorithm] {
        // Cleared first, so that a ResetAttempt() further down this call does not delete the
        // watcher inside its own signal. deleteLater() waits for the event loop, which keeps
        // result() readable on the next line.
        m_prefixWatcher = nullptr;
        watcher->deleteLater();
        ContinueAfterPrefix(watcher->result(), algorithm);
    });
    // The worker gets a path and a length and opens the file itself, so the QFile in m_file stays
    // with the GUI thread.
    watcher->setFuture(
        QtConcurrent::run(UpdateDownloaderFile::DigestOfFirst, m_file->fileName(), m_resumeOffset, algorithm));
    return true;
}

void UpdateDownloader::ContinueAfterPrefix(const std::shared_ptr<QCryptographicHash> &prefix,
                                           QCryptographicHash::Algorithm algorithm)
{
    // The digest made by the worker already covers the bytes before the resume offset, and later
    // pieces are added to it. That is how the finished file gets tested without a second read.
    if (prefix) {
        m_hash = prefix;
    } else {
        // The earlier bytes cannot be read back: the file starts again.
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Cannot read '%s' back; restarting from 0.",
                 qUtf8Printable(m_file->fileName()));
        m_hash = std::make_shared<QCryptographicHash>(algorithm);
        RestartFile();
    }
    DoDownload();
}

void UpdateDownloader::RestartFile()
{
    m_file->resize(0);
    m_file->seek(0);
    // With the offset at 0, DoDownload() sends no Range header and progress counts from the start.
    // The digest is emptied along with the file, or it would still cover the discarded bytes.
    m_resumeOffset = 0;
    if (m_hash) {
        m_hash->reset();
    }
}

// Sends one request for the current m_url; used for the first one, for each redirect hop and for a
// restart. It leaves the offset and the redirect count alone, so a hop still asks for the same
// range and the count goes on.
void UpdateDownloader::DoDownload()
{
    QNetworkRequest request{QUrl(m_url)};
    // The offset is also the index of the first missing byte: with 5000 bytes on disk the header
    // is "bytes=5000-".
    if (m_resumeOffset != 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_resumeOffset) + "-");
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Resume download from %lld", m_resumeOffset);
    }
    UpdateSettings::ApplyTrust(request);
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Start download: url=[%s] checksum=[%s] savepath=[%s]",
             qUtf8Printable(UpdateDownloaderFile::Shown(m_url)), qUtf8Printable(m_checksum),
             qUtf8Printable(m_savePath));
    // A body error belongs to one reply and must not fail the next.
    m_bodyError.clear();
    m_timer.start();
    QNetworkReply *reply = m_manager->get(request);
    connect(reply, &QNetworkReply::readyRead, this, &UpdateDownloader::SlotWriteToDownloadFile);
    connect(reply, &QNetworkReply::finished, this, &UpdateDownloader::SlotCheckDownloadResult);
    connect(reply, &QNetworkReply::downloadProgress, this, &UpdateDownloader::SlotAdjustDownloadProgress);
    connect(this, &UpdateDownloader::SigAbortRequest, reply, &QNetworkReply::abort);
}

bool UpdateDownloader::AcceptBody(QNetworkReply *reply)
{
    // The decision must be made once: a restart empties the file and changes m_resumeOffset,
    // itself an input to the judgement. Deciding again at the next piece could throw away what was
    // just written.
    if (reply->property(UpdateDownloaderFile::kDecided).toBool()) {
        return reply->property(UpdateDownloaderFile::kAccepted).toBool();
    }
    reply->setProperty(UpdateDownloaderFile::kDecided, true);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool accepted = false;
    switch (DownloadReplyCheck::Judge(status, reply->rawHeader("Content-Range"), false, m_resumeOffset)) {
    case DownloadReplyCheck::VERDICT_RESTART:
        // The server sends the whole file again: start it over.
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Range ignored by the server; restarting from 0.");
        RestartFile();
        accepted = true;
        break;
    case DownloadReplyCheck::VERDICT_APPEND:
        accepted = true;
        break;
    case DownloadReplyCheck::VERDICT_REFUSE:
        // Redirects and error pages end on their own; a range elsewhere is no part of this file.
        if (status == 206) {
            // The reason is stored before the abort, because aborting makes the reply finish and
            // SlotCheckDownloadResult looks for it there.
            m_bodyError = QStringLiteral("Unexpected range.");
            emit SigAbortRequest();
        }
        break;
    }
    reply->setProperty(UpdateDownloaderFile::kAccepted, accepted);
    return accepted;
}

void UpdateDownloader::SlotWriteToDownloadFile()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    m_timer.start();
    // Read even when the body is refused, so that redirect and error pages are drained and
    // dropped.
    const QByteArray data = reply->readAll();
    if (!m_file || !AcceptBody(reply)) {
        return;
    }
    // A short write counts as a failure. The digest takes a piece only after all of it was
    // written, which keeps it in step with the file.
    if (m_file->write(data) != data.size()) {
        m_bodyError = QStringLiteral("Failed to write temp file. (%1)").arg(m_file->errorString());
        emit SigAbortRequest();
        return;
    }
    if (m_hash) {
        m_hash->addData(data);
    }
}

void UpdateDownloader::SlotAdjustDownloadProgress(qint64 received, qint64 total)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (reply && reply->error() != QNetworkReply::NoError) {
        return;
    }
    // The reply counts only its own body. Resuming at 5000 with 3000 bytes to come, 1000 received
    // is reported as 6000 of 8000. A negative total means unknown and is passed on unchanged.
    emit SigDownloadProgress(received + m_resumeOffset, total < 0 ? total : total + m_resumeOffset);
}

// Emits no SigError itself: the aborted reply finishes with an error, and the finished handler
// reports it. With no body error set, the partial file is kept.
void UpdateDownloader::SlotAbort()
{
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Download installer timeout.");
    emit SigAbortRequest();
}

// Returns 0 when this reply is the final one, 1 when a request for the next hop was sent, and -1
// when the hop was refused and SigError is already out. In the last two cases the caller must
// stop.
int UpdateDownloader::CheckRedirectedUrl(QNetworkReply *reply)
{
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (target.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "No need to redirect url.");
        return 0;
    }
    const QUrl resolved = reply->url().resolved(target);
    // A redirect to the same address is not followed. The caller then sees the redirect's own
    // status, such as 302, and fails on it.
    if (resolved.isEmpty() || resolved == QUrl(m_url)) {
        return 0;
    }
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Redirect from [%s] to [%s]",
             qUtf8Printable(UpdateDownloaderFile::Shown(m_url)),
             qUtf8Printable(resolved.toDisplayString(QUrl::RemoveUserInfo)));
    if (!UpdateSettings::IsAllowedUrl(resolved)) {
        HandleError(QStringLiteral("Redirect to an address that is not https."));
        return -1;
    }
    // The count is tested before it grows, so 33 hops are followed and the 34th fails.
    if (m_redirectCount >= kMaxRedirects) {
        HandleError(QStringLiteral("Max redirection hit."));
        return -1;
    }
    ++m_redirectCount;
    // The new address replaces the old one, so a later restart from byte 0 asks the last hop
    // directly.
    m_url = resolved.toString(QUrl::FullyEncoded);
    DoDownload();
    return 1;
}

void UpdateDownloader::SlotCheckDownloadResult()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    reply->deleteLater();
    m_timer.stop();
    // Without a file the attempt has already ended, so there is nothing left to report.
    if (!m_file) {
        return;
    }
    m_file->flush();
    // Comes before the network error test: an abort after a bad body also sets an error on the
    // reply, but that path would keep the partial file and lose the real reason.
    if (!m_bodyError.isEmpty()) {
        const QString reason = m_bodyError;
        ClearTmpFile();
        HandleError(reason);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // A range from the partial file's end on (every byte came, the end did not) is never
        // satisfied: the partial file is the whole file when it passes the test, else a new
        // start gets the file. Without a range a 416 is an error like any other.
        if (m_resumeOffset != 0 && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 416) {
            if (IsChecksumMatched()) {
                VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG,
                         "Range refused by the server; the file is complete.");
                KeepFinishedFile();
                return;
            }
            VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Range refused by the server; restarting from 0.");
            RestartFile();
            DoDownload();
            return;
        }
        HandleError(reply->errorString());
        return;
    }
    const int redirect = CheckRedirectedUrl(reply);
    if (redirect != 0) {
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only these two statuses carry file content. Anything else ends the attempt but leaves the
    // partial file.
    if (status != 200 && status != 206) {
        HandleError(QStringLiteral("Unexpected status %1.").arg(status));
        return;
    }
    // An empty body never passes through readyRead.
    AcceptBody(reply);
    // Catches an unexpected range that AcceptBody noticed only now, on a reply whose body was
    // empty.
    if (!m_bodyError.isEmpty()) {
        const QString reason = m_bodyError;
        ClearTmpFile();
        HandleError(reason);
        return;
    }
    if (!IsChecksumMatched()) {
        // The file is removed before HandleError(), whose ResetAttempt() would release m_file and
        // leave the bad file on disk, where a later attempt would try to resume it.
        ClearTmpFile();
        HandleError(QStringLiteral("Checksum not matched"), true);
        return;
    }
    KeepFinishedFile();
}

void UpdateDownloader::KeepFinishedFile()
{
    // Closing writes out what is still buffered, so the final name never shows a file with its
    // tail missing.
    m_file->close();
    // Never over a file that is there: a hard link fails when the name is taken, with no moment
    // in which a file of that name made meanwhile could be replaced.
    const QByteArray from = QFile::encodeName(m_file->fileName());
    const QByteArray to = QFile::encodeName(m_savePath);
    // link() gives the same file a second name and unlink() then takes away the temporary one, so
    // no data is copied.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
    } else if (errno == EEXIST) {
        ClearTmpFile();
        HandleError(QStringLiteral("A file of the save name exists already."));
        return;
    } else if (QFile::exists(m_savePath) || !m_file->rename(m_savePath)) {
        // A file system without hard links (a FAT memory stick of a portable client): a rename,
        // which Qt refuses over an existing file.
        ClearTmpFile();
        HandleError(QStringLiteral("Failed to rename temp file."));
        return;
    }
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Download finished!");
    // State is cleared before the signal, so a slot may start another download straight away.
    ResetAttempt();
    emit SigFinished();
}

void UpdateDownloader::ClearTmpFile()
{
    if (m_file) {
        m_file->close();
        m_file->remove();
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Tmp file is removed.");
    }
    ResetAttempt();
}

void UpdateDownloader::HandleError(const QString &reason, bool checksum)
{
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "Fail to download file. (reason: %s)", qUtf8Printable(reason));
    // Set before SigError, so that a slot can ask IsChecksumError() for the cause. Each call
    // overwrites it, and only the checksum failure passes true.
    m_checksumError = checksum;
    ResetAttempt();
    emit SigError();
}

bool UpdateDownloader::IsChecksumMatched() const
{
    if (!m_hash) {
        VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_ERROR, "No usable checksum for '%s'.", qUtf8Printable(m_savePath));
        return false;
    }
    // toHex() gives lower-case digits, hence the comparison that ignores case.
    return QString::fromLatin1(m_hash->result().toHex()).compare(m_checksum, Qt::CaseInsensitive) == 0;
}
