// Screen-mask manager: priorities and filtering, insertion order within a priority, re-stacking
// (what sits under and over the mask), re-registering, the over-mask apps, loading widgets, and
// registrations that outlive their widgets.

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/mask/BorvScreenMask.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/progress/BorvLoadingWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"

namespace {

// A widget of the dialog that counts how often it is closed.
class Notice : public QWidget
{
public:
    // The fixed size gives the position checks their offset: half of 200 by 100 is the QPoint(100,
    // 50) taken from the screen's centre.
    explicit Notice(QWidget *parent) : QWidget(parent) { resize(200, 100); }
    // Tells closing from mere hiding: hide() sends no close event, so a widget that was only
    // hidden keeps 0 here.
    int closed = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closed;
        QWidget::closeEvent(event);
    }
};

// A widget whose closing deletes another one (a box taking its helper along).
class TakesAlong : public Notice
{
public:
    using Notice::Notice;
    // A QPointer turns null when its widget goes away, so deleting through it is harmless if the
    // widget is already gone or was never set.
    QPointer<QWidget> along;

protected:
    // The other widget is deleted while the close event is still being handled, that is, in the
    // middle of the manager's pass over its entries.
    void closeEvent(QCloseEvent *event) override
    {
        delete along;
        Notice::closeEvent(event);
    }
};

// One instance serves all the tests here. Checks for an empty map or an exact list of priorities
// hold only if no registration from an earlier test is left in it.
BorvScreenMaskMgr *Masks()
{
    return BorvScreenMaskMgr::GetInstance();
}

// Gives one number per registration in the manager's own order and keeps duplicates: one feature
// entry and three session entries read as 1, 2, 2, 2.
QList<int> Priorities()
{
    QList<int> priorities;
    for (const auto &entry : Masks()->GetMaskWidgetInfoMap()) {
        priorities << entry.first;
    }
    return priorities;
}

// Position in the dialog's stacking order (higher is on top).
int Stack(QWidget *widget)
{
    // Qt keeps sibling widgets in children() in stacking order, and raising one moves it to the
    // end. The index therefore compares only widgets with the same parent, and the widget must
    // have one.
    return widget->parentWidget()->children().indexOf(widget);
}

}  // namespace

class TestScreenMask : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void filterByPriority_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QList<int>>("remaining");
        QTest::addColumn<bool>("maskShown");
        QTest::newRow("sign-out removes up to 2") << 2 << QList<int>{3} << true;
        QTest::newRow("up to 1") << 1 << QList<int>{2, 3} << true;
        QTest::newRow("reboot answer removes up to 3") << 3 << QList<int>{} << false;
        // The filter is inclusive: 0 still removes the entry with priority 0 and leaves 1, 2 and
        // 3.
        QTest::newRow("nothing at or below 0 but the 0 entry") << 0 << QList<int>{1, 2, 3} << true;
    }
    void filterByPriority()
    {
        QFETCH(int, filter);
        QFETCH(QList<int>, remaining);
        QFETCH(bool, maskShown);
        FrameFixture frame;
        QList<Notice *> notices;
        // The notices are made in order of priority, so the index in the list is the priority,
        // which the loop at the end relies on.
        for (int priority = 0; priority <= 3; ++priority) {
            notices << new Notice(frame.Dialog());
            // The priority-1 entry is not closed when filtered.
            Masks()->InsertMaskWidget(notices.last(), SCREEN_MASK_PRIORITY(priority), priority != 1, false);
        }
        // The spy starts after the four insertions, so it counts only what the filter emits: one
        // signal for the whole pass, however many entries go.
        QSignalSpy updated(Masks(), &BorvScreenMaskMgr::SigScreenMaskUpdated);
        Masks()->FilterMaskWidget(SCREEN_MASK_PRIORITY(filter));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(Priorities(), remaining);
        QCOMPARE(Masks()->GetScreenMask()->isVisible(), maskShown);
        for (int priority = 0; priority <= 3; ++priority) {
            const bool removed = priority <= filter;
            QCOMPARE(notices.at(priority)->isHidden(), removed);
            // With filter 2, notices 0, 1 and 2 are hidden, but only 0 and 2 count a close; 1 was
            // registered with the close argument false. Notice 3 stays shown with a count of 0.
            QCOMPARE(notices.at(priority)->closed, removed && priority != 1 ? 1 : 0);
        }
    }

    void closingOneMayDeleteAnother()
    {
        FrameFixture frame;
        auto *owner = new TakesAlong(frame.Dialog());
        // Both widgets are held by QPointer because the test asks afterwards which of them still
        // exist; a raw pointer to the companion would dangle by then.
        QPointer<QWidget> companion = new QWidget(frame.Dialog());
        QPointer<QWidget> last = new Notice(frame.Dialog());
        // Closing the first entry deletes the second before the filter reaches it.
        owner->along = companion;
        // All three share a priority, so they are handled in insertion order. The owner has to go
        // in first, for its closing to remove an entry that is still waiting.
        Masks()->InsertMaskWidget(owner, SCREEN_MASK_PRIORITY_FEATURE, true, false);
        Masks()->InsertMaskWidget(companion, SCREEN_MASK_PRIORITY_FEATURE, true, false);
        Masks()->InsertMaskWidget(last, SCREEN_MASK_PRIORITY_FEATURE, true, false);
        Masks()->FilterMaskWidget(SCREEN_MASK_PRIORITY_FEATURE);
        QVERIFY(companion.isNull());
        // The entry behind the deleted one must still be reached: it is hidden and closed exactly
        // once, so the pass neither stops nor handles it twice.
        QVERIFY(last && last->isHidden());
        QCOMPARE(static_cast<Notice *>(last.data())->closed, 1);
        QVERIFY(Masks()->GetMaskWidgetInfoMap().isEmpty());
        QVERIFY(Masks()->GetScreenMask()->isHidden());
    }

    void stackingOrder()
    {
        FrameFixture frame;
        auto *low = new Notice(frame.Dialog());
        auto *first = new Notice(frame.Dialog());
        auto *second = new Notice(frame.Dialog());
        auto *third = new Notice(frame.Dialog());
        // The feature entry is inserted between session entries on purpose: the map must sort by
        // priority first and keep insertion order only among equals.
        Masks()->InsertMaskWidget(first, SCREEN_MASK_PRIORITY_SESSION, true, false);
        Masks()->InsertMaskWidget(low, SCREEN_MASK_PRIORITY_FEATURE, true, false);
        Masks()->InsertMaskWidget(second, SCREEN_MASK_PRIORITY_SESSION, true, false);
        Masks()->InsertMaskWidget(third, SCREEN_MASK_PRIORITY_SESSION, true, false);
        QCOMPARE(Priorities(), (QList<int>{1, 2, 2, 2}));
        // With low at index 0, the session entries hold 1 to 3 in the order they were inserted, so
        // index 1 is first and index 3 is third.
        QCOMPARE(Masks()->GetMaskWidgetInfoMap().at(1).second.widget, first);
        QCOMPARE(Masks()->GetMaskWidgetInfoMap().at(3).second.widget, third);
        BorvScreenMask *mask = Masks()->GetScreenMask();
        QVERIFY(mask->isVisible());
        // The geometry is in the dialog's coordinates, so a mask that covers the whole dialog
        // equals its rect(), which starts at 0, 0.
        QCOMPARE(mask->geometry(), frame.Dialog()->rect());
        // Lower priorities beneath the mask, the top ones above it in insertion order.
        QVERIFY(Stack(low) < Stack(mask));
        QVERIFY(Stack(mask) < Stack(first));
        QVERIFY(Stack(first) < Stack(second));
        QVERIFY(Stack(second) < Stack(third));
        // A first registration centres the widget on the first screen.
        QCOMPARE(first->pos(), frame.Screen(0)->geometry().center() - QPoint(100, 50));
    }

    void registeringAgainMovesWithoutCentring_data()
    {
        // The value is passed on as the last argument of the second InsertMaskWidget call, the one
        // that asks for centring at every update.
        QTest::addColumn<bool>("centred");
        QTest::newRow("not centred") << false;
        QTest::newRow("centred at every update") << true;
    }
    void registeringAgainMovesWithoutCentring()
    {
        QFETCH(bool, centred);
        FrameFixture frame;
        auto *notice = new Notice(frame.Dialog());
        Masks()->InsertMaskWidget(notice, SCREEN_MASK_PRIORITY_FEATURE, true, false);
        // Moves the widget off the centre that the first registration gave it, so that any later
        // centring shows up in its position.
        notice->move(10, 40);
        // The same widget under another priority replaces its entry instead of adding one: the
        // list reads 3, not 1 and 3.
        Masks()->InsertMaskWidget(notice, SCREEN_MASK_PRIORITY_SYSTEM, true, centred);
        QCOMPARE(Priorities(), QList<int>{3});
        QCOMPARE(notice->pos(), centred ? frame.Screen(0)->geometry().center() - QPoint(100, 50) : QPoint(10, 40));
    }

    void removing()
    {
        FrameFixture frame;
        auto *notice = new Notice(frame.Dialog());
        // This one is on the stack although the dialog is its parent. Declared after the fixture,
        // it is destroyed first and leaves the dialog's children, so the dialog never tries to
        // delete it.
        Notice stranger(frame.Dialog());
        Masks()->InsertMaskWidget(notice, SCREEN_MASK_PRIORITY_FEATURE, true, false);
        QSignalSpy updated(Masks(), &BorvScreenMaskMgr::SigScreenMaskUpdated);
        // Neither an unregistered widget nor null counts as a change, so the update signal stays
        // silent for both.
        Masks()->RemoveMaskWidget(&stranger);
        Masks()->RemoveMaskWidget(nullptr);
        QCOMPARE(updated.count(), 0);
        Masks()->RemoveMaskWidget(notice);
        QCOMPARE(updated.count(), 1);
        QVERIFY(notice->isHidden());
        // Removing hides the widget but does not close it, even though it was registered with the
        // close argument true. Only filtering acts on that argument in these tests.
        QCOMPARE(notice->closed, 0);
        QVERIFY(Masks()->GetScreenMask()->isHidden());
    }

    void destroyedWidgetsAreForgotten()
    {
        FrameFixture frame;
        auto *plain = new Notice(frame.Dialog());
        Masks()->InsertMaskWidget(plain, SCREEN_MASK_PRIORITY_FEATURE, true, false);
        // The widget is deleted without being removed first; the manager has to drop the entry by
        // itself and hide the mask that no longer has anything to show.
        delete plain;
        QVERIFY(Masks()->GetMaskWidgetInfoMap().isEmpty());
        QVERIFY(Masks()->GetScreenMask()->isHidden());
        // A window registered while it carried the flag, then given other flags, then destroyed.
        auto *window = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
        // The flag must be set before Show, since showing the window is what registers it, here
        // with priority 1.
        window->SetWindowFlag(WINDOW_FLAG_SCREEN_MASK, true);
        window->Show(nullptr);
        QCOMPARE(Priorities(), QList<int>{1});
        window->SetWindowFlag(WINDOW_FLAG_CLOSE, false);
        delete window;
        QVERIFY(Masks()->GetMaskWidgetInfoMap().isEmpty());
        // Emitting the signal by hand makes its listeners run once more after the window is gone,
        // which must neither touch the dead window nor bring the mask back.
        emit Masks()->SigScreenMaskUpdated();
        QVERIFY(Masks()->GetScreenMask()->isHidden());
    }

    void closedMaskedWindowLetsTheMaskGo()
    {
        FrameFixture frame;
        auto *window = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
        window->SetWindowFlag(WINDOW_FLAG_SCREEN_MASK, true);
        window->Show(nullptr);
        QVERIFY(window->isVisible());
        QVERIFY(window->IsFocus());
        // Closing ends the registration but does not destroy the window, which is why the same
        // pointer can be shown again below.
        window->close();
        QVERIFY(Masks()->GetMaskWidgetInfoMap().isEmpty());
        QVERIFY(Masks()->GetScreenMask()->isHidden());
        // Shown again, it registers again.
        window->Show(nullptr);
        QVERIFY(window->isVisible());
        QVERIFY(Masks()->GetScreenMask()->isVisible());
    }

    void overMaskApps_data()
    {
        // The app stays above the mask for a top priority of 1 or 2 and falls below it at 3.
        QTest::addColumn<int>("topPriority");
        QTest::addColumn<bool>("appAbove");
        QTest::newRow("top 1") << 1 << true;
        QTest::newRow("top 2: one level below still counts") << 2 << true;
        QTest::newRow("top 3") << 3 << false;
    }
    void overMaskApps()
    {
        QFETCH(int, topPriority);
        QFETCH(bool, appAbove);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        // As with the mask flag, this is set before Show, so the app is already in the over-mask
        // map when the notice arrives.
        app->SetWindowFlag(WINDOW_FLAG_OVER_MASK, true);
        app->Show(nullptr);
        QCOMPARE(Masks()->GetOverMaskAppMap().size(), 1);
        // Registering the app alone re-stacks nothing.
        QVERIFY(Masks()->GetScreenMask()->isHidden());
        auto *notice = new Notice(frame.Dialog());
        // This insertion is what triggers the stacking; before it the app is only listed. The
        // notice supplies the top priority that decides whether the app is raised over the mask.
        Masks()->InsertMaskWidget(notice, SCREEN_MASK_PRIORITY(topPriority), true, false);
        BorvScreenMask *mask = Masks()->GetScreenMask();
        QCOMPARE(Stack(app) > Stack(mask), appAbove);
        if (appAbove) {
            // The last one raised holds the focus.
            QVERIFY(app->IsFocus());
        }
        // Deleting the app without taking the flag off first must also clear its entry.
        delete app;
        QVERIFY(Masks()->GetOverMaskAppMap().isEmpty());
    }

    void loadingWidgetAboveTheMask()
    {
        FrameFixture frame;
        // The widget is made by the manager and goes away with its registration, so the test holds
        // it by QPointer to see that happen.
        QPointer<BorvLoadingWidget> loading =
            Masks()->InsertLoadingMaskWidget(QStringLiteral("Reloading..."), SCREEN_MASK_PRIORITY_SESSION);
        QCOMPARE(loading->parentWidget(), frame.Dialog());
        QCOMPARE(loading->Text(), QStringLiteral("Reloading..."));
        QVERIFY(loading->isVisible());
        // The halves are integer divisions, so an odd width or height is rounded down before it is
        // taken from the centre.
        QCOMPARE(loading->pos(),
                 frame.Screen(0)->geometry().center() - QPoint(loading->width() / 2, loading->height() / 2));
        Masks()->FilterMaskWidget(SCREEN_MASK_PRIORITY_SESSION);
        // The deletion may wait for the event loop, so the check retries instead of expecting the
        // pointer to be null at once.
        QTRY_VERIFY(!loading);
    }

    void maskFollowsTheDialogOnlyWhileShown()
    {
        FrameFixture frame;
        BorvScreenMask *mask = Masks()->GetScreenMask();
        // The mask is still hidden here. Its size must stay as it is through the first resize, and
        // only being shown makes it take up the dialog's current 2400 by 800.
        const QSize before = mask->size();
        frame.Dialog()->resize(2400, 800);
        emit frame.Dialog()->SigResized();
        QCOMPARE(mask->size(), before);
        auto *notice = new Notice(frame.Dialog());
        Masks()->InsertMaskWidget(notice, SCREEN_MASK_PRIORITY_FEATURE, true, false);
        QCOMPARE(mask->size(), QSize(2400, 800));
        frame.Dialog()->resize(2200, 700);
        emit frame.Dialog()->SigResized();
        // Now that the mask is shown, the resize signal alone is enough; no new registration is
        // needed.
        QCOMPARE(mask->size(), QSize(2200, 700));
    }

    void pressesOnTheMask()
    {
        FrameFixture frame;
        auto *notice = new Notice(frame.Dialog());
        Masks()->InsertMaskWidget(notice, SCREEN_MASK_PRIORITY_FEATURE, true, false);
        QSignalSpy clicked(Masks(), &BorvScreenMaskMgr::SigScreenMaskClicked);
        // A full click, press and release together, must give one signal and not two. The click
        // goes to the mask itself, near its corner.
        QTest::mouseClick(Masks()->GetScreenMask(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(TestScreenMask)
#include "tst_ScreenMask.moc"
