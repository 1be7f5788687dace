// The developer run with the recording storage and mount tabs, as a user works them through a
// private X server: scripts/run-client.sh signs in to the simulator, the first-run tutorial is
// clicked through, the recording app is opened from its desktop shortcut and its Storage tab
// chosen. There two folder rows are expanded (a local and a remote one) and the cameras of the
// first opened from its camera count; the remote storage wizard is walked through both of its
// ways and cancelled; the add-storage wizard is walked to a new folder (an existing folder's name
// refused first) and finished; the folder
// editor is opened on its two tabs; a remote folder is reconnected; an encrypted folder's key is
// exported with its pass phrase, the folder unmounted and mounted again from a key file chosen
// in the file dialog; the delete box of a local folder is opened with its removal shown. Then the
// Mount tab: its archives, the browser handing one to the recording list, and the add window,
// where an archive is ticked and mounted.
// At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved at each window.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
// The key file of the simulator's encrypted host folder "archive".
const char kArchiveKey[] = "VNTKEY1:archive:3f8a91c2d47e";

// Places in the main dialog at scale 1 (the recording app opens maximised): the desktop's Recording
// shortcut, the app's tabs, the storage tab's buttons, menu entries and rows, and the places in the
// windows that open over it.
const QPoint kRecordingShortcut(88, 458);
const QPoint kListTab(48, 88);
const QPoint kMountTab(189, 88);
const QPoint kStorageTab(268, 88);
const QPoint kAddMenu(46, 132);
const QPoint kDeleteButton(127, 132);
const QPoint kEditButton(195, 132);
const QPoint kReconnectButton(275, 132);
const QPoint kEncryptionMenu(380, 132);
const QPoint kFirstMenuEntry(75, 170);
const QPoint kSecondMenuEntry(75, 200);
const QPoint kFirstEncEntry(400, 170);
const QPoint kSecondEncEntry(400, 200);
const QPoint kWardexExpand(1236, 190);
const QPoint kCifsExpand(1236, 326);
const QPoint kWardexCameras(550, 300);
const QPoint kCamerasOk(969, 585);
const QPoint kWizardSecondMode(493, 245);
const QPoint kWizardBack(334, 557);
const QPoint kWizardNext(854, 557);
const QPoint kWizardCancel(944, 557);
// Yes of the question Cancel asks, centred over the wizard.
const QPoint kLeaveYes(708, 385);
const QPoint kWizardName(629, 219);
const QPoint kEditorAdvancedTab(445, 165);
const QPoint kEditorClose(944, 557);
const QPoint kDeleteRemove(435, 349);
const QPoint kDeleteCancel(809, 486);
// Rows of the storage list once wardex and cifs_rec are expanded and "nightrec" added.
const QPoint kArchiveRow(300, 342);
const QPoint kCifsRow(300, 410);
const QPoint kFilter(1123, 132);
const QPoint kFirstRow(300, 190);
// The small windows (export key, mount, boxes) and the mount tab.
const QPoint kKeyEdit(695, 297);
const QPoint kSmallWindowOk(729, 425);
const QPoint kBoxYes(794, 387);
const QPoint kMountFileRadio(371, 320);
const QPoint kMountBrowse(808, 320);
const QPoint kMountOk(778, 455);
const QPoint kMountRowArchive(300, 201);
const QPoint kMountAddButton(46, 132);
const QPoint kMountBrowseButton(317, 132);
const QPoint kBrowserOk(729, 549);
// In the mount wizard: the tick of the host's "public" folder's second archive ("Yard week", not
// yet mounted) and OK.
const QPoint kMountAddYardWeek(238, 286);
const QPoint kMountAddOk(929, 605);
// The calls that the steps load with (web-API "<api>.<method>").
const QString kListRecShare = QStringLiteral("BORV.Vantory.Share.ListRecShare");
const QString kRecordingList = QStringLiteral("BORV.Vantory.Recording.List");
const QString kMountLoad = QStringLiteral("BORV.Vantory.Recording.Mount.Load");
// Where the windows open, clear of the page's own controls.
const QRect kWindowArea(QPoint(300, 250), QSize(600, 300));

}  // namespace

class TestRunClientStorage : public QObject
{
    Q_OBJECT
private slots:
    void storageWindowsOnTheSignedInDesktop_data();
    void storageWindowsOnTheSignedInDesktop();
};

void TestRunClientStorage::storageWindowsOnTheSignedInDesktop_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void TestRunClientStorage::storageWindowsOnTheSignedInDesktop()
{
    QFETCH(int, scale);
    // A folder whose path can be typed key by key (lower case, digits and slashes only).
    const QString keyDir = QStringLiteral("/tmp/vantorykeys%1").arg(QCoreApplication::applicationPid());
    QVERIFY(QDir().mkpath(keyDir));
    struct Remover
    {
        QString path;
        ~Remover() { QDir(path).removeRecursively(); }
    } remover{keyDir};
    const QString keyPath = keyDir + QStringLiteral("/archive.key");
    {
        QFile key(keyPath);
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write(kArchiveKey);
    }
    RunClientScreen xvfb(scale);
    if (!xvfb.Start()) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    run.SetSimTestMode(true);  // the control that disconnects a remote folder
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    auto at = [&run](const QPoint &point) { return run.At(point); };
    const QRect windows(at(kWindowArea.topLeft()), kWindowArea.size() * scale);
    const QRect screen = xvfb.Whole();
    const ScreenWatch watch = xvfb.Watch();
    auto shot = [&](const char *name) { xvfb.Shot(QStringLiteral("storage-%1").arg(QLatin1String(name))); };
    // Clicks and waits for the screen to change (a window opened, moved on or closed) and then
    // rest for settleMs.
    auto click = [&](const QPoint &point, int settleMs) {
        return ScreenWatch::AwaitChangeAfter(
            xvfb.Display(), screen, [&] { return XvfbDisplay::Click(at(point)); },
            QStringLiteral("the screen after a click at %1, %2").arg(point.x()).arg(point.y()), settleMs);
    };
    // Clicks, waits until the simulator has answered the calls the click is for (web-API
    // methods as "<api>.<method>"), then for the screen to show the change and rest a moment.
    auto clickLoading = [&](const QPoint &point, const QStringList &methods) {
        return run.AwaitStepServed(watch, [&] { return XvfbDisplay::Click(at(point)); }, methods,
                                   QStringLiteral("the calls of a click at %1, %2").arg(point.x()).arg(point.y()),
                                   ScreenWatch::kTimeoutMs);
    };
    auto type = [&](const QString &text) {
        for (const QChar c : text) {
            const QByteArray key = c == QLatin1Char(':')   ? QByteArray("colon")
                                   : c == QLatin1Char('/') ? QByteArray("slash")
                                   : c == QLatin1Char('-') ? QByteArray("minus")
                                   : c == QLatin1Char('.') ? QByteArray("period")
                                                           : QString(c).toLatin1();
            if (!XvfbDisplay::PressKey(key.constData()))
                return false;
            QTest::qWait(30);
        }
        return true;
    };
    Q_UNUSED(windows);
    QVERIFY(run.PassTutorial(watch));

    const int recordingLists = run.SimCallMark();
    QVERIFY(XvfbDisplay::DoubleClick(at(kRecordingShortcut)));
    QVERIFY(run.AwaitSimAnswered(recordingLists, {kRecordingList}, QStringLiteral("the recording app's list"),
                                 ScreenWatch::kTimeoutMs));
    QVERIFY(watch.Still("the recording app"));
    QVERIFY2(clickLoading(kStorageTab, {kListRecShare}), run.Output().constData());
    shot("tab");

    // A remote and a local folder expanded; the local one's cameras from its count.
    QVERIFY(click(kCifsExpand, ScreenWatch::kSettleMs));
    QVERIFY(click(kWardexExpand, ScreenWatch::kSettleMs));
    shot("tab-expanded");
    QVERIFY(clickLoading(kWardexCameras, {QStringLiteral("BORV.Vantory.Share.ListUsingCam")}));
    shot("cameras");
    QVERIFY(click(kCamerasOk, ScreenWatch::kSettleMs));

    // The remote storage wizard, both ways, then cancelled.
    QVERIFY(click(kAddMenu, ScreenWatch::kSettleMs));
    QVERIFY(clickLoading(kSecondMenuEntry, {QStringLiteral("BORV.Vantory.Share.ListMountedFolder")}));
    shot("remote-mode");
    QVERIFY(click(kWizardNext, ScreenWatch::kSettleMs));
    shot("remote-mounted");
    QVERIFY(click(kWizardBack, ScreenWatch::kSettleMs));
    QVERIFY(click(kWizardSecondMode, ScreenWatch::kSettleMs));
    QVERIFY(click(kWizardNext, ScreenWatch::kSettleMs));
    shot("remote-new");
    // The other mode chosen on the first step is a change: Cancel asks first, and Yes closes.
    QVERIFY(click(kWizardCancel, ScreenWatch::kSettleMs));
    shot("remote-leave");
    QVERIFY(click(kLeaveYes, ScreenWatch::kSettleMs));

    // The add-storage wizard: a new shared folder on the host's first volume.
    QVERIFY(click(kAddMenu, ScreenWatch::kSettleMs));
    QVERIFY(click(kFirstMenuEntry, ScreenWatch::kSettleMs));
    shot("wizard");
    QVERIFY(click(kWizardSecondMode, ScreenWatch::kSettleMs));
    QVERIFY(clickLoading(kWizardNext, {QStringLiteral("BORV.Core.Storage.Volume.list")}));
    QVERIFY(XvfbDisplay::Click(at(kWizardName)));
    // The name of a folder the host has already is refused where it was typed.
    QVERIFY(type(QStringLiteral("wardex")));
    QVERIFY(watch.Still("the name typed"));
    QVERIFY(click(kWizardNext, ScreenWatch::kSettleMs));
    shot("wizard-name-in-use");
    for (int i = 0; i < 6; ++i)
        QVERIFY(XvfbDisplay::PressKey("BackSpace"));
    QVERIFY(type(QStringLiteral("nightrec")));
    QVERIFY(watch.Still("the name typed"));
    shot("wizard-information");
    QVERIFY(click(kWizardNext, ScreenWatch::kSettleMs));
    shot("wizard-advanced");
    // Finish, in the same place: the folder is made and the list loaded again.
    QVERIFY2(clickLoading(kWizardNext, {QStringLiteral("BORV.Vantory.Share.CreateRecShare"), kListRecShare}),
             run.Output().constData());

    // The editor of the selected folder, on both tabs.
    QVERIFY(clickLoading(kEditButton, {QStringLiteral("BORV.Core.Share.get"),
                                       QStringLiteral("BORV.Core.Storage.Volume.list")}));
    shot("editor");
    QVERIFY(click(kEditorAdvancedTab, ScreenWatch::kSettleMs));
    shot("editor-advanced");
    QVERIFY(click(kEditorClose, ScreenWatch::kSettleMs));

    // A remote folder that lost its connection, reconnected (a connected one offers no
    // Reconnect).
    const int shareLists = run.SimCallMark();
    QVERIFY(watch.After(
        [&] {
            Json::Value body;
            body["disconnect"]["crvId"] = 0;
            body["disconnect"]["sharePath"] = "/volume1/cifs_rec";
            return run.SimControl(QStringLiteral("rec_storage"), body).isObject();
        },
        "the folder disconnected"));
    QVERIFY(run.AwaitSimAnswered(shareLists, {kListRecShare}, QStringLiteral("the folders listed again"),
                                 ScreenWatch::kTimeoutMs));
    QVERIFY(watch.Still("the disconnected folder listed"));
    QVERIFY(click(kCifsRow, ScreenWatch::kSettleMs));
    QVERIFY(clickLoading(kReconnectButton,
                         {QStringLiteral("BORV.Vantory.Share.ReconnetRemoteMount"), kListRecShare}));
    shot("reconnect");

    // The encrypted folder: its key exported with the pass phrase, unmounted, mounted from a
    // key file.
    QVERIFY(click(kArchiveRow, ScreenWatch::kSettleMs));
    QVERIFY(click(kEncryptionMenu, ScreenWatch::kSettleMs));
    shot("encryption-menu");
    QVERIFY(click(kSecondEncEntry, ScreenWatch::kSettleMs));
    QVERIFY(XvfbDisplay::Click(at(kKeyEdit)));
    QVERIFY(type(QStringLiteral("archive-key-2024")));
    shot("export-key");
    QVERIFY(clickLoading(kSmallWindowOk, {QStringLiteral("BORV.Core.Share.Crypto.Key.export")}));
    shot("export-key-done");
    QVERIFY(click(kEncryptionMenu, ScreenWatch::kSettleMs));
    QVERIFY(clickLoading(kFirstEncEntry, {QStringLiteral("BORV.Core.Share.Crypto.validate_encrypt")}));
    shot("unmount-question");
    QVERIFY(clickLoading(kBoxYes, {QStringLiteral("BORV.Core.Share.Crypto.encrypt"), kListRecShare}));
    shot("unmounted");
    QVERIFY(click(kEncryptionMenu, ScreenWatch::kSettleMs));
    QVERIFY(click(kFirstEncEntry, ScreenWatch::kSettleMs));
    shot("mount-window");
    QVERIFY(click(kMountFileRadio, ScreenWatch::kSettleMs));
    // The file dialog lists the folder from a thread of its own, in several passes.
    QVERIFY(click(kMountBrowse, ScreenWatch::kLoadSettleMs));
    shot("key-file-dialog");
    QVERIFY(type(keyPath));
    QVERIFY(watch.After([] { return XvfbDisplay::PressKey("Return"); }, "the key file chosen"));
    shot("mount-key-file");
    QVERIFY(clickLoading(kMountOk, {QStringLiteral("BORV.Vantory.Share.DecryptByFile"), kListRecShare}));
    shot("mounted");

    // The delete box of a local folder which nothing uses: removal asks to confirm.
    QVERIFY(XvfbDisplay::Click(at(kFilter)));
    QVERIFY(type(QStringLiteral("/volume2/o")));
    QVERIFY(watch.Still("the list filtered"));
    shot("filtered");
    QVERIFY(click(kFirstRow, ScreenWatch::kSettleMs));
    // The box tells what uses the folder: cameras, snapshots, archiving tasks, other services and
    // analytics archives.
    QVERIFY(clickLoading(kDeleteButton, {QStringLiteral("BORV.Vantory.Share.ListUsingCam"),
                                         QStringLiteral("BORV.Vantory.SnapShot.GetSetting"),
                                         QStringLiteral("BORV.Vantory.Archiving.Pull.ListUsingTask"),
                                         QStringLiteral("BORV.Vantory.Share.ListShareUsage"),
                                         QStringLiteral("BORV.Vantory.IVA.Archive.GetSettings")}));
    shot("delete-box");
    QVERIFY(click(kDeleteRemove, ScreenWatch::kSettleMs));
    shot("delete");
    QVERIFY(click(kDeleteCancel, ScreenWatch::kSettleMs));

    // The Mount tab: its archives, one browsed into the recording list, the add window and an
    // archive mounted through it.
    QVERIFY(clickLoading(kMountTab, {kMountLoad}));
    shot("mount");
    QVERIFY(click(kMountRowArchive, ScreenWatch::kSettleMs));
    QVERIFY(click(kMountBrowseButton, ScreenWatch::kSettleMs));
    shot("mount-browser");
    QVERIFY(
        clickLoading(kBrowserOk, {QStringLiteral("BORV.Vantory.Recording.CountByCategory"), kRecordingList}));
    shot("mount-list");
    // Back on the tab, whose archives are loaded already.
    QVERIFY(click(kMountTab, ScreenWatch::kSettleMs));
    QVERIFY(
        clickLoading(kMountAddButton, {QStringLiteral("BORV.Vantory.Share.List"),
                                       QStringLiteral("BORV.Vantory.Recording.Mount.Wizard.BackupEnum")}));
    shot("mount-add");
    // An archive mounted: the wizard saves it and the tab lists it with the others.
    const int mounts = int(run.SimControl(QStringLiteral("rec_mount"))["mounts"].size());
    QVERIFY(click(kMountAddYardWeek, ScreenWatch::kSettleMs));
    const int mountLists = run.SimCallMark();
    QVERIFY(RunClientSession::Press(at(kMountAddOk)));
    QTRY_COMPARE_WITH_TIMEOUT(int(run.SimControl(QStringLiteral("rec_mount"))["mounts"].size()), mounts + 1, 30000);
    QVERIFY(run.AwaitSimAnswered(mountLists, {kMountLoad}, QStringLiteral("the mounts listed again"),
                                 ScreenWatch::kTimeoutMs));
    // The new mount turns while the server configures it; once it has, the tab shows it normal.
    Json::Value settle(Json::objectValue);
    settle["settle"] = true;
    QVERIFY(run.SimControl(QStringLiteral("rec_mount"), settle).isObject());
    QVERIFY(watch.Still("the mount listed"));
    shot("mount-added");
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientStorage)
#include "tst_RunClientStorage.moc"
