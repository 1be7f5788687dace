#pragma once
// The intercom log record: one intercom event of a camera (door locked, unlocked or accessed by
// a user, doorbell, exit button, door physically locked or unlocked), as the server's intercom
// log list and its "intercomLogUpdate" push carry it. Members are read with JsonIn: a missing or
// mistyped member gives its default. Static operations only, no state. GUI thread (texts come
// from the string table).
//
//   IntercomUtils::SetItemData(item, record);          // the six roles below
//   for (auto call : IntercomUtils::NeedShowAnimatedPanel(push)) ...  // (crvId, camera_id)

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include <json/json.h>

class QStandardItem;

class IntercomUtils
{
public:
    IntercomUtils() = delete;

    // Item roles of a record's row.
    enum ROLE : int
    {
        ROLE_CAMERA_ID = 256,  // "camera_id" (int)
        ROLE_ID = 257,         // "id" (int)
        ROLE_TIME = 258,       // "timestamp" (int, UTC seconds)
        ROLE_USER = 259,       // "log_user", or "Host server" when "is_from_host"
        ROLE_SNAPSHOT = 260,   // "snapshot_medium" (Base64 JPEG text)
        ROLE_TYPE = 261,       // "type" (int)
    };

    // Event types of a record.
    enum LOG_TYPE : int
    {
        LOG_MANUAL_LOCK = 1,
        LOG_MANUAL_UNLOCK = 2,
        LOG_MANUAL_ACCESS = 3,
        LOG_DOORBELL = 4,
        LOG_REX = 5,
        LOG_DOOR_LOCK = 6,
        LOG_DOOR_UNLOCK = 7,
    };

    // Longest snapshot text decoded (Base64 of about 1.5 MB of JPEG); a longer one shows the
    // default icon.
    static constexpr int kMaxSnapshotChars = 2 * 1024 * 1024;
    // Largest decoded snapshot, per side.
    static constexpr int kMaxSnapshotSide = 4096;
    // Records of one push message looked at.
    static constexpr int kMaxPushRecords = 1000;

    static void SetItemData(QStandardItem *item, const Json::Value &record);
    // For each element of "intercomlog" whose "type" is the doorbell, in order: ("crvId",
    // "camera_id"). Empty when the member is absent or no array.
    static QList<QPair<int, int>> NeedShowAnimatedPanel(const Json::Value &data);

    // The user text of a record: "Host server" when "is_from_host" is true, else "log_user".
    static QString UserText(const Json::Value &record);
    // "Door was locked by [{0}]." and so on, {0} replaced by user; "Unknown" for another type.
    static QString GetFullDescription(int type, const QString &user);
    // "Manual Lock" and so on; "Unknown" for another type.
    static QString GetCompactTitle(int type);
    // The snapshot as an image: null for an empty, too long or undecodable text, or a picture
    // larger than kMaxSnapshotSide.
    static QImage DecodeSnapshot(const QString &base64);
};
