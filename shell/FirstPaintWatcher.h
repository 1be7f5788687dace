#pragma once
// Runs a function once a window has shown its first frame: after the first paint event the
// window receives has been handled (so its frame is on the screen before the function's work
// starts), or when the window goes before painting, or after a time limit when it never paints
// (a window on no exposed screen). The function runs once, from the event loop; the watcher
// deletes itself after it.
// Threads: GUI thread.

#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;
class QWidget;

class FirstPaintWatcher : public QObject
{
    Q_OBJECT
public:
    // Watches `window`; `limitMs`: how long to wait for the first paint.
    static void Watch(QWidget *window, int limitMs, std::function<void()> then);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstPaintWatcher(QWidget *window, int limitMs, std::function<void()> then);
    // Runs the function from the event loop, once.
    void Finish();

    QPointer<QWidget> m_window;
    QTimer *m_limit = nullptr;
    std::function<void()> m_then;
    bool m_finishing = false;
};
