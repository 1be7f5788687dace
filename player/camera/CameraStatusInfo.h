#pragma once
// The live status of one camera, POS device or IP speaker as the recording-server status stream
// reports it. One record type serves the three kinds; each parser fills the fields of its kind
// and leaves the others at their reset values. Every number of a group is read in base 10 (text
// that is no number reads as 0); groups are split on single blanks with empty parts skipped.
//
// Groups (the stream's texts, one record each):
//   camera   "id connStatus raw2 raw3 volume mute itemAlert allTrigEvt raw8" (nine numbers; the
//            two flag strings keep their digits, flag 13 cleared)
//   POS      "id status flags" (bit 13 of flags sets flags 18 and 19 of an 80-flag alert detect
//            type; itemAlert is the 32-flag string of the bits, flag 13 cleared)
//   speaker  "id status" (connStatus follows from the speaker status)
//   pairs    "camId flagString" (alert detect type) and "camId value" (DI alert) update a camera
//            the same part listed, never add one.
// A group of the wrong size gives a record keyed (-2, 0, 0) with reset values.
//
// Equality compares the key in all five fields and every field except diAlert; Reset() keeps
// the key and the two analytics maps. Plain values; any thread.

#include <QMap>
#include <QString>

#include "player/camera/ItemStatusInfo.h"
#include "storeutil/AcapUtils.h"

class CameraStatusInfo;
typedef QMap<ItemIdentifier, CameraStatusInfo> CameraStatusInfoMap;

class CameraStatusInfo : public ItemStatusInfo
{
public:
    explicit CameraStatusInfo(const ItemIdentifier &key = ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0));

    void Reset();
    bool operator==(const CameraStatusInfo &o) const;
    bool operator!=(const CameraStatusInfo &o) const { return !(*this == o); }

    static CameraStatusInfo ImportFromString(int serverId, const QString &text);
    static CameraStatusInfo ParsePosStatusFromString(int serverId, const QString &text);
    static CameraStatusInfo ParseSpeakerStatusFromString(int serverId, const QString &text);
    static void ImportAlertDetectType(CameraStatusInfoMap &map, int serverId, const QString &text);
    static void ImportDIStatus(CameraStatusInfoMap &map, int serverId, const QString &text);

    int connStatus = 0;  // CAM_CONN_STATUS; -100: the camera was deleted
    QString alertDetectType;
    QString itemAlert;
    QString allTrigEvt;  // positions from 64 on: camera-side analytics applications
    bool rawFlag8 = false;
    int posStatus = 1;       // POS_STATUS, 1 "Disconnected"
    int speakerStatus = 10;  // IPSPEAKER_STATUS, 10 "Unknown - server disconnected"
    int rawValue2 = 0;
    int volume = 50;
    bool rawFlag3 = false;
    bool mute = false;
    QMap<int, bool> appTriggers;
    QMap<int, AcapPositionInfo> appRegions;
    int diAlert = 0;
};
