// The live-view analytics window's rules: the controls of each detection type, the value lists'
// fallbacks, what a type switch brings, the empty-zone refusal and the booleans and kept direction
// of a save.

#include <QtTest>

#include "apps/analytics/AnalyticsRules.h"

// Checks the analytics rule functions with plain values, so no window, server or camera is made. A
// test slot runs once for each row of the _data slot of the same name and fetches its columns by
// name. Sets of booleans are folded into strings of 1 and 0, so one comparison covers the whole
// set and a failure shows which position differs. The order in which a test builds such a string
// must therefore match the order in which its rows are written.
class tst_AnalyticsRules : public QObject
{
    Q_OBJECT
private slots:
    void controlsByType_data();
    void controlsByType();
    void fallbacks_data();
    void fallbacks();
    void typeSwitch_data();
    void typeSwitch();
    void emptyZone_data();
    void emptyZone();
    void saveParams_data();
    void saveParams();
};

void tst_AnalyticsRules::controlsByType_data()
{
    QTest::addColumn<int>("type");
    // sensitivity and frames enabled, path tracking, virtual zone, object size, dwell time, zone,
    // simulation: "1" shown or enabled.
    QTest::addColumn<QString>("controls");
    QTest::newRow("none") << 0 << "0000000";
    QTest::newRow("motion") << 1 << "1000011";
    QTest::newRow("missing object") << 2 << "1100011";
    QTest::newRow("foreign object") << 3 << "1101011";
    QTest::newRow("occlusion") << 4 << "1000001";
    QTest::newRow("focus lost") << 5 << "1000001";
    // Read against the order above, 1110101 means sensitivity, path tracking and virtual zone on,
    // object size off, dwell time on, zone off, simulation on. The virtual zone and the grid zone
    // are not on together in these rows.
    QTest::newRow("no-idle zone") << 6 << "1110101";
    // Numbers outside 0 to 6, above or below, must give the same controls as type 0.
    QTest::newRow("out of range") << 7 << "0000000";
    QTest::newRow("negative") << -2 << "0000000";
}

void tst_AnalyticsRules::controlsByType()
{
    QFETCH(int, type);
    QFETCH(QString, controls);
    const AnalyticsRules::Controls c = AnalyticsRules::ControlsOf(type);
    QString got;
    for (bool on : {c.sensitivityEnabled, c.pathTracking, c.virtualZone, c.objectSize, c.dwellTime, c.zone,
                    c.simulation}) {
        got += on ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(got, controls);
}

void tst_AnalyticsRules::fallbacks_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("index");
    QTest::newRow("sensitivity high") << "sens" << 2 << 2;
    QTest::newRow("sensitivity unknown: Low") << "sens" << 7 << 0;
    QTest::newRow("object size 25") << "size" << 25 << 7;
    // A value the list lacks falls back to a fixed entry, not to the nearest one: 6 gives index 1,
    // the entry for 2.
    QTest::newRow("object size 6: 2") << "size" << 6 << 1;
    QTest::newRow("dwell time 30") << "dwell" << 30 << 9;
    QTest::newRow("dwell time 25") << "dwell" << 25 << 8;
    QTest::newRow("dwell time 0: 10") << "dwell" << 0 << 5;
    QTest::newRow("type no-idle zone") << "type" << 6 << 6;
    QTest::newRow("type 9: None") << "type" << 9 << 0;
}

void tst_AnalyticsRules::fallbacks()
{
    QFETCH(QString, list);
    QFETCH(int, value);
    QFETCH(int, index);
    // A list name other than the three spelled out here ends in the type lookup, so a new kind of
    // row needs its own branch.
    const int got = list == QLatin1String("sens")    ? AnalyticsRules::SensitivityIndex(value)
                    : list == QLatin1String("size")  ? AnalyticsRules::ObjectSizeIndex(value)
                    : list == QLatin1String("dwell") ? AnalyticsRules::DwellTimeIndex(value)
                                                     : AnalyticsRules::TypeIndex(value);
    QCOMPARE(got, index);
    if (list == QLatin1String("dwell")) {
        // Looks the index up in the list itself, so list and index cannot drift apart. The value 0
        // is no entry and must land on the default: index 5, which holds 10.
        QCOMPARE(AnalyticsRules::DwellTimes().at(index), value == 0 ? 10 : value);
    }
}

void tst_AnalyticsRules::typeSwitch_data()
{
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("boxes");  // frame, line, fence
    QTest::addColumn<QString>("region");
    const QString stored = QString(600, QLatin1Char('1')) + QString(600, QLatin1Char('0'));
    QTest::newRow("back to the stored type") << 2 << "010" << stored;
    // Switching to a different type brings the default boxes (frame and fence on, line off) and
    // drops the stored region, even though both types use a grid.
    QTest::newRow("another grid type") << 1 << "101" << QString();
    QTest::newRow("no-idle zone") << 6 << "101" << QString::fromLatin1(AnalyticsRules::kDefaultQuadrangle);
    QTest::newRow("none") << 0 << "101" << QString();
}

void tst_AnalyticsRules::typeSwitch()
{
    QFETCH(int, to);
    QFETCH(QString, boxes);
    QFETCH(QString, region);
    ImageAnalysisInfo stored;
    stored.analyticsType = 2;
    // The stored boxes, 0 1 0, are the exact opposite of the defaults, 1 0 1. Whatever box comes
    // back thus shows whether it was taken from the camera or from the defaults.
    stored.analyticsFrame = false;
    stored.analyticsLine = true;
    stored.analyticsVirtualFence = false;
    stored.analyticsRegion = QString(600, QLatin1Char('1')) + QString(600, QLatin1Char('0'));
    const AnalyticsRules::Switch s = AnalyticsRules::OnTypeSwitch(to, stored);
    QString got;
    for (bool on : {s.frame, s.line, s.fence}) {
        got += on ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(got, boxes);
    QCOMPARE(s.region, region);
}

void tst_AnalyticsRules::emptyZone_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("empty");
    const QString zeros(AnalyticsRules::kGridCells, QLatin1Char('0'));
    QTest::newRow("grid of zeros") << 1 << zeros << true;
    QTest::newRow("empty text") << 3 << QString() << true;
    // Index 1199 is the last of 1200 cells, so a scan that stops one cell early would call this
    // zone empty.
    QTest::newRow("one cell set") << 2 << QString(zeros).replace(1199, 1, QLatin1Char('1')) << false;
    QTest::newRow("a 1 beyond the grid") << 1 << zeros + QLatin1Char('1') << true;
    QTest::newRow("other characters count as outside") << 1 << QString(1200, QLatin1Char('x')) << true;
    // The empty-zone refusal concerns the grid types; for type 6 even an empty region is not
    // reported as empty.
    QTest::newRow("no grid type") << 6 << QString() << false;
    QTest::newRow("none") << 0 << zeros << false;
}

void tst_AnalyticsRules::emptyZone()
{
    QFETCH(int, type);
    QFETCH(QString, region);
    QFETCH(bool, empty);
    QCOMPARE(AnalyticsRules::IsEmptyZone(type, region), empty);
}

void tst_AnalyticsRules::saveParams_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("booleans");  // showFrame, showLine, showVirtualFence sent
    QTest::newRow("none: all false") << 0 << "000";
    QTest::newRow("motion: frames only") << 1 << "100";
    QTest::newRow("missing object: frames and path") << 2 << "110";
    QTest::newRow("foreign object: frames and path") << 3 << "110";
    QTest::newRow("occlusion: frames only") << 4 << "100";
    QTest::newRow("focus lost: frames only") << 5 << "100";
    QTest::newRow("no-idle zone: all three") << 6 << "111";
    QTest::newRow("above the types: all false") << 7 << "000";
}

void tst_AnalyticsRules::saveParams()
{
    QFETCH(int, type);
    QFETCH(QString, booleans);
    ImageAnalysisInfo editor;
    editor.analyticsType = type;
    // With every box ticked in the editor, a false in the result can come only from the type.
    editor.analyticsFrame = editor.analyticsLine = editor.analyticsVirtualFence = true;
    editor.analyticsSens = 2;
    editor.analyticsDwellTime = 15;
    editor.analyticsObjSize = 4;
    editor.analyticsDirection = 0;
    editor.analyticsRegion = QStringLiteral("2500,2485,7500,2485,7500,7485,2500,7485,");
    ImageAnalysisInfo stored;
    stored.analyticsDirection = 3;
    const Json::Value params = AnalyticsRules::SaveParams(9, editor, stored);
    QString got;
    for (const char *key : {"showFrame", "showLine", "showVirtualFence"}) {
        // The type is checked before the value because asBool would also accept a number, and a
        // missing key reads as null, which fails here.
        QVERIFY(params[key].isBool());
        got += params[key].asBool() ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(got, booleans);
    QCOMPARE(params["action"].asString(), std::string("save"));
    QCOMPARE(params["camId"].asInt(), 9);
    QCOMPARE(params["type"].asInt(), type);
    QCOMPARE(params["sens"].asInt(), 2);
    QCOMPARE(params["dwellTime"].asInt(), 15);
    QCOMPARE(params["objSize"].asInt(), 4);
    // The camera's direction as loaded, never the editor's.
    QCOMPARE(params["direction"].asInt(), 3);
    QCOMPARE(QString::fromStdString(params["region"].asString()), editor.analyticsRegion);
}

// This main makes no GUI application, so a test that needs widgets or pixmaps cannot be added here
// as it stands.
QTEST_GUILESS_MAIN(tst_AnalyticsRules)
#include "tst_AnalyticsRules.moc"
