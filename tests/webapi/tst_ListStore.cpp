// The paged list store against the simulator's paged list (pages, base parameters, abort of
// a running load, failure), its reply rule on prepared data (ids, totals, missing and
// mistyped fields, kept response), the bound of records one load keeps (its page, else the
// store's bound, the rest dropped unread with a journal line), a 31 MB reply of zeros (under the
// byte limit) refused in bounded memory, and the item model built from its loads (flat
// lists, grouping, base items, mappings and defaults).

#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>
#include <QSignalSpy>
#include <QtTest>

#include "WebApiSim.h"
#include "core/VTRYJson.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/PeakMemory.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiModel.h"
#include "webapi/BorvWebApiStore.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJson;

namespace {

// Gives the ids as text in list order, so comparing with an expected QStringList checks the number
// and the order of the records as well as which ones were kept.
QStringList Ids(const RecordPtrList &records)
{
    QStringList ids;
    for (const auto &record : records) {
        ids << QString::fromStdString(record->id);
    }
    return ids;
}

// The model as text: one line per item, indented by depth, "display|user".
void Describe(const QStandardItem *parent, int depth, QStringList &out)
{
    // Walks depth first: an item's line is written before those of its children, and each level
    // adds two spaces. A group "a|1" holding record 3 thus reads "a|1", "  c|3". A role without
    // data gives an empty text, so an item with a name alone reads "All|".
    for (int row = 0; row < parent->rowCount(); ++row) {
        const QStandardItem *item = parent->child(row);
        out << QString(depth * 2, QLatin1Char(' ')) + item->data(Qt::DisplayRole).toString() +
                   QLatin1Char('|') + item->data(Qt::UserRole).toString();
        Describe(item, depth + 1, out);
    }
}

// Starts below the invisible root, which gets no line of its own, so that top-level rows have
// depth 0 and no indent.
QStringList Describe(QStandardItemModel &model)
{
    QStringList out;
    Describe(model.invisibleRootItem(), 0, out);
    return out;
}

}  // namespace

// Two kinds of test share this class. Some load from the simulator through Load and wait for
// SigLoad in the event loop; others hand prepared JSON to LoadData or LoadBack and read the result
// right after the call. One simulator serves the whole run and is reset before each test.
class tst_ListStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pagesFromTheServer();
    void newLoadAbortsRunningLoad();
    void failedRequestGivesEmptyList();
    void replyRule_data();
    void replyRule();
    void recordsKeepOnlyTheirFields_data();
    void recordsKeepOnlyTheirFields();
    void storesOfOtherRulesCheckByTheirOwn_data();
    void storesOfOtherRulesCheckByTheirOwn();
    void zerosWithinTheByteLimit();
    void recordBoundFromTheServer_data();
    void recordBoundFromTheServer();
    void recordBound_data();
    void recordBound();
    void keptResponseWithoutRecords();
    void firstPageThenTheRest_data();
    void firstPageThenTheRest();
    void failedRestKeepsThePage();
    void pageAnsweredWithTheWholeList();
    void recordAccess();
    void longListLetGoOffTheGuiThread_data();
    void longListLetGoOffTheGuiThread();

    void modelShapes_data();
    void modelShapes();
    void modelMappings();
    void modelClearedByFailedLoad();
    void modelLargeLoadInSteps();

private:
    QSharedPointer<BorvWebApiStore> PagedStore();

    // Started once in initTestCase and stopped in cleanupTestCase; the scripts, the request log
    // and the hostile settings that a test leaves in it are the reason for the reset in init.
    SimServer m_sim;
};

void tst_ListStore::initTestCase()
{
    // QVERIFY2 returns from the function on failure, so no sign-in is tried against a simulator
    // that did not start.
    QVERIFY2(WebApiSim::Start(m_sim), qPrintable(m_sim.ErrorText()));
    WebApiSim::SignIn(m_sim, QStringLiteral("sid-l"));
}

void tst_ListStore::init()
{
    // QtTest calls init before each data row too, not just before each test function. The tests
    // read the request log from index 0 and count its entries, so they rely on a fresh state here.
    QVERIFY(m_sim.Reset());
}

void tst_ListStore::cleanupTestCase()
{
    WebApiSim::Stop(m_sim);
}

// Builds the store most of the server tests start from: it reads the simulator's paged list, keeps
// "name" and "vendor" of each record and asks for ten records from the start unless the load says
// otherwise.
QSharedPointer<BorvWebApiStore> tst_ListStore::PagedStore()
{
    QSharedPointer<BorvWebApiStore> store(new BorvWebApiStore);
    store->SetApi(QStringLiteral("SIM.Test"), QStringLiteral("PagedList"), 1);
    store->SetStructure(QStringLiteral("data"), QString(), QString());
    store->SetFields(std::set<std::string>{"name", "vendor"});
    store->SetBaseParams(ParseJson(R"({"limit":10,"start":0})"));
    // Setup comes after the setters whose configuration it puts to use. If the structure or the
    // fields change later, it has to be called again, as storesOfOtherRulesCheckByTheirOwn does.
    store->Setup();
    return store;
}

// Runs three loads on one store, so the request log's entries 0, 1 and 2 are these loads in order.
// The simulator's list holds 23 records with the ids 1 to 23.
void tst_ListStore::pagesFromTheServer()
{
    QSharedPointer<BorvWebApiStore> store = PagedStore();
    QSignalSpy before(store.data(), &BorvWebApiStore::SigBeforeLoad);
    QSignalSpy loaded(store.data(), &BorvWebApiStore::SigLoad);
    // Handed over to Load and not deleted by the test. The spy copies the arguments of each
    // signal, so they can be read after the load whether or not the callback object still exists.
    auto *callback = new BorvWebApiStoreCallback;
    QSignalSpy called(callback, &BorvWebApiStoreCallback::SigCallback);
    store->Load(ParseJson(R"({"start":20})"), callback);
    // SigBeforeLoad is emitted inside Load, before any turn of the event loop, so it is counted
    // here without waiting.
    QCOMPARE(before.count(), 1);
    QVERIFY(store->IsLoading());
    QVERIFY(loaded.wait(kWaitMs));
    QVERIFY(!store->IsLoading());
    QCOMPARE(called.count(), 1);
    // SigCallback carries the records as its first argument and the success as its second.
    QCOMPARE(called.at(0).at(1).toBool(), true);
    // "start" counts from zero, so 20 skips the ids 1 to 20. The limit of 10 still comes from the
    // base parameters, but the list ends after three more records.
    QCOMPARE(Ids(store->GetList()), (QStringList{"21", "22", "23"}));
    // The total is the length of the server's whole list, not the number of records on this page.
    QCOMPARE(store->GetTotalCount(), 23);
    // Only the configured fields are kept.
    QCOMPARE(VTRYJson::Write(store->GetAt(0)->data), std::string(R"({"name":"cam-21","vendor":"Acme"})"));
    QCOMPARE(store->GetAt(0)->store, store.data());
    // Caller's members win over the base parameters; the date format is added.
    store->Load(ParseJson(R"({"start":5,"limit":2})"), nullptr);
    QVERIFY(loaded.wait(kWaitMs));
    // Skipping five records and taking two gives 6 and 7. They replace the three of the load
    // before and are not added to them.
    QCOMPARE(Ids(store->GetList()), (QStringList{"6", "7"}));
    const Json::Value log = m_sim.Log();
    // Merged parameters of the first load: "limit" was not passed and stays at the base value 10,
    // while the passed "start" of 20 replaces the base value 0.
    QCOMPARE(log[0]["params"]["limit"].asInt(), 10);
    QCOMPARE(log[0]["params"]["start"].asInt(), 20);
    QVERIFY(log[0]["params"].isMember("dateFmt"));
    QCOMPARE(log[1]["params"]["limit"].asInt(), 2);
    // A parameter value that is not an object sends the base parameters only.
    store->Load(ParseJson("[1,2]"), nullptr);
    QVERIFY(loaded.wait(kWaitMs));
    // With the base parameters alone the load asks for limit 10 from start 0, so ten of the 23
    // records come.
    QCOMPARE(store->GetList().size(), 10);
    QCOMPARE(m_sim.Log()[2]["params"]["start"].asInt(), 0);
}

void tst_ListStore::newLoadAbortsRunningLoad()
{
    // The delay holds the reply back long enough for the second Load to find the first one still
    // running; without it there might be nothing left to abort.
    QVERIFY(m_sim.Script(ParseJson(R"({"match":{"method":"PagedList"},"delay_ms":300})")));
    QSharedPointer<BorvWebApiStore> store = PagedStore();
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    QSignalSpy loaded(store.data(), &BorvWebApiStore::SigLoad);
    // A QPointer turns null when its object is deleted, which is how the test sees the end of a
    // callback that is not called.
    QPointer<BorvWebApiStoreCallback> first = new BorvWebApiStoreCallback;
    QSignalSpy firstCalled(first.data(), &BorvWebApiStoreCallback::SigCallback);
    store->Load(ParseJson(R"({"start":0})"), first);
    // Read before the second Load, since GetReqId tells of the store's current request and that
    // load starts another one.
    const int firstId = store->GetReqId();
    auto *second = new BorvWebApiStoreCallback;
    QSignalSpy secondCalled(second, &BorvWebApiStoreCallback::SigCallback);
    store->Load(ParseJson(R"({"start":10})"), second);
    // The abort happens within the second Load itself, so it is counted before the event loop
    // runs, and it names the first request.
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(aborted.at(0).at(0).toInt(), firstId);
    QVERIFY(loaded.wait(kWaitMs));
    // The aborted load emits no SigLoad of its own: the one signal belongs to the second load,
    // whose list starts at id 11 because "start" is 10.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(secondCalled.count(), 1);
    QCOMPARE(Ids(store->GetList()).first(), QStringLiteral("11"));
    // The first load's callback was deleted without being called.
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), kWaitMs);
    // The spy outlives the deleted callback and still holds its count, so this can be asked after
    // the pointer has turned null.
    QCOMPARE(firstCalled.count(), 0);
}

void tst_ListStore::failedRequestGivesEmptyList()
{
    QVERIFY(m_sim.Script(
        ParseJson(R"({"match":{"method":"PagedList"},"reply":{"success":false,"error":{"code":105}}})")));
    QSharedPointer<BorvWebApiStore> store = PagedStore();
    // A total other than 0 is set first, so that the 0 checked at the end shows the failed load
    // resetting it and not a value that was there from the start.
    store->SetTotalCount(99);
    QSignalSpy loaded(store.data(), &BorvWebApiStore::SigLoad);
    auto *callback = new BorvWebApiStoreCallback;
    QSignalSpy called(callback, &BorvWebApiStoreCallback::SigCallback);
    // A null value brings no parameters of its own, so the base parameters are sent.
    store->Load(Json::Value(), callback);
    QVERIFY(loaded.wait(kWaitMs));
    // A failed load still calls its callback once and still emits SigLoad: success is false and
    // the list of records is empty. Listeners that show the list are thereby told to empty it.
    QCOMPARE(called.at(0).at(1).toBool(), false);
    QVERIFY(called.at(0).at(0).value<RecordPtrList>().isEmpty());
    QVERIFY(store->GetList().isEmpty());
    QCOMPARE(store->GetTotalCount(), 0);
}

// Each row gives a reply, the type rule of each field, and what the store holds after it. Two
// outcomes must be told apart: a record may be dropped alone, or the reply may fail as a whole,
// which leaves no ids and a total of 0.
void tst_ListStore::replyRule_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("fields");  // name -> rule
    QTest::addColumn<bool>("checkTotal");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("total");
    // "x" is not among the fields, so it is accepted in the reply but must not be found in the
    // kept record.
    QTest::newRow("one record") << QByteArray(R"({"data":[{"id":5,"name":"a","x":1}],"total":1})")
                                << QByteArray(R"({"name":"all"})") << true << true << QStringList{"5"} << 1;
    // With the total checked, a reply without one fails even though its record is well formed.
    QTest::newRow("no total") << QByteArray(R"({"data":[{"id":5}]})") << QByteArray(R"({"name":"all"})")
                              << true << false << QStringList{} << 0;
    // Record 2 lacks the typed field "level" and is dropped alone, while record 1 stays. With the
    // total check off, the total is the number of elements in the reply, so it is 2 with one
    // record kept.
    QTest::newRow("total off: count of elements, dropped ones too")
        << QByteArray(R"({"data":[{"id":1,"name":"a","level":1},{"id":2,"name":"b"}]})")
        << QByteArray(R"({"name":"all","level":"int"})") << false << true << QStringList{"1"} << 2;
    QTest::newRow("text id") << QByteArray(R"({"data":[{"id":"x7"}],"total":1})") << QByteArray("{}") << true
                             << true << QStringList{"x7"} << 1;
    QTest::newRow("negative id") << QByteArray(R"({"data":[{"id":-4}],"total":1})") << QByteArray("{}")
                                 << true << true << QStringList{"-4"} << 1;
    // 3000000000 does not fit a signed 32-bit integer, so the id must be read as unsigned to come
    // out unchanged.
    QTest::newRow("id above 2^31") << QByteArray(R"({"data":[{"id":3000000000}],"total":1})")
                                   << QByteArray("{}") << true << true << QStringList{"3000000000"} << 1;
    // The largest id accepted as a number, 4294967295, and in the row below it the next one,
    // 4294967296, which fails the whole reply instead of wrapping round to 0.
    QTest::newRow("id 2^32-1") << QByteArray(R"({"data":[{"id":4294967295}],"total":1})") << QByteArray("{}")
                               << true << true << QStringList{"4294967295"} << 1;
    QTest::newRow("id 2^32") << QByteArray(R"({"data":[{"id":4294967296}],"total":1})") << QByteArray("{}")
                             << true << false << QStringList{} << 0;
    QTest::newRow("real id") << QByteArray(R"({"data":[{"id":1.5}],"total":1})") << QByteArray("{}") << true
                             << false << QStringList{} << 0;
    // A record without an id fails the reply, whereas a record without a typed field is only
    // dropped.
    QTest::newRow("record without id")
        << QByteArray(R"({"data":[{"name":"a"}],"total":1})") << QByteArray(R"({"name":"all"})") << true
        << false << QStringList{} << 0;
    // The field is present but holds a text where the rule wants an integer. That fails the reply,
    // unlike the missing "level" further up.
    QTest::newRow("mistyped field fails the reply")
        << QByteArray(R"({"data":[{"id":1,"level":"high"}],"total":1})") << QByteArray(R"({"level":"int"})")
        << true << false << QStringList{} << 0;
    // Either type of the union passes, record by record: the text "a" in the first and the number
    // 3 in the second.
    QTest::newRow("union rule") << QByteArray(R"({"data":[{"id":1,"v":"a"},{"id":2,"v":3}],"total":2})")
                                << QByteArray(R"({"v":"string|int"})") << true << true
                                << QStringList{"1", "2"} << 2;
    QTest::newRow("records not an array") << QByteArray(R"({"data":{"id":1},"total":1})") << QByteArray("{}")
                                          << true << false << QStringList{} << 0;
}

void tst_ListStore::replyRule()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, fields);
    QFETCH(bool, checkTotal);
    QFETCH(bool, ok);
    QFETCH(QStringList, ids);
    QFETCH(int, total);
    BorvWebApiStore store;
    std::map<std::string, std::string> fieldMap;
    const Json::Value fieldJson = ParseJson(fields);
    // Turns the row's JSON object into the map that SetFields takes: the member name is the field
    // and its text value the rule. An empty object gives a store without fields.
    for (const std::string &name : fieldJson.getMemberNames()) {
        fieldMap[name] = fieldJson[name].asString();
    }
    store.SetFields(fieldMap);
    store.SetCheckTotalProperty(checkTotal);
    store.Setup();
    auto *callback = new BorvWebApiStoreCallback;
    QSignalSpy called(callback, &BorvWebApiStoreCallback::SigCallback);
    // LoadData uses no request and no event loop: the callback has been called by the time it
    // returns, which is why the count is checked without a wait.
    store.LoadData(ParseJson(data), callback);
    QCOMPARE(called.count(), 1);
    QCOMPARE(called.at(0).at(1).toBool(), ok);
    QCOMPARE(Ids(store.GetList()), ids);
    QCOMPARE(store.GetTotalCount(), total);
    // The kept data may hold nothing but configured fields. Even "id" is absent from it unless it
    // is a field, as the id is read from record->id. After a failed reply the list is empty and
    // the loop checks nothing.
    for (const auto &record : store.GetList()) {
        for (const std::string &name : record->data.getMemberNames()) {
            QVERIFY(fieldMap.count(name) == 1);
        }
    }
}

// The store's fields are "id", "name" and "vendor". Several rows have exactly three members with
// one wrong name among them, so comparing the number of members is not enough to decide that a
// record can be kept as it is.
void tst_ListStore::recordsKeepOnlyTheirFields_data()
{
    QTest::addColumn<QByteArray>("record");  // the reply's record
    QTest::addColumn<QByteArray>("kept");    // the store's record
    QTest::newRow("exactly the fields") << QByteArray(R"({"id":1,"name":"a","vendor":"v"})")
                                        << QByteArray(R"({"id":1,"name":"a","vendor":"v"})");
    QTest::newRow("one more member") << QByteArray(R"({"id":1,"name":"a","token":"x","vendor":"v"})")
                                     << QByteArray(R"({"id":1,"name":"a","vendor":"v"})");
    QTest::newRow("as many members, one not a field")
        << QByteArray(R"({"id":1,"model":"m","name":"a"})") << QByteArray(R"({"id":1,"name":"a"})");
    // "vend" is the beginning of "vendor": a comparison that stops at the shorter name would take
    // it for the field.
    QTest::newRow("as many members, one a field's start")
        << QByteArray(R"({"id":1,"name":"a","vend":"v"})") << QByteArray(R"({"id":1,"name":"a"})");
    // "vendre" has six letters as "vendor" has and shares the first four, so neither the length
    // nor the beginning tells them apart.
    QTest::newRow("as many members, one as long as a field")
        << QByteArray(R"({"id":1,"name":"a","vendre":"v"})") << QByteArray(R"({"id":1,"name":"a"})");
    // A store configured by names alone keeps a record that lacks one of them, and the missing
    // "name" is not filled in with a null.
    QTest::newRow("one fewer") << QByteArray(R"({"id":1,"vendor":"v"})")
                               << QByteArray(R"({"id":1,"vendor":"v"})");
    // A Json::Value holds its members sorted by name, upper case before lower case. The extra ones
    // here fall before the first field ("Vendor", "aaa"), between the fields ("ids", "nameX") and
    // after the last ("vendors", "zz").
    QTest::newRow("more members before, between and after the fields")
        << QByteArray(R"({"Vendor":0,"aaa":1,"id":1,"ids":2,"name":"a","nameX":3,"vendor":"v","vendors":4,"zz":5})")
        << QByteArray(R"({"id":1,"name":"a","vendor":"v"})");
    // "vendors" goes on where "vendor" ends, the reverse of the case of a field's start, and the
    // number of members is again three.
    QTest::newRow("one fewer and one more in its place")
        << QByteArray(R"({"id":1,"name":"a","vendors":"v"})") << QByteArray(R"({"id":1,"name":"a"})");
    // "x" sorts behind "vendor", so the search for the last field runs into a later name before
    // the members end.
    QTest::newRow("the last field missing, more after it")
        << QByteArray(R"({"id":1,"name":"a","x":1})") << QByteArray(R"({"id":1,"name":"a"})");
}

void tst_ListStore::recordsKeepOnlyTheirFields()
{
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, kept);
    BorvWebApiStore store;
    store.SetFields(std::set<std::string>{"id", "name", "vendor"});
    // The reply built below has no "total"; with the check on, the load would fail before the
    // fields matter.
    store.SetCheckTotalProperty(false);
    store.Setup();
    Json::Value data(Json::objectValue);
    // Appending to a member that does not exist yet creates it as an array, so the reply gets a
    // list of one record.
    data["data"].append(ParseJson(record));
    store.LoadData(data, nullptr);
    QCOMPARE(store.GetList().size(), 1);
    // Both sides are written by the same writer, so neither the spacing nor the order of members
    // in the row's text can make them differ.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(store.GetList().first()->data)),
             QString::fromStdString(VTRYJson::Write(ParseJson(kept))));
}

// Stores of the same record rule share one checker: stores of other rules, alive at once or set
// up again with another configuration, still check by their own.
void tst_ListStore::storesOfOtherRulesCheckByTheirOwn_data()
{
    QTest::addColumn<QByteArray>("fieldsA");  // name -> rule
    QTest::addColumn<QByteArray>("fieldsB");
    QTest::addColumn<QString>("idB");  // id key of store B; empty: "id"
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("okA");
    QTest::addColumn<bool>("okB");
    QTest::newRow("same rule") << QByteArray(R"({"level":"int"})") << QByteArray(R"({"level":"int"})")
                               << QString() << QByteArray(R"({"data":[{"id":1,"level":2}],"total":1})")
                               << true << true;
    // The text "high" breaks A's integer rule and meets B's string rule, so one reply has to give
    // two answers.
    QTest::newRow("a field's type differs")
        << QByteArray(R"({"level":"int"})") << QByteArray(R"({"level":"string"})") << QString()
        << QByteArray(R"({"data":[{"id":1,"level":"high"}],"total":1})") << false << true;
    // A does not know "name" and ignores its value 5; B wants a text there and fails.
    QTest::newRow("one more typed field")
        << QByteArray(R"({"level":"all"})") << QByteArray(R"({"level":"all","name":"string"})") << QString()
        << QByteArray(R"({"data":[{"id":1,"level":1,"name":5}],"total":1})") << true << false;
    // Both have the same fields, but B looks for its ids under "key", which the record lacks. The
    // id key must therefore count as part of the rule when a checker is shared.
    QTest::newRow("the id key differs")
        << QByteArray(R"({"level":"all"})") << QByteArray(R"({"level":"all"})") << QString("key")
        << QByteArray(R"({"data":[{"id":1,"level":1}],"total":1})") << true << false;
}

void tst_ListStore::storesOfOtherRulesCheckByTheirOwn()
{
    QFETCH(QByteArray, fieldsA);
    QFETCH(QByteArray, fieldsB);
    QFETCH(QString, idB);
    QFETCH(QByteArray, data);
    QFETCH(bool, okA);
    QFETCH(bool, okB);
    const auto fieldMap = [](const QByteArray &fields) {
        std::map<std::string, std::string> out;
        const Json::Value json = ParseJson(fields);
        for (const std::string &name : json.getMemberNames()) {
            out[name] = json[name].asString();
        }
        return out;
    };
    // True only if the callback was called exactly once, before LoadData returned, and with
    // success. Each call brings a new callback and parses the reply anew, so one store can be
    // asked repeatedly.
    const auto loaded = [&data](BorvWebApiStore &store) {
        auto *callback = new BorvWebApiStoreCallback;
        QSignalSpy called(callback, &BorvWebApiStoreCallback::SigCallback);
        store.LoadData(ParseJson(data), callback);
        return called.count() == 1 && called.at(0).at(1).toBool();
    };
    BorvWebApiStore a;
    a.SetFields(fieldMap(fieldsA));
    a.Setup();
    // B is set up while A lives and before A has checked anything, so A's check below would show
    // B's rule if the later setup had replaced it.
    BorvWebApiStore b;
    b.SetStructure(QStringLiteral("data"), QString(), idB);
    b.SetFields(fieldMap(fieldsB));
    b.Setup();
    QCOMPARE(loaded(a), okA);
    QCOMPARE(loaded(b), okB);
    // Set up again with B's configuration, A checks as B does; B is left as it was.
    a.SetStructure(QStringLiteral("data"), QString(), idB);
    a.SetFields(fieldMap(fieldsB));
    a.Setup();
    // A now answers as B did. Asking B once more shows that A's second setup did not change the
    // checker B uses.
    QCOMPARE(loaded(a), okB);
    QCOMPARE(loaded(b), okB);
    QCOMPARE(VTRYJson::Write(a.GetDataRule()), VTRYJson::Write(b.GetDataRule()));
}

void tst_ListStore::zerosWithinTheByteLimit()
{
    // Every call answers a list of 31 MiB of zeros: 16 million values, some 1.6 GB parsed.
    const Json::Value hostile = ParseJson(
        R"({"oversize_every": 1, "oversize_mb": 31, "deep_every": 0, "mutate": 0, "push_interval_ms": 3600000})");
    // The setting holds for every call to the simulator from here on; the reset before the next
    // test has to end it.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/hostile"), hostile)["success"].asBool());
    QSharedPointer<BorvWebApiStore> store = PagedStore();
    QSignalSpy loaded(store.data(), &BorvWebApiStore::SigLoad);
    // Must exist before the load, as the journal line it looks for is written while the reply is
    // handled.
    JournalCapture journal;
    // The peak is reset before the baseline is read, so that memory used by earlier tests does not
    // count as growth of this load.
    QVERIFY(PeakMemory::Reset());
    const qint64 before = PeakMemory::ResidentKiB();
    store->Load(Json::Value(Json::objectValue), nullptr);
    // Waits up to 60 seconds instead of kWaitMs, since a body of 31 MiB has to be produced, sent
    // and read.
    QVERIFY(loaded.wait(60000));
    // The highest resident size reached during the load, less the size before it, in KiB. The
    // bound of 300 * 1024 is 300 MiB, well below the 1.6 GB that the parsed values would take.
    const qint64 growth = PeakMemory::PeakKiB() - before;
    // The body and its copies; never its parsed form.
    QVERIFY2(growth < 300 * 1024, qPrintable(QStringLiteral("peak growth %1 KiB").arg(growth)));
    QVERIFY(store->GetList().isEmpty());
    // A zero and its comma take two bytes, so 31 MiB hold about 16 million values. The reply is
    // refused by the count of values, since its bytes alone stay under the limit.
    QVERIFY(journal.Contains(QStringLiteral("more than 2000000 values")));
}

void tst_ListStore::recordBoundFromTheServer_data()
{
    QTest::addColumn<int>("bound");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("replyRecords");
    // The server sends the ten records asked for, the store keeps three, and the reply's count
    // still says ten.
    QTest::newRow("a page beyond the bound: its first, the page's length said")
        << 3 << QByteArray(R"({"start":0,"limit":10})") << QStringList{"1", "2", "3"} << true << 10;
    // From start 20 only three of the 23 records remain, whatever the limit of 100. The bound of 2
    // cuts those, so the count is 3 and not 100.
    QTest::newRow("the whole list beyond the bound")
        << 2 << QByteArray(R"({"start":20,"limit":100})") << QStringList{"21", "22"} << true << 3;
    // Four records of a list of 23 are no cut: the load got the whole page it asked for, and the
    // bound of 50 was not reached.
    QTest::newRow("a page as long as the bound") << 50 << QByteArray(R"({"start":0,"limit":4})")
                                                 << QStringList{"1", "2", "3", "4"} << false << 4;
}

void tst_ListStore::recordBoundFromTheServer()
{
    // The records past the load's bound are not built by the reply's parse; the count of the
    // server's list still comes from it.
    QFETCH(int, bound);
    QFETCH(QByteArray, params);
    QFETCH(QStringList, ids);
    QFETCH(bool, cut);
    QFETCH(int, replyRecords);
    QSharedPointer<BorvWebApiStore> store = PagedStore();
    // Set after PagedStore has already called Setup: unlike the fields, the bound holds for the
    // next load without another setup.
    store->SetMaxRecords(bound);
    QSignalSpy loaded(store.data(), &BorvWebApiStore::SigLoad);
    store->Load(ParseJson(params), nullptr);
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(Ids(store->GetList()), ids);
    QCOMPARE(store->IsCut(), cut);
    QCOMPARE(store->GetReplyRecordCount(), replyRecords);
}

// A load keeps at most the smaller of its page and the store's bound, a page being a "limit" above
// 0. The reply has five records and the fourth is mistyped, so a row succeeds exactly when that
// number is below 4.
void tst_ListStore::recordBound_data()
{
    QTest::addColumn<int>("bound");
    QTest::addColumn<QByteArray>("params");  // the parameters the load was sent with
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("within the bound: the mistyped record fails the load")
        << 5 << QByteArray("{}") << false << QStringList{};
    QTest::newRow("beyond the bound: the first kept, the mistyped one past it unread")
        << 3 << QByteArray("{}") << true << QStringList{"1", "2", "3"};
    // The page of 2 is smaller than the bound of 5, so reading stops before record 4 although the
    // bound alone would have reached it.
    QTest::newRow("a paged load keeps its page")
        << 5 << QByteArray(R"({"limit":2})") << true << QStringList{"1", "2"};
    // Here the bound of 2 is the smaller one. The limit of 4 would have let record 4 be read and
    // failed the load.
    QTest::newRow("a page above the bound keeps the bound")
        << 2 << QByteArray(R"({"limit":4})") << true << QStringList{"1", "2"};
    // Taken as a page, 0 would keep nothing and succeed. It counts as no limit instead, so the
    // bound of 5 applies and record 4 fails the load.
    QTest::newRow("limit 0 is no page") << 5 << QByteArray(R"({"limit":0})") << false << QStringList{};
}

void tst_ListStore::recordBound()
{
    QFETCH(int, bound);
    QFETCH(QByteArray, params);
    QFETCH(bool, ok);
    QFETCH(QStringList, ids);
    // Record 4's "level" is mistyped: a load that reads it fails.
    const Json::Value data =
        ParseJson(R"({"data":[{"id":1,"level":1},{"id":2,"level":2},{"id":3,"level":3},{"id":4,"level":"x"},
                             {"id":5,"level":5}],"total":5})");
    BorvWebApiStore store;
    // No request is sent, but the journal line names the API and the method, and the last check
    // looks for both.
    store.SetApi(QStringLiteral("SIM.Test"), QStringLiteral("PagedList"), 1);
    store.SetFields(std::map<std::string, std::string>{{"level", "int"}});
    store.SetMaxRecords(bound);
    store.Setup();
    JournalCapture journal;
    QSignalSpy loaded(&store, &BorvWebApiStore::SigLoad);
    // Called directly in place of a finished request, with the parameters the load is said to have
    // been sent with. The page is taken from these, which LoadData does not receive.
    store.LoadBack(true, data, ParseJson(params), QSharedPointer<Destructible>());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(Ids(store.GetList()), ids);
    // Each row that succeeds keeps two or three of five records, so success and being cut coincide
    // in this table.
    QCOMPARE(store.IsCut(), ok);
    // The count covers all five elements, the unread ones too. A failed load reports 0 for both
    // this and the total.
    QCOMPARE(store.GetReplyRecordCount(), ok ? 5 : 0);
    QCOMPARE(store.GetTotalCount(), ok ? 5 : 0);
    // The line states how many were kept, for example "the first 2 kept" for a limit of 2. A load
    // that fails writes no such line.
    QCOMPARE(
        journal.Contains(
            QStringLiteral("5 records at \"SIM.Test\" \"PagedList\": the first %1 kept").arg(ids.size())),
        ok);
}

void tst_ListStore::keptResponseWithoutRecords()
{
    BorvWebApiStore store;
    // None of the three keys is a default one, so the test also shows that the records, the total
    // and the id are found under configured names.
    store.SetStructure(QStringLiteral("items"), QStringLiteral("count"), QStringLiteral("key"));
    store.SetDropWebResponse(false);
    store.Setup();
    store.LoadData(ParseJson(R"({"items":[{"key":"k1"}],"count":1,"extra":{"a":1}})"), nullptr);
    QCOMPARE(Ids(store.GetList()), QStringList{"k1"});
    // The kept response has its records taken out, leaving an empty array in their place, while
    // "count" and "extra" stay. The records themselves are to be had from GetList.
    QCOMPARE(VTRYJson::Write(store.GetWebResponse()),
             std::string(R"({"count":1,"extra":{"a":1},"items":[]})"));
}

// A store with a first page asks a load of the whole list as that page and then the whole list;
// a load of a page of its own, past the start, or of a list the page holds whole is one request.
void tst_ListStore::firstPageThenTheRest_data()
{
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QList<int>>("sentLimits");  // -1: no "limit" sent
    QTest::addColumn<QList<int>>("loads");       // the records of each SigLoad
    // The first request carries the page's limit of 5. The second carries none and brings all 23
    // records, including the five already shown.
    QTest::newRow("the page, then the rest") << 5 << QByteArray("{}") << QList<int>{5, -1} << QList<int>{5, 23};
    // The caller's limit of 0 gives way to the page in the first request and is sent as it is in
    // the second, which the simulator answers with no records.
    QTest::newRow("a limit of 0: the page first, then the rest as asked")
        << 5 << QByteArray(R"({"limit":0})") << QList<int>{5, 0} << QList<int>{5, 0};
    // The page of 30 brings 23 records and a total of 23, so nothing is left to ask for and no
    // second request is sent.
    QTest::newRow("a page holding the whole list") << 30 << QByteArray("{}") << QList<int>{30} << QList<int>{23};
    QTest::newRow("a page of its own") << 5 << QByteArray(R"({"limit":8})") << QList<int>{8} << QList<int>{8};
    // A load from start 20 does not show the beginning of the list, so the first page is left out
    // and the three remaining records come in one request.
    QTest::newRow("past the start") << 5 << QByteArray(R"({"start":20})") << QList<int>{-1} << QList<int>{3};
    QTest::newRow("no first page") << 0 << QByteArray("{}") << QList<int>{-1} << QList<int>{23};
}

void tst_ListStore::firstPageThenTheRest()
{
    QFETCH(int, firstPage);
    QFETCH(QByteArray, params);
    QFETCH(QList<int>, sentLimits);
    QFETCH(QList<int>, loads);
    BorvWebApiStore store;
    store.SetApi(QStringLiteral("SIM.Test"), QStringLiteral("PagedList"), 1);
    store.SetStructure(QStringLiteral("data"), QString(), QString());
    store.SetFields(std::set<std::string>{"name"});
    store.SetFirstPage(firstPage);
    store.Setup();
    QSignalSpy before(&store, &BorvWebApiStore::SigBeforeLoad);
    QList<int> loaded;
    QList<bool> rest;
    QList<bool> loadingRest;
    // The flags are read inside the handler because they describe the load being reported at that
    // moment; after the wait they would tell only of the last one.
    connect(&store, &BorvWebApiStore::SigLoad, this, [&](const BorvWebApiStore *, const RecordPtrList &records) {
        loaded << records.size();
        rest << store.IsRestOfFirstPage();
        loadingRest << store.IsLoadingRest();
    });
    auto *callback = new BorvWebApiStoreCallback;
    QSignalSpy called(callback, &BorvWebApiStoreCallback::SigCallback);
    store.Load(ParseJson(params), callback);
    // The first SigLoad is not the end when a rest follows, so the wait is for the row's number of
    // loads and for the store to be idle.
    QTRY_VERIFY_WITH_TIMEOUT(loaded.size() == loads.size() && !store.IsLoading(), kWaitMs);
    QCOMPARE(loaded, loads);
    // The page ends the load (its callback, once); the rest is one more SigLoad of its own.
    QCOMPARE(before.count(), 1);
    QCOMPARE(called.count(), 1);
    // The callback receives the records of the page, 5 in the first row, and is not called again
    // for the 23 of the rest.
    QCOMPARE(called.at(0).at(0).value<RecordPtrList>().size(), loads.first());
    QCOMPARE(rest.first(), false);
    // While the page is being reported the rest is already marked as loading, but only if there is
    // one, so a listener can tell that the list is not complete yet.
    QCOMPARE(loadingRest.first(), loads.size() > 1);
    if (loads.size() > 1) {
        QCOMPARE(rest.last(), true);
        QCOMPARE(loadingRest.last(), false);
    }
    // The rest replaces the page: 5 and then 23 leave 23 records, not 28. In the row with a limit
    // of 0 the list even ends empty, though the total stays 23.
    QCOMPARE(store.GetList().size(), loads.last());
    QCOMPARE(store.GetTotalCount(), 23);
    QList<int> limits;
    for (const Json::Value &entry : m_sim.Log())
        limits << (entry["params"].isMember("limit") ? entry["params"]["limit"].asInt() : -1);
    // Compares the requests in the order they were sent. A request too many would show here as
    // well, as an extra entry.
    QCOMPARE(limits, sentLimits);
}

// The rest failing leaves the page's records, and the load ended with the page.
void tst_ListStore::failedRestKeepsThePage()
{
    // The two scripted replies answer the two requests in order: a page of two records out of
    // nine, then a failure.
    QVERIFY(m_sim.Script(ParseJson(R"([{"match":{"method":"PagedList"},"reply":{"success":true,
        "data":{"data":[{"id":1,"name":"a"},{"id":2,"name":"b"}],"total":9}}},
        {"match":{"method":"PagedList"},"reply":{"success":false,"error":{"code":105}}}])")));
    BorvWebApiStore store;
    store.SetApi(QStringLiteral("SIM.Test"), QStringLiteral("PagedList"), 1);
    store.SetStructure(QStringLiteral("data"), QString(), QString());
    store.SetFields(std::set<std::string>{"name"});
    // The page brings two records and a total of 9, so seven are missing and the store goes on to
    // ask for the whole list.
    store.SetFirstPage(2);
    store.Setup();
    QSignalSpy loaded(&store, &BorvWebApiStore::SigLoad);
    store.Load(Json::Value(), nullptr);
    QVERIFY(loaded.wait(kWaitMs));
    QVERIFY(store.IsLoadingRest());
    // The log must show two requests as well: an idle store alone would not prove that the rest
    // was asked for and failed.
    QTRY_VERIFY_WITH_TIMEOUT(!store.IsLoading() && m_sim.Log().size() == 2, kWaitMs);
    // The failed rest emits no SigLoad, so listeners keep what they show. A first load that fails
    // does emit one, with an empty list.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(Ids(store.GetList()), (QStringList{"1", "2"}));
    QCOMPARE(store.GetTotalCount(), 9);
}

// A server that pages no list answers the page with every record: that is the load, kept whole.
void tst_ListStore::pageAnsweredWithTheWholeList()
{
    QVERIFY(m_sim.Script(ParseJson(R"({"match":{"method":"PagedList"},"reply":{"success":true,
        "data":{"data":[{"id":1},{"id":2},{"id":3},{"id":4}],"total":4}}})")));
    BorvWebApiStore store;
    store.SetApi(QStringLiteral("SIM.Test"), QStringLiteral("PagedList"), 1);
    store.SetStructure(QStringLiteral("data"), QString(), QString());
    store.SetFields(std::set<std::string>{"name"});
    // The page asks for two records and the reply has four. As this equals the total of 4, the
    // store has the whole list after one request.
    store.SetFirstPage(2);
    store.Setup();
    QSignalSpy loaded(&store, &BorvWebApiStore::SigLoad);
    store.Load(Json::Value(), nullptr);
    QVERIFY(loaded.wait(kWaitMs));
    QVERIFY(!store.IsLoading());
    QCOMPARE(Ids(store.GetList()), (QStringList{"1", "2", "3", "4"}));
    // The store's own page size does not cut the reply, whereas a limit of 2 passed by the caller
    // keeps only two records, as recordBound shows.
    QVERIFY(!store.IsCut());
    QCOMPARE(m_sim.Log().size(), 1);
}

// A new load, or emptying the store, lets a long list of records go on a pool thread: right after
// it the old records still live while every pool thread is held, and they go once the pool runs.
// A short list goes at once.
void tst_ListStore::longListLetGoOffTheGuiThread_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<bool>("apart");
    // "apart" says whether the old records are let go on the pool. The limit lies at 1,000
    // records: that many go apart, 999 go at once.
    QTest::newRow("10,000 records, new load") << 10000 << false << true;
    QTest::newRow("10,000 records, emptied") << 10000 << true << true;
    QTest::newRow("1,000 records, new load") << 1000 << false << true;
    QTest::newRow("999 records, new load") << 999 << false << false;
    QTest::newRow("a few records, emptied") << 3 << true << false;
}

void tst_ListStore::longListLetGoOffTheGuiThread()
{
    QFETCH(int, count);
    QFETCH(bool, clear);
    QFETCH(bool, apart);
    BorvWebApiStore store;
    store.Setup();
    Json::Value data(Json::objectValue);
    data["data"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value record(Json::objectValue);
        record["id"] = i + 1;
        record["name"] = "Camera " + std::to_string(i + 1);
        data["data"].append(record);
    }
    data["total"] = count;
    store.LoadData(data, nullptr);
    QCOMPARE(store.GetList().size(), count);
    // A weak pointer does not keep the record alive, so it turns null as soon as the store's list,
    // the last owner, is gone.
    const QWeakPointer<Record> old = store.GetAt(0);
    QVERIFY(!old.isNull());

    QThreadPool *pool = QThreadPool::globalInstance();
    // Work left by earlier tests has to finish first, so that each thread of the pool is free to
    // take one of the blocking tasks below.
    QVERIFY(pool->waitForDone(10000));
    const int threads = pool->maxThreadCount();
    // "started" counts the tasks that are running and "held" keeps them from ending. The first
    // proves that the pool is full, the second keeps it so.
    QSemaphore started;
    QSemaphore held;
    for (int i = 0; i < threads; ++i) {
        pool->start([&started, &held]() {
            started.release();
            held.acquire();
        });
    }
    // Acquiring one permit per thread succeeds only once all of them are blocked. From here on
    // anything given to the pool waits in its queue.
    QVERIFY(started.tryAcquire(threads, 10000));
    if (clear)
        store.ClearStore();
    else
        store.LoadData(ParseJson(R"({"data":[{"id":1,"name":"Other"}],"total":1})"), nullptr);
    // Noted now and compared only after the threads are released: QCOMPARE returns on failure,
    // which would leave the pool's threads waiting on semaphores that no longer exist.
    const bool stillThere = !old.isNull();
    held.release(threads);
    // Waits for the queued tasks too, so a list handed to the pool has been let go before the
    // pointer is checked again.
    QVERIFY(pool->waitForDone(10000));
    QCOMPARE(stillThere, apart);
    QVERIFY(old.isNull());
    QCOMPARE(store.GetList().size(), clear ? 0 : 1);
}

void tst_ListStore::recordAccess()
{
    BorvWebApiStore store;
    store.Setup();
    store.LoadData(ParseJson(R"({"data":[{"id":1},{"id":2}],"total":2})"), nullptr);
    // Indices outside the list give a null pointer instead of failing, below 0 as well as at the
    // list's size. Callers have to check the pointer before using it.
    QVERIFY(store.GetAt(-1).isNull());
    QVERIFY(store.GetAt(2).isNull());
    QCOMPARE(QString::fromStdString(store.GetAt(1)->id), QStringLiteral("2"));
    store.ClearStore();
    QVERIFY(store.GetAt(0).isNull());
}

void tst_ListStore::modelShapes_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QStringList>("groupBy");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("baseItem");
    QTest::addColumn<QStringList>("shape");
    // Grouped by vendor, V1 has the records 1, 3 and 4 and V2 has record 2. Within V1, model M1
    // has the records 1 and 4, and M3 has record 3.
    const QByteArray cams = R"([{"id":1,"name":"a","vendor":"V1","model":"M1"},
        {"id":2,"name":"b","vendor":"V2","model":"M2"},
        {"id":3,"name":"c","vendor":"V1","model":"M3"},
        {"id":4,"name":"d","vendor":"V1","model":"M1"}])";
    QTest::newRow("flat list") << cams << QStringList{} << 1 << false
                               << QStringList{"a|1", "b|2", "c|3", "d|4"};
    // A group's row shows the name and id of its first record, so "a|1" stands for V1 and comes
    // once more beneath it as the record itself.
    QTest::newRow("grouped") << cams << QStringList{"vendor"} << 2 << false
                             << QStringList{"a|1", "  a|1", "  c|3", "  d|4", "b|2", "  b|2"};
    // The depth counts the levels built. With one grouping and a depth of 1 the groups have no
    // records below them.
    QTest::newRow("groups only") << cams << QStringList{"vendor"} << 1 << false << QStringList{"a|1", "b|2"};
    QTest::newRow("two levels") << cams << QStringList{"vendor", "model"} << 3 << false
                                << QStringList{"a|1",     "  a|1", "    a|1", "    d|4", "  c|3",
                                               "    c|3", "b|2",   "  b|2",   "    b|2"};
    // The groups of the second level belong to their parent: "M" appears once under V1 with the
    // records 1 and 3, and again under V2 with record 2.
    QTest::newRow("one model under two vendors: a group under each")
        << QByteArray(
               R"([{"id":1,"name":"a","vendor":"V1","model":"M"},{"id":2,"name":"b","vendor":"V2","model":"M"},
                         {"id":3,"name":"c","vendor":"V1","model":"M"}])")
        << QStringList{"vendor", "model"} << 3 << false
        << QStringList{"a|1", "  a|1", "    a|1", "    c|3", "b|2", "  b|2", "    b|2"};
    // The base item stands before the groups of its level. It has no id, hence nothing after the
    // bar.
    QTest::newRow("base item first") << cams << QStringList{"vendor"} << 2 << true
                                     << QStringList{"All|", "a|1", "  a|1", "  c|3", "  d|4", "b|2", "  b|2"};
    // Records whose group value is empty or missing appear nowhere in the model, not even in a
    // group of their own.
    QTest::newRow("empty and missing group values left out")
        << QByteArray(
               R"([{"id":1,"name":"a","vendor":""},{"id":2,"name":"b"},{"id":3,"name":"c","vendor":"V"}])")
        << QStringList{"vendor"} << 2 << false << QStringList{"c|3", "  c|3"};
    QTest::newRow("only empty group values: base item stays")
        << QByteArray(R"([{"id":1,"name":"a","vendor":""}])") << QStringList{"vendor"} << 2 << true
        << QStringList{"All|"};
    // Groups are compared by the text that the getter returns, so the number 7 and the text "7"
    // fall together.
    QTest::newRow("7 and \"7\" group together")
        << QByteArray(R"([{"id":1,"name":"a","vendor":7},{"id":2,"name":"b","vendor":"7"}])")
        << QStringList{"vendor"} << 2 << false << QStringList{"a|1", "  a|1", "  b|2"};
    QTest::newRow("object group value left out")
        << QByteArray(R"([{"id":1,"name":"a","vendor":{"x":1}},{"id":2,"name":"b","vendor":"V"}])")
        << QStringList{"vendor"} << 2 << false << QStringList{"b|2", "  b|2"};
    // The missing name gives an empty display text. The text id "x" leaves the user role empty too
    // instead of showing as "x".
    QTest::newRow("no name, no id") << QByteArray(R"([{"vendor":"V","id":"x"}])") << QStringList{} << 1
                                    << false << QStringList{"|"};
}

void tst_ListStore::modelShapes()
{
    QFETCH(QByteArray, records);
    QFETCH(QStringList, groupBy);
    QFETCH(int, depth);
    QFETCH(bool, baseItem);
    QFETCH(QStringList, shape);
    QSharedPointer<BorvWebApiStore> store(new BorvWebApiStore);
    store->SetFields(std::set<std::string>{"id", "name", "vendor", "model"});
    store->SetCheckTotalProperty(false);
    store->Setup();
    BorvWebApiModel model;
    // The model has to know the store before data is loaded, since it builds its rows when the
    // store reports a load.
    model.SetApiStore(store);
    model.SetMaxDepth(depth);
    QList<QByteArray> keys;  // the path steps hold the names by pointer
    for (const QString &key : groupBy) {
        keys << key.toLatin1();
    }
    for (const QByteArray &key : qAsConst(keys)) {
        model.AddGroupBy(key.constData(), BorvWebApiModel::JSON_STR_GETTER);
    }
    if (baseItem) {
        model.AddBaseItem(0, QSharedPointer<QStandardItem>(new QStandardItem(QStringLiteral("All"))));
    }
    QSignalSpy done(&model, &BorvWebApiModel::SigLoadDone);
    Json::Value data(Json::objectValue);
    data["data"] = ParseJson(records);
    store->LoadData(data, nullptr);
    // For a load this small the model is finished before LoadData returns. A large one takes turns
    // of the event loop, as modelLargeLoadInSteps shows.
    QCOMPARE(done.count(), 1);
    QCOMPARE(Describe(model), shape);
    // A second load rebuilds the model from scratch.
    store->LoadData(data, nullptr);
    // The rows are not doubled by the second load, and the base item is there again, although the
    // first build had already placed it in the model.
    QCOMPARE(Describe(model), shape);
}

void tst_ListStore::modelMappings()
{
    QSharedPointer<BorvWebApiStore> store(new BorvWebApiStore);
    store->SetFields(std::set<std::string>{"id", "name", "vendor", "ports"});
    store->SetCheckTotalProperty(false);
    store->Setup();
    BorvWebApiModel model;
    model.SetApiStore(store);
    model.SetMaxDepth(2);
    model.AddGroupBy("vendor", BorvWebApiModel::JSON_STR_GETTER);
    // Level 1 only: level 0 gets an empty mapping list, not the default one.
    model.AddMapping(1, "name", Json::Value("?"), Qt::DisplayRole, BorvWebApiModel::JSON_STR_GETTER);
    // A path of two steps, the third element of "ports", with -1 for records where the path leads
    // nowhere.
    model.AddMapping(
        1,
        BorvWebApiModel::JsonIndices({BorvWebApiModel::JsonIndex("ports"), BorvWebApiModel::JsonIndex(2u)},
                                     Json::Value(-1)),
        Qt::UserRole + 1, BorvWebApiModel::JSON_INT_GETTER);
    // This mapping and the next write the same role in turn. The id 1 set here is overwritten by
    // the name "a".
    model.AddMapping(1, "id", Json::Value(0), Qt::UserRole, BorvWebApiModel::JSON_INT_GETTER);
    model.AddMapping(1, "name", Json::Value(""), Qt::UserRole, BorvWebApiModel::JSON_STR_GETTER);
    Json::Value data(Json::objectValue);
    // The second record has no "name" and just one port, so both defaults come into play.
    data["data"] = ParseJson(R"([{"id":1,"name":"a","vendor":"V","ports":[10,20,30]},
                                 {"id":2,"vendor":"V","ports":[10]}])");
    store->LoadData(data, nullptr);
    QCOMPARE(model.rowCount(), 1);
    QStandardItem *group = model.item(0);
    // Adding a mapping for level 1 took the default ones away from level 0, so the group exists
    // but has no display text at all.
    QVERIFY(!group->data(Qt::DisplayRole).isValid());
    QCOMPARE(group->rowCount(), 2);
    QCOMPARE(group->child(0)->data(Qt::DisplayRole).toString(), QStringLiteral("a"));
    QCOMPARE(group->child(0)->data(Qt::UserRole + 1).toInt(), 30);
    // A later mapping to the same role wins.
    QCOMPARE(group->child(0)->data(Qt::UserRole).toString(), QStringLiteral("a"));
    QCOMPARE(group->child(1)->data(Qt::DisplayRole).toString(), QStringLiteral("?"));
    // Index 2 lies beyond an array of one element, and the default is used just as for a missing
    // member.
    QCOMPARE(group->child(1)->data(Qt::UserRole + 1).toInt(), -1);
    // The default mapping: name as text and tool tip, id as first user role.
    QCOMPARE(BorvWebApiModel::DefaultMapping().size(), 3);
    QCOMPARE(BorvWebApiModel::DefaultMapping().at(1).second, int(Qt::ToolTipRole));
    // Int reading of texts and reals.
    QCOMPARE((*BorvWebApiModel::JSON_INT_GETTER)(Json::Value("42")).toInt(), 42);
    // Reals are cut toward zero: -2.7 gives -2, where rounding down would give -3.
    QCOMPARE((*BorvWebApiModel::JSON_INT_GETTER)(Json::Value(-2.7)).toInt(), -2);
    QCOMPARE((*BorvWebApiModel::JSON_INT_GETTER)(Json::Value(true)).toInt(), 1);
    // A text that is a number only in part gives an invalid value, not 4 and not 0, so it can be
    // told from a real zero.
    QVERIFY(!(*BorvWebApiModel::JSON_INT_GETTER)(Json::Value("4x")).isValid());
    // 5000000000 is beyond a 32-bit int and gives an invalid value instead of a wrapped one.
    QVERIFY(!(*BorvWebApiModel::JSON_INT_GETTER)(Json::Value(Json::UInt64(5000000000ULL))).isValid());
}

void tst_ListStore::modelClearedByFailedLoad()
{
    QSharedPointer<BorvWebApiStore> store(new BorvWebApiStore);
    store->SetFields(std::set<std::string>{"id", "name"});
    store->Setup();
    BorvWebApiModel model;
    model.SetApiStore(store);
    model.AddBaseItem(0, QSharedPointer<QStandardItem>(new QStandardItem(QStringLiteral("All"))));
    store->LoadData(ParseJson(R"({"data":[{"id":1,"name":"a"}],"total":1})"), nullptr);
    QCOMPARE(Describe(model), (QStringList{"All|", "a|1"}));
    store->LoadData(ParseJson(R"({"data":[{"id":1,"name":"a"}]})"), nullptr);  // no total: fails
    // A failed load removes the base item as well, whereas a successful load whose records are all
    // left out keeps it.
    QCOMPARE(model.rowCount(), 0);
    // Without a store the model ignores loads.
    model.SetApiStore(QSharedPointer<BorvWebApiStore>());
    store->LoadData(ParseJson(R"({"data":[{"id":1,"name":"a"}],"total":1})"), nullptr);
    // The store did take this load; the model stays empty because it no longer follows that store.
    QCOMPARE(model.rowCount(), 0);
}

// A load of thousands of records goes in over several turns of the event loop: the rows shown
// stay until the last record is read, and a newer load replaces one still being read.
void tst_ListStore::modelLargeLoadInSteps()
{
    QSharedPointer<BorvWebApiStore> store(new BorvWebApiStore);
    store->SetFields(std::set<std::string>{"id", "name", "vendor", "model"});
    store->SetCheckTotalProperty(false);
    store->Setup();
    BorvWebApiModel model;
    model.SetApiStore(store);
    model.SetMaxDepth(2);
    model.AddGroupBy("vendor", BorvWebApiModel::JSON_STR_GETTER);
    model.AddGroupBy("model", BorvWebApiModel::JSON_STR_GETTER);
    model.AddMapping(0, "vendor", Json::Value(""), Qt::DisplayRole, BorvWebApiModel::JSON_STR_GETTER);
    model.AddMapping(1, "model", Json::Value(""), Qt::DisplayRole, BorvWebApiModel::JSON_STR_GETTER);
    // Set for level 1, so "Any" comes first under each vendor and not at the top of the model.
    model.AddBaseItem(1, QSharedPointer<QStandardItem>(new QStandardItem(QStringLiteral("Any"))));
    // The rows show the vendor and the model. Nothing follows the bar because the mappings given
    // here set no user role.
    const QStringList before{"before|", "  Any|", "  before|"};
    store->LoadData(ParseJson(R"({"data":[{"id":1,"name":"before","vendor":"before","model":"before"}]})"),
                    nullptr);
    QCOMPARE(Describe(model), before);
    QSignalSpy done(&model, &BorvWebApiModel::SigLoadDone);

    // Vendors V0..V2 in turn, each with models M0..M4; the last record brings a vendor of its own.
    const int count = 2 * BorvWebApiModel::kStepRecords + 1;
    Json::Value data(Json::objectValue);
    Json::Value &records = data["data"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        Json::Value record(Json::objectValue);
        record["id"] = i + 1;
        record["name"] = "n" + std::to_string(i + 1);
        record["vendor"] = i == count - 1 ? std::string("Last") : "V" + std::to_string(i % 3);
        record["model"] = "M" + std::to_string(i % 5);
        records.append(record);
    }
    store->LoadData(data, nullptr);
    // LoadData has returned but the records are not all read: no signal yet, and the rows of the
    // load before are still shown complete.
    QCOMPARE(done.count(), 0);
    QCOMPARE(Describe(model), before);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kWaitMs);
    // The three vendors in turn and "Last". The base item adds no row here, as it belongs to the
    // level below.
    QCOMPARE(model.rowCount(), 4);
    // The groups in the order of their first records, each vendor's models likewise.
    QStringList vendors;
    for (int row = 0; row < model.rowCount(); ++row) {
        vendors << model.item(row)->text();
    }
    QCOMPARE(vendors, (QStringList{"V0", "V1", "V2", "Last"}));
    QStringList models;
    for (int row = 0; row < model.item(1)->rowCount(); ++row) {
        models << model.item(1)->child(row)->text();
    }
    // V1 gets the records with i = 1, 4, 7, 10, 13 and so on. Their i % 5 is 1, 4, 2, 0, 3, which
    // is the order in which its models first appear, after the base item.
    QCOMPARE(models, (QStringList{"Any", "M1", "M4", "M2", "M0", "M3"}));
    // The base item and the single model of the last record.
    QCOMPARE(model.item(3)->rowCount(), 2);
    QCOMPARE(model.item(3)->child(1)->text(), QStringLiteral("M%1").arg((count - 1) % 5));

    // A small load while a large one is being read: only the small one is shown, once.
    store->LoadData(data, nullptr);
    store->LoadData(ParseJson(R"({"data":[{"id":1,"name":"after","vendor":"after","model":"after"}]})"),
                    nullptr);
    // One signal from the first large load and one from the small load, which is finished before
    // LoadData returns. The load it replaced sends none.
    QCOMPARE(done.count(), 2);
    const QStringList after{"after|", "  Any|", "  after|"};
    QCOMPARE(Describe(model), after);
    // Gives a leftover step of the replaced load the chance to run; if one were still queued, the
    // count or the rows would change below.
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::processEvents();
    }
    QCOMPARE(done.count(), 2);
    QCOMPARE(Describe(model), after);
}

QTEST_MAIN(tst_ListStore)
#include "tst_ListStore.moc"
