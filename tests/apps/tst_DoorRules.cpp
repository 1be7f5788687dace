// The door-access app's rules without windows: the cardholder requests' parameters per status
// entry, sort and search condition; the count rule and the entry order; which commands a
// selection allows by blocked state, count and privilege; the delete and block bodies; whether
// retrieval asks first; the failure texts (415); how a followed job goes on (100 and above, a
// stall on the clock, a failed poll); the cardholder rows' texts (UTC days under another zone,
// the PIN mask, "--"); and the access-rule cells, delete ids and empty-list hint.

#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "apps/door/CardholderTab/DoorCardholderListDelegateBuilder.h"
#include "apps/door/CardholderTab/DoorCardholderListRowSource.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "common/JsonFixtures.h"
#include "core/VTRYJson.h"
#include "tests/common/KitTestEnv.h"

using TestSupport::ParseJsonOk;

// Lets the expected commands stand as a column of the data table.
Q_DECLARE_METATYPE(DoorRules::CardholderCommands)

namespace {

// Makes JSON comparable as text. jsoncpp keeps object members sorted by key, so the expected
// strings in this file list their keys alphabetically, whatever order the code sets them in.
QString Compact(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value, true));
}

// A status entry as the filter list holds it. The status is text: Entry("2") has the id "status-2"
// and the entry "2", which EntryStatus turns into the number 2.
Json::Value Entry(const char *key)
{
    Json::Value entry(Json::objectValue);
    entry["id"] = std::string("status-") + key;
    entry["category"] = "status";
    entry["entry"] = key;
    return entry;
}

// The six flags are positional in the tables below: delete, edit, batch, block, unblock, block
// menu. The menu flag is true in exactly the rows where block or unblock is.
DoorRules::CardholderCommands Commands(bool del, bool edit, bool batch, bool block, bool unblock, bool menu)
{
    DoorRules::CardholderCommands out;
    out.del = del;
    out.edit = edit;
    out.batch = batch;
    out.block = block;
    out.unblock = unblock;
    out.blockMenu = menu;
    return out;
}

}  // namespace

// The functions share no members; what they have in common is the time zone set in initTestCase.
// Most come as a pair, in which the _data function fills the table and its partner runs once per
// row.
class tst_DoorRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filterParams_data();
    void filterParams();
    void countRule_data();
    void countRule();
    void entryOrder();
    void commands_data();
    void commands();
    void bodies();
    void retrieval_data();
    void retrieval();
    void failureTexts_data();
    void failureTexts();
    void following_data();
    void following();
    void rowTexts_data();
    void rowTexts();
    void expandedRows();
    void rightColumnWidth();
    void ruleCells_data();
    void ruleCells();
    void ruleHint();
};

void tst_DoorRules::initTestCase()
{
    // The days of the rows are UTC days: the zone of the client must not move them.
    qputenv("TZ", "Pacific/Pago_Pago");
    // Comes after the zone is set, so that no time is turned into local time under the machine's
    // own zone first.
    QVERIFY(InitKitTestEnv(false));
}

// The table fixes the sort codes: 1476 is first_name, 1477 last_name, 1478 last_access and 1466
// id, with order 0 ascending and 1 descending.
void tst_DoorRules::filterParams_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("expected");
    const QString none = QStringLiteral("{}");
    // Without an entry there is neither a status nor a start, although page 3 is passed in.
    QTest::newRow("count request: no entry") << none << "" << 3 << 1476 << 0
                                             << R"({"blGetSortInfo":true,"sortInfo":"first_name,asc"})";
    // Status -1 turns the status filter off through blStatus but is still sent as filterStatus,
    // and paging applies.
    QTest::newRow("all status") << none << "-1" << 0 << 1476 << 0
                                << R"({"blGetSortInfo":true,"blStatus":false,"filterStatus":-1,"sortInfo":"first_name,asc","start":0})";
    QTest::newRow("normal") << none << "0" << 0 << 1477 << 1
                            << R"({"blGetSortInfo":true,"blStatus":true,"filterStatus":0,"sortInfo":"last_name,desc","start":0})";
    // A page holds 50 rows and pages count from 0, so page 2 starts at 2 * 50 = 100.
    QTest::newRow("expired page 2") << none << "1" << 2 << 1478 << 1
                                    << R"({"blGetSortInfo":true,"blStatus":true,"filterStatus":1,"sortInfo":"last_access,desc","start":100})";
    QTest::newRow("blocked by creation") << none << "2" << 0 << 1466 << 0
                                         << R"({"blGetSortInfo":true,"blStatus":true,"filterStatus":2,"sortInfo":"id,asc","start":0})";
    // Committed conditions are carried into the request beside the entry's own keys, and the
    // spaces around the keyword stay.
    QTest::newRow("keyword kept as typed")
        << R"({"blKeyword":true,"filterKeyword":" Ann "})" << "0" << 0 << 1476 << 0
        << R"({"blGetSortInfo":true,"blKeyword":true,"blStatus":true,"filterKeyword":" Ann ","filterStatus":0,"sortInfo":"first_name,asc","start":0})";
    QTest::newRow("time range") << R"({"blTimeTo":true,"filterTimeTo":1735776000})" << "" << 0 << 1476 << 0
                                << R"({"blGetSortInfo":true,"blTimeTo":true,"filterTimeTo":1735776000,"sortInfo":"first_name,asc"})";
    // An array cannot hold conditions, so it counts as an empty set: the request has the same keys
    // as one built from {}.
    QTest::newRow("a committed set of another kind") << "[1]" << "2" << 0 << 1476 << 0
                                                     << R"({"blGetSortInfo":true,"blStatus":true,"filterStatus":2,"sortInfo":"first_name,asc","start":0})";
}

void tst_DoorRules::filterParams()
{
    QFETCH(QString, committed);
    QFETCH(QString, entry);
    QFETCH(int, page);
    QFETCH(int, field);
    QFETCH(int, order);
    QFETCH(QString, expected);
    // An empty text in the table stands for a null entry. The Latin-1 bytes live until the end of
    // this statement, which is long enough because Entry copies them into the JSON value.
    const Json::Value entryValue = entry.isEmpty() ? Json::Value() : Entry(entry.toLatin1().constData());
    QCOMPARE(Compact(DoorRules::FilterParams(ParseJsonOk(committed), entryValue, page, field, order)), expected);
}

// A reply passes when "status" is an object with numeric counts under "-1", "0", "1" and "2". In
// the first row the -1 count of 5 is the sum of the others, 2 + 1 + 2.
void tst_DoorRules::countRule_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("passes");
    QTest::newRow("four counts") << R"({"status":{"-1":5,"0":2,"1":1,"2":2}})" << true;
    QTest::newRow("a count missing") << R"({"status":{"-1":5,"0":2,"1":1}})" << false;
    // One count given as text rejects the whole reply; "5" is not converted.
    QTest::newRow("a count as text") << R"({"status":{"-1":"5","0":2,"1":1,"2":2}})" << false;
    QTest::newRow("no status") << R"({"total":5})" << false;
    QTest::newRow("status of another kind") << R"({"status":[5]})" << false;
}

void tst_DoorRules::countRule()
{
    QFETCH(QString, reply);
    QFETCH(bool, passes);
    // Validate returns 0 for a value that meets the rule.
    QCOMPARE(VTRYJson::Validate(DoorRules::CategoryRule(), ParseJsonOk(reply)) == 0, passes);
    // The empty category must meet the same rule, so that code reading a checked reply can read it
    // in the same way.
    QCOMPARE(VTRYJson::Validate(DoorRules::CategoryRule(), DoorRules::EmptyCategory()), 0);
}

void tst_DoorRules::entryOrder()
{
    QVERIFY(DoorRules::CategoryCompare("-1", "0"));
    QVERIFY(DoorRules::CategoryCompare("1", "2"));
    // Entries are ordered as numbers. As text "10" would sort before "2".
    QVERIFY(!DoorRules::CategoryCompare("10", "2"));
    // A key that is no number sorts before "1", as 0 would.
    QVERIFY(DoorRules::CategoryCompare("x", "1"));
    // Equal keys must compare false, since sorting needs a strict order.
    QVERIFY(!DoorRules::CategoryCompare("2", "2"));
    // Leading digits are enough for a status and the rest is dropped.
    QCOMPARE(DoorRules::EntryStatus(Entry("2abc")), 2);
    // A missing entry reads as 0, the same value as the normal status.
    QCOMPARE(DoorRules::EntryStatus(Json::Value()), 0);
    // A number too large for an int stops at INT_MAX instead of wrapping round to some other
    // status.
    QCOMPARE(DoorRules::EntryStatus(Entry("99999999999999")), INT_MAX);
}

void tst_DoorRules::commands_data()
{
    // One flag per selected cardholder, so the length of the list is the size of the selection;
    // count is the number of cardholders in the entry.
    QTest::addColumn<QList<bool>>("blocked");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("privileges");
    QTest::addColumn<DoorRules::CardholderCommands>("expected");
    // privileges: bit 0 edit (37), bit 1 add and delete (38), bit 2 block (40).
    QTest::newRow("nothing selected") << QList<bool>() << 5 << 7 << Commands(false, false, false, false, false, false);
    // Batch needs one selected cardholder and more than one in the entry. With a count of 1 it is
    // off, and with 5 in the next row it is on.
    QTest::newRow("one in an entry of one") << QList<bool>{false} << 1 << 7
                                            << Commands(true, true, false, true, false, true);
    QTest::newRow("one in an entry of five") << QList<bool>{false} << 5 << 7
                                             << Commands(true, true, true, true, false, true);
    // Edit and batch work from a single cardholder, so a second selected row switches both off,
    // while delete and block stay.
    QTest::newRow("two") << QList<bool>{false, false} << 5 << 7 << Commands(true, false, false, true, false, true);
    // Block is offered when some selected cardholder is unblocked, and unblock when some is
    // blocked, so a mixed selection gets both.
    QTest::newRow("blocked and unblocked") << QList<bool>{true, false} << 5 << 7
                                           << Commands(true, false, false, true, true, true);
    QTest::newRow("only blocked") << QList<bool>{true} << 5 << 7 << Commands(true, true, true, false, true, true);
    // 3 is bits 0 and 1. The same selection as in the mixed row now loses block, unblock and the
    // menu together.
    QTest::newRow("without block right") << QList<bool>{true, false} << 5 << 3
                                         << Commands(true, false, false, false, false, false);
    // 6 leaves out bit 0, and batch goes with edit: both hang on the edit right.
    QTest::newRow("without edit right") << QList<bool>{false} << 5 << 6 << Commands(true, false, false, true, false, true);
    // 5 leaves out bit 1, which takes away delete alone.
    QTest::newRow("without delete right") << QList<bool>{false} << 5 << 5
                                          << Commands(false, true, true, true, false, true);
}

void tst_DoorRules::commands()
{
    QFETCH(QList<bool>, blocked);
    QFETCH(int, count);
    QFETCH(int, privileges);
    QFETCH(DoorRules::CardholderCommands, expected);
    DoorRules::Privileges rights;
    // The masks unpack the number from the table: 6 gives 0, 2 and 4, so no edit right but the
    // other two.
    rights.edit = privileges & 1;
    rights.addDelete = privileges & 2;
    rights.block = privileges & 4;
    QVERIFY(DoorRules::CardholderCommandRule(blocked, count, rights) == expected);
}

void tst_DoorRules::bodies()
{
    // arrayJson is a string that itself contains JSON, hence the escaped quotes. Delete wants
    // objects with an id, while block wants the bare numbers.
    QCOMPARE(Compact(DoorRules::DeleteBody({3, 7})), QStringLiteral(R"({"arrayJson":"[{\"id\":3},{\"id\":7}]"})"));
    QCOMPARE(Compact(DoorRules::BlockBody({3, 7})), QStringLiteral(R"({"arrayJson":"[3,7]"})"));
    // No ids still give a valid array text, "[]", not an empty string.
    QCOMPARE(Compact(DoorRules::BlockBody({})), QStringLiteral(R"({"arrayJson":"[]"})"));
    const QList<QPair<int, bool>> rows{{5, true}, {3, false}, {9, true}, {1, false}};
    // The ids keep the order of the rows and are not sorted: 3 stands before 1. The extra
    // parentheses stop the macro from splitting its arguments at the comma inside the braces.
    QCOMPARE(DoorRules::IdsWithBlocked(rows, false), (QList<int>{3, 1}));
    QCOMPARE(DoorRules::IdsWithBlocked(rows, true), (QList<int>{5, 9}));
    QCOMPARE(DoorRules::JoinIds({3, 7}), QStringLiteral("3,7"));
    QCOMPARE(DoorRules::JoinIds({}), QString());
}

// Retrieval goes ahead without asking when the reply succeeded and no listed controller has a
// status other than the number 0. Whether there is a controller at all is judged separately.
void tst_DoorRules::retrieval_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("withoutAsking");
    QTest::addColumn<bool>("hasController");
    QTest::newRow("all normal") << true << R"({"data":[{"id":1,"status":0},{"id":2,"status":0}]})" << true << true;
    // An empty list contains no abnormal controller, so nothing is asked, yet there is no
    // controller to retrieve from. A reply without a list gives the same result.
    QTest::newRow("none") << true << R"({"data":[],"total":0})" << true << false;
    QTest::newRow("no list") << true << R"({})" << true << false;
    QTest::newRow("one disconnected") << true << R"({"data":[{"id":1,"status":0},{"id":2,"status":2}]})" << false
                                      << true;
    // The text "0" does not count as normal, nor does a missing status; both lead to the question,
    // though the controller itself still counts.
    QTest::newRow("status as text") << true << R"({"data":[{"id":1,"status":"0"}]})" << false << true;
    QTest::newRow("status missing") << true << R"({"data":[{"id":1}]})" << false << true;
    // Unlike a missing list, an object in place of the list does not pass as normal.
    QTest::newRow("list of another kind") << true << R"({"data":{"id":1}})" << false << false;
    QTest::newRow("failed") << false << R"({"error":{"code":415}})" << false << false;
}

void tst_DoorRules::retrieval()
{
    QFETCH(bool, ok);
    QFETCH(QString, data);
    QFETCH(bool, withoutAsking);
    QFETCH(bool, hasController);
    QCOMPARE(DoorRules::ControllersAllNormal(ok, ParseJsonOk(data)), withoutAsking);
    QCOMPARE(DoorRules::HasController(ok, ParseJsonOk(data)), hasController);
}

void tst_DoorRules::failureTexts_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("text");
    const QString connection = QStringLiteral(
        "Failed to connect to the access controller. Please make sure the following controller settings are correct: "
        "IP address, hostname, and port number.");
    QTest::newRow("415") << R"({"success":false,"error":{"code":415}})" << connection;
    QTest::newRow("other code") << R"({"success":false,"error":{"code":117}})" << "The operation failed.";
    // The code is compared as a number, so "415" as text gets the general message.
    QTest::newRow("code as text") << R"({"success":false,"error":{"code":"415"}})" << "The operation failed.";
    QTest::newRow("no error") << R"({"success":false})" << "The operation failed.";
}

void tst_DoorRules::failureTexts()
{
    QFETCH(QString, reply);
    QFETCH(QString, text);
    QCOMPARE(DoorRules::FailureText(ParseJsonOk(reply)), text);
}

// The two lists run in parallel and must have equal length: progress[i] arrives at atMs[i]. The ok
// column applies to the last reply, and the expected step is kept as an int.
void tst_DoorRules::following_data()
{
    // Replies as (ok, progress, at ms); the step after the last one.
    QTest::addColumn<QList<int>>("progress");
    QTest::addColumn<QList<int>>("atMs");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("step");
    QTest::newRow("rising") << QList<int>{0, 40} << QList<int>{0, 1000} << true << int(DoorRules::JOB_POLL);
    QTest::newRow("exactly 100") << QList<int>{50, 100} << QList<int>{0, 1000} << true << int(DoorRules::JOB_DONE);
    // Progress past 100 ends the job as 100 does, so a count that overshoots cannot keep the
    // polling going.
    QTest::newRow("above 100") << QList<int>{50, 130} << QList<int>{0, 1000} << true << int(DoorRules::JOB_DONE);
    // One millisecond short of the stall time the job is still followed; the next row reaches the
    // limit exactly and fails.
    QTest::newRow("still within the stall time")
        << QList<int>{30, 30} << QList<int>{0, int(DoorRules::kJobStallMs) - 1} << true << int(DoorRules::JOB_POLL);
    // The clock runs from the last rise, not from the last reply. The second 30 at 1000 ms does
    // not restart it, so the job fails at kJobStallMs counted from 0.
    QTest::newRow("stalled") << QList<int>{30, 30, 30}
                             << QList<int>{0, 1000, int(DoorRules::kJobStallMs)} << true << int(DoorRules::JOB_FAILED);
    // A drop from 60 to 20 is not a rise, so the clock keeps running from the first reply.
    QTest::newRow("falling back counts as stalled")
        << QList<int>{60, 20} << QList<int>{0, int(DoorRules::kJobStallMs)} << true << int(DoorRules::JOB_FAILED);
    // A failed poll ends the job at once, long before the stall time is over.
    QTest::newRow("failed poll") << QList<int>{10, 10} << QList<int>{0, 1000} << false << int(DoorRules::JOB_FAILED);
}

void tst_DoorRules::following()
{
    QFETCH(QList<int>, progress);
    QFETCH(QList<int>, atMs);
    QFETCH(bool, ok);
    QFETCH(int, step);
    DoorRules::JobState state;
    state.pid = 12;
    DoorRules::JOB_STEP last = DoorRules::JOB_POLL;
    // The same state goes through all the replies in order, because FollowJob has to remember the
    // earlier progress and its time to notice a stall.
    for (int i = 0; i < progress.size(); ++i) {
        Json::Value data(Json::objectValue);
        data["progress"] = progress[i];
        const bool lastReply = i == progress.size() - 1;
        last = DoorRules::FollowJob(state, lastReply ? ok : true, data, atMs[i]);
        if (!lastReply) {
            // An earlier reply that already ended the job would make the rest of the row
            // meaningless, so each one must ask for another poll.
            QCOMPARE(int(last), int(DoorRules::JOB_POLL));
        }
    }
    QCOMPARE(int(last), step);
    // A reply without "progress", or with one of another kind, is progress 0.
    QCOMPARE(DoorRules::Progress(ParseJsonOk(R"({"progress":"100"})")), 0);
    QCOMPARE(DoorRules::Progress(Json::Value()), 0);
}

void tst_DoorRules::rowTexts_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("validUntil");
    QTest::addColumn<QString>("lastAccess");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("pin");
    // 1735689600 is 2025-01-01 00:00 UTC. In the zone set by initTestCase, eleven hours behind, it
    // is still 13:00 on 2024-12-31, so a local conversion would show the wrong day.
    QTest::newRow("midnight UTC stays its UTC day")
        << R"({"enable_valid_until":true,"valid_until":1735689600,"last_access":0,"description":"Night","pin":"4321"})"
        << "Valid until: 2025-01-01" << "Last accessed: --" << "Night" << "******";
    // 86399 seconds later, at 23:59:59 UTC, the day is still the same. This record has no
    // description, which reads "--" just as an empty one does.
    QTest::newRow("end of a UTC day")
        << R"({"enable_valid_until":true,"valid_until":1735775999,"last_access":0,"pin":"1"})"
        << "Valid until: 2025-01-01" << "Last accessed: --" << "--" << "******";
    // The switch outranks the stored day: valid_until is set, but the text is "--". An empty PIN
    // also shows "--", not the mask.
    QTest::newRow("validity off") << R"({"enable_valid_until":false,"valid_until":1735689600,"pin":""})"
                                  << "Valid until: --" << "Last accessed: --" << "--" << "--";
    QTest::newRow("validity on, day 0") << R"({"enable_valid_until":true,"valid_until":0})" << "Valid until: --"
                                        << "Last accessed: --" << "--" << "--";
    // The mask is six characters whatever the length of the PIN, so it does not tell how long the
    // PIN is.
    QTest::newRow("an eight-digit PIN masks as a one-digit one")
        << R"({"pin":"12345678","description":""})" << "Valid until: --" << "Last accessed: --" << "--" << "******";
}

void tst_DoorRules::rowTexts()
{
    QFETCH(QString, record);
    QFETCH(QString, validUntil);
    QFETCH(QString, lastAccess);
    QFETCH(QString, desc);
    QFETCH(QString, pin);
    QStandardItemModel model;
    // The record takes the same way as in the list: JsonToItem stores it in an item, which the
    // model then owns, and the row source reads the texts back through the index.
    model.appendRow(DoorCardholder::JsonToItem(ParseJsonOk(record)));
    const QModelIndex index = model.index(0, 0);
    QCOMPARE(DoorCardholderListRowSource::ValidUntilText(index), validUntil);
    QCOMPARE(DoorCardholderListRowSource::LastAccessText(index), lastAccess);
    QCOMPARE(DoorCardholderListRowSource::OptionalDataString(index, DoorCardholder::DESCRIPTION), desc);
    QCOMPARE(DoorCardholderListRowSource::PinText(index), pin);
    QCOMPARE(DoorCardholderListRowSource::ExpandedValue(index, 5), pin);
}

void tst_DoorRules::expandedRows()
{
    QStandardItemModel model;
    model.appendRow(DoorCardholder::JsonToItem(ParseJsonOk(
        R"({"employ_no":"E-7","department":"","title":"Guard","extension":"","email":"a@b.c","pin":"9",
            "card_num":"99001","card_raw":"","acsrule_name_list":"Staff hours","status":1})")));
    const QModelIndex index = model.index(0, 0);
    // Both lists are indexed by the loop below, so raising kExpandedRows needs another entry in
    // each.
    const QStringList keys{"Employee NO.", "Department", "Title", "Extension", "Email", "PIN", "Card number",
                           "Card raw", "Access Rule"};
    const QStringList values{"E-7", "--", "Guard", "--", "a@b.c", "******", "99001", "--", "Staff hours"};
    for (int line = 0; line < DoorCardholderListRowSource::kExpandedRows; ++line) {
        QCOMPARE(StrTable::LoadStr(DoorCardholderListRowSource::ExpandedKey(line)), keys[line]);
        QCOMPARE(DoorCardholderListRowSource::ExpandedValue(index, line), values[line]);
    }
    QCOMPARE(DoorCardholderListRowSource::ExpandedValue(index, 9), QString());
    // Expired and blocked cardholders' values are grey, a normal one's are not.
    QStandardItemModel states;
    // The statuses are added in order, so each one's row number equals its status: row 1 is
    // expired, row 2 blocked.
    for (int status : {0, 1, 2}) {
        auto *item = new QStandardItem;
        item->setData(status, DoorCardholder::STATUS);
        states.appendRow(item);
    }
    const QColor normal = DoorCardholderListRowSource::ValueTextColor(states.index(0, 0));
    QVERIFY(DoorCardholderListRowSource::ValueTextColor(states.index(1, 0)) != normal);
    QCOMPARE(DoorCardholderListRowSource::ValueTextColor(states.index(2, 0)),
             DoorCardholderListRowSource::ValueTextColor(states.index(1, 0)));
}

void tst_DoorRules::rightColumnWidth()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the metrics independent of the screen's resolution.
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const qreal longer = qMax(metrics.horizontalAdvance(QStringLiteral("Valid until: 0000/00/00")),
                              metrics.horizontalAdvance(QStringLiteral("Last accessed: 0000/00/00 00:00")));
    // The column is as wide as the longer of the two sample texts. The width is rounded up, since
    // rounding down could cut off part of the last character.
    QCOMPARE(DoorCardholderListDelegateBuilder::RightColumnWidth(font), int(std::ceil(longer)));
    // The earlier width still belongs to 12 pixels, so a larger result at 24 proves that the
    // column follows the font and is not a constant.
    font.setPixelSize(24);
    QVERIFY(DoorCardholderListDelegateBuilder::RightColumnWidth(font) > int(std::ceil(longer)));
}

void tst_DoorRules::ruleCells_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("expiry");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("startIsWord");
    QTest::addColumn<bool>("expiryIsWord");
    QTest::addColumn<QString>("descText");
    // 0 stands for no date: the start reads "Immediately" and the expiry "Infinite".
    QTest::newRow("immediately and infinite") << qint64(0) << qint64(0) << "" << true << true << "--";
    // 4102444800 is 2100-01-01 UTC. It does not fit a signed 32-bit integer, which ends at
    // 2147483647, so both columns are qint64.
    QTest::newRow("dated") << qint64(1735689600) << qint64(4102444800LL) << "Staff" << false << false << "Staff";
}

void tst_DoorRules::ruleCells()
{
    QFETCH(qint64, start);
    QFETCH(qint64, expiry);
    QFETCH(QString, description);
    QFETCH(bool, startIsWord);
    QFETCH(bool, expiryIsWord);
    QFETCH(QString, descText);
    // Both sides are booleans, so a dated row checks that the word is absent. The form of the date
    // is left open, apart from not being empty.
    QCOMPARE(DoorRules::RuleStartText(start) == QLatin1String("Immediately"), startIsWord);
    QCOMPARE(DoorRules::RuleExpiryText(expiry) == QLatin1String("Infinite"), expiryIsWord);
    QVERIFY(!DoorRules::RuleStartText(start).isEmpty());
    QVERIFY(!DoorRules::RuleExpiryText(expiry).isEmpty());
    QCOMPARE(DoorRules::RuleDescriptionText(description), descText);
}

void tst_DoorRules::ruleHint()
{
    const QString link = DoorRules::RuleEmptyHint(true);
    // The check stops after "color:" so that the link colour may change. The href is what
    // identifies the link and has to stay as it is.
    QVERIFY2(link.contains(QLatin1String("<a href=\"#RULE_ADD\" style=\"color:")), qPrintable(link));
    QVERIFY(link.contains(QLatin1String("</a>")));
    // Both placeholders must be filled in, or the user would read them in the hint.
    QVERIFY(!link.contains(QLatin1String("{0}")) && !link.contains(QLatin1String("{1}")));
    QCOMPARE(DoorRules::RuleEmptyHint(false), QStringLiteral("No available items."));
}

QTEST_MAIN(tst_DoorRules)
#include "tst_DoorRules.moc"
