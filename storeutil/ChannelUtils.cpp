#include "storeutil/ChannelUtils.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/SourceStoreBridge.h"

namespace ChannelUtilsFile {

bool FillChannel(int serverId, LayoutChnConf &conf, const Json::Value &item, bool allowGroup)
{
    if (!item.isObject()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Layout channel is not an object.");
        return false;
    }
    const SourceStoreBridge *stores = SourceStoreBridge::Get();
    const int camId = JsonIn(item, "id", 0);
    const int itemType = JsonIn(item, "itemType", -2);
    conf.itemName = QString::fromStdString(JsonIn(item, "itemName", ""));
    conf.status = JsonIn(item, "status", 0);

    const Json::Value &members = VTRYJson::MemberOrNull(item, "grpCamList");
    if (itemType == LAYOUT_ITEM_CAM_GROUP && members.isArray() && !members.empty()) {
        if (!allowGroup) {
            VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "Nested camera group member list ignored.");
        } else {
            for (Json::ArrayIndex i = 0; i < members.size(); ++i) {
                const Json::Value &member = members[i];
                LayoutChnConf sub;
                if (!FillChannel(JsonIn(member, "crvId", 0), sub, member, false)) {
                    continue;
                }
                if (stores->IsRegionSupported(sub.fisheyeRegion.mountType, sub.fisheyeRegion.type)) {
                    conf.grpChnMap.insert(static_cast<int>(i), sub);
                }
            }
        }
    }

    conf.keepAlive = JsonIn(item, "keepAlive", 0) != 0;
    conf.presetList.clear();
    conf.patrolList.clear();

    bool allowed;
    if (itemType == LAYOUT_ITEM_IOMODULE) {
        allowed = JsonIn(item, "digitalOut", 0) > 0 && JsonIn(item, "digitalOutAccess", false);
    } else {
        const BorvDevInfo cam = GlobalStore::GetSrcList()->GetCamInfo(serverId, 0, camId, 0);
        allowed = JsonIn(item, "digitalOut", 0) > 0 && (cam.privilege & 16);
    }
    conf.digitalOutMap.clear();
    conf.hasDigitalOut = allowed;
    const Json::Value &outs = VTRYJson::MemberOrNull(item, "digitalOutList");
    if (allowed && outs.isArray()) {
        for (Json::ArrayIndex k = 0; k < outs.size(); ++k) {
            const Json::Value &o = outs[k];
            DigitalOutInfo info;
            info.idx = JsonIn(o, "idx", 0);
            info.currentState = JsonIn(o, "current_state", 0);
            info.normalState = JsonIn(o, "normal_state", 0);
            info.keepSetting = JsonIn(o, "keep_setting", false);
            info.triggerState = JsonIn(o, "trigger_state", false);
            info.name = QString::fromStdString(JsonIn(o, "name", ""));
            conf.digitalOutMap.insert(static_cast<int>(k), info);
        }
    }

    FillMediaInfoByJson(serverId, conf, item);

    const BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
    const QMap<int, PtzPresetInfo> presets = extra->GetPresetMap(serverId, camId);
    for (auto it = presets.constBegin(); it != presets.constEnd(); ++it) {
        conf.presetList.append(qMakePair(it.value().name, it.key()));
    }
    const QMap<int, PtzPatrolInfo> patrols = extra->GetPatrolMap(serverId, camId);
    for (auto it = patrols.constBegin(); it != patrols.constEnd(); ++it) {
        conf.patrolList.append(qMakePair(it.value().name, it.key()));
    }
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3,
             "======= [CrvId:%d][CamId:%d][itemtype:%d][Name:%s %s] ========", conf.serverId, conf.cameraId,
             static_cast<int>(conf.itemType), conf.cameraName.toUtf8().constData(),
             conf.itemName.toUtf8().constData());
    return true;
}

QList<int> ToIdList(const QString &text, bool keepZero)
{
    QList<int> ids;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.toInt(&ok, 10);
        if (ok && (v > 0 || (keepZero && v == 0))) {
            ids.append(v);
        }
    }
    return ids;
}
}  // namespace ChannelUtilsFile

bool FillChannelInfoByJson(int serverId, LayoutChnConf &conf, const Json::Value &item)
{
    return ChannelUtilsFile::FillChannel(serverId, conf, item, true);
}

std::string GetChnPosListStr(int layoutType, const Json::Value &chnPosList)
{
    const Json::Value cells = (chnPosList.isArray() && !chnPosList.empty())
                                  ? chnPosList
                                  : SourceStoreBridge::Get()->GetLayoutChnPosList(layoutType);
    std::string text;
    if (!cells.isArray()) {
        return text;
    }
    for (const Json::Value &cell : cells) {
        if (!cell.isArray()) {
            continue;
        }
        for (const Json::Value &n : cell) {
            // isInt64() is the range check of asInt64(): integers above the signed 64-bit range
            // (and integral reals beyond it) are bad entries like texts, not a thrown error.
            if (!n.isInt64()) {
                continue;
            }
            if (!text.empty()) {
                text += ',';
            }
            text += std::to_string(n.asInt64());
        }
    }
    return text;
}

QList<int> ToDevIdList(QString text)
{
    return ChannelUtilsFile::ToIdList(text, false);
}

QList<int> ToCrvIdList(QString text)
{
    return ChannelUtilsFile::ToIdList(text, true);
}
