// The snapshot editor against the simulator (60 snapshots generated over three days, thumbnails
// plain), every request checked in the simulator's log: opened from the snapshot list on a row,
// its picture asked with "imgSize" 2 and the list around it with load method 3 and the list's
// filter; stepped through the day with Next, a rectangle blurred with the mouse and stored as a
// copy (a new snapshot with the edited picture), the snapshot downloaded (a JPEG in the
// download folder) and deleted (the one before it shown next); a refused store that keeps the
// snapshot and its edits; the editors' registry (a second open raises the first and loads
// nothing, the key stays the first snapshot after stepping) and the limit of five windows;
// users lacking the change, download or delete operation; a desktop shortcut to a snapshot
// that was deleted since (the list says it no longer exists and keeps its filter) and one that
// still exists (its row selected); and the desktop's editor entry (one snapshot, no navigation,
// a second launch of the same snapshot raises the first).

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "SnapshotSimLog.h"
#include "apps/AppRegistrar.h"
#include "apps/snapshot/SnapshotAppWidget.h"
#include "apps/snapshot/SnapshotCustomShortcutCreator.h"
#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotEditorWidget.h"
#include "apps/snapshot/SnapshotImgWidget.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "common/WebApiIdle.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// Three minutes. Used by OpenApp() alone, where one wait covers building the list, loading its
// rows and taking its mask away.
constexpr int kListWaitMs = 180000;

}  // namespace

// Each test starts from init(): a reset simulator, a signed-in admin and a new main dialog, while
// the singletons of initTestCase() live on through the whole run. A test normally calls OpenApp(),
// then OpenEditor(), then WaitShown(). OpenEditor() reads m_app unchecked, so OpenApp() has to
// have succeeded first. Expected values come from the list's model, the simulator's log or the
// simulator's own state, so the editor is compared with something other than itself.
class tst_SnapshotEditorSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void stepBlurCopyDownloadDelete();
    void refusedStoreKeepsEdits();
    void registryAndLimit();
    void operations_data();
    void operations();
    void shortcutLaunch_data();
    void shortcutLaunch();
    void desktopEditorEntry();

private:
    void SignIn(const QString &user);
    SnapshotAppWidget *OpenApp();
    SnapshotEditorWidget *OpenEditor(int row);
    bool WaitShown(SnapshotEditorWidget *editor, int id);
    QList<Json::Value> Requests(const char *method);
    int Answered(const char *method);
    Json::Value Control(const char *json);
    Json::Value SimSnapshots();
    QPoint ContentPoint(SnapshotEditorWidget *editor, double fx, double fy);

    SimServer m_sim;
    // Owned by the fixture: made in init(), deleted and set to null in cleanup().
    FakeMainDialog *m_dialog = nullptr;
    // The window manager's window, not the fixture's. The QPointer turns null once that window is
    // destroyed, so no stale pointer is carried into the next test.
    QPointer<SnapshotAppWidget> m_app;
    // Holds the configuration, the settings and the downloads of the run, and is removed from disk
    // with the test object.
    QTemporaryDir m_home;
};

void tst_SnapshotEditorSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both paths are redirected before the first settings object is made, because
    // QSettings::setPath() has no effect on objects that already exist. Set later, the run could
    // read and write the settings of the user who starts it.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    AppSignaler::CreateInstance();
    SnapshotSetting::CreateInstance();
    ClientSettings settings;
    // The download test works out the target path from this folder, so the location is fixed and
    // the question for a folder is turned off before FileDownloadMgr is created.
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    settings.SetAlwaysAskDownloadLocation(false);
    settings.Save();
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("downloads"))));
    FileDownloadMgr::CreateInstance();
    // Nothing of this computer is read as the server's own snapshot folder.
    SnapshotEditorWidget::SetLocalSnapshotFolder(m_home.filePath(QStringLiteral("no-such-folder")));
}

void tst_SnapshotEditorSim::cleanupTestCase()
{
    FileDownloadMgr::FreeInstance();
    SnapshotSetting::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    // Stopped last, when the notifier is inactive and the web API manager that talks to the
    // simulator is gone.
    m_sim.Stop();
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but the caller
// goes on with its next statement.
void tst_SnapshotEditorSim::SignIn(const QString &user)
{
    QVERIFY(SimSignIn::SignInWithStores(m_sim, user));
    // Set after the sign-in and to the same value for every user, so the rows of operations()
    // differ by the user signed in and not by this.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
}

void tst_SnapshotEditorSim::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    // The tests compare absolute numbers of requests, such as one answered "Edit", so the log must
    // start empty for each test and for each data row. The two controls below come after the
    // reset, which would otherwise undo them, and before the sign-in and the first list load.
    QVERIFY(m_sim.Reset());
    Control(R"({"plainThumbs": true})");
    Control(R"({"generate": 60})");
    SignIn(QStringLiteral("admin"));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    SnapshotSetting *store = SnapshotSetting::GetInstance();
    // SnapshotSetting lives through all tests, so its values are put back to a known state here
    // instead of being inherited from the test before.
    store->SetStoragePath(QStringLiteral("/volume1/wardex"));
    store->SetSortRule(0);
    store->SetNamingRule(0);
}

// QtTest runs this after a failed test too, so it can't count on how far the test got. Message
// boxes go first, then the window manager with its windows, and only then the factory, the mask
// manager and the dialog whose screen the windows were created on.
void tst_SnapshotEditorSim::cleanup()
{
    DropMsgBoxes();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // deleteLater() normally waits for the event loop. Delivering the deferred deletes here
    // destroys those objects now, so none of them is still alive when the next init() builds its
    // windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<Json::Value> tst_SnapshotEditorSim::Requests(const char *method)
{
    return SnapshotSimLog::Requests(m_sim, method);
}

int tst_SnapshotEditorSim::Answered(const char *method)
{
    return SnapshotSimLog::Answered(m_sim, method);
}

Json::Value tst_SnapshotEditorSim::Control(const char *json)
{
    return SnapshotSimLog::Control(m_sim, json);
}

// Reads what the simulator itself holds, so a test can tell a store that reached the server from
// one that only changed the client.
Json::Value tst_SnapshotEditorSim::SimSnapshots()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/snapshots"), Json::Value())["data"];
}

// Returns null when the window can't be created or the list isn't ready in time, so callers wrap
// the call in QVERIFY.
SnapshotAppWidget *tst_SnapshotEditorSim::OpenApp()
{
    m_app = qobject_cast<SnapshotAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SNAPSHOT, 0, nullptr));
    if (!m_app)
        return nullptr;
    m_app->resize(1100, 700);
    m_app->show();
    SnapshotListWidget *list = m_app->GetListTab();
    // 60 snapshots are generated but the list is ready at 50 rows, its first load. Tests may
    // therefore use rows 0 to 49 without scrolling; the highest one used is 15.
    if (!QTest::qWaitFor(
            [&] { return list->IsBuilt() && list->GetModel()->rowCount() == 50 && !m_app->IsMasking(); },
            kListWaitMs))
        return nullptr;
    return m_app;
}

// The id alone doesn't prove that a snapshot is shown: the picture must also be there and visible,
// the mask gone, and no navigation request pending (a negative number). Without the last condition
// a test could click Next while the list around the snapshot is still loading. A null editor never
// meets the condition, so the result is false after the full wait.
bool tst_SnapshotEditorSim::WaitShown(SnapshotEditorWidget *editor, int id)
{
    return QTest::qWaitFor(
        [&] {
            return editor && editor->GetSnapshotId() == id && !editor->IsMasked() &&
                   editor->GetDrawWidget()->isVisible() && !editor->GetEditedImage().isNull() &&
                   editor->GetPendingNavigateReq() < 0;
        },
        kWaitMs);
}

SnapshotEditorWidget *tst_SnapshotEditorSim::OpenEditor(int row)
{
    SnapshotListWidget *list = m_app->GetListTab();
    const QModelIndex index = list->GetModel()->index(row, 0);
    // Goes through the list's own slot, so the editor receives the list's filter as it would from
    // a user. The window is then looked up by the row's snapshot id, and null is returned if none
    // was registered under it.
    list->SlotEditor(index);
    SnapshotEditorWidget *editor = SnapshotEditorWidget::FindEditor(index.data(SNAPSHOT_ROLE_ID).toInt());
    if (editor) {
        editor->resize(900, 640);
    }
    return editor;
}

// Turns fractions of the picture into a point in the editor's coordinates, so a drag hits the
// picture wherever the layout puts it. For a picture 600 wide starting at x = 20, fx = 0.5 gives
// 20 + 300 = 320.
QPoint tst_SnapshotEditorSim::ContentPoint(SnapshotEditorWidget *editor, double fx, double fy)
{
    const QRect bounds = editor->GetPictureBounds();
    return QPoint(bounds.left() + int(bounds.width() * fx), bounds.top() + int(bounds.height() * fy));
}

void tst_SnapshotEditorSim::stepBlurCopyDownloadDelete()
{
    QVERIFY(OpenApp());
    SnapshotListWidget *list = m_app->GetListTab();
    QStandardItemModel *model = list->GetModel();
    const int first = model->index(10, 0).data(SNAPSHOT_ROLE_ID).toInt();
    QPointer<SnapshotEditorWidget> editor = OpenEditor(10);
    QVERIFY(editor);
    QVERIFY(WaitShown(editor, first));
    QCOMPARE(editor->GetCamName(), model->index(10, 0).data(SNAPSHOT_ROLE_CAM_NAME).toString());

    // The picture request and the list around the snapshot, with the list's own filter.
    bool picture = false;
    bool around = false;
    // The log also holds the list's own "List" requests, so the two expected ones are searched for
    // rather than taken by position. A missing member reads as null and asInt() of null is 0, so
    // the other requests just don't match.
    for (const Json::Value &entry : Requests("List")) {
        const Json::Value &params = entry["params"];
        picture |= params["imgSize"].asInt() == 2 && params["idList"].asInt() == first;
        around |= params["loadMethod"].asInt() == 3 && params["anchorId"].asInt() == first &&
                  params["limit"].asInt() == 21 && params.isMember("sortInfo");
    }
    QVERIFY(picture);
    QVERIFY(around);
    // The limit of 21 leaves room for ten snapshots before the anchor, the anchor and ten after
    // it. Row 10 has exactly ten rows before it, so the snapshot lands at index 10 of the buffer.
    QCOMPARE(editor->GetNavBuffer().IndexOf(first), 10);
    QVERIFY(editor->GetButton(QStringLiteral("previous"))->isEnabled());

    // Next through the day: the list's order.
    for (int step = 1; step <= 5; ++step) {
        QTest::mouseClick(editor->GetButton(QStringLiteral("next")), Qt::LeftButton);
        const int id = model->index(10 + step, 0).data(SNAPSHOT_ROLE_ID).toInt();
        QVERIFY2(WaitShown(editor, id), qPrintable(QString::number(step)));
    }
    const int shown = editor->GetSnapshotId();
    const QString name = editor->GetFileName();

    // Blur the middle with the mouse and store as a copy.
    QTest::mouseClick(editor->GetButton(QStringLiteral("blur")), Qt::LeftButton);
    QCOMPARE(editor->GetEditMode(), int(SnapshotEditorWidget::EDIT_MODE_BLUR));
    const QPoint from = ContentPoint(editor, 0.3, 0.3);
    const QPoint to = ContentPoint(editor, 0.6, 0.6);
    QTest::mousePress(editor, Qt::LeftButton, Qt::NoModifier, from);
    // A drag's move event has no button as its cause but the left button among those held down. It
    // is built by hand to carry exactly that state between the press and the release.
    QMouseEvent move(QEvent::MouseMove, to, editor->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(editor, &move);
    QTest::mouseRelease(editor, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(editor->IsDirty());
    QVERIFY(editor->GetButton(QStringLiteral("saveMenu"))->isEnabled());
    // Kept from before the store, because the editor moves on to the copy afterwards. The
    // request's width and the size of the downloaded file are both compared with it.
    const QImage edited = editor->GetEditedImage();
    QSignalSpy reload(editor.data(), &SnapshotEditorWidget::SigReLoad);
    QTest::mouseClick(editor->GetButton(QStringLiteral("saveAs")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Edit"), 1, kWaitMs);
    // The answer in the simulator's log comes before the client has handled it, so the switch to
    // the copy's id is waited for separately.
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetSnapshotId() != shown && !editor->IsMasked(), kWaitMs);
    const Json::Value edit = Requests("Edit").first()["params"];
    QCOMPARE(edit["createCopy"].asBool(), true);
    // The request still names the source snapshot; createCopy is what asks for a new one. The
    // copy's id is known only after the answer.
    QCOMPARE(edit["id"].asInt(), shown);
    QCOMPARE(edit["width"].asInt(), edited.width());
    QCOMPARE(reload.count(), 1);
    QVERIFY(!editor->IsDirty());
    const int copy = editor->GetSnapshotId();
    const Json::Value sim = SimSnapshots();
    QVERIFY(sim["saved"].isArray());
    bool saved = false;
    // The id the editor switched to must be one that the simulator lists as saved.
    for (const Json::Value &id : sim["saved"])
        saved |= id.asInt() == copy;
    QVERIFY(saved);
    QVERIFY(editor->GetFileName().endsWith(QLatin1String("-Modified.jpg")));
    QVERIFY(editor->GetFileName() != name);
    // The buffer is reloaded around the copy.
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetNavBuffer().IndexOf(copy) >= 0 && editor->GetPendingNavigateReq() < 0,
                             kWaitMs);

    // Download: the stored copy as a JPEG in the download folder.
    QTest::mouseClick(editor->GetButton(QStringLiteral("download")), Qt::LeftButton);
    const QString file = m_home.filePath(QStringLiteral("downloads/")) +
                         SnapshotListWidget::GenFileName(editor->GetFileName(), editor->GetCamName(),
                                                         editor->GetCreatedTime());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), kWaitMs);
    QImage downloaded;
    // The file can exist before it is completely written, so loading is retried until it decodes.
    // Naming the format makes the load fail for anything but a JPEG, whatever the file's extension
    // says.
    QTRY_VERIFY_WITH_TIMEOUT(downloaded.load(file, "JPG"), kWaitMs);
    QCOMPARE(downloaded.size(), edited.size());

    // Delete, with the question: the snapshot before it is shown.
    const int before = editor->GetNavBuffer().Before(copy);
    QTest::mouseClick(editor->GetButton(QStringLiteral("delete")), Qt::LeftButton);
    BorvMsgWidget *box = ShownMsgBox();
    QVERIFY(box);
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::snapshot_delete_confirm)));
    QTest::mouseClick(box->GetButton(MSG_BTN_YES), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Delete"), 1, kWaitMs);
    QVERIFY(before >= 0);
    QVERIFY(WaitShown(editor, before));
    // The request names the snapshot as "0:" followed by its id, so a copy with id 161 is sent as
    // "0:161".
    QCOMPARE(Requests("Delete").first()["params"]["objList"][0]["id"].asString(),
             QStringLiteral("0:%1").arg(copy).toStdString());
    // The spy has counted since before the store: the first signal came from the copy, the second
    // comes from the delete, with true as its first argument.
    QTRY_COMPARE_WITH_TIMEOUT(reload.count(), 2, kWaitMs);
    QCOMPARE(reload.at(1).at(0).toBool(), true);
}

void tst_SnapshotEditorSim::refusedStoreKeepsEdits()
{
    QVERIFY(OpenApp());
    const int id = m_app->GetListTab()->GetModel()->index(3, 0).data(SNAPSHOT_ROLE_ID).toInt();
    QPointer<SnapshotEditorWidget> editor = OpenEditor(3);
    QVERIFY(WaitShown(editor, id));
    editor->SlotRotateRight();
    QVERIFY(editor->IsDirty());
    // The failure applies to one request: nothing lifts it later, yet the second save in this test
    // goes through.
    Control(R"({"fail": "Edit", "code": 117})");
    QSignalSpy reload(editor.data(), &SnapshotEditorWidget::SigReLoad);
    QTest::mouseClick(editor->GetButton(QStringLiteral("save")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Requests("Edit").size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox() && !editor->IsMasked(), kWaitMs);
    QVERIFY(
        ShownMsgBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::vtry_common_error_system)));
    // After a refusal the editor stays on the same snapshot, still changed and still able to
    // store. No reload is announced and the simulator has saved nothing.
    QCOMPARE(editor->GetSnapshotId(), id);
    QVERIFY(editor->IsDirty());
    QVERIFY(editor->GetButton(QStringLiteral("saveMenu"))->isEnabled());
    QCOMPARE(reload.count(), 0);
    QVERIFY(SimSnapshots()["saved"].empty());
    // The user stores again once the server accepts.
    DropMsgBoxes();
    QTest::mouseClick(editor->GetButton(QStringLiteral("save")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Requests("Edit").size(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsDirty() && !editor->IsMasked(), kWaitMs);
    // Unlike "saveAs" above, "save" overwrites the snapshot, so the id stays the same after a
    // successful store.
    QCOMPARE(editor->GetSnapshotId(), id);
    QCOMPARE(reload.count(), 1);
}

void tst_SnapshotEditorSim::registryAndLimit()
{
    QVERIFY(OpenApp());
    QStandardItemModel *model = m_app->GetListTab()->GetModel();
    const int id = model->index(0, 0).data(SNAPSHOT_ROLE_ID).toInt();
    SnapshotEditorWidget *editor =
        SnapshotEditorWidget::GetEditorForSnapshot(m_app, id, 0, Json::Value(Json::objectValue), false);
    QVERIFY(WaitShown(editor, id));
    QTest::mouseClick(editor->GetButton(QStringLiteral("next")), Qt::LeftButton);
    const int next = model->index(1, 0).data(SNAPSHOT_ROLE_ID).toInt();
    QVERIFY(WaitShown(editor, next));
    // Opened again for the first snapshot: the same window as it is, nothing loaded.
    // The editor's own List requests (the list's auto update asks too).
    const auto editorLists = [this] {
        int count = 0;
        // The editor asks for its picture with idList and for the neighbours with anchorId.
        // Requests with neither of them are left out of the count.
        for (const Json::Value &entry : Requests("List"))
            count += entry["params"].isMember("idList") || entry["params"].isMember("anchorId") ? 1 : 0;
        return count;
    };
    const int pictures = editorLists();
    // This call passes true where the first one passed false. IsNoNavigate() still answers false
    // below, so an editor that is already open keeps its mode and the new arguments are not
    // applied.
    QCOMPARE(SnapshotEditorWidget::GetEditorForSnapshot(m_app, id, 0, Json::Value(), true), editor);
    QCOMPARE(editor->GetSnapshotId(), next);
    // The registry key is the snapshot the window was opened for, not the one on display. That is
    // why the call above finds this editor by id although it now shows the next snapshot.
    QCOMPARE(editor->GetInitialSnapshotId(), id);
    QVERIFY(!editor->IsNoNavigate());
    QVERIFY(WebApiIdle::Wait());  // nothing may go out
    QCOMPARE(editorLists(), pictures);
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_SNAPSHOT_EDITOR, 0).size(), 1);
    // Four more make five; a sixth is refused.
    for (int row = 2; row < 6; ++row) {
        QVERIFY(SnapshotEditorWidget::GetEditorForSnapshot(
            m_app, model->index(row, 0).data(SNAPSHOT_ROLE_ID).toInt(), 0, Json::Value(), false));
    }
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_SNAPSHOT_EDITOR, 0).size(), 5);
    DropMsgBoxes();
    QVERIFY(!SnapshotEditorWidget::GetEditorForSnapshot(
        m_app, model->index(6, 0).data(SNAPSHOT_ROLE_ID).toInt(), 0, Json::Value(), false));
    // A closed editor leaves the registry.
    QPointer<SnapshotEditorWidget> gone = editor;
    editor->SlotClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), kWaitMs);
    QVERIFY(!SnapshotEditorWidget::FindEditor(id));
}

// Each row after "all" takes away a single operation, so a button that follows the wrong
// permission shows up as a mismatch.
void tst_SnapshotEditorSim::operations_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("remove");
    QTest::newRow("all") << "admin" << true << true << true;
    QTest::newRow("no change") << "no-snapshot-edit" << false << true << true;
    QTest::newRow("no download") << "no-snapshot-download" << true << false << true;
    QTest::newRow("no delete") << "no-snapshot-delete" << true << true << false;
}

void tst_SnapshotEditorSim::operations()
{
    QFETCH(QString, user);
    QFETCH(bool, change);
    QFETCH(bool, download);
    QFETCH(bool, remove);
    // Replaces the admin signed in by init(). It comes before OpenApp(), so the list and the
    // editor are created under this user's permissions.
    SignIn(user);
    QVERIFY(OpenApp());
    // An unlocked snapshot (every fifth is locked).
    const int id = m_app->GetListTab()->GetModel()->index(0, 0).data(SNAPSHOT_ROLE_ID).toInt();
    QPointer<SnapshotEditorWidget> editor = OpenEditor(0);
    QVERIFY(WaitShown(editor, id));
    // These four buttons change the picture and follow the same permission, so they are enabled or
    // disabled together.
    for (const char *name : {"rotateLeft", "rotateRight", "blur", "mask"})
        QCOMPARE(editor->GetButton(QString::fromLatin1(name))->isEnabled(), change);
    QCOMPARE(editor->GetButton(QStringLiteral("download"))->isEnabled(), download);
    QCOMPARE(editor->GetButton(QStringLiteral("delete"))->isEnabled(), remove);
    // A refused operation's slot does nothing either.
    editor->SlotRotateLeft();
    // The slot was called directly, past the disabled button. Without the change permission the
    // picture must remain unchanged.
    QCOMPARE(editor->IsDirty(), change);
}

void tst_SnapshotEditorSim::shortcutLaunch_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("snapshot deleted since") << true;
    QTest::newRow("snapshot still there") << false;
}

void tst_SnapshotEditorSim::shortcutLaunch()
{
    QFETCH(bool, deleted);
    QVERIFY(OpenApp());
    SnapshotListWidget *list = m_app->GetListTab();
    QAbstractItemView *view = list->GetCurrentView();
    const int row = 7;
    // The index is taken from the view's own model, because a selection model accepts only indexes
    // of the model it belongs to.
    view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    const QList<Json::Value> shortcuts = list->GetShortcutCreator()->MakeListItemShortcuts();
    QCOMPARE(shortcuts.size(), 1);
    const Json::Value shortcut = shortcuts.first();
    const int id = shortcut["launchParams"]["snapshot:snapshot_editor"]["filter"]["idList"].asInt();
    QCOMPARE(id, view->model()->index(row, 0).data(SNAPSHOT_ROLE_ID).toInt());
    // Deleted after the shortcut was made, so the shortcut holds an id that was valid at that
    // time.
    if (deleted)
        QVERIFY(Control(QStringLiteral(R"({"delete": %1})").arg(id).toUtf8().constData()).isObject());
    // Row 7 is still selected from making the shortcut. Left so, the last check would pass even if
    // the launch selected nothing.
    view->selectionModel()->clearSelection();
    m_app->LaunchCustom(shortcut);
    // The launch asks the server whether the snapshot exists, in both data rows; what happens next
    // depends on that answer.
    QTRY_COMPARE_WITH_TIMEOUT(Answered("ChkSnapshotValid"), 1, kWaitMs);
    QCOMPARE(Requests("ChkSnapshotValid").first()["params"]["snapId"].asInt(), id);
    if (deleted) {
        QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
        QVERIFY(ShownMsgBox()->GetMsgLabel()->text().contains(
            StrTable::LoadStr(StrTable::desktop_msg_shortcut_not_exist)));
        QVERIFY(list->GetSelectedIndexes().isEmpty());
        return;
    }
    // A list load under way may select its first row before the launch selects the shortcut's.
    auto selected = [list] {
        // -1 stands for no selection and equals no snapshot id, so the comparison keeps waiting
        // until the right row is selected.
        const QModelIndexList rows = list->GetSelectedIndexes();
        return rows.isEmpty() ? -1 : rows.first().data(SNAPSHOT_ROLE_ID).toInt();
    };
    QTRY_COMPARE_WITH_TIMEOUT(selected(), id, kWaitMs);
    QVERIFY(!ShownMsgBox());
}

// Works without the snapshot list: the windows are created straight through the window manager, so
// the editor has no list or filter to navigate by.
void tst_SnapshotEditorSim::desktopEditorEntry()
{
    // 101 + 17 = 118. This id and the following one, 119, must both be among the generated
    // snapshots, as the end of the test deletes the second.
    const int id = 101 + 17;
    Json::Value launch(Json::objectValue);
    launch["param"]["snapshotId"] = id;
    // As the desktop's OpenItemApp does it.
    auto *first = qobject_cast<SnapshotEditorWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SNAPSHOT_EDITOR, 0, nullptr));
    QVERIFY(first);
    // CreateApp() makes an editor without a snapshot, and the id only arrives with the launch
    // parameters. The registry can therefore find a duplicate no earlier than here.
    BorvAppWindow::LaunchShortcutApp(first, launch);
    QVERIFY(WaitShown(first, id));
    QVERIFY(first->IsNoNavigate());
    QVERIFY(!first->GetButton(QStringLiteral("previous"))->isEnabled());
    QVERIFY(!first->GetButton(QStringLiteral("next"))->isEnabled());
    // With the snapshot itself as the only entry there is nothing to step to, which agrees with
    // the two disabled buttons.
    QCOMPARE(first->GetNavBuffer().Ids(), QList<int>{id});
    QCOMPARE(SnapshotEditorWidget::FindEditor(id), first);
    // For a moment there are two editor windows. The launch finds the snapshot registered to the
    // first, and the second is then destroyed, which the QPointer makes visible.
    QPointer<SnapshotEditorWidget> second = qobject_cast<SnapshotEditorWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SNAPSHOT_EDITOR, 0, nullptr));
    QVERIFY(second);
    BorvAppWindow::LaunchShortcutApp(second, launch);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(second.isNull(), kWaitMs);
    QCOMPARE(SnapshotEditorWidget::FindEditor(id), first);
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_SNAPSHOT_EDITOR, 0).size(), 1);
    // A snapshot gone meanwhile: the one-snapshot editor says the item no longer exists.
    Control(QStringLiteral(R"({"delete": %1})").arg(id + 1).toUtf8().constData());
    auto *third = qobject_cast<SnapshotEditorWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SNAPSHOT_EDITOR, 0, nullptr));
    Json::Value gone(Json::objectValue);
    gone["param"]["snapshotId"] = id + 1;
    BorvAppWindow::LaunchShortcutApp(third, gone);
    // WaitShown() can't serve here, as it needs a picture and this editor never gets one. The
    // visible hint panel with the mask gone marks the end of the load instead.
    QTRY_VERIFY_WITH_TIMEOUT(third->GetHintPanel()->isVisible() && !third->IsMasked(), kWaitMs);
    QCOMPARE(third->GetHintPanel()->GetText(), StrTable::LoadStr(StrTable::vtry_common_object_not_exist));
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in this source file, so its moc output is included right after.
QTEST_MAIN(tst_SnapshotEditorSim)
#include "tst_SnapshotEditorSim.moc"
