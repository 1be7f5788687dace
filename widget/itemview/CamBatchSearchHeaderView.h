#pragma once
// A horizontal header whose checkable sections show a check box before their text: a click on
// the box checks or unchecks that column in every row, and the box follows the rows (checked
// when every row of its column is checked). The model is either flat (the rows of the root) or a
// tree (every item under the root, children of column 0 first). Check states written to the rows
// are also written under a sort-filter proxy's sort role, so the column sorts by check state.
//
// The header paints its sections itself (grid lines, check box or icon, elided text, sort arrow)
// and records where it painted each part in the model's header data (HeaderIconRectRole ...),
// so that presses can be matched to the box and owners can test against it. Every data change
// of the rows recomputes the boxes. GUI thread only.

#include "widget/itemview/BorvHeaderView.h"

class CamBatchSearchHeaderView : public BorvHeaderView
{
    Q_OBJECT
public:
    enum HEADER_MODEL_TYPE
    {
        HEADER_MODEL_TABLE = 0,
        HEADER_MODEL_TREE = 1,
    };
    // Header data roles, per section in the header's orientation.
    enum HeaderRole
    {
        HeaderCheckableRole = Qt::UserRole + 2001,
        HeaderElidedRole = Qt::UserRole + 2002,
        HeaderIconRectRole = Qt::UserRole + 2003,
        HeaderTextRectRole = Qt::UserRole + 2004,
        HeaderSortRectRole = Qt::UserRole + 2005,
    };

    CamBatchSearchHeaderView(Qt::Orientation orientation, QWidget *parent, int type);

    void SetColumnHeaderCheckable(const int &column);
    // Recomputes the check state of the checkable sections; a flat model only looks at the
    // columns from topLeft to bottomRight (an invalid index leaves that side open).
    void UpdateHeaderChecks(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    QRect GetIconRect(const int &section) const;
    QRect GetTextRect(const int &section) const;
    QRect GetSortIndicatorRect(const int &section) const;
    // Checks the whole column, or unchecks it when it is checked already or has no rows.
    void ToggleCheckAll(const int &section);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void WriteCheckState(const QModelIndex &cell, int state);
    QRect HeaderRect(int section, int role) const;

    int m_type;
    bool m_toggling = false;
};
