// Merging push record groups into stored record lists, and reading them into updated records
// and deleted ids.
#include <QtTest>

#include "core/VTRYJson.h"
#include "store/GblStoreUtils.h"
#include "tests/common/JsonFixtures.h"

using TestSupport::ParseJsonOk;

namespace {
// Collects one integer member from each record in stored order, so a test can compare positions as
// well as values. A record that lacks the member is read as null, which asInt turns into 0.
QList<int> Ids(const Json::Value &store, const char *key)
{
    QList<int> ids;
    for (const Json::Value &r : store) {
        ids.append(r[key].asInt());
    }
    return ids;
}
}  // namespace

class tst_GblStoreUtils : public QObject
{
    Q_OBJECT
private slots:
    void merge_data();
    void merge();
    void parse_data();
    void parse();
    void mergeKeepsOrderAndUnmentionedMembers();
};

// Each row gives a stored list, one push group, the list expected after the merge, and the ids the
// merge must report as updated and deleted.
void tst_GblStoreUtils::merge_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QList<int>>("updated");
    QTest::addColumn<QList<int>>("deleted");

    // Only record 1 has the extra member x, so losing unmentioned members in a merge would show up
    // in the rows that touch or pass over it.
    const QByteArray base = R"([{"id":1,"name":"a","x":1},{"id":2,"name":"b"},{"id":3,"name":"c"}])";
    QTest::newRow("only deletion") << base << QByteArray(R"({"delData":{"data":[{"id":2}]}})")
                                   << QByteArray(R"([{"id":1,"name":"a","x":1},{"id":3,"name":"c"}])")
                                   << QList<int>{} << QList<int>{2};
    QTest::newRow("update keeps members it lacks")
        << base << QByteArray(R"({"updData":{"data":{"layout":[{"id":1,"name":"A","y":2}]}}})")
        << QByteArray(R"([{"id":1,"name":"A","x":1,"y":2},{"id":2,"name":"b"},{"id":3,"name":"c"}])")
        << QList<int>{1} << QList<int>{};
    // The second update adds q to the record the first one already changed, so B, p and q end up
    // together. The id is reported once for each update record, giving 2 twice, not once for each
    // distinct id.
    QTest::newRow("two updates of one id merge in turn")
        << base << QByteArray(R"({"updData":{"data":{"layout":[{"id":2,"name":"B","p":1},{"id":2,"q":2}]}}})")
        << QByteArray(R"([{"id":1,"name":"a","x":1},{"id":2,"name":"B","p":1,"q":2},{"id":3,"name":"c"}])")
        << QList<int>{2, 2} << QList<int>{};
    // Id 9 matches nothing in the store, so the record goes in as a new last element and counts as
    // updated.
    QTest::newRow("unknown id appended")
        << base << QByteArray(R"({"updData":{"data":{"layout":[{"id":9}]}}})")
        << QByteArray(R"([{"id":1,"name":"a","x":1},{"id":2,"name":"b"},)"
                      R"({"id":3,"name":"c"},{"id":9}])")
        << QList<int>{9} << QList<int>{};
    QTest::newRow("deletion of an unknown id reported, store unchanged")
        << base << QByteArray(R"({"delData":{"data":[{"id":7}]}})") << base << QList<int>{} << QList<int>{7};
    // Updates are applied before deletions: record 4 is first appended, then removed, which leaves
    // the base list. In the reverse order the deletion would find nothing and record 4 would stay.
    // Both id lists still name 4.
    QTest::newRow("updated and deleted in one message ends deleted")
        << base
        << QByteArray(
               R"({"updData":{"data":{"layout":[{"id":4,"name":"d"}]}},"delData":{"data":[{"id":4}]}})")
        << base << QList<int>{4} << QList<int>{4};
    // The test asks for the list named layout, so a list under other is ignored even though its id
    // 1 exists in the store.
    QTest::newRow("list under another key is no update")
        << base << QByteArray(R"({"updData":{"data":{"other":[{"id":1,"name":"Z"}]}}})") << base
        << QList<int>{} << QList<int>{};
    QTest::newRow("update list not an array")
        << base << QByteArray(R"({"updData":{"data":{"layout":{"id":1}}}})") << base << QList<int>{}
        << QList<int>{};
    QTest::newRow("deletions not an array")
        << base << QByteArray(R"({"delData":{"data":{"id":1}}})") << base << QList<int>{} << QList<int>{};
    // Here updData is an array wrapped around the object that would otherwise be valid. The path
    // to the list breaks at that step and nothing is merged.
    QTest::newRow("intermediate member not an object")
        << base << QByteArray(R"({"updData":[{"data":{"layout":[{"id":1}]}}]})") << base << QList<int>{}
        << QList<int>{};
    // The missing id reads as 0 on both sides, so the two records match and x replaces anon. The
    // merge does not write an id member into the result.
    QTest::newRow("record without id counts as 0")
        << QByteArray(R"([{"name":"anon"}])")
        << QByteArray(R"({"updData":{"data":{"layout":[{"name":"x"}]}}})") << QByteArray(R"([{"name":"x"}])")
        << QList<int>{0} << QList<int>{};
    // One deletion removes every stored record with that id, yet the id is reported once, since
    // reporting follows the deletion entries.
    QTest::newRow("duplicates deleted together")
        << QByteArray(R"([{"id":1},{"id":2},{"id":1}])") << QByteArray(R"({"delData":{"data":[{"id":1}]}})")
        << QByteArray(R"([{"id":2}])") << QList<int>{} << QList<int>{1};
    // A null store is accepted as an empty list and becomes an array when the first record is
    // appended.
    QTest::newRow("empty store takes records")
        << QByteArray("null") << QByteArray(R"({"updData":{"data":{"layout":[{"id":5}]}}})")
        << QByteArray(R"([{"id":5}])") << QList<int>{5} << QList<int>{};
}

void tst_GblStoreUtils::merge()
{
    QFETCH(QByteArray, store);
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, expected);
    QFETCH(QList<int>, updated);
    QFETCH(QList<int>, deleted);

    Json::Value records = ParseJsonOk(store.constData());
    QList<int> updatedIds;
    QList<int> deletedIds;
    // The group is handed over directly, without the outer message that ParseWebSocketData expects
    // around it.
    GblStoreUtils::OnDataUpdate(records, updatedIds, deletedIds, ParseJsonOk(group.constData()), "id",
                                "layout");
    // The expected text is parsed and written again by the same writer, so spacing in the literals
    // has no effect while the order of records still counts.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(records)),
             QString::fromStdString(VTRYJson::Write(ParseJsonOk(expected.constData()))));
    QCOMPARE(updatedIds, updated);
    QCOMPARE(deletedIds, deleted);
}

// The found column is the return value, which tells whether the message has the group at all. The
// updated records are expected as a map by key, so their keys are listed in ascending order.
void tst_GblStoreUtils::parse_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QList<int>>("updatedKeys");
    QTest::addColumn<QByteArray>("firstUpdated");
    QTest::addColumn<QList<int>>("deleted");

    QTest::newRow("no group") << QByteArray(R"({"layoutRecord":{}})") << false << QList<int>{} << QByteArray()
                              << QList<int>{};
    // An array has no named members, so it gives the same result as a message without the group.
    QTest::newRow("not an object") << QByteArray("[1]") << false << QList<int>{} << QByteArray()
                                   << QList<int>{};
    // Unlike the merge, reading does not combine records: the second uid 4 replaces the first,
    // leaving n at 2. The map sorts its keys, so uid 1 comes first although it was sent last.
    QTest::newRow("later record replaces earlier")
        << QByteArray(
               R"({"crvRecord":{"updData":{"data":{"slavecrv":[{"uid":4,"n":1},{"uid":4,"n":2},{"uid":1}]}}}})")
        << true << QList<int>{1, 4} << QByteArray(R"({"uid":1})") << QList<int>{};
    // The key name uid applies to updates only. The first deletion gives 6 from id, not 9 from
    // uid, and the second has no id and gives 0.
    QTest::newRow("deletions always read id")
        << QByteArray(R"({"crvRecord":{"delData":{"data":[{"id":6,"uid":9},{"uid":3}]}}})") << true
        << QList<int>{} << QByteArray() << QList<int>{6, 0};
    // A null group still returns true: the presence of the member decides, not its content.
    QTest::newRow("group present but empty")
        << QByteArray(R"({"crvRecord":null})") << true << QList<int>{} << QByteArray() << QList<int>{};
}

void tst_GblStoreUtils::parse()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, found);
    QFETCH(QList<int>, updatedKeys);
    QFETCH(QByteArray, firstUpdated);
    QFETCH(QList<int>, deleted);

    QMap<int, Json::Value> updated;
    QList<int> deletedIds;
    QCOMPARE(GblStoreUtils::ParseWebSocketData(updated, deletedIds, ParseJsonOk(message.constData()),
                                               "crvRecord", "uid", "slavecrv"),
             found);
    QCOMPARE(updated.keys(), updatedKeys);
    // An empty column means the row expects no updates, and first() must not be called on an empty
    // map.
    if (!firstUpdated.isEmpty()) {
        QCOMPARE(QString::fromStdString(VTRYJson::Write(updated.first())),
                 QString::fromStdString(VTRYJson::Write(ParseJsonOk(firstUpdated.constData()))));
    }
    if (updatedKeys.contains(4)) {
        QCOMPARE(updated.value(4)["n"].asInt(), 2);
    }
    QCOMPARE(deletedIds, deleted);
}

void tst_GblStoreUtils::mergeKeepsOrderAndUnmentionedMembers()
{
    // A large list: updates land on their records in place, deletions keep the order.
    Json::Value store(Json::arrayValue);
    for (int i = 1; i <= 500; ++i) {
        Json::Value r;
        r["id"] = i;
        // No update sends keep, so its value of twice the id shows later that a merged record kept
        // what it had.
        r["keep"] = i * 2;
        store.append(r);
    }
    Json::Value upd(Json::arrayValue);
    Json::Value del(Json::arrayValue);
    // Updates run from 500 down to 3 in steps of 7, opposite to the stored order, so a merge that
    // followed the update order would be noticed.
    for (int i = 500; i >= 1; i -= 7) {
        Json::Value r;
        r["id"] = i;
        r["changed"] = true;
        upd.append(r);
    }
    // Every even id is deleted, including those just updated, such as 500 and 486, which leaves
    // 250 odd ids.
    for (int i = 2; i <= 500; i += 2) {
        Json::Value d;
        d["id"] = i;
        del.append(d);
    }
    QList<int> updatedIds;
    QList<int> deletedIds;
    // This takes the two record arrays themselves, so the lookup of the lists inside a group plays
    // no part here.
    GblStoreUtils::MergeUpdateData(store, updatedIds, deletedIds, upd, del, "id");
    QCOMPARE(static_cast<int>(store.size()), 250);
    const QList<int> ids = Ids(store, "id");
    for (int i = 0; i < ids.size(); ++i) {
        // The survivors are the odd ids in their old order: index 0 holds 1 and index 249 holds
        // 499.
        QCOMPARE(ids[i], 2 * i + 1);
        const Json::Value &r = store[i];
        QCOMPARE(r["keep"].asInt(), ids[i] * 2);
        // Id 493 is 7 below 500 and was updated; id 495 is 5 below and must have no changed
        // member.
        QCOMPARE(r.isMember("changed"), (500 - ids[i]) % 7 == 0);
    }
    QCOMPARE(deletedIds.size(), 250);
}

QTEST_APPLESS_MAIN(tst_GblStoreUtils)
#include "tst_GblStoreUtils.moc"
