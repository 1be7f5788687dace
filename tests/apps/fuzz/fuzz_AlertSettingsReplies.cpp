// The readers of the per-device alert settings' server data on arbitrary JSON: a "GetCamSetting"
// reply taken into the table (rows made, counted and filtered), the dirty check and the commit
// of every row switched, the save parameter built from the rows, a "SaveCamSetting" failure
// answered, and the same value read as the live view's layout by the load parameter.
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"

namespace {

LiveviewAlertSettingsWidget &Page()
{
    static LiveviewAlertSettingsWidget *page = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);
        GlobalStore::GetServerList()->SetLocalhostModel(QStringLiteral("NV-DL8"));
        auto *made = new LiveviewAlertSettingsWidget(nullptr);
        made->UpdateCategoryBtn();
        made->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        return made;
    }();
    return *page;
}

bool IsFlagText(const Json::Value &value)
{
    return value.isString() && value.asString().size() == 80 &&
           value.asString().find_first_not_of("01") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LiveviewAlertSettingsWidget &page = Page();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    page.CallbackLoad(true, value, Json::Value(), nullptr);
    QStandardItemModel *model = page.GetModel();
    // The rows are the entries as loaded.
    FuzzSupport::Require(!page.IsDirty());
    FuzzSupport::Require(model->rowCount() <= 2 * int(page.GetEntries().size()));
    const Json::Value param = page.GetSaveParam();
    for (const Json::Value &device : param["camList"]) {
        FuzzSupport::Require(device["id"].asInt() != 0 && device["devType"].asInt() != 1024);
        FuzzSupport::Require(IsFlagText(device["checkEvents"]) && IsFlagText(device["uncheckEvents"]));
    }
    for (const Json::Value &task : param["ivaList"]) {
        FuzzSupport::Require(task["id"].asInt() != 0 && task["devType"].asInt() == 1024);
    }
    // Every row switched, committed: the entries follow the rows.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex check = model->index(row, 1);
        if (check.isValid()) {
            model->setData(check, !check.data().toBool());
        }
    }
    page.CommitChange();
    FuzzSupport::Require(!page.IsDirty());
    page.Revert();
    page.CallbackSave(false, value, Json::Value(), nullptr);
    const Json::Value load = LiveviewAlertSettingsWidget::BuildLoadParam(value);
    FuzzSupport::Require(load["camList"].isArray());
    page.Reset();
    page.SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
    return 0;
}
