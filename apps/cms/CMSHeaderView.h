#pragma once
// The check-all header of the central-management tables (the search table, the batch list, the
// migration list). It paints as the kit's check-box header does (grid lines, icon, elided text,
// sort arrow, the rectangles recorded in the header data), but its check-all boxes count only
// the addable rows, the items of the column that are editable, of the model it is set on - the
// proxy, so the rows a filter hides are neither counted nor toggled. A column is checked when at
// least one visible addable item exists and none of them is unchecked.
//
// A press on a checkable section's recorded icon rectangle toggles the column; any other press
// goes to the base header (resizing, sorting). GUI thread only.

#include "widget/itemview/CamBatchSearchHeaderView.h"

class CMSHeaderView : public CamBatchSearchHeaderView
{
    Q_OBJECT
public:
    CMSHeaderView(Qt::Orientation orientation, QWidget *parent);

    // Header role Qt::UserRole + 2001 of the column set to true.
    void SetColumnHeaderCheckable(const int &column);
    void UpdateHeaderChecks(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    // Unchecked when there are no rows or the column is checked now, else checked: written to the
    // header and to every visible editable item of the column (and at the proxy's sort role).
    void ToggleCheckAll(const int &column);

signals:
    void SigToggleCheckAll();

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_toggling = false;
};
