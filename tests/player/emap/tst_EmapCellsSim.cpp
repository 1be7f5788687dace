// E-map and analytics task cells against the simulator: a map loads with its image (each accepted
// format; a file with bytes past its size; a declared size too large refused) and items placed
// the old and the new way, its items show the statuses forwarded to the cell (I/O modules by
// the camera's table) and the doors' pushed statuses (several flags at once), a press on a
// sub-map walks into it (nested and cyclic maps, a map without image) and the back and next
// buttons walk the path; concurrent cells each get their e-map setting; the setting 0 opens the
// viewer window instead; focused items are fetched; map changes reload; an analytics cell
// follows its task's pushed changes.

#include <QtTest>

#include <QMouseEvent>
#include <QPushButton>

#include <memory>

#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayer.h"
#include "player/camera/CamStatusMgr.h"
#include "player/camera/CameraUtils.h"
#include "player/emap/EmapItemWidget.h"
#include "player/emap/EmapViewWidget.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/view/BorvEmapView.h"
#include "player/view/BorvIvaView.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "player/view/EmapPreviewOpener.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/analytics/VAUtils.h"

namespace tst_EmapCellsSim_ {

// The limit of each wait, in milliseconds. A wait ends as soon as its signal or condition comes,
// so only a failure takes this long.
constexpr int kWaitMs = 20000;
// The map ids a cell has walked through, root first. In the test macros a path of several maps
// needs parentheses around it, as in (Path{10, 11}), because the preprocessor would split the
// arguments at the comma.
typedef QList<int> Path;

// Describes an e-map of the host (server 0) the way a layout hands it to PlayVideo().
sMediaInfo MapItem(int emapId)
{
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_EMAP;
    info.serverId = 0;
    info.lvInfo.itemId = emapId;
    return info;
}

// For literals in the tests: the outcome of the parsing is not passed on, so the text must be
// valid JSON.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Gives the first item whose text matches exactly, or nullptr when the map has none. The item
// belongs to the cell's viewer, so look it up again after another map has loaded.
EmapItemWidget *ItemNamed(BorvEmapView *cell, const QString &name)
{
    for (EmapItemWidget *item : cell->GetEmapViewer()->GetItems()) {
        if (item->GetText() == name) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace tst_EmapCellsSim_

using namespace tst_EmapCellsSim_;

// Runs real cells against the simulator. init() resets both sides and signs in; Cell() builds a
// view and PlayAndWait() loads a map into it. From there a test reaches the cell in one of three
// ways: by calling its methods or slots directly, by emitting a store or task queue signal itself,
// or by having the simulator push a change, which needs OpenPush() first. The results are read
// from the cell, its viewer and the simulator's log.
class TestEmapCellsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void showsMapItemsAndStatuses();
    void statusKeysOfItems();
    void alertOfEnabledPortCountsForDevice();
    void doorStatusFromPush();
    void ioModuleStatusByCameraTable_data();
    void ioModuleStatusByCameraTable();
    void imageFormats_data();
    void imageFormats();
    void itemPlaces_data();
    void itemPlaces();
    void walksIntoSubMapsByMouse();
    void pathCutAndButtons();
    void pressWhileMaskedIgnored();
    void concurrentCellsEachGetSetting();
    void openTypeZeroOpensViewer();
    void focusedItemRecords();
    void mapChangeReloads();
    void failedLoadShowsNotExist();
    void analyticsCellFollowsPushedTask();

private:
    std::unique_ptr<BorvEmapView> Cell(VIEW_TYPE type = VIEW_TYPE_EMAP);
    bool PlayAndWait(BorvEmapView *cell, int emapId);
    int Count(const char *api, const char *method);
    void OpenPush();

    SimServer m_sim;
    // A plain object given to each cell as its live view. It outlives the cells, which are locals
    // of the test functions.
    QObject m_liveview;
    std::vector<std::unique_ptr<BorvEmapView>> m_cells;
};

// The request manager and the stores are created before the other managers, and the simulator runs
// before any of them. cleanupTestCase() goes the opposite way.
void TestEmapCellsSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    TaskQueueMgr::CreateInstance();
    CamStatusMgr::CreateInstance();
}

// Frees the managers in the reverse order of their creation and stops the simulator last, so that
// it is still there while its clients shut down.
void TestEmapCellsSim::cleanupTestCase()
{
    m_cells.clear();
    WebSocketNotifier::GetInstance()->DeActivate();
    CamStatusMgr::FreeInstance();
    TaskQueueMgr::FreeInstance();
    UserSettingMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Signs in without a dialog: the simulator gives out a session id, which goes into the global info
// together with its port, and then the session is loaded. The connection info must be set before
// Load(). The notifier is closed first, so that no push connection of the previous test lasts into
// this one.
void TestEmapCellsSim::init()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    // The recorded requests are shared by all tests; openTypeZeroOpensViewer() counts on finding
    // exactly one.
    EmapPreviewOpener::ClearRequests();
    Json::Value account;
    account["account"] = "admin";
    const Json::Value data = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account);
    const QString sid = QString::fromStdString(data["data"]["sid"].asString());
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false, QString(), QString());
    info->SetUserName(QStringLiteral("admin"));
    BorvSessionData *session = GlobalStore::GetSession();
    QSignalSpy loaded(session, &BorvSessionData::SigInfoChanged);
    session->Load();
    QVERIFY(loaded.wait(kWaitMs));
}

void TestEmapCellsSim::cleanup()
{
    m_cells.clear();
}

// Builds a cell through the same factory for both e-map view types. If the factory gives a view of
// another class, base still owns it and deletes it, and the caller gets nullptr.
std::unique_ptr<BorvEmapView> TestEmapCellsSim::Cell(VIEW_TYPE type)
{
    std::unique_ptr<BorvBaseView> base(BorvBaseView::CreateView(type, nullptr));
    auto *cell = qobject_cast<BorvEmapView *>(base.get());
    if (!cell) {
        return nullptr;
    }
    // Ownership moves on to the pointer returned at the end; without the release both would delete
    // the same view.
    base.release();
    // The add-ons of the map's devices are on, as the signed-in server reports them.
    for (ADDON_SERVICE service : {ADDON_SERVICE_DOOR, ADDON_SERVICE_IOMODULE, ADDON_SERVICE_TRANSACTIONS,
                                  ADDON_SERVICE_IPSPEAKER}) {
        GlobalStore::GetAppsStatus()->SetServiceStatus(service, true);
    }
    cell->SetLiveviewWidget(&m_liveview);
    cell->resize(640, 480);
    return std::unique_ptr<BorvEmapView>(cell);
}

// Starts the map and waits for its data. It suits only maps that can be shown: tests of a missing
// or refused image or of a failed load wait for the not-exist page or the end of the request
// instead.
bool TestEmapCellsSim::PlayAndWait(BorvEmapView *cell, int emapId)
{
    QSignalSpy done(cell, &BorvEmapView::SigEmapDataLoadDone);
    cell->PlayVideo(MapItem(emapId));
    return done.wait(kWaitMs);
}

// Counts the requests logged since init() reset the simulator. It does not wait, so call it only
// when the request in question would already have arrived.
int TestEmapCellsSim::Count(const char *api, const char *method)
{
    int n = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            ++n;
        }
    }
    return n;
}

// Opens the push connection with the connection info set by init() and waits until the simulator
// itself counts one open connection. A change pushed before that would have no receiver.
void TestEmapCellsSim::OpenPush()
{
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt() == 1, kWaitMs);
}

void TestEmapCellsSim::showsMapItemsAndStatuses()
{
    auto cell = Cell();
    QVERIFY(cell);
    QVERIFY(cell->GetPlayer()->IsMasked());  // the empty mask until a map shows
    QVERIFY(PlayAndWait(cell.get(), 10));
    EmapViewWidget *viewer = cell->GetEmapViewer();
    QCOMPARE(viewer->GetItems().size(), 9);
    QCOMPARE(viewer->GetImage().size(), QSize(480, 320));
    QCOMPARE(cell->GetInfoBarTitle(), QStringLiteral("Building"));
    QVERIFY(!cell->GetPlayer()->IsMasked());
    // The cell presents the image like a video stream: its size becomes the source resolution, and
    // stream profile 1 carries its width of 480.
    QCOMPARE(cell->GetPlayer()->GetSourceResolution(), QSize(480, 320));
    QCOMPARE(cell->GetPlayer()->GetMediaInfo().privilege, 1);
    QCOMPARE(cell->GetPlayer()->GetMediaInfo().streamInfo.GetStreamProfile(CAM_PROFILE_TYPE(1)).width, 480);
    QCOMPARE(cell->GetTraverseList(), Path{10});
    QVERIFY(cell->IsStatusClientRegistered());  // the root map registers its devices

    // Statuses forwarded by the owner colour the items of that device only.
    EmapItemWidget *front = ItemNamed(cell.get(), QStringLiteral("Lobby"));
    EmapItemWidget *dock = ItemNamed(cell.get(), QStringLiteral("Gate"));
    QVERIFY(front && dock);
    // Remembers the look of another camera's item, to prove below that a status for camera 1
    // leaves it alone.
    const EMAP_ITEM_STATUS untouched = dock->GetStatus();
    const QString dockIcon = dock->GetIconPath();
    CameraStatusInfo normal(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    normal.connStatus = 1;
    cell->UpdateCamStatus(normal);
    QCOMPARE(front->GetStatus(), EMAP_ITEM_STATUS_NORMAL);
    QVERIFY(!front->IsDisconnectedMarkShown());
    CameraStatusInfo lost(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    lost.connStatus = 0;
    cell->UpdateCamStatus(lost);
    QCOMPARE(front->GetStatus(), EMAP_ITEM_STATUS_DISCONNECTED);
    QVERIFY(front->IsDisconnectedMarkShown());
    QCOMPARE(dock->GetStatus(), untouched);
    QCOMPARE(dock->GetIconPath(), dockIcon);
    QVERIFY2(front->toolTip().startsWith(QStringLiteral("Lobby (")), qPrintable(front->toolTip()));

    IoModuleStatusInfo io(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 21, 0));
    io.status = 1;
    cell->UpdateIoModuleStatus(io);
    QCOMPARE(ItemNamed(cell.get(), QStringLiteral("Lobby IO"))->GetStatus(), EMAP_ITEM_STATUS_NORMAL);

    // Alerts: the map's devices among the layout's alerting set; a camera's enabled input port.
    const QSet<ItemIdentifier> alerting{ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0),
                                        ItemIdentifier(LAYOUT_ITEM_CAMERA, 77, 0)};
    // The call returns the intersection and also marks the items. Camera 77 is not on the map and
    // drops out, while the item of camera 1 takes on its alert look. The marks follow the latest
    // call, so an empty set further down clears them.
    QCOMPARE(cell->GetIntersectedAlertItemSet(alerting), QSet<ItemIdentifier>{ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0)});
    QVERIFY(front->IsAlerting());
    QVERIFY(front->GetIconPath().endsWith(QStringLiteral("_alert.png")));
    QVERIFY(cell->HasAlertItem(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0)));
    // Being on the map is not enough: camera 4 of server 3 is among the status keys of this map,
    // yet it does not count as an item to alert for.
    QVERIFY(!cell->HasAlertItem(ItemIdentifier(LAYOUT_ITEM_CAMERA, 4, 3)));
    cell->GetIntersectedAlertItemSet({});
    QVERIFY(!front->IsAlerting());

    // A cell of the viewer window registers nothing and has no alert capability.
    auto viewerCell = Cell(VIEW_TYPE_EMAP_PREVIEW);
    QVERIFY(PlayAndWait(viewerCell.get(), 10));
    QVERIFY(!viewerCell->IsStatusClientRegistered());
    QVERIFY(!viewerCell->GetAlertCap());
}

void TestEmapCellsSim::statusKeysOfItems()
{
    Json::Value speakers = Parse(R"({"ipSpeakers": [
        {"id": 41, "name": "Hall speaker", "ownerCrvId": 0, "pairedCamEnabled": true, "pairedCamId": 1, "status": 1},
        {"id": 42, "name": "Yard speaker", "ownerCrvId": 5, "idOnRecServer": 9, "status": 1}]})");
    // The speakers must be in the store before the map is played, because the keys are derived
    // from their records. The reset in init() keeps them out of the other tests.
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(speakers, true);
    auto cell = Cell();
    QVERIFY(PlayAndWait(cell.get(), 10));
    ItemIdentifier port(LAYOUT_ITEM_IOMODULE, 21, 0);
    port.SetDIPortIdx(1);
    port.SetPortType(3);
    // Speaker 41 by its paired camera 1, speaker 42 (no pairing) by itself, the group without a
    // paired camera, the door and the sub-map not at all.
    const QSet<ItemIdentifier> expected{ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0), ItemIdentifier(LAYOUT_ITEM_CAMERA, 4, 3),
                                        ItemIdentifier(LAYOUT_ITEM_IOMODULE, 21, 0), port,
                                        ItemIdentifier(LAYOUT_ITEM_IPSPEAKER, 9, 5)};
    // The keys form a set, so speaker 41 adds nothing new: its paired camera 1 is there already
    // through the camera's own item. Speaker 42 appears as (9, 5), its id on the recording server
    // and that server's id, not as 42 on the host.
    QCOMPARE(cell->GetStatusItemSet(), expected);
}

void TestEmapCellsSim::alertOfEnabledPortCountsForDevice()
{
    // I/O module 21: input 0 checked for alerts (mask 1), output 1 not.
    GlobalStore::GetSrcList()->UpdateIOModule(Parse(R"({"modules": [{"id": 21, "name": "Lobby IO",
        "owner_crv_id": 0, "alertEvents": 1, "io_list": [{"idx": 0, "name": "Door contact", "io_type": 3},
        {"idx": 1, "name": "Siren", "io_type": 2}]}]})"),
                                               true);
    // The module record is put into the store before the map loads, so the ports and their alert
    // mask are known when the items are built.
    auto cell = Cell();
    QVERIFY(PlayAndWait(cell.get(), 10));
    const ItemIdentifier module(LAYOUT_ITEM_IOMODULE, 21, 0);
    ItemIdentifier input(module);
    // The identifier counts ports from 1 while the module's list counts from 0: the input with idx
    // 0 becomes port 1. The port type 3 is the io_type of that input.
    input.SetDIPortIdx(1);
    input.SetPortType(3);
    // The map holds the module and its input: both are the cell's to alert for.
    QVERIFY(cell->HasAlertItem(module));
    QVERIFY(cell->HasAlertItem(input));
    // Only the input's item alerts on the map.
    QCOMPARE(cell->GetIntersectedAlertItemSet({input}), QSet<ItemIdentifier>{input});
    QVERIFY(!cell->HasAlertItem(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 22, 0)));
    QVERIFY(ItemNamed(cell.get(), QStringLiteral("Door contact"))->IsAlerting());
    // The returned set holds just the input, but two items on the map are marked: the input's own
    // and that of the module it belongs to.
    QVERIFY(ItemNamed(cell.get(), QStringLiteral("Lobby IO"))->IsAlerting());
}

void TestEmapCellsSim::doorStatusFromPush()
{
    OpenPush();
    auto cell = Cell();
    QVERIFY(PlayAndWait(cell.get(), 10));
    EmapItemWidget *door = ItemNamed(cell.get(), QStringLiteral("Main door"));
    // The first wait below is for a change, so the door must start with a status other than
    // normal.
    const EMAP_ITEM_STATUS before = door->GetStatus();
    // Elements with id 0 or without id change nothing.
    m_sim.Control("POST", QStringLiteral("/__sim/emap/door"),
                  Parse(R"({"doorStatus": [{"id": 0, "status": 1}, {"status": 1}, {"id": 77, "status": 1}]})"));
    m_sim.Control("POST", QStringLiteral("/__sim/emap/door"), Parse(R"({"doorStatus": [{"id": 31, "status": 1}]})"));
    QTRY_VERIFY_WITH_TIMEOUT(door->GetStatus() != before, kWaitMs);
    QCOMPARE(door->GetStatus(), EMAP_ITEM_STATUS_NORMAL);
    // A door reporting several states at once shows its worst: closed and disconnected is
    // offline, disabled beside anything is disabled.
    m_sim.Control("POST", QStringLiteral("/__sim/emap/door"),
                  Parse(R"({"doorStatus": [{"id": 31, "status": 32772}]})"));
    // 32772 is 32768 + 4, so two flags arrive in one number. A lookup of the whole number would
    // find no single state; the flags have to be tested one by one, the worst first. The push
    // arrives later than the call returns, hence the polling.
    QTRY_COMPARE_WITH_TIMEOUT(door->GetStatus(), EMAP_ITEM_STATUS_DISCONNECTED, kWaitMs);
    QVERIFY(door->IsDisconnectedMarkShown());
    m_sim.Control("POST", QStringLiteral("/__sim/emap/door"),
                  Parse(R"({"doorStatus": [{"id": 31, "status": 65600}]})"));
    // 65600 is 65536 + 64, again two flags. Disabled wins here and shows by another icon, whereas
    // disconnected showed by its mark.
    QTRY_COMPARE_WITH_TIMEOUT(door->GetStatus(), EMAP_ITEM_STATUS_DISABLED, kWaitMs);
    QVERIFY(door->GetIconPath().endsWith(QStringLiteral("icon_emap_door_unlink.png")));
    // Two ordinary states at once are no state of the table: shown as normal.
    m_sim.Control("POST", QStringLiteral("/__sim/emap/door"), Parse(R"({"doorStatus": [{"id": 31, "status": 3}]})"));
    // 3 is 2 + 1. Neither flag is one of the bad states, so the door returns to normal and gets
    // its plain icon back, which also shows that nothing of the disabled look is left over.
    QTRY_COMPARE_WITH_TIMEOUT(door->GetStatus(), EMAP_ITEM_STATUS_NORMAL, kWaitMs);
    QVERIFY(door->GetIconPath().endsWith(QStringLiteral("icon_emap_door.png")));
}

// Each row pairs a status number with the look expected for it; the words in the second column
// choose the branch of checks in the test.
void TestEmapCellsSim::ioModuleStatusByCameraTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");  // "normal", "off" (disabled) or "offline"
    QTest::newRow("normal") << 1 << "normal";
    QTest::newRow("stopping reads as a camera's: normal") << 14 << "normal";
    QTest::newRow("disabled") << 7 << "off";
    QTest::newRow("disconnected") << 3 << "offline";
    QTest::newRow("server disconnected") << 10 << "offline";
}

// Hands the status straight to the cell, as the owner of the cell would, so no push connection is
// needed.
void TestEmapCellsSim::ioModuleStatusByCameraTable()
{
    QFETCH(int, status);
    QFETCH(QString, shown);
    auto cell = Cell();
    QVERIFY(PlayAndWait(cell.get(), 10));
    EmapItemWidget *module = ItemNamed(cell.get(), QStringLiteral("Lobby IO"));
    IoModuleStatusInfo io(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 21, 0));
    io.status = status;
    cell->UpdateIoModuleStatus(io);
    if (shown == QLatin1String("normal")) {
        QCOMPARE(module->GetStatus(), EMAP_ITEM_STATUS_NORMAL);
    } else if (shown == QLatin1String("off")) {
        QCOMPARE(module->GetStatus(), EMAP_ITEM_STATUS_DISABLED);
        QVERIFY(module->GetIconPath().endsWith(QStringLiteral("_unlink.png")));
    } else {
        // The two offline rows, 3 and 10, share this branch, so either of the two statuses is
        // accepted. What both must have in common is the visible mark.
        QVERIFY(module->GetStatus() == EMAP_ITEM_STATUS_DISCONNECTED ||
                module->GetStatus() == EMAP_ITEM_STATUS_SERVER_DISCONNECTED);
        QVERIFY(module->IsDisconnectedMarkShown());
    }
}

void TestEmapCellsSim::imageFormats_data()
{
    QTest::addColumn<int>("emapId");
    QTest::addColumn<QSize>("size");  // the image shown; empty: the map cannot be shown
    QTest::newRow("png") << 12 << QSize(320, 240);
    QTest::newRow("jpeg") << 40 << QSize(390, 150);
    QTest::newRow("gif") << 41 << QSize(390, 150);
    QTest::newRow("bmp") << 42 << QSize(390, 150);
    QTest::newRow("svg") << 43 << QSize(390, 150);
    QTest::newRow("bytes past the file") << 44 << QSize(390, 150);
    // A default QSize is (-1, -1), for which isEmpty() is true; it stands for "refused". At 4
    // bytes a pixel such an image would need 60000 x 60000 x 4 bytes, about 14.4 GB, so it has to
    // be refused by its declared size.
    QTest::newRow("a header declaring 60000 x 60000") << 45 << QSize();
}

void TestEmapCellsSim::imageFormats()
{
    QFETCH(int, emapId);
    QFETCH(QSize, size);
    auto cell = Cell();
    // The name arrives for a refused image as well, which makes it a start signal common to all
    // rows.
    QSignalSpy named(cell.get(), &BorvEmapView::SigUpdateEmapName);
    cell->PlayVideo(MapItem(emapId));
    QVERIFY(named.wait(kWaitMs));
    // The name may come while the map request is still running; the result is settled only when
    // the request has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!cell->IsMapRequestPending(), kWaitMs);
    if (size.isEmpty()) {
        QVERIFY(cell->IsNotExistShown());
        // The map exists: its page says that its image cannot be shown.
        QCOMPARE(cell->GetNotExistText(), StrTable::LoadStr(StrTable::emap_image_not_shown));
        QVERIFY(cell->GetEmapViewer()->GetItems().isEmpty());
        // A refused map has neither image nor items, so the checks below do not apply to it.
        return;
    }
    QVERIFY(!cell->IsNotExistShown());
    QCOMPARE(cell->GetEmapViewer()->GetImage().size(), size);
    QCOMPARE(cell->GetEmapViewer()->GetItems().size(), 2);
}

void TestEmapCellsSim::itemPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("onImage");
    // Placed on a display of half the image: the stored centre in image pixels.
    QTest::newRow("new: camera") << "Lobby" << QPoint(300, 220);
    QTest::newRow("new: point of sale") << "Till 1" << QPoint(900, 220);
    // Placed the old way on the editor's area, on which the 1200 x 900 image was 495 x 371.
    QTest::newRow("old: door") << "Main door" << QPoint(242, 728);
    QTest::newRow("old: sub-map") << "Floor 1" << QPoint(970, 728);
}

// Compares the place of an item with the image as it is drawn, so the test holds for any scale and
// any margin around the image.
void TestEmapCellsSim::itemPlaces()
{
    QFETCH(QString, name);
    QFETCH(QPoint, onImage);
    auto cell = Cell();
    QVERIFY(PlayAndWait(cell.get(), 46));
    EmapViewWidget *viewer = cell->GetEmapViewer();
    QCOMPARE(viewer->GetImage().size(), QSize(1200, 900));
    EmapItemWidget *item = ItemNamed(cell.get(), name);
    QVERIFY(item);
    const QRect drawn = viewer->GetDrawnImageRect();
    // An item is placed by the hotspot in its icon, not by its top left corner, so that point is
    // converted into the viewer's coordinates.
    const QPoint anchor = item->mapTo(viewer, item->GetIconCenterHotspotPoint());
    // Scales the image position to the drawn rectangle and adds its offset. With an image drawn
    // 600 wide from x = 20, the camera's 300 would be expected at 20 + 300 x 600 / 1200 = 170. One
    // pixel of difference is allowed for integer rounding.
    QVERIFY2(qAbs(anchor.x() - (drawn.left() + onImage.x() * drawn.width() / 1200)) <= 1, qPrintable(name));
    QVERIFY2(qAbs(anchor.y() - (drawn.top() + onImage.y() * drawn.height() / 900)) <= 1, qPrintable(name));
}

// Walks the path with real widget geometry, so the cell has to be shown and exposed before
// positions are mapped to the screen. SetFocus() gives the cell the focus with which it shows its
// back and next buttons.
void TestEmapCellsSim::walksIntoSubMapsByMouse()
{
    auto cell = Cell();
    cell->show();
    QVERIFY(QTest::qWaitForWindowExposed(cell.get()));
    QVERIFY(PlayAndWait(cell.get(), 10));
    cell->SetFocus(true, false);

    // A press on the sub-map item reaches the view through the on-screen display over it.
    BorvOsdPanel *osd = cell->GetOsdPanel();
    // Finds the item anew for each press, as each map brings its own. A failing QVERIFY in here
    // leaves only the lambda: the failure is recorded, but the test function goes on to its next
    // line.
    const auto press = [&](const QString &name) {
        EmapItemWidget *item = ItemNamed(cell.get(), name);
        QVERIFY2(item, qPrintable(name));
        const QPoint global = item->mapToGlobal(item->GetIconCenterHotspotPoint());
        // The tooltip query takes no position, so the cursor itself is moved onto the item first.
        QCursor::setPos(global);
        QCOMPARE(cell->GetEmapViewer()->GetTooltipFromGlbPos(),
                 StrTable::LoadStr(StrTable::emap_double_click_to_view).replace(QStringLiteral("{0}"), name));
        // A press selects the item, a double click opens it.
        QMouseEvent event(QEvent::MouseButtonPress, osd->mapFromGlobal(global), global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QVERIFY(QApplication::sendEvent(osd, &event));
        QVERIFY(item->isChecked());
        QMouseEvent twice(QEvent::MouseButtonDblClick, osd->mapFromGlobal(global), global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QVERIFY(QApplication::sendEvent(osd, &twice));
    };
    // One spy serves all the loads below, because each wait() wants a new emission and is not
    // satisfied by an earlier one.
    QSignalSpy done(cell.get(), &BorvEmapView::SigEmapDataLoadDone);
    press(QStringLiteral("Floor 1"));
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(cell->GetTraverseList(), (Path{10, 11}));
    QCOMPARE(cell->GetTraverseIdx(), 1);
    QCOMPARE(cell->GetInfoBarTitle(), QStringLiteral("Floor 1"));
    QVERIFY(cell->GetBackButton()->isVisible());
    QVERIFY(!cell->GetNextButton()->isVisible());
    // The button is centred vertically by its height of 62: in a cell 480 high it sits at y = (480
    // - 62) / 2 = 209.
    QCOMPARE(cell->GetBackButton()->pos(), QPoint(0, (cell->height() - 62) / 2));

    // Floor 1 leads back to the building: a cycle is just a longer path.
    press(QStringLiteral("Building"));
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(cell->GetTraverseList(), (Path{10, 11, 10}));

    // Back twice, then next: the path stays, the map follows the index.
    QTest::mouseClick(cell->GetBackButton(), Qt::LeftButton);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(cell->GetEmapId(), 11);
    QVERIFY(cell->GetNextButton()->isVisible());
    cell->SlotEmapPrev();
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(cell->GetEmapId(), 10);
    QCOMPARE(cell->GetTraverseIdx(), 0);
    QVERIFY(!cell->GetBackButton()->isVisible());
    cell->SlotEmapPrev();  // on the root: nothing
    QCOMPARE(cell->GetTraverseIdx(), 0);
    QTest::mouseClick(cell->GetNextButton(), Qt::LeftButton);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(cell->GetEmapId(), 11);
    QCOMPARE(cell->GetTraverseList(), (Path{10, 11, 10}));

    // A sub-map without image: the not-exist page, the path kept, back returns to the parent.
    press(QStringLiteral("Storage"));
    QTRY_VERIFY_WITH_TIMEOUT(cell->IsNotExistShown(), kWaitMs);
    QCOMPARE(cell->GetTraverseList(), (Path{10, 11, 13}));
    cell->SlotEmapPrev();
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(!cell->IsNotExistShown());
    QCOMPARE(cell->GetEmapId(), 11);

    // The mouse leaving the cell hides both buttons.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell.get(), &leave);
    QVERIFY(!cell->GetBackButton()->isVisible() && !cell->GetNextButton()->isVisible());
}

// Works on the path alone, with map ids chosen freely, and never waits for a map to load.
void TestEmapCellsSim::pathCutAndButtons()
{
    auto cell = Cell();
    cell->SetRootEmapId(1);
    cell->SetRootEmapId(2);  // a path exists: no change
    QCOMPARE(cell->GetTraverseList(), Path{1});
    cell->show();
    cell->SetFocus(true, false);
    cell->SetEmapTraverseBtnVisible(true);
    // Asking for the buttons is not enough: with a single map in the path there is nothing to go
    // back or on to.
    QVERIFY(!cell->GetBackButton()->isVisible() && !cell->GetNextButton()->isVisible());

    // The path grows to 1, 5, 9 with the index at 2, and the step back puts the index at 1.
    // Opening another map from there drops what lies behind the index before the new map is added.
    cell->TraverseEmap(5);
    cell->TraverseEmap(9);
    cell->SlotEmapPrev();
    QCOMPARE(cell->GetTraverseIdx(), 1);
    cell->TraverseEmap(7);  // from map 5: map 9 is forgotten
    QCOMPARE(cell->GetTraverseList(), (Path{1, 5, 7}));
    QCOMPARE(cell->GetTraverseIdx(), 2);
    cell->SlotEmapNext();  // on the last map: nothing
    QCOMPARE(cell->GetTraverseIdx(), 2);

    // A resize of a shown cell shows the buttons that apply even without the focus.
    cell->SetFocus(false, false);
    QVERIFY(!cell->GetBackButton()->isVisible());
    cell->resize(800, 500);
    // Polls because the buttons come some time after the resize. They are then placed for the new
    // height: (500 - 62) / 2 = 219.
    QTRY_VERIFY_WITH_TIMEOUT(cell->GetBackButton()->isVisible(), kWaitMs);
    QVERIFY(!cell->GetNextButton()->isVisible());
    QCOMPARE(cell->GetBackButton()->pos(), QPoint(0, (500 - 62) / 2));

    // Stopping clears the path and the index. Otherwise the next map played in the cell would not
    // become the root, as a root is taken only while the path is empty.
    cell->StopVideo();
    QVERIFY(cell->GetTraverseList().isEmpty());
    QCOMPARE(cell->GetTraverseIdx(), 0);
}

// A cell that is still loading is masked and must not open a sub-map, even if the slot is called
// directly.
void TestEmapCellsSim::pressWhileMaskedIgnored()
{
    auto cell = Cell();
    cell->PlayVideo(MapItem(10));
    QVERIFY(cell->GetPlayer()->IsMasked());  // loading
    cell->SlotCheckOpenSubEmap(11, QStringLiteral("Floor 1"));
    QVERIFY(!cell->IsWaitingForEmapSetting());
    QSignalSpy done(cell.get(), &BorvEmapView::SigEmapDataLoadDone);
    QVERIFY(done.wait(kWaitMs));
    // The log is read only after the map has loaded, so a setting request sent at the press would
    // have had time to show up. The path proves that the press was not just postponed.
    QCOMPARE(Count("BORV.Vantory.Emap", "GetSetting"), 0);
    QCOMPARE(cell->GetTraverseList(), Path{10});
}

// The setting query belongs to the shared store and not to a cell, so several cells waiting at
// once depend on the same answer.
void TestEmapCellsSim::concurrentCellsEachGetSetting()
{
    std::vector<std::unique_ptr<BorvEmapView>> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(Cell());
        QVERIFY(PlayAndWait(cells.back().get(), 10));
    }
    Json::Value slow;
    slow["match"]["api"] = "BORV.Vantory.Emap";
    slow["match"]["method"] = "GetSetting";
    // The delay keeps the first query unanswered while the other cells ask; without it the three
    // queries might not overlap.
    slow["delay_ms"] = 300;
    slow["count"] = 10;
    QVERIFY(m_sim.Script(slow));
    // Each press supersedes the query of the one before; every cell still gets its answer.
    for (auto &cell : cells) {
        // No event loop runs between these calls, so all three cells are waiting before any answer
        // can be handled.
        cell->SlotCheckOpenSubEmap(11, QStringLiteral("Floor 1"));
        QVERIFY(cell->IsWaitingForEmapSetting());
    }
    for (auto &cell : cells) {
        QTRY_COMPARE_WITH_TIMEOUT(cell->GetTraverseList(), (Path{10, 11}), kWaitMs);
        QVERIFY(!cell->IsWaitingForEmapSetting());
    }
    // The path changes as soon as the setting is known, while the sub-map still has to load. The
    // mask goes only when the map is shown.
    for (auto &cell : cells) {
        QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), kWaitMs);
        QCOMPARE(cell->GetInfoBarTitle(), QStringLiteral("Floor 1"));
    }
    // The other listeners of the store's signal stay connected.
    QSignalSpy back(GlobalStore::GetGlobalInfo(), &BorvGlobalInfo::SigQueryEmapSettingBack);
    GlobalStore::GetGlobalInfo()->QueryEmapSetting(0);
    QVERIFY(back.wait(kWaitMs));
}

// Counterpart of the walk inside the cell: with the open type 0 the press becomes a request to the
// viewer window, and the cell itself stays on map 10 with its path and display unchanged.
void TestEmapCellsSim::openTypeZeroOpensViewer()
{
    auto cell = Cell();
    QVERIFY(PlayAndWait(cell.get(), 10));
    Json::Value setting;
    setting["match"]["api"] = "BORV.Vantory.Emap";
    setting["match"]["method"] = "GetSetting";
    setting["reply"] = Parse(R"({"success": true, "data": {"subEmapOpenType": 0}})");
    QVERIFY(m_sim.Script(setting));
    cell->SlotCheckOpenSubEmap(11, QStringLiteral("Floor 1"));
    // The press first asks for the setting, so the request to the opener is recorded only after
    // the scripted answer has come.
    QTRY_COMPARE_WITH_TIMEOUT(EmapPreviewOpener::Requests().size(), 1, kWaitMs);
    const EmapPreviewRequest request = EmapPreviewOpener::Requests().first();
    QCOMPARE(request.emapId, 11);
    QCOMPARE(request.name, QStringLiteral("Floor 1"));
    QCOMPARE(request.serverId, 0);
    QCOMPARE(cell->GetTraverseList(), Path{10});
    QCOMPARE(cell->GetEmapId(), 10);
    QVERIFY(!cell->GetPlayer()->IsMasked());
}

// Focusing an item fetches its record, and the cell passes it on with SigItemFocused. The growing
// size of the list shows for each step whether a record was emitted.
void TestEmapCellsSim::focusedItemRecords()
{
    auto cell = Cell();
    QVERIFY(PlayAndWait(cell.get(), 10));
    QList<Json::Value> focused;
    connect(cell.get(), &BorvEmapView::SigItemFocused, this,
            [&focused](const Json::Value &record) { focused.append(record); });
    cell->SlotItemFocused(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    QTRY_COMPARE_WITH_TIMEOUT(focused.size(), 1, kWaitMs);
    // The defaults differ from the expected values, so a missing field fails: without an id the
    // result would be 0 and not 1, without a crvId -1 and not 0.
    QCOMPARE(JsonIn(focused.last(), "id", 0), 1);
    QCOMPARE(JsonIn(focused.last(), "crvId", -1), 0);

    cell->SlotItemFocused(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 21, 0));
    QTRY_COMPARE_WITH_TIMEOUT(focused.size(), 2, kWaitMs);
    QCOMPARE(JsonIn(focused.last(), "id", 0), 21);

    cell->SlotItemFocused(ItemIdentifier(LAYOUT_ITEM_DOOR, 31, 0));  // at once, no record
    // Doors need no request: the signal is emitted inside the call, with a null record, so no wait
    // is needed.
    QCOMPARE(focused.size(), 3);
    QVERIFY(focused.last().isNull());

    // An unknown camera: the empty reply emits nothing.
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    cell->SlotItemFocused(ItemIdentifier(LAYOUT_ITEM_CAMERA, 404, 0));
    QVERIFY(removed.wait(kWaitMs));
    QCOMPARE(focused.size(), 3);
    // A newer request aborts the older one, whose reply is never applied.
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    cell->SlotItemFocused(ItemIdentifier(LAYOUT_ITEM_IOMODULE, 21, 0));
    cell->SlotItemFocused(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    // The abort happens within the second call. Two requests therefore lead to one more record,
    // the fourth, and it is the camera's and not the module's.
    QCOMPARE(aborted.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(focused.size(), 4, kWaitMs);
    QCOMPARE(JsonIn(focused.last(), "id", 0), 1);

    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api_method"].asString() == "CamLoad") {
            QCOMPARE(entry["params"]["appType"].asInt(), 0);
            QCOMPARE(entry["params"]["crvId"].asInt(), 0);
        }
    }
    // A press on a device item selects it and asks for its record.
    cell->GetEmapViewer()->HighlightSelect(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    QCOMPARE(cell->GetSelectedItemIdentifier(), ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    // Selecting an item that is not on the map clears the selection instead of keeping the
    // previous one.
    cell->GetEmapViewer()->HighlightSelect(ItemIdentifier(LAYOUT_ITEM_CAMERA, 555, 0));
    QCOMPARE(cell->GetSelectedItemIdentifier(), ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0));
}

void TestEmapCellsSim::mapChangeReloads()
{
    auto cell = Cell();
    QVERIFY(PlayAndWait(cell.get(), 10));
    // Only the simulator's copy is renamed here. The push connection is not open in this test, so
    // the change is announced to the cell by emitting the signal by hand.
    m_sim.Control("POST", QStringLiteral("/__sim/emap/change"), Parse(R"({"id": 10, "name": "Renamed"})"));
    // The ids are compared as whole numbers: 100 contains the text "10" but is not map 10. A
    // matching id would start the request at once, so the next line needs no wait.
    emit TaskQueueMgr::GetInstance()->SigUpdateEmap(QStringLiteral("11,12,100"), 0);
    QVERIFY(!cell->IsMapRequestPending());  // not this map
    QSignalSpy done(cell.get(), &BorvEmapView::SigEmapDataLoadDone);
    // An empty element between two commas is passed over, and map 10 is still found behind it.
    emit TaskQueueMgr::GetInstance()->SigUpdateEmap(QStringLiteral("5,,10"), 0);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(cell->GetInfoBarTitle(), QStringLiteral("Renamed"));
}

void TestEmapCellsSim::failedLoadShowsNotExist()
{
    auto cell = Cell();
    Json::Value failure;
    failure["match"]["api"] = "BORV.Vantory.Emap";
    failure["match"]["method"] = "Load";
    failure["reply"] = Parse(R"({"success": false, "error": {"code": 418}})");
    // The failing answer must be in place before the map is requested.
    QVERIFY(m_sim.Script(failure));
    cell->PlayVideo(MapItem(10));
    QTRY_VERIFY_WITH_TIMEOUT(cell->IsNotExistShown(), kWaitMs);
    // This text differs from the one for an image that can't be shown: here the map itself could
    // not be loaded.
    QCOMPARE(cell->GetNotExistText(), StrTable::LoadStr(StrTable::vtry_common_object_not_exist));
    QVERIFY(cell->GetInfoBar()->isHidden());
    // The failed map stays in the path as its root, so the cell still knows which map to load when
    // a change is announced.
    QCOMPARE(cell->GetTraverseList(), Path{10});
    // The server says the map changed: it loads again and shows.
    QSignalSpy done(cell.get(), &BorvEmapView::SigEmapDataLoadDone);
    emit TaskQueueMgr::GetInstance()->SigUpdateEmap(QStringLiteral("10"), 0);
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(!cell->IsNotExistShown());

    // Stopping leaves nothing of the map behind: no items, no image, no mask hint and no
    // registration for statuses.
    cell->StopVideo();
    QVERIFY(cell->GetEmapViewer()->GetItems().isEmpty());
    QVERIFY(cell->GetEmapViewer()->GetImage().isNull());
    QCOMPARE(cell->GetPlayer()->GetMaskHintType(), MASK_NONE);
    QVERIFY(!cell->IsStatusClientRegistered());
}

// Follows one task from the push to the cell: the simulator changes a record, the store emits its
// signal, the test sets the status on the cell as the live view would, and the cell shows or hides
// its panel.
void TestEmapCellsSim::analyticsCellFollowsPushedTask()
{
    OpenPush();
    // The pointer base keeps the ownership here; cell is just the same view under its own type.
    std::unique_ptr<BorvBaseView> base(BorvBaseView::CreateView(VIEW_TYPE_IVA, nullptr));
    auto *cell = qobject_cast<BorvIvaView *>(base.get());
    QVERIFY(cell);
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_IVA_TASK;
    info.cameraId = 1;
    info.lvInfo.itemId = 71;
    info.lvInfo.status = 2;  // no stream is opened
    cell->PlayVideo(info);
    // The live view's part: a task's record becomes the cell's task status.
    BorvIvaInfo *tasks = GlobalStore::GetIvaInfo();
    // The cell is the context of the connection, so the connection ends with it. The store
    // outlives the cell and would otherwise call the lambda with a dead pointer.
    connect(tasks, &BorvIvaInfo::SigIvaTaskChanged, cell, [cell](int id, const Json::Value &task) {
        // The store reports changes of any task, so the id decides whether this cell is concerned.
        if (id == cell->GetTaskId()) {
            cell->SetVaTaskSts(VAUtils::GetVAConnStatus(task));
        }
    });
    connect(tasks, &BorvIvaInfo::SigIvaTaskRemoved, cell, [cell](int id) {
        if (id == cell->GetTaskId()) {
            // A removed task has no record left to derive a status from, so the value 6 is set
            // directly.
            cell->SetVaTaskSts(6);
        }
    });
    BorvOsdVideoAnalysisPanel *panel = cell->GetVAPanel();
    const auto change = [this](const char *body) {
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), Parse(body))["success"].asBool());
    };
    // An enabled task within its schedule gives status 1 and a visible panel; the same task
    // outside its schedule gives 5 and hides the panel.
    change(R"({"kind": "iva", "update": {"id": 71, "enable": true, "scheduleOn": true}})");
    QTRY_COMPARE_WITH_TIMEOUT(cell->GetVaTaskSts(), 1, kWaitMs);
    QVERIFY(panel->IsShownByView());
    change(R"({"kind": "iva", "update": {"id": 71, "enable": true, "scheduleOn": false}})");
    QTRY_COMPARE_WITH_TIMEOUT(cell->GetVaTaskSts(), 5, kWaitMs);
    QVERIFY(!panel->IsShownByView());
    // The camera is fine, the task stays stopped.
    CameraStatusInfo camera(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    camera.connStatus = 1;
    cell->UpdateCamStatus(camera);
    // The camera reports 1, but the task's 5 takes precedence, so a good camera does not bring the
    // panel back.
    QCOMPARE(cell->GetLatestCameraStatus(), 5);
    QVERIFY(!panel->IsShownByView());
    // Two changes in a row, of which only the final state is checked, because the state between
    // them may pass before it can be seen.
    change(R"({"kind": "iva", "update": {"id": 71, "enable": false, "scheduleOn": true}})");
    change(R"({"kind": "iva", "update": {"id": 71, "enable": true, "scheduleOn": true}})");
    QTRY_COMPARE_WITH_TIMEOUT(cell->GetVaTaskSts(), 1, kWaitMs);
    QVERIFY(panel->IsShownByView());
    // A deletion reaches the cell through the other signal, SigIvaTaskRemoved, and the panel must
    // disappear just as for a stopped task.
    change(R"({"kind": "iva", "delete": 71})");
    QTRY_COMPARE_WITH_TIMEOUT(cell->GetVaTaskSts(), 6, kWaitMs);
    QVERIFY(!panel->IsShownByView());
}

QTEST_MAIN(TestEmapCellsSim)
#include "tst_EmapCellsSim.moc"
