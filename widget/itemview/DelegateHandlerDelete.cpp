#include "widget/itemview/DelegateHandlerDelete.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/ItemViewUtils.h"

DelegateHandlerDelete::DelegateHandlerDelete(QObject *parent) : DelegateHandlerBase(parent)
{
    const QString pattern =
        GetSkinInstance()->GetPath(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_DELETE_ICON_PATH);
    for (int state = 1; state <= 4; ++state) {
        m_images.append(LoadSkinPixmap(pattern.arg(state)));
    }
}

QRect DelegateHandlerDelete::IconRect(const QRect &cell) const
{
    QRect icon(QPoint(0, 0), LogicalSize(m_images.value(0)));
    icon.moveCenter(cell.center());
    return icon;
}

void DelegateHandlerDelete::AfterRender(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index, int hoverRow, BorvTable *table) const
{
    Q_UNUSED(hoverRow)
    const QRect icon = IconRect(option.rect);
    const bool hot = (option.state & QStyle::State_MouseOver) && index.row() == m_hotRow;
    painter->drawPixmap(icon.topLeft(), m_images.value(hot ? 2 : 0));
    if (table) {
        SetDataIfChanged(table->model(), index, icon.translated(-option.rect.topLeft()),
                         BORV_ROLE_HYPERLINK_RECT);
        SetDataIfChanged(table->model(), index, int(Qt::AlignHCenter), Qt::TextAlignmentRole);
    }
}

bool DelegateHandlerDelete::editorEvent(QEvent *event, QAbstractItemModel *model,
                                        const QStyleOptionViewItem &option, const QModelIndex &index)
{
    Q_UNUSED(model)
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) {
        return false;
    }
    const QPoint pos = static_cast<QMouseEvent *>(event)->localPos().toPoint();
    if (!IconRect(option.rect).contains(pos)) {
        if (type == QEvent::MouseMove) {
            m_hotRow = -1;
        }
        return false;
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove) {
        m_hotRow = index.row();
    } else if (type == QEvent::MouseButtonRelease) {
        if (m_hotRow == index.row()) {
            emit SigDeleteClicked(index.row(), index.column());
        }
        m_hotRow = -1;
    }
    return true;
}

bool DelegateHandlerDelete::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    Q_UNUSED(index)
    if (!event || event->type() != QEvent::ToolTip) {
        return false;
    }
    view->setProperty("Legal", true);
    auto *table = qobject_cast<QTableView *>(view);
    const QRect icon = IconRect(option.rect);
    if (table && icon.contains(event->pos())) {
        QRect area = icon;
        if (!table->horizontalHeader()->isHidden()) {
            area.translate(0, table->horizontalHeader()->height());
        }
        QToolTip::showText(event->globalPos(), StrTable::LoadStr(StrTable::vtry_common_common_delete), view,
                           area);
    } else {
        QToolTip::hideText();
    }
    return true;
}
