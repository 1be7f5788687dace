// The idle tasks on a clock the test moves by hand: mouse input restarts the idle clock at most
// once a second and re-bases every delay, key presses only hold off the automatic sign-out, each
// action runs once per idle period and in order, overdue and zero-time actions run once, an action
// that restarts the clock ends its wake-up, the cursor task pops only what it pushed, and the
// window manager installs the cursor and focus tasks for a maximised or full-screen video window.

#include <QtTest>

#include <QMouseEvent>

#include "core/VTRYJson.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/idle/AutoLogout.h"
#include "desktop/idle/AutohideCursor.h"
#include "desktop/idle/AutohideFocus.h"
#include "desktop/idle/FocusHideSupport.h"
#include "desktop/idle/IdleClock.h"
#include "desktop/idle/IdleTaskScheduler.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

namespace {
class ManualClock : public IdleClock
{
public:
    explicit ManualClock(qint64 *now) : m_now(now) {}
    qint64 NowMs() const override { return *m_now; }

private:
    qint64 *m_now;
};

// A task whose actions are given by the test: each appends its name to a shared record.
class ScriptedTask : public IdleTask
{
    Q_OBJECT
public:
    struct Action
    {
        qint64 time;
        const char *member;
        int relation;
    };
    ScriptedTask(IdleTaskScheduler *scheduler, QStringList *record, QList<Action> actions,
                 QString tag = QString())
        : IdleTask(scheduler), m_record(record), m_actions(std::move(actions)), m_tag(std::move(tag))
    {
        RefreshIdleSchedule();
    }
    std::function<void()> onA;

public slots:
    void A()
    {
        m_record->append(m_tag + QStringLiteral("A"));
        if (onA) {
            onA();
        }
    }
    void B() { m_record->append(m_tag + QStringLiteral("B")); }
    void R() { m_record->append(m_tag + QStringLiteral("R")); }

protected:
    void SetupIdleSchedule() override
    {
        for (const Action &action : m_actions) {
            AddIdleAction(action.time, action.member, action.relation);
        }
    }

private:
    QStringList *m_record;
    QList<Action> m_actions;
    QString m_tag;
};

// A window whose views can hide their focus frame; the region covers every cursor position.
class VideoWindow : public BorvAppWindow, public FocusHideSupport
{
    Q_OBJECT
public:
    static int GetMaxInstance() { return 5; }
    static bool CloseLastApp() { return false; }
    VideoWindow(int serverId, ScreenBaseIf *screen) : BorvAppWindow(APP_LIVEVIEW, serverId, screen)
    {
        resize(300, 200);
    }
    void SetFocusVisible(bool visible) override { focusVisible.append(visible); }
    QRect MouseHideRegion() const override { return region; }
    QList<bool> focusVisible;
    QRect region{-100000, -100000, 200000, 200000};
};

void SendMouseMove(IdleTaskScheduler &scheduler)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    scheduler.HandleEvent(&move);
}

void SendKey(IdleTaskScheduler &scheduler)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    scheduler.HandleEvent(&key);
}

void ApplySettings(const char *desktopJson)
{
    Json::Value document;
    QCOMPARE(VTRYJson::Parse(std::string("{\"Desktop\":") + desktopJson + "}", document), 0);
    UserSettingMgr::GetInstance()->SetUserSetting(document);
}
}  // namespace

class TestIdleTasks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        AppSignaler::CreateInstance();
        UserSettingMgr::CreateInstance();
    }
    void cleanupTestCase()
    {
        UserSettingMgr::FreeInstance();
        AppSignaler::FreeInstance();
    }
    void init()
    {
        m_now = 100000;
        m_record.clear();
        m_scheduler.reset(new IdleTaskScheduler(nullptr, std::make_unique<ManualClock>(&m_now)));
        AppSignaler::GetInstance()->NotifyPlayerCountChanged(0);
        ApplySettings("{\"hideMouse\":true,\"hideMouseDuration\":5}");
    }
    void cleanup()
    {
        m_scheduler.reset();
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
            QFAIL("an override cursor was left behind");
        }
    }

    // Mouse input within a second of the last counted one does not restart the idle clock; key,
    // wheel and paint events never do.
    void mouseGuard_data()
    {
        QTest::addColumn<QList<int>>("mouseAt");    // clock offsets of mouse moves
        QTest::addColumn<QList<int>>("restartAt");  // the offsets that restarted the clock
        QTest::newRow("one move") << QList<int>{0} << QList<int>{0};
        QTest::newRow("burst inside the guard") << QList<int>{0, 10, 500, 999} << QList<int>{0};
        QTest::newRow("each second") << QList<int>{0, 1000, 2000} << QList<int>{0, 1000, 2000};
        QTest::newRow("guard counts from the last counted move")
            << QList<int>{0, 900, 1100, 1999, 2100} << QList<int>{0, 1100, 2100};
    }
    void mouseGuard()
    {
        QFETCH(QList<int>, mouseAt);
        QFETCH(QList<int>, restartAt);
        const qint64 start = m_now;
        QList<int> restarts;
        for (int offset : mouseAt) {
            m_now = start + offset;
            const qint64 idleBefore = m_scheduler->GetIdleTime();
            SendMouseMove(*m_scheduler);
            if (m_scheduler->GetIdleTime() == 0 && (idleBefore != 0 || restarts.isEmpty())) {
                restarts.append(offset);
            }
        }
        QCOMPARE(restarts, restartAt);

        m_now += 5000;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QWheelEvent wheel(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QEvent paint(QEvent::Paint);
        m_scheduler->HandleEvent(&key);
        m_scheduler->HandleEvent(&wheel);
        m_scheduler->HandleEvent(&paint);
        QCOMPARE(m_scheduler->GetIdleTime(), qint64(mouseAt.last() + 5000 - restartAt.last()));
    }

    // Actions run once per idle period, in time order, those of one time in the order added; the
    // reset actions run on the next counted mouse input, after which everything counts again.
    void actionsRunOncePerIdlePeriod()
    {
        m_scheduler->RestartIdleTimer();
        m_scheduler->UpdateTask(QStringLiteral("t"),
                                new ScriptedTask(m_scheduler.get(), &m_record,
                                                 {{2000, "B", IdleTask::IDLE_TIME_ABSOLUTE},
                                                  {1000, "A", IdleTask::IDLE_TIME_ABSOLUTE},
                                                  {2000, "A", IdleTask::IDLE_TIME_ABSOLUTE},
                                                  {-1, "R", IdleTask::IDLE_TIME_ABSOLUTE}}));
        QCOMPARE(m_scheduler->PendingWakeUpMs(), 1000);
        Advance(1000);
        QCOMPARE(m_record, QStringList({"A"}));
        QCOMPARE(m_scheduler->PendingWakeUpMs(), 1000);
        Advance(1000);
        QCOMPARE(m_record, QStringList({"A", "B", "A"}));
        QCOMPARE(m_scheduler->PendingWakeUpMs(), -1);
        Advance(5000);
        QCOMPARE(m_record.size(), 3);

        SendMouseMove(*m_scheduler);
        QCOMPARE(m_record, QStringList({"A", "B", "A", "R"}));
        QCOMPARE(m_scheduler->PendingWakeUpMs(), 1000);
        Advance(1000);
        Advance(1000);
        QCOMPARE(m_record, QStringList({"A", "B", "A", "R", "A", "B", "A"}));
    }

    // A relative delay counts from the last restart of the idle clock, not from the moment the
    // task was registered.
    void relativeDelaysCountFromEachRestart()
    {
        m_scheduler->RestartIdleTimer();
        Advance(4000);
        m_scheduler->UpdateTask(
            QStringLiteral("t"),
            new ScriptedTask(m_scheduler.get(), &m_record, {{3000, "A", IdleTask::IDLE_TIME_RELATIVE}}));
        QCOMPARE(m_scheduler->PendingWakeUpMs(), 3000);
        Advance(1000);
        SendMouseMove(*m_scheduler);
        QCOMPARE(m_scheduler->PendingWakeUpMs(), 3000);
        Advance(2999);
        QVERIFY(m_record.isEmpty());
        Advance(1);
        QCOMPARE(m_record, QStringList({"A"}));
    }

    // Registering late runs what is overdue at once, task by task, and the timer then points at
    // the following action; a time of 0 runs once and is not found overdue again.
    void overdueAndZeroTimes()
    {
        m_scheduler->RestartIdleTimer();
        m_now += 2500;
        m_scheduler->UpdateTask(QStringLiteral("t"),
                                new ScriptedTask(m_scheduler.get(), &m_record,
                                                 {{0, "B", IdleTask::IDLE_TIME_ABSOLUTE},
                                                  {1000, "A", IdleTask::IDLE_TIME_ABSOLUTE},
                                                  {4000, "B", IdleTask::IDLE_TIME_ABSOLUTE}}));
        // Both overdue times of the task run in the same wake-up (in no promised order).
        m_record.sort();
        QCOMPARE(m_record, QStringList({"A", "B"}));
        QCOMPARE(m_scheduler->PendingWakeUpMs(), 1500);
        m_scheduler->SlotScheduleWakeUp();
        QCOMPARE(m_record.size(), 2);
        Advance(1500);
        QCOMPARE(m_record, QStringList({"A", "B", "B"}));
    }

    // An action that restarts the idle clock (a sign-out does) ends the wake-up: the other
    // overdue actions of the old period do not run.
    void restartInsideAnActionEndsTheWakeUp()
    {
        m_scheduler->RestartIdleTimer();
        auto *task = new ScriptedTask(m_scheduler.get(), &m_record,
                                      {{1000, "A", IdleTask::IDLE_TIME_ABSOLUTE},
                                       {1000, "B", IdleTask::IDLE_TIME_ABSOLUTE},
                                       {2000, "B", IdleTask::IDLE_TIME_ABSOLUTE}});
        task->onA = [this]() { m_scheduler->RestartIdleTimer(); };
        m_scheduler->UpdateTask(QStringLiteral("t"), task);
        Advance(1000);
        QCOMPARE(m_record, QStringList({"A"}));
        // The new period counts from zero: everything runs again, once.
        QCOMPARE(m_scheduler->PendingWakeUpMs(), 1000);
        Advance(1000);
        QCOMPARE(m_record, QStringList({"A", "A"}));
    }

    // Removing a task resets it (its reset actions run) and an action may remove its own task.
    void removalResetsTheTask()
    {
        m_scheduler->RestartIdleTimer();
        auto *task = new ScriptedTask(m_scheduler.get(), &m_record,
                                      {{1000, "A", IdleTask::IDLE_TIME_ABSOLUTE}, {-1, "R", 0}});
        task->onA = [this]() { m_scheduler->RemoveTask(QStringLiteral("t")); };
        m_scheduler->UpdateTask(QStringLiteral("t"), task);
        Advance(1000);
        QCOMPARE(m_record, QStringList({"A", "R"}));
        QVERIFY(m_scheduler->GetTaskNames().isEmpty());
        QCOMPARE(m_scheduler->PendingWakeUpMs(), -1);
    }

    // The automatic sign-out: after the minutes on the idle clock, held off by mouse input and by
    // key presses, and (with the except-while-playing flag) not while a player exists.
    void autoLogout_data()
    {
        QTest::addColumn<bool>("exceptWhilePlaying");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("script");    // m<ms>: mouse after, k<ms>: key after, p<n>: players
        QTest::addColumn<qint64>("signOutAt");  // clock offset of the sign-out, -1 for none

        QTest::newRow("idle") << false << 0 << "" << qint64(120000);
        QTest::newRow("mouse restarts the wait") << false << 0 << "m60000" << qint64(180000);
        QTest::newRow("typing holds it off") << false << 0 << "k100000" << qint64(220000);
        QTest::newRow("player open, flag off") << false << 1 << "" << qint64(120000);
        QTest::newRow("player open, flag on") << true << 1 << "" << qint64(-1);
        QTest::newRow("last player closes") << true << 1 << "p0@50000" << qint64(170000);
        QTest::newRow("player opens again") << true << 0 << "p1@50000" << qint64(-1);
    }
    void autoLogout()
    {
        QFETCH(bool, exceptWhilePlaying);
        QFETCH(int, players);
        QFETCH(QString, script);
        QFETCH(qint64, signOutAt);
        AppSignaler::GetInstance()->NotifyPlayerCountChanged(players);
        m_scheduler->RestartIdleTimer();
        const qint64 start = m_now;
        auto *task = new AutoLogout(m_scheduler.get(), 2, exceptWhilePlaying);
        QSignalSpy signOut(task, &AutoLogout::SigAutoLogout);
        m_scheduler->UpdateTask(QStringLiteral("AutoLogout"), task);

        for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1Char('p'))) {
                const QStringList parts = step.mid(1).split(QLatin1Char('@'));
                RunUntil(start + parts[1].toLongLong());
                AppSignaler::GetInstance()->NotifyPlayerCountChanged(parts[0].toInt());
                continue;
            }
            RunUntil(start + step.mid(1).toLongLong());
            if (step.startsWith(QLatin1Char('m'))) {
                SendMouseMove(*m_scheduler);
            } else {
                SendKey(*m_scheduler);
            }
        }
        RunUntil(start + 600000);
        if (signOutAt < 0) {
            QCOMPARE(signOut.count(), 0);
            return;
        }
        QCOMPARE(signOut.count(), 1);
        QCOMPARE(signOut.at(0).at(0).toString(), QStringLiteral("Connection expired. Please log in again."));
        QCOMPARE(m_signOutAt - start, signOutAt);
    }

    // The cursor is hidden over the window after the delay, shown again on mouse input; the task
    // never pops an override cursor it did not push, and gives back the one it pushed when it is
    // removed or destroyed.
    void cursorTask()
    {
        VideoWindow window(0, nullptr);
        QApplication::setOverrideCursor(Qt::WaitCursor);  // someone else's
        m_scheduler->RestartIdleTimer();
        auto *task = new AutohideCursor(m_scheduler.get(), &window);
        m_scheduler->UpdateTask(QStringLiteral("AutohideCursor"), task);
        QCOMPARE(m_scheduler->PendingWakeUpMs(), 5000);

        SendMouseMove(*m_scheduler);  // nothing hidden: nothing popped
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        Advance(5000);
        QVERIFY(task->IsCursorHidden());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BitmapCursor);
        m_now += 2000;
        SendMouseMove(*m_scheduler);
        QVERIFY(!task->IsCursorHidden());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        Advance(5000);
        QVERIFY(task->IsCursorHidden());
        m_scheduler->RemoveTask(QStringLiteral("AutohideCursor"));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // Outside the hide region nothing is hidden.
        window.region = QRect();
        m_scheduler->UpdateTask(QStringLiteral("AutohideCursor"),
                                new AutohideCursor(m_scheduler.get(), &window));
        m_now += 2000;
        SendMouseMove(*m_scheduler);
        Advance(5000);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // Destroyed while hidden (the scheduler goes with the main dialog).
        window.region = QRect(-100000, -100000, 200000, 200000);
        m_scheduler->UpdateTask(QStringLiteral("AutohideCursor"),
                                new AutohideCursor(m_scheduler.get(), &window));
        m_now += 2000;
        SendMouseMove(*m_scheduler);
        Advance(5000);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BitmapCursor);
        m_scheduler.reset();
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QApplication::restoreOverrideCursor();
    }

    void focusTask()
    {
        auto *window = new VideoWindow(0, nullptr);
        m_scheduler->RestartIdleTimer();
        m_scheduler->UpdateTask(QStringLiteral("AutohideFocus-0"),
                                new AutohideFocus(m_scheduler.get(), window));
        Advance(5000);
        QCOMPARE(window->focusVisible, QList<bool>({false}));
        m_now += 2000;
        SendMouseMove(*m_scheduler);
        QCOMPARE(window->focusVisible, QList<bool>({false, true}));
        delete window;  // the task outlives the window harmlessly
        Advance(5000);
        m_now += 2000;
        SendMouseMove(*m_scheduler);
    }

    // The window manager gives the cursor and focus tasks to the top-most window when it is
    // maximised (or to the screen's full-screen window) and it supports hiding; an unchanged
    // check keeps the tasks, a change or hideMouse off removes them.
    void windowManagerInstallsTasks()
    {
        FakeMainDialog dialog({QRect(0, 0, 1000, 700), QRect(1000, 0, 1000, 700)}, 30);
        dialog.move(0, 0);
        dialog.show();
        BorvScreenMaskMgr::CreateInstance();
        BorvScreenMaskMgr::GetInstance()->CreateScreenMask();
        BorvAppFactory::Install();
        BorvAppFactory::RegisterFactory(APP_LIVEVIEW, []() { return new AppFactory<VideoWindow>; });
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(70, QLatin1Char('0')));
        GlobalStore::GetServerList()->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
        GlobalStore::GetAppsStatus()->Reset();
        WindowMgr *windows = WindowMgr::GetInstance();
        windows->SlotActivatePendingApp();
        QCursor::setPos(dialog.mapToGlobal(QPoint(10, 10)));
        const bool cursorOnFirst = dialog.GetScreen(0)->AsWidget()->rect().contains(
            dialog.GetScreen(0)->AsWidget()->mapFromGlobal(QCursor::pos()));

        auto *video =
            qobject_cast<BorvAppWindow *>(windows->CreateApp(dialog.GetScreen(0), APP_LIVEVIEW, 0, nullptr));
        QVERIFY(video);
        video->Show(nullptr);
        if (video->IsMaximized()) {
            video->SlotMaximize();  // restore (a live view opens maximised)
        }
        QVERIFY(!video->IsMaximized());
        windows->CheckIdleTask();
        QVERIFY2(m_scheduler->GetTaskNames().isEmpty(), qPrintable(m_scheduler->GetTaskNames().join(',')));

        video->SlotMaximize();
        QVERIFY(video->IsMaximized());
        windows->CheckIdleTask();
        QStringList expected{QStringLiteral("AutohideFocus-0"), QStringLiteral("AutohideFocus-1")};
        if (cursorOnFirst) {
            expected.append(QStringLiteral("AutohideCursor"));
        }
        QStringList names = m_scheduler->GetTaskNames();
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(names, expected);
        IdleTask *focus = m_scheduler->GetTask(QStringLiteral("AutohideFocus-0"));
        windows->CheckIdleTask();
        QCOMPARE(m_scheduler->GetTask(QStringLiteral("AutohideFocus-0")), focus);

        video->SlotMaximize();  // restored: the tasks go
        windows->CheckIdleTask();
        QVERIFY2(m_scheduler->GetTaskNames().isEmpty(), qPrintable(m_scheduler->GetTaskNames().join(',')));
        video->SlotMaximize();
        windows->CheckIdleTask();
        QVERIFY(m_scheduler->GetTask(QStringLiteral("AutohideFocus-0")));

        ApplySettings("{\"hideMouse\":false}");
        windows->CheckIdleTask();
        names = m_scheduler->GetTaskNames();
        QVERIFY2(!names.contains(QStringLiteral("AutohideFocus-0")), qPrintable(names.join(',')));
        QVERIFY(!names.contains(QStringLiteral("AutohideFocus-1")));
        if (cursorOnFirst) {
            QVERIFY(!names.contains(QStringLiteral("AutohideCursor")));
        }

        WindowMgr::FreeInstance();
        BorvAppFactory::RegisterFactory(APP_LIVEVIEW, nullptr);
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
    }

private:
    // The wake-up timer fires: the clock moves on by ms and the scheduler wakes.
    void Advance(qint64 ms)
    {
        m_now += ms;
        m_scheduler->SlotWakeUp();
    }
    // Lets the scheduler's timer fire at each due time until the clock reaches end; notes the
    // clock when a sign-out is asked for.
    void RunUntil(qint64 end)
    {
        for (int guard = 0; guard < 100; ++guard) {
            const int delay = m_scheduler->PendingWakeUpMs();
            if (delay < 0 || m_now + delay > end) {
                break;
            }
            m_now += delay;
            const QStringList names = m_scheduler->GetTaskNames();
            auto *task = qobject_cast<AutoLogout *>(m_scheduler->GetTask(QStringLiteral("AutoLogout")));
            QSignalSpy spy(task, &AutoLogout::SigAutoLogout);
            m_scheduler->SlotWakeUp();
            if (!spy.isEmpty()) {
                m_signOutAt = m_now;
            }
        }
        m_now = end;
    }

    qint64 m_now = 0;
    qint64 m_signOutAt = -1;
    QStringList m_record;
    std::unique_ptr<IdleTaskScheduler> m_scheduler;
};

QTEST_MAIN(TestIdleTasks)
#include "tst_IdleTasks.moc"
