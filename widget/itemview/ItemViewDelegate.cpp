#include "widget/itemview/ItemViewDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>

#include "widget/itemview/ItemViewDelegateSignal.h"
#include "widget/itemview/ItemViewElement.h"

ItemViewDelegate::ItemViewDelegate(QAbstractItemView *view, ItemViewElement *root)
    : QStyledItemDelegate(view), m_root(root)
{
    if (m_root) {
        connect(m_root, &ItemViewElement::SigUpdate, this, &ItemViewDelegate::SigUpdate);
        connect(m_root, &ItemViewElement::SigRelayout, this, &ItemViewDelegate::SigRelayout);
        connect(m_root, &ItemViewElement::SigScrollTo, this, &ItemViewDelegate::SigScrollTo);
        connect(m_root, &ItemViewElement::SigCursor, this, &ItemViewDelegate::SigCursor);
    }
    if (view) {
        view->installEventFilter(this);
    }
}

void ItemViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    if (m_root && painter) {
        m_root->Paint(painter, option, option.rect, index);
    }
}

bool ItemViewDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!mouse || !m_root) {
        return false;
    }
    const bool left = mouse->button() == Qt::LeftButton;
    if (event->type() == QEvent::MouseMove || (left && (event->type() == QEvent::MouseButtonPress ||
                                                        event->type() == QEvent::MouseButtonRelease))) {
        m_root->MouseEvent(mouse, option.rect.size(), mouse->pos() - option.rect.topLeft(), index);
    }
    m_root->QEventFromView(event);
    return false;
}

bool ItemViewDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (event && m_root && event->type() == QEvent::ToolTip) {
        m_root->HelpEvent(event, option.rect.size(), event->pos() - option.rect.topLeft(), index);
    }
    return false;
}

bool ItemViewDelegate::eventFilter(QObject *, QEvent *event)
{
    if (m_root) {
        m_root->QEventFromView(event);
    }
    return false;
}

void ItemViewDelegate::SetupSignal(ItemViewDelegateSignal *signalObject)
{
    if (!signalObject) {
        return;
    }
    signalObject->setParent(this);
    signalObject->Setup(m_root);
}
