// The two updaters of a category list without a server: the update text of the polling
// request, a round that waits for the list's first update time, a round without its frame
// (polling ends, a start revives it), and the push updater that delivers a message once
// however often it was started and nothing after a stop.

#include <QSignalSpy>
#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/category/BorvAutoUpdateDelegate.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvWsUpdateDelegate.h"
#include "widget/category/WebApiAutoUpdate.h"
#include "widget/category/WebSocketAutoUpdate.h"

namespace {

class Polled : public BorvAutoUpdateDelegate
{
public:
    void UpdateRecord(const Json::Value &) override {}
    Json::Value GetAutoUpdateJsonRule() override { return Json::Value(Json::objectValue); }
    QMap<int, int> GetLastUpdateTimeMap() override { return times; }
    bool IsInEntry(const Json::Value &, const Json::Value &) override { return true; }
    void UpdateLastUpdateTime(int serverId, int time) override { times[serverId] = time; }
    void SilentRefresh() override {}
    QMap<int, int> times;
};

// Records each delivered command as an int, in order of arrival, so a test can check both how many
// messages came through and which ones.
class Pushed : public BorvWsUpdateDelegate
{
public:
    void UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &) override { commands << int(cmd); }
    QList<int> commands;
};

}  // namespace

class tst_CategoryUpdaters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    }
    // The notifier is one shared instance, fetched with GetInstance in pushDeliveredOnce, so it is
    // freed once after the last test and not by a single test.
    void cleanupTestCase() { WebSocketNotifier::FreeInstance(); }

    void updateText_data()
    {
        QTest::addColumn<QList<int>>("pairs");  // server id, time, ...
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QList<int>{} << "";
        QTest::newRow("one server") << QList<int>{0, 105} << R"({"0":105})";
        // The pairs go in as 7, 0, 3 and come out as 0, 3, 7: the QMap sorts by key, so the text
        // does not depend on the order of insertion.
        QTest::newRow("ascending servers")
            << QList<int>{7, 3, 0, 105, 3, 100} << R"({"0":105,"3":100,"7":3})";
    }
    void updateText()
    {
        QFETCH(QList<int>, pairs);
        QFETCH(QString, expected);
        QMap<int, int> times;
        // Takes the flat list two by two; for the empty row the condition 1 < 0 fails at once and
        // the map stays empty.
        for (int i = 0; i + 1 < pairs.size(); i += 2) {
            times.insert(pairs[i], pairs[i + 1]);
        }
        QCOMPARE(WebApiAutoUpdate::MakeUpdateText(times), expected);
    }

    void roundWaitsForAnUpdateTime()
    {
        BorvCategory frame(nullptr, CATEG_ONE_LAYER);
        QSharedPointer<BorvWebApiStore> store(new BorvWebApiStore);
        frame.SetWebApiStore(store);
        Polled delegate;
        frame.EnableAutoUpdate(&delegate);
        WebApiAutoUpdate *poll = frame.GetAutoUpdate();
        QVERIFY(poll);
        // Enabling a second time must keep the existing poller: a second child would mean two
        // timers for one list.
        frame.EnableAutoUpdate(&delegate);
        QCOMPARE(frame.findChildren<WebApiAutoUpdate *>().size(), 1);
        // Enabling only creates the poller; it takes a start to make it run.
        QVERIFY(!poll->IsRunning());
        poll->SlotStartAutoUpdate();
        QVERIFY(poll->GetTimer()->isActive());
        // Read right after the start, so the first round is more than nine seconds away; the test
        // calls SlotAutoUpdate itself instead of waiting for the timer.
        QCOMPARE(poll->GetTimer()->remainingTime() > 9000, true);
        JournalCapture journal;
        poll->SlotAutoUpdate();
        QVERIFY(journal.Contains(QStringLiteral("Update timestamp is not ready")));
        // The request id is still 0, so this round gave up before it had a request to its name.
        QCOMPARE(poll->GetReqId(), 0);
        // The next round is due all the same.
        QVERIFY(poll->IsRunning());
        QVERIFY(poll->GetTimer()->isActive());
        // A load of the frame stops it; the store's next load starts it.
        emit frame.SigBeforeLoad();
        QVERIFY(!poll->IsRunning());
        QVERIFY(!poll->GetTimer()->isActive());
        // The record list is empty on purpose: the signal itself restarts the polling, whatever
        // was loaded.
        emit store->SigLoad(store.data(), RecordPtrList());
        QVERIFY(poll->IsRunning());
    }

    void roundWithoutComponentsEndsTheRun()
    {
        Polled delegate;
        WebApiAutoUpdate poll(&delegate, nullptr, QSharedPointer<BorvWebApiStore>());
        poll.SlotStartAutoUpdate();
        QVERIFY(poll.IsRunning());
        JournalCapture journal;
        poll.SlotAutoUpdate();
        QVERIFY(journal.Contains(QStringLiteral("Someone is NULL Category[1],, Store[1], AutoUpdate[0]")));
        // Unlike a round that merely lacks an update time, this one clears the running state and
        // stops the timer, so no further round is due until someone calls start.
        QVERIFY(!poll.IsRunning());
        QVERIFY(!poll.GetTimer()->isActive());
        poll.SlotStartAutoUpdate();
        QVERIFY(poll.IsRunning());
        QVERIFY(poll.GetTimer()->isActive());
    }

    void pushDeliveredOnce()
    {
        Pushed delegate;
        QObject owner;
        // The delegate and the owner are declared first and so outlive the updater, which is given
        // pointers to both.
        WebSocketAutoUpdate push(&owner, &delegate);
        WebSocketNotifier *notifier = WebSocketNotifier::GetInstance();
        notifier->EmitUpdate(QStringLiteral("eventlogUpdate"), Json::Value(1));
        QVERIFY(delegate.commands.isEmpty());
        // Started twice in a row: were each start to add its own connection, the single message
        // below would be recorded twice.
        push.SlotStartAutoUpdate();
        push.SlotStartAutoUpdate();
        notifier->EmitUpdate(QStringLiteral("eventlogUpdate"), Json::Value(1));
        QCOMPARE(delegate.commands, QList<int>{int(WS_CMD_EVENTLOG_UPDATE)});
        push.SlotStopAutoUpdate();
        notifier->EmitUpdate(QStringLiteral("eventlogUpdate"), Json::Value(1));
        // Still the one command from before the stop; the notifier goes on emitting, but the
        // stopped updater passes nothing on.
        QCOMPARE(delegate.commands.size(), 1);
        QVERIFY(!push.IsRunning());
    }
};

// Generates main(), which runs the test slots in the order of their declaration. The moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_CategoryUpdaters)
#include "tst_CategoryUpdaters.moc"
