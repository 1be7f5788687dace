// The web-API file downloader against the simulator: fresh and resumed transfers of every kind
// the simulator serves (recording, snapshot and log calls, a plain URL), a pause and a cancel
// in the middle of a body, and the failing answers (HTTP 500, the connection dropped mid-body,
// a 200 carrying "x-request-error", the range ignored), each leaving the partial file kept or
// removed, and a final file equal to the served one.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "desktop/download/DownloadInfo.h"
#include "desktop/download/DownloadTask.h"
#include "desktop/download/FileDownloader.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvConnectionInfo.h"

namespace {
// Name under which init() registers the served body. Task() puts the same name in whichever field
// the transfer type uses, so every kind of call asks for the same bytes.
const char kBody[] = "body1";
// 3158073 bytes: three whole MiB and a remainder, so the body does not end on a MiB boundary. It
// also fits an int, which the casts below rely on.
const qint64 kSize = 3 * 1048576 + 12345;

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike. Comparing the result with known non-empty bytes therefore fails for a missing file.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. The file is closed when the function returns, so the bytes are
// in place before a transfer starts.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The value of a request header in a log entry of the simulator; empty when absent.
QString HeaderOf(const Json::Value &entry, const char *name)
{
    // Each header is logged as a name and value pair. Names are compared without regard to case,
    // as HTTP does, and the first match wins.
    for (const Json::Value &header : entry["headers"]) {
        if (QString::fromStdString(header[0].asString()).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromStdString(header[1].asString());
    }
    return QString();
}
}  // namespace

using TestSupport::kWaitMs;

// One simulator and one temporary folder serve all the tests, while the simulator's state, the
// registered body and the downloader are set up again before each data row. A test may therefore
// change switches freely, but must clear away anything in the folder that init() does not remove.
class TestFileDownloader : public QObject
{
    Q_OBJECT

private:
    SimServer m_sim;
    QTemporaryDir m_dir;
    QString m_servedPath;
    // The expected content, read straight from the file the simulator serves; prefixes of it also
    // stand in for partial downloads.
    QByteArray m_served;
    QScopedPointer<FileDownloader> m_downloader;

    QString Final() const { return m_dir.filePath(QStringLiteral("download.bin")); }
    // The downloader writes under this name and takes the final name only on success. Tests put
    // bytes here to prepare a resume.
    QString Partial() const { return Final() + QStringLiteral(".vntdownload"); }

    // Sets the behaviour of the registered body by posting its name again with the switches only.
    // A null value is sent as an empty object, which is how pauseAndCancel() lifts its stall.
    // Returns false also when the answer has no "success" field.
    bool Switch(const Json::Value &switches)
    {
        Json::Value body;
        body["name"] = kBody;
        body["switches"] = switches.isNull() ? Json::Value(Json::objectValue) : switches;
        return m_sim.Control("POST", QStringLiteral("/__sim/downloads"), body)["success"].asBool();
    }

    // Builds a waiting task for the registered body. The offset is only recorded in the task: a
    // partial file of that length has to be on disk already, written by the test or left by an
    // earlier transfer.
    DownloadTaskPtr Task(int type, qint64 offset)
    {
        DownloadInfo info;
        info.m_FileType = type;
        info.m_FileName = QStringLiteral("download.bin");
        info.m_DownloadPath = m_dir.path();
        info.m_Status = DOWNLOAD_TASK_WAITING;
        // A plain URL carries the name in its path; the API calls carry it in a parameter whose
        // key depends on the type, with recordings as the remaining case.
        if (type == DOWNLOAD_FILE_URL)
            info.m_Url = m_sim.Url(QStringLiteral("/sim/downloads/%1").arg(QLatin1String(kBody))).toString();
        else if (type == DOWNLOAD_FILE_SNAPSHOT)
            info.m_JsonParams["id"] = kBody;
        else if (type == DOWNLOAD_FILE_LOG)
            info.m_JsonParams["type"] = kBody;
        else
            info.m_JsonParams["eventId"] = kBody;
        DownloadTaskPtr task(new DownloadTask(info));
        task->SetResumeOffset(offset);
        return task;
    }

    // Starts the task and waits for the downloader's one report.
    bool Run(const DownloadTaskPtr &task, bool *success)
    {
        // The spy has to exist before the start, because a refused task may be reported from
        // within SlotStart(). For the same reason the count is checked before waiting: wait() only
        // notices later signals and would time out.
        QSignalSpy finished(m_downloader.data(), &FileDownloader::SigFinished);
        m_downloader->SlotStart(task);
        if (finished.isEmpty() && !finished.wait(kWaitMs))
            return false;
        // A second report would come from what the first one's handling queued.
        QCoreApplication::processEvents();
        *success = finished.first().first().toBool();
        return finished.count() == 1;
    }

    // The last download call the simulator answered (its handler may still be returning when
    // the client has read the whole body).
    Json::Value LastDownloadCall()
    {
        Json::Value last;
        // Reads the log again until the newest download entry is no longer pending. With no such
        // entry the outcome is an empty string, so the wait ends at once and a null value is
        // returned.
        const bool answered = QTest::qWaitFor(
            [&] {
                const Json::Value log = m_sim.Log();
                // The index is unsigned, so it is tested before it is decremented: a log of 3
                // entries is visited as 2, 1, 0, and an empty log not at all.
                for (Json::ArrayIndex i = log.size(); i-- > 0;) {
                    // A plain URL download is recognised by its path, a web-API call by having an
                    // API name.
                    if (QString::fromStdString(log[i]["path"].asString())
                            .contains(QLatin1String("download")) ||
                        log[i]["api"].isString()) {
                        last = log[i];
                        break;
                    }
                }
                return last["outcome"].asString() != "pending";
            },
            kWaitMs);
        // The pending entry is still returned, so the caller's comparisons decide whether the test
        // fails; the warning explains why they might.
        if (!answered)
            qWarning("the last download call is still pending");
        return last;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    }

    // Runs before every data row. The session and the body are created after the reset, so they
    // belong to this row alone.
    void init()
    {
        QVERIFY(m_sim.Reset());
        Json::Value account;
        account["account"] = "admin";
        const QString sid =
            QString::fromStdString(m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
        QVERIFY(!sid.isEmpty());
        Json::Value body;
        body["name"] = kBody;
        body["size"] = Json::Int64(kSize);
        body["seed"] = 7;
        const Json::Value made = m_sim.Control("POST", QStringLiteral("/__sim/downloads"), body);
        m_servedPath = QString::fromStdString(made["data"]["path"].asString());
        m_served = ReadFile(m_servedPath);
        // Also catches a served file that could not be read, since ReadFile() then gives 0 bytes.
        QCOMPARE(m_served.size(), int(kSize));
        BorvConnectionInfo destination;
        destination.connection.host = QStringLiteral("127.0.0.1");
        destination.connection.port = m_sim.Port();
        destination.session.sid = sid;
        m_downloader.reset(new FileDownloader);
        // The address and session have to be set before any task is started.
        m_downloader->SlotSetDestinationInfo(destination);
        // The folder is shared by all rows, so leftovers of an earlier one are removed here. A
        // file that does not exist is no error, but a directory under the final name would stay.
        QFile::remove(Final());
        QFile::remove(Partial());
    }

    void cleanup() { m_downloader.reset(); }

    void transfer_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("api");
        QTest::addColumn<int>("version");
        // 1049576 bytes, past the first MiB but not on its boundary.
        const qint64 resumeAt = 1048576 + 1000;
        QTest::newRow("recording") << int(DOWNLOAD_FILE_RECORDING) << qint64(0) << "BORV.Vantory.Recording" << 4;
        QTest::newRow("recording resumed") << int(DOWNLOAD_FILE_RECORDING) << resumeAt << "BORV.Vantory.Recording"
                                           << 4;
        QTest::newRow("snapshot") << int(DOWNLOAD_FILE_SNAPSHOT) << qint64(0) << "BORV.Vantory.SnapShot" << 1;
        QTest::newRow("log") << int(DOWNLOAD_FILE_LOG) << qint64(0) << "BORV.Vantory.Log" << 3;
        // The empty API name marks a transfer that does not go through the web API; transfer()
        // then skips the method and version checks.
        QTest::newRow("url") << int(DOWNLOAD_FILE_URL) << qint64(0) << "" << 0;
        QTest::newRow("url resumed") << int(DOWNLOAD_FILE_URL) << qint64(5) << "" << 0;
    }
    void transfer()
    {
        QFETCH(int, type);
        QFETCH(qint64, offset);
        QFETCH(QString, api);
        QFETCH(int, version);
        // The partial file holds the true beginning of the body, so the result matches only if the
        // rest is appended at exactly this offset.
        if (offset > 0)
            QVERIFY(WriteFile(Partial(), m_served.left(int(offset))));
        // A file of the final name is replaced.
        QVERIFY(WriteFile(Final(), "an older download"));
        const DownloadTaskPtr task = Task(type, offset);
        QSignalSpy sizes(m_downloader.data(), &FileDownloader::SigFileSizeChanged);
        QSignalSpy progress(m_downloader.data(), &FileDownloader::SigDownloadProgress);
        QSignalSpy started(m_downloader.data(), &FileDownloader::SigStartDownload);
        bool success = false;
        QVERIFY(Run(task, &success));
        QVERIFY(success);
        QCOMPARE(started.count(), 1);
        QVERIFY(!QFileInfo::exists(Partial()));
        QVERIFY(ReadFile(Final()) == m_served);
        // The size of the whole file is expected even on a resume, where a 206 answer carries only
        // the remainder: 3158073 - 1049576 = 2108497 bytes in the resumed recording row.
        QCOMPARE(sizes.last().first().toLongLong(), kSize);
        QCOMPARE(task->GetFileSize(), kSize);
        QCOMPARE(progress.first().at(1).toLongLong(), offset);  // the bytes already on disk
        QCOMPARE(progress.last().at(1).toLongLong(), kSize);
        // Counts the bytes of this transfer only, unlike the progress signal, which counts from
        // the start of the file. A resume at 1049576 gives 2108497 here and 3158073 there.
        QCOMPARE(task->GetReceivedBytes(), kSize - offset);
        QVERIFY(task->IsKeepFile());

        const Json::Value call = LastDownloadCall();
        QCOMPARE(QString::fromStdString(call["api"].asString()), api);
        if (!api.isEmpty()) {
            QCOMPARE(call["api_method"].asString(), std::string("Download"));
            QCOMPARE(call["version"].asInt(), version);
        }
        // A fresh transfer must send no Range header at all. A resumed one asks for everything
        // from the offset on, for example "bytes=1049576-", and must be answered with 206.
        QCOMPARE(HeaderOf(call, "Range"), offset > 0 ? QStringLiteral("bytes=%1-").arg(offset) : QString());
        QCOMPARE(call["status"].asInt(), offset > 0 ? 206 : 200);
    }

    // A pause in the middle of the body keeps the bytes written; the resumed transfer asks for
    // the rest and ends with the served file. A cancel removes the partial file.
    void pauseAndCancel_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::newRow("pause, then resume") << true;
        QTest::newRow("cancel") << false;
    }
    void pauseAndCancel()
    {
        QFETCH(bool, pause);
        // The simulator stops sending after 1052897 bytes, which gives a fixed point at which to
        // interrupt.
        const qint64 stallAt = 1048576 + 4321;
        Json::Value switches;
        switches["stall_at"] = Json::Int64(stallAt);
        QVERIFY(Switch(switches));
        const DownloadTaskPtr task = Task(DOWNLOAD_FILE_RECORDING, 0);
        QSignalSpy finished(m_downloader.data(), &FileDownloader::SigFinished);
        m_downloader->SlotStart(task);
        // Waiting for the exact count means the interruption comes when all sent bytes have been
        // taken in, and the length of the partial file can be predicted.
        QTRY_COMPARE_WITH_TIMEOUT(task->GetReceivedBytes(), stallAt, kWaitMs);
        QCOMPARE(finished.count(), 0);
        if (pause)
            task->Pause();
        else
            task->Abort();
        // The report has to arrive through the event loop after Pause() or Abort() has returned; a
        // signal sent from within those calls would be missed by this wait. Both count as an
        // unsuccessful end.
        QVERIFY(finished.wait(kWaitMs));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!QFileInfo::exists(Final()));
        if (!pause) {
            QVERIFY(!QFileInfo::exists(Partial()));
            return;
        }
        QVERIFY(ReadFile(Partial()) == m_served.left(int(stallAt)));

        // Lifts the stall, so that the resumed transfer can run to the end.
        QVERIFY(Switch(Json::Value()));
        DownloadInfo info = task->GetInfo();
        // The resume offset comes from the paused task's own record of the file size, so this also
        // checks that the record matches the bytes on disk.
        const DownloadTaskPtr resumed = Task(DOWNLOAD_FILE_RECORDING, info.GetCurFileSize());
        QCOMPARE(resumed->GetResumeOffset(), stallAt);
        bool success = false;
        QVERIFY(Run(resumed, &success));
        QVERIFY(success);
        QVERIFY(ReadFile(Final()) == m_served);
        QCOMPARE(HeaderOf(LastDownloadCall(), "Range"), QStringLiteral("bytes=%1-").arg(stallAt));
    }

    // Each row sets one simulator switch. Rows with an offset begin with a partial file, to show
    // what becomes of bytes from an earlier transfer.
    void failing_data()
    {
        QTest::addColumn<QString>("switchName");
        QTest::addColumn<Json::Int64>("value");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("success");
        const qint64 resumeAt = 2000;
        QTest::newRow("HTTP 500") << "status" << Json::Int64(500) << qint64(0) << false;
        QTest::newRow("HTTP 500, resumed") << "status" << Json::Int64(500) << resumeAt << false;
        QTest::newRow("dropped mid-body") << "drop_at" << Json::Int64(1048576 + 17) << qint64(0) << false;
        QTest::newRow("dropped mid-body, resumed") << "drop_at" << Json::Int64(1048576 + 17) << resumeAt << false;
        QTest::newRow("x-request-error") << "request_error" << Json::Int64(1) << qint64(0) << false;
        QTest::newRow("x-request-error, resumed") << "request_error" << Json::Int64(1) << resumeAt << false;
        // The whole file comes again: it replaces the partial bytes instead of following them.
        QTest::newRow("range ignored, resumed") << "norange" << Json::Int64(1) << resumeAt << true;
        QTest::newRow("paced chunks") << "pace_ms" << Json::Int64(20) << qint64(0) << true;
    }
    void failing()
    {
        QFETCH(QString, switchName);
        QFETCH(Json::Int64, value);
        QFETCH(qint64, offset);
        QFETCH(bool, success);
        Json::Value switches;
        switches[switchName.toStdString()] = value;
        // Chunks of 262144 bytes split the body into 13 pieces, 12 full ones and a last one of
        // 12345 bytes, enough for the progress count checked below.
        if (switchName == QLatin1String("pace_ms"))
            switches["chunk"] = 262144;
        QVERIFY(Switch(switches));
        if (offset > 0)
            QVERIFY(WriteFile(Partial(), m_served.left(int(offset))));
        const DownloadTaskPtr task = Task(DOWNLOAD_FILE_RECORDING, offset);
        QSignalSpy progress(m_downloader.data(), &FileDownloader::SigDownloadProgress);
        // Starts as the opposite of the expected result, so only a real report can make the
        // comparison pass.
        bool ok = !success;
        QVERIFY(Run(task, &ok));
        QCOMPARE(ok, success);
        // Holds for both outcomes: success renames the partial file and failure removes it,
        // including bytes that were there before the start. Only a pause keeps them.
        QVERIFY(!QFileInfo::exists(Partial()));
        if (success) {
            QVERIFY(ReadFile(Final()) == m_served);
            if (switchName == QLatin1String("pace_ms"))
                QVERIFY2(progress.count() > 2, qPrintable(QString::number(progress.count())));
        } else {
            QVERIFY(!QFileInfo::exists(Final()));
        }
        // The task's destructor finds nothing left to remove, and removes nothing of later.
        QVERIFY(task->IsKeepFile());
    }

    void notWaiting_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("paused") << int(DOWNLOAD_TASK_PAUSED);
        QTest::newRow("canceled") << int(DOWNLOAD_TASK_CANCELED);
        QTest::newRow("never queued") << int(DOWNLOAD_TASK_NONE);
    }
    // A task in any of these states is refused: one unsuccessful report, no start signal, and the
    // partial file untouched.
    void notWaiting()
    {
        QFETCH(int, status);
        QVERIFY(WriteFile(Partial(), "kept as it is"));
        // 13 is the length of the text just written, so offset and file agree and the status set
        // next is the only reason for the refusal.
        const DownloadTaskPtr task = Task(DOWNLOAD_FILE_RECORDING, 13);
        // Task() creates waiting tasks, so the status has to be replaced before the start.
        task->SetStatus(status);
        task->SetKeepFile(true);
        QSignalSpy started(m_downloader.data(), &FileDownloader::SigStartDownload);
        bool success = true;
        QVERIFY(Run(task, &success));
        QVERIFY(!success);
        QCOMPARE(started.count(), 0);
        QCOMPARE(ReadFile(Partial()), QByteArray("kept as it is"));
        // The downloader is free for the next task.
        const DownloadTaskPtr next = Task(DOWNLOAD_FILE_RECORDING, 0);
        // The 13 bytes are still on disk, but the offset is 0, so this is a fresh transfer that
        // must not be hindered by them.
        QVERIFY(Run(next, &success));
        QVERIFY(success);
    }

    // A final name that cannot be taken fails the transfer and removes the partial file.
    void failedRename()
    {
        // A directory that is not empty can be neither replaced by a rename nor deleted as a file,
        // so the last step of the transfer fails after the whole body has arrived.
        QVERIFY(QDir().mkpath(Final() + QStringLiteral("/occupied")));
        const DownloadTaskPtr task = Task(DOWNLOAD_FILE_SNAPSHOT, 0);
        bool success = true;
        QVERIFY(Run(task, &success));
        QVERIFY(!success);
        QVERIFY(!QFileInfo::exists(Partial()));
        QVERIFY(QFileInfo(Final()).isDir());
        // init() removes only files, so the directory has to go here or it would block the final
        // name in later tests.
        QVERIFY(QDir(Final()).removeRecursively());
    }

    // A file name that leads out of the download folder is refused before the start signal, and no
    // partial file appears in the parent folder.
    void nameOutsideTheFolder()
    {
        const DownloadTaskPtr task = Task(DOWNLOAD_FILE_SNAPSHOT, 0);
        DownloadInfo info = task->GetInfo();
        info.m_FileName = QStringLiteral("../escaped.bin");
        task->SetInfo(info);
        QSignalSpy started(m_downloader.data(), &FileDownloader::SigStartDownload);
        bool success = true;
        QVERIFY(Run(task, &success));
        QVERIFY(!success);
        QCOMPARE(started.count(), 0);
        QVERIFY(!QFileInfo::exists(QFileInfo(m_dir.path()).dir().filePath(QStringLiteral("escaped.bin.vntdownload"))));
    }

    // A snapshot the server did not keep comes with its picture: it is written without a call
    // to the server, under the final name; a picture that does not decode leaves no file.
    void snapshotPicture_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::newRow("a JPEG picture") << true;
        QTest::newRow("no picture") << false;
    }
    void snapshotPicture()
    {
        QFETCH(bool, valid);
        // 5006 bytes: the JPEG start and end markers around filler.
        const QByteArray jpeg = QByteArray::fromHex("ffd8ffe0") + QByteArray(5000, '\x11') + QByteArray::fromHex("ffd9");
        const DownloadTaskPtr task = Task(DOWNLOAD_FILE_SNAPSHOT, 0);
        DownloadInfo info = task->GetInfo();
        // Without parameters there is no id to ask the server for; the picture in the task is the
        // only source.
        info.m_JsonParams = Json::Value();
        info.m_SnapshotData = valid ? QString::fromLatin1(jpeg.toBase64()) : QStringLiteral("bm90IGEgcGljdHVyZQ==");
        info.m_SnapshotFormat = QStringLiteral("JPG");
        task->SetInfo(info);
        const int callsBefore = int(m_sim.Log().size());
        QSignalSpy started(m_downloader.data(), &FileDownloader::SigStartDownload);
        bool success = !valid;
        QVERIFY(Run(task, &success));
        QCOMPARE(success, valid);
        // The start is announced in both rows, even for the picture that fails, unlike for a task
        // refused beforehand.
        QCOMPARE(started.count(), 1);
        QVERIFY(!QFileInfo::exists(Partial()));
        QCOMPARE(QFileInfo::exists(Final()), valid);
        if (valid) {
            QVERIFY(ReadFile(Final()) == jpeg);
            QCOMPARE(task->GetFileSize(), qint64(jpeg.size()));
        }
        // An unchanged number of log entries shows that the server was not called, whether or not
        // the picture was good.
        QCOMPARE(int(m_sim.Log().size()), callsBefore);
    }
};

// Supplies the main function with an application object, which the signals and waits above need.
// The moc output is included after it because the Q_OBJECT class is defined in this source file
// rather than in a header.
QTEST_MAIN(TestFileDownloader)
#include "tst_FileDownloader.moc"
