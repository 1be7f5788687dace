/*
 * Holds the calculations behind timeline playback: tick lengths, tests for the end of a recording
 * or day, the stored filter, and the records handed to the player and the download. The functions
 * keep no state and work from their arguments. The time tests swap their limits in reverse, so
 * callers pass the direction along with the position. ReadStoredFilter reads the form
 * FilterSetting writes.
 */
#include "apps/timeline/TlPlaybackRules.h"

#include <algorithm>

#include "apps/recording/RecUtils.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "storeutil/LayoutChnConf.h"

// An index outside 0 to 10 takes the nearest end, so -1 gives -8 and 12 gives 100. Index 3 is the
// normal rate. The sign does not mean direction, which is passed separately as reverse.
int TlPlaybackRules::RateFactor(int rateIdx)
{
    static const int factors[] = {-8, -4, -2, 1, 2, 4, 8, 16, 32, 64, 100};
    return factors[std::max(0, std::min(10, rateIdx))];
}

// Faster rates tick more often, but never less often than kTickMs: factor 8 gives 125 ms and
// factor 100 gives 10 ms. Factors up to 1 are handled first, as dividing by a negative one would
// give a negative interval.
int TlPlaybackRules::TickIntervalMs(int rateIdx)
{
    const int factor = RateFactor(rateIdx);
    return factor <= 1 ? kTickMs : std::min(kTickMs, 1000 / factor);
}

// Values beyond the range stick to its end instead of wrapping: 3000000000 becomes 2147483647. The
// lower end is one above the smallest int.
int TlPlaybackRules::ClampToInt(qint64 v)
{
    return static_cast<int>(qBound<qint64>(-2147483647LL, v, 2147483647LL));
}

// Allows one unit of slack: with a stop time of 1000, 998 is early but 999 is not. PlayedThrough
// has no slack, so at 999 both are false.
bool TlPlaybackRules::EndedEarly(const TlRecInfo &rec, qint64 curTime, bool reverse)
{
    return reverse ? curTime > rec.startTime + 1 : curTime < rec.stopTime - 1;
}

bool TlPlaybackRules::PlayedThrough(const TlRecInfo &rec, qint64 curTime, bool reverse)
{
    return reverse ? curTime <= rec.startTime : curTime >= rec.stopTime;
}

bool TlPlaybackRules::IsPastDay(qint64 curTime, qint64 dayStart, qint64 dayEnd, bool reverse)
{
    return reverse ? curTime <= dayStart : curTime >= dayEnd;
}

// The end that playback starts from belongs to the day and the other does not. For a day from 0 to
// 86400, forward includes 0 and excludes 86400; reverse does the opposite.
bool TlPlaybackRules::IsInDay(qint64 time, qint64 dayStart, qint64 dayEnd, bool reverse)
{
    return reverse ? (time > dayStart && time <= dayEnd) : (time >= dayStart && time < dayEnd);
}

// Out of sync mode, one channel with something left to play makes the answer depend on playback
// having ended; if no channel has, it is true at once. Channels without recordings do not count.
bool TlPlaybackRules::IsReplayAsked(const QList<TlViewData> &channels, int count, bool sync, bool stopped,
                                    bool playersAwaited, qint64 dayEnd)
{
    const bool ended = stopped && !playersAwaited;
    if (sync) {
        return ended;
    }
    const int n = std::min(count, static_cast<int>(channels.size()));
    for (int i = 0; i < n; ++i) {
        const TlViewData &data = channels[i];
        // The day's end caps the last stop time, as a recording may run past midnight: stopping at
        // 86500 in a day ending at 86400, it is finished at 86400.
        if (!data.filteredRecList.isEmpty() &&
            data.curTime < std::min(data.filteredRecList.last().stopTime, dayEnd)) {
            return ended;
        }
    }
    return true;
}

TlPlaybackRules::StoredFilter TlPlaybackRules::ReadStoredFilter(const Json::Value &filter,
                                                                const std::function<bool(int)> &hasMode,
                                                                const std::function<bool(int)> &hasEvent)
{
    StoredFilter stored;
    if (!filter.isObject()) {
        return stored;
    }
    stored.present = true;
    const Json::Value &modes = VTRYJson::MemberOrNull(filter, "recModeList");
    const Json::Value &events = VTRYJson::MemberOrNull(filter, "eventList");
    if (!modes.isArray() || !events.isArray()) {
        // A missing list restores "Show All Clips" and every mode.
        stored.everything = true;
        stored.events = {0};
        return stored;
    }
    // Modes that are no longer known are dropped, which can leave the list empty without setting
    // everything.
    for (const Json::Value &mode : modes) {
        if (mode.isInt() && hasMode(mode.asInt())) {
            stored.modes << mode.asInt();
        }
    }
    // Only the first known event is kept: from 99, 5, 7 with 99 unknown, the result is 5.
    for (const Json::Value &event : events) {
        if (event.isInt() && hasEvent(event.asInt())) {
            stored.events << event.asInt();
            break;
        }
    }
    if (stored.events.isEmpty()) {
        stored.events = {0};
    }
    return stored;
}

// Both arrays are created before filling, so an empty list is still written as an array;
// ReadStoredFilter would take a missing one as a request for everything.
Json::Value TlPlaybackRules::FilterSetting(const QList<int> &modes, const QList<int> &events)
{
    Json::Value filter(Json::objectValue);
    filter["recModeList"] = Json::Value(Json::arrayValue);
    filter["eventList"] = Json::Value(Json::arrayValue);
    for (int mode : modes) {
        filter["recModeList"].append(mode);
    }
    for (int event : events) {
        filter["eventList"].append(event);
    }
    return filter;
}

sMediaInfo TlPlaybackRules::MediaInfoOf(const TlRecInfo &rec, qint64 positionMs, const LayoutChnConf &conf,
                                        bool reverse)
{
    sMediaInfo info;
    info.itemType = conf.itemType;
    info.serverId = conf.serverId;
    info.cameraId = conf.cameraId;
    info.mountId = conf.mountId;
    info.archId = conf.archId;
    info.cameraName = conf.cameraName;
    info.name = conf.name;
    info.fisheyeRegion = conf.fisheyeRegion;
    info.recInfo.recordingId = rec.id;
    info.recInfo.folder = rec.folder;
    info.recInfo.fileName = rec.name;
    // The start is that of the file, which is kept apart from the recording's own startTime.
    info.recInfo.startTime = ClampToInt(rec.fileStartTime);
    info.recInfo.stopTime = ClampToInt(rec.stopTime);
    info.recInfo.frameCount = rec.frameCount;
    info.recInfo.seekMs = ClampToInt(positionMs);
    info.recInfo.offsetMs = 0;
    info.videoType = static_cast<VIDEO_TYPE>(rec.videoType);
    info.hasAudio = rec.hasAudio;
    info.g726LE = rec.isG726LE;
    info.audioCodec = rec.audioFormat;
    // The recording is described as a single stream: the balanced profile points to stream 0,
    // whose entry carries the image size.
    info.streamInfo.stmType = 0;
    info.streamInfo.profile = CAM_PROFILE_BALANCED;
    info.streamInfo.profileToStm[CAM_PROFILE_BALANCED] = 0;
    StreamProfile &profile = info.streamInfo.stmProfiles[0];
    profile.stmNo = 0;
    profile.width = rec.imgWidth;
    profile.height = rec.imgHeight;
    info.websocket = true;
    info.dropFrameMode = DROP_BLOCK_RECORDING;
    info.stopWhenEOF = false;
    info.reverse = reverse;
    return info;
}

DownloadInfo TlPlaybackRules::DownloadInfoOf(const TlRecInfo &rec, const LayoutChnConf &conf)
{
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_RECORDING;
    info.m_FileName =
        RecUtils::GetDownloadName(rec.filePrefix, static_cast<unsigned>(rec.startTime), REC_EVENT_RECORDING);
    info.m_CrvId = rec.crvId;
    // Widened before multiplying, as a size of 3000000 would overflow an int once multiplied by
    // 1024.
    info.m_FileSizeByte = static_cast<qint64>(rec.eventSize) * 1024LL;
    Json::Value params(Json::objectValue);
    params["eventId"] = rec.id;
    params["archId"] = rec.archId;
    params["mountId"] = conf.mountId;
    params["recEvtType"] = 0;
    params["camId"] = conf.cameraId;
    params["StartTime"] = static_cast<Json::Int64>(rec.startTime);
    params["StopTime"] = static_cast<Json::Int64>(rec.stopTime);
    params["FilePrefix"] = rec.filePrefix.toStdString();
    info.m_JsonParams = params;
    return info;
}
