#pragma once
// The e-map list's sorting and filtering: rows sort by name (case-insensitively, not by locale)
// or by creation (the e-map id, which grows with creation), ascending or descending; equal keys
// keep the order of the source model, which is the order of the server's reply. A row is shown
// when its name contains the filter text, case-insensitively (an empty text shows all). Setting
// the key or the order sorts again at once; setting the filter text filters again at once.
// GUI thread only.

#include <QSortFilterProxyModel>

#include "apps/emap/EmapListDefs.h"

class EmapSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit EmapSortProxyModel(QObject *parent);

    EMAP_SORT_KEY SortKey() const { return m_sortKey; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }
    QString FilterText() const { return m_filterText; }
    void SetSortKey(const EMAP_SORT_KEY &key);
    void SetSortOrder(const Qt::SortOrder &order);
    void SetFilterText(const QString &text);
    void setSourceModel(QAbstractItemModel *model) override;
    void SetupSort();

    // 1 when lhs sorts first, -1 when rhs does, 0 for equal keys: ints by value, anything else as
    // text under the proxy's case sensitivity (and locale when it is locale-aware).
    int CompareQVariant(const QVariant &lhs, const QVariant &rhs) const;

protected:
    bool filterAcceptsColumn(int column, const QModelIndex &parent) const override;
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    EMAP_SORT_KEY m_sortKey = EMAP_SORT_KEY_NAME;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QString m_filterText;
};
