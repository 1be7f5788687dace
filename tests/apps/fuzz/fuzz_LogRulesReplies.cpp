// The Rules tab's reader of a "GetSetting" reply on arbitrary JSON: every element of "data" gets
// one key, the keys' text order is the reply order, and each record's category, title and text
// are read whatever its members hold. The batch-edit settings form then lists the records it can
// name and send: with every type applied and enabled, it collects one entry per listed record,
// each with an integer type and enable 1.
#include <QApplication>

#include <cstddef>
#include <cstdint>

#include "apps/log/LogAdvancedWidget.h"
#include "apps/log/LogSettingsEditForm.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        return true;
    }();
    (void)ready;
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const QMap<QString, Json::Value> records = LogAdvancedWidget::ReadRecords(value);
    const Json::Value &array = VTRYJson::MemberOrNull(value, "data");
    const int expected = array.isArray() ? static_cast<int>(qMin<Json::ArrayIndex>(array.size(), LogAdvancedWidget::kMaxRecords)) : 0;
    FuzzSupport::Require(records.size() == expected);
    int position = 0;
    for (auto it = records.cbegin(); it != records.cend(); ++it, ++position) {
        FuzzSupport::Require(it.key().section(QLatin1Char('_'), 0, 0).toInt() == position);
        FuzzSupport::Require(it.value().isObject());
        const int categ = LogAdvancedWidget::GetLogCategByGrp(JsonIn(it.value(), "logGrp", -1));
        FuzzSupport::Require(categ >= 0 && categ <= 22);
        FuzzSupport::Require(!LogAdvancedWidget::GetLogCategTitle(categ).isEmpty());
        FuzzSupport::Require(!LogAdvancedWidget::GetLogTypeText(it.value()).isEmpty());
        // A listed record always has a category and a text of its own.
        if (LogAdvancedWidget::IsListed(it.value())) {
            FuzzSupport::Require(categ != 0);
            FuzzSupport::Require(LogAdvancedWidget::GetLogTypeText(it.value()) != QLatin1String("undefined"));
        }
    }
    static LogSettingsEditForm *form = new LogSettingsEditForm(nullptr);
    QMap<QString, Json::Value> copy = records;
    form->UpdateSettingsTable(&copy);
    form->SlotExpandAll();
    form->GetHeader()->ToggleHeader(1);
    form->GetHeader()->ToggleHeader(2);
    int typed = 0;
    for (const Json::Value &record : records) {
        typed += LogAdvancedWidget::IsListed(record);
    }
    const Json::Value collected = form->GetSettingsJsonData();
    FuzzSupport::Require(collected.isArray() && static_cast<int>(collected.size()) == typed);
    for (const Json::Value &item : collected) {
        FuzzSupport::Require(item["VTRYLogType"].isInt() && item["VTRYLogType"].asInt() != -1);
        FuzzSupport::Require(item["enable"].isInt() && item["enable"].asInt() == 1);
    }
    return 0;
}
