// The system log's rules without a server: the link part of an event text and whether it is
// clickable, the request part of a category entry (a day's overlap with the filter's range, a
// level, a server, the entry for all, an entry of the wrong form), where a pushed record belongs
// (in both lists alike when no entry is chosen, or one of another form),
// the count reply's rule, the entry order, the detail kinds of log type codes, the download
// size, and the task list reader of the analytics collector. The event log's: its rows and roles
// from records (missing members), where a pushed event belongs and whether a push reloads the
// page, its count rule, and the recording choice of a played event (valid recordings, seek
// offsets, the first deleted one, port pairings). The Rules tab's log categories and titles per
// server log group, its type texts per key, and the record keys of a GetSetting reply (order,
// odd members, a reply of another shape).

#include <QStandardItemModel>
#include <QTranslator>
#include <QtTest>

#include <json/json.h>

#include <algorithm>

#include "apps/log/LogAdvancedWidget.h"
#include "apps/log/LogDelegate.h"
#include "apps/log/LogDetailWin.h"
#include "apps/log/LogEventLogWidget.h"
#include "apps/log/LogListWidget.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "widget/category/QvaTaskCmsGetter.h"

using TestSupport::ParseJsonOk;

// Qt Test finds the private slots by name through the meta object and runs them in declaration
// order. A slot with a _data partner runs once per row of the table that partner fills, and
// fetches the row's values by column name. The functions under test are static, so no widget or
// server connection is built: the inputs are JSON texts parsed by ParseJsonOk, and the results are
// compared with the row. The one state the tests share is the installed English translator, on
// which the expected titles and texts depend.
class tst_LogListRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot once before the tests, by its reserved name; if it fails, none of
    // the tests run.
    void initTestCase();
    // The _data suffix ties a table to its test. Renaming one of the two alone breaks the pair,
    // and the test would then run without the rows it fetches.
    void rulesCategories_data();
    void rulesCategories();
    void rulesTypeTexts_data();
    void rulesTypeTexts();
    void rulesRecordKeys();
    void linkSplitting_data();
    void linkSplitting();
    void entryParams_data();
    void entryParams();
    void recordInEntry_data();
    void recordInEntry();
    void recordWithoutEntry_data();
    void recordWithoutEntry();
    void pushWithoutEntry_data();
    void pushWithoutEntry();
    void countRule_data();
    void countRule();
    void entryOrder_data();
    void entryOrder();
    void detailKinds_data();
    void detailKinds();
    void downloadSize();
    void taskListReader_data();
    void taskListReader();
    void eventRow_data();
    void eventRow();
    void eventInEntry_data();
    void eventInEntry();
    void eventPush_data();
    void eventPush();
    void eventCountRule_data();
    void eventCountRule();
    void validRecording_data();
    void validRecording();
    void offsetSec_data();
    void offsetSec();
    void pickRecording_data();
    void pickRecording();
    void pairing_data();
    void pairing();

private:
    // A member and not a local in initTestCase, because installTranslator takes no ownership: the
    // object has to live as long as the texts are looked up.
    QTranslator m_english;
};

void tst_LogListRules::initTestCase()
{
    StrTable::InitStrTable();
    // The catalogue is read from the Qt resources, so it has to be linked into the test program. A
    // failed load ends here, before tests compare English titles with untranslated texts.
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
}

// One table serves three functions: SplitLink gives linked, prefix, link and suffix,
// IsClickableLink judges the link text alone, and PlainText gives the text with the first pair of
// markers removed. Without a complete pair the whole text is expected in prefix, with link and
// suffix empty.
void tst_LogListRules::linkSplitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<QString>("plain");
    QTest::newRow("name link") << "User deleted {^%}layouts{%^} today." << true << "User deleted " << "layouts"
                               << " today." << true << "User deleted layouts today.";
    // With the next two rows this shows that a number is judged by its value: 999 and -5 open,
    // while 1234 is still split out as a link but is not clickable.
    QTest::newRow("999 opens") << "Locked {^%}999{%^} files" << true << "Locked " << "999" << " files" << true
                               << "Locked 999 files";
    QTest::newRow("1234 is plain") << "Reached {^%}1234{%^} GB" << true << "Reached " << "1234" << " GB" << false
                                   << "Reached 1234 GB";
    QTest::newRow("negative number opens") << "{^%}-5{%^}" << true << "" << "-5" << "" << true << "-5";
    // The unmatched marker stays in the text, in prefix and in the plain form alike. The empty
    // link still counts as clickable, so clickability alone does not tell that a text has a link;
    // the result of SplitLink does.
    QTest::newRow("opening marker alone") << "Input {^% changed" << false << "Input {^% changed" << "" << ""
                                          << true << "Input {^% changed";
    // Both markers are present but in the wrong order, so searching for each one on its own would
    // not be enough; the closing marker has to follow the opening one.
    QTest::newRow("closing before opening") << "a {%^} b {^%} c" << false << "a {%^} b {^%} c" << "" << "" << true
                                            << "a {%^} b {^%} c";
    // The second pair is left as raw text in suffix, and PlainText keeps its markers too.
    QTest::newRow("first pair only") << "{^%}one{%^} and {^%}two{%^}" << true << "" << "one" << " and {^%}two{%^}"
                                     << true << "one and {^%}two{%^}";
    // An empty link is still a link: the result is true and the text is divided into "x" and "y",
    // in contrast to the rows without a pair, where nothing is divided.
    QTest::newRow("empty link") << "x{^%}{%^}y" << true << "x" << "" << "y" << true << "xy";
    QTest::newRow("no markup") << "Camera disconnected." << false << "Camera disconnected." << "" << "" << true
                               << "Camera disconnected.";
}

void tst_LogListRules::linkSplitting()
{
    QFETCH(QString, text);
    QFETCH(bool, linked);
    QFETCH(QString, prefix);
    QFETCH(QString, link);
    QFETCH(QString, suffix);
    QFETCH(bool, clickable);
    QFETCH(QString, plain);
    LogDelegate::LinkParts parts;
    // The parts are compared after a false result as well, so SplitLink has to fill prefix even
    // when it finds no link.
    QCOMPARE(LogDelegate::SplitLink(text, parts), linked);
    QCOMPARE(parts.prefix, prefix);
    QCOMPARE(parts.link, link);
    QCOMPARE(parts.suffix, suffix);
    QCOMPARE(LogDelegate::IsClickableLink(link), clickable);
    QCOMPARE(LogDelegate::PlainText(text), plain);
}

// The columns hold the request before the merge, the chosen category entry, and the request
// expected after it.
void tst_LogListRules::entryParams_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    const QString day = R"({"category": "date", "entry": "2026/03/10", "count": 4, "id": "x",
                            "from_start": 1000, "from_end": 2000})";
    // A bound of 0 in the filter means open, so the day's own range of 1000 to 2000 is taken
    // whole.
    QTest::newRow("day, open filter") << R"({"from": 0, "to": 0})" << day << R"({"from": 1000, "to": 2000})";
    // The later start and the earlier end win: max(1500, 1000) gives 1500, and the open end gives
    // way to the day's 2000.
    QTest::newRow("day inside the filter") << R"({"from": 1500, "to": 0})" << day << R"({"from": 1500, "to": 2000})";
    // The filter's 3000 to 4000 and the day's 1000 to 2000 share nothing. The result is 1 to 1 and
    // not 0 to 0, since zeros stand for open bounds and would ask for the whole log.
    QTest::newRow("day outside the filter") << R"({"from": 3000, "to": 4000})" << day << R"({"from": 1, "to": 1})";
    // The entry's key is a text but goes into the request as a number, replacing the empty text
    // that stood there.
    QTest::newRow("level") << R"({"level": ""})" << R"({"category": "log_type", "entry": "3", "count": 1})"
                           << R"({"level": 3})";
    QTest::newRow("server") << R"({"crvId": -1})" << R"({"category": "server", "entry": "5", "count": 2})"
                            << R"({"crvId": 5})";
    // The key "-1" is the entry for all. It leaves the request alone whatever the category, here a
    // date entry without a range.
    QTest::newRow("all entry adds nothing") << R"({"from": 7})" << R"({"category": "date", "entry": "-1", "count": 9})"
                                            << R"({"from": 7})";
    // A count that is a text makes the whole entry invalid, so its level is not taken over
    // although "3" itself could be read.
    QTest::newRow("count of another type") << R"({"from": 7})"
                                           << R"({"category": "log_type", "entry": "3", "count": "9"})"
                                           << R"({"from": 7})";
    QTest::newRow("null entry") << R"({"level": ""})" << "null" << R"({"level": ""})";
}

void tst_LogListRules::entryParams()
{
    QFETCH(QString, params);
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    // GetParamsFromEntry changes its second argument in place, so the parsed request is both input
    // and result.
    Json::Value merged = ParseJsonOk(params);
    LogListWidget::GetParamsFromEntry(ParseJsonOk(entry), merged);
    // Both sides go through the same writer, so spacing and member order in the row's text do not
    // matter, while a number and a text of the same digits still differ.
    QCOMPARE(VTRYJson::Write(merged, true), VTRYJson::Write(ParseJsonOk(expected), true));
}

void tst_LogListRules::recordInEntry_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("inside");
    // The day is a half-open range: 1000 belongs to it and 2000 does not, so a record on the
    // border of two days falls into one of them only.
    const QString day = R"({"entry": "d", "from_start": 1000, "from_end": 2000})";
    QTest::newRow("day start") << "date" << R"({"time": 1000})" << day << true;
    QTest::newRow("day end excluded") << "date" << R"({"time": 2000})" << day << false;
    // 1500 would lie inside the day as a number; as a text it is not converted and the record
    // stays outside.
    QTest::newRow("time as text") << "date" << R"({"time": "1500"})" << day << false;
    QTest::newRow("level") << "log_type" << R"({"type": 2})" << R"({"entry": "2", "item_id": 2})" << true;
    QTest::newRow("other level") << "log_type" << R"({"type": 3})" << R"({"entry": "2", "item_id": 2})" << false;
    QTest::newRow("server") << "server" << R"({"crvId": 3})" << R"({"entry": "3"})" << true;
    QTest::newRow("other server") << "server" << R"({"crvId": 5})" << R"({"entry": "3"})" << false;
    // The level 3 matches no "-1"; the entry for all takes the record without comparing it.
    QTest::newRow("all entry") << "log_type" << R"({"type": 3})" << R"({"entry": "-1"})" << true;
    // An array holding a time within the day is still no record.
    QTest::newRow("record not an object") << "date" << "[1000]" << day << false;
}

void tst_LogListRules::recordInEntry()
{
    QFETCH(QString, categ);
    QFETCH(QString, record);
    QFETCH(QString, entry);
    QFETCH(bool, inside);
    QCOMPARE(LogListWidget::IsRecordInEntry(ParseJsonOk(record), ParseJsonOk(entry), categ), inside);
}

// Both lists alike: no entry chosen (the frame's entry null, or of another form) means the page
// holds every record of the filter, so a new record lies in it; a record without a server is the
// host's. A record that is no object lies nowhere.
void tst_LogListRules::recordWithoutEntry_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("inside");
    // The rows are built once per list, and the list's name goes into the row name, so a failure
    // tells which list broke.
    for (const char *list : {"system", "event"}) {
        // The two lists read a record's time from different members. With the wrong name, the
        // record would have no time for the list under test.
        const QString time = QLatin1String(list) == QLatin1String("system") ? "time" : "start_time";
        const QString record = QString(R"({"%1": 1000, "crvId": 3})").arg(time);
        // The return type is spelled out as a reference because the values have to be streamed
        // into the table's own row; a plain auto return would try to copy the QTestData.
        const auto row = [list](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(list, name)));
        };
        row("no entry chosen") << list << "date" << record << "null" << true;
        row("no entry, by level") << list << "log_type" << record << "null" << true;
        row("no entry, by server") << list << "server" << record << "null" << true;
        // An entry of another JSON type counts as no entry chosen, so it must be sorted out before
        // members are read from it.
        row("entry an array") << list << "date" << record << "[1]" << true;
        row("entry a number") << list << "server" << record << "3" << true;
        // The record's 1000 lies outside the range 0 to 10, yet it is expected inside: without the
        // "entry" member the range is not looked at.
        row("entry without its key") << list << "date" << record << R"({"from_start": 0, "from_end": 10})" << true;
        // The form of the record matters even when no entry is chosen; a null entry does not let
        // an array through.
        row("record not an object") << list << "date" << "[1000]" << "null" << false;
        // A missing crvId reads as 0, which matches the entry "0" here and fails against "3" in
        // the next row.
        row("record without a server, host entry") << list << "server" << "{}" << R"({"entry": "0"})" << true;
        row("record without a server, other entry") << list << "server" << "{}" << R"({"entry": "3"})" << false;
    }
}

void tst_LogListRules::recordWithoutEntry()
{
    QFETCH(QString, list);
    QFETCH(QString, categ);
    QFETCH(QString, record);
    QFETCH(QString, entry);
    QFETCH(bool, inside);
    const Json::Value r = ParseJsonOk(record);
    const Json::Value e = ParseJsonOk(entry);
    // Both classes have a function of the same name and argument order; the list column chooses
    // which one judges the row.
    const bool in = list == QLatin1String("system") ? LogListWidget::IsRecordInEntry(r, e, categ)
                                                     : LogEventLogWidget::IsRecordInEntry(r, e, categ);
    QCOMPARE(in, inside);
}

// A pushed record with no entry chosen reloads the page of either list.
void tst_LogListRules::pushWithoutEntry_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("reload");
    for (const char *list : {"system", "event"}) {
        const auto row = [list](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(list, name)));
        };
        row("no entry chosen") << list << "null" << true;
        row("entry of another form") << list << "[]" << true;
        // The pushed record of the test has the time 1500, which is outside 5000 to 6000, so the
        // page shown is not affected.
        row("another day") << list << R"({"entry": "d", "from_start": 5000, "from_end": 6000})" << false;
    }
}

void tst_LogListRules::pushWithoutEntry()
{
    QFETCH(QString, list);
    QFETCH(QString, entry);
    QFETCH(bool, reload);
    const Json::Value e = ParseJsonOk(entry);
    if (list == QLatin1String("system")) {
        // Starts as false, so the rows without a reload pass only if PushTouchesEntry sets it to
        // true itself.
        bool outside = false;
        // The records sit two levels deep: "log" is an array of elements, and an element is in
        // turn an array of records.
        QCOMPARE(LogListWidget::PushTouchesEntry(ParseJsonOk(R"({"log": [[{"time": 1500, "id": 9}]]})"), e,
                                                 QStringLiteral("date"), outside),
                 reload);
        // For a single pushed record the flag is the opposite of the reload: it lies either in the
        // entry shown or outside it.
        QCOMPARE(outside, !reload);
    } else {
        // The event log's function has no outside flag and reads "eventlog" and "start_time" in
        // place of "log" and "time".
        QCOMPARE(LogEventLogWidget::PushTouchesEntry(ParseJsonOk(R"({"eventlog": [[{"start_time": 1500, "id": 9}]]})"),
                                                     e, QStringLiteral("date")),
                 reload);
    }
}

void tst_LogListRules::countRule_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("valid");
    // Under "date" the key "-1" holds a plain number, while a day holds an object with its own
    // "-1", "am" and "pm". The rule has to allow both forms side by side.
    QTest::newRow("date and levels") << "date"
                                     << R"({"date": {"-1": 3, "2026/03/10": {"-1": 3, "am": 1, "pm": 2}},
                                           "log_type": {"-1": 3, "1": 2, "3": 1}, "total": 3})"
                                     << true;
    // The category asked for is log_type, but the fault is in the date part: a reply for either
    // category is checked in both parts.
    QTest::newRow("day without halves") << "log_type" << R"({"date": {"-1": 3, "2026/03/10": {"-1": 3}},
                                                             "log_type": {"-1": 3}})"
                                        << false;
    // The reverse case: a level count given as a text makes the reply invalid although the
    // category is date.
    QTest::newRow("level count as text") << "date" << R"({"date": {"-1": 0}, "log_type": {"-1": 1, "2": "1"}})"
                                         << false;
    QTest::newRow("servers") << "server" << R"({"server": {"-1": 3, "0": 2, "3": 1}, "total": 3})" << true;
    QTest::newRow("server count as text") << "server" << R"({"server": {"3": "1"}})" << false;
    // The form used for no counts has to pass the same rule as a reply. It is written out and
    // parsed again because the column holds texts; c_str() gives the stream a type QString can be
    // built from.
    QTest::newRow("empty form passes") << "date" << VTRYJson::Write(LogListWidget::EmptyCateg(), true).c_str() << true;
}

void tst_LogListRules::countRule()
{
    QFETCH(QString, categ);
    QFETCH(QString, reply);
    QFETCH(bool, valid);
    // Validate returns 0 for a match. The test checks only zero against non-zero, not which code a
    // mismatch gives.
    QCOMPARE(VTRYJson::Validate(LogListWidget::CategRule(categ), ParseJsonOk(reply)) == 0, valid);
}

void tst_LogListRules::entryOrder_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("sorted");
    // The order is not numeric: 1 and 2 come first, and 0 ends up behind 3.
    QTest::newRow("levels: information, warning, then the rest") << "log_type" << QStringList{"3", "2", "1", "0"}
                                                                 << QStringList{"1", "2", "3", "0"};
    // The month and day are padded with zeros, so descending text order is also descending date
    // order.
    QTest::newRow("days newest first") << "date" << QStringList{"2026/03/08", "2026/03/10", "2026/03/09"}
                                       << QStringList{"2026/03/10", "2026/03/09", "2026/03/08"};
    // Compared as texts, "12" would come before "3"; the expected order 0, 3, 12 needs a
    // comparison by number.
    QTest::newRow("servers by id") << "server" << QStringList{"12", "3", "0"} << QStringList{"0", "3", "12"};
}

void tst_LogListRules::entryOrder()
{
    QFETCH(QString, categ);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, sorted);
    // The comparison works on std::string keys, which is why the row's texts are converted before
    // the sort and back after it.
    const auto less = LogListWidget::CompareFor(categ);
    std::vector<std::string> items;
    for (const QString &key : keys) {
        items.push_back(key.toStdString());
    }
    // A stable sort keeps keys that compare equal in input order, so the outcome does not depend
    // on the library's sorting method. The comparison still has to be a strict ordering, false for
    // equal keys.
    std::stable_sort(items.begin(), items.end(), less);
    QStringList out;
    for (const std::string &item : items) {
        out << QString::fromStdString(item);
    }
    QCOMPARE(out, sorted);
}

// The row takes a log type code to its kind, and from the kind to the window's form and title.
void tst_LogListRules::detailKinds_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("files");
    QTest::addColumn<QString>("title");
    QTest::newRow("locked snapshots") << 0x1330015e << 1 << false << "Log of locked snapshot files";
    QTest::newRow("locked live view files") << 0x1330016d << 2 << true << "Log of locked live view files";
    QTest::newRow("deleted layouts") << 0x13300166 << 5 << false << "Log of deleted live view layouts";
    QTest::newRow("deleted snapshots") << 0x1330009c << 7 << false << "Snapshot deletion logs";
    QTest::newRow("deleted recordings") << 0x1330017d << 8 << true << "Log of deleted recording files";
    // This code shares kind 8 with 0x1330017d, so several codes can lead to one kind.
    QTest::newRow("deleted recordings, last code") << 0x1330018a << 8 << true << "Log of deleted recording files";
    // 0x13300181 lies between the two codes of kind 8 above and still gives 0, so the kind cannot
    // come from a plain range check. Kind 0 then behaves as a files kind with the title of the
    // deleted recordings.
    QTest::newRow("unknown code") << 0x13300181 << 0 << true << "Log of deleted recording files";
}

void tst_LogListRules::detailKinds()
{
    QFETCH(int, code);
    QFETCH(int, kind);
    QFETCH(bool, files);
    QFETCH(QString, title);
    QCOMPARE(LogDetailWin::KindOfLogType(code), kind);
    // The later two functions get the kind from the row and not from KindOfLogType, so they are
    // tested on their own.
    QCOMPARE(LogDetailWin::IsFilesKind(kind), files);
    QCOMPARE(LogDetailWin::KindTitle(kind), title);
}

void tst_LogListRules::downloadSize()
{
    QCOMPARE(LogListWidget::DownloadSize(0), qint64(0));
    // The values fit count * 1024 / 10, cut to a whole number: 7 * 1024 is 7168, and a tenth of it
    // is 716.8, so 716.
    QCOMPARE(LogListWidget::DownloadSize(7), qint64(716));
    // 64-bit arithmetic: a count whose product with 1024 leaves the int range.
    QCOMPARE(LogListWidget::DownloadSize(3000000), qint64(307200000));
    // The event log is expected to use the same measure: 30000 * 1024 / 10 is 3072000.
    QCOMPARE(LogEventLogWidget::DownloadSize(30000), qint64(3072000));
}

void tst_LogListRules::taskListReader_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("tasks") << R"({"task": [{"id": 81, "name": "Bay"}, {"id": 82, "name": "Fence"}]})"
                           << QStringList{"81:Bay", "82:Fence"};
    // The two faults are treated differently: a task whose id is a text is dropped, while one
    // without a name stays with an empty name, giving "2:".
    QTest::newRow("id of another type skipped") << R"({"task": [{"id": "81", "name": "Bay"}, {"id": 2}]})"
                                                << QStringList{"2:"};
    QTest::newRow("task list not an array") << R"({"task": {"id": 1}})" << QStringList{};
    QTest::newRow("data not an object") << "[1, 2]" << QStringList{};
}

void tst_LogListRules::taskListReader()
{
    QFETCH(QString, data);
    QFETCH(QStringList, names);
    QStringList out;
    // A task is a pair with the name first and the id second; the test turns them round to
    // "id:name". Comparing the lists also checks that the reply's order is kept.
    for (const auto &task : QvaTaskCmsGetter::ReadTasks(ParseJsonOk(data))) {
        out << QStringLiteral("%1:%2").arg(task.second).arg(task.first);
    }
    QCOMPARE(out, names);
}

// ---- The event log -----------------------------------------------------------------------------------

void tst_LogListRules::eventRow_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("texts");     // columns 0, 1 and 4
    QTest::addColumn<QList<int>>("roles");      // device type, id, server, port, time, paired camera
    // The key joins the server and the record id, as in "3_4" for record 4 of server 3, so records
    // with the same id on different servers stay apart.
    QTest::addColumn<QString>("key");
    QTest::newRow("camera") << R"({"id": 4, "crvId": 3, "description": "Motion", "device_id": 7, "device_item_id": 0,
        "device_name": "Dock", "device_type": 1, "start_time": 1000, "paired_cam_id": 0, "paired_cam_crvid": 0})"
                            << QStringList{"Camera", "Dock", "Motion"} << QList<int>{1, 7, 3, 0, 1000, 0} << "3_4";
    // The module's device_item_id of 2 is expected in the port role, and the paired camera, which
    // the record lacks, reads as 0.
    QTest::newRow("I/O module") << R"({"id": 5, "crvId": 0, "device_type": 16, "device_id": 21, "device_item_id": 2,
        "device_name": "IO", "description": "DI", "start_time": 9})"
                                << QStringList{"I/O Module", "IO", "DI"} << QList<int>{16, 21, 0, 2, 9, 0} << "0_5";
    // Without crvId the server is 0 in both the role and the key. The missing name and description
    // give empty texts, not a missing row.
    QTest::newRow("analytics task") << R"({"id": 6, "device_type": 1024, "device_id": 71, "paired_cam_id": 1})"
                                    << QStringList{"Neuravue", "", ""} << QList<int>{1024, 71, 0, 0, 0, 1} << "0_6";
    // Only the shown text falls back to "Camera"; the role keeps the record's own type 8.
    QTest::newRow("other kind shows as camera") << R"({"id": 7, "device_type": 8})"
                                                << QStringList{"Camera", "", ""} << QList<int>{8, 0, 0, 0, 0, 0}
                                                << "0_7";
    // Texts are not converted to numbers: "16" reads as 0, so the row shows "Camera" and not "I/O
    // Module", and the id "7" gives the key "0_0".
    QTest::newRow("members of other types") << R"({"id": "7", "device_type": "16", "device_name": 5,
        "start_time": "1000", "description": ["x"]})"
                                            << QStringList{"Camera", "", ""} << QList<int>{0, 0, 0, 0, 0, 0} << "0_0";
    // Even an array yields a full row of defaults, so the caller always gets something it can
    // append.
    QTest::newRow("no object") << "[1, 2]" << QStringList{"Camera", "", ""} << QList<int>{0, 0, 0, 0, 0, 0} << "0_0";
}

void tst_LogListRules::eventRow()
{
    QFETCH(QString, record);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, roles);
    QFETCH(QString, key);
    // The model starts with five columns. Appending a longer row would widen it, which the check
    // of columnCount below would catch. The model takes over the items of the row.
    QStandardItemModel model(0, 5);
    model.appendRow(LogEventLogWidget::MakeRow(ParseJsonOk(record), false));
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.index(0, 0).data().toString(), texts.at(0));
    QCOMPARE(model.index(0, 1).data().toString(), texts.at(1));
    QCOMPARE(model.index(0, 4).data().toString(), texts.at(2));
    // The roles are read from the description column, so code that needs a row's data has to look
    // there and not in the column that was clicked.
    const QModelIndex desc = model.index(0, LogEventLogWidget::COL_DESC);
    // This order has to match the order of the numbers in the "roles" column, since the loop pairs
    // them by index.
    const int kinds[] = {LogEventLogWidget::ROLE_DEVICE_TYPE, LogEventLogWidget::ROLE_DEVICE_ID,
                         LogEventLogWidget::ROLE_SERVER_ID,  LogEventLogWidget::ROLE_PORT,
                         LogEventLogWidget::ROLE_START_TIME, LogEventLogWidget::ROLE_PAIRED_CAM};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(desc.data(kinds[i]).toInt(), roles.at(i));
    }
    QCOMPARE(desc.data(LogEventLogWidget::ROLE_KEY).toString(), key);
    // The time column: the record's time formatted, empty of nothing.
    QVERIFY(!model.index(0, 2).data().toString().isNull());
}

void tst_LogListRules::eventInEntry_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("inside");
    const QString day = R"({"entry": "d", "from_start": 1000, "from_end": 2000})";
    QTest::newRow("day start") << "date" << R"({"start_time": 1000})" << day << true;
    QTest::newRow("day end excluded") << "date" << R"({"start_time": 2000})" << day << false;
    // 1500 would lie in the day, but the event log does not read "time"; without "start_time" the
    // event is outside.
    QTest::newRow("system log's member") << "date" << R"({"time": 1500})" << day << false;
    QTest::newRow("server") << "server" << R"({"crvId": 3})" << R"({"entry": "3"})" << true;
    QTest::newRow("host without crvId") << "server" << "{}" << R"({"entry": "0"})" << true;
    QTest::newRow("other server") << "server" << R"({"crvId": 5})" << R"({"entry": "3"})" << false;
    // The record's level equals the entry's key and is still outside: a single level never matches
    // in this table, only the entry for all in the next row does.
    QTest::newRow("level entry") << "log_type" << R"({"level": 2})" << R"({"entry": "2"})" << false;
    QTest::newRow("all entry") << "log_type" << R"({"level": 3})" << R"({"entry": "-1"})" << true;
    // An object without the "entry" member counts as nothing chosen, just like null.
    QTest::newRow("entry without entry member") << "date" << R"({"start_time": 5})" << "{}" << true;
    QTest::newRow("record not an object") << "date" << "[1000]" << day << false;
}

void tst_LogListRules::eventInEntry()
{
    QFETCH(QString, categ);
    QFETCH(QString, record);
    QFETCH(QString, entry);
    QFETCH(bool, inside);
    QCOMPARE(LogEventLogWidget::IsRecordInEntry(ParseJsonOk(record), ParseJsonOk(entry), categ), inside);
}

void tst_LogListRules::eventPush_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("reload");
    const QString inside = R"({"start_time": 1500, "id": 9})";
    QTest::newRow("event of the entry") << QString(R"({"eventlog": [[%1]]})").arg(inside) << true;
    QTest::newRow("event of another day") << R"({"eventlog": [[{"start_time": 5}]]})" << false;
    // An element that is an object with "refresh" asks for a reload by itself, with no record to
    // compare with the entry.
    QTest::newRow("refresh element") << R"({"eventlog": [{"refresh": true}]})" << true;
    QTest::newRow("system log's member") << QString(R"({"log": [[%1]]})").arg(inside) << false;
    // Elements of other types, an empty array and an array holding no object are passed over
    // without a reload.
    QTest::newRow("elements of other kinds") << R"({"eventlog": [1, "x", [], [7], null]})" << false;
    // "refresh" counts only inside an element of the array, not directly below "eventlog".
    QTest::newRow("eventlog not an array") << R"({"eventlog": {"refresh": true}})" << false;
}

void tst_LogListRules::eventPush()
{
    QFETCH(QString, data);
    QFETCH(bool, reload);
    // The one entry for all rows is the day from 1000 up to 2000: the pushed 1500 lies in it, and
    // 5 does not.
    const Json::Value day = ParseJsonOk(R"({"entry": "d", "from_start": 1000, "from_end": 2000})");
    QCOMPARE(LogEventLogWidget::PushTouchesEntry(ParseJsonOk(data), day, QStringLiteral("date")), reload);
}

void tst_LogListRules::eventCountRule_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("valid");
    QTest::newRow("days") << "date" << R"({"date": {"-1": 3, "2026/03/10": {"-1": 3, "am": 1, "pm": 2}}, "total": 3})"
                          << true;
    // The level counts are not checked.
    QTest::newRow("levels of any form") << "log_type" << R"({"date": {"-1": 0}, "log_type": {"2": "x"}})" << true;
    QTest::newRow("day without halves") << "date" << R"({"date": {"-1": 3, "2026/03/10": {"-1": 3}}})" << false;
    // The date part is required here; level counts do not stand in for it.
    QTest::newRow("no date") << "date" << R"({"log_type": {"-1": 0}})" << false;
    QTest::newRow("servers") << "server" << R"({"server": {"-1": 3, "0": 2, "3": 1}, "total": 3})" << true;
    QTest::newRow("server count as text") << "server" << R"({"server": {"3": "1"}})" << false;
}

void tst_LogListRules::eventCountRule()
{
    QFETCH(QString, categ);
    QFETCH(QString, reply);
    QFETCH(bool, valid);
    QCOMPARE(VTRYJson::Validate(LogEventLogWidget::CategRule(categ), ParseJsonOk(reply)) == 0, valid);
}

void tst_LogListRules::validRecording_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("recording");
    QTest::addColumn<bool>("valid");
    QTest::newRow("holds the event") << 1000 << R"({"path": "a", "startTime": 900, "stopTime": 1100})" << true;
    // A recording that starts after the event, 1002 against 1000, is still accepted; what rules
    // one out is having ended before the event.
    QTest::newRow("starts after") << 1000 << R"({"path": "a", "startTime": 1002, "stopTime": 1100})" << true;
    QTest::newRow("ended before") << 1200 << R"({"path": "a", "startTime": 900, "stopTime": 1100})" << false;
    // The same times as in the row above, where 1100 lies before 1200. A recording still running
    // may yet reach the event, so its stop time does not rule it out.
    QTest::newRow("ended before, still recording")
        << 1200 << R"({"path": "a", "startTime": 900, "stopTime": 1100, "recording": true})" << true;
    QTest::newRow("empty path") << 1000 << R"({"path": "", "startTime": 900, "stopTime": 1100})" << false;
    QTest::newRow("path not a text") << 1000 << R"({"path": 5, "startTime": 900, "stopTime": 1100})" << false;
    // Missing times read as 0. The stop 0 is not before the event 0, so an end at the very moment
    // of the event is still valid.
    QTest::newRow("missing times") << 0 << R"({"path": "a"})" << true;
    // The texts are not converted, so the recording fails in the same way as one whose stop lies
    // before 1000.
    QTest::newRow("times as texts") << 1000 << R"({"path": "a", "startTime": "900", "stopTime": "1100"})" << false;
}

void tst_LogListRules::validRecording()
{
    QFETCH(int, event);
    QFETCH(QString, recording);
    QFETCH(bool, valid);
    QCOMPARE(LogEventLogWidget::IsValidRecording(event, ParseJsonOk(recording)), valid);
}

void tst_LogListRules::offsetSec_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("seek");
    // Playback starts 5 seconds before the event: 1000 - 900 is 100, less 5 is 95.
    QTest::newRow("inside") << 1000 << 900 << 1100 << 95;
    // The event is 3 seconds in, less than the lead of 5, so the offset stops at 0 and does not
    // become negative.
    QTest::newRow("near the start") << 903 << 900 << 1100 << 0;
    QTest::newRow("starts after") << 1000 << 1002 << 1100 << 0;
    // The event lies 300 seconds after the start, but the recording is 200 long. The offset is
    // held to the length before the lead is taken off: 200 - 5 is 195.
    QTest::newRow("still recording past its stop") << 1200 << 900 << 1100 << 195;
    // The difference is 4294966000, beyond the int range. It has to be computed in a wider type
    // and is then held at the largest int, 2147483647.
    QTest::newRow("far apart") << 2147483000 << -2147483000 << 2147483000 << 2147483647;
}

void tst_LogListRules::offsetSec()
{
    QFETCH(int, event);
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(int, seek);
    QCOMPARE(LogEventLogWidget::GetOffsetSec(event, start, stop), seek);
}

// The result is an index into "events", or one of two negative codes: -1 when the first fitting
// recording is marked as deleted, -2 when none fits.
void tst_LogListRules::pickRecording_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("picked");
    const QString valid = R"({"path": "a", "startTime": 900, "stopTime": 1100})";
    const QString old = R"({"path": "a", "startTime": 100, "stopTime": 200})";
    const QString deleted = R"({"path": "a", "startTime": 900, "stopTime": 1100, "markAsDel": true})";
    QTest::newRow("one valid") << QString(R"({"events": [%1]})").arg(valid) << 0;
    QTest::newRow("invalid skipped") << QString(R"({"events": [%1, %2]})").arg(old, valid) << 1;
    // The search ends at the first recording that fits the event, even if it is deleted; the valid
    // one behind it is not offered instead.
    QTest::newRow("deleted before a valid one") << QString(R"({"events": [%1, %2]})").arg(deleted, valid) << -1;
    QTest::newRow("valid before a deleted one") << QString(R"({"events": [%1, %2]})").arg(valid, deleted) << 0;
    QTest::newRow("none valid") << QString(R"({"events": [%1]})").arg(old) << -2;
    QTest::newRow("empty") << R"({"events": []})" << -2;
    // The member named "0" must not be taken for the first element of an array.
    QTest::newRow("events not an array") << R"({"events": {"0": {}}})" << -2;
    QTest::newRow("records of other kinds") << R"({"events": [1, "x", null]})" << -2;
}

void tst_LogListRules::pickRecording()
{
    QFETCH(QString, reply);
    QFETCH(int, picked);
    // The event time 1000 lies inside 900 to 1100 but after the stop of 200, which is what makes
    // the "old" recording of the table invalid.
    QCOMPARE(LogEventLogWidget::PickRecording(ParseJsonOk(reply), 1000), picked);
}

void tst_LogListRules::pairing_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("camId");
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("enabled");
    // The second pairing has no owner, which reads as server 0. The third belongs to a camera of
    // server 3.
    const QString pairs = R"([{"port_idx": 0, "blEnablePairing": true, "cam_id": 1, "cam_owner_crv_id": 0},
                               {"port_idx": 1, "blEnablePairing": false, "cam_id": 2},
                               {"port_idx": 2, "blEnablePairing": true, "cam_id": 1003, "cam_owner_crv_id": 3}])";
    QTest::newRow("enabled") << pairs << 0 << true << 1 << 0 << true;
    // A disabled pairing is still found and its camera reported; whether it is in use is told by
    // the separate flag.
    QTest::newRow("disabled") << pairs << 1 << true << 2 << 0 << false;
    QTest::newRow("recording server's camera") << pairs << 2 << true << 1003 << 3 << true;
    QTest::newRow("no pairing for the port") << pairs << 5 << false << 0 << 0 << false;
    // A pairing without "port_idx" belongs to port 0.
    QTest::newRow("missing port is 0") << R"([{"cam_id": 4, "blEnablePairing": true}])" << 0 << true << 4 << 0 << true;
    QTest::newRow("not an array") << R"({"port_idx": 0})" << 0 << false << 0 << 0 << false;
    // The port decides whether a pairing is found. Its other members then read as defaults: the
    // text "true" is not true, and the camera "1" gives 0.
    QTest::newRow("members of other types") << R"([{"port_idx": 0, "blEnablePairing": "true", "cam_id": "1"}])" << 0
                                            << true << 0 << 0 << false;
}

void tst_LogListRules::pairing()
{
    QFETCH(QString, reply);
    QFETCH(int, port);
    QFETCH(bool, found);
    QFETCH(int, camId);
    QFETCH(int, owner);
    QFETCH(bool, enabled);
    // The start values differ from the defaults on purpose of the check: rows without a match
    // expect 0, 0 and false, so FindPairing has to write its outputs even when it returns false.
    int cam = -1;
    int crv = -1;
    bool on = true;
    QCOMPARE(LogEventLogWidget::FindPairing(ParseJsonOk(reply), port, cam, crv, on), found);
    QCOMPARE(cam, camId);
    QCOMPARE(crv, owner);
    QCOMPARE(on, enabled);
}

void tst_LogListRules::rulesCategories_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("categ");
    QTest::addColumn<QString>("title");
    // Groups 0 to 32 each appear once, and several can share a category, as 5, 14 and 18 share 9.
    // The rows with -1, 33 and 99 lie outside and give category 0, whose title is expected spelled
    // as it stands here.
    const struct
    {
        int group, categ;
        const char *title;
    } rows[] = {{0, 1, "System"}, {6, 1, "System"}, {9, 1, "System"}, {10, 1, "System"}, {12, 1, "System"},
                {13, 1, "System"}, {2, 2, "Camera"}, {3, 2, "Camera"}, {16, 3, "I/O Module"}, {26, 4, "Speaker"},
                {28, 4, "Speaker"}, {8, 5, "E-Map"}, {4, 6, "Lumenbox"}, {1, 7, "CMS"}, {20, 8, "Access Control"},
                {5, 9, "Recording"}, {14, 9, "Recording"}, {18, 9, "Recording"}, {7, 10, "User"}, {11, 10, "User"},
                {19, 11, "Rotation"}, {21, 12, "Home Mode"}, {22, 13, "Neuravue"}, {23, 14, "Transactions"},
                {24, 15, "Hoardline"}, {15, 16, "Others"}, {17, 16, "Others"}, {25, 17, "Dual Authorization"},
                {27, 18, "Smart Time Lapse"}, {29, 19, "Live Broadcast"}, {30, 20, "Live View"},
                {31, 21, "Timeline"}, {32, 22, "Smart Search"}, {-1, 0, "UNKNOW"}, {33, 0, "UNKNOW"},
                {99, 0, "UNKNOW"}};
    for (const auto &row : rows) {
        // The group number in the row name keeps the names distinct, as titles repeat.
        QTest::addRow("group %d", row.group) << row.group << row.categ << QString::fromLatin1(row.title);
    }
}

void tst_LogListRules::rulesCategories()
{
    QFETCH(int, group);
    QFETCH(int, categ);
    QFETCH(QString, title);
    QCOMPARE(LogAdvancedWidget::GetLogCategByGrp(group), categ);
    // The title is looked up by the category from the row, so a wrong group mapping cannot hide a
    // wrong title.
    QCOMPARE(LogAdvancedWidget::GetLogCategTitle(categ), title);
}

void tst_LogListRules::rulesTypeTexts_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("text");
    QTest::newRow("catalogue's own") << R"({"logTypeKey": "msg_event_lock"})" << "Recording was locked";
    QTest::newRow("listed key") << R"({"logTypeKey": "msg_cam_deleted"})" << "Camera deleted";
    QTest::newRow("first listed") << R"({"logTypeKey": "add_rule"})" << "Rule added";
    QTest::newRow("last listed") << R"({"logTypeKey": "timelapse_task_enable"})" << "Time lapse task enable";
    QTest::newRow("unlisted key") << R"({"logTypeKey": "no_such_key"})" << "undefined";
    // The text comes from the key alone; the numeric type is not used as a substitute when the key
    // is missing.
    QTest::newRow("missing key") << R"({"VTRYLogType": 3})" << "undefined";
    QTest::newRow("key of another type") << R"({"logTypeKey": 17})" << "undefined";
    QTest::newRow("no object") << R"([1, 2])" << "undefined";
}

void tst_LogListRules::rulesTypeTexts()
{
    QFETCH(QString, record);
    QFETCH(QString, text);
    QCOMPARE(LogAdvancedWidget::GetLogTypeText(ParseJsonOk(record)), text);
}

void tst_LogListRules::rulesRecordKeys()
{
    // The sixth record of category 2 and type 17; members of another type read as defaults.
    const Json::Value reply = ParseJsonOk(R"({"data": [{"logGrp": 0, "VTRYLogType": 1}, {"logGrp": 99, "VTRYLogType": 2},
        {"logGrp": 2}, {"logGrp": "2", "VTRYLogType": "7"}, "text", {"logGrp": 3, "VTRYLogType": 17}]})");
    // A key is position, category and type. Position and category are padded to three digits and
    // the type is not, as in "005_002_17". Group 99 gives category 000. The group given as the
    // text "2" also gives 000, and not the 001 that group 0 would give.
    const QMap<QString, Json::Value> records = LogAdvancedWidget::ReadRecords(reply);
    QCOMPARE(records.keys(), (QStringList{QStringLiteral("000_001_1"), QStringLiteral("001_000_2"),
                                          QStringLiteral("002_002_0"), QStringLiteral("003_000_0"),
                                          QStringLiteral("004_000_0"), QStringLiteral("005_002_17")}));
    // The element "text" keeps its place in the sequence but is stored as an object, so readers
    // can ask any record for members.
    QVERIFY(records.value(QStringLiteral("004_000_0")).isObject());
    // More than 999 records widen the position, so the text order stays the reply order.
    Json::Value many(Json::objectValue);
    // The type is set to the index, which lets the loop below tell each record's original
    // position. Group 0 gives category 1, hence the 001 in the keys.
    for (int i = 0; i < 1001; ++i) {
        Json::Value record(Json::objectValue);
        record["logGrp"] = 0;
        record["VTRYLogType"] = i;
        many["data"].append(record);
    }
    const QMap<QString, Json::Value> wide = LogAdvancedWidget::ReadRecords(many);
    QCOMPARE(wide.size(), 1001);
    // With 1001 records the position takes four digits. At three, "1000_" would sort before
    // "100_", because the digit 0 comes before the underscore, and the last record would land in
    // the middle.
    QCOMPARE(wide.firstKey(), QStringLiteral("0000_001_0"));
    QCOMPARE(wide.lastKey(), QStringLiteral("1000_001_1000"));
    int position = 0;
    for (const Json::Value &record : wide) {
        // The map is walked in key order, so a type equal to the running position proves that this
        // order is the reply's order.
        QCOMPARE(record["VTRYLogType"].asInt(), position++);
    }
    // A reply of another shape gives no records.
    for (const char *other : {R"({"data": {"0": {}}})", R"({"data": "x"})", R"([])", R"(null)"}) {
        // These cases are no table rows, so the reply text is passed as the message to show which
        // one failed.
        QVERIFY2(LogAdvancedWidget::ReadRecords(ParseJsonOk(QString::fromLatin1(other))).isEmpty(), other);
    }
}

QTEST_GUILESS_MAIN(tst_LogListRules)
#include "tst_LogListRules.moc"
