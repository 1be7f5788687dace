#pragma once
// The sort proxy of the camera filter's vendor, model and layout lists: it compares the sort-role
// texts of two rows with VendorNameLessThan ("ONVIF", "User" and "PSIA" first, in that order, then
// the lower-cased names). CreateSortModel makes one over a source model and sorts column 0
// ascending. GUI thread only.

#include <QSortFilterProxyModel>

class VendorSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    static VendorSortModel *CreateSortModel(QObject *parent, QAbstractItemModel *source, int sortRole);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
