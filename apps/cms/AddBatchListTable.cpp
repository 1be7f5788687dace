#include "apps/cms/AddBatchListTable.h"

#include <QHeaderView>
#include <QIcon>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "apps/cms/CMSHeaderView.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/GridTableUtils.h"

AddBatchListTable::AddBatchListTable(QWidget *parent, const QList<CrvRecord> &records)
    : BorvTable(parent), m_records(records)
{
    InitGridTableView(this, false);
    InitModel();
    InitHeader();
    InitTable();
    InitContent();
}

void AddBatchListTable::InitModel()
{
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHeaderData(0, Qt::Horizontal, QString());
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_ip_address_header));
    m_model->setHeaderData(2, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_crv_model));
    m_model->setHeaderData(3, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_name));
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    setModel(m_model);
    SetSortingEnabled(true, kSortRole);
    QSortFilterProxyModel *proxy = GetProxyModel();
    if (proxy) {
        proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy->setFilterKeyColumn(-1);
        proxy->setDynamicSortFilter(true);
    }
}

void AddBatchListTable::InitHeader()
{
    m_header = new CMSHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(m_header);
    m_header->setSectionsClickable(true);
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    // Lower than the header, so that the check-all box is drawn and can be pressed.
    m_header->setIconSize(QSize(16, 16));
    m_header->SetColumnHeaderCheckable(0);
}

void AddBatchListTable::InitTable()
{
    setIconSize(QSize(24, 24));
    SetMouseResizable(true);
    verticalHeader()->setDefaultSectionSize(30);
    SetColumnWidth(0, 50);
    SetColumnWidth(1, 200);
    SetColumnWidth(2, 200);
    SetColumnWidth(3, 200);
    SetItemDelegate(new BorvTableDelegate(this));
}

void AddBatchListTable::InitContent()
{
    const Skin *skin = GetSkinInstance();
    QIcon icon;
    icon.addPixmap(QPixmap(skin->GetPath(SKIN_MODULE::BORV_CHECK_BOX, SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL)),
                   QIcon::Normal, QIcon::Off);
    icon.addPixmap(QPixmap(skin->GetPath(SKIN_MODULE::BORV_CHECK_BOX, SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED)),
                   QIcon::Normal, QIcon::On);
    m_model->setHeaderData(0, Qt::Horizontal, icon, Qt::DecorationRole);
    m_model->setRowCount(m_records.size());
    for (int i = 0; i < m_records.size(); ++i) {
        const CrvRecord &record = m_records.at(i);
        auto *check = new QStandardItem;
        check->setData(icon, Qt::DecorationRole);
        check->setData(int(record.checked ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole);
        m_model->setItem(i, 0, check);
        for (int column = 1; column < 4; ++column) {
            m_model->setItem(i, column, new QStandardItem);
        }
        SetData(m_model->index(i, 1), record.ip, GetIpWithoutDots(record.ip));
        SetData(m_model->index(i, 2), record.crvModel, record.crvModel);
        SetData(m_model->index(i, 3), record.name, record.name);
    }
}

void AddBatchListTable::SetData(QModelIndex index, const QString &text, const QString &sortKey)
{
    m_model->setData(index, int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->setData(index, text, Qt::DisplayRole);
    m_model->setData(index, sortKey, kSortRole);
}

void AddBatchListTable::SlotUpdateFilter(QString strFilterText)
{
    QSortFilterProxyModel *proxy = GetProxyModel();
    if (!proxy) {
        return;
    }
    proxy->setFilterFixedString(strFilterText);
    const int rows = proxy->rowCount();
    const int columns = proxy->columnCount();
    m_header->UpdateHeaderChecks(proxy->index(0, 0), proxy->index(qMax(rows - 1, 0), qMax(columns - 1, 0)));
}

QList<CrvRecord> AddBatchListTable::GetCheckedCrv() const
{
    QList<CrvRecord> records;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *item = m_model->item(row, 0);
        if (!item || item->data(Qt::CheckStateRole).toInt() != Qt::Checked || row >= m_records.size()) {
            continue;
        }
        records.append(m_records.at(row));
    }
    return records;
}
