#pragma once
// Drives a drag of a main-menu icon through the menu's own drag events (enter at the icon, move
// to pos, the 400 ms reorder at once, drop at pos), as the platform would during a real drag.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QtTest>

#include "desktop/mainmenu/AppViewIcon.h"
#include "desktop/mainmenu/MainMenu.h"

inline void DragInMenu(MainMenu *menu, AppViewIcon *icon, const QPoint &pos)
{
    AppIconBase::SetDragRunner([&](QDrag *drag) -> Qt::DropAction {
        const QPoint from = icon->mapTo(menu, icon->rect().center());
        QDragEnterEvent enter(from, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
        QDragMoveEvent move(pos, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &move);
        if (menu->IsDragMoveTimerActive()) {
            menu->SlotStartDragMove();
        }
        QDropEvent drop(pos, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &drop);
        return Qt::MoveAction;
    });
    QTest::mousePress(icon, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QMouseEvent moved(QEvent::MouseMove, QPoint(50, 50), icon->mapToGlobal(QPoint(50, 50)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(icon, &moved);
    AppIconBase::SetDragRunner({});
}
