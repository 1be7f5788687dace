// Camera capability mappers: each pair converts values, keys and texts both ways, with the
// journal line and the fallback of every empty and unmatched input; texts are matched in the
// current UI language only; the two combo-box fillers; vendor and model display names.
#include <QTranslator>
#include <QtTest>

#include <functional>

#include "common/FixedTranslator.h"
#include "player/camera/CamCapUtils.h"
#include "skin/Skin.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "widget/input/BorvComboBox.h"

namespace {

// A mapper under test: an int input goes to the value overload, a text to the text overload.
using Mapper = std::function<QVariant(const QVariant &)>;

// Builds one callable from two directions, choosing by the type held in the variant. A row whose
// input is a plain 1 calls toText(1), while T("RTSP") calls toValue("RTSP"), so one table can hold
// both directions. The chooser looks at the type and not at the content, so an empty string still
// goes to the text side.
template <typename ToText, typename ToValue>
Mapper Pair(ToText toText, ToValue toValue)
{
    return [toText, toValue](const QVariant &in) -> QVariant {
        if (in.type() == QVariant::String) {
            // The cast turns an enumeration result into a plain int, so a row can state its
            // expected output as a number whatever type the mapper returns.
            return QVariant::fromValue(static_cast<int>(toValue(in.toString())));
        }
        return QVariant(toText(in.toInt()));
    };
}

template <typename Fn>
Mapper Texts(Fn fn)
{
    return [fn](const QVariant &in) -> QVariant { return QVariant(fn(in.toString())); };
}

// Declares the five columns shared by the tables that run through Check. The order must match the
// order in which the Row helpers stream their cells, and the names must match the QFETCH names in
// Check, since QtTest looks the cells up by name at run time.
void Columns()
{
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("output");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("function");
}

// A conversion without a journal line.
void Row(const char *name, const QVariant &input, const QVariant &output)
{
    // The empty line cell is an expectation too: Check reads it as "the mapper must write
    // nothing", so a row made here fails if the conversion logs anything.
    QTest::newRow(name) << input << output << QString() << QString() << QString();
}

// A conversion that writes one line at the level, from the mapper itself unless named.
void Row(const char *name, const QVariant &input, const QVariant &output, const char *level, const QString &line,
         const char *function = "")
{
    // Level and function are stored as QString because the columns are declared with that type. An
    // empty function cell makes Check use the mapper name it was given.
    QTest::newRow(name) << input << output << QString::fromLatin1(level) << line << QString::fromLatin1(function);
}

// Decodes as UTF-8 because some expected texts are not ASCII, such as the degree sign in "270°".
// The result holds a QString, which is what sends a row to the text direction of Pair.
QVariant T(const char *text)
{
    return QVariant(QString::fromUtf8(text));
}

}  // namespace

// QtTest runs the private slots as tests in the order of declaration and calls each slot's _data
// partner first to build its table. Most tables feed Check, which compares the result and the
// journal for one row. Quality, name, language and combo box tests have their own bodies. Check is
// a plain private method, not a slot, so QtTest does not run it as a test.
class TestCamCapUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void streamingType_data();
    void streamingType();
    void videoType_data();
    void videoType();
    void audioType_data();
    void audioType();
    void streamNo_data();
    void streamNo();
    void bitrateCtrl_data();
    void bitrateCtrl();
    void videoQuality_data();
    void videoQuality();
    void rtspProtocol_data();
    void rtspProtocol();
    void rtspKeepAlive_data();
    void rtspKeepAlive();
    void tvStandard_data();
    void tvStandard();
    void mountType_data();
    void mountType();
    void ntpServer_data();
    void ntpServer();
    void edgeMode_data();
    void edgeMode();
    void edgeRetrieve_data();
    void edgeRetrieve();
    void rotPolicy_data();
    void rotPolicy();
    void enableSwitches_data();
    void enableSwitches();
    void videoRotate_data();
    void videoRotate();
    void expoCtrl_data();
    void expoCtrl();
    void expoCtrlKeys_data();
    void expoCtrlKeys();
    void dayNightMode_data();
    void dayNightMode();
    void dayNightModeKeys_data();
    void dayNightModeKeys();
    void hour_data();
    void hour();
    void osdFormat_data();
    void osdFormat();
    void osdPosition_data();
    void osdPosition();
    void osdPositionKeys_data();
    void osdPositionKeys();
    void digitalStates_data();
    void digitalStates();
    void vendorAndModelNames_data();
    void vendorAndModelNames();

    void textsMatchOnlyTheCurrentLanguage();
    void comboBoxFillers();

private:
    // Runs the current row through map. The mapper argument is the function name expected in the
    // journal line; it may be empty when every logging row of the table names its own function.
    void Check(const Mapper &map, const QString &mapper);

    // A member because installTranslator does not take ownership: the object has to stay alive as
    // long as the tests look up texts.
    QTranslator m_english;
    // Created in initTestCase, read and drained by the tests, deleted in cleanupTestCase.
    JournalCapture *m_journal = nullptr;
};

void TestCamCapUtils::initTestCase()
{
    StrTable::InitStrTable();
    // The expected texts in the tables are the English ones, so a failed load stops here. QtTest
    // then runs none of the test functions, instead of reporting a mismatch for nearly every row.
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
    GetSkinInstance()->LoadSkin(QStringLiteral(":/skin/vtryc/vtryc_geometry.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_color.json"),
                                QStringLiteral(":/skin/vtryc/vtryc_image.json"));
    // Created last, after the string table, translator and skin are set up. The pointer stays null
    // if the translator failed to load.
    m_journal = new JournalCapture;
}

void TestCamCapUtils::cleanupTestCase()
{
    // Deleting a null pointer does nothing, so this also holds when initTestCase returned early.
    delete m_journal;
}

// Checks one row in two steps: first the converted value, then the journal. A failed QCOMPARE or
// QVERIFY2 returns from this method only, not from the test that called it, so a caller that loops
// goes on to its next mapper.
void TestCamCapUtils::Check(const Mapper &map, const QString &mapper)
{
    QFETCH(QVariant, input);
    QFETCH(QVariant, output);
    QFETCH(QString, level);
    QFETCH(QString, line);
    QFETCH(QString, function);
    // Drains lines left by earlier rows or tests, so that what is taken after the call belongs to
    // this conversion alone.
    m_journal->TakeNewLines();
    // A null and an empty QString compare equal, so rows may write the expected empty text as
    // QString() or QString("") without changing the outcome.
    QCOMPARE(map(input), output);
    const QStringList lines = m_journal->TakeNewLines();
    // A row without an expected line demands silence. The joined lines become the failure message,
    // which shows what was written unexpectedly.
    if (line.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        return;
    }
    // Exactly one line is required, so a mapper that reports the same bad input twice fails even
    // when both texts are right.
    QCOMPARE(lines.size(), 1);
    // Checks level and source file but stops at the colon, so whatever follows it, up to the
    // function name, may change without touching the tables.
    QVERIFY2(lines.first().contains(QStringLiteral("[camera/%1] CamCapUtils.cpp:").arg(level)),
             qPrintable(lines.first()));
    // The row's function wins over the test's default. This is needed where the test covers
    // several mappers, or where the line is written by a shared function under another name.
    const QString writer = function.isEmpty() ? mapper : function;
    // The two-argument form of arg fills both places in one pass, so a percent sign inside a
    // message is not taken for a placeholder. For video type 9 the line has to end with
    // "MapVideoType(): Unhandled video type [9]". The match is character for character, so
    // rewording a journal text means changing its row as well.
    QVERIFY2(lines.first().endsWith(QStringLiteral("%1(): %2").arg(writer, line)), qPrintable(lines.first()));
}

// ---- Streaming and codecs --------------------------------------------------------------

void TestCamCapUtils::streamingType_data()
{
    Columns();
    Row("1 RTSP", 1, T("RTSP"));
    Row("2 HTTP", 2, T("HTTP"));
    Row("6 HLS", 6, T("HLS"));
    // Values 0 and 3 are known to the mapper yet have no text, and they log as warnings. Value 4
    // is not handled and logs as an error. All three return an empty text, so the level and the
    // line are what tell them apart.
    Row("0 unknown", 0, QString(), "warning", "Mappint streaming type with type unknown");
    Row("3 mp4 demux", 3, QString(), "warning", "Mappint streaming type with type mp4 demux");
    Row("4 unhandled", 4, QString(), "error", "Mapping streaming type with unhandled streming type [4]");
    Row("text RTSP", T("RTSP"), 1);
    Row("text HLS", T("HLS"), 6);
    // Empty text counts as unmatched here and is logged as an error with empty brackets. Other
    // mappers, such as the audio and TV standard ones, accept an empty text silently.
    Row("empty text", QString(""), 0, "error", "Mapping streaming type of unhandled string []");
    Row("lower case", T("rtsp"), 0, "error", "Mapping streaming type of unhandled string [rtsp]");
}

void TestCamCapUtils::streamingType()
{
    // The lambdas are needed because the mapper name is overloaded: a template parameter cannot be
    // deduced from an overload set, while the int and text parameters of the lambdas each select
    // one overload.
    Check(Pair([](int v) { return CamCapUtils::MapStreamingType(v); },
               [](const QString &t) { return CamCapUtils::MapStreamingType(t); }),
          QStringLiteral("MapStreamingType"));
}

void TestCamCapUtils::videoType_data()
{
    Columns();
    Row("0 unknown", 0, T("Unknown"));
    Row("3", 3, T("H.264"));
    Row("4", 4, T("EMAP"));
    Row("8", 8, T("H.265+"));
    // An unhandled number gives the same text as 0. Only the journal line separates 9 or -1 from a
    // genuine 0, which is silent.
    Row("9", 9, T("Unknown"), "error", "Unhandled video type [9]");
    Row("-1", -1, T("Unknown"), "error", "Unhandled video type [-1]");
    // Texts are matched whole: "H.265" gives 6, although it is also the beginning of "H.265+", the
    // text of 8.
    Row("text H.265", T("H.265"), 6);
    Row("text MXPEG", T("MXPEG"), 5);
    Row("text EMAP", T("EMAP"), 4);
    // This pair does not round-trip at 0: the number gives "Unknown", but that text is not
    // accepted back and reaches 0 through the error path.
    Row("Unknown is not recognised", T("Unknown"), 0, "error", "Mapping video type with unhandled string [Unknown]");
    Row("lower case", T("h.264"), 0, "error", "Mapping video type with unhandled string [h.264]");
}

void TestCamCapUtils::videoType()
{
    // The cast selects the enumeration overload and lets the table feed values such as 9 and -1
    // that the mapper has to reject.
    Check(Pair([](int v) { return CamCapUtils::MapVideoType(static_cast<VIDEO_TYPE>(v)); },
               [](const QString &t) { return CamCapUtils::MapVideoType(t); }),
          QStringLiteral("MapVideoType"));
}

void TestCamCapUtils::audioType_data()
{
    Columns();
    Row("0 bracketed disable", 0, T("[Disable]"));
    Row("2", 2, T("G711"));
    Row("5", 5, T("AMR"));
    Row("6", 6, T("(Same with camera setting)"));
    Row("9", 9, T("[Disable]"), "error", "Unhandled audio type '9'");
    Row("text of 0", T("[Disable]"), 0);
    // Both the bracketed text and an empty one mean 0 and are silent, whereas "Disable" without
    // its brackets also gives 0 but through the error path.
    Row("empty text", QString(""), 0);
    Row("text AAC", T("AAC"), 4);
    Row("text PCM", T("PCM"), 1);
    Row("text same as camera", T("(Same with camera setting)"), 6);
    Row("without brackets", T("Disable"), 0, "error", "Unrecognized audio type 'Disable'");
}

void TestCamCapUtils::audioType()
{
    Check(Pair([](int v) { return CamCapUtils::MapAudioType(v); },
               [](const QString &t) { return CamCapUtils::MapAudioType(t); }),
          QStringLiteral("MapAudioType"));
}

// ---- Streams ---------------------------------------------------------------------------

void TestCamCapUtils::streamNo_data()
{
    Columns();
    Row("1", 1, T("Stream 1"));
    Row("6", 6, T("Stream 6"));
    // An out-of-range number is reported but still formatted, so the caller gets "Stream 7" and
    // not an empty text.
    Row("7 still formatted", 7, T("Stream 7"), "error", "Stream number '7' for mapping is invalid");
    Row("0 still formatted", 0, T("Stream 0"), "error", "Stream number '0' for mapping is invalid");
    // Dashes stand for no choice and give stream 1 silently. Unmatched and empty texts give 1 too,
    // but with an error line.
    Row("dashes", T("--"), 1);
    Row("text of 3", T("Stream 3"), 3);
    // The text is searched for a digit and not parsed as a number. "Stream 12" contains both 1 and
    // 2, the 1 is found first and the result is 1. "Stream 9" has no digit from 1 to 6 and falls
    // back to 1 with an error.
    Row("12: the digit 1 is found first", T("Stream 12"), 1);
    Row("no digit 1 to 6", T("Stream 9"), 1, "error", "Stream string 'Stream 9' cannot map to int");
    Row("empty text", QString(""), 1, "error", "Stream string '' cannot map to int");
}

void TestCamCapUtils::streamNo()
{
    Check(Pair([](int v) { return CamCapUtils::MapStreamNo(v); },
               [](const QString &t) { return CamCapUtils::MapStreamNo(t); }),
          QStringLiteral("MapStreamNo"));
}

void TestCamCapUtils::bitrateCtrl_data()
{
    Columns();
    // The two directions treat "nothing" differently: 0 gives an empty text silently, while an
    // empty text gives 0 with an error line.
    Row("0 empty, silent", 0, QString());
    Row("1", 1, T("Variable"));
    Row("2", 2, T("Constant"));
    Row("4", 4, T("Smart stream"));
    // The handled values have a gap at 3. The number direction falls back to "Variable", the text
    // of 1, while the text direction falls back to 0, so the two fallbacks are not each other's
    // inverse.
    Row("3 falls back", 3, T("Variable"), "error", "Unrecognized bit rate control type '3'");
    Row("empty text", QString(""), 0, "error", "Bitrate ctrl for mapping is empty");
    Row("text Constant", T("Constant"), 2);
    Row("text Smart stream", T("Smart stream"), 4);
    Row("lower case", T("constant"), 0, "error", "Unhandled strBitrateCtrl value 'constant'");
}

void TestCamCapUtils::bitrateCtrl()
{
    Check(Pair([](int v) { return CamCapUtils::MapBitrateCtrl(v); },
               [](const QString &t) { return CamCapUtils::MapBitrateCtrl(t); }),
          QStringLiteral("MapBitrateCtrl"));
}

void TestCamCapUtils::videoQuality_data()
{
    // Both directions take and return text here, so the input type cannot choose between them as
    // it does in Pair. A flag column does it instead, and the table does not use the shared
    // columns.
    QTest::addColumn<bool>("toName");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("1 lowest") << true << "1"
                              << "1 (Lowest)";
    QTest::newRow("5 highest") << true << "5"
                               << "5 (Highest)";
    // Only the two ends of the scale are decorated: 1 becomes "1 (Lowest)" and 5 becomes "5
    // (Highest)", while 3 passes through both directions unchanged.
    QTest::newRow("3 unchanged") << true << "3"
                                 << "3";
    QTest::newRow("back from highest") << false << "5 (Highest)"
                                       << "5";
    QTest::newRow("back from 3") << false << "3"
                                 << "3";
    QTest::newRow("back from empty") << false << ""
                                     << "";
}

void TestCamCapUtils::videoQuality()
{
    QFETCH(bool, toName);
    QFETCH(QString, input);
    QFETCH(QString, output);
    m_journal->TakeNewLines();
    QCOMPARE(toName ? CamCapUtils::MapVideoQualityName(input) : CamCapUtils::MapVideoQualityValue(input), output);
    // No row of this table may log, not even the empty one, so a single check after the conversion
    // is enough.
    QVERIFY(m_journal->TakeNewLines().isEmpty());
}

// ---- Connection ------------------------------------------------------------------------

void TestCamCapUtils::rtspProtocol_data()
{
    Columns();
    Row("0 empty, silent", 0, QString());
    Row("1", 1, T("UDP"));
    Row("3", 3, T("HTTP"));
    // "Auto" comes from the translation and changes with the UL language, while names such as TCP
    // are fixed.
    Row("4 translated", 4, T("Auto"));
    Row("5", 5, QString(), "error", "Unhandled rtsp protocol '5'");
    Row("negative", -2, QString(), "error", "Unhandled rtsp protocol '-2'");
    Row("empty text", QString(""), 0, "error", "Rtsp protocol string used for mapping is empty string");
    Row("text TCP", T("TCP"), 2);
    Row("text Auto", T("Auto"), 4);
    Row("lower case", T("udp"), 0, "error", "Unhandled rtsp protocol 'udp'");
    // The comparison is exact: one leading space is enough to miss TCP and take the fallback 0.
    Row("not trimmed", T(" TCP"), 0, "error", "Unhandled rtsp protocol ' TCP'");
}

void TestCamCapUtils::rtspProtocol()
{
    Check(Pair([](int v) { return CamCapUtils::MapRtspProtocol(v); },
               [](const QString &t) { return CamCapUtils::MapRtspProtocol(t); }),
          QStringLiteral("MapRtspProtocol"));
}

void TestCamCapUtils::rtspKeepAlive_data()
{
    Columns();
    Row("0", 0, T("Off"));
    Row("1", 1, T("OPTIONS"));
    Row("2", 2, T("GET_PARAMETER"));
    // The fallback is "Off", the same text as 0, so the error line is the only sign that 5 was not
    // recognised.
    Row("5 falls back", 5, T("Off"), "error", "Unhandled keep alive method '5'");
}

void TestCamCapUtils::rtspKeepAlive()
{
    // Only the number direction is tested, so a plain lambda takes the place of Pair.
    Check([](const QVariant &in) { return QVariant(CamCapUtils::MapRtspKeepAlive(in.toInt())); },
          QStringLiteral("MapRtspKeepAlive"));
}

// ---- Device ----------------------------------------------------------------------------

void TestCamCapUtils::tvStandard_data()
{
    Columns();
    Row("0 empty, silent", 0, QString());
    Row("1", 1, T("NTSC"));
    Row("2", 2, T("PAL"));
    Row("3", 3, QString(), "error", "Unhandled tv standard '3'");
    Row("empty text, silent", QString(""), 0);
    // An empty text and dashes both mean "not set" and give 0 without a line. "SECAM" gives the
    // same 0, but with an error.
    Row("dashes, silent", T("--"), 0);
    Row("text PAL", T("PAL"), 2);
    Row("unmatched", T("SECAM"), 0, "error", "Unhandled tv standard string 'SECAM'");
}

void TestCamCapUtils::tvStandard()
{
    Check(Pair([](int v) { return CamCapUtils::MapTvStandard(v); },
               [](const QString &t) { return CamCapUtils::MapTvStandard(t); }),
          QStringLiteral("MapTvStandard"));
}

void TestCamCapUtils::mountType_data()
{
    Columns();
    // Here 0 is a real choice, unlike in the TV standard mapper. A text that is empty or unmatched
    // therefore yields the same number as "Ceiling mount", and the caller cannot tell them apart
    // by the result.
    Row("0", 0, T("Ceiling mount"));
    Row("2", 2, T("Floor mount"));
    Row("3", 3, QString(), "error", "Unhandled mount type '3'");
    Row("empty text, silent", QString(""), 0);
    Row("text wall", T("Wall mount"), 1);
    Row("unmatched", T("wall"), 0, "error", "Unrecognized mount type 'wall'");
}

void TestCamCapUtils::mountType()
{
    Check(Pair([](int v) { return CamCapUtils::MapMountType(v); },
               [](const QString &t) { return CamCapUtils::MapMountType(t); }),
          QStringLiteral("MapMountType"));
}

void TestCamCapUtils::ntpServer_data()
{
    Columns();
    // The input's first character chooses the direction: "k" key to text, "t" text to key.
    Row("key disable", T("kdisable"), T("Disable"));
    // Anything other than the disable key passes through as it is, so server names need no list
    // and there is no unmatched path to test.
    Row("other key unchanged", T("kpool.ntp.org"), T("pool.ntp.org"));
    // The function is named in the row because the test covers two mappers and gives Check an
    // empty default.
    Row("empty key", T("k"), QString(""), "debug", "Ntp server key used for mapping is empty",
        "MapNtpServerToValue");
    Row("text Disable", T("tDisable"), T("disable"));
    Row("other text unchanged", T("ttime.example"), T("time.example"));
    // "Disable" is turned into the key "disable"; a text that is already lower case arrives at the
    // same key by passing through unchanged.
    Row("lower-case text unchanged", T("tdisable"), T("disable"));
    Row("empty text", T("t"), QString(""), "debug", "Ntp server value used for mapping is empty",
        "MapNtpServerFromValue");
}

void TestCamCapUtils::ntpServer()
{
    Check(
        [](const QVariant &in) {
            // The first character is only the table's marker and is cut off before the call, so
            // "k" alone tests the empty key and "tDisable" passes "Disable".
            const QString text = in.toString();
            return QVariant(text.startsWith('k') ? CamCapUtils::MapNtpServerToValue(text.mid(1))
                                                 : CamCapUtils::MapNtpServerFromValue(text.mid(1)));
        },
        QString());
}

// ---- Recording and edge storage --------------------------------------------------------

void TestCamCapUtils::edgeMode_data()
{
    Columns();
    Row("0", 0, T("Same as camera"));
    Row("1", 1, T("Continuous"));
    Row("8", 8, T("Audio Detection"));
    // The number direction falls back to "Continuous", the text of 1, but an unmatched text falls
    // back to 0, "Same as camera". A bad value therefore does not survive a trip through both
    // directions.
    Row("3 falls back", 3, T("Continuous"), "error", "Unhandled edge mode '3'");
    Row("empty text", QString(""), 0, "error", "Edge mode used for mapping is empty string");
    Row("text digital input", T("Digital Input"), 4);
    Row("text same as camera", T("Same as camera"), 0);
    Row("text motion", T("Motion Detection"), 2);
    // "Audio" is the beginning of "Audio Detection" and still does not match, because texts are
    // compared whole.
    Row("unmatched", T("Audio"), 0, "error", "Unhandled edge mode 'Audio'");
}

void TestCamCapUtils::edgeMode()
{
    Check(Pair([](int v) { return CamCapUtils::MapEdgeMode(v); },
               [](const QString &t) { return CamCapUtils::MapEdgeMode(t); }),
          QStringLiteral("MapEdgeMode"));
}

void TestCamCapUtils::edgeRetrieve_data()
{
    Columns();
    Row("1", 1, T("Retrieve on schedule"));
    Row("3", 3, T("Do not retrieve"));
    Row("0", 0, QString(), "error", "Unhandled edge retrieve '0'");
    // The fallback for text is 2, the value of "Retrieve when connection is restored", and not 0,
    // which this mapper does not handle in the other direction.
    Row("empty text", QString(""), 2, "error", "Edge retrieve used for mapping is empty string");
    Row("text on schedule", T("Retrieve on schedule"), 1);
    Row("text restored", T("Retrieve when connection is restored"), 2);
    Row("unmatched", T("never"), 2, "error", "Unhandled edge retrieve 'never'");
}

void TestCamCapUtils::edgeRetrieve()
{
    Check(Pair([](int v) { return CamCapUtils::MapEdgeRetrieve(v); },
               [](const QString &t) { return CamCapUtils::MapEdgeRetrieve(t); }),
          QStringLiteral("MapEdgeRetrieve"));
}

void TestCamCapUtils::rotPolicy_data()
{
    Columns();
    Row("0", 0, T("remove old archives"));
    Row("1", 1, T("stop recording"));
    Row("2", 2, QString(), "error", "Unhandled rotation policy '2'");
    Row("empty text", QString(""), 0, "error", "Rotate policy used for mapping is empty string");
    Row("text stop", T("stop recording"), 1);
    // One capital letter is enough to miss the match. The result is then 0, which is the value of
    // "remove old archives" and not of the text that was nearly matched.
    Row("capitalised", T("Stop recording"), 0, "error", "Unhandled rotate policy 'Stop recording'");
}

void TestCamCapUtils::rotPolicy()
{
    Check(Pair([](int v) { return CamCapUtils::MapRotPolicy(v); },
               [](const QString &t) { return CamCapUtils::MapRotPolicy(t); }),
          QStringLiteral("MapRotPolicy"));
}

// ---- Image -----------------------------------------------------------------------------

void TestCamCapUtils::enableSwitches_data()
{
    Columns();
    // Inputs: an int for the bool overload; "b<text>" the bool reading; "i<text>" the int one.
    Row("true", 1, T("Enable"));
    Row("false", 0, T("Disable"));
    Row("Enable", T("bEnable"), 1);
    Row("Disable", T("bDisable"), 0);
    // This text has no state of its own in either reading: it gives the same silent 0 as
    // "Disable".
    Row("by camera settings", T("bBy camera settings"), 0);
    // The line names the shared function and not the public name that was called, so the row
    // states MapEnable; the int reading logs as MapEnableInt.
    Row("empty", T("b"), 0, "error", "Map enable string with empty string", "MapEnable");
    Row("lower case", T("benable"), 0, "error", "Unhandled enable string 'enable'", "MapEnable");
    Row("int Enable", T("iEnable"), 1);
    Row("int by camera settings", T("iBy camera settings"), 0);
    Row("int empty", T("i"), 0, "error", "Map enable string with empty string", "MapEnableInt");
    Row("int unmatched", T("iOn"), 0, "error", "Unhandled enable string 'On'", "MapEnableInt");
}

void TestCamCapUtils::enableSwitches()
{
    // The three names share one mapper.
    using ToText = QString (*)(bool);
    using ToBool = bool (*)(QString);
    using ToInt = int (*)(QString);
    // The typed members select the overload: the same name fills toText and toBool, and the
    // pointer type decides which of the two functions is taken.
    const struct
    {
        ToText toText;
        ToBool toBool;
        ToInt toInt;
    } names[] = {
        {&CamCapUtils::MapVideoMirror, &CamCapUtils::MapVideoMirror, &CamCapUtils::MapVideoMirrorInt},
        {&CamCapUtils::MapVideoFlip, &CamCapUtils::MapVideoFlip, &CamCapUtils::MapVideoFlipInt},
        {&CamCapUtils::MapOsdTimeStamp, &CamCapUtils::MapOsdTimeStamp, &CamCapUtils::MapOsdTimeStampInt},
    };
    // Each row runs once for every set of names, so a row passes only if mirror, flip and time
    // stamp all give the same result and the same journal line.
    for (const auto &name : names) {
        // The lambda holds a reference to the current table entry. That is enough because Check
        // uses it only during this call.
        Check(
            [&name](const QVariant &in) -> QVariant {
                if (in.type() != QVariant::String) {
                    return name.toText(in.toInt() != 0);
                }
                const QString text = in.toString();
                // The bool reading is cast to int so that both branches have one type and both
                // readings can be compared with the 0 or 1 in the row.
                return text.startsWith('b') ? static_cast<int>(name.toBool(text.mid(1))) : name.toInt(text.mid(1));
            },
            QString());
    }
}

void TestCamCapUtils::videoRotate_data()
{
    Columns();
    Row("0", 0, T("0°"));
    Row("3", 3, T("270°"));
    Row("4", 4, QString(), "error", "Unhandled rotate value '4'");
    Row("text 90", T("90°"), 1);
    // An empty text and an unmatched one both give 0, the value of "0°", but the empty one is
    // logged only at debug level.
    Row("empty text", QString(""), 0, "debug", "Video rotate to map is empty");
    // The degree sign is part of the text, so a bare "90" is unmatched and does not give 1.
    Row("without degree sign", T("90"), 0, "error", "Unhandled rotate string '90'");
}

void TestCamCapUtils::videoRotate()
{
    Check(Pair([](int v) { return CamCapUtils::MapVideoRotate(v); },
               [](const QString &t) { return CamCapUtils::MapVideoRotate(t); }),
          QStringLiteral("MapVideoRotate"));
}

void TestCamCapUtils::expoCtrl_data()
{
    Columns();
    Row("0", 0, T("Auto"));
    Row("5", 5, T("No artificial light"));
    Row("7", 7, T("Indoor"));
    // 6 is a known value without a text of its own, so it is silent, while 8 gives the same empty
    // text with an error.
    Row("6 empty, silent", 6, QString());
    Row("8", 8, QString(), "error", "Unhandled expo ctrl '8'");
    Row("empty text is 6", QString(""), 6);
    // The text "By camera settings" leads to 6, but 6 leads back to an empty text. The empty text
    // leads to 6 again, so the value survives even though the wording does not.
    Row("by camera settings is 6", T("By camera settings"), 6);
    Row("text indoor", T("Indoor"), 7);
    Row("text flicker-free 50", T("Flicker-free 50Hz"), 1);
    // Keys and texts are separate vocabularies that may differ only in case: "auto" is unmatched
    // here. Its fallback 0 happens to be the value of "Auto", so the journal line is what proves
    // that the match failed.
    Row("a key is no text", T("auto"), 0, "error", "Unhandled expo ctrl string 'auto'");
}

void TestCamCapUtils::expoCtrl()
{
    Check(Pair([](int v) { return CamCapUtils::MapExpoCtrl(v); },
               [](const QString &t) { return CamCapUtils::MapExpoCtrl(t); }),
          QStringLiteral("MapExpoCtrl"));
}

void TestCamCapUtils::expoCtrlKeys_data()
{
    Columns();
    // "k<key>" key to text, "t<text>" text to key.
    Row("key hold", T("khold"), T("Hold current"));
    Row("key 60", T("k60"), T("Flicker-free 60Hz"));
    Row("empty key", T("k"), QString(""), "debug", "Expo ctrl key is empty", "MapExpoCtrlToValue");
    Row("unmatched key", T("kHold"), QString(""), "error", "Unhandled expo ctrl key 'Hold'", "MapExpoCtrlToValue");
    Row("text outdoor", T("tOutdoor"), T("outdoor"));
    // A key need not resemble its text: "No artificial light" is stored as "none", so one cannot
    // be derived from the other by changing the case.
    Row("text no light", T("tNo artificial light"), T("none"));
    Row("empty text", T("t"), QString(""), "debug", "Expo ctrl value is empty", "MapExpoCtrlFromValue");
    // This text has a number in MapExpoCtrl, 6, but no key, so the key mapper reports it as an
    // error and returns an empty key.
    Row("by camera settings has no key", T("tBy camera settings"), QString(""), "error",
        "Unhandled expo ctrl value 'By camera settings'", "MapExpoCtrlFromValue");
}

void TestCamCapUtils::expoCtrlKeys()
{
    Check(
        [](const QVariant &in) {
            // As in the NTP test, both directions take text, so the marker character picks the
            // mapper and mid(1) removes it before the call.
            const QString text = in.toString();
            return QVariant(text.startsWith('k') ? CamCapUtils::MapExpoCtrlToValue(text.mid(1))
                                                 : CamCapUtils::MapExpoCtrlFromValue(text.mid(1)));
        },
        QString());
}

void TestCamCapUtils::dayNightMode_data()
{
    Columns();
    Row("1", 1, T("Day"));
    Row("3", 3, T("Schedule"));
    Row("4 empty, silent", 4, QString());
    Row("5", 5, QString(), "error", "Unhandled day night mode '5'");
    // 4 plays the part here that 6 plays for exposure: it has an empty text, and both the empty
    // text and "By camera settings" lead to it silently.
    Row("by camera settings is 4", T("By camera settings"), 4);
    Row("empty text is 4", QString(""), 4);
    Row("text night", T("Night"), 2);
    Row("text auto", T("Auto"), 0);
    Row("a key is no text", T("night"), 0, "error", "Unhandled expo ctrl string 'night'");
}

void TestCamCapUtils::dayNightMode()
{
    Check(Pair([](int v) { return CamCapUtils::MapDayNightMode(v); },
               [](const QString &t) { return CamCapUtils::MapDayNightMode(t); }),
          QStringLiteral("MapDayNightMode"));
}

void TestCamCapUtils::dayNightModeKeys_data()
{
    Columns();
    Row("key schedule", T("kschedule"), T("Schedule"));
    Row("empty key", T("k"), QString(""), "debug", "Expo ctrl key is empty", "MapDayNightModeToValue");
    // Keys are case-sensitive: "Day" is the text and "day" the key, so passing the text as a key
    // gives an empty result and an error.
    Row("unmatched key", T("kDay"), QString(""), "error", "Unhandled expo ctrl key 'Day'", "MapDayNightModeToValue");
    Row("text day", T("tDay"), T("day"));
    Row("empty text", T("t"), QString(""), "debug", "Expo ctrl value is empty", "MapDayNightModeFromValue");
    Row("unmatched text", T("tdusk"), QString(""), "error", "Unhandled expo ctrl value 'dusk'",
        "MapDayNightModeFromValue");
}

void TestCamCapUtils::dayNightModeKeys()
{
    Check(
        [](const QVariant &in) {
            const QString text = in.toString();
            return QVariant(text.startsWith('k') ? CamCapUtils::MapDayNightModeToValue(text.mid(1))
                                                 : CamCapUtils::MapDayNightModeFromValue(text.mid(1)));
        },
        QString());
}

void TestCamCapUtils::hour_data()
{
    Columns();
    Row("7 padded", 7, T("07:00"));
    Row("23", 23, T("23:00"));
    Row("0", 0, T("00:00"));
    // Only the part before the colon is read, so the minutes are lost: "18:30" gives 18, which
    // would be shown again as "18:00".
    Row("text 18:30", T("18:30"), 18);
    Row("text without colon", T("7"), 7);
    // Text that is not a number gives 0 without a line, so the result cannot be told from a real
    // "00:00".
    Row("not a number", T("x7:00"), 0);
    Row("empty first part", T(":15"), 0);
    Row("empty text", QString(""), 0);
}

void TestCamCapUtils::hour()
{
    Check(Pair([](int v) { return CamCapUtils::MapHour(v); }, [](const QString &t) { return CamCapUtils::MapHour(t); }),
          QStringLiteral("MapHour"));
}

// ---- On-screen text --------------------------------------------------------------------

void TestCamCapUtils::osdFormat_data()
{
    Columns();
    // "k<key>" key to text, "t<text>" text to key, "e<key>" key to enumeration; an int is an
    // enumeration to key.
    Row("key datetime", T("kdatetime"), T("Date & Time"));
    Row("empty key", T("k"), QString(""), "debug", "Osd format key is empty", "MapOsdFormatToValue");
    Row("unmatched key", T("kDate"), QString(""), "error", "Unhandled osd format key 'Date'", "MapOsdFormatToValue");
    Row("text date and time", T("tDate & Time"), T("datetime"));
    Row("empty text", T("t"), QString(""), "debug", "Osd format value is empty", "MapOsdFormatFromValue");
    Row("unmatched text", T("tdate"), QString(""), "error", "Unhandled osd format value 'date'",
        "MapOsdFormatFromValue");
    Row("enum of text", T("etext"), 4);
    Row("enum of time", T("etime"), 2);
    // The enumeration direction uses -1 for failure, outside the values 1 to 4, so a caller can
    // recognise a failed lookup without reading the journal.
    Row("enum of empty key", T("e"), -1, "debug", "Osd format key is empty", "MapOsdFormatToEnum");
    Row("enum of unmatched key", T("eclock"), -1, "error", "Unhandled osd format key 'clock'", "MapOsdFormatToEnum");
    Row("1 date", 1, T("date"));
    Row("4 text", 4, T("text"));
    Row("0", 0, QString(""), "error", "Unhandled osd format type '0'", "MapOsdFormatFromEnum");
    Row("5", 5, QString(""), "error", "Unhandled osd format type '5'", "MapOsdFormatFromEnum");
    // Two wordings separate the bad values: 0 and 5 are "Unhandled", while 6 and -1 are "Invalid".
    // Both return an empty key.
    Row("6", 6, QString(""), "error", "Invalid osd format type '6'", "MapOsdFormatFromEnum");
    Row("-1", -1, QString(""), "error", "Invalid osd format type '-1'", "MapOsdFormatFromEnum");
}

void TestCamCapUtils::osdFormat()
{
    Check(
        [](const QVariant &in) -> QVariant {
            // An int row has no marker character, so it is sorted out by type before the text is
            // taken apart. The remaining rows are chosen by their first character, with "e" as the
            // case left over at the end.
            if (in.type() != QVariant::String) {
                return CamCapUtils::MapOsdFormatFromEnum(static_cast<OSD_FORMAT_TYPE>(in.toInt()));
            }
            const QString text = in.toString();
            const QString rest = text.mid(1);
            if (text.startsWith('k')) {
                return CamCapUtils::MapOsdFormatToValue(rest);
            }
            if (text.startsWith('t')) {
                return CamCapUtils::MapOsdFormatFromValue(rest);
            }
            // The cast lets the row compare the enumeration with a plain number, including the -1
            // of a failed lookup.
            return static_cast<int>(CamCapUtils::MapOsdFormatToEnum(rest));
        },
        QString());
}

void TestCamCapUtils::osdPosition_data()
{
    Columns();
    Row("0", 0, T("Top"));
    Row("5", 5, T("Bottom-right"));
    // 6 is the "no position" value: it has an empty text and an empty text leads back to it, both
    // silently.
    Row("6 empty, silent", 6, QString());
    Row("7", 7, QString(), "error", "Unhandled position '7'");
    Row("empty text is 6", QString(""), 6);
    Row("text top-left", T("Top-left"), 2);
    // The key "top" is no text, yet the fallback 0 equals the value of "Top". Without the journal
    // check this row could not show that the match failed.
    Row("a key is no text", T("top"), 0, "error", "Unhandled position string for mapping 'top'");
}

void TestCamCapUtils::osdPosition()
{
    Check(Pair([](int v) { return CamCapUtils::MapOsdPosition(v); },
               [](const QString &t) { return CamCapUtils::MapOsdPosition(t); }),
          QStringLiteral("MapOsdPosition"));
}

void TestCamCapUtils::osdPositionKeys_data()
{
    Columns();
    // Keys join their words with an underscore and texts with a hyphen, so "bottom_left" and
    // "Bottom-left" are not interchangeable even when case is ignored.
    Row("key bottom_left", T("kbottom_left"), T("Bottom-left"));
    Row("empty key", T("k"), QString(""), "debug", "Osd position key is empty", "MapOsdPositionToValue");
    Row("unmatched key", T("kleft"), QString(""), "error", "Unhandled osd position key 'left'",
        "MapOsdPositionToValue");
    Row("text top-right", T("tTop-right"), T("top_right"));
    Row("empty text", T("t"), QString(""), "debug", "Osd position value is empty", "MapOsdPositionFromValue");
    Row("unmatched text", T("tMiddle"), QString(""), "error", "Unhandled osd position value 'Middle'",
        "MapOsdPositionFromValue");
}

void TestCamCapUtils::osdPositionKeys()
{
    Check(
        [](const QVariant &in) {
            const QString text = in.toString();
            return QVariant(text.startsWith('k') ? CamCapUtils::MapOsdPositionToValue(text.mid(1))
                                                 : CamCapUtils::MapOsdPositionFromValue(text.mid(1)));
        },
        QString());
}

// ---- Digital input and output ----------------------------------------------------------

void TestCamCapUtils::digitalStates_data()
{
    Columns();
    // "n<text>" DI normal state, "t<text>" DI trigger state, "o<text>" DO normal state.
    Row("DI open", T("nOpen circuit"), 0);
    Row("DI grounded", T("nGrounded circuit"), 1);
    // The three mappers have different fallbacks: the DI normal state returns 0, which also means
    // "Open circuit", while the trigger state and the DO normal state return -1.
    Row("DI empty", T("n"), 0, "debug", "DI normal state value is empty", "MapDINormalStateFromValue");
    Row("DI unmatched", T("nclosed"), 0, "error", "Unhandled di normal state value 'closed'",
        "MapDINormalStateFromValue");
    // -1 is a regular result for the text "Unknown" and is silent. Empty and unmatched trigger
    // texts give the same number, but with a line.
    Row("trigger unknown", T("tUnknown"), -1);
    Row("trigger inactive", T("tInactive"), 0);
    Row("trigger active", T("tActive"), 1);
    Row("trigger empty", T("t"), -1, "debug", "DI trigger state value is empty", "MapDITriggerStateFromValue");
    Row("trigger unmatched", T("ton"), -1, "error", "Unhandled di trigger state value 'on'",
        "MapDITriggerStateFromValue");
    Row("DO grounded", T("oGrounded circuit"), 1);
    // An empty DO state is silent, whereas the DI mapper logs an empty text at debug level.
    Row("DO empty, silent", T("o"), -1);
    Row("DO unmatched", T("oopen circuit"), -1, "error", "Unhandled do normal state value 'open circuit'",
        "MapDONormalStateFromValue");
}

void TestCamCapUtils::digitalStates()
{
    // The lambda has no stated return type, so the three mappers must return one and the same
    // type; std::function then converts the result to QVariant for Check.
    Check(
        [](const QVariant &in) {
            const QString text = in.toString();
            const QString rest = text.mid(1);
            if (text.startsWith('n')) {
                return CamCapUtils::MapDINormalStateFromValue(rest);
            }
            return text.startsWith('t') ? CamCapUtils::MapDITriggerStateFromValue(rest)
                                        : CamCapUtils::MapDONormalStateFromValue(rest);
        },
        QString());
}

// ---- Names -----------------------------------------------------------------------------

void TestCamCapUtils::vendorAndModelNames_data()
{
    // These mappers take a vendor and a model and give three names, so the table has its own
    // columns, and the test checks the names without looking at the journal.
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("vendorName");
    QTest::addColumn<QString>("complete");
    QTest::addColumn<QString>("modelName");
    // For ONVIF the model name is replaced by what it offers: "Generic_ONVIF" reads "All
    // functions" and any other model, such as M1, reads "Streaming only". The complete name leaves
    // the model out.
    QTest::newRow("ONVIF full") << "ONVIF"
                                << "Generic_ONVIF"
                                << "[ONVIF]"
                                << "ONVIF"
                                << "All functions";
    QTest::newRow("ONVIF other") << "ONVIF"
                                 << "M1"
                                 << "[ONVIF]"
                                 << "ONVIF"
                                 << "Streaming only";
    // The vendor "User" is shown under another name and, like ONVIF, without the model in the
    // complete name. The model name itself stays as it is.
    QTest::newRow("user defined") << "User"
                                  << "Stream"
                                  << "[User Define]"
                                  << "User Define"
                                  << "Stream";
    QTest::newRow("PSIA") << "PSIA"
                          << "P9"
                          << "[PSIA]"
                          << "PSIA - P9"
                          << "P9";
    // A model is put in brackets when it is "Generic_" followed by its own vendor. The complete
    // name keeps the plain form, "AXIS - Generic_AXIS".
    QTest::newRow("AXIS generic") << "AXIS"
                                  << "Generic_AXIS"
                                  << "AXIS"
                                  << "AXIS - Generic_AXIS"
                                  << "[Generic_AXIS]";
    // Counterpart to the previous row: "Generic_BOSCH" under AXIS names a different vendor, so it
    // gets no brackets.
    QTest::newRow("another vendor's generic model") << "AXIS"
                                                    << "Generic_BOSCH"
                                                    << "AXIS"
                                                    << "AXIS - Generic_BOSCH"
                                                    << "Generic_BOSCH";
    // The special vendors are recognised by exact case. "onvif" is handled as an ordinary vendor:
    // no brackets, and the model is kept in the complete name.
    QTest::newRow("lower-case onvif is a vendor") << "onvif"
                                                  << "Generic_ONVIF"
                                                  << "onvif"
                                                  << "onvif - Generic_ONVIF"
                                                  << "Generic_ONVIF";
}

void TestCamCapUtils::vendorAndModelNames()
{
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QFETCH(QString, vendorName);
    QFETCH(QString, complete);
    QFETCH(QString, modelName);
    QCOMPARE(CamCapUtils::MapVendorDisplayName(vendor), vendorName);
    QCOMPARE(CamCapUtils::GetNameComplete(vendor, model), complete);
    QCOMPARE(CamCapUtils::MapModelDisplayName(vendor, model), modelName);
}

// ---- Language and combo boxes ----------------------------------------------------------

void TestCamCapUtils::textsMatchOnlyTheCurrentLanguage()
{
    // Both texts are taken while English is the active language, so they can later play the part
    // of texts saved before a language change.
    const QString stored = CamCapUtils::MapBitrateCtrl(2);
    const QString storedPosition = CamCapUtils::MapOsdPositionToValue(QStringLiteral("top"));
    // Lives on the stack: the QTranslator destructor removes itself from the application, so a
    // failing comparison that returns early does not leave the second language installed for later
    // tests.
    FixedTranslator other;
    other.texts.insert(QStringLiteral("camera_cbr"), QStringLiteral("Konstant"));
    other.texts.insert(QStringLiteral("camera_cam_param_top"), QStringLiteral("Oben"));
    // Qt asks the translator installed last first, so these two texts now hide the English ones.
    QCoreApplication::installTranslator(&other);

    // The text is looked up at the time of the call: the same value 2 gave "Constant" a few lines
    // earlier.
    QCOMPARE(CamCapUtils::MapBitrateCtrl(2), QStringLiteral("Konstant"));
    QCOMPARE(CamCapUtils::MapBitrateCtrl(QStringLiteral("Konstant")), 2);
    QCOMPARE(CamCapUtils::MapOsdPositionFromValue(QStringLiteral("Oben")), QStringLiteral("top"));
    // Discards anything logged so far, so the count below covers just the two failing conversions.
    m_journal->TakeNewLines();
    // A text stored in the other language takes the unmatched path.
    QCOMPARE(CamCapUtils::MapBitrateCtrl(stored), 0);
    QCOMPARE(CamCapUtils::MapOsdPositionFromValue(storedPosition), QString());
    const QStringList lines = m_journal->TakeNewLines();
    // One line for each of the two stale texts, in the order of the calls.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(QStringLiteral("Unhandled strBitrateCtrl value 'Constant'")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("Unhandled osd position value 'Top'")));
    // Untranslated fixed names do not change.
    QCOMPARE(CamCapUtils::MapRtspProtocol(QStringLiteral("TCP")), 2);

    // Back in English, the matches swap: the stored text gives 2 again and "Konstant" becomes the
    // unmatched one with the fallback 0.
    QCoreApplication::removeTranslator(&other);
    QCOMPARE(CamCapUtils::MapBitrateCtrl(stored), 2);
    QCOMPARE(CamCapUtils::MapBitrateCtrl(QStringLiteral("Konstant")), 0);
}

void TestCamCapUtils::comboBoxFillers()
{
    BorvComboBox box(nullptr);
    // A marker entry that shows whether a filler keeps or clears what is already in the box.
    box.addItem(QStringLiteral("kept"), -1);
    CamCapUtils::LoadMinDuration(&box);
    CamCapUtils::LoadMinDuration(&box);
    // LoadMinDuration appends without clearing. Each call adds five entries, so the marker plus
    // two calls makes 1 + 5 + 5 = 11. Entries 1 to 5 come from the first call and 6 to 10 from the
    // second, which is why both entry 5 and entry 10 stand for 30.
    QCOMPARE(box.count(), 11);
    QCOMPARE(box.itemText(1), QStringLiteral("10"));
    QCOMPARE(box.itemData(5, Qt::UserRole), QVariant(30));
    // The type is checked because a stored "10" would look the same in the list, while code that
    // reads the data expects a number.
    QCOMPARE(box.itemData(6, Qt::UserRole).type(), QVariant::Int);
    QCOMPARE(box.itemText(10), QStringLiteral("30"));

    CamCapUtils::LoadProfile(&box);
    CamCapUtils::LoadProfile(&box);
    // LoadProfile clears the box first: the eleven old entries are gone, the marker included, and
    // calling it twice still leaves three.
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.itemText(0), QStringLiteral("High quality"));
    QCOMPARE(box.itemText(1), QStringLiteral("Balanced"));
    QCOMPARE(box.itemText(2), QStringLiteral("Low bandwidth"));
    for (int i = 0; i < 3; ++i) {
        // The data equals the position in the list, so changing the order of the profiles would
        // change the value that belongs to each name.
        QCOMPARE(box.itemData(i, Qt::UserRole), QVariant(i));
    }
}

// Creates the QApplication that comboBoxFillers needs, since a widget cannot be built without one,
// and then runs the slots of the class.
QTEST_MAIN(TestCamCapUtils)
#include "tst_CamCapUtils.moc"
