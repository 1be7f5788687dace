// The smart-search view controller on a fake playback cell: its state right after construction,
// the day's lists and positions, whether the player is still changing over to the media played
// last (also when a new engine player lies where a freed one lay), the re-emitted stream-type
// change (once a play, not for the frame rate shown anew), the view's reset, the detection-zone editor's
// reset and visibility, the analysis settings read back, and the first-frame connection.

#include <QSignalSpy>
#include <QtTest>

#include "apps/smartsearch/SmartSearchViewController.h"
#include "apps/testsupport/FakeSSViewTrio.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "tests/common/KitTestEnv.h"

namespace {

// Counts its slot's calls.
class FrameReceiver : public QObject
{
    Q_OBJECT
public:
    int frames = 0;
public slots:
    // The connection under test names this slot by SLOT() text, so it has to stay a declared slot
    // with this exact signature for the lookup at run time to find it.
    void SlotFrame() { ++frames; }
};

// Fills in the recording id alone. The tests tell one media from another by that id, and the other
// fields keep their defaults.
sMediaInfo Recording(int id)
{
    sMediaInfo info;
    info.recInfo.recordingId = id;
    return info;
}

SSEventInfo Event(int id, qint64 start, qint64 stop)
{
    SSEventInfo event;
    event.recordingId = id;
    event.start = start;
    event.stop = stop;
    return event;
}

}  // namespace

// Each test builds its own controller on a new fake, so no playback state carries over from one
// test or data row to the next.
class TestSSViewController : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this once before the tests, and a failure here skips all of them.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void startsEmpty()
    {
        // Created without a matching delete: the controller takes the fake as its child, which the
        // parent check below confirms, and so frees it on destruction.
        auto *trio = new FakeSSViewTrio;
        SmartSearchViewController controller(trio, nullptr);
        QCOMPARE(trio->parent(), &controller);
        QVERIFY(!controller.IsCurEventInfoValid());
        QCOMPARE(controller.GetSliderTime(), qint64(0));
        QCOMPARE(controller.GetLastSeekTime(), qint64(0));
        QVERIFY(controller.GetEventInfoList().empty());
        QVERIFY(controller.GetEventMapList().isEmpty());
        QVERIFY(controller.GetCamInfo().name.isEmpty());
        QVERIFY(!controller.IsAnanlyzing());
    }

    void listsAndPositions()
    {
        SmartSearchViewController controller(new FakeSSViewTrio, nullptr);
        // Clearing when nothing was ever loaded has to work too and must leave the current event
        // invalid.
        controller.ClearRecData();
        QVERIFY(!controller.IsCurEventInfoValid());
        // A reference to the controller's own list, so the assignment below changes the
        // controller. The iterators are set only after that assignment, because replacing the
        // contents would invalidate earlier ones.
        SmartSearchViewController::EventList &events = controller.GetEventInfoList();
        events = {Event(1, 100, 200), Event(2, 300, 400)};
        controller.GetEventMapList() = {RecordingMap{0, 50, 1}};
        // The getter returns the iterator by reference, which lets the test place it. begin() + 1
        // is the second event, so the id read back below is 2.
        controller.GetCurEventInfoIter() = events.begin() + 1;
        controller.GetNextEventInfoIter() = events.end();
        QVERIFY(controller.IsCurEventInfoValid());
        QCOMPARE(controller.GetCurEventInfoIter()->recordingId, 2);
        // Clearing must move both iterators along with emptying the lists. Left alone they would
        // point into removed elements, so the next-event iterator is compared with the end of the
        // emptied list.
        controller.ClearRecData();
        QVERIFY(controller.GetEventInfoList().empty());
        QVERIFY(controller.GetEventMapList().isEmpty());
        QVERIFY(!controller.IsCurEventInfoValid());
        QVERIFY(controller.GetNextEventInfoIter() == controller.GetEventInfoList().end());

        controller.SetSliderTime(1700000000);
        controller.SyncSliderTimeToLastSeek();
        QCOMPARE(controller.GetLastSeekTime(), qint64(1700000000));
    }

    // Whether the player is changing over: before a play (with and without an engine player),
    // after a play whose start the player reports later with an engine player at the old
    // address, a new one, or none (stopped), and after a play the player refused.
    void playerChanging_data()
    {
        QTest::addColumn<bool>("engineBefore");
        QTest::addColumn<bool>("playStarts");
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("changingBefore");
        QTest::addColumn<bool>("changingAfterPlay");
        QTest::addColumn<bool>("changingAfterReport");
        // The new engine has the address of the old one, so comparing addresses before and after
        // would miss the change. The state must still go from changing to done.
        QTest::newRow("same address again") << true << true << "same" << false << true << false;
        QTest::newRow("new address") << true << true << "other" << false << true << false;
        // Without any engine player the controller already counts as changing before the first
        // play.
        QTest::newRow("first play") << false << true << "other" << true << true << false;
        QTest::newRow("stopped instead") << true << true << "stop" << false << true << false;
        // A play that never started leaves the engine in place, so the controller must not go on
        // waiting for a report.
        QTest::newRow("refused") << true << false << "none" << false << false << false;
        QTest::newRow("no report yet") << true << true << "none" << false << true << true;
    }
    void playerChanging()
    {
        QFETCH(bool, engineBefore);
        QFETCH(bool, playStarts);
        QFETCH(QString, report);
        QFETCH(bool, changingBefore);
        QFETCH(bool, changingAfterPlay);
        QFETCH(bool, changingAfterReport);
        // Only the addresses matter: they stand for two distinct engine players, and nothing reads
        // the integers.
        static int engines[2];
        auto *trio = new FakeSSViewTrio;
        SmartSearchViewController controller(trio, nullptr);
        // A completed report without a preceding play gives the controller an engine, so that it
        // starts out settled.
        if (engineBefore) {
            trio->CompletePlay(&engines[0]);
        }
        QCOMPARE(controller.IsPlayerChanging(), changingBefore);
        // Set before the play, because the fake's answer is what PlayVideo is expected to return.
        trio->playAnswer = playStarts;
        QCOMPARE(controller.PlayVideo(Recording(7)), playStarts);
        // The request reaches the cell exactly once, in the refused row as well.
        QCOMPARE(trio->plays.size(), 1);
        QCOMPARE(trio->plays.first().recInfo.recordingId, 7);
        QCOMPARE(controller.IsPlayerChanging(), changingAfterPlay);
        // Asked a second time on purpose: reading the state must not change it.
        QCOMPARE(controller.IsPlayerChanging(), changingAfterPlay);
        // The report "none" matches no branch, so the player stays silent and the state remains as
        // the play left it.
        if (report == QLatin1String("same")) {
            trio->CompletePlay(&engines[0]);
        } else if (report == QLatin1String("other")) {
            trio->CompletePlay(&engines[1]);
        } else if (report == QLatin1String("stop")) {
            trio->StopPlayer();
        }
        QCOMPARE(controller.IsPlayerChanging(), changingAfterReport);
        // It stays so until the next play.
        QCOMPARE(controller.IsPlayerChanging(), changingAfterReport);
    }

    void changingDoneIsEmittedAfterTheStateTurned()
    {
        auto *trio = new FakeSSViewTrio;
        SmartSearchViewController controller(trio, nullptr);
        controller.PlayVideo(Recording(1));
        QList<bool> seen;
        // The lambda asks for the state from inside the signal. A controller that emitted first
        // and updated its state afterwards would record true here.
        connect(&controller, &SmartSearchViewController::SigPlayerChangingDone, this,
                [&] { seen << controller.IsPlayerChanging(); });
        // Any non-null address will do as the engine, and the list's is at hand.
        trio->CompletePlay(&seen);
        // Comparing the whole list also proves that the signal came exactly once.
        QCOMPARE(seen, QList<bool>{false});
    }

    // What restarts with a new play (the widget starts the analysis over) restarts once a play:
    // a playing cell reports its stream again when the frame rate it shows changes, as it does
    // at the highest rate when frames are dropped, and a search that started over there lost
    // the motion of the next seconds to a detector learning its background anew.
    void changingDoneOncePerPlay_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("done");
        QTest::newRow("play completes") << "play done" << 1;
        QTest::newRow("rate and size shown anew") << "play done shown shown" << 1;
        QTest::newRow("shown before the play completes") << "play shown done" << 1;
        // Two plays give two signals. The stream shown anew after each of them adds none.
        QTest::newRow("next play") << "play done shown play done shown" << 2;
        // Stopping ends a change that was under way, so it counts as that play's one signal. In
        // the next row the signal has already been sent, and the stop adds nothing.
        QTest::newRow("stopped while changing") << "play stop" << 1;
        QTest::newRow("stopped while playing") << "play done stop" << 1;
        // A refused play also signals once, although no engine ever reports.
        QTest::newRow("refused play") << "refused" << 1;
    }
    void changingDoneOncePerPlay()
    {
        QFETCH(QString, steps);
        QFETCH(int, done);
        // One address serves every completed play, so the "next play" row also covers a second
        // play whose engine lies where the first one did.
        static int engine;
        auto *trio = new FakeSSViewTrio;
        SmartSearchViewController controller(trio, nullptr);
        QSignalSpy spy(&controller, &SmartSearchViewController::SigPlayerChangingDone);
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            // Set anew at each step, so a refusal applies to its own step only.
            trio->playAnswer = step != QLatin1String("refused");
            if (step == QLatin1String("play") || step == QLatin1String("refused")) {
                controller.PlayVideo(Recording(1));
            } else if (step == QLatin1String("done")) {
                trio->CompletePlay(&engine);
            } else if (step == QLatin1String("shown")) {
                trio->ReportShownStream();
            } else if (step == QLatin1String("stop")) {
                trio->StopPlayer();
            }
        }
        QCOMPARE(spy.count(), done);
        // Whatever the steps were, each row must end settled.
        QVERIFY(!controller.IsPlayerChanging());
    }

    void resetViewStatusLeavesTheSearchState()
    {
        auto *trio = new FakeSSViewTrio;
        SmartSearchViewController controller(trio, nullptr);
        BorvDevInfo camera(QStringLiteral("Lobby"));
        camera.id = 4;
        controller.SetCamInfo(camera);
        controller.GetEventInfoList() = {Event(1, 10, 20)};
        controller.GetCurEventInfoIter() = controller.GetEventInfoList().begin();
        controller.SetSliderTime(15);
        // Gives the view a media to lose. Without it the comparison with a default sMediaInfo
        // below would pass even if the reset did nothing.
        trio->mediaInfo = Recording(9);
        controller.ResetViewStatus();
        QCOMPARE(trio->cursorShape, Qt::ArrowCursor);
        QCOMPARE(trio->retranslations, 1);
        QCOMPARE(trio->mediaInfo.recInfo.recordingId, sMediaInfo().recInfo.recordingId);
        // From here on the checks cover what the reset must keep: the camera, the current event
        // and the slider time.
        QCOMPARE(controller.GetCamInfo().id, 4);
        QVERIFY(controller.IsCurEventInfoValid());
        QCOMPARE(controller.GetSliderTime(), qint64(15));
    }

    void analyticsPanel()
    {
        auto *trio = new FakeSSViewTrio;
        SmartSearchViewController controller(trio, nullptr);
        BorvOsdAnlysPanel *panel = controller.GetAnalyticsPanel();
        QVERIFY(panel);
        // The zone, the quad and the object size are all moved off their defaults first, so that
        // the reset has something to undo.
        panel->FillAllDetectionZone(1);
        DetectionQuad moved;
        moved.values = {{100, 100, 9000, 100, 9000, 9000, 100, 9000}};
        panel->SetDetectionQuad(moved);
        controller.SetAnalyticsObjSize(20);
        QCOMPARE(panel->GetObjectElement().GetObjectSize(), 20);
        controller.ResetAnalyticsPanel();
        // The zone is a string with one character per cell. After the reset all 1200 are '0',
        // meaning no cell is selected.
        QCOMPARE(controller.GetDetectionZone(), QString(1200, QLatin1Char('0')));
        // The default quad as x,y pairs, from 2500,2500 round to 2500,7500. The trailing comma is
        // part of the format.
        QCOMPARE(controller.GetDetectionQuad(), QStringLiteral("2500,2500,7500,2500,7500,7500,2500,7500,"));
        QCOMPARE(panel->GetObjectElement().GetObjectSize(), 2);
        QCOMPARE(controller.GetDetectionLine(), QStringLiteral("2500,5000,7500,5000,"));
        controller.ShowAnalyticsPanel(true);
        QVERIFY(trio->editorShown);
        controller.ShowAnalyticsPanel(false);
        QVERIFY(!trio->editorShown);
    }

    void analysisSettingsReadBack()
    {
        auto *trio = new FakeSSViewTrio;
        SmartSearchViewController controller(trio, nullptr);
        ImageAnalysisInfo info;
        info.analyticsType = 3;
        info.analyticsObjSize = 10;
        controller.SetAnalyticsInfo(info);
        QVERIFY(controller.IsAnanlyzing());
        QCOMPARE(controller.GetAnalyticsInfo(), info);
        // Compared before the second call, so it shows that setting this analysis passed true to
        // the cell exactly once.
        QCOMPARE(trio->analyseDewarped, QList<bool>{true});
        // Default settings are how an analysis is switched off.
        controller.SetAnalyticsInfo(ImageAnalysisInfo());
        QVERIFY(!controller.IsAnanlyzing());
    }

    void firstFrameConnection()
    {
        auto *trio = new FakeSSViewTrio;
        SmartSearchViewController controller(trio, nullptr);
        FrameReceiver receiver;
        controller.ConnectPlayerPlayDone(&receiver, SLOT(SlotFrame()), Qt::QueuedConnection);
        trio->EmitFrame();
        // The frame has been emitted, but a queued call waits in the event loop until
        // processEvents runs it.
        QCOMPARE(receiver.frames, 0);  // queued
        QCoreApplication::processEvents();
        QCOMPARE(receiver.frames, 1);
        controller.DisConnectPlayerPlayDone(&receiver, SLOT(SlotFrame()));
        trio->EmitFrame();
        // Needed for the last check to mean anything: without it a call still queued would go
        // unnoticed, and the count would stay 1 even if the disconnect had failed.
        QCoreApplication::processEvents();
        QCOMPARE(receiver.frames, 1);
    }
};

// Supplies the application object that the widgets and processEvents need. The moc include after
// it is required because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestSSViewController)
#include "tst_SSViewController.moc"
