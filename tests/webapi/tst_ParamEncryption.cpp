// Parameter encryption against the simulator, which holds the private key: the helper's
// encrypted GET round trip (protected names only inside the block, with the server time),
// calls without names to encrypt, two calls at once, id wrap-around, and the fail-closed
// behaviour of the helper and of the request controller when the encryption information
// cannot be had.

#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include "ReplyRecorder.h"
#include "WebApiSim.h"
#include "core/VTRYJson.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ParamEncryptHelper.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJson;

namespace {

// The text mixes a plus sign, a slash, a blank, an equals sign and an ampersand, which form text
// and percent-encoding treat specially. A step that escapes or unescapes it wrongly changes the
// value, and the comparison after the round trip fails.
const char kSecret[] = "p+a/s s=w&rd";

}  // namespace

// The tests share one simulator and one signed-in session. They count log entries from zero, so
// they depend on init() resetting the simulator before each of them.
class tst_ParamEncryption : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void helperRoundTrip_data();
    void helperRoundTrip();
    void twoCallsMatchedById();
    void requestIdWraps();
    void helperFailsClosed_data();
    void helperFailsClosed();
    void controllerFailsClosed_data();
    void controllerFailsClosed();
    void destroyedHelperDropsWaitingCalls();
    void longBlockSplitForRsa_data();
    void longBlockSplitForRsa();

private:
    Json::Value EntriesAt(const std::string &path);
    void VerifySecretNeverSent();

    SimServer m_sim;
};

void tst_ParamEncryption::initTestCase()
{
    QVERIFY2(WebApiSim::Start(m_sim), qPrintable(m_sim.ErrorText()));
    // The session id is part of the expectations: helperRoundTrip() looks for the same "sid-e" in
    // the cookie of the logged call.
    WebApiSim::SignIn(m_sim, QStringLiteral("sid-e"));
}

void tst_ParamEncryption::init()
{
    QVERIFY(m_sim.Reset());
}

void tst_ParamEncryption::cleanupTestCase()
{
    WebApiSim::Stop(m_sim);
}

Json::Value tst_ParamEncryption::EntriesAt(const std::string &path)
{
    Json::Value out(Json::arrayValue);
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["path"].asString() == path) {
            out.append(entry);
        }
    }
    return out;
}

// The QVERIFY macros return from this function only. A caller continues after a failure here,
// though the test is already marked as failed.
void tst_ParamEncryption::VerifySecretNeverSent()
{
    const QByteArray secret(kSecret);
    for (const Json::Value &entry : m_sim.Log()) {
        const QByteArray query = QByteArray::fromStdString(entry["query_string"].asString());
        const QByteArray body =
            QByteArray::fromBase64(QByteArray::fromStdString(entry["body_base64"].asString()));
        // Only the tail after the blank is searched, because fromPercentEncoding() leaves "+"
        // alone. A query holding p%2Ba%2Fs+s%3Dw%26rd decodes to "p+a/s+s=w&rd", which is not the
        // secret as a whole but still contains "s=w&rd".
        QVERIFY(!QUrl::fromPercentEncoding(query).toUtf8().contains("s=w&rd"));
        // The body is searched for the raw text and for the form Qt's own encoder gives,
        // p%2Ba%2Fs%20s%3Dw%26rd. The decoded search after it also catches other spellings, such
        // as a blank written as "+".
        QVERIFY(!body.contains(secret) &&
                !body.contains(QUrl::toPercentEncoding(QString::fromLatin1(secret))));
        QVERIFY(!QUrl::fromPercentEncoding(body).toUtf8().contains("s=w&rd"));
    }
}

// The expected lists are sorted because getMemberNames() returns names in byte order.
// "client_time" is never among the parameters the test passes; the helper adds it, so it is
// expected wherever a block is built.
void tst_ParamEncryption::helperRoundTrip_data()
{
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<QStringList>("clear");
    QTest::addColumn<QStringList>("inBlock");
    QTest::newRow("password encrypted")
        << QByteArray(R"(["password"])") << QStringList{"staySignedIn", "userName"}
        << QStringList{"client_time", "password"};
    QTest::newRow("everything encrypted")
        << QByteArray(R"(["password","userName","staySignedIn"])") << QStringList{}
        << QStringList{"client_time", "password", "staySignedIn", "userName"};
    // A name to encrypt that has no parameter is no error: "pin" still appears as a member of the
    // block, and the call succeeds.
    QTest::newRow("name the parameters lack")
        << QByteArray(R"(["password","pin"])") << QStringList{"staySignedIn", "userName"}
        << QStringList{"client_time", "password", "pin"};
    QTest::newRow("names not an array: all in clear")
        << QByteArray(R"("password")") << QStringList{"password", "staySignedIn", "userName"}
        << QStringList{};
}

void tst_ParamEncryption::helperRoundTrip()
{
    QFETCH(QByteArray, names);
    QFETCH(QStringList, clear);
    QFETCH(QStringList, inBlock);
    ReplyRecorder rec;
    ParamEncryptHelper helper(nullptr);
    Json::Value params(Json::objectValue);
    params["userName"] = "admin";
    params["password"] = kSecret;
    params["staySignedIn"] = true;
    helper.SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, params, {}, rec.Callback(),
                      ParseJson(names));
    QTRY_COMPARE_WITH_TIMEOUT(rec.replies.size(), 1, kWaitMs);
    QVERIFY(rec.replies[0].ok);
    QCOMPARE(helper.GetWaitingCount(), 0);
    const Json::Value &data = rec.replies[0].data;
    QStringList clearNames;
    for (const std::string &name : data["params"].getMemberNames()) {
        // The member that carries the cipher text is left out, so that the list holds just the
        // parameters that travelled readable.
        if (name != "__cIpHeRtExT") {
            clearNames << QString::fromStdString(name);
        }
    }
    QCOMPARE(clearNames, clear);
    QStringList blockNames;
    // The data is read through a const reference, where a missing member reads as null, and null
    // has no member names. The row that encrypts nothing therefore gives an empty list whether the
    // simulator omits "decrypted" or sends it empty.
    for (const std::string &name : data["decrypted"].getMemberNames()) {
        blockNames << QString::fromStdString(name);
    }
    QCOMPARE(blockNames, inBlock);
    // In the row whose names are not an array the password travels in clear on purpose, so the
    // search for the secret would fail there and is skipped.
    if (inBlock.contains(QStringLiteral("password"))) {
        QCOMPARE(data["decrypted"]["password"].asString(), std::string(kSecret));
        QVERIFY(!data["decrypted"]["client_time"].asString().empty());
        VerifySecretNeverSent();
    }
    // The information came from the signed-in host; the call went as a GET of the plain
    // entry script, with the session.
    QCOMPARE(EntriesAt("/webapi/encryption.cgi").size(), 1u);
    const Json::Value calls = EntriesAt("/webapi/entry.cgi");
    QCOMPARE(calls.size(), 1u);
    QCOMPARE(calls[0]["method"].asString(), std::string("GET"));
    QCOMPARE(calls[0]["cookies"]["id"].asString(), std::string("sid-e"));
    QCOMPARE(calls[0]["query"]["api"].asString(), std::string("SIM.Test"));
    // The base64 cipher text travels percent-encoded: a raw "+" would arrive as a blank.
    QVERIFY(!QByteArray::fromStdString(calls[0]["query_string"].asString()).contains('+'));
}

void tst_ParamEncryption::twoCallsMatchedById()
{
    ReplyRecorder rec;
    ParamEncryptHelper helper(nullptr);
    for (const char *user : {"first", "second"}) {
        Json::Value params(Json::objectValue);
        params["userName"] = user;
        params["password"] = std::string(user) + "-secret";
        helper.SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, params, {},
                          rec.Callback(), ParseJson(R"(["password"])"));
    }
    // No reply can have been handled yet, since the event loop has not run between the two sends.
    // Both calls are therefore waiting at the same time, which is the situation under test.
    QCOMPARE(helper.GetWaitingCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(rec.replies.size(), 2, kWaitMs);
    QCOMPARE(EntriesAt("/webapi/encryption.cgi").size(), 2u);
    for (const ReplyRecorder::Reply &reply : rec.replies) {
        const Json::Value &data = reply.data;
        // Name and password are compared within one reply, so the order of the replies does not
        // matter. If the blocks were swapped, the reply for "first" would hold "second-secret".
        QCOMPARE(data["decrypted"]["password"].asString(), data["params"]["userName"].asString() + "-secret");
    }
}

void tst_ParamEncryption::requestIdWraps()
{
    ParamEncryptHelper helper(nullptr);
    QCOMPARE(helper.GetRequestId(), 1);
    QCOMPARE(helper.GetRequestId(), 2);
    // Ids run from 1 to 2147483646, one below the largest int, and then start at 1 again, so
    // neither 0 nor a negative id is handed out here. With 2147483645 as the last id, the next two
    // are 2147483646 and 1.
    helper.SetLastRequestId(2147483645);
    QCOMPARE(helper.GetRequestId(), 2147483646);
    QCOMPARE(helper.GetRequestId(), 1);
}

void tst_ParamEncryption::helperFailsClosed_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("getinfo fails") << QByteArray(
        R"({"match":{"path":"/webapi/encryption.cgi"},"reply":{"success":false,"error":{"code":101}}})");
    QTest::newRow("not JSON") << QByteArray(R"({"match":{"path":"/webapi/encryption.cgi"},"body":"<html>"})");
    QTest::newRow("HTTP error, empty body")
        << QByteArray(R"({"match":{"path":"/webapi/encryption.cgi"},"status":502,"body":""})");
    // This reply reports success and has data, but lacks the key. It shows that the success flag
    // alone must not be enough to let the call go out.
    QTest::newRow("no public key") << QByteArray(
        R"({"match":{"path":"/webapi/encryption.cgi"},"reply":{"success":true,"data":{"cipherkey":"k"}}})");
}

void tst_ParamEncryption::helperFailsClosed()
{
    QFETCH(QByteArray, script);
    QVERIFY(m_sim.Script(ParseJson(script)));
    ReplyRecorder rec;
    ParamEncryptHelper helper(nullptr);
    Json::Value params(Json::objectValue);
    params["userName"] = "admin";
    params["password"] = kSecret;
    helper.SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, params, {}, rec.Callback(),
                      ParseJson(R"(["password"])"));
    QTRY_COMPARE_WITH_TIMEOUT(rec.replies.size(), 1, kWaitMs);
    QCOMPARE(rec.replies[0].ok, false);
    QCOMPARE(helper.GetWaitingCount(), 0);
    // The entry script must not be reached at all: a helper that fell back to sending the
    // parameters in clear would show up here as one request.
    QCOMPARE(EntriesAt("/webapi/entry.cgi").size(), 0u);
    VerifySecretNeverSent();
}

void tst_ParamEncryption::controllerFailsClosed_data()
{
    helperFailsClosed_data();
}

void tst_ParamEncryption::controllerFailsClosed()
{
    QFETCH(QByteArray, script);
    QVERIFY(m_sim.Script(ParseJson(script)));
    ReplyRecorder rec;
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    Json::Value params(Json::objectValue);
    params["account"] = "admin";
    params["passwd"] = kSecret;
    const int id = SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, params, {},
                              rec.Callback(), {"passwd"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(rec.replies.size(), 1, kWaitMs);
    QCOMPARE(rec.replies[0].ok, false);
    // The removal may come after the callback, so it gets a wait of its own. The spy records the
    // removals of other requests as well, hence the search for this id.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(removed.begin(), removed.end(),
                                         [id](const QList<QVariant> &args) { return args[0].toInt() == id; }),
                             kWaitMs);
    // The log is searched by API name and not by path, so the call would be found whichever script
    // it had gone to.
    for (const Json::Value &entry : m_sim.Log()) {
        QVERIFY(entry["api"].asString() != "SIM.Test");
    }
    VerifySecretNeverSent();
    QVERIFY(!BorvWebApiMgr::GetInstance()->GetReqIdList(false).contains(id));
}

void tst_ParamEncryption::destroyedHelperDropsWaitingCalls()
{
    // The delay keeps the encryption information outstanding, so the call is still waiting for it
    // when the helper is deleted.
    QVERIFY(m_sim.Script(ParseJson(R"({"match":{"path":"/webapi/encryption.cgi"},"delay_ms":200})")));
    ReplyRecorder rec;
    auto *helper = new ParamEncryptHelper(nullptr);
    Json::Value params(Json::objectValue);
    params["password"] = kSecret;
    helper->SendWebApi(QStringLiteral("SIM.Test"), QStringLiteral("Echo"), 1, 0, params, {}, rec.Callback(),
                       ParseJson(R"(["password"])"));
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    delete helper;
    // wait() counts only signals that arrive after it is called. The test thus passes once a
    // request is removed from the event loop, after the helper is gone; a callback into the
    // deleted helper would happen around this point.
    QVERIFY(removed.wait(kWaitMs));
    QCoreApplication::processEvents();
    QVERIFY(rec.replies.isEmpty());
    QCOMPARE(EntriesAt("/webapi/entry.cgi").size(), 0u);
}

// A piece may hold the key size less 11 bytes, counted in UTF-8. For 512 that is 501: 1600 letters
// need 4 pieces, and 400 three-byte characters go 167 to a piece, which gives 3. For 128 it is
// 117: 29 four-byte characters fit in 116 bytes, so 200 of them need 7 pieces.
void tst_ParamEncryption::longBlockSplitForRsa_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("keyBytes");
    QTest::addColumn<int>("pieces");
    QTest::newRow("fits one block") << QString(501, QLatin1Char('a')) << 512 << 1;
    QTest::newRow("one byte over") << QString(502, QLatin1Char('a')) << 512 << 2;
    QTest::newRow("long form text") << QString(1600, QLatin1Char('b')) << 512 << 4;
    // Three-byte characters: no piece ends inside one.
    QTest::newRow("multibyte") << QString(400, QChar(0x20AC)) << 512 << 3;
    QTest::newRow("surrogate pairs kept whole") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(200) << 128 << 7;
    QTest::newRow("unreadable key: one piece") << QString(900, QLatin1Char('c')) << 0 << 1;
}

void tst_ParamEncryption::longBlockSplitForRsa()
{
    QFETCH(QString, plain);
    QFETCH(int, keyBytes);
    QFETCH(int, pieces);
    // The key is hexadecimal text with two digits to a byte, so 512 bytes make 1024 digits. "zz"
    // is not hexadecimal and stands for a key whose size cannot be read; the text then stays
    // whole.
    const QString key = keyBytes > 0 ? QString(keyBytes * 2, QLatin1Char('F')) : QStringLiteral("zz");
    const QStringList parts = ParamEncryptHelper::SplitForRsa(plain, key);
    QCOMPARE(parts.size(), pieces);
    QCOMPARE(parts.join(QString()), plain);
    for (const QString &part : parts) {
        // Half a surrogate pair does not survive the way to UTF-8 and back, so equality shows that
        // no piece was cut inside a character. Joining the pieces alone would not reveal such a
        // cut.
        QCOMPARE(QString::fromUtf8(part.toUtf8()), part);
        if (keyBytes > 0)
            QVERIFY(part.toUtf8().size() <= keyBytes - 11);
    }
}

QTEST_MAIN(tst_ParamEncryption)
#include "tst_ParamEncryption.moc"
