/*
 * A paint, the window's destruction, the time limit and a null window all lead to Finish, where
 * the first to arrive wins and queues the function.
 */
#include "shell/FirstPaintWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void FirstPaintWatcher::Watch(QWidget *window, int limitMs, std::function<void()> then)
{
    new FirstPaintWatcher(window, limitMs, std::move(then));
}

FirstPaintWatcher::FirstPaintWatcher(QWidget *window, int limitMs, std::function<void()> then)
    : QObject(QCoreApplication::instance()),
      m_window(window),
      m_limit(new QTimer(this)),
      m_then(std::move(then))
{
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, &FirstPaintWatcher::Finish);
    m_limit->start(limitMs);
    // Even without a window the function is queued, so it does not run inside Watch.
    if (!window) {
        Finish();
        return;
    }
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &FirstPaintWatcher::Finish);
}

bool FirstPaintWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the paint before the window handles it: the function is queued behind it.
    if (watched == m_window && event->type() == QEvent::Paint)
        Finish();
    return QObject::eventFilter(watched, event);
}

void FirstPaintWatcher::Finish()
{
    if (m_finishing)
        return;
    m_finishing = true;
    m_limit->stop();
    // Null when the destroyed signal brought us here: QPointer is cleared before that signal is
    // emitted.
    if (m_window)
        m_window->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        // Held in a local, the function stays alive even if the watcher is deleted while it runs.
        std::function<void()> then = std::move(m_then);
        deleteLater();
        if (then)
            then();
    });
}
