// The live view window against the simulator, on a private X server with real pointer input
// (XTEST): what an operator's clicks reach. A camera that goes offline turns the focused cell's
// controls off and its focus frame stays; the on-screen zoom button zooms (and never pans), and a
// click that only focuses a PTZ cell moves nothing while a press on the focused one does. The
// sequence's button and a live cell's pause button show what a click does next, a snapshot's
// preview goes by itself, and the stream panel says what plays.
#include <QtTest>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "LiveviewSimSession.h"
#include "apps/liveview/LiveviewWidget.h"
#include "apps/snapshot/SnapshotPreviewWidget.h"
#include "common/WebApiIdle.h"
#include "core/DpiUtils.h"
#include "core/VTRYJson.h"
#include "media/BorvMpeg4Player.h"
#include "media/MediaAgent.h"
#include "player/BorvFocusWidget.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvPtzRoundPanel.h"
#include "player/osd/ActionHelper/ManualRecWin.h"
#include "player/osd/ActionHelper/OsdActionHelper.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/processor/BorvOsdPtzProcessor.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "tests/common/XvfbDisplay.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/panel/BorvPanel.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"

namespace {
const int kWaitMs = 20000;

// A point of the screen in device pixels (the pointer's) for a point of a widget.
QPoint Device(QWidget *widget, const QPoint &pos)
{
    return widget->mapToGlobal(pos) * widget->devicePixelRatioF();
}

// No panel of the window is sliding open or closed (what it holds would move under the pointer).
bool PanelsAtRest(QWidget *window)
{
    for (const BorvPanel *panel : window->findChildren<BorvPanel *>()) {
        for (const QPropertyAnimation *slide : panel->findChildren<QPropertyAnimation *>()) {
            if (slide->state() != QAbstractAnimation::Stopped) {
                return false;
            }
        }
    }
    return true;
}

// Waits until no panel slides and the widget is what lies at the point. A pointer event sent
// before goes to whatever lies there meanwhile (a panel sliding over a cell), and the pointer
// that then stays put brings no other.
void WaitUnderPoint(QWidget *widget, const QPoint &pos)
{
    const bool ready = QTest::qWaitFor(
        [widget, pos]() {
            QWidget *at = QApplication::widgetAt(widget->mapToGlobal(pos));
            return PanelsAtRest(widget->window()) && (at == widget || widget->isAncestorOf(at));
        },
        5000);
    if (!ready) {
        qWarning("%s is not under the pointer's point", widget->metaObject()->className());
    }
}

// The pointer input the application has taken in at its windows: a test goes on once its own
// input has arrived (and, as the wait's check runs after the event was dispatched, been handled).
class PointerLog : public QObject
{
public:
    explicit PointerLog(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

    int presses = 0;
    int releases = 0;
    QPoint lastMove;  // global, of the last move
    QPoint lastPress;
    QElapsedTimer sincePress;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWindowType()) {
            return false;
        }
        const auto *mouse = static_cast<QMouseEvent *>(event);
        switch (event->type()) {
            case QEvent::MouseMove:
                lastMove = mouse->globalPos();
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                ++presses;
                lastPress = mouse->globalPos();
                sincePress.start();
                break;
            case QEvent::MouseButtonRelease:
                ++releases;
                break;
            default:
                break;
        }
        return false;
    }
};

PointerLog &Pointer()
{
    static PointerLog *log = new PointerLog(qApp);
    return *log;
}

bool Near(const QPoint &a, const QPoint &b)
{
    return (a - b).manhattanLength() <= 2;
}

// Moves the pointer to a point of the screen (logical) and waits until the application has
// taken the move in. A pointer already there brings no move.
void MovePointerTo(const QPoint &global, QWidget *widget)
{
    const bool there = Near(QCursor::pos(), global);
    XvfbDisplay::MovePointer(global * widget->devicePixelRatioF());
    if (!there && !QTest::qWaitFor([global] { return Near(Pointer().lastMove, global); }, 5000)) {
        qWarning("the pointer's move to %d,%d did not arrive", global.x(), global.y());
    }
}

// A press at the place of the last one that follows it within the double-click interval is a
// double click: a single click there waits out the rest of the interval.
void KeepApartFromLastPress(const QPoint &global)
{
    PointerLog &log = Pointer();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (log.sincePress.isValid() && Near(log.lastPress, global) && log.sincePress.elapsed() <= interval) {
        QTest::qWait(int(interval - log.sincePress.elapsed()) + 1);
    }
}

// Presses the left button where the pointer is and waits until the application has it.
void PressHere(QWidget *widget)
{
    KeepApartFromLastPress(QCursor::pos());
    const int before = Pointer().presses;
    XvfbDisplay::SetButton(1, true);
    if (!QTest::qWaitFor([before] { return Pointer().presses > before; }, 5000)) {
        qWarning("the press on %s did not arrive", widget->metaObject()->className());
    }
}

// Lets the left button go and waits until the application has the release.
void ReleaseHere(QWidget *widget)
{
    const int before = Pointer().releases;
    XvfbDisplay::SetButton(1, false);
    if (!QTest::qWaitFor([before] { return Pointer().releases > before; }, 5000)) {
        qWarning("the release on %s did not arrive", widget->metaObject()->className());
    }
}

// The pointer moved to a point of a widget, once the widget is what lies there.
void MoveTo(QWidget *widget, const QPoint &pos)
{
    WaitUnderPoint(widget, pos);
    MovePointerTo(widget->mapToGlobal(pos), widget);
}

// A real click at a point of a widget, once the widget is what lies there; back when the
// application has handled the release.
void ClickAt(QWidget *widget, const QPoint &pos)
{
    WaitUnderPoint(widget, pos);
    KeepApartFromLastPress(widget->mapToGlobal(pos));
    const int before = Pointer().releases;
    XvfbDisplay::Click(Device(widget, pos));
    if (!QTest::qWaitFor([before] { return Pointer().releases > before; }, 5000)) {
        qWarning("the click on %s did not arrive", widget->metaObject()->className());
    }
}

// What the cell's PTZ steering holds back (a press or release waiting out the double-click
// delay, a turn waiting for the pause between start requests) fired by hand, and what that sent
// answered: whatever the input so far makes the camera do has reached the server.
bool FlushPtz(BorvBaseView *cell)
{
    if (BorvOsdPtzProcessor *ptz = cell->GetOsdPanel()->GetPtzProcessor()) {
        for (QTimer *timer : {ptz->GetPressTimer(), ptz->GetReleaseTimer(), ptz->GetNewDirTimer()}) {
            if (timer->isActive()) {
                timer->stop();
                QMetaObject::invokeMethod(timer, "timeout");
            }
        }
    }
    return WebApiIdle::Wait();
}

// The pixels of a picture that are clearly dark (a glyph on a light ground).
QImage DarkPixels(const QImage &picture)
{
    QImage dark(picture.size(), QImage::Format_Mono);
    dark.fill(0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            dark.setPixel(x, y, qAlpha(c) > 128 && qGray(c) < 160 ? 1 : 0);
        }
    }
    return dark;
}

void ClickOn(QWidget *widget)
{
    ClickAt(widget, widget->rect().center());
}

// The cell is unmasked and its stream brings pictures (an unmasked cell may still be waiting
// for the first picture of a stream it has just started again).
bool ShowsPictures(BorvPlayer *player)
{
    if (player->IsMasked() || !player->GetMediaPlayer() || !player->GetMediaPlayer()->GetAgent()) {
        return false;
    }
    QSignalSpy frames(player->GetMediaPlayer()->GetAgent(), &MediaAgent::SigVideoFrameReady);
    return frames.wait(1000) && !player->IsMasked();
}
}  // namespace

class TestLiveviewPointerXvfb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void offlineCameraTurnsControlsOff();
    void osdZoomButtonZooms_data();
    void osdZoomButtonZooms();
    void focusingClickMovesNothing();
    void sequenceButtonShowsWhatItDoes();
    void pausedCellShowsPlay();
    void snapshotPreviewHidesByItself();
    void streamLabelSaysWhatPlays();
    void manualRecordingWindow();
    void combosOpenOnAClickUnderLoad();

private:
    bool SetStatus(int camId, int connStatus);
    // The camera's record in the host's camera list, pushed to the client.
    bool SetCameraRecordStatus(int camId, int camStatus);
    void OpenPush() { LiveviewSimSession::OpenPush(m_sim, kWaitMs); }
    int Calls(const char *api, const char *method, Json::Value *last = nullptr)
    {
        return LiveviewSimSession::Calls(m_sim, api, method, last);
    }
    LiveviewWidget *Open(int layoutId);
    // The cell of camera 2 (PTZ) in the default layout.
    BorvBaseView *PtzCell() const { return m_window->GetViews().value(1); }

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
    std::unique_ptr<LiveviewWidget> m_window;
};

void TestLiveviewPointerXvfb::initTestCase()
{
    LiveviewSimSession::StartSuite(m_sim, m_dialog);
    // The snapshot app's preview, as the app registrar installs it in the client.
    BorvSnapshotPreview::InstallMaker([](QWidget *parent) { return new SnapshotPreviewWidget(parent); });
}

void TestLiveviewPointerXvfb::cleanupTestCase()
{
    LiveviewSimSession::StopSuite(m_sim, m_dialog);
}

void TestLiveviewPointerXvfb::init()
{
    LiveviewSimSession::ResetSim(m_sim);
    QVERIFY(m_sim.AddClip(1, 320, 180, 25));
    QVERIFY(m_sim.AddClip(2, 320, 180, 25));
    LiveviewSimSession::SignIn(m_sim, kWaitMs);
}

void TestLiveviewPointerXvfb::cleanup()
{
    m_window.reset();
    LiveviewSimSession::Finish(kWaitMs);
}

bool TestLiveviewPointerXvfb::SetStatus(int camId, int connStatus)
{
    return LiveviewSimSession::SetStatus(m_sim, "camera", camId, "connStatus", connStatus);
}

bool TestLiveviewPointerXvfb::SetCameraRecordStatus(int camId, int camStatus)
{
    Json::Value change;
    change["kind"] = "camera";
    change["update"]["id"] = camId;
    change["update"]["camStatus"] = camStatus;
    if (!m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), change)["success"].asBool()) {
        return false;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return QTest::qWaitFor(
        [sources, camId, camStatus] { return sources->GetCamInfo(0, camId, 0, 0).camStatus == camStatus; },
        kWaitMs);
}

LiveviewWidget *TestLiveviewPointerXvfb::Open(int layoutId)
{
    m_window.reset(new LiveviewWidget(0, nullptr));
    m_window->setGeometry(20, 20, 1100, 700);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get())) {
        return nullptr;
    }
    m_window->Activate();
    if (layoutId != m_window->GetCurLayoutId()) {
        m_window->GetLayoutCmb()->SetCurIdxByKey(layoutId, false);
    }
    return m_window.get();
}

void TestLiveviewPointerXvfb::offlineCameraTurnsControlsOff()
{
    LiveviewWidget *window = Open(11);
    QVERIFY(window);
    OpenPush();
    BorvBaseView *cell = PtzCell();
    QVERIFY(cell);
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), kWaitMs);
    ClickOn(cell);
    QTRY_COMPARE(window->GetFocusIdx(), 1);
    BorvPtzRoundPanel *pad = window->GetPtzPanel();
    QAbstractButton *up = pad->GetButton(BorvPtzRoundPanel::BTN_UP);
    QTRY_VERIFY_WITH_TIMEOUT(up->isEnabled(), kWaitMs);
    BorvFocusWidget *frame = window->GetPlayerLayoutPanel()->GetFocusFrame();
    QVERIFY(frame->isVisible());

    // The camera goes offline as the server tells it: its status stream and its record, whose
    // change the server pushes and the live view takes up.
    QVERIFY(SetStatus(2, 0));
    QVERIFY(SetCameraRecordStatus(2, 3));
    window->SlotCamUpdated(QStringLiteral("2"));
    QTRY_COMPARE_WITH_TIMEOUT(int(cell->GetPlayer()->GetMaskHintType()), int(MASK_CAM_DISCONNECTED), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!up->isEnabled(), 5000);
    QVERIFY(!pad->GetButton(BorvPtzRoundPanel::BTN_HOME)->isEnabled());
    QVERIFY(!window->GetStmTypeCmb()->isEnabled());
    // The frame still shows which cell the controls are for.
    QCOMPARE(window->GetFocusIdx(), 1);
    QCOMPARE(window->GetPlayerLayoutPanel()->GetFocusView(), cell);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->geometry().center(), cell->geometry().center());

    // Back: the cell plays and its controls return, on the same cell.
    QVERIFY(SetStatus(2, 1));
    QVERIFY(SetCameraRecordStatus(2, 1));
    window->SlotCamUpdated(QStringLiteral("2"));
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(up->isEnabled(), kWaitMs);
    QCOMPARE(window->GetFocusIdx(), 1);
    QVERIFY(frame->isVisible());

    // A stream that stops bringing pictures, without any status change, masks the cell: the
    // controls follow it there and back.
    QTRY_VERIFY_WITH_TIMEOUT(ShowsPictures(cell->GetPlayer()), kWaitMs);
    Json::Value stall;
    stall["stall_ms"] = -1;
    QVERIFY(
        JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), stall), "success", false));
    // A machine busy with other tests may hold the stream's last pictures back for a while: the
    // wait is long, a passing run does not spend it.
    QTRY_COMPARE_WITH_TIMEOUT(int(cell->GetPlayer()->GetMaskHintType()), int(MASK_NO_SIGNAL), 3 * kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!up->isEnabled(), 5000);
    stall["stall_ms"] = 0;
    QVERIFY(
        JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), stall), "success", false));
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), 3 * kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(up->isEnabled(), 5000);
}

void TestLiveviewPointerXvfb::osdZoomButtonZooms_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("index");
    QTest::newRow("big cell") << 12 << 0;
    QTest::newRow("small cell") << 19 << 1;
}

void TestLiveviewPointerXvfb::osdZoomButtonZooms()
{
    QFETCH(int, layout);
    QFETCH(int, index);
    LiveviewWidget *window = Open(layout);
    QVERIFY(window);
    BorvBaseView *cell = window->GetViews().value(index);
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), kWaitMs);
    // Camera 2 (PTZ) is focused without a click on its picture.
    window->GetPlayerLayoutPanel()->SetFocusView(index, true);
    QCOMPARE(window->GetFocusIdx(), index);
    BorvOsdButtonPanel *buttons = cell->GetOsdPanel()->GetBtnPanel();
    // The pointer over the picture (once no panel slides over it) brings the buttons; the zoom
    // button opens its pair.
    MoveTo(cell, cell->rect().center() + QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(buttons->isVisible(), 5000);
    QWidget *zoom = buttons->GetButton(OSD_BTN_ZOOM);
    QVERIFY(zoom);
    QTRY_VERIFY_WITH_TIMEOUT(zoom->isVisible(), 5000);
    ClickOn(zoom);
    QWidget *in = buttons->GetButton(OSD_BTN_ZOOM_IN);
    QVERIFY(in);
    QTRY_VERIFY_WITH_TIMEOUT(in->isVisible(), 5000);
    const int moves = Calls("BORV.Vantory.PTZ", "Move");
    const int pans = Calls("BORV.Vantory.PTZ", "AutoPan");
    // Held down, then let go; whatever the picture's steering under the button held back is
    // fired each time.
    MoveTo(in, in->rect().center());
    PressHere(in);
    Json::Value last;
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Zoom", &last), 1, 5000);
    QCOMPARE(QString::fromStdString(last["control"].asString()), QStringLiteral("in"));
    QVERIFY(FlushPtz(cell));
    QCOMPARE(Calls("BORV.Vantory.PTZ", "Move"), moves);
    ReleaseHere(in);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Zoom", &last), 2, 5000);
    QVERIFY(FlushPtz(cell));
    QCOMPARE(Calls("BORV.Vantory.PTZ", "Zoom"), 2);
    QCOMPARE(Calls("BORV.Vantory.PTZ", "Move"), moves);
    QCOMPARE(Calls("BORV.Vantory.PTZ", "AutoPan"), pans);
}

void TestLiveviewPointerXvfb::focusingClickMovesNothing()
{
    LiveviewWidget *window = Open(11);
    QVERIFY(window);
    BorvBaseView *cell = PtzCell();
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), kWaitMs);
    QCOMPARE(window->GetFocusIdx(), 0);
    // A click on the PTZ picture of a cell without the focus only focuses it.
    ClickAt(cell, cell->rect().center() + QPoint(cell->width() / 4, 0));
    QTRY_COMPARE(window->GetFocusIdx(), 1);
    QVERIFY(FlushPtz(cell));
    QCOMPARE(Calls("BORV.Vantory.PTZ", "Move"), 0);
    // Pressed on the focused cell's picture the camera turns, and stops when let go.
    MoveTo(cell, cell->rect().center() + QPoint(cell->width() / 4, 0));
    PressHere(cell);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Move"), 1, 5000);
    ReleaseHere(cell);
    QTRY_VERIFY_WITH_TIMEOUT(Calls("BORV.Vantory.PTZ", "Move") >= 2, 5000);
}

void TestLiveviewPointerXvfb::sequenceButtonShowsWhatItDoes()
{
    LiveviewWidget *window = Open(16);
    QVERIFY(window);
    QAbstractButton *play = window->GetSeqPlayBtn();
    QTRY_VERIFY_WITH_TIMEOUT(play->isVisible(), kWaitMs);
    BorvPanel *layouts = window->GetLayoutPanel();
    if (layouts->IsCollapsed()) {
        ClickAt(layouts, QPoint(40, 12));  // its header opens it
        QTRY_VERIFY(!layouts->IsCollapsed());
    }
    QTRY_COMPARE(QApplication::widgetAt(play->mapToGlobal(play->rect().center())),
                 static_cast<QWidget *>(play));
    // It shows the picture expected: the glyph's dark pixels match (the ground differs).
    auto looksLike = [play](const char *icon) {
        const QImage shown = play->grab().toImage();
        const QImage expected =
            QImage(DpiUtils::GetImageDprReplacedPath(
                       QStringLiteral(":/ux/images/%x/button/%1_normal.png").arg(QLatin1String(icon)), 0))
                .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage a = DarkPixels(expected);
        const QImage b = DarkPixels(shown);
        int differ = 0;
        int glyph = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                differ += a.pixelIndex(x, y) != b.pixelIndex(x, y) ? 1 : 0;
                glyph += a.pixelIndex(x, y);
            }
        }
        return glyph > 0 && differ * 10 < glyph;
    };
    // Not hovered: the pointer on the window's lower left corner (its right edge is off the screen).
    const QPoint away(5, window->height() - 5);
    MoveTo(window, away);
    QTRY_VERIFY(!play->underMouse());
    // Running: it offers to pause.
    QVERIFY(!play->isChecked());
    QVERIFY(looksLike("icon_btn_round_pause"));
    QVERIFY(!looksLike("icon_btn_round_stop"));
    ClickOn(play);
    QTRY_VERIFY(play->isChecked());
    MoveTo(window, away);
    QTRY_VERIFY(!play->underMouse());
    QVERIFY(looksLike("icon_btn_round_play"));
}

void TestLiveviewPointerXvfb::pausedCellShowsPlay()
{
    LiveviewWidget *window = Open(12);
    QVERIFY(window);
    BorvBaseView *cell = window->GetViews().value(0);
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), kWaitMs);
    BorvOsdButtonPanel *buttons = cell->GetOsdPanel()->GetBtnPanel();
    MoveTo(cell, cell->rect().center());
    BorvOsdButton *pause = buttons->GetButton(OSD_BTN_PAUSE);
    QVERIFY(pause);
    QTRY_VERIFY_WITH_TIMEOUT(pause->isVisible(), 5000);
    MoveTo(pause, pause->rect().center());
    QTRY_VERIFY(pause->underMouse());
    const QImage running = pause->grab().toImage();
    ClickOn(pause);
    QTRY_COMPARE(cell->GetPlayer()->GetPlayerStatus(), PLAYER_STATUS_PAUSE);
    QVERIFY(pause->isChecked());
    // The pointer still over it: the picture now offers to play.
    QVERIFY(pause->underMouse());
    QVERIFY(pause->grab().toImage() != running);
    ClickOn(pause);
    QTRY_COMPARE(cell->GetPlayer()->GetPlayerStatus(), PLAYER_STATUS_PLAYING);
    QVERIFY(!pause->isChecked());
    QCOMPARE(pause->grab().toImage(), running);
}

void TestLiveviewPointerXvfb::snapshotPreviewHidesByItself()
{
    LiveviewWidget *window = Open(12);
    QVERIFY(window);
    BorvBaseView *cell = window->GetViews().value(0);
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), kWaitMs);
    MoveTo(cell, cell->rect().center());
    BorvOsdButton *snapshot = cell->GetOsdPanel()->GetBtnPanel()->GetButton(OSD_BTN_SNAPSHOT);
    QVERIFY(snapshot);
    QTRY_VERIFY_WITH_TIMEOUT(snapshot->isVisible(), 5000);
    ClickOn(snapshot);
    SnapshotPreviewWidget *preview = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((preview = qobject_cast<SnapshotPreviewWidget *>(cell->GetOsdPanel()->GetSnapshotPreview())) &&
                                 preview->isVisible(),
                             5000);
    // The user's preview duration (choice 3 by default: 15 s) hides it without a click.
    QVERIFY(preview->GetTimer()->isActive());
    QCOMPARE(preview->GetTimer()->interval(), 15000);
    QMetaObject::invokeMethod(preview->GetTimer(), "timeout", Qt::DirectConnection);
    QTRY_VERIFY(!cell->GetOsdPanel()->GetSnapshotPreview());
}

void TestLiveviewPointerXvfb::streamLabelSaysWhatPlays()
{
    LiveviewWidget *window = Open(12);
    QVERIFY(window);
    BorvBaseView *cell = window->GetViews().value(0);
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), kWaitMs);
    ClickAt(window->GetStmPanel(), QPoint(40, 12));  // opens the stream panel
    // Camera 2's profile says otherwise; its stream brings 320 x 180 pictures at 25 a second.
    const StreamProfile profile = cell->GetPlayer()->GetCurStreamProfile();
    QVERIFY(profile.fps != 25 || profile.width != 320);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetStmPrflLabel()->GetCompleteText(), QStringLiteral("320x180 (25FPS)"),
                              kWaitMs);
}

void TestLiveviewPointerXvfb::manualRecordingWindow()
{
    LiveviewWidget *window = Open(12);
    QVERIFY(window);
    BorvBaseView *cell = window->GetViews().value(0);
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), kWaitMs);
    MoveTo(cell, cell->rect().center());
    BorvOsdButton *record = cell->GetOsdPanel()->GetBtnPanel()->GetButton(OSD_BTN_MANUAL_REC);
    QVERIFY(record);
    QTRY_VERIFY_WITH_TIMEOUT(record->isVisible(), 5000);
    ClickOn(record);
    QPointer<ManualRecWin> win;
    QTRY_VERIFY_WITH_TIMEOUT(
        (win = cell->GetOsdPanel()->GetOsdActionHelper()->GetManualRecWin()) && win->isVisible(), kWaitMs);
    QVERIFY(record->isChecked());
    // An illegal length: the whole warning can be read.
    BorvLineEdit *minutes = win->findChild<BorvLineEdit *>();
    QVERIFY(minutes);
    minutes->setText(QStringLiteral("0"));
    ClickOn(win->GetButton(BOTTOM_BTN_OK));
    BorvElideLabel *status = win->GetWarning()->GetTextLabel();
    const QString warning = QStringLiteral("Some of your settings are invalid. Please enter them again.");
    QTRY_COMPARE(status->GetCompleteText(), warning);
    QVERIFY(status->isVisible());
    // Shown whole (not elided) and not clipped by the window.
    QCOMPARE(status->text(), warning);
    const QRect inWindow(status->mapTo(win.data(), QPoint(0, 0)), status->size());
    QVERIFY(win->rect().contains(inWindow));
    QVERIFY(status->heightForWidth(status->width()) <= status->height());
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QVERIFY(win->grab().save(folder + QStringLiteral("/manual-recording-warning-x%1.png").arg(scale)));
    }
    // Cancel stops the recording: the button follows, and the next click starts one again.
    Json::Value last;
    const int before = Calls("BORV.Vantory.ExternalRecording", "Record");
    ClickOn(win->GetButton(BOTTOM_BTN_CANCEL));
    QTRY_VERIFY(!win);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.ExternalRecording", "Record", &last), before + 1, kWaitMs);
    QCOMPARE(QString::fromStdString(last["action"].asString()), QStringLiteral("stop"));
    QTRY_VERIFY_WITH_TIMEOUT(!record->isChecked(), kWaitMs);
    MoveTo(cell, cell->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(record->isVisible(), 5000);
    ClickOn(record);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.ExternalRecording", "Record", &last), before + 2, kWaitMs);
    QCOMPARE(QString::fromStdString(last["action"].asString()), QStringLiteral("start"));
    QTRY_VERIFY_WITH_TIMEOUT(
        (win = cell->GetOsdPanel()->GetOsdActionHelper()->GetManualRecWin()) && win->isVisible(), kWaitMs);
    ClickOn(win->GetButton(BOTTOM_BTN_CANCEL));
    QTRY_VERIFY(!win);
}

void TestLiveviewPointerXvfb::combosOpenOnAClickUnderLoad()
{
    LiveviewWidget *window = Open(12);
    QVERIFY(window);
    BorvBaseView *cell = window->GetViews().value(0);
    QTRY_VERIFY_WITH_TIMEOUT(!cell->GetPlayer()->IsMasked(), kWaitMs);
    BorvPanel *stream = window->GetStmPanel();
    if (stream->IsCollapsed()) {
        ClickAt(stream, QPoint(40, 12));
        QTRY_VERIFY(!stream->IsCollapsed());
    }
    // A click whose release the client handles late (its GUI thread was busy meanwhile).
    auto busyClick = [](QWidget *target, const QPoint &at) {
        MovePointerTo(target->mapToGlobal(at), target);
        KeepApartFromLastPress(target->mapToGlobal(at));
        const int releases = Pointer().releases;
        XvfbDisplay::SetButton(1, true);
        QTimer::singleShot(0, [] {
            XvfbDisplay::SetButton(1, false);
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < 700) {
            }
        });
        if (!QTest::qWaitFor([releases] { return Pointer().releases > releases; }, 5000)) {
            qWarning("the late release did not arrive");
        }
    };
    BorvComboBox *types = window->GetStmTypeCmb();
    QTRY_VERIFY_WITH_TIMEOUT(types->isEnabled() && types->isVisible(), kWaitMs);
    QTRY_VERIFY(PanelsAtRest(window));  // the panel's opening slide
    busyClick(types, types->rect().center());
    QVERIFY(types->view()->isVisible());
    QCOMPARE(types->currentIndex(), 0);
    XvfbDisplay::PressKey("Escape");
    QTRY_VERIFY(!types->view()->isVisible());

    // The layout selector opens from its text too, and from a late click.
    BorvPanel *layouts = window->GetLayoutPanel();
    if (layouts->IsCollapsed()) {
        ClickAt(layouts, QPoint(40, 12));
        QTRY_VERIFY(!layouts->IsCollapsed());
        QTRY_VERIFY(PanelsAtRest(window));
    }
    BorvEditableTreeComboBox *combo = window->GetLayoutCmb();
    TreeComboBoxListWidget *list = combo->GetListWidget();
    ClickAt(combo, QPoint(40, combo->height() / 2));
    QTRY_VERIFY(list->isVisible());
    ClickAt(combo, QPoint(40, combo->height() / 2));
    QTRY_VERIFY(!list->isVisible());
    busyClick(combo, QPoint(40, combo->height() / 2));
    QVERIFY(list->isVisible());
    ClickAt(combo, QPoint(40, combo->height() / 2));
    QTRY_VERIFY(!list->isVisible());

    // Typed text is a search: it replaces the shown name and never joins it.
    const QString name = combo->GetLineEdit()->text();
    ClickAt(combo, QPoint(60, combo->height() / 2));
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(combo->GetLineEdit()->selectedText(), name);
    XvfbDisplay::PressKey("s");
    XvfbDisplay::PressKey("i");
    XvfbDisplay::PressKey("x");
    QTRY_COMPARE(combo->GetLineEdit()->text(), QStringLiteral("six"));
    QTRY_COMPARE(combo->GetVisiableItemCount(), 2);  // "Sixteen" and "Mixed sixteen"
    // The typed keys are no shortcuts of the window (its main window hands every key release to
    // the app in front too): the "i" of the search leaves the information bars as they were.
    const bool info = window->GetShowInfoBtn()->isChecked();
    window->KeyPress(Qt::Key_I);
    QCOMPARE(window->GetShowInfoBtn()->isChecked(), info);
    XvfbDisplay::PressKey("Escape");
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->GetLineEdit()->text(), name);
    window->KeyPress(Qt::Key_I);
    QCOMPARE(window->GetShowInfoBtn()->isChecked(), !info);
    window->KeyPress(Qt::Key_I);

    // Its separator is a thin line, not a bar.
    ClickAt(combo, QPoint(60, combo->height() / 2));
    QTRY_VERIFY(list->isVisible());
    QWidget *separator = list->itemWidget(list->item(1));
    QVERIFY(separator);
    const QImage rows = separator->grab().toImage();
    int lineRows = 0;
    for (int y = 0; y < rows.height(); ++y) {
        lineRows += QColor(rows.pixel(rows.width() / 2, y)) == QColor(0xD4, 0xD4, 0xD4) ? 1 : 0;
    }
    QCOMPARE(lineRows, qRound(separator->devicePixelRatioF()));
    XvfbDisplay::PressKey("Escape");
}

static int RunLiveviewPointerXvfb(int argc, char **argv)
{
    // A screen as large as the window needs at the scale the run asks for (QT_SCALE_FACTOR).
    const int scale = qMax(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
    XvfbDisplay display;
    if (!display.Start(QSize(1280, 800) * scale)) {
        std::fprintf(stderr, "tst_LiveviewPointerXvfb: Xvfb could not be started\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestLiveviewPointerXvfb test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunLiveviewPointerXvfb)

#include "tst_LiveviewPointerXvfb.moc"
