// Time-lapse recording records and pushes on arbitrary input: the input is read as a page of
// recordings (an object with "events", a list, or one record) and applied to the recording
// list as its page (the row roles of every record, thumbnails included), then as a
// "timeLapseRecordingUpdate" push (an object with "event", else the value wrapped as its one
// element), then as the reply of a task command, whose error text is read. A member of another
// type is a missing value: nothing may throw, every row carries record type 3 and a
// non-negative size, and the row table names exactly the page's rows.
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/recording/RecUtils.h"
#include "apps/timelapse/TimeLapseRecListWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace {

TimeLapseRecListWidget *List()
{
    static TimeLapseRecListWidget *list = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        auto *widget = new TimeLapseRecListWidget(nullptr);
        // Shown once: the list activates and then looks at pushes.
        widget->show();
        QCoreApplication::processEvents();
        return widget;
    }();
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TimeLapseRecListWidget *list = List();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value *events = value.isObject() ? VTRYJson::FindMember(value, "events") : nullptr;
    const Json::Value page = events && events->isArray() ? *events : value.isArray() ? value : Json::Value();
    RecordPtrList records;
    const auto add = [&records](const Json::Value &record) {
        if (records.size() < TimeLapseRecListWidget::kPageSize) {
            QSharedPointer<Record> entry(new Record);
            entry->data = record;
            records.append(entry);
        }
    };
    if (page.isArray()) {
        for (const Json::Value &record : page)
            add(record);
    } else {
        add(value);
    }
    list->SlotRecLoad(nullptr, records);
    QStandardItemModel *model = list->GetModel();
    FuzzSupport::Require(model->rowCount() == records.size());
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        FuzzSupport::Require(index.data(REC_ROLE_EVENT_TYPE).toInt() == TimeLapseRecListWidget::kRecordType);
        FuzzSupport::Require(index.data(REC_ROLE_SIZE).toDouble() >= 0);
    }

    Json::Value push(Json::objectValue);
    if (value.isObject() && VTRYJson::FindMember(value, "event")) {
        push = value;
    } else {
        push["event"].append(value);
    }
    list->UpdateWebSocketData(WS_CMD_TIME_LAPSE_RECORDING_UPDATE, push);
    list->UpdateWebSocketData(WS_CMD_TIME_LAPSE_RECORDING_UPDATE, value);
    (void)GetErrorMsg(value);
    QCoreApplication::processEvents();
    return 0;
}
