// The system log's rules without a server: the link part of an event text and whether it is
// clickable, the request part of a category entry (a day's overlap with the filter's range, a
// level, a server, the entry for all, an entry of the wrong form), where a pushed record belongs,
// the count reply's rule, the entry order, the detail kinds of log type codes, the download
// size, and the task list reader of the analytics collector.

#include <QTranslator>
#include <QtTest>

#include <json/json.h>

#include <algorithm>

#include "apps/log/LogDelegate.h"
#include "apps/log/LogDetailWin.h"
#include "apps/log/LogListWidget.h"
#include "common/JsonFixtures.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/category/QvaTaskCmsGetter.h"

using TestSupport::ParseJsonOk;

// The rules are called as static functions, so no log window is ever built. Each slot runs once
// for every row of the function with the same name and the suffix _data, and the column names
// there must match the QFETCH names.
class tst_LogListRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void linkSplitting_data();
    void linkSplitting();
    void entryParams_data();
    void entryParams();
    void recordInEntry_data();
    void recordInEntry();
    void countRule_data();
    void countRule();
    void entryOrder_data();
    void entryOrder();
    void detailKinds_data();
    void detailKinds();
    void downloadSize();
    void taskListReader_data();
    void taskListReader();

private:
    // Installing a translator does not hand over its ownership, so it is a member and lives as
    // long as the tests that compare translated texts.
    QTranslator m_english;
};

void tst_LogListRules::initTestCase()
{
    StrTable::InitStrTable();
    // The titles expected in detailKinds() are the English ones. If the translation fails to load,
    // QtTest skips all tests, which avoids a row of misleading text mismatches.
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
}

// Without a marker pair the whole text is expected in the prefix, with link and suffix empty. The
// clickable column judges the link text alone, and since an empty link counts as clickable, those
// rows hold true as well.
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
    QTest::newRow("999 opens") << "Locked {^%}999{%^} files" << true << "Locked " << "999" << " files" << true
                               << "Locked 999 files";
    // Together with the row above this brackets the limit for plain numbers without fixing it: 999
    // can still be clicked, 1234 cannot.
    QTest::newRow("1234 is plain") << "Reached {^%}1234{%^} GB" << true << "Reached " << "1234" << " GB" << false
                                   << "Reached 1234 GB";
    QTest::newRow("negative number opens") << "{^%}-5{%^}" << true << "" << "-5" << "" << true << "-5";
    QTest::newRow("opening marker alone") << "Input {^% changed" << false << "Input {^% changed" << "" << ""
                                          << true << "Input {^% changed";
    QTest::newRow("closing before opening") << "a {%^} b {^%} c" << false << "a {%^} b {^%} c" << "" << "" << true
                                            << "a {%^} b {^%} c";
    // The second pair stays in the suffix with its markers, and the plain text keeps them too,
    // because only the first pair is ever taken out.
    QTest::newRow("first pair only") << "{^%}one{%^} and {^%}two{%^}" << true << "" << "one" << " and {^%}two{%^}"
                                     << true << "one and {^%}two{%^}";
    // The split succeeds although the link is empty, so callers must go by the return value and
    // not by an empty link to tell whether there was markup.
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
    QCOMPARE(LogDelegate::SplitLink(text, parts), linked);
    QCOMPARE(parts.prefix, prefix);
    QCOMPARE(parts.link, link);
    QCOMPARE(parts.suffix, suffix);
    QCOMPARE(LogDelegate::IsClickableLink(link), clickable);
    QCOMPARE(LogDelegate::PlainText(text), plain);
}

void tst_LogListRules::entryParams_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    // The day runs from 1000 to 2000, and the rows below intersect it with the filter. A filter
    // value of 0 means no limit on that side, so 1500 and 0 give max(1000, 1500) = 1500 to 2000.
    const QString day = R"({"category": "date", "entry": "2026/03/10", "count": 4, "id": "x",
                            "from_start": 1000, "from_end": 2000})";
    QTest::newRow("day, open filter") << R"({"from": 0, "to": 0})" << day << R"({"from": 1000, "to": 2000})";
    QTest::newRow("day inside the filter") << R"({"from": 1500, "to": 0})" << day << R"({"from": 1500, "to": 2000})";
    // The filter begins after the day ends, so nothing overlaps. The result cannot be 0 to 0,
    // which would read as an open range; 1 to 1 stands for an empty one.
    QTest::newRow("day outside the filter") << R"({"from": 3000, "to": 4000})" << day << R"({"from": 1, "to": 1})";
    QTest::newRow("level") << R"({"level": ""})" << R"({"category": "log_type", "entry": "3", "count": 1})"
                           << R"({"level": 3})";
    QTest::newRow("server") << R"({"crvId": -1})" << R"({"category": "server", "entry": "5", "count": 2})"
                            << R"({"crvId": 5})";
    QTest::newRow("all entry adds nothing") << R"({"from": 7})" << R"({"category": "date", "entry": "-1", "count": 9})"
                                            << R"({"from": 7})";
    // The count is a text here, so the entry has the wrong form and is ignored as a whole. Its
    // level does not reach the parameters either.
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
    Json::Value merged = ParseJsonOk(params);
    // The entry is merged into the given parameters in place, so members it does not touch
    // survive, as the rows with an unchanged result show.
    LogListWidget::GetParamsFromEntry(ParseJsonOk(entry), merged);
    QCOMPARE(VTRYJson::Write(merged, true), VTRYJson::Write(ParseJsonOk(expected), true));
}

// A day includes its start and excludes its end: time 1000 is inside and 2000 is not, so a record
// on the boundary belongs to one day only. The text "1500" is refused although its number would
// fit.
void tst_LogListRules::recordInEntry_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("inside");
    const QString day = R"({"entry": "d", "from_start": 1000, "from_end": 2000})";
    QTest::newRow("day start") << "date" << R"({"time": 1000})" << day << true;
    QTest::newRow("day end excluded") << "date" << R"({"time": 2000})" << day << false;
    QTest::newRow("time as text") << "date" << R"({"time": "1500"})" << day << false;
    QTest::newRow("level") << "log_type" << R"({"type": 2})" << R"({"entry": "2", "item_id": 2})" << true;
    QTest::newRow("other level") << "log_type" << R"({"type": 3})" << R"({"entry": "2", "item_id": 2})" << false;
    QTest::newRow("server") << "server" << R"({"crvId": 3})" << R"({"entry": "3"})" << true;
    QTest::newRow("other server") << "server" << R"({"crvId": 5})" << R"({"entry": "3"})" << false;
    QTest::newRow("all entry") << "log_type" << R"({"type": 3})" << R"({"entry": "-1"})" << true;
    QTest::newRow("no entry") << "date" << R"({"time": 1000})" << "null" << false;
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

void tst_LogListRules::countRule_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("valid");
    QTest::newRow("date and levels") << "date"
                                     << R"({"date": {"-1": 3, "2026/03/10": {"-1": 3, "am": 1, "pm": 2}},
                                           "log_type": {"-1": 3, "1": 2, "3": 1}, "total": 3})"
                                     << true;
    // The category is the level, yet the reply is refused because of its date part: every day
    // needs its "am" and "pm" counts beside the total under "-1".
    QTest::newRow("day without halves") << "log_type" << R"({"date": {"-1": 3, "2026/03/10": {"-1": 3}},
                                                             "log_type": {"-1": 3}})"
                                        << false;
    QTest::newRow("level count as text") << "date" << R"({"date": {"-1": 0}, "log_type": {"-1": 1, "2": "1"}})"
                                         << false;
    QTest::newRow("servers") << "server" << R"({"server": {"-1": 3, "0": 2, "3": 1}, "total": 3})" << true;
    QTest::newRow("server count as text") << "server" << R"({"server": {"3": "1"}})" << false;
    // The empty form has to satisfy the same rule as a server reply. The temporary string behind
    // c_str() lives until the end of the statement, and the row has stored its own copy by then.
    QTest::newRow("empty form passes") << "date" << VTRYJson::Write(LogListWidget::EmptyCateg(), true).c_str() << true;
}

void tst_LogListRules::countRule()
{
    QFETCH(QString, categ);
    QFETCH(QString, reply);
    QFETCH(bool, valid);
    // Validate() returns 0 for a reply that fits the rule, hence the comparison before matching it
    // with the expected flag.
    QCOMPARE(VTRYJson::Validate(LogListWidget::CategRule(categ), ParseJsonOk(reply)) == 0, valid);
}

void tst_LogListRules::entryOrder_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("levels: information, warning, then the rest") << "log_type" << QStringList{"3", "2", "1", "0"}
                                                                 << QStringList{"1", "2", "3", "0"};
    QTest::newRow("days newest first") << "date" << QStringList{"2026/03/08", "2026/03/10", "2026/03/09"}
                                       << QStringList{"2026/03/10", "2026/03/09", "2026/03/08"};
    // Ids are compared as numbers. Compared as text, "12" would come before "3".
    QTest::newRow("servers by id") << "server" << QStringList{"12", "3", "0"} << QStringList{"0", "3", "12"};
}

void tst_LogListRules::entryOrder()
{
    QFETCH(QString, categ);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, sorted);
    const auto less = LogListWidget::CompareFor(categ);
    std::vector<std::string> items;
    for (const QString &key : keys) {
        items.push_back(key.toStdString());
    }
    // A stable sort keeps the input order of keys that the comparison treats as equal, so the
    // expected list stays well defined even if several keys share a rank.
    std::stable_sort(items.begin(), items.end(), less);
    QStringList out;
    for (const std::string &item : items) {
        out << QString::fromStdString(item);
    }
    QCOMPARE(out, sorted);
}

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
    QTest::newRow("deleted recordings, last code") << 0x1330018a << 8 << true << "Log of deleted recording files";
    // This code lies between the two codes of kind 8 above, 0x1330017d and 0x1330018a, yet is
    // unknown, so that kind cannot be tested as one continuous range. Kind 0 still counts as a
    // files kind and shares the title of kind 8.
    QTest::newRow("unknown code") << 0x13300181 << 0 << true << "Log of deleted recording files";
}

void tst_LogListRules::detailKinds()
{
    QFETCH(int, code);
    QFETCH(int, kind);
    QFETCH(bool, files);
    QFETCH(QString, title);
    QCOMPARE(LogDetailWin::KindOfLogType(code), kind);
    QCOMPARE(LogDetailWin::IsFilesKind(kind), files);
    QCOMPARE(LogDetailWin::KindTitle(kind), title);
}

// The size is the count times 1024 divided by 10, rounded down: 7 x 1024 = 7168 gives 716.
// Multiplying first matters, since 7 / 10 in whole numbers would already be 0. For 3000000 the
// product is 3072000000, above the 32-bit limit of 2147483647.
void tst_LogListRules::downloadSize()
{
    QCOMPARE(LogListWidget::DownloadSize(0), qint64(0));
    QCOMPARE(LogListWidget::DownloadSize(7), qint64(716));
    // 64-bit arithmetic: a count whose product with 1024 leaves the int range.
    QCOMPARE(LogListWidget::DownloadSize(3000000), qint64(307200000));
}

void tst_LogListRules::taskListReader_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("tasks") << R"({"task": [{"id": 81, "name": "Bay"}, {"id": 82, "name": "Fence"}]})"
                           << QStringList{"81:Bay", "82:Fence"};
    // An id given as text drops that task without stopping the reader. The next task has no name
    // and is kept with an empty one, which prints as "2:".
    QTest::newRow("id of another type skipped") << R"({"task": [{"id": "81", "name": "Bay"}, {"id": 2}]})"
                                                << QStringList{"2:"};
    QTest::newRow("task list not an array") << R"({"task": {"id": 1}})" << QStringList{};
    // Data of the wrong shape yields an empty list, so a caller gets the same result as for a
    // server without tasks.
    QTest::newRow("data not an object") << "[1, 2]" << QStringList{};
}

void tst_LogListRules::taskListReader()
{
    QFETCH(QString, data);
    QFETCH(QStringList, names);
    QStringList out;
    // Each task is a pair with the name first and the id second; the text built here turns them
    // round to match the expected "81:Bay".
    for (const auto &task : QvaTaskCmsGetter::ReadTasks(ParseJsonOk(data))) {
        out << QStringLiteral("%1:%2").arg(task.second).arg(task.first);
    }
    QCOMPARE(out, names);
}

// This main creates only a QCoreApplication, so no test in this class may construct a widget.
// Calling static functions of the widget classes is fine.
QTEST_GUILESS_MAIN(tst_LogListRules)
#include "tst_LogListRules.moc"
