#pragma once
// A span of rest on the GUI thread's event loop, for benchmarks that count what wakes a process
// that has nothing to do: the turns of the loop that woke from waiting
// (QAbstractEventDispatcher::awake), the thread's voluntary context switches (/proc: each sleep
// it woke from, whatever woke it) and the timer events by receiver class. GUI thread only.
//
//     RestSpan::Counter counter;
//     RestSpan::PrintSpan("at rest", counter.Measure(10000));

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTimer>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace RestSpan {

// The voluntary context switches of the calling thread.
inline long VoluntarySwitches()
{
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(long(::syscall(SYS_gettid))));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:")) {
            return line.mid(int(std::strlen("voluntary_ctxt_switches:"))).trimmed().toLong();
        }
    }
    return 0;
}

struct Span
{
    int awake = 0;
    long switches = 0;
    double seconds = 0;
    QMap<QByteArray, int> timers;

    double AwakePerS() const { return seconds > 0 ? awake / seconds : 0; }
    double SwitchesPerS() const { return seconds > 0 ? switches / seconds : 0; }
};

class Counter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_on && event->type() == QEvent::Timer && watched != m_end) {
            ++m_span.timers[QByteArray(watched->metaObject()->className())];
        }
        return false;
    }

    // Rests for ms on the event loop; the span's own end is one timer that ends the loop.
    Span Measure(int ms)
    {
        m_span = Span();
        QEventLoop loop;
        QTimer end;
        end.setSingleShot(true);
        end.setTimerType(Qt::PreciseTimer);
        m_end = &end;
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        const QMetaObject::Connection woke =
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                             [this] { ++m_span.awake; });
        qApp->installEventFilter(this);
        const long before = VoluntarySwitches();
        QElapsedTimer clock;
        clock.start();
        m_on = true;
        end.start(ms);
        loop.exec();
        m_on = false;
        m_span.seconds = clock.nsecsElapsed() / 1e9;
        m_span.switches = VoluntarySwitches() - before;
        qApp->removeEventFilter(this);
        QObject::disconnect(woke);
        m_end = nullptr;
        // The span's own end woke the loop once.
        m_span.awake = std::max(0, m_span.awake - 1);
        m_span.switches = std::max(0L, m_span.switches - 1);
        return m_span;
    }

private:
    Span m_span;
    QObject *m_end = nullptr;
    bool m_on = false;
};

inline void PrintSpan(const char *side, const Span &span)
{
    std::printf("%-26s %5.2f wake-ups/s (%d in %.1f s), %5.2f voluntary switches/s", side, span.AwakePerS(),
                span.awake, span.seconds, span.SwitchesPerS());
    for (auto it = span.timers.begin(); it != span.timers.end(); ++it) {
        std::printf("; %s %d", it.key().constData(), it.value());
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace RestSpan
