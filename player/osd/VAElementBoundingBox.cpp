/*
 * Keeps the detected boxes in standard coordinates and outlines them on the panel while the
 * activation checker is active. Filling the list and activating are separate calls: boxes added
 * without activation are held but not drawn. Pixels are worked out at each paint, so a resized
 * panel needs no update of the stored boxes.
 */
#include "player/osd/VAElementBoundingBox.h"

#include "core/VTRYJson.h"
#include "player/osd/VAGeometry.h"
#include "skin/Skin.h"

VAElementBoundingBox::VAElementBoundingBox(QWidget *panel) : VAElementBase(panel) {}

void VAElementBoundingBox::SetDisplayInfo(int displayInfo)
{
    SetVisible((displayInfo & 1) != 0);
}

void VAElementBoundingBox::Import(const Json::Value &task, int displayInfo)
{
    Q_UNUSED(task)
    SetDisplayInfo(displayInfo);
}

void VAElementBoundingBox::Reset()
{
    // Ends the activation only; the stored boxes stay in the list, undrawn.
    m_checker.Reset();
    DrawConditionModified();
}

void VAElementBoundingBox::MousePress(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos, bool rightButton)
{
    Q_UNUSED(handled)
    Q_UNUSED(cursor)
    Q_UNUSED(pos)
    Q_UNUSED(rightButton)
}

void VAElementBoundingBox::MouseMove(bool &handled, CURSOR_TYPE &cursor, const QPointF &pos)
{
    Q_UNUSED(handled)
    Q_UNUSED(cursor)
    Q_UNUSED(pos)
}

void VAElementBoundingBox::AddBoundingBox(const Json::Value &item)
{
    const double x = JsonIn(item, "x", 0.0);
    const double y = JsonIn(item, "y", 0.0);
    const double w = JsonIn(item, "width", 0.0);
    const double h = JsonIn(item, "height", 0.0);
    BoundingBox box;
    // The corners go round the box, as DrawPolygon joins them in order. With x 0.2, y 0.3, width
    // 0.1 and height 0.4 the ratios are (0.2,0.3), (0.3,0.3), (0.3,0.7) and (0.2,0.7).
    box.points = {GetStdPointFromRatio(qMakePair(x, y)), GetStdPointFromRatio(qMakePair(x + w, y)),
                  GetStdPointFromRatio(qMakePair(x + w, y + h)), GetStdPointFromRatio(qMakePair(x, y + h))};
    box.colorId = JsonIn(item, "colorId", 0);
    m_boxes.append(box);
    DrawConditionModified();
}

void VAElementBoundingBox::ClearBoundingBox()
{
    // The repaint asked for here runs later, when the list is already empty. An empty list has
    // nothing to erase.
    if (!m_boxes.isEmpty()) {
        DrawConditionModified();
    }
    // resize(0) keeps the storage: boxes come and go with every frame.
    m_boxes.resize(0);
}

void VAElementBoundingBox::SetActivate(int frameId, bool on)
{
    // Read before SetActivate can change it: switching off what was already off alters nothing on
    // the screen and asks for no repaint.
    const bool wasActive = m_checker.IsActive();
    if (m_checker.SetActivate(frameId, on) && (on || wasActive)) {
        DrawConditionModified();
    }
}

QColor VAElementBoundingBox::GetBoundingBoxColor(int colorId) const
{
    return colorId == 1 ? QColor(QStringLiteral("#FF0000")) : QColor(QStringLiteral("#00000000"));
}

void VAElementBoundingBox::DrawPreviewComponent(QPainter &painter) const
{
    if (!m_checker.IsActive()) {
        return;
    }
    const QSize size = PanelSize();
    const int width = VaInt(SKIN_VIDEO_ANLYSIS::LINE_TRIGGER_WIDTH);
    for (const BoundingBox &box : m_boxes) {
        QVector<QPointF> px;
        px.reserve(box.points.size());
        for (const QPointF &p : box.points) {
            px.append(GetPixelPoint(p, size));
        }
        DrawPolygon(painter, px, QColor(QStringLiteral("#00000000")), GetBoundingBoxColor(box.colorId), width);
    }
}
