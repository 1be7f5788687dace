// The category frame end to end against the simulator's category list, with a small list app of
// the test's own: the count request and the first page loaded together, the list parameters of
// each kind of entry, the page bar's figures over the pages, polling (its parameters, one
// request at a time, 10000 ms after each reply, counts that change the tree without rebuilding
// it), pushed records that change the counts without any request and only once, the server
// layer (total-only counts, the connect-slave request, entering a server and going back), a
// failed count request that keeps the tree, and silent loads that never stack.

#include <json/json.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "common/WebApiIdle.h"
#include "core/DateTimeFormatter.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/category/BorvAutoUpdateDelegate.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/category/BorvWsUpdateDelegate.h"
#include "widget/category/WebApiAutoUpdate.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"

using TestSupport::kWaitMs;

namespace {

Json::Value Parse(const char *text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// A list app of events: its frame, store and page; it loads pages on the page bar's clicks and
// applies pushed event-log records to the counts.
class TestListApp : public QWidget,
                    public BorvCategoryDelegate,
                    public BorvAutoUpdateDelegate,
                    public BorvWsUpdateDelegate
{
public:
    // Members are initialised in the order of their declaration, so the frame exists before the
    // page that is built on it. The body then sets up the store and hands it to the frame before
    // any load.
    TestListApp(QWidget *parent, CATEG_MULTI_LAYER_MODE mode)
        : QWidget(parent),
          store(new BorvWebApiStore),
          frame(new BorvCategory(this, mode)),
          page(new BorvCategoryPage(frame, false, false, true))
    {
        store->SetApi(QStringLiteral("SIM.Test"), QStringLiteral("CategList"), 1);
        store->SetStructure(QStringLiteral("data"), QString(), QString());
        store->SetFields(std::set<std::string>{"name", "status", "cameraId", "crvId", "time", "updateTime"});
        // The limit of 5 has to agree with SetPageSize(5) and with the factor 5 used for the
        // offset below. The 12 records then make three pages, at offsets 0, 5 and 10.
        store->SetBaseParams(Parse(R"({"offset":0,"limit":5})"));
        store->Setup();
        frame->SetWebApiStore(store);
        frame->SetDelegate(this);
        frame->InitShortcutSignal();
        frame->SetCountMethod(QStringLiteral("CountByCategory"));
        frame->SetContentWidget(page);
        page->SetPageSize(5);
        // Each finished list load passes the new total to the page, which works out the number of
        // pages and the labels from it.
        connect(store.data(), &BorvWebApiStore::SigLoad, page,
                [this] { page->UpdatePageCount(store->GetTotalCount()); });
        // One handler serves all the buttons of the bar, refresh included. It counts on the page
        // having changed its current page before the signal comes: the last button leaves index 2,
        // which asks for offset 10.
        connect(page, &BorvCategoryPage::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) {
            // Starting from the current entry's filter keeps paging inside that entry.
            Json::Value params = GetFilterParams(frame->GetCurrentEntry());
            params["offset"] = page->GetCurrentPage() * 5;
            store->Load(params, nullptr);
        });
        // The frame fills the app, as in a list window (a child outside any layout would take
        // whatever size its contents hint at its first showing).
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame);
        resize(800, 500);
    }

    BorvWebApiStoreCallback *CreateLoadCallback() override { return new BorvWebApiStoreCallback; }
    // Turns a tree entry into list parameters. The entry "-1" stands for the whole category and
    // gives no filter; status entry "3" gives status 3, server entry "3" gives crvId 3, and the
    // other categories pass on the members they carry.
    Json::Value GetFilterParams(const Json::Value &entry) override
    {
        Json::Value params(Json::objectValue);
        if (!entry.isObject() || entry["entry"].asString() == "-1") {
            return params;
        }
        const std::string categ = entry["category"].asString();
        if (categ == "cam_status") {
            // std::stoi throws on text that is not a number, so status and server entries must
            // have numeric ids.
            params["status"] = std::stoi(entry["entry"].asString());
        } else if (categ == "server") {
            params["crvId"] = std::stoi(entry["entry"].asString());
        } else {
            // Only members that are present are copied. The morning of a date brings its
            // time_duration, an event camera its item_id, and neither sends the other's members as
            // nulls.
            for (const char *member : {"from_start", "from_end", "time_duration", "item_id"}) {
                if (entry.isMember(member)) {
                    params[member] = entry[member];
                }
            }
        }
        return params;
    }
    Json::Value GetJsonCategRule() override
    {
        return Parse(R"({"type":"object","required":{"total":"int"}})");
    }
    Json::Value CreateEmptyCateg() override { return Parse(R"({"cam_status":{"-1":0}})"); }
    // A record with a different action, or with none, counts as neither added nor deleted: a
    // missing member reads as an empty string.
    bool CheckItemIsAdded(const Json::Value &item) override { return item["action"].asString() == "add"; }
    bool CheckItemIsDeleted(const Json::Value &item) override
    {
        return item["action"].asString() == "delete";
    }
    // Builds the smaller record that the counts work with. The status becomes the "key", while the
    // time and the camera go along for the categories that group by them.
    Json::Value ConvertToCategoryItem(const Json::Value &item) override
    {
        Json::Value record(Json::objectValue);
        record["time"] = item["time"];
        record["cameraId"] = item["cameraId"];
        record["cameraName"] = item["cameraName"];
        record["key"] = item["status"];
        return record;
    }

    void UpdateRecord(const Json::Value &reply) override { updatedRecords << reply; }
    Json::Value GetAutoUpdateJsonRule() override { return Parse(R"({"type":"object"})"); }
    // Empty until a test fills it or an update time is reported. An empty map means that a polling
    // round sends nothing, which the polling test uses.
    QMap<int, int> GetLastUpdateTimeMap() override { return lastUpdate; }
    // Each record is taken to belong to the entry, so the tests see no filtering by this app.
    bool IsInEntry(const Json::Value &, const Json::Value &) override { return true; }
    // Keeps the largest time per server: after 105 a late 100 changes nothing. A server not seen
    // yet starts from 0.
    void UpdateLastUpdateTime(int serverId, int time) override
    {
        lastUpdate[serverId] = qMax(lastUpdate.value(serverId), time);
    }
    void SilentRefresh() override { frame->Load(true, false); }

    // Lets through event-log updates that hold an array and drops the rest without counting them,
    // so the pushes counter stands for batches of records and not for socket messages in general.
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data) override
    {
        if (cmd != WS_CMD_EVENTLOG_UPDATE || !data.isArray()) {
            return;
        }
        QList<Json::Value> items;
        for (const Json::Value &item : data) {
            items << item;
        }
        // Raised even if the counts then stay the same, which lets a test wait for a push that
        // should change nothing. Counting and updating happen in one call, so a test that sees the
        // new number also sees its result.
        ++pushes;
        frame->UpdateCategWithWsData(items);
    }

    // The order of these three matters: the constructor initialises them in this order and the
    // page takes the frame as its argument.
    QSharedPointer<BorvWebApiStore> store;
    BorvCategory *frame;
    BorvCategoryPage *page;
    QMap<int, int> lastUpdate;
    // Whole replies of the polling rounds, kept so a test can look into their count data.
    QList<Json::Value> updatedRecords;
    int pushes = 0;
};

// Reads the value stored under Qt::UserRole, not the display text.
QString Col(const QTreeWidgetItem *item, int column)
{
    return item->data(column, Qt::UserRole).toString();
}

// One string per top-level row, name and count, such as "Normal 6". Child rows are left out, and a
// null tree gives an empty list, so a comparison fails instead of crashing.
QStringList Describe(const QTreeWidget *tree)
{
    QStringList out;
    for (int row = 0; tree && row < tree->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = tree->topLevelItem(row);
        out << Col(item, CATEG_COL_NAME) + QLatin1Char(' ') + Col(item, CATEG_COL_COUNT);
    }
    return out;
}

}  // namespace

// One simulator runs for the whole class. Around each test, init() resets it and signs in, and
// cleanup() shuts the push socket. The private helpers build the app and read the simulator's log,
// which is how the tests learn what was really sent.
class tst_CategoryFrameSim : public QObject
{
    Q_OBJECT
private slots:
    // The order counts: the simulator has to answer before anything asks it, and the global store
    // must be initialised before its info object is used.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    }
    // A reset drops the sessions: every test signs in again.
    void init()
    {
        // The reset also undoes changed records. One test replaces the 12 records with a single
        // one, and the tests after it count 12 again.
        QVERIFY(m_sim.Reset());
        Json::Value body(Json::objectValue);
        body["account"] = "admin";
        const Json::Value reply = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body);
        // The same session id serves the web requests, through the connection info below, and
        // later the push socket.
        m_sid = QString::fromStdString(reply["data"]["sid"].asString());
        QVERIFY(!m_sid.isEmpty());
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), m_sid,
                                                        false, QString(), QString());
    }
    // Without this, a socket opened by one test could deliver records in the next one, and the
    // test of polling before pushing relies on no socket being open.
    void cleanup() { WebSocketNotifier::GetInstance()->DeActivate(); }
    void cleanupTestCase()
    {
        // The simulator stops last, after the objects that talk to it are gone.
        WebSocketNotifier::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }

    // Follows a first load from the call to the labels of the page bar, then reads the log to see
    // that each of the two requests was sent once.
    void countsAndFirstPageTogether()
    {
        FrameFixture fixture;
        TestListApp *app = MakeApp(fixture, CATEG_ONE_LAYER);
        app->frame->SetCurrentCateg(QStringLiteral("cam_status"));
        QSignalSpy before(app->frame, &BorvCategory::SigBeforeLoad);
        QSignalSpy loaded(app->frame, &BorvCategory::SigLoad);
        QSignalSpy stored(app->frame, &BorvCategory::SigStoreLoaded);
        // The call returns before the event loop runs again, so no answer can have been handled
        // when the two checks below look at the pending requests. A request id of 0 would mean
        // that none is pending.
        app->frame->Load(false, false);
        QCOMPARE(before.count(), 1);
        // Both requests are out before either answer is handled.
        QVERIFY(app->frame->GetCountReqId() != 0);
        QVERIFY(app->store->IsLoading());
        QVERIFY(loaded.wait(kWaitMs));
        // The list may have arrived while the line above waited for the counts. Waiting on the spy
        // again would miss that signal, so its count is polled instead.
        QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 1, kWaitMs);
        // The default order of keys is descending.
        QCOMPARE(Describe(app->frame->GetTreeWidget()),
                 (QStringList{"All Status 12", "Disabled 3", "Disconnected 3", "Normal 6"}));
        // The total of the category, 3 + 3 + 6, and not the 5 records of the loaded page.
        QCOMPARE(app->frame->GetTotalCount(), 12);
        QVERIFY(app->frame->IsCurrentEntryAll());
        QCOMPARE(app->store->GetList().size(), 5);
        const QList<Json::Value> counts = Calls("CountByCategory");
        const QList<Json::Value> lists = Calls("CategList");
        QCOMPARE(counts.size(), 1);
        QCOMPARE(lists.size(), 1);
        const Json::Value &sent = counts[0]["params"];
        // The count request asks for no records at all, whereas the list request keeps the store's
        // limit of 5.
        QCOMPARE(sent["offset"].asInt(), 0);
        QCOMPARE(sent["limit"].asInt(), 0);
        QVERIFY(sent.isMember("timezoneOffset"));
        QCOMPARE(sent["blOnlyUpdateCount"].asBool(), false);
        // 12 records at 5 to a page round up to 3 pages.
        QCOMPARE(app->page->GetPageBar()->GetPageLabel()->text(), QStringLiteral("1/3"));
        QCOMPARE(app->page->GetPageBar()->GetTotalLabel()->text(), QStringLiteral("12 item(s)"));
        // The count parameters are kept for polling.
        QCOMPARE(app->frame->GetCategoryLoadParam(false)["limit"].asInt(), 5);
    }

    // The total of the list and the count of the entry are separate columns because they can
    // differ: the event camera lists 4 records while its own entry counts 1.
    void entryParameters_data()
    {
        QTest::addColumn<QString>("categ");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sent");  // members of the list request
        QTest::addColumn<int>("total");     // of the list
        QTest::addColumn<int>("count");     // of the entry
        QTest::newRow("status") << "cam_status"
                                << "3"
                                << R"({"status":3})" << 3 << 3;
        QTest::newRow("morning of a date")
            << "date" << GetDateEntryId(QStringLiteral("2026/03/10"), QStringLiteral("am"))
            << R"({"time_duration":"am"})" << 2 << 2;
        // The camera's entry of the first server group; its list spans every server.
        QTest::newRow("event camera") << "evt_cam"
                                      << "17"
                                      << R"({"item_id":17})" << 4 << 1;
    }
    void entryParameters()
    {
        // The loaded app has already sent one unfiltered list request, so the request to examine
        // is the last in the log.
        QFETCH(QString, categ);
        QFETCH(QString, id);
        QFETCH(QString, sent);
        QFETCH(int, total);
        QFETCH(int, count);
        FrameFixture fixture;
        TestListApp *app = Loaded(fixture, categ);
        QVERIFY(app);
        // Both spies are made after the first load, so that load's signals are not counted here.
        QSignalSpy selected(app->frame, &BorvCategory::SigEntrySelected);
        QSignalSpy stored(app->store.data(), &BorvWebApiStore::SigLoad);
        // The call returns false here and the selection still takes effect: the signal comes once
        // and a new list is loaded.
        QVERIFY(!app->frame->ManualSelectEntry(id));
        QCOMPARE(selected.count(), 1);
        QVERIFY(stored.wait(kWaitMs));
        QCOMPARE(app->store->GetTotalCount(), total);
        const Json::Value params = Calls("CategList").last()["params"];
        // Both sides come from parsed JSON, so the values compare by type as well as by content.
        // Only the members named in the row are checked; the offset and the limit may be there
        // too.
        const Json::Value expected = Parse(sent.toUtf8().constData());
        for (const std::string &name : expected.getMemberNames()) {
            QCOMPARE(params[name], expected[name]);
        }
        // The count comes from the tree's entry and does not follow the total of the list that was
        // just loaded.
        QCOMPARE(app->frame->GetCurrentEntryCount(), count);
        QVERIFY(!app->frame->GetTreeWidget()->IsEntryLoading());
        // What the frame remembers of the list load: the base completed by the entry's members.
        QCOMPARE(app->frame->GetCategoryLoadParam(true)["limit"].asInt(), 5);
        for (const std::string &name : expected.getMemberNames()) {
            QCOMPARE(app->frame->GetCategoryLoadParam(true)[name], expected[name]);
        }
    }

    void pageBarFollowsThePages()
    {
        FrameFixture fixture;
        TestListApp *app = MakeApp(fixture, CATEG_ONE_LAYER);
        app->frame->SetCurrentCateg(QStringLiteral("cam_status"));
        QSignalSpy stored(app->store.data(), &BorvWebApiStore::SigLoad);
        app->frame->Load(false, false);
        QVERIFY(stored.wait(kWaitMs));
        BorvCategoryPageBar *bar = app->page->GetPageBar();
        QVERIFY(!bar->GetButton(PAGEBAR_BTN_FIRST)->isEnabled());
        QVERIFY(bar->GetButton(PAGEBAR_BTN_NEXT)->isEnabled());
        // The bar goes to index 2, which asks for offset 10, and 12 - 10 leaves 2 records. With no
        // page behind it, the next button is off.
        bar->GetButton(PAGEBAR_BTN_LAST)->click();
        QVERIFY(stored.wait(kWaitMs));
        QCOMPARE(Calls("CategList").last()["params"]["offset"].asInt(), 10);
        QCOMPARE(app->store->GetList().size(), 2);
        QCOMPARE(bar->GetPageLabel()->text(), QStringLiteral("3/3"));
        QVERIFY(!bar->GetButton(PAGEBAR_BTN_NEXT)->isEnabled());
        QVERIFY(bar->GetButton(PAGEBAR_BTN_PREV)->isEnabled());
        // Fewer items shrink the page count; the current page follows.
        QVERIFY(m_sim
                    .Control("POST", QStringLiteral("/__sim/categ_list/records"),
                             Parse(R"([{"id":1,"time":1773100800,
            "status":1,"cameraId":17,"cameraName":"Lobby","crvId":0}])"))["success"]
                    .asBool());
        // The bar still stands on index 2, so the request goes out for offset 10. Its reply
        // reports a total of 1, the page count drops to 1 and the current page falls back to index
        // 0.
        bar->GetButton(PAGEBAR_BTN_REFRESH)->click();
        QVERIFY(stored.wait(kWaitMs));
        QCOMPARE(bar->GetCurrentPage(), 0);
        QCOMPARE(bar->GetPageLabel()->text(), QStringLiteral("1/1"));
        QCOMPARE(bar->GetTotalLabel()->text(), QStringLiteral("1 item(s)"));
    }

    // Goes through the life of the updater in order: started by the first load, a round with
    // nothing to ask, rounds with shortened waits, a change of counts, and the stop.
    void pollingAfterEachReply()
    {
        FrameFixture fixture;
        TestListApp *app = MakeApp(fixture, CATEG_ONE_LAYER);
        app->frame->SetCurrentCateg(QStringLiteral("cam_status"));
        // Must come before the load, because the end of the store's load is what starts the
        // updater.
        app->frame->EnableAutoUpdate(app);
        WebApiAutoUpdate *poll = app->frame->GetAutoUpdate();
        QVERIFY(poll);
        // A single-shot timer has to be started again for each round, so a slow reply delays the
        // next request and requests do not pile up.
        QCOMPARE(poll->GetTimer()->interval(), 10000);
        QVERIFY(poll->GetTimer()->isSingleShot());
        QSignalSpy stored(app->store.data(), &BorvWebApiStore::SigLoad);
        QSignalSpy loaded(app->frame, &BorvCategory::SigLoad);
        app->frame->Load(false, false);
        QVERIFY(stored.wait(kWaitMs));
        // The counts can answer after the page: the tree is built from them.
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, kWaitMs);
        QVERIFY(app->frame->GetTreeWidget());
        // The store's load started the updater; nothing goes out before the round ends.
        QVERIFY(poll->IsRunning());
        QVERIFY(poll->GetTimer()->isActive());
        QCOMPARE(Updates().size(), 0);

        // Without an update time in the list nothing is sent, and the next round is still due.
        poll->SlotAutoUpdate();
        // The slot was called directly to run a round without the wait of 10000 ms. With no update
        // time known it left no request behind.
        QCOMPARE(poll->GetReqId(), 0);
        QVERIFY(poll->GetTimer()->isActive());

        // Server id to last update time. The request carries this map as one JSON string, which
        // the comparison further down spells out.
        app->lastUpdate = {{0, 105}, {3, 100}};
        // The simulator will report 77 in its replies. A first request can know nothing of it and
        // sends 0; the second sends back the 77 it was given.
        QVERIFY(m_sim
                    .Control("POST", QStringLiteral("/__sim/categ_list/mode"),
                             Parse(R"({"auTimestamp":77})"))["success"]
                    .asBool());
        // Row 3 is "Normal", key 1, as the keys run downwards from 7 under the row for the whole
        // category. The pointer is kept to show later that this very item survives.
        QTreeWidgetItem *normal = app->frame->GetTreeWidget()->topLevelItem(3);
        // A selected entry filters the list by status 1. It is chosen before the rounds start, so
        // that a filter leaking into the polling parameters would show.
        app->frame->ManualSelectEntry(QStringLiteral("1"));
        QVERIFY(stored.wait(kWaitMs));
        // 20 ms in place of 10000, so several rounds fit in the wait. The updater is stopped and
        // started again to begin a round with the new interval.
        poll->GetTimer()->setInterval(20);
        poll->SlotStopAutoUpdate();
        poll->SlotStartAutoUpdate();
        // Two finished rounds are the least that will do, as the second one is read by index
        // below.
        QTRY_VERIFY_WITH_TIMEOUT(Updates().size() >= 2, kWaitMs);
        // A copy taken at one moment. The reference to the first request points into this list,
        // which therefore has to stay alive while it is read.
        QList<Json::Value> updates = Updates();
        const Json::Value &first = updates[0]["params"];
        QCOMPARE(QString::fromStdString(first["update"].asString()), QStringLiteral(R"({"0":105,"3":100})"));
        QCOMPARE(first["blIncludeRecCnt"].asBool(), true);
        QCOMPARE(first["blIncludeAuInfo"].asBool(), true);
        QCOMPARE(first["limit"].asInt(), 200);
        QVERIFY(!first.isMember("offset"));
        QVERIFY(first.isMember("timezoneOffset"));
        QCOMPARE(first["auActionTimestamp"].asInt(), 0);
        QCOMPARE(updates[1]["params"]["auActionTimestamp"].asInt(), 77);
        // The count parameters go with it (not the selected entry's list parameters).
        QVERIFY(!first.isMember("status"));
        // One request at a time: each round starts after the previous reply.
        for (int i = 1; i < updates.size(); ++i) {
            // The earlier finishing time is present, since Updates() returns finished requests
            // only.
            QVERIFY(updates[i]["received_ms"].asInt64() >= updates[i - 1]["finished_ms"].asInt64());
        }
        // Unchanged counts: the records go to the app.
        QTRY_VERIFY_WITH_TIMEOUT(!app->updatedRecords.isEmpty(), kWaitMs);
        // The count data still says 12, so the tree had nothing to change.
        QCOMPARE(app->updatedRecords.last()["recCntData"]["recCnt"]["total"].asInt(), 12);

        // Changed counts change the tree in place: the same items, the selection kept.
        QTreeWidget *tree = app->frame->GetTreeWidget();
        // No push socket is open in this test, so the new record can reach the frame through
        // polling alone.
        QVERIFY(
            m_sim
                .Control("POST", QStringLiteral("/__sim/categ_list/push"), Parse(R"({"action":"add","record":
            {"id":50,"time":1773104400,"status":1,"cameraId":17,"cameraName":"Lobby","crvId":0,"updateTime":900}})"))
                    ["success"]
                .asBool());
        // One more record of status 1 raises its own row from 6 to 7 and the row of the whole
        // category from 12 to 13; the other two rows stay as they were.
        QTRY_COMPARE_WITH_TIMEOUT(Describe(tree),
                                  (QStringList{"All Status 13", "Disabled 3", "Disconnected 3", "Normal 7"}),
                                  kWaitMs);
        QCOMPARE(app->frame->GetTreeWidget(), tree);
        // A rebuilt tree would hold new items. Comparing the pointers proves that the old item was
        // updated, and with it the selection is kept.
        QCOMPARE(tree->topLevelItem(3), normal);
        QCOMPARE(tree->currentItem(), normal);

        // A stop ends the rounds and aborts the one in flight.
        poll->SlotStopAutoUpdate();
        // Counted after the stop. A request the frame has aborted can still be finished and logged
        // on the server's side, hence the allowance of one more below.
        const int sent = Updates().size();
        QVERIFY(WebApiIdle::Wait());
        QVERIFY(Updates().size() <= sent + 1);
        QVERIFY(!poll->GetTimer()->isActive());
        QCOMPARE(poll->GetReqId(), 0);
    }

    // The pushed records run through one tree step by step: 12, 13 after a replayed record, 14
    // with a new day, 14 after an old record, and 13 once the new day is empty again.
    void pushedRecordsChangeCountsOnce()
    {
        FrameFixture fixture;
        TestListApp *app = MakeApp(fixture, CATEG_ONE_LAYER);
        app->frame->SetCurrentCateg(QStringLiteral("date"));
        app->frame->EnableWebSocket(app);
        // The records are sent over this socket, so it has to be open before the first one is
        // pushed, or that one would be lost to the app.
        QVERIFY(OpenPushSocket());
        QSignalSpy loaded(app->frame, &BorvCategory::SigLoad);
        app->frame->Load(false, false);
        QVERIFY(loaded.wait(kWaitMs));
        // The list must be finished as well, otherwise its request could still enter the log after
        // the number below is taken.
        QTRY_VERIFY_WITH_TIMEOUT(!app->store->IsLoading(), kWaitMs);
        BorvCategoryTreeWidget *tree = app->frame->GetTreeWidget();
        QCOMPARE(tree->GetTotalCount(), 12);
        // The size of the log before the first push. It must be the same at the end, which shows
        // that the counts changed without asking the server.
        const int requests = int(m_sim.Log().size());

        // An afternoon record, replayed once: counted once.
        Push(R"({"action":"add","repeat":2,"record":{"id":60,"time":1773100800,"status":1,"cameraId":17,
                 "cameraName":"Lobby","crvId":0}})",
             QString());
        // The repeated record reaches the app as two pushes, and both have to be in before the
        // total is read; after the first alone, 13 would prove nothing about the replay.
        QTRY_COMPARE_WITH_TIMEOUT(app->pushes, 2, kWaitMs);
        QCOMPARE(tree->GetTotalCount(), 13);
        // A record of an unknown day creates that day with its half.
        Push(R"({"action":"add","record":{"id":61,"time":1773446400,"status":1,"cameraId":17,
                 "cameraName":"Lobby","crvId":0}})",
             QString());
        QTRY_COMPARE_WITH_TIMEOUT(app->pushes, 3, kWaitMs);
        QCOMPARE(tree->GetTotalCount(), 14);
        // The name of the day is worked out from the timestamp with the program's own time
        // settings and formatter, so the test does not fix a time zone.
        const QString newDay = DateTimeFormatter::DateTime2DateStr(
            GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(1773446400, true));
        QTreeWidgetItem *created = tree->FindEntry(GetDateEntryId(newDay, QStringLiteral("-1")));
        QVERIFY(created);
        QCOMPARE(Col(created, CATEG_COL_COUNT), QStringLiteral("1"));
        // The new day has both of its child rows, though a single record is counted in it.
        QCOMPARE(created->childCount(), 2);
        // A record not newer than the server's count timestamp changes nothing.
        QVERIFY(PushFrame(R"({"eventlogUpdate":[{"action":"add","recCntTmstmp":5,"crvId":0,"time":1773100800,
                              "status":1}]})"));
        // The push counter still rises to 4, which is the sign that the frame has arrived and was
        // dealt with. An unchanged total by itself could also mean that it was still on its way.
        QTRY_COMPARE_WITH_TIMEOUT(app->pushes, 4, kWaitMs);
        QCOMPARE(tree->GetTotalCount(), 14);
        // Deleting the last record of a day removes the day.
        Push(R"({"action":"delete","record":{"id":61,"time":1773446400,"status":1,"cameraId":17,
                 "cameraName":"Lobby","crvId":0}})",
             QString());
        // The same record as was added for the new day, so its count falls from 1 to 0 and the
        // entry can no longer be found.
        QTRY_COMPARE_WITH_TIMEOUT(app->pushes, 5, kWaitMs);
        QCOMPARE(tree->GetTotalCount(), 13);
        QCOMPARE(tree->FindEntry(GetDateEntryId(newDay, QStringLiteral("-1"))), nullptr);
        // None of this asked the server anything.
        QCOMPARE(int(m_sim.Log().size()), requests);
        QCOMPARE(app->frame->GetTreeWidget(), tree);
    }

    // A record counted by a poll and then pushed (both updaters on one frame, or the push
    // arriving late) is counted once: the polled counts carry their count timestamp.
    void polledThenPushedCountedOnce()
    {
        FrameFixture fixture;
        TestListApp *app = MakeApp(fixture, CATEG_ONE_LAYER);
        app->frame->SetCurrentCateg(QStringLiteral("cam_status"));
        app->frame->EnableAutoUpdate(app);
        QSignalSpy loaded(app->frame, &BorvCategory::SigLoad);
        app->frame->Load(false, false);
        QVERIFY(loaded.wait(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!app->store->IsLoading(), kWaitMs);
        BorvCategoryTreeWidget *tree = app->frame->GetTreeWidget();
        QCOMPARE(tree->GetTotalCount(), 12);
        WebApiAutoUpdate *poll = app->frame->GetAutoUpdate();
        // Stopped while the record is being added, so the round that brings it starts from a known
        // point.
        poll->SlotStopAutoUpdate();

        // The server adds a record; no push socket is open, so the poll sees it first.
        const Json::Value pushed = m_sim.Control(
            "POST", QStringLiteral("/__sim/categ_list/push"),
            Parse(R"({"action":"add","record":{"id":70,"time":1773104400,"status":1,"cameraId":17,)"
                  R"("cameraName":"Lobby","crvId":0,"updateTime":950}})"))["data"];
        QVERIFY(pushed.isObject());
        // Without an update time the round would send no request and the total would stay at 12.
        app->lastUpdate = {{0, 900}};
        poll->GetTimer()->setInterval(10);
        poll->SlotStartAutoUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(tree->GetTotalCount(), 13, kWaitMs);
        // Stopped again before the record is handed over, so that from here on the total can
        // change through the direct calls alone.
        poll->SlotStopAutoUpdate();

        // The same record by push afterwards: already in the polled counts.
        QVERIFY(pushed["pushed"].isObject());
        // Stands in for the socket: the record from the simulator's answer goes straight to the
        // frame. It was counted by the poll already, so 13 must not become 14.
        app->frame->UpdateCategWithWsData({pushed["pushed"]});
        QCOMPARE(tree->GetTotalCount(), 13);
        // A record newer than the polled counts still counts.
        const Json::Value later = m_sim.Control(
            "POST", QStringLiteral("/__sim/categ_list/push"),
            Parse(R"({"action":"add","record":{"id":71,"time":1773104400,"status":1,"cameraId":17,)"
                  R"("cameraName":"Lobby","crvId":0,"updateTime":960}})"))["data"];
        // This record was made after the poll, so its count timestamp is newer than that of the
        // polled counts. It shows that the check above drops known records and not pushed records
        // as such.
        app->frame->UpdateCategWithWsData({later["pushed"]});
        QCOMPARE(tree->GetTotalCount(), 14);
    }

    // The button back to the servers is made when first shown or asked for: asked for with the
    // frame or made by the second layer, it stands above the tree while shown.
    void serverLayer_data()
    {
        QTest::addColumn<bool>("backAskedFirst");
        QTest::newRow("back button asked for with the frame") << true;
        QTest::newRow("back button made when first shown") << false;
    }
    void serverLayer()
    {
        // The two rows differ in when the back button comes into being. Asking for it creates it,
        // so in the first row it exists before the tree does, and in the second it is made later.
        QFETCH(bool, backAskedFirst);
        FrameFixture fixture;
        TestListApp *app = MakeApp(fixture, CATEG_SERVER_LAYER);
        if (backAskedFirst) {
            // isVisibleTo() tells whether the button would show together with the frame, whatever
            // the state of the window around it.
            QVERIFY(!app->frame->GetGoBackButton()->isVisibleTo(app->frame));
        }
        // Names for the server ids, since the counts know the servers by number. Id 3 becomes
        // "Branch NVR" and id 0 "Host".
        app->frame->SetEntryTextMap({{QStringLiteral("server"),
                                      {{QStringLiteral("0"), QStringLiteral("Host")},
                                       {QStringLiteral("3"), QStringLiteral("Branch NVR")}}}});
        app->frame->SetCurrentCateg(QStringLiteral("server"));
        app->frame->EnableWebSocket(app);
        QVERIFY(OpenPushSocket());
        QSignalSpy loaded(app->frame, &BorvCategory::SigLoad);
        QSignalSpy stored(app->store.data(), &BorvWebApiStore::SigLoad);
        app->frame->Load(false, false);
        QVERIFY(loaded.wait(kWaitMs));
        // The row for all servers is shown with the sum, 3 + 9, but it is disabled, so the
        // selection starts on the first real server.
        QVERIFY(app->frame->IsNoAllMode());
        const QList<Json::Value> counts = Calls("CountByCategory");
        // The list of servers needs a single number for each, so the request asks for totals only.
        // The second layer leaves this member out.
        QCOMPARE(counts.last()["params"]["blTotalCntOnly"].asBool(), true);
        BorvCategoryTreeWidget *tree = app->frame->GetTreeWidget();
        QCOMPARE(Describe(tree), (QStringList{"All Servers 12", "Branch NVR 3", "Host 9"}));
        QVERIFY(!(tree->topLevelItem(0)->flags() & Qt::ItemIsEnabled));
        // The first server's list follows the counts (never beside them) and its updates are
        // asked for on the push socket.
        QCOMPARE(tree->currentItem(), tree->topLevelItem(1));
        // The list can have arrived while the simulator was asked for the calls.
        QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 1, kWaitMs);
        QCOMPARE(Calls("CategList").size(), 1);
        QCOMPARE(Calls("CategList").last()["params"]["crvId"].asInt(), 3);
        // At least one message must have reached the simulator before the first is read by index
        // below.
        QTRY_VERIFY_WITH_TIMEOUT(PushState()["binary"].size() >= 1, kWaitMs);
        QVERIFY(QString::fromStdString(PushState()["binary"][0].asString())
                    .contains(QStringLiteral("00000000003")));

        // Entering a server by its count; the app shows that server's categories.
        QSignalSpy changed(app->frame, &BorvCategory::SigChangeCategory);
        QSignalSpy source(app->frame, &BorvCategory::SigSetFilterSource);
        // Plays the part of the app: the frame announces the change of layer, and the app picks
        // the category and loads. The connection lasts for the rest of the test and serves the way
        // back as well.
        connect(app->frame, &BorvCategory::SigChangeCategory, app, [app](bool toServers) {
            app->frame->SetCurrentCateg(toServers ? QStringLiteral("server") : QStringLiteral("cam_status"));
            app->frame->Load(false, false);
        });
        // Taken before the click. Entering the server loads another tree, so the pointer is used
        // for nothing later on.
        QTreeWidgetItem *branch = tree->topLevelItem(1);
        // The click has to fall on the count, as that is what enters the server. Item rectangles
        // are in the coordinates of the viewport, so the events go there and not to the tree
        // itself.
        QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->GetEntryCountRect(branch).center());
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                            tree->GetEntryCountRect(branch).center());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), false);
        // The filter source names the server that was entered, 3, and becomes -1 on the way back.
        QCOMPARE(source.at(0).at(0).toInt(), 3);
        QCOMPARE(app->frame->GetCurrentServerId(), 3);
        QVERIFY(loaded.wait(kWaitMs));
        QVERIFY(app->frame->IsInSecondLayer());
        QVERIFY(app->frame->IsSecondLayer());
        QVERIFY(!Calls("CountByCategory").last()["params"].isMember("blTotalCntOnly"));
        QVERIFY(app->frame->GetGoBackButton()->isVisibleTo(app->frame));
        QCOMPARE(app->frame->GetGoBackButton()->text(), QStringLiteral("Branch NVR"));
        // Applies the layout at once; otherwise the geometry read next could still be from before
        // the button appeared.
        app->frame->GetGoBackButton()->parentWidget()->layout()->activate();
        // QRect::bottom() is the last row inside the rectangle, so one more gives the first row
        // below the button, where the tree has to begin.
        QCOMPARE(app->frame->GetGoBackButton()->geometry().bottom() + 1, app->frame->GetTreeWidget()->y());
        QVERIFY(app->frame->GetGoBackButton()->height() > 0);

        // Going back selects that server's row again.
        app->frame->GetGoBackButton()->click();
        // Index 1 is the second emission. True means back to the servers, where the click on the
        // count sent false.
        QCOMPARE(changed.at(1).at(0).toBool(), true);
        QCOMPARE(source.at(1).at(0).toInt(), -1);
        QVERIFY(loaded.wait(kWaitMs));
        QVERIFY(!app->frame->GetGoBackButton()->isVisibleTo(app->frame));
        QCOMPARE(Col(app->frame->GetTreeWidget()->currentItem(), CATEG_COL_NAME),
                 QStringLiteral("Branch NVR"));
        app->frame->GetTreeWidget()->parentWidget()->layout()->activate();
        // With the button hidden the tree starts at the top again, so no gap is left behind.
        QCOMPARE(app->frame->GetTreeWidget()->y(), 0);
    }

    // A refresh whose count request fails must leave the tree, its rows and its selection as they
    // were, and still come to an end, with the loading state cleared.
    void failedCountKeepsTheTree()
    {
        FrameFixture fixture;
        TestListApp *app = Loaded(fixture, QStringLiteral("cam_status"));
        QVERIFY(app);
        QSignalSpy loaded(app->frame, &BorvCategory::SigLoad);
        BorvCategoryTreeWidget *tree = app->frame->GetTreeWidget();
        // Selects a row other than the first, so that a selection falling back to the top would be
        // noticed.
        tree->ManualSelect(QStringLiteral("3"), false);
        QVERIFY(m_sim
                    .Control("POST", QStringLiteral("/__sim/categ_list/fail"),
                             Parse(R"({"method":"CountByCategory","count":1,"code":105})"))["success"]
                    .asBool());
        QSignalSpy failed(app->frame, &BorvCategory::SigCountFailed);
        app->frame->Refresh();
        // The load signal comes after a failure too, so code that waits for the end of a load does
        // not hang. The failure itself is told by the other signal, with a text.
        QVERIFY(loaded.wait(kWaitMs));
        QCOMPARE(failed.count(), 1);
        QVERIFY(!failed.at(0).at(0).toString().isEmpty());
        QCOMPARE(app->frame->GetTreeWidget(), tree);
        QCOMPARE(Describe(tree), (QStringList{"All Status 12", "Disabled 3", "Disconnected 3", "Normal 6"}));
        QCOMPARE(Col(tree->currentItem(), CATEG_COL_NAME), QStringLiteral("Disconnected"));
        QVERIFY(!app->frame->IsCategLoading());
        QCOMPARE(app->frame->GetCategoryData()["total"].isNull(), true);
        QVERIFY(app->frame->GetCategoryData().isMember("cam_status"));
    }

    void refreshKeepsTheEntry()
    {
        FrameFixture fixture;
        TestListApp *app = MakeApp(fixture, CATEG_ONE_LAYER);
        app->frame->SetCurrentCateg(QStringLiteral("cam_status"));
        // Makes the first load go one request after the other: the entry has to be in the counts
        // before its list can be asked for. Without it, counts and list go out together.
        app->frame->SetPreSelectedEntryId(QStringLiteral("7"));
        QSignalSpy loaded(app->frame, &BorvCategory::SigLoad);
        QSignalSpy stored(app->store.data(), &BorvWebApiStore::SigLoad);
        app->frame->Load(false, false);
        // A pre-selected entry: the list waits for the counts and is that entry's. (The log is
        // read afterwards: asking the simulator runs the event loop, so answers arrive meanwhile.)
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 1, kWaitMs);
        const QList<Json::Value> firstCounts = Calls("CountByCategory");
        const QList<Json::Value> firstLists = Calls("CategList");
        QVERIFY(!firstCounts.isEmpty() && !firstLists.isEmpty());
        // The server received the list request no earlier than it finished the counts, which
        // proves the order from the server's own times.
        QVERIFY(firstLists.first()["received_ms"].asDouble() >= firstCounts.first()["finished_ms"].asDouble());
        QCOMPARE(Col(app->frame->GetTreeWidget()->currentItem(), CATEG_COL_NAME), QStringLiteral("Disabled"));
        QCOMPARE(Calls("CategList").last()["params"]["status"].asInt(), 7);
        app->frame->ManualSelectEntry(QStringLiteral("3"));
        QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 2, kWaitMs);
        // Taken as a baseline, so that the refresh can be shown to send one list request and no
        // more.
        const int lists = Calls("CategList").size();
        app->frame->Refresh();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 3, kWaitMs);
        QCOMPARE(Calls("CategList").size(), lists + 1);
        // The entry picked last stays, not the pre-selected 7: pre-selection served the first load
        // and does not come back on a refresh.
        QCOMPARE(Calls("CategList").last()["params"]["status"].asInt(), 3);
        QCOMPARE(Col(app->frame->GetTreeWidget()->currentItem(), CATEG_COL_NAME),
                 QStringLiteral("Disconnected"));
    }

    void silentLoadsNeverStack()
    {
        FrameFixture fixture;
        TestListApp *app = MakeApp(fixture, CATEG_ONE_LAYER);
        app->frame->SetCurrentCateg(QStringLiteral("cam_status"));
        // Holds the count answer back for 300 ms, so the first request is surely still pending
        // when the second load is called.
        QVERIFY(
            m_sim.Script(Parse(R"({"match":{"api":"SIM.Test","method":"CountByCategory"},"delay_ms":300})")));
        QSignalSpy before(app->frame, &BorvCategory::SigBeforeLoad);
        QSignalSpy loaded(app->frame, &BorvCategory::SigLoad);
        app->frame->Load(true, true);
        // The id of the pending request. If the second load had replaced it, the id would be a
        // different one afterwards.
        const int pending = app->frame->GetCountReqId();
        QVERIFY(pending != 0);
        app->frame->Load(true, true);
        QCOMPARE(app->frame->GetCountReqId(), pending);
        // The id goes back to 0 once the answer has been handled; just then can the next load send
        // a request.
        QTRY_COMPARE_WITH_TIMEOUT(app->frame->GetCountReqId(), 0, kWaitMs);
        QVERIFY(WebApiIdle::Wait());
        // These loads announce neither their start nor their end, and no list request went with
        // them; still, the tree was built from the counts.
        QCOMPARE(before.count(), 0);
        QCOMPARE(loaded.count(), 0);
        QCOMPARE(Calls("CountByCategory").size(), 1);
        QCOMPARE(Calls("CategList").size(), 0);
        QVERIFY(app->frame->GetTreeWidget());
        // Without a store or a delegate nothing happens.
        BorvCategory bare(nullptr, CATEG_ONE_LAYER);
        QSignalSpy bareBefore(&bare, &BorvCategory::SigBeforeLoad);
        // The load returns early without sending anything, so no signal comes and the request id
        // stays 0.
        bare.Load(false, false);
        QCOMPARE(bareBefore.count(), 0);
        QCOMPARE(bare.GetCountReqId(), 0);
    }

private:
    // Puts the app into a window on the fixture's first screen. The app is built before the window
    // is shown, so it becomes visible with it, and as a child of the window's body it is destroyed
    // along with it.
    TestListApp *MakeApp(FrameFixture &fixture, CATEG_MULTI_LAYER_MODE mode)
    {
        auto *window = new TestAppWindow(0, fixture.Screen(0));
        window->resize(900, 600);
        auto *app = new TestListApp(window->GetBody(), mode);
        window->Show(nullptr);
        return app;
    }

    // An app of one layer on the category, after its first counts and list have arrived; null
    // when they did not.
    TestListApp *Loaded(FrameFixture &fixture, const QString &categ)
    {
        // The spy is made before the load, so the signal cannot slip by unseen. Callers have to
        // check for null before they use the app.
        TestListApp *app = MakeApp(fixture, CATEG_ONE_LAYER);
        app->frame->SetCurrentCateg(categ);
        QSignalSpy loaded(app->frame, &BorvCategory::SigLoad);
        app->frame->Load(false, false);
        if (!loaded.wait(kWaitMs)) {
            return nullptr;
        }
        // Checks the state and not a signal: the list may have come in before the counts did, and
        // then this returns at once.
        return QTest::qWaitFor([&] { return !app->store->IsLoading(); }, kWaitMs) ? app : nullptr;
    }

    // The logged requests of one method, oldest first. Polling rounds use the list method too and
    // are told apart by their "update" member, so they are left out here and collected by
    // Updates().
    QList<Json::Value> Calls(const char *method)
    {
        QList<Json::Value> out;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == "SIM.Test" && entry["api_method"].asString() == method &&
                !entry["params"].isMember("update")) {
                out << entry;
            }
        }
        return out;
    }

    QList<Json::Value> Updates()
    {
        QList<Json::Value> out;
        for (const Json::Value &entry : m_sim.Log()) {
            // A round still in flight has no finishing time and is left out, so the callers can
            // compare the times of neighbouring rounds.
            if (entry["api_method"].asString() == "CategList" && entry["params"].isMember("update") &&
                !entry["finished_ms"].isNull()) {
                out << entry;
            }
        }
        return out;
    }

    // Asks the simulator for its view of the push connection: how many sockets are open and which
    // binary messages it was sent.
    Json::Value PushState()
    {
        QByteArray reply;
        int status = 0;
        m_sim.Call("GET", QStringLiteral("/__sim/push/state"), QByteArray(), &status, &reply);
        return Parse(reply.constData())["data"];
    }

    bool OpenPushSocket()
    {
        BorvConnectionInfo info;
        info.connection.host = QStringLiteral("127.0.0.1");
        info.connection.port = m_sim.Port();
        info.session.sid = m_sid;
        // Activating does not wait for the connection, so the simulator is asked until it reports
        // one open socket. If that fails, its state is printed to help find the cause.
        WebSocketNotifier::GetInstance()->Activate(info);
        if (!QTest::qWaitFor([this] { return PushState()["open"].asInt() == 1; }, kWaitMs)) {
            qWarning("push state: %s", VTRYJson::Write(PushState()).c_str());
        }
        return PushState()["open"].asInt() == 1;
    }

    // Adds the record to the simulator's list, or deletes it, and has it sent to the open socket.
    // QVERIFY returns from this helper alone, so after a failure the calling test runs on to its
    // next check.
    void Push(const char *body, const QString &)
    {
        QVERIFY(
            m_sim.Control("POST", QStringLiteral("/__sim/categ_list/push"), Parse(body))["success"].asBool());
    }

    // Sends a frame exactly as given, without touching the simulator's records. That is how a
    // count timestamp of the test's own choosing gets to the app.
    bool PushFrame(const char *frame)
    {
        Json::Value body(Json::objectValue);
        // The frame goes in as text inside the array, not as a nested object, since it is the
        // content of a socket message.
        body["frames"].append(VTRYJson::Write(Parse(frame)));
        return m_sim.Control("POST", QStringLiteral("/__sim/push/send"), body)["success"].asBool();
    }

    // Shared by the tests and reset before each of them, so the log and the records start afresh.
    SimServer m_sim;
    // The session of the current test; a reset ends it, and init() fetches a new one.
    QString m_sid;
};

// Provides main() with a QApplication, which the widgets, timers and waits of these tests need.
QTEST_MAIN(tst_CategoryFrameSim)
#include "tst_CategoryFrameSim.moc"
