// The connected-clients list against the simulator: the rows of every connection with their texts,
// the Kill Connection button's rule, and a kill asked before it is sent:
// cancelled (nothing sent), confirmed (the connection goes) and refused (the server's error shown);
// the Edit button's rule and the remote edit window: its fields per client type, the layouts of
// the connection's user, a save through the server, a refused name, a refused save, a failed
// layout load and the reload of the list; the Update Firmware button's rule and the firmware
// wizard: an upgrade run to its end, refused files, a refused upload, an unreadable file and
// failing progress polls with the upgrade cancelled. A reply of many connections goes in in
// steps, the selection restored once its last rows are in, also when a newer reply replaces one
// still going in; the rows a reload replaces are handed off to be freed only once the new ones
// are in (an empty reply included).
#include <QtTest>

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>

#include <json/json.h>

#include <algorithm>
#include <memory>

#include "SimSignIn.h"
#include "apps/client/ClientAdvWidget.h"
#include "apps/client/ClientAppWidget.h"
#include "apps/client/ClientListModel.h"
#include "apps/client/ClientListWidget.h"
#include "apps/client/FirmwareUpdatePage.h"
#include "apps/client/FirmwareUpdateWizard.h"
#include "apps/client/FirmwareUploadPage.h"
#include "apps/client/FldMonitor.h"
#include "apps/client/RemoteEditWin.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/ItemViewUtils.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvCircularProgressWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

// The signed-in session and the simulator's fourteen fixture connections.
constexpr int kRows = 15;

// Runs the client management widgets against a simulated server and checks both what they show and
// what the server received. A test either opens the bare list through Open() or builds a
// ClientAppWidget of its own. It then selects connections by id, clicks, and reads the outcome
// from the widgets and from the simulator's records through m_sim.Control. Replies and deletions
// arrive through the event loop, so most outcomes are waited for, up to kWaitMs. Simulator,
// sign-in and global store are set afresh before each run, while the main dialog that holds the
// message boxes is shared by them all.
class TestClientListSim : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls these four by their names: initTestCase and cleanupTestCase once around
    // everything, init and cleanup around each test and, for a test with a data table, around each
    // of its rows. Renaming one would turn it into an ordinary test.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void rowsOfEveryConnection();
    // A slot ending in _data fills the table for the test of the same name without the ending; the
    // two names must change together.
    void manyRowsInStepsKeepSelection_data();
    void manyRowsInStepsKeepSelection();
    void reloadKeepsPlace_data();
    void reloadKeepsPlace();
    void replacedRowsHandedOffAfterLastStep_data();
    void replacedRowsHandedOffAfterLastStep();
    void killButtonRule();
    void killAskedCancelledConfirmedRefused();
    void appWindowTabs_data();
    void appWindowTabs();
    void leastWindowShowsWholeTexts();
    void restrictionsLoadedAskedSaved();
    void restrictionsFailureSaid();
    void editButtonRule_data();
    void editButtonRule();
    void editWindowPerType_data();
    void editWindowPerType();
    void editSavedThroughServer();
    void editRefusalsAndReload();
    void firmwareButtonRule_data();
    void firmwareButtonRule();
    void firmwareUpgradeRun();
    void firmwareRefusals();
    void firmwareFailingPollsCancelled();

private:
    void Open();
    int RowOf(int id) const;
    void Select(QList<int> ids);
    BorvMsgWidget *OnlyBox() const;
    QString ShownBoxes() const;
    Json::Value Killed();
    RemoteEditWin *OpenEdit(ClientAppWidget &app, int id);
    Json::Value Edits();
    FirmwareUpdateWizard *OpenFirmware(ClientAppWidget &app, int id);
    QString WriteFile(const QString &name);
    Json::Value Install();
    // Holds the files WriteFile() creates; the directory and its contents are removed when the
    // test object is destroyed.
    QTemporaryDir m_files;

    SimServer m_sim;
    // Parent of the list that Open() makes, and the place where message boxes and firmware wizards
    // are looked up. A window left over in it would be found by the next test, hence the closing
    // in cleanup().
    std::unique_ptr<FakeMainDialog> m_dialog;
    // Set by Open(), in which case cleanup() deletes it. OpenEdit() and OpenFirmware() lend it a
    // ClientAppWidget's list, as Select() and RowOf() work on it, and must set it back to null
    // before they return, or cleanup() would delete a list the app owns.
    ClientListWidget *m_list = nullptr;
};

void TestClientListSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // Without a running simulator nothing below can work; a failed check here makes QtTest skip
    // the tests.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    WebSocketNotifier::CreateInstance();
    GlobalStore::InitGlobalStore();
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 800)}, 0));
    m_dialog->show();
}

// The simulator is reset before the sign-in, so the new session is there beside the untouched
// fixtures. The privilege is set last because the store has just been reset; 1 is the
// administrator of the data tables, and tests that need another user lower it themselves.
void TestClientListSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim, QStringLiteral("admin"), false));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
}

// Runs after a failed check too, so it assumes nothing about how far the test came: m_list may be
// null and boxes or windows may still be open.
void TestClientListSim::cleanup()
{
    // The sink a test installs captures that test's local variables by reference. They are gone by
    // now, so it is cleared before the list is deleted and could hand rows to it.
    ClientListModel::ReleasedRowsSink() = nullptr;
    delete m_list;
    m_list = nullptr;
    for (BorvMsgWidget *box : m_dialog->findChildren<BorvMsgWidget *>()) {
        box->close();
    }
    for (FirmwareUpdateWizard *wizard : m_dialog->findChildren<FirmwareUpdateWizard *>()) {
        wizard->close();
    }
    for (RemoteEditWin *window : m_dialog->findChildren<RemoteEditWin *>()) {
        window->close();
    }
    // Closing a window may only post its deletion. Delivering the posted deletions here removes
    // the leftovers before the next test searches the dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestClientListSim::cleanupTestCase()
{
    // The dialog and its children go first, while the web API instance and the simulator they may
    // still use exist.
    m_dialog.reset();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Returns before the rows have arrived, so callers wait for kRows rows before they look one up.
// The fixed size keeps the view far smaller than 1800 rows, which the scrolling tests need.
void TestClientListSim::Open()
{
    m_list = new ClientListWidget(0, m_dialog.get());
    m_list->setGeometry(0, 0, 1100, 600);
    m_list->show();
}

// Row numbers change with every reload, so tests name connections by id and look the row up when
// they need it. Gives -1 for an id not listed, which the kill test uses to wait for a row to
// disappear.
int TestClientListSim::RowOf(int id) const
{
    const ClientListModel *model = m_list->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(ClientListWidget::kIdRole).toInt() == id) {
            return row;
        }
    }
    return -1;
}

// Replaces the selection by the rows of these ids; an empty list leaves nothing selected. A
// missing id fails the test, but QVERIFY leaves only this helper, and the caller runs on.
void TestClientListSim::Select(QList<int> ids)
{
    m_list->GetTable()->clearSelection();
    for (int id : ids) {
        const int row = RowOf(id);
        QVERIFY(row >= 0);
        // Select without Clear adds to what is already selected, so several ids build up over the
        // loop; Rows widens the one index to its whole row.
        m_list->GetTable()->selectionModel()->select(m_list->GetModel()->index(row, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Gives null both when no box is shown and when there are several, so a test has to answer one box
// before it can look at the next.
BorvMsgWidget *TestClientListSim::OnlyBox() const
{
    const QList<BorvMsgWidget *> boxes = VisibleChildren<BorvMsgWidget>(m_dialog.get());
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

// What a failed wait for one box reports: the texts of every box shown.
QString TestClientListSim::ShownBoxes() const
{
    QStringList texts;
    for (BorvMsgWidget *box : VisibleChildren<BorvMsgWidget>(m_dialog.get())) {
        texts << QStringLiteral("\"%1\"").arg(box->GetMsgLabel()->text());
    }
    return QStringLiteral("%1 boxes shown: %2").arg(texts.size()).arg(texts.join(QStringLiteral(", ")));
}

// Asks the simulator rather than the client, so the checks tell which kill requests really reached
// the server since the reset in init().
Json::Value TestClientListSim::Killed()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/mini_widgets"))["data"]["killed"];
}

void TestClientListSim::rowsOfEveryConnection()
{
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), kRows, kWaitMs);
    const ClientListModel *model = m_list->GetModel();
    const int me = RowOf(1);
    // A row of -1 would give an invalid index and empty texts, so the lookup is checked before the
    // cells are compared.
    QVERIFY(me >= 0);
    QCOMPARE(model->index(me, ClientListWidget::COL_TYPE).data().toString(), QStringLiteral("Vazero Zovudo (Me)"));
    QCOMPARE(model->index(me, ClientListWidget::COL_USER).data().toString(), QStringLiteral("admin"));
    const int lobby = RowOf(103);
    QCOMPARE(model->index(lobby, ClientListWidget::COL_NAME).data().toString(), QStringLiteral("Lobby PC"));
    QCOMPARE(model->index(lobby, ClientListWidget::COL_IP).data().toString(), QStringLiteral("192.0.2.11"));
    QCOMPARE(model->index(lobby, ClientListWidget::COL_VERSION).data().toString(), QStringLiteral("3.0.2-118"));
    QVERIFY(!model->index(lobby, ClientListWidget::COL_TIME).data().toString().isEmpty());
    // A web client has no name; a dual-authorisation session is marked.
    const int dual = RowOf(104);
    QCOMPARE(model->index(dual, ClientListWidget::COL_NAME).data().toString(), QStringLiteral("--"));
    QCOMPARE(model->index(dual, ClientListWidget::COL_USER).data().toString(),
             QStringLiteral("supervisor (Dual Authorization)"));
    QCOMPARE(model->index(RowOf(102), ClientListWidget::COL_TYPE).data().toString(), QStringLiteral("Pocketlens"));
    // A decoder device has a name; a type the client does not know shows "--" for both.
    QCOMPARE(model->index(RowOf(108), ClientListWidget::COL_NAME).data().toString(), QStringLiteral("Wall right"));
    QCOMPARE(model->index(RowOf(108), ClientListWidget::COL_TYPE).data().toString(), QStringLiteral("LMX200"));
    QCOMPARE(model->index(RowOf(114), ClientListWidget::COL_NAME).data().toString(), QStringLiteral("--"));
    QCOMPARE(model->index(RowOf(114), ClientListWidget::COL_TYPE).data().toString(), QStringLiteral("--"));
    // The hint panel belongs to an empty list; replacedRowsHandedOffAfterLastStep() checks the
    // opposite case.
    QVERIFY(!m_list->GetHintPanel()->isVisible());
}

namespace ClientListSimFile {
// A "GetLoginInfo" reply's data of `count` connections with ids 1..count, but `missing`.
Json::Value Connections(int count, int missing = 0)
{
    Json::Value data(Json::objectValue);
    Json::Value &list = data["loginList"];
    // Made an array before the loop, so that a count of 0 gives an empty list and not a null
    // value.
    list = Json::Value(Json::arrayValue);
    for (int n = 1; n <= count; ++n) {
        // Ids start at 1, so the default 0 leaves nothing out. Connections(1800, 1000) gives 1799
        // records: 1 to 999 and 1001 to 1800.
        if (n == missing) {
            continue;
        }
        Json::Value record(Json::objectValue);
        record["id"] = n;
        record["user"] = "operator" + std::to_string(n % 7);
        // Keeps the last part of the address within 1 to 250 for any count: n = 249 gives 250 and
        // n = 250 starts again at 1.
        record["ip"] = "192.0.2." + std::to_string(n % 250 + 1);
        record["me"] = false;
        record["client_name"] = "Desk " + std::to_string(n);
        record["client_type"] = 1;
        record["client_version"] = "3.0.2-" + std::to_string(n);
        // Seconds, one minute apart, turned into microseconds: n = 1 gives 1700000060 and then
        // 1700000060000000. The cast comes before the multiplication because the product does not
        // fit a 32-bit int.
        record["client_login_time"] = Json::Int64(1700000000 + n * 60) * 1000000;
        record["dual_auth_session"] = false;
        list.append(record);
    }
    return data;
}
}  // namespace ClientListSimFile

void TestClientListSim::manyRowsInStepsKeepSelection_data()
{
    QTest::addColumn<int>("first");
    // 0: no second reply; else a second reply of that many, given while the first goes in.
    QTest::addColumn<int>("second");
    QTest::addColumn<QList<int>>("selectedAfter");
    QTest::newRow("one reply") << 1800 << 0 << QList<int>{3, 1700};
    // Connection 1700 was selected but is not among the 1200 of the newer reply, so only 3 can be
    // restored.
    QTest::newRow("a newer reply while one goes in") << 1800 << 1200 << QList<int>{3};
    // The first reply ends at 1600 and lacks connection 1700, the second has it again. 1700 must
    // come back selected, so the remembered selection has to outlive a reply that is replaced
    // before it is complete.
    QTest::newRow("a newer reply of all while one goes in") << 1600 << 1800 << QList<int>{3, 1700};
}

void TestClientListSim::manyRowsInStepsKeepSelection()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QList<int>, selectedAfter);
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), kRows, kWaitMs);
    // The list's own store is fed directly, as if a reply had arrived, so the number and content
    // of the rows do not depend on the simulator.
    auto *store = m_list->findChild<BorvWebApiStore *>();
    QVERIFY(store);
    // A complete list of 1800 is the starting point of each case, so that there is a selection to
    // lose when the next reply comes in.
    store->LoadData(ClientListSimFile::Connections(1800), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!m_list->IsFilling(), kWaitMs);
    QCOMPARE(m_list->GetModel()->rowCount(), 1800);
    Select({3, 1700});
    QCOMPARE(m_list->SelectedIds().size(), 2);

    store->LoadData(ClientListSimFile::Connections(first), nullptr);
    // The reply's own turn puts in the first step's rows only.
    QVERIFY(m_list->IsFilling());
    // Checked without returning to the event loop, so only the rows put in during LoadData()
    // itself can be there. This needs replies larger than one step; a smaller one would be in at
    // once and IsFilling() already false.
    QCOMPARE(m_list->GetModel()->rowCount(), int(ClientListWidget::kFillStepRows));
    if (second > 0) {
        // Lets the filling go on by a step, so that the second reply meets a table partly filled
        // and not one that has just begun.
        QCoreApplication::processEvents();
        QVERIFY(m_list->IsFilling());
        store->LoadData(ClientListSimFile::Connections(second), nullptr);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_list->IsFilling(), kWaitMs);
    const int rows = second > 0 ? second : first;
    QCOMPARE(m_list->GetModel()->rowCount(), rows);
    // Ids run from 1 without a gap and the rows keep the reply's order, so the last of 1200 rows
    // must read "Desk 1200". A row left over from the replaced reply would shift it.
    QCOMPARE(m_list->GetModel()->index(rows - 1, ClientListWidget::COL_NAME).data().toString(),
             QStringLiteral("Desk %1").arg(rows));
    QList<int> selected = m_list->SelectedIds();
    // Sorted because the check is about which connections are selected, not the order in which
    // SelectedIds() reports them.
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, selectedAfter);
    // The button follows the selection, so it must be enabled again once the selection is
    // restored.
    QVERIFY(m_list->GetKillBtn()->isEnabled());
}

void TestClientListSim::reloadKeepsPlace_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("missing");
    // The connection at the top after the reload (0: the list scrolled to its end).
    QTest::addColumn<int>("topAfter");
    QTest::newRow("the same rows") << 1800 << 0 << 1000;
    // With connection 1000 gone, the one after it moves up into its row and takes the place at the
    // top.
    QTest::newRow("the top row gone") << 1800 << 1000 << 1001;
    // Only 800 rows come back, so the place at connection 1000 no longer exists and the list can
    // go no further than its end.
    QTest::newRow("fewer rows than the place") << 800 << 0 << 0;
}

void TestClientListSim::reloadKeepsPlace()
{
    QFETCH(int, rows);
    QFETCH(int, missing);
    QFETCH(int, topAfter);
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), kRows, kWaitMs);
    auto *store = m_list->findChild<BorvWebApiStore *>();
    QVERIFY(store);
    store->LoadData(ClientListSimFile::Connections(1800), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!m_list->IsFilling(), kWaitMs);
    BorvTable *table = m_list->GetTable();
    QScrollBar *bar = table->verticalScrollBar();
    // The connection 1000 at the top, its row scrolled a little past.
    table->scrollTo(m_list->GetModel()->index(RowOf(1000), 0), QAbstractItemView::PositionAtTop);
    // Leaves the top row partly out of view, so the test can tell a place kept to the pixel from
    // one that is merely put back to the start of the row.
    bar->setValue(bar->value() + 5);
    // Looks up the connection drawn in the top left corner of the viewport, whatever its row
    // number; evaluated again after the reload.
    const auto topId = [table] { return table->indexAt(QPoint(1, 1)).data(ClientListWidget::kIdRole).toInt(); };
    QCOMPARE(topId(), 1000);
    // A row that begins above the viewport has a negative top: scrolled past by 5, its top is -5
    // and pastTop is 5. Scrolling by whole rows would leave 0 and fail the next check.
    const int pastTop = -table->visualRect(table->indexAt(QPoint(1, 1))).top();
    QVERIFY(pastTop > 0);
    Select({3, 1700});

    store->LoadData(ClientListSimFile::Connections(rows, missing), nullptr);
    QVERIFY(m_list->IsFilling());
    QTRY_VERIFY_WITH_TIMEOUT(!m_list->IsFilling(), kWaitMs);
    // The reply without connection 1000 has 1799 rows, the others have as many as asked for.
    QCOMPARE(m_list->GetModel()->rowCount(), missing ? rows - 1 : rows);
    if (topAfter > 0) {
        QCOMPARE(topId(), topAfter);
        // The same distance is expected even when another connection has taken the top row.
        QCOMPARE(-table->visualRect(table->indexAt(QPoint(1, 1))).top(), pastTop);
    } else {
        // Makes sure there is something to scroll; with a maximum of 0 the comparison below would
        // hold for any list.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }
    QList<int> selected = m_list->SelectedIds();
    std::sort(selected.begin(), selected.end());
    // Connection 1700 can be selected again only if the reply reaches that far; 3 is in every
    // reply used here.
    QCOMPARE(selected, rows >= 1700 ? QList<int>({3, 1700}) : QList<int>({3}));
}

void TestClientListSim::replacedRowsHandedOffAfterLastStep_data()
{
    QTest::addColumn<int>("first");
    // 0: no second reply; else a second reply of that many (-1: an empty one), given while the
    // first goes in.
    QTest::addColumn<int>("second");
    // The ids of the rows handed off, in row order.
    QTest::addColumn<int>("handedOff");
    QTest::newRow("one reply") << 1200 << 0 << 1800;
    // The first reply has put in two steps when it is replaced, one inside LoadData() and one
    // during processEvents(). Those rows are handed off along with the 1800 of the full list.
    // kFillStepRows has to stay below 600 for this, as two steps of 600 would already complete the
    // 1200.
    QTest::newRow("a newer reply while one goes in") << 1200 << 700 << 1800 + int(ClientListWidget::kFillStepRows) * 2;
    QTest::newRow("an empty reply") << 0 << 0 << 1800;
    // -1 stands for the empty reply because 0 already means that there is no second one; std::max
    // turns it into a count of 0.
    QTest::newRow("an empty reply while one goes in") << 1200 << -1 << 1800 + int(ClientListWidget::kFillStepRows) * 2;
}

void TestClientListSim::replacedRowsHandedOffAfterLastStep()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, handedOff);
    QList<int> handed;
    int handOffs = 0;
    // Takes the released rows in place of their usual way out and notes ids and number of calls.
    // It refers to the two local variables above, so it must not outlive this test; cleanup()
    // removes it.
    ClientListModel::ReleasedRowsSink() = [&](ClientListModel::Rows &&rows) {
        ++handOffs;
        for (const ClientListModel::Row &row : rows) {
            handed << row.id;
        }
    };
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), kRows, kWaitMs);
    auto *store = m_list->findChild<BorvWebApiStore *>();
    QVERIFY(store);
    store->LoadData(ClientListSimFile::Connections(1800), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!m_list->IsFilling(), kWaitMs);
    // Loading the 1800 rows replaced the fixture rows, which were handed off as well. Both records
    // are cleared so that only the reload under test counts.
    handed.clear();
    handOffs = 0;

    store->LoadData(ClientListSimFile::Connections(first), nullptr);
    // An empty reply has no rows to put in and so no steps in between to look at.
    if (first > 0) {
        // The old rows are out of the table at once, but wait while the new ones go in.
        QCOMPARE(m_list->GetModel()->rowCount(), int(ClientListWidget::kFillStepRows));
        QCOMPARE(handOffs, 0);
        QCoreApplication::processEvents();
        QVERIFY(m_list->IsFilling());
        QCOMPARE(handOffs, 0);
    }
    if (second != 0) {
        store->LoadData(ClientListSimFile::Connections(std::max(second, 0)), nullptr);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_list->IsFilling(), kWaitMs);
    const int rows = second != 0 ? std::max(second, 0) : first;
    QCOMPARE(m_list->GetModel()->rowCount(), rows);
    QCOMPARE(m_list->GetHintPanel()->isVisible(), rows == 0);
    // One hand-off for the whole reload, even where a second reply cut the first one short; the
    // rows of both wait for the last step.
    QCOMPARE(handOffs, 1);
    QCOMPARE(handed.size(), handedOff);
    // The full list first, then the rows of the reply replaced while it went in.
    for (int n = 0; n < handed.size(); ++n) {
        // Ids start again at 1 with the second batch: position 1799 holds 1800 and position 1800
        // holds 1.
        QCOMPARE(handed.at(n), n < 1800 ? n + 1 : n - 1800 + 1);
    }
}

void TestClientListSim::killButtonRule()
{
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), kRows, kWaitMs);
    QVERIFY(!m_list->GetKillBtn()->isEnabled());
    Select({101});
    QVERIFY(m_list->GetKillBtn()->isEnabled());
    Select({101, 102});
    QVERIFY(m_list->GetKillBtn()->isEnabled());
    // Not for a user who is no administrator.
    GlobalStore::GetGlobalInfo()->SetUserPriv(2);
    // The selection has not changed since the button was last enabled, so the slot is called to
    // apply the rule with the new privilege.
    m_list->SlotUpdateButtonEnabledStatus();
    QVERIFY(!m_list->GetKillBtn()->isEnabled());
}

void TestClientListSim::killAskedCancelledConfirmedRefused()
{
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), kRows, kWaitMs);
    // Another user's connection: asked, naming user and client type; No sends nothing.
    Select({102});
    // The click returns with the question already shown, so the box can be read without waiting.
    m_list->GetKillBtn()->click();
    BorvMsgWidget *box = OnlyBox();
    QVERIFY(box);
    QVERIFY2(box->GetMsgLabel()->text().contains(QLatin1String("guard (Pocketlens)")),
             qPrintable(box->GetMsgLabel()->text()));
    box->GetButton(MSG_BTN_NO)->click();
    QCOMPARE(Killed().size(), 0u);
    QCOMPARE(RowOf(102) >= 0, true);

    // Yes ends it, and the reload drops the row; the selection of another row survives.
    Select({102});
    m_list->GetKillBtn()->click();
    box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    // The row goes only when the server has ended the session and the list has been loaded again,
    // so this waits for both.
    QTRY_COMPARE_WITH_TIMEOUT(RowOf(102), -1, kWaitMs);
    QCOMPARE(Killed().size(), 1u);
    QCOMPARE(Killed()[0]["idList"].asString(), std::string("102"));
    QCOMPARE(Killed()[0]["blKillSameLoginInfoSess"].asBool(), true);

    // A connection gone meanwhile: the server refuses, and says so.
    Select({105});
    Json::Value remaining(Json::arrayValue);
    // Empties the simulator's fixture connections behind the client's back. The list still shows
    // 105 and lets it be killed, which is how the refusal comes about.
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/mini_widgets/clients"), remaining), "success",
                   false));
    m_list->GetKillBtn()->click();
    // Guarded: the question deletes itself once answered, and the refusal can be allocated at
    // its address, so a plain pointer would take the refusal for the question.
    const QPointer<BorvMsgWidget> question = OnlyBox();
    QVERIFY(question);
    question->GetButton(MSG_BTN_YES)->click();
    // Once the question has deleted itself its guarded pointer is null, and any single box shown
    // differs from it. While question and refusal are both visible OnlyBox() gives null and the
    // wait goes on.
    QTRY_VERIFY2_WITH_TIMEOUT(OnlyBox() && OnlyBox() != question.data(), qPrintable(ShownBoxes()), kWaitMs);
    // The refusal is a message to acknowledge, not the question again.
    QVERIFY(OnlyBox()->GetButton(MSG_BTN_OK));
    QVERIFY(!OnlyBox()->GetButton(MSG_BTN_YES));
    QVERIFY(!OnlyBox()->GetMsgLabel()->text().isEmpty());
    // A refused kill reloads the list as well. With the fixtures emptied, only the signed-in
    // session is left.
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), 1, kWaitMs);
}

void TestClientListSim::appWindowTabs_data()
{
    QTest::addColumn<int>("priv");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("advanced");
    QTest::newRow("administrator") << 1 << true << true;
    QTest::newRow("manager") << 2 << true << false;
    QTest::newRow("viewer") << 4 << false << false;
}

void TestClientListSim::appWindowTabs()
{
    QFETCH(int, priv);
    QFETCH(bool, listed);
    QFETCH(bool, advanced);
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    // Lives on the stack and owns its list; m_list stays null, so cleanup() does not touch it.
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    QCOMPARE(app.GetAppTitle(), QStringLiteral("Client Management"));
    // Each flag counts for one tab: 2 for the administrator, 1 for the manager and 0 for the
    // viewer.
    QCOMPARE(app.GetTabs()->count(), int(listed) + int(advanced));
    QCOMPARE(app.GetAdvanced() != nullptr, advanced);
    QCOMPARE(app.GetClientList() != nullptr, listed);
    // A viewer has no client list at all, so the checks below would use a null pointer.
    if (!listed) {
        return;
    }
    QCOMPARE(app.GetTabs()->tabText(0), QStringLiteral("Connected Clients"));
    // As the taskbar's connected-clients widget asks for the tab, by name.
    QVERIFY(QMetaObject::invokeMethod(&app, "ShowClientListTab"));
    app.show();
    QTRY_COMPARE_WITH_TIMEOUT(app.GetClientList()->GetModel()->rowCount(), kRows, kWaitMs);
    QVERIFY(app.GetClientList()->isVisible());
    QVERIFY(app.GetHelpIndex().contains(QLatin1String("client_conn")));
}

// At the window's least size every cell of the client list shows its text whole: the own
// session's "(Me)" and the dual-authorisation mark are what tell the rows apart.
void TestClientListSim::leastWindowShowsWholeTexts()
{
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    app.resize(app.minimumSize());
    app.show();
    BorvTable *table = app.GetClientList()->GetTable();
    QTRY_COMPARE_WITH_TIMEOUT(app.GetClientList()->GetModel()->rowCount(), kRows, kWaitMs);
    // Done once the rows are in and the window has its least size, as the widths depend on both.
    table->ResizeColumns();
    QVERIFY(app.minimumWidth() >= 1000);
    QVERIFY(app.minimumHeight() >= 560);
    // Measures with the font and the device the cells are painted on, and in fractions, so that no
    // part of a pixel is lost to rounding.
    const QFontMetricsF metrics(table->viewport()->font(), table->viewport());
    const int margins = 2 * TableSkinInt(SKIN_BORV_TABLE::TABLE_TEXT_MARGING);
    const QAbstractItemModel *model = table->model();
    // Every cut cell is collected with its column width before the check, so one failure names
    // them all.
    QStringList cut;
    for (int column = 0; column < model->columnCount(); ++column) {
        const int width = table->horizontalHeader()->sectionSize(column);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, column).data().toString();
            // The text needs its margin on both sides: at 8 each, a text 90.5 wide takes 106.5,
            // which is cut in a column of 106 and whole in one of 107.
            if (metrics.horizontalAdvance(text) + margins > width) {
                cut << QStringLiteral("\"%1\" in %2").arg(text).arg(width);
            }
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestClientListSim::restrictionsLoadedAskedSaved()
{
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    app.show();
    // The restrictions are the second tab, which only an administrator has; init() has set that
    // privilege. Switching to it is the first show that starts the loading checked below.
    app.GetTabs()->setCurrentIndex(1);
    ClientAdvWidget *adv = app.GetAdvanced();
    QVERIFY(adv);
    // Loaded on its first show.
    QVERIFY(adv->IsLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!adv->IsLoading(), kWaitMs);
    QVERIFY(!adv->GetGlancerBox()->isChecked());
    QVERIFY(!adv->IsDirty());
    // Reads the simulator's record anew on each call, so that it can be polled while a save is on
    // its way.
    const auto sets = [this] {
        return m_sim.Control("GET", QStringLiteral("/__sim/restrict_connection"))["data"]["sets"];
    };
    // Nothing changed: said, nothing sent.
    adv->SlotCheckSave();
    QCOMPARE(sets().size(), 0u);
    // Glancer alone saves without a question.
    adv->GetGlancerBox()->setChecked(true);
    adv->SlotCheckSave();
    QVERIFY(!OnlyBox());
    QTRY_COMPARE_WITH_TIMEOUT(sets().size(), 1u, kWaitMs);
    // The simulator has the save before the client has the reply, so the change counts as unsaved
    // a little longer and needs a wait of its own.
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
    // Still the one save of Glancer: the refused question has sent nothing.
    QCOMPARE(sets().size(), 1u);
    adv->SlotCheckSave();
    box = OnlyBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(sets().size(), 2u, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!adv->IsDirty(), kWaitMs);
    const Json::Value settings =
        m_sim.Control("GET", QStringLiteral("/__sim/restrict_connection"))["data"]["settings"]["0"];
    // The second save must not undo the first, so both restrictions are expected.
    QCOMPARE(settings["restrictGlancer"].asBool(), true);
    QCOMPARE(settings["restrictPocketlens"].asBool(), true);
}

void TestClientListSim::restrictionsFailureSaid()
{
    Json::Value fail(Json::objectValue);
    fail["fail"] = true;
    // Set before the window is created, because the first load already has to fail.
    QVERIFY(
        JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/restrict_connection"), fail), "success", false));
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    app.show();
    app.GetTabs()->setCurrentIndex(1);
    ClientAdvWidget *adv = app.GetAdvanced();
    QVERIFY(adv);
    BorvStatusWidget *status = adv->GetBottomBar()->GetStatusWidget();
    QTRY_COMPARE_WITH_TIMEOUT(status->GetTextLabel()->text(),
                              BorvStatusWidget::StatusText(STATUS_WARN_OPERATION_FAILED), kWaitMs);
    // A failed save keeps the change.
    adv->GetGlancerBox()->setChecked(true);
    adv->SlotCheckSave();
    // The simulator also records a save it refuses, so one entry shows that the request was really
    // sent.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/restrict_connection"))["data"]["sets"].size(), 1u,
        kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(status->GetTextLabel()->text(),
                              BorvStatusWidget::StatusText(STATUS_WARN_OPERATION_FAILED), kWaitMs);
    QVERIFY(adv->IsDirty());
}

void TestClientListSim::editButtonRule_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("priv");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("web client") << QList<int>{101} << 1 << true;
    QTest::newRow("desktop client") << QList<int>{103} << 1 << true;
    QTest::newRow("Glancer") << QList<int>{105} << 1 << false;
    QTest::newRow("Pocketlens") << QList<int>{102} << 1 << false;
    // Each of the two can be edited alone; the window takes one connection, so together they are
    // refused.
    QTest::newRow("two rows") << QList<int>{101, 103} << 1 << false;
    QTest::newRow("none") << QList<int>{} << 1 << false;
    QTest::newRow("manager") << QList<int>{101} << 2 << false;
}

void TestClientListSim::editButtonRule()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, priv);
    QFETCH(bool, enabled);
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), kRows, kWaitMs);
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    Select(ids);
    // Applies the rule for the current privilege and selection. With no ids Select() changes
    // nothing, so the selection alone would not bring the button up to date.
    m_list->SlotUpdateButtonEnabledStatus();
    QCOMPARE(m_list->GetEditBtn()->isEnabled(), enabled);
    // A refused click opens nothing.
    m_list->SlotLaunchEditWin();
    QCOMPARE(m_list->GetEditWin() != nullptr, enabled);
    // Null in the refused cases, where deleting does nothing.
    delete m_list->GetEditWin();
}

void TestClientListSim::editWindowPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("monitors");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("height");
    QTest::newRow("web client") << 0 << false << 1 << false << 400;
    QTest::newRow("desktop client") << 7 << true << 1 << true << 480;
    QTest::newRow("decoder 200") << 3 << true << 2 << true << 600;
    QTest::newRow("local display") << 9 << false << 1 << true << 400;
}

// Builds the window straight from a record, without list or selection, so that types can be tried
// for which there need be no connection.
void TestClientListSim::editWindowPerType()
{
    QFETCH(int, type);
    QFETCH(bool, named);
    QFETCH(int, monitors);
    QFETCH(bool, fullScreen);
    QFETCH(int, height);
    Json::Value record(Json::objectValue);
    record["client_type"] = type;
    record["client_name"] = "Hall";
    record["user"] = "operator";
    RemoteEditWin window(type, 7, record, 0);
    QCOMPARE(window.GetNameField() != nullptr, named);
    if (named) {
        QCOMPARE(window.GetNameField()->text(), QStringLiteral("Hall"));
    }
    QCOMPARE(window.GetHint()->text().startsWith(QLatin1String("You can edit the name")), named);
    QCOMPARE(window.GetMonitors().size(), monitors);
    // The window is never shown, so isVisible() would be false for everything in it; isVisibleTo()
    // tells whether the box would appear along with the window.
    QCOMPARE(window.GetMonitors().first()->GetFullScreenBox()->isVisibleTo(&window), fullScreen);
    QCOMPARE(window.height(), height);
    // Nothing chosen: every monitor keeps its settings.
    const Json::Value params = window.BuildParams();
    QCOMPARE(params["connectionId"].asInt(), 7);
    // The name is sent only for types that have a field for it, so a save cannot touch the name of
    // the others.
    QCOMPARE(params.isMember("client_name"), named);
    QCOMPARE(int(params["layoutConf"].size()), monitors);
    for (int monitor = 0; monitor < monitors; ++monitor) {
        const Json::Value &element = params["layoutConf"][monitor];
        // The array has an entry for each monitor, in order, also where nothing was chosen; -1 in
        // a field leaves that setting as it is.
        QCOMPARE(element["monitor"].asInt(), monitor);
        QCOMPARE(element["layoutId"].asInt(), -1);
        QCOMPARE(element["fullscreen"].asInt(), -1);
        QCOMPARE(element["alertPanel"].asInt(), -1);
    }
}

// Opens the edit window as a user would and returns it with its layouts loaded. Gives null when
// the rows do not arrive, the window does not open or the loading takes too long, so callers check
// the result first.
RemoteEditWin *TestClientListSim::OpenEdit(ClientAppWidget &app, int id)
{
    m_list = app.GetClientList();
    const bool loaded = QTest::qWaitFor([this] { return m_list->GetModel()->rowCount() == kRows; }, kWaitMs);
    if (!loaded) {
        // The early way out has to give the list back too, or cleanup() would delete it.
        m_list = nullptr;
        return nullptr;
    }
    Select({id});
    m_list->GetEditBtn()->click();
    RemoteEditWin *window = m_list->GetEditWin();
    m_list = nullptr;  // the app owns it
    if (window && !QTest::qWaitFor([window] { return !window->IsLoading(); }, kWaitMs)) {
        return nullptr;
    }
    return window;
}

// Holds the edits that reached the server, refused ones included: editRefusalsAndReload() finds
// one entry after a refused save.
Json::Value TestClientListSim::Edits()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/client_edit"))["data"]["edits"];
}

void TestClientListSim::editSavedThroughServer()
{
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    app.show();
    // The window deletes itself after a successful save. The guarded pointer turns null then,
    // which is what the wait further down looks for.
    QPointer<RemoteEditWin> window = OpenEdit(app, 103);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The layouts of the connection's user, asked as its profile.
    const Json::Value calls =
        m_sim.Control("GET", QStringLiteral("/__sim/notification_schedule"))["data"]["calls"];
    // Needed before the last entry is taken: size() is unsigned, so size() - 1 on an empty list
    // would wrap round to a huge index.
    QVERIFY(calls.size() >= 1);
    const Json::Value &asked = calls[calls.size() - 1]["params"];
    QCOMPARE(asked["user"].asString(), std::string("operator"));
    QCOMPARE(asked["loadDualAuthProfile"].asString(), std::string("false"));
    FldMonitor *monitor = window->GetMonitors().first();
    QStringList offered;
    for (int index = 0; index < monitor->GetLayoutBox()->count(); ++index) {
        offered << monitor->GetLayoutBox()->itemText(index);
    }
    // The first entry is no layout but the choice to change nothing, so the user's layouts start
    // at index 1.
    QCOMPARE(offered, (QStringList{"By current settings", "Grid 4", "Tour", "Broken"}));

    // Saved unchanged: said so, nothing sent (the client would raise its live view for nothing).
    window->GetButton(BOTTOM_BTN_SAVE)->click();
    QVERIFY(window->isVisible());
    QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->text(),
             QStringLiteral("No settings were changed."));
    QCOMPARE(Edits().size(), 0u);

    // Index 2 is "Tour", sent as layoutId 2, and alert panel index 1 is sent as 1. The full-screen
    // box is left alone, so its -1 in the request shows that untouched settings are kept.
    monitor->GetLayoutBox()->setCurrentIndex(2);
    monitor->GetAlertPanelBox()->setCurrentIndex(1);
    window->GetNameField()->setText(QStringLiteral("Lobby East"));
    window->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    const Json::Value edits = Edits();
    QCOMPARE(edits.size(), 1u);
    QCOMPARE(edits[0]["connectionId"].asInt(), 103);
    QCOMPARE(edits[0]["client_name"].asString(), std::string("Lobby East"));
    QCOMPARE(edits[0]["layoutConf"].size(), 1u);
    const Json::Value &element = edits[0]["layoutConf"][0];
    QCOMPARE(element["monitor"].asInt(), 0);
    QCOMPARE(element["layoutId"].asInt(), 2);
    QCOMPARE(element["fullscreen"].asInt(), -1);
    QCOMPARE(element["alertPanel"].asInt(), 1);
}

void TestClientListSim::editRefusalsAndReload()
{
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    app.show();
    QPointer<RemoteEditWin> window = OpenEdit(app, 103);
    QVERIFY(window);
    BorvLineEdit *name = window->GetNameField();
    QVERIFY(name);
    // An empty name and one of 33 characters: each refused before anything is sent, the field named
    // with its rule beside it (Save stays offered, so the refusal says why).
    for (const QString &text : {QString(), QString(33, QLatin1Char('n'))}) {
        name->setText(text);
        QVERIFY(window->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
        window->GetButton(BOTTOM_BTN_SAVE)->click();
        QVERIFY(!name->IsLegal());
        // Asks for the focus within the window, which does not depend on the window being the
        // active one on the desktop.
        QCOMPARE(window->focusWidget(), static_cast<QWidget *>(name));
        QCOMPARE(RefusalShown(window),
                 QStringLiteral("Name: Please enter 1 to 32 characters, with no blank at either end."));
        QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->text(), GeneralRefusal());
    }
    QCOMPARE(Edits().size(), 0u);

    // A reload of the list resets the choices.
    FldMonitor *monitor = window->GetMonitors().first();
    monitor->GetLayoutBox()->setCurrentIndex(1);
    const auto profileLoads = [this] {
        return m_sim.Control("GET", QStringLiteral("/__sim/notification_schedule"))["data"]["calls"].size();
    };
    // Earlier loads are in the record already, so the reload is recognised by one call more than
    // now.
    const Json::ArrayIndex loads = profileLoads();
    app.GetClientList()->SlotRefreshData();
    // Both conditions are needed: IsLoading() is also false before the reload has begun, and the
    // call is recorded before its reply has been taken in.
    QTRY_VERIFY_WITH_TIMEOUT(profileLoads() == loads + 1 && !window->IsLoading(), kWaitMs);
    QCOMPARE(monitor->GetLayoutBox()->currentIndex(), 0);
    // Still four entries, so the reload has replaced the layouts and not added them a second time.
    QCOMPARE(monitor->GetLayoutBox()->count(), 4);

    // The connection went meanwhile: the server's refusal shown, the window stays.
    name->setText(QStringLiteral("Lobby"));
    QVERIFY(JsonIn(
        m_sim.Control("POST", QStringLiteral("/__sim/mini_widgets/clients"), Json::Value(Json::arrayValue)),
        "success", false));
    window->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsSaving() && OnlyBox(), kWaitMs);
    QVERIFY(!OnlyBox()->GetMsgLabel()->text().isEmpty());
    QVERIFY(window && window->isVisible());
    // The refused request is in the record; together with the zero above it shows that only this
    // save got past the window's own checks.
    QCOMPARE(Edits().size(), 1u);
    // Answered so that the question on closing, further down, is again the only box.
    OnlyBox()->GetButton(MSG_BTN_OK)->click();

    // A failed layout load says so; the boxes keep "By current settings", so a save sends -1.
    Json::Value script;
    // Makes the simulator answer the layout request with an error while everything else works as
    // before.
    script["match"]["api"] = "BORV.Vantory.UserPrivilege";
    script["match"]["method"] = "LoadProfile";
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = 117;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/script"), script)["success"].asBool());
    window->LoadLayoutList();
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsLoading(), kWaitMs);
    QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->text(),
             QStringLiteral("The layouts could not be loaded."));
    QCOMPARE(window->BuildParams()["layoutConf"][0]["layoutId"].asInt(), -1);

    // Close with a change asks; No keeps the window.
    monitor->GetLayoutBox()->setCurrentIndex(1);
    window->GetButton(BOTTOM_BTN_CLOSE)->click();
    QVERIFY(OnlyBox());
    OnlyBox()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(window && window->isVisible());
    window->GetButton(BOTTOM_BTN_CLOSE)->click();
    // Yes gives up the change and closes the window, so nothing is saved on the way out.
    OnlyBox()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
}

void TestClientListSim::firmwareButtonRule_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("priv");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("decoder 100") << 107 << 1 << true;
    QTest::newRow("decoder 200") << 108 << 1 << true;
    QTest::newRow("desktop client") << 103 << 1 << false;
    QTest::newRow("unknown type") << 114 << 1 << false;
    QTest::newRow("manager") << 107 << 2 << false;
}

void TestClientListSim::firmwareButtonRule()
{
    QFETCH(int, id);
    QFETCH(int, priv);
    QFETCH(bool, enabled);
    Open();
    QTRY_COMPARE_WITH_TIMEOUT(m_list->GetModel()->rowCount(), kRows, kWaitMs);
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    Select({id});
    // The privilege was changed after the list had loaded, so the rule is applied once more before
    // the button is read.
    m_list->SlotUpdateButtonEnabledStatus();
    QCOMPARE(m_list->GetFirmwareBtn()->isEnabled(), enabled);
    // Two rows never.
    Select({107, 108});
    QVERIFY(!m_list->GetFirmwareBtn()->isEnabled());
}

// Opens the wizard for one decoder from the app's list. Gives null if the rows do not arrive or if
// not exactly one wizard is shown, as when the button is disabled, so callers check the result
// first.
FirmwareUpdateWizard *TestClientListSim::OpenFirmware(ClientAppWidget &app, int id)
{
    ClientListWidget *list = app.GetClientList();
    if (!QTest::qWaitFor([list] { return list->GetModel()->rowCount() == kRows; }, kWaitMs)) {
        return nullptr;
    }
    m_list = list;
    Select({id});
    m_list = nullptr;  // the app owns it
    list->GetFirmwareBtn()->click();
    const QList<FirmwareUpdateWizard *> wizards = VisibleChildren<FirmwareUpdateWizard>(m_dialog.get());
    if (wizards.size() != 1) {
        return nullptr;
    }
    // Set before any upgrade starts; the short interval lets a whole run of polls finish well
    // within kWaitMs.
    wizards.first()->GetUpdatePage()->SetPollInterval(5);
    return wizards.first();
}

// Writes 4096 bytes of filler; model and build are told by the file name alone. The file is closed
// when the function ends, so it is complete before the wizard reads it. Gives an empty path if it
// cannot be created.
QString TestClientListSim::WriteFile(const QString &name)
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    file.write(QByteArray(4096, 'f'));
    return path;
}

// The simulator's record of the firmware calls: uploads, tasks, finished and cancelled.
Json::Value TestClientListSim::Install()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/lumenbox"))["data"]["install"];
}

void TestClientListSim::firmwareUpgradeRun()
{
    // Set before the wizard opens, since its upload page shows this version.
    GlobalStore::GetGlobalInfo()->SetLMX100MinVersion(QStringLiteral("2.1.0-900"));
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    app.show();
    QPointer<FirmwareUpdateWizard> wizard = OpenFirmware(app, 107);
    QVERIFY(wizard);
    FirmwareUploadPage *upload = wizard->GetUploadPage();
    QCOMPARE(upload->GetModel(), QStringLiteral("LMX100"));
    QCOMPARE(upload->findChild<BorvElideLabel *>(QStringLiteral("FirmwareValue1"))->text(),
             QStringLiteral("192.0.2.30"));
    QCOMPARE(upload->findChild<BorvElideLabel *>(QStringLiteral("FirmwareValue3"))->text(),
             QStringLiteral("2.1.0-900"));
    // The server's minimum, named as such (it said "Latest compatible version").
    QStringList captions;
    for (BorvElideLabel *label : upload->findChildren<BorvElideLabel *>())
        captions << label->GetCompleteText();
    QVERIFY2(captions.contains(QStringLiteral("Minimum compatible version:")), qPrintable(captions.join('|')));
    // Build 1400 is older than the installed 1500: asked as such; No leaves the file uploaded.
    upload->SlotFileSelected(WriteFile(QStringLiteral("LMX100_1400.pat")));
    QCOMPARE(upload->GetPathField()->text(), QStringLiteral("LMX100_1400.pat"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    // The question depends on the server's answer to the upload, so it appears only after the page
    // has stopped being busy.
    QTRY_VERIFY_WITH_TIMEOUT(!upload->IsBusy() && OnlyBox(), kWaitMs);
    QVERIFY(OnlyBox()->GetMsgLabel()->text().contains(QLatin1String("<b>1400</b> is older")));
    OnlyBox()->GetButton(MSG_BTN_NO)->click();
    // The file is on the server before the question is asked: answering No leaves one upload and
    // no task.
    QCOMPARE(Install()["uploads"].size(), 1u);
    QCOMPARE(Install()["tasks"].size(), 0u);

    // Build 1600: the start question; Yes starts it and the progress runs to 100 %.
    upload->SlotFileSelected(WriteFile(QStringLiteral("LMX100_1600.pat")));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!upload->IsBusy() && OnlyBox(), kWaitMs);
    QVERIFY2(OnlyBox()->GetMsgLabel()->text().contains(QLatin1String(">The upgrade is about to start")),
             qPrintable(OnlyBox()->GetMsgLabel()->text()));
    OnlyBox()->GetButton(MSG_BTN_YES)->click();
    FirmwareUpdatePage *update = wizard->GetUpdatePage();
    QTRY_VERIFY_WITH_TIMEOUT(update->isVisible(), kWaitMs);
    QVERIFY(!wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->isEnabled());
    QVERIFY(!wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(update->IsDone(), kWaitMs);
    QCOMPARE(update->GetProgressWidget()->GetPercentage(), 100);
    QVERIFY(!update->IsPolling());
    QVERIFY(update->GetHintLabel()->text().contains(QLatin1String("about to restart")));
    // Its two lines whole.
    QLabel *hint = update->GetHintLabel();
    // Height the text needs at the width it has now. More than one and a half lines means it
    // really wraps: with a line height of 16 the limit is 24, which one line of 16 misses and two
    // of 32 pass. The label must then be at least that high.
    const int needed = hint->heightForWidth(hint->width());
    QVERIFY2(needed > hint->fontMetrics().height() * 3 / 2 && hint->height() >= needed,
             qPrintable(QStringLiteral("%1 of %2").arg(hint->height()).arg(needed)));
    QVERIFY(!wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->isEnabled());
    QVERIFY(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->isEnabled());
    const Json::Value install = Install();
    // The second upload, at index 1; build 1400 is still recorded at index 0.
    QCOMPARE(install["uploads"][1]["filename"].asString(), std::string("LMX100_1600.pat"));
    QCOMPARE(install["uploads"][1]["size"].asInt(), 4096);
    // The first question was answered No and made no task, so the run has number 1. It must use
    // the path of the second upload.
    QCOMPARE(install["tasks"]["1"]["connectionId"].asInt(), 107);
    QCOMPARE(install["tasks"]["1"]["filePath"], install["uploads"][1]["filePath"]);
    // Progress 0, 40, 80, 100: polled four times, finished once.
    QTRY_COMPARE_WITH_TIMEOUT(Install()["finished"].size(), 1u, kWaitMs);
    // No further poll follows the one that reports 100.
    QCOMPARE(Install()["tasks"]["1"]["calls"].asInt(), 4);
    // Closing at 100 % asks nothing.
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    QVERIFY(!OnlyBox());
    QCOMPARE(Install()["cancelled"].size(), 0u);
}

void TestClientListSim::firmwareRefusals()
{
    // Build 2000 is the least this decoder accepts, which makes 1999 below the last build refused
    // and 2100 high enough.
    GlobalStore::GetGlobalInfo()->SetLMX200MinVersion(QStringLiteral("3.0.0-2000"));
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    app.show();
    QPointer<FirmwareUpdateWizard> wizard = OpenFirmware(app, 108);
    QVERIFY(wizard);
    FirmwareUploadPage *upload = wizard->GetUploadPage();
    QCOMPARE(upload->GetModel(), QStringLiteral("LMX200"));
    // Offers a file, expects one box with these words and acknowledges it, so that the next call
    // finds a single box again. It does not wait, as these refusals come without asking the
    // server. It returns a bool so that QVERIFY ends the test itself, and the warning names the
    // file and the text shown.
    const auto refused = [&](const QString &file, const QString &words) {
        upload->SlotFileSelected(file);
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        BorvMsgWidget *box = OnlyBox();
        if (!box || !box->GetMsgLabel()->text().contains(words)) {
            qWarning("%s: %s", qPrintable(file), box ? qPrintable(box->GetMsgLabel()->text()) : "no box");
            return false;
        }
        box->GetButton(MSG_BTN_OK)->click();
        return true;
    };
    // No file: the field named, nothing asked.
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QVERIFY(!OnlyBox());
    QVERIFY(!upload->GetPathField()->IsLegal());
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(wizard, QLatin1String("Firmware location")), qPrintable(RefusalShown(wizard)));
    QVERIFY(refused(WriteFile(QStringLiteral("LMX200_2100.zip")), QStringLiteral("incorrect extension")));
    QVERIFY(!upload->GetPathField()->IsLegal());
    // The build would do, but the name says LMX100 while the wizard was opened for an LMX200.
    QVERIFY(refused(WriteFile(QStringLiteral("LMX100_2100.pat")), QStringLiteral("may have been corrupted")));
    QVERIFY(refused(WriteFile(QStringLiteral("LMX200_1999.pat")), QStringLiteral("(<b>Version: 1999</b>)")));
    // A file gone since it was chosen: said, the choice emptied.
    QVERIFY(refused(m_files.filePath(QStringLiteral("LMX200_2200.pat")), QStringLiteral("cannot be read")));
    QVERIFY(upload->GetPathField()->text().isEmpty());
    // Every refusal so far came before the upload.
    QCOMPARE(Install()["uploads"].size(), 0u);

    // The server refuses the upload: its error, the choice emptied.
    Json::Value fail(Json::objectValue);
    fail["fail"] = "InstallUpload";
    fail["code"] = 117;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/lumenbox"), fail), "success", false));
    upload->SlotFileSelected(WriteFile(QStringLiteral("LMX200_2200.pat")));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!upload->IsBusy() && OnlyBox(), kWaitMs);
    QVERIFY(!OnlyBox()->GetMsgLabel()->text().isEmpty());
    OnlyBox()->GetButton(MSG_BTN_OK)->click();
    QVERIFY(upload->GetPathField()->text().isEmpty());
    QVERIFY(upload->isVisible());
    // No upgrade is running, so Cancel closes the wizard without asking.
    wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
}

void TestClientListSim::firmwareFailingPollsCancelled()
{
    Json::Value fail(Json::objectValue);
    fail["fail"] = "InstallGetProgress";
    // More failures than the page puts up with, so no successful poll can come in between and the
    // limit is sure to be reached.
    fail["count"] = FirmwareUpdatePage::kMaxFailedPolls + 3;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/lumenbox"), fail), "success", false));
    ClientAppWidget app(0, m_dialog->GetScreen(0));
    app.show();
    QPointer<FirmwareUpdateWizard> wizard = OpenFirmware(app, 108);
    QVERIFY(wizard);
    FirmwareUploadPage *upload = wizard->GetUploadPage();
    upload->SlotFileSelected(WriteFile(QStringLiteral("LMX200_2200.pat")));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!upload->IsBusy() && OnlyBox(), kWaitMs);
    OnlyBox()->GetButton(MSG_BTN_YES)->click();
    FirmwareUpdatePage *update = wizard->GetUpdatePage();
    // Failures in a row stop the polling, and the page says so.
    QTRY_VERIFY_WITH_TIMEOUT(
        !update->IsPolling() && update->GetFailedPolls() == FirmwareUpdatePage::kMaxFailedPolls, kWaitMs);
    QVERIFY(update->GetHintLabel()->text().contains(QLatin1String("could not be read from the server")));
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/lumenbox"))["data"]["calls"];
    // Exactly the permitted number of polls has reached the server, so none was sent after the
    // page gave up.
    QCOMPARE(calls["InstallGetProgress"].asInt(), FirmwareUpdatePage::kMaxFailedPolls);
    // Cancel still works: asked; No stays, Yes cancels on the server and closes.
    QVERIFY(wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->isEnabled());
    wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->click();
    QVERIFY(OnlyBox());
    QVERIFY(OnlyBox()->GetMsgLabel()->text().contains(QLatin1String("still in progress")));
    OnlyBox()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(wizard && wizard->isVisible());
    wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->click();
    OnlyBox()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    // The wizard may be gone before its cancel request has arrived, so the record is waited for
    // separately.
    QTRY_COMPARE_WITH_TIMEOUT(Install()["cancelled"].size(), 1u, kWaitMs);
    // The cancellation is recorded by connection id, that of the decoder the wizard was opened
    // for.
    QCOMPARE(Install()["cancelled"][0].asInt(), 108);
    // A cancelled upgrade must not be reported as finished too.
    QCOMPARE(Install()["finished"].size(), 0u);
}

// Supplies main() with an application object and runs the slots. The class is declared in a source
// file, so its moc output has to be included after it; without that the meta-object would be
// missing when linking.
QTEST_MAIN(TestClientListSim)
#include "tst_ClientListSim.moc"
