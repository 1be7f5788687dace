// The intercom app's archive settings reply ("GetArchSetting") on arbitrary bytes, read apart
// from the window: the bytes parsed as JSON (or, when they are none, as the string value they
// are). A member of another type reads as its default; the three values are what the reply holds
// where it holds them in range of their types; nothing may throw.
#include <cstddef>
#include <cstdint>

#include <json/json.h>

#include "apps/intercom/IntercomArchWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes = FuzzSupport::Text(data, size);
    Json::Value value;
    if (VTRYJson::Parse(bytes, value) != 0)
        value = Json::Value(bytes);

    const IntercomArchWidget::ArchSetting setting = IntercomArchWidget::ReadArchSetting(value);
    const IntercomArchWidget::ArchSetting defaults;
    // A member that is not there, or is neither a number nor (the flag) a truth value, reads as
    // its default: days sent as text too.
    const Json::Value none;
    const Json::Value &in = value.isObject() ? value : none;
    const Json::Value &days = in["kept_days"];
    const Json::Value &limitBy = in["limit_by_num"];
    const Json::Value &limit = in["num_limit"];
    if (!days.isIntegral() || days.isBool())
        Require(setting.keptDays == defaults.keptDays);
    if (!limit.isIntegral() || limit.isBool())
        Require(setting.numLimit == defaults.numLimit);
    if (!limitBy.isBool() && limitBy.type() != Json::intValue)
        Require(setting.limitByNum == defaults.limitByNum);

    // What the page sends back reads the same (the days travel as text).
    const Json::Value params =
        IntercomArchWidget::SaveParams(7, QString::number(setting.keptDays), setting.limitByNum, setting.numLimit);
    Require(params["kept_days"].asString() == std::to_string(setting.keptDays));
    const IntercomArchWidget::ArchSetting again = IntercomArchWidget::ReadArchSetting(params);
    Require(again.limitByNum == setting.limitByNum && again.numLimit == setting.numLimit);
    return 0;
}
