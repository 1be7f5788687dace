#include "apps/archiving/ArchivingSearchTable.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "apps/archiving/ArchivingHeaderView.h"
#include "apps/cms/CMSCrvSearcher.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvTableDelegate.h"

namespace ArchivingSearchTableFile {
constexpr int kIconSize = 24;

QStandardItem *Cell(const QString &text, const QVariant &sortValue, const QBrush &colour, const QString &tip)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(sortValue, Qt::UserRole);
    item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    item->setForeground(colour);
    item->setToolTip(tip);
    return item;
}
}  // namespace ArchivingSearchTableFile

ArchivingSearchTable::ArchivingSearchTable(QWidget *parent, ArchivingPageMgr *) : BorvTable(parent)
{
    using ArchivingSearchTableFile::kIconSize;
    setIconSize(QSize(kIconSize, kIconSize));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetItemDelegate(new BorvTableDelegate(this));
    EnableDefToolTip(false);

    m_model = new QStandardItemModel(0, COLUMN_COUNT, this);
    m_model->setSortRole(Qt::UserRole);
    QStringList headers;
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        headers.append(GetColHeader(COLUMN(column)));
    }
    m_model->setHorizontalHeaderLabels(headers);
    setModel(m_model);

    m_header = new ArchivingHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(m_header);
    SetSortingEnabled(true, Qt::UserRole);
    QSortFilterProxyModel *proxy = GetProxyModel();
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy->setFilterKeyColumn(-1);
    proxy->setDynamicSortFilter(false);
    m_header->setSectionsClickable(true);
    m_header->setSectionHidden(COLUMN_RECORD, true);
    SetMouseResizable(true);
    for (int column = COLUMN_NAME; column < COLUMN_COUNT; ++column) {
        SetColumnStretch(column, int(GetColWidthRatio(COLUMN(column)) * 100));
    }

    m_searcher = new CMSCrvSearcher(this, 0);
    connect(m_searcher, &CMSCrvSearcher::SigCrvFound, this, &ArchivingSearchTable::SlotAddRow);
    connect(m_searcher, &CMSCrvSearcher::SigFinishSearch, this, &ArchivingSearchTable::SigFinishSearch);
    connect(m_searcher, &CMSCrvSearcher::SigAbortSearch, this, &ArchivingSearchTable::SigAbortSearch);
}

ArchivingSearchTable::~ArchivingSearchTable()
{
    disconnect(m_searcher, nullptr, this, nullptr);
    m_searcher->AbortSearch();
}

QSortFilterProxyModel *ArchivingSearchTable::CreateProxyModel()
{
    return new QSortFilterProxyModel(this);
}

QString ArchivingSearchTable::GetColHeader(COLUMN column)
{
    switch (column) {
        case COLUMN_NAME:
            return StrTable::LoadStr(StrTable::vtry_common_common_name);
        case COLUMN_IP:
            return StrTable::LoadStr(StrTable::vtry_common_ip_address_header);
        case COLUMN_VERSION:
            return StrTable::LoadStr(StrTable::vtry_common_version);
        case COLUMN_MODEL:
            return StrTable::LoadStr(StrTable::vtry_common_model);
        default:
            return QString();
    }
}

double ArchivingSearchTable::GetColWidthRatio(COLUMN column)
{
    return column >= COLUMN_NAME && column <= COLUMN_MODEL ? 0.25 : 0.0;
}

QString ArchivingSearchTable::VersionMessage()
{
    return StrTable::LoadStr(StrTable::archive_version_mismatch) + QLatin1Char('\n') +
           StrTable::LoadStr(StrTable::archive_upgrade_same_version);
}

QString ArchivingSearchTable::HostVersion()
{
    BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    return global ? global->GetVntVersion() : QString();
}

void ArchivingSearchTable::StartSearch()
{
    Reset();
    m_searcher->StartSearch();
}

void ArchivingSearchTable::AbortSearch()
{
    m_searcher->AbortSearch();
}

bool ArchivingSearchTable::IsSearching() const
{
    return m_searcher->IsSearching();
}

void ArchivingSearchTable::Reset()
{
    m_model->removeRows(0, m_model->rowCount());
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        m_model->setHeaderData(column, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    }
}

void ArchivingSearchTable::SlotAddRow(const CrvRecord &record)
{
    using ArchivingSearchTableFile::Cell;
    const bool same = record.version == HostVersion();
    const QBrush colour(
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, same ? SKIN_GENERAL::PRIMARY_TEXT_COLOR
                                                               : SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
    const QString tip = same ? QString() : VersionMessage();
    auto *first = new QStandardItem;
    first->setEditable(false);
    first->setData(m_model->rowCount(), Qt::UserRole);
    first->setData(QVariant::fromValue(record), kRecordRole);
    // The cells carry no rich-text mark: a name with markup shows as written.
    m_model->appendRow({first, Cell(record.name, record.name, colour, tip),
                        Cell(record.ip, GetIpWithoutDots(record.ip), colour, tip),
                        Cell(record.version, record.version, colour, tip),
                        Cell(record.crvModel, record.crvModel, colour, tip)});
    emit SigRowAdded();
}

CrvRecord ArchivingSearchTable::GetRowCrvRecord(int row) const
{
    const QVariant value = m_model->data(m_model->index(row, COLUMN_RECORD), kRecordRole);
    return value.canConvert<CrvRecord>() ? value.value<CrvRecord>() : CrvRecord();
}

CrvRecord ArchivingSearchTable::GetSelectedCrv() const
{
    const QModelIndex current = GetProxyModel()->mapToSource(currentIndex());
    return current.isValid() ? GetRowCrvRecord(current.row()) : CrvRecord();
}

void ArchivingSearchTable::SetFilterTextBar(BorvFilterTextBar *bar)
{
    m_filterBar = bar;
    BorvTable::SetFilterTextBar(bar);
}

void ArchivingSearchTable::SlotFilterFocusIn(QWidget *pFocusWidget, QFocusEvent *)
{
    if (!pFocusWidget || pFocusWidget != m_filterBar.data()) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG,
                 "Focus in widget not listened from current filter text bar");
        return;
    }
    GetProxyModel()->setDynamicSortFilter(true);
}

void ArchivingSearchTable::SlotFilterFocusOut(QWidget *pFocusWidget, QFocusEvent *)
{
    if (!pFocusWidget || pFocusWidget != m_filterBar.data()) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG,
                 "Focus out widget not listened from current filter text bar");
        return;
    }
    GetProxyModel()->setDynamicSortFilter(false);
}

void ArchivingSearchTable::SlotUpdateFilter(QString strFilterText)
{
    GetProxyModel()->setFilterFixedString(strFilterText);
    m_header->UpdateHeaderChecks(QModelIndex(), QModelIndex());
}
