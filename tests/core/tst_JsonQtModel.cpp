// Conversions between JSON values and QVariant, and JSON values in item-model cells.
#include <QtTest>

#include <QStandardItemModel>

#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"

using TestSupport::ParseJsonOk;

// Checks that JSON values turn into QVariants and back with their kind intact, and that records
// land in the right cells of an item model. The conversion tests run table rows through ToQVariant
// and FromQVariant one direction at a time, then a round trip joins the two. The model tests write
// with AppendRow and Put, and read the cells back as the QVariants that ToQVariant would give.
// Each test builds its own model or journal capture, so no state passes between them.
class TestJsonQtModel : public QObject
{
    Q_OBJECT
private slots:
    void toQVariant_data();
    void toQVariant();
    void toQVariantContainers();
    void fromQVariant_data();
    void fromQVariant();
    void fromInvalidVariantLogs();
    void roundTripKeepsKinds();
    void appendRow_data();
    void appendRow();
    void putGrowsModel();
    void putUnderParent();
};

void TestJsonQtModel::toQVariant_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("signed") << "5" << int(QMetaType::LongLong) << QVariant(qlonglong(5));
    // The smallest 64-bit value comes from numeric_limits because C++ has no literal for it: the
    // minus would apply to 9223372036854775808, which does not fit a qlonglong.
    QTest::newRow("negative") << "-9223372036854775808" << int(QMetaType::LongLong)
                              << QVariant(std::numeric_limits<qlonglong>::min());
    // 3000000000 is above 2147483647, the largest 32-bit signed value, so the parser keeps it as
    // unsigned, although it would fit a qlonglong.
    QTest::newRow("unsigned") << "3000000000" << int(QMetaType::ULongLong)
                              << QVariant(qulonglong(3000000000ULL));
    QTest::newRow("real") << "2.5" << int(QMetaType::Double) << QVariant(2.5);
    QTest::newRow("bool") << "true" << int(QMetaType::Bool) << QVariant(true);
    // The expected literal is split before the e: a hex escape takes every hex digit that follows,
    // so \x9fe would be read as one number.
    QTest::newRow("utf8 string") << R"("gr\u00fc\u00dfe")" << int(QMetaType::QString)
                                 << QVariant(QString::fromUtf8("gr\xc3\xbc\xc3\x9f"
                                                               "e"));
    QTest::newRow("null") << "null" << int(QMetaType::UnknownType) << QVariant();
}

void TestJsonQtModel::toQVariant()
{
    QFETCH(QString, json);
    QFETCH(int, type);
    QFETCH(QVariant, expected);
    const QVariant variant = VTRYJson::ToQVariant(ParseJsonOk(json));
    // The type is compared on its own because QVariant equality converts between numeric types: an
    // int 5 would equal a qlonglong 5.
    QCOMPARE(variant.userType(), type);
    QCOMPARE(variant, expected);
}

void TestJsonQtModel::toQVariantContainers()
{
    const QVariant variant = VTRYJson::ToQVariant(ParseJsonOk(R"({"list":[1,"a",null],"obj":{},"arr":[]})"));
    QCOMPARE(variant.userType(), int(QMetaType::QVariantMap));
    const QVariantMap map = variant.toMap();
    QCOMPARE(map.size(), 3);
    const QVariantList list = map["list"].toList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].userType(), int(QMetaType::LongLong));
    QCOMPARE(list[1], QVariant(QStringLiteral("a")));
    // A null inside a list stays as an invalid entry, so the positions of the other entries do not
    // shift.
    QVERIFY(!list[2].isValid());
    // Empty containers keep their kind; neither an empty object nor an empty array collapses to an
    // invalid variant.
    QCOMPARE(map["obj"].userType(), int(QMetaType::QVariantMap));
    QCOMPARE(map["arr"].userType(), int(QMetaType::QVariantList));
}

void TestJsonQtModel::fromQVariant_data()
{
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("kind");
    QTest::newRow("bool") << QVariant(true) << "true" << int(Json::booleanValue);
    QTest::newRow("int") << QVariant(-3) << "-3" << int(Json::intValue);
    QTest::newRow("uint small") << QVariant(7u) << "7" << int(Json::uintValue);
    QTest::newRow("longlong") << QVariant(qlonglong(-5000000000LL)) << "-5000000000" << int(Json::intValue);
    // Signedness follows the variant's type, not the size of the number: this 5 stays unsigned,
    // while a 5 parsed from text is signed.
    QTest::newRow("ulonglong") << QVariant(qulonglong(5)) << "5" << int(Json::uintValue);
    QTest::newRow("double") << QVariant(1.5) << "1.5" << int(Json::realValue);
    // Only a double gives a real value; the same 1.5 held as a float goes through its text form
    // and arrives as a JSON string.
    QTest::newRow("float becomes text") << QVariant(1.5f) << R"("1.5")" << int(Json::stringValue);
    QTest::newRow("byte array becomes text")
        << QVariant(QByteArray("ab")) << R"("ab")" << int(Json::stringValue);
    QTest::newRow("date becomes text")
        << QVariant(QDate(2024, 2, 29)) << R"("2024-02-29")" << int(Json::stringValue);
    QTest::newRow("string") << QVariant(QString::fromUtf8("\xc3\xa9")) << R"("\u00e9")"
                            << int(Json::stringValue);
    QTest::newRow("empty list") << QVariant(QVariantList()) << "[]" << int(Json::arrayValue);
    QTest::newRow("empty map") << QVariant(QVariantMap()) << "{}" << int(Json::objectValue);
    QTest::newRow("empty hash") << QVariant(QVariantHash()) << "{}" << int(Json::objectValue);
    QTest::newRow("map with string list") << QVariant(QVariantMap{{"names", QStringList{"a", "b"}}})
                                          << R"({"names":["a","b"]})" << int(Json::objectValue);
    QTest::newRow("hash") << QVariant(QVariantHash{{"k", 1}}) << R"({"k":1})" << int(Json::objectValue);
    QTest::newRow("nested list") << QVariant(QVariantList{1, QVariantList{true}}) << "[1,[true]]"
                                 << int(Json::arrayValue);
}

void TestJsonQtModel::fromQVariant()
{
    QFETCH(QVariant, variant);
    QFETCH(QString, json);
    QFETCH(int, kind);
    const Json::Value value = VTRYJson::FromQVariant(variant);
    // The kind needs its own check, since the text 7 looks the same for a signed and an unsigned
    // value.
    QCOMPARE(int(value.type()), kind);
    // Compared as text: an unsigned 7 and the signed 7 read from text are different values.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(value, true)),
             QString::fromStdString(VTRYJson::Write(ParseJsonOk(json), true)));
}

void TestJsonQtModel::fromInvalidVariantLogs()
{
    JournalCapture journal;
    QVERIFY(VTRYJson::FromQVariant(QVariant()).isNull());
    // Type 0 is QMetaType::UnknownType, the type of a default-made QVariant.
    QVERIFY(journal.Contains("Invalid QVariant Type: 0"));
    // A type with no text form.
    QVERIFY(VTRYJson::FromQVariant(QVariant(QSize(1, 2))).isNull());
    QVERIFY(journal.Contains(QStringLiteral("Invalid QVariant Type: %1").arg(int(QMetaType::QSize))));
}

void TestJsonQtModel::roundTripKeepsKinds()
{
    JournalCapture journal;
    const Json::Value original = ParseJsonOk(
        R"({"s":-4,"u":3000000000,"r":0.25,"t":"x","b":false,"a":[1,{"n":2}],"o":{"k":"v"},"z":null})");
    const Json::Value back = VTRYJson::FromQVariant(VTRYJson::ToQVariant(original));
    // Json::Value equality also compares the kinds, so a signed number that came back unsigned
    // would fail here.
    QCOMPARE(back, original);
    QCOMPARE(back["s"].type(), Json::intValue);
    QCOMPARE(back["u"].type(), Json::uintValue);
    QCOMPARE(back["a"][1]["n"].type(), Json::intValue);
    // Exactly one message: "z" is the only null in the record, and it passes through an invalid
    // QVariant on its way back. A second line would mean that some other member lost its type.
    QCOMPARE(journal.Lines().filter("Invalid QVariant Type").size(), 1);
}

void TestJsonQtModel::appendRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // With no columns there is no cell to hold the record, so AppendRow has to add a column as
    // well as the row: 0 by 0 becomes 1 by 1.
    QTest::newRow("empty model") << 0 << 0;
    QTest::newRow("three columns") << 2 << 3;
}

void TestJsonQtModel::appendRow()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QStandardItemModel model(rows, columns);
    const Json::Value record = ParseJsonOk(R"({"id":7,"name":"ann"})");
    VTRYJson::QtModel::AppendRow(&model, record, QModelIndex(), Qt::UserRole + 1);
    QCOMPARE(model.rowCount(), rows + 1);
    QCOMPARE(model.columnCount(), qMax(columns, 1));
    // The new row's index equals the old row count. The whole record sits in column 0 under the
    // role passed in, not spread over the columns by member.
    const QVariantMap stored = model.index(rows, 0).data(Qt::UserRole + 1).toMap();
    QCOMPARE(stored.value("id"), QVariant(qlonglong(7)));
    QCOMPARE(stored.value("name"), QVariant(QStringLiteral("ann")));
}

void TestJsonQtModel::putGrowsModel()
{
    QStandardItemModel model(2, 1);
    // Put grows the model just far enough to reach the cell: 2 rows by 1 column becomes 6 by 3 for
    // row 5, column 2.
    VTRYJson::QtModel::Put(&model, 5, 2, Json::Value("x"), QModelIndex(), Qt::DisplayRole);
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.index(5, 2).data(), QVariant(QStringLiteral("x")));
    // Rows 2 to 4 exist only to reach row 5 and must stay empty.
    for (int row = 2; row < 5; ++row)
        QVERIFY(!model.index(row, 2).data().isValid());
    // Storing null clears the cell.
    VTRYJson::QtModel::Put(&model, 5, 2, Json::Value(), QModelIndex(), Qt::DisplayRole);
    QVERIFY(!model.index(5, 2).data().isValid());
    // Clearing a cell does not shrink the model.
    QCOMPARE(model.rowCount(), 6);
}

void TestJsonQtModel::putUnderParent()
{
    QStandardItemModel model(1, 1);
    const QModelIndex parent = model.index(0, 0);
    // A fresh item has no rows or columns below it, so the first append must also create column 0
    // under the parent; without it index(1, 0, parent) would be invalid.
    VTRYJson::QtModel::AppendRow(&model, Json::Value(3), parent, Qt::UserRole);
    VTRYJson::QtModel::AppendRow(&model, Json::Value(4), parent, Qt::UserRole);
    QCOMPARE(model.rowCount(parent), 2);
    // The top level still has its single row, which shows that the appends counted and inserted
    // below the parent and not at the root.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(1, 0, parent).data(Qt::UserRole), QVariant(qlonglong(4)));
}

QTEST_MAIN(TestJsonQtModel)
#include "tst_JsonQtModel.moc"
