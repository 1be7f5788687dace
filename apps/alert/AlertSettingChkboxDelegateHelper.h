#pragma once
// The check boxes of the alert settings table (LiveviewAlertSettingsDelegate). The check state
// of a cell is its display-role boolean. A left press and release on the same cell of a
// checkable column toggles it once, also inside a double click (which neither toggles nor
// counts as a press); nothing reacts in preview mode or on a group row. The box under the mouse
// shows its hovered image; preview mode shows the preview images. GUI thread only.

#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

class AlertSettingChkboxDelegateHelper : public BorvCheckBoxDelegateHelper
{
    Q_OBJECT
public:
    AlertSettingChkboxDelegateHelper() = default;

    void EditorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void PaintCheckBox(QPainter *painter, QRect rect, const QModelIndex &index) const override;
    void ToggleMessage(QAbstractItemModel *model, const QModelIndex &index) override;

    QPoint GetMousePos() const { return m_mouse; }

private:
    int m_pressedRow = -1;
    int m_pressedColumn = -1;
    QPoint m_mouse{-1, -1};
};
