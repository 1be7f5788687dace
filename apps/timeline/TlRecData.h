#pragma once
// The data side of the timeline window as functions of their inputs, so that the window only
// feeds them its state: the content map of a layout and the day request built from it, the
// reading of a day reply into the channel records (recordings, event spans, filtered lists), the
// event pieces of a recording, the recording search at a time, the target time of a seek, the
// seeks after a refresh, the day's boundaries in the server's zone and the push messages that ask
// for a reload.
//
// Contract: every reply value is read through the typed JSON helpers (a member of another type is
// a missing value); integers of a recording are 32-bit values widened to 64 bits for the times;
// all times are UTC seconds in 64 bits. Stateless; any thread.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QTimeZone>

#include <functional>

#include <json/json.h>

#include "apps/timeline/TlContentToken.h"
#include "apps/timeline/TlRecSearchResult.h"
#include "apps/timeline/TlSeekInfo.h"
#include "apps/timeline/TlViewData.h"
#include "storeutil/LayoutChnConf.h"

// The selected day: its midnight and the next one in the zone in use, its hours, and the hour
// label at which its clock jumps or repeats (-1 when the day has none: the caller keeps its own).
struct TlDayBounds
{
    qint64 start = 0;
    qint64 end = 0;
    int hours = 24;
    int dstHour = -1;
};

class TlRecData
{
public:
    // A recording must last longer than this to be kept.
    static constexpr int kMinRecSeconds = 3;
    // The tail of a recording still being written that is not offered.
    static constexpr int kRecordingTailSeconds = 30;
    // One slot of the server's event map.
    static constexpr int kEventSlotSeconds = 5;
    // The event filter's "Show Events Only" entry.
    static constexpr int kFilterEventsOnly = 1;

    // How the filtered lists are built: the recording-mode filter, "Show Events Only" (the spans
    // count from dayStart), the sync mode and the play direction.
    struct FilterContext
    {
        std::function<bool(int)> modeSelected;
        qint64 dayStart = 0;
        bool eventsOnly = false;
        bool sync = true;
        bool reverse = false;
    };
    // The recording folder of a camera (server, camera id on it, mount).
    using FolderLookup = std::function<QString(int crvId, int camId, int mountId)>;

    // Channels 0 .. count - 1 whose configuration names a camera (item type 0, camera id on the
    // recording server above 0), grouped by {archive, 0, server, mount} and camera.
    static TlContentMap BuildContentMap(const QMap<int, LayoutChnConf> &channels, int count);
    // The channel indices of a content map: token order, camera order, ascending per camera.
    static QList<int> ChannelsOf(const TlContentMap &content);
    // "RecordingPicker" "EnumInterval" v1: "from", "to", "recording" and "content", an array with
    // one object per token ("crvId", "mountId", "camGrpId", "archId" and "camList", the token's
    // camera ids ascending).
    static Json::Value MakeEnumIntervalParams(const TlContentMap &content, qint64 from, qint64 to);

    // "RecordingPicker" "SearchAvaiDate" v1: "day_count" 42, "timezoneOffset" (minutes, without
    // daylight saving), "start" (UTC seconds of the grid's first day), "dstInfo" {"isDst": false}
    // and "content" as compact JSON text of an array with one object per token ("crvId",
    // "mountId", "camGrpId", "archId" and "camlist", the camera ids ascending).
    static Json::Value MakeSearchAvaiDateParams(const TlContentMap &content, qint64 start, int tzOffsetMin);
    // "RecordingPicker" "SearchLatestDate" v1 of a layout's JSON: "content" as compact JSON text
    // of one object per recording server in ascending id, {"crvId", "camList": [{"camId",
    // "archId", "mountId"}]}, from the "Channels" that have "id" and "crvId"; a null value when
    // the layout has no "Channels".
    static Json::Value MakeSearchLatestDateParams(const Json::Value &layout);
    // The enabled days of a SearchAvaiDate reply: base + i for every element i of
    // "available_day" that is 1; false (nothing) when the reply lists fewer than 42 days.
    static bool ParseAvailableDays(const Json::Value &reply, const QDate &base, QList<QDate> &days);

    // One recording object of the reply; dayEnd trims its stop.
    static void ParseRecData(const Json::Value &json, TlRecInfo &rec, qint64 dayEnd);
    // One element of the reply's "cameras" (an array of camera entries) into the channels the
    // content map names: recList (the server's "event" array in reverse order, recordings of more
    // than 3 seconds) and eventList. An element that is no array, and an entry whose token or
    // camera is not in the map, change nothing.
    static void LoadRecData(const Json::Value &element, const TlContentMap &content,
                            const QMap<int, LayoutChnConf> &confs, QList<TlViewData> &channels,
                            qint64 dayStart, qint64 dayEnd, const FolderLookup &folder);
    // The pieces of a recording that the spans cover (only the start and stop of each differ);
    // the spans are in day order and disjoint, as LoadRecData keeps them.
    static QList<TlRecInfo> GetInteractEvtList(const TlRecInfo &rec, const QVector<RecordingMap> &spans,
                                               qint64 dayStart);
    // Rebuilds filteredRecList of channels 0 .. count - 1; with keep, the current and next
    // recordings are found again in the new list (else both become -1). A channel whose
    // configuration has no item name loses its recordings. The two steps below, per channel.
    static void UpdateFilteredRecInfoList(QList<TlViewData> &channels, int count,
                                          const QMap<int, LayoutChnConf> &confs, bool keep,
                                          const FilterContext &ctx);
    // The filtered list of one channel's recordings and event spans (ctx.sync and ctx.reverse
    // are not read). With "Show Events Only", sourceStarts (when given) receives, per piece, the
    // start of the recording it was cut from; otherwise it stays empty (each entry is its own).
    static QList<TlRecInfo> FilterRecList(const QList<TlRecInfo> &recList, const QVector<RecordingMap> &events,
                                          const FilterContext &ctx, QVector<qint64> *sourceStarts);
    // The current and next recordings of a channel found again in a rebuilt filtered list:
    // oldList with its indices oldCur and oldNext as the channel held them, curTime its position,
    // list and its sourceStarts as FilterRecList gave them.
    static void FindRecIdx(const QList<TlRecInfo> &oldList, int oldCur, int oldNext, qint64 curTime,
                           const QList<TlRecInfo> &list, const QVector<qint64> &sourceStarts, bool sync,
                           bool reverse, int &cur, int &next);
    // The recording of a list that holds t, and the next one in play direction.
    static TlRecSearchResult SearchRec(const QList<TlRecInfo> &list, qint64 t, bool reverse);
    // The start position for one channel (or every channel 0 .. count - 1 with channel -2) of a
    // seek; the none value of the play direction (dayEnd forward, dayStart reverse) when no
    // recording qualifies.
    static qint64 GetTargetSeekTime(const QList<TlViewData> &channels, int count, const TlSeekInfo &seek,
                                    int channel, bool nextOnly, bool reverse, qint64 dayStart, qint64 dayEnd);
    // Where a channel continues after its open recording, walking filteredRecList from nextRecIdx
    // in play direction; in sync mode a recording the channel's position has not reached yet ends
    // the walk (so that no channel runs ahead of the shared clock). none without one.
    static qint64 GetNextRecSeekTime(const TlViewData &channel, bool sync, bool reverse, qint64 none);
    // The seek of a step to the recording at index of list (previous or next recording): its start
    // (forward) or stop (reverse), kept out of the recording before (after) it; false for an
    // invalid index.
    static bool PrevNextRecSeek(const QList<TlRecInfo> &list, int index, bool reverse, TlSeekInfo &seek);
    // The seeks after a refresh of the day for the channels of list:
    // active(i) tells whether channel i's player is not stopped; focus is the focused channel.
    static QMap<int, TlSeekInfo> GetRefreshDaySeekMap(const QList<TlViewData> &channels, int count,
                                                      const QList<int> &list, int focus, bool sync,
                                                      bool reverse, qint64 dayStart, qint64 dayEnd,
                                                      const std::function<bool(int)> &active);
    // The day of date in zone; diffSec is the clock difference applied to the client's clock
    // (0 on the server's).
    static TlDayBounds DayBounds(const QDate &date, const QTimeZone &zone, int diffSec);
    // A "recordingUpdate" (16) whose "event" holds a refresh member, or an element whose first
    // record is deleted or complete.
    static bool IsReloadPush(int cmd, const Json::Value &data);
    // 0 <= index < size.
    static bool IsValidRecInfoIdx(int index, const QList<TlRecInfo> &list)
    {
        return index >= 0 && index < list.size();
    }
};
