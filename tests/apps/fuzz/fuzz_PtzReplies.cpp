// The readers of the PTZ app's replies on arbitrary JSON: a "ListPreset" reply's presets and home
// binding (and the first free position over them), a patrol "Enum" reply's patrols with their
// presets written back as a "Save" would send them, and a deletion job's "pid" and "progress".
#include <cstddef>
#include <cstdint>

#include <json/json.h>

#include "apps/ptz/PtzAppPreset.h"
#include "apps/ptz/PtzReplyReader.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value &reply = VTRYJson::MemberOrNull(value, "data");

    const QList<PtzPresetInfo> presets = PtzReplyReader::ReadPresets(reply, 3, 7);
    FuzzSupport::Require(presets.size() <= PtzReplyReader::kMaxPresets);
    for (const PtzPresetInfo &preset : presets)
        FuzzSupport::Require(preset.crvId == 3 && preset.camId == 7 && !preset.isPatrol);
    const int free = PtzAppPreset::FirstFreePosition(presets);
    for (const PtzPresetInfo &preset : presets)
        FuzzSupport::Require(preset.position != free);
    (void)PtzReplyReader::ReadHomeBindPosition(reply);

    const QList<PtzPatrolInfo> patrols = PtzReplyReader::ReadPatrols(reply, 3, 7);
    FuzzSupport::Require(patrols.size() <= PtzReplyReader::kMaxPatrols);
    for (const PtzPatrolInfo &patrol : patrols) {
        FuzzSupport::Require(patrol.presets.size() <= PtzReplyReader::kMaxPresets);
        for (const PtzPresetInfo &preset : patrol.presets)
            FuzzSupport::Require(preset.isPatrol && preset.speed == patrol.speed);
        const Json::Value written = PtzReplyReader::PresetListToJson(patrol.presets);
        const QList<PtzPresetInfo> again = PtzReplyReader::JsonToPresetList(written, 3, 7, patrol.speed);
        FuzzSupport::Require(again == patrol.presets);
    }

    (void)PtzReplyReader::ReadDelPid(reply);
    (void)PtzReplyReader::ReadDelProgress(reply);
    return 0;
}
