#pragma once
// Paints the two-column tables of the schedule batch-edit wizard and reports clicks on their
// check boxes: column 0 a name (left padding 30; with icons the row's 20 by 20 icon at 30 and
// the name from 55), column 1 only a check box (role 3589). A press and release of the left
// button in the same check cell of a member row, or a double click anywhere in a row (which
// toggles the row's check cell first), emits SigCheckBoxClicked with the check cell after it was
// toggled. Group rows keep the grid delegate's expand and collapse clicks. GUI thread only.

#include "apps/notification/NotifySettingsDelegate.h"

class NotifySettingsBatchDelegate : public NotifySettingsDelegate
{
    Q_OBJECT
public:
    NotifySettingsBatchDelegate(QTableView *view, QObject *parent, bool showIcon);

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    int PaintGroup(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

    // Where the name of a cell starts and where its icon goes (null without icons).
    int TextLeft(const QRect &rect) const;
    QRect IconRect(const QRect &rect) const;
    bool IsShowIcon() const { return m_showIcon; }

signals:
    void SigCheckBoxClicked(const QModelIndex &index);

private:
    bool m_showIcon;
    int m_pressRow = -1;
    int m_pressColumn = -1;
};
