// Time to the first picture of a live camera: a live view cell plays the simulator's live
// 1080p25 H.264 stream over the websocket path on loopback, from PlayVideo to the first frame the
// cell paints (its repaint tick took a processed picture), with key pictures every 1 s and
// every 2 s; each start joins the stream at another point of the GOP (0, 1/4, 1/2, 3/4 of it),
// so that the decoder waits for the next key picture. Beside it, in the same run and on the same
// streams, a bare client: a QWebSocket whose binary messages go, header cut off, straight into
// libavcodec's H.264 decoder, until its first decoded picture.
//
// Reported per benchmark: the mean (real time, manual), the slowest start ("max_ms") and the
// goal of one GOP plus 100 ms ("goal_ms"), and how many starts stayed within it. After the
// table, the cell's mean and slowest start are printed beside the bare client's, with their
// ratio.
#include <benchmark/benchmark.h>
#include <json/json.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchRatioReporter.h"
#include "desktop/AppSignaler.h"
#include "media/EngineInit.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvLiveviewView.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutChnConf.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/MainDialogBase.h"

namespace {

SimServer *g_sim = nullptr;
QString g_sid;
constexpr int kFps = 25;

bool MakeClip(int camId, int gopFrames)
{
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = camId;
    recipe["video"] = "h264";
    recipe["width"] = 1920;
    recipe["height"] = 1080;
    recipe["fps"] = kFps;
    recipe["gop"] = gopFrames;
    recipe["seconds"] = 4;
    return g_sim->Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool();
}

// The next live stream joins at this point of the GOP (quarter 0 to 3).
void JoinAt(int gopFrames, int quarter)
{
    Json::Value body(Json::objectValue);
    body["live_from_ms"] = gopFrames * 1000 / kFps * quarter / 4;
    g_sim->Control("POST", QStringLiteral("/__sim/webstream/switch"), body);
}

void Report(benchmark::State &state, const char *client, double totalMs, double maxMs, int within, int starts,
            int gopFrames)
{
    const std::string key = std::string(client) + "/" + std::to_string(gopFrames);
    if (starts > 0) {
        // Figures of the ratio lines (milliseconds): "<client>/<gop frames>/<mean|max>".
        BenchRatioReporter::SetFigure(key + "/mean", totalMs / starts);
        BenchRatioReporter::SetFigure(key + "/max", maxMs);
    }
    state.counters["max_ms"] = maxMs;
    state.counters["goal_ms"] = gopFrames * 1000.0 / kFps + 100;
    state.counters["within_goal"] = within;
    state.counters["starts"] = starts;
}

sMediaInfo LiveInfo(int camId)
{
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.cameraId = camId;
    info.cameraName = QStringLiteral("bench");
    info.videoType = VIDEO_TYPE_H264;
    info.websocket = true;
    info.lvInfo.status = 1;
    info.streamInfo.profileToStm[CAM_PROFILE_HIGH] = 1;
    info.streamInfo.stmProfiles[1] = StreamProfile{1, 1920, 1080, kFps, QString()};
    return info;
}

void BM_PlayerFirstFrame(benchmark::State &state)
{
    const int gopFrames = static_cast<int>(state.range(0));
    const int camId = gopFrames == kFps ? 1 : 2;
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    // A live view cell plays the channel of its layout cell.
    LayoutChnConf channel;
    static_cast<sMediaInfo &>(channel) = LiveInfo(camId);
    qobject_cast<BorvLiveviewView *>(view.get())->SetChannelConf(&channel);
    view->resize(960, 560);
    view->show();
    QCoreApplication::processEvents();
    double totalMs = 0;
    double maxMs = 0;
    int within = 0;
    int starts = 0;
    for (auto _ : state) {
        JoinAt(gopFrames, starts % 4);
        BorvVideoOutWidget *vo = view->GetPlayer()->GetVoWidget();
        QElapsedTimer timer;
        timer.start();
        view->PlayVideo(LiveInfo(camId));
        // Checked every 5 ms from a timer: the wait sleeps between checks (a processEvents loop
        // with a time limit would spin and take the CPU the decoder needs).
        QEventLoop wait;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &wait, [&] {
            if (!vo->GetPaintedOutputFrame().m_image.isNull() || timer.elapsed() >= 20000) {
                wait.quit();
            }
        });
        check.start(5);
        wait.exec();
        const double ms = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000);
        totalMs += ms;
        maxMs = qMax(maxMs, ms);
        within += ms <= gopFrames * 1000.0 / kFps + 100 ? 1 : 0;
        ++starts;
        view->StopVideo();
        FunctionBase::WaitForAllJobs();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Report(state, "cell", totalMs, maxMs, within, starts, gopFrames);
}
BENCHMARK(BM_PlayerFirstFrame)->Arg(25)->Arg(50)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// The bare client: QWebSocket messages, header cut off, into libavcodec until a picture.
void BM_BareWsAvcodecFirstFrameReference(benchmark::State &state)
{
    const int gopFrames = static_cast<int>(state.range(0));
    const int camId = gopFrames == kFps ? 1 : 2;
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    double totalMs = 0;
    double maxMs = 0;
    int within = 0;
    int starts = 0;
    for (auto _ : state) {
        JoinAt(gopFrames, starts % 4);
        AVCodecContext *context = avcodec_alloc_context3(codec);
        avcodec_open2(context, codec, nullptr);
        AVPacket *packet = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        QElapsedTimer timer;
        timer.start();
        QWebSocket socket;
        QEventLoop loop;
        bool decoded = false;
        QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &loop, [&](const QByteArray &message) {
            if (decoded || message.size() < 4) {
                return;
            }
            const quint32 end = (quint8(message[0]) << 24) | (quint8(message[1]) << 16) | (quint8(message[2]) << 8) |
                                quint8(message[3]);
            if (end > quint32(message.size()) || !message.mid(4, int(end) - 4).contains("mediaType=1")) {
                return;
            }
            // The configuration blocks and the picture are all Annex B: the decoder takes them as one.
            QByteArray data = message.mid(int(end));
            packet->data = reinterpret_cast<uint8_t *>(data.data());
            packet->size = data.size();
            if (avcodec_send_packet(context, packet) == 0 && avcodec_receive_frame(context, frame) == 0) {
                decoded = true;
                loop.quit();
            }
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/vtry_webstream_task/?camId=%2&stmSrc=0")
                                         .arg(g_sim->Port())
                                         .arg(camId)));
        request.setRawHeader("Cookie", QStringLiteral("id=%1").arg(g_sid).toUtf8());
        socket.open(request);
        loop.exec();
        const double ms = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000);
        totalMs += ms;
        maxMs = qMax(maxMs, ms);
        within += ms <= gopFrames * 1000.0 / kFps + 100 ? 1 : 0;
        ++starts;
        socket.close();
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
    }
    Report(state, "bare", totalMs, maxMs, within, starts, gopFrames);
}
BENCHMARK(BM_BareWsAvcodecFirstFrameReference)
    ->Arg(25)
    ->Arg(50)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    UTIL_Init();
    SimServer sim;
    if (!sim.Start()) {
        fprintf(stderr, "the simulator did not start: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    Json::Value account(Json::objectValue);
    account["account"] = "admin";
    g_sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    if (g_sid.isEmpty() || !MakeClip(1, kFps) || !MakeClip(2, 2 * kFps)) {
        fprintf(stderr, "the simulator could not sign in or make its clips\n");
        return 1;
    }
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(), g_sid, false, QString(),
                                                    QString());
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    std::unique_ptr<MainDialogBase> dialog(new MainDialogBase());
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter;
    reporter.AddFigureRatios(
        "Ratios, live view cell / bare QWebSocket and libavcodec (time; below 1 is faster):", "ms",
        {{"first picture, key every 1 s, mean", "cell/25/mean", "bare/25/mean"},
         {"first picture, key every 1 s, slowest", "cell/25/max", "bare/25/max"},
         {"first picture, key every 2 s, mean", "cell/50/mean", "bare/50/mean"},
         {"first picture, key every 2 s, slowest", "cell/50/max", "bare/50/max"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FunctionBase::WaitForAllJobs();
    dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    return 0;
}
