#include "apps/transactions/TransRecord.h"

#include <QPixmap>
#include <QStandardItem>

#include <cmath>
#include <limits>

#include "apps/transactions/TransItemRoles.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "store/BorvDevInfo.h"
#include "store/BorvPosInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/TimeStrUtils.h"
#include "widget/WidgetUtils.h"

namespace TransRecordFile {

// The thumbnail of a clip is a small JPEG; a longer text is no thumbnail.
constexpr size_t kMaxThumbnailChars = 4 * 1024 * 1024;

QString Str(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

// An int member, or a string of digits (the store keys a record by either form).
int IntOrDigits(const Json::Value &record, const char *key)
{
    const Json::Value &value = VTRYJson::MemberOrNull(record, key);
    if (value.isString()) {
        return QString::fromStdString(VTRYJson::Utf8Prefix(value, 32)).toInt();
    }
    return JsonIn(record, key, 0);
}

int ClampToInt(long long value)
{
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace TransRecordFile

const QStringList &TransRecord::Fields()
{
    static const QStringList fields = {
        QStringLiteral("audio_format"),  QStringLiteral("begin_tmstmp"),    QStringLiteral("camera_id"),
        QStringLiteral("camera_name"),   QStringLiteral("closing"),         QStringLiteral("content"),
        QStringLiteral("crvId"),         QStringLiteral("end_tmstmp"),      QStringLiteral("eventId"),
        QStringLiteral("filesize"),      QStringLiteral("folder"),          QStringLiteral("framecount"),
        QStringLiteral("id"),            QStringLiteral("lock"),            QStringLiteral("name"),
        QStringLiteral("pos_id"),        QStringLiteral("posevent_ids"),    QStringLiteral("recording"),
        QStringLiteral("snapshot_medium"), QStringLiteral("status"),        QStringLiteral("startOffset"),
        QStringLiteral("customEndTime"), QStringLiteral("startTime"),       QStringLiteral("stopTime"),
        QStringLiteral("transaction_id"), QStringLiteral("video_type"),     QStringLiteral("video_height"),
        QStringLiteral("video_width"),   QStringLiteral("volume"),          QStringLiteral("blG726LE"),
        QStringLiteral("displayMode"),
    };
    return fields;
}

int TransRecord::SizeInMegabytes(double bytes)
{
    if (!std::isfinite(bytes)) {
        return 0;
    }
    const double megabytes = std::round(bytes / 1000.0 / 1000.0);  // halves away from zero
    if (megabytes >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (megabytes <= std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(megabytes);
}

void TransRecord::CvtJsonValToStdItem(QStandardItem *item, const Json::Value &record)
{
    using namespace TransRecordFile;
    if (!item) {
        return;
    }
    qRegisterMetaType<Json::Value>("Json::Value");

    const int crvId = JsonIn(record, "crvId", 0);
    const int posId = JsonIn(record, "pos_id", 0);
    const int cameraId = JsonIn(record, "camera_id", 0);
    const long long startTime = JsonIn(record, "startTime", 0LL);
    const long long startOffset = JsonIn(record, "startOffset", 0LL);
    const long long customEndTime = JsonIn(record, "customEndTime", 0LL);

    const std::string snapshot = JsonInWhole(record, "snapshot_medium", kMaxThumbnailChars);
    if (!snapshot.empty()) {
        item->setData(QPixmap::fromImage(ImageFromBase64(snapshot, "JPG")), Qt::DecorationRole);
    }
    item->setData(JsonIn(record, "eventId", 0), TRANS_ROLE_EVENT_ID);
    item->setData(int(REC_SRC_TRANSACTION), TRANS_ROLE_DEV_KIND);
    item->setData(crvId, TRANS_ROLE_CRV_ID);
    item->setData(posId, TRANS_ROLE_POS_ID);
    item->setData(crvId, TRANS_ROLE_REC_CRV_ID);
    item->setData(cameraId, TRANS_ROLE_CAMERA_ID);
    item->setData(0, TRANS_ROLE_MOUNT_ID);
    item->setData(0, TRANS_ROLE_ARCH_ID);
    NameFromSources(item);
    item->setData(Str(record, "folder"), TRANS_ROLE_FOLDER);
    item->setData(Str(record, "name"), TRANS_ROLE_FILE_NAME);
    item->setData(ClampToInt(startTime + startOffset), TRANS_ROLE_START_TIME);
    item->setData(ClampToInt(startTime + customEndTime), TRANS_ROLE_STOP_TIME);
    item->setData(ClampToInt(startOffset), TRANS_ROLE_START_OFFSET);
    item->setData(JsonIn(record, "framecount", 0), TRANS_ROLE_FRAME_COUNT);
    item->setData(JsonIn(record, "video_type", 0), TRANS_ROLE_VIDEO_TYPE);
    item->setData(SizeInMegabytes(JsonIn(record, "filesize", 0.0)), TRANS_ROLE_SIZE_MB);
    item->setData(JsonIn(record, "video_width", 0), TRANS_ROLE_VIDEO_WIDTH);
    item->setData(JsonIn(record, "video_height", 0), TRANS_ROLE_VIDEO_HEIGHT);
    item->setData(!JsonIn(record, "audio_format", "").empty(), TRANS_ROLE_HAS_AUDIO);
    item->setData(JsonIn(record, "lock", false), TRANS_ROLE_LOCK);
    item->setData(JsonIn(record, "recording", false), TRANS_ROLE_RECORDING);
    item->setData(true, TRANS_ROLE_PLAYABLE);
    // A clip that ends before it starts (a broken record) lasts nothing.
    const long long duration = customEndTime - startOffset;
    item->setData(SecToDurationStr(duration > 0 ? ClampToInt(duration) : 0), TRANS_ROLE_DURATION_TEXT);
    item->setData(int(REC_EVENT_TRANSACTION), TRANS_ROLE_REC_KIND);
    item->setData(JsonIn(record, "begin_tmstmp", 0), TRANS_ROLE_BEGIN_TMSTMP);
    item->setData(JsonIn(record, "closing", false), TRANS_ROLE_CLOSING);
    item->setData(QVariant::fromValue(VTRYJson::MemberOrNull(record, "content")), TRANS_ROLE_CONTENT);
    item->setData(JsonIn(record, "end_tmstmp", 0), TRANS_ROLE_END_TMSTMP);
    item->setData(IntOrDigits(record, "id"), TRANS_ROLE_ID);
    item->setData(JsonIn(record, "status", 0), TRANS_ROLE_STATUS);
    item->setData(JsonIn(record, "transaction_id", 0), TRANS_ROLE_TRANSACTION_ID);
    item->setData(Str(record, "posevent_ids"), TRANS_ROLE_POSEVENT_IDS);
    item->setData(JsonIn(record, "volume", 0), TRANS_ROLE_VOLUME);
    item->setData(ClampToInt(customEndTime), TRANS_ROLE_CUSTOM_END_TIME);
    item->setData(JsonIn(record, "displayMode", 1), TRANS_ROLE_DISPLAY_MODE);
    item->setData(JsonIn(record, "blG726LE", false), TRANS_ROLE_G726_LE);
}

void TransRecord::NameFromSources(QStandardItem *item)
{
    if (!item)
        return;
    const int crvId = item->data(TRANS_ROLE_CRV_ID).toInt();
    const int posId = item->data(TRANS_ROLE_POS_ID).toInt();
    const int cameraId = item->data(TRANS_ROLE_CAMERA_ID).toInt();
    // Server 0 names its devices by their ids on it; a recording server's by the ids on that server.
    int posHostId = 0;
    QString posName;
    QString cameraName;
    if (BorvSrcList *srcList = GlobalStore::GetSrcList()) {
        const BorvPosInfo pos = crvId == 0 ? srcList->GetPosInfo(0, posId, 0) : srcList->GetPosInfo(crvId, 0, posId);
        posHostId = pos.id;
        posName = pos.name;
        const BorvDevInfo camera = crvId == 0 ? srcList->GetCamInfo(0, cameraId, 0, 0)
                                              : srcList->GetCamInfo(crvId, 0, cameraId, 0);
        if (camera.id > 0 || camera.idOnRec > 0) {
            cameraName = camera.name;
        }
    }
    item->setData(posHostId, TRANS_ROLE_POS_HOST_ID);
    item->setData(posName, TRANS_ROLE_POS_NAME);
    item->setData(cameraName, TRANS_ROLE_CAMERA_NAME);
    item->setData(cameraName, TRANS_ROLE_DL_CAMERA_NAME);
}
