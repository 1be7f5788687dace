// Push messages per second from the websocket to SigWebsocketUpdate: an in-process loopback
// websocket server sends batches of text frames to the client's push handler, which decodes
// each one and emits one update per member; measured for messages of 1 and of 40 members,
// beside the bare decoding and emission without the socket.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include "core/VTRYJson.h"
#include "webapi/WebSocketHandler.h"
#include "webapi/WebSocketNotifier.h"

namespace {

const int kBatch = 2000;  // messages per benchmark iteration

// Builds one push frame with the given number of members, each carrying a single camera row.
// Member names are taken from the command table in key order, going round again when the table
// runs out. The names have to stay distinct: a repeated name would overwrite its member in the
// JSON object, fewer updates would be emitted, and Run would wait for a count that is not reached.
QString MakeMessage(int members)
{
    const QMap<WEBSOCKET_MSG_CMD, QString> &table = WebSocketUtils::GetCmdMap();
    Json::Value message(Json::objectValue);
    int added = 0;
    for (auto it = table.constBegin(); added < members; ++it) {
        // Tested before it.key(), because the loop's ++it can land on the end iterator, which must
        // not be dereferenced.
        if (it == table.constEnd()) {
            it = table.constBegin();
        }
        // Entries with a key of zero or below are passed over without counting, so added grows
        // only for members really written.
        if (it.key() <= 0) {
            continue;
        }
        // Names beyond the table get a suffix; they decode as unknown commands.
        const QString name = added < table.size() - 2 ? it.value() : it.value() + QString::number(added);
        Json::Value record(Json::objectValue);
        record["updData"]["data"] = Json::Value(Json::arrayValue);
        Json::Value row(Json::objectValue);
        row["id"] = added;
        row["name"] = "camera";
        row["status"] = 1;
        record["updData"]["data"].append(row);
        message[name.toStdString()]["record"] = record;
        ++added;
    }
    return QString::fromStdString(VTRYJson::Write(message, true));
}

class Fixture
{
public:
    // Connects client and server within the process and reports whether both ends are up. Needs a
    // QCoreApplication, since the handshake runs on the event loop.
    bool Start()
    {
        // Port 0 lets the system pick a free port; serverPort() gives the real one only after
        // listen() has succeeded.
        if (!m_server.listen(QHostAddress::LocalHost, 0)) {
            return false;
        }
        QObject::connect(&m_server, &QWebSocketServer::newConnection,
                         [this]() { m_peer = m_server.nextPendingConnection(); });
        BorvConnectionInfo info;
        info.connection.host = QStringLiteral("127.0.0.1");
        info.connection.port = m_server.serverPort();
        m_notifier.Activate(info);
        QObject::connect(&m_notifier, &WebSocketNotifier::SigWebsocketUpdate,
                         [this](WEBSOCKET_MSG_CMD, const Json::Value &) { ++m_updates; });
        QEventLoop loop;
        QObject::connect(m_notifier.GetHandler(), &WebSocketHandler::SigConnected, &loop, &QEventLoop::quit);
        // The loop quits on connection or after 10 seconds, whichever comes first, so leaving it
        // proves nothing and the state is tested below.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::processEvents();
        return m_peer != nullptr && m_notifier.GetHandler()->GetSocket() &&
               m_notifier.GetHandler()->GetSocket()->state() == QAbstractSocket::ConnectedState;
    }

    // Sends count frames and runs the event loop until all their updates have been emitted.
    bool Run(const QString &message, int count, long long updatesPerMessage)
    {
        // The target is relative to the updates counted so far: 2000 frames of 40 members add
        // 80,000 to it. updatesPerMessage must equal what one frame really yields; with a larger
        // value the loop below would go on for as long as the peer stays connected.
        const long long target = m_updates + updatesPerMessage * count;
        for (int i = 0; i < count; ++i) {
            m_peer->sendTextMessage(message);
        }
        while (m_updates < target) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            if (!m_peer || m_peer->state() != QAbstractSocket::ConnectedState) {
                return false;
            }
        }
        return true;
    }

    WebSocketNotifier &Notifier() { return m_notifier; }

private:
    QWebSocketServer m_server{QStringLiteral("bench"), QWebSocketServer::NonSecureMode};
    // Not owned here: the server is the parent of the sockets it hands out.
    QWebSocket *m_peer = nullptr;
    WebSocketNotifier m_notifier{nullptr, false};
    long long m_updates = 0;
};

// Registered benchmark functions receive only the state, so main passes its fixture through this
// pointer, set before the benchmarks run.
Fixture *g_fixture = nullptr;

void BM_SocketToUpdate(benchmark::State &state)
{
    const int members = static_cast<int>(state.range(0));
    const QString message = MakeMessage(members);
    for (auto _ : state) {
        if (!g_fixture->Run(message, kBatch, members)) {
            state.SkipWithError("push socket lost");
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            break;
        }
    }
    // An item is a message, while the counter below multiplies by members to give updates.
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["updates/s"] =
        benchmark::Counter(double(state.iterations()) * kBatch * members, benchmark::Counter::kIsRate);
    state.SetLabel(QStringLiteral("%1 bytes per message").arg(message.toUtf8().size()).toStdString());
}

void BM_DecodeAndEmitOnly(benchmark::State &state)
{
    const int members = static_cast<int>(state.range(0));
    const QString message = MakeMessage(members);
    WebSocketNotifier notifier(nullptr, false);
    long long updates = 0;
    QObject::connect(&notifier, &WebSocketNotifier::SigWebsocketUpdate,
                     [&updates](WEBSOCKET_MSG_CMD, const Json::Value &) { ++updates; });
    // The handler gets its frames by direct slot calls and the notifier is never activated, so no
    // connection is involved.
    WebSocketHandler handler(&notifier);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            handler.SlotMessageReceived(message);
        }
    }
    benchmark::DoNotOptimize(updates);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

}  // namespace

// Real time, because the socket run also spends time waiting for the loopback delivery, which CPU
// time would leave out.
BENCHMARK(BM_SocketToUpdate)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DecodeAndEmitOnly)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture fixture;
    if (!fixture.Start()) {
        fprintf(stderr, "bench_PushMessages: the loopback websocket did not connect\n");
        return 1;
    }
    g_fixture = &fixture;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
