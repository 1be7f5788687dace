// A pattern-list reply of any shape through the audio output's reader: the microphone and the
// separator always come first, at most kMaxPatterns patterns follow, every key is an audio source
// key, and reading never changes the reply.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/audio/AudioOutCtrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value before = value;
    const AudioOutCtrl::ItemList list = AudioOutCtrl::ParsePatternList(value);
    Require(list.size() >= 2 && list.size() <= 2 + AudioOutCtrl::kMaxPatterns);
    Require(list.at(0).second.value<AudioSourceInfo>().id == 0);
    Require(list.at(1).second.value<AudioSourceInfo>().id == -1);
    for (const auto &item : list)
        Require(item.second.userType() == qMetaTypeId<AudioSourceInfo>());
    Require(value == before);
    return 0;
}
