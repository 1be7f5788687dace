// A pattern "List" reply of any shape through the audio pattern lister's reader: one record per
// array element up to the bound, each with the lister's server id, and a record counts as
// playable only with an id, a length and a name.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/camera/webapi/AudioPatternLister.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    QList<AudioPatternData> list;
    AudioPatternLister::ParsePatternList(list, value, 5);
    const Json::Value &patterns = VTRYJson::MemberOrNull(value, "audioPattern");
    const int expected = patterns.isArray() ? qMin<int>(int(patterns.size()), AudioPatternLister::kMaxPatterns) : 0;
    Require(list.size() == expected);
    for (const AudioPatternData &pattern : list) {
        Require(pattern.serverId == 5);
        Require(!pattern.IsValid() || (pattern.id > 0 && pattern.length > 0 && !pattern.name.isEmpty()));
    }
    return 0;
}
