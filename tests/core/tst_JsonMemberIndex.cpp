// The index of one object's members: every reader through it, and every reader of a member
// already found, gives what the same reader of the object gives (members of every kind, missing
// members, non-objects, names that share a prefix or differ only in length or case), in a record
// of a few members and in a larger one, and a record of hundreds of members is read whole.
#include <QtTest>

#include <string>

#include "core/JsonMemberIndex.h"
#include "core/VTRYJson.h"
#include "tests/common/JsonFixtures.h"

using TestSupport::ParseJsonOk;

class TestJsonMemberIndex : public QObject
{
    Q_OBJECT
private slots:
    void readersAgreeWithTheObject_data();
    void readersAgreeWithTheObject();
    void largeRecord();
    void namesSharingSlotsGiveTheIndexUp();
};

void TestJsonMemberIndex::readersAgreeWithTheObject_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("key");
    const QString record =
        R"({"id":7,"idx":-3,"i":1,"ident":"x","big":4294967296,"neg":-1,"flag":true,"zero":0,"rate":2.5,)"
        R"("name":"Gate","empty":"","none":null,"list":[1],"obj":{"id":1},"a.b":5,"":9,"longer_member_name_x":1})";
    for (const char *key : {"id", "idx", "i", "ident", "big", "neg", "flag", "zero", "rate", "name", "empty", "none",
                            "list", "obj", "a.b", "", "longer_member_name_x", "longer_member_name_", "missing", "Id"}) {
        QTest::newRow(qPrintable(QStringLiteral("member \"%1\"").arg(QString::fromLatin1(key))))
            << record << QString::fromLatin1(key);
    }
    // At most eight members: the short table.
    const QString small = R"({"id":7,"i":1,"ident":"x","name":"Gate","empty":"","":9,"a.b":5,"flag":true})";
    for (const char *key :
         {"id", "i", "ident", "name", "empty", "", "a.b", "flag", "idx", "iden", "missing", "Id"}) {
        QTest::newRow(qPrintable(QStringLiteral("short record, member \"%1\"").arg(QString::fromLatin1(key))))
            << small << QString::fromLatin1(key);
    }
    QTest::newRow("array") << "[1,2]"
                           << "id";
    QTest::newRow("number") << "5"
                            << "id";
    QTest::newRow("null") << "null"
                          << "id";
    QTest::newRow("empty object") << "{}"
                                  << "id";
}

void TestJsonMemberIndex::readersAgreeWithTheObject()
{
    QFETCH(QString, json);
    QFETCH(QString, key);
    const Json::Value object = ParseJsonOk(json);
    const JsonMemberIndex members(object);
    const std::string name = key.toStdString();
    const char *k = name.c_str();
    QCOMPARE(HasJsonMember(members, k), HasJsonMember(object, k));
    QCOMPARE(members.Find(k), VTRYJson::FindMember(object, k));
    QCOMPARE(JsonIn(members, k, true), JsonIn(object, k, true));
    QCOMPARE(JsonIn(members, k, false), JsonIn(object, k, false));
    QCOMPARE(JsonIn(members, k, 42), JsonIn(object, k, 42));
    QCOMPARE(JsonIn(members, k, 42u), JsonIn(object, k, 42u));
    QCOMPARE(JsonIn(members, k, 0.25), JsonIn(object, k, 0.25));
    QCOMPARE(JsonIn(members, k, "dflt"), JsonIn(object, k, "dflt"));
    // The readers of a member already found.
    const Json::Value *found = VTRYJson::FindMember(object, k);
    QCOMPARE(JsonBoolOf(found, true), JsonIn(object, k, true));
    QCOMPARE(JsonBoolOf(found, false), JsonIn(object, k, false));
    QCOMPARE(JsonIntOf(found, object, k, 42), JsonIn(object, k, 42));
}

void TestJsonMemberIndex::largeRecord()
{
    Json::Value object(Json::objectValue);
    for (int i = 0; i < 500; ++i)
        object["member" + std::to_string(i)] = i;
    const JsonMemberIndex members(object);
    for (int i = 0; i < 500; ++i) {
        const std::string name = "member" + std::to_string(i);
        QCOMPARE(JsonIn(members, name.c_str(), -1), i);
    }
    QVERIFY(!members.Find("member500"));
    QVERIFY(!members.Find("member"));
    QVERIFY(!members.Find(nullptr));
}

// A server's names chosen to fall on one slot of the table: the index is given up after a few
// probes (no quadratic build), and every member is still found, through the object.
void TestJsonMemberIndex::namesSharingSlotsGiveTheIndexUp()
{
    // 64 members make a table of 128 slots; these names all hash to slot 0 of it.
    std::vector<std::string> names;
    for (int i = 0; names.size() < 64; ++i) {
        const std::string name = "m" + std::to_string(i);
        if ((JsonMemberIndex::Hash(name.data(), name.size()) & 127) == 0)
            names.push_back(name);
    }
    Json::Value object(Json::objectValue);
    for (size_t i = 0; i < names.size(); ++i)
        object[names[i]] = int(i);
    const JsonMemberIndex members(object);
    QVERIFY(!members.IsIndexed());
    for (size_t i = 0; i < names.size(); ++i)
        QCOMPARE(JsonIn(members, names[i].c_str(), -1), int(i));
    QVERIFY(!members.Find("m-1"));
    QVERIFY(!HasJsonMember(members, "m-1"));
    QCOMPARE(JsonIn(members, "m-1", "dflt"), std::string("dflt"));

    // Ordinary names keep their index.
    const Json::Value record = ParseJsonOk(R"({"id":1,"name":"Gate","host":"10.0.0.2"})");
    const JsonMemberIndex ordinary(record);
    QVERIFY(ordinary.IsIndexed());
    QCOMPARE(JsonIn(ordinary, "host", ""), std::string("10.0.0.2"));
}

QTEST_GUILESS_MAIN(TestJsonMemberIndex)
#include "tst_JsonMemberIndex.moc"
