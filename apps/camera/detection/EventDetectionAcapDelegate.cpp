/*
 * Picks how a table cell is drawn: the check-box role decides first, then the column. Mouse events
 * reach the check-box helper through editorEvent, and the same helper draws the boxes. Painting a
 * "notsupported" cell also writes to the model, storing the icon's place under the tooltip role so
 * that it follows the cell's size.
 */
#include "apps/camera/detection/EventDetectionAcapDelegate.h"

#include <QPainter>
#include <QPixmap>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvItemRoles.h"

EventDetectionAcapDelegate::EventDetectionAcapDelegate(QTableView *view, QObject *parent)
    : BorvGridDelegate(view, parent), m_checkBox(new BorvCheckBoxDelegateHelper)
{
    // As a child object the helper is deleted with the delegate, so the destructor needs no code
    // for it.
    m_checkBox->setParent(this);
}

EventDetectionAcapDelegate::~EventDetectionAcapDelegate() = default;

bool EventDetectionAcapDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                             const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The helper's result is not used: the base class gets the same event afterwards and decides
    // the return value.
    m_checkBox->EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

// QRect's right() and bottom() are the last pixels inside. For a cell at (0, 0) of 100 x 28 and a
// 16 x 16 icon, cx = 49 and cy = 13, so the icon starts at x = 49 + 8 - 7 = 50 and y = 13 - 7 = 6,
// with 6 pixels free above and below.
QRect EventDetectionAcapDelegate::WarningIconRect(const QRect &cell, const QSize &icon)
{
    const int cx = (cell.left() + cell.right()) / 2;
    const int cy = (cell.top() + cell.bottom()) / 2;
    const int w = icon.width();
    const int h = icon.height();
    return QRect(cx + w / 2 - (w - 1) / 2, cy - (h - 1) / 2, w, h);
}

void EventDetectionAcapDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (!painter)
        return;
    if (index.data(kCheckBoxRole).toBool()) {
        m_checkBox->PaintCheckBox(painter, rect, index);
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (index.column() == kVersionColumn) {
        painter->drawText(rect, Qt::AlignCenter, text.isEmpty() ? QStringLiteral("--") : text);
        return;
    }
    if (index.column() != kInstalledColumn) {
        painter->drawText(rect, Qt::AlignCenter, text);
        return;
    }
    const Skin *skin = GetSkinInstance();
    if (text == QLatin1String("no")) {
        // The red pen must not carry over to what this painter draws next.
        painter->save();
        painter->setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::ALERT_RED_COLOR_HEX));
        painter->drawText(rect, Qt::AlignCenter, StrTable::LoadStr(StrTable::vtry_common_common_no));
        painter->restore();
        return;
    }
    const QString yes = StrTable::LoadStr(StrTable::vtry_common_common_yes);
    if (text != QLatin1String("notsupported")) {
        painter->drawText(rect, Qt::AlignCenter, yes);
        return;
    }
    const QPixmap icon = LoadSkinPixmap(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_WARN));
    const QRect iconRect = WarningIconRect(rect, LogicalSize(icon));
    if (!icon.isNull())
        painter->drawPixmap(iconRect, icon);
    // Only the icon shows the tooltip: its rectangle relative to the cell.
    const QRect tipArea = iconRect.translated(-rect.topLeft());
    if (auto *model = const_cast<QAbstractItemModel *>(index.model())) {
        // Written only on a change: a model that reports each setData as a data change would
        // otherwise ask for a new paint from within every paint. Being relative to the cell, the
        // area stays equal while the table scrolls.
        if (index.data(BORV_ROLE_TOOLTIP_RECT).toRect() != tipArea)
            model->setData(index, tipArea, BORV_ROLE_TOOLTIP_RECT);
    }
    // From the left edge to left + width / 2 - 1: the text ends just before the icon.
    const QRect left(rect.left(), rect.top(), rect.width() / 2, rect.height());
    painter->drawText(left, Qt::AlignRight | Qt::AlignVCenter, yes);
}
