#pragma once
// The timeline's playback decisions as functions of their inputs, so that the playback
// controller only feeds them its state: the rate factor and tick interval of a rate index, when
// a channel's open recording has played through or its stream ended before it, whether a next
// recording still lies in the day, whether the end of the day asks to play again, what a stored
// filter choice restores, and what a played recording is handed on as (the player's media
// description, the download's description).
//
// Contract: times are UTC seconds in 64 bits, narrowed only where the player's record holds 32
// bits (clamped, never wrapped); a stored filter is read member by member, a member of another
// type being a missing one. Stateless; any thread.

#include <QList>
#include <QtGlobal>

#include <functional>

#include <json/json.h>

#include "apps/timeline/TlRecInfo.h"
#include "apps/timeline/TlViewData.h"

class DownloadInfo;
struct LayoutChnConf;
struct sMediaInfo;

class TlPlaybackRules
{
public:
    // The playback tick at the normal rate and below.
    static constexpr int kTickMs = 200;

    // The rate factor of a rate index (clamped to 0..10): -n stands for 1/n.
    static int RateFactor(int rateIdx);
    // The playback tick's interval at a rate index: 1000 / factor ms, at most kTickMs.
    static int TickIntervalMs(int rateIdx);
    // v within the 32-bit range.
    static int ClampToInt(qint64 v);

    // A stream that stopped at curTime ended before its recording did: more than a second of
    // the recording is left in play direction (the server may have gone away).
    static bool EndedEarly(const TlRecInfo &rec, qint64 curTime, bool reverse);
    // The position has reached the recording's end in play direction (its stop; its start in
    // reverse).
    static bool PlayedThrough(const TlRecInfo &rec, qint64 curTime, bool reverse);
    // The position has left the day in play direction.
    static bool IsPastDay(qint64 curTime, qint64 dayStart, qint64 dayEnd, bool reverse);
    // A next recording's seek time still lies in the day: [dayStart, dayEnd) forward,
    // (dayStart, dayEnd] in reverse.
    static bool IsInDay(qint64 time, qint64 dayStart, qint64 dayEnd, bool reverse);
    // Whether the end of the day asks to play again, for channels 0 .. count - 1 of a day that has
    // recordings: in sync mode once the timeline is stopped with no player awaited; otherwise
    // also when no channel has time left before its last recording's stop (or the day's end).
    static bool IsReplayAsked(const QList<TlViewData> &channels, int count, bool sync, bool stopped,
                              bool playersAwaited, qint64 dayEnd);

    // The filter choice a user stored ("recModeList" and "eventList" of the "filter" setting).
    struct StoredFilter
    {
        // The setting holds a filter object; nothing else is read without one.
        bool present = false;
        // A list is missing: every mode, and the events entry of `events`.
        bool everything = false;
        // The stored modes the field offers, in stored order; empty: the field keeps its choice.
        QList<int> modes;
        // The event entry to select: the first stored one the field offers, else "Show All Clips".
        QList<int> events;
    };
    static StoredFilter ReadStoredFilter(const Json::Value &filter, const std::function<bool(int)> &hasMode,
                                         const std::function<bool(int)> &hasEvent);
    // The "filter" setting of a choice, as ReadStoredFilter reads it back.
    static Json::Value FilterSetting(const QList<int> &modes, const QList<int> &events);

    // How a player opens a recording of a channel at positionMs into its file.
    static sMediaInfo MediaInfoOf(const TlRecInfo &rec, qint64 positionMs, const LayoutChnConf &conf,
                                  bool reverse);
    // The download of a recording of a channel.
    static DownloadInfo DownloadInfoOf(const TlRecInfo &rec, const LayoutChnConf &conf);
};
