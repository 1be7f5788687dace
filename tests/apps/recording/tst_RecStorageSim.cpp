// Recording storage end to end against the simulator, from the recording app's storage page:
// the folder list of a central-management host and of a plain host, a second load replacing the
// first, each folder operation with its request and its outcome (reconnect failing with 401,
// 410 and 451), deletion with and without the password step, the usage outcomes (every request
// failing on its own), mounting an encrypted folder by pass phrase and by key file (the file
// name escaped in its part header), unmounting after the server's checks, and the key export
// with a wrong and a right pass phrase: the key file downloaded, no phrase in the download
// history or the journal, a resumed export asking for it again. Every secret (pass phrase,
// folder key, remote password, account password) reaches the simulator only inside the
// encrypted block.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecWidget.h"
#include "apps/recording/mount/RecMountAddWidget.h"
#include "apps/recording/mount/RecMountController.h"
#include "apps/recording/mount/RecMountInfoBrowser.h"
#include "apps/recording/mount/RecMountWidget.h"
#include "apps/recording/storage/FolderSelectPage.h"
#include "apps/recording/storage/RecMountModePage.h"
#include "apps/recording/storage/RecMountRemotePage.h"
#include "apps/recording/storage/RecMountStorageWizard.h"
#include "apps/recording/storage/RecSelectMountedPage.h"
#include "apps/recording/storage/RecStorageAddWizard.h"
#include "apps/recording/storage/RecStorageAuthWidget.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/RecStorageDeleteMsgBox.h"
#include "apps/recording/storage/RecStorageEditor.h"
#include "apps/recording/storage/RecStorageEncMntWin.h"
#include "apps/recording/storage/RecStorageExportKeyWin.h"
#include "apps/recording/storage/RecStorageRoles.h"
#include "apps/recording/storage/RecStorageWidget.h"
#include "apps/recording/storage/RecViewCamWin.h"
#include "apps/recording/storage/StorageInfoForm.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvServerList.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// The phrases and keys have to agree with what the simulator holds for the folders "archive" and
// "locked". keyExport expects the downloaded key file, once trimmed, to equal kArchiveKey.
// mountByPhraseAndKeyFile uploads kArchiveKey for "locked" to be refused and kLockedKey to be
// accepted. Changing a value here alone breaks those tests.
const char kArchivePhrase[] = "archive-key-2024";
const char kLockedPhrase[] = "locked-key-2024";
const char kArchiveKey[] = "VNTKEY1:archive:3f8a91c2d47e";
const char kLockedKey[] = "VNTKEY1:locked:b2c9e04a7d15";

// A message's text as shown, no-break spaces as blanks.
QString Plain(const QString &richText)
{
    // Markup is dropped and its line breaks come out as "\n", which is why the expected texts of
    // the unmount rows contain that character. Expected texts can thus be written as ordinary
    // literals, without tags or no-break spaces.
    return QTextDocumentFragment::fromHtml(richText).toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and wraps init() and cleanup()
// around each data row as well as each plain test. The simulator and the temporary home last for
// the whole run, while the dialog, the app window, its storage page and its controller are built
// anew by each sign-in. A test can therefore change folders or mounts through its own session, and
// it finds the folder list already loaded when it starts.
class tst_RecStorageSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void folderList_data();
    void folderList();
    void secondLoadReplacesTheFirst();
    void operations_data();
    void operations();
    void reconnectFailures_data();
    void reconnectFailures();
    void deleteWithAndWithoutPassword_data();
    void deleteWithAndWithoutPassword();
    void usageOutcomes_data();
    void usageOutcomes();
    void mountByPhraseAndKeyFile();
    void unmountAfterTheChecks_data();
    void unmountAfterTheChecks();
    void keyExport();
    void wizardAndEditor();
    void reloadKeepsSelectionAndExpansion();
    void filterOnThePath();
    void remoteFolderBothWays();
    void camerasOfAFolder();
    void mountsAddedEnabledDisabledDeleted();
    void busyColumnShownWhileARowIsBusy();
    void mountOfARecordingServerAsksForTheFileService();
    void browseIntoTheRecordingList();

private:
    void SignIn(bool cmsHost);
    bool Load();
    Json::Value Calls();
    QList<Json::Value> Requests(const char *api, const char *method);
    // Only boxes on screen are counted, so an empty result means nothing is being shown to the
    // user. Callers take last() after waiting for a non-empty list, because last() on an empty
    // list is not allowed.
    QList<BorvMsgWidget *> Boxes() const { return VisibleWidgets<BorvMsgWidget>(); }
    QString TakeBox();
    bool Choose(const QString &folderName);
    FolderSetting Folder(const QString &name) const;
    bool Control(const char *path, const char *body);
    // The mount tab shown and loaded.
    RecMountWidget *ShowMountTab();
    bool ReloadMounts(RecMountWidget *tab);
    int MountRow(RecMountWidget *tab, const QString &name) const;
    void SelectMount(RecMountWidget *tab, const QString &name);
    QString MountStatus(RecMountWidget *tab, const QString &name) const;
    // No call of this test sent a secret in the clear, and each named one came encrypted.
    void CheckSecrets(const QStringList &expectedEncrypted);

    SimServer m_sim;
    // Holds the configuration, the settings and the downloads of the run, so nothing is read from
    // or written to the user's own profile. The folder is removed when the test object is
    // destroyed.
    QTemporaryDir m_home;
    // Owned here and deleted by cleanup(). It doubles as the mark that a session is up: while it
    // is null, cleanup() has nothing to take down beyond stray windows.
    FakeMainDialog *m_dialog = nullptr;
    // A guarded pointer, so it turns null by itself when the window is destroyed. That is why
    // cleanup() resets the plain pointers around it but not this one.
    QPointer<RecWidget> m_app;
    // Borrowed from the app window, as is the controller below, and valid only as long as that
    // window lives. Both are set in SignIn() and put back to null in cleanup(), so no test may
    // keep a copy across a second sign-in.
    RecStorageWidget *m_page = nullptr;
    RecStorageController *m_controller = nullptr;
};

void tst_RecStorageSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both redirections come before anything else is set up, because QSettings::setPath affects
    // only QSettings objects created after the call. An object created earlier would keep using
    // the user's own files.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    AppSignaler::CreateInstance();
    // Saved before the download manager is created, so that it starts with the temporary folder as
    // its target and without asking for a place. keyExport depends on this: it lets a download run
    // to its end with nobody to answer a question about the location.
    ClientSettings settings;
    settings.SetAlwaysAskDownloadLocation(false);
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    settings.Save();
    FileDownloadMgr::CreateInstance();
}

void tst_RecStorageSim::cleanupTestCase()
{
    // The clients go first and the simulator last, so that nothing is left talking to a server
    // that has already stopped.
    FileDownloadMgr::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_RecStorageSim::init()
{
    // The tests start on a central-management host unless they say otherwise. folderList() is the
    // one that signs in a second time, with the kind of host its data row names.
    SignIn(true);
}

void tst_RecStorageSim::SignIn(bool cmsHost)
{
    // Makes a second sign-in within one test possible: init() has already built a session when
    // folderList() calls this, and the old windows and singletons must be gone before new ones are
    // created. On the very first call there is no dialog yet and this does next to nothing.
    cleanup();
    RecSimSession::SignIn(m_sim, "admin", cmsHost);
    // A failed QVERIFY returns only from the function it stands in, so a failure inside the
    // session helper would not stop this one. Asking for the test's state here avoids building
    // windows on top of a sign-in that did not succeed.
    if (QTest::currentTestFailed())
        return;
    // As the sign-in's data loader does: the signed-in server's own name.
    GlobalStore::GetServerList()->RetranslateUi();
    FileDownloadMgr::GetInstance()->SlotUpdateWorker();
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // The factory and the app registrations have to be in place before CreateApp() is asked for
    // APP_EVENT further down. If what comes back is not a RecWidget, the cast gives null and the
    // check after it ends the setup before the pointer is used.
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_app = qobject_cast<RecWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EVENT, 0, nullptr));
    QVERIFY(m_app);
    m_app->resize(1200, 760);
    m_app->Show(nullptr);
    m_page = m_app->GetStorageTab();
    m_controller = m_page->GetController();
    // The spy is connected before the tab is switched, because showing the storage tab is what
    // starts the load. After the wait the controller's folder list is filled, so tests may call
    // Folder() and Choose() straight away.
    QSignalSpy loaded(m_controller, &RecStorageController::SigLoadDone);
    m_app->SwitchToStorageTab();
    QVERIFY(loaded.wait(kWaitMs));
    QVERIFY(!m_app->IsMasking());
}

void tst_RecStorageSim::cleanup()
{
    // Windows that a test left open, for instance after a failed check, are only marked for
    // deletion here. The main dialog is left out because it is deleted directly below, and it must
    // not be destroyed twice.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<BorvBaseWindow *>(widget) && widget != m_dialog)
            widget->deleteLater();
    }
    // Lets cleanup() run twice in a row without harm: Qt Test calls it after a test, and SignIn()
    // calls it again before the next session.
    if (!m_dialog)
        return;
    // The prompt installed by keyExport() captures a local variable of that test by reference. It
    // has to be dropped once the test has returned, or a later resumed download could write into a
    // variable that no longer exists.
    FileDownloadMgr::SetSecretPrompt({});
    // What can still deliver events stops first, then the windows go, then the factory and the
    // mask manager they were built with, and the dialog that provided their screen comes last.
    // Keep this order when adding another singleton to SignIn().
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    m_page = nullptr;
    m_controller = nullptr;
    // deleteLater() normally takes effect when control is back in the event loop. Sending the
    // deferred deletions now makes the windows of this session disappear at once, so that
    // VisibleWidgets() in the next test cannot find one of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reloads the folder list and returns once the controller reports the load as done, or false after
// kWaitMs. The spy exists before SlotLoad() is called, so the signal cannot slip past between the
// two.
bool tst_RecStorageSim::Load()
{
    QSignalSpy loaded(m_controller, &RecStorageController::SigLoadDone);
    m_controller->SlotLoad();
    return loaded.wait(kWaitMs);
}

// The simulator's own record of recording storage calls, in the order they came in. Each entry has
// the method, the crvId of the server the call was meant for, the plain parameters and the names
// of encrypted and clear secrets. A missing member reads as null and iterates as empty, so a loop
// over the result checks nothing when there were no calls; operations() keeps a "found" flag for
// that reason.
Json::Value tst_RecStorageSim::Calls()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/rec_storage"), Json::Value())["data"]["calls"];
}

// Picks from the simulator's general request log, oldest first, so last() is the newest matching
// request and a fixed index names a particular one. Unlike Calls(), an entry here also carries the
// outcome and the raw body. Callers that use last() rely on at least one match.
QList<Json::Value> tst_RecStorageSim::Requests(const char *api, const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method)
            out << entry;
    }
    return out;
}

// Waits for a message box, reads the newest one and closes it. When none comes in time the marker
// text is returned, so that a comparison fails with a readable message where last() on an empty
// list would crash the run.
QString tst_RecStorageSim::TakeBox()
{
    if (!QTest::qWaitFor([this] { return !Boxes().isEmpty(); }, kWaitMs))
        return QStringLiteral("<no box>");
    BorvMsgWidget *box = Boxes().last();
    // The text has to be copied before the box is closed, because the deletions sent right after
    // may destroy the box. Sending them here also keeps a closed box from being found again by the
    // next call to Boxes().
    const QString text = Plain(box->GetMsgLabel()->text());
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return text;
}

// Posts a JSON text to one of the simulator's control paths, such as a "fail" entry that makes one
// method answer with an error code. It returns the simulator's "success" flag, so callers wrap it
// in QVERIFY: a setup that was not accepted would make the rest of the test meaningless.
bool tst_RecStorageSim::Control(const char *path, const char *body)
{
    Json::Value value;
    Json::Reader().parse(body, value);
    return m_sim.Control("POST", QLatin1String(path), value)["success"].asBool();
}

// Finds the first folder with exactly this name, case included. On the central-management host
// "wardex" exists on servers 0 and 5, and the host's own comes first in the list and wins, while
// "Wardex" of server 3 is a different name. When nothing matches, a default FolderSetting is
// returned, and callers read its negative shareId as "not there".
FolderSetting tst_RecStorageSim::Folder(const QString &name) const
{
    for (const FolderSetting &folder : m_controller->GetFolderList()) {
        if (folder.shareName == name)
            return folder;
    }
    return FolderSetting();
}

// Selects a folder in the page by name, going through its list id. It returns false both when the
// folder is not in the list and when the page cannot select it, for example because no shown row
// has that id.
bool tst_RecStorageSim::Choose(const QString &folderName)
{
    const FolderSetting folder = Folder(folderName);
    return folder.shareId >= 0 && m_page->SelectFolder(folder.shareId);
}

void tst_RecStorageSim::CheckSecrets(const QStringList &expectedEncrypted)
{
    // Names are collected as "method:name", for example "decrypt:password" or
    // "CreateRecShare:encPasswd", and compared in that form. The expected list is a minimum:
    // further encrypted names are accepted, and an empty list still checks that nothing went out
    // in the clear.
    QStringList encrypted;
    for (const Json::Value &call : Calls()) {
        QVERIFY2(call["clear"].empty(), VTRYJson::Write(call).c_str());
        for (const Json::Value &name : call["encrypted"])
            encrypted << QString::fromStdString(call["method"].asString() + ":" + name.asString());
        // Nor is a secret among the plain parameters the simulator recorded.
        const std::string params = VTRYJson::Write(call["params"]);
        QVERIFY2(params.find(kArchivePhrase) == std::string::npos &&
                     params.find(kLockedPhrase) == std::string::npos,
                 params.c_str());
    }
    for (const QString &name : expectedEncrypted)
        QVERIFY2(encrypted.contains(name), qPrintable(encrypted.join(QLatin1Char(' '))));
}

// ---- the list ------------------------------------------------------------------------------

void tst_RecStorageSim::folderList_data()
{
    // Each expected folder is written as "crvId/name", and the whole list must match in order, not
    // just in content. The crvId column is the value the list request has to carry: -1 on the
    // central-management host, where folders of several servers come back, and 0 on a plain host,
    // which gets only its own six.
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("central-management host: its servers' folders too")
        << true << -1
        << QStringList{"0/wardex", "0/archive", "0/cifs_rec", "0/moving",  "0/odd_fs", "0/odd_mount",
                       "9/orphan", "3/Wardex",  "3/locked",   "3/nas_rec", "5/wardex", "5/remote_bad"};
    QTest::newRow("plain host") << false << 0 << QStringList{"0/wardex", "0/archive", "0/cifs_rec",
                                                             "0/moving", "0/odd_fs",  "0/odd_mount"};
}

void tst_RecStorageSim::folderList()
{
    QFETCH(bool, cmsHost);
    QFETCH(int, crvId);
    QFETCH(QStringList, folders);
    // init() has already signed in to a central-management host. This replaces that session with
    // the kind the row asks for, so the pointers used from here on are those of the new app
    // window.
    SignIn(cmsHost);
    QStringList got;
    for (const FolderSetting &folder : m_controller->GetFolderList())
        got << QStringLiteral("%1/%2").arg(folder.crvId).arg(folder.shareName);
    QCOMPARE(got, folders);
    // The newest request is the one that filled the list just compared. The three flags ask for
    // folders that are not usable at the moment, which is how "moving", "locked" and "remote_bad"
    // get into the list at all.
    const Json::Value params = Requests("BORV.Vantory.Share", "ListRecShare").last()["params"];
    QCOMPARE(params["crvId"].asInt(), crvId);
    QVERIFY(params["blIncldMigrating"].asBool() && params["blIncldEncUnmount"].asBool() &&
            params["blIncldRemoteAbnormal"].asBool());
    // The tab shows them all, in that order.
    QCOMPARE(m_page->GetModel()->rowCount(), folders.size());
    QCOMPARE(m_page->GetModel()->item(0)->data(STORAGE_ROLE_SHARE_NAME).toString(), QStringLiteral("wardex"));
    if (cmsHost) {
        // The id a folder has on its own server is kept apart from its id in this list, and
        // requests to the recording server need the former. An encType of 1 stands for encrypted
        // and not mounted: mounting the same folder in mountByPhraseAndKeyFile turns it into 2,
        // and unmounting turns it back.
        const FolderSetting locked = Folder(QStringLiteral("locked"));
        QCOMPARE(locked.shareIdOnRec, 3);
        QCOMPARE(locked.serverName, QStringLiteral("Lobby NVR"));
        QCOMPARE(locked.encType, 1);
    }
}

void tst_RecStorageSim::secondLoadReplacesTheFirst()
{
    // The delay keeps the first load unanswered long enough for the second one to be started.
    // Without it the first reply could arrive at once, and there would be nothing left to replace.
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Share";
    script["match"]["method"] = "ListRecShare";
    script["delay_ms"] = 3000;
    QVERIFY(m_sim.Script(script));
    QSignalSpy loaded(m_controller, &RecStorageController::SigLoadDone);
    m_controller->SlotLoad();
    const int first = m_controller->GetPendingReqId(RecStorageController::REQ_LOAD);
    // Two entries are expected because SignIn() has already loaded the list once: entry 0 is that
    // load and entry 1 the one started here. The second SlotLoad() comes only after the first
    // request has reached the simulator, so a request really on its way is given up, not one still
    // waiting to be sent.
    QTRY_COMPARE_WITH_TIMEOUT(Requests("BORV.Vantory.Share", "ListRecShare").size(), 2, kWaitMs);
    m_controller->SlotLoad();
    QVERIFY(m_controller->GetPendingReqId(RecStorageController::REQ_LOAD) != first);
    QVERIFY(loaded.wait(kWaitMs));
    // Waiting for idle gives a late reply to the first request its chance to arrive and be wrongly
    // handled. Only then does a count of one load signal prove that it was ignored.
    QVERIFY(WebApiIdle::Wait());
    // Only the second reply is handled; the first request was given up.
    QCOMPARE(loaded.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(
        Requests("BORV.Vantory.Share", "ListRecShare")[1]["outcome"].asString() != "pending", kWaitMs);
    QCOMPARE(m_controller->GetPendingReqId(RecStorageController::REQ_LOAD), 0);
}

// ---- the five operations -------------------------------------------------------------------

void tst_RecStorageSim::operations_data()
{
    // "crvId" is the server the call itself goes to, while "folderAfter" names the server and
    // folder expected in the list afterwards, with a leading minus when it must be gone. The two
    // can differ: adding the mounted folder "smb_rec" of server 3 is a call to the host, 0, and
    // only its parameters name server 3.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<QString>("folderAfter");
    QTest::addColumn<QStringList>("encrypted");
    QTest::newRow("create a new folder")
        << "create"
        << "CreateRecShare" << 0 << "0/newrec" << QStringList{"CreateRecShare:encPasswd"};
    QTest::newRow("add an existing folder") << "add"
                                            << "CreateRecShare" << 0 << "0/public" << QStringList();
    QTest::newRow("edit") << "edit"
                          << "EditRecShare" << 0 << "0/renamed" << QStringList{"EditRecShare:encPasswd"};
    QTest::newRow("add a mounted remote folder")
        << "remote"
        << "CreateRemoteRecShare" << 0 << "3/smb_rec" << QStringList{"CreateRemoteRecShare:passwd"};
    QTest::newRow("delete a remote folder, kept") << "delete"
                                                  << "DelRecShare" << 0 << "-3/nas_rec" << QStringList();
    QTest::newRow("reconnect a remote folder") << "reconnect"
                                               << "ReconnetRemoteMount" << 3 << "3/nas_rec" << QStringList();
}

void tst_RecStorageSim::operations()
{
    QFETCH(QString, operation);
    QFETCH(QString, method);
    QFETCH(int, crvId);
    QFETCH(QString, folderAfter);
    QFETCH(QStringList, encrypted);
    // All the spies are connected before the operation starts, and "done" is then pointed at the
    // one that belongs to it. Creating a folder and adding an existing one share
    // SigCreateFolderDone, since both send CreateRecShare, so that spy is the default and those
    // two branches leave it alone.
    QSignalSpy updated(AppSignaler::GetInstance(), &AppSignaler::SigRecStorageUpdate);
    QSignalSpy created(m_controller, &RecStorageController::SigCreateFolderDone);
    QSignalSpy edited(m_controller, &RecStorageController::SigEditFolderDone);
    QSignalSpy remote(m_controller, &RecStorageController::SigCreateRemoteDone);
    QSignalSpy deleted(m_controller, &RecStorageController::SigDeleteFolderDone);
    QSignalSpy reconnected(m_controller, &RecStorageController::SigReconnectFolderDone);
    QSignalSpy loaded(m_controller, &RecStorageController::SigLoadDone);
    QSignalSpy *done = &created;
    if (operation == QLatin1String("create")) {
        Json::Value params(Json::objectValue);
        params["crvId"] = 0;
        params["volume"] = "/volume1";
        params["actFromHost"] = false;
        params["shareName"] = "newrec";
        params["description"] = "";
        params["blRecLimit"] = true;
        params["recLimitGB"] = "200";
        params["blHideShare"] = false;
        params["blEncryption"] = true;
        // The key is handed over as an ordinary parameter. The row expects it back as
        // "CreateRecShare:encPasswd" among the encrypted names, so it is the controller that has
        // to move it out of the plain part before sending.
        params["encPasswd"] = "new-folder-key";
        m_controller->CreatFolder(params);
    } else if (operation == QLatin1String("add")) {
        // Only the server, the name and the volume are needed for a folder that exists already. No
        // key takes part, so the row lists no encrypted name.
        FolderSetting folder;
        folder.crvId = 0;
        folder.shareName = QStringLiteral("public");
        folder.shareVolume = QStringLiteral("/volume1");
        m_controller->AddExistFolder(folder);
    } else if (operation == QLatin1String("edit")) {
        done = &edited;
        // The complete set of fields is sent, not only the changed ones. Encryption is off here,
        // yet the row still expects encPasswd among the encrypted names, so the field must not
        // fall back into the plain parameters when it is not used.
        Json::Value params(Json::objectValue);
        params["crvId"] = 0;
        params["shareId"] = 1;
        params["shareName"] = "renamed";
        params["description"] = "d";
        params["blRecLimit"] = false;
        params["recLimitGB"] = "100";
        params["blHideShare"] = true;
        params["blEncryption"] = false;
        params["encPasswd"] = "";
        m_controller->EditFolder(params);
    } else if (operation == QLatin1String("remote")) {
        done = &remote;
        // The folder tells where the mount is and what it points to, while the account goes
        // separately in the parameters. Only "passwd" is expected to be encrypted; the user name
        // may travel in the clear.
        FolderSetting folder;
        folder.crvId = 3;
        folder.sharePath = QStringLiteral("/volume1/nvr_share/smb_rec");
        folder.mountSource = QStringLiteral("//192.168.10.61/rec");
        folder.mountType = 2;
        Json::Value params(Json::objectValue);
        params["user"] = "nas-user";
        params["passwd"] = "remote-secret";
        m_controller->CreatRemote(folder, params);
    } else if (operation == QLatin1String("delete")) {
        done = &deleted;
        // The second argument asks to keep the folder's data and ends up as blKeepCrvmShare in the
        // request, which is checked further down. The id is the one from the loaded list, not the
        // folder's id on server 3.
        m_controller->DeleteFolder(Folder(QStringLiteral("nas_rec")).shareId, true);
    } else {
        done = &reconnected;
        m_controller->ReconnectFolder(Folder(QStringLiteral("nas_rec")).shareId);
    }
    QTRY_COMPARE_WITH_TIMEOUT(done->size(), 1, kWaitMs);
    // By the time the controller reports success, the app-wide update signal must have gone out,
    // and exactly once. A second one would make its listeners do their work twice for a single
    // operation.
    QCOMPARE(done->takeFirst().at(0).toBool(), true);
    QCOMPARE(updated.size(), 1);
    // The list reloads after every operation.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, kWaitMs);
    QVERIFY(Boxes().isEmpty());
    bool found = false;
    for (const Json::Value &call : Calls()) {
        if (call["method"].asString() == method.toStdString()) {
            found = true;
            QCOMPARE(call["crvId"].asInt(), crvId);
        }
    }
    QVERIFY(found);
    // Traced for "-3/nas_rec": removed is true, mid(1) leaves "3/nas_rec", and the parts are "3"
    // and "nas_rec". The folder is no longer found, so the left side is false and equals !removed.
    // For "3/nas_rec" both sides are true. The server is compared as well because Folder() looks
    // at the name alone.
    const bool removed = folderAfter.startsWith(QLatin1Char('-'));
    const QStringList parts = folderAfter.mid(removed ? 1 : 0).split(QLatin1Char('/'));
    const FolderSetting after = Folder(parts.at(1));
    QCOMPARE(after.shareId >= 0 && after.crvId == parts.at(0).toInt(), !removed);
    if (operation == QLatin1String("delete")) {
        const Json::Value params = Requests("BORV.Vantory.Share", "DelRecShare").last()["params"];
        QCOMPARE(params["delShareList"].size(), 1u);
        QCOMPARE(params["delShareList"][0]["shareName"].asString(), std::string("nas_rec"));
        QCOMPARE(params["blKeepCrvmShare"].asBool(), true);
    }
    // A mountStatus of 0 is what a working remote folder has, so the reconnect must be visible in
    // the reloaded list and not only in the reply.
    if (operation == QLatin1String("reconnect"))
        QCOMPARE(after.mountStatus, 0);
    // Creating and adding use the same method, and this flag is what tells the server to take over
    // an existing folder.
    if (operation == QLatin1String("add"))
        QCOMPARE(
            Requests("BORV.Vantory.Share", "CreateRecShare").last()["params"]["blAddExistShare"].asBool(),
            true);
    CheckSecrets(encrypted);
}

void tst_RecStorageSim::reconnectFailures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("401") << 401 << "This remote folder has been unmounted. Please mount it again.";
    QTest::newRow("410") << 410
                         << "Failed to connect to the remote folder. Please make sure the remote server is "
                            "accessible via CIFS protocol.";
    QTest::newRow("451") << 451
                         << "Connection failed. Please make sure the remote server is accessible via NFS.";
}

void tst_RecStorageSim::reconnectFailures()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    // The failure is set before the folder is chosen and the action triggered, and applies to this
    // one method. The list itself still loads, so "remote_bad" stays selectable.
    QVERIFY(Control(
        "/__sim/rec_storage",
        QStringLiteral(R"({"fail": {"method": "ReconnetRemoteMount", "code": %1}})").arg(code).toUtf8()));
    QVERIFY(Choose(QStringLiteral("remote_bad")));
    // A remote folder that cannot be reached offers Reconnect but not Edit. Checking both before
    // triggering makes sure the action is really open to the user in this state.
    QVERIFY(m_page->IsActionOn(RecStorageWidget::ACTION_RECONNECT));
    QVERIFY(!m_page->IsActionOn(RecStorageWidget::ACTION_EDIT));
    QSignalSpy done(m_controller, &RecStorageController::SigReconnectFolderDone);
    m_page->TriggerAction(RecStorageWidget::ACTION_RECONNECT);
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, kWaitMs);
    QCOMPARE(done.takeFirst().at(0).toBool(), false);
    QCOMPARE(TakeBox(), text);
    // Sent to the folder's own server, through the host.
    const Json::Value calls = Calls();
    // "calls" is a named copy because "sent" refers into it; a reference into the temporary result
    // of Calls() would dangle. The last entry is the reconnect itself, as nothing that is recorded
    // there follows a failed attempt.
    const Json::Value &sent = calls[calls.size() - 1];
    QCOMPARE(sent["method"].asString(), std::string("ReconnetRemoteMount"));
    QCOMPARE(sent["crvId"].asInt(), 5);
    QCOMPARE(sent["params"]["mount_point"].asString(), std::string("/volume1/remote_bad"));
}

// ---- deletion ------------------------------------------------------------------------------

void tst_RecStorageSim::deleteWithAndWithoutPassword_data()
{
    // The password is asked for only when a local folder is to be removed together with its data.
    // Keeping the data or dropping a remote folder goes ahead without it, even though the remote
    // row also chooses removal.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("asksPassword");
    QTest::newRow("local folder, removed: the password first") << "archive" << true << true;
    QTest::newRow("local folder, kept") << "archive" << false << false;
    QTest::newRow("remote folder, unmounted") << "nas_rec" << true << false;
}

void tst_RecStorageSim::deleteWithAndWithoutPassword()
{
    QFETCH(QString, folder);
    QFETCH(bool, remove);
    QFETCH(bool, asksPassword);
    QVERIFY(Choose(folder));
    m_page->TriggerAction(RecStorageWidget::ACTION_DELETE);
    // The app is masked as soon as the action is triggered, since the usage check runs before
    // anything can be shown. This keeps the user from starting a second operation on the folder in
    // the meantime.
    QVERIFY(m_app->IsMasking());
    RecStorageDeleteMsgBox *box = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&box] {
            const QList<RecStorageDeleteMsgBox *> boxes = VisibleWidgets<RecStorageDeleteMsgBox>();
            box = boxes.isEmpty() ? nullptr : boxes.first();
            return box != nullptr;
        },
        kWaitMs));
    // The usage check ran its five requests, side by side, before the box opened.
    QStringList checks;
    for (const Json::Value &call : Calls())
        checks << QString::fromStdString(call["method"].asString());
    // Earlier calls of the session may precede the check, so only the last five are looked at.
    // They run at the same time and can arrive in any order, which is why the names are sorted and
    // compared with an alphabetical list.
    checks = checks.mid(checks.size() - 5);
    checks.sort();
    QCOMPARE(checks,
             (QStringList{"GetSetting", "GetSettings", "ListShareUsage", "ListUsingCam", "ListUsingTask"}));
    // Nothing is clicked for the "kept" row, so that row also proves that keeping the data is what
    // the box starts with. The request's blKeepCrvmShare, checked below, must be the opposite of
    // "remove".
    if (remove)
        box->GetRemoveRadio()->click();
    // The box shows this tick mark only in some of the cases, so it is ticked when it is there and
    // left alone otherwise.
    if (box->GetConfirmBox()->isVisible())
        box->GetConfirmBox()->SetChecked(true);
    QSignalSpy deleted(m_controller, &RecStorageController::SigDeleteFolderDone);
    QTest::mouseClick(box->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    if (asksPassword) {
        // The password window opens within the click, so it is looked up without waiting. The same
        // goes for the other branch: if no window is there right after the click, none was asked
        // for.
        const QList<RecStorageAuthWidget *> auths = VisibleWidgets<RecStorageAuthWidget>();
        QCOMPARE(auths.size(), 1);
        RecStorageAuthWidget *auth = auths.first();
        // A wrong password: the window stays, nothing is deleted.
        auth->GetPasswordEdit()->setText(QStringLiteral("not-the-password"));
        QTest::keyClick(auth->GetPasswordEdit(), Qt::Key_Return);
        // The window is masked while the password is being checked, so the mask going away means
        // that the answer has arrived. The status line, the marked field and the reason beside it
        // must then all tell the same thing.
        QTRY_VERIFY_WITH_TIMEOUT(!auth->IsMasking(), kWaitMs);
        QCOMPARE(auth->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
                 QStringLiteral("The password is invalid."));
        QCOMPARE(ShownReasonField(auth), static_cast<QWidget *>(auth->GetPasswordEdit()));
        QCOMPARE(ShownReason(auth), QStringLiteral("The password is invalid."));
        SaveRefusalShot(auth, QStringLiteral("rec-storage-password"));
        QVERIFY(box->isVisible());
        QVERIFY(Requests("BORV.Vantory.Share", "DelRecShare").isEmpty());
        auth->GetPasswordEdit()->setText(QStringLiteral("admin"));
        QTest::mouseClick(auth->GetButton(BOTTOM_BTN_SUBMIT), Qt::LeftButton);
        // The count of two covers the wrong attempt and the right one. It also shows that the
        // second attempt asks the server again and does not reuse the first answer.
        QTRY_COMPARE_WITH_TIMEOUT(Requests("BORV.Core.User.PasswordConfirm", "auth").size(), 2, kWaitMs);
    } else {
        QVERIFY(VisibleWidgets<RecStorageAuthWidget>().isEmpty());
    }
    QTRY_COMPARE_WITH_TIMEOUT(deleted.size(), 1, kWaitMs);
    QCOMPARE(deleted.takeFirst().at(0).toBool(), true);
    // The end comes in steps, each waited for by itself: the delete reply, the box closing, and
    // the reloaded list without the folder. The list is last, because the reload starts only after
    // the deletion was reported.
    QTRY_VERIFY_WITH_TIMEOUT(VisibleWidgets<RecStorageDeleteMsgBox>().isEmpty(), kWaitMs);
    QVERIFY(Requests("BORV.Core.User.PasswordConfirm", "auth").size() == (asksPassword ? 2 : 0));
    const Json::Value params = Requests("BORV.Vantory.Share", "DelRecShare").last()["params"];
    QCOMPARE(params["blKeepCrvmShare"].asBool(), !remove);
    QTRY_VERIFY_WITH_TIMEOUT(Folder(folder).shareId < 0, kWaitMs);
    CheckSecrets(asksPassword ? QStringList{"auth:password"} : QStringList());
}

// ---- usage ---------------------------------------------------------------------------------

void tst_RecStorageSim::usageOutcomes_data()
{
    // "control" is the JSON that prepares the simulator; the camera row goes without and uses the
    // two cameras that "wardex" has from the start. "count" is the number inside the message for
    // cameras and archive tasks, and 0 for outcomes whose message has no number.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("control");
    QTest::addColumn<FOLDER_USAGE>("usage");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("cameras")
        << "wardex"
        << "" << FOLDER_USAGE_CAMERA << 2
        << "2 camera(s) are currently corresponding to this recording storage. Please modify "
           "recording storage settings or delete the corresponding cameras in [IP Camera] page.";
    QTest::newRow("archiving tasks")
        << "archive"
        << R"({"usage": {"crvId": 0, "shareId": 2, "archive_tasks": 3}})" << FOLDER_USAGE_ARCHIVE << 3
        << "3 archive task(s) are currently corresponding to this recording storage. "
           "Please modify storage settings or delete the corresponding tasks in the "
           "Hoardline application.";
    // The service entry counts for "archive" because its share_id, 2, is the id that folder has on
    // server 0. The analytics row below works by path instead: "/volume2/archive" has to equal the
    // folder's own path.
    QTest::newRow("transactions")
        << "archive"
        << R"({"usage": {"crvId": 0, "shareId": 2, "services": [{"name": "@Transactions", "share_id": 2}]}})"
        << FOLDER_USAGE_TRANSACTIONS << 0
        << "Transactions uses this volume. Please modify the recording storage from the Transactions page.";
    QTest::newRow("snapshot storage of a recording server's folder")
        << "Wardex"
        << R"({"usage": {"crvId": 3, "shareId": 1, "cameras": []}})" << FOLDER_USAGE_SNAPSHOT << 0
        << "Snapshot uses this volume. Please modify the recording storage "
           "from the Snapshot page.";
    QTest::newRow("analytics archive")
        << "archive"
        << R"({"paths": {"crvId": 0, "analytics": "/volume2/archive"}})" << FOLDER_USAGE_ANALYTICS_ARCHIVE
        << 0
        << "Neuravue uses this volume. Please modify the recording storage from the "
           "Neuravue page.";
    // One row for each of the five requests of the usage check, with that single one failing.
    // Every row expects the same outcome and text, so a check that silently ignored one failing
    // request, and let the deletion go on, would be caught by exactly its row.
    for (const char *method :
         {"ListUsingCam", "GetSetting", "ListShareUsage", "ListUsingTask", "GetSettings"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 failing").arg(QLatin1String(method))))
            << "archive"
            << QStringLiteral(R"({"fail": {"method": "%1", "code": 105}})").arg(QLatin1String(method))
            << FOLDER_USAGE_CHECK_FAILED << 0
            << "Sorry, this user account has not been assigned proper privileges to perform this action.";
    }
}

void tst_RecStorageSim::usageOutcomes()
{
    QFETCH(QString, folder);
    QFETCH(QString, control);
    QFETCH(FOLDER_USAGE, usage);
    QFETCH(int, count);
    QFETCH(QString, message);
    if (!control.isEmpty())
        QVERIFY(Control("/__sim/rec_storage", control.toUtf8()));
    QVERIFY(Choose(folder));
    QSignalSpy outcome(m_controller, &RecStorageController::SigFolderUsage);
    m_page->TriggerAction(RecStorageWidget::ACTION_DELETE);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.size(), 1, kWaitMs);
    QCOMPARE(outcome.first().at(0).value<FOLDER_USAGE>(), usage);
    QCOMPARE(outcome.first().at(1).toInt(), count);
    // The mask and the checking flag must be cleared while the message is still open. Otherwise
    // the page would stay locked after the user closes the box, with no deletion going on.
    QVERIFY(!m_app->IsMasking());
    QVERIFY(!m_controller->IsCheckingUsage());
    QCOMPARE(TakeBox(), message);
    QVERIFY(VisibleWidgets<RecStorageDeleteMsgBox>().isEmpty());
    // The folder's own server was asked, with the folder's id there.
    const FolderSetting checked = Folder(folder);
    for (const Json::Value &call : Calls()) {
        if (call["method"].asString() == "ListUsingCam") {
            QCOMPARE(call["crvId"].asInt(), checked.crvId);
            QCOMPARE(call["params"]["shareId"].asInt(), checked.shareIdOnRec);
        }
    }
    if (usage == FOLDER_USAGE_CHECK_FAILED) {
        // A failure ends the check: no later answer of it counts, and nothing else is shown.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(outcome.size(), 1);
        QVERIFY(Boxes().isEmpty());
    }
}

// ---- encryption ----------------------------------------------------------------------------

void tst_RecStorageSim::mountByPhraseAndKeyFile()
{
    QVERIFY(Choose(QStringLiteral("locked")));
    // An encrypted folder that is not mounted offers Mount and hides Unmount.
    // reloadKeepsSelectionAndExpansion checks the reverse for the mounted "archive".
    QVERIFY(m_page->IsActionOn(RecStorageWidget::ACTION_MOUNT));
    QVERIFY(!m_page->IsActionOn(RecStorageWidget::ACTION_UNMOUNT));
    m_page->TriggerAction(RecStorageWidget::ACTION_MOUNT);
    QList<RecStorageEncMntWin *> windows = VisibleWidgets<RecStorageEncMntWin>();
    QCOMPARE(windows.size(), 1);
    // A guarded pointer, because a successful mount makes the window close and delete itself.
    // Further down "!window" is the sign that this has happened; a plain pointer would be left
    // dangling.
    QPointer<RecStorageEncMntWin> window = windows.first();
    // A wrong phrase: the controller says why, the window unmasks and stays.
    window->GetKeyEdit()->setText(QStringLiteral("wrong-phrase"));
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    // The mask is set within the click, before any answer can arrive. TakeBox() then runs the
    // event loop, which is what lets the reply and its message come in.
    QVERIFY(window->IsMasking());
    QCOMPARE(TakeBox(), QStringLiteral("The password is invalid."));
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking(), kWaitMs);
    // A key file of another folder: its own text.
    QTemporaryDir keys;
    // This file holds the valid key of another folder, so the refusal comes from comparing keys
    // and not from a malformed file. It is closed before the upload, which makes sure its content
    // is on disk when the window reads it.
    const QString wrongFile = keys.filePath(QStringLiteral("wrong.key"));
    QFile wrong(wrongFile);
    QVERIFY(wrong.open(QIODevice::WriteOnly));
    wrong.write(kArchiveKey);
    wrong.close();
    // SlotFileSelected() is called directly with the path, in place of a file dialog that nobody
    // could answer. The radio button has to be switched first so that OK sends the file and not
    // the phrase still in the edit field.
    window->GetFileRadio()->click();
    window->SlotFileSelected(wrongFile);
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QCOMPARE(
        TakeBox(),
        QStringLiteral("The encryption key you imported is invalid. Please import a valid encryption key."));
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking(), kWaitMs);
    // The right key file, whose name holds a quote and a line break: escaped in its part header.
    const QString name = QStringLiteral("locked\"\n.key");
    const QString rightFile = keys.filePath(name);
    QFile right(rightFile);
    QVERIFY(right.open(QIODevice::WriteOnly));
    right.write(kLockedKey);
    right.close();
    window->SlotFileSelected(rightFile);
    // Connected only now, so the two refused attempts are not counted. The key file brings this
    // spy to one, and the pass phrase at the end of the test brings it to two.
    QSignalSpy mounted(m_controller, &RecStorageController::SigDecryptDone);
    QSignalSpy loaded(m_controller, &RecStorageController::SigLoadDone);
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(mounted.size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, kWaitMs);
    QCOMPARE(Folder(QStringLiteral("locked")).encType, 2);
    const QList<Json::Value> uploads = Requests("BORV.Vantory.Share", "DecryptByFile");
    // The log holds the refused upload first and the accepted one last. The body is logged in
    // base64 because it is multipart data; it has to be decoded before the header and the key can
    // be searched for.
    QCOMPARE(uploads.size(), 2);
    const QByteArray body =
        QByteArray::fromBase64(QByteArray::fromStdString(uploads.last()["body_base64"].asString()));
    QVERIFY2(body.contains("filename=\"locked%22%0A.key\""), body.constData());
    QVERIFY(body.contains(kLockedKey));
    QCOMPARE(uploads.last()["params"]["crvId"].asInt(), 3);
    QCOMPARE(uploads.last()["params"]["name"].asString(), std::string("locked"));
    // By pass phrase after the folder was unmounted again.
    QVERIFY(Choose(QStringLiteral("locked")));
    // The feasibility answer names neither hindering services nor running tasks, so EncUnMnt()
    // asks a single question. Answering it by emitting the box's own signal lets the unmount
    // start, and the folder's encType going back to 1 shows that it is finished.
    QVERIFY(Control("/__sim/rec_storage", R"({"feasibility": {"name": "locked"}})"));
    m_controller->EncUnMnt(QStringLiteral("locked"), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!Boxes().isEmpty(), kWaitMs);
    emit Boxes().last()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(Folder(QStringLiteral("locked")).encType, 1, kWaitMs);
    // The check asks the signed-in server; the unmount goes to the folder's own.
    for (const Json::Value &call : Calls()) {
        if (call["method"].asString() == "validate_encrypt")
            QCOMPARE(call["crvId"].asInt(), 0);
        if (call["method"].asString() == "encrypt")
            QCOMPARE(call["crvId"].asInt(), 3);
    }
    // Calls the controller directly, since the window's way to it was covered above. What matters
    // here is that the phrase goes out as "decrypt:password" among the encrypted names.
    m_controller->DoDecrypt(QStringLiteral("locked"), 3, QLatin1String(kLockedPhrase));
    QTRY_COMPARE_WITH_TIMEOUT(mounted.size(), 2, kWaitMs);
    CheckSecrets({"decrypt:password"});
}

void tst_RecStorageSim::unmountAfterTheChecks_data()
{
    QTest::addColumn<QString>("lists");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("unmounts");
    // The question that comes in any case, unless services stand in the way; the first two rows
    // share it. "messages" lists the boxes in the order they must appear, and each has to be
    // answered before the next one opens.
    const QString confirm = QStringLiteral(
        "If you unmount the shared folder, services including recording, snapshots, "
        "and archiving, will be stopped. Are you sure you want to continue?");
    // "hard" lists services that forbid the unmount and "soft" lists tasks that only call for a
    // second question. In the rows that use them, the quote characters are part of the member name
    // itself, so the parsed key is task_i18n with its quotes around it. Leaving them out would
    // give a different key.
    QTest::newRow("nothing in the way: asked once")
        << R"({"name": "archive"})" << QStringList{confirm} << true;
    QTest::newRow("tasks running: asked twice")
        << R"({"name": "archive", "soft": [{"\"task_i18n\"": "Hoardline task 2"}]})"
        << QStringList{confirm,
                       "The system is processing the task(s) below. Click 'Yes' to continue.\nHoardline task "
                       "2"}
        << true;
    // "camera:recording" is shown as "Recording", while "Snapshots" is shown unchanged. The soft
    // entry "x" must not appear: once a service stands in the way, the tasks are of no interest
    // and not even the ordinary question is asked.
    QTest::newRow("services in the way: told, nothing unmounted")
        << R"({"name": "archive", "hard": [{"\"task_i18n\"": "camera:recording"}, {"\"task_i18n\"": "Snapshots"}],
              "soft": [{"\"task_i18n\"": "x"}]})"
        << QStringList{"Shared folder is used by the following services. Please disable the following services. "
                       "\nRecording\nSnapshots"}
        << false;
}

void tst_RecStorageSim::unmountAfterTheChecks()
{
    QFETCH(QString, lists);
    QFETCH(QStringList, messages);
    QFETCH(bool, unmounts);
    QVERIFY(Control("/__sim/rec_storage", QStringLiteral(R"({"feasibility": %1})").arg(lists).toUtf8()));
    QVERIFY(Choose(QStringLiteral("archive")));
    m_page->TriggerAction(RecStorageWidget::ACTION_UNMOUNT);
    // Each round waits for one box, compares it and answers Yes when the row expects an unmount.
    // Closing the box and sending the deferred deletions matters here: a box left over would
    // satisfy the next wait and be compared with the wrong message.
    for (const QString &message : messages) {
        QTRY_VERIFY_WITH_TIMEOUT(!Boxes().isEmpty(), kWaitMs);
        BorvMsgWidget *box = Boxes().last();
        QCOMPARE(Plain(box->GetMsgLabel()->text()), message);
        if (unmounts)
            emit box->SigYesClicked();
        box->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QSignalSpy loaded(m_controller, &RecStorageController::SigLoadDone);
    if (unmounts) {
        QTRY_COMPARE_WITH_TIMEOUT(Folder(QStringLiteral("archive")).encType, 1, kWaitMs);
    } else {
        // With nothing to wait for, the requests are allowed to run dry first. A wrongly sent
        // encrypt call would then already be in the log when the count of zero is checked.
        QVERIFY(WebApiIdle::Wait());
    }
    QCOMPARE(Requests("BORV.Core.Share.Crypto", "encrypt").size(), unmounts ? 1 : 0);
    QVERIFY(Boxes().isEmpty());
    // An encryption that fails tells so and reloads.
    if (unmounts) {
        // DoEncrypt() is called directly, which skips the feasibility check and the questions. The
        // first box to appear is then the error text itself, and the spy is cleared beforehand so
        // that only a reload caused by this failure counts.
        QVERIFY(Control("/__sim/rec_storage", R"({"fail": {"method": "encrypt", "code": 117}})"));
        loaded.clear();
        m_controller->DoEncrypt(QStringLiteral("archive"), 0);
        QCOMPARE(TakeBox(), QStringLiteral("The destination should be an empty folder."));
        QTRY_VERIFY_WITH_TIMEOUT(loaded.size() >= 1, kWaitMs);
    }
}

void tst_RecStorageSim::keyExport()
{
    // Created before anything else so that it sees every journal line of the export, including
    // those of the refused attempts.
    JournalCapture journal;
    QString asked;
    // Takes the place of the window that asks for a secret, noting which file it was asked for and
    // answering at once. It is installed from the beginning so that "asked" being empty after the
    // first export proves that this one did not need it.
    FileDownloadMgr::SetSecretPrompt(
        [&asked](QWidget *, const DownloadInfo &info, std::function<void(const QString &)> answer) {
            asked = info.m_FileName;
            answer(QLatin1String(kArchivePhrase));
        });
    QVERIFY(Choose(QStringLiteral("archive")));
    m_page->TriggerAction(RecStorageWidget::ACTION_EXPORT_KEY);
    QList<RecStorageExportKeyWin *> windows = VisibleWidgets<RecStorageExportKeyWin>();
    QCOMPARE(windows.size(), 1);
    QPointer<RecStorageExportKeyWin> window = windows.first();
    // A key shorter than the rule: nothing is sent.
    window->GetKeyEdit()->setText(QStringLiteral("short"));
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QVERIFY(!window->IsMasking());
    QCOMPARE(window->GetKeyEdit()->toolTip(), QStringLiteral("The minimum length for this field is 8."));
    QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QCOMPARE(ShownReasonField(window), static_cast<QWidget *>(window->GetKeyEdit()));
    QCOMPARE(ShownReason(window), QStringLiteral("The minimum length for this field is 8."));
    SaveRefusalShot(window, QStringLiteral("rec-export-key"));
    // A wrong phrase: the window says so itself and no download starts.
    window->GetKeyEdit()->setText(QStringLiteral("wrong-phrase-1"));
    QSignalSpy failed(m_controller, &RecStorageController::SigExportKeyFailed);
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, kWaitMs);
    QCOMPARE(failed.first().at(0).toString(), QStringLiteral("The password is invalid."));
    QVERIFY(!window->IsMasking());
    QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             QStringLiteral("The password is invalid."));
    QVERIFY(Boxes().isEmpty());
    QVERIFY(FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory().isEmpty());
    // The right phrase: the window closes and the key file arrives.
    window->GetKeyEdit()->setText(QLatin1String(kArchivePhrase));
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    // The window closes when the download is handed over, not when it is finished. The history is
    // therefore waited for in two steps: first that the record appears, then that its status
    // becomes completed.
    QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    DownloadHistoryMgr *history = FileDownloadMgr::GetHistoryMgr();
    QTRY_COMPARE_WITH_TIMEOUT(history->GetDownLoadHistory().size(), 1, kWaitMs);
    const int id = history->GetDownLoadHistory().first().m_TaskId;
    QTRY_COMPARE_WITH_TIMEOUT(history->GetDownLoadHistory().first().m_Status, int(DOWNLOAD_TASK_COMPLETED),
                              kWaitMs);
    DownloadInfo record;
    QVERIFY(history->GetRecord(id, record));
    QCOMPARE(record.m_FileName, QStringLiteral("archive.key"));
    // The path is built from the history record, which also checks that the recorded folder and
    // name lead to the real file. The key is compared after trimming, so a line end at the close
    // of the file does not matter.
    QFile file(QDir(record.m_DownloadPath).filePath(record.m_FileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), QByteArray(kArchiveKey));
    file.close();
    // No phrase in the history, in memory or stored, nor in the journal.
    QVERIFY(!record.m_JsonParams.isMember("password"));
    QCOMPARE(record.m_EncryptedNames, QList<std::string>{"password"});
    // The stored form is checked separately from the record in memory, because it is built by a
    // function of its own. EncryptedNames has to be in it, or the need for the phrase would be
    // forgotten once the history is loaded again.
    const QByteArray stored = QJsonDocument(history->CreateHistoryRecord()).toJson();
    QVERIFY(!stored.contains(kArchivePhrase));
    QVERIFY(stored.contains("EncryptedNames"));
    QVERIFY(!journal.Contains(QLatin1String(kArchivePhrase)));
    QVERIFY(asked.isEmpty());
    // The record paused and resumed: the phrase is asked for again, and sent encrypted again.
    record.m_Status = DOWNLOAD_TASK_PAUSED;
    QFile::remove(file.fileName());
    QFile partial(record.GetPartialFilePath());
    QVERIFY(partial.open(QIODevice::WriteOnly));
    partial.close();
    FileDownloadMgr::GetInstance()->ResumeTask(record);
    // Checked without waiting, because the prompt is called from within ResumeTask() and answers
    // on the spot.
    QCOMPARE(asked, QStringLiteral("archive.key"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file.fileName()), kWaitMs);
    // One export for the first download and one for the resumed one. The attempt with the wrong
    // phrase must not add a third, since it ended at the verification.
    int exports = 0;
    for (const Json::Value &call : Calls())
        exports += call["method"].asString() == "export" ? 1 : 0;
    QCOMPARE(exports, 2);
    CheckSecrets({"verify:password", "export:password"});
    QVERIFY(!journal.Contains(QLatin1String(kArchivePhrase)));
    QVERIFY(!journal.Contains(QStringLiteral("wrong-phrase-1")));
}

// ---- wizard and editor ---------------------------------------------------------------------

void tst_RecStorageSim::wizardAndEditor()
{
    // The wizard lists the host's shared folders and adds one.
    m_page->TriggerAction(RecStorageWidget::ACTION_ADD);
    QList<RecStorageAddWizard *> wizards = VisibleWidgets<RecStorageAddWizard>();
    QCOMPARE(wizards.size(), 1);
    QPointer<RecStorageAddWizard> wizard = wizards.first();
    // The first page is left as it stands, and Next leads to the folder page. The wizard is masked
    // while it fetches the shared folders, so the combo box may only be read after the mask is
    // gone.
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
    BorvComboBox *folders = wizard->GetSelectPage()->GetFolderCombo();
    QCOMPARE(folders->count(), 3);
    QCOMPARE(folders->currentText(), QStringLiteral("public"));
    // The source offers the host and the normal recording server 3 (5 is of another model).
    BorvComboBox *sources = wizard->GetSelectPage()->GetSourceCombo();
    QCOMPARE(sources->count(), 2);
    // The mask and the text are waited for together. Looking at the mask alone could end the wait
    // while the list of the previous source is still in the combo box.
    sources->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking() && folders->currentText() == QLatin1String("nvr_share"),
                             kWaitMs);
    // The second list was asked of server 3, through the host.
    QList<int> listed;
    for (const Json::Value &call : Calls()) {
        if (call["method"].asString() == "List")
            listed << call["crvId"].asInt();
    }
    QCOMPARE(listed, (QList<int>{0, 3}));
    // Back to the host, so that Finish adds "public" from there. The count of three tells its list
    // apart from the one of server 3, and the wait keeps Finish from acting on the wrong server's
    // folder.
    sources->setCurrentIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking() && folders->count() == 3, kWaitMs);
    QSignalSpy loaded(m_controller, &RecStorageController::SigLoadDone);
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(loaded.size() >= 1, kWaitMs);
    // The wizard closing says only that the request was accepted. A positive id in the reloaded
    // list shows that the folder is now known as recording storage.
    QVERIFY(Folder(QStringLiteral("public")).shareId > 0);

    // The editor shows the folder's volumes and saves a change.
    QVERIFY(Choose(QStringLiteral("wardex")));
    m_page->TriggerAction(RecStorageWidget::ACTION_EDIT);
    // The folder's details come first, then the editor opens.
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<RecStorageEditor>().size(), 1, kWaitMs);
    QList<RecStorageEditor *> editors = VisibleWidgets<RecStorageEditor>();
    RecStorageEditor *editor = editors.first();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    StorageInfoForm *form = editor->GetInfoForm();
    // The volume text is built from the volume's name and its free space. It is filled while the
    // editor is masked, so these values are stable once the mask has gone.
    QCOMPARE(form->GetVolumeCombo()->count(), 3);
    QCOMPARE(form->GetVolumeCombo()->currentText(), QStringLiteral("Volume 1 (Available: 500.00 GB)"));
    QCOMPARE(form->GetNameEdit()->text(), QStringLiteral("wardex"));
    QVERIFY(form->GetLimitCheck()->isChecked());
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             QStringLiteral("No settings were changed."));
    // Another folder's name of the host is refused, says so and takes the focus; nothing is sent.
    const int edits = Requests("BORV.Vantory.Share", "EditRecShare").size();
    form->GetNameEdit()->setText(QStringLiteral("archive"));
    // The focus is moved away from the name field on purpose. Only then does finding it there
    // after the refusal prove that the editor moved it.
    form->GetDescEdit()->setFocus();
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             QStringLiteral("This name has been used. Please enter another one."));
    QCOMPARE(editor->focusWidget(), form->GetNameEdit());
    QCOMPARE(Requests("BORV.Vantory.Share", "EditRecShare").size(), edits);
    // Put back so that the next refusal can only come from the size limit. The limit is saved and
    // restored below for the same reason, which leaves the description as the one changed field
    // when the editor finally saves.
    form->GetNameEdit()->setText(QStringLiteral("wardex"));
    // A size limit out of range is refused: focused, with its range beside it; nothing is sent.
    const QString limit = form->GetLimitEdit()->text();
    form->GetLimitEdit()->setText(QStringLiteral("0"));
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(form->GetLimitEdit()));
    QVERIFY2(RefusalNamed(editor, BorvInvalidField::NameOf(form->GetLimitEdit())), qPrintable(RefusalShown(editor)));
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(form->GetLimitEdit()));
    QCOMPARE(Requests("BORV.Vantory.Share", "EditRecShare").size(), edits);
    form->GetLimitEdit()->setText(limit);
    form->GetDescEdit()->setText(QStringLiteral("Changed here"));
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_SAVE), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
                              QStringLiteral("Setting applied."), kWaitMs);
    QVERIFY(!editor->IsMasking());
    // After saving, the saved values are what the form compares with. Were it still dirty, closing
    // the window below would ask about unsaved changes.
    QVERIFY(!form->IsDirty());
    const Json::Value params = Requests("BORV.Vantory.Share", "EditRecShare").last()["params"];
    QCOMPARE(params["description"].asString(), std::string("Changed here"));
    QCOMPARE(params["shareId"].asInt(), 1);
    // Closing after the save does not ask.
    QTest::mouseClick(editor->GetButton(BOTTOM_BTN_CLOSE), Qt::LeftButton);
    QVERIFY(Boxes().isEmpty());
    CheckSecrets({"EditRecShare:encPasswd"});
}

// ---- the storage tab -----------------------------------------------------------------------

void tst_RecStorageSim::reloadKeepsSelectionAndExpansion()
{
    const FolderSetting cifs = Folder(QStringLiteral("cifs_rec"));
    // The selected folder and the expanded one are different on purpose. If they were the same, a
    // reload that restored only one of the two states for both could go unnoticed.
    QVERIFY(Choose(QStringLiteral("archive")));
    QSortFilterProxyModel *proxy = m_page->GetProxy();
    QModelIndex row;
    // The row is looked up by its id in the proxy, since that is the model the page shows and its
    // order need not be that of the source. SlotToggleExpList() is given an index of this proxy.
    for (int i = 0; i < proxy->rowCount(); ++i) {
        if (proxy->index(i, 0).data(STORAGE_ROLE_SHARE_ID).toInt() == cifs.shareId)
            row = proxy->index(i, 0);
    }
    QVERIFY(row.isValid());
    m_page->SlotToggleExpList(row);
    QVERIFY(row.data(STORAGE_ROLE_EXPANDED).toBool());
    QVERIFY(Load());
    QVERIFY(!m_app->IsMasking());
    // The selection is compared by id and the rows are searched again after the reload, because an
    // index taken before it may no longer be valid. Counting the expanded rows also catches a
    // reload that opens others as well.
    QCOMPARE(m_page->GetSelectedId(), Folder(QStringLiteral("archive")).shareId);
    int expanded = 0;
    for (int i = 0; i < proxy->rowCount(); ++i) {
        const QModelIndex index = proxy->index(i, 0);
        if (index.data(STORAGE_ROLE_EXPANDED).toBool()) {
            ++expanded;
            QCOMPARE(index.data(STORAGE_ROLE_SHARE_ID).toInt(), cifs.shareId);
        }
    }
    QCOMPARE(expanded, 1);
    // The encrypted, mounted folder offers Unmount and Export key, not Mount.
    QVERIFY(m_page->IsActionOn(RecStorageWidget::ACTION_UNMOUNT));
    QVERIFY(m_page->IsActionOn(RecStorageWidget::ACTION_EXPORT_KEY));
    QVERIFY(!m_page->IsActionOn(RecStorageWidget::ACTION_MOUNT));
}

void tst_RecStorageSim::filterOnThePath()
{
    // Three of the twelve folders lie on that volume. The text is matched against a part of the
    // path, so neither the volume's title nor the server plays a part.
    m_page->GetFilter()->setText(QStringLiteral("/volume2/"));
    QStringList shown;
    for (int i = 0; i < m_page->GetProxy()->rowCount(); ++i)
        shown << m_page->GetProxy()->index(i, 0).data(STORAGE_ROLE_SHARE_NAME).toString();
    QCOMPARE(shown, (QStringList{"archive", "moving", "odd_fs"}));
    QCOMPARE(m_page->GetPageBar()->GetTotalCount(), 3);
    // Case-sensitive, and the name does not count.
    m_page->GetFilter()->setText(QStringLiteral("/VOLUME2/"));
    // Page 2 is what the tab shows when the filter leaves no row, and page 1 is the list. Clearing
    // the filter has to bring the list back without a new load.
    QCOMPARE(m_page->ShownPage(), 2);
    QCOMPARE(m_page->GetPageBar()->GetTotalCount(), 0);
    m_page->GetFilter()->setText(QStringLiteral("orphan"));
    QCOMPARE(m_page->GetProxy()->rowCount(), 1);
    m_page->GetFilter()->clear();
    QCOMPARE(m_page->ShownPage(), 1);
}

void tst_RecStorageSim::remoteFolderBothWays()
{
    // A folder server 3 has already mounted.
    m_page->TriggerAction(RecStorageWidget::ACTION_MOUNT_REMOTE);
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<RecMountStorageWizard>().size(), 1, kWaitMs);
    QPointer<RecMountStorageWizard> wizard = VisibleWidgets<RecMountStorageWizard>().first();
    // The wizard starts with choosing among folders that are already mounted. This half of the
    // test goes on with that choice, while the second half has to switch over explicitly.
    QVERIFY(wizard->GetModePage()->IsSelectMounted());
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    RecSelectMountedPage *mounted = wizard->GetMountedPage();
    QTRY_VERIFY_WITH_TIMEOUT(mounted->GetFolderCombo()->count() == 1, kWaitMs);
    QCOMPARE(mounted->GetFolderCombo()->currentText(), QStringLiteral("/volume1/public/nfs_cams"));
    QCOMPARE(mounted->GetRemoteLabel()->text(), QStringLiteral("192.168.10.60:/export/cams"));
    // Another source means another server's mounts, fetched anew. The wait is for the text,
    // because a count of one would already be true for the list of the first source.
    mounted->GetSourceCombo()->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(
        mounted->GetFolderCombo()->currentText() == QLatin1String("/volume1/nvr_share/smb_rec"), kWaitMs);
    QSignalSpy done(m_controller, &RecStorageController::SigCreateRemoteDone);
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), Qt::LeftButton);
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(done.first().first().toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    Json::Value params = Requests("BORV.Vantory.Share", "CreateRemoteRecShare").last()["params"];
    QCOMPARE(params["crvId"].asInt(), 3);
    QCOMPARE(params["mountPoint"].asString(), std::string("/volume1/nvr_share/smb_rec"));
    QCOMPARE(params["mountType"].asInt(), 2);
    // The folder is mounted already, so the request only says which mount to use. The mount path
    // and the account belong to a new mount and must be absent, since their presence would ask for
    // something else.
    QVERIFY(!params.isMember("account") && !params.isMember("mountPath"));

    // A new CIFS mount of the host: the password only encrypted.
    m_page->TriggerAction(RecStorageWidget::ACTION_MOUNT_REMOTE);
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<RecMountStorageWizard>().size(), 1, kWaitMs);
    // The guarded pointer is used again for the second wizard. It is null at this point, as the
    // wait for the first one to disappear has shown.
    wizard = VisibleWidgets<RecMountStorageWizard>().first();
    wizard->GetModePage()->GetRemoteButton()->setChecked(true);
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    RecMountRemotePage *remote = wizard->GetRemotePage();
    QTRY_VERIFY_WITH_TIMEOUT(remote->isVisible(), kWaitMs);
    // Finish without a local folder is refused.
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), Qt::LeftButton);
    // A refused Finish leaves the wizard open, so the pointer must still be set. The same wizard
    // is then filled in and finished.
    QVERIFY(wizard);
    // The same folder is given in two forms, and both are sent: the one relative to the shared
    // folders becomes mountPath, and the full one becomes mountPoint.
    remote->SlotDirSelected(QStringLiteral("public/cifs"), QStringLiteral("/volume1/public/cifs"));
    remote->GetRemoteEdit()->setText(QStringLiteral("\\\\192.168.10.90\\rec"));
    remote->GetUserEdit()->setText(QStringLiteral("recorder"));
    remote->GetPasswordEdit()->setText(QStringLiteral("cifs-pass-1"));
    // The spy still holds the result of the first folder. wait() would need a new signal anyway,
    // but clearing keeps the recorded results to this second request.
    done.clear();
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), Qt::LeftButton);
    QVERIFY(done.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    params = Requests("BORV.Vantory.Share", "CreateRemoteRecShare").last()["params"];
    QCOMPARE(params["mountPath"].asString(), std::string("public/cifs"));
    QCOMPARE(params["mountPoint"].asString(), std::string("/volume1/public/cifs"));
    QCOMPARE(params["account"].asString(), std::string("recorder"));
    QCOMPARE(params["crvId"].asInt(), 0);
    QVERIFY(!params.isMember("passwd"));
    CheckSecrets({"CreateRemoteRecShare:passwd"});
}

void tst_RecStorageSim::camerasOfAFolder()
{
    QVERIFY(Choose(QStringLiteral("wardex")));
    m_page->SlotListCam();
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<RecViewCamWin>().size(), 1, kWaitMs);
    RecViewCamWin *window = VisibleWidgets<RecViewCamWin>().first();
    // The stack appears once the camera list has been answered, whether or not there are cameras.
    // It is therefore the right thing to wait for before the rows are read.
    QTRY_VERIFY_WITH_TIMEOUT(window->GetStack()->isVisible(), kWaitMs);
    QCOMPARE(window->GetModel()->rowCount(), 2);
    QCOMPARE(window->GetModel()->item(0, 0)->text(), QStringLiteral("Lobby"));
    QCOMPARE(window->GetModel()->item(0, 2)->text(), QStringLiteral("20.0"));
    window->close();
    // A folder without cameras shows the hint.
    QVERIFY(Choose(QStringLiteral("odd_fs")));
    m_page->SlotListCam();
    // Size and visibility are checked in one condition, because the window closed just before may
    // still be around for a moment. Only when a single window is left does first() surely mean the
    // new one.
    QTRY_VERIFY_WITH_TIMEOUT(VisibleWidgets<RecViewCamWin>().size() == 1 &&
                                 VisibleWidgets<RecViewCamWin>().first()->GetStack()->isVisible(),
                             kWaitMs);
    window = VisibleWidgets<RecViewCamWin>().first();
    QCOMPARE(window->GetStack()->currentIndex(), 1);
    window->close();
}

// ---- the mount tab -------------------------------------------------------------------------

RecMountWidget *tst_RecStorageSim::ShowMountTab()
{
    RecMountWidget *tab = m_app->GetMountTab();
    QSignalSpy loaded(tab->GetController(), &RecMountController::SigLoadDone);
    // Showing the tab is what starts its first load, so the spy has to exist before the switch.
    // The mask is waited for as well, because it can outlast the load signal. A null result stands
    // for a timeout, and callers check it before using the tab.
    m_app->findChild<BorvTabWidget *>()->SetCurrentWidget(tab);
    if (!loaded.wait(kWaitMs) || !QTest::qWaitFor([this] { return !m_app->IsMasking(); }, kWaitMs))
        return nullptr;
    return tab;
}

bool tst_RecStorageSim::ReloadMounts(RecMountWidget *tab)
{
    QSignalSpy loaded(tab->GetController(), &RecMountController::SigLoadDone);
    tab->GetController()->SlotRefresh();
    return loaded.wait(kWaitMs);
}

int tst_RecStorageSim::MountRow(RecMountWidget *tab, const QString &name) const
{
    // The rows are those of the model the table shows, so the result is a row on screen and can be
    // used for selecting. Names are in column 1. The number holds only until the next reload,
    // after which the name has to be looked up again.
    QAbstractItemModel *shown = tab->GetTable()->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        if (shown->index(row, 1).data().toString() == name)
            return row;
    }
    return -1;
}

void tst_RecStorageSim::SelectMount(RecMountWidget *tab, const QString &name)
{
    const int row = MountRow(tab, name);
    QVERIFY2(row >= 0, qPrintable(name));
    // Replaces whatever was selected before and takes the whole row, so the buttons afterwards
    // reflect this one mount. The check above ends only this function, and the test is marked as
    // failed without being stopped by it.
    tab->GetTable()->selectionModel()->select(
        tab->GetTable()->model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString tst_RecStorageSim::MountStatus(RecMountWidget *tab, const QString &name) const
{
    const int row = MountRow(tab, name);
    // The status is the text of column 5. The marker for a missing row lets the waiting
    // comparisons go on polling while a reload is replacing the rows, and shows plainly in the
    // failure text when a mount never appeared.
    return row < 0 ? QStringLiteral("<none>") : tab->GetTable()->model()->index(row, 5).data().toString();
}

void tst_RecStorageSim::mountsAddedEnabledDisabledDeleted()
{
    RecMountWidget *tab = ShowMountTab();
    QVERIFY(tab);
    QCOMPARE(tab->GetModel()->rowCount(), 3);
    QCOMPARE(MountStatus(tab, QStringLiteral("Broken share")), QStringLiteral("Inaccessible"));
    QVERIFY(!tab->GetTable()->isColumnHidden(4));

    // Add: the host's "public" folder is chosen and its archives listed.
    tab->SlotAdd();
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<RecMountAddWidget>().size(), 1, kWaitMs);
    QPointer<RecMountAddWidget> add = VisibleWidgets<RecMountAddWidget>().first();
    // Both conditions are needed: the window is masked while it fetches the shared folders and
    // then the archives of the one selected. The row count tells that the second of these lists
    // has arrived too.
    QTRY_VERIFY_WITH_TIMEOUT(!add->IsMasking() && add->GetModel()->rowCount() == 3, kWaitMs);
    QCOMPARE(add->GetSelectedShare(), QStringLiteral("public"));
    QVERIFY(!add->GetHint()->isVisible());
    // The first archive is mounted already (mount "Archive 2023"): listed, not to be ticked,
    // and saying why; the check-all box leaves it out.
    QVERIFY(add->GetModel()->item(0, 0)->data(BORV_ROLE_CELL_DISABLED).toBool());
    QCOMPARE(add->GetModel()->item(0, 1)->toolTip(), QStringLiteral("Selected archives are already mounted."));
    QVERIFY(!add->GetModel()->item(1, 0)->data(BORV_ROLE_CELL_DISABLED).toBool());
    // Ticked all the same (a stale list), OK still refuses it.
    add->SetChecked(0, true);
    QTest::mouseClick(add->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    // Said in the status line and beside the table; no box covers the rows.
    QVERIFY(Boxes().isEmpty());
    QCOMPARE(add->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             QStringLiteral("Selected archives are already mounted."));
    QCOMPARE(ShownReasonField(add), static_cast<QWidget *>(add->GetTable()));
    QCOMPARE(ShownReason(add), QStringLiteral("Selected archives are already mounted."));
    SaveRefusalShot(add, QStringLiteral("rec-mount-add"));
    add->SetChecked(0, false);
    add->SetChecked(1, true);
    QSignalSpy saved(tab->GetController(), &RecMountController::SigSaveMountDone);
    QTest::mouseClick(add->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QVERIFY(saved.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!add, kWaitMs);
    // The chosen archive is recognised by its identifier inside bkplist, which is a text and not a
    // list. The host mounts its own archives here, so the file service question that server 3
    // calls for in a later test must not be raised.
    const Json::Value save = Requests("BORV.Vantory.Recording.Mount.Wizard", "Save").last()["params"];
    QCOMPARE(save["crvId"].asInt(), 0);
    QCOMPARE(save["shareName"].asString(), std::string("public"));
    QVERIFY(save["bkplist"].asString().find("exp-host-yard") != std::string::npos);
    QVERIFY(Requests("BORV.Vantory.CMS", "BatCheckSambaService").isEmpty());
    // The reload after the save asks whether to browse; the new mount is selected, configuring.
    QTRY_VERIFY_WITH_TIMEOUT(!Boxes().isEmpty(), kWaitMs);
    QVERIFY(Plain(Boxes().last()->GetMsgLabel()->text())
                .startsWith(QStringLiteral("The selected archive is mounted now.")));
    QTest::mouseClick(Boxes().last()->GetButton(MSG_BTN_NO), Qt::LeftButton);
    QCOMPARE(MountStatus(tab, QStringLiteral("Yard week")), QStringLiteral("Configuring"));
    // One row is selected, yet no id is reported, because a mount that is still being configured
    // cannot be operated on. That is also why Delete is disabled, although the selection itself is
    // not empty.
    QCOMPARE(tab->GetSelectedIds(MOUNT_SELECT_ALL), QList<int>());
    QVERIFY(!tab->GetDeleteButton()->isEnabled());
    QCOMPARE(tab->GetTable()->selectionModel()->selectedRows().size(), 1);
    // Polled while configuring: the poll, run now, reloads; once settled no poll follows.
    RecMountController *controller = tab->GetController();
    QVERIFY(controller->GetPollTimer()->isActive());
    // The simulator finishes its pending work first, so that the next load finds the mount
    // settled. The timer is stopped and its slot called by hand, which saves waiting for the
    // interval and keeps a second poll from coming in between.
    QVERIFY(Control("/__sim/rec_mount", R"({"settle": true})"));
    QSignalSpy polled(controller, &RecMountController::SigLoadDone);
    controller->GetPollTimer()->stop();
    controller->SlotPolling();
    QVERIFY(polled.wait(kWaitMs));
    QCOMPARE(MountStatus(tab, QStringLiteral("Yard week")), QStringLiteral("Normal"));
    QVERIFY(!controller->GetPollTimer()->isActive());

    // Disable, then enable again.
    SelectMount(tab, QStringLiteral("Yard week"));
    QVERIFY(tab->GetDisableButton()->isEnabled() && !tab->GetEnableButton()->isEnabled());
    // This spy serves all the operations below and is not cleared between them. wait() returns
    // only for a signal that arrives after it starts, so each call belongs to the operation just
    // before it.
    QSignalSpy operated(controller, &RecMountController::SigOperationDone);
    tab->SlotDisable();
    QVERIFY(operated.wait(kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(MountStatus(tab, QStringLiteral("Yard week")), QStringLiteral("Disabled"),
                              kWaitMs);
    QVERIFY(tab->GetEnableButton()->isEnabled());
    QVERIFY(!tab->GetBrowseButton()->isEnabled());
    tab->SlotEnable();
    QVERIFY(operated.wait(kWaitMs));
    // Reaching "Normal" again needs the reload that follows the operation, so it is polled for.
    // The id is read only afterwards, while the row is still selected; without a selection it
    // would be -1 and the comparison below would fail.
    QTRY_COMPARE_WITH_TIMEOUT(MountStatus(tab, QStringLiteral("Yard week")), QStringLiteral("Normal"),
                              kWaitMs);
    const int yard = tab->GetSelectedIds(MOUNT_SELECT_ALL).value(0, -1);
    QCOMPARE(Requests("BORV.Vantory.Recording.Mount", "Enable").last()["params"]["eventmountlist"].asString(),
             std::to_string(yard));

    // Delete, after the question: deleting until settled, then gone.
    tab->SlotDelete();
    QTRY_VERIFY_WITH_TIMEOUT(!Boxes().isEmpty(), kWaitMs);
    QTest::mouseClick(Boxes().last()->GetButton(MSG_BTN_YES), Qt::LeftButton);
    QVERIFY(operated.wait(kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(MountStatus(tab, QStringLiteral("Yard week")), QStringLiteral("Deleting"),
                              kWaitMs);
    // The server first reports the mount as being deleted, and the row stays until the work is
    // done. After settling, a reload by hand is enough to see it gone.
    QVERIFY(Control("/__sim/rec_mount", R"({"settle": true})"));
    QVERIFY(ReloadMounts(tab));
    QCOMPARE(MountRow(tab, QStringLiteral("Yard week")), -1);

    // A failed operation shows the server's error and still reloads.
    QVERIFY(Control("/__sim/rec_mount", R"({"fail": {"method": "Disable", "code": 117}})"));
    SelectMount(tab, QStringLiteral("Archive 2023"));
    QSignalSpy reloaded(controller, &RecMountController::SigLoadDone);
    tab->SlotDisable();
    QVERIFY(operated.wait(kWaitMs));
    // The spy has gathered the earlier, successful operations too, so the newest entry is the one
    // to look at.
    QVERIFY(!operated.last().first().toBool());
    QVERIFY(TakeBox() != QLatin1String("<no box>"));
    QTRY_VERIFY_WITH_TIMEOUT(reloaded.size() >= 1, kWaitMs);

    // With 100 mounts the add window stays shut.
    QVERIFY(Control("/__sim/rec_mount", R"({"fill": 100})"));
    QVERIFY(ReloadMounts(tab));
    QCOMPARE(tab->GetModel()->rowCount(), 100);
    tab->SlotAdd();
    QCOMPARE(TakeBox(), QStringLiteral("You can mount 100 archives at most."));
    QVERIFY(VisibleWidgets<RecMountAddWidget>().isEmpty());
}

// The first column holds only a busy row's animation: it is shown while a row is busy, and an
// empty, untitled column never stands before the names.
void tst_RecStorageSim::busyColumnShownWhileARowIsBusy()
{
    RecMountWidget *tab = ShowMountTab();
    QVERIFY(tab);
    BorvMultiSelectTable *table = tab->GetTable();
    QVERIFY(table->isColumnHidden(0));
    const int row = MountRow(tab, QStringLiteral("Broken share"));
    QVERIFY(row >= 0);
    const int id = table->model()->index(row, 0).data(RECMOUNT_ROLE_ID).toInt();
    RecMountController *controller = tab->GetController();
    // Sent through the controller directly, which leaves out the confirmation box that
    // mountsAddedEnabledDisabledDeleted already covers. The mount then stays in "Deleting" until
    // the simulator is told to settle, which gives a lasting busy state to look at.
    controller->SendOperation(RECMOUNT_OP_DELETE, QList<int>{id});
    QTRY_COMPARE_WITH_TIMEOUT(MountStatus(tab, QStringLiteral("Broken share")), QStringLiteral("Deleting"),
                              kWaitMs);
    QVERIFY(!table->isColumnHidden(0));
    QVERIFY(table->columnWidth(0) > 0);
    // Looked up again, because the reload that brought the new status may have replaced the rows.
    // The animation is taken from column 0, which is the very column that has just been made
    // visible.
    const QModelIndex busy = table->model()->index(MountRow(tab, QStringLiteral("Broken share")), 0);
    QVERIFY(busy.data(BORV_ROLE_MOVIE).value<QMovie *>() != nullptr);
    // Settled: the row is gone and so is the column.
    QVERIFY(Control("/__sim/rec_mount", R"({"settle": true})"));
    QSignalSpy polled(controller, &RecMountController::SigLoadDone);
    controller->GetPollTimer()->stop();
    controller->SlotPolling();
    QVERIFY(polled.wait(kWaitMs));
    QCOMPARE(MountRow(tab, QStringLiteral("Broken share")), -1);
    QVERIFY(table->isColumnHidden(0));
}

void tst_RecStorageSim::mountOfARecordingServerAsksForTheFileService()
{
    RecMountWidget *tab = ShowMountTab();
    QVERIFY(tab);
    tab->SlotAdd();
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<RecMountAddWidget>().size(), 1, kWaitMs);
    QPointer<RecMountAddWidget> add = VisibleWidgets<RecMountAddWidget>().first();
    QTRY_VERIFY_WITH_TIMEOUT(!add->IsMasking(), kWaitMs);
    QCOMPARE(add->GetSourceCombo()->count(), 3);
    // The source is found by the server id stored with the entry, so the test does not depend on
    // the order of the three entries. The row count of two then tells the archives of server 3
    // apart from the three of the host.
    add->GetSourceCombo()->setCurrentIndex(add->GetSourceCombo()->findData(3));
    QTRY_VERIFY_WITH_TIMEOUT(!add->IsMasking() && add->GetModel()->rowCount() == 2, kWaitMs);
    QCOMPARE(add->GetSelectedShare(), QStringLiteral("public"));
    add->SetChecked(1, true);
    QTest::mouseClick(add->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    // Server 3's file service is off: the question, then the mount on Yes.
    QTRY_VERIFY_WITH_TIMEOUT(!Boxes().isEmpty(), kWaitMs);
    QCOMPARE(
        Plain(Boxes().last()->GetMsgLabel()->text()),
        QStringLiteral("Windows File Service will be enabled for this action. Do you want to continue?"));
    // The ids are sent as one text, so a single server gives just "3". Only after Yes is the save
    // request sent, and the spy is therefore connected before the button is clicked.
    QCOMPARE(Requests("BORV.Vantory.CMS", "BatCheckSambaService").last()["params"]["crvIdList"].asString(),
             std::string("3"));
    QSignalSpy saved(tab->GetController(), &RecMountController::SigSaveMountDone);
    QTest::mouseClick(Boxes().last()->GetButton(MSG_BTN_YES), Qt::LeftButton);
    QVERIFY(saved.wait(kWaitMs));
    QVERIFY(saved.first().first().toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!add, kWaitMs);
    const Json::Value save = Requests("BORV.Vantory.Recording.Mount.Wizard", "Save").last()["params"];
    QCOMPARE(save["crvId"].asInt(), 3);
    QVERIFY(save["bkplist"].asString().find("exp-crv3-ramp") != std::string::npos);
    // The question whether to browse the new archive comes up after the reload here as well. It
    // has to be answered with No before the status is read, or the test would end with an open
    // box.
    QTRY_VERIFY_WITH_TIMEOUT(!Boxes().isEmpty(), kWaitMs);
    QTest::mouseClick(Boxes().last()->GetButton(MSG_BTN_NO), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(MountStatus(tab, QStringLiteral("Ramp")), QStringLiteral("Configuring"),
                              kWaitMs);
}

void tst_RecStorageSim::browseIntoTheRecordingList()
{
    RecMountWidget *tab = ShowMountTab();
    QVERIFY(tab);
    // A mount that is not normal cannot be browsed.
    SelectMount(tab, QStringLiteral("Broken share"));
    QVERIFY(!tab->GetBrowseButton()->isEnabled());
    // The slot is called although its button is disabled, which shows that it checks the status
    // itself and does not rely on the button. The message has to name the status that stands in
    // the way.
    tab->SlotBrowseMount();
    QCOMPARE(
        TakeBox(),
        QStringLiteral("Cannot browse recordings in mounted archive if the status is \"Inaccessible\"."));
    SelectMount(tab, QStringLiteral("Archive 2023"));
    QVERIFY(tab->GetBrowseButton()->isEnabled());
    tab->SlotBrowseMount();
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<RecMountInfoBrowser>().size(), 1, kWaitMs);
    RecMountInfoBrowser *browser = VisibleWidgets<RecMountInfoBrowser>().first();
    // Only the enabled, normal mounts are offered.
    QCOMPARE(browser->GetCombo()->count(), 1);
    QCOMPARE(browser->GetCombo()->currentText(), QStringLiteral("Archive 2023"));
    QCOMPARE(browser->GetModel()->rowCount(), 1);
    QCOMPARE(browser->GetModel()->item(0)->text(), QStringLiteral("Old lobby"));
    QTest::mouseClick(browser->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(VisibleWidgets<RecMountInfoBrowser>().isEmpty(), kWaitMs);
    // Confirming the browser must also bring the recording list to the front, since that is where
    // the recordings of the mount are shown.
    BorvTabWidget *tabs = m_app->findChild<BorvTabWidget *>();
    QCOMPARE(tabs->GetTabWidgetContent()->currentWidget(), static_cast<QWidget *>(m_app->GetListTab()));
}

QTEST_MAIN(tst_RecStorageSim)
#include "tst_RecStorageSim.moc"
