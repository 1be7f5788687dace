// A "BORV.Vantory.IVA.TaskGroup" "List" reply of any shape (the reply data or a whole reply)
// read by the group cache and by the group list's and settings form's rules, apart from the
// windows: every row has the id and state of its record and a name and member text within the
// text bound, a record read as the form reads it has only the numeric parts of its "task_ids"
// as members, and the member names of a row name at most the three tasks there are. An archive
// "GetSettings", share list or "MigratingStatus" reply of any shape read by the archive tab's
// rules gives save parameters of their types, the MB limit sent as it came until the field is
// edited (then the field's GB in MB), a share only among those listed, and a migration exactly
// while the reply says one runs.
#include <json/json.h>

#include <QCoreApplication>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "apps/videoanalytics/Group/VAGroupRules.h"
#include "apps/videoanalytics/VAArchiveRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/camera/ShareFolderInfo.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"

namespace {

using FuzzSupport::Require;

const char kTasks[] = R"({"task": [
    {"id": 71, "name": "Hall", "analyze_type": 3, "deleted": false, "groupId": 0},
    {"id": 72, "name": "Stairs", "analyze_type": 6, "deleted": false, "groupId": 0},
    {"id": 73, "name": "Fence", "analyze_type": 1, "deleted": false, "groupId": -1}]})";

bool Bounded(const QString &text)
{
    return size_t(text.toUtf8().size()) <= VTRYJson::kMaxTextBytes;
}

void CheckGroup(const VATaskData &tasks, const Json::Value &group)
{
    const VAGroupRules::Row row = VAGroupRules::ReadRow(group);
    Require(row.id == JsonIn(group, "id", 0) && row.enabled == JsonIn(group, "enable", true));
    Require(Bounded(row.name) && Bounded(row.taskIds));
    const QString names = tasks.GetNameListStr(row.taskIds);
    Require(names.isEmpty() || names.split(QStringLiteral(", ")).size() <= 3);

    const VAGroupRules::Group read = VAGroupRules::Read(group);
    Require(read.name == row.name && read.taskIds == VAGroupRules::ParseTaskIds(group));
    const QStringList parts = row.taskIds.split(QLatin1Char(','), Qt::SkipEmptyParts);
    Require(read.taskIds.size() <= parts.size());
    Require(read.stayMax == JsonIn(group, "people_stay_max", 0));
}

void CheckArchive(const Json::Value &data)
{
    ShareFolderInfo shares;
    shares.RequestShareFolderDone(true, data, Json::Value(), nullptr);
    const QList<QString> paths = shares.GetSharePathList();
    const VAArchiveRules::Settings settings = VAArchiveRules::Read(data);
    Require(Bounded(settings.path));
    Require(settings.limitMb == JsonIn(data, "limitRecSize", 0));

    // The fields as a load leaves them: the rotation choice by index, the share only if listed.
    VAArchiveRules::Shown shown;
    shown.daysText = QString::number(settings.days);
    shown.limitOn = settings.limitOn;
    shown.limitText = VAArchiveRules::LimitText(settings.limitMb);
    shown.rotate = settings.rotate == 1 ? 1 : 0;
    shown.path = paths.contains(settings.path) ? settings.path : QString();
    const Json::Value params = VAArchiveRules::SaveParams(shown, settings.limitMb, shown.limitText);
    for (const char *key : {"daysKeepHistory", "recLimitSizeGB", "limitRecSize", "rotateOption"}) {
        Require(params[key].isInt());
    }
    Require(params["blLimitRecSize"].isBool() && params["storagePath"].isString());
    Require(params["limitRecSize"].asInt() == settings.limitMb);
    Require(params["recLimitSizeGB"].asInt() == settings.limitMb / VAArchiveRules::kMbPerGb);
    const QString path = QString::fromStdString(params["storagePath"].asString());
    Require(path.isEmpty() || paths.contains(path));
    Require(params["rotateOption"].asInt() == 0 || params["rotateOption"].asInt() == 1);

    // The size field edited to the days' number (within the field's range): its GB go in MB.
    shown.limitText = QString::number(qBound(1, settings.days, 1024));
    const Json::Value edited =
        VAArchiveRules::SaveParams(shown, settings.limitMb, VAArchiveRules::LimitText(settings.limitMb));
    if (shown.limitText != VAArchiveRules::LimitText(settings.limitMb)) {
        Require(edited["limitRecSize"].asInt() ==
                edited["recLimitSizeGB"].asInt() * VAArchiveRules::kMbPerGb);
    }
    Require(VAArchiveRules::IsMigrating(data) == JsonIn(data, "blMigrating", false));
}

void Check(const Json::Value &data)
{
    CheckArchive(data);
    static VATaskData *tasks = [] {
        auto *cache = new VATaskData(nullptr, 0);
        Json::Value taskList;
        VTRYJson::Parse(kTasks, taskList);
        cache->RefreshBack(true, taskList, Json::Value(), nullptr);
        return cache;
    }();
    VAGrpData groups(nullptr, 0);
    groups.ListBack(true, data, Json::Value(), nullptr);
    Require(groups.GetMap().size() <= VAGrpData::kMaxGroups);
    for (const Json::Value &group : groups.GetMap()) {
        Require(group.isObject());
        CheckGroup(*tasks, group);
    }
    CheckGroup(*tasks, data);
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
