#include "apps/recording/RecUtils.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QRegularExpression>
#include <QStandardItemModel>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <json/json.h>

#include "apps/recording/RecLabel.h"
#include "apps/recording/Bookmark.h"
#include "apps/recording/BookmarkUtils.h"
#include "apps/recording/RecPlayerOpener.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/FisheyeParameter.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "store/sMediaInfo.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/PtzGeometryUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "storeutil/UserLogger.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/WidgetUtils.h"

namespace RecUtilsFile {

constexpr int kOperPlay = Privilege::PRIV_OPER_PLAY_RECORDING;
constexpr int kWidenBefore = 10;
constexpr int kWidenAfter = 20;
constexpr int kCameraPrivAudio = 8;

QString Str(const Json::Value &rec, const char *key)
{
    return QString::fromStdString(JsonIn(rec, key, ""));
}

// "Gate (10.0.0.5)" becomes "Gate (Deleted)"; a name without "(" stays.
QString DeletedCameraName(const QString &name)
{
    const int open = name.lastIndexOf(QLatin1Char('('));
    if (open < 0) {
        return name;
    }
    return name.left(open) + QStringLiteral("(%1)").arg(StrTable::LoadStr(StrTable::camera_camera_deleted));
}

// A thumbnail's text bound, the time-lapse list's: a medium snapshot is some tens of kilobytes.
constexpr size_t kMaxThumbnailChars = 4 * 1024 * 1024;

QPixmap DecodeThumbnail(const std::string &base64)
{
    QImage image = ImageFromBase64(base64, "JPG");
    if (image.isNull()) {
        return QPixmap();
    }
    AvoidColorKey(image);
    return QPixmap::fromImage(image);
}

// A file name part from server data: no path separators, so the name cannot leave its folder.
QString FileNamePart(QString text)
{
    text.replace(QLatin1Char('/'), QLatin1Char('_'));
    text.replace(QLatin1Char('\\'), QLatin1Char('_'));
    // A server's name may hold control characters (a NUL among them), which no file name takes.
    text.remove(QRegularExpression(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}]")));
    return text;
}

// Seconds from a recording record as milliseconds: a time the field cannot hold (a server's
// figure of years) is held at the field's bound rather than overflowing.
int MsOfSeconds(const QVariant &seconds)
{
    const qint64 ms = seconds.toLongLong() * 1000;
    return int(qBound<qint64>(std::numeric_limits<int>::min(), ms, std::numeric_limits<int>::max()));
}

}  // namespace RecUtilsFile

// ---- Items ----------------------------------------------------------------------------------

void RecUtils::SetItemData(QStandardItem *item, const Json::Value &rec, bool timeOnly, bool directDownload,
                           int srcKind, bool keepBookmarks)
{
    using RecUtilsFile::Str;
    if (!item) {
        return;
    }
    const int id = JsonIn(rec, "id", 0);
    const int crvId = JsonIn(rec, "crvId", 0);
    const int cameraId = JsonIn(rec, "cameraId", 0);
    BorvSrcList *srcList = GlobalStore::GetSrcList();
    const int camIdOnRec = srcList ? srcList->GetCamIdOnRec(crvId, cameraId) : cameraId;

    QString camName = Str(rec, "camera_name");
    const int startTime = JsonIn(rec, "startTime", 0);
    const int stopTime = JsonIn(rec, "stopTime", 0);

    bool hasAudio = !JsonIn(rec, "audio_format", "").empty();
    if (hasAudio && PrivUtils::IsViewer()) {
        const int privilege = srcList ? srcList->GetCamInfo(-1, cameraId, 0, 0).privilege : 0;
        hasAudio = (privilege & RecUtilsFile::kCameraPrivAudio) != 0;
    }
    const QString startText = GetFormatedDateTime(startTime, timeOnly, true, false, false);
    if (JsonIn(rec, "deleted", false)) {
        camName = RecUtilsFile::DeletedCameraName(camName);
    }
    const bool closing = JsonIn(rec, "closing", false);
    const int recMode = closing ? -1 : JsonIn(rec, "reason", 0);

    int bkmCount = 0;
    QVariantList bkmList;
    if (keepBookmarks) {
        bkmCount = item->data(REC_ROLE_BKM_COUNT).toInt();
        bkmList = item->data(REC_ROLE_BKM_LIST).toList();
    } else {
        bkmCount = JsonIn(rec, "bookmarkCount", 0);
        bkmList = BookmarkUtils::GetBookmarkList(VTRYJson::MemberOrNull(rec, "bookmark"));
    }
    // Decoded once: an item that has its thumbnail keeps it through every refresh.
    if (!item->data(Qt::DecorationRole).isValid()) {
        const QPixmap thumbnail = RecUtilsFile::DecodeThumbnail(JsonInWhole(rec, "snapshot_medium", RecUtilsFile::kMaxThumbnailChars));
        if (!thumbnail.isNull()) {
            item->setData(thumbnail, Qt::DecorationRole);
        }
    }
    QString serverName;
    if (PrivUtils::IsLmxStandaloneMode()) {
        serverName = Str(rec, "usb_src_name");
    } else if (BorvServerList *servers = GlobalStore::GetServerList()) {
        serverName = servers->GetServerInfo(crvId).GetName();
    }
    const QString prefix = Str(rec, "filePrefix");
    FisheyeParameter fisheye;
    const Json::Value &fisheyeJson = VTRYJson::MemberOrNull(rec, "fisheyeParam");
    if (fisheyeJson.isObject()) {
        ParseFisheyeParam(fisheye, fisheyeJson);
    }

    item->setData(id, REC_ROLE_ID);
    item->setData(srcKind, REC_ROLE_SRC_KIND);
    item->setData(crvId, REC_ROLE_CRV_ID);
    item->setData(cameraId, REC_ROLE_CAM_ID);
    item->setData(camIdOnRec, REC_ROLE_CAM_ID_ON_REC);
    item->setData(crvId, REC_ROLE_PLAY_CRV_ID);
    item->setData(cameraId, REC_ROLE_PLAY_CAM_ID);
    item->setData(camIdOnRec, REC_ROLE_PLAY_CAM_ID_ON_REC);
    item->setData(JsonIn(rec, "mountId", 0), REC_ROLE_MOUNT_ID);
    item->setData(JsonIn(rec, "archId", 0), REC_ROLE_ARCH_ID);
    item->setData(Str(rec, "recordId"), REC_ROLE_RECORD_ID);
    item->setData(QVariant::fromValue(fisheye), REC_ROLE_FISHEYE_PARAM);
    item->setData(JsonIn(rec, "mount_type", 0), REC_ROLE_MOUNT_TYPE);
    item->setData(camName, REC_ROLE_CAM_NAME);
    item->setData(camName, REC_ROLE_DISP_CAM_NAME);
    item->setData(Str(rec, "folder"), REC_ROLE_FOLDER);
    item->setData(Str(rec, "name"), REC_ROLE_FILE_NAME);
    item->setData(startTime, REC_ROLE_START_TIME);
    item->setData(stopTime, REC_ROLE_STOP_TIME);
    item->setData(JsonIn(rec, "seekTime", 0), REC_ROLE_SEEK_TIME);
    item->setData(JsonIn(rec, "offsetTime", 0), REC_ROLE_OFFSET_TIME);
    item->setData(JsonIn(rec, "frameCount", 0), REC_ROLE_FRAME_COUNT);
    item->setData(static_cast<int>(MapVideoType(static_cast<VIDEO_TYPE>(JsonIn(rec, "video_type", 0)))),
                  REC_ROLE_VIDEO_TYPE);
    item->setData(JsonIn(rec, "eventSize", 0.0), REC_ROLE_SIZE);
    item->setData(JsonIn(rec, "resoW", 0), REC_ROLE_RESO_W);
    item->setData(JsonIn(rec, "resoH", 0), REC_ROLE_RESO_H);
    item->setData(hasAudio, REC_ROLE_HAS_AUDIO);
    item->setData(JsonIn(rec, "archived", false), REC_ROLE_LOCKED);
    item->setData(!JsonIn(rec, "is_complete", true), REC_ROLE_RECORDING);
    item->setData(closing, REC_ROLE_CLOSING);
    item->setData(JsonIn(rec, "status_flags", 0), REC_ROLE_STATUS_FLAGS);
    item->setData(JsonIn(rec, "markAsDel", false), REC_ROLE_MARK_AS_DEL);
    item->setData(true, REC_ROLE_PLAYABLE);
    item->setData(startText, REC_ROLE_START_TEXT);
    // Widened to 64 bits: hostile start and stop times must not overflow the subtraction.
    const qint64 duration = qint64(stopTime) - qint64(startTime);
    item->setData(SecToDurationStr(int(qBound<qint64>(INT_MIN, duration, INT_MAX))), REC_ROLE_DURATION_TEXT);
    item->setData(QStringLiteral("%1 (%2 %3)"), REC_ROLE_TITLE_RIGHT_FORMAT);
    item->setData(serverName, REC_ROLE_SERVER_NAME);
    item->setData(QStringLiteral("[%1]"), REC_ROLE_DESC_RIGHT_FORMAT);
    item->setData(recMode, REC_ROLE_REC_MODE);
    item->setData(JsonIn(rec, "update_time", 0), REC_ROLE_UPDATE_TIME);
    item->setData(static_cast<int>(REC_EVENT_RECORDING), REC_ROLE_EVENT_TYPE);
    item->setData(prefix.isEmpty() ? camName : prefix, REC_ROLE_DOWNLOAD_NAME);
    item->setData(directDownload, REC_ROLE_DIRECT_DOWNLOAD);
    item->setData(JsonIn(rec, "blG726LE", false), REC_ROLE_G726_LE);
    item->setData(JsonIn(rec, "customLabel", 0), REC_ROLE_CUSTOM_LABEL);
    item->setData(bkmCount, REC_ROLE_BKM_COUNT);
    item->setData(bkmList, REC_ROLE_BKM_LIST);
}

void RecUtils::FillMediaInfo(sMediaInfo &info, QStandardItem *item)
{
    if (!item) {
        return;
    }
    info.serverId = item->data(REC_ROLE_PLAY_CRV_ID).toInt();
    info.cameraId = item->data(REC_ROLE_PLAY_CAM_ID_ON_REC).toInt();
    info.mountId = item->data(REC_ROLE_MOUNT_ID).toInt();
    info.archId = item->data(REC_ROLE_ARCH_ID).toInt();
    info.cameraName = item->data(REC_ROLE_DISP_CAM_NAME).toString();
    info.name = item->data(REC_ROLE_CAM_NAME).toString();
    info.videoType = static_cast<VIDEO_TYPE>(item->data(REC_ROLE_VIDEO_TYPE).toInt());
    info.hasAudio = item->data(REC_ROLE_HAS_AUDIO).toBool();
    info.g726LE = item->data(REC_ROLE_G726_LE).toBool();
    info.fisheyeRegion.mountType = item->data(REC_ROLE_MOUNT_TYPE).toInt();
    const QVariant fisheye = item->data(REC_ROLE_FISHEYE_PARAM);
    info.fisheyeRegion.param =
        fisheye.canConvert<FisheyeParameter>() ? fisheye.value<FisheyeParameter>() : FisheyeParameter();
    info.recInfo.recordingId = item->data(REC_ROLE_ID).toInt();
    info.recInfo.folder = item->data(REC_ROLE_FOLDER).toString();
    info.recInfo.fileName = item->data(REC_ROLE_FILE_NAME).toString();
    info.recInfo.startTime = item->data(REC_ROLE_START_TIME).toInt();
    info.recInfo.stopTime = item->data(REC_ROLE_STOP_TIME).toInt();
    info.recInfo.seekMs = RecUtilsFile::MsOfSeconds(item->data(REC_ROLE_SEEK_TIME));
    info.recInfo.offsetMs = RecUtilsFile::MsOfSeconds(item->data(REC_ROLE_OFFSET_TIME));
    info.recInfo.frameCount = item->data(REC_ROLE_FRAME_COUNT).toInt();
    info.recInfo.recEvtType = item->data(REC_ROLE_EVENT_TYPE).toInt();
    info.streamInfo.stmType = 0;
    info.streamInfo.profile = CAM_PROFILE_BALANCED;
    info.streamInfo.profileToStm[CAM_PROFILE_BALANCED] = 0;
    StreamProfile &profile = info.streamInfo.stmProfiles[0];
    profile.stmNo = 0;
    profile.width = item->data(REC_ROLE_RESO_W).toInt();
    profile.height = item->data(REC_ROLE_RESO_H).toInt();
    info.websocket = true;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.dropFrameMode = DROP_BLOCK_RECORDING;
}

bool RecUtils::IsItemPlayable(const QStandardItem *item)
{
    if (!item || !item->data(REC_ROLE_PLAYABLE).toBool()) {
        return false;
    }
    const int kind = item->data(REC_ROLE_SRC_KIND).toInt();
    if (item->data(REC_ROLE_EVENT_TYPE).toInt() == REC_EVENT_TRANSACTION) {
        return kind == REC_SRC_RECORDING || kind == REC_SRC_TRANSACTION;
    }
    return kind == REC_SRC_RECORDING || kind == REC_SRC_INTERCOM || kind == REC_SRC_ANALYTICS;
}

int RecUtils::ParseRespToModel(const Json::Value &data, QStandardItemModel &model)
{
    const Json::Value &events = VTRYJson::MemberOrNull(data, "events");
    if (!events.isArray()) {
        return 0;
    }
    for (const Json::Value &event : events) {
        auto *item = new QStandardItem();
        SetItemData(item, event, false, false, REC_SRC_RECORDING, false);
        if (IsItemPlayable(item)) {
            model.appendRow(item);
        } else {
            delete item;
        }
    }
    return static_cast<int>(events.size());
}

// ---- Loading recordings of one camera ---------------------------------------------------------

int RecUtils::LoadRecording(QWidget *parent, int crvId, int cameraId, long long fromTime, long long toTime,
                            int srcKind, QSharedPointer<BorvWebApiCallback> callback, int limit)
{
    if (!PrivUtils::IsOperAllow(RecUtilsFile::kOperPlay)) {
        BorvMsgWidget::ShowMsgBox(parent, StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return 0;
    }
    Json::Value params(Json::objectValue);
    if (srcKind != REC_SRC_RECORDING) {
        fromTime -= RecUtilsFile::kWidenBefore;
        toTime += RecUtilsFile::kWidenAfter;
        if (srcKind == REC_SRC_IOMODULE || srcKind == REC_SRC_DOOR || srcKind == REC_SRC_INTERCOM) {
            params["blDirectDownloadCilp"] = true;
        }
    }
    params["cameraIds"] = std::to_string(cameraId);
    params["evtSrcId"] = crvId;
    params["evtSrcType"] = crvId != 0 ? 2 : 1;
    params["getTimeOverlapped"] = true;
    params["fromTime"] = Json::Int64(fromTime);
    params["toTime"] = Json::Int64(toTime);
    params["includeAllCam"] = false;
    params["blIncludeSnapshot"] = true;
    params["timezoneOffset"] = GetTimezoneOffset(false);
    params["locked"] = 0;
    params["reason"] = "";
    params["orderMethod"] = srcKind == REC_SRC_RECORDING ? 1 : 2;
    params["recording"] = 0;
    params["limit"] = limit;
    return SendLoadRecordingWebApi(params, std::move(callback));
}

int RecUtils::SendLoadRecordingWebApi(const Json::Value &params, QSharedPointer<BorvWebApiCallback> callback)
{
    return SendWebApi(QStringLiteral("BORV.Vantory.Recording"), QStringLiteral("List"), 5, 0, params,
                      std::move(callback));
}

void RecUtils::LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params, QWidget *widget,
                                 bool timeOnly, bool openWhenEmpty, QWidget *appWindow, QString title, bool logPlay,
                                 int srcKind)
{
    const Json::Value &events = VTRYJson::MemberOrNull(data, "events");
    if (!ok || !events.isArray()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to load events, %d, %s", ok ? 1 : 0,
                 VTRYJson::Write(data).c_str());
        return;
    }
    const bool recording = JsonIn(params, "recording", 0) != 0;
    const bool directDownload = JsonIn(params, "blDirectDownloadCilp", false);
    const int from = JsonIn(params, recording ? "From_Time" : "fromTime", 0);
    const int to = JsonIn(params, recording ? "To_Time" : "toTime", 0);
    const Json::Value clipped = ConfirmRange(events, from, to, false);

    auto *model = new QStandardItemModel();
    for (const Json::Value &event : clipped) {
        auto *item = new QStandardItem();
        SetItemData(item, event, timeOnly, directDownload, srcKind, false);
        model->appendRow(item);
    }
    if (!openWhenEmpty && model->rowCount() == 0) {
        BorvMsgWidget::ShowMsgBox(widget, StrTable::LoadStr(StrTable::axis_access_controller_no_event),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        delete model;
        return;
    }
    auto *selection = new QItemSelectionModel(model);
    BorvAppWindow *player =
        RecPlayerOpener::OpenPlayerWin(appWindow, widget, selection, model->rowCount() > 0, true, QString());
    if (player && !title.isEmpty()) {
        player->SetTitle(title);
    }
    if (logPlay && model->rowCount() > 0) {
        LogPlayRec(model->index(0, 0));
    }
    // The player keeps its own copy of the playlist.
    selection->deleteLater();
    model->deleteLater();
}

Json::Value RecUtils::ConfirmRange(const Json::Value &events, int from, int to, bool keepAll)
{
    Json::Value result(Json::arrayValue);
    if (!events.isArray()) {
        return result;
    }
    for (const Json::Value &event : events) {
        // 64-bit: the defaults of missing times are the int extremes, whose difference overflows int.
        const qint64 start = JsonIn(event, "startTime", 2147483647);
        const qint64 stop = JsonIn(event, "stopTime", -2147483647 - 1);
        const double size = JsonIn(event, "eventSize", 0.0);
        const qint64 lo = qMax(start, qint64(from));
        const qint64 hi = qMin(qint64(to), stop);
        if (!keepAll && !(start < to && from < stop && lo < hi)) {
            continue;
        }
        Json::Value kept = event.isObject() ? event : Json::Value(Json::objectValue);
        kept["startTime"] = Json::Int64(lo);
        kept["stopTime"] = Json::Int64(hi);
        kept["offsetTime"] = Json::Int64(lo - start);
        // An event without duration (kept only with keepAll) has no share of its size.
        kept["eventSize"] = stop != start ? double(hi - lo) / double(stop - start) * size : 0.0;
        result.append(kept);
    }
    return result;
}

// ---- Names and ids --------------------------------------------------------------------------

QString RecUtils::GetRecDownloadFormat(REC_EVENT_TYPE type)
{
    static const QString kMp4 = QStringLiteral(".mp4");
    if (type != REC_EVENT_RECORDING) {
        return kMp4;
    }
    BorvSessionData *session = GlobalStore::GetSession();
    const QString format = session ? session->GetStrData(QStringLiteral("EVT_DOWNLOAD_FORMAT"), QString()).toLower()
                                   : QString();
    // The server names the extension; only a plain one (".avi") may become part of a file name.
    static const QRegularExpression kPlain(QStringLiteral("^\\.[a-z0-9]{1,8}$"));
    if (format.isEmpty() || !kPlain.match(format).hasMatch()) {
        return kMp4;
    }
    return format;
}

QString RecUtils::GetDownloadName(QString name, unsigned int startTime, REC_EVENT_TYPE type)
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    const QString date = time ? time->GetDateTimeString(startTime, QStringLiteral("yyyyMMdd")) : QString();
    const QString clock = time ? time->GetDateTimeString(startTime, QStringLiteral("hhmmss")) : QString();
    return QStringLiteral("%1 - %2 - %3%4")
        .arg(RecUtilsFile::FileNamePart(name), date, clock, GetRecDownloadFormat(type));
}

QString RecUtils::GetDownloadName(QModelIndex index)
{
    return GetDownloadName(index.data(REC_ROLE_DOWNLOAD_NAME).toString(), index.data(REC_ROLE_START_TIME).toUInt(),
                           static_cast<REC_EVENT_TYPE>(index.data(REC_ROLE_EVENT_TYPE).toInt()));
}

QString RecUtils::GetRecUniqueId(int crvId, int id, int archId)
{
    return QStringLiteral("%1_%2_%3").arg(crvId).arg(id).arg(archId);
}

QString RecUtils::GetRecUniqueId(const QModelIndex &index)
{
    return GetRecUniqueId(index.data(REC_ROLE_PLAY_CRV_ID).toInt(), index.data(REC_ROLE_ID).toInt(),
                          index.data(REC_ROLE_ARCH_ID).toInt());
}

QString RecUtils::GetRecUniqueId(const QStandardItem *item)
{
    if (!item) {
        return QString();
    }
    return GetRecUniqueId(item->data(REC_ROLE_PLAY_CRV_ID).toInt(), item->data(REC_ROLE_ID).toInt(),
                          item->data(REC_ROLE_ARCH_ID).toInt());
}

// ---- Playback log and push updates ---------------------------------------------------------

void RecUtils::LogPlayRec(const QModelIndex &index)
{
    const int crvId = index.data(REC_ROLE_CRV_ID).toInt();
    const int mountId = index.data(REC_ROLE_MOUNT_ID).toInt();
    const int archId = index.data(REC_ROLE_ARCH_ID).toInt();
    const QString recName = index.data(REC_ROLE_FILE_NAME).toString().section(QLatin1Char('/'), -1);
    BorvServerList *servers = GlobalStore::GetServerList();
    const QString serverName = servers ? servers->GetServName(crvId, false, false) : QString();
    if (mountId > 0) {
        BorvSrcList *srcList = GlobalStore::GetSrcList();
        UserLogger::SendLog(REC_LOG_PLAY_MOUNTED, crvId, srcList ? srcList->GetMountName(mountId) : QString(),
                            recName, QString(), QString());
    } else if (archId > 0) {
        BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
        UserLogger::SendLog(REC_LOG_PLAY_ARCHIVED, crvId, arch ? arch->GetTaskName(archId) : QString(), recName,
                            QString(), QString());
    } else {
        UserLogger::SendLog(REC_LOG_PLAY, crvId, recName, QString(), QString(), QString());
        if (crvId != 0) {
            UserLogger::SendLog(REC_LOG_PLAY_ON_HOST, 0, recName, QString(), serverName, QString());
        }
    }
}

QList<QString> RecUtils::UpdateRecBkmList(const Json::Value &data, QHash<QString, QStandardItem *> &items)
{
    QList<QString> updated;
    const Json::Value &bookmark = VTRYJson::MemberOrNull(data, "bookmark");
    const bool container = bookmark.isObject() || bookmark.isArray();
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Received messages (%d)", container ? int(bookmark.size()) : 0);
    if (!container) {
        return updated;
    }
    for (const Json::Value &member : bookmark) {
        if (!member.isArray()) {
            continue;
        }
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Update bookmark records (%d)", int(member.size()));
        for (const Json::Value &update : member) {
            // Without "crvId" the id matches nothing (-2 is no server).
            const QString id = GetRecUniqueId(JsonIn(update, "crvId", -2), JsonIn(update, "eventId", 0),
                                              JsonIn(update, "archId", 0));
            QStandardItem *item = items.value(id, nullptr);
            if (!item) {
                continue;
            }
            item->setData(BookmarkUtils::GetBookmarkList(VTRYJson::MemberOrNull(update, "bookmark")),
                          REC_ROLE_BKM_LIST);
            item->setData(JsonIn(update, "bookmarkCount", 0), REC_ROLE_BKM_COUNT);
            updated.append(id);
        }
    }
    return updated;
}

// ---- Labels ----------------------------------------------------------------------------------

int RecUtils::GetCustomLabelCnt(const QList<RecLabel> &labels)
{
    int count = 0;
    for (const RecLabel &label : labels) {
        count += label.categ == RecLabel::LABEL_CATEG_CUSTOM ? 1 : 0;
    }
    return count;
}

int RecUtils::GetAvailCustLabelType(const QList<RecLabel> &labels)
{
    if (GetCustomLabelCnt(labels) >= RecLabel::kMaxCustomLabels) {
        return 0;
    }
    if (labels.isEmpty()) {
        return 1;
    }
    quint32 free = 0xFFFFFFFFu;
    for (const RecLabel &label : labels) {
        if (label.categ == RecLabel::LABEL_CATEG_CUSTOM) {
            free &= ~quint32(label.type);
        }
    }
    return static_cast<int>(free & (~free + 1u));
}

bool RecUtils::LabelModeBtnLessThan(MultiSelectModeBtn *a, MultiSelectModeBtn *b)
{
    if (!a || !b) {
        return a != nullptr && b == nullptr;
    }
    const int modeA = a->GetMode();
    const int modeB = b->GetMode();
    if ((modeA < 0) != (modeB < 0)) {
        return modeA > 0;
    }
    const int byText = QString::compare(a->GetModeStr(), b->GetModeStr(), Qt::CaseSensitive);
    if (byText != 0) {
        return byText < 0;
    }
    return std::abs(qint64(modeA)) < std::abs(qint64(modeB));
}
