#pragma once
// The row painter of the batch-edit wizard's server list: cells marked as check boxes (role 257)
// through the check-box helper, the server name as its tooltip text 11 pixels in and elided on
// the right. A click toggles a check box first, then reaches the grid delegate. Preview mode
// locks the boxes. GUI thread only.

#include "widget/itemview/BorvGridDelegate.h"

class BorvCheckBoxDelegateHelper;
class QTableView;

class LogServerMultiSelectDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    LogServerMultiSelectDelegate(QTableView *view, QObject *parent);
    ~LogServerMultiSelectDelegate() override;

    BorvCheckBoxDelegateHelper *GetCheckBoxHelper() const { return m_checkBox; }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

public slots:
    void SlotToggleEdit(bool blEdit);

private:
    BorvCheckBoxDelegateHelper *m_checkBox;
};
