#include "apps/archiving/ArchivingSearchWin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "apps/cms/CMSCrvSearcher.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvHintPanel.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvMsgWidget.h"

namespace ArchivingSearchWinFile {
const int kRecordRole = Qt::UserRole + 1;

QString HostVersion()
{
    BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    return global ? global->GetVntVersion() : QString();
}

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
}  // namespace ArchivingSearchWinFile

ArchivingSearchWin::ArchivingSearchWin(ArchivingPageMgr *)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(640, 420);
    SetTitle(StrTable::LoadStr(StrTable::archive_search_results));

    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    m_filter = new BorvLineEdit(content, VTYPE_NONE, true, 0);
    m_filter->setPlaceholderText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_filter->setFixedWidth(200);
    bar->addWidget(m_filter);
    layout->addLayout(bar);

    m_model = new QStandardItemModel(0, COLUMN_COUNT, this);
    m_model->setSortRole(Qt::UserRole);
    m_model->setHorizontalHeaderLabels({QString(), StrTable::LoadStr(StrTable::vtry_common_common_name),
                                        StrTable::LoadStr(StrTable::vtry_common_ip_address_header),
                                        StrTable::LoadStr(StrTable::vtry_common_version),
                                        StrTable::LoadStr(StrTable::vtry_common_model)});
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(Qt::UserRole);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setFilterKeyColumn(-1);
    m_table = new QTableView(content);
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setIconSize(QSize(24, 24));
    m_table->verticalHeader()->hide();
    m_table->setColumnHidden(COLUMN_RECORD, true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->sortByColumn(COLUMN_RECORD, Qt::AscendingOrder);
    m_hint = new BorvHintPanel(content);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->SetText(StrTable::LoadStr(StrTable::archive_no_server_found));
    m_stack = new QStackedWidget(content);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    layout->addWidget(m_stack, 1);
    AddContent(content);

    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    AddRightBtn(BOTTOM_BTN_SEARCH);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &ArchivingSearchWin::SlotCrvSelected);
    connect(GetButton(BOTTOM_BTN_SEARCH), &QAbstractButton::clicked, this, &ArchivingSearchWin::SlotRefresh);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &ArchivingSearchWin::SlotCrvSelected);
    connect(m_table, &QAbstractItemView::clicked, this, &ArchivingSearchWin::SlotUpdateOkButton);
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_proxy->setFilterFixedString(text);
        SlotUpdateStackLayout();
        SlotUpdateOkButton();
    });

    m_searcher = new CMSCrvSearcher(this, 0);
    connect(m_searcher, &CMSCrvSearcher::SigCrvFound, this, &ArchivingSearchWin::SlotAddRow);
    connect(m_searcher, &CMSCrvSearcher::SigFinishSearch, this, &ArchivingSearchWin::SlotSearchStopped);
    connect(m_searcher, &CMSCrvSearcher::SigAbortSearch, this, &ArchivingSearchWin::SlotSearchStopped);
    StartSearch();
}

ArchivingSearchWin::~ArchivingSearchWin()
{
    if (m_searcher) {
        disconnect(m_searcher, nullptr, this, nullptr);
        m_searcher->AbortSearch();
    }
}

QString ArchivingSearchWin::VersionMessage()
{
    return StrTable::LoadStr(StrTable::archive_version_mismatch) + QLatin1Char('\n') +
           StrTable::LoadStr(StrTable::archive_upgrade_same_version);
}

void ArchivingSearchWin::StartSearch()
{
    m_model->removeRows(0, m_model->rowCount());
    m_stack->setCurrentWidget(m_table);
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::cms_searching));
    m_searcher->StartSearch();
}

void ArchivingSearchWin::SlotAddRow(const CrvRecord &record)
{
    using ArchivingSearchWinFile::Cell;
    const bool same = record.version == ArchivingSearchWinFile::HostVersion();
    const QBrush colour(GetSkinInstance()->GetColor(
        SKIN_MODULE::GENERAL, same ? SKIN_GENERAL::PRIMARY_TEXT_COLOR : SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
    const QString tip = same ? QString() : VersionMessage();
    auto *first = new QStandardItem;
    first->setEditable(false);
    first->setData(m_model->rowCount(), Qt::UserRole);
    first->setData(QVariant::fromValue(record), ArchivingSearchWinFile::kRecordRole);
    // QStandardItem shows its text as plain text: a name with markup stays literal.
    m_model->appendRow({first, Cell(record.name, record.name, colour, tip),
                        Cell(record.ip, GetIpWithoutDots(record.ip), colour, tip),
                        Cell(record.version, record.version, colour, tip),
                        Cell(record.crvModel, record.crvModel, colour, tip)});
    emit SigRowAdded();
}

CrvRecord ArchivingSearchWin::GetRowCrvRecord(int row) const
{
    const QVariant value = m_model->data(m_model->index(row, COLUMN_RECORD), ArchivingSearchWinFile::kRecordRole);
    return value.canConvert<CrvRecord>() ? value.value<CrvRecord>() : CrvRecord();
}

CrvRecord ArchivingSearchWin::GetSelectedCrv() const
{
    const QModelIndex current = m_proxy->mapToSource(m_table->currentIndex());
    return current.isValid() ? GetRowCrvRecord(current.row()) : CrvRecord();
}

void ArchivingSearchWin::SlotRefresh()
{
    m_searcher->AbortSearch();
    StartSearch();
}

void ArchivingSearchWin::SlotSearchStopped()
{
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(true);
    SlotClearStatus(0);
}

void ArchivingSearchWin::SlotUpdateOkButton()
{
    GetButton(BOTTOM_BTN_OK)->setEnabled(m_table->selectionModel()->hasSelection());
}

void ArchivingSearchWin::SlotUpdateStackLayout()
{
    if (m_searcher->IsSearching()) {
        return;
    }
    m_stack->setCurrentWidget(m_proxy->rowCount() > 0 ? static_cast<QWidget *>(m_table) : m_hint);
}

void ArchivingSearchWin::SlotCrvSelected()
{
    if (!m_table->currentIndex().isValid()) {
        return;
    }
    const CrvRecord record = GetSelectedCrv();
    if (record.version != ArchivingSearchWinFile::HostVersion()) {
        BorvMsgWidget::ShowMsgBox(this, VersionMessage(), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    emit SigCrvSelect(record);
    close();
}
