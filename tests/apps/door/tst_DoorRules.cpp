// The door-access app's rules without windows: the cardholder requests' parameters per status
// entry, sort and search condition; the count rule and the entry order; which commands a
// selection allows by blocked state, count and privilege; the delete and block bodies; whether
// retrieval asks first; the failure texts (415); how a followed job goes on (100 and above, a
// stall on the clock, a failed poll); the cardholder rows' texts (UTC days under another zone,
// the PIN mask, "--"); and the access-rule cells, delete ids and empty-list hint. The cardholder
// editor's rules: full names, names and cards other cardholders hold (never the own), the
// credential checks, validity days to and from seconds under zones either side of UTC, the card
// readers of a controller list, rule ids, the photo scaled for sending, the save's parameters;
// the photo widget's sources and what they make the page send. The import's file suffixes, the
// upload reply's rows (bounded, cells cleaned), the column mapping, every cell's mark and the
// request rows per conflict option.

#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <json/json.h>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditInfo.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditOneTime.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRecurrence.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRules.h"
#include "apps/door/AccessRuleTab/OneTimeScheduleWidget.h"
#include "apps/door/AccessRuleTab/ScheduleIntervalWidget.h"
#include "apps/door/CardholderTab/Batch/CardholderAttributeTable.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchEdit.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchEditFilter.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchFilterParams.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectPage.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectTable.h"
#include "apps/door/CardholderTab/BorvPhotoWidget.h"
#include "apps/door/CardholderTab/DoorCardholderEditRules.h"
#include "apps/door/CardholderTab/DoorCardholderImportRules.h"
#include "apps/door/CardholderTab/DoorCardholderListDelegateBuilder.h"
#include "apps/door/CardholderTab/DoorCardholderListRowSource.h"
#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "core/DateTimeFormatter.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/batch/CamAttributeTableDelegate.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::ParseJsonOk;

// Runs the rules behind the door-access pages on tables of inputs and compares the results with
// values written out in full. Helpers turn short texts into JSON, record lists, filters or weeks;
// compact JSON or joined text makes the results comparable. Pages and widgets are built where they
// hold state of their own. The TZ variable is state the tests share: those that change it keep the
// former value and put it back at their end. These declarations stand at global scope before the
// first use, so that the two types fit in test columns.
Q_DECLARE_METATYPE(DoorRules::CardholderCommands)
Q_DECLARE_METATYPE(CardholderBatchFilterParams)

namespace {

// Gives JSON on one line. JsonCpp keeps the members of an object sorted by key, so the expected
// texts below list them alphabetically, whatever order the code set them in. An expected text
// written in another order would fail although the content is right.
QString Compact(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value, true));
}

// Builds a status entry as the category list holds it. Entry("0") gives the category "status", the
// entry "0" and the id "status-0". The entry is a text even though it holds a number; EntryStatus
// turns it into one.
Json::Value Entry(const char *key)
{
    Json::Value entry(Json::objectValue);
    entry["id"] = std::string("status-") + key;
    entry["category"] = "status";
    entry["entry"] = key;
    return entry;
}

// The arguments stand in the order delete, edit, batch, block, unblock, menu. The rows of
// commands_data are read in that order, so swapping two parameters here would change what the rows
// claim without a compiler error, since they are all bool.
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

// Wraps each element of a JSON array in a shared Record, as a record list holds them. The order of
// the array is kept, and the elements are copied, so the parsed text may go away afterwards.
RecordPtrList Records(const char *text)
{
    RecordPtrList records;
    for (const Json::Value &value : ParseJsonOk(QString::fromUtf8(text))) {
        auto record = QSharedPointer<Record>::create();
        record->data = value;
        records.append(record);
    }
    return records;
}

// Built for the comparisons in takenByOthers: two names that differ just in case, two card
// numbers, "12" and "0012", that are equal as numbers but not as texts, and one empty card number
// and one empty raw card that must not count as taken.
const char *kThreeCardholders = R"([
    {"id": 1, "name": "Ann Lee", "card_num": "12", "card_raw": "0a0b"},
    {"id": 2, "name": "ann lee", "card_num": "", "card_raw": "ff01"},
    {"id": 3, "name": "Bo", "card_num": "0012", "card_raw": ""}])";

// Sets the zone for the process and for Qt's conversions.
void UseZone(const QByteArray &zone)
{
    // Setting the variable alone is not enough: tzset makes the C library read it again. The
    // callers read the old value with qgetenv first and pass it back here at the end; initTestCase
    // has set one by then, so there is a name to return to.
    qputenv("TZ", zone);
    tzset();
}

// Zones on both sides of UTC, with half-hour offsets and a daylight-saving one.
const QList<QByteArray> kZones{
    "UTC", "Pacific/Kiritimati", "Asia/Kolkata", "America/St_Johns", "Pacific/Pago_Pago", "Europe/Berlin"};

// Takes the same road as a schedule that arrives from the server: JSON text, then Json::Value,
// then QVariant. The number kinds therefore reach the rules as VTRYJson makes them, which matters
// for the rows with reals and very large numbers.
QVariant Loaded(const QString &json)
{
    return VTRYJson::ToQVariant(ParseJsonOk(json));
}

// The way back from a map to sorted compact JSON, so that a whole schedule can be compared as one
// text and a surplus member shows up as well as a wrong one.
QString Written(const QVariantMap &map)
{
    return Compact(VTRYJson::FromQVariant(map));
}

// Joins intervals as "start-end" with semicolons between them. A negative start keeps its own
// sign, so "-900-85500" reads as from -900 to 85500.
QString RowsText(const QList<DoorAccessRuleEditRules::Interval> &rows)
{
    QStringList parts;
    for (const auto &row : rows) {
        parts << QStringLiteral("%1-%2").arg(row.start).arg(row.end);
    }
    return parts.join(QLatin1Char(';'));
}

// "all": every slot active; else "index:value" parts over a week of 0.
QVector<int> Slots(const QString &pattern)
{
    // Expands the short notation of the recurrence rows to a full week. "64:1,65:1" gives zeros
    // with a 1 at the places 64 and 65, and an empty text gives a week of zeros. The value behind
    // the colon is kept as it is, so "0:2" puts a 2 in the first slot and not merely an active
    // mark.
    QVector<int> week(DoorAccessRuleEditRules::kPatternLength, pattern == QLatin1String("all") ? 1 : 0);
    if (pattern != QLatin1String("all")) {
        for (const QString &part : pattern.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            week[part.section(QLatin1Char(':'), 0, 0).toInt()] = part.section(QLatin1Char(':'), 1, 1).toInt();
        }
    }
    return week;
}

// Lists the message boxes on screen. A closed box can still be among the top-level widgets for a
// while, so just the visible ones count. A test that makes a box appear closes it before the next
// count, or the old box would be counted again.
QList<BorvMsgWidget *> ShownBoxes()
{
    QList<BorvMsgWidget *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget); box && box->isVisible()) {
            boxes << box;
        }
    }
    return boxes;
}

// "yyyy-MM-dd HH:mm ~ yyyy-MM-dd HH:mm" as the row's fields show it.
QString RowShown(const ScheduleIntervalWidget *row)
{
    // Reads what the four fields display, not the seconds behind them. The row tests compare this
    // text with UTC dates while the process runs in another zone, so a field that converted to
    // local time would show another hour or day.
    return row->GetStartDate()->GetDate().toString(Qt::ISODate) + QLatin1Char(' ') + row->GetStartTime()->currentText() +
           QStringLiteral(" ~ ") + row->GetEndDate()->GetDate().toString(Qt::ISODate) + QLatin1Char(' ') +
           row->GetEndTime()->currentText();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase ahead of the
// rest. A slot ending in _data fills the columns, and QFETCH in its partner reads them by name and
// type, so a renamed column has to be changed in both.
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
    void doorDates_data();
    void doorDates();
    void ruleHint();
    void fullName_data();
    void fullName();
    void takenByOthers_data();
    void takenByOthers();
    void credentialChecks_data();
    void credentialChecks();
    void validityDays_data();
    void validityDays();
    void readers_data();
    void readers();
    void ruleIds_data();
    void ruleIds();
    void photoForUpload_data();
    void photoForUpload();
    void saveParams_data();
    void saveParams();
    void addParams_data();
    void addParams();
    void batchFilterEquality_data();
    void batchFilterEquality();
    void batchFilterReset();
    void batchEditAttributes();
    void selectFilter_data();
    void selectFilter();
    void selectTicks();
    void selectPreview();
    void selectOptions();
    void selectPage();
    void selectHeaderTicksShown();
    void attributeValues_data();
    void attributeValues();
    void attributeExport();
    void importSuffix_data();
    void importSuffix();
    void importUploadRows();
    void importHeaderRow_data();
    void importHeaderRow();
    void importMapping_data();
    void importMapping();
    void importChecks_data();
    void importChecks();
    void importList_data();
    void importList();
    void photoSources_data();
    void photoSources();
    void ruleDoors_data();
    void ruleDoors();
    void ruleUtcTimes_data();
    void ruleUtcTimes();
    void oneTimeSchedule_data();
    void oneTimeSchedule();
    void recurrenceSchedule_data();
    void recurrenceSchedule();
    void ruleInfoPage_data();
    void ruleInfoPage();
    void ruleRecurrencePage_data();
    void ruleRecurrencePage();
    void ruleOneTimePage();
    void ruleOneTimeRows();
    void ruleOneTimeRowsOverTurns();
    void ruleOneTimeTurnsLeaveBuiltRows();
};

void tst_DoorRules::initTestCase()
{
    // The days of the rows are UTC days: the zone of the client must not move them.
    qputenv("TZ", "Pacific/Pago_Pago");
    // The zone is set before this call, so whatever the environment sets up already sees it. Pago
    // Pago lies eleven hours behind UTC: 1735689600, midnight UTC on 1 January 2025, is still 31
    // December there, and a row that used local time would show the wrong day.
    QVERIFY(InitKitTestEnv(false));
}

// The numbers in the field column select the sort key: 1476 the first name, 1477 the last name,
// 1478 the last access and 1466 the id; order 0 is ascending and 1 descending. A status entry
// brings in the status members and the start row. Without an entry both stay out, even when a page
// is given, as the first row shows with page 3.
void tst_DoorRules::filterParams_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("expected");
    const QString none = QStringLiteral("{}");
    QTest::newRow("count request: no entry") << none << "" << 3 << 1476 << 0
                                             << R"({"blGetSortInfo":true,"sortInfo":"first_name,asc"})";
    // Entry -1 stands for every status, so the status filter is switched off while the number is
    // still sent. The other entries switch it on and send their own number.
    QTest::newRow("all status") << none << "-1" << 0 << 1476 << 0
                                << R"({"blGetSortInfo":true,"blStatus":false,"filterStatus":-1,"sortInfo":"first_name,asc","start":0})";
    QTest::newRow("normal") << none << "0" << 0 << 1477 << 1
                            << R"({"blGetSortInfo":true,"blStatus":true,"filterStatus":0,"sortInfo":"last_name,desc","start":0})";
    // Page 2 starts at row 100, so pages hold 50 rows and count from 0.
    QTest::newRow("expired page 2") << none << "1" << 2 << 1478 << 1
                                    << R"({"blGetSortInfo":true,"blStatus":true,"filterStatus":1,"sortInfo":"last_access,desc","start":100})";
    QTest::newRow("blocked by creation") << none << "2" << 0 << 1466 << 0
                                         << R"({"blGetSortInfo":true,"blStatus":true,"filterStatus":2,"sortInfo":"id,asc","start":0})";
    QTest::newRow("keyword kept as typed")
        << R"({"blKeyword":true,"filterKeyword":" Ann "})" << "0" << 0 << 1476 << 0
        << R"({"blGetSortInfo":true,"blKeyword":true,"blStatus":true,"filterKeyword":" Ann ","filterStatus":0,"sortInfo":"first_name,asc","start":0})";
    QTest::newRow("time range") << R"({"blTimeTo":true,"filterTimeTo":1735776000})" << "" << 0 << 1476 << 0
                                << R"({"blGetSortInfo":true,"blTimeTo":true,"filterTimeTo":1735776000,"sortInfo":"first_name,asc"})";
    // A committed condition set that is an array is dropped as a whole. The entry, the sort and
    // the start row are still written, so a damaged stored filter cannot keep the list from
    // loading.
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
    // An empty entry column becomes a null value, which is how a count request reaches
    // FilterParams. The entry number goes in as text, as the category list holds it.
    const Json::Value entryValue = entry.isEmpty() ? Json::Value() : Entry(entry.toLatin1().constData());
    QCOMPARE(Compact(DoorRules::FilterParams(ParseJsonOk(committed), entryValue, page, field, order)), expected);
}

// The reply must give a whole number for each of the four entries -1, 0, 1 and 2. One missing
// count, or one sent as text, makes the whole reply fail, so the category list is not filled with
// part of the counts.
void tst_DoorRules::countRule_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("passes");
    QTest::newRow("four counts") << R"({"status":{"-1":5,"0":2,"1":1,"2":2}})" << true;
    QTest::newRow("a count missing") << R"({"status":{"-1":5,"0":2,"1":1}})" << false;
    QTest::newRow("a count as text") << R"({"status":{"-1":"5","0":2,"1":1,"2":2}})" << false;
    QTest::newRow("no status") << R"({"total":5})" << false;
    QTest::newRow("status of another kind") << R"({"status":[5]})" << false;
}

void tst_DoorRules::countRule()
{
    QFETCH(QString, reply);
    QFETCH(bool, passes);
    // Validate returns 0 when the value follows the rule. The second check holds the fallback to
    // the same rule: the empty category shown when no counts are at hand must itself pass as a
    // reply.
    QCOMPARE(VTRYJson::Validate(DoorRules::CategoryRule(), ParseJsonOk(reply)) == 0, passes);
    QCOMPARE(VTRYJson::Validate(DoorRules::CategoryRule(), DoorRules::EmptyCategory()), 0);
}

// Entries are ordered by their number, not as text: "10" comes after "2", where a text comparison
// would put it first. A text without a number counts as 0, so "x" stands before "1". Two equal
// entries compare as false in either direction, which sorting needs from a strict order.
void tst_DoorRules::entryOrder()
{
    QVERIFY(DoorRules::CategoryCompare("-1", "0"));
    QVERIFY(DoorRules::CategoryCompare("1", "2"));
    QVERIFY(!DoorRules::CategoryCompare("10", "2"));
    QVERIFY(DoorRules::CategoryCompare("x", "1"));
    QVERIFY(!DoorRules::CategoryCompare("2", "2"));
    // The leading digits count and the rest is ignored, so "2abc" is status 2. A value that is no
    // entry gives 0, and a number too large for int stops at INT_MAX instead of wrapping round to
    // a wrong status.
    QCOMPARE(DoorRules::EntryStatus(Entry("2abc")), 2);
    QCOMPARE(DoorRules::EntryStatus(Json::Value()), 0);
    QCOMPARE(DoorRules::EntryStatus(Entry("99999999999999")), INT_MAX);
}

// The count column is the number of cardholders in the current entry, not the number selected.
// Deleting needs a selection and its right. Editing needs exactly one selected. The batch edit
// copies from that one to others, so it also needs more than one in the entry: compare the rows
// with count 1 and count 5, which differ in the third flag alone.
void tst_DoorRules::commands_data()
{
    QTest::addColumn<QList<bool>>("blocked");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("privileges");
    QTest::addColumn<DoorRules::CardholderCommands>("expected");
    // privileges: bit 0 edit (37), bit 1 add and delete (38), bit 2 block (40).
    QTest::newRow("nothing selected") << QList<bool>() << 5 << 7 << Commands(false, false, false, false, false, false);
    QTest::newRow("one in an entry of one") << QList<bool>{false} << 1 << 7
                                            << Commands(true, true, false, true, false, true);
    QTest::newRow("one in an entry of five") << QList<bool>{false} << 5 << 7
                                             << Commands(true, true, true, true, false, true);
    QTest::newRow("two") << QList<bool>{false, false} << 5 << 7 << Commands(true, false, false, true, false, true);
    // With a blocked and an unblocked cardholder selected both block commands are on, since each
    // applies to its part of the selection; IdsWithBlocked later picks that part. With one kind
    // selected, just the command that changes something is on.
    QTest::newRow("blocked and unblocked") << QList<bool>{true, false} << 5 << 7
                                           << Commands(true, false, false, true, true, true);
    QTest::newRow("only blocked") << QList<bool>{true} << 5 << 7 << Commands(true, true, true, false, true, true);
    QTest::newRow("without block right") << QList<bool>{true, false} << 5 << 3
                                         << Commands(true, false, false, false, false, false);
    QTest::newRow("without edit right") << QList<bool>{false} << 5 << 6 << Commands(true, false, false, true, false, true);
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
    // The masks give 0 or the bit itself, and the conversion to bool turns any bit into true. The
    // value 5, for example, sets edit and block and leaves add and delete off.
    rights.edit = privileges & 1;
    rights.addDelete = privileges & 2;
    rights.block = privileges & 4;
    QVERIFY(DoorRules::CardholderCommandRule(blocked, count, rights) == expected);
}

// The value of "arrayJson" is a text that contains JSON, not a nested array, hence the escaped
// quotes. The two requests differ in shape: deleting sends objects with an id, blocking sends the
// bare numbers. An empty list still sends "[]".
void tst_DoorRules::bodies()
{
    QCOMPARE(Compact(DoorRules::DeleteBody({3, 7})), QStringLiteral(R"({"arrayJson":"[{\"id\":3},{\"id\":7}]"})"));
    QCOMPARE(Compact(DoorRules::BlockBody({3, 7})), QStringLiteral(R"({"arrayJson":"[3,7]"})"));
    QCOMPARE(Compact(DoorRules::BlockBody({})), QStringLiteral(R"({"arrayJson":"[]"})"));
    const QList<QPair<int, bool>> rows{{5, true}, {3, false}, {9, true}, {1, false}};
    // Splits the selected rows by their blocked state and keeps their order: 5, 3, 9, 1 gives 3, 1
    // for the unblocked and 5, 9 for the blocked. Together the two lists hold each selected id
    // once.
    QCOMPARE(DoorRules::IdsWithBlocked(rows, false), (QList<int>{3, 1}));
    QCOMPARE(DoorRules::IdsWithBlocked(rows, true), (QList<int>{5, 9}));
    QCOMPARE(DoorRules::JoinIds({3, 7}), QStringLiteral("3,7"));
    QCOMPARE(DoorRules::JoinIds({}), QString());
}

// Retrieval goes ahead without asking when the reply succeeded and no listed controller has a
// status other than the number 0. An empty or absent list passes that test, because nothing in it
// is disconnected, and HasController tells that case apart. A status that is missing or sent as
// text is not taken as normal, so the user is asked.
void tst_DoorRules::retrieval_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("withoutAsking");
    QTest::addColumn<bool>("hasController");
    QTest::newRow("all normal") << true << R"({"data":[{"id":1,"status":0},{"id":2,"status":0}]})" << true << true;
    QTest::newRow("none") << true << R"({"data":[],"total":0})" << true << false;
    QTest::newRow("no list") << true << R"({})" << true << false;
    QTest::newRow("one disconnected") << true << R"({"data":[{"id":1,"status":0},{"id":2,"status":2}]})" << false
                                      << true;
    QTest::newRow("status as text") << true << R"({"data":[{"id":1,"status":"0"}]})" << false << true;
    QTest::newRow("status missing") << true << R"({"data":[{"id":1}]})" << false << true;
    // A data member that is an object cannot be counted as a list. It gives false for both
    // questions: the state is not known to be normal, and no controller is known either.
    QTest::newRow("list of another kind") << true << R"({"data":{"id":1}})" << false << false;
    QTest::newRow("failed") << false << R"({"error":{"code":415}})" << false << false;
}

void tst_DoorRules::retrieval()
{
    QFETCH(bool, ok);
    QFETCH(QString, data);
    QFETCH(bool, withoutAsking);
    QFETCH(bool, hasController);
    // The two answers come from the same reply and are independent: a disconnected controller
    // gives false and true, an empty list true and false. A caller needs both to choose between
    // starting, asking and having nothing to retrieve from.
    QCOMPARE(DoorRules::ControllersAllNormal(ok, ParseJsonOk(data)), withoutAsking);
    QCOMPARE(DoorRules::HasController(ok, ParseJsonOk(data)), hasController);
}

// Just the number 415 gets the connection text. The code sent as the text "415", another code or a
// reply without an error object fall back to the general sentence, so a user sees a message in
// each of these cases.
void tst_DoorRules::failureTexts_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("text");
    const QString connection = QStringLiteral(
        "Failed to connect to the access controller. Please make sure the following controller settings are correct: "
        "IP address, hostname, and port number.");
    QTest::newRow("415") << R"({"success":false,"error":{"code":415}})" << connection;
    QTest::newRow("other code") << R"({"success":false,"error":{"code":117}})" << "The operation failed.";
    QTest::newRow("code as text") << R"({"success":false,"error":{"code":"415"}})" << "The operation failed.";
    QTest::newRow("no error") << R"({"success":false})" << "The operation failed.";
}

void tst_DoorRules::failureTexts()
{
    QFETCH(QString, reply);
    QFETCH(QString, text);
    QCOMPARE(DoorRules::FailureText(ParseJsonOk(reply)), text);
}

void tst_DoorRules::following_data()
{
    // Replies as (ok, progress, at ms); the step after the last one.
    QTest::addColumn<QList<int>>("progress");
    // The times are handed in, so the stall can be tested without waiting. A job still polls one
    // millisecond before kJobStallMs and counts as stalled at exactly that time.
    QTest::addColumn<QList<int>>("atMs");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("step");
    QTest::newRow("rising") << QList<int>{0, 40} << QList<int>{0, 1000} << true << int(DoorRules::JOB_POLL);
    QTest::newRow("exactly 100") << QList<int>{50, 100} << QList<int>{0, 1000} << true << int(DoorRules::JOB_DONE);
    QTest::newRow("above 100") << QList<int>{50, 130} << QList<int>{0, 1000} << true << int(DoorRules::JOB_DONE);
    QTest::newRow("still within the stall time")
        << QList<int>{30, 30} << QList<int>{0, int(DoorRules::kJobStallMs) - 1} << true << int(DoorRules::JOB_POLL);
    // The clock runs from the last rise, not from the last reply: progress 30 at 0, again at 1000
    // and again at the stall time is a stall, although the reply at 1000 came later. Progress that
    // falls from 60 to 20 does not restart the clock either.
    QTest::newRow("stalled") << QList<int>{30, 30, 30}
                             << QList<int>{0, 1000, int(DoorRules::kJobStallMs)} << true << int(DoorRules::JOB_STALLED);
    QTest::newRow("falling back counts as stalled")
        << QList<int>{60, 20} << QList<int>{0, int(DoorRules::kJobStallMs)} << true << int(DoorRules::JOB_STALLED);
    QTest::newRow("failed poll") << QList<int>{10, 10} << QList<int>{0, 1000} << false << int(DoorRules::JOB_FAILED);
}

void tst_DoorRules::following()
{
    QFETCH(QList<int>, progress);
    QFETCH(QList<int>, atMs);
    QFETCH(bool, ok);
    QFETCH(int, step);
    // One state object goes through the whole run, because FollowJob keeps in it what it compares
    // the next reply with. A fresh state per reply would never see a stall.
    DoorRules::JobState state;
    state.pid = 12;
    DoorRules::JOB_STEP last = DoorRules::JOB_POLL;
    for (int i = 0; i < progress.size(); ++i) {
        Json::Value data(Json::objectValue);
        data["progress"] = progress[i];
        const bool lastReply = i == progress.size() - 1;
        // The ok column belongs to the last reply alone; the earlier ones are given as successful
        // and must ask for another poll. So a row tests one decision with a known history before
        // it.
        last = DoorRules::FollowJob(state, lastReply ? ok : true, data, atMs[i]);
        if (!lastReply) {
            QCOMPARE(int(last), int(DoorRules::JOB_POLL));
        }
    }
    QCOMPARE(int(last), step);
    // A reply without "progress", or with one of another kind, is progress 0.
    QCOMPARE(DoorRules::Progress(ParseJsonOk(R"({"progress":"100"})")), 0);
    QCOMPARE(DoorRules::Progress(Json::Value()), 0);
}

// 1735689600 is the first second of 1 January 2025 in UTC and 1735775999, which is 86399 later,
// its last; both must show the same day. A time of 0 means no date and shows "--", even with the
// validity switched on.
void tst_DoorRules::rowTexts_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("validUntil");
    QTest::addColumn<QString>("lastAccess");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("pin");
    QTest::newRow("midnight UTC stays its UTC day")
        << R"({"enable_valid_until":true,"valid_until":1735689600,"last_access":0,"description":"Night","pin":"4321"})"
        << "Valid until: 2025/01/01" << "Last accessed: --" << "Night" << "******";
    QTest::newRow("end of a UTC day")
        << R"({"enable_valid_until":true,"valid_until":1735775999,"last_access":0,"pin":"1"})"
        << "Valid until: 2025/01/01" << "Last accessed: --" << "--" << "******";
    QTest::newRow("validity off") << R"({"enable_valid_until":false,"valid_until":1735689600,"pin":""})"
                                  << "Valid until: --" << "Last accessed: --" << "--" << "--";
    QTest::newRow("validity on, day 0") << R"({"enable_valid_until":true,"valid_until":0})" << "Valid until: --"
                                        << "Last accessed: --" << "--" << "--";
    // The mask has six stars whatever the length of the PIN, so the row does not give the length
    // away. An empty PIN shows "--" instead, which keeps "has no PIN" visible.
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
    model.appendRow(DoorCardholder::JsonToItem(ParseJsonOk(record)));
    const QModelIndex index = model.index(0, 0);
    QCOMPARE(DoorCardholderListRowSource::ValidUntilText(index), validUntil);
    QCOMPARE(DoorCardholderListRowSource::LastAccessText(index), lastAccess);
    QCOMPARE(DoorCardholderListRowSource::OptionalDataString(index, DoorCardholder::DESCRIPTION), desc);
    QCOMPARE(DoorCardholderListRowSource::PinText(index), pin);
    QCOMPARE(DoorCardholderListRowSource::ExpandedValue(index, 5), pin);
}

// The nine expanded lines pair a caption with a value by line number, so the two lists here fix
// the order that ExpandedKey and ExpandedValue share. Moving a line in one of them would put a
// value under the wrong caption, such as a card number under "PIN".
void tst_DoorRules::expandedRows()
{
    QStandardItemModel model;
    model.appendRow(DoorCardholder::JsonToItem(ParseJsonOk(
        R"({"employ_no":"E-7","department":"","title":"Guard","extension":"","email":"a@b.c","pin":"9",
            "card_num":"99001","card_raw":"","acsrule_name_list":"Staff hours","status":1})")));
    const QModelIndex index = model.index(0, 0);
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
    // Bare items with a status and nothing else are enough, since the colour depends on that role.
    // The checks compare colours with each other and name none, so a change of theme leaves them
    // valid.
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

// The column must hold the longer of the two lines, with zeros standing in for digits. The width
// is rounded up, as rounding down could cut the last character by a fraction of a pixel. The
// second part doubles the font size and expects a wider column, which shows that the width is
// measured with the given font.
void tst_DoorRules::rightColumnWidth()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    const qreal longer = qMax(metrics.horizontalAdvance(QStringLiteral("Valid until: 0000/00/00")),
                              metrics.horizontalAdvance(QStringLiteral("Last accessed: 0000/00/00 00:00")));
    QCOMPARE(DoorCardholderListDelegateBuilder::RightColumnWidth(font), int(std::ceil(longer)));
    font.setPixelSize(24);
    QVERIFY(DoorCardholderListDelegateBuilder::RightColumnWidth(font) > int(std::ceil(longer)));
}

// Second 0 is no date in either column: as a start it means at once, as an end it means without
// limit. Other seconds give a date. An empty description shows "--", so that no cell looks
// unfilled.
void tst_DoorRules::ruleCells_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("expiry");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("startIsWord");
    QTest::addColumn<bool>("expiryIsWord");
    QTest::addColumn<QString>("descText");
    QTest::newRow("immediately and infinite") << qint64(0) << qint64(0) << "" << true << true << "--";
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
    // Both sides are compared as booleans, so the dated row also proves that the word does not
    // appear where a date belongs. The date text itself is checked in doorDates.
    QCOMPARE(DoorRules::RuleStartText(start) == QLatin1String("Immediately"), startIsWord);
    QCOMPARE(DoorRules::RuleExpiryText(expiry) == QLatin1String("Infinite"), expiryIsWord);
    QVERIFY(!DoorRules::RuleStartText(start).isEmpty());
    QVERIFY(!DoorRules::RuleExpiryText(expiry).isEmpty());
    QCOMPARE(DoorRules::RuleDescriptionText(description), descText);
}

// Every door date the lists, the editors' date fields and the batch page show, for one day on
// the wire, in zones west and east of UTC: the same UTC day in one format everywhere.
void tst_DoorRules::doorDates_data()
{
    // Three zones times three moments make nine rows. 1735689599 and 1735689600 are one second
    // apart with midnight UTC between them. In New York both are the evening of 31 December, in
    // Tokyo both the morning of 1 January, so local conversion would get one of the two wrong in
    // either zone.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("day");
    const QList<QPair<qint64, QString>> days{
        {1709251200, "2024/03/01"},   // a first day, 00:00:00 UTC
        {1735689599, "2024/12/31"},   // a last valid day, 23:59:59 UTC
        {1735689600, "2025/01/01"}};  // midnight UTC
    for (const QByteArray &zone : {QByteArray("UTC"), QByteArray("Asia/Tokyo"), QByteArray("America/New_York")}) {
        for (const auto &day : days) {
            QTest::addRow("%s %lld", zone.constData(), day.first) << zone << day.first << day.second;
        }
    }
}

void tst_DoorRules::doorDates()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, seconds);
    QFETCH(QString, day);
    const QByteArray before = qgetenv("TZ");
    UseZone(zone);
    // Access-rule list: the effective and the expiration date.
    QCOMPARE(DoorRules::RuleStartText(seconds), day);
    QCOMPARE(DoorRules::RuleExpiryText(seconds), day);
    // Cardholder row: its last valid day.
    QStandardItemModel model;
    // The seconds pass through Json::Int64 because the reader expects a whole number; the role
    // then comes back as the 64-bit value that the row formats. The enable flag has to be set as
    // well, or the row would show "--".
    Json::Value record(Json::objectValue);
    record["enable_valid_until"] = true;
    record["valid_until"] = Json::Int64(seconds);
    model.appendRow(DoorCardholder::JsonToItem(record));
    QCOMPARE(DoorCardholderListRowSource::ValidUntilText(model.index(0, 0)), QStringLiteral("Valid until: ") + day);
    // Batch edit: the source's first and last day.
    QMap<int, QVariant> source{{DoorCardholder::ENABLE_VALID_FROM, true},
                               {DoorCardholder::VALID_FROM, seconds},
                               {DoorCardholder::ENABLE_VALID_UNTIL, true},
                               {DoorCardholder::VALID_UNTIL, seconds}};
    // The table gets both enable flags, since a date whose flag is off shows "--". The same
    // seconds serve as first and last day, so one expected text covers both cells.
    CardholderAttributeTable table(nullptr, CardholderAttributeTable::MODE_EDIT, source);
    QCOMPARE(table.FindKey("validFrom").data(CamAttributeTableDelegate::kValueRole).toString(), day);
    QCOMPARE(table.FindKey("validTo").data(CamAttributeTableDelegate::kValueRole).toString(), day);
    // The editors' date fields show the same day.
    QCOMPARE(DateTimeFormatter::Date2String(DoorCardholderEditRules::DayOfSeconds(seconds)), day);
    QCOMPARE(DateTimeFormatter::Date2String(DoorAccessRuleEditRules::UtcOfSeconds(seconds).date()), day);
    UseZone(before);
}

// With the right to add rules the hint holds a link whose target, #RULE_ADD, is what the page
// recognises when it is clicked. The marks {0} and {1} must both be filled in, or they would show
// up in the text. Without the right the plain sentence appears and offers nothing to click.
void tst_DoorRules::ruleHint()
{
    const QString link = DoorRules::RuleEmptyHint(true);
    QVERIFY2(link.contains(QLatin1String("<a href=\"#RULE_ADD\" style=\"color:")), qPrintable(link));
    QVERIFY(link.contains(QLatin1String("</a>")));
    QVERIFY(!link.contains(QLatin1String("{0}")) && !link.contains(QLatin1String("{1}")));
    QCOMPARE(DoorRules::RuleEmptyHint(false), QStringLiteral("No available items."));
}

// A blank goes between the parts when both are there, so a single name has no blank at its edge.
// The parts themselves are not trimmed: " Ann" and "Lee " give " Ann Lee " with both outer blanks.
// The full name is compared with other cardholders' names, so it has to be the text that is sent.
void tst_DoorRules::fullName_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("full");
    QTest::newRow("first only") << "Ann" << "" << "Ann";
    QTest::newRow("last only") << "" << "Lee" << "Lee";
    QTest::newRow("both, one blank between") << "Ann" << "Lee" << "Ann Lee";
    QTest::newRow("neither") << "" << "" << "";
    QTest::newRow("blanks kept as typed") << " Ann" << "Lee " << " Ann Lee ";
}

void tst_DoorRules::fullName()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, full);
    QCOMPARE(DoorCardholderEditRules::FullName(first, last), full);
}

// The record with the own id is left out, so a cardholder can be saved with unchanged values. The
// id -1 matches no record and makes the values of all three count. Names and cards are compared as
// exact texts: for Ann "ann lee" is still taken, and "12" and "0012" are two different cards.
// Empty cards do not appear in the lists.
void tst_DoorRules::takenByOthers_data()
{
    QTest::addColumn<int>("ownId");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("cardNumbers");
    QTest::addColumn<QStringList>("rawCards");
    QTest::newRow("Ann edited: her own values are free") << 1 << QStringList{"Bo", "ann lee"} << QStringList{"0012"}
                                                        << QStringList{"ff01"};
    QTest::newRow("a new cardholder: every value is taken")
        << -1 << QStringList{"Ann Lee", "Bo", "ann lee"} << QStringList{"0012", "12"} << QStringList{"0a0b", "ff01"};
    QTest::newRow("Bo edited") << 3 << QStringList{"Ann Lee", "ann lee"} << QStringList{"12"}
                               << QStringList{"0a0b", "ff01"};
}

void tst_DoorRules::takenByOthers()
{
    QFETCH(int, ownId);
    QFETCH(QStringList, names);
    QFETCH(QStringList, cardNumbers);
    QFETCH(QStringList, rawCards);
    const RecordPtrList records = Records(kThreeCardholders);
    // A QSet has no fixed order, so the values are sorted before they are compared. Capitals sort
    // before small letters, which is why "ann lee" comes last in the expected lists.
    auto sorted = [](const QSet<QString> &set) {
        QStringList list = set.values();
        list.sort();
        return list;
    };
    QCOMPARE(sorted(DoorCardholderEditRules::TakenNames(records, ownId)), names);
    const DoorCardholderEditRules::UsedCredentials used = DoorCardholderEditRules::TakenCredentials(records, ownId);
    QCOMPARE(sorted(used.cardNumbers), cardNumbers);
    QCOMPARE(sorted(used.rawCards), rawCards);
}

// Empty text passes both checks; whether a field may be empty is decided elsewhere. The full-width
// digit is a digit by Unicode's reckoning but not one of 0 to 9, so a check built on
// QChar::isDigit would let it through. Capital hex letters fail, since a raw card is compared as
// text and must have one spelling.
void tst_DoorRules::credentialChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digits");
    QTest::addColumn<bool>("hex");
    QTest::newRow("empty") << "" << true << true;
    QTest::newRow("leading zeros") << "0012" << true << true;
    QTest::newRow("lowercase hex") << "ab12" << false << true;
    QTest::newRow("uppercase hex") << "AB12" << false << false;
    QTest::newRow("a blank") << "12 3" << false << false;
    QTest::newRow("a sign") << "-12" << false << false;
    QTest::newRow("full-width digit") << QString::fromUtf8("\uff11") << false << false;
}

void tst_DoorRules::credentialChecks()
{
    QFETCH(QString, text);
    QFETCH(bool, digits);
    QFETCH(bool, hex);
    QCOMPARE(DoorCardholderEditRules::IsDigits(text), digits);
    QCOMPARE(DoorCardholderEditRules::IsLowerHex(text), hex);
}

// The expected first second is the same in all four zones, because a validity day is a UTC day.
// The date 29 March 2026 has just 23 hours in Berlin, so a local calculation would miss the last
// second by an hour, and the epoch shows that day one maps to 0.
void tst_DoorRules::validityDays_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<qint64>("first");
    for (const QByteArray &zone : {QByteArray("Pacific/Pago_Pago"), QByteArray("Pacific/Kiritimati"),
                                  QByteArray("Europe/Berlin"), QByteArray("UTC")}) {
        QTest::newRow(zone + ", last day of 2026") << zone << QDate(2026, 12, 31) << qint64(1798675200);
        QTest::newRow(zone + ", a summer-time change") << zone << QDate(2026, 3, 29) << qint64(1774742400);
        QTest::newRow(zone + ", the epoch") << zone << QDate(1970, 1, 1) << qint64(0);
    }
}

void tst_DoorRules::validityDays()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    QFETCH(qint64, first);
    const QByteArray before = qgetenv("TZ");
    UseZone(zone);
    // A day covers the seconds from its first to first + 86399. For 1 January 1970 that is 0 to
    // 86399, and 86400 already belongs to the next day. A last valid day stored as its first
    // second would end the validity almost a day early.
    QCOMPARE(DoorCardholderEditRules::FirstSecondOf(day), first);
    QCOMPARE(DoorCardholderEditRules::LastSecondOf(day), first + 86399);
    QCOMPARE(DoorCardholderEditRules::DayOfSeconds(first), day);
    QCOMPARE(DoorCardholderEditRules::DayOfSeconds(first + 86399), day);
    QCOMPARE(DoorCardholderEditRules::DayOfSeconds(first + 86400), day.addDays(1));
    UseZone(before);
}

// Of the five points two are kept: type must be the number 0 and the door name must not be empty.
// Point 2 has another type, point 3 no name, and point 4 its type as text. Points 1 and 5 share
// the name "Main" and both stay, since they are different readers.
void tst_DoorRules::readers_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("doors");
    QTest::addColumn<QString>("firstIds");
    const QString points = R"([{"id": 1, "type": 0, "ctrler_id": 61, "door_name": "Main"},
        {"id": 2, "type": 1, "ctrler_id": 61, "door_name": "Main exit"},
        {"id": 3, "type": 0, "ctrler_id": 61, "door_name": ""},
        {"id": 4, "type": "0", "ctrler_id": 61, "door_name": "Typed as text"},
        {"id": 5, "type": 0, "ctrler_id": 61, "door_name": "Main"}])";
    QTest::newRow("readers only, with a door name, in order")
        << QString(R"({"total": 2, "data": [{"id": 61, "idpoint": %1}, {"id": 62, "idpoint": []}]})").arg(points)
        << QStringList{"Main", "Main"} << R"({"ctrlerId":61,"idPtId":1})";
    // The reply may be the list itself or an object with the list under "data". Both give the same
    // readers, and elements that are not objects are passed over.
    QTest::newRow("the list itself") << QString(R"([{"id": 61, "idpoint": %1}])").arg(points)
                                     << QStringList{"Main", "Main"} << R"({"ctrlerId":61,"idPtId":1})";
    QTest::newRow("id points of another kind") << R"({"data": [{"id": 61, "idpoint": {"id": 1}}]})" << QStringList()
                                               << "";
    QTest::newRow("no list") << R"({"total": 0})" << QStringList() << "";
    QTest::newRow("a controller that is no object") << R"({"data": [7, "x", null]})" << QStringList() << "";
}

void tst_DoorRules::readers()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, doors);
    QFETCH(QString, firstIds);
    const QList<DoorCardholderEditRules::Reader> readers = DoorCardholderEditRules::Readers(ParseJsonOk(reply));
    QStringList names;
    for (const auto &reader : readers) {
        names << reader.door;
    }
    QCOMPARE(names, doors);
    // The reader carries what a later request needs to address it, the controller's id and the
    // point's own id, under the names ctrlerId and idPtId. These differ from the names in the
    // reply.
    if (!readers.isEmpty()) {
        QCOMPARE(Compact(VTRYJson::FromQVariant(readers.first().point)), firstIds);
    }
}

// A part that is no number becomes 0 and keeps its place, so "4,,6" gives three ids. An empty text
// gives an empty list and not a list with a 0. The door ids of a rule are read differently: there
// DoorIdsOfText drops such parts.
void tst_DoorRules::ruleIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("joined");
    QTest::newRow("three") << "3,7,12" << QList<int>{3, 7, 12} << "3,7,12";
    QTest::newRow("none") << "" << QList<int>{} << "";
    QTest::newRow("a part that is no number") << "4,x" << QList<int>{4, 0} << "4,0";
    QTest::newRow("an empty part") << "4,,6" << QList<int>{4, 0, 6} << "4,0,6";
}

void tst_DoorRules::ruleIds()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    QFETCH(QString, joined);
    QCOMPARE(DoorCardholderEditRules::ParseRuleIds(text), ids);
    QCOMPARE(DoorCardholderEditRules::JoinIds(ids), joined);
}

// The longer side is brought to 1024 and the other follows in proportion: 4000 by 3000 is scaled
// by 0.256 to 1024 by 768, and 500 by 2000 by 0.512 to 256 by 1024. Smaller pictures keep their
// size, as enlarging them would add bytes and no detail.
void tst_DoorRules::photoForUpload_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("sent");
    QTest::newRow("a camera's photo") << QSize(4000, 3000) << QSize(1024, 768);
    QTest::newRow("tall") << QSize(500, 2000) << QSize(256, 1024);
    QTest::newRow("small, never enlarged") << QSize(64, 48) << QSize(64, 48);
    QTest::newRow("exactly the limit") << QSize(1024, 1024) << QSize(1024, 1024);
}

void tst_DoorRules::photoForUpload()
{
    QFETCH(QSize, size);
    QFETCH(QSize, sent);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QImage scaled = DoorCardholderEditRules::ScaledForUpload(image);
    QCOMPARE(scaled.size(), sent);
    const QString url = DoorCardholderEditRules::PhotoDataUrl(scaled);
    QVERIFY(url.startsWith(QStringLiteral("data:image/png;base64,")));
    QImage back;
    // The prefix "data:image/png;base64," is 22 characters long, so mid(22) leaves the encoded
    // bytes. Reading them back as PNG proves that the text holds a whole picture of the scaled
    // size and not just a correct prefix.
    QVERIFY(back.loadFromData(QByteArray::fromBase64(url.mid(22).toLatin1()), "png"));
    QCOMPARE(back.size(), sent);
}

// An empty PIN is sent when the listed record had one, since that is a deletion. When neither the
// list nor the editor has a PIN the member stays out, because the server may be one that keeps no
// PIN and an empty value would claim more than is known.
void tst_DoorRules::saveParams_data()
{
    QTest::addColumn<QString>("listedPin");
    QTest::addColumn<QString>("editedPin");
    QTest::addColumn<QString>("sent");
    // The record as listed: what the editor had, overwritten by the pages.
    QTest::newRow("no PIN listed, none typed: none sent")
        << "" << "" << R"([{"card_num":"12","del_photo":false,"id":4,"title":null}])";
    QTest::newRow("no PIN listed, one typed") << "" << "77"
                                              << R"([{"card_num":"12","del_photo":false,"id":4,"pin":"77","title":null}])";
    QTest::newRow("a PIN cleared is sent empty")
        << "4321" << "" << R"([{"card_num":"12","del_photo":false,"id":4,"pin":"","title":null}])";
    QTest::newRow("a PIN kept") << "4321" << "4321"
                                << R"([{"card_num":"12","del_photo":false,"id":4,"pin":"4321","title":null}])";
}

void tst_DoorRules::saveParams()
{
    QFETCH(QString, listedPin);
    QFETCH(QString, editedPin);
    QFETCH(QString, sent);
    // Values from the pages overwrite the listed ones: card number "99" becomes "12". The id stays
    // as listed, the null title goes out as null, and the raw card, empty on both sides, is left
    // out like the PIN.
    QMap<std::string, QVariant> record{{"id", 4}, {"pin", listedPin}, {"card_raw", QString()},
                                       {"card_num", QStringLiteral("99")}, {"title", QVariant()}};
    const QList<QPair<std::string, QVariant>> pages{{"del_photo", false}, {"pin", editedPin},
                                                    {"card_raw", QString()}, {"card_num", QStringLiteral("12")}};
    const Json::Value params = DoorCardholderEditRules::SaveParams(record, pages);
    // The request has a single member, a text that holds an array with one cardholder. The index
    // type of JsonCpp is unsigned, hence the 1u.
    QCOMPARE(params.size(), 1u);
    QCOMPARE(QString::fromStdString(params["arrayJson"].asString()), sent);
}

// The two ways to give a rule differ in type as well as in content. Existing rules go as the
// joined text "4,6" with an empty rule object; a new rule goes as the array [0] with the object
// filled in. Ids ticked before the user changed to a new rule are replaced by [0], while the list
// of their names stays in the request.
void tst_DoorRules::addParams_data()
{
    QTest::addColumn<QString>("cardholder");  // the wizard's "Cardholder" field, as JSON
    QTest::addColumn<bool>("useExisting");
    QTest::addColumn<QString>("sent");
    QTest::newRow("existing rules: the ids as the rule page joined them, no rule object")
        << R"({"acsrule_ids":"4,6","acsrule_name_list":"Staff hours,Server room","first_name":"Nina"})" << true
        << R"([{"acsrule_ids":"4,6","acsrule_name_list":"Staff hours,Server room","acsrule_obj":{},"first_name":"Nina"}])";
    QTest::newRow("existing rules, none ticked") << R"({"acsrule_ids":"","first_name":"Nina"})" << true
                                                << R"([{"acsrule_ids":"","acsrule_obj":{},"first_name":"Nina"}])";
    QTest::newRow("a new rule: the list of 0 and the rule")
        << R"({"first_name":"Nina","pin":"12"})" << false
        << R"([{"acsrule_ids":[0],"acsrule_obj":{"door_ids":"101","name":"Lab"},"first_name":"Nina","pin":"12"}])";
    QTest::newRow("a new rule after rules were ticked: the ticked ids not sent")
        << R"({"acsrule_ids":"4","acsrule_name_list":"Staff hours","first_name":"Nina"})" << false
        << R"([{"acsrule_ids":[0],"acsrule_name_list":"Staff hours","acsrule_obj":{"door_ids":"101","name":"Lab"},"first_name":"Nina"}])";
    QTest::newRow("a key without a name is left out") << R"({"":"x","first_name":"Nina","acsrule_ids":"5"})" << true
                                                      << R"([{"acsrule_ids":"5","acsrule_obj":{},"first_name":"Nina"}])";
}

void tst_DoorRules::addParams()
{
    QFETCH(QString, cardholder);
    QFETCH(bool, useExisting);
    QFETCH(QString, sent);
    const QVariantMap rule{{QStringLiteral("name"), QStringLiteral("Lab")},
                           {QStringLiteral("door_ids"), QStringLiteral("101")}};
    // The fields come as a map keyed by name, as a wizard page stores them. The rule is passed in
    // both modes, so the rows with existing rules also prove that it is not sent by mistake.
    const QVariantMap fields = QJsonDocument::fromJson(cardholder.toUtf8()).object().toVariantMap();
    const Json::Value params = DoorCardholderEditRules::AddParams(fields, useExisting, rule);
    QCOMPARE(params.size(), 1u);
    QCOMPARE(QString::fromStdString(params["arrayJson"].asString()), sent);
}

namespace {

// Empty parts are skipped, so an empty text gives an empty list. Without that, "d=" would mean
// option 0.
QList<int> Modes(const QString &text)
{
    QList<int> out;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        out << part.toInt();
    }
    return out;
}

// "D d=1,2 dt=A,B T t= tt= R r= rt= K k=word": a capital letter uses that condition, "x=" its
// option numbers, "xt=" their texts, "k=" the keyword.
CardholderBatchFilterParams Filter(const QString &text)
{
    // Capital letters set the use flag and small ones fill the values, so a row can give values to
    // a condition that is not in use, which is what the equality rows need. Tokens are split at
    // blanks, so a keyword or an option text in this notation cannot hold one. A token that is not
    // known is passed over.
    CardholderBatchFilterParams params;
    for (const QString &token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = token.section(QLatin1Char('='), 0, 0);
        const QString value = token.section(QLatin1Char('='), 1);
        if (key == QLatin1String("D")) {
            params.blUseDepartment = true;
        } else if (key == QLatin1String("T")) {
            params.blUseTitle = true;
        } else if (key == QLatin1String("R")) {
            params.blUseAccessRule = true;
        } else if (key == QLatin1String("K")) {
            params.blUseKeyword = true;
        } else if (key == QLatin1String("d")) {
            params.DepartmentModes = Modes(value);
        } else if (key == QLatin1String("t")) {
            params.TitleModes = Modes(value);
        } else if (key == QLatin1String("r")) {
            params.AccessRuleModes = Modes(value);
        } else if (key == QLatin1String("dt")) {
            params.DepartmentList = value.split(QLatin1Char(','));
        } else if (key == QLatin1String("tt")) {
            params.TitleList = value.split(QLatin1Char(','));
        } else if (key == QLatin1String("rt")) {
            params.AccessRuleList = value.split(QLatin1Char(','));
        } else if (key == QLatin1String("k")) {
            params.strKeyword = value;
        }
    }
    return params;
}

}  // namespace

// Two filters are equal when the same conditions are in use with the same option numbers, in the
// same order, and the same keyword. The option texts do not take part, and neither do values of
// unused conditions: "D d=1 r=4" equals "D d=1 r=6,7" because R is absent. Changing the texts
// alone is therefore no new filter.
void tst_DoorRules::batchFilterEquality_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("aIsNoFilter");
    QTest::newRow("two new records") << "" << "" << true << true;
    QTest::newRow("one condition used by one only") << "D d=1" << "d=1" << false << false;
    QTest::newRow("only the texts of a condition in use differ") << "D d=1,2 dt=Lab,Gate" << "D d=1,2 dt=Hall,Yard"
                                                                  << true << false;
    QTest::newRow("the numbers of a condition in use differ") << "T t=1,2" << "T t=2,1" << false << false;
    QTest::newRow("the numbers of a condition not in use differ") << "D d=1 r=4" << "D d=1 r=6,7" << true << false;
    QTest::newRow("the keyword differs, not in use") << "R r=4 k=ann" << "R r=4 k=bob" << true << false;
    QTest::newRow("the keyword differs, in use") << "K k=ann" << "K k=Ann" << false << false;
    QTest::newRow("every condition in use, the same") << "D d=1 T t=2 R r=3 K k=x" << "D d=1 T t=2 R r=3 K k=x"
                                                        << true << false;
    QTest::newRow("options chosen, no condition in use") << "d=1 t=2 r=3 k=x" << "" << true << true;
}

void tst_DoorRules::batchFilterEquality()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QFETCH(bool, aIsNoFilter);
    const CardholderBatchFilterParams first = Filter(a);
    const CardholderBatchFilterParams second = Filter(b);
    // Equality is tried both ways round, since a comparison that walked just the left side's
    // conditions could pass one way and fail the other. The inequality must be the exact opposite.
    QCOMPARE(first == second, equal);
    QCOMPARE(second == first, equal);
    QCOMPARE(first != second, !equal);
    QCOMPARE(first.IsNoFilter(), aIsNoFilter);
}

// Resetting clears the use flags and leaves numbers, texts and keyword alone, so a condition
// ticked again still has its former choice. The result equals a new record although its lists are
// filled, because unused conditions do not count in the comparison.
void tst_DoorRules::batchFilterReset()
{
    CardholderBatchFilterParams params = Filter(QStringLiteral("D d=1,2 dt=Lab,Gate T t=3 R r=4 rt=Staff K k=ann"));
    QVERIFY(!params.IsNoFilter());
    params.ResetUseFlags();
    QVERIFY(params.IsNoFilter());
    QCOMPARE(params.DepartmentModes, (QList<int>{1, 2}));
    QCOMPARE(params.DepartmentList, (QStringList{"Lab", "Gate"}));
    QCOMPARE(params.TitleModes, QList<int>{3});
    QCOMPARE(params.AccessRuleList, QStringList{"Staff"});
    QCOMPARE(params.strKeyword, QStringLiteral("ann"));
    QVERIFY(params == CardholderBatchFilterParams());
}

// QMap walks its keys in ascending order, so the expected list stands in order of the role numbers
// and a running index is enough. The names are those of the batch request and differ from the keys
// of a record: role 272 is "pinNumber" here and "pin" there. A role added to one map must go into
// the other too.
void tst_DoorRules::batchEditAttributes()
{
    // The request's names and the table's texts, role by role; both tables hold the same roles.
    const QList<QPair<int, QPair<QString, QString>>> expected{
        {261, {"description", "Description"}},
        {263, {"validFrom", "Valid from:"}},
        {265, {"validTo", "Valid until:"}},
        {268, {"department", "Department"}},
        {269, {"title", "Title"}},
        {272, {"pinNumber", "PIN"}},
        {277, {"accessRule", "Access Rule"}},
        {284, {"longAccessDuration", "Long access duration"}}};
    const auto &names = CardholderBatchEdit::SaveParamMap();
    const auto &texts = CardholderBatchEdit::AttrTextMap();
    QCOMPARE(names.size(), expected.size());
    QCOMPARE(texts.keys(), names.keys());
    int i = 0;
    for (auto it = names.cbegin(); it != names.cend(); ++it, ++i) {
        QCOMPARE(int(it.key()), expected.at(i).first);
        QCOMPARE(it.value(), expected.at(i).second.first);
        QCOMPARE(StrTable::LoadStr(texts.value(it.key())), expected.at(i).second.second);
    }
}

namespace {

// Four cardholders under the host: departments, titles and rule lists with the cases the
// filter must tell apart (an empty department, no rules, a blank after a comma).
QMap<int, QList<QMap<int, QVariant>>> SelectFixture()
{
    // Builds one cardholder as a role map. The id is a number and the rest are texts, which the
    // filter and the search compare as they stand.
    const auto holder = [](int id, const QString &name, const QString &department, const QString &title,
                           const QString &rules, const QString &pin, const QString &card, const QString &email) {
        return QMap<int, QVariant>{{DoorCardholder::ID, id},          {DoorCardholder::NAME, name},
                                   {DoorCardholder::DEPARTMENT, department}, {DoorCardholder::TITLE, title},
                                   {DoorCardholder::ACSRULE_NAME_LIST, rules}, {DoorCardholder::PIN, pin},
                                   {DoorCardholder::CARD_NUM, card},      {DoorCardholder::EMAIL, email}};
    };
    // One host with number 0 and four cardholders. "Night, Weekend" splits into "Night" and "
    // Weekend" with a leading blank, which is a different rule name from the "Weekend" of the
    // fourth. Bruno has no rules and Chen no department, for the rows in which an empty value must
    // not match.
    return {{0,
             {holder(11, "Ana Berg", "Sales", "Lead", "Day,Night", "1234", "0101", "ana@site.org"),
              holder(12, "Bruno Costa", "Sales", "Clerk", "", "", "", "BRUNO@Mail.org"),
              holder(13, "Chen Li", "", "Lead", "Night, Weekend", "9876", "", ""),
              holder(14, "Dara Fox", "Plant", "", "Weekend", "", "7788", "")}}};
}

// The table with its check handling reachable, as a press on a check box reaches it.
class PressableCardholderTable : public CardholderSelectTable
{
public:
    // Starts in edit mode with the four cardholders loaded, so a test can press and filter right
    // after building the table.
    PressableCardholderTable() : CardholderSelectTable(nullptr, MODE_EDIT, 10) { SetDsCardholderData(SelectFixture()); }
    // Searches the source model at all depths by id. The row "All cardholders" has the id -1, so
    // it is found like a cardholder. When nothing matches, value(0) gives an invalid index instead
    // of failing. The result is a source index and has to be mapped before it is used with the
    // view.
    QModelIndex Find(int id) const
    {
        const QModelIndexList hits = GetSourceModelConst()->match(GetSourceModelConst()->index(0, 0), DoorCardholder::ID,
                                                                  id, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return hits.value(0);
    }
    const QStandardItemModel *GetSourceModelConst() const
    {
        // GetSourceModel is not const in the base class, while the helpers that read from it are.
        // The cast changes no state here.
        return const_cast<PressableCardholderTable *>(this)->GetSourceModel();
    }
    void Press(int id)
    {
        // The click is replayed on the view's index, so ToggleCheck sees the filtered rows as it
        // does for a real press. A row that the filter hides has no view index, and the check then
        // fails: a test can press what is shown and nothing else.
        const QModelIndex source = Find(id);
        const QModelIndex view = static_cast<QSortFilterProxyModel *>(model())->mapFromSource(
            source.sibling(source.row(), kApplyColumn));
        QVERIFY(view.isValid());
        ToggleCheck(model(), view);
    }
    int CheckOf(int id) const
    {
        // Read from the source model and not the view, so the tick of a hidden row can be checked
        // too. The number is that of Qt::CheckState: 0 unticked, 2 ticked.
        const QModelIndex source = Find(id);
        return source.sibling(source.row(), kApplyColumn).data(Qt::CheckStateRole).toInt();
    }
    bool IsOpen(int id) const
    {
        return isExpanded(static_cast<QSortFilterProxyModel *>(model())->mapFromSource(Find(id)));
    }
    // The names of the shown rows under the host, and under its shown "All cardholders" row.
    QStringList HostRows() const
    {
        // Rows with children are written as "name[a|b]", so the text shows whether the cardholders
        // stand below "All cardholders" or directly under the host. If the filter hides the host,
        // index(0, 0) is invalid and its row count is that of the empty top level, so the result
        // is an empty list.
        const QAbstractItemModel *view = model();
        QStringList names;
        const QModelIndex host = view->index(0, 0);
        for (int row = 0; row < view->rowCount(host); ++row) {
            const QModelIndex item = view->index(row, 0, host);
            QString name = item.data(Qt::DisplayRole).toString();
            QStringList children;
            for (int child = 0; child < view->rowCount(item); ++child) {
                children << view->index(child, 0, item).data(Qt::DisplayRole).toString();
            }
            names << (children.isEmpty() ? name : name + "[" + children.join("|") + "]");
        }
        return names;
    }
    QString Exported()
    {
        // Gives the ids joined by commas in the order of the table. A value that is no text
        // becomes a marker, so it cannot be taken for an empty selection.
        Json::Value value;
        ExportToJson(value);
        return value.isString() ? QString::fromStdString(value.asString()) : QStringLiteral("<not a text>");
    }
};

CardholderBatchFilterParams Conditions(const QStringList &departments, const QStringList &titles,
                                       const QStringList &rules, const QString &keyword)
{
    // Fills the option texts and leaves the option numbers empty, since the table compares
    // cardholders with the texts. An empty list or keyword means that the condition is not in use.
    // Filter, further up, does the opposite for most rows and gives numbers.
    CardholderBatchFilterParams params;
    params.blUseDepartment = !departments.isEmpty();
    params.DepartmentList = departments;
    params.blUseTitle = !titles.isEmpty();
    params.TitleList = titles;
    params.blUseAccessRule = !rules.isEmpty();
    params.AccessRuleList = rules;
    params.blUseKeyword = !keyword.isEmpty();
    params.strKeyword = keyword;
    return params;
}

}  // namespace

// Without a condition the cardholders stand under "All cardholders"; with one, the matches move up
// to the host and that row is hidden, since it would stand for more than what is shown. Conditions
// of different kinds must all hold, while within one kind a single match is enough.
void tst_DoorRules::selectFilter_data()
{
    QTest::addColumn<CardholderBatchFilterParams>("params");
    QTest::addColumn<QStringList>("hostRows");
    const QString all = "All cardholders[Ana Berg|Bruno Costa|Chen Li|Dara Fox]";
    QTest::newRow("no condition") << CardholderBatchFilterParams() << QStringList{all};
    QTest::newRow("department") << Conditions({"Sales"}, {}, {}, "") << QStringList{"Ana Berg", "Bruno Costa"};
    // The list names an empty department, yet Chen, who has none, does not pass. Departments and
    // titles compare exactly, so "sales" in the next row finds nobody.
    QTest::newRow("an empty department never passes") << Conditions({"Plant", ""}, {}, {}, "")
                                                      << QStringList{"Dara Fox"};
    QTest::newRow("department is exact") << Conditions({"sales"}, {}, {}, "") << QStringList{};
    QTest::newRow("title") << Conditions({}, {"Lead"}, {}, "") << QStringList{"Ana Berg", "Chen Li"};
    QTest::newRow("department and title") << Conditions({"Sales"}, {"Lead"}, {}, "") << QStringList{"Ana Berg"};
    QTest::newRow("one of the rules") << Conditions({}, {}, {"Night"}, "") << QStringList{"Ana Berg", "Chen Li"};
    // Chen's rule is " Weekend" with the blank after the comma, so "Weekend" finds just Dara. The
    // next row adds the spelling with the blank and finds Chen too.
    QTest::newRow("a blank after the comma stays") << Conditions({}, {}, {"Weekend"}, "")
                                                   << QStringList{"Dara Fox"};
    QTest::newRow("no rules never pass") << Conditions({}, {}, {"Day", "Night", "Weekend", " Weekend"}, "")
                                         << QStringList{"Ana Berg", "Chen Li", "Dara Fox"};
    // The keyword matches a part of the value: "987" lies inside the PIN 9876. Letter case does
    // not matter, unlike with the other conditions, and the card number is searched as text, so
    // its leading zero counts.
    QTest::newRow("keyword in the PIN") << Conditions({}, {}, {}, "987") << QStringList{"Chen Li"};
    QTest::newRow("keyword in the card, leading zero") << Conditions({}, {}, {}, "0101") << QStringList{"Ana Berg"};
    QTest::newRow("keyword in the email, other case") << Conditions({}, {}, {}, "mail.ORG")
                                                      << QStringList{"Bruno Costa"};
    QTest::newRow("keyword in a rule name") << Conditions({}, {}, {}, "weekend")
                                            << QStringList{"Chen Li", "Dara Fox"};
    QTest::newRow("keyword and department") << Conditions({"Sales"}, {}, {}, "berg") << QStringList{"Ana Berg"};
    // The texts stay and the flags go, so none of these conditions may filter. A table that looked
    // at the lists instead of the flags would show no row here.
    CardholderBatchFilterParams unused = Conditions({"Plant"}, {"Lead"}, {"Day"}, "zzz");
    unused.ResetUseFlags();
    QTest::newRow("texts of unused conditions") << unused << QStringList{all};
}

void tst_DoorRules::selectFilter()
{
    QFETCH(CardholderBatchFilterParams, params);
    QFETCH(QStringList, hostRows);
    PressableCardholderTable table;
    table.UpdateBatchFilterParams(params);
    // A server row with no row left is hidden itself.
    QCOMPARE(table.HostRows(), hostRows);
    // The count is that of shown cardholders. A single row starting with "All" stands for the four
    // below it; otherwise each row under the host is one cardholder.
    const int expectedCount = hostRows.size() == 1 && hostRows.first().startsWith("All") ? 4 : hostRows.size();
    QCOMPARE(table.GetCardholderCount(), expectedCount);
    // Back to no condition: every cardholder under "All cardholders" again, in its order.
    table.UpdateBatchFilterParams(CardholderBatchFilterParams());
    QCOMPARE(table.HostRows(), QStringList{"All cardholders[Ana Berg|Bruno Costa|Chen Li|Dara Fox]"});
    QVERIFY(!table.IsFlattened());
}

void tst_DoorRules::selectTicks()
{
    PressableCardholderTable table;
    // Nothing is ticked at the start: the export is an empty text, not a missing one, and
    // IsNothingChecked agrees. The row "All cardholders" starts open.
    QCOMPARE(table.Exported(), QString());
    QVERIFY(table.IsNothingChecked());
    QVERIFY(table.IsOpen(-1));

    // "All cardholders" ticks every cardholder and closes; its -1 is never sent.
    table.Press(-1);
    QCOMPARE(table.CheckOf(-1), 2);
    QVERIFY(!table.IsOpen(-1));
    QCOMPARE(table.Exported(), QString("11,12,13,14"));
    // One unticked unticks the row; ticking the last one ticks and closes it again.
    table.SlotExpandAll();
    // With one of four unticked the row above is plainly unticked, state 0, and not half ticked.
    // The export drops 12 and keeps the other three in table order. Pressing 12 again completes
    // the set, which ticks the row and closes it as if it had been pressed itself.
    table.Press(12);
    QCOMPARE(table.CheckOf(-1), 0);
    QCOMPARE(table.Exported(), QString("11,13,14"));
    table.Press(12);
    QCOMPARE(table.CheckOf(-1), 2);
    QVERIFY(!table.IsOpen(-1));

    // Under a condition only the shown rows change; the hidden ones stay ticked and are sent.
    table.UpdateBatchFilterParams(Conditions({"Sales"}, {}, {}, ""));
    table.Press(11);
    table.Press(12);
    // Anna's and Bruno's rows were shown and are now unticked; 13 and 14 lie behind the filter and
    // keep their ticks. Sending them is intended, so a user can build a selection over several
    // searches.
    QCOMPARE(table.Exported(), QString("13,14"));
    QVERIFY(!table.IsNothingChecked());
    table.UpdateBatchFilterParams(CardholderBatchFilterParams());
    QCOMPARE(table.HostRows(), QStringList{"All cardholders[Ana Berg|Bruno Costa|Chen Li|Dara Fox]"});
    // Two of four are ticked after the filter is gone, so "All cardholders" must be unticked. It
    // was ticked before the filter, and its state has to follow the changes made while it was
    // hidden.
    QCOMPARE(table.CheckOf(-1), 0);
    QCOMPARE(table.CheckOf(13), 2);
    QCOMPARE(table.CheckOf(11), 0);

    // Unticking "All cardholders" unticks them all.
    table.Press(-1);
    // The row was unticked with 13 and 14 still ticked, so the first press ticks all four and this
    // second one clears them. One press alone would not reach the empty state.
    table.Press(-1);
    QVERIFY(table.IsNothingChecked());
    QCOMPARE(table.Exported(), QString());
}

void tst_DoorRules::selectPreview()
{
    PressableCardholderTable table;
    table.Press(14);
    // The ticks are set out of order, 14 before 11, to show that the preview lists rows in table
    // order and not in the order of the clicks.
    table.Press(11);
    const QModelIndex cell = table.Find(11).siblingAtColumn(CardholderSelectTable::kApplyColumn);
    // Icons have no comparison of their own; the cache key tells whether both come from the same
    // image. Edit and preview use different check icons, and the cell has to change with the mode.
    QCOMPARE(cell.data(Qt::DecorationRole).value<QIcon>().cacheKey(),
             table.GetCheckIcon(CardholderSelectTable::MODE_EDIT).cacheKey());

    // A part ticked: only the ticked rows, up at the server, in the table's order.
    table.SwitchMode(CardholderSelectTable::MODE_PREVIEW);
    QCOMPARE(table.HostRows(), (QStringList{"Ana Berg", "Dara Fox"}));
    QCOMPARE(table.GetCardholderCount(), 2);
    QCOMPARE(table.Find(11).siblingAtColumn(CardholderSelectTable::kApplyColumn).data(Qt::DecorationRole)
                 .value<QIcon>().cacheKey(),
             table.GetCheckIcon(CardholderSelectTable::MODE_PREVIEW).cacheKey());
    // Clearing a condition in preview keeps the part up at the server.
    table.UpdateBatchFilterParams(Conditions({}, {}, {}, "a"));
    // Setting and clearing a condition runs through the code that puts the rows back under "All
    // cardholders". In preview with a part ticked that must not happen, because the row would
    // claim that everybody was chosen.
    table.UpdateBatchFilterParams(CardholderBatchFilterParams());
    QCOMPARE(table.HostRows(), (QStringList{"Ana Berg", "Dara Fox"}));
    table.SwitchMode(CardholderSelectTable::MODE_EDIT);
    // Leaving the preview restores the whole tree, and the ticks survive the round trip: 11 is
    // still ticked and 12 still not.
    QCOMPARE(table.HostRows(), QStringList{"All cardholders[Ana Berg|Bruno Costa|Chen Li|Dara Fox]"});
    QCOMPARE(table.CheckOf(11), 2);
    QCOMPARE(table.CheckOf(12), 0);

    // Everything ticked: preview keeps "All cardholders" with its rows.
    table.Press(-1);
    table.SwitchMode(CardholderSelectTable::MODE_PREVIEW);
    table.SlotExpandAll();
    QCOMPARE(table.HostRows(), QStringList{"All cardholders[Ana Berg|Bruno Costa|Chen Li|Dara Fox]"});
    table.SwitchMode(CardholderSelectTable::MODE_EDIT);

    // A condition in use across a mode switch keeps "All cardholders" hidden.
    table.UpdateBatchFilterParams(Conditions({"Sales"}, {}, {}, ""));
    // All four were ticked before, so this press leaves 11, 13 and 14. Under "Sales" the preview
    // can then show Ana alone, as 13 and 14 are ticked but belong to another department or none.
    table.Press(12);
    table.SwitchMode(CardholderSelectTable::MODE_PREVIEW);
    QCOMPARE(table.HostRows(), QStringList{"Ana Berg"});
    table.SwitchMode(CardholderSelectTable::MODE_EDIT);
    // Back in edit mode both people of the department show, ticked or not, and the hidden row
    // stays hidden, since the condition is still in use.
    QCOMPARE(table.HostRows(), (QStringList{"Ana Berg", "Bruno Costa"}));
    QCOMPARE(table.GetCardholderCount(), 2);
    // Bruno was unticked while the rows stood up at the server: leaving the condition in preview
    // keeps the part there.
    table.SwitchMode(CardholderSelectTable::MODE_PREVIEW);
    table.UpdateBatchFilterParams(CardholderBatchFilterParams());
    QCOMPARE(table.HostRows(), (QStringList{"Ana Berg", "Chen Li", "Dara Fox"}));
}

void tst_DoorRules::selectOptions()
{
    QList<QMap<int, QVariant>> holders = SelectFixture().value(0);
    // A fifth cardholder whose rule list is nothing but commas and whose department repeats one
    // already there. Splitting ",,” gives empty parts, and none of them may become an option.
    holders.append({{DoorCardholder::ACSRULE_NAME_LIST, ",,"}, {DoorCardholder::DEPARTMENT, "Sales"}});
    const auto sorted = [](const QSet<QString> &set) {
        QStringList list(set.cbegin(), set.cend());
        list.sort();
        return list;
    };
    // Two of the same department and an empty one give one option each; commas alone give none.
    QCOMPARE(sorted(CardholderBatchEditFilter::ParseOption(holders, DoorCardholder::DEPARTMENT, false)),
             (QStringList{"Plant", "Sales"}));
    // The last argument asks for splitting at commas. The parts are not trimmed, so " Weekend" and
    // "Weekend" are two options, matching how the table's filter compares them. Options for a
    // department are taken whole.
    QCOMPARE(sorted(CardholderBatchEditFilter::ParseOption(holders, DoorCardholder::ACSRULE_NAME_LIST, true)),
             (QStringList{" Weekend", "Day", "Night", "Weekend"}));
    QCOMPARE(sorted(CardholderBatchEditFilter::ParseOption(holders, DoorCardholder::EMAIL, true)),
             (QStringList{"BRUNO@Mail.org", "ana@site.org"}));
    // A field whose values are all empty cannot be ticked.
    BorvFilterButton button;
    CardholderBatchEditFilter filter(&button);
    QVERIFY(!filter.GetFilterCheckbox(filter.GetTitleField())->isEnabled());
    // One cardholder with a department, an empty title and no rule member. The title and the rules
    // have no option to offer, so their boxes stay disabled; empty and absent are treated alike.
    filter.SetupFilterOption({{{DoorCardholder::DEPARTMENT, "Sales"}, {DoorCardholder::TITLE, ""}}});
    QVERIFY(filter.GetFilterCheckbox(filter.GetDepartmentField())->isEnabled());
    QVERIFY(!filter.GetFilterCheckbox(filter.GetTitleField())->isEnabled());
    QVERIFY(!filter.GetFilterCheckbox(filter.GetAccessRuleField())->isEnabled());
}

void tst_DoorRules::selectPage()
{
    // Chen Li (13) is the source: never offered.
    PressableCardholderTable fixture;
    RecordPtrList records;
    // Turns the role maps back into records as the server would send them. The id is written as a
    // number because a text id would read as missing and the source could then not be recognised
    // and left out.
    for (const QMap<int, QVariant> &holder : SelectFixture().value(0)) {
        auto record = QSharedPointer<Record>::create();
        for (auto it = holder.cbegin(); it != holder.cend(); ++it) {
            const std::string key = DoorCardholder::JsonKeyMap().value(it.key());
            if (it.key() == DoorCardholder::ID) {
                record->data[key] = it.value().toInt();
            } else {
                record->data[key] = it.value().toString().toStdString();
            }
        }
        records << record;
    }
    CardholderSelectPage page({{DoorCardholder::ID, 13}, {DoorCardholder::NAME, "Chen Li"}});
    page.resize(600, 400);
    page.SlotLoadBack(nullptr, records);
    CardholderSelectTable *table = page.GetTable();
    QCOMPARE(table->GetCardholderCount(), 3);
    CardholderBatchEditFilter *filter = page.GetFilter();
    // The options come from the cardholders on offer, so the source adds none. The spelling "
    // Weekend" belonged to Chen alone and is absent here, while selectOptions, which uses all of
    // them, has it.
    QCOMPARE(filter->GetOptions(0), (QStringList{"Plant", "Sales"}));
    QCOMPARE(filter->GetOptions(2), (QStringList{"Day", "Night", "Weekend"}));

    // Nothing ticked: refused in words beside the table, no box over the rows.
    QCOMPARE(page.ValidatePage(), VALIDATE_STAY);
    QVERIFY(ShownBoxes().isEmpty());
    QCOMPARE(ShownReasonField(&page), static_cast<QWidget *>(table));
    QCOMPARE(ShownReason(&page), QStringLiteral("Please select at least one cardholder."));

    // "Sales" applied: a chip, the count of what shows.
    filter->GetFilterCheckbox(filter->GetDepartmentField())->setChecked(true);
    // The options are sorted, so number 0 is "Plant" and number 1 "Sales". The choice takes effect
    // when SlotProcFilter runs; before that the page still shows the former filter.
    filter->GetDepartmentField()->SetMode(QList<int>{1});
    filter->SlotProcFilter();
    QVERIFY(filter->GetFilterParams().blUseDepartment);
    QCOMPARE(filter->GetFilterParams().DepartmentList, QStringList{"Sales"});
    BorvConditionBar *bar = page.GetConditionBar();
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->GetConditionButtonCount(), 1);
    QCOMPARE(bar->GetResultNumber(), 2);
    QCOMPARE(table->GetCardholderCount(), 2);

    // Every department chosen is no condition: unticked, no chip, the whole tree.
    filter->GetDepartmentField()->SetMode(QList<int>{0, 1});
    filter->SlotProcFilter();
    // Options 0 and 1 are all there are, so the choice excludes no one on paper. It is dropped as
    // a condition, which also brings back cardholders without a department.
    QVERIFY(!filter->GetFilterParams().blUseDepartment);
    QVERIFY(!filter->GetFilterCheckbox(filter->GetDepartmentField())->isChecked());
    QVERIFY(bar->isHidden());
    QCOMPARE(table->GetCardholderCount(), 3);

    // Two conditions; closing one chip keeps the other.
    filter->GetFilterCheckbox(filter->GetDepartmentField())->setChecked(true);
    filter->GetDepartmentField()->SetMode(QList<int>{1});
    filter->GetFilterCheckbox(filter->GetKeywordEdit())->setChecked(true);
    filter->GetKeywordEdit()->setText("BERG");
    filter->SlotProcFilter();
    // Each condition in use has its own chip. "BERG" together with "Sales" leaves Ana, so the
    // result number is 1.
    QCOMPARE(bar->GetConditionButtonCount(), 2);
    QCOMPARE(bar->GetResultNumber(), 1);
    // The first chip belongs to the department. Closing it must reach three places: the filter
    // parameters, the tick box in the filter and the rows. The keyword stays in force and still
    // finds one cardholder.
    page.SlotConditionButtonClosed(bar->GetConditionButtons().first());
    QVERIFY(!filter->GetFilterParams().blUseDepartment);
    QVERIFY(filter->GetFilterParams().blUseKeyword);
    QVERIFY(!filter->GetFilterCheckbox(filter->GetDepartmentField())->isChecked());
    QCOMPARE(table->GetCardholderCount(), 1);
    // Closing the bar clears the rest.
    page.SlotConditionBarClosed();
    QVERIFY(filter->GetFilterParams().IsNoFilter());
    QCOMPARE(table->GetCardholderCount(), 3);

    // Ticked cardholders are sent; the source and -1 never.
    QStandardItemModel *model = table->GetSourceModel();
    const QModelIndex all = model->index(0, 0, model->index(0, 0));
    // The ticks are written straight into the source model, past ToggleCheck, so nothing keeps
    // "All cardholders" in step. Its own tick is set separately below, to show that its -1 is not
    // sent even when it is ticked.
    for (int row = 0; row < model->rowCount(all); ++row) {
        model->setData(model->index(row, CardholderSelectTable::kApplyColumn, all), int(Qt::Checked),
                       Qt::CheckStateRole);
    }
    model->setData(model->index(0, CardholderSelectTable::kApplyColumn, model->index(0, 0)), int(Qt::Checked),
                   Qt::CheckStateRole);
    QCOMPARE(page.ValidatePage(), VALIDATE_PASS);
    Json::Value request;
    page.ExportToJson(request);
    QCOMPARE(QString::fromStdString(request["applyCardHolderIdList"].asString()), QString("11,12,14"));
}

void tst_DoorRules::selectHeaderTicksShown()
{
    PressableCardholderTable table;
    table.resize(400, 300);
    table.show();
    // The table is really shown, because the header works with the rows the view displays.
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.UpdateBatchFilterParams(Conditions({"Sales"}, {}, {}, ""));
    // The header's box ticks the shown rows only.
    CamBatchSearchHeaderView *header = table.GetHeaderView();
    // Two of four rows pass the filter, and the export holds just these two. The second call finds
    // them ticked and clears them; with nothing ticked behind the filter, the table is then empty
    // of ticks.
    header->ToggleCheckAll(CardholderSelectTable::kApplyColumn);
    QCOMPARE(table.Exported(), QString("11,12"));
    header->ToggleCheckAll(CardholderSelectTable::kApplyColumn);
    QVERIFY(table.IsNothingChecked());
}

void tst_DoorRules::attributeValues_data()
{
    QTest::addColumn<QVariantMap>("source");
    // The values stand in the order of the key list in the test, not in the order of the table.
    // Roles are given as text keys because a QVariantMap needs them, and the test turns them back
    // into numbers.
    QTest::addColumn<QStringList>("values");  // description, department, title, PIN, from, until, long, rules
    // 2023-11-14 22:13:20 UTC: its UTC day.
    const QString from = QStringLiteral("2023/11/14");
    QTest::newRow("every value")
        << QVariantMap{{"261", "Night shift"}, {"268", "Sales"}, {"269", "Lead"}, {"272", "12"},
                       {"262", true}, {"263", 1700000000LL}, {"264", false}, {"265", 1800000000LL},
                       {"284", true}, {"277", "Day,Night"}}
        << QStringList{"Night shift", "Sales", "Lead", "******", from, "--", "Enable", "Day,Night"};
    // Eleven digits give the same six stars as two. The last row shows how absence differs by
    // kind: texts and the PIN are empty, dates show "--", and the long access duration counts as
    // disabled.
    QTest::newRow("a long PIN, same mask") << QVariantMap{{"272", "12345678901"}}
                                           << QStringList{"", "", "", "******", "--", "--", "Disable", ""};
    QTest::newRow("nothing") << QVariantMap{} << QStringList{"", "", "", "", "--", "--", "Disable", ""};
}

void tst_DoorRules::attributeValues()
{
    QFETCH(QVariantMap, source);
    QFETCH(QStringList, values);
    QMap<int, QVariant> map;
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        map.insert(it.key().toInt(), it.value());
    }
    CardholderAttributeTable table(nullptr, CardholderAttributeTable::MODE_EDIT, map);
    const QStringList keys{"description", "department", "title", "pinNumber", "validFrom", "validTo",
                           "longAccessDuration", "accessRule"};
    QStringList shown;
    // In the first row role 265 holds a time but its flag 264 is false, so the last day shows
    // "--": the flag decides and not the number.
    for (const QString &key : keys) {
        shown << table.FindKey(key).data(CamAttributeTableDelegate::kValueRole).toString();
    }
    QCOMPARE(shown, values);
    // Three groups in their order.
    QStandardItemModel *model = table.GetSourceModel();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(2, 0).data().toString(), QString("Access Rule"));
}

void tst_DoorRules::attributeExport()
{
    CardholderAttributeTable table(nullptr, CardholderAttributeTable::MODE_EDIT, {});
    Json::Value params;
    table.ExportToJson(params);
    QCOMPARE(QString::fromStdString(params["attrConditionMask"].asString()), QString());
    QVERIFY(table.IsNothingChecked());
    QStandardItemModel *model = table.GetSourceModel();
    // Sets the tick in the source model. Calling siblingAtColumn moves from the attribute's cell
    // to the tick column of the same row.
    const auto tick = [&](const char *key) {
        model->setData(table.FindKey(key).siblingAtColumn(CardholderAttributeTable::kApplyColumn), int(Qt::Checked),
                       Qt::CheckStateRole);
    };
    tick("accessRule");
    tick("pinNumber");
    // Row order, whatever the view's order.
    table.sortByColumn(0, Qt::DescendingOrder);
    table.ExportToJson(params);
    // The access rule was ticked first and the view is sorted in descending order, yet the PIN
    // comes first in the mask. The export follows the rows of the source model, so the request
    // does not depend on clicks or sorting.
    QCOMPARE(QString::fromStdString(params["attrConditionMask"].asString()), QString("pinNumber,accessRule"));
    QVERIFY(!table.IsNothingChecked());
    // Preview: the ticked rows and their groups only.
    table.SwitchMode(CardholderAttributeTable::MODE_PREVIEW);
    // The pointer is fetched once and used again after the next mode switch. That works because
    // the table changes its filter on a mode switch and keeps the same view model.
    const QAbstractItemModel *view = table.model();
    // The two ticked attributes lie in different groups, so two groups with one row each remain. A
    // group without a ticked row disappears with its rows.
    QCOMPARE(view->rowCount(), 2);
    int rows = 0;
    for (int group = 0; group < view->rowCount(); ++group) {
        rows += view->rowCount(view->index(group, 0));
    }
    QCOMPARE(rows, 2);
    table.SwitchMode(CardholderAttributeTable::MODE_EDIT);
    QCOMPARE(view->rowCount(), 3);
    tick("description");
    tick("department");
    tick("title");
    tick("validFrom");
    tick("validTo");
    tick("longAccessDuration");
    table.ExportToJson(params);
    QCOMPARE(QString::fromStdString(params["attrConditionMask"].asString()),
             QString("description,department,title,pinNumber,validFrom,validTo,longAccessDuration,accessRule"));
}

// The last suffix counts, in capitals or not. "/tmp/csv" has a name that reads csv but no suffix,
// and "holders.csv.png" ends in another one.
void tst_DoorRules::importSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("csv");
    QTest::newRow("csv") << "/tmp/holders.csv" << true;
    QTest::newRow("capitals") << "/tmp/HOLDERS.CSV" << true;
    QTest::newRow("mixed") << "holders.Csv" << true;
    QTest::newRow("text") << "/tmp/holders.txt" << false;
    QTest::newRow("no suffix") << "/tmp/csv" << false;
    QTest::newRow("csv inside") << "/tmp/holders.csv.png" << false;
}

void tst_DoorRules::importSuffix()
{
    QFETCH(QString, path);
    QFETCH(bool, csv);
    QCOMPARE(DoorCardholderImportRules::IsCsv(path), csv);
}

void tst_DoorRules::importUploadRows()
{
    using Rules = DoorCardholderImportRules;
    // What stands around a cell's words goes, the blanks between them stay; a cell of another
    // type is empty; a row gives at most four cells, a row that is no array none.
    Json::Value data = ParseJsonOk(
        R"({"cardHolderData": [[" Ann Marie", "Lee\r", " 12 34 ", "5\t"], ["a", 7, null, ["x"], "fifth"], "row", []]})");
    QVector<QStringList> rows = Rules::ReadUploadRows(data);
    // Four rows come in and four go out: a row that is no array, or an empty one, becomes an empty
    // row, so row numbers still match the uploaded file. In the second row the number, the null
    // and the array become empty cells, and the fifth cell is cut off.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0), (QStringList{"Ann Marie", "Lee", "12 34", "5"}));
    QCOMPARE(rows.at(1), (QStringList{"a", "", "", ""}));
    QVERIFY(rows.at(2).isEmpty() && rows.at(3).isEmpty());
    QVERIFY(Rules::ReadUploadRows(ParseJsonOk(R"({"cardHolderData": {"0": ["a"]}})")).isEmpty());
    QVERIFY(Rules::ReadUploadRows(Json::Value("text")).isEmpty());
    // Bounded: rows and cell lengths.
    Json::Value many(Json::objectValue);
    Json::Value &list = many["cardHolderData"];
    list = Json::Value(Json::arrayValue);
    Json::Value row(Json::arrayValue);
    // One cell three times as long as allowed, in five rows more than allowed. The result is cut
    // to both limits and not refused, so a huge reply can neither fill the table nor a cell
    // without bound.
    row.append(std::string(Rules::kMaxCellChars * 3, 'x'));
    for (int i = 0; i < Rules::kMaxRows + 5; ++i) {
        list.append(row);
    }
    rows = Rules::ReadUploadRows(many);
    QCOMPARE(rows.size(), Rules::kMaxRows);
    QCOMPARE(rows.at(0).at(0).size(), Rules::kMaxCellChars);
}

// The credential columns decide. "PIN" and "Card" hold words without a digit and mark a heading.
// "12a4" is a PIN with a slip of the keyboard and stays a cardholder, so that the mistake is shown
// and the person is not dropped. With no credential at all there is nothing to judge by, and the
// row is kept as a cardholder.
void tst_DoorRules::importHeaderRow_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QVector<int>>("types");
    QTest::addColumn<bool>("header");
    const QVector<int> all = DoorCardholderImportRules::DefaultMapping();
    const int none = DoorCardholderImportRules::kUnassigned;
    QTest::newRow("the columns' names") << QStringList{"First", "Last", "PIN", "Card"} << all << true;
    QTest::newRow("names with blanks") << QStringList{"First name", "Last name", "PIN", "Card number"} << all << true;
    QTest::newRow("a cardholder") << QStringList{"Ann", "Lee", "1234", ""} << all << false;
    QTest::newRow("a PIN with a typo is a cardholder") << QStringList{"Ann", "Lee", "12a4", ""} << all << false;
    QTest::newRow("no credential at all") << QStringList{"Ann", "Lee", "", ""} << all << false;
    // The PIN column is not assigned, so the card column decides alone.
    QTest::newRow("the card column only mapped")
        << QStringList{"First", "Last", "", "Card"} << QVector<int>{all[0], all[1], none, all[3]} << true;
    QTest::newRow("a short row") << QStringList{"First"} << all << false;
}

void tst_DoorRules::importHeaderRow()
{
    QFETCH(QStringList, cells);
    QFETCH(QVector<int>, types);
    // QTEST compares the result with the column of that name in the current row, which saves the
    // fetch.
    QTEST(DoorCardholderImportRules::IsHeaderRow(cells, types), "header");
}

// A mapping needs the first name, the last name and at least one of PIN and card. A type used
// twice marks just its own columns; a missing type marks all four, since any of them could be the
// one to change. When both happen, the double ones alone are marked, as in the last row.
// Unassigned columns may repeat.
void tst_DoorRules::importMapping_data()
{
    QTest::addColumn<QVector<int>>("types");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QVector<bool>>("illegal");
    const int first = DoorCardholder::FIRST_NAME;
    const int last = DoorCardholder::LAST_NAME;
    const int pin = DoorCardholder::PIN;
    const int card = DoorCardholder::CARD_NUM;
    const int none = DoorCardholderImportRules::kUnassigned;
    QTest::newRow("default") << QVector<int>{first, last, pin, card} << true << QVector<bool>(4, false);
    QTest::newRow("card only") << QVector<int>{card, none, last, first} << true << QVector<bool>(4, false);
    QTest::newRow("first twice") << QVector<int>{first, first, last, pin} << false
                                 << QVector<bool>{true, true, false, false};
    QTest::newRow("no last name") << QVector<int>{first, none, pin, card} << false << QVector<bool>(4, true);
    QTest::newRow("no credential") << QVector<int>{first, last, none, none} << false
                                   << QVector<bool>(4, true);
    QTest::newRow("twice and missing")
        << QVector<int>{pin, pin, first, none} << false << QVector<bool>{true, true, false, false};
}

void tst_DoorRules::importMapping()
{
    QFETCH(QVector<int>, types);
    QFETCH(bool, valid);
    QFETCH(QVector<bool>, illegal);
    QVector<bool> marks;
    QCOMPARE(DoorCardholderImportRules::CheckMapping(types, &marks), valid);
    QCOMPARE(marks, illegal);
}

void tst_DoorRules::importChecks_data()
{
    // Rows as "first|last|pin|card"; marks per row: "." clean, "i" invalid, "c" conflicting.
    QTest::addColumn<QStringList>("rows");
    // The columns' types are given beside the rows because a check depends on them: a cell in an
    // unassigned column is not looked at.
    QTest::addColumn<QVector<int>>("types");
    QTest::addColumn<QStringList>("marks");
    // What the conflict choice says the conflicts are: "names", "cards", "both" ("" none).
    QTest::addColumn<QString>("notice");
    const QVector<int> all = DoorCardholderImportRules::DefaultMapping();
    const int none = DoorCardholderImportRules::kUnassigned;
    QTest::newRow("clean") << QStringList{"Ann|Lee|12|", "Bo|Lee||77"} << all << QStringList{"....", "...."} << "";
    // One of the two names is enough. With both blank the pair is invalid and both cells are
    // marked; "|Lee" passes.
    QTest::newRow("names blank") << QStringList{"||12|", "|Lee||78"} << all << QStringList{"ii..", "...."} << "";
    // Names conflict as a pair and with exact case, so "ann Lee" does not clash with "Ann Lee".
    // Each row of a clashing pair is marked, the first one as well, since either could be the one
    // to leave out.
    QTest::newRow("same name in the file") << QStringList{"Ann|Lee|1|", "Ann|Lee|2|", "ann|Lee|3|"} << all
                                           << QStringList{"cc..", "cc..", "...."} << "names";
    // The pair is compared, not the letters run together: "Mary Ann" and "MaryAnn" are different
    // first names.
    QTest::newRow("two words in a name, twice")
        << QStringList{"Mary Ann|Lee|1|", "Mary Ann|Lee|2|", "MaryAnn|Lee|3|"} << all
        << QStringList{"cc..", "cc..", "...."} << "names";
    QTest::newRow("name on the server") << QStringList{"Max|Moor|1|"} << all << QStringList{"cc.."} << "names";
    // A PIN with a letter is invalid. In the second row the PIN "12" is a valid credential and the
    // card "9x" gets no mark, whereas the same card without a PIN is marked a few rows below.
    QTest::newRow("pin letters") << QStringList{"A|B|12a|", "C|D|12|9x"} << all
                                 << QStringList{"..i.", "...."} << "";
    QTest::newRow("no credential") << QStringList{"A|B||"} << all << QStringList{"..ii"} << "";
    QTest::newRow("card letters") << QStringList{"A|B||9x"} << all << QStringList{"...i"} << "";
    QTest::newRow("card twice in the file")
        << QStringList{"A|B||55", "C|D||55"} << all << QStringList{"...c", "...c"} << "cards";
    // Cards are compared as text, so the server's "123" clashes with "123" and not with "0123".
    QTest::newRow("card on the server")
        << QStringList{"A|B||123", "C|D||0123"} << all << QStringList{"...c", "...."} << "cards";
    QTest::newRow("pins, no cards") << QStringList{"A|B|1|", "C|D|2|"} << all << QStringList{"....", "...."} << "";
    // Name and card can clash in one row, and each keeps its own mark. The notice then has to
    // speak of both, which is why the choice has three texts.
    QTest::newRow("first mark stays") << QStringList{"Max|Moor||123"} << all << QStringList{"cc.c"} << "both";
    QTest::newRow("card column only")
        << QStringList{"A|B|x|"} << QVector<int>{all[0], all[1], none, all[3]} << QStringList{"...i"} << "";
}

void tst_DoorRules::importChecks()
{
    QFETCH(QStringList, rows);
    QFETCH(QVector<int>, types);
    QFETCH(QStringList, marks);
    QVector<DoorCardholderImportRules::Row> table;
    for (const QString &text : rows) {
        DoorCardholderImportRules::Row row(4);
        const QStringList cells = text.split(QLatin1Char('|'));
        for (int c = 0; c < 4; ++c) {
            row[c].text = cells.at(c);
            // Marks of an earlier pass go.
            row[c].invalid = true;
            row[c].tip = QStringLiteral("old");
        }
        table << row;
    }
    // What the server already has: names as pairs of first and last name, cards as text. The rows
    // named "on the server" refer to these two entries.
    DoorCardholderImportRules::Existing existing;
    existing.names.insert(qMakePair(QStringLiteral("Max"), QStringLiteral("Moor")));
    existing.cards.insert(QStringLiteral("123"));
    DoorCardholderImportRules::Validate(table, types, existing);
    QStringList seen;
    for (const DoorCardholderImportRules::Row &row : table) {
        QString code;
        for (const DoorCardholderImportRules::Cell &cell : row) {
            // An invalid mark is shown before a conflict, as a cell that cannot be sent at all has
            // nothing to choose between replacing and ignoring.
            code += cell.invalid ? QLatin1Char('i') : cell.conflict ? QLatin1Char('c') : QLatin1Char('.');
            // Every mark says why; a clean cell says nothing.
            QCOMPARE(cell.tip.isEmpty(), !(cell.invalid || cell.conflict));
        }
        seen << code;
    }
    QCOMPARE(seen, marks);
    const QString all = seen.join(QString());
    QCOMPARE(DoorCardholderImportRules::HasInvalid(table), all.contains(QLatin1Char('i')));
    QCOMPARE(DoorCardholderImportRules::HasConflict(table), all.contains(QLatin1Char('c')));
    QFETCH(QString, notice);
    const QMap<QString, StrTable::StringID> notices{
        {"names", StrTable::axis_access_controller_import_cardholder_name_dup_notice},
        {"cards", StrTable::axis_access_controller_import_cardholder_dup_notice},
        {"both", StrTable::axis_access_controller_import_cardholder_both_dup_notice}};
    // Asked just for rows with a conflict, since the choice between replacing and ignoring does
    // not come up without one.
    if (!notice.isEmpty()) {
        QCOMPARE(DoorCardholderImportRules::ConflictNotice(table, types), StrTable::LoadStr(notices.value(notice)));
    }
    if (all.contains(QLatin1Char('c'))) {
        const QString conflict = StrTable::LoadStr(StrTable::axis_access_controller_duplicate_card_info);
        for (const DoorCardholderImportRules::Row &row : table) {
            for (const DoorCardholderImportRules::Cell &cell : row) {
                QVERIFY(!cell.conflict || cell.tip == conflict);
            }
        }
    }
}

// Ann and Bo share the card 55 and are both in conflict; Cy is not. Replacing sends all three,
// ignoring leaves out both and not just the second. Each object has the four members in every
// case: a column that is not assigned is sent as an empty text.
void tst_DoorRules::importList_data()
{
    QTest::addColumn<QVector<int>>("types");
    QTest::addColumn<bool>("ignore");
    QTest::addColumn<QString>("sent");
    const int first = DoorCardholder::FIRST_NAME;
    const int last = DoorCardholder::LAST_NAME;
    const int pin = DoorCardholder::PIN;
    const int card = DoorCardholder::CARD_NUM;
    const int none = DoorCardholderImportRules::kUnassigned;
    QTest::newRow("replace sends every row")
        << QVector<int>{first, last, pin, card} << false
        << R"([{"card_num":"55","first_name":"Ann","last_name":"Lee","pin":"1"},)"
           R"({"card_num":"55","first_name":"Bo","last_name":"Kim","pin":""},)"
           R"({"card_num":"","first_name":"Cy","last_name":"Ray","pin":"3"}])";
    QTest::newRow("ignore leaves out the conflicts")
        << QVector<int>{first, last, pin, card} << true
        << R"([{"card_num":"","first_name":"Cy","last_name":"Ray","pin":"3"}])";
    // The first column is mapped to the last name, so "Ann" goes out as the last name. The mapping
    // decides where a cell goes, not its position.
    QTest::newRow("columns moved, no PIN column")
        << QVector<int>{last, first, none, card} << false
        << R"([{"card_num":"55","first_name":"Lee","last_name":"Ann","pin":""},)"
           R"({"card_num":"55","first_name":"Kim","last_name":"Bo","pin":""},)"
           R"({"card_num":"","first_name":"Ray","last_name":"Cy","pin":""}])";
}

void tst_DoorRules::importList()
{
    QFETCH(QVector<int>, types);
    QFETCH(bool, ignore);
    QFETCH(QString, sent);
    QVector<DoorCardholderImportRules::Row> table;
    for (const QString &text :
         {QStringLiteral("Ann|Lee|1|55"), QStringLiteral("Bo|Kim||55"), QStringLiteral("Cy|Ray|3|")}) {
        DoorCardholderImportRules::Row row(4);
        const QStringList cells = text.split(QLatin1Char('|'));
        for (int c = 0; c < 4; ++c) {
            row[c].text = cells.at(c);
        }
        table << row;
    }
    // The checks run before the list is made, so the conflict marks are in the rows when
    // ImportList gets them. With an empty set of existing values, the shared card in the file is
    // the one source of conflict.
    DoorCardholderImportRules::Validate(table, types, DoorCardholderImportRules::Existing());
    Json::StreamWriterBuilder writer;
    // An empty indentation makes the JsonCpp writer put everything on one line, which the expected
    // texts rely on.
    writer["indentation"] = "";
    const Json::Value list = DoorCardholderImportRules::ImportList(table, types, ignore);
    QCOMPARE(QString::fromStdString(Json::writeString(writer, list)), sent);
    // An empty table sends an empty list.
    QCOMPARE(DoorCardholderImportRules::ImportList({}, types, ignore), Json::Value(Json::arrayValue));
}

// What counts is the difference from the committed state, not the last action. Clearing a server
// photo is a deletion; clearing a file chosen over no photo returns to the start and sends
// nothing. A file that cannot be read leaves the server photo as it was.
void tst_DoorRules::photoSources_data()
{
    QTest::addColumn<QString>("loaded");  // the photo name loaded, or empty
    QTest::addColumn<QString>("step");    // "clear", "file", "file then clear", "broken file", "revert"
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("deletes");
    QTest::addColumn<bool>("uploads");
    QTest::addColumn<int>("type");
    QTest::newRow("a server photo deleted") << "ann.png" << "clear" << true << true << false << int(IMAGE_SOURCE_DEFAULT);
    QTest::newRow("a server photo replaced") << "ann.png" << "file" << true << false << true << int(IMAGE_SOURCE_LOCAL);
    QTest::newRow("no photo, a file chosen") << "" << "file" << true << false << true << int(IMAGE_SOURCE_LOCAL);
    QTest::newRow("no photo, a file chosen and cleared")
        << "" << "file then clear" << false << false << false << int(IMAGE_SOURCE_DEFAULT);
    QTest::newRow("a file that is no picture") << "ann.png" << "broken file" << false << false << false
                                               << int(IMAGE_SOURCE_REMOTE);
    QTest::newRow("a chosen file reverted") << "ann.png" << "revert" << false << false << false
                                            << int(IMAGE_SOURCE_REMOTE);
}

void tst_DoorRules::photoSources()
{
    QFETCH(QString, loaded);
    QFETCH(QString, step);
    QFETCH(bool, dirty);
    QFETCH(bool, deletes);
    QFETCH(bool, uploads);
    QFETCH(int, type);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("new.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    // The name ends in .png but the content is no picture, so a check by suffix would accept it.
    // SetLocalPhoto has to read the file to refuse it.
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    BorvPhotoWidget photo(nullptr);
    if (!loaded.isEmpty()) {
        photo.SetRemotePhoto(loaded, 1767000001);
    }
    // Makes the loaded photo, or its absence, the state that later changes are measured against.
    // Without it the widget could already count as changed before the step runs.
    photo.CommitChange();
    QVERIFY(!photo.IsDirty());
    if (step == "clear") {
        photo.ClearPhoto();
    } else if (step.startsWith("file")) {
        // This branch serves "file" and "file then clear"; the step "broken file" does not start
        // with the word and goes to its own branch.
        QVERIFY(photo.SetLocalPhoto(picture));
        if (step.endsWith("clear")) {
            photo.ClearPhoto();
        }
    } else if (step == "broken file") {
        QVERIFY(!photo.SetLocalPhoto(broken));
    } else if (step == "revert") {
        QVERIFY(photo.SetLocalPhoto(picture));
        photo.Revert();
    }
    // Deleting and uploading exclude each other in these rows, and the widget is dirty exactly
    // when one of them holds. The type tells which source is shown: the default picture, a local
    // file or the server's photo.
    QCOMPARE(photo.IsDirty(), dirty);
    QCOMPARE(photo.IsDeletePhoto(), deletes);
    QCOMPARE(photo.IsUploadPhoto(), uploads);
    QCOMPARE(int(photo.CurrentSource().Type()), type);
    // The local pixmap has the size of the test picture, 40 by 30, when there is something to
    // upload. Otherwise it is empty, so a stale file cannot be sent after a clear or a revert.
    QCOMPARE(photo.GetLocalPixmap().size(), uploads ? QSize(40, 30) : QPixmap().size());
    // A photo whose time stamp changed is another photo.
    QVERIFY(ImageSource(IMAGE_SOURCE_REMOTE, loaded, 1) != ImageSource(IMAGE_SOURCE_REMOTE, loaded, 2));
}

void tst_DoorRules::ruleDoors_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("doorIds");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("checked");
    const QString three =
        R"([{"id": 3, "name": "Main"}, {"id": 5, "name": "Lab"}, {"id": 7, "name": "Store"}])";
    QTest::newRow("the rule's doors checked, the others not") << three << "3,7"
                                                              << "3:Main 5:Lab 7:Store"
                                                              << "3,7";
    // Door 9 is in the rule but not in the list, so writing the rule back drops it: an id can be
    // written when the door can be shown.
    QTest::newRow("a door no longer listed drops out") << three << "3,9"
                                                       << "3:Main 5:Lab 7:Store"
                                                       << "3";
    QTest::newRow("a new rule: no door") << three << ""
                                         << "3:Main 5:Lab 7:Store"
                                         << "";
    // Parts that are no whole positive number are dropped, unlike in the cardholder's rule ids,
    // where they turn into 0. From "x,3,,3.5,-5,7" the doors 3 and 7 remain.
    QTest::newRow("parts that are no number are no door") << three << "x,3,,3.5,-5,7"
                                                          << "3:Main 5:Lab 7:Store"
                                                          << "3,7";
    // The ids are held as a set, so the second 7 vanishes, and the text is written in the order of
    // the door list. Two rules with the same doors therefore give the same text.
    QTest::newRow("written in the list's order, each once") << three << "7,3,7"
                                                            << "3:Main 5:Lab 7:Store"
                                                            << "3,7";
    QTest::newRow("the list under data") << QString(R"({"data": %1})").arg(three) << "5"
                                         << "3:Main 5:Lab 7:Store"
                                         << "5";
    // An id must be a whole number above 0 that fits in 32 bits; text, the real 5.0, -2, 0 and
    // 4294967296 are passed over. A name of another kind is no reason to skip the door: door 3 is
    // listed with an empty name.
    QTest::newRow("doors of other kinds skipped")
        << R"([{"id": "5", "name": "Text id"}, {"id": 5.0, "name": "Real id"}, {"id": -2}, {"id": 0, "name": "Zero"},
              7, null, {"name": "No id"}, {"id": 3, "name": 12}, {"id": 4294967296, "name": "Too big"}])"
        << "0,3,5"
        << "3:"
        << "3";
    QTest::newRow("a failed list: no door") << R"({"success": false, "error": {"code": 117}})"
                                            << "3"
                                            << ""
                                            << "";
    QTest::newRow("no list at all") << "null"
                                    << "3"
                                    << ""
                                    << "";
}

void tst_DoorRules::ruleDoors()
{
    QFETCH(QString, reply);
    QFETCH(QString, doorIds);
    QFETCH(QString, listed);
    QFETCH(QString, checked);
    const QList<DoorAccessRuleEditRules::Door> doors = DoorAccessRuleEditRules::Doors(ParseJsonOk(reply));
    QStringList names;
    for (const auto &door : doors) {
        names << QStringLiteral("%1:%2").arg(door.id).arg(door.name);
    }
    QCOMPARE(names.join(QLatin1Char(' ')), listed);
    // The ids of the rule and the doors of the reply are read apart and joined when the text is
    // written. That keeps a failed door list from changing the rule's own set.
    const QSet<int> ids = DoorAccessRuleEditRules::DoorIdsOfText(doorIds);
    QCOMPARE(DoorAccessRuleEditRules::DoorIdsText(doors, ids), checked);
    // What is written reads back as the same doors.
    QCOMPARE(DoorAccessRuleEditRules::DoorIdsText(doors, DoorAccessRuleEditRules::DoorIdsOfText(checked)),
             checked);
}

// 02:30 on 29 March 2026 does not exist in Berlin, nor 02:15 on 8 March in St John's, because the
// clocks jump ahead there. As UTC times both are ordinary and must come back unchanged. The row
// before the epoch shows that -900 is a quarter to midnight on the day before.
void tst_DoorRules::ruleUtcTimes_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the epoch") << qint64(0) << "1970-01-01 00:00";
    QTest::newRow("one hour") << qint64(3600) << "1970-01-01 01:00";
    QTest::newRow("one day") << qint64(86400) << "1970-01-02 00:00";
    QTest::newRow("a quarter before the epoch") << qint64(-900) << "1969-12-31 23:45";
    QTest::newRow("a European daylight-saving day")
        << qint64(1774742400 + 2 * 3600 + 30 * 60) << "2026-03-29 02:30";
    QTest::newRow("an American daylight-saving day")
        << qint64(1772928000 + 2 * 3600 + 15 * 60) << "2026-03-08 02:15";
    QTest::newRow("the day this was written")
        << qint64(1798848000 + 23 * 3600 + 45 * 60) << "2027-01-02 23:45";
}

void tst_DoorRules::ruleUtcTimes()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, shown);
    const QByteArray before = qgetenv("TZ");
    for (const QByteArray &zone : kZones) {
        UseZone(zone);
        const QDateTime utc = DoorAccessRuleEditRules::UtcOfSeconds(seconds);
        QCOMPARE(utc.toString(QStringLiteral("yyyy-MM-dd HH:mm")), shown);
        // The fields keep a date and a time of day apart, so the way back adds the seconds since
        // midnight to the day. The time of day is in milliseconds, hence the division by 1000.
        QCOMPARE(DoorAccessRuleEditRules::SecondsOf(utc.date(), utc.time().msecsSinceStartOfDay() / 1000),
                 seconds);
    }
    UseZone(before);
}

// Columns: the loaded schedule, its flag, the rows as RowsText writes them, whether there were too
// many, and the JSON that goes out. Quarter hours are the step of the time fields, so 1200 becomes
// 900 and 1798934399, the last second of a day, becomes 1798933500, which is 23:45.
void tst_DoorRules::oneTimeSchedule_data()
{
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("overLimit");
    QTest::addColumn<QString>("written");
    QTest::newRow("ticked, one row")
        << R"({"enable_start_time": true, "evt_array": [{"start_time": 3600, "end_time": 4500}]})" << true
        << "3600-4500" << false
        << R"({"enable_start_time":true,"evt_array":[{"end_time":4500,"start_time":3600}]})";
    QTest::newRow("times rounded down to the quarter hour")
        << R"({"enable_start_time": true, "evt_array": [{"start_time": 1200, "end_time": 4500},
              {"start_time": 1798848000, "end_time": 1798934399}]})"
        << true << "900-4500;1798848000-1798933500" << false
        << R"({"enable_start_time":true,"evt_array":[{"end_time":4500,"start_time":900},)"
           R"({"end_time":1798933500,"start_time":1798848000}]})";
    // Members of the schedule that the page does not know are kept as they came. Inside an event
    // just the two times are written, so its id 4 is gone.
    QTest::newRow("unticked rows kept, unknown members too")
        << R"({"enable_start_time": false, "note": "x", "enable_end_time": true, "recurr_str": "1",
              "evt_array": [{"start_time": 0, "end_time": 900, "id": 4}]})"
        << false << "0-900" << false
        << R"({"enable_end_time":true,"enable_start_time":false,"evt_array":[{"end_time":900,"start_time":0}],)"
           R"("note":"x","recurr_str":"1"})";
    QTest::newRow("no schedule") << "null" << false << "" << false
                                 << R"({"enable_start_time":false,"evt_array":[]})";
    QTest::newRow("a schedule that is no object")
        << "[1, 2]" << false << "" << false << R"({"enable_start_time":false,"evt_array":[]})";
    // Each element gives a row, even the bare 7, and values of another kind or beyond the range
    // count as 0. The -1 becomes -900: rounding goes down, whereas plain integer division would
    // give 0 and move the time forward.
    QTest::newRow("members of other kinds")
        << R"({"enable_start_time": "true", "evt_array": [7, {"start_time": "3600", "end_time": 4500.0},
              {"start_time": -1, "end_time": 86399}, {"start_time": 9223372036854775807,
              "end_time": 18446744073709551615}]})"
        << false << "0-0;0-0;-900-85500;0-0" << false
        << R"({"enable_start_time":false,"evt_array":[{"end_time":0,"start_time":0},{"end_time":0,"start_time":0},)"
           R"({"end_time":85500,"start_time":-900},{"end_time":0,"start_time":0}]})";
    QTest::newRow("a list of another kind")
        << R"({"enable_start_time": true, "evt_array": {"start_time": 1}})" << true << "" << false
        << R"({"enable_start_time":true,"evt_array":[]})";
    // Exactly 50 is allowed; with 51 the flag is set and the last event is left out of the rows
    // and of what is written. The expected texts are built in the same loop, stopping after the
    // fiftieth.
    for (const int count : {50, 51}) {
        QStringList events;
        QStringList rows;
        QStringList written;
        for (int i = 0; i < count; ++i) {
            events
                << QStringLiteral(R"({"start_time": %1, "end_time": %2})").arg(i * 3600).arg(i * 3600 + 900);
            if (i < 50) {
                rows << QStringLiteral("%1-%2").arg(i * 3600).arg(i * 3600 + 900);
                written
                    << QStringLiteral(R"({"end_time":%2,"start_time":%1})").arg(i * 3600).arg(i * 3600 + 900);
            }
        }
        QTest::addRow("%d intervals", count)
            << QStringLiteral(R"({"enable_start_time": true, "evt_array": [%1]})")
                   .arg(events.join(QLatin1Char(',')))
            << true << rows.join(QLatin1Char(';')) << (count > 50)
            << QStringLiteral(R"({"enable_start_time":true,"evt_array":[%1]})")
                   .arg(written.join(QLatin1Char(',')));
    }
}

void tst_DoorRules::oneTimeSchedule()
{
    QFETCH(QString, schedule);
    QFETCH(bool, enabled);
    QFETCH(QString, rows);
    QFETCH(bool, overLimit);
    QFETCH(QString, written);
    const QByteArray before = qgetenv("TZ");
    for (const QByteArray &zone : kZones) {
        UseZone(zone);
        const QVariant loaded = Loaded(schedule);
        const DoorAccessRuleEditRules::OneTime read = DoorAccessRuleEditRules::ReadOneTime(loaded);
        QCOMPARE(read.enabled, enabled);
        QCOMPARE(RowsText(read.rows), rows);
        QCOMPARE(read.overLimit, overLimit);
        QVERIFY(read.rows.size() <= DoorAccessRuleEditRules::kMaxIntervals);
        // OneTimeData lays the flag and the rows over the loaded schedule, which is how the
        // unknown members survive. OneTimeSchedule, checked below, builds from the two values
        // alone.
        QCOMPARE(Written(DoorAccessRuleEditRules::OneTimeData(loaded, read.enabled, read.rows)), written);
        // Each row as its fields show it (a UTC date and a time of day) gives its seconds back.
        for (const auto &row : read.rows) {
            const QDateTime start = DoorAccessRuleEditRules::UtcOfSeconds(row.start);
            QCOMPARE(
                DoorAccessRuleEditRules::SecondsOf(start.date(), start.time().msecsSinceStartOfDay() / 1000),
                row.start);
        }
        // Only the two members, whatever was loaded.
        QCOMPARE(DoorAccessRuleEditRules::OneTimeSchedule(read.enabled, read.rows).keys(),
                 (QStringList{"enable_start_time", "evt_array"}));
    }
    UseZone(before);
}

void tst_DoorRules::recurrenceSchedule_data()
{
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("until");
    QTest::addColumn<bool>("fromOn");
    QTest::addColumn<bool>("untilOn");
    QTest::addColumn<QString>("week");
    QTest::addColumn<QString>("written");
    // 64 zeros, two ones and 270 zeros make the 336 slots of a week, with the places 64 and 65
    // active. The short form "64:1,65:1" in the rows means the same.
    const QString mondayMorning =
        QString(64, QLatin1Char('0')) + QStringLiteral("11") + QString(270, QLatin1Char('0'));
    // Nothing made up: a member the loaded object lacks is not written (no null goes out).
    QTest::newRow("a new rule: today and tomorrow, active all week")
        << "{}" << QDate(2027, 1, 2) << QDate(2027, 1, 3) << false << false << "all"
        << R"({"enable_end_time":false,"enable_start_time":false,)"
           R"("recurr_str":"%P","start_time":1798848000,"until_day":1798934400})";
    // Days are looked for in the first event and then in the schedule itself. Here the object says
    // 0 for both, but the event's 86400 and 172800 win and are also written into the object, so
    // that afterwards both places agree. The event list passes through untouched.
    QTest::newRow("the days of the first event, the object's own ignored")
        << QStringLiteral(
               R"({"enable_start_time": true, "enable_end_time": true, "start_time": 0, "until_day": 0,
              "evt_array": [{"start_time": 86400, "until_day": 172800, "end_time": 5}, {"start_time": 9}],
              "recurr_str": "%1", "name": "Night", "id": 4, "token": "t4", "type": 1, "extra": {"a": 1}})")
               .arg(mondayMorning)
        << QDate(1970, 1, 2) << QDate(1970, 1, 3) << true << true << "64:1,65:1"
        << R"({"enable_end_time":true,"enable_start_time":true,"evt_array":[{"end_time":5,"start_time":86400,)"
           R"("until_day":172800},{"start_time":9}],"id":4,"name":"Night","recurr_str":"%P","start_time":86400,)"
           R"("token":"t4","type":1,"until_day":172800})";
    // With an empty event list the object's own days count. 90000 is one in the morning on 2
    // January 1970 and is written as 86400, the start of that day; 1798851600 loses its hour in
    // the same way.
    QTest::newRow("an empty event list: the object's days, written at 00:00")
        << R"({"enable_end_time": true, "evt_array": [], "start_time": 90000, "until_day": 1798851600})"
        << QDate(1970, 1, 2) << QDate(2027, 1, 2) << false << true << "all"
        << R"({"enable_end_time":true,"enable_start_time":false,"evt_array":[],)"
           R"("recurr_str":"%P","start_time":86400,"until_day":1798848000})";
    // One day alone is not used: both fall back to today and tomorrow, so the range cannot end
    // before it starts. An empty last column means that the written text is not compared in this
    // row.
    QTest::newRow("one day without the other: today")
        << R"({"start_time": 86400})" << QDate(2027, 1, 2) << QDate(2027, 1, 3) << false << false << "all"
        << "";
    QTest::newRow("days of other kinds read as the epoch")
        << R"({"evt_array": [{"start_time": "86400", "until_day": true}]})" << QDate(1970, 1, 1)
        << QDate(1970, 1, 1) << false << false << "all"
        << "";
    // Digits are kept as they are and the letter becomes 0: "2x1" gives 2, 0, 1 and zeros up to
    // the full length. A pattern that is too long is cut to 336, as the next row shows.
    QTest::newRow("a short pattern with a letter and other digits")
        << R"({"recurr_str": "2x1"})" << QDate(2027, 1, 2) << QDate(2027, 1, 3) << false << false << "0:2,2:1"
        << "";
    QTest::newRow("a long pattern is cut")
        << QStringLiteral(R"({"recurr_str": "%1"})").arg(QString(400, QLatin1Char('1'))) << QDate(2027, 1, 2)
        << QDate(2027, 1, 3) << false << false << "all"
        << "";
    // A pattern that is no text gives an inactive week, whereas an absent pattern gives an active
    // one. The flags sent as 1 and as "true" are not booleans and read as off.
    QTest::newRow("a pattern of another kind: no active slot")
        << R"({"recurr_str": 5, "enable_start_time": 1, "enable_end_time": "true"})" << QDate(2027, 1, 2)
        << QDate(2027, 1, 3) << false << false << ""
        << "";
    QTest::newRow("a schedule that is no object")
        << R"("x")" << QDate(2027, 1, 2) << QDate(2027, 1, 3) << false << false << "all"
        << "";
}

void tst_DoorRules::recurrenceSchedule()
{
    QFETCH(QString, schedule);
    QFETCH(QDate, from);
    QFETCH(QDate, until);
    QFETCH(bool, fromOn);
    QFETCH(bool, untilOn);
    QFETCH(QString, week);
    QFETCH(QString, written);
    const QByteArray before = qgetenv("TZ");
    for (const QByteArray &zone : kZones) {
        UseZone(zone);
        const QVariant loaded = Loaded(schedule);
        // The date handed in stands for today, so the rows with default days do not depend on the
        // clock of the machine that runs the test.
        const DoorAccessRuleEditRules::Recurrence read =
            DoorAccessRuleEditRules::ReadRecurrence(loaded, QDate(2027, 1, 2));
        QCOMPARE(read.from, from);
        QCOMPARE(read.until, until);
        QCOMPARE(read.fromOn, fromOn);
        QCOMPARE(read.untilOn, untilOn);
        QCOMPARE(read.week, Slots(week));
        const QVariantMap data = DoorAccessRuleEditRules::RecurrenceData(loaded, read);
        // The five members the page writes, and the passed-through ones the loaded object has.
        int passed = 0;
        for (const char *key : {"name", "id", "evt_array", "token", "type"}) {
            passed += loaded.toMap().contains(QString::fromLatin1(key)) ? 1 : 0;
        }
        // The five written members are the two flags, the two days and the pattern. The
        // passed-through ones are added when the loaded object had them; the member "extra" is not
        // among these names and must not show up in the count.
        QCOMPARE(data.size(), 5 + passed);
        for (const QVariant &value : data) {
            QVERIFY(value.isValid());
        }
        const QString pattern = DoorAccessRuleEditRules::PatternText(read.week);
        QCOMPARE(pattern.size(), DoorAccessRuleEditRules::kPatternLength);
        if (!written.isEmpty()) {
            // The mark %P in the expected text stands for the 336 characters, which would make the
            // rows unreadable. The pattern's own length has been checked above.
            QCOMPARE(Written(data), QString(written).replace(QLatin1String("%P"), pattern));
        }
        // What is written reads back as the same page (its passed-through event list aside).
        QVariantMap again = data;
        again.remove(QStringLiteral("evt_array"));
        // Today is given as a date in the year 2000 this time. If the reader fell back to the
        // default instead of the written days, the comparison would show it.
        const DoorAccessRuleEditRules::Recurrence back =
            DoorAccessRuleEditRules::ReadRecurrence(again, QDate(2000, 1, 1));
        QCOMPARE(back.from, from);
        QCOMPARE(back.until, until);
        QCOMPARE(back.fromOn, fromOn);
        QCOMPARE(back.untilOn, untilOn);
        QCOMPARE(back.week, read.week);
    }
    UseZone(before);
}

// A name has 1 to 32 characters, a description up to 64 and may be empty. The pairs 32 and 64, 33
// and 65 stand on both sides of the limits. A blank at the end and a slash are refused in a name;
// a description takes both kinds of text.
void tst_DoorRules::ruleInfoPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("nameLegal");
    QTest::addColumn<bool>("descriptionLegal");
    QTest::newRow("a name, no description") << "Night shift" << "" << true << true;
    QTest::newRow("no name") << "" << "Weekdays" << false << true;
    QTest::newRow("32 and 64 characters") << QString(32, QLatin1Char('n')) << QString(64, QLatin1Char('d')) << true
                                          << true;
    QTest::newRow("33 and 65 characters") << QString(33, QLatin1Char('n')) << QString(65, QLatin1Char('d')) << false
                                          << false;
    QTest::newRow("a name with a blank at its end") << "Night " << "Any text: <&>" << false << true;
    QTest::newRow("a name with a slash") << "Night/Day" << "" << false << true;
}

void tst_DoorRules::ruleInfoPage()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, nameLegal);
    QFETCH(bool, descriptionLegal);
    DoorAccessRuleEditInfo page(nullptr);
    // A rule's roles as the list gives them; one without a description leaves it empty.
    page.SetData({{DoorAccessRule::NAME, QStringLiteral("Staff hours")}, {DoorAccessRule::ID, 4}});
    QVERIFY(!page.IsDirty());
    QCOMPARE(page.GetDescriptionField()->text(), QString());
    QVERIFY(page.Validate());
    // Both fields are set before anything is checked, so the loaded name can no longer help. The
    // page passes when both fields do, and each field answers for itself as well, so the row tells
    // which one is at fault.
    page.GetNameField()->setText(name);
    page.GetDescriptionField()->setText(description);
    // Nothing is cut: what was set is what is checked and given.
    QCOMPARE(page.GetNameField()->text(), name);
    QCOMPARE(page.GetDescriptionField()->text(), description);
    QCOMPARE(page.Validate(), nameLegal && descriptionLegal);
    QCOMPARE(page.GetNameField()->IsLegal(), nameLegal);
    QCOMPARE(page.GetDescriptionField()->IsLegal(), descriptionLegal);
    const QList<QPair<int, QVariant>> expected{{DoorAccessRule::NAME, name}, {DoorAccessRule::DESCRIPTION, description}};
    QCOMPARE(page.DataList(), expected);
    // Changed means different from what was loaded, the name "Staff hours" and an empty
    // description, not merely touched. Loading the new values below makes them the new starting
    // point and the page is clean again.
    QCOMPARE(page.IsDirty(), name != QLatin1String("Staff hours") || !description.isEmpty());
    page.SetData({{DoorAccessRule::NAME, name}, {DoorAccessRule::DESCRIPTION, description}});
    QVERIFY(!page.IsDirty());
}

void tst_DoorRules::ruleRecurrencePage_data()
{
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<bool>("fromOn");
    QTest::addColumn<bool>("untilOn");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("until");
    QTest::addColumn<QString>("pattern");
    // The same week as in the rows for the rules, here compared with what the picker exports as
    // text.
    const QString monday = QString(64, QLatin1Char('0')) + QStringLiteral("11") + QString(270, QLatin1Char('0'));
    // No days: the client's today and tomorrow, in its own zone.
    QTest::newRow("a new rule") << "{}" << false << false << QDate() << QDate() << QString(336, QLatin1Char('1'));
    QTest::newRow("the days of the first event, ticked")
        << QStringLiteral(R"({"enable_start_time": true, "enable_end_time": true, "start_time": 0, "until_day": 0,
              "evt_array": [{"start_time": 86400, "until_day": 172800}], "recurr_str": "%1", "id": 4, "extra": 1})")
               .arg(monday)
        << true << true << QDate(1970, 1, 2) << QDate(1970, 1, 3) << monday;
    QTest::newRow("a last day years on, unticked")
        << QStringLiteral(R"({"enable_start_time": true, "start_time": 1767225600, "until_day": 1798761600,
              "recurr_str": "%1"})")
               .arg(monday)
        << true << false << QDate(2026, 1, 1) << QDate(2027, 1, 1) << monday;
}

void tst_DoorRules::ruleRecurrencePage()
{
    QFETCH(QString, schedule);
    QFETCH(bool, fromOn);
    QFETCH(bool, untilOn);
    QFETCH(QDate, from);
    QFETCH(QDate, until);
    QFETCH(QString, pattern);
    // Taken before the loop, because the loop writes real dates into the fetched variables. An
    // invalid date in the row stands for "today in this zone".
    const bool today = !from.isValid();
    const QByteArray before = qgetenv("TZ");
    for (const QByteArray &zone : {QByteArray("Pacific/Kiritimati"), QByteArray("Pacific/Pago_Pago")}) {
        UseZone(zone);
        if (today) {
            // Kiritimati and Pago Pago are 25 hours apart, so their calendar dates differ at any
            // moment. Reading the date inside the loop, after the zone is set, makes the expected
            // day that of the client.
            from = QDate::currentDate();
            until = from.addDays(1);
        }
        DoorAccessRuleEditRecurrence page(nullptr);
        const QVariant loaded = Loaded(schedule);
        page.SetData({{DoorAccessRule::RECURR_SCH, loaded}, {DoorAccessRule::NAME, QStringLiteral("Staff hours")}});
        QVERIFY(!page.IsDirty());
        QCOMPARE(page.GetFromBox()->isChecked(), fromOn);
        QCOMPARE(page.GetUntilBox()->isChecked(), untilOn);
        QCOMPARE(page.GetFromDate()->isEnabled(), fromOn);
        QCOMPARE(page.GetUntilDate()->isEnabled(), untilOn);
        QCOMPARE(page.GetFromDate()->GetDate(), from);
        QCOMPARE(page.GetUntilDate()->GetDate(), until);
        QCOMPARE(page.GetPicker()->ExportSchedule(), pattern);
        const QList<QPair<int, QVariant>> data = page.DataList();
        QCOMPARE(data.size(), 1);
        QCOMPARE(data.first().first, int(DoorAccessRule::RECURR_SCH));
        const QVariantMap written = data.first().second.toMap();
        // The page must give what the rules give for the same schedule, so it adds nothing of its
        // own on the way through its fields. The two checks that follow tie the days to what the
        // fields show.
        QCOMPARE(written, DoorAccessRuleEditRules::RecurrenceData(
                              loaded, DoorAccessRuleEditRules::ReadRecurrence(loaded, QDate::currentDate())));
        QCOMPARE(written.value(QStringLiteral("start_time")).toLongLong(), DoorAccessRuleEditRules::SecondsOf(from, 0));
        QCOMPARE(written.value(QStringLiteral("until_day")).toLongLong(), DoorAccessRuleEditRules::SecondsOf(until, 0));
        // What is written loads as the same page.
        DoorAccessRuleEditRecurrence again(nullptr);
        again.SetData({{DoorAccessRule::RECURR_SCH, written}});
        QCOMPARE(again.GetFromDate()->GetDate(), from);
        QCOMPARE(again.GetUntilDate()->GetDate(), until);
        QCOMPARE(again.DataList().first().second.toMap(), written);
        // A date moved under an unticked box is no change; ticked it is.
        BorvCheckBox *box = untilOn ? page.GetFromBox() : page.GetUntilBox();
        // Works on the date whose neighbour is known: the first day when the last day's box is on,
        // otherwise the last day. Across the rows this covers a box that was ticked and one that
        // was not.
        BorvDateField *date = untilOn ? page.GetFromDate() : page.GetUntilDate();
        const bool wasOn = box->isChecked();
        box->setChecked(false);
        QCOMPARE(page.IsDirty(), wasOn);
        const QDate shown = date->GetDate();
        // The first day moves one day back or the last day three days on, so the range stays in
        // order. The page's changed state must be the same as just before, as a date under an
        // unticked box does not count.
        date->SetDate(shown.addDays(untilOn ? -1 : 3));
        QCOMPARE(page.IsDirty(), wasOn);
        box->setChecked(true);
        QVERIFY(page.IsDirty());
        date->SetDate(shown);
        // The date is back and the box is ticked, so the box is the one possible difference. A
        // page whose box was ticked at the start is unchanged here; the other is changed until the
        // box is set back.
        QCOMPARE(page.IsDirty(), !wasOn);
        box->setChecked(wasOn);
        QVERIFY(!page.IsDirty());
        QVERIFY(page.Validate());
    }
    UseZone(before);
}

void tst_DoorRules::ruleOneTimePage()
{
    const QByteArray before = qgetenv("TZ");
    for (const QByteArray &zone : {QByteArray("Pacific/Kiritimati"), QByteArray("America/St_Johns")}) {
        UseZone(zone);
        DoorAccessRuleEditOneTime page(nullptr);
        // The second interval shows both rounding and a change of day: 1200 becomes 00:15, and
        // 90900 is one day and 4500 seconds, so 01:15 on 2 January.
        const QVariant include = Loaded(R"({"enable_start_time": true, "note": "kept",
            "evt_array": [{"start_time": 3600, "end_time": 4500}, {"start_time": 1200, "end_time": 90900}]})");
        page.SetData({{DoorAccessRule::INCL_SCH, include}, {DoorAccessRule::NAME, QStringLiteral("Night")}});
        QVERIFY(!page.IsDirty());
        QVERIFY(page.Validate());
        OneTimeScheduleWidget *added = page.GetInclude();
        QCOMPARE(added->Rows().size(), 2);
        QCOMPARE(RowShown(added->Rows().at(0)), QStringLiteral("1970-01-01 01:00 ~ 1970-01-01 01:15"));
        QCOMPARE(RowShown(added->Rows().at(1)), QStringLiteral("1970-01-01 00:15 ~ 1970-01-02 01:15"));
        QVERIFY(added->Rows().at(0)->isEnabled());
        // No subtraction schedule: one new row, today 00:00 to tomorrow 00:00 (the client's today).
        OneTimeScheduleWidget *taken = page.GetExclude();
        // An absent schedule still offers one row to fill in. It is disabled with the schedule, so
        // it cannot be mistaken for an interval of the rule.
        QCOMPARE(taken->Rows().size(), 1);
        QVERIFY(!taken->Rows().first()->isEnabled());
        const QDate today = QDate::currentDate();
        const QList<QPair<int, QVariant>> data = page.DataList();
        QCOMPARE(data.size(), 2);
        QCOMPARE(data.at(0).first, int(DoorAccessRule::INCL_SCH));
        QCOMPARE(data.at(1).first, int(DoorAccessRule::EXCL_SCH));
        QCOMPARE(Written(data.at(0).second.toMap()),
                 QStringLiteral(R"({"enable_start_time":true,"evt_array":[{"end_time":4500,"start_time":3600},)"
                                R"({"end_time":90900,"start_time":900}],"note":"kept"})"));
        // The row it shows to fill in is no interval while the schedule stays off...
        QCOMPARE(Written(data.at(1).second.toMap()), QStringLiteral(R"({"enable_start_time":false,"evt_array":[]})"));
        // ...and is one once the schedule is on.
        taken->GetEnableBox()->setChecked(true);
        QCOMPARE(Written(taken->Data()),
                 QStringLiteral(R"({"enable_start_time":true,"evt_array":[{"end_time":%2,"start_time":%1}]})")
                     .arg(DoorAccessRuleEditRules::SecondsOf(today, 0))
                     .arg(DoorAccessRuleEditRules::SecondsOf(today.addDays(1), 0)));
        taken->GetEnableBox()->setChecked(false);
        QVERIFY(!taken->IsDirty());
        // A time changed and changed back holds no change; unticking does.
        BorvTimeField *end = added->Rows().at(0)->GetEndTime();
        // The time list goes in quarter hours, so two entries further is 1800 seconds later, from
        // 4500 to 6300. Setting the old entry back leaves no change, because the values are
        // compared and not the clicks.
        const int shown = end->currentIndex();
        end->setCurrentIndex(shown + 2);
        QVERIFY(page.IsDirty());
        QCOMPARE(added->Rows().at(0)->EndTimestamp(), qint64(4500 + 1800));
        end->setCurrentIndex(shown);
        QVERIFY(!page.IsDirty());
        added->GetEnableBox()->setChecked(false);
        QVERIFY(page.IsDirty());
        QVERIFY(!added->Rows().at(1)->isEnabled());
        // Switching the schedule off disables the rows and keeps them in what is written, so
        // switching it on later brings the same intervals back.
        QCOMPARE(added->Data().value(QStringLiteral("evt_array")).toList().size(), 2);
        // What is written loads as the same rows.
        DoorAccessRuleEditOneTime again(nullptr);
        again.SetData({{DoorAccessRule::INCL_SCH, data.at(0).second}, {DoorAccessRule::EXCL_SCH, data.at(1).second}});
        QCOMPARE(again.DataList(), data);
    }
    UseZone(before);
}

void tst_DoorRules::ruleOneTimeRows()
{
    OneTimeScheduleWidget schedule(OneTimeScheduleWidget::TYPE_INCLUDE, nullptr);
    // Not loaded: no row, nothing enabled.
    QVERIFY(schedule.Rows().isEmpty());
    QCOMPARE(Written(schedule.CurrentSchedule()), QStringLiteral(R"({"enable_start_time":false,"evt_array":[]})"));
    // Counts the signals that tell the page to lay out again. It is used below to prove that a
    // refused row causes none.
    QSignalSpy resized(&schedule, &OneTimeScheduleWidget::SigResized);
    schedule.SetData(Loaded(R"({"enable_start_time": true, "evt_array": [{"start_time": 0, "end_time": 900},
        {"start_time": 86400, "end_time": 87300}, {"start_time": 172800, "end_time": 173700}]})"));
    schedule.CommitChange();
    QCOMPARE(schedule.Rows().size(), 3);
    // The widget is not on screen, so isVisible would be false for every button. Calling
    // isVisibleTo asks whether the button would show if its row did. The list holds one flag per
    // row, from the top down.
    const auto addShown = [&schedule] {
        QList<bool> shown;
        for (const ScheduleIntervalWidget *row : schedule.Rows()) {
            shown << row->GetAddButton()->isVisibleTo(row);
        }
        return shown;
    };
    QCOMPARE(addShown(), (QList<bool>{false, false, true}));
    QVERIFY(schedule.Rows().first()->GetDeleteButton()->isEnabled());
    // The middle row deleted: the others keep their order.
    schedule.Rows().at(1)->GetDeleteButton()->click();
    QCOMPARE(schedule.Rows().size(), 2);
    QVERIFY(schedule.IsDirty());
    QCOMPARE(RowShown(schedule.Rows().at(1)), QStringLiteral("1970-01-03 00:00 ~ 1970-01-03 00:15"));
    QVERIFY(schedule.Rows().at(1)->GetDeleteButton()->isEnabled());
    // The last of two rows goes, which is also the one with the add button. The remaining row has
    // to take the button over and lose its delete button, since a schedule keeps at least one row.
    schedule.Rows().at(1)->GetDeleteButton()->click();
    QCOMPARE(schedule.Rows().size(), 1);
    // A lone row cannot be deleted.
    QVERIFY(!schedule.Rows().first()->GetDeleteButton()->isEnabled());
    QCOMPARE(addShown(), (QList<bool>{true}));
    // Up to 50 rows; the add button of the 50th says so and adds none.
    schedule.SetIntervalWidgetCount(50);
    QCOMPARE(schedule.Rows().size(), 50);
    QVERIFY(ShownBoxes().isEmpty());
    // The number of signals so far is kept, so the next check sees just what the click adds.
    const int before = resized.count();
    schedule.Rows().last()->GetAddButton()->click();
    QCOMPARE(schedule.Rows().size(), 50);
    QCOMPARE(resized.count(), before);
    QCOMPARE(ShownBoxes().size(), 1);
    QVERIFY(ShownBoxes().first()->GetMsgLabel()->text().contains(QStringLiteral("Reached the number limit of schedules.")));
    // The box is closed before the next load, which is expected to open one of its own. Left open
    // it would be counted twice.
    for (BorvMsgWidget *box : ShownBoxes()) {
        box->close();
    }
    // 51 loaded: said, and the first 50 shown.
    QStringList events;
    for (int i = 0; i < 51; ++i) {
        events << QStringLiteral(R"({"start_time": %1, "end_time": %2})").arg(i * 86400).arg(i * 86400 + 900);
    }
    // The schedule has no flag and therefore loads switched off, yet its rows count in
    // CurrentSchedule. The last one starts at 49 days, so the fifty-first was the one left out.
    schedule.SetData(Loaded(QStringLiteral(R"({"evt_array": [%1]})").arg(events.join(QLatin1Char(',')))));
    QCOMPARE(schedule.Rows().size(), 50);
    QCOMPARE(ShownBoxes().size(), 1);
    for (BorvMsgWidget *box : ShownBoxes()) {
        box->close();
    }
    QCOMPARE(schedule.CurrentSchedule().value(QStringLiteral("evt_array")).toList().last().toMap().value(
                 QStringLiteral("start_time")),
             QVariant(qint64(49 * 86400)));
}


void tst_DoorRules::ruleOneTimeRowsOverTurns()
{
    OneTimeScheduleWidget schedule(OneTimeScheduleWidget::TYPE_INCLUDE, nullptr);
    QStringList events;
    for (int i = 0; i < 50; ++i) {
        events << QStringLiteral(R"({"start_time": %1, "end_time": %2})").arg(i * 86400).arg(i * 86400 + 900);
    }
    const QVariant loaded = Loaded(QStringLiteral(R"({"enable_start_time": true, "evt_array": [%1]})")
                                       .arg(events.join(QLatin1Char(','))));
    // The first rows at once, the others over later turns; all of them count meanwhile.
    schedule.SetData(loaded);
    schedule.CommitChange();
    // The split into turns keeps the window responsive with long lists: kRowsPerTurn rows exist at
    // once, the rest wait for the event loop. No event has been handled yet, so the numbers are
    // exact here.
    QCOMPARE(schedule.GetBuiltRowCount(), OneTimeScheduleWidget::kRowsPerTurn);
    QCOMPARE(schedule.GetPendingRowCount(), 50 - OneTimeScheduleWidget::kRowsPerTurn);
    // The schedule as text while rows are still waiting. Comparing it later with the text after
    // the last turn proves that building rows changes neither values nor their order.
    const QString whole = Written(schedule.CurrentSchedule());
    QCOMPARE(schedule.CurrentSchedule().value(QStringLiteral("evt_array")).toList().size(), 50);
    QVERIFY(!schedule.IsDirty());
    // Lets the event loop run until no row waits or the time is up; a plain comparison would come
    // too early.
    QTRY_COMPARE(schedule.GetPendingRowCount(), 0);
    QCOMPARE(schedule.GetBuiltRowCount(), 50);
    QCOMPARE(Written(schedule.CurrentSchedule()), whole);
    QVERIFY(!schedule.IsDirty());
    // A row deleted while others wait: every row is built first, the one clicked goes.
    schedule.SetData(loaded);
    schedule.CommitChange();
    // Makes sure that rows are still waiting, or the deletion below would test the simple case.
    // The list then holds 49 rows, and its first one is the second day.
    QVERIFY(schedule.GetPendingRowCount() > 0);
    schedule.DeleteIntervalWidget(schedule.Rows().value(0));
    QCOMPARE(schedule.GetPendingRowCount(), 0);
    QCOMPARE(schedule.GetBuiltRowCount(), 49);
    QCOMPARE(RowShown(schedule.Rows().first()), QStringLiteral("1970-01-02 00:00 ~ 1970-01-02 00:15"));
    QVERIFY(schedule.IsDirty());
    // Loaded again with fewer rows while others wait: none of the old ones is built later.
    schedule.SetData(loaded);
    schedule.SetData(Loaded(R"({"enable_start_time": false, "evt_array": [{"start_time": 0, "end_time": 900}]})"));
    QCOMPARE(schedule.GetPendingRowCount(), 0);
    // Gives a turn left over from the first load the chance to run. If it still did, rows of the
    // old list would be added to the single new one.
    QCoreApplication::processEvents();
    QCOMPARE(schedule.GetBuiltRowCount(), 1);
    QVERIFY(!schedule.Rows().first()->isEnabled());
}

namespace {

// Counts the moves and resizes of the widgets it watches.
class GeometryCounter : public QObject
{
public:
    // Both kinds of change go into one number, since the test wants none of either.
    int changes = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            ++changes;
        }
        // Passing the event to the base class, which does not stop it, lets the watched rows work
        // as usual. Filtering it out would hide the very layout changes that are to be counted.
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void tst_DoorRules::ruleOneTimeTurnsLeaveBuiltRows()
{
    // A turn lays out only the rows it adds: a row built before keeps its place and size, so a
    // turn costs the same at the end of a long list as at its start.
    QStringList events;
    for (int i = 0; i < 50; ++i) {
        events << QStringLiteral(R"({"start_time": %1, "end_time": %2})").arg(i * 86400).arg(i * 86400 + 900);
    }
    const QVariant loaded = Loaded(QStringLiteral(R"({"enable_start_time": true, "evt_array": [%1]})")
                                       .arg(events.join(QLatin1Char(','))));
    // The whole page is shown at a fixed size, because layouts are worked out for visible widgets,
    // and both schedules get 50 rows so that they grow side by side.
    DoorAccessRuleEditOneTime page(nullptr);
    page.resize(880, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.SetData({{DoorAccessRule::INCL_SCH, loaded}, {DoorAccessRule::EXCL_SCH, loaded}});
    QList<OneTimeScheduleWidget *> schedules{page.GetInclude(), page.GetExclude()};
    // Adds up the waiting rows of both schedules, 100 at most. The loops below use it to stop at
    // about half and at the end; their limit of 1000 turns keeps a stuck build from hanging the
    // test.
    const auto pending = [&schedules] {
        return schedules.at(0)->GetPendingRowCount() + schedules.at(1)->GetPendingRowCount();
    };
    // About half the rows built; those of the turns before the last are laid out and shown.
    for (int turn = 0; turn < 1000 && pending() > 50; ++turn) {
        QCoreApplication::processEvents();
    }
    QVERIFY(pending() <= 50);
    // There must be rows left to build, as the counter can catch a disturbance just while further
    // turns run.
    QVERIFY(pending() > 0);
    // The rows of the last two turns are not watched, since their first layout may still be due
    // and would count as a change. At least ten have to remain, or the test would prove little.
    const int watched = schedules.at(0)->GetBuiltRowCount() - 2 * OneTimeScheduleWidget::kRowsPerTurn;
    QVERIFY(watched >= 10);
    GeometryCounter counter;
    QList<QRect> placed;
    // Watches the first rows of both schedules, since rows added to one could also push the other
    // about. Their places are noted in order, one schedule after the other.
    for (OneTimeScheduleWidget *schedule : schedules) {
        for (int i = 0; i < watched; ++i) {
            ScheduleIntervalWidget *row = schedule->BuiltRows().at(i);
            QVERIFY(row->isVisible());
            row->installEventFilter(&counter);
            placed << row->geometry();
        }
    }
    for (int turn = 0; turn < 1000 && pending() > 0; ++turn) {
        QCoreApplication::processEvents();
    }
    // A few turns more after the last row, for layout work that was posted and not yet done. It
    // too may not move the watched rows.
    for (int turn = 0; turn < 10; ++turn) {
        QCoreApplication::processEvents();
    }
    QCOMPARE(pending(), 0);
    QCOMPARE(counter.changes, 0);
    // The rows stand one below another, each whole, in list order.
    int at = 0;
    for (OneTimeScheduleWidget *schedule : schedules) {
        const QList<ScheduleIntervalWidget *> &rows = schedule->Rows();
        QCOMPARE(rows.size(), 50);
        for (int i = 0; i < rows.size(); ++i) {
            if (i < watched) {
                // The running index follows the order in which the places were noted, first
                // schedule first. The counter could miss a row moved without an event reaching it;
                // the comparison of the rectangles covers that.
                QCOMPARE(rows.at(i)->geometry(), placed.at(at++));
            }
            // A row at its hinted height is neither squeezed nor stretched. Together with the
            // check that each row begins below the bottom of the one before, this rules out
            // overlapping rows.
            QCOMPARE(rows.at(i)->height(), rows.at(i)->sizeHint().height());
            if (i > 0) {
                QVERIFY(rows.at(i)->y() > rows.at(i - 1)->geometry().bottom());
            }
        }
        // The fiftieth row starts 49 days after 1 January 1970, which is 19 February. Seeing it
        // last in both schedules shows that the rows kept their order over all turns.
        QCOMPARE(RowShown(rows.last()), QStringLiteral("1970-02-19 00:00 ~ 1970-02-19 00:15"));
    }
}

QTEST_MAIN(tst_DoorRules)
#include "tst_DoorRules.moc"
