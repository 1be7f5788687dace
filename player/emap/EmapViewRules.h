#pragma once
// The rules of a map view, apart from its widgets: the size the map image is scaled to for the
// space it has (stretched, or kept to its proportions, with the editor's one-pixel frame), the
// logical size of a scaled image and where it stands centred in its canvas, the editor's offset
// of the canvas in the view, where a dropped item's icon centre lands (half an icon inside the
// canvas edge) and on which side of the icon its name goes (the side with the most room left
// inside the canvas), and which member of an alerting set names a device placed on the map.
//
// Statics only, no state; any thread.

#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>

#include "store/ItemIdentifier.h"

class EmapViewRules
{
public:
    EmapViewRules() = delete;

    // The device pixels of the scaled image: the container's logical size times the source's
    // device pixel ratio (rounded, halves away from zero), less 1 pixel on each side in the
    // editor (its frame, stretched or not); kept to the source's proportions inside it with the
    // fixed aspect ratio, else exactly that size.
    static QSize ScaledImageSize(const QSize &source, qreal devicePixelRatio, const QSize &container,
                                 bool fixedAspectRatio, bool editMode);
    // A size in device pixels as logical pixels, each side rounded (halves away from zero).
    static QSize LogicalSize(const QSize &pixels, qreal devicePixelRatio);
    // Where an image of the display size stands centred in a canvas (integer halves toward zero).
    static QPoint CentredPos(const QSize &canvas, const QSize &display);

    // A drop at p (canvas coordinates): the icon centre kept half an icon inside the canvas (the
    // upper bound first, then the lower, so the lower wins when they cross).
    static QPoint ClampedCentre(const QPoint &p, const QSize &canvas, const QSize &icon);
    // The area of the part of a label rectangle that lies inside the canvas.
    static int InsideArea(const QRect &label, const QSize &canvas);
    // The name's place ("txtPos": 0 below, 1 above, 2 left, 3 right) for an icon centred at
    // centre: below unless left, then right, then above has strictly more room inside the canvas.
    // The place below is measured one label height lower than the icon's lower edge.
    static int ChooseTextPos(const QPoint &centre, const QSize &icon, const QSize &label, const QSize &canvas);

    // The first member of the set that names the same device as the item and, when the item has
    // DI port bits, shares one with them; the invalid identifier (-2, 0, 0) when none does.
    static ItemIdentifier FindDIAlertingItem(const QSet<ItemIdentifier> &alerting, const ItemIdentifier &item);
};
