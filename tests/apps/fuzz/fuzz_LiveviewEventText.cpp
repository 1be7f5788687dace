// The saved camera's live view event text (the record's "advLiveTrigEvt", any length and any
// characters) through the live view event menu's import, with the camera's applications taken
// from the first bytes: the menu exports exactly 80 characters of '0' and '1', sets only positions
// that have a shown entry, never ends with an empty choice, offers no application without a
// position, and reads its own export back unchanged.
// Each input builds the menu and its 80 entries (about 11 inputs a second in CI's build), so
// the check gives this program a third of the others' runs (fuzz-runs-divisor: 3).
#include <cstddef>
#include <cstdint>

#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "common/FuzzSupport.h"
#include "widget/button/BorvTriggerButton.h"

namespace {

using FuzzSupport::Require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    // Byte 0: the single-view flag and which entries to hide; bytes 1 and 2: two applications'
    // indices (signed, so that -1 and indices beyond 15 occur); the rest is the event text.
    const uint8_t flags = size > 0 ? data[0] : 0;
    QList<AcapAppInfo> apps;
    for (size_t i = 1; i < 3 && i < size; ++i) {
        AcapAppInfo app;
        app.idx = static_cast<int8_t>(data[i]);
        app.application = QStringLiteral("app");
        app.asEvent = true;
        apps << app;
    }
    const QString text = size > 3 ? QString::fromStdString(FuzzSupport::Text(data + 3, size - 3)) : QString();
    BorvTriggerButton trigger;
    LiveviewEventMenu menu(&trigger, apps, (flags & 1) ? QStringLiteral("AXIS") : QString());
    if (flags & 2)
        menu.HideEvent(LIVEVIEW_EVENT_MOTION);
    if (flags & 4)
        menu.HideEvent(LIVEVIEW_EVENT_APPLICATION);
    menu.ImportString(text, flags & 8);
    const QString exported = menu.Export();
    Require(exported.size() == LiveviewEventMenu::kEventTextLength);
    bool any = false;
    for (QChar c : exported) {
        Require(c == QLatin1Char('0') || c == QLatin1Char('1'));
        any = any || c == QLatin1Char('1');
    }
    // Never an empty choice: something shown is checked (the single view has no position).
    Require(any || menu.ExportSingle());
    for (LiveviewEventCheck *check : menu.GetEvents()) {
        if (check->GetId() == LIVEVIEW_EVENT_APPLICATION)
            Require(check->GetAppIdx() >= 0 && check->GetAppIdx() <= LiveviewEventMenu::kMaxAppIndex);
    }
    const bool single = menu.ExportSingle();
    menu.ImportString(exported, single);
    Require(menu.Export() == exported);
    return 0;
}
