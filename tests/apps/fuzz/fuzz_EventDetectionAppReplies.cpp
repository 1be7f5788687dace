// The tampering page's "TamperingEnum" reply ("TDParam" with members of any type, missing or out
// of range), after a "GetInfo" camera record taken from the same input's "camera" member: the page
// loads, offers its two sources, shows a duration field that is legal or not but never dirty,
// builds save parameters whose duration (when any) is a text, and is clean after a revert. A save
// reply of the same input is taken as the answer to those parameters.
#include <QApplication>

#include <cstddef>
#include <cstdint>

#include "apps/camera/EventDetectionTab.h"
#include "apps/camera/EventDetectionTampering.h"
#include "apps/camera/FullCameraEdit.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "widget/BorvComboBox.h"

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

    auto *tampering = qobject_cast<EventDetectionTampering *>(tab->GetPage(EventDetectionTab::TAB_TAMPERING));
    tampering->RequestTDEnumDone(true, value, Json::Value(), {});
    Require(tampering->IsLoaded() && tampering->Form().sourceCombo->count() == 2);
    const int source = tampering->GetLoaded().source;
    Require(source == -1 || source == 0);
    const Json::Value td = tampering->SaveParams();
    Require(td["source"].isInt() && td["keep"].isBool() && td["triggerMotion"].isBool());
    Require(!td.isMember("duration") || (td["duration"].isString() && tampering->GetLoaded().durationCap));
    tampering->IsLegal();
    Require(!tampering->IsDirty());
    tampering->IsTriggerMotionChecked();
    tampering->SaveDone(false, VTRYJson::MemberOrNull(value, "reply"), td, {});
    Require(!tampering->IsDirty());
    tampering->SaveDone(true, VTRYJson::MemberOrNull(value, "reply"), td, {});
    tampering->Revert();
    Require(!tampering->IsDirty());
    return 0;
}
