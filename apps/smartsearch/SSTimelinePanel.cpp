#include "apps/smartsearch/SSTimelinePanel.h"

#include <qdrawutil.h>
#include <QPaintEvent>
#include <QPainter>

#include "core/DpiUtils.h"
#include "widget/WidgetUtils.h"

SSTimelinePanel::SSTimelinePanel(QWidget *parent) : QWidget(parent)
{
    // The sheet's background is painted for a widget of a class of its own only when asked.
    setAttribute(Qt::WA_StyledBackground);
}

void SSTimelinePanel::SetPartRects(const QRect &frame, const QRect &split, const QRect &shadow)
{
    if (frame == m_frame && split == m_split && shadow == m_shadow) {
        return;
    }
    m_frame = frame;
    m_split = split;
    m_shadow = shadow;
    update();
}

void SSTimelinePanel::SetFrameColor(const QColor &color)
{
    m_frameColor = color;
    update();
}

void SSTimelinePanel::SetFrameBorderColor(const QColor &color)
{
    m_frameBorderColor = color;
    update();
}

void SSTimelinePanel::SetSplitColor(const QColor &color)
{
    m_splitColor = color;
    update();
}

void SSTimelinePanel::PaintShadow(QPainter &painter, const QRect &rect)
{
    if (rect.isEmpty()) {
        return;
    }
    const QPixmap image = LoadSkinPixmap(
        DpiUtils::GetImageDprReplacedPath(QStringLiteral(":/ux/images/%x/shadow/shadow_left.png"), 0));
    if (image.isNull()) {
        return;
    }
    // A border-image without cuts: the whole image is the centre, stretched smoothly over the
    // rectangle, drawn by the call the sheet's painter makes.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qDrawBorderPixmap(&painter, rect, QMargins(), image, QRect(QPoint(0, 0), image.size()), QMargins(),
                      QTileRules());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void SSTimelinePanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // A background inside a solid border, both opaque: the border's colour under the fill's. A
    // colour the sheet did not give paints nothing, as a rule without it would.
    if (!m_frame.isEmpty() && m_frameColor.isValid() && m_frameBorderColor.isValid()) {
        painter.fillRect(m_frame, m_frameBorderColor);
        painter.fillRect(m_frame.adjusted(1, 1, -1, -1), m_frameColor);
    }
    if (!m_split.isEmpty() && m_splitColor.isValid()) {
        painter.fillRect(m_split, m_splitColor);
    }
    PaintShadow(painter, m_shadow);
}
