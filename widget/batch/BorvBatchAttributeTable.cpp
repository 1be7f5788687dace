/*
 * Builds the two-column model of the attributes a batch edit can copy and switches the table
 * between editing and preview. The constructor creates no model, so MakeModel has to run before
 * rows are searched or the mode changes: FindKeyRow and UpdateMode use m_model unchecked. A mode
 * switch changes the tick images, the header's icon and the proxy's filter together.
 */
#include "widget/batch/BorvBatchAttributeTable.h"

#include <QStandardItemModel>

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/batch/CamAttributeTableDelegate.h"
#include "widget/itemview/BorvGroupProxyModel.h"

BorvBatchAttributeTable::BorvBatchAttributeTable(QWidget *parent, TABLE_MODE mode, bool widthsOnFirstShow)
    : BorvBatchTable(parent, mode, widthsOnFirstShow), m_editIcon(EditCheckIcon()), m_previewIcon(PreviewCheckIcon())
{
    // Fetched before the exchange, because setItemDelegate does not delete the delegate it
    // replaces; deleteLater leaves that to the event loop.
    QAbstractItemDelegate *old = itemDelegate();
    m_pDelegate = new CamAttributeTableDelegate(this);
    setItemDelegate(m_pDelegate);
    if (old) {
        old->deleteLater();
    }
}

void BorvBatchAttributeTable::MakeModel()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::smartsearch_attributes), Qt::EditRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft), Qt::TextAlignmentRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_apply),
                           Qt::EditRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, m_editIcon, Qt::DecorationRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
}

QStandardItem *BorvBatchAttributeTable::MakeApplyCell(bool enabled, int sortRole) const
{
    // The caller owns the cell until it is put into a model.
    auto *apply = new QStandardItem;
    apply->setData(m_Mode == MODE_PREVIEW ? m_previewIcon : m_editIcon, Qt::DecorationRole);
    apply->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    apply->setData(int(Qt::Unchecked), Qt::CheckStateRole);
    apply->setData(0, sortRole);
    Qt::ItemFlags flags = apply->flags();
    if (enabled) {
        flags |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    } else {
        // A new QStandardItem is editable from the start, so a disabled cell has to lose both
        // flags, not just go without the checkable one.
        flags &= ~(Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    }
    apply->setFlags(flags);
    return apply;
}

bool BorvBatchAttributeTable::IsNothingChecked()
{
    return IsNothingCheckedRecursive(QModelIndex(), kApplyColumn);
}

QModelIndex BorvBatchAttributeTable::FindKeyRow(int role, const QString &key) const
{
    // Starts at the first row and descends into the groups, stopping at the first hit. With no hit
    // the list is empty, and value(0) then gives a default, invalid index.
    const QModelIndexList hits =
        m_model->match(m_model->index(0, 0), role, key, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return hits.value(0);
}

void BorvBatchAttributeTable::UpdateMode()
{
    auto *proxy = static_cast<BorvGroupProxyModel *>(GetProxyModel());
    switch (m_Mode) {
        case MODE_EDIT:
            UpdateCheckIcon(kApplyColumn, m_editIcon);
            m_model->setHeaderData(kApplyColumn, Qt::Horizontal, m_editIcon, Qt::DecorationRole);
            proxy->SetFilterChecked(false, kApplyColumn);
            break;
        case MODE_PREVIEW:
            UpdateCheckIcon(kApplyColumn, m_previewIcon);
            m_model->setHeaderData(kApplyColumn, Qt::Horizontal, QIcon(), Qt::DecorationRole);
            proxy->SetFilterChecked(true, kApplyColumn);
            break;
        default:
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Unhandled mode '%d' in update mode", int(m_Mode));
            return;
    }
    // Comes after the filter change, since preview can leave no row to show.
    UpdateEmptyStyle();
}
