// The reply of the privilege profile load as the batch edit reads it, on arbitrary JSON: the
// profile loader's parse (never more entries than the list holds, nor than its bound; every kept
// entry authorised) and its reply handler on success and on failure (one signal each), then the
// camera tree built from the kept entries, filtered and exported (ids only of the entries given).
// Nothing may throw.
#include <json/json.h>

#include <QSet>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/camera/batch/CamSelectTable.h"
#include "apps/camera/webapi/ProfileLoader.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/camera/CamBatchFilterParams.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"

namespace {

void Init()
{
    static bool done = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)done;
}

QSet<QString> Ids(const std::string &text)
{
    QSet<QString> ids;
    for (const QString &id : QString::fromStdString(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        ids.insert(id);
    }
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    QList<CamProfileData> list;
    ProfileLoader::ParseProfileData(value, list);
    const Json::Value *entries = VTRYJson::FindMember(value, "authCamList");
    const int given = entries && entries->isArray() ? int(entries->size()) : 0;
    FuzzSupport::Require(list.size() <= given && list.size() <= ProfileLoader::kMaxEntries);
    for (const CamProfileData &entry : list)
        FuzzSupport::Require(entry.IsAuthorizedToUser());

    ProfileLoader loader(nullptr);
    int answers = 0;
    QObject::connect(&loader, &ProfileLoader::SigRefreshSuccess, &loader,
                     [&answers](const QList<CamProfileData> &) { ++answers; });
    QObject::connect(&loader, &ProfileLoader::SigRefreshFailed, &loader, [&answers](const QString &text) {
        FuzzSupport::Require(!text.isEmpty());
        ++answers;
    });
    loader.RefreshBack(true, value, Json::Value(), {});
    loader.RefreshBack(false, value, Json::Value(), {});
    FuzzSupport::Require(answers == 2);

    // The tree of every entry as read (authorised or not): ids come back only as given.
    QList<CamProfileData> all;
    QSet<QString> cameraIds;
    QSet<QString> groupIds;
    if (entries && entries->isArray()) {
        for (Json::ArrayIndex i = 0; i < entries->size() && i < 2000; ++i) {
            if (!(*entries)[i].isObject())
                continue;
            CamProfileData entry;
            ProfileLoader::ParseProfileData((*entries)[i], entry);
            all.append(entry);
            (entry.type == 0 ? cameraIds : groupIds).insert(QString::number(entry.objId));
        }
    }
    CamSelectTable table(nullptr, CamSelectTable::MODE_EDIT, 1);
    table.SlotAddCamera(all);
    table.GetHeaderView();
    QStandardItemModel *model = table.GetSourceModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex server = model->index(row, 0);
        for (int child = 0; child < model->rowCount(server); ++child) {
            model->setData(model->index(child, 1, server), int(Qt::Checked), Qt::CheckStateRole);
        }
    }
    CamBatchFilterParams params;
    params.useNameFilter = true;
    params.keyword = QStringLiteral("a");
    table.UpdateBatchFilterParams(params);
    table.SwitchMode(CamSelectTable::MODE_PREVIEW);
    FuzzSupport::Require(table.GetCamCount() <= all.size());
    table.UpdateBatchFilterParams(CamBatchFilterParams());
    table.SwitchMode(CamSelectTable::MODE_EDIT);
    Json::Value out;
    table.ExportToJson(out);
    for (const QString &id : Ids(out["camIdList"].asString()))
        FuzzSupport::Require(cameraIds.contains(id));
    for (const QString &id : Ids(out["camGrpListId"].asString()))
        FuzzSupport::Require(groupIds.contains(id));
    return 0;
}
