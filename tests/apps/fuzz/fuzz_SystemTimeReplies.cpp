// The time tab's reader on arbitrary JSON: the value as a "TimeGet" reply (and, when it is an
// array of two, each element swapped for the value itself), the settings it gives sent back as
// a save in either mode, and the value as a failed call's reply. Whatever the reply holds, an
// accepted one is an array of exactly two, the zones and texts stay within their bounds, the
// time parts within a day, and a save carries the members of its mode only.
#include <cstddef>
#include <cstdint>

#include "apps/system/SysTimeReader.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

void Check(const Json::Value &reply)
{
    SysTimeSettings read;
    if (!SysTimeReader::Read(reply, read)) {
        Require(!reply.isArray() || reply.size() != 2);
        return;
    }
    Require(reply.isArray() && reply.size() == 2);
    Require(read.zones.size() <= SysTimeReader::kMaxZones);
    for (const SysTimeZone &zone : read.zones)
        Require(zone.display.size() <= SysTimeReader::kMaxText && zone.value.size() <= SysTimeReader::kMaxText);
    Require(read.date.size() <= SysTimeReader::kMaxText && read.server.size() <= SysTimeReader::kMaxText &&
            read.timezone.size() <= SysTimeReader::kMaxText);
    Require(read.hour >= 0 && read.hour <= 23 && read.minute >= 0 && read.minute <= 59 && read.second >= 0 &&
            read.second <= 59);
    for (bool manual : {true, false}) {
        SysTimeForm form;
        form.timezone = read.timezone;
        form.manual = manual;
        form.date = SysTimeReader::ParseDate(read.date);
        form.hour = read.hour;
        form.minute = read.minute;
        form.second = read.second;
        form.changeTime = true;
        form.server = SysTimeReader::ServerValue(read.server, read.server);
        const Json::Value setting = SysTimeReader::TimeSetting(form);
        Require(setting.isMember("timezone") && setting.isMember("enable_ntp"));
        Require(setting.isMember("date") == manual && setting.isMember("server") == !manual);
    }
    SysTimeReader::PlainClockText(QDateTime(SysTimeReader::ParseDate(read.date), QTime(read.hour, read.minute)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    Check(value);
    if (value.isArray() && value.size() == 2) {
        Json::Value first = value;
        first[0] = value;
        Check(first);
        Json::Value second = value;
        second[1] = value;
        Check(second);
    }
    SysTimeReader::Answered(value);
    return 0;
}
