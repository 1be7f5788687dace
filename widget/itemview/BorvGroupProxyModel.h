#pragma once
// The proxy of a two-level group table (groups as top-level rows, their items as children). A
// group is shown while at least one of its items is shown; a row without children is judged as
// an item (FilterAcceptsLeaf). With the checked-only filter on, an item passes only when its
// cell in the check column (any column but 0) is not unchecked; then the standard fixed-string
// filter decides. Dynamic re-filtering is off: owners re-filter by changing the filter.
// GUI thread only.

#include <QSortFilterProxyModel>

class BorvGroupProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit BorvGroupProxyModel(QObject *parent = nullptr);

    void SetFilterChecked(const bool &enabled, const int &column);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    virtual bool FilterAcceptsLeaf(const int &sourceRow, const QModelIndex &sourceParent) const;

private:
    bool m_blFilterChecked = false;
    int m_CheckColumn = -1;
};
