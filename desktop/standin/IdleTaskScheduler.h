#pragma once
// Stand-in: the idle-task scheduler of the main dialog (automatic sign-out, hiding the cursor
// and pop-ups after idle time). Replaced by the idle tasks of the window manager and desktop
// layer; until then no task is registered, so user input only resets a time stamp. GUI thread
// only.

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

class IdleTaskScheduler : public QObject
{
public:
    explicit IdleTaskScheduler(QObject *parent) : QObject(parent) { m_sinceInput.start(); }

    void HandleEvent(QEvent *event)
    {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseMove:
            case QEvent::KeyPress:
            case QEvent::Wheel:
                m_sinceInput.restart();
                break;
            default:
                break;
        }
    }
    qint64 IdleMs() const { return m_sinceInput.elapsed(); }

private:
    QElapsedTimer m_sinceInput;
};
