// Intercom log records of any shape (an "EnumLog" reply's "data", or one record) made into rows
// and painted in both forms: every record becomes an item whatever its members hold, the texts
// and hover texts come out without an escaping exception, and a snapshot (the record's, or the
// input's own bytes as Base64) that does not decode leaves the default icon.
#include <json/json.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "tests/common/KitTestEnv.h"
#include "core/VTRYJson.h"
#include "widget/intercom/IntercomListDelegate.h"
#include "widget/intercom/IntercomUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    // The default icons come from the skin, as in the client.
    static const bool ready = [] {
        FuzzSupport::GuiApp();
        return InitKitTestEnv(false);
    }();
    Require(ready);
    const QByteArray raw(reinterpret_cast<const char *>(data), int(size));
    const QImage own = IntercomUtils::DecodeSnapshot(QString::fromLatin1(raw.toBase64()));
    Require(own.isNull() || (own.width() <= IntercomUtils::kMaxSnapshotSide &&
                             own.height() <= IntercomUtils::kMaxSnapshotSide));
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value &list = VTRYJson::MemberOrNull(value, "data");
    QStandardItemModel model;
    if (list.isArray()) {
        for (Json::ArrayIndex i = 0; i < list.size() && i < 64; ++i) {
            auto *item = new QStandardItem;
            IntercomUtils::SetItemData(item, list[i]);
            model.appendRow(item);
        }
    } else {
        auto *item = new QStandardItem;
        IntercomUtils::SetItemData(item, value);
        model.appendRow(item);
    }
    QImage canvas(400, 80, QImage::Format_ARGB32);
    for (bool compact : {false, true}) {
        IntercomListDelegate delegate(nullptr, compact);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            const int type = index.data(IntercomUtils::ROLE_TYPE).toInt();
            Require(!IntercomUtils::GetCompactTitle(type).isEmpty());
            IntercomUtils::GetFullDescription(type, delegate.GetUserName(index));
            Require(delegate.IsShowPlayBtn(index) == !index.data(IntercomUtils::ROLE_SNAPSHOT).toString().isEmpty());
            Require(!delegate.GetRowIcon(index).isNull());
            delegate.GetCustomTip(index, QPoint(10, 10));
            QPainter painter(&canvas);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 400, 80);
            delegate.paint(&painter, option, index);
        }
    }
    return 0;
}
