/*
 * Reads server replies defensively: values of the wrong type are refused or passed over.
 * ComputeVAMarks asks IsFrameDetected about each frame, notes where the answer changes and pairs
 * those points into regions.
 */
#include "apps/recording_player/RecPlayerReplies.h"

#include <json/json.h>

#include <algorithm>

#include "core/VTRYJson.h"

namespace RecPlayerRepliesFile {

// Share of the duration that marks must be apart: an hour, 3600000 ms, gives a gap of 14150 ms.
constexpr double kGapFactor = 0.003930817610062893;
constexpr int kPeopleCounting = 1;
// Frame ids and the start id are milliseconds; values beyond this are no time and are left out,
// so that the interval arithmetic cannot overflow.
constexpr qint64 kMaxId = qint64(1) << 53;

// A member that counts as set: true, or a number other than 0.
bool IsSet(const Json::Value &object, const char *key)
{
    const Json::Value &value = VTRYJson::MemberOrNull(object, key);
    if (value.isBool()) {
        return value.asBool();
    }
    if (value.isInt64()) {
        return value.asInt64() != 0;
    }
    if (value.isUInt64()) {
        return value.asUInt64() != 0;
    }
    if (value.isDouble()) {
        return value.asDouble() != 0.0;
    }
    return false;
}

// On failure `*out` keeps its old value.
bool ReadInt64(const Json::Value &object, const char *key, qint64 *out)
{
    const Json::Value &value = VTRYJson::MemberOrNull(object, key);
    if (!value.isInt64() || value.isBool()) {
        return false;
    }
    *out = value.asInt64();
    return true;
}

}  // namespace RecPlayerRepliesFile
using namespace RecPlayerRepliesFile;

bool RecPlayerReplies::ReadItemStatus(const Json::Value &data, int *status)
{
    static const Json::Value kRule = [] {
        Json::Value rule;
        VTRYJson::Parse(R"({"type":"object","required":{"itemStatus":"int"}})", rule);
        return rule;
    }();
    if (VTRYJson::Validate(kRule, data) != 0) {
        return false;
    }
    const Json::Value &value = data["itemStatus"];
    if (!value.isInt()) {
        return false;
    }
    *status = value.asInt();
    return true;
}

bool RecPlayerReplies::ReadFlushStopTime(const Json::Value &data, qint64 *stopTime)
{
    return ReadInt64(data, "stopTime", stopTime);
}

// Only the last result counts. A people counting result needs a set change or region member; any
// other object is a detection.
bool RecPlayerReplies::IsFrameDetected(const Json::Value &frame)
{
    const Json::Value &results = VTRYJson::MemberOrNull(frame, "result");
    if (!results.isArray() || results.empty()) {
        return false;
    }
    const Json::Value &last = results[results.size() - 1];
    if (!last.isObject()) {
        return false;
    }
    if (JsonIn(last, "type", 0) == kPeopleCounting) {
        return IsSet(last, "peopleInChange") || IsSet(last, "peopleInEnterRegion") ||
               IsSet(last, "peopleInExitRegion") || IsSet(last, "peopleOutChange");
    }
    return true;
}

// Even points start a region and odd ones end it, so `previous` is true while the last region is
// open.
RecVAMarks RecPlayerReplies::ComputeVAMarks(const Json::Value &data, qint64 durMs)
{
    RecVAMarks marks;
    durMs = std::max<qint64>(0, durMs);
    durMs = std::min(durMs, kMaxId);
    if (!ReadInt64(data, "startId", &marks.startId) || marks.startId < 0 || marks.startId > kMaxId) {
        marks.startId = 0;
    }
    marks.rangeEnd = marks.startId + durMs;
    const qint64 gap = static_cast<qint64>(static_cast<double>(durMs) * kGapFactor);
    const Json::Value &frames = VTRYJson::MemberOrNull(data, "ivaResult");
    if (!frames.isArray()) {
        return marks;
    }
    QList<qint64> &points = marks.points;
    bool previous = false;
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(frames.size(), kMaxFrameRecords);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &frame = frames[i];
        qint64 frameId = 0;
        // A skipped frame leaves `previous` alone, so it neither opens nor closes a region.
        if (!frame.isObject() || !ReadInt64(frame, "frameId", &frameId) || frameId < 0 || frameId > kMaxId) {
            continue;
        }
        const bool detected = IsFrameDetected(frame);
        if (detected == previous) {
            continue;
        }
        // With a gap of 100, a start at 1000 and an end at 1020 store 1000 and 1100. A new start
        // at 1150 is only 50 after that end, so the end is removed and the region goes on.
        if (detected && !points.isEmpty() && frameId - points.last() < gap) {
            points.removeLast();
        } else {
            const qint64 last = points.isEmpty() ? 0 : points.last();
            points.append(std::max(last + gap, frameId));
        }
        previous = detected;
    }
    // An unpaired start runs to the range's end: points 1000, 2000, 5000 with rangeEnd 9000 give
    // 1000 to 2000 and 5000 to 9000.
    for (int i = 0; i < points.size(); i += 2) {
        const qint64 to = i + 1 < points.size() ? points[i + 1] : marks.rangeEnd;
        marks.regions.append(qMakePair(points[i], to));
    }
    return marks;
}
