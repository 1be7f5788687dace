#include "widget/itemview/DelegateHandlerLineEdit.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/ItemViewUtils.h"

namespace DelegateHandlerLineEditImpl {

// Fixed in the program: the look of the value boxes does not follow the skin.
const QColor kErrorBorder(0xFA, 0x4B, 0x4B);
const QColor kActiveBorder(0xBF, 0xBF, 0xBF);
const QColor kBoxFill(0xE9, 0xEE, 0xF2);
const QColor kValueText(0x57, 0x57, 0x57);

bool IsFaulty(const QModelIndex &index)
{
    return index.data(BORV_ROLE_INVALID).toBool() || index.data(BORV_ROLE_CONFLICT).toBool();
}

}  // namespace DelegateHandlerLineEditImpl

using namespace DelegateHandlerLineEditImpl;

DelegateHandlerLineEdit::DelegateHandlerLineEdit(QObject *parent, LineEditVType type)
    : DelegateHandlerBase(parent), m_type(type)
{
}

bool DelegateHandlerLineEdit::HasEditor() const
{
    return true;
}

QWidget *DelegateHandlerLineEdit::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    Q_UNUSED(option)
    auto *edit = new BorvLineEdit(parent, m_type, true, -1);
    edit->setText(index.data(BORV_ROLE_EDIT_VALUE).toString());
    if (IsFaulty(index)) {
        edit->SetStatus(false, index.data(Qt::ToolTipRole).toString(), false);
    }
    return edit;
}

bool DelegateHandlerLineEdit::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<BorvLineEdit *>(editor);
    if (!edit) {
        return false;
    }
    edit->setText(index.data(BORV_ROLE_EDIT_VALUE).toString());
    return true;
}

void DelegateHandlerLineEdit::setModelData(QWidget *editor, QAbstractItemModel *model,
                                           const QModelIndex &index)
{
    auto *edit = qobject_cast<BorvLineEdit *>(editor);
    if (!edit || !model) {
        return;
    }
    const QVariant before = index.data(BORV_ROLE_EDIT_VALUE);
    model->setData(index, edit->text(), BORV_ROLE_EDIT_VALUE);
    if (index.data(BORV_ROLE_EDIT_VALUE) != before) {
        emit SigDataModified(index.row(), index.column());
    }
}

void DelegateHandlerLineEdit::AfterRender(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index, int hoverRow, BorvTable *table) const
{
    PainterSaver saver(painter);
    const QString value = index.data(BORV_ROLE_EDIT_VALUE).toString();
    const QRect r = option.rect;
    const QRect box(QPoint(r.left() + 2, r.top()), QPoint(r.right() - 2, r.bottom() - 2));
    const QRect textRect(QPoint(r.left() + 11, r.top() + 2), QPoint(r.right() - 7, r.bottom() - 5));

    QColor border;
    if (IsFaulty(index)) {
        border = kErrorBorder;
    } else if (index.row() == hoverRow || (option.state & QStyle::State_Selected)) {
        border = kActiveBorder;
    }
    if (border.isValid()) {
        painter->fillRect(box, kBoxFill);
        SetPainterPenColor(painter, border);
        painter->drawLine(box.topLeft(), box.topRight());
        painter->drawLine(box.topRight(), box.bottomRight());
        painter->drawLine(box.bottomLeft(), box.bottomRight());
        painter->drawLine(box.topLeft(), box.bottomLeft());
    }
    const QString shown = painter->fontMetrics().elidedText(value, Qt::ElideRight, textRect.width());
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const int flags = alignment.isValid() ? (alignment.toInt() | Qt::AlignVCenter)
                                          : int(Qt::AlignHCenter | Qt::AlignVCenter);
    SetPainterPenColor(painter, kValueText);
    painter->drawText(textRect, flags, shown);
    if (table) {
        SetDataIfChanged(table->model(), index, shown != value ? value : QString(), BORV_ROLE_ELIDED_TEXT);
    }
}

bool DelegateHandlerLineEdit::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                        const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || event->type() != QEvent::ToolTip) {
        return false;
    }
    auto *table = qobject_cast<QTableView *>(view);
    if (!table) {
        return false;
    }
    QString text = index.data(Qt::ToolTipRole).toString();
    if (text.isEmpty()) {
        text = index.data(BORV_ROLE_ELIDED_TEXT).toString();
    }
    QRect area = option.rect;
    if (table->horizontalHeader()->isVisible()) {
        area.translate(0, table->horizontalHeader()->height());
    }
    const bool legal = !IsFaulty(index);
    if (view->property("Legal").toBool() != legal) {
        // A shown tip keeps its look when reused: the next one is made anew in the new colour.
        QToolTip::hideText();
        view->setProperty("Legal", legal);
    }
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPos(), text, view, area);
    }
    return true;
}
