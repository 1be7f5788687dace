// The Optimization tab's replies on arbitrary input: the text as the data of a successful
// "ForceSyncTime" reply (the set time shown as text, whatever its type) and of a successful and a
// failed "ForceRestartCam" reply's error text. The pages return to idle after every reply.
#include <QApplication>
#include <QLabel>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "webapi/WebApiErrorUtils.h"

namespace {

using FuzzSupport::Require;

struct Pages
{
    Pages()
    {
        general.InitUI();
        advanced.InitUI();
    }
    OptimizationGeneral general;
    OptimizationAdvanced advanced;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Pages *pages = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        return new Pages;
    }();
    const std::string text = FuzzSupport::Text(data, size);
    Json::Value value;
    if (VTRYJson::Parse(text, value) != 0)
        return 0;
    const QString setTime = OptimizationGeneral::ReadSetTime(value);
    pages->general.SyncTimeCallback(true, value, Json::Value(), {});
    Require(pages->general.GetSyncReqId() == 0);
    // The set time is shown as text, never as mark-up of the result label.
    Require(pages->general.GetSyncResultLabel()->text().contains(setTime.toHtmlEscaped()));
    pages->advanced.ForceRestartCallback(true, value, Json::Value(), {});
    Require(pages->advanced.GetRestartReqId() == 0);
    Require(!pages->advanced.GetDoneIcon()->isHidden());
    // What a failed reply's message box would say.
    (void)GetErrorMsg(value);
    return 0;
}
