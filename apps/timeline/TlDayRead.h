#pragma once
// The reading of a day reply into the timeline channels' lists, as a function of a copy of what
// it needs, so that it runs away from the GUI thread: recordings and event spans per channel,
// the filtered lists and (with "Show Events Only") the event pieces. The window copies its state
// into an Input (Snapshot), a worker reads it (Read), and the window takes the lists over (Take).
//
// Contract: Read followed by Take leaves the channels exactly as TlRecData::LoadRecData and
// TlRecData::UpdateFilteredRecInfoList did when the window called them for each element of the
// reply's "cameras", with the channel positions that Take finds (a refresh finds each channel's
// current and next recordings again, element by element, from what the channel holds when Take
// runs). Read touches only its input (never a widget, a store or the window); Input and Result
// are plain values whose lists share their data until written. Read on any thread; Snapshot and
// Take on the thread that owns the channels.

#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QVector>

#include <functional>
#include <tuple>

#include "apps/timeline/TlContentToken.h"
#include "apps/timeline/TlRecData.h"
#include "apps/timeline/TlViewData.h"
#include "storeutil/LayoutChnConf.h"

class TlDayRead
{
public:
    // What a read writes of one channel.
    struct Channel
    {
        QList<TlRecInfo> recList;
        QList<TlRecInfo> filteredRecList;
        QVector<RecordingMap> eventList;
        int serverId = -2;
        int camId = -2;
    };
    // What a read needs, copied from the window before it starts.
    struct Input
    {
        QSharedPointer<const Json::Value> reply;
        TlContentMap content;
        // The channel configurations, reduced to their camera and item names.
        QMap<int, LayoutChnConf> confs;
        // The recording folder of {server, mount, camera} for every camera of the content map.
        QMap<std::tuple<int, int, int>, QString> folders;
        // Channels 0 .. count - 1 are filtered (of those that channels holds).
        int count = 0;
        qint64 dayStart = 0;
        qint64 dayEnd = 0;
        // The recording modes checked (the filter), "Show Events Only", a refresh.
        QList<int> modes;
        bool eventsOnly = false;
        bool keep = false;
        // Every channel of the window, as it is.
        QList<Channel> channels;
    };
    // The lists after one element of the reply (channels 0 .. count - 1): what was read, and
    // what Filter built of it, kept for finding the positions again in a refresh.
    struct Step
    {
        QList<QList<TlRecInfo>> recLists;
        QList<QVector<RecordingMap>> eventLists;
        QList<QList<TlRecInfo>> filtered;
        QList<QVector<qint64>> sourceStarts;
    };
    struct Result
    {
        QList<Channel> channels;
        // One per element read with keep; else one, the last.
        QList<Step> steps;
        // The elements of "cameras" read; 0 changes nothing.
        int elements = 0;
        // Given up (cancelled): nothing to take.
        bool abandoned = false;
    };

    // The input of a read of reply into channels: confs and folder as the window has them.
    static Input Snapshot(const QSharedPointer<const Json::Value> &reply, const TlContentMap &content,
                          const QMap<int, LayoutChnConf> &confs, const QList<TlViewData> &channels, int count,
                          qint64 dayStart, qint64 dayEnd, const QList<int> &modes, bool eventsOnly, bool keep,
                          const TlRecData::FolderLookup &folder);
    // Reads the reply's "cameras" (nothing when it is no array) and filters the lists (Filter).
    // cancelled, when given, is asked between elements; once it answers true the read ends with
    // an abandoned result.
    static Result Read(const Input &input, const std::function<bool()> &cancelled = {});
    // (Re)builds the filtered lists of a read's result from its steps with another filter
    // (modes, eventsOnly) from the same day and channel configurations.
    static void Filter(Result &result, const QMap<int, LayoutChnConf> &confs, qint64 dayStart,
                       const QList<int> &modes, bool eventsOnly);
    // Swaps the lists of result into channels (which must be the channels the input was taken
    // from, in number); result keeps the channels' former lists, to be freed where it suits.
    static void Take(Result &result, QList<TlViewData> &channels, int count, bool keep, bool sync, bool reverse);
};
