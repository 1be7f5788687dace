// The recording range export: its time-left texts and extension rule, and against the
// simulator an export from its start to the queued download of its file (polls paced and timed
// by an injected clock), a refused start, a failed poll, and Stop answered both ways.
#include <QJsonDocument>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "common/WebApiIdle.h"
#include "desktop/ClientSettings.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/download/RangeExportWorker.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace {
// Upper limit for each wait. The waits return as soon as their condition holds, so the full time
// is spent only when a test fails.
const int kWaitMs = 20000;
// Bytes in the simulator's file: init() sends it in the request body, and exportToDownload()
// compares it with the size of the file on disk.
const qint64 kSize = 300000;
}  // namespace

// The clock and the poll interval are static in RangeExportWorker, so they carry over from one
// test to the next. The simulator, the download manager and the window are set up anew for each
// test.
class TestRangeExportWorker : public QObject
{
    Q_OBJECT

private:
    SimServer m_sim;
    QTemporaryDir m_home;
    QScopedPointer<FakeMainDialog> m_dialog;
    QScopedPointer<QWidget> m_window;
    // Milliseconds the injected clock gives at its next reading.
    qint64 m_now = 0;

    Json::Value Control(const QByteArray &method, const char *path, const QByteArray &body = QByteArray())
    {
        Json::Value value;
        if (!body.isEmpty())
            Json::Reader().parse(body.constData(), value);
        return m_sim.Control(method, QLatin1String(path), value);
    }

    // Keyed by export id as text. Ids start at 1 after a reset, so a test's only export is "1".
    Json::Value Exports() { return Control("GET", "/__sim/range_export")["data"]["exports"]; }

    // The name carries "mp4" while params["fileName"] has no extension, which lets a test see the
    // server's extension replace the one given here.
    DownloadInfo Info()
    {
        DownloadInfo info;
        info.m_FileType = DOWNLOAD_FILE_RANGE_EXPORT;
        info.m_FileName = QStringLiteral("Cam1-0830.mp4");
        info.m_CrvId = 0;
        // A reference, so the members set below land in the record that is returned.
        Json::Value &params = info.m_JsonParams;
        params["recEvtType"] = 0;
        params["mountId"] = 0;
        params["archId"] = 0;
        params["camId"] = 4;
        params["fileName"] = "Cam1-0830";
        params["fromTime"] = 1700000000;
        params["toTime"] = 1700000600;
        return info;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Both locations move into the temporary directory before any settings are read or saved,
        // which keeps the test away from the user's own configuration.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        QVERIFY(InitKitTestEnv());
        m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 720)}, 40));
        m_dialog->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        ClientSettings settings;
        settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
        // Nothing here would answer a question about the location, so the queued download has to
        // start without one.
        settings.SetAlwaysAskDownloadLocation(false);
        settings.Save();
        // Every reading of the clock is 30 s after the one before.
        RangeExportWorker::SetClock([this] {
            // The old value is returned and the step added afterwards: the readings are 0, 30000,
            // 60000 and so on.
            const qint64 now = m_now;
            m_now += 30000;
            return now;
        });
        RangeExportWorker::SetPollIntervalMs(1);
    }

    void cleanupTestCase()
    {
        // The clock lambda captures this test object, so it has to be replaced before the object
        // goes.
        RangeExportWorker::SetClock({});
        RangeExportWorker::SetPollIntervalMs(-1);
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }

    void init()
    {
        QVERIFY(m_sim.Reset());
        m_now = 0;
        // The reply's sid goes into the connection information below, so the client's requests
        // belong to a session the simulator knows. This has to follow Reset().
        const Json::Value data = Control("POST", "/__sim/stores/signin", "{\"account\":\"admin\"}")["data"];
        GlobalStore::GetGlobalInfo()->SetUserName(QStringLiteral("admin"));
        FileDownloadMgr::CreateInstance();
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(),
                                                        QString::fromStdString(data["sid"].asString()), false,
                                                        QString(), QString());
        const QByteArray body = QStringLiteral("{\"name\":\"rangeexport\",\"size\":%1,\"seed\":9}").arg(kSize).toUtf8();
        QVERIFY(Control("POST", "/__sim/downloads", body)["success"].asBool());
        m_window.reset(new QWidget);
        m_window->resize(800, 600);
        m_window->show();
    }

    void cleanup()
    {
        // The progress box is a child of this window and goes with it, before the download manager
        // is freed.
        m_window.reset();
        FileDownloadMgr::FreeInstance();
    }

    // The expected text is elapsed * (100 - percent) / percent seconds: 30 s at 20 percent gives
    // 30 * 80 / 20 = 120, "02:00". The hours part appears from 3600 s on.
    void timeLeftText_data()
    {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("two minutes") << qint64(30) << 20 << "02:00";
        QTest::newRow("over an hour") << qint64(40) << 1 << "01:06:00";
        QTest::newRow("exactly an hour") << qint64(3600) << 50 << "01:00:00";
        // 10 * 97 / 3 is 323.33; the fraction is dropped, leaving 323 s, "05:23".
        QTest::newRow("truncated") << qint64(10) << 3 << "05:23";
        QTest::newRow("done") << qint64(500) << 100 << "00:00";
    }
    void timeLeftText()
    {
        QFETCH(qint64, elapsed);
        QFETCH(int, percent);
        QTEST(RangeExportWorker::TimeLeftText(elapsed, percent), "text");
    }

    // An extension of one to eight letters or digits replaces the last suffix. With any other the
    // name stays as it was, so a server's reply can't bring a path separator into the file name.
    void fileExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("result");
        QTest::newRow("replaced") << "Cam1-0830.mp4" << "avi" << "Cam1-0830.avi";
        QTest::newRow("stem keeps the old extension") << "mp4clip.mp4" << "avi" << "mp4clip.avi";
        QTest::newRow("equal") << "clip.mp4" << "mp4" << "clip.mp4";
        QTest::newRow("no extension yet") << "clip" << "mkv" << "clip.mkv";
        QTest::newRow("eight characters") << "a.mp4" << "abcd1234" << "a.abcd1234";
        QTest::newRow("too long") << "a.mp4" << "abcd12345" << "a.mp4";
        QTest::newRow("separators") << "a.mp4" << "/../x" << "a.mp4";
        QTest::newRow("dot") << "a.mp4" << "tar.gz" << "a.mp4";
        QTest::newRow("empty") << "a.mp4" << "" << "a.mp4";
    }
    void fileExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QTEST(RangeExportWorker::ApplyFileExt(name, ext), "result");
    }

    void exportToDownload()
    {
        // Each poll is answered with the next step, so this export takes three polls.
        QVERIFY(Control("POST", "/__sim/range_export", R"({"steps":[0,20,100],"fileExt":"avi"})")["success"].asBool());
        auto *worker = new RangeExportWorker(m_window.data(), Info());
        // The worker deletes itself when it has finished; the guarded pointer shows when that
        // happened.
        QPointer<RangeExportWorker> alive(worker);
        QSignalSpy processing(worker, &RangeExportWorker::SigRangeExportProcessing);
        QSignalSpy progress(worker, &RangeExportWorker::SigProgress);
        QSignalSpy left(worker, &RangeExportWorker::SigTmLeft);
        QSignalSpy created(FileDownloadMgr::GetInstance(), &FileDownloadMgr::SigNewTaskCreated);
        QVERIFY(processing.wait(kWaitMs));
        QVERIFY(worker->GetProgressWidget());
        QCOMPARE(worker->GetProgressWidget()->parentWidget(), m_window.data());
        QCOMPARE(worker->GetExportId(), 1);
        // The worker may be gone once this wait returns, so from here on only the spies and the
        // guarded pointer are used.
        QTRY_COMPARE_WITH_TIMEOUT(created.count(), 1, kWaitMs);
        // Three polls but two signals: the step at 0 percent reports no progress, and a time left
        // could not be divided out of it.
        QCOMPARE(progress.count(), 2);
        QCOMPARE(progress.at(0).first().toInt(), 20);
        // "02:00" at 20 percent means 30 s elapsed, exactly one step of the clock since the
        // worker's starting time.
        QCOMPARE(left.at(0).first().toString(), QStringLiteral("02:00"));
        QCOMPARE(left.at(1).first().toString(), QStringLiteral("00:00"));
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
        const Json::Value exported = Exports()["1"];
        QCOMPARE(exported["polls"].asInt(), 3);
        QCOMPARE(exported["params"]["camId"].asInt(), 4);
        QCOMPARE(exported["params"]["fileName"].asString(), std::string("Cam1-0830"));
        // The download of the prepared file: the server's extension, the export's id.
        const QList<DownloadInfo> records = FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().m_FileName, QStringLiteral("Cam1-0830.avi"));
        QCOMPARE(records.first().m_FileType, int(DOWNLOAD_FILE_RANGE_EXPORT));
        QCOMPARE(records.first().m_JsonParams["dlid"].asInt(), 1);
        DownloadInfo record;
        // The record is fetched again on each try, because the list above is a snapshot taken when
        // the task was queued.
        QTRY_VERIFY_WITH_TIMEOUT(FileDownloadMgr::GetHistoryMgr()->GetRecord(records.first().m_TaskId, record) &&
                                     record.m_Status == DOWNLOAD_TASK_COMPLETED,
                                 kWaitMs);
        QCOMPARE(QFileInfo(QDir(record.m_DownloadPath).filePath(record.m_FileName)).size(), kSize);
        QCOMPARE(Exports()["1"]["downloads"].asInt(), 1);
    }

    void refusedStart()
    {
        QVERIFY(Control("POST", "/__sim/range_export", R"({"fail_start":true})")["success"].asBool());
        auto *worker = new RangeExportWorker(m_window.data(), Info());
        QPointer<RangeExportWorker> alive(worker);
        QSignalSpy failed(worker, &RangeExportWorker::SigRangeExportFailed);
        QVERIFY(failed.wait(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
        // A refused start must leave no progress box behind in the window.
        QVERIFY(m_window->findChildren<BorvProgressWidget *>().isEmpty());
        QVERIFY(FileDownloadMgr::GetHistoryMgr()->IsEmpty());
    }

    // A failed poll closes the box without a word and downloads nothing.
    void failedPoll()
    {
        // The second poll fails, so the steps 50 and 100 are never reported and the poll count
        // stays at 2.
        QVERIFY(Control("POST", "/__sim/range_export", R"({"steps":[10,50,100],"fail_poll":2})")["success"].asBool());
        auto *worker = new RangeExportWorker(m_window.data(), Info());
        QPointer<RangeExportWorker> alive(worker);
        QSignalSpy failed(worker, &RangeExportWorker::SigRangeExportFailed);
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
        // SigRangeExportFailed belongs to a refused start; a failure while polling ends the worker
        // without it.
        QCOMPARE(failed.count(), 0);
        QCOMPARE(Exports()["1"]["polls"].asInt(), 2);
        QVERIFY(FileDownloadMgr::GetHistoryMgr()->IsEmpty());
        QVERIFY(!ShownMsgBox());
    }

    void stopAnsweredBothWays()
    {
        // The only step is below 100, so the export stays unfinished and polling goes on until
        // Stop is confirmed.
        QVERIFY(Control("POST", "/__sim/range_export", R"({"steps":[10]})")["success"].asBool());
        RangeExportWorker::SetPollIntervalMs(20);
        auto *worker = new RangeExportWorker(m_window.data(), Info());
        QPointer<RangeExportWorker> alive(worker);
        QSignalSpy processing(worker, &RangeExportWorker::SigRangeExportProcessing);
        QVERIFY(processing.wait(kWaitMs));
        QPointer<BorvProgressWidget> box(worker->GetProgressWidget());
        emit box->SigStopClicked();
        BorvMsgWidget *question = ShownMsgBox();
        QVERIFY(question);
        emit question->SigNoClicked();
        // Closed so that the next ShownMsgBox() finds the second question and not this one.
        question->close();
        const int polls = Exports()["1"]["polls"].asInt();
        // At least three more polls: a single request already under way when "No" was answered
        // could not account for them.
        QTRY_VERIFY_WITH_TIMEOUT(Exports()["1"]["polls"].asInt() > polls + 2, kWaitMs);
        QVERIFY(alive);
        emit box->SigStopClicked();
        question = ShownMsgBox();
        QVERIFY(question);
        emit question->SigYesClicked();
        question->close();
        // "Yes" takes away both the worker and its box, whereas after "No" both stayed in use.
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull() && box.isNull(), kWaitMs);
        const int last = Exports()["1"]["polls"].asInt();
        // The poll on its way when the worker went has answered; the worker's timer went with it.
        QVERIFY(WebApiIdle::Wait());
        // One poll more than the count just read is allowed, for a request already sent; a higher
        // number would mean that the timer was still running.
        QVERIFY(Exports()["1"]["polls"].asInt() <= last + 1);
        QVERIFY(FileDownloadMgr::GetHistoryMgr()->IsEmpty());
        RangeExportWorker::SetPollIntervalMs(1);
    }
};

QTEST_MAIN(TestRangeExportWorker)
#include "tst_RangeExportWorker.moc"
