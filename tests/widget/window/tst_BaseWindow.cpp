// Base window on a main dialog of two screens: flags, regions and shadow, moving by the header
// (clamps, neighbouring screens, the screen change on release), outline resizing, maximising,
// modal masks of one and of two windows, the window lookups, and the looks of the frame's parts.

#include <QSignalSpy>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvHeaderButton.h"
#include "widget/interface/TaskbarBaseIf.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/shadow/BorvShadow.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvResizeRegion.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/ServerLinkBanner.h"
#include "widget/window/WindowLookups.h"

namespace {

// Reads how many connections a signal has (QObject::receivers is protected).
struct ReceiverCount : QObject
{
    static int Of(QObject *sender, const char *signal)
    {
        return static_cast<ReceiverCount *>(sender)->receivers(signal);
    }
};

// Used for the lowest position a drag may reach, where exactly the header remains on the desktop.
constexpr int kHeaderHeight = 36;

// A resizable, maximisable window of the app, 400 x 300 at (100, 100) of the dialog.
BorvBaseWindow *ShownWindow(BorvAppWindow *app)
{
    // The flags are set before showing, so the window has its eight resize regions and can be
    // maximised from the start. The app passed in is what it stands on.
    auto *window = new BorvBaseWindow(WINDOW_MARGIN_NORMAL, nullptr);
    window->SetWindowFlag(WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_MAXIMIZE, true);
    window->resize(400, 300);
    window->Show(app);
    // Showing may place the window itself, so the geometry is set again afterwards; the tests
    // count their distances from (100, 100).
    window->setGeometry(100, 100, 400, 300);
    return window;
}

}  // namespace

// The tests drive the window in two ways: by calling its slots directly with rectangles and
// points, which pins down the limits, and by sending mouse events to the header and the regions,
// which also checks that these are wired to the slots. Positions are in the main dialog's
// coordinates unless they are mapped to global ones for a mouse event.
class TestBaseWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // The frame's parts take their colours from the application style sheet by object name,
    // with no sheet of their own: the body behind the content, the stand-in shown in the body's
    // place while the window is dragged, the resize outline and the server-link banner.
    void framePartsLookFromTheStyleSheet_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("background");
        QTest::newRow("body") << "body" << "#EEEEEE";
        QTest::newRow("drag placeholder") << "drag placeholder" << "#9CA1A6";
        // Qt reads this name as a colour with zero alpha, so the row can be compared in the same
        // way as the hexadecimal ones.
        QTest::newRow("resize outline") << "resize outline" << "transparent";
        QTest::newRow("server-link banner") << "banner" << "#B3261E";
    }
    void framePartsLookFromTheStyleSheet()
    {
        QFETCH(QString, part);
        QFETCH(QString, background);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->resize(500, 400);
        app->Show(nullptr);
        QWidget *widget = app->GetBody();
        if (part == QLatin1String("drag placeholder")) {
            widget = app->findChild<QWidget *>(QStringLiteral("WindowDragPlaceholder"));
        } else if (part == QLatin1String("resize outline")) {
            widget = app->GetResizeOutline();
        } else if (part == QLatin1String("banner")) {
            widget = app->findChild<ServerLinkBanner *>();
        }
        QVERIFY(widget);
        // With no sheet of its own, the widget can only get the colour through the application's
        // sheet. A colour set locally would pass the next check and hide a missing rule.
        QVERIFY(widget->styleSheet().isEmpty());
        // A style sheet reaches a widget's palette when it is polished, which normally happens
        // just before it is first shown. The placeholder and the outline may not have been shown
        // yet, so it is forced here.
        widget->ensurePolished();
        QCOMPARE(widget->palette().color(widget->backgroundRole()), QColor(background));
        if (part == QLatin1String("body")) {
            // The body paints it: a point of the window between the header and the content.
            const QImage shown = app->grab().toImage();
            // The palette alone does not prove that anything is painted, so a real pixel is read.
            // The point is 2 px in from the body's left and bottom edges, mapped to the window
            // because the grab covers all of it.
            const QPoint inBody = widget->mapTo(app, QPoint(2, widget->height() - 2));
            QCOMPARE(shown.pixelColor(inBody), QColor(background));
        }
    }

    void openingFitsTheDesktop_data()
    {
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QSize>("fitted");
        // The large windows' least size (Live View, Timeline) is more than the desktop has: at
        // scale 2 on a 1920 x 1080 screen it has 960 x 500 of its pixels, here 1000 x 670 (the
        // fixture's second screen beside it keeps a window that reaches it 10 px off its edges).
        QTest::newRow("larger than the desktop") << QSize(1280, 620) << QSize(980, 620);
        // From x = 40 the window ends at 840 and does not reach the second screen, so its width
        // stays and only the height is cut, from 900 to the desktop's 670.
        QTest::newRow("taller than the desktop") << QSize(800, 900) << QSize(800, 670);
        QTest::newRow("fits") << QSize(600, 400) << QSize(600, 400);
    }
    // A window opens within the screen's desktop whatever its content's least size, its title
    // buttons on the screen; one that fits keeps the size its content asks for.
    void openingFitsTheDesktop()
    {
        QFETCH(QSize, least);
        QFETCH(QSize, fitted);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        // Qt does not let a widget become smaller than its minimum size. To reach a width of 980,
        // the fitting must therefore lower the minimum of 1280 as well as resize the window.
        app->setMinimumSize(least);
        app->Show(nullptr);
        const QRect desktop = frame.Screen(0)->GetDesktopRect();
        app->FitInScreen(QRect(QPoint(40, 30), least), frame.Screen(0), true);
        QCOMPARE(app->size(), fitted);
        QVERIFY2(desktop.contains(app->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(app->x()).arg(app->y()).arg(app->width()).arg(app->height())));
        QWidget *close = app->GetHeader()->GetCloseBtn();
        // The button is mapped into the main dialog, the system in which the desktop rectangle is
        // given. Checking it separately shows that it is not pushed out of sight within the
        // header.
        const QRect button(close->mapTo(frame.Dialog(), QPoint(0, 0)), close->size());
        QVERIFY(desktop.contains(button));
        delete app;
    }

    void keptWholeWithinTheDesktop_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("grows");
        QTest::newRow("fixed window, content larger") << QSize(700, 500) << true << true;
        QTest::newRow("resizable window, content larger") << QSize(700, 500) << false << true;
        QTest::newRow("content taller than the desktop") << QSize(500, 2000) << true << true;
        QTest::newRow("content smaller keeps the size") << QSize(200, 100) << true << false;
    }
    // A window given a size of its own grows to what its content needs once it shows and when
    // the content grows later, never past the desktop of its screen, and never shrinks.
    void keptWholeWithinTheDesktop()
    {
        QFETCH(QSize, content);
        QFETCH(bool, fixed);
        QFETCH(bool, grows);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        auto *part = new QWidget(app->GetContent());
        // The content starts at half its size, for example 350 x 250 for 700 x 500, so that the
        // test covers growth after showing as well as the first layout.
        part->setMinimumSize(content / 2);
        app->AddContent(part);
        if (fixed) {
            // A fixed size sets minimum and maximum alike, so growing means that the window has to
            // raise both.
            app->setFixedSize(400, 300);
        } else {
            app->setMinimumSize(400, 300);
            app->resize(400, 300);
        }
        app->KeepContentWhole();
        app->Show(nullptr);
        // The content grows after the window showed.
        part->setMinimumSize(content);
        // Each level of the window's layouts asks the one above it in turn.
        for (int round = 0; round < 6; ++round) {
            // Layout requests are posted events and no event loop runs here, so they are delivered
            // by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        const QSize desktop = frame.Screen(0)->GetDesktopRect().size();
        const QSize need = app->layout()->totalMinimumSize();
        // The need comes from the layout itself, as header and margins add to the content. The
        // order matters: growing first and bounding last lets the desktop win, so content 2000
        // high still gives a window 670 high.
        const QSize expected = grows ? QSize(400, 300).expandedTo(need).boundedTo(desktop) : QSize(400, 300);
        QCOMPARE(app->size(), expected);
        // The minimum follows the size, so that the window cannot be made smaller afterwards and
        // cut its content off.
        QCOMPARE(app->minimumSize(), expected);
        delete app;
    }

    void flagSets_data()
    {
        QTest::addColumn<QList<int>>("calls");  // flags, add (1/0), flags, add ...
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("regions");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<bool>("closeButton");
        // No call at all: this row pins the flags a window is born with, 0x11, along with its
        // shadow and close button.
        QTest::newRow("new window") << QList<int>{} << 0x11 << 0 << true << true;
        // With add off, the call replaces the whole word: 0x11 becomes 0x2000 and the close button
        // goes with its bit. The shadow, once made, stays.
        QTest::newRow("replacing keeps only the new bits but not the shadow away")
            << QList<int>{WINDOW_FLAG_HELP, 0} << 0x2000 << 0 << true << false;
        // Adding sets the bit on top of what is there, 0x11 to 0x19, and a second time changes
        // nothing.
        QTest::newRow("resizable added twice") << QList<int>{WINDOW_FLAG_RESIZABLE, 1, WINDOW_FLAG_RESIZABLE, 1}
                                               << 0x19 << 8 << true << true;
        // The second call replaces 0x19 by 0x1. The resizable bit is not named in it but is lost
        // all the same, so the eight regions have to go too.
        QTest::newRow("resizable cleared") << QList<int>{WINDOW_FLAG_RESIZABLE, 1, WINDOW_FLAG_CLOSE, 0} << 0x1 << 0
                                           << true << true;
    }
    void flagSets()
    {
        QFETCH(QList<int>, calls);
        QFETCH(int, flags);
        QFETCH(int, regions);
        QFETCH(bool, shadow);
        QFETCH(bool, closeButton);
        FrameFixture frame;
        // Declared after the frame and so destroyed before it, while the main dialog still exists.
        BorvBaseWindow window(WINDOW_MARGIN_NORMAL, nullptr);
        // The list is read in pairs: {WINDOW_FLAG_RESIZABLE, 1, WINDOW_FLAG_CLOSE, 0} adds the
        // first flag and then replaces everything with the second.
        for (int i = 0; i + 1 < calls.size(); i += 2) {
            window.SetWindowFlag(calls.at(i), calls.at(i + 1) != 0);
        }
        QCOMPARE(window.GetWindowFlag(), flags);
        QCOMPARE(window.GetShadow() != nullptr, shadow);
        QCOMPARE(!window.GetHeader()->GetCloseBtn()->isHidden(), closeButton);
        int shown = 0;
        for (int i = 0; i < BorvBaseWindow::kRegionCount; ++i) {
            BorvResizeRegion *region = window.GetResizeRegion(i);
            // A window that was never resizable may have no region at this index, hence the null
            // check; one that has lost the flag keeps its regions hidden.
            if (region && !region->isHidden()) {
                ++shown;
                // However often the flag was added, each region reports to the window once.
                QCOMPARE(ReceiverCount::Of(region, SIGNAL(SigDragForResize(QRect))), 1);
                QCOMPARE(ReceiverCount::Of(region, SIGNAL(SigDragForResizeDone())), 1);
            } else if (region) {
                // A hidden region must have no connection left, or adding the flag again would
                // connect it a second time and every drag would be reported twice.
                QCOMPARE(ReceiverCount::Of(region, SIGNAL(SigDragForResize(QRect))), 0);
            }
        }
        QCOMPARE(shown, regions);
        QCOMPARE(window.GetScreen(), frame.Dialog()->GetScreen(0));
    }

    void regionsComeBackAsTheSameWidgets()
    {
        FrameFixture frame;
        BorvBaseWindow window(WINDOW_MARGIN_NONE, nullptr);
        window.SetWindowFlag(WINDOW_FLAG_RESIZABLE, true);
        // Index 0 is the left edge and 7 the bottom left corner. The pointer is kept across
        // clearing the flag, which only works because regions are hidden and not deleted.
        BorvResizeRegion *left = window.GetResizeRegion(0);
        QCOMPARE(left->Position(), BorvResizeRegion::RESIZE_LEFT);
        QCOMPARE(window.GetResizeRegion(7)->Position(), BorvResizeRegion::RESIZE_BOTTOM_LEFT);
        window.ClearWindowFlag(WINDOW_FLAG_RESIZABLE);
        QVERIFY(left->isHidden());
        window.SetWindowFlag(WINDOW_FLAG_RESIZABLE, true);
        QCOMPARE(window.GetResizeRegion(0), left);
        QVERIFY(!left->isHidden());
    }

    void dragClamp_data()
    {
        QTest::addColumn<QPoint>("cursor");    // dialog coordinates
        QTest::addColumn<QPoint>("proposed");  // top-left the header asks for
        QTest::addColumn<QPoint>("moved");
        // Screen 0: desktop (0, 30) - (999, 699); screen 1 to its right; nothing above or below.
        QTest::newRow("inside the desktop") << QPoint(300, 300) << QPoint(200, 200) << QPoint(200, 200);
        // The window is 400 wide, so stopping at x = -300 keeps 100 px of it on the screen to
        // grab.
        QTest::newRow("left, no screen there") << QPoint(100, 300) << QPoint(-500, 200) << QPoint(-300, 200);
        QTest::newRow("above the desktop") << QPoint(300, 100) << QPoint(200, -50) << QPoint(200, 30);
        // The lowest top edge is 699 - 36 + 1 = 664, where the header fills the last 36 rows of
        // the desktop and the rest of the window hangs below it.
        QTest::newRow("below: the header stays reachable") << QPoint(300, 600) << QPoint(200, 900)
                                                            << QPoint(200, 699 - kHeaderHeight + 1);
        QTest::newRow("right, towards the neighbour: free") << QPoint(900, 300) << QPoint(1500, 200)
                                                            << QPoint(1500, 200);
        // No screen follows on the right, so the left edge stops at 1999 - 100 = 1899 and a strip
        // of about 100 px stays visible.
        QTest::newRow("right edge of the second screen") << QPoint(1900, 300) << QPoint(1950, 200)
                                                         << QPoint(1999 - 100, 200);
        // The limit depends on the screen under the cursor. From screen 1 there is a neighbour on
        // the left, so even -900 is let through, while with the cursor on screen 0 the request for
        // -500 is held at -300.
        QTest::newRow("left, towards the first screen: free") << QPoint(1100, 300) << QPoint(-900, 200)
                                                              << QPoint(-900, 200);
    }
    void dragClamp()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, proposed);
        QFETCH(QPoint, moved);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvBaseWindow *window = ShownWindow(app);
        // The cursor has to be in place before the move, because the clamp picks its screen by the
        // cursor and not by the window's position.
        frame.SetCursorInDialog(cursor);
        window->SlotReadyToDragHeader();
        window->SlotMoveWindow(proposed);
        QCOMPARE(window->pos(), moved);
        // The body gives way to the plain placeholder while the window moves.
        QVERIFY(!window->GetBody()->isVisible());
    }

    void releaseOnTheNeighbourChangesTheScreen()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvBaseWindow *window = ShownWindow(app);
        QSignalSpy changed(window, &BorvBaseWindow::SigChangeScreen);
        frame.SetCursorInDialog(QPoint(1300, 300));
        window->SlotMoveWindow(QPoint(1200, 200));
        // During the drag only the screen that would receive the window is highlighted. The window
        // changes its screen on release, not while it moves.
        QVERIFY(frame.Screen(1)->IsHighlighted());
        QVERIFY(!frame.Screen(0)->IsHighlighted());
        window->SlotDragHeaderDone();
        QCOMPARE(window->GetScreen(), frame.Dialog()->GetScreen(1));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!frame.Screen(1)->IsHighlighted());
        QCOMPARE(window->geometry(), QRect(1200, 200, 400, 300));
        // The normal geometry has to follow the drag, or maximising and restoring later would put
        // the window back where it was before.
        QCOMPARE(window->GetNormalGeometry(), window->geometry());
        QVERIFY(window->GetBody()->isVisible());
        // A window left across both screens is pulled onto the one under the cursor.
        window->SlotMoveWindow(QPoint(800, 200));
        window->SlotDragHeaderDone();
        // Placed at x = 800 with a width of 400, the window reaches from screen 0 into screen 1.
        // The cursor is still at x = 1300, so screen 1 wins and the left edge lands 10 px inside
        // it, at 1010.
        QCOMPARE(window->geometry(), QRect(1010, 200, 400, 300));
    }

    void headerDragByMouse_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QPoint>("moved");
        // Adding flags of 0 leaves the window as it is, so this row is the ordinary movable
        // window: (100, 100) moved by (100, 50).
        QTest::newRow("movable") << 0 << QPoint(200, 150);
        QTest::newRow("fixed position") << int(WINDOW_FLAG_FIXED_POS) << QPoint(100, 100);
    }
    void headerDragByMouse()
    {
        QFETCH(int, flags);
        QFETCH(QPoint, moved);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvBaseWindow *window = ShownWindow(app);
        window->SetWindowFlag(flags, true);
        BorvWindowHeader *header = window->GetHeader();
        QSignalSpy pressed(header, &BorvWindowHeader::SigPressHeader);
        QSignalSpy released(header, &BorvWindowHeader::SigReleaseHeader);
        const QPoint start = header->mapToGlobal(QPoint(60, 10));
        // The cursor is put well inside screen 0, so the clamp has no reason to change the
        // distance moved.
        frame.SetCursorInDialog(QPoint(300, 300));
        FrameFixture::Mouse(header, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        FrameFixture::Mouse(header, QEvent::MouseMove, start + QPoint(100, 50), Qt::NoButton, Qt::LeftButton);
        FrameFixture::Mouse(header, QEvent::MouseButtonRelease, start + QPoint(100, 50), Qt::LeftButton,
                            Qt::NoButton);
        QCOMPARE(window->pos(), moved);
        QCOMPARE(pressed.count(), 1);
        // The signal marks the end of a drag, not the button going up. A window with a fixed
        // position never starts a drag and so never sends it, though the press is still reported.
        QCOMPARE(released.count(), flags ? 0 : 1);
        // A click without movement presses only.
        FrameFixture::Mouse(header, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        FrameFixture::Mouse(header, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(released.count(), flags ? 0 : 1);
    }

    void outlineResize_data()
    {
        QTest::addColumn<QRect>("dragged");  // what the region reports
        QTest::addColumn<QRect>("outline");
        QTest::newRow("larger") << QRect(100, 100, 500, 400) << QRect(100, 100, 500, 400);
        // The left edge stays at 100 and the width is cut from 1100 to 900, which ends at the
        // desktop's right edge.
        QTest::newRow("past the desktop's right") << QRect(100, 100, 1100, 300) << QRect(100, 100, 900, 300);
        // The top is cut from 0 to 30 while the bottom edge stays where it was, so the height
        // drops from 400 to 370. Moving the rectangle down instead would push the bottom edge away
        // from the user's drag.
        QTest::newRow("above the desktop") << QRect(100, 0, 400, 400) << QRect(100, 30, 400, 370);
    }
    void outlineResize()
    {
        QFETCH(QRect, dragged);
        QFETCH(QRect, outline);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvBaseWindow *window = ShownWindow(app);
        window->SlotUpdateSizeHint(dragged);
        // Nothing resizes while the edge is dragged: the outline shows the new geometry.
        QCOMPARE(window->geometry(), QRect(100, 100, 400, 300));
        QVERIFY(window->GetResizeOutline()->isVisible());
        QCOMPARE(window->GetResizeOutline()->geometry(), outline);
        window->SlotResizeWin();
        // The window takes the outline's rectangle, already limited to the desktop, and not the
        // one the region reported.
        QCOMPARE(window->geometry(), outline);
        QCOMPARE(window->GetNormalGeometry(), outline);
        QVERIFY(window->GetResizeOutline()->isHidden());
    }

    void edgeDragByMouse()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvBaseWindow *window = ShownWindow(app);
        // Regions are found by index; 4 is the right edge, and the next check keeps a change of
        // order from going unnoticed.
        BorvResizeRegion *right = window->GetResizeRegion(4);
        QCOMPARE(right->Position(), BorvResizeRegion::RESIZE_RIGHT);
        const QPoint start = right->mapToGlobal(QPoint(2, 20));
        // A release without a drag changes nothing.
        FrameFixture::Mouse(right, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        FrameFixture::Mouse(right, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        // No outline has been drawn for a mere click, so the release must not reach the step that
        // applies one.
        QCOMPARE(window->geometry(), QRect(100, 100, 400, 300));
        FrameFixture::Mouse(right, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        FrameFixture::Mouse(right, QEvent::MouseMove, start + QPoint(150, 0), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->width(), 400);
        // The pointer moves 150 px to the right, which adds to the width only: 400 + 150 = 550.
        QCOMPARE(window->GetResizeOutline()->geometry(), QRect(100, 100, 550, 300));
        FrameFixture::Mouse(right, QEvent::MouseButtonRelease, start + QPoint(150, 0), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(window->geometry(), QRect(100, 100, 550, 300));
    }

    void maximiseAndRestore_data()
    {
        QTest::addColumn<bool>("maximisable");
        QTest::newRow("with the maximise flag") << true;
        QTest::newRow("without it") << false;
    }
    void maximiseAndRestore()
    {
        QFETCH(bool, maximisable);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(1));
        app->Show(nullptr);
        BorvBaseWindow *window = ShownWindow(app);
        // The helper places the window at x = 100, which is on screen 0, so it is moved to screen
        // 1, where the app stands.
        window->setGeometry(1100, 100, 400, 300);
        if (!maximisable) {
            window->ClearWindowFlag(WINDOW_FLAG_MAXIMIZE);
        }
        BorvWindowHeader *header = window->GetHeader();
        const QPoint onHeader = header->mapToGlobal(QPoint(60, 10));
        FrameFixture::Mouse(header, QEvent::MouseButtonDblClick, onHeader, Qt::LeftButton, Qt::LeftButton);
        if (!maximisable) {
            QVERIFY(!window->IsMaximized());
            QCOMPARE(window->geometry(), QRect(1100, 100, 400, 300));
            return;
        }
        QVERIFY(window->IsMaximized());
        // Maximising fills the desktop of the window's own screen: it starts at x = 1000 and
        // leaves out the top 30 px.
        QCOMPARE(window->geometry(), QRect(1000, 30, 1000, 670));
        QVERIFY(window->GetResizeRegion(0)->isHidden());
        // The maximise button carries its state as a dynamic property, which has to change
        // together with the window's.
        QVERIFY(header->GetMaximizeBtn()->property("Restore").toBool());
        // Nothing moves or resizes a maximised window.
        window->SlotMoveWindow(QPoint(1200, 200));
        window->SlotUpdateSizeHint(QRect(1000, 30, 200, 200));
        QCOMPARE(window->geometry(), QRect(1000, 30, 1000, 670));
        QVERIFY(window->GetResizeOutline()->isHidden());
        // The event is sent to the header itself, so the point worked out before maximising still
        // serves.
        FrameFixture::Mouse(header, QEvent::MouseButtonDblClick, onHeader, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!window->IsMaximized());
        // The window returns to its rectangle from before maximising, which also shows that the
        // ignored move and resize above left no trace in it.
        QCOMPARE(window->geometry(), QRect(1100, 100, 400, 300));
        QVERIFY(!window->GetResizeRegion(0)->isHidden());
        QVERIFY(!header->GetMaximizeBtn()->property("Restore").toBool());
    }

    void twoModalWindowsKeepTheMaskUp_data()
    {
        QTest::addColumn<bool>("newerFirst");
        QTest::newRow("the newer box closes first") << true;
        QTest::newRow("the older box closes first") << false;
    }
    void twoModalWindowsKeepTheMaskUp()
    {
        QFETCH(bool, newerFirst);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        QPointer<BorvMsgWidget> older =
            BorvMsgWidget::ShowMsgBox(app, QStringLiteral("First"), ICON_TYPE_NONE, MSG_BTNS_OK);
        QPointer<BorvMsgWidget> newer =
            BorvMsgWidget::ShowMsgBox(app, QStringLiteral("Second"), ICON_TYPE_NONE, MSG_BTNS_OK);
        QVERIFY(app->GetModalMask()->isVisible());
        // With two boxes over one app, the one opened last counts as the top one.
        QCOMPARE(GetTopModalWindow(app, false), newer.data());
        BorvMsgWidget *first = newerFirst ? newer : older;
        BorvMsgWidget *second = newerFirst ? older : newer;
        // Both orders matter. Closing the newer box must uncover the older one, and closing the
        // older must not lift the mask from under the newer.
        first->close();
        // The other box is still up: the app stays masked and that box is its modal child.
        QVERIFY(app->GetModalMask()->isVisible());
        QCOMPARE(GetTopModalWindow(app, false), second);
        second->close();
        QVERIFY(app->GetModalMask()->isHidden());
        // With no modal window left, the second argument decides: true gives the window itself,
        // false gives null.
        QCOMPARE(GetTopModalWindow(app, true), app);
        // Both boxes delete themselves after closing, but only once the event loop runs, so the
        // check waits for it.
        QTRY_VERIFY(!older && !newer);
    }

    void deletingAShownModalWindowUnmasks()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        auto *modal = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
        modal->ShowAsModalWindow(app);
        QVERIFY(modal->isVisible());
        QVERIFY(app->GetModalMask()->isVisible());
        // The window is deleted without being closed or hidden first, so its destruction has to
        // lift the mask. Otherwise the app would stay covered with nothing left to uncover it.
        delete modal;
        QVERIFY(app->GetModalMask()->isHidden());
        // And the masked window may go first.
        modal = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
        modal->ShowAsModalWindow(app);
        // Now the masked window goes while the modal one is still up. The modal window must
        // survive this, and hiding it must not touch the deleted app; the entry in its pair is
        // null afterwards.
        delete app;
        modal->hide();
        QCOMPARE(modal->GetModalWinPair().second, nullptr);
    }

    void showingWithoutAWindowToStandOn()
    {
        FrameFixture frame;
        JournalCapture journal;
        BorvBaseWindow window(WINDOW_MARGIN_NONE, nullptr);
        // Without an app the request is refused and reported, and the window stays hidden.
        window.Show(nullptr);
        QVERIFY(window.isHidden());
        QVERIFY(journal.Contains(QStringLiteral("Please specify an application window")));
        window.ShowAsModalWindow(nullptr);
        QVERIFY(window.isHidden());
        QVERIFY(journal.Contains(QStringLiteral("Please specify a masked window")));
        // Unmasking and unblocking without a matching call before are only reported, so an
        // unpaired call does no harm.
        window.SlotUnmask();
        window.SlotUnblock();
        QVERIFY(journal.Contains(QStringLiteral("calling unmask without masking")));
        QVERIFY(journal.Contains(QStringLiteral("calling unblock without blocking")));
    }

    void loadingMask()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvBaseWindow *window = ShownWindow(app);
        QVERIFY(!window->IsMasking());
        // The mask is asked for by signal, the way content can do it without calling the window,
        // so this also checks that the window listens to its own signals.
        emit window->SigMask();
        QVERIFY(window->IsMasking());
        QCOMPARE(window->GetLoadingMask()->size(), window->size());
        QVERIFY(window->GetLoadingMask()->LoadingWidget()->isVisible());
        window->resize(500, 350);
        // The mask has to follow the window's size while it is up, or a strip of the content would
        // become reachable.
        QCOMPARE(window->GetLoadingMask()->size(), QSize(500, 350));
        emit window->SigUnmask();
        QVERIFY(!window->IsMasking());
    }

    void windowLookups()
    {
        FrameFixture frame;
        JournalCapture journal;
        auto *app = new TestAppWindow(5, frame.Screen(0));
        app->Show(nullptr);
        BorvBaseWindow *window = ShownWindow(app);
        // Two levels below the content, so the lookups have to climb through several parents and
        // not just one.
        auto *deep = new QWidget(new QWidget(window->GetContent()));
        QCOMPARE(GetBaseWindow(deep), window);
        QCOMPARE(GetAppWindow(deep), app);
        QCOMPARE(GetAppCrvId(deep), 5);
        QCOMPARE(GetTopModalWindow(deep, false), nullptr);
        // The window is not covered by anything yet: with false there is no modal window to
        // return, with true the window itself is the answer.
        QCOMPARE(GetTopModalWindow(deep, true), window);
        // Two windows stacked modal over the window: the upper one is on top.
        auto *lower = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
        OpenModalWin(deep, lower);
        auto *upper = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
        // Opened from the content of the lower window, this one covers the lower and not the
        // first. The search from the first window then has to follow the chain over the lower to
        // the upper.
        OpenModalWin(lower->GetContent(), upper);
        QCOMPARE(GetTopModalWindow(deep, false), upper);
        QCOMPARE(lower->GetApp(), app);
        QVERIFY(upper->isVisible());
        QWidget stray;
        QCOMPARE(GetBaseWindow(&stray), nullptr);
        QCOMPARE(GetAppWindow(&stray), nullptr);
        // Outside any app the server id falls back to 0, the same value that stands for the host,
        // so a caller cannot tell the two apart by the id.
        QCOMPARE(GetAppCrvId(&stray), 0);
        QVERIFY(journal.Contains(QStringLiteral("This widget does not contain in a window")));
        QVERIFY(journal.Contains(QStringLiteral("Can not find an app window")));
        // A null window has to be tolerated; the test passes by getting past this call.
        OpenModalWin(deep, nullptr);
    }

    void focusReachesHeaderAndTaskbarIcon()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->CreateTaskBarIcon();
        // The icon is fetched before the window shows, so that its checked state can be followed
        // through each change of focus.
        QAbstractButton *icon = frame.Screen(0)->GetTaskBarIf()->GetAppIcon(app);
        QVERIFY(icon);
        app->Show(nullptr);
        QVERIFY(app->IsFocus());
        QVERIFY(app->GetHeader()->IsFocus());
        QVERIFY(icon->isChecked());
        // The header passes the focus on to its buttons as a dynamic property, which is read here
        // from the close button.
        QCOMPARE(app->GetHeader()->GetCloseBtn()->property("FocusApp").toBool(), true);
        // A dialog of the app takes the focus: the app's header greys, its icon stays checked.
        BorvBaseWindow *window = ShownWindow(app);
        QVERIFY(window->IsFocus());
        QVERIFY(!app->IsFocus());
        // The icon stands for the whole app, including its dialogs, while the header follows its
        // own window only. The two therefore part here.
        QVERIFY(icon->isChecked());
        QCOMPARE(app->GetHeader()->GetCloseBtn()->property("FocusApp").toBool(), false);
        // Another app takes it.
        auto *other = new TestAppWindow(0, frame.Screen(0));
        other->Show(nullptr);
        QVERIFY(!window->IsFocus());
        // The icon is unchecked only when the focus leaves the app and all its dialogs for another
        // app.
        QVERIFY(!icon->isChecked());
    }
};

QTEST_MAIN(TestBaseWindow)
#include "tst_BaseWindow.moc"
