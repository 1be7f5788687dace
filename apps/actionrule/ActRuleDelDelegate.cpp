/*
 * Paints the two columns of the delete table and passes mouse and key events to the tick box
 * helper before the base delegate. The helper does the work for column 0; the row text is drawn
 * here.
 */
#include "apps/actionrule/ActRuleDelDelegate.h"

#include <QPainter>

#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

namespace ActRuleDelDelegateFile {
constexpr int kTextIndent = 10;
}  // namespace ActRuleDelDelegateFile

ActRuleDelDelegate::ActRuleDelDelegate(QTableView *view, QObject *parent)
    : BorvGridDelegate(view, parent), m_checkBox(new BorvCheckBoxDelegateHelper)
{
    // The helper is created without a parent; this hands it to the delegate, which deletes it as a
    // QObject child.
    m_checkBox->setParent(this);
}

ActRuleDelDelegate::~ActRuleDelDelegate() = default;

bool ActRuleDelDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    m_checkBox->EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

void ActRuleDelDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (!painter) {
        return;
    }
    if (index.column() == 0) {
        m_checkBox->PaintCheckBox(painter, rect, index);
    } else if (index.column() == 1) {
        QRect text = rect;
        // Only the left edge moves: a cell from 48 starts its text at 58.
        text.setLeft(rect.left() + ActRuleDelDelegateFile::kTextIndent);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    }
}
