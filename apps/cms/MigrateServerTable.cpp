/*
 * Overrides the row-enabling step of the server table with the rule for a migration destination.
 */
#include "apps/cms/MigrateServerTable.h"

#include <QStandardItem>

MigrateServerTable::MigrateServerTable(QWidget *parent) : ServerTable(parent, SERVER_TABLE_SELECT)
{
}

bool MigrateServerTable::IsCrvAvailable(int crvId, int availDevCount, const QMap<int, int> &camCntMap)
{
    // The key alone bars a server: with {3: 2}, server 3 is refused however much room it has.
    return !camCntMap.contains(crvId) && availDevCount > 0;
}

void MigrateServerTable::UpdateCrvEnable()
{
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem *cell = item(row, 0);
        // A row without a first cell is disabled, and && keeps the null cell from being read.
        SetRowEnabled(row, cell && IsCrvAvailable(cell->data(ROLE_CRV_ID).toInt(),
                                                  cell->data(ROLE_AVAIL_DEV_COUNT).toInt(), GetCrvIdCamCntMap()));
    }
}
