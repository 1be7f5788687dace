// The event log's readers on arbitrary JSON, the first input byte choosing the category type: a
// "ListEvent" reply's records ("event") made into the table's rows, an "EventCountByCategory"
// reply read into its category tree, an "eventlogUpdate" push checked against an entry of the
// input ("entry"), a "GetCamPairing" reply ("pairing") searched for a port, and a recordings reply
// ("events") searched for the recording of an event.
#include <QApplication>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/log/LogEventLogWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvCategory.h"

namespace {

LogEventLogWidget *List()
{
    static LogEventLogWidget *list = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        auto *made = new LogEventLogWidget(nullptr);
        made->resize(900, 600);
        return made;
    }();
    return list;
}

const char *const kCategTypes[] = {"date", "log_type", "server"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LogEventLogWidget *list = List();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const int selector = size > 0 ? data[0] : 0;
    const QString categType = QString::fromLatin1(kCategTypes[selector % 3]);

    // The record reader: every row has its five cells, whatever the records hold.
    RecordPtrList records;
    const Json::Value &events = VTRYJson::MemberOrNull(value, "event");
    for (Json::ArrayIndex i = 0; events.isArray() && i < events.size() && i < 200; ++i) {
        QSharedPointer<Record> record(new Record);
        record->data = events[i];
        records << record;
    }
    list->SlotLogLoad(list->GetStore().data(), records);
    FuzzSupport::Require(list->GetModel()->rowCount() == records.size());
    FuzzSupport::Require(list->GetModel()->columnCount() == 5);

    // The count reader, with the rule of each category type.
    list->SetCategoryType(categType);
    list->GetCategory()->UpdateCateg(value, 0);
    list->GetCategory()->UpdateCateg(VTRYJson::MemberOrNull(value, "data"), 0);

    // The push reader, against an entry of the input and against the entry for all.
    const Json::Value &entry = VTRYJson::MemberOrNull(value, "entry");
    const bool touches = LogEventLogWidget::PushTouchesEntry(value, entry, categType);
    Json::Value all(Json::objectValue);
    all["entry"] = "-1";
    FuzzSupport::Require(!touches || LogEventLogWidget::PushTouchesEntry(value, all, categType));

    // The pairing reader, for the port the input names.
    int camId = 0;
    int owner = 0;
    bool enabled = false;
    const int port = JsonIn(value, "port", 0);
    if (!LogEventLogWidget::FindPairing(VTRYJson::MemberOrNull(value, "pairing"), port, camId, owner, enabled)) {
        FuzzSupport::Require(camId == 0 && owner == 0 && !enabled);
    }

    // The recording choice: an index into the events, or one of the two refusals.
    const int eventTime = JsonIn(value, "eventTime", 0);
    const int picked = LogEventLogWidget::PickRecording(value, eventTime);
    const Json::Value &found = VTRYJson::MemberOrNull(value, "events");
    FuzzSupport::Require(picked >= -2 && (picked < 0 || (found.isArray() && Json::ArrayIndex(picked) < found.size())));
    if (picked >= 0) {
        const Json::Value &record = found[Json::ArrayIndex(picked)];
        FuzzSupport::Require(LogEventLogWidget::GetOffsetSec(eventTime, JsonIn(record, "startTime", 0),
                                                              JsonIn(record, "stopTime", 0)) >= 0);
    }
    return 0;
}
