// The connected-clients list's rules: the name cell of each client type, which types a row may be
// configured for or updated with decoder firmware, and the question asked before every kill.
#include <QtTest>

#include <json/json.h>

#include "apps/client/ClientListRules.h"
#include "tests/common/KitTestEnv.h"

// The kill question's table holds whole row lists in one column, and QTest stores and fetches
// column values by meta type, so the list type is made known before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(QList<ClientListRules::Row>)

class TestClientListRules : public QObject
{
    Q_OBJECT
private slots:
    // When this fails, QTest runs none of the test functions below.
    void initTestCase() { QVERIFY(InitKitTestEnv(false)); }
    void types_data();
    void types();
    void nameOfHostileRecord();
    void killQuestion_data();
    void killQuestion();
};

void TestClientListRules::types_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("configurable");
    QTest::addColumn<bool>("firmware");
    QTest::newRow("web") << 0 << "--" << true << false;
    QTest::newRow("old desktop") << 1 << "Desk" << true << false;
    QTest::newRow("decoder 100") << 2 << "Desk" << true << true;
    QTest::newRow("decoder 200") << 3 << "Desk" << true << true;
    QTest::newRow("phone 4") << 4 << "--" << false << false;
    QTest::newRow("phone 5") << 5 << "--" << false << false;
    QTest::newRow("archiving") << 6 << "--" << false << false;
    QTest::newRow("desktop") << 7 << "Desk" << true << false;
    QTest::newRow("mac") << 8 << "Desk" << true << false;
    QTest::newRow("local display") << 9 << "--" << true << false;
    QTest::newRow("phone 10") << 10 << "--" << false << false;
    QTest::newRow("phone 11") << 11 << "--" << false << false;
    // Numbers outside the known types, 12 and -3 here, count as configurable, get no name and take
    // no firmware.
    QTest::newRow("unknown") << 12 << "--" << true << false;
    QTest::newRow("negative") << -3 << "--" << true << false;
}

// The record carries the name "Desk" for every type, so an expected "--" shows that the type
// suppressed the name, not that the name was missing. Type 4 with "Desk" gives "--", type 7 with
// "Desk" gives "Desk".
void TestClientListRules::types()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(bool, configurable);
    QFETCH(bool, firmware);
    Json::Value record(Json::objectValue);
    record["client_type"] = type;
    record["client_name"] = "Desk";
    QCOMPARE(ClientListRules::NameText(record), name);
    QCOMPARE(ClientListRules::IsConfigurableType(type), configurable);
    QCOMPARE(ClientListRules::IsFirmwareType(type), firmware);
}

void TestClientListRules::nameOfHostileRecord()
{
    // A type of another kind is a missing one (0, no name); a name of another kind is empty.
    Json::Value record(Json::objectValue);
    // Type 7 does show its name, so "--" here proves that the text "7" is not converted to the
    // number.
    record["client_type"] = "7";
    record["client_name"] = "Desk";
    QCOMPARE(ClientListRules::NameText(record), QStringLiteral("--"));
    record["client_type"] = 7;
    // With the type valid again, the result depends on the name alone: a number is not turned into
    // "12", and the cell is empty rather than "--".
    record["client_name"] = 12;
    QCOMPARE(ClientListRules::NameText(record), QString());
    QCOMPARE(ClientListRules::NameText(Json::Value("record")), QStringLiteral("--"));
}

void TestClientListRules::killQuestion_data()
{
    using Row = ClientListRules::Row;
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QString>("question");
    // The second and third texts of a row form the "user (client type)" part of the question; the
    // first is the user without the dual-authorization mark.
    const Row own{"admin", "admin", "Vazero Zovudo (Me)"};
    const Row sameAccount{"admin", "admin", "Web Client"};
    const Row other{"operator", "operator", "Web Client"};
    const Row dual{"supervisor", "supervisor (Dual Authorization)", "Web Client"};
    const Row markup{"<b>x</b>", "<b>x</b>", "Glancer"};
    const QString ownQuestion = QStringLiteral("Are you sure you want to kill your own connection?");
    QTest::newRow("nothing selected") << QList<Row>{} << QString();
    QTest::newRow("own connection") << QList<Row>{own} << ownQuestion;
    // The account decides, not the connection: this row lacks "(Me)" and still counts as the
    // user's own.
    QTest::newRow("own account elsewhere") << QList<Row>{sameAccount} << ownQuestion;
    // One own row is enough, wherever it stands in the selection, and the other users are then not
    // named.
    QTest::newRow("own among others") << QList<Row>{other, own} << ownQuestion;
    QTest::newRow("another user") << QList<Row>{other}
                                  << "Are you sure you want to end the connections of operator (Web Client)?";
    QTest::newRow("two users") << QList<Row>{other, dual}
                               << "Are you sure you want to end the connections of operator (Web Client), "
                                  "supervisor (Dual Authorization) (Web Client)?";
    // The tags must come out as entities, or a label that reads rich text would render the name
    // instead of showing its letters.
    QTest::newRow("markup escaped")
        << QList<Row>{markup}
        << "Are you sure you want to end the connections of &lt;b&gt;x&lt;/b&gt; (Glancer)?";
}

void TestClientListRules::killQuestion()
{
    QFETCH(QList<ClientListRules::Row>, rows);
    QFETCH(QString, question);
    // "admin" plays the signed-in account, which makes the first two rows of the table the user's
    // own.
    QCOMPARE(ClientListRules::KillQuestion(rows, QStringLiteral("admin")), question);
}

QTEST_MAIN(TestClientListRules)
#include "tst_ClientListRules.moc"
