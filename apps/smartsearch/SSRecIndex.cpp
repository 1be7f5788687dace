/*
 * Builds the JSON parameters of the camera, month and day requests and turns the replies into
 * plain values. A day reply goes through ReadDay, which hands single recordings to ParseRecData
 * and coverage pairs to ReadSpans, then sorts the recordings by start. The position and seek
 * methods work on that ascending list: MarkOf saves a position as values before a refresh,
 * KeepPosition finds it again in the new list, and TargetSeekTime and FindRecording look
 * recordings up by time.
 */
#include "apps/smartsearch/SSRecIndex.h"

#include <algorithm>

#include "core/VTRYJson.h"
#include "store/BorvDevInfo.h"
#include "store/sMediaInfo.h"
#include "storeutil/MediaInfoUtils.h"

namespace SSRecIndexFile {

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// A non-array or an index past the end yields a null value, so ReadSpans can take a malformed pair
// apart without checks of its own. The null is static because a reference to it leaves the
// function.
const Json::Value &ArrayAt(const Json::Value &array, Json::ArrayIndex i)
{
    static const Json::Value none;
    return array.isArray() && i < array.size() ? array[i] : none;
}

// The type check matters because size() of a JSON object counts its members; a non-array gives 0
// and the callers' loops do not run.
Json::ArrayIndex SizeOf(const Json::Value &array)
{
    return array.isArray() ? array.size() : 0;
}

// The day's coverage from run-length pairs [5-second blocks, flag], cut to the day.
void ReadSpans(const Json::Value &pairs, qint64 dayLength, QList<RecordingMap> *spans)
{
    // Seconds since the start of the day, moved on by gaps as well as by spans. With a day of
    // 86400, the pairs [12, 0] and [6, 1] skip 0 to 60 and append 60 to 90 with type 1.
    qint64 position = 0;
    const Json::ArrayIndex n = SizeOf(pairs);
    for (Json::ArrayIndex i = 0; i < n && position < dayLength && spans->size() < SSRecIndex::kMaxSpans;
         ++i) {
        const Json::Value &pair = pairs[i];
        const Json::Value &count = ArrayAt(pair, 0);
        const Json::Value &flag = ArrayAt(pair, 1);
        // A negative or non-integral count drops its pair and leaves position alone, so the next
        // pair starts where this one would have.
        if (!count.isIntegral() || count.isBool() || (count.isInt64() && count.asInt64() < 0)) {
            continue;
        }
        const quint64 blocks = count.isUInt64() ? count.asUInt64() : 0;
        // Compared before multiplying, so that a huge count cannot overflow: more blocks than the
        // day has seconds fill the day anyway.
        const qint64 span =
            blocks > quint64(dayLength) ? dayLength : qint64(blocks) * SSRecIndex::kSlotSeconds;
        const qint64 end = std::min(dayLength, position + span);
        // A flag that is not an integer counts as a gap, but its blocks still take up time.
        const int type = flag.isInt() && !flag.isBool() ? flag.asInt() : 0;
        if (type != 0 && end > position) {
            spans->append({int(position), int(end), type});
        }
        position = end;
    }
}

}  // namespace SSRecIndexFile


int SSRecIndex::RequestCameraId(const BorvDevInfo &camera)
{
    return camera.crvId != 0 ? camera.idOnRec : camera.id;
}

Json::Value SSRecIndex::CameraListParams(int cameraId)
{
    Json::Value params(Json::objectValue);
    params["blIncludeRecCnt"] = false;
    params["blIncludeAuInfo"] = false;
    params["blIncludeDeletedCam"] = true;
    params["blCameraIdChecked"] = true;
    params["basic"] = true;
    params["optimize"] = true;
    params["camIdList"] = cameraId;
    params["additional"] = "video";
    params["streamInfo"] = true;
    params["camStm"] = 1;
    params["fisheye"] = true;
    return params;
}

Json::Value SSRecIndex::MonthParams(const BorvDevInfo &camera, qint64 firstDay, int offsetMinutes)
{
    Json::Value element(Json::objectValue);
    element["crvId"] = camera.crvId;
    element["mountId"] = camera.mountId;
    element["camlist"].append(RequestCameraId(camera));
    Json::Value content(Json::arrayValue);
    content.append(element);
    Json::Value params(Json::objectValue);
    params["day_count"] = kMonthDays;
    params["timezoneOffset"] = offsetMinutes;
    // The value is sent unsigned, so a negative time is raised to 0 first; the conversion would
    // otherwise make it a huge number.
    params["start"] = Json::UInt64(std::max<qint64>(0, firstDay));
    // The camera list travels here as JSON text inside a string, while DayParams nests it as a
    // real array.
    params["content"] = VTRYJson::Write(content, true);
    return params;
}

Json::Value SSRecIndex::DayParams(const BorvDevInfo &camera, qint64 dayStart, qint64 dayEnd)
{
    Json::Value element(Json::objectValue);
    element["crvId"] = camera.crvId;
    element["mountId"] = camera.mountId;
    element["camGrpId"] = 0;
    element["camList"].append(RequestCameraId(camera));
    Json::Value params(Json::objectValue);
    params["from"] = Json::Int64(dayStart);
    params["to"] = Json::Int64(dayEnd);
    params["recording"] = true;
    params["content"].append(element);
    return params;
}

bool SSRecIndex::ReadMonth(const Json::Value &reply, QVector<bool> *days, qint64 *firstDay)
{
    const Json::Value &flags = VTRYJson::MemberOrNull(reply, "available_day");
    // Checked before the fill, so a short reply leaves the caller's earlier days in place. Entries
    // past kMonthDays are ignored.
    if (SSRecIndexFile::SizeOf(flags) < Json::ArrayIndex(kMonthDays)) {
        return false;
    }
    days->fill(false, kMonthDays);
    for (int i = 0; i < kMonthDays; ++i) {
        const Json::Value &flag = flags[Json::ArrayIndex(i)];
        (*days)[i] = flag.isInt() && !flag.isBool() && flag.asInt() == 1;
    }
    *firstDay = JsonIn(reply, "search_time", 0LL);
    return true;
}

// Fields are filled in before the length is known, so info is partly written even when the result
// is false; ReadDay drops it then.
bool SSRecIndex::ParseRecData(const Json::Value &rec, qint64 dayEnd, SSEventInfo &info)
{
    if (!rec.isObject()) {
        return false;
    }
    info.archived = JsonIn(rec, "archived", false);
    info.audioFormat = SSRecIndexFile::Text(rec, "audio_format");
    info.frameCount = JsonIn(rec, "frameCount", 0);
    const int onServer = JsonIn(rec, "id_on_RecServer", 0);
    // The recording server's id wins when there is one; 0 stands for none.
    info.recordingId = onServer != 0 ? onServer : JsonIn(rec, "id", 0);
    info.archiveId = 0;
    info.imageHeight = JsonIn(rec, "img_height", 0);
    info.imageWidth = JsonIn(rec, "img_width", 0);
    info.stillRecording = JsonIn(rec, "is_recording", false);
    info.name = SSRecIndexFile::Text(rec, "name");
    info.recordingType = JsonIn(rec, "record_type", 0);
    info.start = JsonIn(rec, "startTime", 0LL);
    info.stop = JsonIn(rec, "stopTime", 0LL);
    info.videoType = MapVideoType(static_cast<VIDEO_TYPE>(JsonIn(rec, "video_type", 0)));
    const long long kb = JsonIn(rec, "event_size", 0LL);
    // The bound keeps the product in 64 bits: 2^53 KB times 1024 would be 2^63, one more than the
    // largest value. Sizes outside the range become 0.
    info.size = kb > 0 && kb < (Q_INT64_C(1) << 53) ? kb * 1024 : 0;
    // The lag comes off before the cut to dayEnd. With dayEnd 1000 and a reported stop of 1010,
    // the stop becomes 980; cutting first would give 970.
    if (info.stillRecording) {
        info.stop = std::max(info.stop - kRecordingLag, info.start);
    }
    info.stop = std::min(info.stop, dayEnd);
    // The start is not cut to the day, so a recording begun the day before keeps its real start
    // and its full length is measured.
    return info.stop - info.start > kShortest;
}

SSRecIndex::Day SSRecIndex::ReadDay(const Json::Value &content, const Json::Value &reply, int cameraId,
                                    const QString &cameraName, qint64 dayStart, qint64 dayEnd)
{
    Day day;
    const Json::Value &cameras = VTRYJson::MemberOrNull(reply, "cameras");
    const qint64 dayLength = std::max<qint64>(0, dayEnd - dayStart);
    // The request's list serves only as a limit here: reply entries beyond the cameras asked for
    // are not read.
    const Json::ArrayIndex elements = std::min(SSRecIndexFile::SizeOf(content), SSRecIndexFile::SizeOf(cameras));
    for (Json::ArrayIndex c = 0; c < elements; ++c) {
        const Json::Value &sections = cameras[c];
        const Json::ArrayIndex sectionCount = SSRecIndexFile::SizeOf(sections);
        for (Json::ArrayIndex s = 0; s < sectionCount; ++s) {
            const Json::Value &section = sections[s];
            // As the recording list names its downloads: a server without a prefix of its own
            // for the camera sends an empty one.
            QString prefix = SSRecIndexFile::Text(section, "filePrefix");
            if (prefix.isEmpty()) {
                prefix = cameraName;
            }
            const Json::Value &events = VTRYJson::MemberOrNull(section, "event");
            const Json::ArrayIndex held = SSRecIndexFile::SizeOf(events);
            const long long total = JsonIn(section, "total", -1LL);
            // A missing total reads as -1 and takes what the array holds. A total of 3 with 5
            // events held reads indexes 2, 1, 0, so the oldest of those three is appended first.
            const Json::ArrayIndex count =
                total >= 0 && quint64(total) < held ? Json::ArrayIndex(total) : held;
            // The server lists the newest first.
            for (Json::ArrayIndex i = count; i > 0 && day.recordings.size() < size_t(kMaxRecordings); --i) {
                SSEventInfo info;
                info.cameraId = cameraId;
                info.filePrefix = prefix;
                if (ParseRecData(events[i - 1], dayEnd, info)) {
                    day.recordings.push_back(info);
                }
            }
            // The sections append to one span list, so kMaxSpans limits the day as a whole.
            SSRecIndexFile::ReadSpans(VTRYJson::MemberOrNull(section, "event_map"), dayLength, &day.spans);
        }
    }
    // Seeks search the list by time: keep it ascending also when the server's order is not.
    std::stable_sort(day.recordings.begin(), day.recordings.end(),
                     [](const SSEventInfo &a, const SSEventInfo &b) { return a.start < b.start; });
    return day;
}

// Copies the identifying values instead of keeping the iterator, which would not survive the list
// being replaced. The end iterator gives an invalid mark.
SSRecIndex::Mark SSRecIndex::MarkOf(const EventList &list, EventList::const_iterator it)
{
    Mark mark;
    if (it != list.end()) {
        mark.valid = true;
        mark.cameraId = it->cameraId;
        mark.recordingId = it->recordingId;
        mark.start = it->start;
    }
    return mark;
}

// Looks for both marks in one pass. If the old current started at 150 and is gone, a list of the
// same camera starting at 100, 200, 300 gives current 1 and, with a valid next mark, next 2.
QPair<int, int> SSRecIndex::KeepPosition(const EventList &list, const Mark &current, const Mark &next)
{
    int cur = -1;
    int nxt = -1;
    const int size = int(list.size());
    // The next mark is searched by its own id or start as long as no current has been found.
    auto tryNext = [&](int i) {
        if (list[i].recordingId == next.recordingId || list[i].start > next.start) {
            nxt = i;
        }
    };
    for (int i = 0; i < size && (cur < 0 || nxt < 0); ++i) {
        const SSEventInfo &e = list[i];
        const bool nextCamera = nxt < 0 && next.valid && e.cameraId == next.cameraId;
        if (cur < 0 && current.valid && e.cameraId == current.cameraId) {
            if (e.recordingId == current.recordingId || e.start > current.start) {
                cur = i;
                if (nextCamera) {
                    // May point one past the last recording; the return turns that into -1.
                    nxt = i + 1;
                }
            } else if (nextCamera) {
                tryNext(i);
            }
        } else if (nextCamera) {
            // Reached when the recording found as current belongs to another camera than the next
            // mark: the entry right after it is taken.
            if (cur >= 0) {
                nxt = cur + 1;
            } else {
                tryNext(i);
            }
        }
    }
    return {cur, nxt >= size ? -1 : nxt};
}

// With recordings 100 to 200 and 300 to 400, time 150 stays at 150. Time 250 lands on 300 with
// jump or next, and on dayEnd without either.
qint64 SSRecIndex::TargetSeekTime(const EventList &list, const SSSeekInfo &info, bool next, qint64 dayEnd,
                                  const std::function<bool(const SSEventInfo &)> &skip)
{
    qint64 target = 0;
    for (const SSEventInfo &rec : list) {
        // An empty function is allowed and rejects nothing.
        if (skip && skip(rec)) {
            continue;
        }
        if (next) {
            if (rec.start > info.time) {
                target = rec.start;
                break;
            }
        } else if (rec.stop > info.time && (rec.start <= info.time || info.jump)) {
            target = std::max(rec.start, info.time);
            break;
        }
    }
    // 0 doubles as "nothing found", which relies on real start times being above 0.
    return target > 0 ? target : dayEnd;
}

// Needs the stops to ascend too, since the search halves the list by stop. With stops 100, 200,
// 300 and t 200 it returns the third, as a stop equal to t is already over; past the last stop it
// returns end().
SSRecIndex::EventList::const_iterator SSRecIndex::FindRecording(const EventList &list, qint64 t)
{
    return std::partition_point(list.begin(), list.end(),
                                [t](const SSEventInfo &rec) { return rec.stop <= t; });
}
