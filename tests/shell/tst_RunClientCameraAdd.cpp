// The developer run with the add-camera wizard, as a user works it through a private X server:
// scripts/run-client.sh signs in to the simulator (a central-management host), the first-run
// tutorial is clicked through, the desktop's IP Camera shortcut opens the camera list and Add →
// "Add Camera" opens the wizard over it. Quick Setup, Next: the server page lists the local host
// and the recording servers; the local host chosen, Next: the information page with the quick
// editor's fields. A name and an address typed, Next: the camera is tested, its capabilities are
// loaded and it is added; the complete page shows what the server stored.
// At scale 1 and 2. With VANTORY_SCREENSHOT_DIR set, the screen is saved with the server page,
// the information page and the complete page.
#include <QtTest>

#include "common/RunClientSession.h"
#include "common/ScreenWatch.h"
#include "tests/common/RunClientScreen.h"
#include "tests/common/XvfbDisplay.h"

namespace {

constexpr int kSignInTimeoutMs = 120000;

// Places in the main dialog at scale 1: the desktop's IP Camera shortcut, the camera list's Add
// button and its "Add Camera" entry, the wizard's Next button, the server table's first row, and
// the information page's name and address fields.
const QPoint kIpCameraShortcut(88, 107 + 2 * 117);
const QPoint kAddButton(47, 89);
const QPoint kAddCameraEntry(90, 122);
const QPoint kNextButton(880, 585);
const QPoint kLocalHostRow(500, 216);
const QPoint kNameField(520, 187);
const QPoint kAddressField(500, 225);

bool Changed(const QImage &before, const QImage &after)
{
    return !before.isNull() && !after.isNull() && before != after;
}

bool Type(const QList<const char *> &keys)
{
    for (const char *key : keys) {
        if (!XvfbDisplay::PressKey(key))
            return false;
    }
    return true;
}

}  // namespace

class TestRunClientCameraAdd : public QObject
{
    Q_OBJECT
private slots:
    void quickAddFromTheCameraList_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
    }
    void quickAddFromTheCameraList()
    {
        QFETCH(int, scale);
        RunClientScreen xvfb(scale);
        if (!xvfb.Start()) {
            QSKIP("Xvfb cannot run here");
        }
        RunClientSession run;
        QVERIFY2(run.Start(xvfb.Display(), scale, kSignInTimeoutMs), run.Output().constData());
        const QPoint origin = run.Desktop().topLeft();
        auto at = [&](const QPoint &point) { return origin + point * scale; };
        const QRect screen = xvfb.Whole();
        const ScreenWatch watch = xvfb.Watch();
        auto click = [&](const QPoint &point) {
            return [&at, point] { return XvfbDisplay::Click(at(point)); };
        };
        QVERIFY(run.PassTutorial(watch));
        QVERIFY(watch.After(click(kIpCameraShortcut), "the camera list", ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-add-list"));
        QVERIFY(watch.After(click(kAddButton), "the Add menu"));
        xvfb.Shot(QStringLiteral("camera-add-menu"));
        QVERIFY(watch.After(click(kAddCameraEntry), "the wizard's mode page", ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-add-mode"));
        const QImage mode = XvfbDisplay::Grab(xvfb.Display(), screen);

        QVERIFY(watch.After(click(kNextButton), "the wizard's servers", ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-add-servers"));
        const QImage servers = XvfbDisplay::Grab(xvfb.Display(), screen);
        QVERIFY2(Changed(mode, servers), run.Output().constData());

        QVERIFY(watch.After(click(kLocalHostRow), "the local host selected"));
        QVERIFY(watch.After(click(kNextButton), "the information page", ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-add-information"));
        const QImage information = XvfbDisplay::Grab(xvfb.Display(), screen);
        QVERIFY2(Changed(servers, information), run.Output().constData());

        QVERIFY(XvfbDisplay::Click(at(kNameField)));
        QVERIFY(Type({"G", "a", "t", "e"}));
        QVERIFY(XvfbDisplay::Click(at(kAddressField)));
        QVERIFY(Type({"1", "0", "period", "0", "period", "0", "period", "7"}));
        QVERIFY(watch.After(click(kNextButton), "the camera added", ScreenWatch::kLoadSettleMs));
        xvfb.Shot(QStringLiteral("camera-add-complete"));
        QVERIFY2(Changed(information, XvfbDisplay::Grab(xvfb.Display(), screen)), run.Output().constData());
        QVERIFY2(run.IsRunning(), run.Output().constData());
    }
};

QTEST_MAIN(TestRunClientCameraAdd)
#include "tst_RunClientCameraAdd.moc"
