// The connected-clients list against the simulator: the rows of every connection with their texts,
// the Kill Connection button's rule, and a kill asked before it is sent:
// cancelled (nothing sent), confirmed (the connection goes) and refused (the server's error shown).
#include <QtTest>

#include <QLabel>
#include <QStandardItemModel>

#include <json/json.h>

#include <memory>

#include "SimSignIn.h"
#include "apps/client/ClientAdvWidget.h"
#include "apps/client/ClientAppWidget.h"
#include "apps/client/ClientListWidget.h"
#include "common/KitTestEnv.h"
#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvBottomBar.h"
#include "widget/BorvButton.h"
#include "widget/BorvCheckBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvHintPanel.h"
#include "widget/BorvMsgWidget.h"
#include "widget/BorvStatusWidget.h"
#include "widget/BorvTabWidget.h"
#include "widget/itemview/BorvTable.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

// The simulator and the dialog are shared by all test functions, while the list belongs to a
// single test: Open creates it and cleanup deletes it. Since init resets the simulator and the
// store and signs in again, a test may kill connections or change the privilege without affecting
// the next one.
class TestClientListSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void rowsOfEveryConnection();
    void killButtonRule();
    void killAskedCancelledConfirmedRefused();
    void appWindowTabs_data();
    void appWindowTabs();
    void restrictionsLoadedAskedSaved();
    void restrictionsFailureSaid();

private:
    void Open();
    int RowOf(int id) const;
    void Select(QList<int> ids);
    BorvMsgWidget *OnlyBox() const;
    Json::Value Killed();

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
    // Null in the tests that build a ClientAppWidget instead of calling Open.
    ClientListWidget *m_list = nullptr;
};

void TestClientListSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    WebSocketNotifier::CreateInstance();
    GlobalStore::InitGlobalStore();
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 800)}, 0));
    m_dialog->show();
}

// The privilege is written last so that each test starts as administrator (1), whatever came
// before: killButtonRule leaves 2 behind, and the viewer row of appWindowTabs leaves 4.
void TestClientListSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim, QStringLiteral("admin"), false));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
}

void TestClientListSim::cleanup()
{
    // Deleting a null pointer does nothing, so this also suits the tests that never called Open.
    delete m_list;
    m_list = nullptr;
    // A box left open by a failed test would still be visible in the next one and make OnlyBox
    // return null there. findChildren returns a list of its own, so closing boxes does not disturb
    // the loop.
    for (BorvMsgWidget *box : m_dialog->findChildren<BorvMsgWidget *>()) {
        box->close();
    }
    // Objects given to deleteLater normally wait for the event loop; sending those events here
    // destroys them before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestClientListSim::cleanupTestCase()
{
    // Teardown runs against the order of initTestCase: first the dialog with the widgets it still
    // owns, then the web API, and the simulator last.
    m_dialog.reset();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Returns before the rows have arrived, so callers wait for the row count before they use RowOf or
// Select. Call it once per test, because cleanup deletes just the list that m_list points to.
void TestClientListSim::Open()
{
    m_list = new ClientListWidget(0, m_dialog.get());
    m_list->setGeometry(0, 0, 1100, 600);
    m_list->show();
}

// Finds a connection by the id stored on its first cell and gives -1 when it is not listed. Row
// numbers can shift when the list reloads, so tests keep ids and look the row up again.
int TestClientListSim::RowOf(int id) const
{
    QStandardItemModel *model = m_list->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row, 0)->data(ClientListWidget::kIdRole).toInt() == id) {
            return row;
        }
    }
    return -1;
}

// Replaces the selection with the rows of these connection ids. A missing id marks the test as
// failed, but QVERIFY returns from this helper alone, so the caller's next lines still run.
void TestClientListSim::Select(QList<int> ids)
{
    m_list->GetTable()->clearSelection();
    for (int id : ids) {
        const int row = RowOf(id);
        QVERIFY(row >= 0);
        // The Rows flag widens the one index in column 0 to the full row, as a click in a
        // row-selecting table would.
        m_list->GetTable()->selectionModel()->select(m_list->GetModel()->index(row, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Null stands for no box as well as for two or more, so a QVERIFY on the result also proves that
// no second box is open. Closed boxes that still await deletion are not counted, since they are no
// longer visible.
BorvMsgWidget *TestClientListSim::OnlyBox() const
{
    const QList<BorvMsgWidget *> boxes = VisibleChildren<BorvMsgWidget>(m_dialog.get());
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

// Reads the kill requests the simulator has recorded. Every call is a new request, so the result
// is current and never needs refreshing.
Json::Value TestClientListSim::Killed()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/mini_widgets"))["data"]["killed"];
}

void TestClientListSim::rowsOfEveryConnection()
{
    Open();
    // The signed-in session and the five fixture connections.
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), 6, kWaitMs);
    QStandardItemModel *model = m_list->GetModel();
    // Id 1 is the test's own session; the ids from 101 upwards are fixture connections.
    const int me = RowOf(1);
    QVERIFY(me >= 0);
    QCOMPARE(model->item(me, ClientListWidget::COL_TYPE)->text(), QStringLiteral("Vazero Zovudo (Me)"));
    QCOMPARE(model->item(me, ClientListWidget::COL_USER)->text(), QStringLiteral("admin"));
    const int lobby = RowOf(103);
    QCOMPARE(model->item(lobby, ClientListWidget::COL_NAME)->text(), QStringLiteral("Lobby PC"));
    QCOMPARE(model->item(lobby, ClientListWidget::COL_IP)->text(), QStringLiteral("192.0.2.11"));
    QCOMPARE(model->item(lobby, ClientListWidget::COL_VERSION)->text(), QStringLiteral("3.0.2-118"));
    // The time is not a fixed text, so the check stops at its being filled in.
    QVERIFY(!model->item(lobby, ClientListWidget::COL_TIME)->text().isEmpty());
    // A web client has no name; a dual-authorisation session is marked.
    const int dual = RowOf(104);
    QCOMPARE(model->item(dual, ClientListWidget::COL_NAME)->text(), QStringLiteral("--"));
    QCOMPARE(model->item(dual, ClientListWidget::COL_USER)->text(),
             QStringLiteral("supervisor (Dual Authorization)"));
    QCOMPARE(model->item(RowOf(102), ClientListWidget::COL_TYPE)->text(), QStringLiteral("Pocketlens"));
    QVERIFY(!m_list->GetHintPanel()->isVisible());
}

void TestClientListSim::killButtonRule()
{
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), 6, kWaitMs);
    QVERIFY(!m_list->GetKillBtn()->isEnabled());
    Select({101});
    QVERIFY(m_list->GetKillBtn()->isEnabled());
    Select({101, 102});
    QVERIFY(m_list->GetKillBtn()->isEnabled());
    // Not for a user who is no administrator.
    GlobalStore::GetGlobalInfo()->SetUserPriv(2);
    // The slot is called directly so that the rule is read again with the same two rows selected;
    // the privilege is then the one thing that differs from the enabled case above.
    m_list->SlotUpdateButtonEnabledStatus();
    QVERIFY(!m_list->GetKillBtn()->isEnabled());
}

// The three stages share one list and build on each other: 102 stays after No and goes after Yes,
// and 105 is used for the refusal because it is still listed.
void TestClientListSim::killAskedCancelledConfirmedRefused()
{
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), 6, kWaitMs);
    // Another user's connection: asked, naming user and client type; No sends nothing.
    Select({102});
    m_list->GetKillBtn()->click();
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    QVERIFY2(box->GetMsgLabel()->text().contains(QLatin1String("guard (Pocketlens)")),
             qPrintable(box->GetMsgLabel()->text()));
    box->GetButton(MSG_BTN_NO)->click();
    // The simulator's record is the proof that nothing was sent; a row that is still listed could
    // also mean a request under way.
    QCOMPARE(Killed().size(), 0u);
    QCOMPARE(RowOf(102) >= 0, true);

    // Yes ends it, and the reload drops the row; the selection of another row survives.
    Select({102});
    m_list->GetKillBtn()->click();
    box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    // RowOf turns to -1 once the reload has removed the row.
    QTRY_COMPARE_WITH_TIMEOUT(RowOf(102), -1, kWaitMs);
    QCOMPARE(Killed().size(), 1u);
    // The id travels as the text "102", not as a number or an array.
    QCOMPARE(Killed()[0]["idList"].asString(), std::string("102"));
    QCOMPARE(Killed()[0]["blKillSameLoginInfoSess"].asBool(), true);

    // A connection gone meanwhile: the server refuses, and says so.
    Select({105});
    // An empty client list is put into the simulator while the widget still shows its old rows, so
    // the kill of 105 names a connection the server no longer has.
    Json::Value remaining(Json::arrayValue);
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/mini_widgets/clients"), remaining), "success",
                   false));
    m_list->GetKillBtn()->click();
    box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    // The question may still be visible for a moment after Yes, so the wait is for a single box
    // that is not the one just answered.
    QTRY_VERIFY_WITH_TIMEOUT(OnlyBox() && OnlyBox() != box, kWaitMs);
    QVERIFY(!OnlyBox()->GetMsgLabel()->text().isEmpty());
    // After the reload just the signed-in session remains; it is not part of the client list that
    // was emptied.
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), 1, kWaitMs);
}

// Privilege 1 gets both tabs, 2 the list without the advanced tab, and 4 neither.
void TestClientListSim::appWindowTabs_data()
{
    QTest::addColumn<int>("priv");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("advanced");
    QTest::newRow("administrator") << 1 << true << true;
    QTest::newRow("manager") << 2 << true << false;
    QTest::newRow("viewer") << 4 << false << false;
}

// The expected tab count is the sum of the two flags: 2, 1 and 0 for the three rows. The tab is
// opened by method name through the meta-object system, so renaming ShowClientListTab would still
// compile and show up here as a failed invoke.
void TestClientListSim::appWindowTabs()
{
    QFETCH(int, priv);
    QFETCH(bool, listed);
    QFETCH(bool, advanced);
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    // Lives on the stack, so it is gone before cleanup runs, also when a check leaves the function
    // early.
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    QCOMPARE(app.GetAppTitle(), QStringLiteral("Client Management"));
    QCOMPARE(app.GetTabs()->count(), int(listed) + int(advanced));
    QCOMPARE(app.GetAdvanced() != nullptr, advanced);
    QCOMPARE(app.GetClientList() != nullptr, listed);
    // For a viewer GetClientList is null and there is no tab 0, so nothing below may run.
    if (!listed) {
        return;
    }
    QCOMPARE(app.GetTabs()->tabText(0), QStringLiteral("Connected Clients"));
    // As the taskbar's connected-clients widget asks for the tab, by name.
    QVERIFY(QMetaObject::invokeMethod(&app, "ShowClientListTab"));
    app.show();
    QTRY_COMPARE_WITH_TIMEOUT(app.GetClientList()->GetModel()->rowCount(), 6, kWaitMs);
    QVERIFY(app.GetClientList()->isVisible());
    QVERIFY(app.GetHelpIndex().contains(QLatin1String("client_conn")));
}

void TestClientListSim::restrictionsLoadedAskedSaved()
{
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    app.show();
    // Index 1 is the advanced tab, which exists because init signed in with privilege 1.
    app.GetTabs()->setCurrentIndex(1);
    ClientAdvWidget *adv = app.GetAdvanced();
    QVERIFY(adv);
    // Loaded on its first show.
    QVERIFY(adv->IsLoading());
    // The boxes and the dirty state are checked after loading ends, because until then they need
    // not show the server's settings.
    QTRY_VERIFY_WITH_TIMEOUT(!adv->IsLoading(), kWaitMs);
    QVERIFY(!adv->GetGlancerBox()->isChecked());
    QVERIFY(!adv->IsDirty());
    // Fetches the recorded saves anew on each call, so it can be polled by the waits below.
    const auto sets = [this] {
        return m_sim.Control("GET", QStringLiteral("/__sim/restrict_connection"))["data"]["sets"];
    };
    // Nothing changed: said, nothing sent.
    adv->SlotCheckSave();
    QCOMPARE(sets().size(), 0u);
    // Glancer alone saves without a question.
    adv->GetGlancerBox()->setChecked(true);
    adv->SlotCheckSave();
    // The question opens within SlotCheckSave, as the Pocketlens step shows, so looking for a box
    // at once without a wait is enough.
    QVERIFY(!OnlyBox());
    QTRY_COMPARE_WITH_TIMEOUT(sets().size(), 1u, kWaitMs);
    // A second wait is needed: the simulator counts the request before the page has handled its
    // reply, and the page turns clean later than that.
    QTRY_VERIFY_WITH_TIMEOUT(!adv->IsDirty(), kWaitMs);
    // Pocketlens asks; No keeps it checked and unsaved.
    adv->GetPocketlensBox()->setChecked(true);
    adv->SlotCheckSave();
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(QLatin1String("Pocketlens cameras will be disabled")));
    box->GetButton(MSG_BTN_NO)->click();
    QVERIFY(adv->GetPocketlensBox()->isChecked());
    QVERIFY(adv->IsDirty());
    // Still the one Glancer save, so No sent nothing.
    QCOMPARE(sets().size(), 1u);
    // The change is still pending, so saving again asks the same question again.
    adv->SlotCheckSave();
    box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(sets().size(), 2u, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!adv->IsDirty(), kWaitMs);
    // Read back from the simulator: the second save must carry the Glancer restriction along, not
    // just the newly ticked Pocketlens one.
    const Json::Value settings =
        m_sim.Control("GET", QStringLiteral("/__sim/restrict_connection"))["data"]["settings"]["0"];
    QCOMPARE(settings["restrictGlancer"].asBool(), true);
    QCOMPARE(settings["restrictPocketlens"].asBool(), true);
}

void TestClientListSim::restrictionsFailureSaid()
{
    // Set before the page is shown, so that its first load fails too.
    Json::Value fail(Json::objectValue);
    fail["fail"] = true;
    QVERIFY(
        JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/restrict_connection"), fail), "success", false));
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    app.show();
    app.GetTabs()->setCurrentIndex(1);
    ClientAdvWidget *adv = app.GetAdvanced();
    QVERIFY(adv);
    BorvStatusWidget *status = adv->GetBottomBar()->GetStatusWidget();
    // The expected text comes from the widget's own status table, so a change of wording does not
    // break the test.
    QTRY_COMPARE_WITH_TIMEOUT(status->GetTextLabel()->text(),
                              BorvStatusWidget::StatusText(STATUS_WARN_OPERATION_FAILED), kWaitMs);
    // A failed save keeps the change.
    adv->GetGlancerBox()->setChecked(true);
    adv->SlotCheckSave();
    // The simulator records a save even when it fails it. This wait shows that the save really
    // went out, which the warning alone could not, since the failed load shows the same text.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/restrict_connection"))["data"]["sets"].size(), 1u,
        kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(status->GetTextLabel()->text(),
                              BorvStatusWidget::StatusText(STATUS_WARN_OPERATION_FAILED), kWaitMs);
    QVERIFY(adv->IsDirty());
}

QTEST_MAIN(TestClientListSim)
#include "tst_ClientListSim.moc"
