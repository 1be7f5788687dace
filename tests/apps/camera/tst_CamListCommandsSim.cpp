// The camera list's commands, views, applications tab, preview and desktop shortcuts end to end
// against the simulator (the central-management host of the fixture, 19 cameras): enable,
// disable and delete with their transient status flags until the server's push refills the rows
// and their reset on a failure, nothing sent when no selected camera qualifies; the delete
// window's remove and keep options, the confirmation of cameras already deleted and the user
// without operation 5; the sort choices exchanged with the server; the empty hint with and
// without operation 18; another app selecting a camera; the applications tab and its launches;
// the preview with and without the live-view privilege; shortcut launches for each item state.
// The icon view and the empty list's hint made when first shown or asked for, against ones made
// with the window.

#include <QAbstractButton>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <QCryptographicHash>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/audio/AudioApp.h"
#include "apps/camera/addwizard/CameraAddWizard.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/editor/BasicTabGroup.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/helptopics/CamFaqListWidget.h"
#include "apps/camera/helptopics/CamFaqWindow.h"
#include "apps/camera/list/CamAppIcon.h"
#include "apps/camera/list/CamCategoryCompare.h"
#include "apps/camera/list/CamCustomShortcutCreator.h"
#include "apps/camera/list/CamCustomShortcutLauncher.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListRules.h"
#include "apps/camera/list/CamListStreamPathWin.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/intercom/IntercomApp.h"
#include "apps/io_port/CamDigitalIoApp.h"
#include "apps/ptz/PtzAppMain.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/Privilege.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryTabPanel.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJson;
using TestSupport::ParseJsonOk;

namespace {

// The number of cameras in the fixture, also the default row count Open() waits for. The tests
// that empty the list delete ids 1 to 19 one by one, so this number also serves as the highest
// fixture id. A camera added to the fixture must therefore take id 20 and raise this constant.
const int kAllCameras = 19;
// The simulator's list size for the lists at scale, and the id of its first made camera.
const int kScaleCameras = 10000;
// Used with kScaleCameras to reach a camera near the end of the made ones: 200001 + 10000 - 2 =
// 209999, one before the id 210000 that a run of consecutive ids ends with.
const int kFirstMadeCamera = 200001;

}  // namespace

// Each test signs in by itself, because many of them first change the simulator (delete cameras,
// replace the host's model, set the list size) and the sign-in has to meet that state. The usual
// order is simulator changes, SignIn(), Open(), then Select() and a call to the window's slot.
// Results are read from three places: the model's rows, the simulator's request log and the
// message boxes on screen.
class tst_CamListCommandsSim : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these four by their names: the first and last run once for the whole program,
    // init() and cleanup() around each test, and around each data row of a test that has a table.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A slot named like a test plus _data fills that test's table; the test then runs once per row
    // and reads its columns with QFETCH. The column names and types in the two must agree, or
    // QFETCH ends the run.
    void enableAndDisableUntilThePush_data();
    void enableAndDisableUntilThePush();
    void nothingSentWhenNoCameraQualifies();
    void failureResetsTheFlags_data();
    void failureResetsTheFlags();
    void deleteOptions_data();
    void deleteOptions();
    void deleteCancelledSendsNothing();
    void deleteOnAnAnalyticsServer();
    void editing();
    void editorOpensInTheClick();
    void madeCameraAtScaleEditsAndSaves();
    void sortChoicesExchanged();
    void emptyHint_data();
    void emptyHint();
    void manualSelect();
    void streamPathForManagers_data();
    void streamPathForManagers();
    void serverEntryOrder();
    void thumbnailViewSelectsFirst();
    void iconViewMadeLateMatchesOneMadeAtOnce_data();
    void iconViewMadeLateMatchesOneMadeAtOnce();
    void emptyHintMadeLateMatchesOneMadeAtOnce_data();
    void emptyHintMadeLateMatchesOneMadeAtOnce();
    void toolMenusMadeLateMatchOnesMadeAtOnce_data();
    void toolMenusMadeLateMatchOnesMadeAtOnce();
    void editAndEnableMenusMadeLate_data();
    void editAndEnableMenusMadeLate();
    void applicationsTab();
    void applicationsTabIconsMadeLate_data();
    void applicationsTabIconsMadeLate();
    void preview_data();
    void preview();
    void shortcutLaunches_data();
    void shortcutLaunches();
    void shortcutRecordsOfSelectedRows();
    void screenshots();

private:
    // Signs in and builds the desktop around the account: dialog, screen mask, app factory and
    // registered apps. Open() needs all of it, so this has to succeed first. It can be called once
    // per test, as cleanup() takes down one desktop.
    bool SignIn(const QString &account);
    // iconViewAtOnce: the icon view is made with the window, before the first load.
    CamListWidget *Open(int rows = kAllCameras, bool iconViewAtOnce = false);
    // The log entries of the camera API for one method, in the order of the log, whether answered
    // yet or not. AnsweredCount() narrows them by outcome.
    QList<Json::Value> Requests(const char *method);
    // Gives -1 without a window, so a wait for 0 rows cannot be met by a window that is missing.
    int RowCount() const { return m_app ? m_app->GetModel()->rowCount() : -1; }
    QModelIndex Row(int camId) const;
    void Select(const QList<int> &camIds);
    bool OpenPushSocket();
    // Makes the simulator keep back its push after camera commands, or lets it go, which gives a
    // test time to look at the rows between the answer and the push.
    bool Hold(bool hold);
    bool AnsweredCount(const char *method, int count);
    QList<BorvMsgWidget *> Boxes() const;

    // One simulator serves the whole run; init() resets it between tests instead of starting it
    // again.
    SimServer m_sim;
    // Owned by the fixture through a plain pointer. It is created in SignIn() and deleted in
    // cleanup(), after the window manager is freed, since the windows were created on its screen.
    FakeMainDialog *m_dialog = nullptr;
    // Turns null by itself when the window is destroyed. The tests that open two windows in turn
    // rely on this to see that the first is gone before the second is made.
    QPointer<CamListWidget> m_app;
};

// The order matters: the test environment comes before any other object, and the simulator runs
// before the web API manager, the stores and the task queue that the tests use against it are
// created.
void tst_CamListCommandsSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

// The push connection and the web API manager go before the simulator stops, so that no client is
// left talking to a server that has ended.
void tst_CamListCommandsSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// The stores and the central-management information are process-wide, and tests post lasting
// changes to the simulator, such as deleted cameras or scripted failures. Both sides start over
// here, so a row does not depend on the rows before it.
void tst_CamListCommandsSim::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
}

bool tst_CamListCommandsSim::SignIn(const QString &account)
{
    // On a refused sign-in nothing of the desktop is built and m_dialog stays null; cleanup()
    // still runs, and deleting a null pointer does nothing.
    if (!SimSignIn::SignInWithStores(m_sim, account))
        return false;
    // The user's class, as the sign-in's user information gives it.
    GlobalStore::GetGlobalInfo()->SetUserPriv(account == QLatin1String("viewer") ? 4 : 1);
    // Has to exist before Open(), which creates the camera window on this dialog's first screen.
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    return true;
}

// Runs after failed and skipped tests as well, also when SignIn() was not reached. The task queue
// and the push stop first, so that no update arrives while windows are being destroyed; then the
// windows go, then the factory and mask they use, and the dialog last.
void tst_CamListCommandsSim::cleanup()
{
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

// Creates the camera window, activates it and waits until its first load is over. Both conditions
// are needed: the row count alone could match while a load is still out, and with rows = 0 a model
// that has not been filled yet has that count too. A timeout gives null, which the callers turn
// into a failure with QVERIFY.
CamListWidget *tst_CamListCommandsSim::Open(int rows, bool iconViewAtOnce)
{
    m_app = qobject_cast<CamListWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
    if (!m_app)
        return nullptr;
    // The getter makes the view when there is none, so the call is for its side effect and the
    // result is dropped. It has to come before Activate(): the view is then already there when the
    // first rows arrive, which is the case the late-made view is compared with.
    if (iconViewAtOnce)
        m_app->GetThumbnailView();
    m_app->Activate();
    if (!QTest::qWaitFor([this, rows] { return RowCount() == rows && !m_app->GetCategory()->IsLoading(); }, kWaitMs))
        return nullptr;
    return m_app;
}

// Fetches the log anew at each call, so a QTRY macro that calls this sees requests made in the
// meantime. Requests of other APIs, and other methods of the camera API, are left out.
QList<Json::Value> tst_CamListCommandsSim::Requests(const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.Camera" && entry["api_method"].asString() == method)
            out << entry;
    }
    return out;
}

// Compares for equality, not for at least: a wait for 1 fails if two requests have been answered
// by the time it looks, which also guards against a command sent twice.
bool tst_CamListCommandsSim::AnsweredCount(const char *method, int count)
{
    const QList<Json::Value> requests = Requests(method);
    int answered = 0;
    for (const Json::Value &entry : requests)
        answered += entry["outcome"].asString() == "answered" ? 1 : 0;
    return answered == count;
}

// Looks through all rows and gives an invalid index when the camera is not listed. Data read from
// an invalid index converts to 0 or an empty string, so a test about a camera's presence has to
// ask isValid(). The index is not persistent: look it up again after a reload or a change of order
// instead of keeping it.
QModelIndex tst_CamListCommandsSim::Row(int camId) const
{
    for (int row = 0; row < RowCount(); ++row) {
        const QModelIndex index = m_app->GetModel()->index(row, 0);
        if (index.data(CAM_ROLE_ID).toInt() == camId)
            return index;
    }
    return QModelIndex();
}

// Replaces the selection in the current view, list or icons, by exactly these cameras and makes
// the first one current. NoUpdate keeps the step to the current row from altering the selection
// just built. SlotSelected() is then called directly, so buttons, menus and the applications tab
// are up to date on return. An empty list clears the selection and leaves the current index alone.
void tst_CamListCommandsSim::Select(const QList<int> &camIds)
{
    QAbstractItemView *view = m_app->GetCurrentView();
    view->clearSelection();
    for (int camId : camIds)
        view->selectionModel()->select(Row(camId), QItemSelectionModel::Select);
    if (!camIds.isEmpty())
        view->selectionModel()->setCurrentIndex(Row(camIds.first()), QItemSelectionModel::NoUpdate);
    m_app->SlotSelected();
}

// Starting the notifier only begins the connection. The wait asks the simulator itself whether it
// has a socket open, because a push sent before that would have no receiver and the rows under
// test would not be refilled by it.
bool tst_CamListCommandsSim::OpenPushSocket()
{
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    return QTest::qWaitFor(
        [this] {
            int status = 0;
            QByteArray reply;
            m_sim.Call("GET", QStringLiteral("/__sim/push/state"), QByteArray(), &status, &reply);
            return ParseJson(reply)["data"]["open"].asInt() == 1;
        },
        kWaitMs);
}

// The key changes, not the value: Hold(true) posts {"hold": true} and Hold(false) posts
// {"release": true}.
bool tst_CamListCommandsSim::Hold(bool hold)
{
    Json::Value body(Json::objectValue);
    body[hold ? "hold" : "release"] = true;
    return m_sim.Control("POST", QStringLiteral("/__sim/camcmd"), body)["success"].asBool();
}

// The label's text is HTML; turned into plain text, it can be compared with the wording as the
// user reads it, without tags or entities.
QString BoxText(BorvMsgWidget *box)
{
    return QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText();
}

// A box can be a child inside some window or a top-level widget of its own. findChildren() does
// not return the widget it is called on, hence the separate cast for the second case. A box that
// is top-level and also has a parent is met twice, and contains() keeps it from being listed
// twice. Hidden boxes are skipped, since windows keep theirs for reuse.
QList<BorvMsgWidget *> tst_CamListCommandsSim::Boxes() const
{
    QList<BorvMsgWidget *> shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (BorvMsgWidget *box : top->findChildren<BorvMsgWidget *>()) {
            if (box->isVisible() && !shown.contains(box))
                shown << box;
        }
        if (auto *box = qobject_cast<BorvMsgWidget *>(top); box && box->isVisible() && !shown.contains(box))
            shown << box;
    }
    return shown;
}

// Each row names the cameras selected, the ids that must be sent, the flags shown while waiting
// and the status after the push. In the first row cameras 3 and 1 are selected, just 3 is sent, it
// shows flags 4 and ends with status 1.
void tst_CamListCommandsSim::enableAndDisableUntilThePush_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("sentIds");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("status");
    // Enabling skips the enabled camera 1; disabling skips the disabled camera 3 and the
    // camera 11 that is being enabled (status flags 4).
    QTest::newRow("enable") << true << QList<int>{3, 1} << "3" << 4 << 1;
    // Two cameras that qualify go out in one request, joined by a comma without a space. Camera 3
    // stays out of it, and 9 and 10 show flags 2 until the push brings status 7.
    QTest::newRow("disable") << false << QList<int>{9, 3, 10} << "9,10" << 2 << 7;
}

void tst_CamListCommandsSim::enableAndDisableUntilThePush()
{
    QFETCH(bool, enable);
    QFETCH(QList<int>, selected);
    QFETCH(QString, sentIds);
    QFETCH(int, flag);
    QFETCH(int, status);
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    // The socket must be open before the command, as the push is what clears the flags at the end
    // of this test.
    QVERIFY(OpenPushSocket());
    // Without the hold, the push could follow the answer at once and refill the rows, and the
    // checks after the answer would find flags 0 instead of the mark.
    QVERIFY(Hold(true));
    Select(selected);
    const QStringList ids = sentIds.split(QLatin1Char(','));
    if (enable)
        m_app->SlotSetEnable();
    else
        m_app->SlotSetDisable();
    // Marked at once, before any answer.
    for (const QString &id : ids)
        QCOMPARE(Row(id.toInt()).data(CAM_ROLE_STATUS_FLAGS).toInt(), flag);
    const char *method = enable ? "Enable" : "Disable";
    QTRY_VERIFY_WITH_TIMEOUT(AnsweredCount(method, 1), kWaitMs);
    const Json::Value params = Requests(method).first()["params"];
    QCOMPARE(QString::fromStdString(params["cameraIds"].asString()), sentIds);
    // The type is checked as well, because a missing field reads as null and asBool() of null is
    // false, which would pass the value check. The field keepEvents belongs to deletion and must
    // not go along with these commands.
    QVERIFY(params["blIncludeDeletedCam"].isBool() && !params["blIncludeDeletedCam"].asBool());
    QVERIFY(!params.isMember("keepEvents"));
    // Answered, the push still held: the rows stay marked and the command stays off for them.
    QCoreApplication::processEvents();
    for (const QString &id : ids)
        QCOMPARE(Row(id.toInt()).data(CAM_ROLE_STATUS_FLAGS).toInt(), flag);
    // Selecting a marked camera again recomputes the buttons from its flags: a camera with a
    // command under way must not be offered for enabling, in either direction of the command.
    Select({ids.first().toInt()});
    QVERIFY(!m_app->GetEnableButton()->isEnabled());
    // Once released, the push alone has to bring the rows to their end state; no reload is asked
    // for here. In the enable row, camera 3 goes from flags 4 to 0 and then reads status 1.
    QVERIFY(Hold(false));
    for (const QString &id : ids) {
        QTRY_COMPARE_WITH_TIMEOUT(Row(id.toInt()).data(CAM_ROLE_STATUS_FLAGS).toInt(), 0, kWaitMs);
        QCOMPARE(Row(id.toInt()).data(CAM_ROLE_STATUS).toInt(), status);
    }
    QVERIFY(Boxes().isEmpty());
}

// Checks that something does not happen, so it cannot simply wait. It makes a later list request
// and waits for that one: any command from the slots would have been logged before it.
void tst_CamListCommandsSim::nothingSentWhenNoCameraQualifies()
{
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    // Camera 2 may carry flags of its own before any command, so the value is kept and compared
    // afterwards instead of expecting 0 as for cameras 1 and 3.
    const int unstable = Row(2).data(CAM_ROLE_STATUS_FLAGS).toInt();  // camera 2's picture is unstable
    Select({1, 2});  // both enabled
    m_app->SlotSetEnable();
    Select({3});     // disabled already
    m_app->SlotSetDisable();
    Select({11});    // being enabled
    m_app->SlotSetDisable();
    // A later request has made the round trip: the commands would have gone before it.
    const int lists = Requests("List").size();
    m_app->UpdateCamList();
    // Asks for more requests than before, not for exactly one more, since the window may load its
    // list for reasons of its own. The loading check makes sure the rows read below come from the
    // finished load.
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() > lists && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QVERIFY(Requests("Enable").isEmpty());
    QVERIFY(Requests("Disable").isEmpty());
    QCOMPARE(Row(1).data(CAM_ROLE_STATUS_FLAGS).toInt(), 0);
    QCOMPARE(Row(2).data(CAM_ROLE_STATUS_FLAGS).toInt(), unstable);
    QCOMPARE(Row(3).data(CAM_ROLE_STATUS_FLAGS).toInt(), 0);
}

// The selected cameras all qualify for their command, so a request really goes out and can fail.
// Two cameras in the disable and delete rows show that the reset reaches each row of the request,
// not just the first.
void tst_CamListCommandsSim::failureResetsTheFlags_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("disable") << "Disable" << QList<int>{1, 9};
    QTest::newRow("enable") << "Enable" << QList<int>{3};
    QTest::newRow("delete") << "Delete" << QList<int>{1, 9};
}

void tst_CamListCommandsSim::failureResetsTheFlags()
{
    QFETCH(QString, method);
    QFETCH(QList<int>, selected);
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    // The scripted failure is tied to one method of the API. The list's own requests still
    // succeed, so the window loads normally and just the command under test gets the error.
    Json::Value script = ParseJsonOk(R"({"match": {"api": "BORV.Vantory.Camera"},
        "reply": {"success": false, "error": {"code": 105}}})");
    script["match"]["method"] = method.toStdString();
    QVERIFY(m_sim.Script(script));
    Select(selected);
    if (method == QLatin1String("Disable")) {
        m_app->SlotSetDisable();
    } else if (method == QLatin1String("Enable")) {
        m_app->SlotSetEnable();
    } else {
        // SlotDelete() opens the window and sends nothing yet; the request leaves with the click
        // on OK.
        m_app->SlotDelete();
        QVERIFY(m_app->GetDeleteWindow()->isVisible());
        m_app->GetDeleteWindow()->GetButton(BOTTOM_BTN_OK)->click();
    }
    // Read right after the click, before the event loop has run, so the failure cannot have
    // arrived: this proves that the rows were marked at all, without which the check for 0 further
    // down would say nothing.
    for (int camId : selected)
        QVERIFY(Row(camId).data(CAM_ROLE_STATUS_FLAGS).toInt() != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!Boxes().isEmpty(), kWaitMs);
    // The expected text is taken through the same table the app uses to turn an error code into a
    // message, so a change of wording does not break the test, while a wrong code does.
    QCOMPARE(BoxText(Boxes().first()), StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(105))));
    for (int camId : selected)
        QCOMPARE(Row(camId).data(CAM_ROLE_STATUS_FLAGS).toInt(), 0);
    // A failed deletion keeps the rows it was about.
    QCOMPARE(m_app->GetPendingDeleteCount(), method == QLatin1String("Delete") ? selected.size() : 0);
}

// The column how decides which dialog must appear and which button answers it. Camera 9 appears
// with three outcomes: removed with its recordings, so its row vanishes; kept with them, so the
// row stays with status 2; and the same by default for an account that is not given the choice.
// Camera 6 is already deleted, so it gets a confirmation in place of the options.
void tst_CamListCommandsSim::deleteOptions_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("how");  // "remove", "keep" (the window), "box" (a message box), "confirm"
    QTest::addColumn<bool>("keepEvents");
    QTest::addColumn<int>("statusAfter");  // -1: removed from the list
    QTest::newRow("remove option") << "admin" << 9 << "remove" << false << -1;
    QTest::newRow("keep option") << "admin" << 9 << "keep" << true << 2;
    QTest::newRow("without operation 5 the recordings stay") << "no-recording-removal" << 9 << "box" << true << 2;
    QTest::newRow("a deleted camera: confirmed, recordings removed") << "admin" << 6 << "confirm" << false << -1;
}

void tst_CamListCommandsSim::deleteOptions()
{
    QFETCH(QString, account);
    QFETCH(int, camId);
    QFETCH(QString, how);
    QFETCH(bool, keepEvents);
    QFETCH(int, statusAfter);
    // A plain recorder as the host (the fixture's analytics model words the options after its
    // detection results, as deleteOnAnAnalyticsServer shows).
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/stores/host"), ParseJsonOk(R"({"model": "CRV-920"})"))["success"]
                .asBool());
    // Comes after the host's model has been changed, so that the session is built on the plain
    // recorder from the start.
    QVERIFY(SignIn(account));
    QVERIFY(Open());
    QVERIFY(OpenPushSocket());
    Select({camId});
    QVERIFY(m_app->GetDeleteButton()->isEnabled());
    m_app->SlotDelete();
    if (how == QLatin1String("remove") || how == QLatin1String("keep")) {
        QVERIFY(m_app->GetDeleteWindow()->isVisible());
        // Remove is the option ticked when the window opens. The remove row therefore just clicks
        // OK, and the keep row has to change the choice first.
        QVERIFY(m_app->GetRemoveOption()->isChecked());
        QCOMPARE(m_app->GetRemoveOption()->text(), QStringLiteral("Remove all recorded files (including locked items)"));
        if (how == QLatin1String("keep"))
            m_app->GetKeepOption()->setChecked(true);
        m_app->GetDeleteWindow()->GetButton(BOTTOM_BTN_OK)->click();
        QVERIFY(!m_app->GetDeleteWindow()->isVisible());
    } else {
        QVERIFY(!m_app->GetDeleteWindow()->isVisible());
        QList<BorvMsgWidget *> boxes = Boxes();
        // Exactly one box: the options window and a message box are alternatives, and two boxes at
        // once would leave it open which one the answer belongs to.
        QCOMPARE(boxes.size(), 1);
        if (how == QLatin1String("confirm"))
            QVERIFY(BoxText(boxes.first()).startsWith(QStringLiteral("Deleting the selected camera(s)")));
        else
            QCOMPARE(BoxText(boxes.first()), QStringLiteral("Are you sure you want to delete the selected camera(s)?"));
        boxes.first()->GetButton(MSG_BTN_YES)->click();
    }
    // Tests a single bit, because the flags can hold others at the same time: 16 passes, and so
    // would 18. It is read before the event loop runs, so the mark comes from the click and not
    // from an answer.
    QCOMPARE(Row(camId).data(CAM_ROLE_STATUS_FLAGS).toInt() & 16, 16);
    QTRY_VERIFY_WITH_TIMEOUT(AnsweredCount("Delete", 1), kWaitMs);
    const Json::Value params = Requests("Delete").first()["params"];
    QCOMPARE(QString::fromStdString(params["cameraIds"].asString()), QString::number(camId));
    // A missing keepEvents would read as false and pass for the rows that remove the recordings,
    // so the field's type is checked before its value.
    QVERIFY(params["keepEvents"].isBool());
    QCOMPARE(params["keepEvents"].asBool(), keepEvents);
    // A removed camera must be gone once the list has settled; a row missing in the middle of a
    // load proves nothing, hence the check on loading. For a kept camera the status is awaited,
    // and the flags must then be back at 0, which means that the mark went with the same refill.
    if (statusAfter < 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!Row(camId).isValid() && !m_app->GetCategory()->IsLoading(), kWaitMs);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(Row(camId).data(CAM_ROLE_STATUS).toInt(), statusAfter, kWaitMs);
        QCOMPARE(Row(camId).data(CAM_ROLE_STATUS_FLAGS).toInt(), 0);
    }
    QCOMPARE(m_app->GetPendingDeleteCount(), 0);
}

// Goes through three ways of backing out: the Cancel button, the close button in the window's
// header and No in the confirmation. The slot is called again after the first, so the test also
// shows that a cancelled window can be opened a second time.
void tst_CamListCommandsSim::deleteCancelledSendsNothing()
{
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    Select({9});
    m_app->SlotDelete();
    m_app->GetDeleteWindow()->GetButton(BOTTOM_BTN_CANCEL)->click();
    QVERIFY(!m_app->GetDeleteWindow()->isVisible());
    m_app->SlotDelete();
    // Emits the signal of the header's close button directly, as there is no need to find and
    // click the button itself.
    emit m_app->GetDeleteWindow()->SigCloseClicked();
    QVERIFY(!m_app->GetDeleteWindow()->isVisible());
    // Camera 6 is already deleted, so this leads to the confirmation box and not to the window
    // with the options.
    Select({6});
    m_app->SlotDelete();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetConfirmBox()->isVisible(), kWaitMs);
    m_app->GetConfirmBox()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(!m_app->GetConfirmBox()->isVisible());
    // As in nothingSentWhenNoCameraQualifies, a later list request serves as the fence: once it
    // has come back, a deletion sent by mistake would be in the log.
    const int lists = Requests("List").size();
    m_app->UpdateCamList();
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() > lists && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QVERIFY(Requests("Delete").isEmpty());
    QCOMPARE(Row(9).data(CAM_ROLE_STATUS_FLAGS).toInt(), 0);
}

// The wording depends on the server that records the camera, not just on the host. Both are set
// here so that they differ, which is how the two halves of the test can tell the one from the
// other.
void tst_CamListCommandsSim::deleteOnAnAnalyticsServer()
{
    // Recording server 8, of camera 15, is a deep-learning analytics recorder.
    const Json::Value server = ParseJsonOk(R"({"update": {"id": 8, "name": "Yard NVR", "ip": "192.168.10.35",
        "port": 5000, "status": 0, "enable": true, "slave_mode": 0, "crv_model": "NV-DL8"}})");
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/stores/crv"), server)["success"].asBool());
    // The host a plain recorder, unlike the fixture's analytics model.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/stores/host"), ParseJsonOk(R"({"model": "CRV-920"})"))["success"]
                .asBool());
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    Select({15});
    m_app->SlotDelete();
    QVERIFY(m_app->GetDeleteWindow()->isVisible());
    QCOMPARE(m_app->GetRemoveOption()->text(), QStringLiteral("Remove all recorded files and detection results"));
    QCOMPARE(m_app->GetKeepOption()->text(), QStringLiteral("Keep all recorded files and detection results"));
    m_app->GetDeleteWindow()->GetButton(BOTTOM_BTN_CANCEL)->click();
    // A camera of the host keeps the plain wording.
    Select({1});
    m_app->SlotDelete();
    // The options are worded again at each opening for the cameras then selected; the longer text
    // left by camera 15 must not stay for camera 1.
    QCOMPARE(m_app->GetRemoveOption()->text(), QStringLiteral("Remove all recorded files (including locked items)"));
}

void tst_CamListCommandsSim::editing()
{
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    // An unrecognized device cannot be edited: a double click explains instead.
    Select({7});
    QVERIFY(!m_app->GetEditButton()->isEnabled());
    // Called directly although the button is disabled, since a double click in the list reaches
    // the slot without passing the button.
    m_app->SlotEditCamSingle();
    QCOMPARE(Boxes().size(), 1);
    QCOMPARE(BoxText(Boxes().first()), QStringLiteral("It is suggested to delete this unrecognized device."));
    Boxes().first()->close();
    // One editor per camera: a second edit shows the same window; closing it forgets it.
    Select({1});
    m_app->SlotEditCamSingle();
    FullCameraEdit *editor = m_app->GetOpenEditor(1);
    QVERIFY(editor);
    QCOMPARE(editor->GetCamId(), 1);
    m_app->SlotEditCamSingle();
    QCOMPARE(m_app->GetOpenEditor(1), editor);
    editor->close();
    // The window forgets the editor as soon as it is closed, even if the object itself is
    // destroyed later. That is why this check needs no wait.
    QVERIFY(!m_app->GetOpenEditor(1));
}

// Edit opens the editor in the click: the window with its device page, shown, the camera asked
// for once; no page it does not show is built. A second edit shows the same window; a closed one
// is forgotten.
void tst_CamListCommandsSim::editorOpensInTheClick()
{
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    Select({1});
    m_app->SlotEditCamSingle();
    // A guarded pointer, so that the end of the test can wait for the editor to be destroyed and
    // not just hidden.
    QPointer<FullCameraEdit> editor = m_app->GetOpenEditor(1);
    QVERIFY(editor);
    QVERIFY(editor->IsUIInited());
    QVERIFY(editor->isVisible());
    // No event loop has run since the click, so the camera's data is still on its way. The window
    // is thus shown before the answer, and not held back until it comes.
    QVERIFY(editor->IsRefreshing());
    QVERIFY(!editor->GetVideoEdit()->IsUIInited());
    QVERIFY(!editor->GetRecordEdit()->IsUIInited());
    auto *name = qobject_cast<QLineEdit *>(editor->GetEditor(EDITOR_IDX_NAME, {}));
    QVERIFY(name);
    // The field is filled from the camera's own record; the list's row serves as the expected
    // value, so no name has to be written into the test.
    QTRY_COMPARE_WITH_TIMEOUT(name->text(), Row(1).data(CAM_ROLE_NAME).toString(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsRefreshing(), kWaitMs);
    // Checked again after the load, because the arriving data must not build the pages that nobody
    // has opened. A page built here would make each opening of the editor slower without changing
    // anything else in this test.
    QVERIFY(!editor->GetRecordEdit()->IsUIInited());
    QVERIFY(!editor->GetEventDetectionTab()->IsUiInited());

    m_app->SlotEditCamSingle();
    QCOMPARE(m_app->GetOpenEditor(1), editor.data());
    QVERIFY(editor->isVisible());
    editor->close();
    QVERIFY(!m_app->GetOpenEditor(1));
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), kWaitMs);
}

// At scale (the simulator's one size for every list, set before the sign-in as an operator
// meets it): a camera near the end of 10,000 is listed as a normal camera, Edit opens its record,
// and its save is accepted and shown in the list.
void tst_CamListCommandsSim::madeCameraAtScaleEditsAndSaves()
{
    Json::Value size(Json::objectValue);
    size["records"] = kScaleCameras;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/size"), size)["success"].asBool());
    QVERIFY(SignIn(QStringLiteral("admin")));
    // Waits for 19 + 10000 = 10019 rows: the made cameras come on top of the fixture's own and do
    // not replace them.
    QVERIFY(Open(kAllCameras + kScaleCameras));
    // A full row count is not the end of the work at this size, so the test also waits until the
    // window says it has stopped building rows before it reads one of them.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsBuildingRows(), kWaitMs);
    // Gives 200001 + 10000 - 2 = 209999. A camera near the end shows that ids and lookups hold
    // over the whole list and not just for the first screenful.
    const int camId = kFirstMadeCamera + kScaleCameras - 2;
    const QModelIndex row = Row(camId);
    QVERIFY(row.isValid());
    QCOMPARE(row.data(CAM_ROLE_STATUS).toInt(), 1);
    QCOMPARE(row.data(CAM_ROLE_NAME).toString(), QStringLiteral("Camera %1").arg(camId));
    Select({camId});
    QVERIFY(m_app->GetEditButton()->isEnabled());
    QVERIFY(m_app->GetEditItem()->isEnabled());
    m_app->SlotEditCamSingle();
    QPointer<FullCameraEdit> editor = m_app->GetOpenEditor(camId);
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), kWaitMs);
    auto *name = qobject_cast<QLineEdit *>(editor->GetEditor(EDITOR_IDX_NAME, {}));
    QVERIFY(name);
    QTRY_COMPARE_WITH_TIMEOUT(name->text(), QStringLiteral("Camera %1").arg(camId), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsRefreshing(), kWaitMs);
    // Filling the fields must not count as an edit. If it did, the page would already be changed
    // before the name is set, and the save below would not prove that the edit was noticed.
    QVERIFY(!editor->GetBasicTabGroup()->IsDirty());

    name->setText(QStringLiteral("Gate north"));
    // The spy has to be connected before the click, or a signal sent early would be missed and the
    // wait would run out.
    QSignalSpy saved(editor->GetBasicTabGroup(), &BasicTabGroup::SigSaved);
    editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, kWaitMs);
    // The signal's first argument says whether the save succeeded and the second carries the error
    // text, which is printed if it did not.
    QVERIFY2(saved.at(0).at(0).toBool(), qPrintable(saved.at(0).at(1).toString()));
    // The row is looked up again instead of using the index from above, which a refresh of the
    // list may have made invalid.
    QTRY_COMPARE_WITH_TIMEOUT(Row(camId).data(CAM_ROLE_NAME).toString(), QStringLiteral("Gate north"), kWaitMs);
    // After a save the editor loads the record again. The name is compared after that, so it is
    // the server's value that is checked and not the text typed in.
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsRefreshing() && !editor->IsMasking(), kWaitMs);
    QCOMPARE(name->text(), QStringLiteral("Gate north"));
    editor->close();
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), kWaitMs);
}

void tst_CamListCommandsSim::sortChoicesExchanged()
{
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    // The positions matter to the checks: 0 is the name, 2 the creation time, 3 ascending and 4
    // descending. The sort key and the direction are ticked independently, so two entries are
    // ticked at a time.
    const QList<BorvTickButton *> sorts = m_app->GetSortItems();
    // The first reply named "id,asc": creation time and ascending are ticked.
    QVERIFY(sorts.at(2)->isChecked() && sorts.at(3)->isChecked());
    QVERIFY(!sorts.at(0)->isChecked() && !sorts.at(4)->isChecked());

    // The count is taken before three calls of which one changes anything. Creation time and
    // ascending are already current, so exactly one more request must appear, with the new key and
    // the unchanged direction: "name,asc".
    int lists = Requests("List").size();
    m_app->SlotAddOrderSort();  // already current: nothing is asked
    m_app->SlotSortAscending();
    m_app->SlotNameSort();
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() == lists + 1 && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QCOMPARE(Requests("List").last()["params"]["sortInfo"].asString(), std::string("name,asc"));
    // The reply confirmed it: sorted by name, the menus ticked without another request.
    QCOMPARE(m_app->GetSortType(), int(CAM_ROLE_NAME_KEY));
    QCOMPARE(m_app->GetModel()->index(0, 0).data(CAM_ROLE_NAME).toString(), QStringLiteral("Archive Shelf"));
    QCOMPARE(m_app->GetModel()->index(kAllCameras - 1, 0).data(CAM_ROLE_NAME).toString(), QStringLiteral("Yard"));
    // The tick has moved from creation time to name, and ascending kept its own. Setting ticks
    // from the reply must not trigger the slots again, as that would send a further request.
    QVERIFY(sorts.at(0)->isChecked() && !sorts.at(2)->isChecked() && sorts.at(3)->isChecked());
    lists = Requests("List").size();
    m_app->SlotSortDescending();
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() == lists + 1 && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QCOMPARE(Requests("List").last()["params"]["sortInfo"].asString(), std::string("name,desc"));
    // Waits for the first row, because the finished request and the new order of the rows need not
    // coincide. Yard was last in ascending order and is now first.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->GetModel()->index(0, 0).data(CAM_ROLE_NAME).toString(), QStringLiteral("Yard"), kWaitMs);
    QVERIFY(sorts.at(4)->isChecked() && !sorts.at(3)->isChecked());
}

// Both accounts see an empty list; what differs is whether the hint offers a link for adding a
// camera or merely states that there are none.
void tst_CamListCommandsSim::emptyHint_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("link");
    QTest::newRow("may add cameras") << "admin" << true;
    QTest::newRow("without operation 18") << "no-camera-add" << false;
}

void tst_CamListCommandsSim::emptyHint()
{
    QFETCH(QString, account);
    QFETCH(bool, link);
    // Relies on the fixture's ids running from 1 to 19 without a gap: each deletion must be
    // accepted, and Open(0) later needs the list to be really empty.
    for (int camId = 1; camId <= kAllCameras; ++camId) {
        Json::Value body(Json::objectValue);
        body["delete"] = camId;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/change"), body)["success"].asBool());
    }
    QVERIFY(SignIn(account));
    QVERIFY(Open(0));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->IsShowingEmptyHint(), kWaitMs);
    const QString text = m_app->GetEmptyHint()->GetText();
    if (!link) {
        QCOMPARE(text, QStringLiteral("No IP cameras available."));
        return;
    }
    // The link's target is a name that the window interprets, not a page. The check on it and the
    // signal emitted below have to use the same name.
    QVERIFY(text.contains(QStringLiteral("href=\"#CAM_ADD\"")));
    QVERIFY(text.contains(QStringLiteral("cameras to safeguard your environment")));
    // Stands for a click on the link. The wizard must then be on screen, not merely created, so
    // all widgets are searched for a visible one.
    emit m_app->GetEmptyHint()->SigLinkActivated(QStringLiteral("#CAM_ADD"));
    bool shown = false;
    for (QWidget *top : QApplication::allWidgets())
        shown = shown || (qobject_cast<CameraAddWizard *>(top) && top->isVisible());
    QVERIFY(shown);
}

void tst_CamListCommandsSim::streamPathForManagers_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("opens");
    QTest::newRow("administrator") << "admin" << true;
    // Reached while the command is disabled for the user, the slot still opens nothing.
    QTest::newRow("viewer") << "viewer" << false;
}

void tst_CamListCommandsSim::streamPathForManagers()
{
    QFETCH(QString, account);
    QFETCH(bool, opens);
    QVERIFY(SignIn(account));
    QVERIFY(Open());
    Select({1});
    m_app->SlotStreamPath();
    // Gives a window that is opened through the event queue the chance to appear, so that the
    // viewer's expected 0 is not just a check made too early.
    QCoreApplication::processEvents();
    const QList<CamListStreamPathWin *> windows = VisibleWidgets<CamListStreamPathWin>();
    QCOMPARE(windows.size(), opens ? 1 : 0);
    if (!opens)
        return;
    QPointer<CamListStreamPathWin> window = windows.first();
    QCOMPARE(window->GetCamId(), 1);
    QCOMPARE(window->GetHeader()->GetTitle(), QStringLiteral("Stream Path - Lobby"));
    // The second of the modal pair is the window that is blocked, here the camera list from which
    // the path was asked for.
    QCOMPARE(window->GetModalWinPair().second, static_cast<BorvBaseWindow *>(m_app.data()));
    // The mask lies over the window while it loads; Cancel is clicked after it has gone, as a user
    // would.
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking(), kWaitMs);
    window->GetButton(BOTTOM_BTN_CANCEL)->click();
    // The window destroys itself when cancelled. A window that merely hid would keep the guarded
    // pointer set and fail here.
    QTRY_VERIFY(window.isNull());
}

void tst_CamListCommandsSim::manualSelect()
{
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    // On a central-management host a camera is found by its recording server.
    m_app->ManualSelect(5, 12, QStringLiteral("Ambrel"));
    // The server, not the camera, decides the category: server 5 has two cameras, 11 and 12, so
    // two rows are expected. All three conditions are awaited together, since the category changes
    // before its rows are loaded.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetCategoryKey() == QLatin1String("server") && RowCount() == 2 &&
                                 !m_app->GetCategory()->IsLoading(),
                             kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_app->GetCurrentView()->currentIndex().data(CAM_ROLE_ID).toInt(), 12, kWaitMs);
    QVERIFY(m_app->GetCategoryItems().at(4)->isChecked());
    // Another camera of the same server, no filter: selected without a request.
    const int lists = Requests("List").size();
    m_app->ManualSelect(5, 11, QStringLiteral("Korvix"));
    // Read without a wait, which is the point: camera 11 is already among the rows loaded for
    // server 5, so the selection must happen within the call. The count of list requests then
    // confirms that nothing was fetched.
    QCOMPARE(m_app->GetCurrentView()->currentIndex().data(CAM_ROLE_ID).toInt(), 11);
    // The new camera replaces the one selected before; 12 must not stay selected beside 11.
    QCOMPARE(m_app->GetListView()->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(Requests("List").size(), lists);
}

void tst_CamListCommandsSim::serverEntryOrder()
{
    QVERIFY(SignIn(QStringLiteral("admin")));
    // Servers 3 "Lobby NVR", 5 "Warehouse NVR", 8 unknown to the list (no name).
    std::vector<std::string> keys{"5", "3", "0", "-1"};
    // The two special keys come first, in the order "-1", "0", and the servers follow by name, not
    // by number: "Lobby NVR" of server 3 is before "Warehouse NVR" of server 5.
    std::stable_sort(keys.begin(), keys.end(), CategoryCompareByServerName);
    QCOMPARE(keys, (std::vector<std::string>{"-1", "0", "3", "5"}));
    // A comparison for the standard sorts must give false for equal keys. If it said true, the
    // sort's behaviour would be undefined, and the special keys are handled apart from the names,
    // where this is easily lost.
    QVERIFY(!CategoryCompareByServerName("0", "0"));
    QVERIFY(!CategoryCompareByServerName("-1", "-1"));
    QVERIFY(CategoryCompareByServerName("0", "3"));
}

void tst_CamListCommandsSim::thumbnailViewSelectsFirst()
{
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    // Starts from an empty selection in the icon view, so that the row found current after the
    // switch is the one the switch chose.
    m_app->GetThumbnailView()->clearSelection();
    m_app->SlotViewModeToggled(1);
    QCOMPARE(m_app->GetCurrentView(), static_cast<QAbstractItemView *>(m_app->GetThumbnailView()));
    QVERIFY(m_app->GetViewItems().at(1)->isChecked() && !m_app->GetViewItems().at(0)->isChecked());
    QCOMPARE(m_app->GetThumbnailView()->currentIndex().row(), 0);
    // The shortcut creator has to follow the view on screen, as it makes its records from that
    // view's selection.
    QCOMPARE(m_app->GetShortcutCreator()->GetAbstractItemView(), m_app->GetCurrentView());
    m_app->SlotViewModeToggled(0);
    QCOMPARE(m_app->GetCurrentView(), static_cast<QAbstractItemView *>(m_app->GetListView()));
}

// Two windows go through the same steps, one with its icon view made with it, the other with the
// view made when first shown (or asked for at the end): the view shows the same rows, selection
// and context menu, the other commands the same states.
void tst_CamListCommandsSim::iconViewMadeLateMatchesOneMadeAtOnce_data()
{
    // The column chosen lists the cameras selected in the list view, and views the modes switched
    // to afterwards, 1 for icons and 0 for the list. With no modes, the icon view is first made by
    // the getter when the record is taken.
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QList<int>>("views");
    QTest::newRow("shown after the load") << QList<int>() << QList<int>{1};
    QTest::newRow("a phone chosen in the list, the view asked for") << QList<int>{8} << QList<int>();
    QTest::newRow("a phone chosen, then shown") << QList<int>{8} << QList<int>{1};
    QTest::newRow("two cameras chosen, shown and back") << QList<int>{1, 2} << QList<int>{1, 0};
}

// Run 0 has the icon view from the start, run 1 gets it late. Each run writes what it sees as
// lines of text, and the two lists must be equal, so a difference shows up as the first line that
// does not match.
void tst_CamListCommandsSim::iconViewMadeLateMatchesOneMadeAtOnce()
{
    QFETCH(QList<int>, chosen);
    QFETCH(QList<int>, views);
    QVERIFY(SignIn(QStringLiteral("admin")));
    QStringList seen[2];
    for (int run = 0; run < 2; ++run) {
        const bool atOnce = run == 0;
        QVERIFY(Open(kAllCameras, atOnce));
        // Guards the comparison itself: if the window made its view at once in both runs, the
        // records would agree and prove nothing.
        QCOMPARE(m_app->HasThumbnailView(), atOnce);
        // The qualified name calls QWidget's own show() in place of one the window's class may
        // declare. The window has to be really shown, as isVisible() is part of the record.
        m_app->QWidget::show();
        if (!chosen.isEmpty())
            Select(chosen);
        for (int view : views)
            m_app->SlotViewModeToggled(view);
        // In the late run this makes the view if no step has done so yet, and it must then take
        // over the list's rows and selection, not start empty.
        BorvThumbnailView *icons = m_app->GetThumbnailView();
        QStringList &record = seen[run];
        record << QStringLiteral("icon view current %1, shown %2")
                      .arg(m_app->GetCurrentView() == icons)
                      .arg(icons->isVisible());
        record << QStringLiteral("current row %1").arg(icons->currentIndex().row());
        for (const QModelIndex &index : icons->selectionModel()->selectedIndexes())
            record << QStringLiteral("selected %1").arg(index.data(CAM_ROLE_ID).toInt());
        BorvContextMenu *menu = icons->GetContextMenu();
        QVERIFY(menu);
        // Entries are looked up by the id of their text. A missing one is recorded as such and
        // does not end the test, so the comparison names the entry that one of the runs lacks.
        for (StrTable::StringID id : {StrTable::vtry_common_common_edit, StrTable::vtry_common_common_enable,
                                      StrTable::vtry_common_common_disable, StrTable::vtry_common_common_delete,
                                      StrTable::camera_batch_batch_edit, StrTable::rtsp_get_stream_path,
                                      StrTable::desktop_add_desktop_shortcut}) {
            auto *entry = qobject_cast<QAbstractButton *>(menu->GetWidgetByStrId(id));
            record << (entry ? entry->text() : QStringLiteral("no entry %1").arg(int(id)));
        }
        record << m_app->GetDeleteButton()->text();
        record << QStringLiteral("view items %1 %2")
                      .arg(m_app->GetViewItems().at(0)->isChecked())
                      .arg(m_app->GetViewItems().at(1)->isChecked());
        record << QStringLiteral("shortcuts on the icon view %1")
                      .arg(m_app->GetShortcutCreator()->GetAbstractItemView() == icons);
        record << QStringLiteral("rows %1").arg(icons->model()->rowCount());
        // Deletion is deferred, so its events are sent explicitly and the guarded pointer is
        // awaited. The second run must not find the first window still alive.
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app, kWaitMs);
    }
    QCOMPARE(seen[1], seen[0]);
}

// Two windows of a list whose cameras are all gone, one with its empty hint made with it, the
// other with the hint made when the empty list shows it: the same text and link, also when the
// user's operations change between the window's making and the first load.
void tst_CamListCommandsSim::emptyHintMadeLateMatchesOneMadeAtOnce_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("addTakenAway");
    QTest::newRow("administrator") << "admin" << false;
    QTest::newRow("viewer") << "viewer" << false;
    QTest::newRow("administrator, adding taken away before the load") << "admin" << true;
}

void tst_CamListCommandsSim::emptyHintMadeLateMatchesOneMadeAtOnce()
{
    QFETCH(QString, account);
    QFETCH(bool, addTakenAway);
    for (int camId = 1; camId <= kAllCameras; ++camId) {
        Json::Value body(Json::objectValue);
        body["delete"] = camId;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/change"), body)["success"].asBool());
    }
    QVERIFY(SignIn(account));
    // The user's operations are a string with one character for each operation, found by position.
    // The length is checked because the test writes to the position of the right to add cameras,
    // which has to lie within the string.
    const QString operations = GlobalStore::GetSession()->GetStrData(QStringLiteral("INA_OPER"), QString());
    QVERIFY(operations.size() > int(Privilege::PRIV_OPER_ADD_DEL_CAMERA));
    QStringList seen[2];
    for (int run = 0; run < 2; ++run) {
        const bool atOnce = run == 0;
        // Run 0 may have taken the right away, so each run starts from the operations as signed
        // in.
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
        m_app = qobject_cast<CamListWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
        QVERIFY(m_app);
        if (atOnce)
            m_app->GetEmptyHint();
        QCOMPARE(m_app->HasEmptyHint(), atOnce);
        // The change falls between the creation of the window and its first load. A hint made
        // early could have kept the old right, and a late one sees the new; both must give the
        // same text and link.
        if (addTakenAway) {
            QString fewer = operations;
            fewer[int(Privilege::PRIV_OPER_ADD_DEL_CAMERA)] = QLatin1Char('1');
            GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), fewer);
        }
        m_app->Activate();
        m_app->QWidget::show();
        QTRY_VERIFY_WITH_TIMEOUT(m_app->IsShowingEmptyHint() && !m_app->GetCategory()->IsLoading(), kWaitMs);
        BorvHintPanel *hint = m_app->GetEmptyHint();
        QStringList &record = seen[run];
        record << hint->GetText() << QStringLiteral("shown %1").arg(hint->isVisible());
        // Emitted also when the hint offers no link, so the record shows what the window does with
        // the request itself, counted as wizards opened.
        emit hint->SigLinkActivated(QStringLiteral("#CAM_ADD"));
        int shown = 0;
        for (QWidget *top : QApplication::allWidgets()) {
            if (qobject_cast<CameraAddWizard *>(top) && top->isVisible()) {
                ++shown;
                top->close();
            }
        }
        record << QStringLiteral("wizards %1").arg(shown);
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app, kWaitMs);
        // A closed wizard can live on hidden. It is deleted here so that the second run counts its
        // own wizards and starts from the same state as the first.
        for (QWidget *top : QApplication::allWidgets()) {
            if (qobject_cast<CameraAddWizard *>(top))
                top->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
    QCOMPARE(seen[1], seen[0]);
}

// The last two columns state which entries of the configuration menu must be usable. They guard
// against two runs that agree with each other and are both wrong.
void tst_CamListCommandsSim::toolMenusMadeLateMatchOnesMadeAtOnce_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("allDeleted");
    QTest::addColumn<bool>("addTakenAway");
    QTest::addColumn<bool>("exportEnabled");
    QTest::addColumn<bool>("importEnabled");
    QTest::newRow("administrator") << "admin" << false << false << true << true;
    QTest::newRow("viewer") << "viewer" << false << false << false << false;
    QTest::newRow("administrator, every camera deleted: nothing to export") << "admin" << true << false << false << true;
    // The list's load asks for the right again; the import entry keeps the one of the opening.
    QTest::newRow("administrator, adding taken away after opening") << "admin" << false << true << false << true;
}

// The add and configuration menus' entries are made with their menus: after the same load the
// menus list the entries, enabled as in menus made with the window (the right to add as it
// was when the window opened, the export as the list left it).
void tst_CamListCommandsSim::toolMenusMadeLateMatchOnesMadeAtOnce()
{
    QFETCH(QString, account);
    QFETCH(bool, allDeleted);
    QFETCH(bool, addTakenAway);
    QFETCH(bool, exportEnabled);
    QFETCH(bool, importEnabled);
    if (allDeleted) {
        for (int camId = 1; camId <= kAllCameras; ++camId) {
            Json::Value body(Json::objectValue);
            body["delete"] = camId;
            QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/change"), body)["success"].asBool());
        }
    }
    QVERIFY(SignIn(account));
    const QString operations = GlobalStore::GetSession()->GetStrData(QStringLiteral("INA_OPER"), QString());
    QVERIFY(operations.size() > int(Privilege::PRIV_OPER_ADD_DEL_CAMERA));
    // Turns a menu into lines of text, one for each entry, with its wording, state and whether it
    // is hidden. The list of buttons can hold null in place of an entry, which becomes a line "--"
    // and is not dereferenced.
    const auto rows = [](BorvMenuButton *button) {
        QStringList out;
        for (QPushButton *row : button->GetMenu()->GetButtons()) {
            out << (row ? QStringLiteral("%1 enabled %2%3")
                              .arg(row->text())
                              .arg(row->isEnabled())
                              .arg(row->isHidden() ? QStringLiteral(" hidden") : QString())
                        : QStringLiteral("--"));
        }
        return out;
    };
    QStringList seen[2];
    for (int run = 0; run < 2; ++run) {
        const bool atOnce = run == 0;
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
        m_app = qobject_cast<CamListWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
        QVERIFY(m_app);
        // Asking for the menus is what makes their entries. In run 0 this happens before the
        // rights change and before the load; in run 1 the menus are first made when the record is
        // taken.
        if (atOnce) {
            m_app->GetAddButton()->GetMenu();
            m_app->GetConfigButton()->GetMenu();
        }
        if (addTakenAway) {
            QString fewer = operations;
            fewer[int(Privilege::PRIV_OPER_ADD_DEL_CAMERA)] = QLatin1Char('1');
            GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), fewer);
        }
        m_app->Activate();
        m_app->QWidget::show();
        const int listed = allDeleted ? 0 : kAllCameras;
        // The store is awaited as well as the category, since the export entry depends on what the
        // finished load left behind; with no cameras listed it must be off.
        QTRY_VERIFY_WITH_TIMEOUT(RowCount() == listed && !m_app->GetCategory()->IsLoading() &&
                                     !m_app->GetStore()->IsLoading(),
                                 kWaitMs);
        QStringList &record = seen[run];
        record << QStringLiteral("add button enabled %1").arg(m_app->GetAddButton()->isEnabled());
        record << rows(m_app->GetAddButton());
        record << QStringLiteral("configuration button enabled %1").arg(m_app->GetConfigButton()->isEnabled());
        record << rows(m_app->GetConfigButton());
        record << QStringLiteral("export entry enabled %1").arg(m_app->GetExportItem()->isEnabled());
        const QList<QPushButton *> entries = m_app->GetConfigButton()->GetMenu()->GetButtons();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0), m_app->GetExportItem());
        QCOMPARE(entries.at(0)->isEnabled(), exportEnabled);
        QCOMPARE(entries.at(1)->isEnabled(), importEnabled);
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
    QCOMPARE(seen[1], seen[0]);
    // One line for the add button, two for its entries, one for the configuration button, two for
    // its entries and one for the export entry make 7. The count keeps two equally short records
    // from passing as a match.
    QCOMPARE(seen[0].size(), 7);
}

// The selections are made in turn, with the ids of each joined by commas. "1,2" selects two
// cameras and an empty string selects none.
void tst_CamListCommandsSim::editAndEnableMenusMadeLate_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("selections");
    QTest::newRow("administrator, loaded") << "admin" << QStringList();
    QTest::newRow("administrator, an enabled camera") << "admin" << QStringList{"1"};
    QTest::newRow("administrator, a disabled camera, then two") << "admin" << QStringList{"3", "1,2"};
    QTest::newRow("administrator, a phone, then a camera") << "admin" << QStringList{"8", "1"};
    QTest::newRow("administrator, two cameras, then none") << "admin" << QStringList{"1,3", ""};
    QTest::newRow("viewer, a camera") << "viewer" << QStringList{"1"};
}

// The edit and enable menus' entries are made with their menus, when first opened or asked
// for: after the same selections the menus word, enable and size their entries, and the list's
// context menu enables its entries, as with entries made with the window.
void tst_CamListCommandsSim::editAndEnableMenusMadeLate()
{
    QFETCH(QString, account);
    QFETCH(QStringList, selections);
    QVERIFY(SignIn(account));
    QStringList seen[2];
    for (int run = 0; run < 2; ++run) {
        const bool atOnce = run == 0;
        m_app = qobject_cast<CamListWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
        QVERIFY(m_app);
        // Asking for one entry of each menu is enough to make them before the load; the late run
        // leaves this to the menus themselves.
        if (atOnce) {
            QVERIFY(m_app->GetEditItem());
            QVERIFY(m_app->GetEnableItem());
        }
        m_app->Activate();
        m_app->QWidget::show();
        QTRY_VERIFY_WITH_TIMEOUT(RowCount() == kAllCameras && !m_app->GetCategory()->IsLoading() &&
                                     !m_app->GetStore()->IsLoading(),
                                 kWaitMs);
        for (const QString &selection : selections) {
            QList<int> ids;
            // Empty parts are skipped, so "" gives an empty list and clears the selection. Without
            // that, it would become the id 0.
            for (const QString &id : selection.split(QLatin1Char(','), Qt::SkipEmptyParts))
                ids << id.toInt();
            Select(ids);
        }
        QStringList &record = seen[run];
        // Only the late run can add this line, so entries made too early make the two records
        // differ and the test fails with a message that says why.
        if (!atOnce && m_app->AreEditEntriesMade())
            record << QStringLiteral("entries made before their menu opened");
        BorvContextMenu *context = m_app->GetListView()->GetContextMenu();
        QVERIFY(context);
        // Brings the context menu's entries to the state they have when it opens, without showing
        // the menu on screen.
        context->UpdateActions();
        for (BorvAction *action : context->GetItemColumn()->findChildren<BorvAction *>())
            record << QStringLiteral("context entry %1 shown %2 enabled %3")
                          .arg(action->GetText())
                          .arg(action->IsShownOnOpen())
                          .arg(action->isEnabled());
        for (BorvMenuButton *menu : {m_app->GetEditButton(), m_app->GetEnableButton()}) {
            record << QStringLiteral("%1 enabled %2").arg(menu->text()).arg(menu->isEnabled());
            // A click on a disabled button does nothing, so for the viewer the menu may stay
            // closed and the block with the picture is passed over.
            menu->click();
            // Layout changes are posted as events. They are handled before the menu is measured,
            // or its size could still be the one from before the entries were filled.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // A disabled button opens nothing; the entries of an open menu are drawn as the user sees them.
            BorvMenu *opened = menu->GetMenu();
            for (QPushButton *row : opened->GetButtons())
                record << QStringLiteral("  %1 enabled %2").arg(row->text()).arg(row->isEnabled());
            if (opened->isVisible()) {
                // The pixels are reduced to a hash, so that a whole picture fits in one line of
                // the record. The size is written beside it, which tells a changed layout from a
                // changed drawing.
                const QImage picture = opened->grab().toImage();
                record << QStringLiteral("  open %1x%2 %3")
                              .arg(picture.width())
                              .arg(picture.height())
                              .arg(QString::fromLatin1(
                                  QCryptographicHash::hash(
                                      QByteArray(reinterpret_cast<const char *>(picture.constBits()),
                                                 int(picture.sizeInBytes())),
                                      QCryptographicHash::Md5)
                                      .toHex()));
            }
            // Closes the menu before the next button is clicked, so that the two do not influence
            // each other.
            opened->SlotHide();
        }
        // The list is in menu order, two entries for each menu: mid(0, 2) are those of the edit
        // menu and mid(2, 2) those of the enable menu. Comparing pointers shows that the getters
        // return the very entries the menus list, not second copies.
        const QList<QPushButton *> rows{m_app->GetEditItem(), m_app->GetEditBatchItem(),
                                        m_app->GetEnableItem(), m_app->GetDisableItem()};
        record << QStringLiteral("entries listed %1")
                      .arg(m_app->GetEditButton()->GetMenu()->GetButtons() == rows.mid(0, 2) &&
                           m_app->GetEnableButton()->GetMenu()->GetButtons() == rows.mid(2, 2));
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app, kWaitMs);
    }
    QCOMPARE(seen[1], seen[0]);
    // Seven lines come from the two buttons, their four entries and the closing line. Asking for
    // more than 8 makes sure that the context menu or the opened menus were recorded too. The last
    // line is checked on its own, because two runs that both failed it would still be equal.
    QVERIFY(seen[0].size() > 8);
    QCOMPARE(seen[0].last(), QStringLiteral("entries listed 1"));
}

void tst_CamListCommandsSim::applicationsTab()
{
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    Select({2});  // a normal PTZ camera
    CamAppIcon *ptz = m_app->GetAppIcon(CamListRules::APP_ICON_PTZ);
    // isHidden() asks whether the icon itself was hidden, so the answer does not depend on whether
    // the tab around it is on screen.
    QVERIFY(!ptz->isHidden() && ptz->isEnabled());
    QVERIFY(m_app->GetAppIcon(CamListRules::APP_ICON_INTERCOM)->isHidden());
    QVERIFY(m_app->GetAppIcon(CamListRules::APP_ICON_IO_PORT)->isHidden());  // no inputs or outputs
    ptz->click();
    PtzAppMain *ptzWindow = PtzAppMain::GetPtzApp(2);
    QVERIFY(ptzWindow);
    QCOMPARE(ptzWindow->GetCamName(), QStringLiteral("Parking Lot"));
    // It has an audio output: two-way audio opens its window, once per camera.
    CamAppIcon *talk = m_app->GetAppIcon(CamListRules::APP_ICON_TWO_WAY_AUDIO);
    QVERIFY(!talk->isHidden() && talk->isEnabled());
    talk->click();
    AudioApp *audio = AudioApp::GetAudioApp(2);
    QVERIFY(audio);
    QCOMPARE(audio->GetAppTitle(), QStringLiteral("Two Way Audio - Parking Lot"));
    // The second click must find the window of camera 2 and raise it; the list of open windows
    // stays at one.
    talk->click();
    QCOMPARE(AudioApp::GetAudioAppList().size(), 1);
    // The window is closed before the next camera is tried, so that the later counts of windows
    // start clean.
    audio->SlotClose();

    Select({9});  // the intercom
    CamAppIcon *intercom = m_app->GetAppIcon(CamListRules::APP_ICON_INTERCOM);
    QVERIFY(!intercom->isHidden() && intercom->isEnabled());
    intercom->click();
    // One window per server and camera: a second click raises it.
    QCOMPARE(IntercomApp::GetIntercomAppList().size(), 1);
    IntercomApp *log = IntercomApp::GetIntercomAppList().first();
    QCOMPARE(log->GetCamId(), 9);
    QCOMPARE(log->GetAppTitle(), QStringLiteral("Intercom Access Log - Front Intercom"));
    intercom->click();
    QCOMPARE(IntercomApp::GetIntercomAppList().size(), 1);
    log->SlotClose();
    // It has inputs and outputs: I/O Port opens its window, once per camera.
    CamAppIcon *io = m_app->GetAppIcon(CamListRules::APP_ICON_IO_PORT);
    QVERIFY(!io->isHidden() && io->isEnabled());
    io->click();
    CamDigitalIoApp *ports = CamDigitalIoApp::GetIoApp(9);
    QVERIFY(ports);
    QCOMPARE(ports->GetAppTitle(), QStringLiteral("I/O Port - Front Intercom"));
    io->click();
    QCOMPARE(CamDigitalIoApp::GetIoAppList().size(), 1);
    ports->SlotClose();

    Select({4});  // camera 1001 of recording server 3, disconnected: analytics veiled
    CamAppIcon *analytics = m_app->GetAppIcon(CamListRules::APP_ICON_ANALYTICS);
    // Shown but disabled, in contrast to the hidden icons: the camera has the feature and cannot
    // use it while disconnected, and the tooltip still names it.
    QVERIFY(!analytics->isHidden() && !analytics->isEnabled());
    QCOMPARE(analytics->toolTip(), QStringLiteral("<a>Live View Analytics</a>"));

    // The applications work on one camera, so with two selected each icon is hidden, including
    // those that camera 2 alone would offer.
    Select({1, 2});
    for (int icon = 0; icon < CamListRules::APP_ICON_COUNT; ++icon)
        QVERIFY(m_app->GetAppIcon(icon)->isHidden());
}

// The rows cover the moments at which the icons are first needed: at the first selection, after
// one that offers nothing, or not at all. The last row also goes back to the hint after icons were
// shown.
void tst_CamListCommandsSim::applicationsTabIconsMadeLate_data()
{
    // Selections made in turn after the list has loaded.
    QTest::addColumn<QList<QList<int>>>("selections");
    QTest::newRow("PTZ camera with audio") << QList<QList<int>>{{2}};
    QTest::newRow("intercom with inputs") << QList<QList<int>>{{9}};
    QTest::newRow("disconnected, analytics veiled") << QList<QList<int>>{{4}};
    QTest::newRow("two cameras") << QList<QList<int>>{{1, 2}};
    QTest::newRow("nothing selected, then an intercom") << QList<QList<int>>{{}, {9}};
    QTest::newRow("two cameras, then a PTZ camera, then none") << QList<QList<int>>{{1, 2}, {2}, {}};
}

// The applications tab's scroll view and icons are made when a selection first offers an app:
// after the same selections the tab shows the page (the no-items hint or the icons) and the
// pixels that a tab made with the window shows, and its icons read and sit as those.
void tst_CamListCommandsSim::applicationsTabIconsMadeLate()
{
    QFETCH(QList<QList<int>>, selections);
    QVERIFY(SignIn(QStringLiteral("admin")));
    QList<QImage> pictures[2];
    // Opens one window, walks through the selections and returns the record. QVERIFY cannot be
    // used here, because it returns without a value; a failed step returns early instead, and the
    // missing lines are caught by the size check on the caller's side.
    const auto shown = [this, &selections, &pictures](bool madeFirst) {
        QStringList out;
        m_app = qobject_cast<CamListWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
        if (!m_app)
            return out;
        // Written before the icons are asked for, so it tells whether the window made them by
        // itself. It is the one line left out of the comparison.
        out << QStringLiteral("made with the window: %1").arg(m_app->HasAppIcons());
        if (madeFirst)
            m_app->GetAppIcon(0);
        // A fixed size before the window is shown, so that the pictures of the two runs have the
        // same dimensions and can be compared pixel by pixel.
        m_app->resize(1100, 700);
        m_app->QWidget::show();
        m_app->Activate();
        if (!QTest::qWaitFor([this] { return RowCount() == kAllCameras && !m_app->GetCategory()->IsLoading(); },
                             kWaitMs))
            return out;
        BorvCategoryTabPanel *tab = m_app->GetCategoryPage()->GetTabPanel();
        // Records one moment of the tab: the class of the page on top, its size and a picture. The
        // class name tells the hint from the icons, which the picture alone would not explain when
        // a comparison fails.
        const auto page = [tab, &out, &pictures, madeFirst](const QString &step) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto *stack = qobject_cast<QStackedWidget *>(tab->currentWidget());
            QWidget *current = stack ? stack->currentWidget() : nullptr;
            out << QStringLiteral("%1: tab %2 shows %3 at %4x%5")
                       .arg(step)
                       .arg(tab->isVisible())
                       .arg(current ? QLatin1String(current->metaObject()->className()) : QLatin1String("nothing"))
                       .arg(current ? current->width() : -1)
                       .arg(current ? current->height() : -1);
            pictures[madeFirst ? 0 : 1] << tab->grab().toImage();
        };
        page(QStringLiteral("loaded"));
        for (const QList<int> &cameras : selections) {
            Select(cameras);
            page(QStringLiteral("selected %1").arg(cameras.size()));
        }
        // Comes after the last picture, because GetAppIcon() makes the icons if no selection has.
        // Placed earlier, it would turn the late run into an early one.
        for (int icon = 0; icon < CamListRules::APP_ICON_COUNT; ++icon) {
            CamAppIcon *app = m_app->GetAppIcon(icon);
            // The position is taken relative to the window, so that it also covers shifts of the
            // panels around the icon, which its position in its own parent would not show.
            const QRect place(app->mapTo(m_app, QPoint(0, 0)), app->size());
            out << QStringLiteral("%1 %2 %3 %4 %5,%6 %7x%8")
                       .arg(icon)
                       .arg(app->isVisible())
                       .arg(app->isEnabled())
                       .arg(app->toolTip())
                       .arg(place.x())
                       .arg(place.y())
                       .arg(place.width())
                       .arg(place.height());
        }
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return out;
    };
    // One line for how the icons were made, one after the load, one for each selection and one for
    // each icon. With two selections that is 4 plus the number of icons.
    const int lines = 1 + 1 + selections.size() + CamListRules::APP_ICON_COUNT;
    const QStringList first = shown(true);
    QCOMPARE(first.size(), lines);
    const QStringList late = shown(false);
    QCOMPARE(late.size(), lines);
    QCOMPARE(late.first(), QStringLiteral("made with the window: 0"));
    QCOMPARE(late.mid(1), first.mid(1));
    // The counts must agree before the loop, which reads both lists by the same position. Each run
    // takes one picture after the load and one after each selection.
    QCOMPARE(pictures[1].size(), pictures[0].size());
    for (int i = 0; i < pictures[0].size(); ++i)
        QVERIFY2(pictures[1].at(i) == pictures[0].at(i), qPrintable(QStringLiteral("tab picture %1 differs").arg(i)));
}

// A preview can fail to open in two ways. For the disabled camera nothing happens at all, while
// the viewer is told the reason; the column message keeps the two apart.
void tst_CamListCommandsSim::preview_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("camId");
    QTest::addColumn<int>("itemType");  // -1: no preview
    QTest::addColumn<bool>("message");
    QTest::newRow("normal camera") << "admin" << 1 << 0 << false;
    QTest::newRow("intercom") << "admin" << 9 << 6 << false;
    QTest::newRow("disabled camera: nothing") << "admin" << 3 << -1 << false;
    QTest::newRow("viewer without the live-view bit") << "viewer" << 1 << -1 << true;
}

void tst_CamListCommandsSim::preview()
{
    QFETCH(QString, account);
    QFETCH(int, camId);
    QFETCH(int, itemType);
    QFETCH(bool, message);
    QVERIFY(SignIn(account));
    QVERIFY(Open());
    QTRY_VERIFY_WITH_TIMEOUT(Row(camId).isValid(), kWaitMs);
    // The slot gets the row's index directly and needs no selection. The list of players is read
    // straight afterwards, so the preview must be created within the call.
    m_app->SlotPlayPreview(Row(camId));
    const QList<PreviewPlayerWidget *> previews = PreviewPlayerWidget::GetPreviewerList(PREVIEW_PLAYER_DEFAULT);
    if (itemType < 0) {
        QVERIFY(previews.isEmpty());
    } else {
        QCOMPARE(previews.size(), 1);
        QCOMPARE(int(previews.first()->GetParam().type), itemType);
        QCOMPARE(previews.first()->GetParam().camIdOnHost, camId);
        // Closed within the test, as the list of players is shared by the whole program and the
        // next row expects to find it empty or with its own player alone.
        previews.first()->SlotClose();
    }
    if (message) {
        QCOMPARE(Boxes().size(), 1);
        QVERIFY(BoxText(Boxes().first()).startsWith(QStringLiteral("You do not have the privilege")));
    } else {
        QVERIFY(Boxes().isEmpty());
    }
}

// One row succeeds and three are refused, each for a different reason. The scripted row uses
// camera 12, which exists, so the refusal can come just from the failed check.
void tst_CamListCommandsSim::shortcutLaunches_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("script");  // a scripted answer of "CheckCamValid", or none
    QTest::addColumn<QString>("message");  // the box shown, or none when the camera is selected
    QTest::newRow("the camera exists") << "admin" << 12 << "" << "";
    QTest::newRow("a deleted camera") << "admin" << 6 << "" << "The item this shortcut refers to no longer exists.";
    QTest::newRow("hidden from the user")
        << "viewer" << 13 << "" << "You have insufficient privileges to launch this shortcut. Please contact the administrator.";
    QTest::newRow("the check fails")
        << "admin" << 12 << R"({"success": false, "error": {"code": 117}})" << "The item this shortcut refers to no longer exists.";
}

void tst_CamListCommandsSim::shortcutLaunches()
{
    QFETCH(QString, account);
    QFETCH(int, camId);
    QFETCH(QString, script);
    QFETCH(QString, message);
    QVERIFY(SignIn(account));
    QVERIFY(Open());
    if (!script.isEmpty()) {
        Json::Value entry = ParseJsonOk(R"({"match": {"api": "BORV.Vantory.Camera", "method": "CheckCamValid"}})");
        entry["reply"] = ParseJsonOk(script.toUtf8().constData());
        QVERIFY(m_sim.Script(entry));
    }
    // The record as the creator made it on this central-management host, camera 12 of server 5.
    Json::Value record = ParseJsonOk(R"({"className": "BORV.VTRY.App.Camera.Instance", "param": {}})");
    // The recording server the record names: 5 for camera 12, and 0 for the others, whose launches
    // end before the server would be used.
    const int owner = camId == 12 ? 5 : 0;
    CamCustomShortcutCreator::FillCameraShortcut(record, camId, 2002, QStringLiteral("Yard"), owner,
                                                 QStringLiteral("Ambrel"), true);
    // Gives both outcomes something to be measured against: after a refusal camera 1 must still be
    // current, and after a launch the current camera must have changed to the one in the record.
    Select({1});
    m_app->LaunchCustom(record);
    QTRY_VERIFY_WITH_TIMEOUT(AnsweredCount("CheckCamValid", 1), kWaitMs);
    QCOMPARE(Requests("CheckCamValid").first()["params"]["cameraId"].asInt(), camId);
    // The version is part of the request and is checked apart from the parameters, as another
    // version of the method need not take the same ones.
    QCOMPARE(Requests("CheckCamValid").first()["version"].asInt(), 7);
    if (!message.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), 1, kWaitMs);
        QCOMPARE(BoxText(Boxes().first()), message);
        // The list stays as it was.
        QCOMPARE(m_app->GetCategoryKey(), QStringLiteral("cam_status"));
        QCOMPARE(m_app->GetCurrentView()->currentIndex().data(CAM_ROLE_ID).toInt(), 1);
        return;
    }
    // The launch changes the category, loads its rows and then selects the camera. The three
    // conditions are awaited together, because each of them alone can be met before the launch is
    // finished.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetCategoryKey() == QLatin1String("server") && !m_app->GetCategory()->IsLoading() &&
                                 m_app->GetCurrentView()->currentIndex().data(CAM_ROLE_ID).toInt() == camId,
                             kWaitMs);
    // The same two cameras of server 5 that manualSelect finds; the entry's key "5" confirms that
    // the list is narrowed to that server.
    QCOMPARE(RowCount(), 2);
    QCOMPARE(m_app->GetCurrentView()->currentIndex().data(CAM_ROLE_ID).toInt(), camId);
    QCOMPARE(CamListWidget::EntryKey(m_app->GetCategory()->GetCurrentEntry()), QStringLiteral("5"));
    QVERIFY(Boxes().isEmpty());
}

void tst_CamListCommandsSim::shortcutRecordsOfSelectedRows()
{
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    // Camera 4 is given first on purpose, so that the order of the records can be told from the
    // order of the ids.
    Select({4, 1});
    const QList<Json::Value> records = m_app->GetShortcutCreator()->MakeListItemShortcuts();
    QCOMPARE(records.size(), 2);
    // In the selection model's order; camera 4 is camera 1001 of recording server 3.
    QCOMPARE(records.at(1)["param"]["itemId"].asInt(), 1);
    // A reference into the local list, valid as long as that list is neither changed nor
    // destroyed.
    const Json::Value &gate = records.at(0);
    QCOMPARE(gate["className"].asString(), BorvAppFactory::GetAppClassName(APP_CAMERA).toStdString());
    QCOMPARE(gate["desc"].asString(), std::string("camera:ip_camera"));
    QVERIFY(gate["removable"].asBool());
    QCOMPARE(gate["title"].asString(), std::string("Gate"));
    QCOMPARE(gate["param"]["itemId"].asInt(), 4);
    QVERIFY(gate["param"]["blHasPriv"].asBool() && gate["param"]["blIconPathInModule"].asBool());
    // A record carries two ids for one camera: 4 as the host knows it and 1001 as its recording
    // server does. Mixing them up would open another camera or none.
    QCOMPARE(gate["param"]["interactionData"]["idOnRecServer"].asInt(), 1001);
    QCOMPARE(gate["param"]["categInfo"]["type"].asString(), std::string("server"));
    QCOMPARE(gate["param"]["categInfo"]["entryVal"].asInt(), 3);
    // The recordings entry is found by server and camera together: 3 and 4, each filled up with
    // zeros to eight digits and joined by a dash. It is a string, unlike the plain number 3 used
    // for the camera list itself.
    QCOMPARE(gate["launchParams"]["menu:menu_recording"]["categInfo"]["entryVal"].asString(),
             std::string("00000003-00000004"));
}

// With VANTORY_SCREENSHOT_DIR set (run under an X server, e.g. xvfb-run with
// QT_QPA_PLATFORM=xcb, and QT_SCALE_FACTOR=2 for the doubled scale): the camera list in the
// thumbnail view with the applications tab, the delete window and the help window.
void tst_CamListCommandsSim::screenshots()
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("VANTORY_SCREENSHOT_DIR is not set");
    // Used for the file names alone; Qt reads the same variable itself when it scales the windows.
    // Pictures of both scales can thus lie in one folder without overwriting each other.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QVERIFY(SignIn(QStringLiteral("admin")));
    QVERIFY(Open());
    m_app->resize(1300, 820);
    m_app->move(40, 20);
    m_app->show();
    m_app->SlotViewModeToggled(1);
    Select({2});
    // A plain pause and not a condition: the pictures need thumbnails and layout to have settled,
    // and there is no single state that says so.
    QTest::qWait(300);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/camlist-thumbnails-x%1.png").arg(scale)));
    Select({9});
    m_app->SlotDelete();
    QTest::qWait(200);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/camlist-delete-x%1.png").arg(scale)));
    // Closes the delete window so that it does not cover the help window in the next picture;
    // nothing is deleted.
    m_app->GetDeleteWindow()->GetButton(BOTTOM_BTN_CANCEL)->click();
    m_app->SlotFaq();
    QTest::qWait(200);
    CamFaqWindow *faq = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *window = qobject_cast<CamFaqWindow *>(widget); window && window->isVisible())
            faq = window;
    }
    QVERIFY(faq);
    // Opens the first topic of the list, so that the picture shows its content and not just the
    // titles.
    faq->GetListWidget()->SlotToggleExpList(faq->GetListWidget()->GetModel()->index(0, 0));
    QTest::qWait(200);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/camlist-help-x%1.png").arg(scale)));
    faq->close();
}

// Generates main() with an application object for widgets. The generated code has to be included
// below, because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_CamListCommandsSim)
#include "tst_CamListCommandsSim.moc"
