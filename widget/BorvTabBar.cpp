#include "widget/BorvTabBar.h"

#include <QMouseEvent>
#include <QToolButton>

#include "skin/CursorMgr.h"

BorvTabBar::BorvTabBar(QWidget *parent) : QTabBar(parent)
{
    setMouseTracking(true);
    // QTabBar makes its two scroll buttons in its constructor.
    for (QToolButton *button : findChildren<QToolButton *>()) {
        button->setFixedHeight(24);
        button->setCursor(GetCursor(CURSOR_POINTING_HAND));
        connect(button, &QAbstractButton::clicked, this, &BorvTabBar::SigScrollBtnClicked);
    }
}

void BorvTabBar::UpdateCursor(const QPoint &pos)
{
    const int index = tabAt(pos);
    const bool choosable = index >= 0 && index != currentIndex() && isTabEnabled(index);
    setCursor(GetCursor(choosable ? CURSOR_POINTING_HAND : CURSOR_ARROW));
}

void BorvTabBar::mousePressEvent(QMouseEvent *event)
{
    QTabBar::mousePressEvent(event);
    UpdateCursor(event->pos());
}

void BorvTabBar::mouseMoveEvent(QMouseEvent *event)
{
    QTabBar::mouseMoveEvent(event);
    UpdateCursor(event->pos());
}

void BorvTabBar::wheelEvent(QWheelEvent *event)
{
    // Tabs change only by an explicit click, which the owner may check first.
    event->ignore();
}
