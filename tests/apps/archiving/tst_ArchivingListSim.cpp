// The archiving app against the simulator: the tasks the store loads after sign-in listed by the
// window, which opens on every task, its "Abnormal" entry counting as many as the taskbar badge;
// a task added, changed and removed on the server and pushed, each followed by the rows, the
// counts and the badge; the archiving add-on switched off and on, after which the store reloads
// and the list shows the tasks the server added meanwhile; the simulator's size controls growing
// and shrinking the tasks while the list is open, which the list follows from the pushes; a
// task's recordings and timeline opened from its row; a mixed selection enabled, disabled and
// deleted (keeping and dropping the archives, a refusal shown), the open editor reused, and each
// launch icon opening its window;
// batch edits of two tasks and of all with the progress box, and each way a job ends (100, past
// 100, a stall on the helper's clock, a failed poll, a refused apply).
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/archiving/ArchBatchEditAttributePage.h"
#include "apps/archiving/ArchBatchEditAttributeTable.h"
#include "apps/archiving/ArchBatchEditHelper.h"
#include "apps/archiving/ArchBatchEditSelectPage.h"
#include "apps/archiving/ArchBatchEditSelectTable.h"
#include "apps/archiving/ArchBatchEditWizard.h"
#include "apps/archiving/ArchivingAppIcon.h"
#include "apps/archiving/ArchivingEditor.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "apps/archiving/ArchivingMain.h"
#include "apps/archiving/BandwidthControlApp.h"
#include "apps/recording/ArchRecApp.h"
#include "apps/timeline/TimelineWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/ArchivingUtil.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryTabPanel.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvRadioMsgWidget.h"
#include "widget/window/ListOpeningFit.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

class tst_ArchivingListSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tasksFollowTheServer();
    void serviceOffAndOnReloads();
    void sizeControlsReachTheOpenList_data();
    void sizeControlsReachTheOpenList();
    void recordingsAndTimelineFromARow();
    void enableDisableAndRefusal();
    void deleteKeepingAndDropping();
    void editorReusedAndLaunchIcons();
    void launchIconsMadeLateShowAsMadeAtOnce();
    void batchEditOfTwoAndOfAll();
    void batchJobEnds_data();
    void batchJobEnds();
    void batchApplyRefused();
    void batchWizardFromTheList();
    void opensShowingEveryRow_data();
    void opensShowingEveryRow();
    void applicationsPanelHoldsItsIconsOnly();
    void barMenusDrawTheirRowsAsMenuRows();

private:
    // iconsFirst makes the launch icons before the window is first shown.
    ArchivingMain *SignInAndOpen(bool iconsFirst = false);
    void Close();
    Json::Value Control(const QString &path, const char *json);
    // Shows every task and selects the given ones.
    bool Select(const QList<int> &ids);
    Json::Value Calls();
    // The batch calls since the index given, of one method.
    QList<Json::Value> BatchCalls(int from, const char *method);
    // Sends the batch edit through a helper of its own, as the wizard does; the job's pid.
    int Apply(const char *taskIds, const char *attrs);
    bool Enabled(int id) const { return m_window->GetListWidget()->GetItem(id)->data(ARCHIVING_ROLE_ENABLED).toBool(); }
    int Rows() const { return m_window->GetListWidget()->GetProxyModel()->rowCount(); }

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QSize m_screenSize{1400, 900};
    QPointer<ArchivingMain> m_window;
    int m_badge = -1;
};

void tst_ArchivingListSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
}

void tst_ArchivingListSim::cleanupTestCase()
{
    Close();
    FunctionBase::WaitForAllJobs();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    // Replies still queued hold store callbacks whose release posts an event: run them now, for
    // at the application's end that post would wait on the lock its event clean-up holds.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Json::Value tst_ArchivingListSim::Control(const QString &path, const char *json)
{
    return m_sim.Control("POST", path, ParseJsonOk(json));
}

ArchivingMain *tst_ArchivingListSim::SignInAndOpen(bool iconsFirst)
{
    Close();
    RecSimSession::SignIn(m_sim, "admin", false);
    if (QTest::currentTestFailed())
        return nullptr;
    StoreLinks::setBadgeNum = [this](int app, int count) {
        if (app == BorvArchivingInfo::kArchivingApp)
            m_badge = count;
    };
    if (!RecSimSession::OpenPushSocket(m_sim, kWaitMs))
        return nullptr;
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    if (!loaded.wait(kWaitMs))
        return nullptr;
    m_dialog = new FakeMainDialog({QRect(QPoint(0, 0), m_screenSize)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_window = qobject_cast<ArchivingMain *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_ARCHIVING, 0, nullptr));
    if (m_window && iconsFirst)
        m_window->GetListWidget()->GetAppIcons();
    if (m_window)
        m_window->Show(nullptr);
    return m_window;
}

void tst_ArchivingListSim::Close()
{
    if (!m_dialog)
        return;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget))
            app->close();
    }
    FunctionBase::WaitForAllJobs();
    QTest::qWait(50);
    StoreLinks::setBadgeNum = nullptr;
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

void tst_ArchivingListSim::tasksFollowTheServer()
{
    QVERIFY(SignInAndOpen());
    ArchivingListWidget *list = m_window->GetListWidget();
    // The fixture's 16 tasks, the abnormal ones among them (82, 87, 88, 89, 90 and 94) counted
    // by the badge: the window opens on every task, not on those six alone.
    QCOMPARE(m_badge, 6);
    QCOMPARE(JsonIn(list->GetCategory()->GetCurrentEntry(), "entry", ""), std::string("-1"));
    QCOMPARE(Rows(), 16);
    QVERIFY(!m_window->IsMasking());
    // "Abnormal" lists the six.
    QVERIFY(!list->GetCategory()->ManualSelectEntry(QStringLiteral("4")));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 6, kWaitMs);
    QCOMPARE(list->GetModel()->rowCount(), 6);

    // Added on the server, abnormal: a seventh row, counted by the badge too.
    QVERIFY(Control(QStringLiteral("/__sim/archiving/change"),
                    R"({"update": {"id": 200, "name": "Pushed", "type": 3, "status": 5, "enabled": true,
                        "storageAvailable": true, "hostname": "10.9.0.1", "port": 5000, "passwd": "x"}})")
                ["success"]
                    .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 7, kWaitMs);
    QCOMPARE(m_badge, 7);
    // Changed: normal again, it leaves "Abnormal".
    QVERIFY(Control(QStringLiteral("/__sim/archiving/change"),
                    R"({"update": {"id": 200, "status": 0}})")["success"]
                .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 6, kWaitMs);
    QCOMPARE(m_badge, 6);
    QVERIFY(!list->GetItem(200));
    // Removed: one abnormal task less, in the rows, the counts and the badge alike.
    QVERIFY(Control(QStringLiteral("/__sim/archiving/change"), R"({"delete": 82})")["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 5, kWaitMs);
    QCOMPARE(m_badge, 5);
    // The category's counts come with their own answer, which may follow the rows'.
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(list->GetCategory()->GetCurrentEntry(), "count", -1), 5, kWaitMs);
    // Every task under "All Status", with its password in no row.
    QVERIFY(!list->GetCategory()->ManualSelectEntry(QStringLiteral("-1")));  // true: it fell back
    QCOMPARE(Rows(), int(GlobalStore::GetArchInfo()->GetTaskMap().size()));
    QVERIFY(list->GetItem(200));
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        for (const QVariant &value : list->GetModel()->itemData(list->GetModel()->index(row, 0)))
            QVERIFY(!value.toString().contains(QStringLiteral("secret")));
    }
}

void tst_ArchivingListSim::serviceOffAndOnReloads()
{
    QVERIFY(SignInAndOpen());
    ArchivingListWidget *list = m_window->GetListWidget();
    QVERIFY(!list->GetCategory()->ManualSelectEntry(QStringLiteral("-1")));  // true: it fell back
    const int before = Rows();
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    for (bool on : {false, true}) {
        Json::Value body;
        body["on"] = on;
        const Json::Value reply = m_sim.Control("POST", QStringLiteral("/__sim/archiving/service"), body);
        const Json::Value &task = reply["data"]["message"]["taskqueueUpdate"]["taskqueue"][0];
        QCOMPARE(task["param1"].asString(), std::string("11"));
        QCOMPARE(task["param2"].asString(), std::string(on ? "1" : "0"));
        // The server gets 20 more tasks while the add-on is off; nothing is pushed for them.
        if (!on)
            QVERIFY(Control(QStringLiteral("/__sim/archiving/size"), R"({"tasks": 20})")["success"].asBool());
        // What the main dialog does with the task queue's report of the switched add-on.
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_ARCHIVING, on);
    }
    QVERIFY(loaded.count() == 1 || loaded.wait(kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), before + 20, kWaitMs);
    QVERIFY(list->GetItem(1001));
    QCOMPARE(m_badge, arch->GetAbnormalCnt());
}

void tst_ArchivingListSim::sizeControlsReachTheOpenList_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("made");
    // More than one push message's worth of tasks, then fewer through the one size of every list.
    QTest::newRow("grown") << QStringLiteral("/__sim/archiving/size") << QStringLiteral(R"({"tasks": 1200})") << 1200;
    QTest::newRow("shrunk") << QStringLiteral("/__sim/size") << QStringLiteral(R"({"records": 5})") << 5;
    QTest::newRow("none") << QStringLiteral("/__sim/size") << QStringLiteral(R"({"records": 0})") << 0;
}

void tst_ArchivingListSim::sizeControlsReachTheOpenList()
{
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(int, made);
    // The list, opened at sign-in, stays open while the server's tasks change.
    if (!m_window)
        QVERIFY(SignInAndOpen());
    ArchivingListWidget *list = m_window->GetListWidget();
    list->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    const Json::Value reply = m_sim.Control("POST", path, ParseJsonOk(body));
    QVERIFY2(reply["success"].asBool(), qPrintable(path));
    const Json::Value totals = m_sim.Control("GET", QStringLiteral("/__sim/size"), Json::Value())["data"]["totals"];
    const int total = totals["archiving"].asInt();
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), total, kWaitMs);
    QCOMPARE(int(GlobalStore::GetArchInfo()->GetTaskMap().size()), total);
    QCOMPARE(bool(list->GetItem(1000 + made)), made > 0);
    QVERIFY(!list->GetItem(1001 + made));
    QCOMPARE(m_badge, GlobalStore::GetArchInfo()->GetAbnormalCnt());
}

void tst_ArchivingListSim::recordingsAndTimelineFromARow()
{
    QVERIFY(SignInAndOpen());
    ArchivingListWidget *list = m_window->GetListWidget();
    QVERIFY(list->SelectTask(81));
    QCOMPARE(list->GetSelectedIds(), QList<int>{81});
    list->SlotLaunchRecApp();
    ArchRecApp *recordings = ArchRecApp::GetArchRecApp(81);
    QVERIFY(recordings && recordings->isVisible());
    list->SlotLaunchTimelineApp();
    TimelineWidget *timeline = nullptr;
    for (BorvAppWindow *app : WindowMgr::GetInstance()->RetrieveAppListByType(APP_TIMELINE, 0)) {
        if (auto *found = qobject_cast<TimelineWidget *>(app); found && found->GetArchId() == 81)
            timeline = found;
    }
    QVERIFY(timeline);
}

bool tst_ArchivingListSim::Select(const QList<int> &ids)
{
    ArchivingListWidget *list = m_window->GetListWidget();
    list->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QItemSelectionModel *selection = list->GetListView()->selectionModel();
    selection->clearSelection();
    for (int id : ids) {
        if (!list->GetItem(id))
            return false;
        selection->select(list->GetProxyModel()->mapFromSource(list->GetItem(id)->index()), QItemSelectionModel::Select);
    }
    list->SlotUpdateButtonStatus();
    return true;
}

Json::Value tst_ArchivingListSim::Calls()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/archiving/command"), Json::Value())["data"]["calls"];
}

void tst_ArchivingListSim::enableDisableAndRefusal()
{
    QVERIFY(SignInAndOpen());
    DropMsgBoxes();
    ArchivingListWidget *list = m_window->GetListWidget();
    const int before = int(Calls().size());
    // 84 is enabled, 91 disabled: both commands are offered, and each reaches both tasks.
    QVERIFY(Select({91, 84}));
    QVERIFY(list->GetEnableEntry()->isEnabled() && list->GetDisableEntry()->isEnabled());
    list->GetEnableEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Enabled(91), kWaitMs);
    QVERIFY(Enabled(84));
    QVERIFY(Select({84, 91}));
    list->GetDisableEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!Enabled(84) && !Enabled(91), kWaitMs);
    Json::Value calls = Calls();
    QCOMPARE(int(calls.size()), before + 2);
    QCOMPARE(calls[before]["method"].asString(), std::string("EnableTask"));
    QCOMPARE(calls[before]["params"]["id"].asString(), std::string("91,84"));
    QVERIFY(!calls[before]["params"].isMember("keepRec"));
    QCOMPARE(calls[before + 1]["method"].asString(), std::string("DisableTask"));
    QVERIFY(!ShownMsgBox());

    // A refusal is shown, and the rows keep what the server holds.
    QVERIFY(Control(QStringLiteral("/__sim/archiving/command"), R"({"refuse": {"EnableTask": 117}})")["success"].asBool());
    QVERIFY(Select({84}));
    list->GetEnableEntry()->click();
    QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
    QVERIFY(!ShownMsgBox()->GetMsgLabel()->text().isEmpty());
    QVERIFY(!Enabled(84));
    QCOMPARE(Calls()[before + 2]["result"].asInt(), 117);
    QVERIFY(Control(QStringLiteral("/__sim/archiving/command"), R"({"refuse": {"EnableTask": 0}})")["success"].asBool());
    DropMsgBoxes();
}

void tst_ArchivingListSim::deleteKeepingAndDropping()
{
    QVERIFY(SignInAndOpen());
    DropMsgBoxes();
    ArchivingListWidget *list = m_window->GetListWidget();
    const int before = int(Calls().size());
    // Keeping the archives: the tasks stay, marked deleted, and then allow Delete alone.
    QVERIFY(Select({87, 85}));
    list->GetDeleteButton()->click();
    BorvRadioMsgWidget *box = list->GetDeleteBox();
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->CheckedIndex(), 0);
    box->SetCheckedIndex(1);
    list->SlotDel();
    QVERIFY(!box->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(list->GetItem(85)->data(ARCHIVING_ROLE_DELETED).toBool() &&
                                 list->GetItem(87)->data(ARCHIVING_ROLE_DELETED).toBool(),
                             kWaitMs);
    QCOMPARE(Calls()[before]["params"]["id"].asString(), std::string("87,85"));
    QCOMPARE(Calls()[before]["params"]["keepRec"].asInt(), 1);
    QVERIFY(Select({85, 87}));
    QVERIFY(list->GetDeleteButton()->isEnabled());
    QVERIFY(!list->GetEnableMenu()->isEnabled() && !list->GetEditMenu()->isEnabled());

    // Deleting them again asks the yes/no question instead, checked back to dropping the
    // archives: "keepRec" 0 and the rows go.
    box->SetCheckedIndex(1);
    list->GetDeleteButton()->click();
    QVERIFY(!box->isVisible());
    BorvMsgWidget *question = ShownMsgBox();
    QVERIFY(question);
    emit question->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetItem(85) && !list->GetItem(87), kWaitMs);
    QCOMPARE(Calls()[before + 1]["params"]["keepRec"].asInt(), 0);
    DropMsgBoxes();

    // The first choice, as offered: a live task is removed with its archives.
    QVERIFY(Select({88}));
    list->GetDeleteButton()->click();
    QCOMPARE(box->CheckedIndex(), 0);
    list->SlotDel();
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetItem(88), kWaitMs);
    QCOMPARE(Calls()[before + 2]["params"]["keepRec"].asInt(), 0);
}

void tst_ArchivingListSim::editorReusedAndLaunchIcons()
{
    QVERIFY(SignInAndOpen());
    ArchivingListWidget *list = m_window->GetListWidget();
    // Two selected tasks open nothing.
    QVERIFY(Select({81, 84}));
    QVERIFY(!list->GetEditEntry()->isEnabled());
    list->SlotEdit();
    list->SlotLaunchBandwidthApp();
    QVERIFY(!list->GetOpenEditor(81) && !list->GetOpenEditor(84));
    QVERIFY(!BandwidthControlApp::GetBandwidthControlApp(81));

    // The editor of 84 is shown again, not doubled, even once the task is marked deleted.
    QVERIFY(Select({84}));
    list->GetEditEntry()->click();
    QPointer<ArchivingEditor> editor = list->GetOpenEditor(84);
    QVERIFY(editor);
    QVERIFY(Control(QStringLiteral("/__sim/archiving/change"), R"({"update": {"id": 84, "deleted": true}})")["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(list->GetItem(84)->data(ARCHIVING_ROLE_DELETED).toBool(), kWaitMs);
    QVERIFY(Select({84}));
    list->SlotEdit();
    QCOMPARE(list->GetOpenEditor(84), editor.data());
    QCOMPARE(VisibleWidgets<ArchivingEditor>().size(), 1);
    editor->close();
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetOpenEditor(84), kWaitMs);

    // The launch icons: recordings, timeline in archive mode, bandwidth control.
    QVERIFY(Select({81}));
    const QList<ArchivingAppIcon *> icons = list->GetAppIcons();
    QCOMPARE(icons.size(), 3);
    for (ArchivingAppIcon *icon : icons)
        QVERIFY(icon->isEnabled());
    icons.at(0)->click();
    ArchRecApp *recordings = ArchRecApp::GetArchRecApp(81);
    QVERIFY(recordings && recordings->isVisible());
    icons.at(1)->click();
    bool timeline = false;
    for (BorvAppWindow *app : WindowMgr::GetInstance()->RetrieveAppListByType(APP_TIMELINE, 0)) {
        if (auto *found = qobject_cast<TimelineWidget *>(app); found && found->GetArchId() == 81)
            timeline = true;
    }
    QVERIFY(timeline);
    icons.at(2)->click();
    QTRY_VERIFY_WITH_TIMEOUT(BandwidthControlApp::GetBandwidthControlApp(81), kWaitMs);
}

QList<Json::Value> tst_ArchivingListSim::BatchCalls(int from, const char *method)
{
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/archiving/batch"), Json::Value())["data"]["calls"];
    QList<Json::Value> out;
    for (Json::ArrayIndex i = Json::ArrayIndex(from); i < calls.size(); ++i) {
        if (calls[i]["method"].asString() == method)
            out << calls[i];
    }
    return out;
}

int tst_ArchivingListSim::Apply(const char *taskIds, const char *attrs)
{
    ArchBatchEditHelper helper(nullptr);
    QSignalSpy applied(&helper, &ArchBatchEditHelper::SigBatchEditApplied);
    Json::Value params;
    params["taskIds"] = taskIds;
    params["attrs"] = ParseJsonOk(attrs);
    helper.BatchEdit(params);
    return applied.wait(kWaitMs) ? applied.first().first().toInt() : -1;
}

// The launch icons come with the first single selection, into a tab already shown: they are
// laid out and painted as icons made with the window, and follow the selection the same way.
void tst_ArchivingListSim::launchIconsMadeLateShowAsMadeAtOnce()
{
    struct Seen
    {
        QImage panel;
        QRect holder;
        QList<QRect> icons;
        QList<bool> enabled;
    };
    const auto look = [this](bool iconsFirst, Seen *seen) {
        QVERIFY(SignInAndOpen(iconsFirst));
        ArchivingListWidget *list = m_window->GetListWidget();
        QTRY_VERIFY_WITH_TIMEOUT(Select({81}), kWaitMs);
        QCoreApplication::processEvents();
        QWidget *holder = list->GetAppHolder();
        QVERIFY(holder->isVisible());
        seen->holder = holder->geometry();
        for (ArchivingAppIcon *icon : list->GetAppIcons()) {
            QVERIFY(icon->isVisible());
            seen->icons << icon->geometry();
            seen->enabled << icon->isEnabled();
        }
        seen->panel = list->GetCategoryPage()->GetTabPanel()->grab().toImage();
        // Two tasks hide and disable them again.
        QVERIFY(Select({81, 84}));
        QVERIFY(holder->isHidden());
        for (ArchivingAppIcon *icon : list->GetAppIcons())
            QVERIFY(!icon->isEnabled());
    };
    Seen atOnce;
    Seen late;
    look(true, &atOnce);
    if (QTest::currentTestFailed())
        return;
    look(false, &late);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(late.icons.size(), 3);
    QCOMPARE(late.enabled, QList<bool>({true, true, true}));
    QVERIFY(!late.holder.isEmpty());
    QCOMPARE(late.holder, atOnce.holder);
    QCOMPARE(late.icons, atOnce.icons);
    QCOMPARE(late.enabled, atOnce.enabled);
    QCOMPARE(late.panel, atOnce.panel);
}

void tst_ArchivingListSim::batchEditOfTwoAndOfAll()
{
    QVERIFY(SignInAndOpen());
    DropMsgBoxes();
    ArchivingListWidget *list = m_window->GetListWidget();
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    const int from = int(m_sim.Control("GET", QStringLiteral("/__sim/archiving/batch"), Json::Value())["data"]["calls"].size());
    QVERIFY(Control(QStringLiteral("/__sim/archiving/batch"), R"({"progress": "rise"})")["success"].asBool());

    // Two tasks: both take the setting, and the box follows the job to its end.
    const int pid = Apply("84,91", R"({"storagePath": "/volume9/batch"})");
    QVERIFY(pid > 0);
    list->SlotBatchProcessStart(pid);
    QPointer<BorvProgressWidget> box = list->GetProgressBox();
    QVERIFY(box && box->isVisible());
    QSignalSpy done(list->GetBatchHelper(), &ArchBatchEditHelper::SigBatchProcessDone);
    QVERIFY(done.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!box || !box->isVisible(), kWaitMs);
    QVERIFY(!list->GetProgressBox());
    QTRY_COMPARE_WITH_TIMEOUT(BatchCalls(from, "BatchEditProgressDone").size(), 1, kWaitMs);
    QCOMPARE(BatchCalls(from, "BatchEditProgressDone").first()["params"]["pid"].asInt(), pid);
    const QList<Json::Value> polls = BatchCalls(from, "GetBatchEditProgress");
    QCOMPARE(polls.size(), 4);
    QCOMPARE(polls.last()["progress"].asInt(), 100);
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(arch->GetTaskJson(91), "storagePath", ""), std::string("/volume9/batch"), kWaitMs);
    QCOMPARE(JsonIn(arch->GetTaskJson(84), "storagePath", ""), std::string("/volume9/batch"));
    QVERIFY(JsonIn(arch->GetTaskJson(81), "storagePath", "") != std::string("/volume9/batch"));

    // Every task, in the form "-1" then every task but the base (81): the base and the deleted
    // and migrating tasks keep their own.
    QStringList ids{QStringLiteral("-1")};
    for (int id : arch->GetTaskMap().keys()) {
        if (id != 81)
            ids << QString::number(id);
    }
    const int all = Apply(ids.join(QLatin1Char(',')).toUtf8().constData(), R"({"blRotateFile": true})");
    QVERIFY(all > pid);
    list->SlotBatchProcessStart(all);
    QVERIFY(list->GetProgressBox() && list->GetProgressBox() != box.data());
    QTRY_COMPARE_WITH_TIMEOUT(BatchCalls(from, "BatchEditProgressDone").size(), 2, kWaitMs);
    const Json::Value targets = BatchCalls(from, "BatchEditTask").last()["targets"];
    QList<int> reached;
    for (const Json::Value &id : targets)
        reached << id.asInt();
    QVERIFY(!reached.contains(81));
    QVERIFY(!reached.contains(83));  // deleted
    QVERIFY(!reached.contains(92));  // migrating
    QVERIFY(reached.contains(84) && reached.contains(96));
    QTRY_VERIFY_WITH_TIMEOUT(JsonIn(arch->GetTaskJson(96), "blRotateFile", false), kWaitMs);
    QVERIFY(!ShownMsgBox());
}

void tst_ArchivingListSim::batchJobEnds_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("polls");
    QTest::addColumn<bool>("failedShown");
    QTest::newRow("exactly 100") << "rise" << 4 << false;
    QTest::newRow("past 100") << "past" << 2 << false;
    QTest::newRow("stalled below 100") << "stall" << 3 << true;
    QTest::newRow("poll failed") << "fail" << 2 << false;
}

void tst_ArchivingListSim::batchJobEnds()
{
    QFETCH(QString, mode);
    QFETCH(int, polls);
    QFETCH(bool, failedShown);
    if (!m_window)
        QVERIFY(SignInAndOpen());
    DropMsgBoxes();
    ArchivingListWidget *list = m_window->GetListWidget();
    const int from = int(m_sim.Control("GET", QStringLiteral("/__sim/archiving/batch"), Json::Value())["data"]["calls"].size());
    Json::Value body;
    body["progress"] = mode.toStdString();
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/archiving/batch"), body)["success"].asBool());
    const int pid = Apply("84", R"({"blUseRecDet": true})");
    QVERIFY(pid > 0);
    // Each reading of the clock is as much later as the helper waits for a progress to move:
    // a progress reported twice in a row has stalled.
    qint64 now = 0;
    list->SlotBatchProcessStart(pid);
    list->GetBatchHelper()->SetClock([&now] { return now += ArchBatchEditHelper::kStallMs; });
    QSignalSpy progress(list->GetBatchHelper(), &ArchBatchEditHelper::SigUpdateAddProgress);
    QTRY_COMPARE_WITH_TIMEOUT(BatchCalls(from, "BatchEditProgressDone").size(), 1, kWaitMs);
    QCOMPARE(BatchCalls(from, "BatchEditProgressDone").first()["params"]["pid"].asInt(), pid);
    QCOMPARE(BatchCalls(from, "GetBatchEditProgress").size(), polls);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetProgressBox(), kWaitMs);
    QCOMPARE(bool(ShownMsgBox()), failedShown);
    if (failedShown)
        QVERIFY(ShownMsgBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::vtry_common_error_system)));
    // No poll follows the end, and the box never read past 100.
    QTest::qWait(ArchBatchEditHelper::kPollMs + 300);
    QCOMPARE(BatchCalls(from, "GetBatchEditProgress").size(), polls);
    for (const QList<QVariant> &args : progress)
        QVERIFY(args.first().toInt() <= 100);
    list->GetBatchHelper()->SetClock([] { return qint64(0); });
    DropMsgBoxes();
}

void tst_ArchivingListSim::batchApplyRefused()
{
    if (!m_window)
        QVERIFY(SignInAndOpen());
    QVERIFY(Control(QStringLiteral("/__sim/archiving/batch"), R"({"applyFail": 117})")["success"].asBool());
    ArchBatchEditHelper helper(nullptr);
    QSignalSpy failed(&helper, &ArchBatchEditHelper::SigBatchEditFailed);
    QSignalSpy applied(&helper, &ArchBatchEditHelper::SigBatchEditApplied);
    Json::Value params;
    params["taskIds"] = "84";
    params["attrs"] = ParseJsonOk(R"({"blUseRecDet": false})");
    helper.BatchEdit(params);
    QVERIFY(failed.wait(kWaitMs));
    QVERIFY(!failed.first().first().toString().isEmpty());
    QCOMPARE(applied.count(), 0);
}

void tst_ArchivingListSim::batchWizardFromTheList()
{
    if (!m_window)
        QVERIFY(SignInAndOpen());
    DropMsgBoxes();
    ArchivingListWidget *list = m_window->GetListWidget();
    QVERIFY(Control(QStringLiteral("/__sim/archiving/batch"), R"({"progress": "rise", "applyFail": 117})")["success"].asBool());
    const int from = int(m_sim.Control("GET", QStringLiteral("/__sim/archiving/batch"), Json::Value())["data"]["calls"].size());
    QPointer<ArchBatchEditWizard> wizard = list->OpenBatchWizard(81);
    QVERIFY(wizard);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->isVisible(), kWaitMs);
    ArchBatchEditAttributeTable *attrs = wizard->GetAttrPage()->GetTable();
    QTRY_VERIFY_WITH_TIMEOUT(attrs->FindAttribute(QStringLiteral("storagePath")).isValid(), kWaitMs);
    // Next without a tick stays, with the message beside the table and in the status line; no
    // box covers the rows.
    QMetaObject::invokeMethod(wizard, "SlotNext");
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetAttrPage()));
    QVERIFY(!ShownMsgBox());
    QCOMPARE(WizardStatus(wizard), StrTable::LoadStr(StrTable::camera_batch_no_sel_attribute_tip));
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(attrs));
    QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::camera_batch_no_sel_attribute_tip));
    SaveRefusalShot(wizard, QStringLiteral("archiving-batch-attributes"));
    for (const char *key : {"storagePath", "blUseRecDet"}) {
        const QModelIndex name = attrs->FindAttribute(QString::fromLatin1(key));
        attrs->GetSourceModel()->setData(name.sibling(name.row(), 1), int(Qt::Checked), Qt::CheckStateRole);
    }
    QMetaObject::invokeMethod(wizard, "SlotNext");
    QTRY_COMPARE_WITH_TIMEOUT(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetSelectPage()), kWaitMs);
    ArchBatchEditSelectTable *tasks = wizard->GetSelectPage()->GetTable();
    QVERIFY(tasks->FindRow(81) < 0);
    QVERIFY(tasks->FindRow(83) < 0);  // deleted
    QVERIFY(tasks->FindRow(92) < 0);  // migrating
    for (int id : {84, 91}) {
        tasks->GetSourceModel()->setData(tasks->GetSourceModel()->index(tasks->FindRow(id), 1), true, Qt::DisplayRole);
    }
    // A refused apply: the server's text, the wizard open on its page and unmasked.
    QMetaObject::invokeMethod(wizard, "SlotFinish");
    QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
    QVERIFY(wizard && wizard->isVisible());
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetSelectPage()));
    DropMsgBoxes();
    QVERIFY(Control(QStringLiteral("/__sim/archiving/batch"), R"({"applyFail": 0})")["success"].asBool());
    QMetaObject::invokeMethod(wizard, "SlotFinish");
    // Accepted: the wizard goes, the list follows the job to its end.
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    QVERIFY(list->GetBatchHelper());
    QTRY_COMPARE_WITH_TIMEOUT(BatchCalls(from, "BatchEditProgressDone").size(), 1, kWaitMs);
    const QList<Json::Value> applies = BatchCalls(from, "BatchEditTask");
    QCOMPARE(applies.size(), 2);
    const Json::Value sent = applies.last()["params"];
    QCOMPARE(sent["taskIds"].asString(), std::string("84,91"));
    QCOMPARE(sent["attrs"].size(), 2u);
    QVERIFY(sent["attrs"].isMember("storagePath") && sent["attrs"].isMember("blUseRecDet"));
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(arch->GetTaskJson(84), "storagePath", ""), JsonIn(arch->GetTaskJson(81), "storagePath", ""),
                              kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetProgressBox(), kWaitMs);
}

void tst_ArchivingListSim::opensShowingEveryRow_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    // A main dialog that stays at its fallback size (no window manager to maximise it).
    QTest::newRow("1280x660") << QSize(1280, 660);
}

// Opened without a size of the user's, the window shows ten rows of its task list (on a screen
// too low for them, as many as the desktop's height holds) and fits the desktop.
void tst_ArchivingListSim::opensShowingEveryRow()
{
    QFETCH(QSize, screen);
    m_screenSize = screen;
    ArchivingMain *window = SignInAndOpen();
    m_screenSize = QSize(1400, 900);
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(Rows() > 0 && !window->IsMasking(), kWaitMs);
    QCoreApplication::processEvents();
    QAbstractItemView *list = window->GetListWidget()->GetListView();
    const int row = list->sizeHintForRow(0);
    QVERIFY(row > 0);
    const QRect desktop = m_dialog->GetScreen(0)->GetDesktopRect();
    // A window that opens no larger than the desktop leaves room around it.
    constexpr int kMargin = 10;
    QVERIFY(desktop.contains(window->geometry()));
    const int rows = ListOpeningFit::RowsHeight(list, QWIDGETSIZE_MAX);
    QVERIFY(rows >= row);
    QVERIFY2(list->viewport()->height() >= rows || window->height() >= desktop.height() - 2 * kMargin,
             qPrintable(QStringLiteral("%1 px for rows of %2 px in a window %3 px high")
                            .arg(list->viewport()->height())
                            .arg(rows)
                            .arg(window->height())));
}

// The Applications panel under the list is as tall as its one row of launch icons: they show
// whole, and it keeps no empty band of an icon's height below them from the list's rows.
void tst_ArchivingListSim::applicationsPanelHoldsItsIconsOnly()
{
    QVERIFY(SignInAndOpen());
    ArchivingListWidget *list = m_window->GetListWidget();
    QTRY_VERIFY_WITH_TIMEOUT(Select({81}), kWaitMs);
    QCoreApplication::processEvents();
    QWidget *holder = list->GetAppHolder();
    QVERIFY(holder->isVisible());
    auto *scroll = qobject_cast<QAbstractScrollArea *>(holder->parentWidget()->parentWidget());
    QVERIFY(scroll);
    const QRect viewport = scroll->viewport()->rect();
    int iconsBottom = 0;
    for (ArchivingAppIcon *icon : list->GetAppIcons()) {
        const QRect shown(icon->mapTo(scroll->viewport(), QPoint(0, 0)), icon->size());
        QVERIFY2(viewport.contains(shown),
                 qPrintable(QStringLiteral("icon at %1,%2 %3x%4 in a panel %5 px high")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(viewport.height())));
        iconsBottom = qMax(iconsBottom, shown.bottom() + 1);
    }
    const int iconHeight = list->GetAppIcons().first()->height();
    QVERIFY2(viewport.height() - iconsBottom < iconHeight,
             qPrintable(QStringLiteral("%1 px of panel below icons %2 px high")
                            .arg(viewport.height() - iconsBottom)
                            .arg(iconHeight)));
}

// The Edit and Enable menus of the button bar draw their entries as every menu of the client
// does, flat rows on the menu's ground, not as the bar's boxed buttons: a row's left edge is
// the colour of its inside.
void tst_ArchivingListSim::barMenusDrawTheirRowsAsMenuRows()
{
    QVERIFY(SignInAndOpen());
    ArchivingListWidget *list = m_window->GetListWidget();
    QTRY_VERIFY_WITH_TIMEOUT(Select({81}), kWaitMs);
    const QList<BorvMenuButton *> buttons = list->GetButtonBar()->findChildren<BorvMenuButton *>();
    QVERIFY(buttons.size() >= 2);
    int rows = 0;
    for (BorvMenuButton *button : buttons) {
        QWidget *menu = button->GetMenu();
        QVERIFY(menu);
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        for (QPushButton *row : menu->findChildren<QPushButton *>()) {
            if (!row->isVisible()) {
                continue;
            }
            const QImage image = row->grab().toImage();
            const int y = image.height() / 2;
            QVERIFY2(image.pixel(0, y) == image.pixel(4, y) && image.pixel(4, 0) == image.pixel(4, 4),
                     qPrintable(QStringLiteral("\"%1\" of \"%2\" is framed: edge #%3, inside #%4")
                                    .arg(row->text(), button->text())
                                    .arg(image.pixel(0, y), 0, 16)
                                    .arg(image.pixel(4, y), 0, 16)));
            ++rows;
        }
        menu->hide();
    }
    QVERIFY(rows >= 4);
}

QTEST_MAIN(tst_ArchivingListSim)
#include "tst_ArchivingListSim.moc"
