// A day reply of "RecordingPicker" "EnumInterval", a month reply of "SearchAvaiDate" and a
// layout's JSON (read for "SearchLatestDate"), and a pushed "recordingUpdate" through the
// timeline's readers: the 42 day marks (only integer 1 marks a day; fewer than 42 read as none),
// the latest-date request built from the layout's "Channels" (JSON text), every element of "cameras" read into three channels (two showing one
// camera), the filtered lists with and without "Show Events Only", the recording search and the
// seek targets over them, and the reload decision of the push. Members of another type read as
// missing; recordings keep to the day and last longer than 3 seconds; event spans keep inside
// the day, in day order, disjoint and not empty; nothing may throw.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/timeline/TlRecData.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

using FuzzSupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json::Value reply;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), reply) != 0)
        return 0;
    TlRecData::IsReloadPush(16, reply);
    QList<QDate> days;
    if (TlRecData::ParseAvailableDays(reply, QDate(2038, 1, 17), days)) {
        Require(days.size() <= 42);
    } else {
        Require(days.isEmpty());
    }
    const Json::Value latest = TlRecData::MakeSearchLatestDateParams(reply);
    Require(latest.isNull() || latest["content"].isString());
    const qint64 dayStart = 1711839600;
    const qint64 dayEnd = dayStart + 82800;
    QMap<int, LayoutChnConf> confs;
    for (int i = 0; i < 3; ++i) {
        LayoutChnConf c;
        c.itemType = LAYOUT_ITEM_CAMERA;
        c.cameraId = i < 2 ? 3 : 4;
        c.mountId = i < 2 ? 0 : 2;
        c.cameraName = QStringLiteral("Cam");
        c.itemName = c.cameraName;
        confs.insert(i, c);
    }
    const TlContentMap content = TlRecData::BuildContentMap(confs, 3);
    QList<TlViewData> channels{TlViewData(), TlViewData(), TlViewData()};
    const Json::Value &cameras = VTRYJson::MemberOrNull(reply, "cameras");
    if (!cameras.isArray())
        return 0;
    for (const Json::Value &element : cameras) {
        TlRecData::LoadRecData(element, content, confs, channels, dayStart, dayEnd,
                               TlRecData::FolderLookup());
    }
    for (bool eventsOnly : {false, true}) {
        TlRecData::FilterContext ctx;
        ctx.eventsOnly = eventsOnly;
        ctx.dayStart = dayStart;
        TlRecData::UpdateFilteredRecInfoList(channels, 3, confs, true, ctx);
    }
    for (const TlViewData &channel : channels) {
        for (const TlRecInfo &r : channel.recList) {
            Require(r.stopTime - r.startTime > TlRecData::kMinRecSeconds && r.stopTime <= dayEnd);
        }
        int previousEnd = 0;
        for (const RecordingMap &s : channel.eventList) {
            Require(s.startOffset >= previousEnd && s.startOffset < s.endOffset &&
                    s.endOffset <= dayEnd - dayStart);
            previousEnd = s.endOffset;
        }
        for (const TlRecInfo &piece : channel.filteredRecList) {
            Require(piece.startTime <= piece.stopTime);
        }
        for (qint64 t : {dayStart, dayStart + 3600, dayEnd}) {
            for (bool reverse : {false, true}) {
                const TlRecSearchResult found = TlRecData::SearchRec(channel.filteredRecList, t, reverse);
                Require(found.offsetMs >= 0 && found.curIndex < channel.filteredRecList.size());
            }
        }
    }
    TlRecData::GetTargetSeekTime(channels, 3, TlSeekInfo{dayStart + 60, true}, -2, false, false, dayStart,
                                 dayEnd);
    for (TlViewData &channel : channels) {
        for (int next : {-1, 0, 1, static_cast<int>(channel.filteredRecList.size()) - 1}) {
            channel.nextRecIdx = next;
            channel.curTime = dayStart + 7200;
            for (bool reverse : {false, true}) {
                const qint64 none = reverse ? dayStart : dayEnd;
                const qint64 t = TlRecData::GetNextRecSeekTime(channel, true, reverse, none);
                Require(!channel.filteredRecList.isEmpty() || t == none);
            }
            TlSeekInfo seek;
            TlRecData::PrevNextRecSeek(channel.filteredRecList, next, false, seek);
        }
    }
    TlRecData::GetTargetSeekTime(channels, 3, TlSeekInfo{dayStart + 60, false}, -2, true, true, dayStart,
                                 dayEnd);
    return 0;
}
