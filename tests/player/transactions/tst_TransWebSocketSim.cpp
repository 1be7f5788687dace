// The transaction push channel against the simulator's transaction service: two overlays of one
// device share one socket, the last to leave closes it; frames with CR LF, line breaks and clear
// triggers reach both, a frame that is no JSON is skipped; a dropped or refused socket comes back
// after a growing delay, one whose server shows a certificate other than the accepted one never;
// relayed and direct addresses; unregistering an unknown device.
#include <QWebSocket>
#include <QtTest>

#include "core/VTRYJson.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/transactions/TransWebSocketHandler.h"
#include "player/transactions/TransWebSocketNotifier.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvPosInfo.h"
#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/ManualVAClock.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/analytics/VAClock.h"

namespace {

// Upper limit in milliseconds for each polled wait. The QTRY macros return as soon as their
// condition holds, so the full 15 seconds are spent only on a failure.
const int kWaitMs = 15000;

// With crvId 0 the device has one id for both fields. Otherwise the two differ: Device(3, 2) would
// give id 102 and id_on_rec_server 2, so code that takes the wrong field shows up.
BorvPosInfo Device(int crvId, int id)
{
    Json::Value record(Json::objectValue);
    record["crv_id"] = crvId;
    record["id"] = crvId == 0 ? id : 100 + id;
    record["id_on_rec_server"] = id;
    return BorvPosInfo(record);
}

}  // namespace

// One simulator and one notifier serve all cases. Each case starts signed in on a reset simulator
// and has to give back each handler it registered, because cleanup() checks that none is left and
// that the server sees no open socket.
class TestTransWebSocketSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        TransWebSocketNotifier::CreateInstance();
    }
    void cleanupTestCase()
    {
        TransWebSocketNotifier::FreeInstance();
        // No event loop runs at this point, so objects handed to deleteLater() would linger. They
        // are deleted here while the web API manager and the simulator still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void init()
    {
        GlobalStore::Reset();
        // The cases compare absolute counts, such as "opened" being 2, so each must begin with the
        // simulator's counters fresh.
        QVERIFY(m_sim.Reset());
        SignIn();
    }
    void cleanup()
    {
        // A case's ManualVAClock is a local that is already destroyed when cleanup() runs, so the
        // pointer to it must not stay installed.
        VAClock::SetInstance(nullptr);
        QCOMPARE(TransWebSocketNotifier::GetInstance()->GetHandlerCount(), 0);
        // The server learns of a closed socket only after the client has let go of it, hence the
        // polling.
        QTRY_COMPARE_WITH_TIMEOUT(State()["open"].asInt(), 0, kWaitMs);
    }

    void twoOverlaysShareOneSocket()
    {
        TransWebSocketNotifier *notifier = TransWebSocketNotifier::GetInstance();
        TransOsdMsgWidget first;
        TransOsdMsgWidget second;
        for (TransOsdMsgWidget *overlay : {&first, &second}) {
            overlay->resize(800, 400);
            overlay->SetBorvPosInfo(Device(0, 31));
        }
        QCOMPARE(notifier->GetHandlerCount(), 1);
        QCOMPARE(notifier->GetUseCount({0, 31}), 2);
        // Kept to compare later: the same pointer after the first overlay has left shows that the
        // handler was retained and not rebuilt.
        TransWebSocketHandler *handler = notifier->GetHandler({0, 31});
        QTRY_VERIFY_WITH_TIMEOUT(handler->IsConnected(), kWaitMs);
        QCOMPARE(State()["open"].asInt(), 1);

        Json::Value frames(Json::arrayValue);
        // The literal is split because a hex escape takes in every hex digit that follows. Written
        // in one piece, "\x02Coffee" would begin with 0x2C, a comma, and go on with "offee".
        frames.append(Frame("content", "\x02" "Coffee 2.50\r\nTea"));
        frames.append(Frame("linebreak", "1"));
        frames.append("not json {");
        frames.append(Frame("content", "Total"));
        // Four frames for two overlays give 1, so the result counts sockets reached, not frames or
        // overlays. A 2 would mean that each overlay had opened its own socket.
        QCOMPARE(Feed(0, 31, frames), 1);
        // The till's STX framing has no glyph: the overlay leaves it out.
        const QString expected = QStringLiteral("Coffee 2.50\nTea\nTotal");
        QTRY_COMPARE_WITH_TIMEOUT(first.GetContentString(), expected, kWaitMs);
        // Needs no wait of its own: both overlays are fed from the same socket, so the second must
        // have the text once the first has all of it.
        QCOMPARE(second.GetContentString(), expected);

        Json::Value clear(Json::arrayValue);
        Json::Value trigger(Json::objectValue);
        // The frame carries a clear trigger and text together. The overlays must end up empty, so
        // the text of such a frame is not shown.
        trigger["clearTrigger"] = true;
        trigger["content"] = "hidden";
        clear.append(trigger);
        QCOMPARE(Feed(0, 31, clear), 1);
        QTRY_COMPARE_WITH_TIMEOUT(first.GetContentString(), QString(), kWaitMs);
        QCOMPARE(second.GetContentString(), QString());

        // The first leaves: the socket stays for the second, which still gets the text.
        first.CloseTransMsg();
        QCOMPARE(notifier->GetHandler({0, 31}), handler);
        QCOMPARE(notifier->GetUseCount({0, 31}), 1);
        QCOMPARE(Feed(0, 31, OneFrame("content", "Milk")), 1);
        QTRY_COMPARE_WITH_TIMEOUT(second.GetContentString(), QStringLiteral("Milk"), kWaitMs);
        QCOMPARE(first.GetContentString(), QString());
        QCOMPARE(State()["open"].asInt(), 1);
        second.CloseTransMsg();
        QCOMPARE(notifier->GetHandlerCount(), 0);
    }

    // A lost socket is opened again after 500 ms, a refused reopening after twice that; the
    // delay starts again once one has connected.
    void droppedSocketComesBack()
    {
        // Declared before the overlay and so destroyed after it: whatever the overlay does with
        // the clock while it is torn down still finds it alive.
        ManualVAClock clock;
        VAClock::SetInstance(&clock);
        TransOsdMsgWidget overlay;
        overlay.resize(800, 400);
        overlay.SetBorvPosInfo(Device(0, 31));
        TransWebSocketHandler *handler = TransWebSocketNotifier::GetInstance()->GetHandler({0, 31});
        QTRY_VERIFY_WITH_TIMEOUT(handler->IsConnected(), kWaitMs);

        Json::Value refuse(Json::objectValue);
        // Just one refusal is armed, and before the drop: the reopening at 500 ms runs into it and
        // the next one, 1000 ms later, gets through.
        refuse["count"] = 1;
        QVERIFY(m_sim.Control("POST", "/__sim/transactions/refuse", refuse)["success"].asBool());
        QVERIFY(m_sim.Control("POST", "/__sim/transactions/drop", Json::Value(Json::objectValue))["success"].asBool());
        QTRY_VERIFY_WITH_TIMEOUT(handler->IsReopenPending(), kWaitMs);
        QCOMPARE(clock.Pending(), (QList<qint64>{500}));
        // Time moves only through Advance(), so the delays can be compared exactly and cost no
        // real waiting.
        clock.Advance(500);
        // Waiting for the server's count first makes sure that the pending reopening seen next
        // comes from the refused attempt.
        QTRY_COMPARE_WITH_TIMEOUT(State()["refused"].asInt(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(handler->IsReopenPending(), kWaitMs);
        QCOMPARE(clock.Pending(), (QList<qint64>{1000}));
        clock.Advance(1000);
        QTRY_VERIFY_WITH_TIMEOUT(handler->IsConnected(), kWaitMs);
        QCOMPARE(handler->GetRetryDelayMs(), TransWebSocketHandler::kFirstRetryMs);
        // The first connection and the successful reopening make 2; the refused attempt is not
        // counted as opened.
        QCOMPARE(State()["opened"].asInt(), 2);
        QCOMPARE(Feed(0, 31, OneFrame("content", "Back")), 1);
        QTRY_COMPARE_WITH_TIMEOUT(overlay.GetContentString(), QStringLiteral("Back"), kWaitMs);

        // Unbound while a reopening waits: nothing is opened any more.
        QVERIFY(m_sim.Control("POST", "/__sim/transactions/drop", Json::Value(Json::objectValue))["success"].asBool());
        QTRY_VERIFY_WITH_TIMEOUT(handler->IsReopenPending(), kWaitMs);
        // Turns null when the handler is destroyed. The overlay was its last user, so closing it
        // must delete the handler and take its waiting timer off the clock.
        QPointer<TransWebSocketHandler> watch(handler);
        overlay.CloseTransMsg();
        QTRY_VERIFY(!watch);
        QVERIFY(clock.Pending().isEmpty());
    }

    // A server whose certificate is not the one accepted at sign-in is told once and never asked
    // again: the handler stays closed with no reopening pending.
    void changedCertificateNotReopened()
    {
        SimServer secure;
        // Port 0 lets the system pick a free port, which HttpsPort() then reports.
        QVERIFY2(secure.Start({QStringLiteral("--https-port"), QStringLiteral("0")}), qPrintable(secure.ErrorText()));
        ManualVAClock clock;
        VAClock::SetInstance(&clock);
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), secure.HttpsPort(), m_sid, true,
                                                        QString(), QString());
        // Built directly and not through the notifier, so the handler count that cleanup() checks
        // stays 0.
        TransWebSocketHandler handler(0, 31);
        QVERIFY(handler.GetUrl().startsWith(QStringLiteral("wss://127.0.0.1:")));
        // No events are processed between the construction and this line, so a signal caused by
        // the network cannot have been missed.
        QSignalSpy changed(&handler, &TransWebSocketHandler::SigSslCertChanged);
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, kWaitMs);
        QVERIFY(handler.IsCertRefused());
        // Polled, since the socket may be released only after the signal has been delivered.
        QTRY_VERIFY_WITH_TIMEOUT(!handler.GetSocket(), kWaitMs);
        QVERIFY(!handler.IsReopenPending());
        QVERIFY(clock.Pending().isEmpty());
        secure.Stop();
    }

    void addresses()
    {
        const QString host = QStringLiteral("ws://127.0.0.1:%1/vtry_transaction_task/").arg(m_sim.Port());
        // The handlers in this case are temporaries that live for one statement, just long enough
        // to read the address.
        QCOMPARE(TransWebSocketHandler(0, 31).GetUrl(), host + QStringLiteral("?crvId=0&id=31"));
        // The central host relays video (the default): a recording server's device through the host.
        CMSInfo *cms = CMSInfo::GetInstance();
        QVERIFY(cms->IsVideoRelayEnabled());
        QCOMPARE(TransWebSocketHandler(3, 2).GetUrl(), host + QStringLiteral("?crvId=3&id=2"));
        Json::Value noRelay;
        // Without the relay the address leaves the central host, and the query changes from
        // crvId=3 to crvId=0 while the id stays 2.
        noRelay["central_video_relay_type"] = 2;
        cms->UpdateCmsInfo(noRelay, false);
        const QString direct = TransWebSocketHandler(3, 2).GetUrl();
        QVERIFY2(direct.endsWith(QStringLiteral("/vtry_transaction_task/?crvId=0&id=2")), qPrintable(direct));
        QVERIFY(!direct.startsWith(host));
        // CMSInfo is shared by the whole process, so the relay setting must be put back for the
        // cases that follow.
        cms->Reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void unregisterUnknown()
    {
        JournalCapture journal;
        TransOsdMsgWidget overlay;
        overlay.SetBorvPosInfo(Device(0, 31));
        TransWebSocketNotifier *notifier = TransWebSocketNotifier::GetInstance();
        // Never given a device, so the journal names it by its unset ids, -2 and 0. Unregistering
        // it must not take away the use held by the bound overlay.
        TransOsdMsgWidget stranger;
        notifier->UnregisterPosDevice(&stranger);
        QVERIFY(journal.Contains("Unregister an unexisting transaction web socket handler [-2 0]"));
        QCOMPARE(notifier->GetUseCount({0, 31}), 1);
        overlay.CloseTransMsg();
    }

private:
    static Json::Value Frame(const char *key, const char *value)
    {
        Json::Value frame(Json::objectValue);
        frame[key] = value;
        return frame;
    }
    static Json::Value OneFrame(const char *key, const char *value)
    {
        Json::Value frames(Json::arrayValue);
        frames.append(Frame(key, value));
        return frames;
    }

    // Sends the frames to the channel of one device and returns how many sockets they went out on.
    int Feed(int crvId, int id, const Json::Value &frames)
    {
        Json::Value body(Json::objectValue);
        body["crvId"] = crvId;
        body["id"] = id;
        body["frames"] = frames;
        return m_sim.Control("POST", "/__sim/transactions/feed", body)["data"]["sent"].asInt();
    }

    // Asks the simulator anew on each call: "open" is the present number of sockets, while
    // "opened" and "refused" add up since the reset.
    Json::Value State() { return m_sim.Control("GET", "/__sim/transactions/state")["data"]; }

    void SignIn()
    {
        Json::Value account;
        account["account"] = "admin";
        const Json::Value data = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account);
        const QString sid = QString::fromStdString(data["data"]["sid"].asString());
        QVERIFY(!sid.isEmpty());
        // Kept for the case that signs in to a second, secure simulator with its own connection
        // info.
        m_sid = sid;
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        info->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false, QString(), QString());
        info->SetUserName(QStringLiteral("admin"));
        BorvServerList *servers = GlobalStore::GetServerList();
        QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
        servers->LoadServerList();
        // A case must not start before the server list is there, so the load is waited for here.
        QVERIFY(serversDone.wait(kWaitMs));
    }

    SimServer m_sim;
    QString m_sid;
};

QTEST_MAIN(TestTransWebSocketSim)
#include "tst_TransWebSocketSim.moc"
