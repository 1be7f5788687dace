// The camera import and export wizards end to end against the simulator, opened by the camera
// list's Import and Export, every request checked in the simulator's log. Import: the page order
// with and without a central-management host, the shared folder and file defaults, the page
// validations (the server page's Next without a server refused in the status line), the import
// table (quotas cut to the share's space, a share the list does not name keeping the file's
// quota, the Netatmo address, greyed quotas), the quota editor opened on hover and its limits,
// the records returned in file order whatever the sorting, the import request, error 407 closing
// the wizard and other errors keeping it. Export: the name's refused characters, the overwrite
// question, the free-space check and the cameras in the picker's order. Cancel of every camera
// wizard the list opens (import, export, add, batch add) asks only once a page holds a change.

#include <QComboBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/camera/addwizard/CamAddModeSelectPage.h"
#include "apps/camera/addwizard/CameraAddWizard.h"
#include "apps/camera/batch/CamBatchAddWizard.h"
#include "apps/camera/importexport/CamExportWizard.h"
#include "apps/camera/importexport/CamImportTable.h"
#include "apps/camera/importexport/CamImportWizard.h"
#include "apps/camera/importexport/ExportCamSelector.h"
#include "apps/camera/importexport/ExportFolderSelector.h"
#include "apps/camera/importexport/ImportArchiveSelector.h"
#include "apps/camera/importexport/ImportCamSelector.h"
#include "apps/camera/importexport/ImportServerSelector.h"
#include "apps/camera/importexport/ImportTableDelegate.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "common/WebApiIdle.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvDevInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// Makes the smallest camera record the export picker accepts in these tests: a name, crvId 0 and
// the given id. idOnRec is left as the constructor sets it, so a test that needs it to differ from
// id sets it afterwards, as exportCameraOrder does with 99.
BorvDevInfo Cam(int id, const QString &name)
{
    BorvDevInfo camera{name};
    camera.crvId = 0;
    camera.id = id;
    return camera;
}

}  // namespace

// The test functions share one simulator but build their own desktop: SignIn comes first, then
// OpenImport or OpenExport, then the steps under test, and cleanup tears the desktop down again.
// Request counts are compared exactly, so a test depends on a log without earlier wizard requests
// when it opens its wizard. The helpers that return a pointer give null on a timeout instead of
// failing, so the caller has to QVERIFY the result.
class tst_CamArchiveWizardsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void importPageOrder_data();
    void importPageOrder();
    void importFolderDefaults();
    void importValidations();
    void importNextWithoutServer();
    void importTableRows();
    void quotaEditorOnHover();
    void quotaLimits_data();
    void quotaLimits();
    void recordsInFileOrder();
    void importFailures_data();
    void importFailures();
    void exportNameCharacters_data();
    void exportNameCharacters();
    void exportOverwriteQuestion_data();
    void exportOverwriteQuestion();
    void exportFreeSpace();
    void exportCameraOrder();
    void cancelAsksOnlyAfterAChange_data();
    void cancelAsksOnlyAfterAChange();
    void screenshots();

private:
    void SignIn(bool cmsHost);
    CamImportWizard *OpenImport();
    CamExportWizard *OpenExport();
    CamImportTable *ImportToCameraPage(CamImportWizard *wizard);
    QList<Json::Value> Requests(const char *api, const char *method);
    bool Answered(const char *api, const char *method, int count);
    BorvMsgWidget *ShownBox() const;
    void Click(BorvWizard *wizard, BOTTOM_BUTTON_ID id);

    // Runs from initTestCase to cleanupTestCase, so what a test sets through Control goes to the
    // same process the other tests use.
    SimServer m_sim;
    // Made in SignIn and deleted in cleanup; null in between, which lets cleanup run after a test
    // that stopped before signing in.
    FakeMainDialog *m_dialog = nullptr;
    // A guarded pointer, because the window is not deleted here: it turns null by itself once the
    // window is destroyed.
    QPointer<CamListWidget> m_list;
};

void tst_CamArchiveWizardsSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // A failure here keeps Qt Test from running the test functions at all, so the simulator's own
    // error text is printed as the reason.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_CamArchiveWizardsSim::cleanupTestCase()
{
    // Taken down from the client side outwards: the notifier is silenced, then the API manager is
    // freed, and the server they talk to stops last.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_CamArchiveWizardsSim::SignIn(bool cmsHost)
{
    RecSimSession::SignIn(m_sim, "admin", cmsHost);
    // A failed check inside a helper returns from that helper alone, so the failure has to be
    // asked for here; without this the desktop would be built on a session that does not exist.
    if (QTest::currentTestFailed())
        return;
    // The dialog comes before CreateApp, which places the camera list on its screen 0.
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // The factory and the app registrations have to be in place before CreateApp is asked for
    // APP_CAMERA below.
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_list = qobject_cast<CamListWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
    // The cast gives null both when no window was made and when it is of another class, so one
    // check covers both.
    QVERIFY(m_list);
    m_list->resize(1200, 760);
    m_list->Show(nullptr);
}

// Runs after a failed or skipped test as well, so it must cope with wizards still open, boxes
// still shown and a desktop that was not built.
void tst_CamArchiveWizardsSim::cleanup()
{
    // deleteLater instead of delete: the loop walks a list of plain pointers, and deleting a
    // wizard at once could take along a box that is its child and still ahead in the list. The
    // objects stay valid until the loop is over.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<BorvWizard *>(widget) || qobject_cast<BorvMsgWidget *>(widget))
            widget->deleteLater();
    }
    // Queued tasks and pushed notifications are stopped before the windows go, so that neither
    // reaches a window in the middle of being destroyed.
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    // Deleted after the window manager, whose windows stand on this dialog's screens. Deleting
    // null does nothing, which covers a test that was skipped before SignIn.
    delete m_dialog;
    m_dialog = nullptr;
    // No event loop runs between tests, so the deletions posted above are carried out here;
    // otherwise an old wizard could still be found by VisibleWidgets in the next test. Objects
    // already destroyed with their parent have dropped their posted event.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the log anew at each call and keeps its order, so at(0) is the earliest matching request
// and last() the newest. Requests still without an answer are included, which makes an empty
// result proof that nothing was sent. at() needs an entry to exist, so callers wait with Answered
// or a helper first.
QList<Json::Value> tst_CamArchiveWizardsSim::Requests(const char *api, const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method)
            out << entry;
    }
    return out;
}

// True for exactly this many answered requests, not for at least as many: if a page sent the same
// request twice, a wait for 1 would time out. An error reply counts as answered too;
// importFailures waits this way for a Save that is refused with 407 or 117.
bool tst_CamArchiveWizardsSim::Answered(const char *api, const char *method, int count)
{
    int answered = 0;
    for (const Json::Value &entry : Requests(api, method))
        answered += entry["outcome"].asString() == "answered" ? 1 : 0;
    return answered == count;
}

// Null stands for no box as well as for several, so a test that must exclude both checks that
// VisibleWidgets is empty, as importNextWithoutServer does.
BorvMsgWidget *tst_CamArchiveWizardsSim::ShownBox() const
{
    // The one box shown; none when several are (their order is not known).
    const QList<BorvMsgWidget *> boxes = VisibleWidgets<BorvMsgWidget>();
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

// Goes through the real button, so the wizard's own click handling runs. Page changes made
// directly in that handling are done when this returns; anything that depends on a server reply
// still has to be waited for.
void tst_CamArchiveWizardsSim::Click(BorvWizard *wizard, BOTTOM_BUTTON_ID id)
{
    QTest::mouseClick(wizard->GetBottomBarButton(id), Qt::LeftButton);
}

// Opens the wizard as the camera list does and waits until the file list of the preselected folder
// has arrived and the loading mask is gone. It depends on a folder being preselected: without one
// no ArchiveEnum is sent and this times out, which is why importValidations opens the wizard by
// hand.
CamImportWizard *tst_CamArchiveWizardsSim::OpenImport()
{
    m_list->SlotCamImport();
    const QList<CamImportWizard *> wizards = VisibleWidgets<CamImportWizard>();
    if (wizards.size() != 1)
        return nullptr;
    CamImportWizard *wizard = wizards.first();
    if (!QTest::qWaitFor([this, wizard] { return Answered("BORV.Vantory.Camera.Import", "ArchiveEnum", 1) &&
                                                 !wizard->IsMasking(); }, kWaitMs))
        return nullptr;
    return wizard;
}

CamExportWizard *tst_CamArchiveWizardsSim::OpenExport()
{
    m_list->SlotCamExport();
    const QList<CamExportWizard *> wizards = VisibleWidgets<CamExportWizard>();
    if (wizards.size() != 1)
        return nullptr;
    CamExportWizard *wizard = wizards.first();
    // Looks for the folder list asked for with sharePriv 2, the export wizard's value. Counting
    // List requests would not do: the import wizard sends the same call with 3, and screenshots
    // opens both wizards in one session.
    auto listed = [this] {
        for (const Json::Value &entry : Requests("BORV.Vantory.Share", "List")) {
            if (entry["params"]["sharePriv"].asInt() == 2 && entry["outcome"].asString() == "answered")
                return true;
        }
        return false;
    };
    if (!QTest::qWaitFor([wizard, listed] { return listed() && !wizard->IsMasking(); }, kWaitMs))
        return nullptr;
    return wizard;
}

// Goes from the file page to the camera page by whichever route the host has, and returns the
// table once its cameras are loaded. It waits for exactly one ArchiveCamEnum, so it can be used
// once per test.
CamImportTable *tst_CamArchiveWizardsSim::ImportToCameraPage(CamImportWizard *wizard)
{
    Click(wizard, BOTTOM_BTN_NEXT);
    // Next leads to the server page on a central-management host; on a plain server the cast gives
    // null and the camera page is already there.
    if (auto *server = qobject_cast<ImportServerSelector *>(wizard->CurrentPage())) {
        // The server list loads after the page is entered. Row 1 is selected below, so at least
        // two rows have to be present first.
        if (!QTest::qWaitFor([wizard, server] { return !wizard->IsMasking() && server->GetServerTable()->rowCount() > 1; },
                             kWaitMs))
            return nullptr;
        server->GetServerTable()->selectRow(1);
        Click(wizard, BOTTOM_BTN_NEXT);
    }
    auto *page = qobject_cast<ImportCamSelector *>(wizard->CurrentPage());
    // The page is checked before the wait, so a Next that was refused gives null at once instead
    // of after the full timeout.
    if (!page || !QTest::qWaitFor([this, wizard] {
            return Answered("BORV.Vantory.Camera.Import", "ArchiveCamEnum", 1) && !wizard->IsMasking();
        }, kWaitMs))
        return nullptr;
    return page->GetCamTable();
}

void tst_CamArchiveWizardsSim::importPageOrder_data()
{
    QTest::addColumn<bool>("cmsHost");
    QTest::newRow("central-management host") << true;
    QTest::newRow("plain server") << false;
}

void tst_CamArchiveWizardsSim::importPageOrder()
{
    QFETCH(bool, cmsHost);
    SignIn(cmsHost);
    CamImportWizard *wizard = OpenImport();
    QVERIFY(wizard);
    // Connected before the wizard is used any further, so a signal sent too early or twice would
    // show in the count below.
    QSignalSpy done(wizard, &CamImportWizard::SigImportDone);
    CamImportTable *table = ImportToCameraPage(wizard);
    QVERIFY(table);
    // The history holds the ids of the pages visited: 0 for the files, 1 for the servers, 2 for
    // the cameras. A plain server goes from 0 straight to 2.
    QCOMPARE(wizard->GetHistory(), cmsHost ? QList<int>({0, 1, 2}) : QList<int>({0, 2}));
    const Json::Value enumCall = Requests("BORV.Vantory.Camera.Import", "ArchiveCamEnum").at(0)["params"];
    // The server id sent with the camera request is the reference for the rest: the share sizes
    // must be asked of the same server, and the final Save must name it again. On a plain server
    // it is 0.
    const int serverId = enumCall["serverId"].asInt();
    QCOMPARE(Requests("BORV.Vantory.Share", "ListRecShare").last()["params"]["crvId"].asInt(), serverId);
    if (!cmsHost)
        QCOMPARE(serverId, 0);
    // Ticked in the source model, whose rows keep the file's order, so row 0 stays the same camera
    // however the view is sorted.
    table->GetSourceModel()->setData(table->GetSourceModel()->index(0, CamImportTable::COL_CHECK), true, Qt::UserRole);
    Click(wizard, BOTTOM_BTN_FINISH);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.Camera.Import", "Save", 1), kWaitMs);
    const Json::Value save = Requests("BORV.Vantory.Camera.Import", "Save").at(0)["params"];
    QCOMPARE(save["camServerId"].asInt(), serverId);
    QCOMPARE(save["shareName"].asString(), std::string("public"));
    QCOMPARE(save["archiveName"].asString(), std::string("lobby.cfg"));
    // Compared with the client's pairing state, not with cmsHost, since that state is what the
    // request has to agree with.
    QCOMPARE(save["actFromHost"].asBool(), CMSInfo::GetInstance()->IsCmsPaired());
    // One row was ticked, so one record is sent; the rows left alone are not passed along as
    // unchecked entries.
    QCOMPARE(save["camlist"].size(), 1u);
    QCOMPARE(save["camlist"][0]["checked"].asBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kWaitMs);
    BorvMsgWidget *box = ShownBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::cam_archiving_import_complete)));
    // Closing may delete the wizard or merely hide it. The guarded pointer turns null in the first
    // case, so the check below accepts either without touching freed memory.
    QPointer<CamImportWizard> guard(wizard);
    emit box->SigOkClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->isVisible(), kWaitMs);
}

void tst_CamArchiveWizardsSim::importFolderDefaults()
{
    SignIn(false);
    CamImportWizard *wizard = OpenImport();
    QVERIFY(wizard);
    auto *page = qobject_cast<ImportArchiveSelector *>(wizard->CurrentPage());
    QVERIFY(page);
    // Import asks for folders with sharePriv 3, export with 2; exportOverwriteQuestion checks the
    // other value.
    QCOMPARE(Requests("BORV.Vantory.Share", "List").at(0)["params"]["sharePriv"].asInt(), 3);
    BorvComboBox *shares = page->GetShareCombo();
    // The folder without a shown name gets no item.
    QCOMPARE(shares->count(), 3);
    QCOMPARE(shares->currentData().toString(), QStringLiteral("public"));
    QCOMPARE(Requests("BORV.Vantory.Camera.Import", "ArchiveEnum").at(0)["params"]["shareName"].asString(),
             std::string("public"));
    BorvComboBox *files = page->GetArchiveCombo();
    QVERIFY(files->isEnabled());
    // With two files the first is preselected, so Next works without a choice by the operator.
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->currentData().toString(), QStringLiteral("lobby.cfg"));

    // Another folder empties and disables the file list at once; a folder without files says so.
    shares->setCurrentIndex(shares->findData(QStringLiteral("empty")));
    // No event has been processed since the folder changed, so these checks see the state before
    // the reply. Without the immediate reset a file name of the old folder could still be picked
    // for the new one.
    QCOMPARE(files->count(), 0);
    QVERIFY(!files->isEnabled());
    // The second request: the first was for "public" when the wizard opened.
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.Camera.Import", "ArchiveEnum", 2) && !wizard->IsMasking(), kWaitMs);
    BorvMsgWidget *box = ShownBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::cam_archiving_import_no_archive)));
    QVERIFY(!files->isEnabled());
}

void tst_CamArchiveWizardsSim::importValidations()
{
    // Replaces the simulator's folders with two, neither of them called "public", the name the
    // page preselects. Writing to an index past the end lets the JSON array grow.
    Json::Value body;
    body["shares"] = Json::Value(Json::arrayValue);
    body["shares"][0]["value"] = "empty";
    body["shares"][0]["display"] = "empty";
    body["shares"][1]["value"] = "backup";
    body["shares"][1]["display"] = "backup";
    SignIn(false);
    // Set before the wizard opens, because the folder list is requested on opening.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camarchive"), body)["success"].asBool());
    // OpenImport cannot be used here, since it waits for a file list that is not requested without
    // a preselected folder. value(0) gives null if no wizard came up.
    m_list->SlotCamImport();
    CamImportWizard *wizard = VisibleWidgets<CamImportWizard>().value(0);
    QVERIFY(wizard);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.Share", "List", 1) && !wizard->IsMasking(), kWaitMs);
    auto *page = qobject_cast<ImportArchiveSelector *>(wizard->CurrentPage());
    // No "public" folder: nothing is chosen and no file list is asked for.
    QCOMPARE(page->GetShareCombo()->currentIndex(), -1);
    QCOMPARE(Requests("BORV.Vantory.Camera.Import", "ArchiveEnum").size(), 0);
    // Called directly for its return value: with no folder chosen the page reports itself invalid
    // and raises no box.
    QCOMPARE(page->ValidatePage(), VALIDATE_INVALID);
    QVERIFY(!ShownBox());
    // Index 0 is the folder "empty", whose reply brings up the box about having no files. It is
    // closed below, so that a box found after Next could come from Next alone.
    page->GetShareCombo()->setCurrentIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.Camera.Import", "ArchiveEnum", 1) && !wizard->IsMasking(), kWaitMs);
    for (BorvMsgWidget *box : VisibleWidgets<BorvMsgWidget>())
        box->close();
    // No file chosen: Next goes to its box, which says why beside it; no box covers the page.
    Click(wizard, BOTTOM_BTN_NEXT);
    // QCOMPARE wants both sides of one type, hence the casts to the base class here and in the
    // checks that follow.
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(page));
    QVERIFY(!ShownBox());
    // A field at fault gets the specific reason beside it while the status line shows the general
    // refusal. The camera page further down differs: there the status line and the note carry the
    // same message.
    QCOMPARE(WizardStatus(wizard), GeneralRefusal());
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(page->GetArchiveCombo()));
    QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::cam_archiving_import_select_archive));
    SaveRefusalShot(wizard, QStringLiteral("camera-import-file"));

    // On the camera page nothing ticked is refused with its own message.
    page->GetShareCombo()->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.Camera.Import", "ArchiveEnum", 2) && !wizard->IsMasking(), kWaitMs);
    Click(wizard, BOTTOM_BTN_NEXT);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.Camera.Import", "ArchiveCamEnum", 1) && !wizard->IsMasking(),
                             kWaitMs);
    auto *cameras = qobject_cast<ImportCamSelector *>(wizard->CurrentPage());
    QVERIFY(cameras);
    // Clears whatever loading may have shown, so the check after Next speaks for Next alone.
    for (BorvMsgWidget *box : VisibleWidgets<BorvMsgWidget>())
        box->close();
    Click(wizard, BOTTOM_BTN_NEXT);
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(cameras));
    QVERIFY(!ShownBox());
    QCOMPARE(WizardStatus(wizard), StrTable::LoadStr(StrTable::cam_archiving_import_msg_no_select));
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(cameras->GetCamTable()));
    QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::cam_archiving_import_msg_no_select));
    SaveRefusalShot(wizard, QStringLiteral("camera-import-cameras"));
}

void tst_CamArchiveWizardsSim::importNextWithoutServer()
{
    // On a central host the server page refuses a Next without a chosen server in the status
    // line, the table focused for the choice; no box covers it and nothing is asked of the server.
    SignIn(true);
    CamImportWizard *wizard = OpenImport();
    QVERIFY(wizard);
    Click(wizard, BOTTOM_BTN_NEXT);
    auto *page = qobject_cast<ImportServerSelector *>(wizard->CurrentPage());
    QVERIFY(page);
    ServerTable *servers = page->GetServerTable();
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking() && servers->rowCount() > 1, kWaitMs);
    // -1 means no server is selected; the page does not choose one by itself after loading.
    QCOMPARE(servers->GetSelectedCrvId(), -1);
    Click(wizard, BOTTOM_BTN_NEXT);
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(page));
    QCOMPARE(WizardStatus(wizard), StrTable::LoadStr(StrTable::camera_select_server_alert));
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(servers));
    QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::camera_select_server_alert));
    SaveRefusalShot(wizard, QStringLiteral("camera-import-server"));
    // Focus may be given through the event loop, so it is waited for, unlike the texts, which are
    // set by the time Click returns.
    QTRY_VERIFY_WITH_TIMEOUT(servers->hasFocus(), kWaitMs);
    QVERIFY(VisibleWidgets<BorvMsgWidget>().isEmpty());
    // A refused Next must not ask for cameras, as there is no server id to ask with.
    QCOMPARE(Requests("BORV.Vantory.Camera.Import", "ArchiveCamEnum").size(), 0);
    // Chosen now, the note goes and the same Next goes on.
    servers->selectRow(1);
    // Selecting the row is enough to remove the note; it does not wait for another Next.
    QVERIFY(ShownReason(wizard).isEmpty());
    Click(wizard, BOTTOM_BTN_NEXT);
    QVERIFY(qobject_cast<ImportCamSelector *>(wizard->CurrentPage()));
}

void tst_CamArchiveWizardsSim::importTableRows()
{
    SignIn(false);
    CamImportWizard *wizard = OpenImport();
    QVERIFY(wizard);
    CamImportTable *table = ImportToCameraPage(wizard);
    QVERIFY(table);
    const QStandardItemModel *model = table->GetSourceModel();
    QCOMPARE(model->rowCount(), 3);
    // Reads the source model, so the row numbers are positions in the file: 0 Lobby, 1 Gate, 2
    // Garden.
    auto cell = [model](int row, int column, int role = Qt::DisplayRole) { return model->index(row, column).data(role); };
    QCOMPARE(cell(0, CamImportTable::COL_NAME).toString(), QStringLiteral("Lobby"));
    QCOMPARE(cell(0, CamImportTable::COL_ADDRESS).toString(), QStringLiteral("192.168.1.20:80"));
    // 500 GB on a share with 120.75 GB available: cut to 120.
    QCOMPARE(cell(0, CamImportTable::COL_QUOTA).toInt(), 120);
    QCOMPARE(cell(1, CamImportTable::COL_QUOTA).toInt(), 100);
    // A missing "enable_quota" counts as on.
    QCOMPARE(cell(1, CamImportTable::COL_ENABLE_QUOTA, Qt::UserRole).toBool(), true);
    // A share the list does not name keeps the file's quota; the Netatmo camera has no address.
    QCOMPARE(cell(2, CamImportTable::COL_QUOTA).toInt(), 800);
    // The size is marked unknown instead of being set to 0, which would cut the 800 to nothing.
    QCOMPARE(cell(2, CamImportTable::COL_CHECK, CamImportTable::kRoleAvailable).toDouble(), CamImportTable::kUnknownSize);
    QCOMPARE(cell(2, CamImportTable::COL_ADDRESS).toString(), QStringLiteral("--"));
    // A quota switched off shows greyed.
    QVERIFY(cell(2, CamImportTable::COL_QUOTA, Qt::ForegroundRole).isValid());
    QVERIFY(!cell(0, CamImportTable::COL_QUOTA, Qt::ForegroundRole).isValid());
    // The operator has to tick cameras; none is chosen in advance.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(cell(row, CamImportTable::COL_CHECK, Qt::UserRole).toBool(), false);
}

void tst_CamArchiveWizardsSim::quotaEditorOnHover()
{
    SignIn(false);
    CamImportWizard *wizard = OpenImport();
    QVERIFY(wizard);
    CamImportTable *table = ImportToCameraPage(wizard);
    QVERIFY(table);
    // The view's own model, not the source model: the table takes indexes of the model it shows,
    // for finding cells and for asking about open editors.
    QAbstractItemModel *view = table->model();
    auto quota = [view](int row) { return view->index(row, CamImportTable::COL_QUOTA); };
    // Sends the move straight to the viewport, where an item view receives its mouse events and
    // whose coordinates visualRect uses. The real pointer stays where it is, so the test does not
    // depend on its position.
    auto moveTo = [table](int row, int column) {
        const QPoint at = table->visualRect(table->model()->index(row, column)).center();
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &move);
    };
    // Hovering any cell of a row is meant to count; here the name column opens the editor in the
    // quota column.
    moveTo(0, CamImportTable::COL_NAME);
    QTRY_VERIFY_WITH_TIMEOUT(table->isPersistentEditorOpen(quota(0)), kWaitMs);
    // Moving within the row changes nothing; the row whose quota is off gets no editor.
    moveTo(0, CamImportTable::COL_FOLDER);
    moveTo(2, CamImportTable::COL_NAME);
    QTRY_VERIFY_WITH_TIMEOUT(!table->isPersistentEditorOpen(quota(0)), kWaitMs);
    // An editor opens through a queued call, queued behind the close just handled.
    QCoreApplication::sendPostedEvents(table, QEvent::MetaCall);
    QVERIFY(!table->isPersistentEditorOpen(quota(2)));
    // Switching the hovered row's quota on opens its editor at once.
    view->setData(view->index(2, CamImportTable::COL_ENABLE_QUOTA), true, Qt::UserRole);
    QTRY_VERIFY_WITH_TIMEOUT(table->isPersistentEditorOpen(quota(2)), kWaitMs);
}

void tst_CamArchiveWizardsSim::quotaLimits_data()
{
    // "stored" is the quota in the model after the edit, "refused" whether a box appears. Row 0
    // has 120.75 GB available: 120 fits and is kept, 121 is above it and is cut to the whole
    // number 120. Row 1 takes 500 down to 100. Row 2 has no known size, so 5000 passes. An empty
    // text leaves the old 100 in place without a box.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("below the available space") << 0 << "120" << 120 << false;
    QTest::newRow("equal to it, truncated") << 1 << "500" << 100 << true;
    QTest::newRow("above it") << 0 << "121" << 120 << true;
    QTest::newRow("unknown share size") << 2 << "5000" << 5000 << false;
    QTest::newRow("no number") << 1 << "" << 100 << false;
}

void tst_CamArchiveWizardsSim::quotaLimits()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    SignIn(false);
    CamImportWizard *wizard = OpenImport();
    QVERIFY(wizard);
    CamImportTable *table = ImportToCameraPage(wizard);
    QVERIFY(table);
    const QModelIndex index = table->model()->index(row, CamImportTable::COL_QUOTA);
    QStyleOptionViewItem option;
    // The delegate is called directly, without hovering, so that the text is committed at a known
    // moment. The editor is a child of the viewport but owned here, and is destroyed when the
    // function ends, before cleanup removes the table.
    std::unique_ptr<QWidget> editor(table->GetDelegate()->createEditor(table->viewport(), option, index));
    auto *edit = qobject_cast<BorvLineEdit *>(editor.get());
    QVERIFY(edit);
    edit->setText(typed);
    // The limit is applied on committing to the model, not while typing, so setText above can put
    // in a value that is too large.
    table->GetDelegate()->setModelData(edit, table->model(), index);
    QTEST(index.data().toInt(), "stored");
    QFETCH(bool, refused);
    BorvMsgWidget *box = ShownBox();
    QCOMPARE(box != nullptr, refused);
    if (refused) {
        // The box names the exact space with two decimals, so row 0 shows 120.75 although the
        // stored quota is 120.
        const double available = table->model()->index(row, 0).data(CamImportTable::kRoleAvailable).toDouble();
        QVERIFY(box->GetMsgLabel()->text().contains(QString::number(available, 'f', 2)));
        // The editor is corrected along with the model: after "121" it reads "120", so an editor
        // that stays open does not offer the refused value again.
        QCOMPARE(edit->text(), QString::number(index.data().toInt()));
    }
}

void tst_CamArchiveWizardsSim::recordsInFileOrder()
{
    SignIn(false);
    CamImportWizard *wizard = OpenImport();
    QVERIFY(wizard);
    CamImportTable *table = ImportToCameraPage(wizard);
    QVERIFY(table);
    table->sortByColumn(CamImportTable::COL_ADDRESS, Qt::AscendingOrder);
    // "--" sorts first, then 192.168.1.3 before 192.168.1.20.
    QCOMPARE(table->model()->index(0, CamImportTable::COL_NAME).data().toString(), QStringLiteral("Garden"));
    QCOMPARE(table->model()->index(1, CamImportTable::COL_NAME).data().toString(), QStringLiteral("Gate"));
    QStandardItemModel *model = table->GetSourceModel();
    for (int row = 0; row < 3; ++row)
        model->setData(model->index(row, CamImportTable::COL_CHECK), true, Qt::UserRole);
    // Source row 0 is Lobby, whose quota was cut to 120 on loading.
    model->setData(model->index(0, CamImportTable::COL_ENABLE_QUOTA), false, Qt::UserRole);
    const Json::Value list = table->GetSelectedCamList();
    QCOMPARE(list.size(), 3u);
    QCOMPARE(list[0]["name"].asString(), std::string("Lobby"));
    QCOMPARE(list[1]["name"].asString(), std::string("Gate"));
    QCOMPARE(list[2]["name"].asString(), std::string("Garden"));
    // The quota is sent as shown, switched off but kept; members the client does not know pass.
    QCOMPARE(list[0]["rotatequota"].asInt(), 120);
    QCOMPARE(list[0]["enable_quota"].asBool(), false);
    // A nested member the table has no column for must come back unchanged, so the record sent has
    // to be built from the one in the file and not from the cells alone.
    QCOMPARE(list[0]["extra"]["kept"][1].asInt(), 2);
    QCOMPARE(list[0]["model"].asString(), std::string("P1375"));
}

void tst_CamArchiveWizardsSim::importFailures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("closes");
    // 407 is the one code here that ends the wizard; 117 stands for the errors after which the
    // operator can try again.
    QTest::newRow("central management turned off") << 407 << true;
    QTest::newRow("another error") << 117 << false;
}

void tst_CamArchiveWizardsSim::importFailures()
{
    QFETCH(int, code);
    QFETCH(bool, closes);
    SignIn(false);
    Json::Value body;
    body["importError"] = code;
    // Makes the simulator answer the import's Save with this code; the requests before it still
    // succeed, so the camera page is reached as usual.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camarchive"), body)["success"].asBool());
    CamImportWizard *wizard = OpenImport();
    QVERIFY(wizard);
    QSignalSpy done(wizard, &CamImportWizard::SigImportDone);
    CamImportTable *table = ImportToCameraPage(wizard);
    QVERIFY(table);
    table->GetSourceModel()->setData(table->GetSourceModel()->index(1, CamImportTable::COL_CHECK), true, Qt::UserRole);
    Click(wizard, BOTTOM_BTN_FINISH);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.Camera.Import", "Save", 1) && !wizard->IsMasking(), kWaitMs);
    // The signal reports a finished import, so a refused one must not send it.
    QCOMPARE(done.count(), 0);
    BorvMsgWidget *box = ShownBox();
    QVERIFY(box);
    // The expected text comes from the same lookup the client uses, fed with a reply that holds
    // nothing but the code, so the test does not repeat the wording.
    Json::Value reply;
    reply["error"]["code"] = code;
    QVERIFY(box->GetMsgLabel()->text().contains(GetErrorMsg(reply)));
    QPointer<CamImportWizard> guard(wizard);
    emit box->SigOkClicked();
    // For the row that must stay open, waiting for a change would prove nothing. The test lets all
    // requests finish first and then compares once.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(!guard || !guard->isVisible(), closes);
    if (closes)
        return;
    // The choices stay; Finish sends the same cameras again.
    Click(wizard, BOTTOM_BTN_FINISH);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.Camera.Import", "Save", 2), kWaitMs);
    const QList<Json::Value> saves = Requests("BORV.Vantory.Camera.Import", "Save");
    // Compared whole, so a quota or a tick lost through the failure would show as a difference.
    QCOMPARE(saves.at(1)["params"]["camlist"], saves.at(0)["params"]["camlist"]);
}

void tst_CamArchiveWizardsSim::exportNameCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The refused characters stand between "cam" and "era" and drop out one by one, leaving
    // "camera"; the backslash and the quote are escaped in the source but count as one character
    // each.
    QTest::newRow("refused characters") << "cam\\{}|^[]?=:+/*()$!.\"#%&',;<>@`~era" << "camera";
    QTest::newRow("blanks, digits, dashes") << "Site 2_back-up" << "Site 2_back-up";
}

void tst_CamArchiveWizardsSim::exportNameCharacters()
{
    QFETCH(QString, typed);
    SignIn(false);
    CamExportWizard *wizard = OpenExport();
    QVERIFY(wizard);
    auto *page = qobject_cast<ExportFolderSelector *>(wizard->CurrentPage());
    QVERIFY(page);
    page->GetNameEdit()->setFocus();
    // Typed key by key, since setText on a Qt line edit goes past its validator and could leave
    // refused characters in the field.
    QTest::keyClicks(page->GetNameEdit(), typed);
    QTEST(page->GetNameEdit()->text(), "kept");
}

void tst_CamArchiveWizardsSim::exportOverwriteQuestion_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");  // 0 no question, 1 yes, 2 no
    QTest::addColumn<bool>("onCameraPage");
    // In the folder "public" the simulator already holds "lobby" but not "gate", so the name alone
    // decides whether the question appears.
    QTest::newRow("a new name") << "gate" << 0 << true;
    QTest::newRow("taken, yes") << "lobby" << 1 << true;
    QTest::newRow("taken, no") << "lobby" << 2 << false;
}

void tst_CamArchiveWizardsSim::exportOverwriteQuestion()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    SignIn(false);
    CamExportWizard *wizard = OpenExport();
    QVERIFY(wizard);
    auto *page = qobject_cast<ExportFolderSelector *>(wizard->CurrentPage());
    // The first folder list of the session is the export wizard's, asked for with sharePriv 2.
    QCOMPARE(Requests("BORV.Vantory.Share", "List").at(0)["params"]["sharePriv"].asInt(), 2);
    QCOMPARE(page->GetFolderCombo()->currentText(), QStringLiteral("public"));
    page->GetNameEdit()->setText(name);
    Click(wizard, BOTTOM_BTN_NEXT);
    // Next does not change the page by itself: the name is checked on the server first, and the
    // reply either opens the next page or raises the question.
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.Camera.Export", "CheckName", 1) && !wizard->IsMasking(), kWaitMs);
    const Json::Value check = Requests("BORV.Vantory.Camera.Export", "CheckName").at(0)["params"];
    QCOMPARE(QString::fromStdString(check["name"].asString()), name);
    QCOMPARE(check["share"].asString(), std::string("public"));
    if (answer != 0) {
        BorvMsgWidget *box = ShownBox();
        QVERIFY(box);
        QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::event_achieving_export_msg_name_overwrite)));
        // Yes goes on to the cameras with the same name; No stays on the folder page, where
        // another can be typed.
        if (answer == 1)
            emit box->SigYesClicked();
        else
            emit box->SigNoClicked();
    }
    QFETCH(bool, onCameraPage);
    // With answer 0 the page must have changed without any question, so the same check serves all
    // three rows.
    QCOMPARE(qobject_cast<ExportCamSelector *>(wizard->CurrentPage()) != nullptr, onCameraPage);
}

void tst_CamArchiveWizardsSim::exportFreeSpace()
{
    SignIn(false);
    CamExportWizard *wizard = OpenExport();
    QVERIFY(wizard);
    auto *page = qobject_cast<ExportFolderSelector *>(wizard->CurrentPage());
    page->GetNameEdit()->setText(QStringLiteral("night"));
    // In this test "backup" is the folder that is too full. It passes Next all the same, as the
    // space is not checked before Finish.
    page->GetFolderCombo()->setCurrentIndex(page->GetFolderCombo()->findText(QStringLiteral("backup")));
    Click(wizard, BOTTOM_BTN_NEXT);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ExportCamSelector *>(wizard->CurrentPage()), kWaitMs);
    auto *cameras = qobject_cast<ExportCamSelector *>(wizard->CurrentPage());
    cameras->GetPicker()->InsertToSelectedCamList(Cam(1, "Lobby"), QString());
    Click(wizard, BOTTOM_BTN_FINISH);
    // Read right after the click without waiting: the check uses sizes already loaded and needs no
    // request.
    BorvMsgWidget *box = ShownBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::event_achieving_export_status_no_space)));
    // Counting straight away could miss a Save still on its way, so the requests are left to
    // finish before zero is trusted.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Requests("BORV.Vantory.Camera.Export", "Save").size(), 0);
}

void tst_CamArchiveWizardsSim::exportCameraOrder()
{
    SignIn(false);
    CamExportWizard *wizard = OpenExport();
    QVERIFY(wizard);
    auto *page = qobject_cast<ExportFolderSelector *>(wizard->CurrentPage());
    page->GetNameEdit()->setText(QStringLiteral("night"));
    Click(wizard, BOTTOM_BTN_NEXT);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ExportCamSelector *>(wizard->CurrentPage()), kWaitMs);
    auto *cameras = qobject_cast<ExportCamSelector *>(wizard->CurrentPage());
    // With no camera picked the page shows its own error and says so in the result, unlike the
    // VALIDATE_INVALID of the import page. Its box is closed below, since ShownBox gives null when
    // two are open and the final check needs the completion box.
    QCOMPARE(cameras->ValidatePage(), VALIDATE_ERROR_SHOWN);
    for (BorvMsgWidget *box : VisibleWidgets<BorvMsgWidget>())
        box->close();
    BorvDevInfo third = Cam(3, "Attic");
    // id and idOnRec are made to differ, so the request shows which of them is sent: 3, not 99.
    third.idOnRec = 99;
    // The names are out of alphabetical order on purpose of the check below: sorting by name would
    // give 3,12,7 and sorting the ids as text 12,3,7, while the picker's order is 3,7,12.
    for (const BorvDevInfo &camera : {third, Cam(7, "Seven"), Cam(12, "Back yard")})
        cameras->GetPicker()->InsertToSelectedCamList(camera, QString());
    Click(wizard, BOTTOM_BTN_FINISH);
    QTRY_VERIFY_WITH_TIMEOUT(Answered("BORV.Vantory.Camera.Export", "Save", 1), kWaitMs);
    const Json::Value save = Requests("BORV.Vantory.Camera.Export", "Save").at(0)["params"];
    QCOMPARE(save["camlistid"].asString(), std::string("3,7,12"));
    QCOMPARE(save["name"].asString(), std::string("night"));
    QCOMPARE(save["share"].asString(), std::string("public"));
    // The wizard closes and the camera list says so.
    QTRY_VERIFY_WITH_TIMEOUT(VisibleWidgets<CamExportWizard>().isEmpty(), kWaitMs);
    // Retried until the box is there, so null is tested before the text is read.
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox() && ShownBox()->GetMsgLabel()->text().contains(
                                              StrTable::LoadStr(StrTable::cam_archiving_export_complete)),
                             kWaitMs);
}

// Every camera wizard the list opens, Cancel as soon as what it loads has arrived: nothing the
// operator did is lost, so it closes without asking, on its first page as on the next one after
// an untouched Next. A change on the first page, and only then, makes the same Cancel ask
// "Changes are not saved..." first.
void tst_CamArchiveWizardsSim::cancelAsksOnlyAfterAChange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("change");
    // Four wizards on two kinds of host, each with and without a change, give 16 rows; the three
    // below add the step to a second page.
    for (const char *kind : {"import", "export", "add", "batch add"}) {
        for (bool cmsHost : {false, true}) {
            const QByteArray row = QByteArray(kind) + (cmsHost ? ", central-management host" : ", plain server");
            QTest::newRow((row + ", unchanged").constData()) << QString::fromLatin1(kind) << cmsHost << false << false;
            QTest::newRow((row + ", changed").constData()) << QString::fromLatin1(kind) << cmsHost << false << true;
        }
    }
    // The server page, whose list arrives after the page was entered.
    QTest::newRow("import, server page") << QStringLiteral("import") << true << true << false;
    QTest::newRow("add, server page") << QStringLiteral("add") << true << true << false;
    QTest::newRow("batch add, camera interface page") << QStringLiteral("batch add") << true << true << false;
}

void tst_CamArchiveWizardsSim::cancelAsksOnlyAfterAChange()
{
    QFETCH(QString, kind);
    QFETCH(bool, cmsHost);
    QFETCH(bool, change);
    SignIn(cmsHost);
    BorvWizard *wizard = nullptr;
    if (kind == QLatin1String("import")) {
        wizard = OpenImport();
    } else if (kind == QLatin1String("export")) {
        wizard = OpenExport();
    } else {
        if (kind == QLatin1String("add"))
            m_list->SlotAddCamSingle();
        else
            m_list->SlotAddCamBatch();
        // Both add wizards are found through their common base class. Anything but exactly one
        // visible wizard gives null and fails the check below.
        const QList<BorvWizard *> wizards = VisibleWidgets<BorvWizard>();
        wizard = wizards.size() == 1 ? wizards.first() : nullptr;
    }
    QVERIFY(wizard);
    // Cancel has to come after the page has filled in its defaults, as the point is that those do
    // not count as a change. The mask is waited for separately because it can outlast the last
    // reply.
    QVERIFY(WebApiIdle::Wait());
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
    QFETCH(bool, next);
    if (next) {
        Click(wizard, BOTTOM_BTN_NEXT);
        // Two pages in the history prove that Next was accepted; otherwise Cancel would be tested
        // on the first page again.
        QCOMPARE(wizard->GetHistory().size(), 2);
        QVERIFY(WebApiIdle::Wait());
        QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
    }
    if (change) {
        // The page itself tells what can be changed on it. The import folder moves from the
        // preselected "public" to "backup", the export gets a name, and the add wizards switch to
        // another mode.
        if (auto *import = qobject_cast<ImportArchiveSelector *>(wizard->CurrentPage())) {
            BorvComboBox *shares = import->GetShareCombo();
            shares->setCurrentIndex(shares->findData(QStringLiteral("backup")));
        } else if (auto *folder = qobject_cast<ExportFolderSelector *>(wizard->CurrentPage())) {
            folder->GetNameEdit()->setText(QStringLiteral("night"));
        } else if (auto *mode = qobject_cast<CamAddModeSelectPage *>(wizard->CurrentPage())) {
            mode->GetFullButton()->click();
        } else {
            // Keeps a new kind of first page from passing as "changed" without anything having
            // been touched.
            QFAIL("no page to change");
        }
        QVERIFY(WebApiIdle::Wait());
        QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
    }
    // Choosing a folder may have raised a box; with that gone, the one seen after Cancel is its
    // question.
    for (BorvMsgWidget *box : VisibleWidgets<BorvMsgWidget>())
        box->close();
    QPointer<BorvWizard> guard(wizard);
    Click(wizard, BOTTOM_BTN_CANCEL);
    // Lets anything queued by the click run before the single look for a box.
    QCoreApplication::processEvents();
    BorvMsgWidget *box = ShownBox();
    // Checked in both directions: a question after no change fails just as a missing one after a
    // change.
    QCOMPARE(box != nullptr, change);
    if (change) {
        QVERIFY(box->GetMsgLabel()->text().contains(QLatin1String("Changes are not saved")));
        // While the question is open the wizard must still be there, since No has to be able to
        // return to it.
        QVERIFY(guard && guard->isVisible());
        emit box->SigYesClicked();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->isVisible(), kWaitMs);
}

// Checks little and is meant for its pictures, so it is skipped unless a target folder is named in
// the environment.
void tst_CamArchiveWizardsSim::screenshots()
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("VANTORY_SCREENSHOT_DIR is not set");
    // Used here for the file name alone, so runs at different scales do not overwrite one another:
    // without the variable the first picture is import-cameras-x1.png.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    SignIn(true);
    CamImportWizard *importWizard = OpenImport();
    QVERIFY(importWizard);
    CamImportTable *table = ImportToCameraPage(importWizard);
    QVERIFY(table);
    table->GetSourceModel()->setData(table->GetSourceModel()->index(0, CamImportTable::COL_CHECK), true, Qt::UserRole);
    // Hovers the first row as in quotaEditorOnHover, so the picture shows an open quota editor.
    const QPoint at = table->visualRect(table->model()->index(0, CamImportTable::COL_NAME)).center();
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &move);
    QTRY_VERIFY_WITH_TIMEOUT(
        table->isPersistentEditorOpen(table->model()->index(0, CamImportTable::COL_QUOTA)), kWaitMs);
    // Saving fails if the folder does not exist, and the check turns that into a test failure
    // instead of a silently absent picture.
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/import-cameras-x%1.png").arg(scale)));
    // Closed before the export wizard opens, so the second picture does not show both.
    importWizard->SlotClose();

    CamExportWizard *exportWizard = OpenExport();
    QVERIFY(exportWizard);
    auto *page = qobject_cast<ExportFolderSelector *>(exportWizard->CurrentPage());
    page->GetNameEdit()->setText(QStringLiteral("night"));
    Click(exportWizard, BOTTOM_BTN_NEXT);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ExportCamSelector *>(exportWizard->CurrentPage()), kWaitMs);
    auto *cameras = qobject_cast<ExportCamSelector *>(exportWizard->CurrentPage());
    // The picture would otherwise show the loading mask over the page.
    QTRY_VERIFY_WITH_TIMEOUT(!exportWizard->IsMasking(), kWaitMs);
    cameras->GetPicker()->InsertToSelectedCamList(Cam(1, "Lobby"), QString());
    cameras->GetPicker()->InsertToSelectedCamList(Cam(3, "Attic"), QString());
    QVERIFY(WebApiIdle::Wait());
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/export-cameras-x%1.png").arg(scale)));
}

// The class is declared in a source file, not a header, so its generated meta-object code has to
// be included below, after the class is complete.
QTEST_MAIN(tst_CamArchiveWizardsSim)
#include "tst_CamArchiveWizardsSim.moc"
