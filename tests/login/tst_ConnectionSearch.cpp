// Connection searches end to end: the simulator (root URL, ping, TLS front), the relay service
// stand-in (server information per ID, sites, tunnel requests, a relay port forwarding to the
// simulator) and the punch server and UDT peer for the hole-punched tunnel. Name lookups and
// the default ports go through a table, so every candidate is a loopback port of this test.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "RelayFrontEnd.h"
#include "RelayTestPeer.h"
#include "TableNetwork.h"
#include "core/VTRYJson.h"
#include "login/HolePunchingMgr.h"
#include "login/RelaySettings.h"
#include "login/connect/ConnectionFinder.h"
#include "login/connect/ConnectionMgr.h"
#include "login/connect/MainDialogLanguage.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/settings/ClientSettingManager.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestCertificates.h"
#include "webapi/CrvConnectionInfo.h"

using Method = AutoConnectResult::ConnectMethod;

class TestConnectionSearch : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    TestCertificates m_certs;
    SimServer m_sim;
    SimServer m_simB;
    RelayFrontEnd m_relay;
    TableNetwork m_net;
    // Bound, never listening: connections are refused. Two, as the HTTP and HTTPS default ports
    // must differ (a candidate on the HTTPS one is tested by name).
    QTcpSocket m_deadSocket;
    QTcpSocket m_deadSocket2;
    int m_tlsPort = 0;
    int m_deadPort = 0;
    int m_deadPort2 = 0;

    QString Fill(QString text) const
    {
        return text.replace(QLatin1String("%SIM%"), QString::number(m_sim.Port()))
            .replace(QLatin1String("%SIMB%"), QString::number(m_simB.Port()))
            .replace(QLatin1String("%TLS%"), QString::number(m_tlsPort))
            .replace(QLatin1String("%DEAD%"), QString::number(m_deadPort));
    }

    bool Reach(const QString &json)
    {
        int status = 0;
        QByteArray body;
        return m_sim.Call("POST", QStringLiteral("/__sim/reach"), Fill(json).toUtf8(), &status, &body) &&
               status == 200;
    }

    // Starts the relay service with server information for the given IDs ({ID: {...}}).
    bool StartRelay(const QString &ids, QStringList extra = {})
    {
        const QString path = m_dir.filePath(QStringLiteral("servers.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(Fill(QStringLiteral(R"({"unknown_errno": 3, "ids": %1})").arg(ids)).toUtf8());
        file.close();
        extra << QStringLiteral("--servers") << path << QStringLiteral("--extra-sites") << QStringLiteral("2")
              << QStringLiteral("--forward") << QString::number(m_sim.Port());
        if (!m_relay.Start(extra))
            return false;
        QSettings settings(RelaySettings::kOrganisation, RelaySettings::kApplication);
        settings.setValue(RelaySettings::kGlobalFrontEndKey,
                          QStringLiteral("127.0.0.1:%1").arg(m_relay.Port()));
        settings.setValue(RelaySettings::kRegionalFrontEndKey,
                          QStringLiteral("127.0.0.1:%1").arg(m_relay.SitePorts().value(0)));
        settings.setValue(RelaySettings::kCaBundleKey, m_relay.CertPath());
        settings.sync();
        return true;
    }

    // "listener:command:service" of every relay-service request, in order.
    QStringList RelayRequests() const
    {
        QStringList out;
        QFile log(m_relay.LogPath());
        if (!log.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : log.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            const QJsonObject body =
                QJsonDocument::fromJson(entry.value("body").toString().toUtf8()).object();
            // The tunnel daemon's own list requests are not the search's.
            if (body.value("command").toString() == QLatin1String("get_echo_list"))
                continue;
            out << QStringLiteral("%1:%2:%3")
                       .arg(entry.value("listener").toString(), body.value("command").toString(),
                            body.value("id").toString());
        }
        return out;
    }

    int SimPings(SimServer &sim)
    {
        int count = 0;
        const Json::Value log = sim.Log();
        for (const Json::Value &entry : log)
            count += entry["path"].asString() == "/webman/pingpong.cgi" ? 1 : 0;
        return count;
    }

    static bool PortAccepts(int port)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        return socket.waitForConnected(3000);
    }

    // The ports every search of this test uses unless a test says otherwise.
    void DefaultPorts()
    {
        m_net.httpPort = m_deadPort;
        m_net.crvmHttpPort = m_sim.Port();
        m_net.httpsPort = m_deadPort2;
        m_net.crvmHttpsPort = m_tlsPort;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_dir.filePath(QStringLiteral("settings")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           m_dir.filePath(QStringLiteral("settings")));
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY2(m_certs.Create(), qPrintable(m_certs.ErrorText()));
        m_certs.TrustCa();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        QVERIFY2(m_simB.Start(), qPrintable(m_simB.ErrorText()));
        QVERIFY2(m_relay.MakeCertificate(), qPrintable(m_relay.ErrorText()));
        int status = 0;
        QByteArray body;
        const QString tls = QStringLiteral(R"({"cert":"%1","key":"%2"})")
                                .arg(m_certs.CertPath(QLatin1String(TestCertificates::kCaSigned)),
                                     m_certs.KeyPath(QLatin1String(TestCertificates::kCaSigned)));
        QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/tls/start"), tls.toUtf8(), &status, &body));
        Json::Value reply;
        QVERIFY(VTRYJson::Parse(body.toStdString(), reply) == 0);
        m_tlsPort = reply["data"]["port"].asInt();
        QVERIFY(m_tlsPort > 0);
        QVERIFY(m_deadSocket.bind(QHostAddress(QHostAddress::LocalHost), 0));
        m_deadPort = m_deadSocket.localPort();
        QVERIFY(m_deadSocket2.bind(QHostAddress(QHostAddress::LocalHost), 0));
        m_deadPort2 = m_deadSocket2.localPort();
        m_net.names.insert(QStringLiteral("nas.vantory.test"), {QStringLiteral("127.0.0.1")});
        m_net.names.insert(QStringLiteral("localhost"), {QStringLiteral("127.0.0.1")});
        HolePunchingMgr::CreatInstance();
        HistoryManager::CreateInstance();
        ClientSettingManager::CreateInstance();
        QVERIFY(StartRelay(QStringLiteral("{}")));
    }

    void cleanupTestCase()
    {
        ClientSettingManager::FreeInstance();
        HistoryManager::FreeInstance();
        HolePunchingMgr::FreeInstance();
        m_relay.Stop();
    }

    void init()
    {
        QVERIFY(m_sim.Reset());
        QVERIFY(m_simB.Reset());
        DefaultPorts();
        MainDialogLanguage::Install(nullptr);
    }

    void typedAddress_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("method");
        QTest::newRow("loopback without port: the server's own port answers") << "127.0.0.1" << 2;
        QTest::newRow("loopback with its port") << "127.0.0.1:%SIM%" << 2;
        QTest::newRow("host name: its addresses on the server's own port") << "nas.vantory.test" << 3;
        QTest::newRow("host name with port") << "nas.vantory.test:%SIM%" << 3;
        QTest::newRow("single-label name: the last stage resolves it") << "localhost" << 3;
    }
    void typedAddress()
    {
        QFETCH(QString, input);
        QVERIFY(StartRelay(QStringLiteral("{}")));
        ConnectionFinder finder;
        AutoConnectResult result;
        QVERIFY(finder.FindConnection(Fill(input), false, result));
        QCOMPARE(result.ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(result.port, m_sim.Port());
        QTEST(int(result.method), "method");
        QVERIFY(!result.farlinkIdResolved);
        // Dotted text never reaches the relay service; a bare name is asked about once.
        const QStringList expected = input == QLatin1String("localhost")
                                         ? QStringList{QStringLiteral("front:get_server_info:crvm_portal")}
                                         : QStringList();
        QCOMPARE(RelayRequests(), expected);
    }

    void serverPointsElsewhere_data()
    {
        QTest::addColumn<QString>("reach");
        QTest::newRow("root redirected to another port")
            << R"({"root":{"redirect":"http://127.0.0.1:%SIMB%/"}})";
        QTest::newRow("port header") << R"({"root":{"http_port":%SIMB%}})";
    }
    void serverPointsElsewhere()
    {
        QFETCH(QString, reach);
        QVERIFY(Reach(reach));
        ConnectionFinder finder;
        AutoConnectResult result;
        QVERIFY(finder.FindConnection(Fill(QStringLiteral("127.0.0.1:%SIM%")), false, result));
        QCOMPARE(result.port, m_simB.Port());
        QCOMPARE(SimPings(m_sim), 0);
        QCOMPARE(SimPings(m_simB), 1);
    }

    void serverNotReady_data()
    {
        QTest::addColumn<QString>("reach");
        QTest::addColumn<QString>("script");
        QTest::newRow("still booting") << R"({"boot_done":false})"
                                       << "";
        QTest::newRow("ping not JSON")
            << "{}"
            << R"({"match":{"path":"/webman/pingpong.cgi"},"count":10,"body":"<html>"})";
        QTest::newRow("root fails") << "{}"
                                    << R"({"match":{"path":"/"},"count":10,"status":500})";
    }
    void serverNotReady()
    {
        QFETCH(QString, reach);
        QFETCH(QString, script);
        QVERIFY(Reach(reach));
        if (!script.isEmpty()) {
            Json::Value value;
            QVERIFY(VTRYJson::Parse(script.toStdString(), value) == 0);
            QVERIFY(m_sim.Script(value));
        }
        ConnectionFinder finder;
        AutoConnectResult result;
        QVERIFY(!finder.FindConnection(Fill(QStringLiteral("127.0.0.1:%SIM%")), false, result));
        QVERIFY(result.IsEmpty());
        QCOMPARE(int(finder.GetError()), int(ConnectionFinder::FIND_ERR_NO_CONNECTION));
    }

    void farlinkId_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("reach");
        QTest::addColumn<int>("method");  // 0: nothing found
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("requests");
        const QString info = QStringLiteral(
            R"("server":{"serverID":"VTRY-0042","external":{"ip":"127.0.0.1"},"interface":[{"name":"ppp0","ip":"127.0.0.1"}]},
               "service":{"port":%DEAD%,"ext_port":%SIM%,"relay_ip":"127.0.0.1","relay_port":"${forward_port}"})");
        // Without an external address neither the server's addresses nor hole punching apply.
        const QString server = QStringLiteral(R"("server":{"serverID":"VTRY-0042"})");
        const QString front = QStringLiteral("front:get_server_info:crvm_portal");
        QTest::newRow("the server's own address before the relay")
            << QStringLiteral(R"({"my-nas":{"front":{"errno":0,%1}}})").arg(info) << "{}" << 5 << 100
            << QStringList{front};
        QTest::newRow("ezid of another server: nothing")
            << QStringLiteral(R"({"my-nas":{"front":{"errno":0,%1}}})").arg(info) << R"({"ezid":"0123"})" << 0
            << 100 << QStringList{front};
        QTest::newRow("relay named in the information") << QStringLiteral(R"({"my-nas":{"front":{"errno":0,%1,
                   "service":{"relay_ip":"127.0.0.1","relay_port":"${forward_port}"}}}})")
                                                               .arg(server)
                                                        << "{}" << 8 << 100 << QStringList{front};
        const QString tunnel = QStringLiteral(R"({"my-nas":{"front":{"errno":0,%1,"service":{"port":5000},
                   "env":{"control_host":"${site2}"}}},"VTRY-0042":{"tunnel":%2}})");
        const QString site2 = QStringLiteral("site2:request_tunnel:crvm_portal");
        QTest::newRow("tunnel requested from the control host")
            << tunnel.arg(server,
                          R"({"errno":0,"service":{"relay_ip":"127.0.0.1","relay_port":"${forward_port}"}})")
            << "{}" << 8 << 100 << QStringList{front, site2};
        QTest::newRow("tunnel refused")
            << tunnel.arg(server, R"({"errno":9})") << "{}" << 0 << 206 << QStringList{front, site2};
        QTest::newRow("tunnel reply without service")
            << tunnel.arg(server, R"({"errno":0})") << "{}" << 0 << 100 << QStringList{front, site2};
        QTest::newRow("no relay and no control host")
            << QStringLiteral(R"({"my-nas":{"front":{"errno":0,%1,"service":{"port":5000}}}})").arg(server)
            << "{}" << 0 << 211 << QStringList{front};
        QTest::newRow("site fallback past an unreachable site")
            << QStringLiteral(R"({"my-nas":{"front":{"errno":4,"sites":["${dead}","${site1}"]},
                   "site1":{"errno":0,%1}}})")
                   .arg(info)
            << "{}" << 5 << 100 << QStringList{front, QStringLiteral("site1:get_server_info:crvm_portal")};
        QTest::newRow("errno without sites") << R"({"my-nas":{"front":{"errno":4}}})"
                                             << "{}" << 0 << 203 << QStringList{front};
        QTest::newRow("every site refuses: the last errno counts")
            << R"({"my-nas":{"front":{"errno":4,"sites":["${site1}","${site2}"]},"site1":{"errno":5},"site2":{"errno":12}}})"
            << "{}" << 0 << 209
            << QStringList{front, QStringLiteral("site1:get_server_info:crvm_portal"),
                           QStringLiteral("site2:get_server_info:crvm_portal")};
        QTest::newRow("sites not a list") << R"({"my-nas":{"front":{"errno":4,"sites":"x"}}})"
                                          << "{}" << 0 << 211 << QStringList{front};
        QTest::newRow("unknown ID") << "{}"
                                    << "{}" << 0 << 202 << QStringList{front};
        QTest::newRow("reply not JSON") << R"({"my-nas":{"front":"<html>proxy error</html>"}})"
                                        << "{}" << 0 << 101 << QStringList{front};
        QTest::newRow("reply without errno") << R"({"my-nas":{"front":{"sites":[]}}})"
                                             << "{}" << 0 << 211 << QStringList{front};
    }
    void farlinkId()
    {
        QFETCH(QString, ids);
        QFETCH(QString, reach);
        QFETCH(int, method);
        QVERIFY2(StartRelay(ids), qPrintable(m_relay.ErrorText()));
        QVERIFY(Reach(reach));
        ConnectionFinder finder;
        AutoConnectResult result;
        QCOMPARE(finder.FindConnection(QStringLiteral("my-nas"), false, result), method != 0);
        QCOMPARE(int(result.method), method);
        if (method == 5)
            QCOMPARE(result.port, m_sim.Port());
        if (method == 8)
            QCOMPARE(result.port, m_relay.ForwardPort());
        if (method == 0)
            QTEST(int(finder.GetError()), "error");
        QTEST(RelayRequests(), "requests");
        // A reply that names the server (even one whose addresses fail) accepts the ID.
        QCOMPARE(result.farlinkIdResolved, finder.GetStageManager().serverInfoFound);
    }

    void regionalFrontEndFirstForChinese()
    {
        QVERIFY(StartRelay(QStringLiteral(R"({"my-nas":{"site1":{"errno":0,"server":{"serverID":"VTRY-0042",
            "external":{"ip":"127.0.0.1"}},"service":{"ext_port":%TLS%}}}})")));
        MainDialogLanguage::Install([]() { return QStringLiteral("chs"); });
        ConnectionFinder finder;
        AutoConnectResult result;
        QVERIFY(finder.FindConnection(QStringLiteral("my-nas"), true, result));
        QCOMPARE(result.port, m_tlsPort);
        QVERIFY(result.farlinkIdResolved);
        // HTTPS asks for the HTTPS service; the regional front end alone was asked.
        QCOMPARE(RelayRequests(), QStringList{QStringLiteral("site1:get_server_info:crvm_portal_https")});
        QVERIFY(finder.GetStageManager().serverInfoFound);
    }

    void holePunchedTunnel()
    {
        RelayTestPeer peer(m_sim.Port(), RelayTestPeer::ModeRendezvous);
        QVERIFY(peer.Start());
        QVERIFY(StartRelay(QStringLiteral(R"({"my-nas":{"front":{"errno":0,"server":{"serverID":"VTRY-0042",
                "external":{"ip":"127.0.0.1"},"udp_punch_port":0},"service":{"ext_port":"${dead_port}"}}}})"),
                           {QStringLiteral("--site"), QStringLiteral("127.0.0.1"),
                            QStringLiteral("--punch-port"), QString::number(peer.PunchPort())}));
        ConnectionMgr mgr;
        QSignalSpy finished(&mgr, &ConnectionMgr::SigFinished);
        mgr.FindConnection(QStringLiteral("my-nas"), false, QStringLiteral("admin"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QVERIFY(mgr.HasConnection());
        const AutoConnectResult result = mgr.GetConnectResult();
        QCOMPARE(int(result.method), int(AutoConnectResult::CONNECT_HOLE_PUNCHING));
        QCOMPARE(result.ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(mgr.GetUiDisplayUrl(), QStringLiteral("my-nas"));
        CrvConnectionInfo info;
        QVERIFY(mgr.FillInfo(info));
        QCOMPARE(info.farlinkId, QStringLiteral("my-nas"));
        QCOMPARE(info.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(info.port, result.port);
        QVERIFY(PortAccepts(result.port));
        QCOMPARE(QString::fromStdString(peer.ServerIds().front()), QStringLiteral("VTRY-0042"));
        // Clearing the connection closes the tunnel.
        mgr.ClearConnection();
        QVERIFY(!mgr.HasConnection());
        QVERIFY(!PortAccepts(result.port));
        peer.Stop();
    }

    void httpsRetryWithCertificateProbe_data()
    {
        QTest::addColumn<QString>("certificate");
        // The certificate this login accepted before ("" none).
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<int>("sslResult");
        QTest::addColumn<bool>("changed");
        QTest::newRow("certificate of the trusted CA") << TestCertificates::kCaSigned << "" << 0 << false;
        QTest::newRow("self-signed certificate to confirm") << TestCertificates::kSelfA << "" << 2 << false;
        QTest::newRow("the self-signed certificate accepted before")
            << TestCertificates::kSelfA << TestCertificates::kSelfA << 0 << false;
        QTest::newRow("another self-signed certificate than before")
            << TestCertificates::kSelfB << TestCertificates::kSelfA << 2 << true;
    }
    void httpsRetryWithCertificateProbe()
    {
        QFETCH(QString, certificate);
        QFETCH(QString, accepted);
        QFETCH(bool, changed);
        BorvLoginInfo login;
        login.SetHost(QStringLiteral("localhost"));
        login.SetPortNumber(m_tlsPort);
        login.SetHttps(true);
        login.SetUserPasswd(QStringLiteral("admin"), QString());
        if (!accepted.isEmpty()) {
            login.SetCertificate(m_certs.Certificate(accepted));
            HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("sim"), login, false);
        }
        auto forget = qScopeGuard([] { HistoryManager::GetInstance()->DeleteAllHistory(); });
        int status = 0;
        QByteArray body;
        const QString tls = QStringLiteral(R"({"cert":"%1","key":"%2"})")
                                .arg(m_certs.CertPath(certificate), m_certs.KeyPath(certificate));
        QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/tls/swap"), tls.toUtf8(), &status, &body));
        ConnectionMgr mgr;
        QSignalSpy finished(&mgr, &ConnectionMgr::SigFinished);
        // Only the TLS port is typed: the search over HTTP finds nothing, the one over HTTPS does.
        mgr.FindConnection(Fill(QStringLiteral("localhost:%TLS%")), false, QStringLiteral("admin"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QVERIFY(mgr.HasConnection());
        QCOMPARE(mgr.GetConnectResult().port, m_tlsPort);
        CrvConnectionInfo info;
        QVERIFY(mgr.FillInfo(info));
        QVERIFY(info.https);
        QCOMPARE(info.host, QStringLiteral("localhost"));  // the typed name, not its address
        QCOMPARE(mgr.GetUiDisplayUrl(), Fill(QStringLiteral("localhost:%TLS%")));
        QTEST(mgr.GetSslValidateResult(), "sslResult");
        QCOMPARE(mgr.IsCertificateChanged(), changed);
        QCOMPARE(mgr.GetPeerCertification(), m_certs.Certificate(certificate));
        QVERIFY(m_sim.Call("POST", QStringLiteral("/__sim/tls/swap"),
                           QStringLiteral(R"({"cert":"%1","key":"%2"})")
                               .arg(m_certs.CertPath(QLatin1String(TestCertificates::kCaSigned)),
                                    m_certs.KeyPath(QLatin1String(TestCertificates::kCaSigned)))
                               .toUtf8(),
                           &status, &body));
    }

    void serverAnsweringHttpsOnly()
    {
        QVERIFY(Reach(QStringLiteral(R"({"answer":"https"})")));
        m_net.httpPort = m_sim.Port();
        m_net.crvmHttpPort = m_deadPort;
        m_net.httpsPort = m_tlsPort;
        m_net.crvmHttpsPort = m_deadPort2;
        ConnectionMgr mgr;
        QSignalSpy finished(&mgr, &ConnectionMgr::SigFinished);
        mgr.FindConnection(QStringLiteral("127.0.0.1"), false, QStringLiteral("admin"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QVERIFY(mgr.HasConnection());
        QCOMPARE(mgr.GetConnectResult().port, m_tlsPort);
        QCOMPARE(mgr.GetUiDisplayUrl(), Fill(QStringLiteral("127.0.0.1:%TLS%")));
        QCOMPARE(mgr.GetSslValidateResult(), 0);
        // The plain port was tried first and dropped the connection.
        QVERIFY(SimPings(m_sim) >= 1);
    }

    void failedRelayIdIsNotRetriedOverHttps()
    {
        QVERIFY(StartRelay(QStringLiteral(R"({"my-nas":{"front":{"errno":0,"server":{"serverID":"VTRY-0042",
            "external":{"ip":"127.0.0.1"}},"service":{"ext_port":%SIM%}}}})")));
        QVERIFY(Reach(QStringLiteral(R"({"ezid":"0123"})")));
        JournalCapture journal;
        ConnectionMgr mgr;
        QSignalSpy finished(&mgr, &ConnectionMgr::SigFinished);
        mgr.FindConnection(QStringLiteral("my-nas"), false, QStringLiteral("admin"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QVERIFY(!mgr.HasConnection());
        QVERIFY(journal.Contains(QStringLiteral("Find host fail")));
        QCOMPARE(RelayRequests(), QStringList{QStringLiteral("front:get_server_info:crvm_portal")});
        CrvConnectionInfo info;
        info.host = QStringLiteral("kept");
        QVERIFY(!mgr.FillInfo(info));
        QCOMPARE(info.host, QStringLiteral("kept"));
    }

    void cancelDuringRelayRequest()
    {
        QVERIFY(StartRelay(QStringLiteral(R"({"my-nas":{"delay_ms":20000,"front":{"errno":0}}})")));
        JournalCapture journal;
        ConnectionMgr mgr;
        QSignalSpy aborted(&mgr, &ConnectionMgr::SigAborted);
        QSignalSpy finished(&mgr, &ConnectionMgr::SigFinished);
        bool secondRefused = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&]() {
            if (RelayRequests().isEmpty())
                return;
            poll.stop();
            // A search started from the nested loop of the running one is refused.
            ConnectionFinder *finder = mgr.findChild<ConnectionFinder *>();
            AutoConnectResult other;
            secondRefused = finder && !finder->FindConnection(QStringLiteral("127.0.0.1"), false, other);
            mgr.Abort();
        });
        poll.start(20);
        QElapsedTimer clock;
        clock.start();
        mgr.FindConnection(QStringLiteral("my-nas"), false, QStringLiteral("admin"));
        QTRY_COMPARE_WITH_TIMEOUT(aborted.count(), 1, 10000);
        QVERIFY2(clock.elapsed() < 10000, "the abort did not cancel the relay request");
        QCOMPARE(finished.count(), 0);
        QCOMPARE(mgr.GetError(), int(ConnectionFinder::FIND_ERR_ABORTED));
        QVERIFY(secondRefused);
        QVERIFY(journal.Contains(QStringLiteral("Previous find conn is still running! cancel it.")));
        // No later stage ran, and the search was not retried over HTTPS.
        QCOMPARE(RelayRequests(), QStringList{QStringLiteral("front:get_server_info:crvm_portal")});
    }
};

QTEST_MAIN(TestConnectionSearch)
#include "tst_ConnectionSearch.moc"
