// A "BORV.Vantory.IVA.TaskGroup" "List" reply of any shape (the reply data or a whole reply)
// made into the group cache, the group list's rows and the group settings form: every row has
// three text cells and the id and state of its record, and a record read into the form comes
// back with every member of the record and of its type, the reset values within their choices
// (or 0), the members only ids the form offers and the limit as its number. A command reply of
// any shape is judged by its success flag alone. An archive "GetSettings", share list or
// "MigratingStatus" reply of any shape gives fields whose save parameters are of their types,
// the MB limit sent as it came, a share only among those listed, and polling exactly while the
// reply says a migration runs. Each input builds the windows (some hundreds a second): their
// rules are explored apart by fuzz_VAGroupArchiveRecords; this program replays its corpus.
// fuzz-check: replay-only
#include <json/json.h>

#include <QRegularExpression>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/videoanalytics/Group/VAGroupGeneralWidget.h"
#include "apps/videoanalytics/Group/VAGroupList.h"
#include "apps/videoanalytics/VAArchiveSettingsTab.h"
#include "player/camera/ShareFolderInfo.h"
#include "store/BorvGlobalInfo.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvWindow.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"

#include <QTimer>

namespace {

using FuzzSupport::Require;

// The records read into the form per input: the cache bounds the list, the form is the cost.
constexpr int kMaxForms = 16;

const char kTasks[] = R"({"task": [
    {"id": 71, "name": "Hall", "analyze_type": 3, "deleted": false, "groupId": 0},
    {"id": 72, "name": "Stairs", "analyze_type": 6, "deleted": false, "groupId": 0},
    {"id": 73, "name": "Fence", "analyze_type": 1, "deleted": false, "groupId": -1}]})";

bool InRange(const Json::Value &record, const char *key, int low, int high)
{
    const Json::Value &value = record[key];
    return value.isInt() && (value.asInt() == 0 || (value.asInt() >= low && value.asInt() <= high));
}

void CheckForm(VAGroupGeneralWidget *form, const Json::Value &group)
{
    form->Import(7, group);
    const Json::Value out = form->Export();
    for (const char *key : {"name", "task_ids"}) {
        Require(out[key].isString());
    }
    Require(out["people_enable_stay_max"].isBool());
    Require(out["people_stay_max"].isInt() && out["people_display_info"].isInt());
    Require((out["people_display_info"].asInt() & ~(256 | 512)) == 0);
    Require(InRange(out, "reset_cnt_frequency", 1, 3) && InRange(out, "reset_date", 1, 31) &&
            InRange(out, "reset_time_hour", 0, 23) && InRange(out, "reset_time_minute", 0, 59) &&
            InRange(out, "reset_weekday", 0, 6));
    const QString members = QString::fromStdString(out["task_ids"].asString());
    for (const QString &id : members.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        Require(id == QLatin1String("71") || id == QLatin1String("72"));
    }
    Require(out.size() == 10);
    Require(form->GetGroupId() == 7);
}

void CheckArchive(const Json::Value &data)
{
    BorvWindow host;
    auto *tab = new VAArchiveSettingsTab(&host);
    tab->GetShares()->RequestShareFolderDone(true, data, Json::Value(), nullptr);
    tab->GetSettingsBack(true, data, Json::Value(), nullptr);
    const Json::Value params = tab->SaveParams();
    for (const char *key : {"daysKeepHistory", "recLimitSizeGB", "limitRecSize", "rotateOption"}) {
        Require(params[key].isInt());
    }
    Require(params["blLimitRecSize"].isBool() && params["storagePath"].isString());
    Require(params["limitRecSize"].asInt() == JsonIn(data, "limitRecSize", 0));
    const QString path = QString::fromStdString(params["storagePath"].asString());
    Require(path.isEmpty() || tab->GetShares()->GetSharePathList().contains(path));
    Require(params["rotateOption"].asInt() == 0 || params["rotateOption"].asInt() == 1);
    tab->CheckMigratingBack(true, data, Json::Value(), nullptr);
    Require(tab->GetMigrationTimer()->isActive() == JsonIn(data, "blMigrating", false));
    tab->SaveSettingsBack(false, data, Json::Value(), nullptr);
}

void Check(const Json::Value &data)
{
    CheckArchive(data);
    BorvAppWindow app(BORV_APP(45), 0);
    auto *tasks = new VATaskData(&app, 0);
    app.SetStore(QStringLiteral("TaskList"), tasks);
    Json::Value taskList;
    VTRYJson::Parse(kTasks, taskList);
    tasks->RefreshBack(true, taskList, Json::Value(), nullptr);
    auto *groups = new VAGrpData(&app, 0);
    app.SetStore(QStringLiteral("GrpList"), groups);
    groups->ListBack(true, data, Json::Value(), nullptr);
    Require(groups->GetMap().size() <= VAGrpData::kMaxGroups);

    VAGroupList list;
    list.SetApp(&app);
    list.GetImpl()->UpdateTable();
    QStandardItemModel *model = list.GetModel();
    Require(model->rowCount() == groups->GetMap().size());
    int row = 0;
    for (auto it = groups->GetMap().cbegin(); it != groups->GetMap().cend(); ++it, ++row) {
        Require(model->item(row, 0)->data(VAGroupList::kRoleGroupId).toInt() == it.key());
        Require(model->item(row, 0)->data(VAGroupList::kRoleEnabled).toBool() == JsonIn(it.value(), "enable", true));
        const QString names = model->item(row, 1)->text();
        Require(names.isEmpty() || names.split(QStringLiteral(", ")).size() <= 3);
    }
    // A command reply of any shape reports by its success flag alone.
    list.GetImpl()->ResetCntBack(false, data, Json::Value(), nullptr);

    BorvWindow host;
    host.SetApp(&app);
    auto *form = new VAGroupGeneralWidget(&host);
    form->UpdateOption(0);
    int forms = 0;
    for (const Json::Value &group : groups->GetMap()) {
        if (++forms > kMaxForms) {
            break;
        }
        CheckForm(form, group);
    }
    CheckForm(form, data);
    Require(static_cast<size_t>(VAGroupGeneralWidget::ParseTaskIds(data).size()) <= JsonIn(data, "task_ids", "").size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    static const bool stores = [] {
        GlobalStore::InitGlobalStore();
        // An administrator: the archive tab reads its replies.
        GlobalStore::GetGlobalInfo()->SetUserPriv(PRIV_AUTH_FLAG(1));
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
