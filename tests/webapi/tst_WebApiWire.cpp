// Wire format of web-API calls: form bodies, redirect wrapping, queries, URL roots, snapshot
// URLs, the session on a request; reply-shape rules; error texts of failure replies.

#include <QCoreApplication>
#include <QNetworkCookie>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebApiUtils.h"

using TestSupport::ParseJsonOk;

namespace {

// Builds a call record without sending it. The callback slot stays empty, so tests using this
// record can look only at the body and URL made from it. A serverId of 0 means the host itself,
// and other ids make the call travel wrapped in a redirect.
QSharedPointer<WebApiInfo> MakeCall(const QString &api, const QString &method, int version, int serverId,
                                    const Json::Value &params, QList<std::string> encNames = {},
                                    BorvWebApi::REDIRECT_TYPE redirect = BorvWebApi::REDIRECT_NONE)
{
    return QSharedPointer<WebApiInfo>(
        new WebApiInfo(api, method, version, serverId, params, {}, {}, encNames, nullptr, redirect));
}

}  // namespace

// Qt Test runs the private slots in declaration order, after initTestCase. A slot with a partner
// of the same name plus "_data" runs once per row of that partner, and QFETCH reads the row's
// columns by name and type. Renaming a slot, a column or its type must therefore be done in both
// halves, or the test aborts at run time.
class tst_WebApiWire : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void postBody_data();
    void postBody();
    void redirectBodyCarriesWholeCall();
    void requestUrl_data();
    void requestUrl();
    void nonObjectBodyIsEmpty();
    void sessionOnRequest_data();
    void sessionOnRequest();
    void schemeRoot_data();
    void schemeRoot();
    void urlQuery_data();
    void urlQuery();
    void snapshotUrl_data();
    void snapshotUrl();

    void replyShape_data();
    void replyShape();
    void replyBodyNotJson();
    void replyBodyBounds_data();
    void replyBodyBounds();

    void errorText_data();
    void errorText();
    void errorClasses_data();
    void errorClasses();
    void errorCodeOfMalformedReply();
    void redactedUrlHidesSecrets();

private:
    // A member because installTranslator keeps only a pointer. A translator local to initTestCase
    // would be destroyed, and thereby removed from the application, before errorText compares its
    // English sentences.
    QTranslator m_translator;
};

// Runs once before the tests. If the translation fails to load, the QVERIFY fails here and Qt Test
// skips the test functions, instead of reporting a wrong text for each errorText row.
void tst_WebApiWire::initTestCase()
{
    StrTable::InitStrTable();
    QVERIFY(m_translator.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_translator);
    BorvWebApiMgr::InitErrorMap();
}

// The expected bodies follow two rules. Members come in sorted name order, because a Json::Value
// object iterates that way, and each value is written as JSON before it is percent-encoded. So the
// string List becomes %22List%22 with its quotes, while the number 10 stays 10.
void tst_WebApiWire::postBody_data()
{
    QTest::addColumn<int>("serverId");
    QTest::addColumn<QString>("params");
    QTest::addColumn<int>("redirect");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("host call")
        << 0 << QStringLiteral(R"({"limit":10,"offset":0})") << 0
        << QByteArray("api=%22BORV.Vantory.Camera%22&limit=10&method=%22List%22&offset=0&version=9");
    // The parameters are merged over the base members, so version 3 replaces the 9 and "X"
    // replaces the api name. The method is not among the parameters and stays "List".
    QTest::newRow("parameter overrides base member") << 0 << QStringLiteral(R"({"version":3,"api":"X"})") << 0
                                                     << QByteArray("api=%22X%22&method=%22List%22&version=3");
    // The JSON writer escapes non-ASCII characters; the server reads the same text.
    QTest::newRow("non-ASCII string in quotes")
        << 0 << QStringLiteral(R"({"name":"Kamera \u00e9"})") << 0
        << QByteArray(
               "api=%22BORV.Vantory.Camera%22&method=%22List%22&name=%22Kamera%20%5Cu00e9%22&version=9");
    // In a form body a bare & would start a new pair and a bare + would be read as a blank. They
    // have to arrive as %26 and %2B, and the = inside the value as %3D.
    QTest::newRow("reserved characters encoded")
        << 0 << QStringLiteral(R"({"q":"a+b&c=d"})") << 0
        << QByteArray("api=%22BORV.Vantory.Camera%22&method=%22List%22&q=%22a%2Bb%26c%3Dd%22&version=9");
    QTest::newRow("array and object as compact JSON")
        << 0 << QStringLiteral(R"({"ids":[1,2],"o":{"a":true}})") << 0
        << QByteArray(
               "api=%22BORV.Vantory.Camera%22&ids=%5B1%2C2%5D&method=%22List%22&o=%7B%22a%22%3Atrue%7D&"
               "version=9");
    // A non-zero server id turns the call inside out: the outer members name the CMS "Redirect"
    // call with crvId=5, and the original call moves into "webAPI" as one encoded JSON object.
    // Decoded, it reads {"api":"BORV.Vantory.Camera","method":"List","version":9}. The redirect
    // type adds the isImage flag to the outer call, not to the inner one.
    QTest::newRow("redirect image")
        << 5 << QStringLiteral(R"({})") << int(BorvWebApi::REDIRECT_IMAGE)
        << QByteArray(
               "api=%22BORV.Vantory.CMS%22&crvId=5&isImage=true&method=%22Redirect%22&version=1&webAPI=%7B%"
               "22api%22%3A%22BORV.Vantory.Camera%22%2C%22method%22%3A%22List%22%2C%22version%22%3A9%7D");
    // Same wrapping, but this type sets isDownloadFile in place of isImage. Sorting puts the flag
    // between crvId and method.
    QTest::newRow("redirect download")
        << 7 << QStringLiteral(R"({})") << int(BorvWebApi::REDIRECT_DOWNLOAD_FILE)
        << QByteArray(
               "api=%22BORV.Vantory.CMS%22&crvId=7&isDownloadFile=true&method=%22Redirect%22&version=1&"
               "webAPI=%7B%22api%22%3A%22BORV.Vantory.Camera%22%2C%22method%22%3A%22List%22%2C%22version%22%"
               "3A9%7D");
    // The server id decides about wrapping, not the redirect type: with id 0 the body is the plain
    // call and carries no isImage member.
    QTest::newRow("redirect type ignored for the host")
        << 0 << QStringLiteral(R"({})") << int(BorvWebApi::REDIRECT_IMAGE)
        << QByteArray("api=%22BORV.Vantory.Camera%22&method=%22List%22&version=9");
}

// Checks two steps together: ConstructJsonParam merges the parameters and wraps the call if
// needed, then JsonValueToPostData encodes the resulting object. The redirect type travels through
// the table as an int and is cast back to the enum here.
void tst_WebApiWire::postBody()
{
    QFETCH(int, serverId);
    QFETCH(QString, params);
    QFETCH(int, redirect);
    QFETCH(QByteArray, body);
    auto info = MakeCall(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 9, serverId,
                         ParseJsonOk(params), {}, BorvWebApi::REDIRECT_TYPE(redirect));
    QCOMPARE(BorvWebApi::JsonValueToPostData(*BorvWebApi::ConstructJsonParam(info)), body);
}

// With id 5 and REDIRECT_NONE the call is still wrapped, just without an image or download flag.
// The parameter "method":"Evil" changes the inner call, while the outer method stays "Redirect".
void tst_WebApiWire::redirectBodyCarriesWholeCall()
{
    auto info = MakeCall(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 9, 5,
                         ParseJsonOk(R"({"limit":10,"offset":0,"method":"Evil"})"));
    // A parameter named like a base member replaces it inside "webAPI" too; the URL keeps the call.
    const QByteArray body = BorvWebApi::JsonValueToPostData(*BorvWebApi::ConstructJsonParam(info));
    // The inner call is written here as readable JSON and encoded by Qt. Its members must be
    // listed in sorted order, as the JSON writer emits them, because the comparison is byte for
    // byte.
    QCOMPARE(body,
             QByteArray("api=%22BORV.Vantory.CMS%22&crvId=5&method=%22Redirect%22&version=1&webAPI=") +
                 QUrl::toPercentEncoding(
                     R"({"api":"BORV.Vantory.Camera","limit":10,"method":"Evil","offset":0,"version":9})"));
}

// Unlike in the body, the values in the URL carry no JSON quotes, and the items keep the fixed
// order api, method, version, crvId instead of being sorted.
void tst_WebApiWire::requestUrl_data()
{
    QTest::addColumn<int>("serverId");
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("query");
    QTest::newRow("host") << 0 << QStringLiteral("BORV.Vantory.Camera")
                          << QStringLiteral("?api=BORV.Vantory.Camera&method=List&version=9");
    // For a redirected call the URL names the outer CMS call, with its version 1 instead of 9. The
    // camera call itself does not appear in the query.
    QTest::newRow("redirect") << 5 << QStringLiteral("BORV.Vantory.Camera")
                              << QStringLiteral("?api=BORV.Vantory.CMS&method=Redirect&version=1&crvId=5");
    QTest::newRow("api name percent-encoded")
        << 0 << QStringLiteral("A&B C") << QStringLiteral("?api=A%26B%20C&method=List&version=9");
}

void tst_WebApiWire::requestUrl()
{
    QFETCH(int, serverId);
    QFETCH(QString, api);
    QFETCH(QString, query);
    // The parameter "api":"other" would replace the api in the body, but the expected queries show
    // the record's own api. So parameters do not alter the URL.
    auto info = MakeCall(api, QStringLiteral("List"), 9, serverId, ParseJsonOk(R"({"api":"other"})"));
    const QString entry = BorvWebApi::GetSchemeAuthorityPath(false, QStringLiteral("10.0.0.2"), 5000);
    // Checked on its own first: a QCOMPARE that fails leaves the function, so a wrong scheme, port
    // or path shows up here and not as a confusing query mismatch below.
    QCOMPARE(entry, QStringLiteral("http://10.0.0.2:5000/webapi/") + QString(55, QLatin1Char('_')) +
                        QStringLiteral("entry.cgi"));
    QCOMPARE(BorvWebApi::MakeWebApiUrl(entry, *info), entry + query);
}

// An array and a null value have no member names to form name=value pairs from, so the result is
// an empty body, not an error.
void tst_WebApiWire::nonObjectBodyIsEmpty()
{
    QVERIFY(BorvWebApi::JsonValueToPostData(Json::Value(Json::arrayValue)).isEmpty());
    QVERIFY(BorvWebApi::JsonValueToPostData(Json::Value()).isEmpty());
}

// The cookies come in the order id, vnt_dual_auth, did. An empty dual-auth or device value drops
// its cookie, whereas the id cookie is sent even when empty. The token travels in a header of its
// own, not as a cookie.
void tst_WebApiWire::sessionOnRequest_data()
{
    QTest::addColumn<QString>("sid");
    QTest::addColumn<QString>("dual");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QByteArray>("cookieHeader");
    QTest::addColumn<QByteArray>("tokenHeader");
    QTest::newRow("empty session still sends id") << ""
                                                  << ""
                                                  << ""
                                                  << "" << QByteArray("id=") << QByteArray();
    QTest::newRow("full session") << "S1"
                                  << "D1"
                                  << "T1"
                                  << "V1" << QByteArray("id=S1; vnt_dual_auth=D1; did=V1")
                                  << QByteArray("T1");
    // The missing dual-auth cookie in the middle leaves no gap or empty pair behind.
    QTest::newRow("device only") << "S1"
                                 << ""
                                 << ""
                                 << "V1" << QByteArray("id=S1; did=V1") << QByteArray();
}

void tst_WebApiWire::sessionOnRequest()
{
    QFETCH(QString, sid);
    QFETCH(QString, dual);
    QFETCH(QString, token);
    QFETCH(QString, device);
    QFETCH(QByteArray, cookieHeader);
    QFETCH(QByteArray, tokenHeader);
    CrvSessionInfo session;
    session.sid = sid;
    session.dualAuthCookie = dual;
    session.token = token;
    session.deviceId = device;
    // Nothing is sent to this address; the request only serves to be configured and read back.
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    BorvWebApi::ConfigureRequest(request, session);
    // Qt keeps a known header such as this one as a list of cookie objects. The loop below reduces
    // each to its name and value, and joining them with "; " gives the text of the Cookie header.
    const auto cookies = request.header(QNetworkRequest::CookieHeader).value<QList<QNetworkCookie>>();
    QList<QByteArray> parts;
    for (const QNetworkCookie &cookie : cookies) {
        parts.append(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
    }
    QCOMPARE(parts.join("; "), cookieHeader);
    QCOMPARE(request.rawHeader("X-BORV-TOKEN"), tokenHeader);
    // rawHeader returns empty bytes both for a missing header and for an empty one. This line
    // tells them apart: without a token the header must be absent.
    QCOMPARE(request.hasRawHeader("X-BORV-TOKEN"), !tokenHeader.isEmpty());
    // Manual keeps Qt from adding cookies out of the access manager's cookie jar, so a request
    // carries just the session given to it. An attribute left unset would read as 0, which is
    // Automatic, and fail here.
    QCOMPARE(request.attribute(QNetworkRequest::CookieLoadControlAttribute).toInt(),
             int(QNetworkRequest::Manual));
}

void tst_WebApiWire::schemeRoot_data()
{
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("root");
    // An IPv6 address needs the brackets, since its own colons could not be told from the one
    // before the port.
    QTest::newRow("ipv6 https") << true << "::1" << 5001 << "https://[::1]:5001";
    QTest::newRow("host name") << false << "nas.local" << 5000 << "http://nas.local:5000";
    // The port is written out even where it is the default of the scheme, as 80 is for http.
    QTest::newRow("ipv4") << false << "192.168.1.2" << 80 << "http://192.168.1.2:80";
}

// The root ends after the port, without a slash, so code that appends a path has to bring its own.
void tst_WebApiWire::schemeRoot()
{
    QFETCH(bool, https);
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(QString, root);
    QCOMPARE(WebApiUtils::GetSchemeIpRootPath(https, ip, port), root);
}

// The items are listed in sending order: api, method and version first, then the parameters in the
// key order of QVariantMap, so camId comes before name. Strings keep their JSON quotes and numbers
// stand bare.
void tst_WebApiWire::urlQuery_data()
{
    QTest::addColumn<bool>("redirect");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QStringList>("items");
    QVariantMap camera;
    camera.insert(QStringLiteral("camId"), 5);
    camera.insert(QStringLiteral("name"), QStringLiteral("Door"));
    QTest::newRow("plain") << false << camera
                           << QStringList{"api=\"A.B\"", "method=\"M\"", "version=2", "camId=5",
                                          "name=\"Door\""};
    QTest::newRow("empty") << false << QVariantMap()
                           << QStringList{"api=\"A.B\"", "method=\"M\"", "version=2"};
    // In a redirected query the call's own members win over parameters of the same name: "api":"X"
    // is lost and the inner call says "A.B". In a POST body it is the other way round and the
    // parameter wins.
    QVariantMap clash;
    clash.insert(QStringLiteral("api"), QStringLiteral("X"));
    clash.insert(QStringLiteral("n"), 1);
    QTest::newRow("redirect overrides inner members")
        << true << clash
        << QStringList{"api=\"BORV.Vantory.CMS\"", "method=\"Redirect\"", "version=1", "crvId=3",
                       "webAPI={\"api\":\"A.B\",\"method\":\"M\",\"n\":1,\"version\":2}"};
    // The value holds the characters a query can damage: a percent sign, a blank, a plus and an
    // ampersand. Each has to come back as it was after one decoding.
    QVariantMap special;
    special.insert(QStringLiteral("q"), QStringLiteral("50% a+b&c"));
    QTest::newRow("special characters survive")
        << false << special << QStringList{"api=\"A.B\"", "method=\"M\"", "version=2", "q=\"50% a+b&c\""};
}

void tst_WebApiWire::urlQuery()
{
    QFETCH(bool, redirect);
    QFETCH(QVariantMap, params);
    QFETCH(QStringList, items);
    // Version 2 and server id 3 are the same for each row. The id shows up as crvId=3 in the
    // redirect row and is ignored in the others.
    const QUrlQuery query =
        WebApiUtils::MakeQUrlQuery(QStringLiteral("A.B"), QStringLiteral("M"), 2, 3, params, redirect, {});
    QUrl url(QStringLiteral("http://h:1/x"));
    url.setQuery(query);
    // What a server reads: the form-decoded items of the URL as sent.
    const QByteArray wire = url.toEncoded(QUrl::FullyEncoded);
    const QByteArray queryText = wire.mid(wire.indexOf('?') + 1);
    QStringList decoded;
    // The split comes before any decoding, so an ampersand inside a value that was not sent as %26
    // would show up as an extra item and fail the comparison.
    for (const QByteArray &pair : queryText.split('&')) {
        const int eq = pair.indexOf('=');
        QByteArray value = pair.mid(eq + 1);
        // Has to come before the percent-decoding. A plus that stands for itself arrives as %2B
        // and becomes + only afterwards; in the reverse order "a+b" would turn into "a b".
        value.replace('+', ' ');
        decoded.append(QString::fromUtf8(pair.left(eq)) + QLatin1Char('=') +
                       QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    QCOMPARE(decoded, items);
}

// Camera id 5 and time stamp 99 come from the call in the test below. In the redirected row the
// inner numbers and the flag are JSON strings, such as "cameraId":"5", and a blank (%20) precedes
// camStm. The comparison is exact, so these details and the item order count.
void tst_WebApiWire::snapshotUrl_data()
{
    QTest::addColumn<int>("serverId");
    QTest::addColumn<QString>("query");
    QTest::newRow("host") << 0
                          << "api=BORV.Vantory.Camera&method=GetSnapshot&version=1&cameraId=5&timestamp=99"
                             "&preview=true&camStm=1";
    QTest::newRow("recording server")
        << 3
        << "api=BORV.Vantory.CMS&version=1&method=Redirect&crvId=3&isImage=true&webAPI="
           "%7B%22api%22%3A%22BORV.Vantory.Camera%22%2C%22method%22%3A%22GetSnapshot%22%2C%22version%22%"
           "3A%221%22%2C"
           "%22cameraId%22%3A%225%22%2C%22timestamp%22%3A%2299%22%2C%22preview%22%3A%22true%22%2C%20%"
           "22camStm%22%3A%221%22%7D";
}

void tst_WebApiWire::snapshotUrl()
{
    QFETCH(int, serverId);
    QFETCH(QString, query);
    const QUrl url = WebApiUtils::GetSnapshotUrl(QStringLiteral("http://127.0.0.1:1"), serverId, 5, 99);
    QCOMPARE(url.query(QUrl::FullyEncoded), query);
    // The redirected call comes back whole from the query.
    if (serverId) {
        // The first eight characters of the decoded value are the opening brace, the quoted name
        // api, the colon and the quote that opens its value. They match only if the quotes inside
        // the value were encoded and decode back.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("webAPI"), QUrl::FullyDecoded).left(8),
                 QStringLiteral("{\"api\":\""));
    }
}

// The returned code is 0 for success, the reply's own error code for a failure, -1 for a failure
// without a usable code and 400 for a reply of the wrong shape. The output is the "data" member if
// there is one, otherwise the whole reply, and null with code 400.
void tst_WebApiWire::replyShape_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("data");

    QTest::newRow("true with data") << R"({"success":true,"data":{"a":1}})" << 0 << R"({"a":1})";
    QTest::newRow("true without data") << R"({"success":true})" << 0 << R"({"success":true})";
    QTest::newRow("false with code") << R"({"success":false,"error":{"code":105}})" << 105
                                     << R"({"error":{"code":105},"success":false})";
    QTest::newRow("false without error") << R"({"success":false})" << -1 << R"({"success":false})";
    // Passing on the reply's 0 would make this failure look like success to the caller, so it
    // becomes -1.
    QTest::newRow("false with code 0 stays a failure")
        << R"({"success":false,"error":{"code":0}})" << -1 << R"({"error":{"code":0},"success":false})";
    // The text "true" is accepted like the boolean, but only in this exact spelling: the next row,
    // with "True", is a failure and yields its code 117.
    QTest::newRow("text true") << R"({"success":"true","data":7})" << 0 << "7";
    QTest::newRow("text True is a failure") << R"({"success":"True","error":{"code":117}})" << 117
                                            << R"({"error":{"code":117},"success":"True"})";
    QTest::newRow("text false with code 0 stays a failure")
        << R"({"success":"false","error":{"code":0}})" << -1 << R"({"error":{"code":0},"success":"false"})";
    // A non-zero number does not count as true. The "data" member is handed over all the same, so
    // callers must go by the code and not by the output being filled.
    QTest::newRow("number is no success") << R"({"success":1,"data":1})" << -1 << "1";
    QTest::newRow("null is no success")
        << R"({"success":null,"error":{"code":119}})" << 119 << R"({"error":{"code":119},"success":null})";
    // Without "success" the reply is not judged at all: its data is dropped and the code is 400,
    // not -1.
    QTest::newRow("no success member") << R"({"data":{"a":1}})" << 400 << "null";
    QTest::newRow("array") << R"([1,2])" << 400 << "null";
}

// The output is compared as compact JSON text. The writer sorts members, which is why "error"
// stands before "success" in the expected texts although the replies have them the other way
// round.
void tst_WebApiWire::replyShape()
{
    QFETCH(QString, reply);
    QFETCH(int, code);
    QFETCH(QString, data);
    Json::Value out;
    QCOMPARE(BorvWebApi::ParseReply(reply.toUtf8(), out), code);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(out, true)), data);
}

void tst_WebApiWire::replyBodyNotJson()
{
    Json::Value out;
    QCOMPARE(BorvWebApi::ParseReply("<html>busy</html>", out), 400);
    QVERIFY(out.isNull());
    // A missing reply object gives the same code as an unreadable body, so callers need no
    // separate case for it.
    QCOMPARE(BorvWebApi::CheckReply(nullptr, out), 400);
}

void tst_WebApiWire::replyBodyBounds_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("data");
    // Built with an explicit length, because a "\0" literal would be taken as an empty C string
    // and add nothing to the body.
    const QByteArray nul(1, '\0');
    QTest::newRow("a NUL ends the text")
        << QByteArray(R"({"success":true,"data":[1,"a"]})") + nul + "{not json" << 0 << R"([1,"a"])";
    // What remains before the NUL is {"success":true,"da, which is not complete JSON, so the tail
    // must not be joined on to rescue it.
    QTest::newRow("a NUL within the text cuts it")
        << QByteArray(R"({"success":true,"da)") + nul + R"(ta":1})" << 400 << "null";
    QTest::newRow("a NUL first leaves nothing") << nul + R"({"success":true,"data":1})" << 400 << "null";
    QTest::newRow("empty") << QByteArray() << 400 << "null";
    QTest::newRow("comments around the reply")
        << QByteArray("// first\n{\"success\":true, /* inner */ \"data\":{\"b\":[]}}\n// last") << 0
        << R"({"b":[]})";
    // Here the body holds the six characters of the escape and not a zero byte, so the text does
    // not end there, and the writer gives the same escape back.
    QTest::newRow("escaped NUL is text")
        << QByteArray(R"({"success":true,"data":"a\u0000b"})") << 0 << R"("a\u0000b")";
    QTest::newRow("cut in a text") << QByteArray(R"({"success":true,"data":"ab)") << 400 << "null";
    // One value more than the bound in the list alone: refused before anything is built.
    QByteArray many = "{\"success\":true,\"data\":[";
    // Two bytes for each "0," plus room for the text around the list, which spares repeated growth
    // of a large buffer.
    many.reserve(static_cast<int>(2 * VTRYJson::kMaxValues + 64));
    // The <= makes one element more than kMaxValues.
    for (size_t i = 0; i <= VTRYJson::kMaxValues; ++i) {
        many += "0,";
    }
    // Removes the last comma, so that the text is valid JSON and its number of values is the
    // reason for the refusal.
    many.chop(1);
    many += "]}";
    QTest::newRow("more values than the bound") << many << 400 << "null";
}

// A body's text ends at its end or at its first NUL byte, whichever comes first; the readers of
// the bounds on values and of comments hold for it as for any text.
void tst_WebApiWire::replyBodyBounds()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, data);
    const QByteArray kept = body;
    Json::Value out;
    QCOMPARE(BorvWebApi::ParseReply(body, out), code);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(out, true)), data);
    QCOMPARE(body, kept);
}

// The rows fix which source of text wins. An errinfo section and key come before the code; a list
// of item errors gives one line per known code; otherwise the text of the code itself is used. The
// generic sentence is the last resort.
void tst_WebApiWire::errorText_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("text");
    const QString generic = QStringLiteral("The operation failed.");
    QTest::newRow("105")
        << R"({"success":false,"error":{"code":105}})"
        << "Sorry, this user account has not been assigned proper privileges to perform this action.";
    QTest::newRow("102") << R"({"success":false,"error":{"code":102}})"
                         << "The service is disabled now.";
    QTest::newRow("unknown code") << R"({"success":false,"error":{"code":9999}})" << generic;
    // The "3" from param1 is filled into the sentence for code 445, giving "3 camera(s) are
    // currently...".
    QTest::newRow("445 with param1") << R"({"success":false,"error":{"code":445,"errors":{"param1":"3"}}})"
                                     << "3 camera(s) are currently corresponding to this recording storage. "
                                        "Please modify recording storage "
                                        "settings or delete the corresponding cameras in [IP Camera] page.";
    QTest::newRow("errinfo inside errors wins over code")
        << R"({"success":false,"error":{"code":105,"errors":{"errinfo":{"sec":"vtry_common","key":"error_system"}}}})"
        << generic;
    QTest::newRow("errinfo names a known key")
        << R"({"success":false,"error":{"code":105,"errors":{"errinfo":{"sec":"camera","key":"save_when_disable"}}}})"
        << "Operation failed because the camera is disabled.";
    // An errinfo that leads to no text does not fall back to the code: 102 has a sentence of its
    // own, yet the generic one is expected.
    QTest::newRow("errinfo names an unknown key")
        << R"({"success":false,"error":{"code":102,"errors":{"errinfo":{"sec":"no","key":"such_key"}}}})"
        << generic;
    // An errinfo directly under the reply is also read, even with no "error" member present.
    QTest::newRow("top-level errinfo with parameter")
        << R"({"success":false,"errinfo":{"sec":"vtry_centralized","key":"no_space_migrate","param1":"x"}})"
        << "There is not enough space on the destination server for migrated recordings.";
    QTest::newRow("null reply") << "null" << generic;
    QTest::newRow("not an object") << "[1]" << generic;
    // Code 999 has no text and is left out without a blank line, so only the sentence for 414
    // remains. The next row has two known codes, whose sentences are joined by a line break in the
    // order of the list.
    QTest::newRow("item errors 414 and 999")
        << R"({"success":false,"error":{"code":1000,"errors":[{"code":414},{"code":999}]}})"
        << "The name is taken. Please choose a different name.";
    QTest::newRow("item errors 414 and 407")
        << R"({"success":false,"error":{"code":1000,"errors":[{"code":414},{"code":407}]}})"
        << "The name is taken. Please choose a different name.\nYou don't have enough privilege.";
    QTest::newRow("item errors unknown only")
        << R"({"success":false,"error":{"code":1000,"errors":[{"code":999}]}})" << generic;
    // A string is neither a set of parameters nor a list of item errors, so it is passed over and
    // the sentence for 102 still appears.
    QTest::newRow("errors as string keeps code text")
        << R"({"success":false,"error":{"code":102,"errors":"x"}})"
        << "The service is disabled now.";
    QTest::newRow("escapes expanded")
        << R"({"success":false,"error":{"code":471}})"
        << "Permission denied. Please use an account that belongs to the <b>administrators</b> group.";
}

void tst_WebApiWire::errorText()
{
    QFETCH(QString, reply);
    QFETCH(QString, text);
    QCOMPARE(GetErrorMsg(ParseJsonOk(reply)), text);
}

// The classes overlap. The session codes 105, 106, 107 and 160 also require a logout, while 102
// requires a logout and counts as not ready without being a session error. Code 117 belongs to
// none of them.
void tst_WebApiWire::errorClasses_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("session");
    QTest::addColumn<bool>("logout");
    QTest::addColumn<bool>("notReady");
    QTest::newRow("102") << 102 << false << true << true;
    QTest::newRow("105") << 105 << true << true << false;
    QTest::newRow("106") << 106 << true << true << false;
    QTest::newRow("107") << 107 << true << true << false;
    QTest::newRow("160") << 160 << true << true << false;
    QTest::newRow("117") << 117 << false << false << false;
}

void tst_WebApiWire::errorClasses()
{
    QFETCH(int, code);
    QFETCH(bool, session);
    QFETCH(bool, logout);
    QFETCH(bool, notReady);
    const auto c = static_cast<VTRY_WEBAPI_ERR_CODE>(code);
    QCOMPARE(IsUserSessionError(c), session);
    QCOMPARE(IsLogoutRequiredError(c), logout);
    QCOMPARE(IsVNTNotReady(c), notReady);
}

// GetErrorCodeInt gives 100 where no integer code can be read. The text "105" is not converted, so
// it yields 100 and not 105.
void tst_WebApiWire::errorCodeOfMalformedReply()
{
    QCOMPARE(GetErrorCodeInt(Json::Value()), 100);
    QCOMPARE(GetErrorCodeInt(ParseJsonOk(R"({"error":{"code":"105"}})")), 100);
    QCOMPARE(GetErrorCodeInt(ParseJsonOk(R"({"error":{"code":419}})")), 419);
    // Codes outside the int range are malformed replies too (the unknown-error code), never a
    // thrown error.
    QCOMPARE(GetErrorCodeInt(ParseJsonOk(R"({"success":false,"error":{"code":-2147483649}})")), 100);
    // One above the largest int, 2147483647. The row after it uses the smallest int, which still
    // fits and must come through unchanged.
    QCOMPARE(GetErrorCodeInt(ParseJsonOk(R"({"success":false,"error":{"code":2147483648}})")), 100);
    // The expected value is written as a subtraction because 2147483648 does not fit an int; its
    // negation would have a wider type, and QCOMPARE wants the same type on both sides.
    QCOMPARE(GetErrorCodeInt(ParseJsonOk(R"({"success":false,"error":{"code":-2147483648}})")),
             -2147483647 - 1);
}

// Redacting must take out the secret and still leave a line that helps in diagnosis, so the tests
// look both for what is gone and for what stays readable.
void tst_WebApiWire::redactedUrlHidesSecrets()
{
    const QUrl url(QStringLiteral("http://h:1/webapi/auth.cgi?account=admin&passwd=%22s3cret%22&otp_code=1"));
    const QString text = BorvWebApi::RedactedUrl(url);
    QVERIFY2(!text.contains(QStringLiteral("s3cret")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("account=admin")));
    // A password in the URL itself or in a URL carried as a value.
    const QString withUser = BorvWebApi::RedactedUrl(
        QUrl(QStringLiteral("http://cam:Pa55@h:1/a?src=%1&n=1")
                 .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("rtsp://u:s3cret@c/x"))))));
    QVERIFY2(!withUser.contains(QStringLiteral("Pa55")) && !withUser.contains(QStringLiteral("s3cret")),
             qPrintable(withUser));
    // Only the password part of the user info is replaced; the user name and the host remain.
    QVERIFY2(withUser.contains(QStringLiteral("cam:***@h")), qPrintable(withUser));
    // The text breaks off before its last string and object are closed, so it cannot be parsed as
    // JSON. The members and the password in the URL are masked all the same, and the rest,
    // including the broken end, stays as it was.
    const std::string text2 = BorvWebApi::RedactedText(R"({"vnt_dual_auth":"d1","otp_code":"99","u":"http://a:b@c/)");
    QCOMPARE(QString::fromStdString(text2),
             QStringLiteral(R"({"vnt_dual_auth":"***","otp_code":"***","u":"http://a:***@c/)"));
}

// Supplies main(), which creates the application object that installTranslator relies on and then
// runs the slots. The .moc include below is needed because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(tst_WebApiWire)
#include "tst_WebApiWire.moc"
