// The recording player window on a fake pair: its real views and players over a fake engine
// whose positions follow an injected clock, a counting decoding budget, and no main dialog, so
// that every player job runs at once. The play state's transitions, failed starts, the end of
// an item by repeat mode, four-view restarts and their reuse, navigation, row deletion, the
// repeat-all retry, the validity and flush replies, volume, privileges and a pooled window's
// clean-up.

#include <QItemSelectionModel>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "apps/recording/Bookmark.h"
#include "apps/recording_player/BookmarkDelegate.h"
#include "apps/recording_player/FadeOutImgWidget.h"
#include "apps/recording_player/BkmSortProxyModel.h"
#include "apps/recording_player/RecBookmarkListMenu.h"
#include "apps/recording_player/RecBookmarkSettingMenu.h"
#include "apps/recording_player/RecPlayerSettingItem.h"
#include "apps/recording_player/RecSettingPanel.h"
#include "apps/recording_player/RecPlaylistPanel.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "media/BorvMpeg4Player.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvVideoOutWidget.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/Destructible.h"
#include "widget/interface/AppFactoryIf.h"
#include "widget/interface/AppFactoryStandIn.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/slider/BorvSlider.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/button/PlayListTitleBtn.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "skin/Skin.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"

namespace {

// The test clock in milliseconds. The engines read it directly and the window reads it through the
// lambda given to SetClock, so one addition to it moves both together. Real time passing does not
// move an engine's position. init() puts it back to 1000000 before each test.
qint64 g_now = 1000000;

// The engine of one player: it plays from where it was started or sought, at real speed on the
// test's clock, until the test ends it.
class FakeEngine : public BorvMpeg4Player
{
public:
    // Each engine enters itself in All() when made and leaves it when destroyed, so the size of
    // that list is the number of engines alive at the moment. A check that All() is empty
    // therefore proves that the engines were deleted, not just that Stop() was called on them.
    FakeEngine(MEDIA_PLAYER_MODE mode, const sMediaInfo &info)
        : BorvMpeg4Player(mode, info), recordingId(info.recInfo.recordingId)
    {
        All().append(this);
    }
    ~FakeEngine() override { All().removeAll(this); }

    // Pointers to the live engines, not owned here. Like the three accessors below, it hands out a
    // reference to a function-local static, which is built on first use and which tests and init()
    // can change in place.
    static QList<FakeEngine *> &All()
    {
        static QList<FakeEngine *> engines;
        return engines;
    }
    // Recordings whose start fails: for these ids both Play() and IsPlaySuccessful() answer false.
    // An id has to be inserted before the window opens, because Open() already starts playback.
    // init() clears the set.
    static QSet<int> &FailingIds()
    {
        static QSet<int> ids;
        return ids;
    }
    // While true, SeekTime() reports failure, though it still counts the seek and moves the
    // position. It applies to all engines at once, and init() sets it back to false.
    static bool &FailSeek()
    {
        static bool fail = false;
        return fail;
    }
    // Counts calls of Play() over all engines since init(), failed starts included. Pausing,
    // resuming and seeking leave it alone, so an unchanged count proves that a running engine was
    // reused rather than started again.
    static int &Created()
    {
        static int count = 0;
        return count;
    }

    // The position follows from two values: it was `base` when the clock read `anchor`. With base
    // 30000 and anchor 1000000, a clock of 1002000 gives 32000 forward and 28000 in reverse. A
    // paused or ended engine stays at base. Nothing is clamped to zero or to the recording's
    // length; noticing the end is left to the window.
    long long Position(long long now) const
    {
        if (paused || ended) {
            return base;
        }
        return base + (reverse ? -(now - anchor) : now - anchor);
    }

    // Counts the attempt before the outcome is decided, so a failing start shows up in Created()
    // as well. The start position becomes the base at the present clock, which is how a test can
    // read back where the window asked playback to begin.
    bool Play(int start) override
    {
        ++Created();
        base = start;
        anchor = g_now;
        return !FailingIds().contains(recordingId);
    }
    // Repeats the answer Play() gave, since both look up the same set; a test that changed the set
    // between the two calls would make them disagree.
    bool IsPlaySuccessful() override { return !FailingIds().contains(recordingId); }
    // Sets a flag that only IsStop() reads. The engine stays in All() until its owner deletes it.
    bool Stop() override
    {
        stopped = true;
        return true;
    }
    // Toggles, so two calls in a row cancel out. Going into pause, the elapsed time has to be
    // folded into base while `paused` is still false, because Position() returns the old base once
    // the flag is set. Coming out, only the anchor moves, so the time spent paused is not counted.
    bool PauseResume() override
    {
        if (paused) {
            anchor = g_now;
        } else {
            base = Position(g_now);
        }
        paused = !paused;
        return true;
    }
    // Moves base and anchor together; with the old anchor, the time played before the seek would
    // be added to the target. `paused` is left as it is, so resuming after a seek is a separate
    // call by the player.
    bool SeekTime(int ms) override
    {
        ++seeks;
        base = ms;
        anchor = g_now;
        return !FailSeek();
    }
    // A frame counts as 100 ms here, backwards in this method and forwards in the next. Both read
    // the position before they move the anchor, so a step after one second of play goes from 1000
    // to 1100 and the step back returns to 1000.
    bool PreviousFrame(long long now) override
    {
        base = Position(now) - 100;
        anchor = now;
        ++steps;
        return true;
    }
    bool NextFrame(long long now) override
    {
        base = Position(now) + 100;
        anchor = now;
        ++steps;
        return true;
    }
    bool IsStop() const override { return stopped || ended; }
    long long GetPlayerCurrentTime(long long now) const override { return Position(now); }
    qint64 GetLastVideoOutPts() override { return 0; }
    bool IsSupported() override { return true; }
    // Folds the elapsed time into base before the direction changes. From base 30000 after 2000 ms
    // forward, the position is 32000 and runs down from there; without the fold the same two
    // seconds would be counted backwards and the position would jump to 28000.
    void SetReverse(bool on) override
    {
        base = Position(g_now);
        anchor = g_now;
        reverse = on;
    }
    void SetFocus(bool) override {}
    void UpdateSyncInfo(const SyncInfo &) override {}
    void SetMaxRate(bool) override {}
    // Volume is accepted and dropped, and GetVolume() answers a constant 50, so an engine cannot
    // tell a test which volume was last set.
    bool SetVolume(int) override { return true; }
    int GetVolume() override { return 50; }
    // The step is only stored. Position() does not use it, so positions advance at real speed
    // whatever rate a test sets.
    bool SetRate(int step) override
    {
        rate = step;
        return true;
    }
    void SetCropRect(const QRect &) override {}
    bool GetSnapshotImage(QImage &) override { return false; }
    void SendMaskPic() override {}

    // Copied from the media info at construction. It decides whether the start fails and lets a
    // test check which recording a player really runs.
    int recordingId = 0;
    // base and anchor belong together: a method that changes one, or flips `paused` or `reverse`,
    // must leave the pair describing the position at the present clock.
    long long base = 0;
    long long anchor = 0;
    bool paused = false;
    bool reverse = false;
    bool stopped = false;
    bool ended = false;
    // Calls counted per engine, unlike Created(), so they start at zero again with each new
    // engine.
    int seeks = 0;
    int steps = 0;
    int rate = 0;
};

// Gives null for a null player and for a player that has no engine at the moment, which tests use
// to recognise a stopped player. The engine is deleted when playback stops, so a pointer kept from
// here must be fetched again after anything that stops or restarts the player.
FakeEngine *EngineOf(BorvPlayer *player)
{
    return player ? dynamic_cast<FakeEngine *>(player->GetMediaPlayer()) : nullptr;
}

// Builds one playlist row with the roles a plain playable recording needs. All rows share the same
// start second, so `seconds` is the length and the stop time is start plus length. Tests add
// further roles, such as sound or deletion marks, before the row goes into a model. The caller
// owns the item until a model takes it.
QStandardItem *Recording(int id, int seconds, int kind = REC_EVENT_RECORDING)
{
    auto *item = new QStandardItem(QStringLiteral("Recording %1").arg(id));
    item->setData(id, REC_ROLE_ID);
    item->setData(REC_SRC_RECORDING, REC_ROLE_SRC_KIND);
    item->setData(kind, REC_ROLE_EVENT_TYPE);
    item->setData(true, REC_ROLE_PLAYABLE);
    item->setData(0, REC_ROLE_PLAY_CRV_ID);
    item->setData(1, REC_ROLE_PLAY_CAM_ID_ON_REC);
    item->setData(QStringLiteral("Lobby"), REC_ROLE_DISP_CAM_NAME);
    item->setData(1704096000, REC_ROLE_START_TIME);
    item->setData(1704096000 + seconds, REC_ROLE_STOP_TIME);
    item->setData(VIDEO_TYPE_H264, REC_ROLE_VIDEO_TYPE);
    item->setData(320, REC_ROLE_RESO_W);
    item->setData(180, REC_ROLE_RESO_H);
    return item;
}

// The replies the window acts on, reachable from the test.
class ProbeWindow : public RecordingPlayerWidget
{
public:
    ProbeWindow() : RecordingPlayerWidget(0, nullptr) {}
    using RecordingPlayerWidget::AbortCheckRecValid;
    using RecordingPlayerWidget::SetMaximizedState;
    using RecordingPlayerWidget::SetNormalGeometry;
};

// One tick of the window's timer, delivered now.
bool Tick(ProbeWindow *w)
{
    // Answers false without sending anything when the timer is off, so a test can check the tick
    // and the timer in one step.
    if (!w->IsTickRunning()) {
        return false;
    }
    // The event carries the window's own timer id, by which a timer handler tells its timers
    // apart. sendEvent() delivers it before returning, so the direct effects of the tick can be
    // checked on the next line; what the tick queues still needs processEvents().
    QTimerEvent tick(w->GetTickTimerId());
    QCoreApplication::sendEvent(w, &tick);
    return true;
}

// What the window booked through the budget hooks. The two numbers count calls, while `holders`
// tells who has a booking now; as a set, it holds an owner once even after several bookings, and
// one release removes it.
struct Budget
{
    int occupied = 0;
    int released = 0;
    QSet<QObject *> holders;
};

}  // namespace

class tst_RecPlayerWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void transitions();
    void emptyAndDeleted();
    void failedStart();
    void endOfItem_data();
    void endOfItem();
    void timeSliceRestartAndReuse();
    void lateViewsMatchViewsMadeAtOnce_data();
    void lateViewsMatchViewsMadeAtOnce();
    void sliceNeedsSixtySeconds();
    void frameSteps();
    void reverseAndRate();
    void navigationDebounce_data();
    void navigationDebounce();
    void rowDeletion_data();
    void rowDeletion();
    void repeatAllRetriesOneRound();
    void validityReplies_data();
    void validityReplies();
    void validityDeletedResultOfSameRecording();
    void flushReplies();
    void flushFailureLetsPlayRetry();
    void analyticsReply();
    void volume();
    void privileges_data();
    void privileges();
    void pooledWindowCleanUp();

    void bookmarkListRebuilds();
    void addAndEditPerState_data();
    void addAndEditPerState();
    void menuClosingResumesOnce();
    void typedTimeSeeksOrRefuses();
    void closedWithTheBookmarkMenuOpen();
    void seekPerState_data();
    void seekPerState();
    void bookmarkFromTheRecordingApp();
    void hoverListOverAMark();
    void timeTipAtBothEdges();
    void playAgainLooks();
    void bottomButtonsLookAsTheirRules_data();
    void bottomButtonsLookAsTheirRules();
    void playlistPagesAndCounts();
    void latePlaylistPanelMatchesPanelMadeAtOnce_data();
    void latePlaylistPanelMatchesPanelMadeAtOnce();
    void lateBookmarkMenusMatchMenusMadeAtOnce_data();
    void lateBookmarkMenusMatchMenusMadeAtOnce();
    void windowWidening_data();
    void windowWidening();
    void lowDesktopKeepsTheControlBar_data();
    void lowDesktopKeepsTheControlBar();
    void settingPanels();
    void timeSliceRowOnThePanelsBackground_data();
    void timeSliceRowOnThePanelsBackground();
    void lateSettingRowsMatchRowsMadeAtOnce_data();
    void lateSettingRowsMatchRowsMadeAtOnce();

private:
    ProbeWindow *Open(QStandardItemModel &model, int selectedRow = -1, bool withBookmarks = false);
    // A 100 s recording with bookmarks at these seconds (ids 1, 2, ...).
    static QStandardItem *Bookmarked(int id, const QList<int> &offsets, int seconds = 100);

    // The window under test, owned here. Open() and repeatAllRetriesOneRound() replace it, and
    // cleanup() deletes it, so a plain pointer returned by an earlier Open() is dangling after the
    // next one.
    std::unique_ptr<ProbeWindow> m_window;
    // Written by the hooks installed in initTestCase(), which capture this object, and emptied
    // before each test.
    Budget m_budget;
    // Installed as a plain pointer, so it has to stay alive until cleanupTestCase() has installed
    // null in its place.
    AppFactoryStandIn m_factory;
};

// Creates the shared instances once for all tests, then puts the fake engine, the counting budget
// and the window factory in place. cleanupTestCase() takes these down in the reverse order, after
// the windows are gone.
void tst_RecPlayerWindow::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    AppSignaler::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance(2);
    // Has to be set before the first player starts: from here on each media player that a
    // BorvPlayer makes through this factory is a FakeEngine, which EngineOf() relies on for its
    // cast.
    BorvPlayer::SetMediaPlayerFactory(
        [](MEDIA_PLAYER_MODE mode, const sMediaInfo &info) { return new FakeEngine(mode, info); });
    RecordingPlayerWidget::BudgetHooks hooks;
    // Only the owner is recorded; the media info is ignored. The lambdas capture `this`, so the
    // hooks must be removed before the test object goes, which cleanupTestCase() does.
    hooks.occupy = [this](QObject *owner, sMediaInfo &) {
        ++m_budget.occupied;
        m_budget.holders.insert(owner);
    };
    hooks.release = [this](QObject *owner) {
        ++m_budget.released;
        m_budget.holders.remove(owner);
    };
    RecordingPlayerWidget::SetBudgetHooks(hooks);
    // Registers the plain widget, not ProbeWindow, for this application type. A window made
    // through the factory therefore does not offer the members ProbeWindow makes public.
    m_factory.Register(
        APP_RECORDING_PLAYER, [](int serverId, ScreenBaseIf *screen) { return new RecordingPlayerWidget(serverId, screen); },
        5, false, QString());
    AppFactoryIf::Install(&m_factory);
}

// Windows go first, while the factories and hooks they may still call are in place. Only then are
// those removed and the shared instances freed.
void tst_RecPlayerWindow::cleanupTestCase()
{
    m_window.reset();
    // m_window covers only the windows made directly by the tests. Windows of this type that the
    // window manager still lists for server 0 are deleted here.
    for (BorvAppWindow *window : WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0)) {
        delete window;
    }
    AppFactoryIf::Install(nullptr);
    RecordingPlayerWidget::SetBudgetHooks({});
    BorvPlayer::SetMediaPlayerFactory(nullptr);
    // Waits until the queued jobs are done, so that none is still running when the thread pool and
    // the timer below are freed.
    FunctionBase::WaitForAllJobs();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
}

// Resets before a test instead of after it, so that what the previous window released while
// closing in cleanup() is not counted in the next test. The list of engines needs no reset:
// engines leave it when their players go.
void tst_RecPlayerWindow::init()
{
    // One character per operation, where a '1' denies it, as the privileges test shows. Filling it
    // with zeros denies nothing and undoes what that test leaves in the session.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(67, QLatin1Char('0')));
    FakeEngine::FailingIds().clear();
    FakeEngine::FailSeek() = false;
    FakeEngine::Created() = 0;
    m_budget = Budget();
    g_now = 1000000;
}

// Qt Test calls this after a failed test too, so a message box left open by one test cannot upset
// the box counts of the next.
void tst_RecPlayerWindow::cleanup()
{
    m_window.reset();
    for (BorvMsgWidget *box : MsgBoxes()) {
        box->close();
    }
}

// Bookmark ids count up from 1 in the order given, and the timestamps are the recording's start
// plus the offset. Offsets may lie outside the recording: -5 gives a bookmark five seconds before
// the start, and it still counts in REC_ROLE_BKM_COUNT. bookmarkListRebuilds() uses this to check
// which ones get a row.
QStandardItem *tst_RecPlayerWindow::Bookmarked(int id, const QList<int> &offsets, int seconds)
{
    QStandardItem *item = Recording(id, seconds);
    QVariantList list;
    int bookmarkId = 1;
    for (int offset : offsets) {
        Bookmark bookmark;
        bookmark.id = bookmarkId++;
        bookmark.eventId = id;
        bookmark.timestamp = 1704096000 + offset;
        bookmark.name = QStringLiteral("Mark %1").arg(offset);
        list.append(QVariant::fromValue(bookmark));
    }
    item->setData(list, REC_ROLE_BKM_LIST);
    item->setData(list.size(), REC_ROLE_BKM_COUNT);
    return item;
}

// Opens a window on the model and starts playback, so on return the first item has already played
// or been refused. With a selected row, that row is current while the others stay in the playlist;
// with -1, playback begins at row 0. Failing ids and session rights have to be set before this
// call.
ProbeWindow *tst_RecPlayerWindow::Open(QStandardItemModel &model, int selectedRow, bool withBookmarks)
{
    // The new window is constructed before reset() deletes the old one, so on a second Open() in
    // one test two windows exist for a moment.
    m_window.reset(new ProbeWindow());
    // Set before the playlist is loaded, because loading starts playback and the window must
    // measure by the same clock as the engine from its first moment.
    m_window->SetClock([] { return g_now; });
    m_window->resize(900, 700);
    m_window->show();
    // A local that dies when this function returns, so the window must have taken what it needs by
    // the end of SetPlaylistModel(). Later checks read the window's own copy through
    // GetPlaylistModel().
    QItemSelectionModel selection(&model);
    if (selectedRow >= 0) {
        selection.select(model.index(selectedRow, 0), QItemSelectionModel::Select);
    }
    // Comes before the playlist: whether the window was opened with bookmarks decides if loading a
    // recording fills the bookmark list at all.
    m_window->InitExpandPanel(withBookmarks);
    m_window->SetPlaylistModel(&selection);
    QApplication::processEvents();
    return m_window.get();
}

// GetPlayState() returns plain numbers. The tests tie them to behaviour: 0 is nothing playable, 1
// is waiting for analytics results, 2 is playing, 3 is paused and 4 is stopped.
void tst_RecPlayerWindow::transitions()
{
    QStandardItemModel model;
    model.appendRow(Recording(11, 100));
    ProbeWindow *w = Open(model);
    // Started: the one player has reported, the budget was booked.
    QCOMPARE(w->GetPlayState(), 2);
    QCOMPARE(w->GetPendingPlayerCount(), 0);
    QCOMPARE(FakeEngine::All().size(), 1);
    QCOMPARE(m_budget.occupied, 1);
    QVERIFY(m_budget.holders.contains(w));
    QVERIFY(w->IsValidityPolling());
    QVERIFY(!w->GetPlayBtn()->isVisibleTo(w));
    QVERIFY(w->GetPauseBtn()->isEnabled());
    g_now += 5000;
    w->SlotPause();
    QCOMPARE(w->GetPlayState(), 3);
    QCOMPARE(w->GetSeekMs(), 5000);
    QVERIFY(w->GetPlayBtn()->isEnabled());
    QVERIFY(w->GetNextFrameBtn()->isEnabled());
    // Paused, the clock moves but the position does not.
    g_now += 3000;
    QCOMPARE(w->GetPlayer(0)->GetPlayerCurrentTime(g_now), qint64(5000));
    w->GetPlayBtn()->click();
    QCOMPARE(w->GetPlayState(), 2);
    g_now += 1000;
    // The position was held at 5000 through the 3000 ms of pause and grew by the 1000 ms after the
    // resume. A result of 9000 would mean that the paused time had been counted.
    QCOMPARE(w->GetPlayer(0)->GetPlayerCurrentTime(g_now), qint64(6000));
    // A seek from paused plays again.
    w->SlotPause();
    w->SeekRec(30000);
    QCOMPARE(w->GetPlayState(), 2);
    // base is compared instead of the position, since it holds the seek target itself whatever the
    // clock has done since.
    QCOMPARE(EngineOf(w->GetPlayer(0))->base, 30000LL);
    // A failing seek is the end of the item: with repeat off it stops with the fade-out image.
    FakeEngine::FailSeek() = true;
    w->SeekRec(40000);
    QCOMPARE(w->GetPlayState(), 4);
    QVERIFY(w->GetFadeOutImage()->isVisible());
    QVERIFY(!w->IsValidityPolling());
    QVERIFY(!m_budget.holders.contains(w));
    FakeEngine::FailSeek() = false;
    // Play again from the stop starts anew.
    w->GetPlayBtn()->click();
    QCOMPARE(w->GetPlayState(), 2);
    QVERIFY(!w->GetFadeOutImage()->isVisible());
    // One start by Open() and one by this click. The resume and the two seeks in between started
    // nothing, the failing seek included.
    QCOMPARE(FakeEngine::Created(), 2);
    w->SlotStop();
    QCOMPARE(w->GetPlayState(), 4);
    // Stopping deletes the engine, so pausing and stopping differ in more than the state number:
    // there is nothing left to resume and Play has to start a new one.
    QVERIFY(FakeEngine::All().isEmpty());
    QVERIFY(w->GetPlayBtn()->isEnabled());
    QVERIFY(!w->GetPrevFrameBtn()->isEnabled());
}

void tst_RecPlayerWindow::emptyAndDeleted()
{
    QStandardItemModel empty;
    ProbeWindow *w = Open(empty);
    QCOMPARE(w->GetPlayState(), 0);
    QCOMPARE(w->GetPlayer(0)->GetMaskHintType(), MASK_NO_REC);
    QVERIFY(!w->GetPlayBtn()->isEnabled());
    // The label holds rich text with the count between tags, so searching for the number with its
    // angle brackets avoids matching a 10 or a digit in the markup.
    QCOMPARE(w->GetPlaylistPanel()->GetCountLabel()->text().contains(QLatin1String(">0<")), true);

    QStandardItemModel model;
    QStandardItem *gone = Recording(12, 100);
    // Marked before the window sees the row, so playback is refused from the start and no engine
    // is made. In failedStart() the mark comes only after an attempt.
    gone->setData(true, REC_ROLE_MARK_AS_DEL);
    model.appendRow(gone);
    w = Open(model);
    QCOMPARE(w->GetPlayState(), 0);
    QCOMPARE(w->GetPlayer(0)->GetMaskHintType(), MASK_REC_DELETED);
    QVERIFY(FakeEngine::All().isEmpty());
}

void tst_RecPlayerWindow::failedStart()
{
    // Inserted before Open(), which already makes the attempt that is meant to fail.
    FakeEngine::FailingIds().insert(13);
    QStandardItemModel model;
    model.appendRow(Recording(13, 100));
    ProbeWindow *w = Open(model);
    // The player's report marked the item deleted and the play sequence then refused it.
    QCOMPARE(w->GetPlayState(), 0);
    QVERIFY(w->GetPlaylistModel()->item(0)->data(REC_ROLE_MARK_AS_DEL).toBool());
    QCOMPARE(w->GetPlayer(0)->GetMaskHintType(), MASK_REC_DELETED);
    // The one attempt is the failed one. The deletion mark it left on the window's own row is what
    // refuses the second play below, so the count stays at 1 there as well.
    QCOMPARE(FakeEngine::Created(), 1);
    // Playing it again says so at once, without starting a player.
    w->SlotPlay();
    QCOMPARE(FakeEngine::Created(), 1);
    QCOMPARE(w->GetPlayer(0)->GetMaskHintType(), MASK_REC_DELETED);
}

void tst_RecPlayerWindow::endOfItem_data()
{
    // The number of the repeat mode is also the number of clicks that reach it: 0 is off, 1
    // repeats all and 2 repeats one.
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("stateAfter");
    QTest::newRow("off stops with the fade-out") << 0 << 1 << 1 << 4;
    QTest::newRow("all moves on") << 1 << 1 << 2 << 2;
    QTest::newRow("all wraps after the last") << 1 << 2 << 0 << 2;
    QTest::newRow("one replays the row") << 2 << 1 << 1 << 2;
}

void tst_RecPlayerWindow::endOfItem()
{
    QFETCH(int, repeat);
    QFETCH(int, startRow);
    QFETCH(int, rowAfter);
    QFETCH(int, stateAfter);
    QStandardItemModel model;
    for (int id : {21, 22, 23}) {
        model.appendRow(Recording(id, 100));
    }
    ProbeWindow *w = Open(model, startRow);
    // Each click moves the mode one on, so clicking `repeat` times from the initial 0 arrives at
    // the mode of that number, which the property check confirms.
    for (int i = 0; i < repeat; ++i) {
        w->GetRepeatBtn()->click();
    }
    QCOMPARE(w->GetRepeatBtn()->property("RepeatStatus").toInt(), repeat);
    QCOMPARE(w->GetCurRow(), startRow);
    // Taken after the window has opened, so that only starts caused by the end of the item count
    // below.
    const int created = FakeEngine::Created();
    // 100 s of 100 still plays; the tick keeps the row.
    g_now += 100999;
    QVERIFY(Tick(w));
    QCoreApplication::processEvents();
    QCOMPARE(w->GetCurRow(), startRow);
    QCOMPARE(w->GetPlayState(), 2);
    // The length is 100 s. At 100999 ms the whole second is still 100, so the item goes on; at
    // 101000 ms it is 101, beyond the end. No tick is sent by hand here: QTRY_VERIFY runs the
    // event loop, and the window's own timer has to notice the end.
    g_now += 1;
    // With a repeat mode the sign of the end is another start; with repeat off nothing starts and
    // the stopped state is the sign. Waiting for either serves all rows of the table.
    QTRY_VERIFY(FakeEngine::Created() > created || w->GetPlayState() == 4);
    QCOMPARE(w->GetCurRow(), rowAfter);
    QCOMPARE(w->GetPlayState(), stateAfter);
    QCOMPARE(w->GetFadeOutImage()->isVisible(), repeat == 0);
    // The playing flag marks the current row and stays on it after a stop, so this holds for the
    // row with repeat off too.
    QCOMPARE(w->GetPlaylistModel()->item(rowAfter)->data(REC_ROLE_PLAYING).toBool(), true);
}

void tst_RecPlayerWindow::timeSliceRestartAndReuse()
{
    QStandardItemModel model;
    model.appendRow(Recording(31, 100));
    ProbeWindow *w = Open(model);
    QVERIFY(w->GetTimeSliceCheckBtn()->isEnabled());
    g_now += 30000;
    // The first switch into time slicing restarts the item in four views.
    w->GetTimeSliceCheckBtn()->click();
    QCOMPARE(w->GetViewMode(), RecordingPlayerWidget::VIEW_MODE_TIME_SLICE);
    QCOMPARE(w->GetPlayState(), 2);
    QVERIFY(w->IsMultiViewStarted());
    QCOMPARE(FakeEngine::All().size(), 4);
    // The start made by Open() is in this count, so the switch added three starts and not four.
    QCOMPARE(FakeEngine::Created(), 4);
    QList<long long> positions;
    for (int i = 0; i < 4; ++i) {
        positions << w->GetPlayer(i)->GetPlayerCurrentTime(g_now);
    }
    // The 100 s are split into four sections of 25 s. Position 30000 lies 5000 ms into the second
    // section, and each view takes that same offset in its own section: 0, 25000, 50000 and 75000,
    // plus 5000. The focus falls on index 1, the section that contained the old position.
    QCOMPARE(positions, (QList<long long>{5000, 30000, 55000, 80000}));
    QCOMPARE(w->GetLayoutPanel()->GetFocusIdx(), 1);
    QVERIFY(!w->GetLayoutPanel()->IsOneScreenMode());
    QVERIFY(w->GetSectionBadge(2)->isVisibleTo(w));
    // Back to one view, and into time slicing again: the running players are reused and sought.
    g_now += 2000;
    w->GetTimeSliceCheckBtn()->click();
    QCOMPARE(w->GetViewMode(), RecordingPlayerWidget::VIEW_MODE_SINGLE);
    QVERIFY(w->GetLayoutPanel()->IsOneScreenMode());
    QVERIFY(!w->GetSectionBadge(2)->isVisibleTo(w));
    g_now += 1000;
    w->GetTimeSliceCheckBtn()->click();
    QCOMPARE(w->GetViewMode(), RecordingPlayerWidget::VIEW_MODE_TIME_SLICE);
    QCOMPARE(FakeEngine::Created(), 4);
    QCOMPARE(w->GetPlayState(), 2);
    positions.clear();
    for (int i = 0; i < 4; ++i) {
        positions << w->GetPlayer(i)->GetPlayerCurrentTime(g_now);
    }
    // 2000 ms in four views and 1000 ms in one view have passed, so the offset within the section
    // grew from 5000 to 8000 and the focused position from 30000 to 33000. With the start count
    // still at 4, this shows that playback went on through both switches.
    QCOMPARE(positions, (QList<long long>{8000, 33000, 58000, 83000}));
    // Paused, time slicing is not offered: the switch only stores the mode.
    w->SlotPause();
    QVERIFY(!w->GetTimeSliceCheckBtn()->isEnabled());
}

namespace {

// What a view shows and its player was told, as one comparable line.
QString ViewState(BorvBaseView *view)
{
    // The visibility items use isHidden(), which tells what the widget itself was told.
    // isVisible() would also depend on its parents, and in one-screen mode three of the four views
    // are not shown.
    BorvPlayer *player = view->GetPlayer();
    const BorvImgEnhParam &levels = player->GetVoWidget()->GetImgEnhConfig();
    // The OSD panel and the time label may be null. Either then reads as 0 in the line, as if it
    // were hidden or not offered.
    const BorvOsdPanel *osd = view->GetOsdPanel();
    const QWidget *label = view->GetTimeLabel();
    return QStringLiteral("rate %1 reverse %2 mute %3 volume %4 fixed %5 z %6 levels %7/%8/%9/%10 "
                          "info bar %11 '%12' time label %13 bookmark %14")
        .arg(player->GetRateIndex())
        .arg(player->GetMediaInfo().reverse)
        .arg(player->IsAudioMute())
        .arg(player->GetAudioVolume())
        .arg(player->IsFixedAspectRatio())
        .arg(player->GetZOrder())
        .arg(levels.GetBrightness())
        .arg(levels.GetContrast())
        .arg(levels.GetSaturation())
        .arg(levels.GetSharpness())
        .arg(!view->GetInfoBar()->isHidden())
        .arg(view->GetInfoBarTitle())
        .arg(label && !label->isHidden())
        .arg(osd && osd->GetBtnPanel()->IsBookmarkBtnOffered());
}

using WindowStep = std::function<void(RecordingPlayerWidget *)>;

}  // namespace

// Lets a QVariant hold the function type, which addColumn and QFETCH need. The macro specialises a
// Qt template and so must stand at global scope, which is why the unnamed namespace is closed
// before it.
Q_DECLARE_METATYPE(WindowStep)

void tst_RecPlayerWindow::lateViewsMatchViewsMadeAtOnce_data()
{
    // Each step runs before the late window has made its other three views. It is a function, so
    // the same step can be applied to both windows of a row.
    QTest::addColumn<WindowStep>("step");
    QTest::newRow("nothing") << WindowStep([](RecordingPlayerWidget *) {});
    QTest::newRow("rate") << WindowStep([](RecordingPlayerWidget *w) { w->SlotSetRate(6); });
    QTest::newRow("reverse") << WindowStep([](RecordingPlayerWidget *w) { w->SetReverse(true); });
    QTest::newRow("muted") << WindowStep([](RecordingPlayerWidget *w) { w->SlotSetAudioMute(true); });
    QTest::newRow("volume") << WindowStep([](RecordingPlayerWidget *w) { w->SlotSetAudioVolume(30); });
    QTest::newRow("fixed aspect ratio") << WindowStep([](RecordingPlayerWidget *w) { w->SlotFixedAspectRatio(true); });
    QTest::newRow("image levels") << WindowStep([](RecordingPlayerWidget *w) {
        w->GetLayoutPanel()->SlotSetBrightness(70);
        w->GetLayoutPanel()->SlotSetContrast(20);
        w->GetLayoutPanel()->SlotSetSaturation(65);
        w->GetLayoutPanel()->SlotSetSharpness(10);
    });
    QTest::newRow("z-order") << WindowStep([](RecordingPlayerWidget *w) { w->UpdateViewZOrder(7); });
    QTest::newRow("info bar hidden") << WindowStep([](RecordingPlayerWidget *w) { w->GetLayoutPanel()->ShowInfoBar(false); });
    QTest::newRow("time labels hidden") << WindowStep([](RecordingPlayerWidget *w) { w->SetTimeLabelsHidden(true); });
    QTest::newRow("bookmark button") << WindowStep([](RecordingPlayerWidget *w) { w->InitExpandPanel(true); });
}

// A window opens with one view; the three it makes later take on what the window gave its
// views before, like the views of a window that made all four at once.
void tst_RecPlayerWindow::lateViewsMatchViewsMadeAtOnce()
{
    QFETCH(WindowStep, step);
    RecordingPlayerWidget late(0, nullptr);
    RecordingPlayerWidget atOnce(0, nullptr);
    QVERIFY(!late.HasSpareViews());
    // GetViews() itself makes the spare views, so this check also prepares the window: it has all
    // four before the step runs, while `late` still has one.
    QCOMPARE(atOnce.GetViews().size(), RecordingPlayerWidget::kViewCount);
    for (RecordingPlayerWidget *w : {&late, &atOnce}) {
        w->resize(900, 700);
        w->show();
        step(w);
    }
    QApplication::processEvents();
    // Checked after the step and the event loop, because a step that made the views early would
    // turn the comparison into one of two equal windows and prove nothing about views made late.
    QVERIFY(!late.HasSpareViews());
    // The three remaining views are made by this call, and they have to pick up the settings given
    // earlier. From here on HasSpareViews() would be true.
    const QList<BorvBaseView *> &lateViews = late.GetViews();
    QCOMPARE(lateViews.size(), RecordingPlayerWidget::kViewCount);
    for (int i = 0; i < RecordingPlayerWidget::kViewCount; ++i) {
        QCOMPARE(ViewState(lateViews[i]), ViewState(atOnce.GetViews()[i]));
        QCOMPARE(late.GetSectionBadge(i)->isVisibleTo(&late), atOnce.GetSectionBadge(i)->isVisibleTo(&atOnce));
    }
    // Made while in one-screen mode, the window stays in it on its first view.
    QVERIFY(late.GetLayoutPanel()->IsOneScreenMode());
    QCOMPARE(late.GetLayoutPanel()->GetFocusIdx(), 0);
    QVERIFY(lateViews[0]->isVisible());
    for (int i = 1; i < RecordingPlayerWidget::kViewCount; ++i) {
        QVERIFY(!lateViews[i]->isVisible());
    }
}

// The two lengths sit on both sides of the limit: 59 s cannot be sliced and 60 s can. The double
// click follows the same rule as the button.
void tst_RecPlayerWindow::sliceNeedsSixtySeconds()
{
    QStandardItemModel model;
    model.appendRow(Recording(41, 59));
    model.appendRow(Recording(42, 60));
    ProbeWindow *w = Open(model);
    QVERIFY(!w->GetTimeSliceCheckBtn()->isEnabled());
    QVERIFY(!w->IsDoubleClickEnabled());
    w->SlotNextRec();
    QCOMPARE(w->GetCurRow(), 1);
    QVERIFY(w->GetTimeSliceCheckBtn()->isEnabled());
    QVERIFY(w->IsDoubleClickEnabled());
    w->GetTimeSliceCheckBtn()->click();
    QCOMPARE(w->GetViewMode(), RecordingPlayerWidget::VIEW_MODE_TIME_SLICE);
    // A checked button is unchecked when a shorter item plays.
    g_now += 2000;
    w->SlotPrevRec();
    QCOMPARE(w->GetCurRow(), 0);
    QVERIFY(!w->GetTimeSliceCheckBtn()->isChecked());
    QCOMPARE(w->GetViewMode(), RecordingPlayerWidget::VIEW_MODE_SINGLE);
}

void tst_RecPlayerWindow::frameSteps()
{
    QStandardItemModel model;
    model.appendRow(Recording(51, 100));
    ProbeWindow *w = Open(model);
    g_now += 1000;
    w->SlotPause();
    FakeEngine *engine = EngineOf(w->GetPlayer(0));
    QVERIFY(engine);
    // A step back right after pausing is not passed to the engine. Only after a step forward does
    // the same call reach it, as the counts 0, 1 and 2 show.
    w->SlotPrevFrame();
    QCOMPARE(engine->steps, 0);
    w->SlotNextFrame();
    QCOMPARE(engine->steps, 1);
    QCOMPARE(w->GetSeekMs(), 1100);
    w->SlotPrevFrame();
    QCOMPARE(engine->steps, 2);
    QCOMPARE(w->GetSeekMs(), 1000);
}

void tst_RecPlayerWindow::reverseAndRate()
{
    QStandardItemModel model;
    model.appendRow(Recording(61, 100));
    ProbeWindow *w = Open(model);
    // Rate levels are held between 0 and 10: 14 becomes 10 and -3 becomes 0. Level 3 is normal
    // speed, to which reversing returns.
    w->SlotSetRate(14);
    QCOMPARE(w->GetRateLevel(), 10);
    w->SlotSetRate(-3);
    QCOMPARE(w->GetRateLevel(), 0);
    w->GetReverseBtn()->click();
    QVERIFY(w->IsReverse());
    QVERIFY(w->GetCurMediaInfo().reverse);
    QVERIFY(EngineOf(w->GetPlayer(0))->reverse);
    // Reversing resets the rate to normal.
    QCOMPARE(w->GetRateLevel(), 3);
    QVERIFY(w->GetReverseBtn()->isChecked());
    QVERIFY(!w->GetForwardBtn()->isChecked());
    w->GetForwardBtn()->click();
    QVERIFY(!w->IsReverse());
}

// The limit is 1000 ms and includes the value itself: 999 ms after a move the next one is dropped,
// while at exactly 1000 ms it is taken.
void tst_RecPlayerWindow::navigationDebounce_data()
{
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("row");
    QTest::newRow("400 ms apart: one move") << 400 << 1;
    QTest::newRow("999 ms apart: one move") << 999 << 1;
    QTest::newRow("1000 ms apart: two moves") << 1000 << 2;
}

void tst_RecPlayerWindow::navigationDebounce()
{
    QFETCH(int, gapMs);
    QFETCH(int, row);
    QStandardItemModel model;
    for (int id : {71, 72, 73, 74}) {
        model.appendRow(Recording(id, 100));
    }
    ProbeWindow *w = Open(model);
    // Nothing was selected, so playback began at row 0, and there is no recording before it.
    QVERIFY(!w->GetPrevRecBtn()->isEnabled());
    w->SlotNextRec();
    g_now += gapMs;
    w->SlotNextRec();
    QCOMPARE(w->GetCurRow(), row);
    // A full second after the last call, whether that one was taken or dropped, so the way back
    // works in each row of the table: 0, 1, 2, 1 for two moves and 0, 1, 0 for one.
    g_now += 1000;
    w->SlotPrevRec();
    QCOMPARE(w->GetCurRow(), row - 1);
}

void tst_RecPlayerWindow::rowDeletion_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("rowAfter");
    // Ids are 81 plus the row they started in, so the id tells which recording plays even when the
    // row numbers have shifted. For example, 83 in row 1 is the one that began in row 2. The value
    // -1 stands for an empty list.
    QTest::addColumn<int>("idAfter");
    QTest::newRow("the playing last row: the new last plays") << 3 << 2 << 2 << 1 << 82;
    QTest::newRow("the playing middle row: the next plays") << 3 << 1 << 1 << 1 << 83;
    QTest::newRow("a row before: the same keeps playing") << 3 << 2 << 0 << 1 << 83;
    QTest::newRow("a row after: nothing moves") << 3 << 0 << 2 << 0 << 81;
    QTest::newRow("the only row: empty") << 1 << 0 << 0 << 0 << -1;
}

void tst_RecPlayerWindow::rowDeletion()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(int, deleted);
    QFETCH(int, rowAfter);
    QFETCH(int, idAfter);
    QStandardItemModel model;
    for (int i = 0; i < rows; ++i) {
        model.appendRow(Recording(81 + i, 100));
    }
    // For a single recording nothing is selected and playback begins at row 0, which is the
    // `current` of that table row.
    ProbeWindow *w = Open(model, rows > 1 ? current : -1);
    QCOMPARE(w->GetCurRow(), current);
    // The index comes from the window's own playlist, not from `model`; deleting there leaves the
    // rows of the test's model untouched.
    w->SlotHandleItemDeleted(w->GetPlaylistModel()->index(deleted, 0));
    QCOMPARE(w->GetPlaylistModel()->rowCount(), rows - 1);
    // For the emptied list the current row is expected to be 0, whereas a window reset for the
    // pool reports -1.
    QCOMPARE(w->GetCurRow(), rowAfter);
    if (idAfter < 0) {
        QCOMPARE(w->GetPlayState(), 0);
        QCOMPARE(w->GetPlayer(0)->GetMaskHintType(), MASK_NO_REC);
        QVERIFY(FakeEngine::All().isEmpty());
        return;
    }
    QCOMPARE(w->GetCurMediaInfo().recInfo.recordingId, idAfter);
    QCOMPARE(w->GetPlayState(), 2);
    // Asks the engine itself which recording it runs, so a window that only updated its media info
    // without changing the player would fail here.
    QCOMPARE(EngineOf(w->GetPlayer(0))->recordingId, idAfter);
}

void tst_RecPlayerWindow::repeatAllRetriesOneRound()
{
    QStandardItemModel model;
    for (int id : {91, 92, 93}) {
        QStandardItem *item = Recording(id, 100);
        item->setData(true, REC_ROLE_MARK_AS_DEL);
        model.appendRow(item);
    }
    // Open() is not used because it runs the event loop, and the retry would then be over before
    // its pending state could be checked. Setting repeat-all before the playlist matters too,
    // since the mode decides what happens when the first row is refused.
    m_window.reset(new ProbeWindow());
    ProbeWindow *w = m_window.get();
    w->SetClock([] { return g_now; });
    w->GetRepeatBtn()->click();
    QItemSelectionModel selection(&model);
    w->SetPlaylistModel(&selection);
    QCOMPARE(w->GetPlayState(), 0);
    QVERIFY(w->IsRepeatRetryPending());
    // Row 0 was refused at once. Running the event loop lets the retries go through rows 1 and 2,
    // after which all three have been tried and the round ends instead of wrapping to row 0.
    QTRY_COMPARE(w->GetCurRow(), 2);
    // Every row was tried once: no further retry.
    QVERIFY(!w->IsRepeatRetryPending());
    QVERIFY(Tick(w));  // the other way to a repeat
    QCoreApplication::processEvents();
    QVERIFY(!w->IsRepeatRetryPending());
    QCOMPARE(w->GetCurRow(), 2);
    // A user's play starts a new round, and a stop ends it.
    w->SlotPlayItemOnPlaylist(w->GetPlaylistModel()->index(0, 0));
    QVERIFY(w->IsRepeatRetryPending());
    w->SlotStop();
    QVERIFY(!w->IsRepeatRetryPending());
}

// Only a numeric status of 1 stops playback as deleted. A missing status or the text "1" counts as
// no news, and the poll goes on. A failed request also leaves playback alone but ends the polling.
void tst_RecPlayerWindow::validityReplies_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("polling");
    QTest::newRow("valid: asked again") << true << R"({"itemStatus": 0})" << 2 << true;
    QTest::newRow("deleted") << true << R"({"itemStatus": 1})" << 0 << false;
    QTest::newRow("no status: kept, asked again") << true << R"({})" << 2 << true;
    QTest::newRow("status of another type: kept") << true << R"({"itemStatus": "1"})" << 2 << true;
    QTest::newRow("failed request: polling ends") << false << R"({"error": {"code": 117}})" << 2 << false;
}

void tst_RecPlayerWindow::validityReplies()
{
    QFETCH(bool, ok);
    QFETCH(QString, reply);
    QFETCH(int, state);
    QFETCH(bool, polling);
    QStandardItemModel model;
    model.appendRow(Recording(101, 100));
    ProbeWindow *w = Open(model);
    Json::Value data;
    // Parse() answers 0 on success, so a mistyped reply in the table fails here rather than being
    // tested as an empty one.
    QCOMPARE(VTRYJson::Parse(reply.toStdString(), data), 0);
    Json::Value params(Json::objectValue);
    // A reply is matched to playlist rows by this id, so it must be the id of the recording that
    // plays.
    params["eventId"] = 101;
    // The poll's timer fired and its request went out: the timer is off until the reply.
    w->AbortCheckRecValid();
    w->GetRequests()->CheckRecValidBack(ok, data, params, QSharedPointer<Destructible>());
    QCOMPARE(w->GetPlayState(), state);
    QCOMPARE(w->IsValidityPolling(), polling);
    if (state == 0) {
        QCOMPARE(w->GetPlayer(0)->GetMaskHintType(), MASK_REC_DELETED);
    }
}

// Smart-search results are several rows of one recording: when the recording is gone, every row
// of it is marked and the player stops with the deleted mask; it does not play the current row
// again and ask once more every few seconds.
void tst_RecPlayerWindow::validityDeletedResultOfSameRecording()
{
    QStandardItemModel model;
    model.appendRow(Recording(101, 100));
    QStandardItem *second = Recording(101, 100);
    // Forty seconds into the same recording. The id stays 101, so the two rows differ in start
    // time but are answered by the same reply.
    second->setData(1704096040, REC_ROLE_START_TIME);
    second->setData(true, REC_ROLE_SMART_SEARCH);
    model.appendRow(second);
    model.appendRow(Recording(102, 100));
    // The second of the two rows plays, so marking only the first row with the id would leave the
    // current one playable.
    ProbeWindow *w = Open(model, 1);
    QCOMPARE(w->GetCurRow(), 1);
    QCOMPARE(w->GetPlayState(), 2);
    Json::Value data(Json::objectValue);
    data["itemStatus"] = 1;
    Json::Value params(Json::objectValue);
    params["eventId"] = 101;
    w->AbortCheckRecValid();
    w->GetRequests()->CheckRecValidBack(true, data, params, QSharedPointer<Destructible>());
    QCOMPARE(w->GetPlayState(), 0);
    QVERIFY(!w->IsValidityPolling());
    QCOMPARE(w->GetPlayer(0)->GetMaskHintType(), MASK_REC_DELETED);
    QStandardItemModel *playlist = w->GetPlaylistModel();
    QVERIFY(playlist->item(0)->data(REC_ROLE_MARK_AS_DEL).toBool());
    QVERIFY(playlist->item(1)->data(REC_ROLE_MARK_AS_DEL).toBool());
    QVERIFY(!playlist->item(2)->data(REC_ROLE_MARK_AS_DEL).toBool());
}

void tst_RecPlayerWindow::flushReplies()
{
    QStandardItemModel model;
    QStandardItem *live = Recording(12, 100);
    // A row still being recorded has to have its header flushed before it can play, so Open() ends
    // with a request under way instead of a running player.
    live->setData(true, REC_ROLE_RECORDING);
    model.appendRow(live);
    // The id 120 begins with the digits of 12. Matching ids as text from the front would change
    // this row too, which the checks on row 1 would catch.
    model.appendRow(Recording(120, 100));
    QStandardItem *intercom = Recording(12, 100);
    intercom->setData(1704096010, REC_ROLE_START_TIME);
    intercom->setData(128, REC_ROLE_SRC_KIND);
    intercom->setData(true, REC_ROLE_RECORDING);
    model.appendRow(intercom);
    ProbeWindow *w = Open(model, 0);
    // Still recording: the header is being flushed, nothing plays.
    QCOMPARE(w->GetPlayState(), 0);
    QVERIFY(w->IsFlushingHeader());
    QCOMPARE(w->GetPlayer(0)->GetMaskHintType(), MASK_REC_ARCHIVING);
    QVERIFY(FakeEngine::All().isEmpty());
    Json::Value data(Json::objectValue);
    // 130 s after the start, 30 s later than the stop time the row was made with. The duration
    // text follows from it: 130 s is 2 minutes 10 seconds.
    data["stopTime"] = 1704096000 + 130;
    Json::Value params(Json::objectValue);
    params["eventId"] = 12;
    w->GetRequests()->FlushHeaderBack(true, data, params, QSharedPointer<Destructible>());
    QStandardItemModel *playlist = w->GetPlaylistModel();
    // Rows of event 12 only; a device of type 128 keeps its earlier stop time.
    QCOMPARE(playlist->item(0)->data(REC_ROLE_STOP_TIME).toLongLong(), 1704096130LL);
    QCOMPARE(playlist->item(0)->data(REC_ROLE_DURATION_TEXT).toString(), QStringLiteral("00:02:10"));
    QCOMPARE(playlist->item(1)->data(REC_ROLE_STOP_TIME).toLongLong(), 1704096100LL);
    QVERIFY(!playlist->item(1)->data(REC_ROLE_FLUSHED).toBool());
    QCOMPARE(playlist->item(2)->data(REC_ROLE_STOP_TIME).toLongLong(), 1704096100LL);
    QVERIFY(playlist->item(2)->data(REC_ROLE_FLUSHED).toBool());
    // The current one plays now, to its new end; its flags were reset for the next play.
    QCOMPARE(w->GetPlayState(), 2);
    QCOMPARE(w->GetDurationSec(), 130);
    QVERIFY(!playlist->item(0)->data(REC_ROLE_FLUSHING).toBool());
    // A reply without a stop time still marks the rows flushed.
    params["eventId"] = 120;
    w->GetRequests()->FlushHeaderBack(true, Json::Value(Json::objectValue), params, QSharedPointer<Destructible>());
    QVERIFY(playlist->item(1)->data(REC_ROLE_FLUSHED).toBool());
    QCOMPARE(playlist->item(1)->data(REC_ROLE_STOP_TIME).toLongLong(), 1704096100LL);
}

void tst_RecPlayerWindow::flushFailureLetsPlayRetry()
{
    QStandardItemModel model;
    QStandardItem *live = Recording(14, 100);
    live->setData(true, REC_ROLE_RECORDING);
    model.appendRow(live);
    ProbeWindow *w = Open(model);
    QVERIFY(w->IsFlushingHeader());
    Json::Value error;
    error["error"]["code"] = 117;
    Json::Value params(Json::objectValue);
    params["eventId"] = 14;
    // The failed reply must clear the flushing flag. Left set, it would make the next press of
    // Play look like a request already under way.
    w->GetRequests()->FlushHeaderBack(false, error, params, QSharedPointer<Destructible>());
    // The flag is cleared, the error said, and Play is offered again.
    QVERIFY(!w->IsFlushingHeader());
    QCOMPARE(w->GetPlayState(), 4);
    QVERIFY(w->GetPlayBtn()->isEnabled());
    QCOMPARE(MsgBoxes().size(), 1);
    // Pressing Play sends the request again rather than starting a player, since the row is still
    // marked as recording and was not flushed.
    w->GetPlayBtn()->click();
    QVERIFY(w->IsFlushingHeader());
}

void tst_RecPlayerWindow::analyticsReply()
{
    QStandardItemModel model;
    QStandardItem *item = Recording(131, 100, REC_EVENT_IVA);
    item->setData(REC_SRC_ANALYTICS, REC_ROLE_SRC_KIND);
    item->setData(7, REC_ROLE_IVA_TASK_ID);
    model.appendRow(item);
    model.appendRow(Recording(132, 100));
    ProbeWindow *w = Open(model, 0);
    // The results are asked first: no player runs until they come.
    QCOMPARE(w->GetPlayState(), 1);
    QVERIFY(FakeEngine::All().isEmpty());
    Json::Value data;
    // Two entries, of which the second has an empty result: the first opens a marked stretch at
    // frame time 1000 and the empty one closes it at 9000. That gives one region on the slider,
    // not two.
    VTRYJson::Parse(R"({"setting": {}, "startId": 0, "ivaResult": [{"frameId": 1000, "result": [{"type": 0}]},
                       {"frameId": 9000, "result": []}]})",
                    data);
    Json::Value params(Json::objectValue);
    // The same task id as the row's REC_ROLE_IVA_TASK_ID, which ties the results to the recording
    // being waited for.
    params["taskId"] = 7;
    // The values that travel with a request and come back with its reply, handed over here as the
    // shared owner object that LoadVAResultBack() receives.
    QVariantMap owner{{"CrvId", 3}, {"DisplayInfo", 2}, {"FromEventLog", false}};
    w->GetRequests()->LoadVAResultBack(true, data, params, QSharedPointer<Destructible>(new DestructibleVar(owner)));
    QCOMPARE(w->GetPlayState(), 2);
    const QList<SliderDecorateInfo> marks = w->GetProgressSlider()->GetPlayedDecoration()->GetRegions();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first().start, qint64(1000));
    QCOMPARE(marks.first().end, qint64(9000));
    // Another kind played next starts with a plain slider.
    w->SlotNextRec();
    QCOMPARE(w->GetCurRow(), 1);
    QVERIFY(w->GetProgressSlider()->GetPlayedDecoration()->GetRegions().isEmpty());
}

void tst_RecPlayerWindow::volume()
{
    QStandardItemModel model;
    QStandardItem *item = Recording(141, 100);
    item->setData(true, REC_ROLE_HAS_AUDIO);
    model.appendRow(item);
    model.appendRow(Recording(142, 100));
    ProbeWindow *w = Open(model, 0);
    QVERIFY(w->GetVolumeBtn()->isEnabled());
    // Moving the slider to zero mutes: the button becomes checked and its tip offers to turn the
    // sound on again.
    w->GetVolumeSlider()->setValue(0);
    QVERIFY(w->GetVolumeBtn()->isChecked());
    QCOMPARE(w->GetVolumeBtn()->toolTip(), StrTable::LoadStr(StrTable::liveview_audio_on));
    QVERIFY(w->GetPlayer(0)->IsAudioMute());
    // Unmuting puts the slider back to the player's volume without a change signal.
    QSignalSpy moved(w->GetVolumeSlider(), &QSlider::valueChanged);
    w->GetVolumeBtn()->click();
    QVERIFY(!w->GetVolumeBtn()->isChecked());
    QCOMPARE(moved.count(), 0);
    QCOMPARE(w->GetVolumeSlider()->value(), w->GetPlayer(0)->GetAudioVolume());
    // Without sound the control is off.
    g_now += 2000;
    // The next recording was made without REC_ROLE_HAS_AUDIO, so the button is switched off and
    // also unchecked; a muted look would wrongly suggest that there is sound to turn on.
    w->SlotNextRec();
    QVERIFY(!w->GetVolumeBtn()->isEnabled());
    QVERIFY(!w->GetVolumeBtn()->isChecked());
}

void tst_RecPlayerWindow::privileges_data()
{
    QTest::addColumn<int>("archId");
    QTest::addColumn<int>("denied");
    QTest::addColumn<bool>("opens");
    // Position 2 denies playing recordings and position 32 denies playing archived ones. Each kind
    // is tried once with its own right denied and once with the other, so a check that read the
    // wrong position would fail both ways.
    QTest::newRow("recording, may play") << 0 << 32 << true;
    QTest::newRow("recording, may not play") << 0 << 2 << false;
    QTest::newRow("archived, may play archives") << 5 << 2 << true;
    QTest::newRow("archived, may not play archives") << 5 << 32 << false;
}

void tst_RecPlayerWindow::privileges()
{
    QFETCH(int, archId);
    QFETCH(int, denied);
    QFETCH(bool, opens);
    QString operations(67, QLatin1Char('0'));
    operations[denied] = QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
    QStandardItemModel model;
    QStandardItem *item = Recording(151, 100);
    // Zero means a recording that is not archived; another value, such as 5, makes the archive
    // right the one that counts.
    item->setData(archId, REC_ROLE_ARCH_ID);
    model.appendRow(item);
    QItemSelectionModel selection(&model);
    QWidget parent;
    // Returns null when the right is missing and leaves a message box instead, so the window and
    // the box exclude each other in the checks below.
    RecordingPlayerWidget *player =
        RecordingPlayerWidget::OpenPlayerWin(&parent, &parent, &selection, false, true, QStringLiteral("Title"));
    QCOMPARE(player != nullptr, opens);
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    QCOMPARE(boxes.isEmpty(), opens);
    if (player) {
        QCOMPARE(player->GetPlaylistModel()->rowCount(), 1);
        QCOMPARE(player->GetPlaylistPanel()->GetTitleText(), StrTable::LoadStr(StrTable::event_auto_playlist));
        // m_window does not hold this window, so cleanup() would not delete it.
        delete player;
    } else {
        QVERIFY(!boxes.first()->findChildren<QLabel *>().isEmpty());
    }
}

void tst_RecPlayerWindow::pooledWindowCleanUp()
{
    QStandardItemModel model;
    model.appendRow(Recording(161, 100));
    model.appendRow(Recording(162, 100));
    ProbeWindow *w = Open(model, 0);
    // Time slicing, four players and a repeat mode are set up first so that each of them visibly
    // differs from the state ResetDefault() has to restore.
    w->GetTimeSliceCheckBtn()->click();
    QCOMPARE(FakeEngine::All().size(), 4);
    QVERIFY(w->IsValidityPolling());
    QVERIFY(w->IsTickRunning());
    w->GetRepeatBtn()->click();
    // Closed into the pool: nothing streams, polls or ticks, the budget is back, the list is empty.
    w->ResetDefault();
    QVERIFY(FakeEngine::All().isEmpty());
    QVERIFY(!w->IsValidityPolling());
    QVERIFY(!w->IsTickRunning());
    QVERIFY(!w->IsRepeatRetryPending());
    QVERIFY(!m_budget.holders.contains(w));
    QCOMPARE(w->GetPlaylistModel()->rowCount(), 0);
    QCOMPARE(w->GetCurRow(), -1);
    QCOMPARE(w->GetPlayState(), 4);
    QCOMPARE(w->GetRepeatMode(), 0);
    QVERIFY(!w->GetTimeSliceCheckBtn()->isChecked());
    QVERIFY(!w->GetPlaylistPanel()->isVisible());
    // Reused: it ticks again and plays the new list.
    w->Activate();
    QVERIFY(w->IsTickRunning());
    // A new selection model with nothing selected, so the reused window starts at row 0 with one
    // player, although its last use ended in four views.
    QItemSelectionModel selection(&model);
    w->SetPlaylistModel(&selection);
    QCOMPARE(w->GetPlayState(), 2);
    QCOMPARE(FakeEngine::All().size(), 1);
    QCOMPARE(w->GetViewMode(), RecordingPlayerWidget::VIEW_MODE_SINGLE);
}

void tst_RecPlayerWindow::bookmarkListRebuilds()
{
    QStandardItemModel model;
    // For a recording of 100 s the offsets 0 and 100 lie just inside and -5 and 101 just outside,
    // so four of the six get a row.
    model.appendRow(Bookmarked(201, {-5, 0, 30, 31, 100, 101}));
    model.appendRow(Bookmarked(202, {}));
    // Without bookmarks the list stays empty and nothing is marked.
    ProbeWindow *w = Open(model, 0, false);
    QCOMPARE(w->GetBookmarkModel()->rowCount(), 0);
    QVERIFY(w->GetProgressSlider()->GetRectDecoration()->GetRegions().isEmpty());
    QVERIFY(!w->GetPlaylistPanel()->HasBookmarkTab());
    w = Open(model, 0, true);
    QVERIFY(w->GetPlaylistPanel()->HasBookmarkTab());
    // The start, the end and the two a second apart; before the start and past the end skipped.
    QStandardItemModel *rows = w->GetBookmarkModel();
    QCOMPARE(rows->rowCount(), 4);
    QList<qint64> starts;
    for (const SliderDecorateInfo &region : w->GetProgressSlider()->GetRectDecoration()->GetRegions()) {
        starts << region.start;
    }
    QCOMPARE(starts, (QList<qint64>{0, 30000, 31000, 100000}));
    QCOMPARE(w->GetProgressSlider()->GetRectDecoration()->GetMaximum(), qint64(100000));
    // A second apart they paint as one mark; the closing entry follows.
    w->GetProgressSlider()->resize(400, 16);
    // Grabbing paints the slider at once, so the rectangles read next belong to the width of 400
    // px. At that width one second is about 4 px, close enough for the marks at 30 and 31 s to
    // merge.
    w->GetProgressSlider()->grab();
    const auto &marks = w->GetProgressSlider()->GetRectDecoration()->GetDecorationRectList();
    // Three painted marks, at 0, at 30 with 31, and at 100 s, plus the closing entry. That entry
    // lies one past the maximum of 100000, so code that walks the list must not take the last
    // element for a bookmark.
    QCOMPARE(marks.size(), 4);
    QCOMPARE(marks.last().value, qint64(100001));
    // The next recording without bookmarks empties the list; a push for the playing one refills it.
    w->SlotNextRec();
    QCOMPARE(rows->rowCount(), 0);
    model.item(1)->setData(model.item(0)->data(REC_ROLE_BKM_LIST), REC_ROLE_BKM_LIST);
    // The window reads its own copy of the row, so the list has to be stored there;
    // UpdateBookmarkList() then rebuilds from it without a change of recording.
    w->GetPlaylistModel()->item(1)->setData(model.item(0)->data(REC_ROLE_BKM_LIST), REC_ROLE_BKM_LIST);
    w->UpdateBookmarkList();
    QCOMPARE(rows->rowCount(), 4);
    // Deleting the playing row plays the other and rebuilds.
    w->SlotHandleItemDeleted(w->GetPlaylistModel()->index(1, 0));
    QCOMPARE(w->GetCurRow(), 0);
    QCOMPARE(rows->rowCount(), 4);
}

void tst_RecPlayerWindow::addAndEditPerState_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("opens");
    QTest::newRow("playing") << false << false << true;
    QTest::newRow("paused") << true << false << true;
    QTest::newRow("stopped") << false << true << false;
}

void tst_RecPlayerWindow::addAndEditPerState()
{
    QFETCH(bool, paused);
    QFETCH(bool, stopped);
    QStandardItemModel model;
    model.appendRow(Bookmarked(211, {30, 60}));
    ProbeWindow *w = Open(model, 0, true);
    RecBookmarkSettingMenu *menu = w->GetBkmSettingMenu();
    // Twelve seconds in, a second without a bookmark, so the add form opens without running into
    // the duplicate check.
    g_now += 12000;
    // The clock was moved by hand without a tick, so the window's time is refreshed here before
    // the menu takes its second from it.
    w->UpdateTimeWidget(-1, true);
    if (paused) {
        w->SlotPause();
    }
    if (stopped) {
        w->SlotStop();
    }
    // QTEST compares with the column of that name in the current data row: the bookmark buttons
    // and the menu must agree, both on while playing or paused and both off when stopped.
    QTEST(w->GetPlaylistPanel()->GetBookmarkDelegate()->IsBtnEnabled(), "opens");
    w->SlotShowBkmSettingMenu(QModelIndex());
    QTEST(menu->isVisible(), "opens");
    if (!menu->isVisible()) {
        return;
    }
    // A new bookmark at the current second, playback paused, the editing mark at the position.
    QCOMPARE(w->GetPlayState(), 3);
    QCOMPARE(menu->GetTime(), 12);
    QCOMPARE(menu->GetNameEdit()->text(), StrTable::LoadStr(StrTable::event_new_bookmark));
    QVERIFY(w->GetProgressSlider()->GetRectDecoration()->IsEditing());
    // The state from before the menu paused playback. Closing uses it to decide between resuming
    // and staying paused, as the check after SetVisible(false) shows.
    QCOMPARE(w->GetPlayStateAtMenuOpening(), paused ? 3 : 2);
    menu->SetVisible(false);
    QVERIFY(!w->GetProgressSlider()->GetRectDecoration()->IsEditing());
    QCOMPARE(w->GetPlayState(), paused ? 3 : 2);
    // At the second of a bookmark: the duplicate message and no menu.
    w->SeekRec(30000);
    w->UpdateTimeWidget(-1, true);
    w->SlotShowBkmSettingMenu(QModelIndex());
    QVERIFY(!menu->isVisible());
    QCOMPARE(MsgBoxes().size(), 1);
    MsgBoxes().first()->close();
    // Editing a row seeks to it and disables its own mark while the editing mark shows.
    w->SlotEditBookmark(w->GetBookmarkModel()->index(1, 0));
    QVERIFY(menu->isVisible());
    QCOMPARE(EngineOf(w->GetPlayer(0))->base, 60000LL);
    QCOMPARE(menu->GetTime(), 60);
    QCOMPARE(menu->GetEdittingBkmIndex().row(), 1);
    const auto regions = w->GetProgressSlider()->GetRectDecoration()->GetRegions();
    // Exactly one mark is disabled, the one being edited. The literal is 1L because QCOMPARE needs
    // both sides to have the same type and count_if returns a signed difference type.
    QCOMPARE(std::count_if(regions.begin(), regions.end(), [](const SliderDecorateInfo &r) { return !r.enabled; }), 1L);
    menu->SetVisible(false);
    for (const SliderDecorateInfo &region : w->GetProgressSlider()->GetRectDecoration()->GetRegions()) {
        QVERIFY(region.enabled);
    }
}

void tst_RecPlayerWindow::menuClosingResumesOnce()
{
    QStandardItemModel model;
    model.appendRow(Bookmarked(221, {}));
    ProbeWindow *w = Open(model, 0, true);
    const int created = FakeEngine::Created();
    for (int round = 0; round < 3; ++round) {
        // Each round moves on by 1500 ms and the recording has no bookmarks, so the menu opens
        // every time without a duplicate message.
        g_now += 1500;
        w->UpdateTimeWidget(-1, true);
        w->SlotShowBkmSettingMenu(QModelIndex());
        QCOMPARE(w->GetPlayState(), 3);
        // Opened again while shown: the state at opening stays "playing".
        w->SlotShowBkmSettingMenu(QModelIndex());
        w->GetBkmSettingMenu()->GetCancelBtn()->click();
        QCOMPARE(w->GetPlayState(), 2);
    }
    // Resuming reuses the engine. Since PauseResume() toggles, resuming twice for one closing
    // would leave the engine paused again, which the next check would show.
    QCOMPARE(FakeEngine::Created(), created);
    QVERIFY(!EngineOf(w->GetPlayer(0))->paused);
}

void tst_RecPlayerWindow::typedTimeSeeksOrRefuses()
{
    QStandardItemModel model;
    model.appendRow(Bookmarked(231, {10, 20, 40}));
    ProbeWindow *w = Open(model, 0, true);
    RecBookmarkSettingMenu *menu = w->GetBkmSettingMenu();
    w->SlotEditBookmark(w->GetBookmarkModel()->index(1, 0));
    // Its own time back: no conflict, playback moves there and pauses.
    menu->SetTime(20);
    menu->SlotTimeChanged();
    QVERIFY(menu->IsTimeEditAllValid());
    QCOMPARE(EngineOf(w->GetPlayer(0))->base, 20000LL);
    QCOMPARE(w->GetPlayState(), 3);
    // Another bookmark's second: marked, playback stays.
    menu->SetTime(40);
    menu->SlotTimeChanged();
    QVERIFY(!menu->IsTimeEditAllValid());
    // A refused time marks the fields but must not seek, so the engine stays where the last
    // accepted time put it.
    QCOMPARE(EngineOf(w->GetPlayer(0))->base, 20000LL);
    // A free second moves the editing mark.
    menu->SetTime(33);
    menu->SlotTimeChanged();
    QCOMPARE(EngineOf(w->GetPlayer(0))->base, 33000LL);
    const auto regions = w->GetProgressSlider()->GetRectDecoration()->GetRegions();
    QVERIFY(std::any_of(regions.begin(), regions.end(), [](const SliderDecorateInfo &r) { return r.start == 33000; }));
}

// Closed while the bookmark menu it opened during play is shown: the menu closes with the window
// and nothing plays on in the window's remains.
void tst_RecPlayerWindow::closedWithTheBookmarkMenuOpen()
{
    QStandardItemModel model;
    model.appendRow(Bookmarked(232, {10, 20}));
    ProbeWindow *w = Open(model, 0, true);
    QCOMPARE(w->GetPlayState(), 2);
    w->SlotShowBkmSettingMenu(QModelIndex());
    // A QPointer turns null when its object is destroyed, so after the window is gone it tells
    // whether the menu went with it, without touching freed memory.
    QPointer<RecBookmarkSettingMenu> menu = w->GetBkmSettingMenu();
    QVERIFY(menu && menu->isVisible());
    const int created = FakeEngine::Created();
    m_window.reset();
    QVERIFY(menu.isNull());
    // Closing the menu normally resumes what played when it opened. While the window is being
    // destroyed that must not happen, so no engine may have been started.
    QCOMPARE(FakeEngine::Created(), created);
}

void tst_RecPlayerWindow::seekPerState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<qint64>("position");
    QTest::newRow("playing") << 2 << qint64(40000);
    QTest::newRow("paused") << 3 << qint64(40000);
    QTest::newRow("stopped: starts, then seeks") << 4 << qint64(40000);
    // The -1 stands for no engine at all: nothing was started, so there is no position to compare.
    QTest::newRow("nothing playable") << 0 << qint64(-1);
}

void tst_RecPlayerWindow::seekPerState()
{
    QFETCH(int, state);
    QFETCH(qint64, position);
    QStandardItemModel model;
    model.appendRow(Bookmarked(241, {10, 40}));
    ProbeWindow *w = Open(model, 0, true);
    if (state == 3) {
        w->SlotPause();
    } else if (state == 4) {
        w->SlotStop();
    } else if (state == 0) {
        // The window decides by its own copy of the row, which is marked as well. Play is then
        // refused, which turns the stopped state 4 into state 0.
        model.item(0)->setData(true, REC_ROLE_MARK_AS_DEL);
        w->GetPlaylistModel()->item(0)->setData(true, REC_ROLE_MARK_AS_DEL);
        w->SlotStop();
        w->SlotPlay();
    }
    QCOMPARE(w->GetPlayState(), state);
    w->SlotBkmListDbClicked(w->GetBookmarkModel()->index(1, 0));
    // The clicked row is remembered, because from the stopped state the seek has to wait until the
    // player has started.
    QCOMPARE(w->GetPendingBkmRow(), 1);
    FakeEngine *engine = EngineOf(w->GetPlayer(0));
    QCOMPARE(engine ? engine->base : -1LL, position);
    if (position >= 0) {
        QCOMPARE(w->GetPlayState(), 2);
        const QModelIndexList selected = w->GetPlaylistPanel()->GetBookmarkView()->selectionModel()->selectedRows();
        // Only the path through a fresh start selects the row from code. The slot is called
        // directly, so in the other two states no mouse press has selected anything.
        QCOMPARE(selected.size(), state == 4 ? 1 : 0);
    }
}

void tst_RecPlayerWindow::bookmarkFromTheRecordingApp()
{
    QStandardItemModel model;
    // The recording list names a bookmark by its place in the list, in which one before the start
    // has no row.
    model.appendRow(Bookmarked(251, {-3, 10, 40, 70}));
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0), QItemSelectionModel::Select);
    QWidget parent;
    // Declared after `parent` and therefore destroyed before it. If the parent went first, a
    // window that is its child would be deleted by both.
    std::unique_ptr<RecordingPlayerWidget> player(
        RecordingPlayerWidget::OpenPlayerWin(&parent, &parent, &selection, false, true, QString()));
    QVERIFY(player);
    // OpenPlayerWin() has already begun playback by now, so the checks below compare the engine's
    // base, which does not depend on the clock.
    player->SetClock([] { return g_now; });
    QCOMPARE(player->GetBookmarkRowOfListIndex(0), -1);
    // Index 3 in the recording's list is the bookmark at 70 s. The one at -3 has no row, so the
    // rows are 10, 40 and 70 and this one is row 2; the dropped bookmark itself maps to -1.
    QCOMPARE(player->GetBookmarkRowOfListIndex(3), 2);
    player->PlayBkmFromRecApp(player->GetBookmarkRowOfListIndex(3));
    QCOMPARE(EngineOf(player->GetPlayer(0))->base, 70000LL);
    // value(0) gives an invalid index with row -1 for an empty selection, so a missing selection
    // fails the comparison instead of crashing the test.
    QCOMPARE(player->GetPlaylistPanel()->GetBookmarkView()->selectionModel()->selectedRows().value(0).row(), 2);
    // A row the list no longer has selects nothing and does not seek.
    player->PlayBkmFromRecApp(7);
    QCOMPARE(EngineOf(player->GetPlayer(0))->base, 70000LL);
}

void tst_RecPlayerWindow::hoverListOverAMark()
{
    QStandardItemModel model;
    model.appendRow(Bookmarked(261, {20, 21, 600}, 1000));
    ProbeWindow *w = Open(model, 0, true);
    BorvProgressSlider *slider = w->GetProgressSlider();
    // The later move of 40 px must leave the first mark without reaching the one at 600 s. Between
    // 21 and 600 s lies more than half of the slider, which at 100 px is still more than 40.
    QVERIFY(slider->width() > 100);
    slider->grab();
    const auto marks = slider->GetRectDecoration()->GetDecorationRectList();
    // The merged mark for 20 and 21 s, the one at 600 s and the closing entry.
    QCOMPARE(marks.size(), 3);
    // Over the merged mark of 20 and 21 s: the indicator, the list with both, both rows selected.
    QCursor::setPos(slider->mapToGlobal(QPoint(marks.at(0).rect.left() + 1, slider->height() / 2)));
    w->SlotUpdateTimeTip();
    RecBookmarkListMenu *list = w->GetBkmListMenu();
    QVERIFY(list->isVisible());
    QVERIFY(list->GetHideTimer()->isActive());
    QCOMPARE(list->GetFilteredSourceIndexList().size(), 2);
    QVERIFY(w->GetBkmHoverIndicator()->isVisible());
    QVERIFY(!w->GetTimeTipLabel()->isVisible());
    QCOMPARE(w->GetPlaylistPanel()->GetBookmarkView()->selectionModel()->selectedRows().size(), 2);
    // Away from every mark: the time tip, and the indicator hides once the cursor left it.
    QCursor::setPos(slider->mapToGlobal(QPoint(marks.at(0).rect.left() + 40, slider->height() / 2)));
    w->SlotUpdateTimeTip();
    QVERIFY(w->GetTimeTipLabel()->isVisible());
    QVERIFY(!w->GetBkmHoverIndicator()->isVisible());
    // Its delete button removes nothing locally (the server's push does); stopping hides the list.
    w->SlotStop();
    QVERIFY(!list->isVisible());
    QVERIFY(!w->GetTimeTipLabel()->isVisible());
}

void tst_RecPlayerWindow::timeTipAtBothEdges()
{
    QStandardItemModel model;
    // 3723 s is one hour, two minutes and three seconds, so one recording covers the short time
    // format and the one with hours.
    model.appendRow(Recording(271, 3723));
    ProbeWindow *w = Open(model);
    BorvProgressSlider *slider = w->GetProgressSlider();
    QWidget *content = w->GetTimeTipLabel()->parentWidget();
    const int border = GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BORDER_WIDTH);
    const QRect panel = w->GetLayoutPanel()->geometry();
    QLabel *label = w->GetTimeTipLabel();
    QCursor::setPos(slider->mapToGlobal(QPoint(0, slider->height() / 2)));
    w->SlotUpdateTimeTip();
    QVERIFY(label->isVisible());
    // Centred on the cursor, the label would stick out at the slider's ends. It is held at the
    // border of the video panel instead, on the left here and on the right below.
    QCOMPARE(label->x(), panel.x() + border);
    QCOMPARE(label->text(), QStringLiteral("0:00"));
    QCursor::setPos(slider->mapToGlobal(QPoint(slider->width() - 1, slider->height() / 2)));
    w->SlotUpdateTimeTip();
    // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the edge itself.
    // The same holds for the bottom() checks that follow.
    QCOMPARE(label->geometry().right() + 1, panel.width() - border);
    // The arrow ends on the bottom panel's top edge; label and arrow overlap by 4 px.
    QWidget *arrow = w->GetTimeTipArrow();
    QCOMPARE(arrow->geometry().bottom() + 1, content->height() - w->GetBottomPanel()->height());
    QCOMPARE(label->geometry().bottom() + 1, arrow->y() + 4);
    QVERIFY(arrow->property("blDashlineVisible").toBool());
    // Held down, it shows the slider's value with the pressed arrow.
    slider->setSliderDown(true);
    slider->setValue(59000);
    w->SlotUpdateTimeTip();
    QCOMPARE(label->text(), QStringLiteral("0:59"));
    QVERIFY(!arrow->property("blDashlineVisible").toBool());
    slider->setValue(3723000);
    w->SlotUpdateTimeTip();
    QCOMPARE(label->text(), QStringLiteral("1:02:03"));
    slider->setSliderDown(false);
    // Stopped, or off the slider: hidden.
    w->SlotStop();
    QVERIFY(!label->isVisible());
}

void tst_RecPlayerWindow::playAgainLooks()
{
    QStandardItemModel model;
    model.appendRow(Recording(281, 100));
    ProbeWindow *w = Open(model);
    BorvBaseButton *again = w->GetPlayAgainBtn();
    w->SlotPlayerBgColorChanged(1);
    QVERIFY(again->styleSheet().contains(QLatin1String("play_again_black_normal")));
    // The same colour twice restyles nothing.
    again->setStyleSheet(QStringLiteral("#BtnPlayAgain{}"));
    w->SlotPlayerBgColorChanged(1);
    QCOMPARE(again->styleSheet(), QStringLiteral("#BtnPlayAgain{}"));
    // Both colours use the grey pictures, and only colour 1 uses the black ones.
    for (int colour : {0, 2}) {
        w->SlotPlayerBgColorChanged(colour);
        QVERIFY(again->styleSheet().contains(QLatin1String("play_again_gray_hover")));
    }
    // The end of the item shows the fade-out image over the video; play again plays.
    g_now += 101000;
    QTRY_COMPARE(w->GetPlayState(), 4);
    QVERIFY(w->GetFadeOutImage()->isVisible());
    const int border = GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BORDER_WIDTH);
    QCOMPARE(w->GetFadeOutImage()->width(), w->GetLayoutPanel()->width() - 2 * border);
    again->click();
    QCOMPARE(w->GetPlayState(), 2);
    QVERIFY(!w->GetFadeOutImage()->isVisible());
}

void tst_RecPlayerWindow::bottomButtonsLookAsTheirRules_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("repeatClicks");
    QTest::addColumn<QString>("state");
    // The words are searched for one by one in the test, so "checked hover" sets both states and
    // the empty text is the plain look.
    for (const char *state : {"", "hover", "pressed", "hover pressed", "disabled", "checked", "checked hover",
                              "checked pressed", "checked disabled"}) {
        QTest::addRow("volume %s", state) << "volume" << 0 << QString::fromLatin1(state);
    }
    for (const char *state :
         {"", "hover", "pressed", "checked", "checked hover", "checked pressed", "disabled", "checked disabled"}) {
        QTest::addRow("playlist %s", state) << "playlist" << 0 << QString::fromLatin1(state);
    }
    // The rules cover the repeat modes 0, 1 and 2. Three clicks go one past the last, so the
    // button must have come round to a mode that has a picture.
    for (int clicks : {0, 1, 2, 3}) {
        for (const char *state : {"", "hover", "pressed", "disabled"}) {
            QTest::addRow("repeat after %d clicks %s", clicks, state) << "repeat" << clicks << QString::fromLatin1(state);
        }
    }
}

// The volume, playlist and repeat buttons of the bottom panel show, in each state and repeat
// mode, the picture the panel's rules for them gave a button of the same name and size.
void tst_RecPlayerWindow::bottomButtonsLookAsTheirRules()
{
    QFETCH(QString, button);
    QFETCH(int, repeatClicks);
    QFETCH(QString, state);
    QStandardItemModel model;
    model.appendRow(Recording(301, 100));
    ProbeWindow *w = Open(model);
    for (int i = 0; i < repeatClicks; ++i) {
        w->GetRepeatBtn()->click();
    }
    auto path = [](int key) { return GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING_PLAYER, key); };
    namespace S = SKIN_RECORDING_PLAYER;
    // The reference look as style sheet rules. Each arg() call gets all its paths at once, so a
    // percent sign in a path is not taken for a place marker. In the repeat rules %3 serves twice:
    // pressing in mode 0 shows the same picture as mode 1.
    const QString sheet =
        QStringLiteral("#BtnVolume{background: transparent;}"
                       "#BtnVolume:!checked{border-image: url(%1);}#BtnVolume:!checked:hover{border-image: url(%2);}"
                       "#BtnVolume:!checked:pressed{border-image: url(%3);}#BtnVolume:checked{border-image: url(%4);}"
                       "#BtnVolume:checked:hover{border-image: url(%5);}"
                       "#BtnVolume:checked:pressed{border-image: url(%6);}#BtnVolume:disabled{border-image: url(%7);}")
            .arg(path(S::BTN_VOL_NORMAL), path(S::BTN_VOL_HOVER), path(S::BTN_VOL_PRESSED), path(S::BTN_MUTE_NORMAL),
                 path(S::BTN_MUTE_HOVER), path(S::BTN_MUTE_PRESSED), path(S::BTN_VOL_DISABLED)) +
        QStringLiteral("#BtnRepeat{background: transparent;}"
                       "#BtnRepeat[RepeatStatus=\"0\"]{border-image: url(%1);}"
                       "#BtnRepeat[RepeatStatus=\"0\"]:hover{border-image: url(%2);}"
                       "#BtnRepeat[RepeatStatus=\"0\"]:pressed{border-image: url(%3);}"
                       "#BtnRepeat[RepeatStatus=\"1\"]{border-image: url(%3);}"
                       "#BtnRepeat[RepeatStatus=\"2\"]{border-image: url(%4);}"
                       "#BtnRepeat:disabled{border-image: url(%5);}")
            .arg(path(S::BTN_REPEAT_NORMAL), path(S::BTN_REPEAT_HOVER), path(S::BTN_REPEAT_LOOP),
                 path(S::BTN_REPEAT_ONE), path(S::BTN_REPEAT_DISABLED)) +
        QStringLiteral("#BtnPlaylist{background: transparent;}#BtnPlaylist:enabled{border-image: url(%1);}"
                       "#BtnPlaylist:hover:!checked:!pressed{border-image: url(%2);}"
                       "#BtnPlaylist:pressed, #BtnPlaylist:checked{border-image: url(%3);}"
                       "#BtnPlaylist:disabled{border-image: url(%4);}")
            .arg(path(S::BTN_PLAYLIST_NORMAL), path(S::BTN_PLAYLIST_HOVER), path(S::BTN_PLAYLIST_PRESSED),
                 path(S::BTN_PLAYLIST_DISABLED));
    BorvBaseButton *shown = button == QLatin1String("volume")     ? w->GetVolumeBtn()
                            : button == QLatin1String("playlist") ? w->GetPlaylistBtn()
                                                                  : w->GetRepeatBtn();
    QWidget holder;
    holder.setStyleSheet(sheet);
    auto *ruled = new BorvBaseButton(&holder);
    // The rules select by object name and by the RepeatStatus property, so the reference button
    // needs both before it is polished; a property changed later would not be applied without
    // polishing again.
    ruled->setObjectName(shown->objectName());
    ruled->setProperty("RepeatStatus", shown->property("RepeatStatus"));
    // The pictures are stretched as border images, so buttons of different sizes would differ in
    // pixels even with the same picture.
    ruled->setFixedSize(shown->size());
    QVERIFY(!shown->size().isEmpty());
    // Changing the shown button's checked state would otherwise run the window's own reactions,
    // such as muting or opening the playlist, in the middle of the comparison.
    const QSignalBlocker quiet(shown);
    for (BorvBaseButton *one : {shown, ruled}) {
        one->setCheckable(true);
        one->setChecked(state.contains(QLatin1String("checked")));
        one->setEnabled(!state.contains(QLatin1String("disabled")));
        one->setDown(state.contains(QLatin1String("pressed")));
        // Applies the style sheet to a button that may not have been shown yet; otherwise the
        // first rendering could miss the rules.
        one->ensurePolished();
    }
    const bool hover = state.contains(QLatin1String("hover"));
    if (hover) {
        w->hide();  // a shown app window keeps the pointer's arrival from other windows
        holder.resize(100, 100);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
    }
    if (hover) {
        // The sheet's hover needs the pointer's own arrival; the painter reads the widget's
        // under-mouse state, set here as the arrival sets it.
        QTest::mouseMove(&holder, QPoint(90, 90));  // from outside the button, as before each row
        QTest::mouseMove(ruled, QPoint(5, 5));
        QTRY_VERIFY(ruled->underMouse());
        shown->setAttribute(Qt::WA_UnderMouse);
    }
    QImage pictures[2];
    BorvBaseButton *const both[2] = {shown, ruled};
    for (int i = 0; i < 2; ++i) {
        pictures[i] = QImage(both[i]->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, and the buttons paint only part of it, so without
        // the fill two equal buttons could differ by leftover memory.
        pictures[i].fill(Qt::transparent);
        // Leaves out the window background. The two buttons have different parents, and only what
        // the button itself paints should be compared.
        both[i]->render(&pictures[i], QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QVERIFY(pictures[0] == pictures[1]);
    // Not a picture of nothing.
    QImage nothing(pictures[0].size(), pictures[0].format());
    nothing.fill(Qt::transparent);
    // Two buttons that both painted nothing would be equal as well, for instance when a picture
    // cannot be loaded, so an empty result is ruled out.
    QVERIFY(pictures[0] != nothing);
}

void tst_RecPlayerWindow::playlistPagesAndCounts()
{
    QStandardItemModel model;
    model.appendRow(Bookmarked(291, {}));
    model.appendRow(Bookmarked(292, {5, 6, 7}));
    ProbeWindow *w = Open(model, 0, true);
    RecPlaylistPanel *panel = w->GetPlaylistPanel();
    QCOMPARE(panel->GetShownPage(), int(RecPlaylistPanel::PAGE_PLAYLIST));
    QVERIFY(panel->GetCountLabel()->text().contains(QLatin1String(">2</span>")));
    // The bookmark tab of a recording without bookmarks shows the empty page and counts 0.
    QTest::mousePress(panel->GetBookmarkTab(), Qt::LeftButton);
    QVERIFY(panel->GetBookmarkTab()->isChecked());
    QVERIFY(!panel->GetPlaylistTab()->isChecked());
    QCOMPARE(panel->GetPageIndex(), int(RecPlaylistPanel::PAGE_BOOKMARK));
    // The chosen page and the shown page are two things: the bookmark tab stays chosen, but
    // without bookmarks the empty page stands in its place. After the move to a recording with
    // three bookmarks both agree, without another click.
    QCOMPARE(panel->GetShownPage(), int(RecPlaylistPanel::PAGE_EMPTY));
    QVERIFY(panel->GetCountLabel()->text().contains(QLatin1String(">0</span>")));
    QTest::mouseRelease(panel->GetBookmarkTab(), Qt::LeftButton);
    w->SlotNextRec();
    QCOMPARE(panel->GetShownPage(), int(RecPlaylistPanel::PAGE_BOOKMARK));
    QVERIFY(panel->GetCountLabel()->text().contains(QLatin1String(">3</span>")));
    // The context menu's Edit needs exactly one selected row, Delete any.
    w->SlotPause();
    BorvMultiSelectListView *view = panel->GetBookmarkView();
    // Rows 0 and 2 are selected together, so Edit has no single bookmark to open and the form must
    // stay closed.
    view->selectionModel()->select(w->GetBookmarkModel()->index(0, 0), QItemSelectionModel::Select);
    view->selectionModel()->select(w->GetBookmarkModel()->index(2, 0), QItemSelectionModel::Select);
    w->SlotEditBkmFromMenu();
    QVERIFY(!w->GetBkmSettingMenu()->isVisible());
    // Without tabs: a disabled heading, no bookmark page.
    ProbeWindow *plain = Open(model, 0, false);
    QVERIFY(plain->GetPlaylistPanel()->GetTitleButton());
    QVERIFY(!plain->GetPlaylistPanel()->GetTitleButton()->isEnabled());
    QCOMPARE(plain->GetPlaylistPanel()->GetPageIndex(), 0);
    QCOMPARE(plain->GetPlaylistPanel()->GetTitleText(), StrTable::LoadStr(StrTable::event_auto_playlist));
}

namespace {

// Plays these rows, the one at `selected` chosen (all rows when none is).
void PlayRows(RecordingPlayerWidget *w, const QList<QStandardItem *> &rows, int selected = -1)
{
    // The local model takes ownership of the rows and deletes them when the function returns, so
    // the items passed in cannot be used again. The window has to work from its own copies.
    QStandardItemModel model;
    for (QStandardItem *row : rows) {
        model.appendRow(row);
    }
    QItemSelectionModel selection(&model);
    if (selected >= 0) {
        selection.select(model.index(selected, 0), QItemSelectionModel::Select);
    }
    w->SetPlaylistModel(&selection);
}

// What the playlist panel shows and will do, as one comparable line.
QString PanelState(RecordingPlayerWidget *w)
{
    // GetPlaylistPanel() makes the panel when the window has none yet, so a test must ask
    // HasPlaylistPanel() before it calls this function.
    RecPlaylistPanel *panel = w->GetPlaylistPanel();
    const BorvListView *rows = panel->GetPlaylistView();
    // Null when the panel has tabs instead of a heading; the line then says that there is no
    // heading rather than reading from it.
    const QWidget *title = panel->GetTitleButton();
    return QStringLiteral("tabs %1 title '%2' heading %3/%4 page %5 shown %6 count '%7' deletable %8 "
                          "bookmark buttons %9 current %10 selected %11 bookmarks %12 visible %13 place %14 width %15")
        .arg(panel->HasBookmarkTab())
        .arg(panel->GetTitleText())
        .arg(title != nullptr)
        .arg(title && title->isEnabled())
        .arg(panel->GetPageIndex())
        .arg(panel->GetShownPage())
        .arg(panel->GetCountLabel()->text())
        .arg(panel->GetPlaylistDelegate()->IsDeleteItemEnable())
        .arg(panel->GetBookmarkDelegate()->IsBtnEnabled())
        .arg(rows->currentIndex().row())
        .arg(rows->selectionModel()->selectedRows().size())
        .arg(panel->GetBookmarkView()->model()->rowCount())
        .arg(panel->isVisibleTo(w))
        .arg(w->GetContent()->layout()->indexOf(panel))
        .arg(panel->width());
}

}  // namespace

void tst_RecPlayerWindow::latePlaylistPanelMatchesPanelMadeAtOnce_data()
{
    QTest::addColumn<WindowStep>("step");
    // Whether the step itself needs the panel, which the window then makes.
    QTest::addColumn<bool>("makes");
    QTest::newRow("nothing") << WindowStep([](RecordingPlayerWidget *) {}) << false;
    QTest::newRow("plain heading, one row chosen") << WindowStep([](RecordingPlayerWidget *w) {
        w->InitExpandPanel(false);
        PlayRows(w, {Recording(41, 100), Recording(42, 100), Recording(43, 100)}, 1);
    }) << false;
    QTest::newRow("tabs, bookmarks, deletable rows") << WindowStep([](RecordingPlayerWidget *w) {
        w->InitExpandPanel(true);
        PlayRows(w, {Bookmarked(44, {5, 6}), Bookmarked(45, {7})});
        w->SetPlayListItemDeletable(true);
    }) << false;
    QTest::newRow("the first heading stays") << WindowStep([](RecordingPlayerWidget *w) {
        // Two calls with different answers before the panel exists: the late panel has to be built
        // as the first call asked, as one made at once already was.
        w->InitExpandPanel(false);
        w->InitExpandPanel(true);
        PlayRows(w, {Bookmarked(46, {5})});
    }) << false;
    // Deleting row 0 while row 1 is paused shifts the current row down, so the late panel must
    // take over the new row number, the pause and the changed count together.
    QTest::newRow("paused on the next row, a row deleted") << WindowStep([](RecordingPlayerWidget *w) {
        w->InitExpandPanel(true);
        PlayRows(w, {Bookmarked(47, {5}), Bookmarked(48, {6, 8}), Recording(49, 100)});
        w->SetPlayListItemDeletable(true);
        w->SlotNextRec();
        w->SlotPause();
        w->SlotHandleItemDeleted(w->GetPlaylistModel()->index(0, 0));
    }) << false;
    QTest::newRow("played, then pooled") << WindowStep([](RecordingPlayerWidget *w) {
        w->InitExpandPanel(true);
        PlayRows(w, {Bookmarked(50, {5}), Recording(51, 100)});
        w->ResetDefault();
    }) << false;
    QTest::newRow("playlist opened") << WindowStep([](RecordingPlayerWidget *w) {
        w->InitExpandPanel(false);
        PlayRows(w, {Recording(52, 100), Recording(53, 100)});
        // Showing the list needs the panel, so here the late window makes it during the step; the
        // same goes for the bookmark page below.
        w->ShowPlaylist();
    }) << true;
    QTest::newRow("bookmark page opened") << WindowStep([](RecordingPlayerWidget *w) {
        w->InitExpandPanel(true);
        PlayRows(w, {Bookmarked(54, {5, 9})});
        w->ShowBookmarkList();
    }) << true;
}

// A window opens without its playlist panel; the panel it makes later shows what one made with
// the window shows after the same steps.
void tst_RecPlayerWindow::latePlaylistPanelMatchesPanelMadeAtOnce()
{
    QFETCH(WindowStep, step);
    QFETCH(bool, makes);
    RecordingPlayerWidget late(0, nullptr);
    RecordingPlayerWidget atOnce(0, nullptr);
    QVERIFY(!late.HasPlaylistPanel());
    // The getter makes the panel, so this window has it before the steps run.
    QVERIFY(atOnce.GetPlaylistPanel());
    for (RecordingPlayerWidget *w : {&late, &atOnce}) {
        w->resize(900, 700);
        w->show();
        step(w);
    }
    QApplication::processEvents();
    // Must come before PanelState(), which would itself make the missing panel.
    QCOMPARE(late.HasPlaylistPanel(), makes);
    QCOMPARE(PanelState(&late), PanelState(&atOnce));
    // Each window has its own models, so the pointers cannot be compared across windows. What is
    // compared is whether each window's GetExplistModel() is its own bookmark model.
    QCOMPARE(late.GetExplistModel() == late.GetBookmarkModel(), atOnce.GetExplistModel() == atOnce.GetBookmarkModel());
    // The panel made late answers the pointer like the other one: its bookmark tab turns the page.
    if (late.GetPlaylistPanel()->HasBookmarkTab()) {
        for (RecordingPlayerWidget *w : {&late, &atOnce}) {
            QTest::mousePress(w->GetPlaylistPanel()->GetBookmarkTab(), Qt::LeftButton);
            QTest::mouseRelease(w->GetPlaylistPanel()->GetBookmarkTab(), Qt::LeftButton);
        }
        QCOMPARE(PanelState(&late), PanelState(&atOnce));
    }
}

namespace {

// What the bookmark pop-ups hold and will do, as one comparable line.
QString BookmarkMenusState(RecordingPlayerWidget *w)
{
    // Both getters make the pop-ups when they do not exist yet. The checks that they are absent
    // must therefore come before the first call of this function.
    RecBookmarkSettingMenu *form = w->GetBkmSettingMenu();
    RecBookmarkListMenu *list = w->GetBkmListMenu();
    const Bookmark &bookmark = form->GetBookmark();
    return QStringLiteral("server %1 start %2 length %3 event %4 camera %5 archive %6 hour digits %7 shown %8/%9 "
                          "list rows %10 buttons %11 time %12 name '%13' editing %14")
        .arg(form->GetServerId())
        .arg(form->GetRecStartTime())
        .arg(form->GetRecLength())
        .arg(bookmark.eventId)
        .arg(bookmark.cameraId)
        .arg(bookmark.archId)
        .arg(form->GetHourEdit()->maxLength())
        .arg(form->isVisible())
        .arg(list->isVisible())
        .arg(list->GetProxy()->rowCount())
        .arg(list->GetDelegate()->IsBtnEnabled())
        .arg(form->GetTime())
        .arg(form->GetNameEdit()->text())
        .arg(form->GetEdittingBkmIndex().row());
}

}  // namespace

void tst_RecPlayerWindow::lateBookmarkMenusMatchMenusMadeAtOnce_data()
{
    QTest::addColumn<WindowStep>("step");
    QTest::newRow("nothing") << WindowStep([](RecordingPlayerWidget *) {});
    QTest::newRow("playing") << WindowStep([](RecordingPlayerWidget *w) {
        w->InitExpandPanel(true);
        PlayRows(w, {Bookmarked(61, {5, 9})});
    });
    QTest::newRow("paused on the next row") << WindowStep([](RecordingPlayerWidget *w) {
        w->InitExpandPanel(true);
        // 90000 s is 25 hours, so this recording needs a two-digit hour, and the number of hour
        // digits the form accepts is part of the compared line.
        PlayRows(w, {Bookmarked(62, {5}), Bookmarked(63, {6, 8}, 90000)});
        w->SlotNextRec();
        w->SlotPause();
    });
    QTest::newRow("the row changed after it was played") << WindowStep([](RecordingPlayerWidget *w) {
        w->InitExpandPanel(true);
        PlayRows(w, {Bookmarked(64, {5})});
        // The stop time changes after play began and before the late form is made, so this row
        // shows whether the two forms still report the same length.
        w->GetPlaylistModel()->item(0)->setData(1704096000 + 500, REC_ROLE_STOP_TIME);
    });
    QTest::newRow("played, then pooled") << WindowStep([](RecordingPlayerWidget *w) {
        w->InitExpandPanel(true);
        PlayRows(w, {Bookmarked(65, {5})});
        w->ResetDefault();
    });
}

// A window opens without its bookmark pop-ups; the ones it makes later hold what ones made with
// the window hold after the same steps, and open alike.
void tst_RecPlayerWindow::lateBookmarkMenusMatchMenusMadeAtOnce()
{
    QFETCH(WindowStep, step);
    RecordingPlayerWidget late(0, nullptr);
    RecordingPlayerWidget atOnce(0, nullptr);
    QVERIFY(!late.HasBkmSettingMenu());
    QVERIFY(!late.HasBkmListMenu());
    // Called only for their effect: they make the pop-ups before the steps run, so these live
    // through every change that the late ones have to catch up on.
    atOnce.GetBkmSettingMenu();
    atOnce.GetBkmListMenu();
    for (RecordingPlayerWidget *w : {&late, &atOnce}) {
        w->SetClock([] { return g_now; });
        w->resize(900, 700);
        w->show();
        step(w);
    }
    QApplication::processEvents();
    // None of the steps may have made the pop-ups, otherwise the comparison below would not be
    // about late ones. It has to stand before BookmarkMenusState(), which makes them.
    QVERIFY(!late.HasBkmSettingMenu());
    QVERIFY(!late.HasBkmListMenu());
    QCOMPARE(BookmarkMenusState(&late), BookmarkMenusState(&atOnce));
    // The add form opens alike, at the same second.
    for (RecordingPlayerWidget *w : {&late, &atOnce}) {
        w->UpdateTimeWidget(-1, true);
        w->SlotShowBkmSettingMenu(QModelIndex());
    }
    QCOMPARE(BookmarkMenusState(&late), BookmarkMenusState(&atOnce));
    for (BorvMsgWidget *box : MsgBoxes()) {
        box->close();
    }
}

void tst_RecPlayerWindow::windowWidening_data()
{
    QTest::addColumn<bool>("maximised");
    // The window's right edge this far inside its desktop's, or none on no desktop.
    QTest::addColumn<int>("inside");
    QTest::newRow("normal") << false << -1;
    QTest::newRow("maximised") << true << -1;
    QTest::newRow("near the desktop's right edge") << false << 10;
    QTest::newRow("with room on the desktop") << false << 400;
}

void tst_RecPlayerWindow::windowWidening()
{
    QFETCH(bool, maximised);
    QFETCH(int, inside);
    QStandardItemModel model;
    model.appendRow(Recording(301, 100));
    // The window made on it is its child, and goes before it.
    std::unique_ptr<FakeMainDialog> dialog;
    if (inside >= 0) {
        dialog.reset(new FakeMainDialog({QRect(0, 0, 1600, 900)}, 40));
        dialog->show();
    }
    // Runs when the function is left, also through a failed check that returns early. Declared
    // after the dialog, it deletes the window before the dialog that is its parent.
    const auto closeFirst = qScopeGuard([this] { m_window.reset(); });
    ProbeWindow *w = Open(model);
    QRect desktop;
    if (inside >= 0) {
        QCOMPARE(w->parentWidget(), dialog.get());
        w->SetScreen(dialog->Screen(0));
        desktop = dialog->Screen(0)->GetDesktopRect();
        // The window is 900 px wide and its last pixel is at x + 899, so this x puts its right
        // edge exactly `inside` pixels from the desktop's right edge.
        w->setGeometry(desktop.right() - inside - 899, desktop.top() + 20, 900, 700);
    }
    const QSize base =
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_RECORDING);
    const int panel = w->GetPlaylistPanel()->width();
    QCOMPARE(panel, 305);
    if (maximised) {
        // As large as a maximised window on a desktop.
        w->SetNormalGeometry(w->geometry());
        w->resize(1400, 800);
        w->SetMaximizedState(true);
    }
    const QRect before = w->geometry();
    const QRect normalBefore = w->GetNormalGeometry();
    w->GetPlaylistBtn()->click();
    QVERIFY(w->GetPlaylistPanel()->isVisible());
    QCOMPARE(w->minimumSize(), QSize(base.width() + panel, base.height()));
    if (maximised) {
        QCOMPARE(w->geometry(), before);
        QCOMPARE(w->GetNormalGeometry().width(), normalBefore.width() + panel);
        QVERIFY(w->IsMaximized());
    } else {
        QCOMPARE(w->width(), before.width() + panel);
    }
    if (inside >= 0) {
        // It stays wholly on its desktop, moved left only as far as its widening needs.
        QVERIFY2(desktop.contains(w->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
        // The panel needs 305 px. With 10 px free the window moves left by 295; with 400 px free
        // the maximum is 0 and it stays where it was.
        QCOMPARE(w->x(), before.x() - qMax(0, panel - inside));
        QCOMPARE(w->y(), before.y());
    }
    w->GetPlaylistBtn()->click();
    QVERIFY(!w->GetPlaylistPanel()->isVisible());
    QCOMPARE(w->minimumSize(), base);
    if (maximised) {
        // Closing the playlist takes back exactly what opening it added, so opening and closing
        // again and again does not make the window grow.
        QCOMPARE(w->GetNormalGeometry(), normalBefore);
    } else {
        QCOMPARE(w->width(), before.width());
    }
}

void tst_RecPlayerWindow::lowDesktopKeepsTheControlBar_data()
{
    // A screen lower (or narrower) than the window's least size, with its taskbar.
    QTest::addColumn<QRect>("screen");
    QTest::newRow("1280 x 660") << QRect(0, 0, 1280, 660);
    // At scale 2 a screen of 1920 x 1200 pixels is 960 x 600 in the units widgets are measured in.
    QTest::newRow("1920 x 1200 at scale 2") << QRect(0, 0, 960, 600);
    QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 600);
}

void tst_RecPlayerWindow::lowDesktopKeepsTheControlBar()
{
    QFETCH(QRect, screen);
    QStandardItemModel model;
    model.appendRow(Recording(321, 100));
    model.appendRow(Recording(322, 100));
    FakeMainDialog dialog({screen}, 40);
    dialog.show();
    const auto closeFirst = qScopeGuard([this] { m_window.reset(); });
    ProbeWindow *w = Open(model);
    w->SetScreen(dialog.Screen(0));
    const QRect desktop = dialog.Screen(0)->GetDesktopRect();
    // Placed as the window manager places an opening window, then the playlist shown (two
    // recordings, or a cell's instant playback).
    w->FitInScreen(QRect(desktop.topLeft() + QPoint(20, 20), w->size()), dialog.Screen(0), true);
    // Opens, closes and opens the playlist again, because the second opening starts from the
    // geometry that the closing left behind.
    for (bool shown : {true, false, true}) {
        w->GetPlaylistBtn()->click();
        QCOMPARE(w->GetPlaylistPanel()->isVisible(), shown);
        QApplication::processEvents();
        QVERIFY2(desktop.contains(w->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                                 .arg(w->x()).arg(w->y()).arg(w->width())
                                                                 .arg(w->height()).arg(desktop.width())
                                                                 .arg(desktop.height())));
        // Qt does not make a widget smaller than its minimum size, so the minimum itself has to
        // come down to the desktop; otherwise the window could not be fitted.
        QVERIFY(w->minimumHeight() <= desktop.height());
        QVERIFY(w->minimumWidth() <= desktop.width());
        // The control bar, its playlist button at the right end, lies wholly inside the window.
        const QRect button(w->GetPlaylistBtn()->mapTo(w, QPoint(0, 0)), w->GetPlaylistBtn()->size());
        QVERIFY(w->rect().contains(button));
    }
}

void tst_RecPlayerWindow::settingPanels()
{
    QStandardItemModel model;
    model.appendRow(Recording(311, 100));
    ProbeWindow *w = Open(model);
    w->GetSettingBtn()->click();
    QVERIFY(w->GetSettingPanel()->isVisible());
    QVERIFY(w->GetTimeSliceCheckBtn()->isVisibleTo(w->GetSettingPanel()));
    // The image enhancement item switches panels; the settings button follows.
    w->GetImgEnhanceItem()->Click();
    QVERIFY(!w->GetSettingPanel()->isVisible());
    QVERIFY(!w->GetSettingBtn()->isChecked());
    QVERIFY(w->GetImgEnhanceSettingPanel()->isVisible());
    QCOMPARE(w->GetImgEnhanceSettingPanel()->size(), QSize(211, 303));
    // Found by its object name, since the panel offers no getter for it in use here; the pointer
    // is checked before the click.
    auto *back = w->GetImgEnhanceSettingPanel()->findChild<QAbstractButton *>(QStringLiteral("BtnSettingBackwardText"));
    QVERIFY(back);
    back->click();
    QVERIFY(w->GetSettingPanel()->isVisible());
    QVERIFY(w->GetSettingBtn()->isChecked());
    QVERIFY(!w->GetImgEnhanceSettingPanel()->isVisible());
    // A type that is neither of the two pages used above must leave the settings panel as it is,
    // instead of hiding both.
    w->SwitchSettingUi(RecordingPlayerWidget::SETTING_TYPE(7));
    QVERIFY(w->GetSettingPanel()->isVisible());
}

void tst_RecPlayerWindow::timeSliceRowOnThePanelsBackground_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("time slicing offered") << 100;
    QTest::newRow("too short to slice") << 30;
}

// The time slicing row is a row of the settings panel like the image enhancement row: the
// panel's own background behind it, offered or not (only a hover marks a row).
void tst_RecPlayerWindow::timeSliceRowOnThePanelsBackground()
{
    QFETCH(int, seconds);
    QStandardItemModel model;
    model.appendRow(Recording(312, seconds));
    ProbeWindow *w = Open(model);
    w->GetSettingBtn()->click();
    RecSettingPanel *panel = w->GetSettingPanel();
    QVERIFY(panel->isVisible());
    QAbstractButton *row = w->GetTimeSliceCheckBtn();
    // The same limit of 60 s as in sliceNeedsSixtySeconds(), so the table covers both an enabled
    // and a disabled row.
    QCOMPARE(row->isEnabled(), seconds >= 60);
    const QImage shot = panel->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // The picture has devicePixelRatio pixels for each widget unit, so widget points are scaled
    // first: at ratio 2 the point 4,10 is read at pixel 8,20.
    const auto at = [&](const QPoint &point) { return QColor(shot.pixel(QPointF(QPointF(point) * ratio).toPoint())); };
    // Inside the row's left border, clear of its text; and the panel's margin above the rows.
    const QPoint inRow = row->mapTo(panel, QPoint(4, row->height() / 2));
    const QColor background = at(QPoint(panel->width() / 2, 3));
    // name() gives the colour as #rrggbb, so a difference in alpha alone is not compared.
    QCOMPARE(at(inRow).name(), background.name());
}

void tst_RecPlayerWindow::lateSettingRowsMatchRowsMadeAtOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("as opened") << int(REC_EVENT_RECORDING) << 100 << QStringList{};
    QTest::newRow("too short to slice") << int(REC_EVENT_RECORDING) << 30 << QStringList{};
    // Compared as a row that is not offered, which is why the lines built in the test blank the
    // geometry of a hidden row.
    QTest::newRow("a transaction: no slicing row") << int(REC_EVENT_TRANSACTION) << 100 << QStringList{};
    QTest::newRow("retranslated") << int(REC_EVENT_RECORDING) << 100 << QStringList{"retranslate"};
    QTest::newRow("shown, hidden, retranslated")
        << int(REC_EVENT_RECORDING) << 30 << QStringList{"toggle", "toggle", "retranslate"};
    QTest::newRow("slicing on") << int(REC_EVENT_RECORDING) << 100 << QStringList{"toggle", "slice"};
    QTest::newRow("slicing on and off, hidden")
        << int(REC_EVENT_RECORDING) << 100 << QStringList{"toggle", "slice", "slice", "toggle"};
    QTest::newRow("to the image panel and back")
        << int(REC_EVENT_RECORDING) << 100 << QStringList{"enhance", "back"};
}

// The settings panel's rows are made when it first shows: after the same recording and steps,
// shown, the panel and its rows are placed, worded, enabled, ticked and painted as rows made
// with the window, and a panel never shown has none.
void tst_RecPlayerWindow::lateSettingRowsMatchRowsMadeAtOnce()
{
    QFETCH(int, kind);
    QFETCH(int, seconds);
    QFETCH(QStringList, steps);
    QStandardItemModel model;
    model.appendRow(Recording(321, seconds, kind));
    // A model owns its items, so the second window gets a model and a recording of its own with
    // the same kind and length.
    QStandardItemModel twinModel;
    twinModel.appendRow(Recording(322, seconds, kind));
    ProbeWindow *late = Open(model);
    ProbeWindow atOnce;
    // The getter makes the rows, so this window has them before its recording is loaded and before
    // any step.
    QVERIFY(atOnce.GetTimeSliceCheckBtn());
    atOnce.SetClock([] { return g_now; });
    atOnce.resize(900, 700);
    atOnce.show();
    QItemSelectionModel selection(&twinModel);
    atOnce.InitExpandPanel(false);
    atOnce.SetPlaylistModel(&selection);
    QApplication::processEvents();
    // Opening and loading a recording must not make the rows. This has to be asked before any
    // getter of a row is called on `late`.
    QVERIFY(!late->IsSettingRowsMade());
    for (const QString &step : qAsConst(steps)) {
        for (ProbeWindow *w : {late, &atOnce}) {
            if (step == QLatin1String("retranslate")) {
                w->RetranslateUi();
            } else if (step == QLatin1String("toggle")) {
                w->GetSettingBtn()->click();
            } else if (step == QLatin1String("slice")) {
                w->GetTimeSliceCheckBtn()->click();
            } else if (step == QLatin1String("enhance")) {
                w->SwitchSettingUi(RecordingPlayerWidget::SETTING_IMG_ENHANCE);
            } else {
                // Reached by "back", the only step name left.
                w->SwitchSettingUi(RecordingPlayerWidget::SETTING_PANEL);
            }
            QApplication::processEvents();
        }
    }
    // Of the steps used, "toggle" and "back" show the settings panel, while "retranslate" and
    // "enhance" alone do not. "slice" appears only after a "toggle", so the rows exist by then.
    const bool shown = steps.contains(QStringLiteral("toggle")) || steps.contains(QStringLiteral("back"));
    QCOMPARE(late->IsSettingRowsMade(), shown);
    QCOMPARE(late->GetSettingPanel()->isVisible(), atOnce.GetSettingPanel()->isVisible());
    for (ProbeWindow *w : {late, &atOnce}) {
        // The button toggles, so it is clicked only where the panel is not showing; clicking
        // regardless would close a panel that a step left open.
        if (!w->GetSettingPanel()->isVisible()) {
            w->GetSettingBtn()->click();
        }
        QApplication::processEvents();
    }
    QVERIFY(late->GetSettingPanel()->isVisible());
    const auto rows = [](ProbeWindow *w) {
        const auto box = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        const RecSettingPanel *panel = w->GetSettingPanel();
        const BorvBaseButton *slice = w->GetTimeSliceCheckBtn();
        const RecPlayerSettingItem *enhance = w->GetImgEnhanceItem();
        return QStringList{QStringLiteral("panel %1,%2 %3x%4")
                               .arg(panel->mapTo(w, QPoint(0, 0)).x())
                               .arg(panel->mapTo(w, QPoint(0, 0)).y())
                               .arg(panel->width())
                               .arg(panel->height()),
                           // A hidden row's size is nobody's to see.
                           QStringLiteral("slice %1 %2 %3 %4 %5")
                               .arg(slice->isVisibleTo(panel))
                               .arg(slice->isEnabled())
                               .arg(slice->isChecked())
                               .arg(slice->text())
                               .arg(box(slice->isVisibleTo(panel) ? slice->geometry() : QRect())),
                           QStringLiteral("enhance %1 %2 %3")
                               .arg(enhance->isVisibleTo(panel))
                               .arg(enhance->isEnabled())
                               .arg(box(enhance->isVisibleTo(panel) ? enhance->geometry() : QRect()))};
    };
    QCOMPARE(rows(late), rows(&atOnce));
    // Two panels without rows would match as well, so a least height makes sure that there is
    // something to compare.
    QVERIFY(late->GetSettingPanel()->height() > 20);
    // Compares the pixels, which also covers what the text lines leave out, such as fonts, ticks
    // and spacing.
    QCOMPARE(late->GetSettingPanel()->grab().toImage(), atOnce.GetSettingPanel()->grab().toImage());
}

// Provides main() with a QApplication, which widgets need. The include after it brings in the
// generated meta-object code, since a class with Q_OBJECT declared in a .cpp file has no header
// from which it could be built separately.
QTEST_MAIN(tst_RecPlayerWindow)
#include "tst_RecPlayerWindow.moc"
