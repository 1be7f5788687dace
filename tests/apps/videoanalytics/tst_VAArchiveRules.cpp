// The analytics archive tab's save parameters: the loaded MB limit goes as it came until the
// size field is edited (a server's negative limit too: it is no "nothing loaded"), nothing
// loaded or an edited field sends the field's GB in MB.

#include <QtTest>

#include <json/json.h>

#include "apps/videoanalytics/VAArchiveRules.h"
#include "core/VTRYJson.h"

class tst_VAArchiveRules : public QObject
{
    Q_OBJECT
private slots:
    void limitSent_data();
    void limitSent();
};

void tst_VAArchiveRules::limitSent_data()
{
    QTest::addColumn<QString>("reply");
    // The size field's text at the save; empty: as the load left it.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limitMb");
    QTest::addColumn<int>("limitGb");
    QTest::newRow("not a whole GB, untouched") << R"({"limitRecSize": 1536})"
                                               << "" << 1536 << 1;
    QTest::newRow("not a whole GB, edited") << R"({"limitRecSize": 1536})"
                                            << "2" << 2048 << 2;
    QTest::newRow("negative, untouched") << R"({"limitRecSize": -967008503})"
                                         << "" << -967008503 << -944344;
    QTest::newRow("negative, edited") << R"({"limitRecSize": -967008503})"
                                      << "5" << 5120 << 5;
    QTest::newRow("another kind") << R"({"limitRecSize": "1536"})"
                                  << "" << 0 << 0;
    QTest::newRow("nothing loaded") << QString() << "10" << 10240 << 10;
}

void tst_VAArchiveRules::limitSent()
{
    QFETCH(QString, reply);
    QFETCH(QString, field);
    QFETCH(int, limitMb);
    QFETCH(int, limitGb);
    int loadedMb = -1;
    QString loadedText;
    if (!reply.isNull()) {
        Json::Value data;
        QCOMPARE(VTRYJson::Parse(reply.toStdString(), data), 0);
        loadedMb = VAArchiveRules::Read(data).limitMb;
        loadedText = VAArchiveRules::LimitText(loadedMb);
    }
    VAArchiveRules::Shown shown;
    shown.limitText = field.isEmpty() ? loadedText : field;
    const Json::Value params = VAArchiveRules::SaveParams(shown, loadedMb, loadedText);
    QCOMPARE(params["limitRecSize"].asInt(), limitMb);
    QCOMPARE(params["recLimitSizeGB"].asInt(), limitGb);
}

QTEST_GUILESS_MAIN(tst_VAArchiveRules)
#include "tst_VAArchiveRules.moc"
