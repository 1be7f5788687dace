/*
 * The pen is saved on construction and the line drawn on destruction, so the object's scope
 * decides when the line appears.
 */
#include "widget/itemview/BottomLineHelper.h"

#include <QPainter>
#include <QStyleOptionViewItem>

#include "skin/Skin.h"

// Only addresses are kept: painter and option must outlive this object.
BottomLineHelper::BottomLineHelper(QPainter *painter, const QStyleOptionViewItem &option)
    : m_OldPen(painter->pen()), m_pPainter(painter), m_pOption(&option)
{
}

BottomLineHelper::~BottomLineHelper()
{
    QPen pen(GetSkinInstance()->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_BORDER_COLOR));
    pen.setWidth(1);
    m_pPainter->setPen(pen);
    m_pPainter->drawLine(QPoint(0, m_pOption->rect.bottom()), m_pOption->rect.bottomRight());
    m_pPainter->setPen(m_OldPen);
}
