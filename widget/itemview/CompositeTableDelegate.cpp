#include "widget/itemview/CompositeTableDelegate.h"

#include <QMouseEvent>

#include "widget/itemview/BorvTable.h"
#include "widget/itemview/DelegateHandlerBase.h"

CompositeTableDelegate::CompositeTableDelegate(QObject *parent) : BorvTableDelegate(parent)
{
}

void CompositeTableDelegate::SetHandlers(QList<DelegateHandlerBase *> handlers)
{
    m_handlers.clear();
    for (DelegateHandlerBase *handler : handlers) {
        m_handlers.append(handler);
    }
}

DelegateHandlerBase *CompositeTableDelegate::HandlerOf(const QModelIndex &index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model() || index.column() >= m_handlers.size()) {
        return nullptr;
    }
    return m_handlers.at(index.column());
}

void CompositeTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    BorvTableDelegate::paint(painter, option, index);
    if (DelegateHandlerBase *handler = HandlerOf(index)) {
        handler->AfterRender(painter, option, index, GetHoverRow(), GetTableView());
    }
}

QWidget *CompositeTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    if (DelegateHandlerBase *handler = HandlerOf(index)) {
        return handler->createEditor(parent, option, index);
    }
    return BorvTableDelegate::createEditor(parent, option, index);
}

void CompositeTableDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    if (DelegateHandlerBase *handler = HandlerOf(index)) {
        handler->destroyEditor(editor, index, GetTableView());
        return;
    }
    BorvTableDelegate::destroyEditor(editor, index);
}

void CompositeTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    DelegateHandlerBase *handler = HandlerOf(index);
    if (!handler || !handler->setEditorData(editor, index)) {
        BorvTableDelegate::setEditorData(editor, index);
    }
}

void CompositeTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                          const QModelIndex &index) const
{
    if (DelegateHandlerBase *handler = HandlerOf(index)) {
        handler->setModelData(editor, model, index);
        return;
    }
    BorvTableDelegate::setModelData(editor, model, index);
}

bool CompositeTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                         const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (DelegateHandlerBase *handler = HandlerOf(index)) {
        if (handler->editorEvent(event, model, option, index)) {
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && handler->HasEditor() && GetTableView()) {
            GetTableView()->edit(index);
            return true;
        }
    }
    return BorvTableDelegate::editorEvent(event, model, option, index);
}

bool CompositeTableDelegate::helpEvent(QHelpEvent *pEvent, QAbstractItemView *pView,
                                       const QStyleOptionViewItem &Option, const QModelIndex &Index)
{
    if (DelegateHandlerBase *handler = HandlerOf(Index)) {
        if (handler->helpEvent(pEvent, pView, Option, Index)) {
            return true;
        }
    }
    return BorvTableDelegate::helpEvent(pEvent, pView, Option, Index);
}
