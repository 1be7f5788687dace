#include "apps/camera/CamSearchTable.h"

#include "apps/camera/CamSearchProxyModel.h"

CamSearchTable::CamSearchTable(QWidget *parent) : BorvTable(parent) {}

QSortFilterProxyModel *CamSearchTable::CreateProxyModel()
{
    return new CamSearchProxyModel(this, 0, 1, 2, 3);
}
