// The schedule page's readers of outside input on arbitrary bytes: a saved camera's schedule text
// and masks (the JSON members "recordSchedule", "custom1Detect", "custom2Detect",
// "custom1DIDetect", "custom2DIDetect", or the raw bytes as the schedule text), a home-mode
// profile's JSON form through both detection menus, and the recording server's add-on list reply
// through the time-lapse link's handler. The grid takes only a 336-digit text and gives it back
// unchanged (else keeps what it had); the menus export only bits of entries they hold, and read
// their own export back unchanged; the page's state keeps its six keys and its application array
// is JSON of two objects.
#include <cstddef>
#include <cstdint>

#include <json/json.h>

#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace {

using FuzzSupport::Require;

ScheduleEdit &Page()
{
    static ScheduleEdit *page = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        auto *made = new ScheduleEdit(nullptr, SCHEDULE_EDIT_MODE_CAMERA);
        made->InitUI();
        return made;
    }();
    return *page;
}

bool IsScheduleText(const QString &text)
{
    if (text.size() != 336)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ScheduleEdit &page = Page();
    const std::string bytes = FuzzSupport::Text(data, size);
    Json::Value value;
    const bool json = VTRYJson::Parse(bytes, value) == 0;
    BorvSchedulePicker *picker = page.GetPicker();
    const QString before = picker->ExportSchedule();
    const QString text = json ? QString::fromStdString(JsonIn(value, "recordSchedule", ""))
                              : QString::fromStdString(bytes);
    const bool accepted = picker->ImportSchedule(text);
    Require(accepted == IsScheduleText(text));
    Require(picker->ExportSchedule() == (accepted ? text : before));

    auto *first = page.GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT);
    auto *second = page.GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT);
    auto *inputs = page.GetEditor<DigitalInputMenu>(EDITOR_IDX_CUSTOM1_DI_DETECT);
    Require(first && second && inputs);
    inputs->SetDiSetting(JsonIn(value, "DINum", static_cast<int>(size % 20)), JsonIn(value, "multiDI", true));
    first->Import(JsonIn(value, "custom1Detect", 0));
    second->Import(JsonIn(value, "custom2Detect", 0));
    inputs->Import(JsonIn(value, "custom1DIDetect", 0));
    unsigned known = 0;
    for (const DetectionModeChkBtn *entry : first->GetModes())
        known |= first->FlagOf(entry);
    Require((static_cast<unsigned>(first->Export()) & ~known) == 0);
    const int exported = first->Export();
    first->Import(exported);
    Require(first->Export() == exported);
    const int inputMask = inputs->Export();
    inputs->Import(inputMask);
    Require(inputs->Export() == inputMask);

    first->ImportForHomeMode(value, 1);
    second->ImportForHomeMode(value, 2);
    const QHash<QString, QVariant> state = page.ExportState();
    Require(state.size() == 6);
    Json::Value apps;
    Require(VTRYJson::Parse(state.value(QStringLiteral("rec_sch_custom_det_app_list")).toString().toStdString(),
                            apps) == 0);
    Require(apps.isArray() && apps.size() == 2 && apps[0].isObject() && apps[1].isObject());

    // The add-on list: without a window manager's factory nothing opens, and nothing breaks.
    page.CheckRecTimeLapse(json, value, Json::Value(), {});
    return 0;
}
