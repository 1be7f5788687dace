#include "apps/camera/standin/ServerTable.h"

#include <QHeaderView>

#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"

ServerTable::ServerTable(QWidget *parent, SERVER_TABLE_TYPE) : QTableWidget(0, 1, parent)
{
    setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::vtry_common_common_name)});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (BorvServerList *servers = GlobalStore::GetServerList())
        connect(servers, &BorvServerList::SigServerLoadDone, this, &ServerTable::SlotServerLoadDone);
}

int ServerTable::GetSelectedCrvId() const
{
    const QList<QTableWidgetItem *> items = selectedItems();
    return items.isEmpty() ? -1 : items.first()->data(Qt::UserRole).toInt();
}

void ServerTable::Refresh()
{
    BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers) {
        emit SigRefresh(SERVER_TABLE_REFRESH_FAILED);
        return;
    }
    m_waiting = true;
    if (servers->LoadServerList() < 0) {
        m_waiting = false;
        emit SigRefresh(SERVER_TABLE_REFRESH_FAILED);
    }
}

void ServerTable::SlotServerLoadDone(bool blSuccess)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    FillRows();
    emit SigRefresh(blSuccess ? SERVER_TABLE_REFRESH_DONE : SERVER_TABLE_REFRESH_FAILED);
}

void ServerTable::FillRows()
{
    setRowCount(0);
    BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers)
        return;
    QList<BorvServerInfo> rows{servers->GetLocalhost()};
    ServListFilterCfg cfg;
    rows += servers->GetFilteredList(cfg);
    for (const BorvServerInfo &server : rows) {
        const int row = rowCount();
        insertRow(row);
        auto *item = new QTableWidgetItem(server.GetName());
        item->setData(Qt::UserRole, row == 0 ? 0 : server.GetCrvId());
        setItem(row, 0, item);
    }
}
