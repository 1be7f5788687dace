/*
 * Draws the member rows of the settings table and passes their mouse events on. Column 0 shows the
 * tooltip text because the display text there is the type key by which the window matches rows to
 * settings; column 1 is the check box.
 */
#include "desktop/notify/settings/TaskQueueAdvDelegate.h"

#include <QPainter>

#include "skin/Skin.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

namespace TaskQueueAdvDelegateFile {
// The description sits this far right of the cell's left edge, under the group title.
constexpr int kTextIndent = 30;
}  // namespace TaskQueueAdvDelegateFile

TaskQueueAdvDelegate::TaskQueueAdvDelegate(QTableView *tableView, QObject *parent)
    : BorvGridDelegate(tableView, parent), m_checkBox(new BorvCheckBoxDelegateHelper)
{
    // The QObject parent deletes the helper together with the delegate, so the destructor has
    // nothing to do.
    m_checkBox->setParent(this);
}

TaskQueueAdvDelegate::~TaskQueueAdvDelegate() = default;

bool TaskQueueAdvDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The helper's result is not used: a toggled check box does not keep the event from the base
    // class, whose answer is returned.
    m_checkBox->EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

void TaskQueueAdvDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (!painter) {
        return;
    }
    if (index.column() == 0) {
        QRect text = rect;
        // setLeft keeps the right edge, so a cell 200 wide leaves 170 for the text, and the
        // eliding below uses that width.
        text.setLeft(rect.left() + TaskQueueAdvDelegateFile::kTextIndent);
        const QString description = index.data(Qt::ToolTipRole).toString();
        // The view paints other cells with the same painter, so the pen must be put back.
        painter->save();
        painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
        const QString shown = painter->fontMetrics().elidedText(description, Qt::ElideRight, text.width());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
        painter->restore();
    } else if (index.column() == 1) {
        m_checkBox->PaintCheckBox(painter, rect, index);
    }
}
