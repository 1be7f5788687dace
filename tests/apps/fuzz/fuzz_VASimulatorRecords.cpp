// The parameter adjuster's replies of any shape read apart from its window: a refused
// reservation's or "Add"'s error (a text the operator can be shown), a recording list read as
// the adjuster's play list reads it (a row for each object record up to the loader's limit) and
// as the recording app's reader reads it (no more rows than records), a header flush written into the rows of
// its recording, and the result messages' frame ids against the pacing's threshold (a frame is never past
// itself, and of two frames at most one is past the other). Nothing may throw.
#include <json/json.h>

#include <QCoreApplication>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/RecordPlayGuard.h"
#include "apps/videoanalytics/RecordingComponent/VARecordingLoader.h"
#include "apps/videoanalytics/VASimulator.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"

namespace {

using FuzzSupport::Require;

constexpr int kEventId = 9101;

void CheckRefusal(const Json::Value &data)
{
    (void)GetErrorMsgFromCode(data);
    Require(!GetErrorMsg(data).isEmpty());
}

void CheckList(const Json::Value &data)
{
    const Json::Value &events = VTRYJson::MemberOrNull(data, "events");
    // The object records among the first the loader takes.
    int records = 0;
    if (events.isArray()) {
        for (Json::ArrayIndex i = 0; i < events.size() && i < Json::ArrayIndex(VARecordingLoader::kLimit);
             ++i) {
            records += events[i].isObject() ? 1 : 0;
        }
    }
    QStandardItemModel model;
    VARecordingLoader::AppendQvaRows(model, data, 3, nullptr);
    Require(model.rowCount() == records);
    QStandardItemModel recordings;
    const int listed = RecUtils::ParseRespToModel(data, recordings);
    Require(recordings.rowCount() <= listed);
}

void CheckFlush(const Json::Value &data)
{
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(kEventId, REC_ROLE_ID);
    item->setData(1, REC_ROLE_SRC_KIND);
    item->setData(1704096850, REC_ROLE_START_TIME);
    item->setData(1704097000, REC_ROLE_STOP_TIME);
    item->setData(true, REC_ROLE_RECORDING);
    model.appendRow(item);
    Require(RecordPlayGuard::ApplyFlushReply(&model, kEventId, data).isValid());
    Require(model.item(0)->data(REC_ROLE_FLUSHED).toBool());
}

void CheckFrames(int frameId, int threshold)
{
    Require(!VASimulator::IsFramePast(frameId, frameId));
    Require(!(VASimulator::IsFramePast(frameId, threshold) && VASimulator::IsFramePast(threshold, frameId)));
}

void CheckResults(const Json::Value &data)
{
    const int threshold = VASimulator::LeadFrameId(JsonIn(data, "playMs", qint64(0)));
    const Json::Value &frames = VTRYJson::MemberOrNull(data, "frames");
    if (frames.isArray()) {
        for (Json::ArrayIndex i = 0; i < frames.size() && i < 64; ++i) {
            CheckFrames(JsonIn(frames[i], "frameId", 0), threshold);
        }
    } else {
        CheckFrames(JsonIn(data, "frameId", 0), threshold);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    // The refusals are the catalogue's texts: an empty table would show nothing.
    static const bool tableReady = [] {
        StrTable::InitStrTable();
        return true;
    }();
    Require(tableReady);
    const std::string text(reinterpret_cast<const char *>(data), size);
    Json::Value value;
    if (VTRYJson::ParseBounded(text, value, 2000) != 0)
        return 0;
    CheckRefusal(value);
    CheckList(value);
    CheckFlush(value);
    CheckResults(value);
    return 0;
}
