#include "apps/camera/search/CamSearchTable.h"

#include "apps/camera/search/CamSearchProxyModel.h"

CamSearchTable::CamSearchTable(QWidget *parent) : BorvTable(parent) {}

QSortFilterProxyModel *CamSearchTable::CreateProxyModel()
{
    return new CamSearchProxyModel(this, 0, 1, 2, 3);
}
