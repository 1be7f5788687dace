// The snapshot app's rules without widgets: the preview's auto-hide time and icon size, the size
// texts of the rows, the download file names (hostile camera and file names made plain), the
// pictures of records (strict Base64 of a bounded JPEG), the list's request parameters (a day
// narrowed by the filter's range, paging, the sort rule), the command methods and parameters, the
// buttons of a selection, the auto-update merge plan (new, changed, deleted, another day, another
// sort rule) and the advanced page's size limit and save checks.

#include <QBuffer>
#include <QImage>
#include <QTranslator>
#include <QtTest>

#include <json/json.h>

#include <climits>

#include "apps/snapshot/SnapshotRules.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"

using TestSupport::ParseJsonOk;

namespace {

// Fills a picture with one colour, encodes it as JPEG in memory and returns it as Base64 text, the
// form DecodePicture takes. The pictures rows use it both for a readable picture and as raw
// material for damaged ones, so it must go on writing real JPEG bytes.
QString JpegBase64(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    // The buffer writes straight into bytes, so bytes is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return QString::fromLatin1(bytes.toBase64());
}

// A day entry of the date category: 2024/01/02 00:00 to 24:00 UTC.
const char *const kDayEntry =
    R"({"id": "date-2024/01/02", "category": "date", "entry": "2024/01/02", "from_start": 1704153600,
        "from_end": 1704240000})";
// Unlike kDayEntry it carries no from_start or from_end, so the rows that use it expect no time
// limit to come from the entry.
const char *const kAllEntry = R"({"id": "date--1", "category": "date", "entry": "-1"})";

}  // namespace

// Qt Test runs the private slots. It pairs a test with the slot of the same name plus _data and
// calls the test once per row built there. Each QFETCH finds its column by name, so name and type
// must agree with the addColumn call; a mismatch shows only at run time.
class tst_SnapshotRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void previewHide_data();
    void previewHide();
    void previewIcons_data();
    void previewIcons();
    void sizeText_data();
    void sizeText();
    void fileNames_data();
    void fileNames();
    void pictures_data();
    void pictures();
    void filterParams_data();
    void filterParams();
    void commands_data();
    void commands();
    void selection_data();
    void selection();
    void autoUpdate_data();
    void autoUpdate();
    void advancedLimits_data();
    void advancedLimits();
    void saveChecks_data();
    void saveChecks();

private:
    // A member rather than a local of initTestCase, because installTranslator keeps only the
    // pointer and the translation has to last through all the tests.
    QTranslator m_english;
};

void tst_SnapshotRules::initTestCase()
{
    StrTable::InitStrTable();
    // A failed check here makes Qt Test skip the other tests, so none of them runs without the
    // English texts that the expected strings are written in.
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
}

// Switched off outranks everything and gives 0. Otherwise a time left above 0 outranks the index.
// Indexes 1 to 4 stand for 5 s steps (3 gives 3 * 5000 = 15000), 0 gives 0 and 5 gives -1 for a
// preview that stays open. An index outside 0 to 5 falls back to 15000.
void tst_SnapshotRules::previewHide_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("givenMs");
    QTest::addColumn<int>("expected");
    QTest::newRow("switched off") << false << 3 << 0 << 0;
    QTest::newRow("switched off, time left") << false << 3 << 4000 << 0;
    QTest::newRow("none hides at once") << true << 0 << 0 << 0;
    QTest::newRow("5 s") << true << 1 << 0 << 5000;
    QTest::newRow("10 s") << true << 2 << 0 << 10000;
    QTest::newRow("15 s") << true << 3 << 0 << 15000;
    QTest::newRow("20 s") << true << 4 << 0 << 20000;
    QTest::newRow("until closed") << true << 5 << 0 << -1;
    QTest::newRow("index 6") << true << 6 << 0 << 15000;
    QTest::newRow("index -1") << true << -1 << 0 << 15000;
    QTest::newRow("time left wins") << true << 2 << 3200 << 3200;
    // Index 9 alone would give the fallback of 15000, so 700 shows that the time left is looked at
    // before the index is judged.
    QTest::newRow("time left, unknown index") << true << 9 << 700 << 700;
}

void tst_SnapshotRules::previewHide()
{
    QFETCH(bool, enabled);
    QFETCH(int, index);
    QFETCH(int, givenMs);
    QFETCH(int, expected);
    QCOMPARE(SnapshotRules::PreviewHideMs(enabled, index, givenMs), expected);
}

// The rows sit on the edges of the 146x110 limit that previewIcons passes. Both sides must be
// strictly below it: 145x109 is small, while reaching the limit in width alone or height alone is
// enough for a preview not to be.
void tst_SnapshotRules::previewIcons_data()
{
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<bool>("small");
    QTest::newRow("145x109") << QSize(145, 109) << true;
    QTest::newRow("146x109") << QSize(146, 109) << false;
    QTest::newRow("145x110") << QSize(145, 110) << false;
    QTest::newRow("320x180") << QSize(320, 180) << false;
}

void tst_SnapshotRules::previewIcons()
{
    QFETCH(QSize, preview);
    QFETCH(bool, small);
    QCOMPARE(SnapshotRules::IsSmallPreview(preview, QSize(146, 110)), small);
}

void tst_SnapshotRules::sizeText_data()
{
    QTest::addColumn<int>("bytes");
    // A string literal streamed into a row is stored as a QString, so the text columns are
    // declared QString and not as a character pointer.
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0 Bytes";
    QTest::newRow("1023") << 1023 << "1023 Bytes";
    QTest::newRow("1024") << 1024 << "1 KB";
    // 1536 / 1024 is exactly 1.5 and goes up to 2, while 1535 / 1024 is just under 1.5 and goes
    // down to 1. Together the two rows pin rounding to the nearest whole number.
    QTest::newRow("1536 rounds up") << 1536 << "2 KB";
    QTest::newRow("1535 rounds down") << 1535 << "1 KB";
    // The unit is chosen from the byte count before rounding. 1048575 is one byte short of 1 MB,
    // so it stays in KB and then rounds up to 1024 KB instead of turning into 1 MB.
    QTest::newRow("1048575") << 1048575 << "1024 KB";
    QTest::newRow("1048576") << 1048576 << "1 MB";
    // 2147483647 / 1073741824 is just under 2 and rounds up, so the largest int still gives a
    // sensible text.
    QTest::newRow("largest") << INT_MAX << "2 GB";
    QTest::newRow("negative") << -5 << "-5 Bytes";
}

void tst_SnapshotRules::sizeText()
{
    QFETCH(int, bytes);
    QFETCH(QString, text);
    QCOMPARE(SnapshotRules::FileSizeDisplay(bytes), text);
}

// The expected names are the cleaned camera name, a dash, the time and the tail of the file name.
// The tail starts four characters before the extension or before -Modified: A_001.jpg leaves
// _001.jpg. A name with no such marker, or with fewer than four characters ahead of it, is kept
// whole.
void tst_SnapshotRules::fileNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("camName");
    QTest::addColumn<QString>("expected");
    const QString time = QStringLiteral("20240102-030405");
    QTest::newRow("plain") << "A_001.jpg"
                           << "Cam1"
                           << "Cam1-" + time + "_001.jpg";
    QTest::newRow("edited") << "A_001-Modified.jpg"
                            << "Cam1"
                            << "Cam1-" + time + "_001-Modified.jpg";
    QTest::newRow("no marker") << "picture"
                               << "Cam1"
                               << "Cam1-" + time + "picture";
    QTest::newRow("short before marker") << "ab.jpg"
                                         << "Cam1"
                                         << "Cam1-" + time + "ab.jpg";
    QTest::newRow("separators in the camera") << "A_001.jpg"
                                              << "../../etc/Cam"
                                              << "etcCam-" + time + "_001.jpg";
    // The tail is cut before the cleaning. The four characters ahead of the last dot are a dot,
    // two slashes and the a; dropping the slashes leaves .a.jpg.
    QTest::newRow("separators in the file") << "x/..\\..//a.jpg"
                                            << "Gate"
                                            << "Gate-" + time + ".a.jpg";
    // The line feed and the tab count among the four characters before the dot, so the tail is 0,
    // line feed, tab, 1 and becomes 01 once they are dropped. In the camera name the hex escape
    // ends at the t, which is no hex digit; a letter from a to f there would be read as part of
    // the escape.
    QTest::newRow("control characters")
        << QString::fromUtf8("A_0\n\t1.jpg") << QString::fromUtf8("Ga\x01te\r") << "Gate-" + time + "01.jpg";
}

void tst_SnapshotRules::fileNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, camName);
    QFETCH(QString, expected);
    const QString name = SnapshotRules::GenFileName(fileName, camName, QStringLiteral("20240102-030405"));
    QCOMPARE(name, expected);
    // Checked apart from the expected text, so that a new row with a careless expectation still
    // cannot accept a name that leads into another folder.
    QVERIFY(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1String("..")));
}

void tst_SnapshotRules::pictures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");  // invalid: no picture
    QTest::newRow("320x180 JPEG") << JpegBase64(QSize(320, 180)) << QSize(320, 180);
    QTest::newRow("empty") << QString() << QSize();
    QTest::newRow("not Base64") << "!!!not base64***" << QSize();
    // Valid Base64, so this row gets past the text check and has to be refused because the bytes
    // are no JPEG.
    QTest::newRow("Base64 of text") << QString::fromLatin1(QByteArray("hello world").toBase64()) << QSize();
    // 40 characters are ten whole Base64 groups, or 30 bytes. The text itself is therefore well
    // formed, and the refusal has to come from the incomplete JPEG.
    QTest::newRow("JPEG cut short") << JpegBase64(QSize(64, 48)).left(40) << QSize();
    // A JPEG header announcing 30000 x 30000 pixels, no data: refused from the header alone.
    QByteArray huge = QByteArray::fromBase64(JpegBase64(QSize(8, 8)).toLatin1());
    // Finds the baseline frame header. After the two marker bytes come two bytes of length and one
    // of precision, so the height is at offsets 5 and 6 and the width at 7 and 8, high byte first.
    const int sof = huge.indexOf("\xFF\xC0");
    // indexOf gives -1 when the marker is absent, and the writes below would then land on
    // unrelated bytes. A failure leaves the function before the last row is added.
    QVERIFY(sof > 0);
    // 0x75 and 0x30 make 0x7530, which is 117 * 256 + 48 = 30000. The same pair is written for the
    // height and then for the width.
    huge[sof + 5] = char(0x75);
    huge[sof + 6] = char(0x30);
    huge[sof + 7] = char(0x75);
    huge[sof + 8] = char(0x30);
    QTest::newRow("30000x30000 header") << QString::fromLatin1(huge.toBase64()) << QSize();
}

void tst_SnapshotRules::pictures()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    const QImage image = SnapshotRules::DecodePicture(text.toStdString());
    // Compares both ways: a refused text must give a null image, and a good one must not. A
    // default QSize is invalid, which is how a row says that no picture is expected.
    QCOMPARE(image.isNull(), !size.isValid());
    if (size.isValid()) {
        QCOMPARE(image.size(), size);
    }
}

// A page holds 50 records, so start is page * 50: page 1 gives 50 and page 2 gives 100. A sort
// rule that is not empty is sent with ",asc" appended; an empty one leaves sortInfo out. Other
// members of the committed filter, such as locked or keyword, pass through unchanged.
void tst_SnapshotRules::filterParams_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("sortRule");
    QTest::addColumn<QString>("expected");  // the whole parameter object
    QTest::newRow("nothing, first load") << "{}" << kAllEntry << false << 0 << ""
                                         << R"({"start": 0})";
    QTest::newRow("sort rule and page 2") << "{}" << kAllEntry << false << 2 << "video_time"
                                          << R"({"start": 100, "sortInfo": "video_time,asc"})";
    QTest::newRow("day entry") << "{}" << kDayEntry << false << 0 << "snapshot_time"
                               << R"({"from": 1704153600, "to": 1704240000, "start": 0,
                                      "sortInfo": "snapshot_time,asc"})";
    // The filter's range lies wholly inside the day of 1704153600 to 1704240000, so both of its
    // limits win over the day's.
    QTest::newRow("day narrowed by the filter")
        << R"({"from": 1704200000, "to": 1704210000, "locked": 1})" << kDayEntry << false << 1 << ""
        << R"({"from": 1704200000, "to": 1704210000, "locked": 1, "start": 50})";
    // The later start wins, here the day's 1704153600 over 1704000000. The filter has no end, so
    // the day's end is filled in.
    QTest::newRow("filter starts before the day")
        << R"({"from": 1704000000})" << kDayEntry << false << 0 << ""
        << R"({"from": 1704153600, "to": 1704240000, "start": 0})";
    // The later start, 1704300000, is past the earlier end, 1704240000, so nothing is left of the
    // range. It is sent as 1 to 1 and not left out, which keeps this case distinct from a request
    // without time limits.
    QTest::newRow("filter outside the day")
        << R"({"from": 1704300000, "to": 1704400000})" << kDayEntry << false << 0 << ""
        << R"({"from": 1, "to": 1, "start": 0})";
    // With all set the day entry is ignored. The same filter range that missed the day in the row
    // above now goes out untouched.
    QTest::newRow("all keeps the filter's range")
        << R"({"from": 1704300000, "to": 1704400000, "keyword": "Gate"})" << kDayEntry << true << 0 << ""
        << R"({"from": 1704300000, "to": 1704400000, "keyword": "Gate", "start": 0})";
    QTest::newRow("all entry keeps the filter's range")
        << R"({"from": 1704300000})" << kAllEntry << false << 0 << ""
        << R"({"from": 1704300000, "start": 0})";
    // The category and the day are there, but without an id the entry adds no limits; only the
    // filter and the start remain.
    QTest::newRow("entry without an id")
        << R"({"modified": 2})"
        << R"({"category": "date", "entry": "2024/01/02"})" << false << 0 << ""
        << R"({"modified": 2, "start": 0})";
    QTest::newRow("committed not an object") << "[1, 2]" << kAllEntry << false << 0 << ""
                                             << R"({"start": 0})";
}

void tst_SnapshotRules::filterParams()
{
    QFETCH(QString, committed);
    QFETCH(QString, entry);
    QFETCH(bool, all);
    QFETCH(int, page);
    QFETCH(QString, sortRule);
    QFETCH(QString, expected);
    const Json::Value params =
        SnapshotRules::FilterParams(ParseJsonOk(committed), ParseJsonOk(entry), all, page, sortRule);
    // Both sides are printed by the same writer, which sorts an object's members by name. The
    // order in a row's text therefore does not matter, but a missing or extra member fails the
    // row.
    QCOMPARE(QString::fromStdString(params.toStyledString()),
             QString::fromStdString(ParseJsonOk(expected).toStyledString()));
}

// Commands 0 to 2 act on the selected records and send only their ids. Command 3 sends the whole
// list request plus deleteAllCommand. Commands 4 to 8 send the filter alone, without start, limit
// and sortInfo, so they are not confined to the page on show.
void tst_SnapshotRules::commands_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<bool>("filterActive");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("expected");
    const QString ids = R"({"objList": [{"id": "0:7"}, {"id": "0:9"}]})";
    QTest::newRow("delete selected") << 0 << false << "Delete" << ids;
    QTest::newRow("lock selected") << 1 << true << "Lock" << ids;
    QTest::newRow("unlock selected") << 2 << false << "Unlock" << ids;
    QTest::newRow("delete all") << 3 << false << "DeleteFiltered"
                                << R"({"from": 5, "start": 50, "limit": 50, "sortInfo": "snapshot_time,asc",
                                       "deleteAllCommand": true})";
    // deleteAllCommand is the opposite of filterActive: with a filter in force the command must
    // not claim to delete everything.
    QTest::newRow("delete all filtered") << 3 << true << "DeleteFiltered"
                                         << R"({"from": 5, "start": 50, "limit": 50,
                                                "sortInfo": "snapshot_time,asc", "deleteAllCommand": false})";
    QTest::newRow("lock all") << 4 << false << "LockFiltered"
                              << R"({"from": 5})";
    QTest::newRow("unlock all") << 5 << true << "UnlockFiltered"
                                << R"({"from": 5})";
    QTest::newRow("delete category") << 6 << false << "DeleteFiltered"
                                     << R"({"from": 5})";
    QTest::newRow("lock category") << 7 << false << "LockFiltered"
                                   << R"({"from": 5})";
    QTest::newRow("unlock category") << 8 << false << "UnlockFiltered"
                                     << R"({"from": 5})";
    // An empty method marks a command that sends no request. The test returns before it builds
    // parameters, so the expected text of this row is not compared.
    QTest::newRow("refresh sends nothing") << 9 << false << ""
                                           << R"({"from": 5})";
}

void tst_SnapshotRules::commands()
{
    QFETCH(int, cmd);
    QFETCH(bool, filterActive);
    QFETCH(QString, method);
    QFETCH(QString, expected);
    QCOMPARE(SnapshotRules::CommandMethod(cmd), method);
    if (method.isEmpty()) {
        return;
    }
    const Json::Value params =
        ParseJsonOk(R"({"from": 5, "start": 50, "limit": 50, "sortInfo": "snapshot_time,asc"})");
    // The ids 7 and 9 come back as "0:7" and "0:9" in objList. They are passed for every command,
    // which shows that the commands on all records or on a category leave them out.
    const Json::Value sent =
        SnapshotRules::CommandParams(cmd, SnapshotRules::ObjList({7, 9}), params, filterActive);
    QCOMPARE(QString::fromStdString(sent.toStyledString()),
             QString::fromStdString(ParseJsonOk(expected).toStyledString()));
}

// Delete and lock need at least one unlocked record and unlock needs at least one locked one, each
// with its own right, so a mixed selection enables all three. Download depends only on its right,
// and edit is lost without the view right. An empty selection enables nothing.
void tst_SnapshotRules::selection_data()
{
    QTest::addColumn<QList<bool>>("locked");
    QTest::addColumn<QString>("privileges");  // v c d l r: the operations allowed
    QTest::addColumn<QString>("enabled");     // e d x l u: edit, download, delete, lock, unlock
    QTest::newRow("nothing selected") << QList<bool>() << "vcdlr"
                                      << "";
    QTest::newRow("one unlocked") << QList<bool>{false} << "vcdlr"
                                  << "edxl";
    QTest::newRow("all locked") << QList<bool>{true, true} << "vcdlr"
                                << "edu";
    QTest::newRow("mixed") << QList<bool>{true, false} << "vcdlr"
                           << "edxlu";
    QTest::newRow("no lock right") << QList<bool>{true, false} << "vcdr"
                                   << "edx";
    QTest::newRow("no delete right") << QList<bool>{false} << "vcdl"
                                     << "edl";
    QTest::newRow("no download right") << QList<bool>{false} << "vclr"
                                       << "exl";
    QTest::newRow("no view right") << QList<bool>{false} << "cdlr"
                                   << "dxl";
}

void tst_SnapshotRules::selection()
{
    QFETCH(QList<bool>, locked);
    QFETCH(QString, privileges);
    QFETCH(QString, enabled);
    SnapshotRules::Privileges rights;
    rights.view = privileges.contains(QLatin1Char('v'));
    rights.change = privileges.contains(QLatin1Char('c'));
    rights.download = privileges.contains(QLatin1Char('d'));
    rights.lock = privileges.contains(QLatin1Char('l'));
    rights.remove = privileges.contains(QLatin1Char('r'));
    const SnapshotRules::SelectionState state = SnapshotRules::Selection(locked, rights);
    // The letters are added in the fixed order e, d, x, l, u, and the expected strings have to
    // keep that order since they are compared as text.
    QString got;
    got += state.edit ? "e" : "";
    got += state.download ? "d" : "";
    got += state.deleteSelected ? "x" : "";
    got += state.lockSelected ? "l" : "";
    got += state.unlockSelected ? "u" : "";
    QCOMPARE(got, enabled);
}

// A record counts only if its update_time is above the last one, 500. A held record is then listed
// in refill by its index in data; one not held is listed in added if its createdTm fits the entry.
// Additions, deletions and a changed sort rule ask for a refresh, a refill alone does not.
void tst_SnapshotRules::autoUpdate_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("sortRule");
    QTest::addColumn<QString>("refill");  // indexes into "data", comma-joined
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("newest");
    QTest::addColumn<bool>("refresh");
    // The page holds 0_101 and 0_102; the last update time is 500.
    QTest::newRow("changed held record") << R"({"data": [{"recordId": "0_101", "update_time": 600,
                                                "createdTm": 1704160000}], "sortInfo": "snapshot_time,asc"})"
                                         << kDayEntry << "snapshot_time"
                                         << "0"
                                         << "" << 600 << false;
    // 500 is not above 500, so the held record is left alone, and 400 keeps out 0_150 although it
    // was created within the day. The newest time is the largest stamp in the reply, here 500.
    QTest::newRow("unchanged stamp ignored")
        << R"({"data": [{"recordId": "0_101", "update_time": 500}, {"recordId": "0_150", "update_time": 400,
               "createdTm": 1704160000}]})"
        << kDayEntry << "snapshot_time"
        << ""
        << "" << 500 << false;
    QTest::newRow("new record of the day")
        << R"({"data": [{"recordId": "0_150", "update_time": 700, "createdTm": 1704160000}]})" << kDayEntry
        << "snapshot_time"
        << ""
        << "0_150" << 700 << true;
    // 1704300000 is after the day's end of 1704240000, so the record is not added. Its stamp still
    // moves the newest time on to 700.
    QTest::newRow("new record of another day")
        << R"({"data": [{"recordId": "0_151", "update_time": 700, "createdTm": 1704300000}]})" << kDayEntry
        << "snapshot_time"
        << ""
        << "" << 700 << false;
    QTest::newRow("new record, all entry")
        << R"({"data": [{"recordId": "0_151", "update_time": 700, "createdTm": 1704300000}]})" << kAllEntry
        << "snapshot_time"
        << ""
        << "0_151" << 700 << true;
    // With no records in data the newest time is 0, not the 500 passed in.
    QTest::newRow("deleted record") << R"({"data": [], "auInfo": {"deleteByRecordId": {"data": ["0_102"]}}})"
                                    << kDayEntry << "snapshot_time"
                                    << ""
                                    << "" << 0 << true;
    // A reply without sortInfo counts as sorted by snapshot_time. That differs from video_time and
    // asks for a refresh, while the rows under snapshot_time that also lack it do not.
    QTest::newRow("no sortInfo under video_time") << R"({"data": []})" << kDayEntry << "video_time"
                                                  << ""
                                                  << "" << 0 << true;
    QTest::newRow("sort rule changed")
        << R"({"data": [], "sortInfo": "video_time,asc"})" << kDayEntry << "snapshot_time"
        << ""
        << "" << 0 << true;
    // Wrong types are passed over and not converted: the bare 7 is no record, the text "900" does
    // not count as a stamp, so the newest time stays 0, and a sortInfo of 3 is treated like a
    // missing one.
    QTest::newRow("members of other types")
        << R"({"data": [7, {"recordId": 101, "update_time": "900"}], "auInfo": {"deleteByRecordId": []},
               "sortInfo": 3})"
        << kDayEntry << "snapshot_time"
        << ""
        << "" << 0 << false;
    QTest::newRow("data not an array") << R"({"data": {"recordId": "0_101"}})" << kDayEntry << "snapshot_time"
                                       << ""
                                       << "" << 0 << false;
}

void tst_SnapshotRules::autoUpdate()
{
    QFETCH(QString, reply);
    QFETCH(QString, entry);
    QFETCH(QString, sortRule);
    QFETCH(QString, refill);
    QFETCH(QString, added);
    QFETCH(int, newest);
    QFETCH(bool, refresh);
    const QStringList held{QStringLiteral("0_101"), QStringLiteral("0_102")};
    // The plan learns which records the page holds only through this callback, so the test can
    // stand in for the page with a plain list of ids.
    const SnapshotRules::UpdatePlan plan = SnapshotRules::PlanUpdate(
        ParseJsonOk(reply), [&](const QString &id) { return held.contains(id); }, ParseJsonOk(entry),
        QStringLiteral("date"), 500, sortRule);
    QStringList refilled;
    for (int index : plan.refill) {
        refilled << QString::number(index);
    }
    QCOMPARE(refilled.join(QLatin1Char(',')), refill);
    QCOMPARE(plan.added.join(QLatin1Char(',')), added);
    QCOMPARE(plan.newestUpdate, newest);
    QCOMPARE(plan.refresh, refresh);
}

// The limit is the volume's GB * 1024, with anything below 1 GB raised to 1 GB.
void tst_SnapshotRules::advancedLimits_data()
{
    QTest::addColumn<int>("volSpaceGB");
    QTest::addColumn<int>("maxMb");
    QTest::newRow("missing or 0") << 0 << 1024;
    QTest::newRow("negative") << -3 << 1024;
    QTest::newRow("1") << 1 << 1024;
    QTest::newRow("2") << 2 << 2048;
    // Evaluated from left to right: 2147483647 / 1024 is 2097151, and times 1024 that is
    // 2147482624, the largest whole number of GB whose MB count fits an int.
    QTest::newRow("huge stays an int") << INT_MAX << INT_MAX / 1024 * 1024;
}

void tst_SnapshotRules::advancedLimits()
{
    QFETCH(int, volSpaceGB);
    QFETCH(int, maxMb);
    QCOMPARE(SnapshotRules::SizeLimitMaxMb(volSpaceGB), maxMb);
}

// A missing folder blocks the save whether or not anything changed. An invalid size or number of
// days blocks it only while its own box is checked. Only when nothing blocks does it matter
// whether there is a change to save.
void tst_SnapshotRules::saveChecks_data()
{
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("sizeValid");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("sizeChecked");
    QTest::addColumn<bool>("daysChecked");
    QTest::addColumn<bool>("daysValid");
    QTest::addColumn<int>("expected");
    using R = SnapshotRules;
    QTest::newRow("nothing changed") << false << true << true << false << false << true
                                     << int(R::SAVE_NO_CHANGE);
    // Although nothing is marked as changed, the result is SAVE_GO and not SAVE_NO_CHANGE: an
    // invalid size in a switched-off field still lets the save go ahead.
    QTest::newRow("unchanged, size invalid but off")
        << false << false << true << false << false << true << int(R::SAVE_GO);
    QTest::newRow("unchanged, size invalid and on")
        << false << false << true << true << false << true << int(R::SAVE_INVALID);
    QTest::newRow("no folder") << true << true << false << false << false << true << int(R::SAVE_INVALID);
    QTest::newRow("unchanged, no folder")
        << false << true << false << false << false << true << int(R::SAVE_INVALID);
    QTest::newRow("days invalid and on")
        << true << true << true << false << true << false << int(R::SAVE_INVALID);
    QTest::newRow("days invalid but off")
        << true << true << true << false << false << false << int(R::SAVE_GO);
    QTest::newRow("changed and valid") << true << true << true << true << true << true << int(R::SAVE_GO);
}

void tst_SnapshotRules::saveChecks()
{
    QFETCH(bool, dirty);
    QFETCH(bool, sizeValid);
    QFETCH(bool, folder);
    QFETCH(bool, sizeChecked);
    QFETCH(bool, daysChecked);
    QFETCH(bool, daysValid);
    QFETCH(int, expected);
    // The result is cast because the column holds an int, and QCOMPARE wants the same type on both
    // sides.
    QCOMPARE(int(SnapshotRules::CheckSave(dirty, sizeValid, folder, sizeChecked, daysChecked, daysValid)),
             expected);
}

// Starts a QCoreApplication without a GUI, which is enough because QImage needs no window system.
// Code that creates widgets or pixmaps could not be tested under this main.
QTEST_GUILESS_MAIN(tst_SnapshotRules)
#include "tst_SnapshotRules.moc"
