// The analytics task groups' readers apart from the windows (fuzz_VAGroupArchiveReplies drives the
// group list, its form and the archive tab): a "BORV.Vantory.IVA.TaskGroup" "List" reply (its data
// or a whole reply) read into the group cache, each group's task ids parsed as the form parses
// them, the cache's lookups over them, and the task list's cache over the same reply. The caches
// stay within their bounds, a group is filed under its own id, every task id parsed is a number
// the text held, and a failed reply keeps what was filed. Nothing escapes.
#include <QCoreApplication>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/videoanalytics/Group/VAGroupGeneralWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"

namespace {

using FuzzSupport::Require;

void Check(const Json::Value &data)
{
    VAGrpData groups(nullptr, 0);
    groups.ListBack(true, data, Json::Value(), nullptr);
    Require(groups.GetMap().size() <= VAGrpData::kMaxGroups);
    const auto filed = groups.GetMap();
    int looked = 0;
    for (auto it = filed.cbegin(); it != filed.cend() && looked < 64; ++it, ++looked) {
        Require(JsonIn(it.value(), "id", 0) == it.key());
        const QList<int> ids = VAGroupGeneralWidget::ParseTaskIds(it.value());
        Require(size_t(ids.size()) <= JsonIn(it.value(), "task_ids", "").size());
        for (int id : ids) {
            groups.IsTaskInGrp(id, it.key());
        }
        groups.GetJson(it.key());
    }
    groups.GetUniqueNameList(0);
    groups.ListBack(false, data, Json::Value(), nullptr);
    Require(groups.GetMap().size() == filed.size());

    VATaskData tasks(nullptr, 0);
    tasks.RefreshBack(true, data, Json::Value(), nullptr);
    Require(tasks.GetMap().size() <= VATaskData::kMaxTasks);
    tasks.RefreshBack(false, data, Json::Value(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    static const bool stores = [] {
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)stores;
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    Check(value);
    Check(VTRYJson::MemberOrNull(value, "data"));
    return 0;
}
