// The joystick's settings model (orders, factory defaults, the options text and button
// lookups), and its device layer, polling worker, thread and mouse emulation over a fake joystick
// source (exact raw readings, plug and unplug at will) and a fake pointer (also run under
// ThreadSanitizer): axis scaling, device types, button changes and GUID identity; the L+R mode
// switch and what it releases; mouse steps and the main dialog's edges; plug checks; and the
// worker started, polled and stopped on its thread while the GUI thread reads its state.

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <map>
#include <mutex>

#include "apps/joystick/JoystickInputSdl.h"
#include "apps/joystick/JoystickPtzProcessor.h"
#include "apps/joystick/JoystickSdlApi.h"
#include "apps/joystick/JoystickSetting.h"
#include "apps/joystick/JoystickThread.h"
#include "apps/joystick/JoystickVirtual.h"
#include "apps/joystick/JoystickWorker.h"
#include "apps/joystick/MouseCtrl/MouseCtrlX11.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/JoystickLink.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"

#include "JoystickFakes.h"

namespace tst_JoystickConcurrency_ {

// Upper bound for the waits that run the event loop. They return as soon as their condition holds,
// so a generous value costs time only when a test fails, and it leaves room for slow runs such as
// those under ThreadSanitizer.
constexpr int kWaitMs = 20000;
const QString kAxis = QStringLiteral("AXIS T8311");  // 6 buttons: L 4, R 5
const QString kCh = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");  // 12 buttons

using JoystickFakes::FakeMouse;
using JoystickFakes::FakeSdl;

// The pointer of MouseCtrlX11's tests: a position and the owner of the window under it.
class FakePointer : public MouseCtrlX11::Pointer
{
public:
    // Holds pointers to variables of the test, so a test can move the pointer or change the
    // window's owner between two calls without reaching into the object. The three variables must
    // outlive it.
    FakePointer(QPoint *pos, bool *own, QStringList *log) : m_pos(pos), m_own(own), m_log(log) {}
    // Answers with whatever the test's variables hold at the moment of the call, and reports
    // success each time.
    bool Query(QPoint *globalPos, bool *ownWindow) override
    {
        *globalPos = *m_pos;
        *ownWindow = *m_own;
        return true;
    }
    // Moves the shared position as well as logging, so the next Query sees the result: after "move
    // 4,4" from (50,50) the pointer stands at (54,54).
    void MoveBy(int dx, int dy) override
    {
        *m_pos += QPoint(dx, dy);
        m_log->append(QStringLiteral("move %1,%2").arg(dx).arg(dy));
    }
    void Button(bool left, bool down) override
    {
        m_log->append(QStringLiteral("%1 %2").arg(left ? "left" : "right", down ? "down" : "up"));
    }

private:
    QPoint *m_pos;
    bool *m_own;
    QStringList *m_log;
};

// A worker on the test thread with every signal and mouse call written into one list.
struct Rig
{
    // The two fakes are declared before the worker because members are destroyed in reverse order:
    // the worker, which keeps a pointer to the mouse, goes first.
    FakeSdl sdl;
    FakeMouse mouse;
    JoystickWorker worker;
    QStringList events;

    Rig()
    {
        worker.SetMouseCtrl(&mouse);
        // The list holds one 0 or 1 per button, so its sum is the number of buttons down. With
        // index 4 and one button held the entry reads "button 4 (1 down)"; an index of -1 names no
        // single button.
        QObject::connect(&worker, &JoystickWorker::SigButtonStateChanged,
                         [this](QList<int> buttons, const QString &, int idx) {
                             int down = 0;
                             for (int value : buttons) {
                                 down += value;
                             }
                             events.append(QStringLiteral("button %1 (%2 down)").arg(idx).arg(down));
                         });
        // Writes the scaled values in axis order, so three axes at the centre read "axis 0,0,0".
        QObject::connect(&worker, &JoystickWorker::SigAxisStateChanged, [this](QList<int> axes, const QString &) {
            QStringList values;
            for (int value : axes) {
                values.append(QString::number(value));
            }
            events.append(QStringLiteral("axis ") + values.join(','));
        });
        QObject::connect(&worker, &JoystickWorker::SigModeStateChanged, [this](bool joystick) {
            events.append(joystick ? QStringLiteral("joystick mode") : QStringLiteral("mouse mode"));
        });
    }

    // One tick; the mouse calls of the tick come after its signals.
    QStringList Tick()
    {
        // Called directly instead of waiting for the worker's timer, so one call is exactly one
        // tick. The tests that compare tick by tick do not run the event loop in between, and no
        // timer tick can slip in.
        worker.SlotUpdate();
        // Signals and mouse calls are collected in two separate lists, so their order relative to
        // each other within a tick is not recorded. Expected lists must put the signals first.
        QStringList tick = events + mouse.Take();
        events.clear();
        return tick;
    }
};

// The PTZ helper of a cell: writes down every request it gets.
class FakePtzHelper : public QObject
{
    Q_OBJECT
public:
    QStringList requests;
public slots:
    // The view hands this object out as a plain QObject, so the processor has to find the slot
    // through the meta-object. Its name and parameter types are therefore part of what is tested.
    // The direction is written as its enum number, which is what the expected texts such as "4
    // start 5" contain.
    void SlotSendPtzReq(LMX_PTZ_TYPE type, bool start, int speed)
    {
        requests.append(QStringLiteral("%1 %2 %3").arg(int(type)).arg(start ? "start" : "stop").arg(speed));
    }
};

// A cell of a PTZ camera with eight directions, optical zoom and a digital zoom.
struct FakeCell
{
    QObject key;
    FakePtzHelper helper;
    bool optical = true;
    bool digitallyZoomed = false;
    // Optical and digital zoom calls share one list, so a test also sees which of the two was
    // chosen and in what order.
    QStringList zooms;
};

// The processor owns the view, but the view merely points at its cell. The cell must therefore
// live until the processor has let the view go; most tests get this by declaring the cell first.
class FakeCellView : public JoystickPtzProcessor::View
{
public:
    explicit FakeCellView(FakeCell *cell) : m_cell(cell) {}
    QObject *Key() const override { return &m_cell->key; }
    QObject *PtzHelper() const override { return &m_cell->helper; }
    // Eight directions let a diagonal deflection go out as a direction of its own: (511,-511) is
    // sent as type 4 and (511,511) as type 28, while plain x movement gives 0 or 16.
    LensPtzCap Capability() const override
    {
        LensPtzCap cap;
        cap.ptzCap = PTZ_CAP_PAN | PTZ_CAP_TILT;
        cap.ptzDirection = 8;
        return cap;
    }
    bool IsOpticalZoomEnabled() const override { return m_cell->optical; }
    bool IsDigitalZoomed() const override { return m_cell->digitallyZoomed; }
    void ZoomJoystick(bool zoomIn, bool start) override
    {
        m_cell->zooms.append(QStringLiteral("optical %1 %2").arg(zoomIn ? "in" : "out", start ? "start" : "stop"));
    }
    // A digital zoom is a single step with no start or stop, unlike the optical one above, so the
    // log entry has no third word.
    void DigitalZoom(bool zoomIn) override { m_cell->zooms.append(zoomIn ? "digital in" : "digital out"); }

private:
    FakeCell *m_cell;
};

// The move timer running out, at once.
void ExpireMoveTimer(JoystickPtzProcessor &processor)
{
    // Stopping the timer first means the slot runs with it inactive, as after a real timeout.
    // Calling the slot by hand keeps the pacing tests free of waiting.
    processor.GetMoveTimer()->stop();
    processor.SlotStartNewDirContPtz();
}

}  // namespace tst_JoystickConcurrency_

using namespace tst_JoystickConcurrency_;

// Qt Test runs the private slots in the order of their declaration and calls a slot named like a
// test plus "_data" first to fill that test's rows. Fakes and workers are built anew inside each
// test, but the main dialog's geometry, the apps status and JoystickLink are shared by the whole
// process, so a test that changes the first two puts them back at its end.
class tst_JoystickConcurrency : public QObject
{
    Q_OBJECT
private slots:
    void axisScaling_data();
    void axisScaling();
    void deviceType_data();
    void deviceType();
    void buttonChanges();
    void axisReturnToCentre();
    void guidIdentityAndUnsupported();
    void unplugReportsAndStopsTicks();
    void plugChecksFollowTheDeviceFolder();
    void modeSwitch_data();
    void modeSwitch();
    void mouseSteps_data();
    void mouseSteps();
    void mouseEdges_data();
    void mouseEdges();
    void getModeOfUnknownProduct();
    void workerStartStopConcurrency();
    void sdlVirtualJoysticks();
    void pollingFollowsAppState_data();
    void pollingFollowsAppState();
    void ptzPacing();
    void ptzSpeed_data();
    void ptzSpeed();
    void ptzZoom_data();
    void ptzZoom();
    void ptzResetStopsMove();
    void settingOrder_data();
    void settingOrder();
    void factoryDefaults();
    void parseOptions_data();
    void parseOptions();
    void optionsRoundTrip_data();
    void optionsRoundTrip();
    void buttonLookups_data();
    void buttonLookups();
};

// The expected numbers come from dividing by 64 and cutting toward zero, with results up to 32 on
// either side counting as rest. 2111 / 64 gives 32 and rests, 2112 / 64 gives 33 and is the first
// value to count. Negative results are raised by one, so -2112 gives -33 and then -32, and -32768
// gives -512 and then -511. Both ends thus reach the same size, 511.
void tst_JoystickConcurrency::axisScaling_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("value");
    QTest::newRow("2047 rests") << 2047 << 0;
    QTest::newRow("-2047 rests") << -2047 << 0;
    QTest::newRow("2111 rests") << 2111 << 0;
    QTest::newRow("-2111 rests") << -2111 << 0;
    QTest::newRow("2112") << 2112 << 33;
    QTest::newRow("-2112 raised by one") << -2112 << -32;
    QTest::newRow("full negative") << -32768 << -511;
    QTest::newRow("full positive") << 32767 << 511;
}

void tst_JoystickConcurrency::axisScaling()
{
    QFETCH(int, raw);
    QFETCH(int, value);
    FakeSdl sdl;
    const int id = sdl.Plug(kAxis, 6, QStringLiteral("a"));
    // The third axis gets the mirrored reading, so each row also compares what the device stores
    // with what the static ScaleAxis returns for the opposite sign.
    sdl.SetAxes(id, raw, 0, -raw);
    JoystickInputSdl device;
    QVERIFY(device.Open(0));
    // The expected value below uses a literal 64, so this test also ties the worker's divisor to
    // that number. The mouse steps further down are written as multiples of 64 for the same
    // reason.
    device.FetchCurState(JoystickWorker::kDivisor);
    QCOMPARE(device.GetAxisStatus(), (QList<int>{value, 0, JoystickInputSdl::ScaleAxis(-raw, 64)}));
}

// Type 1 is the six-button model, type 2 the twelve-button family and 0 an unsupported device. The
// rows show that a known phrase may stand anywhere in the reported name and in any case.
void tst_JoystickConcurrency::deviceType_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<int>("type");
    QTest::newRow("six-button model inside a longer name") << "Vendor AXIS T8311 Joystick" << 1;
    QTest::newRow("desktop controller, lower case, more words") << "ch products ip desktop controller v2" << 2;
    QTest::newRow("wisenet anywhere") << "my wisenet pad" << 2;
    QTest::newRow("techwin") << "Samsung Techwin SPC-2000" << 2;
    QTest::newRow("game pad of another maker") << "Gamepad X" << 0;
}

void tst_JoystickConcurrency::deviceType()
{
    QFETCH(QString, reported);
    QFETCH(int, type);
    FakeSdl sdl;
    // Six buttons are plugged for every row, even for names of the twelve-button family. Type and
    // button count are thus shown to be independent: one comes from the name, the other from the
    // device.
    sdl.Plug(reported, 6, QStringLiteral("g"));
    JoystickInputSdl device;
    QCOMPARE(device.GetType(), 0);  // unopened: no name
    // A device that has not been opened already answers with mouse mode, the mode a freshly
    // plugged one starts in.
    QCOMPARE(device.GetMode(), JOYSTICK_MODE_MOUSE);
    QVERIFY(device.Open(0));
    QCOMPARE(device.GetName(), reported.toUpper());
    QCOMPARE(device.GetType(), type);
    QCOMPARE(device.GetBtnCount(), 6);
}

void tst_JoystickConcurrency::buttonChanges()
{
    FakeSdl sdl;
    const int id = sdl.Plug(kCh, 12, QStringLiteral("c"));
    JoystickInputSdl device;
    QVERIFY(device.Open(0));
    sdl.SetPressed(id, {3});
    device.FetchCurState(64);
    // No last reading yet: a pressed button counts as changed, a released one does not.
    QVERIFY(device.IsBtnStatusChanged(3));
    QVERIFY(!device.IsBtnStatusChanged(4));
    // Copies the current reading over the last one. Button 3 is still held, but both readings now
    // agree, so it no longer counts as changed. A tick that skipped this step would report the
    // same press again.
    device.UpdateLastState();
    QVERIFY(!device.IsBtnStatusChanged(3));
    // With twelve buttons the valid indexes are 0 to 11, so 12 and -1 are the nearest ones
    // outside. They must answer "no change" and "not pressed" rather than read past the list.
    QVERIFY(!device.IsBtnStatusChanged(12));
    QVERIFY(!device.IsBtnStatusChanged(-1));
    QVERIFY(!device.IsBtnPressed(-1) && !device.IsBtnPressed(12) && !device.IsLastBtnPressed(12));
    sdl.SetPressed(id, {});
    device.FetchCurState(64);
    QVERIFY(device.IsBtnStatusChanged(3));
    // Last reading down and current reading up together are what mark a release.
    QVERIFY(device.IsLastBtnPressed(3) && !device.IsBtnPressed(3));
    // Rewriting the last reading makes the release disappear: both readings now say "up", so
    // button 3 counts as unchanged although it was let go in this very reading.
    device.SetLastBtnPressed(3, false);
    device.SetLastBtnPressed(40, true);  // outside: ignored
    QVERIFY(!device.IsBtnStatusChanged(3));
    // The write to index 40 did not lengthen the list either.
    QCOMPARE(device.GetLastButtonStatus().size(), 12);
}

void tst_JoystickConcurrency::axisReturnToCentre()
{
    FakeSdl sdl;
    const int id = sdl.Plug(kAxis, 6, QStringLiteral("a"));
    JoystickInputSdl device;
    QVERIFY(device.Open(0));
    sdl.SetAxes(id, 20000, 0, 0);
    device.FetchCurState(64);
    // 20000 / 64 is 312, well outside the rest range.
    QVERIFY(device.IsAxisMoved());
    device.UpdateLastState();
    sdl.SetAxes(id, 0, 0, 0);
    device.FetchCurState(64);
    // An axis counts as moved if it is off the centre now or was so in the last reading. The one
    // extra report carries the zeros that tell a receiver to stop; without it a camera would keep
    // the last deflection.
    QVERIFY(device.IsAxisMoved());  // just back at the centre
    device.UpdateLastState();
    device.FetchCurState(64);
    QVERIFY(!device.IsAxisMoved());
}

void tst_JoystickConcurrency::guidIdentityAndUnsupported()
{
    Rig rig;
    // Both spies are attached before the start, because the start itself runs a plug check and
    // emits from inside the call.
    QSignalSpy notices(&rig.worker, &JoystickWorker::SigUpdateJoystickNotify);
    QSignalSpy shown(&rig.worker, &JoystickWorker::SigShowJoystickPlugged);
    rig.sdl.Plug(kAxis, 6, QStringLiteral("same"));
    rig.sdl.Plug(kAxis, 6, QStringLiteral("same"));
    // Three sticks are present, yet one notice is expected: the second shares its GUID with the
    // first and counts as the same device, and the third has a name of no supported model.
    rig.sdl.Plug(QStringLiteral("Gamepad X"), 10, QStringLiteral("other"));
    rig.worker.SlotStart();
    QCOMPARE(notices.count(), 1);
    // In a notice, argument 0 says plugged or unplugged and argument 1 is the product name.
    QCOMPARE(notices.at(0).at(1).toString(), kAxis);
    QVERIFY(shown.count() >= 1 && shown.at(0).at(0).toBool());
    QVERIFY(rig.worker.IsJoystickPlugged() && rig.worker.IsUpdating() && rig.worker.IsPolling());
    // A second unit of another GUID is a device of its own; the next check adds nothing else.
    rig.sdl.Plug(kCh, 12, QStringLiteral("third"));
    // The first check reports the new device, the second finds the same set and must stay silent.
    // Two calls giving one further notice prove both.
    rig.worker.SlotPolling();
    rig.worker.SlotPolling();
    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.at(1).at(1).toString(), kCh);
    // A second start while polling changes nothing.
    rig.worker.SlotStart();
    QCOMPARE(notices.count(), 2);
    // The subsystem was initialised once, so the repeated start returned before touching it.
    // Otherwise the single stop below could not balance it.
    QCOMPARE(rig.sdl.InitCount(), 1);
    // The stop has to undo the whole start: devices dropped, both activities ended, the receivers
    // told that nothing is plugged, and the subsystem closed.
    rig.worker.SlotStop();
    QVERIFY(!rig.worker.IsJoystickPlugged() && !rig.worker.IsPolling() && !rig.worker.IsUpdating());
    QCOMPARE(shown.last().at(0).toBool(), false);
    QVERIFY(!rig.sdl.IsInit());
}

void tst_JoystickConcurrency::unplugReportsAndStopsTicks()
{
    Rig rig;
    const int id = rig.sdl.Plug(kAxis, 6, QStringLiteral("a"));
    rig.worker.SlotStart();
    // The spies come after the start here, so the notice of plugging in is not among those
    // counted.
    QSignalSpy notices(&rig.worker, &JoystickWorker::SigUpdateJoystickNotify);
    QSignalSpy shown(&rig.worker, &JoystickWorker::SigShowJoystickPlugged);
    rig.sdl.Unplug(id);
    // Pulling the stick out changes only the fake. The worker learns of it in the next plug check,
    // which is run by hand.
    rig.worker.SlotPolling();
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toBool(), false);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toBool(), false);
    // With the last device gone there is nothing to read, so the ticks end. Polling stays on,
    // since otherwise a stick plugged in later would go unnoticed.
    QVERIFY(!rig.worker.IsUpdating());
    QVERIFY(rig.worker.IsPolling());
    rig.worker.SlotStop();
}

// At rest nothing ticks: a plug check follows a change of the device folder (its parent watched
// while it is missing), and once more a while after it; pulled out is noticed the same way.
void tst_JoystickConcurrency::plugChecksFollowTheDeviceFolder()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The folder is deliberately not created yet, so the worker has to fall back to watching its
    // parent.
    const QString folder = root.path() + QStringLiteral("/input");
    Rig rig;
    // Has to precede the start, which sets up the watch on whatever folder is known by then.
    rig.worker.SetDeviceFolder(folder);
    QSignalSpy notices(&rig.worker, &JoystickWorker::SigUpdateJoystickNotify);
    rig.worker.SlotStart();
    QVERIFY(rig.worker.IsPolling());
    QCOMPARE(rig.worker.GetWatchedFolder(), root.path());
    // Counts the active timers among all objects below the worker, so a timer added to it later is
    // noticed by this test as well.
    auto running = [&rig] {
        int count = 0;
        for (const QTimer *timer : rig.worker.findChildren<QTimer *>())
            count += timer->isActive() ? 1 : 0;
        return count;
    };
    QCOMPARE(running(), 0);

    // The stick is plugged before the folder appears. The plug alone triggers nothing; it is the
    // change on disk that starts the check, and by then the device has to be there to be found.
    const int id = rig.sdl.Plug(kAxis, 6, QStringLiteral("a"));
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("input")));
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, kWaitMs);
    QVERIFY(notices.at(0).at(0).toBool());
    // Once the folder exists, the watch has moved from the parent down to it, so that nodes
    // created inside are seen.
    QCOMPARE(rig.worker.GetWatchedFolder(), folder);
    // The device is read; the one check more after the change is due.
    QVERIFY(rig.worker.IsUpdating());
    QCOMPARE(running(), 2);

    rig.sdl.Plug(kCh, 12, QStringLiteral("b"));
    // An ordinary file is enough to stand for a device node: the change of the folder starts the
    // check, and the list of devices comes from the fake.
    QFile node(folder + QStringLiteral("/event3"));
    QVERIFY(node.open(QIODevice::WriteOnly));
    node.close();
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 2, kWaitMs);
    QCOMPARE(notices.at(1).at(1).toString(), kCh);

    // Same order as for plugging: first the device goes, then its node, so the check started by
    // the removal already misses it.
    rig.sdl.Unplug(id);
    QVERIFY(node.remove());
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 3, kWaitMs);
    QCOMPARE(notices.at(2).at(0).toBool(), false);
    // The notice names the device that left, although the other one is still plugged.
    QCOMPARE(notices.at(2).at(1).toString(), kAxis);
    rig.worker.SlotStop();
    QVERIFY(!rig.worker.IsPolling());
    QVERIFY(rig.worker.GetWatchedFolder().isEmpty());
    // After a stop no timer may survive, not even a repeated check that was still due from the
    // last change of the folder.
    QCOMPARE(running(), 0);
}

void tst_JoystickConcurrency::modeSwitch_data()
{
    // Each tick: the buttons held ("L", "R", digits), then "|"; the expected events of each tick.
    QTest::addColumn<bool>("startInJoystickMode");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("expected");
    // Nothing is sent while both are held, and the mode changes when they are released. Switching
    // already on the press would leave two held buttons to act in the new mode.
    QTest::newRow("mouse mode, L and R in one tick")
        << false << QStringList{"LR", "LR", ""} << QStringList{"", "", "joystick mode"};
    // L alone in the first tick is an ordinary press and reaches the system as "left down". When R
    // joins, the press has become part of a switch, so leaving mouse mode must also send "left
    // up", or the system would keep the button down.
    QTest::newRow("mouse mode, L one tick early")
        << false << QStringList{"L", "LR", ""} << QStringList{"left down", "", "joystick mode|left up"};
    QTest::newRow("mouse mode, L alone clicks")
        << false << QStringList{"L", ""} << QStringList{"left down", "left up"};
    QTest::newRow("mouse mode, R alone clicks")
        << false << QStringList{"R", ""} << QStringList{"right down", "right up"};
    // Buttons other than L and R have no mouse meaning and are signalled in mouse mode too.
    QTest::newRow("mouse mode, another button signals")
        << false << QStringList{"1", ""} << QStringList{"button 1 (1 down)", "button 1 (0 down)"};
    // Button 4 was signalled as pressed before R joined. It gets no release of its own; the switch
    // ends with centred axes and a report for index -1 with nothing down, both ahead of the mode
    // signal, so receivers can stop what they had begun. In the third tick R is still held, and
    // the switch waits until both are up.
    QTest::newRow("joystick mode, L one tick early")
        << true << QStringList{"L", "LR", "R", ""}
        << QStringList{"button 4 (1 down)", "", "", "axis 0,0,0|button -1 (0 down)|mouse mode"};
    QTest::newRow("joystick mode, L and R in one tick")
        << true << QStringList{"LR", ""} << QStringList{"", "axis 0,0,0|button -1 (0 down)|mouse mode"};
    // After entering mouse mode the switch buttons' release is no click.
    QTest::newRow("joystick mode, then a click in mouse mode")
        << true << QStringList{"LR", "", "", "L", ""}
        << QStringList{"", "axis 0,0,0|button -1 (0 down)|mouse mode", "", "left down", "left up"};
}

void tst_JoystickConcurrency::modeSwitch()
{
    QFETCH(bool, startInJoystickMode);
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, expected);
    Rig rig;
    const int id = rig.sdl.Plug(kAxis, 6, QStringLiteral("a"));
    rig.worker.SlotStart();
    // There is no setter for the mode, so the test performs the real switch: both buttons in one
    // tick, none in the next. Tick empties the lists, which keeps the events of this preparation
    // out of the result.
    if (startInJoystickMode) {
        rig.sdl.SetPressed(id, {4, 5});
        rig.Tick();
        rig.sdl.SetPressed(id, {});
        rig.Tick();
        QCOMPARE(rig.worker.GetMode(kAxis), JOYSTICK_MODE_JOYSTICK);
    }
    QStringList got;
    for (const QString &tick : ticks) {
        QList<int> pressed;
        for (QChar c : tick) {
            // On the six-button model L is button 4 and R is button 5; a digit stands for the
            // button of that number.
            pressed.append(c == 'L' ? 4 : c == 'R' ? 5 : c.digitValue());
        }
        rig.sdl.SetPressed(id, pressed);
        // A tick without events joins to an empty string and still takes its place in the list, so
        // silence is compared too.
        got.append(rig.Tick().join('|'));
    }
    QCOMPARE(got, expected);
    rig.worker.SlotStop();
}

void tst_JoystickConcurrency::mouseSteps_data()
{
    QTest::addColumn<int>("rawX");
    QTest::addColumn<int>("rawY");
    QTest::addColumn<bool>("twoDevices");
    QTest::addColumn<QString>("move");
    // Both ends of an axis give the same four pixels, because -32768 is scaled to -511 just as
    // 32767 is to 511.
    QTest::newRow("full deflection") << 32767 << -32768 << false << "move 4,-4";
    // 127 is beyond the rest range, so the axis counts as moved and a call is still made, with a
    // distance of zero.
    QTest::newRow("127 moves nothing") << 127 * 64 << 0 << false << "move 0,0";
    QTest::newRow("128 moves one pixel") << 128 * 64 << 0 << false << "move 1,0";
    // Each device contributes four pixels, and the worker sends the sum in one call instead of one
    // call per device.
    QTest::newRow("two devices add up") << 32767 << 0 << true << "move 8,0";
}

void tst_JoystickConcurrency::mouseSteps()
{
    QFETCH(int, rawX);
    QFETCH(int, rawY);
    QFETCH(bool, twoDevices);
    QFETCH(QString, move);
    Rig rig;
    const int first = rig.sdl.Plug(kAxis, 6, QStringLiteral("a"));
    // The second device needs a GUID different from "a", since an equal one would be taken for the
    // same stick and never be read.
    const int second = twoDevices ? rig.sdl.Plug(kCh, 12, QStringLiteral("c")) : -1;
    rig.worker.SlotStart();
    rig.sdl.SetAxes(first, rawX, rawY, 0);
    if (second >= 0) {
        rig.sdl.SetAxes(second, rawX, rawY, 0);
    }
    QCOMPARE(rig.Tick(), QStringList{move});
    QCOMPARE(rig.Tick(), QStringList{move});  // every tick while held
    rig.worker.SlotStop();
}

void tst_JoystickConcurrency::mouseEdges_data()
{
    // The main dialog covers (0,0)-(99,99); the pointer starts at `start`.
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("injected");
    QTest::newRow("move onto the edge") << QPoint(95, 50) << true << QStringList{"move 4,0"}
                                        << QStringList{"move 4,0"};
    // The last column inside is 99. From 96 a step of 4 would end at 100, so it is cut to 3.
    QTest::newRow("move past the edge stops at it") << QPoint(96, 50) << true << QStringList{"move 4,0"}
                                                    << QStringList{"move 3,0"};
    // Each coordinate is limited by itself: x has no room left and becomes 0, while y keeps its 4,
    // and the pointer slides along the edge instead of sticking to it.
    QTest::newRow("diagonal at the right edge slides down it") << QPoint(99, 50) << true << QStringList{"move 4,4"}
                                                               << QStringList{"move 0,4"};
    // From (97,98) there is room for 2 in x and 1 in y before (99,99).
    QTest::newRow("diagonal into the corner") << QPoint(97, 98) << true << QStringList{"move 4,4"}
                                              << QStringList{"move 2,1"};
    // Both parts are cut to zero, and such a move is dropped rather than sent as "move 0,0".
    QTest::newRow("pushed against the edge: nothing to send") << QPoint(0, 50) << true << QStringList{"move -4,0"}
                                                              << QStringList{};
    QTest::newRow("from outside the dialog, a move into it") << QPoint(150, 50) << true << QStringList{"move -4,0"}
                                                             << QStringList{};
    QTest::newRow("move over another program's window") << QPoint(50, 50) << false << QStringList{"move 4,0"}
                                                        << QStringList{};
    QTest::newRow("click inside") << QPoint(50, 50) << true << QStringList{"left down", "left up"}
                                  << QStringList{"left down", "left up"};
    // The press was refused, so its release is refused as well. A lone "right up" would be a
    // release the system never saw begin.
    QTest::newRow("press outside the dialog") << QPoint(150, 50) << true << QStringList{"right down", "right up"}
                                              << QStringList{};
    QTest::newRow("press over another program's window") << QPoint(50, 50) << false
                                                         << QStringList{"left down", "left up"} << QStringList{};
    // Where the pointer stands is checked for a press but not for the release of a press that was
    // sent; otherwise the button would stay down in the system after leaving the dialog.
    QTest::newRow("drag out: the release still goes")
        << QPoint(50, 50) << true << QStringList{"left down", "move 4,4", "jump out", "left up"}
        << QStringList{"left down", "move 4,4", "left up"};
    // While a button is held, a window of another owner under the pointer no longer blocks the
    // move, so a drag is not cut off halfway.
    QTest::newRow("drag over a window of the client in front")
        << QPoint(50, 50) << true << QStringList{"left down", "foreign", "move 4,4", "left up"}
        << QStringList{"left down", "move 4,4", "left up"};
    // The state of each button is remembered, so a repeated press and a repeated release are both
    // dropped and the system sees one matched pair.
    QTest::newRow("a second press of a held button is not sent")
        << QPoint(50, 50) << true << QStringList{"left down", "left down", "left up", "left up"}
        << QStringList{"left down", "left up"};
}

void tst_JoystickConcurrency::mouseEdges()
{
    QFETCH(QPoint, start);
    QFETCH(bool, own);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, injected);
    QPoint pos = start;
    QStringList log;
    // The pointer object belongs to the mouse, while position, owner flag and log stay here, so
    // the loop below can change them between calls.
    MouseCtrlX11 mouse(std::make_unique<FakePointer>(&pos, &own, &log));
    // The geometry is static and shared by all mouse objects. A QRect of 100 by 100 at the origin
    // includes 99 but not 100, which is where the cut values in the rows come from.
    MouseCtrlBase::SetMainDialogGeometry(QRect(0, 0, 100, 100));
    for (const QString &call : calls) {
        if (call == QLatin1String("jump out")) {
            // Changes the position behind the mouse's back, as if the pointer had been carried
            // outside by something else, so no move is logged for it.
            pos = QPoint(300, 300);
        } else if (call == QLatin1String("foreign")) {
            own = false;
        } else if (call.startsWith(QLatin1String("move"))) {
            // Skips the five characters of "move ", leaving "4,0" to be split into the two
            // distances.
            const QStringList steps = call.mid(5).split(',');
            mouse.Move(steps.at(0).toInt(), steps.at(1).toInt());
        } else {
            mouse.Press(call.startsWith(QLatin1String("left")), call.endsWith(QLatin1String("down")));
        }
    }
    QCOMPARE(log, injected);
    // Every row ends with its buttons released, including those where the press was refused.
    QVERIFY(!mouse.IsLeftHeld() && !mouse.IsRightHeld());
    // An empty rectangle takes the shared geometry back. From then on no point is inside, not even
    // the origin.
    MouseCtrlBase::SetMainDialogGeometry(QRect());
    QVERIFY(!MouseCtrlBase::InsideMainDialog(QPoint(0, 0)));
}

void tst_JoystickConcurrency::getModeOfUnknownProduct()
{
    Rig rig;
    rig.sdl.Plug(kAxis, 6, QStringLiteral("a"));
    rig.worker.SlotStart();
    QCOMPARE(rig.worker.GetMode(kAxis), JOYSTICK_MODE_MOUSE);
    // The product is compared case by case with the upper-cased name, so the lower-case spelling
    // is unknown. Unknown products answer with joystick mode, and so does a supported model that
    // is not plugged in, as the next line shows.
    QCOMPARE(rig.worker.GetMode(kAxis.toLower()), JOYSTICK_MODE_JOYSTICK);
    QCOMPARE(rig.worker.GetMode(QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER")), JOYSTICK_MODE_JOYSTICK);
    rig.worker.SlotStop();
}

// The real thread: polling started and stopped again and again while devices come and go and the
// GUI thread reads the plugged state and the modes; the plug reports reach JoystickLink queued.
void tst_JoystickConcurrency::workerStartStopConcurrency()
{
    // The fakes stand before the thread and so outlive it; the worker may use them until the
    // thread has ended.
    FakeSdl sdl;
    FakeMouse mouse;
    JoystickThread thread;
    // Set before the thread starts, so the worker's thread finds the pointer in place and nobody
    // writes it while it may be read.
    thread.GetWorker()->SetMouseCtrl(&mouse);
    // Counted on this thread (queued): a spy would write on the joystick thread.
    QObject receiver;
    int modes = 0;
    // The receiver lives on this thread while the signal is emitted on the worker's. The
    // connection is therefore queued, and the counter is touched by one thread alone.
    connect(thread.GetWorker(), &JoystickWorker::SigModeStateChanged, &receiver, [&modes] { ++modes; });
    thread.Start();
    const int id = sdl.Plug(kAxis, 6, QStringLiteral("a"));
    for (int round = 0; round < 20; ++round) {
        // A signal instead of a direct call: the command is carried to the worker's thread and run
        // there, in the order of emission.
        emit thread.SigStartWorker();
        sdl.SetAxes(id, round * 1000, -round * 1000, 0);
        (void)thread.IsJoystickPlugged();
        (void)thread.GetMode(kAxis);
        // Stops follow rounds 0, 3, 6 and so on up to 18. In the other rounds the next start meets
        // a worker that is already polling, so both the fresh and the repeated start are
        // exercised.
        if (round % 3 == 0) {
            emit thread.SigStopWorker();
        }
    }
    // Makes sure that polling is the last state asked for, whatever the rounds above end with.
    emit thread.SigStartWorker();
    QTRY_VERIFY_WITH_TIMEOUT(thread.IsJoystickPlugged(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(JoystickLink::GetInstance()->IsJoystickPlugged(), kWaitMs);
    // L+R on the device switches it to joystick mode on the worker's own ticks.
    sdl.SetPressed(id, {4, 5});
    // Both buttons held put the device into an intermediate mode. The test must wait for it before
    // releasing them, because a press and release between two ticks would never be read and no
    // switch would follow.
    QTRY_COMPARE_WITH_TIMEOUT(thread.GetMode(kAxis), JOYSTICK_MODE_TO_JOYSTICK, kWaitMs);
    sdl.SetPressed(id, {});
    QTRY_COMPARE_WITH_TIMEOUT(thread.GetMode(kAxis), JOYSTICK_MODE_JOYSTICK, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(modes, 1, kWaitMs);
    sdl.Unplug(id);
    // The plug check is queued to the worker's thread, which keeps SDL access there and spares the
    // test the wait for a folder change.
    QMetaObject::invokeMethod(thread.GetWorker(), "SlotPolling", Qt::QueuedConnection);
    // The link hears of the change through the event queue, after the worker has changed its own
    // state. Once it says "gone", the thread's answer below needs no further waiting.
    QTRY_VERIFY_WITH_TIMEOUT(!JoystickLink::GetInstance()->IsJoystickPlugged(), kWaitMs);
    QVERIFY(!thread.IsJoystickPlugged());
    thread.Stop();
    QVERIFY(!thread.GetWorker());
    QVERIFY(!sdl.IsInit());  // the worker's end closed the subsystem it had started
}

// SDL itself, with virtual joysticks of both models: two units of one GUID, plug and unplug in
// one check, the L+R switch and full deflection read through SDL.
void tst_JoystickConcurrency::sdlVirtualJoysticks()
{
    FakeMouse mouse;
    JoystickWorker worker;
    worker.SetMouseCtrl(&mouse);
    QSignalSpy notices(&worker, &JoystickWorker::SigUpdateJoystickNotify);
    QSignalSpy axes(&worker, &JoystickWorker::SigAxisStateChanged);
    // The start comes before the virtual sticks are attached, so the SDL subsystem is already
    // running for them.
    worker.SlotStart();
    const int before = notices.count();  // a real joystick of this machine, if any
    const int first = JoystickVirtual::Attach(kAxis, 6);
    const int twin = JoystickVirtual::Attach(kAxis, 6);
    const int desk = JoystickVirtual::Attach(QStringLiteral("CH Products IP Desktop Controller"), 12);
    if (first < 0 || twin < 0 || desk < 0) {
        worker.SlotStop();
        QSKIP("SDL offers no virtual joysticks here");
    }
    worker.SlotPolling();
    // Three sticks give two notices, since the twin shares the GUID of the first.
    QCOMPARE(notices.count(), before + 2);
    QCOMPARE(notices.at(before).at(1).toString(), kAxis);
    QCOMPARE(notices.at(before + 1).at(1).toString(), kCh);  // upper-cased
    QCOMPARE(worker.GetMode(kAxis), JOYSTICK_MODE_MOUSE);
    JoystickVirtual::SetButton(first, 4, true);
    JoystickVirtual::SetButton(first, 5, true);
    // This tick has to see both buttons down and the next one both up; the mode changes in the
    // second.
    worker.SlotUpdate();
    JoystickVirtual::SetButton(first, 4, false);
    JoystickVirtual::SetButton(first, 5, false);
    worker.SlotUpdate();
    QCOMPARE(worker.GetMode(kAxis), JOYSTICK_MODE_JOYSTICK);
    // L and R arrived in the same tick, so neither was taken for a click in mouse mode.
    QCOMPARE(mouse.Take(), QStringList());
    JoystickVirtual::SetAxis(first, 0, 32767);
    JoystickVirtual::SetAxis(first, 2, -32768);
    worker.SlotUpdate();
    QVERIFY(!axes.isEmpty());
    QCOMPARE(axes.last().at(0).value<QList<int>>(), (QList<int>{511, 0, -511}));
    // All pulled out before one check: both kept devices are reported gone.
    JoystickVirtual::Detach(desk);
    JoystickVirtual::Detach(twin);
    JoystickVirtual::Detach(first);
    worker.SlotPolling();
    // Two notices for plugging and two for pulling out. The twin was never kept as a device, so
    // its removal is not reported.
    QCOMPARE(notices.count(), before + 4);
    QCOMPARE(notices.last().at(0).toBool(), false);
    // If a real stick was found at the start, reading rightly goes on after the virtual ones are
    // gone.
    QVERIFY(!worker.IsUpdating() || before > 0);
    worker.SlotStop();
}

void tst_JoystickConcurrency::ptzPacing()
{
    FakeCell cell;
    JoystickPtzProcessor processor;
    processor.SetView(std::make_unique<FakeCellView>(&cell));
    // Full deflection along x gives direction 0 at the highest speed, 5. Nothing was moving, so
    // the request goes out at once instead of waiting for the timer.
    processor.SlotPanTiltChanged(511, 0, PT_SPEED_CTRL_AMPLITUDE);
    QCOMPARE(cell.helper.requests, QStringList{"0 start 5"});
    // Held: the same request is not sent again, and a new direction waits for the timer.
    processor.SlotPanTiltChanged(511, 0, PT_SPEED_CTRL_AMPLITUDE);
    processor.SlotPanTiltChanged(511, -511, PT_SPEED_CTRL_AMPLITUDE);
    // The new direction has been remembered but not sent; it appears as type 4 once the timer has
    // run out.
    QCOMPARE(cell.helper.requests.size(), 1);
    ExpireMoveTimer(processor);
    QCOMPARE(cell.helper.requests.last(), QStringLiteral("4 start 5"));
    ExpireMoveTimer(processor);  // nothing changed meanwhile
    QCOMPARE(cell.helper.requests.size(), 2);
    // Released: one stop of the direction moving, at once (amplitude: speed 1), then nothing.
    processor.SlotPanTiltChanged(0, 0, PT_SPEED_CTRL_AMPLITUDE);
    QCOMPARE(cell.helper.requests.last(), QStringLiteral("4 stop 1"));
    QVERIFY(!processor.GetMoveTimer()->isActive());
    processor.SlotPanTiltChanged(0, 0, PT_SPEED_CTRL_AMPLITUDE);
    // The slot running once more after the stop must not bring the old direction back, so the
    // count stays at start, start, stop.
    processor.SlotStartNewDirContPtz();
    QCOMPARE(cell.helper.requests.size(), 3);
    // A null view is refused and the cell stays controlled.
    processor.SetView(nullptr);
    // A processor that took the null view would lose the cell it has to stop later.
    QVERIFY(processor.GetView());
}

void tst_JoystickConcurrency::ptzSpeed_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("speedCtrl");
    QTest::addColumn<QStringList>("requests");
    // With fixed control the speed is sent as 0 whatever the deflection is.
    QTest::newRow("fixed") << 511 << 0 << 0 << QStringList{"0 start 0", "0 stop 0"};
    // A deflection too small for a full step would give speed 0; it is raised to 1 so that the
    // camera still moves.
    QTest::newRow("small deflection raised to 1") << 101 << 0 << 1 << QStringList{"0 start 1", "0 stop 1"};
    // The stop carries speed 1, not the 3 of the start: by then the deflection is zero and falls
    // under the same lower limit of 1.
    QTest::newRow("three") << 306 << 0 << 1 << QStringList{"0 start 3", "0 stop 1"};
    QTest::newRow("diagonal capped at 5: its stop names it") << 511 << 511 << 1 << QStringList{"28 start 5", "28 stop 1"};
    QTest::newRow("left: its stop names it") << -511 << 0 << 0 << QStringList{"16 start 0", "16 stop 0"};
    // Neither the deflection nor the release sends a request under a speed control the processor
    // does not know.
    QTest::newRow("another speed control sends nothing") << 511 << 0 << 7 << QStringList{};
}

void tst_JoystickConcurrency::ptzSpeed()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, speedCtrl);
    QFETCH(QStringList, requests);
    FakeCell cell;
    JoystickPtzProcessor processor;
    processor.SetView(std::make_unique<FakeCellView>(&cell));
    processor.SlotPanTiltChanged(x, y, speedCtrl);
    processor.SlotPanTiltChanged(0, 0, speedCtrl);
    QCOMPARE(cell.helper.requests, requests);
}

void tst_JoystickConcurrency::ptzZoom_data()
{
    // Twist values in order; "t" lets the zoom timer run out.
    QTest::addColumn<bool>("optical");
    QTest::addColumn<bool>("digitallyZoomed");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("zooms");
    // For optical zoom the limit itself counts: 100 starts it, and 99 ends it.
    QTest::newRow("optical from 100, stop below")
        << true << false << QStringList{"100", "99"} << QStringList{"optical in start", "optical in stop"};
    // The stop repeats the direction that was started. The second zero finds nothing running and
    // sends nothing.
    QTest::newRow("optical out released: an out stop, once")
        << true << false << QStringList{"-300", "0", "0"} << QStringList{"optical out start", "optical out stop"};
    // At -20 the twist already points the other way, but the stop still says "in", because that is
    // what was started.
    QTest::newRow("optical in released to zero: an in stop")
        << true << false << QStringList{"300", "t", "-20"} << QStringList{"optical in start", "optical in stop"};
    QTest::newRow("twist at rest, nothing started: no stop") << true << false << QStringList{"0", "50"} << QStringList{};
    // The second -300 falls into the running timer and is dropped. After the timer has run out,
    // the same value starts the zoom again.
    QTest::newRow("optical held out: again after each 500 ms")
        << true << false << QStringList{"-300", "-300", "t", "-300"}
        << QStringList{"optical out start", "optical out start"};
    // Here 100 is still at rest, unlike for optical zoom; 101 in the next row is the first value
    // that steps.
    QTest::newRow("digital at exactly 100 does nothing") << false << false << QStringList{"100"} << QStringList{};
    QTest::newRow("digital above 100, one step per 500 ms")
        << false << false << QStringList{"101", "300", "t", "300"} << QStringList{"digital in", "digital in"};
    // While the picture is zoomed digitally, that zoom takes precedence, so it can be undone
    // before the lens is used again.
    QTest::newRow("digitally zoomed: digital even with optical zoom")
        << true << true << QStringList{"-200"} << QStringList{"digital out"};
}

void tst_JoystickConcurrency::ptzZoom()
{
    QFETCH(bool, optical);
    QFETCH(bool, digitallyZoomed);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, zooms);
    FakeCell cell;
    cell.optical = optical;
    cell.digitallyZoomed = digitallyZoomed;
    JoystickPtzProcessor processor;
    processor.SlotZoomChanged(300);  // no view: nothing
    processor.SetView(std::make_unique<FakeCellView>(&cell));
    for (const QString &step : steps) {
        if (step == QLatin1String("t")) {
            // The processor looks at this timer when the next value arrives, so stopping it is
            // enough to act out the 500 ms. No slot has to be called as for the move timer.
            processor.GetZoomTimer()->stop();
        } else {
            processor.SlotZoomChanged(step.toInt());
        }
    }
    QCOMPARE(cell.zooms, zooms);
}

void tst_JoystickConcurrency::ptzResetStopsMove()
{
    FakeCell cell;
    JoystickPtzProcessor processor;
    processor.SetView(std::make_unique<FakeCellView>(&cell));
    processor.SlotPanTiltChanged(-511, 0, PT_SPEED_CTRL_FIXED);
    processor.SlotZoomChanged(400);
    // Reset itself sends both stops, before it lets the view go. Afterwards no request could reach
    // the cell, and the camera would keep turning and zooming.
    QVERIFY(!processor.Reset());
    QCOMPARE(cell.helper.requests, (QStringList{"16 start 0", "16 stop 0"}));
    QCOMPARE(cell.zooms, (QStringList{"optical in start", "optical in stop"}));
    QVERIFY(!processor.GetView());
    // Disconnected: later input reaches the old cell no more.
    processor.SlotPanTiltChanged(511, 0, PT_SPEED_CTRL_FIXED);
    QCOMPARE(cell.helper.requests.size(), 2);
    // A new cell is driven from a fresh start.
    FakeCell other;
    processor.SetView(std::make_unique<FakeCellView>(&other));
    processor.SlotPanTiltChanged(511, 0, PT_SPEED_CTRL_FIXED);
    // The same deflection was last given while no cell was attached. It is sent here at once, so
    // nothing left from the earlier cell holds it back.
    QCOMPARE(other.helper.requests, QStringList{"0 start 0"});
    // This cell is declared after the processor and is destroyed before it, so the view pointing
    // at it has to be dropped here.
    processor.Reset();
}

void tst_JoystickConcurrency::pollingFollowsAppState_data()
{
    QTest::addColumn<QString>("appsStatus");
    QTest::addColumn<bool>("polling");
    // An app without an entry counts as enabled, so polling stops only when the state says false.
    QTest::newRow("no entry: enabled") << R"({"appsStatus": {}})" << true;
    QTest::newRow("enabled") << R"({"appsStatus": {"Joystick": true}})" << true;
    QTest::newRow("disabled") << R"({"appsStatus": {"Joystick": false}})" << false;
}

// Each report of the app states starts or stops polling by the joystick app's state.
void tst_JoystickConcurrency::pollingFollowsAppState()
{
    QFETCH(QString, appsStatus);
    QFETCH(bool, polling);
    BorvAppFactory::Install();
    Json::Value data;
    QVERIFY(Json::Reader().parse(appsStatus.toStdString(), data));
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    apps->UpdateAppStatus(data);
    // The thread object is never started in this test. The spies count the commands it emits, and
    // no device is polled.
    JoystickThread thread;
    QSignalSpy starts(&thread, &JoystickThread::SigStartWorker);
    QSignalSpy stops(&thread, &JoystickThread::SigStopWorker);
    // Emitted by hand to stand for a finished load of the states. Exactly one of the two commands
    // must follow.
    emit apps->SigLoadAppsStatusDone();
    QCOMPARE(starts.count(), polling ? 1 : 0);
    QCOMPARE(stops.count(), polling ? 0 : 1);
    // The apps status belongs to the global store, so the entry of this row is cleared before the
    // next one.
    apps->Reset();
    BorvAppFactory::Uninstall();
}

void tst_JoystickConcurrency::settingOrder_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QList<int>>("order");
    // The order lists button numbers by their position in the settings: L and R come first, then
    // the rest from 0 up. Position 0 is thus button 4 here and button 10 on the twelve-button
    // model.
    QTest::newRow("six buttons") << kAxis << QList<int>{4, 5, 0, 1, 2, 3};
    QTest::newRow("twelve buttons") << kCh << QList<int>{10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Names are matched exactly, in upper case. Anything else gives an empty order and thereby no
    // button settings at all.
    QTest::newRow("lower case") << kAxis.toLower() << QList<int>{};
    QTest::newRow("the server's title") << "AXIS - T8311" << QList<int>{};
    QTest::newRow("other") << "WISENET PAD" << QList<int>{};
}

void tst_JoystickConcurrency::settingOrder()
{
    QFETCH(QString, product);
    QFETCH(QList<int>, order);
    QCOMPARE(GetSettingOrder(product), order);
}

void tst_JoystickConcurrency::factoryDefaults()
{
    const JoystickSetting ch = GetDefaultSetting(kCh);
    QCOMPARE(ch.speedControl, int(PT_SPEED_CTRL_FIXED));
    QCOMPARE(ch.buttonMap.size(), 12);
    // Button 2 stands at position 4 of the order 10, 11, 0, 1, 2, so this reads the fifth entry of
    // the map.
    QCOMPARE(GetButtonItem(kCh, ch, 2), JoystickButtonItem(JOYSTICK_OPT_TO_PRESET, 1));
    QCOMPARE(GetButtonItem(kCh, ch, 9), JoystickButtonItem(JOYSTICK_OPT_HOME, 0));
    QCOMPARE(GetButtonItem(kCh, ch, 10), JoystickButtonItem(JOYSTICK_OPT_SELECT_CHANNEL, 0));
    QCOMPARE(GetItemButton(kCh, ch, {JOYSTICK_OPT_SETTING, 0}), 11);
    const JoystickSetting axis = GetDefaultSetting(kAxis);
    QCOMPARE(axis.buttonMap.size(), 6);
    QCOMPARE(GetButtonItem(kAxis, axis, 0), JoystickButtonItem(JOYSTICK_OPT_SINGLE_MULTI_LAYOUT_SWITCH, 0));
    QCOMPARE(GetButtonItem(kAxis, axis, 3), JoystickButtonItem(JOYSTICK_OPT_SHOW_HIDE_INFO, 0));
    QCOMPARE(GetItemButton(kAxis, axis, {JOYSTICK_OPT_SETTING, 0}), 5);
    // An action that no button carries gives -1, which is no valid button number.
    QCOMPARE(GetItemButton(kAxis, axis, {JOYSTICK_OPT_SNAPSHOT, 0}), -1);
    const JoystickSetting other = GetDefaultSetting(QStringLiteral("ch products ip desktop controller"));
    QCOMPARE(other.speedControl, 0);
    QVERIFY(other.buttonMap.isEmpty());
}

void tst_JoystickConcurrency::parseOptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pairs");  // "action/sub" joined by spaces
    QTest::newRow("two pairs") << R"([["1","0"],["2","0"]])" << "1/0 2/0";
    QTest::newRow("empty") << "" << "";
    // Text that is not a number reads as 0 and the pair is kept, while a negative number in either
    // place drops its pair.
    QTest::newRow("letter as action") << R"([["x","3"]])" << "0/3";
    QTest::newRow("negative action dropped, later kept") << R"([["-4","0"],["5","0"]])" << "5/0";
    QTest::newRow("negative sub-option dropped") << R"([["4","-1"],["6","0"]])" << "6/0";
    // A pair needs both parts. A missing second one is not filled with 0.
    QTest::newRow("no sub-option") << R"([["4"]])" << "";
    QTest::newRow("no closing quote") << R"([["4)" << "";
    QTest::newRow("spaces and noise skipped") << R"(junk [["9","0"]] , ["10","2"] tail)" << "9/0 10/2";
    // The value does not fit an int, and the failed conversion leaves 0; the sub-option beside it
    // is still read.
    QTest::newRow("number too large reads 0") << R"([["99999999999","1"]])" << "0/1";
    QTest::newRow("not json at all") << "{\"a\":1}" << "";
}

void tst_JoystickConcurrency::parseOptions()
{
    QFETCH(QString, text);
    QFETCH(QString, pairs);
    // Starts with an entry in the list, so a parser that merely appended would fail in every row,
    // including those that expect nothing.
    QList<JoystickButtonItem> out{{JOYSTICK_OPT_HOME, 7}};  // cleared first
    JoystickSetting::ParseOptions(text, out);
    QStringList got;
    for (const JoystickButtonItem &item : out) {
        got.append(QStringLiteral("%1/%2").arg(int(item.first)).arg(item.second));
    }
    QCOMPARE(got.join(' '), pairs);
}

void tst_JoystickConcurrency::optionsRoundTrip_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("prefix");
    // The text follows the positions, not the button numbers: the third pair, "10", belongs to
    // button 0, because buttons 10 and 11 come first.
    QTest::newRow("twelve buttons") << kCh << R"([["1","0"],["2","0"],["10","0"],)";
    QTest::newRow("six buttons") << kAxis << R"([["1","0"],["2","0"],["3","0"],["8","0"],["5","0"],["6","0"]])";
}

void tst_JoystickConcurrency::optionsRoundTrip()
{
    QFETCH(QString, product);
    QFETCH(QString, prefix);
    const QList<JoystickButtonItem> map = GetDefaultSetting(product).buttonMap;
    const QString text = JoystickSetting::OptionsText(map);
    QVERIFY2(text.startsWith(prefix), qPrintable(text));
    // The twelve-button prefix covers just the first pairs, so the end is checked separately for a
    // closed last pair and list.
    QVERIFY(text.endsWith(QLatin1String("\"]]")));
    QList<JoystickButtonItem> parsed;
    JoystickSetting::ParseOptions(text, parsed);
    QCOMPARE(parsed, map);
    // A text past the size limit gives nothing rather than a partial map.
    JoystickSetting::ParseOptions(text.repeated(JoystickSetting::kMaxOptionsChars / text.size() + 1), parsed);
    // The list still held the full map from the parse before, so being empty now shows that it was
    // cleared. The repeat count is rounded down and raised by one to get past the limit: for a
    // limit of 1000 and a text of 300 characters, 3 + 1 copies make 1200.
    QVERIFY(parsed.isEmpty());
}

void tst_JoystickConcurrency::buttonLookups_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("sub");
    // Twelve-button order 10, 11, 0, 1, ...: position 2 is button 0.
    QTest::newRow("position 2 is button 0") << R"([["1","0"],["2","0"],["16","3"]])" << 0 << 16 << 3;
    // Button 1 stands at position 3, but the map ends at position 2. The answer is the empty item
    // 0/0 instead of a read past the end.
    QTest::newRow("map shorter than the order") << R"([["1","0"],["2","0"],["16","3"]])" << 1 << 0 << 0;
    // The twelve buttons are numbered 0 to 11, so 12 has no position to look up.
    QTest::newRow("button missing from the order") << R"([["1","0"],["2","0"],["16","3"]])" << 12 << 0 << 0;
    QTest::newRow("negative button") << R"([["1","0"]])" << -1 << 0 << 0;
}

void tst_JoystickConcurrency::buttonLookups()
{
    QFETCH(QString, options);
    QFETCH(int, button);
    QFETCH(int, action);
    QFETCH(int, sub);
    JoystickSetting setting;
    JoystickSetting::ParseOptions(options, setting.buttonMap);
    QCOMPARE(GetButtonItem(kCh, setting, button), JoystickButtonItem(JOYSTICK_SETTING_ITEM(action), sub));
    // Action 0 is what the lookup gives for a button without a setting, so it leads back to no
    // button. The reverse way is checked for real actions alone.
    if (action != 0) {
        QCOMPARE(GetItemButton(kCh, setting, {JOYSTICK_SETTING_ITEM(action), sub}), button);
    }
}

// Creates the application object that timers, folder watches and queued signals depend on. The
// generated file is included below it because classes with Q_OBJECT are defined in this source
// file rather than in a header.
QTEST_MAIN(tst_JoystickConcurrency)
#include "tst_JoystickConcurrency.moc"
