// Desktop tutorial on a fake taskbar and desktop: walked with synthetic clicks through its steps
// (four when the video-analytics shortcut is missing), callout texts and arrows, glows on their
// targets, the shortcut raised above the mask, masks that follow resizes, and the manager
// removing its widgets and itself when done.

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "desktop/tutorial/DesktopTutorialLabel.h"
#include "desktop/tutorial/DesktopTutorialMgr.h"
#include "desktop/tutorial/TaskbarGlowWidget.h"
#include "tests/common/KitTestEnv.h"
#include "tst_DesktopTutorial/TutorialFakes.h"

// Runs the tutorial manager and its callout against fake widgets, checking visible geometry,
// stacking and signals. Most tests build a TutorialWindow holding taskbar and desktop, then create
// the manager with new and never delete it: it goes away once its last step is passed, and tests
// that stop earlier call Destory. Steps move on through synthetic clicks, direct NextStep calls or
// the main-menu button's checked state. One test has no targets, and the geometry test uses a
// callout without a manager. The metatype declaration lets lists of BORV_APP serve as test data
// columns.
Q_DECLARE_METATYPE(BORV_APP)

namespace {

// Order matters: step n of the tutorial is checked against entry n - 2, so step 3 expects
// APP_TIMELINE at index 1.
const QList<BORV_APP> kAllApps{APP_LIVEVIEW, APP_TIMELINE, APP_CAMERA, APP_VIDEO_ANALYTICS};

// Gives the main part's rectangle in the coordinates of the callout's parent, so it can be
// compared with the geometry of an icon on the same desktop. The main part's own position is
// relative to the callout, hence the mapping.
QRect MainPartRect(DesktopTutorialLabel *callout)
{
    return QRect(callout->mapToParent(callout->GetMainPart()->pos()), callout->GetMainPart()->size());
}

}  // namespace

class tst_DesktopTutorial : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before the other slots, and a failure here keeps them from running.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void walkedByClicks_data()
    {
        QTest::addColumn<QList<BORV_APP>>("apps");
        QTest::addColumn<int>("steps");
        QTest::newRow("every shortcut: five steps") << kAllApps << 5;
        QTest::newRow("no video analytics: four steps")
            << QList<BORV_APP>{APP_LIVEVIEW, APP_TIMELINE, APP_CAMERA} << 4;
        // Steps 2 to 4 show even without their shortcut.
        QTest::newRow("no shortcuts at all") << QList<BORV_APP>{} << 4;
    }
    void walkedByClicks()
    {
        QFETCH(QList<BORV_APP>, apps);
        QFETCH(int, steps);
        TutorialWindow w(apps);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        auto *tutorial = new DesktopTutorialMgr(w.taskbar, w.desktop);
        // These guarded pointers turn null when their objects are deleted, so the end of the test
        // can check for deletion without touching freed memory.
        QPointer<DesktopTutorialMgr> alive(tutorial);
        QPointer<QWidget> mask(tutorial->GetDesktopMask());
        QPointer<DesktopTutorialLabel> callout(tutorial->GetCallout());
        QSignalSpy done(tutorial, &DesktopTutorialMgr::SigTutorialDone);

        const QStringList titles{"Step 1: View Applications", "Step 2: Live View", "Step 3: Timeline",
                                 "Step 4: IP Camera", "Step 5: Neuravue"};
        for (int step = 1; step <= steps; ++step) {
            QCOMPARE(tutorial->GetStep(), step);
            QVERIFY(tutorial->GetTaskbarMask()->isVisible());
            QVERIFY(mask->isVisible());
            QCOMPARE(callout->GetTitle(), titles[step - 1]);
            // The callout points up at the menu button in step 1, and left at a desktop shortcut
            // in later steps. The two glows switch over at the same point.
            QCOMPARE(callout->GetUpArrow()->isVisible(), step == 1);
            QCOMPARE(callout->GetLeftArrow()->isVisible(), step != 1);
            QCOMPARE(tutorial->GetMainMenuGlow()->isVisible(), step == 1);
            QCOMPARE(tutorial->GetAppGlow()->isVisible(), step != 1);
            if (step == 1) {
                QCOMPARE(tutorial->GetCurStepAppType(), APP_INVALID);
                QCOMPARE(tutorial->GetMainMenuGlow()->geometry().center(),
                         w.taskbar->GetMainMenuBtnRect().center());
                // Compares an x position on the desktop with one on the taskbar, which works
                // because the two share their left edge.
                QCOMPARE(MainPartRect(callout).left(), w.taskbar->GetMainMenuBtnRect().left());
                // Alternate the click targets: the taskbar's mask, then the desktop's.
                QTest::mouseClick(tutorial->GetTaskbarMask(), Qt::LeftButton, {}, QPoint(300, 20));
            } else {
                const BORV_APP app = tutorial->GetCurStepAppType();
                QCOMPARE(app, kAllApps[step - 2]);
                // With a shortcut missing there is nothing to measure, so only the step's texts,
                // arrows and visibility are checked.
                if (QWidget *icon = w.desktop->Icon(app)) {
                    QCOMPARE(tutorial->GetAppGlow()->geometry().center(), icon->geometry().center());
                    const QRect part = MainPartRect(callout);
                    QVERIFY(part.left() > icon->geometry().right());
                    // QRect::center() rounds to whole pixels, so heights of different parity can
                    // differ by one.
                    QVERIFY(qAbs(part.center().y() - icon->geometry().center().y()) <= 1);
                    // The icon sits above the glow and the mask.
                    const QObjectList &order = w.desktop->children();
                    // Qt keeps sibling widgets in stacking order in children(), with the topmost
                    // last, so a higher index means nearer the front.
                    QVERIFY(order.indexOf(icon) > order.indexOf(mask.data()));
                    QVERIFY(order.indexOf(icon) > order.indexOf(tutorial->GetAppGlow()));
                    QCOMPARE(w.desktop->raised.last(), app);
                }
                QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(600, 500));
            }
            // Checked straight after the click: the signal must be emitted during the click that
            // ends the last step, and not before.
            QCOMPARE(done.count(), step == steps ? 1 : 0);
        }
        // Deletion needs the event loop, so this one waits. The mask and callout must already be
        // gone by the time the manager is, and are checked without waiting.
        QTRY_VERIFY(alive.isNull());
        QVERIFY(mask.isNull());
        QVERIFY(callout.isNull());
        QCOMPARE(done.count(), 1);
        // Nothing of the tutorial is left on the desktop but the icons.
        QCOMPARE(w.desktop->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(),
                 apps.size());
    }

    // Step 1 points at the main-menu button: a click there opens the menu (the mask leaves the
    // button free), the tutorial steps aside while the menu shows, and step 2 follows when it
    // closes; the click that closes it moves nothing on.
    void mainMenuOpensFromStepOne()
    {
        TutorialWindow w(kAllApps);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        auto *tutorial = new DesktopTutorialMgr(w.taskbar, w.desktop);
        QAbstractButton *menu = w.taskbar->GetMainMenuButton();
        const QPoint centre = w.taskbar->GetMainMenuBtnRect().center();
        // mouseClick delivers to whichever widget it is given, even a covered one. childAt does a
        // real hit test that honours widget masks, so it proves that the button can be reached.
        QCOMPARE(w.window.childAt(w.taskbar->mapTo(&w.window, centre)), static_cast<QWidget *>(menu));
        // Around the button the taskbar stays dimmed.
        QCOMPARE(w.window.childAt(w.taskbar->mapTo(&w.window, QPoint(300, 20))), tutorial->GetTaskbarMask());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->rect().center());
        QVERIFY(menu->isChecked());
        QCOMPARE(tutorial->GetStep(), 1);
        QVERIFY(!tutorial->GetTaskbarMask()->isVisible());
        QVERIFY(!tutorial->GetDesktopMask()->isVisible());
        QVERIFY(!tutorial->GetCallout()->isVisible());
        QVERIFY(!tutorial->GetMainMenuGlow()->isVisible());
        // A click on the desktop closes the menu on its press.
        QTest::mousePress(w.desktop, Qt::LeftButton, {}, QPoint(600, 500));
        // Unchecking the button stands for the menu closing. It happens between press and release,
        // so the release arrives with step 2 already showing and must not carry the tutorial on to
        // step 3.
        menu->setChecked(false);
        QTest::mouseRelease(w.desktop, Qt::LeftButton, {}, QPoint(600, 500));
        QCOMPARE(tutorial->GetStep(), 2);
        QVERIFY(tutorial->GetDesktopMask()->isVisible());
        QCOMPARE(tutorial->GetCallout()->GetTitle(), QStringLiteral("Step 2: Live View"));
        // From step 2 on the whole taskbar is dimmed, and clicks move on as before.
        QCOMPARE(w.window.childAt(w.taskbar->mapTo(&w.window, centre)), tutorial->GetTaskbarMask());
        QTest::mouseClick(tutorial->GetDesktopMask(), Qt::LeftButton, {}, QPoint(600, 500));
        QCOMPARE(tutorial->GetStep(), 3);
        tutorial->Destory();
    }

    void rightClicksDoNotAdvance()
    {
        TutorialWindow w(kAllApps);
        auto *tutorial = new DesktopTutorialMgr(w.taskbar, w.desktop);
        // The same point advances the tutorial when clicked with the left button in the other
        // tests.
        QTest::mouseClick(tutorial->GetDesktopMask(), Qt::RightButton, {}, QPoint(600, 500));
        QCOMPARE(tutorial->GetStep(), 1);
        tutorial->Destory();
    }

    void masksFollowResizes()
    {
        TutorialWindow w(kAllApps);
        auto *tutorial = new DesktopTutorialMgr(w.taskbar, w.desktop);
        tutorial->NextStep();
        tutorial->NextStep();
        QCOMPARE(tutorial->GetStep(), 3);
        // Moved before the resizes, so that the re-placement they trigger finds the icon at its
        // new position. The new heights still add up: 56 + 544 = 600.
        w.desktop->Icon(APP_TIMELINE)->move(400, 500);
        w.window.resize(1000, 600);
        w.taskbar->resize(1000, 56);
        w.desktop->resize(1000, 544);
        QCOMPARE(tutorial->GetTaskbarMask()->size(), w.taskbar->size());
        QCOMPARE(tutorial->GetDesktopMask()->size(), w.desktop->size());
        // Re-placed on the moved shortcut of the current step.
        QCOMPARE(tutorial->GetAppGlow()->geometry().center(),
                 w.desktop->Icon(APP_TIMELINE)->geometry().center());
        QVERIFY(qAbs(MainPartRect(tutorial->GetCallout()).center().y() -
                     w.desktop->Icon(APP_TIMELINE)->geometry().center().y()) <= 1);
        tutorial->Destory();
    }

    void stepBeyondLastEndsAtOnce()
    {
        TutorialWindow w(kAllApps);
        auto *tutorial = new DesktopTutorialMgr(w.taskbar, w.desktop);
        QSignalSpy done(tutorial, &DesktopTutorialMgr::SigTutorialDone);
        // Starting from step 1, the fifth call reaches 6 and ends the tutorial. The other three
        // must neither raise the step nor signal again. The manager can still be read afterwards
        // because no event loop has run to delete it.
        for (int i = 0; i < 8; ++i) {
            tutorial->NextStep();
        }
        QCOMPARE(done.count(), 1);
        QCOMPARE(tutorial->GetStep(), 6);
    }

    void missingTargetsEndQueued()
    {
        auto *tutorial = new DesktopTutorialMgr(nullptr, nullptr);
        QPointer<DesktopTutorialMgr> alive(tutorial);
        // The spy can only be attached after construction, so a signal emitted inside the
        // constructor would be missed. The manager has to delay its ending until the event loop
        // runs.
        QSignalSpy done(tutorial, &DesktopTutorialMgr::SigTutorialDone);
        QTRY_COMPARE(done.count(), 1);
        QTRY_VERIFY(alive.isNull());
    }

    void calloutGeometry_data()
    {
        QTest::addColumn<bool>("up");
        QTest::newRow("up") << true;
        QTest::newRow("left") << false;
    }
    void calloutGeometry()
    {
        QFETCH(bool, up);
        QWidget parent;
        parent.resize(800, 600);
        DesktopTutorialLabel callout(&parent);
        parent.show();
        callout.show();
        callout.SetCustom(
            QPoint(200, 150), QStringLiteral("Title"),
            QStringLiteral("A description long enough to wrap onto more than one line of the callout."), up);
        // Half of the arrow sticks out beyond the main part. With an arrow size of 20, half is 10,
        // and a callout 100 high has a main part 90 high, whichever arrow is shown.
        const int half = int(DesktopTutorialLabel::ArrowSize() * 0.5);
        // The point given to SetCustom places the main part, not the callout's outer corner, which
        // lies further out to make room for the arrow.
        QCOMPARE(MainPartRect(&callout).topLeft(), QPoint(200, 150));
        QCOMPARE(callout.MainPartHeight(), callout.height() - half);
        const QRect arrow = (up ? callout.GetUpArrow() : callout.GetLeftArrow())->geometry();
        if (up) {
            QCOMPARE(arrow.top(), 0);
        } else {
            QCOMPARE(arrow.left(), 0);
            QVERIFY(qAbs(arrow.center().y() - callout.GetMainPart()->geometry().center().y()) <= 1);
        }
    }
};

QTEST_MAIN(tst_DesktopTutorial)
#include "tst_DesktopTutorial.moc"
