// The player widget on a blocking fake engine (its Play waits until the test answers, or until
// the agent is told to abort): a stop while a play runs, forced plays and stream switches
// keeping the old picture until the new play is done, a failed switch stopping both engines,
// stale results, the retry of a failed live play, the widget destroyed while a job runs, the
// player count, every lent frame back exactly once, a resize of a zoomed picture scaling it once;
// and, without an engine, the profile by cell size and by alert, the stream path texts, the
// refusals of a websocket re-point, the masks per status and per item kind, digital zoom and
// audio.

#include <QSemaphore>
#include <QSet>
#include <QTranslator>
#include <QtTest>

#include <atomic>
#include <memory>

#include "core/JournalConfigurer.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "media/BorvMpeg4Player.h"
#include "media/GlobalInfoBase.h"
#include "media/MediaAgent.h"
#include "player/AcapDetectionRegion.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/MaskPicture.h"
#include "player/imgproc/BorvImgProcTask.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/view/BorvBaseView.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/MainDialogBase.h"

namespace tst_BorvPlayer_ {

// One fake engine player: Play blocks until Answer() or an abort.
class FakeEngine : public BorvMpeg4Player
{
public:
    // The index is the value of created before it is raised, so the first engine of a test gets 0,
    // the second 1. As init() zeroes the counter and empties m_engines together, the index equals
    // the engine's position in that list, and StopsOf(1) speaks of the same engine as
    // WaitEngine(1).
    FakeEngine(MEDIA_PLAYER_MODE mode, const sMediaInfo &info)
        : BorvMpeg4Player(mode, info), path(info.path), index(created)
    {
        ++created;
        // The slot lives longer than the engine, so it still holds what an engine of the same
        // index counted in an earlier test. Without this reset a single stop here could be read as
        // two.
        s_stops[index % kKept] = 0;
        live.insert(this);
    }
    ~FakeEngine() override
    {
        // cleanup() compares this count with created, so an engine that a player leaves undeleted
        // fails the test that made it.
        ++deleted;
        live.remove(this);
    }

    // Runs on a job's thread. It first releases inPlay, which is what WaitEngine() waits for, then
    // loops until the test answers or the agent's abort flag is set. The flag is looked at before
    // the answer in each round, so an aborted play returns false even when an answer is already
    // waiting.
    bool Play(int) override
    {
        inPlay.release();
        while (!GetAgent()->GetGlobalInfo()->GetAbort()) {
            // Waits at most 5 ms for an answer and then goes round to read the abort flag again. A
            // plain acquire would sleep through an abort, and a job whose player was stopped or
            // destroyed would not end until the test released it.
            if (answer.tryAcquire(1, 5)) {
                return result;
            }
        }
        return false;
    }
    bool Stop() override
    {
        // Counted in the static array and not in the object, because the tests ask how often an
        // engine was stopped after it has been deleted.
        ++s_stops[index % kKept];
        return true;
    }
    // A static switch, since Play of the player asks it of an engine it has just made, before a
    // test could reach that engine to change it. init() sets it back to true.
    bool IsSupported() override { return s_supported; }
    // The rest touches no engine.
    bool PauseResume() override { return true; }
    bool SeekTime(int) override { return true; }
    void SetFocus(bool) override {}
    void UpdateSyncInfo(const SyncInfo &) override {}
    void SetReverse(bool) override {}
    void SetMaxRate(bool) override {}
    long long GetPlayerCurrentTime(long long) const override { return 0; }
    bool IsPlaySuccessful() override { return true; }
    bool IsUndecodable() override { return undecodable; }
    bool IsStop() const override { return false; }
    bool SetVolume(int v) override
    {
        volume = v;
        return true;
    }
    bool SetRate(int step) override
    {
        // The calls are counted besides keeping the last step, so a test can tell a call that was
        // left out from a call that repeated the same step.
        ++rates;
        lastRate = step;
        return true;
    }
    void SetCropRect(const QRect &rect) override { crop = rect; }
    bool GetSnapshotImage(QImage &) override { return false; }

    // Lets the blocked Play return ok. The result is stored before the semaphore is released, as
    // Play reads it right after its acquire; in the other order it could still return the old
    // value. An answer given before Play has begun is kept by the semaphore and taken later.
    void Answer(bool ok)
    {
        result = ok;
        answer.release();
    }
    bool Aborted() { return GetAgent()->GetGlobalInfo()->GetAbort(); }

    QString path;
    // Gets one permit each time Play begins. WaitEngine() takes that permit, so a second wait for
    // the same engine runs into its timeout unless Play has started again.
    QSemaphore inPlay;
    QSemaphore answer;
    // Written by the test's thread and read by the thread running Play, hence atomic. It starts as
    // false, so an engine released by cleanup() without an Answer() reports a failed play.
    std::atomic<bool> result{false};
    const int index;  // the order of making within a test
    std::atomic<bool> undecodable{false};
    std::atomic<int> stops{0};
    // Stays at -1 until the player sets a volume, which keeps "not told yet" apart from the 0 of a
    // muted player.
    int volume = -1;
    int rates = 0;
    int lastRate = 0;
    QRect crop;

    static bool s_supported;
    static int created;
    static int deleted;
    // The engines not deleted yet (made and deleted on the GUI thread).
    static QSet<FakeEngine *> live;
    // The stops of the engine made index-th in a test, readable once it is deleted.
    static int StopsOf(int index) { return s_stops[index % kKept].load(); }
    // The number of stop counters. Indices are taken modulo this value, so engine 64 would share
    // the slot of engine 0 and clear its count; a test that reads StopsOf() has to stay below 65
    // engines.
    static constexpr int kKept = 64;
    // Atomic because an engine may be stopped on a job's thread while the test reads the count on
    // its own.
    static std::atomic<int> s_stops[kKept];
};
bool FakeEngine::s_supported = true;
int FakeEngine::created = 0;
int FakeEngine::deleted = 0;
QSet<FakeEngine *> FakeEngine::live;
std::atomic<int> FakeEngine::s_stops[FakeEngine::kKept];

// A media info that the live player accepts. Camera 7 on server 0 is the item that SetHostCamera()
// and the camera statuses of the tests also name, so the three have to be changed together. The
// stream id is used both as the value of the high profile and as the key of its 640x360 entry, so
// LiveInfo(2) differs from LiveInfo(1) in the stream alone.
sMediaInfo LiveInfo(int streamId = 1)
{
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.serverId = 0;
    info.cameraId = 7;
    info.videoType = VIDEO_TYPE_H264;
    info.websocket = true;
    // The status with which a live play is accepted; refusals() puts 2, 3 and 7 here and gets its
    // play refused.
    info.lvInfo.status = 1;
    info.streamInfo.profileToStm[CAM_PROFILE_HIGH] = streamId;
    info.streamInfo.stmProfiles[streamId] = StreamProfile{streamId, 640, 360, 25, QString()};
    return info;
}

// Makes a new frame object at each call, filled and marked valid. lentFramesComeBackOnce() depends
// on this: it tells frames apart by pointer, so a shared frame would look like one that came back
// many times.
QSharedPointer<VideoFrameQt> Frame()
{
    QSharedPointer<VideoFrameQt> frame(new VideoFrameQt());
    frame->m_image = QImage(32, 18, QImage::Format_RGB32);
    frame->m_image.fill(Qt::gray);
    frame->m_valid = true;
    return frame;
}

}  // namespace tst_BorvPlayer_

using namespace tst_BorvPlayer_;

// Qt Test calls initTestCase() once, then init() and cleanup() around each test function, and
// around each row where a _data function has filled a table. Engines enter m_engines in the order
// of the plays that make them, and a test steers them by that index. Results of plays reach the
// player through the event loop, so checks that depend on them use the QTRY macros, while direct
// effects of a call are checked at once.
class TestBorvPlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newPlayerDefaults();
    void stopDuringPlay();
    void forcedSwitchKeepsOldPicture();
    void failedSwitchStopsBothEngines();
    void twoForcedPlaysSameStream();
    void failedLivePlayRetries();
    void undecodableLivePlayShowsItsMask();
    void unsupportedEngineRetries();
    void failedLivePlaySaysWhy_data();
    void failedLivePlaySaysWhy();
    void endedStreamReconnects();
    void silentStreamSaysNoSignal();
    void stoppedEngineFirstPictureKeepsMask();
    void signalWatchRunsFromTheLastPicture_data();
    void signalWatchRunsFromTheLastPicture();
    void destroyedDuringPlay();
    void lentFramesComeBackOnce();
    void resizeAsksForOnePicture();
    void engineFitsPicturesFromItsStart_data();
    void engineFitsPicturesFromItsStart();
    void refusals_data();
    void refusals();
    void pauseResumeSeekRate();
    void profileByCellSize_data();
    void profileByCellSize();
    void profileByAlert();
    void updateWsParamRefusals();
    void masksPerStatus_data();
    void masksPerStatus();
    void maskContent_data();
    void maskContent();
    void maskPicture_data();
    void maskPicture();
    void maskPictureFollowsEachInput_data();
    void maskPictureFollowsEachInput();
    void sameMaskTwiceDrawsOnce();
    void blankMaskLeavesThePictureSeen();
    void maskTakenOffKeepsNoPicture_data();
    void maskTakenOffKeepsNoPicture();
    void maskAfterStepsMatchesOneDrawnAtOnce_data();
    void maskAfterStepsMatchesOneDrawnAtOnce();
    void digitalZoom();
    void dragZoom();
    void audio();
    void acapPointMapping_data();
    void acapPointMapping();
    void acapFlagsAndColours_data();
    void acapFlagsAndColours();
    void acapDrawOrderAndSelection();
    void acapMapsWhileNotDrawing();
    void acapStatusReachesOverlay();
    void acapOverlayMadeLateMatchesOneMadeAtOnce_data();
    void acapOverlayMadeLateMatchesOneMadeAtOnce();
    void transactionOverlayMadeLateMatchesOneMadeAtOnce_data();
    void transactionOverlayMadeLateMatchesOneMadeAtOnce();

private:
    // The engine of the newest play, once its Play has begun.
    FakeEngine *WaitEngine(int index);
    void SetHostCamera(int id, int defProfile);

    // Lives from initTestCase() to cleanupTestCase(), as long as jobs may be started.
    std::unique_ptr<MainDialogBase> m_dialog;
    // The engines made in the current test, in order. The list does not own them: the player side
    // deletes them, so an entry may point to an engine that is gone, and FakeEngine::live has to
    // be asked before an old entry is used.
    QList<FakeEngine *> m_engines;
    // A member because installTranslator() keeps the pointer without taking ownership; a local
    // translator would be gone before the first text is looked up.
    QTranslator m_english;
};

void TestBorvPlayer::initTestCase()
{
    // The texts and images of the masks.
    StrTable::InitStrTable();
    // The tests compare whole English texts such as "No signal", so the translation has to be in
    // place before a mask is asked for its words.
    m_english.load(QStringLiteral(":/enu.qm"));
    QCoreApplication::installTranslator(&m_english);
    GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_image.json"));
    AppSignaler::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance(2);
    // With a main dialog the jobs run on the pools, as in the client.
    m_dialog.reset(new MainDialogBase());
    // From here on each player gets a FakeEngine in place of a real one. The list keeps a plain
    // pointer for the tests, while deleting the engine is left to the player. The lambda holds
    // this object, which is why cleanupTestCase() takes the factory off again.
    BorvPlayer::SetMediaPlayerFactory([this](MEDIA_PLAYER_MODE mode, const sMediaInfo &info) {
        auto *engine = new FakeEngine(mode, info);
        m_engines << engine;
        return engine;
    });
}

void TestBorvPlayer::cleanupTestCase()
{
    // The factory refers to this test object, so it goes first. The jobs are then waited for
    // before the dialog, the image pool and the timer are taken down, so that no job is still
    // running while these disappear.
    BorvPlayer::SetMediaPlayerFactory(nullptr);
    FunctionBase::WaitForAllJobs();
    m_dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
}

// Undoes what a test may have left in static state: the engine counters, the support switch that
// unsupportedEngineRetries() turns off, and the camera records added by SetHostCamera().
void TestBorvPlayer::init()
{
    m_engines.clear();
    FakeEngine::created = 0;
    FakeEngine::deleted = 0;
    FakeEngine::s_supported = true;
    GlobalStore::GetSrcList()->Reset();
}

void TestBorvPlayer::cleanup()
{
    // signalWatchRunsFromTheLastPicture() installs a clock that reads one of its local variables.
    // A failed check returns from that test before its own reset, and cleanup() still runs then,
    // so the clock is taken off here as well.
    BorvPlayer::SetSignalClock(nullptr);
    // A test may have seen some of its engines deleted already.
    for (FakeEngine *engine : qAsConst(m_engines)) {
        // The pointer is only compared with the set's members and not followed, which is allowed
        // for an engine already deleted. Following it without this check would touch freed memory.
        if (FakeEngine::live.contains(engine)) {
            // An engine whose Play is still blocked gets a permit and returns, by default with
            // false. Without it, waiting for all jobs below would not end for a play that nobody
            // answered or aborted.
            engine->answer.release();
        }
    }
    FunctionBase::WaitForAllJobs();
    // Results that finished jobs have queued for the GUI thread are delivered now; the line below
    // then keeps the event loop running until as many engines are deleted as were made. This is
    // the leak check of every test.
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE(FakeEngine::deleted, FakeEngine::created);
}

// Returns the index-th engine of the test once its Play is running, so the caller knows that the
// job is blocked and can be answered. Null means that no such engine was made, or that its Play
// did not start within 5 seconds. The wait does not run the event loop, so no result is handled
// meanwhile. The engine must not have been deleted yet.
FakeEngine *TestBorvPlayer::WaitEngine(int index)
{
    if (m_engines.size() <= index) {
        return nullptr;
    }
    FakeEngine *engine = m_engines.at(index);
    return engine->inPlay.tryAcquire(1, 5000) ? engine : nullptr;
}

// Adds the record of one camera to the source list, in the JSON form that the list takes. The
// owner 0 matches serverId 0 of LiveInfo(). MapTargetStmType() needs such a record: without one it
// answers with the high profile whatever is asked.
void TestBorvPlayer::SetHostCamera(int id, int defProfile)
{
    Json::Value list;
    Json::Value camera;
    camera["id"] = id;
    camera["ownerCrvId"] = 0;
    camera["name"] = "Cam";
    camera["defLiveProfile"] = defProfile;
    camera["isStatusUnrecognized"] = false;
    list["cameras"].append(camera);
    GlobalStore::GetSrcList()->UpdateCamList(list, false);
}

void TestBorvPlayer::newPlayerDefaults()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    // A new player is masked without having a reason for it: the mask is on while the hint is
    // MASK_NONE.
    QVERIFY(player->IsMasked());
    QCOMPARE(player->GetMaskHintType(), MASK_NONE);
    QVERIFY(player->IsAudioMute());
    QCOMPARE(player->GetAudioVolume(), 50);
    // Level 4 is the picture without zoom, the level that SlotResetZoom() returns to, and rate
    // index 3 is normal speed, for which an engine is given step 1.
    QCOMPARE(player->GetZoomLevel(), 4);
    QCOMPARE(player->GetRateIndex(), 3);
    QCOMPARE(player->GetPlayerStatus(), PLAYER_STATUS_STOP);
    // The alert flags are one character each in a string of fixed length 80; without an alert all
    // are '0'. profileByAlert() sends strings of the same length.
    QCOMPARE(player->GetAlertFlags(), QString(80, QLatin1Char('0')));
    QCOMPARE(player->GetMediaPlayerMode(), MEDIA_PLAYER_MODE_LIVEVIEW);
}

void TestBorvPlayer::stopDuringPlay()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    // Taken before the play, so the check at the end shows that a play which was stopped halfway
    // is no longer counted.
    const int count = BorvPlayer::GetPlayerCount();
    QSignalSpy done(player, &BorvPlayer::SigPlayVideoDone);
    QVERIFY(player->Play(LiveInfo(), false));
    FakeEngine *engine = WaitEngine(0);
    QVERIFY(engine);
    QVERIFY(!player->IsMediaPlayerStop());  // the job for the stream is pending
    // The engine is blocked in Play at this moment and gets no answer. The stop raises the abort
    // flag, which Play notices within about 5 ms, so the job ends by itself.
    player->Stop(true);
    // Reading the engine right after the stop is possible because it is deleted with the event
    // loop, which has not run since.
    QVERIFY(engine->Aborted());
    FunctionBase::WaitForAllJobs();
    QTRY_COMPARE(FakeEngine::deleted, 1);
    QCOMPARE(FakeEngine::StopsOf(0), 1);
    // The aborted play returned false, but its player was stopped meanwhile, so the result is
    // dropped and no end of a play is reported.
    QCOMPARE(done.size(), 0);
    QCOMPARE(BorvPlayer::GetPlayerCount(), count);
    QVERIFY(player->IsMediaPlayerStop());
}

void TestBorvPlayer::forcedSwitchKeepsOldPicture()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    QSignalSpy done(player, &BorvPlayer::SigPlayVideoDone);
    QSignalSpy count(AppSignaler::GetInstance(), &AppSignaler::SigPlayerCountChanged);
    QVERIFY(player->Play(LiveInfo(1), false));
    FakeEngine *first = WaitEngine(0);
    QVERIFY(first);
    first->Answer(true);
    // The engine becomes the player's media player when the result of the job is handled in the
    // event loop, hence the repeated check; right after Answer() it would still be null.
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(first));
    QCOMPARE(done.size(), 1);
    // The count with one engine playing. The switch below must leave it as it is, although two
    // engines exist for a while.
    const int playing = BorvPlayer::GetPlayerCount();

    // The second argument makes this a forced play: the player is already playing, and the new
    // engine is started beside the old one.
    QVERIFY(player->Play(LiveInfo(2), true));
    FakeEngine *second = WaitEngine(1);
    QVERIFY(second);
    // Until the new play is done the old engine keeps showing frames and the icon spins.
    QCOMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(first));
    QVERIFY(!player->GetOsdPanel()->IsLoadingIconHidden());
    QVERIFY(!first->Aborted());
    // Only with this answer do the engines change places: the second becomes the media player, and
    // the first is stopped and then deleted.
    second->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(second));
    QCOMPARE(player->GetMediaPlayerStreamId(), 2);
    // The old engine is stopped and deleted (it may be gone already).
    FunctionBase::WaitForAllJobs();
    QTRY_COMPARE(FakeEngine::deleted, 1);
    QCOMPARE(FakeEngine::StopsOf(0), 1);
    QCOMPARE(done.size(), 1);  // a switch reports nothing
    QCOMPARE(BorvPlayer::GetPlayerCount(), playing);
    view.reset();
    FunctionBase::WaitForAllJobs();
    QTRY_COMPARE(FakeEngine::deleted, 2);
    // Destroying the view ends the remaining play, so the count drops by exactly one for the two
    // engines that were made.
    QCOMPARE(BorvPlayer::GetPlayerCount(), playing - 1);
}

void TestBorvPlayer::failedSwitchStopsBothEngines()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    QVERIFY(player->Play(LiveInfo(1), false));
    FakeEngine *first = WaitEngine(0);
    QVERIFY(first);
    first->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(first));
    const int playing = BorvPlayer::GetPlayerCount();

    QVERIFY(player->Play(LiveInfo(2), true));
    FakeEngine *second = WaitEngine(1);
    QVERIFY(second);
    // A failed switch does not fall back to the first engine, although that one was still playing.
    // Both go, and the cell waits for its retry.
    second->Answer(false);
    // The failed play and the engine it was to replace are both stopped; the live play retries.
    QTRY_VERIFY(player->IsRetryActive());
    QVERIFY(!player->GetMediaPlayer());
    FunctionBase::WaitForAllJobs();
    QTRY_COMPARE(FakeEngine::deleted, 2);
    // Each engine is stopped once, also the second one, whose Play returned false.
    QCOMPARE(FakeEngine::StopsOf(0), 1);
    QCOMPARE(FakeEngine::StopsOf(1), 1);
    // One less than while the first engine played: the failed second play leaves no count of its
    // own behind.
    QCOMPARE(BorvPlayer::GetPlayerCount(), playing - 1);
}

void TestBorvPlayer::twoForcedPlaysSameStream()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    QVERIFY(player->Play(LiveInfo(1), true));
    QVERIFY(player->Play(LiveInfo(1), true));
    FakeEngine *earlier = WaitEngine(0);
    FakeEngine *later = WaitEngine(1);
    QVERIFY(earlier && later);
    // Both jobs are running, but the second play has replaced the record of the first for the same
    // stream, so one job counts as pending. The result of a job is accepted only while that job is
    // the recorded one.
    QCOMPARE(player->GetPendingPlayJobCount(), 1);
    earlier->Answer(true);  // stale: its job is no longer recorded
    QTRY_COMPARE(FakeEngine::deleted, 1);
    QCOMPARE(FakeEngine::StopsOf(0), 1);
    // The earlier engine did play successfully, yet it is stopped and deleted instead of being
    // shown. The player still has no engine and goes on waiting for the later one.
    QVERIFY(!player->GetMediaPlayer());
    later->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(later));
}

void TestBorvPlayer::failedLivePlayRetries()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    const int count = BorvPlayer::GetPlayerCount();
    QSignalSpy done(player, &BorvPlayer::SigPlayVideoDone);
    QVERIFY(player->Play(LiveInfo(), false));
    FakeEngine *engine = WaitEngine(0);
    QVERIFY(engine);
    engine->Answer(false);
    QTRY_COMPARE(done.size(), 1);
    // The signal's first argument is the outcome of the play.
    QCOMPARE(done.first().at(0).toBool(), false);
    QCOMPARE(player->GetPlayerStatus(), PLAYER_STATUS_STOP);
    QVERIFY(player->IsRetryActive());
    FunctionBase::WaitForAllJobs();
    QTRY_COMPARE(FakeEngine::deleted, 1);
    QCOMPARE(BorvPlayer::GetPlayerCount(), count);
    // The retry timer's expiry plays the same media info again.
    QMetaObject::invokeMethod(player, "SlotPlayRetry");
    QVERIFY(WaitEngine(1));
    // The retry counts as playing from its start: this engine has not answered yet, and the retry
    // that was waiting is used up.
    QCOMPARE(player->GetPlayerStatus(), PLAYER_STATUS_PLAYING);
    QVERIFY(!player->IsRetryActive());
}

// Both rows fail the play in the same way. What differs is the note in the agent's global info
// that the server could not be reached, and that note decides the words on the cell.
void TestBorvPlayer::failedLivePlaySaysWhy_data()
{
    QTest::addColumn<bool>("unreachable");
    QTest::addColumn<int>("mask");
    QTest::newRow("stream refused") << false << int(MASK_RECONNECTING);
    QTest::newRow("server not reached") << true << int(MASK_CAM_DISCONNECTED);
}

void TestBorvPlayer::failedLivePlaySaysWhy()
{
    QFETCH(bool, unreachable);
    QFETCH(int, mask);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    QVERIFY(player->Play(LiveInfo(), false));
    // On its way: the cell says it is loading.
    QCOMPARE(player->GetMaskHintType(), MASK_LOADING);
    FakeEngine *engine = WaitEngine(0);
    QVERIFY(engine);
    // Set before the answer, because the player looks at the note when it handles the failed
    // result. After Answer() the job may already be over.
    engine->GetAgent()->GetGlobalInfo()->SetServerUnreachable(unreachable);
    engine->Answer(false);
    QTRY_VERIFY(player->IsRetryActive());
    QCOMPARE(int(player->GetMaskHintType()), mask);
    // The retry keeps the word until a picture comes.
    QMetaObject::invokeMethod(player, "SlotPlayRetry");
    QVERIFY(WaitEngine(1));
    QCOMPARE(int(player->GetMaskHintType()), mask);
}

void TestBorvPlayer::endedStreamReconnects()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    QVERIFY(player->Play(LiveInfo(), false));
    FakeEngine *first = WaitEngine(0);
    QVERIFY(first);
    first->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(first));
    // Its threads end by themselves (a cut or closed stream): said at once, played again at once.
    first->GetAgent()->ThreadChg(0);
    // A thread count of 0 reported by the engine's agent is what tells the player that the stream
    // has ended. The new play follows without a retry being fired by the test.
    QTRY_COMPARE(player->GetMaskHintType(), MASK_RECONNECTING);
    FakeEngine *second = WaitEngine(1);
    QVERIFY(second);
    QCOMPARE(player->GetPlayerStatus(), PLAYER_STATUS_PLAYING);
    second->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(second));
    // Broken again soon after: it waits for the retry instead of trying at once.
    second->GetAgent()->ThreadChg(0);
    QTRY_VERIFY(player->IsRetryActive());
    // No third engine was made. The first break led straight to engine 1, while the second one,
    // coming soon after that play, leaves only a running retry.
    QCOMPARE(m_engines.size(), 2);
    QCOMPARE(player->GetMaskHintType(), MASK_RECONNECTING);
}

void TestBorvPlayer::stoppedEngineFirstPictureKeepsMask()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    QVERIFY(player->Play(LiveInfo(), false));
    FakeEngine *first = WaitEngine(0);
    QVERIFY(first);
    first->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(first));
    // Stopped, and masked for why it shows nothing, before the engine's report of its first
    // picture comes (queued from its video thread; the engine goes only with the event loop).
    MediaAgent *stale = first->GetAgent();
    // After this the first engine is stopped but still exists, as the event loop has not run, so
    // its agent can send the late report below.
    player->Stop(true);
    player->ShowMask(MASK_CAM_DISCONNECTED);
    // Sent from the GUI thread, so the player's slot runs inside this line and the mask can be
    // checked directly after it.
    emit stale->SigFirstFrameDisplayed();
    QCOMPARE(player->GetMaskHintType(), MASK_CAM_DISCONNECTED);
    // Played again: a report of the stopped engine still says nothing, the new engine's unmasks.
    QVERIFY(player->Play(LiveInfo(), false));
    FakeEngine *second = WaitEngine(1);
    QVERIFY(second);
    // The first engine may have been deleted since the second play began, and its agent with it.
    // The late report is repeated only while the engine is still there.
    if (FakeEngine::live.contains(first)) {
        emit stale->SigFirstFrameDisplayed();
        QVERIFY(player->IsMasked());
    }
    second->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(second));
    // This agent belongs to the engine the player now shows, so the same signal that was ignored
    // above takes the mask off.
    emit second->GetAgent()->SigFirstFrameDisplayed();
    QVERIFY(!player->IsMasked());
}

void TestBorvPlayer::silentStreamSaysNoSignal()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->resize(320, 200);
    // Shown because a hidden cell is not watched; without this the watch would not be active
    // further down.
    view->show();
    BorvPlayer *player = view->GetPlayer();
    QVERIFY(player->Play(LiveInfo(), false));
    FakeEngine *engine = WaitEngine(0);
    QVERIFY(engine);
    engine->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(engine));
    MediaAgent *agent = engine->GetAgent();
    emit agent->SigFirstFrameDisplayed();
    QVERIFY(!player->IsMasked());
    QVERIFY(player->IsSignalWatchActive());
    // The watch runs out (fired here by hand): the picture has stopped, which the journal says
    // at its default level.
    JournalCapture journal;
    journal.Configurer()->SetLevel(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_NOTICE);
    // The slot is called by its name, and as the player lives in this thread it runs before the
    // next line. Renaming the slot would not break the build: the call would merely fail at run
    // time and the mask check below with it.
    QMetaObject::invokeMethod(player, "SlotNoSignal");
    QCOMPARE(player->GetMaskHintType(), MASK_NO_SIGNAL);
    QVERIFY2(journal.Contains(QStringLiteral("No picture of camera [%1]").arg(LiveInfo().cameraId)),
             qPrintable(journal.Lines().join(QLatin1Char('\n'))));
    // A picture again: the word goes, the watch goes on.
    emit agent->SigVideoFrameReady(Frame());
    // One frame is enough to take the "No signal" mask off, without a new play and without a
    // first-picture report.
    QVERIFY(!player->IsMasked());
    QVERIFY(player->IsSignalWatchActive());
    // A paused or hidden cell is not watched.
    player->Pause();
    QVERIFY(!player->IsSignalWatchActive());
    // A watch that runs out late, when the cell is already paused, must not put a mask over the
    // still picture.
    QMetaObject::invokeMethod(player, "SlotNoSignal");
    QVERIFY(!player->IsMasked());
    player->Resume();
    QVERIFY(player->IsSignalWatchActive());
    view->hide();
    QVERIFY(!player->IsSignalWatchActive());
}

void TestBorvPlayer::signalWatchRunsFromTheLastPicture_data()
{
    // The clock in ms from the first picture: when later pictures come, when the watch's timer
    // runs out, and whether the cell then says "No signal" (a window of 3000 ms at 25 fps).
    QTest::addColumn<QList<int>>("pictures");
    QTest::addColumn<int>("dueMs");
    QTest::addColumn<bool>("noSignal");
    QTest::newRow("nothing after the first picture") << QList<int>() << 3000 << true;
    // The timer was started for the first picture at 0 and runs out at 3000, but the last picture
    // came at 2000. Only 1000 ms have passed without one, so the cell is watched on and not
    // masked.
    QTest::newRow("a picture a second before: watched on") << QList<int>{2000} << 3000 << false;
    // The end of the window is included: 5500 - 2500 is the full 3000 ms and masks the cell, while
    // the next row has 5499 - 2500 = 2999 ms and does not.
    QTest::newRow("pictures, then a whole window of none") << QList<int>{1000, 2000, 2500} << 5500 << true;
    QTest::newRow("pictures, the last just within the window") << QList<int>{1000, 2000, 2500} << 5499 << false;
}

void TestBorvPlayer::signalWatchRunsFromTheLastPicture()
{
    QFETCH(QList<int>, pictures);
    QFETCH(int, dueMs);
    QFETCH(bool, noSignal);
    // The time the player sees, moved by hand, so the test needs no real waiting. The clock below
    // refers to this local variable and has to be taken off before the function ends.
    qint64 now = 0;
    // Installed before the play, so the first picture is already stamped with 0 and the times of
    // the table count from it.
    BorvPlayer::SetSignalClock([&now] { return now; });
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->resize(320, 200);
    view->show();
    BorvPlayer *player = view->GetPlayer();
    QVERIFY(player->Play(LiveInfo(), false));
    FakeEngine *engine = WaitEngine(0);
    QVERIFY(engine);
    engine->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(engine));
    MediaAgent *agent = engine->GetAgent();
    emit agent->SigFirstFrameDisplayed();
    for (int at : pictures) {
        // The clock is moved before the frame is sent, since the player notes the time of a
        // picture when it receives it.
        now = at;
        emit agent->SigVideoFrameReady(Frame());
        QVERIFY(player->IsSignalWatchActive());
    }
    // The timer runs out (fired here by hand).
    now = dueMs;
    QMetaObject::invokeMethod(player, "SlotSignalWatchDue");
    QCOMPARE(player->IsMasked() && player->GetMaskHintType() == MASK_NO_SIGNAL, noSignal);
    if (!noSignal) {
        // Watched on for the rest of the window: a whole window after the last picture it says so.
        QVERIFY(player->IsSignalWatchActive());
        // The row without pictures expects the mask at once and does not come here, so the list
        // has a last entry. With a last picture at 2000 the clock goes to 5000, which is exactly
        // one window later.
        now = pictures.last() + BorvPlayer::kNoSignalMs;
        QMetaObject::invokeMethod(player, "SlotSignalWatchDue");
        QCOMPARE(player->GetMaskHintType(), MASK_NO_SIGNAL);
    }
    BorvPlayer::SetSignalClock(nullptr);
}

void TestBorvPlayer::undecodableLivePlayShowsItsMask()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    QSignalSpy done(player, &BorvPlayer::SigPlayVideoDone);
    QVERIFY(player->Play(LiveInfo(), false));
    FakeEngine *engine = WaitEngine(0);
    QVERIFY(engine);
    // Set before the answer, as the player asks for it when it handles the failed play. The more
    // precise mask then stands in place of "Reconnecting...".
    engine->undecodable = true;
    engine->Answer(false);
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(player->GetMaskHintType(), MASK_UNDECODABLE_STREAM);
    QVERIFY(player->IsRetryActive());
    QString text, image, tip;
    player->GetMaskContent(MASK_UNDECODABLE_STREAM, text, image, tip);
    QCOMPARE(text, QStringLiteral("The camera sends video that cannot be decoded."));
}

void TestBorvPlayer::unsupportedEngineRetries()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    FakeEngine::s_supported = false;
    // Refused inside the call: an engine is made, asked whether it is supported, and deleted again
    // without its Play being started. The cell still retries later.
    QVERIFY(!player->Play(LiveInfo(), false));
    QCOMPARE(player->GetMaskHintType(), MASK_EXCEED_PLAY_CAPABILITY);
    QVERIFY(player->IsRetryActive());
    QCOMPARE(FakeEngine::deleted, 1);  // refused engines go at once, without a job
    // The list holds the pointer of an engine that is already deleted, so it is emptied here.
    m_engines.clear();
}

void TestBorvPlayer::destroyedDuringPlay()
{
    const int count = BorvPlayer::GetPlayerCount();
    auto *view = BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr);
    QVERIFY(view->GetPlayer()->Play(LiveInfo(), false));
    FakeEngine *engine = WaitEngine(0);
    QVERIFY(engine);
    // Destroys the player while the engine is blocked in Play on a job's thread. The engine has to
    // outlive the player until that job ends, as the check of its abort flag on the next line
    // relies on it.
    delete view;
    QVERIFY(engine->Aborted());
    FunctionBase::WaitForAllJobs();
    QTRY_COMPARE(FakeEngine::deleted, 1);
    QCOMPARE(BorvPlayer::GetPlayerCount(), count);
}

void TestBorvPlayer::lentFramesComeBackOnce()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->resize(64, 60);
    BorvPlayer *player = view->GetPlayer();
    // Receives each frame the video-out widget gives back. It holds the shared pointers, as lent
    // does, so no frame is freed during the test and no address can be used again for a later one.
    QList<QSharedPointer<VideoFrameQt>> back;
    connect(player->GetVoWidget(), &BorvVideoOutWidget::SigRecycleVideoFrame, this,
            [&](QSharedPointer<VideoFrameQt> f) { back << f; });
    QVERIFY(player->Play(LiveInfo(), false));
    FakeEngine *engine = WaitEngine(0);
    QVERIFY(engine);
    engine->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(engine));
    QList<QSharedPointer<VideoFrameQt>> lent;
    for (int i = 0; i < 12; ++i) {
        lent << Frame();
        engine->GetAgent()->SlotDisplayVideoFrame(lent.last());
        if (i % 3 == 0) {
            // Happens for i = 0, 3, 6 and 9, so some frames are in work when their task is given
            // up. Those have to come back as well.
            player->GetVoWidget()->ResetAnlysParam();  // aborts a running task now and then
        }
        QCoreApplication::processEvents();
    }
    player->Stop(true);
    // Tasks may still hold frames after the stop. The pool has to be idle, and the returns it
    // queued delivered by the line below, before the counting makes sense.
    QTRY_COMPARE(BorvImgProcThreadPool::GetInstance()->GetBusyCount(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(back.size(), lent.size());
    // The two checks together give the "once": 12 returns mean that none is missing, and 12
    // different pointers among them mean that none came back twice in the place of another.
    QCOMPARE(QSet<QSharedPointer<VideoFrameQt>>(back.begin(), back.end()).size(), lent.size());
}

void TestBorvPlayer::resizeAsksForOnePicture()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->resize(320, 200);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    BorvPlayer *player = view->GetPlayer();
    player->SlotDigitalZoom(true);  // a zoomed picture: the crop is applied again at the new size
    int made = 0;
    // Replaces the maker of image tasks by one that counts. It still returns a real task, so the
    // picture is processed as usual.
    BorvVideoOutWidget::SetTaskMaker([&made] {
        ++made;
        return new BorvImgProcTask();
    });
    // The maker counts into this frame: it goes when the frame ends, a failed check's early
    // return included.
    const auto dropMaker = qScopeGuard([] { BorvVideoOutWidget::SetTaskMaker(nullptr); });
    player->GetVoWidget()->SlotUpdateRawVideoFrame(Frame());
    // The first picture has to be finished and the pool idle before the counter is zeroed, or a
    // task for the old size could be counted as one for the resize.
    QTRY_VERIFY(!player->GetVoWidget()->GetProcParam().outFrame.m_image.isNull());
    QTRY_COMPARE(BorvImgProcThreadPool::GetInstance()->GetBusyCount(), 0);
    made = 0;
    view->resize(400, 260);
    QTRY_COMPARE(player->GetVoWidget()->size(), QSize(400, 260));
    QCoreApplication::processEvents();
    // The picture is scaled once for the new size.
    QCOMPARE(made, 1);
    // Lets the last task finish before the view and the counting maker go.
    QTRY_COMPARE(BorvImgProcThreadPool::GetInstance()->GetBusyCount(), 0);
}

void TestBorvPlayer::engineFitsPicturesFromItsStart_data()
{
    QTest::addColumn<QSize>("cell");
    // The cell of an 8 by 8 grid on a 1920x1080 screen: 1920 / 8 = 240 and 1080 / 8 = 135. The
    // next row is 1920 / 4 by 1080 / 4, and the last has an odd width and height.
    QTest::newRow("8 x 8 of 1080p") << QSize(240, 135);
    QTest::newRow("4 x 4 of 1080p") << QSize(480, 270);
    QTest::newRow("odd") << QSize(317, 181);
}

// The engine decodes while its play job runs: the pictures it makes then are for the cell, so
// that none is converted at full size and then again by the image-processing pool.
void TestBorvPlayer::engineFitsPicturesFromItsStart()
{
    QFETCH(QSize, cell);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->resize(cell);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    BorvPlayer *player = view->GetPlayer();
    QVERIFY(player->Play(LiveInfo(), false));
    FakeEngine *engine = WaitEngine(0);
    QVERIFY(engine);
    const BorvVideoOutWidget *videoOut = player->GetVoWidget();
    const VideoFrameFit wanted = videoOut->GetWantedFit();
    QCOMPARE(wanted.size, videoOut->size());
    // Checked while Play is still blocked, which shows that the size was handed over before the
    // job began and not when its result was handled.
    QCOMPARE(engine->GetAgent()->GetGlobalInfo()->GetFrameFit(), wanted);
    engine->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(engine));
    QCOMPARE(engine->GetAgent()->GetGlobalInfo()->GetFrameFit(), videoOut->GetWantedFit());
    player->Stop(true);
}

void TestBorvPlayer::refusals_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("cameraId");
    QTest::addColumn<int>("recordingId");
    // The mask shown before the play. With it a row can tell a mask that was kept from one that
    // was set: "activating" survives the refusal for status 3, while starting from no mask the
    // same status gives "disconnected".
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("mask");
    const int activating = int(MASK_CAM_ACTIVATING);
    QTest::newRow("deleted item") << int(VIEW_TYPE_LIVEVIEW) << 2 << 7 << 0 << activating
                                  << int(MASK_CAM_DELETED);
    QTest::newRow("no camera") << int(VIEW_TYPE_LIVEVIEW) << 1 << 0 << 0 << activating
                               << int(MASK_NO_PAIRED_CAM);
    // A live camera not to be played keeps the word its status gave, or says its record's.
    QTest::newRow("live, camera not normal: its status's word stays")
        << int(VIEW_TYPE_LIVEVIEW) << 3 << 7 << 0 << activating << activating;
    QTest::newRow("live, record disconnected")
        << int(VIEW_TYPE_LIVEVIEW) << 3 << 7 << 0 << int(MASK_NONE) << int(MASK_CAM_DISCONNECTED);
    // "Reconnecting" is a word of the player and not of the camera's status, so unlike
    // "activating" it does not stay but gives way to the record's state.
    QTest::newRow("live, record disabled")
        << int(VIEW_TYPE_LIVEVIEW) << 7 << 7 << 0 << int(MASK_RECONNECTING) << int(MASK_CAM_DISABLED);
    QTest::newRow("playback without recording")
        << int(VIEW_TYPE_RECORDING) << 1 << 7 << 0 << activating << int(MASK_NONE);
    QTest::newRow("no player mode") << int(VIEW_TYPE_EMAP) << 1 << 7 << 0 << activating << int(MASK_NONE);
}

void TestBorvPlayer::refusals()
{
    QFETCH(int, viewType);
    QFETCH(int, status);
    QFETCH(int, cameraId);
    QFETCH(int, recordingId);
    QFETCH(int, before);
    QFETCH(int, mask);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(static_cast<VIEW_TYPE>(viewType), nullptr));
    sMediaInfo info = LiveInfo();
    info.lvInfo.status = status;
    info.cameraId = cameraId;
    info.recInfo.recordingId = recordingId;
    // Put on first, so the check after the refused play sees what the refusal did to it.
    view->GetPlayer()->ShowMask(static_cast<MASK_HINT_TYPE>(before));
    QVERIFY(!view->GetPlayer()->Play(info, false));
    QCOMPARE(int(view->GetPlayer()->GetMaskHintType()), mask);
    // The refusal comes before an engine is made, other than with an unsupported engine, which is
    // made and deleted again.
    QCOMPARE(FakeEngine::created, 0);
    QCOMPARE(view->GetPlayer()->GetPlayerStatus(), PLAYER_STATUS_STOP);
}

void TestBorvPlayer::pauseResumeSeekRate()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_RECORDING, nullptr));
    BorvPlayer *player = view->GetPlayer();
    // Pausing a player that plays nothing has no effect; it must not end up in the paused state.
    player->Pause();
    QCOMPARE(player->GetPlayerStatus(), PLAYER_STATUS_STOP);
    sMediaInfo info = LiveInfo();
    // A playback view refuses to play without a recording id, as the row "playback without
    // recording" of refusals() shows.
    info.recInfo.recordingId = 5;
    QVERIFY(player->Play(info, false));
    QCOMPARE(player->GetMaskHintType(), MASK_LOADING);
    QVERIFY(!player->GetOsdPanel()->IsLoadingIconHidden());
    FakeEngine *engine = WaitEngine(0);
    engine->Answer(true);
    QTRY_COMPARE(player->GetMediaPlayer(), static_cast<BorvMpeg4Player *>(engine));
    QCOMPARE(engine->lastRate, 1);  // the normal rate is applied after the play
    // Resuming a player that is not paused changes nothing.
    player->Resume();
    QCOMPARE(player->GetPlayerStatus(), PLAYER_STATUS_PLAYING);
    player->Pause();
    QCOMPARE(player->GetPlayerStatus(), PLAYER_STATUS_PAUSE);
    // Seeking in a paused recording also sets it playing again.
    player->Seek(1000);
    QCOMPARE(player->GetPlayerStatus(), PLAYER_STATUS_PLAYING);
    const int rates = engine->rates;
    // Index 3 is the rate the player already has, so the engine is not called again. Index 6 below
    // does reach it, as step 8.
    player->SetRate(3);
    QCOMPARE(engine->rates, rates);
    player->SetRate(6);
    QCOMPARE(engine->lastRate, 8);

    std::unique_ptr<BorvBaseView> live(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    QVERIFY(live->GetPlayer()->Play(LiveInfo(), false));
    // Index 1, because the playback engine of this test is number 0 in the same list.
    FakeEngine *liveEngine = WaitEngine(1);
    liveEngine->Answer(true);
    QTRY_VERIFY(live->GetPlayer()->GetMediaPlayer());
    live->GetPlayer()->SetRate(6);
    // A live engine is not given a rate at all: neither the normal one after its play, as the
    // playback engine was, nor the one asked for here.
    QCOMPARE(liveEngine->rates, 0);
}

void TestBorvPlayer::profileByCellSize_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<bool>("thirdStream");
    QTest::addColumn<int>("profile");
    // The low stream is itself 640x360, and a cell of that size already gets the balanced one. In
    // the same way the 1280x720 cell below gets the high stream and not the balanced one of equal
    // size.
    QTest::newRow("640x360 cell: balanced") << QSize(640, 360) << true << int(CAM_PROFILE_BALANCED);
    QTest::newRow("small cell: low") << QSize(320, 180) << true << int(CAM_PROFILE_LOW);
    // The low profile still has an entry in the stream tables in this row. The flag for the third
    // stream alone keeps it from being picked for a small cell.
    QTest::newRow("small cell, no low stream") << QSize(320, 180) << false << int(CAM_PROFILE_BALANCED);
    QTest::newRow("large cell: high") << QSize(1280, 720) << true << int(CAM_PROFILE_HIGH);
}

void TestBorvPlayer::profileByCellSize()
{
    QFETCH(QSize, cell);
    QFETCH(bool, thirdStream);
    QFETCH(int, profile);
    // The record has to exist before the profile is asked for; the last check of this test removes
    // it to show the difference.
    SetHostCamera(7, 1);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    sMediaInfo info = LiveInfo();
    StreamInfo &stm = info.streamInfo;
    // Mode 1 lets the cell size choose the stream; profileByAlert() uses mode 2, where the alert
    // chooses.
    stm.advLiveMode = 1;
    stm.thirdStream = thirdStream;
    stm.profileToStm = {{CAM_PROFILE_HIGH, 1}, {CAM_PROFILE_BALANCED, 2}, {CAM_PROFILE_LOW, 3}};
    stm.stmProfiles = {{1, StreamProfile{1, 1920, 1080, 25, QString()}},
                       {2, StreamProfile{2, 1280, 720, 25, QString()}},
                       {3, StreamProfile{3, 640, 360, 25, QString()}}};
    player->SetMediaInfo(info);
    // The size that counts is that of the video-out widget, which is why it is fixed there and not
    // on the view.
    player->GetVoWidget()->setFixedSize(cell);
    QCOMPARE(int(player->MapTargetStmType(UI_STREAM_BY_CAM)), profile);
    // A stream chosen by name ignores the cell size, and the low one is given even in the row
    // without a third stream.
    QCOMPARE(int(player->MapTargetStmType(UI_STREAM_HIGH)), int(CAM_PROFILE_HIGH));
    QCOMPARE(int(player->MapTargetStmType(UI_STREAM_LOW)), int(CAM_PROFILE_LOW));
    // Without a camera record nothing else is consulted.
    GlobalStore::GetSrcList()->Reset();
    QCOMPARE(int(player->MapTargetStmType(UI_STREAM_LOW)), int(CAM_PROFILE_HIGH));
}

void TestBorvPlayer::profileByAlert()
{
    SetHostCamera(7, 1);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    sMediaInfo info = LiveInfo();
    StreamInfo &stm = info.streamInfo;
    stm.advLiveMode = 2;
    stm.advLiveProfile = CAM_PROFILE_HIGH;
    stm.defLiveProfile = CAM_PROFILE_BALANCED;
    // Compared by position with the flags of a camera status: the '1' in second place means that
    // the second event triggers the switch. The status below carries "01" followed by 78 zeros, 80
    // characters in all, and so matches.
    stm.advLiveTrigEvt = QStringLiteral("01");
    // Nonzero, so the end of the alert starts the switch-back delay that is checked below.
    stm.advLiveMinDuration = 3;
    player->SetMediaInfo(info);
    QVERIFY(player->IsAlertStsNeeded());
    QCOMPARE(int(player->MapTargetStmType(UI_STREAM_BY_CAM)), int(CAM_PROFILE_BALANCED));
    CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_CAMERA, 7, 0));
    status.allTrigEvt = QStringLiteral("01") + QString(78, QLatin1Char('0'));
    player->SlotAlertChanged(status);
    QCOMPARE(int(player->MapTargetStmType(UI_STREAM_BY_CAM)), int(CAM_PROFILE_HIGH));
    // The alert ends: the alert profile holds while the switch-back delay runs.
    status.allTrigEvt = QString(80, QLatin1Char('0'));
    player->SlotAlertChanged(status);
    QVERIFY(player->IsSwitchDelayActive());
    QCOMPARE(int(player->MapTargetStmType(UI_STREAM_BY_CAM)), int(CAM_PROFILE_HIGH));
    // Another camera's status is ignored.
    CameraStatusInfo other(ItemIdentifier(LAYOUT_ITEM_CAMERA, 8, 0));
    // These flags would match the trigger too if they were taken over, so the unchanged zeros
    // below show that camera 8 was not mistaken for camera 7.
    other.allTrigEvt = QStringLiteral("11");
    player->SlotAlertChanged(other);
    QCOMPARE(player->GetAlertFlags(), QString(80, QLatin1Char('0')));
}

void TestBorvPlayer::updateWsParamRefusals()
{
    JournalCapture journal;
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    // The refusals are met in the order in which the player gets further: not playing, playing
    // without websocket, a new info without websocket, an engine that is not ready, and at last a
    // stream that differs. Each has its own journal text, so the test knows which check refused.
    QVERIFY(!player->UpdateWsParam(LiveInfo(), MEDIA_PLAYER_MODE_LIVEVIEW));
    QVERIFY(journal.Contains(QStringLiteral("player is not playing")));
    sMediaInfo plain = LiveInfo();
    plain.websocket = false;
    QVERIFY(player->Play(plain, false));
    QVERIFY(!player->UpdateWsParam(LiveInfo(), MEDIA_PLAYER_MODE_LIVEVIEW));
    QVERIFY(journal.Contains(QStringLiteral("only websocket support this function")));
    QVERIFY(player->Play(LiveInfo(), false));
    QVERIFY(!player->UpdateWsParam(plain, MEDIA_PLAYER_MODE_LIVEVIEW));
    QVERIFY(journal.Contains(QStringLiteral("new MediaInfo isn't websocket type")));
    // The engine of the second play has been made but has not answered, so the player has no media
    // player yet to re-point.
    QVERIFY(!player->UpdateWsParam(LiveInfo(), MEDIA_PLAYER_MODE_LIVEVIEW));
    QVERIFY(journal.Contains(QStringLiteral("mediaPlayer is not ready")));
    // Two plays were started in this test, so the engine that is to become the media player is the
    // last in the list.
    FakeEngine *engine = WaitEngine(m_engines.size() - 1);
    engine->Answer(true);
    QTRY_VERIFY(player->GetMediaPlayer());
    sMediaInfo bigger = LiveInfo();
    // Only the width of stream 1 changes, from 640 to 1280, which is enough to refuse the new
    // stream.
    bigger.streamInfo.stmProfiles[1].width = 1280;
    QVERIFY(!player->UpdateWsParam(bigger, MEDIA_PLAYER_MODE_LIVEVIEW));
    QVERIFY(journal.Contains(QStringLiteral("resolution or codec changed")));
    sMediaInfo h265 = LiveInfo();
    h265.videoType = VIDEO_TYPE_H265;
    QVERIFY(!player->UpdateWsParam(h265, MEDIA_PLAYER_MODE_LIVEVIEW));
    sMediaInfo plus = LiveInfo();
    // The journal names the audio codec as the reason, so the step from H.264 to this type is not
    // itself taken for a change of codec as the one to H.265 is.
    plus.videoType = VIDEO_TYPE_H264_PLUS;
    plus.audioCodec = QStringLiteral("AAC");
    QVERIFY(!player->UpdateWsParam(plus, MEDIA_PLAYER_MODE_LIVEVIEW));
    QVERIFY(journal.Contains(QStringLiteral("audio codec changed")));
    // Nothing refused left the stream as it was.
    QCOMPARE(player->GetMediaInfo().videoType, VIDEO_TYPE_H264);
    // A paused player refuses too, even for an info equal to the one it plays.
    player->Pause();
    QVERIFY(!player->UpdateWsParam(LiveInfo(), MEDIA_PLAYER_MODE_LIVEVIEW));
}

void TestBorvPlayer::masksPerStatus_data()
{
    QTest::addColumn<int>("connStatus");
    QTest::addColumn<int>("mask");
    QTest::newRow("disconnected") << 0 << int(MASK_CAM_DISCONNECTED);
    QTest::newRow("disabled") << 5 << int(MASK_CAM_DISABLED);
    QTest::newRow("deleted") << 6 << int(MASK_CAM_DELETED);
    QTest::newRow("activating") << 8 << int(MASK_CAM_ACTIVATING);
    QTest::newRow("gone") << -100 << int(MASK_CAM_DISCONNECTED);
}

void TestBorvPlayer::masksPerStatus()
{
    QFETCH(int, connStatus);
    QFETCH(int, mask);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    // The play is started so that the status has something to stop; the single SigPlayerStopped
    // below comes from that.
    QVERIFY(player->Play(LiveInfo(), false));
    QSignalSpy stopped(player, &BorvPlayer::SigPlayerStopped);
    CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_CAMERA, 7, 0));
    status.connStatus = connStatus;
    status.mute = true;
    status.volume = 50;
    player->UpdateCamStatus(status);
    QCOMPARE(int(player->GetMaskHintType()), mask);
    // The item no longer counts as playable: a later play is refused until the status is normal.
    QCOMPARE(player->GetMediaInfo().lvInfo.status, 0);
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(player->GetOsdPanel()->GetDisabledFlag(), 62);
    QVERIFY(!player->GetOsdPanel()->IsBtnChecked(OSD_BTN_MANUAL_REC));
}

void TestBorvPlayer::maskContent_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("viewType");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bgColor");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("text");
    // 185x138 is the largest size in the table with the small "disabled" icon, and one pixel more
    // each way gives the medium one. The last column but one is a part of the file name, and
    // background 0 stands for gray icons and 1 for black ones.
    QTest::newRow("disabled at threshold: small") << int(MASK_CAM_DISABLED) << 2 << QSize(185, 138) << 0
                                                  << "icon_camera_disabled_gray_s" << "";
    QTest::newRow("disabled above: medium, black") << int(MASK_CAM_DISABLED) << 2 << QSize(186, 139) << 1
                                                   << "icon_camera_disabled_black_m" << "";
    // The same size as in the first row, but here it already gives the medium icon: the limit
    // belongs to the small side for "disabled" and to the medium side for "disconnected".
    QTest::newRow("disconnected at threshold: medium") << int(MASK_CAM_DISCONNECTED) << 2 << QSize(185, 138) << 0
                                                       << "icon_camera_disconnected_gray_m" << "";
    QTest::newRow("unknown: disconnected image") << int(MASK_CONN_UNKNOWN) << 2 << QSize(100, 80) << 1
                                                 << "icon_camera_disconnected_black_s" << "";
    QTest::newRow("pending schedule: disabled image") << int(MASK_PENDING_SCHEDULE) << 10 << QSize(400, 300) << 0
                                                      << "icon_camera_disabled_gray_m" << "";
    QTest::newRow("point of sale") << int(MASK_POS_ABNORMAL) << 7 << QSize(100, 80) << 0
                                   << "icon_transaction_abnormal_s" << "";
    QTest::newRow("speaker group") << int(MASK_SPEAKER_GROUP) << 9 << QSize(400, 300) << 0
                                   << "icon_speakergrp_normal_m" << "";
    QTest::newRow("unsupported in a live cell: image") << int(MASK_UNSUPPORTED_FORMAT) << 2 << QSize(400, 300) << 0
                                                       << "icon_unsupported_normal_m" << "";
    // The same hint as in the row above but in another view type, where a text takes the place of
    // the icon.
    QTest::newRow("unsupported elsewhere: text") << int(MASK_UNSUPPORTED_FORMAT) << 26 << QSize(400, 300) << 0 << ""
                                                 << "The video format of this camera is not supported.";
    QTest::newRow("activating") << int(MASK_CAM_ACTIVATING) << 2 << QSize(400, 300) << 0 << "" << "Activating";
    QTest::newRow("loading") << int(MASK_LOADING) << 2 << QSize(400, 300) << 0 << ""
                             << "Loading...";
    QTest::newRow("reconnecting") << int(MASK_RECONNECTING) << 2 << QSize(400, 300) << 0 << ""
                                  << "Reconnecting...";
    QTest::newRow("no signal") << int(MASK_NO_SIGNAL) << 2 << QSize(400, 300) << 0 << ""
                               << "No signal";
    // A number outside the listed hints yields neither text nor image.
    QTest::newRow("unknown hint: empty") << 40 << 2 << QSize(400, 300) << 0 << "" << "";
}

void TestBorvPlayer::maskContent()
{
    QFETCH(int, hint);
    QFETCH(int, viewType);
    QFETCH(QSize, size);
    QFETCH(int, bgColor);
    QFETCH(QString, image);
    QFETCH(QString, text);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(static_cast<VIEW_TYPE>(viewType), nullptr));
    BorvPlayer *player = view->GetPlayer();
    // The icon size depends on the player's size and its colour on the background, so both are set
    // before the content is asked for.
    player->resize(size);
    player->SetBgColor(bgColor);
    QString gotText;
    QString gotImage;
    QString tip;
    player->GetMaskContent(static_cast<MASK_HINT_TYPE>(hint), gotText, gotImage, tip);
    // The empty case needs a check of its own, because each string contains the empty string and
    // the test below would then pass for any image.
    if (image.isEmpty()) {
        QVERIFY2(gotImage.isEmpty(), qPrintable(gotImage));
    } else {
        QVERIFY2(gotImage.contains(image, Qt::CaseInsensitive), qPrintable(gotImage));
    }
    QCOMPARE(gotText, text);
}

void TestBorvPlayer::maskPicture_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<bool>("image");
    QTest::addColumn<int>("gap");
    QTest::newRow("image and word") << QSize(400, 300) << 1.0 << true << 0;
    QTest::newRow("image and word, doubled") << QSize(400, 300) << 2.0 << true << 0;
    // At 40 pixels height the icon and the word do not fit together; the icon is dropped and the
    // word kept.
    QTest::newRow("too low for both: the word") << QSize(200, 40) << 1.0 << false << 0;
    // No image is expected in this row, as the test passes an image path only when the gap is 0.
    QTest::newRow("word below the loading icon") << QSize(400, 300) << 2.0 << false << 20;
}

void TestBorvPlayer::maskPicture()
{
    QFETCH(QSize, cell);
    QFETCH(qreal, dpr);
    QFETCH(bool, image);
    QFETCH(int, gap);
    const QString path = QStringLiteral(":/ux/images/1x/borv_player/icon_camera_disabled_gray_m.png");
    MaskPicture::Look look;
    look.color = Qt::white;
    look.dpr = dpr;
    const bool withImage = gap == 0;
    const QPixmap picture =
        MaskPicture::Compose(withImage ? path : QString(), QStringLiteral("Disabled"), cell, look, gap);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.devicePixelRatio(), dpr);
    // The pixmap is counted in device pixels. Divided by the ratio it has to fit the cell, so with
    // a ratio of 2 a 400x300 cell allows up to 800x600 pixels.
    const QSize logical = picture.size() / dpr;
    QVERIFY(logical.width() <= cell.width() && logical.height() <= cell.height());
    const QImage pixels = picture.toImage();
    // The icon's height at normal scale. Its middle lies at imageHeight * dpr / 2 in the picture,
    // and the qMin below keeps that row inside a picture that has only the word and may be lower.
    const int imageHeight = QPixmap(path).height();
    // The image's middle is drawn in the top part when it fits; the word is at the bottom.
    const bool top =
        qAlpha(pixels.pixel(pixels.width() / 2, qMin(pixels.height() - 1, int(imageHeight * dpr / 2)))) > 0;
    bool word = false;
    // Looks for any drawn pixel in the lowest quarter of the picture and stops at the first one;
    // in a picture 100 pixels high these are the rows 75 to 99.
    for (int x = 0; x < pixels.width() && !word; ++x) {
        for (int y = pixels.height() * 3 / 4; y < pixels.height() && !word; ++y) {
            word = qAlpha(pixels.pixel(x, y)) > 0;
        }
    }
    QVERIFY(word);
    if (withImage) {
        QCOMPARE(top, image);
    }
    if (gap > 0) {
        // The word starts the gap below the middle: the upper half stays empty.
        bool upper = false;
        for (int x = 0; x < pixels.width() && !upper; ++x) {
            for (int y = 0; y < pixels.height() / 2 && !upper; ++y) {
                upper = qAlpha(pixels.pixel(x, y)) > 0;
            }
        }
        QVERIFY(!upper);
    }
    // A caption with markup is reduced to its plain words.
    QCOMPARE(MaskPicture::PlainCaption(QStringLiteral("<a>Not here</a>")), QStringLiteral("Not here"));
}

void TestBorvPlayer::maskPictureFollowsEachInput_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("word") << "word";
    QTest::newRow("image") << "image";
    QTest::newRow("cell") << "cell";
    QTest::newRow("colour") << "colour";
    QTest::newRow("font") << "font";
    QTest::newRow("scale") << "scale";
    QTest::newRow("gap") << "gap";
}

// Pictures given again for the same inputs are those drawn for them: a picture drawn for inputs
// that differ in one of them is its own, and the first inputs give the first picture back.
void TestBorvPlayer::maskPictureFollowsEachInput()
{
    QFETCH(QString, change);
    QString image;
    QString word = QStringLiteral("Loading");
    QSize cell(320, 200);
    MaskPicture::Look look;
    look.color = Qt::white;
    int gap = 20;
    const QImage first = MaskPicture::Compose(image, word, cell, look, gap).toImage();
    QVERIFY(!first.isNull());
    if (change == QLatin1String("word")) {
        word = QStringLiteral("Connecting");
    } else if (change == QLatin1String("image")) {
        image = QStringLiteral(":/ux/images/1x/borv_player/icon_camera_disabled_gray_m.png");
        // The gap is for a word under the loading icon, so it goes to 0 when an image is put in.
        gap = 0;
    } else if (change == QLatin1String("cell")) {
        cell = QSize(160, 200);
    } else if (change == QLatin1String("colour")) {
        look.color = Qt::red;
    } else if (change == QLatin1String("font")) {
        look.font.setBold(true);
    } else if (change == QLatin1String("scale")) {
        look.dpr = 2.0;
    } else {
        gap = 40;
    }
    const QImage second = MaskPicture::Compose(image, word, cell, look, gap).toImage();
    QVERIFY(!second.isNull());
    // A picture kept for the first inputs and wrongly given for the changed ones would be equal
    // here. This is what each row is about: that its input takes part in telling pictures apart.
    QVERIFY(second != first);
    // A new look with equal values, not the changed one, so the first picture has to be found by
    // value.
    MaskPicture::Look firstLook;
    firstLook.color = Qt::white;
    QCOMPARE(
        MaskPicture::Compose(QString(), QStringLiteral("Loading"), QSize(320, 200), firstLook, 20).toImage(),
        first);
    QCOMPARE(MaskPicture::Compose(image, word, cell, look, gap).toImage(), second);
}

void TestBorvPlayer::sameMaskTwiceDrawsOnce()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    QSignalSpy masked(player, &BorvPlayer::SigPlayerMasked);
    player->ShowMask(MASK_CAM_DISABLED);
    player->ShowMask(MASK_CAM_DISABLED);
    // The second call with the same hint is silent, so the signal stands for a change of the mask
    // and not for each call.
    QCOMPARE(masked.size(), 1);
    player->ShowMask(MASK_LOADING_HIDDEN);
    QCOMPARE(masked.size(), 2);
    QVERIFY(player->IsMasked());
    // This hint counts as masked but shows no label; the loading icon of the display is what the
    // cell shows instead.
    QVERIFY(player->GetMaskLabel()->isHidden());
    QVERIFY(!player->GetOsdPanel()->IsLoadingIconHidden());
    player->HideMask();
    QVERIFY(!player->IsMasked());
    // Taking the mask off also brings the button panel back to its normal mode.
    QCOMPARE(player->GetOsdPanel()->GetBtnPanel()->GetMode(), OSD_BTN_PANEL_MODE_NORMAL);
}

void TestBorvPlayer::blankMaskLeavesThePictureSeen()
{
    // A mask without a word (the smart-search window's paused recording under its zone editor)
    // does not cover the picture with the cell's background.
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->resize(480, 270);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    BorvPlayer *player = view->GetPlayer();
    // A mask with a word comes first, so the label is known to be visible and the check after the
    // blank mask shows that it was really taken away.
    player->ShowMask(MASK_NO_REC);
    QVERIFY(player->GetMaskLabel()->isVisible());
    player->ShowMask(MASK_BLANK);
    QVERIFY(player->IsMasked());
    QCOMPARE(player->GetMaskHintType(), MASK_BLANK);
    QVERIFY(player->GetMaskLabel()->isHidden());
    player->ShowMask(MASK_NO_REC);
    QVERIFY(player->GetMaskLabel()->isVisible());
}

void TestBorvPlayer::maskTakenOffKeepsNoPicture_data()
{
    QTest::addColumn<int>("off");
    QTest::newRow("unmasked") << int(MASK_NONE);
    QTest::newRow("loading without a word") << int(MASK_LOADING_HIDDEN);
}

void TestBorvPlayer::maskTakenOffKeepsNoPicture()
{
    QFETCH(int, off);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->resize(480, 270);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    BorvPlayer *player = view->GetPlayer();
    // Read past the getter, which would draw the picture.
    auto *label = player->findChild<QLabel *>(QStringLiteral("LoadingMask"));
    QVERIFY(label);
    player->ShowMask(MASK_CAM_DISCONNECTED);
    // The picture of a visible label is drawn by a posted event, so the events are delivered
    // before the label is read.
    QCoreApplication::sendPostedEvents();
    QVERIFY(label->isVisible());
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    // Kept as an image of its own for the comparison at the end, as the label gives up its picture
    // when the mask goes.
    const QImage drawn = label->pixmap(Qt::ReturnByValue).toImage();

    if (off == MASK_NONE) {
        player->HideMask();
    } else {
        player->ShowMask(static_cast<MASK_HINT_TYPE>(off));
    }
    QCoreApplication::sendPostedEvents();
    QVERIFY(label->isHidden());
    // A hidden label holds neither picture nor text, so a cell without a mask keeps no memory for
    // one.
    QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(label->text().isEmpty());

    // Masked again: the picture is drawn anew, the same as before.
    player->ShowMask(MASK_CAM_DISCONNECTED);
    QCoreApplication::sendPostedEvents();
    QVERIFY(label->isVisible());
    QVERIFY(label->pixmap(Qt::ReturnByValue).toImage() == drawn);
}

void TestBorvPlayer::maskAfterStepsMatchesOneDrawnAtOnce_data()
{
    // Steps: "resize W H", "show", "hide" (the cell), "mask NAME", "unmask", "play", "stop",
    // "status N" (a camera connection status), "bg N" (the player colour).
    QTest::addColumn<QStringList>("steps");
    // The cell starts at 320x180 and passes through three sizes before it is first shown. The
    // picture has to be the one for 420x260, with nothing left over from the sizes in between.
    QTest::newRow("resized while hidden, then shown")
        << QStringList{"mask disabled", "resize 200 150", "resize 500 300", "resize 420 260", "show"};
    QTest::newRow("resized while shown") << QStringList{"show", "mask disconnected", "resize 640 360"};
    // The width falls to 90 and then grows to 120 while the cell is hidden, so the lines broken
    // for the narrow cell must not be kept.
    QTest::newRow("word wraps anew on a narrow cell")
        << QStringList{"show", "mask nosignal", "resize 90 200", "hide", "resize 120 300", "show"};
    QTest::newRow("text changes while hidden")
        << QStringList{"resize 400 300", "mask disabled", "mask loading", "mask nosignal", "show"};
    QTest::newRow("text changes while shown")
        << QStringList{"show", "mask loading", "mask disconnected", "mask reconnecting"};
    QTest::newRow("unmasked and masked again while shown")
        << QStringList{"show", "mask disabled", "unmask", "resize 300 200", "mask disconnected"};
    QTest::newRow("hidden mask, then a word")
        << QStringList{"show", "mask hidden", "resize 500 300", "mask loading"};
    // At 400x300 the icon and the word fit, at 200x40 they do not, so the change of size has to
    // alter the content of the picture and not only its scale.
    QTest::newRow("too low for the image")
        << QStringList{"resize 400 300", "mask disabled", "show", "resize 200 40"};
    QTest::newRow("shown, hidden, resized, never shown again")
        << QStringList{"show", "mask disabled", "hide", "resize 180 130"};
    QTest::newRow("never shown") << QStringList{"mask disconnected", "resize 300 200", "bg 1"};
    QTest::newRow("colour changes while shown") << QStringList{"show", "mask disabled", "bg 1", "bg 0"};
    QTest::newRow("play then stop") << QStringList{"resize 400 300", "play", "show", "stop"};
    QTest::newRow("status while playing, shown")
        << QStringList{"show", "play", "status 5", "resize 500 280", "status 0"};
    QTest::newRow("status while hidden") << QStringList{"play", "status 6", "resize 360 240", "show"};
}

void TestBorvPlayer::maskAfterStepsMatchesOneDrawnAtOnce()
{
    QFETCH(QStringList, steps);
    // The names used in the steps. A name missing here would give a default value without an
    // error, so a new step word has to be added in this table too.
    const QHash<QString, MASK_HINT_TYPE> hints{
        {"disabled", MASK_CAM_DISABLED}, {"disconnected", MASK_CAM_DISCONNECTED},
        {"loading", MASK_LOADING},       {"reconnecting", MASK_RECONNECTING},
        {"nosignal", MASK_NO_SIGNAL},    {"hidden", MASK_LOADING_HIDDEN}};
    std::unique_ptr<BorvBaseView> stepped(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    stepped->resize(320, 180);
    BorvPlayer *player = stepped->GetPlayer();
    for (const QString &step : qAsConst(steps)) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words.at(0);
        if (verb == QLatin1String("show")) {
            stepped->show();
            QVERIFY(QTest::qWaitForWindowExposed(stepped.get()));
        } else if (verb == QLatin1String("hide")) {
            stepped->hide();
        } else if (verb == QLatin1String("resize")) {
            stepped->resize(words.at(1).toInt(), words.at(2).toInt());
            // A resize alone only posts the request for a new layout. Delivering it now gives the
            // player its new size before the next step, as several steps in a row would otherwise
            // work on an old size.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        } else if (verb == QLatin1String("mask")) {
            player->ShowMask(hints.value(words.at(1)));
        } else if (verb == QLatin1String("unmask")) {
            player->HideMask();
        } else if (verb == QLatin1String("play")) {
            QVERIFY(player->Play(LiveInfo(), false));
        } else if (verb == QLatin1String("stop")) {
            stepped->StopVideo();
        } else if (verb == QLatin1String("status")) {
            CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_CAMERA, 7, 0));
            status.connStatus = words.at(1).toInt();
            player->UpdateCamStatus(status);
        } else if (verb == QLatin1String("bg")) {
            player->SetBgColor(words.at(1).toInt());
        }
    }
    // Draws that the steps have posted are done now, so the label can be read in its settled
    // state.
    QCoreApplication::sendPostedEvents();
    // What the label holds now, read past the getter: for a shown label this is what is seen.
    auto *held = player->findChild<QLabel *>(QStringLiteral("LoadingMask"));
    QVERIFY(held);
    // State and picture are read before GetMaskLabel() is called further down, because that getter
    // draws an outstanding picture and would hide that a visible label had been left without it.
    const bool seen = held->isVisible();
    const QImage heldPicture = held->pixmap() ? held->pixmap()->toImage() : QImage();

    // The same cell made at its last size and colour, shown as the stepped one is, masked at once.
    std::unique_ptr<BorvBaseView> atOnce(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    // The reference goes straight to the last size and colour and is masked once at the end, so
    // nothing of the steps in between can have touched it.
    atOnce->resize(stepped->size());
    BorvPlayer *first = atOnce->GetPlayer();
    first->SetBgColor(player->GetBgColor());
    if (stepped->isVisible()) {
        atOnce->show();
        QVERIFY(QTest::qWaitForWindowExposed(atOnce.get()));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!atOnce->isVisible()) {
        // A hidden cell's layout waits for it to be shown: the player keeps the size it had.
        first->resize(player->size());
    }
    // The pictures depend on the player's size, so without this equality the comparison below
    // would say nothing.
    QCOMPARE(first->size(), player->size());
    if (player->IsMasked()) {
        first->ShowMask(player->GetMaskHintType());
    } else {
        first->HideMask();
    }
    QCoreApplication::sendPostedEvents();

    const QLabel *label = player->GetMaskLabel();
    const QLabel *reference = first->GetMaskLabel();
    QCOMPARE(label->isHidden(), reference->isHidden());
    QCOMPARE(label->accessibleName(), reference->accessibleName());
    QCOMPARE(label->text(), reference->text());
    const QImage picture = label->pixmap() ? label->pixmap()->toImage() : QImage();
    const QImage expected = reference->pixmap() ? reference->pixmap()->toImage() : QImage();
    // The sizes are compared first, so a mismatch is reported with its numbers and not merely as
    // two unequal images.
    QCOMPARE(picture.size(), expected.size());
    QVERIFY(picture == expected);
    // A visible label has to have held the right picture already, before the getter could help.
    if (seen) {
        QVERIFY(heldPicture == expected);
    }
    // Two empty pictures are equal as well. Where a hint with a picture is up, it is therefore
    // also checked that there is something in it.
    const MASK_HINT_TYPE hint = player->IsMasked() ? player->GetMaskHintType() : MASK_NONE;
    if (hint != MASK_NONE && hint != MASK_LOADING_HIDDEN) {
        QVERIFY(!picture.isNull());
    }
}

void TestBorvPlayer::digitalZoom()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    view->resize(400, 300);
    BorvPlayer *player = view->GetPlayer();
    QSignalSpy zoom(player, &BorvPlayer::SigAfterDigitalZoom);
    player->SlotMoveZoomRect(QPoint(50, 20));  // no zoom: nothing visible moves
    // The crop is given in a space of 4096 by 4096 units, independent of the picture's size; 0 to
    // 4095 is the whole picture.
    QCOMPARE(player->GetCropRect(), QRect(QPoint(0, 0), QPoint(4095, 4095)));
    QCOMPARE(zoom.size(), 0);
    player->SlotDigitalZoom(true);
    QCOMPARE(player->GetZoomLevel(), 5);
    // Level 5 against the unzoomed 4 leaves 4/5 of the space: 4096 * 4 / 5 = 3276 units. The rest
    // is split, (4096 - 3276) / 2 = 410, and the right edge is 410 + 3276 - 1 = 3685, as QRect
    // counts both corner points in.
    QCOMPARE(player->GetCropRect(), QRect(QPoint(410, 410), QPoint(3685, 3685)));
    QCOMPARE(zoom.size(), 1);
    QCOMPARE(zoom.first().at(0).toInt(), 5);
    const BorvImgScaleParam &scale = player->GetVoWidget()->GetScaleConfig();
    QCOMPARE(scale.cropLeft, 410);
    QCOMPARE(scale.cropBottom, 3685);
    // A move at that level pans inside the space and emits nothing.
    player->SlotMoveZoomRect(QPoint(-10000, 0));
    // The move is far larger than the 410 units of room, so the crop stops at the edge; its width
    // stays 3276, which means that it was shifted and not cut.
    QCOMPARE(player->GetCropRect().left(), 0);
    QCOMPARE(player->GetCropRect().width(), 3276);
    QCOMPARE(zoom.size(), 1);
    player->SlotResetZoom();
    QCOMPARE(player->GetZoomLevel(), 4);
    QCOMPARE(player->GetCropRect(), QRect(QPoint(0, 0), QPoint(4095, 4095)));
    QCOMPARE(zoom.size(), 2);
    // Resetting a picture that is not zoomed emits nothing.
    player->SlotResetZoom();
    QCOMPARE(zoom.size(), 2);
    // 80 steps from level 4 would lead to 84; the level stops at 64.
    for (int i = 0; i < 80; ++i) {
        player->SlotDigitalZoom(true);
    }
    QCOMPARE(player->GetZoomLevel(), 64);
}

void TestBorvPlayer::dragZoom()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    // The player's size is fixed without a view layout changing it, as the rectangle below is
    // taken relative to it.
    player->setFixedSize(400, 300);
    player->SlotSetFixedAspectRatio(false);
    // The rectangle is a quarter of the 400x300 player in each direction, so the level becomes 4 *
    // 4 = 16 and the crop 4096 / 4 = 1024 units wide. Its middle at x = 50 is 50 / 400 * 4096 =
    // 512, and half a width to the left of that gives the edge at 0.
    player->SlotDragZoom(QRect(0, 0, 100, 75));
    QCOMPARE(player->GetZoomLevel(), 16);
    const QRect crop = player->GetCropRect();
    QCOMPARE(crop.width(), 1024);
    QCOMPARE(crop.left(), 0);  // centred on the rectangle, kept inside the picture
    QCOMPARE(crop.top(), 0);
}

void TestBorvPlayer::audio()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    sMediaInfo info = LiveInfo();
    info.hasAudio = true;
    // Has to come before the play, which then starts with the sound settings of a new source
    // instead of the muted state of a new player.
    player->ResetZoomAudioWhenPlay();
    QVERIFY(player->Play(info, false));  // a new source with sound: unmuted at 50
    QVERIFY(!player->IsAudioMute());
    QCOMPARE(player->GetAudioVolume(), 50);
    FakeEngine *engine = WaitEngine(0);
    engine->Answer(true);
    QTRY_VERIFY(player->GetMediaPlayer());
    // The volume reaches the engine when its play is done; before that the fake still held -1.
    QCOMPARE(engine->volume, 50);
    QList<QString> order;
    connect(player, &BorvPlayer::SigAudioMuteChanged, this, [&](bool) { order << QStringLiteral("mute"); });
    connect(player, &BorvPlayer::SigAudioVolumeChanged, this, [&](int) { order << QStringLiteral("volume"); });
    player->SlotSetAudio(true, 30);
    // One call that changes both emits both signals, the mute before the volume.
    QCOMPARE(order, (QList<QString>{QStringLiteral("mute"), QStringLiteral("volume")}));
    // The engine gets 0 and not 30: while muted, the new volume is kept by the player and the
    // engine is silent.
    QCOMPARE(engine->volume, 0);
    player->SlotSetAudio(true, 30);
    QCOMPARE(order.size(), 2);
}

// ---- Camera application region overlay ---------------------------------------------------

namespace tst_BorvPlayer_ {

// Draws the region without needing it on a screen. The flags leave out the window background and
// the image is cleared first, so a pixel with alpha 0 means that the region drew nothing there.
QImage RenderAcap(AcapDetectionRegion &region)
{
    QImage image(region.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    region.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor AcapSkin(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, key);
}

// Makes one application's area from its flag and its points; the points are in the range -1 to 1
// with y upwards, as acapPointMapping() shows.
AcapPositionInfo AcapLine(int flag, const QList<QPointF> &points)
{
    AcapPositionInfo info;
    info.showAreaFlag = flag;
    info.points = points;
    return info;
}

}  // namespace tst_BorvPlayer_

void TestBorvPlayer::acapPointMapping_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPoint>("pixel");
    // The middle of the range maps to the middle of the 640x360 widget: x is (px + 1) / 2 * 640
    // and y is (1 - py) / 2 * 360, with y turned over. The point (0.5, 0.5) gives 480 and 90.
    QTest::newRow("centre") << QPointF(0, 0) << QPoint(320, 180);
    QTest::newRow("top left") << QPointF(-1, 1) << QPoint(0, 0);
    QTest::newRow("bottom right") << QPointF(1, -1) << QPoint(640, 360);
    QTest::newRow("upper right quarter") << QPointF(0.5, 0.5) << QPoint(480, 90);
    // (-1.01 + 1) / 2 * 640 is -3.2, which becomes -3 and not -4.
    QTest::newRow("left of the edge truncates toward zero") << QPointF(-1.01, 0) << QPoint(-3, 180);
    // Such values do not fit an int, and converting them directly would be undefined, so the
    // result is limited to 1000000000.
    QTest::newRow("far outside stays in range") << QPointF(1e30, -1e30) << QPoint(1000000000, 1000000000);
}

void TestBorvPlayer::acapPointMapping()
{
    QFETCH(QPointF, point);
    QFETCH(QPoint, pixel);
    QCOMPARE(AcapDetectionRegion::MapPoint(point, 640, 360), pixel);
}

void TestBorvPlayer::acapFlagsAndColours_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("triggered");
    QTest::addColumn<int>("colourKey");  // -1: nothing drawn
    // The lowest bit draws the area in the normal colour at any time, the second one draws it in
    // the trigger colour while triggered. With 3 the trigger colour wins during a trigger, and 4 +
    // 1 acts like 1.
    const int normal = SKIN_CAMERA::ACAP_REGION_NORMAL_COLOR;
    const int trigger = SKIN_CAMERA::ACAP_REGION_TRIGGER_COLOR;
    QTest::newRow("0 idle") << 0 << false << -1;
    QTest::newRow("0 triggered") << 0 << true << -1;
    QTest::newRow("1 idle") << 1 << false << normal;
    QTest::newRow("1 triggered stays normal") << 1 << true << normal;
    QTest::newRow("2 idle") << 2 << false << -1;
    QTest::newRow("2 triggered") << 2 << true << trigger;
    QTest::newRow("3 idle") << 3 << false << normal;
    QTest::newRow("3 triggered") << 3 << true << trigger;
    QTest::newRow("higher bits ignored") << 4 + 1 << true << normal;
}

void TestBorvPlayer::acapFlagsAndColours()
{
    using namespace tst_BorvPlayer_;
    QFETCH(int, flag);
    QFETCH(bool, triggered);
    QFETCH(int, colourKey);
    AcapDetectionRegion region(nullptr);
    region.resize(640, 360);
    // Three sides of a rectangle: the fourth is drawn only when the first point comes again.
    region.SlotSetPositionMap(
        {{2, AcapLine(flag, {QPointF(-0.5, 0.5), QPointF(0.5, 0.5), QPointF(0.5, -0.5), QPointF(-0.5, -0.5)})}});
    region.SlotSetTriggerMap({{2, triggered}});
    const QImage image = RenderAcap(region);
    // On the widget the points are (160, 90), (480, 90), (480, 270) and (160, 270). This pixel is
    // the middle of the top side; the ones below are the middles of the right side, of the open
    // left side and of the area itself.
    const QColor top = image.pixelColor(320, 90);
    if (colourKey < 0) {
        QCOMPARE(top.alpha(), 0);
        return;
    }
    QCOMPARE(top.rgb(), AcapSkin(colourKey).rgb());
    QCOMPARE(image.pixelColor(480, 180).rgb(), AcapSkin(colourKey).rgb());
    QCOMPARE(image.pixelColor(160, 180).alpha(), 0);  // the open fourth side
    QCOMPARE(image.pixelColor(320, 180).alpha(), 0);  // no fill
}

void TestBorvPlayer::acapDrawOrderAndSelection()
{
    using namespace tst_BorvPlayer_;
    AcapDetectionRegion region(nullptr);
    region.resize(200, 100);
    // A horizontal line across the whole widget, at row 50 of its 100. Both applications use it,
    // so the colour at (100, 50) tells which one was drawn last.
    const QList<QPointF> line{QPointF(-1, 0), QPointF(1, 0)};
    // Index 1 is drawn before index 3, so 3 lies on top where they overlap.
    region.SlotSetPositionMap({{3, AcapLine(1, line)}, {1, AcapLine(3, line)}});
    region.SlotSetTriggerMap({{1, true}});
    // Index 1 would show the trigger colour here; the normal colour is that of index 3, which was
    // drawn over it.
    QCOMPARE(RenderAcap(region).pixelColor(100, 50).rgb(), AcapSkin(SKIN_CAMERA::ACAP_REGION_NORMAL_COLOR).rgb());

    // One selected application: only it is drawn, and only from maps that arrive after the choice.
    region.SetAppIdx(1);
    // Choosing an application empties both maps, so nothing is drawn until new ones come.
    QVERIFY(region.GetPositionMap().isEmpty());
    QVERIFY(region.GetTriggerMap().isEmpty());
    QCOMPARE(RenderAcap(region).pixelColor(100, 50).alpha(), 0);
    region.SlotSetPositionMap({{3, AcapLine(1, line)}, {1, AcapLine(3, line)}});
    region.SlotSetTriggerMap({{1, true}, {3, true}});
    // The trigger colour belongs to index 1. Index 3 is in the map as well, and if it were drawn
    // it would cover the line with the normal colour.
    QCOMPARE(RenderAcap(region).pixelColor(100, 50).rgb(), AcapSkin(SKIN_CAMERA::ACAP_REGION_TRIGGER_COLOR).rgb());

    // A selected index without points draws nothing, triggered or not; one point draws nothing.
    region.SetAppIdx(6);
    region.SetTrigger(6, true);
    QCOMPARE(RenderAcap(region).pixelColor(100, 50).alpha(), 0);
    region.SetPoints(6, AcapLine(1, {QPointF(0, 0)}));
    const QImage single = RenderAcap(region);
    // The single point lies at (100, 50). The pixels around it are checked too, so a dot or a
    // short stroke beside it would be noticed.
    for (int x = 95; x <= 105; ++x)
        QCOMPARE(single.pixelColor(x, 50).alpha(), 0);
    // Two points make a line again, this time from top to bottom through column 100.
    region.SetPoints(6, AcapLine(1, {QPointF(0, 1), QPointF(0, -1)}));
    QCOMPARE(RenderAcap(region).pixelColor(100, 50).rgb(), AcapSkin(SKIN_CAMERA::ACAP_REGION_NORMAL_COLOR).rgb());
}

void TestBorvPlayer::acapMapsWhileNotDrawing()
{
    using namespace tst_BorvPlayer_;
    AcapDetectionRegion region(nullptr);
    region.resize(200, 100);
    // Stops the drawing but not the taking in of maps, so the area appears as soon as drawing is
    // turned on again without a new status.
    region.SetVisible(false);
    region.SlotSetPositionMap({{0, AcapLine(1, {QPointF(-1, 0), QPointF(1, 0)})}});
    QCOMPARE(region.GetPositionMap().size(), 1);
    QCOMPARE(RenderAcap(region).pixelColor(100, 50).alpha(), 0);
    region.SetVisible(true);
    QCOMPARE(RenderAcap(region).pixelColor(100, 50).rgb(), AcapSkin(SKIN_CAMERA::ACAP_REGION_NORMAL_COLOR).rgb());
    // A map without the region removes it: maps replace, they do not merge.
    region.SlotSetPositionMap({{4, AcapLine(1, {QPointF(-1, 1), QPointF(-1, 1)})}});
    // The two points of index 4 are the same corner and do not reach the middle, so a colour here
    // could only come from the line of index 0 that was replaced.
    QCOMPARE(RenderAcap(region).pixelColor(100, 50).alpha(), 0);
    QVERIFY(region.testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestBorvPlayer::acapStatusReachesOverlay()
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    BorvPlayer *player = view->GetPlayer();
    AcapDetectionRegion *region = player->GetAcapRegion();
    QVERIFY(region);
    // The overlay covers the whole video-out widget.
    QCOMPARE(region->parentWidget()->layout()->contentsMargins(), QMargins());
    CameraStatusInfo status;
    // The text has a head with the application's index and flag, followed by its points separated
    // by spaces.
    AcapUtils::ParseAppDetectRegionPos(QStringLiteral("appIdx=2&showAreaFlag=3 x=0,y=0 x=1,y=1"), status.appRegions);
    // The trigger is a bit field by application index, so bit 2 stands for the application of the
    // text above.
    AcapUtils::ParseAppTrigger(1 << 2, status.appTriggers);
    player->UpdateAcapStatus(status);
    QCOMPARE(region->GetPositionMap().value(2).points.size(), 2);
    QCOMPARE(region->GetTriggerMap(), (AcapTriggerMap{{2, true}}));
}

void TestBorvPlayer::acapOverlayMadeLateMatchesOneMadeAtOnce_data()
{
    // Steps: "show" (the cell at 320x180), "resize W H", "status" (a camera status with an
    // application's area and trigger), "empty status" (one without).
    QTest::addColumn<QStringList>("steps");
    // Whether the steps alone must have made the overlay, before the test asks for it.
    QTest::addColumn<bool>("madeBySteps");
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("statuses without areas") << QStringList{"empty status", "show", "empty status"} << false;
    QTest::newRow("shown and resized") << QStringList{"show", "resize 640 360"} << false;
    QTest::newRow("areas before the cell shows") << QStringList{"status", "show"} << true;
    QTest::newRow("areas once shown") << QStringList{"show", "status", "resize 400 300"} << true;
    // An overlay once made stays when a status without areas comes; its maps are then replaced by
    // empty ones.
    QTest::newRow("areas, then none") << QStringList{"show", "status", "empty status"} << true;
}

// The camera-analytics overlay is made when a status brings areas or a getter asks: after the
// same steps it stands, shows and draws as the overlay of a cell that made it at once, also when
// made under a cell already shown (where its layout would show a child not hidden by hand).
void TestBorvPlayer::acapOverlayMadeLateMatchesOneMadeAtOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, madeBySteps);
    std::unique_ptr<BorvBaseView> atOnce(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    std::unique_ptr<BorvBaseView> late(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    // Asking for the region makes it, so this view has its overlay before the first step while the
    // other one still has none.
    QVERIFY(atOnce->GetPlayer()->GetAcapRegion());
    CameraStatusInfo areas;
    AcapUtils::ParseAppDetectRegionPos(QStringLiteral("appIdx=2&showAreaFlag=1 x=-1,y=0 x=1,y=0"),
                                       areas.appRegions);
    AcapUtils::ParseAppTrigger(1 << 2, areas.appTriggers);
    for (BorvBaseView *view : {atOnce.get(), late.get()}) {
        for (const QString &step : qAsConst(steps)) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (step == QLatin1String("show")) {
                view->resize(320, 180);
                view->show();
                QVERIFY(QTest::qWaitForWindowExposed(view));
            } else if (words.at(0) == QLatin1String("resize")) {
                view->resize(words.at(1).toInt(), words.at(2).toInt());
            } else if (step == QLatin1String("status")) {
                view->GetPlayer()->UpdateAcapStatus(areas);
            } else if (step == QLatin1String("empty status")) {
                view->GetPlayer()->UpdateAcapStatus(CameraStatusInfo());
            }
        }
    }
    BorvVideoOutWidget *video = late->GetPlayer()->GetVoWidget();
    // Has to be checked before the getter is called on the late view, because the getter would
    // make the overlay itself.
    QCOMPARE(video->IsAcapRegionMade(), madeBySteps);
    AcapDetectionRegion *made = late->GetPlayer()->GetAcapRegion();
    AcapDetectionRegion *first = atOnce->GetPlayer()->GetAcapRegion();
    // An overlay that was just made gets its place from a layout request that is still posted, so
    // the events are delivered before the geometry is compared.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(made->isHidden(), first->isHidden());
    QCOMPARE(made->isVisible(), first->isVisible());
    QCOMPARE(made->geometry(), first->geometry());
    QCOMPARE(made->GetPositionMap().keys(), first->GetPositionMap().keys());
    QCOMPARE(made->GetTriggerMap(), first->GetTriggerMap());
    // Under the client-analytics overlay, as made with the video-out widget.
    const auto place = [](AcapDetectionRegion *region) {
        // The order of the children is the order in which widgets lie on each other, so the
        // distance to the client-analytics widget tells the place in the stack without depending
        // on other children.
        QWidget *parent = region->parentWidget();
        return parent->children().indexOf(region) -
               parent->children().indexOf(static_cast<BorvVideoOutWidget *>(parent)->GetAnlysResultWidget());
    };
    QCOMPARE(place(made), place(first));
    // A hidden overlay has nothing on the screen to compare; its state and maps have been compared
    // above in both cases.
    if (first->isVisible()) {
        QCOMPARE(made->grab().toImage(), first->grab().toImage());
    }
}

void TestBorvPlayer::transactionOverlayMadeLateMatchesOneMadeAtOnce_data()
{
    // Steps: "show" (the cell at 320x180), "resize W H", "ratio" (a 4:3 picture kept at its
    // ratio), "on" / "off" (the display switches transactions), "stop" (the view stops its video).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("madeBySteps");
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("shown, resized, stopped") << QStringList{"show", "resize 640 360", "stop"} << false;
    // Switching transactions off does not need the overlay, so it must not make one.
    QTest::newRow("switched off") << QStringList{"show", "off"} << false;
    QTest::newRow("picture ratio") << QStringList{"show", "ratio"} << false;
    QTest::newRow("switched on, then resized") << QStringList{"on", "show", "resize 400 300"} << true;
    // Switching off and stopping do not remove an overlay that was made, and it is made here while
    // the picture is already held at its own ratio.
    QTest::newRow("at the picture ratio, on and off") << QStringList{"show", "ratio", "on", "off", "stop"} << true;
}

// The transaction overlay is made when transactions are switched on or a getter asks: then it
// covers the video, stands between the mask and the display and is switched as one made with the
// player.
void TestBorvPlayer::transactionOverlayMadeLateMatchesOneMadeAtOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, madeBySteps);
    std::unique_ptr<BorvBaseView> atOnce(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    std::unique_ptr<BorvBaseView> late(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    // The getter makes the overlay of this view before the steps, which gives the reference.
    QVERIFY(atOnce->GetPlayer()->GetTransOsdRegion());
    for (BorvBaseView *view : {atOnce.get(), late.get()}) {
        BorvPlayer *player = view->GetPlayer();
        for (const QString &step : qAsConst(steps)) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (step == QLatin1String("show")) {
                view->resize(320, 180);
                view->show();
                QVERIFY(QTest::qWaitForWindowExposed(view));
            } else if (words.at(0) == QLatin1String("resize")) {
                view->resize(words.at(1).toInt(), words.at(2).toInt());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            } else if (step == QLatin1String("ratio")) {
                // A picture of 4:3 in a cell of 16:9, so the video does not have the shape of the
                // cell while its ratio is kept.
                player->SetReso(QSize(640, 480));
                player->SlotSetFixedAspectRatio(true);
            } else if (step == QLatin1String("on") || step == QLatin1String("off")) {
                // Sends the signal of the display panel itself, so the way from the panel to the
                // player is tested along with the switch.
                emit player->GetOsdPanel()->SigShowTransaction(step == QLatin1String("on"));
            } else if (step == QLatin1String("stop")) {
                view->StopVideo();
            }
        }
    }
    BorvPlayer *player = late->GetPlayer();
    // Asked before the getter on the next line, which makes a missing overlay.
    QCOMPARE(player->IsTransOsdRegionMade(), madeBySteps);
    TransOsdMsgWidget *made = player->GetTransOsdRegion();
    TransOsdMsgWidget *first = atOnce->GetPlayer()->GetTransOsdRegion();
    QCOMPARE(made->isHidden(), first->isHidden());
    QCOMPARE(made->geometry(), first->geometry());
    // Compared besides the geometry because a fixed size is kept as equal minimum and maximum
    // sizes and would act at the next layout even if the geometry is right now.
    QCOMPARE(made->minimumSize(), first->minimumSize());
    QCOMPARE(made->maximumSize(), first->maximumSize());
    QCOMPARE(made->IsTransEnabled(), first->IsTransEnabled());
    // Gives two distances in the player's list of children, which is also their stacking order:
    // from the mask label up to the overlay, and from the overlay up to the display panel. A value
    // of 1 for both means that the three follow each other directly, with no other child between.
    const auto place = [](BorvPlayer *owner, QWidget *overlay) {
        const QObjectList order = owner->children();
        return QList<int>{order.indexOf(overlay) - order.indexOf(owner->GetMaskLabel()),
                          order.indexOf(owner->GetOsdPanel()) - order.indexOf(overlay)};
    };
    // Right over the mask and under the display, as the player made it once.
    QCOMPARE(place(player, made), (QList<int>{1, 1}));
    QCOMPARE(place(atOnce->GetPlayer(), first), (QList<int>{1, 1}));
}

// Makes the application object and runs the test class. The moc file is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestBorvPlayer)
#include "tst_BorvPlayer.moc"
