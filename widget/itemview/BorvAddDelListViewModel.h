#pragma once
// The sorting proxy of the add-and-delete list: case-insensitive, and rows flagged pinned (role
// BORV_ROLE_PINNED true) come first in either order. GUI thread only.

#include <QSortFilterProxyModel>

class BorvAddDelListViewModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // Marks a row that stays on top (the layout editor's automatic layout).
    static constexpr int BORV_ROLE_PINNED = Qt::UserRole + 5541;

    explicit BorvAddDelListViewModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
