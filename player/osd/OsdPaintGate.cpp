/*
 * Switches an overlay's updates off while nothing shown in it would paint, and on again when
 * something would. Event filters report shows, hides and child changes. Hides and removals go to
 * CheckLater, which folds a burst into one queued Check, while a show under a closed overlay is
 * checked at once. Check takes its answer from Draws, which walks down the tree through the
 * containers.
 */
#include "player/osd/OsdPaintGate.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

#include <algorithm>

OsdPaintGate::OsdPaintGate(QWidget *overlay, const QList<QWidget *> &containers)
    : QObject(overlay), m_overlay(overlay), m_containers(containers)
{
    m_overlay->installEventFilter(this);
    for (QObject *child : m_overlay->children()) {
        Watch(child);
    }
    for (QWidget *container : qAsConst(m_containers)) {
        for (QObject *child : container->children()) {
            Watch(child);
        }
    }
    CheckLater();
}

void OsdPaintGate::AddContainer(QWidget *container)
{
    if (HoldsWatched(container)) {
        return;
    }
    m_containers.append(container);
    // Installing the same filter again does not double it, so a container already watched as a
    // child still reports each event once.
    container->installEventFilter(this);
    for (QObject *child : container->children()) {
        Watch(child);
    }
    // It goes with its object: a container destroyed is no longer one.
    connect(container, &QObject::destroyed, this, [this, container] {
        m_containers.removeAll(container);
        CheckLater();
    });
    CheckLater();
}

bool OsdPaintGate::IsClosed() const
{
    return !m_overlay->updatesEnabled();
}

bool OsdPaintGate::HoldsWatched(const QObject *object) const
{
    return object == m_overlay || std::any_of(m_containers.begin(), m_containers.end(),
                                              [object](const QWidget *c) { return c == object; });
}

void OsdPaintGate::Watch(QObject *child)
{
    if (child->isWidgetType()) {
        child->installEventFilter(this);
    }
}

bool OsdPaintGate::Draws(const QWidget *parent) const
{
    for (const QObject *object : parent->children()) {
        if (!object->isWidgetType()) {
            continue;
        }
        const auto *child = static_cast<const QWidget *>(object);
        // Left out of painting by itself: the overlay's own switch sets only WA_UpdatesDisabled.
        if (child->isWindow() || child->isHidden() || child->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
            continue;
        }
        // A container counts only for what it holds: one that is shown with two hidden children
        // gives false, and a shown plain child gives true.
        if (!HoldsWatched(child) || Draws(child)) {
            return true;
        }
    }
    return false;
}

void OsdPaintGate::Check()
{
    // Cleared first, so a direct Check also cancels the queued one, which then finds the flag
    // false and does nothing.
    m_checkPending = false;
    const bool draws = Draws(m_overlay);
    if (draws != m_overlay->updatesEnabled()) {
        m_overlay->setUpdatesEnabled(draws);
    }
}

void OsdPaintGate::CheckLater()
{
    if (m_checkPending) {
        return;
    }
    m_checkPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_checkPending) {
                Check();
            }
        },
        Qt::QueuedConnection);
}

bool OsdPaintGate::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The child's own update is lost while the overlay is closed: opening repaints it whole.
        if (watched != m_overlay && !m_overlay->updatesEnabled()) {
            Check();
        }
        break;
    case QEvent::Hide:
        if (watched != m_overlay) {
            // Deferred, so hiding one child and showing another in the same turn does not close
            // the overlay in between.
            CheckLater();
        }
        break;
    case QEvent::ChildAdded:
        if (HoldsWatched(watched)) {
            // The child may still be under construction here, so Watch uses only its QObject side;
            // its later Show brings the check.
            Watch(static_cast<QChildEvent *>(event)->child());
        }
        break;
    case QEvent::ChildRemoved:
        if (HoldsWatched(watched)) {
            CheckLater();
        }
        break;
    default:
        break;
    }
    return false;
}
