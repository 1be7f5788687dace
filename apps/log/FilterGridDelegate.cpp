/*
 * Paints the filter grid's two columns and routes their input, leaving the tick to a check-box
 * helper. SetEnabled keeps the delegate's own flag and the helper's disabled mode in step.
 */
#include "apps/log/FilterGridDelegate.h"

#include <QPainter>

#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

namespace FilterGridDelegateFile {

constexpr int kTextIndent = 12;

}  // namespace FilterGridDelegateFile

FilterGridDelegate::FilterGridDelegate(QTableView *table, QObject *parent)
    : BorvGridDelegate(table, parent), m_checkBox(new BorvCheckBoxDelegateHelper())
{
    m_checkBox->setParent(this);
    m_checkBox->SetDoubleClickPropagate(1, 0);
}

void FilterGridDelegate::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_checkBox->SetDisabledMode(!enabled);
}

bool FilterGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    // The helper's result is dropped, so the base handler gets the event whatever the helper did
    // with it.
    m_checkBox->EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

void FilterGridDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    using FilterGridDelegateFile::kTextIndent;
    if (index.column() == 0) {
        m_checkBox->PaintCheckBox(painter, rect, index);
    } else if (index.column() == 1) {
        // The width loses the same 12 pixels by which the text is moved right: a cell 100 pixels
        // wide elides at 88, so the text ends within the cell.
        const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                               Qt::ElideRight, rect.width() - kTextIndent);
        painter->drawText(rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}
