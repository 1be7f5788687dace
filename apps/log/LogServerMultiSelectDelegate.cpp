/*
 * Splits each cell's painting and events between the check-box helper and the grid delegate; the
 * helper holds the boxes' edit or preview state, which SlotToggleEdit passes on inverted.
 */
#include "apps/log/LogServerMultiSelectDelegate.h"

#include <QPainter>

#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

namespace LogServerMultiSelectDelegateFile {
constexpr int kCheckBoxRole = Qt::UserRole + 1;  // 257: the cell is drawn as a check box
constexpr int kTextIndent = 11;
}  // namespace LogServerMultiSelectDelegateFile

LogServerMultiSelectDelegate::LogServerMultiSelectDelegate(QTableView *view, QObject *parent)
    : BorvGridDelegate(view, parent), m_checkBox(new BorvCheckBoxDelegateHelper)
{
    // The helper is made without a parent; as a child it is deleted with this delegate, so the
    // destructor has nothing to free.
    m_checkBox->setParent(this);
}

LogServerMultiSelectDelegate::~LogServerMultiSelectDelegate() = default;

void LogServerMultiSelectDelegate::SlotToggleEdit(bool blEdit)
{
    m_checkBox->SetPreviewMode(!blEdit);
}

bool LogServerMultiSelectDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The helper's result is not used: the view gets the base class's answer.
    m_checkBox->EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

void LogServerMultiSelectDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    using namespace LogServerMultiSelectDelegateFile;
    if (!painter) {
        return;
    }
    if (index.data(kCheckBoxRole).toBool()) {
        m_checkBox->PaintCheckBox(painter, rect, index);
        return;
    }
    QRect text = rect;
    // Only the left edge moves, so the width shrinks with it: a 200 pixel cell leaves 189 for the
    // text.
    text.setLeft(rect.left() + kTextIndent);
    const QString shown =
        painter->fontMetrics().elidedText(index.data(Qt::ToolTipRole).toString(), Qt::ElideRight, text.width());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
}
