// The downloader on its own thread while the GUI thread acts on the same task, as the download
// manager does: reading status, size and progress during a paced transfer, pausing it in the
// middle (the partial file keeps a prefix of the served body), resuming it, and cancelling
// the resumed transfer in the middle. Runs in the ThreadSanitizer build too.
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "desktop/download/DownloadInfo.h"
#include "desktop/download/DownloadTask.h"
#include "desktop/download/FileDownloader.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvConnectionInfo.h"

namespace {
const qint64 kSize = 4 * 1048576;

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

using TestSupport::kWaitMs;

class TestFileDownloaderConcurrency : public QObject
{
    Q_OBJECT

private:
    SimServer m_sim;
    QTemporaryDir m_dir;

    DownloadTaskPtr Task(qint64 offset) const
    {
        DownloadInfo info;
        info.m_FileType = DOWNLOAD_FILE_RECORDING;
        info.m_FileName = QStringLiteral("paced.bin");
        info.m_DownloadPath = m_dir.path();
        info.m_JsonParams["eventId"] = "paced";
        info.m_Status = DOWNLOAD_TASK_WAITING;
        DownloadTaskPtr task(new DownloadTask(info));
        task->SetResumeOffset(offset);
        return task;
    }

    // The GUI thread's side while the transfer runs: what the manager reads for its window.
    static void Watch(const DownloadTaskPtr &task, qint64 atLeast)
    {
        QTRY_VERIFY_WITH_TIMEOUT(task->GetReceivedBytes() >= atLeast, kWaitMs);
        for (int i = 0; i < 50; ++i) {
            QVERIFY(task->GetFileSize() <= kSize);
            QVERIFY(task->GetStatus() == DOWNLOAD_TASK_DOWNLOADING);
            QVERIFY(task->GetInfo().m_FileName == QLatin1String("paced.bin"));
            // The downloader's queued reports come in between the reads; the paced transfer
            // runs on meanwhile.
            QCoreApplication::processEvents();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    }

    void pauseResumeCancel()
    {
        Json::Value account;
        account["account"] = "admin";
        const QString sid = QString::fromStdString(
            m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
        Json::Value body;
        body["name"] = "paced";
        body["size"] = Json::Int64(kSize);
        body["seed"] = 3;
        body["switches"]["pace_ms"] = 10;
        body["switches"]["chunk"] = 65536;
        const QByteArray served =
            ReadFile(QString::fromStdString(m_sim.Control("POST", QStringLiteral("/__sim/downloads"), body)["data"]["path"].asString()));
        QCOMPARE(served.size(), int(kSize));

        BorvConnectionInfo destination;
        destination.connection.host = QStringLiteral("127.0.0.1");
        destination.connection.port = m_sim.Port();
        destination.session.sid = sid;
        QThread thread;
        thread.setObjectName(QStringLiteral("FileDownloadMgrDownloadThread"));
        auto *downloader = new FileDownloader;
        downloader->moveToThread(&thread);
        connect(&thread, &QThread::finished, downloader, &QObject::deleteLater);
        // The manager's part: the status follows the downloader's queued reports.
        DownloadTaskPtr current;
        connect(downloader, &FileDownloader::SigStartDownload, this, [&current]() {
            if (current)
                current->SetStatus(DOWNLOAD_TASK_DOWNLOADING);
        });
        // Reports reach this thread queued, as they reach the manager.
        QList<bool> finished;
        connect(downloader, &FileDownloader::SigFinished, this, [&finished](bool ok) { finished.append(ok); });
        thread.start();
        QMetaObject::invokeMethod(downloader, "SlotSetDestinationInfo", Qt::QueuedConnection,
                                  Q_ARG(BorvConnectionInfo, destination));

        // Paused in the middle: the partial file holds a prefix of the body.
        current = Task(0);
        QMetaObject::invokeMethod(downloader, "SlotStart", Qt::QueuedConnection, Q_ARG(DownloadTaskPtr, current));
        Watch(current, 300000);
        if (QTest::currentTestFailed())
            return;
        current->Pause();
        current->SetStatus(DOWNLOAD_TASK_PAUSED);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
        QCOMPARE(finished.takeFirst(), false);
        const qint64 kept = current->GetInfo().GetCurFileSize();
        QVERIFY(kept >= 300000);
        QVERIFY(kept < kSize);
        QVERIFY(ReadFile(current->GetInfo().GetPartialFilePath()) == served.left(int(kept)));
        QCOMPARE(kept, current->GetResumeOffset() + current->GetReceivedBytes());

        // Resumed, then cancelled in the middle: the partial file is gone.
        current = Task(kept);
        QMetaObject::invokeMethod(downloader, "SlotStart", Qt::QueuedConnection, Q_ARG(DownloadTaskPtr, current));
        Watch(current, 200000);
        if (QTest::currentTestFailed())
            return;
        current->Abort();
        current->SetStatus(DOWNLOAD_TASK_CANCELED);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
        QCOMPARE(finished.takeFirst(), false);
        QVERIFY(!QFile::exists(current->GetInfo().GetPartialFilePath()));

        // Paused after the manager sent it but before the downloader took it up.
        current = Task(0);
        current->Pause();
        current->SetStatus(DOWNLOAD_TASK_PAUSED);
        QMetaObject::invokeMethod(downloader, "SlotStart", Qt::QueuedConnection, Q_ARG(DownloadTaskPtr, current));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
        QCOMPARE(finished.takeFirst(), false);
        current.reset();

        thread.quit();
        QVERIFY(thread.wait(kWaitMs));
    }
};

QTEST_MAIN(TestFileDownloaderConcurrency)
#include "tst_FileDownloaderConcurrency.moc"
