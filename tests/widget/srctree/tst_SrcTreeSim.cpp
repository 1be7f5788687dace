// Source tree against the simulator: every mode and view on an app of the central-management
// host and on an app of a recording server (add-on states, doors, I/O modules, camera groups,
// transaction devices and e-maps asked of that server through the redirect), failing and slow
// server lists, two recording servers of one name, overlapping loads that list every row once.

#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvTickButton.h"
#include "widget/srctree/BorvSrcHeaderWidget.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/SrcTreeFixture.h"
#include "widget/window/BorvAppWindow.h"

using TestSupport::kWaitMs;

namespace {

// These are pointers to static functions of the fixture, so the tests can call them by their short
// names.
const auto TopNames = &SrcTreeFixture::TopNames;
const auto ChildNames = &SrcTreeFixture::ChildNames;

// Returns the first top row of that name, or null if there is none. Rows can share a name here, as
// the two "Lobby NVR" servers do, so this suits only names that occur once.
QTreeWidgetItem *Top(const QTreeWidget *tree, const QString &name)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(COL_NAME) == name) {
            return tree->topLevelItem(i);
        }
    }
    return nullptr;
}

// Every device row of the tree as "crvId/type/id" (a row listed twice shows up twice).
QStringList DeviceKeys(const QTreeWidget *tree)
{
    // The key also holds the region, the port and the parent's name, for example
    // "3/0/12/0/0/Cameras". A device listed under two parents gives two different keys, while one
    // listed twice under the same parent gives the same key twice.
    QStringList keys;
    // The iterator wants a tree it could change. The cast only serves that, as the loop just
    // reads.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        const int type = (*it)->data(COL_TYPE, Qt::EditRole).toInt();
        // Rows with a negative type are skipped. A row without a type reads as 0 and is counted.
        if (type >= 0) {
            keys << QStringLiteral("%1/%2/%3/%4/%5/%6")
                        .arg((*it)->data(COL_CRV_ID, Qt::EditRole).toInt())
                        .arg(type)
                        .arg((*it)->data(COL_ITEM_ID, Qt::EditRole).toInt())
                        .arg((*it)->data(COL_REGION_ID, Qt::EditRole).toInt())
                        .arg((*it)->data(COL_PORT_IDX, Qt::EditRole).toInt())
                        .arg((*it)->parent() ? (*it)->parent()->text(COL_NAME) : QString());
        }
    }
    return keys;
}

}  // namespace

// The simulator, the web API manager and the main dialog live for the whole run, while the stores
// are reset and filled again before every test and every data row. Each test then builds a panel
// in its own window, loads it and looks at the resulting tree.
class tst_SrcTreeSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void hostAppModes_data();
    void hostAppModes();
    void hostAppViews();
    void recServerApp();
    void failingAndSlowLists();
    void sameNameServers();
    void overlappingLoads();

private:
    bool Control(const char *path, const char *body);
    void LoadStores();
    BorvSrcListWidget *MakePanel(SRC_LIST_MODE mode, int appCrvId);
    bool LoadAndWait(BorvSrcListWidget *panel);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    // The app windows made by MakePanel. They are owned here and deleted after each test, so a
    // test that stops at a failed check leaves none behind for the next one.
    QList<QWidget *> m_made;
};

void tst_SrcTreeSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // The stores ask this hook about a server; in these tests just server 0 gets a yes.
    StoreLinks::isCrvHasQva = [](int serverId) { return serverId == 0; };
    m_dialog = new FakeMainDialog({QRect(0, 0, 1000, 700)}, 0);
    m_dialog->show();
}

// The dialog goes first and the simulator last, so the server is still there while the web API
// manager is taken down.
void tst_SrcTreeSim::cleanupTestCase()
{
    delete m_dialog;
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// A failed check inside LoadStores leaves only that function, but it marks the setup as failed,
// and Qt Test then skips the test function.
void tst_SrcTreeSim::init()
{
    LoadStores();
}

void tst_SrcTreeSim::cleanup()
{
    // The panels were built with their window's content as parent. The list is cleared after the
    // deletion so that the next cleanup does not delete the same windows again.
    qDeleteAll(m_made);
    m_made.clear();
}

// Sends a JSON text to a control path of the simulator and gives back the "success" of its answer.
// An answer without that member counts as a failure.
bool tst_SrcTreeSim::Control(const char *path, const char *body)
{
    Json::Value value;
    VTRYJson::Parse(body, value);
    return m_sim.Control("POST", QString::fromLatin1(path), value)["success"].asBool();
}

// The order matters: first the stores and the simulator are reset, then the simulator's data is
// changed, and only then do the stores sign in and load, one after the other. A change made after
// a load would not be part of what that load fetched.
void tst_SrcTreeSim::LoadStores()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    // Recording servers beside the fixture's 3 ("Lobby NVR", normal) and 5 (status 3): a second
    // "Lobby NVR" in status 14 and one named like the host's row.
    QVERIFY(Control("/__sim/stores/crv", R"({"update": {"id": 6, "name": "Lobby NVR", "ip": "192.168.10.33",
        "port": 5000, "status": 14, "enable": true, "slave_mode": 0}})"));
    QVERIFY(Control("/__sim/stores/crv", R"({"update": {"id": 7, "name": "Local Host", "ip": "192.168.10.34",
        "port": 5000, "status": 0, "enable": true, "slave_mode": 0}})"));
    // Cameras in the states and of the kinds the tree tells apart.
    const char *cameras[] = {
        R"({"kind": "camera", "update": {"id": 500, "name": "Sim fisheye", "ownerCrvId": 0, "camStatus": 1,
            "deviceType": 8, "stmFisheyeType": 1, "fisheyeParam": {"radius_factor": "0.5"}, "privilege": 31,
            "isStatusUnrecognized": false, "deleted": false}})",
        R"({"kind": "camera", "update": {"id": 501, "name": "Sim intercom", "ownerCrvId": 0, "camStatus": 13,
            "deviceType": 128, "privilege": 31, "isStatusUnrecognized": false, "deleted": false,
            "io_list": [{"idx": 0, "name": "Sim bell", "io_type": 3}, {"idx": 1, "name": "Sim lock", "io_type": 1}]}})",
        R"({"kind": "camera", "update": {"id": 502, "name": "Sim migrating", "ownerCrvId": 0, "camStatus": 11,
            "privilege": 31, "isStatusUnrecognized": false, "deleted": false}})",
        R"({"kind": "camera", "update": {"id": 503, "name": "Sim unknown", "ownerCrvId": 0, "camStatus": 8,
            "privilege": 31, "isStatusUnrecognized": false, "deleted": false}})",
        R"({"kind": "camera", "update": {"id": 504, "name": "Sim no live", "ownerCrvId": 0, "camStatus": 1,
            "privilege": 2, "isStatusUnrecognized": false, "deleted": false}})",
        R"({"kind": "camera", "update": {"id": 505, "name": "Second lobby cam", "ownerCrvId": 6,
            "camIdOnRecServer": 77, "camStatus": 1, "privilege": 31, "isStatusUnrecognized": false,
            "deleted": false}})",
        // The fixture's transaction device carries no status (the store reads 3, deleted).
        R"({"kind": "pos", "update": {"id": 31, "status": 0}})",
        R"({"kind": "feregion", "update": {"crvId": 0, "camId": 500, "list": [{"id": 1, "name": "Sim quad",
            "type": 4}]}})",
    };
    // Not only cameras are in the list: its last two entries change a transaction device and give
    // the fisheye camera 500 a region. Each must be accepted, since the tests look for these rows
    // by name.
    for (const char *camera : cameras) {
        QVERIFY(Control("/__sim/sources/change", camera));
    }

    Json::Value body;
    body["account"] = "admin";
    const Json::Value data = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body);
    const QString sid = QString::fromStdString(data["data"]["sid"].asString());
    QVERIFY(!sid.isEmpty());
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // From here on the stores talk to the simulator: its port on this machine and the session id
    // it has just given out.
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false, QString(), QString());
    info->SetUserName(QStringLiteral("admin"));
    info->SetLmxStandaloneMode(false);
    BorvSessionData *session = GlobalStore::GetSession();
    // This pattern repeats for each store below: the spy is made before the load is started, so an
    // answer cannot slip by unseen, and the next store waits until this one is done.
    QSignalSpy sessionDone(session, &BorvSessionData::SigInfoChanged);
    session->Load();
    QVERIFY(sessionDone.wait(kWaitMs));
    // Doors, transactions, IP speakers and I/O modules are switched on at the host.
    Json::Value services(Json::objectValue);
    // Each entry of the list has the form {"service": 5, "info": {"blEnabled": true}}.
    for (int service : {5, 7, 9, 16}) {
        Json::Value entry(Json::objectValue);
        entry["service"] = service;
        entry["info"]["blEnabled"] = true;
        services["list"].append(entry);
    }
    GlobalStore::GetAppsStatus()->UpdateServiceStatus(services);
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
    info->SetUid(1024);
    servers->LoadServerList();
    QVERIFY(serversDone.wait(kWaitMs));
    QSignalSpy cmsDone(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged);
    CMSInfo::GetInstance()->Refresh();
    QVERIFY(cmsDone.wait(kWaitMs));
    // The tests rely on server 0 being the host that manages the others, so the setup stops here
    // if the loaded state says otherwise.
    QVERIFY(CMSInfo::GetInstance()->IsCmsHost());
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy archDone(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    QVERIFY(archDone.wait(kWaitMs));
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy layoutsDone(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    layouts->UpdateLvLayout();
    QVERIFY(layoutsDone.wait(kWaitMs));
    BorvIvaInfo *iva = GlobalStore::GetIvaInfo();
    QSignalSpy ivaDone(iva, &BorvIvaInfo::SigTaskUpdated);
    iva->SlotLoad();
    QVERIFY(ivaDone.wait(kWaitMs));
    BorvSrcList *src = GlobalStore::GetSrcList();
    QSignalSpy ready(src, &BorvSrcList::SigAllSrcReady);
    // The spy on SigAllSrcReady exists before the load starts. The load has to return something
    // that is not empty, and only the signal tells that the sources can be used.
    QVERIFY(!src->LoadSrcList().isEmpty());
    QVERIFY(ready.wait(kWaitMs));
    // The names of the merged sets come with the UI language.
    src->RetranslateUi();
    // Camera 505 was given to server 6 above. Finding exactly one camera there shows that the
    // changes made in the simulator have reached the store.
    QCOMPARE(src->GetRecSrcMap().value(6).cameras.size(), 1);
}

// Makes an app window on the given server, 0 for the host or 3 for a recording server, with a
// source list in it. The window goes into m_made, so callers must not delete the panel or the
// window themselves.
BorvSrcListWidget *tst_SrcTreeSim::MakePanel(SRC_LIST_MODE mode, int appCrvId)
{
    auto *app = new BorvAppWindow(static_cast<BORV_APP>(5), appCrvId, m_dialog->GetScreen(0));
    m_made.append(app);
    // Built inside its window, as an app builds it: the header asks which server the app is on.
    auto *panel = new BorvSrcListWidget(app->GetContent(), mode);
    app->AddContent(panel);
    app->resize(400, 650);
    app->show();
    return panel;
}

// The signal may already come while LoadSrcList runs, and wait() only sees later ones. The count
// is therefore looked at first, or a load that finished at once would run into the timeout.
bool tst_SrcTreeSim::LoadAndWait(BorvSrcListWidget *panel)
{
    QSignalSpy done(panel, &BorvSrcListWidget::SigListLoadDone);
    panel->LoadSrcList();
    return done.count() > 0 || done.wait(kWaitMs);
}

// The names in hostChildren must be there but need not be all of them, and those in absent must
// not be there. A further device in the fixture therefore does not break these rows.
void tst_SrcTreeSim::hostAppModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("hostChildren");
    QTest::addColumn<QStringList>("absent");
    // The host's row of the all-servers view, its children sorted by name.
    QTest::newRow("e-map: doors, I/O modules with ports")
        << 0 << QStringList{"Back door", "Front door", "Lobby IO", "Sim intercom", "Sim no live", "Store room"}
        << QStringList{"Sim migrating", "Sim unknown"};
    // "Sim no live" was set up with privilege 2, while the other cameras added here have 31. It is
    // missing in this mode but present in the e-map and timeline rows.
    QTest::newRow("live view: no camera without the live privilege")
        << 2 << QStringList{"Back door", "Door count", "Hall speaker", "Sim fisheye", "Till 1"}
        << QStringList{"Sim no live", "Lobby IO"};
    QTest::newRow("timeline") << 3 << QStringList{"Sim fisheye", "Sim no live"} << QStringList{"Back door", "Till 1"};
    QTest::newRow("sequence: cameras only") << 4 << QStringList{"Sim intercom"} << QStringList{"Back door", "Grid 4"};
    // With an empty list of children only the absence of the camera is checked.
    QTest::newRow("speaker editor") << 7 << QStringList() << QStringList{"Sim fisheye"};
}

void tst_SrcTreeSim::hostAppModes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, hostChildren);
    QFETCH(QStringList, absent);
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE(mode), 0);
    QVERIFY(LoadAndWait(panel));
    BorvSrcTreeWidget *tree = panel->GetTree();
    QCOMPARE(tree->GetView(), TREE_VIEW_ALL_SERVERS);
    QCOMPARE(panel->GetHeader()->GetTitle(), QStringLiteral("All Servers"));
    // Server 7 is called "Local Host" too, so the name alone does not prove that this is the
    // host's row. The server id 0 checked below does.
    QTreeWidgetItem *host = tree->topLevelItem(0);
    QCOMPARE(host->text(COL_NAME), QStringLiteral("Local Host"));
    QCOMPARE(host->data(COL_CRV_ID, Qt::EditRole).toInt(), 0);
    const QStringList children = ChildNames(host);
    for (const QString &name : hostChildren) {
        QVERIFY2(children.contains(name), qPrintable(name + " in " + children.join(',')));
    }
    for (const QString &name : absent) {
        QVERIFY2(!children.contains(name), qPrintable(name));
    }
    const QStringList keys = DeviceKeys(tree);
    // A set drops repeated keys, so the sizes are equal only if no device is listed twice under
    // the same parent.
    QCOMPARE(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());
    // The ports of the intercom come as children of its row in this mode. They are the two entries
    // of the io_list given to camera 501 in the setup.
    if (mode == SRC_LIST_MODE_EMAP) {
        QTreeWidgetItem *intercom = nullptr;
        for (int i = 0; i < host->childCount(); ++i) {
            if (host->child(i)->text(COL_NAME) == QLatin1String("Sim intercom")) {
                intercom = host->child(i);
            }
        }
        QVERIFY(intercom);
        QCOMPARE(ChildNames(intercom), QStringList({"Sim bell", "Sim lock"}));
    }
}

// The panel is loaded once and then switched from view to view, so each view has to be built from
// lists that are already there, without the rows of the view before it.
void tst_SrcTreeSim::hostAppViews()
{
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW, 0);
    QVERIFY(LoadAndWait(panel));
    BorvSrcTreeWidget *tree = panel->GetTree();
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST, QStringLiteral("Local Host"), 0);
    QVERIFY(Top(tree, QStringLiteral("Cameras")));
    QVERIFY(Top(tree, QStringLiteral("Door")));
    QVERIFY(ChildNames(Top(tree, QStringLiteral("Door"))).contains(QStringLiteral("Front door")));
    // Server 3 is picked by its id along with its name, which server 6 shares. The id is what the
    // tree has to remember.
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_REC_SERVER, QStringLiteral("Lobby NVR"), 3);
    QCOMPARE(tree->GetChosenRecServer(), 3);
    QVERIFY(!ChildNames(Top(tree, QStringLiteral("Cameras"))).isEmpty());
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_CAM_GROUP, QString());
    QCOMPARE(TopNames(tree), QStringList({"Dock", "Entrances"}));
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_LAYOUT, QString());
    // The live view leaves out the layout "Tour" but keeps "Grid 4", so the list of layouts is
    // filtered and not just empty.
    QVERIFY(!TopNames(tree).contains(QStringLiteral("Tour")));
    QVERIFY(TopNames(tree).contains(QStringLiteral("Grid 4")));
}

// The same mode as in the host test, but in an app that runs on server 3. The tree has to show
// that server's own devices, and the simulator's log tells which server was asked for them.
void tst_SrcTreeSim::recServerApp()
{
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW, 3);
    QVERIFY(LoadAndWait(panel));
    BorvSrcTreeWidget *tree = panel->GetTree();
    QCOMPARE(tree->GetView(), TREE_VIEW_LOCAL_HOST);
    QCOMPARE(panel->GetHeader()->GetTitle(), QStringLiteral("Lobby NVR"));
    QVERIFY(!panel->GetHeader()->IsServerPartVisible());
    // Server 3 switches the transactions add-on off: no transaction devices.
    QVERIFY(!Top(tree, QStringLiteral("Transaction Device")));
    QCOMPARE(ChildNames(Top(tree, QStringLiteral("Door"))), QStringList({"Dock door"}));
    QCOMPARE(ChildNames(Top(tree, QStringLiteral("Camera Group"))), QStringList({"Dock"}));
    QCOMPARE(ChildNames(Top(tree, QStringLiteral("E-Map"))), QStringList({"Dock map"}));
    QVERIFY(!ChildNames(Top(tree, QStringLiteral("Cameras"))).isEmpty());
    // Every list went to server 3 through the redirect; none asked the host.
    QSet<QString> redirected;
    QSet<QString> direct;
    // A redirected call is logged under the central management API, with the real call inside its
    // parameters. Those for server 3 are unpacked into one set, calls made without a redirect go
    // into the other, and redirects to other servers are left out.
    for (const Json::Value &entry : m_sim.Log()) {
        const QString api = QString::fromStdString(entry["api"].asString());
        if (api == QLatin1String("BORV.Vantory.CMS")) {
            const Json::Value call = entry["params"]["webAPI"];
            if (entry["params"]["crvId"].asInt() == 3) {
                redirected << QString::fromStdString(call["api"].asString() + " " + call["method"].asString());
            }
        } else {
            direct << QString::fromStdString(entry["api"].asString() + " " + entry["api_method"].asString());
        }
    }
    for (const char *call : {"BORV.Vantory.AddOns GetInfo", "BORV.Vantory.AxisAcsCtrler ListDoor",
                             "BORV.Vantory.Camera.Group Enum", "BORV.Vantory.Emap List"}) {
        QVERIFY2(redirected.contains(QString::fromLatin1(call)), call);
    }
    // The door list must not have been asked of the host as well. The list of transaction devices
    // must not even have been asked of server 3, because the add-on is off there.
    QVERIFY(!direct.contains(QStringLiteral("BORV.Vantory.AxisAcsCtrler ListDoor")));
    QVERIFY(!redirected.contains(QStringLiteral("BORV.Vantory.Transactions.Device Enum")));
}

// One list fails and another one comes late. The panel still has to report that it is done,
// without the doors but with the I/O module it had to wait for.
void tst_SrcTreeSim::failingAndSlowLists()
{
    Json::Value scripts(Json::arrayValue);
    Json::Value failing;
    failing["match"]["api"] = "BORV.Vantory.AxisAcsCtrler";
    failing["match"]["method"] = "ListDoor";
    failing["reply"]["success"] = false;
    failing["reply"]["error"]["code"] = 117;
    scripts.append(failing);
    Json::Value slow;
    slow["match"]["api"] = "BORV.Vantory.IOModule";
    slow["match"]["method"] = "Enum";
    slow["delay_ms"] = 400;
    scripts.append(slow);
    // The answers are scripted only now, after the stores were loaded in the setup, so the setup
    // is not affected and the panel's own requests meet them.
    QVERIFY(m_sim.Script(scripts));
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_EMAP, 0);
    QVERIFY(LoadAndWait(panel));
    BorvSrcTreeWidget *tree = panel->GetTree();
    const QStringList children = ChildNames(tree->topLevelItem(0));
    QVERIFY(!children.contains(QStringLiteral("Front door")));
    // The list of I/O modules is held back for 400 ms. Finding its row shows that the panel did
    // not report the end of the load before the slow list was in.
    QVERIFY(children.contains(QStringLiteral("Lobby IO")));
    QVERIFY(tree->GetCategoryRows(BorvSrcTreeWidget::SLOT_DOOR).isEmpty());
}

// Servers 3 and 6 are both called "Lobby NVR". Choosing the second entry must lead to server 6,
// which only works if the choice goes by id and not by name.
void tst_SrcTreeSim::sameNameServers()
{
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_TIMELINE, 0);
    QVERIFY(LoadAndWait(panel));
    BorvSrcHeaderWidget *header = panel->GetHeader();
    BorvTickButton *second = nullptr;
    int lobbies = 0;
    for (BorvTickButton *entry : header->GetModeEntries()) {
        // The counter goes up only for entries of that name, as the second half of the condition
        // is not evaluated otherwise. The second hit is the one kept.
        if (entry->GetCompleteText() == QLatin1String("Lobby NVR") && ++lobbies == 2) {
            second = entry;
        }
    }
    QVERIFY(second);
    second->click();
    BorvSrcTreeWidget *tree = panel->GetTree();
    QCOMPARE(tree->GetView(), TREE_VIEW_REC_SERVER);
    QCOMPARE(tree->GetChosenRecServer(), 6);
    // Camera 505 is the only one the setup gave to server 6. If the cameras of server 3 were shown
    // for the shared name, other rows would be here.
    QCOMPARE(ChildNames(tree->topLevelItem(0)), QStringList({"Second lobby cam"}));
    // In the all-servers view each row of that name holds its own server's cameras.
    panel->UpdateSrcTree(BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS, QString());
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        // The server id of each top row is compared with that of all its children, so cameras
        // swapped or merged between the two servers of one name would be found.
        const int crvId = top->data(COL_CRV_ID, Qt::EditRole).toInt();
        for (int j = 0; j < top->childCount(); ++j) {
            QCOMPARE(top->child(j)->data(COL_CRV_ID, Qt::EditRole).toInt(), crvId);
        }
    }
}

// A second load is started while the first one still waits for its answers. The panel has to
// finish once, with each device listed once.
void tst_SrcTreeSim::overlappingLoads()
{
    // Every answer of server 3 takes a while: the second load starts while the first waits.
    Json::Value slow;
    slow["match"]["api"] = "BORV.Vantory.CMS";
    slow["match"]["method"] = "Redirect";
    slow["delay_ms"] = 300;
    slow["count"] = 100;
    QVERIFY(m_sim.Script(slow));
    BorvSrcListWidget *panel = MakePanel(SRC_LIST_MODE_LIVEVIEW, 3);
    QSignalSpy done(panel, &BorvSrcListWidget::SigListLoadDone);
    // Counts the calls redirected through the central management API in the simulator's log,
    // either all of them or only those still waiting for an answer.
    auto redirects = [this](bool pendingOnly) {
        int count = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == "BORV.Vantory.CMS" &&
                (!pendingOnly || entry["outcome"].asString() == "pending")) {
                ++count;
            }
        }
        return count;
    };
    panel->LoadSrcList();
    // The second load may only start once the first one has a request on its way. Without this
    // wait the two might not overlap at all.
    QTRY_VERIFY_WITH_TIMEOUT(redirects(false) > 0, kWaitMs);
    panel->LoadSrcList();
    QVERIFY(done.wait(kWaitMs));
    // Every request of both loads has been answered (or given up): the first load's late
    // completions are dropped.
    QTRY_COMPARE_WITH_TIMEOUT(redirects(true), 0, kWaitMs);
    // Answers that have arrived may still have events queued in the application. They are handled
    // before the count, so a second completion signal could not come unnoticed after the check.
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 1);
    BorvSrcTreeWidget *tree = panel->GetTree();
    const QStringList keys = DeviceKeys(tree);
    QVERIFY(!keys.isEmpty());
    QCOMPARE(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());
    // Server 3 has a single door. If the answers of both loads had been added to the tree, it
    // would be listed twice.
    QCOMPARE(ChildNames(Top(tree, QStringLiteral("Door"))), QStringList({"Dock door"}));
}

QTEST_MAIN(tst_SrcTreeSim)
#include "tst_SrcTreeSim.moc"
