// The timeline window's two costs of a busy day, each beside a reference in the same run:
//
// - LoadDayBack: a day reply of 16 camera channels, about 1,500 recordings each and a full
//   event map (every other 5-second slot an event), read into the channels (recordings, event
//   spans, filtered lists; with "Show Events Only" also the event pieces) and drawn into the
//   bars; beside it jsoncpp parsing the same text alone. The window reads the reply on a worker
//   and draws on the GUI thread: the time of these two is the GUI thread's CPU time from the
//   reply's hand-over until the bars are drawn (the reply is parsed before on a thread of its
//   own, as the request layer's parse thread does, and not counted); "off_gui_ms" is the CPU time the other threads
//   spent meanwhile (the read and the freeing of the former lists), so that both shares show.
// - DrawTimelineBar: the bars of that day at each zoom level (0 the whole day .. 5 one hour),
//   filled and painted into an image; beside it bare QPainter::fillRect of the same spans (every
//   channel's recordings and events in the window, mapped to the bar's rows) into a QImage of the
//   bar's size.
//
// The window runs offscreen without a server: the layout comes through the layout store's
// reply handler and the day through the window's reply handler. After the table the CPU-time
// ratio of each pair is printed.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatioReporter.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/timeline/LoadDayInfo.h"
#include "apps/timeline/TimelineWidget.h"
#include "apps/timeline/TlTimeScale.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvTimelineBar.h"
#include "player/BorvVideoOutTimer.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "skin/UiEnvironment.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "widget/scroll/BorvScrollBar.h"

namespace {

constexpr int kChannels = 16;
constexpr int kRecordingsPerChannel = 1515;
constexpr int kDaySeconds = 86400;

TimelineWidget *g_window = nullptr;
TimelineWidget *g_eventsWindow = nullptr;
std::string g_reply;

std::string MakeReply(qint64 day)
{
    Json::Value cameras(Json::arrayValue);
    Json::Value entries(Json::arrayValue);
    for (int c = 1; c <= kChannels; ++c) {
        Json::Value entry(Json::objectValue);
        entry["crvId"] = 0;
        entry["mountId"] = 0;
        entry["archId"] = 0;
        entry["camera_id"] = c;
        entry["blSetPrefix"] = false;
        entry["blG726LE"] = false;
        entry["filePrefix"] = "";
        Json::Value events(Json::arrayValue);
        // Newest first, as the server lists them: 50-second recordings every 57 seconds.
        for (int i = kRecordingsPerChannel - 1; i >= 0; --i) {
            Json::Value rec(Json::objectValue);
            const qint64 start = day + static_cast<qint64>(i) * 57;
            rec["id"] = c * 100000 + i;
            rec["id_on_RecServer"] = c * 100000 + i;
            rec["name"] = "cam" + std::to_string(c) + "/" + std::to_string(i) + ".mp4";
            rec["startTime"] = static_cast<Json::Int64>(start);
            rec["stopTime"] = static_cast<Json::Int64>(start + 50);
            rec["frameCount"] = 500;
            rec["is_recording"] = false;
            rec["event_size"] = 12;
            rec["img_width"] = 1920;
            rec["img_height"] = 1080;
            rec["video_type"] = 3;
            rec["audio_format"] = i % 3 ? "" : "AAC";
            rec["record_type"] = i % 5 ? 1 : 2;
            events.append(rec);
        }
        entry["total"] = kRecordingsPerChannel;
        entry["event"] = events;
        Json::Value map(Json::arrayValue);
        for (int slot = 0; slot < kDaySeconds / 5; slot += 2) {
            Json::Value on(Json::arrayValue);
            on.append(1);
            on.append(1);
            Json::Value off(Json::arrayValue);
            off.append(1);
            off.append(0);
            map.append(on);
            map.append(off);
        }
        entry["event_map"] = map;
        entries.append(entry);
    }
    cameras.append(entries);
    Json::Value data(Json::objectValue);
    data["cameras"] = cameras;
    return VTRYJson::Write(data);
}

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The reply handed over as the request layer hands it (parsed, shared), then the read awaited
// without turning the event loop (FinishDayRead blocks, which costs the GUI thread no CPU).
void LoadDay(TimelineWidget *window, benchmark::State &state, const std::string &name)
{
    const QSharedPointer<Destructible> owner(new LoadDayInfo(window->BuildContentMap(), CCF_SELECT_DATE));
    std::vector<double> gui;
    std::vector<double> offGui;
    for (auto _ : state) {
        // Parsed on a thread of its own, as the request layer's parse thread does (its memory
        // is that thread's, not the GUI thread's).
        QSharedPointer<Json::Value> data(new Json::Value);
        std::thread([&data] { VTRYJson::Parse(g_reply, *data); }).join();
        const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        window->LoadDayBack(true, data, owner);
        // The request layer frees its reference on its parse thread.
        data.reset();
        window->FinishDayRead();
        const double guiSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread;
        gui.push_back(guiSeconds * 1e3);
        offGui.push_back((CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process - guiSeconds) * 1e3);
        state.SetIterationTime(guiSeconds);
        benchmark::DoNotOptimize(window->GetViewDataList()[0].filteredRecList.size());
    }
    state.counters["recordings"] = window->GetViewDataList()[0].recList.size();
    state.counters["playable"] = window->GetViewDataList()[0].filteredRecList.size();
    state.counters["gui_ms"] = BenchRatioReporter::Median(gui);
    state.counters["off_gui_ms"] = BenchRatioReporter::Median(offGui);
    BenchRatioReporter::SetFigure(name + "/gui", BenchRatioReporter::Median(gui));
    BenchRatioReporter::SetFigure(name + "/off_gui", BenchRatioReporter::Median(offGui));
}

void BM_LoadDayBack(benchmark::State &state)
{
    LoadDay(g_window, state, "LoadDayBack");
}
BENCHMARK(BM_LoadDayBack)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadDayBackEventsOnly(benchmark::State &state)
{
    LoadDay(g_eventsWindow, state, "LoadDayBackEventsOnly");
}
BENCHMARK(BM_LoadDayBackEventsOnly)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_JsonParseReference(benchmark::State &state)
{
    std::vector<double> cpu;
    for (auto _ : state) {
        const double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        Json::Value data;
        VTRYJson::Parse(g_reply, data);
        benchmark::DoNotOptimize(data.size());
        cpu.push_back((CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread) * 1e3);
    }
    BenchRatioReporter::SetFigure("JsonParse", BenchRatioReporter::Median(cpu));
}
BENCHMARK(BM_JsonParseReference)->Iterations(8)->Unit(benchmark::kMillisecond);

void SetLevel(int level)
{
    while (g_window->GetSpanLevel() < level) {
        g_window->SlotIncreaseTimespan();
    }
    while (g_window->GetSpanLevel() > level) {
        g_window->SlotDecreaseTimespan();
    }
    g_window->GetScrollBar()->setValue(0);
}

void BM_DrawTimelineBar(benchmark::State &state)
{
    SetLevel(static_cast<int>(state.range(0)));
    BorvTimelineBar *master = g_window->GetMasterBar();
    BorvTimelineBar *focused = g_window->GetViewDataList()[0].timelineBar;
    QImage image(master->size() * 2, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        g_window->DrawTimelineBar();
        master->render(&image);
        focused->render(&image, QPoint(master->width(), 0));
    }
}
BENCHMARK(BM_DrawTimelineBar)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_FillRectReference(benchmark::State &state)
{
    const int level = static_cast<int>(state.range(0));
    const int span = TlTimeScale::Level(level, 24).spanHours * 3600;
    const BorvTimelineBar *master = g_window->GetMasterBar();
    const int rows = master->height();
    QImage image(master->size(), QImage::Format_ARGB32_Premultiplied);
    const qint64 day = g_window->GetDayStartTs();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (int c = 0; c < kChannels; ++c) {
            const TlViewData &data = g_window->GetViewDataList()[c];
            for (const TlRecInfo &r : data.recList) {
                const qint64 a = r.startTime - day;
                const qint64 b = r.stopTime - day;
                if (a >= span) {
                    break;
                }
                painter.fillRect(0, static_cast<int>(a * rows / span), 14,
                                 std::max<int>(1, static_cast<int>((b - a) * rows / span)), QColor(0xA8ABAD));
            }
            for (const RecordingMap &e : data.eventList) {
                if (e.startOffset >= span) {
                    break;
                }
                painter.fillRect(
                    0, static_cast<int>(qint64(e.startOffset) * rows / span), 14,
                    std::max<int>(1, static_cast<int>(qint64(e.endOffset - e.startOffset) * rows / span)),
                    QColor(0x4CDCFF));
            }
        }
    }
}
BENCHMARK(BM_FillRectReference)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A layout of 16 cameras, through the store's reply handler.
void InstallLayout()
{
    Json::Value layout(Json::objectValue);
    layout["id"] = 1;
    layout["name"] = "Sixteen";
    layout["type"] = 16;
    layout["appType"] = 1;
    layout["isDefault"] = true;
    layout["camGrpId"] = -1;
    layout["customPosList"] = Json::Value(Json::arrayValue);
    for (int c = 1; c <= kChannels; ++c) {
        Json::Value channel(Json::objectValue);
        channel["itemType"] = 0;
        channel["location"] = c - 1;
        channel["id"] = c;
        channel["idOnHost"] = c;
        channel["crvId"] = 0;
        channel["itemName"] = "Camera " + std::to_string(c);
        layout["Channels"].append(channel);
    }
    Json::Value data(Json::objectValue);
    data["layout"].append(layout);
    data["sortInfo"] = "name,asc";
    GlobalStore::GetLayoutInfo()->LoadTimelineLayoutListDone(true, data, Json::Value(), nullptr);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (!UiEnvironment::Init(true)) {
        fprintf(stderr, "the skin and texts could not be loaded\n");
        return 1;
    }
    AppSignaler::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    LiveviewBridge::Install();
    UserSettingMgr::CreateInstance();
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    InstallLayout();

    auto window = std::make_unique<TimelineWidget>(0, nullptr);
    window->resize(1280, 700);
    window->show();
    window->Activate();
    // The second window shows events only (the user's saved filter).
    Json::Value document;
    Json::Value filter;
    filter["recModeList"].append(1);
    filter["recModeList"].append(2);
    filter["eventList"].append(1);
    document[BorvAppFactory::GetAppClassName(APP_TIMELINE).toStdString()]["filter"] = filter;
    UserSettingMgr::GetInstance()->SetUserSetting(document);
    auto events = std::make_unique<TimelineWidget>(0, nullptr);
    events->resize(1280, 700);
    events->show();
    events->Activate();
    QCoreApplication::processEvents();
    if (window->GetChannelCount() != kChannels || events->GetChannelCount() != kChannels ||
        window->BuildContentMap().isEmpty()) {
        fprintf(stderr, "the layout was not applied\n");
        return 1;
    }
    g_window = window.get();
    g_eventsWindow = events.get();
    g_reply = MakeReply(window->GetDayStartTs());
    {
        // One load, so that the bar benchmarks draw a full day.
        QSharedPointer<Json::Value> data(new Json::Value);
        VTRYJson::Parse(g_reply, *data);
        const QSharedPointer<Destructible> owner(new LoadDayInfo(window->BuildContentMap(), CCF_SELECT_DATE));
        window->LoadDayBack(true, data, owner);
        window->FinishDayRead();
    }
    fprintf(stderr, "reply of %zu bytes\n", g_reply.size());

    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> pairs{
        {"BM_LoadDayBack/iterations:8/manual_time", "BM_JsonParseReference/iterations:8"},
        {"BM_LoadDayBackEventsOnly/iterations:8/manual_time", "BM_JsonParseReference/iterations:8"}};
    for (int level = 0; level <= 5; ++level) {
        pairs.emplace_back("BM_DrawTimelineBar/" + std::to_string(level),
                           "BM_FillRectReference/" + std::to_string(level));
    }
    BenchRatioReporter reporter(pairs);
    reporter.AddFigureRatios("Day load, median CPU per thread beside the reply's parse", "ms",
                             {{"LoadDayBack GUI thread / parse", "LoadDayBack/gui", "JsonParse"},
                              {"LoadDayBack other threads / parse", "LoadDayBack/off_gui", "JsonParse"},
                              {"LoadDayBackEventsOnly GUI thread / parse", "LoadDayBackEventsOnly/gui", "JsonParse"},
                              {"LoadDayBackEventsOnly other threads / parse", "LoadDayBackEventsOnly/off_gui",
                               "JsonParse"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_window = nullptr;
    g_eventsWindow = nullptr;
    events.reset();
    window.reset();
    UserSettingMgr::FreeInstance();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    return 0;
}
