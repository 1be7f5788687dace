// Worker thread base and engine log thread: the wait/trigger pair (no trigger is lost),
// starting and destroying, and the log thread's level filter, format, file naming, rotation
// and retry of lines that could not be written.
#include <QtTest>

#include "media/BaseThread.h"
#include "media/LogThread.h"

namespace tst_BaseThread_ {

// Waits for triggers until asked to quit; counts its runs of Execute.
class EventThread : public BaseThread
{
public:
    ~EventThread() override { Destroy(); }
    QAtomicInt executed;
    QAtomicInt events;

protected:
    void Execute() override
    {
        executed.ref();
        int r;
        while ((r = WaitEvent(kWaitForever)) != WAIT_QUIT) {
            if (r == WAIT_EVENT)
                events.ref();
        }
    }
};

// Like EventThread, but stays in Execute after its quit until the test lets it go, so the
// quitting state can be looked at while the thread still runs.
class LingeringThread : public BaseThread
{
public:
    ~LingeringThread() override
    {
        release.release();
        Destroy();
    }
    QAtomicInt executed;
    QSemaphore sawQuit;
    QSemaphore release;

protected:
    void Execute() override
    {
        executed.ref();
        while (WaitEvent(kWaitForever) != WAIT_QUIT) {
        }
        sawQuit.release();
        release.acquire();
    }
};

// A log thread under a chosen engine log level.
class LevelLogThread : public LogThread
{
public:
    explicit LevelLogThread(int level) : m_level(level) {}
    ~LevelLogThread() override { Destroy(); }

protected:
    int EngineLogLevel() const override { return m_level; }

private:
    int m_level;
};

QStringList ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace tst_BaseThread_
using namespace tst_BaseThread_;

class tst_BaseThread : public QObject
{
    Q_OBJECT
private slots:
    void waitAndTrigger_data();
    void waitAndTrigger();
    void quittingThreadReturnsAtOnce();
    void startRunDestroy();
    void secondStartKeepsThread();
    void destroyNeverStarted();
    void restartAfterStop();
    void logLevelFilter_data();
    void logLevelFilter();
    void logFileNames_data();
    void logFileNames();
    void linesKeptUntilFileOpens();
    void rotationPastLimit();
    void emptyPathRefused();
    void engineLogPrefixes();
};

void tst_BaseThread::waitAndTrigger_data()
{
    // Steps: 'T' trigger, '0' WaitEvent(0), 'w' WaitEvent(1) expecting a time-out, 'W' WaitEvent
    // with a long time-out that must return at once with an event.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("results");
    QTest::newRow("trigger before first wait") << "TW"
                                               << "-2";
    QTest::newRow("two triggers, one wait") << "TTWw"
                                            << "--21";
    QTest::newRow("zero time-out does not block") << "0"
                                                  << "2";
    QTest::newRow("trigger after quit test is kept") << "0TW"
                                                     << "2-2";
    QTest::newRow("trigger after time-out is kept") << "wTW"
                                                    << "1-2";
    QTest::newRow("zero wait consumes a pending trigger") << "T0w"
                                                          << "-21";
}

void tst_BaseThread::waitAndTrigger()
{
    QFETCH(QString, steps);
    QFETCH(QString, results);
    EventThread thread;  // not started: waits run on this thread
    QString got;
    for (QChar step : steps) {
        switch (step.toLatin1()) {
            case 'T':
                thread.TrigEvent();
                got += '-';
                break;
            case '0':
                got += QString::number(thread.WaitEvent(0));
                break;
            case 'w':
                got += QString::number(thread.WaitEvent(1));
                break;
            case 'W':
                got += QString::number(thread.WaitEvent(60000));
                break;
        }
    }
    QCOMPARE(got, results);
}

void tst_BaseThread::quittingThreadReturnsAtOnce()
{
    LingeringThread thread;
    thread.Start(QStringLiteral("Quitter"), QThread::NormalPriority);
    QTRY_COMPARE(thread.GetStatus(), int(BaseThread::STATUS_RUNNING));
    thread.PreDestroy();
    QVERIFY(thread.sawQuit.tryAcquire(1, 60000));
    // Still quitting (the thread has not left Execute): every further wait returns at once, even
    // with the trigger that announced the quit already taken.
    QVERIFY(thread.IsQuit());
    QCOMPARE(thread.WaitEvent(60000), int(BaseThread::WAIT_QUIT));
    QCOMPARE(thread.WaitEvent(BaseThread::kWaitForever), int(BaseThread::WAIT_QUIT));
    thread.release.release();
    QTRY_VERIFY(thread.IsReadyDestroy());
    QCOMPARE(thread.executed.loadRelaxed(), 1);
    thread.Destroy();
    QVERIFY(thread.isFinished());
}

void tst_BaseThread::startRunDestroy()
{
    EventThread thread;
    thread.Start(QStringLiteral("Worker"), QThread::LowPriority);
    QCOMPARE(thread.objectName(), QStringLiteral("Worker"));
    QTRY_COMPARE(thread.GetStatus(), int(BaseThread::STATUS_RUNNING));
    thread.TrigEvent();
    QTRY_COMPARE(thread.events.loadRelaxed(), 1);
    thread.Destroy();
    QCOMPARE(thread.GetStatus(), int(BaseThread::STATUS_STOPPED));
    QVERIFY(thread.isFinished());
    QCOMPARE(thread.executed.loadRelaxed(), 1);
}

void tst_BaseThread::secondStartKeepsThread()
{
    EventThread thread;
    thread.Start(QStringLiteral("First"), QThread::NormalPriority);
    QTRY_COMPARE(thread.GetStatus(), int(BaseThread::STATUS_RUNNING));
    thread.Start(QStringLiteral("Second"), QThread::NormalPriority);
    QCOMPARE(thread.GetName(), QStringLiteral("Second"));
    QCOMPARE(thread.GetStatus(), int(BaseThread::STATUS_RUNNING));
    thread.Destroy();
    QCOMPARE(thread.executed.loadRelaxed(), 1);
}

void tst_BaseThread::destroyNeverStarted()
{
    EventThread thread;
    QVERIFY(thread.IsReadyDestroy());
    thread.PreDestroy();  // left alone: nothing runs
    QVERIFY(!thread.IsQuit());
    thread.Destroy();
    QCOMPARE(thread.executed.loadRelaxed(), 0);
}

void tst_BaseThread::restartAfterStop()
{
    EventThread thread;
    for (int run = 1; run <= 2; ++run) {
        thread.Start(QStringLiteral("Again"), QThread::NormalPriority);
        QTRY_COMPARE(thread.GetStatus(), int(BaseThread::STATUS_RUNNING));
        thread.Destroy();
        QCOMPARE(thread.executed.loadRelaxed(), run);
    }
}

void tst_BaseThread::logLevelFilter_data()
{
    QTest::addColumn<int>("engineLevel");
    QTest::addColumn<int>("lineLevel");
    QTest::addColumn<bool>("written");
    QTest::newRow("engine log off") << 4 << 1 << false;
    QTest::newRow("error at error") << 1 << 1 << true;
    QTest::newRow("warning at error") << 1 << 2 << false;
    QTest::newRow("banner at debug") << 3 << 0 << true;
}

void tst_BaseThread::logLevelFilter()
{
    QFETCH(int, engineLevel);
    QFETCH(int, lineLevel);
    QTemporaryDir dir;
    LevelLogThread log(engineLevel);
    QVERIFY(log.Start(dir.filePath(QStringLiteral("player.log")), QThread::NormalPriority));
    log.AddLog(static_cast<ELOG_LEVEL>(lineLevel), "Module[%S] is not Opened... %d%%", "DemuxWs", 7);
    log.Destroy();  // stops the loop and flushes once more
    const QStringList lines = ReadLines(dir.filePath(QStringLiteral("player_0.log")));
    QFETCH(bool, written);
    QCOMPARE(lines,
             written ? QStringList{QStringLiteral("Module[DemuxWs] is not Opened... 7%")} : QStringList());
}

void tst_BaseThread::logFileNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
    QTest::newRow("log suffix") << "/x/player.log"
                                << "/x/player_0.log";
    QTest::newRow("upper case") << "/x/Cam.LOG"
                                << "/x/Cam_0.log";
    QTest::newRow("no suffix") << "/x/engine"
                               << "/x/engine_0.log";
}

void tst_BaseThread::logFileNames()
{
    QFETCH(QString, path);
    LevelLogThread log(1);
    log.SetFilePath(path);
    QTEST(log.GetCurrentFileName(), "file");
}

void tst_BaseThread::linesKeptUntilFileOpens()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("later"));
    LevelLogThread log(3);
    log.SetFilePath(folder + QStringLiteral("/a.log"));
    log.AddLog(ELOG_LEVEL_ERROR, "first %s", "line");
    QVERIFY(!log.PrintLog());
    QVERIFY(QDir().mkpath(folder));
    log.AddLog(ELOG_LEVEL_DEBUG, "second");
    QVERIFY(log.PrintLog());
    QCOMPARE(ReadLines(folder + QStringLiteral("/a_0.log")), (QStringList{"first line", "second"}));
}

void tst_BaseThread::rotationPastLimit()
{
    QTemporaryDir dir;
    LevelLogThread log(3);
    log.SetFilePath(dir.filePath(QStringLiteral("r.log")));
    {
        QFile big(dir.filePath(QStringLiteral("r_0.log")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(LogThread::kRotateSize));  // sparse
    }
    log.AddLog(ELOG_LEVEL_ERROR, "tips over");
    QVERIFY(log.PrintLog());
    QCOMPARE(log.GetCurrentFileName(), dir.filePath(QStringLiteral("r_1.log")));
    log.AddLog(ELOG_LEVEL_ERROR, "next file");
    QVERIFY(log.PrintLog());
    QCOMPARE(ReadLines(dir.filePath(QStringLiteral("r_1.log"))), QStringList{"next file"});
}

void tst_BaseThread::emptyPathRefused()
{
    QTemporaryDir dir;
    LevelLogThread log(1);
    QVERIFY(!log.Start(QString(), QThread::NormalPriority));
    QVERIFY(log.IsReadyDestroy());
    QVERIFY(log.Start(dir.filePath(QStringLiteral("ok.log")), QThread::NormalPriority));
    log.AddLog(ELOG_LEVEL_ERROR, "usable");
    log.Destroy();
    QCOMPARE(ReadLines(dir.filePath(QStringLiteral("ok_0.log"))), QStringList{"usable"});
}

void tst_BaseThread::engineLogPrefixes()
{
    QTemporaryDir dir;
    LevelLogThread own(2);
    own.SetFilePath(dir.filePath(QStringLiteral("own.log")));
    LevelLogThread global(2);
    global.SetFilePath(dir.filePath(QStringLiteral("global.log")));
    LogThread::SetGlobalInstance(&global);
    LogThread::EngineLog(&own, ELOG_LEVEL_ERROR, "media/X", 12, "Thread Object is NULL...");
    LogThread::EngineLog(&own, ELOG_LEVEL_WARNING, "media/X", 13, "Module[%S]", "M");
    LogThread::EngineLog(nullptr, ELOG_LEVEL_ERROR, "media/X", 14, "Module ID:%d is out of range", 9);
    LogThread::EngineLog(&own, ELOG_LEVEL_DEBUG, "media/X", 15, "above the level");
    LogThread::SetGlobalInstance(nullptr);
    LogThread::EngineLog(nullptr, ELOG_LEVEL_ERROR, "media/X", 16, "nowhere");
    QVERIFY(own.PrintLog());
    QVERIFY(global.PrintLog());
    QCOMPARE(ReadLines(dir.filePath(QStringLiteral("own_0.log"))),
             (QStringList{"[ERROR]media/X.12: Thread Object is NULL...", "[WARNING]media/X.13: Module[M]"}));
    QCOMPARE(ReadLines(dir.filePath(QStringLiteral("global_0.log"))),
             QStringList{"media/X.14: Module ID:9 is out of range"});
}

QTEST_GUILESS_MAIN(tst_BaseThread)
#include "tst_BaseThread.moc"
