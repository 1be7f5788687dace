// The users data layer against the simulator: a load (accounts, groups, profiles, counts, flags,
// the storage server's names), two quick loads answered once, each change succeeding (done
// signal, then the reload that shows it) and failing (done signal only, no reload), a repeated
// change aborting its predecessor, passwords only inside the encrypted block and never kept or
// journalled, the reload while the domain synchronises, the conflict check's outcomes, and
// photos from the host and from a recording server: joined downloads, fitting, a failed photo
// not asked again before its retry time (on the manager's clock), and eviction; an account made
// here signing in to only the objects its profile grants.

#include <QFile>
#include <QFutureInterface>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "SimSignIn.h"
#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "apps/user/UserPhotoManager.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/Privilege.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "login/session/SessionKeyMgr.h"
#include "player/osd/ActionHelper/ObjectActionHolder.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"

using TestSupport::kWaitMs;

namespace {

// A fixture file of the simulator, parsed (false when it cannot be read or parsed).
bool ReadJsonFile(const QString &path, Json::Value &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The parser's 0 stands for success here, so the comparison turns it into true. An unreadable
    // file has already returned false, leaving out as the caller passed it.
    return VTRYJson::Parse(file.readAll().toStdString(), out) == 0;
}

// What a conflict check lets run.
class Assignment : public QObject
{
    Q_OBJECT
public:
    // A count rather than a flag, so a test can tell an action that ran twice from one that ran
    // once. The tests set it back to 0 between two checks.
    int runs = 0;
    void Run() { ++runs; }
};

}  // namespace

// One simulator serves the whole run, while init() builds a new dialog, window manager and
// controller before each test function and each data row, and cleanup() takes them down again. A
// test steers the simulator through Control(), acts on the controller, waits for its signals and
// then compares the models with what SimData() or the log says the server received.
class tst_UserControllerSim : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: initTestCase() and cleanupTestCase() run once around the
    // whole run, init() and cleanup() around every test function, and a slot ending in _data
    // supplies the rows for the function it is named after.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void load();
    void twoQuickLoadsAnswerOnce();
    void changes_data();
    void changes();
    void repeatedChangeAbortsItsPredecessor();
    void editPrivilegeOperationsIndependent();
    void passwordsOnlyEncrypted();
    void madeAccountSeesItsProfilesObjects();
    void madeAccountSeesItsProfilesServersAndSpeakers();
    void domainReloadRepeatsWhileSyncing();
    void loadFillsInStepsAndReloadDuringFill();
    void profilesFillOnceTheirRecordsAreMade();
    void laterAccountsFillOnceTheirRecordsAreMade();
    void laterAccountsStopWhenANewerLoadReplacesTheirs();
    void conflictCheck_data();
    void conflictCheck();
    void photos();
    void failedPhotoWaitsForItsRetryTime_data();
    void failedPhotoWaitsForItsRetryTime();
    void recordingServerPhoto();
    void eviction();
    void nextSignInAsTheChangeSays_data();
    void nextSignInAsTheChangeSays();

private:
    bool Control(const Json::Value &body);
    Json::Value SimData();
    int EnumCalls();
    bool Load();
    int RowOf(const QString &name) const;
    void Change(int which);
    int SignInError(const QString &account, const QString &password);

    SimServer m_sim;
    QTemporaryDir m_home;
    FakeMainDialog *m_dialog = nullptr;
    QWidget *m_owner = nullptr;
    // Created with m_owner as its parent. cleanup() deletes the owner and merely clears this
    // pointer, so the controller has to go with its parent.
    UserController *m_controller = nullptr;
};

void tst_UserControllerSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both settings locations are moved into the temporary directory before anything else is
    // created, because QSettings::setPath() does not affect QSettings objects that already exist.
    // Moved further down, the run could read and write the settings of whoever starts it.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    // The done signals carry a Json::Value. A QSignalSpy can record such an argument only when its
    // type is registered, and nextSignInAsTheChangeSays() reads it back from the spy.
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    // A failure here ends initTestCase(), after which Qt Test runs none of the test functions. The
    // message is the simulator's own error text.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    AppSignaler::CreateInstance();
}

void tst_UserControllerSim::cleanupTestCase()
{
    // The client side goes first, so no request manager is left talking to a simulator that has
    // stopped.
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_UserControllerSim::init()
{
    // A failed QVERIFY returns only from the function it stands in. A failure recorded inside the
    // sign-in therefore has to be asked for here, or init() would go on building windows without a
    // session.
    RecSimSession::SignIn(m_sim, "admin", true);
    if (QTest::currentTestFailed())
        return;
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_owner = new QWidget;
    m_controller = new UserController(m_owner);
    // Each test starts from a finished load. The rows the tests look up by name, and the profile
    // with id 3 that many of them use, are already in the models.
    QVERIFY(Load());
}

// Takes down what init() built in the reverse order: the controller with its owner, the window
// manager, the app factory, the mask manager and last the dialog the others were built on.
void tst_UserControllerSim::cleanup()
{
    // Message boxes and windows that a test left open are found among the top-level widgets.
    // deleteLater() keeps the pointers in this list valid during the walk, even where one window
    // owns another. The main dialog is left out because it is deleted by hand below.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<BorvBaseWindow *>(widget) && widget != m_dialog)
            widget->deleteLater();
    }
    delete m_owner;
    m_owner = nullptr;
    m_controller = nullptr;
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Deferred deletions normally wait for an event loop. Flushing them here makes the windows
    // marked above disappear before the next row's init() instead of living on into it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Posts settings to the simulator's user_privilege control and returns its verdict. A reply
// without "success" counts as a refusal, since jsoncpp reads a null value as false.
bool tst_UserControllerSim::Control(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/user_privilege"), body)["success"].asBool();
}

// Asks the simulator anew at each call and returns the "data" part of its answer. The tests read
// "calls" (the changes received) and "photos" (the pictures asked for) from it. Two calls can
// differ in length, so a test that indexes the last entry keeps one result in a variable.
Json::Value tst_UserControllerSim::SimData()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/user_privilege"))["data"];
}

// Counts the Enum requests in the simulator's log. The load made by init() is in there too, so the
// number means something only next to one taken earlier in the same test, as changes() does.
int tst_UserControllerSim::EnumCalls()
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.UserPrivilege" &&
            entry["api_method"].asString() == "Enum")
            ++count;
    }
    return count;
}

// True means that the load ended, not that it succeeded: load() gets true as well when the
// simulator refuses Enum. The spy is connected before the call, and wait() accepts only a signal
// emitted while it waits, so this relies on the controller answering from the event loop and not
// from within Load().
bool tst_UserControllerSim::Load()
{
    QSignalSpy done(m_controller, &UserController::SigLoadDone);
    m_controller->Load();
    return done.wait(kWaitMs);
}

// The comparison is exact, case included. The result is -1 for a name that is not in the model,
// which changes() uses as the proof that an account was deleted. Rows shift with a reload, so the
// tests look the row up again instead of keeping it.
int tst_UserControllerSim::RowOf(const QString &name) const
{
    for (int row = 0; row < m_controller->UserModel()->rowCount(); ++row) {
        if (m_controller->GetUser(row).Name() == name)
            return row;
    }
    return -1;
}

// Checks the models after the load from init() against the fixtures, then two more loads with
// altered replies: one without the limit flag and one that is refused.
void tst_UserControllerSim::load()
{
    QVERIFY(m_controller->IsUserDataReady());
    // The sign-in accounts, then the directory accounts, as many as the fixtures hold (other
    // tests add sign-in accounts to them).
    Json::Value users, privileges;
    QVERIFY(ReadJsonFile(TestSupport::SourcePath(QStringLiteral("sim/data/seed_accounts.json")), users));
    QVERIFY(ReadJsonFile(TestSupport::SourcePath(QStringLiteral("sim/data/user_privilege.json")), privileges));
    const int accounts = int(users["accounts"].size() + privileges["directory_accounts"].size());
    // Guards the comparisons below: a fixture that parsed but held next to nothing would otherwise
    // let them pass without showing anything.
    QVERIFY(accounts > 3);
    QCOMPARE(m_controller->UserModel()->rowCount(), accounts);
    const UserData oper = m_controller->GetUser(RowOf(QStringLiteral("operator")));
    QCOMPARE(oper.Status(), 4);
    QCOMPARE(oper.ExpireDate(), QStringLiteral("2027/06/30"));
    QCOMPARE(oper.ProfileName(), QStringLiteral("Operators"));
    // The model's row and the record behind GetUser() must describe the same account. If the two
    // went out of step, a click on a row would act on somebody else.
    QCOMPARE(m_controller->UserModel()
                 ->index(RowOf(QStringLiteral("operator")), 0)
                 .data(UserController::ROLE_USER_ID)
                 .toInt(),
             oper.Id());
    QCOMPARE(m_controller->GetUserById(oper.Id()).Name(), QStringLiteral("operator"));
    QCOMPARE(m_controller->GetUser(RowOf(QStringLiteral("corp\\alice"))).AuthType(), 2);
    QCOMPARE(m_controller->GroupModel()->rowCount(), 5);
    QVERIFY(m_controller->GetGroupById(1).IsDefault());
    QCOMPARE(m_controller->ProfileModel()->rowCount(), 5);
    QCOMPARE(m_controller->GetProfileById(3).Name(), QStringLiteral("Operators"));
    // An id that is not among the loaded profiles gives a record with id -1 instead of an error.
    // The id -2 belongs to the extra entry that GetProfileList(true) puts first, and it cannot be
    // looked up this way. That entry also explains the size: 5 loaded profiles and 1 extra make 6.
    QCOMPARE(m_controller->GetProfileById(-2).Id(), -1);
    QCOMPARE(m_controller->GetProfileList(true).first().Id(), -2);
    QCOMPARE(m_controller->GetProfileList(true).size(), 6);
    QCOMPARE(m_controller->TemplateProfile().Id(), -1);
    const QVector<QVector<int>> counts = m_controller->UserCategoryCounts();
    // In each of the two rows checked here, the first number is the total and the next two are its
    // parts. The first row's total takes in every loaded account.
    QCOMPARE(counts[0][0], accounts);
    QCOMPARE(counts[0][0], counts[0][1] + counts[0][2]);
    QCOMPARE(counts[1][0], counts[1][1] + counts[1][2]);
    QVERIFY(!m_controller->IsAccountNumOverLimit());
    QVERIFY(m_controller->IsEnableDomain());
    // Names the forms refuse, case-folded; the edited name does not count against itself.
    QVERIFY(m_controller->GetExistUserNames(QStringLiteral("Admin")).contains(QStringLiteral("guest")));
    QVERIFY(!m_controller->GetExistUserNames(QStringLiteral("Admin")).contains(QStringLiteral("admin")));
    QVERIFY(!m_controller->GetExistProfileNames(QStringLiteral("OPERATORS"))
                 .contains(QStringLiteral("operators")));
    // In contrast to the name lists above, this lookup respects case: "viewer" is found and
    // "Viewer" is not.
    QVERIFY(m_controller->IsUserNameExisted(QStringLiteral("viewer")));
    QVERIFY(!m_controller->IsUserNameExisted(QStringLiteral("Viewer")));

    // A reply without the limit flag counts as over the limit; a failed load keeps the models.
    Json::Value omit;
    omit["omit_over_limit"] = true;
    QVERIFY(Control(omit));
    QVERIFY(Load());
    QVERIFY(m_controller->IsAccountNumOverLimit());
    Json::Value fail;
    fail["fail"]["method"] = "Enum";
    fail["fail"]["code"] = 419;
    QVERIFY(Control(fail));
    // The refused load still ends with SigLoadDone, so waiting callers are released. The rows from
    // the load before it stay, which the unchanged count shows.
    QVERIFY(Load());
    QCOMPARE(m_controller->UserModel()->rowCount(), accounts);
}

// A second Load() takes the place of the first while that one is still under way. Both report
// their start, but a single done signal comes out, so a listener that refreshes on it does its
// work once.
void tst_UserControllerSim::twoQuickLoadsAnswerOnce()
{
    QSignalSpy done(m_controller, &UserController::SigLoadDone);
    QSignalSpy started(m_controller, &UserController::SigLoadStarted);
    m_controller->Load();
    m_controller->Load();
    // The data counts as not ready from the moment a load is asked for, although the rows of the
    // earlier load were complete.
    QVERIFY(!m_controller->IsUserDataReady());
    QVERIFY(done.wait(kWaitMs));
    // Both groups' requests have left the manager: nothing else can answer.
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->IsUserDataReady(), kWaitMs);
    // Gives a late second answer the chance to arrive, so the count below would show it.
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 1);
    QCOMPARE(started.count(), 2);
}

// 0 enable, 1 disable, 2 delete from the server only, 3 save a new group, 4 assign a profile,
// 5 add a profile, 6 edit a profile, 7 delete a profile, 8 delete a group, 9 add a user, 10 edit one.
void tst_UserControllerSim::Change(int which)
{
    const ProfileData operators = m_controller->GetProfileById(3);
    switch (which) {
        case 0:
            m_controller->EnableUsers({QStringLiteral("corp\\bruno")});
            break;
        case 1:
            m_controller->DisableUsers({QStringLiteral("viewer")});
            break;
        case 2:
            m_controller->DeleteUsersFromWardex({QStringLiteral("viewer"), QStringLiteral("ldap-carla")});
            break;
        case 3: {
            // The group is given no id and comes back as an additional one. The reload shows 6
            // groups where there were 5, with the profile handed over here assigned to it.
            GroupData group;
            group.SetName(QStringLiteral("lobby"));
            group.SetDesc(QStringLiteral("Lobby desk"));
            m_controller->SaveGroup(group, operators);
            break;
        }
        case 4:
            m_controller->ChangeUserProfile({m_controller->GetUser(RowOf(QStringLiteral("viewer"))).Id()},
                                            operators, false, false);
            break;
        case 5: {
            // The template is a copy carrying the id -1, the same id that GetProfileById() gives
            // for an unknown profile. A name and a class are set before it is sent as a new
            // profile.
            ProfileData added = m_controller->TemplateProfile();
            added.SetName(QStringLiteral("Night desk"));
            added.SetPrivilegeClass(2);
            m_controller->AddProfile(added);
            break;
        }
        case 6: {
            // The whole loaded profile is copied and one field changed, because the cameras it
            // grants travel with the edit. changes() checks afterwards that the grant survived.
            ProfileData edited = operators;
            edited.SetDesc(QStringLiteral("Every camera"));
            m_controller->EditProfile(edited);
            break;
        }
        case 7:
            m_controller->DeleteProfiles({QStringLiteral("3")});
            break;
        case 8:
            m_controller->DeleteGroupsFromWardex({QStringLiteral("night-shift")});
            break;
        case 9: {
            UserData user;
            user.SetName(QStringLiteral("newcomer"));
            user.SetDesc(QStringLiteral("New desk"));
            user.SetPassword(QStringLiteral("Secret-2024"));
            user.SetPasswordConfirm(QStringLiteral("Secret-2024"));
            m_controller->AddUser(user, operators);
            break;
        }
        case 10: {
            // UpdateUser() gets both the edited copy and the record as it was loaded, so the copy
            // must be made before the first field is changed.
            const UserData stored = m_controller->GetUser(RowOf(QStringLiteral("viewer")));
            UserData edited = stored;
            // Under mode 1 the new description and status reach the server and are seen after the
            // reload. passwordsOnlyEncrypted() uses mode 2 for a directory account, where neither
            // of them is sent.
            edited.SetEditMode(1);
            edited.SetDesc(QStringLiteral("Front desk, days"));
            edited.SetStatus(2);
            m_controller->UpdateUser(edited, stored);
            break;
        }
        default:
            // QFAIL marks the test as failed but returns only from Change(). The caller goes on
            // and runs into its own wait.
            QFAIL("no such change");
    }
}

// Makes 22 rows: each of the 11 kinds once accepted and once refused. Adding, editing and
// assigning a profile share the server method "EditPrivilege", so the done signal is what tells
// those three apart.
void tst_UserControllerSim::changes_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("method");
    // The signal is passed as text so that one test body can spy on any of them. The text is
    // resolved at run time: a misspelt signature still compiles, but the spy is then invalid and
    // the row fails at its wait.
    QTest::addColumn<QByteArray>("doneSignal");
    QTest::addColumn<bool>("succeed");

    const struct
    {
        const char *name;
        const char *method;
        QByteArray signal;
    } kinds[] = {
        {"enable", "Enable", QByteArray(SIGNAL(SigEnableUsersDone(bool, Json::Value)))},
        {"disable", "Disable", QByteArray(SIGNAL(SigDisableUsersDone(bool, Json::Value)))},
        {"delete users", "DeleteUser", QByteArray(SIGNAL(SigDeleteUsersDone(bool, Json::Value)))},
        {"save group", "SaveGroup", QByteArray(SIGNAL(SigSaveGroupDone(bool, Json::Value)))},
        {"assign profile", "EditPrivilege", QByteArray(SIGNAL(SigChangeUserProfileDone(bool, Json::Value)))},
        {"add profile", "EditPrivilege", QByteArray(SIGNAL(SigAddProfileDone(bool, Json::Value)))},
        {"edit profile", "EditPrivilege", QByteArray(SIGNAL(SigEditProfileDone(bool, Json::Value)))},
        {"delete profile", "DeleteProfile", QByteArray(SIGNAL(SigDeleteProfilesDone(bool, Json::Value)))},
        {"delete group", "DeleteGroup", QByteArray(SIGNAL(SigDeleteGroupsDone(bool, Json::Value)))},
        {"add user", "CreateUser", QByteArray(SIGNAL(SigAddUserDone(bool, Json::Value)))},
        {"edit user", "EditUser", QByteArray(SIGNAL(SigUpdateUserDone(bool, Json::Value)))},
    };
    int which = 0;
    // The index moves on after both rows of a kind. "enable" and "enable, refused" thus both carry
    // 0, "disable" carries 1, and "edit user" ends with 10, matching the cases of Change().
    for (const auto &kind : kinds) {
        QTest::addRow("%s", kind.name) << which << kind.method << kind.signal << true;
        QTest::addRow("%s, refused", kind.name) << which << kind.method << kind.signal << false;
        ++which;
    }
}

void tst_UserControllerSim::changes()
{
    QFETCH(int, which);
    QFETCH(QString, method);
    QFETCH(QByteArray, doneSignal);
    QFETCH(bool, succeed);
    // The refusal is set up before the change is sent. It names the server method, so other
    // requests of the controller are answered as usual.
    if (!succeed) {
        Json::Value fail;
        fail["fail"]["method"] = method.toStdString();
        fail["fail"]["code"] = 419;
        QVERIFY(Control(fail));
    }
    QSignalSpy done(m_controller, doneSignal.constData());
    QSignalSpy reloaded(m_controller, &UserController::SigLoadDone);
    // Taken before the change, since the log already holds the Enum request of the load in init().
    // An equal count afterwards shows that a refused change asked for no new lists.
    const int enumsBefore = EnumCalls();
    Change(which);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.first().at(0).toBool(), succeed);
    if (!succeed) {
        // Lets anything the done signal may have queued run first, so a reload started by mistake
        // would be noticed below.
        QCoreApplication::processEvents();
        QCOMPARE(reloaded.count(), 0);
        QCOMPARE(EnumCalls(), enumsBefore);
        return;
    }
    // The done signal first, then the reload that shows the change.
    QCOMPARE(reloaded.count(), 0);
    QVERIFY(reloaded.wait(kWaitMs));
    switch (which) {
        case 0:
            // Status 1 is what an enabled account shows and 2 what a disabled one shows. The value
            // comes from the reloaded list, not from anything the test set on a local record.
            QCOMPARE(m_controller->GetUser(RowOf(QStringLiteral("corp\\bruno"))).Status(), 1);
            break;
        case 1:
            QCOMPARE(m_controller->GetUser(RowOf(QStringLiteral("viewer"))).Status(), 2);
            break;
        case 2:
            QCOMPARE(RowOf(QStringLiteral("viewer")), -1);
            QCOMPARE(RowOf(QStringLiteral("ldap-carla")), -1);
            break;
        case 3:
            // The fixtures give 5 groups, so the new one makes 6 and stands in row 5, counted from
            // 0.
            QCOMPARE(m_controller->GroupModel()->rowCount(), 6);
            QCOMPARE(m_controller->GetGroup(5).ProfileId(), 3);
            break;
        case 4:
            QCOMPARE(m_controller->GetUser(RowOf(QStringLiteral("viewer"))).ProfileId(), 3);
            break;
        case 5:
            QVERIFY(m_controller->IsProfileNameExisted(QStringLiteral("Night desk")));
            break;
        case 6: {
            QCOMPARE(m_controller->GetProfileById(3).Desc(), QStringLiteral("Every camera"));
            // The edit kept the profile's one grant (camera 1); the server lists its other
            // cameras too, granted nothing.
            const QVariantList cameras = m_controller->GetProfileById(3).AuthData(Privilege::SECTION_CAMERA);
            // A camera counts as granted when live view or playback is true for it. The camera
            // list holds entries without either flag as well, so its length says nothing about the
            // grants.
            QList<int> granted;
            for (const QVariant &camera : cameras) {
                const QVariantMap entry = camera.toMap();
                if (entry.value(QStringLiteral("liveview")).toBool() ||
                    entry.value(QStringLiteral("playback")).toBool()) {
                    granted << entry.value(QStringLiteral("objId")).toInt();
                }
            }
            QCOMPARE(granted, QList<int>{1});
            // Shows that the filter above had something to leave out. With a single camera listed,
            // the comparison before it would prove little.
            QVERIFY(cameras.size() > 1);
            break;
        }
        case 7:
            // The deleted profile is now an unknown id, for which the lookup gives -1.
            QCOMPARE(m_controller->GetProfileById(3).Id(), -1);
            break;
        case 8:
            QCOMPARE(m_controller->GroupModel()->rowCount(), 4);
            break;
        case 9:
            QCOMPARE(m_controller->GetUser(RowOf(QStringLiteral("newcomer"))).Desc(),
                     QStringLiteral("New desk"));
            break;
        case 10:
            QCOMPARE(m_controller->GetUser(RowOf(QStringLiteral("viewer"))).Desc(),
                     QStringLiteral("Front desk, days"));
            QCOMPARE(m_controller->GetUser(RowOf(QStringLiteral("viewer"))).Status(), 2);
            break;
    }
}

// Each operation keeps one pending request. Asking for the same operation again replaces it, so
// two calls to disable give one done signal, while requests of different operations run side by
// side.
void tst_UserControllerSim::repeatedChangeAbortsItsPredecessor()
{
    QSignalSpy disabled(m_controller, &UserController::SigDisableUsersDone);
    QSignalSpy deleted(m_controller, &UserController::SigDeleteProfilesDone);
    QSignalSpy edited(m_controller, &UserController::SigEditProfileDone);
    m_controller->DisableUsers({QStringLiteral("viewer")});
    // Read straight after the call, before the event loop runs, while the first request is still
    // the pending one. A different id after the second call shows that a new request has taken its
    // place.
    const int first = m_controller->GetPendingReqId(UserController::UO_DISABLE_USER);
    m_controller->DisableUsers({QStringLiteral("operator")});
    QVERIFY(m_controller->GetPendingReqId(UserController::UO_DISABLE_USER) != first);
    // Other operations do not abort each other.
    m_controller->EditProfile(m_controller->GetProfileById(3));
    m_controller->DeleteProfiles({QStringLiteral("3")});
    QVERIFY(disabled.wait(kWaitMs));
    // Edit and delete concern the same profile and may be answered in either order, so one of them
    // could find it gone. The test asks for both done signals to arrive and leaves their success
    // open.
    QTRY_COMPARE_WITH_TIMEOUT(deleted.count() + edited.count(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->IsUserDataReady(), kWaitMs);
    QCOMPARE(disabled.count(), 1);
    // (The aborted request may have reached the server before its abort: only the client's side
    // is the controller's to say.)
    QCOMPARE(m_controller->GetUser(RowOf(QStringLiteral("operator"))).Status(), 2);
}

// The three operations of "EditPrivilege" are in flight together, each with its own request and
// its own done signal (the server holds every reply a while, so all three are pending at once).
void tst_UserControllerSim::editPrivilegeOperationsIndependent()
{
    // Holds each "EditPrivilege" reply for 300 ms, long enough for the three requests below to be
    // sent before the first answer. With immediate replies, the first could be finished before the
    // last was asked for.
    Json::Value delay;
    delay["delay"]["method"] = "EditPrivilege";
    delay["delay"]["ms"] = 300;
    QVERIFY(Control(delay));
    QSignalSpy assigned(m_controller, &UserController::SigChangeUserProfileDone);
    QSignalSpy added(m_controller, &UserController::SigAddProfileDone);
    QSignalSpy edited(m_controller, &UserController::SigEditProfileDone);
    const ProfileData operators = m_controller->GetProfileById(3);
    m_controller->ChangeUserProfile({m_controller->GetUser(RowOf(QStringLiteral("viewer"))).Id()}, operators, false,
                                    false);
    ProfileData fresh = m_controller->TemplateProfile();
    fresh.SetName(QStringLiteral("Dock desk"));
    m_controller->AddProfile(fresh);
    ProfileData changed = operators;
    changed.SetDesc(QStringLiteral("Lobby and dock"));
    m_controller->EditProfile(changed);
    // A set keeps equal ids once. Three entries at the end therefore mean three separate requests,
    // and none of them replaced another although they share a server method.
    QSet<int> pending;
    for (UserController::USERAPP_OPERATION op :
         {UserController::UO_CHANGE_USER_PROFILE, UserController::UO_ADD_PROFILE, UserController::UO_EDIT_PROFILE}) {
        QVERIFY(m_controller->GetPendingReqId(op) > 0);
        pending.insert(m_controller->GetPendingReqId(op));
    }
    QCOMPARE(pending.size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(assigned.count() == 1 && added.count() == 1 && edited.count() == 1, kWaitMs);
    QVERIFY(assigned.first().at(0).toBool() && added.first().at(0).toBool() && edited.first().at(0).toBool());
    // Every successful change is followed by a reload, and a later one replaces an earlier one.
    // The lists are compared only once the last of them has settled.
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->IsUserDataReady(), kWaitMs);
    QVERIFY(m_controller->IsProfileNameExisted(QStringLiteral("Dock desk")));
    QCOMPARE(m_controller->GetProfileById(3).Desc(), QStringLiteral("Lobby and dock"));
    // The id falls back to 0 once the operation is answered; above, a value greater than 0 meant
    // it was pending.
    QCOMPARE(m_controller->GetPendingReqId(UserController::UO_ADD_PROFILE), 0);
    // Lifts the delay on the simulator, which the following tests share.
    delay["delay"]["ms"] = 0;
    QVERIFY(Control(delay));
}

void tst_UserControllerSim::passwordsOnlyEncrypted()
{
    // Set up before the change, so the journal is watched from the first line the change could
    // write.
    JournalCapture journal;
    QSignalSpy done(m_controller, &UserController::SigAddUserDone);
    Change(9);
    // Read while the request is still under way, when the parameters held by the controller are in
    // use. The check for "userName" below makes sure they are not simply empty, in which case the
    // password would be missing for the wrong reason.
    QVERIFY(!QString::fromStdString(VTRYJson::Write(m_controller->PendingUserParams()))
                 .contains(QStringLiteral("Secret-2024")));
    QVERIFY(m_controller->PendingUserParams().isMember("userName"));
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(done.first().at(0).toBool());
    // Kept in a variable because the reference taken below points into it. SimData() returns a new
    // value each time, and a reference into a temporary would be left hanging.
    const Json::Value calls = SimData()["calls"];
    QVERIFY(calls.size() >= 1);
    const Json::Value &last = calls[calls.size() - 1];
    QCOMPARE(last["method"].asString(), std::string("CreateUser"));
    // The u suffix matters: the jsoncpp size is unsigned, and QCOMPARE wants both sides to have
    // the same type.
    QCOMPARE(last["clear"].size(), 0u);
    QStringList encrypted;
    for (const Json::Value &name : last["encrypted"])
        encrypted << QString::fromStdString(name.asString());
    // Both password fields arrived within the encrypted part, and with the empty list of clear
    // ones above this means that neither was sent a second time in the open.
    QCOMPARE(encrypted, QStringList({"userConfirmPwd", "userPwd"}));
    QVERIFY(!journal.Contains(QStringLiteral("Secret-2024")));

    // An edited directory account sends no password, description, status or expiry.
    const UserData stored = m_controller->GetUser(RowOf(QStringLiteral("corp\\alice")));
    UserData edited = stored;
    edited.SetEditMode(2);
    // Set on purpose although the account's password belongs to its directory: the request must
    // leave it out even when the edited record carries one.
    edited.SetPassword(QStringLiteral("never-sent"));
    QSignalSpy updated(m_controller, &UserController::SigUpdateUserDone);
    m_controller->UpdateUser(edited, stored);
    QVERIFY(updated.wait(kWaitMs));
    const Json::Value after = SimData()["calls"];
    const Json::Value &edit = after[after.size() - 1];
    QCOMPARE(edit["method"].asString(), std::string("EditUser"));
    QCOMPARE(edit["encrypted"].size(), 0u);
    // The member's name is the failure message, so a failing run tells which of the five fields
    // was sent.
    for (const char *member : {"userPwd", "userConfirmPwd", "userDesc", "status", "expiredDate"})
        QVERIFY2(!edit["params"].isMember(member), member);
}

// An account made here under a profile that grants one camera of the host and no I/O module
// signs in to stores that hold that camera alone.
void tst_UserControllerSim::madeAccountSeesItsProfilesObjects()
{
    // Reads the stores at the moment it is called. The same function thus gives the list before
    // the new account signs in and the one after it, and the two can be compared.
    const auto sources = [] {
        QStringList listed;
        const BorvSrcInfo &all = GlobalStore::GetSrcList()->GetAllServerSrc();
        for (const BorvDevInfo &cam : all.cameras)
            listed << QStringLiteral("camera %1").arg(cam.GetUniqueId());
        for (const BorvDevInfo &module : all.ioModules)
            listed << QStringLiteral("module %1").arg(module.GetUniqueId());
        return listed;
    };
    const QStringList everything = sources();
    // The administrator's list must hold more than the one camera, and that camera among them.
    // Otherwise the short list at the end could be mistaken for the effect of the profile.
    QVERIFY(everything.size() > 2);
    QVERIFY(everything.contains(QStringLiteral("camera %1").arg(BorvDevInfo::GetUniqueIdString(0, 1))));
    QSignalSpy done(m_controller, &UserController::SigAddUserDone);
    UserData user;
    user.SetName(QStringLiteral("lobbycam"));
    user.SetPassword(QStringLiteral("Lobby-cam-1"));
    user.SetPasswordConfirm(QStringLiteral("Lobby-cam-1"));
    m_controller->AddUser(user, m_controller->GetProfileById(3));
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(done.first().at(0).toBool());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("lobbycam")));
    // Compares the whole list, so any further camera or I/O module left over from the session
    // before would fail the test.
    QCOMPARE(sources(), QStringList{QStringLiteral("camera %1").arg(BorvDevInfo::GetUniqueIdString(0, 1))});
}

// Accounts of more than a few fill steps; the fill is held after its first step, so a second
// Load made when all replies are in finds the first reply's rows half filled.
// The profiles' records are made on the pool while the accounts' rows go in: a fill that reaches
// the profiles first waits for them, the accounts shown, and goes on once they are made; the load
// is done only then, every profile whole.
void tst_UserControllerSim::profilesFillOnceTheirRecordsAreMade()
{
    // The profiles' records made when the test says.
    std::function<void()> job;
    // Gives the controller a future that ends when the test says so. It is reported as started and
    // not yet finished, which keeps the fill waiting at the profiles.
    QFutureInterface<void> made;
    // The starter belongs to the class, not to one controller, and this one refers to local
    // variables. It has to be removed before the function returns.
    UserController::SetProfileRecordsStarter([&](std::function<void()> start) {
        job = std::move(start);
        made = QFutureInterface<void>();
        made.reportStarted();
        return made.future();
    });
    QSignalSpy replies(m_controller, &UserController::SigRepliesDone);
    QSignalSpy done(m_controller, &UserController::SigLoadDone);
    m_controller->Load();
    // From here to the removal of the starter, results are only noted down and checked later. A
    // QVERIFY that failed in between would return at once, leaving the starter pointing at
    // variables that no longer exist and the load waiting on an unfinished future.
    const bool replied = replies.wait(kWaitMs);
    QCoreApplication::processEvents();
    const int accounts = m_controller->UserModel()->rowCount();
    const int groups = m_controller->GroupModel()->rowCount();
    const int profiles = m_controller->ProfileModel()->rowCount();
    const bool filling = m_controller->IsFilling();
    const bool ready = m_controller->IsUserDataReady();
    const int doneWhileWaiting = done.count();
    // Calling an empty std::function throws, so a load that did not reach the starter is left to
    // fail in the checks below.
    if (job) {
        job();
    }
    // The job must have run before the future is finished, because that is what lets the fill go
    // on and take the records.
    made.reportFinished();
    UserController::SetProfileRecordsStarter(nullptr);
    QVERIFY(replied);
    QVERIFY(accounts > 3);
    QCOMPARE(groups, 5);
    // No profile row is shown while their records are missing, although the accounts and the 5
    // groups are already in.
    QCOMPARE(profiles, 0);
    QVERIFY(filling);
    QVERIFY(!ready);
    QCOMPARE(doneWhileWaiting, 0);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(done.count(), 1);
    QVERIFY(m_controller->IsUserDataReady());
    QCOMPARE(m_controller->UserModel()->rowCount(), accounts);
    QCOMPARE(m_controller->ProfileModel()->rowCount(), 5);
    QCOMPARE(m_controller->GetProfileById(3).Name(), QStringLiteral("Operators"));
    // Looks into the record of the first row, since a row count alone would also be right for rows
    // whose records were still incomplete.
    QVERIFY(m_controller->ProfileModel()->index(0, 0).data(UserController::ROLE_RECORD).toMap().contains(
        QStringLiteral("authCamList")));
}

// The accounts past the first steps' have their records made on the pool while the first rows
// go in: a fill that reaches them first waits, those rows shown, and goes on once they are made,
// every account in its row with its own record.
void tst_UserControllerSim::laterAccountsFillOnceTheirRecordsAreMade()
{
    Json::Value generate;
    // Four steps' worth of accounts on top of those in the fixtures, so that the fill cannot
    // finish with its first rows and has to ask for the later records.
    generate["generate"] = 4 * UserController::kFillStepRows;
    QVERIFY(Control(generate));
    std::function<bool()> job;
    QFutureInterface<void> made;
    UserController::SetAccountRecordsStarter([&](std::function<bool()> start) {
        job = std::move(start);
        made = QFutureInterface<void>();
        made.reportStarted();
        return made.future();
    });
    QSignalSpy done(m_controller, &UserController::SigLoadDone);
    QStandardItemModel *users = m_controller->UserModel();
    m_controller->Load();
    // The fill stops at exactly this many rows while the later records are held back.
    QTRY_COMPARE_WITH_TIMEOUT(users->rowCount(), UserController::kFirstRecords, kWaitMs);
    // A fill that did not wait would add rows in these turns of the event loop. The count taken
    // afterwards would then be higher than the first records.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    const int waiting = users->rowCount();
    const bool filling = m_controller->IsFilling();
    const int doneWhileWaiting = done.count();
    const bool started = bool(job);
    if (job)
        job();
    made.reportFinished();
    UserController::SetAccountRecordsStarter(nullptr);
    QVERIFY(started);
    QCOMPARE(waiting, UserController::kFirstRecords);
    QVERIFY(filling);
    QCOMPARE(doneWhileWaiting, 0);
    QVERIFY(done.wait(kWaitMs));
    // The generated accounts are switched off again before the rows are compared, so a mismatch
    // below does not leave them in the simulator.
    generate["generate"] = 0;
    QVERIFY(Control(generate));
    const int rows = users->rowCount();
    QVERIFY(rows > 4 * UserController::kFillStepRows);
    // As many different ids as rows means no account appears twice. Id 0 is excluded separately,
    // because that is what toInt() gives for a row whose id was never set.
    QSet<int> ids;
    QStringList generated;
    QStringList expected;
    for (int row = 0; row < rows; ++row) {
        ids.insert(users->index(row, 0).data(UserController::ROLE_USER_ID).toInt());
        const QString name = m_controller->GetUser(row).Name();
        // Picks the generated accounts out of the fixtures' ones. Their number is padded to five
        // digits, for example "user00007" for 7, so the prefix with a zero fits as long as fewer
        // than 10000 are generated.
        if (name.startsWith(QLatin1String("user0")))
            generated.append(name);
    }
    for (int n = 1; n <= 4 * UserController::kFillStepRows; ++n)
        expected.append(QStringLiteral("user%1").arg(n, 5, 10, QLatin1Char('0')));
    QCOMPARE(ids.size(), rows);
    QVERIFY(!ids.contains(0));
    // Comparing the lists in order finds a missing record as well as one that ended up in another
    // account's row.
    QCOMPARE(generated, expected);
    QCOMPARE(m_controller->ProfileModel()->rowCount(), 5);
}

// A newer load replaces one whose later accounts' records are still being made: that job stops
// (their records would be dropped), the newer load's makes every one, and its rows all go in.
void tst_UserControllerSim::laterAccountsStopWhenANewerLoadReplacesTheirs()
{
    Json::Value generate;
    generate["generate"] = 4 * UserController::kFillStepRows;
    QVERIFY(Control(generate));
    // The jobs as the parse thread starts them, run here when the test chooses.
    QMutex mutex;
    QList<std::function<bool()>> jobs;
    QList<QFutureInterface<void>> made;
    UserController::SetAccountRecordsStarter([&](std::function<bool()> start) {
        QMutexLocker lock(&mutex);
        jobs.append(std::move(start));
        made.append(QFutureInterface<void>());
        made.last().reportStarted();
        return made.last().future();
    });
    auto started = [&] {
        QMutexLocker lock(&mutex);
        return jobs.size();
    };
    QSignalSpy done(m_controller, &UserController::SigLoadDone);
    QStandardItemModel *users = m_controller->UserModel();
    m_controller->Load();
    // The first load is now halfway: its job has been handed over but not run, and its first rows
    // are shown. Only from this state does the second load meet a job that it has to make useless.
    QTRY_VERIFY_WITH_TIMEOUT(started() == 1 && users->rowCount() == UserController::kFirstRecords, kWaitMs);
    m_controller->Load();
    QTRY_COMPARE_WITH_TIMEOUT(started(), 2, kWaitMs);
    // The count is that of one load's first rows, so the rows of the replaced load were taken out
    // and not added to.
    QTRY_COMPARE_WITH_TIMEOUT(users->rowCount(), UserController::kFirstRecords, kWaitMs);
    QVERIFY(m_controller->IsFilling());
    UserController::SetAccountRecordsStarter(nullptr);
    // The jobs stand in the order of the loads, since the second Load() was called after the first
    // job had arrived. A job returns whether it made all its records: false for the replaced load,
    // true for the newer one.
    const bool replacedMadeAll = jobs.at(0)();
    const bool newerMadeAll = jobs.at(1)();
    // Both futures are finished, also that of the replaced load, so nothing stays waiting on
    // either of them.
    made[0].reportFinished();
    made[1].reportFinished();
    QVERIFY(!replacedMadeAll);
    QVERIFY(newerMadeAll);
    QTRY_VERIFY_WITH_TIMEOUT(done.count() > 0 && !m_controller->IsFilling(), kWaitMs);
    generate["generate"] = 0;
    QVERIFY(Control(generate));
    const int rows = users->rowCount();
    QVERIFY(rows > 4 * UserController::kFillStepRows);
    QSet<int> ids;
    for (int row = 0; row < rows; ++row) {
        ids.insert(users->index(row, 0).data(UserController::ROLE_USER_ID).toInt());
        // The row number is the failure message, which helps to find the place in a list of this
        // length. An empty name would mean a row without its record.
        QVERIFY2(!m_controller->GetUser(row).Name().isEmpty(), qPrintable(QString::number(row)));
    }
    QCOMPARE(ids.size(), rows);
    QVERIFY(!ids.contains(0));
}

// With the fill held, the first load stops partway through its rows. When its replies are in, the
// test starts a second load and releases the hold. The model must then end up with the second
// load's rows alone, and the replaced load must not report that it is done.
void tst_UserControllerSim::loadFillsInStepsAndReloadDuringFill()
{
    Json::Value generate;
    generate["generate"] = 4 * UserController::kFillStepRows;
    QVERIFY(Control(generate));
    QStandardItemModel *users = m_controller->UserModel();
    QSignalSpy inserted(users, &QAbstractItemModel::rowsInserted);
    QSignalSpy done(m_controller, &UserController::SigLoadDone);
    int reloads = 0;
    bool fillingAtReload = false;
    int rowsAtReload = -1;
    // Notes the row count at the moment of the done signal, so that a signal sent before the last
    // step would show up as a smaller number.
    QList<int> rowsAtDone;
    connect(m_controller, &UserController::SigLoadDone, this, [&] { rowsAtDone.append(users->rowCount()); });
    connect(m_controller, &UserController::SigRepliesDone, this, [&] {
        // The reload is started for the first replies alone. The second load emits the same
        // signal, and without this condition each load would start another one without end.
        if (reloads++ == 0) {
            fillingAtReload = m_controller->IsFilling();
            rowsAtReload = users->rowCount();
            m_controller->Load();
            // Released after the new load has been asked for. In the other order, the first fill
            // could go on before it is replaced.
            m_controller->HoldFill(false);
        }
    });
    m_controller->HoldFill(true);
    m_controller->Load();
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(reloads, 2);
    QVERIFY(fillingAtReload);
    // Shows that the reload really came in the middle: some rows were in, but fewer than the
    // generated accounts alone make.
    QVERIFY(rowsAtReload > 0 && rowsAtReload < 4 * UserController::kFillStepRows);
    QCoreApplication::processEvents();
    QCOMPARE(done.count(), 1);
    QVERIFY(!m_controller->IsFilling());
    QVERIFY(m_controller->IsUserDataReady());
    // The second reply's rows alone, complete, each once, in the reply's order.
    const int rows = users->rowCount();
    QCOMPARE(rowsAtDone, QList<int>{rows});
    QVERIFY(rows > 4 * UserController::kFillStepRows);
    QSet<int> ids;
    QStringList generated;
    QStringList expected;
    for (int row = 0; row < rows; ++row) {
        ids.insert(users->index(row, 0).data(UserController::ROLE_USER_ID).toInt());
        const QString name = m_controller->GetUser(row).Name();
        if (name.startsWith(QLatin1String("user0")))
            generated.append(name);
    }
    for (int n = 1; n <= 4 * UserController::kFillStepRows; ++n)
        expected.append(QStringLiteral("user%1").arg(n, 5, 10, QLatin1Char('0')));
    QCOMPARE(ids.size(), rows);
    QCOMPARE(generated, expected);
    int largest = 0;
    for (const QList<QVariant> &args : inserted) {
        // rowsInserted carries the first and the last new row, both included, hence the 1: rows 10
        // to 19 are 10 rows.
        largest = qMax(largest, args.at(2).toInt() - args.at(1).toInt() + 1);
    }
    // Equality says two things: no insertion was larger than a step, and at least one step was
    // full. A fill that put everything in at once would give a much larger number.
    QCOMPARE(largest, UserController::kFillStepRows);
    generate["generate"] = 0;
    QVERIFY(Control(generate));
}

// An account made here with a new profile that grants recording server 3, the host's speaker
// 41 (no speaker group) and e-map 2 signs in to stores that hold those alone (and the host).
void tst_UserControllerSim::madeAccountSeesItsProfilesServersAndSpeakers()
{
    // Lists servers, speakers, speaker groups and e-maps from the stores as they are when it is
    // called. The order is fixed by the loops, and the comparison at the end depends on it.
    const auto stores = [] {
        QStringList listed;
        for (const QPair<QString, int> &server : GlobalStore::GetServerList()->GetServNameIdList(true))
            listed << QStringLiteral("server %1").arg(server.second);
        const BorvSrcInfo &all = GlobalStore::GetSrcList()->GetAllServerSrc();
        for (const BorvIpSpeakerInfo &speaker : all.speakers)
            listed << QStringLiteral("speaker %1").arg(speaker.id);
        for (const BorvIpSpeakerGrpInfo &group : GlobalStore::GetSrcList()->GetLocalSrc().speakerGroups)
            listed << QStringLiteral("speaker group %1").arg(group.id);
        for (int emap : GlobalStore::GetSrcList()->GetEmapIdJsonMap().keys())
            listed << QStringLiteral("e-map %1").arg(emap);
        return listed;
    };
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    const QStringList everything = stores();
    // The administrator must see these objects first. Server 5, speaker 42, speaker group 51 and
    // e-map 1 are missing from the list expected at the end, which means something only if they
    // exist.
    for (const char *shown : {"server 3", "server 5", "speaker 41", "speaker 42", "speaker group 51", "e-map 1", "e-map 2"})
        QVERIFY2(everything.contains(QLatin1String(shown)), shown);
    // Builds one grant: the object, its type and group, and a single flag set to true under the
    // given name.
    const auto entry = [](int type, int objId, int groupId, const char *flag) {
        return QVariantMap{{QStringLiteral("objId"), objId}, {QStringLiteral("type"), type},
                           {QStringLiteral("groupId"), groupId}, {QLatin1String(flag), true}};
    };
    ProfileData profile;
    // The id -1 marks a profile the server does not have yet. It is handed to AddUser() directly,
    // without an AddProfile() before it, so the one call has to bring both the account and its
    // rights.
    profile.SetId(-1);
    profile.SetName(QStringLiteral("Dock watch"));
    profile.SetPrivilegeClass(2);
    profile.SetAuthData(Privilege::SECTION_SERVER, {entry(9, 3, 0, "access")});
    profile.SetAuthData(Privilege::SECTION_IP_SPEAKER, {entry(15, 41, 0, "access")});
    profile.SetAuthData(Privilege::SECTION_EMAP, {entry(3, 2, 0, "access")});
    QSignalSpy done(m_controller, &UserController::SigAddUserDone);
    UserData user;
    user.SetName(QStringLiteral("dockwatch"));
    user.SetPassword(QStringLiteral("Dock-watch-1"));
    user.SetPasswordConfirm(QStringLiteral("Dock-watch-1"));
    m_controller->AddUser(user, profile);
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(done.first().at(0).toBool());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("dockwatch")));
    // The host itself (0) stands in every session's server list.
    QCOMPARE(stores(), (QStringList{QStringLiteral("server 0"), QStringLiteral("server 3"), QStringLiteral("speaker 41"),
                                    QStringLiteral("e-map 2")}));
}

void tst_UserControllerSim::domainReloadRepeatsWhileSyncing()
{
    // Shortens the pause between two reloads to 10 ms, so that the repeats fit well within the
    // test's waiting time.
    m_controller->SetDomainSyncRepeatMs(10);
    Json::Value syncing;
    // Two reloads will report that the domain is still synchronising, and the third that it is
    // finished.
    syncing["syncing"] = 2;
    QVERIFY(Control(syncing));
    int status = 0;
    QByteArray reply;
    // The tab's own request, which makes the next reloads report the synchronisation.
    SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("UpdateDomain"), 1, 0,
               Json::Value(), QSharedPointer<BorvWebApiCallback>());
    // The reloads may start only after the simulator has received the request. One that overtook
    // it would find no synchronisation and end after a single round.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const Json::Value &entry : m_sim.Log()) {
                if (entry["api_method"].asString() == "UpdateDomain")
                    return true;
            }
            return false;
        }(),
        kWaitMs);
    Q_UNUSED(status);
    Q_UNUSED(reply);
    QSignalSpy visible(m_controller, &UserController::SigSetSyncPanelVisible);
    QSignalSpy done(m_controller, &UserController::SigLoadDone);
    m_controller->SlotLoadAfterUpdateDomain();
    // With 2 set above, the first and second reload show the panel and cause another one, and the
    // third hides it: true, true, false. Each of the three is a complete load with its own done
    // signal.
    QTRY_COMPARE_WITH_TIMEOUT(visible.count(), 3, kWaitMs);
    QCOMPARE(visible.at(0).at(0).toBool(), true);
    QCOMPARE(visible.at(1).at(0).toBool(), true);
    QCOMPARE(visible.at(2).at(0).toBool(), false);
    QCOMPARE(done.count(), 3);
}

// The last column is how often the assignment runs. A failed check counts as a no: the box merely
// informs, and the assignment does not run.
void tst_UserControllerSim::conflictCheck_data()
{
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<int>("runs");

    QTest::newRow("no conflict") << false << false << false << 1;
    QTest::newRow("conflict, yes") << true << false << true << 1;
    QTest::newRow("conflict, no") << true << false << false << 0;
    QTest::newRow("check failed") << false << true << false << 0;
}

void tst_UserControllerSim::conflictCheck()
{
    QFETCH(bool, conflict);
    QFETCH(bool, fail);
    QFETCH(bool, answerYes);
    Json::Value control;
    // An empty list is sent even without a conflict, so that a value set earlier is replaced. The
    // account put in for a conflict, 3, is one of the two that are checked below.
    control["conflict"] = Json::Value(Json::arrayValue);
    if (conflict)
        control["conflict"].append(3);
    if (fail) {
        control["fail"]["method"] = "CheckProfile";
        control["fail"]["code"] = 117;
    }
    QVERIFY(Control(control));
    auto *window = new BorvWindow;
    window->resize(500, 300);
    // The action holds a pointer to this object, so it has to outlive the checks that may still
    // run it.
    Assignment assignment;
    QSharedPointer<ActionHolderBase> action(
        new ObjectActionHolder<Assignment>(&assignment, &Assignment::Run));
    // No accounts: the action runs at once and nothing is asked.
    m_controller->CheckProfileConflict({}, m_controller->GetProfileById(3), window, action);
    // Compared without waiting: with no accounts there is nothing to ask the server, and the
    // action has run by the time the call returns.
    QCOMPARE(assignment.runs, 1);
    assignment.runs = 0;
    m_controller->CheckProfileConflict({2, 3}, m_controller->GetProfileById(3), window, action);
    if (conflict || fail) {
        // The box opens over the window (which this test does not place on a screen).
        QTRY_VERIFY_WITH_TIMEOUT(!MsgBoxes().isEmpty(), kWaitMs);
        BorvMsgWidget *box = MsgBoxes().first();
        // The box names the profile, so the user can see what the question is about.
        if (conflict)
            QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("<b>Operators</b>")));
        // While the box is open nothing has been decided yet, so the assignment must not have run.
        QCOMPARE(assignment.runs, 0);
        // A conflict is answered with yes or no. A failed check offers a button to acknowledge it
        // instead, which is why the choice depends on both values.
        BorvBaseButton *button =
            box->GetButton(answerYes ? MSG_BTN_YES : (conflict ? MSG_BTN_NO : MSG_BTN_OK));
        QVERIFY(button);
        button->click();
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(assignment.runs, 1, kWaitMs);
    }
    QFETCH(int, runs);
    QCOMPARE(assignment.runs, runs);

    // A reply for a closed window runs nothing.
    assignment.runs = 0;
    Json::Value none;
    none["conflict"] = Json::Value(Json::arrayValue);
    QVERIFY(Control(none));
    // The simulator now reports no conflict, the very answer that would run the action. The window
    // is deleted while that answer is still on its way, so the count staying at 0 is due to the
    // missing window.
    m_controller->CheckProfileConflict({2}, m_controller->GetProfileById(3), window, action);
    delete window;
    QVERIFY(QTest::qWaitFor([this] { return SimData()["calls"].isArray(); }, kWaitMs));
    QCoreApplication::processEvents();
    QCOMPARE(assignment.runs, 0);
}

void tst_UserControllerSim::photos()
{
    UserPhotoManager *photos = m_controller->PhotoManager();
    const UserData admin = m_controller->GetUser(RowOf(QStringLiteral("admin")));
    QSignalSpy started(m_controller, &UserController::SigDownloadPhotoStarted);
    QSignalSpy done(m_controller, &UserController::SigDownloadPhotoDone);
    QPixmap picture;
    // The first call starts the download and returns false. The second finds the same picture
    // under way and joins it, so one start is reported for two calls.
    QVERIFY(!m_controller->GetPhoto(admin, &picture));
    QVERIFY(!m_controller->GetPhoto(admin, &picture));
    QCOMPARE(started.count(), 1);
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(m_controller->GetPhoto(admin, &picture));
    // 64 x 48 fills the 120 x 90 box.
    QCOMPARE(picture.size(), QSize(120, 90));
    QCOMPARE(SimData()["photos"].size(), 1u);
    QCOMPARE(SimData()["photos"][0]["filename"].asString(), std::string("admin.png"));
    QCOMPARE(SimData()["photos"][0]["t"].asInt64(), Json::Int64(1700000001));
    QCOMPARE(UserPhotoManager::WaitingByteEntries(), 0);
    // A new photo of the user is another key; the removed one is fetched again.
    m_controller->RemovePhotoFromCache(admin);
    // Asked of the manager itself, which is the one the controller uses: its cache no longer has
    // the picture, and the end of this download is still reported by the controller's signal.
    QVERIFY(!photos->GetPhoto(admin, &picture));
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(SimData()["photos"].size(), 2u);
}

void tst_UserControllerSim::failedPhotoWaitsForItsRetryTime_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a picture") << "broken";
    QTest::newRow("HTTP error") << "http_error";
}

// Runs the same course for two kinds of failure, a reply that is no picture and an HTTP error.
// Both have to hold back the next request for the same time.
void tst_UserControllerSim::failedPhotoWaitsForItsRetryTime()
{
    QFETCH(QString, kind);
    Json::Value control;
    control["photo"][kind.toStdString()].append("operator.png");
    QVERIFY(Control(control));
    // The manager reads this variable as its clock. The test moves time on by adding to it and
    // does not have to sleep.
    qint64 now = 1000;
    UserPhotoManager photos(0);
    photos.SetClock([&now] { return now; });
    const UserData oper = m_controller->GetUser(RowOf(QStringLiteral("operator")));
    QSignalSpy done(&photos, &UserPhotoManager::SigDownloadDone);
    QPixmap picture;
    QVERIFY(!photos.GetPhoto(oper, &picture));
    // The done signal also ends a failed download, so whoever waits for the photo is not left
    // waiting.
    QVERIFY(done.wait(kWaitMs));
    // Nothing cached, nothing asked again before the retry time.
    QVERIFY(!photos.GetPhoto(oper, &picture));
    // GetPhoto() returns false both for a photo that is being fetched and for one that is not
    // asked for. This check tells the two apart.
    QVERIFY(!photos.IsPending(photos.CacheKey(oper)));
    // One millisecond short of the retry time, counted from 1000, where the clock stood when the
    // download failed. The server's count of one request confirms that nothing was sent.
    now += UserPhotoManager::kRetryMs - 1;
    QVERIFY(!photos.GetPhoto(oper, &picture));
    QVERIFY(!photos.IsPending(photos.CacheKey(oper)));
    QCOMPARE(SimData()["photos"].size(), 1u);
    // Then asked again; now the server has it.
    Json::Value mend;
    mend["photo"][kind.toStdString()] = Json::Value(Json::arrayValue);
    QVERIFY(Control(mend));
    // Now exactly the retry time has passed, and that is already enough for a new request.
    now += 1;
    QVERIFY(!photos.GetPhoto(oper, &picture));
    QVERIFY(photos.IsPending(photos.CacheKey(oper)));
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(photos.GetPhoto(oper, &picture));
    QVERIFY(!picture.isNull());
}

void tst_UserControllerSim::recordingServerPhoto()
{
    // A manager for recording server 3 in place of the host. It passes that number along with the
    // request, which is checked in the simulator's last entry below.
    UserPhotoManager photos(3);
    QSignalSpy done(&photos, &UserPhotoManager::SigDownloadDone);
    QPixmap picture;
    QVERIFY(!photos.GetPhoto(QStringLiteral("tall-guard.png"), 5, &picture));
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(photos.GetPhoto(QStringLiteral("tall-guard.png"), 5, &picture));
    // 30 x 60 keeps its proportions.
    QCOMPARE(picture.size(), QSize(45, 90));
    const Json::Value asked = SimData()["photos"];
    QCOMPARE(asked[asked.size() - 1]["crvId"].asInt(), 3);
    // The host's photo of the same name and time is another picture.
    QVERIFY(photos.CacheKey(QStringLiteral("tall-guard.png"), 5) !=
            UserPhotoManager::CacheKey(0, QStringLiteral("tall-guard.png"), 5));
}

void tst_UserControllerSim::eviction()
{
    UserPhotoManager photos(0);
    QSignalSpy done(&photos, &UserPhotoManager::SigDownloadDone);
    QPixmap picture;
    // Asks for one picture and waits until the number of finished downloads has grown. It fits
    // only names that are not cached yet, since a cached one starts no download and the wait would
    // run out.
    auto fetch = [&](int n) {
        const QString name = QStringLiteral("face%1.png").arg(n);
        const int before = done.count();
        photos.GetPhoto(name, 1, &picture);
        return QTest::qWaitFor([&] { return done.count() > before; }, kWaitMs);
    };
    // Fills the cache to its limit with face0 up to the last number below it. Nothing is pushed
    // out so far.
    for (int n = 0; n < UserPhotoManager::kMaxPictures; ++n)
        QVERIFY(fetch(n));
    // Reading the first protects it; the second is then the least recently used.
    QVERIFY(photos.GetPhoto(QStringLiteral("face0.png"), 1, &picture));
    // One picture more than the cache holds, so one has to go. face0 has just been read, which
    // leaves face1 as the oldest.
    QVERIFY(fetch(UserPhotoManager::kMaxPictures));
    QVERIFY(photos.GetPhoto(QStringLiteral("face0.png"), 1, &picture));
    // The failed lookup starts a new download of face1, and the pending check that follows
    // confirms it.
    QVERIFY(!photos.GetPhoto(QStringLiteral("face1.png"), 1, &picture));
    QVERIFY(photos.IsPending(photos.CacheKey(QStringLiteral("face1.png"), 1)));
    // Lets that download end while the manager and the spy still exist.
    QVERIFY(done.wait(kWaitMs));
}

QTEST_MAIN(tst_UserControllerSim)
// The error of a sign-in with the account's password as the sign-in window sends it (0: signed
// in), or -1 when it did not end.
int tst_UserControllerSim::SignInError(const QString &account, const QString &password)
{
    CrvConnectionInfo conn;
    conn.host = QStringLiteral("127.0.0.1");
    conn.port = m_sim.Port();
    // A sign-in of its own that lives as long as this call. The request manager and the controller
    // of the test are not passed to it.
    SessionKeyMgr mgr(nullptr, false);
    mgr.Configure(conn, account, password, QString(), QString(), false);
    QSignalSpy finished(&mgr, &SessionKeyMgr::SigFinished);
    mgr.DoLogin();
    // The error is read only after the finished signal. A sign-in that takes too long gives -1,
    // which matches none of the expected results and therefore fails the comparison.
    return finished.wait(kWaitMs) ? mgr.GetAuthError() : -1;
}

// A change saved here holds for the account's next sign-in: a disabled account is told so
// (401), a deleted one is unknown (400), a new password replaces the old one.
void tst_UserControllerSim::nextSignInAsTheChangeSays_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("error");

    QTest::newRow("disabled") << 0 << "no-download-pass" << 401;
    // A deleted account and a wrong password give the same 400, so the reply does not tell whether
    // the account exists.
    QTest::newRow("deleted") << 1 << "no-download-pass" << 400;
    QTest::newRow("new password, the old one") << 2 << "no-download-pass" << 400;
    QTest::newRow("new password") << 2 << "Download-pass-2" << 0;
}

void tst_UserControllerSim::nextSignInAsTheChangeSays()
{
    QFETCH(int, change);
    QFETCH(QString, password);
    QFETCH(int, error);

    const QString account = QStringLiteral("no-download");
    // The account must be able to sign in before the change, so that an error afterwards can be
    // put down to it. Each row therefore needs the account in its original state at the start.
    QCOMPARE(SignInError(account, QStringLiteral("no-download-pass")), 0);
    QSignalSpy disabled(m_controller, &UserController::SigDisableUsersDone);
    QSignalSpy deleted(m_controller, &UserController::SigDeleteUsersDone);
    QSignalSpy updated(m_controller, &UserController::SigUpdateUserDone);
    if (change == 0) {
        m_controller->DisableUsers({account});
    } else if (change == 1) {
        m_controller->DeleteUsersFromWardex({account});
    } else {
        const UserData stored = m_controller->GetUser(RowOf(account));
        UserData edited = stored;
        edited.SetEditMode(1);
        edited.SetPassword(QStringLiteral("Download-pass-2"));
        edited.SetPasswordConfirm(QStringLiteral("Download-pass-2"));
        m_controller->UpdateUser(edited, stored);
    }
    // A reference, because a QSignalSpy cannot be copied. All three spies were connected before
    // the change, so whichever signal belongs to it is caught.
    QSignalSpy &done = change == 0 ? disabled : change == 1 ? deleted : updated;
    QVERIFY(done.wait(kWaitMs));
    // The signal's second argument is the server's reply. It is shown as the failure message, so a
    // refused change explains itself.
    QVERIFY2(done.first().at(0).toBool(), done.first().at(1).value<Json::Value>().toStyledString().c_str());
    // The new sign-in comes after the done signal, when the server has answered the change. Made
    // earlier, it could still meet the old account.
    QCOMPARE(SignInError(account, password), error);
}

#include "tst_UserControllerSim.moc"
