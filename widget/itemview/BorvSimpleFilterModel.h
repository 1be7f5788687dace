#pragma once
// A proxy that shows the rows whose column-0 cell holds true at one role (the "shown" mark that
// CategoryPageViewHelper keeps). GUI thread only.

#include <QSortFilterProxyModel>

class BorvSimpleFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    BorvSimpleFilterModel(QObject *parent, int filterRole);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
