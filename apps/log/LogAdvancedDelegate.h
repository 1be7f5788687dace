#pragma once
// The row painter of the log centre's "Rules" table: group rows as every grid paints them, cells
// marked as check boxes (role 257) through the check-box helper, other cells as their tooltip
// text, indented by the skin's text padding (in the first column, to the group names' start) and
// elided on the right. A click toggles a check box first (the helper emits SigToggled), then
// reaches the grid's group handling. GUI thread only.

#include "widget/itemview/BorvGridDelegate.h"

class BorvCheckBoxDelegateHelper;
class QTableView;

class LogAdvancedDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    LogAdvancedDelegate(QTableView *view, QObject *parent);
    ~LogAdvancedDelegate() override;

    BorvCheckBoxDelegateHelper *GetCheckBoxHelper() const { return m_checkBox; }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

private:
    BorvCheckBoxDelegateHelper *m_checkBox;
};
