// The tampering page's "TamperingEnum" reply ("TDParam" with members of any type, missing or out
// of range), after a "GetInfo" camera record taken from the same input's "camera" member: the page
// loads, offers its two sources, shows a duration field that is legal or not but never dirty,
// builds save parameters whose duration (when any) is a text, and is clean after a revert. A save
// reply of the same input is taken as the answer to those parameters. The same input is then the
// "GetApplicationInfo" reply ("applicationList") of the two application pages: both fill, stay
// clean, build their save bodies and take a save reply ("enableFailedAppIdxList" from the input's
// "reply"); each record's "configurationPage" becomes a camera address that keeps its host and
// scheme; and it is the "AppEnum" reply ("AppParam") of the display-area window.
// Its exploration reaches different code from run to run of one commit (its widgets' timers and
// the store's threads run beside the input), so CI's check only replays its corpus
// (fuzz-check: replay-only).
#include <QApplication>

#include <cstddef>
#include <cstdint>

#include "apps/camera/detection/EventDetectionAcap.h"
#include "apps/camera/detection/EventDetectionAcapLvEdit.h"
#include "apps/camera/detection/EventDetectionAcapVmd.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/EventDetectionTampering.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvMsgWidget.h"

#include <QStandardItemModel>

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

    tab->RequestAcapInfoDone(true, value, Json::Value(), {});
    auto *acap = qobject_cast<EventDetectionAcap *>(tab->GetPage(EventDetectionTab::TAB_ACAP));
    Require(acap->GetModel()->rowCount() <= EventDetectionAcap::kMaxApplications);
    Require(!acap->IsDirty());
    const Json::Value apps = acap->SaveParams();
    Require(apps["AppData"].isArray() && int(apps["AppData"].size()) == acap->GetModel()->rowCount());
    acap->GetTriggerMotionEvents();
    acap->SaveDone(true, VTRYJson::MemberOrNull(value, "reply"), apps, {});
    // The failed-enable message box of this input goes, so that boxes do not pile up.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (qobject_cast<BorvMsgWidget *>(widget))
            widget->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    acap->Revert();
    Require(!acap->IsDirty());
    for (int row = 0; row < acap->GetModel()->rowCount() && row < 16; ++row) {
        const QString path = acap->GetModel()->index(row, EventDetectionAcap::COL_CONFIG_PAGE).data().toString();
        const QUrl url = EventDetectionAcap::CameraPageUrl(QStringLiteral("10.0.0.9"), 80, path);
        Require(url.scheme() == QLatin1String("http") && url.host() == QLatin1String("10.0.0.9") &&
                url.userInfo().isEmpty() && url.port() == 80);
    }
    auto *vmd = qobject_cast<EventDetectionAcapVmd *>(tab->GetPage(EventDetectionTab::TAB_ACAP_VMD));
    Require(!vmd->IsDirty());
    const Json::Value vmdApps = vmd->AppParams();
    Require(vmdApps["AppData"].isArray() && vmd->LiveViewParams()["AppData"].size() == vmdApps["AppData"].size());
    vmd->UpdateFootnote();
    vmd->WebPageUrl();
    vmd->AppParamSaveBack(false, VTRYJson::MemberOrNull(value, "reply"), Json::Value(), {});
    vmd->SlotSaveDone();
    vmd->Revert();
    Require(!vmd->IsDirty());

    static EventDetectionAcapLvEdit *window = EventDetectionAcapLvEdit::OpenAcapLvEdit(
        acap, nullptr, 2, EventDetectionAcapLvEdit::StrToSelectionType(QStringLiteral("include_area,detected_area")),
        QStringLiteral("fuzz"), sMediaInfo());
    window->GetAppEnumBack(true, value, Json::Value(), {});
    Require(!window->IsDirty() && window->CurrentFlag() >= 0 && window->CurrentFlag() <= 3);
    return 0;
}
