#pragma once
// The proxy that BorvTable puts between itself and the app's model when sorting is switched on.
// Sorting compares the values at the sort role (numbers numerically, strings without regard to
// case) and, on a tie, each tie-breaker role in turn; a column whose header data marks it as
// toggled by a click on its icon (BORV_ROLE_ICON_CHECKABLE) sorts by the cells' check state.
// Filtering keeps the rows that contain the fixed keyword (case-insensitive, column 0 unless
// the owner changes the key column); in preview mode only rows with some checked check-box cell
// (at the preview role) are kept. Dynamic sorting and filtering are off: a change of the source
// data is re-sorted by Sort() or a new sort order. GUI thread only.

#include <QList>
#include <QSortFilterProxyModel>

class BorvProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit BorvProxyModel(QObject *parent = nullptr);

    void SetKeyword(const QString &keyword);
    void SetPreviewMode(bool preview, int role);
    void SetTieBreakerRoles(const QList<int> &roles);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    bool m_preview = false;
    int m_previewRole = 0;
    QList<int> m_tieBreakers;
};
