#pragma once
// The sort and filter model of the camera search result tables (the search tabs and the batch
// search table). After the keyword filter of QSortFilterProxyModel it can hide, with the
// duplicate filter on, rows naming a camera that already exists on a server of the signed-in
// system (same brand, model, address and port in the global source list; for "ONVIF" only the
// address and port). The four source columns are given in the order vendor, model, address,
// port; any other column (a check box) is never compared. EnableDupDevFilter only stores the
// flag: the caller re-filters. SetFilterColumns narrows the keyword to the given columns (the
// shown ones of a table whose hidden columns must not answer a typed probe). GUI thread only.

#include "widget/itemview/BorvProxyModel.h"

class CamSearchProxyModel : public BorvProxyModel
{
    Q_OBJECT
public:
    CamSearchProxyModel(QObject *parent, int vendorColumn, int modelColumn, int addressColumn,
                        int portColumn);

    void EnableDupDevFilter(bool enable);
    bool IsDupDevFilterEnabled() const { return m_dupFilter; }
    // The columns the keyword is looked for in; empty (the default): every column.
    void SetFilterColumns(const QList<int> &columns) { m_filterColumns = columns; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_vendorColumn;
    int m_modelColumn;
    int m_addressColumn;
    int m_portColumn;
    bool m_dupFilter = false;
    QList<int> m_filterColumns;
};
