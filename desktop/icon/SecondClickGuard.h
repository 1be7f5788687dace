#pragma once
// The second click of a double click on an icon that opens an app with one click. The first
// click opens the app's window, which then lies under the pointer: the second press would land
// on it and act there (a list app's category under the icon chosen, a list row pressed). Armed
// by the icon's click, the guard takes from every widget the press, double-click and release of
// that second click: a press within the platform's double-click interval of the click and within
// its drag distance of the click's place. Any other press, a later one or one elsewhere, goes
// through and disarms the guard.
//
// One guard for the application (Instance), an application event filter only while armed. GUI
// thread only.

#include <QObject>
#include <QPoint>

#include <functional>

class QEvent;

class SecondClickGuard : public QObject
{
    Q_OBJECT
public:
    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;

    static SecondClickGuard *Instance();
    // Tests set the clock; an empty one restores the steady clock.
    static void SetClock(Clock clock);

    // The clock's now.
    static qint64 Now();
    // A click at the global position, ended at clickMs of the clock, has opened something.
    void Arm(const QPoint &globalPos, qint64 clickMs);
    void Disarm();
    bool IsArmed() const { return m_armed; }
    // Clicks taken so far (tests that count the clicks delivered).
    int GetTakenClicks() const { return m_taken; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SecondClickGuard(QObject *parent);
    void UpdateFilter();

    QPoint m_pos;
    qint64 m_until = 0;
    bool m_armed = false;
    // A press was taken: its release (and double-click event) go with it.
    bool m_tookPress = false;
    int m_taken = 0;
};
