#pragma once
// The expand button of a standard list row. It keeps the set of expanded rows by row id, so
// expansion follows a row through sorting and filtering and rows with equal ids expand together.
// A click toggles the row, emits SigExpand and asks the view to re-lay out; the arrow shows "up"
// on an expanded row and "down" otherwise. GUI thread only.

#include <QPointer>
#include <QSet>

#include "widget/itemview/ItemViewImageButton.h"

class QAbstractItemModel;

class ListViewItemExpandButton : public ItemViewImageButton
{
    Q_OBJECT
public:
    ListViewItemExpandButton(ItemViewElement *parent, std::function<QString(const QModelIndex &)> idGetter);

    bool IsExpanded(const QModelIndex &index) const;
    void SetModel(QAbstractItemModel *model) { m_model = model; }
    // Forgets the expanded ids that no top-level row of the model has any more.
    void CollapseInvisibleRows();

    void ButtonClicked(const QModelIndex &index) override;
    QPixmap GetImage(const QModelIndex &index) const override;

signals:
    void SigExpand(bool blExpand, QModelIndex Index);

public slots:
    // Sends no request: the owner re-lays out when it wants.
    void SlotCollapseAll() { m_expanded.clear(); }

private:
    std::function<QString(const QModelIndex &)> m_idGetter;
    QPointer<QAbstractItemModel> m_model;
    QSet<QString> m_expanded;
};
