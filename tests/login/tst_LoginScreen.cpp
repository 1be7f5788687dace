// The local display's full-screen login (a recorder's own screen; the local model is forced to
// a recorder's here): the code form, Enter in the fields, the form types, messages while the
// form is hidden, the recorder's own address, the focus, a second show not doubling the
// sign-in, the certificate question, and the controller choosing it for a recorder.
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "desktop/UserSettingMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "login/LoginController.h"
#include "login/history/HistoryManager.h"
#include "login/settings/ClientSettingManager.h"
#include "login/standin/LocalDevice.h"
#include "login/ui/LoginScreen.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/keyboard/BorvKbdLineEdit.h"
#include "widget/window/BorvDialogMsgBox.h"

// Drives a shown LoginScreen through its named parts and through the LoginUiBase calls a
// controller would make, then checks what the parts show and which signals leave the screen. The
// singletons are created once for the whole run, while init gives each test a new screen. Showing
// a screen binds it to the LoginController, so init unbinds it again and a start signal reaches
// only the test's QSignalSpy. A test that shows a screen itself has to repeat that unbinding.
class tst_LoginScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void codeForm_data();
    void codeForm();
    void codeFieldTakesDigitsOnly();
    void enterStarts_data();
    void enterStarts();
    void sameFormTypeKeepsCode();
    void messagesWhileFormHidden();
    void addressIsTheRecorder();
    void knownUserFocusesPassword();
    void secondShowStartsOnce();
    void loadingEndKeepsMessage();
    void certificateQuestionShown();

private:
    QWidget *Part(const char *role) const { return m_screen->GetPart(QLatin1String(role)); }
    // Gives null when the part is not a QLineEdit. The tests use the result unchecked, so pass
    // only the roles of line edits, such as "user", "password" or "otp".
    QLineEdit *Field(const char *role) const { return qobject_cast<QLineEdit *>(Part(role)); }

    LoginScreen *m_screen = nullptr;
    // Removed from disk when the test object is destroyed, which is after cleanupTestCase has
    // freed the managers that may still write settings.
    QTemporaryDir m_settingsDir;
};

void tst_LoginScreen::initTestCase()
{
    // The settings (login history, cookies) of this program alone, never the user's own.
    QVERIFY(m_settingsDir.isValid());
    // QSettings::setPath has no effect on QSettings objects that already exist, so both formats
    // are redirected before any manager is created.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.filePath(QStringLiteral("settings")));
    qputenv("XDG_CONFIG_HOME", m_settingsDir.filePath(QStringLiteral("config")).toUtf8());
    LocalDevice::SetModelNameForTest(QStringLiteral("NVR1218"));
    QVERIFY(LocalDevice::IsNvr());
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
}

void tst_LoginScreen::cleanupTestCase()
{
    // Frees the singletons in exactly the reverse of their creation order, so none outlives one
    // that was created before it.
    LoginController::FreeInstance();
    HistoryManager::FreeInstance();
    ClientSettingManager::FreeInstance();
    TaskQueueMgr::FreeInstance();
    FileDownloadMgr::FreeInstance();
    UserSettingMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    LocalDevice::SetModelNameForTest(QString());
}

void tst_LoginScreen::init()
{
    // The user name is global and outlives a screen; knownUserFocusesPassword leaves "operator" in
    // it. It is reset before the constructor runs, so that no test starts with an earlier test's
    // name.
    GlobalStore::GetGlobalInfo()->SetUserName(QString());
    m_screen = new LoginScreen(nullptr);
    m_screen->resize(1280, 800);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen));
    // The screen bound itself on show; the tests watch its signals without starting a sign-in.
    QCOMPARE(LoginController::GetInstance()->GetLoginUiBase(), static_cast<LoginUiBase *>(m_screen));
    LoginController::GetInstance()->BindLoginUi(nullptr);
}

void tst_LoginScreen::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<BorvDialogMsgBox *>(widget)) {
            box->CloseWithoutDefaultCloseSignal();
        }
    }
    // Unbinding comes before the delete, otherwise the controller could keep a pointer to a
    // destroyed screen.
    LoginController::GetInstance()->BindLoginUi(nullptr);
    delete m_screen;
    m_screen = nullptr;
}

void tst_LoginScreen::codeForm_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("starts");
    // Only lengths 6 and 8 are accepted. The 7-digit row matters: a plain range check from 6 to 8
    // would wrongly let it through.
    QTest::newRow("6 digits") << "123456" << true;
    QTest::newRow("8 digits") << "12345678" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("1 digit") << "1" << false;
    QTest::newRow("5 digits") << "12345" << false;
    QTest::newRow("7 digits") << "1234567" << false;
}

void tst_LoginScreen::codeForm()
{
    QFETCH(QString, code);
    QFETCH(bool, starts);
    // Has to exist before the click, because the refusal is logged while the click is handled.
    JournalCapture journal;
    m_screen->SetFormType(LoginUiBase::FORM_OTP);
    QSignalSpy started(m_screen->GetSignalHelper(), SIGNAL(SigStartLogin()));
    Field("otp")->setText(code);
    QTest::mouseClick(static_cast<QAbstractButton *>(Part("login")), Qt::LeftButton);
    QCOMPARE(started.count(), starts ? 1 : 0);
    auto *message = qobject_cast<QLabel *>(Part("message"));
    if (!starts) {
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), StrTable::LoadStr(StrTable::login_otp_wrong_input_format));
        QCOMPARE(message->property("Legal").toBool(), false);
        QVERIFY(journal.Contains(QStringLiteral("Otp format is invalid.")));
    } else {
        QCOMPARE(m_screen->GetData().otpCode, code);
    }
    // In the password form the code is not looked at.
    m_screen->SetFormType(LoginUiBase::FORM_ACCOUNT);
    // Drops the signal counted above. With "123456" the spy already holds one, and the final count
    // would be 2 instead of 1.
    started.clear();
    QTest::mouseClick(static_cast<QAbstractButton *>(Part("login")), Qt::LeftButton);
    QCOMPARE(started.count(), 1);
}

void tst_LoginScreen::codeFieldTakesDigitsOnly()
{
    m_screen->SetFormType(LoginUiBase::FORM_OTP);
    QLineEdit *otp = Field("otp");
    otp->setFocus();
    // Typed key by key, since setText would bypass a validator. From "12a3b456789" the letters
    // fall out, leaving 123456789, and the ninth digit no longer fits, so 12345678 remains.
    QTest::keyClicks(otp, QStringLiteral("12a3b456789"));
    QCOMPARE(otp->text(), QStringLiteral("12345678"));
}

void tst_LoginScreen::enterStarts_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("user") << "user";
    QTest::newRow("password") << "password";
}

void tst_LoginScreen::enterStarts()
{
    QFETCH(QString, field);
    QSignalSpy started(m_screen->GetSignalHelper(), SIGNAL(SigStartLogin()));
    auto *edit = qobject_cast<BorvKbdLineEdit *>(m_screen->GetPart(field));
    QVERIFY(edit);
    // Emits the field's own signal, so this covers the link from the field to the sign-in and not
    // how a key press becomes that signal. Both fields are still empty here, and the start signal
    // is expected all the same.
    emit edit->SigEnterPressed();
    QCOMPARE(started.count(), 1);
}

void tst_LoginScreen::sameFormTypeKeepsCode()
{
    m_screen->SetFormType(LoginUiBase::FORM_OTP);
    QVERIFY(Part("otpRow")->isVisible());
    QVERIFY(!Part("userRow")->isVisible());
    QVERIFY(Part("back")->isVisible());
    // A half-typed code has to survive the same form type being set again, or a repeated call
    // would wipe what the user is typing. Only the change to the account form empties it.
    Field("otp")->setText(QStringLiteral("12"));
    m_screen->SetFormType(LoginUiBase::FORM_OTP);
    QCOMPARE(Field("otp")->text(), QStringLiteral("12"));
    m_screen->SetFormType(LoginUiBase::FORM_ACCOUNT);
    QVERIFY(Field("otp")->text().isEmpty());
    QVERIFY(Part("userRow")->isVisible());
}

void tst_LoginScreen::messagesWhileFormHidden()
{
    Part("form")->hide();
    // A normal message leaves the hidden form hidden, while an error brings it back. The label
    // then shows the second argument, the detail, and not the first.
    m_screen->ShowNormalMessage(QStringLiteral("Loading..."));
    QVERIFY(!Part("message")->isVisible());
    m_screen->ShowErrorMessage(QStringLiteral("Login failed."), QStringLiteral("Wrong password"), true);
    QVERIFY(Part("form")->isVisible());
    QVERIFY(Part("message")->isVisible());
    QCOMPARE(qobject_cast<QLabel *>(Part("message"))->text(), QStringLiteral("Wrong password"));
}

void tst_LoginScreen::addressIsTheRecorder()
{
    GlobalStore::GetServerList()->SetLocalhostConnectionInfo(QStringLiteral("192.168.1.20"), 5001, QString(),
                                                             false);
    Field("user")->setText(QStringLiteral("admin"));
    Field("password")->setText(QStringLiteral("pw"));
    qobject_cast<BorvCheckBox *>(Part("stay"))->setChecked(true);
    const LoginFormData data = m_screen->GetData();
    QCOMPARE(data.address, QStringLiteral("192.168.1.20:5001"));
    QCOMPARE(data.user, QStringLiteral("admin"));
    QCOMPARE(data.password, QStringLiteral("pw"));
    QVERIFY(data.staySignedIn);
    QVERIFY(!data.https);
}

void tst_LoginScreen::knownUserFocusesPassword()
{
    delete m_screen;
    // Set before the new screen is built, so the name is known both at construction and at show.
    GlobalStore::GetGlobalInfo()->SetUserName(QStringLiteral("operator"));
    m_screen = new LoginScreen(nullptr);
    // Filled before the show, so that there is something for the show to clear.
    Field("password")->setText(QStringLiteral("left over"));
    m_screen->show();
    LoginController::GetInstance()->BindLoginUi(nullptr);
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen));
    // Each show clears the password; the controller's form (from the history) then fills it.
    QVERIFY(Field("password")->text().isEmpty());
    QTRY_VERIFY(Field("password")->hasFocus());
}

void tst_LoginScreen::secondShowStartsOnce()
{
    m_screen->hide();
    m_screen->show();
    QCOMPARE(LoginController::GetInstance()->GetLoginUiBase(), static_cast<LoginUiBase *>(m_screen));
    LoginController::GetInstance()->BindLoginUi(nullptr);
    // If the second show had connected the button again, this one click would be counted twice.
    QSignalSpy started(m_screen->GetSignalHelper(), SIGNAL(SigStartLogin()));
    QTest::mouseClick(static_cast<QAbstractButton *>(Part("login")), Qt::LeftButton);
    QCOMPARE(started.count(), 1);
}

void tst_LoginScreen::loadingEndKeepsMessage()
{
    m_screen->SetLoading(true);
    QVERIFY(!Part("user")->isEnabled());
    QCOMPARE(qobject_cast<QLabel *>(Part("message"))->text(),
             StrTable::LoadStr(StrTable::vtry_common_common_loading));
    // Ending the loading state enables the fields but leaves the text alone, so a message set
    // meanwhile is not lost.
    m_screen->SetLoading(false);
    QVERIFY(Part("user")->isEnabled());
    QVERIFY(Part("message")->isVisible());
    QCOMPARE(qobject_cast<QLabel *>(Part("message"))->text(),
             StrTable::LoadStr(StrTable::vtry_common_common_loading));
}

void tst_LoginScreen::certificateQuestionShown()
{
    // Without the question the sign-in would wait for an answer that never comes.
    m_screen->ShowSslErrorMsg("1SlotRequestSession()", "2SigUiCancelLogin()");
    BorvDialogMsgBox *box = nullptr;
    QTRY_VERIFY((box = m_screen->findChild<BorvDialogMsgBox *>()) != nullptr);
    QSignalSpy cancelled(LoginController::GetInstance(), &LoginController::SigUiCancelLogin);
    emit box->SigCancelClicked();
    QCOMPARE(cancelled.count(), 1);
}

QTEST_MAIN(tst_LoginScreen)
#include "tst_LoginScreen.moc"
