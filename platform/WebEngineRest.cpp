#include "platform/WebEngineRest.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimerEvent>

#include <cstring>

WebEngineRest *WebEngineRest::Instance()
{
    // Owned by the application: it goes with it, before the engine's own objects are torn down.
    static QPointer<WebEngineRest> instance;
    if (!instance) {
        instance = new WebEngineRest;
    }
    return instance;
}

WebEngineRest::WebEngineRest() : QObject(QCoreApplication::instance())
{
    m_grace.setSingleShot(true);
    m_grace.setInterval(kGraceMs);
    connect(&m_grace, &QTimer::timeout, this, &WebEngineRest::Rest);
}

void WebEngineRest::SetGraceMs(int ms)
{
    m_grace.setInterval(ms);
}

void WebEngineRest::ViewMade()
{
    ++m_views;
    m_grace.stop();
    if (m_resting) {
        Wake();
    }
    if (!m_scheduler && !m_searching && QCoreApplication::instance()) {
        // Until the engine sends its scheduler the first event: every event of the GUI thread
        // passes here (a comparison of class names), for the few turns of the event loop that
        // the first view takes to start the engine.
        m_searching = true;
        QCoreApplication::instance()->installEventFilter(this);
    }
}

void WebEngineRest::ViewGone()
{
    if (m_views == 0) {
        return;
    }
    if (--m_views == 0) {
        m_grace.start();
    }
}

void WebEngineRest::WatchScheduler(QObject *scheduler)
{
    if (m_searching) {
        m_searching = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }
    if (m_scheduler == scheduler) {
        return;
    }
    if (m_scheduler) {
        m_scheduler->removeEventFilter(this);
    }
    m_scheduler = scheduler;
    m_owed = false;
    if (!scheduler) {
        return;
    }
    scheduler->installEventFilter(this);
    if (m_resting) {
        Rest();
    }
}

void WebEngineRest::Rest()
{
    if (m_views > 0) {
        return;
    }
    m_resting = true;
    if (!m_scheduler) {
        return;
    }
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(m_scheduler->thread());
    if (!dispatcher) {
        return;
    }
    for (const QAbstractEventDispatcher::TimerInfo &timer : dispatcher->registeredTimers(m_scheduler)) {
        Unregister(timer.timerId);
    }
}

void WebEngineRest::Wake()
{
    m_resting = false;
    if (m_owed && m_scheduler) {
        // A timer event of id 0 is the scheduler's "work now": it drops the timer it armed last
        // (taken off the loop, so nothing is left to stop), runs every task that has come due
        // and arms its timer for the next.
        QCoreApplication::postEvent(m_scheduler, new QTimerEvent(0));
    }
    m_owed = false;
}

void WebEngineRest::Unregister(int timerId)
{
    // Taken off the event loop only: the scheduler still counts the timer as its own, so that
    // its own killTimer later finds it and frees its id quietly, and the time left on it reads
    // as none, so that a task scheduled meanwhile arms nothing.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(m_scheduler->thread());
    if (dispatcher && dispatcher->unregisterTimer(timerId)) {
        m_owed = true;
    }
}

bool WebEngineRest::eventFilter(QObject *watched, QEvent *event)
{
    if (m_searching && watched != m_scheduler) {
        if (std::strcmp(watched->metaObject()->className(), kSchedulerClass) == 0) {
            WatchScheduler(watched);
        } else {
            return false;
        }
    }
    if (watched == m_scheduler && m_resting && event->type() == QEvent::Timer) {
        const int timerId = static_cast<QTimerEvent *>(event)->timerId();
        if (timerId != 0) {
            Unregister(timerId);
            m_owed = true;
            ++m_held;
            return true;
        }
    }
    return false;
}
