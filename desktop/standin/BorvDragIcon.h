#pragma once
// Stand-in: the dragged app icon with its status badge (0 plain, 1 add, 2 not allowed). Replaced
// by the drag icon of the main-menu and shortcut layer. While forced valid, SetValid(false) keeps
// the status; SetValid(true) turns "not allowed" back to plain. It sits 4 pixels below the cursor,
// centred. GUI thread only.

#include <QPixmap>

#include "desktop/standin/BorvDragItem.h"

enum DRAG_STATUS : int
{
    DRAG_STATUS_NORMAL = 0,
    DRAG_STATUS_ADD = 1,
    DRAG_STATUS_BAN = 2,
};

class BorvDragIcon : public BorvDragItem
{
    Q_OBJECT
public:
    BorvDragIcon(QWidget *parent, int iconType);

    void SetPixmap(const QPixmap &pixmap);
    void SetDragStatus(DRAG_STATUS status);
    DRAG_STATUS GetCurDragStatus() const { return m_status; }
    void SetForceValid(bool force) { m_forceValid = force; }
    void SetValid(bool valid) override;
    void MoveByMousePosition(const QPoint &pos) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    DRAG_STATUS m_status = DRAG_STATUS_NORMAL;
    bool m_forceValid = false;
};
