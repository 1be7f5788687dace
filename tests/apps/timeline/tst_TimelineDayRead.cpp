// The timeline's day reply read off the GUI thread: the lists a read on a worker leaves in the
// channels are those of the window's former reading on its own thread (element by element, with
// the positions a refresh keeps), a read dropped by a later request, a refresh or clean-up is
// never applied while the newer one is, a window closed while its read runs is left alone by
// it, and the bars drawn after the threaded read are the pixels of the bars drawn from the
// former reading.
//
// Fixture (D the day's start): a layout of three cameras; each reply lists per camera a few
// recordings (newest first, as the server does) and an event map; a second element in the
// refresh rows names camera 2 again with other recordings.
#include <QtTest>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <string>

#include "apps/liveview/LiveviewBridge.h"
#include "apps/timeline/LoadDayInfo.h"
#include "apps/timeline/TimelineWidget.h"
#include "apps/timeline/TlDayRead.h"
#include "apps/timeline/TlRecData.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvTimelineBar.h"
#include "player/BorvVideoOutTimer.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kCameras = 3;

// One camera entry: recordings [from, from + length) of ids base + i every 600 s from offset,
// listed newest first, and an event map of [count, type] pairs.
Json::Value Entry(int camera, qint64 day, int base, int offset, int count, const Json::Value &eventMap)
{
    Json::Value entry(Json::objectValue);
    entry["crvId"] = 0;
    entry["mountId"] = 0;
    entry["archId"] = 0;
    entry["camera_id"] = camera;
    entry["total"] = count;
    Json::Value events(Json::arrayValue);
    for (int i = count - 1; i >= 0; --i) {
        Json::Value rec(Json::objectValue);
        const qint64 start = day + offset + i * 600;
        rec["id"] = base + i;
        rec["name"] = "c" + std::to_string(camera) + "_" + std::to_string(i) + ".mp4";
        rec["startTime"] = static_cast<Json::Int64>(start);
        rec["stopTime"] = static_cast<Json::Int64>(start + 400);
        rec["record_type"] = i % 3 == 0 ? 2 : 1;
        events.append(rec);
    }
    entry["event"] = events;
    entry["event_map"] = eventMap;
    return entry;
}

// Events in slots of 5 s: off for `gap` slots, on (type 1) for `on` slots, `runs` times.
Json::Value EventMap(int gap, int on, int runs)
{
    Json::Value map(Json::arrayValue);
    for (int r = 0; r < runs; ++r) {
        Json::Value off(Json::arrayValue);
        off.append(gap);
        off.append(0);
        Json::Value event(Json::arrayValue);
        event.append(on);
        event.append(1);
        map.append(off);
        map.append(event);
    }
    return map;
}

// A reply of one element (every camera) or, with twice, a second element naming camera 2 again.
QSharedPointer<Json::Value> Reply(qint64 day, int base, bool twice = false)
{
    Json::Value element(Json::arrayValue);
    for (int c = 1; c <= kCameras; ++c) {
        element.append(Entry(c, day, base + c * 100, 60 * c, 12, EventMap(30 + 10 * c, 40, 30)));
    }
    // A member of another type reads as missing: no recordings for that camera's entry.
    element[0u]["event"] = "not an array";
    auto reply = QSharedPointer<Json::Value>::create(Json::objectValue);
    (*reply)["cameras"].append(element);
    if (twice) {
        Json::Value again(Json::arrayValue);
        again.append(Entry(2, day, base + 900, 300, 8, EventMap(20, 60, 20)));
        (*reply)["cameras"].append(again);
    }
    return reply;
}

LayoutChnConf Cam(int cam)
{
    LayoutChnConf c;
    c.itemType = LAYOUT_ITEM_CAMERA;
    c.serverId = 0;
    c.cameraId = cam;
    c.cameraName = QStringLiteral("Camera %1").arg(cam);
    c.itemName = c.cameraName;
    return c;
}

// The window's former reading, on this thread: each element read, then every channel filtered.
void ReadInPlace(const Json::Value &reply, const TlContentMap &content, const QMap<int, LayoutChnConf> &confs,
                 QList<TlViewData> &channels, int count, qint64 dayStart, qint64 dayEnd, const QList<int> &modes,
                 bool eventsOnly, bool keep, bool sync, bool reverse)
{
    TlRecData::FilterContext ctx;
    ctx.modeSelected = [&modes](int mode) { return modes.contains(mode); };
    ctx.dayStart = dayStart;
    ctx.eventsOnly = eventsOnly;
    ctx.sync = sync;
    ctx.reverse = reverse;
    for (const Json::Value &element : reply["cameras"]) {
        TlRecData::LoadRecData(element, content, confs, channels, dayStart, dayEnd, {});
        TlRecData::UpdateFilteredRecInfoList(channels, count, confs, keep, ctx);
    }
}

void CompareChannels(const QList<TlViewData> &actual, const QList<TlViewData> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        QVERIFY2(actual[i].recList == expected[i].recList, qPrintable(QStringLiteral("recList %1").arg(i)));
        QVERIFY2(actual[i].filteredRecList == expected[i].filteredRecList,
                 qPrintable(QStringLiteral("filteredRecList %1").arg(i)));
        QVERIFY2(actual[i].eventList == expected[i].eventList, qPrintable(QStringLiteral("eventList %1").arg(i)));
        QCOMPARE(actual[i].curRecIdx, expected[i].curRecIdx);
        QCOMPARE(actual[i].nextRecIdx, expected[i].nextRecIdx);
        QCOMPARE(actual[i].serverId, expected[i].serverId);
        QCOMPARE(actual[i].camId, expected[i].camId);
    }
}

// The day-read window's layout: three cameras, through the layout store's reply handler.
void InstallLayout()
{
    Json::Value layout(Json::objectValue);
    layout["id"] = 1;
    layout["name"] = "Three";
    layout["type"] = 4;
    layout["appType"] = 1;
    layout["isDefault"] = true;
    layout["camGrpId"] = -1;
    layout["customPosList"] = Json::Value(Json::arrayValue);
    for (int c = 1; c <= kCameras; ++c) {
        Json::Value channel(Json::objectValue);
        channel["itemType"] = 0;
        channel["location"] = c - 1;
        channel["id"] = c;
        channel["idOnHost"] = c;
        channel["crvId"] = 0;
        channel["itemName"] = "Camera " + std::to_string(c);
        layout["Channels"].append(channel);
    }
    Json::Value data(Json::objectValue);
    data["layout"].append(layout);
    data["sortInfo"] = "name,asc";
    GlobalStore::GetLayoutInfo()->LoadTimelineLayoutListDone(true, data, Json::Value(), nullptr);
}

QSharedPointer<Destructible> Owner(const TimelineWidget &w, CGI_CALLBACK_FLAG flag)
{
    return QSharedPointer<Destructible>(new LoadDayInfo(w.BuildContentMap(), flag));
}

QImage BarImage(TimelineWidget &w)
{
    BorvTimelineBar *master = w.GetMasterBar();
    QImage image(master->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    master->render(&image);
    return image;
}

}  // namespace

class TestTimelineDayRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void readMatchesInPlaceRead_data();
    void readMatchesInPlaceRead();
    void staleReadNotApplied_data();
    void staleReadNotApplied();
    void barsMatchInPlaceRead();
    void closedWhileReading();

private:
    std::unique_ptr<TimelineWidget> NewWindow();

    std::unique_ptr<TimelineWidget> m_window;
};

void TestTimelineDayRead::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    AppSignaler::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    LiveviewBridge::Install();
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
}

void TestTimelineDayRead::cleanupTestCase()
{
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
}

void TestTimelineDayRead::init()
{
    UserSettingMgr::CreateInstance();
    InstallLayout();
    m_window = NewWindow();
    QVERIFY(m_window);
    QCOMPARE(m_window->GetChannelCount(), 4);
    QVERIFY(!m_window->BuildContentMap().isEmpty());
}

void TestTimelineDayRead::cleanup()
{
    if (m_window) {
        m_window->FinishDayRead();
    }
    m_window.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserSettingMgr::FreeInstance();
}

std::unique_ptr<TimelineWidget> TestTimelineDayRead::NewWindow()
{
    auto w = std::make_unique<TimelineWidget>(0, nullptr);
    w->resize(1280, 700);
    w->show();
    w->Activate();
    QCoreApplication::processEvents();
    w->FinishDayRead();
    return w;
}

void TestTimelineDayRead::readMatchesInPlaceRead_data()
{
    QTest::addColumn<bool>("eventsOnly");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<bool>("sync");
    QTest::addColumn<bool>("reverse");
    const QList<int> all{1, 2};
    QTest::newRow("whole recordings") << false << all << false << false << true << false;
    QTest::newRow("one mode") << false << QList<int>{1} << false << false << true << false;
    QTest::newRow("events only") << true << all << false << false << true << false;
    QTest::newRow("two elements") << false << QList<int>{2} << false << true << true << false;
    QTest::newRow("refresh keeps positions") << false << all << true << false << true << false;
    QTest::newRow("refresh, two elements, events") << true << all << true << true << true << false;
    QTest::newRow("refresh, not synced, reverse") << true << QList<int>{1} << true << true << false << true;
}

void TestTimelineDayRead::readMatchesInPlaceRead()
{
    QFETCH(bool, eventsOnly);
    QFETCH(QList<int>, modes);
    QFETCH(bool, refresh);
    QFETCH(bool, twice);
    QFETCH(bool, sync);
    QFETCH(bool, reverse);
    const qint64 day = 1700000000;
    QMap<int, LayoutChnConf> confs;
    for (int c = 1; c <= kCameras; ++c) {
        confs.insert(c - 1, Cam(c));
    }
    confs.insert(kCameras, LayoutChnConf());  // an empty cell
    const int count = kCameras + 1;
    const TlContentMap content = TlRecData::BuildContentMap(confs, count);
    // What the channels hold before: yesterday's read of the same cameras, a position in each.
    QList<TlViewData> before;
    for (int i = 0; i < count; ++i) {
        before.append(TlViewData());
    }
    ReadInPlace(*Reply(day, 0, false), content, confs, before, count, day, day + 86400, {1, 2}, eventsOnly,
                false, sync, reverse);
    for (int i = 0; i < count; ++i) {
        before[i].curRecIdx = before[i].filteredRecList.isEmpty() ? -1 : 2;
        before[i].nextRecIdx = before[i].filteredRecList.isEmpty() ? -1 : 3;
        before[i].curTime = day + 3000 + i * 500;
    }
    const QSharedPointer<Json::Value> reply = Reply(day, 5000, twice);

    QList<TlViewData> expected = before;
    ReadInPlace(*reply, content, confs, expected, count, day, day + 86400, modes, eventsOnly, refresh, sync,
                reverse);

    const TlDayRead::Input input = TlDayRead::Snapshot(reply, content, confs, before, count, day, day + 86400,
                                                       modes, eventsOnly, refresh, {});
    QFuture<TlDayRead::Result> future = QtConcurrent::run([input] { return TlDayRead::Read(input); });
    TlDayRead::Result result = future.result();
    QList<TlViewData> actual = before;
    TlDayRead::Take(result, actual, count, refresh, sync, reverse);
    CompareChannels(actual, expected);
    // The result keeps what the channels held, to be freed elsewhere.
    QCOMPARE(result.channels.size(), count);
    QVERIFY(result.channels[1].recList == before[1].recList);

    // The filter changed while the lists were read: filtering the read again gives the lists of
    // a read with that filter.
    const QList<int> otherModes{2};
    TlDayRead::Result again = TlDayRead::Read(
        TlDayRead::Snapshot(reply, content, confs, before, count, day, day + 86400, modes, eventsOnly, refresh, {}));
    TlDayRead::Filter(again, input.confs, day, otherModes, !eventsOnly);
    QList<TlViewData> refiltered = before;
    TlDayRead::Take(again, refiltered, count, refresh, sync, reverse);
    QList<TlViewData> other = before;
    ReadInPlace(*reply, content, confs, other, count, day, day + 86400, otherModes, !eventsOnly, refresh, sync,
                reverse);
    CompareChannels(refiltered, other);
}

void TestTimelineDayRead::staleReadNotApplied_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("another day asked for") << QStringLiteral("day");
    QTest::newRow("a refresh") << QStringLiteral("refresh");
    QTest::newRow("a later reply") << QStringLiteral("reply");
}

void TestTimelineDayRead::staleReadNotApplied()
{
    QFETCH(QString, cause);
    TimelineWidget *w = m_window.get();
    const qint64 day = w->GetDayStartTs();
    // A day shown first, so that a refresh may run.
    w->LoadDayBack(true, Reply(day, 1000), Owner(*w, CCF_SELECT_DATE));
    QVERIFY(w->FinishDayRead());
    QVERIFY(w->IsDayLoaded());

    // The stale reply: its read starts, and is overtaken before it is taken.
    w->LoadDayBack(true, Reply(day, 7000), Owner(*w, CCF_SELECT_DATE));
    QVERIFY(w->IsDayReading());
    CGI_CALLBACK_FLAG flag = CCF_SELECT_DATE;
    if (cause == QLatin1String("day")) {
        // No server: the request is not sent, the read is dropped all the same.
        w->LoadDay(CCF_SELECT_DATE);
        QVERIFY(!w->IsDayReading());
    } else if (cause == QLatin1String("refresh")) {
        w->LoadDay(CCF_REFRESH_DAY);
        QVERIFY(!w->IsDayReading());
        flag = CCF_REFRESH_DAY;
    }
    // The newer reply, read and taken before the stale read's end is delivered.
    w->LoadDayBack(true, Reply(day, 3000), Owner(*w, flag));
    QVERIFY(w->FinishDayRead());
    QVERIFY(!w->IsDayReading());
    QCOMPARE(w->GetViewDataList()[1].recList.first().id, 3000 + 200);
    const QImage bars = BarImage(*w);
    // The stale read's end arrives now: it changes nothing.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(w->GetViewDataList()[1].recList.first().id, 3000 + 200);
    QCOMPARE(w->GetViewDataList()[2].recList.first().id, 3000 + 300);
    QVERIFY(BarImage(*w) == bars);
    QVERIFY(!w->FinishDayRead());
}

void TestTimelineDayRead::barsMatchInPlaceRead()
{
    TimelineWidget *w = m_window.get();
    std::unique_ptr<TimelineWidget> former = NewWindow();
    const qint64 day = w->GetDayStartTs();
    QCOMPARE(former->GetDayStartTs(), day);
    const QSharedPointer<Json::Value> reply = Reply(day, 4000, true);
    w->LoadDayBack(true, reply, Owner(*w, CCF_SELECT_DATE));
    QVERIFY(w->FinishDayRead());

    // The former reading into the second window's channels, on this thread, then its bars.
    TlRecData::FilterContext ctx;
    ctx.dayStart = day;
    ctx.modeSelected = [&former](int mode) { return former->IsRecModeSelected(mode); };
    QList<TlViewData> &channels = former->ViewDataListRef();
    const TlContentMap content = former->BuildContentMap();
    for (const Json::Value &element : (*reply)["cameras"]) {
        TlRecData::LoadRecData(element, content, former->GetCurLayoutConf().channels, channels, day,
                               former->GetDayEndTs(), {});
        TlRecData::UpdateFilteredRecInfoList(channels, former->GetChannelCount(),
                                             former->GetCurLayoutConf().channels, false, ctx);
    }
    former->DrawTimelineBar();
    w->DrawTimelineBar();
    QVERIFY(!w->GetViewDataList()[2].filteredRecList.isEmpty());
    QVERIFY(!w->GetViewDataList()[2].eventList.isEmpty());
    for (int i = 0; i < w->GetChannelCount(); ++i) {
        QVERIFY(w->GetViewDataList()[i].recList == former->GetViewDataList()[i].recList);
        QVERIFY(w->GetViewDataList()[i].filteredRecList == former->GetViewDataList()[i].filteredRecList);
        QVERIFY(w->GetViewDataList()[i].eventList == former->GetViewDataList()[i].eventList);
    }
    const QImage threaded = BarImage(*w);
    QVERIFY(threaded == BarImage(*former));
    // Not an empty bar: without the lists the bar differs.
    for (TlViewData &data : former->ViewDataListRef()) {
        data.filteredRecList.clear();
        data.eventList.clear();
    }
    former->DrawTimelineBar();
    QVERIFY(threaded != BarImage(*former));
}

void TestTimelineDayRead::closedWhileReading()
{
    const qint64 day = m_window->GetDayStartTs();
    m_window->LoadDayBack(true, Reply(day, 2000, true), Owner(*m_window, CCF_SELECT_DATE));
    QVERIFY(m_window->IsDayReading());
    m_window.reset();
    // Another window waits for the pool (the closed window's read included); the read's end is
    // delivered to nobody.
    m_window = NewWindow();
    QVERIFY(!m_window->FinishDayRead());
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_window->GetViewDataList()[1].recList.isEmpty());
}

QTEST_MAIN(TestTimelineDayRead)
#include "tst_TimelineDayRead.moc"
