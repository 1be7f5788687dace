/*
 * Fills a grouped table from two sources: the camera record supplies the values, and the
 * capabilities of its model decide which rows can be ticked. Control runs through signals: Refresh
 * loads the record, its answer starts the capability load, and that answer makes SlotAddAttributes
 * build the groups. Both objects are created on first use and then shared by the methods here, but
 * the capability object's class depends on the loaded record, so the record must come first.
 * Export walks the finished model and reads each row's key and tick, so it needs no list of
 * settings of its own.
 */
#include "apps/camera/batch/CamAttributeTable.h"

#include <json/json.h>

#include <QDateTime>
#include <QStandardItemModel>
#include <QTimeZone>

#include "apps/camera/capability/CamDevAdvCap.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/capability/OnvifCapInfo.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/capability/UserDefinedCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "player/camera/CapRefreshParams.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/itemview/ItemViewUtils.h"

namespace CamAttributeTableFile {

QString Str(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

QString BoolText(bool value)
{
    return ToString(value);
}

// Looks up the current video type in the camera's own capability map; a type that is not in the
// map gives an empty default and so counts as not RTSP.
bool IsRtspCamera(const CamVideoInfo &video)
{
    return video.videoCaps.value(video.videoType) == QLatin1String("RTSP");
}

bool ServiceEnabled(ADDON_SERVICE service)
{
    BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    // With no status store the service counts as disabled, so rows that depend on it are left out.
    return status && status->IsServiceEnabled(service);
}

// A value the camera reports only when its bit of the check list is set.
QString Present(int checkList, int bit, const QString &value)
{
    // The bit is a position, not a mask: bit 6 tests the value 64. With a check list of 65 (64 +
    // 1), bits 0 and 6 show their values and bit 1 shows "--".
    return (checkList & (1 << bit)) ? value : QStringLiteral("--");
}

}  // namespace CamAttributeTableFile

CamAttributeTable::CamAttributeTable(QWidget *parent, BorvGroupTable::TABLE_MODE mode, const int &camId)
    : BorvBatchAttributeTable(parent, mode), m_camId(camId)
{
    // The model has to exist before setModel, and the header is set up after that, once the view
    // has columns to refer to.
    MakeModel();
    setModel(m_model);
    SetupHeader();
    // Qt::UserRole is kNameRole in column 0, which holds the name without the "*" mark; the tick
    // cells are made with the same role.
    SetSortingEnabled(true, Qt::UserRole, {});
}

void CamAttributeTable::SetupHeader()
{
    GetHeaderView()->SetColumnHeaderCheckable(kApplyColumn);
}

CamInfo *CamAttributeTable::GetCamInfo()
{
    // Created on the first call and parented to the table, so later callers share one record and
    // its signal is connected once.
    if (!m_camInfo) {
        m_camInfo = new CamInfo(this);
        m_camInfo->SetCamId(m_camId);
        connect(m_camInfo, &CamInfo::SigCamInfoRefresh, this, &CamAttributeTable::SlotCamInfoRefreshed);
    }
    return m_camInfo;
}

CameraCapInfo *CamAttributeTable::GetCapInfo()
{
    // The class is picked on the first call and kept. That call must therefore come after the
    // record has loaded; an earlier one would choose from a vendor and model that are not filled
    // in yet.
    if (!m_capInfo) {
        const CapRefreshParams params = GetCamInfo()->GetCapRefreshParams();
        // The generic-model test comes first, so such a camera gets the ONVIF class whatever the
        // later vendor test would say.
        if (IsGenericCamera(params.vendor, params.model) || IsOnvifCamera(params.vendor)) {
            m_capInfo = new OnvifCapInfo(this);
        } else if (IsUserDefinedCamera(params.vendor)) {
            m_capInfo = new UserDefinedCapInfo(this);
        } else {
            m_capInfo = new UpnpCapInfo(this);
        }
        // Direct connections run in the order they are made: the table's own SigRefreshed goes out
        // first, then the rows are added. A direct listener therefore still sees an empty table on
        // the first answer.
        connect(m_capInfo, &CameraCapInfo::SigRefreshed, this, &CamAttributeTable::SigRefreshed);
        connect(m_capInfo, &CameraCapInfo::SigRefreshed, this, &CamAttributeTable::SlotAddAttributes);
    }
    return m_capInfo;
}

void CamAttributeTable::Refresh()
{
    // Sent before the load starts, so that a listener can mask its page even if the answer arrives
    // at once.
    emit SigBeforeRefresh();
    GetCamInfo()->Refresh(false);
}

void CamAttributeTable::SlotCamInfoRefreshed()
{
    // The parameters are taken here, not in Refresh, because vendor and model are known only after
    // the record has answered. This is also where GetCapInfo can first choose its class correctly.
    const CapRefreshParams params = GetCamInfo()->GetCapRefreshParams();
    GetCapInfo()->Refresh(params);
}

void CamAttributeTable::SlotAddAttributes()
{
    if (m_model->rowCount() > 0) {
        // A second capability answer (a refetch) adds nothing: the table is filled once.
        return;
    }
    AddDeviceSetting();
    AddRecordSetting();
    AddLiveviewSetting();
    AddIntercomSetting();
    AddOptimizationSetting();
    AddEdgeRecordSetting();
    // The header's check state is worked out after the rows are in, since it depends on the tick
    // cells that were just added.
    GetHeaderView()->UpdateHeaderChecks(QModelIndex(), QModelIndex());
    SlotExpandAll();
    UpdateEmptyStyle();
}

QString CamAttributeTable::GetAttributeName(const QString &name, const bool &sameModel)
{
    return sameModel ? name + QStringLiteral("*") : name;
}

void CamAttributeTable::AddAttribute(const QModelIndex &group, const QString &name, const bool &sameModel,
                                     const bool &enabled, const QString &key, const QString &value)
{
    // An index that does not lead to an item gives null, and the row is then dropped without a
    // message.
    QStandardItem *parent = m_model->itemFromIndex(group);
    if (!parent) {
        return;
    }
    // The group item needs a second column for the tick cell that is appended beside the name.
    if (parent->columnCount() < 2) {
        parent->setColumnCount(2);
    }
    auto *nameItem = new QStandardItem;
    nameItem->setEditable(false);
    // QStandardItem keeps the edit and display text as one value, so this is also the text shown.
    // The "*" goes in here alone; kNameRole below keeps the plain name.
    nameItem->setData(GetAttributeName(name, sameModel), Qt::EditRole);
    nameItem->setData(int(Qt::AlignLeft), Qt::TextAlignmentRole);
    nameItem->setData(key, kKeyRole);
    nameItem->setData(name, kNameRole);
    if (enabled) {
        // An empty variant sets no colour, so the view uses its normal text colour.
        nameItem->setData(QVariant(), Qt::ForegroundRole);
        nameItem->setData(value, kValueRole);
    } else {
        nameItem->setData(QBrush(GetSkinInstance()->GetColor(
                              SKIN_MODULE::CAMERA, SKIN_CAMERA::CAM_ATTRIBUTE_TABLE_DISABLED_ATTRIBUTE_COLOR)),
                          Qt::ForegroundRole);
        // The value is dropped here, so callers can pass whatever the record holds without testing
        // for a disabled row themselves.
        nameItem->setData(QString(), kValueRole);
    }
    QStandardItem *apply = MakeApplyCell(enabled, Qt::UserRole);
    parent->appendRow({nameItem, apply});
}

void CamAttributeTable::AddDeviceSetting()
{
    using namespace CamAttributeTableFile;
    const QModelIndex group = AddGroup(Str(StrTable::camera_device_setting));
    CamInfo *info = GetCamInfo();
    CameraCapInfo *cap = GetCapInfo();
    const CamDeviceAdvInfo &adv = info->GetCamDeviceAdvInfo();
    const CamDevAdvCap *advCap = cap->GetCamDevAdvCap();
    // The flags below all start from this one: on a camera whose current video type is not RTSP,
    // the transport, keep-alive, codec, key frame and dynamic rows are grey even if the model
    // lists them.
    const bool rtsp = IsRtspCamera(info->GetCamVideoInfo());
    const bool protocol = rtsp && advCap && !advCap->rtspProtocolList.isEmpty();
    const bool keepAlive = rtsp && advCap && !advCap->rtspKeepAliveList.isEmpty();
    const bool codecOpt = rtsp && advCap && !advCap->codecOptimizationCap.isEmpty();
    // Both limits must be above 0, so a range of 0 to 10 leaves the key frame row disabled.
    const bool keyFrame = rtsp && advCap && advCap->keyFrameMax > 0 && advCap->keyFrameMin > 0;
    const bool dynamicGop = rtsp && advCap && advCap->hasDynamicGop;
    const bool dynamicFps = rtsp && advCap && advCap->hasDynamicFps;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Device settings of cam '%d': rtsp '%d', protocol '%d', keep-alive '%d', codec optimization '%d', "
             "key frame '%d', dynamic gop '%d', dynamic fps '%d'",
             m_camId, rtsp, protocol, keepAlive, codecOpt, keyFrame, dynamicGop, dynamicFps);
    QString keepAliveText;
    // The record stores a position in the model's list, not the text. With three methods, 0 to 2
    // are valid; -1 or 3 leaves the text empty instead of reading outside the list.
    if (advCap && adv.rtspKeepAlive >= 0 && adv.rtspKeepAlive < advCap->rtspKeepAliveList.size()) {
        keepAliveText = advCap->rtspKeepAliveList.at(adv.rtspKeepAlive);
    }
    const auto add = [&](StrTable::StringID name, bool sameModel, bool enabled, const char *key,
                         const QString &value) {
        AddAttribute(group, Str(name), sameModel, enabled, QString::fromLatin1(key), value);
    };
    add(StrTable::vtry_common_account_user_name, false, true, "blCamUserName", info->GetCamDeviceInfo().userName);
    // The mask is a fixed text and is not built from the record, so neither the password nor its
    // length appears in the table.
    add(StrTable::vtry_common_password, false, true, "blCamPasswd", QStringLiteral("***"));
    // Rows with an empty value stand for a whole set of settings that has no single text to show;
    // they can still be ticked.
    add(StrTable::camera_all_video_settings, true, true, "blAllVideoSettings", QString());
    // When the service is off the row is missing, not grey, so its key does not appear in the
    // exported mask either.
    if (ServiceEnabled(ADDON_SERVICE_IPSPEAKER)) {
        add(StrTable::camera_audio_setting, false, true, "blAudioSetting", QString());
    }
    add(StrTable::camera_transport_protocol, true, protocol, "blCamRtspProtocol", adv.rtspProtocol);
    add(StrTable::camera_keep_alive_method, false, keepAlive, "blCamRtspKeepAlive", keepAliveText);
    add(StrTable::camera_extra_data_label, false, rtsp, "blExtraDataSrc",
        Str(adv.extraDataSrc != 0 ? StrTable::camera_streaming : StrTable::rtsp_rtsp_path));
    add(StrTable::camera_codec_optimization, true, codecOpt, "blCamCodecOptimization", adv.codecOptimization);
    // An interval below 1 is shown as "--"; this affects the text alone, while the model's limits
    // decide whether the row can be ticked.
    add(StrTable::camera_gov_length, true, keyFrame, "blCamKeyFrameInterval",
        adv.keyFrameInterval < 1 ? QStringLiteral("--") : QString::number(adv.keyFrameInterval));
    add(StrTable::camera_dynamic_key_frame_interval, true, dynamicGop, "blCamDynamicGop", BoolText(adv.dynamicGop));
    add(StrTable::camera_dynamic_fps, true, dynamicFps, "blCamDynamicFps", BoolText(adv.dynamicFps));
    add(StrTable::camera_ptz_control, false, true, "blEnablePtzControl", BoolText(adv.enablePtzControl));
}

void CamAttributeTable::AddRecordSetting()
{
    using namespace CamAttributeTableFile;
    const QModelIndex group = AddGroup(Str(StrTable::camera_recording));
    CamInfo *info = GetCamInfo();
    const CamRecInfo &rec = info->GetCamRecInfo();
    const CamRecAdvInfo &recAdv = info->GetCamRecAdvInfo();
    const auto add = [&](const QString &name, bool sameModel, bool enabled, const char *key, const QString &value) {
        AddAttribute(group, name, sameModel, enabled, QString::fromLatin1(key), value);
    };
    const QString open = QStringLiteral("(");
    const QString close = QStringLiteral(")");
    add(Str(StrTable::recording_prerecording_time_before_event), false, true, "blCamPreRecTime", rec.preRecTime);
    add(Str(StrTable::recording_postrecording_time_after_event), false, true, "blCamPostRecTime", rec.postRecTime);
    // The name is joined from two translated strings as "name (unit)"; with rotation by date
    // switched off the stored number of days is hidden behind "--".
    add(Str(StrTable::camera_camera_rotate_by_date) + open + Str(StrTable::camera_camera_rotate_days) + close, false,
        true, "blCamRotByDate", rec.rotByDate ? rec.rotDays : QStringLiteral("--"));
    add(Str(StrTable::camera_camera_rotate_by_space) + open + Str(StrTable::vtry_common_size_gb) + close, false, true,
        "blCamRotBySpace", rec.rotBySpace ? rec.rotSpace : QStringLiteral("--"));
    // The storage path can be copied only while the record reports status 0; with another status
    // the row is grey and the path is not shown.
    add(Str(StrTable::camera_recording_storage), false, rec.recStorageStatus == 0, "blCamRecStoragePath",
        rec.recSharePath);
    // The two custom schedules share one label, so the digit is added to the name and to the key
    // to keep the rows apart.
    add(Str(StrTable::camera_customize_schedule_setting) + QStringLiteral("1"), true, true, "blCamCustomSchSetting1",
        QString());
    add(Str(StrTable::camera_customize_schedule_setting) + QStringLiteral("2"), true, true, "blCamCustomSchSetting2",
        QString());
    add(Str(StrTable::camera_cam_param_schedule), false, true, "blCamSchedule", QString());
    add(Str(StrTable::camera_schedule_recording_type_header), false, true, "blCamScheRecType", QString());
    add(Str(StrTable::camera_advanced_continuous_recording), true, true, "blCamAdvScheContRec", QString());
    add(Str(StrTable::camera_disable_recording_and_rotate), false, true, "blCamDisableRec",
        BoolText(recAdv.disableRec));
    add(Str(StrTable::camera_disable_audio_in_record), false, true, "blCamAudioDisableRec",
        BoolText(recAdv.audioDisableRec));
    add(Str(StrTable::camera_truncate_recording_time), false, true, "blCamRecTime", rec.recTime);
    add(Str(StrTable::camera_rotation_option), false, true, "blCamRotOption", recAdv.rotOption);
    add(Str(StrTable::camera_other_recording_type_header), true, true, "blCamOtherRecType", QString());
}

void CamAttributeTable::AddLiveviewSetting()
{
    using namespace CamAttributeTableFile;
    const QModelIndex group = AddGroup(Str(StrTable::vtry_common_common_liveview));
    CamInfo *info = GetCamInfo();
    const CamLiveviewInfo &live = info->GetCamLiveviewInfo();
    const QString videoType = info->GetCamVideoInfo().videoType;
    // The comparison is exact and covers these four names; with another type the buffering row is
    // still added, but grey.
    const bool buffering = videoType == QLatin1String("H.264") || videoType == QLatin1String("H.264+") ||
                           videoType == QLatin1String("H.265") || videoType == QLatin1String("H.265+");
    AddAttribute(group, Str(StrTable::camera_stream_profile), false, true, QStringLiteral("blCamLiveStreamSetting"),
                 QString());
    AddAttribute(group, Str(StrTable::camera_dynamic_stream_settings), true, true,
                 QStringLiteral("blCamAdvLiveSetting"), QString());
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // Without a source list, or when the list has no live view from the camera, the row is left
    // out and its key is absent from the mask.
    if (sources && sources->HasLvFromCam()) {
        AddAttribute(group, Str(StrTable::camera_video_source), false, true, QStringLiteral("blCamVideoSource"),
                     QString());
    }
    // The value mixes two forms: the number of seconds when buffering is on, and the word "false"
    // when it is off.
    AddAttribute(group, Str(StrTable::camera_enable_vdo_buf), false, buffering, QStringLiteral("blEnableLiveBuffering"),
                 live.enableLiveBuffering ? QString::number(live.liveBufferingSec) : QStringLiteral("false"));
}

void CamAttributeTable::AddIntercomSetting()
{
    using namespace CamAttributeTableFile;
    const QModelIndex group = AddGroup(Str(StrTable::camera_edit_intercom_settings));
    const CamIntercomInfo &intercom = GetCamInfo()->GetCamIntercomInfo();
    const CamDeviceCap *deviceCap = GetCapInfo()->GetCamDeviceCap();
    // One test decides for the whole group. If it fails, or the capability is null, the group
    // still appears, but with its rows grey.
    const bool enabled = deviceCap && deviceCap->deviceType == 128;
    const auto add = [&](StrTable::StringID name, bool sameModel, const char *key, const QString &value) {
        AddAttribute(group, Str(name), sameModel, enabled, QString::fromLatin1(key), value);
    };
    add(StrTable::camera_intercom_door_lock, true, "blCamDoorLock", QString());
    add(StrTable::camera_intercom_doorbell, true, "blCamDoorbell", QString());
    add(StrTable::camera_intercom_rex_button, true, "blCamRexBtn", QString());
    add(StrTable::axis_access_controller_access_time, true, "blCamAcsDuration", intercom.acsDuration);
    add(StrTable::camera_enable_doorbell_notification, false, "blCamEnableCallingNotify",
        BoolText(intercom.enableCallingNotify));
}

void CamAttributeTable::AddOptimizationSetting()
{
    using namespace CamAttributeTableFile;
    const QModelIndex group = AddGroup(Str(StrTable::camera_edit_optimization));
    const CamOptimizationInfo &opt = GetCamInfo()->GetCamOptimizationInfo();
    const CamOptimizationCap *cap = GetCapInfo()->GetCamOptimizationCap();
    // Bits of this list say which values the camera reported. They affect the text alone; whether
    // a row can be ticked comes from the model's capability.
    const int bits = opt.paramChkList;
    const auto add = [&](StrTable::StringID name, bool enabled, const char *key, const QString &value) {
        // The name is passed with sameModel set to true, so each row of this group carries the
        // "*".
        AddAttribute(group, Str(name), true, enabled, QString::fromLatin1(key), value);
    };
    // Tick and value are independent: with ntpCap set and bit 0 clear, the row can be ticked but
    // shows "--". An empty server name becomes one space, so a reported empty value differs from
    // both "--" and no value.
    add(StrTable::vtry_common_ntpdate_server, cap && cap->ntpCap, "blCamTimeServer",
        Present(bits, 0, opt.timeServer.isEmpty() ? QStringLiteral(" ") : opt.timeServer));
    add(StrTable::camera_cam_param_time_stamp, cap && cap->osdCap, "blCamOsdStatus", Present(bits, 6, opt.osdTimeStamp));
    add(StrTable::camera_cam_param_exposure_control, cap && !cap->exposureCtrlList.isEmpty(), "blCamExposureControl",
        Present(bits, 4, opt.expoCtrl));
    add(StrTable::camera_cam_param_day_night_mode, cap && !cap->exposureModeList.isEmpty(), "blCamExposureMode",
        Present(bits, 5, opt.dayNightMode));
    add(StrTable::camera_cam_param_vdo_mirror, cap && cap->mirrorCap, "blCamVideoMirror", Present(bits, 1, opt.mirror));
    add(StrTable::camera_cam_param_vdo_flip, cap && cap->flipCap, "blCamVideoFlip", Present(bits, 2, opt.flip));
    add(StrTable::camera_cam_param_vdo_rotation, cap && !cap->rotationList.isEmpty(), "blCamVideoRotation",
        Present(bits, 3, opt.rotation));
    // Either condition is enough: an interval already set on the camera keeps the row available
    // even when the model gives no restart time. The days are passed as hours, so 7 becomes 168
    // and is divided back to 7 for display.
    add(StrTable::camera_camera_force_restart, (cap && cap->forceRestartTime > 0) || opt.autoRestartInterval > 0,
        "blCamForceRestart", GetForceRestartVal(opt.restartDay * 24, opt.lastRestartTime, opt.autoRestartInterval));
}

void CamAttributeTable::AddEdgeRecordSetting()
{
    using namespace CamAttributeTableFile;
    // Tested before AddGroup, so a disabled service leaves no empty group heading behind.
    if (!ServiceEnabled(ADDON_SERVICE_EDGE_RECORDING)) {
        return;
    }
    const QModelIndex group = AddGroup(Str(StrTable::edge_storage_edge_recording));
    const CamRecCap *recCap = GetCapInfo()->GetCamRecCap();
    // Here the group and the row share one label; the model's edge storage capability decides
    // whether the row can be ticked.
    AddAttribute(group, Str(StrTable::edge_storage_edge_recording), true, recCap && recCap->hasEdgeStg,
                 QStringLiteral("blCamEdgeStorage"), QString());
}

QString CamAttributeTable::GetForceRestartVal(const int &hours, const QString &lastRestartTime, const int &interval)
{
    QString first = QStringLiteral("--");
    // Worked example: 168 hours, a restart at 02:05 local time and an interval of 3 give "7 day(s)
    // [02:05] 3"; 0 hours and interval 0 give "-- --". The division drops part days, so 36 hours
    // shows 1.
    if (hours > 0) {
        QDateTime time = QDateTime::fromString(lastRestartTime, Qt::ISODate);
        QString clock = QStringLiteral("--:--");
        if (time.isValid()) {
            // This relabels the parsed clock time as UTC without shifting it, and toLocalTime then
            // does the shift. Without it, a text that carries no zone would be taken as local time
            // and shown unconverted.
            time.setTimeSpec(Qt::UTC);
            const QDateTime local = time.toLocalTime();
            clock = QStringLiteral("%1:%2")
                        .arg(local.time().hour(), 2, 10, QLatin1Char('0'))
                        .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
        }
        first = QStringLiteral("%1 %2 [%3]")
                    .arg(QString::number(hours / 24), StrTable::LoadStr(StrTable::lumenbox_status_day), clock);
    }
    const QString second = interval <= 0 ? QStringLiteral("--") : QString::number(interval);
    return QStringLiteral("%1 %2").arg(first, second);
}

void CamAttributeTable::ExportToJson(Json::Value &out)
{
    // Starts as null, which JsonCpp turns into an object when the first key is written, so the
    // null test below tells whether the walk wrote a key.
    out["AttrConditionMask"] = Json::Value();
    ExportMaskRecursive(out["AttrConditionMask"], QModelIndex());
    if (out["AttrConditionMask"].isNull()) {
        // A table without rows, for example before the load has finished, still sends an empty
        // object and not null.
        out["AttrConditionMask"] = Json::Value(Json::objectValue);
    }
    GetCamInfo()->ExportToJson(out);
}

void CamAttributeTable::ExportMaskRecursive(Json::Value &mask, const QModelIndex &index)
{
    // An invalid index stands for the root, so the first call walks the groups and the nested
    // calls walk their rows.
    for (int row = 0; row < m_model->rowCount(index); ++row) {
        ExportMaskRecursive(mask, m_model->index(row, 0, index));
    }
    // The root has children but no data of its own, so there is nothing to write for it.
    if (!index.isValid()) {
        return;
    }
    const QString key = index.data(kKeyRole).toString();
    // A row without a key is no attribute; it is skipped after its children have been visited, so
    // they still reach the mask.
    if (key.isEmpty()) {
        return;
    }
    // The key sits in column 0 but the tick is in the apply column of the same row, hence the step
    // to the sibling cell.
    const QModelIndex cell = index.sibling(index.row(), kApplyColumn);
    // Unticked rows are written as false, not left out. A cell with no check state reads as 0,
    // which is Qt::Unchecked, and so also gives false.
    mask[key.toStdString()] = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

QModelIndex CamAttributeTable::FindAttribute(const QString &key) const
{
    return FindKeyRow(kKeyRole, key);
}
