#pragma once
// The rows of the I/O module list that its view shows: the modules of the chosen category entry
// that pass the filter, named by id (SetShownIds), in the list's sort order. The item model
// beneath holds a row for every module the list keeps, written only when its record changes, so
// that a filter text, an entry or a recount changes only which rows show. GUI thread only.

#include <QSet>
#include <QSortFilterProxyModel>

class IOModuleEntryProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit IOModuleEntryProxy(QObject *parent);

    // Shows the rows of these ids; false when they are the ones shown already.
    bool SetShownIds(QSet<int> ids);
    const QSet<int> &GetShownIds() const { return m_ids; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QSet<int> m_ids;
};
