// The archiving task pages against the simulator: the source page's exports, import, dirty and
// locked states; the page manager's sign-in and save parameters per reason and task, its stored
// task queries, the one-time code window (wrong code, then right; a refused code with no window
// open), each sign-in failure text, a serial change leading to "CheckSrcRecording"; the search
// window's rows of both versions, the version refusal and the address order; and no journal line
// holding the password, the device code or the typed code.
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/archiving/ArchivingAdvPage.h"
#include "apps/archiving/ArchivingCamerasPage.h"
#include "apps/archiving/ArchivingEditor.h"
#include "apps/archiving/ArchivingGeneralPage.h"
#include "apps/archiving/ArchivingHeaderView.h"
#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingRecordingPage.h"
#include "apps/archiving/ArchivingSchedulePicker.h"
#include "apps/archiving/ArchivingSearchTable.h"
#include "apps/archiving/ArchivingSearchWin.h"
#include "apps/archiving/ArchivingSourcePage.h"
#include "apps/archiving/ArchivingStoragePage.h"
#include "apps/archiving/ArchivingWizard.h"
#include "apps/archiving/BandwidthControlApp.h"
#include "apps/archiving/SerialChangedConfirmWin.h"
#include "apps/cms/CMSCrvSearcher.h"
#include "apps/cms/CMSOtpVerifyWin.h"
#include "core/VTRYJson.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "skin/Skin.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/ServerApart.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/datetime/ServerClock.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizardPage.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

namespace {

template <class T>
T *TopLevel()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<T *>(widget)) {
            if (found->isVisible())
                return found;
        }
    }
    return nullptr;
}

// Counts boxes across the whole application, hidden ones and closed ones whose object still lives
// included. A test that expects exactly one box therefore has to get rid of earlier ones through
// CloseMessageBoxes() first, and a box another test left open would raise the count.
int MessageBoxes()
{
    int count = 0;
    for (QWidget *widget : QApplication::allWidgets()) {
        // Also a box over the code window, which shows without a screen of its own here.
        if (qobject_cast<BorvMsgWidget *>(widget))
            ++count;
    }
    return count;
}

// The text of the one box open, without the box's paragraph markup.
QString MessageText()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            // The label text is parsed as HTML and read back as plain text, so tags vanish and
            // entities are decoded. HTML also folds a line break in the source into one space,
            // which is why a message containing a newline has to be compared with the newline
            // replaced by a space. A box without a label yields an empty string.
            QTextDocument doc;
            doc.setHtml(box->GetMsgLabel() ? box->GetMsgLabel()->text() : QString());
            return doc.toPlainText();
        }
    }
    return QString();
}

// Closes every box and then destroys the ones that deferred their deletion, so a count taken right
// afterwards starts from zero. allWidgets() returns a list of its own, so widgets created or
// removed from Qt's set by a close do not disturb the loop.
void CloseMessageBoxes()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            box->close();
    }
    // A deferred delete normally waits until control returns to the event loop. Sending these
    // events by hand, for all receivers, runs the deletions now; without it MessageBoxes() could
    // still count a box that is already closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// All the tests share one simulator, one signed-in session and one task store, and what they
// change there stays. Qt Test runs the private slots in the order declared, and some depend on it:
// storageImportQuotaAndMissingShare() reads "45" days from task 84, which
// editorSavePathsAndClose() later saves as "60". Tasks that tests add use ids of their own, such
// as 300, 310, 320 and 330. Check for such dependencies before moving a slot.
class tst_ArchivingPagesSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void sourceDefaultsAndKinds();
    void sourceImportDirtyLocked();
    void loginParams_data();
    void loginParams();
    void saveParamsAndStoredRoundTrip();
    void storedTaskQueries();
    void failureTexts_data();
    void failureTexts();
    void oneTimeCodeWrongThenRight();
    void refusedCodeWithoutWindow();
    void serialChangeChecksRecording_data();
    void serialChangeChecksRecording();
    void searchRowsAndRefusal();
    void searchHeaderPainting_data();
    void searchHeaderPainting();
    void searchFilterFollowsFocus();
    void sourceRecordingServers_data();
    void sourceRecordingServers();
    void generalImportTypes_data();
    void generalImportTypes();
    void generalNewTaskAndLocks();
    void storageLocationAndLocks_data();
    void storageLocationAndLocks();
    void storageImportQuotaAndMissingShare();
    void storageShareListFails();
    void cameraRows_data();
    void cameraRows();
    void cameraExportsAndAllTick();
    void cameraStoredAllAndEmptySource();
    void recordingEditRange_data();
    void recordingEditRange();
    void recordingNewRangeAndValidity();
    void newTaskDaysAreTheServers();
    void recordingBeforeFirstShow();
    void advancedModes_data();
    void advancedModes();
    void advancedOneTimeEdit();
    void wizardSignInFailures_data();
    void wizardSignInFailures();
    void wizardCodeCamerasAndFinish();
    void editorOpening_data();
    void editorOpening();
    void editorGeneralTabShowsTheWholeWeek();
    void editorSavePathsAndClose();
    void editorTabClickRefusals_data();
    void editorTabClickRefusals();
    void editorReplacedSource_data();
    void editorReplacedSource();
    void editorSaveSignIn_data();
    void editorSaveSignIn();
    void bandwidthLoadLegalityAndSave();
    void bandwidthMaskedAndClosedByRemoval();

private:
    Json::Value Calls();
    // The calls of one method since the given count of all calls.
    Json::Value CallsOf(const char *method, int from = 0);
    void ReloadTasks();
    Json::Value Control(const char *json);

    // Holds the configuration and settings of the run, so the user's own are left alone; the
    // directory is removed when the object is destroyed. As the first member it is destroyed last,
    // after the simulator.
    QTemporaryDir m_home;
    SimServer m_sim;
    QWidget *m_parent = nullptr;
    // Created early in initTestCase() and deleted at the very end of cleanupTestCase(), so one
    // capture spans all tests and the search for secrets covers the lines of each of them.
    JournalCapture *m_journal = nullptr;
};

// Builds the shared environment in dependency order: private directories, kit and type
// registration, journal capture, simulator, singletons, sign-in, task list, push socket, and last
// the parent widget for the pages. A failed check here makes Qt Test skip the test functions, so
// none of them runs against half an environment.
void tst_ArchivingPagesSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both redirections come before the kit is initialised because they must be in force before
    // anything reads its configuration. QSettings::setPath() in particular has no effect on
    // QSettings objects that already exist.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    // QSignalSpy stores signal arguments as QVariant, which needs the types known to the meta-type
    // system. Json::Value arrives with the sign-in replies, and the window pointer is read back
    // from the arguments of SigSerialWinOpened with value<>().
    qRegisterMetaType<Json::Value>("Json::Value");
    qRegisterMetaType<SerialChangedConfirmWin *>();
    BorvAppFactory::Install();
    // Needed by bandwidthMaskedAndClosedByRemoval(), which has the window manager create the
    // bandwidth window by its application id instead of constructing it directly.
    BorvAppFactory::RegisterFactory(APP_BANDWIDTH_CONTROL, [] { return new AppFactory<BandwidthControlApp>(); });
    // The capture starts before the simulator and the sign-in, so the lines written while signing
    // in are among those searched at the end.
    m_journal = new JournalCapture;
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    RecSimSession::SignIn(m_sim, "admin", false);
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // The spy is connected before the request is made. Its wait() counts only emissions that
    // happen while it is waiting, so the reply has to come through the event loop after SlotLoad()
    // has returned; the same pattern of spy, request and wait recurs in the tests below.
    QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    QVERIFY(loaded.wait(kWaitMs));
    // Makes sure the simulator's stock of tasks really arrived. The tests address stored tasks by
    // fixed ids such as 81, 84, 86, 90 and 94, and with an empty list they would fail in ways that
    // are hard to read.
    QVERIFY(arch->GetTaskMap().size() > 10);
    // Changes made on the simulator reach the local task store as pushes over this socket. Tests
    // that post a change and then wait for the store to show it, for instance with HasTaskNamed(),
    // would time out without it.
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    // Qt delivers a show event to a child only when its parent is visible. The recording and
    // advanced pages build their fields on first show, so calling show() on them has this effect
    // only under a parent that is itself shown.
    m_parent = new QWidget;
    m_parent->resize(800, 600);
    m_parent->show();
}

// Searches the journal first, while nothing has been torn down, and then releases things from the
// outside in: widgets, running jobs, worker singletons, the push socket, the web API and finally
// the simulator they talk to.
void tst_ArchivingPagesSim::cleanupTestCase()
{
    // Nothing secret reached the journal: the passwords, the typed codes, the device codes.
    const QStringList lines = m_journal->Lines();
    // An empty capture would let the search below succeed without having looked at anything, so it
    // counts as a failure.
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines) {
        // The list holds the passwords the tests type or load, both one-time codes, and the common
        // beginning of the device codes, since the rest of a device code varies. A test that
        // introduces another secret value has to add it here to have it covered.
        for (const char *secret : {"lab-secret", "code-secret", "src-secret", "local-secret", "246810", "975310",
                                   "did-10."}) {
            const int at = line.indexOf(QLatin1String(secret));
            // Shows the text around a hit: up to 200 characters before it, 300 in all. For a hit
            // at position 50 the start would be -150, which max() turns into 0.
            QVERIFY2(at < 0, qPrintable(line.mid(std::max(0, at - 200), 300)));
        }
    }
    delete m_parent;
    // Jobs may still be running in the background when the last test ends, so they are waited for
    // before the instances they could use are freed.
    FunctionBase::WaitForAllJobs();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    // The first call delivers ordinary posted events, which may themselves schedule deletions. The
    // second then runs the deferred deletions, which a plain call outside an event loop does not
    // do. The journal is deleted after both, so lines written during the teardown still have
    // somewhere to go.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_journal;
}

// Qt Test calls this after each test function and after each data row, also when a check failed
// half way. A box left open by one row would otherwise be counted by MessageBoxes() in the next.
void tst_ArchivingPagesSim::cleanup()
{
    CloseMessageBoxes();
}

// Asks the simulator for its record of the calls received so far. The record grows over the whole
// run and is fetched afresh each time, so a test notes the count first and looks only at what
// follows. The entries used here carry "method", "params", "encrypted" (members that came inside
// the cipher block), "clear" (expected empty) and sometimes "result".
Json::Value tst_ArchivingPagesSim::Calls()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/archiving/source"), Json::Value())["data"]["calls"];
}

// Filters the record by method name and keeps the order of arrival. With from = 7 the first seven
// calls of any method are skipped, so the index counts all calls and not those of the one method.
// As each use queries the simulator again, it can be polled inside the QTRY macros.
Json::Value tst_ArchivingPagesSim::CallsOf(const char *method, int from)
{
    const Json::Value calls = Calls();
    Json::Value out(Json::arrayValue);
    for (Json::ArrayIndex i = static_cast<Json::ArrayIndex>(from); i < calls.size(); ++i) {
        if (JsonIn(calls[i], "method", "") == std::string(method))
            out.append(calls[i]);
    }
    return out;
}

void tst_ArchivingPagesSim::ReloadTasks()
{
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    QVERIFY(loaded.wait(kWaitMs));
}

// Sets the simulator's behaviour for the source host by posting a JSON object: for example whether
// the recordings' range is valid, which error a save or a sign-in gets, or whether pushes are held
// back. The reply is returned so the caller can check "success".
Json::Value tst_ArchivingPagesSim::Control(const char *json)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/archiving/source"), ParseJsonOk(json));
}

void tst_ArchivingPagesSim::sourceDefaultsAndKinds()
{
    // Sets the signed-in user to a name other than "admin", the default of a remote source. That
    // way the two exports below show which of the two names the page used.
    GlobalStore::GetGlobalInfo()->SetUserName(QStringLiteral("operator"));
    ArchivingPageMgr mgr(m_parent, -1);
    ArchivingSourcePage *page = mgr.GetSourcePage(m_parent);
    // A page is made by the first call, which passes the parent, and the manager hands out the
    // same object from then on. Tests therefore pass nullptr once a page exists or after
    // ImportAllPage(), which makes the pages itself.
    QCOMPARE(mgr.GetSourcePage(nullptr), page);
    // Untouched page of a new task.
    QVERIFY2(page->Export() == ParseJsonOk(R"({"hostname":"","passwd":"","port":"5000","protocol":false,"srcCrvId":-1,"username":"admin"})"),
             VTRYJson::Write(page->Export(), true).c_str());
    // Dirty and locked are independent: a new page has no change to save and still cannot be
    // accepted, because its address is blank.
    QVERIFY(!page->IsDirty());
    QVERIFY(page->IsLocked());  // the blank address
    // The local host: the address widgets hidden, the signed-in user's name, not locked.
    page->GetSourceCombo()->SetCurrentIndex(1);
    // The export below still holds the hidden fields' values, port and protocol included; only
    // "srcCrvId" and the user name differ from the remote export, 0 against -1 and the signed-in
    // user against "admin".
    for (QWidget *widget : page->GetRemoteWidgets())
        QVERIFY(widget->isHidden());
    QVERIFY2(page->Export() == ParseJsonOk(R"({"hostname":"","passwd":"","port":"5000","protocol":false,"srcCrvId":0,"username":"operator"})"),
             VTRYJson::Write(page->Export(), true).c_str());
    QVERIFY(!page->IsLocked());
    // Back to a remote server: shown again, the user name cleared.
    page->GetSourceCombo()->SetCurrentIndex(0);
    QVERIFY(!page->GetIpEdit()->isHidden());
    QCOMPARE(page->GetUserEdit()->text(), QString());
    // A found server fills the page, committed.
    CrvRecord found;
    found.ip = QStringLiteral("10.0.8.11");
    found.port = 5002;
    page->SlotCrvSelect(found);
    QCOMPARE(page->GetIpEdit()->text(), found.ip);
    // The record's port is a number, 5002, and appears in the field as its digits. The user name,
    // cleared by the switch back to a remote server, is "admin" again, which is what leaves the
    // page unlocked.
    QCOMPARE(page->GetPortEdit()->text(), QStringLiteral("5002"));
    QCOMPARE(page->GetUserEdit()->text(), QStringLiteral("admin"));
    QVERIFY(!page->IsDirty());
    QVERIFY(!page->IsLocked());
}

void tst_ArchivingPagesSim::sourceImportDirtyLocked()
{
    ArchivingPageMgr mgr(m_parent, 84);
    // Importing sets the fields and takes the imported values as the baseline, so neither the page
    // nor the manager is dirty afterwards. The manager was also given the id when constructed, and
    // it is that id which makes it an edit.
    mgr.ImportAllPage(84);
    ArchivingSourcePage *page = mgr.GetSourcePage(m_parent);
    QVERIFY(!page->GetSourceCombo()->isEnabled());  // edit mode
    QCOMPARE(page->GetIpEdit()->text(), QStringLiteral("10.0.8.20"));
    QCOMPARE(page->GetPortEdit()->text(), QStringLiteral("5001"));
    QCOMPARE(page->GetUserEdit()->text(), QStringLiteral("archiver"));
    // The stored password fills the field (it travels encrypted with each sign-in and save).
    QCOMPARE(page->GetPasswordEdit()->text(), QStringLiteral("src-secret"));
    QVERIFY(!page->IsDirty());
    QVERIFY(!mgr.IsDirty());
    // Legal once the host's share list is in (the storage page checks the share against it).
    QTRY_VERIFY_WITH_TIMEOUT(mgr.IsLegal(), kWaitMs);
    page->GetHttpsBox()->setChecked(true);
    QVERIFY(page->IsDirty());
    QVERIFY(mgr.IsDirty());
    // Committing makes the current values the new baseline, so the page is clean with the box
    // still ticked. Nothing is sent for this.
    page->CommitChange();
    QVERIFY(!page->IsDirty());
    // The refused address of a source replacement locks only through it.
    page->SetSerialChangeIp(QStringLiteral("10.0.8.20"));
    QVERIFY(page->IsLocked());
    // Tells this lock apart from an invalid field. The editor relies on the difference: when the
    // refused address is the only obstacle, Save asks the replacement question instead of
    // reporting an invalid form.
    QVERIFY(page->IsOnlyInvalidSerial());
    QVERIFY(!mgr.IsLegal());
    QCOMPARE(page->GetIpEdit()->toolTip(),
             StrTable::LoadStr(StrTable::archive_source_server_changed) + QStringLiteral("."));
    // A different address lifts the lock straight away. Below, the refused address is typed again
    // and the refusal itself cleared, which also leaves the page unlocked: the lock needs both,
    // the remembered address and the same text in the field.
    page->GetIpEdit()->setText(QStringLiteral("10.0.8.21"));
    QVERIFY(!page->IsLocked());
    page->GetIpEdit()->setText(QStringLiteral("10.0.8.20"));
    page->SetSerialChangeIp(QString());
    QVERIFY(!page->IsLocked());
    // A kind no entry carries leaves none chosen; a port that is no number shows 0.
    page->Import(ParseJsonOk(R"({"srcCrvId": 77, "hostname": "h", "port": "5000", "protocol": 1})"));
    // Kind 77 matches no entry, so the combo has no selection and the address fields are hidden.
    // The export then writes 0 as the id. The last argument of JsonIn is the fallback for a
    // missing member, and -5 is picked so that a missing "srcCrvId" could not pass for the
    // expected 0.
    QCOMPARE(page->GetSourceCombo()->GetCurrentIndex(), -1);
    QVERIFY(page->GetIpEdit()->isHidden());
    QCOMPARE(page->GetPortEdit()->text(), QStringLiteral("0"));
    QVERIFY(page->GetHttpsBox()->isChecked());
    QCOMPARE(JsonIn(page->Export(), "srcCrvId", -5), 0);
    QVERIFY(!page->IsLocked());  // the fields are hidden
}

// The reason decides whether the task id goes along: opening the editor and saving send "archId",
// a plain connection test does not, even for a stored task. The device code column is empty where
// none is known yet, and then the member must be left out altogether.
void tst_ArchivingPagesSim::loginParams_data()
{
    QTest::addColumn<int>("taskId");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("didCode");
    QTest::addColumn<bool>("archId");
    QTest::newRow("new, test") << -1 << int(TEST_CONN_TEST) << QString() << false;
    QTest::newRow("new, next") << -1 << int(TEST_CONN_GO_NEXT) << QString() << false;
    QTest::newRow("stored, test") << 84 << int(TEST_CONN_TEST) << QStringLiteral("d1") << false;
    QTest::newRow("stored, opening") << 84 << int(TEST_CONN_SHOW_EDITOR) << QStringLiteral("d1") << true;
    QTest::newRow("stored, save") << 84 << int(TEST_CONN_EDITOR_SAVE) << QString() << true;
}

void tst_ArchivingPagesSim::loginParams()
{
    QFETCH(int, taskId);
    QFETCH(int, reason);
    QFETCH(QString, didCode);
    QFETCH(bool, archId);
    ArchivingPageMgr mgr(m_parent, taskId);
    // The task id given to the constructor is enough here; nothing is imported, so the parameters
    // depend only on the id, the reason and the authentication data set below.
    mgr.GetSourcePage(m_parent)->GetIpEdit()->setText(QStringLiteral("10.0.8.11"));
    Json::Value auth(Json::objectValue);
    // Handed over in the form a sign-in reply has. In the rows without a code this is an empty
    // string, which must not turn into an empty "didCode" in the request.
    auth["didCode"] = didCode.toStdString();
    mgr.UpdateAuthParam(auth);
    const Json::Value params = mgr.BuildLoginParams(TestConnReason(reason));
    QCOMPARE(params.isMember("archId"), archId);
    if (archId)
        QCOMPARE(JsonIn(params, "archId", 0), taskId);
    // The device code only once known; no code window, no code.
    QCOMPARE(params.isMember("didCode"), !didCode.isEmpty());
    QVERIFY(!params.isMember("otpCode"));
    // Only the password is listed as a member to encrypt while no code window is open; with one
    // open the one-time code joins it, as oneTimeCodeWrongThenRight() checks on the wire. The
    // device code is not in this list, yet the loggable text has to leave it out as well.
    QCOMPARE(ArchivingPageMgr::SecretNames(params), QList<std::string>{"passwd"});
    QVERIFY(ArchivingPageMgr::LoggableParams(params).find("didCode") == std::string::npos);
    QVERIFY(ArchivingPageMgr::LoggableParams(params).find("passwd") == std::string::npos);
}

void tst_ArchivingPagesSim::saveParamsAndStoredRoundTrip()
{
    {
        ArchivingPageMgr mgr(m_parent, -1);
        mgr.GetGeneralPage(m_parent);
        mgr.GetSourcePage(m_parent);
        const Json::Value save = mgr.BuildSaveParams(false);
        // The expected values differ from the fallbacks throughout this block. "enabled" must be
        // there and true, and "didCode" and "crvSerial" must be there as empty strings, since a
        // missing member would give "x".
        QCOMPARE(JsonIn(save, "enabled", false), true);
        QVERIFY(!save.isMember("id"));
        QVERIFY(!save.isMember("rangeValid"));
        QCOMPARE(JsonIn(save, "didCode", "x"), std::string());
        QCOMPARE(JsonIn(save, "crvSerial", "x"), std::string());
        QVERIFY(mgr.IsScheduleTask());  // a new task starts scheduled
    }
    ArchivingPageMgr mgr(m_parent, 84);
    mgr.ImportAllPage(84);
    // The save below reaches the host's record: it carries the stored share once the list is in.
    QTRY_VERIFY_WITH_TIMEOUT(mgr.GetStoragePage(nullptr)->GetShareCombo()->count() > 0, kWaitMs);
    mgr.SendSaveWebapiWithSerialChange(false);  // the reply is not awaited: only its record counts here
    const Json::Value save = mgr.BuildSaveParams(true);
    // A stored task sends its id and no "enabled". The false given to
    // SendSaveWebapiWithSerialChange() is remembered and comes back as "rangeValid"; the true
    // passed to BuildSaveParams() is not that answer, as the false expected on the next lines
    // shows.
    QCOMPARE(JsonIn(save, "id", 0), 84);
    QVERIFY(!save.isMember("enabled"));
    QCOMPARE(JsonIn(save, "rangeValid", true), false);
    QCOMPARE(JsonIn(save, "crvSerial", ""), std::string("1890PDN004211"));
    // An unchanged stored task goes back as it came.
    const Json::Value stored = GlobalStore::GetArchInfo()->GetTaskJson(84);
    const Json::Value again = mgr.BuildSaveParams(true);
    for (const char *key : {"name", "type", "schedule", "storagePath", "camIds", "recSchedule", "recMode"}) {
        if (stored.isMember(key))
            QVERIFY2(again[key] == stored[key], key);
    }
    for (const char *key : {"name", "type", "schedule", "camIds", "recSchedule", "recMode"}) {
        if (stored.isMember(key))
            QVERIFY2(save[key] == stored[key], key);
    }
    QCOMPARE(mgr.GetTaskName(), QString::fromStdString(JsonIn(stored, "name", "")));
    QVERIFY(mgr.IsScheduleTask());
    QVERIFY(!mgr.IsOneTimeTask());
    // Building the parameters and sending them does not count as a change, and the pages still
    // match what was imported.
    QVERIFY(!mgr.IsDirty());
}

void tst_ArchivingPagesSim::storedTaskQueries()
{
    // A task with an empty part between two camera ids.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/archiving/change"),
                          ParseJsonOk(R"({"update": {"id": 300, "name": "Queries", "type": 3, "status": 5,
                              "enabled": true, "storageAvailable": true, "blAllCam": true, "camIds": "4,,9",
                              "cameras": [{"id": 4, "newName": "A"}, {"id": "9"}, {"id": 9, "newName": "B"}]}})"))
                ["success"].asBool());
    // The list is loaded again explicitly, so the test continues on the reply to its own request
    // and not on the push the change causes.
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    arch->SlotLoad();
    QVERIFY(loaded.wait(kWaitMs));
    ArchivingPageMgr mgr(m_parent, 300);
    QVERIFY(mgr.IsEdit());
    // Status 5 makes the task count both as unauthorised and as abnormal, while "All Cameras"
    // comes from the flag "blAllCam" and not from the ids.
    QVERIFY(mgr.IsTaskUnanth());
    QVERIFY(mgr.IsTaskAbnormal());
    QVERIFY(mgr.IsTaskSelAllCam());
    // The stored ids "4,,9" split into "4", an empty part and "9"; the empty part is dropped, not
    // returned as an id.
    QCOMPARE(mgr.GetTaskCamIds(), (QStringList{"4", "9"}));
    // Two camera entries look alike: one whose id is the text "9" and which has no name, and after
    // it one whose id is the number 9. The lookup must return the numeric one, named "B". An id
    // without an entry gives an empty object, not null, so callers can read members from it.
    QCOMPARE(JsonIn(mgr.GetTaskCamJson(QStringLiteral("9")), "newName", ""), std::string("B"));
    QCOMPARE(mgr.GetTaskCamJson(QStringLiteral("5")), Json::Value(Json::objectValue));
    // An id the store does not know answers each of these questions with no or with an empty list.
    ArchivingPageMgr unknown(m_parent, 99999);
    QVERIFY(!unknown.IsTaskUnanth());
    QVERIFY(unknown.GetTaskCamIds().isEmpty());
    QVERIFY(!unknown.IsTaskSelAllCam());
}

// The simulator picks its answer by the address signed in to, so each row names a host and the
// text expected for it. An empty text means that no box may appear. The connection-failed text
// contains "{0}", which is replaced by the address.
void tst_ArchivingPagesSim::failureTexts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("text");
    QTest::newRow("464") << "10.9.0.1" << StrTable::LoadStr(StrTable::camera_conn_test_err_auth);
    QTest::newRow("105") << "10.9.0.2" << StrTable::LoadStr(StrTable::vtry_common_error_privilege_not_enough);
    QTest::newRow("521") << "10.9.0.3" << StrTable::LoadStr(StrTable::archive_crv_version_incompatible);
    QTest::newRow("unknown code") << "10.9.0.4"
                                  << StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed)
                                         .replace(QStringLiteral("{0}"), QStringLiteral("10.9.0.4"));
    QTest::newRow("unreachable") << "10.77.0.1"
                                 << StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed)
                                        .replace(QStringLiteral("{0}"), QStringLiteral("10.77.0.1"));
    QTest::newRow("passes") << "10.0.8.11" << QString();
    // A code needed counts as a passed test.
    QTest::newRow("code needed") << "10.6.0.7" << QString();
}

void tst_ArchivingPagesSim::failureTexts()
{
    QFETCH(QString, host);
    QFETCH(QString, text);
    ArchivingPageMgr mgr(m_parent, -1);
    ArchivingSourcePage *page = mgr.GetSourcePage(m_parent);
    // The spy is in place before the test starts, and its signal is used to see the reply. It does
    // not say whether the test passed; that is judged by the message box.
    QSignalSpy back(&mgr, &ArchivingPageMgr::SigTestBack);
    page->GetIpEdit()->setText(host);
    // One simulated host accepts a password of its own, and the rest of the rows share the other
    // one.
    page->GetPasswordEdit()->setText(host == QLatin1String("10.0.8.11") ? QStringLiteral("lab-secret")
                                                                        : QStringLiteral("code-secret"));
    page->SlotTestConn();
    QVERIFY(back.wait(kWaitMs));
    if (text.isEmpty()) {
        QCOMPARE(MessageBoxes(), 0);
        return;
    }
    // The box may appear a little after the signal, so its count is polled. The successful rows
    // have returned by now.
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes(), 1, kWaitMs);
    QCOMPARE(MessageText(), text);
    const Json::Value last = Calls()[Calls().size() - 1];
    // The password must have come inside the cipher block, with nothing listed as sent in the
    // clear. A connection test for a new task also has no task id to send.
    QCOMPARE(last["encrypted"][0].asString(), std::string("passwd"));
    QCOMPARE(int(last["clear"].size()), 0);
    QVERIFY(!last["params"].isMember("archId"));
}

void tst_ArchivingPagesSim::oneTimeCodeWrongThenRight()
{
    ArchivingPageMgr mgr(m_parent, -1);
    ArchivingSourcePage *page = mgr.GetSourcePage(m_parent);
    page->GetIpEdit()->setText(QStringLiteral("10.6.0.7"));
    page->GetPasswordEdit()->setText(QStringLiteral("code-secret"));
    QSignalSpy next(&mgr, &ArchivingPageMgr::SigGoNextBack);
    QSignalSpy refused(&mgr, &ArchivingPageMgr::SigVerifyOtpDone);
    QSignalSpy cancelled(&mgr, &ArchivingPageMgr::SigCancelOtp);
    // What the wizard does with a sign-in reply of "Next".
    connect(&mgr, &ArchivingPageMgr::SigGoNextBack, &mgr, [&mgr](bool ok, const Json::Value &reply) {
        if (ok) {
            mgr.UpdateAuthParam(reply);
            mgr.CloseOtpWidget();
        } else if (ArchivingPageMgr::IsOtpError(reply)) {
            mgr.HandleOtpLogin(reply, false);
        }
    });
    mgr.TestConnection(TEST_CONN_GO_NEXT);
    QTRY_VERIFY_WITH_TIMEOUT(mgr.IsOtpWidgetExist(), kWaitMs);
    // A guarded pointer, because the window is destroyed when it closes. win.isNull() is then the
    // sign that it really went away and was not merely hidden.
    QPointer<CMSOtpVerifyWin> win = mgr.GetOtpWidget();
    // Cancel reports asked once, then not: opened again, one window, no report.
    mgr.ShowOTPWidget(true);
    mgr.ShowOTPWidget(true);
    // The signal is emitted directly in place of a press on the window's button.
    // ShowOTPWidget(true) was called twice before this, and the cancellation must still be
    // reported once, not once per call; after ShowOTPWidget(false) it is not reported at all and
    // the count stays at 1.
    emit win->SigCancelOtp();
    QCOMPARE(cancelled.count(), 1);
    mgr.ShowOTPWidget(false);
    emit win->SigCancelOtp();
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(mgr.GetOtpWidget(), win.data());
    // A wrong code: one message, the window kept.
    win->GetCodeField()->setText(QStringLiteral("975310"));
    win->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, kWaitMs);
    // The second argument of the signal is the error code of the refusal; 404 stands for a wrong
    // code here and leads to the message checked below.
    QCOMPARE(refused.at(0).at(1).toInt(), 404);
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes(), 1, kWaitMs);
    QCOMPARE(MessageText(), StrTable::LoadStr(StrTable::login_otp_wrong_code));
    // Removes the first attempt's message, so that the zero boxes expected at the end speak only
    // of the successful attempt.
    CloseMessageBoxes();
    QVERIFY(win);
    // The right one: signed in, the device code kept, the window closed.
    win->GetCodeField()->setText(QStringLiteral("246810"));
    win->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(win.isNull(), kWaitMs);
    // Three replies in all: the first sign-in, answered with the request for a code, the wrong
    // code, and the right one. Index 2 is therefore the accepted sign-in.
    QCOMPARE(next.count(), 3);
    QVERIFY(next.at(2).at(0).toBool());
    QVERIFY(mgr.GetDidCode().startsWith(QStringLiteral("did-10.6.0.7")));
    QCOMPARE(mgr.GetCrvSerial(), QStringLiteral("1890PDN004211"));
    QCOMPARE(MessageBoxes(), 0);
    // The code went only inside the cipher block, with the password; the next sign-in carries
    // the device code and no code.
    const Json::Value calls = Calls();
    // The last call in the record is the accepted one. Its visible parameters must not contain the
    // code, whose name appears only among the encrypted members.
    const Json::Value &right = calls[calls.size() - 1];
    QCOMPARE(right["encrypted"], ParseJsonOk(R"(["otpCode", "passwd"])"));
    QVERIFY(!right["params"].isMember("otpCode"));
    // The window is closed, so there is no code left to send. The device code received with the
    // accepted sign-in takes its place in any later request.
    const Json::Value again = mgr.BuildLoginParams(TEST_CONN_GO_NEXT);
    QVERIFY(!again.isMember("otpCode"));
    QCOMPARE(QString::fromStdString(JsonIn(again, "didCode", "")), mgr.GetDidCode());
}

void tst_ArchivingPagesSim::refusedCodeWithoutWindow()
{
    // A 406 (two-step verification enforced, not set up) with no code window open is shown.
    ArchivingPageMgr mgr(m_parent, -1);
    ArchivingSourcePage *page = mgr.GetSourcePage(m_parent);
    page->GetIpEdit()->setText(QStringLiteral("10.6.0.8"));
    page->GetPasswordEdit()->setText(QStringLiteral("code-secret"));
    QSignalSpy next(&mgr, &ArchivingPageMgr::SigGoNextBack);
    Json::Value reply;
    connect(&mgr, &ArchivingPageMgr::SigGoNextBack, &mgr, [&reply](bool, const Json::Value &v) { reply = v; });
    mgr.TestConnection(TEST_CONN_GO_NEXT);
    // When wait() returns, the whole emission is over, so the lambda connected after the spy has
    // run too and the reply is filled in.
    QVERIFY(next.wait(kWaitMs));
    QVERIFY(ArchivingPageMgr::IsOtpError(reply));
    QCOMPARE(ArchivingPageMgr::LoginCode(reply), 406);
    mgr.HandleOtpLogin(reply, false);
    // Code 406 belongs to the one-time code errors but gives the user nothing to type.
    // HandleOtpLogin() must show the error's text and not open a window for a code.
    QVERIFY(!mgr.IsOtpWidgetExist());
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes(), 1, kWaitMs);
    QCOMPARE(MessageText(), CMSOtpVerifyWin::ErrOtpText(406));
}

// The column "shown" is the number of times the replacement question is asked for. A range given
// as null counts as invalid, so the question is still asked. When the check itself fails there is
// nothing to ask, and the window is only unmasked.
void tst_ArchivingPagesSim::serialChangeChecksRecording_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("rangeValid");
    QTest::newRow("range valid") << QByteArray(R"({"rangeValid": true, "checkFail": 0})") << 1 << true;
    QTest::newRow("range invalid") << QByteArray(R"({"rangeValid": false, "checkFail": 0})") << 1 << false;
    QTest::newRow("range left out") << QByteArray(R"({"rangeValid": null, "checkFail": 0})") << 1 << false;
    QTest::newRow("check fails") << QByteArray(R"({"rangeValid": true, "checkFail": 117})") << 0 << false;
}

void tst_ArchivingPagesSim::serialChangeChecksRecording()
{
    QFETCH(QByteArray, control);
    QFETCH(int, shown);
    QFETCH(bool, rangeValid);
    QVERIFY(Control(control.constData())["success"].asBool());
    ArchivingPageMgr mgr(m_parent, 90);
    mgr.ImportAllPage(90);
    // Puts the manager in the state of an editor whose source has been replaced: the task's own
    // stored address is the refused one, so a failed sign-in leads to the recording check.
    mgr.SetSerialChangeIp(mgr.GetTaskIp());
    QVERIFY(mgr.IsShowSerialChangeWin());
    QSignalSpy saveBack(&mgr, &ArchivingPageMgr::SigEditorSaveSourceDirtyBack);
    QSignalSpy check(&mgr, &ArchivingPageMgr::SigCheckToShowSerialWin);
    QSignalSpy unmask(&mgr, &ArchivingPageMgr::SigUnmask);
    // What the editor does with a failed save sign-in.
    connect(&mgr, &ArchivingPageMgr::SigEditorSaveSourceDirtyBack, &mgr, [&mgr](bool ok, const Json::Value &reply) {
        if (!ok && ArchivingPageMgr::IsSerialChangeError(reply)) {
            mgr.NotifySerialChange();
            mgr.UpdateAuthParam(VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(reply, "error"), "errors"));
        }
    });
    mgr.TestConnection(TEST_CONN_EDITOR_SAVE);
    QVERIFY(saveBack.wait(kWaitMs));
    QVERIFY(!saveBack.at(0).at(0).toBool());
    QCOMPARE(mgr.GetCrvSerial(), QStringLiteral("1890PDN009977"));
    QVERIFY(!mgr.GetDidCode().isEmpty());
    // Exactly one of the two outcomes is allowed, a question or an unmasking. Waiting for their
    // sum covers the rows of both kinds, and the count of the first then says which it was.
    QTRY_COMPARE_WITH_TIMEOUT(check.count() + unmask.count(), 1, kWaitMs);
    QCOMPARE(check.count(), shown);
    if (shown) {
        QCOMPARE(check.at(0).at(0).toBool(), rangeValid);
        QVERIFY(mgr.GetSourcePage(nullptr)->IsLocked());
    } else {
        // The refusal lifted: the page is no longer locked by the old address.
        QVERIFY(!mgr.GetSourcePage(nullptr)->IsLocked());
    }
    const Json::Value calls = Calls();
    const Json::Value &checked = calls[calls.size() - 1];
    QCOMPARE(checked["method"].asString(), std::string("CheckSrcRecording"));
    // asString() gives "90" whether the id travelled as a number or as text, so the comparison
    // does not depend on how it was sent. The call before it in the record is the sign-in for the
    // save, which carries the same task id.
    QCOMPARE(checked["params"]["id"].asString(), std::string("90"));
    QCOMPARE(int(checked["clear"].size()), 0);
    QCOMPARE(calls[calls.size() - 2]["params"]["archId"].asString(), std::string("90"));
}

void tst_ArchivingPagesSim::searchRowsAndRefusal()
{
    const QString hostVersion = GlobalStore::GetGlobalInfo()->GetVntVersion();
    // Some of the simulated servers have this version and some another, so both kinds of rows
    // appear in the window. The host's real value is kept above and put back at the end for the
    // tests that follow.
    GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.0.0-1000"));
    ArchivingPageMgr mgr(m_parent, -1);
    QPointer<ArchivingSearchWin> win = new ArchivingSearchWin(&mgr);
    win->show();
    QSignalSpy chosen(win.data(), &ArchivingSearchWin::SigCrvSelect);
    // Results come in one by one, so the test needs both conditions: the search has ended and at
    // least eight servers are listed.
    QTRY_VERIFY_WITH_TIMEOUT(!win->GetSearcher()->IsSearching() && win->GetModel()->rowCount() >= 8, kWaitMs);
    QStandardItemModel *model = win->GetModel();
    int other = -1;
    int same = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const CrvRecord record = win->GetRowCrvRecord(row);
        const QString tip = model->item(row, ArchivingSearchWin::COLUMN_NAME)->toolTip();
        // A server of another version is marked by a tooltip on its name, and one of the same
        // version has none. The loop remembers one row of each kind for the selections below.
        QCOMPARE(tip.isEmpty(), record.version == QLatin1String("9.0.0-1000"));
        (tip.isEmpty() ? same : other) = row;
    }
    QVERIFY(other >= 0 && same >= 0);
    // Address order: numeric per octet.
    win->GetTable()->sortByColumn(ArchivingSearchWin::COLUMN_IP, Qt::AscendingOrder);
    // Sorting and filtering happen in the proxy, while the model keeps the order in which servers
    // were found. The rows "same" and "other" are model rows and must go through mapFromSource()
    // before the table can select them.
    QSortFilterProxyModel *proxy = win->GetProxy();
    QStringList ips;
    for (int row = 0; row < proxy->rowCount(); ++row)
        ips.append(proxy->index(row, ArchivingSearchWin::COLUMN_IP).data().toString());
    // Octets compare as numbers, so 9 comes before 10. A comparison as text would put "10" before
    // "9".
    QCOMPARE(ips.first(), QStringLiteral("10.0.8.11"));
    QCOMPARE(ips.last(), QStringLiteral("192.168.10.31"));
    // Another version is refused with the message; the window stays.
    win->GetTable()->setCurrentIndex(proxy->mapFromSource(model->index(other, 1)));
    win->SlotCrvSelected();
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes(), 1, kWaitMs);
    // The box shows the message as HTML, where a line break in the text reads as a space, so the
    // expected text is changed in the same way. It is copied first, because replace() works in
    // place.
    QCOMPARE(MessageText(), QString(ArchivingSearchWin::VersionMessage()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    CloseMessageBoxes();
    QCOMPARE(chosen.count(), 0);
    // A filter matching nothing shows the hint.
    win->GetFilter()->setText(QStringLiteral("no such server"));
    QCOMPARE(win->GetStack()->currentWidget(), static_cast<QWidget *>(win->GetHint()));
    // The filter has to be cleared before the next selection: a model row that the filter hides
    // maps to an invalid proxy index, and nothing would be selected.
    win->GetFilter()->clear();
    // The same version is handed over and the window closes.
    win->GetTable()->setCurrentIndex(proxy->mapFromSource(model->index(same, 1)));
    win->SlotCrvSelected();
    QCOMPARE(chosen.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(win.isNull(), kWaitMs);
    GlobalStore::GetGlobalInfo()->SetVntVersion(hostVersion);
}

// The widths decide the case. A section of 90 leaves 90 - 2 * 12 = 66 pixels for its title, too
// few for the long one, while 200 and 201 leave 176 and 177, ample for "Name". Each case runs with
// and without the sort arrow, which takes further room.
void tst_ArchivingPagesSim::searchHeaderPainting_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("elided");
    QTest::newRow("fits") << QStringLiteral("Name") << 200 << false << false;
    QTest::newRow("fits, sorted") << QStringLiteral("Name") << 200 << true << false;
    // One of the two widths leaves an odd free space.
    QTest::newRow("one pixel wider") << QStringLiteral("Name") << 201 << false << false;
    QTest::newRow("elided") << QStringLiteral("IP Address of the found recording server") << 90 << false << true;
    QTest::newRow("elided, sorted") << QStringLiteral("IP Address of the found recording server") << 90 << true
                                    << true;
}

void tst_ArchivingPagesSim::searchHeaderPainting()
{
    QFETCH(QString, title);
    QFETCH(int, width);
    QFETCH(bool, sorted);
    QFETCH(bool, elided);
    using Header = ArchivingHeaderView;
    // The first column serves as the neighbour without a sort arrow; the section under test is the
    // second.
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("First"), title});
    Header header(Qt::Horizontal, nullptr);
    header.setModel(&model);
    // A stretched last section would grow over the spare 50 pixels of the header, and the width
    // under test would not hold.
    header.setStretchLastSection(false);
    header.resize(100 + width + 50, 32);
    header.resizeSection(0, 100);
    header.resizeSection(1, width);
    if (sorted) {
        header.setSortIndicatorShown(true);
        header.setSortIndicator(1, Qt::DescendingOrder);
    }
    // Rendering into a pixmap makes the header paint at once, without a window on screen. The
    // rectangles and header roles read below are those of a finished paint.
    header.grab();
    const QRect text = header.GetTextRect(1);
    const QRect sort = header.GetSortIndicatorRect(1);
    const int room = sorted ? Header::kSortRoom : 0;
    // The area: the section (from x 100) less 12 pixels on each side.
    const int areaLeft = 100 + Header::kInset;
    const int areaWidth = width - 2 * Header::kInset;
    QVERIFY(!text.isEmpty());
    QVERIFY(text.width() + room <= areaWidth);
    // Text and arrow centred together, the odd pixel of free space on the left.
    const int spare = areaWidth - text.width() - room;
    // With a title 30 pixels wide and no arrow, width 200 leaves 176 - 30 = 146 free: 147 / 2
    // gives 73 on the left and 73 on the right. Width 201 leaves 147 free: 148 / 2 gives 74 on the
    // left and 73 on the right, so the odd pixel is on the left.
    QCOMPARE(text.left() - areaLeft, (spare + 1) / 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Header::HeaderElidedRole).toBool(), elided);
    // The tooltip carries the full title only while the title is cut short. It is read from the
    // model's header data, where the elided flag is kept as well.
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), elided ? title : QString());
    QCOMPARE(model.headerData(1, Qt::Horizontal, Header::HeaderIconRectRole).toRect(), QRect());
    if (sorted) {
        QCOMPARE(sort.size(), QSize(Header::kSortSize, Header::kSortSize));
        // At the right end of the content, vertically centred; the text ends 12 pixels before it.
        QCOMPARE(sort.right() - text.right(), Header::kSortRoom);
        // Two heights of different parity cannot share an exact centre in whole pixels, hence the
        // tolerance of one.
        QVERIFY(qAbs(sort.center().y() - text.center().y()) <= 1);
    } else {
        QVERIFY(sort.isEmpty());
    }
    // The unsorted first section records no arrow.
    QVERIFY(header.GetSortIndicatorRect(0).isEmpty());
    // Widened, the whole title shows and the tooltip goes.
    header.resize(100 + 600, 32);
    header.resizeSection(1, 600);
    // Painted once more before reading, so the values are those of the new width and not of the
    // narrow one.
    header.grab();
    QVERIFY(!model.headerData(1, Qt::Horizontal, Header::HeaderElidedRole).toBool());
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QString());
    QVERIFY(header.GetTextRect(1).width() >= text.width());
}

// The proxy's dynamicSortFilter is the switch under test. While the filter bar has the focus, a
// changed row is filtered at once; without the focus it keeps its old result until the filter text
// changes. The last part covers focus signals naming a foreign widget and the buttons during a new
// search.
void tst_ArchivingPagesSim::searchFilterFollowsFocus()
{
    ArchivingPageMgr mgr(m_parent, -1);
    QPointer<ArchivingSearchWin> win = new ArchivingSearchWin(&mgr);
    win->show();
    QTRY_VERIFY_WITH_TIMEOUT(!win->GetSearcher()->IsSearching() && win->GetModel()->rowCount() >= 8, kWaitMs);
    ArchivingSearchTable *table = win->GetTable();
    QSortFilterProxyModel *proxy = win->GetProxy();
    QStandardItemModel *model = win->GetModel();
    // No section of the search table is checkable: the header carries no check state.
    for (int column = 0; column < ArchivingSearchTable::COLUMN_COUNT; ++column)
        QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!proxy->dynamicSortFilter());
    auto rename = [model](int row, const QString &name) {
        model->item(row, ArchivingSearchTable::COLUMN_NAME)->setText(name);
    };
    // Looks for the name among the proxy's rows, so it answers whether the filter lets the row
    // through, not whether the model has it.
    auto shown = [proxy](const QString &name) {
        for (int row = 0; row < proxy->rowCount(); ++row) {
            if (proxy->index(row, ArchivingSearchTable::COLUMN_NAME).data().toString() == name)
                return true;
        }
        return false;
    };
    // Focused, the bar's filter follows the rows as they change.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // The focus events are sent by hand. Real focus would depend on the window being active, which
    // a test run cannot rely on.
    QApplication::sendEvent(win->GetFilter(), &in);
    QVERIFY(proxy->dynamicSortFilter());
    win->GetFilter()->setText(QStringLiteral("zz-marker"));
    QCOMPARE(proxy->rowCount(), 0);
    QCOMPARE(win->GetStack()->currentWidget(), static_cast<QWidget *>(win->GetHint()));
    rename(0, QStringLiteral("zz-marker one"));
    QVERIFY(shown(QStringLiteral("zz-marker one")));
    // Once the bar has lost its focus, a changed row keeps its filtering until the text changes.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(win->GetFilter(), &out);
    QVERIFY(!proxy->dynamicSortFilter());
    // Renamed while the dynamic filter is off: the name would match, but the proxy has already
    // left the row out and does not look again.
    rename(1, QStringLiteral("zz-marker two"));
    QVERIFY(!shown(QStringLiteral("zz-marker two")));
    win->GetFilter()->setText(QStringLiteral("ZZ-MARKER"));  // case-insensitive
    QVERIFY(shown(QStringLiteral("zz-marker two")));
    // Changing the text filters all rows anew, so the first renamed row and the second are both
    // found, whatever the case of the letters.
    QCOMPARE(proxy->rowCount(), 2);
    QCOMPARE(win->GetStack()->currentWidget(), static_cast<QWidget *>(table));
    // The focus of another widget only reaches the journal.
    m_journal->TakeNewLines();
    QWidget other;
    // Calling the slot by name through the meta-object system runs it directly in this thread, so
    // its effect can be checked on the next line. QVERIFY also catches a slot that was renamed or
    // whose parameters changed, since the call is then not found.
    QVERIFY(QMetaObject::invokeMethod(table, "SlotFilterFocusIn", Q_ARG(QWidget *, &other),
                                      Q_ARG(QFocusEvent *, &in)));
    QVERIFY(!proxy->dynamicSortFilter());
    QVERIFY(m_journal->Contains(QStringLiteral("Focus in widget not listened from current filter text bar")));
    // The real bar takes the focus again first, so the filter is dynamic. The focus-out naming the
    // other widget must then leave it that way, the mirror image of the case above.
    QApplication::sendEvent(win->GetFilter(), &in);
    QVERIFY(QMetaObject::invokeMethod(table, "SlotFilterFocusOut", Q_ARG(QWidget *, &other),
                                      Q_ARG(QFocusEvent *, &out)));
    QVERIFY(proxy->dynamicSortFilter());
    QVERIFY(m_journal->Contains(QStringLiteral("Focus out widget not listened from current filter text bar")));
    // A chosen row enables "OK"; searching again clears the rows and leaves it off.
    win->GetFilter()->clear();
    table->selectRow(0);
    win->SlotUpdateOkButton();
    QVERIFY(win->GetButton(BOTTOM_BTN_OK)->isEnabled());
    // Searching again empties the model at once and disables both buttons. When the search ends
    // only the search button comes back, because the earlier selection went with its rows.
    win->SlotRefresh();
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(!win->GetButton(BOTTOM_BTN_OK)->isEnabled());
    QVERIFY(!win->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!win->GetSearcher()->IsSearching() && model->rowCount() >= 8, kWaitMs);
    QVERIFY(win->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    QVERIFY(!win->GetButton(BOTTOM_BTN_OK)->isEnabled());
    win->close();
    QTRY_VERIFY_WITH_TIMEOUT(win.isNull(), kWaitMs);
}

// The entries are expected in ascending id, which need not be alphabetical. The "federation"
// column switches the simulator to a larger set of servers in many states, where the list for a
// new task is a subset of the list for a stored one.
void tst_ArchivingPagesSim::sourceRecordingServers_data()
{
    QTest::addColumn<int>("taskId");
    QTest::addColumn<bool>("federation");
    QTest::addColumn<QStringList>("entries");
    // Behind a central-management host: the enabled recording servers in ascending id, only
    // those of status 0 for a new task, all of them for a stored one.
    QTest::newRow("new task") << -1 << false << QStringList{QStringLiteral("Lobby NVR")};
    QTest::newRow("stored task") << 84 << false << QStringList{QStringLiteral("Lobby NVR"), QStringLiteral("Warehouse NVR")};
    QTest::newRow("new task, every state")
        << -1 << true
        << QStringList{QStringLiteral("Lobby NVR"), QStringLiteral("Dock NVR"), QStringLiteral("Office NVR"),
                       QStringLiteral("Annex NVR"), QStringLiteral("Roof NVR"), QStringLiteral("Loft NVR"),
                       QStringLiteral("Hub NVR")};
    QTest::newRow("stored task, every state")
        << 84 << true
        << QStringList{QStringLiteral("Lobby NVR"), QStringLiteral("Warehouse NVR"), QStringLiteral("Dock NVR"),
                       QStringLiteral("Yard NVR"), QStringLiteral("Office NVR"), QStringLiteral("Depot NVR"),
                       QStringLiteral("Annex NVR"), QStringLiteral("Roof NVR"), QStringLiteral("Loft NVR"),
                       QStringLiteral("Pier NVR"), QStringLiteral("Hub NVR"), QStringLiteral("Mill NVR"),
                       QStringLiteral("Port NVR")};
}

void tst_ArchivingPagesSim::sourceRecordingServers()
{
    QFETCH(int, taskId);
    QFETCH(bool, federation);
    QFETCH(QStringList, entries);
    CMSInfo *cms = CMSInfo::GetInstance();
    // A copy of the central-management information, written back at the end so that later tests do
    // not find the host in the central role.
    const Json::Value before = cms->GetInfo();
    BorvServerList *servers = GlobalStore::GetServerList();
    // Sets the simulator's server set and loads it into the store, waiting for the result. A
    // failed QVERIFY in here returns from the lambda only, not from the test, though the test is
    // still recorded as failed.
    auto load = [this, servers](bool on) {
        Json::Value body;
        body["on"] = on;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/cms/federation"), body)["success"].asBool());
        QSignalSpy done(servers, &BorvServerList::SigServerLoadDone);
        servers->LoadServerList();
        QVERIFY(done.wait(kWaitMs));
        QVERIFY(done.first().first().toBool());
    };
    // Reads the entries from index 3 on, as the first three places are taken by the fixed entries
    // and the separator, and stops at the first index without a widget.
    auto names = [](ArchivingSourcePage *page) {
        QStringList out;
        BorvWidgetCombo *combo = page->GetSourceCombo();
        // After "Remote Server", "Local host" and the separator.
        for (int index = 3; combo->GetWidget(index); ++index)
            out.append(combo->GetText(index));
        return out;
    };
    load(federation);
    {
        // Not a central-management host: no recording server is offered.
        ArchivingPageMgr mgr(m_parent, taskId);
        QCOMPARE(names(mgr.GetSourcePage(m_parent)), QStringList());
    }
    Json::Value host = before;
    // Both members are changed on the copy for the host to count as a central-management host,
    // which the check below confirms before any entry is expected.
    host["central_enable"] = true;
    host["central_mode"] = 1;
    cms->UpdateCmsInfo(host, false);
    QVERIFY(cms->IsCmsHost());
    {
        ArchivingPageMgr mgr(m_parent, taskId);
        if (taskId != -1)
            mgr.ImportAllPage(taskId);
        ArchivingSourcePage *page = mgr.GetSourcePage(m_parent);
        QCOMPARE(names(page), entries);
        // Choosing one exports its server id and clears the user name.
        BorvWidgetCombo *combo = page->GetSourceCombo();
        combo->SetCurrentIndex(3);
        // The combo's data is the server's id, so the export must carry that number. It is above
        // 0, which keeps a recording server apart from the local host (0) and a remote server
        // (-1).
        QCOMPARE(JsonIn(page->Export(), "srcCrvId", -5), combo->GetData(3).toInt());
        QVERIFY(combo->GetData(3).toInt() > 0);
        QCOMPARE(page->GetUserEdit()->text(), QString());
    }
    cms->UpdateCmsInfo(before, false);
    QVERIFY(!cms->IsCmsHost());
    // Returns to the small set of servers only where the row had switched to the large one.
    if (federation)
        load(false);
}

// The exported type follows from the shown choice, not from the imported number. A one-time task
// goes out as 1 without a time and as 2 with one, so an imported 1 with a time becomes 2 and an
// imported 2 without a time becomes 1. A scheduled task goes out as 3, also when it came in as 4.
void tst_ArchivingPagesSim::generalImportTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("execTime");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("shownType");
    QTest::addColumn<int>("shownExec");
    QTest::addColumn<int>("exportedType");
    QTest::addColumn<int>("exportedExec");
    // Edited tasks write "execTime" back as imported; types 3 and 4 show as scheduled.
    QTest::newRow("1, edit") << 1 << 0 << true << 1 << 0 << 1 << 0;
    QTest::newRow("1 with a time, edit") << 1 << 1767225600 << true << 1 << 1 << 2 << 1767225600;
    QTest::newRow("2 without a time, edit") << 2 << 0 << true << 1 << 0 << 1 << 0;
    QTest::newRow("2, edit") << 2 << 1767225600 << true << 1 << 1 << 2 << 1767225600;
    QTest::newRow("3, edit") << 3 << 0 << true << 3 << 0 << 3 << 0;
    QTest::newRow("4, edit") << 4 << 99 << true << 3 << 1 << 3 << 99;
    // A new task works the time out of the fields.
    QTest::newRow("3, new") << 3 << 1767225600 << false << 3 << 1 << 3 << 0;
    QTest::newRow("1, new") << 1 << 0 << false << 1 << 0 << 1 << 0;
}

void tst_ArchivingPagesSim::generalImportTypes()
{
    QFETCH(int, type);
    QFETCH(int, execTime);
    QFETCH(bool, edit);
    QFETCH(int, shownType);
    QFETCH(int, shownExec);
    QFETCH(int, exportedType);
    QFETCH(int, exportedExec);
    ArchivingPageMgr mgr(m_parent, edit ? 84 : -1);
    ArchivingGeneralPage *page = mgr.GetGeneralPage(m_parent);
    // Connected before the import, so the signals counted are those the import causes. The page
    // starts as scheduled, and only the rows that turn it into a one-time task change the type.
    QSignalSpy typeChanged(&mgr, &ArchivingPageMgr::SigTaskTypeChanged);
    Json::Value task(Json::objectValue);
    task["name"] = "Imported";
    task["type"] = type;
    task["execTime"] = execTime;
    // One character per half hour of the week: 7 * 48 = 336, where '0' leaves the half hour out
    // and '1' includes it.
    task["schedule"] = std::string(336, '0');
    page->Import(task);
    QCOMPARE(page->GetTypeCombo()->currentData().toInt(), shownType);
    QCOMPARE(page->GetExecCombo()->currentData().toInt(), shownExec);
    QCOMPARE(page->GetTypeCombo()->isEnabled(), !edit);
    QVERIFY(!page->IsDirty());
    // isHidden() reports the widget's own state. isVisible() would be false here in any case,
    // since the page itself is not shown.
    QCOMPARE(page->GetScheduleSet()->isHidden(), shownType != 3);
    QCOMPARE(page->GetDateTimeField()->isHidden(), !(shownType == 1 && shownExec == 1));
    QCOMPARE(typeChanged.count() > 0, shownType == 1);
    const Json::Value out = page->Export();
    QCOMPARE(JsonIn(out, "type", 0), exportedType);
    if (!(shownType == 1 && shownExec == 1 && !edit))
        QCOMPARE(JsonIn(out, "execTime", -1), exportedExec);
    QCOMPARE(JsonIn(out, "schedule", ""), std::string(336, '0'));
    QCOMPARE(mgr.IsScheduleTask(), shownType == 3);
    QCOMPARE(mgr.IsOneTimeTask(), shownType == 1);
}

void tst_ArchivingPagesSim::generalNewTaskAndLocks()
{
    ArchivingPageMgr mgr(m_parent, -1);
    ArchivingGeneralPage *page = mgr.GetGeneralPage(m_parent);
    // A new task: scheduled, every half hour, at once.
    const Json::Value fresh = page->Export();
    QCOMPARE(JsonIn(fresh, "type", 0), 3);
    QCOMPARE(JsonIn(fresh, "execTime", -1), 0);
    QCOMPARE(JsonIn(fresh, "schedule", ""), std::string(336, '1'));
    // Names: blank, 33 characters and another task's name lock; the task's own name does not.
    QVERIFY(page->IsLocked());
    // One character more than the 32 the name field allows.
    page->GetNameEdit()->setText(QString(33, QLatin1Char('n')));
    QVERIFY(page->IsLocked());
    page->GetNameEdit()->setText(QStringLiteral("Nightly pull"));
    QVERIFY(page->IsLocked());
    QVERIFY(!mgr.IsLegal());
    page->GetNameEdit()->setText(QStringLiteral("A new pull"));
    QVERIFY(!page->IsLocked());
    // Task 81 is the one called "Nightly pull", the name refused just above for a new task.
    // Imported under its own id the name must be accepted, so the comparison has to skip the task
    // being edited.
    ArchivingPageMgr own(m_parent, 81);
    own.ImportAllPage(81);
    QVERIFY(!own.GetGeneralPage(nullptr)->IsLocked());
    QVERIFY(!own.IsDirty());
    // A time of day off the 15-minute list is added to it, selected (10:07 is 36420 s).
    TimeInfo *time = GlobalStore::GetTimeInfo();
    QVERIFY(time);
    // Two days ahead keeps the moment clear of the field's earliest day, so the date is not what
    // is being tested; 10:07 is not a multiple of 15 minutes.
    const QDateTime moment(QDate::currentDate().addDays(2), QTime(10, 7));
    Json::Value task(Json::objectValue);
    task["name"] = "Later";
    task["type"] = 2;
    task["execTime"] = int(time->GetUtcInSecFromDateTime(moment, true));
    page->Import(task);
    BorvTimeField *timeField = page->GetDateTimeField()->GetTimeField();
    QCOMPARE(timeField->currentText(), QStringLiteral("10:07"));
    // The entry's data is the number of seconds since midnight: 10 * 3600 + 7 * 60 = 36420.
    QCOMPARE(timeField->currentData().toInt(), 36420);
    QVERIFY(!page->GetDateTimeField()->isHidden());
    // A missing schedule selects no half hour.
    QCOMPARE(page->GetSchedule()->Export(), QString(336, QLatin1Char('0')));
}

// The main function and the moc output need only the class declaration, so they can stand here
// while further slots and their helpers are defined below.
QTEST_MAIN(tst_ArchivingPagesSim)
#include "tst_ArchivingPagesSim.moc"

namespace {

// Returns the whole status text, not a version shortened to fit the bar, so a comparison does not
// depend on the window's width. A missing bar or status widget gives an empty string.
QString StatusText(BorvBottomBar *bar)
{
    return bar && bar->GetStatusWidget() ? bar->GetStatusWidget()->GetTextLabel()->GetCompleteText() : QString();
}

// The source's cameras as the simulator lists them.
Json::Value SourceReply()
{
    // Each camera covers a case of cameraRows(): the first has all the members, the second has no
    // space figure, the third has a figure of zero, and the fourth belongs to a cloud vendor whose
    // address the table does not show. Camera 7, which task 85 stores, is left out on purpose of
    // the rows, so that it appears as deleted.
    return ParseJsonOk(R"({"data": {"cameras": [
        {"id": 1, "newName": "Gate", "vendor": "Korvix", "ip": "10.0.8.31", "volumeSpace": "12.4", "model": "KX-210",
         "channel": 2},
        {"id": 2, "newName": "Dock", "vendor": "Korvix", "ip": "10.0.8.32"},
        {"id": 3, "newName": "Lobby", "vendor": "Vista Optics", "ip": "10.0.8.33", "volumeSpace": "0"},
        {"id": 4, "newName": "Porch", "vendor": "NETATMO", "ip": "192.168.9.4", "volumeSpace": "3.5"}]}})");
}

}  // namespace

// Location and lock are separate results. An empty custom name still shows the location with the
// task's name but locks the page, and a refused character is shown as typed and locks too. The
// days are accepted from 1 to 1825. The size is checked only when its box is ticked and the task
// is scheduled, so 501 GB passes for a one-time task.
void tst_ArchivingPagesSim::storageLocationAndLocks_data()
{
    QTest::addColumn<bool>("oneTime");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("sizeOn");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("locked");
    const QString share = QStringLiteral("/volume1/wardex/@Kestoria/");
    QTest::newRow("task name") << false << false << "" << "30" << false << "10" << share + "Office" << false;
    QTest::newRow("custom name") << false << true << "Vault" << "30" << false << "10" << share + "Vault" << false;
    QTest::newRow("custom, empty") << false << true << "" << "30" << false << "10" << share + "Office" << true;
    QTest::newRow("custom, refused character") << false << true << "a/b" << "30" << false << "10" << share + "a/b" << true;
    QTest::newRow("unchecked custom ignored") << false << false << "Vault" << "30" << false << "10" << share + "Office"
                                              << false;
    QTest::newRow("no days") << false << false << "" << "" << false << "10" << share + "Office" << true;
    QTest::newRow("days 1825") << false << false << "" << "1825" << false << "10" << share + "Office" << false;
    QTest::newRow("days 1826") << false << false << "" << "1826" << false << "10" << share + "Office" << true;
    // The first share's quota is 500 GB.
    QTest::newRow("size within quota") << false << false << "" << "30" << true << "500" << share + "Office" << false;
    QTest::newRow("size over quota") << false << false << "" << "30" << true << "501" << share + "Office" << true;
    QTest::newRow("size 0") << false << false << "" << "30" << true << "0" << share + "Office" << true;
    QTest::newRow("one-time ignores size") << true << false << "" << "30" << true << "501" << share + "Office" << false;
}

void tst_ArchivingPagesSim::storageLocationAndLocks()
{
    QFETCH(bool, oneTime);
    QFETCH(bool, custom);
    QFETCH(QString, folder);
    QFETCH(QString, days);
    QFETCH(bool, sizeOn);
    QFETCH(QString, size);
    QFETCH(QString, location);
    QFETCH(bool, locked);
    ArchivingPageMgr mgr(m_parent, -1);
    ArchivingGeneralPage *general = mgr.GetGeneralPage(m_parent);
    ArchivingStoragePage *page = mgr.GetStoragePage(m_parent);
    // The share list is loaded from the host. Until it is in, the page has no share to build the
    // location from and stays locked.
    QTRY_VERIFY_WITH_TIMEOUT(page->GetShareCombo()->count() > 0, kWaitMs);
    // A new task takes the first share.
    QCOMPARE(page->GetShareCombo()->currentIndex(), 0);
    general->GetNameEdit()->setText(QStringLiteral("Office"));
    // setText() does not emit editingFinished(), which Qt sends when the user leaves the field or
    // presses Return. It is emitted by hand here and for the folder below, so that the page takes
    // the text over as it would after typing.
    emit general->GetNameEdit()->editingFinished();
    general->GetTypeCombo()->SelectByData(oneTime ? 1 : 3, -1);
    page->GetCustomCheck()->SetChecked(custom);
    // Called explicitly after the box is set, as is SlotUpdateEditLimitGb() for the size limit, so
    // the dependent fields are up to date whether or not setting the box from code reports a
    // change.
    page->SlotUpdateCustomPath();
    page->GetFolderEdit()->setText(folder);
    emit page->GetFolderEdit()->editingFinished();
    page->GetDaysEdit()->setText(days);
    page->GetSizeCheck()->SetChecked(sizeOn);
    page->SlotUpdateEditLimitGb();
    page->GetSizeEdit()->setText(size);
    QCOMPARE(page->ArchiveLocation(), location);
    QCOMPARE(page->GetLocationLabel()->text(),
             StrTable::LoadStr(StrTable::camera_share_location)
                 .replace(QStringLiteral("{0}"), QStringLiteral("<B>") + location.toHtmlEscaped() + QStringLiteral("</B>")));
    QCOMPARE(page->IsLocked(), locked);
    // These widgets make sense only for scheduled tasks. Their values are exported in both cases,
    // as the checks below show, so hiding them loses nothing when the type is switched back.
    for (QWidget *widget : page->GetScheduledWidgets())
        QCOMPARE(widget->isHidden(), oneTime);
    // The export follows the fields whatever is shown; the limits go as digit strings.
    const Json::Value out = page->Export();
    QCOMPARE(JsonIn(out, "storagePath", ""), std::string("/volume1/wardex"));
    // The fallback is the opposite of the expected value, so a missing member fails the comparison
    // in both kinds of rows. The same is done for "blLimitBySize".
    QCOMPARE(JsonIn(out, "blCustomFolder", !custom), custom);
    QCOMPARE(QString::fromStdString(JsonIn(out, "customFolder", "x")), custom ? folder : QString());
    QCOMPARE(QString::fromStdString(JsonIn(out, "dayLimit", "x")), days);
    QCOMPARE(QString::fromStdString(JsonIn(out, "sizeLimitGB", "x")), size);
    QCOMPARE(JsonIn(out, "blLimitBySize", !sizeOn), sizeOn);
    QCOMPARE(JsonIn(out, "blRotateFile", false), true);
    // Dirty by the common fields; the size fields only count for scheduled tasks.
    QCOMPARE(page->IsDirty(), custom || !folder.isEmpty() || days != QLatin1String("30") || (!oneTime && sizeOn));
}

// Covers three things: the limits and share of a stored task with the checks against its quota,
// the reading of malformed limits, and a task whose share the host does not have.
void tst_ArchivingPagesSim::storageImportQuotaAndMissingShare()
{
    {
        // Task 84 keeps its limits as digit strings ("45", "100") on the share /volume2/archive
        // (quota 120 GB) with the size limit on.
        ArchivingPageMgr mgr(m_parent, 84);
        mgr.ImportAllPage(84);
        ArchivingStoragePage *page = mgr.GetStoragePage(nullptr);
        QCOMPARE(page->GetDaysEdit()->text(), QStringLiteral("45"));
        QCOMPARE(page->GetSizeEdit()->text(), QStringLiteral("100"));
        QTRY_VERIFY_WITH_TIMEOUT(page->GetShareCombo()->count() > 0, kWaitMs);
        QCOMPARE(page->GetShareCombo()->currentData().toString(), QStringLiteral("/volume2/archive"));
        QVERIFY(!page->IsDirty());
        QVERIFY(!page->IsLocked());
        // The upper end of the size range follows the chosen share's quota, 120 GB here, so 121 is
        // refused and 100 is fine.
        QCOMPARE(page->GetSizeEdit()->GetIntRange(), (std::pair<int, int>(1, 120)));
        page->GetSizeEdit()->setText(QStringLiteral("121"));
        QVERIFY(page->IsLocked());  // over the share's quota
        page->GetSizeEdit()->setText(QStringLiteral("0"));
        // Unchecking restores the unchanged size and no longer locks.
        page->GetSizeCheck()->SetChecked(false);
        page->SlotUpdateEditLimitGb();
        // Unticking the limit must not leave the refused 0 behind in a disabled field, where the
        // user could not correct it; the imported 100 comes back.
        QCOMPARE(page->GetSizeEdit()->text(), QStringLiteral("100"));
        QVERIFY(!page->GetSizeEdit()->isEnabled());
        QVERIFY(!page->IsLocked());
        QCOMPARE(JsonIn(page->Export(), "dayLimit", ""), std::string("45"));
        // A refreshed share list keeps the choice and commits nothing.
        page->GetShareCombo()->setCurrentIndex(0);
        // Repeats the signal for a loaded share list. The first share, just chosen, must not be
        // replaced by the stored one, and the page must stay dirty, because the list's arrival is
        // not a commit.
        emit mgr.SigRecPageDataReady();
        QCOMPARE(page->GetShareCombo()->currentIndex(), 0);
        QVERIFY(page->IsDirty());
    }
    // Limits of another kind read 0 and lock.
    QCOMPARE(ArchivingStoragePage::ReadLimit(ParseJsonOk(R"({"d": "4x"})"), "d"), 0);
    // A limit is taken only as a whole number in the range of int, given as a number or as digits.
    // "4x", "-3", 1.5 and 99999999999, which does not fit 32 bits, all read as 0, and 0 lies below
    // the smallest limit of 1, so the page locks.
    QCOMPARE(ArchivingStoragePage::ReadLimit(ParseJsonOk(R"({"d": "-3"})"), "d"), 0);
    QCOMPARE(ArchivingStoragePage::ReadLimit(ParseJsonOk(R"({"d": 1.5})"), "d"), 0);
    QCOMPARE(ArchivingStoragePage::ReadLimit(ParseJsonOk(R"({"d": "99999999999"})"), "d"), 0);
    QCOMPARE(ArchivingStoragePage::ReadLimit(ParseJsonOk(R"({"d": 7})"), "d"), 7);
    // Task 94's share is not on the host: no selection, locked.
    ArchivingPageMgr mgr(m_parent, 94);
    mgr.ImportAllPage(94);
    ArchivingStoragePage *page = mgr.GetStoragePage(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(page->GetShareCombo()->count() > 0, kWaitMs);
    QCOMPARE(page->GetShareCombo()->currentIndex(), -1);
    QVERIFY(page->IsLocked());
    // With no share selected the path is exported as an empty string, not as the stored path that
    // no longer exists. Choosing any share of the list is enough to unlock the page.
    QCOMPARE(JsonIn(page->Export(), "storagePath", "x"), std::string());
    page->GetShareCombo()->setCurrentIndex(1);
    QVERIFY(!page->IsLocked());
}

void tst_ArchivingPagesSim::storageShareListFails()
{
    // The host refuses the share list: the page shown masks the window, the failure unmasks it,
    // and the page stays locked.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/share"), ParseJsonOk(R"({"fail": 0, "code": 117})"))
                ["success"].asBool());
    // A window of its own, still hidden while the page is made, because the mask is asked for when
    // the page becomes visible. The shared parent is already visible.
    QWidget window;
    ArchivingPageMgr mgr(&window, -1);
    QSignalSpy masked(&mgr, &ArchivingPageMgr::SigMask);
    QSignalSpy unmasked(&mgr, &ArchivingPageMgr::SigUnmask);
    ArchivingStoragePage *page = mgr.GetStoragePage(&window);
    window.show();
    // Checked before the event loop turns, so the host's refusal cannot have been handled yet and
    // the two signals are seen in their order.
    QCOMPARE(masked.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(unmasked.count(), 1, kWaitMs);
    QCOMPARE(page->GetShareCombo()->count(), 0);
    QVERIFY(page->IsLocked());
}

// Row 0 is the "All Cameras" entry, rows 1 to 4 are the cameras of the source's list, and row 5 is
// a camera only the task knows. A missing space figure reads as unknown, while a figure of zero is
// shown as "0.0".
void tst_ArchivingPagesSim::cameraRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("occupied");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("ticked");
    const QString unknown = StrTable::LoadStr(StrTable::vtry_common_status_unknown);
    const QString deleted = QStringLiteral(" (") + StrTable::LoadStr(StrTable::camera_camera_deleted) + ")";
    QTest::newRow("all") << 0 << StrTable::LoadStr(StrTable::vtry_common_common_all_cameras) << "--" << "--" << false
                         << false;
    QTest::newRow("stored, with space") << 1 << "Gate" << "10.0.8.31" << "12.4" << false << true;
    QTest::newRow("no space") << 2 << "Dock" << "10.0.8.32" << unknown << false << false;
    QTest::newRow("zero space") << 3 << "Lobby" << "10.0.8.33" << "0.0" << false << false;
    QTest::newRow("cloud vendor") << 4 << "Porch" << "--" << "3.5" << false << false;
    QTest::newRow("gone from source") << 5 << "Yard (arch)" + deleted << "10.0.8.77" << unknown << true << false;
}

void tst_ArchivingPagesSim::cameraRows()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(QString, occupied);
    QFETCH(bool, deleted);
    QFETCH(bool, ticked);
    // Task 85 stores cameras 1 and 7; the source lists 1 to 4.
    ArchivingPageMgr mgr(m_parent, 85);
    mgr.ImportAllPage(85);
    ArchivingCamerasPage *page = mgr.GetCamerasPage(nullptr);
    QSignalSpy done(&mgr, &ArchivingPageMgr::SigCamPageListCamDone);
    // The reply is handed to the page directly, without a sign-in, so the rows depend only on the
    // stored task and on this list.
    page->ListCam(true, SourceReply());
    QCOMPARE(done.count(), 1);
    QStandardItemModel *model = page->GetModel();
    // One row for "All Cameras", four for the listed cameras and one for the stored camera 7,
    // which the source does not list: 1 + 4 + 1 = 6. Camera 1 is both stored and listed and gets a
    // single row.
    QCOMPARE(model->rowCount(), 6);
    QCOMPARE(model->index(row, 0).data().toString(), name);
    QCOMPARE(model->index(row, 1).data().toString(), ip);
    QCOMPARE(model->index(row, 2).data().toString(), occupied);
    QCOMPARE(model->index(row, 3).data(BORV_ROLE_CELL_DISABLED).toBool(), deleted);
    QCOMPARE(page->IsRowChecked(row), ticked);
    const QColor grey = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
    QCOMPARE(model->index(row, 0).data(Qt::ForegroundRole).value<QColor>() == grey, deleted);
    // Filling the table is no change by the user, and the stored camera 1 that is still ticked is
    // enough to make the page legal.
    QVERIFY(!page->IsDirty());
    QVERIFY(page->IsLegal());
}

void tst_ArchivingPagesSim::cameraExportsAndAllTick()
{
    ArchivingPageMgr mgr(m_parent, 85);
    mgr.ImportAllPage(85);
    ArchivingCamerasPage *page = mgr.GetCamerasPage(nullptr);
    page->ListCam(true, SourceReply());
    // Some: the stored camera only, its record with the channel twice.
    Json::Value out = page->Export();
    // Camera 7 is stored too but gone from the source, so it is neither ticked nor exported, and
    // only "1" remains.
    QCOMPARE(JsonIn(out, "camIds", "x"), std::string("1"));
    QCOMPARE(out["camInfo"].size(), 1u);
    const Json::Value &record = out["camInfo"][0];
    QCOMPARE(JsonIn(record, "channel", 0), 2);
    QCOMPARE(JsonIn(record, "channel_id", 0), 2);
    QCOMPARE(JsonIn(record, "model", ""), std::string("KX-210"));
    // A member the source did not send is written as null and not left out, while the space
    // figure, which only the table uses, does not go into the record.
    QVERIFY(record.isMember("firmware") && record["firmware"].isNull());
    QVERIFY(!record.isMember("volumeSpace"));
    // Ticking and unticking again is no change; a deleted row cannot be ticked.
    page->SetRowChecked(3, true);
    QVERIFY(page->IsDirty());
    QCOMPARE(JsonIn(page->Export(), "camIds", ""), std::string("1,3"));
    page->SetRowChecked(3, false);
    // Dirty compares the ticks with the imported state and does not remember that something was
    // touched, so going back to the stored selection makes the page clean.
    QVERIFY(!page->IsDirty());
    page->SetRowChecked(5, true);
    QVERIFY(!page->IsRowChecked(5));
    // All: every row carries the tick, deleted ones too; only the "All Cameras" row shows.
    page->SetRowChecked(0, true);
    for (int row = 1; row < page->GetModel()->rowCount(); ++row)
        QVERIFY(page->IsRowChecked(row));
    QCOMPARE(page->GetProxy()->rowCount(), 1);
    out = page->Export();
    // For all cameras the ids are empty and the records tell the selection: five of them, one for
    // each row below "All Cameras", the deleted one included.
    QCOMPARE(JsonIn(out, "camIds", "x"), std::string());
    QCOMPARE(out["camInfo"].size(), 5u);
    // None: no ids, no records, not legal.
    page->SetRowChecked(0, false);
    QCOMPARE(page->GetProxy()->rowCount(), 6);
    for (int row = 1; row < page->GetModel()->rowCount(); ++row)
        QVERIFY(!page->IsRowChecked(row));
    out = page->Export();
    // The ids are empty here as well, so "camIds" alone cannot tell "none" from "all". The null in
    // "camInfo" and the refusal by IsLegal() make the difference.
    QCOMPARE(JsonIn(out, "camIds", "x"), std::string());
    QVERIFY(out.isMember("camInfo") && out["camInfo"].isNull());
    QVERIFY(!page->IsLegal());
    QVERIFY(!mgr.IsLegal());
    // A failed listing keeps the rows and still ends the wait.
    QSignalSpy done(page, &ArchivingCamerasPage::SigListCamDone);
    page->ListCam(false, Json::Value());
    // The signal must come for a failed listing as well, because whoever waits for the list would
    // otherwise keep waiting.
    QCOMPARE(done.count(), 1);
    QCOMPARE(page->GetModel()->rowCount(), 6);
}

void tst_ArchivingPagesSim::cameraStoredAllAndEmptySource()
{
    {
        // Task 91 stores "All Cameras": only that row ticked and shown; unchanged it exports
        // no ids and no records.
        ArchivingPageMgr mgr(m_parent, 91);
        mgr.ImportAllPage(91);
        ArchivingCamerasPage *page = mgr.GetCamerasPage(nullptr);
        QVERIFY(page->IsRowChecked(0));
        // Importing a task that stores "All Cameras" ticks only the first row. This differs from
        // ticking that row by hand after a listing, which puts the tick on every row.
        QVERIFY(!page->IsRowChecked(1));
        QCOMPARE(page->GetProxy()->rowCount(), 1);
        const Json::Value out = page->Export();
        QCOMPARE(JsonIn(out, "camIds", "x"), std::string());
        QVERIFY(out["camInfo"].isNull());
        QVERIFY(!page->IsDirty());
        // A stored id whose camera the task lacks: a deleted row with id 0.
        page->ListCam(true, ParseJsonOk(R"({"data": {"cameras": []}})"));
    }
    {
        ArchivingPageMgr mgr(m_parent, 85);
        mgr.ImportAllPage(85);
        ArchivingCamerasPage *page = mgr.GetCamerasPage(nullptr);
        // A source without cameras: only "All Cameras", never legal.
        Json::Value none = ParseJsonOk(R"({"data": {"cameras": []}})");
        page->ListCam(true, none);
        QCOMPARE(page->GetModel()->rowCount(), 3);  // All, and the stored 1 and 7 as deleted
        QCOMPARE(page->GetModel()->index(1, 3).data(BORV_ROLE_CELL_DISABLED).toBool(), true);
        // The stored cameras still have rows, but all of them are deleted ones, so nothing on the
        // page can be archived.
        QVERIFY(!page->IsLegal());
    }
    ArchivingPageMgr mgr(m_parent, -1);
    ArchivingCamerasPage *page = mgr.GetCamerasPage(m_parent);
    // A reply whose "cameras" is text and not an array is treated like an empty list: only the
    // "All Cameras" row is left, and ticking it does not make the page legal.
    page->ListCam(true, ParseJsonOk(R"({"data": {"cameras": "hostile"}})"));
    QCOMPARE(page->GetModel()->rowCount(), 1);
    page->SetRowChecked(0, true);
    QVERIFY(!page->IsLegal());
    // A new task ticks nothing of a listing.
    page->ListCam(true, SourceReply());
    for (int row = 0; row < page->GetModel()->rowCount(); ++row)
        QVERIFY(!page->IsRowChecked(row));
}

// The end of the one-time range lies one second before a full minute (1767225599 = 60 * 29453760 -
// 1), which the fields cannot show. The scheduled task has 0 for both times: from the first
// recording, with no end.
void tst_ArchivingPagesSim::recordingEditRange_data()
{
    QTest::addColumn<int>("taskId");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("fromFirst");
    QTest::addColumn<bool>("scheduleEnabled");
    // Task 86 is one-time with an end off the minute grid; 84 scheduled from the first recording.
    QTest::newRow("one-time") << 86 << 1759276800 << 1767225599 << false << false;
    QTest::newRow("scheduled") << 84 << 0 << 0 << true << true;
}

void tst_ArchivingPagesSim::recordingEditRange()
{
    QFETCH(int, taskId);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, fromFirst);
    QFETCH(bool, scheduleEnabled);
    ArchivingPageMgr mgr(m_parent, taskId);
    mgr.ImportAllPage(taskId);
    ArchivingRecordingPage *page = mgr.GetRecordingPage(nullptr);
    // The page was made by ImportAllPage() and not with a parent from this test. It is moved under
    // the visible parent so that show() brings its first show event, on which the fields are
    // built.
    page->setParent(m_parent);
    page->show();
    QVERIFY(page->IsInited());
    // Both stored times go back as stored: the fields cannot change them.
    const Json::Value out = page->Export();
    // Writing back the fields' contents would round the one-time end to the minute. The exact
    // stored numbers must survive an unchanged edit.
    QCOMPARE(JsonIn(out, "recStartTm", -1), start);
    QCOMPARE(JsonIn(out, "recEndTm", -1), end);
    if (mgr.IsScheduleTask())
        QCOMPARE(page->GetFromFirstRadio()->isChecked(), fromFirst);
    // Page 0 of the stack holds the one-time range with start and end, page 1 the choice for
    // scheduled tasks.
    QCOMPARE(page->GetRangeStack()->currentIndex(), mgr.IsScheduleTask() ? 1 : 0);
    QCOMPARE(page->GetSchedule()->isEnabled(), scheduleEnabled);
    QVERIFY(!page->GetStartField()->isEnabled());
    QVERIFY(!page->GetFromStartRadio()->isEnabled());
    QVERIFY(page->IsRangeValid());
    QVERIFY(!page->IsDirty());
    QCOMPARE(JsonIn(out, "recSchedule", ""), JsonIn(GlobalStore::GetArchInfo()->GetTaskJson(taskId), "recSchedule", ""));
}

void tst_ArchivingPagesSim::recordingNewRangeAndValidity()
{
    // Read before the pages are made and compared again afterwards. If midnight passed in between,
    // the fields could hold either day, so the test is skipped and not failed by chance.
    const QDate day = ServerClock::Today();
    ArchivingPageMgr mgr(m_parent, -1);
    ArchivingGeneralPage *general = mgr.GetGeneralPage(m_parent);
    ArchivingRecordingPage *page = mgr.GetRecordingPage(m_parent);
    page->show();
    if (ServerClock::Today() != day) {
        QSKIP("the day turned while the page was made");
    }
    TimeInfo *time = GlobalStore::GetTimeInfo();
    // The expected start is the server's midnight in UTC seconds, computed with the same
    // conversion the store offers, so no time zone is fixed in the test.
    const int today = static_cast<int>(time->GetUtcInSecFromDateTime(QDateTime(day, QTime(0, 0)), false));
    // Scheduled: from today's midnight, or from the first recording.
    QCOMPARE(JsonIn(page->Export(), "recStartTm", -1), today);
    QCOMPARE(JsonIn(page->Export(), "recEndTm", -1), 0);
    page->GetFromFirstRadio()->setChecked(true);
    QVERIFY(!page->GetScheduledStartField()->isEnabled());
    // A start of 0 stands for "from the first recording"; a scheduled range has an end of 0 as
    // well.
    QCOMPARE(JsonIn(page->Export(), "recStartTm", -1), 0);
    QVERIFY(page->IsDirty());
    QVERIFY(page->IsRangeValid());
    QCOMPARE(QString::fromStdString(JsonIn(page->Export(), "recSchedule", "")), QString(336, QLatin1Char('1')));
    // One-time: today to tomorrow; an equal end is refused, one step later accepted.
    general->GetTypeCombo()->SelectByData(1, -1);
    // Called by hand after the type change, to bring the range fields in line with it before they
    // are read.
    page->UpdateRangeFldSet();
    QCOMPARE(page->GetRangeStack()->currentIndex(), 0);
    QCOMPARE(JsonIn(page->Export(), "recStartTm", -1), today);
    // One day later: 86400 seconds after today's midnight.
    QCOMPARE(JsonIn(page->Export(), "recEndTm", -1), today + 86400);
    QVERIFY(page->IsRangeValid());
    page->GetEndField()->GetDateField()->SetDate(day);
    // The end's date is set back to today at 00:00, the same moment as the start. The range must
    // be longer than nothing, so an equal end is refused.
    QCOMPARE(page->GetRecEndTm(), page->GetRecStartTm());
    QVERIFY(!page->IsRangeValid());
    // Index 1 of the time list is 00:15, hence 15 * 60 = 900 seconds after midnight, the smallest
    // step that makes the range valid.
    page->GetEndField()->GetTimeField()->setCurrentIndex(1);
    QCOMPARE(page->GetRecEndTm(), today + 900);
    QVERIFY(page->IsRangeValid());
    // The wizard step says so and stays.
    auto *step = mgr.GetWizardPage(ARCHIVING_PAGE_RECORDING);
    QCOMPARE(step->ValidatePage(), VALIDATE_PASS);
    page->GetEndField()->GetTimeField()->setCurrentIndex(0);
    QCOMPARE(step->ValidatePage(), VALIDATE_STAY);
    QTRY_COMPARE_WITH_TIMEOUT(MessageText(), StrTable::LoadStr(StrTable::event_achieving_export_msg_invalid_range), kWaitMs);
    // No wizard has taken the step over, so the test deletes it, while the manager and the page it
    // wraps still exist.
    delete step;
}

void tst_ArchivingPagesSim::newTaskDaysAreTheServers()
{
    // The server's clock in use, its date never the machine's.
    ServerApart apart(GlobalStore::GetTimeInfo());
    const QDate today = ServerClock::Today();
    // Proves that the setup works: if both dates were equal, the checks below would hold for a
    // page that used the wrong clock.
    QVERIFY(today != QDate::currentDate());
    ArchivingPageMgr mgr(m_parent, -1);
    ArchivingGeneralPage *general = mgr.GetGeneralPage(m_parent);
    ArchivingRecordingPage *page = mgr.GetRecordingPage(m_parent);
    // A run at a chosen time: from the server's today on.
    QCOMPARE(general->GetDateTimeField()->GetDateField()->GetDate(), today);
    QCOMPARE(general->GetDateTimeField()->GetDateField()->GetMinimumDate(), today);
    // The recordings' range (its fields made when shown): its today to tomorrow, or scheduled
    // from its today.
    page->show();
    QVERIFY(page->IsInited());
    QCOMPARE(page->GetStartField()->GetDateField()->GetDate(), today);
    QCOMPARE(page->GetEndField()->GetDateField()->GetDate(), today.addDays(1));
    QCOMPARE(page->GetScheduledStartField()->GetDateField()->GetDate(), today);
}
// Until their first show the two pages have no fields and keep the imported task as it came, so an
// export hands back the raw members. Only showing them makes the values pass through the fields,
// where unusable parts are dropped.
void tst_ArchivingPagesSim::recordingBeforeFirstShow()
{
    ArchivingPageMgr mgr(m_parent, -1);
    ArchivingRecordingPage *page = mgr.GetRecordingPage(m_parent);
    ArchivingAdvPage *adv = mgr.GetAdvancePage(m_parent);
    // Nothing imported: the members are null.
    for (const char *key : {"recStartTm", "recEndTm", "recSchedule"})
        QVERIFY2(page->Export().isMember(key) && page->Export()[key].isNull(), key);
    const Json::Value task = ParseJsonOk(R"({"recStartTm": 17, "recEndTm": 1767225599, "recSchedule": "12",
                                             "recMode": "7,5", "blUseRecDet": true, "blSrcRecNoOverlap": 1})");
    // The values are ones the fields would not produce: a schedule of two characters, an unknown
    // mode, and the number 1 where a boolean is usual. Each must still come back unchanged while
    // the page has not been shown.
    page->Import(task);
    adv->Import(task);
    QVERIFY(!page->IsInited());
    QCOMPARE(JsonIn(page->Export(), "recStartTm", 0), 17);
    QCOMPARE(JsonIn(page->Export(), "recEndTm", 0), 1767225599);
    QCOMPARE(JsonIn(page->Export(), "recSchedule", ""), std::string("12"));
    QCOMPARE(JsonIn(adv->Export(), "recMode", ""), std::string("7,5"));
    QVERIFY(adv->Export()["blSrcRecNoOverlap"] == task["blSrcRecNoOverlap"]);
    QVERIFY(!page->IsDirty());
    QVERIFY(!adv->IsDirty());
    // Shown, the kept task is read as if imported then.
    adv->show();
    // Now read through the menu, "7,5" loses the unknown 7 and becomes "5". The page must not be
    // dirty for that, as the user changed nothing.
    QCOMPARE(JsonIn(adv->Export(), "recMode", ""), std::string("5"));
    QCOMPARE(JsonIn(adv->Export(), "blUseRecDet", false), true);
    QVERIFY(!adv->IsDirty());
}

// A mode's menu value is its place in the order the page writes: 1, 10, 2, 5, 8, 9, 3, 4 have the
// values 0 to 7. So "5,2" gives the menu values 3 and 2 and is written as "2,5", in menu order.
// Unknown numbers, empty parts and text are dropped.
void tst_ArchivingPagesSim::advancedModes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QList<int>>("menu");
    QTest::newRow("two, out of order") << "5,2" << "2,5" << QList<int>{2, 3};
    QTest::newRow("unknown dropped") << "7,1" << "1" << QList<int>{0};
    QTest::newRow("empty") << "" << "" << QList<int>{};
    QTest::newRow("empty parts, junk") << ",x,4,,3" << "3,4" << QList<int>{6, 7};
    QTest::newRow("every mode") << "1,10,2,5,8,9,3,4" << "1,10,2,5,8,9,3,4" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

void tst_ArchivingPagesSim::advancedModes()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QFETCH(QList<int>, menu);
    QList<int> values = ArchivingAdvPage::MenuValuesOf(stored);
    // Sorted first, since the test is about which menu values are found and not about their order.
    std::sort(values.begin(), values.end());
    QCOMPARE(values, menu);
    ArchivingPageMgr mgr(m_parent, -1);
    mgr.GetGeneralPage(m_parent);
    ArchivingAdvPage *page = mgr.GetAdvancePage(m_parent);
    page->show();
    // A new task starts on every mode.
    QCOMPARE(JsonIn(page->Export(), "recMode", ""), std::string("1,10,2,5,8,9,3,4"));
    Json::Value task(Json::objectValue);
    task["recMode"] = stored.toStdString();
    page->Import(task);
    QCOMPARE(QString::fromStdString(JsonIn(page->Export(), "recMode", "x")), written);
    QVERIFY(!page->IsDirty());
    QVERIFY(!page->GetRangeSet()->isHidden());  // scheduled
}

void tst_ArchivingPagesSim::advancedOneTimeEdit()
{
    ArchivingPageMgr mgr(m_parent, 86);
    mgr.ImportAllPage(86);
    ArchivingAdvPage *page = mgr.GetAdvancePage(nullptr);
    page->setParent(m_parent);
    page->show();
    QVERIFY(!page->GetModeField()->isEnabled());
    QVERIFY(!page->GetSummaryCombo()->isEnabled());
    QVERIFY(page->GetRangeSet()->isHidden());
    page->GetNoOverlapCheck()->setChecked(true);
    QVERIFY(!page->IsDirty());  // hidden
    // Although the hidden range does not make the page dirty, its box is still exported with its
    // current state.
    QCOMPARE(JsonIn(page->Export(), "blSrcRecNoOverlap", false), true);
    // A scheduled type shows the range at once.
    ArchivingPageMgr fresh(m_parent, -1);
    ArchivingGeneralPage *general = fresh.GetGeneralPage(m_parent);
    ArchivingAdvPage *adv = fresh.GetAdvancePage(m_parent);
    adv->show();
    QVERIFY(!adv->GetRangeSet()->isHidden());
    // The type is changed on the general page, and the advanced page of the same manager must
    // follow at once, without being shown again or refreshed by the test.
    general->GetTypeCombo()->SelectByData(1, -1);
    QVERIFY(adv->GetRangeSet()->isHidden());
}

namespace {

// Gives access to the open box's buttons. It returns the first one found, so callers make sure
// that a single box is open, and null when there is none.
BorvMsgWidget *AnyBox()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            return box;
    }
    return nullptr;
}

// The JSON size is unsigned. As an int it can be compared with other counts by QCOMPARE, which
// wants both sides of one type, and passed on as the start index of CallsOf().
int CountOf(const Json::Value &calls)
{
    return static_cast<int>(calls.size());
}

// Sorted, so that a comparison with a literal list also shows members that should not be there,
// whatever order the object keeps them in.
QStringList SortedNames(const Json::Value &object)
{
    QStringList names;
    for (const std::string &name : object.getMemberNames())
        names.append(QString::fromStdString(name));
    names.sort();
    return names;
}

// Looks in the local task store, not in the simulator. After a change on the simulator it becomes
// true only when the store has caught up, so callers poll it.
bool HasTaskNamed(const QString &name)
{
    const QMap<int, ArchivingTaskData> tasks = GlobalStore::GetArchInfo()->GetTaskMap();
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
        if (it.value().name == name)
            return true;
    }
    return false;
}

void Click(BorvWizard *wizard, BOTTOM_BUTTON_ID id)
{
    wizard->GetBottomBarButton(id)->click();
}

}  // namespace

void tst_ArchivingPagesSim::wizardSignInFailures_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused account") << "10.9.0.1"
                                     << StrTable::LoadStr(StrTable::camera_conn_test_err_auth);
    QTest::newRow("unreachable") << "10.1.1.1"
                                 << StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed)
                                        .replace(QStringLiteral("{0}"), QStringLiteral("10.1.1.1"));
}

// Walks the wizard from its general page to the source page and tries to go on. A blank address is
// stopped locally, without a call, and a refused or unreachable host costs exactly one sign-in,
// shows its text and leaves the wizard on the source page, unmasked.
void tst_ArchivingPagesSim::wizardSignInFailures()
{
    QFETCH(QString, ip);
    QFETCH(QString, message);
    QPointer<ArchivingWizard> wizard = new ArchivingWizard;
    wizard->show();
    ArchivingPageMgr *mgr = wizard->GetPageMgr();
    mgr->GetGeneralPage(nullptr)->GetNameEdit()->setText(QStringLiteral("Failing"));
    Click(wizard, BOTTOM_BTN_NEXT);
    // "Next" on the storage page needs a chosen share, which exists only when the host's list has
    // arrived.
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetStoragePage(nullptr)->GetShareCombo()->count() > 0, kWaitMs);
    Click(wizard, BOTTOM_BTN_NEXT);
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ARCHIVING_PAGE_SOURCE));
    // An invalid source page sends nothing.
    const int before = CountOf(Calls());
    Click(wizard, BOTTOM_BTN_NEXT);
    QCOMPARE(CountOf(Calls()), before);
    ArchivingSourcePage *source = mgr->GetSourcePage(nullptr);
    source->GetIpEdit()->setText(ip);
    source->GetPasswordEdit()->setText(QStringLiteral("any"));
    Click(wizard, BOTTOM_BTN_NEXT);
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes(), 1, kWaitMs);
    QCOMPARE(MessageText(), message);
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ARCHIVING_PAGE_SOURCE));
    QVERIFY(!wizard->IsMasking());
    QCOMPARE(CountOf(CallsOf("LoginSourceCRV", before)), 1);
    wizard->close();
    // Runs the deletion that closing the wizard has scheduled, so that the guarded pointer can be
    // checked at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(wizard.isNull());
}

// The whole path of a new task: name, share, a source that asks for a one-time code, cameras,
// recording range, advanced settings and Finish. Finish is tried twice, first refused by the host
// and then accepted, to show that a refusal keeps the wizard and its entries.
void tst_ArchivingPagesSim::wizardCodeCamerasAndFinish()
{
    QPointer<ArchivingWizard> wizard = new ArchivingWizard;
    wizard->show();
    ArchivingPageMgr *mgr = wizard->GetPageMgr();
    mgr->GetGeneralPage(nullptr)->GetNameEdit()->setText(QStringLiteral("Made by the wizard"));
    Click(wizard, BOTTOM_BTN_NEXT);
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetStoragePage(nullptr)->GetShareCombo()->count() > 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
    Click(wizard, BOTTOM_BTN_NEXT);
    ArchivingSourcePage *source = mgr->GetSourcePage(nullptr);
    source->GetIpEdit()->setText(QStringLiteral("10.6.0.7"));
    source->GetPasswordEdit()->setText(QStringLiteral("code-secret"));
    // The host asks for the code: the window opens, the wizard stays.
    Click(wizard, BOTTOM_BTN_NEXT);
    QTRY_VERIFY_WITH_TIMEOUT(mgr->IsOtpWidgetExist(), kWaitMs);
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ARCHIVING_PAGE_SOURCE));
    // The code window belongs to the same manager as the pages. Once the code is accepted the
    // wizard goes on by itself; the test does not press "Next" again.
    QPointer<CMSOtpVerifyWin> code = mgr->GetOtpWidget();
    code->GetCodeField()->setText(QStringLiteral("246810"));
    code->SlotSave();
    // Signed in: the code window closed, the source's cameras listed, on the cameras page.
    QTRY_COMPARE_WITH_TIMEOUT(wizard->CurrentPage(), wizard->GetPage(ARCHIVING_PAGE_CAMERAS), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(code.isNull(), kWaitMs);
    ArchivingCamerasPage *cameras = mgr->GetCamerasPage(nullptr);
    // "All Cameras" and the four cameras of the source. None is ticked for a new task, so the
    // "Next" below is refused.
    QCOMPARE(cameras->GetModel()->rowCount(), 5);
    QVERIFY(mgr->GetDidCode().startsWith(QStringLiteral("did-10.6.0.7")));
    // No camera: said, and the wizard stays.
    Click(wizard, BOTTOM_BTN_NEXT);
    QTRY_COMPARE_WITH_TIMEOUT(MessageText(), StrTable::LoadStr(StrTable::archive_select_one_camera), kWaitMs);
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ARCHIVING_PAGE_CAMERAS));
    CloseMessageBoxes();
    // Row 2 is the second listed camera, with the id 2, which the saved "camIds" shows at the end.
    cameras->SetRowChecked(2, true);
    Click(wizard, BOTTOM_BTN_NEXT);
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ARCHIVING_PAGE_RECORDING));
    Click(wizard, BOTTOM_BTN_NEXT);
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ARCHIVING_PAGE_ADVANCED));
    // A refused save: said, nothing lost, the wizard on its last page.
    QVERIFY(Control(R"({"saveFail": 117})")["success"].asBool());
    // Counted before pressing Finish, so that the refused save can be recognised as exactly one
    // more call. The refusal set above applies to one save: the second Finish succeeds without it
    // being reset.
    int saves = CountOf(CallsOf("SaveTask"));
    Click(wizard, BOTTOM_BTN_FINISH);
    QTRY_COMPARE_WITH_TIMEOUT(CountOf(CallsOf("SaveTask")), saves + 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes(), 1, kWaitMs);
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ARCHIVING_PAGE_ADVANCED));
    QVERIFY(!wizard->IsMasking());
    CloseMessageBoxes();
    // Saved: the wizard closes on the reply, the task arrives only with the push. The reply and
    // the push come on two channels in no promised order: the host holds the push until the
    // wizard has closed.
    QVERIFY(Control(R"({"holdPush": true})")["success"].asBool());
    Click(wizard, BOTTOM_BTN_FINISH);
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), kWaitMs);
    // With the push held back, the reply alone must not add the task to the local list; the list
    // changes only with the push released below.
    QVERIFY(!HasTaskNamed(QStringLiteral("Made by the wizard")));
    QVERIFY(Control(R"({"holdPush": false})")["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(HasTaskNamed(QStringLiteral("Made by the wizard")), kWaitMs);
    const Json::Value saved = CallsOf("SaveTask", 0);
    // The last save in the record is the accepted one. A new task sends "enabled" and no id, and
    // the serial number learned at the sign-in goes along.
    const Json::Value last = saved[saved.size() - 1];
    QCOMPARE(JsonIn(last["params"], "enabled", false), true);
    QCOMPARE(JsonIn(last["params"], "camIds", ""), std::string("2"));
    QCOMPARE(JsonIn(last["params"], "crvSerial", ""), std::string("1890PDN004211"));
    QCOMPARE(JsonIn(last["params"], "recMode", ""), std::string("1,10,2,5,8,9,3,4"));
    QVERIFY(!last["params"].isMember("id"));
    QStringList encrypted;
    for (const Json::Value &name : last["encrypted"])
        encrypted.append(QString::fromStdString(name.asString()));
    QVERIFY(encrypted.contains(QStringLiteral("passwd")));
    QVERIFY(last["clear"].empty());
}

// Whether the editor signs in to the source depends on the task. One-time tasks, tasks of an
// abnormal status and tasks without their storage show the stored cameras, two rows with "All
// Cameras". The others list the source's four cameras, five rows. An unauthorised task still tries
// the sign-in.
void tst_ArchivingPagesSim::editorOpening_data()
{
    QTest::addColumn<int>("taskId");
    QTest::addColumn<bool>("signIn");
    QTest::addColumn<int>("rows");
    // Rows: "All Cameras" and the listed or stored cameras.
    QTest::newRow("unauthorized lists") << 88 << true << 5;
    QTest::newRow("one-time: stored cameras") << 86 << false << 2;
    QTest::newRow("abnormal status: stored cameras") << 89 << false << 2;
    QTest::newRow("storage unavailable: stored cameras") << 94 << false << 2;
    QTest::newRow("disabled lists") << 91 << true << 5;
    QTest::newRow("running lists") << 84 << true << 5;
}

void tst_ArchivingPagesSim::editorOpening()
{
    QFETCH(int, taskId);
    QFETCH(bool, signIn);
    QFETCH(int, rows);
    const int before = CountOf(Calls());
    QPointer<ArchivingEditor> editor = new ArchivingEditor(taskId);
    // A task whose cameras are listed by its source signs in from the editor's construction,
    // masked, before the event loop turns and the window is laid out and painted.
    QCOMPARE(editor->IsMasking(), signIn);
    editor->show();
    ArchivingCamerasPage *cameras = editor->GetPageMgr()->GetCamerasPage(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(cameras->IsListLoaded(), kWaitMs);
    // Counted once the camera list is loaded. A second sign-in for the same opening would be a
    // failure, just as any sign-in for a task that shows its stored cameras.
    QCOMPARE(CountOf(CallsOf("LoginSourceCRV", before)), signIn ? 1 : 0);
    QCOMPARE(cameras->GetModel()->rowCount(), rows);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    QCOMPARE(editor->GetTabs()->count(), 6);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor.isNull());
}

// A scheduled task's General tab shows the whole week of its schedule grid: the information set
// keeps its own height and the schedule the rest, Saturday's row included.
void tst_ArchivingPagesSim::editorGeneralTabShowsTheWholeWeek()
{
    QPointer<ArchivingEditor> editor = new ArchivingEditor(81);
    editor->show();
    ArchivingPageMgr *mgr = editor->GetPageMgr();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    ArchivingGeneralPage *general = mgr->GetGeneralPage(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(general->isVisible() && general->GetSchedule()->isVisible(), kWaitMs);
    // Lets the pending layout requests run, so that the heights compared below are final.
    QApplication::processEvents();
    ArchivingSchedulePicker *grid = general->GetSchedule();
    QVERIFY2(grid->height() >= grid->sizeHint().height(),
             qPrintable(QStringLiteral("%1 < %2").arg(grid->height()).arg(grid->sizeHint().height())));
    // The grid's lower edge, mapped into the page's coordinates, must lie inside the page. The
    // check above only says that the grid is tall enough, not that it is not cut off at the
    // bottom.
    QVERIFY2(grid->mapTo(general, QPoint(0, grid->height())).y() <= general->height(),
             qPrintable(QStringLiteral("grid ends at %1 of %2")
                            .arg(grid->mapTo(general, QPoint(0, grid->height())).y())
                            .arg(general->height())));
    delete editor.data();
}

// Goes through the outcomes of Save in one editor: no change, an invalid field, no camera, a
// direct save, a save with a sign-in first, and a failed sign-in. It ends with the question on
// closing. The steps build on each other: each restores or saves its change so that the next
// starts from a known state.
void tst_ArchivingPagesSim::editorSavePathsAndClose()
{
    QPointer<ArchivingEditor> editor = new ArchivingEditor(84);
    editor->show();
    ArchivingPageMgr *mgr = editor->GetPageMgr();
    // Three things load on their own: the cameras, the shares and the mask's release. A Save
    // before all are done could be refused for a reason other than the one under test.
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetCamerasPage(nullptr)->IsListLoaded(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetStoragePage(nullptr)->GetShareCombo()->count() > 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    int from = CountOf(Calls());
    // No change: said, nothing sent.
    editor->SlotSave();
    QCOMPARE(StatusText(editor->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
    // Invalid, Save from another tab: the field shown on its own tab, focused and named;
    // nothing sent.
    ArchivingGeneralPage *general = mgr->GetGeneralPage(nullptr);
    general->GetNameEdit()->setText(QString());
    // Switching the tab from code is not refused as a click would be, so an invalid general page
    // can be left in order to press Save from another tab.
    editor->GetTabs()->setCurrentWidget(mgr->GetRecordingPage(nullptr));
    editor->SlotSave();
    QCOMPARE(editor->GetTabs()->currentWidget(), static_cast<QWidget *>(general));
    // Asks the window which widget would have the focus, not whether the field has it, so the
    // check also holds while the window is not active.
    QCOMPARE(general->window()->focusWidget(), static_cast<QWidget *>(general->GetNameEdit()));
    QCOMPARE(StatusText(editor->GetBottomBar()), GeneralRefusal());
    QCOMPARE(RefusalShown(editor), StrTable::LoadStr(StrTable::vtry_common_common_name) + QStringLiteral(": ") +
                                       StrTable::LoadStr(StrTable::extlang_fieldblank));
    general->GetNameEdit()->setText(QStringLiteral("Warehouse sync"));
    // No camera, Save from another tab: the Cameras tab shown, the refusal said in its box and
    // in the status line.
    QCOMPARE(editor->GetTabs()->currentWidget(), static_cast<QWidget *>(general));
    // Row 1 is the only camera this task has ticked, so unticking it leaves none.
    mgr->GetCamerasPage(nullptr)->SetRowChecked(1, false);
    editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(MessageText(), StrTable::LoadStr(StrTable::archive_select_one_camera), kWaitMs);
    QCOMPARE(editor->GetTabs()->currentWidget(), static_cast<QWidget *>(mgr->GetCamerasPage(nullptr)));
    QCOMPARE(StatusText(editor->GetBottomBar()), StrTable::LoadStr(StrTable::archive_select_one_camera));
    CloseMessageBoxes();
    mgr->GetCamerasPage(nullptr)->SetRowChecked(1, true);
    // None of the three refused or empty saves may have reached the host.
    QCOMPARE(CountOf(Calls()), from);
    // A change off the source page: saved at once, no sign-in; the list follows the push.
    mgr->GetStoragePage(nullptr)->GetDaysEdit()->setText(QStringLiteral("60"));
    editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(StatusText(editor->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_setting_applied),
                              kWaitMs);
    QCOMPARE(CountOf(CallsOf("LoginSourceCRV", from)), 0);
    QCOMPARE(CountOf(CallsOf("SaveTask", from)), 1);
    QVERIFY(!mgr->IsDirty());
    // "Applied" in the status line comes with the reply to the save, while the stored task changes
    // with the push that follows. Hence the separate wait.
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(GlobalStore::GetArchInfo()->GetTaskJson(84), "dayLimit", ""), std::string("60"),
                              kWaitMs);
    // A changed source page signs in first, then saves.
    from = CountOf(Calls());
    mgr->GetSourcePage(nullptr)->GetHttpsBox()->setChecked(true);
    editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(CountOf(CallsOf("SaveTask", from)), 1, kWaitMs);
    const Json::Value calls = Calls();
    // The first call after the noted count is the sign-in; together with the wait for one
    // "SaveTask" this proves the order of the two.
    QCOMPARE(JsonIn(calls[from], "method", ""), std::string("LoginSourceCRV"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->IsDirty(), kWaitMs);
    // A failed sign-in before the save: the message, unmasked, nothing saved.
    from = CountOf(Calls());
    mgr->GetSourcePage(nullptr)->GetHttpsBox()->setChecked(false);
    QVERIFY(Control(R"({"fail": 464})")["success"].asBool());
    editor->SlotSave();
    // The box appears only after the reply has been handled, so the mask and the missing save can
    // be checked directly after it.
    QTRY_COMPARE_WITH_TIMEOUT(MessageText(), StrTable::LoadStr(StrTable::camera_conn_test_err_auth), kWaitMs);
    QVERIFY(!editor->IsMasking());
    QCOMPARE(CountOf(CallsOf("SaveTask", from)), 0);
    CloseMessageBoxes();
    // Closing with changes asks; No keeps the editor, Yes closes it.
    editor->SlotClose();
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes(), 1, kWaitMs);
    // There is exactly one box open, so the first one found is the question. It is destroyed after
    // its button is pressed, and the second round has to look it up again.
    BorvMsgWidget *box = AnyBox();
    QVERIFY(box);
    QCOMPARE(MessageText(), StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange));
    box->GetButton(MSG_BTN_NO)->click();
    // Runs any deletion that was scheduled, so that the pointer check proves the editor was kept
    // and is not merely waiting to be destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    editor->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT((box = AnyBox()) != nullptr, kWaitMs);
    box->GetButton(MSG_BTN_YES)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor.isNull());
}

// A tab click away from a page that holds an invalid field is refused as a Save is: the
// general status text, the field focused, and its own reason beside it.
void tst_ArchivingPagesSim::editorTabClickRefusals_data()
{
    // The column "change" is a small instruction, "name=" or "days=" and the text for that field,
    // and empty where the stored task is already invalid. The 0 days fail the range of 1 to 1825,
    // and the last row uses task 94, whose share the host does not have.
    QTest::addColumn<int>("taskId");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("shown");
    const QString name = StrTable::LoadStr(StrTable::vtry_common_common_name) + QStringLiteral(": ");
    QTest::newRow("no name") << 84 << 0 << "name=" << name + StrTable::LoadStr(StrTable::extlang_fieldblank);
    QTest::newRow("a name of 33 characters")
        << 84 << 0 << "name=" + QString(33, QLatin1Char('n'))
        << name + QStringLiteral("The maximum length for this field is 32.");
    QTest::newRow("kept for 0 days")
        << 84 << 1 << "days=0"
        << QStringLiteral("Keep the files within (days): Please enter a value between 1 and 1825.");
    QTest::newRow("a share the host no longer has")
        << 94 << 1 << QString()
        << StrTable::LoadStr(StrTable::archive_storage_label) + QStringLiteral(": ") +
               StrTable::LoadStr(StrTable::extlang_fieldblank);
}

void tst_ArchivingPagesSim::editorTabClickRefusals()
{
    QFETCH(int, taskId);
    QFETCH(int, tab);
    QFETCH(QString, change);
    QFETCH(QString, shown);
    QPointer<ArchivingEditor> editor = new ArchivingEditor(taskId);
    editor->show();
    ArchivingPageMgr *mgr = editor->GetPageMgr();
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetStoragePage(nullptr)->GetShareCombo()->count() > 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    BorvTabWidget *tabs = editor->GetTabs();
    // Brings up the tab that holds the field before the field is made invalid, so the click is the
    // first attempt to leave it.
    tabs->setCurrentIndex(tab);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    if (change.startsWith(QLatin1String("name="))) {
        // Both prefixes are five characters long, so mid(5) leaves the field's text, which may be
        // empty.
        mgr->GetGeneralPage(nullptr)->GetNameEdit()->setText(change.mid(5));
    } else if (change.startsWith(QLatin1String("days="))) {
        mgr->GetStoragePage(nullptr)->GetDaysEdit()->setText(change.mid(5));
    }
    // A click on the last tab's button.
    QTabBar *bar = tabs->tabBar();
    // A real mouse click on the tab button goes the way of a user, which can be refused, in
    // contrast to setCurrentIndex(). The last tab is none of the tabs the rows start on.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tabs->count() - 1).center());
    QCOMPARE(tabs->currentIndex(), tab);
    QCOMPARE(StatusText(editor->GetBottomBar()), GeneralRefusal());
    QCOMPARE(RefusalShown(editor), shown);
    QVERIFY(ShownReasonField(editor) && ShownReasonField(editor)->hasFocus());
    delete editor.data();
}

void tst_ArchivingPagesSim::editorReplacedSource_data()
{
    QTest::addColumn<bool>("rangeValid");
    QTest::newRow("archiving proceeds") << true;
    QTest::newRow("archiving restarts") << false;
}

void tst_ArchivingPagesSim::editorReplacedSource()
{
    QFETCH(bool, rangeValid);
    // A task of its own with the source replaced (status 7).
    const int id = rangeValid ? 310 : 311;
    // Copies the stored task 90 under a new id and name. The accepted save changes the task's
    // state on the host, so each row gets its own copy and task 90 remains as it was.
    Json::Value record = GlobalStore::GetArchInfo()->GetTaskJson(90);
    record["id"] = id;
    record["name"] = rangeValid ? "Replaced A" : "Replaced B";
    // The serial number of the server found in place of the old one. The accepted save has to send
    // it as "crvSerial".
    record["diffSerial"] = "1890PDN000777";
    Json::Value body(Json::objectValue);
    body["update"] = record;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/archiving/change"), body)["success"].asBool());
    // The editor reads the task from the local store, so the status has to arrive there with the
    // push before the editor is created.
    QTRY_COMPARE_WITH_TIMEOUT(GlobalStore::GetArchInfo()->GetTaskSts(id), 7, kWaitMs);
    QVERIFY(Control(rangeValid ? R"({"rangeValid": true, "checkFail": 0})" : R"({"rangeValid": false, "checkFail": 0})")["success"].asBool());
    const int from = CountOf(Calls());
    QPointer<ArchivingEditor> editor = new ArchivingEditor(id);
    // Connected before the editor is shown, so the question asked on opening is counted and its
    // window can be taken from the arguments.
    QSignalSpy asked(editor.data(), &ArchivingEditor::SigSerialWinOpened);
    editor->show();
    // On the Source tab, masked until the host has checked the source's recordings.
    QCOMPARE(editor->GetTabs()->currentIndex(), 2);
    QVERIFY(editor->IsMasking());
    QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, kWaitMs);
    QCOMPARE(CountOf(CallsOf("CheckSrcRecording", from)), 1);
    auto *win = asked.at(0).at(0).value<SerialChangedConfirmWin *>();
    QCOMPARE(win->GetMessageLabel()->text(), SerialChangedConfirmWin::MessageText(rangeValid));
    // Cancel: the editor is usable, the task unchanged.
    win->GetButton(BOTTOM_BTN_CANCEL)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetPageMgr()->GetCamerasPage(nullptr)->IsListLoaded(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetPageMgr()->GetStoragePage(nullptr)->GetShareCombo()->count() > 0, kWaitMs);
    // Cancelling only closes the question. The page keeps the refused address, which is why the
    // Save below leads to the same question again.
    QCOMPARE(CountOf(CallsOf("SaveTask", from)), 0);
    // Save asks again while only the replaced address is refused; OK saves with the answer.
    editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 2, kWaitMs);
    win = asked.at(1).at(0).value<SerialChangedConfirmWin *>();
    win->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_COMPARE_WITH_TIMEOUT(CountOf(CallsOf("SaveTask", from)), 1, kWaitMs);
    const Json::Value save = CallsOf("SaveTask", from)[0];
    // The answer sent is the host's own finding from the check, not a choice of the user. The
    // fallback is its opposite, so a missing member fails.
    QCOMPARE(JsonIn(save, "rangeValid", !rangeValid), rangeValid);
    QCOMPARE(JsonIn(save, "crvSerial", ""), std::string("1890PDN000777"));
    QTRY_COMPARE_WITH_TIMEOUT(StatusText(editor->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_setting_applied),
                              kWaitMs);
    // The host took the new server: the task runs again.
    QTRY_COMPARE_WITH_TIMEOUT(GlobalStore::GetArchInfo()->GetTaskSts(id), 0, kWaitMs);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Covers one bandwidth window from loading to deletion: the values shown, the saves that are
// refused locally, one refused by the host, and an accepted one, followed by the push that brings
// the new limit into the store.
void tst_ArchivingPagesSim::bandwidthLoadLegalityAndSave()
{
    auto *app = new BandwidthControlApp(0, nullptr);
    app->InitData(81);
    // The window can be found by its task id as long as it exists, and the last check expects null
    // after its deletion. The instance limit is the largest 32-bit int, so in effect there is
    // none.
    QCOMPARE(BandwidthControlApp::GetBandwidthControlApp(81), app);
    QCOMPARE(BandwidthControlApp::GetMaxInstance(), 2147483647);
    QCOMPARE(app->GetAppTitle(), StrTable::LoadStr(StrTable::archive_bandwidth_control) + QStringLiteral(" - Nightly pull"));
    QCOMPARE(app->GetLimit1()->text(), QStringLiteral("1024"));
    QCOMPARE(app->GetLimit2()->text(), QStringLiteral("256"));
    QVERIFY(!app->IsDirty());
    int from = CountOf(Calls());
    app->SlotSave();
    QCOMPARE(StatusText(app->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
    app->GetLimit1()->setText(QStringLiteral("0"));
    QVERIFY(app->IsDirty());
    app->SlotSave();
    QCOMPARE(StatusText(app->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_forminvalid));
    // The refused limit is focused with its range beside it.
    QCOMPARE(ShownReasonField(app), static_cast<QWidget *>(app->GetLimit1()));
    QVERIFY2(RefusalNamed(app, BorvInvalidField::NameOf(app->GetLimit1())), qPrintable(RefusalShown(app)));
    QCOMPARE(app->focusWidget(), static_cast<QWidget *>(app->GetLimit1()));
    // One above the largest accepted value; with the 0 tried before, both ends of the range are
    // covered without a call to the host.
    app->GetLimit1()->setText(QStringLiteral("1000001"));
    QVERIFY(!app->IsLegal());
    QCOMPARE(CountOf(Calls()), from);
    // A failed save keeps the values dirty.
    app->GetLimit1()->setText(QStringLiteral("2048"));
    QVERIFY(Control(R"({"saveFail": 117})")["success"].asBool());
    app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(MessageText(), StrTable::LoadStr(StrTable::vtry_common_error_system), kWaitMs);
    QVERIFY(app->IsDirty());
    CloseMessageBoxes();
    // Saved: the host took the form (it refuses any other member), the window is clean.
    from = CountOf(Calls());
    app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(StatusText(app->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_setting_applied),
                              kWaitMs);
    const Json::Value save = CallsOf("SaveTask", from)[0];
    QCOMPARE(JsonIn(save, "result", -1), 0);
    // Only the form's members may be sent. Comparing the full sorted list also catches one that is
    // added by mistake.
    QCOMPARE(SortedNames(save["params"]),
             (QStringList{"bandwidthLimit1", "bandwidthLimit2", "bwSchedule", "id"}));
    QCOMPARE(JsonIn(save["params"], "bandwidthLimit1", 0), 2048);
    QVERIFY(!app->IsDirty());
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(GlobalStore::GetArchInfo()->GetTaskJson(81), "bandwidthLimit1", 0), 2048, kWaitMs);
    delete app;
    QVERIFY(!BandwidthControlApp::GetBandwidthControlApp(81));
}

void tst_ArchivingPagesSim::bandwidthMaskedAndClosedByRemoval()
{
    {
        // A deleted task: masked for good; a task without limits reads 0, which is refused.
        BandwidthControlApp app(0, nullptr);
        app.InitData(83);
        QCOMPARE(app.GetLimit1()->text(), QStringLiteral("0"));
        // Limits the task does not have are shown as 0, which is outside the accepted range. The
        // window is thus illegal without being dirty, as nobody has changed anything.
        QVERIFY(!app.IsLegal());
        QVERIFY(!app.IsDirty());
        app.show();
        QVERIFY(app.GetMask());
        QVERIFY(app.GetMask()->isVisible());
        // The mask covers the content also after it is laid out again.
        app.GetContent()->resize(app.GetContent()->size() + QSize(40, 30));
        QCOMPARE(app.GetMask()->size(), app.GetContent()->size());
    }
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/archiving/change"),
                          ParseJsonOk(R"({"update": {"id": 320, "name": "Short lived", "type": 3, "status": 0,
                              "enabled": true, "storageAvailable": true, "bandwidthLimit1": 10, "bandwidthLimit2": 20}})"))
                ["success"].asBool());
    // Waits for the push, because InitData() looks the new task up in the local store.
    QTRY_VERIFY_WITH_TIMEOUT(HasTaskNamed(QStringLiteral("Short lived")), kWaitMs);
    // Made by the window manager, which also closes it.
    QPointer<BandwidthControlApp> app =
        qobject_cast<BandwidthControlApp *>(WindowMgrIf::GetInstance()->CreateApp(nullptr, APP_BANDWIDTH_CONTROL, 0, nullptr));
    QVERIFY(app);
    app->InitData(320);
    app->show();
    QVERIFY(!app->GetMask());
    app->GetLimit2()->setText(QStringLiteral("30"));  // dirty: removal closes without asking
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/archiving/change"), ParseJsonOk(R"({"delete": 320})"))
                ["success"].asBool());
    // The window may be hidden first and destroyed later, so either state counts as closed.
    // isNull() is tested first, which keeps the call on the pointer from being made after the
    // window is gone.
    QTRY_VERIFY_WITH_TIMEOUT(app.isNull() || !app->isVisible(), kWaitMs);
    QCOMPARE(MessageBoxes(), 0);
}

void tst_ArchivingPagesSim::editorSaveSignIn_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("replaced");
    // A source that signs in but is another server (489): the replacement question, then OK.
    QTest::newRow("serial changed, accepted") << "10.0.8.11" << "lab-secret" << true;
    // A source that asks for a code: the code window; cancelling it fails the save.
    QTest::newRow("code asked, cancelled") << "10.6.0.7" << "code-secret" << false;
}

// Saving with a changed source needs a sign-in first, and here it does not simply succeed. Each
// row edits its own copy of a stored task: task 90, whose source was replaced, or the ordinary
// task 84.
void tst_ArchivingPagesSim::editorSaveSignIn()
{
    QFETCH(QString, ip);
    QFETCH(QString, password);
    QFETCH(bool, replaced);
    const int id = replaced ? 330 : 331;
    Json::Value record = GlobalStore::GetArchInfo()->GetTaskJson(replaced ? 90 : 84);
    record["id"] = id;
    record["name"] = replaced ? "Moved source" : "Coded source";
    record["diffSerial"] = "1890PDN000888";
    Json::Value body(Json::objectValue);
    body["update"] = record;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/archiving/change"), body)["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(HasTaskNamed(QString::fromStdString(JsonIn(record, "name", ""))), kWaitMs);
    // Also clears the sign-in error with "fail": 0, so one set by an earlier test cannot decide
    // this one.
    QVERIFY(Control(R"({"rangeValid": false, "checkFail": 0, "fail": 0})")["success"].asBool());
    QPointer<ArchivingEditor> editor = new ArchivingEditor(id);
    QSignalSpy asked(editor.data(), &ArchivingEditor::SigSerialWinOpened);
    editor->show();
    ArchivingPageMgr *mgr = editor->GetPageMgr();
    // The copy of task 90 keeps its replaced status, so its editor opens with the question, which
    // must be out of the way before the pages can be used. The copy of task 84 opens normally.
    if (replaced) {
        // The opening check asks first; cancelled, the editor is usable.
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, kWaitMs);
        asked.at(0).at(0).value<SerialChangedConfirmWin *>()->GetButton(BOTTOM_BTN_CANCEL)->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetCamerasPage(nullptr)->IsListLoaded(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetStoragePage(nullptr)->GetShareCombo()->count() > 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    ArchivingSourcePage *source = mgr->GetSourcePage(nullptr);
    source->GetIpEdit()->setText(ip);
    source->GetPasswordEdit()->setText(password);
    // Taken after the opening has finished, so its own sign-in or check is not counted among the
    // calls of the save.
    const int from = CountOf(Calls());
    editor->SlotSave();
    if (replaced) {
        // No message box: the check and the question follow the 489.
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 2, kWaitMs);
        // A changed serial number is a question and not an error, so no failure text may appear
        // beside the window.
        QCOMPARE(MessageBoxes(), 0);
        QCOMPARE(CountOf(CallsOf("CheckSrcRecording", from)), 1);
        auto *win = asked.at(1).at(0).value<SerialChangedConfirmWin *>();
        QCOMPARE(win->GetMessageLabel()->text(), SerialChangedConfirmWin::MessageText(false));
        win->GetButton(BOTTOM_BTN_OK)->click();
        QTRY_COMPARE_WITH_TIMEOUT(CountOf(CallsOf("SaveTask", from)), 1, kWaitMs);
        const Json::Value save = CallsOf("SaveTask", from)[0];
        QCOMPARE(JsonIn(save, "rangeValid", true), false);
        QCOMPARE(JsonIn(save, "crvSerial", ""), std::string("1890PDN000888"));
        QTRY_COMPARE_WITH_TIMEOUT(StatusText(editor->GetBottomBar()),
                                  StrTable::LoadStr(StrTable::vtry_common_setting_applied), kWaitMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(mgr->IsOtpWidgetExist(), kWaitMs);
        // The mask is lifted while the code window is open, yet the status line still says that
        // saving is under way, since the save is only waiting for the code.
        QVERIFY(!editor->IsMasking());
        QCOMPARE(StatusText(editor->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_common_saving));
        emit mgr->GetOtpWidget()->SigCancelOtp();
        QCOMPARE(StatusText(editor->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_error_system));
        QCOMPARE(CountOf(CallsOf("SaveTask", from)), 0);
        // Only the signal was emitted above, not the button pressed, so the window is closed
        // explicitly before the editor goes away.
        mgr->CloseOtpWidget();
    }
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
