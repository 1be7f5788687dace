/*
 * Carries a day's recordings from request to seek: it builds the request parameters for the shown
 * channels, reads replies into recList and eventList, filters those into filteredRecList, and
 * works out where a time falls and what plays next. The map from BuildContentMap ties both ends
 * together, since LoadRecData uses it to find the channels a reply belongs to.
 * UpdateFilteredRecInfoList has to run after a load, because the seek methods read filteredRecList
 * and the indices into it. The searches rely on recordings lying oldest first, the order
 * LoadRecData produces. The playback state itself sits in the caller's TlViewData list.
 */
#include "apps/timeline/TlRecData.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/JsonMemberIndex.h"
#include "core/VTRYJson.h"

namespace TlRecDataFile {

// The members a recording is read from.
enum RecMember : int
{
    REC_ID_ON_SERVER,
    REC_ID,
    REC_IMG_WIDTH,
    REC_IMG_HEIGHT,
    REC_VIDEO_TYPE,
    REC_AUDIO_FORMAT,
    REC_FRAME_COUNT,
    REC_NAME,
    REC_START_TIME,
    REC_STOP_TIME,
    REC_EVENT_SIZE,
    REC_IS_RECORDING,
    REC_RECORD_TYPE,
    kRecMemberCount
};

struct MemberName
{
    // N counts the terminating zero of the literal, so "id" has N = 3 and a length of 2.
    template <size_t N>
    constexpr MemberName(const char (&text)[N]) : name(text), length(N - 1)
    {
    }
    const char *name;
    size_t length;
};

// In the order of RecMember.
const MemberName kRecMembers[kRecMemberCount] = {
    "id_on_RecServer", "id",           "img_width",  "img_height", "video_type",
    "audio_format",    "frameCount",   "name",       "startTime",  "stopTime",
    "event_size",      "is_recording", "record_type"};

// A 32-bit integer member, the default when it is missing, of another type or out of range.
int Int(const Json::Value &object, const char *key, int fallback)
{
    return JsonIn(object, key, fallback);
}

// Element i of an array, or null beyond its end (also when the value is no array).
const Json::Value &At(const Json::Value &array, int index)
{
    // Static, so that the returned reference outlives the call. A null is no array either, so a
    // lookup into a missing element simply gives null again.
    static const Json::Value kNull;
    if (!array.isArray() || index < 0 || static_cast<Json::ArrayIndex>(index) >= array.size()) {
        return kNull;
    }
    return array[static_cast<Json::ArrayIndex>(index)];
}

bool IsTrue(const Json::Value &record, const char *key)
{
    return record.isObject() && JsonIn(record, key, false);
}

// One object per token ("crvId", "mountId", "camGrpId", "archId" and the token's camera ids
// ascending under camKey), in token order.
Json::Value ContentArray(const TlContentMap &content, const char *camKey)
{
    Json::Value list(Json::arrayValue);
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) {
        Json::Value entry(Json::objectValue);
        entry["crvId"] = it.key().crvId;
        entry["mountId"] = it.key().mountId;
        entry["camGrpId"] = it.key().camGrpId;
        entry["archId"] = it.key().archId;
        Json::Value cams(Json::arrayValue);
        // QMap keys are ascending.
        for (auto cam = it.value().constBegin(); cam != it.value().constEnd(); ++cam) {
            cams.append(cam.key());
        }
        entry[camKey] = cams;
        list.append(entry);
    }
    return list;
}

// Elements 0 .. count - 1 of an array that are present, in order (none when the value is no
// array). An element by its index is a walk down the array's tree; this walks it once.
std::vector<const Json::Value *> Elements(const Json::Value &array, Json::ArrayIndex count)
{
    std::vector<const Json::Value *> elements;
    if (!array.isArray() || count == 0) {
        return elements;
    }
    elements.reserve(std::min(count, array.size()));
    const auto end = array.end();
    // index() is the element's own position in the array, so the limit holds by position and not
    // by the number of elements collected.
    for (auto it = array.begin(); it != end && it.index() < count; ++it) {
        elements.push_back(&*it);
    }
    return elements;
}

// A 32-bit integer element (never a real number or a text) into n.
bool Int32Of(const Json::Value &v, int &n)
{
    if (v.type() == Json::intValue) {
        const Json::Int64 x = v.asInt64();
        // n is written even when the value does not fit; callers may use it only after a true
        // result.
        n = static_cast<int>(x);
        return x >= INT32_MIN && x <= INT32_MAX;
    }
    if (v.type() == Json::uintValue) {
        const Json::UInt64 x = v.asUInt64();
        n = static_cast<int>(x);
        return x <= static_cast<quint64>(INT32_MAX);
    }
    return false;
}

// The spans of an event map: runs of 5-second slots as [count, type] pairs from the day start;
// a pair that is not two 32-bit integers with a count of 0 or more is skipped, runs of type 0
// and empty runs are no spans.
QVector<RecordingMap> EventSpans(const Json::Value &eventMap, qint64 dayLength)
{
    QVector<RecordingMap> spans;
    if (!eventMap.isArray()) {
        return spans;
    }
    // Cursor in 64 bits: a hostile count cannot wrap it; spans past the day end are dropped (the
    // bars cut them anyway).
    qint64 cursor = 0;
    for (const Json::Value &pair : eventMap) {
        int count = 0;
        int kind = 0;
        // A skipped pair does not move the cursor, so the next run starts where the skipped one
        // would have.
        if (!Int32Of(At(pair, 0), count) || !Int32Of(At(pair, 1), kind) || count < 0) {
            continue;
        }
        // With 5-second slots, [[12, 0], [6, 3]] first moves the cursor to 60 without a span and
        // then gives one span of type 3 from 60 to 90.
        const qint64 end = cursor + static_cast<qint64>(TlRecData::kEventSlotSeconds) * count;
        if (kind != 0 && end > cursor && cursor < dayLength) {
            RecordingMap span;
            span.startOffset = static_cast<int>(cursor);
            span.endOffset = static_cast<int>(std::min(end, dayLength));
            span.eventType = kind;
            spans.append(span);
        }
        // Runs of type 0 must move the cursor too: they are the gaps that place the later spans.
        cursor = end;
    }
    return spans;
}

// Appends the pieces of a recording that the spans cover to out (see GetInteractEvtList).
void AppendPieces(const TlRecInfo &rec, const QVector<RecordingMap> &spans, qint64 dayStart,
                  QList<TlRecInfo> &out)
{
    // Spans that end at or before the recording's start give nothing; the rest are walked until
    // one starts at or after its stop (the spans are in day order and disjoint).
    auto it =
        std::lower_bound(spans.constBegin(), spans.constEnd(), rec.startTime,
                         [dayStart](const RecordingMap &s, qint64 t) { return dayStart + s.endOffset <= t; });
    for (; it != spans.constEnd(); ++it) {
        const qint64 a = dayStart + it->startOffset;
        const qint64 b = dayStart + it->endOffset;
        if (a >= rec.stopTime) {
            break;
        }
        if (b <= rec.startTime) {
            continue;
        }
        // The piece is a full copy with only its start and stop narrowed, so it keeps the id and
        // fileStartTime of its recording. A recording from 1000 to 1100 under spans 950 to 1020
        // and 1080 to 1200 gives the pieces 1000 to 1020 and 1080 to 1100.
        out.append(rec);
        TlRecInfo &piece = out.last();
        piece.startTime = std::max(a, rec.startTime);
        piece.stopTime = std::min(b, rec.stopTime);
    }
}

}  // namespace TlRecDataFile

TlContentMap TlRecData::BuildContentMap(const QMap<int, LayoutChnConf> &channels, int count)
{
    TlContentMap content;
    for (int i = 0; i < count; ++i) {
        auto it = channels.constFind(i);
        if (it == channels.constEnd()) {
            continue;
        }
        const LayoutChnConf &c = it.value();
        // Only camera items with a positive camera id are asked for; other channels never enter
        // the map and so get no recordings from LoadRecData.
        if (c.itemType != LAYOUT_ITEM_CAMERA || c.cameraId <= 0) {
            continue;
        }
        // camGrpId keeps its default here and in LoadRecData's token. Setting it in one place only
        // would make the two tokens differ.
        TlContentToken token;
        token.archId = c.archId;
        token.crvId = c.serverId;
        token.mountId = c.mountId;
        // Channels showing the same camera share one entry: if channels 0 and 3 both show camera 7
        // of one server, its set is {0, 3}, the camera is requested once and its reply fills both.
        content[token][c.cameraId].insert(i);
    }
    return content;
}

QList<int> TlRecData::ChannelsOf(const TlContentMap &content)
{
    QList<int> channels;
    for (const QMap<int, QSet<int>> &cameras : content) {
        for (const QSet<int> &set : cameras) {
            // A QSet has no dependable order, hence the sort. The result is ordered by token, then
            // camera, then channel, so it is not ascending as a whole.
            QList<int> sorted = set.values();
            std::sort(sorted.begin(), sorted.end());
            channels += sorted;
        }
    }
    return channels;
}

Json::Value TlRecData::MakeEnumIntervalParams(const TlContentMap &content, qint64 from, qint64 to)
{
    Json::Value params(Json::objectValue);
    params["from"] = static_cast<Json::Int64>(from);
    params["to"] = static_cast<Json::Int64>(to);
    params["recording"] = true;
    // The content goes in as nested JSON under "camList"; MakeSearchAvaiDateParams sends it as
    // written text and spells the key "camlist". The spellings are part of the request and cannot
    // be unified here alone.
    params["content"] = TlRecDataFile::ContentArray(content, "camList");
    return params;
}

Json::Value TlRecData::MakeSearchAvaiDateParams(const TlContentMap &content, qint64 start, int tzOffsetMin)
{
    Json::Value params(Json::objectValue);
    // ParseAvailableDays expects a flag for each of these 42 days, so the two numbers have to
    // change together.
    params["day_count"] = 42;
    params["timezoneOffset"] = tzOffsetMin;
    // The value is sent unsigned; a negative start would turn into a huge one without the lower
    // bound of 0.
    params["start"] = static_cast<Json::UInt64>(std::max<qint64>(0, start));
    Json::Value dst(Json::objectValue);
    dst["isDst"] = false;
    params["dstInfo"] = dst;
    params["content"] = VTRYJson::Write(TlRecDataFile::ContentArray(content, "camlist"));
    return params;
}

Json::Value TlRecData::MakeSearchLatestDateParams(const Json::Value &layout)
{
    const Json::Value &channels = VTRYJson::MemberOrNull(layout, "Channels");
    if (!channels.isArray()) {
        // No channel array gives a null value, whereas an array without a usable channel still
        // gives parameters, with an empty list in them.
        return Json::Value();
    }
    QMap<int, Json::Value> groups;
    for (const Json::Value &channel : channels) {
        if (!channel.isObject() || !channel.isMember("id") || !channel.isMember("crvId")) {
            continue;
        }
        const int crv = JsonIn(channel, "crvId", -1);
        const int cam = JsonIn(channel, "id", 0);
        // Server id 0 is accepted but camera id 0 is not, so a channel whose "id" is not a usable
        // number falls out here.
        if (crv < 0 || cam <= 0) {
            continue;
        }
        Json::Value entry(Json::objectValue);
        entry["camId"] = cam;
        entry["archId"] = JsonIn(channel, "archId", 0);
        entry["mountId"] = JsonIn(channel, "mountId", 0);
        // A new group starts as a null value, which append turns into an array. The map keeps the
        // servers in ascending order whatever the order of the channels.
        groups[crv].append(entry);
    }
    Json::Value list(Json::arrayValue);
    for (auto it = groups.constBegin(); it != groups.constEnd(); ++it) {
        Json::Value group(Json::objectValue);
        group["crvId"] = it.key();
        group["camList"] = it.value();
        list.append(group);
    }
    Json::Value params(Json::objectValue);
    params["content"] = VTRYJson::Write(list);
    return params;
}

bool TlRecData::ParseAvailableDays(const Json::Value &reply, const QDate &base, QList<QDate> &days)
{
    // Cleared before the checks, so a false result leaves an empty list and not the days of an
    // earlier reply.
    days.clear();
    const Json::Value &flags = VTRYJson::MemberOrNull(reply, "available_day");
    if (!flags.isArray() || flags.size() < 42) {
        return false;
    }
    for (Json::ArrayIndex i = 0; i < 42; ++i) {
        // Flag i stands for base plus i days: with base on 1 March, a 1 at index 3 adds 4 March.
        // The type is tested before reading, so a true or a "1" does not count.
        if (flags[i].isInt() && flags[i].asInt() == 1) {
            days.append(base.addDays(i));
        }
    }
    return true;
}

void TlRecData::ParseRecData(const Json::Value &json, TlRecInfo &rec, qint64 dayEnd)
{
    using namespace TlRecDataFile;
    // A day holds thousands of recordings of a dozen members each: the members are walked once.
    const Json::Value *found[kRecMemberCount] = {};
    if (json.isObject()) {
        const auto end = json.end();
        for (auto it = json.begin(); it != end; ++it) {
            const char *nameEnd = nullptr;
            const char *name = it.memberName(&nameEnd);
            const size_t length = static_cast<size_t>(nameEnd - name);
            for (int k = 0; k < kRecMemberCount; ++k) {
                // Comparing the lengths first keeps memcmp within both names and stops "id" from
                // matching the beginning of "id_on_RecServer".
                if (kRecMembers[k].length == length && std::memcmp(kRecMembers[k].name, name, length) == 0) {
                    found[k] = &*it;
                    break;
                }
            }
        }
    }
    const auto integer = [&json, &found](RecMember m, int fallback) {
        return JsonIntOf(found[m], json, kRecMembers[m].name, fallback);
    };
    rec.id = integer(REC_ID_ON_SERVER, 0);
    // An id of 0 counts as missing, so "id" is used only when the server's own number gives
    // nothing.
    if (rec.id == 0) {
        rec.id = integer(REC_ID, 0);
    }
    rec.imgWidth = integer(REC_IMG_WIDTH, -1);
    rec.imgHeight = integer(REC_IMG_HEIGHT, -1);
    rec.videoType = integer(REC_VIDEO_TYPE, 0);
    rec.audioFormat = JsonTextOf(found[REC_AUDIO_FORMAT]);
    rec.hasAudio = !rec.audioFormat.isEmpty();
    rec.frameCount = integer(REC_FRAME_COUNT, 0);
    rec.name = JsonTextOf(found[REC_NAME]);
    rec.startTime = integer(REC_START_TIME, 0);
    // Keeps the start of the file itself. Cutting a recording into pieces later moves startTime
    // but not this, and SearchRec measures its offsets from here.
    rec.fileStartTime = rec.startTime;
    rec.stopTime = integer(REC_STOP_TIME, 0);
    rec.eventSize = integer(REC_EVENT_SIZE, 0);
    rec.isRecording = JsonBoolOf(found[REC_IS_RECORDING], false);
    rec.recordType = integer(REC_RECORD_TYPE, 0);
    // A recording still being written has its tail held back, but its stop never falls before its
    // start; one shorter than the tail shrinks to length 0.
    if (rec.isRecording) {
        rec.stopTime = std::max(rec.startTime, rec.stopTime - kRecordingTailSeconds);
    }
    // Only the stop is cut to the day. A recording that began before midnight keeps its earlier
    // start, and with it the right offset into its file.
    rec.stopTime = std::min(rec.stopTime, dayEnd);
}

// Each element of the reply holds one camera, which is looked up by token and camera id and
// written to the channels found there; an element the content map does not know is ignored. A
// channel's recList and eventList are replaced, while its filtered list and indices stay as they
// were until UpdateFilteredRecInfoList runs.
void TlRecData::LoadRecData(const Json::Value &element, const TlContentMap &content,
                            const QMap<int, LayoutChnConf> &confs, QList<TlViewData> &channels,
                            qint64 dayStart, qint64 dayEnd, const FolderLookup &folder)
{
    if (!element.isArray()) {
        return;
    }
    for (const Json::Value &c : element) {
        if (!c.isObject()) {
            continue;
        }
        TlContentToken token;
        token.crvId = TlRecDataFile::Int(c, "crvId", 0);
        token.mountId = TlRecDataFile::Int(c, "mountId", 0);
        token.archId = TlRecDataFile::Int(c, "archId", 0);
        const int camId = TlRecDataFile::Int(c, "camera_id", 0);
        const int total = TlRecDataFile::Int(c, "total", 0);
        const bool setPrefix = JsonIn(c, "blSetPrefix", false);
        const bool g726 = JsonIn(c, "blG726LE", false);
        auto tokenIt = content.constFind(token);
        if (tokenIt == content.constEnd()) {
            continue;
        }
        auto camIt = tokenIt.value().constFind(camId);
        if (camIt == tokenIt.value().constEnd()) {
            continue;
        }
        const QString camFolder = folder ? folder(token.crvId, camId, token.mountId) : QString();
        // "total" names the recordings; an index beyond the array would read as an empty object
        // and be dropped, so the walk stays inside the array (a hostile total of 2^31 costs
        // nothing). The server lists them newest first.
        const std::vector<const Json::Value *> records = TlRecDataFile::Elements(
            VTRYJson::MemberOrNull(c, "event"), static_cast<Json::ArrayIndex>(std::max(total, 0)));
        // Worked out once per camera and then given to each of its channels. A day that ends
        // before it starts counts as length 0 and gives no spans.
        const QVector<RecordingMap> spans = TlRecDataFile::EventSpans(VTRYJson::MemberOrNull(c, "event_map"),
                                                                      std::max<qint64>(0, dayEnd - dayStart));
        QList<int> indices = camIt.value().values();
        std::sort(indices.begin(), indices.end());
        for (int i : indices) {
            // The indices come from the content map, which may name more channels than the list
            // has.
            if (i < 0 || i >= channels.size()) {
                continue;
            }
            const QString camName = confs.value(i).cameraName;
            QString prefix = camName;
            if (setPrefix) {
                const Json::Value &given = VTRYJson::MemberOrNull(c, "filePrefix");
                // A given prefix counts even when it is empty; only a missing one or one of
                // another type falls back to the camera name.
                prefix = given.isString() ? QString::fromStdString(given.asString()) : camName;
            }
            TlViewData &data = channels[i];
            data.recList.clear();
            data.recList.reserve(static_cast<int>(records.size()));
            data.serverId = token.crvId;
            data.camId = camId;
            // Walked backwards to turn newest first into oldest first. The searches stop at the
            // first match and would pick wrong recordings in the other order.
            for (auto it = records.crbegin(); it != records.crend(); ++it) {
                TlRecInfo rec;
                ParseRecData(**it, rec, dayEnd);
                // Tested after ParseRecData has trimmed the stop, so what counts is the length
                // left within the day and not the length the server reported.
                if (rec.stopTime - rec.startTime <= kMinRecSeconds) {
                    continue;
                }
                rec.crvId = token.crvId;
                rec.archId = token.archId;
                rec.filePrefix = prefix;
                rec.isG726LE = g726;
                rec.folder = camFolder;
                data.recList.append(rec);
            }
            data.eventList = spans;
        }
    }
}

QList<TlRecInfo> TlRecData::GetInteractEvtList(const TlRecInfo &rec, const QVector<RecordingMap> &spans,
                                               qint64 dayStart)
{
    QList<TlRecInfo> pieces;
    TlRecDataFile::AppendPieces(rec, spans, dayStart, pieces);
    return pieces;
}

void TlRecData::UpdateFilteredRecInfoList(QList<TlViewData> &channels, int count,
                                          const QMap<int, LayoutChnConf> &confs, bool keep,
                                          const FilterContext &ctx)
{
    const int last = std::min(count, static_cast<int>(channels.size()));
    for (int i = 0; i < last; ++i) {
        TlViewData &data = channels[i];
        // The old list has to be kept before it is cleared: curRecIdx and nextRecIdx still point
        // into it, and FindRecIdx needs the recordings they stood for.
        const QList<TlRecInfo> old = data.filteredRecList;
        data.filteredRecList.clear();
        if (confs.value(i).itemName.isEmpty()) {
            // A channel without an item name loses its loaded recordings as well, so a later
            // change of filter cannot bring them back.
            data.recList.clear();
        }
        QVector<qint64> sources;
        data.filteredRecList = FilterRecList(data.recList, data.eventList, ctx, keep ? &sources : nullptr);
        // Without keep both indices end at -1, since the old ones have no meaning in the new list.
        int cur = -1;
        int next = -1;
        if (keep) {
            FindRecIdx(old, data.curRecIdx, data.nextRecIdx, data.curTime, data.filteredRecList, sources,
                       ctx.sync, ctx.reverse, cur, next);
        }
        data.curRecIdx = cur;
        data.nextRecIdx = next;
    }
}

QList<TlRecInfo> TlRecData::FilterRecList(const QList<TlRecInfo> &recList, const QVector<RecordingMap> &events,
                                          const FilterContext &ctx, QVector<qint64> *sourceStarts)
{
    const auto selected = [&ctx](const TlRecInfo &r) {
        // Without a predicate each mode counts as selected.
        return !ctx.modeSelected || ctx.modeSelected(r.recordType);
    };
    if (!ctx.eventsOnly && std::all_of(recList.cbegin(), recList.cend(), selected)) {
        // Every recording plays: the filtered list shares the loaded one.
        return recList;
    }
    QList<TlRecInfo> list;
    for (const TlRecInfo &r : recList) {
        if (!selected(r)) {
            continue;
        }
        if (ctx.eventsOnly) {
            const int first = list.size();
            TlRecDataFile::AppendPieces(r, events, ctx.dayStart, list);
            if (sourceStarts) {
                // Adds one source start per piece so that the vector stays parallel to the list: a
                // recording from 1000 cut into two pieces adds 1000 twice. FindRecIdx compares the
                // sizes before relying on it.
                sourceStarts->insert(sourceStarts->size(), list.size() - first, r.startTime);
            }
        } else {
            list.append(r);
        }
    }
    return list;
}

void TlRecData::FindRecIdx(const QList<TlRecInfo> &oldList, int oldCur, int oldNext, qint64 curTime,
                           const QList<TlRecInfo> &list, const QVector<qint64> &sourceStarts, bool sync,
                           bool reverse, int &cur, int &next)
{
    const TlRecInfo none;
    const TlRecInfo &wasCur = IsValidRecInfoIdx(oldCur, oldList) ? oldList[oldCur] : none;
    const TlRecInfo &wasNext = IsValidRecInfoIdx(oldNext, oldList) ? oldList[oldNext] : none;
    // The sources are empty when the filter passed whole recordings, and then each entry's own
    // startTime is the start to compare.
    const bool pieces = sourceStarts.size() == list.size() && !sourceStarts.isEmpty();
    cur = -1;
    next = -1;
    for (int n = 0; n < list.size(); ++n) {
        // Entry n was taken from a recording with this id and start (a piece keeps the id).
        const int id = list[n].id;
        const qint64 start = pieces ? sourceStarts[n] : list[n].startTime;
        // Takes the former recording if it is still listed, otherwise the first that starts later.
        // If the former one began at 1000 and is now filtered out of a list starting at 800, 1200
        // and 1500, cur becomes 1 outside sync mode, with next 2 forward and 0 in reverse. In sync
        // mode a recording that starts after curTime cannot become current.
        if (cur == -1 && (id == wasCur.id || start > wasCur.startTime) && (!sync || start <= curTime)) {
            cur = n;
            // Forward, next can equal the list's size after the last entry, so it has to be
            // checked before use, as GetNextRecSeekTime does.
            next = reverse ? n - 1 : n + 1;
        }
        if (next == -1 && (id == wasNext.id || start > wasCur.startTime)) {
            next = n;
        }
    }
}

// Finds the recording at t, or the nearest one ahead in play direction. A recording holds its
// start but not its stop going forward, and the other way round in reverse: with 100 to 200 and
// 300 to 400, t = 200 gives recording 1 as next going forward but recording 0 as current in
// reverse.
TlRecSearchResult TlRecData::SearchRec(const QList<TlRecInfo> &list, qint64 t, bool reverse)
{
    TlRecSearchResult result;
    if (reverse) {
        for (int i = list.size() - 1; i >= 0; --i) {
            const TlRecInfo &r = list[i];
            if (r.startTime < t) {
                if (r.stopTime < t) {
                    result.nextIndex = i;
                } else {
                    result.curIndex = i;
                    result.nextIndex = i - 1;
                    result.offsetMs = std::max<qint64>(0, (t - r.fileStartTime) * 1000);
                }
                return result;
            }
        }
        return result;
    }
    for (int i = 0; i < list.size(); ++i) {
        const TlRecInfo &r = list[i];
        if (t < r.stopTime) {
            if (t < r.startTime) {
                result.nextIndex = i;
            } else {
                result.curIndex = i;
                result.nextIndex = i + 1 < list.size() ? i + 1 : -1;
                // Measured from the file's start, not the piece's: at t = 1090, a piece from 1080
                // to 1100 of a file begun at 1000 opens at 90000 ms.
                result.offsetMs = std::max<qint64>(0, (t - r.fileStartTime) * 1000);
            }
            return result;
        }
    }
    return result;
}

qint64 TlRecData::GetTargetSeekTime(const QList<TlViewData> &channels, int count, const TlSeekInfo &seek,
                                    int channel, bool nextOnly, bool reverse, qint64 dayStart, qint64 dayEnd)
{
    // The far end of the day in play direction means that nothing was found. It also loses every
    // comparison with a candidate inside the day, so it can serve as the starting value below.
    const qint64 none = reverse ? dayStart : dayEnd;
    const qint64 t = seek.seekTime;
    qint64 result = none;
    int first = channel;
    int last = channel;
    // Channel -2 stands for channels 0 to count - 1, and the result is then the candidate reached
    // first in play direction.
    if (channel == -2) {
        first = 0;
        last = std::min(count, static_cast<int>(channels.size())) - 1;
    }
    for (int i = first; i <= last; ++i) {
        if (i < 0 || i >= channels.size()) {
            continue;
        }
        qint64 candidate = 0;
        for (const TlRecInfo &r : channels[i].filteredRecList) {
            if (!reverse && !nextOnly) {
                if (r.stopTime > t) {
                    // In a gap the start of the next recording is taken only if jumping is
                    // allowed: at t = 250 between 100 to 200 and 300 to 400 the candidate is 300
                    // with allowJump, and without it the channel has none. The search ends here
                    // either way.
                    if (!(t < r.startTime && !seek.allowJump)) {
                        candidate = std::max(t, r.startTime);
                    }
                    break;
                }
            } else if (!reverse) {
                if (r.startTime > t) {
                    candidate = r.startTime;
                    break;
                }
            } else if (!nextOnly) {
                if (r.startTime > t) {
                    break;
                }
                if (r.startTime < t && (r.stopTime >= t || seek.allowJump)) {
                    // No break here: later recordings overwrite the candidate until one starts
                    // after t, which leaves the one nearest to t.
                    candidate = std::min(t, r.stopTime);
                }
            } else {
                if (r.startTime > t) {
                    break;
                }
                if (r.stopTime < t) {
                    candidate = r.stopTime;
                }
            }
        }
        // 0 means that this channel offers nothing; letting it through would win the minimum when
        // playing forward.
        if (candidate <= 0) {
            continue;
        }
        result = reverse ? std::max(result, candidate) : std::min(result, candidate);
    }
    return result;
}

qint64 TlRecData::GetNextRecSeekTime(const TlViewData &channel, bool sync, bool reverse, qint64 none)
{
    const QList<TlRecInfo> &list = channel.filteredRecList;
    if (!IsValidRecInfoIdx(channel.nextRecIdx, list)) {
        return none;
    }
    const qint64 cur = channel.curTime;
    if (!reverse) {
        for (int i = channel.nextRecIdx; i < list.size(); ++i) {
            const TlRecInfo &r = list.at(i);
            // In sync mode a channel does not skip a gap by itself, so a recording the common time
            // has not reached yet gives none.
            if (sync && r.startTime > cur) {
                return none;
            }
            if (r.stopTime > cur) {
                qint64 t = std::max(r.startTime, cur);
                if (i > 0) {
                    // Where recordings overlap, the part already played is left out: with 100 to
                    // 200 followed by 190 to 300 and cur at 195, the second is entered at 200.
                    t = std::max(t, list.at(i - 1).stopTime);
                }
                return t;
            }
        }
        return none;
    }
    for (int i = channel.nextRecIdx; i >= 0; --i) {
        const TlRecInfo &r = list.at(i);
        if (sync && r.stopTime < cur) {
            return none;
        }
        if (r.startTime < cur) {
            qint64 t = std::min(r.stopTime, cur);
            if (i + 1 < list.size()) {
                // The mirror image for reverse: the stop is pulled back to the start of the
                // recording that was just played.
                t = std::min(t, list.at(i + 1).startTime);
            }
            return t;
        }
    }
    return none;
}

bool TlRecData::PrevNextRecSeek(const QList<TlRecInfo> &list, int index, bool reverse, TlSeekInfo &seek)
{
    if (!IsValidRecInfoIdx(index, list)) {
        // seek is left untouched when the index is not valid.
        return false;
    }
    const TlRecInfo &r = list.at(index);
    if (!reverse) {
        if (index == 0) {
            seek = TlSeekInfo{r.startTime, false};
        } else {
            // With 100 to 200 and 190 to 300, recording 1 is sought at 200. A seek to 190 would
            // land in recording 0, which still covers that time.
            seek = TlSeekInfo{std::max(r.startTime, list.at(index - 1).stopTime), true};
        }
    } else if (index == list.size() - 1) {
        seek = TlSeekInfo{r.stopTime, false};
    } else {
        // In reverse the later recording covers the overlap, so the seek goes no further than its
        // start.
        seek = TlSeekInfo{std::min(r.stopTime, list.at(index + 1).startTime), true};
    }
    return true;
}

QMap<int, TlSeekInfo> TlRecData::GetRefreshDaySeekMap(const QList<TlViewData> &channels, int count,
                                                      const QList<int> &list, int focus, bool sync,
                                                      bool reverse, qint64 dayStart, qint64 dayEnd,
                                                      const std::function<bool(int)> &active)
{
    QMap<int, TlSeekInfo> seeks;
    // The focused channel's position is the common time; without a valid focus it is the start of
    // the day.
    const qint64 t = (focus >= 0 && focus < channels.size()) ? channels[focus].curTime : dayStart;
    const TlSeekInfo a{t, false};
    const TlSeekInfo b{t, true};
    if (sync) {
        bool somePlays = false;
        QList<int> waiting;
        for (int i : list) {
            if (i < 0 || i >= channels.size()) {
                continue;
            }
            const TlViewData &data = channels[i];
            const bool valid = IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList);
            if (active(i)) {
                if (valid) {
                    somePlays = true;
                } else {
                    waiting.append(i);
                }
            } else if (GetTargetSeekTime(channels, count, a, i, false, reverse, dayStart, dayEnd) != dayEnd) {
                waiting.append(i);
            }
        }
        // If a channel already plays, only the waiting ones are brought to its time, without a
        // jump, so that the running ones are not disturbed. If none plays, the whole list may jump
        // ahead together.
        for (int i : somePlays ? waiting : list) {
            seeks.insert(i, somePlays ? a : b);
        }
        return seeks;
    }
    for (int i : list) {
        if (i < 0 || i >= channels.size() || !active(i)) {
            continue;
        }
        const TlViewData &data = channels[i];
        if (!IsValidRecInfoIdx(data.curRecIdx, data.filteredRecList)) {
            // An active channel without a current recording is sent to the end of the day, and
            // since ParseRecData cuts each stop there, no recording lies beyond it.
            seeks.insert(i, TlSeekInfo{dayEnd, false});
            continue;
        }
        const TlRecInfo &r = data.filteredRecList[data.curRecIdx];
        // A channel already inside its recording gets no entry and plays on; only one still ahead
        // of its recording is moved to the start.
        if (r.startTime > data.curTime) {
            seeks.insert(i, TlSeekInfo{r.startTime, true});
        }
    }
    return seeks;
}

TlDayBounds TlRecData::DayBounds(const QDate &date, const QTimeZone &zone, int diffSec)
{
    TlDayBounds day;
    const QTimeZone tz = zone.isValid() ? zone : QTimeZone::utc();
    day.start = QDateTime(date, QTime(0, 0), tz).toSecsSinceEpoch() - diffSec;
    // Taken from the next date's midnight and not as start plus 86400, because a day on which the
    // clocks change can have 23 or 25 hours.
    day.end = QDateTime(date.addDays(1), QTime(0, 0), tz).toSecsSinceEpoch() - diffSec;
    if (!date.isValid() || day.end < day.start) {
        // A date that gives no usable bounds falls back to a plain 24-hour day from 0, so callers
        // never get a negative length.
        day.start = 0;
        day.end = 86400;
        day.hours = 24;
        return day;
    }
    day.hours = static_cast<int>((day.end - day.start) / 3600);
    if (day.hours == 24) {
        return day;
    }
    auto label = [&tz, diffSec](qint64 t) {
        // diffSec was taken off the bounds, so it is added back before the local hour is read.
        return QDateTime::fromSecsSinceEpoch(t + diffSec, tz).time().hour();
    };
    qint64 t = day.start;
    int prev = label(t);
    while (t < day.end) {
        t += 3600;
        const int h = label(t);
        // Steps hour by hour until the clock repeats or skips one: labels 0, 1, 2, 2 give dstHour
        // 2, and labels 0, 1, 3 give 1. The step from 23 to 0 is negative and matches neither
        // test.
        if (h == prev || h - prev > 1) {
            day.dstHour = prev;
            break;
        }
        prev = h;
    }
    return day;
}

bool TlRecData::IsReloadPush(int cmd, const Json::Value &data)
{
    if (cmd != 16) {
        return false;
    }
    const Json::Value &event = VTRYJson::MemberOrNull(data, "event");
    // Both kinds are walked by value, so an object's member names play no part.
    if (!event.isObject() && !event.isArray()) {
        return false;
    }
    for (const Json::Value &element : event) {
        // The mere presence of "refresh" is enough, whatever its value.
        if (element.isObject() && element.isMember("refresh")) {
            return true;
        }
        const Json::Value &first = TlRecDataFile::At(element, 0);
        // The other form is an array whose first element carries a flag set to true. At gives null
        // for anything else and IsTrue answers false to that, so unexpected shapes ask for no
        // reload.
        if (TlRecDataFile::IsTrue(first, "markAsDel") || TlRecDataFile::IsTrue(first, "is_complete")) {
            return true;
        }
    }
    return false;
}
