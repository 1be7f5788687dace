/*
 * Works out map geometry and alert matches from the arguments alone, keeping nothing between
 * calls. EmapViewWidget sizes its image with ScaledImageSize and turns the result back with
 * LogicalSize to limit its canvas. For a drop it clamps the icon's centre first, then gives that
 * centre to ChooseTextPos, which compares four InsideArea results.
 */
#include "player/emap/EmapViewRules.h"

#include <cmath>

namespace EmapViewRulesLocal {

int RoundToPixel(double value)
{
    return static_cast<int>(std::lround(value));
}

}  // namespace EmapViewRulesLocal

using namespace EmapViewRulesLocal;

QSize EmapViewRules::ScaledImageSize(const QSize &source, qreal devicePixelRatio, const QSize &container,
                                     bool fixedAspectRatio, bool editMode)
{
    const qreal r = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The editor draws a 1 px frame round the image, inside the container: a stretched image
    // taking the whole container made the container need 2 px more than it had, so the editor
    // grew by 2 px each time the image was scaled and was squeezed at its smallest.
    const int frame = editMode ? 2 : 0;
    // In the editor at ratio 1.5, a container of 402 x 302 gives 1.5 * 400 by 1.5 * 300, so 600 x
    // 450. A container 1 px wide gives a negative width, which isEmpty() catches below.
    const QSize room(RoundToPixel(r * (container.width() - frame)), RoundToPixel(r * (container.height() - frame)));
    if (!fixedAspectRatio) {
        return room.isEmpty() ? QSize(0, 0) : room;
    }
    if (source.isEmpty() || room.isEmpty()) {
        return QSize(0, 0);
    }
    return source.scaled(room, Qt::KeepAspectRatio);
}

QSize EmapViewRules::LogicalSize(const QSize &pixels, qreal devicePixelRatio)
{
    const qreal r = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    return QSize(RoundToPixel(pixels.width() / r), RoundToPixel(pixels.height() / r));
}

QPoint EmapViewRules::CentredPos(const QSize &canvas, const QSize &display)
{
    return QPoint((canvas.width() - display.width()) / 2, (canvas.height() - display.height()) / 2);
}

QPoint EmapViewRules::ClampedCentre(const QPoint &p, const QSize &canvas, const QSize &icon)
{
    const int halfW = icon.width() / 2;
    const int halfH = icon.height() / 2;
    // An icon 40 wide in a canvas 100 wide keeps x within 20 to 80, so a drop at 95 lands on 80.
    // In a canvas 30 wide the bounds cross (20 and 10) and x is 20.
    const int x = qMax(halfW, qMin(p.x(), canvas.width() - halfW));
    const int y = qMax(halfH, qMin(p.y(), canvas.height() - halfH));
    return QPoint(x, y);
}

int EmapViewRules::InsideArea(const QRect &label, const QSize &canvas)
{
    const QRect inside = label.intersected(QRect(QPoint(0, 0), canvas));
    return inside.isEmpty() ? 0 : inside.width() * inside.height();
}

int EmapViewRules::ChooseTextPos(const QPoint &centre, const QSize &icon, const QSize &label, const QSize &canvas)
{
    const int x = centre.x();
    const int y = centre.y();
    const int w = icon.width();
    const int h = icon.height();
    const int tw = label.width();
    const int th = label.height();
    const int below = InsideArea(QRect(x - tw / 2, y + h / 2 + th, tw, th), canvas);
    const int above = InsideArea(QRect(x - tw / 2, y - h / 2 - th, tw, th), canvas);
    const int right = InsideArea(QRect(x + w / 2, y - th / 2, tw, th), canvas);
    const int left = InsideArea(QRect(x - tw - w / 2, y - th / 2, tw, th), canvas);
    // Ties keep the earlier choice: a 60 x 20 label wholly inside on all four sides scores 1200
    // each time, and the name stays below.
    int pos = 0;
    int best = below;
    if (left > best) {
        pos = 2;
        best = left;
    }
    if (right > best) {
        pos = 3;
        best = right;
    }
    if (above > best) {
        pos = 1;
    }
    return pos;
}

ItemIdentifier EmapViewRules::FindDIAlertingItem(const QSet<ItemIdentifier> &alerting, const ItemIdentifier &item)
{
    // QSet has no fixed order, so which of several matching members comes back may vary.
    for (const ItemIdentifier &member : alerting) {
        if (member.IsSameDevice(item) &&
            (item.GetDIPortIdx() == 0 || (member.GetDIPortIdx() & item.GetDIPortIdx()) != 0)) {
            return member;
        }
    }
    return ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0);
}
