// Journal lines per second: an accepted line (formatted, appended and on disk) and a dropped
// line (more verbose than its category's level), next to spdlog's synchronous basic file
// logger writing the same lines. And the journal at rest: with every category at debug level,
// the timer events this process's event loop delivers in three seconds after the last line,
// per second ("rest_wakeups_per_s"), beside the same wait with the journal switched off.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>

#include "core/JournalConfigurer.h"
#include "core/JournalSender.h"
#include "core/JournalUtils.h"
#include "platform/SharedSegment.h"

namespace {

QTemporaryDir *g_folder = nullptr;
QString g_identifier;

void StartJournal()
{
    const QString identifier = g_identifier =
        QStringLiteral("bench-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    JournalConfigurer setup(nullptr, identifier);
    setup.SetLogPath(g_folder->path());
    setup.SetTimeUnit(JOURNAL_TIME_UNIT_MILLISECOND);
    setup.SetLevel(LOG_CATEG_ALL, LOG_LEVEL_NOTICE);
    setup.SetEnable(true);
    JournalSender::CreateInstance(identifier);
}

void BM_JournalAccepted(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_ERROR, "Request [%s] failed, code [%d]", "GetCameraList", ++i);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_JournalDropped(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "Request [%s] failed, code [%d]", "GetCameraList", ++i);
    }
    state.SetItemsProcessed(state.iterations());
}

std::shared_ptr<spdlog::logger> SpdLogger()
{
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::basic_logger_mt("bench",
                                         (g_folder->path() + QStringLiteral("/spdlog.log")).toStdString());
        // The same prefix fields as a journal line; flushed on every line like the journal.
        l->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%t] [webapi/%l] %s:%#:%!(): %v");
        l->set_level(spdlog::level::info);
        l->flush_on(spdlog::level::trace);
        return l;
    }();
    return logger;
}

void BM_SpdlogAccepted(benchmark::State &state)
{
    auto logger = SpdLogger();
    int i = 0;
    for (auto _ : state) {
        SPDLOG_LOGGER_ERROR(logger, "Request [{}] failed, code [{}]", "GetCameraList", ++i);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SpdlogDropped(benchmark::State &state)
{
    auto logger = SpdLogger();
    int i = 0;
    for (auto _ : state) {
        logger->debug("Request [{}] failed, code [{}]", "GetCameraList", ++i);
    }
    state.SetItemsProcessed(state.iterations());
}

// Counts the timer events the event loop delivers to any object of the process.
class TimerCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        return false;
    }
};

double WakeupsPerSecondAtRest()
{
    TimerCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    QCoreApplication::instance()->removeEventFilter(&counter);
    return counter.count * 1000.0 / clock.elapsed();
}

void SetJournalEnabled(bool enabled)
{
    JournalConfigurer setup(nullptr, g_identifier);
    setup.SetLogPath(g_folder->path());
    setup.SetLevel(LOG_CATEG_ALL, LOG_LEVEL_DEBUG3);
    setup.SetEnable(enabled);
    // The sender reads the shared configuration when its own polling finds it changed.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

void BM_JournalAtRest(benchmark::State &state)
{
    SetJournalEnabled(true);
    VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG, "the last line before the rest");
    for (auto _ : state) {
        state.SetIterationTime(3);
        state.counters["rest_wakeups_per_s"] = WakeupsPerSecondAtRest();
    }
}

void BM_JournalOffAtRestReference(benchmark::State &state)
{
    SetJournalEnabled(false);
    for (auto _ : state) {
        state.SetIterationTime(3);
        state.counters["rest_wakeups_per_s"] = WakeupsPerSecondAtRest();
    }
    SetJournalEnabled(true);
}

BENCHMARK(BM_JournalAccepted);
BENCHMARK(BM_SpdlogAccepted);
BENCHMARK(BM_JournalDropped);
BENCHMARK(BM_SpdlogDropped);
BENCHMARK(BM_JournalAtRest)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_JournalOffAtRestReference)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    g_folder = &folder;
    StartJournal();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    JournalSender::FreeInstance();
    QFile::remove(SharedSegment::KeyFilePath(JournalUtils::GetJournalSharedMemoryKey(g_identifier)));
    spdlog::shutdown();
    return 0;
}
