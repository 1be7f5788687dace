#pragma once
// The filter between the player's bookmark model and its hover list: a row passes when its
// offset (role 259, seconds) lies in the window [from, to), at first 0 to the largest int.
// Changing the window re-filters only when it changed. GUI thread only.

#include <QSortFilterProxyModel>

class BkmSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit BkmSortProxyModel(QObject *parent = nullptr);

    void SetFilterTime(int from, int to);
    int GetFrom() const { return m_from; }
    int GetTo() const { return m_to; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_from = 0;
    int m_to;
};
