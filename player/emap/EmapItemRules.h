#pragma once
// The rules of one item placed on an e-map, apart from its widget: which icon image it shows
// (kind, direction, size, state, selection and alert), where its icon centre and its
// disconnected mark stand, how its record's stored centre becomes a place on the drawn map and
// a place on the drawn map becomes the stored centre again (records placed the new way hold the
// centre in the image's pixels; records placed the old way, "x", "y" equal to it, were measured
// on the editor's default drawing area), the cursor it shows, the device it names and whether a
// selection of live view names it, and the record a drag from the source tree carries.
//
// A record is an item record of a "Load" reply (EmapUtils); a member of another type reads as
// its default. Statics only, no state; any thread.

#include <QPoint>
#include <QSize>
#include <QString>

#include <json/json.h>

#include "skin/CursorMgr.h"
#include "store/EmapUtils.h"
#include "store/ItemIdentifier.h"

class QMimeData;

class EmapItemRules
{
public:
    EmapItemRules() = delete;

    // The editor's default drawing area less its frame, on which old records were placed.
    static const QSize kOldEditorArea;

    // ---- icon ----
    struct IconChoice
    {
        QString path;            // the image to load; empty: none exists (the icon stays as it was)
        int direction = 0;       // the direction the record keeps when the image loads
        EMAP_ITEM_STATUS status = EMAP_ITEM_STATUS_NORMAL;  // the state the item holds from now
        bool showMark = false;   // the disconnected mark is drawn over the icon
    };
    // The pattern has %1 the size letter ("A" small, "B" normal), %2 the base name, %3 the
    // direction suffix (cameras only) and %4 the state suffix. A camera port or a module port
    // shows "di_port" or "do_port" (portType 1) and keeps direction 7; a fisheye or an intercom
    // camera has no direction suffix. Status -1 keeps `current`; an unsupported item (-1) turns
    // disabled and has no image. A checked item shows "_selected", an alerting one "_alert".
    static IconChoice ChooseIcon(const QString &pattern, const Json::Value &record, EMAP_ITEM_TYPE type,
                                 int direction, int status, EMAP_ITEM_STATUS current, bool small, bool checked,
                                 bool alerting);
    // Where the disconnected mark (of width markWidth) stands inside an icon of that size.
    static QPoint DisconnectedMarkPos(const QSize &icon, int markWidth, int direction);
    // The icon centre inside an item of that size, by the name's place ("txtPos" 0 below, 1
    // above, 2 left, 3 right); (0, 0) for any other place.
    static QPoint IconCenterHotspot(int txtPos, const QSize &item, const QSize &icon);
    // The direction a double click in the editor turns a camera to: the next one, 7 to 0.
    static int NextDirection(int direction);

    // ---- places ----
    // True for a record placed the old way: "x", "y" equal "iconCenterX", "iconCenterY".
    static bool IsOldStyle(const Json::Value &record);
    // The top-left corner of the item in its parent: the drawn map starts at offset and has the
    // display size, the map image has the image size, hotspot is IconCenterHotspot.
    static QPoint PlacedTopLeft(const Json::Value &record, const QPoint &offset, const QSize &display,
                                const QSize &image, const QPoint &hotspot);
    // The stored centre ("iconCenterX", "iconCenterY") of an icon centre placed at pos on the
    // drawn map, each truncated toward zero.
    static QPoint OriginFromDisplay(const QPoint &pos, const QSize &display, const QSize &image);

    // ---- behaviour ----
    // No preview window exists for it: unsupported kinds, I/O modules unless a port with a
    // paired camera, and kinds outside 0 to 6.
    static bool IsNoPreviewerItem(const Json::Value &record, EMAP_ITEM_TYPE type);
    // The editor always points; elsewhere an item without preview shows the arrow, and in the
    // viewer an item that is not usable does too.
    static CURSOR_TYPE CursorType(EMAP_VIEW_MODE mode, bool noPreviewer, EMAP_ITEM_STATUS status);
    // The device the record names: its layout kind, "id" (default -1), "crvId", the port's DI
    // bit (1 << "portIdx", 0 without a port) and "portType".
    static ItemIdentifier Identifier(const Json::Value &record);
    // A live-view selection names this item: same layout kind, server and id, and the DI bit of
    // its port (0 for a whole device).
    static bool IsSelectedBy(const Json::Value &record, const ItemIdentifier &selection);

    // ---- drags ----
    // The record of a drag from the source tree (numbers as decimal text, 0 when missing or no
    // number) merged into `record`; the drag's text and scope id are handed back. Returns the
    // state of the last status the drag carries (camera, door, I/O module, point of sale,
    // speaker, in that order), -1 when it carries none.
    static int MergeDragData(const QMimeData *mime, Json::Value &record, QString *text, QByteArray *scopeId);
    // The data of an item dragged inside the editor, grabbed at hotSpot inside the item.
    static QMimeData *DragData(const Json::Value &record, const QString &text, const QByteArray &scopeId,
                               const QPoint &hotSpot);
};
