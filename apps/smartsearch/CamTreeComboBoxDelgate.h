#pragma once
// Paints a row of the camera tree combo box's pop-up: the standard row (text, selection), then
// its icon (camera kind and connection status, a fisheye region's view type, or the mounted
// recordings' folder) at x 8, 22 for an expandable row and 26 for a child row, and for an
// expandable row its arrow at x 4, all centred vertically and in their hover form while the row
// is hovered (or marked hovered as the pop-up opens). The icons are the skin's images, read once
// per path. GUI thread only.

#include <QStyledItemDelegate>

class CamTreeComboBoxDelgate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CamTreeComboBoxDelgate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The skin image path of a row's icon and of its arrow.
    static QString GetIconPath(const QModelIndex &index, bool hover);
    static QString GetIndicatorIconPath(const QModelIndex &index, bool hover);
    static QString GetCameraIconPath(int status, int deviceType, bool hover);
    static QString GetFisheyeIconPath(int status, int regionType, bool hover);
    static bool IsExpandableItem(const QModelIndex &index);
};
