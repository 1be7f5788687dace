// App window: construction, titles naming a remote server, the dirty-close question, full-screen
// style over maximised and normal windows, the taskbar icon across screens, shortcut launches,
// the standalone style, recorded size and position, minimising, and the launch and mask helpers.

#include <json/json.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvHeaderButton.h"
#include "widget/interface/CmsUtilIf.h"
#include "widget/interface/TaskbarStandIn.h"
#include "widget/interface/UserSettingMgrStandIn.h"
#include "widget/interface/WindowMgrStandIn.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvResizeRegion.h"
#include "widget/window/BorvWindowHeader.h"

namespace {

// Knows a single server, id 5, and gives an empty name for every other id. The name holds markup,
// so the title checks also show that it is carried through character for character, neither
// stripped nor escaped.
class NamedServers : public CmsUtilIf
{
public:
    QString CrvId2Name(int serverId) override
    {
        return serverId == 5 ? QStringLiteral("<i>Lobby</i> NVR") : QString();
    }
};

// A field of the content that is dirty when told so and counts the questions.
class Field : public QWidget, public BorvRevertable
{
public:
    Field(QWidget *parent, bool dirty) : QWidget(parent), dirty(dirty) {}
    void Reset() override {}
    void Revert() override { ++reverted; }
    bool IsDirty() override
    {
        // The count shows that closing reached this field, whatever another field had already
        // answered.
        ++asked;
        return dirty;
    }
    bool IsDefault() override { return !dirty; }
    void CommitChange() override {}
    bool dirty;
    int asked = 0;
    int reverted = 0;
};

}  // namespace

// Each test builds its own FrameFixture with two screens side by side. Screen 0 covers 1000 x 700
// from the origin and screen 1 starts at x = 1000. A screen's desktop begins 30 px below its top
// and is 1000 x 670, and the expected rectangles follow from these numbers.
class TestBorvAppWindow : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails, Qt Test runs none of the other tests, so no window is built without
    // its environment.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void construction()
    {
        FrameFixture frame;
        QPointer<TestAppWindow> app = new TestAppWindow(0, frame.Screen(1));
        // The whole flag word is compared, so a bit gained or lost during construction fails here
        // even if no other check looks at it.
        QCOMPARE(app->GetWindowFlag(), 0x209F);
        QVERIFY(app->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(app->GetApp(), app.data());
        QCOMPARE(app->GetType(), TestAppWindow::kApp);
        QVERIFY(app->isHidden());
        QVERIFY(!app->GetHeader()->GetIconWidget()->isHidden());
        QVERIFY(app->GetHeader()->GetIconPath().contains(QStringLiteral("app_icon_path.png")));
        QCOMPARE(app->GetScreen(), frame.Dialog()->GetScreen(1));
        QCOMPARE(app->GetStore(QStringLiteral("layouts")), nullptr);
        QObject store;
        // The store is a local object that is still alive when the window is deleted below, so the
        // window must only borrow the pointer and never delete it.
        app->SetStore(QStringLiteral("layouts"), &store);
        QCOMPARE(app->GetStore(QStringLiteral("layouts")), &store);
        JournalCapture journal;
        // The delete is the only step between the start of the capture and the check, which ties
        // the journal line to the window's destruction.
        delete app;
        QVERIFY(journal.Contains(QStringLiteral("Delete Type [2]")));
    }

    void titleNamesARemoteServer_data()
    {
        QTest::addColumn<int>("serverId");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the host") << 0 << "Camera List";
        // Server id 5 has a name, so the header shows name, dash and title. Id 0 gets the bare
        // title.
        QTest::newRow("a recording server") << 5 << "<i>Lobby</i> NVR - Camera List";
    }
    void titleNamesARemoteServer()
    {
        QFETCH(int, serverId);
        QFETCH(QString, shown);
        FrameFixture frame;
        NamedServers servers;
        CmsUtilIf::Install(&servers);
        auto *app = new TestAppWindow(serverId, frame.Screen(0));
        app->resize(800, 300);
        app->Show(nullptr);
        app->SetTitle(QStringLiteral("Camera List"));
        QCOMPARE(app->GetHeader()->GetTitle(), shown);
        QCOMPARE(app->GetHeader()->GetTitleLabel()->text(), shown);
        // The app's own title stays without the server name; only the header's text is composed
        // from both.
        QCOMPARE(app->GetAppTitle(), QStringLiteral("Camera List"));
        // Changing the server alone must rebuild the header text from the stored title, as
        // SetTitle is not called again. With server 5 the header goes from "<i>Lobby</i> NVR -
        // Camera List" back to "Camera List".
        app->SetCrvId(0);
        QCOMPARE(app->GetHeader()->GetTitle(), QStringLiteral("Camera List"));
        // The installed object lives on this function's stack, so the pointer has to be taken out
        // before the function returns.
        CmsUtilIf::Install(nullptr);
    }

    void closingAskesWhenDirty_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<int>("answer");  // -1 no question expected
        QTest::addColumn<bool>("closed");
        QTest::newRow("clean: closes at once") << false << -1 << true;
        QTest::newRow("dirty, yes") << true << int(MSG_BTN_YES) << true;
        QTest::newRow("dirty, no") << true << int(MSG_BTN_NO) << false;
    }
    void closingAskesWhenDirty()
    {
        QFETCH(bool, dirty);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        FrameFixture frame;
        // The window deletes itself on closing, so a QPointer is needed: it turns null at that
        // moment, where a plain pointer would dangle.
        QPointer<TestAppWindow> app = new TestAppWindow(0, frame.Screen(0));
        auto *first = new Field(app->GetContent(), dirty);
        auto *second = new Field(app->GetContent(), false);
        app->Show(nullptr);
        QTest::mouseClick(app->GetHeader()->GetCloseBtn(), Qt::LeftButton);
        // Every revertable child is asked.
        QCOMPARE(first->asked, 1);
        // The second field is asked even in the rows where the first has already said it is dirty,
        // so the search does not stop at the first dirty child.
        QCOMPARE(second->asked, 1);
        BorvMsgWidget *box = ShownMsgBox(frame.Dialog());
        // A box is expected exactly when the row names an answer. This relies on the button ids
        // not being negative, since -1 marks the row without a question.
        QCOMPARE(box != nullptr, answer >= 0);
        if (box) {
            QCOMPARE(box->GetMsgLabel()->text(),
                     QStringLiteral("<p style=\"line-height: 26px;\">Changes are not saved. Are you sure you want "
                                    "to leave?</p>"));
            QCOMPARE(box->GetIconType(), ICON_TYPE_QUESTION);
            QVERIFY(app->GetModalMask()->isVisible());
            // The click on the close button has already returned while the box is still up, so the
            // question does not block its caller and the answer can be clicked from here.
            QTest::mouseClick(box->GetButton(MSG_BUTTON_ID(answer)), Qt::LeftButton);
        }
        if (closed) {
            // Delete-on-close only posts the deletion, so the event loop has to run before the
            // pointer turns null. The macro keeps it running while it waits.
            QTRY_VERIFY(!app);
            return;
        }
        // Any deletion still pending is forced through first. Without this the window could pass
        // as alive merely because its deletion had not been carried out yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(app);
        QVERIFY(app->isVisible());
        QVERIFY(app->GetModalMask()->isHidden());
        // Answering no returns to the edits as they were; nothing may be reverted on the way.
        QCOMPARE(first->reverted, 0);
    }

    void fullScreenStyle_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QRect>("after");
        QTest::newRow("normal window") << false << QRect(120, 140, 500, 300);
        QTest::newRow("maximised window") << true << QRect(0, 30, 1000, 670);
    }
    void fullScreenStyle()
    {
        QFETCH(bool, maximised);
        QFETCH(QRect, after);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        // The geometry is set after Show, so that the placing done on opening cannot replace it.
        app->setGeometry(120, 140, 500, 300);
        if (maximised) {
            app->SlotMaximize();
        }
        app->SetFullScreenStyle(true);
        QVERIFY(app->IsFullScreen());
        // Full screen covers the whole screen including the 30 px strip that the desktop leaves
        // out, hence 700 high from y = 0, where a maximised window has 670 from y = 30.
        QCOMPARE(app->geometry(), QRect(0, 0, 1000, 700));
        QVERIFY(app->GetHeader()->isHidden());
        QVERIFY(app->GetResizeRegion(0)->isHidden());
        // The normal geometry must survive both states. A maximised window that goes full screen
        // still remembers (120, 140) 500 x 300, not the rectangle it had just before.
        QCOMPARE(app->GetWinGeometry(), QRect(120, 140, 500, 300));
        app->SetFullScreenStyle(false);
        QCOMPARE(app->geometry(), after);
        QCOMPARE(app->IsMaximized(), maximised);
        QVERIFY(!app->GetHeader()->isHidden());
        // Leaving full screen brings the resize regions back only for a normal window; a maximised
        // one keeps them hidden.
        QCOMPARE(app->GetResizeRegion(0)->isHidden(), maximised);
        QCOMPARE(app->GetWinGeometry(), QRect(120, 140, 500, 300));
    }

    void oneFullScreenAppPerScreen()
    {
        FrameFixture frame;
        auto *first = new TestAppWindow(0, frame.Screen(0));
        auto *second = new TestAppWindow(0, frame.Screen(0));
        first->Show(nullptr);
        second->Show(nullptr);
        first->SetFullScreenStyle(true);
        second->SetFullScreenStyle(true);
        // Both windows are on screen 0, so the second one entering full screen makes the first one
        // leave it.
        QVERIFY(!first->IsFullScreen());
        QVERIFY(second->IsFullScreen());
    }

    void screenChangeMovesTheTaskbarIcon()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->CreateTaskBarIcon();
        app->Show(nullptr);
        app->SetIconTooltip(QStringLiteral("Camera List"));
        QCOMPARE(frame.Screen(0)->GetTaskbar()->GetAppIcon(app)->toolTip(), QStringLiteral("Camera List"));
        QVERIFY(frame.Screen(0)->GetTaskbar()->GetAppIcon(app)->isChecked());
        app->SetScreen(frame.Screen(1));
        // The icon moves and is not copied: the old taskbar ends up empty, and the new one has an
        // icon that takes over the checked state.
        QCOMPARE(frame.Screen(0)->GetTaskbar()->IconCount(), 0);
        QAbstractButton *icon = frame.Screen(1)->GetTaskbar()->GetAppIcon(app);
        QVERIFY(icon);
        QVERIFY(icon->isChecked());
    }

    void shortcutLaunch_data()
    {
        QTest::addColumn<QString>("launch");
        QTest::addColumn<int>("custom");
        QTest::newRow("without param") << "{\"className\": \"Camera\"}" << 0;
        QTest::newRow("with param") << "{\"className\": \"Camera\", \"param\": {\"id\": 3}}" << 1;
        // This text is valid JSON and passes the parse check, but looking up a member by name in
        // an array is an error in JsonCpp. The launch has to make sure it holds an object before
        // it reads "param".
        QTest::newRow("not an object") << "[1, 2]" << 0;
    }
    void shortcutLaunch()
    {
        QFETCH(QString, launch);
        QFETCH(int, custom);
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        Json::Value description;
        QVERIFY(Json::Reader().parse(launch.toStdString(), description));
        QSignalSpy activated(app, &BorvAppWindow::SigActivated);
        BorvAppWindow::LaunchShortcutApp(app, description);
        QVERIFY(app->isVisible());
        // Every row shows and activates the window once, through both the hook and the signal.
        // Only a description with "param" also reaches the custom launch, counted in launched.
        QCOMPARE(app->activated, 1);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(app->launched, custom);
    }

    void standaloneStyle()
    {
        FrameFixture frame;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        BorvAppWindow::ApplyStandalongAppStyle(app);
        QCOMPARE(app->GetWindowFlag(), 0x1440);
        QVERIFY(app->GetShadow());
        // An app window starts out resizable, so its regions exist and can be asked without a null
        // check. The style hides them.
        for (int i = 0; i < BorvBaseWindow::kRegionCount; ++i) {
            QVERIFY(app->GetResizeRegion(i)->isHidden());
        }
        const QPoint before = app->pos();
        app->SlotMaximize();
        // In this style a request to maximise is ignored, and the window must not shift either.
        QVERIFY(!app->IsMaximized());
        QCOMPARE(app->pos(), before);
    }

    void sizeAndPositionRecorded_data()
    {
        QTest::addColumn<int>("serverId");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("host server") << 0 << true;
        QTest::newRow("another server") << 5 << false;
    }
    void sizeAndPositionRecorded()
    {
        QFETCH(int, serverId);
        QFETCH(bool, recorded);
        FrameFixture frame;
        auto *app = new TestAppWindow(serverId, frame.Screen(1));
        app->Show(nullptr);
        app->setGeometry(1100, 100, 400, 300);
        app->SlotMaximize();
        const Json::Value record = FrameFixture::Settings()->GetRestoreSizePos(TestAppWindow::kApp);
        // Only windows of server 0 leave a record; for server 5 the lookup gives a null value.
        QCOMPARE(!record.isNull(), recorded);
        if (recorded) {
            QCOMPARE(record["fromRestore"].asBool(), true);
            QCOMPARE(record["maximized"].asBool(), true);
            // The size recorded is the normal one, 400 x 300, although the window fills 1000 x 670
            // by now. That is what lets a later restore find it.
            QCOMPARE(record["width"].asInt(), 400);
            QCOMPARE(record["height"].asInt(), 300);
            // Relative to the screen the window stands on.
            QCOMPARE(record["pageX"].asInt(), 100);
            // The value is 100 and not 70, so it counts from the top of the screen and not from
            // the desktop, which begins 30 px lower.
            QCOMPARE(record["pageY"].asInt(), 100);
            const Json::Value state = FrameFixture::Settings()->GetAppStateParam(app);
            QCOMPARE(state["screenId"].asInt(), 1);
            QCOMPARE(state["maximized"].asBool(), true);
            QCOMPARE(state["minimized"].asBool(), false);
        }
    }

    void minimising()
    {
        FrameFixture frame;
        auto *first = new TestAppWindow(0, frame.Screen(0));
        auto *second = new TestAppWindow(0, frame.Screen(0));
        first->Show(nullptr);
        second->Show(nullptr);
        QSignalSpy deactivated(second, &BorvAppWindow::SigDeactivated);
        QTest::mouseClick(second->GetHeader()->GetMinimizeBtn(), Qt::LeftButton);
        QVERIFY(second->isHidden());
        QCOMPARE(second->deactivated, 1);
        QCOMPARE(deactivated.count(), 1);
        // The focus passes to the window that remains visible, so hiding the focused one does not
        // leave the app without a focus window.
        QCOMPARE(FrameFixture::Windows()->GetFocusWin(), first);
        QVERIFY(first->IsFocus());
        // Shown again, it comes back on top with the focus.
        second->Show(nullptr);
        QCOMPARE(FrameFixture::Windows()->GetFocusWin(), second);
    }

    void launchApp()
    {
        FrameFixture frame;
        // With no screen given, the launch goes by the cursor: x = 1500 lies on screen 1, which
        // spans 1000 to 1999.
        QCursor::setPos(frame.Dialog()->mapToGlobal(QPoint(1500, 300)));
        BorvBaseWindow *launched = LaunchApp(TestAppWindow::kApp, 0, nullptr);
        QVERIFY(launched);
        QVERIFY(launched->isVisible());
        QCOMPARE(launched->GetScreen(), frame.Dialog()->GetScreen(1));
        // Already open for that server: brought up, not made again.
        QCOMPARE(LaunchApp(TestAppWindow::kApp, 0, nullptr), launched);
        // Each of the two launches activated the same window once. The cast holds because kApp is
        // the type that creates a TestAppWindow.
        QCOMPARE(static_cast<TestAppWindow *>(launched)->activated, 2);
        QCOMPARE(FrameFixture::Windows()->RetrieveAppListByType(TestAppWindow::kApp, 0).size(), 1);
        // Another server gets its own, up to the type's limit of two.
        QVERIFY(LaunchApp(TestAppWindow::kApp, 5, nullptr));
        // The windows for servers 0 and 5 already fill the limit of two, so server 6 gets null and
        // no window.
        QCOMPARE(LaunchApp(TestAppWindow::kApp, 6, nullptr), nullptr);
        QCOMPARE(LaunchApp(static_cast<BORV_APP>(77), 0, nullptr), nullptr);
    }

    void maskHelpers()
    {
        FrameFixture frame;
        JournalCapture journal;
        auto *app = new TestAppWindow(0, frame.Screen(0));
        app->Show(nullptr);
        // The helpers are given a widget inside the content and have to climb its parents to find
        // the window to mask.
        auto *field = new QWidget(app->GetContent());
        MaskBaseWindow(field, false);
        QVERIFY(app->IsMasking());
        UnmaskBaseWindow(field);
        QVERIFY(!app->IsMasking());
        QWidget stray;
        // A widget without a window around it is reported in the journal and otherwise left alone.
        MaskBaseWindow(&stray, true);
        QVERIFY(journal.Contains(QStringLiteral("This widget does not contain in a window")));
    }
};

// The macro supplies main with a QApplication and runs the private slots, taking the rows of a
// test from the slot of the same name ending in _data. The class is defined in a .cpp, so its moc
// output has to be included after it.
QTEST_MAIN(TestBorvAppWindow)
#include "tst_AppWindow.moc"
