#pragma once
// One node of the tree that draws and operates the rows of an item view. A single tree serves
// every row: each call gets the row as a model index and fetches row content through it, so an
// element keeps no per-row data except the little state that must outlive one event (hover and
// press of a button, expanded rows), keyed by index or row id.
//
// An element answers its height for a width, paints into a rectangle in painter coordinates and
// handles mouse and tooltip events given in its own coordinates (the area's size and the point
// relative to the area's top-left). Requests for the view (repaint a row, re-lay out, scroll to a
// row, set the cursor) travel up to the root, which emits them as signals; subscriptions to the
// view's raw events are kept at the root too. A parent element is also the QObject parent, so
// deleting the root deletes the tree. GUI thread only.

#include <QEvent>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QVariant>
#include <functional>

class QHelpEvent;
class QMouseEvent;
class QPainter;
class QRect;
class QSize;
class QStyleOptionViewItem;

class ItemViewElement : public QObject
{
    Q_OBJECT
public:
    enum EVENT_TYPE
    {
        EVENT_UPDATE = 0,
        EVENT_RELAYOUT = 1,
        EVENT_SCROLL_TO = 2,
        EVENT_CURSOR = 3,
    };

    explicit ItemViewElement(ItemViewElement *parent);
    // Drops the element's subscriptions, so the root never calls into a deleted element.
    ~ItemViewElement() override;

    virtual int HeightForWidth(const QModelIndex &index, int width) const = 0;
    virtual void Paint(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                       const QModelIndex &index) const = 0;
    // The base renews the mouse-leave watch when tracking is on.
    virtual void MouseEvent(QMouseEvent *event, const QSize &size, const QPoint &pos,
                            const QModelIndex &index);
    virtual void HelpEvent(QHelpEvent *event, const QSize &size, const QPoint &pos, const QModelIndex &index);
    // The pointer has left the element since its last mouse event.
    virtual void LeaveEvent();

    void SetParentElement(ItemViewElement *parent);
    ItemViewElement *GetParentElement() const { return m_parentElement; }
    void SetTrackMouseLeave(bool track) { m_trackMouseLeave = track; }
    bool IsTrackMouseLeave() const { return m_trackMouseLeave; }

    // Stored at the root whichever element is called; one callback per (type, subscriber).
    void SubscribeEvent(ItemViewElement *subscriber, QEvent::Type type,
                        std::function<void(QEvent *)> callback);
    void UnsubscribeEvent(ItemViewElement *subscriber, QEvent::Type type);
    // Watches for the pointer leaving this element: a view Leave, or a move or release at a
    // global position other than pos, calls LeaveEvent() once and ends the watch.
    void SubscribeMouseLeaveEvent(const QPoint &pos);
    void UnsubscribeMouseLeaveEvent();
    // Runs the callbacks subscribed for the event's type (called on the root). Callbacks are
    // copied first, so they may subscribe or unsubscribe anyone while running.
    void QEventFromView(QEvent *event);

    void PropagateEvent(EVENT_TYPE type, const QModelIndex &index, const QList<QVariant> &args = {});
    // The server id of the app window showing the tree: the first widget up the QObject chain.
    int GetWidgetCrvId() const;

signals:
    void SigRelayout();
    void SigUpdate(QModelIndex Index);
    void SigScrollTo(QModelIndex Index);
    void SigCursor(int Cursor);

protected:
    virtual void HandleEvent(EVENT_TYPE type, const QModelIndex &index, const QList<QVariant> &args);

private:
    ItemViewElement *Root();

    bool m_trackMouseLeave = false;
    QMap<int, QMap<ItemViewElement *, std::function<void(QEvent *)>>> m_subscriptions;
    ItemViewElement *m_parentElement = nullptr;
};
