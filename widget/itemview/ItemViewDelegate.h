#pragma once
// Bridges a Qt item view to a row element tree: paints every row through the root, hands left
// presses and releases and every move to the root in row coordinates and then every mouse event
// to the tree's subscriptions, hands tooltip events to the root, and feeds the view's own events
// (a Leave above all) to the subscriptions through an event filter on the view. It never
// consumes an event, so the view's own handling goes on. The tree's requests come out as the
// delegate's signals. sizeHint stays QStyledItemDelegate's; subclasses size rows from the tree.
// GUI thread only.

#include <QStyledItemDelegate>

class ItemViewDelegateSignal;
class ItemViewElement;

class ItemViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The view becomes the parent; the delegate filters the view's events.
    ItemViewDelegate(QAbstractItemView *view, ItemViewElement *root);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    bool eventFilter(QObject *object, QEvent *event) override;

    // The delegate becomes the signal object's parent, then the object connects to the tree.
    void SetupSignal(ItemViewDelegateSignal *signalObject);
    ItemViewElement *GetViewElement() const { return m_root; }

signals:
    void SigUpdate(QModelIndex Index);
    void SigRelayout();
    void SigScrollTo(QModelIndex Index);
    void SigCursor(int Cursor);

private:
    ItemViewElement *m_root;
};
