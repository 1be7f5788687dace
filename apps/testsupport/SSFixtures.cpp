/*
 * Builds the cameras, fisheye regions and result rows that smart-search tests share. Camera is the
 * base of the camera lists, which FillCameraBox adds to the box in a fixed order. InstallRegions
 * writes to the global store, under the same ids the fisheye cameras carry, so its effect outlasts
 * the call. ResultRow works apart from these and turns one Hit into a model item.
 */
#include "apps/testsupport/SSFixtures.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItem>

#include <json/json.h>

#include "apps/recording/RecUtils.h"
#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SmartSearchDefs.h"
#include "core/VTRYJson.h"
#include "store/BorvCamExtraCfg.h"
#include "store/GlobalStore.h"
#include "storeutil/TimeStrUtils.h"

namespace SSFixturesFile {

// The picture depends only on the seed, so the same hit looks the same in each run. Seed 3002
// gives hue 3002 * 47 % 360 = 334 and a dark block at x = 20 + 3002 % 40 = 22.
QPixmap Thumbnail(int seed)
{
    QImage image(SmartSearchDefs::kThumbWidth, SmartSearchDefs::kThumbHeight, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 47) % 360, 90, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(20 + seed % 40, 50, 50, 60), QColor(60, 60, 70));
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace SSFixturesFile

// The camera has the same id on the recording server as here, and server id 0. InstallRegions
// files its regions under that same 0, so the two must change together.
BorvDevInfo SSFixtures::Camera(int id, const QString &name, int status, int deviceType, int fisheyeType)
{
    BorvDevInfo camera(name);
    camera.id = id;
    camera.idOnRec = id;
    camera.crvId = 0;
    camera.camStatus = status;
    camera.deviceType = deviceType;
    camera.stmFisheyeType = fisheyeType;
    camera.privilege = 3;
    return camera;
}

QList<BorvDevInfo> SSFixtures::Cameras()
{
    return {Camera(1, QStringLiteral("Entrance"), 1),        Camera(2, QStringLiteral("Garage"), 3),
            Camera(3, QStringLiteral("Loading Dock"), 7),    Camera(4, QStringLiteral("Old Lobby"), 2),
            Camera(5, QStringLiteral("Front Intercom"), 1, 128)};
}

QList<BorvDevInfo> SSFixtures::FisheyeCameras()
{
    return {Camera(kFisheyeAll, QStringLiteral("Atrium Fisheye"), 1, 8, 1),
            Camera(kFisheyeOdd, QStringLiteral("Hall Fisheye"), 3, 8, 1),
            Camera(kFisheyeBare, QStringLiteral("Yard Fisheye"), 1, 8, 1)};
}

BorvDevInfo SSFixtures::MountGroup()
{
    BorvDevInfo group(QStringLiteral("Archive 2023"));
    group.camStatus = 1;
    group.mountId = kMountId;
    return group;
}

// Ids 101 and 102 stay clear of the ordinary cameras (1 to 5) and the fisheye ones (21 to 23). The
// shared mountId is what ties them to MountGroup.
QList<BorvDevInfo> SSFixtures::MountedCameras()
{
    QList<BorvDevInfo> cameras{Camera(101, QStringLiteral("Archive Door"), 1), Camera(102, QStringLiteral("Archive Hall"), 1)};
    for (BorvDevInfo &camera : cameras) {
        camera.mountId = kMountId;
    }
    return cameras;
}

void SSFixtures::InstallRegions()
{
    // The store is initialised first because the extra configuration is fetched from it below.
    GlobalStore::InitGlobalStore();
    Json::Value all;
    VTRYJson::Parse(R"([{"id":1,"name":"North","type":0},{"id":2,"name":"Panorama","type":1},
        {"id":3,"name":"Double Panorama","type":2},{"id":4,"name":"Triple View","type":3},
        {"id":5,"name":"Quad View","type":4}])",
                    all);
    Json::Value odd;
    VTRYJson::Parse(R"([{"id":9,"name":"Experimental","type":9}])", odd);
    BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    // Nothing is inserted for kFisheyeBare, which keeps it the fisheye camera without regions.
    extra->InsertRegion(0, kFisheyeAll, all);
    extra->InsertRegion(0, kFisheyeOdd, odd);
}

void SSFixtures::FillCameraBox(CamTreeComboBox *box)
{
    for (const BorvDevInfo &camera : Cameras()) {
        box->AddCamItem(camera, true, true);
    }
    for (const BorvDevInfo &camera : FisheyeCameras()) {
        box->AddCamItem(camera, true, true);
        box->SetItemCollapse(camera);
    }
    // The folder goes in ahead of its cameras and is collapsed once they are all added.
    // MountGroup() builds a new value each time, so the two calls share equal contents, not one
    // object.
    box->AddCamItem(MountGroup(), false, true);
    for (const BorvDevInfo &camera : MountedCameras()) {
        box->AddCamItem(camera, true, true);
    }
    box->SetItemCollapse(MountGroup());
}

// The caller owns the returned item until a model takes it. Values that Hit doesn't carry, such as
// camera id 1, 600 frames and 640 by 360, are the same for every row.
QStandardItem *SSFixtures::ResultRow(const Hit &hit)
{
    auto *item = new QStandardItem;
    // Adding the type gives hits of different types in one recording different thumbnails.
    item->setData(SSFixturesFile::Thumbnail(hit.recordingId + hit.type), Qt::DecorationRole);
    item->setData(hit.recordingId, REC_ROLE_ID);
    item->setData(1, REC_ROLE_SRC_KIND);
    item->setData(hit.serverId, REC_ROLE_CRV_ID);
    item->setData(hit.serverId, REC_ROLE_PLAY_CRV_ID);
    item->setData(1, REC_ROLE_CAM_ID);
    item->setData(1, REC_ROLE_PLAY_CAM_ID);
    item->setData(1, REC_ROLE_CAM_ID_ON_REC);
    item->setData(1, REC_ROLE_PLAY_CAM_ID_ON_REC);
    item->setData(hit.mountId, REC_ROLE_MOUNT_ID);
    item->setData(hit.camera, REC_ROLE_CAM_NAME);
    item->setData(hit.camera, REC_ROLE_DISP_CAM_NAME);
    item->setData(QStringLiteral("/volume1/surveillance/1"), REC_ROLE_FOLDER);
    item->setData(QStringLiteral("cam1/%1.mp4").arg(hit.recordingId), REC_ROLE_FILE_NAME);
    item->setData(hit.prefix, REC_ROLE_DOWNLOAD_NAME);
    // The times are stored as int, which holds seconds since 1970 up to early 2038.
    item->setData(int(hit.start), REC_ROLE_START_TIME);
    item->setData(int(hit.end), REC_ROLE_STOP_TIME);
    // Seconds from the start of the recording to the hit: the default Hit gives 1704096030 -
    // 1704096000 = 30, and its duration text below covers 12 seconds.
    item->setData(hit.start - hit.recStart, REC_ROLE_OFFSET_TIME);
    item->setData(600, REC_ROLE_FRAME_COUNT);
    item->setData(3, REC_ROLE_VIDEO_TYPE);
    item->setData(640, REC_ROLE_RESO_W);
    item->setData(360, REC_ROLE_RESO_H);
    item->setData(false, REC_ROLE_HAS_AUDIO);
    item->setData(hit.locked, REC_ROLE_LOCKED);
    item->setData(hit.recording, REC_ROLE_RECORDING);
    item->setData(true, REC_ROLE_PLAYABLE);
    item->setData(GetFormatedDateTime(hit.start, false, true, false, false), REC_ROLE_START_TEXT);
    item->setData(SecToDurationStr(int(hit.end - hit.start)), REC_ROLE_DURATION_TEXT);
    item->setData(0, REC_ROLE_EVENT_TYPE);
    item->setData(hit.recStart, SS_ROLE_REC_START);
    item->setData(true, REC_ROLE_DIRECT_DOWNLOAD);
    item->setData(true, REC_ROLE_SMART_SEARCH);
    item->setData(hit.type, SS_ROLE_DETECT_TYPE);
    item->setData(true, SS_ROLE_CLIP_CLOSED);
    return item;
}
