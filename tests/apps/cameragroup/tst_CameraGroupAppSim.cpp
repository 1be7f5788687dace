// The camera group app end to end against the simulator (the host's groups "Entrances" and
// "Dock"), every request checked in the simulator's log: opening through the window manager,
// loading and selecting, the empty state with its hint, the unsaved-change question when another
// group is clicked, name uniqueness and lengths, saving new and existing groups, saving without
// changes (also after a camera was removed and added back), a failed save showing the server's
// error and sending the same group again, a save reply without "groupList", deleting several
// groups and a failed delete. Whether the chosen cameras differ from the shown group's (order,
// names, ids, cameras named twice), on a table of lists. The right side made at the first answer (or when
// asked for): what it shows and does against a window whose right side was made with it, after the same
// steps.

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QSemaphore>
#include <QStandardItemModel>
#include <QThreadPool>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "apps/camera/picker/SelectedCamListWidget.h"
#include "apps/cameragroup/CameraGroupApp.h"
#include "common/WebApiIdle.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvDevInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/srctree/BorvSrcHeaderWidget.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// Fills only the two ids and the name. The id on the recorder keeps whatever BorvDevInfo starts
// with, so a test that compares it has to set it itself, as Cams() does.
BorvDevInfo Cam(int crvId, int id, const QString &name)
{
    BorvDevInfo camera{name};
    camera.crvId = crvId;
    camera.id = id;
    return camera;
}

// Cameras written "<server id>:<id>:<id on the recorder>:<name>".
QList<BorvDevInfo> Cams(const QStringList &written)
{
    QList<BorvDevInfo> cameras;
    for (const QString &text : written) {
        // Splits at every colon and reads four parts, so each text needs all four and a camera
        // name must not hold a colon. "3:20:1020:Dock" gives crvId 3, id 20, idOnRec 1020 and the
        // name "Dock". A negative id such as the -1 in "-1:5:-1:Lost" parses as well.
        const QStringList parts = text.split(QLatin1Char(':'));
        BorvDevInfo camera = Cam(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(3));
        camera.idOnRec = parts.at(2).toInt();
        cameras << camera;
    }
    return cameras;
}

}  // namespace

// Runs the camera group window in two ways. Most tests sign in, open it through the window manager
// with Open(), drive it by clicks, keys, slots and signals, and read the simulator's log through
// Requests() and Answered(). The tests on dirtiness, filling and closing build a bare
// CameraGroupApp and hand it a made-up reply through LoadCamGroupBack(), which needs no request.
// The simulator process-wide state, stores and window manager are shared by all of them, so init()
// and cleanup() rebuild them around each data row, and request counts can be written as plain
// numbers.
class tst_CameraGroupAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void openLoadsAndSelects();
    void emptyStateHint();
    void nameChecks_data();
    void nameChecks();
    void saveNewGroup();
    void saveExistingGroup();
    void saveWithoutChanges_data();
    void saveWithoutChanges();
    void failedSaveShowsErrorAndKeepsInput();
    void saveReplyWithoutGroupList();
    void unsavedChangeQuestion_data();
    void unsavedChangeQuestion();
    void keyMoveShowsGroup_data();
    void keyMoveShowsGroup();
    void keyMoveAsksAboutUnsavedChange_data();
    void keyMoveAsksAboutUnsavedChange();
    void deleteSeveral();
    void chosenCamerasDirty_data();
    void chosenCamerasDirty();
    void failedDeleteShowsError();
    void largeLoadFillsInSteps_data();
    void largeLoadFillsInSteps();
    void choiceDuringFillStays();
    void newerLoadReplacesOneMidFill_data();
    void newerLoadReplacesOneMidFill();
    void closeFreesGroupsOffTheGuiThread();
    void firstRowsBeforeTheRestAreRead_data();
    void firstRowsBeforeTheRestAreRead();
    void editorMadeLateMatchesOneMadeAtOnce_data();
    void editorMadeLateMatchesOneMadeAtOnce();
    void screenshots();

private:
    CameraGroupApp *Open();
    QList<Json::Value> Requests(const char *method);
    bool Answered(const char *method, int count);
    QString Status() const;
    QStringList RowNames() const;
    void ClickRow(int row);
    BorvMsgWidget *LastBox() const;

    // One simulator serves the whole run: started in initTestCase(), set back by init() before
    // each test, stopped in cleanupTestCase().
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    // Turns null by itself when the window is destroyed. The comparison of two windows waits on
    // that to know that the first one is gone.
    QPointer<CameraGroupApp> m_app;
};

void tst_CameraGroupAppSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_CameraGroupAppSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_CameraGroupAppSim::init()
{
    // Stores and simulator go back to their start before signing in, because the sign-in fills the
    // stores from the simulator. Open() also waits for exactly one answered list request, which
    // needs a log without entries of the test before.
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_CameraGroupAppSim::cleanup()
{
    // Message boxes a test left open are only marked here. They go away in the sendPostedEvents()
    // call at the end, or earlier with a parent that is deleted.
    for (BorvMsgWidget *box : MsgBoxes())
        box->deleteLater();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    // The windows are freed while the dialog whose screen they were opened on still exists. The
    // dialog itself is deleted further down.
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Deferred deletions normally wait for control to return to the event loop. Sending them here
    // finishes them inside this test, so no half-dead widget is left when the next init() builds a
    // new dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Creates the window, shows it and waits until its first list is in. It returns null when the
// window is of another type or the wait runs out, so callers wrap it in QVERIFY. It also sets
// m_app, which the other helpers read without a check: call it, or set m_app, before using them.
CameraGroupApp *tst_CameraGroupAppSim::Open()
{
    BorvBaseWindow *window =
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA_GROUP, 0, nullptr);
    m_app = qobject_cast<CameraGroupApp *>(window);
    if (!m_app)
        return nullptr;
    m_app->resize(1100, 640);
    m_app->show();
    // The log shows only the simulator's side of the exchange, where a request can be answered
    // before the window has handled the reply. Waiting for the mask to lift as well covers the
    // window's side.
    if (!QTest::qWaitFor([this] { return Answered("Enum", 1) && !m_app->IsMasking(); }, kWaitMs))
        return nullptr;
    return m_app;
}

// Gives the logged calls of one method in the order of the log. The log is fetched anew on each
// call, so two calls can differ while requests are under way.
QList<Json::Value> tst_CameraGroupAppSim::Requests(const char *method)
{
    const bool enumCall = std::string(method) == "Enum";
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() != "BORV.Vantory.Camera.Group" || entry["api_method"].asString() != method)
            continue;
        // The source stores list the groups too; the app's own list asks for the sort.
        if (enumCall && !entry["params"]["blGetSortInfo"].asBool())
            continue;
        out << entry;
    }
    return out;
}

// Asks for an exact number, not a minimum. With two answered saves Answered("Save", 1) is false,
// so a wait on it also fails when the window sends a request too many.
bool tst_CameraGroupAppSim::Answered(const char *method, int count)
{
    int answered = 0;
    for (const Json::Value &entry : Requests(method))
        answered += entry["outcome"].asString() == "answered" ? 1 : 0;
    return answered == count;
}

// Gives the bottom bar's full text, not the shortened one on screen, and an empty string when the
// status is hidden. Tests can therefore check "no message" with isEmpty(), even if the label still
// holds an old text.
QString tst_CameraGroupAppSim::Status() const
{
    BorvStatusWidget *status = m_app->GetBottomBar()->GetStatusWidget();
    return status->isVisible() ? status->GetTextLabel()->GetCompleteText() : QString();
}

QStringList tst_CameraGroupAppSim::RowNames() const
{
    QStringList names;
    const QAbstractItemModel *model = m_app->GetGroupList()->GetListView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// The click goes to the viewport, since that is where an item view receives mouse events and what
// visualRect() is relative to. The events are delivered before the call returns, so callers check
// the outcome at once.
void tst_CameraGroupAppSim::ClickRow(int row)
{
    BorvAddDelListView *view = m_app->GetGroupList()->GetListView();
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Takes the last of the open boxes, or null when there is none. Callers check for null before they
// touch the label or the signals.
BorvMsgWidget *tst_CameraGroupAppSim::LastBox() const
{
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    return boxes.isEmpty() ? nullptr : boxes.last();
}

void tst_CameraGroupAppSim::openLoadsAndSelects()
{
    QVERIFY(Open());
    const Json::Value enumCall = Requests("Enum").at(0);
    QCOMPARE(enumCall["params"]["privCamType"].asInt(), 3);
    QCOMPARE(enumCall["params"]["blGetSortInfo"].asBool(), true);
    QCOMPARE(enumCall["version"].asInt(), 1);
    QCOMPARE(RowNames(), QStringList({"Entrances", "Dock"}));
    QCOMPARE(m_app->GetStack()->currentWidget() == m_app->GetHintPanel(), false);
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Entrances"));
    // The shown group is an index into GetGroups(). Two negative values have a meaning of their
    // own in these tests: -1 while no group is shown yet, and -2 while the editor holds a new
    // group that is not saved.
    QCOMPARE(m_app->GetShownGroup(), 0);
    QCOMPARE(m_app->GetPicker()->GetSelectedCamList().size(), 2);
    QCOMPARE(m_app->GetPicker()->GetSelectedCamList().at(0).crvId, 0);
    QVERIFY(!m_app->IsDirty());
    QVERIFY(Status().isEmpty());
    // The form's labels and fields keep the editors' inset from the list's edge and the title (the
    // labels touched the list, the name field the title bar).
    const QWidget *editor = m_app->GetStack()->currentWidget();
    // Positions mean something only after the layout has run, so the geometry checks below wait
    // until the editor and the name field are visible.
    QTRY_VERIFY(editor->isVisible() && m_app->GetNameEdit()->isVisible());
    // Only the form's own labels are measured. Labels nested deeper, such as those inside the
    // picker, have an x relative to another parent and would make the check meaningless.
    for (const QLabel *label : editor->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        QVERIFY2(label->x() >= 8, qPrintable(QStringLiteral("%1 at %2").arg(label->text()).arg(label->x())));
    }
    QVERIFY2(m_app->GetNameEdit()->y() >= 8, qPrintable(QString::number(m_app->GetNameEdit()->y())));
    // The list's three buttons lie inside it, the last one as far from the splitter's shadow as
    // the buttons are from each other (it stood against it, its right edge lost in the shadow).
    BorvAddDelGridPanel *panel = m_app->GetGroupList();
    const QWidget *sort = panel->GetSortBtn();
    const int spacing = sort->parentWidget()->layout()->spacing();
    QCOMPARE(panel->width(), 218);
    QCOMPARE(panel->GetAddBtn()->mapTo(panel, QPoint(0, 0)).x(), 0);
    // Maps the point just past the button's last pixel, so the panel's width minus this value is
    // the number of free pixels. With a spacing of 8, for example, the button has to end at 210 or
    // less in the list of 218.
    const int sortRight = sort->mapTo(panel, QPoint(sort->width(), 0)).x();
    QVERIFY2(panel->width() - sortRight >= spacing,
             qPrintable(QStringLiteral("sort button ends at %1 in a list %2 px wide").arg(sortRight).arg(panel->width())));
    // The two rectangles are compared as they stand, which works as long as both buttons have the
    // same parent.
    QVERIFY(panel->GetDelBtn()->geometry().right() < sort->geometry().left());

    // Showing another group fills the editor with it; it differs from the others' names.
    ClickRow(1);
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Dock"));
    QCOMPARE(m_app->GetPicker()->GetSelectedCamList().at(0).idOnRec, 1001);
    QVERIFY(!m_app->IsDirty());
}

void tst_CameraGroupAppSim::emptyStateHint()
{
    // Both groups are removed on the host before the window opens, so its first load already
    // answers with an empty list. Each request removes one group by its id, hence two of them.
    Json::Value body;
    body["kind"] = "camgroup";
    body["delete"] = 1;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), body)["success"].asBool());
    body["delete"] = 2;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), body)["success"].asBool());
    QVERIFY(Open());
    // QCOMPARE takes two values of the same type, so the panel's pointer is cast to the type that
    // currentWidget() returns.
    QCOMPARE(m_app->GetStack()->currentWidget(), static_cast<QWidget *>(m_app->GetHintPanel()));
    QVERIFY(!m_app->GetNameEdit()->isEnabled());
    QVERIFY(m_app->GetPicker()->IsMasked());
    // Adding has to stay possible without a group. Deleting and sorting have nothing to work on
    // and are disabled.
    QVERIFY(m_app->GetGroupList()->GetAddBtn()->isEnabled());
    QVERIFY(!m_app->GetGroupList()->GetDelBtn()->isEnabled());
    QVERIFY(!m_app->GetGroupList()->GetSortBtn()->isEnabled());
    // The hint's link opens the empty editor of a new group.
    emit m_app->GetHintPanel()->SigLinkActivated(QStringLiteral("#ADD"));
    QVERIFY(m_app->GetStack()->currentWidget() != m_app->GetHintPanel());
    QVERIFY(m_app->GetNameEdit()->isEnabled());
    QCOMPARE(m_app->GetShownGroup(), -2);
}

void tst_CameraGroupAppSim::nameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("desc");
    // Whether the focus left the fields before Save (which checks them) or stayed in the name
    // (the Save button takes no focus).
    QTest::addColumn<bool>("leftFields");
    QTest::addColumn<bool>("sent");
    QTest::newRow("another group's name") << "Dock" << "" << true << false;
    // Uniqueness is checked with regard to case: "dock" may stand beside the existing "Dock" and
    // is sent.
    QTest::newRow("other case") << "dock" << "" << true << true;
    // The length rows come in pairs around the limit. A name of 32 characters is sent and one of
    // 33 refused; for the description the same holds for 60 and 61. A changed limit needs both
    // rows of its pair changed.
    QTest::newRow("33 characters") << QString(33, QLatin1Char('n')) << "" << true << false;
    QTest::newRow("32 characters") << QString(32, QLatin1Char('n')) << "" << true << true;
    QTest::newRow("description of 61") << "Yard" << QString(61, QLatin1Char('d')) << true << false;
    QTest::newRow("description of 60") << "Yard" << QString(60, QLatin1Char('d')) << true << true;
    QTest::newRow("empty name") << "" << "" << true << false;
    // In the rows that end in "Save from the field" nothing has validated the input before the
    // save, so SlotSave() has to do it. The last of them shows that a good name still goes through
    // that way.
    QTest::newRow("another group's name, Save from the field") << "Dock" << "" << false << false;
    QTest::newRow("empty name, Save from the field") << "" << "" << false << false;
    QTest::newRow("description of 61, Save from the field") << "Yard" << QString(61, QLatin1Char('d')) << false
                                                             << false;
    QTest::newRow("a new name, Save from the field") << "Yard" << "" << false << true;
}

void tst_CameraGroupAppSim::nameChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, desc);
    QFETCH(bool, leftFields);
    QFETCH(bool, sent);
    QVERIFY(Open());
    m_app->SlotAddGroup();
    m_app->GetPicker()->InsertToSelectedCamList(Cam(0, 3, "Attic"), QString());
    // Typed as the user does; leaving the fields validates them.
    m_app->GetDescEdit()->setText(desc);
    // setText() stands in for typing and does not run the check that leaving a field does. The
    // test calls Validate() itself for the rows where the focus moved on.
    m_app->GetNameEdit()->setText(name);
    if (leftFields) {
        m_app->GetNameEdit()->Validate();
        m_app->GetDescEdit()->Validate();
    }
    m_app->SlotSave();
    if (sent) {
        QTRY_VERIFY_WITH_TIMEOUT(Answered("Save", 1), kWaitMs);
        QCOMPARE(QString::fromStdString(Requests("Save").at(0)["params"]["groupList"][0]["name"].asString()), name);
    } else {
        // The refusal comes from the window without asking the host, so the status can be read
        // straight after SlotSave().
        QCOMPARE(Status(), BorvStatusWidget::StatusText(STATUS_WARN_FORM_INVALID));
        // The refused field is focused with its rule beside it.
        QWidget *refused = m_app->GetNameEdit()->IsLegal() ? static_cast<QWidget *>(m_app->GetDescEdit())
                                                           : m_app->GetNameEdit();
        QCOMPARE(ShownReasonField(m_app), refused);
        QVERIFY2(RefusalNamed(m_app, BorvInvalidField::NameOf(refused)), qPrintable(RefusalShown(m_app)));
        QCOMPARE(m_app->window()->focusWidget(), refused);
        // A missing request cannot be waited for directly. Once no request is under way, one sent
        // by mistake would be in the log, and only then does a count of 0 prove anything.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(Requests("Save").size(), 0);
    }
}

void tst_CameraGroupAppSim::saveNewGroup()
{
    QVERIFY(Open());
    // The panel's signal stands in for a press of the add button and takes the same way into the
    // window.
    emit m_app->GetGroupList()->SigAddBtnClicked();
    QCOMPARE(m_app->GetShownGroup(), -2);
    QVERIFY(m_app->GetPicker()->GetSelectedCamList().isEmpty());
    m_app->GetNameEdit()->setText(QStringLiteral("Yard"));
    m_app->GetPicker()->InsertToSelectedCamList(Cam(0, 12, "Back yard"), QString());
    m_app->GetPicker()->InsertToSelectedCamList(Cam(3, 20, "Dock"), QString());
    m_app->SlotSave();
    // The first "Enum" is the one Open() waited for, the second is the reload that follows a
    // successful save. Waiting for the mask as well makes sure that the reloaded list and editor
    // are in place.
    QTRY_VERIFY_WITH_TIMEOUT(Answered("Enum", 2) && !m_app->IsMasking(), kWaitMs);

    const Json::Value group = Requests("Save").at(0)["params"]["groupList"][0];
    // An id of -1 asks the host for a new group. The real id comes back in the reply and is
    // checked further down.
    QCOMPARE(group["id"].asInt(), -1);
    QCOMPARE(group["name"].asString(), std::string("Yard"));
    // The size of a Json::Value is unsigned, and QCOMPARE needs the same type on both sides, hence
    // 2u.
    QCOMPARE(group["camList"].size(), 2u);
    QCOMPARE(group["camList"][1]["id"].asInt(), 20);
    // Cameras of different servers can share an id, so each entry carries the server's id next to
    // the camera's own.
    QCOMPARE(group["camList"][1]["crvId"].asInt(), 3);
    QVERIFY(group["camList"][1].isMember("crvName"));
    // The reload selects the saved group by the id the reply gave.
    QCOMPARE(RowNames(), QStringList({"Entrances", "Dock", "Yard"}));
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Yard"));
    // Looked up through the shown index instead of the last row, because the row in the list and
    // the index in GetGroups() are not the same thing once a list is sorted. The host already has
    // the ids 1 and 2, so the new group gets 3.
    QCOMPARE(m_app->GetGroups().at(m_app->GetShownGroup()).id, 3);
    QCOMPARE(Status(), StrTable::LoadStr(StrTable::vtry_common_setting_applied));
    QVERIFY(!m_app->IsDirty());
    // The host queued the group change for the task queue.
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/taskqueue/state"));
    bool queued = false;
    // The task names the group by its id as text, so the 3 from the reply is compared as the
    // string "3".
    for (const Json::Value &task : state["data"]["tasks"])
        queued = queued || (task["type"].asInt() == 15 && task["param1"].asString() == "3");
    QVERIFY(queued);
}

void tst_CameraGroupAppSim::saveExistingGroup()
{
    QVERIFY(Open());
    ClickRow(1);
    m_app->GetDescEdit()->setText(QStringLiteral("Loading bays"));
    m_app->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(Answered("Enum", 2) && !m_app->IsMasking(), kWaitMs);
    const Json::Value group = Requests("Save").at(0)["params"]["groupList"][0];
    QCOMPARE(group["id"].asInt(), 2);
    QCOMPARE(group["desc"].asString(), std::string("Loading bays"));
    // Only the description was edited, yet both cameras are in the request: a save sends the whole
    // group, not just what changed.
    QCOMPARE(group["camList"].size(), 2u);
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Dock"));
    QCOMPARE(m_app->GetDescEdit()->text(), QStringLiteral("Loading bays"));
}

void tst_CameraGroupAppSim::saveWithoutChanges_data()
{
    QTest::addColumn<bool>("removeAndAddBack");
    QTest::newRow("untouched") << false;
    QTest::newRow("camera removed and added back") << true;
}

void tst_CameraGroupAppSim::saveWithoutChanges()
{
    QFETCH(bool, removeAndAddBack);
    QVERIFY(Open());
    if (removeAndAddBack) {
        // A copy, taken before the removal, so that the very same camera with all its ids and its
        // name can be put back. A camera that differed in one of them would leave the window
        // dirty, as the table of chosenCamerasDirty() shows.
        const BorvDevInfo first = m_app->GetPicker()->GetSelectedCamList().at(0);
        m_app->GetPicker()->GetSelectedCamListWidget()->SlotRemoveCamItem(0);
        QVERIFY(m_app->IsDirty());
        m_app->GetPicker()->InsertToSelectedCamList(first, QString());
    }
    // Dirtiness is worked out against the shown group's stored cameras, not noted once a change
    // has happened. Undoing a change by hand therefore makes the window unchanged again.
    QVERIFY(!m_app->IsDirty());
    m_app->SlotSave();
    QCOMPARE(Status(), BorvStatusWidget::StatusText(STATUS_WARN_NO_CHANGE));
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Requests("Save").size(), 0);
}

void tst_CameraGroupAppSim::failedSaveShowsErrorAndKeepsInput()
{
    QVERIFY(Open());
    emit m_app->GetGroupList()->SigAddBtnClicked();
    m_app->GetNameEdit()->setText(QStringLiteral("Yard"));
    Json::Value script;
    // The scripted reply is used for one request only. The second save further down gets the
    // simulator's ordinary answer without the script being taken back.
    script["match"]["api"] = "BORV.Vantory.Camera.Group";
    script["match"]["method"] = "Save";
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = 105;
    QVERIFY(m_sim.Script(script));
    m_app->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(Answered("Save", 1) && !m_app->IsMasking(), kWaitMs);
    // The expected text is made by the same function from a reply with the same code, so the test
    // holds whatever the strings say.
    Json::Value reply;
    reply["error"]["code"] = 105;
    QCOMPARE(Status(), GetErrorMsg(reply));
    // Guards the comparison above, which two empty strings would pass as well.
    QVERIFY(!Status().isEmpty());
    QCOMPARE(m_app->GetNameEdit()->text(), QStringLiteral("Yard"));
    QCOMPARE(m_app->GetShownGroup(), -2);
    // A failed save does not reload the list. A reload would replace the input that the user still
    // needs for another try.
    QCOMPARE(Requests("Enum").size(), 1);

    // The second press sends the same new group again, and this time it lands.
    m_app->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(Answered("Save", 2) && Answered("Enum", 2), kWaitMs);
    // The group is still a new one for the host, so the second request has to carry -1 again. Any
    // other id would ask to change a group that does not exist.
    QCOMPARE(Requests("Save").at(1)["params"]["groupList"][0]["id"].asInt(), -1);
    QTRY_COMPARE_WITH_TIMEOUT(RowNames(), QStringList({"Entrances", "Dock", "Yard"}), kWaitMs);
}

void tst_CameraGroupAppSim::saveReplyWithoutGroupList()
{
    Json::Value body;
    body["nogrouplist"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camgroup"), body)["success"].asBool());
    QVERIFY(Open());
    // Edits the first group on purpose: after the reload the first row is selected, so the new
    // description is found there although the reply did not say which group was saved.
    m_app->GetDescEdit()->setText(QStringLiteral("Front doors"));
    m_app->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(Answered("Save", 1) && Answered("Enum", 2) && !m_app->IsMasking(), kWaitMs);
    // Nothing names the saved group: the list reloads and selects its first row.
    QCOMPARE(m_app->GetDescEdit()->text(), QStringLiteral("Front doors"));
    QVERIFY(!m_app->IsDirty());
    // Without "groupList" the window shows no message that the settings were applied, unlike
    // saveNewGroup(), where the reply names the group.
    QVERIFY(Status().isEmpty());
}

void tst_CameraGroupAppSim::unsavedChangeQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no keeps the editor") << false;
    QTest::newRow("yes shows the clicked group") << true;
}

void tst_CameraGroupAppSim::unsavedChangeQuestion()
{
    QFETCH(bool, yes);
    QVERIFY(Open());
    m_app->GetNameEdit()->setText(QStringLiteral("Entrances 2"));
    ClickRow(1);
    // The clicked row is only remembered until the question is answered. Either answer clears it
    // to -1, and just the yes moves the selection there.
    QCOMPARE(m_app->GetPendingRow(), 1);
    BorvMsgWidget *box = LastBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange)));
    // The click did not change the selection.
    QCOMPARE(m_app->GetGroupList()->GetListView()->currentIndex().row(), 0);
    // The box's signals are emitted in place of pressing its buttons. They are handled before emit
    // returns, so the checks below need no wait.
    if (yes)
        emit box->SigYesClicked();
    else
        emit box->SigNoClicked();
    QCOMPARE(m_app->GetPendingRow(), -1);
    QCOMPARE(m_app->GetNameEdit()->text(), yes ? QStringLiteral("Dock") : QStringLiteral("Entrances 2"));
    QCOMPARE(m_app->GetGroupList()->GetListView()->currentIndex().row(), yes ? 1 : 0);
}

void tst_CameraGroupAppSim::keyMoveShowsGroup_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // With two groups each key can only lead to the other row, so End and Page Down arrive where
    // Down does, and Home and Page Up where Up does. A longer list in the simulator would need
    // other targets.
    QTest::newRow("down") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("up") << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("end") << 0 << int(Qt::Key_End) << 1;
    QTest::newRow("home") << 1 << int(Qt::Key_Home) << 0;
    QTest::newRow("page down") << 0 << int(Qt::Key_PageDown) << 1;
    QTest::newRow("page up") << 1 << int(Qt::Key_PageUp) << 0;
}

void tst_CameraGroupAppSim::keyMoveShowsGroup()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QVERIFY(Open());
    const QStringList names = RowNames();
    // Opening has already selected row 0, so a click is needed only to start from another row.
    if (from != 0)
        ClickRow(from);
    QCOMPARE(m_app->GetNameEdit()->text(), names.at(from));
    BorvAddDelListView *view = m_app->GetGroupList()->GetListView();
    // Keys go to the view itself, which holds the focus, while ClickRow() sends its mouse events
    // to the viewport.
    QTest::keyClick(view, Qt::Key(key));
    QCOMPARE(view->currentIndex().row(), to);
    // The group moved to is the one the editor shows, as after a click on it.
    QCOMPARE(m_app->GetNameEdit()->text(), names.at(to));
    QCOMPARE(m_app->GetGroups().at(m_app->GetShownGroup()).name, names.at(to));
    QVERIFY(!m_app->IsDirty());
}

void tst_CameraGroupAppSim::keyMoveAsksAboutUnsavedChange_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no keeps the editor") << false;
    QTest::newRow("yes shows the group moved to") << true;
}

void tst_CameraGroupAppSim::keyMoveAsksAboutUnsavedChange()
{
    QFETCH(bool, yes);
    QVERIFY(Open());
    m_app->GetNameEdit()->setText(QStringLiteral("Entrances 2"));
    BorvAddDelListView *view = m_app->GetGroupList()->GetListView();
    // On a key press an item view moves its current row by itself. The window has to take the list
    // back to row 0 while it asks, which the checks before the answer look for.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(m_app->GetPendingRow(), 1);
    BorvMsgWidget *box = LastBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange)));
    // Until the answer the list stays on the group being edited.
    QCOMPARE(view->currentIndex().row(), 0);
    // Current row and selected rows are separate in Qt. The current row could be back at 0 with
    // row 1 still highlighted, so both are checked.
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(view->selectionModel()->selectedRows().at(0).row(), 0);
    if (yes)
        emit box->SigYesClicked();
    else
        emit box->SigNoClicked();
    QCOMPARE(m_app->GetPendingRow(), -1);
    QCOMPARE(m_app->GetNameEdit()->text(), yes ? QStringLiteral("Dock") : QStringLiteral("Entrances 2"));
    QCOMPARE(view->currentIndex().row(), yes ? 1 : 0);
}

void tst_CameraGroupAppSim::chosenCamerasDirty_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("dirty");
    const QString gate = QStringLiteral("0:1:0:Gate");
    const QString dock = QStringLiteral("3:20:1020:Dock");
    const QString yard = QStringLiteral("3:21:1021:Yard");
    const QString attic = QStringLiteral("0:3:0:Attic");
    const QStringList three{gate, dock, yard};
    QTest::newRow("same order") << three << three << false;
    // The order of the cameras does not count as a change, only which cameras are chosen and what
    // they are called.
    QTest::newRow("reversed") << three << QStringList({yard, dock, gate}) << false;
    QTest::newRow("one replaced") << three << QStringList({gate, dock, attic}) << true;
    QTest::newRow("one fewer") << three << QStringList({gate, dock}) << true;
    QTest::newRow("one more") << three << QStringList({gate, dock, yard, attic}) << true;
    // A camera with the same ids still counts as changed when its name differs. The next row does
    // the same with the id on the recorder, 1020 against 1099.
    QTest::newRow("renamed") << three << QStringList({gate, "3:20:1020:Dock east", yard}) << true;
    QTest::newRow("other id on the recorder") << three << QStringList({gate, "3:20:1099:Dock", yard}) << true;
    // A camera is told apart by its server's id together with its own id. Server 1 with camera 2
    // and server 2 with camera 1 use the same two numbers but are different cameras.
    QTest::newRow("server and id swapped")
        << QStringList({"1:2:0:Cam"}) << QStringList({"2:1:0:Cam"}) << true;
    // Both lists have three entries, and every chosen camera is also a stored one. Only counting
    // repeats shows the difference: gate is there twice instead of once, and yard is missing.
    QTest::newRow("one chosen twice") << three << QStringList({gate, gate, dock}) << true;
    QTest::newRow("stored twice, chosen twice")
        << QStringList({gate, gate, dock}) << QStringList({dock, gate, gate}) << false;
    // Same length and the same two distinct cameras on both sides, but gate and dock occur 2 and 1
    // times in one list and 1 and 2 times in the other. Comparing sizes and sets would miss it.
    QTest::newRow("stored twice, chosen once")
        << QStringList({gate, gate, dock}) << QStringList({gate, dock, dock}) << true;
    // One unique id under two names: the rows of one id pair up in list order.
    QTest::newRow("stored twice, named apart, same order")
        << QStringList({gate, "0:1:0:Gate west", dock}) << QStringList({dock, gate, "0:1:0:Gate west"})
        << false;
    QTest::newRow("stored twice, named apart, swapped")
        << QStringList({gate, "0:1:0:Gate west", dock}) << QStringList({dock, "0:1:0:Gate west", gate})
        << true;
    QTest::newRow("no server id") << QStringList({"-1:5:-1:Lost", gate})
                                  << QStringList({gate, "-1:5:-1:Lost"}) << false;
    // Two empty lists are equal, so a group without cameras is not dirty right after it is shown.
    QTest::newRow("no cameras") << QStringList() << QStringList() << false;
}

void tst_CameraGroupAppSim::chosenCamerasDirty()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, chosen);
    QFETCH(bool, dirty);
    // A window built directly, without window manager or sign-in. It is never shown; the reply
    // handed to it below takes the place of a request.
    CameraGroupApp app(0, nullptr);
    Json::Value reply;
    // Asking for index 0 makes "data" an array with one entry, and the reference lets the lines
    // below fill that entry in place.
    Json::Value &group = reply["data"][0];
    group["id"] = 1;
    group["name"] = "Group";
    // Set as an array up front, so a group without cameras has an empty list instead of no
    // "camList" at all.
    group["camList"] = Json::Value(Json::arrayValue);
    for (const BorvDevInfo &camera : Cams(stored)) {
        Json::Value entry;
        entry["id"] = camera.id;
        entry["crvId"] = camera.crvId;
        entry["camIdOnRecServer"] = camera.idOnRec;
        entry["name"] = camera.name.toStdString();
        group["camList"].append(entry);
    }
    app.LoadCamGroupBack(true, reply, Json::Value(), nullptr);
    // A single group fits in the first step of rows, so it is shown as soon as the call returns
    // and no wait is needed.
    QCOMPARE(app.GetShownGroup(), 0);
    QVERIFY(!app.IsDirty());
    app.GetPicker()->UpdateSelectedCamList(Cams(chosen));
    // Makes sure that the picker took the list as given, repeats included. If it dropped a camera
    // named twice, the result below would be about another list than the row describes.
    QCOMPARE(app.GetPicker()->GetSelectedCamList().size(), chosen.size());
    QCOMPARE(app.IsDirty(), dirty);
}

namespace {

// An "Enum" reply of n groups "<prefix><k>" whose ids are out of order (a permutation of 1..n),
// each with one camera, saved sorted by `sortInfo`.
Json::Value ManyGroups(int n, const char *prefix, const char *sortInfo)
{
    Json::Value reply;
    reply["sortInfo"] = sortInfo;
    Json::Value &groups = reply["data"];
    // Keeps "data" an array when n is 0. The loop does not run then, so no remainder by zero is
    // taken.
    groups = Json::Value(Json::arrayValue);
    for (int k = 0; k < n; ++k) {
        Json::Value group;
        // Multiplying by a prime and taking the remainder visits each number below n once, as long
        // as n is not a multiple of that prime. For n = 3 the ids come out as 1, 3, 2. The order
        // of the reply thus says nothing about the sorted order.
        group["id"] = (k * 7919) % n + 1;
        // Adding 100000 gives all names six digits as long as n stays at 900000 or below, so
        // sorting them as text is the same as sorting by number. Without it "Group 10" would come
        // before "Group 9". The factor differs from the one for the ids, so that the two orders
        // differ.
        group["name"] = prefix + std::to_string(100000 + (k * 104729) % n);
        Json::Value camera;
        camera["id"] = k + 1;
        camera["crvId"] = 0;
        camera["name"] = "Camera " + std::to_string(k + 1);
        group["camList"].append(camera);
        groups.append(group);
    }
    return reply;
}

// The group list's rows as shown (the sorted proxy's order): the role's values.
QVariantList ShownRows(CameraGroupApp &app, int role)
{
    QVariantList values;
    QAbstractItemModel *model = app.GetGroupList()->GetListView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, 0).data(role);
    return values;
}

}  // namespace

void tst_CameraGroupAppSim::largeLoadFillsInSteps_data()
{
    QTest::addColumn<QString>("sortInfo");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("sortRole");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<int>("selectedId");
    const int idRole = 1466;
    const int nameRole = 1467;
    // Two full steps and seven rows more, so the fill needs a third step that is not full.
    // largeLoadFillsInSteps() computes the same n, and the two have to stay equal.
    const int n = 2 * CameraGroupApp::kFillStepRows + 7;
    // No group asked for: the first row as sorted; one asked for: that one, wherever it lies.
    QTest::newRow("by id, the first") << "id,asc" << -1 << idRole << false << 1;
    // The ids are exactly 1 to n, so the first row in descending order is the one with id n.
    QTest::newRow("by id descending, the first") << "id,desc" << -1 << idRole << true << n;
    // Id 700 exists only if n is at least 700, which takes a step of at least 347 rows (2 * 347 +
    // 7 = 701). With a smaller step this row needs another id.
    QTest::newRow("by name descending, one asked for") << "name,desc" << 700 << nameRole << true << 700;
    QTest::newRow("by name, one of the last step") << "name,asc" << n - 2 << nameRole << false << n - 2;
}

void tst_CameraGroupAppSim::largeLoadFillsInSteps()
{
    QFETCH(QString, sortInfo);
    QFETCH(int, wanted);
    QFETCH(int, sortRole);
    QFETCH(bool, descending);
    QFETCH(int, selectedId);
    const int n = 2 * CameraGroupApp::kFillStepRows + 7;
    CameraGroupApp app(0, nullptr);
    app.LoadCamGroupBack(true, ManyGroups(n, "Group ", sortInfo.toLatin1().constData()), Json::Value(),
                         QSharedPointer<Destructible>(new CamGroupIdHolder(wanted)));
    // The reply's own turn puts in one step of rows, sorted already.
    QVERIFY(app.IsFilling());
    QCOMPARE(app.GetGroupList()->GetListView()->model()->rowCount(), CameraGroupApp::kFillStepRows);
    // No group is shown after the first step. Which row is the first, or where the wanted one
    // lies, is settled only as more rows come in.
    QCOMPARE(app.GetShownGroup(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(!app.IsFilling(), kWaitMs);
    const QVariantList shown = ShownRows(app, sortRole);
    QCOMPARE(shown.size(), n);
    for (int row = 1; row < shown.size(); ++row) {
        // Ids and names are all distinct, so two neighbours are either strictly rising or strictly
        // falling. For 5 then 4, ordered is false, which differs from descending = true and
        // passes; for 4 then 5 in an ascending row it is true against false.
        const bool ordered = sortRole == 1466 ? shown.at(row - 1).toInt() < shown.at(row).toInt()
                                              : shown.at(row - 1).toString() < shown.at(row).toString();
        QVERIFY2(ordered != descending, qPrintable(QStringLiteral("row %1").arg(row)));
    }
    QCOMPARE(app.GetGroups().size(), n);
    QVERIFY(app.GetShownGroup() >= 0);
    QCOMPARE(app.GetGroups().at(app.GetShownGroup()).id, selectedId);
    const QModelIndex current = app.GetGroupList()->GetListView()->currentIndex();
    // The view's current row is checked by the id it carries, apart from the shown group above.
    // Editor and list could otherwise point at different groups.
    QCOMPARE(current.data(Qt::UserRole + 1).toInt(), selectedId);
    QCOMPARE(app.GetNameEdit()->text(), app.GetGroups().at(app.GetShownGroup()).name);
}

void tst_CameraGroupAppSim::choiceDuringFillStays()
{
    const int n = 3 * CameraGroupApp::kFillStepRows;
    CameraGroupApp app(0, nullptr);
    app.LoadCamGroupBack(true, ManyGroups(n, "Group ", "id,asc"), Json::Value(), nullptr);
    QVERIFY(app.IsFilling());
    BorvAddDelListView *view = app.GetGroupList()->GetListView();
    // Row 10 has to be among the rows of the first step, the only ones there yet. A step of 10
    // rows or fewer would give an invalid index.
    const QModelIndex chosen = view->model()->index(10, 0);
    // The id is kept, not the row or the index: rows sorted in later can push this group down, and
    // a plain QModelIndex does not follow it.
    const int chosenId = chosen.data(Qt::UserRole + 1).toInt();
    view->setCurrentIndex(chosen);
    // Setting the current index alone moves only the list. The slot is what a click or key would
    // set off, and it makes the editor show the group.
    app.SlotSwitchCamGrpItem(chosen);
    QTRY_VERIFY_WITH_TIMEOUT(!app.IsFilling(), kWaitMs);
    QCOMPARE(view->model()->rowCount(), n);
    QCOMPARE(app.GetGroups().at(app.GetShownGroup()).id, chosenId);
    QCOMPARE(view->currentIndex().data(Qt::UserRole + 1).toInt(), chosenId);
    // A new group begun while the rows go in stays begun.
    app.LoadCamGroupBack(true, ManyGroups(n, "Group ", "id,asc"), Json::Value(), nullptr);
    app.SlotConfirmAddGroup();
    QTRY_VERIFY_WITH_TIMEOUT(!app.IsFilling(), kWaitMs);
    QCOMPARE(app.GetShownGroup(), -2);
    QVERIFY(app.GetNameEdit()->text().isEmpty());
}

void tst_CameraGroupAppSim::newerLoadReplacesOneMidFill_data()
{
    QTest::addColumn<int>("newer");
    QTest::newRow("a short list, in at once") << 3;
    // One row more than two steps, so the last step puts in a single row.
    QTest::newRow("a long list, in steps too") << 2 * CameraGroupApp::kFillStepRows + 1;
    QTest::newRow("no group") << 0;
}

void tst_CameraGroupAppSim::newerLoadReplacesOneMidFill()
{
    QFETCH(int, newer);
    CameraGroupApp app(0, nullptr);
    app.LoadCamGroupBack(true, ManyGroups(3 * CameraGroupApp::kFillStepRows, "Old ", "id,asc"), Json::Value(),
                         nullptr);
    QVERIFY(app.IsFilling());
    // Lets the older load get on by a turn of the event loop, so that the newer one meets it in
    // the middle and not just before its second step.
    QCoreApplication::processEvents();
    app.LoadCamGroupBack(true, ManyGroups(newer, "New ", "name,asc"), Json::Value(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!app.IsFilling(), kWaitMs);
    // Turns later nothing of the older load comes in.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    const QVariantList names = ShownRows(app, Qt::DisplayRole);
    QCOMPARE(names.size(), newer);
    for (const QVariant &name : names)
        QVERIFY2(name.toString().startsWith(QLatin1String("New ")), qPrintable(name.toString()));
    QCOMPARE(app.GetGroups().size(), newer);
    if (newer > 0) {
        QVERIFY(app.GetShownGroup() >= 0);
        // The newer reply asks for sorting by name, so the group shown has to be the first name of
        // the list.
        QCOMPARE(app.GetGroups().at(app.GetShownGroup()).name, names.first().toString());
    } else {
        QCOMPARE(app.GetStack()->currentWidget(), static_cast<QWidget *>(app.GetHintPanel()));
    }
}

// A window of thousands of groups closed: its groups are freed on a pool thread, neither in the
// close's own step nor in a later turn of the GUI thread (the pool is held busy meanwhile, so the
// groups are still held once the window is gone and the turns after it ran, and freed once the
// pool runs).
void tst_CameraGroupAppSim::closeFreesGroupsOffTheGuiThread()
{
    const int n = 2 * CameraGroupApp::kFillStepRows + 7;
    auto *app = new CameraGroupApp(0, nullptr);
    app->LoadCamGroupBack(true, ManyGroups(n, "Group ", "id,asc"), Json::Value(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!app->IsFilling(), kWaitMs);
    QCOMPARE(app->GetGroups().size(), n);
    // The cameras of a group not shown: nothing but the app's list holds them.
    const int other = app->GetShownGroup() == 0 ? 1 : 0;
    // Qt's lists share their data until one is changed, so the copy serves as a probe:
    // isDetached() is false while the window's list holds the same data and true once that is
    // freed. Nothing here may change the copy or iterate it as non-const, since that would detach
    // it early.
    QList<BorvDevInfo> cameras = app->GetGroups().at(other).camList;
    QVERIFY(!cameras.isDetached());

    QThreadPool *pool = QThreadPool::globalInstance();
    QVERIFY(pool->waitForDone(kWaitMs));
    const int threads = pool->maxThreadCount();
    // With a single thread that is kept busy, the job that frees the groups can only queue up.
    // Jobs already running were waited for above, so none of them holds the thread.
    pool->setMaxThreadCount(1);
    QSemaphore started;
    QSemaphore release;
    pool->start([&] {
        started.release();
        release.acquire();
    });
    // Goes on only when the blocking job really has the thread. Otherwise the freeing job could
    // run first and the groups would be gone before the check.
    started.acquire();
    delete app;
    // The result is stored and checked at the end. A failing QVERIFY returns at once, which here
    // would leave the pool's thread waiting on semaphores that no longer exist.
    const bool heldAfterClose = !cameras.isDetached();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    const bool heldAfterTurns = !cameras.isDetached();
    release.release();
    QTRY_VERIFY_WITH_TIMEOUT(cameras.isDetached(), kWaitMs);
    const bool done = pool->waitForDone(kWaitMs);
    pool->setMaxThreadCount(threads);
    QVERIFY2(heldAfterClose, "the close freed the groups on the GUI thread");
    QVERIFY2(heldAfterTurns, "a later turn freed the groups on the GUI thread");
    QVERIFY(done);
}

void tst_CameraGroupAppSim::firstRowsBeforeTheRestAreRead_data()
{
    QTest::addColumn<bool>("reloadMeanwhile");
    QTest::newRow("one load") << false;
    QTest::newRow("a reload sent as the first rows show") << true;
}

void tst_CameraGroupAppSim::firstRowsBeforeTheRestAreRead()
{
    QFETCH(bool, reloadMeanwhile);
    const int made = 2 * CameraGroupApp::kFillStepRows + 7;
    Json::Value body;
    body["generate"] = made;
    body["members"] = 0;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camgroup"), body)["success"].asBool());
    // Not opened through Open(), which returns only when the whole list is in. The first insertion
    // has to be watched from the start.
    BorvBaseWindow *window =
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA_GROUP, 0, nullptr);
    m_app = qobject_cast<CameraGroupApp *>(window);
    QVERIFY(m_app);
    // What the window held when its first rows went in.
    int firstRows = -1;
    int groupsRead = -1;
    bool awaitingRest = false;
    // The source model, not the sorted one in front of it, shows when rows are really put in and
    // how many.
    QAbstractItemModel *rows = m_app->GetGroupList()->GetListView()->GetSourceModel();
    connect(rows, &QAbstractItemModel::rowsInserted, m_app, [&] {
        // Later insertions are passed over, so the three values describe the first one. The same
        // test keeps the reload from being sent more than once.
        if (firstRows >= 0)
            return;
        firstRows = rows->rowCount();
        groupsRead = m_app->GetGroups().size();
        awaitingRest = m_app->IsAwaitingRest();
        // Sent from within the insertion itself, when the rest of the first reply is still to be
        // read. The older load must then not add its groups on top of the newer one's.
        if (reloadMeanwhile)
            m_app->LoadCamGroup(false, -1);
    });
    m_app->resize(1100, 640);
    m_app->show();
    QVERIFY(QTest::qWaitFor([&] { return firstRows >= 0; }, kWaitMs));
    // Requests first, then the fill: the last answer can start a new fill, so waiting for the fill
    // alone could end too early.
    QVERIFY(WebApiIdle::Wait());
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsFilling(), kWaitMs);
    QVERIFY(Answered("Enum", reloadMeanwhile ? 2 : 1));
    // The first step of rows was in while the others were still being read.
    QCOMPARE(firstRows, CameraGroupApp::kFillStepRows);
    // Not only the rows but also the groups behind them are read in steps. If all were read before
    // the first rows went in, this would be the total.
    QCOMPARE(groupsRead, CameraGroupApp::kFillStepRows);
    QVERIFY(awaitingRest);
    // Every group once, the first row shown.
    QVERIFY(!m_app->IsAwaitingRest());
    const int total = m_app->GetGroups().size();
    // The generated groups come on top of those the host already has, so the total is above the
    // number asked for.
    QVERIFY2(total > made, qPrintable(QString::number(total)));
    QCOMPARE(rows->rowCount(), total);
    QSet<int> ids;
    for (int row = 0; row < rows->rowCount(); ++row)
        ids.insert(rows->index(row, 0).data(Qt::UserRole + 1).toInt());
    // A set keeps each id once, so its size falls below the total if a group was put in twice, for
    // instance by both loads.
    QCOMPARE(ids.size(), total);
    QCOMPARE(m_app->GetShownGroup(), 0);
    QCOMPARE(m_app->GetNameEdit()->text(), m_app->GetGroups().at(0).name);
    QVERIFY(!m_app->IsMasking());
}

void tst_CameraGroupAppSim::deleteSeveral()
{
    QVERIFY(Open());
    BorvAddDelListView *view = m_app->GetGroupList()->GetListView();
    // The second row is selected before the first, and the request is expected to name the ids in
    // that same order: row 1 holds id 2 and row 0 id 1, hence "2,1".
    view->selectionModel()->select(view->model()->index(1, 0), QItemSelectionModel::Select);
    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select);
    m_app->SlotDelGroup();
    BorvMsgWidget *box = LastBox();
    QVERIFY(box);
    emit box->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(Answered("Delete", 1) && Answered("Enum", 2) && !m_app->IsMasking(), kWaitMs);
    QCOMPARE(Requests("Delete").at(0)["params"]["id"].asString(), std::string("2,1"));
    QCOMPARE(m_app->GetStack()->currentWidget(), static_cast<QWidget *>(m_app->GetHintPanel()));
    QVERIFY(RowNames().isEmpty());
}

void tst_CameraGroupAppSim::failedDeleteShowsError()
{
    QVERIFY(Open());
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Camera.Group";
    script["match"]["method"] = "Delete";
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = 105;
    QVERIFY(m_sim.Script(script));
    m_app->GetGroupList()->SetSelectItem(1);
    // Skips the question and goes straight to what a yes does, as only the handling of the failure
    // matters here.
    m_app->SlotConfirmDelGroup();
    QTRY_VERIFY_WITH_TIMEOUT(Answered("Delete", 1) && !m_app->IsMasking(), kWaitMs);
    QVERIFY(!Status().isEmpty());
    // The list stays as it was and is not loaded again, because the host deleted nothing.
    QCOMPARE(RowNames(), QStringList({"Entrances", "Dock"}));
    QCOMPARE(Requests("Enum").size(), 1);
}

// Two windows go through the same steps, one with its hint and editor made with it, the other
// with them made when the first load answers (or when a getter asks): both show and keep the same.
void tst_CameraGroupAppSim::editorMadeLateMatchesOneMadeAtOnce_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("groups listed") << "";
    QTest::newRow("another group shown") << "second";
    QTest::newRow("no groups, the hint's link followed") << "empty";
    QTest::newRow("a failed load") << "failed";
    QTest::newRow("asked for while the load is pending") << "pending";
}

void tst_CameraGroupAppSim::editorMadeLateMatchesOneMadeAtOnce()
{
    QFETCH(QString, steps);
    if (steps == "empty") {
        Json::Value body;
        body["kind"] = "camgroup";
        // Deleted once, ahead of both runs, since the simulator is not set back between them.
        for (int id : {1, 2}) {
            body["delete"] = id;
            QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), body)["success"].asBool());
        }
    }
    // Index 0 holds the window whose editor is made at once, index 1 the one where it is made
    // late. The first serves as the expected value.
    QStringList seen[2];
    QStringList pending[2];
    for (int run = 0; run < 2; ++run) {
        const bool atOnce = run == 0;
        // Scripted anew in each run, because a script answers one request only.
        if (steps == "failed" || steps == "pending") {
            Json::Value script;
            script["match"]["api"] = "BORV.Vantory.Camera.Group";
            script["match"]["method"] = "Enum";
            if (steps == "failed")
                script["reply"]["success"] = false;
            else
                script["delay_ms"] = 1500;
            QVERIFY(m_sim.Script(script));
        }
        // Both runs write to the same log, so each counts from what was there before its window
        // opened. Open() would not do here: it waits for exactly one answered request.
        const int enums = Requests("Enum").size();
        m_app = qobject_cast<CameraGroupApp *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA_GROUP, 0, nullptr));
        QVERIFY(m_app);
        // Called for its effect alone: asking for the picker makes the right side, even before the
        // window is shown. The line below checks that, and that it is missing in the other run.
        if (atOnce)
            m_app->GetPicker();
        QCOMPARE(m_app->HasEditor(), atOnce);
        m_app->resize(1100, 640);
        m_app->show();
        if (steps == "pending") {
            QTRY_COMPARE_WITH_TIMEOUT(Requests("Enum").size(), enums + 1, kWaitMs);
            // The delay holds the answer back for 1.5 seconds, and the state recorded next counts
            // only within that time. The outcome proves that the request is still open.
            QCOMPARE(QString::fromStdString(Requests("Enum").last()["outcome"].asString()), QStringLiteral("pending"));
            BorvStatusWidget *status = m_app->GetBottomBar()->GetStatusWidget();
            // GetStack() makes the late window's right side here, so what is recorded is the
            // result of asking while the load is pending. The status is judged relative to its
            // bar, which leaves out whether the bar itself is on screen.
            pending[run] << status->GetTextLabel()->GetCompleteText() << QString::number(status->isVisibleTo(m_app->GetBottomBar()))
                         << QString::number(m_app->GetStack()->isVisible()) << QString::number(m_app->IsMasking());
        }
        // Waits for an answer, not a success, so the row with the failed load gets past here too.
        QVERIFY(QTest::qWaitFor(
            [this, enums] {
                const QList<Json::Value> calls = Requests("Enum");
                return calls.size() > enums && calls.last()["outcome"].asString() == "answered" && !m_app->IsMasking();
            },
            kWaitMs));
        QVERIFY(m_app->HasEditor());
        // The picker's tree loads from its first show; its header names the source when it has.
        BorvSrcListWidget *tree = m_app->GetPicker()->GetCamSrcListWidget();
        QTRY_VERIFY_WITH_TIMEOUT(tree->GetTree()->topLevelItemCount() > 0 && !tree->IsVeilShown(), kWaitMs);
        if (steps == "second")
            ClickRow(1);
        if (steps == "empty")
            emit m_app->GetHintPanel()->SigLinkActivated(QStringLiteral("#ADD"));
        QStringList &record = seen[run];
        record << QStringLiteral("stack shown %1, hint %2")
                      .arg(m_app->GetStack()->isVisible())
                      .arg(m_app->GetStack()->currentWidget() == m_app->GetHintPanel());
        record << m_app->GetHintPanel()->GetText();
        for (BorvLineEdit *edit : {m_app->GetNameEdit(), m_app->GetDescEdit()})
            record << edit->text() << QStringLiteral("enabled %1, dirty %2").arg(edit->isEnabled()).arg(edit->IsDirty());
        for (const BorvDevInfo &camera : m_app->GetPicker()->GetSelectedCamList())
            record << camera.GetUniqueId() + QLatin1Char(' ') + camera.name;
        record << QStringLiteral("picker masked %1, shown %2")
                      .arg(m_app->GetPicker()->IsMasked())
                      .arg(m_app->GetPicker()->isVisible());
        record << QStringLiteral("save enabled %1").arg(m_app->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
        record << Status() << QString::number(m_app->GetShownGroup()) << QString::number(m_app->IsDirty());
        // The tree's header title follows when the server list and the tree's load answer, in
        // either window: it is left out.
        for (QLabel *label : m_app->findChildren<QLabel *>()) {
            // Takes in whatever text is visible in the window, so a label that only one of the two
            // shows is found without being named here. Empty and hidden labels are passed over.
            if (label->isVisible() && !label->text().isEmpty() && !tree->GetHeader()->isAncestorOf(label))
                record << label->text();
        }
        WindowMgr::GetInstance()->CloseApp(m_app);
        // The first window has to be gone completely before the second run opens its own,
        // otherwise its labels or requests could get mixed in. m_app turns null when that is done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app, kWaitMs);
    }
    // Joined to one text each, so a failure prints the whole record of both windows, and a missing
    // entry cannot shift the comparison unseen.
    QCOMPARE(pending[1].join(QLatin1Char('|')), pending[0].join(QLatin1Char('|')));
    QCOMPARE(seen[1].join(QLatin1Char('|')), seen[0].join(QLatin1Char('|')));
    QVERIFY(seen[0].size() > 8);
}

void tst_CameraGroupAppSim::screenshots()
{
    // Runs only on request: without a folder in the environment the test is skipped and writes
    // nothing.
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("VANTORY_SCREENSHOT_DIR is not set");
    // The scale becomes part of the file name, so runs at different scales do not overwrite each
    // other. With a factor of 2 the file is camgroup-x2.png, without one camgroup-x1.png.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QVERIFY(Open());
    m_app->move(40, 20);
    // Gives the window time to finish loading its tree and painting before the picture is taken.
    QTest::qWait(400);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/camgroup-x%1.png").arg(scale)));
}

// Makes the main function that runs the private slots in the order they are declared. The class
// with Q_OBJECT is declared in a source file, so its moc file has to be included after it.
QTEST_MAIN(tst_CameraGroupAppSim)
#include "tst_CameraGroupAppSim.moc"
