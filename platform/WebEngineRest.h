#pragma once
// Keeps the web engine from waking the GUI thread while no web view is left. The engine, once
// started, stays in the process until it ends: its browser side runs its delayed tasks on the GUI
// thread through one QObject of its own (the "message pump scheduler", an object of the class
// kSchedulerClass), which arms a Qt timer for the next of them. With every view, page and
// profile deleted that timer still fires about twice a second, for housekeeping that nothing
// shown needs.
//
// Every web view module counts its views here: ViewMade when it makes one, ViewGone when it is
// deleted. The scheduler is found by the first event the engine sends it while a view lives.
// graceMs after the last view has gone (so that the engine closes its pages and their processes
// first) the pump rests: the timer it has armed is taken off the event loop, and any timer it
// arms later is taken off the first time it fires, its task left for later. Work the engine posts
// for at once (a reply from one of its processes) still runs. The next ViewMade wakes the pump:
// it runs at once every task left for later and arms its timer again as it would have.
//
// GUI thread only: the engine's scheduler lives there.

#include <QObject>
#include <QPointer>
#include <QTimer>

class WebEngineRest : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kSchedulerClass = "QWebEngineMessagePumpScheduler";
    static constexpr int kGraceMs = 5000;

    // The process's instance (made on first use, on the GUI thread).
    static WebEngineRest *Instance();

    void ViewMade();
    void ViewGone();

    int LiveViews() const { return m_views; }
    bool IsResting() const { return m_resting; }
    // The engine's scheduler, once found (null before the first view's first event to it).
    QObject *Scheduler() const { return m_scheduler; }
    // Timer firings of the scheduler held back while resting, since the start.
    int HeldFirings() const { return m_held; }

    // Tests: the rest starts this long after the last view is gone (0: on the next turn of the
    // event loop), and a stand-in object takes the scheduler's place.
    void SetGraceMs(int ms);
    void WatchScheduler(QObject *scheduler);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WebEngineRest();
    void Rest();
    void Wake();
    void Unregister(int timerId);

    QPointer<QObject> m_scheduler;
    QTimer m_grace;
    int m_views = 0;
    int m_held = 0;
    bool m_resting = false;
    bool m_owed = false;
    bool m_searching = false;
};
