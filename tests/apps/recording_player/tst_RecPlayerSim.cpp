// The recording player end to end against the simulator, with the real media engine on the
// simulator's recorded websocket streams: opened from the recording list it plays, pauses,
// seeks, steps, reverses and changes rate and follows a deletion; the player's own recordings
// (59, 60 and 100 s, still recording, failing stream) slice time, flush headers and refuse what
// cannot play; alert and analytics items send their own requests; downloads; and a recording
// shortcut's launch plays its recording; bookmarks added, edited and deleted in the player, each
// change arriving by the server's push, and a bookmark link of the recording list.

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/recording/Bookmark.h"
#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording/RecWidget.h"
#include "apps/recording_player/RatePanelWidget.h"
#include "apps/recording_player/RecBookmarkSettingMenu.h"
#include "apps/recording_player/RecPlaylistPanel.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "common/WebApiIdle.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/BorvSessionData.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {

// Limit for waits that depend on a stream being fetched and decoded. The waiting macros return as
// soon as their condition holds, so the full 20 s is spent only when a check fails.
constexpr int kPlayWaitMs = 20000;

// Receives one reply.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // m_done is set whatever ok says, so a refused request ends the wait as well. A caller has to
    // look at m_ok separately before it uses m_data.
    void Back(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        m_ok = ok;
        m_data = data;
        m_done = true;
    }
    QSharedPointer<BorvWebApiCallback> Callback()
    {
        return QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<Receiver>(this, &Receiver::Back));
    }
    bool m_ok = false;
    bool m_done = false;
    Json::Value m_data;
};

}  // namespace

// Qt Test runs the private slots, with init() before and cleanup() after each test. The simulator,
// web API, timer and thread pool made in initTestCase() last for the whole run, while sign-in,
// main dialog, app factory and windows are set up anew per test.
class tst_RecPlayerSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void playsFromTheRecordingList();
    void followsADeletion();
    void playerRecordings();
    void alertAndAnalyticsItems();
    void freshAlertPlaysItsWholeEvent();
    void downloads();
    void shortcutLaunch();
    void bookmarksArriveByPush();
    void bookmarkLinkOfTheList();

private:
    // The player's recordings of camera 61 as the list apps hold them: the hour of the player's
    // recordings (8 of them), or the bookmarked ones' day when switched in (4).
    bool LoadPlayerRecordings(QStandardItemModel &model, qint64 from = 1704182400, qint64 span = 3600,
                              int expected = 8);
    // Plays one row, but the whole model becomes the playlist, so a test can move on to other rows
    // of it later.
    RecordingPlayerWidget *OpenOn(QStandardItemModel &model, int row);
    RecordingPlayerWidget *LastPlayer();
    Json::Value PlayerState();
    int Calls(const char *api, const char *method);

    // Takes the configuration, settings and downloads of the run, and is removed together with the
    // test object.
    QTemporaryDir m_home;
    SimServer m_sim;
    // Owned by the test: made in init() and deleted in cleanup(), after the window manager has
    // been freed.
    FakeMainDialog *m_dialog = nullptr;
};

void tst_RecPlayerSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both redirections come before anything reads settings: QSettings::setPath() has no effect on
    // QSettings objects that already exist.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    // A failure in initTestCase() makes Qt Test skip all the test functions, so none of them runs
    // without a simulator.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    ClientSettings settings;
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    // With asking switched off, the click in downloads() can add its task to the history with no
    // dialog to answer. The settings are saved before the download manager is created.
    settings.SetAlwaysAskDownloadLocation(false);
    settings.Save();
    FileDownloadMgr::CreateInstance();
}

void tst_RecPlayerSim::cleanupTestCase()
{
    FileDownloadMgr::FreeInstance();
    // Jobs are waited for before the image pool and the video timer are freed, so none is still
    // running when those go.
    FunctionBase::WaitForAllJobs();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_RecPlayerSim::init()
{
    RecSimSession::SignIn(m_sim, "admin", false);
    // A QVERIFY that fails inside SignIn() returns only from that helper. This check stops init()
    // as well.
    QVERIFY(!QTest::currentTestFailed());
    // Every recording plays camera 1's clip: 110 s of small H.264.
    Json::Value clip(Json::objectValue);
    clip["camId"] = 1;
    clip["video"] = "h264";
    clip["width"] = 320;
    clip["height"] = 180;
    clip["fps"] = 10;
    // Ten frames a second with a key frame every ten gives one key frame a second. The position
    // checks after a jump therefore allow 1 s: 49000 for a seek to 50 s, 39000 for a bookmark at
    // 40 s.
    clip["gop"] = 10;
    // Longer than the longest recording named for these tests, 100 s, so the clip does not run out
    // before the recording does.
    clip["seconds"] = 110;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), clip)["success"].asBool());
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    // cleanup() takes these down in the opposite order: windows first, then the factory, then the
    // mask manager, and the dialog last.
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Runs after failed tests too. A failing check returns from its test at once, so whatever that
// test had open is still there and has to be closed here.
void tst_RecPlayerSim::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A message box can outlast its test: the refused delete in bookmarksArriveByPush() ends
        // with one on screen.
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            box->close();
        }
    }
    // The tests leave their players open and rely on this loop to close them.
    for (BorvAppWindow *player : WindowMgr::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0)) {
        player->close();
    }
    FunctionBase::WaitForAllJobs();
    // What the closed windows sent has answered before the session's services stop under it.
    const bool idle = WebApiIdle::Wait();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Checked last on purpose: a failing QVERIFY2 returns at once, and placed earlier it would
    // skip the teardown and leave the old dialog and windows for the next test.
    QVERIFY2(idle, "requests still in flight at the end of the test");
}

// Asks the simulator afresh on each call, so it can stand inside a QTRY macro, which evaluates its
// expression again until it matches.
Json::Value tst_RecPlayerSim::PlayerState()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/recplayer/state"))["data"];
}

int tst_RecPlayerSim::Calls(const char *api, const char *method)
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            ++count;
        }
    }
    return count;
}

// Gives null when no player is open, so callers verify the result before they use it.
RecordingPlayerWidget *tst_RecPlayerSim::LastPlayer()
{
    const QList<BorvAppWindow *> players = WindowMgr::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0);
    return players.isEmpty() ? nullptr : qobject_cast<RecordingPlayerWidget *>(players.last());
}

// Fetches the rows through the client's own List request and parser, so they carry the roles that
// a list app would give them.
bool tst_RecPlayerSim::LoadPlayerRecordings(QStandardItemModel &model, qint64 from, qint64 span, int expected)
{
    Json::Value params(Json::objectValue);
    params["cameraIds"] = "61";
    params["evtSrcType"] = 1;
    params["evtSrcId"] = 0;
    params["fromTime"] = Json::Int64(from);
    // With the defaults the range runs from 1704182400 to 1704186000.
    params["toTime"] = Json::Int64(from + span);
    params["limit"] = 0;
    params["orderMethod"] = 1;
    Receiver receiver;
    SendWebApi(QStringLiteral("BORV.Vantory.Recording"), QStringLiteral("List"), 5, 0, params, receiver.Callback());
    // qWaitFor() keeps the event loop running, without which the reply could not be delivered. A
    // timeout and a refused request both count as failure.
    if (!QTest::qWaitFor([&receiver] { return receiver.m_done; }, kWaitMs) || !receiver.m_ok) {
        return false;
    }
    RecUtils::ParseRespToModel(receiver.m_data, model);
    // The tests address rows by fixed numbers, such as row 2 for recording 7003 and row 5 for
    // 7006. A different count stops a test here instead of letting it play the wrong row or reach
    // for a missing item.
    return model.rowCount() == expected;
}

// The selection model lives only for this call, and it holds a single row.
RecordingPlayerWidget *tst_RecPlayerSim::OpenOn(QStandardItemModel &model, int row)
{
    QItemSelectionModel selection(&model);
    selection.select(model.index(row, 0), QItemSelectionModel::Select);
    return RecordingPlayerWidget::OpenPlayerWin(m_dialog, m_dialog, &selection, false, true, QString());
}

void tst_RecPlayerSim::playsFromTheRecordingList()
{
    auto *app = qobject_cast<RecWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
    QVERIFY(app);
    RecListWidget *list = app->GetListTab();
    app->show();
    // More than two rows are needed because row 2 is the one played.
    QTRY_VERIFY_WITH_TIMEOUT(list->GetModel()->rowCount() > 2, kWaitMs);
    QAbstractItemView *view = list->GetCurrentView();
    QVERIFY(view);
    // A finished recording of the host (the newest two are still being recorded).
    const QModelIndex row = list->GetModel()->index(2, 0);
    // ClearAndSelect drops whatever the list had selected by itself, so exactly one row is played.
    view->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->SlotPlayRec();
    RecordingPlayerWidget *player = LastPlayer();
    QVERIFY(player);
    QVERIFY(player->isVisible());
    QCOMPARE(player->GetCurMediaInfo().recInfo.recordingId, row.data(REC_ROLE_ID).toInt());
    // Play again on the same recording: the open player comes forward, no second one opens.
    list->SlotPlayRec();
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size(), 1);
    QCOMPARE(LastPlayer(), player);
    // The play states seen in these tests are 0 for stopped, 2 for playing and 3 for paused.
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    // State 2 alone does not show that media arrives. A position beyond 300 ms shows that the
    // stream really advances.
    QTRY_VERIFY_WITH_TIMEOUT(player->GetPlayer(0)->GetPlayerCurrentTime(player->Now()) > 300, kPlayWaitMs);
    player->GetPauseBtn()->click();
    // A plain compare, with no wait: pausing has to take effect within the click itself.
    QCOMPARE(player->GetPlayState(), 3);
    // A single step while paused. The Play click after it must still lead back to normal playing.
    player->GetNextFrameBtn()->click();
    player->GetPlayBtn()->click();
    QCOMPARE(player->GetPlayState(), 2);
    // Seek to 50 s through the slider.
    player->GetProgressSlider()->setSliderDown(true);
    // The slider counts in milliseconds. Press, move and release follow the order of a real drag,
    // and playing must go on after the release.
    player->GetProgressSlider()->setValue(50000);
    player->GetProgressSlider()->setSliderDown(false);
    QCOMPARE(player->GetPlayState(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(player->GetPlayer(0)->GetPlayerCurrentTime(player->Now()) >= 49000, kPlayWaitMs);
    player->GetRatePanel()->GetBtn(0)->click();
    QCOMPARE(player->GetRateLevel(), 4);
    // Reversing does not keep the rate picked just before: level 4 becomes level 3.
    player->GetReverseBtn()->click();
    QVERIFY(player->IsReverse());
    QCOMPARE(player->GetRateLevel(), 3);
    player->GetForwardBtn()->click();
    // The validity poll asks every 3 s while it plays.
    const int before = PlayerState()["valid_calls"].asInt();
    // Compared with a count taken just before, since polls have been made already. The 8 s leave
    // room for two poll periods of 3 s.
    QTRY_VERIFY_WITH_TIMEOUT(PlayerState()["valid_calls"].asInt() > before, 8000);
    QCOMPARE(player->GetPlayState(), 2);
    // Closes the list app only; the player stays open until cleanup().
    app->close();
}

void tst_RecPlayerSim::followsADeletion()
{
    QStandardItemModel model;
    QVERIFY(LoadPlayerRecordings(model));
    RecordingPlayerWidget *player = OpenOn(model, 2);
    QVERIFY(player);
    QCOMPARE(player->GetCurMediaInfo().recInfo.recordingId, 7003);
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    Json::Value body(Json::objectValue);
    body["delete"] = 7003;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/recplayer"), body)["success"].asBool());
    // Nothing tells the player directly. It has to notice the deletion by itself within 8 s and
    // stop.
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 0, 8000);
    QCOMPARE(player->GetPlayer(0)->GetMaskHintType(), MASK_REC_DELETED);
    // The row stays in the playlist and is only marked, so the rows after it keep their numbers.
    QVERIFY(player->GetPlaylistModel()->item(2)->data(REC_ROLE_MARK_AS_DEL).toBool());
}

void tst_RecPlayerSim::playerRecordings()
{
    QStandardItemModel model;
    QVERIFY(LoadPlayerRecordings(model));
    Json::Value fail(Json::objectValue);
    fail["recId"] = 7007;
    // The failure is tied to recording 7007 and set before the player opens. The other rows keep
    // the clip from init(), so it shows only when row 6 is played.
    fail["fail"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), fail)["success"].asBool());
    RecordingPlayerWidget *player = OpenOn(model, 0);
    QVERIFY(player);
    // 59 s: no time slicing.
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    // One second short of a minute, which is too short for slicing.
    QVERIFY(!player->GetTimeSliceCheckBtn()->isEnabled());
    // 100 s: four views, one stream each.
    player->SlotPlayItemOnPlaylist(player->GetPlaylistModel()->index(2, 0));
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    QVERIFY(player->GetTimeSliceCheckBtn()->isEnabled());
    player->GetTimeSliceCheckBtn()->click();
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    QVERIFY(player->IsMultiViewStarted());
    // The count must be exactly 4, so the stream of the single view has to be closed too, not just
    // four new ones opened.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.Control("GET", QStringLiteral("/__sim/webstream/state"))["data"]["open"].asInt(), 4,
                              kPlayWaitMs);
    // Four views share 100 s, 25 s each. View 3 covers the last quarter and so starts at 3 x 25 =
    // 75 s, or 75000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(player->GetPlayer(3)->GetPlayerCurrentTime(player->Now()) >= 75000, kPlayWaitMs);
    player->GetTimeSliceCheckBtn()->click();
    QCOMPARE(player->GetViewMode(), RecordingPlayerWidget::VIEW_MODE_SINGLE);
    // Still recording: the header is flushed first, then it plays to its grown end.
    player->SlotPlayItemOnPlaylist(player->GetPlaylistModel()->index(5, 0));
    // Exactly one flush is expected for the recording, counted by the simulator under its id.
    QTRY_COMPARE_WITH_TIMEOUT(PlayerState()["flushes"]["7006"].asInt(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    // Read only after playing has begun, because the length of a growing recording is settled by
    // the flush that comes first.
    QCOMPARE(player->GetDurationSec(), 50);
    // A stream that fails marks its recording deleted.
    player->SlotPlayItemOnPlaylist(player->GetPlaylistModel()->index(6, 0));
    QTRY_VERIFY_WITH_TIMEOUT(player->GetPlaylistModel()->item(6)->data(REC_ROLE_MARK_AS_DEL).toBool(), kPlayWaitMs);
    QCOMPARE(player->GetPlayState(), 0);
    QCOMPARE(player->GetPlayer(0)->GetMaskHintType(), MASK_REC_DELETED);
}

void tst_RecPlayerSim::alertAndAnalyticsItems()
{
    QStandardItemModel model;
    QVERIFY(LoadPlayerRecordings(model));
    // As the alert and analytics lists build their items.
    model.item(1)->setData(REC_EVENT_ALERT, REC_ROLE_EVENT_TYPE);
    model.item(2)->setData(REC_EVENT_IVA, REC_ROLE_EVENT_TYPE);
    model.item(2)->setData(REC_SRC_ANALYTICS, REC_ROLE_SRC_KIND);
    model.item(2)->setData(5, REC_ROLE_IVA_TASK_ID);
    // The spy is set up before the player opens, so a signal sent during opening is counted too.
    QSignalSpy viewed(AppSignaler::GetInstance(), &AppSignaler::SigAlertRecViewed);
    RecordingPlayerWidget *player = OpenOn(model, 1);
    QVERIFY(player);
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(viewed.count(), 1, kWaitMs);
    // The second argument of the signal carries the recording's id.
    QCOMPARE(viewed.first().at(1).toInt(), 7002);
    // The u suffix matters: size() is unsigned and QCOMPARE wants both sides of the same type.
    QCOMPARE(PlayerState()["viewed"].size(), 1u);
    // An alert plays without the validity poll that a recording from the list gets.
    QVERIFY(!player->IsValidityPolling());
    player->SlotPlayItemOnPlaylist(player->GetPlaylistModel()->index(2, 0));
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    // Row 1 was an alert, so the single analytics request counted here belongs to row 2.
    QCOMPARE(PlayerState()["analytics_calls"].asInt(), 1);
    const QList<SliderDecorateInfo> marks = player->GetProgressSlider()->GetUnplayedDecoration()->GetRegions();
    QCOMPARE(marks.size(), 2);
    // Regions are in milliseconds on the slider's scale: the first runs from 5 s to 30 s and the
    // second begins at 60 s.
    QCOMPARE(marks.at(0).start, qint64(5000));
    QCOMPARE(marks.at(0).end, qint64(30000));
    QCOMPARE(marks.at(1).start, qint64(60000));
    // isVisibleTo() tells whether the button itself is hidden, whether or not the player window is
    // on screen at that moment.
    QVERIFY(!player->GetSettingBtn()->isVisibleTo(player));
}

// An alert raised a moment ago still records: the player flushes its header first and plays to
// the stop the answer gives, which is the event's own (not one that ends the play at once).
void tst_RecPlayerSim::freshAlertPlaysItsWholeEvent()
{
    // Starts as a null value; jsoncpp turns it into an object on the first key, and the event
    // entry into an array on append().
    Json::Value raise;
    raise["record"]["devType"] = 1;
    raise["record"]["cameraId"] = 1;
    raise["record"]["camera_name"] = "Lobby";
    raise["record"]["event"].append(0);
    const int id = m_sim.Control("POST", QStringLiteral("/__sim/alerts/raise"), raise)["data"]["id"].asInt();
    QVERIFY(id > 0);
    Json::Value alert;
    const Json::Value alerts = m_sim.Control("GET", QStringLiteral("/__sim/alerts"));
    for (const Json::Value &record : alerts["data"]["records"]) {
        // The id is matched together with crvId 0. Without a match, alert stays null and the
        // isObject() check ends the test.
        if (record["id"].asInt() == id && record["crvId"].asInt() == 0) {
            alert = record;
        }
    }
    QVERIFY(alert.isObject());
    const qint64 start = alert["startTime"].asInt64();
    const qint64 stop = alert["stopTime"].asInt64();
    // Keeps the last check meaningful: an event with equal start and stop would let any duration
    // pass.
    QVERIFY(stop - start >= 10);
    QStandardItemModel model;
    QVERIFY(LoadPlayerRecordings(model));
    // The still-recording row, made the alert's as the alert lists build their items.
    QStandardItem *item = model.item(5);
    // Row 5 becomes the alert by its roles alone. Id, start and stop must all be the alert's,
    // since the flush is looked up by that id and the duration is compared with those times.
    item->setData(REC_EVENT_ALERT, REC_ROLE_EVENT_TYPE);
    item->setData(id, REC_ROLE_ID);
    item->setData(start, REC_ROLE_START_TIME);
    item->setData(stop, REC_ROLE_STOP_TIME);
    item->setData(true, REC_ROLE_RECORDING);
    RecordingPlayerWidget *player = OpenOn(model, 5);
    QVERIFY(player);
    QTRY_COMPARE_WITH_TIMEOUT(PlayerState()["flushes"][std::to_string(id)].asInt(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    // At least the event's length, not exactly, as the recording may have grown by then. The
    // message prints the duration found.
    QVERIFY2(player->GetDurationSec() >= stop - start, qPrintable(QString::number(player->GetDurationSec())));
}

void tst_RecPlayerSim::downloads()
{
    QStandardItemModel model;
    QVERIFY(LoadPlayerRecordings(model));
    model.item(0)->setData(REC_EVENT_ALERT, REC_ROLE_EVENT_TYPE);
    RecordingPlayerWidget *player = OpenOn(model, 0);
    QVERIFY(player);
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    // An alert downloads its whole file at once.
    const int before = FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory().size();
    QVERIFY(player->GetDownloadBtn()->isEnabled());
    player->GetDownloadBtn()->click();
    // Compared with the count taken before the click, so entries already in the history do not
    // disturb the check.
    QTRY_COMPARE_WITH_TIMEOUT(FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory().size(), before + 1, kWaitMs);
    const DownloadInfo task = FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory().last();
    QCOMPARE(task.m_FileType, int(DOWNLOAD_FILE_RECORDING));
    QCOMPARE(task.m_JsonParams["eventId"].asInt(), 7001);
    // A recording of 3000 MB opens the clip window with its whole size.
    player->SlotPlayItemOnPlaylist(player->GetPlaylistModel()->index(7, 0));
    player->GetDownloadBtn()->click();
    BorvClipsDownloadWidget *clip = nullptr;
    // The assignment inside the condition keeps the window that was found. value(0) gives null on
    // an empty list, so the wait goes on until the window appears.
    QTRY_VERIFY_WITH_TIMEOUT((clip = VisibleWidgets<BorvClipsDownloadWidget>().value(0)) != nullptr, kWaitMs);
    // 3000 x 1048576 is 3145728000, more than a 32-bit int can hold, so the product is computed as
    // qint64.
    QCOMPARE(clip->GetDownloadInfo().m_FileSizeByte, qint64(3000) * 1048576);
    clip->close();
    // Without the download privilege the button is off.
    QString operations = GlobalStore::GetSession()->GetStrData(QStringLiteral("INA_OPER"), QString());
    // The privileges are one character each, and a '1' takes the privilege away. Index 3 is
    // downloading; shortcutLaunch() uses index 2 for playing.
    operations[3] = QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
    // Another row is played so that the button is worked out again under the changed privileges.
    player->SlotPlayItemOnPlaylist(player->GetPlaylistModel()->index(1, 0));
    QVERIFY(!player->GetDownloadBtn()->isEnabled());
}

void tst_RecPlayerSim::shortcutLaunch()
{
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/reclist/state"));
    // The fourth newest recording of the host, as a shortcut names it.
    QList<Json::Value> host;
    for (const Json::Value &record : state["data"]["events"]) {
        // Only records with all three ids at 0 belong to the host itself.
        if (record["crvId"].asInt() == 0 && record["mountId"].asInt() == 0 && record["archId"].asInt() == 0) {
            host << record;
        }
    }
    // Newest first, so index 3 is the fourth newest.
    std::sort(host.begin(), host.end(),
              [](const Json::Value &a, const Json::Value &b) { return a["startTime"].asInt64() > b["startTime"].asInt64(); });
    QVERIFY(host.size() > 4);
    const Json::Value target = host.at(3);
    Json::Value params(Json::objectValue);
    params["evtSrcType"] = 1;
    params["evtSrcId"] = 0;
    params["offset"] = 0;
    params["limit"] = 50;
    // The shortcut names its target by recordId, while the player is checked by id: these are two
    // separate fields of the record.
    params["spec_id"] = target["recordId"];
    params["blIncludeSnapshot"] = true;
    RecordingPlayerWidget::OpenShortcutRecPlayer(m_dialog, params);
    RecordingPlayerWidget *player = LastPlayer();
    QVERIFY(player);
    // The playlist is filled only after the server's answer, so the current row cannot be read
    // before this wait.
    QTRY_VERIFY_WITH_TIMEOUT(player->GetPlaylistModel()->rowCount() > 0, kWaitMs);
    QCOMPARE(player->GetCurRow(), 0);
    QCOMPARE(player->GetCurMediaInfo().recInfo.recordingId, target["id"].asInt());
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    // A user without the play privilege gets no window.
    QString operations = GlobalStore::GetSession()->GetStrData(QStringLiteral("INA_OPER"), QString());
    operations[2] = QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
    const int open = WindowMgr::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size();
    RecordingPlayerWidget::OpenShortcutRecPlayer(m_dialog, params);
    // The player of the first launch is still open, so the count is compared with the one before
    // the call and not with 0.
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size(), open);
}

void tst_RecPlayerSim::bookmarksArriveByPush()
{
    // The socket must be open before the first change, because the rows below change only when the
    // push arrives.
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    Json::Value on(Json::objectValue);
    on["fixtures"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/recbookmark"), on)["success"].asBool());
    QStandardItemModel model;
    // A whole day from 1704268800, with four recordings expected instead of the default eight.
    QVERIFY(LoadPlayerRecordings(model, 1704268800, 86400, 4));
    RecordingPlayerWidget *player = OpenOn(model, 0);
    QVERIFY(player);
    QCOMPARE(player->GetCurMediaInfo().recInfo.recordingId, 9101);
    // The start, 30 and 31 s, 60 s and the end; before the start and past the end are left out.
    QStandardItemModel *rows = player->GetBookmarkModel();
    QCOMPARE(rows->rowCount(), 5);
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    // Playback is well under way before the menu opens, so the pause and the later resume are real
    // changes.
    QTRY_VERIFY_WITH_TIMEOUT(player->GetProgressSlider()->value() >= 1000, kPlayWaitMs);

    // Added: the server's push brings the new row.
    RecBookmarkSettingMenu *menu = player->GetBkmSettingMenu();
    // An invalid index opens the menu for a new bookmark, which is then saved with id 0.
    player->SlotShowBkmSettingMenu(QModelIndex());
    QVERIFY(menu->isVisible());
    QCOMPARE(player->GetPlayState(), 3);
    menu->SetTime(12);
    menu->GetNameEdit()->setText(QStringLiteral("Crate"));
    menu->SlotSaveBookmark();
    QTRY_COMPARE_WITH_TIMEOUT(rows->rowCount(), 6, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), kWaitMs);
    // Rows are ordered by time: 12 s falls between the bookmark at the start and the one at 30 s,
    // hence row 1.
    QCOMPARE(rows->index(1, 0).data(BKM_ROLE_NAME).toString(), QStringLiteral("Crate"));
    QCOMPARE(rows->index(1, 0).data(BKM_ROLE_OFFSET).toInt(), 12);
    const Json::Value saved = m_sim.Control("GET", QStringLiteral("/__sim/recbookmark/state"))["data"]["saves"][0];
    QCOMPARE(saved["id"].asInt(), 0);
    QCOMPARE(saved["eventId"].asInt(), 9101);
    // The menu works with offsets while the server stores absolute time: 1704268800 + 12 =
    // 1704268812.
    QCOMPARE(saved["timestamp"].asInt64(), Json::Int64(1704268800 + 12));
    // The menu's close resumed playback.
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kWaitMs);

    // Edited: a second of another bookmark is refused by the server, the menu stays.
    player->SlotEditBookmark(rows->index(1, 0));
    QVERIFY(menu->isVisible());
    // Second 30 already belongs to one of the prepared bookmarks, so this save must be refused.
    menu->GetSecondEdit()->setText(QStringLiteral("30"));
    menu->SlotSaveBookmark();
    QTRY_VERIFY_WITH_TIMEOUT(!menu->GetSecondEdit()->IsLegal(), kWaitMs);
    QVERIFY(menu->isVisible());
    // The menu is still open after the refusal, and the same edit goes on with a free second. At
    // 14 s the bookmark keeps row 1.
    menu->SetTime(14);
    menu->GetNameEdit()->setText(QStringLiteral("Crates"));
    menu->SlotSaveBookmark();
    QTRY_COMPARE_WITH_TIMEOUT(rows->index(1, 0).data(BKM_ROLE_NAME).toString(), QStringLiteral("Crates"), kWaitMs);
    QCOMPARE(rows->index(1, 0).data(BKM_ROLE_OFFSET).toInt(), 14);
    // An edit replaces its row, so the count stays at 6.
    QCOMPARE(rows->rowCount(), 6);
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), kWaitMs);

    // Deleted: one request for both, the push takes them away.
    const QString ids = QStringLiteral("%1,%2").arg(rows->index(1, 0).data(BKM_ROLE_ID).toInt())
                            .arg(rows->index(2, 0).data(BKM_ROLE_ID).toInt());
    // The ids were read beforehand, as the rows are gone once the push arrives. Rows 1 and 2 are
    // the bookmarks at 14 s and 30 s, which leaves 6 - 2 = 4.
    player->SlotDeleteBookmark({rows->index(1, 0), rows->index(2, 0)});
    QTRY_COMPARE_WITH_TIMEOUT(rows->rowCount(), 4, kWaitMs);
    QCOMPARE(QString::fromStdString(
                 m_sim.Control("GET", QStringLiteral("/__sim/recbookmark/state"))["data"]["deletes"][0].asString()),
             ids);
    // A refused delete shows the server's text and changes nothing.
    Json::Value fail(Json::objectValue);
    fail["fail_delete"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/recbookmark"), fail)["success"].asBool());
    player->SlotDeleteBookmark({rows->index(0, 0)});
    // The box is left open here; cleanup() closes it.
    QTRY_VERIFY_WITH_TIMEOUT(!VisibleWidgets<BorvMsgWidget>().isEmpty(), kWaitMs);
    QCOMPARE(rows->rowCount(), 4);
}

void tst_RecPlayerSim::bookmarkLinkOfTheList()
{
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    auto *app = qobject_cast<RecWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
    QVERIFY(app);
    RecListWidget *list = app->GetListTab();
    app->show();
    QTRY_VERIFY_WITH_TIMEOUT(list->GetModel()->rowCount() > 2, kWaitMs);
    const QModelIndex row = list->GetModel()->index(2, 0);
    const int id = row.data(REC_ROLE_ID).toInt();
    const qint64 start = row.data(REC_ROLE_START_TIME).toLongLong();
    Json::Value body(Json::objectValue);
    body["bookmark"]["id"] = id;
    Json::Value marks(Json::arrayValue);
    // One mark lies 20 s before the recording starts. The list counts it, but the player leaves it
    // out.
    for (int offset : {-20, 5, 40}) {
        Json::Value mark(Json::objectValue);
        // Gives the ids 480, 505 and 540, so each mark has its own.
        mark["id"] = 500 + offset;
        mark["eventId"] = id;
        mark["timestamp"] = Json::Int64(start + offset);
        mark["name"] = "Mark";
        marks.append(mark);
    }
    body["bookmark"]["bookmark"] = marks;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/reclist/push"), body)["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(row.data(REC_ROLE_BKM_COUNT).toInt(), 3, kWaitMs);
    // The link of the third bookmark in the row's list (40 s).
    list->SlotBkmLinkClicked(row, 2);
    RecordingPlayerWidget *player = LastPlayer();
    QVERIFY(player);
    QCOMPARE(player->GetCurMediaInfo().recInfo.recordingId, id);
    // Of the three marks only those at 5 s and 40 s fall inside the recording.
    QCOMPARE(player->GetBookmarkModel()->rowCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(player->GetPlayer(0)->GetPlayerCurrentTime(player->Now()) >= 39000, kPlayWaitMs);
    const QModelIndexList selected =
        player->GetPlaylistPanel()->GetBookmarkView()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    // Index 2 in the list's link is row 1 in the player, because the mark before the start has no
    // row there. The selection must follow the bookmark and not the number.
    QCOMPARE(selected.first().row(), 1);
    app->close();
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because classes with Q_OBJECT are declared in this .cpp file.
QTEST_MAIN(tst_RecPlayerSim)
#include "tst_RecPlayerSim.moc"
