#pragma once
// One page of a flat list model: the source's top-level rows from the offset, at most limit of
// them, with all the source's columns; the source's children are not shown. With the initial
// limit 0 the page is empty.
//
// The page always holds exactly the source rows of its window, and says how it got there as a
// filter would: moving the window (SetOffset, SetLimit) removes the rows that leave it and then
// inserts those that come in; rows inserted into or removed from the source before the window's
// end insert or remove the page's rows at their places and then remove its overflow or insert
// the rows that move up into it; a layout change or a move in the source (a sort or a new filter
// behind it) keeps the persistent indexes (the selection, the current row) of the rows that stay
// on the page and drops the others; a reset resets it. A source row's data, header and column
// changes reach it through the same rows and columns.
//
// It keeps no row mapping (a row is offset + row) and connects to its source by member
// function: setting the source costs a few connections, where a sort and filter proxy
// disconnects and connects three dozen signals by their names. GUI thread only.

#include <QAbstractProxyModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QVector>

class BorvListPageProxyModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit BorvListPageProxyModel(QObject *parent = nullptr);

    int Offset() const { return m_offset; }
    void SetOffset(int offset);
    int Limit() const { return m_limit; }
    void SetLimit(int limit);

    void setSourceModel(QAbstractItemModel *model) override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &idx) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;

private:
    // The rows the window holds over a source of that many rows.
    int WindowRows(int sourceRows) const;
    int SourceRows() const;
    // Moves the window to offset and limit over an unchanged source.
    void MoveWindow(int offset, int limit);
    void SourceAboutToInsert(const QModelIndex &parent, int first, int last);
    void SourceInserted(const QModelIndex &parent, int first, int last);
    void SourceAboutToRemove(const QModelIndex &parent, int first, int last);
    void SourceRemoved(const QModelIndex &parent, int first, int last);
    void SourceLayoutAboutToChange();
    void SourceLayoutChanged();
    void SourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles);
    void SourceHeaderChanged(Qt::Orientation orientation, int first, int last);

    int m_offset = 0;
    int m_limit = 0;
    // The rows as last announced; while a source change is half told, the page's rows from
    // m_skipAt on stand m_skip source rows further down.
    int m_shown = 0;
    int m_skipAt = 0;
    int m_skip = 0;
    // The rows an insertion or removal in the source will add to the page once it is done.
    int m_pendingAt = -1;
    int m_pendingCount = 0;
    // Across a source layout change: the page's persistent indexes and their source rows.
    QModelIndexList m_layoutProxy;
    QList<QPersistentModelIndex> m_layoutSource;
    QList<QMetaObject::Connection> m_watch;
};
