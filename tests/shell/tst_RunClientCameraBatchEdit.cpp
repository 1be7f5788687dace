// The developer run with the batch edit of cameras, as a user works it through a private X
// server: scripts/run-client.sh signs in to the simulator, the first-run tutorial is clicked
// through, the desktop's IP Camera shortcut opens the camera list (every camera), the row
// of "Parking Lot" is selected and Edit → "Edit Batch" opens the wizard over the list: its first
// page lists the camera's settings by group with their values (the simulator's record and the
// model's capabilities). One setting ticked, Next shows the camera page with the user's profile:
// the host's row, its all-cameras node and the cameras the user may edit.
// At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved with the list, the
// attribute page, and the camera page.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;

// Places in the main dialog at scale 1: the desktop's IP Camera shortcut, the camera list's row of
// "Parking Lot", the list's Edit button and its "Edit Batch" entry, the first setting's Apply box
// and the wizard's Next button.
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kParkingLotRow(355, 215);
const QPoint kEditButton(201, 89);
const QPoint kEditBatchEntry(225, 156);
const QPoint kFirstApplyBox(940, 287);
const QPoint kNextButton(880, 585);

bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

}  // namespace

class TestRunClientCameraBatchEdit : public QObject
{
    Q_OBJECT
private slots:
    void wizardFromTheCameraList_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
    }
    void wizardFromTheCameraList()
    {
        QFETCH(int, scale);
        RunClientScreen xvfb(scale);
        if (!xvfb.Start()) {
            QSKIP("Xvfb cannot run here");
        }
        RunClientSession run;
        QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
        const QRect screen = xvfb.Whole();
        const ScreenWatch watch = xvfb.Watch();
        const QPoint origin = run.Desktop().topLeft();
        auto at = [&](const QPoint &point) { return origin + point * scale; };
        QVERIFY(run.PassTutorial(watch));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kIpCameraShortcut)); }, "the camera list",
                            ScreenWatch::kLoadSettleMs));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kParkingLotRow)); }, "Parking Lot selected",
                            ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-batch-list"));
        const QImage list = XvfbDisplay::Grab(xvfb.Display(), screen);

        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kEditButton)); }, "the Edit menu"));
        xvfb.Shot(QStringLiteral("camera-batch-menu"));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kEditBatchEntry)); },
                            "the batch editor's attributes", ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-batch-attributes"));
        const QImage attributes = XvfbDisplay::Grab(xvfb.Display(), screen);
        QVERIFY2(Changed(list, attributes), run.Output().constData());

        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kFirstApplyBox)); },
                            "the first attribute ticked"));
        QVERIFY(watch.After([&] { return XvfbDisplay::Click(at(kNextButton)); }, "the batch editor's cameras",
                            ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-batch-cameras"));
        QVERIFY2(Changed(attributes, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
        QVERIFY2(run.IsRunning(), run.Output().constData());
    }
};

QTEST_MAIN(TestRunClientCameraBatchEdit)
#include "tst_RunClientCameraBatchEdit.moc"
