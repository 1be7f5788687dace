#include "widget/itemview/DelegateHandlerBase.h"

#include <QWidget>

DelegateHandlerBase::DelegateHandlerBase(QObject *parent) : QObject(parent)
{
}

QWidget *DelegateHandlerBase::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    Q_UNUSED(parent)
    Q_UNUSED(option)
    Q_UNUSED(index)
    return nullptr;
}

void DelegateHandlerBase::destroyEditor(QWidget *editor, const QModelIndex &index, BorvTable *table)
{
    Q_UNUSED(index)
    Q_UNUSED(table)
    if (editor) {
        editor->deleteLater();
    }
}

void DelegateHandlerBase::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index)
{
    Q_UNUSED(editor)
    Q_UNUSED(model)
    Q_UNUSED(index)
}

bool DelegateHandlerBase::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    Q_UNUSED(editor)
    Q_UNUSED(index)
    return false;
}

bool DelegateHandlerBase::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    Q_UNUSED(event)
    Q_UNUSED(view)
    Q_UNUSED(option)
    Q_UNUSED(index)
    return false;
}

bool DelegateHandlerBase::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    Q_UNUSED(event)
    Q_UNUSED(model)
    Q_UNUSED(option)
    Q_UNUSED(index)
    return false;
}

void DelegateHandlerBase::AfterRender(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index, int hoverRow, BorvTable *table) const
{
    Q_UNUSED(painter)
    Q_UNUSED(option)
    Q_UNUSED(index)
    Q_UNUSED(hoverRow)
    Q_UNUSED(table)
}

bool DelegateHandlerBase::HasEditor() const
{
    return false;
}
