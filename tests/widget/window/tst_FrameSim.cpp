// The window frame against the simulator: an app window of a recording server names it in its
// title ("<server> - <title>", the server list loaded from the host), and failing replies (a
// known and an unknown error code) reach the user as error boxes over the requesting window.

#include <json/json.h>

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/WindowLookups.h"

namespace {

// The page of an app that asks the server and shows an error box when the request fails.
class RequestingPage : public QWidget
{
    Q_OBJECT
public:
    // The page is the target of the web API callback. It counts the replies and remembers the box
    // it opened, so the test can wait for the first and then inspect the second.
    explicit RequestingPage(QWidget *parent) : QWidget(parent) {}
    void Back(bool ok, const Json::Value &reply, const Json::Value &, QSharedPointer<Destructible>)
    {
        // Counted before the result is looked at, so a test waiting for the reply also ends when
        // the request succeeds.
        ++answered;
        if (!ok) {
            box = BorvMsgWidget::ShowErrorMsgBox(this, reply);
        }
    }
    int answered = 0;
    // A QPointer, because the box goes away by itself after OK and the test waits for this to
    // become null.
    QPointer<BorvMsgWidget> box;
};

}  // namespace

// One simulator and one signed-in session serve all tests. Requests go through the real web API
// manager to the simulator, and replies come back through the event loop, so the tests have to
// wait for them.
class TestFrameSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // The simulator comes first, because signing in needs its port. SignIn() comes last,
        // because it sends requests and fills the global store.
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        SignIn();
    }
    void cleanupTestCase()
    {
        // Taken down from the client side: the notifier and the web API manager go before the
        // simulator, so neither is left talking to a stopped server.
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }

    // Server 0 is the host and gets no name in front. The names for 3 and 5 come from the list
    // that SignIn() loads, so these rows also depend on that load.
    void titleNamesTheRecordingServer_data()
    {
        QTest::addColumn<int>("serverId");
        QTest::addColumn<QString>("title");
        QTest::newRow("host") << 0 << "Cameras";
        QTest::newRow("first recording server") << 3 << "Lobby NVR - Cameras";
        QTest::newRow("second recording server") << 5 << "Warehouse NVR - Cameras";
    }
    void titleNamesTheRecordingServer()
    {
        QFETCH(int, serverId);
        QFETCH(QString, title);
        FrameFixture frame;
        auto *app = new TestAppWindow(serverId, frame.Screen(0));
        app->resize(700, 400);
        app->Show(nullptr);
        app->SetTitle(QStringLiteral("Cameras"));
        // The caller sets the bare title and the window adds the server name: "Cameras" on server
        // 3 reads "Lobby NVR - Cameras" in the header.
        QCOMPARE(app->GetHeader()->GetTitle(), title);
        // A widget inside the window can find the server id of its app without being told it.
        QCOMPARE(GetAppCrvId(app->GetContent()), serverId);
    }

    void failingRepliesShowErrorBoxes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The expected text is looked up in the string table under the privilege error, so the row
        // checks that code 105 leads to that same entry. The unknown code has its text written
        // out.
        QTest::newRow("known code: no privilege") << 105 << StrTable::LoadStr(GetErrorStrId(WEBAPI_ERR_PRIVILEGE));
        QTest::newRow("unknown code: the generic text") << 4711 << "The operation failed.";
    }
    void failingRepliesShowErrorBoxes()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        // Guards the comparison below: a text missing from the table would otherwise match an
        // equally empty box.
        QVERIFY(!text.isEmpty());
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        auto *page = new RequestingPage(app->GetContent());
        // Makes the simulator answer Camera List with success false and the code of the row. It
        // has to be installed before the request is sent.
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.Camera";
        script["match"]["method"] = "List";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = code;
        QVERIFY(m_sim.Script(script));
        // A result above 0 means that the request went out. The adapter passes the reply on to the
        // page's Back().
        QVERIFY(SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 1, 0, Json::Value(),
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RequestingPage>(
                               page, &RequestingPage::Back))) > 0);
        // The reply is delivered by the event loop, which this wait keeps running. Exactly one
        // reply is expected.
        QTRY_VERIFY_WITH_TIMEOUT(page->answered == 1, TestSupport::kWaitMs);
        QVERIFY(page->box);
        QVERIFY(page->box->isVisible());
        // The label holds rich text, so the message is compared together with the paragraph that
        // sets its line height.
        QCOMPARE(page->box->GetMsgLabel()->text(), QStringLiteral("<p style=\"line-height: 26px;\">%1</p>").arg(text));
        QCOMPARE(page->box->GetBtnType(), MSG_BTNS_OK);
        // Modal over the page's window.
        QCOMPARE(GetTopModalWindow(page, false), page->box.data());
        QSignalSpy ok(page->box.data(), &BorvMsgWidget::SigOkClicked);
        QTest::mouseClick(page->box->GetButton(MSG_BTN_OK), Qt::LeftButton);
        QCOMPARE(ok.count(), 1);
        QTRY_VERIFY(!page->box);
    }

private:
    // Gets a session id from the simulator's control interface, stores it with the port as the
    // connection, then loads the server list over that connection. The order matters, as the load
    // needs the session. A failed check leaves just this function, so it is the last call of
    // initTestCase().
    void SignIn()
    {
        Json::Value body(Json::objectValue);
        body["account"] = "admin";
        const Json::Value reply = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body);
        const QString sid = QString::fromStdString(reply["data"]["sid"].asString());
        QVERIFY(!sid.isEmpty());
        BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        info->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false, QString(), QString());
        info->SetUserName(QStringLiteral("admin"));
        info->SetUid(1024);
        BorvServerList *list = GlobalStore::GetServerList();
        // Listening starts before the load is asked for, so the signal cannot be missed.
        QSignalSpy done(list, &BorvServerList::SigServerLoadDone);
        QVERIFY(list->LoadServerList() > 0);
        QVERIFY(done.wait(TestSupport::kWaitMs));
        // The signal also comes for a load that failed, so its first argument has to be checked as
        // well.
        QVERIFY(done.last()[0].toBool());
    }

    SimServer m_sim;
};

QTEST_MAIN(TestFrameSim)
#include "tst_FrameSim.moc"
