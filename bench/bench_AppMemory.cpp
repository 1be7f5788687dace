// What an app's window leaves behind: every app of the main menu opened and closed 20 times through
// the window manager against the simulator (signed in as an administrator), each opening until the
// window has been quiet for 300 ms, each closing until its deferred deletions are done and the loop
// is quiet again. After the first closing and after the last, the heap in use (glibc's count of the
// blocks the program holds), the resident memory (once the free pages of every arena went back to
// the system, as the client's settled round does) and the QObjects made since the first closing
// that are still alive, by class. A window that leaves a timer, a model, a cache entry or a window
// of its own behind at each opening shows as objects left and a heap that grows with the openings;
// memory kept once (a cache filled by the first opening, a style's first pictures) is not counted.
// Beside them, what the process holds of the system at the same two points: its threads, its open
// file descriptors by kind (socket, pipe, eventfd, a file's path), the GUI thread's running timers
// and the child processes that run (a web engine's helpers); a second table names, per window, what
// grew (a thread or pool not joined, a socket not closed, a timer left running on a parentless
// object). Beside each app, a bare window that asks the camera list and lists its names, opened and
// closed the same way in the same run. Runs on the offscreen platform; the table is printed at the
// end. `--openings <n>` changes the count; `--only <name>` runs one window (the camera editor and a
// recording's player come after the apps); `--classes <n>` names n classes a row (4); `--busy`
// prints, for each window, the receivers of the timer events of its first opening, after its first
// 300 ms (what keeps a window that is never quiet awake). Last, the GUI thread's wake-ups at rest
// once every window has been opened and closed, beside the same process at rest after the sign-in,
// before the first window (spans of `--rest-s` seconds, 10; BenchRestSpan.h). Heap profiling, run
// by hand: `--exit-at-end` ends the process outright once the table is printed, so that a heap
// profiler (heaptrack) sees as left what the windows held at that point; two runs of one app with
// different counts, compared (`heaptrack_print -d`), name what each opening adds.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMap>
#include <QMovie>
#include <QPointer>
#include <QStandardItemModel>
#include <QThread>
#include <QVBoxLayout>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <json/json.h>

#include "BenchSimApps.h"
#include "BenchRestSpan.h"
#include "BenchSignedInMain.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/notify/msglist/TaskQueueMessageWidget.h"
#include "platform/ProcessMemory.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/LiveObjects.h"
#include "tests/common/PeakMemory.h"
#include "tests/common/ProcessResources.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

namespace {

FakeMainDialog *g_dialog = nullptr;
int g_openings = 20;
// How many classes a row names (`--classes <n>`).
int g_classesShown = 4;
bool g_busy = false;

// Counts the timer events by their receiver's class.
class TimerCounter : public QObject
{
public:
    QMap<QString, int> counts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++counts[QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char('/') +
                     watched->objectName() + QStringLiteral(" in ") +
                     QString::fromLatin1(watched->parent() ? watched->parent()->metaObject()->className() : "none")];
        return QObject::eventFilter(watched, event);
    }
};

constexpr double kQuietMs = 300;

// Steps of the event loop until none has done anything for kQuietMs (10 s at most).
void RunUntilQuiet()
{
    QElapsedTimer limit;
    limit.start();
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.nsecsElapsed() / 1e6 < kQuietMs && limit.elapsed() < 10000) {
        QElapsedTimer step;
        step.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (step.nsecsElapsed() / 1e6 > 0.05)
            quiet.restart();
        QThread::usleep(200);
    }
}

struct Figures
{
    long long heap = 0;
    long long rssKiB = 0;
    ProcessResources::Reading held;
};

Figures Measure()
{
    RunUntilQuiet();
    malloc_trim(0);
    return {ProcessMemory::HeapInUse(), PeakMemory::ResidentKiB(), ProcessResources::Take()};
}

struct Row
{
    std::string name;
    Figures first;
    Figures last;
    int objectsLeft = 0;
    QString classesLeft;
};

std::vector<Row> g_rows;

// The most frequent classes left, "QTimer x19, QStandardItemModel x19".
QString ClassesLeft(const QMap<QString, int> &left)
{
    std::vector<std::pair<int, QString>> byCount;
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        byCount.emplace_back(it.value(), it.key());
    std::sort(byCount.begin(), byCount.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList names;
    for (size_t i = 0; i < byCount.size() && i < size_t(g_classesShown); ++i)
        names << QStringLiteral("%1 x%2").arg(byCount[i].second).arg(byCount[i].first);
    return names.join(QStringLiteral(", "));
}

template <typename Open, typename Close>
void OpenCloseRounds(benchmark::State &state, const std::string &name, Open open, Close close)
{
    for (auto _ : state) {
        Row row;
        row.name = name;
        if (!open()) {
            state.SkipWithError("the window did not open");
            return;
        }
        if (g_busy) {
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 300)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            TimerCounter counter;
            qApp->installEventFilter(&counter);
            wait.restart();
            while (wait.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            qApp->removeEventFilter(&counter);
            std::printf("%s: timer events in 2 s:\n", name.c_str());
            for (auto it = counter.counts.cbegin(); it != counter.counts.cend(); ++it)
                std::printf("  %5d %s\n", it.value(), qPrintable(it.key()));
            // The animations running (a movie's timer has no parent), with the widgets they are in.
            for (QWidget *top : QApplication::topLevelWidgets()) {
                for (QMovie *movie : top->findChildren<QMovie *>()) {
                    if (movie->state() != QMovie::Running)
                        continue;
                    QStringList chain;
                    for (QObject *at = movie->parent(); at; at = at->parent())
                        chain << QString::fromLatin1(at->metaObject()->className());
                    std::printf("  running movie %s in %s\n", qPrintable(movie->fileName()),
                                qPrintable(chain.join(QStringLiteral(" < "))));
                }
            }
        }
        RunUntilQuiet();
        close();
        row.first = Measure();
        LiveObjects::Mark();
        for (int i = 1; i < g_openings; ++i) {
            open();
            RunUntilQuiet();
            close();
            RunUntilQuiet();
        }
        row.last = Measure();
        const QMap<QString, int> left = LiveObjects::LeftSinceMark();
        for (int count : left)
            row.objectsLeft += count;
        row.classesLeft = ClassesLeft(left);
        state.counters["heapGrowthKiB"] = double(row.last.heap - row.first.heap) / 1024.0;
        state.counters["rssGrowthKiB"] = double(row.last.rssKiB - row.first.rssKiB);
        state.counters["objectsLeft"] = row.objectsLeft;
        state.counters["threadsGrown"] = ProcessResources::Reading::Total(row.last.held.threads) -
                                         ProcessResources::Reading::Total(row.first.held.threads);
        state.counters["fdsGrown"] = ProcessResources::Reading::Total(row.last.held.fds) -
                                     ProcessResources::Reading::Total(row.first.held.fds);
        state.counters["timersGrown"] = ProcessResources::Reading::Total(row.last.held.timers) -
                                        ProcessResources::Reading::Total(row.first.held.timers);
        state.counters["childrenGrown"] = ProcessResources::Reading::Total(row.last.held.children) -
                                          ProcessResources::Reading::Total(row.first.held.children);
        g_rows.push_back(row);
    }
}

void OpenCloseApp(benchmark::State &state, BORV_APP type, const std::string &name)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    BorvAppWindow *app = nullptr;
    auto open = [&]() -> bool {
        app = qobject_cast<BorvAppWindow *>(windows->CreateApp(g_dialog->GetScreen(0), type, 0, nullptr));
        if (!app)
            return false;
        app->Show(nullptr);
        if (auto *messages = qobject_cast<TaskQueueMessageWidget *>(app))
            messages->Load(true);
        return true;
    };
    auto close = [&]() {
        if (app)
            windows->CloseApp(app);
        app = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    OpenCloseRounds(state, name, open, close);
}

// Steps of the event loop until done() holds (10 s at most); false when it never does.
template <typename Done>
bool RunUntil(Done done)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::usleep(200);
    }
    return done();
}

// The Edit Camera window on the simulator's first camera, made as the camera list makes it.
void CameraEditor(benchmark::State &state)
{
    QPointer<FullCameraEdit> editor;
    auto open = [&]() -> bool {
        editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
        editor->InitUi();
        editor->SetCamId(1);
        editor->SetCrvId(0);
        editor->Refresh();
        editor->Show(nullptr);
        return true;
    };
    auto close = [&]() {
        if (editor)
            editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    OpenCloseRounds(state, "camera editor", open, close);
}

// A recording played from the recordings app's list, as its Play button does: the player's
// window and the recordings app both closed at each round.
void RecordingPlayer(benchmark::State &state)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    RecWidget *app = nullptr;
    auto players = [windows] { return windows->RetrieveAppListByType(APP_RECORDING_PLAYER, 0); };
    auto open = [&]() -> bool {
        app = qobject_cast<RecWidget *>(windows->CreateApp(g_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
        if (!app)
            return false;
        app->Show(nullptr);
        RecListWidget *list = app->GetListTab();
        if (!RunUntil([list] { return list->GetModel()->rowCount() > 2; }))
            return false;
        QAbstractItemView *view = list->GetCurrentView();
        if (!view)
            return false;
        // A finished recording (the newest two are still being recorded).
        view->selectionModel()->select(list->GetModel()->index(2, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        list->SlotPlayRec();
        return RunUntil([&players] { return !players().isEmpty(); });
    };
    auto close = [&]() {
        for (BorvAppWindow *player : players())
            windows->CloseApp(player);
        if (app)
            windows->CloseApp(app);
        app = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    OpenCloseRounds(state, "recording player", open, close);
}

// The reference: a plain window that asks the camera list and lists the names.
void BareWindow(benchmark::State &state)
{
    QWidget *window = nullptr;
    auto open = [&]() -> bool {
        window = new QWidget(g_dialog, Qt::Window);
        auto *layout = new QVBoxLayout(window);
        auto *list = new QListWidget(window);
        layout->addWidget(list);
        window->resize(800, 600);
        window->show();
        AskCameraNames(list);
        return true;
    };
    auto close = [&]() {
        window->deleteLater();
        window = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    OpenCloseRounds(state, "bare window", open, close);
}

struct AppRow
{
    BORV_APP type;
    const char *name;
};

// The apps of the main menu.
const std::vector<AppRow> kApps = {
    {APP_CAMERA, "camera list"},       {APP_USER, "users"},
    {APP_ACTION_RULE, "action rules"}, {APP_LOG, "logs"},
    {APP_APP_CENTER, "application centre"}, {APP_AXIS_ACS_CTRLER, "door access"},
    {APP_DESKTOP_NOTIFY, "task messages"}, {APP_SYSTEM, "system"},
    {APP_IO_MODULE, "I/O modules"},    {APP_IP_SPEAKER, "IP speakers"},
    {APP_HOME_MODE, "home mode"},      {APP_CLIENT, "client management"},
    {APP_LIVEVIEW, "live view"},       {APP_TIMELINE, "timeline"},
    {APP_CAMERA_GROUP, "camera groups"}, {APP_EVENT, "recordings"},
    {APP_EMAP, "e-maps"},              {APP_SNAPSHOT, "snapshots"},
    {APP_NOTIFICATION, "notifications"}, {APP_AUDIO_PATTERN, "audio patterns"},
    {APP_CMS, "central management"},   {APP_LMX, "boxes"},
    {APP_SMART_SEARCH, "smart search"}, {APP_TRANSACTIONS, "transactions"},
    {APP_HELP_BROWSER, "help"},        {APP_VIDEO_ANALYTICS, "video analytics"},
    {APP_ARCHIVING, "archiving"},      {APP_DUAL_AUTH, "dual authentication"},
    {APP_YOUTUBE_LIVE, "live broadcast"}, {APP_TIME_LAPSE, "time lapse"}};

void PrintTable()
{
    std::printf("\nAfter the first closing and after %d openings in all (heap in use, resident memory; "
                "objects made after the first closing still alive)\n",
                g_openings);
    std::printf("%-22s %10s %10s %10s %10s %10s %8s  %s\n", "window", "heap MiB", "heap +KiB", "per open",
                "RSS MiB", "RSS +KiB", "objects", "classes left");
    for (const Row &row : g_rows) {
        const double growth = double(row.last.heap - row.first.heap) / 1024.0;
        std::printf("%-22s %10.1f %10.0f %10.1f %10.1f %10lld %8d  %s\n", row.name.c_str(),
                    double(row.first.heap) / (1024.0 * 1024.0), growth, growth / std::max(1, g_openings - 1),
                    double(row.first.rssKiB) / 1024.0, row.last.rssKiB - row.first.rssKiB, row.objectsLeft,
                    qPrintable(row.classesLeft));
    }
    std::printf("\nThreads, open file descriptors, the GUI thread's running timers and the child processes after "
                "the first closing and after %d openings in all\n",
                g_openings);
    std::printf("%-22s %8s %6s %8s %6s %8s %6s %8s %6s  %s\n", "window", "threads", "+", "fds", "+", "timers", "+",
                "children", "+", "what grew");
    using ProcessResources::Reading;
    for (const Row &row : g_rows) {
        const Reading &first = row.first.held;
        const Reading &last = row.last.held;
        std::printf("%-22s %8d %6d %8d %6d %8d %6d %8d %6d  %s\n", row.name.c_str(), Reading::Total(first.threads),
                    Reading::Total(last.threads) - Reading::Total(first.threads), Reading::Total(first.fds),
                    Reading::Total(last.fds) - Reading::Total(first.fds), Reading::Total(first.timers),
                    Reading::Total(last.timers) - Reading::Total(first.timers), Reading::Total(first.children),
                    Reading::Total(last.children) - Reading::Total(first.children),
                    qPrintable(ProcessResources::Grown(first, last).join(QStringLiteral(", "))));
    }
    if (!g_rows.empty()) {
        // What stays at rest once every window is closed: what a leak would add to.
        const Reading &end = g_rows.back().last.held;
        const Reading none;
        std::printf("At the end: %s\n", qPrintable(ProcessResources::Grown(none, end).join(QStringLiteral(", "))));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // Before the application object, so that the running timers of every object are counted.
    if (!LiveObjects::Start()) {
        std::fprintf(stderr, "bench_AppMemory: Qt's object hooks are taken\n");
        return 1;
    }
    BenchSignedInMain bench(argc, argv, "bench_AppMemory");
    if (!bench.Start())
        return 1;
    SimServer &sim = bench.Sim();
    const QStringList args = QCoreApplication::arguments();
    const int openingsAt = args.indexOf(QStringLiteral("--openings"));
    if (openingsAt > 0 && openingsAt + 1 < args.size())
        g_openings = std::max(2, args.at(openingsAt + 1).toInt());
    g_busy = args.contains(QStringLiteral("--busy"));
    const int classesAt = args.indexOf(QStringLiteral("--classes"));
    if (classesAt > 0 && classesAt + 1 < args.size())
        g_classesShown = std::max(1, args.at(classesAt + 1).toInt());
    const int onlyAt = args.indexOf(QStringLiteral("--only"));
    const QString only = onlyAt > 0 && onlyAt + 1 < args.size() ? args.at(onlyAt + 1) : QString();
    const int restAt = args.indexOf(QStringLiteral("--rest-s"));
    const int restMs = 1000 * (restAt > 0 && restAt + 1 < args.size() ? std::max(1, args.at(restAt + 1).toInt()) : 10);
    FakeMainDialog dialog({QRect(0, 0, 1280, 800)}, 30);
    OpenAppsDesktop(dialog);
    g_dialog = &dialog;
    RestSpan::Counter rest;
    RunUntilQuiet();
    const RestSpan::Span signedIn = rest.Measure(restMs);

    benchmark::RegisterBenchmark("OpenClose/bare window", BareWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
    for (const AppRow &entry : kApps) {
        if (!only.isEmpty() && only != QLatin1String(entry.name))
            continue;
        const BORV_APP type = entry.type;
        const std::string name = entry.name;
        benchmark::RegisterBenchmark(("OpenClose/" + name).c_str(),
                                     [type, name](benchmark::State &state) { OpenCloseApp(state, type, name); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    if (only.isEmpty() || only == QLatin1String("camera editor"))
        benchmark::RegisterBenchmark("OpenClose/camera editor", CameraEditor)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    if (only.isEmpty() || only == QLatin1String("recording player"))
        benchmark::RegisterBenchmark("OpenClose/recording player", RecordingPlayer)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    RunUntilQuiet();
    const RestSpan::Span afterAll = rest.Measure(restMs);
    std::printf("\nThe GUI thread at rest\n");
    RestSpan::PrintSpan("after the sign-in", signedIn);
    RestSpan::PrintSpan("after every window", afterAll);
    if (args.contains(QStringLiteral("--exit-at-end"))) {
        std::fflush(stdout);
        _exit(0);
    }
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    return 0;
}
