#include "player/emap/EmapItemRules.h"

#include <QMimeData>

#include <cmath>

#include "core/VTRYJson.h"

namespace EmapItemRulesLocal {

const char *const kDirections[] = {"_west",  "_west_north", "_north",      "_east_north",
                                   "_east",  "_east_south", "_south",      "_west_south"};

// A drag's number: decimal text, 0 when missing or no number.
int DragNumber(const QMimeData *mime, const char *format)
{
    bool ok = false;
    const int value = mime->data(QLatin1String(format)).trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

bool IsPort(const Json::Value &record)
{
    return JsonIn(record, "portIdx", -1) >= 0;
}

QString PortName(const Json::Value &record)
{
    return JsonIn(record, "portType", 0) == 1 ? QStringLiteral("do_port") : QStringLiteral("di_port");
}

// Halves away from zero.
int RoundHalfAway(double value)
{
    return static_cast<int>(std::lround(value));
}

}  // namespace EmapItemRulesLocal

using namespace EmapItemRulesLocal;

const QSize EmapItemRules::kOldEditorArea(497 - 2, 386 - 2);

EmapItemRules::IconChoice EmapItemRules::ChooseIcon(const QString &pattern, const Json::Value &record,
                                                    EMAP_ITEM_TYPE type, int direction, int status,
                                                    EMAP_ITEM_STATUS current, bool small, bool checked,
                                                    bool alerting)
{
    IconChoice choice;
    choice.direction = direction;
    choice.status = status < 0 ? current : static_cast<EMAP_ITEM_STATUS>(status);
    QString base;
    QString directionSuffix;
    switch (type) {
    case EMAP_ITEM_CAMERA: {
        const int device = JsonIn(record, "deviceType", 0);
        if (IsPort(record)) {
            base = PortName(record);
            choice.direction = 7;
        } else if (device == 8) {
            base = QStringLiteral("fisheye");
        } else if (device == 128) {
            base = QStringLiteral("intercom");
        } else {
            base = QStringLiteral("cam");
            if (direction >= 0 && direction < 8) {
                directionSuffix = QLatin1String(kDirections[direction]);
            }
        }
        break;
    }
    case EMAP_ITEM_EMAP:
        base = QStringLiteral("map");
        break;
    case EMAP_ITEM_DOOR:
        base = QStringLiteral("door");
        break;
    case EMAP_ITEM_IOMODULE:
        base = IsPort(record) ? PortName(record) : QStringLiteral("iomodule");
        break;
    case EMAP_ITEM_POS:
        base = QStringLiteral("pos");
        break;
    case EMAP_ITEM_SPEAKER:
        base = QStringLiteral("speaker");
        break;
    case EMAP_ITEM_SPEAKER_GRP:
        base = QStringLiteral("speakergrp");
        break;
    case EMAP_ITEM_UNSUPPORTED:
        // Drawn unlinked, but there is no image of an unknown kind: the icon stays as it was.
        choice.status = EMAP_ITEM_STATUS_DISABLED;
        return choice;
    default:
        return choice;
    }
    QString state;
    switch (choice.status) {
    case EMAP_ITEM_STATUS_DISABLED:
        state = QStringLiteral("_unlink");
        break;
    case EMAP_ITEM_STATUS_DISCONNECTED:
    case EMAP_ITEM_STATUS_SERVER_DISCONNECTED:
        choice.showMark = true;
        break;
    default:
        break;
    }
    if (checked) {
        state = QStringLiteral("_selected");
    }
    if (alerting) {
        state = QStringLiteral("_alert");
    }
    choice.path = pattern.arg(small ? QStringLiteral("A") : QStringLiteral("B"), base, directionSuffix, state);
    return choice;
}

QPoint EmapItemRules::DisconnectedMarkPos(const QSize &icon, int markWidth, int direction)
{
    const int y = icon.height() / 2 - 2;
    switch (direction) {
    case 0:
    case 1:
    case 5:
    case 6:
        return QPoint(icon.width() / 2 + 2 - markWidth, y);
    case 2:
    case 3:
    case 4:
    case 7:
        return QPoint(icon.width() / 2 - 2, y);
    default:
        return QPoint(icon.width() / 2, y);
    }
}

QPoint EmapItemRules::IconCenterHotspot(int txtPos, const QSize &item, const QSize &icon)
{
    switch (txtPos) {
    case 0:
        return QPoint(item.width() / 2, icon.height() / 2);
    case 1:
        return QPoint(item.width() / 2, item.height() - icon.height() / 2);
    case 2:
        return QPoint(item.width() - icon.width() / 2, icon.height() / 2);
    case 3:
        return QPoint(icon.width() / 2, icon.height() / 2);
    default:
        return QPoint(0, 0);
    }
}

int EmapItemRules::NextDirection(int direction)
{
    return direction >= 7 || direction < 0 ? 0 : direction + 1;
}

bool EmapItemRules::IsOldStyle(const Json::Value &record)
{
    return JsonIn(record, "x", 0) == JsonIn(record, "iconCenterX", 0) &&
           JsonIn(record, "y", 0) == JsonIn(record, "iconCenterY", 0);
}

QPoint EmapItemRules::PlacedTopLeft(const Json::Value &record, const QPoint &offset, const QSize &display,
                                    const QSize &image, const QPoint &hotspot)
{
    if (image.isEmpty()) {
        return offset - hotspot;
    }
    int cx = JsonIn(record, "iconCenterX", 0);
    int cy = JsonIn(record, "iconCenterY", 0);
    if (!IsOldStyle(record)) {
        const double rx = static_cast<double>(display.width()) / image.width();
        const double ry = static_cast<double>(display.height()) / image.height();
        return offset + QPoint(static_cast<int>(cx * rx), static_cast<int>(cy * ry)) - hotspot;
    }
    // Measured on the editor's default area, on which a larger image was fitted.
    QSize area = image;
    if (area.width() > kOldEditorArea.width() || area.height() > kOldEditorArea.height()) {
        area = area.scaled(kOldEditorArea, Qt::KeepAspectRatio);
    }
    if (area.isEmpty()) {
        return offset - hotspot;
    }
    if (cx < 1 && cy < 1) {
        cx = JsonIn(record, "x", 0) + hotspot.x();
        cy = JsonIn(record, "y", 0) + hotspot.y();
    }
    const QPoint centre(RoundHalfAway(static_cast<double>(display.width()) * cx / area.width()),
                        RoundHalfAway(static_cast<double>(display.height()) * cy / area.height()));
    return offset + centre - hotspot;
}

QPoint EmapItemRules::OriginFromDisplay(const QPoint &pos, const QSize &display, const QSize &image)
{
    if (display.isEmpty() || image.isEmpty()) {
        return pos;
    }
    const double rx = static_cast<double>(display.width()) / image.width();
    const double ry = static_cast<double>(display.height()) / image.height();
    return QPoint(static_cast<int>(pos.x() / rx), static_cast<int>(pos.y() / ry));
}

bool EmapItemRules::IsNoPreviewerItem(const Json::Value &record, EMAP_ITEM_TYPE type)
{
    switch (type) {
    case EMAP_ITEM_CAMERA:
    case EMAP_ITEM_EMAP:
    case EMAP_ITEM_DOOR:
    case EMAP_ITEM_POS:
    case EMAP_ITEM_SPEAKER:
    case EMAP_ITEM_SPEAKER_GRP:
        return false;
    case EMAP_ITEM_IOMODULE:
        return !(IsPort(record) && JsonIn(record, "pairedCamId", 0) != 0);
    default:
        return true;
    }
}

CURSOR_TYPE EmapItemRules::CursorType(EMAP_VIEW_MODE mode, bool noPreviewer, EMAP_ITEM_STATUS status)
{
    if (mode == EMAP_VIEW_MODE_EDIT) {
        return CURSOR_POINTING_HAND;
    }
    if (noPreviewer || (mode == EMAP_VIEW_MODE_PREVIEW && status != EMAP_ITEM_STATUS_NORMAL)) {
        return CURSOR_ARROW;
    }
    return CURSOR_POINTING_HAND;
}

ItemIdentifier EmapItemRules::Identifier(const Json::Value &record)
{
    ItemIdentifier key(EmapUtils::EmapType2LayoutType(static_cast<EMAP_ITEM_TYPE>(JsonIn(record, "type", -1))),
                       JsonIn(record, "id", -1), JsonIn(record, "crvId", 0));
    const int port = JsonIn(record, "portIdx", -1);
    // The port field is a bit mask: ports past its width have no bit.
    key.SetDIPortIdx(port >= 0 && port < 31 ? 1 << port : 0);
    key.SetPortType(JsonIn(record, "portType", 0));
    return key;
}

bool EmapItemRules::IsSelectedBy(const Json::Value &record, const ItemIdentifier &selection)
{
    const int port = JsonIn(record, "portIdx", -1);
    const int bit = port >= 0 && port < 31 ? 1 << port : 0;
    return EmapUtils::EmapType2LayoutType(static_cast<EMAP_ITEM_TYPE>(JsonIn(record, "type", -1))) ==
               selection.GetType() &&
           JsonIn(record, "crvId", 0) == selection.GetCrvId() && JsonIn(record, "id", 0) == selection.GetDevId() &&
           selection.GetDIPortIdx() == bit;
}

int EmapItemRules::MergeDragData(const QMimeData *mime, Json::Value &record, QString *text, QByteArray *scopeId)
{
    if (!mime) {
        return -1;
    }
    if (!record.isObject()) {
        record = Json::Value(Json::objectValue);
    }
    if (text) {
        *text = mime->text();
    }
    record["crvId"] = DragNumber(mime, "ItemCrvId");
    record["id"] = DragNumber(mime, "ItemIdOnRecServer");
    record["uniqueId"] = DragNumber(mime, "ItemId");
    record["deviceType"] = DragNumber(mime, "ItemDeviceType");
    record["type"] = DragNumber(mime, "ItemType");
    record["ItemIdOnRec"] = DragNumber(mime, "ItemIdOnRecServer");
    if (scopeId) {
        *scopeId = mime->data(QStringLiteral("DragScopeId"));
    }
    int status = -1;
    const struct
    {
        const char *format;
        EMAP_ITEM_TYPE type;
    } statuses[] = {{"ItemCamStatus", EMAP_ITEM_CAMERA},
                    {"ItemDoorStatus", EMAP_ITEM_DOOR},
                    {"ItemIOModuleStatus", EMAP_ITEM_IOMODULE},
                    {"ItemPosStatus", EMAP_ITEM_POS},
                    {"ItemSpeakerStatus", EMAP_ITEM_SPEAKER}};
    for (const auto &entry : statuses) {
        if (mime->hasFormat(QLatin1String(entry.format))) {
            status = EmapUtils::DeviceStatus2EmapStatus(entry.type, DragNumber(mime, entry.format));
        }
    }
    if (mime->hasFormat(QStringLiteral("IsIOPort")) && DragNumber(mime, "IsIOPort") == 1) {
        record["blIOPort"] = true;
        record["portIdx"] = DragNumber(mime, "IOPortIdx");
        record["portType"] = DragNumber(mime, "IOPortType");
        record["pairedCamId"] = DragNumber(mime, "PairedCamId");
    }
    return status;
}

QMimeData *EmapItemRules::DragData(const Json::Value &record, const QString &text, const QByteArray &scopeId,
                                   const QPoint &hotSpot)
{
    auto *mime = new QMimeData;
    mime->setText(text);
    mime->setData(QStringLiteral("DragFromEmapView"), QByteArray());
    mime->setData(QStringLiteral("DragScopeId"), scopeId);
    mime->setData(QStringLiteral("ItemType"), QByteArray::number(JsonIn(record, "type", -1)));
    mime->setData(QStringLiteral("ItemDeviceType"), QByteArray::number(JsonIn(record, "deviceType", 0)));
    mime->setData(QStringLiteral("ItemCrvId"), QByteArray::number(JsonIn(record, "crvId", 0)));
    mime->setData(QStringLiteral("ItemId"), QByteArray::number(JsonIn(record, "id", 0)));
    mime->setData(QStringLiteral("ItemOffsetHotSpotX"), QByteArray::number(hotSpot.x()));
    mime->setData(QStringLiteral("ItemOffsetHotSpotY"), QByteArray::number(hotSpot.y()));
    return mime;
}
