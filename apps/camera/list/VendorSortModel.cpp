#include "apps/camera/list/VendorSortModel.h"

#include "player/camera/CameraUtils.h"

VendorSortModel *VendorSortModel::CreateSortModel(QObject *parent, QAbstractItemModel *source, int sortRole)
{
    auto *model = new VendorSortModel(parent);
    model->setSourceModel(source);
    model->setSortRole(sortRole);
    model->setDynamicSortFilter(true);
    model->sort(0, Qt::AscendingOrder);
    return model;
}

bool VendorSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return VendorNameLessThan(left.data(sortRole()).toString(), right.data(sortRole()).toString());
}
