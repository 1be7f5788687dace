// The hole-punched tunnel end to end on loopback: the relay front end (sim/relay_service.py),
// a punch server and UDT peer (RelayTestPeer) and the simulator behind it.
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include "RelayFrontEnd.h"
#include "RelayTestPeer.h"
#include "login/HolePunchingMgr.h"
#include "login/RelaySettings.h"
#include "login/libpunch/UdtRelayDaemon.h"
#include "tests/common/SimServer.h"

using namespace LibPunch;

Q_DECLARE_METATYPE(RelayTestPeer::Mode)

namespace {
struct CallbackRecord
{
    std::atomic<int> calls{0};
    std::atomic<int> code{-100};
    std::atomic<int> tcpPort{-2};
};

void RecordCallback(RELAYDAEMON_INFO info, void *user)
{
    auto *record = static_cast<CallbackRecord *>(user);
    record->code = info.code;
    record->tcpPort = info.tcpPort;
    ++record->calls;
}
}  // namespace

class TestHolePunchingTunnel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_settingsDir;
    SimServer m_sim;
    RelayFrontEnd m_frontEnd;
    QNetworkAccessManager *m_net = nullptr;

    void PointSettingsAt(int frontEndPort)
    {
        QSettings settings(RelaySettings::kOrganisation, RelaySettings::kApplication);
        settings.setValue(RelaySettings::kGlobalFrontEndKey,
                          QStringLiteral("127.0.0.1:%1").arg(frontEndPort));
        settings.setValue(RelaySettings::kRegionalFrontEndKey, QStringLiteral("127.0.0.1:1"));
        settings.setValue(RelaySettings::kCaBundleKey, m_frontEnd.CertPath());
        settings.sync();
    }

    bool StartFrontEnd(int punchPort, QStringList extra = {})
    {
        QStringList args{QStringLiteral("--site"), QStringLiteral("127.0.0.1"),
                         QStringLiteral("--punch-port"), QString::number(punchPort)};
        args << extra;
        if (!m_frontEnd.Start(args))
            return false;
        PointSettingsAt(m_frontEnd.Port());
        return true;
    }

    // One request through the given local port; the reply's status and body.
    bool Fetch(const QUrl &url, const QByteArray &postBody, int *status, QByteArray *body)
    {
        QNetworkRequest request(url);
        // Every request on a connection of its own: each becomes a session of the tunnel.
        request.setRawHeader("Connection", "close");
        QNetworkReply *reply;
        if (postBody.isNull()) {
            reply = m_net->get(request);
        } else {
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            reply = m_net->post(request, postBody);
        }
        QSignalSpy finished(reply, &QNetworkReply::finished);
        const bool done = finished.count() > 0 || finished.wait(20000);
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        *body = reply->readAll();
        const bool ok = done && reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }

    static bool PortAccepts(int port)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        return socket.waitForConnected(3000);
    }

    static PunchStatus WaitWhilePunching(int *port)
    {
        PunchStatus status = PUNCH_STATUS_PUNCHING;
        // The tunnel thread reports punching until it has an answer; the pre-start time bounds it.
        // "None" is an answer only once punching was seen: before that the thread may simply
        // not have begun yet (a busy machine), which is no failure of punching.
        bool punchingSeen = false;
        const bool answered = QTest::qWaitFor(
            [&] {
                status = PUNCH_STATUS_PUNCHING;
                HolePunchingMgr::GetInstance()->GetPunchStatus(status, *port);
                if (status == PUNCH_STATUS_PUNCHING)
                    punchingSeen = true;
                return status == PUNCH_STATUS_PUNCHED || (status == PUNCH_STATUS_NONE && punchingSeen);
            },
            30000);
        if (!answered)
            qWarning("the tunnel thread gave no answer");
        return status;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        QVERIFY2(m_frontEnd.MakeCertificate(), qPrintable(m_frontEnd.ErrorText()));
        m_net = new QNetworkAccessManager(this);
        m_net->setProxy(QNetworkProxy::NoProxy);
        HolePunchingMgr::CreatInstance();
    }

    void cleanupTestCase()
    {
        HolePunchingMgr::FreeInstance();
        m_frontEnd.Stop();
    }

    void cleanup() { HolePunchingMgr::GetInstance()->Disconnect(); }

    void statusWithoutWorkerIsLeftAlone()
    {
        PunchStatus status = PUNCH_STATUS_PUNCHING;
        int port = 4711;
        HolePunchingMgr::GetInstance()->Disconnect();
        HolePunchingMgr::GetInstance()->Disconnect();  // a second disconnect has nothing to do
        HolePunchingMgr::GetInstance()->GetPunchStatus(status, port);
        QCOMPARE(status, PUNCH_STATUS_PUNCHING);
        QCOMPARE(port, 4711);
    }

    void tunnelCarriesHttp_data()
    {
        QTest::addColumn<RelayTestPeer::Mode>("mode");
        QTest::addColumn<bool>("https");
        QTest::newRow("rendezvous on the first port") << RelayTestPeer::ModeRendezvous << false;
        QTest::newRow("server connects to the listening port") << RelayTestPeer::ModeAcceptPath << true;
    }

    void tunnelCarriesHttp()
    {
        QFETCH(RelayTestPeer::Mode, mode);
        QFETCH(bool, https);
        RelayTestPeer peer(m_sim.Port(), mode);
        QVERIFY(peer.Start());
        QVERIFY2(StartFrontEnd(peer.PunchPort()), qPrintable(m_frontEnd.ErrorText()));

        QVERIFY(QMetaObject::invokeMethod(HolePunchingMgr::GetInstance(), "Connect", Qt::DirectConnection,
                                          Q_ARG(bool, https), Q_ARG(QString, QStringLiteral("VTRY-0042")),
                                          Q_ARG(QString, QString()), Q_ARG(int, 0)));
        int port = -1;
        QCOMPARE(WaitWhilePunching(&port), PUNCH_STATUS_PUNCHED);
        QVERIFY(port > 0);
        QVERIFY(peer.ServerIds().size() >= 2);
        QCOMPARE(QString::fromStdString(peer.ServerIds().front()), QStringLiteral("VTRY-0042"));

        // Two requests, each its own session, reach the simulator through the local port.
        int status = 0;
        QByteArray body;
        QVERIFY(Fetch(QUrl(QStringLiteral("http://127.0.0.1:%1/__sim/health").arg(port)), QByteArray(),
                      &status, &body));
        QCOMPARE(status, 200);
        int directStatus = 0;
        QByteArray direct;
        QVERIFY(m_sim.Call("GET", QStringLiteral("/__sim/health"), QByteArray(), &directStatus, &direct));
        QCOMPARE(body, direct);

        // A large request and its echo cross the tunnel in many frames in both directions.
        QByteArray blob(300000, 'x');
        for (int i = 0; i < blob.size(); ++i)
            blob[i] = static_cast<char>('a' + (i * 7) % 26);
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("api"), QStringLiteral("SIM.Test"));
        form.addQueryItem(QStringLiteral("method"), QStringLiteral("Echo"));
        form.addQueryItem(QStringLiteral("version"), QStringLiteral("1"));
        form.addQueryItem(QStringLiteral("blob"), QString::fromLatin1(blob));
        QUrl entry(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(SimServer::EntryPath()));
        QVERIFY(Fetch(entry, form.toString(QUrl::FullyEncoded).toUtf8(), &status, &body));
        QCOMPARE(status, 200);
        QVERIFY2(body.contains(blob), "the echo came back incomplete");
        QVERIFY(peer.SessionsOpened() >= 2);

        // Disconnect closes the local port.
        HolePunchingMgr::GetInstance()->Disconnect();
        QVERIFY(!PortAccepts(port));
        peer.Stop();
    }

    void serverClosingEndsTunnel()
    {
        RelayTestPeer peer(m_sim.Port(), RelayTestPeer::ModeRendezvous);
        QVERIFY(peer.Start());
        QVERIFY(StartFrontEnd(peer.PunchPort()));
        HolePunchingMgr::GetInstance()->Connect(false, QStringLiteral("VTRY-0043"), QString(), 0);
        int port = -1;
        QCOMPARE(WaitWhilePunching(&port), PUNCH_STATUS_PUNCHED);
        QTRY_VERIFY_WITH_TIMEOUT(peer.Connected(), 10000);
        peer.CloseConnection();
        // Without any call from us the status falls back and the port goes away.
        PunchStatus status = PUNCH_STATUS_PUNCHED;
        int reported = port;
        QTRY_VERIFY_WITH_TIMEOUT((HolePunchingMgr::GetInstance()->GetPunchStatus(status, reported),
                                  status == PUNCH_STATUS_NONE && reported == -1),
                                 10000);
        QVERIFY(!PortAccepts(port));
        peer.Stop();
    }

    void punchingFailsWithCode_data()
    {
        QTest::addColumn<RelayTestPeer::Mode>("mode");
        QTest::addColumn<QStringList>("frontEndArgs");
        QTest::addColumn<bool>("trustFrontEnd");
        QTest::addColumn<QList<int>>("codes");
        const QList<int> noAnswer{RELAYDAEMON_CODE_RECEIVE, RELAYDAEMON_CODE_PRESTART_TIMEOUT};
        QTest::newRow("punch server silent")
            << RelayTestPeer::ModeSilent << QStringList() << true << noAnswer;
        QTest::newRow("answer from an unlisted address ignored")
            << RelayTestPeer::ModeUnlistedSource << QStringList() << true << noAnswer;
        QTest::newRow("no punch servers listed")
            << RelayTestPeer::ModeRendezvous
            << QStringList{QStringLiteral("--reply"), QStringLiteral(R"({"errno":0,"sites":[],"port":9})")}
            << true << noAnswer;
        QTest::newRow("errno not 0") << RelayTestPeer::ModeRendezvous
                                     << QStringList{QStringLiteral("--errno"), QStringLiteral("4")} << true
                                     << QList<int>{RELAYDAEMON_CODE_LIST_REPLY};
        QTest::newRow("port missing")
            << RelayTestPeer::ModeRendezvous
            << QStringList{QStringLiteral("--reply"), QStringLiteral(R"({"errno":0,"sites":["127.0.0.1"]})")}
            << true << QList<int>{RELAYDAEMON_CODE_LIST_REPLY};
        QTest::newRow("reply not JSON") << RelayTestPeer::ModeRendezvous
                                        << QStringList{QStringLiteral("--reply"), QStringLiteral("<html>")}
                                        << true << QList<int>{RELAYDAEMON_CODE_LIST_REPLY};
        QTest::newRow("front-end certificate not trusted")
            << RelayTestPeer::ModeRendezvous << QStringList() << false
            << QList<int>{RELAYDAEMON_CODE_LIST_REQUEST};
    }

    void punchingFailsWithCode()
    {
        QFETCH(RelayTestPeer::Mode, mode);
        QFETCH(QStringList, frontEndArgs);
        QFETCH(bool, trustFrontEnd);
        QFETCH(QList<int>, codes);
        RelayTestPeer peer(m_sim.Port(), mode);
        QVERIFY(peer.Start());
        QVERIFY(StartFrontEnd(peer.PunchPort(), frontEndArgs));
        RELAYDAEMON_CONFIG config;
        config.preStartTimeoutMs = 2500;
        if (trustFrontEnd)
            config.caBundlePath = m_frontEnd.CertPath().toStdString();
        UdtRelayDaemon daemon(config);
        RELAYDAEMON_OPTIONS options;
        options.frontEndUrl =
            QStringLiteral("https://127.0.0.1:%1/Serv.php").arg(m_frontEnd.Port()).toStdString();
        options.serverId = "VTRY-0044";
        CallbackRecord record;
        QCOMPARE(daemon.Start(options, &RecordCallback, &record), -1);
        QCOMPARE(record.calls.load(), 1);
        QVERIFY2(codes.contains(record.code.load()), qPrintable(QString::number(record.code.load())));
        const RELAYDAEMON_INFO info = daemon.GetRelayInfo();
        QCOMPARE(info.status, RELAYDAEMON_STATUS_FAILED);
        QCOMPARE(info.tcpPort, -1);
        peer.Stop();
    }

    void fallbackFrontEndAskedOnce()
    {
        RelayTestPeer peer(m_sim.Port(), RelayTestPeer::ModeRendezvous);
        QVERIFY(peer.Start());
        QVERIFY(StartFrontEnd(peer.PunchPort(), {QStringLiteral("--errno"), QStringLiteral("4")}));
        RELAYDAEMON_CONFIG config;
        config.preStartTimeoutMs = 5000;
        config.caBundlePath = m_frontEnd.CertPath().toStdString();
        UdtRelayDaemon daemon(config);
        RELAYDAEMON_OPTIONS options;
        options.frontEndUrl =
            QStringLiteral("https://127.0.0.1:%1/Serv.php").arg(m_frontEnd.Port()).toStdString();
        options.fallbackFrontEndUrl =
            QStringLiteral("https://127.0.0.1:%1/Serv.php?second").arg(m_frontEnd.Port()).toStdString();
        options.useFallbackFrontEnd = true;
        options.serverId = "VTRY-0045";
        CallbackRecord record;
        QCOMPARE(daemon.Start(options, &RecordCallback, &record), -1);
        QCOMPARE(record.code.load(), int(RELAYDAEMON_CODE_LIST_REPLY));
        QFile log(m_frontEnd.LogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        int first = 0, second = 0;
        for (const QByteArray &line : lines) {
            if (line.contains("\"/Serv.php\""))
                ++first;
            if (line.contains("Serv.php?second"))
                ++second;
            if (!line.isEmpty())
                QVERIFY(line.contains(R"(\"version\":\"1\",\n\"command\":\"get_echo_list\")"));
        }
        QCOMPARE(first, 1);
        QCOMPARE(second, 1);
        peer.Stop();
    }

    void stopDuringPunchingEndsWithoutCallback()
    {
        RelayTestPeer peer(m_sim.Port(), RelayTestPeer::ModeSilent);
        QVERIFY(peer.Start());
        QVERIFY(StartFrontEnd(peer.PunchPort()));
        RELAYDAEMON_CONFIG config;
        config.preStartTimeoutMs = 60000;
        config.caBundlePath = m_frontEnd.CertPath().toStdString();
        UdtRelayDaemon daemon(config);
        RELAYDAEMON_OPTIONS options;
        options.frontEndUrl =
            QStringLiteral("https://127.0.0.1:%1/Serv.php").arg(m_frontEnd.Port()).toStdString();
        options.serverId = "VTRY-0046";
        CallbackRecord record;
        std::atomic<int> result{1};
        std::thread runner([&] { result = daemon.Start(options, &RecordCallback, &record); });
        QTRY_VERIFY_WITH_TIMEOUT(peer.RequestsSeen() >= 1, 20000);
        QCOMPARE(daemon.Stop(), 0);
        runner.join();
        QCOMPARE(result.load(), -1);
        QCOMPARE(record.calls.load(), 0);
        QCOMPARE(daemon.GetRelayInfo().status, RELAYDAEMON_STATUS_STOPPED);
        peer.Stop();
    }
};

QTEST_MAIN(TestHolePunchingTunnel)
#include "tst_HolePunchingTunnel.moc"
