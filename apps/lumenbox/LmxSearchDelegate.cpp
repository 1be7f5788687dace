#include "apps/lumenbox/LmxSearchDelegate.h"

#include <QPainter>
#include <QTableView>

#include <cmath>

#include "apps/lumenbox/LmxAppUtils.h"
#include "apps/lumenbox/LmxSearchWindow.h"
#include "apps/lumenbox/LumenboxController.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

namespace LmxSearchDelegateFile {

QString Cell(const QModelIndex &index, int column)
{
    return index.sibling(index.row(), column).data().toString();
}

}  // namespace LmxSearchDelegateFile

LmxSearchDelegate::LmxSearchDelegate(QTableView *table, LumenboxController *controller)
    : BorvGridDelegate(table, table), m_controller(controller)
{
}

void LmxSearchDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (!painter || index.column() < LmxSearchWindow::COL_LOCK || index.column() > LmxSearchWindow::COL_MODEL) {
        return;
    }
    RepaintItem(painter, index, rect);
}

bool LmxSearchDelegate::IsRowGreyed(const QModelIndex &index) const
{
    using LmxSearchDelegateFile::Cell;
    if (Cell(index, LmxSearchWindow::COL_LOCK) == QLatin1String("1")) {
        return true;
    }
    if (m_controller && m_controller->IsLmxMacExisted(Cell(index, LmxSearchWindow::COL_MAC))) {
        return true;
    }
    if (!LmxAppUtils::IsServerNewEnough(index.sibling(index.row(), LmxSearchWindow::COL_MODEL)
                                            .data(LmxSearchWindow::kServerMinVersionRole)
                                            .toString())) {
        return true;
    }
    return !LmxAppUtils::IsLmxVersionCompatible(Cell(index, LmxSearchWindow::COL_MODEL),
                                                Cell(index, LmxSearchWindow::COL_VERSION), QString());
}

void LmxSearchDelegate::RepaintItem(QPainter *painter, const QModelIndex &index, QRect rect) const
{
    Skin *skin = GetSkinInstance();
    if (index.column() == LmxSearchWindow::COL_LOCK) {
        if (index.data().toString() == QLatin1String("1")) {
            const QPixmap lock = LoadSkinPixmap(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_LOCK));
            const qreal ratio = lock.devicePixelRatio() > 0 ? lock.devicePixelRatio() : 1.0;
            const QSize size(int(std::lround(lock.width() / ratio)), int(std::lround(lock.height() / ratio)));
            painter->drawPixmap(GetRectCenterAlign(rect, size), lock);
        }
        return;
    }
    const QColor colour = IsRowGreyed(index)
                              ? skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR)
                              : QColor();
    PainterStyleModifier style(painter, 50, -1, colour);
    const QString shown = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, rect.width());
    SetElideTip(index.data().toString(), shown, index);
    painter->drawText(rect, Qt::AlignCenter, shown);
}
