// The log centre's readers on arbitrary JSON, the first input byte choosing the category type
// and the detail shape: a "List" reply's records ("log") made into the table's rows by the
// system log list, a "CountByCategory" reply read into its category tree, a "logUpdate" push
// checked against an entry of the input ("entry"), a "GetLogDetail" reply filling the detail
// window, and a "ListTask" reply read by the analytics task collector.
#include <QApplication>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/log/LogDetailWin.h"
#include "apps/log/LogListWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/QvaTaskCmsGetter.h"

namespace {

LogListWidget *List()
{
    static LogListWidget *list = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        auto *made = new LogListWidget(nullptr);
        made->resize(900, 600);
        return made;
    }();
    return list;
}

const char *const kCategTypes[] = {"date", "log_type", "server"};
// A names kind and a files kind of log type code.
const int kLogTypes[] = {0x1330015e, 0x1330016d};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LogListWidget *list = List();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const int selector = size > 0 ? data[0] : 0;
    const QString categType = QString::fromLatin1(kCategTypes[selector % 3]);

    // The record reader: every row has its five cells, whatever the records hold.
    RecordPtrList records;
    const Json::Value &log = VTRYJson::MemberOrNull(value, "log");
    for (Json::ArrayIndex i = 0; log.isArray() && i < log.size() && i < 200; ++i) {
        QSharedPointer<Record> record(new Record);
        record->data = log[i];
        records << record;
    }
    list->SlotLogLoad(list->GetStore().data(), records);
    FuzzSupport::Require(list->GetModel()->rowCount() == records.size());
    FuzzSupport::Require(list->GetModel()->columnCount() == 5);
    for (const auto &record : records) {
        LogListWidget::RowKey(record->data);
    }

    // The count reader, with the rule of each category type.
    list->SetCategoryType(categType);
    list->GetCategory()->UpdateCateg(value, 0);
    list->GetCategory()->UpdateCateg(VTRYJson::MemberOrNull(value, "data"), 0);

    // The push reader, against an entry of the input and against the entry for all.
    const Json::Value &entry = VTRYJson::MemberOrNull(value, "entry");
    bool outside = false;
    LogListWidget::PushTouchesEntry(value, entry, categType, outside);
    Json::Value all(Json::objectValue);
    all["entry"] = "-1";
    const bool touchesAll = LogListWidget::PushTouchesEntry(value, all, categType, outside);
    FuzzSupport::Require(!outside || touchesAll);
    Json::Value params(Json::objectValue);
    LogListWidget::GetParamsFromEntry(entry, params);
    FuzzSupport::Require(params.isObject());

    // The detail reader, in both shapes of the window.
    QStandardItemModel model(1, 5);
    model.setData(model.index(0, 4), kLogTypes[(selector >> 2) & 1], LogDetailWin::ROLE_LOG_TYPE);
    LogDetailWin window(model.index(0, 4));
    window.LoadLogDatailCallback(true, value, Json::Value(), QSharedPointer<Destructible>());
    window.LoadLogDatailCallback(true, VTRYJson::MemberOrNull(value, "data"), Json::Value(),
                                 QSharedPointer<Destructible>());
    window.LoadLogDatailCallback(false, value, Json::Value(), QSharedPointer<Destructible>());
    FuzzSupport::Require(window.GetModel()->rowCount() <= 100000);

    // The task list reader.
    const QvaTaskCmsGetter::TaskList tasks = QvaTaskCmsGetter::ReadTasks(value);
    FuzzSupport::Require(tasks.size() <= 4096);
    QvaTaskCmsGetter::ReadTasks(VTRYJson::MemberOrNull(value, "data"));
    return 0;
}
