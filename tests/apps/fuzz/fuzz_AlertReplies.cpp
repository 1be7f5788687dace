// The readers of alert data from a server on arbitrary JSON: an "Enum" reply taken as the full
// list (its "auInfo" checked), then as an update merged into it (deletions read, the list cut at
// its limit), the list shown by the alert panel (rows filled from the records, snapshots
// decoded), and the rows' roles read back by the cards' delegate.
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/alert/AlertController.h"
#include "apps/alert/AlertPanel.h"
#include "apps/alert/AlertThumbnailDelegate.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"

namespace {

// Snapshots become pixmaps, which need a GUI application.
AlertPanel &Panel()
{
    static AlertPanel *panel = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        return new AlertPanel(nullptr);
    }();
    return *panel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AlertPanel &panel = Panel();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    AlertController *controller = panel.GetController();
    Json::Value limit(Json::objectValue);
    limit["limit"] = 20;
    controller->Load(false, limit);
    controller->GetStore()->LoadData(value, nullptr);
    const int loaded = controller->GetStore()->GetList().size();
    controller->GetUpdateStore()->LoadData(value, nullptr);
    // A merged list never outgrows its limit (nor the list it started from, when that was longer).
    FuzzSupport::Require(controller->GetStore()->GetList().size() <= std::max(20, loaded));
    // The rows follow the list the controller handed over last.
    panel.SlotEventLoad(controller->GetStore(), controller->GetStore()->GetList());
    FuzzSupport::Require(panel.GetModel()->rowCount() == controller->GetStore()->GetList().size());
    for (int row = 0; row < panel.GetModel()->rowCount(); ++row) {
        const QModelIndex index = panel.GetModel()->index(row, 0);
        panel.GetDelegate()->IsPreviewable(index);
        AlertThumbnailDelegate::EventLine(index);
    }
    controller->Download(QList<QModelIndex>() << panel.GetModel()->index(0, 0));
    panel.ClearEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
