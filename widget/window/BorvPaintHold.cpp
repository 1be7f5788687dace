#include "widget/window/BorvPaintHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace BorvPaintHoldFile {

// Marks the window whose paints a hold has; read by nested holds and IsHeld.
constexpr const char *kHeldProperty = "_borv_paintHeld";

}  // namespace BorvPaintHoldFile

BorvPaintHold::BorvPaintHold(QWidget *widget)
{
    if (!widget)
        return;
    QWidget *window = widget->window();
    if (window->property(BorvPaintHoldFile::kHeldProperty).toBool())
        return;
    m_window = window;
    window->setProperty(BorvPaintHoldFile::kHeldProperty, true);
    window->installEventFilter(this);
}

BorvPaintHold::~BorvPaintHold()
{
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    m_window->setProperty(BorvPaintHoldFile::kHeldProperty, QVariant());
    // The window asked once for its paint and waits for it: ask again, now that it may come.
    if (m_held)
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool BorvPaintHold::IsHeld(const QWidget *widget)
{
    return widget && widget->window()->property(BorvPaintHoldFile::kHeldProperty).toBool();
}

bool BorvPaintHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::UpdateRequest) {
        m_held = true;
        return true;
    }
    return false;
}
