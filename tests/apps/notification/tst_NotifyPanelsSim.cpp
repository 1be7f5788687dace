// The notification app's Advanced and Email tabs, its message template editor and free-space
// threshold dialog. Driven by replies handed to them: the advanced record both ways, its validity
// and the remaining-time text; both e-mail reply formats, recipients, the provider read from a
// record and the save parameters per source and provider (with the names that travel
// encrypted); the server rows placed when a provider needs them, as rows placed at once;
// template reads, defaults, the dirty comparison and the parameter types; the threshold range.
// Then against the simulator: the flags reaching the other tabs, muting with the local countdown
// and its resynchronisation, the first-open offer, e-mail load and save of both sources with the
// password placeholder kept, edits kept when the advanced tab's late answer leaves the source as
// it is, a handed-over Gmail sign-in saved with its
// tokens encrypted, the test mail's outcomes and time-out, template and threshold saves. The SMS
// provider wizard: sample URLs parsed, templates built by position, separators and result codes;
// stored categories in edit mode, the name rules and the save parameters per source; providers
// added and changed through the simulator on both sources, and a refused save kept open. The SMS
// tab: both reply forms and provider lists (hostile members read as defaults); against the
// simulator both sources loaded and switched without requests, the placeholder password kept
// and sent encrypted, the dirty state, a provider added and deleted keeping the typed values, and
// the test SMS outcomes. The paired mobile devices window: both list forms with their defaults,
// the unpair parameters per mode, and against the simulator the list, sorting against the
// current row, unpairing and the empty list in both modes.
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/notification/NotifyAdvancedWidget.h"
#include "apps/notification/NotifyEmailInfo.h"
#include "apps/notification/NotifyEmailWidget.h"
#include "apps/notification/NotifyGmailAuth.h"
#include "apps/notification/NotifyPushInfo.h"
#include "apps/notification/NotifyPushMobileManageInfo.h"
#include "apps/notification/NotifyPushMobileManageWin.h"
#include "apps/notification/NotifyPushWidget.h"
#include "apps/notification/NotifySettingsEditMessage.h"
#include "apps/notification/NotifySettingsWarnPercent.h"
#include "apps/notification/NotifySettingsWidget.h"
#include "apps/notification/NotifySmsProviderMainPage.h"
#include "apps/notification/NotifySmsProviderParamPage.h"
#include "apps/notification/NotifySmsProviderWizard.h"
#include "apps/notification/NotifySmsSettingInfo.h"
#include "apps/notification/NotifySmsUrlTemplate.h"
#include "apps/notification/NotifySmsWidget.h"
#include "apps/notification/NotifyWidget.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "platform/ClientSettingsStore.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// The parser's verdict is not looked at: callers get whatever VTRYJson::Parse left in a value that
// starts out null. A typo in a fixture therefore shows up as failing comparisons in the test that
// used it, not at this point.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Gives an empty string while no message box is shown, so it can be called over and over inside
// the QTRY macros until a box appears. The box's label holds rich text, and ShownRichText turns it
// into the text the tests compare with.
QString BoxText()
{
    BorvMsgWidget *box = ShownMsgBox();
    return box ? ShownRichText(box->GetMsgLabel()->text()) : QString();
}

// Returns the member names sorted by QString's order, in which capitals come before small letters.
// An expected list written out in a test has to follow the same order: "CompactMsgInterval" stands
// before "blCompactMsg". Lists built in another order are sorted by the test before the
// comparison.
QStringList Keys(const Json::Value &object)
{
    QStringList keys;
    for (const std::string &name : object.getMemberNames()) {
        keys << QString::fromStdString(name);
    }
    keys.sort();
    return keys;
}

// Unlike Keys, this keeps the order it is given. A comparison through it thus checks the order of
// the names as well, so "authPassword" has to come before "refreshToken" in the Gmail save.
QStringList Names(const QList<std::string> &names)
{
    QStringList out;
    for (const std::string &name : names) {
        out << QString::fromStdString(name);
    }
    return out;
}

// The blanks in this record matter. The primary address is a lone space, which has to count as
// empty; the second address and the prefix carry spaces that are to be trimmed; the password
// carries spaces that must survive. The last three members have values other than the reader's
// defaults, so a member that is not read shows.
const char kVntEmail[] = R"({"mailEnable":true,"primaryEmail":" ","secondaryEmail":" b@example.com ",
    "subjectPrefix":" [P] ","smtpServer":"smtp.mail.yahoo.com","smtpServerPort":587,"auth":true,
    "authUserName":"u@yahoo.com","authPassword":" pw ","ssl":true,"senderName":"Desk","senderMail":"d@example.com",
    "oauthApply":false,"attachSnapshot":false,"enableInterval":true,"msgInterval":7})";

}  // namespace

// One simulator and one main dialog serve the whole run. A test against the simulator calls
// ResetSim first, then SetAdv where it needs another advanced record, and opens the window last,
// because the window loads its records as it opens. Tests of a single panel build it without a
// parent and hand it replies directly, with no window.
class TestNotifyPanelsSim : public QObject
{
    Q_OBJECT

    FakeMainDialog *m_main = nullptr;
    // Started once in initTestCase and stopped in cleanupTestCase. What it stores and counts
    // carries over from one test to the next unless ResetSim is called, so the counts the tests
    // compare with, such as one entry in "adv_sets", hold only after a reset.
    SimServer m_sim;
    // Owned here. The next OpenApp deletes it, and with it the panels and fields a test took from
    // it, so no test may keep such pointers beyond its own run. It is set to null in
    // cleanupTestCase after the last delete.
    NotifyWidget *m_window = nullptr;
    // The time given to the advanced panel's clock, in milliseconds: adding 10000 takes ten
    // seconds off the remaining-time label. It moves only when a test moves it and is not set back
    // between tests, so nothing may depend on its absolute value, only on differences.
    qint64 m_now = 1000000;

    // Puts the simulator back to its starting records and signs in again, since the tests share
    // one server. False from either step ends it before the store is touched; callers wrap it in
    // QVERIFY so that a test does not go on with the records of the one before.
    bool ResetSim()
    {
        if (!m_sim.Reset() || !SimSignIn::SignInWithStores(m_sim)) {
            return false;
        }
        // Written straight into the global store after the sign-in, so the windows opened later
        // find this value there whatever the sign-in itself stored. It needs the global store to
        // exist, which is why initTestCase creates that before its first ResetSim.
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        return true;
    }
    // Asks the simulator anew on each call and returns a copy of what it holds at that moment.
    // Inside a QTRY macro this polls until a save has arrived; a value kept in a variable does not
    // follow later changes, so tests call it again after each step.
    Json::Value State(const char *what = "notification")
    {
        return m_sim.Control("GET", QStringLiteral("/__sim/") + QLatin1String(what))["data"];
    }
    // Changes the stored advanced record behind the window's back. The tests pass just the members
    // they need and still rely on others, such as the company name OpenApp waits for. It has to
    // come before OpenApp to count for the load. A reply without a true "success" gives false.
    bool SetAdv(const char *json)
    {
        return JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/notification/adv"), Parse(json)),
                      "success", false);
    }
    // A window opened through the registry, as the user does, its first three tabs loaded.
    NotifyWidget *OpenApp()
    {
        // The earlier window goes first, so that a single notification window exists at a time.
        // Deleting null on the first call does nothing.
        delete m_window;
        m_window = qobject_cast<NotifyWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_NOTIFICATION, 0, nullptr));
        // The cast gives null when the factory made no window or one of another class. Returning
        // null lets the caller's QVERIFY stop the test before any panel is asked for.
        if (!m_window) {
            return nullptr;
        }
        m_window->resize(1100, 760);
        // The qualified call runs QWidget's own show, whatever the window class may declare under
        // that name. A visible window is needed because many tests check visibility, focus or
        // geometry, which mean little on a hidden one.
        m_window->QWidget::show();
        // The clock is replaced before the wait below runs the event loop, so a mute time that
        // arrives with the record is counted from m_now and not from the real time. The lambda
        // reads the member at each call, so a later change of m_now takes effect without setting
        // the clock again.
        m_window->GetAdvancedPanel()->SetClock([this] { return m_now; });
        m_window->Activate();
        NotifyEmailWidget *email = m_window->GetEmailPanel();
        NotifyAdvancedWidget *advanced = m_window->GetAdvancedPanel();
        // Loaded means: the company name and the recipients are filled, the test button is
        // offered, the bottom bar exists and the mask is gone. Asking for the company field also
        // builds the Advanced form, so tests about a form not built yet open the window themselves
        // instead of using this.
        const bool loaded = QTest::qWaitFor(
            [&] {
                return !advanced->GetCompanyField()->text().isEmpty() &&
                       !email->GetRecipientsField()->text().isEmpty() &&
                       !email->GetTestButton()->isHidden() && m_window->GetBottomBar() &&
                       !m_window->IsMasking();
            },
            kWaitMs);
        // Null after the time-out, though m_window still holds the half-loaded window; the next
        // OpenApp or the final cleanup deletes it.
        return loaded ? m_window : nullptr;
    }
    // Answers the shown question by emitting the box's signal, not by clicking, then drops the
    // boxes so that a later BoxText cannot read this one. The QVERIFY leaves just this function
    // when no box is up: the test is marked failed, yet its remaining lines still run.
    static void Answer(bool yes)
    {
        BorvMsgWidget *box = ShownMsgBox();
        QVERIFY(box);
        emit(yes ? box->SigYesClicked() : box->SigNoClicked());
        DropMsgBoxes();
    }
    static NotifyEmailInfo Record(const char *server, int port, bool auth, bool ssl, bool oauth)
    {
        NotifyEmailInfo info;
        info.smtpInfo = NotifySmtpInfo(QString::fromLatin1(server), port, auth, ssl);
        info.blOauth = oauth;
        info.strUser = QStringLiteral("me@example.com");
        info.strPassword = QStringLiteral("secret");
        info.blEnable = true;
        info.strPrimaryEmail = QStringLiteral("to@example.com");
        return info;
    }

private slots:
    void initTestCase()
    {
        // The order of the following steps counts. The environment comes before the first widget,
        // the simulator has to run before anything is asked of it, and the web API manager and the
        // global store exist before ResetSim signs in and writes to that store.
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 28);
        m_main->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(ResetSim());
        m_main->SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        // The factory is installed and the applications registered before the first CreateApp,
        // which OpenApp relies on to turn the notification's application id into a window.
        BorvAppFactory::Install();
        AppRegistrar::RegisterAll();
        WindowMgr::GetInstance()->SlotActivatePendingApp();
    }

    void cleanupTestCase()
    {
        // The window goes before the managers it was made through and the main dialog goes last,
        // because the window was created on one of that dialog's screens. The simulator stops
        // after the web API manager is gone.
        delete m_window;
        m_window = nullptr;
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }

    // QtTest calls this before each test function and again before each data row. A message box
    // left by a row that failed halfway is dropped here, so the next row cannot take it for its
    // own.
    void init() { DropMsgBoxes(); }

    // ---- The advanced record ----

    void advancedRecord_data()
    {
        // The interval column is text because it is compared with the field's content as well as
        // with the record; the other columns are the numbers the record itself has to hold.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("muteTime");
        QTest::addColumn<int>("snapshotType");
        QTest::addColumn<int>("nonAdmin");
        QTest::addColumn<int>("remain");
        // 90 seconds is no whole number of minutes: the form shows 90 / 60 = 1, and writing it
        // back gives 60, so the odd half minute is lost on a save. The other members have values
        // different from the defaults in the next row.
        QTest::newRow("every member") << QByteArray(R"({"blSyncCRVMNotify":true,"blCompactMsg":true,
            "CompactMsgInterval":90,"vtry_pkg_name":"P","company_name":"C","muteTime":240,"snapshotType":2,
            "snapshotPostEvtTime":4,"non_admin_setting":2,"isMuteOn":true,"remainMuteTime":86400})")
                                      << "1" << 240 << 2 << 2 << 86400;
        // With nothing in the record the defaults show: an interval of one minute, 30 minutes of
        // mute time, snapshot type 1, the first setting for non-administrators and no time left.
        QTest::newRow("empty") << QByteArray("{}") << "1" << 30 << 1 << 0 << 0;
        // A number written as a string is not converted: "600" would show as 10 minutes, while the
        // expected interval stays at the default of 1. An array, a null and a text in place of a
        // truth value fall back in the same way, and a remaining time of -5 becomes 0.
        QTest::newRow("members of other types") << QByteArray(R"({"CompactMsgInterval":"600","muteTime":[60],
            "snapshotType":"2","non_admin_setting":null,"remainMuteTime":-5,"blCompactMsg":"yes"})")
                                                << "1" << 30 << 1 << 0 << 0;
        // An array instead of an object has to read like an empty record and must not stop the
        // reader.
        QTest::newRow("no object") << QByteArray("[1,2]") << "1" << 30 << 1 << 0 << 0;
    }

    void advancedRecord()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, interval);
        QFETCH(int, muteTime);
        QFETCH(int, snapshotType);
        QFETCH(int, nonAdmin);
        QFETCH(int, remain);
        const NotifyAdvancedInfo info = NotifyAdvancedInfo::FromJson(Parse(reply.constData()));
        QCOMPARE(QString::number(info.compactMsgInterval / 60), interval);
        QCOMPARE(info.muteTime, muteTime);
        QCOMPARE(info.snapshotType, snapshotType);
        QCOMPARE(info.nonAdminSetting, nonAdmin);
        QCOMPARE(info.remainMuteTime, remain);
        // The form shows the record and writes it back in the server's form: minutes times 60,
        // nine members, the read-only ones left out.
        NotifyAdvancedWidget panel(nullptr);
        // The reply is handed to the panel's callback directly, in place of a request; the null
        // values stand where the request's parameters and the sender would be.
        panel.LoadBack(true, Parse(reply.constData()), Json::Value(), nullptr);
        QCOMPARE(panel.GetIntervalField()->text(), interval);
        QCOMPARE(panel.GetMuteList()->currentData().toInt(), muteTime);
        // The list of snapshot intervals belongs to type 2, continuous snapshots; with type 1 it
        // is disabled.
        QCOMPARE(panel.GetSnapshotIntervalList()->isEnabled(), snapshotType == 2);
        // Filling the form is no change, not even in the row with 90 seconds, whose form holds 1
        // minute. The comparison has to be made in the form's terms: comparing 60 with the loaded
        // 90 would call an untouched tab dirty.
        QVERIFY(!panel.IsDirty());
        const Json::Value params = panel.GetFormInfo().ToSaveParams();
        QCOMPARE(Keys(params), (QStringList{"CompactMsgInterval", "blCompactMsg", "blSyncCRVMNotify",
                                            "company_name", "muteTime", "non_admin_setting",
                                            "snapshotPostEvtTime", "snapshotType", "vtry_pkg_name"}));
        // The expected value is worked out from the shown minutes and not from the reply, so the
        // first row expects 1 * 60 = 60 where 90 was loaded.
        QCOMPARE(params["CompactMsgInterval"].asInt(), interval.toInt() * 60);
        QCOMPARE(params["snapshotType"].asInt(), snapshotType);
    }

    // 45 minutes is not among the durations offered. The list is then left without a selection,
    // index -1, and does not fall back to its first entry, which would show the user a duration
    // the server does not have.
    void advancedUnknownMuteTimeSelectsNothing()
    {
        NotifyAdvancedWidget panel(nullptr);
        panel.LoadBack(true, Parse(R"({"muteTime":45})"), Json::Value(), nullptr);
        QCOMPARE(panel.GetMuteList()->currentIndex(), -1);
    }

    void advancedMuteListSaysEachDuration_data()
    {
        // The minutes are the data the list keeps with each entry, the text is what the user
        // reads. A day is expected as "24 hours": the wording stays in hours and knows no days.
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("half an hour") << 30 << "30 minutes";
        QTest::newRow("one hour") << 60 << "1 hour";
        QTest::newRow("two hours") << 120 << "2 hours";
        QTest::newRow("a day") << 1440 << "24 hours";
    }

    // Each mute duration reads as a person would say it: one hour is not "1 hours".
    void advancedMuteListSaysEachDuration()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        NotifyAdvancedWidget panel(nullptr);
        BorvComboBox *list = panel.GetMuteList();
        // The entry is looked up by its minutes, so the test does not depend on the order of the
        // list. A missing duration gives -1 and stops at the next line.
        const int index = list->findData(minutes);
        QVERIFY(index >= 0);
        QCOMPARE(list->itemText(index), text);
    }

    void advancedValidity_data()
    {
        // The rows pair the switch for combined messages with an interval. The interval counts for
        // the check only while combining is on: 0 goes through with it off, 10001 is refused with
        // it on, and 10000 is the highest value shown to pass. The company name is required either
        // way.
        QTest::addColumn<bool>("combine");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("status");
        QTest::newRow("empty company, combine off") << false << "5"
                                                    << "" << int(STATUS_WARN_FORM_INVALID);
        QTest::newRow("bad interval, combine off") << false << "0"
                                                   << "C" << int(STATUS_SAVING);
        QTest::newRow("bad interval, combine on") << true << "10001"
                                                  << "C" << int(STATUS_WARN_FORM_INVALID);
        QTest::newRow("all legal") << true << "10000"
                                   << "C" << int(STATUS_SAVING);
    }

    void advancedValidity()
    {
        QFETCH(bool, combine);
        QFETCH(QString, interval);
        QFETCH(QString, company);
        QFETCH(int, status);
        NotifyAdvancedWidget panel(nullptr);
        // The loaded company is X while all rows type something else, an empty text or C. Each row
        // therefore changes the record, and its save gets past the answer that nothing was
        // changed.
        panel.LoadBack(true, Parse(R"({"vtry_pkg_name":"P","company_name":"X","CompactMsgInterval":300})"),
                       Json::Value(), nullptr);
        QSignalSpy statuses(&panel, &NotifyAdvancedWidget::SigShowStatus);
        // A save of the untouched form comes first and has to report that there is no change. This
        // shows that the panel looks for changes before it looks at validity, and takeLast removes
        // that status from the spy before the real save.
        panel.SlotSave();
        QCOMPARE(statuses.takeLast().at(0).value<WIDGET_STATUS_ID>(), STATUS_WARN_NO_CHANGE);
        panel.GetCompactBox()->setChecked(combine);
        panel.GetIntervalField()->setText(interval);
        panel.GetCompanyField()->setText(company);
        // Only the status the panel reports at once is looked at. For the legal rows that is the
        // saving state; the server's answer is not awaited here.
        panel.SlotSave();
        QCOMPARE(int(statuses.takeLast().at(0).value<WIDGET_STATUS_ID>()), status);
    }

    void durationText_data()
    {
        // Zero and anything below it read as "--", the same text the label has when nothing is
        // muted. Hours are not wrapped at a day: 90061 = 25 * 3600 + 60 + 1 gives 25:01:01.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "--";
        QTest::newRow("below zero") << -3 << "--";
        QTest::newRow("one second") << 1 << "00:00:01";
        QTest::newRow("half an hour") << 1800 << "00:30:00";
        QTest::newRow("a full day") << 86400 << "24:00:00";
        QTest::newRow("past a day") << 90061 << "25:01:01";
    }

    void durationText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(NotifyAdvancedWidget::DurationText(seconds), text);
    }

    void combineTickAsksAboutSnapshots()
    {
        NotifyAdvancedWidget panel(nullptr);
        QSignalSpy asked(&panel, &NotifyAdvancedWidget::SigChkAttachSnapshot);
        // The box starts unticked on a panel that loaded nothing, so this is a real change.
        // Ticking asks once about the snapshots; unticking on the next line must not ask again,
        // hence the count of 1, and it leaves the interval field disabled.
        panel.GetCompactBox()->setChecked(true);
        panel.GetCompactBox()->setChecked(false);
        QCOMPARE(asked.count(), 1);
        QVERIFY(panel.GetIntervalField()->isEnabled() == false);
    }

    // A form built after the record came shows what one built first shows, committed.
    void advancedFormBuiltLate_data()
    {
        // The rows cover a running countdown with 3599 seconds left, a record of defaults, and a
        // record that says muted although no time is left. The last one is where the state of the
        // button and the label are easiest to get apart between the two ways of building.
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("muted, continuous, combined") << QByteArray(R"({"blSyncCRVMNotify":true,
            "blCompactMsg":true,"CompactMsgInterval":300,"vtry_pkg_name":"P","company_name":"C","muteTime":120,
            "snapshotType":2,"snapshotPostEvtTime":4,"non_admin_setting":1,"isMuteOn":true,"remainMuteTime":3599})");
        QTest::newRow("defaults") << QByteArray("{}");
        QTest::newRow("muted, nothing left") << QByteArray(R"({"isMuteOn":true,"remainMuteTime":0,
            "muteTime":1440,"snapshotType":1})");
    }

    void advancedFormBuiltLate()
    {
        QFETCH(QByteArray, reply);
        const Json::Value record = Parse(reply.constData());
        NotifyAdvancedWidget first(nullptr);
        // Both panels read the same m_now, which does not move during the test. Their
        // remaining-time labels can therefore be compared as text without a second passing between
        // them.
        first.SetClock([this] { return m_now; });
        // The result is dropped on purpose: asking for a widget of the form builds the form. This
        // panel thus has its widgets before the record comes, while the other one gets the record
        // first.
        first.GetSyncBox();
        first.LoadBack(true, record, Json::Value(), nullptr);
        NotifyAdvancedWidget late(nullptr);
        late.SetClock([this] { return m_now; });
        // The spies are set up before LoadBack because the panel emits these signals while it
        // handles the record; a spy made afterwards would have nothing to count.
        QSignalSpy sync(&late, &NotifyAdvancedWidget::SigUpdateSyncCrvm);
        QSignalSpy compact(&late, &NotifyAdvancedWidget::SigUpdateCompactMsg);
        late.LoadBack(true, record, Json::Value(), nullptr);
        // Unbuilt, the panel still relays the record's facts and counts the mute time down.
        QVERIFY(!late.IsFormBuilt());
        // No form is there to compare, so the answer has to come from the values the panel keeps.
        // A record that has just arrived is no change.
        QVERIFY(!late.IsDirty());
        QCOMPARE(sync.count(), 1);
        QCOMPARE(sync.at(0).at(0).toBool(), JsonIn(record, "blSyncCRVMNotify", false));
        QCOMPARE(compact.at(0).at(0).toBool(), JsonIn(record, "blCompactMsg", false));
        // The countdown runs in the panel and not in the form, so it has to be in the same state
        // in both before the second form exists.
        QCOMPARE(late.IsMuteCountdownRunning(), first.IsMuteCountdownRunning());
        first.resize(900, 700);
        first.show();
        late.resize(900, 700);
        late.show();
        QVERIFY(late.IsFormBuilt());
        QVERIFY(late.GetSyncBox()->isVisible());
        // Collects text, check mark and enabled state of the form's widgets in a fixed order, so
        // two panels compare as two lists and a failure names the first entry that differs. The
        // label's style sheet is included because the weight of its text depends on the mute
        // state.
        auto shown = [](NotifyAdvancedWidget &panel) {
            QStringList out;
            for (QAbstractButton *box : std::initializer_list<QAbstractButton *>{
                     panel.GetSyncBox(), panel.GetCompactBox(), panel.GetSnapshotOneRadio(),
                     panel.GetSnapshotContinueRadio(), panel.GetMuteButton()}) {
                out << QStringLiteral("%1 %2 %3").arg(box->text()).arg(box->isChecked()).arg(box->isEnabled());
            }
            for (BorvLineEdit *field : {panel.GetIntervalField(), panel.GetPkgNameField(), panel.GetCompanyField()}) {
                out << QStringLiteral("%1 %2").arg(field->text()).arg(field->isEnabled());
            }
            for (BorvComboBox *list : {panel.GetMuteList(), panel.GetSnapshotIntervalList(), panel.GetNonAdminList()}) {
                out << QStringLiteral("%1 %2 %3").arg(list->currentText()).arg(list->count()).arg(list->isEnabled());
            }
            out << panel.GetRemainLabel()->text() << panel.GetRemainLabel()->styleSheet();
            return out;
        };
        QCOMPARE(shown(late), shown(first));
        QVERIFY(!late.IsDirty());
        QCOMPARE(late.GetFormInfo().ToSaveParams(), first.GetFormInfo().ToSaveParams());
        // The record was committed: an edit is a change, and reverting it gives the record back.
        late.GetCompanyField()->setText(QStringLiteral("Other"));
        QVERIFY(late.IsDirty());
        late.Revert();
        QCOMPARE(shown(late), shown(first));
    }

    void wordedOnceAtOpening_data()
    {
        // The steps are words in one string that the test looks for with contains. "load provider"
        // therefore both opens the loaded window and picks another provider, while the empty
        // string does neither.
        QTest::addColumn<QString>("steps");
        QTest::newRow("as made") << QString();
        QTest::newRow("shown and loaded") << QStringLiteral("load");
        QTest::newRow("loaded, another provider") << QStringLiteral("load provider");
    }

    // The window words its e-mail tab and bottom bar once, as they are made: what they and the
    // window's title and tabs show, after the same steps, is what wording it all again shows.
    void wordedOnceAtOpening()
    {
        QFETCH(QString, steps);
        // The row named "as made" has its window created without being shown or activated, so it
        // sees the texts as the constructors left them; the other rows go through OpenApp.
        QVERIFY(ResetSim());
        NotifyWidget *window = nullptr;
        if (steps.contains(QLatin1String("load"))) {
            window = OpenApp();
        } else {
            delete m_window;
            m_window = qobject_cast<NotifyWidget *>(
                WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_NOTIFICATION, 0, nullptr));
            window = m_window;
        }
        QVERIFY(window);
        if (steps.contains(QLatin1String("provider"))) {
            // Yahoo needs the server rows, which are put into the form at this moment. They get
            // their texts later than the rest of the tab, which is why this row exists.
            window->GetEmailPanel()->GetProviderBox()->setCurrentIndex(SMTP_SERVER_YAHOO);
            QVERIFY(window->GetEmailPanel()->AreServerRowsPlaced());
        }
        // Lists the window's title, the tab texts and, for all widgets of the e-mail tab and the
        // bottom bar, class, text, tool tip, hidden state and size hint. The size hint catches a
        // text that reads the same but was laid out with other content or width.
        const auto worded = [window] {
            QStringList out{window->GetAppTitle()};
            for (int tab = 0; tab < window->GetTabs()->count(); ++tab) {
                out << window->GetTabs()->tabText(tab);
            }
            // Two calls return the widgets in the same order as long as none is made or removed in
            // between, so the lists can be compared entry by entry. A widget created by wording
            // again would lengthen the second list and fail the comparison.
            QList<QWidget *> widgets = window->GetEmailPanel()->findChildren<QWidget *>();
            widgets += window->GetBottomBar()->findChildren<QWidget *>();
            for (QWidget *widget : widgets) {
                QString text;
                if (auto *label = qobject_cast<QLabel *>(widget)) {
                    text = label->text();
                } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                    text = button->text();
                } else if (auto *box = qobject_cast<QComboBox *>(widget)) {
                    for (int i = 0; i < box->count(); ++i) {
                        text += box->itemText(i) + QLatin1Char('|');
                    }
                }
                out << QStringLiteral("%1 '%2' tip '%3' hidden %4 %5x%6")
                           .arg(QString::fromLatin1(widget->metaObject()->className()), text,
                                widget->toolTip())
                           .arg(widget->isHidden())
                           .arg(widget->sizeHint().width())
                           .arg(widget->sizeHint().height());
            }
            return out;
        };
        const QStringList once = worded();
        // Two lists of empty texts would also be equal. These three checks make sure that the
        // collected texts really hold something, such as the caption of the test button, before
        // the comparison counts.
        QVERIFY(once.join(QString()).contains(window->GetEmailPanel()->GetTestButton()->text()));
        QVERIFY(!window->GetEmailPanel()->GetTestButton()->text().isEmpty());
        QVERIFY(!window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->text().isEmpty());
        window->RetranslateUi();
        QCOMPARE(once, worded());
    }

    // A window whose Advanced tab was never shown: the tab is built when chosen, after its
    // record came, and shows that record; the other tabs had its facts before.
    void advancedTabBuiltAfterLoad()
    {
        QVERIFY(ResetSim());
        delete m_window;
        // The window is made by hand and not through OpenApp, because OpenApp asks the Advanced
        // tab for its company field and would build the form this test needs unbuilt.
        m_window = qobject_cast<NotifyWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_NOTIFICATION, 0, nullptr));
        QVERIFY(m_window);
        NotifyAdvancedWidget *panel = m_window->GetAdvancedPanel();
        // The signal is emitted when the advanced record is handled, so it tells that the record
        // has come without touching the form. The spy has to exist before the window is activated
        // and starts loading.
        QSignalSpy cms(panel, &NotifyAdvancedWidget::SigUpdateCrvmJoinCms);
        m_window->resize(1100, 760);
        m_window->QWidget::show();
        m_window->Activate();
        QTRY_COMPARE_WITH_TIMEOUT(cms.count(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
        // The record is in, the form is not built, and the next line shows that the e-mail tab has
        // already been told its source. The facts reach the other tabs without the form.
        QVERIFY(!panel->IsFormBuilt());
        QVERIFY(m_window->GetEmailPanel()->IsCrvmSource());
        // Index 4 is the Advanced tab. Choosing it builds the form within this call, so the next
        // line can check it without waiting.
        m_window->GetTabs()->setCurrentIndex(4);
        QVERIFY(panel->IsFormBuilt());
        QVERIFY(panel->GetCompanyField()->isVisible());
        QCOMPARE(panel->GetCompanyField()->text(), QStringLiteral("Example Works"));
        QCOMPARE(panel->GetMuteList()->currentData().toInt(), 60);
        QVERIFY(panel->GetSnapshotContinueRadio()->isChecked());
        QVERIFY(panel->GetSnapshotIntervalList()->isEnabled());
        QCOMPARE(panel->GetSnapshotIntervalList()->currentData().toInt(), 3);
        QCOMPARE(panel->GetRemainLabel()->text(), QStringLiteral("--"));
        QVERIFY(!panel->IsDirty());
        // Its form fills the tab as one built with the window does.
        QCOMPARE(panel->findChild<BorvScrollArea *>()->size(), panel->size());
        // Saved from the bar like any tab.
        panel->GetCompanyField()->setText(QStringLiteral("Other Works"));
        // The bar's own button is used here and not the panel's slot, which shows that the bar is
        // connected to a tab whose form did not exist when the window was made.
        m_window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        QTRY_COMPARE_WITH_TIMEOUT(State()["adv_sets"].size(), 1u, kWaitMs);
        QCOMPARE(State()["adv_sets"][0]["company_name"].asString(), std::string("Other Works"));
    }

    // A Push tab whose form is built after the replies, switches and resets shows, counts and
    // sends what one built with the panel does. Steps: "vnt:", "mail:" and "conf:" replies (an
    // empty one fails), "done" (the load's end), "sync" / "own", "compact", "reset", "revert".
    void pushFormBuiltLate_data()
    {
        // A step is a word, or a kind and a reply parted by a colon. The replies contain colons of
        // their own, so the test splits at the first one only. The order of the steps is the order
        // in which the panel gets them.
        QTest::addColumn<QStringList>("steps");
        // The primary address carries spaces, the second does not, and the snapshot switch and the
        // interval have values other than the defaults. An unread or untrimmed member then shows
        // in both the form and the save parameters.
        const QString vnt = QStringLiteral(R"(vnt:{"borvMailEnable":true,"primaryEmail":" a@x.org ",
            "secondaryEmail":"b@x.org","mobileEnable":true,"attachSnapshot":false,"enableInterval":true,
            "msgInterval":7})");
        const QString mail = QStringLiteral(R"(mail:{"enable_mail":true,"mail":["c@y.org"]})");
        const QString conf = QStringLiteral(R"(conf:{"mobile_enable":false})");
        // With no steps at all the two panels are compared as they are made, before any reply.
        QTest::newRow("nothing loaded") << QStringList();
        QTest::newRow("own record") << QStringList{vnt, mail, conf, QStringLiteral("done")};
        // The extra member is put in by replacing text in the shared reply, right in front of
        // "mobileEnable". The rest of the record stays the same as in the row before, so a
        // difference comes from the unverified address alone.
        QTest::newRow("own record, an address unverified")
            << QStringList{QString(vnt).replace(QLatin1String("\"mobileEnable\""),
                                                 QLatin1String("\"unverifiedMails\":\"b@x.org\",\"mobileEnable\"")),
                           mail, conf, QStringLiteral("done")};
        QTest::newRow("CRVM record, findlet shown")
            << QStringList{vnt, mail, conf, QStringLiteral("done"), QStringLiteral("sync")};
        QTest::newRow("combined messages keep the snapshot off")
            << QStringList{QStringLiteral("compact"), vnt, mail, conf, QStringLiteral("done")};
        // "mail:" has nothing after the colon, which the test turns into a failed call with a null
        // reply. The own record arrived before it, so its values are in the form without having
        // been committed as the stored state.
        QTest::newRow("CRVM failed: the own reply's fields stay uncommitted")
            << QStringList{vnt, QStringLiteral("mail:"), conf, QStringLiteral("done")};
        QTest::newRow("uncommitted fields reverted")
            << QStringList{vnt, QStringLiteral("mail:"), conf, QStringLiteral("done"), QStringLiteral("revert")};
        QTest::newRow("reset after a load keeps the mobile switch")
            << QStringList{vnt, mail, conf, QStringLiteral("done"), QStringLiteral("reset")};
        // This reply leaves out the addresses and the interval's switch but gives an interval of
        // 3, so the form shows what it does with a number whose switch is off.
        QTest::newRow("mail off, interval off")
            << QStringList{QStringLiteral(R"(vnt:{"borvMailEnable":false,"mobileEnable":false,"msgInterval":3})"),
                           mail, conf, QStringLiteral("done")};
    }

    void pushFormBuiltLate()
    {
        QFETCH(QStringList, steps);
        NotifyPushWidget first(nullptr);
        // Asking for a box builds this panel's form before the first step. The other panel goes
        // through the same steps with no form at all.
        first.GetEmailBox();
        NotifyPushWidget late(nullptr);
        for (NotifyPushWidget *panel : {&first, &late}) {
            for (const QString &step : steps) {
                // A step without a colon gives -1 here. QString::left(-1) then returns the whole
                // string, so "done" becomes the kind "done"; the body is the whole string too, but
                // the branches for such steps do not look at it.
                const int colon = step.indexOf(QLatin1Char(':'));
                const QString kind = step.left(colon);
                const QByteArray body = step.mid(colon + 1).toUtf8();
                // An empty body stands for a call that failed: the callback gets false and a null
                // value, as in the step "mail:".
                const bool ok = !body.isEmpty();
                const Json::Value data = ok ? Parse(body.constData()) : Json::Value();
                if (kind == QLatin1String("vnt")) {
                    panel->VntGetCallBack(ok, data, Json::Value(), nullptr);
                } else if (kind == QLatin1String("mail")) {
                    panel->CrvmMailGetCallBack(ok, data, Json::Value(), nullptr);
                } else if (kind == QLatin1String("conf")) {
                    panel->CrvmConfGetCallBack(ok, data, Json::Value(), nullptr);
                } else if (kind == QLatin1String("done")) {
                    panel->SlotLoadDone();
                } else if (kind == QLatin1String("sync") || kind == QLatin1String("own")) {
                    panel->SlotUpdateSyncCrvm(kind == QLatin1String("sync"));
                } else if (kind == QLatin1String("compact")) {
                    panel->SlotUpdateCompactMsg(true);
                } else if (kind == QLatin1String("reset")) {
                    panel->Reset();
                } else if (kind == QLatin1String("revert")) {
                    panel->Revert();
                }
            }
        }
        // Before it is built the panel answers from the values it keeps.
        QVERIFY(!late.IsFormBuilt());
        // These comparisons come before either panel is shown, since showing the second one builds
        // its form. They check that the dirty state, the snapshot question and the save parameters
        // can be answered from the kept values.
        QCOMPARE(late.IsDirty(), first.IsDirty());
        QCOMPARE(late.IsChkSnapshot(), first.IsChkSnapshot());
        QCOMPARE(late.VntSaveParams(), first.VntSaveParams());
        first.resize(900, 700);
        first.show();
        late.resize(900, 700);
        late.show();
        QVERIFY(late.IsFormBuilt());
        QVERIFY(late.GetEmailBox()->isVisible());
        // Besides what the user sees, the list holds the committed values: GetDefault for the
        // boxes and GetOriText for the fields. Two forms that look alike but would revert to
        // different values are told apart this way.
        auto shown = [](NotifyPushWidget &panel) {
            QStringList out;
            for (BorvCheckBox *box :
                 {panel.GetEmailBox(), panel.GetSnapshotBox(), panel.GetIntervalBox(), panel.GetMobileBox()}) {
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(box->text())
                           .arg(box->isChecked())
                           .arg(box->isEnabled())
                           .arg(box->GetDefault());
            }
            for (BorvLineEdit *field : {panel.GetAddressField(), panel.GetIntervalField()}) {
                out << QStringLiteral("%1 %2 %3").arg(field->text(), field->GetOriText()).arg(field->isEnabled());
            }
            for (BorvButton *button : {panel.GetVerifyButton(), panel.GetGlancerButton(), panel.GetFindletButton(),
                                       panel.GetTestButton()}) {
                out << QStringLiteral("%1 %2 %3").arg(button->text()).arg(button->isVisible()).arg(button->isEnabled());
            }
            out << panel.GetNote()->text() << QString::number(panel.GetNote()->isVisible());
            out << QString::number(panel.IsDirty());
            return out;
        };
        // A central-management record asks the server for its addresses' state: both panels'
        // answers are in before they are compared (each may change what shows).
        QTRY_VERIFY_WITH_TIMEOUT(!first.IsPolling() && !late.IsPolling(), kWaitMs);
        // The answers may have queued layout and paint work; it is done here for both panels
        // before they are read.
        QCoreApplication::processEvents();
        QCOMPARE(shown(late), shown(first));
        // Its scroll area, made with the form, fills the panel and holds the form at the same size,
        // and the two panels draw alike.
        for (NotifyPushWidget *panel : {&first, &late}) {
            auto *scroll = panel->findChild<BorvScrollArea *>();
            QVERIFY(scroll);
            QVERIFY(scroll->isVisible());
            QCOMPARE(scroll->geometry(), panel->rect());
        }
        // The widget inside the scroll area is compared in size too, since equal outer frames
        // could hold forms of different height.
        QCOMPARE(late.findChild<BorvScrollArea *>()->widget()->size(),
                 first.findChild<BorvScrollArea *>()->widget()->size());
        QCoreApplication::processEvents();
        // Compares the two panels pixel by pixel. They have the same size and state at this point,
        // so a widget at another place or in another style shows here even if the lists above are
        // equal.
        QCOMPARE(late.grab().toImage(), first.grab().toImage());
        // Committed as one built first: an edit counts, and reverting goes back to the same values.
        late.GetMobileBox()->toggle();
        QVERIFY(late.IsDirty());
        late.Revert();
        // The first panel is reverted as well although nobody edited it. In the rows where a reply
        // stayed uncommitted, Revert changes the shown fields even without an edit, so the panels
        // match only when both have done it.
        first.Revert();
        QCOMPARE(shown(late), shown(first));
    }

    // ---- The e-mail record ----

    void emailVntReply()
    {
        // The three options that come with the e-mail reply but are not part of the e-mail record
        // are returned through this second object. It is used twice below, so the second reading
        // has to write all of its members.
        NotifyEmailExtras extras;
        const NotifyEmailInfo info = NotifyEmailInfo::FromVntReply(Parse(kVntEmail), &extras);
        // An empty first recipient takes the second; strings are trimmed, the password is not.
        QCOMPARE(info.strPrimaryEmail, QStringLiteral("b@example.com"));
        // The address has moved to the first place and is not copied: the second place must be
        // empty, or a save would name the same recipient twice.
        QCOMPARE(info.strSecondaryEmail, QString());
        QCOMPARE(info.strSubjectPrefix, QStringLiteral("[P]"));
        QCOMPARE(info.strPassword, QStringLiteral(" pw "));
        QCOMPARE(info.smtpInfo, NotifySmtpInfo(QStringLiteral("smtp.mail.yahoo.com"), 587, true, true));
        // The two switches and the interval are put into one list of integers, so a single
        // comparison shows all three: 0, 1 and 7 stand for off, on and 7.
        QCOMPARE((QList<int>{extras.blAttachSnapshot, extras.blEnableInterval, extras.msgInterval}),
                 (QList<int>{0, 1, 7}));
        // A nearly empty reply follows into the same extras object. The values 0, 1 and 7 from
        // before must turn into the defaults 1, 0 and 1, which fails if the reader leaves an
        // option alone when its member is missing.
        const NotifyEmailInfo empty =
            NotifyEmailInfo::FromVntReply(Parse(R"({"smtpServerPort":"25","auth":3})"), &extras);
        // The host is empty, the port 25, and both authentication and SSL are on: a missing "ssl"
        // and an "auth" that is no truth value come out as true.
        QCOMPARE(empty.smtpInfo, NotifySmtpInfo(QString(), 25, true, true));
        QCOMPARE((QList<int>{extras.blAttachSnapshot, extras.blEnableInterval, extras.msgInterval}),
                 (QList<int>{1, 0, 1}));
    }

    void emailCrvmReply_data()
    {
        // The last two columns hold the members beside the addresses: the port defaults to 25 and
        // the welcome mail to off when "smtp_info" or "send_welcome_mail" is missing or of another
        // type.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("secondary");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("welcome");
        QTest::newRow("one address") << QByteArray(R"({"mail":["a@example.com"],"smtp_info":{"port":2525},
            "send_welcome_mail":true})")
                                     << "a@example.com"
                                     << "" << 2525 << true;
        // The second address moves up when the first is empty, and it is trimmed on the way. The
        // expected second address is then empty.
        QTest::newRow("two addresses, the first empty")
            << QByteArray(R"({"mail":["", " b@example.com "]})") << "b@example.com"
            << "" << 25 << false;
        // The number in the first place reads as an empty address, so the second element moves up.
        // The third one is dropped: only the first two elements of the array count.
        QTest::newRow("elements of other types") << QByteArray(R"({"mail":[3,"b@example.com","c@example.com"],
            "smtp_info":[],"smtp_auth":"x"})") << "b@example.com"
                                                 << "" << 25 << false;
        // A plain string in place of the array is not taken as a single address; both recipients
        // stay empty.
        QTest::newRow("no mail array") << QByteArray(R"({"mail":"a@example.com"})") << ""
                                       << "" << 25 << false;
    }

    void emailCrvmReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, primary);
        QFETCH(QString, secondary);
        QFETCH(int, port);
        QFETCH(bool, welcome);
        // Starts as the opposite of the expected value, so the comparison below fails if the
        // reader does not write to it at all.
        bool sendWelcome = !welcome;
        const NotifyEmailInfo info = NotifyEmailInfo::FromCrvmReply(Parse(reply.constData()), &sendWelcome);
        QCOMPARE(info.strPrimaryEmail, primary);
        QCOMPARE(info.strSecondaryEmail, secondary);
        QCOMPARE(info.smtpInfo.port, port);
        QCOMPARE(sendWelcome, welcome);
        // The operating system never returns its password.
        QCOMPARE(info.strPassword, QStringLiteral("########"));
    }

    void recipients_data()
    {
        // The field's text is split at semicolons and trimmed. The first two places count, and an
        // empty first place is filled from the second.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("secondary");
        QTest::newRow("one, then ;") << "a@example.com;"
                                     << "a@example.com"
                                     << "";
        // The text starts with a semicolon, so its first place is empty and the address behind it
        // becomes the primary one.
        QTest::newRow("; then one") << ";a@example.com"
                                    << "a@example.com"
                                    << "";
        QTest::newRow("two, spaced") << " a@example.com ; b@example.com "
                                     << "a@example.com"
                                     << "b@example.com";
        // The form has room for more than the record: the third address is dropped without an
        // error at this level.
        QTest::newRow("three") << "a@example.com;b@example.com;c@example.com"
                               << "a@example.com"
                               << "b@example.com";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void recipients()
    {
        QFETCH(QString, text);
        QFETCH(QString, primary);
        QFETCH(QString, secondary);
        NotifyEmailForm form;
        form.strRecipients = text;
        // The second argument is the record the form's values are laid over. An empty one is used,
        // so the two addresses can come from the text alone.
        const NotifyEmailInfo info = NotifyEmailInfo::FromForm(form, NotifyEmailInfo());
        QCOMPARE(info.strPrimaryEmail, primary);
        QCOMPARE(info.strSecondaryEmail, secondary);
    }

    void presetHostsFromSettings_data()
    {
        // The setting and stored columns say what is written to the client's settings before the
        // tab is made; both are empty when nothing is to be set. The port column shows that a host
        // from the settings does not change the provider's port.
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("Yahoo, none set")
            << int(SMTP_SERVER_YAHOO) << QString() << QString() << "smtp.mail.yahoo.com" << 587;
        QTest::newRow("Yahoo, its own") << int(SMTP_SERVER_YAHOO) << "SmtpHostYahoo"
                                        << "mail.corp.example"
                                        << "mail.corp.example" << 587;
        // The stored host is surrounded by spaces, which must not reach the server field.
        QTest::newRow("Outlook, spaces around") << int(SMTP_SERVER_OUTLOOK) << "SmtpHostOutlook"
                                                << "  relay.corp.example "
                                                << "relay.corp.example" << 587;
        // A value set for Yahoo must not leak into QQ, whose own key is not set: QQ keeps its
        // built-in host and its port 465.
        QTest::newRow("QQ, another's set") << int(SMTP_SERVER_QQ) << "SmtpHostYahoo"
                                           << "mail.corp.example"
                                           << "smtp.qq.com" << 465;
    }

    // A deployment may name each provider's host in the client's settings: a tab made then
    // presets it, and choosing the provider fills it in.
    void presetHostsFromSettings()
    {
        QFETCH(int, provider);
        QFETCH(QString, setting);
        QFETCH(QString, stored);
        QFETCH(QString, host);
        QFETCH(int, port);
        const QStringList keys{"SmtpHostGmail", "SmtpHostYahoo", "SmtpHostOutlook", "SmtpHostQQ"};
        // Removes the keys of all four providers, not just the one a row sets, because these
        // settings outlive the panel and would be read by later tests as well.
        const auto clear = [&keys] {
            const auto settings = ClientSettingsStore::Open();
            for (const QString &key : keys) {
                settings->remove(QStringLiteral("Notification/") + key);
            }
        };
        // Cleared at the start too: a comparison that fails returns from the function before the
        // clear at its end, and the next row would find the host that was left behind.
        clear();
        if (!setting.isEmpty()) {
            ClientSettingsStore::Open()->setValue(QStringLiteral("Notification/") + setting, stored);
        }
        {
            // The panel is made after the setting has been stored, because a tab takes the host as
            // it is when the tab is made. The inner block destroys it before the keys are removed
            // again.
            NotifyEmailWidget panel(nullptr);
            QCOMPARE(panel.GetPreset(provider), NotifySmtpInfo(host, port, true, true));
            panel.GetProviderBox()->setCurrentIndex(provider);
            QCOMPARE(panel.GetServerField()->text(), host);
            QCOMPARE(panel.GetPortField()->text(), QString::number(port));
        }
        clear();
    }

    void providerFromRecord_data()
    {
        // The provider column is the index in the provider list: 0 Gmail, 1 Yahoo, 4 the custom
        // server. The record holds no provider of its own here, so it has to be worked out from
        // host, port and sign-in.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("serverShown");
        QTest::newRow("empty server") << QByteArray(R"({"mailEnable":true})") << 0 << "" << false;
        // Gmail's host and port alone do not make a Gmail record: without a sign-in it counts as a
        // custom server, and the server field is shown. The next row differs only by "oauthApply"
        // and gives index 0.
        QTest::newRow("Gmail preset without sign-in") << QByteArray(R"({"smtpServer":"smtp.gmail.com",
            "smtpServerPort":465})") << 4 << "smtp.gmail.com"
                                                      << true;
        QTest::newRow("Gmail preset signed in") << QByteArray(R"({"smtpServer":"smtp.gmail.com",
            "smtpServerPort":465,"oauthApply":true})")
                                                << 0 << "smtp.gmail.com" << false;
        // "auth" and "ssl" are left out and default to true, which makes this record equal to the
        // Yahoo preset in full. The sender name is there to show that a preset provider gives it
        // up.
        QTest::newRow("Yahoo preset")
            << QByteArray(R"({"smtpServer":"smtp.mail.yahoo.com","smtpServerPort":587,
            "authUserName":"me@yahoo.com","senderName":"Desk"})")
            << 1 << "smtp.mail.yahoo.com" << false;
        // The same host with port 25 in place of 587 is no preset any more, so the record is shown
        // as a custom server with its fields open.
        QTest::newRow("Yahoo host, other port") << QByteArray(R"({"smtpServer":"smtp.mail.yahoo.com",
            "smtpServerPort":25})") << 4 << "smtp.mail.yahoo.com"
                                                << true;
        QTest::newRow("own server") << QByteArray(R"({"smtpServer":"mail.example.com","smtpServerPort":2525,
            "ssl":false})") << 4 << "mail.example.com"
                                    << true;
    }

    void providerFromRecord()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, provider);
        QFETCH(QString, server);
        QFETCH(bool, serverShown);
        NotifyEmailWidget panel(nullptr);
        // The reply is stored by the callback; SlotLoadDone then ends the load, as the window does
        // after its last answer. Both calls are needed before the form is looked at.
        panel.LoadVntBack(true, Parse(reply.constData()), Json::Value(), nullptr);
        panel.SlotLoadDone();
        QCOMPARE(panel.GetProviderBox()->currentIndex(), provider);
        QCOMPARE(panel.GetServerField()->text(), server);
        // The panel is not shown in this test, so isVisible would be false for all its widgets.
        // isHidden tells whether the field itself was hidden.
        QCOMPARE(!panel.GetServerField()->isHidden(), serverShown);
        QVERIFY(!panel.IsDirty());
        if (provider == SMTP_SERVER_YAHOO) {
            // The record itself gives up the sender name; its address is the user name.
            QCOMPARE(panel.GetVntInfo().strSenderName, QString());
            QCOMPARE(panel.GetVntInfo().strSenderMail, QStringLiteral("me@yahoo.com"));
            // Custom from here takes the loaded record's server, not the default port 25.
            panel.GetProviderBox()->setCurrentIndex(SMTP_SERVER_CUSTOM);
            QCOMPARE(panel.GetPortField()->text(), QStringLiteral("587"));
        }
    }

    // The server, account and sender rows wait out of the form until a provider other than Gmail
    // needs them. Steps: "vnt:<reply>" loads that own record (and finishes the load), "provider:<n>"
    // picks a provider, "enable" ticks the switch, "edit" types into the waiting fields, "revert"
    // and "retranslate". Every widget of the form reads, shows, sits, enables and tabs as in one
    // whose rows were placed at once.
    void emailServerRowsPlacedLate_data()
    {
        // Steps are played on two panels, one with its rows placed from the start. The second
        // column says whether the late panel has to have placed its rows by the end.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("placed");
        const QString own = QStringLiteral(R"(vnt:{"mailEnable":true,"smtpServer":"mail.example.com",
            "smtpServerPort":2525,"ssl":false,"authUserName":"me@example.com","senderName":"Desk",
            "senderMail":"desk@example.com","primaryEmail":"to@example.com"})");
        const QString yahoo = QStringLiteral(R"(vnt:{"mailEnable":true,"smtpServer":"smtp.mail.yahoo.com",
            "smtpServerPort":587,"authUserName":"me@yahoo.com","primaryEmail":"to@example.com"})");
        const QString gmail = QStringLiteral(R"(vnt:{"mailEnable":true,"smtpServer":"smtp.gmail.com",
            "smtpServerPort":465,"oauthApply":true,"primaryEmail":"to@example.com"})");
        QTest::newRow("as opened") << QStringList() << false;
        // A Gmail record with a sign-in needs no server, account or sender field, so the rows can
        // go on waiting after the load.
        QTest::newRow("Gmail record") << QStringList{gmail} << false;
        // The fields exist and take text before they stand in the form. What is typed while they
        // wait must still be there once the custom server brings them in.
        QTest::newRow("Gmail, fields edited while waiting, then custom")
            << QStringList{QStringLiteral("enable"), QStringLiteral("edit"), QStringLiteral("provider:4")}
            << true;
        QTest::newRow("own server record") << QStringList{own} << true;
        QTest::newRow("Yahoo record") << QStringList{yahoo} << true;
        // Placing is not undone: going back to Gmail hides the rows but leaves them in the form,
        // so the expected state stays true.
        QTest::newRow("Yahoo record, back to Gmail")
            << QStringList{yahoo, QStringLiteral("provider:0")} << true;
        // Revert has to restore both the provider and the texts, including the fields edited after
        // the rows were placed.
        QTest::newRow("custom picked, edited, reverted")
            << QStringList{own, QStringLiteral("provider:0"), QStringLiteral("provider:4"),
                           QStringLiteral("edit"), QStringLiteral("revert")}
            << true;
        QTest::newRow("Outlook picked, texts again")
            << QStringList{QStringLiteral("provider:2"), QStringLiteral("retranslate")} << true;
    }

    void emailServerRowsPlacedLate()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, placed);
        NotifyEmailWidget first(nullptr);
        // This panel puts its rows into the form before the first step and serves as the measure
        // for the other one.
        first.PlaceServerRows();
        NotifyEmailWidget late(nullptr);
        QVERIFY(!late.AreServerRowsPlaced());
        for (NotifyEmailWidget *panel : {&first, &late}) {
            for (const QString &step : steps) {
                // Only the first colon parts the kind from its argument, so the JSON after "vnt:"
                // stays whole. For a step without a colon, left(-1) gives the whole word and the
                // argument is not used.
                const int colon = step.indexOf(QLatin1Char(':'));
                const QString kind = step.left(colon);
                const QString arg = step.mid(colon + 1);
                if (kind == QLatin1String("vnt")) {
                    panel->LoadVntBack(true, Parse(arg.toUtf8().constData()), Json::Value(), nullptr);
                    panel->SlotLoadDone();
                } else if (kind == QLatin1String("provider")) {
                    panel->GetProviderBox()->setCurrentIndex(arg.toInt());
                } else if (kind == QLatin1String("enable")) {
                    panel->GetEnableBox()->click();
                } else if (kind == QLatin1String("edit")) {
                    panel->GetServerField()->setText(QStringLiteral("relay.example.org"));
                    panel->GetUserField()->setText(QStringLiteral("typed@example.org"));
                    panel->GetSslBox()->setChecked(!panel->GetSslBox()->isChecked());
                } else if (kind == QLatin1String("revert")) {
                    panel->Revert();
                } else if (kind == QLatin1String("retranslate")) {
                    panel->RetranslateUi();
                }
            }
        }
        // Checked before the panels are shown and before their getters are used for the long
        // comparison, so it reflects the steps alone.
        QCOMPARE(late.AreServerRowsPlaced(), placed);
        // Waiting or placed, the form gives the same values and changes.
        const NotifyEmailForm a = first.GetForm();
        // The form's values are read while the late panel's rows may still be outside the form.
        // Both panels must give the same answer, since a save takes its values from here whatever
        // is shown.
        const NotifyEmailForm b = late.GetForm();
        QCOMPARE(
            QStringList({b.strServer, b.strPort, b.strUser, b.strPassword, b.strSenderName, b.strSenderMail}),
            QStringList(
                {a.strServer, a.strPort, a.strUser, a.strPassword, a.strSenderName, a.strSenderMail}));
        QCOMPARE(QList<bool>({b.blAuth, b.blSsl, b.blAuthChanged}),
                 QList<bool>({a.blAuth, a.blSsl, a.blAuthChanged}));
        for (NotifyEmailWidget *panel : {&first, &late}) {
            panel->resize(900, 700);
            panel->show();
            QVERIFY(QTest::qWaitForWindowExposed(panel));
        }
        QCoreApplication::processEvents();
        // Compared after showing, so neither the dirty state nor the validity may depend on
        // whether the waiting rows ever stood in the form.
        QCOMPARE(late.IsDirty(), first.IsDirty());
        QCOMPARE(late.IsValid(), first.IsValid());
        auto describe = [](QWidget *widget) {
            QString text;
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                text = label->text();
            } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                // A check box elides its text to the width it was last given, shown or not.
                text = (button->isVisible() ? button->text() : QString()) +
                       (button->isChecked() ? QStringLiteral(" [x]") : QString());
            } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
                text = field->text();
            }
            return text +
                   QStringLiteral(" hidden %1 enabled %2").arg(widget->isHidden()).arg(widget->isEnabled());
        };
        auto shown = [&describe](NotifyEmailWidget &panel) {
            // What the form shows, where: the waiting rows are not among it.
            QStringList out;
            // Direct children of the form only: these are what the layout places. The parts inside
            // a composite widget would add nothing but their own internal geometry.
            for (QWidget *widget :
                 panel.widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (widget->isVisible()) {
                    const QRect place = widget->geometry();
                    out << describe(widget) + QStringLiteral(" @%1,%2 %3x%4")
                                                  .arg(place.x())
                                                  .arg(place.y())
                                                  .arg(place.width())
                                                  .arg(place.height());
                }
            }
            // The order of the children follows their creation and placement, which differs
            // between the panels by design. Sorted, the lists compare by content; each entry
            // carries its position, so a misplaced widget still shows.
            out.sort();
            // And what the rows hold, placed or not.
            for (QWidget *widget : std::initializer_list<QWidget *>{
                     panel.GetServerField(), panel.GetPortField(), panel.GetAuthBox(), panel.GetUserField(),
                     panel.GetPasswordField(), panel.GetSslBox(), panel.GetSenderNameField(),
                     panel.GetSenderMailField()}) {
                out << describe(widget);
            }
            return out;
        };
        QCOMPARE(shown(late), shown(first));
        QCOMPARE(late.widget()->size(), first.widget()->size());
        // Each shown row stands below the one before it, its label (or icon) level with its field.
        const QWidget *form = late.widget();
        // Finds what stands at the given x on the height of the field's centre. A label shifted to
        // another row would not be found there, even if its text were right.
        auto label = [form](QWidget *field, int column) {
            return qobject_cast<QWidget *>(form->childAt(QPoint(column, field->geometry().center().y())));
        };
        // The bottom of the last visible field; it starts above the form so that the first field
        // passes. Each later field must begin strictly below it, which rules out overlapping and
        // swapped rows.
        int above = -1;
        for (QWidget *field : std::initializer_list<QWidget *>{
                 late.GetRecipientsField(), late.GetSubjectField(), late.GetProviderBox(),
                 late.GetServerField(), late.GetPortField(), late.GetAuthBox(), late.GetUserField(),
                 late.GetPasswordField(), late.GetSslBox(), late.GetSenderNameField(),
                 late.GetSenderMailField(), late.GetIntervalBox()}) {
            if (!field->isVisible()) {
                continue;
            }
            // A field that is visible must belong to the form itself, otherwise the geometry
            // compared on the next line would be measured in another widget's coordinates.
            QVERIFY(field->parentWidget() == form);
            QVERIFY2(field->geometry().top() > above, qPrintable(field->metaObject()->className()));
            above = field->geometry().bottom();
            if (qobject_cast<QLineEdit *>(field)) {
                QWidget *name = label(field, 100);
                QVERIFY(qobject_cast<QLabel *>(name));
                QVERIFY(!qobject_cast<QLabel *>(name)->text().isEmpty());
            }
        }
        // The icon belongs to the sender address, so it is looked for only when that row is shown:
        // a few pixels to the right of the field, on the height of its centre.
        if (late.GetSenderMailField()->isVisible()) {
            const QRect field = late.GetSenderMailField()->geometry();
            QWidget *icon = form->childAt(QPoint(field.right() + 6, field.center().y()));
            QVERIFY(qobject_cast<BorvInfoIcon *>(icon));
        }
        // Tab walks the shown fields in the order they stand (the buttons take no focus).
        auto tabs = [](NotifyEmailWidget &panel) {
            // The fields in the order they stand in the form. The walk below records indexes into
            // this list, so a correct tab order gives rising numbers. The Gmail and test buttons
            // are in it too, but they count only if they accept the Tab key.
            const QList<QWidget *> fields{
                panel.GetEnableBox(),       panel.GetRecipientsField(), panel.GetSubjectField(),
                panel.GetProviderBox(),     panel.GetServerField(),     panel.GetPortField(),
                panel.GetAuthBox(),         panel.GetGmailButton(),     panel.GetUserField(),
                panel.GetPasswordField(),   panel.GetSslBox(),          panel.GetSenderNameField(),
                panel.GetSenderMailField(), panel.GetSnapshotBox(),     panel.GetIntervalBox(),
                panel.GetIntervalField(),   panel.GetTestButton()};
            QList<int> order;
            QWidget *at = panel.GetEnableBox();
            // The focus chain is a ring with no end, and many of its widgets are not in the list.
            // The walk stops when all fields are found or after 400 steps, which keeps it finite
            // when some fields are hidden.
            for (int step = 0; step < 400 && order.size() < fields.size(); ++step) {
                const int index = fields.indexOf(at);
                // Hidden widgets stay in Qt's focus chain, and so do those that take focus by
                // mouse only. Both are passed over, as the Tab key does.
                if (index >= 0 && at->isVisible() && (at->focusPolicy() & Qt::TabFocus) &&
                    !order.contains(index)) {
                    order << index;
                }
                at = at->nextInFocusChain();
            }
            return order;
        };
        const QList<int> order = tabs(late);
        QStringList walked;
        for (int index : order) {
            walked << QString::number(index);
        }
        // Rising indexes mean that Tab goes down the form. On failure the message shows the
        // indexes as they were walked.
        QVERIFY2(std::is_sorted(order.cbegin(), order.cend()), qPrintable(walked.join(QLatin1Char(' '))));
        QCOMPARE(order, tabs(first));
    }

    void emailGmailHintMadeLate_data()
    {
        // "made" says whether the steps alone create the hint, "shown" whether it is visible at
        // the end. The two differ when a later step hides a hint that has been made.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("made");
        QTest::addColumn<bool>("shown");
        const QString signedIn = QStringLiteral(R"(vnt:{"mailEnable":true,"smtpServer":"smtp.gmail.com",
            "smtpServerPort":465,"oauthApply":true,"primaryEmail":"to@example.com"})");
        const QString yahoo = QStringLiteral(R"(vnt:{"mailEnable":true,"smtpServer":"smtp.mail.yahoo.com",
            "smtpServerPort":587,"authUserName":"me@yahoo.com","primaryEmail":"to@example.com"})");
        QTest::newRow("as opened") << QStringList() << false << false;
        QTest::newRow("Yahoo record") << QStringList{yahoo} << false << false;
        // Gmail is the provider of a new tab, and without a web view the sign-in cannot be
        // offered, so the hint is needed at once and takes its row.
        QTest::newRow("no web view") << QStringList{QStringLiteral("noWebView")} << true << true;
        QTest::newRow("no web view, then Outlook")
            << QStringList{QStringLiteral("noWebView"), QStringLiteral("provider:2")} << true << false;
        // While Yahoo is chosen the lack of a web view concerns nobody; the hint is made when the
        // user goes back to Gmail.
        QTest::newRow("Yahoo record, no web view, back to Gmail")
            << QStringList{yahoo, QStringLiteral("noWebView"), QStringLiteral("provider:0")} << true << true;
        // A record that is already signed in needs no web view: the row offers the sign-out, and
        // the hint is not made at all.
        QTest::newRow("signed in, no web view: the row signs out")
            << QStringList{signedIn, QStringLiteral("noWebView")} << false << false;
        QTest::newRow("no web view, texts again")
            << QStringList{QStringLiteral("noWebView"), QStringLiteral("retranslate")} << true << true;
    }

    // A hint made when first needed stands, reads and hides as one made with the tab.
    void emailGmailHintMadeLate()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, made);
        QFETCH(bool, shown);
        NotifyEmailWidget first(nullptr);
        // Asking for the hint makes it, which gives this panel its hint before the first step. For
        // the same reason the other panel must not be asked until its state has been checked.
        QVERIFY(first.GetGmailHint());
        NotifyEmailWidget late(nullptr);
        // Whether the late tab has made its hint, without asking it for the hint.
        const QString hintText = first.GetGmailHint()->text();
        // Looks for exactly one word-wrapped label with the hint's text among the panel's
        // children, which leaves the panel as it is, unlike the getter. It relies on no other
        // wrapped label having the same text.
        const auto hintMade = [&hintText](NotifyEmailWidget &panel) {
            const QList<QLabel *> labels = panel.widget()->findChildren<QLabel *>();
            return std::count_if(labels.cbegin(), labels.cend(), [&hintText](const QLabel *label) {
                       return label->wordWrap() && label->text() == hintText;
                   }) == 1;
        };
        // Tries the search itself on a panel that has the hint and on one that does not. Without
        // the first check, a search that finds nothing would make the later "not made" rows pass
        // for the wrong reason.
        QVERIFY(hintMade(first));
        QVERIFY(!hintMade(late));
        for (NotifyEmailWidget *panel : {&first, &late}) {
            for (const QString &step : steps) {
                const int colon = step.indexOf(QLatin1Char(':'));
                const QString kind = step.left(colon);
                const QString arg = step.mid(colon + 1);
                if (kind == QLatin1String("vnt")) {
                    panel->LoadVntBack(true, Parse(arg.toUtf8().constData()), Json::Value(), nullptr);
                    panel->SlotLoadDone();
                } else if (kind == QLatin1String("provider")) {
                    panel->GetProviderBox()->setCurrentIndex(arg.toInt());
                } else if (kind == QLatin1String("noWebView")) {
                    panel->SetNoWebView();
                } else if (kind == QLatin1String("retranslate")) {
                    panel->RetranslateUi();
                }
            }
            // Wide enough for the hint's whole line: the row's stretch then shows where each stands.
            panel->resize(2400, 700);
            panel->show();
            QVERIFY(QTest::qWaitForWindowExposed(panel));
        }
        QCoreApplication::processEvents();
        // This asks both panels for the hint and thereby makes it where it does not exist yet. It
        // may run only after hintMade has been evaluated for the late panel.
        auto describe = [](NotifyEmailWidget &panel) {
            QStringList out;
            for (QWidget *widget : std::initializer_list<QWidget *>{
                     panel.GetGmailButton(), panel.GetGmailHintIcon(), panel.GetGmailHint()}) {
                const QRect place = widget->geometry();
                auto *label = qobject_cast<QLabel *>(widget);
                out << QStringLiteral("%1 visible %2 @%3,%4 %5x%6 '%7' tip '%8'")
                           .arg(QLatin1String(widget->metaObject()->className()))
                           .arg(widget->isVisible())
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height())
                           .arg(label ? label->text() : QString())
                           .arg(widget->toolTip());
            }
            return out;
        };
        // Has to stay in front of the next lines: their call of GetGmailHint would create the hint
        // and hide the answer to this question.
        QCOMPARE(hintMade(late), made);
        QCOMPARE(late.GetGmailHint()->isVisible(), shown);
        QCOMPARE(describe(late), describe(first));
        if (shown) {
            // Both panels make the hint the same way: where it stands is checked on its own. It
            // opens its row, where the button would be, left of the fields' column, with the
            // row's stretch after its text.
            QVERIFY2(late.GetGmailHintIcon()->x() < late.GetProviderBox()->x(),
                     qPrintable(QString::number(late.GetGmailHintIcon()->x())));
            QVERIFY(late.GetGmailHintIcon()->geometry().right() < late.GetGmailHint()->x());
        }
        // The hint just made by the question must not change the size of the form either.
        QCOMPARE(late.widget()->size(), first.widget()->size());
        QVERIFY(!late.GetGmailHint()->text().isEmpty());
        QVERIFY(!late.GetGmailHintIcon()->toolTip().isEmpty());
        // Made by the question, hidden as the row left it, it changes nothing that is shown.
        QCOMPARE(late.GetGmailHint()->isHidden(), !shown);
    }

    void saveParams_data()
    {
        // The rows give the exact member names a save has to carry, per source and provider, and
        // the names whose values go encrypted. A member too many fails as well as one too few.
        QTest::addColumn<bool>("crvm");
        QTest::addColumn<int>("provider");
        QTest::addColumn<bool>("authChanged");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("secrets");
        const QStringList vntCommon{"attachSnapshot",     "auth",       "authPassword", "authUserName",
                                    "enableInterval",     "mailEnable", "mailMethod",   "mail_recipient",
                                    "msgInterval",        "oauthApply", "primaryEmail", "secondaryEmail",
                                    "senderMail",         "senderName", "smtpServer",   "smtpServerPort",
                                    "smtpServerProvider", "ssl",        "subjectPrefix"};
        QTest::newRow("product, Yahoo") << false << 1 << false << vntCommon << QStringList{"authPassword"};
        // Gmail adds the expiry and the refresh token to what the product gets, and the token
        // joins the password in the list of encrypted names.
        QTest::newRow("product, Gmail")
            << false << 0 << false << (vntCommon + QStringList{"expiresIn", "refreshToken"})
            << QStringList{"authPassword", "refreshToken"};
        // With the account untouched, "smtp_auth" is left out altogether and nothing needs
        // encrypting: the placeholder password does not travel, and the system keeps the account
        // it has.
        QTest::newRow("CRVM, custom, auth unchanged")
            << true << 4 << false
            << QStringList{"enable_mail", "mail",      "send_welcome_mail", "sender_mail",
                           "sender_name", "smtp_info", "subject_prefix"}
            << QStringList{};
        // One changed account field brings in the whole "smtp_auth" object, and the object as a
        // whole is named as secret, not the password within it.
        QTest::newRow("CRVM, custom, user changed")
            << true << 4 << true
            << QStringList{"enable_mail", "mail",      "send_welcome_mail", "sender_mail",
                           "sender_name", "smtp_auth", "smtp_info",         "subject_prefix"}
            << QStringList{"smtp_auth"};
        QTest::newRow("CRVM, Gmail") << true << 0 << false
                                     << QStringList{"enable_mail",   "enable_oauth",      "mail",
                                                    "oauthApply",    "send_welcome_mail", "sender_mail",
                                                    "sender_name",   "smtp_info",         "smtp_oauth",
                                                    "subject_prefix"}
                                     << QStringList{"smtp_oauth"};
    }

    void saveParams()
    {
        QFETCH(bool, crvm);
        QFETCH(int, provider);
        QFETCH(bool, authChanged);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, secrets);
        // The rows list the names in groups; Keys returns them sorted, so the expected list has to
        // be sorted the same way.
        keys.sort();
        NotifyEmailForm form;
        form.strRecipients = QStringLiteral("a@example.com;");
        form.blEnable = true;
        form.strServer = QStringLiteral("smtp.example.com");
        // A port that is no number becomes 0 in the record, checked a few lines below. The user
        // name has spaces around it and the sender fields hold texts, to show what becomes of
        // each.
        form.strPort = QStringLiteral("x");
        form.strUser = QStringLiteral(" me@example.com ");
        form.strPassword = QStringLiteral("########");
        form.strSenderName = QStringLiteral("Hidden");
        form.strSenderMail = QStringLiteral("hidden@example.com");
        form.provider = provider;
        form.strInterval = QStringLiteral("3");
        form.blAuthChanged = authChanged;
        const NotifyEmailInfo save = NotifyEmailInfo::FromForm(form, NotifyEmailInfo());
        QCOMPARE(save.smtpInfo.port, 0);
        // Only a custom server has sender fields of its own. With the other providers the texts
        // left in the hidden fields are ignored: the name is empty and the address is the trimmed
        // user name.
        if (provider != SMTP_SERVER_CUSTOM) {
            QCOMPARE(save.strSenderName, QString());
            QCOMPARE(save.strSenderMail, QStringLiteral("me@example.com"));
        }
        // The product's third argument is false here, for its own settings; the last comparison of
        // this test passes true, which cuts the same form down to the recipients and the three
        // options.
        const Json::Value params = crvm ? NotifyEmailInfo::CrvmSaveParams(form, save, true)
                                        : NotifyEmailInfo::VntSaveParams(form, save, false);
        QCOMPARE(Keys(params), keys);
        QCOMPARE(Names(NotifyEmailInfo::SecretParamNames(params)), secrets);
        if (crvm) {
            // The array has two places even for a single recipient; the second one is an empty
            // string and is not left out.
            QCOMPARE(params["mail"].size(), 2u);
            QCOMPARE(params["mail"][1].asString(), std::string());
            // When the account goes along, the placeholder goes as the password, character for
            // character. The receiving side has to know it as "keep the stored one".
            if (authChanged) {
                QCOMPARE(params["smtp_auth"]["pass"].asString(), std::string("########"));
            }
        } else {
            QCOMPARE(params["mail_recipient"].asString(), std::string("a@example.com;"));
            // A Gmail sender without a sign-in in this panel's life: no expiry, no refresh token.
            QCOMPARE(params["oauthApply"].asBool(), provider == SMTP_SERVER_GMAIL);
            if (provider == SMTP_SERVER_GMAIL) {
                QCOMPARE(params["expiresIn"].asInt64(), Json::Int64(0));
                QCOMPARE(params["refreshToken"].asString(), std::string());
            }
        }
        // With the CRVM followed the product gets its own options and the recipients only.
        QCOMPARE(Keys(NotifyEmailInfo::VntSaveParams(form, save, true)),
                 (QStringList{"attachSnapshot", "enableInterval", "msgInterval", "primaryEmail",
                              "secondaryEmail"}));
    }

    void emailRulesOfThePanel()
    {
        NotifyEmailWidget panel(nullptr);
        // The record names no server, so the tab stands at Gmail, which is why the fields for user
        // and password are hidden in what follows.
        panel.LoadVntBack(true, Parse(R"({"mailEnable":true,"primaryEmail":"a@example.com"})"), Json::Value(),
                          nullptr);
        panel.SlotLoadDone();
        // Gmail: the hidden user name and password still count, so the save stops at 259.
        QSignalSpy statuses(&panel, &NotifyEmailWidget::SigShowStatus);
        // A changed subject makes the form dirty, so the save gets past the no-change answer and
        // reaches the check of the fields. It also has to disable the test button, since a test
        // mail uses the stored settings.
        panel.GetSubjectField()->setText(QStringLiteral("x"));
        // QLineEdit::setText emits neither textEdited nor editingFinished, so the test calls the
        // slot itself after setting the text.
        panel.SlotUpdateBtnTest();
        panel.SlotSave();
        QCOMPARE(statuses.takeLast().at(0).value<WIDGET_STATUS_ID>(), STATUS_WARN_FORM_INVALID);
        QVERIFY(!panel.GetTestButton()->isEnabled());
        // The row offers the sign-in (its web view is loaded when it is clicked).
        QVERIFY(!panel.GetGmailButton()->isHidden());
        QVERIFY(panel.GetGmailHint()->isHidden());
        // Combined notifications keep the snapshot box off whatever the enable box does.
        panel.SlotUpdateCompactMsg(true);
        // Switching e-mail off and on again would normally give its options back. The snapshot box
        // must stay disabled, because the combined messages still rule it out.
        panel.GetEnableBox()->setChecked(false);
        panel.GetEnableBox()->setChecked(true);
        QVERIFY(!panel.GetSnapshotBox()->isEnabled());
        panel.SlotUpdateCompactMsg(false);
        QVERIFY(panel.GetSnapshotBox()->isEnabled());
        // The other condition: combined messages are off, but so is the e-mail, and the box has to
        // stay disabled. It needs both conditions to be met.
        panel.GetEnableBox()->setChecked(false);
        panel.SlotUpdateCompactMsg(false);
        QVERIFY(!panel.GetSnapshotBox()->isEnabled());
        // A sign-in result after the user chose another provider changes nothing.
        panel.GetProviderBox()->setCurrentIndex(SMTP_SERVER_YAHOO);
        // The result arrives with Yahoo already chosen. Neither the token nor the signed-in state
        // may be taken over, or the next save would mix Yahoo's server with Gmail's sign-in.
        panel.SlotSaveGmailAuthInfo(QStringLiteral("me@gmail.com"), QStringLiteral("tok"), 1,
                                    QStringLiteral("r"));
        QCOMPARE(panel.GetSaveInfo().strRefreshToken, QString());
        QVERIFY(!panel.GetVntInfo().blOauth);
    }

    // ---- The Gmail sign-in result ----

    void redirectPage_data()
    {
        // A page counts as the redirect page when scheme, host, port and whole path agree with the
        // configured address and the certificate is accepted. The query may be anything, and the
        // host's letter case does not matter.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("certificateOk");
        QTest::addColumn<bool>("redirect");
        const QString page = QStringLiteral("https://oauth.example.com:8443/gmail_notification/redirect.php");
        QTest::newRow("the page") << page << true << true;
        QTest::newRow("with a query") << page + QStringLiteral("?code=1&state=2") << true << true;
        QTest::newRow("host in capitals")
            << QStringLiteral("https://OAUTH.example.com:8443/gmail_notification/redirect.php") << true
            << true;
        QTest::newRow("certificate error") << page << false << false;
        QTest::newRow("plain http") << QStringLiteral(
                                           "http://oauth.example.com:8443/gmail_notification/redirect.php")
                                    << true << false;
        // Without a port the address means 443, which is not the configured 8443.
        QTest::newRow("other port") << QStringLiteral(
                                           "https://oauth.example.com/gmail_notification/redirect.php")
                                    << true << false;
        QTest::newRow("longer host") << QStringLiteral(
                                            "https://oauth.example.com.evil.example:8443/gmail_notification/"
                                            "redirect.php")
                                     << true << false;
        // The path has to agree to its end; having the configured path as its beginning is not
        // enough.
        QTest::newRow("longer path") << page + QStringLiteral("/more") << true << false;
        // The configured address appears percent-encoded in the query of another site. A search
        // for the text within the whole address would accept this; comparing the parts does not.
        QTest::newRow("only in the query") << QStringLiteral("https://evil.example/login?next=") +
                                                  QString::fromLatin1(QUrl::toPercentEncoding(page))
                                           << true << false;
    }

    void redirectPage()
    {
        QFETCH(QString, url);
        QFETCH(bool, certificateOk);
        QFETCH(bool, redirect);
        const QUrl configured(
            QStringLiteral("https://oauth.example.com:8443/gmail_notification/redirect.php"));
        QCOMPARE(NotifyGmailAuth::IsRedirectPage(QUrl(url), configured, certificateOk), redirect);
    }

    void authData_data()
    {
        // The expiry is the given time plus the lifetime, minus 1800 seconds. A lifetime of 3600
        // gives now + 1800. A result that cannot be read leaves the address empty and the expiry
        // at 0.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("email");
        QTest::addColumn<qint64>("expiresAt");
        const qint64 now = 1700000000;
        QTest::newRow("lifetime 3600, first address")
            << QByteArray(R"({"info":{"emails":[{"value":"me@gmail.com"},
            {"value":"other@gmail.com"}]},"resp":{"access_token":"a","expires_in":"3600","refresh_token":"r"}})")
            << true << "me@gmail.com" << now + 1800;
        // A lifetime that is no number counts as 0, so the expiry lies 1800 seconds in the past.
        // The sign-in is still accepted: the address and the tokens are there, and just the stated
        // time has run out.
        QTest::newRow("lifetime no number") << QByteArray(R"({"info":{"emails":[{"value":"me@gmail.com"}]},
            "resp":{"access_token":"a","expires_in":"soon","refresh_token":"r"}})")
                                            << true << "me@gmail.com" << now - 1800;
        // The lifetime may come as a number as well as in quotes. With 60 seconds the result is
        // now - 1740, since the half hour is subtracted from short lifetimes too.
        QTest::newRow("lifetime unquoted") << QByteArray(R"({"info":{"emails":[{"value":"me@gmail.com"}]},
            "resp":{"access_token":"a","expires_in":60,"refresh_token":"r"}})")
                                           << true << "me@gmail.com" << now + 60 - 1800;
        // An empty refresh token is treated like a missing one: the whole result is refused and
        // nothing of it is kept, not even the address that was there.
        QTest::newRow("no refresh token") << QByteArray(R"({"info":{"emails":[{"value":"me@gmail.com"}]},
            "resp":{"access_token":"a","expires_in":"3600","refresh_token":""}})")
                                          << false << "" << qint64(0);
        QTest::newRow("no address") << QByteArray(R"({"info":{"emails":[]},"resp":{"access_token":"a",
            "expires_in":"3600","refresh_token":"r"}})")
                                    << false << "" << qint64(0);
        QTest::newRow("address of another type") << QByteArray(R"({"info":{"emails":[{"value":5}]},
            "resp":{"access_token":"a","expires_in":"3600","refresh_token":"r"}})")
                                                 << false << "" << qint64(0);
        QTest::newRow("no object") << QByteArray("undefined") << false << "" << qint64(0);
        // One byte above the limit. The content is blanks only, so it could not be read anyway;
        // the row shows that data of that size ends in an ordinary refusal.
        QTest::newRow("too big") << QByteArray(NotifyGmailAuth::kMaxDataBytes + 1, ' ') << false << ""
                                 << qint64(0);
    }

    void authData()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, read);
        QFETCH(QString, email);
        QFETCH(qint64, expiresAt);
        NotifyGmailAuthInfo info;
        // The same fixed time as in the rows is passed in, so the expected expiry does not depend
        // on when the test runs.
        QCOMPARE(NotifyGmailAuth::ReadAuthInfo(data, 1700000000, &info), read);
        QCOMPARE(info.strEmail, email);
        QCOMPARE(info.expiresAt, expiresAt);
    }

    // ---- Templates and thresholds ----

    void templateReads_data()
    {
        // Category 1 is the product's reply with its two nested objects, 2 the operating system's
        // flat one. In both, an empty stored text is replaced by the default.
        QTest::addColumn<int>("category");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("content");
        QTest::newRow("product, stored")
            << 1 << QByteArray(R"({"defaultMessage":{"subject":"DS","content":"DC"},
            "message":{"subject":"S","content":"C"}})")
            << "S"
            << "C";
        QTest::newRow("product, empty stored") << 1 << QByteArray(R"({"defaultMessage":{"subject":"DS",
            "content":"DC"},"message":{"subject":"","content":""}})")
                                               << "DS"
                                               << "DC";
        // A default that is no object and a subject that is no string both read as empty, so there
        // is nothing left to fall back on.
        QTest::newRow("product, other types")
            << 1 << QByteArray(R"({"defaultMessage":"DS","message":{"subject":4}})") << ""
            << "";
        // Subject and content fall back separately: the stored subject "S" is kept while the empty
        // content takes the default "DC".
        QTest::newRow("CRVM") << 2
                              << QByteArray(R"({"default_subject":"DS","default_content":"DC","subject":"S",
            "content":""})") << "S"
                              << "DC";
    }

    void templateReads()
    {
        QFETCH(int, category);
        QFETCH(QByteArray, reply);
        QFETCH(QString, subject);
        QFETCH(QString, content);
        const NotifyMessageTexts texts =
            NotifyMessageTexts::FromReply(NS_CATEGORY_KEY(category), Parse(reply.constData()));
        QCOMPARE(texts.subject, subject);
        QCOMPARE(texts.content, content);
    }

    void templateDirtyAndParams()
    {
        // Event 90 is the one whose template belongs to an action rule, so the editor needs the
        // list of rules before it can ask for a text.
        NotifySettingsEvent event(NS_CATEGORY_VNT, QStringLiteral("90"), true, false, false, false);
        auto *editor = new NotifySettingsEditMessage(event);
        // Four entries give two rows. Rule 8 is left out for its other actId, and the second entry
        // with ruleId 7 is a repetition; 7 and 9 remain.
        editor->LoadActRuleCallBack(true, Parse(R"({"actRule":[{"ruleId":7,"name":"A","actId":22},
            {"ruleId":8,"name":"B","actId":4},{"ruleId":7,"name":"A","actId":22},{"ruleId":9,"name":"C","actId":22}],
            "total":4})"),
                                    Parse(R"({"start":0})"), nullptr);
        QCOMPARE(editor->GetRuleBox()->count(), 2);
        // The reply's content has a line end of two characters, while a text edit gives back a
        // single one. Comparing the raw texts would make the untouched editor dirty.
        editor->LoadCallBack(true, Parse(R"({"defaultMessage":{"subject":"DS","content":"D\r\nC"},
            "message":{"subject":"","content":""}})"),
                             Json::Value(), nullptr);
        // Defaults shown for empty stored texts are no change, line ends compared as shown.
        QVERIFY(!editor->IsDirty());
        // Reading and saving want opposite types for the same members: here the event type is a
        // string and the two ids are integers, while the save further down sends the event type as
        // an integer and the ids as strings.
        const Json::Value get = editor->MessageParams();
        QVERIFY(get["eventType"].isString());
        QVERIFY(get["Id"].isInt() && get["serverId"].isInt());
        // The first rule of the list is selected after the load, and its id is the one asked for.
        QCOMPARE(get["Id"].asInt(), 7);
        editor->GetSubjectField()->setText(QStringLiteral("Mine"));
        QVERIFY(editor->IsDirty());
        const Json::Value set = editor->SaveParams();
        QVERIFY(set["evtInfoList"][0]["eventType"].isInt());
        QVERIFY(set["evtInfoList"][0]["Id"].isString() && set["evtInfoList"][0]["serverId"].isString());
        // The stored texts were empty and showed the defaults, so going back to the defaults is
        // going back to the loaded state, and the edit made above is gone.
        editor->SlotResetToDefault();
        QVERIFY(!editor->IsDirty());
        // A full page of a longer list asks for the next one; its rules are kept.
        Json::Value page;
        // A hundred entries with the ids 100 to 199. Those with an even index have actId 22 and
        // are kept, so the box gets 50 of them.
        for (int i = 0; i < 100; ++i) {
            Json::Value element;
            element["ruleId"] = 100 + i;
            element["name"] = "R" + std::to_string(i);
            element["actId"] = i % 2 == 0 ? 22 : 4;
            page["actRule"].append(element);
        }
        // The total is larger than the page, so the list is not complete after the first answer
        // and the editor must still say that it is loading.
        page["total"] = 250;
        auto *paged = new NotifySettingsEditMessage(event);
        paged->LoadActRuleCallBack(true, page, Parse(R"({"start":0})"), nullptr);
        QCOMPARE(paged->GetRuleBox()->count(), 50);
        QVERIFY(paged->IsLoading());
        // The last page, shorter than a page: the list is complete and the template is asked.
        page["actRule"].resize(10);
        // The request's start of 200 comes back as the third argument. The shortened page repeats
        // the first ten entries, whose rules are already in the box, so the count stays at 50.
        paged->LoadActRuleCallBack(true, page, Parse(R"({"start":200})"), nullptr);
        QCOMPARE(paged->GetRuleBox()->count(), 50);
        // These editors are not shown as windows of anyone and have no parent, so the test deletes
        // them itself.
        delete paged;
        // A CRVM event: the tag is the event name, no rule row.
        NotifySettingsEvent crvm(NS_CATEGORY_CRVM, QStringLiteral("RaidVolumeFull"), true, false, false,
                                 false);
        // An operating-system event has no rules, so the row for them is hidden, and a read needs
        // the event's name alone.
        auto *crvmEditor = new NotifySettingsEditMessage(crvm);
        QVERIFY(crvmEditor->GetRuleBox()->isHidden());
        QCOMPARE(Keys(crvmEditor->MessageParams()), QStringList{"tag"});
        delete editor;
        delete crvmEditor;
    }

    // ---- Against the simulator ----

    void advancedAgainstSim()
    {
        QVERIFY(ResetSim());
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifyAdvancedWidget *panel = window->GetAdvancedPanel();
        QCOMPARE(panel->GetIntervalField()->text(), QStringLiteral("1"));
        QCOMPARE(panel->GetMuteList()->currentData().toInt(), 60);
        QVERIFY(panel->GetSnapshotContinueRadio()->isChecked());
        QCOMPARE(panel->GetSnapshotIntervalList()->currentData().toInt(), 3);
        QCOMPARE(panel->GetCompanyField()->text(), QStringLiteral("Example Works"));
        QCOMPARE(panel->GetRemainLabel()->text(), QStringLiteral("--"));
        // The flags reached the other tabs: the CRVM's e-mail settings show; the Rules tab has
        // its CMS column.
        QVERIFY(window->GetEmailPanel()->IsCrvmSource());
        // The server field holds the CRVM's host, which shows that the e-mail tab not only knows
        // its source but has filled its form from that source's record.
        QCOMPARE(window->GetEmailPanel()->GetServerField()->text(), QStringLiteral("mail.example.com"));
        QVERIFY(window->GetRulesPanel()->IsCrvmJoinCms());
        // A save: minutes times 60; the sync switch off reaches the e-mail tab.
        window->GetTabs()->setCurrentIndex(4);
        panel->GetSyncBox()->setChecked(false);
        panel->GetIntervalField()->setText(QStringLiteral("2"));
        // Combining is switched on in the same save, and the e-mail tab has to learn of it: its
        // snapshot box is disabled at the end of the test.
        panel->GetCompactBox()->setChecked(true);
        // Ticking the box asks the window about attached snapshots, which may bring up a question.
        // Whatever was shown is dropped before the save.
        DropMsgBoxes();
        panel->SlotSave();
        // The save is done when the simulator has recorded it. The value in it is 2 minutes times
        // 60 = 120 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(State()["adv_sets"].size(), 1u, kWaitMs);
        QCOMPARE(State()["adv_sets"][0]["CompactMsgInterval"].asInt(), 120);
        // The e-mail tab changes its source after the save has been answered, so this is waited
        // for; the server field then shows the product's own record.
        QTRY_VERIFY_WITH_TIMEOUT(!window->GetEmailPanel()->IsCrvmSource(), kWaitMs);
        QCOMPARE(window->GetEmailPanel()->GetServerField()->text(), QStringLiteral("smtp.mail.yahoo.com"));
        QVERIFY(!window->GetEmailPanel()->GetSnapshotBox()->isEnabled());
        QVERIFY(!panel->IsDirty());
    }

    void muteCountdownResynchronises()
    {
        QVERIFY(ResetSim());
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifyAdvancedWidget *panel = window->GetAdvancedPanel();
        window->GetTabs()->setCurrentIndex(4);
        // The mute button works at once and needs no save from the bar. It sends the duration
        // chosen in the list, 60 minutes, and the label then starts at 01:00:00.
        panel->GetMuteButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(panel->GetMuteButton()->text(), QStringLiteral("Turn Off"), kWaitMs);
        QCOMPARE(State()["mutes"][0]["muteTime"].asInt(), 60);
        QCOMPARE(panel->GetRemainLabel()->text(), QStringLiteral("01:00:00"));
        // The duration cannot be changed while a mute is running.
        QVERIFY(!panel->GetMuteList()->isEnabled());
        QVERIFY(panel->IsMuteCountdownRunning());
        QVERIFY(panel->GetRemainLabel()->styleSheet().contains(QStringLiteral("bold")));
        // Counted down locally; no request in between.
        const int logged = m_sim.Log().size();
        m_now += 10000;
        // The tick is called by hand after the clock was moved, so the test does not wait for the
        // timer: 3600 - 10 = 3590 seconds, shown as 00:59:50. The request log has to keep its
        // length.
        panel->SlotMuteTick();
        QCOMPARE(panel->GetRemainLabel()->text(), QStringLiteral("00:59:50"));
        QCOMPARE(int(m_sim.Log().size()), logged);
        // After 30 s the server's remaining time is read again (ten minutes went by there).
        QVERIFY(JsonIn(
            m_sim.Control("POST", QStringLiteral("/__sim/notification/clock"), Parse(R"({"advance":600})")),
            "success", false));
        // Together with the first 10 seconds this makes 30 since the last answer, the point at
        // which the panel asks again. Counting locally would show 00:59:30; the server has moved
        // on by 600 seconds, and its 00:50:00 has to win.
        m_now += 20000;
        panel->SlotMuteTick();
        QTRY_COMPARE_WITH_TIMEOUT(panel->GetRemainLabel()->text(), QStringLiteral("00:50:00"), kWaitMs);
        // Turning it off: the next answer shows nothing left and the countdown stops.
        panel->GetMuteButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(panel->GetRemainLabel()->text(), QStringLiteral("--"), kWaitMs);
        QVERIFY(!panel->IsMuteCountdownRunning());
        QCOMPARE(panel->GetMuteButton()->text(), QStringLiteral("Turn On"));
        QVERIFY(panel->GetMuteList()->isEnabled());
        QVERIFY(panel->GetRemainLabel()->styleSheet().contains(QStringLiteral("normal")));
    }

    void firstOpenOffer()
    {
        QVERIFY(ResetSim());
        // The offer needs both: the first opening and a source that is still the product's own.
        // With the CRVM already followed there would be nothing to offer.
        QVERIFY(SetAdv(R"({"blFirstOpen":true,"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        QVERIFY(!window->GetEmailPanel()->IsCrvmSource());
        QTRY_VERIFY_WITH_TIMEOUT(BoxText().startsWith(QStringLiteral("You can enable CRVM Notification")),
                                 kWaitMs);
        Answer(true);
        // Yes saves the advanced record by itself, with the sync switch on; the e-mail tab then
        // changes its source. The last line checks that the server no longer counts the next
        // opening as the first.
        QTRY_COMPARE_WITH_TIMEOUT(State()["adv_sets"].size(), 1u, kWaitMs);
        QVERIFY(State()["adv_sets"][0]["blSyncCRVMNotify"].asBool());
        QTRY_VERIFY_WITH_TIMEOUT(window->GetEmailPanel()->IsCrvmSource(), kWaitMs);
        QVERIFY(!State()["adv"]["blFirstOpen"].asBool());
    }

    void emailBothSourcesKeepThePassword()
    {
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(R"({"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifyEmailWidget *email = window->GetEmailPanel();
        // The provider is worked out from the stored record, whose host and port match the Yahoo
        // preset.
        QCOMPARE(email->GetProviderBox()->currentIndex(), int(SMTP_SERVER_YAHOO));
        QCOMPARE(email->GetRecipientsField()->text(), QStringLiteral("ops@example.com"));
        QCOMPARE(email->GetPasswordField()->text(), QStringLiteral("########"));
        QVERIFY(email->GetTestButton()->isEnabled());
        email->GetSubjectField()->setText(QStringLiteral("[Site]"));
        // Called by hand because setText does not raise the signals of a user's typing. The button
        // goes off, since the test mail would use the stored settings and not what is typed.
        email->SlotUpdateBtnTest();
        QVERIFY(!email->GetTestButton()->isEnabled());
        window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        QTRY_COMPARE_WITH_TIMEOUT(State()["email_sets"].size(), 1u, kWaitMs);
        Json::Value state = State();
        // The password travels encrypted even though it is just the placeholder, and the simulator
        // counts no change of the stored password. An untouched field must not overwrite it.
        QCOMPARE(state["email_sets"][0]["secrets"][0].asString(), std::string("authPassword"));
        QCOMPARE(state["email_sets"][0]["params"]["subjectPrefix"].asString(), std::string("[Site]"));
        QCOMPARE(state["password_changes"].asInt(), 0);
        // The reload after the save shows the stored record and enables the test again.
        QTRY_VERIFY_WITH_TIMEOUT(email->GetTestButton()->isEnabled(), kWaitMs);
        QVERIFY(!email->IsDirty());

        // The operating system's settings: a changed user name goes with the placeholder.
        email->SlotUpdateSyncCrvm(true);
        // The record of the other source was loaded together with the first one, so the form is
        // refilled within the call and can be checked without waiting.
        QCOMPARE(email->GetServerField()->text(), QStringLiteral("mail.example.com"));
        QCOMPARE(email->GetProviderBox()->currentIndex(), int(SMTP_SERVER_CUSTOM));
        QCOMPARE(email->GetPasswordField()->text(), QStringLiteral("########"));
        QCOMPARE(email->GetRecipientsField()->text(), QStringLiteral("storage@example.com"));
        // Without this change the account would be left out of the save. With it, user and
        // placeholder go together, and the system must still have a password afterwards.
        email->GetUserField()->setText(QStringLiteral("crvm-other"));
        email->SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(State("crvm_notification")["mail_sets"].size(), 1u, kWaitMs);
        const Json::Value mail = State("crvm_notification");
        QCOMPARE(mail["mail_sets"][0]["smtp_auth"]["user"].asString(), std::string("crvm-other"));
        QVERIFY(mail["mail"]["hasPassword"].asBool());
        QCOMPARE(mail["mail"]["send_welcome_mail"].asBool(), true);
        // A save for the CRVM is followed by a second one to the product, which gets its own
        // options and the recipients but no server data.
        QTRY_COMPARE_WITH_TIMEOUT(State()["email_sets"].size(), 2u, kWaitMs);
        QCOMPARE(Keys(State()["email_sets"][1]["params"]),
                 (QStringList{"attachSnapshot", "enableInterval", "msgInterval", "primaryEmail",
                              "secondaryEmail"}));
    }

    // The advanced tab's answer that the source stays what the form shows, arriving after this
    // tab's load while the user edits, keeps the edits; a change of source shows the other record.
    void editsKeptWhileTheSourceStays_data()
    {
        // "sync" is the source named by the late answer. The form starts at the product's record
        // with Yahoo, so false repeats the source already shown and true brings the other one.
        QTest::addColumn<bool>("sync");
        QTest::addColumn<int>("provider");
        QTest::newRow("same source") << false << int(SMTP_SERVER_GMAIL);
        QTest::newRow("the other source") << true << int(SMTP_SERVER_CUSTOM);
    }
    void editsKeptWhileTheSourceStays()
    {
        QFETCH(bool, sync);
        QFETCH(int, provider);
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(R"({"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifyEmailWidget *email = window->GetEmailPanel();
        QCOMPARE(email->GetProviderBox()->currentIndex(), int(SMTP_SERVER_YAHOO));
        // This is the user's unsaved edit. If the answer refilled the form although the source
        // stays, the provider would jump back to Yahoo.
        email->GetProviderBox()->setCurrentIndex(SMTP_SERVER_GMAIL);
        email->SlotUpdateSyncCrvm(sync);
        QCOMPARE(email->GetProviderBox()->currentIndex(), provider);
        QCOMPARE(email->IsCrvmSource(), sync);
    }

    void gmailSignInIsSavedEncrypted()
    {
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(R"({"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifyEmailWidget *email = window->GetEmailPanel();
        email->GetProviderBox()->setCurrentIndex(SMTP_SERVER_GMAIL);
        // An interval of 0 is not legal. The sign-in is saved without stopping at this field, and
        // the value sent is raised to 1, as checked below.
        email->GetIntervalField()->setText(QStringLiteral("0"));
        // Handing over the sign-in saves the form by itself; no button is clicked. The expiry is
        // an absolute time and goes to the server unchanged.
        email->SlotSaveGmailAuthInfo(QStringLiteral("me@gmail.com"), QStringLiteral("access-1"), 1700000000,
                                     QStringLiteral("refresh-1"));
        QTRY_COMPARE_WITH_TIMEOUT(State()["email_sets"].size(), 1u, kWaitMs);
        const Json::Value set = State()["email_sets"][0];
        QCOMPARE(set["secrets"].size(), 2u);
        QVERIFY(set["params"]["oauthApply"].asBool());
        QCOMPARE(set["params"]["expiresIn"].asInt64(), Json::Int64(1700000000));
        QCOMPARE(set["params"]["msgInterval"].asInt(), 1);
        QCOMPARE(set["params"]["smtpServerProvider"].asString(), std::string("GMAIL"));
        // The one change of the password comes from the sign-in, and the count has to stay at 1
        // after the sign-out below.
        QCOMPARE(State()["password_changes"].asInt(), 1);
        QVERIFY(State()["email"]["hasRefreshToken"].asBool());
        // The reload reads the applied sign-in: Gmail, with the sign-out offered.
        QTRY_VERIFY_WITH_TIMEOUT(!email->GetGmailButton()->isHidden(), kWaitMs);
        QCOMPARE(email->GetGmailButton()->text(), QStringLiteral("Log out of Gmail"));
        QCOMPARE(email->GetProviderBox()->currentIndex(), int(SMTP_SERVER_GMAIL));
        // Sign-out: e-mail off, saved at once with the placeholder (the password is kept).
        email->GetGmailButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(State()["email_sets"].size(), 2u, kWaitMs);
        QVERIFY(!State()["email_sets"][1]["params"]["mailEnable"].asBool());
        QCOMPARE(State()["password_changes"].asInt(), 1);
    }

    void testMail_data()
    {
        // The outcome column is told to the simulator, except for "hang", for which a script
        // leaves the call unanswered. The failure texts have two lines: the general one and the
        // reason.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("sent") << "ok"
                              << "A test email has been sent.";
        QTest::newRow("Gmail refused") << "auth"
                                       << "Test mail failed to send. Please check your settings and try "
                                          "again.\nFailed to authenticate with Gmail.";
        QTest::newRow("server detail") << "detail"
                                       << "Test mail failed to send. Please check your settings and try "
                                          "again.\n535 Authentication credentials invalid";
        QTest::newRow("no answer") << "hang"
                                   << "Test mail failed to send. Please check your settings and try "
                                      "again.\nConnection Expired.";
    }

    void testMail()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        QVERIFY(ResetSim());
        // Set up before the window opens, so it is in place when the button is clicked. The script
        // names the API and the method of the test call, and the window's other requests are
        // answered as usual.
        if (outcome == QLatin1String("hang")) {
            Json::Value script;
            script["match"]["api"] = "BORV.Vantory.Notification.Email";
            script["match"]["method"] = "SendTestMail";
            script["hang"] = true;
            QVERIFY(m_sim.Script(script));
        } else {
            Json::Value body;
            body["outcome"] = outcome.toStdString();
            QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/notification/testmail"), body),
                           "success", false));
        }
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifyEmailWidget *email = window->GetEmailPanel();
        // The short time-out is for the row whose call is not answered; the others get a long one,
        // so a slow machine cannot turn their real answer into an expiry.
        email->SetTestMailTimeout(outcome == QLatin1String("hang") ? 300 : 120000);
        QVERIFY(email->GetTestButton()->isEnabled());
        email->GetTestButton()->click();
        // The pending state is set within the click. It has to be over together with the mask when
        // the message is up, in the row with the time-out as well.
        QVERIFY(email->IsTestMailPending());
        QTRY_VERIFY_WITH_TIMEOUT(!BoxText().isEmpty(), kWaitMs);
        QVERIFY2(BoxText().startsWith(message), qPrintable(BoxText()));
        QVERIFY(!email->IsTestMailPending());
        QVERIFY(!window->IsMasking());
    }

    void templateSaves()
    {
        QVERIFY(ResetSim());
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        // A product event: stored subject, default content, not dirty; saved as edited.
        auto *editor = new NotifySettingsEditMessage(
            NotifySettingsEvent(NS_CATEGORY_VNT, QStringLiteral("3"), true, false, false, false));
        // The editor is shown as a window of the notification window and loads its texts from the
        // simulator, so the subject is waited for.
        editor->ShowAsModalWindow(window);
        QTRY_COMPARE_WITH_TIMEOUT(editor->GetSubjectField()->toPlainText(),
                                  QStringLiteral("Camera %CAMERA% lost"), kWaitMs);
        QVERIFY(editor->GetContentField()->toPlainText().startsWith(QStringLiteral("Dear user,")));
        QVERIFY(!editor->IsDirty());
        // Saving an unchanged text sends nothing, and the count on the next line is taken right
        // after the click.
        editor->GetButton(BOTTOM_BTN_SAVE)->click();
        QCOMPARE(State()["message_sets"].size(), 0u);
        editor->GetSubjectField()->setText(QStringLiteral("Lost %CAMERA%"));
        editor->GetButton(BOTTOM_BTN_SAVE)->click();
        QTRY_COMPARE_WITH_TIMEOUT(State()["message_sets"].size(), 1u, kWaitMs);
        QCOMPARE(State()["message_sets"][0]["evtInfoList"][0]["eventType"].asInt(), 3);
        // After the save the typed text is the stored one, so the editor turns clean once the
        // answer has been handled.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsDirty(), kWaitMs);
        // Closing after Restore Defaults asks first.
        editor->SlotResetToDefault();
        // A text of the user's own is stored by now, so the default texts in the fields are an
        // unsaved change, and closing has to ask before it drops them.
        editor->SlotClose();
        QVERIFY(ShownMsgBox());
        Answer(true);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isVisible(), kWaitMs);

        // The action-rule event lists the rules that notify, and saves per rule.
        auto *rules = new NotifySettingsEditMessage(
            NotifySettingsEvent(NS_CATEGORY_VNT, QStringLiteral("90"), true, false, false, false));
        rules->ShowAsModalWindow(window);
        // The rules come first and the text of the selected one after them. The test waits for
        // both, since typing during the load would be overwritten.
        QTRY_COMPARE_WITH_TIMEOUT(rules->GetRuleBox()->count(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!rules->IsLoading(), kWaitMs);
        rules->GetContentField()->setText(QStringLiteral("Rule fired"));
        rules->GetButton(BOTTOM_BTN_SAVE)->click();
        QTRY_COMPARE_WITH_TIMEOUT(State()["message_sets"].size(), 2u, kWaitMs);
        const Json::Value info = State()["message_sets"][1]["evtInfoList"][0];
        // The save names the rule that is selected in the box, with its id turned into a string.
        QCOMPARE(info["Id"].asString(), std::to_string(rules->GetRuleBox()->currentData().toLongLong()));
        QTRY_VERIFY_WITH_TIMEOUT(!rules->IsDirty(), kWaitMs);
        rules->close();

        // A CRVM event by its tag.
        auto *crvm = new NotifySettingsEditMessage(NotifySettingsEvent(
            NS_CATEGORY_CRVM, QStringLiteral("RaidVolumeFull"), true, false, false, false));
        crvm->ShowAsModalWindow(window);
        QTRY_COMPARE_WITH_TIMEOUT(crvm->GetSubjectField()->toPlainText(),
                                  QStringLiteral("Volume %VOLUME% is full"), kWaitMs);
        crvm->GetSubjectField()->setText(QStringLiteral("Full: %VOLUME%"));
        crvm->GetButton(BOTTOM_BTN_SAVE)->click();
        QTRY_COMPARE_WITH_TIMEOUT(State("crvm_notification")["message_sets"].size(), 1u, kWaitMs);
        QCOMPARE(State("crvm_notification")["message_sets"][0]["tag"].asString(),
                 std::string("RaidVolumeFull"));
        QTRY_VERIFY_WITH_TIMEOUT(!crvm->IsDirty(), kWaitMs);
        crvm->close();
    }

    // ---- The SMS provider wizard ----

    void smsUrlParse_data()
    {
        // The result codes: 0 is good, -2 an address that cannot be used, -3 too few items, -4 too
        // many. The keys column holds the items found, which are listed for -3 and -4 as well.
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<int>("port");
        QTest::addColumn<QStringList>("keys");
        const QStringList four{"u", "p", "to", "m"};
        QTest::newRow("https default port") << "https://sms.example.net/send?u=a&p=b&to=1&m=Hello+world" << 0
                                            << true << 443 << four;
        QTest::newRow("http default port") << "http://sms.example.net/send?u=a&p=b&to=1&m=Hello+world" << 0
                                           << false << 80 << four;
        QTest::newRow("http 8080") << "http://gw-1.example.org:8080/a/b?u=a&p=b&to=1&m=x" << 0 << false << 8080
                                   << four;
        QTest::newRow("https 8080") << "https://gw.example.org:8080?u=a&p=b&to=1&m=x" << 0 << true << 8080 << four;
        // Text in front of the scheme is skipped. The values' positions still have to count from
        // the start of the whole input, which the test checks for each item.
        QTest::newRow("text before the scheme") << "see https://h.example/?u=a&p=b&to=1&m=x" << 0 << true << 443
                                                << four;
        // An item without an equals sign is passed over. It does not count towards the minimum
        // either: three items plus one of this kind, further down, still give -3.
        QTest::newRow("item without =") << "http://h.example/?u=a&flag&p=b&to=1&m=x" << 0 << false << 80 << four;
        QTest::newRow("empty value") << "http://h.example/?u=&p=b&to=1&m=x" << 0 << false << 80 << four;
        QTest::newRow("three items") << "http://h.example/?u=a&p=b&to=1" << -3 << false << 80
                                     << QStringList{"u", "p", "to"};
        QTest::newRow("three and one without =") << "http://h.example/?u=a&p=b&to=1&flag" << -3 << false << 80
                                                 << QStringList{"u", "p", "to"};
        QStringList eleven;
        QString query;
        // Builds k0=0&k1=1 and so on up to k10=10, one item above the limit of ten. The second arg
        // fills both places marked with the number 2, the key's and the value's.
        for (int i = 0; i < 11; ++i) {
            eleven << QStringLiteral("k%1").arg(i);
            query += QStringLiteral("%1k%2=%2").arg(i ? "&" : "").arg(i);
        }
        QTest::newRow("eleven items") << "http://h.example/?" + query << -4 << false << 80 << eleven;
        // The scheme is recognised in small letters only; in capitals the address is refused and
        // no item is read.
        QTest::newRow("capital scheme") << "HTTP://h.example/?u=a&p=b&to=1&m=x" << -2 << false << 80 << QStringList();
        QTest::newRow("no query") << "http://h.example/send" << -2 << false << 80 << QStringList();
        QTest::newRow("other scheme") << "ftp://h.example/?u=a&p=b&to=1&m=x" << -2 << false << 80 << QStringList();
        QTest::newRow("port out of range") << "http://h.example:99999999999/?u=a&p=b&to=1&m=x" << -2 << false << 80
                                           << QStringList();
    }

    void smsUrlParse()
    {
        QFETCH(QString, url);
        QFETCH(int, code);
        QFETCH(bool, ssl);
        QFETCH(int, port);
        QFETCH(QStringList, keys);
        NotifySmsUrlTemplate parser;
        QCOMPARE(parser.ParseUrl(url), code);
        QStringList got;
        // The position is checked against the original text, because the template is later made by
        // replacing at these positions. An offset that is wrong by one would cut into the
        // neighbouring item.
        for (const PairKeyValue &item : parser.GetItems()) {
            got << item.key;
            QCOMPARE(url.mid(item.valueStart, item.value.size()), item.value);
        }
        QCOMPARE(got, keys);
        // For refused addresses the two columns hold fillers and are not compared.
        if (code == 0) {
            QCOMPARE(parser.IsSSLNeeded(), ssl);
            QCOMPARE(parser.GetPort(), port);
        }
    }

    void smsTemplate_data()
    {
        // The categories are given per item, by position: 0 user name, 1 password, 2 phone number,
        // 3 message text, 4 anything else. Items of category 4 keep their value in the template.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QList<int>>("categories");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("tpl");
        QTest::addColumn<QString>("sep");
        const QList<int> inOrder{0, 1, 2, 3};
        QTest::newRow("four in order, +") << "https://sms.example.net/send?u=a&p=b&to=1&m=Hello+world" << inOrder << 0
                                          << "https://sms.example.net/send?u=@@USER@@&p=@@PASS@@&to=@@PHONE@@&m=@@TEXT@@"
                                          << "+";
        QTest::newRow("api_id and sender kept")
            << "http://h.example/s?from=NVR&m=Hello world&api_id=77&to=1&pw=x&user=me" << QList<int>{4, 3, 4, 2, 1, 0}
            << 0 << "http://h.example/s?from=NVR&m=@@TEXT@@&api_id=77&to=@@PHONE@@&pw=@@PASS@@&user=@@USER@@" << " ";
        // The separator is the one character that follows "Hello" in the message, so an encoded
        // space gives "%" and not "%20".
        QTest::newRow("%20 gives %") << "http://h.example/?u=a&p=b&to=1&m=Hello%20world" << inOrder << 0
                                     << "http://h.example/?u=@@USER@@&p=@@PASS@@&to=@@PHONE@@&m=@@TEXT@@" << "%";
        // "to=1" also stands in the path, and "auto=12" ends in similar text. Only the values of
        // the chosen items are replaced, and these two places must stay as they are.
        QTest::newRow("text elsewhere untouched")
            << "http://h.example/to=1/?u=a&p=b&to=1&auto=12&m=Hello+world" << QList<int>{0, 1, 2, 4, 3} << 0
            << "http://h.example/to=1/?u=@@USER@@&p=@@PASS@@&to=@@PHONE@@&auto=12&m=@@TEXT@@" << "+";
        // User name and password have the same value. A replacement by searching for the value
        // would hit the first one twice; by position each gets its own mark.
        QTest::newRow("same value twice") << "http://h.example/?u=a&p=a&to=1&m=Hello+world" << inOrder << 0
                                          << "http://h.example/?u=@@USER@@&p=@@PASS@@&to=@@PHONE@@&m=@@TEXT@@" << "+";
        QTest::newRow("username twice") << "http://h.example/?u=a&p=b&to=1&m=Hello+world" << QList<int>{0, 0, 2, 3}
                                        << -5 << QString() << QString();
        // Nothing stands between the two words, so no separator can be read and the template is
        // refused with -6.
        QTest::newRow("no separator") << "http://h.example/?u=a&p=b&to=1&m=HelloWorld" << inOrder << -6 << QString()
                                      << QString();
        // Five items are enough for the address itself, but the message text is not among the
        // chosen categories. That is reported with -3, the same code as for too few items.
        QTest::newRow("one missing, two others")
            << "http://h.example/?u=a&p=b&x=1&to=1&y=2" << QList<int>{0, 1, 4, 2, 4} << -3 << QString() << QString();
        QTest::newRow("all others") << "http://h.example/?u=a&p=b&to=1&m=x" << QList<int>{4, 4, 4, 4} << -3
                                    << QString() << QString();
    }

    void smsTemplate()
    {
        QFETCH(QString, url);
        QFETCH(QList<int>, categories);
        QFETCH(int, code);
        QFETCH(QString, tpl);
        QFETCH(QString, sep);
        NotifySmsUrlTemplate parser;
        QCOMPARE(parser.ParseUrl(url), 0);
        QCOMPARE(parser.CreateTemplate(categories), code);
        if (code == 0) {
            QCOMPARE(parser.GetTemplate(), tpl);
            QCOMPARE(parser.GetSeparator(), sep);
            // The stored template reads back into the same categories by position.
            const QList<PairKeyValue> back = NotifySmsUrlTemplate::ParseTemplateItems(parser.GetTemplate());
            // The number of items has to survive the round trip, since the edit mode assigns the
            // stored categories to the rows by their position.
            QCOMPARE(back.size(), categories.size());
            for (int i = 0; i < back.size(); ++i) {
                QCOMPARE(NotifySmsUrlTemplate::CategoryOf(back[i].value), categories[i]);
            }
        }
    }

    void smsErrorTexts_data()
    {
        // -6 has the same wording as -2, so the text alone does not tell them apart. For 0 there
        // is no error and the text is empty.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("-2") << -2 << "Invalid URL parameters.";
        QTest::newRow("-3") << -3 << "You must enter at least 4 URL parameters.";
        QTest::newRow("-4") << -4 << "You can enter up to 10 URL parameters.";
        QTest::newRow("-5") << -5 << "Each parameter category except \"Other\" can only be used once.";
        QTest::newRow("-6") << -6 << "Invalid URL parameters.";
        QTest::newRow("0") << 0 << QString();
    }

    void smsErrorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(NotifySmsProviderWizard::ErrorText(code), text);
    }

    // Edit mode: untouched name and URL bring the stored categories back; a changed name starts
    // every row at Others. The own name stays allowed, another's is refused in its letter case.
    void smsWizardEditRows()
    {
        // A stored provider as the list would give it: the sample address and the template made
        // from it have the same items in the same order, with "from" left as it is.
        NotifySmsProviderInfo provider;
        provider.name = QStringLiteral("TextRelay");
        provider.id = QStringLiteral("2");
        provider.fullUrl = QStringLiteral("http://sms.textrelay.example:8080/send?login=ops&pw=secret&dest=1&from=NVR&msg=Hello%20world");
        provider.template_ = QStringLiteral("http://sms.textrelay.example:8080/send?login=@@USER@@&pw=@@PASS@@&dest=@@PHONE@@&from=NVR&msg=@@TEXT@@");
        // The list of names holds the provider's own name too, which the name rule has to let
        // through in edit mode.
        NotifySmsProviderWizard wizard({"clickatell", "TextRelay", "Other"}, provider, PROVIDER_MODE_EDIT, false);
        NotifySmsProviderMainPage *main = wizard.GetMainPage();
        NotifySmsProviderParamPage *params = wizard.GetParamPage();
        QVERIFY(!wizard.IsDirty());
        // Reads the address, builds one box per item and returns the parser's code. The boxes are
        // asked for anew after each call, since they belong to the items just read.
        QCOMPARE(params->Relayout(main->GetFullUrl()), 0);
        QList<int> rows;
        for (BorvComboBox *box : params->GetCategoryBoxes()) {
            rows << box->currentIndex();
        }
        // The marks in the template give user, password and phone; "from" has a plain value and
        // becomes category 4, and the message is 3.
        QCOMPARE(rows, (QList<int>{0, 1, 2, 4, 3}));
        QCOMPARE(params->CreateTemplate(), 0);
        QCOMPARE(params->GetTemplate(), provider.template_);
        QCOMPARE(params->GetProviderSepChar(), QStringLiteral("%"));
        QCOMPARE(params->GetPort(), 8080);

        // Setting the name it already has is allowed, although the name is in the list.
        main->GetNameEdit()->setText(QStringLiteral("TextRelay"));
        QCOMPARE(main->GetNameEdit()->Validate(), REASON_NONE);
        // The list holds "Other" with a capital, so "other" is a different name. The exact
        // spelling two lines below is the duplicate.
        main->GetNameEdit()->setText(QStringLiteral("other"));
        QCOMPARE(main->GetNameEdit()->Validate(), REASON_NONE);
        main->GetNameEdit()->setText(QStringLiteral("Other"));
        QCOMPARE(main->GetNameEdit()->Validate(), REASON_DUPLICATE);
        QVERIFY(wizard.IsDirty());
        // The address is the same as before, but the name no longer matches the stored provider,
        // so the rows are treated as those of a new one: all five start at 4.
        QCOMPARE(params->Relayout(main->GetFullUrl()), 0);
        rows.clear();
        for (BorvComboBox *box : params->GetCategoryBoxes()) {
            rows << box->currentIndex();
        }
        QCOMPARE(rows, (QList<int>{4, 4, 4, 4, 4}));
        params->GetCategoryBoxes()[0]->setCurrentIndex(0);
        QVERIFY(params->IsDirty());
    }

    void smsWizardSaveParams_data()
    {
        // The two sources use different member names and method names. An edit adds one member to
        // its list, telling which provider is meant: the old name for the product, the id for the
        // CRVM.
        QTest::addColumn<bool>("sync");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("keys");
        const QStringList own{"providerName", "providerNeedSSL", "providerPort", "providerSepChar",
                              "providerTemplate", "providerUrl"};
        const QStringList crvm{"provider_name", "sep_char", "template", "url"};
        QTest::newRow("own add") << false << 0 << "Create" << own;
        QTest::newRow("own edit") << false << 1 << "Set" << (QStringList(own) << "providerOldName");
        QTest::newRow("synced add") << true << 0 << "create" << crvm;
        QTest::newRow("synced edit") << true << 1 << "set" << (QStringList(crvm) << "provider_id");
    }

    void smsWizardSaveParams()
    {
        QFETCH(bool, sync);
        QFETCH(int, mode);
        QFETCH(QString, method);
        QFETCH(QStringList, keys);
        NotifySmsProviderInfo provider;
        // Name and id are filled for the edit rows only; an added provider has neither.
        if (mode == PROVIDER_MODE_EDIT) {
            provider.name = QStringLiteral("Old");
            provider.id = QStringLiteral("id-7");
        }
        NotifySmsProviderWizard wizard({}, provider, ProviderMode(mode), sync);
        wizard.GetMainPage()->GetNameEdit()->setText(QStringLiteral("Gateway"));
        const QString url = QStringLiteral("https://sms.example.net:8443/s?u=a&p=b&to=1&m=Hello_world");
        wizard.GetMainPage()->GetUrlEdit()->setPlainText(url);
        // No button is clicked in this test: Relayout and CreateTemplate are called by hand, in
        // this order, before the parameters are read.
        QCOMPARE(wizard.GetParamPage()->Relayout(url), 0);
        for (int i = 0; i < 4; ++i) {
            wizard.GetParamPage()->GetCategoryBoxes()[i]->setCurrentIndex(i);
        }
        QCOMPARE(wizard.GetParamPage()->CreateTemplate(), 0);
        QCOMPARE(wizard.SaveMethod(), method);
        QCOMPARE(wizard.SaveApi(), sync ? QStringLiteral("BORV.Core.Notification.SMS.Provider")
                                        : QStringLiteral("BORV.Vantory.Notification.SMS.ServiceProvider"));
        const Json::Value params = wizard.SaveParams();
        keys.sort();
        QCOMPARE(Keys(params), keys);
        const char *tplKey = sync ? "template" : "providerTemplate";
        QCOMPARE(QString::fromStdString(params[tplKey].asString()),
                 QStringLiteral("https://sms.example.net:8443/s?u=@@USER@@&p=@@PASS@@&to=@@PHONE@@&m=@@TEXT@@"));
        // The message in the address is "Hello_world", so the separator has to be the underscore.
        QCOMPARE(params[sync ? "sep_char" : "providerSepChar"].asString(), std::string("_"));
        if (!sync) {
            // The port and the need for SSL are taken from the address and go to the product only;
            // the synced form has no members for them.
            QCOMPARE(params["providerPort"].asInt(), 8443);
            QVERIFY(params["providerNeedSSL"].asBool());
            if (mode == PROVIDER_MODE_EDIT) {
                QCOMPARE(params["providerOldName"].asString(), std::string("Old"));
            }
        } else if (mode == PROVIDER_MODE_EDIT) {
            QCOMPARE(params["provider_id"].asString(), std::string("id-7"));
        }
    }

    // Through the simulator, as the user goes: add on either source (three items refused on
    // Next, two Usernames refused at Finish), then edit the added provider; a refused save
    // (a taken name the list did not know of) keeps the wizard open with its inputs.
    void smsWizardAgainstSim_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::newRow("own") << false;
        QTest::newRow("synced") << true;
    }

    void smsWizardAgainstSim()
    {
        QFETCH(bool, sync);
        QVERIFY(ResetSim());
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        const char *state = sync ? "crvm_notification" : "notification";
        // Fills the first page, goes on, sets the categories and finishes. The comparison inside
        // leaves just this lambda when it fails, not the test. It can be used on a wizard that is
        // already shown.
        auto run = [&](NotifySmsProviderWizard *wizard, const QString &name, const QString &url,
                       const QList<int> &categories) {
            wizard->ShowAsModalWindow(window);
            wizard->GetMainPage()->GetNameEdit()->setText(name);
            wizard->GetMainPage()->GetUrlEdit()->setPlainText(url);
            wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
            QCOMPARE(wizard->CurrentPage(), wizard->GetParamPage());
            for (int i = 0; i < categories.size(); ++i) {
                wizard->GetParamPage()->GetCategoryBoxes()[i]->setCurrentIndex(categories[i]);
            }
            wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        };

        auto *add = new NotifySmsProviderWizard({"clickatell"}, NotifySmsProviderInfo(), PROVIDER_MODE_ADD, sync);
        // The wizard deletes itself after a save that went well, so its end is seen through this
        // pointer and not through the plain one, which must not be used after that.
        QPointer<NotifySmsProviderWizard> alive(add);
        QSignalSpy finished(add, &NotifySmsProviderWizard::SigCallbackFinished);
        add->ShowAsModalWindow(window);
        add->GetMainPage()->GetNameEdit()->setText(QStringLiteral("Relay9"));
        add->GetMainPage()->GetUrlEdit()->setPlainText(QStringLiteral("https://sms.example.net/s?u=a&p=b&to=1"));
        // Three items are not enough, so the wizard reports it and stays on its first page instead
        // of showing three rows.
        add->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCOMPARE(BoxText(), QStringLiteral("You must enter at least 4 URL parameters."));
        DropMsgBoxes();
        QCOMPARE(add->CurrentPage(), add->GetMainPage());
        const QString url = QStringLiteral("https://sms.example.net/s?u=a&p=b&to=1&auto=12&m=Hello+world");
        // The second item is given category 0 like the first, so Finish is refused before anything
        // is sent. The next step corrects just that row on the page that is still open.
        run(add, QStringLiteral("Relay9"), url, {0, 0, 2, 4, 3});
        QCOMPARE(BoxText(), QStringLiteral("Each parameter category except \"Other\" can only be used once."));
        DropMsgBoxes();
        add->GetParamPage()->GetCategoryBoxes()[1]->setCurrentIndex(1);
        add->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
        QCOMPARE(finished.count(), 1);
        const Json::Value providers = State(state)["sms_providers"];
        // The simulator puts a new provider at the end of its list, where the test looks for it
        // here and again after the edit.
        const Json::Value added = providers[providers.size() - 1];
        QCOMPARE(added[sync ? "provider_name" : "name"].asString(), std::string("Relay9"));
        QCOMPARE(added["template"].asString(),
                 std::string("https://sms.example.net/s?u=@@USER@@&p=@@PASS@@&to=@@PHONE@@&auto=12&m=@@TEXT@@"));
        if (!sync) {
            const Json::Value call = State(state)["provider_calls"][0]["params"];
            QCOMPARE(call["providerPort"].asInt(), 443);
            QVERIFY(call["providerNeedSSL"].asBool());
            QCOMPARE(call["providerSepChar"].asString(), std::string("+"));
        }

        NotifySmsProviderInfo stored;
        stored.name = QStringLiteral("Relay9");
        // The two sources name a provider differently: the synced one is known by its name, the
        // product's by a number, which the wizard's record holds as text.
        stored.id = sync ? QStringLiteral("Relay9") : QString::number(added["id"].asInt());
        stored.fullUrl = url;
        stored.template_ = QString::fromStdString(added["template"].asString());
        auto *edit = new NotifySmsProviderWizard({"clickatell", "Relay9"}, stored, PROVIDER_MODE_EDIT, sync);
        alive = edit;
        QSignalSpy editFinished(edit, &NotifySmsProviderWizard::SigCallbackFinished);
        // A name another administrator took meanwhile: the server refuses, the wizard stays.
        const QString taken = QString::fromLatin1(sync ? "NasPager" : "TextRelay");
        // The taken name is missing from the list given to the wizard, so the name rule on the
        // first page lets it pass and the refusal can come from the server alone.
        run(edit, taken, url, {0, 1, 2, 4, 3});
        QTRY_COMPARE_WITH_TIMEOUT(editFinished.count(), 1, kWaitMs);
        QCOMPARE(BoxText(), QStringLiteral("The operation failed."));
        DropMsgBoxes();
        QVERIFY(!alive.isNull());
        // The wizard is still there with the typed name, and the name field takes a new one
        // although the second page is the current one.
        QCOMPARE(edit->GetMainPage()->GetProviderName(), taken);
        edit->GetMainPage()->GetNameEdit()->setText(QStringLiteral("Relay10"));
        // Finish is clicked again without going back. The save has to take the new name, and the
        // categories must still stand as they were set.
        edit->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
        // The signal comes for the refused save as well as for the good one, which makes two.
        QCOMPARE(editFinished.count(), 2);
        const Json::Value after = State(state)["sms_providers"];
        // The list has as many entries as before: the edit changed the provider and did not add
        // another.
        QCOMPARE(after.size(), providers.size());
        QCOMPARE(after[after.size() - 1][sync ? "provider_name" : "name"].asString(), std::string("Relay10"));
    }

    // ---- The SMS tab ----

    void smsRecords_data()
    {
        // The fields column holds provider, user, password and the two phones, each written as
        // prefix and code, a dash and the number. "-" therefore stands for a phone with all parts
        // empty.
        QTest::addColumn<bool>("crvm");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("fields");  // provider, user, password, primary, secondary
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("intervalOn");
        QTest::addColumn<bool>("enable");
        QTest::newRow("own") << false
                             << R"({"smsEnable":true,"smsProvider":"P","userName":"u","password":"","confirmPassword":"",
                "primaryPhonePrefix":"+","primaryPhoneCode":"1","primaryPhoneNumber":"555","secondaryPhonePrefix":"",
                "secondaryPhoneCode":"44","secondaryPhoneNumber":"77","setMinMessageInterval":true,"minMessageInterval":9})"
                             << QStringList{"P", "u", "", "+1-555", "44-77"} << 9 << true << true;
        // None of the wrong types is converted: "yes" is not on, 7 is no provider name, and "9" is
        // no interval. A phone code that is an object reads as empty.
        QTest::newRow("own, hostile types") << false
                                            << R"({"smsEnable":"yes","smsProvider":7,"userName":["u"],"minMessageInterval":"9",
                "setMinMessageInterval":"1","primaryPhoneCode":{"a":1}})"
                                            << QStringList{"", "", "", "-", "-"} << 0 << false << false;
        // The reply carries a password, yet the expected field is empty: it is not taken from
        // there. There is no switch for the interval either; 4 means on, and the 0 in the next row
        // means off.
        QTest::newRow("synced") << true
                                << R"({"enable_sms":true,"provider_name":"clickatell","user":"n","api_id":"3","msg_interval":4,
                "passwd":"never read","phone_info":[{"prefix":"+","code":"44","num":"7700"},{"prefix":"","code":"","num":""}]})"
                                << QStringList{"clickatell", "n", "", "+44-7700", "-"} << 4 << true << true;
        QTest::newRow("synced, interval 0, one phone") << true
                                                       << R"({"enable_sms":false,"msg_interval":0,"phone_info":[{"code":"1","num":"2"}]})"
                                                       << QStringList{"", "", "", "1-2", "-"} << 0 << false << false;
        // Phones given as an object, not an array, are skipped, and a truth value is no interval.
        QTest::newRow("synced, phones not an array") << true << R"({"phone_info":{"0":{"code":"1"}},"msg_interval":true})"
                                                     << QStringList{"", "", "", "-", "-"} << 0 << false << false;
        QTest::newRow("not an object") << true << "[1,2]" << QStringList{"", "", "", "-", "-"} << 0 << false << false;
    }

    void smsRecords()
    {
        QFETCH(bool, crvm);
        QFETCH(QString, reply);
        QFETCH(QStringList, fields);
        QFETCH(int, interval);
        QFETCH(bool, intervalOn);
        QFETCH(bool, enable);
        const Json::Value data = Parse(reply.toUtf8().constData());
        const NotifySmsSettingInfo info =
            crvm ? NotifySmsSettingInfo::FromCrvmReply(data) : NotifySmsSettingInfo::FromVntReply(data);
        QCOMPARE((QStringList{info.provider, info.user, info.password,
                              info.primaryPrefix + info.primaryCode + "-" + info.primaryNumber,
                              info.secondaryPrefix + info.secondaryCode + "-" + info.secondaryNumber}),
                 fields);
        QCOMPARE(info.interval, interval);
        QCOMPARE(info.intervalEnabled, intervalOn);
        QCOMPARE(info.enable, enable);
    }

    void smsProviderLists()
    {
        // Elements that are no proper providers are kept as empty entries, so four elements give
        // four. The id 4 becomes the text "4", while an id given as a string is not read and
        // becomes "0".
        const QList<NotifySmsProviderInfo> own = NotifySmsSettingInfo::ProvidersFromVnt(Parse(
            R"({"list":[{"id":4,"name":"A","fullUrl":"http:\/\/h/?user=a&api_id=77&to=1","template":"t"},
                        {"id":"5","name":"B","fullUrl":"http:\/\/h/?u=a"},7,{"name":["x"]}]})"));
        QCOMPARE(own.size(), 4);
        QCOMPARE(own[0].id, QStringLiteral("4"));
        QVERIFY(own[0].hasApiId);
        QCOMPARE(own[0].apiId, QStringLiteral("77"));
        QCOMPARE(own[1].id, QStringLiteral("0"));
        QVERIFY(!own[1].hasApiId);
        QVERIFY(own[3].name.isEmpty());
        // This list carries no full address. Whether a provider needs an API id is seen from its
        // template: "x?api_id=9" has one, "x?id=1" does not, and its value comes from a member of
        // its own.
        const QList<NotifySmsProviderInfo> synced = NotifySmsSettingInfo::ProvidersFromCrvm(Parse(
            R"({"provider_info":[{"provider_id":"c","provider_name":"c","api_id":"9","template":"x?api_id=9"},
                                 {"provider_id":"d","provider_name":"d","template":"x?id=1"}]})"));
        QCOMPARE(synced.size(), 2);
        QVERIFY(synced[0].hasApiId);
        QCOMPARE(synced[0].apiId, QStringLiteral("9"));
        QVERIFY(synced[0].fullUrl.isEmpty());
        QVERIFY(!synced[1].hasApiId);
        QVERIFY(NotifySmsSettingInfo::ProvidersFromCrvm(Parse(R"({"provider_info":"x"})")).isEmpty());
        QCOMPARE(NotifySmsSettingInfo::GetApiIdFromUrl(QStringLiteral("a?api_id=12")), QStringLiteral("12"));
        // The key is searched for in small letters only.
        QCOMPARE(NotifySmsSettingInfo::GetApiIdFromUrl(QStringLiteral("a?API_ID=12")), QString());
    }

    // A helper among the slots: it takes a parameter and returns a pointer, so QtTest does not run
    // it as a test. It waits until the provider list is filled and the mask is gone, and returns
    // null if that does not happen in time.
    NotifySmsWidget *OpenSmsTab(NotifyWidget *window)
    {
        NotifySmsWidget *sms = window->GetSmsPanel();
        window->GetTabs()->SetCurrentWidget(sms);
        const bool filled = QTest::qWaitFor(
            [&] { return sms->GetProviderBox()->count() > 0 && !window->IsMasking(); }, kWaitMs);
        return filled ? sms : nullptr;
    }

    void panelSaveRefused_data()
    {
        // The last column is the text that must be refused. A value the user cleared counts as
        // refused for the required fields, and 0 lies below the range of the intervals.
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("email, a recipient that is no address") << "email" << "recipients" << "ops at example";
        QTest::newRow("email, interval out of range") << "email" << "interval" << "0";
        QTest::newRow("sms, emptied user") << "sms" << "user" << "";
        QTest::newRow("push, interval out of range") << "push" << "interval" << "0";
        QTest::newRow("advanced, emptied company") << "advanced" << "company" << "";
    }

    // A Save a tab refuses sends nothing, goes to the refused field, focuses it and shows its rule
    // beside it; the status line gives the general refusal.
    void panelSaveRefused()
    {
        QFETCH(QString, panel);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QVERIFY(ResetSim());
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        QWidget *page = nullptr;
        BorvLineEdit *edit = nullptr;
        if (panel == QLatin1String("email")) {
            NotifyEmailWidget *email = window->GetEmailPanel();
            edit = field == QLatin1String("recipients") ? email->GetRecipientsField() : email->GetIntervalField();
            page = email;
        } else if (panel == QLatin1String("sms")) {
            NotifySmsWidget *sms = OpenSmsTab(window);
            QVERIFY(sms);
            // The user field is enabled only while SMS is on, and a disabled field is not checked.
            // Without the click the save would not be refused for it.
            if (!sms->GetEnableBox()->isChecked()) {
                sms->GetEnableBox()->click();
            }
            edit = sms->GetUserField();
            page = sms;
        } else if (panel == QLatin1String("push")) {
            NotifyPushWidget *push = window->GetPushPanel();
            window->GetTabs()->SetCurrentWidget(push);
            QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking(), kWaitMs);
            edit = push->GetIntervalField();
            page = push;
        } else {
            NotifyAdvancedWidget *advanced = window->GetAdvancedPanel();
            window->GetTabs()->SetCurrentWidget(advanced);
            edit = advanced->GetCompanyField();
            page = advanced;
        }
        // The e-mail branch has not brought its tab to the front yet; for the others this changes
        // nothing. The bar's button saves the tab that is current.
        window->GetTabs()->SetCurrentWidget(page);
        QVERIFY(edit->isEnabled());
        // Taken before the edit, so that the whole recorded state can be compared after the click.
        // Any save sent in spite of the refusal would show in it.
        const Json::Value before = State();
        edit->setText(text);
        window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        // No mask means that no request is under way, so the checks below can be made at once,
        // without waiting.
        QVERIFY(!window->IsMasking());
        QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
        QCOMPARE(ShownReasonField(window), static_cast<QWidget *>(edit));
        QVERIFY2(RefusalNamed(window, BorvInvalidField::NameOf(edit)), qPrintable(RefusalShown(window)));
        QCOMPARE(window->focusWidget(), static_cast<QWidget *>(edit));
        QCOMPARE(State(), before);
    }

    // The buttons of the SMS and Push Service tabs keep the width their text and padding need
    // (a row's stretch takes the rest, not the button beside it).
    void buttonsKeepTheirWidth()
    {
        QVERIFY(ResetSim());
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        // A wide window gives the rows more room than they need. In a narrow one a button that
        // takes the surplus would go unnoticed.
        window->resize(1600, 900);
        QList<QWidget *> tabs{OpenSmsTab(window)};
        QVERIFY(tabs.last());
        tabs << OpenPushTab(window);
        QVERIFY(tabs.last());
        int checked = 0;
        for (QWidget *tab : tabs) {
            QCoreApplication::processEvents();
            for (BorvButton *button : tab->findChildren<BorvButton *>()) {
                // Asks whether the button would be visible if its tab were, since only one of the
                // two tabs can be in front.
                if (!button->isVisibleTo(tab)) {
                    continue;
                }
                ++checked;
                QVERIFY2(button->width() <= qMax(button->sizeHint().width(), button->minimumWidth()),
                         qPrintable(QStringLiteral("%1: %2 px for %3").arg(button->text()).arg(button->width())
                                        .arg(button->sizeHint().width())));
            }
        }
        // If the tabs had no visible buttons, the loop above would check nothing and pass. This
        // number keeps it from doing so.
        QVERIFY(checked >= 4);
    }

    // Both sources load at once; the switch refills the form without a request; the own save
    // keeps the placeholder (sent encrypted), the synced save leaves the account out and is
    // followed by "UpdateShmConf"; disabled widgets never make the tab dirty.
    // A provider added from the tab is the one it selects once the list is read again.
    void smsProviderAddedIsSelected()
    {
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(R"({"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifySmsWidget *sms = OpenSmsTab(window);
        QVERIFY(sms);
        QCOMPARE(sms->GetProviderBox()->currentText(), QStringLiteral("TextRelay"));
        sms->GetAddButton()->click();
        // Held in a guarded pointer, because the wizard deletes itself after the save and its end
        // is what the test waits for.
        QPointer<NotifySmsProviderWizard> wizard = sms->GetOpenWizard();
        QVERIFY(wizard);
        wizard->GetMainPage()->GetNameEdit()->setText(QStringLiteral("Relay9"));
        wizard->GetMainPage()->GetUrlEdit()->setPlainText(
            QStringLiteral("https://sms.example.net/s?u=a&p=b&to=1&auto=12&m=Hello+world"));
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        // The address has a fifth item, "auto", which is none of the four known kinds and is given
        // category 4.
        const QList<int> categories{0, 1, 2, 4, 3};
        for (int i = 0; i < categories.size(); ++i) {
            wizard->GetParamPage()->GetCategoryBoxes()[i]->setCurrentIndex(categories[i]);
        }
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull(), kWaitMs);
        // The wizard is gone before the tab has read the list again, so both the end of the mask
        // and the new entry are awaited before the selection is checked.
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking() && sms->GetProviderBox()->findText(QStringLiteral("Relay9")) >= 0,
                                 kWaitMs);
        QCOMPARE(sms->GetProviderBox()->currentText(), QStringLiteral("Relay9"));
    }

    // The CRVM's unset interval (0) marked red after its box is ticked: switching back to the
    // recording server's record shows its own interval, unmarked.
    void smsIntervalMarkFollowsTheRecord()
    {
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(R"({"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifySmsWidget *sms = OpenSmsTab(window);
        QVERIFY(sms);
        QVERIFY(sms->GetIntervalBox()->isChecked());
        // The interval of the product's own record, kept to compare with after both switches of
        // the source.
        const QString own = sms->GetIntervalField()->text();
        QVERIFY(sms->GetIntervalField()->IsLegal());
        sms->SlotUpdateSyncCrvm(true);
        QVERIFY(!sms->GetIntervalBox()->isChecked());
        // Ticking the box enables the field, and the 0 that stood for "not set" is now a value to
        // be checked, which the call below marks as illegal.
        sms->GetIntervalBox()->setChecked(true);
        QCOMPARE(sms->GetIntervalField()->text(), QStringLiteral("0"));
        sms->GetIntervalField()->Validate();
        QVERIFY(!sms->GetIntervalField()->IsLegal());
        // The mark belongs to the value of the other record. Both the text and the state of the
        // field have to be set anew with the switch, or a legal interval would stay red.
        sms->SlotUpdateSyncCrvm(false);
        QCOMPARE(sms->GetIntervalField()->text(), own);
        QVERIFY(sms->GetIntervalField()->isEnabled());
        QVERIFY(sms->GetIntervalField()->IsLegal());
    }

    void smsLoadSwitchAndSave()
    {
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(R"({"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifySmsWidget *sms = OpenSmsTab(window);
        QVERIFY(sms);
        QVERIFY(!sms->IsCrvmSource());
        QCOMPARE(sms->GetProviderBox()->currentText(), QStringLiteral("TextRelay"));
        QCOMPARE(sms->GetUserField()->text(), QStringLiteral("ops"));
        QCOMPARE(sms->GetPasswordField()->text(), QStringLiteral("########"));
        QCOMPARE(sms->GetConfirmField()->text(), QStringLiteral("########"));
        QCOMPARE(sms->GetPrimaryPrefixBox()->currentText(), QStringLiteral("+"));
        QCOMPARE(sms->GetPrimaryNumberField()->text(), QStringLiteral("5550101"));
        // This provider's address holds no API id, so the field for it stays away; it appears
        // further down with the provider that needs one.
        QVERIFY(sms->GetApiIdField()->isHidden());
        QVERIFY(sms->GetEditButton()->isEnabled());
        QVERIFY(sms->GetTestButton()->isEnabled());
        QVERIFY(!sms->IsDirty());

        // Disabled widgets do not count; the enable box does.
        sms->GetIntervalBox()->setChecked(false);
        // Typed while the field is disabled. Once the box is ticked again the field counts, and
        // its 77 differs from the stored interval, so the tab is dirty although the box is back
        // where it was.
        sms->GetIntervalField()->setText(QStringLiteral("77"));
        QVERIFY(!sms->GetIntervalField()->isEnabled());
        sms->GetIntervalBox()->setChecked(true);
        QVERIFY(sms->IsDirty());
        sms->Revert();
        QVERIFY(!sms->IsDirty());

        sms->GetPrimaryNumberField()->setText(QStringLiteral("5550111"));
        // setText does not emit editingFinished, which the tab uses to switch off the test button,
        // so the test emits it.
        emit sms->GetPrimaryNumberField()->editingFinished();
        QVERIFY(!sms->GetTestButton()->isEnabled());
        window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
        QTRY_COMPARE_WITH_TIMEOUT(State()["sms_sets"].size(), 1u, kWaitMs);
        Json::Value set = State()["sms_sets"][0];
        // Password and confirmation are both named as encrypted. The stored password is unchanged
        // after this, though both fields held the placeholder.
        QCOMPARE(Names(QList<std::string>() << set["secrets"][0].asString() << set["secrets"][1].asString()),
                 (QStringList{"confirmPassword", "password"}));
        QCOMPARE(set["params"]["primaryPhoneNumber"].asString(), std::string("5550111"));
        QCOMPARE(State()["sms_password"].asString(), std::string("relay-pass"));
        QTRY_VERIFY_WITH_TIMEOUT(sms->GetTestButton()->isEnabled() && !window->IsMasking(), kWaitMs);
        QCOMPARE(sms->GetPrimaryNumberField()->text(), QStringLiteral("5550111"));

        // The other source, from the records already loaded.
        const int requests = State()["sms_sets"].size();
        sms->SlotUpdateSyncCrvm(true);
        QVERIFY(sms->IsCrvmSource());
        QCOMPARE(sms->GetProviderBox()->currentText(), QStringLiteral("clickatell"));
        QCOMPARE(sms->GetUserField()->text(), QStringLiteral("nasuser"));
        QCOMPARE(sms->GetPasswordField()->text(), QStringLiteral("########"));
        QVERIFY(!sms->GetApiIdField()->isHidden());
        QCOMPARE(sms->GetApiIdField()->text(), QStringLiteral("3301"));
        // The provider selected here can be neither edited nor deleted, so both buttons are off.
        QVERIFY(!sms->GetEditButton()->isEnabled());
        QVERIFY(!sms->GetDeleteButton()->isEnabled());
        QVERIFY(!sms->GetIntervalBox()->isChecked());
        // The switch itself saved nothing: the number of saves is the same as before it.
        QCOMPARE(int(State()["sms_sets"].size()), requests);
        sms->GetSecondaryCodeField()->setText(QStringLiteral("33"));
        sms->GetSecondaryNumberField()->setText(QStringLiteral("600"));
        // The account was not touched, so it must not be part of the save, while the API id and
        // the phones are. The interval's box is off, which is sent as 0.
        sms->SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(State("crvm_notification")["sms_sets"].size(), 1u, kWaitMs);
        const Json::Value crvm = State("crvm_notification")["sms_sets"][0]["params"];
        QVERIFY(!crvm.isMember("user"));
        QCOMPARE(crvm["api_id"].asString(), std::string("3301"));
        QCOMPARE(crvm["msg_interval"].asInt(), 0);
        QCOMPARE(crvm["phone_info"][1]["num"].asString(), std::string("600"));
        QTRY_COMPARE_WITH_TIMEOUT(State()["shm_updates"].asInt(), 1, kWaitMs);
        QCOMPARE(State("crvm_notification")["sms_password"].asString(), std::string("nas-pass"));

        // A new user name clears both passwords: the save is refused until they are typed.
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking(), kWaitMs);
        sms->GetUserField()->setText(QStringLiteral("other"));
        // A stored password belongs to the old user, so the placeholder must not go along with a
        // new name. The save below is refused until both fields are filled again.
        QVERIFY(sms->GetPasswordField()->text().isEmpty());
        // Made after the successful saves, so the count of 1 refers to the refused one alone.
        QSignalSpy status(sms, &NotifySmsWidget::SigShowStatus);
        sms->SlotSave();
        QCOMPARE(status.count(), 1);
        QCOMPARE(status.at(0).at(0).value<WIDGET_STATUS_ID>(), STATUS_WARN_FORM_INVALID);
        sms->GetPasswordField()->setText(QStringLiteral("pw2"));
        sms->GetConfirmField()->setText(QStringLiteral("pw2"));
        sms->SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(State("crvm_notification")["sms_sets"].size(), 2u, kWaitMs);
        QCOMPARE(State("crvm_notification")["sms_sets"][1]["secrets"][0].asString(), std::string("passwd"));
        QCOMPARE(State("crvm_notification")["sms_password"].asString(), std::string("pw2"));
    }

    // The provider list from the tab: added through the wizard and deleted, each keeping what
    // the user had typed; deleting the stored provider selects the built-in one.
    void smsProvidersKeepTypedValues()
    {
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(R"({"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifySmsWidget *sms = OpenSmsTab(window);
        QVERIFY(sms);
        // An unsaved entry that has to survive the two reloads of the list that follow.
        sms->GetSecondaryCodeField()->setText(QStringLiteral("49"));
        sms->GetAddButton()->click();
        NotifySmsProviderWizard *wizard = sms->GetOpenWizard();
        QVERIFY(wizard);
        wizard->GetMainPage()->GetNameEdit()->setText(QStringLiteral("Gate"));
        wizard->GetMainPage()->GetUrlEdit()->setPlainText(
            QStringLiteral("http://sms.example.net/s?u=a&p=b&to=1&m=Hello+world&api_id=5"));
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        // Four of the five items get a category. The last one, "api_id", is left at its starting
        // value, which keeps its 5 in the address.
        for (int i = 0; i < 4; ++i) {
            wizard->GetParamPage()->GetCategoryBoxes()[i]->setCurrentIndex(i);
        }
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_COMPARE_WITH_TIMEOUT(sms->GetProviderBox()->count(), 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking(), kWaitMs);
        QCOMPARE(sms->GetSecondaryCodeField()->text(), QStringLiteral("49"));
        // The typed values are set aside for the reload and put back after it; nothing may be left
        // over, or a later load would bring old values back. The tab stays dirty, since the entry
        // has not been saved.
        QVERIFY(!sms->HasKeptValues());
        QVERIFY(sms->IsDirty());
        // The new provider is the last of the three. Choosing it shows the field for the API id,
        // filled with the 5 from its address.
        sms->GetProviderBox()->setCurrentIndex(2);
        QVERIFY(!sms->GetApiIdField()->isHidden());
        QCOMPARE(sms->GetApiIdField()->text(), QStringLiteral("5"));

        sms->GetProviderBox()->setCurrentIndex(sms->GetProviderBox()->findText(QStringLiteral("TextRelay")));
        // Deleting asks first, and Yes sends it at once without a save from the bar.
        sms->GetDeleteButton()->click();
        Answer(true);
        QTRY_COMPARE_WITH_TIMEOUT(State()["sms_providers"].size(), 2u, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(sms->GetProviderBox()->count(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking(), kWaitMs);
        QCOMPARE(sms->GetProviderBox()->currentText(), QStringLiteral("clickatell"));
        QCOMPARE(sms->GetSecondaryCodeField()->text(), QStringLiteral("49"));
    }

    void smsTest_data()
    {
        // Both sources are asked for a good and a failed outcome. The texts are the same for both,
        // so the test also checks which of the two servers got the call.
        QTest::addColumn<bool>("crvm");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("text");
        const QString sent = QStringLiteral("A SMS test message has been sent. If you do not receive a message, "
                                            "please make sure the settings are correct.");
        QTest::newRow("own sent") << false << "ok" << sent;
        QTest::newRow("own failed") << false << "fail" << "SMS test has failed.";
        QTest::newRow("synced sent") << true << "ok" << sent;
        QTest::newRow("synced failed") << true << "fail" << "SMS test has failed.";
    }

    void smsTest()
    {
        QFETCH(bool, crvm);
        QFETCH(QString, outcome);
        QFETCH(QString, text);
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(crvm ? R"({"blSyncCRVMNotify":true})" : R"({"blSyncCRVMNotify":false})"));
        // Made as an object from the start, so it is valid JSON for the simulator. The outcome is
        // set before the window opens.
        Json::Value body(Json::objectValue);
        body["outcome"] = outcome.toStdString();
        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/notification/testsms"), body), "success", false));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifySmsWidget *sms = OpenSmsTab(window);
        QVERIFY(sms);
        QCOMPARE(sms->IsCrvmSource(), crvm);
        QVERIFY(sms->GetTestButton()->isEnabled());
        sms->GetTestButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), text, kWaitMs);
        DropMsgBoxes();
        // Exactly one test, counted at the source that was chosen.
        QCOMPARE(State(crvm ? "crvm_notification" : "notification")["sms_tests"].asInt(), 1);
    }

    // ---- The Push Service tab ----

    void pushRecords_data()
    {
        // Three replies go in: the product's record, the CRVM's mail setting and its verification
        // status. The addresses come out as shown in the field, joined by a semicolon.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("crvmMail");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("vntAddresses");
        QTest::addColumn<QString>("crvmAddresses");
        QTest::addColumn<QString>("crvmUnverified");
        QTest::newRow("second alone moves first")
            << R"({"borvMailEnable":true,"primaryEmail":" ","secondaryEmail":" b@x.org ","unverifiedMails":" b@x.org "})"
            << R"({"enable_mail":true,"mail":["a@x.org","b@x.org"]})" << R"({"verified_mail":["b@x.org"]})"
            << "b@x.org" << "a@x.org;b@x.org" << "a@x.org";
        QTest::newRow("both verified, other order")
            << R"({"primaryEmail":"a@x.org","secondaryEmail":"b@x.org"})"
            << R"({"mail":["a@x.org","b@x.org"]})" << R"({"verified_mail":["b@x.org","a@x.org"]})"
            << "a@x.org;b@x.org" << "a@x.org;b@x.org" << "";
        QTest::newRow("one address, nothing verified")
            << R"({"primaryEmail":"a@x.org"})" << R"({"mail":[" a@x.org "]})" << R"({"verified_mail":[]})"
            << "a@x.org" << "a@x.org" << "a@x.org";
        // Here all members have a wrong type. There are no addresses, and so there is nothing that
        // could be unverified.
        QTest::newRow("members of other types")
            << R"({"borvMailEnable":"yes","primaryEmail":7,"secondaryEmail":["a"],"unverifiedMails":{}})"
            << R"({"enable_mail":1,"mail":"a@x.org"})" << R"({"verified_mail":"a@x.org"})"
            << "" << "" << "";
        QTest::newRow("elements of other types")
            << R"({"primaryEmail":"a@x.org"})" << R"({"mail":[5,"b@x.org"]})" << R"({"verified_mail":[null,"b@x.org"]})"
            << "a@x.org" << "b@x.org" << "";
    }

    // The readers of the three load replies and the CRVM's status: an empty first address takes
    // the second's place, a member of another type is missing, no empty address is unverified.
    void pushRecords()
    {
        QFETCH(QString, reply);
        QFETCH(QString, crvmMail);
        QFETCH(QString, status);
        QFETCH(QString, vntAddresses);
        QFETCH(QString, crvmAddresses);
        QFETCH(QString, crvmUnverified);
        const NotifyPushInfo vnt = NotifyPushInfo::FromVntReply(Parse(reply.toUtf8().constData()));
        QCOMPARE(vnt.AddressText(), vntAddresses);
        NotifyPushInfo crvm;
        // Something is put in beforehand, since reading the mail setting has to clear it: the
        // addresses may have changed, and the state of the old ones says nothing about them.
        crvm.strUnverifiedMails = QStringLiteral("left over");
        NotifyPushInfo::ReadCrvmMail(Parse(crvmMail.toUtf8().constData()), crvm);
        QCOMPARE(crvm.AddressText(), crvmAddresses);
        QVERIFY(crvm.strUnverifiedMails.isEmpty());
        QCOMPARE(NotifyPushInfo::CrvmUnverified(crvm, Parse(status.toUtf8().constData())), crvmUnverified);
    }

    // A helper with a parameter, so QtTest does not run it. The tab asks for the state of its
    // addresses after the load; it is ready when that first poll has been answered too.
    NotifyPushWidget *OpenPushTab(NotifyWidget *window)
    {
        NotifyPushWidget *push = window->GetPushPanel();
        window->GetTabs()->SetCurrentWidget(push);
        const bool shown = QTest::qWaitFor([&] { return !window->IsMasking() && !push->IsPolling(); }, kWaitMs);
        return shown ? push : nullptr;
    }
    // The methods in the order in which the simulator got the calls. The tests use positions in
    // this list to tell what was sent first.
    static QStringList PushMethods(const Json::Value &state)
    {
        QStringList methods;
        for (const Json::Value &call : state["calls"]) {
            methods << QString::fromStdString(call["method"].asString());
        }
        return methods;
    }

    // The recording server's own settings: loaded with the CRVM's, the second address alone
    // shown first, its unverified address noted and polled (with the committed state) until the
    // simulator verifies it; a save sends the addresses trimmed and shows the new unverified one;
    // the test button waits for the save.
    void pushOwnLoadPollAndSave()
    {
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(R"({"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifyPushWidget *push = OpenPushTab(window);
        QVERIFY(push);
        QVERIFY(!push->IsCrvmSource());
        // This record has its address in the second place, and the field shows it as the first and
        // only one.
        QCOMPARE(push->GetAddressField()->text(), QStringLiteral("night.desk@example.com"));
        QVERIFY(push->GetEmailBox()->isChecked());
        QVERIFY(push->GetIntervalField()->isEnabled());
        QCOMPARE(push->GetIntervalField()->text(), QStringLiteral("15"));
        QVERIFY(push->GetMobileBox()->isChecked() && push->GetGlancerButton()->isEnabled());
        QVERIFY(push->GetFindletButton()->isHidden());
        QVERIFY(!push->GetNote()->isHidden());
        QVERIFY(push->GetNote()->text().contains(QStringLiteral("night.desk@example.com")));
        QVERIFY(push->GetPollTimer()->isActive());
        Json::Value state = State("push");
        // The three loads (in any order), then polls: one after the load, and another when the
        // advanced tab's sync flag arrives after it (the record is shown again). A poll reads.
        QStringList methods = PushMethods(state);
        // At least three loads and one poll must have arrived before the list is cut into its
        // first three calls and the rest.
        QVERIFY2(methods.size() >= 4, qPrintable(methods.join(QLatin1Char(' '))));
        QStringList loads = methods.mid(0, 3);
        loads.sort();
        QCOMPARE(loads, (QStringList{"GetSetting", "conf_get", "get"}));
        // Everything after the loads has to be the reading method. How many polls there are
        // depends on when the sync flag arrives, so the expected list is made as long as the rest
        // is.
        QCOMPARE(methods.mid(3), QStringList(QVector<QString>(methods.size() - 3, QStringLiteral("GetSetting")).toList()));

        // Another administrator saves while the tab waits for the verification: the next polls
        // leave that save as it is.
        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/push"),
                                     Parse(R"({"setting":{"msgInterval":40,"attachSnapshot":false}})")),
                       "success", false));
        // Two polls in a row, because the first one could still work with values from the load.
        // After each the timer must go on, since the address is not verified yet.
        for (int poll = 0; poll < 2; ++poll) {
            push->SlotPolling();  // what the timer calls
            QTRY_VERIFY_WITH_TIMEOUT(!push->IsPolling(), kWaitMs);
            QVERIFY(push->GetPollTimer()->isActive());
        }
        state = State("push");
        QCOMPARE(state["vnt"]["msgInterval"].asInt(), 40);
        QVERIFY(!state["vnt"]["attachSnapshot"].asBool());
        // A poll that wrote back its own copy of the settings would have put the other
        // administrator's 40 back to 15.
        QVERIFY(!PushMethods(state).contains(QStringLiteral("SetSetting")));

        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/push"), Parse(R"({"verify":["night.desk@example.com"]})")),
                       "success", false));
        // Now the address is verified: the note, the button for the mail and the timer all go with
        // this one answer.
        push->SlotPolling();
        QTRY_VERIFY_WITH_TIMEOUT(!push->IsPolling(), kWaitMs);
        QVERIFY(push->GetNote()->isHidden() && push->GetVerifyButton()->isHidden());
        QVERIFY(!push->GetPollTimer()->isActive());

        QVERIFY(push->GetTestButton()->isEnabled());
        push->GetAddressField()->setText(QStringLiteral(" a@example.com ; night.desk@example.com "));
        // Stands for leaving the field after typing, which setText does not signal. The test
        // button goes off until the new addresses are saved.
        emit push->GetAddressField()->editingFinished();
        QVERIFY(push->IsDirty());
        QVERIFY(!push->GetTestButton()->isEnabled());
        push->SlotSave();
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking() && !push->IsPolling(), kWaitMs);
        state = State("push");
        QCOMPARE(state["vnt"]["primaryEmail"].asString(), std::string("a@example.com"));
        QCOMPARE(state["vnt"]["secondaryEmail"].asString(), std::string("night.desk@example.com"));
        // Only the new address is unverified; the other one keeps the state it got above, although
        // it moved to the second place.
        QCOMPARE(push->GetVntInfo().strUnverifiedMails, QStringLiteral("a@example.com"));
        QVERIFY(!push->GetNote()->isHidden());
        QVERIFY(!push->IsDirty());
        QVERIFY(push->GetTestButton()->isEnabled());
        // The field is filled again from the saved record, so the typed spaces are gone.
        QCOMPARE(push->GetAddressField()->text(), QStringLiteral("a@example.com;night.desk@example.com"));

        // The verification mail names the unverified address.
        push->GetVerifyButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), QStringLiteral("A verification mail has been sent. Please follow the "
                                                            "instructions inside to verify your email address."),
                                  kWaitMs);
        DropMsgBoxes();
        QCOMPARE(State("push")["verifyMails"][0].asString(), std::string("a@example.com"));
    }

    // The CRVM's settings: a sync switch shows them without a load; their status poll collects
    // the addresses not verified; a save writes the CRVM first, the e-mail switch off and no
    // address as an array of one empty string, then the recording server's snapshot and interval.
    void pushCrvmSwitchAndSave()
    {
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(R"({"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifyPushWidget *push = OpenPushTab(window);
        QVERIFY(push);
        // Counted before the switch of the source, to show after it that the product's record was
        // not loaded again.
        const int loads = PushMethods(State("push")).count(QStringLiteral("GetSetting"));
        push->SlotUpdateSyncCrvm(true);
        QVERIFY(push->IsCrvmSource());
        QCOMPARE(push->GetAddressField()->text(), QStringLiteral("storage.admin@example.com;backup.admin@example.com"));
        QVERIFY(!push->GetFindletButton()->isHidden());
        QVERIFY(!push->GetMobileBox()->isChecked() && !push->GetFindletButton()->isEnabled());
        // The switch starts a poll of the CRVM's status by itself. The unverified address is known
        // only when that has been answered.
        QTRY_VERIFY_WITH_TIMEOUT(!push->IsPolling(), kWaitMs);
        QCOMPARE(push->GetCrvmInfo().strUnverifiedMails, QStringLiteral("backup.admin@example.com"));
        QVERIFY(!push->GetNote()->isHidden());
        QStringList methods = PushMethods(State("push"));
        QCOMPARE(methods.count(QStringLiteral("GetSetting")), loads);
        QCOMPARE(methods.last(), QStringLiteral("status"));

        // All settings are changed in one go: e-mail off and without addresses, mobile on,
        // interval off. They belong to three different calls of the save.
        push->GetEmailBox()->setChecked(false);
        push->GetAddressField()->setText(QString());
        push->GetMobileBox()->setChecked(true);
        push->GetIntervalBox()->setChecked(false);
        push->SlotSave();
        QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking(), kWaitMs);
        const Json::Value state = State("push");
        methods = PushMethods(state);
        // The last "set" is the start of the save; the three calls are checked from there, in the
        // order in which they have to be sent.
        const int set = methods.lastIndexOf(QStringLiteral("set"));
        QVERIFY(set >= 0);
        QCOMPARE(methods.mid(set, 3), (QStringList{"set", "conf_set", "SetSetting"}));
        const Json::Value mail = state["calls"][set]["params"];
        QVERIFY(!mail["enable_mail"].asBool());
        // No recipients are sent as one empty string and not as an empty array.
        QCOMPARE(mail["mail"].size(), 1u);
        QCOMPARE(mail["mail"][0].asString(), std::string());
        const Json::Value vnt = state["calls"][set + 2]["params"];
        // The product is sent its own options only. The addresses and the e-mail switch belong to
        // the CRVM here, and they must not overwrite the product's own.
        QVERIFY(!vnt.isMember("primaryEmail") && !vnt.isMember("borvMailEnable"));
        QVERIFY(!vnt["enableInterval"].asBool());
        QVERIFY(state["crvm"]["mobile_enable"].asBool());
        QVERIFY(!push->GetCrvmInfo().blMailEnable);
        QVERIFY(push->GetFindletButton()->isEnabled());
        QVERIFY(push->GetNote()->isHidden());
        // The recording server's record is untouched by the CRVM's save.
        QCOMPARE(push->GetVntInfo().strPrimaryEmail, QStringLiteral("night.desk@example.com"));
    }

    void pushFailures_data()
    {
        // The first column names the method the simulator has to refuse; an empty one lets all
        // calls through, for the message after a test that worked.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        const QString failed = QStringLiteral("The operation failed.");
        QTest::newRow("save") << "SetSetting" << "save" << failed;
        QTest::newRow("test message") << "SendTestMessage" << "test" << failed;
        QTest::newRow("verification mail") << "SendVerificationMail" << "verify"
                                           << "Verification mail failed to send. Please check your settings and try again.";
        QTest::newRow("test message sent") << "" << "test"
                                           << "A test message has been sent. If you do not receive it, please check if "
                                              "the settings are correct.";
    }

    // A refused call says so; a refused save keeps the user's edits and the record.
    void pushFailures()
    {
        QFETCH(QString, failing);
        QFETCH(QString, action);
        QFETCH(QString, text);
        QVERIFY(ResetSim());
        QVERIFY(SetAdv(R"({"blSyncCRVMNotify":false})"));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        NotifyPushWidget *push = OpenPushTab(window);
        QVERIFY(push);
        Json::Value body(Json::objectValue);
        // An array even when nothing is to fail, so the simulator gets a list in every row.
        body["fail"] = Json::Value(Json::arrayValue);
        if (!failing.isEmpty()) {
            body["fail"].append(failing.toStdString());
        }
        // Sent after the tab has been opened, so the loads are not affected and just the following
        // action can fail.
        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/push"), body), "success", false));
        if (action == QLatin1String("save")) {
            push->GetAddressField()->setText(QStringLiteral("c@example.com"));
            push->SlotSave();
        } else if (action == QLatin1String("test")) {
            push->GetTestButton()->click();
        } else {
            push->SlotSendVerifyEmail();
        }
        QTRY_COMPARE_WITH_TIMEOUT(BoxText(), text, kWaitMs);
        DropMsgBoxes();
        QVERIFY(!window->IsMasking());
        if (action == QLatin1String("save")) {
            // The typed address is still in the field and still counts as a change, while the
            // committed record keeps the old one. The user can try again without typing anew.
            QCOMPARE(push->GetAddressField()->text(), QStringLiteral("c@example.com"));
            QVERIFY(push->IsDirty());
            QCOMPARE(push->GetVntInfo().strPrimaryEmail, QStringLiteral("night.desk@example.com"));
        }
        if (action == QLatin1String("test") && failing.isEmpty()) {
            const Json::Value test = State("push")["tests"][0];
            QVERIFY(test["borvMailEnable"].asBool() && test["mobileEnable"].asBool());
        }
    }

    // ---- The paired mobile devices window ----

    void pairedRecords()
    {
        // One reply serves both modes, which look for different member names: "targetId" gives 7
        // for the one and "target_id" 9 for the other. The second and third elements hold nothing
        // usable.
        const Json::Value reply = Parse(R"({"list":[{"targetId":7,"category":"guardia","deviceName":"A",
            "firmwareVersion":"F","appVersion":"V","target_id":9},{"deviceName":5},"x"]})");
        const QList<NotifyPushMobileManageInfo> glancer = NotifyPushMobileManageInfo::FromReply(MANAGE_GLANCER, reply);
        // An element that is not even an object keeps its place in the list, filled with defaults:
        // the id -1, the category "wardex" and an empty name.
        QCOMPARE(glancer.size(), 3);
        QCOMPARE(glancer[0].targetId, 7);
        QCOMPARE(glancer[0].strCategory, QStringLiteral("guardia"));
        QCOMPARE(glancer[0].strAppVersion, QStringLiteral("V"));
        QCOMPARE(glancer[1].targetId, -1);
        QCOMPARE(glancer[1].strCategory, QStringLiteral("wardex"));
        QVERIFY(glancer[1].strDeviceName.isEmpty());
        const QList<NotifyPushMobileManageInfo> findlet = NotifyPushMobileManageInfo::FromReply(MANAGE_FINDLET, reply);
        QCOMPARE(findlet[0].targetId, 9);
        // The name is there, but under the other mode's member name, so it must not be taken.
        QVERIFY(findlet[0].strDeviceName.isEmpty());
        QVERIFY(NotifyPushMobileManageInfo::FromReply(MANAGE_FINDLET, Parse(R"({"list":{}})")).isEmpty());
    }

    void unpairParams_data()
    {
        // The id travels as a string in both forms. One puts it under the device's category, the
        // other in a member of its own that needs no category.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("params");
        QTest::newRow("glancer") << int(MANAGE_GLANCER) << "UnpairMobileDevice" << R"({"targetCategory":{"wardex":"7"}})";
        QTest::newRow("findlet") << int(MANAGE_FINDLET) << "unpair" << R"({"target_id_list":"7"})";
    }

    void unpairParams()
    {
        QFETCH(int, mode);
        QFETCH(QString, method);
        QFETCH(QString, params);
        QCOMPARE(NotifyPushMobileManageWin::UnpairMethod(ManageMode(mode)), method);
        QCOMPARE(NotifyPushMobileManageWin::UnpairParams(ManageMode(mode), 7, QStringLiteral("wardex")),
                 Parse(params.toUtf8().constData()));
    }

    // Listed against the simulator; sorted by name descending the first row seen is current and
    // the unpair takes it; after each unpair the list comes again; an empty list asks to select.
    void pairedDevicesAgainstSim_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("glancer") << int(MANAGE_GLANCER);
        QTest::newRow("findlet") << int(MANAGE_FINDLET);
    }

    void pairedDevicesAgainstSim()
    {
        QFETCH(int, mode);
        const bool findlet = mode == MANAGE_FINDLET;
        QVERIFY(ResetSim());
        Json::Value pair(Json::objectValue);
        // Adds a device whose name comes last in the alphabet, so sorting downwards brings it from
        // the end of the list to the top.
        pair["app"] = findlet ? "findlet" : "glancer";
        pair["name"] = "Zulu phone";
        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/notification/pair"), pair), "success", false));
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        auto *win = new NotifyPushMobileManageWin(ManageMode(mode));
        QPointer<NotifyPushMobileManageWin> alive(win);
        win->ShowAsModalWindow(window);
        // The numbers include the device just added.
        const int devices = findlet ? 2 : 3;
        QTRY_COMPARE_WITH_TIMEOUT(win->GetModel()->rowCount(), devices, kWaitMs);
        QVERIFY(win->GetUnpairButton()->isEnabled());
        QCOMPARE(win->GetCurrentRow().row(), 0);
        QCOMPARE(win->GetModel()->headerData(2, Qt::Horizontal).toString(),
                 findlet ? QStringLiteral("Findlet Version") : QStringLiteral("Glancer Version"));
        // Sorted by name, descending: "Zulu phone" is seen first; make it current and unpair it.
        win->GetTable()->sortByColumn(0, Qt::DescendingOrder);
        const QModelIndex top = win->GetTable()->model()->index(0, 0);
        QCOMPARE(top.data().toString(), QStringLiteral("Zulu phone"));
        win->GetTable()->selectionModel()->setCurrentIndex(top, QItemSelectionModel::ClearAndSelect |
                                                                    QItemSelectionModel::Rows);
        // Read before the unpair, since the row is gone after it. The id comes from the sorted
        // view, so it belongs to the row that is seen at the top and not to the first row of the
        // model.
        const int zulu = top.data(NotifyPushMobileManageWin::kRoleTargetId).toInt();
        win->GetUnpairButton()->click();
        Answer(true);
        const char *state = findlet ? "crvm_notification" : "notification";
        QTRY_COMPARE_WITH_TIMEOUT(State(state)["unpairs"].size(), 1u, kWaitMs);
        const Json::Value unpair = State(state)["unpairs"][0];
        if (findlet) {
            QCOMPARE(unpair["target_id_list"].asString(), std::to_string(zulu));
        } else {
            // The id is found under the category of the device, which the window had to take from
            // the same row.
            QCOMPARE(unpair["targetCategory"]["wardex"].asString(), std::to_string(zulu));
        }
        QTRY_COMPARE_WITH_TIMEOUT(win->GetModel()->rowCount(), devices - 1, kWaitMs);
        // The rest, one by one, down to an empty list.
        for (int left = devices - 1; left > 0; --left) {
            QTRY_VERIFY_WITH_TIMEOUT(win->GetCurrentRow().isValid(), kWaitMs);
            // After each reload a row has to become current by itself, otherwise this click would
            // ask for a selection and not for a confirmation.
            win->GetUnpairButton()->click();
            Answer(true);
            QTRY_COMPARE_WITH_TIMEOUT(win->GetModel()->rowCount(), left - 1, kWaitMs);
        }
        QVERIFY(!win->GetCurrentRow().isValid());
        win->GetUnpairButton()->click();
        QCOMPARE(BoxText(), QStringLiteral("Please select at least one entry."));
        DropMsgBoxes();
        // The click on the empty list sent nothing: there are as many unpairs as there were
        // devices.
        QCOMPARE(int(State(state)["unpairs"].size()), devices);
        win->close();
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
    }

    void threshold_data()
    {
        // The dialog opens with 20, so that text is the unchanged case. 1 and 99 are the ends of
        // the allowed range, and 0 and 100 lie just outside it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        QTest::newRow("unchanged") << "20" << false;
        QTest::newRow("below 1") << "0" << false;
        QTest::newRow("above 99") << "100" << false;
        QTest::newRow("lowest") << "1" << true;
        QTest::newRow("highest") << "99" << true;
        QTest::newRow("15") << "15" << true;
    }

    void threshold()
    {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        QVERIFY(ResetSim());
        NotifyWidget *window = OpenApp();
        QVERIFY(window);
        auto *dialog = new NotifySettingsWarnPercent(QStringLiteral("RaidVolumeFull"), 20);
        // The dialog closes and deletes itself when it is done. The pointer tells this apart from
        // the refused values, after which it must still be there.
        QPointer<NotifySettingsWarnPercent> alive(dialog);
        QSignalSpy updated(dialog, &NotifySettingsWarnPercent::SigUpdateWarnPercent);
        dialog->ShowAsModalWindow(window);
        dialog->GetPercentField()->setText(text);
        dialog->GetButton(BOTTOM_BTN_SAVE)->click();
        if (sent) {
            QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
            QCOMPARE(updated.count(), 1);
            QCOMPARE(updated.at(0).at(0).toInt(), text.toInt());
            const Json::Value set = State("crvm_notification")["warn_sets"][0];
            // The percentage is sent as a string.
            QCOMPARE(set["warn_percent"].asString(), text.toStdString());
            return;
        }
        QCOMPARE(State("crvm_notification")["warn_sets"].size(), 0u);
        // The unchanged value is no error: the dialog closes as after a save, but no request has
        // been made.
        if (text == QLatin1String("20")) {
            QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
            return;
        }
        QCOMPARE(BoxText(), QStringLiteral("The valid range of this value is from 1 to 99 (%)."));
        QVERIFY(!alive.isNull());
        QVERIFY(!dialog->GetPercentField()->IsLegal());
        DropMsgBoxes();
        // A refused value leaves the dialog open, so the test has to delete it before the next row
        // opens another window.
        delete dialog;
    }
};

// The class with Q_OBJECT is defined in this source and not in a header, so moc's output for it is
// included below. Without that line its meta-object would not be defined and the program would not
// link.
QTEST_MAIN(TestNotifyPanelsSim)
#include "tst_NotifyPanelsSim.moc"
