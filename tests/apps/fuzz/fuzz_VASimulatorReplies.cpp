// The parameter adjuster's replies of any shape, read by one adjuster window: a refused
// reservation's or "Add"'s error (the text the operator is shown), a recording list read into the
// window's play list, a header flush written into the rows of its recording, and result messages
// queued by the overlay and looked at by the buffering's pacing check. A refused "Add" leaves the
// window editing and unmasked with a message; the list holds no more rows than records; the
// pacing never resumes playback on a frame id that is not past the threshold. Nothing may throw.
// Each input drives the adjuster window (some hundreds a second): its readers are explored apart
// by fuzz_VASimulatorRecords; this program replays its corpus.
// fuzz-check: replay-only
#include <json/json.h>

#include <QApplication>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"
#include "apps/videoanalytics/RecordingComponent/RecordPlayGuard.h"
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "apps/videoanalytics/RecordingComponent/VARecordingLoader.h"
#include "apps/videoanalytics/VASimulator.h"
#include "apps/videoanalytics/VASimulatorTaskAcquire.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

using FuzzSupport::Require;

constexpr int kEventId = 9101;

VASimulator *Window()
{
    static VASimulator *window = [] {
        Json::Value task(Json::objectValue);
        task["id"] = 71;
        task["name"] = "Door count";
        task["analyze_type"] = 1;
        auto *w = new VASimulator(task, new VARecordingLoader(nullptr), new VARecordingLoader(nullptr),
                                  new VASimulatorTaskAcquire(nullptr, 71, 0, true));
        w->resize(1200, 700);
        return w;
    }();
    return window;
}

void CheckRefusal(const Json::Value &data)
{
    // The readers of a refused reservation and of a refused "Add".
    (void)GetErrorMsgFromCode(data);
    Require(!GetErrorMsg(data).isEmpty());
    VASimulator *window = Window();
    window->SlotBtnPreviewClicked(true);
    Require(!window->IsEditing());
    window->AddSimulateDone(false, data, Json::Value(), QSharedPointer<Destructible>());
    Require(window->IsEditing());
    Require(!window->IsMasking());
    Require(!window->GetResultChannel());
    DropMsgBoxes();
}

void CheckList(const Json::Value &data)
{
    RecordingPlayList *list = Window()->GetCamPlayList();
    VARecordingLoader loader(nullptr);
    loader.SetPlayList(list);
    loader.LoadDone(true, data, Json::Value(), QSharedPointer<Destructible>());
    const Json::Value &events = VTRYJson::MemberOrNull(data, "events");
    const int records = events.isArray() ? int(events.size()) : 0;
    Require(list->GetBaseModel()->rowCount() <= records);
    Require(loader.IsEmpty() == (records == 0));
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

void CheckResults(const Json::Value &data)
{
    // Results arrive outside a simulation too (a late frame): the pacing leaves playback alone.
    VASimulator *window = Window();
    BorvOsdVideoAnalysisPanel *overlay = window->GetOverlay();
    const int status = window->GetCtrler()->GetStatus();
    const Json::Value &frames = VTRYJson::MemberOrNull(data, "frames");
    if (frames.isArray()) {
        for (Json::ArrayIndex i = 0; i < frames.size() && i < 64; ++i) {
            overlay->AddReulstFromWebSocket(frames[i]);
            window->SlotResultPacing();
        }
    } else {
        overlay->AddReulstFromWebSocket(data);
        window->SlotResultPacing();
    }
    Require(window->GetCtrler()->GetStatus() == status);
    overlay->ClearResult();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    static const bool ready = [] {
        InitKitTestEnv(false);
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)ready;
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
