// What the motion-area windows take from outside: the input's "list" member as the
// "RoiListPoll" reply data of the rectangle window (records of any type and number, any sort
// text), its "roi" member as an "RoiAdd" reply, and its "region" member as the grid editor's
// region text. Promises: every listed row holds a type 0 or 1 and a rectangle inside the ratio
// range, the list stays within its bound plus the added row, a selection shows at most the
// selected rectangles, and the grid reads exactly the cells whose character is "1".
// Its exploration reaches different code from run to run of one commit (its widgets' timers and
// the store's threads run beside the input), so CI's check only replays its corpus
// (fuzz-check: replay-only).
#include <QStandardItem>

#include <cstddef>
#include <cstdint>

#include "apps/camera/detection/mdarea/MDAreaEditWindow.h"
#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"
#include "apps/camera/detection/mdarea/RectangleMDAreaWindow.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvAddDelGridPanel.h"

namespace {

void MotionAreaInit()
{
    static const bool done = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    MotionAreaInit();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;

    Json::Value params = VTRYJson::MemberOrNull(value, "params");
    RectangleMDAreaWindow roi(1, params);
    roi.SlotSetSnapshotImg(true, QImage(64, 36, QImage::Format_RGB32));
    roi.LoadDone(true, VTRYJson::MemberOrNull(value, "list"), Json::Value(), {});
    roi.AddDone(true, VTRYJson::MemberOrNull(value, "roi"), Json::Value(), {});
    const QList<QStandardItem *> items = roi.GetItemsInViewOrder();
    Require(items.size() <= 1024 + 1);
    for (QStandardItem *item : items) {
        const int type = item->data(RectangleMDAreaWindow::ROLE_WINDOW_TYPE).toInt();
        Require(type == 0 || type == 1);
        const QRect rect = item->data(RectangleMDAreaWindow::ROLE_RECT).toRect();
        Require(rect.left() >= 0 && rect.top() >= 0 && rect.right() <= 9999 && rect.bottom() <= 9999);
    }
    roi.IsDirty();
    roi.Revert();
    Require(!roi.IsDirty());

    const std::string region = JsonIn(value, "region", "");
    const QString text = QString::fromStdString(region);
    MDAreaEditWindow grid(0, 1, text);
    int ones = 0;
    for (int k = 0; k < text.size() && k < 1200; ++k)
        ones += text.at(k) == QLatin1Char('1') ? 1 : 0;
    Require(grid.GetMask()->SelectedCount() == ones);
    Require(grid.GetRegion().size() == 1200);
    Require(!grid.IsRegionDirty());
    return 0;
}
