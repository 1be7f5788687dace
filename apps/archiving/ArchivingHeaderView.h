#pragma once
// The header of the source server search table. Each section paints its grid lines, then its
// title elided at the right and, for the sorted section while sort indicators are shown, a
// 6 x 6 sort arrow after it; title and arrow are centred together within the section less 12
// pixels on each side. Where it painted is recorded in the model's header data (the roles
// below), and an elided title becomes the section's tooltip. Checkable sections (none in the
// search table) follow the editable rows of their column: checked when every such row is
// checked, else unchecked. GUI thread only.

#include <QRect>

#include "widget/itemview/BorvHeaderView.h"

class ArchivingHeaderView : public BorvHeaderView
{
    Q_OBJECT
public:
    enum HeaderRole : int
    {
        HeaderCheckableRole = Qt::UserRole + 2001,
        HeaderElidedRole = Qt::UserRole + 2002,
        HeaderIconRectRole = Qt::UserRole + 2003,
        HeaderTextRectRole = Qt::UserRole + 2004,
        HeaderSortRectRole = Qt::UserRole + 2005,
    };
    static constexpr int kInset = 12;
    static constexpr int kSortSize = 6;
    static constexpr int kSortRoom = 12;

    ArchivingHeaderView(Qt::Orientation orientation, QWidget *parent);

    void SetColumnHeaderCheckable(int section);
    // Recomputes the check state of the checkable, shown sections between the two indexes'
    // columns (an invalid index leaves that side open).
    void UpdateHeaderChecks(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    // The rectangles recorded by the last painting; empty when none is recorded.
    QRect GetTextRect(int section) const;
    QRect GetSortIndicatorRect(int section) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

private:
    QRect HeaderRect(int section, int role) const;
};
