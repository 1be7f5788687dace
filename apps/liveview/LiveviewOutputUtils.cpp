#include "apps/liveview/LiveviewOutputUtils.h"

#include "core/VTRYJson.h"

QMap<int, DigitalOutInfo> LiveviewOutputUtils::OutputPortsOf(const QList<IOPortDevInfo> &ports)
{
    QMap<int, DigitalOutInfo> outputs;
    for (const IOPortDevInfo &port : ports) {
        if (port.ioType != kDigitalOutputPortType || port.idx < 0) {
            continue;
        }
        DigitalOutInfo info;
        info.idx = port.idx;
        info.name = port.name;
        info.currentState = port.currentState;
        info.normalState = port.normalState;
        info.keepSetting = port.keepSetting;
        info.triggerState = port.triggerState;
        outputs.insert(port.idx, info);
    }
    return outputs;
}

QList<QPair<QString, int>> LiveviewOutputUtils::ListedOutputs(const QMap<int, DigitalOutInfo> &outputs, bool filter,
                                                              int mask)
{
    QList<QPair<QString, int>> listed;
    for (const DigitalOutInfo &output : outputs) {
        const unsigned bit = 1u << (static_cast<unsigned>(output.idx) % 32u);
        if (filter && (static_cast<unsigned>(mask) & bit) == 0) {
            continue;
        }
        listed.append(qMakePair(output.name, output.idx));
    }
    return listed;
}

int LiveviewOutputUtils::KeyOfPort(const QMap<int, DigitalOutInfo> &outputs, int portIdx)
{
    for (auto it = outputs.constBegin(); it != outputs.constEnd(); ++it) {
        if (it->idx == portIdx) {
            return it.key();
        }
    }
    return -1;
}

LiveviewDoRequest LiveviewOutputUtils::StatusRequest(int camId)
{
    LiveviewDoRequest request;
    request.api = QStringLiteral("BORV.Vantory.DigitalOutput");
    request.method = QStringLiteral("Enum");
    request.params = Json::Value(Json::objectValue);
    request.params["camId"] = camId;
    return request;
}

LiveviewDoRequest LiveviewOutputUtils::TriggerRequest(LAYOUT_ITEM_TYPE itemType, int camId, int portIdx,
                                                      bool trigger)
{
    LiveviewDoRequest request;
    request.params = Json::Value(Json::objectValue);
    if (itemType == LAYOUT_ITEM_IOMODULE) {
        request.api = QStringLiteral("BORV.Vantory.IOModule");
        request.method = QStringLiteral("PortSetting");
        Json::Value port(Json::objectValue);
        port["idx"] = portIdx;
        port["trigger_state"] = trigger;
        request.params["id"] = camId;
        request.params["DIOdata"] = Json::Value(Json::arrayValue);
        request.params["DIOdata"].append(port);
        return request;
    }
    request.api = QStringLiteral("BORV.Vantory.DigitalOutput");
    request.method = QStringLiteral("Save");
    request.params["camId"] = camId;
    request.params["idx"] = portIdx;
    request.params["trigger_state"] = trigger;
    request.params["isCheckPriv"] = false;
    return request;
}

bool LiveviewOutputUtils::ApplyStatusReply(const Json::Value &reply, int portIdx, DigitalOutInfo &output)
{
    const Json::Value &list = VTRYJson::MemberOrNull(reply, "list");
    if (!list.isArray()) {
        return false;
    }
    bool found = false;
    for (const Json::Value &entry : list) {
        if (JsonIn(entry, "idx", 0) != portIdx) {
            continue;
        }
        output.currentState = JsonIn(entry, "current_state", -1);
        output.triggerState = JsonIn(entry, "trigger_state", false);
        output.normalState = JsonIn(entry, "normal_state", -1);
        found = true;
    }
    return found;
}

bool LiveviewOutputUtils::AudioOutAllowed(bool base, const LayoutChnConf &channel, int speakerStatus,
                                          bool camAudioOut)
{
    if (channel.lvInfo.speakerId <= 0) {
        return base;
    }
    switch (channel.itemType) {
    case LAYOUT_ITEM_IPSPEAKER_GRP:
        return true;
    case LAYOUT_ITEM_IPSPEAKER:
        return speakerStatus == 0;
    default:
        if (channel.lvInfo.pairedSpeakerEnabled) {
            return channel.audioOut && (camAudioOut || speakerStatus == 0);
        }
        return base;
    }
}
