// The reboot and shut-down helper of the local-display targets, against the simulator: the halt
// request, the answers to a refusal (blocking tasks, running tasks with the forced retry, other
// failures), and the sign-out step that never calls back synchronously.

#include <QLabel>
#include <QtTest>

#include "desktop/BorvRebootHelper.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace {
// Upper bound for the waits that need a round trip to the simulator. The QTRY macros return as
// soon as their condition holds, so a long limit costs time only when a test fails.
const int kWaitMs = 15000;

class Receiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void SlotDone() { ++calls; }
};

// The boxes on screen under the dialog; a hidden one is not counted, so a size of 1 means that a
// single message is showing.
QList<BorvMsgWidget *> Boxes(QWidget *dialog)
{
    return VisibleChildren<BorvMsgWidget>(dialog);
}

// A failed reply whose reason is told by the member present under "errors"; its array stays empty.
// Null leaves "errors" out altogether, which gives the plain failure with only a code.
Json::Value Refusal(const char *errorsMember)
{
    Json::Value reply;
    reply["success"] = false;
    reply["error"]["code"] = 117;
    if (errorsMember) {
        reply["error"]["errors"][errorsMember] = Json::Value(Json::arrayValue);
    }
    return reply;
}
}  // namespace

class TestRebootHelper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        Json::Value account;
        account["account"] = "admin";
        // The session id issued here goes into the connection info together with the simulator's
        // port, so the simulator has to be running before this step.
        const QString sid = QString::fromStdString(m_sim.Control("POST", "/__sim/stores/signin", account)["data"]["sid"].asString());
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());
        m_dialog = new MainDialogBase();
        m_dialog->resize(1280, 660);
        m_dialog->show();
        BorvScreenMaskMgr::CreateInstance();
        BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
    }
    // The mask manager is freed while the dialog still exists, and the simulator stops last, after
    // the manager that sends requests to it is gone.
    void cleanupTestCase()
    {
        BorvScreenMaskMgr::FreeInstance();
        delete m_dialog;
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void cleanup()
    {
        // The tests wait for exactly one visible box. One left over from an earlier row would
        // satisfy that wait at once and be checked in place of the new one.
        BorvScreenMaskMgr::GetInstance()->FilterMaskWidget(SCREEN_MASK_PRIORITY(4));
        QCoreApplication::processEvents();
    }

    // The type is the numeric operation: 1 sends "reboot", 2 sends "shutdown". An empty
    // errorsMember becomes null for Refusal. One button means a plain message, two mean a question
    // that can lead to the forced request.
    void refusals_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("errorsMember");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("buttons");
        QTest::newRow("blocking tasks") << 1 << "blockingTasks"
                                        << "Some tasks in CRVM are still processing, please try again later."
                                        << 1;
        QTest::newRow("running tasks, reboot")
            << 1 << "runningTasks" << "Some tasks in CRVM are still processing. Are you sure you want to reboot?"
            << 2;
        QTest::newRow("running tasks, shutdown")
            << 2 << "runningTasks"
            << "Some tasks in CRVM are still processing. Are you sure you want to shutdown?" << 2;
        QTest::newRow("other error") << 1 << "" << "The operation failed." << 1;
    }
    void refusals()
    {
        QFETCH(int, type);
        QFETCH(QString, errorsMember);
        QFETCH(QString, text);
        QFETCH(int, buttons);
        // Log entry 0 is read below as this row's first request, so the log must not still hold
        // requests of the row before.
        QVERIFY(m_sim.Reset());
        Json::Value script;
        script["match"]["api"] = "BORV.Core.System";
        // The temporary byte array lives until the end of this full expression, so its pointer is
        // valid while Refusal runs. Kept in a variable for later use, the pointer would dangle.
        script["reply"] = Refusal(errorsMember.isEmpty() ? nullptr : errorsMember.toLatin1().constData());
        QVERIFY(m_sim.Script(script));
        // A second reply for the same API, which lets the forced retry of the two-button rows
        // succeed. The one-button rows send no retry.
        Json::Value accepted;
        accepted["match"]["api"] = "BORV.Core.System";
        accepted["reply"]["success"] = true;
        QVERIFY(m_sim.Script(accepted));
        BorvRebootHelper helper;
        helper.SendHaltWebApi(BorvRebootHelper::OperationType(type), false);
        QTRY_COMPARE_WITH_TIMEOUT(Boxes(m_dialog).size(), 1, kWaitMs);
        BorvMsgWidget *box = Boxes(m_dialog).first();
        QCOMPARE(ShownRichText(box->GetMsgLabel()->text()), text);
        QCOMPARE(BoxButtons(box).size(), buttons);
        QCOMPARE(box->GetScreenMaskPriority(), SCREEN_MASK_PRIORITY_SYSTEM);
        const Json::Value sent = m_sim.Log()[0];
        QCOMPARE(QString::fromStdString(sent["api_method"].asString()),
                 type == 1 ? QStringLiteral("reboot") : QStringLiteral("shutdown"));
        QCOMPARE(sent["params"]["force"].asBool(), false);
        QCOMPARE(sent["params"]["local"].asBool(), true);
        if (buttons == 2) {
            // Yes: the notice without buttons, and the request again, forced.
            BoxButtons(box).first()->click();
            // The retry is asynchronous too. Entry 0 remains the unforced request, so the forced
            // one is entry 1.
            QTRY_COMPARE_WITH_TIMEOUT(m_sim.Log().size(), 2u, kWaitMs);
            QCOMPARE(m_sim.Log()[1]["params"]["force"].asBool(), true);
            // The boxes are looked up again from here on, because the pointer to the answered
            // question must not be relied on after the click.
            QTRY_COMPARE(Boxes(m_dialog).size(), 1);
            // No model name here: the rendered message shows one space in its place.
            QCOMPARE(ShownRichText(Boxes(m_dialog).first()->GetMsgLabel()->text()),
                     type == 1 ? QStringLiteral("Borvath will soon reboot.")
                               : QStringLiteral("Borvath will soon power off."));
            QCOMPARE(BoxButtons(Boxes(m_dialog).first()).size(), 0);
        }
    }

    void forceWithoutABoxIsRefused()
    {
        JournalCapture journal;
        BorvRebootHelper helper;
        helper.SlotForceOperation();
        QVERIFY(journal.Contains(QStringLiteral("fail to get operation info, quit")));
    }

    // The receiver still counts 0 right after the call; the slot runs only once QTRY_COMPARE lets
    // the event loop turn.
    void logoutBeforeRebootCallsBackLater()
    {
        BorvRebootHelper helper;
        Receiver receiver;
        BorvRebootHelper::BeforeShutDown(&receiver, SLOT(SlotDone()));
        QCOMPARE(receiver.calls, 0);  // never synchronously
        QTRY_COMPARE(receiver.calls, 1);
        // The spy must exist before the slot runs, since the signal is counted directly afterwards
        // without waiting. The question box is expected just as immediately.
        QSignalSpy hide(&helper, &BorvRebootHelper::SigHide);
        helper.SlotConfirmShutdown();
        QCOMPARE(hide.count(), 1);
        QCOMPARE(ShownRichText(Boxes(m_dialog).first()->GetMsgLabel()->text()), QStringLiteral("Are you sure you want to shutdown?"));
    }

private:
    SimServer m_sim;
    // Owned by this class from initTestCase to cleanupTestCase; the message boxes are searched for
    // below it.
    MainDialogBase *m_dialog = nullptr;
};

QTEST_MAIN(TestRebootHelper)
#include "tst_RebootHelper.moc"
