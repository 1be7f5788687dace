// The client against a hostile server: the simulator's hostile switch (mutated member types in
// every reply but those the sign-in depends on, 100 MiB bodies, replies nested 100,000 deep,
// garbage and 20 MiB push frames) is on before the client starts. The client, started under a
// private X server with the sign-in data of "admin", must sign in and reach the desktop, and
// then, while the server sends each kind of hostile answer several times, stay alive, answer
// window pings (its GUI thread handles events) and keep its memory growth bounded, with its
// desktop still shown at the end.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <sys/types.h>
#include <csignal>
#include <cstring>

#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
// How often the server must have sent each kind of hostile answer, and the bound of that wait
// (never reached while the client keeps calling the server).
constexpr int kEachKind = 3;
constexpr int kHostileTimeoutMs = 240000;
constexpr int kPingTimeoutMs = 5000;
// The client's own use is a few hundred MiB; a body or message it did not refuse would take it
// to several GiB (a 100 MiB JSON list alone is some 5 GiB parsed).
constexpr qint64 kMaxRssKiB = 1536 * 1024;
// What the hostile answers may add to what the client holds on its desktop (caches filling,
// one refused body's buffer at a time).
constexpr qint64 kMaxGrowthKiB = 256 * 1024;
const QString kLoginTitle = QStringLiteral("Borvath Vantory Client");

// What the scheduler counted for the client's GUI thread (the thread whose id is the process
// id): its time on a processor and its time waiting for one, in ms. A ping not answered with
// the first near the wait means a GUI thread kept busy by the client; with the second, one
// kept off the processors by other processes; with neither, one blocked (on a lock, a wait for
// another thread or a call that does not return).
struct GuiThreadTimes {
    double runMs = -1;
    double queuedMs = -1;
};

GuiThreadTimes ReadGuiThreadTimes(qint64 pid)
{
    GuiThreadTimes times;
    QFile file(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid));
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = file.readAll().simplified().split(' ');
        if (fields.size() >= 2) {
            times.runMs = fields.at(0).toDouble() / 1e6;
            times.queuedMs = fields.at(1).toDouble() / 1e6;
        }
    }
    return times;
}

// Sends _NET_WM_PING to a top-level window and waits for the client's answer on the root
// window: the toolkit answers from its GUI thread, so an answer shows that thread handles events.
class Pinger
{
public:
    explicit Pinger(const QString &display)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(display.toLatin1().constData(), &screenNumber);
        if (xcb_connection_has_error(m_connection)) {
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i) {
            xcb_screen_next(&it);
        }
        m_root = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = Atom("WM_PROTOCOLS");
        m_ping = Atom("_NET_WM_PING");
    }
    ~Pinger()
    {
        if (m_connection) {
            xcb_disconnect(m_connection);
        }
    }
    bool IsValid() const { return m_connection && !xcb_connection_has_error(m_connection) && m_ping; }

    // The round trip in ms, or -1 without an answer within `timeoutMs`.
    qint64 Ping(quint32 window, int timeoutMs)
    {
        const uint32_t stamp = ++m_stamp;
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = m_protocols;
        event.data.data32[0] = m_ping;
        event.data.data32[1] = stamp;
        event.data.data32[2] = window;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            while (xcb_generic_event_t *got = xcb_poll_for_event(m_connection)) {
                const bool answer = (got->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                                    reinterpret_cast<xcb_client_message_event_t *>(got)->data.data32[0] == m_ping &&
                                    reinterpret_cast<xcb_client_message_event_t *>(got)->data.data32[1] == stamp;
                free(got);
                if (answer) {
                    return timer.elapsed();
                }
            }
            QTest::qWait(10);
        }
        return -1;
    }

private:
    xcb_atom_t Atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : 0;
        free(reply);
        return atom;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_ping = 0;
    uint32_t m_stamp = 0;
};

}  // namespace

class TestHostileServer : public QObject
{
    Q_OBJECT
private slots:
    void clientSurvivesHostileServer();
};

void TestHostileServer::clientSurvivesHostileServer()
{
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024))) {
        QSKIP("Xvfb cannot run here");
    }
    SimServer sim;
    QVERIFY2(sim.Start(), qPrintable(sim.ErrorText()));
    Json::Value hostile(Json::objectValue);
    hostile["seed"] = 7;
    QVERIFY(sim.Control("POST", QStringLiteral("/__sim/hostile"), hostile)["success"].asBool());

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = XvfbDisplay::ProgramEnvironment(xvfb.Display(), home.path());
    QProcess client;
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::MergedChannels);
    auto stop = qScopeGuard([&] {
        if (client.state() != QProcess::NotRunning) {
            client.terminate();
            if (!client.waitForFinished(10000)) {
                client.kill();
                client.waitForFinished(5000);
            }
        }
    });
    quint32 desktop = 0;
    QByteArray output;
    QElapsedTimer timer;
    // A start that found no usable X connection is tried once more.
    for (int attempt = 0; attempt < 2 && !desktop; ++attempt) {
        client.start(qEnvironmentVariable("VANTORY_BINARY_DIR") + QStringLiteral("/bin/vantory-client"),
                     {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                      QString::number(sim.Port()), QStringLiteral("--username"), QStringLiteral("admin"),
                      QStringLiteral("--stdin-credentials"), QStringLiteral("--auto-login")});
        QVERIFY(client.waitForStarted());
        // Password, session id and dual-authentication cookie, one base64 line each.
        client.write(QByteArray("admin").toBase64() + "\n\n\n");
        client.closeWriteChannel();

        timer.start();
        while (!desktop && timer.elapsed() < kSignInTimeoutMs && client.state() == QProcess::Running) {
            for (const XvfbDisplay::TopWindow &window : XvfbDisplay::ViewableWindows(xvfb.Display())) {
                if (window.title.startsWith(kLoginTitle + QStringLiteral(" - "))) {
                    desktop = window.id;
                }
            }
            QTest::qWait(200);
        }
        if (desktop || client.state() != QProcess::NotRunning) {
            break;
        }
        output = client.readAll();
        if (!XvfbDisplay::EndedForWantOfDisplay(output, xvfb.Display(), home.path())) {
            break;
        }
    }
    QVERIFY2(desktop, (output + client.readAll()).constData());

    // Until the server has sent every kind of hostile answer often enough, the client stays up,
    // answers window pings and its memory grows by a bounded amount over what it held on the
    // desktop.
    const auto sentEnough = [](const Json::Value &counts) {
        for (const char *kind : {"mutated", "oversized", "deep", "push_large"}) {
            if (counts[kind].asInt() < kEachKind) {
                return false;
            }
        }
        return true;
    };
    Pinger pinger(xvfb.Display());
    QVERIFY(pinger.IsValid());
    const qint64 startRss = TestSupport::ResidentKiB(client.processId());
    QVERIFY(startRss > 0);
    qint64 slowestPing = 0;
    QString slowestSpent;
    qint64 largestRss = startRss;
    Json::Value counts;
    int rounds = 0;
    timer.restart();
    while (!sentEnough(counts = sim.Control("GET", QStringLiteral("/__sim/hostile"))["data"])) {
        QVERIFY2(timer.elapsed() < kHostileTimeoutMs,
                 qPrintable(QStringLiteral("the server sent too few hostile answers in %1 rounds").arg(rounds)));
        ++rounds;
        QVERIFY2(client.state() == QProcess::Running, client.readAll().constData());
        const qint64 rss = TestSupport::ResidentKiB(client.processId());
        largestRss = qMax(largestRss, rss);
        QVERIFY2(rss > 0 && rss < kMaxRssKiB, qPrintable(QStringLiteral("RSS %1 KiB").arg(rss)));
        QVERIFY2(rss - startRss < kMaxGrowthKiB,
                 qPrintable(QStringLiteral("RSS grew from %1 to %2 KiB").arg(startRss).arg(rss)));
        const GuiThreadTimes before = ReadGuiThreadTimes(client.processId());
        const qint64 ping = pinger.Ping(desktop, kPingTimeoutMs);
        const GuiThreadTimes after = ReadGuiThreadTimes(client.processId());
        const QString spent = QStringLiteral("the client's GUI thread ran %1 ms and waited %2 ms for a processor")
                                  .arg(after.runMs - before.runMs, 0, 'f', 1)
                                  .arg(after.queuedMs - before.queuedMs, 0, 'f', 1);
        QVERIFY2(ping >= 0, qPrintable(QStringLiteral("the client did not answer a window ping in %1 ms (%2)")
                                           .arg(kPingTimeoutMs)
                                           .arg(spent)));
        if (ping > slowestPing) {
            slowestPing = ping;
            slowestSpent = spent;
        }
        QTest::qWait(500);
    }
    qInfo("hostile server: %d mutated, %d oversized, %d deep replies, %d push frames (%d large) in %d rounds; "
          "client: RSS %lld KiB on the desktop, largest %lld KiB, slowest ping %lld ms (%s)",
          counts["mutated"].asInt(), counts["oversized"].asInt(), counts["deep"].asInt(),
          counts["push_frames"].asInt(), counts["push_large"].asInt(), rounds, startRss, largestRss, slowestPing,
          qPrintable(slowestSpent));
    QVERIFY2(client.state() == QProcess::Running, client.readAll().constData());
    // The server did send what the client had to survive.
    QVERIFY(counts["mutated"].asInt() > 0);
    QVERIFY(counts["push_large"].asInt() > 0);
    // The client is still signed in: its desktop is still shown.
    bool shown = false;
    for (const XvfbDisplay::TopWindow &window : XvfbDisplay::ViewableWindows(xvfb.Display())) {
        shown = shown || (window.id == desktop && window.title.startsWith(kLoginTitle + QStringLiteral(" - ")));
    }
    QVERIFY(shown);
}

QTEST_GUILESS_MAIN(TestHostileServer)
#include "tst_HostileServer.moc"
