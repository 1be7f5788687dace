#pragma once
// The row painter of the message-type settings table: group rows as every grid paints them,
// member rows as the type's description (its tooltip text, indented under the group title) and
// the check box of whether the type is sent. Clicks toggle the check box first, then reach the
// grid's group handling. GUI thread only.

#include "widget/itemview/BorvGridDelegate.h"

class BorvCheckBoxDelegateHelper;
class QTableView;

class TaskQueueAdvDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    TaskQueueAdvDelegate(QTableView *tableView, QObject *parent);
    ~TaskQueueAdvDelegate() override;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

    BorvCheckBoxDelegateHelper *GetCheckBoxHelper() const { return m_checkBox; }

private:
    BorvCheckBoxDelegateHelper *m_checkBox;
};
