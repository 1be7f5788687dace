// The input processors of a player's on-screen display on a real player without a stream: the
// optical zoom's wheel pause and wait cursor, the digital zoom's reset button, ratio image, pan
// and control right, the drag-zoom rectangle (aspect ratio, edge clamp, a click without a
// rectangle), the PTZ processor's sectors, throttle and delayed clicks, the absolute position's
// mapping through the crop rectangle, the events other than the mouse's that the holder of the
// right is handed, and the panel's own indicators (loading icon, strip kept for two-way audio,
// snapshot preview room). Timers are fired by the test, never waited for.

#include <QtTest>

#include <QLabel>
#include <QMovie>
#include <QWheelEvent>

#include <memory>

#include "player/BorvPlayer.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/BorvOsdUtils.h"
#include "player/osd/PlayerOsdVideoLabel.h"
#include "player/osd/processor/BorvOsdAbsPosProcessor.h"
#include "player/osd/processor/BorvOsdDefaultProcessor.h"
#include "player/osd/processor/BorvOsdDigitalZoomProcessor.h"
#include "player/osd/processor/BorvOsdDragZoomProcessor.h"
#include "player/osd/processor/BorvOsdOpticalZoomProcessor.h"
#include "player/osd/processor/BorvOsdPtzProcessor.h"
#include "skin/Skin.h"
#include "tests/player/osd/OsdTestPlayer.h"

Q_DECLARE_METATYPE(LMX_PTZ_TYPE)

namespace {
sMediaInfo PtzCamera(int directions, int continuous)
{
    sMediaInfo info;
    info.videoType = VIDEO_TYPE_H264;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.cameraId = 2;
    info.ptzCap = PTZ_CAP_PAN | PTZ_CAP_TILT | PTZ_CAP_ZOOM | PTZ_CAP_ABS_POS;
    info.ptzDirection = directions;
    info.ptzContinuous = continuous;
    info.name = QStringLiteral("Parking Lot");
    return info;
}

// A shown, focused player of the camera in a view of the type.
struct Cell
{
    Cell(VIEW_TYPE type, const sMediaInfo &info, QSize size = QSize(800, 450))
        : cell(type, info, size), panel(cell.panel)
    {
        panel->SetFocus(true, true);
    }
    OsdTestPlayer cell;
    BorvOsdPanel *panel;
};

// Runs what a timer runs when it expires; false when it was not running.
bool Fire(QTimer *timer)
{
    if (!timer->isActive()) {
        return false;
    }
    if (timer->isSingleShot()) {
        timer->stop();
    }
    return QMetaObject::invokeMethod(timer, "timeout");
}

void Mouse(BorvOsdProcessorBase *processor, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(pos), button,
                      type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button,
                      Qt::NoModifier);
    processor->HandleEvent(&event);
}

void Wheel(QWidget *target, int delta)
{
    QWheelEvent wheel(QPointF(10, 10), QPointF(target->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

QList<QPair<int, bool>> Requests(const QSignalSpy &spy)
{
    QList<QPair<int, bool>> out;
    for (const QList<QVariant> &args : spy) {
        out.append(qMakePair(args.at(0).value<LMX_PTZ_TYPE>() + 0, args.at(1).toBool()));
    }
    return out;
}

typedef QList<QPair<int, bool>> RequestList;
}  // namespace

Q_DECLARE_METATYPE(RequestList)

class TestOsdProcessors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<LMX_PTZ_TYPE>("LMX_PTZ_TYPE");
        QVERIFY(InitOsdTestEnv());
    }
    void cleanupTestCase() { FreeOsdTestEnv(); }

    // One notch is one short zoom move, then a second of pause; a smaller step only ends the
    // wheel chain. The wait cursor stays until the request is answered.
    void opticalZoomWheel_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("moves");
        QTest::addColumn<bool>("zoomIn");
        QTest::newRow("one notch forward") << QList<int>{120} << 1 << true;
        QTest::newRow("one notch back") << QList<int>{-120} << 1 << false;
        QTest::newRow("less than a notch") << QList<int>{119} << 0 << true;
        QTest::newRow("two notches within the pause") << QList<int>{120, 240} << 1 << true;
    }
    void opticalZoomWheel()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(int, moves);
        QFETCH(bool, zoomIn);
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(8, 7));
        BorvOsdPanel *panel = live.panel;
        BorvOsdOpticalZoomProcessor *optical = panel->GetOpticalZoom();
        QVERIFY(optical->IsEnabled());
        QSignalSpy zoom(optical, &BorvOsdOpticalZoomProcessor::SigZoom);
        QSignalSpy digital(panel->GetDigitalZoom(), &BorvOsdDigitalZoomProcessor::SigZoomRequest);
        for (int delta : deltas) {
            Wheel(panel->GetControlPanel(), delta);
        }
        QCOMPARE(zoom.count(), 2 * moves);
        // The optical zoom took the wheel either way: the digital zoom never saw it.
        QCOMPARE(digital.count(), 0);
        if (moves == 0) {
            QVERIFY(!panel->IsWaitingForZoom());
            return;
        }
        QCOMPARE(zoom.at(0), (QList<QVariant>{zoomIn, true}));
        QCOMPARE(zoom.at(1), (QList<QVariant>{zoomIn, false}));
        QVERIFY(optical->GetZoomTimer()->isActive());
        QCOMPARE(optical->GetZoomTimer()->interval(), 1000);
        QVERIFY(panel->IsWaitingForZoom());
        QCOMPARE(panel->GetControlPanelCursorType(), CURSOR_WAIT);
        // Every cursor change shows the wait cursor until the answer.
        panel->SetControlPanelCursor(CURSOR_OPEN_HAND);
        QCOMPARE(panel->GetControlPanelCursorType(), CURSOR_WAIT);
        emit panel->GetPtzControl()->SigSendZoomReqDone();
        QVERIFY(!panel->IsWaitingForZoom());
        QVERIFY(panel->GetControlPanelCursorType() != CURSOR_WAIT);
        // After the pause the next notch zooms again.
        QVERIFY(Fire(optical->GetZoomTimer()));
        Wheel(panel->GetControlPanel(), 120);
        QCOMPARE(zoom.count(), 2 * moves + 2);
    }

    void joystickZoomHoldsUntilStop()
    {
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(8, 7));
        BorvOsdOpticalZoomProcessor *optical = live.panel->GetOpticalZoom();
        QSignalSpy zoom(optical, &BorvOsdOpticalZoomProcessor::SigZoom);
        optical->ZoomJoystick(true, true);
        optical->ZoomJoystick(true, true);
        optical->ZoomJoystick(true, false);
        optical->ZoomJoystick(true, false);
        QCOMPARE(zoom.count(), 2);
        QCOMPARE(zoom.at(0).at(1).toBool(), true);
        QCOMPARE(zoom.at(1).at(1).toBool(), false);
        QVERIFY(!live.panel->IsWaitingForZoom());
    }

    // Zooming in shows the reset button with the ratio image of the level and gives the digital
    // zoom the right, so that dragging pans; back at level 4 everything returns.
    void digitalZoomResetAndPan()
    {
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(0, 0));
        BorvOsdPanel *panel = live.panel;
        BorvPlayer *player = live.cell.player;
        BorvOsdDigitalZoomProcessor *digital = panel->GetDigitalZoom();
        QVERIFY(!panel->IsDigitalZoomed());
        player->SlotDigitalZoom(true);
        QCOMPARE(player->GetZoomLevel(), 5);
        QVERIFY(panel->IsDigitalZoomed());
        QVERIFY(!panel->GetZoomRatioLabel()->isHidden());
        QCOMPARE(panel->GetControlRightHolder(), digital);
        QCOMPARE(panel->GetControlPanelCursorType(), CURSOR_OPEN_HAND);

        QSignalSpy moved(digital, &BorvOsdDigitalZoomProcessor::SigMoveZoomRect);
        QSignalSpy hidden(panel, &BorvOsdPanel::SigHideOsdBtnPanel);
        Mouse(digital, QEvent::MouseButtonPress, QPoint(100, 100));
        QCOMPARE(panel->GetControlPanelCursorType(), CURSOR_CLOSED_HAND);
        Mouse(digital, QEvent::MouseMove, QPoint(130, 90));
        Mouse(digital, QEvent::MouseMove, QPoint(140, 90));
        QCOMPARE(moved.count(), 2);
        // Dragging right moves the window left.
        QCOMPARE(moved.at(0).at(0).toPoint(), QPoint(-30, 10));
        QCOMPARE(moved.at(1).at(0).toPoint(), QPoint(-10, 0));
        QVERIFY(hidden.count() >= 1);
        Mouse(digital, QEvent::MouseButtonRelease, QPoint(140, 90));
        Mouse(digital, QEvent::MouseMove, QPoint(150, 90));
        QCOMPARE(moved.count(), 2);
        QCOMPARE(panel->GetControlPanelCursorType(), CURSOR_OPEN_HAND);

        player->SlotResetZoom();
        QCOMPARE(player->GetZoomLevel(), 4);
        QVERIFY(!panel->IsDigitalZoomed());
        QVERIFY(panel->GetZoomRatioLabel()->isHidden());
        QVERIFY(panel->GetControlRightHolder() != digital);
        QCOMPARE(panel->GetProcessorList().last(), static_cast<BorvOsdProcessorBase *>(digital));
    }

    void digitalZoomJoystickPansFromTheCentre()
    {
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(0, 0));
        BorvOsdDigitalZoomProcessor *digital = live.panel->GetDigitalZoom();
        QSignalSpy moved(digital, &BorvOsdDigitalZoomProcessor::SigMoveZoomRect);
        digital->JoystickMoveRequest(QPoint(5, -3));
        digital->JoystickMoveRequest(QPoint(5, -3));
        QCOMPARE(moved.count(), 2);
        QCOMPARE(moved.at(0).at(0).toPoint(), QPoint(-5, 3));
        QCOMPARE(moved.at(1).at(0).toPoint(), QPoint(-5, 3));
        QCOMPARE(digital->GetLastDragPoint(), QPoint(399 + 10, 224 - 6));
        digital->JoystickMoveRequest(QPoint(0, 0));
        QCOMPARE(digital->GetLastDragPoint(), QPoint(-1, -1));
        digital->JoystickMoveRequest(QPoint(1, 1));
        QCOMPARE(digital->GetLastDragPoint(), QPoint(400, 225));
    }

    // The image of each level: tenths of the zoom factor, in the item size's folder.
    void zoomRatioImage_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("number");
        QTest::newRow("unzoomed") << 4 << "010";
        QTest::newRow("level 5, factor 1.25 rounded up") << 5 << "013";
        QTest::newRow("level 6") << 6 << "015";
        QTest::newRow("level 8") << 8 << "020";
        QTest::newRow("deepest") << 64 << "160";
    }
    void zoomRatioImage()
    {
        QFETCH(int, level);
        QFETCH(QString, number);
        for (QSize size : {QSize(800, 450), QSize(400, 200)}) {
            Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(0, 0), size);
            BorvOsdPanel *panel = live.panel;
            const QString folder =
                GetSkinInstance()->GetPath(SKIN_MODULE::BORV_OSD_BUTTON, SKIN_BORV_OSD_BUTTON::BTN_FOLDER);
            const QString path = folder + BorvOsdPanel::GetItemSizeString(panel->GetItemSize()) +
                                 QStringLiteral("/zoom_in_ratio/icon_zoom_number_") + number + QStringLiteral(".png");
            const QPixmap expected(path);
            QVERIFY2(!expected.isNull(), qPrintable(path));
            BorvOsdVideoAnalysisPanel *analytics = panel->GetVAPanel();
            QVERIFY(analytics);
            analytics->UpdateVibilityByShow(true);
            panel->UpdateZoomInRatio(level);
            const QPixmap shown = panel->GetZoomRatioLabel()->pixmap() ? *panel->GetZoomRatioLabel()->pixmap() : QPixmap();
            QCOMPARE(shown.toImage(), expected.toImage());
            QCOMPARE(panel->GetZoomRatioLabel()->size(), BorvOsdUtils::GetZoomInRatioLabelSize(panel->GetItemSize()));
            // The analytics shapes hide while the picture is zoomed in and come back unzoomed.
            QCOMPARE(analytics->isVisibleTo(panel), level == 4);
            panel->UpdateZoomInRatio(4);
            QVERIFY(analytics->isVisibleTo(panel));
        }
    }

    void scaleRatio_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("ratio");
        QTest::newRow("below") << 2 << 1.0;
        QTest::newRow("unzoomed") << 4 << 1.0;
        QTest::newRow("one step") << 5 << 1.25;
        QTest::newRow("double") << 8 << 2.0;
        QTest::newRow("deepest") << 64 << 16.0;
    }
    void scaleRatio()
    {
        QFETCH(int, level);
        QFETCH(double, ratio);
        QCOMPARE(BorvOsdPanel::GetScaleRatio(level), ratio);
    }

    // The rectangle keeps the panel's aspect ratio, reaches at least to the cursor and stops at
    // the panel's edge along its own diagonal.
    void dragZoomRect_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("wide drag keeps x") << QPoint(400, 225) << QPoint(500, 250) << QRect(400, 225, 101, 57);
        QTest::newRow("tall drag up-left keeps y") << QPoint(400, 225) << QPoint(300, 100)
                                                   << QRect(QPoint(178, 100), QPoint(400, 225));
        QTest::newRow("beyond the right edge") << QPoint(400, 225) << QPoint(900, 225)
                                               << QRect(QPoint(400, 225), QPoint(798, 449));
        QTest::newRow("beyond the top-left corner") << QPoint(100, 100) << QPoint(-50, -80)
                                                    << QRect(QPoint(0, 44), QPoint(100, 100));
        QTest::newRow("a click") << QPoint(10, 20) << QPoint(10, 20) << QRect(10, 20, 1, 1);
    }
    void dragZoomRect()
    {
        QFETCH(QPoint, start);
        QFETCH(QPoint, point);
        QFETCH(QRect, rect);
        const QRect got = BorvOsdDragZoomProcessor::ZoomRect(start, point, 800, 450);
        QCOMPARE(got, rect);
        QVERIFY(QRect(0, 0, 800, 450).contains(got));
        if (got.width() > 20) {
            QVERIFY(qAbs(double(got.width()) / got.height() - 800.0 / 450.0) < 0.02);
        }
    }

    void dragZoomFiresOnceAndUnchecks()
    {
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(0, 0));
        BorvOsdPanel *panel = live.panel;
        BorvOsdDragZoomProcessor *drag = panel->GetDragZoomProcessor();
        QSignalSpy zoom(drag, &BorvOsdDragZoomProcessor::SigDragZoom);
        QSignalSpy uncheck(drag, &BorvOsdDragZoomProcessor::SigUncheckDragZoom);

        // A press and release at one point: no rectangle, but the button is unchecked.
        panel->SetBtnChecked(OSD_BTN_DRAG_ZOOM, true, false);
        QCOMPARE(panel->GetControlRightHolder(), drag);
        QCOMPARE(panel->GetControlPanelCursorType(), CURSOR_CROSS_WHITE);
        Mouse(drag, QEvent::MouseButtonPress, QPoint(50, 50));
        QCOMPARE(panel->GetControlPanelCursorType(), CURSOR_CROSS_WHITE_PRESSED);
        Mouse(drag, QEvent::MouseMove, QPoint(50, 50));
        Mouse(drag, QEvent::MouseButtonRelease, QPoint(50, 50));
        QCOMPARE(zoom.count(), 0);
        QCOMPARE(uncheck.count(), 1);
        QVERIFY(!panel->IsBtnChecked(OSD_BTN_DRAG_ZOOM));
        QVERIFY(panel->GetControlRightHolder() != drag);

        // A drawn rectangle zooms the player into it.
        panel->SetBtnChecked(OSD_BTN_DRAG_ZOOM, true, false);
        Mouse(drag, QEvent::MouseButtonPress, QPoint(400, 225));
        Mouse(drag, QEvent::MouseMove, QPoint(500, 250));
        QVERIFY(drag->GetRectWidget()->isVisible());
        QCOMPARE(drag->GetRectWidget()->geometry(), QRect(400, 225, 101, 57));
        Mouse(drag, QEvent::MouseButtonRelease, QPoint(500, 250));
        QCOMPARE(zoom.count(), 1);
        QCOMPARE(zoom.at(0).at(0).toRect(), QRect(400, 225, 101, 57));
        QVERIFY(drag->GetRectWidget()->isHidden());
        QCOMPARE(uncheck.count(), 2);
        QCOMPARE(live.cell.player->GetZoomLevel(), 31);
    }

    // Sectors of an 8-direction camera around the centre of the 800 x 450 panel, and the
    // cursor of each; the exact centre has none.
    void ptzSectors_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("sector");
        QTest::newRow("right") << QPoint(700, 225) << 0;
        QTest::newRow("up") << QPoint(400, 25) << 8;
        QTest::newRow("left") << QPoint(100, 225) << 16;
        QTest::newRow("down") << QPoint(400, 425) << 24;
        QTest::newRow("centre") << QPoint(400, 225) << -1;
    }
    void ptzSectors()
    {
        QFETCH(QPoint, point);
        QFETCH(int, sector);
        Cell preview(VIEW_TYPE_PREVIEW, PtzCamera(8, 3));
        BorvOsdPanel *panel = preview.panel;
        BorvOsdPtzProcessor *ptz = panel->GetPtzProcessor();
        QCOMPARE(panel->GetControlRightHolder(), ptz);
        QSignalSpy requests(ptz, &BorvOsdPtzProcessor::SigPtzRequest);
        Mouse(ptz, QEvent::MouseMove, QPoint(700, 300));  // somewhere else first
        Mouse(ptz, QEvent::MouseMove, point);
        QCOMPARE(int(ptz->GetCurrentDirection()), sector);
        QCOMPARE(int(panel->GetControlPanelCursorType()), sector < 0 ? int(CURSOR_ARROW) : 8 + sector);
        Mouse(ptz, QEvent::MouseButtonPress, point);
        QCOMPARE(int(panel->GetControlPanelCursorType()), sector < 0 ? int(CURSOR_ARROW) : 40 + sector);
        Mouse(ptz, QEvent::MouseButtonRelease, point);
        QCOMPARE(Requests(requests), (RequestList{{sector, true}, {sector, false}}));
    }

    // Moving the pressed cursor through three sectors within the pause sends one start; the
    // pause's end sends the last sector when the camera moves continuously in it.
    void ptzThrottle_data()
    {
        QTest::addColumn<int>("continuous");
        QTest::addColumn<RequestList>("expected");
        QTest::newRow("continuous") << 3 << RequestList{{0, true}, {16, true}, {16, false}};
        QTest::newRow("steps only") << 0 << RequestList{{0, true}, {16, false}};
    }
    void ptzThrottle()
    {
        QFETCH(int, continuous);
        QFETCH(RequestList, expected);
        Cell preview(VIEW_TYPE_PREVIEW, PtzCamera(8, continuous));
        BorvOsdPtzProcessor *ptz = preview.panel->GetPtzProcessor();
        QSignalSpy requests(ptz, &BorvOsdPtzProcessor::SigPtzRequest);
        Mouse(ptz, QEvent::MouseMove, QPoint(700, 225));
        Mouse(ptz, QEvent::MouseButtonPress, QPoint(700, 225));
        Mouse(ptz, QEvent::MouseMove, QPoint(400, 25));
        Mouse(ptz, QEvent::MouseMove, QPoint(100, 225));
        QCOMPARE(requests.count(), 1);
        QVERIFY(Fire(ptz->GetNewDirTimer()));
        Mouse(ptz, QEvent::MouseButtonRelease, QPoint(100, 225));
        QCOMPARE(Requests(requests), expected);
    }

    // In live views a click waits 200 ms, and a double-click drops its first click; elsewhere
    // everything acts at once and a double-click is a press.
    void ptzDelayedClicks()
    {
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(8, 3));
        BorvOsdPtzProcessor *ptz = live.panel->GetPtzProcessor();
        QSignalSpy requests(ptz, &BorvOsdPtzProcessor::SigPtzRequest);
        QSignalSpy autoPan(ptz, &BorvOsdPtzProcessor::SigAutoPanRequest);
        const QPoint right(700, 225);
        Mouse(ptz, QEvent::MouseMove, right);
        // A quick click: nothing at once; press and release follow the delay, in order.
        Mouse(ptz, QEvent::MouseButtonPress, right);
        Mouse(ptz, QEvent::MouseButtonRelease, right);
        QCOMPARE(requests.count(), 0);
        QCOMPARE(ptz->GetPressTimer()->interval(), 200);
        QVERIFY(Fire(ptz->GetPressTimer()));
        QVERIFY(Fire(ptz->GetReleaseTimer()));
        QCOMPARE(Requests(requests), (RequestList{{0, true}, {0, false}}));
        QCOMPARE(autoPan.count(), 1);
        QCOMPARE(autoPan.at(0).at(0).toBool(), false);
        ptz->GetNewDirTimer()->stop();

        // A double-click: its first click never moves; the final release stops at once.
        requests.clear();
        Mouse(ptz, QEvent::MouseButtonPress, right);
        Mouse(ptz, QEvent::MouseButtonRelease, right);
        Mouse(ptz, QEvent::MouseButtonDblClick, right);
        QVERIFY(!ptz->GetPressTimer()->isActive());
        QVERIFY(!ptz->GetReleaseTimer()->isActive());
        Mouse(ptz, QEvent::MouseButtonRelease, right);
        QCOMPARE(Requests(requests), (RequestList{{0, false}}));

        // A release whose press went elsewhere (the click that focused the cell) stops nothing.
        requests.clear();
        autoPan.clear();
        Mouse(ptz, QEvent::MouseButtonRelease, right);
        QVERIFY(!ptz->GetReleaseTimer()->isActive());
        QCOMPARE(requests.count(), 0);
        QCOMPARE(autoPan.count(), 0);

        Cell preview(VIEW_TYPE_PREVIEW, PtzCamera(8, 3));
        BorvOsdPtzProcessor *direct = preview.panel->GetPtzProcessor();
        QSignalSpy directRequests(direct, &BorvOsdPtzProcessor::SigPtzRequest);
        Mouse(direct, QEvent::MouseMove, right);
        Mouse(direct, QEvent::MouseButtonDblClick, right);
        QCOMPARE(Requests(directRequests), (RequestList{{0, true}}));
        QVERIFY(!direct->GetPressTimer()->isActive());
    }

    // A camera without direction control shows the arrow and asks for no direction; a release
    // over the centre stops the move that runs.
    void ptzWithoutSector()
    {
        Cell preview(VIEW_TYPE_PREVIEW, PtzCamera(0, 3));
        BorvOsdPtzProcessor *ptz = preview.panel->GetPtzProcessor();
        QSignalSpy requests(ptz, &BorvOsdPtzProcessor::SigPtzRequest);
        Mouse(ptz, QEvent::MouseMove, QPoint(700, 225));
        QCOMPARE(int(ptz->GetCurrentDirection()), -1);
        QCOMPARE(preview.panel->GetControlPanelCursorType(), CURSOR_ARROW);
        Mouse(ptz, QEvent::MouseButtonPress, QPoint(700, 225));
        Mouse(ptz, QEvent::MouseButtonRelease, QPoint(700, 225));
        QCOMPARE(Requests(requests), (RequestList{{-1, true}, {-1, false}}));

        Cell moving(VIEW_TYPE_PREVIEW, PtzCamera(8, 3));
        BorvOsdPtzProcessor *ptz8 = moving.panel->GetPtzProcessor();
        QSignalSpy movingRequests(ptz8, &BorvOsdPtzProcessor::SigPtzRequest);
        Mouse(ptz8, QEvent::MouseMove, QPoint(700, 225));
        Mouse(ptz8, QEvent::MouseButtonPress, QPoint(700, 225));
        Mouse(ptz8, QEvent::MouseMove, QPoint(400, 225));
        Mouse(ptz8, QEvent::MouseButtonRelease, QPoint(400, 225));
        QCOMPARE(Requests(movingRequests), (RequestList{{0, true}, {0, false}}));
    }

    // Panel points in the 640 x 480 frame through the crop rectangle (picture units 0..4095):
    // unzoomed as point x 640 / width, zoomed and panned at the place shown.
    void absMapping_data()
    {
        QTest::addColumn<QRect>("crop");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("mapped");
        const QRect whole(QPoint(0, 0), QPoint(4095, 4095));
        const QRect centred(QPoint(1024, 1024), QPoint(3071, 3071));
        const QRect topLeft(QPoint(0, 0), QPoint(2047, 2047));
        const QRect bottomRight(QPoint(2048, 2048), QPoint(4095, 4095));
        QTest::newRow("unzoomed, top right") << whole << QPoint(99, 0) << QPoint(633, 0);
        QTest::newRow("unzoomed, centre") << whole << QPoint(49, 49) << QPoint(313, 235);
        QTest::newRow("unzoomed, bottom left") << whole << QPoint(0, 99) << QPoint(0, 475);
        QTest::newRow("x2 centred, top left") << centred << QPoint(0, 0) << QPoint(160, 120);
        QTest::newRow("x2 centred, bottom right") << centred << QPoint(99, 99) << QPoint(476, 357);
        QTest::newRow("x2 panned top-left, top left") << topLeft << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("x2 panned bottom-right, top left") << bottomRight << QPoint(0, 0) << QPoint(320, 240);
        QTest::newRow("x2 panned bottom-right, bottom right") << bottomRight << QPoint(99, 99) << QPoint(636, 477);
    }
    void absMapping()
    {
        QFETCH(QRect, crop);
        QFETCH(QPoint, point);
        QFETCH(QPoint, mapped);
        QCOMPARE(BorvOsdAbsPosProcessor::MapThroughCrop(point, QSize(100, 100), crop), mapped);
    }

    // The player's own zoom and pan reach the mapping.
    void absMappingFollowsThePlayer()
    {
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(8, 3));
        BorvPlayer *player = live.cell.player;
        BorvOsdAbsPosProcessor *abs = live.panel->GetAbsPosProcessor();
        QCOMPARE(abs->MapPoint(QPoint(0, 0)), QPoint(0, 0));
        for (int i = 0; i < 4; ++i) {
            player->SlotDigitalZoom(true);
        }
        QCOMPARE(player->GetZoomLevel(), 8);
        QCOMPARE(abs->MapPoint(QPoint(0, 0)), QPoint(160, 120));
        player->SlotMoveZoomRect(QPoint(-10000, -10000));
        QCOMPARE(abs->MapPoint(QPoint(0, 0)), QPoint(0, 0));
        player->SlotMoveZoomRect(QPoint(10000, 10000));
        QCOMPARE(abs->MapPoint(QPoint(0, 0)), QPoint(320, 240));
    }

    // Checking the button takes the right blocked; in a live view the click waits, a release
    // within the wait still sends it, and a double-click drops it.
    void absClicks()
    {
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(8, 3));
        BorvOsdPanel *panel = live.panel;
        BorvOsdAbsPosProcessor *abs = panel->GetAbsPosProcessor();
        panel->SetBtnChecked(OSD_BTN_ABS_POS, true, false);
        QCOMPARE(panel->GetControlRightHolder(), abs);
        QCOMPARE(panel->GetControlPanelCursorType(), CURSOR_PTZ_ABSOLUTE);
        QSignalSpy requests(abs, &BorvOsdAbsPosProcessor::SigAbsRequest);
        Mouse(abs, QEvent::MouseButtonPress, QPoint(0, 0));
        QCOMPARE(panel->GetControlPanelCursorType(), CURSOR_PTZ_ABSOLUTE_PRESSED);
        QVERIFY(abs->GetRepeatTimer()->isActive());
        Mouse(abs, QEvent::MouseButtonRelease, QPoint(0, 0));
        QVERIFY(!abs->GetRepeatTimer()->isActive());
        QCOMPARE(requests.count(), 0);
        QVERIFY(Fire(abs->GetPressTimer()));
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).toPoint(), QPoint(0, 0));

        Mouse(abs, QEvent::MouseButtonPress, QPoint(400, 225));
        Mouse(abs, QEvent::MouseButtonRelease, QPoint(400, 225));
        Mouse(abs, QEvent::MouseButtonDblClick, QPoint(400, 225));
        QVERIFY(!abs->GetPressTimer()->isActive());
        QCOMPARE(requests.count(), 1);

        panel->SetBtnChecked(OSD_BTN_ABS_POS, false, false);
        QVERIFY(panel->GetControlRightHolder() != abs);
    }

    // Every event of the control panel reaches the holder of the right, most of them no mouse
    // events: the PTZ and absolute position processors read only the mouse events as such, and
    // the others move nothing (the sanitizer build ends the run at a cast to the wrong type).
    void holderTakesOtherEvents_data()
    {
        QTest::addColumn<bool>("absolute");
        QTest::addColumn<int>("type");
        for (const bool absolute : {false, true}) {
            const char *holder = absolute ? "absolute position" : "PTZ";
            for (const QEvent::Type type : {QEvent::Enter, QEvent::Leave, QEvent::HoverMove, QEvent::KeyPress}) {
                QTest::addRow("%s, event %d", holder, int(type)) << absolute << int(type);
            }
        }
    }
    void holderTakesOtherEvents()
    {
        QFETCH(bool, absolute);
        QFETCH(int, type);
        Cell preview(VIEW_TYPE_PREVIEW, PtzCamera(8, 3));
        BorvOsdPanel *panel = preview.panel;
        BorvOsdPtzProcessor *ptz = panel->GetPtzProcessor();
        BorvOsdAbsPosProcessor *abs = panel->GetAbsPosProcessor();
        if (absolute) {
            panel->SetBtnChecked(OSD_BTN_ABS_POS, true, false);
        }
        QCOMPARE(panel->GetControlRightHolder(), absolute ? static_cast<BorvOsdProcessorBase *>(abs) : ptz);
        Mouse(panel->GetControlRightHolder(), QEvent::MouseMove, QPoint(700, 225));
        const int cursor = panel->GetControlPanelCursorType();
        QSignalSpy moves(ptz, &BorvOsdPtzProcessor::SigPtzRequest);
        QSignalSpy places(abs, &BorvOsdAbsPosProcessor::SigAbsRequest);
        QWidget *control = panel->GetControlPanel();
        const QPointF at(100, 100);
        std::unique_ptr<QEvent> event;
        switch (QEvent::Type(type)) {
        case QEvent::Enter:
            event.reset(new QEnterEvent(at, at, QPointF(control->mapToGlobal(at.toPoint()))));
            break;
        case QEvent::HoverMove:
            event.reset(new QHoverEvent(QEvent::HoverMove, at, at));
            break;
        case QEvent::KeyPress:
            event.reset(new QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier));
            break;
        default:
            event.reset(new QEvent(QEvent::Type(type)));
            break;
        }
        QApplication::sendEvent(control, event.get());
        QCOMPARE(panel->GetControlRightHolder(), absolute ? static_cast<BorvOsdProcessorBase *>(abs) : ptz);
        QCOMPARE(int(panel->GetControlPanelCursorType()), cursor);
        QCOMPARE(int(ptz->GetCurrentDirection()), absolute ? -1 : 0);
        QVERIFY(!ptz->IsPressed());
        QCOMPARE(moves.count(), 0);
        QCOMPARE(places.count(), 0);
        QVERIFY(!abs->GetPressTimer()->isActive());
    }

    void loadingIconCentred()
    {
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(0, 0));
        BorvOsdPanel *panel = live.panel;
        QLabel *icon = panel->GetLoadingIcon();
        panel->SetLoadingIconVisible(true);
        QVERIFY(!panel->IsLoadingIconHidden());
        QCOMPARE(icon->movie()->state(), QMovie::Running);
        QCOMPARE(icon->size(), BorvOsdUtils::GetIconLoadingSize(panel->GetItemSize()));
        QCOMPARE(icon->pos(), QPoint(799 / 2 - (icon->width() - 1) / 2, 449 / 2 - (icon->height() - 1) / 2));
        live.cell.Show(QSize(400, 200));
        QCOMPARE(icon->pos(), QPoint(399 / 2 - (icon->width() - 1) / 2, 199 / 2 - (icon->height() - 1) / 2));
        QCOMPARE(icon->size(), BorvOsdUtils::GetIconLoadingSize(OSD_ITEM_SIZE_A));
        QCOMPARE(icon->movie()->state(), QMovie::Running);
        panel->SetLoadingIconVisible(false);
        QVERIFY(panel->IsLoadingIconHidden());
        QVERIFY(icon->movie()->state() != QMovie::Running);
    }

    // A preview too big for the free area hides instead of covering the bar; a preview the
    // user hid stays hidden through a resize.
    void snapshotPreviewRoom()
    {
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(0, 0));
        BorvOsdPanel *panel = live.panel;
        QImage image(64, 36, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        panel->SetSnapshotImage(image, 0);
        BorvSnapshotPreview *preview = panel->GetSnapshotPreview();
        QVERIFY(preview && !preview->isHidden());
        const QSize medium =
            GetSkinInstance()->GetSize(SKIN_MODULE::BORV_OSD_PANEL, SKIN_BORV_OSD_PANEL::MIN_SNAPSHOT_WIDGET_SIZE_M);
        const QSize small =
            GetSkinInstance()->GetSize(SKIN_MODULE::BORV_OSD_PANEL, SKIN_BORV_OSD_PANEL::MIN_SNAPSHOT_WIDGET_SIZE_S);
        QCOMPARE(preview->size(), medium);
        QCOMPARE(preview->pos(), QPoint(800 - 8 - medium.width(), 8));
        live.cell.Show(QSize(small.width() + 40, small.height() + 80));
        QVERIFY(!preview->isHidden());
        QCOMPARE(preview->size(), small);
        live.cell.Show(QSize(small.width(), 400));
        QVERIFY(preview->isHidden());
        live.cell.Show(QSize(800, 450));
        QVERIFY(preview->isHidden());
    }

    // With two-way audio on, the strip stays reserved even while the bar is off.
    void stripKeptForTwoWayAudio()
    {
        sMediaInfo info = PtzCamera(0, 0);
        info.audioOut = true;
        Cell live(VIEW_TYPE_LIVEVIEW, info);
        BorvOsdPanel *panel = live.panel;
        BorvOsdButton *microphone = panel->GetOsdButton(OSD_BTN_MICROPHONE);
        QVERIFY(microphone);
        panel->SetBtnVisible(OSD_BTN_MICROPHONE, true);
        const int strip = panel->GetBtnPanel()->GetPanelHeight();
        panel->SetDisabledFlag(OSD_PANEL_FLAG_ALL);
        QCOMPARE(panel->GetControlPanel()->geometry(), QRect(0, 0, 800, 450));
        microphone->setChecked(true);
        panel->UpdateControlPanelRect();
        QCOMPARE(panel->GetControlPanel()->geometry(), QRect(0, 0, 800, 450 - strip));
    }

    // The label's four lines, and when it shows: switched on, video to describe, a player that
    // is not stopped.
    void videoLabel_data()
    {
        QTest::addColumn<int>("videoType");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("H.264 playing") << int(VIDEO_TYPE_H264) << 25 << 1 << true
                                       << QStringList{"Codec: H.264", "FPS: 25", "Bit Rate: 2048 Kbps",
                                                      "Video Reso: 1920x1080"};
        QTest::newRow("H.265+ paused") << int(VIDEO_TYPE_H265_PLUS) << 10 << 2 << true
                                       << QStringList{"Codec: H.265+", "FPS: 10", "Bit Rate: 2048 Kbps",
                                                      "Video Reso: 1920x1080"};
        QTest::newRow("no frames counted: no bit rate") << int(VIDEO_TYPE_MJPEG) << 0 << 1 << true
                                                        << QStringList{"Codec: MJPEG", "FPS: 0", "Bit Rate: 0 Kbps",
                                                                       "Video Reso: 1920x1080"};
        QTest::newRow("e-map") << int(VIDEO_TYPE_EMAP_IMAGE) << 25 << 1 << false << QStringList();
        QTest::newRow("no video") << int(VIDEO_TYPE_NONE) << 25 << 1 << false << QStringList();
        QTest::newRow("stopped") << int(VIDEO_TYPE_H264) << 25 << 0 << false << QStringList();
    }
    void videoLabel()
    {
        QFETCH(int, videoType);
        QFETCH(int, frames);
        QFETCH(int, status);
        QFETCH(bool, shown);
        QFETCH(QStringList, lines);
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(0, 0));
        PlayerOsdVideoLabel *label = live.panel->GetVideoLabel();
        label->SetDataSource([=] {
            PlayerOsdVideoLabel::VideoData data;
            data.videoType = static_cast<VIDEO_TYPE>(videoType);
            data.frameCount = frames;
            data.bitRate = 2048;
            data.width = 1920;
            data.height = 1080;
            data.playerStatus = status;
            return data;
        });
        label->SlotUpdateText();
        QVERIFY(label->isHidden());  // not switched on
        label->SlotSetVisible(true);
        QCOMPARE(!label->isHidden(), shown);
        if (shown) {
            QCOMPARE(label->pos(), QPoint(4, 4));
            for (int i = 0; i < lines.size(); ++i) {
                QCOMPARE(label->GetLineText(i), lines.at(i));
            }
        }
        label->SlotSetVisible(false);
        QVERIFY(label->isHidden());
    }

    // Room: the panel at least 8 px wider and taller than the box; the analytics group panel
    // over the top-left corner sends it to the top right, once per change of the rectangle.
    void videoLabelRoomAndPlace()
    {
        Cell live(VIEW_TYPE_LIVEVIEW, PtzCamera(0, 0));
        PlayerOsdVideoLabel *label = live.panel->GetVideoLabel();
        int reads = 0;
        label->SetDataSource([&reads] {
            ++reads;
            PlayerOsdVideoLabel::VideoData data;
            data.videoType = VIDEO_TYPE_H264;
            data.frameCount = 25;
            data.bitRate = 512;
            data.width = 640;
            data.height = 360;
            data.playerStatus = 1;
            return data;
        });
        // The player's video-information command: it keeps the choice through its resizes.
        live.cell.player->SlotShowVideoLabel(true);
        QVERIFY(!label->isHidden());
        const QSize box = label->size();
        QVERIFY(box.width() > 24 && box.height() >= 96);

        label->SlotUpdatePosAccordingQVA(true, QRectF(0, 0, 100, 100));
        QCOMPARE(label->pos(), QPoint(800 - box.width() - 3, 4));
        const int before = reads;
        label->SlotUpdatePosAccordingQVA(true, QRectF(0, 0, 100, 100));
        QCOMPARE(reads, before);
        // A group panel elsewhere leaves it home; hidden, the rectangle is empty.
        label->SlotUpdatePosAccordingQVA(true, QRectF(300, 300, 100, 100));
        QCOMPARE(label->pos(), QPoint(4, 4));
        label->SlotUpdatePosAccordingQVA(true, QRectF(0, 0, 100, 100));
        label->SlotUpdatePosAccordingQVA(false, QRectF(0, 0, 100, 100));
        QCOMPARE(label->GetGroupRect(), QRectF(0, 0, 0, 0));
        QCOMPARE(label->pos(), QPoint(4, 4));

        live.cell.Show(QSize(box.width() + 8, 400));
        QCOMPARE(live.panel->width(), box.width() + 8);
        QVERIFY(!label->isHidden());
        live.cell.Show(QSize(box.width() + 7, 400));
        QCOMPARE(live.panel->width(), box.width() + 7);
        QVERIFY(label->isHidden());
    }
};

QTEST_MAIN(TestOsdProcessors)
#include "tst_OsdProcessors.moc"
