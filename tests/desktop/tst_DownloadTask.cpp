// The pieces of a download without a network: the description and its partial file, the
// task's flags and what its destruction does to the partial file, the file writer (pieces,
// the valid flag, opening at an offset, renaming over a file), the request each file type
// sends, and the reading of a reply's status and "Content-Range".
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "desktop/download/DownloadInfo.h"
#include "desktop/download/DownloadReplyCheck.h"
#include "desktop/download/DownloadTask.h"
#include "desktop/download/FileDownloader.h"
#include "desktop/download/FileOperateVtryc.h"
#include "webapi/WebApiInfo.h"

namespace {
// Opening with WriteOnly empties a file that is already there, and the result is true just when
// the whole array was taken. QFile closes itself on return, so a size read right afterwards sees
// all the bytes.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as "<missing>" and not as an empty array. That lets a
// comparison with an empty array prove that the file exists and holds nothing, which the writer's
// empty and refused cases rely on.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
}  // namespace

// Qt Test runs the private slots in the order of their declaration and takes the rows of a test
// from the slot of the same name ending in "_data". The tests share one folder and, for the most
// part, one partial file name, so each depends on cleanup having emptied the folder.
class TestDownloadTask : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, deleted together with the test object. Its path is absolute,
    // which GetPartialFilePath needs to give a path at all.
    QTemporaryDir m_dir;

    // Fills in the name and the folder and leaves type, status, id and size at their defaults, so
    // a test sets just the fields it is about.
    DownloadInfo Info(const QString &name = QStringLiteral("clip.mp4")) const
    {
        DownloadInfo info;
        info.m_FileName = name;
        info.m_DownloadPath = m_dir.path();
        return info;
    }
    // The suffix is spelled out here and not asked of DownloadInfo, so partialFile notices when
    // GetPartialFilePath starts to build another name.
    QString Partial(const QString &name = QStringLiteral("clip.mp4")) const
    {
        return m_dir.filePath(name + QStringLiteral(".vntdownload"));
    }

private slots:
    // When this check fails Qt Test runs none of the test functions, so no later test works with
    // an empty folder path.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Runs after each test and also after each row. Without it the row "from 0 creates" would find
    // the file of the row before it, and partialFile would not start from a size of 0.
    void cleanup()
    {
        QDir dir(m_dir.path());
        for (const QString &name : dir.entryList(QDir::Files))
            dir.remove(name);
    }

    // ---- description and task ---------------------------------------------------------

    void defaults()
    {
        const DownloadInfo info;
        QCOMPARE(info.m_FileType, int(DOWNLOAD_FILE_NONE));
        QCOMPARE(info.m_Status, int(DOWNLOAD_TASK_NONE));
        QCOMPARE(info.m_TaskId, 0);
        QCOMPARE(info.m_FileSizeByte, qint64(0));
        QVERIFY(info.m_FileName.isEmpty());
        QVERIFY(info.m_JsonParams.isNull());
        QVERIFY(!info.m_blUserChosenPath);
        QCOMPARE(info.GetCurFileSize(), qint64(0));
        // The task is const, so the getters called on it directly must be const as well. Timer()
        // is not, hence the cast further down.
        const DownloadTask task;
        QVERIFY(task.IsValid());
        QVERIFY(!task.IsKeepFile());
        QCOMPARE(task.GetResumeOffset(), qint64(0));
        QCOMPARE(task.GetReceivedBytes(), qint64(0));
        QVERIFY(!const_cast<DownloadTask &>(task).Timer().isValid());
    }

    // The second column decides two results at once: whether the name counts as plain, and whether
    // a partial path is built from it or an empty string comes back.
    void partialFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << "clip.mp4" << true;
        QTest::newRow("blanks and dots") << "Lobby 2024-01-01 10.00.00.mp4" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("sub folder") << "a/clip.mp4" << false;
        QTest::newRow("climbs out") << "../../.bashrc" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // The name is joined from pieces because a plain C string would end at the zero character
        // and the row would test just "a".
        QTest::newRow("zero character") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
    }
    void partialFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(DownloadInfo::IsPlainFileName(name), plain);
        const DownloadInfo info = Info(name);
        // A name that is not plain yields an empty path. It is not shortened to its last part
        // here; that is the work of CleanFileName, which this test does not call.
        QCOMPARE(info.GetPartialFilePath(), plain ? Partial(name) : QString());
        if (plain) {
            // A partial file that does not exist counts as 0 bytes. The description is const and
            // older than the file, yet it reports 1234 afterwards, so the size is read from the
            // disk at the call and not remembered.
            QCOMPARE(info.GetCurFileSize(), qint64(0));
            QVERIFY(WriteFile(Partial(name), QByteArray(1234, 'x')));
            QCOMPARE(info.GetCurFileSize(), qint64(1234));
        }
        // A relative folder gives no path even when the name is plain. The two plain rows carry
        // this check, since the path of the others is empty already.
        DownloadInfo relative = info;
        relative.m_DownloadPath = QStringLiteral("downloads");
        QCOMPARE(relative.GetPartialFilePath(), QString());
    }

    // The file survives when the keep flag is set, be it by Pause or by SetKeepFile. With neither,
    // the destructor deletes it, also for a task that nobody touched.
    void partialFileAtDestruction_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("kept");
        QTest::newRow("paused") << "pause" << true;
        QTest::newRow("aborted") << "abort" << false;
        QTest::newRow("untouched") << "none" << false;
        QTest::newRow("kept by the downloader") << "keep" << true;
    }
    void partialFileAtDestruction()
    {
        QFETCH(QString, how);
        QFETCH(bool, kept);
        // The partial file is written before the task exists. The inner block then ends the task's
        // life, so its destructor has run by the time the file is looked for.
        QVERIFY(WriteFile(Partial(), "partial"));
        {
            DownloadTaskPtr task(new DownloadTask(Info()));
            if (how == QLatin1String("pause"))
                task->Pause();
            else if (how == QLatin1String("abort"))
                task->Abort();
            else if (how == QLatin1String("keep"))
                task->SetKeepFile(true);
            // Pause and Abort both make the task invalid, so validity alone does not tell them
            // apart. The keep flag does.
            if (how == QLatin1String("pause") || how == QLatin1String("abort"))
                QVERIFY(!task->IsValid());
        }
        QCOMPARE(QFileInfo::exists(Partial()), kept);
    }

    // Abort and Pause reach the request in flight; before one is set they only flip flags.
    void abortReachesTheRequest()
    {
        // No request is set on this task, so Pause must cope with a missing one and still set the
        // keep flag.
        DownloadTask task(Info());
        task.Pause();
        QVERIFY(task.IsKeepFile());
        // MakeRequest builds the request without sending it, so its live flag can be watched
        // without a network.
        QSharedPointer<WebApiInfo> request = FileDownloader::MakeRequest(Info(), 0);
        DownloadTask second(Info());
        second.SetWebApiInfo(request);
        QVERIFY(request->IsLive());
        // Abort passes through to the request that the task holds and ends its life. The keep flag
        // stays off, so the task would delete its partial file on destruction.
        second.Abort();
        QVERIFY(!request->IsLive());
        QVERIFY(!second.IsKeepFile());
    }

    void statusAndSize()
    {
        DownloadInfo info = Info();
        info.m_Status = DOWNLOAD_TASK_WAITING;
        info.m_FileSizeByte = 10;
        // The task starts from the description's status. Later changes made through the setters
        // show up in GetInfo(), while a field without a change, such as the name, stays as it was.
        DownloadTask task(info);
        QCOMPARE(task.GetStatus(), int(DOWNLOAD_TASK_WAITING));
        task.SetStatus(DOWNLOAD_TASK_PAUSED);
        task.SetFileSize(99);
        QCOMPARE(task.GetInfo().m_Status, int(DOWNLOAD_TASK_PAUSED));
        QCOMPARE(task.GetInfo().m_FileSizeByte, qint64(99));
        QCOMPARE(task.GetInfo().m_FileName, QStringLiteral("clip.mp4"));
    }

    // ---- file writer ------------------------------------------------------------------

    void writerPieces_data()
    {
        // The writer cuts data into pieces of at most 1 MiB (1048576 bytes) and reports each one.
        // 2621440 bytes are 1048576 + 1048576 + 524288, so three signals; exactly 2 MiB gives two
        // and no empty third.
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<qint64>>("pieces");
        // Writing nothing succeeds without a signal. The file still exists and is empty, because
        // Open has created it.
        QTest::newRow("empty") << 0 << QList<qint64>{};
        QTest::newRow("small") << 1000 << QList<qint64>{1000};
        QTest::newRow("2 MiB") << 2 * 1048576 << QList<qint64>{1048576, 1048576};
        QTest::newRow("2.5 MiB") << 2621440 << QList<qint64>{1048576, 1048576, 524288};
    }
    void writerPieces()
    {
        QFETCH(int, size);
        QFETCH(QList<qint64>, pieces);
        FileOperateVtryc writer;
        QAtomicInteger<bool> valid(true);
        // The writer gets the address of the flag, not its value, so a change made during a Write
        // is seen between two pieces.
        writer.ConnectValidFlag(&valid);
        QSignalSpy written(&writer, &FileOperateBase::SigFileWritten);
        QVERIFY(writer.Open(Partial(), 0));
        QByteArray data(size, '\0');
        // The low byte of i * 31 repeats every 256 bytes. Adding i / 4096 moves the pattern on by
        // one in each block, so byte 0 is 0 and byte 4096 is 1, and neighbouring blocks that
        // changed places would show.
        for (int i = 0; i < size; ++i)
            data[i] = char(i * 31 + i / 4096);
        QVERIFY(writer.Write(data));
        QList<qint64> seen;
        // The signal's first argument is the length of the piece just written, not the running
        // total.
        for (const QList<QVariant> &signal : written)
            seen.append(signal.first().toLongLong());
        QCOMPARE(seen, pieces);
        writer.Close();
        QCOMPARE(ReadFile(Partial()), data);
    }

    void writerStopsWhenInvalid()
    {
        FileOperateVtryc writer;
        // The flag is false from the start. Write still returns true, since an ended task is no
        // write error, but it neither reports nor writes a piece.
        QAtomicInteger<bool> valid(false);
        writer.ConnectValidFlag(&valid);
        QSignalSpy written(&writer, &FileOperateBase::SigFileWritten);
        QVERIFY(writer.Open(Partial(), 0));
        QVERIFY(writer.Write(QByteArray(3 * 1048576, 'a')));
        QCOMPARE(written.count(), 0);
        // Cleared between two pieces: the rest is dropped without an error.
        valid.storeRelease(true);
        // Sender and receiver live in one thread, so the lambda runs inside the emit. The flag is
        // therefore false before the writer turns to the second piece.
        connect(&writer, &FileOperateBase::SigFileWritten, this, [&valid]() { valid.storeRelease(false); });
        QVERIFY(writer.Write(QByteArray(3 * 1048576, 'b')));
        // The spy has counted since before the first Write, which added nothing, so the 1 belongs
        // to the second.
        QCOMPARE(written.count(), 1);
        writer.Close();
        // One piece of the three is on disk. The 3 MiB of the first Write left nothing behind, or
        // the file would be longer than 1048576 bytes.
        QCOMPARE(QFileInfo(Partial()).size(), qint64(1048576));
        writer.CleanUp();
    }

    // The offset is the number of bytes the caller believes it has. Open brings the file to
    // exactly that length or refuses, so what follows always lands at the offset.
    void writerOpensAtOffset_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QByteArray>("after");  // after writing "NEW"
        QTest::newRow("from 0 empties") << QByteArray("old bytes") << qint64(0) << true << QByteArray("NEW");
        QTest::newRow("from 0 creates") << QByteArray() << qint64(0) << true << QByteArray("NEW");
        QTest::newRow("resume keeps") << QByteArray("0123") << qint64(4) << true << QByteArray("0123NEW");
        // Seven bytes with an offset of 4 are cut to "0123" before "NEW" is added. Without the
        // cut, "456" could stay in the middle or at the end of the result.
        QTest::newRow("longer file cut at the offset") << QByteArray("0123456") << qint64(4) << true
                                                       << QByteArray("0123NEW");
        // Two bytes cannot be continued at 4 without a gap, so Open fails and leaves the file as
        // it was.
        QTest::newRow("shorter file refused") << QByteArray("01") << qint64(4) << false << QByteArray("01");
    }
    void writerOpensAtOffset()
    {
        QFETCH(QByteArray, existing);
        QFETCH(qint64, offset);
        QFETCH(bool, opens);
        QFETCH(QByteArray, after);
        // An empty "existing" means that no file is made at all, so the row tests creation and not
        // an empty file.
        if (!existing.isEmpty())
            QVERIFY(WriteFile(Partial(), existing));
        // No valid flag is connected here and Write works all the same: the flag is an option for
        // the caller.
        FileOperateVtryc writer;
        QCOMPARE(writer.Open(Partial(), offset), opens);
        if (opens)
            QVERIFY(writer.Write("NEW"));
        writer.Close();
        QCOMPARE(ReadFile(Partial()), after);
    }

    void writerRenamesOverAFile()
    {
        const QString final = m_dir.filePath(QStringLiteral("clip.mp4"));
        // The older file has 17 bytes and the new one 5, so a rename that failed to replace it, or
        // text left over from it, would show in the comparison below.
        QVERIFY(WriteFile(final, "an older download"));
        FileOperateVtryc writer;
        QVERIFY(writer.Open(Partial(), 0));
        QVERIFY(writer.Write("fresh"));
        QCOMPARE(writer.GetFileName(), Partial());
        // Rename is called while the file is still open, without a Close before it. The five bytes
        // must have reached the file under its final name when it returns.
        QVERIFY(writer.Rename(final));
        QCOMPARE(ReadFile(final), QByteArray("fresh"));
        QVERIFY(!QFileInfo::exists(Partial()));
        // Removing closes and deletes.
        QVERIFY(writer.Open(Partial(), 0));
        // The same writer object opens a new file after its rename, so an instance can serve more
        // than one file.
        QVERIFY(writer.Remove());
        QVERIFY(!QFileInfo::exists(Partial()));
    }

    void writerRefusesLocalSources()
    {
        FileOperateVtryc writer;
        QVERIFY(!writer.Copy(QStringLiteral("/etc/hostname"), 0));
    }

    // A picture held as Base64 text becomes exactly its bytes; anything that is not a Base64
    // JPEG of a bounded size writes nothing.
    void writerDecodesSnapshots_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("written");
        // The sample is 10 + 300 + 2 = 312 bytes. That divides by 3, so its Base64 text is 416
        // characters without padding, and further characters can be added behind it without a "="
        // in the middle.
        const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a464946") + QByteArray(300, '\x5a') +
                                QByteArray::fromHex("ffd9");
        const QString base64 = QString::fromLatin1(jpeg.toBase64());
        QTest::newRow("a JPEG") << base64 << "JPG" << true;
        QTest::newRow("format JPEG, lower case") << base64 << "jpeg" << true;
        QTest::newRow("a PNG format") << base64 << "PNG" << false;
        QTest::newRow("no JPEG inside") << QStringLiteral("aGVsbG8=") << "JPG" << false;
        // QByteArray::fromBase64 skips foreign characters by default and would still return the
        // picture. The row demands a stricter reading, which refuses the text.
        QTest::newRow("a stray character") << base64.left(8) + QLatin1Char('!') + base64.mid(8) << "JPG" << false;
        // The added character has no Latin-1 form, so it must be noticed before or during the
        // conversion to bytes and not get lost in it.
        QTest::newRow("text outside Latin-1") << base64 + QChar(0x4e2d) << "JPG" << false;
        QTest::newRow("empty") << QString() << "JPG" << false;
        // (n + 2) / 3 * 4 is the length of the Base64 text for n bytes, rounded up to whole
        // groups. With the sample in front, the decoded size passes the limit by at least 312
        // bytes while the text stays well formed.
        QTest::newRow("longer than the limit")
            << base64 + QString((FileOperateVtryc::kMaxSnapshotBytes + 2) / 3 * 4, QLatin1Char('A')) << "JPG" << false;
    }

    void writerDecodesSnapshots()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(bool, written);
        FileOperateVtryc writer;
        QSignalSpy pieces(&writer, &FileOperateBase::SigFileWritten);
        // Open creates the file before the text is looked at, so a refused picture leaves an empty
        // file and not a missing one.
        QVERIFY(writer.Open(Partial(), 0));
        QCOMPARE(writer.WriteSnapeshot(text, format), written);
        writer.Close();
        const QByteArray expected = written ? QByteArray::fromBase64(text.toLatin1()) : QByteArray();
        QCOMPARE(ReadFile(Partial()), expected);
        // The accepted sample is far below 1 MiB and so makes one piece. A refused text must not
        // report any.
        QCOMPARE(pieces.count(), written ? 1 : 0);
        // Before the file is open nothing can be written.
        FileOperateVtryc closed;
        // Even the rows with a good picture fail here, so the refusal comes from the missing file
        // and not from the text.
        QVERIFY(!closed.WriteSnapeshot(text, format));
    }

    // ---- requests ---------------------------------------------------------------------

    void requestPerFileType_data()
    {
        // The types are written as numbers, so a changed order of the enum shows up as a wrong
        // request. Type 12 has no row here; the URL type is tested in requestOfAUrl, because its
        // request has another form.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("version");
        QTest::newRow("none") << 0 << "" << "Download" << 1;
        QTest::newRow("snapshot") << 1 << "BORV.Vantory.SnapShot" << "Download" << 1;
        QTest::newRow("recording") << 2 << "BORV.Vantory.Recording" << "Download" << 4;
        QTest::newRow("recording incomplete") << 3 << "BORV.Vantory.Recording" << "Download" << 4;
        QTest::newRow("recording part") << 4 << "BORV.Vantory.Recording" << "Download" << 4;
        QTest::newRow("range export") << 5 << "BORV.Vantory.Recording" << "OnRangeExportDone" << 6;
        QTest::newRow("crypto key") << 6 << "BORV.Core.Share.Crypto.Key" << "export" << 1;
        QTest::newRow("log") << 7 << "BORV.Vantory.Log" << "Download" << 3;
        QTest::newRow("event log") << 8 << "BORV.Vantory.Log" << "DownloadEvent" << 1;
        QTest::newRow("user report") << 9 << "BORV.Vantory.UserPrivilege" << "Download" << 1;
        QTest::newRow("action rules") << 10 << "BORV.Vantory.ActionRule" << "DownloadHistory" << 1;
        QTest::newRow("door log") << 11 << "BORV.Vantory.AxisAcsCtrler" << "DownloadLog" << 1;
        QTest::newRow("archiving") << 13 << "BORV.Vantory.Archiving.Pull" << "DownloadHistory" << 1;
        QTest::newRow("I/O module log") << 14 << "BORV.Vantory.IOModule" << "DownloadLog" << 1;
        QTest::newRow("intercom log") << 15 << "BORV.Vantory.Camera.Intercom" << "DownloadLog" << 1;
        QTest::newRow("transaction log") << 16 << "BORV.Vantory.Transactions.Transaction" << "DownloadLog" << 1;
        QTest::newRow("transaction recording") << 17 << "BORV.Vantory.Transactions.Transaction" << "Download" << 2;
        QTest::newRow("analytics report") << 18 << "BORV.Vantory.IVA.Report" << "Download" << 1;
        QTest::newRow("e-map image") << 19 << "BORV.Vantory.Emap.Image" << "Download" << 1;
        // Numbers outside the known types, above as well as below, get the same request as type 0:
        // an empty API name, "Download" and version 1.
        QTest::newRow("out of range") << 20 << "" << "Download" << 1;
        QTest::newRow("negative") << -3 << "" << "Download" << 1;
    }
    void requestPerFileType()
    {
        QFETCH(int, type);
        QFETCH(QString, api);
        QFETCH(QString, method);
        QFETCH(int, version);
        DownloadInfo info = Info();
        info.m_FileType = type;
        info.m_CrvId = 5;
        // The parameters are compared as a whole further down, so MakeRequest must neither add nor
        // drop any. The 0 in "mountId" must survive too.
        info.m_JsonParams["eventId"] = 42;
        info.m_JsonParams["mountId"] = 0;
        const QSharedPointer<WebApiInfo> fresh = FileDownloader::MakeRequest(info, 0);
        QVERIFY(!fresh->IsGetRequest());
        QCOMPARE(fresh->GetApi(), api);
        QCOMPARE(fresh->GetMethod(), method);
        QCOMPARE(fresh->GetVersion(), version);
        QCOMPARE(fresh->GetServerId(), 5);
        QCOMPARE(*fresh->GetParams(), info.m_JsonParams);
        QCOMPARE(int(fresh->GetRedirectType()), int(BorvWebApi::REDIRECT_DOWNLOAD_FILE));
        QVERIFY(!fresh->GetCallback());
        QVERIFY(fresh->GetEncNames().isEmpty());
        QVERIFY(fresh->GetExtraHeaders().isEmpty());
        // An offset of 0 adds no header, a positive one adds exactly one. With 1000 bytes on disk,
        // numbered 0 to 999, the first missing byte is 1000, hence "bytes=1000-". Each type in the
        // rows gets it, so whether a type can be continued is not decided in MakeRequest.
        const QSharedPointer<WebApiInfo> resumed = FileDownloader::MakeRequest(info, 1000);
        QCOMPARE(resumed->GetExtraHeaders().size(), 1);
        QCOMPARE(resumed->GetExtraHeaders().first().first, QByteArray("Range"));
        QCOMPARE(resumed->GetExtraHeaders().first().second, QByteArray("bytes=1000-"));
    }

    void requestOfAUrl()
    {
        DownloadInfo info = Info();
        info.m_FileType = DOWNLOAD_FILE_URL;
        info.m_Url = QStringLiteral("http://127.0.0.1:1/addons/package.spk");
        // A URL download is a GET of the address itself and not an API call, but the offset
        // travels in the same header. Nothing is sent, so no server has to listen at that port.
        const QSharedPointer<WebApiInfo> request = FileDownloader::MakeRequest(info, 77);
        QVERIFY(request->IsGetRequest());
        QCOMPARE(request->GetRequest().url(), QUrl(info.m_Url));
        QCOMPARE(request->GetExtraHeaders().first().second, QByteArray("bytes=77-"));
    }

    // ---- reply check ------------------------------------------------------------------

    void contentRange_data()
    {
        // After a refused text the three numbers are expected to be -1. An unknown length is -1 as
        // well, so the return value, not the length, tells whether the text was read.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<qint64>("length");
        QTest::newRow("plain") << QByteArray("bytes 1000-1499/1500") << true << qint64(1000) << qint64(1499)
                               << qint64(1500);
        QTest::newRow("unknown length") << QByteArray("bytes 0-9/*") << true << qint64(0) << qint64(9) << qint64(-1);
        QTest::newRow("blanks and case") << QByteArray("  Bytes   5-5/6 ") << true << qint64(5) << qint64(5)
                                         << qint64(6);
        QTest::newRow("large") << QByteArray("bytes 268435456-536870911/536870912") << true << qint64(268435456)
                               << qint64(536870911) << qint64(536870912);
        QTest::newRow("unsatisfied") << QByteArray("bytes */1500") << false << qint64(-1) << qint64(-1) << qint64(-1);
        QTest::newRow("other unit") << QByteArray("items 0-1/2") << false << qint64(-1) << qint64(-1) << qint64(-1);
        QTest::newRow("no blank after the unit")
            << QByteArray("bytes0-1/2") << false << qint64(-1) << qint64(-1) << qint64(-1);
        QTest::newRow("reversed") << QByteArray("bytes 10-9/20") << false << qint64(-1) << qint64(-1) << qint64(-1);
        // Byte positions start at 0, so a length of 20 ends at position 19 and a last byte of 20
        // is one too far.
        QTest::newRow("past the length") << QByteArray("bytes 0-20/20") << false << qint64(-1) << qint64(-1)
                                         << qint64(-1);
        // These numbers would still fit in a qint64. The refusal is therefore a limit on the
        // digits, which keeps later sums away from an overflow.
        QTest::newRow("19 digits") << QByteArray("bytes 1000000000000000000-1000000000000000001/*") << false
                                   << qint64(-1) << qint64(-1) << qint64(-1);
        QTest::newRow("negative") << QByteArray("bytes -5-9/20") << false << qint64(-1) << qint64(-1) << qint64(-1);
        QTest::newRow("trailing text") << QByteArray("bytes 0-9/20x") << false << qint64(-1) << qint64(-1)
                                       << qint64(-1);
        QTest::newRow("no last") << QByteArray("bytes 0-/20") << false << qint64(-1) << qint64(-1) << qint64(-1);
        QTest::newRow("empty") << QByteArray() << false << qint64(-1) << qint64(-1) << qint64(-1);
    }
    void contentRange()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(qint64, length);
        DownloadReplyCheck::ContentRange range;
        QCOMPARE(DownloadReplyCheck::ParseContentRange(text, range), read);
        QCOMPARE(range.first, first);
        QCOMPARE(range.last, last);
        QCOMPARE(range.length, length);
    }

    void verdict_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<bool>("requestError");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("verdict");
        // The column holds int, so the enum values are stored as int here and the result of Judge
        // is cast the same way before the comparison.
        const int append = DownloadReplyCheck::VERDICT_APPEND;
        const int restart = DownloadReplyCheck::VERDICT_RESTART;
        const int refuse = DownloadReplyCheck::VERDICT_REFUSE;
        QTest::newRow("fresh 200") << 200 << QByteArray() << false << qint64(0) << append;
        QTest::newRow("resumed 206 at the offset") << 206 << QByteArray("bytes 1000-1499/1500") << false
                                                   << qint64(1000) << append;
        // The reply starts at 0 although 1000 bytes are on disk. Appending it would put the first
        // 1000 bytes into the file twice, so a 206 must start exactly at the offset.
        QTest::newRow("resumed 206 elsewhere") << 206 << QByteArray("bytes 0-1499/1500") << false << qint64(1000)
                                               << refuse;
        QTest::newRow("206 without Content-Range") << 206 << QByteArray() << false << qint64(1000) << refuse;
        QTest::newRow("fresh 206 from 0") << 206 << QByteArray("bytes 0-9/10") << false << qint64(0) << append;
        // A 200 answers with the whole body even though a range was asked for. It is usable, but
        // from byte 0, so the file has to be started again.
        QTest::newRow("range ignored") << 200 << QByteArray() << false << qint64(1000) << restart;
        // An error of the request outweighs a good status, also when a 206 names the right offset
        // as in the next row.
        QTest::newRow("request error") << 200 << QByteArray() << true << qint64(0) << refuse;
        QTest::newRow("request error on 206") << 206 << QByteArray("bytes 5-9/10") << true << qint64(5) << refuse;
        QTest::newRow("server error") << 500 << QByteArray() << false << qint64(0) << refuse;
        QTest::newRow("not found") << 404 << QByteArray() << false << qint64(0) << refuse;
        // Offset 10 of 10 bytes means that nothing is left to fetch, yet a 416 is refused like any
        // other error status.
        QTest::newRow("range past the end") << 416 << QByteArray("bytes */10") << false << qint64(10) << refuse;
        QTest::newRow("redirect") << 302 << QByteArray() << false << qint64(0) << refuse;
        QTest::newRow("no HTTP status") << 0 << QByteArray() << false << qint64(0) << refuse;
    }
    void verdict()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentRange);
        QFETCH(bool, requestError);
        QFETCH(qint64, offset);
        QFETCH(int, verdict);
        QCOMPARE(int(DownloadReplyCheck::Judge(status, contentRange, requestError, offset)), verdict);
    }

    // Seeds of the fuzz program stay readable cases.
    void fuzzSeeds()
    {
        const QDir corpus(QStringLiteral(VANTORY_SIM_DIR "/../tests/desktop/fuzz/corpus/DownloadReplyCheck"));
        QVERIFY(corpus.exists());
        // An empty folder would let the loop below pass without a single case, so it counts as a
        // failure.
        QVERIFY(!corpus.entryList(QDir::Files).isEmpty());
        for (const QString &name : corpus.entryList(QDir::Files)) {
            const QByteArray input = ReadFile(corpus.filePath(name));
            DownloadReplyCheck::ContentRange range;
            // The text to parse starts after the first line feed. Without one indexOf gives -1,
            // and -1 + 1 = 0 takes the whole input.
            const bool read = DownloadReplyCheck::ParseContentRange(input.mid(input.indexOf('\n') + 1), range);
            // What must hold for any input: either it is refused, or first is not after last and
            // last lies below the length. A negative length means unknown and has no upper end to
            // check.
            QVERIFY(!read || (range.first <= range.last && (range.length < 0 || range.last < range.length)));
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included below
// it for the meta object to be compiled in.
QTEST_MAIN(TestDownloadTask)
#include "tst_DownloadTask.moc"
