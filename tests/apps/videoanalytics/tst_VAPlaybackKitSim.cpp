// The analytics adjuster's playback kit on a real view and player: the controller's statuses and
// their transitions (an engine whose position the test sets), the done check at the recording's
// length, the panel's buttons per status and flags, the time texts and bar positions, the bar's
// time tip, the trimmed times; one simulator recording played by the real media engine through
// play, pause, the end and play again; the recording loader's lists of a camera and of an
// analytics task from the simulator, the play list's rows and count, the guard's header flush
// before a still-recording row plays (and its failures), auto play, pause after play and the
// play-again mask; the simulator's camera recordings as the adjuster's loader lists them (a 9 s
// one, a 10 s one, one still being recorded, a camera with none); the object-size editor over a
// recording: it plays (the real engine), its value typed and dragged in step, clamped, handed
// over on OK, Cancel and the close button asking after a change, the recording stopped with it.

#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QtTest>

#include <memory>

#include "SimSignIn.h"
#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/AutoPlayCtrl.h"
#include "apps/videoanalytics/RecordingComponent/PauseAfterPlayHandle.h"
#include "apps/videoanalytics/RecordingComponent/PlayAgainFadeOutMask.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackProgressTracker.h"
#include "apps/videoanalytics/RecordingComponent/RecordPlayGuard.h"
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "apps/videoanalytics/RecordingComponent/RecordingSlider.h"
#include "apps/videoanalytics/RecordingComponent/ShowPlayMaskHandle.h"
#include "apps/videoanalytics/RecordingComponent/TrimTimestampLeadingZero.h"
#include "apps/videoanalytics/RecordingComponent/VARecordingLoader.h"
#include "apps/videoanalytics/VAObjectSizeEditWindow.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "media/BorvMpeg4Player.h"
#include "media/EngineInit.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementObjSize.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/MediaInfoUtils.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

using TestSupport::kWaitMs;

namespace tst_VAPlaybackKitSimFile {

// An engine whose position is what the test says; it stops when told to.
class CtrlerEngine : public BorvMpeg4Player
{
public:
    // Made() only grows, so a test notes it before a step and knows from a greater value that the
    // player built another engine. Comparing pointers would not show that, since a new engine can
    // land at the address of a freed one.
    CtrlerEngine(MEDIA_PLAYER_MODE mode, const sMediaInfo &info) : BorvMpeg4Player(mode, info)
    {
        Last() = this;
        ++Made();
    }
    ~CtrlerEngine() override
    {
        // Only the engine still on record clears the pointer. If a newer one was built before this
        // one is destroyed, Last() has to go on naming the newer one.
        if (Last() == this)
            Last() = nullptr;
    }
    // A function-local static handed out by reference lets callers assign to it and needs no
    // definition outside the class. Made() and FailSeeks() work the same way, so all three values
    // are shared by all engines and outlive a single test.
    static CtrlerEngine *&Last()
    {
        static CtrlerEngine *engine = nullptr;
        return engine;
    }
    static int &Made()
    {
        static int made = 0;
        return made;
    }
    // The switch survives the engine that was told to fail, so init() sets it back to false.
    // Otherwise the seekfail row of transitions would make later seeks fail too.
    static bool &FailSeeks()
    {
        static bool fail = false;
        return fail;
    }

    // Records where playback was asked to begin, in milliseconds, and returns at once. Time then
    // stands still until a test writes to position, so results do not depend on how fast the
    // machine runs. startedAt keeps the first value while position moves on.
    bool Play(int start) override
    {
        startedAt = start;
        position = start;
        return true;
    }
    bool IsPlaySuccessful() override { return true; }
    bool Stop() override
    {
        stopped = true;
        return true;
    }
    // A toggle, not a setter: a second call undoes the first. The tests read paused to see that
    // the controller's calls add up, so one call too many shows as a wrong flag even when the
    // status is right.
    bool PauseResume() override
    {
        paused = !paused;
        return true;
    }
    bool SeekTime(int ms) override
    {
        // A refused seek leaves no entry and does not move position. That is why the row with the
        // failing seek can expect -1 as the last seek.
        if (FailSeeks())
            return false;
        seeks.append(ms);
        position = ms;
        return true;
    }
    bool PreviousFrame(long long) override { return false; }
    bool NextFrame(long long) override { return false; }
    bool IsStop() const override { return stopped; }
    // This clock and the picture time of GetLastVideoOutPts() are set apart by the tests to show
    // which one the kit reads. With pts 65400 and position 3000 the text says 1:05; with pts 0 it
    // falls back to position.
    long long GetPlayerCurrentTime(long long) const override { return position; }
    qint64 GetLastVideoOutPts() override { return pts; }
    bool IsSupported() override { return true; }
    void SetReverse(bool) override {}
    void SetFocus(bool) override {}
    void UpdateSyncInfo(const SyncInfo &) override {}
    void SetMaxRate(bool) override {}
    bool SetVolume(int) override { return true; }
    int GetVolume() override { return 50; }
    bool SetRate(int) override { return true; }
    void SetCropRect(const QRect &) override {}
    bool GetSnapshotImage(QImage &) override { return false; }
    void SendMaskPic() override {}

    // Starts at -1 because 0 is a real starting point, the one used when a recording is played
    // again.
    int startedAt = -1;
    long long position = 0;
    qint64 pts = 0;
    bool paused = false;
    bool stopped = false;
    QList<int> seeks;
};

// Receives one reply through the client's own request path.
class CtrlerReplyReceiver : public QObject
{
    Q_OBJECT
public:
    // Both members are filled before the signal goes out, so code woken by SigDone reads a
    // complete reply. A failed request signals as well, which is why the caller checks success
    // after the wait.
    void Back(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        success = ok;
        reply = data;
        emit SigDone();
    }
    bool success = false;
    Json::Value reply;

signals:
    void SigDone();
};

// The view and the kit as the adjuster's windows lay them out: the bar above the panel.
struct CtrlerKit
{
    // The widgets are children of window and go with it. The fixed positions matter:
    // timeTipUnderThePointer computes its expected places from the slider's top at 320 and the
    // width of 480, so a change here has to be carried over there.
    CtrlerKit()
    {
        window.resize(480, 400);
        view = BorvBaseView::CreateView(VIEW_TYPE_PLAYBACK_OTHER, &window);
        view->setGeometry(0, 0, 480, 300);
        slider = new RecordingSlider(&window);
        slider->setGeometry(0, 320, 480, 4);
        panel = new PlayBackControlPanel(&window, 3);
        panel->setGeometry(0, 330, 480, panel->height());
        ctrler = new PlayBackCtrler(&window, view, slider, panel);
        // The window has to be on show because the tests ask isVisible(), which is false for a
        // child of a hidden window whatever the child's own setting.
        window.show();
    }
    // The destructor's body runs before the member window is destroyed, so the recording is
    // stopped while the view, the bar and the panel still exist.
    ~CtrlerKit() { ctrler->StopRec(); }

    QWidget window;
    BorvBaseView *view = nullptr;
    RecordingSlider *slider = nullptr;
    PlayBackControlPanel *panel = nullptr;
    PlayBackCtrler *ctrler = nullptr;
};

// A recording row as the loader's lists hold it.
QStandardItem *RecordingRow(int id, int type, bool recording, int kind, int start, int stop)
{
    // The item belongs to nobody until a model takes it through appendRow(), so each caller
    // appends it straight away. Start and stop are whole seconds, as the durations computed from
    // them show.
    auto *item = new QStandardItem;
    item->setData(id, REC_ROLE_ID);
    item->setData(kind, REC_ROLE_SRC_KIND);
    item->setData(0, REC_ROLE_PLAY_CRV_ID);
    item->setData(start, REC_ROLE_START_TIME);
    item->setData(stop, REC_ROLE_STOP_TIME);
    item->setData(recording, REC_ROLE_RECORDING);
    item->setData(type, REC_ROLE_EVENT_TYPE);
    return item;
}

// The object-size editor over a recording, shown as the desktop shows it (a child of its screen).
struct RecordingSizeEditor
{
    RecordingSizeEditor(const sMediaInfo &media, double percent)
    {
        // The window is given its parent before it is shown, because setParent() hides a widget.
        // The overlay is a plain pointer taken from the window, so it must not be used once the
        // guarded pointer window has become null.
        window = new VAObjectSizeEditWindow(media, false, percent, false);
        screen.resize(1400, 900);
        window->setParent(&screen);
        screen.show();
        window->show();
        overlay = window->GetOverlay();
    }
    // Most tests end with the window closing itself, which empties the guarded pointer, and
    // deleting null does nothing. A test that fails half way leaves the window alive, and it is
    // then removed here before its parent screen.
    ~RecordingSizeEditor() { delete window.data(); }
    // Types the text and leaves the field, as the operator does.
    void Type(const QString &text)
    {
        // Setting the text from code does not emit editingFinished, so the signal is sent by hand.
        // Without it the field would keep the raw text and the correction under test would not
        // run.
        window->GetEdit()->setText(text);
        emit window->GetEdit()->editingFinished();
    }
    void Mouse(QEvent::Type type, const QPointF &pos)
    {
        // The set of held buttons describes the state after the event, so a release carries none
        // while a press or a move carries the left one. sendEvent() delivers at once, and the
        // callers can check the result on the next line.
        QMouseEvent event(type, pos, overlay->mapToGlobal(pos.toPoint()), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overlay, &event);
    }
    QWidget screen;
    QPointer<VAObjectSizeEditWindow> window;
    BorvOsdVideoAnalysisPanel *overlay = nullptr;
};

// The labels hold rich text with colours in it. Letting a document parse it leaves just the words,
// so a comparison such as "1:05 / 1:40" does not depend on the markup.
QString PlainText(const QString &rich)
{
    QTextDocument document;
    document.setHtml(rich);
    return document.toPlainText();
}

}  // namespace tst_VAPlaybackKitSimFile

using namespace tst_VAPlaybackKitSimFile;

// One simulator and one signed-in session serve all the tests, and a setting made on the simulator
// in one data row is still there in the next. Tests therefore put such settings back, or compare
// counts before and after instead of expecting fixed totals.
class tst_VAPlaybackKitSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void trimmedTimes_data();
    void trimmedTimes();
    void transitions_data();
    void transitions();
    void doneAtTheLength_data();
    void doneAtTheLength();
    void panelPerStatus_data();
    void panelPerStatus();
    void timeTexts_data();
    void timeTexts();
    void timeTipUnderThePointer();
    void simulatorRecording();
    void loaderLists_data();
    void loaderLists();
    void playListBeforeOrAfterTheReply();
    void guardBeforePlay_data();
    void guardBeforePlay();
    void autoPlay();
    void pauseAfterPlay();
    void playAgainMask();
    void cameraRecordings_data();
    void cameraRecordings();
    void objectSizeOverARecordingPlays();
    void objectSizeOverARecordingTyped_data();
    void objectSizeOverARecordingTyped();
    void objectSizeOverARecordingDragged();
    void objectSizeOverARecordingAsksOnClose_data();
    void objectSizeOverARecordingAsksOnClose();

private:
    sMediaInfo Recording(int seconds, int seekMs);
    Json::Value RecPlayerState();
    // Plays m and waits until the engine is bound.
    CtrlerEngine *Load(CtrlerKit &kit, const sMediaInfo &m);

    SimServer m_sim;
    std::unique_ptr<MainDialogBase> m_dialog;
    // Filled once from the server's reply in initTestCase() and from then on only copied by
    // Recording(), so a test can change its copy without touching the others.
    sMediaInfo m_camera;
};

// The order matters: the simulator runs before anything signs in, the sign-in precedes the
// requests, and the camera's details come last. They are taken from a real reply and not made up,
// because the tests with the real engine play from that same simulator.
void tst_VAPlaybackKitSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    UTIL_Init();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    m_dialog.reset(new MainDialogBase());
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // The spy is connected before the load is started. Its wait() reports only signals that arrive
    // while it is waiting, which works here because the reply has to come in through the event
    // loop.
    QSignalSpy ready(sources, &BorvSrcList::SigAllSrcReady);
    sources->LoadSrcList();
    QVERIFY(ready.wait(kWaitMs));
    Json::Value params;
    params["cameraIds"] = "1";
    CtrlerReplyReceiver receiver;
    QSignalSpy done(&receiver, &CtrlerReplyReceiver::SigDone);
    // The request takes the client's own path and ends in Back(). The receiver lives on this
    // function's stack, and the wait that follows keeps it alive until the reply has come.
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, 0, params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CtrlerReplyReceiver>(
                   &receiver, &CtrlerReplyReceiver::Back)));
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(receiver.success);
    QVERIFY(ParseMediaInfoFromInfoV8(receiver.reply, m_camera));
    // Set after the parsing has filled the structure. Recording() copies it, so each recording in
    // these tests carries the flag.
    m_camera.websocket = true;
}

// Takes things down in the reverse order of their creation: the dialog, the image threads, the
// video timer, the web API, and the simulator last. Running jobs are waited for and posted events
// delivered first, while the objects they may use still exist.
void tst_VAPlaybackKitSim::cleanupTestCase()
{
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    m_dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Installed anew for each row because cleanup() and the tests on the real engine take the factory
// away. The lambda builds a fresh engine on each call, so Made() tells how many the player has
// asked for.
void tst_VAPlaybackKitSim::init()
{
    CtrlerEngine::FailSeeks() = false;
    BorvPlayer::SetMediaPlayerFactory(
        [](MEDIA_PLAYER_MODE mode, const sMediaInfo &info) { return new CtrlerEngine(mode, info); });
}

void tst_VAPlaybackKitSim::cleanup()
{
    // Without a factory the player goes back to its real engine. The count of players is polled,
    // since the last of them may need the event loop to go away. A row that leaves a player behind
    // fails here and not in some later test.
    BorvPlayer::SetMediaPlayerFactory(nullptr);
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
}

// The start is an arbitrary fixed second and the stop lies the wanted length after it; the bar
// works with the difference, so 100 s gives it a maximum of 100000 ms. seekMs is where playback
// begins: Recording(60, 3000) makes the engine start at 3000.
sMediaInfo tst_VAPlaybackKitSim::Recording(int seconds, int seekMs)
{
    sMediaInfo m = m_camera;
    m.recInfo.recordingId = 5;
    m.recInfo.startTime = 1700000000;
    m.recInfo.stopTime = 1700000000 + seconds;
    m.recInfo.seekMs = seekMs;
    return m;
}

CtrlerEngine *tst_VAPlaybackKitSim::Load(CtrlerKit &kit, const sMediaInfo &m)
{
    kit.ctrler->UpdateMedia(m);
    BorvPlayer *player = kit.view->GetPlayer();
    if (!QTest::qWaitFor([player] { return player->GetMediaPlayer() != nullptr; }, kWaitMs))
        return nullptr;
    return dynamic_cast<CtrlerEngine *>(player->GetMediaPlayer());
}

void tst_VAPlaybackKitSim::trimmedTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("minutes") << "00:01:23"
                             << "1:23";
    QTest::newRow("ten minutes") << "00:12:34"
                                 << "12:34";
    QTest::newRow("hours") << "01:02:03"
                           << "1:02:03";
    // Leading zeros go only as far as the last digit of the minutes: 00:00:05 becomes 0:05 and not
    // 5 or :05. Zeros after the first kept digit stay, as in 1:02:03 from 01:02:03.
    QTest::newRow("seconds keep their minute") << "00:00:05"
                                               << "0:05";
    QTest::newRow("zero") << "00:00:00"
                          << "0:00";
    QTest::newRow("ten hours") << "10:00:00"
                               << "10:00:00";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_VAPlaybackKitSim::trimmedTimes()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimTimestampLeadingZero(text), trimmed);
}

void tst_VAPlaybackKitSim::transitions_data()
{
    // Steps: pause, play, press (the bar), release:ms (the bar let go there), seekfail (seeks fail
    // from here on), end (the engine past the end, checked), prepare, short, load (the
    // recording again, as the window does for a new choice). A 60 s recording
    // loaded at 3 s, the engine at 7 s after it. seekMs: the engine's last seek (-1 none).
    QTest::addColumn<QStringList>("steps");
    // The numbers mean the same as in panelPerStatus_data: 1 preparing, 2 playing, 3 paused, 4
    // stopped and 5 too short. Controller and panel are both expected to show the number given
    // here.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("playDone");
    QTest::addColumn<int>("seekMs");
    QTest::addColumn<bool>("sliderEnabled");
    QTest::addColumn<bool>("tracking");
    // Where a new engine started (-1: none started).
    QTest::addColumn<int>("restartedAt");
    QTest::newRow("loaded plays") << QStringList() << 2 << 0 << -1 << true << true << -1;
    QTest::newRow("pause keeps the time") << QStringList{"pause"} << 3 << 0 << -1 << true << false << -1;
    QTest::newRow("play resumes") << QStringList{"pause", "play"} << 2 << 0 << -1 << true << true << -1;
    QTest::newRow("press pauses") << QStringList{"press"} << 3 << 0 << -1 << true << false << -1;
    // Letting go of the bar both seeks and resumes. The row ends in status 2 with 42000 as the
    // last seek, although the press alone had paused the engine at 7000.
    QTest::newRow("release seeks and plays")
        << QStringList{"press", "release:42000"} << 2 << 0 << 42000 << true << true << -1;
    // When the seek is refused the controller gives up in status 4 and locks the bar. The count of
    // 0 means that this stop is not reported as the end of a playback.
    QTest::newRow("a failed seek stops")
        << QStringList{"seekfail", "press", "release:42000"} << 4 << 0 << -1 << false << false << -1;
    // After the end the bar has no engine to steer: the release at 9000 must not reach it, so the
    // last seek stays 42000 and the status stays 4.
    QTest::newRow("release when stopped does nothing")
        << QStringList{"press", "release:42000", "end", "release:9000"} << 4 << 1 << 42000 << false << false
        << -1;
    // Playing after the end builds a new engine, and it starts at 0, neither at the 3000 the
    // recording was loaded with nor at the 42000 last sought.
    QTest::newRow("play after done starts at 0")
        << QStringList{"press", "release:42000", "end", "play"} << 2 << 1 << -1 << true << true << 0;
    // Going to the preparing state ends the current playback and so counts one SigPlayDone.
    // Loading afterwards counts another, which makes 2 in the row that prepares and then loads.
    // The too-short rows count the same way.
    QTest::newRow("preparing") << QStringList{"prepare"} << 1 << 1 << -1 << false << false << -1;
    QTest::newRow("no play while preparing")
        << QStringList{"prepare", "play"} << 1 << 1 << -1 << false << false << -1;
    // A new recording passes through status 4 first (its SigPlayDone comes before SigRemoveMask).
    QTest::newRow("loaded after preparing")
        << QStringList{"prepare", "load"} << 2 << 2 << -1 << true << true << 3000;
    QTest::newRow("too short") << QStringList{"short"} << 5 << 1 << -1 << false << false << -1;
    QTest::newRow("no play when too short")
        << QStringList{"short", "play"} << 5 << 1 << -1 << false << false << -1;
    QTest::newRow("loaded after too short")
        << QStringList{"short", "load"} << 2 << 2 << -1 << true << true << 3000;
}

// Loads a recording, carries out the row's steps on the same widgets an operator would use, and
// then checks that controller, panel, bar, tracker and engine agree. The signal counts start only
// after the first load.
void tst_VAPlaybackKitSim::transitions()
{
    QFETCH(QStringList, steps);
    QFETCH(int, status);
    QFETCH(int, playDone);
    QFETCH(int, seekMs);
    QFETCH(bool, sliderEnabled);
    QFETCH(bool, tracking);
    QFETCH(int, restartedAt);
    // The test is for 0 or more because 0 is a valid restart position; only -1 means that the
    // first engine is still in use.
    const bool engineRestarted = restartedAt >= 0;
    CtrlerKit kit;
    CtrlerEngine *engine = Load(kit, Recording(60, 3000));
    QVERIFY(engine);
    QCOMPARE(engine->startedAt, 3000);
    QCOMPARE(kit.ctrler->GetStatus(), 2);
    QVERIFY(kit.ctrler->GetCheckTimer()->isActive());
    // Moving away from the loaded 3000 makes the later check of the seek position mean something:
    // a controller that kept the loaded value would report 3000 and not 7000.
    engine->position = 7000;
    const int made = CtrlerEngine::Made();
    // From here on: the first load's pass through status 4 (nothing played before) is not counted.
    QSignalSpy done(kit.ctrler, &PlayBackCtrler::SigPlayDone);
    for (const QString &step : steps) {
        if (step == QLatin1String("pause")) {
            kit.panel->GetButton(PlayBackControlPanel::BUTTON_PAUSE)->click();
        } else if (step == QLatin1String("play")) {
            // click() has no effect on a disabled button, and the panel disables this one in
            // statuses 1 and 5. The two rows that press play there therefore stay where they are.
            kit.panel->GetButton(PlayBackControlPanel::BUTTON_PLAY)->click();
        } else if (step == QLatin1String("press")) {
            emit kit.slider->GetSlider()->sliderPressed();
        } else if (step.startsWith(QLatin1String("release:"))) {
            // The value is set before the release is signalled, because the seek goes to where the
            // handle stands at that moment. The prefix "release:" has 8 characters, so
            // "release:42000" leaves 42000.
            kit.slider->GetSlider()->setValue(step.mid(8).toInt());
            emit kit.slider->GetSlider()->sliderReleased();
        } else if (step == QLatin1String("seekfail")) {
            CtrlerEngine::FailSeeks() = true;
        } else if (step == QLatin1String("end")) {
            // 61000 is the first position that counts as past a 60 s recording, since whole
            // seconds are compared and 60 is not more than 60. The check is called directly, which
            // spares the wait for its timer.
            engine->position = 61000;
            kit.ctrler->SlotCheckPlayDone();
        } else if (step == QLatin1String("load")) {
            kit.ctrler->UpdateMedia(Recording(60, 3000));
        } else if (step == QLatin1String("prepare")) {
            kit.ctrler->ShowPrepareRecording();
        } else if (step == QLatin1String("short")) {
            kit.ctrler->ShowIvaRecordLengthHint();
        }
    }
    // The old engine may still be bound when the wait begins, so a non-null engine is not enough;
    // the count must also have grown. The pointer is then replaced, and the checks below look at
    // the new engine.
    if (engineRestarted) {
        BorvPlayer *player = kit.view->GetPlayer();
        QVERIFY(QTest::qWaitFor(
            [player, made] { return player->GetMediaPlayer() && CtrlerEngine::Made() > made; }, kWaitMs));
        engine = dynamic_cast<CtrlerEngine *>(player->GetMediaPlayer());
        QVERIFY(engine);
        QCOMPARE(engine->startedAt, restartedAt);
    }
    QCOMPARE(kit.ctrler->GetStatus(), status);
    QCOMPARE(kit.panel->GetStatus(), status);
    QCOMPARE(done.size(), playDone);
    if (!engineRestarted)
        QCOMPARE(engine->seeks.isEmpty() ? -1 : engine->seeks.last(), seekMs);
    // The media handed out carries the present position as its seek point, not the one it was
    // loaded with: 7000 after a plain pause, 42000 after a release there, 0 after starting over.
    if (status == 2 || status == 3)
        QCOMPARE(kit.ctrler->GetMedia().recInfo.seekMs, int(engine->position));
    QCOMPARE(kit.slider->GetSlider()->isEnabled(), sliderEnabled);
    QCOMPARE(kit.ctrler->GetTracker()->IsTracking(), tracking);
    if (status == 1)
        QCOMPARE(kit.view->GetPlayer()->GetMaskHintType(), MASK_REC_ARCHIVING);
    if (status == 5)
        QCOMPARE(kit.view->GetPlayer()->GetMaskHintType(), MASK_REC_TOO_SHORT);
    // The row with the failing seek is the telling one: the press had paused the engine, yet in
    // status 4 it must no longer be paused. The release thus undoes the pause even though the seek
    // goes wrong.
    if (!engineRestarted && status != 1 && status != 5) {
        QCOMPARE(engine->paused, status == 3);
    }
}

// The position is cut to whole seconds before it is compared with the length. 10999 ms gives 10,
// which is not more than 10, and playback goes on; 11000 ms gives 11 and ends it. An engine that
// stopped by itself ends it at any position, here 2000.
void tst_VAPlaybackKitSim::doneAtTheLength_data()
{
    QTest::addColumn<int>("positionMs");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("done");
    // A 10 s recording: done only once its time in whole seconds is past 10.
    QTest::newRow("inside") << 9000 << false << false;
    QTest::newRow("at the length") << 10000 << false << false;
    QTest::newRow("just under one more second") << 10999 << false << false;
    QTest::newRow("one second more") << 11000 << false << true;
    QTest::newRow("the engine stopped") << 2000 << true << true;
}

// Sets the engine's position and stop flag first and then runs the check by hand, so the outcome
// depends on these two values. The end is reported once: the timer stops with it, and a repeated
// check must not signal again.
void tst_VAPlaybackKitSim::doneAtTheLength()
{
    QFETCH(int, positionMs);
    QFETCH(bool, stopped);
    QFETCH(bool, done);
    CtrlerKit kit;
    CtrlerEngine *engine = Load(kit, Recording(10, 0));
    QVERIFY(engine);
    QSignalSpy playDone(kit.ctrler, &PlayBackCtrler::SigPlayDone);
    engine->position = positionMs;
    engine->stopped = stopped;
    kit.ctrler->SlotCheckPlayDone();
    QCOMPARE(playDone.size(), done ? 1 : 0);
    QCOMPARE(kit.ctrler->GetStatus(), done ? 4 : 2);
    QCOMPARE(kit.ctrler->GetCheckTimer()->isActive(), !done);
    QCOMPARE(kit.panel->GetButton(PlayBackControlPanel::BUTTON_PLAY)->isEnabled(), done);
    // Once done, a later check says nothing more.
    kit.ctrler->SlotCheckPlayDone();
    QCOMPARE(playDone.size(), done ? 1 : 0);
}

// The flags add up: 1 brings the buttons, 2 the time text and 3 both. Play and pause share one
// place, so no row shows the two together.
void tst_VAPlaybackKitSim::panelPerStatus_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("playShown");
    QTest::addColumn<bool>("playEnabled");
    QTest::addColumn<bool>("pauseShown");
    QTest::addColumn<bool>("pauseEnabled");
    QTest::addColumn<bool>("timeShown");
    QTest::newRow("nothing loaded") << 3 << 0 << true << false << false << false << true;
    // While a recording is being prepared the pause button is shown but greyed, so the operator
    // sees that playback is coming and cannot yet act on it.
    QTest::newRow("preparing") << 3 << 1 << false << false << true << false << true;
    QTest::newRow("playing") << 3 << 2 << false << false << true << true << true;
    QTest::newRow("paused") << 3 << 3 << true << true << false << false << true;
    QTest::newRow("stopped") << 3 << 4 << true << true << false << false << true;
    QTest::newRow("too short") << 3 << 5 << true << false << false << false << true;
    // The enabled state follows the status even for buttons the flags leave out: pause is hidden
    // here and still enabled, because status 2 is playing.
    QTest::newRow("time text only") << 2 << 2 << false << false << false << true << true;
    QTest::newRow("buttons only") << 1 << 3 << true << true << false << false << false;
}

void tst_VAPlaybackKitSim::panelPerStatus()
{
    QFETCH(int, flags);
    QFETCH(int, status);
    QFETCH(bool, playShown);
    QFETCH(bool, playEnabled);
    QFETCH(bool, pauseShown);
    QFETCH(bool, pauseEnabled);
    QFETCH(bool, timeShown);
    QWidget window;
    auto *panel = new PlayBackControlPanel(&window, flags);
    window.show();
    panel->UpdateStatus(static_cast<PlayBackControlPanel::RP_STATUS>(status));
    BorvBaseButton *play = panel->GetButton(PlayBackControlPanel::BUTTON_PLAY);
    BorvBaseButton *pause = panel->GetButton(PlayBackControlPanel::BUTTON_PAUSE);
    QCOMPARE(play->isVisible(), playShown);
    QCOMPARE(play->isEnabled(), playEnabled);
    QCOMPARE(pause->isVisible(), pauseShown);
    QCOMPARE(pause->isEnabled(), pauseEnabled);
    QCOMPARE(panel->GetTimeText()->isVisible(), timeShown);
    QCOMPARE(play->size(), pause->size());
    // The height is the same for all these flags and statuses. CtrlerKit takes it from the panel
    // when it lays out its window, before any status is set.
    QCOMPARE(panel->height(), 54);
}

// The picture's time wins when there is one: 65400 ms is 65 s, shown as 1:05 of 1:40. A time
// beyond the end is held at the length, so 130000 becomes 100000. With neither time known, or with
// the engine stopped, dashes appear and the bar goes to 0.
void tst_VAPlaybackKitSim::timeTexts_data()
{
    QTest::addColumn<qint64>("pts");
    QTest::addColumn<qint64>("current");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // A 100 s recording.
    QTest::newRow("the last picture's time")
        << qint64(65400) << qint64(3000) << false << "1:05 / 1:40" << 65400;
    QTest::newRow("no picture yet: the player's time")
        << qint64(0) << qint64(5000) << false << "0:05 / 1:40" << 5000;
    QTest::newRow("past the end") << qint64(130000) << qint64(0) << false << "1:40 / 1:40" << 100000;
    QTest::newRow("no time") << qint64(0) << qint64(-1) << false << "--:--:-- / --:--:--" << 0;
    QTest::newRow("stopped") << qint64(65400) << qint64(65400) << true << "--:--:-- / --:--:--" << 0;
}

void tst_VAPlaybackKitSim::timeTexts()
{
    QFETCH(qint64, pts);
    QFETCH(qint64, current);
    QFETCH(bool, stopped);
    QFETCH(QString, text);
    QFETCH(int, value);
    CtrlerKit kit;
    CtrlerEngine *engine = Load(kit, Recording(100, 0));
    QVERIFY(engine);
    // The bar counts in milliseconds, so 100 s gives a maximum of 100000, and the values expected
    // in the rows can be compared without converting them.
    QCOMPARE(kit.slider->GetSlider()->maximum(), 100000);
    engine->pts = pts;
    engine->position = current;
    engine->stopped = stopped;
    kit.ctrler->UpdateProgress();
    const QString rich = kit.panel->GetTimeText()->GetCompleteText();
    QCOMPARE(PlainText(rich), text);
    QCOMPARE(kit.slider->GetSlider()->value(), value);
    // The elapsed time in its own colour, the rest in the text colour.
    QCOMPARE(rich.contains(QLatin1String("#2480d3"), Qt::CaseInsensitive), !stopped && current >= 0);
    // While playing the tracker follows the player on its own.
    if (!stopped) {
        // Clearing pts makes the player's own time count again. UpdateProgress() is not called
        // this time, so the new text can appear only if the tracker is running by itself.
        engine->pts = 0;
        engine->position = 12000;
        QTRY_COMPARE_WITH_TIMEOUT(PlainText(kit.panel->GetTimeText()->GetCompleteText()),
                                  QStringLiteral("0:12 / 1:40"), kWaitMs);
    }
}

// Moves the real cursor and calls the slot that reads its position, so no mouse event has to
// arrive. The places are in the window's coordinates, where the kit's slider begins at x 0 and y
// 320.
void tst_VAPlaybackKitSim::timeTipUnderThePointer()
{
    CtrlerKit kit;
    BorvProgressSlider *bar = kit.slider->GetSlider();
    // The bar is taller than its holder of 4 pixels, which makes it easier to hit, and both share
    // one middle line: 315 + 7 and 320 + 2 are both 322. The pointer is put on that line.
    QCOMPARE(bar->geometry(), QRect(0, 315, 480, 14));
    // Nothing loaded: the bar is disabled and shows no tip.
    QCursor::setPos(kit.window.mapToGlobal(QPoint(240, 322)));
    kit.slider->SlotUpdateTimeTip();
    QVERIFY(!kit.slider->GetTimeTip()->isVisible());
    CtrlerEngine *engine = Load(kit, Recording(100, 0));
    QVERIFY(engine);
    QVERIFY(bar->isEnabled());
    kit.slider->SlotUpdateTimeTip();
    QVERIFY(kit.slider->GetTimeTip()->isVisible());
    QVERIFY(kit.slider->GetDashLine()->isVisible());
    // The expected text is built from the bar's own conversion of the x position, cut to whole
    // seconds. The middle of 480 pixels on a 100 s recording lies near 50 s, and the check on
    // "0:4" or "0:5" makes sure that the conversion itself is plausible.
    const QString underPointer = TrimTimestampLeadingZero(
        QTime(0, 0).addSecs(bar->GetValueFromPos(240) / 1000).toString(QStringLiteral("hh:mm:ss")));
    QCOMPARE(kit.slider->GetTimeTip()->text(), underPointer);
    QVERIFY(underPointer.startsWith(QLatin1String("0:4")) || underPointer.startsWith(QLatin1String("0:5")));
    const QSize tip = kit.slider->GetTimeTip()->size();
    const QSize dash = kit.slider->GetDashLine()->size();
    // The dash line ends where the slider begins, at 320, and is centred on the pointer. The tip
    // sits on top of it and overlaps it by 4 pixels, so no gap shows between the two.
    QCOMPARE(kit.slider->GetDashLine()->pos(), QPoint(240 - dash.width() / 2, 320 - dash.height()));
    QCOMPARE(kit.slider->GetTimeTip()->pos(),
             QPoint(240 - tip.width() / 2, 320 - dash.height() - tip.height() + 4));
    QCOMPARE(kit.slider->GetDashLine()->property("blDashlineVisible").toBool(), true);
    // At the left end the tip stays inside the bar.
    QCursor::setPos(kit.window.mapToGlobal(QPoint(3, 322)));
    kit.slider->SlotUpdateTimeTip();
    // Centred on x 3 the tip would begin left of the window, at 3 minus half its width, so it is
    // held at 0. The dash line is held the same way.
    QCOMPARE(kit.slider->GetTimeTip()->x(), 0);
    QCOMPARE(kit.slider->GetDashLine()->x(), 0);
    // Held: the handle's time, the pressed dash line.
    bar->setSliderDown(true);
    // While the handle is held, its own value counts and not the pointer's place: the cursor still
    // stands at x 3, yet the tip must read 61000 ms as 1:01.
    bar->setValue(61000);
    kit.slider->SlotUpdateTimeTip();
    QCOMPARE(kit.slider->GetTimeTip()->text(), QStringLiteral("1:01"));
    QCOMPARE(kit.slider->GetDashLine()->property("blDashlineVisible").toBool(), false);
    bar->setSliderDown(false);
    // Off the bar the tip goes.
    QCursor::setPos(kit.window.mapToGlobal(QPoint(240, 100)));
    // Height 100 is inside the window but far above the bar, which reaches from 315 to 329. The
    // tip and the dash line have to go together.
    kit.slider->SlotUpdateTimeTip();
    QVERIFY(!kit.slider->GetTimeTip()->isVisible());
    QVERIFY(!kit.slider->GetDashLine()->isVisible());
}

// The real engine on the simulator's recorded stream: it plays, pauses, resumes, ends with one
// play-done and plays again from the start.
void tst_VAPlaybackKitSim::simulatorRecording()
{
    BorvPlayer::SetMediaPlayerFactory(nullptr);
    // The clip has to be on the simulator before playback asks for it, and its 2 seconds must
    // match the length given to Recording(2, 0), because the controller judges the end by that
    // length. At 10 pictures a second it holds 20 of them.
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = 1;
    recipe["video"] = "h264";
    recipe["width"] = 320;
    recipe["height"] = 180;
    recipe["fps"] = 10;
    recipe["gop"] = 10;
    recipe["seconds"] = 2;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe), "success", false));
    CtrlerKit kit;
    QSignalSpy done(kit.ctrler, &PlayBackCtrler::SigPlayDone);
    QSignalSpy first(kit.view->GetPlayer(), &BorvPlayer::SigFirstFrameDisplayed);
    kit.ctrler->UpdateMedia(Recording(2, 0));
    QCOMPARE(kit.ctrler->GetStatus(), 2);
    // The size is looked at first because wait() reports only signals that arrive after it was
    // called; a picture already shown would otherwise be missed and the test would run into its
    // time limit.
    QVERIFY(first.size() > 0 || first.wait(kWaitMs));
    QVERIFY(!kit.view->GetPlayer()->IsMasked());
    // The first load passes through status 4 and signals a play-done although nothing had been
    // played. Clearing it here lets the count of 1 further down stand for the real end alone.
    done.clear();
    kit.panel->GetButton(PlayBackControlPanel::BUTTON_PAUSE)->click();
    QCOMPARE(kit.ctrler->GetStatus(), 3);
    QCOMPARE(kit.view->GetPlayer()->GetPlayerStatus(), PLAYER_STATUS_PAUSE);
    QVERIFY(kit.panel->GetButton(PlayBackControlPanel::BUTTON_PLAY)->isVisible());
    kit.panel->GetButton(PlayBackControlPanel::BUTTON_PLAY)->click();
    QCOMPARE(kit.ctrler->GetStatus(), 2);
    QCOMPARE(kit.view->GetPlayer()->GetPlayerStatus(), PLAYER_STATUS_PLAYING);
    QTRY_COMPARE_WITH_TIMEOUT(
        PlainText(kit.panel->GetTimeText()->GetCompleteText()).endsWith(QLatin1String(" / 0:02")), true,
        kWaitMs);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.size(), 1);
    QCOMPARE(kit.ctrler->GetStatus(), 4);
    QVERIFY(kit.panel->GetButton(PlayBackControlPanel::BUTTON_PLAY)->isEnabled());
    // Cleared before the click, so the picture waited for below belongs to the second playback and
    // not to the first.
    first.clear();
    kit.panel->GetButton(PlayBackControlPanel::BUTTON_PLAY)->click();
    QCOMPARE(kit.ctrler->GetStatus(), 2);
    // Starting over is expressed through the media itself: its seek position is back at 0, and the
    // player begins from there.
    QCOMPARE(kit.view->GetPlayer()->GetMediaInfo().recInfo.seekMs, 0);
    QVERIFY(first.size() > 0 || first.wait(kWaitMs));
    kit.ctrler->ShowIvaRecordLengthHint();
    QCOMPARE(kit.ctrler->GetStatus(), 5);
    QCOMPARE(kit.view->GetPlayer()->GetMaskHintType(), MASK_REC_TOO_SHORT);
}

// The simulator keeps counts of what it was asked to do, among them the flushes of each recording.
// Callers read them with 0 as the default, so a recording that has not been flushed yet needs no
// special case.
Json::Value tst_VAPlaybackKitSim::RecPlayerState()
{
    int status = 0;
    QByteArray reply;
    m_sim.Call("GET", QStringLiteral("/__sim/recplayer/state"), QByteArray(), &status, &reply);
    Json::Value state;
    Json::Reader().parse(reply.toStdString(), state);
    return VTRYJson::MemberOrNull(state, "data");
}

// A camera id of 0 makes the test load by task, which all these rows do. The row for the failing
// list expects the same empty view as the one without results; loaded tells the two apart.
void tst_VAPlaybackKitSim::loaderLists_data()
{
    QTest::addColumn<int>("cameraId");
    QTest::addColumn<int>("taskId");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("firstId");
    // An analytics task's results with their snapshots, a task without results, a task whose
    // list fails (a camera's recordings: cameraRecordings).
    QTest::newRow("task results") << 0 << 71 << true << 1 << 9101;
    QTest::newRow("task without results") << 0 << 76 << true << 0 << -1;
    QTest::newRow("failing list") << 0 << 75 << false << 0 << -1;
}

void tst_VAPlaybackKitSim::loaderLists()
{
    QFETCH(int, cameraId);
    QFETCH(int, taskId);
    QFETCH(bool, loaded);
    QFETCH(int, rows);
    QFETCH(int, firstId);
    RecordingPlayList list(nullptr);
    VARecordingLoader loader(nullptr);
    loader.SetPlayList(&list);
    QSignalSpy done(&loader, &VARecordingLoader::SigLoadDone);
    if (cameraId > 0)
        loader.LoadRecordByCamId(0, cameraId);
    else
        loader.LoadRecordByVATaskId(0, taskId, nullptr);
    // The loading flag must be up as soon as the request is sent and down once SigLoadDone has
    // come. The signal comes after a failure too, so whoever waits for it is not left hanging.
    QVERIFY(loader.IsLoading());
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(!loader.IsLoading());
    QStandardItemModel *model = list.GetBaseModel();
    QCOMPARE(loader.IsEmpty(), rows == 0);
    if (firstId < 0 && rows > 0) {
        QVERIFY(model->rowCount() >= rows);
    } else {
        QCOMPARE(model->rowCount(), rows);
    }
    QCOMPARE(list.IsShowingEmpty(), model->rowCount() == 0);
    QCOMPARE(PlainText(list.GetCountLabel()->text()), QStringLiteral("%1 item(s)").arg(model->rowCount()));
    if (!loaded)
        return;
    if (firstId > 0) {
        QStandardItem *first = model->item(0);
        QCOMPARE(first->data(REC_ROLE_ID).toInt(), firstId);
        // The pictures are read without any further wait, so they must already be in the rows when
        // SigLoadDone arrives.
        QCOMPARE(first->data(REC_ROLE_EVENT_TYPE).toInt(), 4);
        // The result's snapshot, asked for with the list.
        QVERIFY(!first->data(Qt::DecorationRole).value<QPixmap>().isNull());
    }
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(model->item(row)->data(REC_ROLE_STOP_TIME).toInt() >
                model->item(row)->data(REC_ROLE_START_TIME).toInt());
}

// The loader keeps its last reply, so a play list may be attached before the request or after the
// answer. The second order is tried here; the other tests attach the list first.
void tst_VAPlaybackKitSim::playListBeforeOrAfterTheReply()
{
    VARecordingLoader loader(nullptr);
    QSignalSpy done(&loader, &VARecordingLoader::SigLoadDone);
    loader.LoadRecordByVATaskId(0, 71, nullptr);
    QVERIFY(done.wait(kWaitMs));
    // Set after the reply: filled at once.
    RecordingPlayList late(nullptr);
    loader.SetPlayList(&late);
    QCOMPARE(late.GetBaseModel()->rowCount(), 1);
    QVERIFY(!late.IsShowingEmpty());
    // A new request clears the kept reply; the failed one then leaves the list as it was.
    loader.LoadRecordByVATaskId(0, 75, nullptr);
    QVERIFY(loader.IsEmpty());
    QVERIFY(done.wait(kWaitMs));
    // Loader and list differ on purpose after a failure: the loader has nothing to hand out, while
    // the list still shows the 1 row of the earlier request.
    QCOMPARE(late.GetBaseModel()->rowCount(), 1);
    QVERIFY(loader.IsEmpty());
    // Playing a row marks it playing and viewed, and the one before as no longer playing.
    late.GetBaseModel()->appendRow(RecordingRow(77, 4, false, 1, 0, 30));
    QSignalSpy play(&late, &RecordingPlayList::SigPlayItem);
    late.SlotPlayItem(late.GetBaseModel()->index(0, 0));
    late.SlotPlayItem(late.GetBaseModel()->index(1, 0));
    QCOMPARE(play.size(), 2);
    QCOMPARE(late.GetBaseModel()->item(0)->data(REC_ROLE_PLAYING).toBool(), false);
    QCOMPARE(late.GetBaseModel()->item(0)->data(REC_ROLE_VIEWED).toBool(), true);
    QCOMPARE(late.GetBaseModel()->item(1)->data(REC_ROLE_PLAYING).toBool(), true);
    // No rows: the empty panel and a count of 0.
    late.GetBaseModel()->removeRows(0, 2);
    late.UpdateView();
    QVERIFY(late.IsShowingEmpty());
    QCOMPARE(PlainText(late.GetCountLabel()->text()), QStringLiteral("0 item(s)"));
}

void tst_VAPlaybackKitSim::guardBeforePlay_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("failFlush");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("flushes");
    QTest::addColumn<int>("played");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("failed");
    // The flushed stop time (-1: the row's stays, 0: the server's, grown by this flush).
    QTest::addColumn<int>("stopTime");
    // Recording 1503 of the simulator: 1704097200 to 1704097500; each flush of it adds 10 s.
    QTest::newRow("finished plays at once")
        << 0 << false << 1 << false << false << 0 << 1 << 0 << false << -1;
    // The status stays 1 although the row was released for playing. The guard only reports that
    // with SigPlayItem and leaves loading the recording to whoever listens, and in this test
    // nobody does.
    QTest::newRow("still recording is flushed first")
        << 0 << true << 1 << false << false << 1 << 1 << 1 << false << 0;
    QTest::newRow("an analytics result's flush")
        << 4 << true << 1 << false << false << 1 << 1 << 1 << false << 0;
    // For this kind the row does not take over a later stop time: the server moves its own to
    // 1704097510 or beyond, and the row must still hold 1704097500.
    QTest::newRow("a capped kind keeps the shorter stop")
        << 0 << true << 128 << false << false << 1 << 1 << 1 << false << 1704097500;
    // The second request falls while the first is still under way and is dropped, so there is one
    // flush on the server and one SigPlayItem, not two.
    QTest::newRow("twice while flushing: one flush")
        << 0 << true << 1 << false << true << 1 << 1 << 1 << false << 0;
    // The controller leaves the preparing state for status 4, so the play button works again and
    // the operator can retry. The row keeps its old stop time and is not marked as flushed.
    QTest::newRow("a failed flush says so and stops")
        << 0 << true << 1 << true << false << 0 << 0 << 4 << true << -1;
    QTest::newRow("a kind that cannot be flushed")
        << 7 << true << 1 << false << false << 0 << 0 << 4 << true << -1;
}

// Asks the guard to play the first of three rows and then checks four things: the signals it sent,
// the controller's status, the flushes the server counted, and which rows were changed.
void tst_VAPlaybackKitSim::guardBeforePlay()
{
    QFETCH(int, type);
    QFETCH(bool, recording);
    QFETCH(int, kind);
    QFETCH(bool, failFlush);
    QFETCH(bool, twice);
    QFETCH(int, flushes);
    QFETCH(int, played);
    QFETCH(int, status);
    QFETCH(bool, failed);
    QFETCH(int, stopTime);
    Json::Value fail;
    fail["fail_flush"] = failFlush;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/recplayer"), fail), "success", false));
    // The simulator's count goes on through all the rows of this test, so it is noted first and
    // only the difference is compared. The expected stop time below needs the same number.
    const int before = JsonIn(VTRYJson::MemberOrNull(RecPlayerState(), "flushes"), "1503", 0);
    CtrlerKit kit;
    RecordingPlayList list(&kit.window);
    QStandardItemModel *model = list.GetBaseModel();
    // The row, one whose id only begins the same, and another row of the same recording.
    model->appendRow(RecordingRow(1503, type, recording, kind, 1704097200, 1704097500));
    model->appendRow(RecordingRow(15030, type, recording, kind, 1704097200, 1704097300));
    model->appendRow(RecordingRow(1503, type, recording, kind, 1704097200, 1704097500));
    RecordPlayGuard guard(&kit.window, kit.ctrler);
    QSignalSpy play(&guard, &RecordPlayGuard::SigPlayItem);
    QSignalSpy failure(&guard, &RecordPlayGuard::SigPlayFailed);
    guard.SlotPlayItem(model->index(0, 0), &list);
    if (recording && !failed)
        QCOMPARE(kit.ctrler->GetStatus(), 1);
    if (twice)
        guard.SlotPlayItem(model->index(0, 0), &list);
    // For a finished recording this holds at once, since nothing has to be flushed. For the others
    // it waits until the reply has been dealt with.
    QTRY_VERIFY_WITH_TIMEOUT(!guard.IsFlushing(), kWaitMs);
    QCOMPARE(play.size(), played);
    if (played > 0)
        QCOMPARE(play.first().first().value<QModelIndex>().row(), 0);
    QCOMPARE(kit.ctrler->GetStatus(), status);
    QCOMPARE(failure.size(), failed ? 1 : 0);
    if (failed) {
        QVERIFY(!failure.first().first().toString().isEmpty());
        // The archiving words go; the row can be played again.
        QVERIFY(kit.view->GetPlayer()->GetMaskHintType() != MASK_REC_ARCHIVING);
        QVERIFY(kit.panel->GetButton(PlayBackControlPanel::BUTTON_PLAY)->isEnabled());
    }
    QCOMPARE(JsonIn(VTRYJson::MemberOrNull(RecPlayerState(), "flushes"), "1503", 0) - before, flushes);
    const bool flushed = stopTime >= 0;
    // The flush under test is number before + 1, and each adds 10 s to the recording: with 2
    // flushes made earlier the new stop time is 1704097500 + 30 = 1704097530.
    if (stopTime == 0)
        stopTime = 1704097500 + 10 * (before + 1);
    // The first and the third row hold the same recording, so both must change; playing the third
    // later then needs no second flush. The row with id 15030 in between must stay as it was.
    for (int row : {0, 2}) {
        QStandardItem *item = model->item(row);
        QCOMPARE(item->data(REC_ROLE_FLUSHED).toBool(), flushed);
        QCOMPARE(item->data(REC_ROLE_STOP_TIME).toInt(), flushed ? stopTime : 1704097500);
        if (flushed) {
            // The shown length is worked out anew from the new stop time. A stop at 1704097510
            // with the start at 1704097200 is 310 s, shown as 00:05:10.
            QCOMPARE(item->data(REC_ROLE_DURATION_TEXT).toString(),
                     QTime(0, 0).addSecs(stopTime - 1704097200).toString(QStringLiteral("hh:mm:ss")));
            QCOMPARE(item->data(REC_ROLE_RECORDING).toBool(), false);
        }
    }
    QCOMPARE(model->item(1)->data(REC_ROLE_FLUSHED).toBool(), false);
    QCOMPARE(model->item(1)->data(REC_ROLE_STOP_TIME).toInt(), 1704097300);
    // The failure is switched off again because the simulator is not reset between tests. Each row
    // of this test sets it for itself, so this serves the tests that come after.
    fail["fail_flush"] = false;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/recplayer"), fail), "success", false));
}

void tst_VAPlaybackKitSim::autoPlay()
{
    RecordingPlayList empty(nullptr);
    RecordingPlayList filled(nullptr);
    filled.GetBaseModel()->appendRow(RecordingRow(5, 0, false, 1, 0, 30));
    filled.GetBaseModel()->appendRow(RecordingRow(6, 0, false, 1, 0, 30));
    // With nothing but empty lists there is nothing to start, and the answer is null, which a
    // caller has to expect.
    AutoPlayCtrl none(nullptr);
    none.AddPlayList(&empty);
    QCOMPARE(none.Execute(), static_cast<RecordingPlayList *>(nullptr));
    AutoPlayCtrl ctrl(nullptr);
    ctrl.AddPlayList(&empty);
    ctrl.AddPlayList(&filled);
    QSignalSpy emptyPlays(&empty, &RecordingPlayList::SigPlayItem);
    QSignalSpy plays(&filled, &RecordingPlayList::SigPlayItem);
    // Empty lists are passed over in silence, and the first row of the list that has some is
    // played, selected and marked as playing. The list is returned so that the caller knows where
    // playback began.
    QCOMPARE(ctrl.Execute(), &filled);
    QCOMPARE(emptyPlays.size(), 0);
    QCOMPARE(plays.size(), 1);
    QCOMPARE(plays.first().first().value<QModelIndex>().row(), 0);
    QCOMPARE(filled.GetListView()->currentIndex().row(), 0);
    QVERIFY(filled.GetBaseModel()->item(0)->data(REC_ROLE_PLAYING).toBool());
}

void tst_VAPlaybackKitSim::pauseAfterPlay()
{
    CtrlerKit kit;
    CtrlerEngine *engine = Load(kit, Recording(60, 0));
    QVERIFY(engine);
    // The guarded pointer shows the end of the handle's life: it does its work once and then
    // deletes itself, so nobody may keep a plain pointer to it.
    QPointer<PauseAfterPlayHandle> handle(new PauseAfterPlayHandle(&kit.window, kit.view, kit.ctrler, 4000));
    engine->pts = 4000;
    emit kit.view->GetPlayer()->SigFirstFrameDisplayed();
    // Not past the time yet: still playing, still watching.
    QTest::qWait(PauseAfterPlayHandle::kCheckMs * 2);
    QCOMPARE(kit.ctrler->GetStatus(), 2);
    QVERIFY(handle);
    engine->pts = 4040;
    // Both clocks are moved together, so the position kept on pausing agrees with the picture time
    // that caused the pause.
    engine->position = 4040;
    QTRY_COMPARE_WITH_TIMEOUT(kit.ctrler->GetStatus(), 3, kWaitMs);
    QVERIFY(engine->paused);
    QTRY_VERIFY_WITH_TIMEOUT(!handle, kWaitMs);
}

void tst_VAPlaybackKitSim::playAgainMask()
{
    CtrlerKit kit;
    // Created before the recording is loaded, so it also sees the pass through status 4 during the
    // load. The mask this brings up has to vanish when playback starts, or it would cover the
    // picture.
    ShowPlayMaskHandle handle(&kit.window, kit.view, kit.ctrler);
    CtrlerEngine *engine = Load(kit, Recording(10, 0));
    QVERIFY(engine);
    // The first load passed through status 4 before playing: its mask went with the play.
    QTRY_VERIFY_WITH_TIMEOUT(!handle.GetMask(), kWaitMs);
    // One whole second past the 10 s length, the first position that counts as the end. The mask
    // must be there right after the check, without any waiting.
    engine->position = 11000;
    kit.ctrler->SlotCheckPlayDone();
    QPointer<PlayAgainFadeOutMask> mask = handle.GetMask();
    QVERIFY(mask);
    QVERIFY(mask->isVisible());
    // The mask is not a child of the view but lies beside it under the same parent, so the two
    // geometries are in the same coordinates and can be compared directly.
    QCOMPARE(mask->parentWidget(), kit.view->parentWidget());
    QCOMPARE(mask->geometry(), kit.view->geometry());
    QCOMPARE(kit.ctrler->GetStatus(), 4);
    const int made = CtrlerEngine::Made();
    mask->GetButton()->click();
    QCOMPARE(kit.ctrler->GetStatus(), 2);
    // The status changes with the click, but the mask fades and is deleted later, so its end is
    // polled for through the guarded pointer.
    QTRY_VERIFY_WITH_TIMEOUT(!mask, kWaitMs);
    BorvPlayer *player = kit.view->GetPlayer();
    QVERIFY(QTest::qWaitFor(
        [player, made] { return player->GetMediaPlayer() && CtrlerEngine::Made() > made; }, kWaitMs));
    QCOMPARE(dynamic_cast<CtrlerEngine *>(player->GetMediaPlayer())->startedAt, 0);
}

void tst_VAPlaybackKitSim::cameraRecordings_data()
{
    QTest::addColumn<int>("serverId");
    QTest::addColumn<int>("cameraId");
    // Each row as id:length in seconds, "r" for one still being recorded, oldest first.
    QTest::addColumn<QString>("rows");
    // The camera's recordings of the days up to the present follow, the newest still being
    // written.
    QTest::addColumn<bool>("recent");
    // Camera 1 (task 71) with its 9 s recording (the adjuster refuses 9 s and less), its 10 s
    // one (the shortest it plays), one still being recorded and one being closed (which counts
    // as still recording too); the camera of task 72 (camera 5 of recording server 5) with none,
    // which keeps the adjuster closed.
    QTest::newRow("camera 1, all of it") << 0 << 1 << "1501:600,1502:600,1503:300r,1511:9,1512:10,1513:300r"
                                         << true;
    // An empty list is a proper answer and not a failure: the loader says it is empty and the play
    // list shows its empty panel.
    QTest::newRow("a camera without recordings") << 5 << 1005 << "" << false;
}

// Turns each loaded row into a short text such as "1513:300r" and compares the fixed recordings as
// one list, so a wrong order, length or recording mark shows in a single message.
void tst_VAPlaybackKitSim::cameraRecordings()
{
    QFETCH(int, serverId);
    QFETCH(int, cameraId);
    QFETCH(QString, rows);
    QFETCH(bool, recent);
    RecordingPlayList list(nullptr);
    VARecordingLoader loader(nullptr);
    loader.SetPlayList(&list);
    QSignalSpy done(&loader, &VARecordingLoader::SigLoadDone);
    loader.LoadRecordByCamId(serverId, cameraId);
    QVERIFY(done.wait(kWaitMs));
    QStandardItemModel *model = list.GetBaseModel();
    QStringList seen;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row);
        seen << QStringLiteral("%1:%2%3")
                    .arg(item->data(REC_ROLE_ID).toInt())
                    .arg(item->data(REC_ROLE_STOP_TIME).toInt() - item->data(REC_ROLE_START_TIME).toInt())
                    .arg(item->data(REC_ROLE_RECORDING).toBool() ? QStringLiteral("r") : QString());
    }
    // Splitting an empty text would give a list with one empty entry and not an empty list, so
    // that case is handled by itself.
    const QStringList expected = rows.isEmpty() ? QStringList() : rows.split(QLatin1Char(','));
    // Only the front of the list is compared exactly. The recordings after it depend on the
    // present time, so for them just the order and the mark on the last one are checked.
    QCOMPARE(seen.mid(0, expected.size()), expected);
    if (recent) {
        QVERIFY(seen.size() > expected.size());
        QVERIFY2(seen.last().endsWith(QLatin1Char('r')), qPrintable(seen.last()));
        // Starts one row after the first of the recent ones because each is compared with its
        // predecessor: with 6 fixed rows the first comparison is row 7 with row 6.
        for (int row = expected.size() + 1; row < model->rowCount(); ++row)
            QVERIFY(model->item(row)->data(REC_ROLE_START_TIME).toInt() >
                    model->item(row - 1)->data(REC_ROLE_START_TIME).toInt());
    } else {
        QCOMPARE(seen.size(), expected.size());
    }
    QCOMPARE(loader.IsEmpty(), rows.isEmpty());
    QCOMPARE(list.IsShowingEmpty(), rows.isEmpty());
}

// The real engine on the simulator's recorded stream: the editor plays it under its bar and
// strip, the overlay edits the object size over it, and once played the play-again mask covers
// the picture; closing stops the recording.
void tst_VAPlaybackKitSim::objectSizeOverARecordingPlays()
{
    BorvPlayer::SetMediaPlayerFactory(nullptr);
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = 1;
    recipe["video"] = "h264";
    recipe["width"] = 320;
    recipe["height"] = 180;
    recipe["fps"] = 10;
    recipe["gop"] = 10;
    recipe["seconds"] = 1;
    // The clip's length of 1 s has to match the recording the editor opens on the next line, and
    // it has to be in place before the editor begins to play.
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe), "success", false));
    RecordingSizeEditor editor(Recording(1, 0), 3.5);
    QVERIFY(editor.overlay);
    PlayBackCtrler *ctrler = editor.window->GetCtrler();
    QVERIFY(ctrler);
    QCOMPARE(editor.window->GetView()->GetViewType(), VIEW_TYPE_VA_PLAYBACK);
    QCOMPARE(editor.overlay->GetPanelMode(), VA_PANEL_MODE_EDIT_OBJECT_SIZE);
    QCOMPARE(editor.overlay->GetObjSizeElement()->GetObjectSize(), 3.5);
    QCOMPARE(editor.window->GetEdit()->text(), QStringLiteral("3.5"));
    QVERIFY(!editor.window->IsDirty());
    // The bar and the strip under the picture, inside the window.
    const QRect view(editor.window->GetView()->mapTo(editor.window.data(), QPoint()),
                     editor.window->GetView()->size());
    // mapTo() brings both rectangles into the window's own coordinates. A widget's geometry is
    // relative to its parent, so the raw values could be compared only if the two had the same
    // one.
    const QRect strip(editor.window->GetControlPanel()->mapTo(editor.window.data(), QPoint()),
                      editor.window->GetControlPanel()->size());
    QVERIFY(editor.window->rect().contains(strip));
    QVERIFY(strip.top() > view.bottom());
    QCOMPARE(ctrler->GetStatus(), 2);
    QSignalSpy first(editor.window->GetView()->GetPlayer(), &BorvPlayer::SigFirstFrameDisplayed);
    // Connected once the editor is already in status 2, so the play-done signalled while loading
    // has passed, and the wait below can only be ended by the end of this playback.
    QSignalSpy done(ctrler, &PlayBackCtrler::SigPlayDone);
    QVERIFY(first.size() > 0 || first.wait(kWaitMs));
    editor.window->GetControlPanel()->GetButton(PlayBackControlPanel::BUTTON_PAUSE)->click();
    QCOMPARE(ctrler->GetStatus(), 3);
    editor.window->GetControlPanel()->GetButton(PlayBackControlPanel::BUTTON_PLAY)->click();
    QCOMPARE(ctrler->GetStatus(), 2);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(ctrler->GetStatus(), 4);
    QPointer<PlayAgainFadeOutMask> mask = editor.window->GetPlayMaskHandle()->GetMask();
    QVERIFY(mask);
    QCOMPARE(mask->geometry(), editor.window->GetView()->geometry());
    // The value stays what it was through the play.
    QCOMPARE(editor.window->GetEdit()->text(), QStringLiteral("3.5"));
    mask->GetButton()->click();
    QCOMPARE(ctrler->GetStatus(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!mask, kWaitMs);
    // Cancelling in the middle of a playback must not raise a question, because playing, pausing
    // and replaying do not count as a change of the object size.
    editor.window->GetButton(BOTTOM_BTN_CANCEL)->click();
    QVERIFY(MsgBoxes().isEmpty());
    QTRY_VERIFY(editor.window.isNull());
    FunctionBase::WaitForAllJobs();
    // The window is gone at this point, so a player still counted would mean that the recording
    // plays on without it.
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
}

// A typed text is brought into range and to one decimal while the recording plays or is paused;
// the overlay follows without sending the change back; OK hands over the shown value and closes.
void tst_VAPlaybackKitSim::objectSizeOverARecordingTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("shown");
    // Text that is no number becomes the least size, 0.2, and not the 5 the editor was opened
    // with.
    QTest::newRow("letters") << "abc" << false << "0.2";
    QTest::newRow("two decimals, paused") << "2.37" << true << "2.4";
    QTest::newRow("one decimal") << "2.3" << false << "2.3";
    // Whole numbers are shown without a decimal, so the most reads "25" and not "25.0". Values
    // above it, such as 31.5, are brought down to the same text.
    QTest::newRow("the most") << "25" << true << "25";
    QTest::newRow("above") << "31.5" << false << "25";
    QTest::newRow("the least") << "0.2" << false << "0.2";
    QTest::newRow("below") << "0.1" << true << "0.2";
}

void tst_VAPlaybackKitSim::objectSizeOverARecordingTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, paused);
    QFETCH(QString, shown);
    RecordingSizeEditor editor(Recording(60, 4000), 5.0);
    PlayBackCtrler *ctrler = editor.window->GetCtrler();
    BorvPlayer *player = editor.window->GetView()->GetPlayer();
    // The editor starts the recording by itself, but the engine is bound a little later, so the
    // test waits for it before looking at where it started.
    QVERIFY(QTest::qWaitFor([player] { return player->GetMediaPlayer() != nullptr; }, kWaitMs));
    auto *engine = dynamic_cast<CtrlerEngine *>(player->GetMediaPlayer());
    QVERIFY(engine);
    // Played from the media's seek position.
    QCOMPARE(engine->startedAt, 4000);
    if (paused)
        editor.window->GetControlPanel()->GetButton(PlayBackControlPanel::BUTTON_PAUSE)->click();
    const int status = ctrler->GetStatus();
    QCOMPARE(status, paused ? 3 : 2);
    // The overlay must take over the typed value without announcing it as a change of its own.
    // Otherwise field and overlay would answer each other.
    QSignalSpy echo(editor.overlay, &BorvOsdVideoAnalysisPanel::SigObjectSizeChanged);
    QSignalSpy chosen(editor.window.data(), &VAObjectSizeEditWindow::SigObjectSizeChanged);
    editor.Type(typed);
    QCOMPARE(editor.window->GetEdit()->text(), shown);
    QVERIFY(editor.window->GetEdit()->IsLegal());
    QCOMPARE(editor.overlay->GetObjSizeElement()->GetObjectSize(), shown.toDouble());
    QCOMPARE(echo.count(), 0);
    // Editing leaves the playback as it was.
    QCOMPARE(ctrler->GetStatus(), status);
    // The raw text goes in once more, this time without leaving the field. OK therefore has to
    // bring it into range itself: with "31.5" in the field, 25 is handed over.
    editor.window->GetEdit()->setText(typed);
    editor.window->GetButton(BOTTOM_BTN_OK)->click();
    QCOMPARE(chosen.count(), 1);
    // Both sides are compared as float because the value is handed over in that precision; 2.4 as
    // a double is not equal to 2.4 as a float.
    QCOMPARE(chosen.at(0).at(0).toFloat(), shown.toFloat());
    QTRY_VERIFY(editor.window.isNull());
}

// Resizing the element over the playing recording shows its size in the field (clamped) and
// makes the window dirty; OK then hands over the dragged value.
void tst_VAPlaybackKitSim::objectSizeOverARecordingDragged()
{
    RecordingSizeEditor editor(Recording(60, 0), 5.0);
    BorvPlayer *player = editor.window->GetView()->GetPlayer();
    QVERIFY(QTest::qWaitFor([player] { return player->GetMediaPlayer() != nullptr; }, kWaitMs));
    VAElementObjSize *element = editor.overlay->GetObjSizeElement();
    // The overlay must be visible and have a real size before the corners are read, since these
    // are pixel positions and depend on its width and height.
    editor.overlay->UpdateVibilityByShow(true);
    QVERIFY(editor.overlay->isVisible() && editor.overlay->width() > 100);
    // Dragging this corner to the right and down makes the element larger. The position is copied,
    // so the move and the release are measured from where the drag began and not from the corner
    // as it moves.
    const QPointF corner = element->GetPixelCorners()[2];
    editor.Mouse(QEvent::MouseButtonPress, corner);
    editor.Mouse(QEvent::MouseMove, corner + QPointF(60, 40));
    editor.Mouse(QEvent::MouseButtonRelease, corner + QPointF(60, 40));
    QVERIFY(element->GetObjectSize() > 5.0);
    const QString dragged = VAObjectSizeEditWindow::ToShownText(element->GetObjectSize());
    QCOMPARE(editor.window->GetEdit()->text(), dragged);
    QVERIFY(editor.window->IsDirty());
    QCOMPARE(editor.window->GetCtrler()->GetStatus(), 2);
    // Dragged far beyond the picture: the field holds at the most.
    editor.Mouse(QEvent::MouseButtonPress, element->GetPixelCorners()[2]);
    // The corner was read again for this second press because the first drag had moved it. Four
    // times the overlay's size lies outside the picture in any case.
    editor.Mouse(QEvent::MouseMove, QPointF(editor.overlay->width() * 4, editor.overlay->height() * 4));
    editor.Mouse(QEvent::MouseButtonRelease, QPointF(editor.overlay->width() * 4, editor.overlay->height() * 4));
    QVERIFY(editor.window->GetEdit()->text().toDouble() <= 25.0);
    QCOMPARE(editor.window->GetEdit()->text(), VAObjectSizeEditWindow::ToShownText(element->GetObjectSize()));
    QSignalSpy chosen(editor.window.data(), &VAObjectSizeEditWindow::SigObjectSizeChanged);
    // Read before OK is clicked, because the window closes itself afterwards and the field goes
    // with it.
    const float shown = editor.window->GetEdit()->text().toFloat();
    editor.window->GetButton(BOTTOM_BTN_OK)->click();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toFloat(), shown);
    QTRY_VERIFY(editor.window.isNull());
}

// Cancel and the window's close button close at once while nothing changed, and ask after a
// change (No keeps the window and its recording, Yes closes without handing anything over).
void tst_VAPlaybackKitSim::objectSizeOverARecordingAsksOnClose_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("changed");
    QTest::newRow("Cancel, nothing changed") << true << false;
    QTest::newRow("close button, nothing changed") << false << false;
    QTest::newRow("Cancel after a change") << true << true;
    QTest::newRow("close button after a change") << false << true;
}

void tst_VAPlaybackKitSim::objectSizeOverARecordingAsksOnClose()
{
    QFETCH(bool, cancel);
    QFETCH(bool, changed);
    RecordingSizeEditor editor(Recording(60, 0), 5.0);
    QSignalSpy chosen(editor.window.data(), &VAObjectSizeEditWindow::SigObjectSizeChanged);
    // The editor was opened with 5, so typing 7 is a real change and makes the window ask before
    // closing.
    if (changed)
        editor.Type(QStringLiteral("7"));
    // Both ways of closing go through this one function, so the checks below hold for the Cancel
    // button and the close button alike.
    auto close = [&editor, cancel]() {
        if (cancel)
            editor.window->GetButton(BOTTOM_BTN_CANCEL)->click();
        else
            emit editor.window->SigCloseClicked();
    };
    close();
    if (!changed) {
        QVERIFY(MsgBoxes().isEmpty());
        QTRY_VERIFY(editor.window.isNull());
        QCOMPARE(chosen.count(), 0);
        return;
    }
    QCOMPARE(MsgBoxes().size(), 1);
    BorvMsgWidget *box = MsgBoxes().first();
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange)));
    // The answer is given by emitting the box's signal, and the box is then dropped. Were it left
    // there, the second attempt to close would find two boxes and not one.
    emit box->SigNoClicked();
    DropMsgBoxes();
    QVERIFY(!editor.window.isNull());
    QCOMPARE(editor.window->GetEdit()->text(), QStringLiteral("7"));
    QCOMPARE(editor.window->GetCtrler()->GetStatus(), 2);
    // Answering No does not settle the matter: the change is still there, so closing again has to
    // ask again.
    close();
    QCOMPARE(MsgBoxes().size(), 1);
    emit MsgBoxes().first()->SigYesClicked();
    QTRY_VERIFY(editor.window.isNull());
    DropMsgBoxes();
    // The spy outlives the window it watched. Its count of 0 shows that confirming the loss really
    // drops the typed 7 and does not hand it over on the way out.
    QCOMPARE(chosen.count(), 0);
}

QTEST_MAIN(tst_VAPlaybackKitSim)
#include "tst_VAPlaybackKitSim.moc"
