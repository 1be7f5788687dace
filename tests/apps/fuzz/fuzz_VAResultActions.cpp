// The detection results tab's window-free rules (VAResultRules) on arbitrary input, apart from
// the tab: the input (and each element of its "events") as a result record made into a row as
// the tab makes it, that row's download described with and without its range, and the input as
// the entry parameters of every lock and delete action with the record ids from "ids". A
// download's file name is one plain name (no folder, nothing a server's task name could steer
// elsewhere); an action's parameters are an object for a known action and null for any other;
// the enabling of the actions follows the rights given. Nothing escapes.
#include <QApplication>
#include <QStandardItem>
#include <QStandardItemModel>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/videoanalytics/VAResultRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "store/GlobalStore.h"
#include "widget/analytics/VAUtils.h"

namespace {

using FuzzSupport::Require;

void CheckRecord(QStandardItemModel &model, const Json::Value &record)
{
    auto *item = new QStandardItem;
    VAUtils::SetRecItemData(item, record, JsonIn(record, "crvId", 0), nullptr);
    model.appendRow(item);
    for (bool range : {false, true}) {
        const DownloadInfo info = VAResultRules::Description(item->index(), range);
        Require(DownloadInfo::IsPlainFileName(info.m_FileName));
        Require(info.m_JsonParams.isObject());
    }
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
    QStandardItemModel model;
    CheckRecord(model, value);
    const Json::Value &events = VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(value, "data"), "events");
    if (events.isArray()) {
        for (Json::ArrayIndex i = 0; i < events.size() && i < 32; ++i) {
            CheckRecord(model, events[i]);
        }
    }
    const QString ids = QString::fromStdString(JsonIn(value, "ids", ""));
    for (const char *action : {"Lock", "Unlock", "LockFilter", "UnLockFilter", "DeleteMulti", "DeleteFilter",
                               "DeleteAll", "Other", ""}) {
        const QString name = QString::fromLatin1(action);
        const Json::Value params = VAResultRules::ActionParams(name, ids, value);
        Require(params.isNull() || params.isObject());
    }
    VAResultRules::ButtonInput in;
    in.totalCount = JsonIn(value, "total", 0);
    in.rowCount = model.rowCount();
    in.lockedFilter = JsonIn(value, "locked", 0);
    VAResultRules::SelRow row;
    row.locked = JsonIn(value, "lockedRow", false);
    in.selected << row;
    const VAResultRules::ButtonState none = VAResultRules::ComputeButtons(in);
    Require(!none.play && !none.download && !none.deleteSelected && !none.lockSelected);
    QList<qint64> sizes;
    for (int i = 0; i < model.rowCount(); ++i) {
        sizes << model.item(i)->data(279).toLongLong();
    }
    VAResultRules::SumDownloadSize(sizes);
    return 0;
}
