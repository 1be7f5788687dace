// The readers of recording data from a server on arbitrary JSON: a "List" reply's events turned
// into items (with a refresh of the same item) and into a playlist model, clipped to a range, the
// media description of an item, a "bookmarkUpdate" push, and label settings.
#include <QHash>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/recording/RecLabel.h"
#include "apps/recording/RecUtils.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"

namespace {

// Thumbnails become pixmaps, which need a GUI application.
void Init()
{
    static const bool done = [] {
        FuzzSupport::GuiApp();
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    QStandardItemModel model;
    const int count = RecUtils::ParseRespToModel(value, model);
    FuzzSupport::Require(count >= model.rowCount());
    QHash<QString, QStandardItem *> items;
    const Json::Value &events = VTRYJson::MemberOrNull(value, "events");
    if (events.isArray()) {
        for (const Json::Value &event : events) {
            QStandardItem item;
            RecUtils::SetItemData(&item, event, false, true, REC_SRC_IOMODULE, false);
            RecUtils::SetItemData(&item, event, true, false, REC_SRC_RECORDING, true);
            sMediaInfo info;
            RecUtils::FillMediaInfo(info, &item);
            FuzzSupport::Require(RecUtils::IsItemPlayable(&item));
        }
        const Json::Value clipped = RecUtils::ConfirmRange(events, JsonIn(value, "from", 0), JsonIn(value, "to", 0),
                                                           JsonIn(value, "keepAll", false));
        FuzzSupport::Require(clipped.isArray());
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        items.insert(RecUtils::GetRecUniqueId(model.item(row)), model.item(row));
    }
    const QList<QString> updated = RecUtils::UpdateRecBkmList(value, items);
    FuzzSupport::Require(updated.size() <= 1 + int(VTRYJson::Write(value).size()));
    QList<RecLabel> labels;
    const Json::Value &labelJson = VTRYJson::MemberOrNull(value, "labels");
    if (labelJson.isArray()) {
        for (const Json::Value &entry : labelJson) {
            labels.append(RecLabel(entry));
            FuzzSupport::Require(RecLabel(labels.last().ToJson()) == labels.last());
        }
    }
    RecUtils::GetAvailCustLabelType(labels);
    return 0;
}
