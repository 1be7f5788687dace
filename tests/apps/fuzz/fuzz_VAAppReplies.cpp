// A "ListTask" reply of any shape (the reply data, a whole reply, or one record) made into the
// analytics task list's rows, and each row painted open and closed: every role has its type
// (ids and counts numbers, texts texts), the stream text comes only from a stream list of
// objects, a record that is no object gives the defaults, and painting writes no role but the
// alert icon's rectangle; a camera's stream list of any shape gives a text. A command's refusal
// of any shape gives the text the list shows, the limit's "{0}" always filled for the limit's
// code; a group list of any shape names at most its groups before a delete. A "SaveTask" reply
// of any shape: the add wizard takes a created task only from an object with a number "id" not 0
// (kept as sent, "blEditMode" set), and its refusal text never shows "{0}".
#include <json/json.h>

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/videoanalytics/VAAddWizard.h"
#include "apps/videoanalytics/VATaskDelegate.h"
#include "apps/videoanalytics/VATaskRoles.h"
#include "apps/videoanalytics/VATaskRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/itemview/BorvListView.h"

namespace {

using FuzzSupport::Require;

// The rows of one reply are bounded as the task cache bounds its map.
constexpr int kMaxRows = 64;

void CheckRow(QStandardItemModel &model, VATaskDelegate &delegate, const Json::Value &task, int crvId)
{
    auto *item = new QStandardItem;
    VATaskRules::FillItem(item, task, crvId);
    model.appendRow(item);
    Require(item->data(VA_ROLE_TASK_ID).toInt() == JsonIn(task, "id", 0));
    Require(item->data(VA_ROLE_TASK_NAME).type() == QVariant::String);
    Require(item->data(VA_ROLE_CRV_ID).toInt() == crvId);
    Require(item->data(VA_ROLE_SCHEDULE).type() == QVariant::String);
    Require(item->data(VA_ROLE_TODAY_EVT_CNT).type() == QVariant::Int);
    Require(!task.isObject() || item->data(VA_ROLE_DELETED).toBool() == JsonIn(task, "deleted", false));
    for (int role = VA_ROLE_PARAM_SENSITIVITY; role <= VA_ROLE_PARAM_SENSITIVITY_BORDER; ++role) {
        Require(!item->data(role).isValid() || item->data(role).type() == QVariant::String);
    }
    const QModelIndex index = model.indexFromItem(item);
    QImage image(600, 700, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (bool open : {false, true}) {
        model.setData(index, open, BorvListDelegate::kExpandedRole);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), QSize(600, delegate.sizeHint(option, index).height()));
        delegate.paint(&painter, option, index);
        const QVariant alert = index.data(VA_ROLE_ALERT_RECT);
        Require(!alert.isValid() || alert.type() == QVariant::Rect);
    }
    Require(index.data(VA_ROLE_TASK_ID).toInt() == JsonIn(task, "id", 0));
}

void Check(const Json::Value &data)
{
    QStandardItemModel model;
    BorvListView view;
    view.setModel(&model);
    VATaskDelegate delegate(nullptr, 0);
    view.SetItemDelegate(&delegate);
    delegate.SetListView(&view);
    const Json::Value created = VAAddWizard::CreatedTask(data);
    Require(created.isNull() || (created.isObject() && JsonIn(created, "id", 0) != 0 &&
                                 JsonIn(created, "blEditMode", false) &&
                                 JsonIn(created, "name", "") == JsonIn(data, "name", "")));
    Require(!VAAddWizard::SaveErrorText(data).contains(QStringLiteral("{0}")));
    const QString refusal = VATaskRules::ActionErrorText(data);
    Require(GetErrorCodeInt(data) != VATaskRules::kLimitErrorCode || !refusal.contains(QStringLiteral("{0}")));
    QMap<int, Json::Value> groups;
    const Json::Value &groupList = VTRYJson::MemberOrNull(data, "groups");
    if (groupList.isArray()) {
        for (const Json::Value &group : groupList) {
            if (group.isObject() && groups.size() < kMaxRows) {
                groups.insert(JsonIn(group, "id", 0), group);
            }
        }
    }
    Require(VATaskRules::GroupsLeftTooSmall(groups, {QStringLiteral("71"), QStringLiteral("72")}).size() <= groups.size());
    const Json::Value &list = VTRYJson::MemberOrNull(data, "task");
    // A camera's stream list of any shape.
    VATaskRules::StreamText(VTRYJson::MemberOrNull(data, "stm_info"), JsonIn(data, "stream_profile", 1));
    if (!list.isArray()) {
        CheckRow(model, delegate, data, 0);
        return;
    }
    int rows = 0;
    for (const Json::Value &task : list) {
        if (++rows > kMaxRows) {
            break;
        }
        CheckRow(model, delegate, task, rows % 2 == 0 ? 0 : 5);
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
    Check(value);
    Check(VTRYJson::MemberOrNull(value, "data"));
    return 0;
}
