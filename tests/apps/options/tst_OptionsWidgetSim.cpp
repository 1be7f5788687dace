// The personal options window against the simulator: its tabs by server model and privilege,
// the one load of every tab (the local display's password never in the journal), the save flow
// (nothing changed, an illegal value, no wallpaper, a refused password, a refused account or
// local-display save left dirty and not reported as applied, both answers awaited, the
// time-source restart question), the local display's load, test and save outcomes with the
// restart request, and the stored wallpaper back on the desktop after Close.
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/options/AccountTab.h"
#include "apps/options/AdvancedTab.h"
#include "apps/options/DesktopTab.h"
#include "apps/options/LocalDisplaySettingTab.h"
#include "apps/options/OptionsWidget.h"
#include "apps/options/PreferenceTab.h"
#include "apps/options/ThumbnailWidget.h"
#include "common/WebApiIdle.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_OptionsWidgetSim_ {

// An upper limit, not a delay: the waits return as soon as their condition holds, so the full time
// is spent only when a test fails.
const int kWaitMs = 20000;
const QString kApplied = QStringLiteral("Setting applied.");
const QString kAuthFailed = QStringLiteral("Authorization failed. Please check your username and password.");

// Records the argument of each re-sign-in request, so a test can check both that one was made and
// with which flag. init() empties the list before each row.
class ReSignInDialog : public FakeMainDialog
{
public:
    ReSignInDialog() : FakeMainDialog({QRect(0, 0, 1400, 900)}, 40) {}
    void FakeReSignIn(bool ignoreRestoreParam) override { reSignIns << ignoreRestoreParam; }
    QList<bool> reSignIns;
};

// Sets the text directly and marks the field as edited by hand, so that the validators treat it as
// typed. Without the mark, setText() would look like a value filled in by the program.
void Type(BorvLineEdit *field, const QString &text)
{
    field->setText(text);
    field->SetUserEdited(true);
}

}  // namespace tst_OptionsWidgetSim_

using namespace tst_OptionsWidgetSim_;

// The simulator, the dialog and the singletons live for the whole run; init() puts them back to a
// known state before each row. A test gets its window from Open(), acts on the tabs, clicks the
// bottom bar's Save and then checks three places: the window's status, the user settings and the
// simulator's records.
class tst_OptionsWidgetSim : public QObject
{
    Q_OBJECT

    SimServer m_sim;
    // Created in initTestCase() and deleted in cleanupTestCase(). It is the parent of the window
    // and of the message boxes that the helpers look for.
    ReSignInDialog *m_dialog = nullptr;
    // Set by Open() and deleted by init() or by the test itself. Whoever deletes it must set it to
    // null, because the next init() deletes it again.
    OptionsWidget *m_window = nullptr;

    // When the desktop, preferences and advanced tabs are asked for: when first needed, before
    // the window is activated, or while its load is outstanding.
    enum class Tabs { WhenNeeded, BeforeActivation, WhileLoading };

    // Signs in on a host of the model with the privilege and opens a loaded window.
    OptionsWidget *Open(const QString &model = QStringLiteral("VR-NVR1218"), int priv = 1,
                        const QString &account = QStringLiteral("admin"), Tabs tabs = Tabs::WhenNeeded)
    {
        // The model has to be on the simulator before the sign-in, since the session's model name
        // is read right after it.
        Json::Value host;
        host["model"] = model.toStdString();
        if (!m_sim.Control("POST", QStringLiteral("/__sim/stores/host"), host)["success"].asBool() ||
            !SimSignIn::SignIn(m_sim, account, true, kWaitMs)) {
            // The QVERIFY macros return without a value and cannot be used in this function, so a
            // null result carries the failure to the caller's QVERIFY.
            return nullptr;
        }
        // What the sign-in's data loader does with the session's model name.
        GlobalStore::GetServerList()->SetLocalhostModel(
            GlobalStore::GetSession()->GetStrData(QStringLiteral("CRV_MODEL_NAME"), QString()));
        // The privilege must be in place before the window is constructed, because it helps to
        // decide which tabs exist.
        GlobalStore::GetGlobalInfo()->SetUserPriv(PRIV_AUTH_FLAG(priv));
        m_window = new OptionsWidget(0, m_dialog->GetScreen(0));
        m_window->setParent(m_dialog);
        m_window->move(20, 20);
        m_window->show();
        if (tabs == Tabs::BeforeActivation) {
            AskForTabs();
        }
        // QSignalSpy::wait() succeeds only for a signal that arrives while it waits. The load
        // therefore has to finish through the event loop and not inside Activate().
        QSignalSpy loaded(m_window, &OptionsWidget::SigLoaded);
        m_window->Activate();
        if (tabs == Tabs::WhileLoading) {
            // The event loop has not run since Activate(), so no reply can have been handled yet
            // and the tabs are built in the middle of the load. They must start disabled, or a
            // user could change values that the load then overwrites.
            AskForTabs();
            for (QWidget *tab : LateTabs()) {
                if (tab->isEnabled()) {
                    return nullptr;
                }
            }
        }
        if (!loaded.wait(kWaitMs)) {
            return nullptr;
        }
        return m_window;
    }
    // Not a plain lookup: the getters build a tab that does not exist yet, so calling this decides
    // when the three tabs come into being.
    QList<QWidget *> LateTabs()
    {
        return {m_window->GetDesktopTab(), m_window->GetPreferenceTab(), m_window->GetAdvancedTab()};
    }
    // The list is dropped on purpose; calling the getters is the whole effect.
    void AskForTabs() { LateTabs(); }
    // Each control of the three tabs in order: its kind, state and whether it takes input; and
    // each tab's dirty and enabled state.
    QStringList TabsState()
    {
        // Flattens the tabs into lines of text, so that two windows can be compared with one
        // QCOMPARE and a difference shows the control concerned.
        QStringList state;
        const QList<QWidget *> tabs = LateTabs();
        for (QWidget *tab : tabs) {
            // A QWidget pointer has no static path to BorvRevertable, so this cast across the
            // tab's base classes needs dynamic_cast. Each listed tab has to derive from both.
            state << QStringLiteral("tab dirty=%1 enabled=%2")
                         .arg(dynamic_cast<BorvRevertable *>(tab)->IsDirty())
                         .arg(tab->isEnabled());
            // The search is recursive and its order follows the widget tree, so tabs built at
            // different times must also create their controls in the same order to compare equal.
            for (QWidget *control : tab->findChildren<QWidget *>()) {
                QString value;
                // Push buttons are not checkable; they fail this test and the two below and are
                // skipped with the labels and containers.
                if (auto *box = qobject_cast<QAbstractButton *>(control); box && box->isCheckable()) {
                    value = QStringLiteral("checked=%1").arg(box->isChecked());
                } else if (auto *choice = qobject_cast<QComboBox *>(control)) {
                    value = QStringLiteral("item=%1 %2").arg(choice->currentIndex()).arg(choice->currentText());
                } else if (auto *field = qobject_cast<QLineEdit *>(control)) {
                    value = QStringLiteral("text=%1").arg(field->text());
                } else {
                    continue;
                }
                state << QStringLiteral("%1 %2 enabled=%3")
                             .arg(QString::fromLatin1(control->metaObject()->className()), value)
                             .arg(control->isEnabled());
            }
        }
        return state;
    }
    // What the bottom bar's status shows: nothing once it was cleared (hidden).
    QString Status()
    {
        // A hidden status counts as empty whatever text its label may still hold.
        BorvStatusWidget *status = m_window->GetBottomBar()->GetStatusWidget();
        return status->isHidden() ? QString() : status->GetTextLabel()->GetCompleteText();
    }
    int Calls(const char *api, const char *method)
    {
        // Counts over the simulator's request log. The tests compare with exact numbers, which
        // relies on init() resetting the simulator before each row.
        int count = 0;
        const Json::Value log = m_sim.Log();
        for (const Json::Value &entry : log) {
            if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
                ++count;
            }
        }
        return count;
    }
    // Every use asks the simulator again, so the result is a snapshot. Repeating the call inside a
    // wait is what makes polling for a restart work.
    Json::Value LocalDisplay() { return m_sim.Control("GET", QStringLiteral("/__sim/local_display"))["data"]; }
    // The latest message box (one over the window, which no window manager shows here, stays
    // hidden; its buttons answer all the same).
    BorvMsgWidget *Box()
    {
        const QList<BorvMsgWidget *> boxes = MsgBoxes(m_dialog);
        return boxes.isEmpty() ? nullptr : boxes.last();
    }
    // The shown message box whose text starts so; null when none does.
    BorvMsgWidget *BoxWith(const QString &start)
    {
        // Finds a box by its text, for tests in which the latest box need not be the wanted one.
        for (BorvMsgWidget *box : MsgBoxes(m_dialog)) {
            if (ShownRichText(box->GetMsgLabel()->text()).startsWith(start)) {
                return box;
            }
        }
        return nullptr;
    }
    QString BoxText() { return Box() ? ShownRichText(Box()->GetMsgLabel()->text()) : QString(); }
    bool Saved()
    {
        // The window is masked while a save runs, so the mask going away marks its end. A save
        // that was refused at once never raised the mask and also returns true here; callers check
        // the status to tell the outcomes apart.
        return QTest::qWaitFor([this] { return !m_window->IsMasking(); }, kWaitMs);
    }
    bool FailNext(const char *api, const char *method, int code)
    {
        // Scripts a refusal for one matching request. It is used up by that request:
        // saveOutcomes() saves a second time after an account refusal and expects success.
        Json::Value script;
        script["match"]["api"] = api;
        script["match"]["method"] = method;
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = code;
        return m_sim.Script(script);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // The simulator comes up before the web API manager, and the dialog is shown before the
        // screen masks are created.
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        AppSignaler::CreateInstance();
        UserSettingMgr::CreateInstance();
        m_dialog = new ReSignInDialog();
        m_dialog->resize(1400, 900);
        m_dialog->show();
        BorvScreenMaskMgr::CreateInstance();
        BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
    }
    // The window goes before the dialog. In the other order the dialog would delete it as its
    // child and m_window would point to freed memory. The simulator stops last, after the clients
    // that talk to it are gone.
    void cleanupTestCase()
    {
        delete m_window;
        BorvScreenMaskMgr::FreeInstance();
        delete m_dialog;
        UserSettingMgr::FreeInstance();
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void init()
    {
        // Boxes left from the previous row are removed first; otherwise Box() could return one of
        // them and a wait for a new box would end at once.
        DropMsgBoxes(m_dialog);
        delete m_window;
        m_window = nullptr;
        m_dialog->reSignIns.clear();
        GlobalStore::Reset();
        QVERIFY(m_sim.Reset());
        // Updates are unblocked before the settings are replaced, so that a block left by an
        // earlier window cannot carry over into this row.
        UserSettingMgr::GetInstance()->BlockUpdate(false);
        UserSettingMgr::GetInstance()->ResetVariable();
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
    }

    // The local display tab needs both a recorder model and privilege 1. The second and third rows
    // change one condition each, and either change takes the titles from five to four.
    void tabs_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("priv");
        QTest::addColumn<QStringList>("titles");
        const QStringList five{"Account", "Desktop", "Preferences", "Local Display Settings", "Advanced"};
        const QStringList four{"Account", "Desktop", "Preferences", "Advanced"};
        QTest::newRow("administrator on a recorder") << "VR-NVR1218" << 1 << five;
        QTest::newRow("manager on a recorder") << "VR-NVR1218" << 2 << four;
        QTest::newRow("administrator on another model") << "VR-DS920" << 1 << four;
    }
    void tabs()
    {
        QFETCH(QString, model);
        QFETCH(int, priv);
        QFETCH(QStringList, titles);
        QVERIFY(Open(model, priv));
        QStringList shown;
        for (int i = 0; i < m_window->GetTabs()->count(); ++i) {
            shown << m_window->GetTabs()->tabText(i);
        }
        QCOMPARE(shown, titles);
        QCOMPARE(m_window->GetLocalDisplayTab() != nullptr, titles.size() == 5);
        QCOMPARE(m_window->GetAppTitle(), QStringLiteral("Personal"));
        // The advanced tab is last in both layouts: index 4 of five tabs or index 3 of four.
        m_window->GetTabs()->setCurrentIndex(titles.size() - 1);
        QVERIFY(m_window->GetHelpIndex().contains(QLatin1String("options_advanced")));
    }

    // The desktop, preferences and advanced tabs are built when first needed: built after the
    // load, or during it, they show the stored values committed and take input as tabs built
    // with the window do.
    void lateTabsShowTheStoredValues_data()
    {
        // The enum goes through the table as an int, which QtTest can store without registering a
        // type; the test casts it back.
        QTest::addColumn<int>("when");
        QTest::newRow("after the load") << int(Tabs::WhenNeeded);
        QTest::newRow("while loading") << int(Tabs::WhileLoading);
    }
    void lateTabsShowTheStoredValues()
    {
        // Three windows are opened in turn. The first saves values away from the defaults, the
        // second builds its tabs before activation and serves as the reference, and the third
        // builds them at the time the row names and must match the reference.
        QFETCH(int, when);
        const QString model = QStringLiteral("VR-NVR1218");
        const QString account = QStringLiteral("admin");
        // Stored values away from the defaults, through the window's own save.
        QVERIFY(Open(model, 1, account, Tabs::BeforeActivation));
        m_window->GetPreferenceTab()->GetRestoreBox()->toggle();
        m_window->GetAdvancedTab()->GetAutoLogoutBox()->setChecked(true);
        Type(m_window->GetAdvancedTab()->GetMinutesEdit(), QStringLiteral("15"));
        m_window->GetDesktopTab()->GetCustColorBox()->setChecked(true);
        m_window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        QVERIFY(Saved());
        QCOMPARE(Status(), kApplied);
        delete m_window;
        m_window = nullptr;

        // The simulator is not reset between the windows, so the values saved by the first are
        // still stored when the next ones sign in.
        QVERIFY(Open(model, 1, account, Tabs::BeforeActivation));
        const QStringList atOnce = TabsState();
        // These checks keep the comparison below meaningful: if the first save had stored nothing,
        // both windows would show defaults and still agree.
        QVERIFY(m_window->GetAdvancedTab()->GetAutoLogoutBox()->isChecked());
        QCOMPARE(m_window->GetAdvancedTab()->GetMinutesEdit()->text(), QStringLiteral("15"));
        QVERIFY(m_window->GetDesktopTab()->GetCustColorBox()->isChecked());
        delete m_window;
        m_window = nullptr;

        QVERIFY(Open(model, 1, account, Tabs(when)));
        // For the row "after the load", TabsState() itself is the first to ask for the tabs, so
        // they are built at this point.
        QCOMPARE(TabsState(), atOnce);
        QVERIFY(!m_window->GetTabs()->IsDirty());
    }

    void loadsOnce()
    {
        // Capturing starts before Open(), because the password arrives with the load and could be
        // written to the journal there.
        JournalCapture journal;
        QVERIFY(Open());
        QVERIFY(m_window->IsActivated());
        QVERIFY(!m_window->IsMasking());
        QCOMPARE(Status(), QString());
        QVERIFY(m_window->GetAccountTab()->isEnabled());
        QVERIFY(!m_window->GetTabs()->IsDirty());
        QCOMPARE(m_window->GetAccountTab()->GetNameLabel()->GetCompleteText(), QStringLiteral("admin"));
        LocalDisplaySettingTab *local = m_window->GetLocalDisplayTab();
        // These are the simulator's own local display values after a reset; other tests rely on
        // the same name and on automatic login being on.
        QVERIFY(local->GetAutoLoginBox()->isChecked());
        QCOMPARE(local->GetNameEdit()->text(), QStringLiteral("operator"));
        QCOMPARE(local->GetPasswordEdit()->text(), QStringLiteral("operator-pass"));
        // text() still returns the real characters; the echo mode only affects what is drawn.
        QCOMPARE(local->GetPasswordEdit()->echoMode(), QLineEdit::Password);
        QVERIFY(local->GetNameEdit()->isEnabled());

        m_window->Activate();
        m_window->Activate();
        // Had either activation loaded again, its requests have reached the simulator now.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(Calls("BORV.Vantory.UserPrivilege", "LoadOptions"), 1);
        QCOMPARE(Calls("BORV.Vantory.LocalDisplay", "GetAutoLogin"), 1);
        // The saved password never reaches the journal, nor the one tested or saved.
        Type(local->GetPasswordEdit(), QStringLiteral("Secret-99x"));
        local->SlotTestPassword();
        // Waiting for the box means that the answer to the password test was handled before the
        // journal is searched, so the whole round trip is covered.
        QVERIFY(QTest::qWaitFor([&] { return Box() != nullptr; }, kWaitMs));
        QVERIFY(!journal.Contains(QStringLiteral("operator-pass")));
        QVERIFY(!journal.Contains(QStringLiteral("Secret-99x")));
    }

    // "Test Password" is the button of the local display tab, also after the window's texts
    // were set again (a language change, the window's activation): a click sends the check and
    // its answer is told; the button shows its whole caption.
    void testPasswordButtonAnswers()
    {
        QVERIFY(Open());
        // The texts are set again before the button is looked up, so a button that lost its
        // caption in the process would not be found below.
        m_window->RetranslateUi();
        LocalDisplaySettingTab *local = m_window->GetLocalDisplayTab();
        // isVisible() is true only on the current tab, so the tab must be selected before the
        // search.
        m_window->GetTabs()->setCurrentWidget(local);
        BorvButton *test = nullptr;
        for (BorvButton *button : local->findChildren<BorvButton *>()) {
            if (button->isVisible() && button->GetCompleteText() == QStringLiteral("Test Password")) {
                test = button;
            }
        }
        QVERIFY(test);
        QVERIFY(test->isEnabled());
        // Compares the button's width with the pixel width of its full caption, which shows that
        // the text is not elided.
        QVERIFY2(test->width() >= test->fontMetrics().horizontalAdvance(test->GetCompleteText()),
                 qPrintable(QString::number(test->width())));
        // A wrong password is used on purpose: a refusal opens a message box, while a success
        // appears only in the sync panel.
        Type(local->GetPasswordEdit(), QStringLiteral("wrong-one"));
        QTest::mouseClick(test, Qt::LeftButton);
        // The request leaves after the click has returned, so its count is polled instead of being
        // read once.
        QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.LocalDisplay", "CheckLogin"), 1, kWaitMs);
        QVERIFY(QTest::qWaitFor([&] { return Box() != nullptr; }, kWaitMs));
    }

    void loadFailures()
    {
        JournalCapture journal;
        // Both failures have to be prepared before Open(), which runs the load.
        QVERIFY(FailNext("BORV.Vantory.UserPrivilege", "LoadOptions", 105));
        Json::Value fail;
        fail["fail_get"] = true;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/local_display"), fail)["success"].asBool());
        // Open() must still succeed: the window reports itself as loaded even when both requests
        // were refused, and does not stay masked.
        QVERIFY(Open());
        QVERIFY(journal.Contains(QStringLiteral("Failed to get user info.")));
        QCOMPARE(m_window->GetAccountTab()->GetNameLabel()->GetCompleteText(), QString());
        QCOMPARE(BoxText(), QStringLiteral("The operation failed."));
        LocalDisplaySettingTab *local = m_window->GetLocalDisplayTab();
        // A failed load leaves automatic login off, and with the box unchecked the name field is
        // disabled.
        QVERIFY(!local->GetAutoLoginBox()->isChecked());
        QVERIFY(!local->GetNameEdit()->isEnabled());
        QVERIFY(!m_window->IsMasking());
        QVERIFY(!m_window->GetTabs()->IsDirty());
    }

    // The tab numbers follow the recorder's layout of five: 0 account, 1 desktop, 3 local display,
    // 4 advanced.
    void refusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("currentTab");  // -1: unchanged
        QTest::newRow("nothing changed") << "none" << "No settings were changed." << -1;
        QTest::newRow("illegal minutes") << "minutes" << "Some of your settings are invalid. Please enter them again." << 4;
        QTest::newRow("local display name blank") << "ldname" << "Some of your settings are invalid. Please enter them again." << 3;
        QTest::newRow("passwords that differ") << "confirm" << "Some of your settings are invalid. Please enter them again." << 0;
        QTest::newRow("wallpaper without image") << "wallpaper" << "Please select one image" << 1;
    }
    // A refused Save stores nothing; a refused field is shown on its tab, focused, with its rule
    // beside it.
    void refusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, status);
        QFETCH(int, currentTab);
        QVERIFY(Open());
        m_window->GetTabs()->setCurrentIndex(0);
        // Another tab's change goes along, and must not be stored either.
        if (change != QLatin1String("none")) {
            m_window->GetPreferenceTab()->GetRestoreBox()->toggle();
        }
        // Stays null for the rows without an offending field: nothing changed, and a wallpaper
        // without an image. The checks of focus and reason are then skipped.
        QWidget *refused = nullptr;
        if (change == QLatin1String("minutes")) {
            m_window->GetAdvancedTab()->GetAutoLogoutBox()->setChecked(true);
            // The text is set in code, so it gets into the field even if typing would not allow
            // letters. The logout box is checked first because the minutes are validated only
            // while it is on.
            Type(m_window->GetAdvancedTab()->GetMinutesEdit(), QStringLiteral("abc"));
            refused = m_window->GetAdvancedTab()->GetMinutesEdit();
        } else if (change == QLatin1String("ldname")) {
            // The load filled in a name and switched automatic login on, so an emptied name is
            // illegal.
            m_window->GetLocalDisplayTab()->GetNameEdit()->clear();
            refused = m_window->GetLocalDisplayTab()->GetNameEdit();
        } else if (change == QLatin1String("confirm")) {
            Type(m_window->GetAccountTab()->GetPasswordEdit(), QStringLiteral("Qwerty8765"));
            Type(m_window->GetAccountTab()->GetConfirmEdit(), QStringLiteral("Qwerty8766"));
            refused = m_window->GetAccountTab()->GetConfirmEdit();
            // Moves away from the account tab, so that the check of the current tab proves that
            // Save switched back to 0. Had the test stayed there, it would pass without any
            // switch.
            m_window->GetTabs()->setCurrentIndex(2);
        } else if (change == QLatin1String("wallpaper")) {
            m_window->GetDesktopTab()->GetCustWallpaperBox()->setChecked(true);
        }
        const PreferenceParam before = UserSettingMgr::GetInstance()->GetPreferenceParam();
        m_window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        // Read directly after the click without waiting: these refusals are decided in the window,
        // before any request is sent.
        QCOMPARE(Status(), status);
        QCOMPARE(m_window->GetTabs()->currentIndex(), currentTab < 0 ? 0 : currentTab);
        if (refused) {
            QCOMPARE(ShownReasonField(m_window), refused);
            QVERIFY2(RefusalNamed(m_window, BorvInvalidField::NameOf(refused)), qPrintable(RefusalShown(m_window)));
            QCOMPARE(m_window->focusWidget(), refused);
        }
        QVERIFY(!m_window->IsMasking());
        // Pending requests are given time to finish first. Without this, a request sent by mistake
        // might reach the log only after the counts of zero were checked.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(UserSettingMgr::GetInstance()->GetPreferenceParam().rememberWindowState, before.rememberWindowState);
        QCOMPARE(Calls("BORV.Vantory.UserPrivilege", "SaveOptions"), 0);
        QCOMPARE(Calls("BORV.Vantory.LocalDisplay", "SetAutoLogin"), 0);
    }

    void refusedPassword()
    {
        QVERIFY(Open());
        AccountTab *account = m_window->GetAccountTab();
        // Legal for the client; the server's policy check refuses it.
        Type(account->GetPasswordEdit(), QStringLiteral("Qwerty8765"));
        Type(account->GetConfirmEdit(), QStringLiteral("Qwerty8765"));
        QVERIFY(FailNext("BORV.Core.User.PasswordPolicy", "check", 3123));
        // A second, harmless change shows whether the refused password holds back the rest of the
        // save.
        m_window->GetPreferenceTab()->GetRestoreBox()->toggle();
        m_window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        // Unlike the refusals found in the window, this one needs an answer from the server, so
        // the window is masked after the click.
        QVERIFY(m_window->IsMasking());
        QVERIFY(QTest::qWaitFor([&] { return Box() != nullptr; }, kWaitMs));
        QVERIFY(Saved());
        // The "Saving..." text has to be gone as well, not just replaced by a success message.
        QCOMPARE(Status(), QString());
        QCOMPARE(Calls("BORV.Vantory.UserPrivilege", "SaveOptions"), 0);
        QVERIFY(m_window->GetTabs()->IsDirty());
        // The password check comes before everything else is stored, so even the preferences
        // remain unsaved and dirty.
        QVERIFY(m_window->GetPreferenceTab()->IsDirty());
    }

    void saveOutcomes_data()
    {
        QTest::addColumn<bool>("accountFails");
        QTest::addColumn<bool>("localFails");
        QTest::addColumn<QString>("status");
        QTest::newRow("both stored") << false << false << kApplied;
        QTest::newRow("account refused") << true << false << "";
        QTest::newRow("local display refused") << false << true << "";
    }
    void saveOutcomes()
    {
        // The account and the local display are separate requests with separate results. Each row
        // checks that one refusal neither undoes nor hides the success of the other, while the
        // status claims success only when both were stored.
        QFETCH(bool, accountFails);
        QFETCH(bool, localFails);
        QFETCH(QString, status);
        QVERIFY(Open());
        AccountTab *account = m_window->GetAccountTab();
        LocalDisplaySettingTab *local = m_window->GetLocalDisplayTab();
        Type(account->GetDescEdit(), QStringLiteral("Night shift lead"));
        Type(local->GetNameEdit(), QStringLiteral("viewer"));
        // The simulator accepts the new user with one password and refuses the other, so the
        // refusal comes from its own check and not from a script.
        Type(local->GetPasswordEdit(), localFails ? QStringLiteral("wrong-pass") : QStringLiteral("viewer-pass"));
        m_window->GetPreferenceTab()->GetRestoreBox()->toggle();
        if (accountFails) {
            QVERIFY(FailNext("BORV.Vantory.UserPrivilege", "SaveOptions", 105));
        }
        m_window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        // Checked before the event loop runs again, so no answer can have replaced the text yet.
        QCOMPARE(Status(), QStringLiteral("Saving..."));
        QVERIFY(!account->isEnabled());
        QVERIFY(Saved());
        QCOMPARE(Status(), status);
        QVERIFY(account->isEnabled() && local->isEnabled());
        QCOMPARE(account->IsDirty(), accountFails);
        QCOMPARE(local->IsDirty(), localFails);
        // The preferences are stored in every row, including those in which a request is refused.
        QVERIFY(!m_window->GetPreferenceTab()->IsDirty());
        QCOMPARE(UserSettingMgr::GetInstance()->GetPreferenceParam().rememberWindowState,
                 m_window->GetPreferenceTab()->GetRestoreBox()->isChecked());
        const Json::Value ld = LocalDisplay();
        // size() returns an unsigned value, and QCOMPARE needs both sides to have the same type,
        // hence the "u".
        QCOMPARE(ld["calls"].size(), 1u);
        QVERIFY(ld["calls"][0]["password_encrypted"].asBool());
        QVERIFY(!ld["calls"][0]["password_in_clear"].asBool());
        // After a refusal the simulator must still hold the previous name, "operator".
        QCOMPARE(ld["settings"]["userName"].asString(), std::string(localFails ? "operator" : "viewer"));
        // The restart question depends on the local display alone: it also appears in the row
        // where the account was refused.
        if (!localFails) {
            BorvMsgWidget *restart = BoxWith(QStringLiteral("The settings will be applied after restarting Local Display."));
            QVERIFY(restart);
            restart->GetButton(MSG_BTN_YES)->click();
            // The restart request is sent after the click returns, so the simulator is polled
            // until it has recorded it.
            QVERIFY(QTest::qWaitFor([&] { return LocalDisplay()["restarts"].size() == 1; }, kWaitMs));
            QCOMPARE(LocalDisplay()["restarts"][0].asInt(), 6);
        } else {
            QVERIFY(BoxWith(kAuthFailed));
            QCOMPARE(LocalDisplay()["restarts"].size(), 0u);
        }
        // The next save reports afresh.
        DropMsgBoxes(m_dialog);
        if (accountFails || localFails) {
            // The failed tab is still dirty, so there is something to save. The account's scripted
            // refusal is used up and the second save is applied; the wrong local display password
            // is refused again and the status stays empty.
            m_window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
            QVERIFY(Saved());
            QCOMPARE(Status(), localFails ? QString() : kApplied);
        }
    }

    void localDisplayOutcomes_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("testOk");
        QTest::newRow("accepted") << true << "viewer" << "viewer-pass" << true;
        QTest::newRow("refused") << true << "viewer" << "nope" << false;
        // This row takes the early way out of the test and leaves the last three columns unused.
        QTest::newRow("auto login off hides stored values") << false << "" << "" << false;
    }
    void localDisplayOutcomes()
    {
        QFETCH(bool, stored);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, testOk);
        if (!stored) {
            // The server keeps a name and password but auto login off: the fields stay empty.
            Json::Value script;
            // Scripted before the window opens, because the values are requested during the load.
            script["match"]["api"] = "BORV.Vantory.LocalDisplay";
            script["match"]["method"] = "GetAutoLogin";
            script["reply"]["success"] = true;
            script["reply"]["data"]["staySignedIn"] = false;
            script["reply"]["data"]["userName"] = "operator";
            script["reply"]["data"]["password"] = "operator-pass";
            QVERIFY(m_sim.Script(script));
        }
        QVERIFY(Open());
        LocalDisplaySettingTab *local = m_window->GetLocalDisplayTab();
        if (!stored) {
            QVERIFY(!local->GetAutoLoginBox()->isChecked());
            QCOMPARE(local->GetNameEdit()->text(), QString());
            QCOMPARE(local->GetPasswordEdit()->text(), QString());
            // Empty fields are legal here because automatic login is off.
            QVERIFY(local->IsLegal());
            // Checked with a blank password, the test sends nothing.
            local->GetAutoLoginBox()->setChecked(true);
            // Automatic login is on now, but with a blank password the test must stop before any
            // request; the count of zero is read after the web API has become idle.
            local->SlotTestPassword();
            QVERIFY(WebApiIdle::Wait());
            QCOMPARE(LocalDisplay()["calls"].size(), 0u);
            return;
        }
        Type(local->GetNameEdit(), name);
        Type(local->GetPasswordEdit(), password);
        local->SlotTestPassword();
        // The panel has to show the running test at once, without waiting for the event loop.
        QCOMPARE(local->GetSyncPanel()->GetSyncState(), BorvSyncPanel::SYNC_SYNCING);
        QVERIFY(QTest::qWaitFor([&] { return local->GetSyncPanel()->GetSyncState() != BorvSyncPanel::SYNC_SYNCING; },
                                kWaitMs));
        // A success stays visible in the panel. A refusal puts the panel back to idle and is told
        // by a message box instead, so exactly one of the two appears.
        QCOMPARE(local->GetSyncPanel()->GetSyncState(),
                 testOk ? BorvSyncPanel::SYNC_SUCCESS : BorvSyncPanel::SYNC_IDLE);
        QCOMPARE(Box() != nullptr, !testOk);
        if (!testOk) {
            QCOMPARE(BoxText(), kAuthFailed);
        }
        // A test of the password is recorded as CheckLogin, which stores nothing. The flags show
        // that the password was sent in encrypted form.
        const Json::Value call = LocalDisplay()["calls"][0];
        QCOMPARE(call["method"].asString(), std::string("CheckLogin"));
        QVERIFY(call["password_encrypted"].asBool());
        QVERIFY(!call["password_in_clear"].asBool());
    }

    void saveDisabledAutoLogin()
    {
        // Unchecked, the tab is legal whatever the fields hold: empty values go with auto login off.
        QVERIFY(Open());
        // The load filled these fields and checked the box, so emptying the fields and unchecking
        // the box gives the save something to store.
        LocalDisplaySettingTab *local = m_window->GetLocalDisplayTab();
        Type(local->GetNameEdit(), QString());
        Type(local->GetPasswordEdit(), QString());
        local->GetAutoLoginBox()->setChecked(false);
        QVERIFY(local->IsLegal());
        m_window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        QVERIFY(Saved());
        QCOMPARE(Status(), kApplied);
        const Json::Value ld = LocalDisplay();
        QCOMPARE(ld["calls"][0]["staySignedIn"].asBool(), false);
        QCOMPARE(ld["calls"][0]["userName"].asString(), std::string());
        // An empty password is sent encrypted like any other.
        QVERIFY(ld["calls"][0]["password_encrypted"].asBool());
        QCOMPARE(ld["settings"]["staySignedIn"].asBool(), false);
        QCOMPARE(ld["settings"]["password"].asString(), std::string());
        // "No" to the restart: the values stay stored.
        BoxWith(QStringLiteral("The settings will be applied"))->GetButton(MSG_BTN_NO)->click();
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(LocalDisplay()["restarts"].size(), 0u);
        // Declining the restart does not make the tab dirty again, since the values are already
        // stored.
        QVERIFY(!local->IsDirty());
    }

    void timeSourceRestart_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("restart now") << true;
        QTest::newRow("later") << false;
    }
    void timeSourceRestart()
    {
        QFETCH(bool, yes);
        QVERIFY(Open(QStringLiteral("VR-DS920")));
        // This model has no local display tab, so its restart question cannot get in the way of
        // the box looked for below.
        BorvComboBox *source = m_window->GetPreferenceTab()->GetTimeSourceCombo();
        const bool before = UserSettingMgr::GetInstance()->GetPreferenceParam().displayTimeFromClient;
        // Switches to the other of the two items whatever the default is, and the check below
        // expects the inverse of the earlier value.
        source->setCurrentIndex(source->currentIndex() == 0 ? 1 : 0);
        m_window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        QVERIFY(Saved());
        QCOMPARE(Status(), kApplied);
        // Stored before the question is answered, so "No" only postpones the effect and does not
        // discard the change.
        QCOMPARE(UserSettingMgr::GetInstance()->GetPreferenceParam().displayTimeFromClient, !before);
        QVERIFY(BoxText().startsWith(QLatin1String("The time setting will be applied after the application restarts.")));
        Box()->GetButton(yes ? MSG_BTN_YES : MSG_BTN_NO)->click();
        // "Yes" must ask for one new sign-in with the flag false; "No" must ask for none.
        QCOMPARE(m_dialog->reSignIns, yes ? QList<bool>{false} : QList<bool>{});
    }

    void closeRestoresWallpaper()
    {
        QVERIFY(Open(QStringLiteral("VR-DS920")));
        DesktopTab *desktop = m_window->GetDesktopTab();
        // The signal comes from the application-wide signaler, so the spy sees both the preview
        // and the restoration.
        QSignalSpy wallpaper(AppSignaler::GetInstance(), &AppSignaler::SigWallpaperChange);
        QPixmap picked(40, 30);
        picked.fill(Qt::blue);
        desktop->GetCustWallpaperBox()->setChecked(true);
        desktop->SlotSetWallpaper(picked, QStringLiteral("default"), QStringLiteral("/x/03.jpg"));
        // Picking an image shows it on the desktop at once, before any save. That is why closing
        // without saving has something to undo.
        QCOMPARE(wallpaper.count(), 1);
        QVERIFY(desktop->IsDirty());
        m_window->SlotClose();
        QCOMPARE(wallpaper.count(), 2);
        // The stored wallpaper (none: a null picture) goes back on the desktop.
        QVERIFY(wallpaper.at(1).at(0).value<QPixmap>().isNull());
        // Closing restores the desktop but leaves the tab's own choice in place. The tab is still
        // used here, so SlotClose() must not delete the window immediately.
        QCOMPARE(desktop->GetThumbnail()->GetPath(), QStringLiteral("/x/03.jpg"));
    }
};

// QTEST_MAIN sets up the application object and its event loop, on which the widgets and the waits
// above depend.
QTEST_MAIN(tst_OptionsWidgetSim)
#include "tst_OptionsWidgetSim.moc"
