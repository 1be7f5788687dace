// Source selector against the simulator's stores: the groups and their order for each kind of
// app and user (mounted recordings and archiving tasks only with their privileges), the
// selector rebuilt when a pushed camera-group change reaches the source list (the choice kept
// without a report while it exists, the fall-back reported when it is gone), a reloaded mount
// list, and the condition name of each kind of choice.

#include <QSignalSpy>
#include <QtTest>

#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/selector/BorvSrcComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {

// The camera app's selector is expected to list offline servers as well, while kOtherApp's leaves
// them out; the rows of groups_data depend on this difference.
const BORV_APP kCameraApp = static_cast<BORV_APP>(2);
const BORV_APP kOtherApp = static_cast<BORV_APP>(5);

QStringList RowTexts(const BorvTreeComboBox &box)
{
    QStringList texts;
    for (int row = 0; row < box.GetCount(); ++row) {
        texts << box.GetItemTextByIdx(row);
    }
    return texts;
}

// A header's key is the plain int 0, from which QVariant::value makes a default-constructed
// BorvSrcInfo instead of failing. The callers therefore check the kind before they rely on the id.
BorvSrcInfo KeySrc(const BorvTreeComboBox &box)
{
    return box.GetCurrentKey().value<BorvSrcInfo>();
}

}  // namespace

// The stores are process-wide, so a test brings them and the simulator to a known state through
// LoadStores and then builds its own selector. The simulator and the dialog last for the whole
// run.
class tst_SrcComboBoxSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void groups_data();
    void groups();
    void pushedGroupChangesKeepChoice();
    void reloadedMountsFallBack();
    void conditionName_data();
    void conditionName();

private:
    void SignIn(const char *account);
    // Returns the simulator's "success" flag, so callers wrap it in QVERIFY to stop at a change
    // that was refused.
    bool Control(const char *path, const char *body);
    void OpenPush();
    // Everything on the simulator's host, as it is after sign-in.
    void LoadStores(const char *account);
    // The selector is a child of m_dialog, yet the tests hold it in a QScopedPointer. Deleting it
    // first takes it out of the dialog's children, so it is not deleted twice.
    BorvSrcComboBox *MakeSelector(BORV_APP app, bool allServers);

    SimServer m_sim;
    // Stays null until initTestCase has set up the environment and the stores; the parent of the
    // selectors made by MakeSelector.
    FakeMainDialog *m_dialog = nullptr;
};

// The simulator has to be running before SignIn can ask for its port, and the stores have to be
// initialised before LoadStores resets and fills them.
void tst_SrcComboBoxSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // A name outside the table gives -1 through the second argument of QMap::value. The table is
    // static, so it is built at the first call and kept for later ones.
    StoreLinks::appTypeByName = [](const QString &name) {
        static const QMap<QString, int> types{
            {"CMS", 16}, {"IOModule", 17}, {"Archiving", 48}, {"IPSpeaker", 55}};
        return types.value(name, -1);
    };
    m_dialog = new FakeMainDialog({QRect(0, 0, 900, 700)}, 0);
    m_dialog->show();
}

// QtTest also runs this when initTestCase stopped early; deleting the dialog is then a delete of
// null, which does nothing. The push connection is closed before the web API instance is freed,
// and the simulator goes last.
void tst_SrcComboBoxSim::cleanupTestCase()
{
    delete m_dialog;
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Fetches a session id from the simulator, stores it as the connection, then loads session, app
// status, server list and central-management state one after the other. QSignalSpy::wait counts
// just the signals that arrive while it waits, so each of these loads has to answer from the event
// loop and not within the call.
void tst_SrcComboBoxSim::SignIn(const char *account)
{
    Json::Value body;
    body["account"] = account;
    const Json::Value data = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body);
    // A reply without a sid turns into an empty string here, which the next check catches before
    // any store is given a useless session.
    const QString sid = QString::fromStdString(data["data"]["sid"].asString());
    QVERIFY(!sid.isEmpty());
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // Host, port and session id are in place before the first load is started.
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false, QString(), QString());
    info->SetUserName(QString::fromLatin1(account));
    info->SetLmxStandaloneMode(false);
    BorvSessionData *session = GlobalStore::GetSession();
    QSignalSpy sessionDone(session, &BorvSessionData::SigInfoChanged);
    session->Load();
    QVERIFY(sessionDone.wait(kWaitMs));
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    QSignalSpy appsDone(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
    apps->LoadAppsStatus();
    QVERIFY(appsDone.wait(kWaitMs));
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
    info->SetUid(1024);
    servers->LoadServerList();
    QVERIFY(serversDone.wait(kWaitMs));
    QSignalSpy cmsDone(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged);
    CMSInfo::GetInstance()->Refresh();
    QVERIFY(cmsDone.wait(kWaitMs));
}

// Push is closed first so that a late message from the previous test cannot reach stores that are
// being reset. CMSInfo is a singleton of its own and gets its own reset. Resetting the simulator
// drops the groups and mounts an earlier test added or deleted, and the sign-in follows because it
// needs a fresh session id.
void tst_SrcComboBoxSim::LoadStores(const char *account)
{
    WebSocketNotifier::GetInstance()->DeActivate();
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    SignIn(account);
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy archDone(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    QVERIFY(archDone.wait(kWaitMs));
    BorvSrcList *src = GlobalStore::GetSrcList();
    // The spy is connected before the load starts, so the ready signal cannot slip by between the
    // two checks below.
    QSignalSpy ready(src, &BorvSrcList::SigAllSrcReady);
    QVERIFY(!src->LoadSrcList().isEmpty());
    QVERIFY(ready.wait(kWaitMs));
    // The names of the merged sets come with the UI language.
    src->RetranslateUi();
}

// The body is written as JSON text in the tests and parsed here. A reply without a "success"
// member reads as false.
bool tst_SrcComboBoxSim::Control(const char *path, const char *body)
{
    Json::Value value;
    VTRYJson::Parse(body, value);
    return m_sim.Control("POST", QString::fromLatin1(path), value)["success"].asBool();
}

// Waits until the simulator itself counts the connection as open, since a change posted earlier
// would have no listener to be pushed to. The count of exactly 1 relies on LoadStores having
// closed the previous connection.
void tst_SrcComboBoxSim::OpenPush()
{
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt() == 1, kWaitMs);
}

// The item sets are registered first and SlotUpdateSourceList then fills the rows, so LoadStores
// must have run before. The sets, in this order, give the groups Server, Camera Group, Mounted and
// Archiving Task.
BorvSrcComboBox *tst_SrcComboBoxSim::MakeSelector(BORV_APP app, bool allServers)
{
    auto *box = new BorvSrcComboBox(m_dialog, app);
    box->SetUsedTree(true, false);
    box->SetDisplayUnit(10);
    box->SetAddAllServersItem(allServers);
    box->AddItemSet(SRC_ITEMSET_SERVER);
    box->AddItemSet(SRC_ITEMSET_CAMERA_GROUP);
    box->AddItemSet(SRC_ITEMSET_MOUNT);
    box->AddItemSet(SRC_ITEMSET_ARCHIVING);
    box->SlotUpdateSourceList();
    return box;
}

// The expected rows are whole lists, headers included. For the first data row that is 4 server
// rows, 4 group rows and 19 mount and task rows, 27 in all; the viewer gets 3 and 4. "chosen" is
// the first row below the first header, which a new selector picks by itself.
void tst_SrcComboBoxSim::groups_data()
{
    QTest::addColumn<QString>("account");
    // The app travels as an int, which needs no metatype registration for BORV_APP; groups casts
    // it back.
    QTest::addColumn<int>("app");
    QTest::addColumn<bool>("allServers");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("chosen");
    const QStringList groups{"Camera Group", "All Groups", "Dock", "Entrances"};
    // Of the mounts only the enabled, healthy one is a source of the store.
    const QStringList mountsAndTasks{"Mounted",        "Archive 2023",   "Archiving Task", "Applying settings",
                                     "Big transfer",   "Branch east",    "Branch west",    "Front office",
                                     "Lost disk",      "Moving archive", "Nightly pull",   "Old recorder",
                                     "One shot",       "Paused pull",    "Quarterly copy", "Replaced box",
                                     "Unplugged disk", "Warehouse sync", "Weekend pull"};
    // The simulator's host is a central-management host; Warehouse NVR (5) is offline.
    QTest::newRow("admin, other app, all servers")
        << "admin" << int(kOtherApp) << true
        << QStringList{"Server", "All Servers", "Local Host", "Lobby NVR"} + groups + mountsAndTasks
        << "All Servers";
    // Without the "All Servers" item the row below the header is "Local Host", so the default
    // choice moves there.
    QTest::newRow("admin, camera app: offline servers too")
        << "admin" << int(kCameraApp) << false
        << QStringList{"Server", "Local Host", "Lobby NVR", "Warehouse NVR"} + groups + mountsAndTasks
        << "Local Host";
    // The viewer's source list holds no recording server's set.
    QTest::newRow("viewer: no mounts, no tasks")
        << "viewer" << int(kOtherApp) << true << QStringList{"Server", "All Servers", "Local Host"} + groups
        << "All Servers";
}

void tst_SrcComboBoxSim::groups()
{
    QFETCH(QString, account);
    QFETCH(int, app);
    QFETCH(bool, allServers);
    QFETCH(QStringList, rows);
    QFETCH(QString, chosen);
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // for the whole of LoadStores.
    LoadStores(account.toLatin1().constData());
    QScopedPointer<BorvSrcComboBox> box(MakeSelector(static_cast<BORV_APP>(app), allServers));
    // Comes before the loop below, which indexes the expected rows by the box's row count and
    // needs both lists to be equally long.
    QCOMPARE(RowTexts(*box), rows);
    QCOMPARE(box->GetCurrentText(), chosen);
    QVERIFY(!box->IsDirty());
    // Headers are keyed 0 and cannot be chosen.
    for (int row = 0; row < box->GetCount(); ++row) {
        // A choosable row carries a BorvSrcInfo and a header an int, so the key's type tells them
        // apart. The comparison works both ways: a member keyed like a header fails as well.
        const bool header = box->GetItemKeyByIdx(row).userType() != qMetaTypeId<BorvSrcInfo>();
        QCOMPARE(header, rows.at(row) == "Server" || rows.at(row) == "Camera Group" ||
                             rows.at(row) == "Mounted" || rows.at(row) == "Archiving Task");
    }
}

// Before the changes "Dock" is row 6: four server rows, the "Camera Group" header and "All Groups"
// stand ahead of it.
void tst_SrcComboBoxSim::pushedGroupChangesKeepChoice()
{
    LoadStores("admin");
    OpenPush();
    QScopedPointer<BorvSrcComboBox> box(MakeSelector(kOtherApp, true));
    const int dock = RowTexts(*box).indexOf(QStringLiteral("Dock"));
    box->SetCurrentIndex(dock);
    // With "Dock" committed, the IsDirty checks below also show that the committed row moves along
    // with the choice when the rows shift.
    box->CommitChange();
    QCOMPARE(KeySrc(*box).kind, int(BorvSrcInfo::KIND_GROUP));
    const int dockId = KeySrc(*box).id;
    // Both spies start after the choice was made, so that choice is not counted. They are not
    // cleared later, which is why the second change waits for a count of 2.
    QSignalSpy active(box.data(), &BorvTreeComboBox::SigActive);
    QSignalSpy ready(GlobalStore::GetSrcList(), &BorvSrcList::SigReadyForSrcCmb);

    // A new group sorts in ahead of the chosen one; the choice stays, silently.
    QVERIFY(Control("/__sim/sources/change",
                    R"({"kind": "camgroup", "update": {"id": 3, "crvId": 0, "name": "Annex", "privilege": 1,
                        "camList": [{"id": 1, "name": "Lobby", "status": 1}]}})"));
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    QVERIFY(RowTexts(*box).contains(QStringLiteral("Annex")));
    QCOMPARE(box->GetCurrentText(), QStringLiteral("Dock"));
    // "Annex" takes row 6 and pushes "Dock" to row 7. The index therefore has to change although
    // the chosen source, checked by its id next, is the same.
    QCOMPARE(box->GetCurrentIndex(), dock + 1);
    QCOMPARE(KeySrc(*box).id, dockId);
    QCOMPARE(active.count(), 0);
    QVERIFY(!box->IsDirty());

    // The chosen group is deleted: the first choosable row, reported.
    QVERIFY(Control("/__sim/sources/change", R"({"kind": "camgroup", "delete": 2})"));
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, kWaitMs);
    QVERIFY(!RowTexts(*box).contains(QStringLiteral("Dock")));
    QCOMPARE(active.count(), 1);
    // Row 0 is the "Server" header, so the reported row is 1. The fall-back also becomes the
    // committed row, as the last check shows.
    QCOMPARE(active.at(0).at(0).toInt(), 1);
    QCOMPARE(box->GetCurrentText(), QStringLiteral("All Servers"));
    QVERIFY(!box->IsDirty());
}

// No push connection is open in this test, so the simulator's mount change reaches the source list
// through the explicit SlotUpdateMntList calls.
void tst_SrcComboBoxSim::reloadedMountsFallBack()
{
    LoadStores("admin");
    QScopedPointer<BorvSrcComboBox> box(MakeSelector(kCameraApp, false));
    box->SetCurrentIndex(RowTexts(*box).indexOf(QStringLiteral("Archive 2023")));
    QCOMPARE(KeySrc(*box).kind, int(BorvSrcInfo::KIND_MOUNT));
    QSignalSpy active(box.data(), &BorvTreeComboBox::SigActive);
    BorvSrcList *src = GlobalStore::GetSrcList();
    QSignalSpy ready(src, &BorvSrcList::SigReadyForSrcCmb);

    // A second mount sorts in ahead of the chosen one, which stays chosen.
    QVERIFY(Control("/__sim/selsrc/mount", R"({"update": {"id": 64, "crvId": 0, "name": "Annex share",
                                             "enable": true, "status": 0, "camlist": []}})"));
    src->SlotUpdateMntList();
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
    QVERIFY(RowTexts(*box).contains(QStringLiteral("Annex share")));
    QCOMPARE(box->GetCurrentText(), QStringLiteral("Archive 2023"));
    QCOMPARE(active.count(), 0);

    QVERIFY(Control("/__sim/selsrc/mount", R"({"delete": 61})"));
    src->SlotUpdateMntList();
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, kWaitMs);
    QVERIFY(!RowTexts(*box).contains(QStringLiteral("Archive 2023")));
    QCOMPARE(active.count(), 1);
    // "Annex share" is still in the list, but the fall-back is the first choosable row of the
    // whole selector and not the nearest row of the same group.
    QCOMPARE(box->GetCurrentText(), QStringLiteral("Local Host"));
}

// "name" is the title of the group the row belongs to, not the row's own text. A header belongs to
// no choice and gives the general "Source".
void tst_SrcComboBoxSim::conditionName_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("name");
    QTest::newRow("host") << "Local Host"
                          << "Server";
    QTest::newRow("all servers") << "All Servers"
                                 << "Server";
    QTest::newRow("group") << "Entrances"
                           << "Camera Group";
    QTest::newRow("all groups") << "All Groups"
                                << "Camera Group";
    QTest::newRow("mount") << "Archive 2023"
                           << "Mounted";
    QTest::newRow("task") << "One shot"
                          << "Archiving Task";
    QTest::newRow("header") << "Server"
                            << "Source";
}

void tst_SrcComboBoxSim::conditionName()
{
    QFETCH(QString, row);
    QFETCH(QString, name);
    // The function runs once for each of the seven data rows. They just read the stores, so one
    // load serves them all, while the selector is built anew each time.
    static bool loaded = false;
    if (!loaded) {
        LoadStores("admin");
        loaded = true;
    }
    QScopedPointer<BorvSrcComboBox> box(MakeSelector(kOtherApp, true));
    // The row is looked up by its text and set through the list widget, which also lets the last
    // data row make a header current.
    box->SetListWidgetIndex(RowTexts(*box).indexOf(row));
    QCOMPARE(box->GetConditionName(), name);
}

QTEST_MAIN(tst_SrcComboBoxSim)
#include "tst_SrcComboBoxSim.moc"
