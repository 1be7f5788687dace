#pragma once
// A proxy that shows a window of a fully loaded model: top-level rows (Qt::Vertical) or columns
// (Qt::Horizontal) from the offset, at most limit of them; the other direction and child rows
// always pass. With the initial limit 0 nothing passes along the limited direction. GUI thread
// only.

#include <QSortFilterProxyModel>

class BorvItemLimitProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit BorvItemLimitProxyModel(Qt::Orientation orientation, QObject *parent = nullptr);

    Qt::Orientation Orientation() const { return m_orientation; }
    void SetOrientation(const Qt::Orientation &orientation);
    int Offset() const { return m_offset; }
    void SetOffset(int offset);
    int Limit() const { return m_limit; }
    void SetLimit(int limit);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex &sourceParent) const override;

private:
    bool InWindow(int position) const { return position >= m_offset && position < m_offset + m_limit; }

    Qt::Orientation m_orientation;
    int m_offset = 0;
    int m_limit = 0;
};
