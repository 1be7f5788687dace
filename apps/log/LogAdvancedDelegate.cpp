/*
 * Draws a table cell either as a check box or as elided text, chosen by a role on the cell and not
 * by its column. Input events pass through the check-box helper and then the base class, whatever
 * the helper returns.
 */
#include "apps/log/LogAdvancedDelegate.h"

#include <QPainter>

#include "skin/Skin.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

namespace LogAdvancedDelegateFile {
// Role 257: the cell is drawn as a check box.
constexpr int kCheckBoxRole = Qt::UserRole + 1;
}  // namespace LogAdvancedDelegateFile

LogAdvancedDelegate::LogAdvancedDelegate(QTableView *view, QObject *parent)
    : BorvGridDelegate(view, parent), m_checkBox(new BorvCheckBoxDelegateHelper)
{
    m_checkBox->setParent(this);
}

LogAdvancedDelegate::~LogAdvancedDelegate() = default;

bool LogAdvancedDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    m_checkBox->EditorEvent(event, model, option, index);
    return BorvGridDelegate::editorEvent(event, model, option, index);
}

void LogAdvancedDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (!painter) {
        return;
    }
    // A cell without this role returns an invalid variant, which reads as false, and is drawn as
    // text.
    if (index.data(LogAdvancedDelegateFile::kCheckBoxRole).toBool()) {
        m_checkBox->PaintCheckBox(painter, rect, index);
        return;
    }
    const int padding = GetSkinInstance()->GetInt(SKIN_MODULE::LOG, SKIN_LOG::LOG_DELEGATE_TEXT_LEFT_PADDING);
    // With a padding of 10 and an icon width of 24, text starts 24 pixels in for column 0 and 10
    // pixels in elsewhere.
    QRect text = rect;
    // A log type's name stands under its group's name, right of the group's arrow.
    text.setLeft(rect.left() + (index.column() == 0 ? qMax(padding, m_GroupIconWidth) : padding));
    painter->save();
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    // The text is read from the tooltip role, so a cell without a tooltip is drawn blank.
    const QString shown =
        painter->fontMetrics().elidedText(index.data(Qt::ToolTipRole).toString(), Qt::ElideRight, text.width());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter->restore();
}
