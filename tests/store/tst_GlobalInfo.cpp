// Global user and login information: user-info reply, connection setters and the host record,
// accepted certificate, sort and e-map settings, client-mode flags, sign-out, and what the web API
// reads of them once the stores are set up.
#include <QtTest>

#include <link.h>

#include <cstring>

#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/EmapSettingReply.h"
#include "store/GlobalStore.h"
#include "tests/common/JsonFixtures.h"
#include "webapi/WebApiContext.h"

using TestSupport::ParseJsonOk;

namespace {

// Whether a shared object whose file name contains `name` is mapped into this process.
bool IsMapped(const char *name)
{
    // The callback is a lambda without captures, because the C function takes a plain function
    // pointer. This struct carries the name in and the answer out through the void pointer.
    struct Search
    {
        const char *name;
        bool found;
    } search{name, false};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *s = static_cast<Search *>(data);
            // The pointer is checked before strstr, which needs a real string. A part of the path
            // is enough, so libssl matches whatever version suffix the file has.
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->name))
                s->found = true;
            // Returning 0 continues with the next object; another value would end the walk.
            return 0;
        },
        &search);
    return search.found;
}

// A self-signed certificate valid between the two dates, made with the simulator's Python.
QSslCertificate MakeCertificate(const QString &from, const QString &to)
{
    // The two dates fill %1 and %2. A new key is generated on each run, so two calls never give
    // equal certificates even for the same dates. The script goes to Python as a single argument,
    // with no shell to quote for.
    const QString script =
        QStringLiteral(
            "import datetime,sys\n"
            "from cryptography import x509\n"
            "from cryptography.x509.oid import NameOID\n"
            "from cryptography.hazmat.primitives import hashes, serialization\n"
            "from cryptography.hazmat.primitives.asymmetric import ec\n"
            "key = ec.generate_private_key(ec.SECP256R1())\n"
            "name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, 'vantory-test')])\n"
            "cert = (x509.CertificateBuilder().subject_name(name).issuer_name(name)"
            ".public_key(key.public_key()).serial_number(1234)"
            ".not_valid_before(datetime.datetime.fromisoformat('%1'))"
            ".not_valid_after(datetime.datetime.fromisoformat('%2')).sign(key, hashes.SHA256()))\n"
            "sys.stdout.write(cert.public_bytes(serialization.Encoding.PEM).decode())\n")
            .arg(from, to);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
    // A missing interpreter, a run longer than 30 seconds or a failed import all give a null
    // certificate, which certificates() takes as the reason to skip.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        return QSslCertificate();
    }
    return QSslCertificate(python.readAllStandardOutput(), QSsl::Pem);
}
}  // namespace

class tst_GlobalInfo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Qt Test runs the slots in the order they are declared, so this one must stay ahead of the
    // others: once a later test has made a certificate, libssl remains mapped and the first check
    // would fail.
    void noTlsUntilTheCertificateIsRead();
    void userInfo_data();
    void userInfo();
    void connectionSetters();
    void certificates();
    void sortSettings();
    void emapCache();
    void emapSettingReply_data();
    void emapSettingReply();
    void resetClearsTheSession();
    void webApiReadsTheStores();
};

// Runs before each test and before each data row. The stores are shared by the whole process, so
// values set by one row would otherwise reach the next.
void tst_GlobalInfo::init()
{
    GlobalStore::Reset();
}

void tst_GlobalInfo::noTlsUntilTheCertificateIsRead()
{
    // The global info lives from the start of the program: its accepted certificate, made, copied,
    // given a host and reset, makes no TLS object (which would set up the TLS library, libssl
    // and all, before the sign-in window). The first test of its own process, which has made none.
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // The pack is a copy. Changing it has no effect on the stored one until SetCertificate is
    // called, and resetting it afterwards leaves the stored one valid.
    SslCertificatePack pack = info->GetCertificate();
    pack.host = QStringLiteral("10.2.3.4");
    info->SetCertificate(pack);
    pack.Reset();
    // A host is enough for a pack to count as valid; no certificate has been put in it.
    QVERIFY(info->GetCertificate().IsValid());
    QVERIFY(!pack.IsValid());
    // This has to come before the call to Certificate() below, which creates the TLS object and so
    // maps the library.
    QVERIFY(!IsMapped("libssl"));

    // Read, it is a null certificate, which sets up the library.
    QVERIFY(info->GetCertificate().Certificate().isNull());
    QVERIFY(IsMapped("libssl"));
}

// The two version columns differ because the login minimum, when the reply has one, replaces only
// the value of GetLMX100MinVersion.
void tst_GlobalInfo::userInfo_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("lmx100");
    QTest::addColumn<QString>("lmxApp100");
    QTest::addColumn<bool>("remind");
    QTest::addColumn<unsigned>("uid");
    QTest::addColumn<int>("priv");
    QTest::newRow("no login minimum: both from LMX100MinVersion")
        << QByteArray(R"({"LMX100MinVersion":"1.0.0-1","uid":1024,"userPriv":1})") << "1.0.0-1"
        << "1.0.0-1" << true << 1024u << 1;
    // The login minimum 2.0.0-2 wins for one getter while the app getter stays at 1.0.0-1. The
    // absent uid and userPriv give 0.
    QTest::newRow("login minimum only for the login value")
        << QByteArray(
               R"({"LMX100MinVersion":"1.0.0-1","LMX100LoginMinVersion":"2.0.0-2","remindFarlinkTunnel":false})")
        << "2.0.0-2"
        << "1.0.0-1" << false << 0u << 0;
    // Values are not converted between kinds: the text 1024 gives uid 0, the number 3 gives an
    // empty version, and the text no leaves the reminder at its default of true.
    QTest::newRow("wrong kinds give defaults")
        << QByteArray(R"({"uid":"1024","userPriv":"1","remindFarlinkTunnel":"no","LMX100MinVersion":3})")
        << ""
        << "" << true << 0u << 0;
    QTest::newRow("reply not an object") << QByteArray("[1,2]") << ""
                                         << "" << true << 0u << 0;
}

void tst_GlobalInfo::userInfo()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, lmx100);
    QFETCH(QString, lmxApp100);
    QFETCH(bool, remind);
    QFETCH(unsigned, uid);
    QFETCH(int, priv);
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // The spy is attached before the call and read right after it with no event loop in between,
    // so the signal must be emitted inside SetUserInfo. It is expected for the malformed replies
    // too.
    QSignalSpy done(info, &BorvGlobalInfo::SigLoadInfoDone);
    info->SetUserInfo(ParseJsonOk(reply.constData()));
    QCOMPARE(done.count(), 1);
    QCOMPARE(info->GetLMX100MinVersion(), lmx100);
    QCOMPARE(info->GetLMXApp100MinVersion(), lmxApp100);
    QCOMPARE(info->NeedRemindFarlink(), remind);
    QCOMPARE(info->GetUid(), uid);
    QCOMPARE(info->GetUserPriv(), priv);
    // None of the replies carries a URL, yet one must be set afterwards. Reset empties it again,
    // as resetClearsTheSession checks.
    QVERIFY(!info->GetReportUrl().isEmpty());
}

void tst_GlobalInfo::connectionSetters()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    QSignalSpy changed(info, &BorvGlobalInfo::SigConnectionInfoChanged);
    // All six values are set in one call that reports a single change, so listeners do not see a
    // new host with an old session id.
    info->SetConnectionInfo(QStringLiteral("10.2.3.4"), 5001, QStringLiteral("sid-1"), true,
                            QStringLiteral("farlink-id"), QStringLiteral("device-1"));
    QCOMPARE(changed.count(), 1);
    BorvConnectionInfo conn = info->GetConnectionInfo();
    QCOMPARE(conn.connection.farlinkId, QStringLiteral("farlink-id"));
    QCOMPARE(conn.session.deviceId, QStringLiteral("device-1"));
    // The same call also fills the local host's record in the server list, so the two stores agree
    // on address, port, session id and HTTPS.
    const BorvServerInfo host = GlobalStore::GetServerList()->GetLocalhost();
    QCOMPARE(host.GetIp(), QStringLiteral("10.2.3.4"));
    QCOMPARE(host.GetPort(), 5001);
    QCOMPARE(host.GetSid(), QStringLiteral("sid-1"));
    QVERIFY(host.IsHttps());

    // Each of these setters reports its own change, which takes the count from 1 to 3.
    info->SetBorvToken(QStringLiteral("tok"));
    info->SetDualAuthCookie(QStringLiteral("dual"));
    QCOMPARE(changed.count(), 3);
    // The network settings move the server: a copy with a new address and port.
    conn = info->GetConnectionInfo();
    // The copy was fetched again after the token and cookie were set, so writing it back keeps
    // them. The copy taken earlier in this test lacks both and would have erased them.
    conn.connection.host = QStringLiteral("10.2.3.5");
    conn.connection.port = 6001;
    info->SetConnectionInfo(conn);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(info->GetConnectionInfo().session.token, QStringLiteral("tok"));
    QCOMPARE(info->GetConnectionInfo().session.dualAuthCookie, QStringLiteral("dual"));
    // Setting the whole structure updates the host record as well, just as the call with separate
    // values does.
    QCOMPARE(GlobalStore::GetServerList()->GetLocalhost().GetIp(), QStringLiteral("10.2.3.5"));
    QCOMPARE(GlobalStore::GetServerList()->GetLocalhost().GetPort(), 6001);
}

void tst_GlobalInfo::certificates()
{
    // The three certificates differ in their validity period: one ended in 2002, one starts in
    // 2090, and one covers the dates from 2020 to 2090.
    const QSslCertificate expired =
        MakeCertificate(QStringLiteral("2001-01-01"), QStringLiteral("2002-01-01"));
    const QSslCertificate future =
        MakeCertificate(QStringLiteral("2090-01-01"), QStringLiteral("2091-01-01"));
    const QSslCertificate valid = MakeCertificate(QStringLiteral("2020-01-01"), QStringLiteral("2090-01-01"));
    // The skip comes before the checks on the other two, which would prove nothing about dates if
    // no certificate could be made.
    if (valid.isNull()) {
        QSKIP("python3-cryptography is not available");
    }
    // A certificate outside its validity period is turned into empty text, so it cannot be stored
    // in that form.
    QVERIFY(BorvGlobalInfo::ConvertCertToBase64Str(expired).isEmpty());
    QVERIFY(BorvGlobalInfo::ConvertCertToBase64Str(future).isEmpty());
    const QString text = BorvGlobalInfo::ConvertCertToBase64Str(valid);
    QVERIFY(!text.isEmpty());
    // The text form must give back an equal certificate, and empty text must give a null one.
    QCOMPARE(BorvGlobalInfo::ConvertBase64StrToCert(text), valid);
    QVERIFY(BorvGlobalInfo::ConvertBase64StrToCert(QString()).isNull());

    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // The reset in init leaves no host from the earlier tests, so the pack starts out invalid.
    QVERIFY(!info->GetCertificate().IsValid());
    SslCertificatePack pack;
    pack.host = QStringLiteral("nvr.example");
    pack.SetCertificate(valid);
    info->SetCertificate(pack);
    // Read from another thread, as the request workers do.
    SslCertificatePack seen;
    // The lambda writes to a local variable of this function by reference. That variable may be
    // read only after wait() has returned, which also makes the thread's write visible here.
    QThread *reader = QThread::create([&seen, info] { seen = info->GetCertificate(); });
    reader->start();
    QVERIFY(reader->wait(30000));
    delete reader;
    QVERIFY(seen.IsValid());
    QCOMPARE(seen.Certificate(), valid);
    info->Reset();
    // Reset drops the host and the certificate together: the pack is invalid and what it holds is
    // null.
    QVERIFY(!info->GetCertificate().IsValid());
    QVERIFY(info->GetCertificate().Certificate().isNull());
}

void tst_GlobalInfo::sortSettings()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // The first entry is text of the form field,order. The second is a number, which is not
    // readable as a sort setting and gives the default, the same as a name that is absent.
    info->LoadSortInfo(ParseJsonOk(R"({"archiving_task_list":"name,desc","broken":5})"));
    // The name part is looked up and becomes 1467, and desc becomes the descending order.
    QCOMPARE(info->GetSortInfo(QStringLiteral("archiving_task_list")),
             BorvSortInfo(1467, Qt::DescendingOrder));
    QCOMPARE(info->GetSortInfo(QStringLiteral("missing")), BorvSortInfo());
    QCOMPARE(info->GetSortInfo(QStringLiteral("broken")), BorvSortInfo());
    // Without a request path the change is still kept.
    info->SetSortInfo(0, QStringLiteral("time_lapse_list"), BorvSortInfo(1470, Qt::DescendingOrder));
    // The conversion runs the other way here: 1470 with descending order is written as
    // priv_type,desc.
    QCOMPARE(info->GetSortInfo(QStringLiteral("time_lapse_list")).GetString(),
             QStringLiteral("priv_type,desc"));
    // Loading a null value must leave the settings in a state that still accepts a new entry. A
    // default setting is written as id,asc.
    info->LoadSortInfo(Json::Value());
    info->SetSortInfo(0, QStringLiteral("a"), BorvSortInfo());
    QCOMPARE(info->GetSortInfo(QStringLiteral("a")).GetString(), QStringLiteral("id,asc"));
}

void tst_GlobalInfo::emapCache()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // An id that was never set reads as 0 and false, so callers need no separate check for its
    // presence.
    QCOMPARE(info->GetSubEmapOpenType(4), 0);
    QVERIFY(!info->GetEmapFixedAspectRatio(4));
    info->SetSubEmapOpenType(4, 2);
    info->SetEmapFixedAspectRatio(4, true);
    QCOMPARE(info->GetSubEmapOpenType(4), 2);
    QVERIFY(info->GetEmapFixedAspectRatio(4));
    // Settings are held for each id separately: what was set for 4 does not show for 5.
    QCOMPARE(info->GetSubEmapOpenType(5), 0);
    info->Reset();
    QCOMPARE(info->GetSubEmapOpenType(4), 0);
    QVERIFY(!info->GetEmapFixedAspectRatio(4));
}

// The data column is JSON text that the test parses before the read. The success flag is passed
// separately from it.
void tst_GlobalInfo::emapSettingReply_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("openType");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("same window, fixed") << true << R"({"subEmapOpenType": 1, "blFixedAspectRatio": true})" << 1 << true;
    QTest::newRow("new window") << true << R"({"subEmapOpenType": 0, "blFixedAspectRatio": false})" << 0 << false;
    // The body is the same as in the first row, but an unsuccessful reply is not read, so both
    // fields keep their defaults.
    QTest::newRow("failed: the defaults") << false << R"({"subEmapOpenType": 1, "blFixedAspectRatio": true})" << 0
                                          << false;
    // Text in place of a number or a flag is not converted, and each member falls back to its own
    // default.
    QTest::newRow("members of other types") << true << R"({"subEmapOpenType": "1", "blFixedAspectRatio": "true"})" << 0
                                            << false;
    // The value 2 is passed on as it is, not limited to the 0 and 1 of the rows above. The absent
    // flag reads as false.
    QTest::newRow("another open type kept") << true << R"({"subEmapOpenType": 2})" << 2 << false;
    // 4294967296 is two to the power 32, too large for an int, and asking the JSON library for it
    // as an int would fail. It gives 0, while the flag beside it is still read.
    QTest::newRow("an open type past an int") << true << R"({"subEmapOpenType": 4294967296, "blFixedAspectRatio": true})"
                                              << 0 << true;
    // A number is accepted as the flag, with 1 read as true, although the text true in an earlier
    // row is not.
    QTest::newRow("integers as the flag") << true << R"({"blFixedAspectRatio": 1})" << 0 << true;
    QTest::newRow("not an object") << true << R"([1, true])" << 0 << false;
}

void tst_GlobalInfo::emapSettingReply()
{
    QFETCH(bool, success);
    QFETCH(QString, data);
    QFETCH(int, openType);
    QFETCH(bool, fixed);
    const EmapSettingReply reply = EmapSettingReply::Read(success, TestSupport::ParseJsonOk(data));
    QCOMPARE(reply.subEmapOpenType, openType);
    QCOMPARE(reply.fixedAspectRatio, fixed);
}

void tst_GlobalInfo::resetClearsTheSession()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // These values and those set below differ from the defaults, so each later check shows that
    // Reset did the work. The reminder is false here because its default is true.
    info->SetUserInfo(ParseJsonOk(R"({"uid":1024,"userPriv":1,"hostname":"nvr","CMSMinVersion":"9.1.2-11800",
        "version":{"major":"9"},"defaultWallpaperCount":3,"remindFarlinkTunnel":false})"));
    info->SetUserName(QStringLiteral("admin"));
    info->SetPassword(QStringLiteral("secret"));
    info->SetStaySignedIn(true);
    // Standalone mode is true by default, so it is switched off here to make its return visible.
    info->SetLmxStandaloneMode(false);
    info->SetEmapTraverse(true);
    info->SetStandaloneAppType(static_cast<BORV_APP>(48));
    info->SetStandaloneAppLaunchParam(QStringLiteral("{}"));
    info->SetConnectionInfo(QStringLiteral("h"), 1, QStringLiteral("sid"), true, QString(), QString());
    // The spy is created after the connection is set, so the single change counted next comes from
    // Reset alone.
    QSignalSpy changed(info, &BorvGlobalInfo::SigConnectionInfoChanged);
    info->Reset();
    QCOMPARE(changed.count(), 1);
    // After a reset the uid is the largest 32-bit unsigned value, which differs from the 0 that a
    // reply without a uid gives.
    QCOMPARE(info->GetUid(), 4294967295u);
    QVERIFY(info->GetUserName().isEmpty() && info->GetPassword().isEmpty());
    QVERIFY(info->GetConnectionInfo().connection.host.isEmpty());
    QVERIFY(info->GetConnectionInfo().session.sid.isEmpty());
    QVERIFY(info->GetIsLmxStandaloneMode());
    QVERIFY(!info->IsStaySignedIn() && !info->IsEmapTraverse());
    QCOMPARE(info->GetUserPriv(), 0);
    // Nothing of the previous server stays for the next sign-in.
    QVERIFY(info->GetServName().isEmpty());
    QVERIFY(info->GetVntVersion().isEmpty());
    QVERIFY(info->GetVntVerMap().isEmpty());
    QCOMPARE(info->GetDefWallpaperCnt(), 0);
    QVERIFY(info->NeedRemindFarlink());
    QVERIFY(info->GetReportUrl().isEmpty());
    // What the command line chose for this process stays.
    QVERIFY(info->IsStandaloneAppMode());
    QCOMPARE(static_cast<int>(info->GetStandaloneAppType()), 48);
    QCOMPARE(info->GetStandaloneAppLaunchParam(), QStringLiteral("{}"));
}

void tst_GlobalInfo::webApiReadsTheStores()
{
    // Set up twice (a second sign-in set-up must not double the change reports).
    GlobalStore::InitGlobalStore();
    GlobalStore::InitGlobalStore();
    // The spy listens on the web API's context, not on the global info, so it counts changes that
    // were passed on. It is attached after both set-ups and sees nothing they may report.
    QSignalSpy changed(WebApiContext::Instance(), &WebApiContext::SigConnectionInfoChanged);
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("10.2.3.4"), 5001, QStringLiteral("sid-1"), true, QString(),
                            QString());
    info->SetBorvToken(QStringLiteral("tok"));
    // The two setters make two reports. If the second set-up had connected the signal again, the
    // count would be 4.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(WebApiContext::GetConnectionInfo().session.token, QStringLiteral("tok"));
    // Index 0 gives the local host's record, the one SetConnectionInfo has just filled.
    const BorvServerInfo host = WebApiContext::GetServerInfo(0);
    QCOMPARE(host.GetIp(), QStringLiteral("10.2.3.4"));
    QCOMPARE(host.GetSid(), QStringLiteral("sid-1"));
    QVERIFY(host.IsHttps());
    SslCertificatePack pack;
    pack.host = QStringLiteral("10.2.3.4");
    // The context shows the new host without any further call, so it reads the pack from the
    // global info when asked.
    info->SetCertificate(pack);
    QCOMPARE(WebApiContext::GetCertificate().host, QStringLiteral("10.2.3.4"));

    GlobalStore::Reset();
    // Resetting the stores reports one more change, and the context then returns an empty session
    // and an invalid pack.
    QCOMPARE(changed.count(), 3);
    QVERIFY(WebApiContext::GetConnectionInfo().session.sid.isEmpty());
    QVERIFY(!WebApiContext::GetCertificate().IsValid());
}

// Creates a core application object without a GUI, so the tests run with no display.
QTEST_GUILESS_MAIN(tst_GlobalInfo)
#include "tst_GlobalInfo.moc"
