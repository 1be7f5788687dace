// Every list that can meet the client's bound of a reply's lists, against the simulator's
// over-long lists (/__sim/longlist): each list first loads whole, then its server lists 25,000
// records (the list shows its first ones and says how many the server listed) or more than the
// client reads (the list shows none, says so, and keeps no count of the load before). The lists:
// Time Lapse tasks, Archiving tasks, the recording folders, central management's servers, and a
// PTZ camera's presets and patrols; each keeps its own bound under the shared one.
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include <functional>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "apps/archiving/ArchivingMain.h"
#include "apps/cms/CMSServerWidget.h"
#include "apps/cms/CMSWidget.h"
#include "apps/ptz/PtzAppMain.h"
#include "apps/ptz/PtzAppPatrol.h"
#include "apps/ptz/PtzAppPreset.h"
#include "apps/ptz/PtzReplyReader.h"
#include "apps/recording/RecWidget.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/RecStorageWidget.h"
#include "apps/timelapse/TimeLapseTaskListWidget.h"
#include "apps/timelapse/TimeLapseWidget.h"
#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ListReplyCut.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvScreenMaskMgr.h"
#include "widget/BorvTabWidget.h"
#include "widget/ListCutNote.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {

enum class List
{
    TimeLapse,
    Archiving,
    Storage,
    Cms,
    PtzPresets,
    PtzPatrols,
};

}  // namespace

Q_DECLARE_METATYPE(List)

class tst_ListCutSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void overLongListSaysSo_data();
    void overLongListSaysSo();

private:
    // One list opened in its window, loaded whole.
    struct Opened
    {
        QPointer<QWidget> window;
        std::function<void()> reload;          // loads the list again
        std::function<ListCutNote *()> note;   // the list's note (null until made)
        std::function<int()> count;            // the records the list holds
        bool replaces = true;                  // whether a load replaces the records held
    };
    Opened Open(List list);
    QWidget *CreateApp(int type);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
};

void tst_ListCutSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    qRegisterMetaType<PtzPresetInfo>();
}

void tst_ListCutSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_ListCutSim::cleanup()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget))
            app->close();
    }
    if (!m_dialog)
        return;
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *tst_ListCutSim::CreateApp(int type)
{
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    if (type < 0)
        return nullptr;
    auto *window = qobject_cast<BorvAppWindow *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), static_cast<BORV_APP>(type), 0, nullptr));
    if (window) {
        window->resize(1200, 760);
        window->Show(nullptr);
    }
    return window;
}

tst_ListCutSim::Opened tst_ListCutSim::Open(List list)
{
    Opened opened;
    switch (list) {
    case List::TimeLapse: {
        BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
        QSignalSpy loaded(cache, &BorvTimeLapseInfo::SigLoadTimeLapseInfoBack);
        cache->Load(0);
        if (!loaded.wait(kWaitMs))
            return opened;
        opened.window = CreateApp(APP_TIME_LAPSE);
        opened.reload = [cache] { cache->Load(0); };
        opened.note = [window = opened.window] {
            auto *tasks = window ? window->findChild<TimeLapseTaskListWidget *>() : nullptr;
            return tasks ? tasks->GetCutNote() : nullptr;
        };
        opened.count = [cache] { return cache->GetTaskMap(0).size(); };
        break;
    }
    case List::Archiving: {
        BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
        QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
        arch->SlotLoad();
        if (!loaded.wait(kWaitMs))
            return opened;
        opened.window = CreateApp(APP_ARCHIVING);
        opened.reload = [arch] { arch->SlotLoad(); };
        opened.note = [window = opened.window] {
            auto *main = qobject_cast<ArchivingMain *>(window.data());
            return main ? main->GetListWidget()->GetCutNote() : nullptr;
        };
        opened.count = [arch] { return arch->GetTaskMap().size(); };
        // A load adds and updates: the tasks of a cut list stay until a push removes them.
        opened.replaces = false;
        break;
    }
    case List::Storage: {
        auto *rec = qobject_cast<RecWidget *>(CreateApp(APP_EVENT));
        if (!rec)
            return opened;
        RecStorageController *controller = rec->GetStorageTab()->GetController();
        QSignalSpy loaded(controller, &RecStorageController::SigLoadDone);
        rec->SwitchToStorageTab();
        if (!loaded.wait(kWaitMs))
            return opened;
        opened.window = rec;
        opened.reload = [controller] { controller->SlotLoad(); };
        opened.note = [rec] { return rec->GetStorageTab()->GetCutNote(); };
        opened.count = [controller] { return controller->GetFolderList().size(); };
        break;
    }
    case List::Cms: {
        auto *cms = qobject_cast<CMSWidget *>(CreateApp(APP_CMS));
        if (!cms)
            return opened;
        CMSServerWidget *servers = cms->GetServerWidget();
        if (!QTest::qWaitFor([servers] { return servers->GetModel()->rowCount() > 0; }, kWaitMs))
            return opened;
        opened.window = cms;
        opened.reload = [servers] { servers->SlotReloadData(); };
        opened.note = [servers] { return servers->findChild<ListCutNote *>(); };
        opened.count = [servers] { return servers->GetModel()->rowCount(); };
        break;
    }
    case List::PtzPresets:
    case List::PtzPatrols: {
        CreateApp(-1);
        // The PTZ window of camera 2 on its preset or patrol page, opened again for each load.
        auto panel = [list]() -> BorvAddDelGridPanel * {
            PtzAppMain *ptz = PtzAppMain::GetPtzApp(2);
            if (!ptz || !ptz->GetPresetPage())
                return nullptr;
            return list == List::PtzPresets ? ptz->GetPresetPage()->GetPanel() : ptz->GetPatrolPage()->GetPanel();
        };
        auto open = [this, list, panel] {
            if (PtzAppMain *ptz = PtzAppMain::GetPtzApp(2)) {
                ptz->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            PtzAppMain::OpenPtzApp(m_dialog, 2, QStringLiteral("Parking Lot"));
            if (!QTest::qWaitFor([panel] { return panel() && PtzAppMain::GetPtzApp(2)->GetTabs()->isVisible(); },
                                 kWaitMs))
                return;
            PtzAppMain *ptz = PtzAppMain::GetPtzApp(2);
            if (list == List::PtzPatrols)
                ptz->GetTabs()->setCurrentWidget(ptz->GetPatrolPage());
        };
        open();
        if (!QTest::qWaitFor([panel] { return panel() && panel()->GetRowCnt() > 0; }, kWaitMs))
            return opened;
        opened.window = PtzAppMain::GetPtzApp(2);
        opened.reload = open;
        opened.note = [panel] { return panel() ? panel()->GetCutNote() : nullptr; };
        opened.count = [panel] { return panel() ? panel()->GetRowCnt() : -1; };
        break;
    }
    }
    return opened;
}

void tst_ListCutSim::overLongListSaysSo_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("shown");  // of the 25,000 listed

    const int bound = int(VTRYJson::kMaxListElements);
    struct Row
    {
        const char *name;
        List list;
        const char *api;
        const char *method;
        const char *member;
        const char *id;
        int shown;
    };
    const Row rows[] = {
        {"time lapse tasks", List::TimeLapse, "BORV.Vantory.TimeLapse", "ListTask", "task", "id", bound},
        {"archiving tasks", List::Archiving, "BORV.Vantory.Archiving.Pull", "ListTask", "task", "id", bound},
        {"recording folders", List::Storage, "BORV.Vantory.Share", "ListRecShare", "sharelist", "shareId", bound},
        {"central management servers", List::Cms, "BORV.Vantory.CMS.SlavecrvList", "Load", "slavecrv", "id",
         CMSServerWidget::kMaxServers},
        {"ptz presets", List::PtzPresets, "BORV.Vantory.PTZ", "ListPreset", "presets", "position",
         PtzReplyReader::kMaxPresets},
        {"ptz patrols", List::PtzPatrols, "BORV.Vantory.PTZ.Patrol", "Enum", "patrol", "id",
         PtzReplyReader::kMaxPatrols},
    };
    for (const Row &row : rows) {
        for (const bool refused : {false, true}) {
            QTest::newRow(qPrintable(QString::fromLatin1(row.name) + (refused ? ": refused" : ": cut")))
                << row.list << row.api << row.method << row.member << row.id << refused << (refused ? 0 : row.shown);
        }
    }
}

void tst_ListCutSim::overLongListSaysSo()
{
    QFETCH(List, list);
    QFETCH(QString, api);
    QFETCH(QString, method);
    QFETCH(QString, member);
    QFETCH(QString, id);
    QFETCH(bool, refused);
    QFETCH(int, shown);

    RecSimSession::SignIn(m_sim, "admin", list == List::Cms || list == List::Storage);
    if (QTest::currentTestFailed())
        return;
    const Opened opened = Open(list);
    QVERIFY(opened.window);
    const int whole = opened.count();
    QVERIFY(whole > 0);
    QVERIFY(!opened.note() || opened.note()->isHidden());

    Json::Value rule(Json::objectValue);
    rule["api"] = api.toStdString();
    rule["method"] = method.toStdString();
    rule["list"] = member.toStdString();
    rule["id"] = id.toStdString();
    if (refused)
        rule["refuse"] = true;
    else
        rule["count"] = 25000;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/longlist"), rule)["success"].asBool());
    opened.reload();
    const QString expected = refused ? ListReplyCut::RefusedList().Note(0) : ListReplyCut::CutList(25000).Note(shown);
    QTRY_VERIFY_WITH_TIMEOUT(opened.note() && opened.note()->isVisible(), kWaitMs * 2);
    QCOMPARE(opened.note()->GetCompleteText(), expected);
    QCOMPARE(opened.count(), shown);

    // The next whole list hides the note again.
    Json::Value off(Json::objectValue);
    off["off"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/longlist"), off)["success"].asBool());
    opened.reload();
    QTRY_VERIFY_WITH_TIMEOUT(!opened.note() || opened.note()->isHidden(), kWaitMs * 2);
    if (opened.replaces || refused)
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), whole, kWaitMs);
}

QTEST_MAIN(tst_ListCutSim)
#include "tst_ListCutSim.moc"
