// The analytics task services of the widget kit: the type tables and their texts with and
// without the session's debug flag, bit-set helpers, task-to-camera status, percent texts and
// frame ids, the app window's task caches, the privilege refusal of the result recording lookup,
// the task and group caches on a clock the test moves (five-minute reload, push-driven reload,
// failed replies keeping the map) and the central task lookup.

#include <QApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/ManualVAClock.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/analytics/VAClock.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/category/QvaTaskCmsGetter.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

// Hands hand-written JSON to the analytics helpers and caches and compares what they report
// afterwards. Static helpers get parsed records directly, while the caches get them through their
// reply methods RefreshBack, ListBack and ListTaskBack, so a test decides when a reply comes and
// whether it failed. Small helpers turn enum lists and name pairs into plain values that compare
// easily. The session's variables, the web API manager and the clock instance are shared state:
// init clears the debug flag and the clock's pending calls before each test or row, and the clock
// is installed before the first test runs.
Json::Value J(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

QString S(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

// Writes each pair as "number:name", such as "3:Gate", in the order given, so one comparison
// checks ids, names and order. The number is filled in first, so a percent sign in a name cannot
// be taken for a placeholder.
QStringList Names(const QList<QPair<QString, int>> &pairs)
{
    QStringList names;
    for (const auto &pair : pairs) {
        names << QStringLiteral("%1:%2").arg(pair.second).arg(pair.first);
    }
    return names;
}

// Relies on the implicit conversion of unscoped enums to int; a list of a scoped enum would not
// compile here.
template <typename T>
QList<int> Ints(const QList<T> &values)
{
    QList<int> ints;
    for (T value : values) {
        ints << value;
    }
    return ints;
}

// Searches all widgets of the application, so a box is found whatever its parent is. Hidden boxes
// are passed over, and null means that none is on screen. With several visible boxes it returns
// whichever comes first in a list without a defined order, so a test should leave at most one.
BorvMsgWidget *ShownBox()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(widget);
        if (box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, takes each "_data" slot as the
// table of the test with the same name, and calls init before every single row.
class TestVATaskServices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // Installed before any cache exists, so that reload delays land in m_clock.calls and run
        // only when a test advances the clock.
        VAClock::SetInstance(&m_clock);
    }
    // The clock is a member of this object, so the global pointer to it is taken back before the
    // object goes away.
    void cleanupTestCase() { VAClock::SetInstance(nullptr); }
    void init()
    {
        // An invalid QVariant stands for a flag that was never set. Without this reset, the "flag
        // on" row of offeredTypes would leak into later tests.
        GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_QVA_DEBUG_MODE"), QVariant());
        // Drops calls left by caches of earlier tests, since taskCacheReloads checks the exact
        // number of pending calls.
        m_clock.calls.clear();
    }

    void analyzeTypes_data();
    void analyzeTypes();
    void offeredTypes_data();
    void offeredTypes();
    void bitSets();
    void taskStatus_data();
    void taskStatus();
    void percentAndFrames_data();
    void percentAndFrames();
    void appStores();
    void resultItem_data();
    void resultItem();
    void recordingLookupRefused_data();
    void recordingLookupRefused();
    void taskCacheReplies_data();
    void taskCacheReplies();
    void taskCacheReloads();
    void taskCacheLookups();
    void groupCache();
    void centralLookup();

private:
    ManualVAClock m_clock;
};

void TestVATaskServices::analyzeTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("people");
    QTest::newRow("0 object detection")
        << 0 << S(StrTable::video_analytics_object_detection) << 1 << 2 << false;
    // The four bits 1, 32, 64 and 1024 give the count 4, the most in this table. Types 4 and 5
    // share one mask, 32 | 256, and differ just in their names.
    QTest::newRow("1 deep motion") << 1 << S(StrTable::video_analytics_deep_motion_detection) << 4
                                   << (1 | 32 | 64 | 1024) << false;
    QTest::newRow("2 no-idle zone") << 2 << S(StrTable::smartsearch_search_type_loitering_detection) << 2
                                    << (2 | 256) << false;
    QTest::newRow("3 wall mount") << 3 << S(StrTable::video_analytics_people_counting_wall_mount) << 1 << 8
                                  << true;
    QTest::newRow("4 foreign object")
        << 4 << S(StrTable::smartsearch_search_type_foreign_object) << 2 << (32 | 256) << false;
    QTest::newRow("5 missing object")
        << 5 << S(StrTable::smartsearch_search_type_missing_object) << 2 << (32 | 256) << false;
    QTest::newRow("6 ceiling mount") << 6 << S(StrTable::video_analytics_people_counting_ceiling_mount) << 1
                                     << 8 << true;
    // 7 is a gap between known types: it must give the same unknown text, count 0 and empty mask
    // as 9 and -1, which lie outside the range.
    QTest::newRow("7 has no name") << 7 << S(StrTable::vtry_common_status_unknown) << 0 << 0 << false;
    QTest::newRow("8 intrusion") << 8 << S(StrTable::video_analytics_intrusion_detection) << 2 << (4 | 32)
                                 << false;
    QTest::newRow("9 unknown") << 9 << S(StrTable::vtry_common_status_unknown) << 0 << 0 << false;
    QTest::newRow("-1, a task without a type")
        << -1 << S(StrTable::vtry_common_status_unknown) << 0 << 0 << false;
}

// Every analyze type's name, parameter count and mask; the count is the mask's bit count.
void TestVATaskServices::analyzeTypes()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(int, mask);
    QFETCH(bool, people);
    QCOMPARE(VAUtils::AnalyticsType2Str(type), name);
    QCOMPARE(VAUtils::GetAnalyzeParameterCount(type), count);
    QCOMPARE(VAUtils::GetAnalyzeParameterFlag(type), mask);
    // Checks the table against itself: a row whose count and mask disagree fails here even if the
    // helpers return both as written.
    QCOMPARE(qPopulationCount(quint32(mask)), count);
    QCOMPARE(VAUtils::IsPeopleCountingType(type), people);
    QCOMPARE(VAUtils::IsMdType(type), type == 1);
}

void TestVATaskServices::offeredTypes_data()
{
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<QList<int>>("offered");
    QTest::newRow("no flag") << QVariant() << QList<int>{1, 8, 2, 6};
    QTest::newRow("flag off") << QVariant(false) << QList<int>{1, 8, 2, 6};
    QTest::newRow("flag on") << QVariant(true) << QList<int>{1, 8, 2, 6, 5, 4, 3};
    // QVariant would convert the text "true" to a true bool, so this row demands that the type of
    // the stored value is looked at and not just its conversion.
    QTest::newRow("a text is no flag") << QVariant(QStringLiteral("true")) << QList<int>{1, 8, 2, 6};
}

// The offered analyze types follow the session's debug flag; object detection never shows.
void TestVATaskServices::offeredTypes()
{
    QFETCH(QVariant, flag);
    QFETCH(QList<int>, offered);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("IS_QVA_DEBUG_MODE"), flag);
    QList<int> types;
    // The list is walked in its own order, because the order is part of what is compared. Each
    // name must also match AnalyticsType2Str, so the two sources of names cannot drift apart.
    for (const auto &pair : VAUtils::GetAnalyticsTypeIdPairPairList()) {
        types << pair.first;
        QCOMPARE(pair.second, VAUtils::AnalyticsType2Str(pair.first));
    }
    QCOMPARE(types, offered);
    for (int type = -1; type <= 9; ++type) {
        // indexOf gives -1 for a type that is not in the list, and the helper must do the same.
        // Type 6 has order 3 in every row, while type 3 has order 6 with the flag on and -1
        // without it.
        QCOMPARE(VAUtils::GetAnalyzeTypeOrder(type), offered.indexOf(type));
    }
    // A type that is not offered keeps its name for the tasks that have it.
    QCOMPARE(VAUtils::AnalyticsType2Str(3), S(StrTable::video_analytics_people_counting_wall_mount));
}

// Orders, splitting and joining of bit sets and their texts.
void TestVATaskServices::bitSets()
{
    // GetOrder fixes the order in which the bits of an enum are listed, and which bits are listed
    // at all. 128 is absent here although Type2Str has a text for it below. The region and fence
    // lists show that the order need not be numeric: 4, 8, 1 and 16, 1.
    QCOMPARE(Ints(VAUtils::GetOrder<VA_ANALYZE_PARAMETER>()),
             (QList<int>{1, 2, 4, 8, 16, 32, 64, 256, 512, 1024}));
    QCOMPARE(Ints(VAUtils::GetOrder<VA_DISPLAYINFOTYPE>()), (QList<int>{1, 2, 4, 8, 16, 32, 128, 256, 512}));
    QCOMPARE(Ints(VAUtils::GetOrder<VA_DISPLAY_TYPE_REGION>()), (QList<int>{4, 8, 1}));
    QCOMPARE(Ints(VAUtils::GetOrder<VA_DISPLAY_TYPE_FENCE>()), (QList<int>{16, 1}));
    QCOMPARE(Ints(VAUtils::GetOrder<VA_DISPLAY_TYPE_PEOPLE>()), (QList<int>{2, 32, 128}));
    QCOMPARE(VAUtils::GetNamesByFlag<VA_OBJECT_TYPE>(0), S(StrTable::vtry_common_common_disable));
    // 4 is not a listed event type, so it adds neither a name nor an extra separator; the names of
    // 1 and 8 remain. An empty set reads as "disable" instead of an empty text.
    QCOMPARE(
        VAUtils::GetNamesByFlag<VA_EVENT_TYPE>(1 | 4 | 8),
        S(StrTable::video_analytics_rain_snow) + ", " + S(StrTable::video_analytics_short_motion_detect));
    QCOMPARE(VAUtils::GetNamesByFlag<VA_OBJECT_TYPE>(3),
             S(StrTable::video_analytics_pedestrian) + ", " + S(StrTable::video_analytics_transportation));
    // Only values that are themselves listed are joined: 7 is a mix of bits and no single object
    // type, so 2 is left.
    QCOMPARE(VAUtils::GetFlag<VA_OBJECT_TYPE>({2, 7}), 2);
    // The values are joined by OR and not added: 4 is unknown and drops out, and 1 given twice
    // counts once, so 8 | 1 is 9, where a sum would give 10.
    QCOMPARE(VAUtils::GetFlag<VA_EVENT_TYPE>({8, 4, 1, 1}), 9);
    // 64 is missing from the order of this enum, so it is lost both when joining, 512 | 1 = 513,
    // and when splitting 64 | 1 in the next check.
    QCOMPARE(VAUtils::GetFlag<VA_DISPLAYINFOTYPE>({64, 512, 1}), 513);
    QCOMPARE(VAUtils::GetEnumList<VA_DISPLAYINFOTYPE>(64 | 1), QList<int>{1});
    // -1 has every bit set, so splitting it yields exactly the listed event types.
    QCOMPARE(VAUtils::GetEnumList<VA_EVENT_TYPE>(-1), (QList<int>{1, 2, 8}));
    QCOMPARE(VAUtils::GetTypeIdNamePairList<VA_DISPLAY_TYPE_FENCE>(),
             (QList<QPair<int, QString>>{{16, S(StrTable::video_analytics_detection_fence)},
                                         {1, S(StrTable::video_analytics_show_object_bbox)}}));
    QCOMPARE(VAUtils::Type2Str(VA_SENSITIVITY_TYPE(3)), S(StrTable::vtry_common_common_customize));
    QCOMPARE(VAUtils::Type2Str(VA_SENSITIVITY_TYPE(4)), QString());
    QCOMPARE(VAUtils::Type2Str(VA_DEFAULT_LABEL_TYPE(32)), QString());
    QCOMPARE(VAUtils::Type2Str(VA_ANALYZE_PARAMETER(128)),
             S(StrTable::video_analytics_ignore_background_objects));
    // True for type 1 with 0 and 2 as the other arguments. Each of the three refusals that follow
    // changes one argument, so each argument is shown to matter by itself.
    QVERIFY(VAUtils::IsMultiRegionParam(1, 0, 2));
    QVERIFY(!VAUtils::IsMultiRegionParam(1, 1, 2) && !VAUtils::IsMultiRegionParam(1, 0, 1) &&
            !VAUtils::IsMultiRegionParam(8, 0, 2));
    QCOMPARE(Ints(VAUtils::GetDefaultLabelCategByType(1, false)), (QList<int>{0, 1}));
    QCOMPARE(Ints(VAUtils::GetDefaultLabelCategByType(8, true)), QList<int>{0});
    QVERIFY(VAUtils::GetDefaultLabelCategByType(6, false).isEmpty());
    const QList<VA_EvtLabelInfo> labels = VAUtils::GetDefaultEvtLabelInfoList();
    QCOMPARE(labels.size(), 4);
    QCOMPARE(labels.at(3).labelType, VA_LABEL_TAMPERING);
    QCOMPARE(labels.at(3).categ, VA_LABEL_CATEG_EVENT);
    QCOMPARE(labels.at(0).fgColor, QStringLiteral("#81714D"));
    const auto days = VAUtils::GetDayInMonthPair();
    QCOMPARE(days.size(), 31);
    // The list is indexed from 0, so days[10] is the 11th. The days picked are those where the
    // ending changes: 11 and 12 take "th" although they end in 1 and 2, while 21, 22, 23 and 31
    // follow their last digit.
    QCOMPARE((QStringList{days[0].second, days[1].second, days[2].second, days[10].second, days[11].second,
                          days[20].second, days[21].second, days[22].second, days[30].second}),
             (QStringList{"1st", "2nd", "3rd", "11th", "12th", "21st", "22nd", "23rd", "31st"}));
    QCOMPARE(VAUtils::GetDayInWeekPair().at(6).second, S(StrTable::extlang_saturday));
    QCOMPARE(VAUtils::GetOnOffString(true, 5), S(StrTable::vtry_common_common_activate) + ", 5");
    QCOMPARE(VAUtils::GetOnOffString(false, 5), S(StrTable::vtry_common_common_disable));
    QCOMPARE(VAUtils::GetDurationString(12), "12 (" + S(StrTable::vtry_common_common_second) + ")");
}

void TestVATaskServices::taskStatus_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("waits");
    QTest::addColumn<int>("devStatus");
    QTest::addColumn<int>("connStatus");
    QTest::newRow("running") << R"({"enable":true,"deleted":false,"scheduleOn":true})" << false << 1 << 1;
    // Differs from the disabled row in the wait text alone: both give 7 and 5, so the two statuses
    // cannot tell a task that waits for its schedule from one that is switched off.
    QTest::newRow("off schedule") << R"({"enable":true,"deleted":false,"scheduleOn":false})" << true << 7
                                  << 5;
    QTest::newRow("disabled") << R"({"enable":false,"deleted":false,"scheduleOn":false})" << false << 7 << 5;
    // Deletion wins over the other members: the task is enabled and on schedule, yet it gets 2 and
    // 6.
    QTest::newRow("deleted") << R"({"enable":true,"deleted":true,"scheduleOn":true})" << false << 2 << 6;
    // The readers keep their own defaults: absent "deleted" is not deleted for the wait text but
    // deleted for the status; absent "scheduleOn" is on schedule for the one, off for the other.
    QTest::newRow("no deleted member") << R"({"enable":true,"scheduleOn":false})" << true << 2 << 6;
    QTest::newRow("no schedule member") << R"({"enable":true,"deleted":false})" << false << 7 << 5;
    // A member of the wrong type counts as absent. The text "no" for "deleted" therefore falls
    // back to the default of the status readers, which is deleted, and gives 2 and 6.
    QTest::newRow("members of other types")
        << R"({"enable":"yes","deleted":"no","scheduleOn":1})" << false << 2 << 6;
    QTest::newRow("empty record") << "{}" << false << 2 << 6;
    // A record that is an array must be read like an empty one, without an error from looking up
    // members in it.
    QTest::newRow("no object") << "[1]" << false << 2 << 6;
}

// How a task shows as a camera: the wait-for-schedule text and the two status mappings.
void TestVATaskServices::taskStatus()
{
    QFETCH(QString, record);
    QFETCH(bool, waits);
    QFETCH(int, devStatus);
    QFETCH(int, connStatus);
    const Json::Value task = J(record.toUtf8().constData());
    QCOMPARE(VAUtils::IsShowWait4ScheduleString(task), waits);
    QCOMPARE(VAUtils::GetVADevStatus(task), devStatus);
    QCOMPARE(VAUtils::GetVAConnStatus(task), connStatus);
}

void TestVATaskServices::percentAndFrames_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("frameId");
    QTest::newRow("0.2") << 0.2 << "0.2%" << qint64(0) << 0;
    // Whole values lose their decimal, so 5.0 gives "5%" and not "5.0%". The time is the last one
    // before the frame id wraps: ids are the time modulo 268435455, which the next two rows take
    // to 0 and 1.
    QTest::newRow("5") << 5.0 << "5%" << qint64(268435454) << 268435454;
    QTest::newRow("12.34") << 12.34 << "12.3%" << qint64(268435455) << 0;
    // 0.25 is exact in binary, so this row tests the rounding rule itself and not an error of
    // representation.
    QTest::newRow("half away from zero") << 0.25 << "0.3%" << qint64(268435456) << 1;
    // The remainder keeps the sign of the time, so times before zero give negative frame ids.
    QTest::newRow("negative") << -1.5 << "-1%" << qint64(-500) << -500;
    // 1e300 does not fit an int, and converting such a double directly is undefined in C++, so the
    // row pins the result to 0. The time does not fit 32 bits either: the remainder has to be
    // taken in 64 bits and narrowed afterwards, which gives 138525368.
    QTest::newRow("far past the int range")
        << 1e300 << "0%" << qint64(1734500000123LL) << int(1734500000123LL % 268435455);
}

void TestVATaskServices::percentAndFrames()
{
    QFETCH(double, value);
    QFETCH(QString, percent);
    QFETCH(qint64, time);
    QFETCH(int, frameId);
    QCOMPARE(VAUtils::GetPercentString(value, QStringLiteral("%")), percent);
    QCOMPARE(VAUtils::GetFrameId(time), frameId);
}

// The caches of the app window by store name; a store of another class is none; a group can be
// made from two undeleted people-counting tasks in no group.
void TestVATaskServices::appStores()
{
    BorvAppWindow window(BORV_APP(45), 0);
    auto *inner = new QWidget(&window);
    QVERIFY(!VAUtils::GetAppStore(inner) && !VAUtils::GetAppGrpStore(inner) &&
            !VAUtils::IsGroupAddable(inner));
    QObject other;
    // A plain QObject under the right name must not be handed out as a task cache, so the lookup
    // has to check the class as well as the name.
    window.SetStore(QStringLiteral("TaskList"), &other);
    QVERIFY(!VAUtils::GetAppStore(inner));
    auto *tasks = new VATaskData(&window, 0);
    auto *groups = new VAGrpData(&window, 0);
    window.SetStore(QStringLiteral("TaskList"), tasks);
    window.SetStore(QStringLiteral("GrpList"), groups);
    QCOMPARE(VAUtils::GetAppStore(inner), tasks);
    QCOMPARE(VAUtils::GetAppGrpStore(inner), groups);
    QVERIFY(!VAUtils::GetAppStore(nullptr));
    // Just task 1 qualifies here: 2 is deleted, 3 has no "groupId", which is not read as 0, and 4
    // does not count people. One task is not enough for a group.
    tasks->RefreshBack(true, J(R"({"task":[{"id":1,"analyze_type":6,"groupId":0},
        {"id":2,"analyze_type":3,"groupId":0,"deleted":true},{"id":3,"analyze_type":3},
        {"id":4,"analyze_type":1,"groupId":0}]})"),
                       Json::Value(), nullptr);
    QVERIFY(!VAUtils::IsGroupAddable(inner));
    // Tasks 1 and 5 both qualify. Task 1 has no "deleted" member, so an absent one counts as not
    // deleted here, unlike in the status readers.
    tasks->RefreshBack(true, J(R"({"task":[{"id":1,"analyze_type":6,"groupId":0},
        {"id":5,"analyze_type":3,"groupId":0,"deleted":false}]})"),
                       Json::Value(), nullptr);
    QVERIFY(VAUtils::IsGroupAddable(inner));
}

void TestVATaskServices::resultItem_data()
{
    // The keys of the map are item data roles written as text, since a QVariantMap has string
    // keys; resultItem turns them back into numbers.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QVariantMap>("roles");
    // 3725 - 1000 is 2725 seconds, shown as 00:45:25. The size is one byte short of a MiB, so role
    // 279 is 0 while role 288 is still true. Role 327 takes its 13 from the cached task 3, and the
    // label attribute "b" becomes an empty text because its value is no string.
    QTest::newRow("a full record")
        << R"({"id": 9, "taskId": 3, "cameraId": 12, "startTime": 1000, "stopTime": 3725, "seekTime": 4,
               "event_size_bytes": 1048575, "taskName": "Gate", "recording": true, "audio_format": "AAC",
               "systemLabel": 5, "systemLabelAttr": {"a": "x", "b": 2}, "comment": "c", "FromEventLog": true})"
        << QVariantMap{{"332", 9},          {"333", 3},
                       {"256", 9},          {"257", 1},
                       {"258", 5},          {"261", 5},
                       {"263", 12},         {"269", "Gate"},
                       {"275", 4},          {"279", 0},
                       {"288", true},       {"284", true},
                       {"340", true},       {"282", true},
                       {"290", "00:45:25"}, {"302", 4},
                       {"318", 3},          {"323", 5},
                       {"326", "c"},        {"330", true},
                       {"327", 13},         {"325", QVariantMap{{"a", "x"}, {"b", ""}}}};
    // Role 1 is Qt::DecorationRole; the invalid QVariant asks that nothing is set there, although
    // the record has a snapshot member. Task 77 is not in the cache, so role 327 is 0, which
    // differs from the unset role when there is no cache at all.
    QTest::newRow("no size, no audio, a task the cache does not hold")
        << R"({"id": 4, "taskId": 77, "event_size_bytes": 0, "snapshot_medium": "bm90IGEganBlZw=="})"
        << QVariantMap{{"279", 0}, {"288", false}, {"282", false}, {"327", 0}, {"1", QVariant()}};
    QTest::newRow("members of other types read as absent")
        << R"({"id": "9", "taskName": 5, "event_size_bytes": "3000000", "recording": "yes", "systemLabelAttr": [1]})"
        << QVariantMap{{"332", 0},     {"336", ""},    {"279", 0},
                       {"288", false}, {"340", false}, {"325", QVariantMap()}};
    // 3145727 is 3 * 1048576 - 1, so two full MiB are shown.
    QTest::newRow("sizes in MiB, rounded down")
        << R"({"event_size_bytes": 3145727})" << QVariantMap{{"279", 2}, {"288", true}};
    // A server's times as far apart as they go: the duration is taken without overflow.
    QTest::newRow("times at the ends of their range")
        << R"({"startTime": -2147483648, "stopTime": 2147483647})" << QVariantMap{{"290", "596523:14:07"}};
    // A pushed record without its task's name and type: the cache's task gives them.
    QTest::newRow("name and type from the task")
        << R"({"id": 12, "taskId": 3})" << QVariantMap{{"336", "Gate count"}, {"269", "Gate count"},
                                                        {"303", "Gate count"}, {"348", 6}};
    QTest::newRow("the record's own name and type first")
        << R"({"id": 12, "taskId": 3, "taskName": "Old gate", "analyze_type": 1})"
        << QVariantMap{{"336", "Old gate"}, {"348", 1}};
}

// A result recording record as a list item: its roles, sizes in MiB, the task's display bits.
void TestVATaskServices::resultItem()
{
    QFETCH(QString, record);
    QFETCH(QVariantMap, roles);
    VATaskData tasks(nullptr, 5);
    tasks.RefreshBack(true, J(R"({"task": [{"id": 3, "people_display_info": 13, "name": "Gate count",
                                            "analyze_type": 6}]})"),
                      Json::Value(), nullptr);
    QStandardItem item;
    VAUtils::SetRecItemData(&item, J(record.toUtf8().constData()), 5, &tasks);
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        const QVariant got = item.data(it.key().toInt());
        // A map needs its own branch because toString gives an empty text for any map, so two
        // different maps would compare as equal.
        if (it->type() == QVariant::Map) {
            QCOMPARE(got.toMap(), it->toMap());
        } else if (it->isValid()) {
            // Comparing as text lets the table use plain ints, bools and strings whatever type the
            // item stores.
            QCOMPARE(got.toString(), it->toString());
        } else {
            // An unset role and an empty text both read as "", so a role that must stay unset is
            // checked by validity.
            QVERIFY2(!got.isValid(), qPrintable(it.key()));
        }
    }
    QStandardItem bare;
    VAUtils::SetRecItemData(&bare, J(record.toUtf8().constData()), 5, nullptr);
    QVERIFY(!bare.data(327).isValid());  // no cache, no display bits
}

void TestVATaskServices::recordingLookupRefused_data()
{
    QTest::addColumn<QString>("operations");
    QTest::addColumn<bool>("refused");
    // In the operation string a '1' denies and a '0' grants. With 64 characters, index 63 is the
    // last place; index 2 is for playing recordings and index 63 for viewing analytics results.
    QString none(64, QLatin1Char('1'));
    QString playOnly = none;
    playOnly[2] = QLatin1Char('0');
    QString resultsOnly = none;
    resultsOnly[63] = QLatin1Char('0');
    QString both = playOnly;
    both[63] = QLatin1Char('0');
    QTest::newRow("no privilege") << none << true;
    QTest::newRow("may play camera recordings only") << playOnly << true;
    QTest::newRow("may view analytics results only") << resultsOnly << true;
    // A string too short to hold the places that are looked up must refuse, so missing data never
    // grants a privilege.
    QTest::newRow("no operation string") << QString() << true;
    QTest::newRow("both") << both << false;
}

// Playing a task's result recording takes the privileges to play recordings and to view
// analytics results: without either the refusal shows and nothing is asked.
void TestVATaskServices::recordingLookupRefused()
{
    QFETCH(QString, operations);
    QFETCH(bool, refused);
    BorvWebApiMgr::CreateInstance();
    // A failed check returns from the function at once, so the manager is freed by a guard. The
    // parent widget is declared later and is therefore destroyed before the manager.
    const auto freeManager = qScopeGuard([] { BorvWebApiMgr::FreeInstance(); });
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
    QWidget parent;
    parent.show();
    const int id =
        VAUtils::LoadQvaRecording(&parent, 5, 81, 1734500000LL, 3, QSharedPointer<BorvWebApiCallback>());
    if (!refused) {
        QVERIFY(id > 0);
        // With both privileges a request has really been started, so it is stopped here before the
        // parent widget and the manager go away.
        AbortReq(id);
        QVERIFY(!ShownBox());
        return;
    }
    QCOMPARE(id, 0);
    // Waits with the event loop running, since the box need not be on screen when the call
    // returns.
    QTRY_VERIFY(ShownBox());
    QVERIFY(ShownBox()->GetMsgLabel()->text().contains(S(StrTable::vtry_privilege_no_permission_play_video)));
    // A box left open would be found by ShownBox in the next row and would fail the last row,
    // which expects none.
    delete ShownBox();
}

void TestVATaskServices::taskCacheReplies_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("enabled");
    // The second record with id 12 replaces the first and is disabled, so task 3 alone is counted.
    // Counting while reading the records, and not from the finished map, would give 2.
    QTest::newRow("tasks by id, the last record of an id kept")
        << R"({"task":[{"id":12,"enable":true,"deleted":false},{"id":3,"enable":true,"deleted":false},
              {"id":12,"enable":false,"deleted":false}]})"
        << QList<int>{3, 12} << 1;
    QTest::newRow("a task without deleted is not counted")
        << R"({"task":[{"id":1,"enable":true},{"id":2,"enable":true,"deleted":false}]})" << QList<int>{1, 2}
        << 1;
    // The text "7" is no number, so that task is stored under id 0 and still counts as enabled.
    // Task 8 is kept but not counted, as its "enable" is a text. Array entries that are not
    // objects are skipped.
    QTest::newRow("members of other types")
        << R"({"task":[{"id":"7","enable":true,"deleted":false},{"id":8,"enable":"true","deleted":false}, 5, null]})"
        << QList<int>{0, 8} << 1;
    QTest::newRow("empty list") << R"({"task":[]})" << QList<int>{} << 0;
    // A successful reply without a usable list still empties the map, so the task 40 loaded
    // beforehand must be gone in this row and the next two.
    QTest::newRow("no list") << R"({"total":3})" << QList<int>{} << 0;
    QTest::newRow("list of another type") << R"({"task":{"id":1}})" << QList<int>{} << 0;
    QTest::newRow("data not an object") << "[1,2]" << QList<int>{} << 0;
}

// A successful reply replaces the map and the enabled count; a failed one keeps them. Every
// reply marks the cache ready and reports.
void TestVATaskServices::taskCacheReplies()
{
    QFETCH(QString, data);
    QFETCH(QList<int>, ids);
    QFETCH(int, enabled);
    VATaskData tasks(nullptr, 5);
    QSignalSpy done(&tasks, &VATaskData::SigRefreshDone);
    tasks.RefreshBack(true, J(R"({"task":[{"id":40,"enable":true,"deleted":false}]})"), Json::Value(),
                      nullptr);
    // Refresh takes the ready mark away until a reply comes, so the check after the reply shows
    // that RefreshBack itself sets it again.
    tasks.Refresh();
    QVERIFY(!tasks.IsReady());
    tasks.RefreshBack(true, J(data.toUtf8().constData()), Json::Value(), nullptr);
    QVERIFY(tasks.IsReady());
    QCOMPARE(tasks.GetMap().keys(), ids);
    QCOMPARE(tasks.GetEnabledCount(), enabled);
    // The failed reply carries a task on purpose: id 99 must not appear, so the data of a failure
    // is not even looked at.
    tasks.RefreshBack(false, J(R"({"task":[{"id":99}]})"), Json::Value(), nullptr);
    QCOMPARE(tasks.GetMap().keys(), ids);
    QCOMPARE(tasks.GetEnabledCount(), enabled);
    QCOMPARE(done.size(), 3);
    // The signal's argument passes on the success flag of the reply. Entry 0 belongs to the first
    // load of task 40, entry 1 to the row's data and entry 2 to the failure.
    QCOMPARE(done.at(2).at(0).toBool(), false);
    QCOMPARE(done.at(1).at(0).toBool(), true);
}

// The reload follows five minutes after the last reply, not while a request is pending; the
// server's push of a task change reloads at once and says so; other pushes change nothing.
void TestVATaskServices::taskCacheReloads()
{
    VATaskData tasks(nullptr, 0);
    QSignalSpy pushed(&tasks, &VATaskData::SigDoRefresh);
    QVERIFY(m_clock.calls.isEmpty());  // construction sends nothing and starts no reload
    tasks.Refresh();
    QVERIFY(m_clock.calls.isEmpty());  // no reload while the request is pending
    // A failed reply starts the period too; otherwise one failure would end the automatic reloads.
    tasks.RefreshBack(false, Json::Value(), Json::Value(), nullptr);
    QCOMPARE(m_clock.calls.size(), 1);
    m_clock.Advance(VATaskData::kReloadMs - 1);
    QVERIFY(tasks.IsReady());
    m_clock.Advance(1);
    QVERIFY(!tasks.IsReady());  // reloading
    QVERIFY(m_clock.calls.isEmpty());
    tasks.RefreshBack(true, J(R"({"task":[{"id":1}]})"), Json::Value(), nullptr);
    m_clock.Advance(VATaskData::kReloadMs / 2);
    // A reply in between restarts the period.
    tasks.Refresh();
    tasks.RefreshBack(true, J(R"({"task":[{"id":1}]})"), Json::Value(), nullptr);
    // The period is now exceeded by 1 ms counted from the first reply, but just over half of it
    // has passed since the second. Still being ready, with one call pending, shows that the second
    // reply replaced the earlier timer instead of adding to it.
    m_clock.Advance(VATaskData::kReloadMs / 2 + 1);
    QVERIFY(tasks.IsReady());
    QCOMPARE(m_clock.calls.size(), 1);

    // Three pushes that must be ignored: another command with the right member, the right command
    // without the member, and data that is not an object.
    tasks.SlotWebSocketUpdate(WEBSOCKET_MSG_CMD(29), J(R"({"videoAnalyticsTaskRecord":{}})"));
    tasks.SlotWebSocketUpdate(WS_CMD_VIDEO_ANALYTICS_TASK_UPDATE, J(R"({"other":1})"));
    tasks.SlotWebSocketUpdate(WS_CMD_VIDEO_ANALYTICS_TASK_UPDATE, J("[1]"));
    QVERIFY(tasks.IsReady());
    QCOMPARE(pushed.size(), 0);
    tasks.SlotWebSocketUpdate(WS_CMD_VIDEO_ANALYTICS_TASK_UPDATE,
                              J(R"({"videoAnalyticsTaskRecord":[{"id":1}]})"));
    QVERIFY(!tasks.IsReady());
    QCOMPARE(pushed.size(), 1);
    // The reload caused by the push also cancels the waiting one, so the cache does not ask again
    // while this request is pending.
    QVERIFY(m_clock.calls.isEmpty());
}

void TestVATaskServices::taskCacheLookups()
{
    VATaskData tasks(nullptr, 0);
    // A task that the cache does not know reads as deleted and not enabled, so callers before the
    // first reply treat it as gone.
    QCOMPARE(tasks.GetTaskDeletedValue(3), true);
    QCOMPARE(tasks.GetTaskEnabledValue(3), false);
    tasks.RefreshBack(true, J(R"({"task":[
        {"id":3,"name":"Gate","enable":true,"deleted":false,"scheduleOn":true,"analyze_type":6,"transientSts":2},
        {"id":12,"name":"Dock","enable":true,"deleted":false,"analyze_type":3},
        {"id":7,"name":"Old","enable":true,"deleted":true,"analyze_type":3},
        {"id":9,"name":"Yard","enable":true,"deleted":false,"analyze_type":1}]})"),
                      Json::Value(), nullptr);
    // Empty parts and the unknown ids 4 and 1 leave no gap or stray separator, and the names
    // follow the ids, 3 before 12, not the order of the text.
    QCOMPARE(tasks.GetNameListStr(QStringLiteral("12,,3,4,1")), QStringLiteral("Gate, Dock"));
    QCOMPARE(tasks.GetNameListStr(QString()), QString());
    // Each task once, in id order; only ids written as the number itself count.
    QCOMPARE(tasks.GetNameListStr(QStringLiteral("9,3,9, 12,03,x,-3")), QStringLiteral("Gate, Yard"));
    // The argument is the id to leave out, here "Dock". The deleted task "Old" stays in the list,
    // so its name still counts as taken.
    QCOMPARE(tasks.GetUniqueNameList(12), (QStringList{"Gate", "Old", "Yard"}));
    QCOMPARE(Names(tasks.GetNameIdList()), (QStringList{"3:Gate", "7:Old", "9:Yard", "12:Dock"}));
    // True leaves out deleted tasks, here 7, and false keeps them. Task 9 appears in neither list
    // because type 1 does not count people.
    QCOMPARE(Names(tasks.GetPplNameIdList(true)), (QStringList{"3:Gate", "12:Dock"}));
    QCOMPARE(Names(tasks.GetPplNameIdList(false)), (QStringList{"3:Gate", "7:Old", "12:Dock"}));
    // Task 12 has neither "scheduleOn" nor "transientSts", so it reads as off schedule with status
    // 0.
    QVERIFY(tasks.IsTaskScheduleOn(3) && !tasks.IsTaskScheduleOn(12));
    QCOMPARE(tasks.GetTransStatus(3), 2);
    QCOMPARE(tasks.GetTransStatus(12), 0);
    // Task 7 is enabled but deleted and does not count, so the total is 3 of 4. That stays below
    // the limit, which the four tasks of the next reply reach.
    QCOMPARE(tasks.GetEnabledCount(), 3);
    QVERIFY(!tasks.IsReachTaskMaxLimit());
    tasks.RefreshBack(
        true, J(R"({"task":[{"id":1,"enable":true,"deleted":false},{"id":2,"enable":true,"deleted":false},
        {"id":3,"enable":true,"deleted":false},{"id":4,"enable":true,"deleted":false}]})"),
        Json::Value(), nullptr);
    QVERIFY(tasks.IsReachTaskMaxLimit());
}

// The group cache: loads at construction, keeps its map on a failure, finds a task's group.
void TestVATaskServices::groupCache()
{
    VAGrpData groups(nullptr, 0);
    QSignalSpy done(&groups, &VAGrpData::SigListDone);
    // The list is out of order and has stray commas, an entry that is no object and a "task_ids"
    // that is a number. The odd entry is skipped, while group 6 is kept without tasks.
    groups.ListBack(true, J(R"({"groups":[{"id":4,"name":"Doors","task_ids":"1,12"},
        {"id":2,"name":"Hall","task_ids":",3,,"}, "x", {"id":6,"name":"Odd","task_ids":5}]})"),
                    Json::Value(), nullptr);
    QCOMPARE(groups.GetMap().keys(), (QList<int>{2, 4, 6}));
    // The second argument is a group to leave out of the search, and 0 leaves out none. Task 3 is
    // found in group 2 although group 4 is excepted.
    QVERIFY(groups.IsTaskInGrp(12, 0) && groups.IsTaskInGrp(3, 4));
    // Ids are compared whole: "1,12" contains the digit 2 but not the task 2.
    QVERIFY(!groups.IsTaskInGrp(2, 0));
    QVERIFY(!groups.IsTaskInGrp(12, 4));  // the excepted group listing it does not count
    QVERIFY(!groups.IsTaskInGrp(5, 0));   // "task_ids" of another type lists nothing
    QCOMPARE(groups.GetUniqueNameList(4), (QStringList{"Hall", "Odd"}));
    QVERIFY(groups.GetJson(9).isNull());
    QCOMPARE(JsonIn(groups.GetJson(4), "name", ""), std::string("Doors"));
    groups.ListBack(false, Json::Value(), Json::Value(), nullptr);
    QCOMPARE(groups.GetMap().size(), 3);
    // The failed reply reports as well, so a listener waiting for the list is not left hanging.
    QCOMPARE(done.size(), 2);
}

// The central lookup keeps each server's answer in its order, an empty list apart from a
// failed server, which has no entry.
void TestVATaskServices::centralLookup()
{
    QvaTaskCmsGetter getter(nullptr);
    QSignalSpy done(&getter, &QvaTaskCmsGetter::SigDone);
    // The IdHolder carries the server id through the request to the reply, and that id becomes the
    // key in the map. Tasks stay in the order of the reply, 82 before 81, whereas VATaskData sorts
    // by id, and deleted ones are kept.
    getter.ListTaskBack(true,
                        J(R"({"task":[{"id":82,"name":"Fence","deleted":true},{"id":81,"name":"Bay"}]})"),
                        Json::Value(), QSharedPointer<Destructible>(new IdHolder(3)));
    getter.ListTaskBack(false, J(R"({"task":[{"id":1,"name":"x"}]})"), Json::Value(),
                        QSharedPointer<Destructible>(new IdHolder(5)));
    getter.ListTaskBack(true, J(R"({"task":[]})"), Json::Value(),
                        QSharedPointer<Destructible>(new IdHolder(7)));
    // Server 5 has no entry although its failed reply held a task. Callers must therefore tell a
    // missing key from an empty list, since value() returns an empty list for both.
    QCOMPARE(getter.GetMap().keys(), (QList<int>{3, 7}));
    QCOMPARE(Names(getter.GetMap().value(3)), (QStringList{"82:Fence", "81:Bay"}));
    QVERIFY(getter.GetMap().value(7).isEmpty());
    // No analytics server to ask: done on the next turn, once.
    QTRY_COMPARE(done.size(), 1);
    // One more turn of the event loop gives a second signal the chance to arrive before the count
    // is checked again.
    QTest::qWait(0);
    QCOMPARE(done.size(), 1);
}

// With the widgets module this macro creates a QApplication, which the windows and message boxes
// above need. The moc file is included below because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(TestVATaskServices)
#include "tst_VATaskServices.moc"
