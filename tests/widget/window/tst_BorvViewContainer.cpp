// The view container of windows that hold cells: every SetZorder reaches the window (also an
// unchanged value) and the masked-channel handler reads the same value; the base window's focus
// reaches UpdateViewFocus; the handler follows the window's content, the window's moves and the
// main dialog's screen settings, and resizing, moving, showing and hiding through it changes
// nothing.

#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvViewContainer.h"

namespace tst_BorvViewContainer_ {

struct ReceiverCount : QObject
{
    static int Of(QObject *sender, const char *signal)
    {
        return static_cast<ReceiverCount *>(sender)->receivers(signal);
    }
};

// A window of cells that records what the container hands it.
class CellWindow : public BorvBaseWindow, public BorvViewContainer
{
    Q_OBJECT
public:
    CellWindow() : BorvBaseWindow(WINDOW_MARGIN_NORMAL, nullptr), BorvViewContainer(this) {}
    void UpdateViewZOrder(int zorder) override { zorders.append(zorder); }
    void UpdateViewFocus(bool focus) override { focuses.append(focus); }
    QList<int> zorders;
    QList<bool> focuses;
};

}  // namespace tst_BorvViewContainer_

using namespace tst_BorvViewContainer_;

class TestBorvViewContainer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void zorderReachesTheWindowEveryTime()
    {
        FrameFixture frame;
        CellWindow window;
        QCOMPARE(window.GetZorder(), 0);
        QCOMPARE(window.GetMaskChnHandler().GetZorder(), 0);
        window.SetZorder(30);
        window.SetZorder(30);
        window.SetZorder(0);
        QCOMPARE(window.zorders, (QList<int>{30, 30, 0}));
        window.SetZorder(28);
        QCOMPARE(window.GetZorder(), 28);
        QCOMPARE(window.GetMaskChnHandler().GetZorder(), 28);
    }

    void windowFocusReachesTheCells()
    {
        FrameFixture frame;
        CellWindow window;
        window.SetFocus(true);
        window.SetFocus(true);
        window.SetFocus(false);
        QCOMPARE(window.focuses, (QList<bool>{true, false}));
    }

    void handlerFollowsTheWindowAndChangesNothing()
    {
        FrameFixture frame;
        auto *window = new CellWindow();
        MaskChnHandler &handler = window->GetMaskChnHandler();
        QCOMPARE(handler.GetWindow(), static_cast<BorvBaseWindow *>(window));
        QCOMPARE(ReceiverCount::Of(frame.Dialog(), SIGNAL(SigScreenSettingChanged())), 1);
        window->resize(300, 200);
        window->show();
        window->setGeometry(120, 90, 320, 210);
        emit frame.Dialog()->SigScreenSettingChanged();
        QCOMPARE(window->geometry(), QRect(120, 90, 320, 210));
        QVERIFY(window->isVisible());
        window->hide();
        QVERIFY(window->isHidden());
        QCOMPARE(window->zorders, QList<int>{});
        delete window;
        QCOMPARE(ReceiverCount::Of(frame.Dialog(), SIGNAL(SigScreenSettingChanged())), 0);
    }

    void noWindowNoListeners()
    {
        int zorder = 5;
        MaskChnHandler handler(zorder);
        handler.RegListener(nullptr);
        QCOMPARE(handler.GetWindow(), static_cast<BorvBaseWindow *>(nullptr));
        zorder = 7;
        QCOMPARE(handler.GetZorder(), 7);
    }
};

QTEST_MAIN(TestBorvViewContainer)
#include "tst_BorvViewContainer.moc"
