// The dual-authentication app: rules read from records and written as save parameters, the
// defaults of a new rule, the list reply's map and order readers, the rule rows' texts, colours,
// icons and link area, the supervisor tab (own account hidden and never returned, limits,
// footnote, preview, dirty as a set, escaped names), the general tab's offers and lock, and,
// against the simulator, the app window opened as the main menu opens it: rows by state, buttons
// by selection, enable, disable and delete by uid, the keyword and hints, pushes, the selection
// kept over reloads, rules added through the wizard and changed in the editor (failures keeping
// the input), a rule made invalid by deleting its profile and the profile link opening the
// users app on its profile tab; a reply of many rules goes in in steps, the selection and the rule
// at the top kept, also when a newer reply (an empty one included) replaces one still going in.

#include <QItemSelectionModel>
#include <QPointer>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

#include <json/json.h>

#include <algorithm>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/dualauth/DualAuthAddWizard.h"
#include "apps/dualauth/DualAuthApp.h"
#include "apps/dualauth/DualAuthEditor.h"
#include "apps/dualauth/DualAuthGeneralTab.h"
#include "apps/dualauth/DualAuthRowSource.h"
#include "apps/dualauth/DualAuthRuleModel.h"
#include "apps/dualauth/DualAuthRules.h"
#include "apps/dualauth/DualAuthStore.h"
#include "apps/dualauth/DualAuthSupervisorTab.h"
#include "apps/dualauth/ProfileButton.h"
#include "apps/user/User.h"
#include "apps/user/UserAppWidget.h"
#include "apps/user/UserController.h"
#include "common/WebApiIdle.h"
#include "core/DpiUtils.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/Privilege.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/ListViewItem.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/ListViewItemExpandButton.h"
#include "widget/itemview/StandardListViewDelegate.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// Turns a JSON literal of a test into a value. The parser's own result is not looked at, so a slip
// in a literal shows up later, as a failed comparison in the test that uses it.
Json::Value Parse(const char *text)
{
    Json::Value out;
    VTRYJson::Parse(text, out);
    return out;
}

// Looks through the top-level widgets and everything below them, and keeps the visible ones of
// type T. A dialog with a parent is both a top-level widget and a child of another one, so it is
// met twice; the contains() check lets it in once, which matters to tests that count windows or
// take the first. T needs its own Q_OBJECT, or the cast would match its base class as well.
template <typename T>
QList<T *> Windows()
{
    QList<T *> out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QList<T *> found = top->findChildren<T *>();
        if (auto *window = qobject_cast<T *>(top)) {
            found.prepend(window);
        }
        for (T *window : found) {
            if (window->isVisible() && !out.contains(window)) {
                out.append(window);
            }
        }
    }
    return out;
}

// Returns the first visible box whose message contains the text, or null. Null is an ordinary
// answer here: the tests call this inside polling waits until the box turns up.
BorvMsgWidget *BoxWith(const QString &text)
{
    for (BorvMsgWidget *box : Windows<BorvMsgWidget>()) {
        if (box->GetMsgLabel()->text().contains(text)) {
            return box;
        }
    }
    return nullptr;
}

// Closes the visible boxes without pressing a button on them. Windows() hands back a list of its
// own, so boxes going away during the loop do not disturb the iteration.
void CloseBoxes()
{
    for (BorvMsgWidget *box : Windows<BorvMsgWidget>()) {
        box->close();
    }
}

// A store from the "users" and "profiles" arrays of a list reply.
void FillStore(DualAuthStore &store, const char *reply)
{
    // A reply that lacks one of the two arrays leaves that map as it was, so a fresh store given
    // only "users" ends up with no profiles.
    const Json::Value data = Parse(reply);
    ParseJsonToMap(store.users, data, "uid", "users");
    ParseJsonToMap(store.profiles, data, "id", "profiles");
}

// Five accounts that differ in whether they may get a rule. 10 is an administrator, 13 has no
// isAdmin member and counts as one, and 14 already has a rule (dualAuthPrivProfileId 4), so 11 and
// 12 are left. 12 also carries markup in its name, for the escaping checks. Several tests use the
// row order 10 to 14 and these profile ids, so a change here shifts their expected numbers.
const char *const kAccounts = R"({
  "users": [
    {"uid": 10, "name": "root", "isAdmin": true, "privProfileId": 1, "dualAuthPrivProfileId": 0, "status": 1},
    {"uid": 11, "name": "ann", "isAdmin": false, "privProfileId": 2, "dualAuthPrivProfileId": 0, "status": 3},
    {"uid": 12, "name": "<b>bob</b>", "isAdmin": false, "privProfileId": 3, "dualAuthPrivProfileId": 0,
     "status": 4, "expiredDate": "2027/01/31"},
    {"uid": 13, "name": "carl", "privProfileId": 2, "dualAuthPrivProfileId": 0, "status": 1},
    {"uid": 14, "name": "dora", "isAdmin": false, "privProfileId": 2, "dualAuthPrivProfileId": 4, "status": 2}
  ],
  "profiles": [{"id": 1, "name": "Manager"}, {"id": 2, "name": "Spectator"}, {"id": 3, "name": "Night"},
               {"id": 4, "name": "Day"}]
})";

// Expected colours are read from the current skin rather than written out, so the tests check
// which colour key is used and not its value.
QColor GeneralColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

// Brings both sides of a picture comparison to one pixel format. QImage takes the format into
// account when comparing, so equal pictures from different sources could otherwise differ.
QImage Image(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// The fixture of all the tests here. The reading, row and tab tests work on local stores and need
// none of the members; the app, keyword, add, editor and invalid tests get a signed-in session and
// a desktop from init(), keep their window in m_app and read the simulator's log to see what was
// sent. A new test that opens the app needs a name starting with one of the prefixes in init(), or
// it runs without a session.
class tst_DualAuthAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void ruleReading_data();
    void ruleReading();
    void saveParams_data();
    void saveParams();
    void defaultRule_data();
    void defaultRule();
    void mapAndOrder_data();
    void mapAndOrder();
    void listReadNames();
    void rowTexts_data();
    void rowTexts();
    void supervisorTab();
    void supervisorLimits_data();
    void supervisorTickKeepsTheColumns_data();
    void supervisorTickKeepsTheColumns();
    void supervisorLimits();
    void generalTabOffersAndLock();

    void appRowsAndActions();
    void keywordHintsAndPushes();
    void appRowHeightsKept();
    void appManyRulesInStepsKeepSelectionAndPlace_data();
    void appManyRulesInStepsKeepSelectionAndPlace();
    void keywordHintPageMadeLate_data();
    void keywordHintPageMadeLate();
    void addThroughWizard();
    void editor();
    void invalidRuleAndProfileLink();

private:
    bool Control(const Json::Value &body);
    QList<Json::Value> Calls(const char *method);
    DualAuthApp *Open();
    int RowOfUser(const QString &name) const;
    void Select(const QList<int> &rows);

    // Started once for the whole run and reset by init() before each test that needs it, so rules
    // deleted or changed by one test are back for the next.
    SimServer m_sim;
    // Holds the configuration and settings written during the run. It is removed with the fixture
    // object, after cleanupTestCase().
    QTemporaryDir m_home;
    // Owned by the fixture: created in init() and deleted in cleanup(), after the window manager
    // and the app factory that work on top of it.
    FakeMainDialog *m_dialog = nullptr;
    // Guarded, because the window can be destroyed while a test still runs; cleanup() then finds
    // null instead of a dangling pointer.
    QPointer<DualAuthApp> m_app;
    // Set as the last step of init() and cleared at the start of the teardown. While it is false,
    // cleanup() closes message boxes and nothing more.
    bool m_sessionUp = false;
};

// Sets up what lasts for the whole run. The QVERIFY checks return from the function on failure, so
// the singletons at the end are not created when the environment or the simulator could not be
// started.
void tst_DualAuthAppSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The settings paths are moved into the temporary directory before the test environment and
    // the singletons are set up, so what they read or write there stays out of the configuration
    // of whoever runs the test.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    // Registered by name so that a Json::Value can travel as an argument of queued signals.
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

// The notifier and the web API go before the simulator stops, so nothing is still talking to the
// server when it disappears.
void tst_DualAuthAppSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_DualAuthAppSim::init()
{
    // Only the tests of the app window need the server and the desktop.
    if (!QByteArray(QTest::currentTestFunction()).startsWith("app") &&
        !QByteArray(QTest::currentTestFunction()).startsWith("keyword") &&
        !QByteArray(QTest::currentTestFunction()).startsWith("add") &&
        !QByteArray(QTest::currentTestFunction()).startsWith("editor") &&
        !QByteArray(QTest::currentTestFunction()).startsWith("invalid")) {
        // Leaving here keeps m_sessionUp false, which is how cleanup() knows that there is no
        // session to take down.
        return;
    }
    // init() runs before every data row too, not just once per test function, so each row of a
    // data-driven app test starts from the same four rules and an unused call log.
    QVERIFY(m_sim.Reset());
    RecSimSession::SignIn(m_sim, "admin", false);
    // A failed check inside the helper returns from the helper only. Without this test the code
    // would go on and build a desktop for a session that was not signed in.
    if (QTest::currentTestFailed()) {
        return;
    }
    // One screen of 1400 by 900, enough for the 1000 by 700 that Open() gives the window. The
    // desktop parts below are built on this dialog, and cleanup() takes them down the other way
    // round: window manager, factory, masks, then the dialog.
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_sessionUp = true;
}

// Takes down what init() built, in a fixed order: windows closed, open requests answered, services
// stopped, managers freed, dialog deleted. Freeing the managers earlier would leave windows and
// replies that still refer to them.
void tst_DualAuthAppSim::cleanup()
{
    // Done before the session check, so a box left behind by a test without a session is closed as
    // well.
    CloseBoxes();
    if (!m_sessionUp) {
        return;
    }
    m_sessionUp = false;
    // Editors and wizards are windows of their own, so they are closed one by one here and not
    // left to the closing of the app window.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<DualAuthEditor *>(top) || qobject_cast<DualAuthAddWizard *>(top)) {
            top->close();
        }
    }
    // Null when the test has closed its window itself and it has been destroyed since.
    if (m_app) {
        m_app->close();
    }
    // What the closed windows sent has answered before the session's services stop under it.
    const bool idle = WebApiIdle::Wait();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Closed widgets may be waiting for their deferred deletion, which normally needs a running
    // event loop. Sending these events by hand makes sure that the widgets are gone before the
    // next test looks through the top-level windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checked at the very end because a failing QVERIFY2 returns at once. Checked right after the
    // wait, it would skip the teardown and leave this test's desktop standing for the next one.
    QVERIFY2(idle, "requests still in flight at the end of the test");
}

// Gives the simulator an order outside the app's own API and tells whether it was accepted; an
// answer without "success" reads as false. The tests use two orders: "fail", with a method and an
// error code, and "delete_profile". They count on a "fail" order being used up by one call: in the
// wizard test the second Finish succeeds without another order.
bool tst_DualAuthAppSim::Control(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/dual_auth"), body)["success"].asBool();
}

// Collects the parameters of the logged calls of one method, in the order of the log, so last() is
// the newest call. The log is fetched anew each time, which makes the function fit for polling; a
// count taken earlier does not change by itself.
QList<Json::Value> tst_DualAuthAppSim::Calls(const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        // The API name is compared too, since other apps and services of the session call the same
        // server and may use method names such as "List".
        if (entry["api"].asString() == "BORV.Vantory.DualAuth" && entry["api_method"].asString() == method) {
            out << entry["params"];
        }
    }
    return out;
}

// Opens the window through the window manager and returns it once its first list has arrived, or
// null when it could not be created or the list did not come in time. Callers therefore wrap it in
// QVERIFY. It waits for at least one row, so it cannot be used on a server without rules.
DualAuthApp *tst_DualAuthAppSim::Open()
{
    m_app = qobject_cast<DualAuthApp *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_DUAL_AUTH, 0, nullptr));
    if (!m_app) {
        return nullptr;
    }
    // A fixed size keeps row heights, wrapping and the place of the hint the same from one run to
    // the next.
    m_app->resize(1000, 700);
    m_app->show();
    // Both halves are needed: a request id of 0 says that no request is running, which can also
    // hold before the first one starts, and the row count shows that a list has really gone in.
    if (!QTest::qWaitFor([&] { return m_app->GetRequestId() == 0 && m_app->GetModel()->rowCount() > 0; }, kWaitMs)) {
        return nullptr;
    }
    return m_app;
}

// Finds a row by its account name in the model as it stands now, or gives -1. A reload can move or
// drop rows, so a number from before one must not be relied on unless the test knows that the
// order stays.
int tst_DualAuthAppSim::RowOfUser(const QString &name) const
{
    const DualAuthRuleModel *model = m_app->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(DualAuthRowSource::ROLE_USER).toString() == name) {
            return row;
        }
    }
    return -1;
}

// Makes exactly these rows the selection; an empty list leaves nothing selected. Row numbers count
// from 0, while the rules used here have ids counting from 1, so Select({2}) takes rule 3.
void tst_DualAuthAppSim::Select(const QList<int> &rows)
{
    QItemSelectionModel *selection = m_app->GetListView()->selectionModel();
    selection->clearSelection();
    for (int row : rows) {
        selection->select(m_app->GetModel()->index(row, 0), QItemSelectionModel::Select);
    }
    // Called directly so that the buttons match the new selection as soon as this returns, without
    // waiting for the event loop.
    m_app->SlotUpdateButtonStatus();
}

// ---- Rules ----------------------------------------------------------------------------------

void tst_DualAuthAppSim::ruleReading_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QList<quint32>>("supervisors");
    QTest::addColumn<quint32>("uid");
    QTest::addColumn<qint64>("stamp");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("uid and two supervisors") << R"({"uid": 9, "dualAuthSupervisorUids": "5,7"})"
                                             << QList<quint32>{5, 7} << 9u << qint64(0) << false;
    QTest::newRow("a piece that is no number") << R"({"dualAuthSupervisorUids": "12,x,30"})"
                                               << QList<quint32>{12, 0, 30} << 0u << qint64(0) << false;
    // The text is split at each comma with empty pieces kept: ",4," gives "", "4" and "", read as
    // 0, 4 and 0. The next row shows the exception, where a wholly empty text gives an empty list
    // and not a single 0.
    QTest::newRow("empty pieces kept") << R"({"dualAuthSupervisorUids": ",4,"})" << QList<quint32>{0, 4, 0} << 0u
                                       << qint64(0) << false;
    QTest::newRow("empty text") << R"({"dualAuthSupervisorUids": ""})" << QList<quint32>{} << 0u << qint64(0)
                                << false;
    // A piece below zero reads 0. It does not wrap round to 4294967293, which would be a
    // valid-looking uid.
    QTest::newRow("negative uid piece") << R"({"dualAuthSupervisorUids": "-3,8"})" << QList<quint32>{0, 8} << 0u
                                        << qint64(0) << false;
    // No conversion between types takes place: the text "9" is not the uid 9, the array is not a
    // supervisor list, and "yes" does not switch the rule on.
    QTest::newRow("members of other types") << R"({"uid": "9", "dualAuthSupervisorUids": [5], "photoTmstmp": "1",
                                                "dualAuthEnabled": "yes"})"
                                            << QList<quint32>{} << 0u << qint64(0) << false;
    // The flag accepts the number 1 although it refuses the text in the row above, and the stamp
    // keeps its sign when widened to 64 bits.
    QTest::newRow("negative stamp widened, numeric flag") << R"({"photoTmstmp": -5, "dualAuthEnabled": 1})"
                                                          << QList<quint32>{} << 0u << qint64(-5) << true;
    // A value above 4294967295 reads 0. Cut to 32 bits it would come out as 1215752191, the uid of
    // some other account.
    QTest::newRow("uid out of range") << R"({"uid": 99999999999})" << QList<quint32>{} << 0u << qint64(0) << false;
    QTest::newRow("no object") << R"([1, 2])" << QList<quint32>{} << 0u << qint64(0) << false;
}

void tst_DualAuthAppSim::ruleReading()
{
    QFETCH(QString, record);
    QFETCH(QList<quint32>, supervisors);
    QFETCH(quint32, uid);
    QFETCH(qint64, stamp);
    QFETCH(bool, enabled);
    // The record starts with old content on purpose. The reader has to reset the fields it does
    // not find, otherwise values of the previous rule would survive in a reused record.
    DualAuth::RuleInfo info;
    info.user = QStringLiteral("stale");
    info.dualAuthSupervisorUids = {99};
    DualAuth::FillRuleFromJson(info, Parse(record.toUtf8().constData()));
    QCOMPARE(info.dualAuthSupervisorUids, supervisors);
    QCOMPARE(info.uid, uid);
    QCOMPARE(info.photoTmstmp, stamp);
    QCOMPARE(info.dualAuthEnabled, enabled);
    // Every other field is back at its default.
    QCOMPARE(info.user, QString());
    QCOMPARE(info.id, 0u);
    QCOMPARE(info.dualAuthPrivProfileId, 0u);
    QCOMPARE(info.status, 0);
}

void tst_DualAuthAppSim::saveParams_data()
{
    QTest::addColumn<QList<quint32>>("supervisors");
    QTest::addColumn<QString>("text");
    // 30 before 12 must stay that way, which shows that the text follows the list and not the size
    // of the uids.
    QTest::newRow("list order, no sorting") << QList<quint32>{30, 12} << "30,12";
    QTest::newRow("none") << QList<quint32>{} << "";
    // The largest 32-bit uid; written through a signed type it would become -1.
    QTest::newRow("one") << QList<quint32>{4294967295u} << "4294967295";
}

void tst_DualAuthAppSim::saveParams()
{
    QFETCH(QList<quint32>, supervisors);
    QFETCH(QString, text);
    DualAuth::RuleInfo info;
    // The id and the enabled flag are filled in so that the name check below can prove that
    // neither is sent. The account's uid identifies the rule when it is saved.
    info.id = 77;
    info.uid = 1026;
    info.dualAuthEnabled = true;
    info.dualAuthPrivProfileId = 5;
    info.dualAuthSched = QString(336, QLatin1Char('0'));
    info.dualAuthSupervisorUids = supervisors;
    const Json::Value params = DualAuth::GetSaveParam(info);
    // Compares the full set of names, so an extra member fails as much as a missing one.
    // Json::Value returns them in alphabetical order, hence the order of the list.
    QCOMPARE(params.getMemberNames(),
             (std::vector<std::string>{"profileId", "schedule", "supervisorIds", "uid"}));
    QCOMPARE(params["supervisorIds"].asString(), text.toStdString());
    QCOMPARE(params["uid"].asUInt(), 1026u);
    // The uid is sent as a number, in contrast to the supervisors, whose uids are joined into one
    // text.
    QVERIFY(params["uid"].isUInt());
    QCOMPARE(params["profileId"].asUInt(), 5u);
    QCOMPARE(params["schedule"].asString(), std::string(336, '0'));
}

void tst_DualAuthAppSim::defaultRule_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<quint32>("uid");
    QTest::addColumn<qint32>("own");
    QTest::addColumn<quint32>("profile");
    // Traced through the accounts above: 10 and 13 count as administrators and 14 has a rule,
    // which leaves 11 and 12, so 11 is taken. Its own profile is 2, and the lowest of 1, 3 and 4
    // is 1.
    QTest::newRow("lowest eligible uid, lowest other profile") << QString::fromLatin1(kAccounts) << 11u << 2 << 1u;
    // With nobody eligible the uid and the own profile both stay 0. Profile 0 is then passed over
    // as if it were the account's own, and the next one, 2, is chosen.
    QTest::newRow("the only non-administrator has a rule")
        << R"({"users": [{"uid": 3, "isAdmin": true, "privProfileId": 1},
                         {"uid": 4, "isAdmin": false, "privProfileId": 2, "dualAuthPrivProfileId": 5}],
              "profiles": [{"id": 0}, {"id": 2}]})"
        << 0u << 0 << 2u;
    // 3 would be the lower uid but lacks isAdmin, so 8 is taken; its own profile 1 is skipped and
    // 6 remains.
    QTest::newRow("no isAdmin member counts as administrator")
        << R"({"users": [{"uid": 3, "privProfileId": 1}, {"uid": 8, "isAdmin": false, "privProfileId": 1}],
              "profiles": [{"id": 1}, {"id": 6}]})"
        << 8u << 1 << 6u;
    // The text "no" is not read as false. The only account falls out, the own profile stays 0, and
    // profile 1 is free to be chosen.
    QTest::newRow("isAdmin of another type counts as administrator")
        << R"({"users": [{"uid": 3, "isAdmin": "no", "privProfileId": 1}], "profiles": [{"id": 1}]})" << 0u << 0
        << 1u;
    QTest::newRow("empty store") << R"({"users": [], "profiles": []})" << 0u << 0 << 0u;
    // The account is found, but its own profile 7 is the only one there is, so the rule's profile
    // stays 0, meaning none.
    QTest::newRow("only the account's own profile")
        << R"({"users": [{"uid": 3, "isAdmin": false, "privProfileId": 7}], "profiles": [{"id": 7}]})" << 3u << 7
        << 0u;
}

void tst_DualAuthAppSim::defaultRule()
{
    QFETCH(QString, reply);
    QFETCH(quint32, uid);
    QFETCH(qint32, own);
    QFETCH(quint32, profile);
    DualAuthStore store;
    FillStore(store, reply.toUtf8().constData());
    DualAuth::RuleInfo info;
    DualAuth::FillDefaultRule(info, &store);
    QCOMPARE(info.uid, uid);
    QCOMPARE(info.privProfileId, own);
    QCOMPARE(info.dualAuthPrivProfileId, profile);
    QVERIFY(info.dualAuthEnabled);
    QCOMPARE(info.dualAuthSched, QString(336, QLatin1Char('1')));
    // A default rule has no supervisors and therefore cannot be saved as it is: the supervisor tab
    // stays locked until someone is ticked.
    QVERIFY(info.dualAuthSupervisorUids.isEmpty());
    QCOMPARE(info.id, 0u);
}

void tst_DualAuthAppSim::mapAndOrder_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QList<uint>>("order");
    QTest::addColumn<QList<uint>>("keys");
    // The "user" text of the record kept under id 2, empty when the map has no such record. It
    // tells which of two records with the same id survived.
    QTest::addColumn<QString>("nameOfTwo");
    // The order list keeps every occurrence, 2, 1, 2, while the map has one entry per id, sorted:
    // 1 and 2. The later record, "c", replaces "a".
    QTest::newRow("the same id twice: both in order, the later record kept")
        << R"({"rules": [{"id": 2, "user": "a"}, {"id": 1, "user": "b"}, {"id": 2, "user": "c"}]})"
        << QList<uint>{2, 1, 2} << QList<uint>{1, 2} << "c";
    QTest::newRow("elements without an id skipped")
        << R"({"rules": [{"user": "x"}, 5, null, {"id": 2, "user": "y"}]})" << QList<uint>{2} << QList<uint>{2}
        << "y";
    // An id that is present but has the wrong type still counts as a record and lands under 0.
    // That differs from the row above, where a record without an id is dropped.
    QTest::newRow("an id of another type reads 0") << R"({"rules": [{"id": "2", "user": "z"}]})" << QList<uint>{0}
                                                   << QList<uint>{0} << "";
    // The 9 is the content that the test puts in beforehand; seeing it again means that the reader
    // did not touch the containers.
    QTest::newRow("missing array keeps the old content") << R"({"users": []})" << QList<uint>{9} << QList<uint>{9}
                                                         << "";
    QTest::newRow("null array keeps the old content") << R"({"rules": null})" << QList<uint>{9} << QList<uint>{9}
                                                      << "";
    // Set against the null row above: null is treated as missing and keeps the old content, while
    // an object in place of the array counts as a list without usable elements and clears it.
    QTest::newRow("an array member of another type empties")
        << R"({"rules": {"id": 2}})" << QList<uint>{} << QList<uint>{} << "";
    QTest::newRow("data that is no object keeps the old content") << R"([{"id": 2}])" << QList<uint>{9}
                                                                   << QList<uint>{9} << "";
}

void tst_DualAuthAppSim::mapAndOrder()
{
    QFETCH(QString, reply);
    QFETCH(QList<uint>, order);
    QFETCH(QList<uint>, keys);
    QFETCH(QString, nameOfTwo);
    const Json::Value data = Parse(reply.toUtf8().constData());
    // Both containers start with an entry 9, so that keeping the old content can be told from
    // emptying it.
    QList<uint> list{9};
    QMap<uint, Json::Value> map{{9u, Json::Value(Json::objectValue)}};
    FillSequenceFromJson(list, data, "id", "rules");
    ParseJsonToMap(map, data, "id", "rules");
    QCOMPARE(list, order);
    QCOMPARE(map.keys(), keys);
    QCOMPARE(QString::fromStdString(JsonIn(map.value(2), "user", "")), nameOfTwo);
    // The window's own reading, records copied or swapped out of the reply, reads the same (a
    // member it does not take leaves the store's map as it was).
    for (const bool take : {false, true}) {
        // A fresh copy for each round, because with `take` set the reader moves records out of the
        // reply it is given. `data` has to stay whole for the comparison at the end.
        Json::Value reply = data;
        const std::shared_ptr<DualAuthListRead> read =
            ReadDualAuthList(reply, take, QStringLiteral("Manager"), QStringLiteral("Spectator"));
        // hasOrder is false when the reply held nothing that may replace the current rules. The
        // old 9 is put in its place here, since this reader does not touch the store itself and
        // leaves that decision to its caller.
        QCOMPARE(read->hasOrder ? read->order : QList<uint>{9}, order);
        QCOMPARE(read->hasOrder ? read->rules.keys() : QList<uint>{9}, keys);
        QCOMPARE(QString::fromStdString(JsonIn(read->rules.value(2), "user", "")), nameOfTwo);
        // Copying leaves the reply equal to the original. Taking changes it as soon as one record
        // was taken out; with no records read there was nothing to take, and the reply is still
        // equal.
        QCOMPARE(reply == data, !take || read->rules.isEmpty());
    }
}

void tst_DualAuthAppSim::listReadNames()
{
    // The built-in profiles take the names given, in the profiles and in the rules; the others
    // keep theirs, and the accounts are read as they are.
    Json::Value data = Parse(R"({"rules": [{"id": 1, "dualAuthPrivProfileId": 2, "dualAuthPrivProfileName": "x"},
                                           {"id": 2, "dualAuthPrivProfileId": 5, "dualAuthPrivProfileName": "Night"},
                                           {"id": 3, "dualAuthPrivProfileId": "1", "dualAuthPrivProfileName": 7}],
                                 "users": [{"uid": 4, "name": "bob"}, {"uid": "x"}],
                                 "profiles": [{"id": 1, "name": "admins"}, {"id": 5, "name": "Night"}, {"id": 2}]})");
    const std::shared_ptr<DualAuthListRead> read =
        ReadDualAuthList(data, true, QStringLiteral("Manager"), QStringLiteral("Spectator"));
    // Reads a text member, with an empty text for one that is missing or of another type.
    const auto name = [](const Json::Value &object, const char *key) { return QString::fromStdString(JsonIn(object, key, "")); };
    QCOMPARE(name(read->rules.value(1), "dualAuthPrivProfileName"), QStringLiteral("Spectator"));
    QCOMPARE(name(read->rules.value(2), "dualAuthPrivProfileName"), QStringLiteral("Night"));
    // The profile id of this rule is the text "1", not the number, so it is not recognised as
    // built-in and gets no "Manager". Its name is the number 7, which reads as an empty text.
    QCOMPARE(name(read->rules.value(3), "dualAuthPrivProfileName"), QString());
    QCOMPARE(name(read->profiles.value(1), "name"), QStringLiteral("Manager"));
    // This profile came without a name at all; the built-in name is still set, not just exchanged
    // for an existing one.
    QCOMPARE(name(read->profiles.value(2), "name"), QStringLiteral("Spectator"));
    QCOMPARE(name(read->profiles.value(5), "name"), QStringLiteral("Night"));
    QVERIFY(read->hasUsers && read->hasProfiles);
    // The account whose uid is a text is kept under 0, as in the id rule for the records above.
    QCOMPARE(read->users.keys(), (QList<uint>{0, 4}));
    QCOMPARE(name(read->users.value(4), "name"), QStringLiteral("bob"));
}

// ---- Rows -----------------------------------------------------------------------------------

void tst_DualAuthAppSim::rowTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("statusColor");  // -1: no status element
    QTest::addColumn<int>("icon");         // 0 default, 1 disabled, 2 error mark
    using namespace SKIN_GENERAL;
    QTest::newRow("normal") << 0 << "Night" << 3 << QString() << -1 << 0;
    QTest::newRow("disabled") << 1 << "Night" << 1 << "Disabled" << int(SECONDARY_TEXT_DISABLED_COLOR) << 1;
    QTest::newRow("profile gone") << 2 << "" << 0 << "Invalid (Privilege profile does not exist)"
                                  << int(ALERT_RED_COLOR_HEX) << 2;
    // An invalid rule can still have its profile. The text and the link depend on the profile name
    // alone, so this row is red and yet has a working link.
    QTest::newRow("conflict") << 3 << "Night" << 2 << "Invalid (Conflicts with default profile)"
                              << int(ALERT_RED_COLOR_HEX) << 2;
    // A state number outside the known ones is shown as an error, in red and with the error mark,
    // and not as a normal rule.
    QTest::newRow("unknown state") << 7 << "" << 0 << "Unknown" << int(ALERT_RED_COLOR_HEX) << 2;
}

void tst_DualAuthAppSim::rowTexts()
{
    QFETCH(int, state);
    QFETCH(QString, profile);
    QFETCH(int, count);
    QFETCH(QString, status);
    QFETCH(int, statusColor);
    QFETCH(int, icon);
    // The row source takes what it shows from the roles of an index, so a plain model with one
    // item is enough and no app window is needed. No photo is given, which is why the expected
    // icons are the default account photos.
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(4u, DualAuthRowSource::ROLE_ID);
    item->setData(QStringLiteral("ann"), DualAuthRowSource::ROLE_USER);
    item->setData(state, DualAuthRowSource::ROLE_STATUS);
    item->setData(profile, DualAuthRowSource::ROLE_PROFILE_NAME);
    item->setData(count, DualAuthRowSource::ROLE_SUPERVISOR_COUNT);
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    DualAuthRowSource rows(nullptr);
    QCOMPARE(rows.Id(index), QStringLiteral("4"));

    const TextElementPtr title = rows.Title(index);
    QCOMPARE(title->Text(), QStringLiteral("ann"));
    QCOMPARE(title->Weight(), int(QFont::Bold));
    const TextElementPtr suffix = rows.TitleStatus(index);
    // A rule in its normal state has no status element at all, which is more than one with an
    // empty text: the title is then not followed by anything.
    if (statusColor < 0) {
        QVERIFY(suffix.isNull());
    } else {
        QCOMPARE(suffix->Text(), status);
        QCOMPARE(suffix->Color(), GeneralColor(statusColor));
    }

    const TextElementPtr desc = rows.Desc(index);
    // The link gets its text element through the callback, so the clickable area follows the same
    // description that the row paints.
    ProfileButton link(nullptr, [&rows](const QModelIndex &i) { return rows.Desc(i); });
    // The area is asked for a cell of 300 by 24. It has to be empty when there is no profile,
    // otherwise the "Unknown" text could be clicked although it leads nowhere.
    const QRect trigger = link.GetTriggerRect(QSize(300, 24), index);
    if (profile.isEmpty()) {
        QCOMPARE(desc->Text(), QStringLiteral("Unknown"));
        QVERIFY(!desc->Underline());
        QVERIFY(trigger.isEmpty());
    } else {
        QCOMPARE(desc->Text(), profile);
        QVERIFY(desc->Underline());
        QCOMPARE(desc->Color(), GeneralColor(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
        QVERIFY(!trigger.isEmpty());
    }

    const TextElementPtr right = rows.RightDesc(index);
    QCOMPARE(right->Text(), QStringLiteral("Supervisor count: %1").arg(count));
    // No supervisors is shown in red whatever the rule's state, so a row can have a red count next
    // to an otherwise normal status.
    QCOMPARE(right->Color(), GeneralColor(count == 0 ? SKIN_GENERAL::ALERT_RED_COLOR_HEX
                                                     : SKIN_GENERAL::PRIMARY_TEXT_COLOR));

    const QPixmap expected =
        icon == 0 ? UserController::DefaultAccountPhoto(1, false)
        : icon == 1
            ? UserController::DefaultAccountPhoto(2, false)
            : QPixmap(DpiUtils::GetImageDprReplacedPath(
                  GetSkinInstance()->GetPath(SKIN_MODULE::USER, SKIN_USER::ICON_SHORT_CUT_ERROR), 0));
    // Two null pixmaps would compare equal and the icon check would pass with nothing loaded, so
    // the expected picture is checked first.
    QVERIFY(!expected.isNull());
    QCOMPARE(Image(rows.Icon(index)), Image(expected));
}

// ---- Supervisor tab -------------------------------------------------------------------------

void tst_DualAuthAppSim::supervisorTab()
{
    DualAuthStore store;
    FillStore(store, kAccounts);
    DualAuthSupervisorTab tab(nullptr, &store);
    DualAuth::RuleInfo rule;
    rule.uid = 11;
    rule.user = QStringLiteral("a<i>n</i>");
    rule.dualAuthPrivProfileName = QStringLiteral("Night & Day");
    rule.dualAuthSupervisorUids = {12, 11, 10};  // its own uid among them
    tab.FromData(rule);
    // The tab is clean straight after loading, although the uid 11 in the record will not be
    // returned. Otherwise opening such a rule would already ask to save it.
    QVERIFY(!tab.IsDirty());

    // The own account is hidden and never returned.
    QCOMPARE(tab.GetFilterModel()->rowCount(), 4);
    // The record lists 12, 11, 10. The result comes in the order of the accounts and leaves out
    // 11, whose row is hidden because the rule is its own.
    QCOMPARE(tab.CurrentCheckedIds(), (QList<uint>{10, 12}));
    // Names go into the cells escaped, with the status behind them; the footnote escapes too.
    QStandardItemModel *model = tab.GetModel();
    // Column 0 holds the name as rich text and column 1 the tick. Row 2 is uid 12, as the rows
    // follow the ascending uids of the store. Unescaped, the name in the data would turn bold
    // instead of being shown letter by letter.
    QCOMPARE(model->item(2, 0)->text(), QStringLiteral("&lt;b&gt;bob&lt;/b&gt;&nbsp;-&nbsp;<span style='color:%0'>%1</span>")
                                            .arg(User::GetStatusColorHex(4), User::GetStatusRenderStr(4, QStringLiteral("2027/01/31"))));
    // An account in state 1 gets its bare name, with no status markup behind it.
    QCOMPARE(model->item(0, 0)->text(), QStringLiteral("root"));
    QVERIFY(tab.GetFootnoteText().contains(QStringLiteral("<b>a&lt;i&gt;n&lt;/i&gt;</b>")));
    QVERIFY(tab.GetFootnoteText().contains(QStringLiteral("<b>Night &amp; Day</b>")));
    QVERIFY(tab.GetFootnoteText().contains(QStringLiteral("at most 20 supervisors")));

    // The keyword runs over the plain names: "span" is in every status's markup, "b" in bob's.
    tab.GetFilterBar()->setText(QStringLiteral("span"));
    QCOMPARE(tab.GetFilterModel()->rowCount(), 0);
    QVERIFY(tab.IsHintShown());
    // Matches the one account whose real name contains "<b>". Its cell holds "&lt;b&gt;" instead,
    // so a filter on the cell text would find nothing.
    tab.GetFilterBar()->setText(QStringLiteral("<b>"));
    QCOMPARE(tab.GetFilterModel()->rowCount(), 1);
    QVERIFY(!tab.IsHintShown());
    tab.GetFilterBar()->clear();
    QCOMPARE(tab.GetFilterModel()->rowCount(), 4);

    // Preview shows only the chosen rows; with none chosen the hint.
    tab.SlotToggleEdit(false);
    // Left are the two ticked accounts, root and bob. The hidden account stays out of the preview,
    // even though its box is ticked too.
    QCOMPARE(tab.GetFilterModel()->rowCount(), 2);
    QVERIFY(tab.GetPreviewTick()->isChecked());
    // Rows 0 and 2 are the uids 10 and 12, the ticks that count. The box of 11 in row 1 stays
    // ticked and must not keep the preview from being empty.
    model->item(0, 1)->setData(false, Qt::DisplayRole);
    model->item(2, 1)->setData(false, Qt::DisplayRole);
    // The filter is run again and the hint brought up to date by hand, so that the check below
    // sees the list with both ticks gone.
    tab.GetFilterModel()->invalidate();
    tab.SlotCheckEmpty();
    QVERIFY(tab.IsHintShown());
    tab.SlotToggleEdit(true);
    QCOMPARE(tab.GetFilterModel()->rowCount(), 4);
    QVERIFY(!tab.IsHintShown());

    // Dirty as a set: ticking and unticking returns to clean.
    QVERIFY(tab.IsDirty());
    // Ticked again in the other order, 12 before 10. A comparison of lists could see a change
    // here; as sets the two are equal.
    model->item(2, 1)->setData(true, Qt::DisplayRole);
    model->item(0, 1)->setData(true, Qt::DisplayRole);
    QVERIFY(!tab.IsDirty());

    // Another account for the rule: the new one hidden and dropped; the old one shows again
    // (with the box the record had ticked for it).
    rule.uid = 12;
    // At this point the boxes of 10, 11 and 12 are ticked. With 12 as the rule's account its row
    // is hidden and left out, and 11 comes back, which gives 10 and 11.
    tab.SlotSettingChanged(rule);
    QCOMPARE(tab.CurrentCheckedIds(), (QList<uint>{10, 11}));
    QCOMPARE(tab.GetFilterModel()->rowCount(), 4);
    model->item(1, 1)->setData(false, Qt::DisplayRole);
    DualAuth::RuleInfo filled;
    // FillData writes the supervisors into a record that was empty before. With 11 unticked above,
    // 10 is the one left; the still ticked 12 belongs to the rule's own account.
    tab.FillData(filled);
    QCOMPARE(filled.dualAuthSupervisorUids, (QList<quint32>{10}));

    // A store without other accounts shows the hint.
    DualAuthStore lonely;
    // The one account is the rule's own, so every row is hidden. The store has no profiles either,
    // which the tab does not need.
    FillStore(lonely, R"({"users": [{"uid": 5, "name": "me"}]})");
    DualAuthSupervisorTab alone(nullptr, &lonely);
    rule.uid = 5;
    alone.FromData(rule);
    QVERIFY(alone.IsHintShown());
}

void tst_DualAuthAppSim::supervisorLimits_data()
{
    QTest::addColumn<int>("ticked");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << 0 << "Please select at least one user.";
    QTest::newRow("one") << 1 << "";
    QTest::newRow("twenty") << 20 << "";
    // The limit is inclusive: 20 passes in the row above and 21 is the first number refused, with
    // the actual count in the message.
    QTest::newRow("twenty-one") << 21 << "You have selected <b>21</b> users.  At most 20 users can be selected.";
}

void tst_DualAuthAppSim::supervisorLimits()
{
    QFETCH(int, ticked);
    QFETCH(QString, message);
    DualAuthStore store;
    Json::Value users(Json::arrayValue);
    // The uids run from 100 to 129, which leaves enough accounts for the largest case.
    for (int i = 0; i < 30; ++i) {
        Json::Value user;
        user["uid"] = 100 + i;
        user["name"] = "u" + std::to_string(i);
        users.append(user);
    }
    Json::Value data;
    data["users"] = users;
    ParseJsonToMap(store.users, data, "uid", "users");
    DualAuthSupervisorTab tab(nullptr, &store);
    DualAuth::RuleInfo rule;
    rule.uid = 100;  // its own box ticked too, which never counts
    // Runs up to and including `ticked`, so one more uid goes in than the row names: 100 itself
    // plus that many others. For "twenty", 21 boxes are ticked and 20 are counted, which shows
    // that the own box does not use up the limit.
    for (int i = 0; i <= ticked; ++i) {
        rule.dualAuthSupervisorUids.append(100 + i);
    }
    tab.FromData(rule);
    QCOMPARE(tab.CurrentCheckedIds().size(), ticked);
    QCOMPARE(tab.LockMessage(), message);
    QCOMPARE(tab.IsLocked(), !message.isEmpty());
    // A refusal marks the table as the refused field, in the tab's words; no box says it.
    QCOMPARE(BorvInvalidField::FirstField(&tab), message.isEmpty() ? nullptr : tab.GetTable());
    QCOMPARE(BorvInvalidField::ReasonOf(tab.GetTable()), message);
    // Without a reason on the field the message falls back to the general refusal text, so an
    // empty reason does not lead to an empty message.
    QCOMPARE(BorvInvalidField::Message(tab.GetTable()), message.isEmpty() ? GeneralRefusal() : message);
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
}

// ---- General tab ----------------------------------------------------------------------------

void tst_DualAuthAppSim::supervisorTickKeepsTheColumns_data()
{
    QTest::addColumn<int>("accounts");
    QTest::newRow("a few accounts") << 3;
    // More rows than the table shows: its vertical scroll bar takes its room.
    QTest::newRow("more accounts than rows shown") << 40;
}

void tst_DualAuthAppSim::supervisorTickKeepsTheColumns()
{
    // The columns fit the table's viewport: a tick on a box neither scrolls the table sideways
    // nor cuts the header's left edge.
    QFETCH(int, accounts);
    Json::Value users(Json::arrayValue);
    for (int i = 0; i < accounts; ++i) {
        Json::Value user;
        user["uid"] = 100 + i;
        user["name"] = QStringLiteral("account %1").arg(i).toStdString();
        user["isAdmin"] = false;
        user["privProfileId"] = 2;
        user["status"] = 1;
        users.append(user);
    }
    Json::Value reply;
    reply["users"] = users;
    DualAuthStore store;
    ParseJsonToMap(store.users, reply, "uid", "users");
    DualAuthSupervisorTab tab(nullptr, &store);
    DualAuth::RuleInfo rule;
    // Not one of the accounts, whose uids start at 100. No row is hidden, and filter row 0 is uid
    // 100.
    rule.uid = 1;
    tab.FromData(rule);
    // A fixed size decides the two cases: 3 rows fit into this height and 40 do not.
    tab.resize(560, 320);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    BorvTable *table = tab.GetTable();
    // The scroll bar takes its width from the viewport, so its final state is awaited before the
    // columns are measured against it.
    QTRY_COMPARE(table->verticalScrollBar()->isVisible(), accounts == 40);
    // Measured anew on each call, because the widths may still change while the wait below polls
    // it.
    const auto columns = [table] {
        return table->horizontalHeader()->sectionSize(0) + table->horizontalHeader()->sectionSize(1);
    };
    QTRY_VERIFY2(columns() <= table->viewport()->width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(columns()).arg(table->viewport()->width())));
    // The cell with the tick box in the first row. visualRect() is in viewport coordinates, so the
    // click goes to the viewport and not to the table itself.
    const QRect box = table->visualRect(tab.GetFilterModel()->index(0, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(tab.CurrentCheckedIds(), (QList<uint>{100}));
    QCOMPARE(table->horizontalScrollBar()->value(), 0);
    QCOMPARE(table->horizontalHeader()->offset(), 0);
    // Nothing is left to scroll sideways to.
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
}

void tst_DualAuthAppSim::generalTabOffersAndLock()
{
    DualAuthStore store;
    FillStore(store, kAccounts);
    // The last argument chooses between the form for a new rule, where the account can be picked,
    // and the editor's form further down, where it is fixed.
    DualAuthGeneralTab tab(nullptr, &store, false);
    BorvComboBox *account = tab.GetAccountField();
    BorvComboBox *profile = tab.GetProfileField();
    // Administrators, accounts without isAdmin and accounts with a rule are not offered.
    QCOMPARE(account->count(), 2);
    QCOMPARE(account->itemData(0).toUInt(), 11u);
    QCOMPARE(account->itemData(1).toUInt(), 12u);
    QVERIFY(account->isEnabled());

    QList<DualAuth::RuleInfo> notices;
    connect(&tab, &DualAuthGeneralTab::SigSettingChanged, this,
            [&notices](DualAuth::RuleInfo info) { notices.append(info); });
    DualAuth::RuleInfo rule;
    // Gives account 11 with profile 1, the same choice as in the first defaultRule row, so the tab
    // is shown values that it really offers.
    DualAuth::FillDefaultRule(rule, &store);
    tab.FromData(rule);
    QVERIFY(!tab.IsDirty());
    QVERIFY(!tab.IsLocked());
    // ann's own profile (2) is not offered.
    QCOMPARE(profile->count(), 3);
    for (int i = 0; i < profile->count(); ++i) {
        QVERIFY(profile->itemData(i).toUInt() != 2u);
    }
    QCOMPARE(profile->currentData().toUInt(), 1u);

    // Another account refills the profiles without its own, with no selection: locked.
    notices.clear();
    // Account 12 has the own profile 3, so the offers change from 1, 3 and 4 to 1, 2 and 4. The
    // count of 3 is the same before and after, which is why the missing 3 is looked up too. The
    // old choice 1 is dropped although it is still on offer.
    account->setCurrentIndex(1);
    QCOMPARE(profile->count(), 3);
    QCOMPARE(profile->findData(3u), -1);
    QCOMPARE(profile->currentIndex(), -1);
    QVERIFY(tab.IsLocked());
    QVERIFY(!notices.isEmpty());
    // The change of account is announced at once, even while the tab is locked, so that listeners
    // such as the supervisor tab can follow it.
    QCOMPARE(notices.last().uid, 12u);
    profile->setCurrentIndex(profile->findData(4u));
    QCOMPARE(notices.last().dualAuthPrivProfileName, QStringLiteral("Day"));
    QVERIFY(!tab.IsLocked());
    QVERIFY(tab.IsDirty());

    // Back to the shown values: clean again.
    account->setCurrentIndex(0);
    // The profile has to be chosen again, since switching the account clears it; the account alone
    // would leave the tab locked and not back at its first state.
    profile->setCurrentIndex(profile->findData(1u));
    QVERIFY(!tab.IsDirty());

    // The editor's tab: the fixed account alone, disabled; a rule whose profile is the account's
    // own shows no profile selection and is locked.
    DualAuthGeneralTab fixed(nullptr, &store, true);
    DualAuth::RuleInfo own;
    own.uid = 14;
    own.user = QStringLiteral("dora");
    // Dora's own profile is 2, and the own profile is not among the offers. The rule's value
    // therefore finds no entry, and the field is left without a selection instead of showing
    // another profile.
    own.dualAuthPrivProfileId = 2;
    own.dualAuthSched = rule.dualAuthSched;
    fixed.FromData(own);
    QVERIFY(!fixed.GetAccountField()->isEnabled());
    QCOMPARE(fixed.GetAccountField()->count(), 1);
    QCOMPARE(fixed.GetAccountField()->currentText(), QStringLiteral("dora"));
    QCOMPARE(fixed.GetProfileField()->currentIndex(), -1);
    QVERIFY(fixed.IsLocked());

    // No eligible account: the field is empty and the tab locked.
    DualAuthStore admins;
    FillStore(admins, R"({"users": [{"uid": 1, "name": "root", "isAdmin": true}], "profiles": [{"id": 1}]})");
    DualAuthGeneralTab none(nullptr, &admins, false);
    DualAuth::RuleInfo empty;
    // With administrators only, the default rule has uid 0, which matches no entry of the account
    // field.
    DualAuth::FillDefaultRule(empty, &admins);
    none.FromData(empty);
    QCOMPARE(none.GetAccountField()->count(), 0);
    QVERIFY(none.IsLocked());
}

// ---- The app against the simulator ----------------------------------------------------------

void tst_DualAuthAppSim::appRowsAndActions()
{
    QVERIFY(Open());
    const DualAuthRuleModel *model = m_app->GetModel();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(m_app->GetRuleOrder(), (QList<uint>{1, 2, 3, 4}));
    // The states in row order: normal, disabled, conflict with the default profile, profile gone.
    // Tests further down use these positions, for instance rows 0 and 1 as a pair of an enabled
    // and a disabled rule.
    const QList<int> states{0, 1, 3, 2};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(model->index(row, 0).data(DualAuthRowSource::ROLE_STATUS).toInt(), states[row]);
    }
    // Looked up by name so that the checks follow the rule, whatever row it is in.
    const int operatorRow = RowOfUser(QStringLiteral("operator"));
    QCOMPARE(model->index(operatorRow, 0).data(DualAuthRowSource::ROLE_PROFILE_NAME).toString(), QStringLiteral("Night Watch"));
    QCOMPARE(model->index(operatorRow, 0).data(DualAuthRowSource::ROLE_SUPERVISOR_COUNT).toInt(), 2);
    // The built-in profiles take their translated names.
    QCOMPARE(QString::fromStdString(JsonIn(m_app->GetDualAuthStore()->profiles.value(2), "name", "")),
             Privilege::GetProfileNameWithCurLang(2, QString()));
    QVERIFY(!m_app->IsHintShown());

    // Buttons by selection.
    Select({});
    QVERIFY(m_app->GetAddButton()->isEnabled());
    QVERIFY(!m_app->GetEditButton()->isEnabled());
    QVERIFY(!m_app->GetDeleteButton()->isEnabled());
    QVERIFY(!m_app->GetEnableMenu()->isEnabled());
    // With both kinds selected each menu entry has something to do, so both are on; Edit needs a
    // single rule and is off.
    Select({0, 1});  // one enabled and one disabled rule
    QVERIFY(!m_app->GetEditButton()->isEnabled());
    QVERIFY(m_app->GetDeleteButton()->isEnabled());
    QVERIFY(m_app->GetEnableMenu()->isEnabled());
    QVERIFY(m_app->GetEnableEntry()->isEnabled());
    QVERIFY(m_app->GetDisableEntry()->isEnabled());
    Select({0});
    QVERIFY(m_app->GetEditButton()->isEnabled());
    QVERIFY(!m_app->GetEnableEntry()->isEnabled());
    QVERIFY(m_app->GetDisableEntry()->isEnabled());

    // Disable two rules by their accounts' uids; the selection stays over the reload.
    Select({0, 1});
    // The number of list calls so far. A reload is recognised by more calls than this, since the
    // log still contains those of the opening.
    const int lists = Calls("List").size();
    m_app->SlotDisable();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("Disable").size(), 1, kWaitMs);
    QCOMPARE(Calls("Disable").first()["uids"].asString(), std::string("1026,1028"));
    // The request id alone could read 0 before the reload has begun, so the call count has to have
    // grown as well.
    QTRY_VERIFY_WITH_TIMEOUT(Calls("List").size() > lists && m_app->GetRequestId() == 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(model->index(0, 0).data(DualAuthRowSource::ROLE_STATUS).toInt(), 1, kWaitMs);
    QCOMPARE(m_app->SelectedUids(), QStringLiteral("1026,1028"));
    QVERIFY(!m_app->GetDisableEntry()->isEnabled());
    m_app->SlotEnable();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("Enable").size(), 1, kWaitMs);
    // Row 1 was disabled when the test began and is now normal, so the selection kept over the
    // reload was used for this call too.
    QTRY_COMPARE_WITH_TIMEOUT(model->index(1, 0).data(DualAuthRowSource::ROLE_STATUS).toInt(), 0, kWaitMs);

    // A failed action shows the error and still reloads.
    QVERIFY(Control(Parse(R"({"fail": {"method": "Enable", "code": 117}})")));
    const int before = Calls("List").size();
    // Both rules are enabled by now, but the slot called directly still sends its request, which
    // is what the ordered failure needs.
    m_app->SlotEnable();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<BorvMsgWidget>().isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Calls("List").size() > before && m_app->GetRequestId() == 0, kWaitMs);
    CloseBoxes();

    // Delete asks first: No sends nothing, Yes deletes both; the dropped rows leave the selection.
    m_app->SlotDeletePrompt();
    // Set from inside the waiting condition: each try looks for the box again and the last one
    // leaves the pointer for the click.
    BorvMsgWidget *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = BoxWith(QStringLiteral("delete the selected dual"))) != nullptr, kWaitMs);
    box->GetButton(MSG_BTN_NO)->click();
    // To show that nothing was sent, open requests are given time to finish first. A count taken
    // at once might be 0 merely because it came too early.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("Delete").size(), 0);
    m_app->SlotDeletePrompt();
    QTRY_VERIFY_WITH_TIMEOUT((box = BoxWith(QStringLiteral("delete the selected dual"))) != nullptr, kWaitMs);
    box->GetButton(MSG_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("Delete").size(), 1, kWaitMs);
    QCOMPARE(Calls("Delete").first()["uids"].asString(), std::string("1026,1028"));
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, kWaitMs);
    // The list view falls back to its first row when none of the selected rules is left.
    QCOMPARE(m_app->SelectedUids(), QStringLiteral("5000"));
    // The fallback leaves one rule selected, so Edit is on again, which it was not for the two
    // rules before.
    QVERIFY(m_app->GetEditButton()->isEnabled());
}

void tst_DualAuthAppSim::appRowHeightsKept()
{
    // A row's height is measured once for what it shows at a width, never taken from another
    // row: at a narrow width the two invalid rules' long states wrap, the others do not, and
    // back at the first width every row is as high as before.
    QVERIFY(Open());
    auto *delegate = qobject_cast<StandardListViewDelegate *>(m_app->GetListView()->itemDelegate());
    QVERIFY(delegate);
    // One view element serves all rows and is given the index to measure. Remembered heights
    // therefore have to be kept apart by row content and width, which is what the measurements
    // below try out.
    auto *row = delegate->GetViewElement()->findChild<ListViewItem *>();
    QVERIFY(row);
    const DualAuthRuleModel *model = m_app->GetModel();
    QCOMPARE(model->rowCount(), 4);
    // Measures the rows from top to bottom at one width, so the element goes from row to row as it
    // does when painting.
    const auto measured = [&](int width) {
        QList<int> heights;
        for (int n = 0; n < model->rowCount(); ++n) {
            heights << row->HeightForWidth(model->index(n, 0), width);
        }
        return heights;
    };
    const QList<int> wide = measured(900);
    // At 900 nothing wraps and all four rows have the same height. The next line repeats the
    // measurement, to catch a remembered height that differs from the first one.
    QCOMPARE(wide, (QList<int>{wide.first(), wide.first(), wide.first(), wide.first()}));
    QCOMPARE(measured(900), wide);
    // At 420 the short rows 0 and 1 keep their height, and rows 2 and 3, with the long "Invalid"
    // texts, grow by the same amount. A height carried over from row 1 to row 2 would fail here.
    const QList<int> narrow = measured(420);
    QCOMPARE(narrow.at(0), wide.first());
    QCOMPARE(narrow.at(1), wide.first());
    QVERIFY(narrow.at(2) > wide.first());
    QCOMPARE(narrow.at(3), narrow.at(2));
    QCOMPARE(measured(420), narrow);
    QCOMPARE(measured(900), wide);
    // An expanded row adds its schedule; the others keep theirs.
    auto *expand = delegate->GetViewElement()->findChild<ListViewItemExpandButton *>();
    QVERIFY(expand);
    // Plays the click on the expand button of row 1 without needing its place on the screen.
    expand->ButtonClicked(model->index(1, 0));
    QVERIFY(row->HeightForWidth(model->index(1, 0), 900) > wide.first());
    QCOMPARE(row->HeightForWidth(model->index(0, 0), 900), wide.first());
}

namespace DualAuthAppSimFile {
// A "List" reply's data of `count` rules with ids 1..count, their accounts and one profile.
Json::Value Rules(int count)
{
    // "rules" and "users" are created as empty arrays up front. For a count of 0 they would
    // otherwise be missing, and a missing array keeps the old rules instead of clearing them.
    Json::Value data(Json::objectValue);
    data["rules"] = Json::Value(Json::arrayValue);
    data["users"] = Json::Value(Json::arrayValue);
    for (int n = 1; n <= count; ++n) {
        Json::Value rule(Json::objectValue);
        rule["id"] = n;
        // Kept apart from the id, 2001 against 1, so that mixing up uid and id shows in a test.
        rule["uid"] = 2000 + n;
        rule["user"] = "account-" + std::to_string(n);
        rule["status"] = 0;
        rule["dualAuthEnabled"] = true;
        rule["dualAuthPrivProfileId"] = 3;
        rule["dualAuthPrivProfileName"] = "Night Watch";
        rule["dualAuthSched"] = std::string(336, '1');
        rule["dualAuthSupervisorUids"] = "1024";
        rule["dualAuthSupervisorCnt"] = 1;
        rule["photoName"] = "";
        rule["photoTmstmp"] = 0;
        data["rules"].append(rule);
        Json::Value user(Json::objectValue);
        user["uid"] = 2000 + n;
        user["name"] = rule["user"];
        data["users"].append(user);
    }
    Json::Value profile(Json::objectValue);
    profile["id"] = 3;
    profile["name"] = "Night Watch";
    data["profiles"].append(profile);
    return data;
}

// The ids and not the row numbers of the selection, as rows are made anew by a reload. Sorted,
// because the selection model does not promise an order.
QList<uint> SelectedIds(DualAuthApp *app)
{
    QList<uint> ids;
    for (const QModelIndex &row : app->GetListView()->selectionModel()->selectedRows(0)) {
        ids << row.data(DualAuthRowSource::ROLE_ID).toUInt();
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The id of the rule one pixel below the upper edge of the list, in the middle of its width. Gives
// 0 when there is no row at that point; the rules made here have ids from 1.
uint TopId(DualAuthApp *app)
{
    BorvMultiSelectListView *view = app->GetListView();
    return view->indexAt(QPoint(view->viewport()->width() / 2, 1)).data(DualAuthRowSource::ROLE_ID).toUInt();
}
}  // namespace DualAuthAppSimFile

void tst_DualAuthAppSim::appManyRulesInStepsKeepSelectionAndPlace_data()
{
    QTest::addColumn<int>("first");
    // 0: no second reply; else a second reply of that many (-1: an empty one), given while the
    // first goes in.
    QTest::addColumn<int>("second");
    QTest::addColumn<QList<uint>>("selectedAfter");
    QTest::newRow("one reply") << 1800 << 0 << QList<uint>{3, 1700};
    // The newer reply ends at rule 1200, so rule 1700 is gone for good and 3 is left.
    QTest::newRow("a newer reply while one goes in") << 1800 << 1200 << QList<uint>{3};
    // The first reply, up to 1600, lacks rule 1700, but it is replaced before it is complete. The
    // selection must not be cut down to the half-filled list: 1700 is in the newer reply and has
    // to be selected again.
    QTest::newRow("a newer reply of all while one goes in") << 1600 << 1800 << QList<uint>{3, 1700};
    QTest::newRow("an empty reply while one goes in") << 1800 << -1 << QList<uint>{};
}

void tst_DualAuthAppSim::appManyRulesInStepsKeepSelectionAndPlace()
{
    using namespace DualAuthAppSimFile;
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QList<uint>, selectedAfter);
    QVERIFY(Open());
    // The reply is handed straight to the callback, without the server. That gives control over
    // the moment at which a second reply arrives in the middle of a fill.
    m_app->LoadCallBack(true, Rules(1800), Json::Value(), {});
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsFilling(), kWaitMs);
    QCOMPARE(m_app->GetModel()->rowCount(), 1800);
    // Rows 2 and 1699 are the rules 3 and 1700, one near the start and one that later steps of a
    // fill have to bring back.
    Select({2, 1699});
    QCOMPARE(SelectedIds(m_app), (QList<uint>{3, 1700}));
    // The rule 1000 at the top, its row scrolled a little past.
    BorvMultiSelectListView *view = m_app->GetListView();
    view->scrollTo(m_app->GetModel()->index(999, 0), QAbstractItemView::PositionAtTop);
    // Five past the row's edge, so the test sees whether the exact offset is kept or merely the
    // row.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 5);
    QCOMPARE(TopId(m_app), 1000u);
    // How far the top row sticks out above the viewport. Its top is negative there, so the sign is
    // turned round.
    const int pastTop = -view->visualRect(m_app->GetModel()->index(999, 0)).top();

    m_app->LoadCallBack(true, Rules(first), Json::Value(), {});
    // The reply's own turn puts in the first step's rows only.
    QVERIFY(m_app->IsFilling());
    QCOMPARE(m_app->GetModel()->rowCount(), int(DualAuthApp::kFillStepRows));
    if (second != 0) {
        // Lets the fill go on for a turn of the event loop, so that the newer reply meets a list
        // that is partly in. The check after it makes sure that the fill was not finished by then.
        QCoreApplication::processEvents();
        QVERIFY(m_app->IsFilling());
        m_app->LoadCallBack(true, second > 0 ? Rules(second) : Rules(0), Json::Value(), {});
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsFilling(), kWaitMs);
    // The last reply given decides the final number: the second when there is one, with -1
    // standing for 0 rows, else the first.
    const int rows = second != 0 ? std::max(second, 0) : first;
    QCOMPARE(m_app->GetModel()->rowCount(), rows);
    QCOMPARE(m_app->GetRuleOrder().size(), rows);
    QCOMPARE(m_app->GetDualAuthStore()->rules.size(), rows);
    QCOMPARE(SelectedIds(m_app), selectedAfter);
    QCOMPARE(m_app->IsHintShown(), rows == 0);
    if (rows > 0) {
        QCOMPARE(m_app->GetModel()->index(rows - 1, 0).data(DualAuthRowSource::ROLE_USER).toString(),
                 QStringLiteral("account-%1").arg(rows));
        // Rule 1000 is in every reply used here that has rows, the smallest being 1200, so it can
        // be at the top again after each of them.
        QCOMPARE(TopId(m_app), 1000u);
        QCOMPARE(-view->visualRect(m_app->GetModel()->index(999, 0)).top(), pastTop);
        QCOMPARE(m_app->GetEditButton()->isEnabled(), selectedAfter.size() == 1);
        QCOMPARE(m_app->GetDeleteButton()->isEnabled(), !selectedAfter.isEmpty());
    }
}

void tst_DualAuthAppSim::keywordHintPageMadeLate_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::newRow("a keyword that matches nothing") << QStringLiteral("zzz");
    // The comma separates keywords that are typed one after the other, with a full reload between
    // them.
    QTest::newRow("a keyword that matches, then one that does not") << QStringLiteral("OPER,zzz");
}

// The hint page is made when the list is first empty: one made then looks, reads and sits as
// one made with the window (asked for at once), after the same keywords.
void tst_DualAuthAppSim::keywordHintPageMadeLate()
{
    QFETCH(QString, keyword);
    // One line of text per round with everything that is compared. Taken as text, a difference
    // shows in the failure message at once.
    QStringList seen;
    for (const bool atOnce : {true, false}) {
        QVERIFY(Open());
        // A guarded pointer of this round's own, used below to see the window destroyed.
        QPointer<DualAuthApp> app(m_app);
        // Right after opening, with rules in the list, the window has no hint panel yet; otherwise
        // the two rounds would test the same thing.
        QCOMPARE(m_app->findChildren<BorvHintPanel *>().isEmpty(), true);
        if (atOnce) {
            // Asking for the hint makes the page. In the other round it is left to the empty list
            // to bring it up.
            QVERIFY(m_app->GetHint());
        }
        QVERIFY(!m_app->IsHintShown());
        for (const QString &word : keyword.split(QLatin1Char(','))) {
            m_app->GetKeywordBox()->setText(word);
            QTRY_VERIFY_WITH_TIMEOUT(!Calls("List").isEmpty() && Calls("List").last()["keyword"].asString() ==
                                                                     word.toStdString(),
                                     kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(m_app->GetRequestId() == 0, kWaitMs);
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_app->IsHintShown(), kWaitMs);
        QApplication::processEvents();
        BorvHintPanel *hint = m_app->GetHint();
        // Relative to the app window, since the window itself may be placed differently in the
        // second round.
        const QPoint at = hint->mapTo(m_app, QPoint(0, 0));
        seen << QStringLiteral("%1 shown %2 at %3,%4 %5x%6 text width %7 icon %8 pages %9")
                    .arg(hint->GetText())
                    .arg(hint->isVisible())
                    .arg(at.x())
                    .arg(at.y())
                    .arg(hint->width())
                    .arg(hint->height())
                    .arg(hint->GetTextLabel()->minimumWidth())
                    .arg(hint->GetIconLabel()->isVisibleTo(hint))
                    .arg(m_app->findChildren<BorvHintPanel *>().size());
        // Clearing also has a use for the next round: the last logged List call no longer carries
        // this keyword, so the wait for it cannot be met by a call of this round.
        m_app->GetKeywordBox()->clear();
        QTRY_VERIFY_WITH_TIMEOUT(m_app->GetRequestId() == 0 && !m_app->IsHintShown(), kWaitMs);
        m_app->close();
        // The first window has to be really gone before the second round, so that its panels and
        // requests cannot take part in the second measurement.
        QTRY_VERIFY_WITH_TIMEOUT(app.isNull(), kWaitMs);
        m_app = nullptr;
    }
    QCOMPARE(seen.last(), seen.first());
}

void tst_DualAuthAppSim::keywordHintsAndPushes()
{
    QVERIFY(Open());
    // A keyword reloads with it; one that matches nothing shows "No items.".
    m_app->GetKeywordBox()->setText(QStringLiteral("OPER"));
    // Typed in capitals and still finding the rule of "operator", so the search ignores case.
    QTRY_VERIFY_WITH_TIMEOUT(!Calls("List").isEmpty() && Calls("List").last()["keyword"].asString() == "OPER", kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetRequestId() == 0 && m_app->GetModel()->rowCount() == 1, kWaitMs);
    m_app->GetKeywordBox()->setText(QStringLiteral("zzz"));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetRequestId() == 0 && m_app->IsHintShown(), kWaitMs);
    QCOMPARE(m_app->GetHint()->GetText(), QStringLiteral("No items."));
    m_app->GetKeywordBox()->clear();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetRequestId() == 0 && m_app->GetModel()->rowCount() == 4, kWaitMs);

    // The expanded rows close on every refresh.
    StandardListViewDelegate *delegate = qobject_cast<StandardListViewDelegate *>(m_app->GetListView()->itemDelegate());
    QVERIFY(delegate);
    auto *expand = delegate->GetViewElement()->findChild<ListViewItemExpandButton *>();
    QVERIFY(expand);
    expand->ButtonClicked(m_app->GetModel()->index(0, 0));
    expand->ButtonClicked(m_app->GetModel()->index(2, 0));
    QVERIFY(expand->IsExpanded(m_app->GetModel()->index(0, 0)));
    // The signal is sent by hand, so the check is about the expand button's reaction and needs no
    // reload.
    emit m_app->SigCollapseListView();
    QVERIFY(!expand->IsExpanded(m_app->GetModel()->index(0, 0)));
    QVERIFY(!expand->IsExpanded(m_app->GetModel()->index(2, 0)));

    // Only a "userUpdate" push reloads; so does a changed account in the users app.
    Select({2});
    int lists = Calls("List").size();
    // The value next to the user update, cast to the command type: a push that the window has to
    // ignore.
    emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WEBSOCKET_MSG_CMD(WS_CMD_USER_UPDATE + 1), Json::Value());
    // Waits until nothing is running, so that a wrongly started reload would already be in the log
    // when it is counted.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("List").size(), lists);
    emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_USER_UPDATE, Json::Value());
    // Exactly one more call. A push that led to two reloads would fail here, where a mere "more
    // than before" would let it pass.
    QTRY_VERIFY_WITH_TIMEOUT(Calls("List").size() == lists + 1 && m_app->GetRequestId() == 0, kWaitMs);
    lists = Calls("List").size();
    AppSignaler::GetInstance()->NotifyUserListUpdate();
    QTRY_VERIFY_WITH_TIMEOUT(Calls("List").size() == lists + 1 && m_app->GetRequestId() == 0, kWaitMs);
    QCOMPARE(m_app->SelectedUids(), QStringLiteral("5000"));

    // A failed load keeps the rows.
    QVERIFY(Control(Parse(R"({"fail": {"method": "List", "code": 117}})")));
    m_app->SlotRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("The operation failed.")) != nullptr, kWaitMs);
    QCOMPARE(m_app->GetModel()->rowCount(), 4);
    // The store is checked next to the model, as both are filled from a reply and neither may be
    // cleared when loading fails.
    QCOMPARE(m_app->GetDualAuthStore()->rules.size(), 4);
    CloseBoxes();

    // With no rules and no keyword the hint offers to add one, and its link opens the wizard.
    Select({0, 1, 2, 3});
    // Goes straight to the deletion, past the question that SlotDeletePrompt() asks.
    m_app->SlotDelete();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetRequestId() == 0 && m_app->IsHintShown(), kWaitMs);
    QCOMPARE(m_app->GetHint()->GetText(), GetAddHint());
    QVERIFY(GetAddHint().contains(QStringLiteral("#ADD")));
    emit m_app->GetHint()->SigLinkActivated(QStringLiteral("#ADD"));
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<DualAuthAddWizard>().isEmpty(), kWaitMs);
}

void tst_DualAuthAppSim::addThroughWizard()
{
    QVERIFY(Open());
    m_app->SlotAdd();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<DualAuthAddWizard>().isEmpty(), kWaitMs);
    DualAuthAddWizard *wizard = Windows<DualAuthAddWizard>().first();
    DualAuthGeneralTab *general = wizard->GetGeneralPage()->GetTab();
    DualAuthSupervisorTab *supervisors = wizard->GetSupervisorPage()->GetTab();
    // The default: the lowest eligible uid (no-manual-rec has no isAdmin member, so it is not
    // offered), the lowest profile other than the account's own (1).
    QCOMPARE(general->GetAccountField()->currentText(), QStringLiteral("no-live-snapshot"));
    QCOMPARE(general->GetProfileField()->currentData().toUInt(), 2u);
    // The operator already has a rule and admin is an administrator, so neither is on offer.
    QCOMPARE(general->GetAccountField()->findText(QStringLiteral("operator")), -1);
    QCOMPARE(general->GetAccountField()->findText(QStringLiteral("admin")), -1);
    QCOMPARE(general->GetAccountField()->findText(QStringLiteral("no-manual-rec")), -1);

    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetSupervisorPage(), kWaitMs);
    QVERIFY(supervisors->GetFootnoteText().contains(QStringLiteral("<b>no-live-snapshot</b>")));
    // 1032 is the uid of no-live-snapshot. The supervisor page has taken over the account chosen
    // on the first page, both in its footnote and in what it hides.
    QCOMPARE(supervisors->GetFilterModel()->GetCurAccountUId(), 1032u);

    // Tick admin and no-camera-edit, go back, choose no-camera-edit as the account, come back:
    // the ticks stay, except the rule's own account.
    QStandardItemModel *accounts = supervisors->GetModel();
    // Sets the box of an account by its uid, so the test does not depend on the order of the rows.
    // The uid is stored with the box in column 1; one that is not in the list changes nothing.
    auto tick = [accounts](uint uid, bool on = true) {
        for (int row = 0; row < accounts->rowCount(); ++row) {
            if (accounts->item(row, 1)->data(DualAuthSupervisorTab::ROLE_UID).toUInt() == uid) {
                accounts->item(row, 1)->setData(on, Qt::DisplayRole);
            }
        }
    };
    tick(1024);
    tick(1040);
    wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetGeneralPage(), kWaitMs);
    general->GetAccountField()->setCurrentIndex(general->GetAccountField()->findData(1040u));
    // The profile is chosen again as well: changing the account has cleared it, and without one
    // the first page is locked.
    general->GetProfileField()->setCurrentIndex(general->GetProfileField()->findData(5u));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetSupervisorPage(), kWaitMs);
    // 1040 was ticked as a supervisor and is now the rule's own account, so of the two ticks 1024
    // is the one returned.
    QCOMPARE(supervisors->CurrentCheckedIds(), (QList<uint>{1024}));
    QVERIFY(supervisors->GetFootnoteText().contains(QStringLiteral("<b>Night Watch</b>")));

    // Finish without a supervisor is refused on the page, in its own words beside the table.
    tick(1024, false);
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetSupervisorPage());
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             StrTable::LoadStr(StrTable::dual_auth_select_one_user));
    // The cast is needed because QCOMPARE wants the same type on both sides, and the helper
    // returns a plain QWidget.
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(supervisors->GetTable()));
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    QVERIFY(Calls("Save").isEmpty());
    tick(1024, true);

    // A refused save keeps every value; Finish again succeeds and the list reloads.
    QVERIFY(Control(Parse(R"({"fail": {"method": "Save", "code": 117}})")));
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<BorvMsgWidget>().isEmpty(), kWaitMs);
    // Counts the refused attempt too: it reached the server and was turned down there, unlike the
    // Finish above, which was stopped on the page.
    QCOMPARE(Calls("Save").size(), 1);
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->CurrentPage(), wizard->GetSupervisorPage());
    QCOMPARE(supervisors->CurrentCheckedIds(), (QList<uint>{1024}));
    CloseBoxes();
    // Guarded because the wizard closes itself after a successful save and may be deleted by then.
    // The wait accepts both a hidden and a destroyed window.
    QPointer<DualAuthAddWizard> alive(wizard);
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull() || !alive->isVisible(), kWaitMs);
    const Json::Value saved = Calls("Save").last();
    // Compared as text, which reads the same whether the log holds the values as numbers or as
    // strings.
    QCOMPARE(saved["uid"].asString(), std::string("1040"));
    QCOMPARE(saved["profileId"].asString(), std::string("5"));
    QCOMPARE(saved["supervisorIds"].asString(), std::string("1024"));
    QCOMPARE(saved["schedule"].asString(), std::string(336, '1'));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetRequestId() == 0 && RowOfUser(QStringLiteral("no-camera-edit")) >= 0, kWaitMs);
}

void tst_DualAuthAppSim::editor()
{
    QVERIFY(Open());
    Select({RowOfUser(QStringLiteral("operator"))});
    m_app->SlotEdit();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<DualAuthEditor>().isEmpty(), kWaitMs);
    DualAuthEditor *editor = Windows<DualAuthEditor>().first();
    DualAuthGeneralTab *general = editor->GetGeneralTab();
    DualAuthSupervisorTab *supervisors = editor->GetSupervisorTab();
    QVERIFY(!general->GetAccountField()->isEnabled());
    QCOMPARE(general->GetAccountField()->count(), 1);
    QCOMPARE(supervisors->CurrentCheckedIds(), (QList<uint>{1024, 1028}));
    QVERIFY(!editor->IsDirty());

    // No change: nothing is sent.
    const int lists = Calls("List").size();
    editor->SlotCheckSave();
    // 0 means that no save request is running. It can be checked at once, as a save would have set
    // its id inside the slot.
    QCOMPARE(editor->GetSaveReqId(), 0);
    QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             BorvStatusWidget::StatusText(STATUS_WARN_NO_CHANGE));

    // The profile field updates the footnote at once.
    general->GetProfileField()->setCurrentIndex(general->GetProfileField()->findData(4u));
    QVERIFY(supervisors->GetFootnoteText().contains(QStringLiteral("<b>Site Managers</b>")));
    QVERIFY(editor->IsDirty());

    // The supervisor tab refuses a switch away while nothing is ticked, and Save too.
    for (int row = 0; row < supervisors->GetModel()->rowCount(); ++row) {
        supervisors->GetModel()->item(row, 1)->setData(false, Qt::DisplayRole);
    }
    // Both say why in the status line and beside the table, with no box over it.
    const QString none = StrTable::LoadStr(StrTable::dual_auth_select_one_user);
    const auto statusText = [editor] {
        return editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
    };
    // setCurrentIndex() switches without asking, which the test uses to get to a tab.
    // SetCurrentWidget() on the next line is the way that can be refused, and it leaves the index
    // at 1.
    editor->GetTabs()->setCurrentIndex(1);
    editor->GetTabs()->SetCurrentWidget(general);
    QCOMPARE(editor->GetTabs()->currentIndex(), 1);
    QCOMPARE(statusText(), none);
    QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(supervisors->GetTable()));
    QCOMPARE(ShownReason(editor), none);
    SaveRefusalShot(editor, QStringLiteral("dual-auth-supervisors"));
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    // The note of the refused switch is removed first, so that the texts checked after Save must
    // come from Save itself.
    editor->GetBottomBar()->GetStatusWidget()->ClearStatus();
    editor->GetTabs()->setCurrentIndex(0);
    editor->SlotCheckSave();
    // The save was started from tab 0 and has moved to the supervisor tab, where the missing tick
    // is.
    QCOMPARE(editor->GetTabs()->currentIndex(), 1);
    QCOMPARE(statusText(), none);
    QCOMPARE(ShownReason(editor), none);
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    QCOMPARE(editor->GetSaveReqId(), 0);
    // A clean switch never asks; a tick set right takes the note away; the general tab without
    // a profile refuses silently.
    supervisors->GetModel()->item(0, 1)->setData(true, Qt::DisplayRole);
    QVERIFY(ShownReason(editor).isEmpty());
    editor->GetTabs()->SetCurrentWidget(general);
    QCOMPARE(editor->GetTabs()->currentIndex(), 0);
    // Remembered so that the chosen profile can be put back once the refusals have been tried.
    const int profileIndex = general->GetProfileField()->currentIndex();
    general->GetProfileField()->setCurrentIndex(-1);
    editor->GetTabs()->SetCurrentWidget(supervisors);
    QCOMPARE(editor->GetTabs()->currentIndex(), 0);
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    // Save from the other tab goes to the field on its own tab, focuses it and names it.
    editor->GetTabs()->setCurrentIndex(1);
    editor->SlotCheckSave();
    QCOMPARE(editor->GetTabs()->currentIndex(), 0);
    // Asks for the focus widget of the window and not of the application, which has one only while
    // a window of it is active.
    QCOMPARE(general->window()->focusWidget(), static_cast<QWidget *>(general->GetProfileField()));
    QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, StrTable::LoadStr(StrTable::user_group_col_profile)), qPrintable(RefusalShown(editor)));
    QVERIFY(Windows<BorvMsgWidget>().isEmpty());
    general->GetProfileField()->setCurrentIndex(profileIndex);
    // Ends where it began, with the first account alone ticked; together with the restored profile
    // the editor is again in a state that can be saved.
    supervisors->GetModel()->item(0, 1)->setData(false, Qt::DisplayRole);
    supervisors->GetModel()->item(0, 1)->setData(true, Qt::DisplayRole);

    // A failed save keeps the values and the window dirty.
    QVERIFY(Control(Parse(R"({"fail": {"method": "Save", "code": 117}})")));
    editor->SlotCheckSave();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<BorvMsgWidget>().isEmpty(), kWaitMs);
    QVERIFY(editor->IsDirty());
    // Still the changed value 4: the failure has neither reset the form nor taken the change for
    // saved.
    QCOMPARE(general->GetProfileField()->currentData().toUInt(), 4u);
    CloseBoxes();

    // Saved: committed, reported, the list reloaded; a second Save has nothing to send.
    QSignalSpy saved(editor, &DualAuthEditor::SigSaved);
    editor->SlotCheckSave();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kWaitMs);
    QVERIFY(!editor->IsDirty());
    const Json::Value params = Calls("Save").last();
    QCOMPARE(params["uid"].asString(), std::string("1026"));
    QCOMPARE(params["profileId"].asString(), std::string("4"));
    // The rule began with 1024 and 1028. All boxes were cleared and the first one ticked again,
    // which leaves 1024.
    QCOMPARE(params["supervisorIds"].asString(), std::string("1024"));
    QTRY_VERIFY_WITH_TIMEOUT(Calls("List").size() > lists && m_app->GetRequestId() == 0, kWaitMs);
    QCOMPARE(m_app->GetModel()->index(RowOfUser(QStringLiteral("operator")), 0).data(DualAuthRowSource::ROLE_PROFILE_NAME).toString(),
             QStringLiteral("Site Managers"));
    const int saves = Calls("Save").size();
    editor->SlotCheckSave();
    // The count is compared without waiting, relying on the check from the start of the test that
    // an unchanged form starts no request.
    QCOMPARE(Calls("Save").size(), saves);

    // Dirty again: Close asks; clean: Close closes at once.
    QPointer<DualAuthEditor> alive(editor);
    general->GetProfileField()->setCurrentIndex(general->GetProfileField()->findData(3u));
    editor->SlotCheckClose();
    QTRY_VERIFY_WITH_TIMEOUT(!Windows<BorvMsgWidget>().isEmpty(), kWaitMs);
    QVERIFY(editor->isVisible());
    // The question is closed without an answer, and the editor stays open, as the steps after it
    // need.
    CloseBoxes();
    // Back to 4, the value last saved and no longer the one the editor was opened with. The form
    // counts as clean because the save has moved its starting point.
    general->GetProfileField()->setCurrentIndex(general->GetProfileField()->findData(4u));
    editor->SlotCheckClose();
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull() || !alive->isVisible(), kWaitMs);
}

void tst_DualAuthAppSim::invalidRuleAndProfileLink()
{
    QVERIFY(Open());
    // Deleting the profile of operator's rule makes the rule invalid at the next load.
    QVERIFY(Control(Parse(R"({"delete_profile": 5})")));
    m_app->SlotRefresh();
    // Looked up before the reload has answered and used throughout the wait. Deleting a profile
    // changes the state of the rule but not its place in the list.
    const int row = RowOfUser(QStringLiteral("operator"));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_app->GetRequestId() == 0 && m_app->GetModel()->index(row, 0).data(DualAuthRowSource::ROLE_STATUS).toInt() == 2,
        kWaitMs);

    // viewer's rule links to "Site Managers" (4): the users app opens on its profile tab.
    const QModelIndex viewer = m_app->GetModel()->index(RowOfUser(QStringLiteral("viewer")), 0);
    m_app->SlotOpenUserApp(viewer);
    UserAppWidget *users = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(!WindowMgr::GetInstance()->RetrieveAppListByType(APP_USER).isEmpty(), kWaitMs);
    users = qobject_cast<UserAppWidget *>(WindowMgr::GetInstance()->RetrieveAppListByType(APP_USER).last());
    QVERIFY(users);
    // Index 2 is the profile tab of the users app.
    QCOMPARE(users->GetTabs()->currentIndex(), 2);
    // A second click raises the same window.
    m_app->SlotOpenUserApp(viewer);
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_USER).size(), 1);
    // Closed here because cleanup() closes the dual-authentication windows and not this one.
    users->close();
}

// Creates the QApplication that the widgets need and runs the slots. The generated moc code is
// included below it because the test class is declared in this source and not in a header.
QTEST_MAIN(tst_DualAuthAppSim)
#include "tst_DualAuthAppSim.moc"
