// The developer run with the recording storage windows, as a user works them through a private
// X server: scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked
// through, the recording app is opened from its desktop shortcut and its Storage tab chosen;
// the add-storage wizard is walked to a new folder and finished, the folder editor opened on its
// two tabs and closed, and the delete box of a local folder opened with its removal and
// confirmation shown. At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the
// screen is saved at each window.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;
constexpr int kTutorialClicks = 5;

// Places in the main dialog at scale 1 (the recording app opens maximised): the desktop's
// Recording shortcut, an empty point of the taskbar, the app's Storage tab, the storage page's
// folder choice and buttons, and the places of the windows that open over it.
const QPoint kEmptyTaskbar(640, 20);
const QPoint kRecordingShortcut(88, 458);
const QPoint kStorageTab(269, 88);
const QPoint kFolderCombo(310, 151);
const QPoint kSecondFolder(219, 196);
const QPoint kAddButton(67, 187);
const QPoint kEditButton(128, 187);
const QPoint kDeleteButton(198, 187);
const QPoint kNewFolderMode(493, 245);
const QPoint kWizardNext(854, 557);
const QPoint kWizardName(629, 219);
const QPoint kEditorAdvancedTab(445, 165);
const QPoint kEditorClose(944, 557);
const QPoint kDeleteRemove(435, 349);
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
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    XvfbDisplay xvfb;
    if (!xvfb.Start(QSize(1280, 1024) * scale)) {
        QSKIP("Xvfb cannot run here");
    }
    RunClientSession run;
    QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
    const QPoint origin = run.Desktop().topLeft();
    auto at = [&](const QPoint &point) { return origin + point * scale; };
    const QRect windows(at(kWindowArea.topLeft()), kWindowArea.size() * scale);
    auto grab = [&] { return XvfbDisplay::Grab(xvfb.Display(), windows); };
    auto shot = [&](const char *name) {
        RunClientSession::Screenshot(xvfb.Display(),
                                     QStringLiteral("storage-%1%2.png").arg(QLatin1String(name), suffix));
    };
    // Waits until the window area differs from before: a window opened, moved on or closed there.
    auto changed = [&](const QImage &before) {
        return QTest::qWaitFor([&] { return grab() != before; }, 15000);
    };
    QTest::qWait(1500);
    QVERIFY(run.ClickThroughTutorial(kEmptyTaskbar, scale, kTutorialClicks));

    QVERIFY(XvfbDisplay::DoubleClick(at(kRecordingShortcut)));
    QTest::qWait(4000);
    QImage before = grab();
    QVERIFY(XvfbDisplay::Click(at(kStorageTab)));
    QVERIFY2(changed(before), run.Output().constData());
    QTest::qWait(1500);
    shot("tab");

    // The wizard: a new shared folder on the host's first volume.
    before = grab();
    QVERIFY(XvfbDisplay::Click(at(kAddButton)));
    QVERIFY(changed(before));
    QTest::qWait(1000);
    shot("wizard");
    QVERIFY(XvfbDisplay::Click(at(kNewFolderMode)));
    QTest::qWait(300);
    before = grab();
    QVERIFY(XvfbDisplay::Click(at(kWizardNext)));
    QVERIFY(changed(before));
    QTest::qWait(1500);
    QVERIFY(XvfbDisplay::Click(at(kWizardName)));
    for (const char *key : {"n", "i", "g", "h", "t", "r", "e", "c"}) {
        QVERIFY(XvfbDisplay::PressKey(key));
        QTest::qWait(40);
    }
    QTest::qWait(500);
    shot("wizard-information");
    before = grab();
    QVERIFY(XvfbDisplay::Click(at(kWizardNext)));
    QVERIFY(changed(before));
    QTest::qWait(1000);
    shot("wizard-advanced");
    before = grab();
    QVERIFY(XvfbDisplay::Click(at(kWizardNext)));  // Finish, in the same place
    QVERIFY2(changed(before), run.Output().constData());
    QTest::qWait(2000);

    // The editor of the first folder, on both tabs.
    before = grab();
    QVERIFY(XvfbDisplay::Click(at(kEditButton)));
    QVERIFY(changed(before));
    QTest::qWait(1500);
    shot("editor");
    before = grab();
    QVERIFY(XvfbDisplay::Click(at(kEditorAdvancedTab)));
    QVERIFY(changed(before));
    QTest::qWait(500);
    shot("editor-advanced");
    before = grab();
    QVERIFY(XvfbDisplay::Click(at(kEditorClose)));
    QVERIFY(changed(before));
    QTest::qWait(800);

    // The delete box of the second folder, which nothing uses: removal asks to confirm.
    QVERIFY(XvfbDisplay::Click(at(kFolderCombo)));
    QTest::qWait(800);
    QVERIFY(XvfbDisplay::Click(at(kSecondFolder)));
    QTest::qWait(800);
    before = grab();
    QVERIFY(XvfbDisplay::Click(at(kDeleteButton)));
    QVERIFY(changed(before));
    QTest::qWait(1500);
    before = grab();
    QVERIFY(XvfbDisplay::Click(at(kDeleteRemove)));
    QVERIFY(changed(before));
    QTest::qWait(800);
    shot("delete");
    QVERIFY2(run.IsRunning(), run.Output().constData());
}

QTEST_GUILESS_MAIN(TestRunClientStorage)
#include "tst_RunClientStorage.moc"
