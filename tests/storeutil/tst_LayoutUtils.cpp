// The layout model's rules: the layout JSON read in the server's form and written in the save
// form, the cells of every layout type under "MAX_LAYOUT", flat and rectangle forms, camera
// groups expanded into channels, orderings, type support, item-type conversions, device-type
// maps, playable states and channels completed from the source store.
#include <QtTest>

#include "core/VTRYJson.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSortInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/LiveviewUtils.h"
#include "storeutil/SourceStoreBridge.h"

namespace {

// Yields only the value. No parse failure is reported here, so a malformed literal in a test shows
// up later as a failed comparison on its fields.
Json::Value ParseJson(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Fisheye rules of the test: region type 7 never fits, every other region fits.
class RegionRules : public SourceStoreBridge
{
public:
    // The first argument is ignored: the answer depends on the region type alone. Region 2 of
    // camera 5, set up in initTestCase, has type 7 and is therefore the one that gets dropped.
    bool IsRegionSupported(int, int regionType) const override { return regionType != 7; }
};

// Changes session state that every test shares. init() puts it back to 100, so a test may lower it
// without cleaning up afterwards.
void SetMaxLayout(int max)
{
    GlobalStore::GetSession()->SetVarData(QStringLiteral("MAX_LAYOUT"), max);
}

// Comparing the written text checks the order of the cells and all four numbers of each cell in a
// single QCOMPARE.
QString CellsText(const Json::Value &cells)
{
    return QString::fromStdString(VTRYJson::Write(cells, true));
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and feeds each test from the slot
// of the same name ending in _data. The global stores are filled once and shared by all tests, so
// a test that changes them must restore whatever init() does not reset.
class TestLayoutUtils : public QObject
{
    Q_OBJECT
private:
    // Installed by address, so it has to live until cleanupTestCase installs nullptr. As a member
    // it lasts as long as the test object.
    RegionRules m_rules;

private slots:
    // Runs once, before the first test. The ids and states stored here are the expected values of
    // readChannels, groupExpansion and channelsFromStores, so changing one means changing those
    // tests too.
    void initTestCase()
    {
        SourceStoreBridge::Install(&m_rules);
        // A signed-in desktop client is never in the decoder device's stand-alone mode.
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
        // Camera 4 belongs to server 3, where its id is 1001. That gap between the local id and
        // the id on the recording server is what the group tests look for.
        Json::Value cams;
        cams["cameras"] = ParseJson(R"([
            {"id": 1, "name": "Lobby", "camStatus": 1, "deviceType": 1, "isStatusUnrecognized": false,
             "ownerCrvId": 0, "camIdOnRecServer": 1},
            {"id": 4, "name": "Dock", "camStatus": 2, "deviceType": 1, "isStatusUnrecognized": false,
             "ownerCrvId": 3, "camIdOnRecServer": 1001}])");
        GlobalStore::GetSrcList()->UpdateCamList(cams, true);
        // 150 members, more than the 100 channels a group may expand to, so that groupExpansion
        // can see the list being cut.
        Json::Value members(Json::arrayValue);
        for (int i = 0; i < 150; ++i) {
            Json::Value m;
            m["id"] = 1000 + i;
            m["name"] = "Member";
            m["status"] = 1;
            members.append(m);
        }
        // Group 1 mixes a camera of this host with one owned by server 3, which covers both ways
        // of filling in the ids of a member.
        Json::Value groups;
        groups["data"] = ParseJson(R"([
            {"id": 1, "crvId": 0, "name": "Entrances", "privilege": 3,
             "camList": [{"id": 1, "name": "Lobby", "status": 1},
                         {"id": 4, "crvId": 3, "camIdOnRecServer": 1001, "name": "Dock", "status": 2}]}])");
        Json::Value big;
        big["id"] = 2;
        big["crvId"] = 0;
        big["name"] = "Big";
        big["privilege"] = 3;
        big["camList"] = members;
        groups["data"].append(big);
        GlobalStore::GetSrcList()->UpdateCamGroup(groups, true);
        // Regions of camera 5 on server 0: id 2 has type 7, which RegionRules refuses, and id 3
        // has type 4, which it accepts. Channels carry only the region id, so the type has to be
        // looked up here.
        GlobalStore::GetCamExtraCfg()->InsertRegion(0, 5, ParseJson(R"([{"id": 2, "type": 7}, {"id": 3, "type": 4}])"));
    }
    // Takes the pointer to m_rules out of the bridge before the test object, and the rules with
    // it, is destroyed.
    void cleanupTestCase() { SourceStoreBridge::Install(nullptr); }
    // Qt Test calls this before every test and every data row, so a small limit set by one row
    // does not reach the next.
    void init() { SetMaxLayout(100); }

    // A cell is [x, y, width, height] in grid units, not pixels. The position of a cell in the
    // list is its channel index, so the order matters as much as the geometry.
    void cellLists_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("cells");
        QTest::newRow("one") << 1 << "[[0,0,1,1]]";
        QTest::newRow("four, row by row") << 4 << "[[0,0,1,1],[1,0,1,1],[0,1,1,1],[1,1,1,1]]";
        // One 2x2 cell and five single cells: 4 + 5 = 9 units, a full 3x3 grid. The small cells
        // follow row by row, first those beside the big cell, then those below it.
        QTest::newRow("six: big cell first")
            << 6 << "[[0,0,2,2],[2,0,1,1],[2,1,1,1],[0,2,1,1],[1,2,1,1],[2,2,1,1]]";
        // Types without a grid of their own, and unknown numbers, still give one cell that fills
        // the view. GetChannelCountByLayoutType answers -1 for the same types, so the two results
        // cannot be swapped for each other.
        QTest::newRow("sequence is one cell") << 0 << "[[0,0,1,1]]";
        QTest::newRow("alert is one cell") << -3 << "[[0,0,1,1]]";
        QTest::newRow("camera group is one cell") << -2 << "[[0,0,1,1]]";
        QTest::newRow("unknown is one cell") << 7 << "[[0,0,1,1]]";
    }
    void cellLists()
    {
        QFETCH(int, type);
        QFETCH(QString, cells);
        Json::Value list;
        const int count = LayoutUtils::GetLayoutChnPosList(type, list);
        QCOMPARE(CellsText(list), cells);
        QCOMPARE(count, static_cast<int>(list.size()));
    }

    // bigIndex is the index of the last cell that is two units wide, or -1 when there is none.
    // Layout 10 has big cells at 0 and 1, hence 1.
    void irregularBigCells_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("bigIndex");
        QTest::newRow("10: two big cells on top") << 10 << 10 << 1;
        QTest::newRow("13: big cell is channel 6") << 13 << 13 << 6;
        // The type number is not always the channel count: type 14 has 13 cells, one of 2x2 and
        // twelve single ones, 4 + 12 = 16 units.
        QTest::newRow("14: big cell is channel 0") << 14 << 13 << 0;
        QTest::newRow("100: ten by ten") << 100 << 100 << -1;
    }
    void irregularBigCells()
    {
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(int, bigIndex);
        Json::Value list;
        QCOMPARE(LayoutUtils::GetLayoutChnPosList(type, list), count);
        QCOMPARE(LayoutUtils::GetChannelCountByLayoutType(type), count);
        QList<QRect> rects;
        LayoutUtils::ConvertChnPostListToRectList(list, rects);
        int big = -1;
        // Searches from the end, so with two big cells the later one is found. For layout 10 this
        // shows that the second big cell comes right after the first.
        for (int i = rects.size() - 1; i >= 0; --i) {
            if (rects[i].width() == 2) {
                big = i;
                break;
            }
        }
        QCOMPARE(big, bigIndex);
        // Every unit of the square grid is covered exactly once.
        int area = 0;
        for (const QRect &r : rects) {
            area += r.width() * r.height();
        }
        // Types 10, 13 and 14 all divide a 4x4 grid. For type 10 the sum is 2 * 4 + 8 * 1 = 16.
        const int side = type == 100 ? 10 : 4;
        QCOMPARE(area, side * side);
    }

    // On the decoder device type 6 is three columns by two rows of equal cells, unlike the desktop
    // form with its big first cell. Both have six channels, so only the cell list tells them
    // apart.
    void decoderDeviceSix()
    {
        Json::Value list;
        QCOMPARE(LayoutUtils::GetLmxLayoutChnPosList(6, list), 6);
        QCOMPARE(CellsText(list), QStringLiteral("[[0,0,1,1],[1,0,1,1],[2,0,1,1],[0,1,1,1],[1,1,1,1],[2,1,1,1]]"));
        QCOMPARE(LayoutUtils::GetLmxLayoutChnPosList(4, list), 4);
    }

    // A count of -1 stands for a type without a fixed number of channels, for an unknown type, and
    // for a grid larger than MAX_LAYOUT.
    void channelCounts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("count");
        QTest::newRow("1") << 1 << 100 << 1;
        QTest::newRow("14 has 13") << 14 << 100 << 13;
        QTest::newRow("sequence") << 0 << 100 << -1;
        QTest::newRow("camera group") << -2 << 100 << -1;
        QTest::newRow("unknown 7") << 7 << 100 << -1;
        QTest::newRow("16 under 16") << 16 << 16 << 16;
        QTest::newRow("25 over 16") << 25 << 16 << -1;
        // The limit is held against the channel count, not the type number: 13 channels fit a
        // limit of 13 although the type is 14.
        QTest::newRow("14 (13) under 13") << 14 << 13 << 13;
    }
    void channelCounts()
    {
        QFETCH(int, type);
        QFETCH(int, max);
        QFETCH(int, count);
        SetMaxLayout(max);
        QCOMPARE(LayoutUtils::GetChannelCountByLayoutType(type), count);
    }

    // The flat form joins x, y, width and height of all rectangles with commas and puts nothing
    // else between rectangles, so a reader has to take the numbers in fours.
    void flatAndRectangleForms()
    {
        QCOMPARE(LayoutUtils::ConvertCustomRectListToStr({}), QString());
        QCOMPARE(LayoutUtils::ConvertCustomRectListToStr({QRect(0, 0, 2, 2)}), QStringLiteral("0,0,2,2"));
        Json::Value six;
        LayoutUtils::GetLayoutChnPosList(6, six);
        // Starts with one unrelated rectangle to show that the conversion leaves the list's
        // contents alone: 1 + 6 cells gives 7. A caller that wants only the new cells must pass an
        // empty list.
        QList<QRect> rects{QRect(9, 9, 1, 1)};
        LayoutUtils::ConvertChnPostListToRectList(six, rects);
        // Appended, not replaced.
        QCOMPARE(rects.size(), 7);
        QCOMPARE(LayoutUtils::ConvertCustomRectListToStr(rects.mid(1, 2)), QStringLiteral("0,0,2,2,2,0,1,1"));
        // A merged-away cell keeps its place as an empty rectangle; a cell of other types reads 0.
        QList<QRect> odd;
        // Each entry gives exactly one rectangle, even the bare 7, so later cells keep their
        // index. In the second entry "a" and true read as 0 while both 1s are kept, giving (0, 1,
        // 0, 1).
        LayoutUtils::ConvertChnPostListToRectList(ParseJson(R"([[0,0,0,0],["a",1,true,1],7])"), odd);
        QCOMPARE(odd, (QList<QRect>{QRect(0, 0, 0, 0), QRect(0, 1, 0, 1), QRect(0, 0, 0, 0)}));
        // Numbers no layout has (negative, or edges past the int range) read as 0.
        QList<QRect> huge;
        // x and width are dropped together when their sum leaves the int range, as 2147483647 +
        // 2147483647 does. The other axis is judged on its own, so y = 1 and height = 1 survive.
        LayoutUtils::ConvertChnPostListToRectList(ParseJson(R"([[2147483647,1,2147483647,1],[-5,2,-1,1]])"), huge);
        QCOMPARE(huge, (QList<QRect>{QRect(0, 1, 0, 1), QRect(0, 2, 0, 1)}));
    }

    // channelCount is not in the JSON. It follows from the type after reading, so sequences and
    // camera groups get -1.
    void readLayout_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("fixRatio");
        QTest::addColumn<int>("channelCount");
        QTest::newRow("no interval reads 10") << R"({"id": 5, "type": 4})" << 4 << 10 << false << false << 4;
        QTest::newRow("interval 0 reads 10") << R"({"type": 0, "interval": 0})" << 0 << 10 << false << false << -1;
        QTest::newRow("flags as bools") << R"({"type": 9, "interval": 3, "isDefault": true, "isFixAspectRatio": true})"
                                        << 9 << 3 << true << true << 9;
        // Flags are accepted as bools and as integers. MakeLayoutSaveParams writes them as
        // integers, so both forms have to be readable.
        QTest::newRow("flags as integers") << R"({"type": 9, "isDefault": 1, "isFixAspectRatio": 0})" << 9 << 10
                                           << true << false << 9;
        QTest::newRow("flags of other types are unset") << R"({"type": 9, "isDefault": "yes"})" << 9 << 10 << false
                                                         << false << 9;
        // A camGrpId of 0 overrides the type: the 16 is replaced by -2 and the channel count
        // becomes -1. With -1, which the save form writes for an ordinary grid, the type stays as
        // sent.
        QTest::newRow("camGrpId 0 makes a camera group") << R"({"type": 16, "camGrpId": 0})" << -2 << 10 << false
                                                          << false << -1;
        QTest::newRow("camGrpId -1 keeps the type") << R"({"type": 16, "camGrpId": -1})" << 16 << 10 << false
                                                     << false << 16;
    }
    void readLayout()
    {
        QFETCH(QString, json);
        QFETCH(int, type);
        QFETCH(int, interval);
        QFETCH(bool, isDefault);
        QFETCH(bool, fixRatio);
        QFETCH(int, channelCount);
        LayoutInfo info;
        // The temporary byte array lives until the end of the full expression, so the pointer from
        // constData() stays valid while ParseJson reads it.
        QVERIFY(LayoutUtils::ReadLayoutInfo(ParseJson(json.toUtf8().constData()), info));
        QCOMPARE(info.type, type);
        QCOMPARE(info.interval, interval);
        QCOMPARE(info.isDefault, isDefault);
        QCOMPARE(info.isFixAspectRatio, fixRatio);
        QCOMPARE(info.channelCount, channelCount);
    }

    // Six entries go in and five channels come out. The second is dropped for its region type, so
    // every later channel sits one index lower than in the JSON: the door is channels[1], not
    // channels[2].
    void readChannels()
    {
        LayoutInfo info;
        QVERIFY(LayoutUtils::ReadLayoutInfo(ParseJson(R"({
            "id": 8, "name": "Mixed", "type": 9,
            "customPosList": [[0, 0, 2, 2], [2, 0, 1, 1]],
            "Channels": [
              {"itemType": 0, "location": 0, "idOnHost": 5, "id": 5, "crvId": 0, "regionId": 3, "name": "Fisheye"},
              {"itemType": 0, "location": 1, "idOnHost": 5, "id": 5, "crvId": 0, "regionId": 2, "name": "Unfit"},
              {"itemType": 2, "location": 2, "itemId": 44, "idOnHost": 9, "crvId": 3, "crvName": "Far"},
              {"itemType": 7, "location": 3, "itemId": 71, "idOnHost": 2, "crvId": 3},
              {"itemType": 3, "location": 4, "idOnHost": 1,
               "grpCamList": [{"itemType": 0, "idOnHost": 1, "id": 1}, {"itemType": 0, "idOnHost": 5, "id": 5, "regionId": 2}]},
              "not a channel"
            ]})"),
                                            info));
        // The channel whose region does not fit its mount is dropped, so is the member.
        QCOMPARE(info.channels.size(), 5);
        const LayoutInfo::ChannelElement &fisheye = info.channels[0];
        // The JSON holds only regionId 3. The type 4 comes from the region table that initTestCase
        // filled for camera 5.
        QCOMPARE(fisheye.regionType, 4);
        QCOMPARE(fisheye.itemId, 5);
        // For a door the server id 3 moves to jsonServerId and crvId becomes 0, and the sent
        // crvName is not taken over. Code that needs the door's server must therefore not read
        // crvId.
        const LayoutInfo::ChannelElement &door = info.channels[1];
        QCOMPARE(door.itemType, 2);
        QCOMPARE(door.itemId, 44);
        QCOMPARE(door.crvId, 0);
        QCOMPARE(door.jsonServerId, 3);
        QVERIFY(door.crvName != QStringLiteral("Far"));
        // An analytics task, unlike the door, keeps crvId 3. Its id comes from itemId (71) and not
        // from idOnHost (2).
        const LayoutInfo::ChannelElement &task = info.channels[2];
        QCOMPARE(task.itemId, 71);
        QCOMPARE(task.crvId, 3);
        // Members pass the same region check as channels: camera 5 with region 2 goes, camera 1
        // stays.
        QCOMPARE(info.channels[3].members.size(), 1);
        // An entry that is not an object is kept as a channel of item type -1 rather than skipped,
        // so only an unfit region shortens the list.
        QCOMPARE(info.channels[4].itemType, -1);
        QCOMPARE(info.customRects, (QList<QRect>{QRect(0, 0, 2, 2), QRect(2, 0, 1, 1)}));
    }

    // Covers the save form of a grid, a camera group, a timeline sequence and the decoder device.
    // Each writes different keys, so a change for one application must leave the others' keys
    // alone.
    void saveForm()
    {
        LayoutInfo info;
        info.id = -1;
        info.name = QStringLiteral("Saved");
        info.type = 6;
        info.isDefault = true;
        info.customRects = {QRect(0, 0, 2, 2), QRect(0, 0, 0, 0)};
        LayoutInfo::ChannelElement cam;
        cam.itemId = 5;
        // Differs from itemId on purpose: the live view form is expected to send 5, the decoder
        // form 1005.
        cam.camId = 1005;
        cam.crvId = 3;
        cam.itemType = 0;
        cam.name = QStringLiteral("Lobby");
        info.channels << cam;
        const Json::Value p = LayoutUtils::MakeLayoutSaveParams(info, LAYOUT_APP_LIVEVIEW, 0);
        QVERIFY(p["isDefault"].isInt());
        QCOMPARE(p["isDefault"].asInt(), 1);
        QVERIFY(p["isFixAspectRatio"].isInt());
        QCOMPARE(p["isFixAspectRatio"].asInt(), 0);
        QCOMPARE(QString::fromStdString(p["customPosList"].asString()), QStringLiteral("0,0,2,2,0,0,0,0"));
        QCOMPARE(p["camList"][0u]["itemId"].asInt(), 5);
        QCOMPARE(p["camList"][0u]["camName"].asString(), std::string("Lobby"));
        // The interval was not set on this layout, yet 10 is written, the same value the reader
        // uses when the key is absent.
        QCOMPARE(p["interval"].asInt(), 10);
        QCOMPARE(p["camGrpId"].asInt(), -1);

        // Read back, the save form gives the same channels and cells.
        Json::Value server = p;
        // The two forms differ: the server sends cells as nested arrays and channels under
        // "Channels", while the save form has a flat string and "camList". With the channels left
        // empty, this read checks the cells and the default flag, which arrives as the integer 1.
        server["Channels"] = Json::Value(Json::arrayValue);
        server["customPosList"] = ParseJson("[[0,0,2,2],[0,0,0,0]]");
        LayoutInfo again;
        QVERIFY(LayoutUtils::ReadLayoutInfo(server, again));
        QCOMPARE(again.customRects, info.customRects);
        QCOMPARE(again.isDefault, true);

        // A camera group saves no channels even though the layout holds one, because its cameras
        // follow from the group id. Without custom rectangles the flat cell text is empty.
        LayoutInfo group;
        group.type = -2;
        group.channels << cam;
        const Json::Value g = LayoutUtils::MakeLayoutSaveParams(group, LAYOUT_APP_LIVEVIEW, 0);
        QCOMPARE(g["camList"].size(), 0u);
        QCOMPARE(g["camGrpId"].asInt(), 0);
        QCOMPARE(g["customPosList"].asString(), std::string());

        // In the timeline form the item id 12 goes out under both "id" and "camId", and the
        // interval is left out altogether instead of being sent with a default.
        LayoutInfo seq;
        seq.type = 0;
        LayoutInfo::ChannelElement member;
        member.itemType = 6;
        member.itemId = 12;
        seq.channels << member;
        const Json::Value s = LayoutUtils::MakeLayoutSaveParams(seq, LAYOUT_APP_TIMELINE, 0);
        QCOMPARE(s["camList"][0u]["id"].asInt(), 12);
        QCOMPARE(s["camList"][0u]["camId"].asInt(), 12);
        QVERIFY(!s.isMember("interval"));

        // The decoder form renames the type and list keys, sends camId as the id, and maps the
        // item type through its own numbering, where a camera is 1 instead of 0.
        const Json::Value lmx = LayoutUtils::MakeLayoutSaveParams(info, LAYOUT_APP_LMX, 0);
        QCOMPARE(lmx["layoutType"].asInt(), 6);
        QVERIFY(!lmx.isMember("type"));
        QCOMPARE(lmx["channelList"][0u]["id"].asInt(), 1005);
        QCOMPARE(lmx["channelList"][0u]["type"].asInt(), 1);
    }

    // The calls build on each other: every step starts with the channels the previous one left,
    // which shows that a group replaces the list instead of adding to it.
    void groupExpansion()
    {
        QList<LayoutInfo::ChannelElement> channels;
        LayoutInfo::ChannelElement old;
        old.itemId = 77;
        channels << old;
        // Group id 0 leaves the list untouched, so the old channel 77 is still there.
        LayoutUtils::UpdateGamGroup(0, channels);
        QCOMPARE(channels.size(), 1);
        LayoutUtils::UpdateGamGroup(1, channels);
        QCOMPARE(channels.size(), 2);
        QCOMPARE(channels[0].itemId, 1);
        QCOMPARE(channels[0].status, 1);
        // The member on server 3 is addressed by its id there, 1001, and not by its local id 4.
        // Its location stays 0 although it is the second channel, so expansion does not number the
        // cells.
        QCOMPARE(channels[1].crvId, 3);
        QCOMPARE(channels[1].itemId, 1001);
        QCOMPARE(channels[1].camId, 1001);
        QCOMPARE(channels[1].location, 0);
        // Group 2 has 150 members and is cut to 100 channels.
        LayoutUtils::UpdateGamGroup(2, channels);
        QCOMPARE(channels.size(), 100);
        // An id that no group has clears the list, unlike id 0, which means no change.
        LayoutUtils::UpdateGamGroup(42, channels);
        QVERIFY(channels.isEmpty());
    }

    // Both directions are given because a strict ordering must answer false both ways for equal
    // entries; sorting relies on that.
    void comboOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("aFirst");
        QTest::addColumn<bool>("bFirst");
        QTest::newRow("lower case first") << R"({"id": 1, "name": "Camera"})" << R"({"id": 2, "name": "camera"})"
                                          << false << true;
        QTest::newRow("same name by id") << R"({"id": 1, "name": "A"})" << R"({"id": 2, "name": "A"})" << true
                                         << false;
        // Plain character codes would put "Banana" first, as capitals come before small letters
        // there. Letters are compared without case first, and case decides only between names that
        // are otherwise the same.
        QTest::newRow("letters before case") << R"({"id": 9, "name": "apple"})" << R"({"id": 1, "name": "Banana"})"
                                             << true << false;
        QTest::newRow("equal") << R"({"id": 1, "name": "A"})" << R"({"id": 1, "name": "A"})" << false << false;
    }
    void comboOrder()
    {
        // The combo box sorts by name, ascending, as the layout store keeps it.
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, aFirst);
        QFETCH(bool, bFirst);
        const Json::Value ja = ParseJson(a.toUtf8().constData());
        const Json::Value jb = ParseJson(b.toUtf8().constData());
        QCOMPARE(LayoutUtils::LayoutCmbCompare(ja, jb), aFirst);
        QCOMPARE(LayoutUtils::LayoutCmbCompare(jb, ja), bFirst);
    }

    // The last argument selects ascending order. The sort data holds id, type and name, in that
    // order.
    void compareString()
    {
        LayoutUtils::LayoutSortData upper{1, 0, QStringLiteral("Camera")};
        LayoutUtils::LayoutSortData lower{2, 0, QStringLiteral("camera")};
        QVERIFY(LayoutUtils::CompareString(lower, upper, true));
        QVERIFY(!LayoutUtils::CompareString(upper, lower, true));
        QVERIFY(LayoutUtils::CompareString(upper, lower, false));
        // Same name as lower but id 3 instead of 2. The id breaks the tie and follows the
        // direction too: 2 comes first ascending, 3 comes first descending.
        LayoutUtils::LayoutSortData twin{3, 0, QStringLiteral("camera")};
        QVERIFY(LayoutUtils::CompareString(lower, twin, true));
        QVERIFY(LayoutUtils::CompareString(twin, lower, false));
        // Type key: groups (-2) before grids ascending.
        LayoutUtils::LayoutSortData group{9, -2, QStringLiteral("Z")};
        LayoutUtils::LayoutSortData grid{1, 4, QStringLiteral("A")};
        QVERIFY(LayoutUtils::LayoutCompare(group, grid, BORV_SORT_ROLE_TYPE, true));
        QVERIFY(!LayoutUtils::LayoutCompare(group, grid, BORV_SORT_ROLE_TYPE, false));
        // By id, descending: 9 comes before 1, whatever the types and names say.
        QVERIFY(LayoutUtils::LayoutCompare(group, grid, BORV_SORT_ROLE_ID, false));
        // Under role 1468 neither entry comes before the other, so the comparison treats them as
        // equal.
        QVERIFY(!LayoutUtils::LayoutCompare(grid, group, 1468, true));
        QVERIFY(!LayoutUtils::LayoutCompare(group, grid, 1468, true));
    }

    // allGrid lifts the MAX_LAYOUT limit but does not admit unknown types, as the row for 7 shows.
    // excludeLists turns away the sequence type, which is otherwise allowed.
    void typeSupport_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("allGrid");
        QTest::addColumn<bool>("excludeLists");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("supported");
        QTest::newRow("25 over MAX_LAYOUT 16") << 25 << false << false << 16 << false;
        QTest::newRow("25 for all grid types") << 25 << true << false << 16 << true;
        QTest::newRow("sequence excluded") << 0 << false << true << 100 << false;
        QTest::newRow("alert listed") << -3 << false << false << 100 << true;
        QTest::newRow("7 never") << 7 << true << false << 100 << false;
        QTest::newRow("14") << 14 << false << false << 100 << true;
    }
    void typeSupport()
    {
        QFETCH(int, type);
        QFETCH(bool, allGrid);
        QFETCH(bool, excludeLists);
        QFETCH(int, max);
        QFETCH(bool, supported);
        SetMaxLayout(max);
        QCOMPARE(LayoutUtils::IsLayoutTypeSupported(type, allGrid, excludeLists), supported);
    }

    // In stand-alone mode type 9 is refused even with allGrid set, so the mode outranks that flag.
    void standaloneDecoderOnlyFour()
    {
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(true);
        // Both answers are stored and the mode is switched back before anything is verified. A
        // failing QVERIFY returns at once, and init() does not reset the mode, so checking earlier
        // could leave it on for the tests that follow.
        const bool four = LayoutUtils::IsLayoutTypeSupported(4, false, false);
        const bool nine = LayoutUtils::IsLayoutTypeSupported(9, true, false);
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
        QVERIFY(four);
        QVERIFY(!nine);
    }

    // An item without a counterpart gives -1 for e-map items and device types but 0 for decoder
    // channels, where just cameras and e-maps have a type of their own.
    void conversions_data()
    {
        QTest::addColumn<int>("layoutItem");
        QTest::addColumn<int>("emapItem");
        QTest::addColumn<int>("lmx");
        QTest::addColumn<int>("deviceType");
        QTest::newRow("camera") << 0 << 0 << 1 << 1;
        QTest::newRow("e-map") << 1 << 1 << 2 << -1;
        QTest::newRow("door") << 2 << 2 << 0 << 32;
        QTest::newRow("camera group") << 3 << 10 << 0 << -1;
        QTest::newRow("I/O module") << 4 << 3 << 0 << 16;
        QTest::newRow("POS") << 5 << 4 << 0 << 256;
        QTest::newRow("layout") << 6 << 13 << 0 << -1;
        QTest::newRow("analytics task") << 7 << 14 << 0 << 1024;
        QTest::newRow("speaker") << 8 << 5 << 0 << 512;
        QTest::newRow("speaker group") << 9 << 6 << 0 << -1;
        QTest::newRow("other") << 11 << -1 << 0 << -1;
    }
    void conversions()
    {
        QFETCH(int, layoutItem);
        QFETCH(int, emapItem);
        QFETCH(int, lmx);
        QFETCH(int, deviceType);
        QCOMPARE(LayoutUtils::LayoutItemType2EmapItemType(layoutItem), emapItem);
        // The way back is checked only where a counterpart exists. -1 stands for no match and
        // could not lead back to one item type.
        if (emapItem >= 0) {
            QCOMPARE(LayoutUtils::EmapItemType2LayoutItemType(emapItem), layoutItem);
        }
        // Not reversed here, because most item types share the decoder value 0. backConversions
        // covers that direction.
        QCOMPARE(LayoutUtils::ConvertToLmxChannelType(layoutItem), lmx);
        QCOMPARE(LiveviewUtils::LayoutType2DeviceType(layoutItem), deviceType);
        if (deviceType > 0) {
            QCOMPARE(LiveviewUtils::DeviceType2LayoutType(deviceType), layoutItem);
        }
    }

    // Some mappings lose information: device types 1, 4 and 8 all become item type 0, while item
    // type 0 always gives device type 1. Converting there and back can therefore change a device
    // type.
    void backConversions()
    {
        QCOMPARE(LayoutUtils::EmapItemType2LayoutItemType(11), -1);
        QCOMPARE(LayoutUtils::EmapItemType2LayoutItemType(12), -1);
        QCOMPARE(LayoutUtils::ConvertFromLmxChannelType(1), 0);
        QCOMPARE(LayoutUtils::ConvertFromLmxChannelType(2), 1);
        QCOMPARE(LayoutUtils::ConvertFromLmxChannelType(3), -1);
        QCOMPARE(LiveviewUtils::DeviceType2LayoutType(4), 0);
        QCOMPARE(LiveviewUtils::DeviceType2LayoutType(8), 0);
        QCOMPARE(LiveviewUtils::DeviceType2LayoutType(2), -2);
        QCOMPARE(LayoutUtils::GetDefaultSrcListMode(LAYOUT_APP_LIVEVIEW), 2);
        QCOMPARE(LayoutUtils::GetDefaultSrcListMode(LAYOUT_APP_TIMELINE), 3);
        QCOMPARE(LayoutUtils::GetDefaultSrcListMode(LAYOUT_APP_LMX), 5);
    }

    // Just the states 1 and 2 count as playable here. Unknown (0) and the negative states are
    // refused like disabled and deleted ones.
    void playableStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ready");
        QTest::newRow("normal") << 1 << true;
        QTest::newRow("recording") << 2 << true;
        QTest::newRow("disabled") << 5 << false;
        QTest::newRow("deleted") << 6 << false;
        QTest::newRow("gone") << -100 << false;
        QTest::newRow("unknown") << 0 << false;
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("-2") << -2 << false;
    }
    void playableStates()
    {
        QFETCH(int, status);
        QFETCH(bool, ready);
        QCOMPARE(LiveviewUtils::IsCamStatusReady(status), ready);
    }

    // Item types 4 and 6 have e-map counterparts in conversions_data but are not supported as live
    // view items, so a successful conversion does not mean that an item can be shown.
    void itemTypesAndRegions()
    {
        for (int t : {0, 1, 2, 3, 5, 7, 8, 9}) {
            QVERIFY(LiveviewUtils::IsLayoutItemTypeSupported(static_cast<LAYOUT_ITEM_TYPE>(t)));
        }
        for (int t : {4, 6, -1, -2, 10}) {
            QVERIFY(!LiveviewUtils::IsLayoutItemTypeSupported(static_cast<LAYOUT_ITEM_TYPE>(t)));
        }
        QVERIFY(LiveviewUtils::IsRegionSupported(99, -1));
        // Type 7 is refused by the installed RegionRules, which shows that the question reaches
        // the bridge.
        QVERIFY(!LiveviewUtils::IsRegionSupported(0, 7));
        QVERIFY(LayoutUtils::IsSequencableLayout(0));
        QVERIFY(LayoutUtils::IsSequencableLayout(-3));
        QVERIFY(!LayoutUtils::IsSequencableLayout(-2));
    }

    // The channel JSON is completed in place. Values from the stores win over those the server
    // sent, but only when the stores know the item.
    void channelsFromStores()
    {
        // The sent state 9 and device type 0 are deliberately wrong: camera 4 is stored with 2 and
        // 1, so the checks below can pass only if both are overwritten.
        Json::Value known = ParseJson(R"({"itemType": 0, "idOnHost": 4, "status": 9, "deviceType": 0})");
        LiveviewUtils::FillCamInfoByGblStore(known);
        QCOMPARE(known["status"].asInt(), 2);
        QCOMPARE(known["deviceType"].asInt(), 1);
        QVERIFY(known.isMember("stm_info"));

        // A camera the store lost keeps what the server sent.
        const Json::Value lostIn = ParseJson(R"({"itemType": 0, "idOnHost": 404, "status": 9})");
        // Works on a copy so that the whole value can be compared afterwards; an added key would
        // fail the test just like a changed one.
        Json::Value lost = lostIn;
        LiveviewUtils::FillCamInfoByGblStore(lost);
        QCOMPARE(lost, lostIn);

        // E-maps are not completed.
        const Json::Value emapIn = ParseJson(R"({"itemType": 1, "idOnHost": 4})");
        Json::Value emap = emapIn;
        LiveviewUtils::FillCamInfoByGblStore(emap);
        QCOMPARE(emap, emapIn);

        // The sent member 77 is not in group 1. It disappears because the member list is rebuilt
        // from the stored group, with camera 4 again given as id 1001 on server 3.
        Json::Value group = ParseJson(R"({"itemType": 3, "idOnHost": 1, "grpCamList": [{"idOnHost": 77}]})");
        LiveviewUtils::FillCamInfoByGblStore(group);
        QCOMPARE(group["grpCamList"].size(), 2u);
        QCOMPARE(group["grpCamList"][0u]["idOnHost"].asInt(), 1);
        QCOMPARE(group["grpCamList"][1u]["crvId"].asInt(), 3);
        QCOMPARE(group["grpCamList"][1u]["id"].asInt(), 1001);
        QCOMPARE(group["grpCamList"][1u]["status"].asInt(), 2);

        // An unknown group keeps the members the server sent, whereas UpdateGamGroup empties its
        // list in the same case.
        const Json::Value unknownIn = ParseJson(R"({"itemType": 3, "idOnHost": 42, "grpCamList": [{"idOnHost": 77}]})");
        Json::Value unknown = unknownIn;
        LiveviewUtils::FillCamInfoByGblStore(unknown);
        QCOMPARE(unknown, unknownIn);
    }
};

// Generates main(). The class is declared in a source file, so its generated .moc must be included
// below, after the class definition.
QTEST_MAIN(TestLayoutUtils)
#include "tst_LayoutUtils.moc"
