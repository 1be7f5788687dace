#pragma once
// A column handler of CompositeTableDelegate: it may give its column an editor, handle its
// events and tooltips first, and paint over the cell after the table delegate has painted it.
// The base does nothing (no editor, nothing handled). Handlers are owned by the app, which
// creates them with a parent of its own. GUI thread only.

#include <QObject>

class BorvTable;
class QAbstractItemModel;
class QAbstractItemView;
class QEvent;
class QHelpEvent;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QWidget;

class DelegateHandlerBase : public QObject
{
    Q_OBJECT
public:
    explicit DelegateHandlerBase(QObject *parent = nullptr);

    virtual QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const;
    virtual void destroyEditor(QWidget *editor, const QModelIndex &index, BorvTable *table);
    virtual void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index);
    virtual bool setEditorData(QWidget *editor, const QModelIndex &index) const;
    virtual bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                           const QModelIndex &index);
    virtual bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                             const QModelIndex &index);
    // hoverRow: the delegate's hover row.
    virtual void AfterRender(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                             int hoverRow, BorvTable *table) const;
    virtual bool HasEditor() const;
};
