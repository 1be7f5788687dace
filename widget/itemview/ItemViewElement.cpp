#include "widget/itemview/ItemViewElement.h"

#include <QMouseEvent>
#include <QWidget>

#include "widget/window/WindowLookups.h"

ItemViewElement::ItemViewElement(ItemViewElement *parent) : QObject(parent), m_parentElement(parent)
{
}

ItemViewElement::~ItemViewElement()
{
    // Children are deleted after this body by QObject; they must not walk up into us then.
    for (QObject *child : children()) {
        if (auto *element = qobject_cast<ItemViewElement *>(child)) {
            element->m_parentElement = nullptr;
        }
    }
    if (m_parentElement) {
        ItemViewElement *root = Root();
        for (auto it = root->m_subscriptions.begin(); it != root->m_subscriptions.end();) {
            it->remove(this);
            it = it->isEmpty() ? root->m_subscriptions.erase(it) : std::next(it);
        }
    }
}

void ItemViewElement::MouseEvent(QMouseEvent *event, const QSize &, const QPoint &, const QModelIndex &)
{
    if (m_trackMouseLeave && event) {
        SubscribeMouseLeaveEvent(event->globalPos());
    }
}

void ItemViewElement::HelpEvent(QHelpEvent *, const QSize &, const QPoint &, const QModelIndex &)
{
}

void ItemViewElement::LeaveEvent()
{
}

void ItemViewElement::SetParentElement(ItemViewElement *parent)
{
    m_parentElement = parent;
    setParent(parent);
}

ItemViewElement *ItemViewElement::Root()
{
    ItemViewElement *element = this;
    while (element->m_parentElement) {
        element = element->m_parentElement;
    }
    return element;
}

void ItemViewElement::SubscribeEvent(ItemViewElement *subscriber, QEvent::Type type,
                                     std::function<void(QEvent *)> callback)
{
    Root()->m_subscriptions[type][subscriber] = std::move(callback);
}

void ItemViewElement::UnsubscribeEvent(ItemViewElement *subscriber, QEvent::Type type)
{
    ItemViewElement *root = Root();
    auto it = root->m_subscriptions.find(type);
    if (it == root->m_subscriptions.end()) {
        return;
    }
    it->remove(subscriber);
    if (it->isEmpty()) {
        root->m_subscriptions.erase(it);
    }
}

void ItemViewElement::SubscribeMouseLeaveEvent(const QPoint &pos)
{
    SubscribeEvent(this, QEvent::Leave, [this](QEvent *) {
        LeaveEvent();
        UnsubscribeMouseLeaveEvent();
    });
    auto moved = [this, pos](QEvent *event) {
        auto *mouse = dynamic_cast<QMouseEvent *>(event);
        if (mouse && mouse->globalPos() != pos) {
            LeaveEvent();
            UnsubscribeMouseLeaveEvent();
        }
    };
    SubscribeEvent(this, QEvent::MouseButtonRelease, moved);
    SubscribeEvent(this, QEvent::MouseMove, moved);
}

void ItemViewElement::UnsubscribeMouseLeaveEvent()
{
    UnsubscribeEvent(this, QEvent::Leave);
    UnsubscribeEvent(this, QEvent::MouseButtonRelease);
    UnsubscribeEvent(this, QEvent::MouseMove);
}

void ItemViewElement::QEventFromView(QEvent *event)
{
    if (!event) {
        return;
    }
    auto it = m_subscriptions.constFind(event->type());
    if (it == m_subscriptions.constEnd()) {
        return;
    }
    const QList<std::function<void(QEvent *)>> callbacks = it->values();
    for (const auto &callback : callbacks) {
        callback(event);
    }
}

void ItemViewElement::PropagateEvent(EVENT_TYPE type, const QModelIndex &index, const QList<QVariant> &args)
{
    Root()->HandleEvent(type, index, args);
}

void ItemViewElement::HandleEvent(EVENT_TYPE type, const QModelIndex &index, const QList<QVariant> &args)
{
    switch (type) {
        case EVENT_UPDATE:
            emit SigUpdate(index);
            break;
        case EVENT_RELAYOUT:
            emit SigRelayout();
            break;
        case EVENT_SCROLL_TO:
            emit SigScrollTo(index);
            break;
        case EVENT_CURSOR:
            emit SigCursor(args.isEmpty() ? 0 : args.first().toInt());
            break;
    }
}

int ItemViewElement::GetWidgetCrvId() const
{
    for (const QObject *object = this; object; object = object->parent()) {
        if (object->isWidgetType()) {
            return GetAppCrvId(static_cast<const QWidget *>(object));
        }
    }
    return 0;
}
