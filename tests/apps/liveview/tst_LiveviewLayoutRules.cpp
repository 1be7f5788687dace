// The rules by which the live view chooses, steps through and refreshes its layouts: the layout
// a window opens on and the one a refreshed list shows again, a sequence's members and its next
// step, the layout displayed, where an alert layout turns on an alert, how a refreshed list keeps
// the window's own copies, where alert events are written, and how many pooled cells stay.
#include <QtTest>

#include "apps/liveview/LiveviewLayoutRules.h"
#include "core/VTRYJson.h"

namespace LiveviewLayoutRulesTest {

// Checks the LiveviewLayoutRules functions with plain numbers and JSON written in the source, so
// no window or server is involved. Most tests come as a pair: the _data method fills a table, and
// Qt Test then runs the method of the same name once per row, which fetches the columns by name
// and compares one result. The two tests without a table work on a JSON value that the rule
// changes in place, so they look at several parts of it afterwards. Inputs come from the small
// helpers of the namespace, and the tests share no state, so their order does not matter.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The automatic layout 0, grids 5 (the default) and 7, sequence 2, a layout of no type 3, alert
// layout 4.
Json::Value List()
{
    // No entry has id 9: the tables use 9 as a layout that is gone, so adding one here would
    // change what those rows check.
    return Parse(R"([{"id":0,"name":"Auto","type":16},
                     {"id":5,"name":"Five","type":4,"isDefault":true},
                     {"id":7,"name":"Seven","type":9},
                     {"id":2,"name":"Tour","type":0},
                     {"id":3,"name":"None","type":-1},
                     {"id":4,"name":"Alarm","type":-3}])");
}

// "c3" camera 3, "i5:2" I/O module 5 port 2.
ItemIdentifier Item(const QString &name)
{
    // Dropping the kind letter and splitting at the colon turns "i5:2" into "5" and "2", so id 5
    // and port 2.
    const QStringList parts = name.mid(1).split(QLatin1Char(':'));
    ItemIdentifier item(name.startsWith(QLatin1Char('c')) ? LAYOUT_ITEM_CAMERA : LAYOUT_ITEM_IOMODULE,
                        parts.value(0).toInt(), 0);
    // Without a colon there is no second part; value(1) then gives an empty string, which toInt()
    // reads as port 0.
    item.SetDIPortIdx(parts.value(1).toInt());
    return item;
}

QSet<ItemIdentifier> Items(const QStringList &names)
{
    QSet<ItemIdentifier> items;
    for (const QString &name : names) {
        items.insert(Item(name));
    }
    return items;
}

// Keeps order and duplicates, so that a comparison also catches a moved or repeated layout. An
// entry without an id shows up as -1.
QList<int> Ids(const Json::Value &list)
{
    QList<int> ids;
    for (const Json::Value &layout : list) {
        ids << JsonIn(layout, "id", -1);
    }
    return ids;
}

}  // namespace LiveviewLayoutRulesTest

using namespace LiveviewLayoutRulesTest;

// A slot and its _data partner are matched by name alone, and the strings given to addColumn must
// equal the variable names in QFETCH. Rename them together.
class TestLiveviewLayoutRules : public QObject
{
    Q_OBJECT
private slots:
    void openingLayout_data();
    void openingLayout();
    void reappliedLayout_data();
    void reappliedLayout();
    void memberLayouts_data();
    void memberLayouts();
    void nextSeqPos_data();
    void nextSeqPos();
    void displayLayout_data();
    void displayLayout();
    void alertStep_data();
    void alertStep();
    void keepOwnCopies();
    void writeAlertEvents();
    void poolKeeps_data();
    void poolKeeps();
};

void TestLiveviewLayoutRules::openingLayout_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<int>("restored");
    QTest::addColumn<int>("opening");
    QTest::newRow("restored layout still there") << QString() << true << 7 << 7;
    // Id 0 is a real layout, so a restored 0 must not be taken for "nothing restored"; that would
    // open 5 here.
    QTest::newRow("restored automatic layout") << QString() << true << 0 << 0;
    QTest::newRow("restored layout gone: the default") << QString() << true << 9 << 5;
    // Layout 7 is in the list, yet without the pending flag the restored id does not count.
    QTest::newRow("nothing restored: the default") << QString() << false << 7 << 5;
    QTest::newRow("no restored id") << QString() << true << -1 << 5;
    QTest::newRow("no default: the automatic layout")
        << R"([{"id":0},{"id":7}])" << false << -1 << 0;
    QTest::newRow("two marked default: the last")
        << R"([{"id":0},{"id":7,"isDefault":true},{"id":8,"isDefault":true}])" << false << -1 << 8;
    // The text "yes" is not read as true; if it were, 7 would open instead of 0.
    QTest::newRow("a mark of another type is none")
        << R"([{"id":0},{"id":7,"isDefault":"yes"}])" << false << -1 << 0;
    // The object carries the very id that is restored, but it is not an array of layouts, so the
    // result falls back to 0.
    QTest::newRow("no list") << R"({"id":7})" << true << 7 << 0;
}

void TestLiveviewLayoutRules::openingLayout()
{
    QFETCH(QString, list);
    QFETCH(bool, pending);
    QFETCH(int, restored);
    QFETCH(int, opening);
    // A row without a list of its own runs against List(). The bytes from toUtf8() live until the
    // end of this statement, so the pointer must be used within it and not stored.
    const Json::Value layouts = list.isEmpty() ? List() : Parse(list.toUtf8().constData());
    QCOMPARE(LiveviewLayoutRules::OpeningLayoutId(layouts, pending, restored), opening);
}

void TestLiveviewLayoutRules::reappliedLayout_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("shown");
    QTest::newRow("current layout kept") << 7 << 7;
    QTest::newRow("automatic layout kept") << 0 << 0;
    // Unlike the opening choice there is no pending flag here: the current id is kept if the list
    // still has it, otherwise the default 5 is shown.
    QTest::newRow("current layout deleted") << 9 << 5;
    QTest::newRow("none shown yet") << -1 << 5;
}

void TestLiveviewLayoutRules::reappliedLayout()
{
    QFETCH(int, current);
    QFETCH(int, shown);
    QCOMPARE(LiveviewLayoutRules::ReappliedLayoutId(List(), current), shown);
}

void TestLiveviewLayoutRules::memberLayouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<QStringList>("names");
    // The list holds these three as 0, 5, 7, so the result proves that the order is taken from the
    // channels.
    QTest::newRow("in channel order") << R"({"Channels":[{"id":7},{"id":0},{"id":5}]})" << QList<int>{7, 0, 5}
                                      << QStringList{"Seven", "Auto", "Five"};
    // A repeated layout keeps its first place: 7, 5, 7 gives 7, 5.
    QTest::newRow("each once") << R"({"Channels":[{"id":7},{"id":5},{"id":7}]})" << QList<int>{7, 5}
                               << QStringList{"Seven", "Five"};
    // Layout 2 has type 0 and layout 3 type -1, and both drop out. Layout 4 stays with type -3, so
    // a negative type alone does not exclude a layout.
    QTest::newRow("no sequence, no layout of no type")
        << R"({"Channels":[{"id":2},{"id":3},{"id":4}]})" << QList<int>{4} << QStringList{"Alarm"};
    QTest::newRow("layouts the list lacks") << R"({"Channels":[{"id":9},{"id":-1},{"id":7}]})" << QList<int>{7}
                                            << QStringList{"Seven"};
    QTest::newRow("an id of another type") << R"({"Channels":[{"id":"7"},{"id":5}]})" << QList<int>{5}
                                           << QStringList{"Five"};
    QTest::newRow("channels no list") << R"({"Channels":{"id":7}})" << QList<int>{} << QStringList{};
}

void TestLiveviewLayoutRules::memberLayouts()
{
    QFETCH(QString, layout);
    QFETCH(QList<int>, members);
    QFETCH(QStringList, names);
    QList<int> gotIds;
    QStringList gotNames;
    for (const auto &member : LiveviewLayoutRules::MemberLayouts(List(), Parse(layout.toUtf8().constData()))) {
        gotIds << member.first;
        gotNames << member.second;
    }
    QCOMPARE(gotIds, members);
    QCOMPARE(gotNames, names);
}

void TestLiveviewLayoutRules::nextSeqPos_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("next");
    QTest::newRow("first step") << -1 << 3 << 0;
    QTest::newRow("next step") << 0 << 3 << 1;
    // Position 2 is the last of 3 members; 2 + 1 reaches the count and wraps to 0.
    QTest::newRow("after the last, the first") << 2 << 3 << 0;
    QTest::newRow("one member stays") << 0 << 1 << 0;
    QTest::newRow("a position past a shrunk list") << 5 << 3 << 0;
}

void TestLiveviewLayoutRules::nextSeqPos()
{
    QFETCH(int, pos);
    QFETCH(int, count);
    QFETCH(int, next);
    QCOMPARE(LiveviewLayoutRules::NextSeqPos(pos, count), next);
}

// The members are 10, 20 and 30 and the layout itself is 99, so the result tells which way was
// taken. Rows also set the position that does not apply: in the first, sequence position 1 gives
// 20, while using alert position 2 would give 30.
void TestLiveviewLayoutRules::displayLayout_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("seqPos");
    QTest::addColumn<int>("alertPos");
    QTest::addColumn<int>("displayed");
    QTest::newRow("sequence step") << 0 << 1 << 2 << 20;
    QTest::newRow("sequence before its first step") << 0 << -1 << 2 << 99;
    // Position 3 is one past the last of the three members, so the layout's own id comes back
    // instead of a read beyond the list.
    QTest::newRow("sequence past its members") << 0 << 3 << 0 << 99;
    QTest::newRow("alert layout member") << -3 << 0 << 2 << 30;
    QTest::newRow("alert layout without member") << -3 << 1 << -1 << 99;
    QTest::newRow("a grid shows itself") << 4 << 1 << 2 << 99;
}

void TestLiveviewLayoutRules::displayLayout()
{
    QFETCH(int, type);
    QFETCH(int, seqPos);
    QFETCH(int, alertPos);
    QFETCH(int, displayed);
    QCOMPARE(LiveviewLayoutRules::DisplayLayoutId(type, 99, {10, 20, 30}, seqPos, alertPos), displayed);
}

void TestLiveviewLayoutRules::alertStep_data()
{
    QTest::addColumn<QStringList>("alerting");
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("cur");
    QTest::addColumn<int>("displayed");
    // The kind travels as an int, so the enum needs no metatype registration to be a table column.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pos");
    // Members 10 (camera 1), 20 (I/O module 5, every port), 30 (I/O module 6 port 2, camera 1).
    QTest::newRow("nothing of the members") << QStringList{"c9"} << 0 << 0 << 10 << int(LiveviewAlertStep::STAY) << -1;
    QTest::newRow("the resting member") << QStringList{"c1"} << 0 << 0 << 10 << int(LiveviewAlertStep::STAY) << 0;
    // Member 20 is listed with port 0, which matches an alert on port 3 as well.
    QTest::newRow("another member shows") << QStringList{"i5:3"} << 0 << 0 << 10 << int(LiveviewAlertStep::SHOW)
                                          << 1;
    QTest::newRow("another port of a one-port member") << QStringList{"i6:1"} << 0 << 0 << 10
                                                       << int(LiveviewAlertStep::STAY) << -1;
    QTest::newRow("that port") << QStringList{"i6:2"} << 0 << 0 << 10 << int(LiveviewAlertStep::SHOW) << 2;
    // Camera 1 is also in layout 30, which is on display, but the search goes by member order and
    // finds 10 first, so the window moves to position 0.
    QTest::newRow("the first member holding it") << QStringList{"c1"} << 2 << 2 << 30 << int(LiveviewAlertStep::SHOW)
                                                 << 0;
    QTest::newRow("away, on the member shown") << QStringList{"i5:1"} << 0 << 1 << 20 << int(LiveviewAlertStep::HOLD)
                                               << 1;
    // Home 0 and current 1 mean the window has already left its resting member. An alert elsewhere
    // is then reported as pending, not shown at once.
    QTest::newRow("away, on another member") << QStringList{"i6:2"} << 0 << 1 << 20 << int(LiveviewAlertStep::PEND)
                                             << 2;
    // The same alert on the resting member gives STAY when the window rests there; while away it
    // is pending with position 0.
    QTest::newRow("away, on the resting member") << QStringList{"c1"} << 0 << 1 << 20
                                                 << int(LiveviewAlertStep::PEND) << 0;
}

void TestLiveviewLayoutRules::alertStep()
{
    QFETCH(QStringList, alerting);
    QFETCH(int, home);
    QFETCH(int, cur);
    QFETCH(int, displayed);
    QFETCH(int, kind);
    QFETCH(int, pos);
    QMap<int, QSet<ItemIdentifier>> items;
    items.insert(10, Items({"c1"}));
    items.insert(20, Items({"i5:0"}));
    items.insert(30, Items({"i6:2", "c1"}));
    const LiveviewAlertStep step =
        LiveviewLayoutRules::AlertStep({10, 20, 30}, items, Items(alerting), home, cur, displayed);
    QCOMPARE(int(step.kind), kind);
    // The position is compared only when the step is not STAY, so the values in the STAY rows are
    // not checked.
    if (kind != int(LiveviewAlertStep::STAY)) {
        QCOMPARE(step.pos, pos);
    }
    // Without members nothing moves.
    QCOMPARE(int(LiveviewLayoutRules::AlertStep({}, items, Items(alerting), home, cur, displayed).kind),
             int(LiveviewAlertStep::STAY));
}

void TestLiveviewLayoutRules::keepOwnCopies()
{
    // The "from" member marks the origin of each entry, so the checks can tell which of two copies
    // with the same id survived.
    Json::Value own = Parse(R"([{"id":1,"from":"own"},{"id":2,"from":"own"},{"id":4,"from":"own"}])");
    Json::Value fresh = Parse(R"([{"id":2,"from":"store"},{"id":1,"from":"store"},{"id":3,"from":"store"},
                                  {"id":1,"from":"store again"}])");
    LiveviewLayoutRules::KeepOwnCopies(fresh, own, {2});
    // The store's order and members; layout 1, not reported as modified, keeps the window's copy
    // (once), layout 2 was modified and layout 3 is new. Layout 4 is gone.
    QCOMPARE(Ids(fresh), (QList<int>{2, 1, 3, 1}));
    QCOMPARE(QString::fromStdString(JsonIn(fresh[0u], "from", "")), QStringLiteral("store"));
    QCOMPARE(QString::fromStdString(JsonIn(fresh[1u], "from", "")), QStringLiteral("own"));
    QCOMPARE(QString::fromStdString(JsonIn(fresh[2u], "from", "")), QStringLiteral("store"));
    QCOMPARE(QString::fromStdString(JsonIn(fresh[3u], "from", "")), QStringLiteral("store again"));
    // A list the store hands over that is none is left alone.
    Json::Value none = Parse(R"({"id":1})");
    // Layout 1 has an own copy and is not reported as modified, so only the missing array form
    // keeps it from being replaced.
    LiveviewLayoutRules::KeepOwnCopies(none, own, {});
    QCOMPARE(JsonIn(none, "id", -1), 1);
}

void TestLiveviewLayoutRules::writeAlertEvents()
{
    Json::Value layout = Parse(R"({"Channels":[{"id":4},{"id":4},{"id":5},{"id":6}]})");
    LiveviewLayoutRules::WriteAlertEvents(
        layout, Parse(R"({"camList":[{"id":4,"checkEvents":[1,2]},{"id":6},{"id":9,"checkEvents":[3]}]})"));
    const Json::Value &channels = layout["Channels"];
    // The first channel of the camera only; a camera without events clears them.
    QCOMPARE(channels[0u]["alertEvents"].size(), 2u);
    QVERIFY(!channels[1u].isMember("alertEvents"));
    QVERIFY(!channels[2u].isMember("alertEvents"));
    // Both checks are needed: reading an absent member of a const value also yields null, so
    // isNull() alone could not tell a cleared channel from an untouched one.
    QVERIFY(channels[3u].isMember("alertEvents"));
    QVERIFY(channels[3u]["alertEvents"].isNull());
    // Hostile forms change nothing.
    const Json::Value before = layout;
    // Camera 5 matches the third channel, which has no events yet, so a write from this malformed
    // list would show up against the copy taken before.
    LiveviewLayoutRules::WriteAlertEvents(layout, Parse(R"({"camList":{"id":5,"checkEvents":[1]}})"));
    Json::Value flat = Parse(R"({"Channels":{"id":5}})");
    LiveviewLayoutRules::WriteAlertEvents(flat, Parse(R"({"camList":[{"id":5,"checkEvents":[1]}]})"));
    QCOMPARE(layout, before);
    QVERIFY(!flat["Channels"].isMember("alertEvents"));
}

void TestLiveviewLayoutRules::poolKeeps_data()
{
    QTest::addColumn<int>("spares");
    QTest::addColumn<QList<int>>("keeps");
    // Pooled: 10 camera cells (kind 1), 10 e-map cells (kind 3), 2 door cells (kind 5); the
    // layout takes 4, 2 and none.
    QTest::newRow("no spares") << 0 << QList<int>{4, 2, 0};
    // Kind 1 has 10 - 4 = 6 cells beyond the layout's need; the 5 spares all go there, giving 9,
    // and kind 3 keeps just its 2.
    QTest::newRow("the budget goes to the first kind") << 5 << QList<int>{9, 2, 0};
    // Kind 1 uses 6 of the 9 spares to keep all 10, the remaining 3 raise kind 3 from 2 to 5, and
    // nothing is left for kind 5.
    QTest::newRow("shared over the kinds in order") << 9 << QList<int>{10, 5, 0};
    // Only 6 + 8 + 2 = 16 spares can be used; a kind does not keep more than is pooled.
    QTest::newRow("room for all") << 30 << QList<int>{10, 10, 2};
}

void TestLiveviewLayoutRules::poolKeeps()
{
    QFETCH(int, spares);
    QFETCH(QList<int>, keeps);
    const QMap<int, int> pooled{{1, 10}, {3, 10}, {5, 2}};
    // Kind 5 is absent, which counts as none taken.
    const QMap<int, int> taken{{1, 4}, {3, 2}};
    const QMap<int, int> got = LiveviewLayoutRules::PoolKeeps(pooled, taken, spares);
    // QMap returns values in ascending key order, which matches the columns to kinds 1, 3 and 5. A
    // kind that keeps nothing still needs its entry with 0, or the lists would differ in length.
    QCOMPARE(got.values(), keeps);
}

// Runs with a QCoreApplication only, so a test added here cannot create widgets.
QTEST_GUILESS_MAIN(TestLiveviewLayoutRules)
#include "tst_LiveviewLayoutRules.moc"
