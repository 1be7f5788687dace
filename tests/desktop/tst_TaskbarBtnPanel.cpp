// The taskbar's button panel on the primary screen and on another screen: the buttons in row
// order, the lookups by type (a type created twice answers with the last), which buttons follow
// the sign-in, the download button that only a sign-out hides (and a sign-in shows while paused
// downloads wait), the forwarded questions, and
// the on-screen keyboard button of the other screen with the keyboard window.

#include <QtTest>

#include <QScopedPointer>

#include "TestDesk.h"
#include "desktop/ScreenBase.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskbar/DownloadBtn.h"
#include "desktop/taskbar/KeyboardBtn.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/TaskbarBtnPanel.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/keyboard/BorvKbdWindow.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
constexpr int kWidth = 1280;
constexpr int kHeight = 700;

// The primary screen of TestDesk and, beside it, a second client screen with its own taskbar.
class Desk : public TestDesk<FakeMainDialog>
{
public:
    Desk()
        : TestDesk(QSize(kWidth, kHeight),
                   QList<QRect>{QRect(0, 0, kWidth, kHeight), QRect(kWidth, 0, kWidth, kHeight)}, 40),
          other(ScreenInfo(1, 1, QPoint(kWidth, 0), QSize(kWidth, kHeight)), &dialog)
    {
        other.Init();
        other.show();
    }
    TaskbarBtnPanel *Panel(bool primary)
    {
        return (primary ? screen.GetTaskBar() : other.GetTaskBar())->GetButtonPanel();
    }

    ScreenBase other;
};

QList<int> Types(TaskbarBtnPanel *panel)
{
    QList<int> types;
    for (TaskbarBaseBtn *button : panel->GetButtons()) {
        types.append(button->GetType());
    }
    return types;
}

// One character per button in row order: 1 shown, 0 hidden (by itself or by the panel).
QString Shown(TaskbarBtnPanel *panel)
{
    QString shown;
    for (TaskbarBaseBtn *button : panel->GetButtons()) {
        shown += button->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
    }
    return shown;
}
}  // namespace

class TestTaskbarBtnPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        TaskQueueMgr::CreateInstance();
        FileDownloadMgr::CreateInstance();
    }
    void init() { GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1)); }

    void buttonOrder_data()
    {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("primary") << true << QList<int>{2, 12, 0, 3, 6, 7, 8, 11, 5, 12, 1, 9};
        QTest::newRow("other screen") << false << QList<int>{12, 4};
    }
    void buttonOrder()
    {
        QFETCH(bool, primary);
        Desk desk;
        TaskbarBtnPanel *panel = desk.Panel(primary);
        QCOMPARE(panel->IsPrimary(), primary);
        QTEST(Types(panel), "types");
        QCOMPARE(panel->parentWidget(), primary ? desk.screen.GetTaskBar() : desk.other.GetTaskBar());
        for (TaskbarBaseBtn *button : panel->GetButtons()) {
            QCOMPARE(button->parentWidget(), panel);
        }
    }

    // row: the position in the row of the button a lookup answers with, -1 for none.
    void lookups_data()
    {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("row");
        QTest::newRow("primary download") << true << 2 << 0;
        QTest::newRow("primary divider: the one before full screen") << true << 12 << 9;
        QTest::newRow("primary full screen") << true << 1 << 10;
        QTest::newRow("primary user menu") << true << 9 << 11;
        QTest::newRow("primary keyboard") << true << 4 << -1;
        QTest::newRow("usb") << true << 10 << -1;
        QTest::newRow("show desktop") << true << 13 << -1;
        QTest::newRow("main menu") << true << 14 << -1;
        QTest::newRow("extend display") << true << 15 << -1;
        QTest::newRow("other divider") << false << 12 << 0;
        QTest::newRow("other keyboard") << false << 4 << 1;
        QTest::newRow("other full screen") << false << 1 << -1;
        QTest::newRow("other widgets") << false << 11 << -1;
    }
    void lookups()
    {
        QFETCH(bool, primary);
        QFETCH(int, type);
        QFETCH(int, row);
        Desk desk;
        TaskbarBtnPanel *panel = desk.Panel(primary);
        TaskbarBaseBtn *button = panel->GetTaskbarBtn(static_cast<TaskbarBaseBtn::Type>(type));
        QCOMPARE(button, row < 0 ? nullptr : panel->GetButtons().at(row));
        // The taskbar answers the same.
        TaskbarBase *taskbar = primary ? desk.screen.GetTaskBar() : desk.other.GetTaskBar();
        QCOMPARE(taskbar->GetTaskbarBtn(static_cast<TaskbarBaseBtn::Type>(type)), button);
    }

    // The buttons' visibility after the main dialog's sign-in signals, in row order. The lock,
    // joystick, non-recording and download buttons hide themselves here (no pairing, no
    // joystick, every camera recording, no download).
    void signInFollowed_data()
    {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("shown");
        QTest::newRow("primary at start") << true << ""
                                          << "010000000011";
        QTest::newRow("primary signed in") << true << "i"
                                           << "010011110111";
        QTest::newRow("primary signed in twice") << true << "ii"
                                                 << "010011110111";
        QTest::newRow("primary signed out again") << true << "io"
                                                  << "010000000011";
        QTest::newRow("other at start") << false << ""
                                        << "01";
        QTest::newRow("other signed in") << false << "i"
                                         << "11";
        QTest::newRow("other signed in twice") << false << "ii"
                                               << "11";
        QTest::newRow("other signed out again") << false << "io"
                                                << "01";
    }
    void signInFollowed()
    {
        QFETCH(bool, primary);
        QFETCH(QString, steps);
        Desk desk;
        for (QChar step : steps) {
            if (step == QLatin1Char('i')) {
                emit desk.dialog.SigSignInDone();
            } else {
                emit desk.dialog.SigSignOut();
            }
        }
        QTEST(Shown(desk.Panel(primary)), "shown");
    }

    // The download button shows itself; only a sign-out hides it, a sign-in never shows it.
    void downloadButtonHiddenOnlyBySignOut()
    {
        Desk desk;
        TaskbarBtnPanel *panel = desk.Panel(true);
        TaskbarBaseBtn *download = panel->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_DOWNLOAD);
        emit desk.dialog.SigSignInDone();
        QVERIFY(download->isHidden());
        download->show();
        emit desk.dialog.SigSignInDone();
        QVERIFY(!download->isHidden());
        emit desk.dialog.SigSignOut();
        QVERIFY(download->isHidden());
        emit desk.dialog.SigSignInDone();
        QVERIFY(download->isHidden());
    }

    // A sign-in that finds downloads the last sign-out paused (offered again to this user) shows
    // the download button, still: the way back to them; without any it stays hidden.
    void downloadButtonLeadsBackToPausedDownloads()
    {
        Desk desk;
        TaskbarBaseBtn *download = desk.Panel(true)->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_DOWNLOAD);
        DownloadHistoryMgr *history = FileDownloadMgr::GetHistoryMgr();
        DownloadInfo paused;
        paused.m_TaskId = 4711;
        paused.m_Status = DOWNLOAD_TASK_PAUSED;
        history->UpdateRecord(paused);
        emit desk.dialog.SigSignOut();
        QVERIFY(download->isHidden());
        emit desk.dialog.SigSignInDone();
        QVERIFY(!download->isHidden());
        QVERIFY(!static_cast<DownloadBtn *>(download)->IsDownloading());
        history->RemoveRecords({4711});
        emit desk.dialog.SigSignOut();
        emit desk.dialog.SigSignInDone();
        QVERIFY(download->isHidden());
    }

    void forwardedQuestions()
    {
        Desk desk;
        TaskbarBase *primary = desk.screen.GetTaskBar();
        TaskbarBase *other = desk.other.GetTaskBar();
        emit TaskQueueMgr::GetInstance()->SigNonRecCamCntChanged(3);
        QCOMPARE(primary->GetCamNonRecCnt(), 3);
        QCOMPARE(other->GetCamNonRecCnt(), 0);
        primary->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_FULL_SCREEN)->click();
        QVERIFY(primary->IsFullScreenChecked());
        QVERIFY(desk.dialog.IsFullScreenRequested());
        QVERIFY(!other->IsFullScreenChecked());
        // Nothing to restore on the other screen; no panel opens.
        other->RestoreMiniWidget();
        QVERIFY(desk.windows->RetrieveAppListByType(APP_DESKTOP_WIDGET_PANEL).isEmpty());
        emit TaskQueueMgr::GetInstance()->SigNonRecCamCntChanged(0);
    }

    // The other screen's keyboard button opens the keyboard on its own screen and closes it; a
    // button whose taskbar goes leaves the keyboard window, which then hides without reaching it.
    void keyboardButton()
    {
        {
            Desk desk;
            auto *button = qobject_cast<KeyboardBtn *>(
                desk.Panel(false)->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_KEYBOARD));
            QVERIFY(button);
            QCOMPARE(button->GetScreen(), static_cast<ScreenBaseIf *>(&desk.other));
            QCOMPARE(button->toolTip(), QStringLiteral("On-screen Keyboard"));
            button->click();
            BorvKbdWindow *keyboard = BorvKbdWindow::FindInstance();
            QVERIFY(keyboard);
            QVERIFY(keyboard->isVisible());
            QCOMPARE(keyboard->GetScreen(), static_cast<ScreenBaseIf *>(&desk.other));
            QVERIFY(button->isChecked());
            button->click();
            QVERIFY(!keyboard->isVisible());
            QVERIFY(!button->isChecked());
            keyboard->setParent(nullptr);
        }
        // The desk and its keyboard button are gone; the window stays and can still show and hide.
        QScopedPointer<BorvKbdWindow> keyboard(BorvKbdWindow::FindInstance());
        QVERIFY(keyboard);
        keyboard->show();
        keyboard->hide();
        QVERIFY(!keyboard->IsUnderMouse());
    }
};

QTEST_MAIN(TestTaskbarBtnPanel)
#include "tst_TaskbarBtnPanel.moc"
