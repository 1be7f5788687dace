// A "ListTask" or task group "List" reply of any shape, given as the reply data and as a whole
// reply: the task cache keeps only objects, by "id", never more than the reply listed or its
// bound, counts as enabled exactly its enabled, undeleted tasks and keeps its map through a
// failed reply; the group cache and the central lookup's reader likewise.
#include <json/json.h>

#include <QSharedPointer>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "webapi/Destructible.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/category/QvaTaskCmsGetter.h"

namespace {

using FuzzSupport::Require;

int Listed(const Json::Value &data, const char *key)
{
    const Json::Value &list = VTRYJson::MemberOrNull(data, key);
    int objects = 0;
    if (list.isArray()) {
        for (const Json::Value &item : list) {
            objects += item.isObject() ? 1 : 0;
        }
    }
    return objects;
}

void Check(const Json::Value &data)
{
    VATaskData tasks(nullptr, 0);
    tasks.RefreshBack(true, data, Json::Value(), QSharedPointer<Destructible>());
    const QMap<int, Json::Value> map = tasks.GetMap();
    Require(map.size() <= Listed(data, "task") && map.size() <= VATaskData::kMaxTasks);
    int enabled = 0;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        Require(it->isObject());
        Require(JsonIn(*it, "id", 0) == it.key());
        enabled += JsonIn(*it, "enable", false) && !JsonIn(*it, "deleted", true) ? 1 : 0;
        Require(tasks.GetTaskDeletedValue(it.key()) == JsonIn(*it, "deleted", true));
    }
    Require(tasks.GetEnabledCount() == enabled);
    Require(tasks.IsReachTaskMaxLimit() == (enabled > 3));
    Require(tasks.GetNameIdList().size() == map.size());
    Require(tasks.GetPplNameIdList(false).size() <= map.size());
    tasks.GetNameListStr(QStringLiteral("1,2,,3"));
    tasks.RefreshBack(false, data, Json::Value(), QSharedPointer<Destructible>());
    Require(tasks.GetMap() == map && tasks.IsReady());

    VAGrpData groups(nullptr, 0);
    groups.ListBack(true, data, Json::Value(), QSharedPointer<Destructible>());
    Require(groups.GetMap().size() <= Listed(data, "groups") &&
            groups.GetMap().size() <= VAGrpData::kMaxGroups);
    for (auto it = groups.GetMap().cbegin(); it != groups.GetMap().cend(); ++it) {
        Require(it->isObject());
        groups.IsTaskInGrp(it.key(), -1);
    }

    const QvaTaskCmsGetter::TaskList names = QvaTaskCmsGetter::ReadTasks(data);
    Require(names.size() <= Listed(data, "task") && names.size() <= QvaTaskCmsGetter::kMaxTasks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    Check(value);
    Check(VTRYJson::MemberOrNull(value, "data"));
    return 0;
}
