// The recording app's Advanced tab end to end against the simulator
// (sim/vsim/handlers/recording_advanced.py): the settings loaded on the first show, the save rules
// (nothing changed, an invalid size, unchecking restores the committed size, a refused save keeps
// the edits and the session's download format), the download format stored only after a save
// the server accepted, the re-index run polled to its end or stopped, the progress rules of a
// reply, and a pushed settings change that does not overwrite unsaved edits.

#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/recording/RecAdvancedWidget.h"
#include "apps/recording/RecWidget.h"
#include "common/WebApiIdle.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

// Tests drive the real tab widget directly and then ask the simulator what reached it, through its
// counts of loads, starts and stops and its list of applied settings. The simulator, the web API
// manager and the task queue serve the whole run, while init() and cleanup() rebuild the session
// and desktop around every data row. A test calls Open() before it touches m_tab, because Open()
// creates the app and waits for the first load. Results that depend on a reply are awaited with
// the QTRY macros; checks that nothing was sent first wait for the web API to go idle.
class tst_RecAdvancedSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void progressRules_data();
    void progressRules();
    void loadsOnTheFirstShow();
    void saveRules_data();
    void saveRules();
    void formatStoredAfterSuccessOnly_data();
    void formatStoredAfterSuccessOnly();
    void reindexRunsToItsEnd();
    void reindexStopped();
    void pushDoesNotOverwriteEdits();

private:
    bool Open();
    Json::Value State();
    void Control(const QByteArray &json);
    QString Status() const;
    BorvMsgWidget *VisibleBox() const;

    SimServer m_sim;
    // Created in init() and deleted in cleanup() after WindowMgr is freed; m_app and m_tab are set
    // by Open() and belong to the app opened on this dialog.
    FakeMainDialog *m_dialog = nullptr;
    RecWidget *m_app = nullptr;
    RecAdvancedWidget *m_tab = nullptr;
};

void tst_RecAdvancedSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_RecAdvancedSim::cleanupTestCase()
{
    // The notifier and the API manager are shut down while the simulator still runs, so the client
    // side ends before its server does.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_RecAdvancedSim::init()
{
    RecSimSession::SignIn(m_sim, "admin", false);
    // A failed check inside a helper returns from that helper only, so init() has to look at the
    // test state itself to stop here.
    QVERIFY(!QTest::currentTestFailed());
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // The factory and the app registrations are in place before WindowMgr is used, both here and
    // for the CreateApp() call in Open().
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_RecAdvancedSim::cleanup()
{
    // The refused save leaves a message box open; closing all of them keeps VisibleBox() in a
    // later test from finding an old one.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            box->close();
    }
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    // Teardown runs from the windows outwards: the window manager goes first, then the factory and
    // the masks, and last the dialog whose screen the app was opened on.
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    m_tab = nullptr;
}

// Opens the app on its Advanced tab and waits for the first load. It returns false when the app
// cannot be created as a RecWidget or the wait runs out, so callers wrap it in QVERIFY before
// using m_tab.
bool tst_RecAdvancedSim::Open()
{
    m_app = qobject_cast<RecWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
    if (!m_app)
        return false;
    m_tab = m_app->GetAdvancedTab();
    // A short interval keeps polling tests quick; the re-index tests set a longer one after Open()
    // to catch the states in between.
    m_tab->SetPollInterval(20);
    m_app->show();
    m_app->GetTabWidget()->SetCurrentWidget(m_tab);
    // All three conditions count: the UI is built, the mask is gone and the simulator has seen a
    // load. The last one keeps the wait from ending before the request was even sent.
    return QTest::qWaitFor([this] { return m_tab->IsUiBuilt() && !m_app->IsMasking() && State()["loads"].asInt() >= 1; },
                           kWaitMs);
}

// Each call asks the simulator anew, so a QTRY macro around State() follows the server's state
// until it matches.
Json::Value tst_RecAdvancedSim::State()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/recadvanced"))["data"];
}

// Sends simulator settings as a JSON object. A refused request marks the running test as failed,
// but the check returns from this helper only and the caller carries on.
void tst_RecAdvancedSim::Control(const QByteArray &json)
{
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/recadvanced"), ParseJsonOk(QString::fromUtf8(json)))["success"]
                .asBool());
}

QString tst_RecAdvancedSim::Status() const
{
    BorvStatusWidget *status = m_tab->GetBottomBar()->GetStatusWidget();
    // Visibility is judged relative to the tab, so the result does not depend on whether the
    // window itself is showing. A hidden status reads as an empty string, and the complete text is
    // returned even where the label shortens it.
    return status->isVisibleTo(m_tab) ? status->GetTextLabel()->GetCompleteText() : QString();
}

// Searches all widgets of the application, since a message box need not be a child of the tab.
// Returns the first visible one, or null, which lets a QTRY macro wait for a box to appear.
BorvMsgWidget *tst_RecAdvancedSim::VisibleBox() const
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

void tst_RecAdvancedSim::progressRules_data()
{
    QTest::addColumn<QByteArray>("reply");
    // The expected return value of UpdateReindexProgress(); the two columns after it are the
    // button and label texts expected once it has run.
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");  // "" empty, "*" unchanged
    QTest::newRow("all done: 1 is 100%") << QByteArray(R"({"reindexTaskInfo": {"progress": 1, "lastRunTm": 0}})")
                                         << false << "Start Now" << "";
    // The percentage is rounded before the end of a run is decided: 0.994 gives 99.4, so 99 and
    // still running, while 0.995 in the next row gives 99.5, so 100 and finished although the
    // value is below 1.
    QTest::newRow("0.994 rounds to 99") << QByteArray(R"({"reindexTaskInfo": {"progress": 0.994}})") << true << "Stop"
                                        << "Progress: 99%";
    QTest::newRow("0.995 rounds up to 100") << QByteArray(R"({"reindexTaskInfo": {"progress": 0.995}})") << false
                                            << "Start Now" << "";
    // 0.5 % rounds up to 1 %, so a run that has barely begun already shows as running.
    QTest::newRow("0.005 rounds up to 1") << QByteArray(R"({"reindexTaskInfo": {"progress": 0.005}})") << true
                                          << "Stop" << "Progress: 1%";
    // A negative value ends the running state and empties the label, unlike the rows below, where
    // no usable progress leaves the label as it was.
    QTest::newRow("negative: not running") << QByteArray(R"({"reindexTaskInfo": {"progress": -0.5}})") << false
                                           << "Start Now" << "";
    QTest::newRow("no progress: nothing changes") << QByteArray(R"({"reindexTaskInfo": {"lastRunTm": 5}})") << false
                                                  << "Start Now" << "*";
    QTest::newRow("no task information") << QByteArray(R"({"enableForceRotate": true})") << false << "Start Now"
                                         << "*";
    // A number sent as a string is not converted: "0.5" counts as no progress, not as 50 %.
    QTest::newRow("progress of another type") << QByteArray(R"({"reindexTaskInfo": {"progress": "0.5"}})") << false
                                              << "Start Now" << "*";
}

void tst_RecAdvancedSim::progressRules()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, running);
    QFETCH(QString, button);
    QFETCH(QString, label);
    QVERIFY(Open());
    // Taken after the load, when the label already holds a text. The "*" rows compare with it, and
    // the rows expecting an empty label prove that it was really cleared.
    const QString before = m_tab->GetResultLabel()->text();
    // The reply is handed straight to the widget, so the rules are tested without a run on the
    // simulator.
    QCOMPARE(m_tab->UpdateReindexProgress(ParseJsonOk(QString::fromUtf8(reply))), running);
    QCOMPARE(m_tab->GetReindexButton()->text(), button);
    QCOMPARE(m_tab->GetResultLabel()->text(), label == QLatin1String("*") ? before : label);
}

void tst_RecAdvancedSim::loadsOnTheFirstShow()
{
    QVERIFY(Open());
    QVERIFY(m_tab->GetRotateCheck()->isChecked());
    QVERIFY(m_tab->GetRotateSize()->isEnabled());
    // The loaded values, rotation on with size 120 and .mp4, are the baseline that the rows of
    // saveRules_data() count their changes from.
    QCOMPARE(m_tab->GetRotateSize()->text(), QStringLiteral("120"));
    QCOMPARE(m_tab->GetFormatBox()->currentText(), QStringLiteral(".mp4"));
    QVERIFY(!m_tab->IsDirty());
    QCOMPARE(m_tab->GetReindexButton()->text(), QStringLiteral("Start Now"));
    QVERIFY(m_tab->GetResultLabel()->text().startsWith(QStringLiteral("Last run at: ")));
    // The load shows the state once but polls nothing.
    QVERIFY(!m_tab->IsPolling());
    QVERIFY(Status().isEmpty());
}

void tst_RecAdvancedSim::saveRules_data()
{
    // The first three columns are the edits made on the tab; status is the message expected after
    // the save, and sent tells whether a request may reach the simulator.
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("sent");
    QTest::newRow("nothing changed") << true << "120" << 0 << "No settings were changed." << false;
    // 0 and 65536 lie just outside the accepted range at either end, and both must be refused
    // before anything is sent.
    QTest::newRow("size 0") << true << "0" << 0 << "Some of your settings are invalid. Please enter them again."
                            << false;
    QTest::newRow("size above 65535") << true << "65536" << 0
                                      << "Some of your settings are invalid. Please enter them again." << false;
    QTest::newRow("a new size") << true << "300" << 0 << "Setting applied." << true;
    // 999999 would be refused while rotation is on. Unchecking puts 120 back, so the save goes
    // through with rotation off and format index 1, which is .avi.
    QTest::newRow("rotation off keeps the committed size") << false << "999999" << 1 << "Setting applied." << true;
}

void tst_RecAdvancedSim::saveRules()
{
    QFETCH(bool, rotate);
    QFETCH(QString, size);
    QFETCH(int, format);
    QFETCH(QString, status);
    QFETCH(bool, sent);
    QVERIFY(Open());
    // The size is typed before the box is unchecked, so that unchecking has an edit to discard. In
    // the other order the text would be set after the restore and 999999 would remain.
    m_tab->GetRotateSize()->setText(size);
    m_tab->GetRotateCheck()->setChecked(rotate);
    m_tab->GetFormatBox()->setCurrentIndex(format);
    if (!rotate) {
        // Unchecked: back to the committed value, disabled and legal.
        QCOMPARE(m_tab->GetRotateSize()->text(), QStringLiteral("120"));
        QVERIFY(!m_tab->GetRotateSize()->isEnabled());
        QVERIFY(m_tab->GetRotateSize()->IsLegal());
    }
    m_tab->SlotSave();
    // A save stopped on the client shows its message at once, hence the plain compare with no
    // waiting.
    if (!sent) {
        QCOMPARE(Status(), status);
        // The row with 120 was stopped because nothing changed, so it has no invalid field to
        // point at.
        if (size != QLatin1String("120")) {
            // The refused size is focused with its range beside it.
            QCOMPARE(ShownReasonField(m_tab), static_cast<QWidget *>(m_tab->GetRotateSize()));
            QVERIFY2(RefusalNamed(m_tab, BorvInvalidField::NameOf(m_tab->GetRotateSize())),
                     qPrintable(RefusalShown(m_tab)));
            QCOMPARE(m_tab->window()->focusWidget(), static_cast<QWidget *>(m_tab->GetRotateSize()));
        }
        // Without this wait a request still on its way would be missed and the empty list would
        // prove nothing.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(State()["applies"].size(), 0u);
        return;
    }
    // The list must hold exactly one entry, which shows that one save sends one request. The
    // status follows only after the reply, so it gets a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(State()["applies"].size(), 1u, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Status(), status, kWaitMs);
    const Json::Value applied = State()["applies"][0];
    QCOMPARE(applied["enableForceRotate"].asBool(), rotate);
    // The size goes out as the field's text.
    QVERIFY(applied["forceRotateSize"].isString());
    // With rotation off the committed 120 is expected rather than the typed 999999.
    QCOMPARE(QString::fromStdString(applied["forceRotateSize"].asString()), rotate ? size : QStringLiteral("120"));
    QCOMPARE(applied["downloadFormat"].asString(), std::string(format ? ".avi" : ".mp4"));
    QVERIFY(!m_tab->IsDirty());
}

void tst_RecAdvancedSim::formatStoredAfterSuccessOnly_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("accepted") << false;
    QTest::newRow("refused") << true;
}

void tst_RecAdvancedSim::formatStoredAfterSuccessOnly()
{
    QFETCH(bool, fail);
    // Starts both rows from the same stored format, so that a leftover .avi cannot decide the
    // result.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("EVT_DOWNLOAD_FORMAT"), QStringLiteral(".mp4"));
    if (fail)
        Control(R"({"failApply": true})");
    QVERIFY(Open());
    m_tab->GetFormatBox()->setCurrentIndex(1);
    m_tab->SlotSave();
    // The simulator records a refused save too, so both rows wait for one entry.
    QTRY_COMPARE_WITH_TIMEOUT(State()["applies"].size(), 1u, kWaitMs);
    // The entry shows only that the request arrived. The mask goes once the tab has dealt with the
    // reply, and the session may be read only then.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    // The downloads take their extension from the session: only what the server accepted.
    QCOMPARE(GlobalStore::GetSession()->GetStrData(QStringLiteral("EVT_DOWNLOAD_FORMAT"), QString()),
             fail ? QStringLiteral(".mp4") : QStringLiteral(".avi"));
    // An accepted save makes the edits the new baseline; a refused one leaves them unsaved so the
    // user can try again.
    QCOMPARE(m_tab->IsDirty(), fail);
    if (fail) {
        QTRY_VERIFY_WITH_TIMEOUT(VisibleBox(), kWaitMs);
        QVERIFY(VisibleBox()->GetMsgLabel()->text().contains(QStringLiteral("The operation failed.")));
    }
}

void tst_RecAdvancedSim::reindexRunsToItsEnd()
{
    QVERIFY(Open());
    // Long enough for the running state to be seen between two polls.
    m_tab->SetPollInterval(400);
    m_tab->SlotStartStopReindex();
    // The button is disabled as soon as the slot returns, before the server has answered, so a
    // second click cannot overlap the start request.
    QVERIFY(!m_tab->GetReindexButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(State()["starts"].asInt(), 1, kWaitMs);
    // Polled: 50 %, then done (the simulator advances by half a run per load).
    QTRY_COMPARE_WITH_TIMEOUT(m_tab->GetReindexButton()->text(), QStringLiteral("Stop"), kWaitMs);
    // The button also reads "Start Now" before a run, so this wait means something only after
    // "Stop" has been seen.
    QTRY_COMPARE_WITH_TIMEOUT(m_tab->GetReindexButton()->text(), QStringLiteral("Start Now"), kWaitMs);
    QVERIFY(m_tab->GetReindexButton()->isEnabled());
    QVERIFY(!m_tab->IsPolling());
    QVERIFY(m_tab->GetResultLabel()->text().startsWith(QStringLiteral("Last run at: ")));
    QCOMPARE(State()["running"].asBool(), false);
    // One load on show, then the polls: no more once the run ended.
    const int loads = State()["loads"].asInt();
    // At least three loads: the one on show, the poll that finds 50 % and the poll that finds the
    // run finished.
    QVERIFY(loads >= 3);
    QTest::qWait(100);
    QCOMPARE(State()["loads"].asInt(), loads);
}

void tst_RecAdvancedSim::reindexStopped()
{
    QVERIFY(Open());
    // Keeps the next poll far away. The simulator advances half a run per load, so one more load
    // would finish the run before it could be stopped.
    m_tab->SetPollInterval(60000);
    m_tab->SlotStartStopReindex();
    QTRY_COMPARE_WITH_TIMEOUT(m_tab->GetReindexButton()->text(), QStringLiteral("Stop"), kWaitMs);
    // The same slot starts and stops, so the test waits until the button is enabled again before
    // using it as "Stop".
    QTRY_VERIFY_WITH_TIMEOUT(m_tab->GetReindexButton()->isEnabled(), kWaitMs);
    QCOMPARE(m_tab->GetResultLabel()->text(), QStringLiteral("Progress: 50%"));
    m_tab->SlotStartStopReindex();
    QTRY_COMPARE_WITH_TIMEOUT(State()["stops"].asInt(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_tab->GetReindexButton()->text(), QStringLiteral("Start Now"), kWaitMs);
    // Only the fixed words around the parentheses are compared, because what stands between them
    // varies from run to run.
    QVERIFY(m_tab->GetResultLabel()->text().startsWith(QStringLiteral("The previous task (")));
    QVERIFY(m_tab->GetResultLabel()->text().endsWith(QStringLiteral(") was incomplete. Please run it again.")));
}

void tst_RecAdvancedSim::pushDoesNotOverwriteEdits()
{
    QVERIFY(Open());
    m_tab->GetRotateSize()->setText(QStringLiteral("321"));
    QVERIFY(m_tab->IsDirty());
    const int loads = State()["loads"].asInt();
    // Emitting the signal directly stands for the server's push, so no real notification is
    // needed.
    emit TaskQueueMgr::GetInstance()->SigRecSettingChanged();
    // The count is compared only after pending requests have ended; a reload that had just started
    // would otherwise go unnoticed.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(State()["loads"].asInt(), loads);
    QCOMPARE(m_tab->GetRotateSize()->text(), QStringLiteral("321"));
    // Without edits the push reloads.
    m_tab->Revert();
    QVERIFY(!m_tab->IsDirty());
    emit TaskQueueMgr::GetInstance()->SigRecSettingChanged();
    // The reload is asynchronous, so the test waits for the count to rise above the one taken
    // before the first push.
    QTRY_VERIFY_WITH_TIMEOUT(State()["loads"].asInt() > loads, kWaitMs);
}

QTEST_MAIN(tst_RecAdvancedSim)
#include "tst_RecAdvancedSim.moc"
