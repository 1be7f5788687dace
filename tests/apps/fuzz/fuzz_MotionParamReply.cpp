// The "MotionEnum" reply on the motion page (members of any type, missing or out of range), after
// a "GetInfo" camera record taken from the same input's "camera" member: the page loads or stays
// as it was, its controls are filled, the save parameters are built from them, the region's cells
// go to the overlay, and a revert, a commit and the dirty check run over whatever was read.
#include <QApplication>

#include <cstddef>
#include <cstdint>

#include "apps/camera/EventDetectionMotion.h"
#include "apps/camera/EventDetectionTab.h"
#include "apps/camera/FullCameraEdit.h"
#include "apps/camera/standin/MDAreaSelectMask.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"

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
    return 0;
}
