// Session data: reading the session script, typed getters, reset; sort settings text form.
#include <QtTest>

#include "store/BorvSessionData.h"
#include "store/BorvSortInfo.h"
#include "webapi/Destructible.h"

// Feeds script texts to BorvSessionData through its reply callback, without any network, and
// checks which values it then holds and when it signals a change. A script that can be read
// replaces the stored values and signals once; one that can't must leave both the values and the
// signal alone. The typed getters are then tried on present, absent and mismatched values. The
// sort settings are checked separately by turning a text into a role and an order and back into
// text. Each test builds its own objects, so their order does not matter.
class tst_SessionData : public QObject
{
    Q_OBJECT
private slots:
    void sortInfo_data();
    void sortInfo();
    void script_data();
    void script();
    void failuresKeepValues_data();
    void failuresKeepValues();
    void getters();
    void resetEmitsAlways();

private:
    // Stands in for the network reply: it calls the callback with the body and the error a request
    // would have delivered. It is a plain private function and not a slot, so QtTest does not run
    // it as a test.
    void Feed(BorvSessionData &data, const QByteArray &body,
              QNetworkReply::NetworkError error = QNetworkReply::NoError)
    {
        data.LoadSSInfoCallback(body, error, {}, QSharedPointer<Destructible>());
    }
};

void tst_SessionData::sortInfo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("back");
    QTest::newRow("name desc") << "name,desc" << 1467 << int(Qt::DescendingOrder) << "name,desc";
    // An unknown field falls back to role 1466, whose text is "id", so the text that comes back is
    // not the one that went in.
    QTest::newRow("unknown field without comma") << "zzz" << 1466 << int(Qt::AscendingOrder) << "id,asc";
    // The order is matched by exact case, so "DESC" counts as unknown and gives ascending. The
    // field is still read: each half falls back on its own.
    QTest::newRow("name with unknown order") << "name,DESC" << 1467 << int(Qt::AscendingOrder) << "name,asc";
    QTest::newRow("empty") << "" << 1466 << int(Qt::AscendingOrder) << "id,asc";
    QTest::newRow("last access") << "last_access,asc" << 1478 << int(Qt::AscendingOrder) << "last_access,asc";
    QTest::newRow("case-sensitive field") << "Name,desc" << 1466 << int(Qt::DescendingOrder) << "id,desc";
}

void tst_SessionData::sortInfo()
{
    QFETCH(QString, text);
    QFETCH(int, role);
    QFETCH(int, order);
    QFETCH(QString, back);
    const BorvSortInfo info(text);
    QCOMPARE(info.GetRole(), role);
    QCOMPARE(int(info.GetOrder()), order);
    QCOMPARE(info.GetString(), back);
    QVERIFY(BorvSortInfo() == BorvSortInfo(1466, Qt::AscendingOrder));
    // A role without a known field name leaves the part before the comma empty and does not become
    // "id".
    QCOMPARE(BorvSortInfo(0, Qt::DescendingOrder).GetString(), QStringLiteral(",desc"));
}

void tst_SessionData::script_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("marker, one member, semicolon")
        << QByteArray("BORV.BQX.Session = {\"a\": 1};") << QVariantMap{{"a", 1}};
    // The reader has to find the marker in the middle of the script, skip the comment inside the
    // object and stop at its end, so the later assignment to another name adds nothing.
    QTest::newRow("script around it, comments, nested values")
        << QByteArray(
               "var x = {};\nBORV.BQX.Session = { // values\n \"s\": \"t\", \"l\": [1, \"b\"], "
               "\"m\": {\"k\": true} };\nBORV.BQX.Other = {\"a\": 2};\n")
        << QVariantMap{{"s", "t"}, {"l", QVariantList{1, "b"}}, {"m", QVariantMap{{"k", true}}}};
    // The whole literal but its own terminating NUL.
    static const char kTwoScripts[] = "BORV.BQX.Session = {\"a\": \"x\"};\0 BORV.BQX.Session = {\"b\": 1};";
    // The size is passed because a QByteArray built from the pointer alone would end at the first
    // NUL, and the second assignment would never reach the reader.
    QTest::newRow("text after a NUL byte is ignored")
        << QByteArray(kTwoScripts, sizeof kTwoScripts - 1) << QVariantMap{{"a", "x"}};
    QTest::newRow("UTF-8 text") << QByteArray("BORV.BQX.Session = {\"n\": \"Caf\xc3\xa9\"};")
                                << QVariantMap{{"n", QString::fromUtf8("Caf\xc3\xa9")}};
}

void tst_SessionData::script()
{
    QFETCH(QByteArray, body);
    QFETCH(QVariantMap, expected);
    BorvSessionData data;
    // No row expects this key, so it shows that a script replaces the stored values and is not
    // merged into them.
    data.SetVarData(QStringLiteral("old"), 1);
    QSignalSpy changed(&data, &BorvSessionData::SigInfoChanged);
    Feed(data, body);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(data.Data(), expected);
}

void tst_SessionData::failuresKeepValues_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("error");
    QTest::newRow("no marker") << QByteArray("{\"a\": 2}") << int(QNetworkReply::NoError);
    // The same text with the marker's own case would be accepted; the marker is matched by case.
    QTest::newRow("marker case differs")
        << QByteArray("borv.bqx.session = {\"a\": 2};") << int(QNetworkReply::NoError);
    QTest::newRow("broken object") << QByteArray("BORV.BQX.Session = {\"a\": };")
                                   << int(QNetworkReply::NoError);
    // The body is good by itself, so only the error code can make the callback refuse it.
    QTest::newRow("network error") << QByteArray("BORV.BQX.Session = {\"a\": 2};")
                                   << int(QNetworkReply::ConnectionRefusedError);
    // Deeper than the JSON reader's stack limit: refused, not thrown through the reply path.
    QTest::newRow("nesting of 1,100 levels")
        << QByteArray("BORV.BQX.Session = {\"a\": ") + QByteArray(1100, '[') + QByteArray(1100, ']') + "};"
        << int(QNetworkReply::NoError);
}

void tst_SessionData::failuresKeepValues()
{
    QFETCH(QByteArray, body);
    QFETCH(int, error);
    BorvSessionData data;
    // The scripts that carry a plain value for "a" carry 2, so reading 1 afterwards proves that
    // the old value stayed.
    data.SetVarData(QStringLiteral("a"), 1);
    QSignalSpy changed(&data, &BorvSessionData::SigInfoChanged);
    Feed(data, body, static_cast<QNetworkReply::NetworkError>(error));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(data.GetIntData(QStringLiteral("a"), 0), 1);
}

void tst_SessionData::getters()
{
    BorvSessionData data;
    data.LoadSSInfoCallback(QByteArray(R"(BORV.BQX.Session = {"n": 5, "s": "abc", "f": 2.5, "b": true,
        "big": 6000000000, "l": [1], "m": {"x": 1}, "ns": "12"};)"),
                            QNetworkReply::NoError, {}, {});
    QCOMPARE(data.GetIntData(QStringLiteral("absent"), 42), 42);
    // The default is for absent keys only. A value that is present but is no number gives 0, not
    // 42, while the text "12" is converted.
    QCOMPARE(data.GetIntData(QStringLiteral("s"), 42), 0);
    QCOMPARE(data.GetIntData(QStringLiteral("ns"), 42), 12);
    // 6000000000 is above 2147483647, so it has to be read and kept as a 64-bit value.
    QCOMPARE(data.GetInt64Data(QStringLiteral("big"), 0), Q_INT64_C(6000000000));
    // 2.5 has an exact binary form, so the float can be compared without a tolerance.
    QCOMPARE(data.GetFloatData(QStringLiteral("f"), 0), 2.5f);
    QCOMPARE(data.GetBoolData(QStringLiteral("b"), false), true);
    QCOMPARE(data.GetBoolData(QStringLiteral("absent"), true), true);
    QCOMPARE(data.GetStrData(QStringLiteral("n"), QStringLiteral("d")), QStringLiteral("5"));
    QCOMPARE(data.GetListData(QStringLiteral("l"), {}), QVariantList{1});
    QCOMPARE(data.GetMapData(QStringLiteral("m"), {}).value(QStringLiteral("x")).toInt(), 1);
    // As with the numbers, a value of the wrong type gives an empty map and not the default passed
    // in.
    QCOMPARE(data.GetMapData(QStringLiteral("s"), {{"d", 1}}), QVariantMap());
    QCOMPARE(data.GetVarData(QStringLiteral("absent"), 7).toInt(), 7);
}

void tst_SessionData::resetEmitsAlways()
{
    BorvSessionData data;
    QSignalSpy changed(&data, &BorvSessionData::SigInfoChanged);
    data.Reset();
    // There was nothing to clear, yet the signal must come.
    QCOMPARE(changed.count(), 1);
    data.SetVarData(QStringLiteral("a"), 1);
    data.Reset();
    // Only Reset() may add to the count: a signal from SetVarData() would make it 3.
    QCOMPARE(changed.count(), 2);
    QVERIFY(data.Data().isEmpty());
}

QTEST_GUILESS_MAIN(tst_SessionData)
#include "tst_SessionData.moc"
