// The timeline window against the simulator's timeline layout set and recording data: a pooled
// window activated, cleaned up and reused (its connections made once, an aborted reply never
// applied), the combo box and the default layout, layouts turned into channels and cells (merged
// cells, a vanished camera group, 64 channels, an unsupported type), the day request of each
// layout, a refresh asked for during a load, a pushed reload, a failed load, restore records and
// the per-user preferences, keys and the wheel, shortcut outcomes, media descriptions and the
// download size, a 23-hour day, and the scale's ticks and labels, made as the levels need them,
// against a window that made them all at once; the side column's panels as the window opens, at
// its least size too; the position slider over the hours shown as the scale scrolls and zooms,
// before the players have opened and after. The process runs in the zone Europe/Berlin on the
// client's clock (VANTORY_TEST_ZONE names another), so the day of 2024-03-31 has 23 hours; the
// server's present and the client's clock are one (HeldPresent: VANTORY_TEST_TIME_OF_DAY runs
// the tests at another hour).
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest>

#include <memory>

#include <cstdlib>
#include <ctime>

#include "SimSignIn.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording_player/RatePanelWidget.h"
#include "apps/timeline/TimelineWidget.h"
#include "apps/timeline/TlHourDigits.h"
#include "apps/timeline/TlRecData.h"
#include "apps/timeline/TlScaleTicks.h"
#include "apps/timeline/TlSkinImage.h"
#include "apps/timeline/TlTimeScale.h"
#include "core/VTRYJson.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvScaleBar.h"
#include "player/BorvTimelineBar.h"
#include "player/BorvTimelineSlider.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/SourceStoreBridge.h"
#include "tests/common/HeldPresent.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/panel/BorvPanel.h"
#include "widget/scroll/BorvScrollBar.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {
// A Wednesday of 24 hours in the test's zone, for the tests that count the day's steps.
const QDate kTimelineSimPlainDay(2024, 5, 15);
}  // namespace

class TestTimelineSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pooledWindowReused();
    void comboAndDefaultLayout();
    void layoutsToChannels_data();
    void layoutsToChannels();
    void emptyCellSaysSo_data();
    void emptyCellSaysSo();
    void refreshDuringLoad();
    void pushedReload();
    void failedLoad();
    void restoreRecords_data();
    void restoreRecords();
    void preferences();
    void keysAndWheel_data();
    void keysAndWheel();
    void shortcutOutcomes_data();
    void shortcutOutcomes();
    void mediaDescriptionAndDownload();
    void dayOf23Hours();
    void barsAndZoom();
    void scaleMadeLate_data();
    void scaleMadeLate();
    void hourDigitsLookAsLabels_data();
    void hourDigitsLookAsLabels();
    void scaleTicksLookAsTickWidgets_data();
    void scaleTicksLookAsTickWidgets();
    void skinImagesLookAsTheirSheets_data();
    void skinImagesLookAsTheirSheets();
    void sidePanelsOpenWithTheWindow_data();
    void sidePanelsOpenWithTheWindow();
    void leftColumnStyledOnce();
    void playbackButtonsMadeLate_data();
    void playbackButtonsMadeLate();
    void hoverPartsMadeLate_data();
    void hoverPartsMadeLate();
    void scrollBarMadeLate_data();
    void scrollBarMadeLate();
    void positionFollowsTheShownHours_data();
    void positionFollowsTheShownHours();

private:
    std::unique_ptr<TimelineWidget> OpenWindow();
    bool WaitLoaded(TimelineWidget *window);
    Json::Value Requests();
    bool Control(const Json::Value &body);
    // The recording list, the server's one record set that the timeline reads, made again for
    // the five days up to a present held at that moment.
    bool ListDaysUpTo(qint64 at);
    static QList<BorvMsgWidget *> MessageBoxes();
    static void CloseMessageBoxes();

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
};

void TestTimelineSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 800)}, 0));
    m_dialog->show();
    TaskQueueMgr::CreateInstance();
    // The layout helpers' access to the stores (the app registry installs it in the client).
    LiveviewBridge::Install();
}

void TestTimelineSim::cleanupTestCase()
{
    HeldPresent::Release();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    SourceStoreBridge::Install(nullptr);
    m_dialog.reset();
    TaskQueueMgr::FreeInstance();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void TestTimelineSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    // Today's recordings laid out alike at every run: the server's present and the client's clock
    // held at the time of day of the run.
    QVERIFY(HeldPresent::Hold(m_sim, HeldPresent::OfTheRun()));
    QVERIFY(JsonIn(
        m_sim.Control("POST", QStringLiteral("/__sim/layouts/timeline"), Json::Value(Json::objectValue)),
        "success", false));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy loaded(layouts, &BorvLayoutInfo::SigTlLayoutUpdated);
    layouts->UpdateTlLayout();
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(layouts->GetTimelineLayoutData().size(), 11u);
    UserSettingMgr::CreateInstance();
}

void TestTimelineSim::cleanup()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    CloseMessageBoxes();
    UserSettingMgr::FreeInstance();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
}

std::unique_ptr<TimelineWidget> TestTimelineSim::OpenWindow()
{
    std::unique_ptr<TimelineWidget> window(new TimelineWidget(0, nullptr));
    window->resize(1280, 700);
    window->show();
    return window;
}

bool TestTimelineSim::WaitLoaded(TimelineWidget *window)
{
    return QTest::qWaitFor([window] { return window->GetDayReqId() == 0 && window->IsDayLoaded(); }, kWaitMs);
}

Json::Value TestTimelineSim::Requests()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/timeline"))["requests"];
}

bool TestTimelineSim::ListDaysUpTo(qint64 at)
{
    Json::Value size(Json::objectValue);
    size["days"] = 5;
    size["per_day"] = 24;
    return HeldPresent::Hold(m_sim, at) &&
           JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/reclist/size"), size), "success", false);
}

bool TestTimelineSim::Control(const Json::Value &body)
{
    return JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/timeline"), body), "success", false);
}

QList<BorvMsgWidget *> TestTimelineSim::MessageBoxes()
{
    QList<BorvMsgWidget *> boxes;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(w)) {
            if (box->isVisible()) {
                boxes << box;
            }
        }
    }
    return boxes;
}

void TestTimelineSim::CloseMessageBoxes()
{
    for (BorvMsgWidget *box : MessageBoxes()) {
        box->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestTimelineSim::pooledWindowReused()
{
    AppFactory<TimelineWidget> factory;
    QCOMPARE(factory.GetMaxInstance(), 5);
    factory.CreateInstancePool(1, nullptr);
    QPointer<TimelineWidget> window = qobject_cast<TimelineWidget *>(factory.PrepareInstance(0, nullptr));
    QVERIFY(window);
    // Whatever the outcome, no window of this test stays active for the next.
    auto gone = qScopeGuard([&window] { delete window.data(); });
    window->resize(1280, 700);
    window->show();
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    // The first use: a slow day reply is on its way when the window goes back to the pool.
    QVERIFY(Control([] {
        Json::Value b;
        b["delay_ms"] = 700;
        return b;
    }()));
    window->Activate();
    QVERIFY(window->IsActivated());
    QCOMPARE(window->GetCurLayoutId(), 101);
    QVERIFY(window->GetDayReqId() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(Requests().size()), 1, kWaitMs);
    window->Activate();  // already active: nothing again
    factory.RecycleInstance(window);
    QVERIFY(!window->IsActivated());
    QCOMPARE(window->GetDayReqId(), 0);
    QCOMPARE(window->GetDayTimerId(), 0);
    QCOMPARE(window->GetTickTimerId(), 0);
    QCOMPARE(window->GetLayoutCmb()->GetCount(), 0);
    // Back in the pool it holds no cell (and so no player but the empty layout's placeholder);
    // the aborted reply never reaches it.
    QVERIFY(window->GetViewDataList().isEmpty());
    QCOMPARE(window->findChildren<BorvPlayer *>(),
             QList<BorvPlayer *>{window->GetPlayerLayoutPanel()->GetPlaceholderView()->GetPlayer()});
    QTest::qWait(1200);
    QVERIFY(!window->IsDayLoaded());
    // Nothing in it wakes the client while it waits there.
    QCOMPARE(TestSupport::RunningTimers(window), QStringList());

    // The second use takes the same window; its connections are made once.
    QVERIFY(Control([] {
        Json::Value b;
        b["delay_ms"] = 0;
        return b;
    }()));
    auto *again = qobject_cast<TimelineWidget *>(factory.PrepareInstance(0, nullptr));
    QCOMPARE(again, window.data());
    again->show();
    again->Activate();
    QVERIFY(WaitLoaded(again));
    QCOMPARE(static_cast<int>(Requests().size()), 2);
    QVERIFY(!again->GetViewDataList()[0].recList.isEmpty());
    // The same list from the store keeps the layout.
    JournalCapture journal;
    emit layouts->SigTlLayoutUpdated();
    QCOMPARE(journal.Lines().filter(QStringLiteral("ChangeLayout")).size(), 0);
    // A changed server reloads the layout once (twice would mean a connection made twice).
    emit TaskQueueMgr::GetInstance()->SigUpdateCrv(QList<int>{0});
    QCOMPARE(journal.Lines().filter(QStringLiteral("ChangeLayout: LayoutId=[101]")).size(), 1);
    emit TaskQueueMgr::GetInstance()->SigUpdateCamera(QStringLiteral("7,8"), 0);
    QCOMPARE(journal.Lines().filter(QStringLiteral("ChangeLayout: LayoutId=[101]")).size(), 1);
    emit TaskQueueMgr::GetInstance()->SigUpdateCamera(QStringLiteral("2"), 0);
    QCOMPARE(journal.Lines().filter(QStringLiteral("ChangeLayout: LayoutId=[101]")).size(), 2);
    factory.RecycleInstance(again);
    factory.ResetInstance();
}

void TestTimelineSim::comboAndDefaultLayout()
{
    auto window = OpenWindow();
    window->Activate();
    BorvTreeComboBox *combo = window->GetLayoutCmb();
    QStringList rows;
    for (int i = 0; i < combo->GetCount(); ++i) {
        rows
            << QStringLiteral("%1:%2").arg(combo->GetItemKeyByIdx(i).toInt()).arg(combo->GetItemTextByIdx(i));
    }
    // The first layout first, then by name; sequence types left out; the live-view layouts under
    // their header (key 0).
    QCOMPARE(rows, (QStringList{"101:Entrances (Default)", "108:Back door", "102:Custom nine",
                                "104:Sixty-four", "105:Unsupported", "103:Vanished group", "0:Live View",
                                "12:Irregular", "11:Lobby and parking"}));
    QCOMPARE(window->GetCurLayoutId(), 101);
    QCOMPARE(window->GetChannelCount(), 4);
    QCOMPARE(window->GetVisibleChnList(), (QList<int>{0, 1, 2, 3}));
    // Picking the shown layout does nothing; another one switches.
    JournalCapture journal;
    combo->SetCurIdxByKey(101, false);
    QCOMPARE(journal.Lines().filter(QStringLiteral("ChangeLayout")).size(), 0);
    combo->SetCurIdxByKey(11, false);
    QCOMPARE(window->GetCurLayoutConf().type, 4);
    QCOMPARE(window->GetViews().size(), 4);
    QCOMPARE(window->GetViewDataList()[0].view->GetInfoBarTitle(), QStringLiteral("Lobby"));
    QCOMPARE(window->GetViewDataList()[1].view->GetInfoBarTitle(), QStringLiteral("Parking Lot"));
    // A refresh with the same JSON keeps the layout; a changed definition rebuilds it.
    emit GlobalStore::GetLayoutInfo()->SigTlLayoutUpdated();
    QCOMPARE(journal.Lines().filter(QStringLiteral("ChangeLayout")).size(), 1);
}

void TestTimelineSim::layoutsToChannels_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<int>>("visible");
    QTest::addColumn<QString>("camLists");  // the request's "camList" of each content entry
    QTest::addColumn<bool>("options");      // the four option buttons enabled
    QTest::newRow("custom nine") << 102 << 9 << QList<int>{0, 2, 4, 5, 6, 7} << QStringLiteral("[1,2]")
                                 << true;
    QTest::newRow("vanished camera group") << 103 << 1 << QList<int>{0} << QString() << true;
    QTest::newRow("sixty-four") << 104 << 64 << QList<int>() << QStringLiteral("[1,2,3,6]") << true;
    QTest::newRow("unsupported type") << 105 << 7 << QList<int>() << QString() << false;
    QTest::newRow("one camera") << 108 << 1 << QList<int>{0} << QStringLiteral("[6]") << true;
}

void TestTimelineSim::layoutsToChannels()
{
    QFETCH(int, id);
    QFETCH(int, channels);
    QFETCH(QList<int>, visible);
    QFETCH(QString, camLists);
    QFETCH(bool, options);
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    const int before = static_cast<int>(Requests().size());
    const QDate day = window->GetDatePicker()->GetSelectedDate();
    window->GetLayoutCmb()->SetCurIdxByKey(id, false);
    QCOMPARE(window->GetCurLayoutId(), id);
    QCOMPARE(window->GetChannelCount(), channels);
    if (!visible.isEmpty()) {
        QCOMPARE(window->GetVisibleChnList(), visible);
    }
    // An unsupported layout places no cell.
    QVERIFY(window->GetViewDataList().size() >= (options ? channels : 0));
    QCOMPARE(window->GetInfoBtn()->isEnabled(), options);
    if (!options) {
        // Every view of the unsupported layout says so.
        BorvPlayer *player = window->GetViewDataList()[0].player;
        QVERIFY(player->IsMasked());
        QCOMPARE(player->GetMaskHintType(), MASK_UNSUPPORTED_ITEM);
    }
    QVERIFY(WaitLoaded(window.get()));
    const Json::Value requests = Requests();
    if (camLists.isEmpty()) {
        // No camera: no request, the day counts as loaded and the bars are empty.
        QCOMPARE(static_cast<int>(requests.size()), before);
        QVERIFY(window->GetMasterBar()->GetSpanRegion(EVENT_REC_CONT).isEmpty());
        return;
    }
    // One request of the layout's day, and one more when its cameras recorded nothing that day and
    // the calendar moved on to the day of their latest recording.
    const bool moved = window->GetDatePicker()->GetSelectedDate() != day;
    QCOMPARE(static_cast<int>(requests.size()), before + (moved ? 2 : 1));
    const Json::Value &content = requests[requests.size() - 1]["content"];
    QVERIFY(content.isArray());
    QCOMPARE(QString::fromStdString(VTRYJson::Write(content[0u]["camList"])), camLists);
    QVERIFY(!window->GetMasterBar()->GetSpanRegion(EVENT_REC_CONT).isEmpty());
}

void TestTimelineSim::emptyCellSaysSo_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("empty");   // a placed cell the layout holds nothing in
    QTest::addColumn<int>("camera");  // a camera cell of the layout, -1 for none
    QTest::newRow("fourth of four") << 101 << 3 << 0;
    QTest::newRow("custom nine") << 102 << 2 << 4;
    QTest::newRow("vanished camera group") << 103 << 0 << -1;
}

void TestTimelineSim::emptyCellSaysSo()
{
    QFETCH(int, id);
    QFETCH(int, empty);
    QFETCH(int, camera);
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    window->GetLayoutCmb()->SetCurIdxByKey(id, false);
    QVERIFY(WaitLoaded(window.get()));
    QVERIFY(window->GetVisibleChnList().contains(empty));
    const auto says = [&window](int channel) {
        BorvPlayer *player = window->GetViewDataList()[channel].player;
        return player->IsMasked() && player->GetMaskHintType() == MASK_NO_CAM_AVAILABLE &&
               player->GetMaskLabel()->isVisibleTo(window.get()) &&
               player->GetMaskLabel()->accessibleName() == QStringLiteral("No camera available.");
    };
    QVERIFY(says(empty));
    if (camera >= 0) {
        QVERIFY(!says(camera));
    }
    // Stopped, as a new day or a seek outside every recording stops the cells, it still says so.
    window->StopRec();
    QVERIFY(says(empty));
    if (camera >= 0) {
        QVERIFY(!says(camera));
    }
}

void TestTimelineSim::refreshDuringLoad()
{
    auto window = OpenWindow();
    QVERIFY(Control([] {
        Json::Value b;
        b["delay_ms"] = 500;
        return b;
    }()));
    JournalCapture journal;
    window->Activate();
    QVERIFY(window->GetDayReqId() > 0);
    // The minute's refresh while the first load runs: postponed, then run once after its reply.
    QVERIFY(!window->LoadDay(CCF_REFRESH_DAY));
    QVERIFY(!window->LoadDay(CCF_REFRESH_DAY));
    QVERIFY(window->IsRefreshPending());
    QCOMPARE(journal.Lines().filter(QStringLiteral("Skip CCF_REFRESH_DAY")).size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(QStringLiteral("redo CCF_REFRESH_DAY")), kWaitMs);
    QVERIFY(WaitLoaded(window.get()));
    QCOMPARE(static_cast<int>(Requests().size()), 2);
    QVERIFY(!window->IsRefreshPending());
    QCOMPARE(journal.Lines().filter(QStringLiteral("redo CCF_REFRESH_DAY")).size(), 1);
    // The refresh kept the positions; the first load's seek went to the day start for every
    // camera channel.
    QVERIFY(!window->GetSeekLog().isEmpty());
    const QMap<int, TlSeekInfo> first = window->GetSeekLog().first();
    QCOMPARE(first.keys(), (QList<int>{0, 1, 2}));
    QCOMPARE(first.value(0).seekTime, window->GetDayStartTs());
    QVERIFY(first.value(0).allowJump);
}

void TestTimelineSim::pushedReload()
{
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt() == 1, kWaitMs);
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    const int before = window->GetViewDataList()[0].recList.size();
    const qint64 day = window->GetDayStartTs();
    // A recording of camera 1 still being written: new ones alone do not reload.
    Json::Value add;
    Json::Value rec;
    rec["id"] = 777;
    rec["camera_id"] = 1;
    rec["startTime"] = static_cast<Json::Int64>(day + 12 * 3600 + 600);
    rec["stopTime"] = static_cast<Json::Int64>(day + 12 * 3600 + 900);
    rec["is_recording"] = true;
    add["add"].append(rec);
    QVERIFY(Control(add));
    QTest::qWait(300);
    QCOMPARE(static_cast<int>(Requests().size()), 1);
    // Its completion is pushed: month and day are read again.
    Json::Value complete;
    complete["complete"] = 777;
    QVERIFY(Control(complete));
    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(Requests().size()), 2, kWaitMs);
    QVERIFY(WaitLoaded(window.get()));
    QCOMPARE(window->GetViewDataList()[0].recList.size(), before + 1);
    bool found = false;
    for (const TlRecInfo &r : window->GetViewDataList()[0].recList) {
        found = found || (r.id == 777 && r.stopTime == day + 12 * 3600 + 900);
    }
    QVERIFY(found);
    // A deletion reloads again and the recording goes.
    Json::Value del;
    del["delete"] = 777;
    QVERIFY(Control(del));
    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(Requests().size()), 3, kWaitMs);
    QVERIFY(WaitLoaded(window.get()));
    QCOMPARE(window->GetViewDataList()[0].recList.size(), before);
}

void TestTimelineSim::failedLoad()
{
    Json::Value fail;
    fail["fail"] = true;
    QVERIFY(Control(fail));
    auto window = OpenWindow();
    window->Activate();
    // While the request runs the request's channels are busy and the playback panel disabled.
    QVERIFY(window->GetDayReqId() > 0);
    QVERIFY(!window->GetPlaybackWidget()->isEnabled());
    QCOMPARE(window->GetViewDataList()[0].player->GetMaskHintType(), MASK_LOADING);
    QVERIFY(WaitLoaded(window.get()));
    // The failure takes the masks off again and gives the panel back.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!window->GetViewDataList()[i].player->IsMasked());
    }
    QVERIFY(window->GetPlaybackWidget()->isEnabled());
    QVERIFY(window->GetMasterBar()->GetSpanRegion(EVENT_REC_CONT).isEmpty());
    QVERIFY(window->GetDayTimerId() != 0);
    // The next minute tries again and succeeds.
    fail["fail"] = false;
    QVERIFY(Control(fail));
    QVERIFY(window->LoadDay(CCF_REFRESH_DAY));
    QVERIFY(WaitLoaded(window.get()));
    QVERIFY(!window->GetMasterBar()->GetSpanRegion(EVENT_REC_CONT).isEmpty());
}

void TestTimelineSim::restoreRecords_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("sync");
    QTest::addColumn<bool>("info");
    QTest::addColumn<bool>("fullscreen");
    QTest::newRow("empty: defaults") << QStringLiteral("{}") << 101 << true << true << false;
    QTest::newRow("layout, sync off, info off")
        << QStringLiteral(R"({"layoutId":102,"syncMode":false,"showInfoBar":false,"focusView":1})") << 102
        << false << false << false;
    QTest::newRow("gone layout: default")
        << QStringLiteral(R"({"layoutId":555})") << 101 << true << true << false;
    QTest::newRow("full screen") << QStringLiteral(R"({"layoutId":108,"fullscreen":true})") << 108 << true
                                 << true << true;
    QTest::newRow("members of other types")
        << QStringLiteral(R"({"layoutId":"102","syncMode":"no","showInfoBar":"no"})") << 101 << true << true
        << false;
}

void TestTimelineSim::restoreRecords()
{
    QFETCH(QString, record);
    Json::Value params;
    VTRYJson::Parse(record.toStdString(), params);
    TimeInfo *time = GlobalStore::GetTimeInfo();
    const QDate before = time->CurrentDateTime().date();
    auto window = OpenWindow();
    window->Restore(params);
    QVERIFY(window->IsRestorePending());
    window->Activate();
    QVERIFY(!window->IsRestorePending());
    QTEST(window->GetCurLayoutId(), "layout");
    QTEST(window->IsSyncMode(), "sync");
    QTEST(window->GetSyncBtn()->isChecked(), "sync");
    QTEST(window->IsShowInfoBar(), "info");
    QTEST(window->GetInfoBtn()->isChecked(), "info");
    QTEST(window->IsFullScreen(), "fullscreen");
    // The personal settings' reply comes after the first layout and overrides the restored bar.
    QVERIFY(window->GetLayoutSettingReqId() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetLayoutSettingReqId(), 0, kWaitMs);
    QVERIFY(window->IsShowInfoBar());
    // A restored window opens on today (of when it opened: the day may turn meanwhile), or, when
    // its cameras recorded nothing today, on the day of their latest recording.
    const QDate shown = window->GetDatePicker()->GetSelectedDate();
    qint64 latest = 0;
    const Json::Value listed = m_sim.Control("GET", QStringLiteral("/__sim/reclist/state"))["data"]["events"];
    for (const Json::Value &one : listed) {
        for (const TlViewData &data : window->GetViewDataList()) {
            if (one["crvId"].asInt() == 0 && one["mountId"].asInt() == 0 && one["archId"].asInt() == 0 &&
                data.serverId == 0 && one["cameraId"].asInt() == data.camId) {
                latest = qMax(latest, qint64(one["startTime"].asInt64()));
            }
        }
    }
    const QDate latestDay = time->GetDateTimeFromUtc(latest, true).date();
    QVERIFY2(shown == before || shown == time->CurrentDateTime().date() ||
                 (latestDay < before && shown == latestDay),
             qPrintable(shown.toString(Qt::ISODate)));
    const Json::Value back = window->GetRestoreParam();
    QCOMPARE(JsonIn(back, "layoutId", -1), window->GetCurLayoutId());
    QCOMPARE(JsonIn(back, "syncMode", true), window->IsSyncMode());
    QCOMPARE(JsonIn(back, "fullscreen", false), window->IsFullScreen());
    QVERIFY(back["selDate"].isString());
    window->Abort();
    QVERIFY(!window->IsFullScreen());
}

void TestTimelineSim::preferences()
{
    // The user's saved timeline preference: sync off; the layout settings the server keeps.
    Json::Value document;
    document[BorvAppFactory::GetAppClassName(APP_TIMELINE).toStdString()]["panel"]["isSyncMode"] = false;
    UserSettingMgr::GetInstance()->SetUserSetting(document);
    auto window = OpenWindow();
    // The reset state: information bars on.
    QVERIFY(window->IsShowInfoBar());
    window->Activate();
    QVERIFY(!window->IsSyncMode());
    QTRY_COMPARE_WITH_TIMEOUT(window->GetLayoutSettingReqId(), 0, kWaitMs);
    // The simulator's defaults: information bar on, video label and fixed ratio off.
    QVERIFY(window->GetInfoBtn()->isChecked());
    QVERIFY(!window->GetFixRatioBtn()->isChecked());
    // Each toggle of the sync button saves the "panel" preference with its new state.
    window->GetSyncBtn()->setChecked(true);
    QCOMPARE(UserSettingMgr::GetInstance()->GetAppJsonSetting(window.get())["panel"]["isSyncMode"].asBool(),
             true);
    // The information button saves the personal setting once per change.
    window->GetInfoBtn()->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            for (const Json::Value &entry : m_sim.Log()) {
                if (entry["api_method"].asString() == "SaveSetting" && entry["params"]["showInfo"].isBool()) {
                    return !entry["params"]["showInfo"].asBool();
                }
            }
            return false;
        }(),
        kWaitMs);
    QVERIFY(!window->IsShowInfoBar());
    QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
}

void TestTimelineSim::keysAndWheel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("inPanel");
    QTest::addColumn<int>("value");
    QTest::newRow("one step forward") << 3 << 5 << -120 << true << 6;
    QTest::newRow("one step back") << 3 << 5 << 120 << true << 4;
    QTest::newRow("small delta") << 3 << 5 << 60 << true << 5;
    QTest::newRow("small negative delta") << 3 << 5 << -60 << true << 5;
    QTest::newRow("at the minimum") << 3 << 0 << 120 << true << 0;
    QTest::newRow("at the maximum") << 3 << 20 << -120 << true << 20;
    QTest::newRow("outside the panel") << 3 << 5 << -120 << false << 5;
}

void TestTimelineSim::keysAndWheel()
{
    QFETCH(int, level);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(bool, inPanel);
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    // A day of 24 hours (today may be one of 23 or 25 here, with fewer or more steps).
    window->GetDatePicker()->SetSelectedDate(kTimelineSimPlainDay);
    QVERIFY(WaitLoaded(window.get()));
    for (int i = 0; i < level; ++i) {
        window->SlotIncreaseTimespan();
    }
    QCOMPARE(window->GetScrollBar()->maximum(), 20);
    window->GetScrollBar()->setValue(start);
    QWidget *target =
        inPanel ? window->GetTimelinePanel() : static_cast<QWidget *>(window->GetPlayerLayoutPanel());
    const QPoint at = target->mapTo(window.get(), target->rect().center());
    QWheelEvent wheel(QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.get(), &wheel);
    QTEST(window->GetScrollBar()->value(), "value");

    // Keys: F and I toggle their buttons, R resets the rate, Escape leaves full screen.
    const bool fixed = window->GetFixRatioBtn()->isChecked();
    window->KeyPress(Qt::Key_F);
    QCOMPARE(window->GetFixRatioBtn()->isChecked(), !fixed);
    const bool info = window->GetInfoBtn()->isChecked();
    window->KeyPress(Qt::Key_I);
    QCOMPARE(window->GetInfoBtn()->isChecked(), !info);
    window->GetRatePanel()->UpdateCurIndex(7, true);
    window->KeyPress(Qt::Key_R);
    QCOMPARE(window->GetRatePanel()->GetCurIndex(), RatePanelWidget::kDefaultIndex);
    window->GetFullScreenBtn()->setChecked(true);
    QVERIFY(window->IsFullScreen());
    QVERIFY(!window->GetLeftPanel()->isVisible());
    window->KeyPress(Qt::Key_Escape);
    QVERIFY(!window->IsFullScreen());
    QVERIFY(window->GetLeftPanel()->isVisible());
}

void TestTimelineSim::shortcutOutcomes_data()
{
    QTest::addColumn<QString>("launch");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("message");
    QTest::newRow("listed layout") << QStringLiteral(R"({"param":{"itemId":102}})") << 102 << false;
    QTest::newRow("gone layout: default") << QStringLiteral(R"({"param":{"itemId":999}})") << 101 << true;
    QTest::newRow("no privilege: default") << QStringLiteral(R"({"param":{"itemId":105}})") << 101 << true;
    QTest::newRow("no item: default") << QStringLiteral(R"({"param":{}})") << 101 << true;
}

void TestTimelineSim::shortcutOutcomes()
{
    QFETCH(QString, launch);
    Json::Value params;
    VTRYJson::Parse(launch.toStdString(), params);
    auto window = OpenWindow();
    window->Activate();
    window->GetLayoutCmb()->SetCurIdxByKey(108, false);
    QCOMPARE(window->GetCurLayoutId(), 108);
    window->LaunchCustom(params);
    QVERIFY(window->GetCheckLayoutReqId() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCheckLayoutReqId(), 0, kWaitMs);
    QTEST(window->GetCurLayoutId(), "layout");
    QTEST(window->GetLayoutCmb()->GetCurrentKey().toInt(), "layout");
    QTEST(!MessageBoxes().isEmpty(), "message");
}

void TestTimelineSim::mediaDescriptionAndDownload()
{
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    const TlViewData &channel = window->GetViewDataList()[0];
    QVERIFY(!channel.filteredRecList.isEmpty());
    // The day's first recording of camera 1 is one of the server's recording list; the server's
    // answer comes newest first and is kept oldest first.
    const TlRecInfo rec = channel.filteredRecList.first();
    for (const TlRecInfo &other : channel.filteredRecList) {
        QVERIFY(other.startTime >= rec.startTime);
    }
    const Json::Value listed = m_sim.Control("GET", QStringLiteral("/__sim/reclist/state"))["data"]["events"];
    const auto held = std::find_if(listed.begin(), listed.end(), [&rec](const Json::Value &one) {
        return one["id"].asInt() == rec.id && one["cameraId"].asInt() == 1;
    });
    QVERIFY(held != listed.end());
    const sMediaInfo info = window->CreateMediaInfo(rec, 1500, 0);
    QCOMPARE(info.itemType, LAYOUT_ITEM_CAMERA);
    QCOMPARE(info.cameraId, 1);
    QCOMPARE(info.serverId, 0);
    QCOMPARE(info.cameraName, QStringLiteral("Lobby"));
    QCOMPARE(info.recInfo.recordingId, rec.id);
    QCOMPARE(info.recInfo.seekMs, 1500);
    QCOMPARE(info.recInfo.offsetMs, 0);
    QCOMPARE(static_cast<qint64>(info.recInfo.startTime), rec.fileStartTime);
    QCOMPARE(info.streamInfo.GetStreamProfile(CAM_PROFILE_BALANCED).width, 640);
    QVERIFY(info.websocket);
    QVERIFY(!info.stopWhenEOF);
    QVERIFY(!info.reverse);
    window->SetReverseForTest(true);
    QVERIFY(window->CreateMediaInfo(rec, 0, 0).reverse);
    window->SetReverseForTest(false);

    const auto openedDownload = [] {
        BorvClipsDownloadWidget *clip = nullptr;
        for (QWidget *w : QApplication::allWidgets()) {
            if (auto *found = qobject_cast<BorvClipsDownloadWidget *>(w)) {
                clip = found;
            }
        }
        return clip;
    };
    // The download of the focused channel's current recording weighs what the server's file
    // does: the day list gives the size in kB, the recording list the same file in MB (a size
    // taken for MiB asked a thousand times the space, which a full disk then refused).
    TlViewData &focused = window->ViewDataListRef()[0];
    focused.curRecIdx = 0;
    window->SlotDownload();
    BorvClipsDownloadWidget *listedClip = openedDownload();
    QVERIFY(listedClip);
    const double listedBytes = (*held)["eventSize"].asDouble() * 1048576.0;
    QVERIFY(listedBytes > 0);
    const double weighed = double(listedClip->GetDownloadInfo().m_FileSizeByte);
    // (Either may still be the server's estimate before its clip was made: within a factor 2.)
    QVERIFY2(weighed > 0.5 * listedBytes && weighed < 2 * listedBytes,
             qPrintable(QStringLiteral("%1 bytes for a recording of %2").arg(weighed).arg(listedBytes)));
    listedClip->close();
    QTRY_VERIFY(!openedDownload());

    // 3000 MiB is beyond 32 bits.
    focused.filteredRecList[0].eventSize = 3000 * 1024;
    window->SlotDownload();
    BorvClipsDownloadWidget *clip = openedDownload();
    QVERIFY(clip);
    const DownloadInfo &download = clip->GetDownloadInfo();
    QCOMPARE(download.m_FileSizeByte, 3000LL * 1048576LL);
    QCOMPARE(download.m_JsonParams["eventId"].asInt(), rec.id);
    QCOMPARE(download.m_JsonParams["camId"].asInt(), 1);
    QCOMPARE(download.m_JsonParams["recEvtType"].asInt(), 0);
    QCOMPARE(download.m_CrvId, 0);
    QVERIFY2(download.m_FileName.startsWith(QStringLiteral("Lobby - ")), qPrintable(download.m_FileName));
    clip->close();
}

namespace {
// A clock shift of 2024 in the process's zone: its local day and the hour of the day's last
// second before it (the first of the two hours of a shift back).
struct ClockShift
{
    QDate day;
    int hour = -1;
};

ClockShift ShiftOf2024(bool forward)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const auto shifts = zone.transitions(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC),
                                         QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
    for (const QTimeZone::OffsetData &shift : shifts) {
        if ((shift.daylightTimeOffset > 0) == forward) {
            const QDateTime before = shift.atUtc.addSecs(-1).toTimeZone(zone);
            return {before.date(), before.time().hour()};
        }
    }
    return {};
}
}  // namespace

void TestTimelineSim::dayOf23Hours()
{
    const ClockShift forward = ShiftOf2024(true);
    const ClockShift back = ShiftOf2024(false);
    if (!forward.day.isValid() || !back.day.isValid()) {
        QSKIP("The zone of the run keeps its clock all year.");
    }
    // The server's days up to noon (UTC) of the day after the shift forward.
    QVERIFY(ListDaysUpTo(QDateTime(forward.day.addDays(1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch()));
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    window->GetDatePicker()->SetSelectedDate(forward.day);
    QVERIFY(WaitLoaded(window.get()));
    QCOMPARE(window->GetDayHours(), 23);
    QCOMPARE(window->GetDstHour(), forward.hour);
    QCOMPARE(window->GetSlider()->maximum(), 82800);
    // Midnight of the day in the server's zone, on the client's clock when it shows client time
    // (the server's clock runs apart from it by the session's time difference).
    const TimeInfo *time = GlobalStore::GetTimeInfo();
    const qint64 midnight =
        QDateTime(forward.day, QTime(0, 0), QTimeZone::systemTimeZone()).toSecsSinceEpoch();
    QCOMPARE(window->GetDayStartTs(), midnight - (time->IsUseClientTime() ? time->GetTimeDiff() : 0));
    const Json::Value requests = Requests();
    const Json::Value &last = requests[requests.size() - 1];
    QCOMPARE(last["to"].asInt64() - last["from"].asInt64(), Json::Int64(82800));
    // The widest level shows the 23 hours: the hour after the shift follows the one before it
    // (0, 1, 3, 4 ...), and the master bar holds the day's recordings.
    QCOMPARE(window->GetHourDigits()->GetText(forward.hour + 1),
             QStringLiteral("%1").arg(forward.hour + 2, 2, 10, QLatin1Char('0')));
    QVERIFY(!window->GetMasterBar()->GetSpanRegion(EVENT_REC_CONT).isEmpty());
    // The same day again changes nothing.
    const int before = static_cast<int>(requests.size());
    window->SlotDateSelected(forward.day);
    QCOMPARE(static_cast<int>(Requests().size()), before);
    // A 25-hour day: the hour of the shift back is shown twice.
    window->GetDatePicker()->SetSelectedDate(back.day);
    QVERIFY(WaitLoaded(window.get()));
    QCOMPARE(window->GetDayHours(), 25);
    QCOMPARE(window->GetSlider()->maximum(), 90000);
    QCOMPARE(window->GetHourDigits()->GetText(back.hour + 1),
             QStringLiteral("%1").arg(back.hour, 2, 10, QLatin1Char('0')));
}

void TestTimelineSim::barsAndZoom()
{
    // The server's days up to noon (UTC) of the day after the plain day.
    QVERIFY(
        ListDaysUpTo(QDateTime(kTimelineSimPlainDay.addDays(1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch()));
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    // A day of 24 hours (today may be one of 23 or 25 here).
    window->GetDatePicker()->SetSelectedDate(kTimelineSimPlainDay);
    QVERIFY(WaitLoaded(window.get()));
    // The focused channel's bar is the only one shown, beside the master bar.
    int shown = 0;
    for (const TlViewData &data : window->GetViewDataList()) {
        shown += data.timelineBar->isVisible() ? 1 : 0;
    }
    QCOMPARE(shown, 1);
    QVERIFY(window->GetViewDataList()[0].timelineBar->isVisible());
    QVERIFY(!window->GetViewDataList()[0].timelineBar->GetSpanRegion(EVENT_REC_MD).isEmpty());
    QVERIFY(!window->GetScrollBar()->isVisible());
    QVERIFY(!window->GetZoomOutBtn()->isEnabled());
    for (int i = 0; i < 7; ++i) {
        window->SlotIncreaseTimespan();
    }
    QCOMPARE(window->GetSpanLevel(), 5);
    QVERIFY(!window->GetZoomInBtn()->isEnabled());
    QVERIFY(window->GetScrollBar()->isVisible());
    QCOMPARE(window->GetScrollBar()->maximum(), 23);
    // One hour at 22:00: camera 1's last recording fills it; the labels read 22 and 23.
    window->GetScrollBar()->setValue(22);
    QCOMPARE(window->GetMasterBar()->GetMinTime(), 22 * 3600);
    QCOMPARE(window->GetMasterBar()->GetMaxTime(), 23 * 3600);
    QCOMPARE(window->GetHourDigits()->GetText(22), QStringLiteral("22"));
    QVERIFY(window->GetHourDigits()->IsShown(23));
    QVERIFY(!window->GetHourDigits()->IsShown(21));
    // Between the hours, the minutes of every small tick.
    QStringList minutes;
    for (int i = 0; i <= 12; ++i) {
        if (window->GetMinuteLabel(i)->isVisible()) {
            minutes << window->GetMinuteLabel(i)->text();
        }
    }
    QCOMPARE(minutes.join(QLatin1Char(' ')), QStringLiteral("05 10 15 20 25 30 35 40 45 50 55"));
    const QString shots = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        window->grab().save(shots + QStringLiteral("/timeline-finest-zoom.png"));
    }
    // The pointer over the bars shows the time tip with the time under it.
    const QPoint bar = window->GetMasterBar()->mapTo(window.get(), window->GetMasterBar()->rect().center());
    QMouseEvent move(QEvent::MouseMove, bar, window->mapToGlobal(bar), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    QVERIFY(window->IsTipActive());
    QVERIFY(window->GetTimeTip()->isVisible());
    QVERIFY(window->GetTimeTip()->text().startsWith(QStringLiteral("22:")));
    for (int i = 0; i < 7; ++i) {
        window->SlotDecreaseTimespan();
    }
    QCOMPARE(window->GetSpanLevel(), 0);
    QVERIFY(!window->GetScrollBar()->isVisible());
}

void TestTimelineSim::scaleMadeLate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<int>("scroll");
    const QDate plain(2024, 5, 14);
    QTest::newRow("whole day") << plain << QList<int>{0} << 0;
    QTest::newRow("one hour at 22:00") << plain << QList<int>{5} << 22;
    QTest::newRow("two hours at 10:00") << plain << QList<int>{4} << 10;
    QTest::newRow("every level in, then the whole day") << plain << QList<int>{1, 2, 3, 4, 5, 0} << 0;
    QTest::newRow("fine, then coarse at 06:00") << plain << QList<int>{5, 2} << 6;
    QTest::newRow("23-hour day") << QDate(2024, 3, 31) << QList<int>{0} << 0;
    QTest::newRow("25-hour day, two hours at 02:00") << QDate(2024, 10, 27) << QList<int>{0, 4} << 2;
}

void TestTimelineSim::scaleMadeLate()
{
    QFETCH(QDate, date);
    QFETCH(QList<int>, levels);
    QFETCH(int, scroll);
    // One window asks for every part of its scale before anything is shown; the other makes
    // them as its levels need them. After the same steps both show the same scale.
    std::unique_ptr<TimelineWidget> atOnce(new TimelineWidget(0, nullptr));
    for (int i = 0; i < TlTimeScale::kTickCount; ++i) {
        QVERIFY(atOnce->GetMinuteLabel(i));
    }
    QVERIFY(!atOnce->GetMinuteLabel(TlTimeScale::kTickCount));
    atOnce->resize(1280, 700);
    atOnce->show();
    auto late = OpenWindow();
    for (TimelineWidget *window : {atOnce.get(), late.get()}) {
        window->Activate();
        QVERIFY(WaitLoaded(window));
        window->GetDatePicker()->SetSelectedDate(date);
        QVERIFY(WaitLoaded(window));
        for (int level : levels) {
            while (window->GetSpanLevel() < level) {
                window->SlotIncreaseTimespan();
            }
            while (window->GetSpanLevel() > level) {
                window->SlotDecreaseTimespan();
            }
        }
        window->GetScrollBar()->setValue(scroll);
    }
    QCOMPARE(late->GetDayHours(), atOnce->GetDayHours());
    // What a person sees of a part: shown or not, and where and what when shown.
    auto seen = [](QWidget *part) {
        if (!part->isVisible()) {
            return QStringLiteral("hidden");
        }
        const QRect r = part->geometry();
        auto *label = qobject_cast<QLabel *>(part);
        return QStringLiteral("%1,%2 %3x%4 %5 %6")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .arg(label ? label->text() : QString())
            .arg(part->palette().color(part->foregroundRole()).name());
    };
    int shown = 0;
    for (int i = 0; i < TlTimeScale::kTickCount; ++i) {
        QCOMPARE(seen(late->GetMinuteLabel(i)), seen(atOnce->GetMinuteLabel(i)));
    }
    QCOMPARE(seen(late->GetScaleTicks()), seen(atOnce->GetScaleTicks()));
    QVERIFY(late->GetScaleTicks()->GetTicks() == atOnce->GetScaleTicks()->GetTicks());
    shown = late->GetScaleTicks()->GetTicks().size();
    QCOMPARE(seen(late->GetHourDigits()), seen(atOnce->GetHourDigits()));
    for (int i = 0; i < TlTimeScale::kDigitCount; ++i) {
        QCOMPARE(late->GetHourDigits()->GetText(i), atOnce->GetHourDigits()->GetText(i));
    }
    QCOMPARE(late->GetHourDigits()->grab().toImage(), atOnce->GetHourDigits()->grab().toImage());
    QVERIFY(shown > 0);
    // The late parts lie under the slider, as the ones made with the panel do.
    const QList<QObject *> &order = late->GetSlider()->parentWidget()->children();
    const int slider = order.indexOf(late->GetSlider());
    for (int i = 0; i < TlTimeScale::kTickCount; ++i) {
        QVERIFY(order.indexOf(static_cast<QObject *>(late->GetMinuteLabel(i))) < slider);
    }
}

void TestTimelineSim::hourDigitsLookAsLabels_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("scroll");
    // The digits' font size in pixels (the panel's sheet gives 11, whose digits are cut at their
    // boxes' edges); another size is set on the digits themselves.
    QTest::addColumn<int>("fontPx");
    QTest::newRow("whole day") << QDate(2024, 5, 14) << 0 << 0 << 11;
    QTest::newRow("two hours at 10:00") << QDate(2024, 5, 14) << 4 << 10 << 11;
    QTest::newRow("one hour at 22:00") << QDate(2024, 5, 14) << 5 << 22 << 11;
    QTest::newRow("23-hour day") << QDate(2024, 3, 31) << 0 << 0 << 11;
    QTest::newRow("25-hour day") << QDate(2024, 10, 27) << 0 << 0 << 11;
    QTest::newRow("small digits that fit their boxes") << QDate(2024, 5, 14) << 0 << 0 << 7;
    QTest::newRow("large digits") << QDate(2024, 5, 14) << 4 << 10 << 16;
}

void TestTimelineSim::hourDigitsLookAsLabels()
{
    QFETCH(QDate, date);
    QFETCH(int, level);
    QFETCH(int, scroll);
    QFETCH(int, fontPx);
    // The painted hour numbers look as a label for each digit, in its box and styled as the
    // scale's labels were, would show them; in each font, the digits being laid out once per
    // font for the process.
    const QString sheet = QStringLiteral("color: #676C70; font: %1px;").arg(fontPx);
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    window->GetDatePicker()->SetSelectedDate(date);
    QVERIFY(WaitLoaded(window.get()));
    while (window->GetSpanLevel() < level) {
        window->SlotIncreaseTimespan();
    }
    window->GetScrollBar()->setValue(scroll);
    QWidget *panel = window->GetTimelinePanel();
    TlHourDigits *digits = window->GetHourDigits();
    QVERIFY(!digits->GetHours().isEmpty());
    if (fontPx != 11) {
        digits->setStyleSheet(sheet);
    }
    const QRect column = digits->geometry() & panel->rect();
    QVERIFY(column.height() > 100);
    const QImage painted = panel->grab(column).toImage();
    digits->hide();
    QVERIFY(panel->grab(column).toImage() != painted);
    for (const TlHourDigits::Hour &hour : digits->GetHours()) {
        const QPair<QRect, int> boxes[] = {{TlHourDigits::TensRect(hour.offset), hour.hour / 10 % 10},
                                           {TlHourDigits::UnitsRect(hour.offset), hour.hour % 10}};
        for (const auto &box : boxes) {
            auto *label = new QLabel(QString::number(box.second), panel);
            label->setStyleSheet(sheet);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->setAlignment(Qt::AlignCenter);
            label->setGeometry(box.first);
            label->stackUnder(window->GetSlider());
            label->show();
        }
    }
    QCOMPARE(panel->grab(column).toImage(), painted);
}

void TestTimelineSim::scaleTicksLookAsTickWidgets_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("scroll");
    QTest::newRow("whole day") << QDate(2024, 5, 14) << 0 << 0;
    QTest::newRow("eight hours at 08:00, small ticks") << QDate(2024, 5, 14) << 2 << 8;
    QTest::newRow("one hour at 22:00") << QDate(2024, 5, 14) << 5 << 22;
    QTest::newRow("25-hour day") << QDate(2024, 10, 27) << 0 << 0;
}

void TestTimelineSim::scaleTicksLookAsTickWidgets()
{
    QFETCH(QDate, date);
    QFETCH(int, level);
    QFETCH(int, scroll);
    // The painted ticks look as a tick widget for each, where the scale placed its widgets.
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    window->GetDatePicker()->SetSelectedDate(date);
    QVERIFY(WaitLoaded(window.get()));
    while (window->GetSpanLevel() < level) {
        window->SlotIncreaseTimespan();
    }
    window->GetScrollBar()->setValue(scroll);
    QWidget *panel = window->GetTimelinePanel();
    TlScaleTicks *ticks = window->GetScaleTicks();
    const QVector<TlScaleTicks::Tick> shown = ticks->GetTicks();
    QVERIFY(shown.size() > 10);
    bool small = false;
    for (const TlScaleTicks::Tick &tick : shown) {
        small = small || !tick.large;
    }
    QCOMPARE(small, level >= 1);
    const QRect column = QRect(24, 0, 20, panel->height());
    const QImage painted = panel->grab(column).toImage();
    ticks->hide();
    QVERIFY(panel->grab(column).toImage() != painted);
    for (const TlScaleTicks::Tick &tick : shown) {
        auto *bar = new BorvScaleBar(panel, tick.large);
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->move(TlScaleTicks::TickRect(tick).topLeft());
        bar->stackUnder(window->GetSlider());
        bar->show();
    }
    QCOMPARE(panel->grab(column).toImage(), painted);
}

void TestTimelineSim::skinImagesLookAsTheirSheets_data()
{
    // Which painted pieces (by image file, or by colour for an empty image column, in the parent
    // of that name) and the style sheet each of them carried (%1: the image's path).
    QTest::addColumn<QString>("image");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("timeline panel's shadow")
        << "/shadow/shadow_left.png" << QColor() << "TimelinePanel" << 1
        << "QWidget{background-color: transparent; border-image: url(%1);}";
    QTest::newRow("all cameras icon") << "/icon_camera_all.png" << QColor() << "TimelinePanel" << 1
                                      << "QWidget{border-image: url(%1); background: none;}";
    QTest::newRow("one camera icon") << "/icon_camera_one.png" << QColor() << "TimelinePanel" << 1
                                     << "QWidget{border-image: url(%1); background: none;}";
    QTest::newRow("dash line") << "/tooltips_dashline.png" << QColor() << "TimelinePanel" << 1
                               << "QWidget{background: none; border-image: url(%1);}";
    QTest::newRow("zoom buttons' separator") << QString() << QColor(0xBE, 0xBE, 0xBE) << "TimelinePanel" << 1
                                             << "QWidget{background-color: #BEBEBE; border: 0px;}";
    QTest::newRow("layout options' dividers")
        << QString() << QColor(0xCC, 0xCC, 0xCC) << QString() << 3 << "QWidget{border:1px solid #CCCCCC;}";
}

void TestTimelineSim::skinImagesLookAsTheirSheets()
{
    QFETCH(QString, image);
    QFETCH(QColor, fill);
    QFETCH(QString, parentName);
    QFETCH(int, count);
    QFETCH(QString, sheet);
    // Each piece looks, in its place, as a plain widget carrying its old sheet there.
    auto window = OpenWindow();
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    // The dash line is made when first shown or asked for.
    QVERIFY(window->GetDashLine());
    QList<TlSkinImage *> pieces;
    for (TlSkinImage *piece : window->findChildren<TlSkinImage *>()) {
        const bool same = image.isEmpty() ? piece->GetFill() == fill : piece->GetImagePath().endsWith(image);
        if (same && (parentName.isEmpty() || piece->parentWidget()->objectName() == parentName)) {
            pieces << piece;
        }
    }
    QCOMPARE(pieces.size(), count);
    for (TlSkinImage *piece : qAsConst(pieces)) {
        QWidget *parent = piece->parentWidget();
        piece->show();
        const QRect place = piece->geometry();
        QVERIFY(!place.isEmpty());
        const QImage painted = parent->grab(place).toImage();
        piece->hide();
        QVERIFY2(parent->grab(place).toImage() != painted, "the piece paints nothing");
        auto *old = new QWidget(parent);
        old->setAttribute(Qt::WA_StyledBackground);
        old->setAttribute(Qt::WA_TransparentForMouseEvents);
        old->setStyleSheet(image.isEmpty() ? sheet : sheet.arg(piece->GetImagePath()));
        old->setGeometry(place);
        old->stackUnder(piece);
        old->show();
        QCOMPARE(parent->grab(place).toImage(), painted);
        delete old;
    }
}

void TestTimelineSim::sidePanelsOpenWithTheWindow_data()
{
    // 0: the window's least size.
    QTest::addColumn<int>("height");
    // The layout, filter and seek panels, open or not.
    QTest::addColumn<QList<bool>>("open");
    QTest::newRow("least size: the seek panel closes") << 0 << QList<bool>{true, true, false};
    QTest::newRow("tall: all open") << 1000 << QList<bool>{true, true, true};
    // A window fitted to a desktop lower than its least size (scale 2 on a full-HD screen has
    // 500 px): the column scrolls and its panels open as at the least size.
    QTest::newRow("fitted to a low desktop: as at the least size") << 500 << QList<bool>{true, true, false};
}

void TestTimelineSim::sidePanelsOpenWithTheWindow()
{
    QFETCH(int, height);
    QFETCH(QList<bool>, open);
    // The column sets its panels while the window is not laid out yet and opens or closes them
    // by their contents' heights once it is: the first frame shows the layout and filter panels
    // closed and the seek panel open, then they slide. Every panel's rows are shown at opening,
    // at the least size too: none is a part a window could make when it is first asked for.
    std::unique_ptr<TimelineWidget> window(new TimelineWidget(0, nullptr));
    const int least = window->minimumHeight();
    if (height > 0 && height < least) {
        // As the opening leaves a window fitted to a smaller desktop.
        window->setMinimumHeight(height);
    }
    window->resize(1280, height > 0 ? height : window->minimumHeight());
    window->show();
    QCOMPARE(window->height(), height > 0 ? height : window->minimumSize().height());
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    const QList<BorvPanel *> panels{window->GetLayoutPanel(), window->GetFilterPanel(), window->GetSeekPanel()};
    auto states = [&panels] {
        QStringList seen;
        for (BorvPanel *panel : panels) {
            seen << QStringLiteral("%1 %2, body %3 of %4")
                        .arg(panel->GetTitle())
                        .arg(panel->IsCollapsed() ? "closed" : "open")
                        .arg(panel->GetBodyWidget()->height())
                        .arg(panel->GetPanelContentHeight());
        }
        return seen.join(QStringLiteral("; "));
    };
    // Each panel as expected, its slide over and the column laid out around it.
    auto settled = [&panels, &open] {
        for (int i = 0; i < panels.size(); ++i) {
            BorvPanel *panel = panels[i];
            if (panel->IsCollapsed() == open[i] ||
                panel->GetBodyWidget()->height() != (open[i] ? panel->GetPanelContentHeight() : 0) ||
                panel->height() != panel->GetPanelHeight() || !panel->isVisible()) {
                return false;
            }
        }
        return true;
    };
    QVERIFY2(QTest::qWaitFor(settled, kWaitMs), qPrintable(states()));
    // The column scrolls only in a window lower than its least size.
    QCOMPARE(window->GetLeftPanel()->height() > window->GetLeftPanel()->parentWidget()->height(),
             window->height() < least);
}

namespace TimelineSimFile {
// Counts the style changes sent to widgets that already hold widgets: one that is moved under
// another styled parent once built takes its style again, its whole tree with it (a widget is
// given its style as it is made, before it has any part).
class StyleChangeCount : public QObject
{
public:
    QHash<QObject *, int> counts;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange && watched->isWidgetType() &&
            watched->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            ++counts[watched];
        }
        return false;
    }
};
}  // namespace TimelineSimFile

void TestTimelineSim::leftColumnStyledOnce()
{
    // The column is made inside its scroll area: none of its buttons, fields and panels takes
    // its style again by a move there once built (it was half the window's construction).
    TimelineSimFile::StyleChangeCount changes;
    qApp->installEventFilter(&changes);
    std::unique_ptr<TimelineWidget> window(new TimelineWidget(0, nullptr));
    qApp->removeEventFilter(&changes);
    auto *column = window->findChild<QWidget *>(QStringLiteral("TimelineLeftPanel"));
    QVERIFY(column);
    const QList<QWidget *> parts = column->findChildren<QWidget *>();
    QVERIFY(parts.size() > 20);
    QStringList restyled;
    for (QWidget *part : parts) {
        if (changes.counts.value(part) > 0) {
            restyled << QStringLiteral("%1 %2").arg(part->metaObject()->className(), part->objectName());
        }
    }
    QVERIFY2(restyled.isEmpty(), qPrintable(restyled.join(QStringLiteral(", "))));
}

void TestTimelineSim::playbackButtonsMadeLate_data()
{
    // Steps: 'p' playing, 's' stopped, 'z' paused, 'r' reverse, 'f' forward, 'x' reset.
    QTest::addColumn<QString>("steps");
    QTest::newRow("stopped as opened") << QString();
    QTest::newRow("playing") << QStringLiteral("p");
    QTest::newRow("playing in reverse") << QStringLiteral("pr");
    QTest::newRow("reverse while stopped, then playing") << QStringLiteral("rp");
    QTest::newRow("playing, paused") << QStringLiteral("pz");
    QTest::newRow("played in reverse, stopped, forward") << QStringLiteral("prsf");
    QTest::newRow("reverse, reset, playing") << QStringLiteral("rxp");
    QTest::newRow("playing, reset") << QStringLiteral("px");
}

void TestTimelineSim::playbackButtonsMadeLate()
{
    QFETCH(QString, steps);
    // One window asks for every playback button and the live-mode toggle as it is made; the
    // other makes the skips, pause, the directions and the toggle when they are first shown or
    // asked for. After the same steps both show the same buttons in the same places and states.
    std::unique_ptr<TimelineWidget> atOnce(new TimelineWidget(0, nullptr));
    for (int i = 0; i < TimelineWidget::BTN_COUNT; ++i) {
        QVERIFY(atOnce->GetPlaybackButton(i));
    }
    QVERIFY(atOnce->GetLiveModeBtn());
    std::unique_ptr<TimelineWidget> late(new TimelineWidget(0, nullptr));
    for (TimelineWidget *window : {atOnce.get(), late.get()}) {
        window->resize(1280, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (QChar step : steps) {
            switch (step.toLatin1()) {
            case 'p':
                window->UpdatePlayerStatus(TL_STATUS_PLAYING);
                break;
            case 's':
                window->UpdatePlayerStatus(TL_STATUS_STOPPED);
                break;
            case 'z':
                window->UpdatePlayerStatus(TL_STATUS_PAUSED);
                break;
            case 'r':
            case 'f':
                window->SetReverse(step == QLatin1Char('r'));
                break;
            default:
                window->ResetUi();
                break;
            }
        }
        QCoreApplication::sendPostedEvents();
    }
    auto seen = [](QAbstractButton *button) {
        const QRect r = button->isVisible() ? button->geometry() : QRect();
        return QStringLiteral("%1 %2,%3 %4x%5 checked %6 enabled %7 tip \"%8\" text \"%9\"")
            .arg(button->isVisible() ? "shown" : "hidden")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .arg(button->isChecked())
            .arg(button->isEnabled())
            .arg(button->toolTip(), button->text());
    };
    // The row's order, each button by its number (-1 a stretch), once every button is made.
    auto row = [](TimelineWidget *window) {
        QList<QWidget *> buttons;
        for (int b = 0; b < TimelineWidget::BTN_COUNT; ++b) {
            buttons << window->GetPlaybackButton(b);
        }
        QWidget *play = window->GetPlaybackButton(TimelineWidget::BTN_PLAY);
        QLayout *column = play->parentWidget()->layout();
        for (int i = 0; i < column->count(); ++i) {
            QLayout *line = column->itemAt(i)->layout();
            if (line && line->indexOf(play) >= 0) {
                QList<int> order;
                for (int j = 0; j < line->count(); ++j) {
                    QWidget *widget = line->itemAt(j)->widget();
                    order << (widget ? buttons.indexOf(widget) : -1);
                }
                return order;
            }
        }
        return QList<int>();
    };
    QCOMPARE(row(late.get()), row(atOnce.get()));
    for (int i = 0; i < TimelineWidget::BTN_COUNT; ++i) {
        QPushButton *made = late->GetPlaybackButton(i);
        QPushButton *reference = atOnce->GetPlaybackButton(i);
        QCOMPARE(made->parentWidget(), late->GetPlaybackButton(TimelineWidget::BTN_PLAY)->parentWidget());
        QCOMPARE(seen(made), seen(reference));
        if (reference->isVisible()) {
            QCOMPARE(made->grab().toImage(), reference->grab().toImage());
        }
    }
    QCOMPARE(seen(late->GetLiveModeBtn()), seen(atOnce->GetLiveModeBtn()));
    QCOMPARE(late->GetLiveModeBtn()->objectName(), atOnce->GetLiveModeBtn()->objectName());
    // Asked for now, the buttons and the toggle answer as the ones made at once: a direction
    // clicked turns the window, the toggle's state reaches its tip.
    for (TimelineWidget *window : {atOnce.get(), late.get()}) {
        window->GetPlaybackButton(TimelineWidget::BTN_REVERSE)->click();
        window->GetLiveModeBtn()->click();
    }
    QCOMPARE(late->IsReverse(), atOnce->IsReverse());
    QVERIFY(late->IsReverse());
    for (int i : {TimelineWidget::BTN_REVERSE, TimelineWidget::BTN_FORWARD}) {
        QCOMPARE(seen(late->GetPlaybackButton(i)), seen(atOnce->GetPlaybackButton(i)));
    }
    QCOMPARE(seen(late->GetLiveModeBtn()), seen(atOnce->GetLiveModeBtn()));
}

void TestTimelineSim::hoverPartsMadeLate_data()
{
    // Steps: "over:<y>" the pointer over the bars at that height of the panel, "away" the
    // pointer off the panel, "zoom" one level finer, "scroll:<hour>", "reset" the window's look.
    QTest::addColumn<QStringList>("steps");
    // Whether a window that makes them late has made them after the steps.
    QTest::addColumn<bool>("made");
    QTest::newRow("never pointed at") << QStringList() << false;
    QTest::newRow("zoomed and scrolled, never pointed at") << QStringList{"zoom", "scroll:5"} << false;
    QTest::newRow("over the bars") << QStringList{"over:200"} << true;
    QTest::newRow("over, then away") << QStringList{"over:200", "away"} << true;
    QTest::newRow("over, then scrolled while shown")
        << QStringList{"zoom", "over:150", "scroll:3", "over:90"} << true;
    QTest::newRow("scrolled, then over") << QStringList{"zoom", "scroll:7", "over:300"} << true;
    QTest::newRow("over, then reset") << QStringList{"over:120", "reset"} << true;
}

void TestTimelineSim::hoverPartsMadeLate()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, made);
    // One window asks for its time tip and dash line as it is made, the other makes them when
    // the pointer first comes over the bars or a getter asks: after the same steps both show,
    // read, sit and stack alike.
    QStringList seen[2];
    QImage pictures[2];
    for (int run = 0; run < 2; ++run) {
        const bool atOnce = run == 0;
        std::unique_ptr<TimelineWidget> window(new TimelineWidget(0, nullptr));
        if (atOnce) {
            QVERIFY(window->GetTimeTip());
        }
        window->resize(1280, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Activate();
        QVERIFY(WaitLoaded(window.get()));
        QWidget *panel = window->GetTimelinePanel();
        const int barX = window->GetMasterBar()->geometry().center().x();
        auto move = [&window](const QPoint &at) {
            QMouseEvent event(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(window.get(), &event);
        };
        for (const QString &step : steps) {
            const int value = step.section(QLatin1Char(':'), 1).toInt();
            if (step.startsWith(QLatin1String("over:"))) {
                move(panel->mapTo(window.get(), QPoint(barX, value)));
            } else if (step == QLatin1String("away")) {
                move(panel->mapTo(window.get(), QPoint(panel->width() + 300, 100)));
            } else if (step == QLatin1String("zoom")) {
                window->SlotIncreaseTimespan();
            } else if (step.startsWith(QLatin1String("scroll:"))) {
                window->GetScrollBar()->setValue(value);
            } else {
                window->ResetUi();
            }
            QCoreApplication::processEvents();
        }
        if (!atOnce) {
            QCOMPARE(window->AreHoverPartsMade(), made);
        }
        // How many of its shown siblings are stacked above it.
        auto above = [](QWidget *widget) {
            const QObjectList siblings = widget->parentWidget()->children();
            int count = 0;
            for (int i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
                count +=
                    siblings[i]->isWidgetType() && static_cast<QWidget *>(siblings[i])->isVisible() ? 1 : 0;
            }
            return count;
        };
        auto where = [](QWidget *widget) {
            const QRect r = widget->isVisible() ? widget->geometry() : QRect();
            return QStringLiteral("%1 %2,%3 %4x%5")
                .arg(widget->isVisible() ? "shown" : "hidden")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };
        QLabel *tip = window->GetTimeTip();
        QWidget *line = window->GetDashLine();
        QCOMPARE(tip->parentWidget(), panel->parentWidget());
        QCOMPARE(line->parentWidget(), panel);
        seen[run] << QStringLiteral("tip %1, text \"%2\", %3 above it")
                         .arg(where(tip), tip->text())
                         .arg(tip->isVisible() ? above(tip) : 0)
                  << QStringLiteral("line %1, %2 above it")
                         .arg(where(line))
                         .arg(line->isVisible() ? above(line) : 0)
                  << QStringLiteral("tip active %1").arg(window->IsTipActive());
        pictures[run] = tip->grab().toImage();
    }
    QCOMPARE(seen[1], seen[0]);
    QCOMPARE(pictures[1], pictures[0]);
}

void TestTimelineSim::scrollBarMadeLate_data()
{
    // Steps: "in" one level finer, "out" one coarser, "wheel:<angle>" over the panel,
    // "scroll:<hour>", "over:<y>" the pointer over the bars, "reset" the window's look.
    QTest::addColumn<QStringList>("steps");
    // Whether a window that makes it late has made it after the steps.
    QTest::addColumn<bool>("made");
    QTest::newRow("the whole day") << QStringList() << false;
    QTest::newRow("wheeled over the whole day") << QStringList{"wheel:-120", "wheel:120"} << false;
    QTest::newRow("one level finer") << QStringList{"in"} << true;
    QTest::newRow("finer, scrolled, wheeled") << QStringList{"in", "in", "scroll:6", "wheel:-120"} << true;
    QTest::newRow("pointed at, then finer") << QStringList{"over:150", "in", "over:200"} << true;
    QTest::newRow("finer, back to the day, wheeled")
        << QStringList{"in", "scroll:4", "out", "wheel:-120"} << true;
    QTest::newRow("finer, then reset") << QStringList{"in", "in", "scroll:9", "reset"} << true;
}

void TestTimelineSim::scrollBarMadeLate()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, made);
    // One window asks for its scroll bar as it is made, the other makes it when a finer level
    // first shows it: after the same steps both bars show, scroll and stack alike, and the two
    // panels show the same hours.
    QStringList seen[2];
    QImage pictures[2];
    for (int run = 0; run < 2; ++run) {
        const bool atOnce = run == 0;
        std::unique_ptr<TimelineWidget> window(new TimelineWidget(0, nullptr));
        if (atOnce) {
            QVERIFY(window->GetScrollBar());
        }
        window->resize(1280, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Activate();
        QVERIFY(WaitLoaded(window.get()));
        QWidget *panel = window->GetTimelinePanel();
        const int barX = window->GetMasterBar()->geometry().center().x();
        for (const QString &step : steps) {
            const int value = step.section(QLatin1Char(':'), 1).toInt();
            const QPoint at = panel->mapTo(window.get(), QPoint(barX, value > 0 ? value : 200));
            if (step == QLatin1String("in")) {
                window->SlotIncreaseTimespan();
            } else if (step == QLatin1String("out")) {
                window->SlotDecreaseTimespan();
            } else if (step.startsWith(QLatin1String("wheel:"))) {
                QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, value), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(window.get(), &wheel);
            } else if (step.startsWith(QLatin1String("scroll:"))) {
                window->GetScrollBar()->setValue(value);
            } else if (step.startsWith(QLatin1String("over:"))) {
                QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(window.get(), &move);
            } else {
                window->ResetUi();
            }
            QCoreApplication::processEvents();
        }
        if (!atOnce) {
            QCOMPARE(window->IsScrollBarMade(), made);
        }
        QStringList hours;
        for (const TlHourDigits::Hour &hour : window->GetHourDigits()->GetHours()) {
            hours << QString::number(hour.hour);
        }
        seen[run] << QStringLiteral("level %1, first hour %2, hours %3")
                         .arg(window->GetSpanLevel())
                         .arg(window->GetFirstVisibleHour())
                         .arg(hours.join(QLatin1Char(' ')));
        BorvScrollBar *bar = window->GetScrollBar();
        QCOMPARE(bar->parentWidget(), panel);
        const QObjectList siblings = panel->children();
        int above = 0;
        for (int i = siblings.indexOf(bar) + 1; i < siblings.size(); ++i) {
            above += siblings[i]->isWidgetType() && static_cast<QWidget *>(siblings[i])->isVisible() ? 1 : 0;
        }
        const QRect r = bar->isVisible() ? bar->geometry() : QRect();
        seen[run] << QStringLiteral("bar %1 %2,%3 %4x%5, %6..%7 at %8 by %9, %10 shown above it")
                         .arg(bar->isVisible() ? "shown" : "hidden")
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(bar->minimum())
                         .arg(bar->maximum())
                         .arg(bar->value())
                         .arg(bar->pageStep())
                         .arg(above);
        pictures[run] = panel->grab().toImage();
    }
    QCOMPARE(seen[1], seen[0]);
    QCOMPARE(pictures[1], pictures[0]);
}

void TestTimelineSim::positionFollowsTheShownHours_data()
{
    // Whether the players have opened (the window plays) or are still opening (it is stopped
    // then, and the slider shows where the seek goes).
    QTest::addColumn<bool>("playing");
    // Steps: "in" one level finer, "out" one coarser, "scroll:<hour>", "wheel:<angle>" over the
    // panel; after each, whether the position lies in the shown hours.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("shown");
    const QStringList pastAndBack{"in", "scroll:3", "scroll:2", "scroll:0"};
    const QStringList pastThenDay{"in", "scroll:3", "out"};
    QTest::newRow("opening: scrolled past it and back")
        << false << pastAndBack << QList<bool>{true, false, true, true};
    QTest::newRow("playing: scrolled past it and back")
        << true << pastAndBack << QList<bool>{true, false, true, true};
    QTest::newRow("opening: past it, then the whole day")
        << false << pastThenDay << QList<bool>{true, false, true};
    QTest::newRow("playing: past it, then the whole day")
        << true << pastThenDay << QList<bool>{true, false, true};
    QTest::newRow("opening: wheeled past it and back")
        << false << QStringList{"in", "wheel:-120", "wheel:120"} << QList<bool>{true, false, true};
}

void TestTimelineSim::positionFollowsTheShownHours()
{
    QFETCH(bool, playing);
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, shown);
    // A seek to 02:30 on a day with recordings there: the slider's handle marks the position
    // while it lies in the hours the panel shows, and only then, as the steps scroll and zoom,
    // before the players have opened as after. The steps run without the event loop, so that no
    // playback tick puts the slider right in between.
    {
        // Camera 1 records from 02:00 to 03:00 of today, a recording of the server's list.
        auto today = OpenWindow();
        today->Activate();
        QVERIFY(WaitLoaded(today.get()));
        // The day as the window asked the server for it.
        const Json::Value asked = Requests();
        const qint64 midnight = asked[asked.size() - 1]["from"].asInt64();
        Json::Value added = TestSupport::ParseJsonOk(R"({"new": {"cameraId": 1, "crvId": 0}})");
        added["new"]["startTime"] = Json::Int64(midnight + 2 * 3600);
        added["new"]["stopTime"] = Json::Int64(midnight + 3 * 3600);
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/reclist/push"), added)["success"].asBool());
    }
    auto window = OpenWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->Activate();
    QVERIFY(WaitLoaded(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(window->IsSeekable(), kWaitMs);
    window->StopRec();
    QVERIFY(!window->GetSlider()->isVisible());
    const qint64 target = window->GetDayStartTs() + 2 * 3600 + 1800;
    window->SeekRec(target, false, false);
    if (playing) {
        QTRY_COMPARE_WITH_TIMEOUT(window->GetStatus(), TL_STATUS_PLAYING, kWaitMs);
    } else {
        QCOMPARE(window->GetStatus(), TL_STATUS_STOPPED);
    }
    const int focus = window->GetFocusConfIdx();
    QVERIFY(focus >= 0 && focus < window->GetViewDataList().size());
    BorvTimelineSlider *slider = window->GetSlider();
    QVERIFY(slider->isVisible());
    QWidget *panel = window->GetTimelinePanel();
    const QPoint at =
        panel->mapTo(window.get(), QPoint(window->GetMasterBar()->geometry().center().x(), 200));
    for (int i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        const int value = step.section(QLatin1Char(':'), 1).toInt();
        if (step == QLatin1String("in")) {
            window->SlotIncreaseTimespan();
        } else if (step == QLatin1String("out")) {
            window->SlotDecreaseTimespan();
        } else if (step.startsWith(QLatin1String("scroll:"))) {
            window->GetScrollBar()->setValue(value);
        } else {
            QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, value), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(window.get(), &wheel);
        }
        const qint64 position = window->GetViewDataList()[focus].curTime;
        const QString where = QStringLiteral("after %1: position %2 s into the day, hours %3 to %4")
                                  .arg(step)
                                  .arg(position - window->GetDayStartTs())
                                  .arg(window->GetFirstVisibleHour())
                                  .arg(window->GetFirstVisibleHour() + window->GetSpanHours());
        QVERIFY2(position >= target && position < target + 600, qPrintable(where));
        QVERIFY2(slider->isVisible() == shown[i], qPrintable(where));
        if (shown[i]) {
            // The handle's row reads back as the position, to a pixel's worth of time.
            const qint64 perPixel =
                qint64(window->GetSpanHours()) * 3600 / (slider->height() - slider->GetSliderHeight()) + 1;
            const qint64 read = window->GetTimeValue(slider->GetSliderPos());
            QVERIFY2(qAbs(read - position) <= perPixel, qPrintable(QStringLiteral("%1; the handle reads %2 s")
                                                                       .arg(where)
                                                                       .arg(read - window->GetDayStartTs())));
        }
    }
}

static int RunTimelineSim(int argc, char **argv)
{
    // A zone with daylight saving, on the client's clock (the sign-in's default time source).
    const QByteArray zone = qgetenv("VANTORY_TEST_ZONE");
    qputenv("TZ", zone.isEmpty() ? QByteArray("Europe/Berlin") : zone);
    tzset();
    QApplication app(argc, argv);
    TestTimelineSim test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunTimelineSim)
#include "tst_TimelineSim.moc"
