// The app icon with its badge: which numbers show which image, when badge calls are ignored,
// where the badge sits, the right button, the pull distance that starts a drag and what the
// drag carries.

#include <QDrag>
#include <QMimeData>
#include <QtTest>

#include <functional>

#include "desktop/AppSignaler.h"
#include "desktop/icon/AppIconBase.h"
#include "desktop/icon/SecondClickGuard.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "desktop/icon/TwoLineLabel.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"

namespace {
// A window an icon's click opened over the icon: it counts the presses that reach it.
class OpenedWindow : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    // Qt delivers the second press of a quick pair as a double-click event instead of a press, so
    // both handlers count; otherwise that press would be missed.
    void mouseDoubleClickEvent(QMouseEvent *) override { ++presses; }
};

// An icon whose shortcut JSON the test sets, as the derived shortcut icons do.
class TestIcon : public AppIconBase
{
public:
    // The icon type is also the picture size the tests pass, 64 for the desktop and 72 for the
    // main menu. The default JSON is null, which leaves an ordinary icon that may show a badge.
    TestIcon(APP_ICON_TYPE iconType, bool draggable, const Json::Value &json = Json::Value(),
             bool inGroup = false)
        : AppIconBase(nullptr, APP_EVENT, nullptr, iconType, draggable)
    {
        SetShortcutJson(json);
        SetInGroup(inGroup);
        // The kit's buttons have a fixed height; icons set their own size.
        setFixedSize(136, 116);
    }
    using AppIconBase::GetCaption;
    // Counts runs of SlotClick, not mouse events; the slot is queued, so the count lags behind the
    // release until events are processed.
    int clicks = 0;
    // Stands for the app the click opens (the shortcut icons' window).
    std::function<void()> opens;
    void SlotClick() override
    {
        ++clicks;
        if (opens) {
            opens();
            // Armed after the window is open, and only when the test supplied one; without it a
            // click leaves the guard alone here.
            GuardSecondClick();
        }
    }
};

// The smallest JSON that makes an icon a custom shortcut: an object whose "param" member is an
// empty object.
Json::Value CustomJson()
{
    Json::Value json(Json::objectValue);
    json["param"] = Json::Value(Json::objectValue);
    return json;
}
}  // namespace

// Each test makes its own icon on the stack and drives it with synthetic mouse events or with
// signals of two shared singletons. The click guard, its clock and the drag runner are
// process-wide, so a test that changes one has to put it back.
class TestAppIconBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // Both singletons must exist before the tests emit their signals; the badge tests reach
        // the icon through them.
        AppSignaler::CreateInstance();
        TaskQueueMgr::CreateInstance();
    }
    // A click of one test arms the guard of its second click: the next test starts clear.
    void init() { SecondClickGuard::Instance()->Disarm(); }
    void cleanupTestCase()
    {
        // The runner is dropped first, then the singletons go in the reverse order of their
        // creation.
        AppIconBase::SetDragRunner({});
        TaskQueueMgr::FreeInstance();
        AppSignaler::FreeInstance();
    }

    // The icon opens its app with one click; the second click of the user's double click lands
    // on the window it opened under the pointer (a list app's category there chosen): it reaches
    // neither. A press after the double-click interval, or away from the click, reaches the
    // window, and so does every press after it.
    void secondClickOfADoubleClick_data()
    {
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<int>("reached");
        const int interval = QApplication::doubleClickInterval();
        // A quarter of the interval is well inside a double click: with an interval of 400 ms the
        // second press comes 100 ms after the first.
        QTest::newRow("second click of the double click") << interval / 4 << QPoint() << 0;
        QTest::newRow("a pixel aside") << interval / 4 << QPoint(1, 1) << 0;
        QTest::newRow("after the double-click interval") << interval + 1 << QPoint() << 1;
        QTest::newRow("away from the click") << interval / 4 << QPoint(40, 0) << 1;
    }
    void secondClickOfADoubleClick()
    {
        QFETCH(int, afterMs);
        QFETCH(QPoint, moved);
        QFETCH(int, reached);
        qint64 now = 1000;
        // The guard reads this local variable by reference, so the clock must be reset before it
        // leaves scope. The scope guard below is declared later and therefore runs earlier, also
        // when a failing QCOMPARE returns from the middle of the test.
        SecondClickGuard::SetClock([&now] { return now; });
        auto restore = qScopeGuard([] {
            SecondClickGuard::Instance()->Disarm();
            SecondClickGuard::SetClock({});
        });
        TestIcon icon(64, false);
        icon.move(100, 100);
        icon.show();
        OpenedWindow window;
        // Lays the window exactly over the icon in screen coordinates, so the same local point in
        // both widgets is the same place under the pointer.
        window.setGeometry(QRect(icon.mapToGlobal(QPoint(0, 0)), icon.size()));
        icon.opens = [&window] { window.show(); };
        const QPoint at = icon.rect().center();
        QTest::mouseClick(&icon, Qt::LeftButton, Qt::NoModifier, at);
        // Runs the queued click slot, which shows the window and arms the guard.
        QCoreApplication::processEvents();
        QCOMPARE(icon.clicks, 1);
        QVERIFY(window.isVisible());
        // Time passes only on the test's clock: with an interval of 400 ms the third row moves it
        // from 1000 to 1401 without waiting.
        now += afterMs;
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, at + moved);
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at + moved);
        QCOMPARE(window.presses, reached);
        QCOMPARE(icon.clicks, 1);
        // The test's clock stands still for this click. In the rows where the press before was
        // swallowed, it shows that the guard takes one press and then lets go.
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, at, 2000);
        QCOMPARE(window.presses, reached + 1);
    }

    void badgeImageByNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("path");
        QTest::newRow("one") << 1 << "badge_num_1.png";
        QTest::newRow("ninety-nine") << 99 << "badge_num_99.png";
        QTest::newRow("hundred") << 100 << "badge_num_100.png";
        QTest::newRow("above hundred") << 250 << "badge_num_100.png";
    }
    void badgeImageByNumber()
    {
        QFETCH(int, number);
        QFETCH(QString, path);
        // The number fills the pattern's %1 and is capped at 100, so 250 gives badge_num_100.png.
        QCOMPARE(AppIconBase::BadgeImagePath(QStringLiteral("badge_num_%1.png"), number), path);
    }

    void badgeFollowsSignals_data()
    {
        QTest::addColumn<int>("appType");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("shown");
        QTest::newRow("own type") << int(APP_EVENT) << 5 << true;
        QTest::newRow("zero hides") << int(APP_EVENT) << 0 << false;
        QTest::newRow("negative hides") << int(APP_EVENT) << -3 << false;
        QTest::newRow("other type ignored") << int(APP_CAMERA) << 5 << false;
    }
    void badgeFollowsSignals()
    {
        QFETCH(int, appType);
        QFETCH(int, number);
        QFETCH(bool, shown);
        TestIcon icon(64, false);
        icon.show();
        emit TaskQueueMgr::GetInstance()->SigSetBadgeNum(static_cast<BORV_APP>(appType), number);
        // The badge widget may not exist at all, so the pointer is tested before its visibility.
        QCOMPARE(icon.GetBadgeWidget() && icon.GetBadgeWidget()->isVisible(), shown);
        // The number is kept as sent even when it hides the badge: -3 reads back as -3. A number
        // for another app type leaves the count at 0.
        QCOMPARE(icon.GetBadgeNum(), appType == APP_EVENT ? number : 0);
    }

    void customShortcutNeverShowsBadge()
    {
        TestIcon icon(64, false, CustomJson());
        QVERIFY(icon.IsCustomShortcut());
        icon.SetBadgeNum(4);
        icon.SetBadgeWarning(true);
        emit AppSignaler::GetInstance()->SigSetBadgeWarning(APP_EVENT, true);
        // Neither the direct calls nor the signal may create the widget; a hidden badge would fail
        // here too.
        QVERIFY(!icon.GetBadgeWidget());
        QCOMPARE(icon.GetBadgeNum(), 0);
    }

    void clearingWarningHidesNumber()
    {
        TestIcon icon(64, false);
        icon.show();
        icon.SetBadgeNum(7);
        emit AppSignaler::GetInstance()->SigSetBadgeWarning(APP_EVENT, true);
        QVERIFY(icon.IsWarnBadge());
        QVERIFY(icon.GetBadgeWidget()->isVisible());
        // Taking the warning away hides the whole badge although 7 is still stored. The badge does
        // not fall back to showing the number.
        icon.SetBadgeWarning(false);
        QVERIFY(!icon.GetBadgeWidget()->isVisible());
        QCOMPARE(icon.GetBadgeNum(), 7);
    }

    void badgePlace_data()
    {
        QTest::addColumn<int>("iconType");
        QTest::addColumn<bool>("inGroup");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("desktop") << 64 << false << QRect(77, 60, 34, 24);
        // Inside a group the badge sits 28 px further left, 49 instead of 77, at the same height
        // and size.
        QTest::newRow("in a group") << 64 << true << QRect(49, 60, 34, 24);
        QTest::newRow("main menu") << 72 << false << QRect(88, 70, 34, 24);
    }
    void badgePlace()
    {
        QFETCH(int, iconType);
        QFETCH(bool, inGroup);
        QFETCH(QRect, geometry);
        TestIcon icon(iconType, false, Json::Value(), inGroup);
        icon.SetBadgeNum(1);
        QCOMPARE(icon.GetBadgeWidget()->geometry(), geometry);
        // The badge covers part of the icon; letting mouse events through keeps presses on it
        // working as presses on the icon.
        QVERIFY(icon.GetBadgeWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void rightButtonDoesNotClick()
    {
        TestIcon icon(64, true);
        icon.show();
        QSignalSpy right(&icon, &AppIconBase::SigRightClicked);
        QTest::mousePress(&icon, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
        // A right press must not put the button down, or its release would count as a click.
        QVERIFY(!icon.isDown());
        QTest::mouseRelease(&icon, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
        QCOMPARE(right.count(), 1);
        QCOMPARE(right.at(0).at(0).value<AppIconBase *>(), &icon);
        // The click's slot is queued: it would have run by now.
        QCoreApplication::processEvents();
        QCOMPARE(icon.clicks, 0);
        // Watches the button's own signal, which comes at once on release, while SlotClick is
        // queued and has to be waited for.
        QSignalSpy clicked(&icon, &QAbstractButton::clicked);
        QTest::mousePress(&icon, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QVERIFY(icon.isDown());
        QTest::mouseRelease(&icon, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QCOMPARE(clicked.count(), 1);
        QTRY_COMPARE(icon.clicks, 1);
    }

    void pullDistanceStartsDrag_data()
    {
        QTest::addColumn<bool>("draggable");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("drags");
        // The distance is the sum of both axes: from (30, 30) to (35, 34) is 5 + 4 = 9, one short.
        // (35, 35) and (30, 40) both give 10 and start the drag.
        QTest::newRow("nine px") << true << QPoint(35, 34) << false;
        QTest::newRow("ten px") << true << QPoint(35, 35) << true;
        QTest::newRow("ten px straight") << true << QPoint(30, 40) << true;
        QTest::newRow("not draggable") << false << QPoint(60, 60) << false;
    }
    void pullDistanceStartsDrag()
    {
        QFETCH(bool, draggable);
        QFETCH(QPoint, to);
        QFETCH(bool, drags);
        TestIcon icon(64, draggable);
        icon.show();
        QByteArray mimeData;
        QByteArray appType;
        bool hiddenDuringDrag = false;
        int runs = 0;
        bool sourceKnown = false;
        // Stands in for the blocking drag loop and looks at the icon while the drag is running. It
        // captures locals by reference, so it is removed right after the move and before the first
        // check that could return early.
        AppIconBase::SetDragRunner([&](QDrag *drag) -> Qt::DropAction {
            ++runs;
            mimeData = drag->mimeData()->data(QStringLiteral("DragShortcutFromUnknown"));
            appType = drag->mimeData()->data(QStringLiteral("ShortcutAppType"));
            hiddenDuringDrag = !icon.GetCaption()->isVisible();
            sourceKnown = AppIconBase::GetDragSource() == &icon;
            return Qt::IgnoreAction;
        });
        QTest::mousePress(&icon, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        // Built by hand so that the left button counts as held: a move event carries no button of
        // its own, and the held ones go in the next argument.
        QMouseEvent move(QEvent::MouseMove, to, icon.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&icon, &move);
        AppIconBase::SetDragRunner({});
        QCOMPARE(runs, drags ? 1 : 0);
        if (drags) {
            QVERIFY(mimeData.isEmpty());
            QCOMPARE(appType, QByteArray::number(int(APP_EVENT)));
            QVERIFY(hiddenDuringDrag);
            QVERIFY(sourceKnown);
            // The runner reported an ignored drop, so the icon must show its caption again and no
            // longer be the drag source.
            QVERIFY(icon.GetCaption()->isVisible());
            QVERIFY(!AppIconBase::GetDragSource());
        }
    }

    void textColour()
    {
        TestIcon icon(64, false);
        const QString before = icon.GetCaption()->GetFirstLine()->styleSheet();
        // Setting the colour the icon already has must leave the style sheet as it was, character
        // for character.
        icon.SetTextColor(icon.GetTextColor());
        QCOMPARE(icon.GetCaption()->GetFirstLine()->styleSheet(), before);
        icon.SetTextColor(QStringLiteral("#123456"));
        QVERIFY(icon.GetCaption()->GetFirstLine()->styleSheet().contains(QStringLiteral("#123456")));
    }
};

QTEST_MAIN(TestAppIconBase)
#include "tst_AppIconBase.moc"
