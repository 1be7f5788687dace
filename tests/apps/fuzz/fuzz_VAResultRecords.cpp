// A page of detection results, a push of them, or one result record, of any shape: each record
// made into a result row and its texts and painting asked, and judged against filters. A record
// passes an empty filter and one whose only condition is its own task; a row's texts are never
// empty where the row always shows one (the duration), a deleted task's name says so, and
// "Locked" wins over "Triggering"; the count of a "Delete all" question is read from any reply.
#include <json/json.h>

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/videoanalytics/VAHistoryDelegate.h"
#include "apps/videoanalytics/VAHistoryFilter.h"
#include "apps/videoanalytics/VAHistoryTab.h"
#include "apps/videoanalytics/VAResultRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/analytics/VAUtils.h"
#include "widget/itemview/BorvListView.h"

namespace {

using FuzzSupport::Require;

// A page holds fifty results; a push is bounded the same.
constexpr int kMaxRecords = 64;

void CheckRecord(QStandardItemModel &model, VAHistoryDelegate &delegate, const Json::Value &record)
{
    Require(VAHistoryFilter::IsRecEventVisible(record, Json::Value(Json::objectValue)));
    Json::Value ownTask(Json::objectValue);
    ownTask["taskIdList"] = std::to_string(JsonIn(record, "taskId", 0));
    Require(VAHistoryFilter::IsRecEventVisible(record, ownTask));
    Json::Value narrow(Json::objectValue);
    narrow["analyze_type"] = "1,8";
    narrow["locked"] = 2;
    narrow["labelOper"] = 2;
    narrow["systemLabel"] = 1;
    narrow["customLabel"] = 3;
    narrow["comment"] = "van";
    narrow["startTime"] = 1000;
    narrow["endTime"] = 2000000000;
    VAHistoryFilter::IsRecEventVisible(record, narrow);
    // The push's level and its count update: a record passing the entry passes the list.
    Require(VAHistoryTab::Visibility(record, ownTask, Json::Value(Json::objectValue)) == 2);
    Require(VAHistoryTab::Visibility(record, narrow, narrow) != 1);
    Require(VAHistoryTab::CategoryItem(record, QStringLiteral("date")).isMember("time"));
    const Json::Value task = VAHistoryTab::CategoryItem(record, QStringLiteral("iva_task"));
    Require(task["key"].asString().rfind(std::to_string(JsonIn(record, "taskId", 0)) + "-", 0) == 0);
    Require(VAHistoryTab::CategoryItem(record, QStringLiteral("iva_analyze_type"))["key"].isString());

    auto *item = new QStandardItem;
    VAUtils::SetRecItemData(item, record, 0, nullptr);
    model.appendRow(item);
    const QModelIndex index = model.indexFromItem(item);
    Require(!delegate.GetDurationSizeText(index).isEmpty());
    const QString name = delegate.GetItemName(index);
    Require(!JsonIn(record, "deleted", false) ||
            name.endsWith(QLatin1Char('(') + StrTable::LoadStr(StrTable::vtry_common_status_deleted) + QLatin1Char(')')));
    Require(!JsonIn(record, "archived", false) ||
            delegate.GetStatusString(index) == StrTable::LoadStr(StrTable::event_event_status_locked));
    VAHistoryDelegate::GetAnalyzeTypeText(index);
    QImage image(700, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), QSize(700, delegate.sizeHint(option, index).height()));
    delegate.paint(&painter, option, index);
}

void Check(const Json::Value &data)
{
    QStandardItemModel model;
    BorvListView view;
    view.setModel(&model);
    VAHistoryDelegate delegate(nullptr);
    view.SetItemDelegate(&delegate);
    int records = 0;
    auto each = [&](const Json::Value &record) {
        if (++records <= kMaxRecords) {
            CheckRecord(model, delegate, record);
        }
    };
    // A page's "events", a push's "event" (an object, or an array of records and of arrays of
    // records), or the data as one record.
    for (const char *key : {"events", "event"}) {
        const Json::Value &list = VTRYJson::MemberOrNull(data, key);
        if (list.isObject()) {
            each(list);
        } else if (list.isArray()) {
            for (const Json::Value &member : list) {
                if (member.isArray()) {
                    for (const Json::Value &inner : member) {
                        each(inner);
                    }
                } else {
                    each(member);
                }
            }
        }
    }
    if (records == 0) {
        each(data);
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
    // The count the "Delete all" question names: never below -1.
    Require(VAResultRules::DeleteAllCount(VTRYJson::MemberOrNull(value, "data")) >= -1);
    return 0;
}
