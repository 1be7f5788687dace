#include "platform/ProcessMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/ProcessEnvironment.h"

namespace ProcessMemoryFile {

// Requests to give memory back since the running round began; 0 while none runs.
std::atomic<int> g_requests{0};
std::atomic<int> g_settleMs{0};
std::mutex g_trimmerLock;
std::function<void()> g_trimmer;

void Trim()
{
    std::function<void()> trimmer;
    {
        std::lock_guard<std::mutex> locker(g_trimmerLock);
        trimmer = g_trimmer;
    }
    if (trimmer) {
        trimmer();
        return;
    }
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void GiveBackRounds()
{
    int seen = g_requests.load();
    for (;;) {
        Trim();
        // Asked again while trimming: what was freed since is given back too.
        int expected = seen;
        if (g_requests.compare_exchange_strong(expected, 0)) {
            return;
        }
        seen = expected;
    }
}

void StartRounds()
{
    if (g_requests.fetch_add(1) > 0) {
        return;
    }
    QThreadPool::globalInstance()->start([] { GiveBackRounds(); });
}

// The settled round's timer, on the application's thread; restarted by every request.
void RestartSettleTimer()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] { StartRounds(); });
    }
    const int ms = g_settleMs.load();
    timer->start(ms > 0 ? ms : ProcessMemory::kSettleMs);
}

}  // namespace ProcessMemoryFile

void ProcessMemory::Configure()
{
    // Read by Qt whenever a thread makes its event dispatcher.
    ProcessEnvironment::Set("QT_NO_THREADED_GLIB", "1", true);
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMapFromBytes);
    mallopt(M_ARENA_MAX, MaxArenas(QThread::idealThreadCount()));
    mallopt(M_TOP_PAD, kStartUpPadBytes);
    mallopt(M_MXFAST, kFastBinBytes);
#endif
}

int ProcessMemory::MaxArenas(int processors)
{
    return qMax(kMinArenas, processors + 1);
}

void ProcessMemory::EndStartUp()
{
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, kPadBytes);
#endif
}

void ProcessMemory::GiveBack()
{
    ProcessMemoryFile::StartRounds();
    GiveBackWhenSettled();
}

void ProcessMemory::GiveBackWhenSettled()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        return;
    }
    if (QThread::currentThread() == app->thread()) {
        ProcessMemoryFile::RestartSettleTimer();
    } else {
        QMetaObject::invokeMethod(app, [] { ProcessMemoryFile::RestartSettleTimer(); }, Qt::QueuedConnection);
    }
}

void ProcessMemory::GiveBackThen(QObject *context, std::function<void()> then)
{
    QCoreApplication *app = QCoreApplication::instance();
    // The guard is made, read and dropped on the application's thread only; the worker carries it.
    auto guard = std::make_shared<QPointer<QObject>>(context);
    QThreadPool::globalInstance()->start([app, guard, then = std::move(then)]() mutable {
        ProcessMemoryFile::Trim();
        if (!app) {
            return;
        }
        QMetaObject::invokeMethod(
            app,
            [guard = std::move(guard), then = std::move(then)] {
                if (*guard) {
                    then();
                }
            },
            Qt::QueuedConnection);
    });
    if (app) {
        // What the deferred deletions free afterwards goes back once things are quiet.
        ProcessMemoryFile::RestartSettleTimer();
    }
}

long long ProcessMemory::HeapInUse()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}

void ProcessMemory::SetTrimmer(std::function<void()> trimmer)
{
    std::lock_guard<std::mutex> locker(ProcessMemoryFile::g_trimmerLock);
    ProcessMemoryFile::g_trimmer = std::move(trimmer);
}

void ProcessMemory::SetSettleMs(int ms)
{
    ProcessMemoryFile::g_settleMs = ms;
}
