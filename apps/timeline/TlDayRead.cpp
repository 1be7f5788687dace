#include "apps/timeline/TlDayRead.h"

#include <algorithm>
#include <utility>

#include "core/VTRYJson.h"

namespace TlDayReadFile {

// The lists of channels 0 .. last - 1 as they are after an element.
TlDayRead::Step StepOf(const QList<TlViewData> &views, int last)
{
    TlDayRead::Step step;
    for (int i = 0; i < last; ++i) {
        step.recLists.append(views[i].recList);
        step.eventLists.append(views[i].eventList);
    }
    return step;
}

}  // namespace TlDayReadFile

TlDayRead::Input TlDayRead::Snapshot(const QSharedPointer<const Json::Value> &reply, const TlContentMap &content,
                                     const QMap<int, LayoutChnConf> &confs, const QList<TlViewData> &channels,
                                     int count, qint64 dayStart, qint64 dayEnd, const QList<int> &modes,
                                     bool eventsOnly, bool keep, const TlRecData::FolderLookup &folder)
{
    Input input;
    input.reply = reply;
    input.content = content;
    for (auto it = confs.constBegin(); it != confs.constEnd(); ++it) {
        LayoutChnConf names;
        names.cameraName = it.value().cameraName;
        names.itemName = it.value().itemName;
        input.confs.insert(it.key(), names);
    }
    for (auto token = content.constBegin(); token != content.constEnd(); ++token) {
        for (auto cam = token.value().constBegin(); cam != token.value().constEnd(); ++cam) {
            const int crvId = token.key().crvId;
            const int mountId = token.key().mountId;
            input.folders.insert(std::make_tuple(crvId, mountId, cam.key()),
                                 folder ? folder(crvId, cam.key(), mountId) : QString());
        }
    }
    input.count = count;
    input.dayStart = dayStart;
    input.dayEnd = dayEnd;
    input.modes = modes;
    input.eventsOnly = eventsOnly;
    input.keep = keep;
    input.channels.reserve(channels.size());
    for (const TlViewData &data : channels) {
        Channel c;
        c.recList = data.recList;
        c.filteredRecList = data.filteredRecList;
        c.eventList = data.eventList;
        c.serverId = data.serverId;
        c.camId = data.camId;
        input.channels.append(c);
    }
    return input;
}

TlDayRead::Result TlDayRead::Read(const Input &input, const std::function<bool()> &cancelled)
{
    Result result;
    // Plain channels (no widgets) for the reader shared with the window's own calls.
    QList<TlViewData> views;
    views.reserve(input.channels.size());
    for (const Channel &c : input.channels) {
        TlViewData data;
        data.recList = c.recList;
        data.filteredRecList = c.filteredRecList;
        data.eventList = c.eventList;
        data.serverId = c.serverId;
        data.camId = c.camId;
        views.append(data);
    }
    const QMap<std::tuple<int, int, int>, QString> &folders = input.folders;
    const TlRecData::FolderLookup folder = [&folders](int crvId, int camId, int mountId) {
        return folders.value(std::make_tuple(crvId, mountId, camId));
    };
    const int last = std::min(input.count, static_cast<int>(views.size()));
    static const Json::Value kNull;
    const Json::Value &cameras = input.reply ? VTRYJson::MemberOrNull(*input.reply, "cameras") : kNull;
    if (cameras.isArray()) {
        for (const Json::Value &element : cameras) {
            if (cancelled && cancelled()) {
                result.abandoned = true;
                return result;
            }
            TlRecData::LoadRecData(element, input.content, input.confs, views, input.dayStart, input.dayEnd,
                                   folder);
            ++result.elements;
            if (input.keep) {
                // A refresh finds the positions again after every element: each step counts.
                result.steps.append(TlDayReadFile::StepOf(views, last));
            }
        }
    }
    if (result.elements > 0 && !input.keep) {
        // Without positions to keep, only the last element's filtering is seen.
        result.steps.append(TlDayReadFile::StepOf(views, last));
    }
    result.channels.reserve(views.size());
    for (TlViewData &data : views) {
        Channel c;
        c.recList = std::move(data.recList);
        c.filteredRecList = std::move(data.filteredRecList);
        c.eventList = std::move(data.eventList);
        c.serverId = data.serverId;
        c.camId = data.camId;
        result.channels.append(std::move(c));
    }
    if (result.elements > 0) {
        Filter(result, input.confs, input.dayStart, input.modes, input.eventsOnly);
    }
    return result;
}

void TlDayRead::Filter(Result &result, const QMap<int, LayoutChnConf> &confs, qint64 dayStart,
                       const QList<int> &modes, bool eventsOnly)
{
    TlRecData::FilterContext ctx;
    ctx.modeSelected = [&modes](int mode) { return modes.contains(mode); };
    ctx.dayStart = dayStart;
    ctx.eventsOnly = eventsOnly;
    for (Step &step : result.steps) {
        step.filtered.clear();
        step.sourceStarts.clear();
        for (int i = 0; i < step.recLists.size(); ++i) {
            // As TlRecData::UpdateFilteredRecInfoList: a cell without item name has no recordings
            // (also for the elements after, which read a channel's list afresh or leave it).
            if (confs.value(i).itemName.isEmpty()) {
                step.recLists[i].clear();
            }
            QVector<qint64> sources;
            step.filtered.append(TlRecData::FilterRecList(step.recLists[i], step.eventLists[i], ctx, &sources));
            step.sourceStarts.append(std::move(sources));
        }
    }
    if (result.steps.isEmpty()) {
        return;
    }
    const Step &final = result.steps.last();
    for (int i = 0; i < final.recLists.size() && i < result.channels.size(); ++i) {
        result.channels[i].recList = final.recLists[i];
        result.channels[i].filteredRecList = final.filtered[i];
    }
}

void TlDayRead::Take(Result &result, QList<TlViewData> &channels, int count, bool keep, bool sync, bool reverse)
{
    if (result.abandoned || result.elements == 0) {
        return;
    }
    const int size = std::min(static_cast<int>(channels.size()), static_cast<int>(result.channels.size()));
    const int last = std::min(count, size);
    for (int i = 0; i < size; ++i) {
        TlViewData &data = channels[i];
        Channel &c = result.channels[i];
        std::swap(data.recList, c.recList);
        std::swap(data.eventList, c.eventList);
        data.serverId = c.serverId;
        data.camId = c.camId;
        if (i >= last) {
            continue;
        }
        int cur = -1;
        int next = -1;
        if (keep) {
            // Element by element, from the positions the channel holds now.
            QList<TlRecInfo> before = data.filteredRecList;
            cur = data.curRecIdx;
            next = data.nextRecIdx;
            for (const Step &step : qAsConst(result.steps)) {
                if (i >= step.filtered.size()) {
                    break;
                }
                TlRecData::FindRecIdx(before, cur, next, data.curTime, step.filtered[i], step.sourceStarts[i], sync,
                                      reverse, cur, next);
                before = step.filtered[i];
            }
        }
        std::swap(data.filteredRecList, c.filteredRecList);
        data.curRecIdx = cur;
        data.nextRecIdx = next;
    }
}
