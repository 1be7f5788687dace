#pragma once
// The painter of the delete window's table (ActRuleDelWin): column 0 is a tick box in the cell's
// display value, column 1 the row text left-aligned and vertically centred, 10 pixels in from the
// cell's left edge. A click inside a box toggles it through the model before the grid delegate
// sees the event. GUI thread only.

#include "widget/itemview/BorvGridDelegate.h"

class BorvCheckBoxDelegateHelper;
class QTableView;

class ActRuleDelDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    ActRuleDelDelegate(QTableView *view, QObject *parent);
    ~ActRuleDelDelegate() override;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

    BorvCheckBoxDelegateHelper *GetCheckBoxHelper() const { return m_checkBox; }

private:
    BorvCheckBoxDelegateHelper *m_checkBox;
};
