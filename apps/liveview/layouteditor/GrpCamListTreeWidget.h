#pragma once
// The camera-group display's tree in edit mode: one row for the bound group and one child row
// per camera, painted by the widget itself (the group's arrow and icon, a camera's icon by its
// status and device type, the name elided at the right). Rows carry the source tree's column
// scheme (BorvSrcItem.h); painting writes the icon's and the text's rectangles into column 11.
// The display lying over it hands its presses and wheel turns on. GUI thread only.

#include <QTreeWidget>

class GrpCamListTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit GrpCamListTreeWidget(QWidget *parent);

    void UpdateWheelEvent(QWheelEvent *event);
    void UpdateMousePressEvent(QMouseEvent *event);

    // The icon's skin key for a camera row of that status and device type.
    static int CameraIconKey(int status, int deviceType);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
