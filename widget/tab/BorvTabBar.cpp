#include "widget/tab/BorvTabBar.h"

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

void BorvTabBar::PolishBeforeMeasuring() const
{
    // A bar added to a widget that was styled before it is styled only when the bar itself is
    // shown, after the layouts above it have asked for its size: the style's font change then
    // throws away the tab measures and lays all tabs out again. Only while the hidden part of
    // its parent chain is being shown (its top no longer hidden, not yet visible) is the bar sure
    // to be styled next, as it is; before that its owner may still change what its style
    // depends on.
    const QWidget *widget = this;
    while (!widget->isHidden()) {
        const QWidget *parent = widget->isWindow() ? nullptr : widget->parentWidget();
        if (!parent || parent->isVisible()) {
            if (!widget->isVisible()) {
                ensurePolished();
            }
            return;
        }
        widget = parent;
    }
}

QSize BorvTabBar::sizeHint() const
{
    PolishBeforeMeasuring();
    return QTabBar::sizeHint();
}

QSize BorvTabBar::minimumSizeHint() const
{
    PolishBeforeMeasuring();
    return QTabBar::minimumSizeHint();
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
