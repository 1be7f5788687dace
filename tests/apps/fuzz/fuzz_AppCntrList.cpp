// The application centre's readers on arbitrary JSON: a "List" reply's "appList" merged into
// the add-on and category maps twice (the second as a reload), each record's status line,
// description and icons, an "applicationUpdate" push applied, and the category page built and
// filtered over a small map.

#include <cstddef>
#include <cstdint>

#include "apps/appcenter/AppCntrCategPage.h"
#include "apps/appcenter/AppCntrWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"

namespace {

void Init()
{
    // The static local runs its lambda on the first input only, so one GUI application and UI
    // environment serve every later input of the process.
    static const bool done = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    // Text that does not parse ends the input here, before any map is touched.
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    QMap<APPLICATION, AppCntrItemStatus> statusMap;
    QMap<APPLICATION_TAG, AppCntrTag> tagMap;
    const Json::Value &list = VTRYJson::MemberOrNull(value, "appList");
    // Both maps start empty for each input. The second merge meets the entries the first one
    // filed, so the checks below also cover a reload over existing records.
    AppCntrWidget::MergeAppList(statusMap, tagMap, list);
    AppCntrWidget::MergeAppList(statusMap, tagMap, list);
    // The bound leaves room for one record per id from 0 to APPLICATION_LAST.
    FuzzSupport::Require(statusMap.size() <= APPLICATION_LAST + 1);
    for (auto it = statusMap.cbegin(); it != statusMap.cend(); ++it) {
        const AppCntrItemStatus &record = it.value();
        FuzzSupport::Require(record.m_application == it.key());
        FuzzSupport::Require(record.m_ops.size() <= AppCntrItemStatus::kMaxListItems);
        FuzzSupport::Require(record.m_tags.size() <= AppCntrItemStatus::kMaxListItems);
        FuzzSupport::Require(record.m_screenshots.size() <= AppCntrItemStatus::kMaxListItems);
        FuzzSupport::Require(record.m_descArgs.size() <= AppCntrItemStatus::kMaxListItems);
        // The two maps must agree: each tag a record carries has to list that application. For a
        // tag absent from tagMap, value() returns a default-constructed entry and inserts nothing.
        for (APPLICATION_TAG tag : record.m_tags) {
            FuzzSupport::Require(tagMap.value(tag).apps.contains(it.key()));
        }
        (void)record.GetStatusStr();
        (void)record.GetDesc(true);
        (void)record.GetSmallIconPath();
    }
    const Json::Value &push = VTRYJson::MemberOrNull(value, "applicationUpdate");
    // Checked only when the push reports itself applied. The sum runs over the whole map, so one
    // auto-update operation, on or off, in any record is enough.
    if (AppCntrWidget::ApplyAppUpdate(statusMap, push)) {
        int switches = 0;
        for (const AppCntrItemStatus &record : statusMap) {
            switches += record.m_ops.count(APPLICATION_OPERATION_AUTO_UPDATE_ON) +
                        record.m_ops.count(APPLICATION_OPERATION_AUTO_UPDATE_OFF);
        }
        FuzzSupport::Require(switches >= 1);
    }
    // Widgets are built for at most 8 records, which bounds the work per input; a map of 9 skips
    // the page. It comes after the push, so it is built from the updated records.
    if (statusMap.size() <= 8) {
        AppCntrCategPage page(nullptr, tagMap, statusMap);
        page.SlotUpdateStatus();
        page.SlotFilterTag(APPLICATION_TAG_ALL, QString::fromStdString(JsonIn(value, "keyword", "")));
        page.SlotFilterTag(APPLICATION_TAG_ENABLED, QString());
    }
    return 0;
}
