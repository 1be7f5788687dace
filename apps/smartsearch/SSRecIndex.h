#pragma once
// The recording index of the smart-search window without widgets: the parameters of the camera,
// month and day requests, the month reply's recording days, the day reply turned into the day's
// recordings (ascending by start) and coverage spans, the position found again after a refresh,
// and the seek targets over a day list. Everything read from a reply is hostile: a member of
// another type is a missing value, counts are what the arrays hold (never a "total" beyond
// them), at most kMaxRecordings recordings and kMaxSpans spans are taken, and every span is cut
// to the day. Times are UTC seconds in 64 bits. Stateless; any thread.

#include <QList>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <vector>

#include <json/json.h>

#include "apps/smartsearch/SSEventInfo.h"
#include "apps/smartsearch/SSSeekInfo.h"
#include "apps/timeline/RecordingMap.h"

class BorvDevInfo;

class SSRecIndex
{
public:
    using EventList = std::vector<SSEventInfo>;

    static constexpr int kMonthDays = 42;
    static constexpr int kSlotSeconds = 5;
    // A recording still being written is listed up to this many seconds before its stop.
    static constexpr int kRecordingLag = 30;
    // Recordings this long or shorter are not listed.
    static constexpr int kShortest = 2;
    static constexpr int kMaxRecordings = 20000;
    static constexpr int kMaxSpans = 20000;

    // ---- Requests ----
    // The camera id a request names: its id on its recording server for a camera behind one,
    // else its id.
    static int RequestCameraId(const BorvDevInfo &camera);
    static Json::Value CameraListParams(int cameraId);
    // firstDay: local midnight of the calendar's first date; offsetMinutes its zone offset.
    static Json::Value MonthParams(const BorvDevInfo &camera, qint64 firstDay, int offsetMinutes);
    static Json::Value DayParams(const BorvDevInfo &camera, qint64 dayStart, qint64 dayEnd);

    // ---- The month reply ----
    // The recording days (kMonthDays flags) and the first date's time; false, with nothing
    // written, when "available_day" holds fewer than kMonthDays entries.
    static bool ReadMonth(const Json::Value &reply, QVector<bool> *days, qint64 *firstDay);

    // ---- The day reply ----
    // One recording of a section: false when it is not listed (not an object, or no longer than
    // kShortest seconds after the stop adjustment). The stop of a recording still being written
    // is kRecordingLag seconds earlier (never before its start); every stop is cut to dayEnd.
    static bool ParseRecData(const Json::Value &rec, qint64 dayEnd, SSEventInfo &info);
    struct Day
    {
        EventList recordings;
        QList<RecordingMap> spans;
    };
    // The recordings and spans of the reply's cameras for the request's camera list (its
    // "content"); cameraId is written into every recording, and the section's "filePrefix" as
    // its download name's first part, cameraName where the server names no prefix.
    static Day ReadDay(const Json::Value &content, const Json::Value &reply, int cameraId,
                       const QString &cameraName, qint64 dayStart, qint64 dayEnd);

    // ---- Positions ----
    // A recording the window was at: none when valid is false.
    struct Mark
    {
        bool valid = false;
        int cameraId = 0;
        int recordingId = 0;
        qint64 start = 0;
    };
    static Mark MarkOf(const EventList &list, EventList::const_iterator it);
    // The current and next recordings of a refreshed list (indexes, -1 for none): the first
    // recording with the old current's id or a later start, and the one after it.
    static QPair<int, int> KeepPosition(const EventList &list, const Mark &current, const Mark &next);

    // The time a seek lands on: with next, the start of the first recording starting after
    // info.time; else the first recording whose stop is after info.time and that has begun (any
    // such with info.jump), at the later of its start and info.time. Recordings skip() rejects
    // are passed over. dayEnd when there is none.
    static qint64 TargetSeekTime(const EventList &list, const SSSeekInfo &info, bool next, qint64 dayEnd,
                                 const std::function<bool(const SSEventInfo &)> &skip);
    // The first recording whose stop is after t (binary search; the list is ascending).
    static EventList::const_iterator FindRecording(const EventList &list, qint64 t);
};
