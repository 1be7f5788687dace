// The readers of the alert history's server data on arbitrary JSON: an "Enum" reply taken by the
// history's controller and turned into rows (records of any member types, snapshots decoded,
// digital-input port masks), the action states of those rows, a pushed point-of-sale update, the
// "GetAdvSetting" reply filling the advanced page and a pushed advanced-setting change reaching
// the alert window.
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/alert/AlertController.h"
#include "apps/alert/LiveviewAlertAdvancedWidget.h"
#include "apps/alert/LiveviewAlertHistoryWidget.h"
#include "apps/alert/LiveviewAlertWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/WebSocketUtils.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace {

// Snapshots become pixmaps, which need a GUI application.
LiveviewAlertWidget &Window()
{
    static LiveviewAlertWidget *window = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        return new LiveviewAlertWidget(nullptr);
    }();
    return *window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LiveviewAlertWidget &window = Window();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    LiveviewAlertHistoryWidget *history = window.GetHistoryPage();
    AlertController *controller = history->GetController();
    Json::Value limit(Json::objectValue);
    limit["limit"] = 20;
    controller->Load(false, limit);
    controller->GetStore()->AbortWebapi();
    int handed = -1;
    const QMetaObject::Connection counting = QObject::connect(
        controller, &AlertController::SigEventLoad,
        [&handed](const BorvWebApiStore *, const RecordPtrList &records) { handed = records.size(); });
    controller->GetStore()->LoadData(value, nullptr);
    QObject::disconnect(counting);
    // The rows are the list the controller handed over; a reply it refused (its "auInfo" not as
    // the server sends it) leaves the rows as they were.
    FuzzSupport::Require(handed < 0 || history->GetModel()->rowCount() == handed);
    QList<QModelIndex> rows;
    for (int row = 0; row < history->GetModel()->rowCount(); ++row) {
        rows << history->GetModel()->index(row, 0);
    }
    const auto states = LiveviewAlertHistoryWidget::ComputeButtonStates(rows, rows.size(), true, true, true, true);
    FuzzSupport::Require(!states.download || rows.size() == 1);
    history->SlotWebsocketUpdate(WS_CMD_POS_UPDATE, value);
    history->SlotPosChanged(VTRYJson::MemberOrNull(value, "POSStatus"));
    history->GetController()->AbortUpdateEvent();
    history->Reset();

    LiveviewAlertAdvancedWidget *advanced = window.GetAdvancedPage();
    advanced->CallbackLoad(true, VTRYJson::MemberOrNull(value, "data"), Json::Value(), nullptr);
    // Whatever was read, the page's own fields hold numbers or stay as built.
    const Json::Value params = advanced->GetSaveParams();
    FuzzSupport::Require(params["recRotDay"].isInt() && params["maxPopout"].asInt() >= 0);
    window.SlotWebSocketUpdate(WS_CMD_LIVEVIEW_ALERT_SETTING_UPDATE, value);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
