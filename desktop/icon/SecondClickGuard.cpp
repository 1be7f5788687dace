/*
 * Swallows one left click for the whole application through an event filter on qApp. Arm records a
 * place and a deadline, and eventFilter judges the next press against them: it either takes it or
 * disarms. m_armed means waiting for a press and m_tookPress waiting for the release of a taken
 * one; UpdateFilter keeps the filter installed while either is set.
 */
#include "desktop/icon/SecondClickGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>

namespace SecondClickGuardFile {

SecondClickGuard::Clock &ClockFn()
{
    static SecondClickGuard::Clock clock;
    return clock;
}

qint64 Now()
{
    // A clock that was set takes precedence; an empty function falls through to the timer, which
    // starts at its first use, so its values serve only for comparison with each other.
    if (ClockFn())
        return ClockFn()();
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

}  // namespace SecondClickGuardFile

SecondClickGuard::SecondClickGuard(QObject *parent) : QObject(parent) {}

SecondClickGuard *SecondClickGuard::Instance()
{
    static SecondClickGuard *guard = nullptr;
    // Without an application this returns null, and a later call tries again.
    if (!guard && qApp)
        guard = new SecondClickGuard(qApp);
    return guard;
}

void SecondClickGuard::SetClock(Clock clock)
{
    SecondClickGuardFile::ClockFn() = std::move(clock);
}

qint64 SecondClickGuard::Now()
{
    return SecondClickGuardFile::Now();
}

void SecondClickGuard::Arm(const QPoint &globalPos, qint64 clickMs)
{
    m_pos = globalPos;
    // clickMs has to come from Now(), as the press is compared on that clock. With an interval of
    // 400, a click at 1000 takes presses up to and including 1400.
    m_until = clickMs + QApplication::doubleClickInterval();
    m_armed = true;
    m_tookPress = false;
    UpdateFilter();
}

void SecondClickGuard::Disarm()
{
    m_armed = false;
    m_tookPress = false;
    UpdateFilter();
}

void SecondClickGuard::UpdateFilter()
{
    if (!qApp)
        return;
    // Removing a filter that is not installed does nothing, so these steps serve each change of
    // the flags.
    qApp->removeEventFilter(this);
    if (m_armed || m_tookPress)
        qApp->installEventFilter(this);
}

bool SecondClickGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (m_tookPress) {
        // The release ends the taken click; its double-click event goes with it.
        if (type == QEvent::MouseButtonRelease) {
            m_tookPress = false;
            m_armed = false;
            UpdateFilter();
        }
        return true;
    }
    // While armed, a release passes without disarming, so the end of the first click cannot use up
    // the guard.
    if (type == QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const bool inTime = SecondClickGuardFile::Now() <= m_until;
    // The distance is the sum of both axes: 3 across and 4 down count as 7.
    const bool inPlace = (mouse->globalPos() - m_pos).manhattanLength() <= QApplication::startDragDistance();
    if (m_armed && inTime && inPlace && mouse->button() == Qt::LeftButton) {
        m_armed = false;
        m_tookPress = true;
        ++m_taken;
        return true;
    }
    Disarm();
    return QObject::eventFilter(watched, event);
}
