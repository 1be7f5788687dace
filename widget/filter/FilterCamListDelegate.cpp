#include "widget/filter/FilterCamListDelegate.h"

#include <QPainter>

#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

namespace FilterCamListDelegateImpl {

constexpr int kTextPadding = 12;

}  // namespace FilterCamListDelegateImpl

FilterCamListDelegate::FilterCamListDelegate(QTableView *tableView, QObject *parent)
    : BorvGridDelegate(tableView, parent), m_checkBox(new BorvCheckBoxDelegateHelper())
{
    m_checkBox->setParent(this);
    m_checkBox->SetDoubleClickPropagate(1, 0);
}

void FilterCamListDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    using namespace FilterCamListDelegateImpl;
    if (index.column() == 0) {
        m_checkBox->PaintCheckBox(painter, rect, index);
        return;
    }
    const QRect textRect = rect.adjusted(kTextPadding, 0, 0, 0);
    const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                           Qt::ElideRight, rect.width() - kTextPadding);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

bool FilterCamListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                        const QStyleOptionViewItem &option, const QModelIndex &index)
{
    m_checkBox->EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

void FilterCamListDelegate::SlotSetEnabled(bool blEnable)
{
    m_checkBox->SetDisabledMode(!blEnable);
}
