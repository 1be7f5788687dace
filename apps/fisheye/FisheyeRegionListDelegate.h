#pragma once
// Paints a row of the fisheye region list: the dewarp type's icon (28 by 28, in a column 8 pixels
// from the left edge) in its normal, hover or pressed look, then the region's name up to 8
// pixels before the right edge. The row's dewarp type is item role 257; an unknown type draws
// no icon (and is logged). GUI thread only.

#include "widget/itemview/BorvAddDelListViewDelegate.h"

class FisheyeRegionListDelegate : public BorvAddDelListViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRoleDewarpType = Qt::UserRole + 1;
    static constexpr int kIconSize = 28;
    static constexpr int kLeftMargin = 8;
    static constexpr int kGap = 8;
    static constexpr int kRightMargin = 8;
    static constexpr int kIconColumn = 28;

    explicit FisheyeRegionListDelegate(QObject *parent = nullptr);

    // The icon name of a dewarp type ("region", "panorama", ...); empty for an unknown type.
    static QString IconName(int dewarpType);
    // "hover" for the hovered row, else "pressed" for a selected one, else "normal".
    static QString IconState(bool hovered, bool selected);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QRect GetNameRect(const QRect &rect) const override;
    QRect GetIconRect(const QRect &rect) const override;
};
