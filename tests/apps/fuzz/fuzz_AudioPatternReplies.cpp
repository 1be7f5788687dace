// A "List" or "Upload" reply of any shape through the audio pattern controller: a list is cached
// only when its total matches its array, the record count is -1 otherwise and the old list
// stays; every lookup by id stays inside the counted records; the column texts, the unique
// names and an "Upload" answer come out of any record without an escaping exception.
#include <json/json.h>

#include <QSignalSpy>

#include <cstddef>
#include <cstdint>

#include "apps/audio/AudioPatternController.h"
#include "apps/audio/AudioPatternRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/audio/AudioPatternInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value before = value;
    AudioPatternController controller(3, nullptr);
    Json::Value old(Json::objectValue);
    old["total"] = 1;
    old["audioPattern"].append(Json::Value(Json::objectValue))["id"] = 424242;
    controller.ListCallback(true, old, Json::Value(), {});
    controller.ListCallback(true, value, Json::Value(), {});
    const int count = controller.GetRecordCount();
    const Json::Value &records = controller.GetAudioData();
    Require(records.isArray());
    if (count < 0) {
        Require(records.size() == 1u && records[0]["id"].asInt() == 424242);
    } else {
        Require(count == int(records.size()) && count <= AudioPatternRules::kMaxRecords);
    }
    if (count < 0) {
        Require(controller.GetJsonParamById(424242).isNull());
    }
    for (const Json::Value &record : records) {
        AudioPatternInfo info;
        info.id = JsonIn(record, "id", 0);
        controller.GetAdoPatternInfo(info);
        Require(info.serverId == 3);
        AudioPatternRules::NameText(record);
        AudioPatternRules::DescriptionText(record);
        AudioPatternRules::DurationText(JsonIn(record, "length", 0));
    }
    AudioPatternRules::UniqueNames(records, JsonIn(value, "total", -1));

    QSignalSpy uploaded(&controller, &AudioPatternController::SigUploadDone);
    controller.UploadCallback(true, value, Json::Value(), {});
    Require(uploaded.count() == 1);
    Require(value == before);
    return 0;
}
