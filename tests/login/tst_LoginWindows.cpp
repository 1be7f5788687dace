// The desktop client's login windows and helper: the session cookie kept protected in the local
// settings, the initial form from the login history, the open-in-new-window dialog, the login
// window serving its panel, and the controller showing the right window after a sign-out.
#include <QApplication>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimeLine>
#include <QtTest>
#include <memory>

#include "StoredLoginHistory.h"
#include "core/DpiUtils.h"
#include "core/StyleSheetRules.h"
#include "desktop/ClientSettings.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "login/CrvSearchThread.h"
#include "login/LoginController.h"
#include "login/connect/ConnectionMgr.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/settings/ClientSettingManager.h"
#include "login/ui/LoginHelperVtryc.h"
#include "login/ui/LoginPanel.h"
#include "login/ui/LoginWindow.h"
#include "login/ui/LoginWindowUtils.h"
#include "login/ui/OpenInNewWinLoginDialog.h"
#include "login/ui/select/ServerSelectionDialog.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvDialogMsgBox.h"

// Receives the certificate question's answer by member name, as the login controller does.
class AnswerTarget : public QObject
{
    Q_OBJECT
public:
    // SlotAccept counts its calls here. The refusing side is a signal, so the test counts that one
    // with a QSignalSpy.
    int accepted = 0;
    int refused = 0;
public slots:
    void SlotAccept() { ++accepted; }
signals:
    // Being a signal without a body, it shows that the answer can be passed on signal to signal as
    // well as signal to slot.
    void SigRefuse();
};

// QtTest runs the private slots in the order declared, all in one process, so the singletons, the
// settings folder and the login history are shared between tests. What one test changes there must
// be put back by init(), cleanup() or a scope guard, or it leaks into the tests after it.
class tst_LoginWindows : public QObject
{
    Q_OBJECT
private slots:
    // QtTest finds these four by name: the first two run once around the whole run, init() and
    // cleanup() around each data row of each test.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A function ending in _data fills the table for the test of the same name, which then runs
    // once per row and fetches the columns by name with QFETCH. A column renamed in one place but
    // not the other fails at run time, not in the compiler.
    void cookieRoundTrip_data();
    void cookieRoundTrip();
    void cookieUnreadable_data();
    void cookieUnreadable();
    void initialForm_data();
    void initialForm();
    void savedPasswordReadBeforeItsUse_data();
    void savedPasswordReadBeforeItsUse();
    void automaticSignInReadsSavedPasswordAtOnce_data();
    void automaticSignInReadsSavedPasswordAtOnce();
    void dialogFormType();
    void dialogCancelThenClose();
    void dialogLoadingText_data();
    void dialogLoadingText();
    void dialogKeepsEveryField();
    void windowServesPanel();
    void windowSearchFillsPanel();
    void windowPaintsNothingUnderThePanel();
    void windowStyleRulesCoverItsWidgets();
    void windowLooksTheSameWithItsRules_data();
    void windowLooksTheSameWithItsRules();
    void errorBoxesShowTheExclamationMark();
    void windowCertificateQuestion_data();
    void windowCertificateQuestion();
    void signOutShowsWindow_data();
    void signOutShowsWindow();

private:
    QString SettingsText() const;
    void CloseBoxes();

    // Holds the settings written during the run. As a member it lives until the test object is
    // destroyed, after cleanupTestCase(), so the managers freed there still have their folder.
    QTemporaryDir m_dir;
};

void tst_LoginWindows::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The paths must be set before any manager is created: QSettings::setPath has no effect on
    // QSettings objects that already exist. Set later, the tests could read and change the
    // settings of the user running them.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_dir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_dir.filePath(QStringLiteral("settings")));
    // On Unix systems this also moves the configuration folder for code that asks QStandardPaths
    // instead of QSettings.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(InitKitTestEnv(false));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    UserSettingMgr::CreateInstance();
    FileDownloadMgr::CreateInstance();
    TaskQueueMgr::CreateInstance();
    ClientSettingManager::CreateInstance();
    HistoryManager::CreateInstance();
    HistoryManager::GetInstance()->Init();
    LoginController::CreateInstance();
    // The start-up makes the search thread before any sign-in window; the server list's search
    // moves onto it and is deleted there.
    CrvSearchThread::CreateInstance();
}

void tst_LoginWindows::cleanupTestCase()
{
    // Freed in the reverse order of their creation, so a manager goes before the ones that were
    // there when it was made. Keep the two lists mirrored when adding one.
    CrvSearchThread::FreeInstance();
    LoginController::FreeInstance();
    HistoryManager::FreeInstance();
    ClientSettingManager::FreeInstance();
    TaskQueueMgr::FreeInstance();
    FileDownloadMgr::FreeInstance();
    UserSettingMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
}

void tst_LoginWindows::init()
{
    // Each row starts with an empty history and in the normal window mode. A failed check returns
    // from the test function at once and skips the lines at its end, so the reset belongs here as
    // well.
    HistoryManager::GetInstance()->DeleteAllHistory();
    GlobalStore::GetGlobalInfo()->SetOpenInNewWinMode(false);
}

void tst_LoginWindows::cleanup()
{
    // The boxes go before the windows: the list walked below is a snapshot, and a box that is the
    // child of a login window would be deleted with it while its pointer was still in the list.
    CloseBoxes();
    // A binding left behind would change the next test: with a UI bound, NotifySignOut() shows no
    // window, as signOutShowsWindow() checks.
    LoginController::GetInstance()->BindLoginUi(nullptr);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Windows made on the stack are gone by now. What is left was made with new, by a test
        // that stopped early or by the controller on a sign-out.
        if (qobject_cast<LoginWindow *>(widget) || qobject_cast<OpenInNewWinLoginDialog *>(widget)) {
            delete widget;
        }
    }
}

void tst_LoginWindows::CloseBoxes()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<BorvDialogMsgBox *>(widget)) {
            box->CloseWithoutDefaultCloseSignal();
        }
    }
    // deleteLater() normally takes effect when control returns to the event loop. Sending the
    // deferred deletes here destroys the closed boxes before the caller goes on. The null receiver
    // means all objects with a pending delete, not just the boxes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Joins the contents of all files under the temporary folder, whatever their names or depth, so a
// search for a text does not depend on where or in which format the settings are stored. A file
// that cannot be opened is left out.
QString tst_LoginWindows::SettingsText() const
{
    QString text;
    QDirIterator files(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) {
            text += QString::fromUtf8(file.readAll());
        }
    }
    return text;
}

void tst_LoginWindows::cookieRoundTrip_data()
{
    QTest::addColumn<QString>("sid");
    QTest::addColumn<QString>("cookie");
    QTest::newRow("both") << "Sess10nIdXyZ-42"
                          << "DualAuthCookieValue77";
    QTest::newRow("no dual-auth cookie") << "OnlyTheSession99"
                                         << "";
    // With both texts empty the update still has to store something readable, and reading it must
    // give two empty texts.
    QTest::newRow("none") << ""
                          << "";
    QTest::newRow("non-ASCII") << QString::fromUtf8("sïd-ünïcode-123") << QString::fromUtf8("cöökie-456");
}

void tst_LoginWindows::cookieRoundTrip()
{
    QFETCH(QString, sid);
    QFETCH(QString, cookie);
    LoginHelperVtryc helper;
    helper.UpdateCookie(sid, cookie);
    // Filled beforehand so that an output the helper leaves untouched is noticed, above all in the
    // rows that expect an empty text.
    QString readSid = QStringLiteral("stale");
    QString readCookie = QStringLiteral("stale");
    helper.FillPreviousCookie(readSid, readCookie);
    QCOMPARE(readSid, sid);
    QCOMPARE(readCookie, cookie);
    // The stored form: one compact object of the two members, neither text readable.
    const QJsonObject stored = QJsonDocument::fromJson(ClientSettings().GetSessionCookie().toUtf8()).object();
    // QJsonObject returns its keys sorted, and capitals come before small letters, so
    // DualAuthCookie is first whatever the order of insertion.
    QCOMPARE(stored.keys(), (QStringList{QStringLiteral("DualAuthCookie"), QStringLiteral("sid")}));
    // QJsonDocument's indented form puts each member on its own line; a text without line breaks
    // is the compact one.
    QVERIFY(!ClientSettings().GetSessionCookie().contains(QLatin1Char('\n')));
    const QString onDisk = SettingsText();
    // Shows that the search looks at the right files. Without it the checks below would also pass
    // on an empty text, for example if the settings were written to another folder.
    QVERIFY(onDisk.contains(QStringLiteral("SessionCookie")));
    // An empty text is contained in any string, so the check would fail for it without reason.
    if (!sid.isEmpty()) {
        QVERIFY(!onDisk.contains(sid));
    }
    if (!cookie.isEmpty()) {
        QVERIFY(!onDisk.contains(cookie));
    }
}

void tst_LoginWindows::cookieUnreadable_data()
{
    QTest::addColumn<QString>("stored");
    // From nothing at all to the right shape with wrong contents. The last row matters most: both
    // members are there, but as plain text that was not protected, and it must be refused rather
    // than handed back as a cookie.
    QTest::newRow("empty setting") << "";
    QTest::newRow("not JSON") << "garbage{";
    QTest::newRow("JSON array") << "[1,2]";
    QTest::newRow("members missing") << "{}";
    QTest::newRow("clear texts") << "{\"sid\":\"plain\",\"DualAuthCookie\":\"plain\"}";
}

void tst_LoginWindows::cookieUnreadable()
{
    QFETCH(QString, stored);
    ClientSettings settings;
    settings.SetSessionCookie(stored);
    // The helper below is given nothing of this object, so the text has to reach the stored
    // settings before it reads them.
    settings.Save();
    QString sid = QStringLiteral("stale");
    QString cookie = QStringLiteral("stale");
    LoginHelperVtryc().FillPreviousCookie(sid, cookie);
    // Unreadable contents must clear both outputs, not leave the old texts in them: a caller would
    // take "stale" for a real cookie.
    QVERIFY(sid.isEmpty());
    QVERIFY(cookie.isEmpty());
}

void tst_LoginWindows::initialForm_data()
{
    QTest::addColumn<QString>("farlink");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("address");
    QTest::newRow("Farlink ID wins") << "myfarlink"
                                     << "10.0.0.2" << 5001 << false << "myfarlink";
    QTest::newRow("host and port") << ""
                                   << "10.0.0.2" << 5001 << true << "10.0.0.2:5001";
    QTest::newRow("host without port") << ""
                                       << "corvale.lan" << 0 << false << "corvale.lan";
}

void tst_LoginWindows::initialForm()
{
    QFETCH(QString, farlink);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, https);
    QFETCH(QString, address);
    BorvLoginInfo info;
    info.SetFarlinkId(farlink);
    info.SetHost(host);
    info.SetPortNumber(port);
    info.SetHttps(https);
    info.SetUserPasswd(QStringLiteral("admin"), QStringLiteral("pw1"));
    HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("Corvale"), info, true);
    LoginFormData form;
    bool pwdSaved = false;
    bool autoLogin = true;
    // Starts as true so that the last check proves the call set it to false.
    bool third = true;
    LoginHelperVtryc().FillInitialLoginInfo(form, pwdSaved, autoLogin, third);
    QCOMPARE(form.address, address);
    QCOMPARE(form.user, QStringLiteral("admin"));
    QCOMPARE(form.https, https);
    QVERIFY(!third);
}

void tst_LoginWindows::savedPasswordReadBeforeItsUse_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("use");
    // The password field's text after the use.
    QTest::addColumn<QString>("after");
    // 17 characters, all ASCII, so 17 bytes in UTF-8 too; the comparison of pictures at the end of
    // the test depends on this.
    const QString saved = QStringLiteral("Office-password-1");
    QTest::newRow("read by the start-up") << saved << false << "read" << saved;
    QTest::newRow("form handed over") << saved << false << "form" << saved;
    QTest::newRow("key typed") << saved << false << "key" << saved + QLatin1Char('x');
    QTest::newRow("Backspace") << saved << false << "backspace" << saved.chopped(1);
    // The selection has to survive the change to the real password. If it were lost, the key would
    // be added to the password instead of replacing it.
    QTest::newRow("all selected, key typed") << saved << false << "select all"
                                             << "x";
    // (The key goes in where the click put the cursor.)
    QTest::newRow("click inside, key typed") << saved << false << "click" << saved;
    QTest::newRow("server selection") << saved << false << "search" << saved;
    // 13 characters but 17 bytes in UTF-8, as ü, ö, ä and ö take two each. A length in bytes and
    // one in characters therefore differ.
    const QString other = QString::fromUtf8("Bürö-pässwörd");
    QTest::newRow("not ASCII, read by the start-up") << other << false << "read" << other;
    QTest::newRow("not ASCII, key typed") << other << false << "key" << other + QLatin1Char('x');
    QTest::newRow("unreadable, read by the start-up") << saved << true << "read"
                                                      << "";
    // The unreadable password is dropped before the key goes in, so the field holds the typed
    // character alone.
    QTest::newRow("unreadable, key typed") << saved << true << "key"
                                           << "x";
}

// The sign-in window shows a saved password by its length until its first frame is up; before
// anything uses the field the password takes the stand-in's place, with the cursor where it was.
// One that proves unreadable leaves the field empty and the login not saved, as at any reading.
void tst_LoginWindows::savedPasswordReadBeforeItsUse()
{
    QFETCH(QString, password);
    QFETCH(bool, damaged);
    QFETCH(QString, use);
    QFETCH(QString, after);
    BorvLoginInfo info;
    info.SetHost(QStringLiteral("10.0.0.2"));
    info.SetPortNumber(5001);
    info.SetUserPasswd(QStringLiteral("admin"), password);
    HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("Corvale"), info, true);
    // The order counts: the commit makes the entry, the damage is done to the newest entry, and
    // the restart afterwards makes the history start from what is stored.
    if (damaged) {
        QVERIFY(StoredLoginHistory::DamageNewestPassword());
    }
    // A fresh start's history: its passwords are not read yet.
    StoredLoginHistory::Restart();
    // Made before the window, so that a message written while the window is built or shown is
    // caught too.
    JournalCapture journal;
    const int flash = QApplication::cursorFlashTime();
    // The flash time belongs to the whole application. The guard puts it back even when a failed
    // check leaves the function early.
    auto restore = qScopeGuard([flash] { QApplication::setCursorFlashTime(flash); });
    // A cursor that does not blink is drawn the same in both pictures.
    QApplication::setCursorFlashTime(0);
    LoginWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LoginPanel *panel = window.GetPanel();
    QLineEdit *field = panel->GetInputPanel()->GetLineEdit(LoginInputPanel::FIELD_PASSWORD);
    QCOMPARE(panel->GetInputPanel()->GetLineEditText(LoginInputPanel::FIELD_HOST),
             QStringLiteral("10.0.0.2:5001"));
    // Holds for the damaged rows as well: the form is on screen, yet the failure is not reported,
    // which shows that the password has not been read so far.
    QVERIFY(!journal.Contains(QStringLiteral("treated as not saved")));
    // Taken before the use, while the field still shows the password by its length; the "read"
    // rows compare it with the picture afterwards.
    const QImage shown = window.grab().toImage();

    if (use == QLatin1String("read")) {
        LoginController::GetInstance()->ReadPendingPassword();
    } else if (use == QLatin1String("form")) {
        // Whoever asks for the form's data must get the password itself, although nobody has
        // touched the field.
        QCOMPARE(panel->GetData().password, after);
    } else if (use == QLatin1String("key")) {
        QTest::keyClick(field, Qt::Key_X);
    } else if (use == QLatin1String("backspace")) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (use == QLatin1String("select all")) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_X);
    } else if (use == QLatin1String("click")) {
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier,
                          QPoint(field->width() / 3, field->height() / 2));
        // Where the click lands depends on the font, so the expected text is worked out from the
        // real cursor position. It has to be strictly inside the text: at either end the row would
        // not show that the cursor kept its place when the password was put in.
        const int at = field->cursorPosition();
        QVERIFY(at > 0 && at < after.size());
        after.insert(at, QLatin1Char('x'));
        QTest::keyClick(field, Qt::Key_X);
    } else {
        QTest::mouseClick(
            qobject_cast<QAbstractButton *>(panel->GetInputPanel()->GetPart(QStringLiteral("search"))),
            Qt::LeftButton);
        ServerSelectionDialog *selection = nullptr;
        // QTRY_VERIFY evaluates its expression again until it is true or time runs out, so the
        // search for the dialog is inside it and leaves the pointer set for the lines below.
        QTRY_VERIFY((selection = window.findChild<ServerSelectionDialog *>()) != nullptr);
        QCOMPARE(field->text(), after);
        selection->close();
    }
    QCOMPARE(field->text(), after);
    QCOMPARE(journal.Contains(QStringLiteral("treated as not saved")), damaged);
    // Starts as the opposite of what is expected, so GetPasswd() has to write it for the
    // comparison to pass.
    bool saved = damaged;
    HistoryManager::GetInstance()->GetPasswd(saved, QString(), QStringLiteral("10.0.0.2"), 5001,
                                             QStringLiteral("admin"));
    QCOMPARE(saved, !damaged);
    // Its first frame looked as with the password itself (a mask character a UTF-8 byte: one a
    // character for an ASCII password).
    if (use == QLatin1String("read")) {
        // For Office-password-1 both pictures have 17 mask characters and must be equal. For the
        // password with umlauts the first has 17 and the second 13, and for a damaged one the
        // field ends up empty, so there the pictures must differ.
        QCOMPARE(window.grab().toImage() == shown, !damaged && password.toUtf8().size() == password.size());
    }
}

void tst_LoginWindows::automaticSignInReadsSavedPasswordAtOnce_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("saved password") << false;
    // Nothing to sign in with, as when none is saved.
    QTest::newRow("unreadable saved password") << true;
}

// With the auto-login option a start's first sign-in window signs in by itself, which needs the
// saved password at once: it is read as the window shows, and one that proves unreadable starts
// no sign-in.
void tst_LoginWindows::automaticSignInReadsSavedPasswordAtOnce()
{
    QFETCH(bool, damaged);
    // No server listens there: the sign-in ends at the connection search.
    QTcpServer closed;
    // Port 0 lets the system choose a free port. Closing the server gives it back, and a
    // connection to a loopback port without a listener is refused quickly instead of waiting for a
    // timeout.
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    BorvLoginInfo info;
    info.SetHost(QStringLiteral("127.0.0.1"));
    info.SetPortNumber(port);
    info.SetUserPasswd(QStringLiteral("admin"), QStringLiteral("Office-password-1"));
    HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("Corvale"), info, true);
    if (damaged) {
        QVERIFY(StoredLoginHistory::DamageNewestPassword());
    }
    // Saved before the controller and the window are made, so that both find the option already
    // on.
    ClientSettings settings;
    settings.SetAutoLogin(true);
    settings.Save();
    // The option is kept in the settings all tests share. Left on after a failed check, it could
    // make a window in a later test sign in by itself.
    auto restore = qScopeGuard([] {
        ClientSettings settings;
        settings.SetAutoLogin(false);
        settings.Save();
    });
    StoredLoginHistory::Restart();
    // A fresh start's controller: only the first window of a process signs in by itself.
    LoginController::FreeInstance();
    LoginController::CreateInstance();
    // Fetched after the exchange, since a pointer to the controller freed above would dangle. The
    // spy has to watch the new one, and from before the window is shown.
    LoginController *controller = LoginController::GetInstance();
    QSignalSpy started(controller, &LoginController::SigUiClickLogin);
    JournalCapture journal;
    LoginWindow window;
    window.show();
    QLineEdit *field = window.GetPanel()->GetInputPanel()->GetLineEdit(LoginInputPanel::FIELD_PASSWORD);
    // Checked straight after show(), with no event loop run by the test in between: the password
    // must be in the field when show() returns, not with a later event.
    QCOMPARE(field->text(), damaged ? QString() : QStringLiteral("Office-password-1"));
    QCOMPARE(journal.Contains(QStringLiteral("treated as not saved")), damaged);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(started.count(), damaged ? 0 : 1);
    // Waits until the sign-in has ended and the connection search has stopped, so that the window
    // on the stack is not destroyed in the middle of it.
    QTRY_VERIFY(controller->GetCurrentState() == LoginController::STATE_IDLE &&
                !controller->GetConnectionMgr()->IsRunning());
    // Counted again after the wait: the sign-in must have started once and not a second time when
    // the first attempt failed.
    QCOMPARE(started.count(), damaged ? 0 : 1);
}

void tst_LoginWindows::dialogFormType()
{
    // Made with new because the dialog deletes itself once closed; on the stack it would be
    // destroyed twice. The QPointer turns null at that moment, which is how the test sees it.
    auto *dialog = new OpenInNewWinLoginDialog();
    QPointer<OpenInNewWinLoginDialog> alive(dialog);
    dialog->ShowNormalLoginDialog(0);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Given 2, the dialog reports the account form and stays open. Given the one-time code form
    // below, it closes and is destroyed.
    dialog->SetFormType(LoginUiBase::FormType(2));
    QCOMPARE(dialog->GetFormType(), LoginUiBase::FORM_ACCOUNT);
    QVERIFY(dialog->isVisible());
    dialog->SetFormType(LoginUiBase::FORM_OTP);
    QTRY_VERIFY(alive.isNull());
    // Destroyed, it released the controller's binding.
    QVERIFY(LoginController::GetInstance()->GetLoginUiBase() == nullptr);
}

void tst_LoginWindows::dialogCancelThenClose()
{
    auto *dialog = new OpenInNewWinLoginDialog();
    QPointer<OpenInNewWinLoginDialog> alive(dialog);
    dialog->ShowNormalLoginDialog(0);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QStringList order;
    // Declared after the list, so it is destroyed first. That ends the connection before the list
    // the lambda writes to is gone.
    QObject context;
    connect(static_cast<UiBaseSignalHelper *>(dialog->GetSignalHelper()), &UiBaseSignalHelper::SigCancelLogin,
            &context, [&] {
                // Looks at the dialog at the moment of the signal: a listener must be told of the
                // cancel while the dialog still exists and is visible. If it closed first, the
                // entry would read "late".
                order << (alive && alive->isVisible() ? QStringLiteral("cancel while open")
                                                      : QStringLiteral("late"));
            });
    QTest::mouseClick(dialog->BottomBar()->GetButton(BOTTOM_BTN_CANCEL), Qt::LeftButton);
    // Compared without waiting, so the signal must come during the click, and exactly once.
    QCOMPARE(order, QStringList{QStringLiteral("cancel while open")});
    QTRY_VERIFY(alive.isNull());
}

void tst_LoginWindows::dialogLoadingText_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    // Each quarter of the animation adds a dot: none at 10 ms, one at 430, two at 860 and three at
    // 1699. The times lie soon after a change or at the very end, where a wrong limit would show.
    QTest::newRow("start") << 10 << "Loading";
    QTest::newRow("second quarter") << 430 << "Loading.";
    QTest::newRow("third quarter") << 860 << "Loading..";
    QTest::newRow("last") << 1699 << "Loading...";
}

void tst_LoginWindows::dialogLoadingText()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    OpenInNewWinLoginDialog dialog;
    dialog.SetLoading(true);
    QCOMPARE(dialog.TimeLine()->state(), QTimeLine::Running);
    // Paused so that real time does not move the animation on between setting the time and reading
    // the text.
    dialog.TimeLine()->setPaused(true);
    dialog.TimeLine()->setCurrentTime(ms);
    QCOMPARE(dialog.GetLoadingText(), text);
    dialog.SetLoading(false);
    QCOMPARE(dialog.TimeLine()->state(), QTimeLine::NotRunning);
    // Stopping leaves the last text as it is; it does not go back to the one without dots.
    QCOMPARE(dialog.GetLoadingText(), text);
}

void tst_LoginWindows::dialogKeepsEveryField()
{
    OpenInNewWinLoginDialog dialog;
    LoginFormData data;
    // The texts all differ, so two fields mixed up on the way in or out fail a comparison.
    data.address = QStringLiteral("a:1");
    data.user = QStringLiteral("u");
    data.password = QStringLiteral("p");
    data.https = true;
    data.otpCode = QStringLiteral("123456");
    data.enableDeviceToken = true;
    data.staySignedIn = true;
    dialog.SetData(data);
    const LoginFormData back = dialog.GetData();
    QCOMPARE(back.address, data.address);
    QCOMPARE(back.user, data.user);
    QCOMPARE(back.password, data.password);
    QCOMPARE(back.otpCode, data.otpCode);
    QVERIFY(back.https && back.enableDeviceToken && back.staySignedIn);
}

void tst_LoginWindows::windowServesPanel()
{
    // Made with new, since the window is destroyed when the controller reports the end of the
    // sign-in.
    auto *window = new LoginWindow();
    QPointer<LoginWindow> alive(window);
    window->ShowNormalLoginDialog(0);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), StrTable::LoadStr(StrTable::vtry_client_app_name));
    // Its panel is the bound login UI.
    QCOMPARE(LoginController::GetInstance()->GetLoginUiBase(),
             static_cast<LoginUiBase *>(window->GetPanel()));
    QCOMPARE(window->size(), window->GetPanel()->size());
    // An error with the window flag opens a box with the detail.
    window->GetPanel()->ShowErrorMessage(QStringLiteral("Login failed."), QStringLiteral("The detail"), true);
    BorvDialogMsgBox *box = nullptr;
    QTRY_VERIFY((box = window->findChild<BorvDialogMsgBox *>()) != nullptr);
    // The box is a child of the window, so it is closed and deleted before the window goes.
    CloseBoxes();
    // The controller's end of the sign-in closes the window.
    emit LoginController::GetInstance()->SigFinished();
    QTRY_VERIFY(alive.isNull());
}

namespace {

QString WholeStyleSheet()
{
    return DpiUtils::LoadQssStyleSheet(QStringLiteral(":/css/BorvStyleSheet.css"));
}

// Uses the class and object names that LoginWindow itself lists. A widget added to the window
// whose rules these lists do not reach makes windowStyleRulesCoverItsWidgets() fail.
QStringList SignInRules(const QString &whole)
{
    return StyleSheetRules::Pick(whole, LoginWindow::StyleClasses(), LoginWindow::StyleNames());
}

}  // namespace

// Every rule of the application style sheet that can select one of the window's widgets is
// among the rules chosen for the window (the client sets only those until its first frame).
void tst_LoginWindows::windowStyleRulesCoverItsWidgets()
{
    const QString whole = WholeStyleSheet();
    const QStringList chosen = SignInRules(whole);
    // The two limits keep the test meaningful. A sheet that failed to load would give no rules and
    // nothing to miss, and a choice of nearly the whole sheet would cover everything without being
    // a choice.
    QVERIFY(chosen.size() > 5);
    QVERIFY(chosen.join(QLatin1Char('\n')).size() < whole.size() / 2);
    LoginWindow window;
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    // findChildren() does not return the window itself, but rules can select it too.
    widgets.prepend(&window);
    for (QWidget *widget : widgets) {
        // The widget and the ancestors a rule may name.
        QSet<QString> classes;
        QSet<QString> names;
        // A selector may name a parent, as in "A B", so the names are collected up to the top. The
        // base classes count as well, because a style sheet's type selector also matches derived
        // classes: a rule for QWidget applies to a QLineEdit.
        for (QWidget *up = widget; up; up = up->parentWidget()) {
            for (const QMetaObject *meta = up->metaObject(); meta; meta = meta->superClass()) {
                classes.insert(QString::fromLatin1(meta->className()));
            }
            names.insert(up->objectName());
        }
        for (const QString &rule : StyleSheetRules::Pick(whole, classes, names)) {
            // The message gives the widget and the rule, which tells what the window's lists of
            // names do not cover.
            QVERIFY2(chosen.contains(rule),
                     qPrintable(QStringLiteral("%1#%2 needs %3")
                                    .arg(QString::fromLatin1(widget->metaObject()->className()),
                                         widget->objectName(), rule)));
        }
    }
}

void tst_LoginWindows::windowLooksTheSameWithItsRules_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("message");
    QTest::newRow("account") << int(LoginUiBase::FORM_ACCOUNT) << false;
    QTest::newRow("account, error shown") << int(LoginUiBase::FORM_ACCOUNT) << true;
    QTest::newRow("one-time code") << int(LoginUiBase::FORM_OTP) << false;
}

// Drawn with the rules chosen for it and then with the whole sheet, the window is the same.
void tst_LoginWindows::windowLooksTheSameWithItsRules()
{
    QFETCH(int, form);
    QFETCH(bool, message);
    const QString whole = WholeStyleSheet();
    const int flash = QApplication::cursorFlashTime();
    // The style sheet is set on the whole application and would change the looks of later tests,
    // so it is cleared on any way out of the function.
    auto restore = qScopeGuard([flash] {
        qApp->setStyleSheet(QString());
        QApplication::setCursorFlashTime(flash);
    });
    // A cursor that does not blink is drawn the same in both pictures.
    QApplication::setCursorFlashTime(0);
    // Set before the window is made, so its layout and first frame come from the chosen rules
    // alone.
    qApp->setStyleSheet(SignInRules(whole).join(QLatin1Char('\n')));
    LoginWindow window;
    window.GetPanel()->SetFormType(LoginUiBase::FormType(form));
    if (message) {
        // With the flag false the message is shown without a box, so that it is part of the
        // picture.
        window.GetPanel()->ShowErrorMessage(QStringLiteral("Login failed."), QString(), false);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage chosen = window.grab().toImage();
    // Qt restyles existing widgets when the application's sheet changes, so the same window can be
    // drawn again without being rebuilt.
    qApp->setStyleSheet(whole);
    const QImage again = window.grab().toImage();
    QCOMPARE(again.size(), chosen.size());
    QVERIFY(again == chosen);
    // And differs from Qt's own style: the pictures show the sheet.
    qApp->setStyleSheet(QString());
    QVERIFY(window.grab().toImage() != chosen);
}

namespace {
// Counts the paint events of one widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    // Returning false lets the event go on to the widget, which is painted as usual while being
    // counted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};
}  // namespace

// The panel covers the whole window and paints all of it: a frame of the window paints the
// panel alone, not the window's background under it first.
void tst_LoginWindows::windowPaintsNothingUnderThePanel()
{
    LoginWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The condition for the rest: a strip of window left uncovered by the panel would have to be
    // painted by the window itself.
    QCOMPARE(window.GetPanel()->geometry(), window.rect());
    PaintCounter windowPaints;
    PaintCounter panelPaints;
    // Installed once the window is up, so the first frame is not counted. Each counter sees one
    // widget, which keeps the two numbers apart.
    window.installEventFilter(&windowPaints);
    window.GetPanel()->installEventFilter(&panelPaints);
    // The whole window marked for a paint: its next frame.
    window.update();
    QTRY_COMPARE(panelPaints.paints, 1);
    // Qt leaves out the parts of a parent that opaque children cover. If the panel stopped
    // declaring itself opaque, the window would be painted under it and this would be 1.
    QCOMPARE(windowPaints.paints, 0);
}

void tst_LoginWindows::windowSearchFillsPanel()
{
    LoginWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(qobject_cast<QAbstractButton *>(
                          window.GetPanel()->GetInputPanel()->GetPart(QStringLiteral("search"))),
                      Qt::LeftButton);
    ServerSelectionDialog *selection = nullptr;
    QTRY_VERIFY((selection = window.findChild<ServerSelectionDialog *>()) != nullptr);
    emit selection->SigCrvSelected(QStringLiteral("10.9.8.7"), 5001, QStringLiteral("operator"),
                                   QStringLiteral("pw"), false, true);
    // Read directly after the signal: the panel has to be filled during the emit.
    QCOMPARE(window.GetPanel()->GetData().address, QStringLiteral("10.9.8.7:5001"));
    QCOMPARE(window.GetPanel()->GetData().user, QStringLiteral("operator"));
    selection->close();
}

void tst_LoginWindows::windowCertificateQuestion_data()
{
    QTest::addColumn<bool>("proceed");
    QTest::newRow("continue") << true;
    QTest::newRow("cancel") << false;
}

void tst_LoginWindows::windowCertificateQuestion()
{
    QFETCH(bool, proceed);
    LoginWindow window;
    window.show();
    AnswerTarget target;
    QSignalSpy refused(&target, &AnswerTarget::SigRefuse);
    // The leading 1 and 2 are what Qt's SLOT() and SIGNAL() macros put before a member's name. The
    // connection is made from these texts at run time, so renaming a member of AnswerTarget breaks
    // it without a compiler error.
    window.SlotShowSslErrorMsg(&target, QStringLiteral("1SlotAccept()"), QStringLiteral("2SigRefuse()"));
    BorvDialogMsgBox *box = nullptr;
    QTRY_VERIFY((box = window.findChild<BorvDialogMsgBox *>()) != nullptr);
    QVERIFY(box->isVisible());
    if (proceed) {
        emit box->SigContinueClicked();
    } else {
        emit box->SigCancelClicked();
    }
    // Both counts are checked in each row: the chosen answer arrives once and the other one not at
    // all.
    QCOMPARE(target.accepted, proceed ? 1 : 0);
    QCOMPARE(refused.count(), proceed ? 0 : 1);
}

void tst_LoginWindows::signOutShowsWindow_data()
{
    QTest::addColumn<bool>("newWindowMode");
    QTest::newRow("login window") << false;
    QTest::newRow("open in new window") << true;
}

void tst_LoginWindows::signOutShowsWindow()
{
    QFETCH(bool, newWindowMode);
    // Takes the place of the client's main window, which must disappear on a sign-out.
    FakeMainDialog main({QRect(0, 0, 1024, 768)}, 40);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    GlobalStore::GetGlobalInfo()->SetOpenInNewWinMode(newWindowMode);
    LoginController *controller = LoginController::GetInstance();
    // The results are checked without waiting, so hiding the main window and showing the login UI
    // must both be done when the call returns.
    controller->NotifySignOut();
    QVERIFY(!main.isVisible());
    LoginUiBase *ui = controller->GetLoginUiBase();
    QVERIFY(ui);
    // The bound UI is not always the window: LoginWindow binds its panel, while the dialog is the
    // UI itself. The cast goes across from the interface to the widget, and window() then climbs
    // to the top-level one, which for the dialog is the dialog.
    QWidget *shown = dynamic_cast<QWidget *>(ui)->window();
    QVERIFY(shown->isVisible());
    if (newWindowMode) {
        QVERIFY(qobject_cast<OpenInNewWinLoginDialog *>(shown));
    } else {
        QVERIFY(qobject_cast<LoginWindow *>(shown));
    }
    // With a UI bound, a second request shows nothing more.
    const int windows = QApplication::topLevelWidgets().size();
    // The number of top-level widgets stays the same, so the second request neither opened another
    // window nor replaced the bound one with an additional one.
    controller->NotifySignOut();
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    GlobalStore::GetGlobalInfo()->SetOpenInNewWinMode(false);
}

// An error box is no question: it shows the exclamation mark; the certificate question keeps
// the question mark.
void tst_LoginWindows::errorBoxesShowTheExclamationMark()
{
    // Made without a parent, so no window would delete it; the test closes each box itself, and
    // cleanup() closes one left open by a failed check.
    BorvDialogMsgBox *error =
        LoginWindowUtils::ShowErrorBox(nullptr, QStringLiteral("The server cannot be reached."));
    QCOMPARE(error->GetMsgWidget()->GetIconType(), ICON_TYPE_EXCLAMATION);
    error->CloseWithoutDefaultCloseSignal();
    BorvDialogMsgBox *question = LoginWindowUtils::ShowSslErrorBox(nullptr, nullptr, QString(), QString());
    QCOMPARE(question->GetMsgWidget()->GetIconType(), ICON_TYPE_QUESTION);
    question->CloseWithoutDefaultCloseSignal();
}

// Creates the QApplication the widgets need and runs the test object. The moc file is included
// below because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(tst_LoginWindows)
#include "tst_LoginWindows.moc"
