// The live broadcast window's replies on arbitrary bytes, read apart from the window: the bytes
// parsed as JSON (or, when they are none, as the string value they are) as the "Load" reply (its
// setting) and as a camera's "stm_info" list (the stream profile items; the bytes' length says
// whether the camera has a third stream). A member of another type reads as its default; the
// profile list holds at most one item per entry and at most kMaxStreamProfiles, low-bandwidth
// ones only with a third stream, each named after one of the three profiles; nothing may throw.
#include <cstddef>
#include <cstdint>

#include <json/json.h>

#include "apps/livebroadcast/LiveBroadcastWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace {

using FuzzSupport::Require;

bool NamedProfile(const QString &text)
{
    for (StrTable::StringID id : {StrTable::camera_profile_high_quality, StrTable::camera_profile_balanced,
                                  StrTable::camera_profile_low_bandwidth}) {
        if (text.startsWith(StrTable::LoadStr(id) + QStringLiteral(" (")))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    const std::string bytes = FuzzSupport::Text(data, size);
    Json::Value value;
    if (VTRYJson::Parse(bytes, value) != 0)
        value = Json::Value(bytes);

    const LiveBroadcastWidget::LiveSetting setting = LiveBroadcastWidget::ReadSetting(value);
    if (!value.isObject()) {
        const LiveBroadcastWidget::LiveSetting defaults;
        Require(setting.camIdOnRec == defaults.camIdOnRec && setting.streamProfile == defaults.streamProfile &&
                setting.rtmpPath.isEmpty() && setting.key.isEmpty() && !setting.liveOn && !setting.connect);
    }
    Require(setting.rtmpPath.size() <= static_cast<int>(size) && setting.key.size() <= static_cast<int>(size));

    // The list itself, or the one of a camera record.
    const bool thirdStream = size % 2 == 1;
    const Json::Value none;
    const Json::Value &in = value;
    const Json::Value &list = in.isObject() ? in["stm_info"] : in.isArray() ? in : none;
    const QList<QPair<int, QString>> profiles = LiveBroadcastWidget::StreamProfiles(list, thirdStream);
    Require(profiles.size() <= static_cast<int>(list.isArray() ? list.size() : 0));
    Require(profiles.size() <= LiveBroadcastWidget::kMaxStreamProfiles);
    for (const QPair<int, QString> &profile : profiles) {
        Require(thirdStream || profile.first != 2);
        Require(NamedProfile(profile.second));
    }
    return 0;
}
