#pragma once
// The sort of the preset list: rows flagged with kRoleKeepFirst (the home preset) stay above the
// others in either order; the others sort by the proxy's sort role.

#include <QSortFilterProxyModel>

class PresetSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    static constexpr int kRoleKeepFirst = 5797;

    explicit PresetSortProxy(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
