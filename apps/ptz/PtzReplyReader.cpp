/*
 * Turns the JSON of PTZ server replies into preset and patrol records, and a preset list back into
 * JSON. The two preset readers and the patrol reader share one loop: walk the array until the
 * input ends or enough records are kept, and give each absent field a default through JsonIn. A
 * patrol's nested presets go through JsonToPresetList, which stamps them with values of the
 * patrol. Nothing is stored between calls, so they may come in any order.
 */
#include "apps/ptz/PtzReplyReader.h"

#include <json/json.h>

#include "core/VTRYJson.h"

namespace PtzReplyReaderFile {

// Returns a reference in both cases, the fallback being one shared static empty array, so callers
// can loop without a type check. Treat the result as valid only as long as object lives.
const Json::Value &Array(const Json::Value &object, const char *key)
{
    static const Json::Value kEmpty(Json::arrayValue);
    const Json::Value &member = VTRYJson::MemberOrNull(object, key);
    return member.isArray() ? member : kEmpty;
}

QString Utf8(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

}  // namespace PtzReplyReaderFile

QList<PtzPresetInfo> PtzReplyReader::ReadPresets(const Json::Value &data, int crvId, int camId)
{
    using namespace PtzReplyReaderFile;
    QList<PtzPresetInfo> out;
    const Json::Value &presets = Array(data, "presets");
    // The bound counts kept records, not entries read: of 5000 entries with 1000 that are no
    // objects, all 4000 objects are kept.
    for (Json::ArrayIndex i = 0; i < presets.size() && out.size() < kMaxPresets; ++i) {
        const Json::Value &item = presets[i];
        if (!item.isObject()) {
            continue;
        }
        PtzPresetInfo info;
        info.crvId = crvId;
        info.camId = camId;
        info.id = JsonIn(item, "id", 0);
        info.name = Utf8(item, "name");
        info.position = JsonIn(item, "position", 0);
        info.speed = JsonIn(item, "speed", 3);
        info.type = JsonIn(item, "type", 0);
        out.append(info);
    }
    return out;
}

int PtzReplyReader::ReadHomeBindPosition(const Json::Value &data)
{
    return JsonIn(data, "homeBindPosition", -1);
}

QList<PtzPresetInfo> PtzReplyReader::JsonToPresetList(const Json::Value &list, int crvId, int camId,
                                                      int speed)
{
    QList<PtzPresetInfo> out;
    if (!list.isArray()) {
        return out;
    }
    for (Json::ArrayIndex i = 0; i < list.size() && out.size() < kMaxPresets; ++i) {
        const Json::Value &item = list[i];
        if (!item.isObject()) {
            continue;
        }
        // The id is not read here, so it keeps the default of PtzPresetInfo. A "speed" inside the
        // item is ignored in favour of the argument.
        PtzPresetInfo info;
        info.crvId = crvId;
        info.camId = camId;
        info.name = PtzReplyReaderFile::Utf8(item, "name");
        info.position = JsonIn(item, "position", 0);
        info.type = JsonIn(item, "type", 0);
        info.speed = speed;
        info.isPatrol = true;
        out.append(info);
    }
    return out;
}

QList<PtzPatrolInfo> PtzReplyReader::ReadPatrols(const Json::Value &data, int crvId, int camId)
{
    using namespace PtzReplyReaderFile;
    QList<PtzPatrolInfo> out;
    const Json::Value &patrols = Array(data, "patrol");
    for (Json::ArrayIndex i = 0; i < patrols.size() && out.size() < kMaxPatrols; ++i) {
        const Json::Value &item = patrols[i];
        if (!item.isObject()) {
            continue;
        }
        PtzPatrolInfo info;
        info.id = JsonIn(item, "id", 0);
        info.name = Utf8(item, "name");
        info.speed = JsonIn(item, "speed", 3);
        info.stayTime = JsonIn(item, "stayTime", 5);
        // Needs info.speed to be read already: a patrol without "speed" hands its default of 3 to
        // each of its presets.
        info.presets = JsonToPresetList(VTRYJson::MemberOrNull(item, "presetList"), crvId, camId, info.speed);
        out.append(info);
    }
    return out;
}

Json::Value PtzReplyReader::PresetListToJson(const QList<PtzPresetInfo> &presets)
{
    // Starting as an array makes an empty preset list come out as [] and not as null.
    Json::Value out(Json::arrayValue);
    for (const PtzPresetInfo &preset : presets) {
        Json::Value item(Json::objectValue);
        item["name"] = preset.name.toStdString();
        item["position"] = preset.position;
        item["type"] = preset.type;
        out.append(item);
    }
    return out;
}

int PtzReplyReader::ReadDelPid(const Json::Value &data)
{
    return JsonIn(data, "pid", -1);
}

int PtzReplyReader::ReadDelProgress(const Json::Value &data)
{
    return JsonIn(data, "progress", 0);
}

// Two counts go to KeptOf. With 10 entries, 2 of them no objects, kept is 8, below a bound of
// 4096, so 10 and 10 are passed and no loss shows. With 5000 objects kept stops at 4096, so 5000
// and 4096 are passed.
ListReplyCut PtzReplyReader::ListCut(const ListReplyCut &parsed, const Json::Value &data, const char *key, int kept,
                                     int bound)
{
    const Json::Value &list = VTRYJson::MemberOrNull(data, key);
    const size_t listed = list.isArray() ? list.size() : 0;
    // Records that are no object are skipped, not cut: a list is cut only where its bound stopped it.
    return parsed.KeptOf(listed, kept >= bound ? static_cast<size_t>(kept) : listed);
}
