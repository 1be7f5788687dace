// The analytics adjuster's play-list replies of any shape: a recording list ("events") read into
// a play list, and a header flush reply written into the rows of its recording. The list holds
// no more rows than records and says it is empty exactly when it has none to show; a flush
// touches only the rows of its recording, marks them flushed, and leaves every duration text
// a well-formed length. Nothing may throw.
#include <json/json.h>

#include <QLabel>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/RecordingComponent/RecordPlayGuard.h"
#include "apps/videoanalytics/RecordingComponent/RecordingPlayList.h"
#include "apps/videoanalytics/RecordingComponent/VARecordingLoader.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

using FuzzSupport::Require;

constexpr int kEventId = 1503;

QStandardItem *Row(int id, int kind)
{
    auto *item = new QStandardItem;
    item->setData(id, REC_ROLE_ID);
    item->setData(kind, REC_ROLE_SRC_KIND);
    item->setData(1704097200, REC_ROLE_START_TIME);
    item->setData(1704097500, REC_ROLE_STOP_TIME);
    item->setData(true, REC_ROLE_RECORDING);
    return item;
}

void CheckList(const Json::Value &data)
{
    static RecordingPlayList *list = new RecordingPlayList(nullptr);
    VARecordingLoader loader(nullptr);
    loader.SetPlayList(list);
    loader.LoadDone(true, data, Json::Value(), QSharedPointer<Destructible>());
    const Json::Value &events = VTRYJson::MemberOrNull(data, "events");
    const int records = events.isArray() ? int(events.size()) : 0;
    const int rows = list->GetBaseModel()->rowCount();
    Require(rows <= records);
    Require(loader.IsEmpty() == (records == 0));
    Require(list->IsShowingEmpty() == (rows == 0));
    Require(list->GetCountLabel()->text().contains(QString::number(rows)));
}

void CheckFlush(const Json::Value &data)
{
    QStandardItemModel model;
    model.appendRow(Row(kEventId, 1));
    model.appendRow(Row(kEventId * 10, 1));
    model.appendRow(Row(kEventId, 128));
    const QModelIndex first = RecordPlayGuard::ApplyFlushReply(&model, kEventId, data);
    Require(first.isValid() && first.row() == 0);
    for (int row : {0, 2}) {
        QStandardItem *item = model.item(row);
        Require(item->data(REC_ROLE_FLUSHED).toBool());
        const QString duration = item->data(REC_ROLE_DURATION_TEXT).toString();
        Require(duration.isEmpty() ||
                (!duration.contains(QLatin1Char('-')) && duration.count(QLatin1Char(':')) == 2));
    }
    // The capped kind never grows.
    Require(model.item(2)->data(REC_ROLE_STOP_TIME).toInt() <= 1704097500);
    Require(!model.item(1)->data(REC_ROLE_FLUSHED).toBool());
    Require(model.item(1)->data(REC_ROLE_STOP_TIME).toInt() == 1704097500);
    Require(!RecordPlayGuard::ApplyFlushReply(&model, kEventId + 1, data).isValid());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    static const bool ready = [] {
        InitKitTestEnv(false);
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char *>(data), size);
    Json::Value value;
    if (VTRYJson::ParseBounded(text, value, 2000) != 0)
        return 0;
    CheckList(value);
    CheckFlush(value);
    return 0;
}
