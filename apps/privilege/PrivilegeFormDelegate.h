#pragma once
// Paints the cells of a privilege table (PrivilegeEditForm) and turns clicks on its check boxes
// into toggles. Checkable columns show the check box of a BorvCheckBoxDelegateHelper (locked
// cells, BORV_ROLE_CELL_DISABLED, never toggle); the name column shows the object's icon
// (Qt::DecorationRole) and its name elided at the right, greyed while the row is locked by an
// advanced-operation binding (PRIVILEGE_ROLE_NAME_DISABLED). Group rows, grid lines, group
// clicks and tooltips are the grid delegate's. In preview mode (SlotToggleEdit(false)) and in
// disabled mode clicks toggle nothing. GUI thread only.

#include <QSet>

#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvGridDelegate.h"

class QTableView;

// Name cell: the name is painted greyed (bool).
constexpr int PRIVILEGE_ROLE_NAME_DISABLED = Qt::UserRole + 3;

class PrivilegeFormDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    // Where the name column's icon starts, from the cell's left edge, and the gap after it.
    static constexpr int kNameIndent = 25;
    static constexpr int kIconGap = 3;

    PrivilegeFormDelegate(QTableView *view, QObject *parent);

    void SetColumnCheckable(int column, bool checkable);
    bool IsColumnCheckable(int column) const { return m_checkableColumns.contains(column); }
    void SetDisabledMode(bool disabled);
    BorvCheckBoxDelegateHelper *GetCheckBoxHelper() { return &m_checkBox; }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;
    // The width a name cell needs to show its icon and whole name as PaintItem draws them.
    int NameWidth(const QModelIndex &index) const;

public slots:
    void SlotToggleEdit(bool blEdit);

private:
    BorvCheckBoxDelegateHelper m_checkBox;
    QSet<int> m_checkableColumns;
};
