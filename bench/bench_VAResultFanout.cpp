// Analytics result fan-out: an in-process loopback websocket server plays the stream service
// for 16 cameras and sends one second of results (25 binary frames a camera, a people count and
// two boxes each) per iteration; the result channel (VAWebSocketNotifier, one VAWebSocketHandler
// a camera shared by two registered clients, each frame parsed once and given to both) beside a
// bare QWebSocket a camera with a jsoncpp reader handing the parsed frame to two receivers, on the
// same frames in the same run. Real time per second of results; the ratio (channel / bare) is
// printed after the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QList>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "core/VTRYJson.h"
#include "desktop/VAWebSocketHandler.h"
#include "desktop/VAWebSocketNotifier.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"

namespace {

const int kCameras = 16;
const int kFramesPerSecond = 25;

// The content depends only on the camera and frame numbers, so both benchmarks get the same bytes.
// The frame ids of one burst run from 0 to 24 * 40 = 960, and the integer division makes peopleOut
// 3 for frame 7.
QByteArray Frame(int camera, int frame)
{
    Json::Value message(Json::objectValue);
    message["taskId"] = 80 + camera;
    message["frameId"] = frame * 40;
    message["analyzeTimeUs"] = 1200;
    Json::Value count(Json::objectValue);
    count["type"] = 1;
    count["peopleIn"] = frame;
    count["peopleOut"] = frame / 2;
    // The member does not exist yet: jsoncpp creates it as null, and the first append turns it
    // into an array.
    message["result"].append(count);
    for (int i = 0; i < 2; ++i) {
        Json::Value box(Json::objectValue);
        box["type"] = 0;
        box["colorId"] = 1;
        box["points"] = "0.1,0.2,0.3,0.2,0.3,0.5,0.1,0.5";
        message["result"].append(box);
    }
    return QByteArray::fromStdString(VTRYJson::Write(message, true));
}

// The stream service: keeps every socket that connects and sends bursts to all of them.
class Server
{
public:
    bool Start()
    {
        // Port 0 lets the system pick a free port, so Port() is meaningful only after Start() has
        // succeeded.
        if (!m_server.listen(QHostAddress::LocalHost, 0)) {
            return false;
        }
        QObject::connect(&m_server, &QWebSocketServer::newConnection, [this]() {
            // Takes everything that is pending, until nextPendingConnection() returns null.
            while (QWebSocket *peer = m_server.nextPendingConnection()) {
                m_peers.append(peer);
            }
        });
        return true;
    }
    int Port() const { return m_server.serverPort(); }
    // Waits until count sockets are connected.
    bool WaitFor(int count)
    {
        // Server and clients share this thread, so connections are accepted only while events are
        // processed here. The limit of 1000 turns keeps a failed connection from hanging the run.
        for (int i = 0; i < 1000 && m_peers.size() < count; ++i) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        return m_peers.size() >= count;
    }
    void CloseAll()
    {
        for (QWebSocket *peer : qAsConst(m_peers)) {
            peer->close();
            peer->deleteLater();
        }
        // The list has to be empty for the next benchmark: 16 old entries would satisfy its
        // WaitFor(16) before a single new socket had connected.
        m_peers.clear();
    }
    void SendSecond()
    {
        // The frame is the outer loop, so the cameras' results interleave: frame 0 goes to each
        // socket, then frame 1. Peers are numbered in the order they connected, which need not be
        // the camera order, and the modulo keeps the index valid with more than 16 peers.
        for (int f = 0; f < kFramesPerSecond; ++f) {
            for (int c = 0; c < m_peers.size(); ++c) {
                m_peers[c]->sendBinaryMessage(m_frames[c % kCameras][f]);
            }
        }
    }
    // Indexed by camera, then by frame. main() fills it before the run, so writing the JSON is not
    // part of the measured time.
    std::vector<std::vector<QByteArray>> m_frames;

private:
    QWebSocketServer m_server{QStringLiteral("bench"), QWebSocketServer::NonSecureMode};
    QList<QWebSocket *> m_peers;
};

// Points to the Server that lives in main(), which sets it before the benchmarks run; nothing is
// owned here.
Server *g_server = nullptr;

// The counter is taken by reference because the message handlers raise it while events are
// processed; a copy would never reach the target. The result is false if the turns run out first.
bool RunUntil(const long long &counter, long long target)
{
    for (int i = 0; i < 100000 && counter < target; ++i) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return counter >= target;
}

void BM_ChannelFanout(benchmark::State &state)
{
    VAWebSocketNotifier::CreateInstance();
    VAWebSocketNotifier *notifier = VAWebSocketNotifier::GetInstance();
    std::vector<std::unique_ptr<QWidget>> clients;
    long long received = 0;
    for (int c = 0; c < kCameras; ++c) {
        for (int k = 0; k < 2; ++k) {
            clients.emplace_back(new QWidget);
            // Both clients of a camera register with the same identifier, so they should share one
            // handler. The check below expects 16 handlers for the 32 clients and skips the
            // benchmark otherwise.
            VAWebSocketHandler *handler = notifier->RegisterResultHandler(clients.back().get(), {0, c + 1});
            // The client is the connection's context object, so the connection ends with it. The
            // lambda writes to the local counter, which therefore has to outlive the clients.
            QObject::connect(handler, &VAWebSocketHandler::SigNewMsg, clients.back().get(),
                             [&received](const Json::Value &m) { received += m.isObject() ? 1 : 0; });
        }
    }
    if (notifier->GetResultHandlerCount() != kCameras || !g_server->WaitFor(kCameras)) {
        state.SkipWithError("the result sockets did not connect");
        return;
    }
    // Lets events left over from connecting run out before the timing starts.
    for (int i = 0; i < 200; ++i) {
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        // Each frame reaches two clients, so a burst adds 2 * 16 * 25 = 800. The target builds on
        // the current total: 800 after the first iteration, 1600 after the second.
        const long long target = received + 2LL * kCameras * kFramesPerSecond;
        g_server->SendSecond();
        if (!RunUntil(received, target)) {
            state.SkipWithError("frames lost");
            break;
        }
    }
    // Counts frames sent, 400 per iteration, and not the 800 deliveries.
    state.SetItemsProcessed(state.iterations() * kCameras * kFramesPerSecond);
    // The clients go first, then the notifier, then what was queued with deleteLater(); the server
    // drops its ends last.
    clients.clear();
    VAWebSocketNotifier::FreeInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_server->CloseAll();
}
BENCHMARK(BM_ChannelFanout)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BareSocketFanout(benchmark::State &state)
{
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    long long received = 0;
    const QString url = QStringLiteral("ws://127.0.0.1:%1/vtry_webstream_task/").arg(g_server->Port());
    for (int c = 0; c < kCameras; ++c) {
        sockets.emplace_back(new QWebSocket);
        QObject::connect(sockets.back().get(), &QWebSocket::binaryMessageReceived,
                         [&received](const QByteArray &b) {
                             // Builder and reader are made anew for each frame, so their
                             // construction belongs to the reference's time.
                             Json::CharReaderBuilder builder;
                             std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
                             Json::Value value;
                             std::string errors;
                             if (reader->parse(b.constData(), b.constData() + b.size(), &value, &errors) &&
                                 value.isObject()) {
                                 for (int k = 0; k < 2; ++k) {  // two receivers
                                     // Copying a Json::Value copies the whole tree, so each
                                     // receiver here pays for its own copy of the frame.
                                     const Json::Value copy = value;
                                     received += copy.isObject() ? 1 : 0;
                                 }
                             }
                         });
        // open() only starts the handshake, which completes while WaitFor() processes events. The
        // paths end in 1 to 16.
        sockets.back()->open(QUrl(url + QString::number(c + 1)));
    }
    if (!g_server->WaitFor(kCameras)) {
        state.SkipWithError("the bare sockets did not connect");
        return;
    }
    for (int i = 0; i < 200; ++i) {
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        const long long target = received + 2LL * kCameras * kFramesPerSecond;
        g_server->SendSecond();
        if (!RunUntil(received, target)) {
            state.SkipWithError("frames lost");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCameras * kFramesPerSecond);
    // Destroys the sockets while the counter their lambdas write to still exists; it was declared
    // after them and would otherwise be gone first.
    sockets.clear();
    g_server->CloseAll();
}
// MinTime() and UseRealTime() become part of the reported name as "/min_time:2.000/real_time". The
// pair in main() spells that out, so a change here has to be repeated there.
BENCHMARK(BM_BareSocketFanout)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char **argv)
{
    // Qt requires this attribute to be set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Server server;
    if (!server.Start()) {
        return 1;
    }
    server.m_frames.resize(kCameras);
    for (int c = 0; c < kCameras; ++c) {
        for (int f = 0; f < kFramesPerSecond; ++f) {
            server.m_frames[c].push_back(Frame(c, f));
        }
    }
    g_server = &server;
    GlobalStore::InitGlobalStore();
    // Comes after Start(), since the port is not known before, and ahead of the run, in which the
    // notifier's sockets have to reach this server.
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), server.Port(),
                                                    QStringLiteral("bench"), false, QString(), QString());
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_ChannelFanout/min_time:2.000/real_time", "BM_BareSocketFanout/min_time:2.000/real_time"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
