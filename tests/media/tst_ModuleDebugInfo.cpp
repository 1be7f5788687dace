/*
 * Checks the checkpoints a module records around a call, and the log line for a call that stays
 * open too long. The clock is a lambda over a local variable, so time moves only when a test
 * changes it. RecordStart opens a call, SetFinalLine moves its checkpoint and RecordStop closes
 * it.
 */
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "media/ModuleDebugInfo.h"

class TestModuleDebugInfo : public QObject
{
    Q_OBJECT
private slots:
    void checkpointsAndOverTime()
    {
        long now = 1000;
        ModuleDebugInfo info;
        info.SetClock([&now]() { return now; });
        QVERIFY(!info.IsRecording());
        QCOMPARE(info.TestHalt(), 0L);

        info.RecordStart("demux.cpp", "Demux", 10);
        QVERIFY(info.IsRecording());
        now = 1004;
        // The limit itself counts as over: 1004 - 1000 = 4 passes for 4 but not for 5.
        QVERIFY(info.IsOverTime(4));
        QVERIFY(!info.IsOverTime(5));
        info.SetFinalLine("demux.cpp", "Demux", 12);
        QCOMPARE(info.Line(), 12);
        QVERIFY(!info.IsOverTime(1));  // measured from the last record
        QVERIFY(info.IsRecording());   // a final line does not end the call

        info.RecordStop("demux.cpp", "Demux", 20);
        QVERIFY(!info.IsRecording());
        QCOMPARE(info.Line(), 20);
    }

    void haltedCallIsLoggedOnce()
    {
        JournalCapture journal;
        long now = 50;
        ModuleDebugInfo info;
        info.SetClock([&now]() { return now; });
        info.RecordStart("decoder.cpp", "Decode", 77);
        now = 109;
        QCOMPARE(info.TestHalt(), 59L);
        QVERIFY(!journal.Contains("LogLastLine"));
        now = 110;
        QCOMPARE(info.TestHalt(), 60L);
        now = 200;
        QCOMPARE(info.TestHalt(), 150L);
        // 59 logs nothing, 60 logs, and 150 adds no second line. The last field is the start time.
        QCOMPARE(journal.Lines().filter(QStringLiteral("LogLastLine [decoder.cpp][Decode][77][50]")).size(),
                 1);
    }

    void noCheckpointLogsNothing()
    {
        JournalCapture journal;
        ModuleDebugInfo info;
        info.LogLastLine();
        QVERIFY(!journal.Contains("LogLastLine"));
    }
};

QTEST_GUILESS_MAIN(TestModuleDebugInfo)
#include "tst_ModuleDebugInfo.moc"
