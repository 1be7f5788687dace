// The batch edit of cameras.
//
// The profile loader: which "authCamList" entries it keeps (the user's source store decides for
// cameras and groups), the defaults of missing or wrongly typed members, a reply without a list;
// against the simulator a failed and a successful load and a second refresh replacing the first.
//
// The camera tree over a source store of its own: servers in ascending order, the gold camera,
// phone-app cameras and statuses without editing left out, full and partial check icons in both
// modes, ticking a node and its cameras, flattening by filter and by preview mode, the count and
// the exported ids. The filter pop-up: its vendor and model lists, revert on every close but OK,
// SetFilterParams without a signal. The camera page's condition bar and both pages' refusals.
//
// The attribute table against the simulator's gold cameras: which rows are enabled per record and
// capability, their values, the same-model marks, the add-on dependent rows, the force-restart
// text under a fixed time zone and the mask export. The wizard's request in the simulator's log,
// a refusal that keeps the camera page, and the accepted task handed on.

#include <json/json.h>

#include <QHeaderView>
#include <QVBoxLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <ctime>

#include "SimSignIn.h"
#include "apps/camera/batch/CamAttributeSelectPage.h"
#include "apps/camera/batch/CamAttributeTable.h"
#include "apps/camera/batch/CamBatchEditFilter.h"
#include "apps/camera/batch/CamBatchEditWizard.h"
#include "apps/camera/batch/CamCameraSelectPage.h"
#include "apps/camera/batch/CamSelectTable.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/camera/webapi/ProfileLoader.h"
#include "core/VTRYJson.h"
#include "player/camera/CamBatchFilterParams.h"
#include "player/camera/CapRefreshParams.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"

// Drives the camera batch edit from its profile loader up to the whole wizard, with a simulated
// server answering the requests. initTestCase() starts the simulator, signs in and fills one store
// that the tests then share. The same thirteen profile entries reach the tree on two paths:
// Profile() goes straight into SlotAddCamera(), while ProfileJson() is scripted as the LoadProfile
// reply. Attribute tests read detail records that AddGoldRecords() has to post before a table or
// page loads, and LoadedAttributes() keeps the loaded tables per camera.
Q_DECLARE_METATYPE(CamBatchFilterParams)

namespace {

// Camera ids of the store fixture.
enum : int
{
    // These ids tie FillStore() to Profile(): the tree finds a camera's vendor, model and firmware
    // in the store by the id its profile entry carries. An id changed in one place has to change
    // in both.
    kGold = 1,        // Korvix KX-320 1.0, host
    kTwin = 2,        // same vendor, model and firmware
    kOtherFw = 3,     // firmware 2.0
    kOtherModel = 4,  // KX-410
    kPocket = 5,      // the phone-camera app
    kAmbrel = 6,      // server 3, the only Ambrel camera
    kDisabled = 7,    // server 3, status 7
    kDeleted = 8,     // server 3, status 2 in the profile
    // In the store but without a profile entry, like kUser. Neither reaches the tree; they matter
    // for the vendor list of the filter pop-up.
    kGhost = 9,       // device type 16
    kUser = 10,       // user-defined
};

// Builds one store row. The status is 1 in each of them, so the statuses the tree tests rely on
// come from the profile entries instead: kDisabled is 1 here and 7 in Profile().
Json::Value StoreCamera(int id, const char *name, int crvId, const char *vendor, const char *model,
                        const char *firmware, int deviceType = 0)
{
    Json::Value camera(Json::objectValue);
    camera["id"] = id;
    camera["name"] = name;
    camera["ownerCrvId"] = crvId;
    // Host cameras keep their id, those of another server get a different one: kAmbrel, id 6 on
    // server 3, becomes 1006. The profile entries and the exported lists use the plain id, 6.
    camera["camIdOnRecServer"] = crvId != 0 ? 1000 + id : id;
    camera["camStatus"] = 1;
    camera["privilege"] = 3;
    camera["deviceType"] = deviceType;
    camera["isStatusUnrecognized"] = false;
    camera["deleted"] = false;
    camera["host"] = "10.0.0.1";
    camera["vendor"] = vendor;
    camera["model"] = model;
    camera["firmware"] = firmware;
    return camera;
}

// Runs once and is not repeated between tests. Rows added here show up in the pop-up:
// filterLists() expects exactly three vendors beside the gold camera's and exactly four Korvix
// models.
void FillStore()
{
    Json::Value cameras(Json::arrayValue);
    cameras.append(StoreCamera(kGold, "Gold", 0, "Korvix", "KX-320", "1.0"));
    cameras.append(StoreCamera(kTwin, "Twin", 0, "Korvix", "KX-320", "1.0"));
    cameras.append(StoreCamera(kOtherFw, "Other firmware", 0, "Korvix", "KX-320", "2.0"));
    cameras.append(StoreCamera(kOtherModel, "Other model", 0, "Korvix", "KX-410", "1.0"));
    cameras.append(StoreCamera(kPocket, "Pocket", 0, "Borvath", "Pocketlens", "1.0"));
    cameras.append(StoreCamera(kAmbrel, "Ambrel yard", 3, "Ambrel", "AM-1", "1.0"));
    cameras.append(StoreCamera(kDisabled, "Dock disabled", 3, "Korvix", "KX-320", "1.0"));
    cameras.append(StoreCamera(kDeleted, "Dock deleted", 3, "Korvix", "KX-320", "1.0"));
    cameras.append(StoreCamera(kGhost, "Ghost", 0, "Ghost", "G-1", "1.0", 16));
    cameras.append(StoreCamera(kUser, "User stream", 0, "User", "Custom", ""));
    // Matches the gold camera in vendor, model and firmware, yet stays out of the tree because its
    // profile entry has status 9.
    cameras.append(StoreCamera(11, "Second twin model", 3, "Korvix", "KX-320", "1.0"));
    // The gold cameras of the attribute rows (the simulator's detail records).
    cameras.append(StoreCamera(901, "Batch rtsp", 0, "Korvix", "KX-320", "1.0"));
    // The store row gives vendor and model; the user name, stream types and other settings of this
    // camera come from the record that AddGoldRecords() posts.
    cameras.append(StoreCamera(902, "Batch plain", 0, "Korvix", "KX-320", "1.0"));
    cameras.append(StoreCamera(22, "Dock gate", 0, "Korvix", "KX-320", "3.0"));
    cameras.append(StoreCamera(23, "Side door", 0, "Korvix", "KX-320", "3.0"));
    // This model and KX-IC1 below have no profile entry, so the tree counts do not change with
    // them, but the model list of the pop-up does.
    cameras.append(StoreCamera(24, "Yard PTZ", 0, "Korvix", "KX-410 PTZ", ""));
    cameras.append(StoreCamera(25, "Yard PTZ 2", 0, "Korvix", "KX-410 PTZ", ""));
    cameras.append(StoreCamera(26, "Front gate intercom", 0, "Korvix", "KX-IC1", ""));
    Json::Value data(Json::objectValue);
    data["cameras"] = cameras;
    GlobalStore::GetSrcList()->UpdateCamList(data, true);
    Json::Value groups(Json::objectValue);
    Json::Value group(Json::objectValue);
    group["id"] = 1;
    group["crvId"] = 0;
    group["name"] = "Entrances";
    group["privilege"] = 3;
    // append() stores a copy, so the same object can be changed and appended again for the second
    // group without touching the first. The privilege of 3 carries over.
    groups["data"].append(group);
    group["id"] = 2;
    group["crvId"] = 3;
    group["name"] = "Docks";
    groups["data"].append(group);
    GlobalStore::GetSrcList()->UpdateCamGroup(groups, true);
}

// Builds an entry as the loader would deliver it. Type 0 is a camera, 1 a group and 2 the
// all-cameras node; groupingId is the id of the server the entry belongs to. The default status 1
// is an editable one.
CamProfileData Entry(int type, int objId, int groupingId, const QString &name, int status = 1)
{
    CamProfileData data;
    data.type = type;
    data.objId = objId;
    data.groupingId = groupingId;
    data.objName = name;
    data.status = status;
    return data;
}

// Server 3's entries first: the tree still lists the servers in ascending id.
QList<CamProfileData> Profile()
{
    // Of these thirteen entries the tree keeps two all-cameras nodes, two groups and five cameras
    // when kGold is the gold camera. Gold, Pocket, Dock deleted and Second twin model drop out.
    // Many expected counts below rest on this.
    return {
        Entry(2, 0, 3, "All cameras 3"),
        Entry(0, kAmbrel, 3, "Ambrel yard"),
        Entry(0, kDisabled, 3, "Dock disabled", 7),
        Entry(0, kDeleted, 3, "Dock deleted", 2),
        Entry(0, 11, 3, "Second twin model", 9),
        Entry(1, 2, 3, "Docks"),
        Entry(2, 0, 0, "All cameras"),
        Entry(0, kGold, 0, "Gold"),
        Entry(0, kTwin, 0, "Twin"),
        Entry(0, kOtherFw, 0, "Other firmware"),
        Entry(0, kOtherModel, 0, "Other model"),
        Entry(0, kPocket, 0, "Pocket"),
        Entry(1, 1, 0, "Entrances"),
    };
}

// Turns the same entries into a LoadProfile reply, in the same order, so a test can compare what
// the loader emits with Profile(). Members beyond these five are left out and take the loader's
// defaults.
Json::Value ProfileJson()
{
    Json::Value list(Json::arrayValue);
    for (const CamProfileData &entry : Profile()) {
        Json::Value item(Json::objectValue);
        item["type"] = entry.type;
        item["objId"] = entry.objId;
        item["groupingId"] = entry.groupingId;
        item["objName"] = entry.objName.toStdString();
        item["status"] = entry.status;
        list.append(item);
    }
    Json::Value data(Json::objectValue);
    data["authCamList"] = list;
    return data;
}

// The table with its check handling reachable, as a press on a check box reaches it.
class PressableSelectTable : public CamSelectTable
{
public:
    using CamSelectTable::CamSelectTable;
    // Takes an index of the source model, as FindEntry() returns it, and toggles the check cell of
    // that row through the view. The row must be shown at that moment: a filtered row has no view
    // index, and the failed check then ends this helper but not the calling test.
    void Press(const QModelIndex &source)
    {
        auto *proxy = static_cast<QSortFilterProxyModel *>(model());
        const QModelIndex view = proxy->mapFromSource(source.sibling(source.row(), kApplyColumn));
        QVERIFY(view.isValid());
        ToggleCheck(model(), view);
    }
};

// Works on the source model and on the proxy alike. An invalid parent means the root, so the
// server names come back; a caller that may hold an index of a hidden row has to test it first.
QStringList ChildNames(const QAbstractItemModel *model, const QModelIndex &parent)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        names << model->index(row, 0, parent).data(Qt::DisplayRole).toString();
    }
    return names;
}

// Returns the Qt::CheckState as a number, 0 unticked and 2 ticked. A cell without a check state,
// as on a server row, also reads as 0.
int CheckOf(const QModelIndex &index)
{
    return index.sibling(index.row(), CamSelectTable::kApplyColumn).data(Qt::CheckStateRole).toInt();
}

// Expansion belongs to the view, so isExpanded() and expand() need the proxy's index. The result
// is invalid when the filter hides the row.
QModelIndex ViewOf(const CamSelectTable &table, const QModelIndex &source)
{
    return static_cast<QSortFilterProxyModel *>(table.model())->mapFromSource(source);
}

// The flags and the texts are set apart on purpose of the call: a text whose flag is false is
// carried along but must not filter.
CamBatchFilterParams Filter(bool useModel, const QString &vendor, const QString &model, bool useName,
                            const QString &keyword)
{
    CamBatchFilterParams params;
    params.useModelFilter = useModel;
    params.vendor = vendor;
    params.model = model;
    params.useNameFilter = useName;
    params.keyword = keyword;
    return params;
}

// Collects the keys behind the items, not their texts. An item without a key, such as "Please
// select", appears as an empty string.
QStringList ComboData(const QComboBox *combo)
{
    QStringList data;
    for (int i = 0; i < combo->count(); ++i) {
        data << combo->itemData(i).toString();
    }
    return data;
}

}  // namespace

// The slots run in the order they are declared and share the simulator, the store and the cached
// attribute tables. A scripted reply is used up by the call it answers, so a test scripts its
// answer just before the call that needs it.
class TestCamBatchEditSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A fixed zone without daylight saving: 10:05 UTC is 18:05 there.
        qRegisterMetaType<CamBatchFilterParams>();
        // Has to come before local times are worked out; tzset() then makes the C library read the
        // new value. The zone is eight hours ahead of UTC, which the expected force-restart texts
        // count on.
        qputenv("TZ", "Asia/Taipei");
        tzset();
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
        // Comes after the sign-in because the stores must exist by then. FillStore() adds cameras
        // and groups but no servers, so the names of servers 0 and 3 that treeBuilding() reads
        // have to be known from the earlier steps.
        FillStore();
    }
    // Goes back through the set-up in reverse: the push connection and the request manager end
    // while the simulator still runs, and the simulator stops last.
    void cleanupTestCase()
    {
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    // Runs after each test and each data row. Without it a box left by a refusal would still be
    // counted by the next test that asks whether MsgBoxes() is empty.
    void cleanup()
    {
        DropMsgBoxes();
    }

    // ---- Profile loader -------------------------------------------------------------------

    void profileEntries_data()
    {
        // Each entry is parsed on its own as the only element of the list, so "kept" means a
        // result of one entry and otherwise none.
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a camera of the store") << QByteArray(R"({"type":0,"objId":2,"groupingId":0})") << true;
        QTest::newRow("the id on another server")
            << QByteArray(R"({"type":0,"objId":2,"groupingId":3})") << false;
        // Id 77 is in neither the store's camera list nor its groups. The server is right here; it
        // is the id that makes the entry drop out.
        QTest::newRow("a camera the store lacks")
            << QByteArray(R"({"type":0,"objId":77,"groupingId":0})") << false;
        // Camera 6 belongs to server 3, so the lookup succeeds once the missing type has become 0.
        // The next row has the same shape with an unknown id and shows that the store is really
        // asked.
        QTest::newRow("no type is a camera") << QByteArray(R"({"objId":6,"groupingId":3})") << true;
        QTest::newRow("no type, not in the store") << QByteArray(R"({"objId":77,"groupingId":3})") << false;
        // Group 2 belongs to server 3, while this entry names no server and so gets 0. It is kept
        // all the same: a group is matched by its id.
        QTest::newRow("a group of the store") << QByteArray(R"({"type":1,"objId":2})") << true;
        QTest::newRow("a group the store lacks") << QByteArray(R"({"type":1,"objId":42})") << false;
        // Server 9 is not in the fixture, yet the entry stays: the store is asked about cameras
        // and groups, while types 2 and 5 pass without a lookup.
        QTest::newRow("all cameras") << QByteArray(R"({"type":2,"objId":0,"groupingId":9})") << true;
        QTest::newRow("another type") << QByteArray(R"({"type":5,"objId":-3})") << true;
        QTest::newRow("not an object") << QByteArray(R"("type")") << false;
        QTest::newRow("type of another kind") << QByteArray(R"({"type":"1","objId":2,"groupingId":0})") << true;
    }
    // A list entry that is not an object is skipped without stopping the parse, which is why the
    // row with a bare string expects an empty result and not an error.
    void profileEntries()
    {
        QFETCH(QByteArray, entry);
        QFETCH(bool, kept);
        Json::Value element;
        QCOMPARE(VTRYJson::Parse(entry.toStdString(), element), 0);
        Json::Value data(Json::objectValue);
        data["authCamList"].append(element);
        QList<CamProfileData> list;
        ProfileLoader::ParseProfileData(data, list);
        QCOMPARE(list.size(), kept ? 1 : 0);
    }

    // Two entries go in so that the second is read after a valid first one; the checks then look
    // at the second, which has a member of the wrong type or none at all for each field.
    void profileDefaultsAndShapes()
    {
        Json::Value data;
        QCOMPARE(VTRYJson::Parse(
            R"({"authCamList":[{"type":1,"objId":1},{"type":2,"objName":7,"status":"3","groupingId":true}]})",
            data), 0);
        QList<CamProfileData> list;
        ProfileLoader::ParseProfileData(data, list);
        QCOMPARE(list.size(), 2);
        // A wrong type counts as a missing member and is not converted: status "3" gives 1 and not
        // 3, groupingId true gives 0 and not 1, objName 7 gives an empty name. The missing objId
        // becomes -1, since 0 is an id in use.
        QCOMPARE(list[1].objId, -1);
        QCOMPARE(list[1].status, 1);
        QCOMPARE(list[1].groupingId, 0);
        QCOMPARE(list[1].objName, QString());
        QCOMPARE(list[1].deviceType, 0);
        QCOMPARE(list[1].liveview, false);

        // Four shapes without a usable list: no member, a member that is an object, a root array
        // and a root string. jsoncpp fails an assertion when a member is looked up by name in an
        // array or a string, so the parser has to test the root's type first.
        for (const char *text : {R"({})", R"({"authCamList":{"type":0}})", R"([1,2])", R"("x")"}) {
            list.clear();
            QCOMPARE(VTRYJson::Parse(text, data), 0);
            ProfileLoader::ParseProfileData(data, list);
            QVERIFY2(list.isEmpty(), text);
        }
    }

    // The steps build on each other: the signal counts run on through the whole test, so each
    // expected number includes what the steps before it added.
    void profileLoadAgainstTheSimulator()
    {
        ProfileLoader loader(nullptr);
        QSignalSpy before(&loader, &ProfileLoader::SigBeforeRefresh);
        QSignalSpy success(&loader, &ProfileLoader::SigRefreshSuccess);
        QSignalSpy failed(&loader, &ProfileLoader::SigRefreshFailed);
        loader.Abort();  // nothing pending: nothing happens
        QCOMPARE(before.size(), 0);

        Json::Value script;
        // A script answers a call that matches both the API and the method with the given reply.
        // Other calls of the signed-in session go on to the simulator's own handlers.
        script["match"]["api"] = "BORV.Vantory.UserPrivilege";
        script["match"]["method"] = "LoadProfile";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 105;
        QVERIFY(m_sim.Script(script));
        loader.Refresh();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, TestSupport::kWaitMs);
        // The first argument of the signal is the error text; it must be there for the page to
        // show something.
        QVERIFY(!failed[0][0].toString().isEmpty());
        QCOMPARE(success.size(), 0);

        // The entries the user may see, in the reply's order.
        script = Json::Value();
        script["match"]["api"] = "BORV.Vantory.UserPrivilege";
        script["match"]["method"] = "LoadProfile";
        script["reply"]["success"] = true;
        script["reply"]["data"] = ProfileJson();
        QVERIFY(m_sim.Script(script));
        loader.Refresh();
        QTRY_COMPARE_WITH_TIMEOUT(success.size(), 1, TestSupport::kWaitMs);
        QStringList names;
        // The loader passes the entries on in the reply's order, with server 3 first. Sorting by
        // server is left to the tree.
        for (const CamProfileData &entry : success[0][0].value<QList<CamProfileData>>()) {
            names << entry.objName;
        }
        // Server 3's camera 11 is the store's camera 11 there; the store lacks none of these.
        QCOMPARE(names, (QStringList{"All cameras 3", "Ambrel yard", "Dock disabled", "Dock deleted",
                                     "Second twin model", "Docks", "All cameras", "Gold", "Twin", "Other firmware",
                                     "Other model", "Pocket", "Entrances"}));

        // Two refreshes in a row: the first is aborted, only the second answers.
        loader.Refresh();
        // No script is waiting at this point, so the simulator's own profile answers. The test
        // therefore looks at the number of signals and not at the entries.
        loader.Refresh();
        // One for the failed load, one for the successful one and two for this pair. Abort() at
        // the start added none, and an aborted refresh still counts because the signal goes out
        // before the request.
        QCOMPARE(before.size(), 4);
        QTRY_COMPARE_WITH_TIMEOUT(success.size(), 2, TestSupport::kWaitMs);
        // Leaves time for a late answer to the aborted request. If it still got through, the
        // success count would rise to 3 or the failure count to 2.
        QTest::qWait(500);
        QCOMPARE(success.size(), 2);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(loader.PendingRequest(), 0);
    }

    // ---- Camera tree ----------------------------------------------------------------------

    void treeBuilding()
    {
        // The entries are handed straight to the slot, so the tree is built without a request and
        // the result can be checked at once.
        CamSelectTable table(nullptr, CamSelectTable::MODE_EDIT, kGold);
        table.SlotAddCamera(Profile());
        QStandardItemModel *model = table.GetSourceModel();
        BorvServerList *servers = GlobalStore::GetServerList();
        QCOMPARE(ChildNames(model, QModelIndex()),
                 (QStringList{servers->GetServerInfo(0).GetName(), servers->GetServerInfo(3).GetName()}));
        // Server 0 is the first row although Profile() begins with server 3. Source indexes such
        // as this one stay usable as long as no filter or mode change moves rows.
        const QModelIndex host = model->index(0, 0);
        const QModelIndex rec = model->index(1, 0);
        QCOMPARE(ChildNames(model, host), (QStringList{"All cameras", "Entrances"}));
        // The gold camera and the phone-app camera are left out.
        QCOMPARE(ChildNames(model, model->index(0, 0, host)),
                 (QStringList{"Twin", "Other firmware", "Other model"}));
        // Status 2 and 9 allow no editing; 7 does.
        QCOMPARE(ChildNames(model, rec), (QStringList{"All cameras 3", "Docks"}));
        QCOMPARE(ChildNames(model, model->index(0, 0, rec)), (QStringList{"Ambrel yard", "Dock disabled"}));
        // Servers and their all-cameras node open by themselves after loading, so the cameras are
        // visible without a click.
        QVERIFY(table.isExpanded(ViewOf(table, host)));
        QVERIFY(table.isExpanded(ViewOf(table, model->index(0, 0, host))));
        QCOMPARE(model->index(0, 0, host).data(CamSelectTable::kTypeRole).toInt(), 2);
        // A nameless all-cameras entry reads as all cameras.
        CamSelectTable nameless(nullptr, CamSelectTable::MODE_EDIT, kGold);
        // A table of its own, because the entry with a name must keep it: "All cameras 3" above is
        // shown as sent, and the built-in text steps in when the name is empty.
        nameless.SlotAddCamera({Entry(2, 0, 0, QString()), Entry(0, kTwin, 0, "Twin")});
        QCOMPARE(ChildNames(nameless.GetSourceModel(), nameless.GetSourceModel()->index(0, 0)),
                 QStringList{StrTable::LoadStr(StrTable::vtry_common_common_all_cameras)});
        const QModelIndex twin = table.FindEntry(0, kTwin);
        // The profile entry carries no vendor or model; the tree looks both up in the store while
        // adding the row. The filter and the check icons work from these roles.
        QCOMPARE(twin.data(CamSelectTable::kVendorRole).toString(), QString("Korvix"));
        QCOMPARE(twin.data(CamSelectTable::kModelRole).toString(), QString("KX-320"));
        QVERIFY(!twin.data(Qt::DecorationRole).value<QPixmap>().isNull());
        // No check box on server rows.
        QVERIFY(!(model->index(0, 1).flags() & Qt::ItemIsUserCheckable));
        QVERIFY(twin.sibling(twin.row(), 1).flags() & Qt::ItemIsUserCheckable);
    }

    // The two lists together cover -1 to 19 without a gap, and 100 besides. The rule is an allow
    // list: a status it does not know makes the camera uneditable and keeps it out of the tree.
    void editableStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("editable");
        for (int s : {1, 3, 7, 15, 16, 17, 18}) {
            QTest::addRow("status %d", s) << s << true;
        }
        for (int s : {-1, 0, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 19, 100}) {
            QTest::addRow("status %d", s) << s << false;
        }
    }
    void editableStatuses()
    {
        QFETCH(int, status);
        QFETCH(bool, editable);
        QCOMPARE(CamSelectTable::IsCamEditable(status), editable);
    }

    // Icon type 0 means all attributes can be applied, 1 means part of them. Vendor, model and
    // firmware must all equal those of the gold camera for 0, so each of the three middle rows
    // differs in at least one of them.
    void checkIcons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("iconType");
        QTest::newRow("same vendor, model and firmware") << 0 << int(kTwin) << 0;
        QTest::newRow("other firmware") << 0 << int(kOtherFw) << 1;
        QTest::newRow("other model") << 0 << int(kOtherModel) << 1;
        QTest::newRow("other vendor") << 0 << int(kAmbrel) << 1;
        // A group has no model of its own to compare and gets the full icon.
        QTest::newRow("a group") << 1 << 1 << 0;
    }
    void checkIcons()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(int, iconType);
        CamSelectTable table(nullptr, CamSelectTable::MODE_EDIT, kGold);
        table.SlotAddCamera(Profile());
        const QModelIndex cell = table.FindEntry(type, id).siblingAtColumn(1);
        QCOMPARE(cell.data(CamSelectTable::kCheckIconTypeRole).toInt(), iconType);
        // Icons are laid out in pairs: type times two is the edit icon, plus one the preview icon.
        // A partial camera thus uses 2 while editing and 3 in preview. QIcon has no comparison of
        // its own, so the cache keys are compared.
        QCOMPARE(cell.data(Qt::DecorationRole).value<QIcon>().cacheKey(), table.GetCheckIcon(iconType * 2).cacheKey());
        table.SwitchMode(CamSelectTable::MODE_PREVIEW);
        // Preview mode moves the cameras up to their server: the cell is looked up again.
        QCOMPARE(table.FindEntry(type, id).siblingAtColumn(1).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
                 table.GetCheckIcon(iconType * 2 + 1).cacheKey());
        // In preview the header of the check column has no icon, as ticks cannot be changed there.
        QVERIFY(table.GetSourceModel()->headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
        table.SwitchMode(CamSelectTable::MODE_EDIT);
        QCOMPARE(table.FindEntry(type, id).siblingAtColumn(1).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
                 table.GetCheckIcon(iconType * 2).cacheKey());
    }

    // Twin gets type 0 when kGold is the gold camera. With an unknown gold camera the comparison
    // has nothing to match, and the careful answer is the partial icon.
    void partialIconsWithoutGoldRecord()
    {
        // A gold camera the store does not hold: no camera is known to match it.
        CamSelectTable table(nullptr, CamSelectTable::MODE_EDIT, 999);
        table.SlotAddCamera(Profile());
        QCOMPARE(table.FindEntry(0, kTwin).siblingAtColumn(1).data(CamSelectTable::kCheckIconTypeRole).toInt(), 1);
        // The camera of id 1 is listed now that it is not the gold camera.
        QVERIFY(table.FindEntry(0, kGold).isValid());
    }

    void tickingNodeAndCameras()
    {
        PressableSelectTable table(nullptr, CamSelectTable::MODE_EDIT, kGold);
        table.SlotAddCamera(Profile());
        QStandardItemModel *model = table.GetSourceModel();
        // The all-cameras node of the host. Ticking changes data but moves no rows, so this one
        // index serves the whole test.
        const QModelIndex node = model->index(0, 0, model->index(0, 0));
        table.Press(node);
        QCOMPARE(CheckOf(node), 2);
        for (int id : {kTwin, kOtherFw, kOtherModel}) {
            QCOMPARE(CheckOf(table.FindEntry(0, id)), 2);
            // The sort value has to follow the tick, otherwise sorting by the check column would
            // use the old state.
            QCOMPARE(table.FindEntry(0, id).siblingAtColumn(1).data(CamSelectTable::kCheckSortRole).toInt(), 2);
        }
        // A ticked node stands for all its cameras, so it closes; the single rows add nothing
        // then.
        QVERIFY(!table.isExpanded(ViewOf(table, node)));
        QCOMPARE(CheckOf(table.FindEntry(1, 1)), 0);  // the group beside it stays

        // Unticking one camera unticks the node and leaves its expansion alone.
        table.expand(ViewOf(table, node));
        table.Press(table.FindEntry(0, kOtherFw));
        // The node has no partial state: with two of its three cameras still ticked it reads 0,
        // not 1.
        QCOMPARE(CheckOf(node), 0);
        QCOMPARE(CheckOf(table.FindEntry(0, kTwin)), 2);
        QVERIFY(table.isExpanded(ViewOf(table, node)));
        // Ticking it again (the last unticked camera) ticks the node and collapses it.
        table.Press(table.FindEntry(0, kOtherFw));
        QCOMPARE(CheckOf(node), 2);
        QVERIFY(!table.isExpanded(ViewOf(table, node)));

        // Unticking the node unticks its cameras.
        table.Press(node);
        // The tick goes down from the node to the cameras in both directions, so one press on the
        // node is enough to empty the table again.
        QCOMPARE(CheckOf(table.FindEntry(0, kTwin)), 0);
        QVERIFY(table.IsNothingChecked());
    }

    void tickingUnderAFilterLeavesHiddenRows()
    {
        PressableSelectTable table(nullptr, CamSelectTable::MODE_EDIT, kGold);
        table.SlotAddCamera(Profile());
        // The keyword is compared without regard to case and leaves two of the host's three
        // cameras. They move up to the server row while the filter is on.
        table.UpdateBatchFilterParams(Filter(false, "", "", true, "other"));
        // Only "Other firmware" and "Other model" show; ticking both ticks no hidden row.
        table.Press(table.FindEntry(0, kOtherFw));
        table.Press(table.FindEntry(0, kOtherModel));
        // Both shown cameras are ticked now, but that must not count as "all cameras": Twin is
        // hidden and the operator did not choose it.
        QCOMPARE(CheckOf(table.FindEntry(0, kTwin)), 0);
        table.UpdateBatchFilterParams(CamBatchFilterParams());
        // Looked up now and not before the filter: the cameras were moved away and back, so an
        // older index might point at the wrong row.
        const QModelIndex node = table.GetSourceModel()->index(0, 0, table.GetSourceModel()->index(0, 0));
        QCOMPARE(ChildNames(table.GetSourceModel(), node), (QStringList{"Twin", "Other firmware", "Other model"}));
        // Twin is unticked, so the node is too. The ticks made under the filter survive the move
        // back, as the next check shows.
        QCOMPARE(CheckOf(node), 0);
        QCOMPARE(CheckOf(table.FindEntry(0, kOtherModel)), 2);
    }

    void filterFlattensAndCounts_data()
    {
        // A type used as a data column has to be known to Qt's metatype system, which is what the
        // declaration at the top is for; the signal spies read the same type.
        QTest::addColumn<CamBatchFilterParams>("params");
        QTest::addColumn<QStringList>("hostRows");
        QTest::addColumn<int>("count");
        // The count of 7 is Twin, Other firmware, Other model, Ambrel yard and Dock disabled plus
        // the groups Entrances and Docks. Servers and all-cameras nodes are not counted.
        QTest::newRow("no filter") << CamBatchFilterParams() << QStringList{"All cameras", "Entrances"} << 7;
        // Three host cameras and Dock disabled make 4. Groups have no vendor, so Entrances and
        // Docks vanish as soon as the model part of the filter is in use.
        QTest::newRow("vendor") << Filter(true, "Korvix", "", false, "")
                                << QStringList{"Twin", "Other firmware", "Other model"} << 4;
        QTest::newRow("vendor and model") << Filter(true, "Korvix", "KX-410", false, "")
                                          << QStringList{"Other model"} << 1;
        // Vendor and model must both match. KX-410 exists, but not from Ambrel, so no row is left.
        QTest::newRow("model of another vendor") << Filter(true, "Ambrel", "KX-410", false, "") << QStringList{}
                                                 << 0;
        QTest::newRow("keyword, letter case ignored")
            << Filter(false, "", "", true, "ENTR") << QStringList{"Entrances"} << 1;
        // An empty keyword matches every name, yet the filter counts as active: the cameras are
        // listed flat beside the group, and the count stays 7.
        QTest::newRow("empty keyword") << Filter(false, "", "", true, "")
                                       << QStringList{"Twin", "Other firmware", "Other model", "Entrances"} << 7;
        // Both parts apply together: "dock" matches the camera Dock disabled and the group Docks,
        // and the vendor then removes the group. That leaves 1 on server 3 and nothing on the
        // host.
        QTest::newRow("vendor and keyword") << Filter(true, "Korvix", "", true, "dock")
                                            << QStringList{} << 1;
        QTest::newRow("unused texts do not count") << Filter(false, "Ambrel", "X", false, "zzz")
                                                   << QStringList{"All cameras", "Entrances"} << 7;
    }
    // Checks the view for what is shown and the source model for where the rows hang, since
    // flattening moves them in the source and filtering hides them in the proxy.
    void filterFlattensAndCounts()
    {
        QFETCH(CamBatchFilterParams, params);
        QFETCH(QStringList, hostRows);
        QFETCH(int, count);
        CamSelectTable table(nullptr, CamSelectTable::MODE_EDIT, kGold);
        table.SlotAddCamera(Profile());
        table.UpdateBatchFilterParams(params);
        const QAbstractItemModel *view = table.model();
        const QModelIndex host = static_cast<const QSortFilterProxyModel *>(view)->mapFromSource(
            table.GetSourceModel()->index(0, 0));
        // A server row without a shown row is hidden itself.
        QCOMPARE(host.isValid(), !hostRows.isEmpty());
        // The test for a valid index is needed: ChildNames() with an invalid parent would list the
        // servers instead of nothing.
        QCOMPARE(host.isValid() ? ChildNames(view, host) : QStringList(), hostRows);
        QCOMPARE(table.GetCamCount(), count);
        // The tree is flat exactly while a filter flag is set, whether or not the filter hides
        // anything.
        QCOMPARE(table.IsFlattened(), !params.IsNoFilter());
        // Taking the filter away puts the cameras back under their node.
        table.UpdateBatchFilterParams(CamBatchFilterParams());
        QVERIFY(!table.IsFlattened());
        const QModelIndex node = table.GetSourceModel()->index(0, 0, table.GetSourceModel()->index(0, 0));
        QCOMPARE(ChildNames(table.GetSourceModel(), node), (QStringList{"Twin", "Other firmware", "Other model"}));
        QCOMPARE(table.GetCamCount(), 7);
    }

    // Preview shows what is ticked. Here one camera of each server is ticked and no node, so a
    // flat list is the short form of the choice.
    void previewModeFlattening()
    {
        PressableSelectTable table(nullptr, CamSelectTable::MODE_EDIT, kGold);
        table.SlotAddCamera(Profile());
        QStandardItemModel *model = table.GetSourceModel();
        table.Press(table.FindEntry(0, kTwin));
        table.Press(table.FindEntry(0, kDisabled));
        table.SwitchMode(CamSelectTable::MODE_PREVIEW);
        // The first node is not ticked: every server's cameras move up; only ticked rows show.
        QVERIFY(table.IsFlattened());
        const auto *proxy = static_cast<const QSortFilterProxyModel *>(table.model());
        // The unticked group Entrances and the all-cameras node, now without cameras, are hidden
        // along with the unticked cameras.
        QCOMPARE(ChildNames(proxy, proxy->mapFromSource(model->index(0, 0))), QStringList{"Twin"});
        QCOMPARE(ChildNames(proxy, proxy->mapFromSource(model->index(1, 0))), QStringList{"Dock disabled"});
        QCOMPARE(table.GetCamCount(), 2);
        table.SwitchMode(CamSelectTable::MODE_EDIT);
        QVERIFY(!table.IsFlattened());
        QCOMPARE(ChildNames(model, model->index(0, 0, model->index(0, 0))),
                 (QStringList{"Twin", "Other firmware", "Other model"}));
        // Back in edit mode the node counts all its cameras, not only the ticked ones preview showed.
        QCOMPARE(CheckOf(model->index(0, 0, model->index(0, 0))), 0);
        QCOMPARE(CheckOf(table.FindEntry(0, kTwin)), 2);

        // With the first node ticked nothing moves: it shows, collapsed, with its cameras.
        table.Press(model->index(0, 0, model->index(0, 0)));
        table.SwitchMode(CamSelectTable::MODE_PREVIEW);
        QVERIFY(!table.IsFlattened());
        // Mapped again after the mode change, because the proxy's indexes change with what it
        // shows.
        const QModelIndex node = proxy->mapFromSource(model->index(0, 0, model->index(0, 0)));
        QCOMPARE(ChildNames(proxy, node), (QStringList{"Twin", "Other firmware", "Other model"}));
        QVERIFY(!table.isExpanded(node));
    }

    // The ids go out as comma-separated text, not as JSON arrays, because the request carries them
    // in that form.
    void exportedIds()
    {
        PressableSelectTable table(nullptr, CamSelectTable::MODE_EDIT, kGold);
        table.SlotAddCamera(Profile());
        Json::Value out;
        table.ExportToJson(out);
        QCOMPARE(out["camIdList"].asString(), std::string());
        QCOMPARE(out["camGrpListId"].asString(), std::string());
        QVERIFY(table.IsNothingChecked());

        // Ticks the host's all-cameras node, which ticks its three cameras with it; the group and
        // the camera on server 3 are separate ticks.
        table.Press(table.GetSourceModel()->index(0, 0, table.GetSourceModel()->index(0, 0)));
        table.Press(table.FindEntry(1, 2));
        table.Press(table.FindEntry(0, kAmbrel));
        out = Json::Value();
        table.ExportToJson(out);
        // The node has no id of its own in the list; its cameras 2, 3 and 4 stand for it, followed
        // by 6 from server 3. The gold camera 1 is missing because it is not in the tree.
        QCOMPARE(out["camIdList"].asString(), std::string("2,3,4,6"));
        // Groups have their own list. This 2 is the group Docks and has nothing to do with camera
        // 2 in the other list.
        QCOMPARE(out["camGrpListId"].asString(), std::string("2"));
        QVERIFY(!table.IsNothingChecked());
    }

    // Filling and filtering rebuild rows, which can put a header back to its default widths, so
    // the share of the first column is checked after each.
    void columnWidthsSurviveTheReset()
    {
        CamSelectTable table(nullptr, CamSelectTable::MODE_EDIT, kGold);
        table.resize(500, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.SlotAddCamera(Profile());
        // The expected value comes from the table's real width, as a window need not get the size
        // it asked for. At 500 pixels it is 400, with the same cut to whole pixels on both sides.
        QCOMPARE(table.columnWidth(0), int(float(table.width()) * 0.8f));
        table.UpdateBatchFilterParams(Filter(true, "Korvix", "", false, ""));
        QCOMPARE(table.columnWidth(0), int(float(table.width()) * 0.8f));
    }

    void tooltips()
    {
        CamSelectTable table(nullptr, CamSelectTable::MODE_EDIT, kGold);
        table.SlotAddCamera(Profile());
        const QModelIndex disabled = table.FindEntry(0, kDisabled);
        // The status text follows the name for a disabled camera. It is translated, so the test
        // checks that something was added and not what. The check column has no tip of either
        // kind.
        QVERIFY(table.GetTextToolTip(disabled).startsWith("Dock disabled"));
        QVERIFY(table.GetTextToolTip(disabled).size() > QString("Dock disabled").size());
        QCOMPARE(table.GetTextToolTip(disabled.siblingAtColumn(1)), QString());
        QCOMPARE(table.GetIconToolTip(disabled.siblingAtColumn(1)), QString());
    }

    // ---- Filter pop-up --------------------------------------------------------------------

    void filterLists()
    {
        QWidget window;
        auto *button = new BorvFilterButton(&window);
        // The pop-up follows the checked state of its button: unchecking the button closes it,
        // which a later test uses.
        button->setCheckable(true);
        CamBatchEditFilter filter(button, kAmbrel);
        // Ambrel's only camera is the gold camera; the device of type 16 brings no vendor.
        QStringList vendors = ComboData(filter.GetVendorCombo());
        QVERIFY(!vendors.contains("Ambrel"));
        QVERIFY(!vendors.contains("Ghost"));
        QVERIFY(vendors.contains("Korvix") && vendors.contains("Borvath") && vendors.contains("User"));
        // Korvix, Borvath and User. The pop-up reads the whole store and not the tree, so Borvath
        // is offered although the tree leaves its phone camera out.
        QCOMPARE(vendors.size(), 3);
        filter.GetVendorCombo()->SelectByData(QString("Korvix"), -1);
        // Each model once, after "Please select".
        QCOMPARE(ComboData(filter.GetModelCombo()), (QStringList{"", "KX-320", "KX-410", "KX-410 PTZ", "KX-IC1"}));
        // The model part is not ticked yet, so its container is disabled and isEnabled() would be
        // false for the combo box in any case. isEnabledTo() leaves the container out and tells
        // the box's own state.
        QVERIFY(filter.GetModelCombo()->isEnabledTo(filter.GetModelContainer()));
        filter.GetVendorCombo()->SelectByData(QString("User"), -1);
        // User-defined cameras have no model worth choosing: "Custom" from the store is not listed
        // and the box is disabled with one empty item.
        QCOMPARE(ComboData(filter.GetModelCombo()), QStringList{""});
        QVERIFY(!filter.GetModelCombo()->isEnabledTo(filter.GetModelContainer()));
    }

    // The pop-up keeps two states: what the widgets show and what was last applied. OK copies the
    // first to the second and emits the signal; another way of closing copies the second back.
    void filterRevertsOnEveryCloseButOk()
    {
        QWidget window;
        window.resize(600, 400);
        auto *button = new BorvFilterButton(&window);
        button->setCheckable(true);
        button->move(400, 10);
        CamBatchEditFilter filter(button, kGold);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy changed(&filter, &CamBatchEditFilter::SigFilterParamChanged);

        filter.SetVisible(true);
        QTRY_VERIFY(filter.isVisible());
        // Ticking a part enables its container at once, before OK, so its fields can be filled in.
        filter.GetModelCheckBox()->setChecked(true);
        QVERIFY(filter.GetModelContainer()->isEnabled());
        filter.GetVendorCombo()->SelectByData(QString("Korvix"), -1);
        filter.GetModelCombo()->SelectByData(QString("KX-410"), -1);
        filter.GetCancelButton()->click();
        QTRY_VERIFY(!filter.isVisible());
        QCOMPARE(changed.size(), 0);
        // Both the check box and the applied parameters must be back, otherwise the next opening
        // would show a choice that does not filter.
        QVERIFY(!filter.GetModelCheckBox()->isChecked());
        QTRY_VERIFY(!filter.GetModelContainer()->isEnabled());
        QCOMPARE(filter.GetFilterParams().model, QString());

        // OK with "Please select": the model is empty, the flag as ticked.
        filter.SetVisible(true);
        QTRY_VERIFY(filter.isVisible());
        filter.GetModelCheckBox()->setChecked(true);
        filter.GetVendorCombo()->SelectByData(QString("Korvix"), -1);
        filter.GetKeywordCheckBox()->setChecked(true);
        filter.GetKeywordEdit()->setText("Dock");
        filter.GetOkButton()->click();
        QTRY_VERIFY(!filter.isVisible());
        // One signal for the OK. The cancelled round before it sent none.
        QCOMPARE(changed.size(), 1);
        const auto applied = changed[0][0].value<CamBatchFilterParams>();
        QVERIFY(applied.useModelFilter);
        QCOMPARE(applied.vendor, QString("Korvix"));
        QCOMPARE(applied.model, QString());
        QVERIFY(applied.useNameFilter);
        QCOMPARE(applied.keyword, QString("Dock"));

        // Edits after OK are thrown away by the next close; the applied conditions come back.
        filter.SetVisible(true);
        QTRY_VERIFY(filter.isVisible());
        filter.GetKeywordEdit()->setText("Yard");
        filter.GetKeywordCheckBox()->setChecked(false);
        // Closes through the button instead of Cancel. The keyword and its check box must both
        // return to what OK applied.
        button->setChecked(false);
        QTRY_VERIFY(!filter.isVisible());
        QCOMPARE(filter.GetKeywordEdit()->text(), QString("Dock"));
        QVERIFY(filter.GetKeywordCheckBox()->isChecked());
        QTRY_VERIFY(filter.GetKeywordContainer()->isEnabled());
        QCOMPARE(changed.size(), 1);

        // SetFilterParams: applied without a signal; cleared flags disable both parts.
        CamBatchFilterParams params = filter.GetFilterParams();
        // Clears the two flags and keeps the texts, so the operator finds the vendor and keyword
        // again when ticking a part later.
        params.ResetUseFlags();
        filter.SetFilterParams(params);
        QCOMPARE(changed.size(), 1);
        QTRY_VERIFY(!filter.GetModelContainer()->isEnabled() && !filter.GetKeywordContainer()->isEnabled());
        QCOMPARE(filter.GetKeywordEdit()->text(), QString("Dock"));
        QCOMPARE(filter.GetVendorCombo()->currentData().toString(), QString("Korvix"));
        QVERIFY(filter.GetFilterParams().IsNoFilter());
    }

    // ---- Camera page ----------------------------------------------------------------------

    void conditionBar()
    {
        // The page sits in a shown window with a layout because the bar decides by its width which
        // chips fit. Without a real size a chip could stay hidden and the checks below would say
        // nothing.
        QWidget window;
        window.resize(700, 500);
        auto *layout = new QVBoxLayout(&window);
        auto *shown = new CamCameraSelectPage(kGold);
        layout->addWidget(shown);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CamCameraSelectPage &page = *shown;
        page.GetTable()->SlotAddCamera(Profile());
        BorvConditionBar *bar = page.GetConditionBar();
        const QString modelKey = StrTable::LoadStr(StrTable::camera_camera_attr_model_name);
        const QString keywordKey = StrTable::LoadStr(StrTable::vtry_common_keyword);

        // The page's slot is called directly, so the pop-up is not involved: table, bar and result
        // number follow from the parameters alone.
        page.SlotFilterUpdateParams(Filter(true, "Korvix", "", false, ""));
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->GetConditionButtonCount(), 1);
        QCOMPARE(bar->GetConditionButtons()[0]->GetKey(), modelKey);
        QCOMPARE(bar->GetConditionButtons()[0]->GetValueList(), QStringList{"Korvix"});
        // The first chip of a bar that was hidden shows: the bar had its width before it was added.
        QVERIFY(!bar->GetConditionButtons()[0]->isHidden());
        QCOMPARE(bar->GetResultNumber(), 4);

        page.SlotFilterUpdateParams(Filter(true, "Korvix", "KX-410", false, ""));
        QCOMPARE(bar->GetConditionButtonCount(), 1);
        // Vendor and model share one chip. The model replaces the vendor as its text once one is
        // chosen.
        QCOMPARE(bar->GetConditionButtons()[0]->GetValueList(), QStringList{"KX-410"});

        page.SlotFilterUpdateParams(CamBatchFilterParams());
        QVERIFY(bar->isHidden());

        // As the pop-up's OK gives them: the applied state of the pop-up and both chips.
        page.GetFilter()->SetFilterParams(Filter(true, "Korvix", "", true, "dock"));
        // Set on the pop-up first and then on the page. Closing a chip changes the pop-up's
        // applied state, so the two must agree before the clicks below.
        page.SlotFilterUpdateParams(page.GetFilter()->GetFilterParams());
        QCOMPARE(bar->GetConditionButtonCount(), 2);
        // Korvix together with "dock" leaves Dock disabled alone.
        QCOMPARE(bar->GetResultNumber(), 1);
        for (BorvConditionButton *chip : bar->GetConditionButtons()) {
            QVERIFY2(!chip->isHidden(), qPrintable(chip->GetKey()));
        }
        BorvConditionButton *keyword = nullptr;
        for (BorvConditionButton *chip : bar->GetConditionButtons()) {
            // The chip is found by its key, so the test does not depend on the order in which the
            // bar adds them.
            if (chip->GetKey() == keywordKey) {
                keyword = chip;
            }
        }
        QVERIFY(keyword);
        keyword->GetCloseButton()->click();
        // Waits, because the chip being closed is the sender of the click and the bar may drop it
        // later.
        QTRY_COMPARE(bar->GetConditionButtonCount(), 1);
        QCOMPARE(bar->GetConditionButtons()[0]->GetKey(), modelKey);
        QCOMPARE(bar->GetResultNumber(), 4);
        // Closing a chip clears its flag in the pop-up as well, so reopening the pop-up shows the
        // filter as it now is. The result number is back at 4 with the vendor left.
        QVERIFY(!page.GetFilter()->GetFilterParams().useNameFilter);
        QVERIFY(page.GetFilter()->GetFilterParams().useModelFilter);

        // The last chip closes the bar: both flags cleared, the texts kept.
        bar->GetConditionButtons()[0]->GetCloseButton()->click();
        QTRY_VERIFY(bar->isHidden());
        const CamBatchFilterParams left = page.GetFilter()->GetFilterParams();
        QVERIFY(left.IsNoFilter());
        QCOMPARE(left.vendor, QString("Korvix"));
        QCOMPARE(left.keyword, QString("dock"));
        QCOMPARE(page.GetTable()->GetCamCount(), 7);
    }

    // Goes with VALIDATE_STAY: the page itself has told the operator what is missing, so the
    // wizard stays without a message of its own.
    void cameraPageRefusesNothingTicked()
    {
        QWidget window;
        auto *page = new CamCameraSelectPage(kGold);
        page->setParent(&window);
        window.show();
        page->GetTable()->SlotAddCamera(Profile());
        // Said beside the table, which takes the focus; no box covers the rows.
        QCOMPARE(page->ValidatePage(), VALIDATE_STAY);
        QVERIFY(!ShownMsgBox());
        QCOMPARE(ShownReasonField(&window), static_cast<QWidget *>(page->GetTable()));
        QCOMPARE(ShownReason(&window), StrTable::LoadStr(StrTable::camera_batch_must_sel_cam_to_add));
        // focusWidget() tells which child of this window has the focus even if the window is not
        // the active one, so the check works without a window manager.
        QCOMPARE(window.focusWidget(), static_cast<QWidget *>(page->GetTable()));
        // There is no page after this one, which makes it the page with the Finish button.
        QCOMPARE(page->NextId(), -1);
    }

    // Uses a failing load to check that the page ends its waiting state on an error too. The reply
    // has no error code, so the box must cope with that.
    void cameraPageMaskedWhileLoading()
    {
        QWidget window;
        auto *page = new CamCameraSelectPage(kGold);
        page->setParent(&window);
        window.show();
        QSignalSpy refreshed(page->GetTable(), &CamSelectTable::SigRefreshed);
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.UserPrivilege";
        script["match"]["method"] = "LoadProfile";
        script["reply"]["success"] = false;
        QVERIFY(m_sim.Script(script));
        page->InitializePage();
        // The signal marks the end of a load and also comes after a failure; the page can rely on
        // it to stop waiting.
        QTRY_COMPARE_WITH_TIMEOUT(refreshed.size(), 1, TestSupport::kWaitMs);
        QTRY_VERIFY(!MsgBoxes().isEmpty());
        QCOMPARE(page->GetTable()->GetSourceModel()->rowCount(), 0);
        // Loaded once: a second entry sends nothing.
        const Json::ArrayIndex before = m_sim.Log().size();
        // The first entry counts as the load even though it failed. Entering the page again leaves
        // the number of logged requests as it was.
        page->InitializePage();
        QCOMPARE(m_sim.Log().size(), before);
    }

    // ---- Attribute table ------------------------------------------------------------------

    void forceRestartText_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("text");
        // The word for "day" is read from the string table, so the rows hold in the language the
        // test runs in.
        const QString days = StrTable::LoadStr(StrTable::lumenbox_status_day);
        // Zero hours means no restart by time, so the clock time is left out although one is
        // given. Each of the two unused parts becomes "--".
        QTest::newRow("neither") << 0 << "2026-03-01T10:05:00Z" << 0 << "-- --";
        // 48 hours are 2 days, 10:05 UTC plus eight hours is 18:05, and the last number is the
        // interval as passed in.
        QTest::newRow("two days, local time") << 48 << "2026-03-01T10:05:00Z" << 3 << "2 " + days + " [18:05] 3";
        // 23:59 UTC plus eight hours is 07:59 on the next day; the text shows the time only. Read
        // as local time it would have stayed 23:59. The interval of 0 becomes "--".
        QTest::newRow("time without zone read as UTC") << 48 << "2026-07-09T23:59:00" << 0 << "2 " + days + " [07:59] --";
        QTest::newRow("unparsable time") << 24 << "yesterday" << 5 << "1 " + days + " [--:--] 5";
        // Negative hours count like zero, so the time is dropped here too, while the interval is
        // judged on its own and stays.
        QTest::newRow("negative hours") << -24 << "2026-03-01T10:05:00Z" << 1 << "-- 1";
    }
    void forceRestartText()
    {
        QFETCH(int, hours);
        QFETCH(QString, last);
        QFETCH(int, interval);
        QFETCH(QString, text);
        QCOMPARE(CamAttributeTable::GetForceRestartVal(hours, last, interval), text);
    }

    // Cameras 901 and 902 use the records posted below, 22 to 26 the simulator's own. A row can be
    // enabled with an empty value, but a disabled one has no value in any of these cases. The last
    // column tells whether the shown name ends with a star.
    void attributeRows_data()
    {
        QTest::addColumn<int>("camId");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("sameModel");
        // Camera 901: RTSP H.264 of a KX-320; 902 the same without the RTSP stream type.
        QTest::newRow("user name") << 901 << "blCamUserName" << true << "batch-admin" << false;
        QTest::newRow("password is masked") << 901 << "blCamPasswd" << true << "***" << false;
        QTest::newRow("video tab, same model") << 901 << "blAllVideoSettings" << true << "" << true;
        QTest::newRow("rtsp: transport") << 901 << "blCamRtspProtocol" << true << "TCP" << true;
        // The record holds 9, which the table does not offer. The row can still be applied; just
        // its value stays empty instead of showing a wrong number.
        QTest::newRow("rtsp: keep-alive out of range") << 901 << "blCamRtspKeepAlive" << true << "" << false;
        QTest::newRow("rtsp: information source") << 901 << "blExtraDataSrc" << true
                                                  << StrTable::LoadStr(StrTable::camera_streaming) << false;
        // A key frame interval of 0 is shown as "--", which is not the same as the empty value of
        // a disabled row.
        QTest::newRow("rtsp: key frame 0") << 901 << "blCamKeyFrameInterval" << true << "--" << true;
        // The capability of 902 lists HTTP as the only stream type for H.264, and that disables
        // the RTSP rows. The star stays, as it belongs to the attribute and not to the camera.
        QTest::newRow("not rtsp: transport") << 902 << "blCamRtspProtocol" << false << "" << true;
        QTest::newRow("not rtsp: keep-alive") << 902 << "blCamRtspKeepAlive" << false << "" << false;
        QTest::newRow("not rtsp: source") << 902 << "blExtraDataSrc" << false << "" << false;
        QTest::newRow("not rtsp: codec") << 902 << "blCamCodecOptimization" << false << "" << true;
        QTest::newRow("not rtsp: key frame") << 902 << "blCamKeyFrameInterval" << false << "" << true;
        QTest::newRow("not rtsp: dynamic gop") << 902 << "blCamDynamicGop" << false << "" << true;
        QTest::newRow("not rtsp: dynamic fps") << 902 << "blCamDynamicFps" << false << "" << true;
        QTest::newRow("ptz control") << 902 << "blEnablePtzControl" << true << "true" << false;
        QTest::newRow("buffering of MJPEG") << 23 << "blEnableLiveBuffering" << false << "" << false;
        QTest::newRow("buffering of H.264") << 22 << "blEnableLiveBuffering" << true << "2" << false;
        QTest::newRow("rotation by date") << 22 << "blCamRotByDate" << true << "14" << false;
        QTest::newRow("no intercom") << 22 << "blCamDoorLock" << false << "" << true;
        QTest::newRow("intercom: door lock") << 26 << "blCamDoorLock" << true << "" << true;
        QTest::newRow("intercom: notify") << 26 << "blCamEnableCallingNotify" << true << "false" << false;
        // The time server of a record is shown by name when it is among the known ones; the next
        // row has one that is not and gives "--".
        QTest::newRow("time server present") << 24 << "blCamTimeServer" << true << "Vantory" << true;
        QTest::newRow("time server not present") << 25 << "blCamTimeServer" << true << "--" << true;
        QTest::newRow("force restart") << 24 << "blCamForceRestart" << true
                                       << "7 " + StrTable::LoadStr(StrTable::lumenbox_status_day) + " [10:30] 5"
                                       << true;
    }
    // The rows of one camera read the same cached table, so a camera is loaded once. The test must
    // not tick or edit it.
    void attributeRows()
    {
        QFETCH(int, camId);
        QFETCH(QString, key);
        QFETCH(bool, enabled);
        QFETCH(QString, value);
        QFETCH(bool, sameModel);
        CamAttributeTable *table = LoadedAttributes(camId);
        QVERIFY(table);
        const QModelIndex row = table->FindAttribute(key);
        QVERIFY2(row.isValid(), qPrintable(key));
        const QModelIndex apply = row.siblingAtColumn(1);
        // An attribute that cannot be applied is neither tickable nor editable, and it has a text
        // colour of its own; an enabled row leaves the colour to the view. The three checks must
        // agree.
        QCOMPARE(bool(apply.flags() & Qt::ItemIsUserCheckable), enabled);
        QCOMPARE(bool(apply.flags() & Qt::ItemIsEditable), enabled);
        QCOMPARE(row.data(Qt::ForegroundRole).isValid(), !enabled);
        QCOMPARE(row.data(CamAttributeTable::kValueRole).toString(), value);
        // The star is added for display alone. The name role stays without it, so code that needs
        // the plain name does not have to cut it off.
        QCOMPARE(row.data(Qt::DisplayRole).toString().endsWith("*"), sameModel);
        QCOMPARE(row.data(CamAttributeTable::kNameRole).toString().endsWith("*"), false);
    }

    // The add-on state is read while the table is filled, so the services are switched first and
    // the table loaded after that.
    void addOnDependentRows_data()
    {
        QTest::addColumn<bool>("speakers");
        QTest::addColumn<bool>("edge");
        QTest::newRow("both on") << true << true;
        QTest::newRow("both off") << false << false;
        QTest::newRow("speakers only") << true << false;
    }
    void addOnDependentRows()
    {
        QFETCH(bool, speakers);
        QFETCH(bool, edge);
        BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
        // Remembered because the store is shared with the tests that follow.
        const bool speakersBefore = apps->IsServiceEnabled(ADDON_SERVICE_IPSPEAKER);
        const bool edgeBefore = apps->IsServiceEnabled(ADDON_SERVICE_EDGE_RECORDING);
        apps->SetServiceStatus(ADDON_SERVICE_IPSPEAKER, speakers);
        apps->SetServiceStatus(ADDON_SERVICE_EDGE_RECORDING, edge);
        // A fresh table, since camera 24 may already be cached with the rows of another add-on
        // state.
        CamAttributeTable *table = LoadedAttributes(24, true);
        // Restored before the first check: a failing check leaves the function at once, and the
        // changed state would then reach later tests.
        apps->SetServiceStatus(ADDON_SERVICE_IPSPEAKER, speakersBefore);
        apps->SetServiceStatus(ADDON_SERVICE_EDGE_RECORDING, edgeBefore);
        QVERIFY(table);
        QCOMPARE(table->FindAttribute("blAudioSetting").isValid(), speakers);
        QCOMPARE(table->FindAttribute("blCamEdgeStorage").isValid(), edge);
        // Edge storage is a top-level row and changes the number from 5 to 6. The audio setting
        // sits under another row, so speakers do not change it.
        QCOMPARE(table->GetSourceModel()->rowCount(), edge ? 6 : 5);
        Json::Value out;
        table->ExportToJson(out);
        // A row that was not built has no key in the mask at all. A disabled row is different: it
        // is exported as false.
        QCOMPARE(out["AttrConditionMask"].isMember("blAudioSetting"), speakers);
        QCOMPARE(out["AttrConditionMask"].isMember("blCamEdgeStorage"), edge);
    }

    void maskExport()
    {
        // The cached table of 902, unticked up to here because the earlier rows only read it. The
        // ticks made below stay on it, so a later test that needs an unticked table has to ask for
        // a fresh one.
        CamAttributeTable *table = LoadedAttributes(902);
        QVERIFY(table);
        Json::Value out;
        table->ExportToJson(out);
        const Json::Value &mask = out["AttrConditionMask"];
        QVERIFY(mask.isObject());
        // Each key is present with a real false and not left out, so the receiver can tell "do not
        // copy" from "unknown".
        for (const std::string &key : mask.getMemberNames()) {
            QVERIFY2(mask[key].isBool() && !mask[key].asBool(), key.c_str());
        }
        QVERIFY(table->IsNothingChecked());
        // The header's check-all ticks every enabled row and none of the greyed ones.
        table->GetHeaderView()->ToggleCheckAll(1);
        QVERIFY(!table->IsNothingChecked());
        out = Json::Value();
        table->ExportToJson(out);
        QVERIFY(out["AttrConditionMask"]["blCamUserName"].asBool());
        QVERIFY(out["AttrConditionMask"]["blEnablePtzControl"].asBool());
        for (const char *key : {"blCamRtspProtocol", "blCamRtspKeepAlive", "blExtraDataSrc", "blCamCodecOptimization",
                                "blCamKeyFrameInterval", "blCamDynamicGop", "blCamDynamicFps", "blCamDoorLock"}) {
            // isBool() comes first on purpose: a missing member would also read as false, and that
            // would hide a lost key.
            QVERIFY2(out["AttrConditionMask"][key].isBool() && !out["AttrConditionMask"][key].asBool(), key);
        }
        // The camera's settings at the top level, without its password.
        QCOMPARE(out["camUserName"].asString(), std::string("batch-admin"));
        QCOMPARE(out["camModel"].asString(), std::string("KX-320"));
        // Searches the whole text, so the password would be found under whatever name or depth it
        // was exported.
        const std::string text = VTRYJson::Write(out);
        QVERIFY(text.find("batch-secret") == std::string::npos);
    }

    void attributePageFlow()
    {
        // The page loads its own table and does not go through LoadedAttributes(), so the record
        // of 902 has to be posted here in case no earlier test did.
        AddGoldRecords();
        QWidget window;
        auto *page = new CamAttributeSelectPage(902);
        page->setParent(&window);
        window.resize(700, 500);
        window.show();
        QSignalSpy refreshed(page->GetTable(), &CamAttributeTable::SigRefreshed);
        page->InitializePage();
        QTRY_VERIFY_WITH_TIMEOUT(refreshed.size() >= 1, TestSupport::kWaitMs);
        QCOMPARE(page->GetPageTitle(),
                 StrTable::LoadStr(StrTable::camera_attribute_source) + QStringLiteral(" - Batch plain"));
        // The id of the camera page, which follows this one in the wizard.
        QCOMPARE(page->NextId(), 1);
        // Nothing ticked: said beside the table, no box over the rows.
        QCOMPARE(page->ValidatePage(), VALIDATE_STAY);
        QVERIFY(!ShownMsgBox());
        QCOMPARE(ShownReasonField(page), static_cast<QWidget *>(page->GetTable()));
        QCOMPARE(ShownReason(page), StrTable::LoadStr(StrTable::camera_batch_no_sel_attribute_tip));
        // Preview with nothing ticked shows the hint; a tick and it passes.
        page->SlotPreviewMode();
        // Preview hides unticked rows, so the view is empty while the source model keeps them. The
        // hint fills the space.
        QCOMPARE(page->GetTable()->model()->rowCount(), 0);
        QVERIFY(page->GetTable()->GetEmptyWidget()->isVisible());
        page->SlotEditMode();
        QVERIFY(page->GetTable()->model()->rowCount() > 0);
        const QModelIndex user = page->GetTable()->FindAttribute("blCamUserName").siblingAtColumn(1);
        // Set on the source model, as FindAttribute() returns its indexes. This is the state a
        // press on the box leaves behind.
        page->GetTable()->GetSourceModel()->setData(user, int(Qt::Checked), Qt::CheckStateRole);
        QCOMPARE(page->ValidatePage(), VALIDATE_PASS);
        // A second entry neither reloads nor loses the tick.
        const Json::ArrayIndex before = m_sim.Log().size();
        // The second entry must send nothing, since a reload would rebuild the rows and drop the
        // tick. It is also what keeps the index above usable for the last check.
        page->InitializePage();
        QCOMPARE(m_sim.Log().size(), before);
        QCOMPARE(user.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // ---- Wizard ---------------------------------------------------------------------------

    void wizardRequestRefusalAndTask()
    {
        // Must come before the wizard is made: showing it starts the attribute load of camera 901.
        AddGoldRecords();
        CamEditorParams params;
        params.camId = 901;
        params.ownerCrvId = 0;
        // The wizard deletes itself when it closes. QPointer turns null then, so the test can wait
        // for that and does not touch a dead object.
        QPointer<CamBatchEditWizard> wizard = new CamBatchEditWizard(params);
        QSignalSpy started(wizard.data(), &CamBatchEditWizard::SigBatEditProcessStart);
        wizard->show();
        CamAttributeSelectPage *attributes = wizard->GetAttributeSelectPage();
        QTRY_VERIFY_WITH_TIMEOUT(attributes->GetTable()->FindAttribute("blCamUserName").isValid(),
                                 TestSupport::kWaitMs);
        // Clicks are made once the mask is gone, as the mask covers the wizard while it loads.
        QTRY_VERIFY(!wizard->IsMasking());
        const QModelIndex user = attributes->GetTable()->FindAttribute("blCamUserName").siblingAtColumn(1);
        attributes->GetTable()->GetSourceModel()->setData(user, int(Qt::Checked), Qt::CheckStateRole);

        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.UserPrivilege";
        script["match"]["method"] = "LoadProfile";
        script["reply"]["success"] = true;
        script["reply"]["data"] = ProfileJson();
        // Holds the reply back for 300 ms. Without the delay the profile could be there before the
        // mask is checked.
        script["delay_ms"] = 300;
        QVERIFY(m_sim.Script(script));
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        CamCameraSelectPage *cameras = wizard->GetCameraSelectPage();
        QTRY_COMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(cameras));
        // Masked while the profile loads.
        QVERIFY(wizard->IsMasking());
        // Waits for a camera of the scripted profile, which shows that the tree is filled, and
        // then for the mask to go.
        QTRY_VERIFY_WITH_TIMEOUT(cameras->GetTable()->FindEntry(0, kTwin).isValid(), TestSupport::kWaitMs);
        QTRY_VERIFY(!wizard->IsMasking());
        QStandardItemModel *model = cameras->GetTable()->GetSourceModel();
        // One camera and one group are ticked, both with id 2, which explains the two equal lists
        // in the request below.
        model->setData(cameras->GetTable()->FindEntry(0, kTwin).siblingAtColumn(1), int(Qt::Checked),
                       Qt::CheckStateRole);
        model->setData(cameras->GetTable()->FindEntry(1, 2).siblingAtColumn(1), int(Qt::Checked),
                       Qt::CheckStateRole);

        // Refused: the text in a box, the wizard stays on the camera page.
        script = Json::Value();
        script["match"]["api"] = "BORV.Vantory.Camera.Wizard";
        script["match"]["method"] = "CamBatEditCopyApply";
        script["reply"]["success"] = false;
        // The script answers in place of the simulator's batch edit handler, and for one call, so
        // the second Finish gets through without more set-up.
        script["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(script));
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!MsgBoxes().isEmpty(), TestSupport::kWaitMs);
        // A refusal must leave the wizard open with its ticks, so the operator can change
        // something and try again.
        QVERIFY(wizard);
        QVERIFY(!wizard->IsMasking());
        QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(cameras));
        QCOMPARE(started.size(), 0);
        DropMsgBoxes();

        // Finish again: accepted, the wizard goes, then the task id is handed on.
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        // The spy outlives the wizard and keeps the arguments, so the task id can still be read
        // after the wizard is gone.
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, TestSupport::kWaitMs);
        QTRY_VERIFY(!wizard);
        const Json::Value calls = m_sim.Control("GET", "/__sim/batchedit")["data"]["calls"];
        QCOMPARE(int(calls.size()), 1);  // the refused call never reached the handler
        const Json::Value &sent = calls[0]["params"];
        QVERIFY(!calls[0].isMember("malformed"));
        QCOMPARE(sent["goldCamId"].asInt(), 901);
        QCOMPARE(sent["camOwnerCrvId"].asInt(), 0);
        QCOMPARE(sent["camIdList"].asString(), std::string("2"));
        QCOMPARE(sent["camGrpListId"].asString(), std::string("2"));
        // One attribute was ticked, so its key is true and the password's stays false. The
        // settings themselves are sent whether ticked or not; the mask decides which of them
        // apply.
        QVERIFY(sent["AttrConditionMask"]["blCamUserName"].asBool());
        QVERIFY(!sent["AttrConditionMask"]["blCamPasswd"].asBool());
        QCOMPARE(sent["camUserName"].asString(), std::string("batch-admin"));
        QCOMPARE(started[0][0].toInt() > 0, true);
        // No camera password anywhere in what was sent.
        const Json::Value log = m_sim.Log();
        // Goes through the log and not the handler's list because the log also has the refused
        // call. The bodies are logged as base64 and have to be decoded before the search.
        for (Json::ArrayIndex i = 0; i < log.size(); ++i) {
            if (log[i]["api_method"].asString() != "CamBatEditCopyApply") {
                continue;
            }
            const QByteArray body = QByteArray::fromBase64(QByteArray::fromStdString(log[i]["body_base64"].asString()));
            QVERIFY(!body.contains("batch-secret"));
        }
    }

    // Covers both pages because each keeps its own ticks and the wizard has to ask both. A tick
    // taken back must count as no change, so the question depends on the state and not on whether
    // something was touched.
    void wizardCancelAsksWhileTicked_data()
    {
        QTest::addColumn<bool>("onCameras");
        QTest::addColumn<bool>("untick");
        QTest::newRow("attribute ticked: asks") << false << false;
        QTest::newRow("attribute ticked and unticked again: closes") << false << true;
        QTest::newRow("camera ticked: asks") << true << false;
        QTest::newRow("camera ticked and unticked again: closes") << true << true;
    }

    void wizardCancelAsksWhileTicked()
    {
        QFETCH(bool, onCameras);
        QFETCH(bool, untick);
        AddGoldRecords();
        CamEditorParams params;
        params.camId = 901;
        params.ownerCrvId = 0;
        QPointer<CamBatchEditWizard> wizard = new CamBatchEditWizard(params);
        wizard->show();
        CamAttributeSelectPage *attributes = wizard->GetAttributeSelectPage();
        QTRY_VERIFY_WITH_TIMEOUT(attributes->GetTable()->FindAttribute("blCamUserName").isValid(),
                                 TestSupport::kWaitMs);
        QTRY_VERIFY(!wizard->IsMasking());
        // A freshly loaded wizard holds no change. The checks further down would mean little if
        // loading alone counted as one.
        QVERIFY(!wizard->HoldsChange());
        QStandardItemModel *model = attributes->GetTable()->GetSourceModel();
        QModelIndex cell = attributes->GetTable()->FindAttribute("blCamUserName").siblingAtColumn(1);
        if (onCameras) {
            // The attribute tick the camera page needs, taken as it stands when that page opens.
            model->setData(cell, int(Qt::Checked), Qt::CheckStateRole);
            // The attribute page refuses to go on with nothing ticked, so the camera page can be
            // reached in no other way. The profile is the simulator's own here and has to include
            // camera 2.
            wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
            CamCameraSelectPage *cameras = wizard->GetCameraSelectPage();
            QTRY_COMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(cameras));
            QTRY_VERIFY_WITH_TIMEOUT(cameras->GetTable()->FindEntry(0, kTwin).isValid(), TestSupport::kWaitMs);
            QTRY_VERIFY(!wizard->IsMasking());
            // Taken back on the first page, so that only the camera page's ticks count.
            model->setData(cell, int(Qt::Unchecked), Qt::CheckStateRole);
            // Shows that the wizard looks at the pages' present state, including a page it is not
            // on, and does not remember the earlier tick.
            QVERIFY(!wizard->HoldsChange());
            // From here model and cell mean the camera page, so the steps below are the same for
            // all four rows.
            model = cameras->GetTable()->GetSourceModel();
            cell = cameras->GetTable()->FindEntry(0, kTwin).siblingAtColumn(1);
        }
        model->setData(cell, int(Qt::Checked), Qt::CheckStateRole);
        if (untick) {
            model->setData(cell, int(Qt::Unchecked), Qt::CheckStateRole);
        }
        // HoldsChange() is what Cancel asks; it is checked before the click so that a failure
        // points at the state and not at the closing.
        QCOMPARE(wizard->HoldsChange(), !untick);
        wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->click();
        if (untick) {
            QTRY_VERIFY(!wizard);
            QVERIFY(MsgBoxes().isEmpty());
        } else {
            QTRY_VERIFY(!MsgBoxes().isEmpty());
            QVERIFY(wizard);
            QVERIFY(wizard->isVisible());
            // The question is still open and nobody answers it, so the wizard would not close by
            // itself. cleanup() then drops the box.
            delete wizard;
        }
    }

private:
    // Posts the simulator's gold camera records the rows are checked against (once).
    void AddGoldRecords()
    {
        // Called by several tests, in whichever order they run or are picked; the first call posts
        // for the whole run.
        if (m_goldPosted) {
            return;
        }
        m_goldPosted = true;
        // Offers RTSP for H.264, which enables the RTSP rows. The keep-alive of 9 and the key
        // frame interval of 0 are there for the rows about a value that is not offered and one
        // shown as "--".
        const char *rtsp = R"({"camera": {"id": 901, "name": "Batch rtsp", "host": "10.0.0.91", "port": 80,
            "vendor": "Korvix", "model": "KX-320", "firmware": "1.0", "camStatus": 1, "ownerCrvId": 0,
            "camIdOnRecServer": 901, "videoCapList": [{"vt": "H.264", "stList": ["RTSP", "HTTP"]}],
            "detailInfo": {"camUserName": "batch-admin", "camPassWord": "batch-secret", "camVideoType": "H.264",
                           "camRtspProtocol": 2, "camRtspKeepAlive": 9, "camKeyFrameInterval": 0,
                           "extraDataSrc": 1}}})";
        // The same model without RTSP, and none of the RTSP settings in the record. It has the PTZ
        // setting that its own row expects as "true".
        const char *plain = R"({"camera": {"id": 902, "name": "Batch plain", "host": "10.0.0.92", "port": 80,
            "vendor": "Korvix", "model": "KX-320", "firmware": "1.0", "camStatus": 1, "ownerCrvId": 0,
            "camIdOnRecServer": 902, "videoCapList": [{"vt": "H.264", "stList": ["HTTP"]}],
            "detailInfo": {"camUserName": "batch-admin", "camPassWord": "batch-secret", "camVideoType": "H.264",
                           "enablePtzControl": true}}})";
        for (const char *text : {rtsp, plain}) {
            Json::Value body;
            // A failing check here ends this helper and not the test that called it; the tests
            // then notice through the rows that are missing.
            QCOMPARE(VTRYJson::Parse(text, body), 0);
            m_sim.Control("POST", "/__sim/camdetail", body);
        }
    }

    // A table of the gold camera, filled from the simulator; kept per camera unless fresh.
    CamAttributeTable *LoadedAttributes(int camId, bool fresh = false)
    {
        // Returns null when the load does not finish in time, so callers check the pointer before
        // use. The caller does not own the table.
        AddGoldRecords();
        if (!fresh && m_tables.contains(camId)) {
            return m_tables.value(camId);
        }
        auto *table = new CamAttributeTable(nullptr, CamAttributeTable::MODE_EDIT, camId);
        // m_owner deletes the tables, cached and fresh alike, when the test object goes.
        table->setParent(&m_owner);
        QSignalSpy refreshed(table, &CamAttributeTable::SigRefreshed);
        table->Refresh();
        // wait() reports signals that arrive while it waits. If Refresh() had emitted before that,
        // it would run into the timeout though the table is loaded, so the spy is asked as well.
        if (!refreshed.wait(TestSupport::kWaitMs) && refreshed.isEmpty()) {
            return nullptr;
        }
        // A fresh table is not cached, so one filled under a changed add-on state cannot reach a
        // later test. A failed load is not cached either and is tried again next time.
        if (!fresh) {
            m_tables.insert(camId, table);
        }
        return table;
    }

    SimServer m_sim;
    bool m_goldPosted = false;
    // Parent of the attribute tables and not shown itself. It is a widget, so a QApplication has
    // to exist before the test object is made.
    QWidget m_owner;
    // Filled on demand by LoadedAttributes(), one table per camera id. The pointers stay good as
    // long as m_owner lives.
    QHash<int, CamAttributeTable *> m_tables;
};

// Makes the QApplication first and the test object after it, the order that the widget member of
// the class needs.
QTEST_MAIN(TestCamBatchEditSim)
#include "tst_CamBatchEditSim.moc"
