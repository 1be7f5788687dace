#include "login/ui/select/SearchTab.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTimer>

#include "core/JournalSender.h"
#include "login/CrvSearch.h"
#include "login/CrvSearchThread.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/panel/BorvHintPanel.h"

SearchTab::SearchTab(QWidget *parent) : ServerSelectionTab(parent)
{
    Init();
    m_search = new CrvSearch();
    connect(m_search, &CrvSearch::SigCrvSearchDone, this, &SearchTab::SlotCrvSearchDone,
            Qt::QueuedConnection);
    m_search->moveToThread(CrvSearchThread::GetInstance());
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(1000);
    connect(m_refreshTimer, &QTimer::timeout, this, &SearchTab::SlotRefreshTable);
    SlotStartCrvSearch();
}

SearchTab::~SearchTab()
{
    m_refreshTimer->stop();
    m_search->StopCrvSearch();
    // A search still running ends in the worker's thread, which then deletes it.
    m_search->deleteLater();
}

void SearchTab::InitButtonBar()
{
    m_searchButton = new BorvButton(StrTable::LoadStr(StrTable::camera_camera_search_btn), this);
    connect(m_searchButton, &QAbstractButton::clicked, this, &SearchTab::SlotStartCrvSearch);
    m_buttonBar->AddButton(m_searchButton);
}

void SearchTab::InitTableWidget()
{
    InitTable(false);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::vtry_common_server_name),
                                        StrTable::LoadStr(StrTable::vtry_common_ip_address_header),
                                        StrTable::LoadStr(StrTable::vtry_common_version),
                                        StrTable::LoadStr(StrTable::vtry_common_crv_model)});
    for (int column = 0; column < 4; ++column)
        m_table->SetColumnStretch(column, 1);
}

bool SearchTab::IsSearching() const
{
    return !m_searchButton->isEnabled();
}

void SearchTab::SlotStartCrvSearch()
{
    m_searchButton->setEnabled(false);
    emit SigSearchingStatusChanged();
    m_model->removeRows(0, m_model->rowCount());
    m_refreshTimer->start();
    m_search->StartCrvSearch();
    CheckShowEmptyStyle();
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "CRV search is started!");
}

void SearchTab::SlotRefreshTable()
{
    const QList<INFO_CRV> found = m_search->GetNewCrvInfo();
    for (const INFO_CRV &info : found)
        AddRowToCrvSearchTable(info);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Refresh CRV table...[total count: %d]", m_model->rowCount());
    if (!found.isEmpty())
        CheckShowEmptyStyle();
}

void SearchTab::AddRowToCrvSearchTable(const INFO_CRV &info)
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "name=[%s], ip=[%s], port=[%d], version=[%s], model=[%s]",
             qPrintable(info.name), qPrintable(info.ip), int(info.port), qPrintable(info.version),
             qPrintable(info.model));
    QStandardItem *name = CreateStandardItem(info.name);
    name->setToolTip(info.name);
    QStandardItem *address = CreateStandardItem(info.ip);
    address->setData(int(info.port), ROLE_PAYLOAD);
    address->setData(GetIpWithoutDots(info.ip), ROLE_SORT);
    m_model->appendRow({name, address, CreateStandardItem(info.version), CreateStandardItem(info.model)});
}

void SearchTab::SlotCrvSearchDone()
{
    m_refreshTimer->stop();
    // Servers found since the last tick would otherwise wait for the next search.
    SlotRefreshTable();
    m_searchButton->setEnabled(true);
    emit SigSearchingStatusChanged();
    CheckShowEmptyStyle();
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "CRV search is finished!");
}

void SearchTab::EmitSelection()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(1);
    if (rows.isEmpty())
        return;
    const QModelIndex address = rows.first();
    emit SigCrvSelected(address.data(Qt::DisplayRole).toString(), address.data(ROLE_PAYLOAD).toInt(),
                        QString(), QString(), false, false);
}

void SearchTab::CheckShowEmptyStyle()
{
    if ((m_proxy && m_proxy->rowCount() > 0) || IsSearching()) {
        ShowTable(true);
        return;
    }
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->SetText(StrTable::LoadStr(StrTable::vtry_client_no_crv_found));
    ShowTable(false);
}
