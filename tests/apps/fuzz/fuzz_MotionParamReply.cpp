// The "MotionEnum" reply on the motion page (members of any type, missing or out of range), after
// a "GetInfo" camera record taken from the same input's "camera" member: the page loads or stays
// as it was, its controls are filled, the save parameters are built from them, the region's cells
// go to the overlay, and a revert, a commit and the dirty check run over whatever was read. The
// same input is then the "PirEnum" and "AudioEnum" reply of the PIR and audio pages ("PDParam",
// "ADParam"): each loads, offers its two sources, builds its save parameters, and is clean after
// a revert.
// Its exploration reaches different code from run to run of one commit (its widgets' timers and
// the store's threads run beside the input), so CI's check only replays its corpus
// (fuzz-check: replay-only).
#include <QApplication>

#include <cstddef>
#include <cstdint>

#include "apps/camera/detection/EventDetectionAudio.h"
#include "apps/camera/detection/EventDetectionMotion.h"
#include "apps/camera/detection/EventDetectionPir.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvComboBox.h"

namespace {

FullCameraEdit *Editor()
{
    static FullCameraEdit *editor = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        return new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    }();
    return editor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    EventDetectionTab *tab = Editor()->GetEventDetectionTab();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    Json::Value info(Json::objectValue);
    info["cameras"].append(VTRYJson::MemberOrNull(value, "camera"));
    tab->RequestMediaInfoDone(true, info, Json::Value(), {});
    EventDetectionMotion *page = tab->GetEventDetectionMotion();
    page->RequestMDEnumDone(true, value, Json::Value(), {});
    Require(page->IsLoaded());
    Require(page->GetStoredRecord().isObject());
    const Json::Value params = page->SaveParams();
    Require(params.isObject() && params["source"].isInt() && params["mode"].isInt());
    int cells = 0;
    for (bool cell : EventDetectionMotion::RegionCells(page->GetRegion()))
        cells += cell ? 1 : 0;
    Require(page->GetAreaOverlay()->SelectedCount() == cells);
    page->IsLegal();
    page->IsDirty();
    page->Revert();
    page->CommitChange();
    Require(!page->IsDirty());
    page->UpdateFootnote();

    auto *pir = qobject_cast<EventDetectionPir *>(tab->GetPage(EventDetectionTab::TAB_PIR));
    pir->RequestPirEnumDone(true, value, Json::Value(), {});
    Require(pir->IsLoaded() && pir->Form().sourceCombo->count() == 2);
    const Json::Value pd = pir->SaveParams();
    Require(pd["source"].isInt() && pd["keep"].isBool() && pd["triggerMotion"].isBool());
    Require(!pd.isMember("sensitivity") || pd["sensitivity"].isString());
    pir->IsLegal();
    Require(!pir->IsDirty());
    auto *audio = qobject_cast<EventDetectionAudio *>(tab->GetPage(EventDetectionTab::TAB_AUDIO));
    audio->RequestADEnumDone(true, value, Json::Value(), {});
    Require(audio->IsLoaded() && audio->GetStoredRecord().isObject());
    const Json::Value ad = audio->SaveParams();
    Require(ad["source"].isInt() && ad["keep"].isBool() && (!ad.isMember("level") || ad["level"].isString()));
    audio->IsLegal();
    Require(!audio->IsDirty());
    audio->IsTriggerMotionChecked();
    audio->Revert();
    Require(!audio->IsDirty());
    return 0;
}
