#pragma once
// The proxy of a flat grouped list (group header rows, each followed by its member rows, in one
// list; see widget/category/GroupItemUtils.h). It decides which top-level rows show:
//  - a group-name filter (SetFilterGroup(key)) shows only that group; otherwise groups hidden
//    with SetFilterGroup(map) vanish with their members;
//  - the members of a collapsed group (expanded flag false on its header row) are hidden, the
//    header stays;
//  - every installed custom filter must pass, where a header also passes when one of its
//    members does and a member also passes when its header does.
// The expanded flags live in the source rows, so they survive re-filtering. Every change of the
// filter state re-filters and emits SigFilterInvalidated; owners whose filters changed their
// own settings call RefreshFilterResult.
//
// Speed: the header row of each group key, and the nearest header row above each row, are
// looked up in a cache built by one pass over the source, dropped whenever rows or group roles
// of the source change (before the proxy reacts to the change). GUI thread only.

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QSortFilterProxyModel>
#include <QVector>

#include "widget/itemview/BorvGroupCustomFilter.h"

class BorvGroupFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit BorvGroupFilterModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model) override;

    void SetFilterGroup(QString key);
    void SetFilterGroup(const QMap<QString, bool> &shown);
    void ClearFilterGroup();
    void SetGroupExpandMap(QMap<QString, bool> expanded);

    void InsertFilter(QSharedPointer<BorvGroupCustomFilter> filter);
    void RemoveFilter(QSharedPointer<BorvGroupCustomFilter> filter);
    void RefreshFilterResult();

    // The source cells in column of the members that the collapsed group at this model's row
    // hides and that every custom filter shows; empty for anything but a collapsed group row.
    QList<QModelIndex> GetShrinkedGrpMember(int row, int column) const;
    // Top-level rows of this model (or of the source), less the group rows unless includeGroups.
    int GetRowCount(bool includeGroups, bool fromSource) const;

    bool IsGroupShow(const QString &key) const;
    // The column-0 source cell of the first header row of the key; invalid when there is none.
    QModelIndex GetGroupIndex(const QString &key) const;
    bool CustomFilterAcceptsRow(const QModelIndex &sourceIndex) const;
    bool IsShowByFilter(const QModelIndex &sourceIndex,
                        const QSharedPointer<BorvGroupCustomFilter> &filter) const;
    bool IsGroupMatch(const QModelIndex &sourceIndex,
                      const QSharedPointer<BorvGroupCustomFilter> &filter) const;
    bool IsChildMatch(const QModelIndex &sourceIndex,
                      const QSharedPointer<BorvGroupCustomFilter> &filter) const;

signals:
    void SigFilterInvalidated();

public slots:
    void SlotSetGroupExpand(QString strGroup, bool blExpand);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void InvalidateAndNotify();
    void EnsureHeaderCache() const;
    void DropHeaderCache();
    void DropHeaderCacheForRoles(const QVector<int> &roles);

    QString m_FilterGroup;
    QSet<QString> m_HiddenGroups;
    QSet<QSharedPointer<BorvGroupCustomFilter>> m_CustomFilters;

    mutable QHash<QString, int> m_headerRows;
    mutable QVector<int> m_headerAbove;
    mutable bool m_headerRowsValid = false;
    QList<QMetaObject::Connection> m_sourceConnections;
};
