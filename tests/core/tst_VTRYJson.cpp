// JSON parse, write, redacted write, text form, typed member reads, merge and ordering.
#include <QtTest>

#include <algorithm>
#include <limits>

#include "core/JsonSaxReader.h"
#include "core/VTRYJson.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"

using TestSupport::ParseJsonOk;

class TestVTRYJson : public QObject
{
    Q_OBJECT
private slots:
    void kindOfNumberLiteral_data();
    void kindOfNumberLiteral();
    void parse_data();
    void parse();
    void parseKeepsCommentsWhenAsked();
    void countValues_data();
    void countValues();
    void tooManyValuesRefusedByEitherParse();
    void writeCompactAndStyled();
    void writeRedacted_data();
    void writeRedacted();
    void secretMemberNames_data();
    void secretMemberNames();
    void toText_data();
    void toText();
    void jsonInInt_data();
    void jsonInInt();
    void jsonInLongLong_data();
    void jsonInLongLong();
    void jsonInUInt_data();
    void jsonInUInt();
    void jsonInULongLong_data();
    void jsonInULongLong();
    void jsonInBool_data();
    void jsonInBool();
    void jsonInDouble_data();
    void jsonInDouble();
    void jsonInText_data();
    void jsonInText();
    void jsonInTextCut_data();
    void jsonInTextCut();
    void jsonInWhole_data();
    void jsonInWhole();
    void parseBounded_data();
    void parseBounded();
    void parseBoundedList_data();
    void parseBoundedList();
    void parseBoundedBuildsOnlyTheKeptElements();
    void quickRoadReadsAsTheLibrary_data();
    void quickRoadReadsAsTheLibrary();
    void partsReadAsOnePass_data();
    void partsReadAsOnePass();
    void boundListReadInParts_data();
    void boundListReadInParts();
    void largeReplyReadInParts();
    void memberNamesKeptOnce_data();
    void memberNamesKeptOnce();
    void jsonInOnNonObjectContainer_data();
    void jsonInOnNonObjectContainer();
    void apply_data();
    void apply();
    void applyRvalueAndCopy();
    void compareSortsByKindThenValue();
    void compareDescending();
    void rangeErrorLogsRedactedContainer_data();
    void rangeErrorLogsRedactedContainer();
    void redactingPlainTextLogsNoParseError();
    void otherKindIsNotLogged();
    void parseFailureIsLogged();
};

void TestVTRYJson::kindOfNumberLiteral_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<int>("kind");
    QTest::newRow("zero") << "0" << int(Json::intValue);
    QTest::newRow("int32 max") << "2147483647" << int(Json::intValue);
    QTest::newRow("int32 max + 1") << "2147483648" << int(Json::uintValue);
    QTest::newRow("int64 max") << "9223372036854775807" << int(Json::uintValue);
    QTest::newRow("uint64 max") << "18446744073709551615" << int(Json::uintValue);
    QTest::newRow("beyond uint64") << "18446744073709551616" << int(Json::realValue);
    QTest::newRow("minus one") << "-1" << int(Json::intValue);
    QTest::newRow("below int32") << "-2147483649" << int(Json::intValue);
    QTest::newRow("int64 min") << "-9223372036854775808" << int(Json::intValue);
    QTest::newRow("below int64") << "-9223372036854775809" << int(Json::realValue);
    QTest::newRow("fraction") << "1.0" << int(Json::realValue);
    QTest::newRow("exponent") << "1e2" << int(Json::realValue);
    QTest::newRow("nested in array") << "[[3000000000]]" << int(Json::uintValue);
}

void TestVTRYJson::kindOfNumberLiteral()
{
    QFETCH(QString, literal);
    QFETCH(int, kind);
    Json::Value value = ParseJsonOk(literal);
    while (value.isArray())
        value = value[0];
    QCOMPARE(int(value.type()), kind);
}

void TestVTRYJson::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::newRow("object") << R"({"a": 1})" << 0;
    QTest::newRow("line comment") << "{\n// note\n\"a\": 1}" << 0;
    QTest::newRow("block comment") << R"({/* note */ "a": 1})" << 0;
    QTest::newRow("scalar at top") << "42" << 0;
    QTest::newRow("lone brace") << "{" << -1;
    QTest::newRow("empty text") << "" << -1;
    QTest::newRow("missing value") << R"({"a": })" << -1;
    // Nesting deeper than the reader's stack limit must fail, not throw out of Parse.
    QTest::newRow("very deep nesting") << QString(5000, '[') + QString(5000, ']') << -1;
}

void TestVTRYJson::parse()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    Json::Value value;
    QCOMPARE(VTRYJson::Parse(text.toStdString(), value), result);
    if (result == 0 && value.isObject())
        QCOMPARE(value["a"].asInt(), 1);
}

void TestVTRYJson::parseKeepsCommentsWhenAsked()
{
    Json::Value withComments;
    QCOMPARE(VTRYJson::Parse("// head\n{\"a\": 1}", withComments, true), 0);
    QVERIFY(withComments.hasComment(Json::commentBefore));
    Json::Value without;
    QCOMPARE(VTRYJson::Parse("// head\n{\"a\": 1}", without), 0);
    QVERIFY(!without.hasComment(Json::commentBefore));
}

namespace {

size_t ValuesIn(const Json::Value &value)
{
    size_t count = 1;
    if (value.isArray() || value.isObject()) {
        for (const Json::Value &child : value)
            count += ValuesIn(child);
    }
    return count;
}

}  // namespace

void TestVTRYJson::countValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("scalar") << "42";
    QTest::newRow("empty containers") << R"({"a": [], "b": {}})";
    QTest::newRow("numbers and literals") << "[0, -1.5e+3, 2E-2, true, false, null]";
    QTest::newRow("names are no values") << R"({"a": {"b": {"c": "d"}}, "e": [1, {"f": 2}]})";
    QTest::newRow("structure inside strings")
        << R"({"a": "x:{[,]}\"y:", "b\":": "\\", "c": "// not a comment"})";
    QTest::newRow("comments") << "{ // a: [1, 2]\n \"a\": /* \"b\": { */ 1 }";
    QTest::newRow("list of zeros") << "[" + QStringLiteral("0,").repeated(999) + "0]";
}

void TestVTRYJson::countValues()
{
    QFETCH(QString, text);
    const std::string utf8 = text.toStdString();
    Json::Value value;
    QCOMPARE(VTRYJson::Parse(utf8, value), 0);
    QCOMPARE(VTRYJson::CountValues(utf8.data(), utf8.data() + utf8.size()), ValuesIn(value));
}

void TestVTRYJson::tooManyValuesRefusedByEitherParse()
{
    // A list of one more zero than the limit: 4 MB of text that would cost some 200 MB parsed.
    std::string text = "[0";
    text.reserve(2 * VTRYJson::kMaxValues + 2);
    for (size_t i = 1; i < VTRYJson::kMaxValues; ++i)
        text += ",0";
    text += "]";
    QVERIFY(VTRYJson::CountValues(text.data(), text.data() + text.size()) > VTRYJson::kMaxValues);
    // The count stops soon after the bound it is given.
    QVERIFY(VTRYJson::CountValues(text.data(), text.data() + text.size(), 10) <= 12);

    JournalCapture journal;
    Json::Value value;
    QCOMPARE(VTRYJson::Parse(text, value), -1);
    QVERIFY(journal.Contains(QStringLiteral("more than 2000000 values")));
    std::string errors;
    QCOMPARE(VTRYJson::ParseWith(Json::CharReaderBuilder(), text.data(), text.data() + text.size(), value,
                                 &errors),
             -1);
    QCOMPARE(QString::fromStdString(errors), QStringLiteral("more than 2000000 values"));
}

void TestVTRYJson::writeCompactAndStyled()
{
    const Json::Value value = ParseJsonOk(R"({"b": [1, 2], "a": "x"})");
    QCOMPARE(QString::fromStdString(VTRYJson::Write(value, true)), QString(R"({"a":"x","b":[1,2]})"));
    const std::string styled = VTRYJson::Write(value, false);
    QVERIFY(styled.back() == '\n');
    QVERIFY(styled.find("\n   \"a\" : \"x\"") != std::string::npos);
    Json::Value back;
    QCOMPARE(VTRYJson::Parse(styled, back), 0);
    QCOMPARE(back, value);
}

void TestVTRYJson::writeRedacted_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << R"({"user":"ann","n":1})"
                           << R"({"n":1,"user":"ann"})";
    QTest::newRow("password") << R"({"user":"ann","password":"pw"})"
                              << R"({"password":"***","user":"ann"})";
    QTest::newRow("case and substring")
        << R"({"UserPassWord":"a","passwdHash":"b","X-Token":"c","SID":"d","myCookie":"e","cipherKey":"f"})"
        << R"({"SID":"***","UserPassWord":"***","X-Token":"***","cipherKey":"***","myCookie":"***","passwdHash":"***"})";
    QTest::newRow("deep in arrays") << R"({"list":[{"token":5,"id":1},[{"sid":null}]]})"
                                    << R"({"list":[{"id":1,"token":"***"},[{"sid":"***"}]]})";
    QTest::newRow("secret object replaced whole") << R"({"keys":{"a":"secret","b":[1]}})"
                                                  << R"({"keys":"***"})";
    QTest::newRow("array at top") << R"([{"password":"x"},"password"])"
                                  << R"([{"password":"***"},"password"])";
    QTest::newRow("scalar") << R"("token")"
                            << R"("token")";
    // The parsed names are the decoded ones: an escape does not hide a secret name.
    QTest::newRow("escaped name") << R"({"pass\u0077ord":"pw","n":1})"
                                  << R"({"n":1,"password":"***"})";
    QTest::newRow("names of the web API and session records")
        << R"({"pwd":"a","userPwd":"b","sessionId":"c","camClientSecret":"d","id":1})"
        << R"({"camClientSecret":"***","id":1,"pwd":"***","sessionId":"***","userPwd":"***"})";
    // A trusted-device id is a credential; "did" is hidden only as a whole name.
    QTest::newRow("device ids") << R"({"did":"a","deviceId":"b","device_id":"c","candidate":1})"
                                << R"({"candidate":1,"deviceId":"***","device_id":"***","did":"***"})";
    QTest::newRow("one-time code and dual-authentication cookie")
        << R"({"otp_code":"123456","vnt_dual_auth":"d","n":1})"
        << R"({"n":1,"otp_code":"***","vnt_dual_auth":"***"})";
    // The central-management save sends the code of a managed server's account as "otpCode".
    QTest::newRow("one-time code of a managed server") << R"({"otpCode":"123456","slaveMode":0})"
                                                       << R"({"otpCode":"***","slaveMode":0})";
    // The archiving sign-in to a source server: the device code the host hands out for it.
    QTest::newRow("device code of a source server")
        << R"({"didCode":"d-1","archDidCode":"d-2","crvSerial":"S1"})"
        << R"({"archDidCode":"***","crvSerial":"S1","didCode":"***"})";
    QTest::newRow("password inside a URL")
        << R"({"url":"rtsp://cam:Pa55@10.0.0.1:554/live?a=b@c","plain":"http://host/a:b@c","two":"x http://u:p@h y https://v:q@i/"})"
        << R"({"plain":"http://host/a:b@c","two":"x http://u:***@h y https://v:***@i/","url":"rtsp://cam:***@10.0.0.1:554/live?a=b@c"})";
    // Shared stream and share addresses carry their access token in the query.
    QTest::newRow("secret query values of a URL")
        << R"({"path":"rtsp://127.0.0.1:554/Sms=2.multicast?group=239.1.1.1&token=ab12","two":"x http://h/p?sid=1;apiKey=2#token=3 y https://i/?Token=4","plain":"http://h/p?camera=2&tokenless&token=","noUrl":"token=5"})"
        << R"({"noUrl":"token=5","path":"rtsp://127.0.0.1:554/Sms=2.multicast?group=239.1.1.1&token=***","plain":"http://h/p?camera=2&tokenless&token=","two":"x http://h/p?sid=***;apiKey=***#token=3 y https://i/?Token=***"})";
    // A cloud camera's address is its client id and client secret joined by a comma.
    QTest::newRow("client secret in a camera address")
        << R"({"host":"70ee50c0ffee,Zp9Cloud","ip":"a,b","camIP":"10.0.0.1","name":"x,y"})"
        << R"({"camIP":"10.0.0.1","host":"70ee50c0ffee,***","ip":"a,***","name":"x,y"})";
    QTest::newRow("JSON inside a string member")
        << R"({"params":"{\"passwd\":\"x\",\"n\":[{\"token\":1}]}","text":"[no json"})"
        << R"({"params":"{\"n\":[{\"token\":\"***\"}],\"passwd\":\"***\"}","text":"[no json"})";
}

void TestVTRYJson::writeRedacted()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    const Json::Value value = ParseJsonOk(json);
    QCOMPARE(QString::fromStdString(VTRYJson::WriteRedacted(value)), expected);
    // The caller's value is left as it was.
    QCOMPARE(value, ParseJsonOk(json));
}

void TestVTRYJson::secretMemberNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("secret");
    // Every member of the web API, the camera records and the local settings that holds a
    // password, key, token, code or cookie.
    const char *const secrets[] = {
        "password", "Password", "passwd", "passWord", "camPassWord", "adminPasswd", "ProxyAuthPasswd",
        "encPasswd", "authPassword", "confirmPassword", "passwordConfirm", "strong_password",
        "password_file", "userPwd", "userConfirmPwd", "pwd", "pass", "Pass", "camPass", "defPass",
        "key", "cipherkey", "public_key", "iftttKey", "stmKey", "stmKeys", "token", "accessToken",
        "access_token", "refresh_token", "refreshToken", "deviceToken", "evtWebhookToken",
        "ciphertoken", "BorvToken", "camClientSecret", "client_secret", "cookie", "SessionCookie",
        "DualAuthCookie", "vnt_dual_auth", "otpCode", "otp_code", "sid", "sessionId", "did",
        "didCode", "archDidCode", "deviceId", "device_id", "pin", "PIN", "pinNumber",
        // A door cardholder's card (enough to clone a badge) and the card a reader read last.
        "card_raw", "card_num", "facility_code", "cardRaw", "cardNum", "facilityCode", "last_card_num"};
    for (const char *name : secrets) {
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    }
    // Names that only look like one: the secret words inside other words are not taken for them.
    const char *const plain[] = {"name", "user", "defUser", "camUserName", "candidate", "pined",
                                 "spinSpeed", "passage", "passThrough", "Stopping", "groupingId",
                                 "card_holder", "cardholder_id", "facility", "blocked"};
    for (const char *name : plain) {
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
}

void TestVTRYJson::secretMemberNames()
{
    QFETCH(QString, name);
    QFETCH(bool, secret);
    QCOMPARE(VTRYJson::IsSecretMemberName(name.toStdString()), secret);
    Json::Value value(Json::objectValue);
    value[name.toStdString()] = "Zq7-value";
    const std::string written = VTRYJson::WriteRedacted(value);
    QCOMPARE(written.find("Zq7-value") == std::string::npos, secret);
}

void TestVTRYJson::toText_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("text");
    QTest::newRow("string") << R"("abc")"
                            << "abc";
    QTest::newRow("signed") << "-42"
                            << "-42";
    QTest::newRow("unsigned") << "18446744073709551615"
                              << "18446744073709551615";
    QTest::newRow("real six digits") << "0.6666666666"
                                     << "0.666667";
    QTest::newRow("real whole") << "100.0"
                                << "100";
    QTest::newRow("true") << "true"
                          << "true";
    QTest::newRow("false") << "false"
                           << "false";
    QTest::newRow("null") << "null"
                          << "";
    QTest::newRow("array has none") << "[1]"
                                    << "";
}

void TestVTRYJson::toText()
{
    QFETCH(QString, json);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(VTRYJson::ToText(ParseJsonOk(json))), text);
}

// Each typed read: member text, default, expected result.
void TestVTRYJson::jsonInInt_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("def");
    QTest::addColumn<int>("expected");
    QTest::newRow("in range") << "17" << 0 << 17;
    QTest::newRow("int32 min") << "-2147483648" << 0 << std::numeric_limits<int>::min();
    QTest::newRow("int32 max") << "2147483647" << 0 << std::numeric_limits<int>::max();
    QTest::newRow("unsigned above int32") << "2147483648" << 0 << 0;
    QTest::newRow("signed below int32") << "-2147483649" << 5 << 5;
    QTest::newRow("real") << "1.5" << 3 << 3;
    QTest::newRow("string digits") << R"("5")" << 3 << 3;
    QTest::newRow("bool") << "true" << 3 << 3;
    QTest::newRow("null") << "null" << 3 << 3;
}

void TestVTRYJson::jsonInInt()
{
    QFETCH(QString, member);
    QFETCH(int, def);
    QFETCH(int, expected);
    const Json::Value object = ParseJsonOk("{\"n\":" + member + "}");
    QCOMPARE(JsonIn(object, "n", def), expected);
    QCOMPARE(JsonIn(object, "missing", def), def);
}

void TestVTRYJson::jsonInLongLong_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<qlonglong>("expected");
    QTest::newRow("int64 max") << "9223372036854775807" << std::numeric_limits<qlonglong>::max();
    QTest::newRow("int64 min") << "-9223372036854775808" << std::numeric_limits<qlonglong>::min();
    QTest::newRow("int64 max + 1") << "9223372036854775808" << qlonglong(-7);
    QTest::newRow("unsigned small") << "3000000000" << qlonglong(3000000000LL);
    QTest::newRow("real") << "2.0" << qlonglong(-7);
}

void TestVTRYJson::jsonInLongLong()
{
    QFETCH(QString, member);
    QFETCH(qlonglong, expected);
    const Json::Value object = ParseJsonOk("{\"n\":" + member + "}");
    QCOMPARE(JsonIn(object, "n", -7LL), static_cast<long long>(expected));
}

void TestVTRYJson::jsonInUInt_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<uint>("expected");
    QTest::newRow("uint32 max") << "4294967295" << 4294967295u;
    QTest::newRow("uint32 max + 1") << "4294967296" << 9u;
    QTest::newRow("minus one") << "-1" << 9u;
    QTest::newRow("small") << "7" << 7u;
    QTest::newRow("string") << R"("7")" << 9u;
}

void TestVTRYJson::jsonInUInt()
{
    QFETCH(QString, member);
    QFETCH(uint, expected);
    const Json::Value object = ParseJsonOk("{\"n\":" + member + "}");
    QCOMPARE(JsonIn(object, "n", 9u), expected);
}

void TestVTRYJson::jsonInULongLong_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<qulonglong>("expected");
    QTest::newRow("uint64 max") << "18446744073709551615" << std::numeric_limits<qulonglong>::max();
    QTest::newRow("zero") << "0" << qulonglong(0);
    QTest::newRow("minus five") << "-5" << qulonglong(11);
    QTest::newRow("beyond uint64 is real") << "18446744073709551616" << qulonglong(11);
}

void TestVTRYJson::jsonInULongLong()
{
    QFETCH(QString, member);
    QFETCH(qulonglong, expected);
    const Json::Value object = ParseJsonOk("{\"n\":" + member + "}");
    QCOMPARE(JsonIn(object, "n", 11ULL), static_cast<unsigned long long>(expected));
}

void TestVTRYJson::jsonInBool_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");
    QTest::newRow("true") << "true" << false << true;
    QTest::newRow("false") << "false" << true << false;
    QTest::newRow("one") << "1" << false << true;
    QTest::newRow("zero") << "0" << true << false;
    QTest::newRow("negative") << "-3" << false << true;
    QTest::newRow("real one") << "1.0" << false << false;
    QTest::newRow("unsigned") << "3000000000" << false << false;
    QTest::newRow("string true") << R"("true")" << false << false;
}

void TestVTRYJson::jsonInBool()
{
    QFETCH(QString, member);
    QFETCH(bool, def);
    QFETCH(bool, expected);
    const Json::Value object = ParseJsonOk("{\"n\":" + member + "}");
    QCOMPARE(JsonIn(object, "n", def), expected);
}

void TestVTRYJson::jsonInDouble_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<double>("expected");
    QTest::newRow("real") << "2.5" << 2.5;
    QTest::newRow("signed") << "-4" << -4.0;
    QTest::newRow("unsigned") << "3000000000" << 3000000000.0;
    QTest::newRow("true") << "true" << 1.0;
    QTest::newRow("false") << "false" << 0.0;
    QTest::newRow("string") << R"("2.5")" << -1.0;
    QTest::newRow("object") << "{}" << -1.0;
}

void TestVTRYJson::jsonInDouble()
{
    QFETCH(QString, member);
    QFETCH(double, expected);
    const Json::Value object = ParseJsonOk("{\"n\":" + member + "}");
    QCOMPARE(JsonIn(object, "n", -1.0), expected);
}

void TestVTRYJson::jsonInText_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");
    QTest::newRow("string") << R"("abc")"
                            << "abc";
    QTest::newRow("empty string") << R"("")"
                                  << "";
    QTest::newRow("number") << "5"
                            << "dflt";
    QTest::newRow("null") << "null"
                          << "dflt";
    QTest::newRow("utf8") << R"("\u00e9t\u00e9")" << QString::fromUtf8("\xc3\xa9t\xc3\xa9");
}

void TestVTRYJson::jsonInText()
{
    QFETCH(QString, member);
    QFETCH(QString, expected);
    const Json::Value object = ParseJsonOk("{\"n\":" + member + "}");
    QCOMPARE(QString::fromStdString(JsonIn(object, "n", "dflt")), expected);
}

// One text bound for every text member: a 30 MB name reaches no copy whole.
void TestVTRYJson::jsonInTextCut_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("keptBytes");
    const int bound = int(VTRYJson::kMaxTextBytes);
    QTest::newRow("at the bound: whole") << QByteArray(bound, 'a') << bound;
    QTest::newRow("one byte over: cut") << QByteArray(bound + 1, 'a') << bound;
    QTest::newRow("30 MB name: cut") << QByteArray(30 * 1024 * 1024, 'A') << bound;
    // "é" is two bytes: one ending on the bound's last byte would be split, so it goes whole.
    QTest::newRow("two-byte character across the bound")
        << QByteArray(bound - 1, 'a') + QByteArray("\xc3\xa9\xc3\xa9") << bound - 1;
    QTest::newRow("four-byte character across the bound")
        << QByteArray(bound - 2, 'a') + QByteArray("\xf0\x9f\x98\x80xyz") << bound - 2;
    QTest::newRow("characters ending on the bound")
        << QByteArray(bound - 2, 'a') + QByteArray("\xc3\xa9\xc3\xa9") << bound;
}

void TestVTRYJson::jsonInTextCut()
{
    QFETCH(QByteArray, text);
    QFETCH(int, keptBytes);
    Json::Value object(Json::objectValue);
    object["name"] = text.toStdString();
    const std::string read = JsonIn(object, "name", "");
    QCOMPARE(int(read.size()), keptBytes);
    QVERIFY(text.startsWith(QByteArray::fromStdString(read)));
    QVERIFY(QString::fromUtf8(read.data(), int(read.size())).toUtf8() == QByteArray::fromStdString(read));
}

void TestVTRYJson::jsonInWhole_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("within its bound") << R"("abcd")" << 4 << "abcd";
    QTest::newRow("longer: nothing") << R"("abcde")" << 4 << "";
    QTest::newRow("number") << "5" << 4 << "";
    QTest::newRow("missing") << "null" << 4 << "";
}

void TestVTRYJson::jsonInWhole()
{
    QFETCH(QString, member);
    QFETCH(int, maxBytes);
    QFETCH(QString, expected);
    const Json::Value object = ParseJsonOk("{\"n\":" + member + "}");
    QCOMPARE(QString::fromStdString(JsonInWhole(object, "n", size_t(maxBytes))), expected);
    // A picture longer than the text bound is read whole when its own bound allows it.
    Json::Value picture(Json::objectValue);
    picture["img"] = std::string(VTRYJson::kMaxTextBytes * 3, 'Q');
    QCOMPARE(JsonInWhole(picture, "img", VTRYJson::kMaxTextBytes * 3).size(), VTRYJson::kMaxTextBytes * 3);
}

void TestVTRYJson::parseBounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxElements");
    QTest::addColumn<QString>("expected");  // compact, "" for a refused text
    QTest::addColumn<int>("longestCut");
    QTest::newRow("short lists whole") << R"({"a": [1, 2], "b": [[3]]})" << 2 << R"({"a":[1,2],"b":[[3]]})" << 0;
    QTest::newRow("record list cut") << R"({"data": {"cameras": [{"id": 1}, {"id": 2}, {"id": 3}], "total": 3}})"
                                     << 2 << R"({"data":{"cameras":[{"id":1},{"id":2}],"total":3}})" << 3;
    QTest::newRow("members after the cut list kept")
        << R"({"l": [1, 2, 3, 4, 5], "after": "x"})" << 1 << R"({"after":"x","l":[1]})" << 5;
    QTest::newRow("lists inside cut elements not counted")
        << R"([[1, 2, 3], [4, 5, 6, 7, 8, 9], [10]])" << 1 << R"([[1]])" << 3;
    QTest::newRow("nested lists each cut") << R"([[1, 2, 3], [4]])" << 2 << R"([[1,2],[4]])" << 3;
    QTest::newRow("structure in strings and comments")
        << "[\"],[\", /* ], 1 */ \"x\\\"]\", 2, // ]\n 3]" << 2 << R"(["],[","x\"]"])" << 4;
    QTest::newRow("objects are no lists") << R"({"a": 1, "b": 2, "c": 3})" << 1 << R"({"a":1,"b":2,"c":3})" << 0;
    QTest::newRow("unclosed cut list refused") << "[1, 2, 3" << 1 << "" << 0;
    QTest::newRow("unclosed short list refused") << "[1, 2" << 5 << "" << 0;
    QTest::newRow("bound below one taken as one") << "[1, 2]" << 0 << "[1]" << 2;
    // The reader ends with the first value: lists after it are no part of the reply.
    QTest::newRow("text after the value ignored") << "[1] [2, 3, 4]" << 1 << "[1]" << 0;
    QTest::newRow("text after a scalar ignored") << "3 [2, 3, 4]" << 1 << "3" << 0;
}

void TestVTRYJson::parseBounded()
{
    QFETCH(QString, text);
    QFETCH(int, maxElements);
    QFETCH(QString, expected);
    QFETCH(int, longestCut);
    Json::Value value;
    size_t cut = 99;
    const int result = VTRYJson::ParseBounded(text.toStdString(), value, size_t(maxElements), &cut);
    QCOMPARE(result, expected.isEmpty() ? -1 : 0);
    if (result == 0) {
        QCOMPARE(QString::fromStdString(VTRYJson::Write(value)), expected);
        QCOMPARE(int(cut), longestCut);
    }
    // The same text read where it lies, in a buffer that goes on past it: only the text is read.
    const std::string whole = text.toStdString();
    const std::string buffer = whole + "]} /* more */ [1";
    Json::Value inPlace;
    size_t inPlaceCut = 99;
    QCOMPARE(VTRYJson::ParseBounded(buffer.data(), buffer.data() + whole.size(), inPlace, size_t(maxElements),
                                    &inPlaceCut),
             result);
    if (result == 0) {
        QVERIFY(inPlace == value);
        QCOMPARE(inPlaceCut, cut);
    }
}

void TestVTRYJson::parseBoundedList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxElements");  // every list's bound; the list "data" "items" keeps 2
    QTest::addColumn<QString>("expected");  // compact
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("longestCut");
    QTest::newRow("the list cut at its own bound, the others whole")
        << R"({"data": {"items": [1, 2, 3, 4, 5], "other": [1, 2, 3]}, "success": true})" << 100
        << R"({"data":{"items":[1,2],"other":[1,2,3]},"success":true})" << 5 << 0;
    QTest::newRow("lists of that name elsewhere whole")
        << R"({"items": [1, 2, 3], "data": {"x": {"items": [1, 2, 3]}, "items": [[1, 2, 3], [4], [5]]}})" << 100
        << R"({"data":{"items":[[1,2,3],[4]],"x":{"items":[1,2,3]}},"items":[1,2,3]})" << 3 << 0;
    QTest::newRow("within its bound") << R"({"data": {"items": [1, 2]}})" << 100 << R"({"data":{"items":[1,2]}})"
                                      << 0 << 0;
    QTest::newRow("the common bound tighter") << R"({"data": {"items": [1, 2, 3, 4]}})" << 1
                                              << R"({"data":{"items":[1]}})" << 0 << 4;
    QTest::newRow("data no object") << R"({"data": [{"items": [1, 2, 3]}]})" << 100
                                    << R"({"data":[{"items":[1,2,3]}]})" << 0 << 0;
    QTest::newRow("inside a cut list") << R"({"data": {"items": [1, 2, 3]}, "l": [{"data": {"items": [1, 2, 3]}}, 2]})"
                                       << 1 << R"({"data":{"items":[1]},"l":[{"data":{"items":[1]}}]})" << 0 << 3;
    // A text the quick road declines is read the library's way: every list at the common bound.
    QTest::newRow("declined text") << "{\"data\": {\"items\": [1, 2, 3]}} // note" << 100
                                   << R"({"data":{"items":[1,2,3]}})" << 0 << 0;
}

void TestVTRYJson::parseBoundedList()
{
    QFETCH(QString, text);
    QFETCH(int, maxElements);
    QFETCH(QString, expected);
    QFETCH(int, held);
    QFETCH(int, longestCut);
    VTRYJson::ListBound list;
    list.outer = "data";
    list.inner = "items";
    list.maxElements = 2;
    list.held = 99;
    Json::Value value;
    size_t cut = 99;
    QCOMPARE(VTRYJson::ParseBounded(text.toStdString(), value, size_t(maxElements), &cut, &list), 0);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(value)), expected);
    QCOMPARE(int(list.held), held);
    QCOMPARE(int(cut), longestCut);
}

// 990,000 empty objects (3 MB of text, under the value bound): the list's first kMaxListElements
// are all that is built.
void TestVTRYJson::parseBoundedBuildsOnlyTheKeptElements()
{
    std::string text = "{\"data\":[{}";
    for (int i = 1; i < 990000; ++i)
        text += ",{}";
    text += "],\"total\":990000}";
    Json::Value value;
    size_t cut = 0;
    QCOMPARE(VTRYJson::ParseBounded(text, value, VTRYJson::kMaxListElements, &cut), 0);
    QCOMPARE(value["data"].size(), Json::ArrayIndex(VTRYJson::kMaxListElements));
    QCOMPARE(cut, size_t(990000));
    QCOMPARE(JsonIn(value, "total", 0), 990000);
    // The value bound still holds for the whole text.
    std::string zeros = "[0";
    for (size_t i = 1; i <= VTRYJson::kMaxValues; ++i)
        zeros += ",0";
    zeros += "]";
    QCOMPARE(VTRYJson::ParseBounded(zeros, value), -2);
}

// The quick road reads what it can exactly as the library reader does (same value, same integer
// kinds, member by member) and declines the rest, which the library then reads its own way.
void TestVTRYJson::quickRoadReadsAsTheLibrary_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    QTest::newRow("record list") << QByteArray(R"({"data": {"cameras": [{"id": 1, "name": "Gate", "on": true,
        "fov": 92.5, "n": null, "tags": ["a", "b"]}], "total": 1}, "success": true})") << true;
    QTest::newRow("integer kinds") << QByteArray("[0, 2147483647, 2147483648, 4294967296, 9223372036854775807, "
                                                 "18446744073709551615, 18446744073709551616, -1, -2147483649, "
                                                 "-9223372036854775808, -9223372036854775809, -0]") << true;
    QTest::newRow("doubles") << QByteArray("[1.0, 1e2, -0.0, 0.1, 1.7976931348623157e308, 5e-324, 2.5E-3]") << true;
    QTest::newRow("escapes and characters") << QByteArray(R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\ud83d\ude00", "é"])")
                                            << true;
    QTest::newRow("NUL inside a text") << QByteArray(R"({"a\u0000b": "x\u0000y"})") << true;
    QTest::newRow("duplicate member: the last") << QByteArray(R"({"a": 1, "a": [2]})") << true;
    QTest::newRow("scalar at top") << QByteArray(" 42 \n") << true;
    QTest::newRow("empty containers") << QByteArray(R"({"a": {}, "b": [], "c": [[], {}]})") << true;
    QTest::newRow("thousands of member names, each once") << [] {
        QByteArray text = "[";
        for (int i = 0; i < 5000; ++i)
            text += QByteArray(i ? "," : "") + "{\"once" + QByteArray::number(i) + "\": " + QByteArray::number(i) +
                    ", \"n\": {\"other" + QByteArray::number(i) + "\": true}}";
        return text + "]";
    }() << true;
    QTest::newRow("line comment") << QByteArray("{\"a\": 1 // x\n}") << false;
    QTest::newRow("block comment") << QByteArray(R"({/* x */ "a": 1})") << false;
    QTest::newRow("text after the value") << QByteArray("[1] [2]") << false;
    QTest::newRow("leading zero") << QByteArray("[01]") << false;
    QTest::newRow("beyond the largest double") << QByteArray("[1e400]") << false;
    QTest::newRow("rounds past the largest double") << QByteArray("[1.7976931348623159e308]") << false;
    QTest::newRow("zero with a large exponent") << QByteArray(R"({"eventSize":0e308,"size":-1e308,"params":{}})")
                                                << true;
    QTest::newRow("below the smallest double") << QByteArray("[1e-400, -0.0e-999, 2.4703282292062328e-324]") << true;
    QTest::newRow("raw line break in a text") << QByteArray("[\"a\nb\"]") << false;
    QTest::newRow("trailing comma") << QByteArray("[1, 2,]") << false;
    QTest::newRow("lone high surrogate") << QByteArray(R"(["\ud83d"])") << false;
    QTest::newRow("NUL after the value") << QByteArray("[1]\0", 4) << false;
    QTest::newRow("empty text") << QByteArray("") << false;
    QTest::newRow("deeper than the quick road goes")
        << QByteArray(int(JsonSaxReader::kMaxDepth) + 1, '[') + QByteArray(int(JsonSaxReader::kMaxDepth) + 1, ']')
        << false;
}

void TestVTRYJson::quickRoadReadsAsTheLibrary()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    Json::Value quick;
    const bool wasRead = JsonSaxReader::Read(text.constData(), text.constData() + text.size(), quick,
                                             VTRYJson::kMaxListElements,
                                             nullptr) == JsonSaxReader::Result::Read;
    QCOMPARE(wasRead, read);
    // Either way the public parse gives what the library's own reader gives.
    Json::Features features = Json::Features::all();
    features.strictRoot_ = false;
    Json::Value library;
    const std::string whole(text.constData(), size_t(text.size()));
    const bool libraryOk = Json::Reader(features).parse(whole, library, false);
    Json::Value parsed;
    QCOMPARE(VTRYJson::Parse(whole, parsed) == 0, libraryOk);
    if (!libraryOk)
        return;
    QCOMPARE(VTRYJson::Write(parsed), VTRYJson::Write(library));
    QVERIFY(parsed == library);
    if (read) {
        QVERIFY(quick == library);
        // Equal values may still differ in kind (1 and 1u): every number's kind is the library's.
        std::function<void(const Json::Value &, const Json::Value &)> sameKinds = [&](const Json::Value &a,
                                                                                      const Json::Value &b) {
            QCOMPARE(int(a.type()), int(b.type()));
            for (Json::ArrayIndex i = 0; a.isArray() && i < a.size(); ++i)
                sameKinds(a[i], b[i]);
            if (a.isObject()) {
                QCOMPARE(a.getMemberNames(), b.getMemberNames());
                for (const std::string &name : a.getMemberNames())
                    sameKinds(a[name], b[name]);
            }
        };
        sameKinds(quick, library);
    }
}

namespace {

// Equal values may still differ in kind (1 and 1u): every number's kind the same in both.
void CompareKinds(const Json::Value &a, const Json::Value &b, bool *same)
{
    if (a.type() != b.type()) {
        *same = false;
        return;
    }
    for (Json::ArrayIndex i = 0; a.isArray() && i < a.size(); ++i)
        CompareKinds(a[i], b[i], same);
    if (a.isObject()) {
        if (a.getMemberNames() != b.getMemberNames()) {
            *same = false;
            return;
        }
        for (const std::string &name : a.getMemberNames())
            CompareKinds(a[name], b[name], same);
    }
}

QByteArray Repeated(const QByteArray &element, int count)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + element;
    return text + "]";
}

}  // namespace

// The elements of large arrays read in parts on other threads give what one pass gives: the same
// values and kinds, the same refusals, the same longest cut; a text the parts cannot give so is
// read in one pass (split false).
void TestVTRYJson::partsReadAsOnePass_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("maxElements");
    QTest::addColumn<int>("partBytes");
    QTest::addColumn<bool>("split");
    const QByteArray account = R"({"id": 7, "user": "a", "on": true, "n": null, "ratio": 0.5, "big": 4294967296})";
    const QByteArray profile = R"({"name": "p", "cams": [{"objId": 1, "liveview": false}, {"objId": 2}, 3, "x"]})";
    QTest::newRow("accounts and profiles")
        << QByteArray(R"({"data": {"Account": )") + Repeated(account, 40) + R"(, "Group": [], "ProfList": )" +
               Repeated(profile, 9) + R"(, "catogInfo": {"managerCnt": 2}}, "success": true})"
        << -1 << 64 << true;
    QTest::newRow("brackets, commas and quotes in texts")
        << QByteArray(R"([["a,]", "b\"],[", "c\\", "\\\"]"], {"k,[": "v]}"}, "\\\\", ",", "]", 1, -2])") << -1 << 4
        << true;
    QTest::newRow("one part per element") << Repeated("[1, [2, [3]], {\"a\": [4, 5]}]", 6) << -1 << 1 << true;
    QTest::newRow("numbers of every kind")
        << QByteArray("[0, 2147483647, 2147483648, -1, -2147483649, 18446744073709551615, 18446744073709551616, "
                      "1.5, 1e2, -0.0, 5e-324, 9223372036854775807, -9223372036854775808]")
        << -1 << 6 << true;
    QTest::newRow("cut arrays inside the parts")
        << Repeated(Repeated("1", 9), 3) << 4 << 8 << true;
    QTest::newRow("an array past the bound beside a large one")
        << QByteArray(R"({"a": [1, 2, 3, 4, 5, 6, 7, 8], "b": [1111, 2222, 3333]})") << 5 << 4 << true;
    QTest::newRow("large arrays inside a cut array") << Repeated(Repeated("12", 6), 3) << 2 << 4 << false;
    QTest::newRow("a member named twice") << QByteArray(R"({"a": [1, 2, 3, 4, 5], "a": 6})") << -1 << 2 << false;
    QTest::newRow("a large array's owner named twice")
        << QByteArray(R"({"x": {"a": [1, 2, 3, 4, 5]}, "x": [0]})") << -1 << 2 << false;
    QTest::newRow("deep inside a part")
        << QByteArray(int(JsonSaxReader::kMaxDepth) - 2, '[') + "[1, 2, [3], 4]" +
               QByteArray(int(JsonSaxReader::kMaxDepth) - 2, ']')
        << -1 << 2 << true;
    QTest::newRow("too deep inside a part")
        << QByteArray(int(JsonSaxReader::kMaxDepth) - 1, '[') + "[1, 2, [3], 4]" +
               QByteArray(int(JsonSaxReader::kMaxDepth) - 1, ']')
        << -1 << 2 << false;
    QTest::newRow("empty elements") << QByteArray("[        ,        ]") << -1 << 2 << false;
    QTest::newRow("missing element") << QByteArray("[1111, , 2222]") << -1 << 2 << false;
    QTest::newRow("trailing comma") << QByteArray("[1111, 2222, 3333,]") << -1 << 2 << false;
    QTest::newRow("two values in a part") << QByteArray("[11 22, 33, 44]") << -1 << 2 << false;
    QTest::newRow("brackets that do not pair") << QByteArray("[1111, 2222}") << -1 << 2 << false;
    QTest::newRow("text after the value") << QByteArray("[1111, 2222, 3333] 4") << -1 << 2 << false;
    QTest::newRow("comment inside") << QByteArray("[1111, /* x */ 2222, 3333]") << -1 << 2 << false;
    QTest::newRow("raw line break in a part's text") << QByteArray("[\"1111\", \"22\n22\", 3]") << -1 << 2 << false;
    QTest::newRow("unterminated text") << QByteArray("[1111, 2222, \"3333]") << -1 << 2 << false;
    // The value bound counts the whole text: every part's values once.
    QByteArray zeros = "[0";
    for (size_t i = 1; i <= VTRYJson::kMaxValues; ++i)
        zeros += ",0";
    // kMaxValues + 1 zeros and their array, then one zero less, then two.
    QTest::newRow("two values too many in all") << zeros + "]" << -1 << 65536 << false;
    QTest::newRow("one value too many in all") << zeros.left(zeros.size() - 2) + "]" << -1 << 65536 << false;
    QTest::newRow("at the value bound in all") << zeros.left(zeros.size() - 4) + "]" << -1 << 65536 << true;
}

void TestVTRYJson::partsReadAsOnePass()
{
    QFETCH(QByteArray, text);
    QFETCH(int, maxElements);
    QFETCH(int, partBytes);
    QFETCH(bool, split);
    const size_t bound = maxElements < 0 ? std::numeric_limits<size_t>::max() : size_t(maxElements);
    const char *begin = text.constData();
    const char *end = begin + text.size();
    // In one pass: no array is as large as the whole text and more.
    Json::Value whole;
    size_t wholeCut = 0;
    size_t wholeParts = 0;
    const bool wholeRead = JsonSaxReader::ReadInParts(begin, end, whole, bound, &wholeCut, size_t(text.size()) + 1,
                                                      &wholeParts) == JsonSaxReader::Result::Read;
    QCOMPARE(wholeParts, size_t(0));
    if (size_t(text.size()) < JsonSaxReader::kPartsFrom) {
        Json::Value read;
        QCOMPARE(JsonSaxReader::Read(begin, end, read, bound, nullptr) == JsonSaxReader::Result::Read, wholeRead);
        QVERIFY(!wholeRead || read == whole);
    }
    Json::Value parts;
    size_t partsCut = 0;
    size_t partsRead = 0;
    const bool read = JsonSaxReader::ReadInParts(begin, end, parts, bound, &partsCut, size_t(partBytes),
                                                 &partsRead) == JsonSaxReader::Result::Read;
    QCOMPARE(read, wholeRead);
    QCOMPARE(partsRead > 0, split);
    if (!read)
        return;
    QCOMPARE(VTRYJson::Write(parts), VTRYJson::Write(whole));
    QVERIFY(parts == whole);
    bool same = true;
    CompareKinds(parts, whole, &same);
    QVERIFY(same);
    QCOMPARE(partsCut, wholeCut);
}

// The list of its own bound ("data" "items", two elements) read in parts: what one pass gives
// (value, kinds, the list's count and the longest cut), its parts past the bound not built.
void TestVTRYJson::boundListReadInParts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("maxElements");
    QTest::addColumn<int>("partBytes");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("read");
    const auto inData = [](const QByteArray &items, const QByteArray &rest = QByteArray()) {
        return QByteArray(R"({"data": {"total": 12, "items": )") + items + "}" + rest + "}";
    };
    QTest::newRow("past the bound") << inData(Repeated(R"({"id": 1234, "name": "a"})", 12)) << -1 << 16 << 12
                                    << true;
    QTest::newRow("within the bound") << inData(Repeated("[11111, 22222]", 2)) << -1 << 6 << 0 << true;
    QTest::newRow("a part across the bound") << inData(Repeated("1", 12)) << -1 << 16 << 12 << true;
    // Kept elements hold lists of 6 past the common bound of 5, skipped ones lists of 8: only
    // the kept ones' cut counts.
    const QByteArray six = Repeated("7", 6);
    const QByteArray eight = Repeated("7", 8);
    QTest::newRow("cuts inside kept and skipped elements")
        << inData("[" + six + "," + six + "," + eight + "," + eight + "]") << 5 << 6 << 4 << true;
    QTest::newRow("a large list beside it whole")
        << inData(Repeated("12345", 9), R"(, "other": )" + Repeated("12345", 9)) << -1 << 6 << 9 << true;
    QTest::newRow("the list elsewhere whole") << QByteArray(R"({"items": )") + Repeated("12345", 9) + "}" << -1 << 6
                                              << 0 << true;
    QTest::newRow("a fault past the bound") << inData("[11111, 22222, 33333, 44444, 55555, x]") << -1 << 6 << 0
                                            << false;
    QTest::newRow("too deep past the bound")
        << inData("[11111, 22222, 33333, " + QByteArray(int(JsonSaxReader::kMaxDepth), '[') +
                  QByteArray(int(JsonSaxReader::kMaxDepth), ']') + "]")
        << -1 << 6 << 0 << false;
}

void TestVTRYJson::boundListReadInParts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, maxElements);
    QFETCH(int, partBytes);
    QFETCH(int, held);
    QFETCH(bool, read);
    const size_t bound = maxElements < 0 ? std::numeric_limits<size_t>::max() : size_t(maxElements);
    const char *begin = text.constData();
    const char *end = begin + text.size();
    const auto listBound = [] {
        VTRYJson::ListBound list;
        list.outer = "data";
        list.inner = "items";
        list.maxElements = 2;
        list.held = 99;
        return list;
    };
    VTRYJson::ListBound wholeList = listBound();
    Json::Value whole;
    size_t wholeCut = 0;
    const bool wholeRead = JsonSaxReader::Read(begin, end, whole, bound, &wholeCut, &wholeList) ==
                           JsonSaxReader::Result::Read;
    QCOMPARE(wholeRead, read);
    VTRYJson::ListBound partsList = listBound();
    Json::Value parts;
    size_t partsCut = 0;
    size_t partsRead = 0;
    const bool partsDone = JsonSaxReader::ReadInParts(begin, end, parts, bound, &partsCut, size_t(partBytes),
                                                      &partsRead, &partsList) == JsonSaxReader::Result::Read;
    QCOMPARE(partsDone, read);
    if (!read)
        return;
    QVERIFY(partsRead > 0);
    QCOMPARE(VTRYJson::Write(parts), VTRYJson::Write(whole));
    bool same = true;
    CompareKinds(parts, whole, &same);
    QVERIFY(same);
    QCOMPARE(int(partsList.held), held);
    QCOMPARE(int(wholeList.held), held);
    QCOMPARE(partsCut, wholeCut);
}

// A reply of megabytes takes the parts road by itself and reads as the library reads it.
void TestVTRYJson::largeReplyReadInParts()
{
    QByteArray cameras;
    for (int i = 0; i < 3000; ++i)
        cameras += QByteArray(i ? "," : "") + R"({"objId": )" + QByteArray::number(i) +
                   R"(, "name": "Camera \")" + QByteArray::number(i) + R"(\" [a,b]", "liveview": false})";
    QByteArray text = R"({"data": {"Account": [)";
    for (int i = 0; i < 12000; ++i)
        text += QByteArray(i ? "," : "") + R"({"id": )" + QByteArray::number(i) + R"(, "user": "user)" +
                QByteArray::number(i) + R"(", "fullname": "Generated account", "status": 1, "photoTmstmp": 1700001000})";
    text += R"(], "ProfList": [)";
    for (int p = 0; p < 5; ++p)
        text += QByteArray(p ? "," : "") + R"({"id": )" + QByteArray::number(p) + R"(, "authCamList": [)" + cameras +
                "]}";
    text += R"(]}, "success": true})";
    QVERIFY(size_t(text.size()) >= JsonSaxReader::kPartsFrom);
    const std::string whole(text.constData(), size_t(text.size()));
    Json::Value read;
    size_t cut = 0;
    QVERIFY(JsonSaxReader::Read(whole.data(), whole.data() + whole.size(), read, VTRYJson::kMaxListElements, &cut) ==
            JsonSaxReader::Result::Read);
    Json::Value library;
    Json::Features features = Json::Features::all();
    features.strictRoot_ = false;
    QVERIFY(Json::Reader(features).parse(whole, library, false));
    QVERIFY(read == library);
    QCOMPARE(read["data"]["Account"].size(), Json::ArrayIndex(12000));
    QCOMPARE(read["data"]["ProfList"][4]["authCamList"][2999]["name"].asString(), std::string("Camera \"2999\" [a,b]"));
    QCOMPARE(cut, size_t(0));
    size_t partsRead = 0;
    Json::Value again;
    QVERIFY(JsonSaxReader::ReadInParts(whole.data(), whole.data() + whole.size(), again, VTRYJson::kMaxListElements,
                                       nullptr, JsonSaxReader::kPartBytes, &partsRead) == JsonSaxReader::Result::Read);
    QVERIFY(partsRead > 1);
    QVERIFY(again == library);
}

namespace {
// The name of a value's only member as the value stores it.
const char *StoredName(const Json::Value &value)
{
    const char *end = nullptr;
    return value.begin().memberName(&end);
}

Json::Value ReadQuick(const QByteArray &text, JsonSaxReader::Result *result = nullptr)
{
    Json::Value out;
    const JsonSaxReader::Result read = JsonSaxReader::Read(text.constData(), text.constData() + text.size(), out,
                                                           VTRYJson::kMaxListElements, nullptr);
    if (result)
        *result = read;
    return out;
}
}  // namespace

void TestVTRYJson::memberNamesKeptOnce_data()
{
    QTest::addColumn<QByteArray>("name");
    // Whether the text names the member twice (else a member of another name stands inside).
    QTest::addColumn<bool>("twice");
    QTest::addColumn<bool>("shared");
    QTest::newRow("a record's member") << QByteArray("privProfileName") << true << true;
    QTest::newRow("empty name") << QByteArray("") << true << true;
    QTest::newRow("64 bytes") << QByteArray(64, 'k') << true << true;
    QTest::newRow("met once in each text: copied") << QByteArray("metOnce") << false << false;
    QTest::newRow("65 bytes: copied") << QByteArray(65, 'k') << true << false;
    QTest::newRow("NUL inside: copied") << QByteArray("a\\u0000b") << true << false;
}

// Two texts that name a member alike hold one kept name (kept when a text names it twice); a name
// that cannot be kept is copied into each value. Either way the values read as the library's
// reader reads them, copies too.
void TestVTRYJson::memberNamesKeptOnce()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, twice);
    QFETCH(bool, shared);
    const QByteArray inner = twice ? name : "in" + name;
    const QByteArray text = "[{\"" + name + "\": 1}, {\"" + inner + "\": [\"x\"]}]";
    JsonSaxReader::Result result = JsonSaxReader::Result::Declined;
    const Json::Value first = ReadQuick(text, &result);
    QVERIFY(result == JsonSaxReader::Result::Read);
    const Json::Value second = ReadQuick(text);
    // The name met first in the first text is a copy; kept, it is met as kept from then on.
    QCOMPARE(StoredName(first[twice ? 1 : 0]) == StoredName(second[0]), shared);
    if (twice)
        QCOMPARE(StoredName(second[0]) == StoredName(second[1]), shared);
    Json::Value library;
    QVERIFY(Json::Reader().parse(text.toStdString(), library, false));
    QVERIFY(first == library);
    Json::Value copy;
    {
        const Json::Value made = ReadQuick(text);
        copy = made;
    }
    QVERIFY(copy == library);
    QCOMPARE(VTRYJson::Write(copy), VTRYJson::Write(library));
}

void TestVTRYJson::jsonInOnNonObjectContainer_data()
{
    QTest::addColumn<QString>("container");
    QTest::newRow("array") << "[1, 2]";
    QTest::newRow("string") << R"("n")";
    QTest::newRow("null") << "null";
    QTest::newRow("number") << "5";
}

void TestVTRYJson::jsonInOnNonObjectContainer()
{
    QFETCH(QString, container);
    const Json::Value value = ParseJsonOk(container);
    QVERIFY(!HasJsonMember(value, "n"));
    QCOMPARE(JsonIn(value, "n", 4), 4);
    QCOMPARE(JsonIn(value, "n", true), true);
    QCOMPARE(JsonIn(value, "n", 4u), 4u);
    QCOMPARE(JsonIn(value, "n", 4LL), 4LL);
    QCOMPARE(JsonIn(value, "n", 4ULL), 4ULL);
    QCOMPARE(JsonIn(value, "n", 0.5), 0.5);
    QCOMPARE(JsonIn(value, "n", "d"), std::string("d"));
    QCOMPARE(JsonIn(value, nullptr, 4), 4);
}

void TestVTRYJson::apply_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("expected");
    const QString target = R"({"b":{"y":2},"c":3})";
    const QString source = R"({"a":1,"b":{"x":1}})";
    QTest::newRow("fill gaps only") << target << source << false << R"({"a":1,"b":{"y":2},"c":3})";
    QTest::newRow("overwrite replaces objects whole")
        << target << source << true << R"({"a":1,"b":{"x":1},"c":3})";
    QTest::newRow("null source") << target << "null" << true << target;
    QTest::newRow("null target") << "null" << source << false << R"({"a":1,"b":{"x":1}})";
    QTest::newRow("array source merges nothing") << target << "[1]" << true << target;
    QTest::newRow("array target left alone") << "[1]" << source << true << "[1]";
}

void TestVTRYJson::apply()
{
    QFETCH(QString, target);
    QFETCH(QString, source);
    QFETCH(bool, overwrite);
    QFETCH(QString, expected);
    Json::Value inPlace = ParseJsonOk(target);
    VTRYJson::ApplyTo(inPlace, ParseJsonOk(source), overwrite);
    QCOMPARE(inPlace, ParseJsonOk(expected));
    const Json::Value original = ParseJsonOk(target);
    QCOMPARE(VTRYJson::Apply(original, ParseJsonOk(source), overwrite), ParseJsonOk(expected));
    QCOMPARE(original, ParseJsonOk(target));
}

void TestVTRYJson::applyRvalueAndCopy()
{
    Json::Value base = ParseJsonOk(R"({"a":1})");
    const Json::Value merged = VTRYJson::Apply(Json::Value(base), ParseJsonOk(R"({"b":2})"), false);
    QCOMPARE(merged, ParseJsonOk(R"({"a":1,"b":2})"));
    QCOMPARE(base, ParseJsonOk(R"({"a":1})"));
}

void TestVTRYJson::compareSortsByKindThenValue()
{
    Json::Value list = ParseJsonOk(R"([{"n":2.5,"i":0},{"n":3000000000,"i":1},{"n":7,"i":2},{"i":3},
                                  {"n":"s","i":4},{"n":7,"i":5},{"n":-1,"i":6}])");
    std::vector<Json::Value> items(list.begin(), list.end());
    std::stable_sort(items.begin(), items.end(), VTRYJson::Compare("n", true));
    QList<int> order;
    for (const Json::Value &item : items)
        order << item["i"].asInt();
    // null first; signed by value (equal ones keep their order); then unsigned, real, string.
    QCOMPARE(order, (QList<int>{3, 6, 2, 5, 1, 0, 4}));
}

void TestVTRYJson::compareDescending()
{
    Json::Value list = ParseJsonOk(R"([{"n":1},{"n":3},{"n":2},"not an object"])");
    std::vector<Json::Value> items(list.begin(), list.end());
    std::stable_sort(items.begin(), items.end(), VTRYJson::Compare("n", false));
    QCOMPARE(items[0]["n"].asInt(), 3);
    QCOMPARE(items[1]["n"].asInt(), 2);
    QCOMPARE(items[2]["n"].asInt(), 1);
    QVERIFY(items[3].isString());
}

// Member n holds the out-of-range number; the container also carries secrets that must not
// reach the journal.
void TestVTRYJson::rangeErrorLogsRedactedContainer_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("int from unsigned") << "2147483648"
                                       << "int"
                                       << "UInt type not in range of int32";
    QTest::newRow("int from signed") << "-2147483649"
                                     << "int"
                                     << "Int type not in range of int32";
    QTest::newRow("uint from negative") << "-1"
                                        << "uint"
                                        << "Int type not in range of uint32";
    QTest::newRow("uint from signed too large") << "-9"
                                                << "uint"
                                                << "Int type not in range of uint32";
    QTest::newRow("uint from unsigned") << "4294967296"
                                        << "uint"
                                        << "UInt type not in range of uint32";
    QTest::newRow("int64 from unsigned") << "9223372036854775808"
                                         << "int64"
                                         << "UInt type not in range of int64";
    QTest::newRow("uint64 from negative") << "-5"
                                          << "uint64"
                                          << "Int type not in range of uint64";
}

void TestVTRYJson::rangeErrorLogsRedactedContainer()
{
    QFETCH(QString, number);
    QFETCH(QString, target);
    QFETCH(QString, message);
    JournalCapture journal;
    const Json::Value object =
        ParseJsonOk(R"({"n":)" + number + R"(,"password":"hunter2","sessionToken":"abc"})");
    if (target == "int")
        QCOMPARE(JsonIn(object, "n", 1), 1);
    if (target == "uint")
        QCOMPARE(JsonIn(object, "n", 1u), 1u);
    if (target == "int64")
        QCOMPARE(JsonIn(object, "n", 1LL), 1LL);
    if (target == "uint64")
        QCOMPARE(JsonIn(object, "n", 1ULL), 1ULL);
    const QString line =
        message + R"(, Json = [{"n":)" + number + R"(,"password":"***","sessionToken":"***"}], Key = [n])";
    QVERIFY2(journal.Contains(line), qPrintable(journal.Lines().join('\n')));
    QVERIFY(!journal.Contains("hunter2"));
    QVERIFY(!journal.Contains("abc"));
}

void TestVTRYJson::otherKindIsNotLogged()
{
    JournalCapture journal;
    const Json::Value object = ParseJsonOk(R"({"n":"5","r":1.5,"u":3000000000})");
    QCOMPARE(JsonIn(object, "n", 2), 2);
    QCOMPARE(JsonIn(object, "r", 2), 2);
    QCOMPARE(JsonIn(object, "u", false), false);
    QCOMPARE(JsonIn(object, "missing", 2), 2);
    QVERIFY(!journal.Contains("not in range"));
}

void TestVTRYJson::redactingPlainTextLogsNoParseError()
{
    JournalCapture journal;
    Json::Value value(Json::objectValue);
    value["text"] = "[no json";
    value["brace"] = "{ not json either }";
    value["deep"] = std::string(100000, '[');
    const std::string redacted = VTRYJson::WriteRedacted(value);
    QVERIFY(redacted.find(R"("text":"[no json")") != std::string::npos);
    QVERIFY(redacted.find(R"("brace":"{ not json either }")") != std::string::npos);
    QVERIFY2(!journal.Contains("Failed to parse json"), qPrintable(journal.Lines().join('\n')));
}

void TestVTRYJson::parseFailureIsLogged()
{
    JournalCapture journal;
    Json::Value value;
    QCOMPARE(VTRYJson::Parse("{", value), -1);
    QVERIFY(journal.Contains("Failed to parse json: "));
}

QTEST_GUILESS_MAIN(TestVTRYJson)
#include "tst_VTRYJson.moc"
