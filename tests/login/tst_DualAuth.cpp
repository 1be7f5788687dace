// The dual-authentication step of a sign-in against the simulator: the choice the panel sends
// (default or supervisor-authorised, the password only encrypted), the cookie on every later
// request, a refused supervisor, invalid input sending nothing, cancel and the frames' close
// buttons going on once with the default profile, and a reply without the cookie.

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "TestLoginHelper.h"
#include "TestLoginUi.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "login/LoginController.h"
#include "login/dualauth/DualAuthDialog.h"
#include "login/dualauth/DualAuthInitHelper.h"
#include "login/dualauth/DualAuthPanel.h"
#include "login/dualauth/DualAuthWin.h"
#include "login/history/HistoryManager.h"
#include "login/session/SessionKeyMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvDialogMsgBox.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;

namespace {
// Goes with the account "operator" in the simulator. One test searches the journal for this text,
// so it must not be something that ordinary log lines contain.
const char kSupervisorPassword[] = "operator-pass";

// Reads the complete text, not the shown one, which may be shortened to fit. An empty result means
// that the panel has reported nothing yet.
QString StatusText(DualAuthPanel *panel)
{
    return panel->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}
}  // namespace

// Each test signs in through a TestLoginUi until the controller pauses for the dual-authentication
// choice, then builds its own DualAuthInitHelper and a panel, dialog or window on it. The outcome
// is read from three places: the controller's state and signals, the widgets, and the simulator's
// record of the requests it received. The simulator and the singletons live for the whole run, so
// init() and cleanup() bring them back to a known state around each test and data row.
class tst_DualAuth : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void choiceReachesServerAndController_data();
    void choiceReachesServerAndController();
    void refusedSupervisorCanRetry_data();
    void refusedSupervisorCanRetry();
    void invalidInputSendsNothing();
    void closingGoesOnOnceWithDefault_data();
    void closingGoesOnOnceWithDefault();
    void replyWithoutCookieFails_data();
    void replyWithoutCookieFails();

private:
    LoginController *Login() { return LoginController::GetInstance(); }
    // Signs in as admin up to the dual-authentication pause.
    bool SignInToPause(TestLoginUi &ui);
    // An array with one entry per profile request the simulator received, refused ones included,
    // in order of arrival.
    Json::Value ProfileCalls() { return m_sim.Control("GET", QStringLiteral("/__sim/dual_auth"))["data"]; }
    Json::Value LoginInfos() { return m_sim.Control("GET", QStringLiteral("/__sim/login_info"))["data"]; }

    SimServer m_sim;
    QTemporaryDir m_dir;
};

void tst_DualAuth::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The settings and configuration paths are moved into the temporary directory before the kit
    // and the managers are created, so that none of them reads or writes the user's own files.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_dir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_dir.filePath(QStringLiteral("settings")));
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(InitKitTestEnv(false));
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    UserSettingMgr::CreateInstance();
    FileDownloadMgr::CreateInstance();
    TaskQueueMgr::CreateInstance();
    HistoryManager::CreateInstance();
    HistoryManager::GetInstance()->Init();
    LoginController::CreateInstance();
    Login()->SetLoginHelper(new TestLoginHelper());
}

void tst_DualAuth::cleanupTestCase()
{
    // The singletons are freed in the reverse order of their creation, and the simulator stops
    // last, so a request sent while they shut down still has a server to go to.
    LoginController::FreeInstance();
    HistoryManager::FreeInstance();
    TaskQueueMgr::FreeInstance();
    FileDownloadMgr::FreeInstance();
    UserSettingMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_DualAuth::init()
{
    // Clears the requests recorded for the previous test; the tests compare exact counts, such as
    // one profile call.
    QVERIFY(m_sim.Reset());
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    Json::Value session;
    // Makes the simulator's session ask for the dual-authentication step, which is what the
    // sign-in pauses for. It has to be set after the reset and before the sign-in.
    session["SHOW_DUAL_AUTH_LOGIN_DIALOG"] = true;
    m_sim.Control("POST", QStringLiteral("/__sim/session"), session);
}

void tst_DualAuth::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<BorvDialogMsgBox *>(widget))
            box->CloseWithoutDefaultCloseSignal();
    }
    // cleanup() also runs after a failed check, so a sign-in may still be under way. Cancelling
    // does not finish at once, hence the wait for the idle state before the session is touched.
    if (Login()->GetCurrentState() != LoginController::STATE_IDLE) {
        emit Login()->SigUiCancelLogin();
        QTRY_COMPARE_WITH_TIMEOUT(Login()->GetCurrentState(), int(LoginController::STATE_IDLE), kWaitMs);
    }
    // The TestLoginUi is a local of the test function, so no binding to it may last into the next
    // test.
    Login()->BindLoginUi(nullptr);
    SessionKeyMgr *session = Login()->GetSessionKeyMgr();
    if (session->IsSessionValid()) {
        // The session ends when the server's reply comes in, so its state is polled. The key is
        // emptied after that, since the logout request still needs it.
        session->KillSession(nullptr, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!session->IsSessionValid(), kWaitMs);
    }
    session->SetSessionkey(QString(), QString(), false);
    GlobalStore::Reset();
}

// Returns false when the pause is not reached in time. The ui counts the controller's requests for
// a panel and the test makes the panel itself; because the count must be exactly 1, each sign-in
// needs a new ui. The ui must live as long as the sign-in goes on.
bool tst_DualAuth::SignInToPause(TestLoginUi &ui)
{
    ui.form.address = QStringLiteral("127.0.0.1:%1").arg(m_sim.Port());
    ui.form.user = QStringLiteral("admin");
    ui.form.password = QStringLiteral("admin");
    ui.ClickLogin();
    return QTest::qWaitFor([&] { return ui.dualAuthPanels == 1; }, kWaitMs);
}

void tst_DualAuth::choiceReachesServerAndController_data()
{
    QTest::addColumn<bool>("dual");
    QTest::addColumn<QString>("typedAccount");  // typed into the supervisor field first
    QTest::addColumn<int>("timeIndex");
    QTest::addColumn<int>("minutes");

    QTest::newRow("default profile") << false << "" << 2 << 60;
    // The supervisor's fields are filled in and then the default is chosen, so this row shows that
    // typed credentials do not go out with a default choice.
    QTest::newRow("default after typing a supervisor") << false << "operator" << 2 << 60;
    QTest::newRow("dual profile for an hour") << true << "operator" << 2 << 60;
    // The minutes are the data of the chosen time entry: index 0 gives -1, for no limit before
    // logout, index 2 gives 60 and index 5 gives 1440. They are compared in the dual rows alone.
    QTest::newRow("dual profile until logout") << true << "operator" << 0 << -1;
    QTest::newRow("dual profile for a day") << true << "operator" << 5 << 1440;
}
void tst_DualAuth::choiceReachesServerAndController()
{
    QFETCH(bool, dual);
    QFETCH(QString, typedAccount);
    QFETCH(int, timeIndex);
    QFETCH(int, minutes);

    TestLoginUi ui;
    JournalCapture journal;
    QVERIFY(SignInToPause(ui));
    // The panel works through the helper, so the helper is declared first: locals are destroyed in
    // reverse order, and the panel goes before it.
    DualAuthInitHelper helper(nullptr);
    DualAuthPanel panel(nullptr, &helper);
    QVERIFY(panel.GetDefaultRadio()->isChecked());
    QVERIFY(panel.GetCredentialWidget()->isHidden());
    QCOMPARE(panel.GetTimeCombo()->currentData().toInt(), 60);
    // The profile names come from the session: id 2 is the spectator, the dual one is named.
    QVERIFY(panel.GetDefaultRadio()->text().startsWith(QStringLiteral("All-Object Spectator (")));
    QVERIFY(panel.GetDualRadio()->text().startsWith(QStringLiteral("Night Shift Operator (")));

    // The dual profile is selected in the default rows too, because its fields have to be shown
    // and filled before the choice is switched back.
    panel.GetDualRadio()->setChecked(true);
    QVERIFY(!panel.GetCredentialWidget()->isHidden());
    panel.GetAccountEdit()->setText(typedAccount);
    panel.GetPasswordEdit()->setText(QLatin1String(kSupervisorPassword));
    panel.GetTimeCombo()->setCurrentIndex(timeIndex);
    if (!dual)
        panel.GetDefaultRadio()->setChecked(true);
    // For a dual row this asks that the fields are not hidden (false != true), for a default row
    // that they are (true != false).
    QVERIFY(panel.GetCredentialWidget()->isHidden() != dual);

    QSignalSpy closed(&panel, &DualAuthPanel::SigClose);
    QSignalSpy done(Login(), &LoginController::SigLoginCrtlSignInDone);
    panel.GetBottomBar()->GetButton(BOTTOM_BTN_OK)->click();
    // The signal marks the end of the whole sign-in, not just of the profile request. If it does
    // not come, the message shows what the simulator received.
    QVERIFY2(done.wait(kWaitMs), VTRYJson::Write(ProfileCalls(), true).c_str());
    QCOMPARE(closed.count(), 1);
    QVERIFY(panel.IsProfileSet());

    const Json::Value calls = ProfileCalls();
    QCOMPARE(calls.size(), 1u);
    QCOMPARE(calls[0]["profile"].asString(), std::string(dual ? "dual-auth" : "default"));
    // The name must be absent for the default profile, even in the row where "operator" was typed.
    QCOMPARE(calls[0]["username"].isNull(), !dual);
    QVERIFY(!calls[0]["password_in_clear"].asBool());
    QCOMPARE(calls[0]["password_encrypted"].asBool(), dual);

    // Every request after the choice carries the cookie the server set.
    const QString cookie = GlobalStore::GetGlobalInfo()->GetConnectionInfo().session.dualAuthCookie;
    // The length is checked before the cookie is used below: a missing cookie in a log entry reads
    // as an empty string, so an empty value here would match requests that carry none.
    QCOMPARE(cookie.size(), 32);
    int after = 0;
    bool seen = false;
    for (const Json::Value &entry : m_sim.Log()) {
        // The choice itself goes out before the server has set the cookie, so it just marks the
        // place in the log from which the cookie is required.
        if (entry["api"].asString() == "BORV.Vantory.DualAuth") {
            seen = true;
            continue;
        }
        // Skips what came before the choice, and later entries that name no API or lie outside
        // /webapi/.
        if (!seen || entry["api"].isNull() || entry["path"].asString().find("/webapi/") == std::string::npos)
            continue;
        ++after;
        QCOMPARE(QString::fromStdString(entry["cookies"]["vnt_dual_auth"].asString()), cookie);
    }
    // Without this the loop would also pass if it had compared nothing.
    QVERIFY(after > 0);

    // Only a supervisor-authorised choice is announced with its supervisor and time.
    QTRY_VERIFY_WITH_TIMEOUT(!LoginInfos().empty(), kWaitMs);
    // The first announcement may be followed by another, so the test lets the running requests
    // finish before it counts them.
    QVERIFY(WebApiIdle::Wait());
    const Json::Value infos = LoginInfos();
    // A dual choice gives two entries, the first with the supervisor and the time, the last
    // without. A default choice gives one, which is then the last as well.
    QCOMPARE(infos.size(), dual ? 2u : 1u);
    if (dual) {
        QCOMPARE(infos[0]["dual_auth_supervisor"].asString(), std::string("operator"));
        QCOMPARE(infos[0]["timeout"].asInt(), minutes);
    }
    QVERIFY(!infos[infos.size() - 1].isMember("dual_auth_supervisor"));
    // The capture began before the sign-in, so the search covers the log of the whole sequence.
    const QString log = journal.Lines().join(QLatin1Char('\n'));
    QVERIFY(!log.contains(QLatin1String(kSupervisorPassword)));
    QVERIFY(!log.contains(cookie));
}

void tst_DualAuth::refusedSupervisorCanRetry_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "operator"
                                    << "wrong";
    QTest::newRow("not a supervisor") << "viewer"
                                      << "viewer-pass";
    QTest::newRow("no such account") << "nobody"
                                     << "x";
}
void tst_DualAuth::refusedSupervisorCanRetry()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    TestLoginUi ui;
    QVERIFY(SignInToPause(ui));
    DualAuthInitHelper helper(nullptr);
    // The dialog is made on the heap because it deletes itself after closing. The guard turns null
    // at that moment, which lets the test tell an open dialog from a deleted one.
    DualAuthDialog *dialog = new DualAuthDialog(nullptr, &helper);
    QPointer<DualAuthDialog> guard(dialog);
    dialog->show();
    DualAuthPanel *panel = dialog->GetPanel();
    panel->GetDualRadio()->setChecked(true);
    panel->GetAccountEdit()->setText(account);
    panel->GetPasswordEdit()->setText(password);
    panel->GetBottomBar()->GetButton(BOTTOM_BTN_OK)->click();
    // The mask has to be up as soon as click() returns, before any reply can be handled, so that
    // the form cannot be sent twice. It goes away again with the refusal.
    QVERIFY(dialog->GetMask()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!StatusText(panel).isEmpty(), kWaitMs);
    QVERIFY(!dialog->GetMask()->isVisible());
    // The title shows inside the dialog, and the server's reason is read whole: wrapped, not cut.
    QVERIFY(dialog->GetTitleLabel()->isVisible());
    QCOMPARE(dialog->GetTitleLabel()->text(), StrTable::LoadStr(StrTable::dual_auth_dual_auth));
    BorvElideLabel *status = panel->GetBottomBar()->GetStatusWidget()->GetTextLabel();
    // Lets the layout settle after the status text has changed; the sizes read below would
    // otherwise be the old ones.
    QCoreApplication::processEvents();
    QCOMPARE(status->text(), status->GetCompleteText());
    // Asks how tall the wrapped text is at the label's present width. If it needs 40 px and the
    // label has 20, the second line is cut off and the check fails.
    QVERIFY2(status->heightForWidth(status->width()) <= status->height(),
             qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                            .arg(status->GetCompleteText())
                            .arg(status->heightForWidth(status->width()))
                            .arg(status->height())));
    QVERIFY(!panel->IsProfileSet());
    QVERIFY(guard);
    // A refusal leaves the controller at the pause, which is what makes the second attempt below
    // possible within the same sign-in.
    QCOMPARE(Login()->GetCurrentState(), int(LoginController::STATE_SESSION_DATA));

    QSignalSpy done(Login(), &LoginController::SigLoginCrtlSignInDone);
    panel->GetAccountEdit()->setText(QStringLiteral("operator"));
    panel->GetPasswordEdit()->setText(QLatin1String(kSupervisorPassword));
    panel->GetBottomBar()->GetButton(BOTTOM_BTN_OK)->click();
    QVERIFY(done.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitMs);  // closed and deleted
    const Json::Value calls = ProfileCalls();
    QCOMPARE(calls.size(), 2u);
    // The refused attempt and the accepted one both reach the server: the first has a result other
    // than 0, the second has 0.
    QVERIFY(calls[0]["result"].asInt() != 0);
    QCOMPARE(calls[1]["result"].asInt(), 0);
}

void tst_DualAuth::invalidInputSendsNothing()
{
    TestLoginUi ui;
    QVERIFY(SignInToPause(ui));
    DualAuthInitHelper helper(nullptr);
    DualAuthPanel panel(nullptr, &helper);
    QSignalSpy sent(&panel, &DualAuthPanel::SigSetProfile);
    panel.GetDualRadio()->setChecked(true);
    // The account field is still empty here, and that alone makes the input invalid.
    panel.GetPasswordEdit()->setText(QStringLiteral("pw"));
    panel.GetBottomBar()->GetButton(BOTTOM_BTN_OK)->click();
    QCOMPARE(sent.count(), 0);
    // Nothing may be under way in the helper either: a pending request would block or confuse the
    // valid attempt that follows.
    QVERIFY(!helper.IsRequestPending());
    QCOMPARE(StatusText(&panel), StrTable::LoadStr(StrTable::vtry_common_forminvalid));
    // An empty password is accepted.
    panel.GetAccountEdit()->setText(QStringLiteral("operator"));
    panel.GetPasswordEdit()->clear();
    panel.GetBottomBar()->GetButton(BOTTOM_BTN_OK)->click();
    QCOMPARE(sent.count(), 1);
    // The request is sent asynchronously, so its arrival is polled for. The test does not wait for
    // the sign-in to end; cleanup() brings the controller back to idle.
    QTRY_COMPARE_WITH_TIMEOUT(ProfileCalls().size(), 1u, kWaitMs);
}

void tst_DualAuth::closingGoesOnOnceWithDefault_data()
{
    QTest::addColumn<QString>("how");
    // The first word chooses the frame and the last word the way it is closed; the test reads both
    // out of this text.
    QTest::newRow("dialog Cancel") << "dialog cancel";
    QTest::newRow("dialog closed") << "dialog close";
    QTest::newRow("dialog Escape") << "dialog escape";
    QTest::newRow("window Cancel") << "window cancel";
    QTest::newRow("window close button") << "window close";
}
void tst_DualAuth::closingGoesOnOnceWithDefault()
{
    QFETCH(QString, how);
    TestLoginUi ui;
    QVERIFY(SignInToPause(ui));
    DualAuthInitHelper helper(nullptr);
    QSignalSpy done(Login(), &LoginController::SigLoginCrtlSignInDone);
    // A frame may delete itself on closing. The pointer turns null then, so the delete further
    // down applies just to a frame that is still there.
    QPointer<QWidget> frame;
    if (how.startsWith(QLatin1String("dialog"))) {
        auto *dialog = new DualAuthDialog(nullptr, &helper);
        frame = dialog;
        dialog->show();
        if (how.endsWith(QLatin1String("cancel")))
            dialog->GetPanel()->GetBottomBar()->GetButton(BOTTOM_BTN_CANCEL)->click();
        else if (how.endsWith(QLatin1String("escape")))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
    } else {
        auto *window = new DualAuthWin(&helper);
        frame = window;
        window->show();
        // The header's close button is stood in for by the signal that it leads to, so no mouse
        // position is needed.
        if (how.endsWith(QLatin1String("cancel")))
            window->GetPanel()->GetBottomBar()->GetButton(BOTTOM_BTN_CANCEL)->click();
        else
            emit window->SigCloseClicked();
    }
    // Closing the frame does not cancel the sign-in: it has to run to its normal end with the
    // default profile.
    QVERIFY(done.wait(kWaitMs));
    if (frame)
        delete frame.data();
    // A second profile request could still be on its way when the sign-in is done. Waiting for
    // idle first makes the count of one below mean that the choice was sent once.
    QVERIFY(WebApiIdle::Wait());
    const Json::Value calls = ProfileCalls();
    QCOMPARE(calls.size(), 1u);
    QCOMPARE(calls[0]["profile"].asString(), std::string("default"));
    QCOMPARE(LoginInfos().size(), 1u);
    QVERIFY(!LoginInfos()[0].isMember("dual_auth_supervisor"));
}

void tst_DualAuth::replyWithoutCookieFails_data()
{
    QTest::addColumn<bool>("frameOpen");
    QTest::newRow("shown in the panel") << true;
    QTest::newRow("frame closed: the sign-in ends with the message") << false;
}
void tst_DualAuth::replyWithoutCookieFails()
{
    QFETCH(bool, frameOpen);
    Json::Value off;
    off["cookie"] = false;
    // Tells the simulator to leave the cookie out of its reply to the choice. It must be set
    // before the choice is sent, and after the reset in init().
    m_sim.Control("POST", QStringLiteral("/__sim/dual_auth"), off);
    TestLoginUi ui;
    QVERIFY(SignInToPause(ui));
    JournalCapture journal;
    // The panel is on the heap and is deleted at the end of the test, while the helper it points
    // to still exists.
    DualAuthInitHelper helper(nullptr);
    auto *panel = new DualAuthPanel(nullptr, &helper);
    QSignalSpy closed(panel, &DualAuthPanel::SigClose);
    if (frameOpen) {
        // With the panel open, the failure is shown in it, and the sign-in stays at the pause for
        // another attempt.
        panel->GetBottomBar()->GetButton(BOTTOM_BTN_OK)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!StatusText(panel).isEmpty(), kWaitMs);
        QVERIFY(!panel->IsProfileSet());
        QCOMPARE(closed.count(), 0);
        QCOMPARE(Login()->GetCurrentState(), int(LoginController::STATE_SESSION_DATA));
    } else {
        // Cancel closes the panel at once and the default choice goes on without it. With no panel
        // left to show the failure, the message goes to the login ui and the sign-in ends in the
        // idle state.
        panel->GetBottomBar()->GetButton(BOTTOM_BTN_CANCEL)->click();
        QCOMPARE(closed.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(ui.errorMessages.size(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Login()->GetCurrentState(), int(LoginController::STATE_IDLE), kWaitMs);
    }
    // The missing cookie has to be logged in both cases, wherever the message is shown.
    QVERIFY(journal.Contains(QStringLiteral("DualAuthCookie is empty")));
    delete panel;
}

QTEST_MAIN(tst_DualAuth)
#include "tst_DualAuth.moc"
