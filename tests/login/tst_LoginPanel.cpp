// The login panel on its own (no login controller): the code form's validation, the address
// clean-up, filling from a chosen server, cancel while loading, the form types, the banner and
// its loading animation, and what GetData hands the controller.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeLine>
#include <QtTest>

#include "login/settings/ClientSettingManager.h"
#include "login/ui/LoginButton.h"
#include "login/ui/LoginCheckBox.h"
#include "login/ui/LoginImage.h"
#include "login/ui/LoginImageRead.h"
#include "login/ui/LoginInfoLabel.h"
#include "login/ui/LoginInputPanel.h"
#include "login/ui/LoginPanel.h"
#include "login/ui/LoginPanelStyle.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"

// Shows a real panel, drives it through its own calls and through mouse and key events, then reads
// back its signals, texts, geometry and pixels. QtTest runs initTestCase() once, then init() and
// cleanup() around each data row, so a row starts with a new panel and inherits no form type, text
// or loading state. A slot ending in _data fills the columns that the slot of the same name reads
// with QFETCH. The later tests draw a reference with a style sheet and compare it with the panel's
// own drawing pixel for pixel.
class tst_LoginPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs after the last cleanup(), when no panel is left that could still read the settings.
    void cleanupTestCase() { ClientSettingManager::FreeInstance(); }
    void init();
    void cleanup();

    void codeForm_data();
    void codeForm();
    void passwordFormStartsWithEmptyFields();
    void returnInAnyFieldStarts_data();
    void returnInAnyFieldStarts();
    void addressCleanUp_data();
    void addressCleanUp();
    void fillFromChosenServer_data();
    void fillFromChosenServer();
    void cancelWhileLoading();
    void sameFormTypeKeepsCode();
    void otherFormTypeHidesEverything();
    void errorBanner_data();
    void errorBanner();
    void bannerLeavesTheFormInPlace_data();
    void bannerLeavesTheFormInPlace();
    void loadingAnimation_data();
    void loadingAnimation();
    void loadingEndFreezesText();
    void hostTooltipAfterClearing();
    void getDataRoundTrip();
    void clientTypeRows();
    void codeFormTakesTheStateBeforeIt_data();
    void codeFormTakesTheStateBeforeIt();
    void settingsLinkTextInTheApp();
    void imagePartsTakeTheFieldFont_data();
    void imagePartsTakeTheFieldFont();
    void imageDrawsAsTheSheetImage_data();
    void imageDrawsAsTheSheetImage();
    void backgroundDrawsAsTheSheet();
    void imageReadTakesTheRatioFile_data();
    void imageReadTakesTheRatioFile();
    void checkBoxDrawsAsTheSheetImages_data();
    void checkBoxDrawsAsTheSheetImages();
    void signInButtonShadowIsMadeAhead();

private:
    LoginInputPanel *Input() const { return m_panel->GetInputPanel(); }
    // The event goes to the inner button that LoginButton wraps, at its centre, which is where
    // mouseClick aims when no position is given.
    void Click(LoginButton *button) { QTest::mouseClick(button->Button(), Qt::LeftButton); }
    // The cast yields null if the part named "login" is not a LoginButton, and the callers use the
    // result directly, so name and type have to stay as they are.
    LoginButton *SignInButton() const
    {
        return qobject_cast<LoginButton *>(Input()->GetPart(QStringLiteral("login")));
    }

    // Has no parent, so cleanup() deletes it; valid from init() to cleanup().
    LoginPanel *m_panel = nullptr;
    // A member, not a local of initTestCase(), because the directory is removed with the object
    // and the settings in it must last for the whole run.
    QTemporaryDir m_settingsDir;
};

void tst_LoginPanel::initTestCase()
{
    // The settings (login history, cookies) of this program alone, never the user's own.
    QVERIFY(m_settingsDir.isValid());
    // setPath() affects just the QSettings objects made after it, so both formats are redirected
    // before the environment and the setting manager are set up.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.filePath(QStringLiteral("settings")));
    // Covers code that finds its configuration directory through the environment instead of
    // through QSettings.
    qputenv("XDG_CONFIG_HOME", m_settingsDir.filePath(QStringLiteral("config")).toUtf8());
    // A failure here leaves initTestCase(), and QtTest then runs none of the test slots.
    QVERIFY(InitKitTestEnv(false));
    // The desktop client's login settings allow HTTPS: the option row shows.
    ClientSettingManager::CreateInstance();
}

// The panel is shown and made the active window, not just constructed, because isVisible() needs a
// shown window and hasFocus() is true only inside the active one.
void tst_LoginPanel::init()
{
    m_panel = new LoginPanel(nullptr, LoginInputPanel::CLIENT_LOGIN_WINDOW);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    m_panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_panel));
}

// Runs after a failed row too, so a QVERIFY that returns early from a test does not leak its panel
// into the next row.
void tst_LoginPanel::cleanup()
{
    delete m_panel;
    m_panel = nullptr;
}

// Accepted codes are exactly 6 or 8 ASCII digits. The row with 7 shows that the rule is two
// lengths and not a range from 6 to 8.
void tst_LoginPanel::codeForm_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("starts");
    QTest::newRow("6 digits") << "123456" << true;
    QTest::newRow("8 digits") << "12345678" << true;
    QTest::newRow("7 digits") << "1234567" << false;
    QTest::newRow("9 digits") << "123456789" << false;
    QTest::newRow("5 digits") << "12345" << false;
    QTest::newRow("letter among 6") << "12a456" << false;
    QTest::newRow("empty") << "" << false;
    // Six good digits after a space: the row would start a login if the code were trimmed before
    // the check.
    QTest::newRow("padded") << " 123456" << false;
    // Six characters that Unicode classes as decimal digits, so a check built on QChar::isDigit()
    // would let them through.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("١٢٣٤٥٦") << false;
}

// Sends a code with a click and follows both outcomes: one start signal and no banner, or no
// signal, an error banner and a journal line. The count is read right after the click, so the
// signal has to be emitted within the click and not queued for later.
void tst_LoginPanel::codeForm()
{
    QFETCH(QString, code);
    QFETCH(bool, starts);
    // Made before the click, so that it is there when the rejection is logged.
    JournalCapture journal;
    m_panel->SetFormType(LoginUiBase::FORM_OTP);
    QSignalSpy started(m_panel->GetSignalHelper(), SIGNAL(SigStartLogin()));
    Input()->SetLineEditText(LoginInputPanel::FIELD_OTP, code);
    Click(SignInButton());
    QCOMPARE(started.count(), starts ? 1 : 0);
    LoginInfoLabel *banner = Input()->GetInfoLabel();
    if (starts) {
        QVERIFY(banner->isHidden());
        QCOMPARE(m_panel->GetData().otpCode, code);
    } else {
        QVERIFY(banner->isVisible());
        QVERIFY(!banner->IsLegal());
        QCOMPARE(banner->GetText(), StrTable::LoadStr(StrTable::login_otp_wrong_input_format));
        QVERIFY(journal.Contains(QStringLiteral("Otp format is invalid.")));
    }
    // The code never reaches the journal.
    if (code.size() >= 5) {
        // The shortest non-empty row has 5 characters, so just the empty row skips this check.
        QVERIFY(!journal.Contains(code));
    }
}

// The form travels as an int, since a column's type must be known to Qt's meta-type system; the
// test casts it back to the enum.
void tst_LoginPanel::bannerLeavesTheFormInPlace_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("withDetail");
    QTest::newRow("code form, long message") << int(LoginUiBase::FORM_OTP) << false;
    QTest::newRow("password form, message with detail") << int(LoginUiBase::FORM_ACCOUNT) << true;
}

// A banner that appears under the buttons never moves them: a second click on "Sign in" lands on
// "Sign in", not on what moved into its place ("Back" in the code form).
void tst_LoginPanel::bannerLeavesTheFormInPlace()
{
    QFETCH(int, form);
    QFETCH(bool, withDetail);
    m_panel->SetFormType(LoginUiBase::FormType(form));
    // Lets the layout of the newly chosen form settle; positions read before that could belong to
    // the old arrangement.
    QCoreApplication::processEvents();
    QWidget *button = SignInButton();
    // Measured relative to the panel, so a shift of any container in between counts, while a move
    // of the window itself does not.
    const QRect before(button->mapTo(m_panel, QPoint(0, 0)), button->size());
    // A second part of the form is followed next to the button, so a layout that keeps the button
    // still but shifts another row is caught as well.
    QWidget *first = Input()->GetPart(form == LoginUiBase::FORM_OTP ? QStringLiteral("trustLabel")
                                                                    : QStringLiteral("optionsRow"));
    QVERIFY(first);
    const QPoint firstBefore = first->mapTo(m_panel, QPoint(0, 0));
    m_panel->ShowErrorMessage(StrTable::LoadStr(StrTable::login_otp_wrong_input_format),
                              withDetail ? QStringLiteral("detail") : QString(), false);
    // Showing the banner only requests a new layout. Without this pass the checks below would read
    // the old geometry and succeed even if the form moved.
    QCoreApplication::processEvents();
    QVERIFY(Input()->GetInfoLabel()->isVisible());
    QCOMPARE(QRect(button->mapTo(m_panel, QPoint(0, 0)), button->size()), before);
    QCOMPARE(first->mapTo(m_panel, QPoint(0, 0)), firstBefore);
    // The banner is whole, inside the panel.
    LoginInfoLabel *banner = Input()->GetInfoLabel();
    QVERIFY(m_panel->rect().contains(QRect(banner->mapTo(m_panel, QPoint(0, 0)), banner->size())));
}

// A new panel is in the password form without any SetFormType() call. Its fields are not checked
// before the start signal, unlike the code form, which refuses an empty code.
void tst_LoginPanel::passwordFormStartsWithEmptyFields()
{
    QSignalSpy started(m_panel->GetSignalHelper(), SIGNAL(SigStartLogin()));
    Click(SignInButton());
    QCOMPARE(started.count(), 1);
}

// The three fields of the password form and the one field of the code form, each paired with the
// form in which it is shown.
void tst_LoginPanel::returnInAnyFieldStarts_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("field");
    QTest::newRow("address") << int(LoginUiBase::FORM_ACCOUNT) << int(LoginInputPanel::FIELD_HOST);
    QTest::newRow("user") << int(LoginUiBase::FORM_ACCOUNT) << int(LoginInputPanel::FIELD_USERNAME);
    QTest::newRow("password") << int(LoginUiBase::FORM_ACCOUNT) << int(LoginInputPanel::FIELD_PASSWORD);
    QTest::newRow("code") << int(LoginUiBase::FORM_OTP) << int(LoginInputPanel::FIELD_OTP);
}

void tst_LoginPanel::returnInAnyFieldStarts()
{
    QFETCH(int, form);
    QFETCH(int, field);
    m_panel->SetFormType(LoginUiBase::FormType(form));
    // Needed by the code row, where a malformed code would stop the login before the signal; the
    // password rows do not depend on it.
    Input()->SetLineEditText(LoginInputPanel::FIELD_OTP, QStringLiteral("654321"));
    QSignalSpy started(m_panel->GetSignalHelper(), SIGNAL(SigStartLogin()));
    QLineEdit *edit = Input()->GetLineEdit(LoginInputPanel::LineEditField(field));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(started.count(), 1);
}

// The address is cut at the first slash, unless that slash is the first character. "host/a/b"
// gives "host", where cutting at the last slash would give "host/a"; "/cam" stays whole, since
// cutting it would leave nothing.
void tst_LoginPanel::addressCleanUp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("alias after port") << "10.0.0.5:5001/cam"
                                      << "10.0.0.5:5001";
    QTest::newRow("several slashes") << "host/a/b"
                                     << "host";
    QTest::newRow("leading slash") << "/cam"
                                   << "/cam";
    QTest::newRow("no slash") << "corvale.example"
                              << "corvale.example";
    QTest::newRow("trailing slash") << "10.0.0.5/"
                                    << "10.0.0.5";
}

void tst_LoginPanel::addressCleanUp()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    // Filled from inside the signal, because that is when a listener reads the form: the clean-up
    // has to be finished before SigStartLogin goes out. If the signal did not come, this would
    // stay empty and the comparison would fail.
    QString seen;
    // Ends the connection when the function returns. The panel outlives this function, and the
    // lambda holds references to its locals.
    QObject context;
    connect(static_cast<UiBaseSignalHelper *>(m_panel->GetSignalHelper()), &UiBaseSignalHelper::SigStartLogin,
            &context, [&] { seen = m_panel->GetData().address; });
    Input()->SetLineEditText(LoginInputPanel::FIELD_HOST, typed);
    m_panel->StartLogin();
    QCOMPARE(seen, sent);
}

void tst_LoginPanel::fillFromChosenServer_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("focused");
    QTest::newRow("port given") << 5001 << "admin"
                                << "10.1.2.3:5001" << int(LoginInputPanel::FIELD_PASSWORD);
    QTest::newRow("port 0") << 0 << "admin"
                            << "10.1.2.3" << int(LoginInputPanel::FIELD_PASSWORD);
    QTest::newRow("negative port") << -1 << ""
                                   << "10.1.2.3" << int(LoginInputPanel::FIELD_USERNAME);
}

// Calls the slot directly with the row's server and reads the result back through GetData(), so
// the fields are checked in the form in which a login would use them.
void tst_LoginPanel::fillFromChosenServer()
{
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, address);
    QFETCH(int, focused);
    Input()->SetLineEditText(LoginInputPanel::FIELD_OTP, QStringLiteral("111111"));
    m_panel->SlotFillCrvInfo(QStringLiteral("10.1.2.3"), port, user, QStringLiteral("pw"), true, true);
    const LoginFormData data = m_panel->GetData();
    QCOMPARE(data.address, address);
    QCOMPARE(data.user, user);
    QCOMPARE(data.password, QStringLiteral("pw"));
    // Waits, since the focus may be moved from the event loop after the slot has returned.
    QTRY_VERIFY(Input()->GetLineEdit(LoginInputPanel::LineEditField(focused))->hasFocus());
}

// One button does two jobs: while loading it reads "Cancel" and emits SigCancelLogin, otherwise it
// reads "Sign in" and emits SigStartLogin. The two spies together show that a click while loading
// does not also start a login.
void tst_LoginPanel::cancelWhileLoading()
{
    QSignalSpy started(m_panel->GetSignalHelper(), SIGNAL(SigStartLogin()));
    QSignalSpy cancelled(m_panel->GetSignalHelper(), SIGNAL(SigCancelLogin()));
    m_panel->SetLoading(true);
    // The form counts as disabled, yet the button has to stay enabled itself, since a disabled Qt
    // button ignores the click below.
    QVERIFY(!m_panel->IsFormEnabled());
    QCOMPARE(Input()->GetLoginButtonText(), StrTable::LoadStr(StrTable::vtry_common_common_cancel));
    QVERIFY(Input()->GetInfoLabel()->isVisible());
    Click(SignInButton());
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(started.count(), 0);
    QVERIFY(Input()->GetInfoLabel()->isHidden());
    // The test ends the loading itself here; the checks after it belong to this call and not to
    // the cancel click.
    m_panel->SetLoading(false);
    QVERIFY(m_panel->IsFormEnabled());
    QCOMPARE(Input()->GetLoginButtonText(), StrTable::LoadStr(StrTable::login_sign_in));
}

// Setting the type that is already set leaves a half-typed code alone. Going to the password form
// and back is a real change and empties it.
void tst_LoginPanel::sameFormTypeKeepsCode()
{
    m_panel->SetFormType(LoginUiBase::FORM_OTP);
    Input()->SetLineEditText(LoginInputPanel::FIELD_OTP, QStringLiteral("123"));
    m_panel->SetFormType(LoginUiBase::FORM_OTP);
    QCOMPARE(Input()->GetLineEditText(LoginInputPanel::FIELD_OTP), QStringLiteral("123"));
    m_panel->SetFormType(LoginUiBase::FORM_ACCOUNT);
    m_panel->SetFormType(LoginUiBase::FORM_OTP);
    QVERIFY(Input()->GetLineEditText(LoginInputPanel::FIELD_OTP).isEmpty());
    // Waits, because focus may arrive through the event loop after the form has changed.
    QTRY_VERIFY(Input()->GetLineEdit(LoginInputPanel::FIELD_OTP)->hasFocus());
    QVERIFY(Input()->GetPart(QStringLiteral("back"))->isVisible());
    QVERIFY(Input()->GetPart(QStringLiteral("lostPhone"))->isVisible());
    QVERIFY(!Input()->GetLineEdit(LoginInputPanel::FIELD_HOST)->isVisible());
}

void tst_LoginPanel::otherFormTypeHidesEverything()
{
    // A value that selects neither of the two forms; the panel has to cope with it by showing no
    // field and no button.
    m_panel->SetFormType(LoginUiBase::FormType(2));
    // Relies on the field enumerators running without gaps from FIELD_HOST to FIELD_OTP; a field
    // added outside that range would not be covered.
    for (int field = LoginInputPanel::FIELD_HOST; field <= LoginInputPanel::FIELD_OTP; ++field) {
        QVERIFY(!Input()->GetLineEdit(LoginInputPanel::LineEditField(field))->isVisible());
    }
    QVERIFY(!SignInButton()->isVisible());
}

// The banner's button depends on there being a detail, the separate window on the flag as well.
// The middle row tells the two apart: a detail without the flag gives a button but no window.
void tst_LoginPanel::errorBanner_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("window");
    QTest::addColumn<bool>("button");
    QTest::newRow("no detail") << QString() << false << false;
    QTest::newRow("detail, banner only") << "Server said no." << false << true;
    QTest::newRow("detail and window") << "Server said no." << true << true;
}

void tst_LoginPanel::errorBanner()
{
    QFETCH(QString, detail);
    QFETCH(bool, window);
    QFETCH(bool, button);
    QSignalSpy windows(m_panel, &LoginPanel::SigShowErrorWindow);
    // Holds a tag and an ampersand, so any escaping or markup handling that leaks into GetText()
    // changes the text and fails the comparison.
    const QString message = QStringLiteral("Login failed. <b>not bold</b> & more text that wraps over lines");
    m_panel->ShowErrorMessage(message, detail, window);
    LoginInfoLabel *banner = Input()->GetInfoLabel();
    QVERIFY(banner->isVisible());
    QVERIFY(!banner->IsLegal());
    QCOMPARE(banner->IsButtonVisible(), button);
    QCOMPARE(banner->GetDetail(), detail);
    QCOMPARE(banner->GetText(), message);
    QCOMPARE(windows.count(), window ? 1 : 0);
    if (window) {
        // The signal carries the detail, not the message shown in the banner.
        QCOMPARE(windows.at(0).at(0).toString(), detail);
    }
    // The text is shown as text, not as markup.
    auto *label = banner->findChild<QLabel *>(QStringLiteral("InfoTextLabel"));
    // The label holds the escaped form while GetText() above returned the raw one: "<b>" in the
    // message is "&lt;b&gt;" here.
    QVERIFY(label->text().contains(QStringLiteral("&lt;b&gt;")));
    // A normal message after an error has to reset both the error look and the detail button, so
    // nothing of the earlier message stays behind.
    m_panel->ShowNormalMessage(QStringLiteral("ok"));
    QVERIFY(banner->IsLegal());
    QVERIFY(!banner->IsButtonVisible());
}

// The rows fit a cycle of 1700 ms in four equal steps of 425 ms, one more dot in each: 400 is
// still in the first step, 500 in the second, 900 in the third (850 to 1275), 1300 and 1699 in the
// last.
void tst_LoginPanel::loadingAnimation_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("dots");
    QTest::newRow("start") << 0 << 0;
    QTest::newRow("first quarter") << 400 << 0;
    QTest::newRow("second quarter") << 500 << 1;
    QTest::newRow("half") << 900 << 2;
    QTest::newRow("last quarter") << 1300 << 3;
    QTest::newRow("end of cycle") << 1699 << 3;
}

void tst_LoginPanel::loadingAnimation()
{
    QFETCH(int, ms);
    QFETCH(int, dots);
    m_panel->SetLoading(true);
    LoginInfoLabel *banner = Input()->GetInfoLabel();
    QTimeLine *timeLine = banner->TimeLine();
    QCOMPARE(timeLine->state(), QTimeLine::Running);
    // Paused, so that no real time passes between setting the time and reading the text.
    timeLine->setPaused(true);
    // A time line reports a value only when it differs from the last one. For the row at 0 it
    // therefore goes to 1 ms first, so that going back to 0 is a change; for the other rows the
    // second call just repeats the first.
    timeLine->setCurrentTime(ms == 0 ? 1 : ms);
    timeLine->setCurrentTime(ms);
    // At 900 ms, for example, the text is "Loading..", the word and two dots.
    QCOMPARE(banner->GetText(), QStringLiteral("Loading") + QString(dots, QLatin1Char('.')));
}

// Ending the loading stops the time line but leaves the banner up with the text it had, unlike a
// cancel click, which hides the banner.
void tst_LoginPanel::loadingEndFreezesText()
{
    m_panel->SetLoading(true);
    LoginInfoLabel *banner = Input()->GetInfoLabel();
    banner->TimeLine()->setPaused(true);
    // A time in the middle of the cycle, so a jump back to the start on stopping would show as a
    // changed text.
    banner->TimeLine()->setCurrentTime(1000);
    const QString shown = banner->GetText();
    m_panel->SetLoading(false);
    QCOMPARE(banner->TimeLine()->state(), QTimeLine::NotRunning);
    // Gives a pending update the chance to run; the text must still be the same after it.
    QCoreApplication::processEvents();
    QCOMPARE(banner->GetText(), shown);
    QVERIFY(banner->isVisible());
}

// The tooltip follows the text and falls back to the placeholder when the field is empty.
// setText() and clear() emit textChanged but not textEdited, so a tooltip tied to the latter would
// go stale here.
void tst_LoginPanel::hostTooltipAfterClearing()
{
    QLineEdit *host = Input()->GetLineEdit(LoginInputPanel::FIELD_HOST);
    host->setText(QStringLiteral("10.0.0.9"));
    QCOMPARE(host->toolTip(), QStringLiteral("10.0.0.9"));
    host->clear();
    QCOMPARE(host->toolTip(), StrTable::LoadStr(StrTable::login_address_placeholder));
}

void tst_LoginPanel::getDataRoundTrip()
{
    LoginFormData data;
    data.address = QStringLiteral("corvale:5001");
    data.user = QStringLiteral("admin");
    data.password = QStringLiteral("secret");
    data.https = true;
    // This code and the stay-signed-in flag below are set so that the end of the test can show
    // that the panel does not hand them back.
    data.otpCode = QStringLiteral("999999");
    data.staySignedIn = true;
    // Ticked before SetData(), which must leave the box alone: enableDeviceToken is not set in the
    // data, so the true read back at the end comes from the box.
    Input()->SetCheckBoxValue(LoginInputPanel::CHECKBOX_TRUST_DEVICE, true);
    m_panel->SetData(data);
    const LoginFormData back = m_panel->GetData();
    QCOMPARE(back.address, data.address);
    QCOMPARE(back.user, data.user);
    QCOMPARE(back.password, data.password);
    QCOMPARE(back.https, true);
    // The code and the trust box are the form's own; stay signed in is never set by the panel.
    QVERIFY(back.otpCode.isEmpty());
    QVERIFY(back.enableDeviceToken);
    QVERIFY(!back.staySignedIn);
}

// The two client types show opposite rows: the login window has the option row and no settings
// link, the app has the link and no option row.
void tst_LoginPanel::clientTypeRows()
{
    QVERIFY(Input()->GetPart(QStringLiteral("option"))->isVisible());
    QVERIFY(!Input()->GetPart(QStringLiteral("settingsLink"))->isVisible());
    // A second panel beside m_panel, since the client type is given to the constructor.
    LoginPanel app(nullptr, LoginInputPanel::CLIENT_LOGIN_APP);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QVERIFY(!app.GetInputPanel()->GetPart(QStringLiteral("option"))->isVisible());
    QVERIFY(app.GetInputPanel()->GetPart(QStringLiteral("settingsLink"))->isVisible());
    QSignalSpy settings(&app, &LoginPanel::SigOpenLoginSetting);
    QTest::mouseClick(
        static_cast<QAbstractButton *>(app.GetInputPanel()->GetPart(QStringLiteral("settingsLink"))),
        Qt::LeftButton);
    QCOMPARE(settings.count(), 1);
    // Disabled (loading), the settings link goes away; it comes back enabled.
    app.SetFormEnabled(false);
    QVERIFY(!app.GetInputPanel()->GetPart(QStringLiteral("settingsLink"))->isVisible());
    app.SetFormEnabled(true);
    QVERIFY(app.GetInputPanel()->GetPart(QStringLiteral("settingsLink"))->isVisible());
}

// The enabled column is the state expected in the code form. It is also the value set beforehand,
// except in the loading row, where SetLoading(true) does the disabling.
void tst_LoginPanel::codeFormTakesTheStateBeforeIt_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << false << true;
    QTest::newRow("disabled") << false << false;
    QTest::newRow("loading") << true << false;
}

// The code form shown after the form was disabled (or put to loading) in the password form is
// disabled as well, with its texts, and enabled again with the rest of the form.
void tst_LoginPanel::codeFormTakesTheStateBeforeIt()
{
    QFETCH(bool, loading);
    QFETCH(bool, enabled);
    if (loading) {
        m_panel->SetLoading(true);
    } else {
        m_panel->SetFormEnabled(enabled);
    }
    // The state was set before this switch, so the code form has to take it over when it appears;
    // applying state only to parts already on show would leave these enabled.
    m_panel->SetFormType(LoginUiBase::FORM_OTP);
    auto *back = qobject_cast<LoginButton *>(Input()->GetPart(QStringLiteral("back")));
    auto *lostPhone = qobject_cast<QAbstractButton *>(Input()->GetPart(QStringLiteral("lostPhone")));
    auto *trustLabel = Input()->GetPart(QStringLiteral("trustLabel"));
    QCheckBox *trust = Input()->GetCheckBox(LoginInputPanel::CHECKBOX_TRUST_DEVICE);
    QLineEdit *code = Input()->GetLineEdit(LoginInputPanel::FIELD_OTP);
    // All five parts are checked before the loop and the text checks dereference them.
    QVERIFY(back && lostPhone && trustLabel && trust && code);
    const QList<QWidget *> parts{back, lostPhone, trustLabel, trust, code};
    for (QWidget *part : parts) {
        QVERIFY(part->isVisible());
        QCOMPARE(part->isEnabled(), enabled);
    }
    QCOMPARE(back->GetText(), StrTable::LoadStr(StrTable::login_back));
    QCOMPARE(qobject_cast<BorvBaseButton *>(lostPhone)->GetCompleteText(),
             StrTable::LoadStr(StrTable::login_lost_phone));
    QVERIFY(!trust->isChecked());
    QVERIFY(code->text().isEmpty());
    // Called without SetLoading(false) in the loading row too, so enabling the form must reach
    // these parts whichever way they were disabled.
    m_panel->SetFormEnabled(true);
    for (QWidget *part : parts) {
        QVERIFY(part->isEnabled());
    }
}

// The stand-alone app's settings link reads its text, also after a language change.
void tst_LoginPanel::settingsLinkTextInTheApp()
{
    LoginPanel app(nullptr, LoginInputPanel::CLIENT_LOGIN_APP);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    auto *link = qobject_cast<BorvBaseButton *>(app.GetInputPanel()->GetPart(QStringLiteral("settingsLink")));
    QVERIFY(link);
    const QString text = StrTable::LoadStr(StrTable::login_settings_link);
    // Keeps the comparisons below meaningful: a missing string would otherwise match a link that
    // has no text.
    QVERIFY(!text.isEmpty());
    QCOMPARE(link->GetCompleteText(), text);
    QVERIFY(!link->text().isEmpty());
    // The language is the same before and after, so the text must come back unchanged; a link left
    // out of the retranslation or cleared by it would show here.
    app.RetranslateUi();
    QCOMPARE(link->GetCompleteText(), text);
}

// The icons share one object name, so the first column limits the search to one field's widget; an
// empty field means the whole input panel.
void tst_LoginPanel::imagePartsTakeTheFieldFont_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("address icon") << "HostEditWidget"
                                  << "IconLabel";
    QTest::newRow("user icon") << "UsernameEditWidget"
                               << "IconLabel";
    QTest::newRow("password icon") << "PasswordEditWidget"
                                   << "IconLabel";
    QTest::newRow("code icon") << "OtpEditWidget"
                               << "IconLabel";
    QTest::newRow("address search") << "HostEditWidget"
                                    << "SearchButton";
    QTest::newRow("sign-in options") << ""
                                     << "OptionButton";
    QTest::newRow("banner info") << ""
                                 << "InfoButton";
}

// The form's image buttons draw no text, yet their size hints measure a line of their font: in
// the fields' font they need no font of a size of their own, which the first frame would load
// for nothing it paints. The icons take the same font.
void tst_LoginPanel::imagePartsTakeTheFieldFont()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    // The code form is made on first use.
    QVERIFY(Input()->GetPart(QStringLiteral("back")));
    QWidget *scope = field.isEmpty() ? Input() : Input()->findChild<QWidget *>(field);
    QVERIFY(scope);
    QWidget *part = scope->findChild<QWidget *>(name);
    QVERIFY(part);
    // Fonts from a style sheet are applied when a widget is polished. Parts not shown yet could
    // otherwise still report their default font.
    part->ensurePolished();
    QLineEdit *address = Input()->GetLineEdit(LoginInputPanel::FIELD_HOST);
    address->ensurePolished();
    // Size, family and weight are compared one by one, so a failure names the attribute that
    // differs.
    QCOMPARE(part->font().pixelSize(), address->font().pixelSize());
    QCOMPARE(part->font().family(), address->font().family());
    QCOMPARE(part->font().weight(), address->font().weight());
}

namespace {

// The picture of an image drawn by the style sheet's "image" property, in a box of that size.
QImage SheetImage(const QString &path, const QSize &box)
{
    QWidget reference;
    reference.setStyleSheet(QStringLiteral("QWidget { image: url(%1); }").arg(path));
    reference.resize(box);
    return reference.grab().toImage();
}

}  // namespace

// The same logo appears in two boxes; the one of 120 by 90 is smaller in both directions and
// covers the shrinking.
void tst_LoginPanel::imageDrawsAsTheSheetImage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("box");
    QTest::newRow("client logo") << LoginPanelStyle::ClientLogoPath() << QSize(232, 198);
    QTest::newRow("maker logo") << LoginPanelStyle::MakerLogoPath() << QSize(56, 15);
    QTest::newRow("shrunk to fit") << LoginPanelStyle::ClientLogoPath() << QSize(120, 90);
    QTest::newRow("address icon") << LoginPanelStyle::FieldIconPath(QStringLiteral("HostEditWidget"))
                                  << QSize(24, 24);
    QTest::newRow("code icon") << LoginPanelStyle::FieldIconPath(QStringLiteral("OtpEditWidget"))
                               << QSize(24, 24);
}

namespace {

// The panel's sheet as it was with the check boxes' indicator images in it: QCheckBox drew them.
QString SheetWithIndicatorImages()
{
    const LoginCheckBox::Images images = LoginPanelStyle::CheckBoxImages();
    // Order matters: among rules of equal weight the later one wins, so a disabled box under the
    // pointer gets the disabled image because those rules follow the hover ones.
    const QString rules = QStringLiteral(
                              "QCheckBox::indicator { width: 24px; height: 24px; }"
                              "QCheckBox::indicator:unchecked { image: url(%1); }"
                              "QCheckBox::indicator:unchecked:hover { image: url(%2); }"
                              "QCheckBox::indicator:unchecked:disabled { image: url(%3); }"
                              "QCheckBox::indicator:checked:!hover { image: url(%4); }"
                              "QCheckBox::indicator:checked:hover { image: url(%5); }"
                              "QCheckBox::indicator:checked:disabled { image: url(%6); }")
                              .arg(images.unchecked, images.uncheckedHover, images.uncheckedDisabled,
                                   images.checked, images.checkedHover, images.checkedDisabled);
    QString sheet = LoginPanelStyle::PanelSheet();
    const QString now = QStringLiteral(
        "QCheckBox::indicator { width: 24px; height: 24px; }"
        "QCheckBox::indicator:checked, QCheckBox::indicator:unchecked { border: none; }");
    return sheet.contains(now) ? sheet.replace(now, rules) : QString();
}

// A check box in a window of the panel's sheet, in a state, grabbed.
QImage CheckBoxGrab(QCheckBox *box, const QString &sheet, const QString &text, Qt::CheckState state,
                    bool enabled, bool hover, bool focus)
{
    QWidget window;
    window.setStyleSheet(sheet);
    auto *layout = new QHBoxLayout(&window);
    box->setParent(&window);
    box->setText(text);
    box->setTristate(state == Qt::PartiallyChecked);
    box->setCheckState(state);
    box->setEnabled(enabled);
    layout->addWidget(box);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return QImage();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return QImage();
    if (focus) {
        // The tab reason matters, because styles may draw the focus frame only after keyboard
        // navigation.
        box->setFocus(Qt::TabFocusReason);
        if (!box->hasFocus())
            return QImage();
    }
    // Sets directly what underMouse() reads, so the real pointer has no say. It comes after the
    // window is shown, since showing it may deliver an enter event that changes the attribute.
    box->setAttribute(Qt::WA_UnderMouse, hover);
    // Undoes the size the layout gave, so that a difference between the two boxes' size hints
    // shows as a difference in image size.
    box->resize(box->sizeHint());
    return box->grab().toImage();
}

}  // namespace

// The rows with a disabled box under the pointer check that disabled wins over hover. Those
// without text cover a box that is just its indicator, where the focus frame has no label to go
// around.
void tst_LoginPanel::checkBoxDrawsAsTheSheetImages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("focus");
    const QString https = QStringLiteral("HTTPS");
    const int off = Qt::Unchecked;
    const int on = Qt::Checked;
    QTest::newRow("unchecked") << https << off << true << false << false;
    QTest::newRow("unchecked, hover") << https << off << true << true << false;
    QTest::newRow("unchecked, disabled") << https << off << false << false << false;
    QTest::newRow("unchecked, disabled under the pointer") << https << off << false << true << false;
    QTest::newRow("checked") << https << on << true << false << false;
    QTest::newRow("checked, hover") << https << on << true << true << false;
    QTest::newRow("checked, disabled") << https << on << false << false << false;
    QTest::newRow("checked, disabled under the pointer") << https << on << false << true << false;
    // The reference rules name only checked and unchecked, so this row compares what is drawn when
    // no image belongs to the state.
    QTest::newRow("partly checked") << https << int(Qt::PartiallyChecked) << true << false << false;
    QTest::newRow("focused") << https << on << true << false << true;
    QTest::newRow("no text, focused") << QString() << off << true << false << true;
    QTest::newRow("no text, checked, hover") << QString() << on << true << true << false;
}

// The form's check boxes look as the sheet's indicator images made them look, in every state,
// size and focus frame included, without the sheet's images (read through QIcon, which loads
// every image format plug-in).
void tst_LoginPanel::checkBoxDrawsAsTheSheetImages()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    QFETCH(bool, enabled);
    QFETCH(bool, hover);
    QFETCH(bool, focus);
    const QString before = SheetWithIndicatorImages();
    QVERIFY(!before.isEmpty());
    const auto checkState = Qt::CheckState(state);
    // A plain QCheckBox gets the sheet with the images in it, a LoginCheckBox the present sheet
    // and its images through the constructor; all other inputs are equal.
    auto *reference = new QCheckBox;
    const QImage expected = CheckBoxGrab(reference, before, text, checkState, enabled, hover, focus);
    QVERIFY(!expected.isNull());
    auto *box = new LoginCheckBox(LoginPanelStyle::CheckBoxImages());
    const QImage drawn =
        CheckBoxGrab(box, LoginPanelStyle::PanelSheet(), text, checkState, enabled, hover, focus);
    // Sizes first, so a wrong size hint is reported with its numbers and not as a mere pixel
    // mismatch.
    QCOMPARE(drawn.size(), expected.size());
    QVERIFY(drawn == expected);
}

// A logo or a field's icon is drawn as the sheet's "image" property would draw its image:
// centred, at its own size or shrunk to fit.
void tst_LoginPanel::imageDrawsAsTheSheetImage()
{
    QFETCH(QString, path);
    QFETCH(QSize, box);
    const QImage expected = SheetImage(path, box);
    QVERIFY(!expected.isNull());
    LoginImage image(path);
    image.resize(box);
    const QImage drawn = image.grab().toImage();
    QCOMPARE(drawn.size(), expected.size());
    // An exact match with no tolerance: a shift of one pixel or another way of scaling fails.
    QVERIFY(drawn == expected);
}

// The panel's background is drawn as the sheet's colour and repeated image would be: its top
// left, where no part of the panel lies, is the same as a sheet-drawn widget's.
void tst_LoginPanel::backgroundDrawsAsTheSheet()
{
    QWidget reference;
    // The format string already has the "#", so mid(1) drops the one that name() puts in front.
    reference.setStyleSheet(QStringLiteral("QWidget { background-color: #%1; background-image: url(%2); }")
                                .arg(QColor(LoginPanelStyle::BACKGROUND_COLOR).name().mid(1),
                                     LoginPanelStyle::BackgroundTilePath()));
    // Made as large as the panel, so that both sides lay out their background over the same area.
    reference.resize(m_panel->size());
    // Has to stay free of panel parts; a widget placed inside these 300 by 90 pixels would break
    // the comparison.
    const QRect corner(0, 0, 300, 90);
    const QImage expected = reference.grab(corner).toImage();
    // Makes sure that the tile was really drawn: the first pixel must differ from its right or
    // lower neighbour. If the image failed to load, both sides could be the same plain colour and
    // match for nothing.
    QVERIFY(expected.pixel(0, 0) != expected.pixel(1, 0) || expected.pixel(0, 0) != expected.pixel(0, 1));
    QVERIFY(m_panel->grab(corner).toImage() == expected);
}

void tst_LoginPanel::imageReadTakesTheRatioFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("pixelRatio");
    QTest::addColumn<double>("imageRatio");
    QTest::addColumn<QColor>("under");
    // The image set of scale 2 holds the background tile under an "@2x" name as well.
    const QString tile2x = QStringLiteral(":/ux/images/2x/login_window/noise.png");
    const QString tile1x = QStringLiteral(":/ux/images/1x/login_window/noise.png");
    const QColor background(LoginPanelStyle::BACKGROUND_COLOR);
    QTest::newRow("ratio 1") << tile2x << 1.0 << 1.0 << QColor();
    QTest::newRow("ratio 2, @2x file") << tile2x << 2.0 << 2.0 << QColor();
    // A ratio between two whole numbers takes the next higher file, and the image reports that
    // file's 2.0, not the 1.5 asked for.
    QTest::newRow("ratio 1.5, @2x file") << tile2x << 1.5 << 2.0 << QColor();
    // With no "@2x" file the plain one is used and keeps the ratio 1, though 2 was asked for.
    QTest::newRow("ratio 2, no @2x file") << tile1x << 2.0 << 1.0 << QColor();
    QTest::newRow("ratio 1, on the background") << tile2x << 1.0 << 1.0 << background;
    QTest::newRow("ratio 2, @2x file, on the background") << tile2x << 2.0 << 2.0 << background;
}

// Read for a pixel ratio, an image is the "@Nx" file's with that file's ratio when there is one,
// as the style sheet's images are. Laid on a colour, it is opaque and shows what painting it
// over that colour shows, pixel for pixel, at its own size.
void tst_LoginPanel::imageReadTakesTheRatioFile()
{
    QFETCH(QString, path);
    QFETCH(double, pixelRatio);
    QFETCH(double, imageRatio);
    QFETCH(QColor, under);
    LoginImageRead read(path, pixelRatio, under);
    const QImage image = read.Take();
    QVERIFY(!image.isNull());
    QCOMPARE(image.devicePixelRatio(), imageRatio);
    // An invalid colour means the image was read on its own, and the checks of the blended picture
    // do not apply.
    if (!under.isValid())
        return;
    QVERIFY(!image.hasAlphaChannel());
    // The same image without a colour; painted over the fill below, it gives the expected picture.
    const QImage alone = LoginImageRead(path, pixelRatio).Take();
    QCOMPARE(image.size(), alone.size());
    QImage expected(alone.size(), QImage::Format_ARGB32_Premultiplied);
    expected.setDevicePixelRatio(alone.devicePixelRatio());
    QPainter painter(&expected);
    // The painter works in logical units on an image with a ratio, so the pixel size is divided by
    // it: 64 pixels at ratio 2 are filled as 32 units.
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(alone.size()) / alone.devicePixelRatio()), under);
    painter.drawImage(QPointF(0, 0), alone);
    painter.end();
    // The expected picture must vary near its corner; a flat one would hide a tile that was not
    // painted.
    QVERIFY(expected.pixel(0, 0) != expected.pixel(1, 0) || expected.pixel(0, 0) != expected.pixel(0, 1));
    // Both are brought to one opaque format, so just the colours count and not the way each image
    // stores them.
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

// The sign-in button's shadow is made ahead from its size and 4-px corners (LoginButton): its
// picture under the panel's sheet must have that outline, or every first frame blurs it again.
void tst_LoginPanel::signInButtonShadowIsMadeAhead()
{
    QWidget page;
    page.setStyleSheet(LoginPanelStyle::PanelSheet());
    auto *button = new LoginButton(&page);
    // The picture alone, without the shadow the effect adds to it.
    button->Button()->setGraphicsEffect(nullptr);
    // The sheet takes effect on polishing, so the size is read after it.
    button->Button()->ensurePolished();
    const QSize size = button->Button()->size();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(0);
    // DrawChildren alone leaves out the window background, so the pixels outside the button's
    // rounded corners stay transparent as filled above.
    button->Button()->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage outline(size, QImage::Format_ARGB32_Premultiplied);
    outline.fill(0);
    QPainter painter(&outline);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 4, 4);
    // The colour is of no account, since the comparison below keeps just the alpha channel; what
    // matters is the antialiased edge of the 4-pixel corners.
    painter.fillPath(path, Qt::black);
    painter.end();
    // Equal alpha in each pixel means an equal outline, and the button's fill colour and text may
    // change without failing this.
    QCOMPARE(picture.convertToFormat(QImage::Format_Alpha8), outline.convertToFormat(QImage::Format_Alpha8));
}

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// after it because a class with Q_OBJECT declared in a source file needs its generated code in the
// same unit.
QTEST_MAIN(tst_LoginPanel)
#include "tst_LoginPanel.moc"
