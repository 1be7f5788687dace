/*
 * Fills a one-column table from the shared server list and lets the user pick one row. Refresh
 * starts a load and marks the table as waiting; the list's done signal then leads to
 * SlotServerLoadDone, which rebuilds the rows, reports the outcome and updates which rows are
 * enabled. Both getters read the item data that FillRows stored, so they describe the last rebuild
 * and not the live list.
 */
#include "apps/camera/standin/ServerTable.h"

#include <QHeaderView>

#include <limits>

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
    return items.isEmpty() ? -1 : items.first()->data(ROLE_CRV_ID).toInt();
}

int ServerTable::GetAvailDevCount() const
{
    const QList<QTableWidgetItem *> items = selectedItems();
    return items.isEmpty() ? -1 : items.first()->data(ROLE_AVAIL_DEV_COUNT).toInt();
}

void ServerTable::Refresh()
{
    emit SigBeforeRefresh();
    BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers) {
        emit SigRefresh(SERVER_TABLE_REFRESH_FAILED);
        UpdateCrvEnable();
        return;
    }
    // Set before the load starts, so that a done signal sent from within the call is not ignored.
    m_waiting = true;
    // A negative result means that no load began: the old rows stay, and the waiting mark is taken
    // back.
    if (servers->LoadServerList() < 0) {
        m_waiting = false;
        emit SigRefresh(SERVER_TABLE_REFRESH_FAILED);
        UpdateCrvEnable();
    }
}

void ServerTable::SetRowEnabled(int row, bool enabled)
{
    for (int col = 0; col < columnCount(); ++col) {
        QTableWidgetItem *cell = item(row, col);
        if (!cell) {
            continue;
        }
        Qt::ItemFlags flags = cell->flags();
        flags.setFlag(Qt::ItemIsSelectable, enabled);
        flags.setFlag(Qt::ItemIsEnabled, enabled);
        cell->setFlags(flags);
        if (!enabled && cell->isSelected()) {
            cell->setSelected(false);
        }
    }
}

void ServerTable::UpdateCrvEnable()
{
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem *cell = item(row, 0);
        SetRowEnabled(row, cell && cell->data(ROLE_AVAIL_DEV_COUNT).toInt() > 0);
    }
}

void ServerTable::SlotServerLoadDone(bool blSuccess)
{
    // The list is shared, so its signal also reports loads that this table did not ask for; those
    // leave the rows alone.
    if (!m_waiting)
        return;
    m_waiting = false;
    FillRows();
    emit SigRefresh(blSuccess ? SERVER_TABLE_REFRESH_DONE : SERVER_TABLE_REFRESH_FAILED);
    UpdateCrvEnable();
}

void ServerTable::FillRows()
{
    // Read before the rows are cleared, because clearing them destroys the items that hold the
    // selection.
    const int selected = GetSelectedCrvId();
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
        // The local host was put first in the list, so row 0 is the host and gets id 0.
        const bool host = row == 0;
        item->setData(ROLE_CRV_ID, host ? 0 : server.GetCrvId());
        // A host record without a maximum would give zero or less and disable its row, so it gets
        // the largest int. Elsewhere a maximum of 50 with 48 devices leaves 2.
        const int room = host && server.GetMaxDevCnt() <= 0 ? std::numeric_limits<int>::max()
                                                            : server.GetMaxDevCnt() - server.GetCurDevCnt();
        item->setData(ROLE_AVAIL_DEV_COUNT, room);
        setItem(row, 0, item);
        if (item->data(ROLE_CRV_ID).toInt() == selected)
            selectRow(row);
    }
}
