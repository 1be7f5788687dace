#include "apps/smartsearch/SSTimelinePanel.h"

#include <qdrawutil.h>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>

#include "core/DpiUtils.h"
#include "widget/WidgetUtils.h"

namespace SSTimelinePanelFile {

// The skin's left shadow stretched over a rectangle of that size at that pixel ratio, as a style
// sheet's border-image without cuts draws it (the whole image is the centre, stretched smoothly,
// by the call the sheet's painter makes), kept in Qt's pixmap cache: every window paints its two
// shadows at the same few heights. Drawn over a transparent picture, it blends as drawn in place.
QPixmap StretchedShadow(const QSize &size, qreal ratio)
{
    const QString key =
        QStringLiteral("SSTimelinePanel:shadow@%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap stretched;
    if (QPixmapCache::find(key, &stretched)) {
        return stretched;
    }
    const QPixmap image = LoadSkinPixmap(
        DpiUtils::GetImageDprReplacedPath(QStringLiteral(":/ux/images/%x/shadow/shadow_left.png"), 0));
    if (!image.isNull()) {
        stretched = QPixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
        stretched.setDevicePixelRatio(ratio);
        stretched.fill(Qt::transparent);
        QPainter painter(&stretched);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        qDrawBorderPixmap(&painter, QRect(QPoint(0, 0), size), QMargins(), image,
                          QRect(QPoint(0, 0), image.size()), QMargins(), QTileRules());
    }
    QPixmapCache::insert(key, stretched);
    return stretched;
}

}  // namespace SSTimelinePanelFile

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
    const QPixmap stretched =
        SSTimelinePanelFile::StretchedShadow(rect.size(), painter.device()->devicePixelRatioF());
    if (!stretched.isNull()) {
        painter.drawPixmap(rect.topLeft(), stretched);
    }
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
