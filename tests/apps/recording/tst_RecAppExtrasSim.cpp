// The recording app's desktop shortcuts, the paired-camera launcher and the archive recording
// window against the simulator: the JSON of a recording shortcut and of camera entries, the
// validity check's parameters and the camera entry read back; a shortcut made from the list and
// launched (validated, the row selected; refused with the server's verdict); the launcher's
// merge and cut of the ongoing and overlapping recordings, its two requests, the player opened
// and playing, and "No event available"; the archive recording window opened from the
// archiving window's task row, brought forward again, restored from its record, and closed by its
// task's deletion while other tasks' windows stay.

#include <QItemSelectionModel>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "apps/archiving/ArchivingMain.h"
#include "apps/recording/ArchRecApp.h"
#include "apps/recording/RecCustomShortcutCreator.h"
#include "apps/recording/RecCustomShortcutLauncher.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording/RecWidget.h"
#include "apps/recording_player/PairedCamRecLauncher.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/GlobalStore.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/category/BorvCategory.h"
#include "widget/itemview/BorvMultiSelectResizableListView.h"
#include "widget/itemview/BorvSimpleFilterModel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

// Exercises recording shortcuts, the paired-camera launcher and the archive recording windows
// against a simulated server, checking both what the widgets show and what requests reached the
// server. Process-wide services are made once in initTestCase(). A test that needs windows calls
// SignIn(), which builds the main dialog and the window manager, and cleanup() takes those down
// again after the row. The rule tests call static functions directly and never sign in, so
// m_dialog stays null for them. The metatype declared here lets Json::Value travel through QTest
// data columns.
Q_DECLARE_METATYPE(Json::Value)

namespace {

// Replaces kWaitMs where a player window has to open and reach its play state, which takes longer
// than an ordinary answer.
constexpr int kPlayWaitMs = 20000;

// Builds one recording as the server lists it, with times in whole seconds. The Json::Int64 casts
// pick the 64-bit constructor explicitly, since qint64 may be a different built-in type and the
// call would then be ambiguous.
Json::Value Rec(qint64 start, qint64 stop, bool recording, double size = 100.0, int id = 1)
{
    Json::Value rec(Json::objectValue);
    rec["id"] = id;
    rec["startTime"] = Json::Int64(start);
    rec["stopTime"] = Json::Int64(stop);
    rec["recording"] = recording;
    rec["eventSize"] = size;
    rec["camera_name"] = "Cam";
    return rec;
}

// Starts from an explicit array value, so an empty argument list would still give an array. The
// playlist rows use a null Json::Value instead to stand for a request that failed.
Json::Value Array(std::initializer_list<Json::Value> records)
{
    Json::Value array(Json::arrayValue);
    for (const Json::Value &rec : records)
        array.append(rec);
    return array;
}

}  // namespace

// QtTest runs the private slots in the order declared here and calls cleanup() after each data
// row, so a test can't rely on windows left by the one before it.
class tst_RecAppExtrasSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void evtCamEntries_data();
    void evtCamEntries();
    void checkParams_data();
    void checkParams();
    void pairedPlaylist_data();
    void pairedPlaylist();

    void recordingShortcutJson_data();
    void recordingShortcutJson();
    void shortcutMadeAndLaunched_data();
    void shortcutMadeAndLaunched();
    void pairedCameraLaunchPlays();
    void pairedCameraWithoutRecordings();
    void archiveWindowBookkeeping();

private:
    void SignIn(bool cmsHost);
    RecWidget *OpenList();
    BorvMsgWidget *VisibleBox() const;
    QList<Json::Value> Calls(const char *api, const char *method, int version);

    // Holds the configuration and settings written during the run; the directory is removed
    // together with the test object.
    QTemporaryDir m_home;
    SimServer m_sim;
    // Null outside a signed-in test. cleanup() reads it to decide whether there is anything to
    // take down.
    FakeMainDialog *m_dialog = nullptr;
};

// A failed check returns at once, and QtTest then runs none of the tests, so the later services
// may assume that the simulator is up.
void tst_RecAppExtrasSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both redirections come before InitKitTestEnv(), because QSettings::setPath() has no effect
    // on QSettings objects that already exist. Without them the run would read and write the
    // settings of the user who starts it.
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

void tst_RecAppExtrasSim::cleanupTestCase()
{
    // Running player jobs may still use the image-processing pool, so they are waited for before
    // the pool is freed.
    FunctionBase::WaitForAllJobs();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    // The push socket and the web API are shut down while the simulator still runs; stopping it
    // first would cut connections that are still in use.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Prepares one test: the server session first, then the dialog, and last the window manager with
// the app types that CreateApp() needs. cleanup() undoes the client side in the opposite order.
void tst_RecAppExtrasSim::SignIn(bool cmsHost)
{
    RecSimSession::SignIn(m_sim, "admin", cmsHost);
    // A failed check inside the helper returns only from the helper. Reading the failure back here
    // keeps m_dialog null, so cleanup() has nothing to undo.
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

void tst_RecAppExtrasSim::cleanup()
{
    // Rows that never signed in have no window manager or socket of their own to stop.
    if (!m_dialog)
        return;
    // A test can end with a message box still open, as the refused shortcut rows do; it has to go
    // before the managers are freed.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            box->close();
    }
    // Players are closed before the wait for jobs below, since a player that keeps playing could
    // go on starting new ones.
    for (BorvAppWindow *player : WindowMgr::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0))
        player->close();
    FunctionBase::WaitForAllJobs();
    // Runs the event loop briefly so that deferred deletions and queued signals of the closed
    // windows are handled while the managers they may call still exist.
    QTest::qWait(50);
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    // Cleared so that the cleanup() after a later row without SignIn() returns early instead of
    // deleting the dialog twice.
    m_dialog = nullptr;
}

// Opens the recording app and waits until its list is filled. Returns null when the app can't be
// made or the list isn't ready within kWaitMs, so callers check the result first.
RecWidget *tst_RecAppExtrasSim::OpenList()
{
    auto *app = qobject_cast<RecWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
    if (!app)
        return nullptr;
    app->show();
    RecListWidget *list = app->GetListTab();
    // The row count is part of the condition because nothing is loading before the first request
    // goes out either; the loading flags alone could pass on a list that is still empty.
    if (!QTest::qWaitFor(
            [list] {
                return list->IsActivated() && !list->GetCategory()->IsLoading() && !list->GetStore()->IsLoading() &&
                       list->GetProxyModel()->rowCount() > 5;
            },
            kWaitMs))
        return nullptr;
    return app;
}

// Closed boxes can still be among the application's widgets until they are deleted, hence the
// visibility test. Returns the first one found, or null, which the tests also use to prove that no
// message was shown.
BorvMsgWidget *tst_RecAppExtrasSim::VisibleBox() const
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Fetches the simulator's log anew on each call, so it can be polled inside a QTRY macro. The
// result holds the parameters of the matching requests in log order.
QList<Json::Value> tst_RecAppExtrasSim::Calls(const char *api, const char *method, int version)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method &&
            entry["version"].asInt() == version)
            out << entry["params"];
    }
    return out;
}

// ---- Rules --------------------------------------------------------------------------------------

void tst_RecAppExtrasSim::evtCamEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("entryVal");
    QTest::addColumn<QString>("localStr");
    QTest::addColumn<QString>("readBack");
    // The entry is cut at its dash: "7" becomes the padded id 00000000-00000007 and "Front door"
    // the text shown. Reading the stored id back drops the padding and gives "7".
    QTest::newRow("camera with its name") << "7-Front door" << false << "00000000-00000007" << "Front door" << "7";
    // Without a dash the whole entry serves as both the id and the text.
    QTest::newRow("no dash") << "12" << false << "00000000-00000012" << "12" << "12";
    // The stored value is a single double-quote character, and the launcher has to turn it back
    // into "-1".
    QTest::newRow("all cameras") << "-1" << true << "\"" << "All Cameras" << "-1";
}

void tst_RecAppExtrasSim::evtCamEntries()
{
    QFETCH(QString, entry);
    QFETCH(bool, all);
    QFETCH(QString, entryVal);
    QFETCH(QString, localStr);
    QFETCH(QString, readBack);
    Json::Value categ(Json::objectValue);
    // The entry is written into the object passed in. Once the comparison of entryVal below has
    // passed, feeding the expected text to the launcher closes the round trip from creator to
    // launcher.
    RecCustomShortcutCreator::PatchEvtCamEntry(entry, all, categ);
    QCOMPARE(QString::fromStdString(categ["entryVal"].asString()), entryVal);
    QCOMPARE(QString::fromStdString(categ["entryValLocalStr"].asString()), localStr);
    QCOMPARE(categ["entryValProperty"].asString(), std::string("id"));
    // What the launcher makes of the stored entry.
    QCOMPARE(RecCustomShortcutLauncher::EvtCamEntryFromWeb(entryVal), readBack);
}

// The number of parts in itemId decides what is asked. With two parts the second becomes the event
// id and detail is wanted; with three, detail is off and the event id stays 0.
void tst_RecAppExtrasSim::checkParams_data()
{
    QTest::addColumn<QByteArray>("shortcut");
    QTest::addColumn<QByteArray>("params");
    QTest::newRow("two parts: the event id, in detail")
        << QByteArray(R"({"param": {"itemId": "0_3001", "filterInfo": null}})")
        << QByteArray(R"({"chkDetail": true, "crvId": 0, "eventId": 3001, "mountId": 0})");
    QTest::newRow("three parts: no detail")
        << QByteArray(R"({"param": {"itemId": "0_3001_0"}})")
        << QByteArray(R"({"chkDetail": false, "crvId": 0, "eventId": 0, "mountId": 0})");
    // Server 3 stands in both the item id and the filter, so this row doesn't tell which of the
    // two supplies crvId.
    QTest::newRow("a recording server's recording")
        << QByteArray(R"({"param": {"itemId": "3_44", "filterInfo": {"evtSrcType": 2, "evtSrcId": 3}}})")
        << QByteArray(R"({"chkDetail": true, "crvId": 3, "eventId": 44, "mountId": 0})");
    // With no itemId the event id is 0 and no detail is asked; source type 3 sends the source id
    // as mountId instead of crvId.
    QTest::newRow("a mounted set's category")
        << QByteArray(R"({"param": {"filterInfo": {"evtSrcType": 3, "evtSrcId": 7}}})")
        << QByteArray(R"({"chkDetail": false, "crvId": 0, "eventId": 0, "mountId": 7})");
    // The text "x" gives event id 0, yet chkDetail stays true, because it depends on the two parts
    // and not on their content.
    QTest::newRow("an event id that is no number")
        << QByteArray(R"({"param": {"itemId": "0_x"}})")
        << QByteArray(R"({"chkDetail": true, "crvId": 0, "eventId": 0, "mountId": 0})");
}

void tst_RecAppExtrasSim::checkParams()
{
    QFETCH(QByteArray, shortcut);
    QFETCH(QByteArray, params);
    // Whole objects are compared, so an extra key, a missing key or a value of another JSON type,
    // such as "0" for 0, fails the row.
    QCOMPARE(RecCustomShortcutLauncher::MakeCheckParams(ParseJsonOk(QString::fromUtf8(shortcut))),
             ParseJsonOk(QString::fromUtf8(params)));
}

void tst_RecAppExtrasSim::pairedPlaylist_data()
{
    // A null value in this column or the next stands for a request that brought no list.
    QTest::addColumn<Json::Value>("ongoing");
    QTest::addColumn<Json::Value>("overlapping");
    QTest::addColumn<int>("server");
    QTest::addColumn<QList<qint64>>("starts");   // the kept recordings' new starts, in order
    // The offset is the kept start minus the recorded start. In the first row 43190 - 42600 = 590;
    // a recording that starts inside the window has offset 0.
    QTest::addColumn<QList<qint64>>("offsets");  // their "offsetTime"
    // The size shrinks with the length kept. In the first row 1200.0 covers 1200 s, and the 35 s
    // from 43190 to 43225 leave 35.0.
    QTest::addColumn<QList<double>>("sizes");
    // The alert: 12:00:00 to 12:00:05 (43200 to 43205); the window 43190 to 43225.
    QTest::newRow("cut to the window") << Json::Value() << Array({Rec(42600, 43800, false, 1200.0)}) << 0
                                       << QList<qint64>{43190} << QList<qint64>{590} << QList<double>{35.0};
    // Touching the window is not overlapping: a stop equal to 43190 or a start equal to 43225
    // leaves nothing to play, so both recordings are dropped.
    QTest::newRow("ending at the window start, starting at its end")
        << Json::Value() << Array({Rec(43000, 43190, false), Rec(43225, 43300, false)}) << 0 << QList<qint64>{}
        << QList<qint64>{} << QList<double>{};
    // The ongoing recording is expected first and is cut too: 43100 becomes 43190 with offset 90,
    // and 35 of its 300 s leave 35.0. The short one lies inside the window and stays whole.
    QTest::newRow("ongoing added when none overlapping is recording")
        << Array({Rec(43100, 43400, true, 300.0, 2)}) << Array({Rec(43195, 43199, false, 4.0)}) << 0
        << QList<qint64>{43190, 43195} << QList<qint64>{90, 0} << QList<double>{35.0, 4.0};
    // The same recording can come back in both answers; adding it again would play it twice.
    // Server 5 also switches on the checks of the fields for a recording server.
    QTest::newRow("ongoing ignored when one overlapping is recording")
        << Array({Rec(43100, 43400, true, 300.0, 2)}) << Array({Rec(43100, 43400, true, 300.0, 2)}) << 5
        << QList<qint64>{43190} << QList<qint64>{90} << QList<double>{35.0};
    QTest::newRow("both failed") << Json::Value() << Json::Value() << 0 << QList<qint64>{} << QList<qint64>{}
                                 << QList<double>{};
    // Start and stop are equal, so scaling the size by length would divide by zero. The entry is
    // kept with size 0.0, not its listed 9.0.
    QTest::newRow("no length: size 0") << Json::Value() << Array({Rec(43200, 43200, false, 9.0)}) << 0
                                       << QList<qint64>{43200} << QList<qint64>{0} << QList<double>{0.0};
}

void tst_RecAppExtrasSim::pairedPlaylist()
{
    QFETCH(Json::Value, ongoing);
    QFETCH(Json::Value, overlapping);
    QFETCH(int, server);
    QFETCH(QList<qint64>, starts);
    QFETCH(QList<qint64>, offsets);
    QFETCH(QList<double>, sizes);
    // The window passed in is the alert from 43200 to 43205 widened by 10 s before and 20 s after,
    // the same margins that the launch test finds in the request.
    const Json::Value list = PairedCamRecLauncher::BuildPlaylist(ongoing, overlapping, 43190, 43225, server,
                                                                 QStringLiteral("Bay door"));
    // The count is compared first, so the loop below can index the list without running past its
    // end.
    QCOMPARE(int(list.size()), starts.size());
    for (int i = 0; i < starts.size(); ++i) {
        const Json::Value &rec = list[Json::ArrayIndex(i)];
        QCOMPARE(rec["startTime"].asInt64(), starts.at(i));
        QVERIFY(rec["stopTime"].asInt64() <= 43225);
        QCOMPARE(rec["offsetTime"].asInt64(), offsets.at(i));
        QVERIFY(qAbs(rec["eventSize"].asDouble() - sizes.at(i)) < 1e-9);
        QCOMPARE(rec["camera_name"].asString(), std::string("Bay door"));
        // The key has to be absent, not just zero, for recordings of the signed-in host, where
        // server is 0.
        QCOMPARE(rec.isMember("idOnRecServer"), server != 0);
        if (server != 0) {
            QCOMPARE(rec["crvId"].asInt(), server);
            // The id 2 is the one given to the ongoing recording in the only row that names a
            // server.
            QCOMPARE(rec["idOnRecServer"].asInt(), 2);
        }
    }
}

// ---- Shortcuts ----------------------------------------------------------------------------------

void tst_RecAppExtrasSim::recordingShortcutJson_data()
{
    QTest::addColumn<bool>("cms");
    QTest::newRow("plain host: no filter") << false;
    QTest::newRow("central management: the host's recording") << true;
}

void tst_RecAppExtrasSim::recordingShortcutJson()
{
    QFETCH(bool, cms);
    SignIn(cms);
    RecWidget *app = OpenList();
    QVERIFY(app);
    RecListWidget *list = app->GetListTab();
    QAbstractItemView *view = list->GetCurrentView();
    const QModelIndex row = list->GetProxyModel()->index(2, 0);
    // Clears the old selection and takes the whole row, so that exactly one shortcut comes out
    // below.
    view->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QList<Json::Value> shortcuts = list->GetShortcutCreator()->MakeListItemShortcuts();
    QCOMPARE(shortcuts.size(), 1);
    const Json::Value &s = shortcuts.first();
    const QString recordId = row.data(REC_ROLE_RECORD_ID).toString();
    const qint64 start = row.data(REC_ROLE_START_TIME).toLongLong();
    // The picture travels inside the shortcut as a data URI rather than as a path to a file.
    QVERIFY(QString::fromStdString(s["icon"].asString()).startsWith(QStringLiteral("data:image/jpeg;base64,/9j/")));
    QCOMPARE(QString::fromStdString(s["title"].asString()),
             CustomShortcutCreator::GetDisplayTitle(row.data(REC_ROLE_DISP_CAM_NAME).toString(), start));
    const Json::Value &param = s["param"];
    QCOMPARE(param["blIconPathInModule"].asBool(), false);
    QVERIFY(param["blHasPriv"].asBool());
    QCOMPARE(QString::fromStdString(param["itemId"].asString()), recordId);
    QCOMPARE(param["crvId"].asInt(), 0);
    QCOMPARE(param["categInfo"]["type"].asString(), std::string("date"));
    QCOMPARE(param["categInfo"]["entryVal"].asString(), std::string());
    // Here the start is in milliseconds, while interactionData further down keeps it in seconds.
    QCOMPARE(param["startTime"].asInt64(), start * 1000);
    // A plain host must send the key with a null value. Reading a missing key of a const
    // Json::Value also gives null, so the other branch asks isMember() as well.
    if (cms)
        QCOMPARE(param["filterInfo"], ParseJsonOk(R"({"evtSrcType": 1, "evtSrcId": 0})"));
    else
        QVERIFY(param.isMember("filterInfo") && param["filterInfo"].isNull());
    QCOMPARE(param["interactionData"]["type"].asInt(), 2);
    QCOMPARE(param["interactionData"]["id"].asInt(), row.data(REC_ROLE_ID).toInt());
    // For a recording of the host itself the id on the recording server is the same as its id in
    // the list.
    QCOMPARE(param["interactionData"]["idOnRecServer"].asInt(), row.data(REC_ROLE_ID).toInt());
    QCOMPARE(param["interactionData"]["startTime"].asInt64(), start);
    QCOMPARE(param["iconError"]["SZ_2X"].asString(),
             std::string("resources/images/2x/camera/icon_shortcut_camera_error.png"));
    const Json::Value &player = s["launchParams"]["event:event_player"];
    QCOMPARE(player["className"].asString(), std::string("BORV.VTRY.App.EventPlayer.Instance"));
    QVERIFY(player["blPlayList"].asBool());
    QCOMPARE(QString::fromStdString(player["recId"].asString()), recordId);
    QCOMPARE(QString::fromStdString(player["params"]["spec_id"].asString()), recordId);
    // The value is the text "0", not a number; comparing it as a string keeps the two apart.
    QCOMPARE(player["baseParams"]["applyString"].asString(), std::string("0"));
    QCOMPARE(player["baseParams"]["evtSrcType"].asInt(), 1);
    QVERIFY(player["baseParams"]["blIncludeSnapshot"].asBool());
}

void tst_RecAppExtrasSim::shortcutMadeAndLaunched_data()
{
    // The bytes are pasted unquoted into the JSON sent to the simulator, so a row chooses the JSON
    // type too: null, a number or a quoted string.
    QTest::addColumn<QByteArray>("status");  // forced itemStatus, or "null"
    QTest::addColumn<QString>("message");    // empty: the row is selected
    QTest::newRow("valid: the row selected") << QByteArray("null") << QString();
    QTest::newRow("no privilege") << QByteArray("2")
                                  << "You have insufficient privileges to launch this shortcut.";
    QTest::newRow("gone") << QByteArray("1") << "The item this shortcut refers to no longer exists.";
    // The escaped quotes belong to the value, so the simulator receives {"status": "omit"}. The
    // user is expected to see the same message as for an item that is gone.
    QTest::newRow("no verdict counts as gone") << QByteArray("\"omit\"")
                                               << "The item this shortcut refers to no longer exists.";
}

void tst_RecAppExtrasSim::shortcutMadeAndLaunched()
{
    QFETCH(QByteArray, status);
    QFETCH(QString, message);
    SignIn(false);
    RecWidget *app = OpenList();
    QVERIFY(app);
    RecListWidget *list = app->GetListTab();
    QAbstractItemView *view = list->GetCurrentView();
    const QModelIndex row = list->GetProxyModel()->index(7, 0);
    const QString recordId = row.data(REC_ROLE_RECORD_ID).toString();
    view->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const Json::Value shortcut = list->GetShortcutCreator()->MakeListItemShortcuts().value(0);
    QVERIFY(shortcut.isObject());
    // Moves the selection away from the row the shortcut was made of. If row 7 were still
    // selected, the check at the end would pass without the launch doing anything.
    view->selectionModel()->select(list->GetProxyModel()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The forced status has to be in place before the launch, because the launch sends the
    // validity check.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/recshortcut"),
                          ParseJsonOk(QStringLiteral(R"({"status": %1})").arg(QString::fromUtf8(status))))["success"]
                .asBool());
    // As the desktop launches it: the open recording app gets the shortcut.
    ShortcutIcon::CreateAppWithShortcutParam(m_dialog->GetScreen(0), APP_EVENT, shortcut);
    // Waits for the request itself before looking at the screen, so a shortcut that is launched
    // without a check fails here.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Recording", "CheckEventValid", 4).size(), 1, kWaitMs);
    const Json::Value check = Calls("BORV.Vantory.Recording", "CheckEventValid", 4).first();
    // The list's record ids have three parts ("<server>_<id>_<archive>"): no detail is asked.
    QCOMPARE(recordId.count(QLatin1Char('_')), 2);
    QCOMPARE(check["chkDetail"].asBool(), false);
    QCOMPARE(check["eventId"].asInt(), 0);
    if (!message.isEmpty()) {
        // A refused shortcut ends with the message. The box is left open for cleanup() to close.
        QTRY_VERIFY_WITH_TIMEOUT(VisibleBox(), kWaitMs);
        QVERIFY2(VisibleBox()->GetMsgLabel()->text().contains(message), qPrintable(VisibleBox()->GetMsgLabel()->text()));
        return;
    }
    // The selection can follow later than the verdict, so it is polled. Testing the size first
    // keeps first() from being called on an empty list.
    QTRY_VERIFY_WITH_TIMEOUT(list->GetSelectedIndexes().size() == 1 &&
                                 list->GetSelectedIndexes().first().data(REC_ROLE_RECORD_ID).toString() == recordId,
                             kWaitMs);
    QVERIFY(!VisibleBox());
}

// ---- Paired camera ----------------------------------------------------------------------------

void tst_RecAppExtrasSim::pairedCameraLaunchPlays()
{
    SignIn(false);
    // Gives the simulator a clip to stream: 110 s at 10 frames a second, with a group of pictures
    // of 10 frames, which is one second.
    Json::Value clip(Json::objectValue);
    clip["camId"] = 1;
    clip["video"] = "h264";
    clip["width"] = 320;
    clip["height"] = 180;
    clip["fps"] = 10;
    clip["gop"] = 10;
    clip["seconds"] = 110;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), clip)["success"].asBool());
    // An I/O-module alert from 1704182510 to 1704182515 whose paired camera is 61.
    QPointer<PairedCamRecLauncher> launcher = new PairedCamRecLauncher(0, m_dialog);
    // Camera 61 on server 0 is asked for. The launcher is not deleted by the test; the QPointer
    // shows at the end whether it has removed itself.
    launcher->Launch(m_dialog, 0, 61, 1704182510, 1704182515, QStringLiteral("Bay door"));
    QTRY_VERIFY_WITH_TIMEOUT(!WindowMgr::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).isEmpty(),
                             kPlayWaitMs);
    const QList<Json::Value> calls = Calls("BORV.Vantory.Recording", "List", 4);
    // One request asks for the ongoing recordings and one for the overlapping ones. More than two
    // would mean that a request was repeated.
    QCOMPARE(calls.size(), 2);
    // The two requests may arrive in either order.
    const Json::Value ongoing = calls.at(0)["recording"].asInt() == 1 ? calls.at(0) : calls.at(1);
    const Json::Value overlapping = calls.at(0)["recording"].asInt() == 1 ? calls.at(1) : calls.at(0);
    QCOMPARE(ongoing["cameraIds"].asInt(), 61);
    QCOMPARE(ongoing["evtSrcType"].asInt(), 1);
    QVERIFY(!ongoing.isMember("from_start"));
    // The alert is widened by 10 s in front: 1704182510 - 10 = 1704182500.
    QCOMPARE(overlapping["from_start"].asInt64(), qint64(1704182500));
    // And by 20 s behind: 1704182515 + 20 = 1704182535.
    QCOMPARE(overlapping["from_end"].asInt64(), qint64(1704182535));
    QVERIFY(overlapping["getTimeOverlapped"].asBool());
    auto *player = qobject_cast<RecordingPlayerWidget *>(
        WindowMgr::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).last());
    QVERIFY(player);
    // An open window doesn't prove that anything plays, so the play state is awaited separately
    // with the longer limit.
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(launcher.isNull(), kWaitMs);
}

void tst_RecAppExtrasSim::pairedCameraWithoutRecordings()
{
    SignIn(false);
    // Launched from a list inside an app window, as the alert panel does.
    RecWidget *app = OpenList();
    QVERIFY(app);
    QPointer<PairedCamRecLauncher> launcher = new PairedCamRecLauncher(0, app->GetListTab());
    // No recording is expected around these times, so both lists come back without anything to
    // play, and the message has to appear instead of a player.
    launcher->Launch(app->GetListTab(), 0, 61, 1600000000, 1600000005, QString());
    QTRY_VERIFY_WITH_TIMEOUT(VisibleBox(), kWaitMs);
    QVERIFY(VisibleBox()->GetMsgLabel()->text().contains(QStringLiteral("No event available")));
    QVERIFY(WindowMgr::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).isEmpty());
    // The launcher has to remove itself on the path without a player as well, or each failed
    // launch would leave one behind.
    QTRY_VERIFY_WITH_TIMEOUT(launcher.isNull(), kWaitMs);
}

// ---- Archive recording window ----------------------------------------------------------------

void tst_RecAppExtrasSim::archiveWindowBookkeeping()
{
    SignIn(false);
    // The socket is opened before anything else because task 81 is later deleted on the server,
    // not through a window of the client.
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    auto *archiving = qobject_cast<ArchivingMain *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_ARCHIVING, 0, nullptr));
    QVERIFY(archiving);
    archiving->Show(nullptr);
    QVERIFY(archiving->GetListWidget()->SelectTask(81));
    archiving->GetListWidget()->SlotLaunchRecApp();
    // Held by a QPointer because closing the window may delete it; the checks after the deletion
    // allow for that.
    QPointer<ArchRecApp> first = ArchRecApp::GetArchRecApp(81);
    QVERIFY(first);
    QCOMPARE(first->GetAppTitle(), QStringLiteral("Recording - Nightly pull"));
    QVERIFY(first->GetRecList()->IsArchMode());
    // The archive's four recordings.
    QTRY_COMPARE_WITH_TIMEOUT(first->GetRecList()->GetProxyModel()->rowCount(), 4, kWaitMs);
    // Asked again: the same window.
    ArchRecApp::OpenArchRecApp(archiving, 81);
    // The second request for task 81 must bring forward the window it already has and not add
    // another.
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_ARCH_EVENT, 0).size(), 1);
    ArchRecApp::OpenArchRecApp(archiving, 82);
    QPointer<ArchRecApp> second = ArchRecApp::GetArchRecApp(82);
    QVERIFY(second && second != first);

    // The restore record, and a window restored from it.
    Json::Value record(Json::objectValue);
    // The record is filled in place. It keeps the title as well as the task id, and both come back
    // on restoring below.
    first->AppendAppParams(record);
    QCOMPARE(record["title"].asString(), std::string("Recording - Nightly pull"));
    QCOMPARE(record["appParams"]["archId"].asInt(), 81);
    {
        // Lives in its own block so that it is destroyed before the lookup further down, which has
        // to find the first window for task 81 again.
        ArchRecApp restored(0, m_dialog->GetScreen(0));
        // A record without a task id leaves the window at 0, meaning that it belongs to no task.
        // The same object then accepts a full record.
        restored.Restore(ParseJsonOk(R"({"width": 900})"));
        QCOMPARE(restored.GetArchId(), 0);
        restored.Restore(record);
        QCOMPARE(restored.GetArchId(), 81);
        QCOMPARE(restored.GetAppTitle(), QStringLiteral("Recording - Nightly pull"));
    }
    // A window pooled again leaves the list; the next request makes a window of its own.
    QCOMPARE(ArchRecApp::GetArchRecApp(81), first.data());

    // Task 81 deleted on the server: its window closes, task 82's stays.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/archiving/change"),
                          ParseJsonOk(R"({"delete": 81})"))["data"]["message"]
                .isObject());
    // A closed window may be deleted or only hidden for later use, so either state counts as
    // closed.
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull() || !first->isVisible(), kWaitMs);
    // The lookup may still return the hidden window, for the same reason; what matters is that no
    // visible one is found.
    QVERIFY(!ArchRecApp::GetArchRecApp(81) || !ArchRecApp::GetArchRecApp(81)->isVisible());
    QVERIFY(second && second->isVisible());
    QCOMPARE(ArchRecApp::GetArchRecApp(82), second.data());
    // Resetting a window takes it out of the lookup by task id, so a window waiting to be used
    // again can't be mistaken for the one of task 82.
    second->ResetDefault();
    QVERIFY(!ArchRecApp::GetArchRecApp(82));
}

// Supplies main() with a QApplication. The include that follows is needed because the Q_OBJECT
// class is defined in a .cpp file and its generated code has to be compiled along with it.
QTEST_MAIN(tst_RecAppExtrasSim)
#include "tst_RecAppExtrasSim.moc"
