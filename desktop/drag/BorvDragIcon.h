#pragma once
// The drag item of an app icon dragged from the main menu, the desktop or a shortcut group: the
// icon's picture, optionally with an add or ban mark straddling its bottom-right corner, just
// below the cursor.
//
// Contract: the widget is the icon size plus the mark's size in each direction (the mark reaches
// 12 pixels beyond the picture's right edge and 4 below it). SetValid(false) shows the ban mark
// unless the icon is forced valid; SetValid(true) turns a ban back to the plain picture and
// keeps an add mark. Every status change repaints at the current device-pixel ratio. The item
// lets mouse events through and stays hidden until the drag manager shows it. GUI thread only.

#include <QPixmap>

#include "desktop/BorvAppDefs.h"
#include "desktop/drag/BorvDragItem.h"

class QLabel;

class BorvDragIcon : public BorvDragItem
{
    Q_OBJECT
public:
    enum DRAG_STATUS : int
    {
        DRAG_STATUS_NORMAL = 0,
        DRAG_STATUS_ADD = 1,
        DRAG_STATUS_BAN = 2,
    };

    BorvDragIcon(QWidget *parent, APP_ICON_TYPE size);

    void SetPixmap(const QPixmap &pixmap);
    void SetForceValid(bool force);
    bool IsForceValid() const { return m_forceValid; }
    DRAG_STATUS GetCurDragStatus() const { return m_status; }
    void SetDragStatus(DRAG_STATUS status);
    void SetValid(bool valid) override;
    void MoveByMousePosition(QPoint pos) override;
    void Update();

    QLabel *GetPictureLabel() const { return m_picture; }
    // The overlay's rectangle in the item's coordinates.
    QRect GetOverlayRect() const;

private:
    int m_iconSize;
    QPixmap m_pixmap;
    DRAG_STATUS m_status = DRAG_STATUS_NORMAL;
    bool m_forceValid = false;
    QLabel *m_picture = nullptr;
};

using DRAG_STATUS = BorvDragIcon::DRAG_STATUS;
constexpr DRAG_STATUS DRAG_STATUS_NORMAL = BorvDragIcon::DRAG_STATUS_NORMAL;
constexpr DRAG_STATUS DRAG_STATUS_ADD = BorvDragIcon::DRAG_STATUS_ADD;
constexpr DRAG_STATUS DRAG_STATUS_BAN = BorvDragIcon::DRAG_STATUS_BAN;
