#include "widget/intercom/IntercomUtils.h"

#include <QByteArray>
#include <QStandardItem>

#include "core/BoundedImage.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

void IntercomUtils::SetItemData(QStandardItem *item, const Json::Value &record)
{
    if (!item) {
        return;
    }
    const int time = JsonIn(record, "timestamp", 0);
    const int camId = JsonIn(record, "camera_id", 0);
    const int id = JsonIn(record, "id", 0);
    const QString snapshot = QString::fromStdString(JsonInWhole(record, "snapshot_medium", size_t(kMaxSnapshotChars)));
    const int type = JsonIn(record, "type", 0);
    item->setData(camId, ROLE_CAMERA_ID);
    item->setData(id, ROLE_ID);
    item->setData(time, ROLE_TIME);
    item->setData(UserText(record), ROLE_USER);
    item->setData(snapshot, ROLE_SNAPSHOT);
    item->setData(type, ROLE_TYPE);
}

QList<QPair<int, int>> IntercomUtils::NeedShowAnimatedPanel(const Json::Value &data)
{
    QList<QPair<int, int>> calls;
    const Json::Value &logs = VTRYJson::MemberOrNull(data, "intercomlog");
    if (!logs.isArray()) {
        return calls;
    }
    const Json::ArrayIndex count = qMin<Json::ArrayIndex>(logs.size(), kMaxPushRecords);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &record = logs[i];
        if (JsonIn(record, "type", 0) == LOG_DOORBELL) {
            calls.append({JsonIn(record, "crvId", 0), JsonIn(record, "camera_id", 0)});
        }
    }
    return calls;
}

QString IntercomUtils::UserText(const Json::Value &record)
{
    if (JsonIn(record, "is_from_host", false)) {
        return StrTable::LoadStr(StrTable::intercom_host_server);
    }
    return QString::fromStdString(JsonIn(record, "log_user", ""));
}

QString IntercomUtils::GetFullDescription(int type, const QString &user)
{
    StrTable::StringID id = StrTable::intercom_unknown;
    switch (type) {
    case LOG_MANUAL_LOCK: id = StrTable::intercom_desc_locked; break;
    case LOG_MANUAL_UNLOCK: id = StrTable::intercom_desc_unlocked; break;
    case LOG_MANUAL_ACCESS: id = StrTable::intercom_desc_accessed; break;
    case LOG_DOORBELL: id = StrTable::intercom_desc_doorbell; break;
    case LOG_REX: id = StrTable::intercom_desc_rex; break;
    case LOG_DOOR_LOCK: id = StrTable::intercom_desc_physical_lock; break;
    case LOG_DOOR_UNLOCK: id = StrTable::intercom_desc_physical_unlock; break;
    default: break;
    }
    return StrTable::LoadStr(id).replace(QLatin1String("{0}"), user);
}

QString IntercomUtils::GetCompactTitle(int type)
{
    switch (type) {
    case LOG_MANUAL_LOCK: return StrTable::LoadStr(StrTable::intercom_title_manual_lock);
    case LOG_MANUAL_UNLOCK: return StrTable::LoadStr(StrTable::intercom_title_manual_unlock);
    case LOG_MANUAL_ACCESS: return StrTable::LoadStr(StrTable::intercom_title_manual_access);
    case LOG_DOORBELL: return StrTable::LoadStr(StrTable::camera_intercom_doorbell);
    case LOG_REX: return StrTable::LoadStr(StrTable::intercom_title_rex);
    case LOG_DOOR_LOCK: return StrTable::LoadStr(StrTable::intercom_title_door_lock);
    case LOG_DOOR_UNLOCK: return StrTable::LoadStr(StrTable::intercom_title_door_unlock);
    default: return StrTable::LoadStr(StrTable::intercom_unknown);
    }
}

QImage IntercomUtils::DecodeSnapshot(const QString &base64)
{
    if (base64.isEmpty() || base64.size() > kMaxSnapshotChars) {
        return QImage();
    }
    QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    if (bytes.isEmpty()) {
        return QImage();
    }
    const qint64 maxPixels = qint64(kMaxSnapshotSide) * kMaxSnapshotSide;
    QSize size;
    if (BoundedImage::Check(bytes, maxPixels, "jpeg", &size) != BoundedImage::Decoded ||
        size.width() > kMaxSnapshotSide || size.height() > kMaxSnapshotSide) {
        return QImage();
    }
    QImage image;
    BoundedImage::Decode(bytes, maxPixels, image, "jpeg");
    return image;
}
