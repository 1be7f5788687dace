/*
 * Keeps at most the hovered row's quota editor open by asking the table through signals, and
 * writes the typed number back to the model. The hover slot handles a change of row, the check
 * slot a change of the quota box under a resting pointer. Both rely on m_hovered, a persistent
 * index that follows its row when the model moves it.
 */
#include "apps/camera/importexport/ImportTableDelegate.h"

#include "apps/camera/importexport/CamImportTable.h"
#include "strings/StrTable.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvMsgWidget.h"

ImportTableDelegate::ImportTableDelegate(CamImportTable *table) : BorvTableDelegate(table), m_table(table) {}

// Works from a cell in any column, since it looks up the Enable quota cell of the same row.
bool ImportTableDelegate::IsQuotaEnabled(const QModelIndex &index) const
{
    return index.isValid() && index.sibling(index.row(), CamImportTable::COL_ENABLE_QUOTA).data(Qt::UserRole).toBool();
}

QWidget *ImportTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return new BorvLineEdit(parent, VTYPE_NUMBER, false, 0);
}

// Text that is empty or too large for an int fails toInt and leaves the model as it was. The limit
// is exclusive: with 500 available, 499 is stored under both roles, while 500 brings up the
// message with "500.00" and puts the old value back.
void ImportTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = qobject_cast<BorvLineEdit *>(editor);
    if (!edit || !model || !index.isValid())
        return;
    bool ok = false;
    const int quota = edit->text().toInt(&ok, 10);
    if (!ok)
        return;
    const double available =
        index.sibling(index.row(), CamImportTable::COL_CHECK).data(CamImportTable::kRoleAvailable).toDouble();
    if (available <= 0 || quota < available) {
        model->setData(index, quota, Qt::DisplayRole);
        model->setData(index, quota, Qt::UserRole);
        return;
    }
    QString text = StrTable::LoadStr(StrTable::camera_max_disk_size);
    text.replace(QStringLiteral("{0}"), QString::number(available, 'f', 2));
    BorvMsgWidget::ShowMsgBox(m_table, text, ICON_TYPE_NONE, MSG_BTNS_OK);
    edit->setText(index.data(Qt::DisplayRole).toString());
}

void ImportTableDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Stores the text before the base class disposes of the editor, so a number typed without
    // Enter survives when the pointer leaves the row.
    if (qobject_cast<BorvLineEdit *>(editor))
        setModelData(editor, const_cast<QAbstractItemModel *>(index.model()), index);
    BorvTableDelegate::destroyEditor(editor, index);
}

// Moving from row 2 to row 5 closes row 2's editor and opens row 5's if its quota is on; moving
// between columns of one row emits nothing. The first hover counts as a new row because an invalid
// index has row -1.
void ImportTableDelegate::SlotHoverChanged(QModelIndex Index)
{
    const QPersistentModelIndex previous = m_hovered;
    if (previous.isValid() && previous.row() != Index.row())
        emit SigCloseEditor(previous.sibling(previous.row(), CamImportTable::COL_QUOTA));
    m_hovered = Index;
    if (Index.isValid() && Index.row() != previous.row() && IsQuotaEnabled(Index))
        emit SigOpenEditor(Index.sibling(Index.row(), CamImportTable::COL_QUOTA));
}

void ImportTableDelegate::SlotQuotaCheckChanged()
{
    if (!m_hovered.isValid())
        return;
    const QModelIndex quota = m_hovered.sibling(m_hovered.row(), CamImportTable::COL_QUOTA);
    if (IsQuotaEnabled(m_hovered))
        emit SigOpenEditor(quota);
    else
        emit SigCloseEditor(quota);
}
