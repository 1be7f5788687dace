#pragma once
// Fixtures of the smart-search tests, gallery and benchmarks: a camera set of every kind the
// camera box shows (cameras of several statuses, an intercom, a deleted camera, fisheye cameras
// with regions of every view type and one of an unknown type, one without regions, a mounted
// recordings folder with its cameras), the fisheye regions in the process-wide camera extra
// configuration, and result rows carrying the roles the search run gives them.
//
//   SSFixtures::InstallRegions();
//   SSFixtures::FillCameraBox(box);      // as the window adds them
//
// GUI thread only.

#include <QList>
#include <QString>

#include "store/BorvDevInfo.h"

class CamTreeComboBox;
class QStandardItem;

class SSFixtures
{
public:
    // Server ids, camera ids and the mount of the set.
    static constexpr int kFisheyeAll = 21;      // regions of the five view types
    static constexpr int kFisheyeOdd = 22;      // one region of an unknown type
    static constexpr int kFisheyeBare = 23;     // no regions
    static constexpr int kMountId = 7;

    static BorvDevInfo Camera(int id, const QString &name, int status, int deviceType = 0, int fisheyeType = 0);
    // Ordinary cameras in name order: normal, disconnected, disabled, deleted, an intercom.
    static QList<BorvDevInfo> Cameras();
    // The fisheye cameras with their regions, then the bare one.
    static QList<BorvDevInfo> FisheyeCameras();
    static BorvDevInfo MountGroup();
    static QList<BorvDevInfo> MountedCameras();
    // The regions of kFisheyeAll (ids 1..5, types 0..4) and kFisheyeOdd (id 9, type 9).
    static void InstallRegions();
    // The rows the window makes: cameras, fisheye cameras collapsed, the mounted folder collapsed.
    static void FillCameraBox(CamTreeComboBox *box);

    // A result row: a hit of a search type in recording id (started at recStart) from start to
    // end, with the given lock and recording states, file prefix and mount.
    struct Hit
    {
        int recordingId = 3001;
        int serverId = 0;
        int mountId = 0;
        qint64 recStart = 1704096000;
        qint64 start = 1704096030;
        qint64 end = 1704096042;
        bool locked = false;
        bool recording = false;
        int type = 1;
        QString prefix = QStringLiteral("Lobby");
        QString camera = QStringLiteral("Lobby");
    };
    static QStandardItem *ResultRow(const Hit &hit);
};
