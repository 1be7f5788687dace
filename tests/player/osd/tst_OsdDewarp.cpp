// The on-screen dewarp controls of a fisheye camera. The processor of a dewarped view: drags of
// a rectilinear view per mount type, a 360-degree panorama turned by about pi over the view's
// width, no drag in a 180-degree panorama, maps awaited, wheel steps on the region or on one
// sub-region in views with view flag 8. The outline panel on the source picture: its 3 px drag
// threshold and lens limits, the pointer on the exact centre, panorama turns, wheel steps, the
// hide timer, no drag in a 180-degree panorama, and no input without area.

#include <QtTest>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

#include "player/imgproc/BorvImgDewarpParam.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/osd/BorvOsdDewarpPanel.h"
#include "player/osd/processor/BorvOsdDewarpProcessor.h"
#include "tests/player/osd/OsdTestPlayer.h"

Q_DECLARE_METATYPE(FisheyeRegionInfo)

namespace tst_OsdDewarp_ {

FisheyeParameter Lens()
{
    FisheyeParameter p;
    p.valid = true;
    p.radiusFactor = 1.0;
    p.regionLimit = 0.9;
    return p;
}

// A map of a rectangle: cell (c, r) at origin + (c, r) * step, complete.
void GiveMap(FisheyeSubregionInfo &sub, int columns, QPointF origin, float step)
{
    const int rows = sub.rect.height();
    QSharedPointer<Point2D> map(new Point2D[static_cast<size_t>(columns) * rows], [](Point2D *p) { delete[] p; });
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            map.data()[r * columns + c] = Point2D{static_cast<float>(origin.x() + c * step),
                                                  static_cast<float>(origin.y() + r * step)};
        }
    }
    sub.posMap = map;
    sub.posMapReady = true;
}

// A dewarped view showing one 64 x 48 sub-region at twice its size.
class FakeView : public BorvOsdDewarpProcessor::DewarpView
{
public:
    const BorvImgDewarpParam &GetDewarpConfig() const override { return config; }
    QSize GetViewSize() const override { return QSize(128, 96); }
    BorvImgDewarpParam config;
};

FakeView RectilinearView(int mount, QPoint position)
{
    FakeView view;
    FisheyeRegionInfo &region = view.config.region;
    region.id = 3;
    region.param = Lens();
    region.mountType = mount;
    region.type = 0;
    FisheyeSubregionInfo sub(0, position.x(), position.y(), 25);
    sub.rect = QRect(0, 0, 64, 48);
    GiveMap(sub, 64, QPointF(100, 100), 1.0f);
    region.subregions << sub;
    view.config.outputSize = QSize(64, 48);
    return view;
}

FakeView PanoramaView(int mount)
{
    FakeView view;
    FisheyeRegionInfo &region = view.config.region;
    region.param = Lens();
    region.mountType = mount;
    region.type = 1;
    FisheyeSubregionInfo sub(1, 750, 500, 25);
    sub.rect = QRect(0, 0, 128, 96);
    GiveMap(sub, BorvImgDewarpUtils::GetPosMapColumns(mount, 1, 128), QPointF(0, 0), 1.0f);
    region.subregions << sub;
    view.config.outputSize = QSize(128, 96);
    return view;
}

struct Processor
{
    explicit Processor(FakeView v) : view(v), processor(nullptr, &stored)
    {
        processor.SetDewarpView(&view);
        processor.SetImageSize(QSize(640, 480));
    }
    void Send(QEvent::Type type, const QPoint &pos)
    {
        QMouseEvent event(type, QPointF(pos), QPointF(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        processor.HandleEvent(&event);
    }
    FakeView view;
    FisheyeRegionInfo stored;
    BorvOsdDewarpProcessor processor;
};

QWheelEvent Wheel(const QPoint &pos, int step)
{
    return QWheelEvent(QPointF(pos), QPointF(pos), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

// The fisheye source picture's panel, 640 x 480 over a 640 x 480 picture.
struct Panel
{
    Panel(int mount, int regionType, const QList<FisheyeSubregionInfo> &subs, int viewFlags = 0)
        : panel(nullptr, viewFlags)
    {
        panel.resize(640, 480);
        panel.SetSupported(true);
        panel.SetFocus(true);
        FisheyeRegionInfo region;
        region.id = 9;
        region.param = Lens();
        region.mountType = mount;
        region.type = regionType;
        region.subregions = subs;
        panel.SetImageSize(QSize(640, 480));
        panel.SlotUpdateRegionInfo(region);
    }
    void Send(QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent event(type, QPointF(pos), QPointF(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel, &event);
    }
    // The first point inside an outline along the ray from the centre at `degrees`.
    QPoint InsideAlong(double degrees, int from = 0) const
    {
        const double a = qDegreesToRadians(degrees);
        for (int r = from; r < 240; ++r) {
            const QPoint p(320 + qRound(r * std::cos(a)), 240 + qRound(r * std::sin(a)));
            if (panel.GetOutlines().IsWithinRegionPolygon(p)) {
                return p;
            }
        }
        return QPoint(-1, -1);
    }
    const FisheyeSubregionInfo &Sub(int i = 0) const { return panel.GetRegionInfo().subregions[i]; }
    BorvOsdDewarpPanel panel;
};

QList<FisheyeSubregionInfo> InPlane(int type = 0)
{
    FisheyeSubregionInfo sub(type, 500, 500, 25);
    sub.rect = QRect(0, 0, 160, 120);
    return {sub};
}

QList<FisheyeSubregionInfo> Panorama360()
{
    FisheyeSubregionInfo sub(1, 750, 500, 25);
    sub.rect = QRect(0, 0, 320, 96);
    return {sub};
}

}  // namespace tst_OsdDewarp_

using namespace tst_OsdDewarp_;

class TestOsdDewarp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<FisheyeRegionInfo>();
        QVERIFY(InitOsdTestEnv());
    }
    void cleanupTestCase() { FreeOsdTestEnv(); }

    // ---- processor --------------------------------------------------------------------------

    // A drag of 20 view pixels down the view; 10 sub-region pixels, 9.79 source pixels, 20
    // thousandths. Ceiling and floor turn it by the position's angle (0 here), floor the other
    // way round; a wall mount subtracts it.
    void dragPerMount_data()
    {
        QTest::addColumn<int>("mount");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("ceiling") << 0 << QPoint(720, 500);
        QTest::newRow("wall") << 1 << QPoint(700, 480);
        QTest::newRow("floor") << 2 << QPoint(680, 500);
    }
    void dragPerMount()
    {
        QFETCH(int, mount);
        QFETCH(QPoint, moved);
        Processor p(RectilinearView(mount, QPoint(700, 500)));
        QSignalSpy begin(&p.processor, &BorvOsdDewarpProcessor::SigDragBegin);
        QSignalSpy changed(&p.processor, &BorvOsdDewarpProcessor::SigRegionInfoChanged);
        QSignalSpy end(&p.processor, &BorvOsdDewarpProcessor::SigDragEnd);
        p.Send(QEvent::MouseButtonPress, QPoint(64, 48));
        QCOMPARE(begin.count(), 1);
        QCOMPARE(begin.first().at(0).toInt(), 0);
        QVERIFY(p.processor.IsDragging());
        p.Send(QEvent::MouseMove, QPoint(64, 68));
        QCOMPARE(changed.count(), 1);
        const FisheyeRegionInfo region = changed.first().at(0).value<FisheyeRegionInfo>();
        const FisheyeSubregionInfo &sub = region.subregions[0];
        QCOMPARE(QPoint(sub.posX, sub.posY), moved);
        QVERIFY(!sub.posMap && !sub.posMapReady);
        // The record shown is unchanged until the view applies the new one.
        QCOMPARE(p.view.config.region.subregions[0].posX, 700);
        p.Send(QEvent::MouseButtonRelease, QPoint(64, 68));
        QCOMPARE(end.count(), 1);
        QVERIFY(!p.processor.IsDragging());
    }

    // Moves wait for the sub-region's map; without a drag a move only shows the button bar.
    void dragNeedsMap()
    {
        Processor p(RectilinearView(0, QPoint(700, 500)));
        QSignalSpy changed(&p.processor, &BorvOsdDewarpProcessor::SigRegionInfoChanged);
        QSignalSpy bar(&p.processor, &BorvOsdProcessorBase::SigShowOsdBtnPanel);
        p.Send(QEvent::MouseMove, QPoint(64, 68));
        QCOMPARE(bar.count(), 1);
        p.view.config.region.subregions[0].posMapReady = false;
        p.Send(QEvent::MouseButtonPress, QPoint(64, 48));
        p.Send(QEvent::MouseMove, QPoint(64, 68));
        QCOMPARE(changed.count(), 0);
        // Outside every sub-region: no drag, index back to 0.
        Processor q(RectilinearView(0, QPoint(700, 500)));
        QSignalSpy begin(&q.processor, &BorvOsdDewarpProcessor::SigDragBegin);
        q.processor.DragBegin(QPoint(200, 200));
        QCOMPARE(begin.count(), 0);
        QVERIFY(!q.processor.IsDragging());
    }

    void panoramaTurn()
    {
        Processor p(PanoramaView(0));
        QSignalSpy changed(&p.processor, &BorvOsdDewarpProcessor::SigRegionInfoChanged);
        p.Send(QEvent::MouseButtonPress, QPoint(127, 48));
        p.Send(QEvent::MouseMove, QPoint(127, 10));  // vertical only: no change
        QCOMPARE(changed.count(), 0);
        p.Send(QEvent::MouseMove, QPoint(0, 48));
        QCOMPARE(changed.count(), 1);
        const FisheyeSubregionInfo sub = changed.first().at(0).value<FisheyeRegionInfo>().subregions[0];
        // From angle 0 on the circle of 250 round the centre to about pi.
        QVERIFY2(std::abs(sub.posX - 250) <= 2 && std::abs(sub.posY - 500) <= 10,
                 qPrintable(QStringLiteral("%1, %2").arg(sub.posX).arg(sub.posY)));
        QVERIFY(sub.posMapReady);  // a turn keeps the map
    }

    void noDragIn180Panorama()
    {
        Processor p(PanoramaView(1));
        QSignalSpy begin(&p.processor, &BorvOsdDewarpProcessor::SigDragBegin);
        QSignalSpy changed(&p.processor, &BorvOsdDewarpProcessor::SigRegionInfoChanged);
        p.Send(QEvent::MouseButtonPress, QPoint(127, 48));
        p.Send(QEvent::MouseMove, QPoint(0, 48));
        QCOMPARE(begin.count(), 0);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!p.processor.IsDragging());
    }

    void wheelSteps_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("zoom");
        QTest::newRow("a notch in") << 120 << 30;
        QTest::newRow("a notch out") << -120 << 20;
        QTest::newRow("half a notch") << 60 << -1;
        QTest::newRow("just short") << -119 << -1;
    }
    void wheelSteps()
    {
        QFETCH(int, step);
        QFETCH(int, zoom);
        Processor p(RectilinearView(0, QPoint(700, 500)));
        QSignalSpy changed(&p.processor, &BorvOsdDewarpProcessor::SigRegionInfoChanged);
        QWheelEvent wheel = Wheel(QPoint(10, 10), step);
        wheel.ignore();
        p.processor.HandleEvent(&wheel);
        if (zoom < 0) {
            QCOMPARE(changed.count(), 0);
            return;
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<FisheyeRegionInfo>().subregions[0].zoom, zoom);
        QVERIFY(wheel.isAccepted());
    }

    // In a view with view flag 8 the wheel zooms only the sub-region last dragged.
    void wheelOneSubregion()
    {
        OsdTestPlayer cell(VIEW_TYPE_FISHEYE_SETTING);
        QVERIFY(cell.panel->GetViewFlags() & 8);
        FakeView view = RectilinearView(0, QPoint(700, 500));
        FisheyeRegionInfo &region = view.config.region;
        region.type = 4;
        FisheyeSubregionInfo second = region.subregions[0];
        second.rect = QRect(0, 48, 64, 48);
        region.subregions << second;
        view.config.outputSize = QSize(64, 96);
        BorvOsdDewarpProcessor *processor = cell.panel->GetDewarpProcessor();
        processor->SetDewarpView(&view);
        processor->SetImageSize(QSize(640, 480));
        processor->DragBegin(QPoint(64, 80));  // the second half of the 128 x 96 view
        QCOMPARE(processor->GetCurrentSubregion(), 1);
        processor->DragEnd(QPoint(64, 80));
        QSignalSpy changed(processor, &BorvOsdDewarpProcessor::SigRegionInfoChanged);
        QWheelEvent wheel = Wheel(QPoint(10, 10), 120);
        processor->Zoom(&wheel);
        QCOMPARE(changed.count(), 1);
        const FisheyeRegionInfo zoomed = changed.first().at(0).value<FisheyeRegionInfo>();
        QCOMPARE(zoomed.subregions[0].zoom, 25);
        QCOMPARE(zoomed.subregions[1].zoom, 30);
        processor->SetDewarpView(nullptr);
    }

    // ---- outline panel ----------------------------------------------------------------------

    void dragThresholdAndLimits()
    {
        Panel p(0, 0, InPlane());
        QSignalSpy dragged(&p.panel, &BorvOsdDewarpPanel::SigRegionOsdDragged);
        const QPoint start = p.InsideAlong(0);
        QVERIFY(start.x() >= 0);
        p.Send(QEvent::MouseMove, start, Qt::NoButton);
        QCOMPARE(p.panel.GetOutlines().GetCurSelected(), 0);
        p.Send(QEvent::MouseButtonPress, start);
        QVERIFY(p.panel.IsDragging());
        p.Send(QEvent::MouseMove, start + QPoint(2, 2));
        QCOMPARE(QPoint(p.Sub().posX, p.Sub().posY), QPoint(500, 500));
        p.Send(QEvent::MouseMove, start + QPoint(4, 4));
        QCOMPARE(QPoint(p.Sub().posX, p.Sub().posY), QPoint(500 + 4000 / 640, 500 + 4000 / 480));
        QCOMPARE(dragged.count(), 2);
        const double lf = BorvImgDewarpUtils::GetLimitFactor(Lens(), 0);
        const int hi = static_cast<int>(static_cast<float>(lf) * 1000);
        const int lo = static_cast<int>((1 - static_cast<float>(lf)) * 1000);
        QVERIFY(lo < hi);
        // However far the pointer goes, the position stays within the lens limits.
        for (int i = 0; i < 20; ++i) {
            p.Send(QEvent::MouseMove, QPoint(start.x() + (i % 2 ? 300 : 0), 479));
        }
        QVERIFY(p.Sub().posX <= hi && p.Sub().posX >= lo);
        QCOMPARE(p.Sub().posY, hi);
        for (int i = 0; i < 20; ++i) {
            p.Send(QEvent::MouseMove, QPoint(i % 2 ? 0 : 320, i % 2 ? 0 : 240));
        }
        QCOMPARE(QPoint(p.Sub().posX, p.Sub().posY), QPoint(lo, lo));
        p.Send(QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);
        QVERIFY(!p.panel.IsDragging());
    }

    // The pointer on the exact centre is not scaled (no division by its zero offset).
    void pointerAtTheCentre()
    {
        Panel p(0, 0, InPlane(5));
        const QPoint start = p.InsideAlong(0, 20);
        QCOMPARE(start.y(), 240);
        p.Send(QEvent::MouseMove, start, Qt::NoButton);
        p.Send(QEvent::MouseButtonPress, start);
        p.Send(QEvent::MouseMove, QPoint(320, 240));
        QCOMPARE(p.Sub().posX, 500 + (320 - start.x()) * 1000 / 640);
        QCOMPARE(p.Sub().posY, 500);
        p.Send(QEvent::MouseMove, QPoint(330, 240));
        QCOMPARE(p.Sub().posX, 500 + (320 - start.x()) * 1000 / 640 + 10 * 1000 / 640);
    }

    void panoramaTurnOnPanel()
    {
        Panel p(0, 1, Panorama360());
        const QPoint start = p.InsideAlong(0);
        QVERIFY(start.x() > 320);
        p.Send(QEvent::MouseMove, start, Qt::NoButton);
        p.Send(QEvent::MouseButtonPress, start);
        QVERIFY(p.panel.IsDragging());
        // A quarter turn clockwise on screen: from the right of the centre to below it.
        p.Send(QEvent::MouseMove, QPoint(320, 240 + (start.x() - 320)));
        QCOMPARE(QPoint(p.Sub().posX, p.Sub().posY), QPoint(500, 750));
        // A turn back through the centre is no turn.
        p.Send(QEvent::MouseMove, QPoint(320, 240));
        QCOMPARE(QPoint(p.Sub().posX, p.Sub().posY), QPoint(500, 750));
    }

    void noDragOn180Panorama()
    {
        FisheyeSubregionInfo sub(1, 500, 500, 25);
        sub.rect = QRect(0, 0, 320, 192);
        Panel p(1, 1, {sub});
        QSignalSpy dragged(&p.panel, &BorvOsdDewarpPanel::SigRegionOsdDragged);
        for (int y = 0; y < 480; y += 8) {
            for (int x = 0; x < 640; x += 8) {
                p.Send(QEvent::MouseButtonPress, QPoint(x, y));
                QVERIFY(!p.panel.IsDragging());
            }
        }
        QCOMPARE(dragged.count(), 0);
    }

    void panelWheel_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("zoom");
        QTest::newRow("in") << 120 << 30;
        QTest::newRow("out") << -240 << 20;
        QTest::newRow("small") << 100 << 25;
    }
    void panelWheel()
    {
        QFETCH(int, step);
        QFETCH(int, zoom);
        Panel p(0, 0, InPlane(5));
        QSignalSpy dragged(&p.panel, &BorvOsdDewarpPanel::SigRegionOsdDragged);
        const QPoint inside = p.InsideAlong(0);
        p.Send(QEvent::MouseMove, inside, Qt::NoButton);
        QWheelEvent wheel = Wheel(inside, step);
        QCoreApplication::sendEvent(&p.panel, &wheel);
        QCOMPARE(p.Sub().zoom, zoom);
        QCOMPARE(dragged.count(), zoom == 25 ? 0 : 1);
        // Outside the outlines the wheel does nothing.
        QWheelEvent outside = Wheel(QPoint(2, 2), step);
        QCoreApplication::sendEvent(&p.panel, &outside);
        QCOMPARE(p.Sub().zoom, zoom);
    }

    void hideTimer()
    {
        Panel p(0, 0, InPlane());
        QTimer *timer = p.panel.GetHideTimer();
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 5000);
        p.panel.SlotShowPanel();
        QVERIFY(!p.panel.isHidden());
        QVERIFY(timer->isActive());
        // A drag in the dewarped view keeps it up; its end starts the timer again.
        p.panel.SlotDewarpViewDragBegin(0);
        QVERIFY(!timer->isActive());
        QCOMPARE(p.panel.GetOutlines().GetCurSelected(), 0);
        p.panel.SlotShowPanel();
        QVERIFY(!timer->isActive());
        p.panel.SlotDewarpViewDragEnd();
        QVERIFY(timer->isActive());
        QCOMPARE(p.panel.GetOutlines().GetCurSelected(), -1);
        // A panel drag stops it until the release.
        const QPoint inside = p.InsideAlong(0);
        p.Send(QEvent::MouseButtonPress, inside);
        QVERIFY(!timer->isActive());
        p.Send(QEvent::MouseButtonRelease, inside, Qt::NoButton);
        QVERIFY(timer->isActive());
        timer->setInterval(0);
        timer->start();
        QSignalSpy fired(timer, &QTimer::timeout);
        QVERIFY(fired.wait());
        QVERIFY(p.panel.isHidden());
        // Disabled: not shown.
        p.panel.SetFocus(false);
        p.panel.SlotShowPanel();
        QVERIFY(p.panel.isHidden());
    }

    // View flag 8: the panel stays up and outlines only the sub-region dragged in the view.
    void viewFlag8()
    {
        QList<FisheyeSubregionInfo> subs = InPlane(5) + InPlane(5);
        subs[1].posX = 300;
        Panel p(0, 4, subs, 8);
        p.panel.SlotShowPanel();
        QVERIFY(!p.panel.GetHideTimer()->isActive());
        p.panel.SlotDewarpViewDragBegin(1);
        QCOMPARE(p.panel.GetOutlines().GetVisibleIndexList(), QList<int>{1});
        QCOMPARE(p.panel.GetOutlines().GetCurSelected(), 1);
        p.panel.SlotDewarpViewDragEnd();
        QVERIFY(!p.panel.GetHideTimer()->isActive());
    }

    void noAreaNoInput()
    {
        Panel p(0, 0, InPlane());
        p.panel.resize(0, 0);
        p.Send(QEvent::MouseButtonPress, QPoint(0, 0));
        QVERIFY(!p.panel.IsDragging());
        p.Send(QEvent::MouseMove, QPoint(0, 0));
        QCOMPARE(QPoint(p.Sub().posX, p.Sub().posY), QPoint(500, 500));
    }
};

QTEST_MAIN(TestOsdDewarp)
#include "tst_OsdDewarp.moc"
