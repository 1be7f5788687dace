#include "widget/itemview/BorvHeaderView.h"

#include <QMouseEvent>
#include <QPainter>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/ItemViewUtils.h"

BorvHeaderView::BorvHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    const Skin *skin = GetSkinInstance();
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setStretchLastSection(true);
    if (orientation == Qt::Horizontal) {
        setFixedHeight(TableSkinInt(SKIN_BORV_TABLE::TABLE_HEADER_HEIGHT));
    }
    setHighlightSections(false);
    setMinimumSectionSize(TableSkinInt(SKIN_BORV_TABLE::SECTION_MIN_WIDTH));
    m_sortArrows.insert(
        Qt::AscendingOrder,
        LoadSkinPixmap(skin->GetPath(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::SORT_INDICATOR_UP)));
    m_sortArrows.insert(
        Qt::DescendingOrder,
        LoadSkinPixmap(skin->GetPath(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::SORT_INDICATOR_DOWN)));
    m_borderPen = QPen(skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_BORDER_COLOR));
    m_borderPen.setWidth(1);
}

void BorvHeaderView::SetLeftPadding(int padding)
{
    m_leftPadding = padding;
}

int BorvHeaderView::SectionAt(const QPoint &pos) const
{
    return logicalIndexAt(orientation() == Qt::Horizontal ? pos.x() : pos.y());
}

bool BorvHeaderView::IsOnBoundary() const
{
    return testAttribute(Qt::WA_SetCursor) && cursor().shape() == Qt::SplitHCursor;
}

void BorvHeaderView::PaintBorders(QPainter *painter, const QRect &rect, bool visualLeftmost) const
{
    const QPen old = painter->pen();
    painter->setPen(m_borderPen);
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (!visualLeftmost) {
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
    }
    painter->setPen(old);
}

void BorvHeaderView::UpdateTitleToolTip(int logicalIndex, const QString &title, const QString &shown) const
{
    SetHeaderDataIfChanged(model(), logicalIndex, shown != title ? title : QString(), Qt::ToolTipRole);
}

void BorvHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!painter || !model()) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    const QString title = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    QFont font = painter->font();
    font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    painter->setFont(font);

    const int border = TableSkinInt(SKIN_BORV_TABLE::TABLE_BORDER_WIDTH);
    const int margin = TableSkinInt(SKIN_BORV_TABLE::TABLE_TEXT_MARGING);
    QRect titleRect;
    titleRect.setLeft(rect.left() + m_leftPadding + margin / 2 + border);
    titleRect.setTop(rect.top() + border);
    titleRect.setRight(rect.right() - margin / 2);
    titleRect.setBottom(rect.bottom() - border);
    const int w = titleRect.width();
    const int h = titleRect.height();

    const QVariant alignData = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    const int alignment = alignData.isValid() ? alignData.toInt() : int(Qt::AlignHCenter | Qt::AlignVCenter);

    PaintBorders(painter, rect, visualIndex(logicalIndex) == 0);

    const QFontMetrics metrics = painter->fontMetrics();
    const QColor textColor = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX);
    QString shown;
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        const int arrow = TableSkinInt(SKIN_BORV_TABLE::SORT_INDICATOR_SIZE);
        const int gap = TableSkinInt(SKIN_BORV_TABLE::SORT_INDICATOR_MARGIN);
        shown = metrics.elidedText(title, Qt::ElideRight, w - (arrow + 2 * gap));
        const int tw = metrics.horizontalAdvance(shown);
        painter->setPen(textColor);
        painter->drawText(titleRect, alignment, shown);
        QRect square(0, 0, arrow, arrow);
        if (!shown.isEmpty()) {
            int left = titleRect.left() + (w - tw) / 2 + tw + gap;
            if (alignment & Qt::AlignLeft) {
                left += (tw - w) / 2;
            } else if (alignment & Qt::AlignRight) {
                left += (w - tw) / 2;
            }
            square.moveTo(left, titleRect.top() + (h - arrow) / 2);
        } else {
            square.moveTo(titleRect.left() + (w - arrow) / 2, titleRect.top() + (h - arrow) / 2);
        }
        const QPixmap pixmap = m_sortArrows.value(sortIndicatorOrder());
        if (!pixmap.isNull()) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(square, pixmap);
        }
    } else {
        shown = metrics.elidedText(title, Qt::ElideRight, w);
        painter->setPen(textColor);
        painter->drawText(titleRect, alignment, shown);
    }
    UpdateTitleToolTip(logicalIndex, title, shown);
}

void BorvHeaderView::mousePressEvent(QMouseEvent *event)
{
    const int section = SectionAt(event->pos());
    const int marker =
        model() ? model()->headerData(section, Qt::Horizontal, BORV_ROLE_UNSORTABLE).toInt() : 0;
    if (IsOnBoundary()) {
        m_dragX = event->globalPos().x();
        m_dragY = event->globalPos().y();
        QHeaderView::mousePressEvent(event);
        m_pressedSection = section;
        return;
    }
    if (marker == BORV_MARKER_UNSORTABLE) {
        return;
    }
    QHeaderView::mousePressEvent(event);
    m_pressedSection = section;
}

void BorvHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    QHeaderView::mouseMoveEvent(event);
    if (event->buttons() != Qt::LeftButton) {
        return;
    }
    const int x = event->globalPos().x();
    if ((m_dragX == -1 && m_dragY == -1) || x == m_dragX) {
        return;
    }
    emit SigResizeSections(x >= m_dragX);
    m_dragX = x;
    m_dragY = event->globalPos().y();
}

void BorvHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragX = -1;
    m_dragY = -1;
    const int section = SectionAt(event->pos());
    const int y = event->pos().y();
    if ((section == m_pressedSection && y >= 0 && y <= height()) || IsOnBoundary()) {
        QHeaderView::mouseReleaseEvent(event);
    } else {
        // A release away from the pressed section must not count as a click on any section.
        QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-1, -1), event->button(), event->buttons(),
                         Qt::NoModifier);
        QHeaderView::mouseReleaseEvent(&away);
    }
    m_pressedSection = -1;
}
