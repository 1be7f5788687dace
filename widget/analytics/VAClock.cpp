#include "widget/analytics/VAClock.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace VAClockFile {

// One single-shot QTimer per pending call, parented to the context so that it dies with it.
class QtClock : public VAClock
{
public:
    int Schedule(QObject *context, int ms, std::function<void()> fn) override
    {
        const int id = ++m_lastId;
        auto *timer = new QTimer(context);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)]() {
            m_timers.remove(id);
            timer->deleteLater();
            fn();
        });
        m_timers.insert(id, timer);
        timer->start(ms);
        return id;
    }

    void Cancel(int id) override
    {
        const QPointer<QTimer> timer = m_timers.take(id);
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }

private:
    QHash<int, QPointer<QTimer>> m_timers;
    // Far from the ids a test's clock hands out from 1, so that a call cancelled after the clocks
    // were swapped cannot stop another one's timer.
    int m_lastId = 1 << 24;
};

VAClock *g_installed = nullptr;

}  // namespace VAClockFile

VAClock *VAClock::Instance()
{
    static VAClockFile::QtClock qtClock;
    return VAClockFile::g_installed ? VAClockFile::g_installed : &qtClock;
}

void VAClock::SetInstance(VAClock *clock)
{
    VAClockFile::g_installed = clock;
}
