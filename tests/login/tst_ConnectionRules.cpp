// Rules of the connection search that need no network: address kinds and ports, the
// default-port twins, ranks, server information to candidates, relay-service errno mapping,
// request form, and the completion rule of the parallel test over fake workers.
#include <QElapsedTimer>
#include <QSemaphore>
#include <QtTest>

#include "TableNetwork.h"
#include "core/VTRYJson.h"
#include "login/connect/AutoConnAborter.h"
#include "login/connect/AutoConnectManager.h"
#include "login/connect/AutoConnectWorker.h"
#include "login/connect/ConnectionFinder.h"
#include "login/connect/Farlink.h"
#include "login/connect/StageBase.h"
#include "login/connect/StageTestIpAndDomainNameFromFarlink.h"
#include "login/connect/StageTestRelay.h"
#include "login/connect/StageTryAsIpOrDomainName.h"

using Connection = ConnectionFinder::Connection;
using Method = AutoConnectResult::ConnectMethod;
Q_DECLARE_METATYPE(Method)

namespace {
// "ip:port/method/serverId" per candidate, for compact comparisons.
QStringList Describe(const QList<Connection> &list)
{
    QStringList out;
    for (const Connection &c : list)
        out << QStringLiteral("%1:%2/%3/%4").arg(c.ip).arg(c.port).arg(int(c.method)).arg(c.serverId);
    return out;
}

Json::Value ParseJson(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A worker whose outcome the test decides: it waits until released (or stopped).
class GateWorker : public AutoConnectWorker
{
public:
    GateWorker(int priority, bool succeeds, const QString &ip) : m_succeeds(succeeds), m_ip(ip)
    {
        SetPriority(priority);
        connect(
            this, &AutoConnectWorker::SigAbort, this, [this]() { gate.release(); }, Qt::DirectConnection);
    }
    void DoTask() override
    {
        gate.tryAcquire(1, 20000);
        if (m_succeeds && !IsStopped()) {
            AutoConnectResult result;
            result.ip = m_ip;
            result.port = 1;
            SetResult(result);
        }
    }
    QSemaphore gate;

private:
    bool m_succeeds;
    QString m_ip;
};

// A worker in a fixed state, for the completion rule alone.
class StateWorker : public AutoConnectWorker
{
public:
    void DoTask() override {}
};
}  // namespace

class TestConnectionRules : public QObject
{
    Q_OBJECT

private slots:
    void nameAndPort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("port");
        QTest::newRow("no colon keeps the port") << "nas.example.com" << 0 << "nas.example.com" << 80u;
        QTest::newRow("port") << "nas.example.com:5001" << 0 << "nas.example.com" << 5001u;
        QTest::newRow("bare name with port") << "myserver:8080" << 0 << "myserver" << 8080u;
        QTest::newRow("letters") << "myserver:abc" << -1 << "myserver" << 80u;
        QTest::newRow("empty port") << "myserver:" << -1 << "myserver" << 80u;
        QTest::newRow("sign") << "myserver:+5" << -1 << "myserver" << 80u;
        QTest::newRow("second colon") << "a:1:2" << -1 << "a" << 80u;
    }
    void nameAndPort()
    {
        QFETCH(QString, text);
        QString name;
        unsigned port = 80;
        QTEST(GetNameAndPort(text, name, port), "rc");
        QTEST(name, "name");
        QTEST(static_cast<uint>(port), "port");
    }

    void resolveIPv4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QStringList>("candidates");
        QTest::newRow("private, typed") << "192.168.1.20" << true << QStringList{"192.168.1.20:80/1/"};
        QTest::newRow("private, from the relay service")
            << "192.168.1.20" << false << QStringList{"192.168.1.20:80/4/"};
        QTest::newRow("public") << "8.8.8.8" << true << QStringList{"8.8.8.8:80/2/"};
        QTest::newRow("public, from the relay service") << "8.8.8.8" << false << QStringList{"8.8.8.8:80/5/"};
        QTest::newRow("172.31 is private") << "172.31.0.1" << true << QStringList{"172.31.0.1:80/1/"};
        QTest::newRow("172.32 is not") << "172.32.0.1" << true << QStringList{"172.32.0.1:80/2/"};
        QTest::newRow("loopback is not private") << "127.0.0.1" << true << QStringList{"127.0.0.1:80/2/"};
        QTest::newRow("with port") << "10.0.0.7:5001" << true << QStringList{"10.0.0.7:5001/1/"};
        QTest::newRow("port 0 is the default") << "10.0.0.7:0" << true << QStringList{"10.0.0.7:80/1/"};
        QTest::newRow("leading zeros printed plain")
            << "010.000.000.007" << true << QStringList{"10.0.0.7:80/1/"};
        QTest::newRow("field above 255") << "10.0.0.256" << true << QStringList();
        QTest::newRow("three fields") << "10.0.7" << true << QStringList();
        QTest::newRow("host name") << "nas.example.com" << true << QStringList();
        QTest::newRow("IPv6") << "[fe80::1]:5000" << true << QStringList();
    }
    void resolveIPv4()
    {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        QFETCH(QStringList, candidates);
        QList<Connection> list;
        const int rc = ConnectionFinder::StageBase::ResolveIPv4(text, 80, typed, list);
        QCOMPARE(rc, candidates.isEmpty() ? -1 : 0);
        QCOMPARE(Describe(list), candidates);
    }

    void resolveName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("port");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QStringList>("candidates");
        QTest::newRow("HTTPS port: by name, no lookup")
            << "unknown.example.com" << 443u << 0 << QStringList{"unknown.example.com:443/3/"};
        QTest::newRow("every address in order")
            << "nas.example.com" << 5000u << 0 << QStringList{"10.1.1.1:5000/3/", "10.1.1.2:5000/3/"};
        QTest::newRow("lookup fails") << "unknown.example.com" << 80u << -1 << QStringList();
        QTest::newRow("no address is no failure") << "empty.example.com" << 80u << 0 << QStringList();
    }
    void resolveName()
    {
        QFETCH(QString, name);
        QFETCH(uint, port);
        TableNetwork network;
        network.names.insert(QStringLiteral("nas.example.com"),
                             {QStringLiteral("10.1.1.1"), QStringLiteral("10.1.1.2")});
        network.names.insert(QStringLiteral("empty.example.com"), {});
        QList<Connection> list;
        QTEST(ConnectionFinder::StageBase::ResolveName(name, port, AutoConnectResult::CONNECT_DOMAIN_NAME,
                                                       list),
              "rc");
        QTEST(Describe(list), "candidates");
    }

    void lookupAbandonedOnAbort()
    {
        // A lookup that hangs: the abort ends the wait at once, with no candidate.
        class SlowNetwork : public TableNetwork
        {
        public:
            Lookup LookupIPv4(const QString &) const override
            {
                release.tryAcquire(1, 20000);
                return Lookup();
            }
            mutable QSemaphore release;
        } network;
        AutoConnAborter aborter;
        QTimer::singleShot(50, &aborter, [&aborter]() { aborter.SetAbort(true); });
        QList<Connection> list;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(
            ConnectionFinder::StageBase::ResolveName(QStringLiteral("slow.example.com"), 80,
                                                     AutoConnectResult::CONNECT_DOMAIN_NAME, list, &aborter),
            -1);
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(list.isEmpty());
        network.release.release();
        AutoConnectManager::Pool()->waitForDone(20000);
    }

    void defaultPortTwins_data()
    {
        QTest::addColumn<bool>("https");
        QTest::addColumn<QStringList>("in");
        QTest::addColumn<QStringList>("out");
        QTest::newRow("HTTP") << false << QStringList{"1.1.1.1:80", "2.2.2.2:8080", "3.3.3.3:80"}
                              << QStringList{"1.1.1.1:80", "1.1.1.1:5000", "2.2.2.2:8080", "3.3.3.3:80",
                                             "3.3.3.3:5000"};
        QTest::newRow("HTTPS") << true << QStringList{"nas:443", "1.1.1.1:5001"}
                               << QStringList{"nas:443", "nas:5001", "1.1.1.1:5001"};
        QTest::newRow("the server's own port has no twin")
            << false << QStringList{"1.1.1.1:5000"} << QStringList{"1.1.1.1:5000"};
    }
    void defaultPortTwins()
    {
        QFETCH(bool, https);
        QFETCH(QStringList, in);
        QList<Connection> list;
        for (const QString &entry : in) {
            Connection c;
            c.ip = entry.section(QLatin1Char(':'), 0, 0);
            c.port = entry.section(QLatin1Char(':'), 1).toUInt();
            list << c;
        }
        ConnectionFinder::StageTryAsIpOrDomainName stage(QString(), https);
        stage.AddDefaultPortTwins(list);
        QStringList out;
        for (const Connection &c : list)
            out << QStringLiteral("%1:%2").arg(c.ip).arg(c.port);
        QTEST(out, "out");
    }

    void ranksAndPredicates_data()
    {
        QTest::addColumn<Method>("method");
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("kinds");  // farlink, relay, lan, wan, name
        QTest::newRow("none") << AutoConnectResult::CONNECT_NONE << 0 << "-----";
        QTest::newRow("LAN") << AutoConnectResult::CONNECT_LAN << 1 << "--l--";
        QTest::newRow("WAN") << AutoConnectResult::CONNECT_WAN << 2 << "---w-";
        QTest::newRow("domain name") << AutoConnectResult::CONNECT_DOMAIN_NAME << 2 << "----n";
        QTest::newRow("Farlink LAN") << AutoConnectResult::CONNECT_FARLINK_LAN << 1 << "f-l--";
        QTest::newRow("Farlink WAN") << AutoConnectResult::CONNECT_FARLINK_WAN << 2 << "f--w-";
        QTest::newRow("Farlink DDNS") << AutoConnectResult::CONNECT_FARLINK_DDNS << 2 << "f---n";
        QTest::newRow("hole punching") << AutoConnectResult::CONNECT_HOLE_PUNCHING << 0 << "f----";
        QTest::newRow("relay") << AutoConnectResult::CONNECT_RELAY << 3 << "fr---";
    }
    void ranksAndPredicates()
    {
        QFETCH(Method, method);
        QTEST(ConnectionFinder::GetConnectionModeRank(method), "rank");
        QString kinds;
        kinds += AutoConnectResult::IsFarlink(method) ? 'f' : '-';
        kinds += AutoConnectResult::IsRelayConnect(method) ? 'r' : '-';
        kinds += AutoConnectResult::IsLanConnect(method) ? 'l' : '-';
        kinds += AutoConnectResult::IsWanConnect(method) ? 'w' : '-';
        kinds += AutoConnectResult::IsDomainNameConnect(method) ? 'n' : '-';
        QTEST(kinds, "kinds");
    }

    void farlinkErrno_data()
    {
        QTest::addColumn<uint>("farlinkErrno");
        QTest::addColumn<int>("error");
        const unsigned table[][2] = {{1, 200},  {2, 201},  {3, 202},  {4, 203},  {5, 204},         {6, 205},
                                     {7, 207},  {8, 208},  {9, 206},  {10, 200}, {11, 210},        {12, 209},
                                     {13, 200}, {18, 200}, {19, 212}, {20, 200}, {0xFFFFFFFF, 200}};
        for (const auto &row : table)
            QTest::addRow("errno %u", row[0]) << uint(row[0]) << int(row[1]);
    }
    void farlinkErrno()
    {
        QFETCH(uint, farlinkErrno);
        ConnectionFinder finder;
        finder.SetError(ConnectionFinder::FIND_ERR_FARLINK_UNREACHABLE);
        finder.SetFarlinkError(farlinkErrno);
        QTEST(int(finder.GetError()), "error");
        finder.SetFarlinkError(0);  // 0 leaves the error alone
        QTEST(int(finder.GetError()), "error");
    }

    void malformedErrnoIsAnError_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<uint>("farlinkErrno");
        QTest::newRow("zero") << R"({"errno":0})" << 0u;
        QTest::newRow("number") << R"({"errno":4})" << 4u;
        QTest::newRow("text") << R"({"errno":"0"})" << 0xFFFFFFFFu;
        QTest::newRow("negative") << R"({"errno":-1})" << 0xFFFFFFFFu;
    }
    void malformedErrnoIsAnError()
    {
        QFETCH(QString, reply);
        QTEST(Farlink::GetErrno(ParseJson(reply.toUtf8().constData())), "farlinkErrno");
    }

    void farlinkRequestForm()
    {
        Farlink farlink;
        farlink.SetServerId(QStringLiteral("my-nas"));
        farlink.SetServiceHttps(true);
        QCOMPARE(
            farlink.MakeRequest("get_server_info"),
            QByteArray(
                R"({"command":"get_server_info","id":"crvm_portal_https","serverID":"my-nas","version":1})"));
        farlink.SetServiceHttps(false);
        QCOMPARE(
            farlink.MakeRequest("request_tunnel"),
            QByteArray(R"({"command":"request_tunnel","id":"crvm_portal","serverID":"my-nas","version":1})"));
        QCOMPARE(Farlink::MakeUrl(QStringLiteral("relay.example.com:8443")),
                 QStringLiteral("https://relay.example.com:8443/Serv.php"));
    }

    void serverInfoToCandidates_data()
    {
        QTest::addColumn<bool>("https");
        QTest::addColumn<QString>("clientIp");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QStringList>("candidates");
        const char *full = R"({"server":{"serverID":"my-nas","external":{"ip":"203.0.113.5"},
            "interface":[{"name":"eth0","ip":"192.168.1.20"},{"name":"ppp0","ip":"10.64.0.2"},
                         {"name":"eth1","ip":"198.51.100.7"},{"name":"bond0"}],
            "ddns":"nas.example.com"},"service":{"port":5000,"ext_port":15000}})";
        QTest::newRow("same public address: LAN, DDNS, then external")
            << false << "203.0.113.5" << full
            << QStringList{"192.168.1.20:5000/4/my-nas", "198.51.100.7:5000/5/my-nas",
                           "10.9.9.9:15000/6/my-nas", "203.0.113.5:15000/5/my-nas"};
        QTest::newRow("unknown client address counts as the same network")
            << false << "" << full
            << QStringList{"192.168.1.20:5000/4/my-nas", "198.51.100.7:5000/5/my-nas",
                           "10.9.9.9:15000/6/my-nas", "203.0.113.5:15000/5/my-nas"};
        QTest::newRow("another public address: no LAN interfaces")
            << false << "198.18.0.1" << full
            << QStringList{"10.9.9.9:15000/6/my-nas", "203.0.113.5:15000/5/my-nas"};
        QTest::newRow("no external: interfaces whatever the client address")
            << false << "198.18.0.1"
            << R"({"server":{"serverID":"x","interface":[{"name":"eth0","ip":"192.168.1.20"}]},"service":{"port":5000}})"
            << QStringList{"192.168.1.20:5000/4/x"};
        QTest::newRow("ext_port 0 is the LAN port")
            << false << ""
            << R"({"server":{"serverID":"x","external":{"ip":"203.0.113.5"}},"service":{"port":5001,"ext_port":0}})"
            << QStringList{"203.0.113.5:5001/5/x"};
        QTest::newRow("ext_port missing with HTTPS: 5001")
            << true << ""
            << R"({"server":{"serverID":"x","external":{"ip":"203.0.113.5"}},"service":{"port":8000}})"
            << QStringList{"203.0.113.5:5001/5/x"};
        QTest::newRow("ext_port 443 with HTTPS: DDNS by name")
            << true << ""
            << R"({"server":{"serverID":"x","ddns":"nas.example.com"},"service":{"ext_port":443}})"
            << QStringList{"nas.example.com:443/6/x"};
        QTest::newRow("DDNS NULL") << false << ""
                                   << R"({"server":{"serverID":"x","ddns":"NULL"}})" << QStringList();
        QTest::newRow("no server") << false << ""
                                   << R"({"service":{"port":5000}})" << QStringList();
        QTest::newRow("no service: default ports, no server ID")
            << false << ""
            << R"({"server":{"external":{"ip":"10.0.0.3"}}})" << QStringList{"10.0.0.3:5000/4/"};
    }
    void serverInfoToCandidates()
    {
        QFETCH(bool, https);
        QFETCH(QString, clientIp);
        QFETCH(QString, info);
        TableNetwork network;
        network.names.insert(QStringLiteral("nas.example.com"), {QStringLiteral("10.9.9.9")});
        ConnectionFinder::StageTestIpAndDomainNameFromFarlink stage(https);
        QList<Connection> list;
        QFETCH(QStringList, candidates);
        QCOMPARE(stage.GetConnectionListFromServerInfo(ParseJson(info.toUtf8().constData()), clientIp, list),
                 candidates.isEmpty() ? -1 : 0);
        QCOMPARE(Describe(list), candidates);
    }

    void completionRule_data()
    {
        // One letter per worker in sorted order: priority digit then state: r running,
        // f finished without success, s succeeded.
        QTest::addColumn<QString>("workers");
        QTest::addColumn<bool>("complete");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("one running") << "1r" << false;
        QTest::newRow("LAN succeeded, WAN running") << "1s 2r" << true;
        QTest::newRow("WAN succeeded, LAN running") << "1r 2s" << false;
        QTest::newRow("WAN succeeded, LAN failed") << "1f 2s" << true;
        QTest::newRow("same rank: second succeeded, first running") << "2r 2s" << true;
        QTest::newRow("same rank after a running lower rank") << "1r 2r 2s" << false;
        QTest::newRow("all failed") << "1f 2f 3f" << true;
        QTest::newRow("relay running after failures") << "1f 2f 3r" << false;
        QTest::newRow("hole punching succeeded") << "0s 3r" << true;
    }
    void completionRule()
    {
        QFETCH(QString, workers);
        AutoConnectManager manager;
        for (const QString &code : workers.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto *worker = new StateWorker();
            worker->SetPriority(code.at(0).digitValue());
            if (code.at(1) == QLatin1Char('s')) {
                AutoConnectResult result;
                result.ip = QStringLiteral("10.0.0.1");
                worker->SetResult(result);
            }
            worker->SetFinished(code.at(1) != QLatin1Char('r'));
            manager.AddTestWorker(worker);
        }
        QTEST(manager.IsTestCompleted(), "complete");
    }

    void lowerRankWinsOverEarlierAnswer()
    {
        AutoConnectManager manager;
        auto *wan = new GateWorker(2, true, QStringLiteral("wan"));
        auto *lan = new GateWorker(1, true, QStringLiteral("lan"));
        manager.AddTestWorker(wan);  // added first, answers first: sorting puts the LAN first
        manager.AddTestWorker(lan);
        wan->gate.release();
        QTimer::singleShot(300, this, [lan]() { lan->gate.release(); });
        AutoConnectResult result;
        QCOMPARE(manager.TestConnection(result), 0);
        QCOMPARE(result.ip, QStringLiteral("lan"));
    }

    void sameRankSuccessDoesNotWaitForTheOther()
    {
        AutoConnectManager manager;
        auto *slow = new GateWorker(2, true, QStringLiteral("slow"));
        auto *fast = new GateWorker(2, true, QStringLiteral("fast"));
        manager.AddTestWorker(slow);
        manager.AddTestWorker(fast);
        fast->gate.release();
        AutoConnectResult result;
        QCOMPARE(manager.TestConnection(result), 0);
        // The slow one was stopped, never released: its stop made it give up.
        QCOMPARE(result.ip, QStringLiteral("fast"));
    }

    void allFailedKeepsResult()
    {
        AutoConnectManager manager;
        auto *a = new GateWorker(1, false, QStringLiteral("a"));
        auto *b = new GateWorker(2, false, QStringLiteral("b"));
        manager.AddTestWorker(a);
        manager.AddTestWorker(b);
        a->gate.release();
        b->gate.release();
        AutoConnectResult result;
        result.ip = QStringLiteral("untouched");
        QCOMPARE(manager.TestConnection(result), -1);
        QCOMPARE(result.ip, QStringLiteral("untouched"));
        AutoConnectManager empty;
        QCOMPARE(empty.TestConnection(result), -1);
    }

    void abortEndsTheWait_data()
    {
        QTest::addColumn<bool>("oneSucceeded");
        QTest::newRow("nothing found") << false;
        QTest::newRow("a success before the abort is kept") << true;
    }
    void abortEndsTheWait()
    {
        QFETCH(bool, oneSucceeded);
        AutoConnAborter aborter;
        AutoConnectManager manager(&aborter);
        auto *lan = new GateWorker(1, true, QStringLiteral("lan"));
        auto *wan = new GateWorker(2, true, QStringLiteral("wan"));
        manager.AddTestWorker(lan);
        manager.AddTestWorker(wan);
        if (oneSucceeded)
            wan->gate.release();
        QTimer::singleShot(100, &aborter, [&aborter]() { aborter.SetAbort(true); });
        QElapsedTimer clock;
        clock.start();
        AutoConnectResult result;
        QCOMPARE(manager.TestConnection(result), oneSucceeded ? 0 : -1);
        QCOMPARE(result.ip, oneSucceeded ? QStringLiteral("wan") : QString());
        QVERIFY2(clock.elapsed() < 5000, "the abort did not end the wait");
    }

    void ezidIsLowerCaseMd5()
    {
        QCOMPARE(AutoConnectWorker::MakeEzid(QStringLiteral("VTRY-0042")),
                 QStringLiteral("a4528d26274b29a30b2599a3a8c74484"));
        QCOMPARE(AutoConnectWorker::AppendPingpongUrl(QStringLiteral("http://10.0.0.1:5000/")),
                 QStringLiteral("http://10.0.0.1:5000/webman/pingpong.cgi"));
        QCOMPARE(AutoConnectWorker::CreatePingpongUrl(QStringLiteral("fe80::1"), 5001, true),
                 QStringLiteral("https://[fe80::1]:5001/webman/pingpong.cgi"));
    }

    // The port a probed server announces in its header replaces the URL's; a header that names
    // no port (which took the URL to port 0 or made it invalid) leaves it as it was.
    void announcedPort_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("url");
        QTest::newRow("none") << QByteArray() << "https://192.0.2.7:5001";
        QTest::newRow("a port") << QByteArray(" 443 ") << "https://192.0.2.7:443";
        QTest::newRow("beyond 65535") << QByteArray("70000") << "https://192.0.2.7:5001";
        QTest::newRow("zero") << QByteArray("0") << "https://192.0.2.7:5001";
        QTest::newRow("negative") << QByteArray("-1") << "https://192.0.2.7:5001";
        QTest::newRow("text") << QByteArray("5001abc") << "https://192.0.2.7:5001";
    }
    void announcedPort()
    {
        QFETCH(QByteArray, header);
        QTEST(AutoConnectWorker::AnnouncedUrl(QStringLiteral("https://192.0.2.7:5001"), header), "url");
    }

    // The relay server a "service" object names; a port no connection can use names none.
    void relayCandidates_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QStringList>("candidates");
        QTest::newRow("address and port")
            << R"({"relay_ip":"198.51.100.9","relay_port":10002})" << QStringList{"198.51.100.9:10002/8/"};
        QTest::newRow("dual-stack name first")
            << R"({"relay_dualstack":"203.0.113.4","relay_ip":"198.51.100.9","relay_port":7})"
            << QStringList{"203.0.113.4:7/8/"};
        QTest::newRow("port beyond 65535")
            << R"({"relay_ip":"198.51.100.9","relay_port":70000})" << QStringList();
        QTest::newRow("no port") << R"({"relay_ip":"198.51.100.9"})" << QStringList();
        QTest::newRow("a list, not an object") << R"(["relay_ip"])" << QStringList();
    }
    void relayCandidates()
    {
        QFETCH(QString, service);
        QFETCH(QStringList, candidates);
        TableNetwork network;
        ConnectionFinder::StageTestRelay stage(false);
        QList<Connection> list;
        QCOMPARE(stage.GetRelayConnectionList(ParseJson(service.toUtf8().constData()), list),
                 !candidates.isEmpty());
        QCOMPARE(Describe(list), candidates);
    }

    void readyPing_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("serverId");
        QTest::addColumn<bool>("ready");
        const QString ezid = AutoConnectWorker::MakeEzid(QStringLiteral("VTRY-0042"));
        QTest::newRow("booted") << R"({"boot_done":true})" << QString() << true;
        QTest::newRow("booting") << R"({"boot_done":false})" << QString() << false;
        QTest::newRow("boot_done of another type") << R"({"boot_done":"true"})" << QString() << false;
        QTest::newRow("that server") << QStringLiteral(R"({"boot_done":true,"ezid":"%1"})").arg(ezid)
                                     << QStringLiteral("VTRY-0042") << true;
        QTest::newRow("another server")
            << R"({"boot_done":true,"ezid":"00"})" << QStringLiteral("VTRY-0042") << false;
        QTest::newRow("no JSON") << "<html>" << QString() << false;
    }
    void readyPing()
    {
        QFETCH(QString, reply);
        QFETCH(QString, serverId);
        QTEST(AutoConnectWorker::IsReadyPing(reply, serverId), "ready");
    }
};

QTEST_MAIN(TestConnectionRules)
#include "tst_ConnectionRules.moc"
