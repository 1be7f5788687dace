// The archive timeline against the simulator: opened from the archiving window's "Timeline"
// action (once per task; asked again it comes to the front), titled with the task, showing the
// task's own layouts ("Layout" "List" and "LayoutLoad" v2 with "archId") with their camera
// channels patched from the detail (never a mounted one), on the day of the layout's latest
// archived recording or today; an empty archive and failed requests; closed when its task is
// deleted on the server, not when another is. The fetcher's rules (LayoutLoad parameters,
// channel patching, latest times) as tables.
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "apps/archiving/ArchivingMain.h"
#include "apps/timeline/TimelineWidget.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/ArchLayoutFetcher.h"
#include "storeutil/ArchLayoutInfo.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

// The simulator process and the singletons from initTestCase() serve all the cases, while a
// signed-in session belongs to one case: SignIn() builds it and cleanup() takes it down. The table
// cases call static functions of ArchLayoutFetcher and need no session. Cases talk to the
// simulator through its /__sim control paths, both to set up replies and to read back what the
// client asked for.
class tst_ArchTimelineSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void layoutLoadParams_data();
    void layoutLoadParams();
    void patchChannels_data();
    void patchChannels();
    void lastRecTime();

    void opensOnLatestDayAndClosesWithTask();
    void emptyArchiveReportsTwice();
    void failedDetailOpensToday();

private:
    // The checks sit in void helpers because QVERIFY returns without a value. It leaves the
    // function it stands in and not the calling case.
    void SignIn();
    // Returns null if the archiving window cannot be made, if the task cannot be selected, or if
    // no timeline window carries the archive id afterwards.
    TimelineWidget *OpenFromArchiving(int archId);
    // Posts one change to the simulator's layout data and tells whether it was accepted.
    bool Control(const char *json);

    // Holds the settings written during the run and is removed with the test object.
    QTemporaryDir m_home;
    SimServer m_sim;
    // Null while no session is open. cleanup() reads that as nothing to take down, which is how
    // the table cases pass through it.
    FakeMainDialog *m_dialog = nullptr;
};

// The settings paths are redirected before the first component runs, because QSettings::setPath()
// has no effect on QSettings objects that already exist. The simulator is started ahead of the
// singletons that talk to it.
void tst_ArchTimelineSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
}

// The order runs from users to what they use: running jobs end before the image thread pool goes,
// the push socket is switched off before the web API manager is freed, and the simulator stops
// last.
void tst_ArchTimelineSim::cleanupTestCase()
{
    FunctionBase::WaitForAllJobs();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Builds a session in the order its parts need each other: server state, sign-in, main dialog,
// then the app factory and its registered apps. OpenFromArchiving() relies on the dialog's screen
// and on the registered app types.
void tst_ArchTimelineSim::SignIn()
{
    // The simulator outlives the single cases, so what an earlier one set through Control() must
    // not carry over.
    QVERIFY(m_sim.Reset());
    RecSimSession::SignIn(m_sim, "admin", false);
    // A failed check inside RecSimSession::SignIn() returns from that helper only, so the failure
    // has to be asked for here. Without this the dialog would be built on a session that does not
    // exist.
    if (QTest::currentTestFailed())
        return;
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Qt Test runs this after each case, also after a failed one, so it cannot assume that the case
// reached its end or closed its windows.
void tst_ArchTimelineSim::cleanup()
{
    if (!m_dialog)
        return;
    // Message boxes are found through the application's widget list because the cases keep no
    // pointers to them.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            box->close();
    }
    FunctionBase::WaitForAllJobs();
    // What the closed windows sent has answered before the session's services stop under it.
    const bool idle = WebApiIdle::Wait();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    // The windows go first, then the factory and the mask manager. The dialog goes last because
    // the windows were made on its screen.
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Checked at the very end because QVERIFY2 returns on failure. Checked where it was measured,
    // it would skip the teardown and leave the next case with this session's singletons and
    // dialog.
    QVERIFY2(idle, "requests still in flight at the end of the test");
}

// A reply without a "success" member reads as false, since JsonCpp gives null for a missing member
// and null converts to false.
bool tst_ArchTimelineSim::Control(const char *json)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/archlayouts"), ParseJsonOk(json))["success"].asBool();
}

// Goes the way of the user: it makes the archiving window, selects the task and calls the slot of
// its timeline action. The new window is then looked up by archive id, so a timeline opened for
// something else is not taken for it.
TimelineWidget *tst_ArchTimelineSim::OpenFromArchiving(int archId)
{
    // qobject_cast passes null through, so the check below covers both a window that was not made
    // and one of another class.
    auto *archiving = qobject_cast<ArchivingMain *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_ARCHIVING, 0, nullptr));
    if (!archiving)
        return nullptr;
    archiving->Show(nullptr);
    if (!archiving->GetListWidget()->SelectTask(archId))
        return nullptr;
    archiving->GetListWidget()->SlotLaunchTimelineApp();
    // No event loop turn lies between the action and this search, so the action has to create the
    // window before it returns, even though its layouts arrive later.
    for (BorvAppWindow *app : WindowMgr::GetInstance()->RetrieveAppListByType(APP_TIMELINE, 0)) {
        auto *timeline = qobject_cast<TimelineWidget *>(app);
        if (timeline && timeline->GetArchId() == archId)
            return timeline;
    }
    return nullptr;
}

// The expected texts list their keys alphabetically because JsonCpp keeps object members sorted.
// With archive id 0 the "getLastRecTm" key must be absent, not false, and an empty id list still
// sends "idList" as empty text.
void tst_ArchTimelineSim::layoutLoadParams_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("archId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("archive") << QList<int>{901, 7} << 81
                             << R"({"appType":1,"archId":81,"getLastRecTm":true,"idList":"901,7"})";
    QTest::newRow("no layouts: empty text") << QList<int>{} << 81
                                            << R"({"appType":1,"archId":81,"getLastRecTm":true,"idList":""})";
    QTest::newRow("no archive: no latest times") << QList<int>{3} << 0 << R"({"appType":1,"archId":0,"idList":"3"})";
}

// Comparing the written text also pins the value types: ids joined in the given order as one
// string, archId as a number.
void tst_ArchTimelineSim::layoutLoadParams()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, archId);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(ArchLayoutFetcher::MakeLayoutLoadParams(ids, archId))), expected);
}

namespace {

// A layout with an archive camera, the same camera mounted, and a door of the same id.
const char *const kPatchLayout = R"([{"id":1,"Channels":[)"
                                 R"({"itemType":0,"crvId":0,"id":12,"regionId":0,"archId":81,"location":0,"idOnHost":40},)"
                                 R"({"itemType":0,"crvId":0,"id":12,"regionId":0,"archId":81,"mountId":4,"location":1},)"
                                 R"({"itemType":2,"crvId":0,"id":12,"regionId":0,"archId":81,"location":2}]}])";

}  // namespace

// A channel is replaced when it is a camera without a mount and its id, region and archive all
// match. Each of the later rows breaks one part of that match and expects the layout back
// unchanged.
void tst_ArchTimelineSim::patchChannels_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("expected");  // the layouts afterwards
    // The first channel takes the name from the camera but keeps its own location 0 and idOnHost
    // 40, not the camera's 9 and 3. It also loses itemType, which the camera record does not have.
    QTest::newRow("matching camera replaced, place kept; mounted and other types untouched")
        << R"j({"id":12,"regionId":0,"archId":81,"crvId":0,"name":"Lobby (arch)","location":9,"idOnHost":3})j"
        << QString::fromLatin1(
               R"([{"id":1,"Channels":[)"
               R"j({"archId":81,"crvId":0,"id":12,"idOnHost":40,"location":0,"name":"Lobby (arch)","regionId":0},)j"
               R"({"itemType":0,"crvId":0,"id":12,"regionId":0,"archId":81,"mountId":4,"location":1},)"
               R"({"itemType":2,"crvId":0,"id":12,"regionId":0,"archId":81,"location":2}]}])");
    QTest::newRow("another archive: nothing") << R"({"id":12,"regionId":0,"archId":82,"crvId":0,"name":"x"})"
                                              << QString::fromLatin1(kPatchLayout);
    QTest::newRow("another region: nothing") << R"({"id":12,"regionId":1,"archId":81,"crvId":0,"name":"x"})"
                                             << QString::fromLatin1(kPatchLayout);
    // The text "12" must not be converted to the number 12, or this record would match the first
    // channel.
    QTest::newRow("hostile: text id is no camera") << R"({"id":"12","regionId":0,"archId":81,"crvId":0})"
                                                   << QString::fromLatin1(kPatchLayout);
}

// UpdateChByDetailInfo() changes the layouts in place. The expected text is parsed and written
// again, so key order and spacing in the table do not matter.
void tst_ArchTimelineSim::patchChannels()
{
    QFETCH(QString, camera);
    QFETCH(QString, expected);
    Json::Value layouts = ParseJsonOk(kPatchLayout);
    ArchLayoutFetcher::UpdateChByDetailInfo(layouts, ParseJsonOk(camera.toUtf8().constData()));
    QCOMPARE(QString::fromStdString(VTRYJson::Write(layouts)),
             QString::fromStdString(VTRYJson::Write(ParseJsonOk(expected.toUtf8().constData()))));
}

// 4102444800 is above 2147483647, so the time has to stay a 64-bit number on its way into the
// layout. A detail without "lastRecTm" must leave the member out, so that a missing time is not
// taken for time 0.
void tst_ArchTimelineSim::lastRecTime()
{
    Json::Value layouts = ParseJsonOk(R"([{"id":1},{"id":2},{"id":2}])");
    ArchLayoutFetcher::SetLayoutLastRecTime(layouts, ParseJsonOk(R"({"id":2,"lastRecTm":4102444800})"));
    QCOMPARE(layouts[1u]["lastRecTm"].asInt64(), 4102444800LL);
    QVERIFY(!layouts[2u].isMember("lastRecTm"));  // the first of the id only
    ArchLayoutFetcher::SetLayoutLastRecTime(layouts, ParseJsonOk(R"({"id":1})"));
    QVERIFY(!layouts[0u].isMember("lastRecTm"));
}

// Follows one window through its life: opened from the task, filled from the detail, moved to the
// recording's day, asked for again, and closed by the task's deletion.
void tst_ArchTimelineSim::opensOnLatestDayAndClosesWithTask()
{
    SignIn();
    // The push socket is opened before the window, so the deletion made at the simulator further
    // down can reach the client.
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    // Five days back from the server's time. A day other than today is needed, because today is
    // also what the window shows when no latest time is known.
    const qint64 last = GlobalStore::GetTimeInfo()->CurrentDateTime().toSecsSinceEpoch() - 5 * 86400;
    QVERIFY(Control(QString::fromLatin1(R"({"lastRecTm": {"901": %1}})").arg(last).toUtf8().constData()));
    QPointer<TimelineWidget> window = OpenFromArchiving(81);
    QVERIFY(window);
    QCOMPARE(window->GetAppTitle(), QStringLiteral("Timeline - Nightly pull"));
    // The window exists before its layouts do. The id, title and channel checks on the layout are
    // meaningful only after this wait.
    QTRY_VERIFY_WITH_TIMEOUT(window->IsArchLayoutLoaded(), kWaitMs);
    // The task's own layout, its archive cameras patched from the detail, the mounted one not.
    QCOMPARE(window->GetCurLayoutId(), 901);
    const Json::Value layout = window->GetCurLayoutJsonData();
    // Channel 0 now carries the name from the camera detail. Without the patch it would read
    // "Lobby", as in failedDetailOpensToday().
    QCOMPARE(layout["Channels"][0u]["name"].asString(), std::string("Lobby (arch)"));
    QCOMPARE(layout["Channels"][2u]["name"].asString(), std::string("Dock"));
    QCOMPARE(layout["lastRecTm"].asInt64(), static_cast<Json::Int64>(last));
    // On the day of the latest archived recording.
    const QDate day = GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(last, true).date();
    QCOMPARE(window->GetDatePicker()->GetSelectedDate(), day);
    // Both conditions are needed: no day request under way, and a day that did load. Then the last
    // entry of the simulator's request log belongs to the day shown.
    QTRY_VERIFY_WITH_TIMEOUT(window->GetDayReqId() == 0 && window->IsDayLoaded(), kWaitMs);
    const Json::Value requests = m_sim.Control("GET", QStringLiteral("/__sim/timeline"))["requests"];
    const Json::Value &content = requests[requests.size() - 1]["content"];
    QCOMPARE(content[0u]["archId"].asInt(), 81);
    // The first load request names exactly the layout id the list returned and asks for latest
    // times, which is where the day checked above comes from.
    const Json::Value loads = m_sim.Control("GET", QStringLiteral("/__sim/archlayouts"))["load_requests"];
    QCOMPARE(loads[0u]["idList"].asString(), std::string("901"));
    QVERIFY(loads[0u]["getLastRecTm"].asBool());

    // Asked again: the same window, no second one.
    TimelineWidget::OpenArchTimelineApp(nullptr, 81);
    // Counts all timeline windows, so a second one would be noticed even if it carried another
    // archive id.
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_TIMELINE, 0).size(), 1);

    // Another task deleted: it stays; its own task deleted on the server: it closes.
    AppSignaler::GetInstance()->NotifyArchivingDeleted(82);
    QVERIFY(window && window->isVisible());
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/archiving/change"),
                          ParseJsonOk(R"({"delete": 81})"))["data"]["message"]
                .isObject());
    // Closed, it goes once the event loop has run (deleted on close); pooled for reuse, it is a
    // normal timeline again.
    QTRY_VERIFY_WITH_TIMEOUT(
        window.isNull() || (!window->isVisible() && window->GetArchId() == 0 && !window->GetArchLayoutInfo()),
        kWaitMs);
}

// Uses ArchLayoutInfo without a window. An empty archive still reports twice, so a caller waiting
// for the second report is not left hanging.
void tst_ArchTimelineSim::emptyArchiveReportsTwice()
{
    SignIn();
    QVERIFY(Control(R"({"archId": 82, "layouts": []})"));
    ArchLayoutInfo info(nullptr, 82);
    // No call starts the load, so the constructor does. The spy is attached after it, and both
    // reports must therefore come later from the event loop to be counted.
    QSignalSpy done(&info, &ArchLayoutInfo::SigLoadArchLayoutDone);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, kWaitMs);
    QVERIFY(info.GetFetchedLayoutList().isArray());
    QCOMPARE(info.GetFetchedLayoutList().size(), 0u);
    const Json::Value loads = m_sim.Control("GET", QStringLiteral("/__sim/archlayouts"))["load_requests"];
    // The detail request goes out even with no layout to ask for, with empty text as its id list.
    QCOMPARE(loads[loads.size() - 1]["idList"].asString(), std::string(""));
}

// A failing detail request must not keep the window from finishing: IsArchLayoutLoaded() still
// turns true, with the layouts as the list gave them.
void tst_ArchTimelineSim::failedDetailOpensToday()
{
    SignIn();
    QVERIFY(Control(R"({"load_fail": true})"));
    TimeInfo *time = GlobalStore::GetTimeInfo();
    // Taken before the window opens. If midnight passes during the load, the window may show this
    // day or the new one, and both are accepted below.
    const QDate before = time->CurrentDateTime().date();
    QPointer<TimelineWidget> window = OpenFromArchiving(81);
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->IsArchLayoutLoaded(), kWaitMs);
    // The list arrived unpatched: no details, no latest time; the window opens on today (of
    // when it opened: the day may turn meanwhile).
    const Json::Value layout = window->GetCurLayoutJsonData();
    QCOMPARE(layout["Channels"][0u]["name"].asString(), std::string("Lobby"));
    QVERIFY(!layout.isMember("lastRecTm"));
    const QDate shown = window->GetDatePicker()->GetSelectedDate();
    QVERIFY2(shown == before || shown == time->CurrentDateTime().date(),
             qPrintable(shown.toString(Qt::ISODate)));
    QVERIFY(Control(R"({"load_fail": false})"));
}

QTEST_MAIN(tst_ArchTimelineSim)
#include "tst_ArchTimelineSim.moc"
