// Relay frame headers, the frame buffer, punch commands, the punch-server list reply and the
// socket-to-client maps of the relay library.
#include <netinet/in.h>
#include <sys/socket.h>
#include <QtTest>
#include <cstring>
#include <deque>

#include "login/libpunch/ClientMap.h"
#include "login/libpunch/CommandHandler.h"
#include "login/libpunch/RelayRingBuffer.h"
#include "login/libpunch/UdpRelayHeaderHandler.h"
#include "login/libpunch/UdtRelayAgent.h"
#include "login/libpunch/UdtRelayDaemon.h"

using namespace LibPunch;

namespace {
QByteArray Frame(uint16_t session, uint8_t type, const QByteArray &payload, uint8_t service = SERVICE_ID_HTTP)
{
    QByteArray out(UDP_RELAY_HEADER_SIZE, '\0');
    UdpRelayHeaderHandler::set(reinterpret_cast<uint8_t *>(out.data()), session, service, type,
                               static_cast<uint16_t>(payload.size()));
    return out + payload;
}

// Hands out a byte stream in the given chunk sizes; an empty step means "nothing there now".
struct ChunkedStream
{
    QByteArray data;
    std::deque<int> steps;
    int pos = 0;
    int operator()(char *buffer, int length)
    {
        if (steps.empty() || pos >= data.size())
            return 0;
        int step = steps.front();
        steps.pop_front();
        int n = std::min({step, length, int(data.size()) - pos});
        std::memcpy(buffer, data.constData() + pos, size_t(n));
        pos += n;
        return n;
    }
};

struct Counted
{
    explicit Counted(int *deaths) : m_deaths(deaths) {}
    ~Counted() { ++*m_deaths; }
    int *m_deaths;
};
}  // namespace

class TestRelayFrames : public QObject
{
    Q_OBJECT

private slots:
    void headerRoundTrip_data()
    {
        QTest::addColumn<int>("session");
        QTest::addColumn<int>("service");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("data frame") << 513 << 1 << 2 << 1400 << true;
        QTest::newRow("close frame") << 0 << 0 << 4 << 0 << true;
        QTest::newRow("highest session and service") << 65535 << 7 << 3 << 0 << true;
        QTest::newRow("service 8 refused") << 1 << 8 << 2 << 10 << false;
        QTest::newRow("type 5 refused") << 1 << 1 << 5 << 10 << false;
        QTest::newRow("size 1401 refused") << 1 << 1 << 2 << 1401 << false;
    }

    void headerRoundTrip()
    {
        QFETCH(int, session);
        QFETCH(int, service);
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(bool, accepted);
        uint8_t wire[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        QCOMPARE(UdpRelayHeaderHandler::set(wire, uint16_t(session), uint8_t(service), uint8_t(type),
                                            uint16_t(size)),
                 accepted);
        if (!accepted) {
            QCOMPARE(wire[0], uint8_t(0xEE));  // nothing written
            return;
        }
        QCOMPARE(int(wire[0] << 8 | wire[1]), session);  // network byte order
        QCOMPARE(int(wire[6] << 8 | wire[7]), size);
        udp_relay_header_t header;
        QVERIFY(UdpRelayHeaderHandler::parse(wire, header));
        QCOMPARE(int(header.session_id), session);
        QCOMPARE(int(header.service_id), service);
        QCOMPARE(int(header.type), type);
        QCOMPARE(int(header.size), size);
    }

    void corruptHeaderRejected_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::newRow("checksum changed") << 5 << 0x00;
        QTest::newRow("session changed, checksum kept") << 1 << 0x77;
        QTest::newRow("service 8") << 2 << 8;
        QTest::newRow("type 5") << 3 << 5;
        QTest::newRow("size above 1400") << 6 << 0x06;
    }

    void corruptHeaderRejected()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        uint8_t wire[8];
        QVERIFY(UdpRelayHeaderHandler::set(wire, 0x0102, 1, 2, 0x0010));
        wire[offset] = uint8_t(value);
        udp_relay_header_t header;
        QVERIFY(!UdpRelayHeaderHandler::parse(wire, header));
    }

    void framesReassembleFromPieces_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("all at once") << QList<int>{100000};
        QTest::newRow("byte by byte") << QVector<int>(2000, 1).toList();
        QTest::newRow("header split, payload split") << QList<int>{3, 5, 100, 0, 1000, 300, 4, 4, 0, 100000};
    }

    void framesReassembleFromPieces()
    {
        QFETCH(QList<int>, steps);
        const QByteArray data = QByteArray(1400, 'a');
        ChunkedStream stream;
        stream.data = Frame(7, RELAY_FRAME_OPEN, QByteArray()) + Frame(7, RELAY_FRAME_DATA, data) +
                      Frame(7, RELAY_FRAME_TEARDOWN, QByteArray()) + Frame(9, RELAY_FRAME_DATA, "xyz");
        stream.steps.assign(steps.begin(), steps.end());
        RelayRingBuffer buffer;
        QList<QPair<int, QByteArray>> frames;
        for (int guard = 0; guard < 5000 && stream.pos < stream.data.size(); ++guard) {
            if (stream.steps.empty())
                stream.steps.push_back(100000);
            QVERIFY(buffer.Read(std::ref(stream)) >= 0);
            udp_relay_header_t header;
            while (const uint8_t *payload = buffer.Pop(&header))
                frames.append(
                    {header.type, QByteArray(reinterpret_cast<const char *>(payload), header.size)});
        }
        QCOMPARE(frames.size(), 4);
        QCOMPARE(frames[0].first, int(RELAY_FRAME_OPEN));
        QCOMPARE(frames[1].second, data);
        QCOMPARE(frames[2].first, int(RELAY_FRAME_TEARDOWN));
        QCOMPARE(frames[3].second, QByteArray("xyz"));
    }

    void readingPausesPastThresholdUntilConsumed()
    {
        ChunkedStream stream;
        const QByteArray payload(1392, 'p');  // frames of 1400 bytes
        for (int i = 0; i < 9; ++i)
            stream.data += Frame(uint16_t(i + 1), RELAY_FRAME_DATA, payload);
        stream.steps.assign(100, 100000);
        RelayRingBuffer buffer;
        // 8 frames end at 11200 > 9856: the 8th crossed the threshold and reading stops there.
        QCOMPARE(buffer.Read(std::ref(stream)), 8 * 1400);
        QVERIFY(buffer.IsFull());
        QCOMPARE(buffer.Read(std::ref(stream)), 0);
        udp_relay_header_t header;
        for (int i = 0; i < 8; ++i) {
            QVERIFY(buffer.Pop(&header));
            QCOMPARE(int(header.session_id), i + 1);
        }
        QVERIFY(!buffer.IsFull());
        QCOMPARE(buffer.WritePos(), 0);
        QCOMPARE(buffer.Read(std::ref(stream)), 1400);
        QVERIFY(buffer.Pop(&header));
        QCOMPARE(int(header.session_id), 9);
    }

    void invalidHeaderFailsTheRead()
    {
        ChunkedStream stream;
        stream.data = Frame(1, RELAY_FRAME_DATA, "ok") + QByteArray("\x00\x01\x01\x02\xde\xad\x00\x02zz", 10);
        stream.steps.assign(10, 100000);
        RelayRingBuffer buffer;
        QCOMPARE(buffer.Read(std::ref(stream)), -1);
    }

    void commandRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("option");
        QTest::newRow("scrambled server id") << QByteArray("VTRY-0042") << int(COMMAND_OPTION_CRYPTO);
        QTest::newRow("scrambled, 112 bytes") << QByteArray(112, 'k') << int(COMMAND_OPTION_CRYPTO);
        QTest::newRow("plain, 128 bytes") << QByteArray(128, 'q') << int(COMMAND_OPTION_NONE);
        QTest::newRow("plain, empty") << QByteArray() << int(COMMAND_OPTION_NONE);
    }

    void commandRoundTrip()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, option);
        command_t command;
        QVERIFY(
            CommandHandler::set(command, COMMAND_CODE_QUERY, data.constData(), data.size(), uint8_t(option)));
        if (option && !data.isEmpty())
            QVERIFY(std::memcmp(command.data, data.constData(), size_t(data.size())) !=
                    0);  // scrambled on the wire
        QVERIFY(CommandHandler::get(command));
        QCOMPARE(command.code, uint32_t(COMMAND_CODE_QUERY));
        QCOMPARE(int(command.length), data.size());
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(command.data), data.size()), data);
    }

    void commandRefusals_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("option");
        QTest::newRow("129 bytes") << 129 << int(COMMAND_OPTION_NONE);
        QTest::newRow("113 bytes scrambled cannot survive") << 113 << int(COMMAND_OPTION_CRYPTO);
    }

    void commandRefusals()
    {
        QFETCH(int, length);
        QFETCH(int, option);
        QByteArray data(length, 'x');
        command_t command;
        QVERIFY(!CommandHandler::set(command, COMMAND_CODE_QUERY, data.constData(), length, uint8_t(option)));
    }

    void tamperedCommandRejected()
    {
        command_t command;
        QVERIFY(CommandHandler::set(command, COMMAND_CODE_QUERY, "abc", 3, COMMAND_OPTION_NONE));
        command.data[1] ^= 0x01;
        QVERIFY(!CommandHandler::get(command));
    }

    void punchServerListReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QStringList>("sites");
        QTest::newRow("two sites") << QByteArray(R"({"errno":0,"sites":["10.0.0.1","10.0.0.2"],"port":3478})")
                                   << true << QStringList{"10.0.0.1", "10.0.0.2"};
        QTest::newRow("empty list is usable")
            << QByteArray(R"({"errno":0,"sites":[],"port":1})") << true << QStringList();
        QTest::newRow("non-string sites skipped")
            << QByteArray(R"({"errno":0,"sites":[5,"10.0.0.9",null],"port":2})") << true
            << QStringList{"10.0.0.9"};
        QTest::newRow("errno not 0") << QByteArray(R"({"errno":3,"sites":[],"port":1})") << false
                                     << QStringList();
        QTest::newRow("errno missing") << QByteArray(R"({"sites":[],"port":1})") << false << QStringList();
        QTest::newRow("port missing") << QByteArray(R"({"errno":0,"sites":[]})") << false << QStringList();
        QTest::newRow("port as text")
            << QByteArray(R"({"errno":0,"sites":[],"port":"1"})") << false << QStringList();
        QTest::newRow("port out of range")
            << QByteArray(R"({"errno":0,"sites":[],"port":70000})") << false << QStringList();
        QTest::newRow("sites not an array")
            << QByteArray(R"({"errno":0,"sites":"x","port":1})") << false << QStringList();
        QTest::newRow("not JSON") << QByteArray("<html>") << false << QStringList();
        QTest::newRow("nesting beyond the reader's limit")
            << QByteArray(R"({"errno":0,"sites":)") + QByteArray(1100, '[') << false << QStringList();
    }

    void punchServerListReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, usable);
        QFETCH(QStringList, sites);
        std::vector<IpPortPair> list;
        QCOMPARE(UdtRelayDaemon::ParsePunchServerList(body.toStdString(), list), usable);
        if (!usable)
            return;
        QStringList got;
        for (const IpPortPair &pair : list)
            got << QString::fromStdString(pair.ip);
        QCOMPARE(got, sites);
    }

    void clientMapInsertReplacesAndDestroys()
    {
        int deaths = 0;
        {
            ClientMap<Counted> map;
            QVERIFY(!map.Insert(1, nullptr));
            QVERIFY(map.Insert(1, new Counted(&deaths)));
            QVERIFY(map.Insert(1, new Counted(&deaths)));
            QCOMPARE(deaths, 1);  // the object first under the key
            QVERIFY(map.Remove(1));
            QCOMPARE(deaths, 2);
            QVERIFY(!map.Remove(1));
            QVERIFY(map.Insert(2, new Counted(&deaths)));
        }
        QCOMPARE(deaths, 3);
    }

    void sessionFlowControlCounts()
    {
        UdtRelayClient relay;  // no sockets: only the bookkeeping is exercised
        auto *session = new TcpPeerClient(-1, -1, 5, SERVICE_ID_HTTP);
        relay.AddTcpPeerClient(session);
        QVERIFY(relay.IsSessionBufferEmpty(5));
        for (int i = 0; i < 4; ++i)
            relay.IncSessionBuffer(session);
        QVERIFY(relay.IsSessionBufferFull(5));
        relay.DescSessionBuffer(session);
        QVERIFY(!relay.IsSessionBufferFull(5));
        for (int i = 0; i < 6; ++i)
            relay.DescSessionBuffer(session);
        QCOMPARE(relay.SessionBufferCount(5), 0);  // never below zero
        QVERIFY(relay.IsSessionBufferEmpty(5));
    }

    // A fast server and a slow local peer: at most kMaxQueuedToPeer frames wait for the peer,
    // then the frame buffer is no longer read (the server waits) until the peer has caught up;
    // every byte arrives, in order.
    void slowLocalPeerPausesReading()
    {
        const int frames = 1000;
        ChunkedStream stream;
        for (int i = 0; i < frames; ++i)
            stream.data += Frame(5, RELAY_FRAME_DATA, QByteArray(700, char('a' + i % 26)));
        stream.data += Frame(5, RELAY_FRAME_TEARDOWN, QByteArray());
        UdtRelayClient relay;  // no UDT socket: the frames come from the stream
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        QVERIFY(fd >= 0);
        auto *session = new TcpPeerClient(fd, -1, 5, SERVICE_ID_HTTP);
        relay.AddTcpPeerClient(session);
        QByteArray received;
        int peakQueue = 0;
        bool removed = false;
        const auto remove = [&](TcpPeerClient *s) {
            QCOMPARE(s, session);
            removed = true;
            relay.RemoveTcpPeerClient(s);
        };
        for (int round = 0; round < 100000 && !removed; ++round) {
            // The event loop: read while not paused, then the slow peer takes one frame.
            if (!relay.IsReadPaused()) {
                stream.steps.assign(4, 4096);
                QVERIFY(relay.FrameBuffer().Read(std::ref(stream)) >= 0);
                QCOMPARE(relay.DeliverFrames(remove) == UdtRelayClient::DeliverClose, false);
            }
            if (removed)
                break;
            peakQueue = std::max(peakQueue, session->BufferQueueSize());
            if (round % 3 == 0 && session->GetBuffer()) {
                received += QByteArray(reinterpret_cast<const char *>(session->GetBuffer()->data.data()),
                                       session->GetBuffer()->length);
                session->BufferDequeue();
            }
            if (relay.IsReadPaused() && relay.ResumeReadingIfDrained())
                QVERIFY(relay.DeliverFrames(remove) != UdtRelayClient::DeliverClose);
            if (session->GetStatus() == TcpPeerClient::kStatusClosing && session->BufferQueueEmpty()) {
                relay.RemoveTcpPeerClient(session);
                removed = true;
            }
        }
        QVERIFY(removed);
        QVERIFY2(peakQueue <= UdtRelayClient::kMaxQueuedToPeer, qPrintable(QString::number(peakQueue)));
        QVERIFY(peakQueue >= UdtRelayClient::kMaxQueuedToPeer / 2);  // the peer really was slow
        QCOMPARE(received.size(), frames * 700);
        for (int i = 0; i < frames; ++i)
            QCOMPARE(received.at(i * 700), char('a' + i % 26));
    }

    void agentCallsDisconnectOncePerSession()
    {
        UdtRelayAgent agent;
        QList<int> connected, disconnected;
        agent.SetTcpConnectCbk([&](int tcp, int) { connected << tcp; });
        agent.SetTcpDisconnectCbk([&](int tcp, int) { disconnected << tcp; });
        // The relay client has no UDT socket (key -1) and no event poll; the sessions hold real
        // descriptors that their destruction closes.
        auto *relay = new UdtRelayClient();
        agent.InsertUdtRelayClient(relay);
        QList<int> fds;
        for (int session = 1; session <= 3; ++session) {
            const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
            QVERIFY(fd >= 0);
            fds << fd;
            agent.InsertTcpPeerClient(relay, new TcpPeerClient(fd, -1, session, SERVICE_ID_HTTP));
        }
        QCOMPARE(connected, fds);
        QCOMPARE(agent.GetTcpPeerClient(fds[1])->GetSessionId(), 2);
        QCOMPARE(relay->GetTcpPeerClientBySessionId(3)->GetSockFd(), fds[2]);
        // Removing one session tells the callback once and queues a teardown frame for it.
        agent.RemoveTcpPeerClient(fds[0]);
        QCOMPARE(disconnected, QList<int>{fds[0]});
        QCOMPARE(relay->BufferQueueSize(), 1);
        agent.RemoveTcpPeerClient(fds[0]);  // already gone: nothing happens
        QCOMPARE(disconnected.size(), 1);
        agent.RemoveUdtRelayClient(-1);
        std::sort(disconnected.begin(), disconnected.end());
        QList<int> all = fds;
        std::sort(all.begin(), all.end());
        QCOMPARE(disconnected, all);
        QVERIFY(!agent.GetUdtRelayClient(-1));
        QVERIFY(!agent.GetTcpPeerClient(fds[1]));
    }
};

QTEST_MAIN(TestRelayFrames)
#include "tst_RelayFrames.moc"
