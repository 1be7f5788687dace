#pragma once
// Readers of the PTZ app's server replies, which are outside input: a member of the wrong type
// counts as missing (its default), a record that is no object is skipped, and the counts are
// bounded (kMaxPresets presets of a list, kMaxPatrols patrols of kMaxPresets presets each).

#include <QList>

#include "store/PtzPatrolInfo.h"
#include "store/PtzPresetInfo.h"
#include "webapi/ListReplyCut.h"

namespace Json {
class Value;
}

class PtzReplyReader
{
public:
    static constexpr int kMaxPresets = 4096;
    static constexpr int kMaxPatrols = 1024;

    // "presets" of a "ListPreset" reply, in reply order, with the camera's server and id.
    static QList<PtzPresetInfo> ReadPresets(const Json::Value &data, int crvId, int camId);
    // "homeBindPosition" of the same reply, -1 when missing.
    static int ReadHomeBindPosition(const Json::Value &data);
    // "patrol" of an "Enum" reply; a patrol's presets carry its speed and the patrol flag.
    static QList<PtzPatrolInfo> ReadPatrols(const Json::Value &data, int crvId, int camId);
    // A patrol's "presetList" as the patrol record holds it.
    static QList<PtzPresetInfo> JsonToPresetList(const Json::Value &list, int crvId, int camId, int speed);
    // Name, position and type of each preset, in order (what "Save" sends).
    static Json::Value PresetListToJson(const QList<PtzPresetInfo> &presets);
    // What a list of the reply ("presets", "patrol") lost to the parse's bound or to bound, read
    // kept long; parsed is what the parse noted of the reply (ListReplyCut::OfDelivering).
    static ListReplyCut ListCut(const ListReplyCut &parsed, const Json::Value &data, const char *key, int kept,
                                int bound);
    // "pid" of a "DelPreset" reply, -1 when missing.
    static int ReadDelPid(const Json::Value &data);
    // "progress" of a "GetDelProgress" reply, 0 when missing.
    static int ReadDelProgress(const Json::Value &data);
};
