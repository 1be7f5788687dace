/*
 * Passes three triggers to the derived class's Reposition(): the widget's own show, and the
 * parent's resizes and moves.
 */
#include "widget/mixin/BorvFloatable.h"

#include <QMoveEvent>
#include <QResizeEvent>

#include "widget/mixin/BorvListener.h"

BorvFloatable::BorvFloatable(QWidget *parent) : QWidget(parent)
{
    if (!parent) {
        return;
    }
    // Owned by the parent, not by this widget; Qt drops the connections if this widget goes first.
    m_listener = new BorvListener(parent);
    connect(m_listener, &BorvListener::SigResizeListened, this, &BorvFloatable::SlotResizeListened);
    connect(m_listener, &BorvListener::SigMoveListened, this, &BorvFloatable::SlotMoveListened);
}

void BorvFloatable::SlotResizeListened(QWidget *, QResizeEvent *)
{
    Reposition();
}

void BorvFloatable::SlotMoveListened(QWidget *, QMoveEvent *)
{
    Reposition();
}

void BorvFloatable::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Reposition();
}
