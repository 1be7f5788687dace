#pragma once
// The row painter of the batch-edit wizard's log settings list: group rows as every grid paints
// them, check-box cells (role 257) through the check-box helper, other cells as their tooltip
// text 30 pixels in and elided on the right; a type name is grey while its row is not marked
// for the batch (role 258). A click toggles a check box first (the helper emits SigToggled),
// then reaches the grid's group handling. Preview mode locks the boxes. GUI thread only.

#include "widget/itemview/BorvGridDelegate.h"

class BorvCheckBoxDelegateHelper;
class QTableView;

class LogSettingsEditFormDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    LogSettingsEditFormDelegate(QTableView *view, QObject *parent);
    ~LogSettingsEditFormDelegate() override;

    BorvCheckBoxDelegateHelper *GetCheckBoxHelper() const { return m_checkBox; }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

public slots:
    void SlotToggleEdit(bool blEdit);

private:
    BorvCheckBoxDelegateHelper *m_checkBox;
};
