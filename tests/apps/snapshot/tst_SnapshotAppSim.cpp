// The snapshots against the simulator (data/snapshots.json: 24 snapshots over three days, the
// storage folder "/volume1/wardex", a 2 GB volume), every request checked in the simulator's
// log: the settings store's values and the app icon's warning badge after a load, a refused load
// that changes nothing; the app window opened through the window manager on its list tab (or, for
// an administrator without storage, on the advanced tab); the list's first page asked without and
// then with the sort rule, locks and deletes of selected rows (with the confirmation) and a refused
// command showing the server's message; the right-click menus made when first needed; the
// advanced page's load (limits from the volume), a save that reaches the store only once
// accepted, a refused save that keeps the edits and the store, a folder change that locks the
// page while the server migrates (a failed status reply keeps polling); and the preview over a
// player saving the picture, with and without server storage.

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <ctime>

#include <json/json.h>

#include "RecSimSession.h"
#include "SimSignIn.h"
#include "SnapshotSimLog.h"
#include "apps/AppRegistrar.h"
#include "apps/snapshot/SnapshotAdvancedWidget.h"
#include "apps/snapshot/SnapshotAppWidget.h"
#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotFilter.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "apps/snapshot/SnapshotPreviewWidget.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "common/WebApiIdle.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvIconButton.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/ListOpeningFit.h"

using TestSupport::kWaitMs;

namespace {

// The simulator makes the thumbnails with ffmpeg the first time a list needs them.
constexpr int kListWaitMs = 180000;

}  // namespace

// Drives the snapshot app's windows and its settings store against a running simulator and checks
// both sides: what the widgets show and which requests reached the simulator's log. A test sets
// the simulator up with Control(), opens the window with Open() or OpenAdvanced(), acts through
// slots and clicks, then waits for the log and for the window's mask to go before it reads
// results. One simulator process and the singletons serve the whole run, while the main dialog and
// window manager are made anew by init() and torn down by cleanup(). The "MadeLate" tests play the
// same steps twice, with a part made on demand and with it asked for early, and compare the two
// lists of readings. Between the two plays they call cleanup() and init() by hand, so both must
// work in the middle of a test.
class tst_SnapshotAppSim : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these four by name: the outer pair runs once for the executable, init() and
    // cleanup() run around each data row of each test.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Qt Test calls a slot whose name ends in _data to fill the rows of the test of the same name,
    // which then runs once per row.
    void settingStore_data();
    void settingStore();
    void refusedLoadKeepsStore();
    void opensOnTab_data();
    void opensOnTab();
    void listLoadsWithSortRule();
    void lockAndDeleteSelected();
    void refusedCommandShowsMessage();
    void pagingAndFilter();
    void filterPanelBuiltOnFirstOpening();
    void filterButtonFollowsLateCounts();
    void rowMenusMadeWhenFirstNeeded_data();
    void rowMenusMadeWhenFirstNeeded();
    void thumbnailViewMadeLate_data();
    void thumbnailViewMadeLate();
    void categoryMenuMadeLate_data();
    void categoryMenuMadeLate();
    void conditionBarMadeLate_data();
    void conditionBarMadeLate();
    void menuRowsMadeLate_data();
    void menuRowsMadeLate();
    void pushedSettingChangeReloadsStore();
    void advancedLoad();
    void advancedSaveReachesStoreOnSuccess_data();
    void advancedSaveReachesStoreOnSuccess();
    void folderChangeMigrates_data();
    void folderChangeMigrates();
    void previewSaves_data();
    void previewSaves();
    void previewFileNameInServerTime_data();
    void previewFileNameInServerTime();
    void opensShowingEveryRow_data();
    void opensShowingEveryRow();

private:
    // Opens the window over the fixture's rows, its thumbnail view asked for at once or not, runs
    // the steps and says what a user reads of the views, buttons and menus.
    QStringList ThumbnailRun(bool atOnce, const QStringList &steps);
    // Like ThumbnailRun(), but with atOnce the category's menu is asked for before the first load
    // has finished, so that it lives through that load too.
    QStringList CategoryMenuRun(bool atOnce, const QStringList &steps);
    // With atOnce the condition bar exists before the first load ends. A late run fails if the bar
    // was made without a "locked" step, or was not made with one.
    QStringList ConditionBarRun(bool atOnce, const QStringList &steps);
    // With atOnce the delete and lock menus' rows are made after the first load but before the
    // steps. A late run fails if any step made them.
    QStringList MenuRowsRun(bool atOnce, const QStringList &steps);
    // Returns null when the window manager gives no snapshot window, so callers test the result
    // before they use m_app.
    SnapshotAppWidget *Open();
    // The main dialog again, on one screen of that size.
    void UseScreen(const QSize &screen);
    // Returns null when the window, the page, its settings or its list of folders does not come in
    // time. A page that is returned is loaded and unmasked.
    SnapshotAdvancedWidget *OpenAdvanced();
    QList<Json::Value> Requests(const char *method);
    int Answered(const char *method);
    void Control(const char *json);
    void SelectRows(const QList<int> &rows);

    // Started once in initTestCase() and reset by init(), so tests can wait for absolute counts
    // such as one "Lock".
    SimServer m_sim;
    // Owned here and deleted by cleanup() or replaced by UseScreen(). The windows are opened on
    // its screen, so the window manager is freed before it each time.
    FakeMainDialog *m_dialog = nullptr;
    // The window manager closes and frees windows on its own, so this is a guarded pointer that
    // turns null when the window is destroyed.
    QPointer<SnapshotAppWidget> m_app;
    // Holds the configuration, settings and downloads. It lasts for the whole run, so files that
    // one data row downloads are still there in the next.
    QTemporaryDir m_home;
};

// Runs before any test; a failed check here makes Qt Test skip all of them. The order matters:
// folders are redirected before anything reads settings, the simulator runs before the web API is
// set up, and the download settings are saved before the download manager exists.
void tst_SnapshotAppSim::initTestCase()
{
    // Settings and downloads of this run only.
    QVERIFY(m_home.isValid());
    // Set before the test environment starts, because code that asks Qt for the configuration
    // folder reads this variable at that moment. Later, the run could pick up the user's own
    // configuration.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    // QSettings::setPath() does not touch QSettings objects that already exist, so it has to come
    // before the first one is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    AppSignaler::CreateInstance();
    SnapshotSetting::CreateInstance();
    // Written to the settings before FileDownloadMgr is created. previewSaves() looks for its
    // files by path under this folder, and no one is there to answer a question about the
    // location.
    ClientSettings settings;
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    settings.SetAlwaysAskDownloadLocation(false);
    settings.Save();
    // mkpath() also succeeds when the folder already exists, so a failure here means that it could
    // not be made.
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("downloads"))));
    FileDownloadMgr::CreateInstance();
}

void tst_SnapshotAppSim::cleanupTestCase()
{
    // Frees the users before what they use: downloads and settings first, then the push socket,
    // then the web API manager, and the simulator last, so that none of them is left talking to a
    // stopped server.
    FileDownloadMgr::FreeInstance();
    SnapshotSetting::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Brings every test to the same start: empty stores, a reset simulator, a signed-in administrator,
// and a fresh dialog with the apps registered. The MadeLate tests also call it directly, after
// cleanup(), to give their second run the same start.
void tst_SnapshotAppSim::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    // The reset comes before the sign-in, so the log starts with the sign-in's own requests and
    // holds none of an earlier test's commands.
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    // 1 is the administrator here and 2 a plain user, as the rows of opensOnTab_data() use them.
    // It is set after the sign-in has filled the stores and before any window reads it.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    // The mask manager, the factory and the app registrations must all be there before WindowMgr
    // is asked to create the snapshot app. UseScreen() repeats this same sequence for a dialog of
    // another size.
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    // The store as after a sign-in to the fixture's host.
    SnapshotSetting *store = SnapshotSetting::GetInstance();
    // SnapshotSetting lives through the whole run, so what the previous test left would leak in.
    // refusedLoadKeepsStore(), for one, ends with "/volume2/archive" and the video time. Rule 0
    // reads back as "snapshot_time".
    store->SetStoragePath(QStringLiteral("/volume1/wardex"));
    store->SetSortRule(0);
    store->SetNamingRule(0);
}

// Undoes init() in reverse: the windows go before the factory and the masks, and those before the
// dialog they were shown on.
void tst_SnapshotAppSim::cleanup()
{
    // deleteLater() only posts the deletion; the sendPostedEvents() at the end of this method
    // carries it out. A box left open would otherwise be found by the next test's ShownMsgBox().
    for (BorvMsgWidget *box : MsgBoxes())
        box->deleteLater();
    // pushedSettingChangeReloadsStore() is the test that starts the queue and opens the push
    // socket. Both are stopped here for every test, so that they are down even when that test
    // fails halfway.
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Runs the posted deletions now. Without it they would wait for the next event loop, which may
    // be in the middle of the following test or of the second run of a MadeLate test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the window the way the desktop does, through the window manager. The store, the privilege
// and the simulator's controls must be set before, since the window chooses its tab and sends its
// first requests on opening.
SnapshotAppWidget *tst_SnapshotAppSim::Open()
{
    BorvBaseWindow *window =
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SNAPSHOT, 0, nullptr);
    // The cast leaves m_app null when the factory made another kind of window or none at all.
    m_app = qobject_cast<SnapshotAppWidget *>(window);
    if (!m_app)
        return nullptr;
    // A fixed size keeps geometry and pictures comparable between two runs. opensShowingEveryRow()
    // does not use this method, because there the window's own opening size is what is tested.
    m_app->resize(1100, 700);
    m_app->show();
    return m_app;
}

// Each wait is bounded by kWaitMs, so a page that does not load gives null rather than a hang.
// Tests that want the load itself to go through set their simulator failures after this call.
SnapshotAdvancedWidget *tst_SnapshotAppSim::OpenAdvanced()
{
    if (!Open())
        return nullptr;
    QTabWidget *tabs = m_app->findChild<QTabWidget *>();
    SnapshotAdvancedWidget *page = m_app->GetAdvancedTab();
    if (!tabs || !page)
        return nullptr;
    // The page is brought to the front first, and only then waited for with IsBuilt().
    tabs->setCurrentWidget(page);
    // All three are needed: the page has its fields, the simulator has answered the settings, and
    // the window has taken its mask off. The log alone can show the answer before the client has
    // handled it.
    if (!QTest::qWaitFor(
            [&] { return page->IsBuilt() && Answered("GetSetting") >= 1 && !m_app->IsMasking(); }, kWaitMs))
        return nullptr;
    // The folders' list arrives on its own.
    if (!QTest::qWaitFor([&] { return page->GetFolderField()->count() > 0; }, kWaitMs))
        return nullptr;
    return page;
}

// In the log's order, so at(0) is the first call since init() and last() the newest. Refused calls
// are included, which is why tests of a refusal wait on this list's size and not on Answered().
QList<Json::Value> tst_SnapshotAppSim::Requests(const char *method)
{
    return SnapshotSimLog::Requests(m_sim, method);
}

// Counts just the entries whose outcome is "answered". That says the simulator replied, not that
// the client has run its callback, so tests follow it with a wait for the mask, a signal or
// WebApiIdle.
int tst_SnapshotAppSim::Answered(const char *method)
{
    return SnapshotSimLog::Answered(m_sim, method);
}

// QVERIFY returns from this helper alone. When the control call fails, the test is marked as
// failed but its remaining lines still run.
void tst_SnapshotAppSim::Control(const char *json)
{
    QVERIFY(SnapshotSimLog::Control(m_sim, json).isObject());
}

// Replaces the selection of whichever view is current, list or thumbnails. Rows that do not exist
// give invalid indexes, so callers wait for the rows first.
void tst_SnapshotAppSim::SelectRows(const QList<int> &rows)
{
    QAbstractItemView *view = m_app->GetListTab()->GetCurrentView();
    view->selectionModel()->clearSelection();
    // Select adds to the selection, so the rows pile up after the clear above. It does not move
    // the current index, which ThumbnailRun() records separately.
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select);
}

// Each row gives the settings the simulator holds and what the store should read from them. The
// badge is expected exactly where the path ends up empty.
void tst_SnapshotAppSim::settingStore_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("sortRule");
    QTest::addColumn<int>("naming");
    QTest::addColumn<bool>("badge");
    QTest::newRow("fixture") << "{}"
                             << "/volume1/wardex"
                             << "snapshot_time" << 0 << false;
    // An empty path turns the warning on, and sortInfo 1 and namingRule 1 are both taken as they
    // are.
    QTest::newRow("video time, no storage") << R"({"storagePath": "", "sortInfo": 1, "namingRule": 1})"
                                            << ""
                                            << "video_time" << 1 << true;
    // Sort values other than the known ones fall back to the snapshot time, so 7 reads like 0.
    QTest::newRow("unknown sort value") << R"({"sortInfo": 7})"
                                        << "/volume1/wardex"
                                        << "snapshot_time" << 0 << false;
    // A value of the wrong type counts as absent and is not converted: the number 5 gives an empty
    // path and so the badge, the string "1" does not select the video time, and true does not
    // become naming rule 1.
    QTest::newRow("members of other types") << R"({"storagePath": 5, "sortInfo": "1", "namingRule": true})"
                                            << ""
                                            << "snapshot_time" << 0 << true;
}

// Loads the row's settings into a store that was given other values first, then compares every
// value and the badge.
void tst_SnapshotAppSim::settingStore()
{
    QFETCH(QString, settings);
    QFETCH(QString, path);
    QFETCH(QString, sortRule);
    QFETCH(int, naming);
    QFETCH(bool, badge);
    const QByteArray body = QStringLiteral(R"({"settings": %1})").arg(settings).toUtf8();
    Control(body.constData());
    SnapshotSetting *store = SnapshotSetting::GetInstance();
    // Start values that a load has to overwrite. Naming rule 5 is expected in no row, so a load
    // that writes nothing fails in all four; the sort rule 1 adds the same check in the three rows
    // that expect "snapshot_time".
    store->SetSortRule(1);
    store->SetNamingRule(5);
    QSignalSpy badges(AppSignaler::GetInstance(), &AppSignaler::SigSetBadgeWarning);
    // Counted relative to now, because the sign-in or the setup may already have asked for the
    // settings.
    const int before = Answered("GetSetting");
    store->LoadAdvancedSetting();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("GetSetting"), before + 1, kWaitMs);
    // The answer stands in the log before the client has handled it. The badge signal comes from
    // the client's side, so the store is read after it.
    QTRY_VERIFY_WITH_TIMEOUT(!badges.isEmpty(), kWaitMs);
    QCOMPARE(store->GetStoragePath(), path);
    QCOMPARE(store->IsStoragePathEmpty(), path.isEmpty());
    QCOMPARE(store->GetSortRule(), sortRule);
    QCOMPARE(store->GetNamingRule(), naming);
    // The signal carries the app's number first and the warning flag second.
    QCOMPARE(badges.last().at(0).toInt(), int(APP_SNAPSHOT));
    QCOMPARE(badges.last().at(1).toBool(), badge);
}

// A failed GetSetting must leave the store as it was, neither cleared nor reset to defaults.
void tst_SnapshotAppSim::refusedLoadKeepsStore()
{
    Control(R"({"fail": "GetSetting", "code": 117})");
    SnapshotSetting *store = SnapshotSetting::GetInstance();
    // Both values differ from the fixture's folder and from the default sort rule, so an overwrite
    // by either one shows.
    store->SetStoragePath(QStringLiteral("/volume2/archive"));
    store->SetSortRule(1);
    store->LoadAdvancedSetting();
    // Waits for the request and not for an answered one, since this call is refused. Exactly one
    // is expected since init().
    QTRY_COMPARE_WITH_TIMEOUT(Requests("GetSetting").size(), 1, kWaitMs);
    QVERIFY(WebApiIdle::Wait());  // the reply's callback has run
    QCOMPARE(store->GetStoragePath(), QStringLiteral("/volume2/archive"));
    QCOMPARE(store->GetSortRule(), QStringLiteral("video_time"));
}

// The advanced tab is chosen only for an administrator without storage, who can set a folder
// there. The plain user in the same state stays on the list, because his advanced tab is disabled.
void tst_SnapshotAppSim::opensOnTab_data()
{
    QTest::addColumn<bool>("storage");
    QTest::addColumn<int>("userPriv");
    QTest::addColumn<bool>("advanced");    // opens on the advanced tab
    QTest::addColumn<bool>("advancedOn");  // the advanced tab is enabled
    QTest::newRow("administrator with storage") << true << 1 << false << true;
    QTest::newRow("administrator without storage") << false << 1 << true << true;
    QTest::newRow("user without storage") << false << 2 << false << false;
}

void tst_SnapshotAppSim::opensOnTab()
{
    QFETCH(bool, storage);
    QFETCH(int, userPriv);
    QFETCH(bool, advanced);
    QFETCH(bool, advancedOn);
    // Both are set before Open(), since the window picks its tab from them while it opens.
    GlobalStore::GetGlobalInfo()->SetUserPriv(userPriv);
    SnapshotSetting::GetInstance()->SetStoragePath(storage ? QStringLiteral("/volume1/wardex") : QString());
    QVERIFY(Open());
    QTabWidget *tabs = m_app->findChild<QTabWidget *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->currentWidget() == m_app->GetAdvancedTab(), advanced);
    QCOMPARE(tabs->isTabEnabled(tabs->indexOf(m_app->GetAdvancedTab())), advancedOn);
}

// The first page is asked for more than once on opening: first before the rule is applied, then
// again with it. The test checks both requests and the rows that remain.
void tst_SnapshotAppSim::listLoadsWithSortRule()
{
    // A rule other than init()'s 0, so that the sorted request and the order of the rows can be
    // told from the default.
    SnapshotSetting::GetInstance()->SetSortRule(1);
    QVERIFY(Open());
    SnapshotListWidget *list = m_app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 24, kListWaitMs);
    // The right number of rows does not mean that loading has ended, as another request may still
    // hold the mask. The log is read once both have settled.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    const QList<Json::Value> lists = Requests("List");
    // At least two, not exactly two, since further reloads do no harm. The first must carry no
    // sort member at all, and the last one decides what is shown.
    QVERIFY(lists.size() >= 2);
    QVERIFY(!lists.at(0)["params"].isMember("sortInfo"));
    // The store's rule name is sent with its direction appended: "video_time" becomes
    // "video_time,asc".
    QCOMPARE(lists.last()["params"]["sortInfo"].asString(), std::string("video_time,asc"));
    QCOMPARE(lists.last()["params"]["start"].asInt(), 0);
    QCOMPARE(list->GetAppliedSortRule(), QStringLiteral("video_time"));
    // Rows in the order of the video time, each with its thumbnail.
    const QStandardItemModel *model = list->GetModel();
    // Compares each row with the one before it, starting at row 1. Equal times are allowed.
    for (int row = 1; row < model->rowCount(); ++row)
        QVERIFY(model->item(row - 1)->data(SNAPSHOT_ROLE_VIDEO_TIME).toInt() <=
                model->item(row)->data(SNAPSHOT_ROLE_VIDEO_TIME).toInt());
    QVERIFY(!model->item(0)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(list->GetItemIndex().size(), 24);
}

// Plays one lock and one delete through the list's own slots, and checks for each the ids sent,
// the reload that follows and the state of the rows afterwards.
void tst_SnapshotAppSim::lockAndDeleteSelected()
{
    QVERIFY(Open());
    SnapshotListWidget *list = m_app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 24, kListWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    // Rows 0 and 1 are unlocked in the fixture (every fifth is locked, from id 101).
    QStandardItemModel *model = list->GetModel();
    // The ids are read before the command, because the reload afterwards writes the rows again.
    const int first = model->item(1)->data(SNAPSHOT_ROLE_ID).toInt();
    const int second = model->item(2)->data(SNAPSHOT_ROLE_ID).toInt();
    QVERIFY(!model->item(1)->data(SNAPSHOT_ROLE_LOCKED).toBool());
    QVERIFY(!model->item(2)->data(SNAPSHOT_ROLE_LOCKED).toBool());
    SelectRows({1, 2});
    list->SlotLock();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Lock"), 1, kWaitMs);
    const Json::Value objList = Requests("Lock").at(0)["params"]["objList"];
    QCOMPARE(int(objList.size()), 2);
    // An id goes out as a string with the prefix "0:", so a row with id 103 is sent as "0:103".
    // The order follows the rows.
    QCOMPARE(QString::fromStdString(objList[0]["id"].asString()), QStringLiteral("0:%1").arg(first));
    QCOMPARE(QString::fromStdString(objList[1]["id"].asString()), QStringLiteral("0:%1").arg(second));
    // The refresh after the command shows both locked, still selected.
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() == 24 && model->item(1)->data(SNAPSHOT_ROLE_LOCKED).toBool() &&
                                 model->item(2)->data(SNAPSHOT_ROLE_LOCKED).toBool() && !m_app->IsMasking(),
                             kWaitMs);
    // The reload rewrites the model's rows, so the selection survives only because the list puts
    // it back.
    QCOMPARE(list->GetSelectedIndexes().size(), 2);
    // Both locked: delete selected is off, unlock on (after a load the buttons follow the
    // privileges alone until the selection is looked at again).
    list->SlotSelected();
    QVERIFY(!list->GetControl(QStringLiteral("deleteSelected"))->isEnabled());
    QVERIFY(list->GetControl(QStringLiteral("unlockSelected"))->isEnabled());

    // Row 3 (unlocked) deleted after the question.
    const int third = model->item(3)->data(SNAPSHOT_ROLE_ID).toInt();
    // Replaces the two locked rows in the selection, so the delete is about one unlocked row.
    SelectRows({3});
    list->SlotDelete();
    // The question must be there as soon as SlotDelete() returns, so it is checked without a wait.
    BorvMsgWidget *box = ShownMsgBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::snapshot_delete_confirm)));
    // Nothing may be sent before the answer; the single request below has to come from Yes.
    QCOMPARE(Requests("Delete").size(), 0);
    // Emitting the box's signal stands for the user's click on Yes.
    emit box->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Delete"), 1, kWaitMs);
    QCOMPARE(QString::fromStdString(Requests("Delete").at(0)["params"]["objList"][0]["id"].asString()),
             QStringLiteral("0:%1").arg(third));
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() == 23 && !m_app->IsMasking(), kWaitMs);
    // The count alone would not tell which row went, so every remaining id is compared with the
    // deleted one.
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(model->item(row)->data(SNAPSHOT_ROLE_ID).toInt() != third);
}

void tst_SnapshotAppSim::refusedCommandShowsMessage()
{
    QVERIFY(Open());
    SnapshotListWidget *list = m_app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 24, kListWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    // Clears boxes left from the opening, so that the one found below belongs to the refusal.
    DropMsgBoxes();
    // Set after the list has loaded, and for "Lock" alone, so the opening and any reload still
    // succeed.
    Control(R"({"fail": "Lock", "code": 105})");
    SelectRows({1});
    list->SlotLock();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("Lock").size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox() != nullptr, kWaitMs);
    QVERIFY(!ShownMsgBox()->GetMsgLabel()->text().isEmpty());
    // A refusal must also end the masking, otherwise the window would stay blocked behind the
    // message.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    QVERIFY(!list->GetModel()->item(1)->data(SNAPSHOT_ROLE_LOCKED).toBool());
}

// With 60 snapshots and 50 to a page, the second page holds 10. The test then filters from that
// second page and clears the filter, and each time the list must go back to the first page.
void tst_SnapshotAppSim::pagingAndFilter()
{
    // Sent before the snapshots are generated and before the window opens, so the first list
    // already uses the plain thumbnails.
    Control(R"({"plainThumbs": true})");
    Control(R"({"generate": 60})");
    QVERIFY(Open());
    SnapshotListWidget *list = m_app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 50, kListWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    BorvCategoryPageBar *bar = list->GetCategoryPage()->GetPageBar();
    QCOMPARE(bar->GetPageCount(), 2);
    // The first click on Next shows the second page (and stays there).
    QVERIFY(bar->GetButton(PAGEBAR_BTN_NEXT)->isEnabled());
    // Pages are numbered from 0, so the second page is number 1 and its request starts at row 1 x
    // 50 = 50.
    bar->GetButton(PAGEBAR_BTN_NEXT)->click();
    QCOMPARE(bar->GetCurrentPage(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 10, kWaitMs);
    QCOMPARE(Requests("List").last()["params"]["start"].asInt(), 50);

    // Locked only: every fifth of the 60 is locked, so one page of 12 from the first.
    SnapshotFilter *filter = list->GetFilter();
    // A filter field counts only when its check box is on, so the box is ticked before the value
    // is chosen. Index 0 of this field is "locked", sent as 1. SlotProcFilter() then applies the
    // panel.
    filter->SetCompCheckBoxCheck(filter->GetLockedField(), true);
    filter->GetLockedField()->setCurrentIndex(0);
    filter->SlotProcFilter();
    QCOMPARE(filter->GetFilterParams()["locked"].asInt(), 1);
    // 60 / 5 = 12 locked snapshots, which fit on one page.
    QTRY_VERIFY_WITH_TIMEOUT(list->GetModel()->rowCount() == 12 && !m_app->IsMasking(), kListWaitMs);
    for (int row = 0; row < list->GetModel()->rowCount(); ++row)
        QVERIFY(list->GetModel()->item(row)->data(SNAPSHOT_ROLE_LOCKED).toBool());
    const Json::Value last = Requests("List").last()["params"];
    QCOMPARE(last["locked"].asInt(), 1);
    // The filter was applied on the second page. Keeping its start of 50 would ask beyond the 12
    // matches and show an empty list.
    QCOMPARE(last["start"].asInt(), 0);
    // The category counts must use the same filter as the list, or the numbers beside the
    // categories would not match the rows.
    QCOMPARE(Requests("CountByCategory").last()["params"]["locked"].asInt(), 1);
    QVERIFY(list->IsFilterActive());
    // With a filter, "Delete all" asks about the filtered ones.
    QCOMPARE(qobject_cast<QPushButton *>(list->GetControl(QStringLiteral("deleteAll")))->text(),
             StrTable::LoadStr(StrTable::event_delete_filtered));

    // Clearing the filter lists every snapshot again, from the first page.
    list->SlotResultClose();
    QTRY_VERIFY_WITH_TIMEOUT(list->GetModel()->rowCount() == 50 && !m_app->IsMasking(), kListWaitMs);
    // A cleared condition leaves the request altogether; sending it with a value would still
    // filter.
    QVERIFY(!Requests("List").last()["params"].isMember("locked"));
    QVERIFY(!list->IsFilterActive());
}

// The categories' counts answer after the list: the filter's button, off over the uncounted
// list, comes on with them.
void tst_SnapshotAppSim::filterButtonFollowsLateCounts()
{
    Control(R"({"generate": 10})");
    // A script for the simulator: the next ten CountByCategory calls are each held back by two
    // seconds, while the list itself answers at its normal speed. It is in place before the window
    // opens.
    Json::Value late;
    late["match"]["api"] = "BORV.Vantory.SnapShot";
    late["match"]["method"] = "CountByCategory";
    late["count"] = 10;  // the opening counts twice
    late["delay_ms"] = 2000;
    QVERIFY(m_sim.Script(late));
    QVERIFY(Open());
    SnapshotListWidget *list = m_app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 10, kListWaitMs);
    auto *button = qobject_cast<QPushButton *>(list->GetControl(QStringLiteral("filter")));
    QVERIFY(button);
    // On a slow machine the counts may already be there when the rows arrive. The state with the
    // button off can then no longer be seen, so the test is skipped and not failed.
    if (Answered("CountByCategory") > 0)
        QSKIP("the list took longer than the counts' delay");
    QVERIFY(!button->isEnabled());
    // Both numbers are read again on each try, so this ends when every count that was asked for
    // has been answered, however many the opening sends.
    QTRY_COMPARE_WITH_TIMEOUT(Answered("CountByCategory"), Requests("CountByCategory").size(), kWaitMs);
    // An answer in the log does not yet mean that the button was updated; this waits until the
    // replies have been handled.
    QVERIFY(WebApiIdle::Wait());
    QVERIFY(button->isEnabled());
}

// The filter panel is built when its button first opens it: that first click opens it, in the
// place and with the rows of a panel built with the list, and the list asked for everything
// before it existed.
void tst_SnapshotAppSim::filterPanelBuiltOnFirstOpening()
{
    Control(R"({"plainThumbs": true})");
    Control(R"({"generate": 10})");
    // Runs the whole opening once and hands back the panel's picture and place. QVERIFY inside
    // returns from the lambda alone, so the test looks at currentTestFailed() after each call.
    const auto openPanel = [this](bool atOnce, QImage *picture, QRect *place) {
        QVERIFY(Open());
        SnapshotListWidget *list = m_app->GetListTab();
        // Asking for the filter is what builds it, here before the first rows arrive.
        if (atOnce)
            list->GetFilter();
        QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 10, kListWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
        // No filter has been set, so the last request must name none of its members, whether the
        // panel exists yet or not.
        const Json::Value asked = Requests("List").last()["params"];
        for (const char *member : {"locked", "modified", "from", "to", "keyword"})
            QVERIFY2(!asked.isMember(member), member);
        auto *button = qobject_cast<QPushButton *>(list->GetControl(QStringLiteral("filter")));
        QVERIFY(button);
        // Enabled once the categories are counted, a reply of its own that may follow the list's.
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
        button->click();
        QCoreApplication::processEvents();
        SnapshotFilter *filter = list->GetFilter();
        QVERIFY(filter->isVisible());
        // An opened but untouched panel must give an empty object: no conditions, and no defaults
        // sent as conditions.
        QCOMPARE(filter->GetUiFilterParams(), Json::Value(Json::objectValue));
        // Where it stands under its button (the window manager places each new window anew).
        *place = QRect(filter->mapToGlobal(QPoint(0, 0)) - button->mapToGlobal(QPoint(0, 0)), filter->size());
        *picture = filter->grab().toImage();
        // Cancel has to close the panel and also release the checked button, or the next click
        // would close instead of open.
        filter->GetCancelButton()->click();
        QVERIFY(!filter->isVisible());
        QVERIFY(!button->isChecked());
        // The first run's window must be gone, deferred deletions included, before the second run
        // opens its own.
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QImage atOncePicture;
    QRect atOncePlace;
    openPanel(true, &atOncePicture, &atOncePlace);
    if (QTest::currentTestFailed())
        return;
    QImage latePicture;
    QRect latePlace;
    openPanel(false, &latePicture, &latePlace);
    if (QTest::currentTestFailed())
        return;
    // Two empty rectangles would compare as equal, so this makes sure that there is a real place
    // to compare.
    QVERIFY(!latePlace.isEmpty());
    QCOMPARE(latePlace, atOncePlace);
    QCOMPARE(latePicture, atOncePicture);
}

// The views' right-click menus (the list's and the thumbnails') get their row entries when one of
// them is first needed, both then; the category's menu holds its entries from when it is first
// needed, and asking for it leaves the views' entries to their own first need. An entry does
// what its button does.
void tst_SnapshotAppSim::rowMenusMadeWhenFirstNeeded_data()
{
    // Names which menu is needed first; the test then checks which of the others got their entries
    // with it.
    QTest::addColumn<QString>("first");
    QTest::newRow("list row right-clicked") << "list";
    QTest::newRow("thumbnail entry looked up") << "thumbnail";
    QTest::newRow("category entry looked up") << "category";
}

void tst_SnapshotAppSim::rowMenusMadeWhenFirstNeeded()
{
    QFETCH(QString, first);
    QVERIFY(Open());
    SnapshotListWidget *list = m_app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 24, kListWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    // Looking at the menus must not fill them. The third stays null until the category's menu is
    // asked for, since asking is what makes it.
    BorvContextMenu *menus[] = {list->GetListView()->GetContextMenu(),
                                list->GetThumbnailView()->GetContextMenu(), nullptr};
    const auto empty = [&menus] {
        return menus[0]->findChildren<BorvAction *>().isEmpty() &&
               menus[1]->findChildren<BorvAction *>().isEmpty();
    };
    QVERIFY(empty());
    SelectRows({1});
    if (first == QLatin1String("list")) {
        BorvListView *view = list->GetListView();
        // visualRect() is in the viewport's coordinates, so the press is sent to the viewport and
        // not to the view.
        const QPoint at = view->visualRect(view->model()->index(1, 0)).center();
        QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTRY_VERIFY(menus[0]->isVisible());
    } else if (first == QLatin1String("thumbnail")) {
        // Looking an entry up by its string id counts as a first need, just as opening the menu
        // does.
        QVERIFY(menus[1]->GetWidgetByStrId(StrTable::vtry_common_common_lock));
    } else {
        // Filling the category's menu must leave both row menus empty, which is checked before a
        // lookup in the thumbnails' menu fills them.
        menus[2] = list->GetCategory()->GetContextMenu();
        QVERIFY(menus[2]->GetWidgetByStrId(StrTable::vtry_common_common_lock));
        QVERIFY(empty());
        QVERIFY(menus[1]->GetWidgetByStrId(StrTable::vtry_common_common_lock));
    }
    QVERIFY(!empty());
    if (!menus[2])
        menus[2] = list->GetCategory()->GetContextMenu();
    // Lists a menu's entries from top to bottom by string id. A widget that is not an action, such
    // as the separator before the category's last entry, gives -1.
    const auto ids = [](BorvContextMenu *menu) {
        QList<int> found;
        QLayout *column = menu->GetItemColumn()->layout();
        for (int i = 0; i < column->count(); ++i) {
            auto *action = qobject_cast<BorvAction *>(column->itemAt(i)->widget());
            found << (action ? int(action->GetStrId()) : -1);
        }
        return found;
    };
    const QList<int> rowEntries{StrTable::vtry_common_common_edit,   StrTable::vtry_common_common_download,
                                StrTable::vtry_common_common_delete, StrTable::vtry_common_common_lock,
                                StrTable::vtry_common_common_unlock, StrTable::desktop_add_desktop_shortcut};
    // Both row menus must be complete whichever of them was needed first.
    QCOMPARE(ids(menus[0]), rowEntries);
    QCOMPARE(ids(menus[1]), rowEntries);
    QCOMPARE(ids(menus[2]),
             (QList<int>{StrTable::vtry_common_common_delete, StrTable::vtry_common_common_lock,
                         StrTable::vtry_common_common_unlock, -1, StrTable::desktop_add_desktop_shortcut}));
    // The list's Lock entry locks the selected row, as the button does.
    const int id = list->GetModel()->item(1)->data(SNAPSHOT_ROLE_ID).toInt();
    // The lookup gives a general widget, and the cast to a button is what allows the click. The
    // row selected before the menus were filled is the one that must be locked.
    auto *lock =
        qobject_cast<QAbstractButton *>(menus[0]->GetWidgetByStrId(StrTable::vtry_common_common_lock));
    QVERIFY(lock);
    lock->click();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Lock"), 1, kWaitMs);
    const Json::Value objList = Requests("Lock").at(0)["params"]["objList"];
    QCOMPARE(int(objList.size()), 1);
    QCOMPARE(QString::fromStdString(objList[0]["id"].asString()), QStringLiteral("0:%1").arg(id));
}

// The list makes its thumbnail view when it is first chosen or asked for; after the same
// choices, selections, expansions, reloads and menus, the views, the buttons and the thumbnails'
// menu read as with a view asked for as soon as the list was built.
void tst_SnapshotAppSim::thumbnailViewMadeLate_data()
{
    // Each step is a word that ThumbnailRun() understands; unknown words are passed over there.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("thumbnails chosen") << QStringList{"thumb"};
    QTest::newRow("rows chosen, then thumbnails") << QStringList{"select", "thumb"};
    QTest::newRow("a row expanded, reloaded") << QStringList{"thumb", "expand", "reload"};
    // Covers a reload while the thumbnails exist but are not shown: the expanded row and the
    // selection have to agree when the view is chosen again.
    QTest::newRow("back to the list, reloaded, thumbnails again")
        << QStringList{"thumb", "expand", "list", "reload", "thumb"};
    QTest::newRow("menus made first, then thumbnails") << QStringList{"menus", "thumb"};
    // The thumbnails are not chosen here, so the late run also checks that selecting and reloading
    // do not make the view.
    QTest::newRow("never chosen, reloaded") << QStringList{"select", "reload"};
}

void tst_SnapshotAppSim::thumbnailViewMadeLate()
{
    QFETCH(QStringList, steps);
    const QStringList late = ThumbnailRun(false, steps);
    if (QTest::currentTestFailed())
        return;
    // The first run's window, log and store would distort the second. This pair gives it the same
    // start that the first one had.
    cleanup();
    init();
    const QStringList atOnce = ThumbnailRun(true, steps);
    if (QTest::currentTestFailed())
        return;
    // Both runs end in plain lists of text, so a difference is reported at the first reading that
    // differs.
    QCOMPARE(late, atOnce);
}

// The readings must not depend on anything that changes between two runs, such as window
// positions, since the caller compares them word for word.
QStringList tst_SnapshotAppSim::ThumbnailRun(bool atOnce, const QStringList &steps)
{
    QStringList seen;
    if (!Open()) {
        // QVERIFY cannot be used in a method that returns a value. qFail() marks the failure but
        // does not return, so each one is followed by a return, and the caller checks
        // currentTestFailed().
        QTest::qFail("no window", __FILE__, __LINE__);
        return seen;
    }
    SnapshotListWidget *list = m_app->GetListTab();
    if (!QTest::qWaitFor(
            [&] { return list->GetModel() && list->GetModel()->rowCount() == 24 && !m_app->IsMasking(); },
            kListWaitMs)) {
        QTest::qFail("no rows", __FILE__, __LINE__);
        return seen;
    }
    // The call itself makes the view, before the steps run.
    if (atOnce && !list->GetThumbnailView()) {
        QTest::qFail("no thumbnail view", __FILE__, __LINE__);
        return seen;
    }
    const bool chosen = steps.contains(QStringLiteral("thumb"));
    for (const QString &step : steps) {
        if (step == QLatin1String("thumb") || step == QLatin1String("list")) {
            // The step's word plus "View" is the control's name: "thumb" presses "thumbView" and
            // "list" presses "listView".
            qobject_cast<QAbstractButton *>(list->GetControl(step + QStringLiteral("View")))->click();
        } else if (step == QLatin1String("select")) {
            SelectRows({2, 3});
        } else if (step == QLatin1String("expand")) {
            // The expanded state is kept in the model under this role, so it can be set without
            // drawing the thumbnail view. Row 1 is enough for the comparison.
            list->GetModel()->setData(list->GetModel()->index(1, 0), true, BorvThumbnailView::kExpandedRole);
        } else if (step == QLatin1String("reload")) {
            // Done when the rows are written again, not when the server answered.
            QSignalSpy loaded(list->GetStore().data(), &BorvWebApiStore::SigLoad);
            list->SlotRefresh(false);
            if (!QTest::qWaitFor([&] { return loaded.count() > 0 && !m_app->IsMasking(); }, kListWaitMs)) {
                QTest::qFail("no reload", __FILE__, __LINE__);
                return seen;
            }
        } else if (step == QLatin1String("menus")) {
            // Looking up one entry makes the entries of the list's and the thumbnails' menus,
            // which here happens before any thumbnail view was chosen.
            list->GetListView()->GetContextMenu()->GetWidgetByStrId(StrTable::vtry_common_common_lock);
        }
    }
    // Has to be asked before the readings below, because GetThumbnailView() makes the view and
    // would hide whether the steps had done so.
    if (!atOnce && list->IsThumbnailViewMade() != chosen) {
        QTest::qFail("the thumbnail view was made though never chosen, or not when chosen", __FILE__,
                     __LINE__);
        return seen;
    }
    QAbstractItemView *view = list->GetCurrentView();
    seen << QStringLiteral("current %1 %2")
                .arg(QString::fromLatin1(view->metaObject()->className()))
                .arg(view->isVisible());
    seen << QStringLiteral("current row %1").arg(view->currentIndex().row());
    QStringList rows;
    for (const QModelIndex &index : list->GetSelectedIndexes())
        rows << QString::number(index.row());
    seen << QStringLiteral("selected %1").arg(rows.join(QLatin1Char(',')));
    // Read from the model, so an expanded row counts even when the list is the current view.
    for (int row = 0; row < list->GetModel()->rowCount(); ++row)
        if (list->GetModel()->index(row, 0).data(BorvThumbnailView::kExpandedRole).toBool())
            seen << QStringLiteral("expanded %1").arg(row);
    for (const char *name : {"edit", "download", "listView", "thumbView"}) {
        auto *button = qobject_cast<QAbstractButton *>(list->GetControl(QString::fromLatin1(name)));
        if (button)
            seen << QStringLiteral("%1 %2 %3")
                        .arg(QString::fromLatin1(name))
                        .arg(button->isEnabled())
                        .arg(button->isChecked());
    }
    // In a late run without a "thumb" step the view is made at this point. It must then show the
    // same rows and menu entries as one that has followed all the steps.
    BorvThumbnailView *thumbs = list->GetThumbnailView();
    seen << QStringLiteral("thumbs %1 rows %2").arg(thumbs->isVisible()).arg(thumbs->model()->rowCount());
    QStringList entries;
    for (BorvAction *action : thumbs->GetContextMenu()->findChildren<BorvAction *>())
        entries << QString::number(int(action->GetStrId()));
    seen << QStringLiteral("thumb menu %1").arg(entries.join(QLatin1Char(',')));
    return seen;
}

// The category's right-click menu is made when first needed; after the same selections, reloads
// and a change of language, its entries read (order, text, shown, enabled) as in a menu made as
// soon as the list was built.
void tst_SnapshotAppSim::categoryMenuMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    // No steps: compares the menu right after the first load, when the early menu has seen that
    // load and the late one has not.
    QTest::newRow("first load") << QStringList{};
    QTest::newRow("rows chosen") << QStringList{"select"};
    QTest::newRow("rows chosen, reloaded") << QStringList{"select", "reload"};
    // Applies the same language again, so the texts must come out equal in a menu that was
    // translated twice and in one made afterwards.
    QTest::newRow("language applied again") << QStringList{"retranslate"};
    QTest::newRow("row menus made first") << QStringList{"rowMenus", "select"};
}

void tst_SnapshotAppSim::categoryMenuMadeLate()
{
    QFETCH(QStringList, steps);
    const QStringList late = CategoryMenuRun(false, steps);
    if (QTest::currentTestFailed())
        return;
    cleanup();
    init();
    const QStringList atOnce = CategoryMenuRun(true, steps);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(late, atOnce);
}

QStringList tst_SnapshotAppSim::CategoryMenuRun(bool atOnce, const QStringList &steps)
{
    QStringList seen;
    if (!Open()) {
        QTest::qFail("no window", __FILE__, __LINE__);
        return seen;
    }
    SnapshotListWidget *list = m_app->GetListTab();
    // Asked for before the rows have arrived, so the early menu goes through the first load's
    // updates.
    if (atOnce && !list->GetCategory()->GetContextMenu()) {
        QTest::qFail("no category menu", __FILE__, __LINE__);
        return seen;
    }
    if (!QTest::qWaitFor(
            [&] { return list->GetModel() && list->GetModel()->rowCount() == 24 && !m_app->IsMasking(); },
            kListWaitMs)) {
        QTest::qFail("no rows", __FILE__, __LINE__);
        return seen;
    }
    for (const QString &step : steps) {
        if (step == QLatin1String("select")) {
            SelectRows({2, 3});
        } else if (step == QLatin1String("reload")) {
            // The spy is made before the refresh, so a load that ends quickly is still counted.
            QSignalSpy loaded(list->GetStore().data(), &BorvWebApiStore::SigLoad);
            list->SlotRefresh(false);
            if (!QTest::qWaitFor([&] { return loaded.count() > 0 && !m_app->IsMasking(); }, kListWaitMs)) {
                QTest::qFail("no reload", __FILE__, __LINE__);
                return seen;
            }
        } else if (step == QLatin1String("retranslate")) {
            m_app->RetranslateUi();
        } else if (step == QLatin1String("rowMenus")) {
            list->GetListView()->GetContextMenu()->GetWidgetByStrId(StrTable::vtry_common_common_lock);
        }
    }
    BorvContextMenu *menu = list->GetCategory()->GetContextMenu();
    // The menu is not opened here, so the updates that set its entries and separators are called
    // directly.
    menu->UpdateActions();
    menu->UpdateSeparatorVisible();
    QLayout *column = menu->GetItemColumn()->layout();
    for (int i = 0; i < column->count(); ++i) {
        QWidget *entry = column->itemAt(i)->widget();
        auto *action = qobject_cast<BorvAction *>(entry);
        // isHidden() is used and not isVisible(), because children of a closed menu are not
        // visible whatever their own state. Entries that are not actions are recorded as -1 with
        // an empty text.
        seen << QStringLiteral("%1 '%2' shown %3 enabled %4")
                    .arg(action ? int(action->GetStrId()) : -1)
                    .arg(action ? action->GetText() : QString())
                    .arg(entry && !entry->isHidden())
                    .arg(entry && entry->isEnabled());
    }
    return seen;
}

// The filter's condition bar is made when a filter first applies or it is asked for; after the
// same filters and clearings, it and the list read (shown, result number, conditions, places) as
// with a bar made with the list.
void tst_SnapshotAppSim::conditionBarMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("no filter") << QStringList{};
    QTest::newRow("locked only") << QStringList{"locked"};
    QTest::newRow("locked only, cleared") << QStringList{"locked", "clear"};
    // Clearing without a filter must still reload the list but must not make the bar; the filter
    // that follows must then make it properly.
    QTest::newRow("cleared before any filter, then locked only") << QStringList{"clear", "locked"};
}

void tst_SnapshotAppSim::conditionBarMadeLate()
{
    QFETCH(QStringList, steps);
    const QStringList late = ConditionBarRun(false, steps);
    if (QTest::currentTestFailed())
        return;
    cleanup();
    init();
    const QStringList atOnce = ConditionBarRun(true, steps);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(late, atOnce);
}

QStringList tst_SnapshotAppSim::ConditionBarRun(bool atOnce, const QStringList &steps)
{
    QStringList seen;
    if (!Open()) {
        QTest::qFail("no window", __FILE__, __LINE__);
        return seen;
    }
    SnapshotListWidget *list = m_app->GetListTab();
    if (atOnce && !list->GetConditionBar()) {
        QTest::qFail("no condition bar", __FILE__, __LINE__);
        return seen;
    }
    // Waits for an exact number of rows without a mask, and also copes with a model that is not
    // there yet.
    const auto settled = [&](int rows) {
        return QTest::qWaitFor(
            [&] { return list->GetModel() && list->GetModel()->rowCount() == rows && !m_app->IsMasking(); },
            kListWaitMs);
    };
    if (!settled(24)) {
        QTest::qFail("no rows", __FILE__, __LINE__);
        return seen;
    }
    for (const QString &step : steps) {
        // Made anew for each step and before it acts, so the load that is waited for belongs to
        // this step.
        QSignalSpy loaded(list->GetStore().data(), &BorvWebApiStore::SigLoad);
        if (step == QLatin1String("locked")) {
            SnapshotFilter *filter = list->GetFilter();
            filter->SetCompCheckBoxCheck(filter->GetLockedField(), true);
            // Index 0 is "locked"; the field's check box above makes it count.
            filter->GetLockedField()->setCurrentIndex(0);
            filter->SlotProcFilter();
        } else if (step == QLatin1String("clear")) {
            list->SlotResultClose();
        }
        if (!QTest::qWaitFor([&] { return loaded.count() > 0 && !m_app->IsMasking(); }, kListWaitMs)) {
            QTest::qFail("no reload", __FILE__, __LINE__);
            return seen;
        }
    }
    // Checked before GetConditionBar() below, which makes the bar when there is none.
    if (!atOnce && list->IsConditionBarMade() != steps.contains(QStringLiteral("locked"))) {
        QTest::qFail("the condition bar was made with no filter, or not when one applied", __FILE__,
                     __LINE__);
        return seen;
    }
    // Layout changes wait as posted events. They are sent once for the steps and again after the
    // bar was asked for, because a bar made just now changes the layout once more. Without this
    // the places below could be old ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    BorvConditionBar *bar = list->GetConditionBar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    seen << QStringLiteral("rows %1 filtered %2")
                .arg(list->GetModel()->rowCount())
                .arg(list->IsFilterActive());
    seen << QStringLiteral("bar shown %1 result %2 conditions %3")
                .arg(bar->isVisible())
                .arg(bar->GetResultNumber())
                .arg(bar->GetConditionButtonCount());
    // The place is compared only for a bar that is shown; a hidden one is not laid out, so its
    // geometry says nothing.
    if (bar->isVisible()) {
        const QRect place = bar->geometry();
        seen << QStringLiteral("bar at %1,%2 %3x%4")
                    .arg(place.x())
                    .arg(place.y())
                    .arg(place.width())
                    .arg(place.height());
    }
    // The bar and the category share the window's space, so the category's place shows whether the
    // bar takes the same room in both runs.
    const QRect categ = list->GetCategory()->geometry();
    seen << QStringLiteral("category at %1,%2 %3x%4")
                .arg(categ.x())
                .arg(categ.y())
                .arg(categ.width())
                .arg(categ.height());
    return seen;
}

// The delete and lock menus' rows are made with their menus, when first opened or asked for:
// after the same selections, filters, reloads and language change, the rows word, enable and
// draw, and the right-click menus of the list and the category show and enable their entries,
// as with rows made with the list.
void tst_SnapshotAppSim::menuRowsMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("first load") << QStringList{};
    QTest::newRow("plain rows chosen") << QStringList{"select plain"};
    QTest::newRow("a locked row chosen") << QStringList{"select locked"};
    // Under the filter the list holds locked snapshots alone, so "select plain" picks the second
    // and third of those, and the rows of the menus must follow locked rows in a filtered list.
    QTest::newRow("filtered, a row chosen") << QStringList{"locked", "select plain"};
    QTest::newRow("filtered, cleared, retranslated") << QStringList{"locked", "clear", "retranslate"};
    QTest::newRow("rows chosen, reloaded") << QStringList{"select plain", "reload"};
}

void tst_SnapshotAppSim::menuRowsMadeLate()
{
    QFETCH(QStringList, steps);
    const QStringList late = MenuRowsRun(false, steps);
    if (QTest::currentTestFailed())
        return;
    cleanup();
    init();
    const QStringList atOnce = MenuRowsRun(true, steps);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(late, atOnce);
    // Two empty lists would also be equal. More than 20 readings shows that the menus and their
    // rows were really read.
    QVERIFY(atOnce.size() > 20);
}

QStringList tst_SnapshotAppSim::MenuRowsRun(bool atOnce, const QStringList &steps)
{
    QStringList seen;
    if (!Open()) {
        QTest::qFail("no window", __FILE__, __LINE__);
        return seen;
    }
    SnapshotListWidget *list = m_app->GetListTab();
    if (!QTest::qWaitFor(
            [&] { return list->GetModel() && list->GetModel()->rowCount() == 24 && !m_app->IsMasking(); },
            kListWaitMs)) {
        QTest::qFail("no rows", __FILE__, __LINE__);
        return seen;
    }
    if (atOnce) {
        // One row of each menu is enough: asking for it makes the rows of that whole menu.
        list->GetControl(QStringLiteral("deleteAll"));
        list->GetControl(QStringLiteral("lockAll"));
    }
    // Row 0 is locked in the fixture (every fifth, from id 101), rows 1 and 2 are not.
    const auto reloaded = [&](const std::function<void()> &step) {
        // The spy stands before the step runs, so the reload cannot be missed. The result is false
        // on a timeout, which the loop turns into a failure.
        QSignalSpy loaded(list->GetStore().data(), &BorvWebApiStore::SigLoad);
        step();
        return QTest::qWaitFor([&] { return loaded.count() > 0 && !m_app->IsMasking(); }, kListWaitMs);
    };
    for (const QString &step : steps) {
        bool ok = true;
        if (step == QLatin1String("select plain")) {
            SelectRows({1, 2});
            // Selecting through the model is followed by an explicit SlotSelected(), so that the
            // buttons and rows are brought up to date with the selection.
            list->SlotSelected();
        } else if (step == QLatin1String("select locked")) {
            SelectRows({0});
            list->SlotSelected();
        } else if (step == QLatin1String("locked")) {
            ok = reloaded([&] {
                SnapshotFilter *filter = list->GetFilter();
                filter->SetCompCheckBoxCheck(filter->GetLockedField(), true);
                filter->GetLockedField()->setCurrentIndex(0);
                filter->SlotProcFilter();
            });
        } else if (step == QLatin1String("clear")) {
            ok = reloaded([&] { list->SlotResultClose(); });
        } else if (step == QLatin1String("reload")) {
            ok = reloaded([&] { list->SlotRefresh(false); });
        } else if (step == QLatin1String("retranslate")) {
            m_app->RetranslateUi();
        }
        if (!ok) {
            QTest::qFail("no reload", __FILE__, __LINE__);
            return seen;
        }
    }
    // Has to come before the readings, as the GetControl() calls below make the rows. The steps
    // themselves must not have needed them.
    if (!atOnce && list->AreMenuRowsMade()) {
        QTest::qFail("the rows were made before their menus opened", __FILE__, __LINE__);
        return seen;
    }
    for (BorvContextMenu *menu :
         {list->GetListView()->GetContextMenu(), list->GetCategory()->GetContextMenu()}) {
        // Brings the entries up to date as an opening would, without showing the menu.
        menu->UpdateActions();
        for (BorvAction *action : menu->GetItemColumn()->findChildren<BorvAction *>())
            seen << QStringLiteral("entry %1 shown %2 enabled %3")
                        .arg(action->GetText())
                        .arg(action->IsShownOnOpen())
                        .arg(action->isEnabled());
    }
    // Reduces a widget's drawing to its size and a hash of its pixels, so that it fits into the
    // list of readings. One differing pixel gives another hash.
    const auto picture = [](QWidget *widget) {
        const QImage image = widget->grab().toImage();
        return QStringLiteral("%1x%2 %3")
            .arg(image.width())
            .arg(image.height())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(
                    QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes())),
                    QCryptographicHash::Md5)
                    .toHex()));
    };
    for (const char *name : {"deleteMenu", "lockMenu"}) {
        auto *menu = qobject_cast<BorvMenuButton *>(list->GetControl(QString::fromLatin1(name)));
        if (!menu) {
            QTest::qFail("no menu button", __FILE__, __LINE__);
            return seen;
        }
        seen << QStringLiteral("%1 enabled %2").arg(QString::fromLatin1(name)).arg(menu->isEnabled());
        // A disabled button ignores the click, so its menu stays closed and no picture is added.
        // The "enabled" reading above tells the two cases apart.
        menu->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (menu->GetMenu()->isVisible())
            seen << QStringLiteral("open ") + picture(menu->GetMenu());
        // Closed again so that an open popup does not cover or block the next menu.
        menu->GetMenu()->SlotHide();
    }
    for (const char *name :
         {"deleteSelected", "deleteCategory", "deleteAll", "lock", "lockSelected", "lockCategory", "lockAll",
          "unlock", "unlockSelected", "unlockCategory", "unlockAll"}) {
        // A missing control is recorded and not treated as a failure; what counts is that both
        // runs miss or have the same ones.
        auto *row = qobject_cast<QPushButton *>(list->GetControl(QString::fromLatin1(name)));
        if (!row) {
            seen << QString::fromLatin1(name) + QStringLiteral(" missing");
            continue;
        }
        // The class of the row's window shows where the row lives, so a row that was made but left
        // outside its menu would differ. isHidden() gives its own state even with the menu closed.
        seen << QStringLiteral("%1 \"%2\" enabled %3 hidden %4 in %5")
                    .arg(QString::fromLatin1(name), row->text())
                    .arg(row->isEnabled())
                    .arg(row->isHidden())
                    .arg(QString::fromLatin1(row->window()->metaObject()->className()));
    }
    return seen;
}

// The settings are changed on the server's side and nothing is called on the store: the push
// message alone must make it load again.
void tst_SnapshotAppSim::pushedSettingChangeReloadsStore()
{
    // The queue is not started by init(). The socket is opened before the change, since a message
    // sent earlier would find no one listening.
    TaskQueueMgr::GetInstance()->SlotStart();
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    QSignalSpy badges(AppSignaler::GetInstance(), &AppSignaler::SigSetBadgeWarning);
    SnapshotSetting *store = SnapshotSetting::GetInstance();
    QCOMPARE(store->GetSortRule(), QStringLiteral("snapshot_time"));
    // Counted after the socket is open, so that loads which belong to the start are not taken for
    // the reaction to the change.
    const int before = Requests("GetSetting").size();
    Control(R"({"settings": {"sortInfo": 1, "storagePath": ""}})");
    QTRY_VERIFY_WITH_TIMEOUT(Requests("GetSetting").size() > before, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(store->GetSortRule(), QStringLiteral("video_time"), kWaitMs);
    QVERIFY(store->IsStoragePathEmpty());
    // No storage any more: the app icon warns. The start's shared-folder check sets another
    // app's badge whenever its reply comes.
    const auto snapshotWarns = [&badges] {
        // Goes from the newest signal back to the first one about this app, so a later badge of
        // another app does not hide it. With no such signal the answer is false.
        for (int i = badges.size() - 1; i >= 0; --i) {
            if (badges.at(i).at(0).toInt() == int(APP_SNAPSHOT))
                return badges.at(i).at(1).toBool();
        }
        return false;
    };
    // Retried, because the badge may follow the store's values a little later.
    QTRY_VERIFY_WITH_TIMEOUT(snapshotWarns(), kWaitMs);
}

// Checks the page as loaded, then the limits of the size field by trying to save values on both
// sides of them.
void tst_SnapshotAppSim::advancedLoad()
{
    SnapshotAdvancedWidget *page = OpenAdvanced();
    QVERIFY(page);
    QVERIFY(!page->IsDirty());
    QVERIFY(!page->IsLocked());
    QCOMPARE(page->GetDaysField()->text(), QStringLiteral("30"));
    QVERIFY(page->GetDaysCheck()->isChecked());
    QVERIFY(!page->GetSizeCheck()->isChecked());
    // The size field follows its check box: off in the fixture, so the field is disabled until the
    // box is ticked below.
    QVERIFY(!page->GetSizeField()->isEnabled());
    QCOMPARE(page->GetFolderField()->currentData().toString(), QStringLiteral("/volume1/wardex"));
    QVERIFY(page->GetFolderPathLabel()->isVisible());
    QVERIFY(page->GetFolderPathLabel()->text().contains(QStringLiteral("<b>/volume1/wardex</b>")));
    // A 2 GB volume: the size limit runs from 10 to 2048 MB; a limit in use outside it stops the save.
    page->GetSizeCheck()->setChecked(true);
    QVERIFY(page->GetSizeField()->isEnabled());
    // One above the maximum, one below the minimum, and one that is no number. Each must be
    // refused in the page, before anything is sent.
    for (const char *text : {"2049", "9", "abc"}) {
        page->GetSizeField()->setText(QString::fromLatin1(text));
        page->SlotSave();
        // The limit is focused with its range beside it.
        QCOMPARE(page->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
        QCOMPARE(ShownReasonField(page), static_cast<QWidget *>(page->GetSizeField()));
        QVERIFY2(RefusalNamed(page, BorvInvalidField::NameOf(page->GetSizeField())), qPrintable(RefusalShown(page)));
        QCOMPARE(page->window()->focusWidget(), static_cast<QWidget *>(page->GetSizeField()));
        // Gives a request that was sent by mistake the time to reach the log; checking for zero at
        // once could pass too early.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(Requests("SaveSetting").size(), 0);
    }
    // The upper limit itself is still accepted, while 2049 above was not.
    page->GetSizeField()->setText(QStringLiteral("2048"));
    page->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("SaveSetting"), 1, kWaitMs);
    QCOMPARE(Requests("SaveSetting").at(0)["params"]["limitSizeInMB"].asInt(), 2048);
    QCOMPARE(Requests("SaveSetting").at(0)["params"]["limitTotalSize"].asBool(), true);
}

void tst_SnapshotAppSim::advancedSaveReachesStoreOnSuccess_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("accepted") << false;
    QTest::newRow("refused") << true;
}

void tst_SnapshotAppSim::advancedSaveReachesStoreOnSuccess()
{
    QFETCH(bool, refused);
    SnapshotAdvancedWidget *page = OpenAdvanced();
    QVERIFY(page);
    // Set after the page has loaded and for "SaveSetting" alone, so that the load cannot fail with
    // it.
    if (refused)
        Control(R"({"fail": "SaveSetting", "code": 117})");
    DropMsgBoxes();
    // Index 1 differs from the 0 that init() and the fixture use, both here and for the naming
    // rule, so the page becomes dirty and the store's old and new values can be told apart.
    page->GetSortField()->setCurrentIndex(1);
    page->GetNamingField()->setCurrentIndex(1);
    QVERIFY(page->IsDirty());
    SnapshotSetting *store = SnapshotSetting::GetInstance();
    page->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("SaveSetting").size(), 1, kWaitMs);
    const Json::Value sent = Requests("SaveSetting").at(0)["params"];
    QCOMPARE(sent["sortInfo"].asInt(), 1);
    QCOMPARE(sent["namingRule"].asInt(), 1);
    // Fields that were not edited are sent too, with the values they were loaded with.
    QCOMPARE(sent["limitTimeInDate"].asInt(), 30);
    QCOMPARE(sent["storagePath"].asString(), std::string("/volume1/wardex"));
    // The volume's size comes with the load but is not a setting, so it must not go back with the
    // save.
    QVERIFY(!sent.isMember("volSpaceGB"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    if (refused) {
        QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox() != nullptr, kWaitMs);
        // The edits stay and the page stays dirty, so the user can save again. The store keeps the
        // values init() gave it.
        QVERIFY(page->IsDirty());
        QCOMPARE(store->GetSortRule(), QStringLiteral("snapshot_time"));
        QCOMPARE(store->GetNamingRule(), 0);
    } else {
        QVERIFY(!page->IsDirty());
        QCOMPARE(store->GetSortRule(), QStringLiteral("video_time"));
        QCOMPARE(store->GetNamingRule(), 1);
    }
    // Neither starts a migration: the folder stayed.
    QVERIFY(!page->IsMigrating());
    // No poll may have been sent either: polling belongs to a change of folder alone.
    QCOMPARE(Requests("MigratingStatus").size(), 0);
}

void tst_SnapshotAppSim::folderChangeMigrates_data()
{
    QTest::addColumn<bool>("failedPoll");
    QTest::newRow("status replies") << false;
    QTest::newRow("a failed status reply") << true;
}

void tst_SnapshotAppSim::folderChangeMigrates()
{
    QFETCH(bool, failedPoll);
    // The simulator will report the migration as running for two polls. This is set before the
    // save that starts it.
    Control(R"({"migratingPolls": 2})");
    if (failedPoll)
        Control(R"({"fail": "MigratingStatus", "code": 117})");
    SnapshotAdvancedWidget *page = OpenAdvanced();
    QVERIFY(page);
    // Shortens the wait between polls to 50 ms, so that the whole migration fits well into
    // kWaitMs.
    page->SetPollInterval(50);
    BorvComboBox *folder = page->GetFolderField();
    // findData() gives -1 for a folder that is not in the list, which would clear the field when
    // set.
    const int archive = folder->findData(QStringLiteral("/volume2/archive"));
    QVERIFY(archive >= 0);
    folder->setCurrentIndex(archive);
    QVERIFY(page->IsDirty());
    page->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsMigrating(), kWaitMs);
    QVERIFY(!folder->isEnabled());
    QVERIFY(page->IsLocked());
    // The save was accepted before the migration began, so the store has the new folder while the
    // page is still locked.
    QCOMPARE(SnapshotSetting::GetInstance()->GetStoragePath(), QStringLiteral("/volume2/archive"));
    // Two polls say it runs (and, in the second row, one failed before them); the next ends it.
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsMigrating(), kWaitMs);
    // 2 running + 1 finished = 3 requests, and 4 with the failed one. The exact number shows that
    // a failure costs one more poll and neither ends the polling nor restarts it.
    QCOMPARE(Requests("MigratingStatus").size(), failedPoll ? 4 : 3);
    QVERIFY(folder->isEnabled());
    QVERIFY(!page->IsLocked());
    QVERIFY(!page->IsDirty());
}

void tst_SnapshotAppSim::previewSaves_data()
{
    QTest::addColumn<bool>("shareAvail");
    QTest::newRow("server storage") << true;
    QTest::newRow("no server storage") << false;
}

// Follows one preview from the picture to the saved snapshot, then its download and its deletion.
// Without server storage the download goes through the question's Yes.
void tst_SnapshotAppSim::previewSaves()
{
    QFETCH(bool, shareAvail);
    Control(shareAvail ? R"({"shareAvail": true})" : R"({"shareAvail": false})");
    DropMsgBoxes();
    QWidget host;
    host.resize(640, 360);
    host.show();
    // The clock gives milliseconds, so the saved time in seconds is 1773100000. It is static and
    // applies to every preview until it is set back at the end.
    SnapshotPreviewWidget::SetClock([] { return qint64(1773100000) * 1000; });
    auto *preview = new SnapshotPreviewWidget(&host);
    // Both spies are connected before SetContent(), which starts the save, so none of its signals
    // is missed.
    QSignalSpy closed(preview, &BorvSnapshotPreview::SigCloseClicked);
    QSignalSpy reloads(SnapshotSetting::GetInstance(), &SnapshotSetting::SigUpdateList);
    preview->SetCamName(QStringLiteral("Lobby"));
    preview->SetCrvId(0);
    preview->setGeometry(300, 10, 320, 180);
    preview->show();
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // Setting the picture is enough: the save request follows by itself.
    preview->SetContent(image, 0);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Save"), 1, kWaitMs);
    const Json::Value sent = Requests("Save").at(0)["params"];
    QCOMPARE(sent["width"].asInt(), 640);
    QCOMPARE(sent["height"].asInt(), 360);
    QCOMPARE(sent["camName"].asString(), std::string("Lobby"));
    QCOMPARE(sent["createdTm"].asInt64(), Json::Int64(1773100000));
    QCOMPARE(sent["byteSize"].asInt(), preview->GetByteSize());
    // The size that is sent must be that of the decoded JPEG and not of its longer base64 text.
    QCOMPARE(int(QByteArray::fromBase64(QByteArray::fromStdString(sent["imageData"].asString())).size()),
             preview->GetByteSize());
    QTRY_VERIFY_WITH_TIMEOUT(preview->IsSaved(), kWaitMs);
    QVERIFY(preview->GetSnapshotId() > 0);
    // One saved snapshot asks the lists to reload once, not once per step of the save.
    QCOMPARE(reloads.size(), 1);
    // Asks the simulator for its own record of saved ids, so the save is confirmed from its side
    // and not just by the reply.
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/snapshots"), Json::Value());
    bool listed = false;
    for (const Json::Value &id : state["data"]["saved"])
        listed = listed || id.asInt() == preview->GetSnapshotId();
    QVERIFY(listed);
    QVERIFY(preview->GetEditButton()->isEnabled());
    QVERIFY(preview->GetDeleteButton()->isEnabled());
    // Looks for the box by its text, since others may be open. It must appear exactly when there
    // is no server storage.
    BorvMsgWidget *question = nullptr;
    for (BorvMsgWidget *box : MsgBoxes())
        if (box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::snapshot_storage_unavailable)))
            question = box;
    QCOMPARE(question != nullptr, !shareAvail);
    const QString downloaded = m_home.filePath(QStringLiteral("downloads/")) + preview->GetDownloadFileName();
    // Both data rows use the same clock and camera name and so the same file name. The first row's
    // file would otherwise satisfy the second row's wait.
    QFile::remove(downloaded);
    if (!shareAvail) {
        // The question pauses the auto-hide timer; Yes downloads the picture itself and resumes
        // the timer with what was left.
        QVERIFY(!preview->GetTimer()->isActive());
        QVERIFY(preview->GetRemainingTime() > 0);
        emit question->SigYesClicked();
        QVERIFY(preview->GetTimer()->isActive());
    } else {
        // The host's copy, through the download manager.
        preview->SlotDownload();
    }
    // A new QFileInfo is made on each try, so the size is read fresh and not taken from a cached
    // look.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(downloaded).size() > 0, kWaitMs);
    QFile file(downloaded);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QImage written;
    QVERIFY(written.loadFromData(bytes, "JPG"));
    QCOMPARE(written.size(), QSize(640, 360));
    // With server storage the file must be byte for byte what was saved. The picture that Yes
    // writes is held only to being a JPEG of the right size.
    if (shareAvail)
        QCOMPARE(bytes, QByteArray::fromBase64(QByteArray::fromStdString(sent["imageData"].asString())));
    // Delete sends the snapshot's id and closes when the reply comes.
    preview->SlotDelete();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Delete"), 1, kWaitMs);
    QCOMPARE(QString::fromStdString(Requests("Delete").at(0)["params"]["objList"][0]["id"].asString()),
             QStringLiteral("0:%1").arg(preview->GetSnapshotId()));
    // The preview closes on the reply and not on the click, so the wait for the signal comes after
    // the answered request.
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kWaitMs);
    // An empty clock removes the fixed time again, so later tests see the real one.
    SnapshotPreviewWidget::SetClock(SnapshotPreviewWidget::Clock());
}

// The downloaded picture is named after the server's time of day, as the snapshot list names
// the same picture, whatever the machine's zone.
void tst_SnapshotAppSim::previewFileNameInServerTime_data()
{
    // In each row the machine's own time of day differs from the expected name. New York, for
    // example, reads 19:46:40 at that moment, so a name made from local time would fail.
    QTest::addColumn<QByteArray>("machineZone");
    QTest::addColumn<QString>("serverZone");
    QTest::addColumn<int>("serverMinutes");
    QTest::addColumn<QString>("expected");
    // 1773100000 is 2026-03-09 23:46:40 UTC.
    QTest::newRow("New York, server at UTC") << QByteArray("America/New_York") << QStringLiteral("Utc") << 0
                                             << QStringLiteral("Lobby-20260309-234640.jpg");
    // 780 minutes are 13 hours, so 23:46:40 becomes 12:46:40 on the following day and the date in
    // the name changes too. The machine itself would read 05:16:40.
    QTest::newRow("Kolkata, server at UTC+13") << QByteArray("Asia/Kolkata") << QStringLiteral("Tongatapu") << 780
                                               << QStringLiteral("Lobby-20260310-124640.jpg");
    QTest::newRow("Lord Howe, server at UTC") << QByteArray("Australia/Lord_Howe") << QStringLiteral("Utc") << 0
                                              << QStringLiteral("Lobby-20260309-234640.jpg");
}

void tst_SnapshotAppSim::previewFileNameInServerTime()
{
    QFETCH(QByteArray, machineZone);
    QFETCH(QString, serverZone);
    QFETCH(int, serverMinutes);
    QFETCH(QString, expected);
    TimeInfo *time = GlobalStore::GetTimeInfo();
    // The old value and whether there was one are kept apart, because an empty TZ and an unset TZ
    // mean different things to the C library.
    const QByteArray oldZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const bool clientTime = time->IsUseClientTime();
    qputenv("TZ", machineZone);
    // The C library keeps the zone it has read; tzset() makes it read the changed variable.
    tzset();
    // Gives the store a table with one zone, its offset in minutes and its name, then makes that
    // zone the server's. The table must be there before the zone is looked up in it.
    time->ParseTzOffsetMap(QVariantList{QVariant(QVariantList{serverZone, serverMinutes, serverZone})});
    time->ParseCrvTimeZone(serverZone, false);
    // false chooses the server's time and not the client's; the choice that was in force is put
    // back below.
    time->SetTimeSource(false);
    SnapshotPreviewWidget::SetClock([] { return qint64(1773100000) * 1000; });
    QWidget host;
    auto *preview = new SnapshotPreviewWidget(&host);
    preview->SetCamName(QStringLiteral("Lobby"));
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    preview->SetContent(image, 0);
    const QString name = preview->GetDownloadFileName();
    // Waits for the save that the picture started, so that it does not run on after the zone and
    // the clock have been put back.
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Save"), 1, kWaitMs);
    SnapshotPreviewWidget::SetClock(SnapshotPreviewWidget::Clock());
    if (hadZone)
        qputenv("TZ", oldZone);
    else
        qunsetenv("TZ");
    tzset();
    // Takes the zone data back from the session, replacing the one-entry table set above.
    time->SlotUpdateTimeFromSession();
    time->SetTimeSource(clientTime);
    // Compared last, because a failed compare returns at once and would otherwise leave the
    // changed zone in force for the following tests.
    QCOMPARE(name, expected);
}

void tst_SnapshotAppSim::opensShowingEveryRow_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// Opened without a size of the user's, the window shows every row of its list (on a screen too
// low for them, as many as the desktop's height holds) and fits the desktop.
void tst_SnapshotAppSim::opensShowingEveryRow()
{
    QFETCH(QSize, screen);
    // Replaces init()'s dialog before the window is opened, since the opening size depends on the
    // desktop.
    UseScreen(screen);
    // Does not go through Open(), which would give the window a fixed size of 1100 x 700.
    BorvBaseWindow *window =
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SNAPSHOT, 0, nullptr);
    m_app = qobject_cast<SnapshotAppWidget *>(window);
    QVERIFY(m_app);
    m_app->Show(nullptr);
    QAbstractItemView *list = m_app->GetListTab()->GetListView();
    QTRY_VERIFY_WITH_TIMEOUT(list->model() && list->model()->rowCount() > 0 && !m_app->IsMasking(),
                             kListWaitMs);
    // Lets the pending resize and layout events run, so that the heights below are final.
    QCoreApplication::processEvents();
    const int row = list->sizeHintForRow(0);
    QVERIFY(row > 0);
    const QRect desktop = m_dialog->GetScreen(0)->GetDesktopRect();
    // A window that opens no larger than the desktop leaves room around it.
    constexpr int kMargin = 10;
    QVERIFY(desktop.contains(m_app->geometry()));
    // The height of all the list's rows; QWIDGETSIZE_MAX as the limit means that nothing is cut
    // off.
    const int rows = ListOpeningFit::RowsHeight(list, QWIDGETSIZE_MAX);
    QVERIFY(rows >= row);
    // Either all rows fit into the viewport, or the window has grown to within 2 x 10 = 20 pixels
    // of the desktop's height and cannot do more.
    QVERIFY2(list->viewport()->height() >= rows || m_app->height() >= desktop.height() - 2 * kMargin,
             qPrintable(QStringLiteral("%1 px for rows of %2 px in a window %3 px high")
                            .arg(list->viewport()->height())
                            .arg(rows)
                            .arg(m_app->height())));
}

// Tears the desktop down in the order of cleanup() and builds it again in the order of init(),
// leaving the stores, the sign-in and the simulator as they are. To be called before a window is
// opened, since freeing the window manager takes its windows along.
void tst_SnapshotAppSim::UseScreen(const QSize &screen)
{
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    // Assigned to m_dialog again, so cleanup() deletes this dialog like any other.
    m_dialog = new FakeMainDialog({QRect(QPoint(0, 0), screen)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Makes the QApplication and runs the tests. The class with Q_OBJECT stands in this source file
// and not in a header, so its generated moc code has to be included after it.
QTEST_MAIN(tst_SnapshotAppSim)
#include "tst_SnapshotAppSim.moc"
