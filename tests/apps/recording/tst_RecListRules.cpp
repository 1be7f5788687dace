// The recording list's rules without widgets: the request parameters of category entries (date
// overlaps, camera and server entries, the entry for all), the count reply's rule and the entry
// order, the client-side recording filter that decides where a pushed recording belongs (sources,
// time of day across midnight, weekdays, locks, bookmarks, labels, modes read from "reason" or
// "cause", cameras), the enabling of the commands from a selection, the command parameters
// (paging never sent with a category command), the download question's size and the share
// parameters.

#include <QtTest>

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "apps/recording/RecListRules.h"
#include "core/VTRYJson.h"
#include "tests/common/JsonFixtures.h"

using TestSupport::ParseJsonOk;

// Drives the static functions of RecListRules with JSON text and plain values, so the list's
// decisions are checked without a window or a server. Qt Test runs initTestCase first, then pairs
// each slot with the one of the same name ending in _data: the latter builds a table of rows, and
// the former runs once per row. Most checks parse a row's JSON with ParseJsonOk, call one rule and
// compare the result with the row's expectation. The rows share no state except the process time
// zone, which initTestCase sets and the weekday and time-of-day rows rely on.
class tst_RecListRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void entryParams_data();
    void entryParams();
    void countRule_data();
    void countRule();
    void entryOrder_data();
    void entryOrder();
    void visibility_data();
    void visibility();
    void buttons_data();
    void buttons();
    void commandParams_data();
    void commandParams();
    void downloadSize_data();
    void downloadSize();
    void shareParams_data();
    void shareParams();
};

void tst_RecListRules::initTestCase()
{
    // Weekdays are read in local time: the fixture's times are noon UTC.
    qputenv("TZ", "UTC");
    // Makes the C library read the changed TZ now, since its reentrant local time functions need
    // not look at the variable again by themselves.
    tzset();
}

// The values of a row are streamed in the order of the addColumn calls, and entryParams() fetches
// them by the same names and types, so a new column has to be added in the table, in each row and
// in the fetch.
void tst_RecListRules::entryParams_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("categ");
    QTest::addColumn<bool>("filterDefault");
    QTest::addColumn<QString>("expected");  // members that must hold these values
    QTest::addColumn<QStringList>("absent");

    // The entry covers one full UTC day, Monday 2024-12-30: 1735603200 - 1735516800 = 86400
    // seconds, with the end being the next midnight.
    const QString day = R"({"id":"0001","category":"date","entry":"2024/12/30","count":4,
        "from_start":1735516800,"from_end":1735603200})";
    QTest::newRow("day without filter range") << "{}" << day << "date" << true
        << R"({"from_start":1735516800,"from_end":1735603200,"blTotalCntOnly":false})" << QStringList();
    // The filter lies inside the day, so the later start and the earlier end win: max(1735516800,
    // 1735560000) and min(1735603200, 1735570000). The filter's own fromTime has to survive next
    // to the new range.
    QTest::newRow("day clipped by the filter") << R"({"fromTime":1735560000,"toTime":1735570000})" << day << "date"
        << false << R"({"from_start":1735560000,"from_end":1735570000,"fromTime":1735560000})" << QStringList();
    // The filter starts at 2025-01-01 00:00, a day after the entry ends. The range must still be
    // sent, as 1 to 1, because leaving it out would look the same as a request without an entry
    // range.
    QTest::newRow("day outside the filter") << R"({"fromTime":1735689600,"toTime":1735776000})" << day << "date"
        << false << R"({"from_start":1,"from_end":1})" << QStringList();
    // The entry carries a range of 5 to 6 on purpose: the id "!" and the entry "-1" mark the entry
    // for all, whose range must not reach the request.
    QTest::newRow("all dates add no range") << "{}"
        << R"({"id":"!","category":"date","entry":"-1","count":9,"from_start":5,"from_end":6})" << "date" << true
        << "{}" << QStringList{"from_start", "from_end"};
    // The entry's item_id 2 replaces the whole list "1,2" and is written as text, while
    // includeAllCam turns from the text "true" into the boolean false. Otherwise the request would
    // still ask for the other cameras.
    QTest::newRow("camera entry") << R"({"cameraIds":"1,2","includeAllCam":"true"})"
        << R"({"id":"00000000002","category":"evt_cam","entry":"2-Gate","count":3,"item_id":2})" << "evt_cam" << false
        << R"({"cameraIds":"2","includeAllCam":false})" << QStringList();
    // With item_id 0 there is no camera to narrow to, so the filter's list stays as it is and
    // includeAllCam is not added.
    QTest::newRow("camera entry without id") << R"({"cameraIds":"1,2"})"
        << R"({"id":"-2","category":"evt_cam","entry":"x","count":3,"item_id":0})" << "evt_cam" << false
        << R"({"cameraIds":"1,2"})" << QStringList{"includeAllCam"};
    QTest::newRow("server entry") << R"({"evtSrcType":2,"evtSrcId":-1})"
        << R"({"id":"00000000005","category":"server","entry":"5","count":7})" << "server" << false
        << R"({"evtSrcType":2,"evtSrcId":5,"blTotalCntOnly":true})" << QStringList();
    // This entry has nothing but an id, so the server number must come from there: "00000000003"
    // becomes 3. The source type changes from 1 to 2 along with it.
    QTest::newRow("server layer entry of a default filter") << R"({"evtSrcType":1,"evtSrcId":0})"
        << R"({"id":"00000000003"})" << "server" << true
        << R"({"evtSrcType":2,"evtSrcId":3,"blTotalCntOnly":true})" << QStringList();
    // The entry for all names no server, so the -1 of the filter stays instead of being replaced
    // by a number read from "!".
    QTest::newRow("server entry for all") << R"({"evtSrcType":2,"evtSrcId":-1})"
        << R"({"id":"!","category":"server","entry":"-1","count":7})" << "server" << false
        << R"({"evtSrcType":2,"evtSrcId":-1})" << QStringList();
    // The category is still "server", but source type 3 makes blTotalCntOnly false, unlike the
    // server rows above. The null entry also shows that the source id 7 is left alone when nothing
    // is selected.
    QTest::newRow("mounted source counts by entry") << R"({"evtSrcType":3,"evtSrcId":7})" << "null" << "server"
        << false << R"({"blTotalCntOnly":false,"evtSrcId":7})" << QStringList();
    // The count is the text "4" instead of a number. That one wrong type disqualifies the whole
    // entry, so its otherwise usable range is not taken over either.
    QTest::newRow("entry of another type is not an entry") << "{}"
        << R"({"id":"0001","category":"date","entry":"2024/12/30","count":"4","from_start":1,"from_end":2})"
        << "date" << true << "{}" << QStringList{"from_start"};
}

void tst_RecListRules::entryParams()
{
    QFETCH(QString, filter);
    QFETCH(QString, entry);
    QFETCH(QString, categ);
    QFETCH(bool, filterDefault);
    QFETCH(QString, expected);
    QFETCH(QStringList, absent);
    const Json::Value params =
        RecListRules::EntryParams(ParseJsonOk(filter.toUtf8()), ParseJsonOk(entry.toUtf8()), categ, filterDefault);
    const Json::Value want = ParseJsonOk(expected.toUtf8());
    // Only the members named in the expectation are compared, so the parameters may hold more. A
    // row expecting "{}" checks nothing here and relies on its absent list.
    for (const std::string &name : want.getMemberNames()) {
        // Reading a missing member of a const Json::Value gives null, so presence is checked first
        // and the failure message names the member.
        QVERIFY2(params.isMember(name), name.c_str());
        // Comparing the written JSON keeps the types apart: the text "2" and the number 2 do not
        // match, which matters for cameraIds.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(params[name])), QString::fromStdString(VTRYJson::Write(want[name])));
    }
    for (const QString &name : absent)
        QVERIFY2(!params.isMember(name.toStdString()), qPrintable(name));
}

void tst_RecListRules::countRule_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("valid");
    // The accepted shape: "-1" holds a total, each day is an object with its total and its am and
    // pm halves (1 + 2 = 3), and the cameras sit one level deeper, under "0".
    QTest::newRow("date and cameras") << "date"
        << R"({"date":{"-1":3,"2024/12/30":{"-1":3,"am":1,"pm":2}},"evt_cam":{"-1":3,"0":{"1-Lobby":3}},"total":3,
              "recCntTmstmp":4})" << true;
    // A reply without any day or camera is valid as long as both categories carry their "-1"
    // total.
    QTest::newRow("empty form") << "evt_cam" << R"({"date":{"-1":0},"evt_cam":{"-1":0},"total":0})" << true;
    QTest::newRow("day without halves") << "date" << R"({"date":{"-1":3,"2024/12/30":{"-1":3}},"evt_cam":{"-1":3}})"
                                         << false;
    QTest::newRow("count as text") << "date" << R"({"date":{"-1":"3"},"evt_cam":{"-1":3}})" << false;
    // The wrong type sits two levels down, so the rule has to check the camera counts themselves
    // and not just the totals.
    QTest::newRow("camera count as text") << "evt_cam" << R"({"date":{"-1":3},"evt_cam":{"-1":3,"0":{"1-Lobby":"3"}}})"
                                           << false;
    // Servers map straight to numbers, without the nested objects of days and cameras. The next
    // row shows that an object in that place is refused.
    QTest::newRow("servers") << "server" << R"({"server":{"-1":9,"3":4,"5":5},"total":9})" << true;
    QTest::newRow("server count as object") << "server" << R"({"server":{"3":{"-1":4}}})" << false;
    QTest::newRow("servers missing") << "server" << R"({"date":{"-1":3}})" << false;
}

void tst_RecListRules::countRule()
{
    QFETCH(QString, categ);
    QFETCH(QString, reply);
    QFETCH(bool, valid);
    // Validate returns 0 for a match, so the comparison with 0 gives the flag that the row
    // expects.
    QCOMPARE(VTRYJson::Validate(RecListRules::CategRule(categ), ParseJsonOk(reply.toUtf8())) == 0, valid);
    // The empty reply has to pass the rules for dates and cameras but not the one for servers,
    // whose own member is required. This runs for each row, whatever its reply is.
    QCOMPARE(VTRYJson::Validate(RecListRules::CategRule(categ), RecListRules::EmptyCateg()) == 0,
             categ != QLatin1String("server"));
}

void tst_RecListRules::entryOrder_data()
{
    QTest::addColumn<QString>("categ");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("sorted");
    // Plain text order would give "10-Dock", "1003-Yard", "2-Gate", so the number before the dash
    // has to be compared as a number: 2, 10, 1003.
    QTest::newRow("cameras by number") << "evt_cam" << QStringList{"10-Dock", "2-Gate", "1003-Yard"}
                                       << QStringList{"2-Gate", "10-Dock", "1003-Yard"};
    QTest::newRow("dates newest first") << "date" << QStringList{"2024/12/30", "2025/01/02", "2024/12/31"}
                                        << QStringList{"2025/01/02", "2024/12/31", "2024/12/30"};
    // Server keys are not compared as numbers: "10" comes before "3" because '1' sorts before '3'.
    QTest::newRow("servers as text") << "server" << QStringList{"5", "10", "3"} << QStringList{"10", "3", "5"};
}

void tst_RecListRules::entryOrder()
{
    QFETCH(QString, categ);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, sorted);
    std::vector<std::string> list;
    for (const QString &key : keys)
        list.push_back(key.toStdString());
    // The comparison has to be a strict ordering, false for equal keys, as std::stable_sort
    // requires.
    std::stable_sort(list.begin(), list.end(), RecListRules::CompareFor(categ));
    QStringList out;
    for (const std::string &key : list)
        out << QString::fromStdString(key);
    QCOMPARE(out, sorted);
}

void tst_RecListRules::visibility_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("visible");
    // 1735473600: Sunday 2024-12-29 12:00 UTC; 1735560000: Monday 12:00.
    const QString base = R"("crvId":0,"id":5,"cameraId":2,"mountId":0,"archId":0,"archived":false)";
    // Appended text must be empty or start with a comma. Some rows append a member that base
    // already has, such as mountId or archived, and count on the parser keeping the later value:
    // "mounted record, its set" needs 7, not the 0 of base.
    auto rec = [&base](const QString &more) { return QStringLiteral("{") + base + more + QStringLiteral("}"); };

    QTest::newRow("host record, host source") << rec(R"(,"startTime":100,"stopTime":200)")
                                              << R"({"evtSrcType":1,"evtSrcId":0})" << true;
    // The record has no crvId, so the filter for server 3 cannot reject it. The next row has crvId
    // 0 and is rejected by the same filter.
    QTest::newRow("no server member passes") << R"({"startTime":100,"stopTime":200,"mountId":7})"
                                             << R"({"evtSrcType":2,"evtSrcId":3})" << true;
    QTest::newRow("other server") << rec(R"(,"startTime":100)") << R"({"evtSrcType":2,"evtSrcId":3})" << false;
    // The id -1 accepts a record of any server, here 5, where a concrete id has to be equal.
    QTest::newRow("any server of all") << R"({"crvId":5,"mountId":0,"archId":0,"startTime":100})"
                                       << R"({"evtSrcType":2,"evtSrcId":-1})" << true;
    // Source type 1 does not take in records of a mounted set, even though the server number 0
    // fits. The same record shows up under source type 3 with its own set id.
    QTest::newRow("mounted record, server source") << rec(R"(,"mountId":7,"startTime":100)")
                                                   << R"({"evtSrcType":1,"evtSrcId":0})" << false;
    QTest::newRow("mounted record, its set") << rec(R"(,"mountId":7,"startTime":100)")
                                             << R"({"evtSrcType":3,"evtSrcId":7})" << true;
    QTest::newRow("archived record, another task") << rec(R"(,"archId":9,"startTime":100)")
                                                   << R"({"evtSrcType":6,"evtSrcId":8})" << false;
    QTest::newRow("archived record, its task") << rec(R"(,"archId":9,"startTime":100)")
                                               << R"({"evtSrcType":6,"evtSrcId":9})" << true;

    // The range runs from 22:00 (79200) to 06:00 (21600). A start greater than the end means that
    // it crosses midnight, so a plain "from <= t && t < to" would match nothing.
    const QString night = R"({"dayRangeFrom":79200,"dayRangeTo":21600})";
    QTest::newRow("over midnight: afternoon out") << rec(R"(,"startTime":43200,"stopTime":46800)") << night << false;
    QTest::newRow("over midnight: late evening in") << rec(R"(,"startTime":82800,"stopTime":84600)") << night << true;
    // The record runs from 23:53:20 to 00:10 of the next day, since 87000 - 86400 = 600. Its stop
    // time of day is smaller than its start, and it still has to count as inside the night.
    QTest::newRow("over midnight: ends after it") << rec(R"(,"startTime":86000,"stopTime":87000)") << night << true;
    // An ordinary range, 08:00 to 18:00. An overlap is enough: the record from 07:00 to 09:00 is
    // in, although it starts before the range.
    const QString work = R"({"dayRangeFrom":28800,"dayRangeTo":64800})";
    QTest::newRow("daytime: early morning out") << rec(R"(,"startTime":3600,"stopTime":7200)") << work << false;
    QTest::newRow("daytime: overlapping the start in") << rec(R"(,"startTime":25200,"stopTime":32400)") << work << true;
    QTest::newRow("daytime: after it out") << rec(R"(,"startTime":72000,"stopTime":75600)") << work << false;

    // Weekdays are numbered from 0 for Sunday, so "1,2,3,4,5" below means Monday to Friday.
    QTest::newRow("Sunday on Sunday") << rec(R"(,"startTime":1735473600,"stopTime":1735473900)")
                                      << R"({"frequency":"0"})" << true;
    QTest::newRow("Monday on Sunday") << rec(R"(,"startTime":1735560000,"stopTime":1735560300)")
                                      << R"({"frequency":"0"})" << false;
    QTest::newRow("Monday on weekdays") << rec(R"(,"startTime":1735560000,"stopTime":1735560300)")
                                        << R"({"frequency":"1,2,3,4,5"})" << true;

    QTest::newRow("time range: inside") << rec(R"(,"startTime":150)") << R"({"fromTime":100,"toTime":200})" << true;
    // The end of the range is exclusive: a record starting at exactly 200 is out for a toTime of
    // 200.
    QTest::newRow("time range: at the end") << rec(R"(,"startTime":200)") << R"({"fromTime":100,"toTime":200})"
                                            << false;
    // The filter's range and the entry's range both apply. The start 150 lies within 100 to 200
    // but before the entry's 160, so the record is out.
    QTest::newRow("time range: entry narrows") << rec(R"(,"startTime":150)")
                                               << R"({"fromTime":100,"toTime":200,"from_start":160,"from_end":300})"
                                               << false;
    // Without fromTime and toTime the entry's range decides alone; the missing filter end must not
    // be taken as an end at 0.
    QTest::newRow("time range: entry without filter end") << rec(R"(,"startTime":250)")
                                                          << R"({"from_start":100,"from_end":300})" << true;

    // The lock state of a record is its "archived" member. A locked value of 1 lets only unlocked
    // records through and 2 only locked ones.
    QTest::newRow("unlocked only, locked record") << rec(R"(,"archived":true)") << R"({"locked":1})" << false;
    QTest::newRow("locked only, unlocked record") << rec("") << R"({"locked":2})" << false;
    QTest::newRow("locked only, locked record") << rec(R"(,"archived":true)") << R"({"locked":2})" << true;

    // The keyword matches a part of the bookmark's name without regard to case: "parc" is found in
    // "Parcel".
    QTest::newRow("bookmark matches") << rec(R"(,"bookmark":[{"id":1,"name":"Parcel","comment":""}])")
                                      << R"({"bookmarkKeyword":"parc"})" << true;
    QTest::newRow("bookmark does not match") << rec(R"(,"bookmark":[{"id":1,"name":"Van","comment":""}])")
                                             << R"({"bookmarkKeyword":"parc"})" << false;

    // Labels are bit masks, and one common bit in either mask is enough: system 0 & 1 = 0, but
    // custom 6 & 2 = 2. In the next row 4 & 1 and 1 & 2 are both 0, so the record is out.
    QTest::newRow("custom label shared") << rec(R"(,"systemLabel":0,"customLabel":6)")
                                         << R"({"systemLabel":1,"customLabel":2})" << true;
    QTest::newRow("no label shared") << rec(R"(,"systemLabel":4,"customLabel":1)")
                                     << R"({"systemLabel":1,"customLabel":2})" << false;

    QTest::newRow("mode from reason") << rec(R"(,"reason":3)") << R"({"reason":"2,3"})" << true;
    QTest::newRow("mode from cause") << rec(R"(,"cause":3)") << R"({"reason":"2,3"})" << true;
    // "cause" is a fallback for a missing "reason", not a second chance: reason 1 is not in "2,3",
    // and the matching cause 3 is not looked at.
    QTest::newRow("reason wins over cause") << rec(R"(,"reason":1,"cause":3)") << R"({"reason":"2,3"})" << false;
    // Having neither member fails the mode filter, in contrast to a missing crvId, which passes
    // the server filter.
    QTest::newRow("mode missing") << rec("") << R"({"reason":"2,3"})" << false;

    QTest::newRow("camera listed") << rec("") << R"({"cameraIds":"1,2"})" << true;
    QTest::newRow("camera not listed") << rec("") << R"({"cameraIds":"1,3"})" << false;
    // "-1" is a list that no camera matches, so it hides the record instead of meaning all
    // cameras.
    QTest::newRow("no camera chosen") << rec("") << R"({"cameraIds":"-1"})" << false;
    // A crvId given as the text "0" counts as absent. Read as the number 0 it would fail the
    // filter for server 3, as in "other server".
    QTest::newRow("members of other types are missing") << R"({"crvId":"0","startTime":"100","archived":1})"
                                                        << R"({"evtSrcType":2,"evtSrcId":3})" << true;
}

void tst_RecListRules::visibility()
{
    QFETCH(QString, record);
    QFETCH(QString, params);
    QFETCH(bool, visible);
    QCOMPARE(RecListRules::IsRecEventVisible(ParseJsonOk(record.toUtf8()), ParseJsonOk(params.toUtf8())), visible);
}

namespace {

// Selected rows as letters: L locked, R still recording, C being closed, A of an archiving
// task, - a plain finished recording.
QList<RecListRules::SelRow> Rows(const QString &text)
{
    QList<RecListRules::SelRow> rows;
    // Skipping empty parts turns an empty text into an empty list, which stands for no selection,
    // rather than into one plain row.
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        RecListRules::SelRow row;
        // The letters are independent flags and can be combined, so "RC" is one row that is both
        // recording and being closed. A "-" matches none of them and leaves the plain values.
        row.locked = part.contains(QLatin1Char('L'));
        row.recording = part.contains(QLatin1Char('R'));
        row.recMode = part.contains(QLatin1Char('C')) ? -1 : 1;
        row.archId = part.contains(QLatin1Char('A')) ? 9 : 0;
        rows << row;
    }
    return rows;
}

// The enabled controls as words.
QString Enabled(const RecListRules::ButtonState &s)
{
    QStringList out;
    // The order of this array fixes the order of the words, so the expected texts in
    // buttons_data() must follow it. The combined states such as lockMenu and deleteMenu are not
    // listed here, because buttons() derives and checks them itself.
    const std::pair<bool, const char *> all[] = {
        {s.play, "play"}, {s.download, "download"}, {s.deleteSelected, "delSel"}, {s.deleteCategory, "delCat"},
        {s.deleteAll, "delAll"}, {s.lockSelected, "lockSel"}, {s.lockCategory, "lockCat"},
        {s.unlockSelected, "unlockSel"}, {s.unlockCategory, "unlockCat"}, {s.truncate, "trunc"},
        {s.share, "share"}, {s.labelRow, "label"}};
    for (const auto &entry : all) {
        if (entry.first)
            out << QString::fromLatin1(entry.second);
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

void tst_RecListRules::buttons_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("privs");  // p play, a archive play, d download, l lock, x delete, t truncate, m manager
    QTest::addColumn<QString>("context");  // s server category, f filtered, A entry for all, c central host, M mount, 0 no records
    QTest::addColumn<QString>("enabled");

    const QString all = QStringLiteral("padlxtm");
    // One unlocked finished row: there is nothing to unlock in the selection and nothing to
    // truncate, so unlockSel and trunc are missing.
    QTest::newRow("one finished row") << "-" << all << "" << "play download delSel delCat delAll lockSel lockCat unlockCat share label";
    // A mixed selection enables both lockSel and unlockSel, as each has a row to act on. Share and
    // label disappear because two rows are selected.
    QTest::newRow("locked and unlocked") << "L -" << all << ""
        << "play download delSel delCat delAll lockSel lockCat unlockSel unlockCat";
    // With only locked rows there is nothing left to delete or lock in the selection. The category
    // commands stay, since they do not depend on the selected rows.
    QTest::newRow("only locked rows") << "L L" << all << ""
        << "play download delCat delAll lockCat unlockSel unlockCat";
    QTest::newRow("still recording") << "R" << all << ""
        << "play download delSel delCat delAll lockCat unlockCat trunc share";
    // One recording row is enough to take lockSel away from the whole selection, and truncating
    // needs a single row.
    QTest::newRow("recording and finished") << "R -" << all << ""
        << "play download delSel delCat delAll lockCat unlockCat";
    // A recMode of -1 takes truncating away although the row still counts as recording; sharing
    // remains.
    QTest::newRow("recording being closed") << "RC" << all << ""
        << "play download delSel delCat delAll lockCat unlockCat share";
    QTest::newRow("truncate without privilege") << "R" << "padlxm" << ""
        << "play download delSel delCat delAll lockCat unlockCat share";
    QTest::newRow("server category") << "-" << all << "s" << "play download delSel delAll lockSel share label";
    // The entry for all loses its category commands just as the server category does. On a central
    // host, in the next row, only delCat comes back, not the lock commands.
    QTest::newRow("entry for all on one server") << "-" << all << "A" << "play download delSel delAll lockSel share label";
    QTest::newRow("entry for all on a central host") << "-" << all << "Ac"
        << "play download delSel delCat delAll lockSel share label";
    QTest::newRow("filtered: no delete all") << "-" << all << "f" << "play download delSel delCat lockSel lockCat unlockCat share label";
    // A mounted set can only be read, so all changing commands are off despite full privileges.
    QTest::newRow("mounted set") << "L -" << all << "M" << "play download";
    QTest::newRow("no recordings at all") << "" << all << "0" << "";
    // Playing an archive row depends on the letter a, not on p. Without it the other commands
    // still follow their own privileges, and label stays on without any play privilege.
    QTest::newRow("archive row needs archive play") << "A" << "dlxtm" << "" << "download delSel delCat delAll lockSel lockCat unlockCat share label";
    QTest::newRow("archive row with archive play") << "A" << "a" << "" << "play label";
    QTest::newRow("viewer") << "-" << "p" << "" << "play label";
}

void tst_RecListRules::buttons()
{
    QFETCH(QString, rows);
    QFETCH(QString, privs);
    QFETCH(QString, context);
    QFETCH(QString, enabled);
    RecListRules::ButtonInput in;
    in.selected = Rows(rows);
    in.privPlay = privs.contains(QLatin1Char('p'));
    in.privPlayArch = privs.contains(QLatin1Char('a'));
    in.privDownload = privs.contains(QLatin1Char('d'));
    in.privLock = privs.contains(QLatin1Char('l'));
    in.privDelete = privs.contains(QLatin1Char('x'));
    in.privTruncate = privs.contains(QLatin1Char('t'));
    in.mgrPriv = privs.contains(QLatin1Char('m'));
    in.categ = context.contains(QLatin1Char('s')) ? QStringLiteral("server") : QStringLiteral("date");
    in.conditionBarShown = context.contains(QLatin1Char('f'));
    in.currentEntryAll = context.contains(QLatin1Char('A'));
    in.cmsHost = context.contains(QLatin1Char('c'));
    in.mountSource = context.contains(QLatin1Char('M'));
    in.totalCount = context.contains(QLatin1Char('0')) ? 0 : 120;
    // The rows and the total are tied together here, so "0" means an empty list as well as a count
    // of 0.
    in.proxyHasRows = in.totalCount > 0;
    const RecListRules::ButtonState state = RecListRules::ComputeButtons(in);
    QCOMPARE(Enabled(state), enabled);
    // Visibility is separate from enabling: without recordings the delete all command is still
    // shown, just disabled, while a filter hides it.
    QCOMPARE(state.deleteAllVisible, !in.conditionBarShown);
    // The combined states must agree with their parts in every row, so that a menu cannot open
    // with all of its commands disabled or stay closed with one enabled.
    QCOMPARE(state.lock, state.lockSelected || state.lockCategory);
    QCOMPARE(state.lockMenu, state.lock || state.unlock);
    QCOMPARE(state.deleteMenu, state.deleteAll || state.deleteSelected || state.deleteCategory);
    QCOMPARE(state.viewMenu, in.totalCount > 0);
}

void tst_RecListRules::commandParams_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("archMode");
    QTest::addColumn<QString>("expected");
    // An element carries the server number as text and an id made of both numbers, "0:1532" for
    // server 0 and recording 1532.
    QTest::newRow("lock selected") << "Lock" << false << R"({"idList":[{"crvId":"0","id":"0:1532"}]})";
    // Archive mode adds the source type and id of the entry to the id list. Truncating, below,
    // gets the same mode but sends the list alone.
    QTest::newRow("unlock selected in archive mode") << "UnLock" << true
        << R"({"idList":[{"crvId":"0","id":"0:1532"}],"evtSrcType":6,"evtSrcId":9})";
    QTest::newRow("delete selected") << "DeleteMulti" << false << R"({"idList":[{"crvId":"0","id":"0:1532"}]})";
    QTest::newRow("truncate") << "Trunc" << true << R"({"idList":[{"crvId":"0","id":"0:1532"}]})";
    // The entry without limit 150 and offset 100. A page kept in a category command would restrict
    // it to the rows of that page. The id list is left out as well.
    const QString filtered = R"({"evtSrcType":6,"evtSrcId":9,"cameraIds":"2","locked":1})";
    QTest::newRow("lock filtered without paging") << "LockFilter" << false << filtered;
    QTest::newRow("unlock filtered without paging") << "UnLockFilter" << false << filtered;
    QTest::newRow("delete filtered without paging") << "DeleteFilter" << false << filtered;
    QTest::newRow("delete all without paging") << "DeleteAll" << false << filtered;
}

void tst_RecListRules::commandParams()
{
    QFETCH(QString, method);
    QFETCH(bool, archMode);
    QFETCH(QString, expected);
    Json::Value idList(Json::arrayValue);
    idList.append(RecListRules::IdListElement(0, 1532));
    const Json::Value entry =
        ParseJsonOk(R"({"evtSrcType":6,"evtSrcId":9,"cameraIds":"2","locked":1,"limit":150,"offset":100})");
    // The complete texts are compared, so an extra member such as a leftover offset fails the row.
    // The order of members does not matter, because jsoncpp keeps them sorted by name.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(RecListRules::CommandParams(method, idList, entry, archMode))),
             QString::fromStdString(VTRYJson::Write(ParseJsonOk(expected.toUtf8()))));
}

void tst_RecListRules::downloadSize_data()
{
    QTest::addColumn<QList<double>>("sizes");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("unit");
    // Each size rounds to 0 MB, so the result falls back to KB: 0.2 * 1024 = 204.8, cut to 204 per
    // row, and 3 * 204 = 612. Summing first would give 614.
    QTest::newRow("three small in KB") << QList<double>{0.2, 0.2, 0.2} << 612 << "KB";
    QTest::newRow("two rounded up in MB") << QList<double>{0.6, 0.6} << 2 << "MB";
    QTest::newRow("a half rounds up") << QList<double>{0.5, 0.4} << 1 << "MB";
    // Rounding comes before adding: 1 + 1 + 1 = 3, whereas the sum 4.2 would give 4.
    QTest::newRow("rounded per row") << QList<double>{1.4, 1.4, 1.4} << 3 << "MB";
    // Sizes from the server that are none count as 0 (a cast of them would be undefined).
    QTest::newRow("implausible sizes") << QList<double>{1e300, -4.0, std::nan(""), 0.2} << 204 << "KB";
}

void tst_RecListRules::downloadSize()
{
    QFETCH(QList<double>, sizes);
    QFETCH(int, size);
    QFETCH(QString, unit);
    // Starts at a value that no row expects, so a call that leaves the size unset is noticed.
    int gotSize = -1;
    QString gotUnit;
    RecListRules::DownloadSize(sizes, gotSize, gotUnit);
    QCOMPARE(gotSize, size);
    QCOMPARE(gotUnit, unit);
}

void tst_RecListRules::shareParams_data()
{
    QTest::addColumn<int>("archId");
    QTest::addColumn<int>("mountId");
    QTest::addColumn<int>("evtType");
    QTest::addColumn<int>("srcId");
    QTest::newRow("plain") << 0 << 0 << 0 << 0;
    // The type numbers for sharing are their own: 2 for an archiving task and 1 for a mounted set,
    // not the 6 and 3 that evtSrcType uses in the filters.
    QTest::newRow("archiving task") << 9 << 0 << 2 << 9;
    QTest::newRow("mounted set") << 0 << 7 << 1 << 7;
}

void tst_RecListRules::shareParams()
{
    QFETCH(int, archId);
    QFETCH(int, mountId);
    QFETCH(int, evtType);
    QFETCH(int, srcId);
    // The recording id and the server number differ, so swapped arguments would show up in the
    // checks below.
    const Json::Value params = RecListRules::ShareParams(1532, 3, archId, mountId);
    QCOMPARE(params["id"].asInt(), 1532);
    QCOMPARE(params["crvId"].asInt(), 3);
    QCOMPARE(params["evtType"].asInt(), evtType);
    QCOMPARE(params["evtSrcId"].asInt(), srcId);
}

// Runs the tests with a QCoreApplication only, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_RecListRules)
#include "tst_RecListRules.moc"
