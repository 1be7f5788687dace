#pragma once
// A BorvTableDelegate that hands each column to its own handler (the handler at position c of
// the list serves column c; columns beyond the list have none and behave as in a plain table).
// A cell is painted as the table delegate paints it, then its handler paints over it; editors,
// events and tooltips of a column go to its handler first. A click (release) on a column whose
// handler has an editor opens it, although the table has no edit triggers. The handlers are not
// owned by the delegate. GUI thread only.

#include <QList>
#include <QPointer>

#include "widget/itemview/BorvTableDelegate.h"

class DelegateHandlerBase;

class CompositeTableDelegate : public BorvTableDelegate
{
    Q_OBJECT
public:
    explicit CompositeTableDelegate(QObject *parent = nullptr);

    void SetHandlers(QList<DelegateHandlerBase *> handlers);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

public slots:
    bool helpEvent(QHelpEvent *pEvent, QAbstractItemView *pView, const QStyleOptionViewItem &Option,
                   const QModelIndex &Index) override;

private:
    DelegateHandlerBase *HandlerOf(const QModelIndex &index) const;

    QList<QPointer<DelegateHandlerBase>> m_handlers;
};
