/*
 * Paints and measures the rows of a pop-up list; both overrides go by the same IsSeparator test,
 * so a row drawn as a line is also the one given the skin's separator height.
 */
#include "widget/input/BorvComboBoxDelegate.h"

#include <QPainter>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

BorvComboBoxDelegate::BorvComboBoxDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

bool BorvComboBoxDelegate::IsSeparator(const QModelIndex &index)
{
    // An item without this role gives an empty string, so ordinary rows need no mark of their own.
    return index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

void BorvComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    if (!IsSeparator(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const Skin *skin = GetSkinInstance();
    const int padding = skin->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::SEPERATOR_PADDING);
    const QRect &rect = option.rect;
    // The row's middle: top 10 and bottom 18 give y 14.
    const int y = (rect.top() + rect.bottom()) / 2;
    PainterSaver saver(painter);
    painter->setPen(skin->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::LISTVIEW_BORDER_COLOR));
    painter->drawLine(rect.left() + padding, y, rect.right() - padding, y);
}

QSize BorvComboBoxDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (IsSeparator(index)) {
        // Only the height is replaced; the width stays the one the base class measured.
        size.setHeight(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::SEPERATOR_HEIGHT));
    }
    return size;
}
