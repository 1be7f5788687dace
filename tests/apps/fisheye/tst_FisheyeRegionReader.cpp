// The fisheye app's reader of a camera's region list: the sub-views of each dewarp type, and
// hostile lists (types out of range, sub-views of another type or too many, positions off the
// picture, members of other types, too many regions) read into rows drawn as nothing.

#include <QtTest>
#include <json/json.h>

#include "apps/fisheye/FisheyeRegionReader.h"
#include "core/VTRYJson.h"

namespace tst_FisheyeRegionReader_ {

// The parse status is dropped, so a malformed literal in a row shows up only through the checks on
// what is read from it.
Json::Value Parse(const QByteArray &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// "type:posX,posY,zoom;..." of the sub-views.
QString Describe(const QList<FisheyeSubregionInfo> &views)
{
    // Keeps the order of the list, and an empty list gives "", which is how the rows below say
    // that no sub-view is left.
    QStringList parts;
    for (const FisheyeSubregionInfo &view : views) {
        parts << QStringLiteral("%1:%2,%3,%4").arg(view.type).arg(view.posX).arg(view.posY).arg(view.zoom);
    }
    return parts.join(QLatin1Char(';'));
}

}  // namespace tst_FisheyeRegionReader_

using namespace tst_FisheyeRegionReader_;

class tst_FisheyeRegionReader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row, so
    // both names must change together.
    void defaultSubviews_data();
    void defaultSubviews();
    void regions_data();
    void regions();
    void tooManyRegions();
};

void tst_FisheyeRegionReader::defaultSubviews_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("views");
    QTest::newRow("region") << 0 << "0:500,500,25";
    QTest::newRow("panorama") << 1 << "1:500,250,25";
    // Each view is centred in its half of a picture measured 0 to 1000 on both axes, at 250 and
    // 750 down.
    QTest::newRow("double panorama") << 2 << "6:500,250,25;6:500,750,25";
    QTest::newRow("triple view") << 3 << "5:250,250,25;5:750,250,25;6:500,750,25";
    QTest::newRow("quad view") << 4 << "5:250,250,25;5:750,250,25;5:250,750,25;5:750,750,25";
    QTest::newRow("out of range") << 5 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_FisheyeRegionReader::defaultSubviews()
{
    QFETCH(int, type);
    QFETCH(QString, views);
    const QList<FisheyeSubregionInfo> defaults = FisheyeRegionReader::DefaultSubviews(type);
    QCOMPARE(Describe(defaults), views);
    // The list must fit its type exactly when it isn't empty, so for 5 and -1 even an empty list
    // has to be rejected.
    QCOMPARE(FisheyeRegionReader::FitsType(type, defaults), !views.isEmpty());
}

void tst_FisheyeRegionReader::regions_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("views");  // as drawn: "" for nothing
    // Counts whole regions, not sub-views, as reported through the second argument of Read.
    QTest::addColumn<int>("refused");

    // Zoom 32.9 is cut to 32, a missing or non-numeric zoom becomes 25, and 0 stays 0 instead of
    // counting as missing. Position 1000 is still accepted.
    QTest::newRow("quad view") << QByteArray(R"([{"id": 4, "name": "Quad", "type": 4, "regions": [
        {"type": 5, "posX": 10, "posY": 20, "zoom": 32.9}, {"type": 5, "posX": 5, "posY": 6},
        {"type": 5, "posX": 1000, "posY": 0, "zoom": 0}, {"type": 5, "posX": 7, "posY": 8, "zoom": "x"}]}])")
        << 4 << "Quad" << 4 << "5:10,20,32;5:5,6,25;5:1000,0,0;5:7,8,25" << 0;
    // The single view is kept as it is: the list isn't filled up to the three defaults of type 3.
    QTest::newRow("fewer sub-views than the type has") << QByteArray(R"([{"id": 2, "name": "Half", "type": 3,
        "regions": [{"type": 5, "posX": 250, "posY": 250, "zoom": 25}]}])") << 2 << "Half" << 3 << "5:250,250,25" << 0;
    // A refused region keeps its id, name and even the bad type; only its sub-views are emptied.
    QTest::newRow("type out of range") << QByteArray(R"([{"id": 1, "name": "A", "type": 9,
        "regions": [{"type": 0, "posX": 500, "posY": 500}]}])") << 1 << "A" << 9 << "" << 1;
    QTest::newRow("negative type") << QByteArray(R"([{"id": 1, "name": "A", "type": -1, "regions": []}])")
                                   << 1 << "A" << -1 << "" << 1;
    QTest::newRow("sub-view of another type") << QByteArray(R"([{"id": 1, "name": "A", "type": 1,
        "regions": [{"type": 5, "posX": 500, "posY": 500}]}])") << 1 << "A" << 1 << "" << 1;
    // Type 0 takes one sub-view, and a second one empties the list instead of being cut off.
    QTest::newRow("too many sub-views") << QByteArray(R"([{"id": 1, "name": "A", "type": 0,
        "regions": [{"type": 0}, {"type": 0}]}])") << 1 << "A" << 0 << "" << 1;
    // One past the highest position that the quad view row accepts.
    QTest::newRow("position off the picture") << QByteArray(R"([{"id": 1, "name": "A", "type": 0,
        "regions": [{"type": 0, "posX": 1001, "posY": 5}]}])") << 1 << "A" << 0 << "" << 1;
    // Valid JSON, but JsonCpp can't convert such a double to an int, so the range has to be
    // checked before the conversion.
    QTest::newRow("zoom beyond an integer") << QByteArray(R"([{"id": 1, "name": "A", "type": 0,
        "regions": [{"type": 0, "posX": 1, "posY": 5, "zoom": 1e300}]}])") << 1 << "A" << 0 << "" << 1;
    QTest::newRow("negative zoom") << QByteArray(R"([{"id": 1, "name": "A", "type": 0,
        "regions": [{"type": 0, "zoom": -3}]}])") << 1 << "A" << 0 << "" << 1;
    QTest::newRow("sub-view no object") << QByteArray(R"([{"id": 1, "name": "A", "type": 0, "regions": [7]}])")
                                        << 1 << "A" << 0 << "" << 1;
    // The string "4" isn't converted: id, name and type fall back to -1, "" and 0, and the region
    // isn't counted as refused.
    QTest::newRow("members of other types") << QByteArray(R"([{"id": "7", "name": 5, "type": "4", "regions": {}}])")
                                            << -1 << "" << 0 << "" << 0;
    // An entry that is no object still takes up a row, with the same fallback values.
    QTest::newRow("no object") << QByteArray(R"([3])") << -1 << "" << 0 << "" << 0;
}

void tst_FisheyeRegionReader::regions()
{
    QFETCH(QByteArray, list);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, views);
    QFETCH(int, refused);
    // No row expects -1, so the last check fails if Read leaves the count unwritten.
    int dropped = -1;
    const QList<FisheyeRegionInfo> regions = FisheyeRegionReader::Read(Parse(list), &dropped);
    // QCOMPARE returns from the slot on failure, so first() is never called on an empty list.
    QCOMPARE(regions.size(), 1);
    QCOMPARE(regions.first().id, id);
    QCOMPARE(regions.first().name, name);
    QCOMPARE(regions.first().type, type);
    QCOMPARE(Describe(regions.first().subregions), views);
    QCOMPARE(dropped, refused);
}

void tst_FisheyeRegionReader::tooManyRegions()
{
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < FisheyeRegionReader::kMaxRegions + 5; ++i) {
        Json::Value region;
        region["id"] = i + 1;
        region["name"] = "R" + std::to_string(i + 1);
        // No "regions" member is set, and the count of exactly 5 below shows that this alone
        // doesn't get a region refused.
        region["type"] = 0;
        list.append(region);
    }
    int dropped = 0;
    const QList<FisheyeRegionInfo> regions = FisheyeRegionReader::Read(list, &dropped);
    QCOMPARE(regions.size(), FisheyeRegionReader::kMaxRegions);
    // Ids start at 1, so this id in last place shows that the surplus is cut from the end of the
    // list.
    QCOMPARE(regions.last().id, FisheyeRegionReader::kMaxRegions);
    QCOMPARE(dropped, 5);
    // A value that is no array gives no rows at all, and the count argument may be left out.
    QVERIFY(FisheyeRegionReader::Read(Json::Value("x")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_FisheyeRegionReader)
#include "tst_FisheyeRegionReader.moc"
