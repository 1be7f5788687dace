// The apps gallery's camera batch edit ("Camera batch edit"): the attribute table of an RTSP
// camera and of one without the RTSP stream type (its stream rows grey, without values) in edit
// mode with a few settings ticked, and in preview; the camera tree with full and partial check
// icons, a node ticked, filtered by a vendor, and in preview; the filter pop-up open; the
// camera page's condition bar with both chips.

#include <json/json.h>

#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>

#include "GallerySection.h"
#include "apps/camera/batch/CamAttributeTable.h"
#include "apps/camera/batch/CamBatchEditFilter.h"
#include "apps/camera/batch/CamCameraSelectPage.h"
#include "apps/camera/batch/CamSelectTable.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "core/VTRYJson.h"
#include "player/camera/CamBatchFilterParams.h"
#include "player/camera/CapRefreshParams.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace CameraBatchEditSectionFile {

// The capability answer that Attributes() parses and preloads for a Korvix KX-320 with firmware
// 1.0, the same three strings as in the camera record it loads, so the table needs no server for
// it. As a raw string literal, its quotes need no escaping.
const char kCap[] = R"({"camCap": [{"deviceType": 1, "rtspProtocolCap": 7, "defRtspProtocol": 2,
  "defRtspKeepAlive": 2, "codecOptimizationCap": ["H.264"], "defCodecOptimization": "H.264",
  "keyFrameType": 1, "keyFrameList": {"blKeyFrameList": false, "keyFrameMax": 120, "keyFrameMin": 1},
  "hasDynamicGop": true, "hasDynamicFps": true, "ntpCap": true, "mirrorCap": true, "flipCap": false,
  "osdCap": true, "forceRestartTime": 1,
  "rotationList": [{"rotation": "0"}, {"rotation": "180"}],
  "exposureCtrlList": [{"exposureCtrl": "auto"}], "exposureModeList": [{"exposureMode": "auto"}]}]})";

// Builds one camera of the store's list as JSON; only id, name, server, vendor, model and status
// differ between the cameras. The status defaults to 1, and FillStore() passes another value for
// the two cameras of server 3.
Json::Value StoreCamera(int id, const char *name, int crvId, const char *vendor, const char *model, int status = 1)
{
    Json::Value camera(Json::objectValue);
    camera["id"] = id;
    camera["name"] = name;
    camera["ownerCrvId"] = crvId;
    // A camera of another server gets an id there that differs from its own: camera 5 on server 3
    // becomes 1005, while camera 1 with crvId 0 keeps 1.
    camera["camIdOnRecServer"] = crvId != 0 ? 1000 + id : id;
    camera["camStatus"] = status;
    camera["privilege"] = 3;
    camera["deviceType"] = 0;
    camera["isStatusUnrecognized"] = false;
    camera["deleted"] = false;
    camera["host"] = "10.0.0.1";
    camera["vendor"] = vendor;
    camera["model"] = model;
    camera["firmware"] = "1.0";
    return camera;
}

// Fills the global store that the tables are shown against. The ids 1 to 6, the names, servers and
// statuses agree with the camera entries of Profile(); change both together, or the tree lists
// cameras that the store describes differently.
void FillStore()
{
    // The store has to exist before the fixture and UpdateCamList() write to it.
    GlobalStore::InitGlobalStore();
    // Servers (3 "Lobby NVR" among them) from the source fixture; its cameras are replaced.
    SrcTreeFixture::FillSmall(false);
    Json::Value cameras(Json::arrayValue);
    cameras.append(StoreCamera(1, "Gate", 0, "Korvix", "KX-320"));
    cameras.append(StoreCamera(2, "Gate east", 0, "Korvix", "KX-320"));
    cameras.append(StoreCamera(3, "Yard", 0, "Korvix", "KX-410"));
    cameras.append(StoreCamera(4, "Lobby dome", 0, "Ambrel", "AM-D3"));
    cameras.append(StoreCamera(5, "Dock", 3, "Korvix", "KX-320", 3));
    cameras.append(StoreCamera(6, "Dock west", 3, "Vista", "VO 200", 7));
    Json::Value data(Json::objectValue);
    data["cameras"] = cameras;
    GlobalStore::GetSrcList()->UpdateCamList(data, true);
}

// Makes one entry for CamSelectTable. The type belongs to the key, because objId repeats between
// types; see Profile().
CamProfileData Entry(int type, int objId, int groupingId, const char *name, int status = 1)
{
    CamProfileData entry;
    entry.type = type;
    entry.objId = objId;
    entry.groupingId = groupingId;
    entry.objName = QString::fromLatin1(name);
    entry.status = status;
    return entry;
}

// Two groupings, 0 and 3, each with a type 2 entry without a name, its cameras (type 0) and one
// named entry of type 1. Ids are unique only within a type: FindEntry(0, 2) means "Gate east" and
// FindEntry(1, 2) means "Docks", so a lookup must pass both.
QList<CamProfileData> Profile()
{
    return {Entry(2, 0, 0, ""),          Entry(0, 1, 0, "Gate"),       Entry(0, 2, 0, "Gate east"),
            Entry(0, 3, 0, "Yard"),      Entry(0, 4, 0, "Lobby dome"), Entry(1, 1, 0, "Entrances"),
            Entry(2, 0, 3, ""),          Entry(0, 5, 3, "Dock", 3),    Entry(0, 6, 3, "Dock west", 7),
            Entry(1, 2, 3, "Docks")};
}

// Builds one attribute table without a server. The order matters: the camera record first, then
// the capability, which takes its parameters from that record, then the rows, then the ticks on
// those rows, and the preview mode last. With rtsp false, just the stream type in videoCapList
// changes from RTSP to HTTP; the capability and the ticks requested stay the same.
CamAttributeTable *Attributes(QWidget *parent, bool rtsp, bool preview)
{
    auto *table = new CamAttributeTable(parent, CamAttributeTable::MODE_EDIT, 1);
    CamInfo *camera = table->GetCamInfo();
    // Filled here rather than by the server: the record's answer would ask for the capabilities.
    QObject::disconnect(camera, nullptr, table, nullptr);
    // Both arguments are JSON members without the enclosing braces. The %1 in the first is
    // replaced by the stream type before the fixture sees the text.
    SavedCameraFixture::Load(
        *camera,
        QStringLiteral(R"("name": "Gate", "vendor": "Korvix", "model": "KX-320", "firmware": "1.0",
            "host": "10.0.0.21", "port": 80, "param_chklist": 75, "time_server": "Vantory",
            "video_mirror": 1, "restart_day": 2, "auto_restart_interval": 3,
            "last_restart_time": "2026-11-30T10:05:00Z", "videoCapList": [{"vt": "H.264", "stList": ["%1"]}])")
            .arg(rtsp ? QStringLiteral("RTSP") : QStringLiteral("HTTP")),
        QStringLiteral(R"("camUserName": "admin", "camVideoType": "H.264", "camRtspProtocol": 2,
            "camRtspKeepAlive": 1, "camKeyFrameInterval": 30, "camCodecOptimization": "H.264",
            "camPreRecTime": 5, "camPostRecTime": 10, "camRecTime": 30)"));
    Json::Value cap;
    VTRYJson::Parse(CameraBatchEditSectionFile::kCap, cap);
    // The cast gives null when the table holds another kind of capability object, and the preload
    // is then skipped.
    if (auto *upnp = qobject_cast<UpnpCapInfo *>(table->GetCapInfo())) {
        upnp->PreloadCap(cap, QStringLiteral("Korvix"), QStringLiteral("KX-320"), QStringLiteral("1.0"));
        upnp->LoadParams(camera->GetCapRefreshParams());
        upnp->ParseCamJson();
    }
    // Called by hand because the disconnected camera signals can no longer lead to it.
    table->SlotAddAttributes();
    // Each key names a row, and its tick box is in column 1.
    for (const char *key : {"blCamUserName", "blCamRtspProtocol", "blCamPreRecTime", "blCamForceRestart"}) {
        const QModelIndex name = table->FindAttribute(QString::fromLatin1(key));
        // A row that cannot be ticked is left alone. A key that is not found is covered too: the
        // sibling of an invalid index is invalid and has no flags.
        if (name.siblingAtColumn(1).flags() & Qt::ItemIsUserCheckable) {
            table->GetSourceModel()->setData(name.siblingAtColumn(1), int(Qt::Checked), Qt::CheckStateRole);
        }
    }
    // Switched after the ticks are set, so that the preview is entered with the settings already
    // chosen.
    if (preview) {
        table->SwitchMode(CamAttributeTable::MODE_PREVIEW);
    }
    table->setFixedSize(460, 330);
    return table;
}

// Builds one camera tree from Profile(), with the same entries and ticks in each variant, so that
// the edit, filtered and preview pictures can be compared.
CamSelectTable *Tree(QWidget *parent, bool filtered, bool preview)
{
    auto *table = new CamSelectTable(parent, CamSelectTable::MODE_EDIT, 1);
    table->setFixedSize(460, 260);
    table->SlotAddCamera(Profile());
    QStandardItemModel *model = table->GetSourceModel();
    // Ticks one camera in each grouping: 2 "Gate east" in grouping 0 and 5 "Dock" in grouping 3.
    // The other cameras of both groupings are not ticked here.
    for (int id : {2, 5}) {
        model->setData(table->FindEntry(0, id).siblingAtColumn(1), int(Qt::Checked), Qt::CheckStateRole);
    }
    // The type 1 entry "Docks", not camera 2, which has the same id.
    model->setData(table->FindEntry(1, 2).siblingAtColumn(1), int(Qt::Checked), Qt::CheckStateRole);
    // Only the vendor is given; the model keeps its default. In the store, cameras 1, 2, 3 and 5
    // are from Korvix, while 4 and 6 have other vendors.
    if (filtered) {
        CamBatchFilterParams params;
        params.useModelFilter = true;
        params.vendor = QStringLiteral("Korvix");
        table->UpdateBatchFilterParams(params);
    }
    if (preview) {
        table->SwitchMode(CamSelectTable::MODE_PREVIEW);
    }
    // Runs last, after the filter and the mode have been applied to the tree.
    table->SlotExpandAll();
    return table;
}

// The box reserves room in the grid for the pop-up below its button. The button is the timer's
// context object, so the delayed check is dropped if the button is destroyed first.
QWidget *FilterOpen(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(460, 300);
    auto *button = new BorvFilterButton(box);
    button->setCheckable(true);
    button->setText(QStringLiteral("Search"));
    button->setGeometry(250, 4, 200, 28);
    auto *filter = new CamBatchEditFilter(button, 99);
    CamBatchFilterParams params;
    params.useModelFilter = true;
    params.vendor = QStringLiteral("Korvix");
    params.useNameFilter = true;
    params.keyword = QStringLiteral("Gate");
    // Set before the timer checks the button, so the pop-up opens with its fields filled.
    filter->SetFilterParams(params);
    // Opened once the page shows: a pop-up opens over a shown window.
    QTimer::singleShot(0, button, [button] { button->setChecked(true); });
    return box;
}

// Returns the page as a plain QWidget; Batch() casts it back, so this must go on returning a
// CamCameraSelectPage.
QWidget *ConditionBar(QWidget *parent)
{
    auto *page = new CamCameraSelectPage(1);
    page->setParent(parent);
    page->setFixedSize(460, 400);
    page->GetTable()->SlotAddCamera(Profile());
    CamBatchFilterParams params;
    params.useModelFilter = true;
    params.vendor = QStringLiteral("Korvix");
    params.model = QStringLiteral("KX-320");
    params.useNameFilter = true;
    params.keyword = QStringLiteral("gate");
    // The filter keeps the parameters and the page is told of them separately. Batch() later reads
    // them back from the filter, so leaving out this call would make that second update use other
    // values.
    page->GetFilter()->SetFilterParams(params);
    page->SlotFilterUpdateParams(params);
    return page;
}

QWidget *Batch(QWidget *parent)
{
    // Comes before any table is built, as the tables show cameras from the store.
    FillStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Places a caption across both columns and two widgets in the row below it, so each call uses
    // two grid rows. After four calls row is 8.
    auto add = [&](const QString &caption, QWidget *left, QWidget *right) {
        grid->addWidget(new QLabel(caption, page), row++, 0, 1, 2);
        grid->addWidget(left, row, 0);
        grid->addWidget(right, row++, 1);
    };
    add(QStringLiteral("Attributes of an RTSP camera: edit and preview mode"), Attributes(page, true, false),
        Attributes(page, true, true));
    add(QStringLiteral("Attributes without the RTSP stream type: the stream rows grey, without values"),
        Attributes(page, false, false), Tree(page, false, false));
    add(QStringLiteral("Camera tree filtered by a vendor; in preview"), Tree(page, true, false), Tree(page, false, true));
    add(QStringLiteral("Filter pop-up open; the condition bar with both chips"), FilterOpen(page), new QWidget(page));
    QWidget *bar = ConditionBar(page);
    // Row 7, the widget row of the last add() call. The bar shares the right cell with the empty
    // widget passed there as a filler.
    grid->addWidget(bar, row - 1, 1);
    // Row 8 holds nothing and takes the spare height, which keeps the rows above together.
    grid->setRowStretch(row, 1);
    // The chips are measured against the bar's width: they are set once the page has its size.
    QTimer::singleShot(0, bar, [bar] {
        auto *select = static_cast<CamCameraSelectPage *>(bar);
        select->SlotFilterUpdateParams(select->GetFilter()->GetFilterParams());
    });
    return page;
}

}  // namespace CameraBatchEditSectionFile

// Only the address of Batch() is passed here. No widget may be built during static initialisation,
// since widgets need a running QApplication.
static const GallerySection kCameraBatchEdit(QStringLiteral("Camera batch edit"), &CameraBatchEditSectionFile::Batch);
