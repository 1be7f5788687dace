// Camera helper functions: the checked getters (return code, untouched output, journal line),
// the text helpers, the hint and footnote mark-up, vendor and model ordering and kinds, codec
// names and the audio, detection, optimisation and wide-recording tests, the camera-side
// motion-detection items and the camera editor's texts and indexes.
#include <QtTest>

#include <json/json.h>

#include <climits>

#include "core/VTRYJson.h"
#include "player/audio/AudioPatternInfo.h"
#include "player/camera/AudioPatternData.h"
#include "player/camera/CameraUtils.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketUtils.h"

using TestSupport::ParseJsonOk;

// Qt Test runs initTestCase before any data function. The data functions rely on that: several
// load expected texts from the string table and need the English translator in place. The journal
// is shared by all slots, so a test that checks a line first takes away what earlier steps left.
class TestCameraUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void checkedGetters_data();
    void checkedGetters();
    void textHelpers();
    void hintText_data();
    void hintText();
    void footnote_data();
    void footnote();

    void vendorOrder_data();
    void vendorOrder();
    void sortVendorList();
    void sortModelList_data();
    void sortModelList();
    void cameraKinds_data();
    void cameraKinds();
    void genericAndDefaultModels_data();
    void genericAndDefaultModels();
    void modelName_data();
    void modelName();

    void codecNumbers_data();
    void codecNumbers();
    void codecTests_data();
    void codecTests();
    void wideRecording_data();
    void wideRecording();

    void detection_data();
    void detection();
    void editorHelpers_data();
    void editorHelpers();
    void patternToPlayback();

private:
    // The one line the last step wrote, checked for its level, file and function; empty when
    // the step wrote none.
    QString OneLine(const QString &level, const QString &function);

    // Installing a translator does not hand it over to the application, so it is a member and
    // lives as long as the tests do.
    QTranslator m_english;
    // Created in initTestCase and deleted in cleanupTestCase, so the slots in between may use it
    // without a check.
    JournalCapture *m_journal = nullptr;
};

// The string table and the translator come first, because the expected texts are English. If the
// translation can't be loaded, the check returns here and Qt Test runs none of the test functions.
void TestCameraUtils::initTestCase()
{
    StrTable::InitStrTable();
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
    m_journal = new JournalCapture;
}

// When initTestCase stops early the pointer is still null, and deleting null does nothing.
void TestCameraUtils::cleanupTestCase()
{
    delete m_journal;
}

// Returns only the message after "function(): ", so the rows need not know the source line number
// that the journal writes. Anything unexpected comes back as a text of its own, which makes the
// caller's comparison fail and shows the reason in its output.
QString TestCameraUtils::OneLine(const QString &level, const QString &function)
{
    const QStringList lines = m_journal->TakeNewLines();
    if (lines.size() != 1) {
        // No line gives an empty text, which is what rows without a message expect. Two lines a
        // and b give "2 lines: a|b". The joined lines are added after arg has run, so a percent
        // sign in them is not replaced.
        return lines.isEmpty() ? QString() : QStringLiteral("%1 lines: ").arg(lines.size()) + lines.join('|');
    }
    const QString prefix = QStringLiteral("[camera/%1] CameraUtils.cpp:").arg(level);
    const QString call = function + QStringLiteral("(): ");
    // For "GetInt" the searched text is "GetInt(): ", 10 characters long, and the message starts
    // right behind it.
    const int at = lines.first().indexOf(call);
    if (!lines.first().contains(prefix) || at < 0) {
        return QStringLiteral("unexpected line: ") + lines.first();
    }
    return lines.first().mid(at + call.size());
}

// ---- Checked getters -------------------------------------------------------------------

void TestCameraUtils::checkedGetters_data()
{
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("key");  // an index for the getters by index
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("output");  // JSON of what is read; empty: left untouched
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("line");

    // The two defaults serve the rows that write nothing to the journal, which are the successful
    // reads and the silent look-ups.
    auto row = [](const char *name, const char *getter, const char *container, const char *key, int code,
                  const char *output, const char *level = "", const char *line = "") {
        QTest::newRow(name) << getter << container << key << code << output << level << line;
    };
    // Reads false on purpose: the test's output variable starts as true, so a getter that reports
    // success without writing would be noticed.
    row("bool read", "GetBool", R"({"a":false})", "a", 0, "false");
    // Shared by the bool, int, array and string getters by key: 0 for a read, -1 for a null
    // container, -2 for a missing key, -3 for a value of another kind. A number is not taken for a
    // bool.
    row("bool: a number is another kind", "GetBool", R"({"a":1})", "a", -3, "", "warning",
        "Key 'a' in json value is not a bool");
    row("bool missing", "GetBool", R"({"b":true})", "a", -2, "", "warning", "Key 'a' is not in json value");
    row("bool of null", "GetBool", "null", "a", -1, "", "error", "Getting bool of key: 'a' with null json value");
    // An array or a text is not null, so it gives -2 like a missing key and not -1. The getter has
    // to test for an object before it looks up the key, because JsonCpp refuses a look-up by name
    // on other kinds.
    row("bool of an array holds no key", "GetBool", "[true]", "a", -2, "", "warning", "Key 'a' is not in json value");
    row("bool of a text holds no key", "GetBool", R"("a")", "a", -2, "", "warning", "Key 'a' is not in json value");

    row("int read", "GetInt", R"({"n":-5})", "n", 0, "-5");
    // JsonCpp counts a real without a fraction as an int. The expected output is 7 and not 7.0,
    // because comparing two Json values also compares their stored kinds.
    row("int: a whole real is an int", "GetInt", R"({"n":7.0})", "n", 0, "7");
    row("int: text", "GetInt", R"({"n":"5"})", "n", -3, "", "warning", "Key 'n' in json value is not an int");
    // 4294967296 is 2 to the power of 32. It must be refused and not cut down to 0, which is what
    // its lower 32 bits hold.
    row("int: beyond 32 bits", "GetInt", R"({"n":4294967296})", "n", -3, "", "warning",
        "Key 'n' in json value is not an int");
    row("int: bool", "GetInt", R"({"n":true})", "n", -3, "", "warning", "Key 'n' in json value is not an int");
    row("int missing", "GetInt", "{}", "n", -2, "", "warning", "Key 'n' is not in json value");
    row("int of null", "GetInt", "null", "n", -1, "", "error", "Getting int of key: 'n' with null json value");

    row("array read", "GetArray", R"({"l":[1,[2]]})", "l", 0, "[1,[2]]");
    row("array: object", "GetArray", R"({"l":{}})", "l", -3, "", "warning", "Key 'l' in json value is not an array");
    row("array missing", "GetArray", "{}", "l", -2, "", "warning", "Key 'l' is not in json value");
    row("array of null", "GetArray", "null", "l", -1, "", "error", "Getting array of key: 'l' with null json value");

    // In the raw string the escapes stay as written and the JSON parser resolves them; in the
    // expected text the C++ compiler does. Both must lead to the same characters.
    row("string read", "GetString", R"({"s":"Caf\u00e9 \u2603"})", "s", 0, "\"Caf\u00e9 \u2603\"");
    row("string: number", "GetString", R"({"s":3})", "s", -3, "", "warning", "Key 's' in json value is not a string");
    row("string missing", "GetString", R"({"t":""})", "s", -2, "", "warning", "Key 's' in not in json value");
    row("string of null", "GetString", "null", "s", -1, "", "error", "Getting string of key: 's' with null json value");
    // The key itself is not ASCII here, so it must be turned into UTF-8 before the look-up to
    // match the name the parser stored.
    row("string key in UTF-8", "GetString", R"({"k\u00e9y":"v"})", "k\u00e9y", 0, "\"v\"");

    // The object getter has one code more than the getters above: -2 is a container that is no
    // object, -3 a missing key and -4 a value of another kind. The same number therefore means
    // different things depending on the getter.
    row("object read", "GetObject", R"({"o":{"x":[1]}})", "o", 0, R"({"x":[1]})");
    row("object of an array", "GetObject", "[1]", "o", -2, "", "error",
        "Getting object of key: 'o' with non object json value");
    row("object missing", "GetObject", "{}", "o", -3, "", "warning", "Key 'o' is not valid key");
    row("object: array", "GetObject", R"({"o":[1]})", "o", -4, "", "warning", "Key 'o' in json object is not an object");
    row("object of null", "GetObject", "null", "o", -1, "", "error", "Getting object of key: 'o' with null json value");
    // The silent form gives the same codes as the logging one; only the journal line is left out.
    row("silent object of an array", "GetObjectSilent", "[1]", "o", -2, "");
    row("silent object missing", "GetObjectSilent", "{}", "o", -3, "");
    row("silent object of null", "GetObjectSilent", "null", "o", -1, "");
    row("silent object read", "GetObjectSilent", R"({"o":{}})", "o", 0, "{}");

    // Indexes count from 0, so index 2 reads the third value and index 3 is the first one past the
    // end. Here -2 is a container that is no array, -3 an index past the end and -4 a value of
    // another kind.
    row("int at 2", "GetIntAt", "[1,2,3]", "2", 0, "3");
    row("int at 3 of three", "GetIntAt", "[1,2,3]", "3", -3, "", "warning",
        "Index '3' is not a valid index of json array");
    row("int at of an object", "GetIntAt", R"({"0":1})", "0", -2, "", "warning",
        "Getting int of non array with index '0'");
    row("int at: text", "GetIntAt", R"(["x"])", "0", -4, "", "warning", "Index '0' in json carray is not an int");
    row("int at of null", "GetIntAt", "null", "0", -1, "", "error", "Getting int of index: '0' with null json array");

    row("array at 0", "GetArrayAt", "[[1],2]", "0", 0, "[1]");
    row("array at: number", "GetArrayAt", "[[1],2]", "1", -3, "", "warning", "Index '1' in json array is not an array");
    // The array getter by index does not tell a wrong container from an index past the end: both
    // give -2 and the same message. A value of another kind is -3 here, where the int and object
    // getters by index return -4.
    row("array at of an object", "GetArrayAt", R"({"0":[1]})", "0", -2, "", "warning", "Index '0' is not in json array");
    row("array at of empty", "GetArrayAt", "[]", "0", -2, "", "warning", "Index '0' is not in json array");
    row("array at of null", "GetArrayAt", "null", "0", -1, "", "error",
        "Getting array of index: '0' with null json array");

    // Codes follow the int getter by index: -2 for no array, -3 past the end, -4 for another kind.
    // Only the non-array case is logged as an error here.
    row("object at 0", "GetObjectAt", R"([{"a":1}])", "0", 0, R"({"a":1})");
    row("object at: number", "GetObjectAt", "[1]", "0", -4, "", "warning",
        "Array index '0' in json array is not an object");
    row("object at past the end", "GetObjectAt", "[{}]", "1", -3, "", "warning", "Array index '1' is not valid in array");
    row("object at of an object", "GetObjectAt", R"({"a":{}})", "0", -2, "", "error",
        "Getting object of array index: '0' with non array json value");
    row("object at of null", "GetObjectAt", "null", "0", -1, "", "error",
        "Getting object of array index: '0' with null json value");
}

// One body serves all rows: the getter's name picks the call, and each result is brought into one
// Json value for comparison. Every row checks the return code, the output, the unchanged container
// and the journal line.
void TestCameraUtils::checkedGetters()
{
    QFETCH(QString, getter);
    QFETCH(QString, container);
    QFETCH(QString, key);
    QFETCH(int, code);
    QFETCH(QString, output);
    QFETCH(QString, level);
    QFETCH(QString, line);

    const Json::Value value = ParseJsonOk(container);
    const Json::Value before = value;
    // The unsigned type selects the overloads by index. For keys that are names toUInt gives 0,
    // which does not matter because those rows never use it.
    const unsigned int index = key.toUInt();
    // Every output starts as a marker that no row reads.
    Json::Value read(Json::stringValue);
    read = "untouched";
    int result = 0;
    // Drops whatever the parsing or an earlier row wrote, so that the line checked at the end
    // belongs to this getter.
    m_journal->TakeNewLines();
    // The journal names the real function. The silent and by-index rows use names of their own, so
    // their branches set this back to the overloaded function's name.
    QString function = getter;
    if (getter == QLatin1String("GetBool")) {
        bool out = true;
        result = GetBool(out, value, key);
        // On failure the variable must still hold its starting value, since callers rely on a
        // default they set before the call.
        QVERIFY(result == 0 || out);
        // The value is copied only on success. After a failure the marker stays in place and meets
        // the check for empty outputs below.
        if (result == 0)
            read = out;
    } else if (getter == QLatin1String("GetInt")) {
        int out = 12345;
        result = GetInt(out, value, key);
        QVERIFY(result == 0 || out == 12345);
        if (result == 0)
            read = out;
    } else if (getter == QLatin1String("GetArray")) {
        // Writes straight into the shared value, so the marker comparison below directly shows
        // whether a failed call left its output alone.
        result = GetArray(read, value, key);
    } else if (getter == QLatin1String("GetString")) {
        QString out = QStringLiteral("untouched");
        result = GetString(out, value, key);
        QVERIFY(result == 0 || out == QLatin1String("untouched"));
        // toStdString gives UTF-8, the form in which JsonCpp keeps texts.
        if (result == 0)
            read = out.toStdString();
    } else if (getter == QLatin1String("GetObject")) {
        result = GetObject(read, value, key, false);
    } else if (getter == QLatin1String("GetObjectSilent")) {
        // The last argument asks for silence. The journal is still checked afterwards, with an
        // expected line that is empty.
        result = GetObject(read, value, key, true);
        function = QStringLiteral("GetObject");
    } else if (getter == QLatin1String("GetIntAt")) {
        int out = 12345;
        result = GetInt(out, value, index);
        QVERIFY(result == 0 || out == 12345);
        if (result == 0)
            read = out;
        function = QStringLiteral("GetInt");
    } else if (getter == QLatin1String("GetArrayAt")) {
        result = GetArray(read, value, index);
        function = QStringLiteral("GetArray");
    } else {
        // The remaining name is GetObjectAt. A new getter name in the rows needs its own branch
        // above, or it would be run as this one.
        result = GetObject(read, value, index);
        function = QStringLiteral("GetObject");
    }
    QCOMPARE(result, code);
    // An empty output column means that nothing may be written. It can't be confused with reading
    // an empty text, which would be written as a pair of quotes.
    if (output.isEmpty()) {
        QCOMPARE(read, Json::Value("untouched"));
    } else {
        QCOMPARE(read, ParseJsonOk(output));
    }
    // The container is never changed (no member added by a lookup).
    QCOMPARE(value, before);
    // Also covers the successful reads: their expected line is empty, so any line they wrote would
    // fail the row.
    QCOMPARE(OneLine(level, function), line);
}

// ---- Text helpers ----------------------------------------------------------------------

void TestCameraUtils::textHelpers()
{
    // The text comes out compact, with no blanks and no line break at the end, so it can be
    // compared with the input as it stands.
    QCOMPARE(Json2String(ParseJsonOk(R"({"a":[1,"x"],"b":null})")), QStringLiteral(R"({"a":[1,"x"],"b":null})"));
    // The writer escapes what is not ASCII.
    QCOMPARE(Json2String(ParseJsonOk(R"("Caf\u00e9")")), QStringLiteral(R"("Caf\u00e9")"));
    QCOMPARE(ToString(true), QStringLiteral("true"));
    QCOMPARE(ToString(false), QStringLiteral("false"));
    QCOMPARE(Stringify(QList<int>{1, -2, 30}, QStringLiteral(", ")), QStringLiteral("1, -2, 30"));
    QCOMPARE(Stringify(QList<int>{}, QStringLiteral(",")), QString());
    // Nested lists are flattened with the same separator between and inside them, so the borders
    // of the inner lists can't be recovered from 1,2,3.
    QCOMPARE(Stringify(QList<QList<int>>{{1, 2}, {3}}, QStringLiteral(",")), QStringLiteral("1,2,3"));
    QCOMPARE(Stringify(QList<QList<int>>{}, QStringLiteral(",")), QString());
    // 0 is the lowest accepted camera id, and -1 is refused.
    QVERIFY(IsValidCamId(0));
    QVERIFY(!IsValidCamId(-1));
}

// ---- Hint mark-up ----------------------------------------------------------------------

void TestCameraUtils::hintText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("line");
    const QString tip = StrTable::LoadStr(StrTable::camera_no_camera_item_tip);
    // Checks the placeholders before using them. Without them the replacements in the row below
    // would do nothing, and the row would pass without proving that parameters are filled in.
    QVERIFY(tip.contains(QLatin1String("{0}")) && tip.contains(QLatin1String("{1}")));
    // The two names in the reference are joined to the key camera_stream_no, and the 7 behind it
    // fills the placeholder of that string.
    QTest::newRow("one parameter") << "_T(camera,stream_no),7"
                                   << "Stream 7" << QString();
    // replace changes the text in place, so it works on a copy of the tip. The first parameter
    // goes to {0} and the second to {1}.
    QTest::newRow("two parameters in order") << "_T(camera,no_camera_item_tip),<a>,</a>"
                                             << QString(tip).replace("{0}", "<a>").replace("{1}", "</a>") << QString();
    // Empty parts do not use up a placeholder: of the three parts behind the reference only the 4
    // is left, so it becomes the first parameter.
    QTest::newRow("empty parameters dropped") << "_T(camera,stream_no),,,4"
                                              << "Stream 4" << QString();
    // The character right after the closing bracket is skipped whatever it is, so a semicolon
    // works as well as a comma.
    QTest::newRow("any separator") << "_T(camera,stream_no);5"
                                   << "Stream 5" << QString();
    // With no string for the key, the joined key itself is shown. It has no placeholder, so the
    // parameter 1 has no effect.
    QTest::newRow("unknown key gives the composed key") << "_T(nosuch,text),1"
                                                        << "nosuch_text" << QString();
    // A reference that ends the text leaves no parameter text: the whole text is split.
    QTest::newRow("reference alone") << "_T(camera,stream_no)"
                                     << "Stream _T(camera" << QString();
    // A text without a reference is handed back unchanged, so the user still sees something, and
    // an error is logged.
    QTest::newRow("no reference") << "plain text"
                                  << "plain text"
                                  << "Parse footnote failed, footnote = 'plain text'";
    // The blank after the comma is enough to stop the text from being recognised as a reference.
    // It then takes the same way as plain text.
    QTest::newRow("blank in the reference") << "_T(camera, stream_no),1"
                                            << "_T(camera, stream_no),1"
                                            << "Parse footnote failed, footnote = '_T(camera, stream_no),1'";
}

void TestCameraUtils::hintText()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(QString, line);
    m_journal->TakeNewLines();
    QCOMPARE(ParseHintText(text), result);
    // Rows with an empty line column require silence, so an unknown key or a dropped parameter
    // must not be reported as an error.
    QCOMPARE(OneLine(QStringLiteral("error"), QStringLiteral("ParseHintText")), line);
}

void TestCameraUtils::footnote_data()
{
    QTest::addColumn<QString>("footnote");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("result");
    // The names in braces stand without quotes, so this is not valid JSON and can't be given to a
    // JSON parser. Two names with different numbers show which pair was picked.
    const char *braced = R"({DET_MD:"_T(camera,stream_no),3",DET_PIR:"_T(camera,stream_no),4"})";
    QTest::newRow("empty") << ""
                           << "DEV_INFO"
                           << "";
    QTest::newRow("plain reference for DEV_INFO") << "_T(camera,stream_no),2"
                                                  << "DEV_INFO"
                                                  << "Stream 2";
    // A footnote without braces belongs to DEV_INFO alone. For any other key the result is empty,
    // although the reference itself could be resolved.
    QTest::newRow("plain reference for another key") << "_T(camera,stream_no),2"
                                                     << "DET_MD"
                                                     << "";
    QTest::newRow("braced, first name") << braced << "DET_MD"
                                        << "Stream 3";
    QTest::newRow("braced, last name") << braced << "DET_PIR"
                                       << "Stream 4";
    QTest::newRow("braced, name missing") << braced << "DET_AUDIO"
                                          << "";
    // Names are compared as a whole: DET is the start of both names, but neither pair may be
    // returned for it.
    QTest::newRow("braced, key only inside a name") << braced << "DET"
                                                    << "";
    QTest::newRow("braced DEV_INFO") << R"({DEV_INFO:"_T(camera,stream_no),5"})"
                                     << "DEV_INFO"
                                     << "Stream 5";
    // A repeated name is not an error. The second pair replaces the first, so the result is Stream
    // 2.
    QTest::newRow("later pair wins") << R"({A:"_T(camera,stream_no),1",A:"_T(camera,stream_no),2"})"
                                     << "A"
                                     << "Stream 2";
    // The first pair has a colon too many and can't be divided into a name and a text. Only that
    // pair is lost; D behind it is still found.
    QTest::newRow("malformed pair skipped") << R"({A:B:C",D:"_T(camera,stream_no),6"})"
                                            << "D"
                                            << "Stream 6";
    // Names keep their quotes: a quoted name is found by its quoted key only.
    QTest::newRow("quoted name, quoted key") << R"({"DET_MD":"_T(camera,stream_no),3"})"
                                             << "\"DET_MD\""
                                             << "Stream 3";
    QTest::newRow("quoted name, bare key") << R"({"DET_MD":"_T(camera,stream_no),3"})"
                                           << "DET_MD"
                                           << "";
}

// The journal is not read here. Lines that the parsing may write are dropped by the next test that
// takes the journal before its own step.
void TestCameraUtils::footnote()
{
    QFETCH(QString, footnote);
    QFETCH(QString, key);
    QFETCH(QString, result);
    QCOMPARE(ParseFootnote(footnote, key), result);
}

// ---- Vendors and models ----------------------------------------------------------------

void TestCameraUtils::vendorOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("orderA");
    QTest::addColumn<bool>("less");
    // ONVIF has rank 1, User 2 and PSIA 3. Every other vendor in these rows shares INT_MAX, and
    // between equal ranks the name decides without regard to case.
    QTest::newRow("ONVIF before User") << "ONVIF"
                                       << "User" << 1 << true;
    // Rank beats the alphabet: PSIA with 3 comes before Acti with INT_MAX, although P follows A.
    QTest::newRow("PSIA before Acti") << "PSIA"
                                      << "Acti" << 3 << true;
    QTest::newRow("User after ONVIF") << "User"
                                      << "ONVIF" << 2 << false;
    QTest::newRow("alphabetical without case") << "bosch"
                                               << "AXIS" << INT_MAX << false;
    // Names that differ only in case are not less than one another. Sorting needs this: an order
    // that answered true both ways would have undefined results.
    QTest::newRow("equal without case") << "axis"
                                        << "AXIS" << INT_MAX << false;
    // Ranks are given to the exact spelling only, so "onvif" falls back to the alphabet and comes
    // after Acti.
    QTest::newRow("lower-case onvif is ordinary") << "onvif"
                                                  << "Acti" << INT_MAX << false;
}

void TestCameraUtils::vendorOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, orderA);
    QFETCH(bool, less);
    QCOMPARE(GetVendorOrder(a), orderA);
    QCOMPARE(VendorNameLessThan(a, b), less);
}

// The seven names split into three ranges after sorting: positions 0 to 2 by rank, 3 and 4 for the
// two spellings of AXIS, and 5 and 6 for the rest in alphabetical order.
void TestCameraUtils::sortVendorList()
{
    QList<QString> vendors{"axis", "User", "ONVIF", "Bosch", "PSIA", "AXIS", "onvif"};
    SortVendorList(vendors);
    QCOMPARE(vendors.mid(0, 3), (QList<QString>{"ONVIF", "User", "PSIA"}));
    // axis and AXIS compare equal and may come in either order.
    QCOMPARE(QSet<QString>(vendors.begin() + 3, vendors.begin() + 5), (QSet<QString>{"axis", "AXIS"}));
    QCOMPARE(vendors.mid(5), (QList<QString>{"Bosch", "onvif"}));
}

void TestCameraUtils::sortModelList_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QStringList>("sorted");
    // Without the special rule Generic_AXIS would come first, as G stands before m and P. The
    // others are sorted without case, which puts m1065 before P3225.
    QTest::newRow("generic model last") << "AXIS" << QStringList{"Generic_AXIS", "P3225", "m1065"}
                                        << QStringList{"m1065", "P3225", "Generic_AXIS"};
    // Only the generic model of the given vendor is moved. For BOSCH the name Generic_AXIS is
    // sorted by its letters like any other.
    QTest::newRow("another vendor's generic model is ordinary")
        << "BOSCH" << QStringList{"Generic_AXIS", "Dinion", "Generic_BOSCH"}
        << QStringList{"Dinion", "Generic_AXIS", "Generic_BOSCH"};
    QTest::newRow("ONVIF models are never bracketed")
        << "ONVIF" << QStringList{"Generic_ONVIF", "Custom"} << QStringList{"Custom", "Generic_ONVIF"};
    QTest::newRow("empty") << "AXIS" << QStringList{} << QStringList{};
}

void TestCameraUtils::sortModelList()
{
    QFETCH(QString, vendor);
    QFETCH(QStringList, models);
    QFETCH(QStringList, sorted);
    // SortModelList sorts in place, so it gets a changeable copy of the row's list.
    QList<QString> list = models;
    SortModelList(vendor, list);
    QCOMPARE(QStringList(list), sorted);
}

void TestCameraUtils::cameraKinds_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("onvif");
    QTest::addColumn<bool>("user");
    QTest::addColumn<bool>("netatmo");
    QTest::addColumn<bool>("generic");
    // The model name would fit the generic pattern, but an ONVIF camera is still not generic.
    QTest::newRow("ONVIF generic") << "ONVIF"
                                   << "Generic_ONVIF" << true << false << false << false;
    // The vendor test is exact about case, in line with the ranks checked in vendorOrder.
    QTest::newRow("lower-case onvif") << "onvif"
                                      << "x" << false << false << false << false;
    QTest::newRow("user defined") << "User"
                                  << "" << false << true << false << false;
    QTest::newRow("Netatmo") << "Netatmo"
                             << "Welcome" << false << false << true << false;
    QTest::newRow("AXIS generic") << "AXIS"
                                  << "Generic_AXIS" << false << false << false << true;
    QTest::newRow("D-Link generic") << "D-Link"
                                    << "Generic_D-Link" << false << false << false << true;
    // The model must carry the camera's own vendor name. A prefix test for "Generic_" alone would
    // wrongly accept this pair.
    QTest::newRow("AXIS with BOSCH's generic") << "AXIS"
                                               << "Generic_BOSCH" << false << false << false << false;
    // The pattern alone is not enough either: PSIA has no generic model, so even a matching name
    // is refused.
    QTest::newRow("PSIA has no generic model") << "PSIA"
                                               << "Generic_PSIA" << false << false << false << false;
}

void TestCameraUtils::cameraKinds()
{
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QFETCH(bool, onvif);
    QFETCH(bool, user);
    QFETCH(bool, netatmo);
    QFETCH(bool, generic);
    QCOMPARE(IsOnvifCamera(vendor), onvif);
    QCOMPARE(IsUserDefinedCamera(vendor), user);
    QCOMPARE(IsNetatmoCamera(vendor), netatmo);
    QCOMPARE(IsGenericCamera(vendor, model), generic);
}

void TestCameraUtils::genericAndDefaultModels_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("generic");
    QTest::addColumn<QString>("display");
    // The generic model and the model shown by default are separate questions. ONVIF has no
    // generic model but still shows a text, while AMCREST has a generic one and shows nothing.
    QTest::newRow("ONVIF") << "ONVIF"
                           << "N/A"
                           << "All functions";
    QTest::newRow("AMCREST") << "AMCREST"
                             << "Generic_AMCREST"
                             << "";
    // The display form is the generic model in square brackets, so it must not be passed on where
    // the plain model name is expected.
    QTest::newRow("AXIS") << "AXIS"
                          << "Generic_AXIS"
                          << "[Generic_AXIS]";
    QTest::newRow("D-Link") << "D-Link"
                            << "Generic_D-Link"
                            << "[Generic_D-Link]";
    QTest::newRow("other") << "Acti"
                           << "N/A"
                           << "";
}

void TestCameraUtils::genericAndDefaultModels()
{
    QFETCH(QString, vendor);
    QFETCH(QString, generic);
    QFETCH(QString, display);
    QCOMPARE(GetGenericModel(vendor), generic);
    QCOMPARE(GetDefaultDisplayModel(vendor), display);
}

void TestCameraUtils::modelName_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("useNa");
    QTest::addColumn<QString>("name");
    // The expected text comes from the string table and not from a literal, so the rows follow the
    // translation.
    const QString unknown = StrTable::LoadStr(StrTable::vtry_common_status_unknown);
    // A real model passes through whatever the flag says. The flag matters only where a
    // replacement text is needed.
    QTest::newRow("model") << "M1" << true << "M1";
    QTest::newRow("Unknown, translated") << "Unknown" << false << unknown;
    QTest::newRow("empty, N/A") << "" << true << "N/A";
    QTest::newRow("empty, translated") << "" << false << unknown;
    // Only the exact word "Unknown" is replaced. The lower-case form is kept as a model name.
    QTest::newRow("lower-case unknown is a model") << "unknown" << false << "unknown";
}

void TestCameraUtils::modelName()
{
    QFETCH(QString, model);
    QFETCH(bool, useNa);
    QFETCH(QString, name);
    QCOMPARE(GetModelName(model, useNa), name);
}

// ---- Codecs ----------------------------------------------------------------------------

void TestCameraUtils::codecNumbers_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    // The valid video numbers have a gap: 4 lies between 3 and 5 and is refused like 0 and 9 at
    // the ends, so a plain range check would not do.
    QTest::newRow("video 1") << true << 1 << "MJPEG" << QString();
    QTest::newRow("video 3") << true << 3 << "H.264" << QString();
    QTest::newRow("video 5") << true << 5 << "MXPEG" << QString();
    QTest::newRow("video 8") << true << 8 << "H.265+" << QString();
    QTest::newRow("video 0") << true << 0 << "" << "Invalid video type [0]";
    QTest::newRow("video 4") << true << 4 << "" << "Invalid video type [4]";
    QTest::newRow("video 9") << true << 9 << "" << "Invalid video type [9]";
    // Audio 0 is a valid number with the text "N/A", unlike video 0, which is refused. The valid
    // audio numbers end at 6.
    QTest::newRow("audio 0") << false << 0 << "N/A" << QString();
    QTest::newRow("audio 5") << false << 5 << "AMR" << QString();
    QTest::newRow("audio 6") << false << 6 << "(Same with camera setting)" << QString();
    QTest::newRow("audio 7") << false << 7 << "" << "Invalid audio type [7]";
    QTest::newRow("audio -1") << false << -1 << "" << "Invalid audio type [-1]";
}

// The video flag picks the function under test and also where its complaint is looked for: bad
// video numbers are logged as debug3, bad audio numbers as warnings.
void TestCameraUtils::codecNumbers()
{
    QFETCH(bool, video);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, line);
    m_journal->TakeNewLines();
    QCOMPARE(video ? VdoType2Str(type) : AdoType2Str(type), name);
    QCOMPARE(video ? OneLine(QStringLiteral("debug3"), QStringLiteral("VdoType2Str"))
                   : OneLine(QStringLiteral("warning"), QStringLiteral("AdoType2Str")),
             line);
}

void TestCameraUtils::codecTests_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("smart");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<bool>("optimisation");
    QTest::addColumn<int>("detBit");
    // In the last column 0 means that no detection bit fits the codec.
    QTest::newRow("MJPEG") << "MJPEG" << false << false << "MJPEG" << false << 0x01;
    QTest::newRow("MPEG4") << "MPEG4" << true << false << "MPEG4" << true << 0x02;
    QTest::newRow("H.264") << "H.264" << true << false << "H.264" << true << 0x04;
    // A plus form is treated as smart bit rate control. It falls back to the name without the plus
    // and shares that codec's detection bit, but does not support optimisation.
    QTest::newRow("H.264+") << "H.264+" << true << true << "H.264" << false << 0x04;
    QTest::newRow("MXPEG") << "MXPEG" << false << false << "MXPEG" << false << 0x08;
    QTest::newRow("H.265") << "H.265" << true << false << "H.265" << true << 0x10;
    QTest::newRow("H.265+") << "H.265+" << true << true << "H.265" << false << 0x10;
    // An unknown name still gets audio, because only MJPEG and MXPEG are turned down in these
    // rows. Optimisation and detection work the other way round and need a name they know, so a
    // misspelt codec loses them but keeps audio.
    QTest::newRow("lower case") << "h.264" << true << false << "h.264" << false << 0;
    QTest::newRow("empty") << "" << true << false << "" << false << 0;
}

void TestCameraUtils::codecTests()
{
    QFETCH(QString, codec);
    QFETCH(bool, audio);
    QFETCH(bool, smart);
    QFETCH(QString, fallback);
    QFETCH(bool, optimisation);
    QFETCH(int, detBit);
    QCOMPARE(IsAudioAvailable(codec), audio);
    QCOMPARE(IsSmartBitRateControl(codec), smart);
    QCOMPARE(GetVideoFormatFallback(codec), fallback);
    QCOMPARE(IsOptimizationSupported(codec), optimisation);
    // For a codec without a bit this passes 0, for which the answer must be no.
    QCOMPARE(IsDetAvailable(codec, detBit), detBit != 0);
    // 0x1f holds the five bits of the table. For H.264 the mask without its own bit is 0x1f less
    // 0x04, which is 0x1b, and none of those bits may make detection available.
    QVERIFY(!IsDetAvailable(codec, 0x1f & ~detBit));
}

void TestCameraUtils::wideRecording_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("ramSize");
    QTest::addColumn<bool>("wide");
    // The host: 4194304; server 1: 4194303; server 2: 8388608, in failover with server 1.
    QTest::newRow("host, H.264") << 0 << "H.264" << 4194304 << true;
    QTest::newRow("host, H.265+") << 0 << "H.265+" << 4194304 << true;
    // The host has enough memory, so it is the codec that decides here. The memory size is still
    // logged.
    QTest::newRow("host, MJPEG") << 0 << "MJPEG" << 4194304 << false;
    QTest::newRow("host, MXPEG") << 0 << "MXPEG" << 4194304 << false;
    // Server 1 is one below the host's 4194304 and is refused, so the limit itself is included and
    // one less is not.
    QTest::newRow("at the limit") << 1 << "H.264" << 4194303 << false;
    // Server 2 is paired with server 1, whose 4194303 would be too little. The answer is yes
    // because server 2's own 8388608 counts.
    QTest::newRow("in failover: its record before the failover") << 2 << "H.264" << 8388608 << true;
    // A server that is not in the list counts as having no memory. The answer is no and the logged
    // size is 0.
    QTest::newRow("unknown server") << 9 << "H.264" << 0 << false;
}

// Builds the server list anew for each row, because it lives in the global store and would
// otherwise carry over.
void TestCameraUtils::wideRecording()
{
    QFETCH(int, crvId);
    QFETCH(QString, codec);
    QFETCH(int, ramSize);
    QFETCH(bool, wide);
    BorvServerList *servers = GlobalStore::GetServerList();
    servers->Reset();
    // The host is not part of the pushed server list below, so its memory size is set separately.
    // It is what server id 0 is answered with.
    servers->SetLocalRamSize(4194304);
    // Fills the list through the slot for web socket updates, so the failover handling for server
    // 2 runs as it does for a pushed message.
    servers->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, ParseJsonOk(R"({"crvRecord":{"updData":{"data":{"slavecrv":[
        {"id":1,"name":"One","enable":true,"status":0,"ramSize":4194303},
        {"id":2,"name":"Two","enable":true,"status":0,"ramSize":8388608,"failoverStatus":1,"failover_pair_id":1}
    ]}}}})"));
    // Filling the list may write lines of its own. They are taken away here, so that OneLine finds
    // only the line of the function under test.
    m_journal->TakeNewLines();
    QCOMPARE(IsSupportWideRecord(crvId, codec), wide);
    QCOMPARE(OneLine(QStringLiteral("debug3"), QStringLiteral("IsSupportWideRecord")),
             QStringLiteral("CrvId:%1 RamSize:%2").arg(crvId).arg(ramSize));
    // A failed comparison returns before this line is reached, so the reset at the start of the
    // next row is needed as well.
    servers->Reset();
}

// ---- Detection -------------------------------------------------------------------------

void TestCameraUtils::detection_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("pirIndependant");
    QTest::addColumn<bool>("applicationVmd");
    // Two things are needed: a capability above 0 and a dependency of exactly 0, given as numbers.
    QTest::newRow("PIR without dependency") << R"({"PDCap":1,"PDDepend":0})" << true << false;
    QTest::newRow("PIR depending on motion") << R"({"PDCap":1,"PDDepend":1})" << false << false;
    QTest::newRow("no PIR") << R"({"PDCap":0,"PDDepend":0})" << false << false;
    // A missing dependency is not read as 0. If it were, this row would come out true, so the
    // member has to be checked before its value is used.
    QTest::newRow("PIR dependency missing") << R"({"PDCap":2})" << false << false;
    QTest::newRow("PIR of another kind") << R"({"PDCap":"1","PDDepend":0})" << false << false;
    // Only the indexes 0 and 4 together with the vendor AXIS, spelt exactly so, count as
    // application detection. Index 3 does not.
    QTest::newRow("AXIS index 0") << R"({"idx":0,"vendor":"AXIS"})" << false << true;
    QTest::newRow("AXIS index 4") << R"({"idx":4,"vendor":"AXIS"})" << false << true;
    QTest::newRow("AXIS index 3") << R"({"idx":3,"vendor":"AXIS"})" << false << false;
    QTest::newRow("other vendor") << R"({"idx":0,"vendor":"BOSCH"})" << false << false;
    QTest::newRow("lower-case vendor") << R"({"idx":0,"vendor":"axis"})" << false << false;
    // A missing index must not fall back to 0, because 0 is one of the two values that count.
    QTest::newRow("index missing") << R"({"vendor":"AXIS"})" << false << false;
    QTest::newRow("index of another kind") << R"({"idx":"0","vendor":"AXIS"})" << false << false;
    QTest::newRow("vendor of another kind") << R"({"idx":0,"vendor":1})" << false << false;
    // Neither an array nor null has members to look up. Both functions must answer no instead of
    // failing on the access.
    QTest::newRow("no object") << R"([0,"AXIS"])" << false << false;
    QTest::newRow("null") << "null" << false << false;
}

void TestCameraUtils::detection()
{
    QFETCH(QString, item);
    QFETCH(bool, pirIndependant);
    QFETCH(bool, applicationVmd);
    const Json::Value value = ParseJsonOk(item);
    QCOMPARE(IsCamPDIndependant(value), pirIndependant);
    QCOMPARE(IsApplicationVMD(value), applicationVmd);
}

void TestCameraUtils::editorHelpers_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<int>("editorIdx");
    QTest::newRow("0") << 0 << StrTable::LoadStr(StrTable::camera_alert_camera_setting_error) << 190;
    // Field 800 has an alert text of its own but shares index 190 with field 0, so a text does not
    // imply an index of its own.
    QTest::newRow("800") << 800 << StrTable::LoadStr(StrTable::camera_alert_stream_no_change) << 190;
    QTest::newRow("900") << 900 << StrTable::LoadStr(StrTable::camera_alert_resolution_change) << 29;
    QTest::newRow("1000") << 1000 << StrTable::LoadStr(StrTable::camera_alert_fps_change) << 30;
    QTest::newRow("1100") << 1100 << StrTable::LoadStr(StrTable::camera_alert_bitrate_control_change) << 31;
    QTest::newRow("1200") << 1200 << StrTable::LoadStr(StrTable::camera_alert_quality_change) << 32;
    QTest::newRow("1300") << 1300 << StrTable::LoadStr(StrTable::camera_alert_bitrate_change) << 34;
    // An id without an alert gives an empty text and 190, so callers have to cope with an empty
    // alert.
    QTest::newRow("1400") << 1400 << QString() << 190;
}

// Only the first two checks use the row. The rest are fixed values that do not depend on the field
// id and simply run again with each row.
void TestCameraUtils::editorHelpers()
{
    QFETCH(int, fieldId);
    QFETCH(QString, alert);
    QFETCH(int, editorIdx);
    QCOMPARE(GetAlertString(fieldId), alert);
    QCOMPARE(GetEditorIdxFromAction(fieldId), editorIdx);

    // The motion-detection indexes and items travel with the editor's detection pages.
    QCOMPARE(GetApplicationSyncIndex(4), 0);
    // 4 and 0 both become 0, the two indexes that count as application detection for AXIS, while 5
    // stays as it is. The original index can't be won back from the result.
    QCOMPARE(GetApplicationSyncIndex(0), 0);
    QCOMPARE(GetApplicationSyncIndex(5), 5);
    // The item built by SetVMDValue must use the member names and kinds that IsApplicationVMD
    // reads, so the two are tested as a pair.
    QVERIFY(IsApplicationVMD(SetVMDValue(4, QStringLiteral("AXIS"))));
    // The vendor is not ASCII, so it has to be stored as UTF-8 to equal the parsed item.
    QCOMPARE(SetVMDValue(2, QStringLiteral("Caf\u00e9")), ParseJsonOk(R"({"idx":2,"vendor":"Caf\u00e9"})"));

    // Texts of a failed user-defined test.
    QCOMPARE(GetUserDefineResoErr(ParseJsonOk(R"({"success":false,"error":{"code":401}})")),
             QStringLiteral("Please select a file."));
    // Codes 401 and 457 have texts of their own for this dialogue.
    QCOMPARE(GetUserDefineResoErr(ParseJsonOk(R"({"success":false,"error":{"code":457}})")),
             QStringLiteral("Camera test failed."));
    // Any code without its own text, such as 105, must give the general web API message. The
    // expected text is asked from GetErrorMsg, so it follows changes made there.
    const Json::Value other = ParseJsonOk(R"({"success":false,"error":{"code":105}})");
    QCOMPARE(GetUserDefineResoErr(other), GetErrorMsg(other));
}

void TestCameraUtils::patternToPlayback()
{
    AudioPatternData data;
    data.serverId = 3;
    data.id = 12;
    data.length = 40;
    data.name = QStringLiteral("doorbell");
    data.fmt = QStringLiteral(".wav");
    // The default flag was not set above, so the record's starting value counts as a default
    // pattern.
    AudioPatternInfo info = PatternDataToInfo(data);
    QCOMPARE(info.id, 12);
    QCOMPARE(info.length, 40);
    QCOMPARE(info.serverId, 3);
    QVERIFY(info.isDefault);
    // The file name is name and format joined, "doorbell" and ".wav". The format already brings
    // its dot, so none may be added.
    QCOMPARE(info.fileName, QStringLiteral("doorbell.wav"));

    // Only the flag changes, and name and format are still filled. The empty file name below
    // therefore comes from the flag alone.
    data.isDefault = false;
    info = PatternDataToInfo(data);
    QVERIFY(!info.isDefault);
    QVERIFY(info.fileName.isEmpty());
}

// Creates the application object before the test object runs, which initTestCase needs in order to
// install its translator.
QTEST_MAIN(TestCameraUtils)
#include "tst_CameraUtils.moc"
