// An "EnumSetting" reply of any shape through the two-way audio window's reader: a reply that
// breaks the rule leaves the setting as it was; an accepted one has at most kMaxGains gains, a
// list only when it has gains, and in range mode a loaded gain inside the range.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/audio/AudioGainSetting.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    AudioGainSetting setting;
    setting.loadedGain = QStringLiteral("untouched");
    if (!setting.Parse(value)) {
        Require(setting.loadedGain == QLatin1String("untouched") && setting.gains.isEmpty());
        return 0;
    }
    Require(setting.gains.size() <= AudioGainSetting::kMaxGains);
    Require(!setting.listMode || !setting.gains.isEmpty() || JsonIn(value, "total", 0) > 0);
    if (setting.rangeMode) {
        const int gain = setting.loadedGain.toInt();
        Require(setting.rangeMin <= setting.rangeMax && gain >= setting.rangeMin && gain <= setting.rangeMax);
    }
    return 0;
}
