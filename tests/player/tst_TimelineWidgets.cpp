// The timeline's widgets: a bar's span rows (cut at the range, at least one row), its pixels in
// paint order (continuous, input, motion, the two-coloured overlap, border; only the
// intersection when asked), a busy day painted as the union of its span rectangles would paint
// it (touching spans merged, a one-row gap kept) at coarse and fine scales, a redraw after a
// paint of other spans or at another height as a fresh bar paints it, its refused range;
// the slider's handle mapping, SetValue that moves only by whole pixels and hides outside the
// range, hover, drag, leave and hide; the scale tick's two sizes.

#include <QPainter>
#include <QtTest>

#include "core/JournalDefs.h"
#include "player/BorvScaleBar.h"
#include "player/BorvTimelineBar.h"
#include "player/BorvTimelineSlider.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"

namespace tst_TimelineWidgets_ {

const QColor kBg(QStringLiteral("#FFFFFF"));
const QColor kBorder(QStringLiteral("#D4D4D4"));
const QColor kCont(QStringLiteral("#A8ABAD"));
const QColor kIo(QStringLiteral("#575D61"));
const QColor kMd(QStringLiteral("#4CDCFF"));

QColor Named(const QString &name)
{
    if (name == QLatin1String("bg"))
        return kBg;
    if (name == QLatin1String("cont"))
        return kCont;
    if (name == QLatin1String("io"))
        return kIo;
    if (name == QLatin1String("md"))
        return kMd;
    return kBorder;
}

// "type:start:end[:clip]" separated by spaces, added in order.
void AddSpans(BorvTimelineBar &bar, const QString &spans)
{
    for (const QString &span : spans.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList f = span.split(QLatin1Char(':'));
        bar.SetEventInfo(EVENT_REC_TYPE(f[0].toInt()), f[1].toInt(), f[2].toInt(), f.size() > 3);
    }
}

QImage Paint(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

// A busy stretch: recordings of recLength seconds every recPeriod, motion events clipped to them
// and alarm-input events not clipped, alternately, eventLength long every eventPeriod.
QStringList BusySpans(int max, int recLength, int recPeriod, int eventLength, int eventPeriod)
{
    QStringList spans;
    for (int start = 0; start < max; start += recPeriod) {
        spans << QStringLiteral("4:%1:%2").arg(start).arg(start + recLength);
    }
    bool motion = true;
    for (int start = eventPeriod / 3; start < max; start += eventPeriod, motion = !motion) {
        spans << (motion ? QStringLiteral("1:%1:%2:clip") : QStringLiteral("2:%1:%2"))
                     .arg(start)
                     .arg(start + eventLength);
    }
    return spans;
}

// The bar's pixels worked out independently: each span's rectangle united into a region per
// kind (clipped ones cut to the continuous region at the time), each region filled rectangle by
// rectangle in paint order, then the border.
QImage RegionPaint(const BorvTimelineBar &bar, const QStringList &spans, bool onlyIntersect)
{
    QRegion span[BorvTimelineBar::kTypeCount];
    QRegion clipped[BorvTimelineBar::kTypeCount];
    for (const QString &text : spans) {
        const QStringList f = text.split(QLatin1Char(':'));
        const int type = f[0].toInt();
        const QRect rect = bar.GetDrawRect(f[1].toInt(), f[2].toInt());
        if (f.size() > 3) {
            const QRegion cut = span[EVENT_REC_CONT].intersected(rect);
            span[type] += cut;
            clipped[type] += cut;
        } else {
            span[type] += rect;
        }
    }
    const QRegion both = span[EVENT_REC_MD].intersected(span[EVENT_REC_IO]);
    const int w = bar.width();
    const int h = bar.height();
    QImage image(bar.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    const auto fill = [&painter](const QColor &color, const QRegion &region) {
        painter.setBrush(color);
        for (const QRect &rect : region) {
            painter.drawRect(rect);
        }
    };
    fill(kBg, QRegion(0, 0, w, h));
    fill(kCont, onlyIntersect ? clipped[EVENT_REC_CONT] : span[EVENT_REC_CONT]);
    fill(kIo, onlyIntersect ? clipped[EVENT_REC_IO] : span[EVENT_REC_IO]);
    fill(kMd, onlyIntersect ? clipped[EVENT_REC_MD] : span[EVENT_REC_MD]);
    fill(kMd, both.intersected(QRect(0, 0, w / 2, h)));
    fill(kIo, both.intersected(QRect(w / 2, 0, w - w / 2, h)));
    painter.setPen(QPen(kBorder, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, 0, w - 1, h - 1));
    return image;
}

void SendMove(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// A slider of range 0 .. 1000 over 100 rows of travel (114 high with its 14-row handle), the
// minimum at the top as the timeline has it, at the given row of a shown parent.
BorvTimelineSlider *ShownSlider(QWidget &parent, int y = 0)
{
    auto *slider = new BorvTimelineSlider(&parent);
    slider->setGeometry(0, y, 20, 114);
    slider->setRange(0, 1000);
    slider->setInvertedAppearance(true);
    parent.show();
    return slider;
}

}  // namespace tst_TimelineWidgets_

using namespace tst_TimelineWidgets_;

class TestTimelineWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void drawRect_data();
    void drawRect();
    void refusedRange();
    void clippingUsesContinuousAtTheTime();
    void pixels_data();
    void pixels();
    void busyDayAsRegions_data();
    void busyDayAsRegions();
    void resetKeepsRange();
    void redrawMatchesFreshBar_data();
    void redrawMatchesFreshBar();

    void sliderPosition_data();
    void sliderPosition();
    void setValueMovesByPixels();
    void setValueOutsideHides();
    void hover();
    void dragReportsHandle();
    void leaveAndHideClearPress();
    void pressBesideHandleReachesParent();

    void scaleTick_data();
    void scaleTick();
};

void TestTimelineWidgets::drawRect_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("rows");
    // A bar 100 rows high.
    QTest::newRow("inside") << 0 << 1000 << 100 << 300 << 10 << 21;
    QTest::newRow("zero length") << 0 << 1000 << 500 << 500 << 50 << 1;
    QTest::newRow("shorter than a row") << 0 << 1000 << 503 << 505 << 50 << 2;
    QTest::newRow("past the maximum") << 0 << 1000 << 900 << 5000 << 90 << 11;
    QTest::newRow("before the minimum") << 100 << 1100 << 0 << 200 << 0 << 11;
    QTest::newRow("ends before the minimum") << 100 << 1100 << 0 << 50 << 0 << 1;
    // A day in seconds times the bar's rows does not fit in an int on a tall bar: see below.
    QTest::newRow("whole day") << 0 << 86400 << 0 << 86400 << 0 << 101;
}

void TestTimelineWidgets::drawRect()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, top);
    QFETCH(int, rows);
    BorvTimelineBar bar;
    bar.resize(12, 100);
    bar.SetMinMaxTime(min, max);
    QCOMPARE(bar.GetDrawRect(start, end), QRect(0, top, 12, rows));

    // The same span on a bar 30000 rows high: no overflow of the row product.
    bar.resize(12, 30000);
    const QRect tall = bar.GetDrawRect(start, end);
    QVERIFY(tall.top() >= 0);
    QCOMPARE(tall.top(), int(std::floor(double(qint64(std::max(start, min)) - min) * 30000 / (max - min))));
}

void TestTimelineWidgets::refusedRange()
{
    JournalCapture journal;
    BorvTimelineBar bar;
    bar.SetMinMaxTime(10, 20);
    bar.SetMinMaxTime(30, 30);
    bar.SetMinMaxTime(40, 35);
    QCOMPARE(bar.GetMinTime(), 10);
    QCOMPARE(bar.GetMaxTime(), 20);
    const QStringList lines = journal.Lines().filter(QStringLiteral("MinTime >= MaxTime"));
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.first().contains(QStringLiteral("BorvTimelineBar")));
    QVERIFY(lines.first().contains(QStringLiteral("SetMinMaxTime")));
}

void TestTimelineWidgets::clippingUsesContinuousAtTheTime()
{
    BorvTimelineBar bar;
    bar.resize(10, 100);
    bar.SetMinMaxTime(0, 100);
    // Clipped before any recording: nothing.
    bar.SetEventInfo(EVENT_REC_MD, 0, 50, true);
    QVERIFY(bar.GetSpanRegion(EVENT_REC_MD).isEmpty());
    bar.SetEventInfo(EVENT_REC_CONT, 20, 40, false);
    QVERIFY(!bar.IsIntersetectWithContinuesRegion(50, 60));
    QVERIFY(bar.IsIntersetectWithContinuesRegion(35, 60));
    bar.SetEventInfo(EVENT_REC_MD, 0, 50, true);
    QCOMPARE(bar.GetSpanRegion(EVENT_REC_MD), QRegion(0, 20, 10, 20));
    QCOMPARE(bar.GetIntersectRegion(EVENT_REC_MD), QRegion(0, 20, 10, 20));
    // A recording added afterwards does not widen the clipped span.
    bar.SetEventInfo(EVENT_REC_CONT, 40, 60, false);
    QCOMPARE(bar.GetSpanRegion(EVENT_REC_MD), QRegion(0, 20, 10, 20));
    // Overlapping spans merge.
    bar.SetEventInfo(EVENT_REC_IO, 60, 80, false);
    bar.SetEventInfo(EVENT_REC_IO, 70, 90, false);
    QCOMPARE(bar.GetSpanRegion(EVENT_REC_IO), QRegion(0, 60, 10, 30));
}

void TestTimelineWidgets::pixels_data()
{
    QTest::addColumn<QString>("spans");
    QTest::addColumn<bool>("onlyIntersect");
    // "row:left:right" colours at columns 2 and 8 of a bar 11 wide (half = 5).
    QTest::addColumn<QString>("expected");
    // 100 rows for seconds 0 .. 100: a span [a, b) covers rows a .. b - 1.
    QTest::newRow("continuous, motion, input, overlap")
        << "4:10:30 1:20:40 2:35:50" << false
        << "5:bg:bg 12:cont:cont 22:md:md 37:md:io 45:io:io 55:bg:bg 0:border:border 99:border:border";
    QTest::newRow("only the intersection")
        << "4:10:30 1:20:40:clip 1:60:70 2:25:45" << true
        << "12:bg:bg 22:md:md 27:md:io 35:bg:bg 65:bg:bg";
    QTest::newRow("overlap drawn whole with only the intersection")
        << "1:50:60 2:55:70" << true << "52:bg:bg 57:md:io 65:bg:bg";
    QTest::newRow("clipped events without a recording") << "1:10:20:clip 2:10:20:clip" << false << "15:bg:bg";
}

void TestTimelineWidgets::pixels()
{
    QFETCH(QString, spans);
    QFETCH(bool, onlyIntersect);
    QFETCH(QString, expected);
    BorvTimelineBar bar;
    bar.resize(11, 100);
    bar.SetMinMaxTime(0, 100);
    AddSpans(bar, spans);
    bar.SetOnlyDrawIntersect(onlyIntersect);
    const QImage image = Paint(bar);
    for (const QString &check : expected.split(QLatin1Char(' '))) {
        const QStringList f = check.split(QLatin1Char(':'));
        const int row = f[0].toInt();
        QCOMPARE(QColor(image.pixel(2, row)).name() + QStringLiteral("@") + f[0],
                 Named(f[1]).name() + QStringLiteral("@") + f[0]);
        QCOMPARE(QColor(image.pixel(8, row)).name() + QStringLiteral("@") + f[0],
                 Named(f[2]).name() + QStringLiteral("@") + f[0]);
    }
    // The border: the outer columns.
    QCOMPARE(QColor(image.pixel(0, 50)), kBorder);
    QCOMPARE(QColor(image.pixel(10, 50)), kBorder);
}

void TestTimelineWidgets::busyDayAsRegions_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<QStringList>("spans");
    QTest::addColumn<bool>("onlyIntersect");
    // A background row between two recordings, -1 when none is set up.
    QTest::addColumn<int>("gapRow");
    // A bar 600 rows high over [0, max) seconds.
    // The whole day: 144 seconds a row, the 7-second gaps fall inside rows and the bands merge.
    QTest::newRow("whole day") << 86400 << BusySpans(86400, 50, 57, 5, 10) << false << -1;
    QTest::newRow("whole day, only the intersection")
        << 86400 << BusySpans(86400, 50, 57, 5, 10) << true << -1;
    // Two hours: 12 seconds a row; a span reaches into the row after its end, so of the
    // 40-second gaps some keep a background row and some close.
    QTest::newRow("two hours") << 7200 << BusySpans(7200, 30, 70, 5, 10) << false << -1;
    // One hour: 6 seconds a row, every 17-second gap keeps a background row.
    QTest::newRow("one hour") << 3600 << BusySpans(3600, 40, 57, 17, 40) << true << -1;
    // 10 seconds a row: [0, 100) ends on row 10, [120, 200) starts on row 12.
    QTest::newRow("one-row gap") << 6000
                                 << QStringList{QStringLiteral("4:0:100"), QStringLiteral("4:120:200")}
                                 << false << 11;
    QTest::newRow("no gap") << 6000 << QStringList{QStringLiteral("4:0:100"), QStringLiteral("4:110:200")}
                            << false << -1;
    // Spans out of order, from before the minimum, past the maximum and of no length.
    QTest::newRow("out of order")
        << 6000 << QStringList{QStringLiteral("4:3000:3100"),      QStringLiteral("4:-50:40"),
                               QStringLiteral("1:2990:3500:clip"), QStringLiteral("4:5900:9000"),
                               QStringLiteral("2:3050:3050"),      QStringLiteral("4:1000:1200"),
                               QStringLiteral("1:0:20000:clip"),   QStringLiteral("2:1100:5950")}
        << false << -1;
}

void TestTimelineWidgets::busyDayAsRegions()
{
    QFETCH(int, max);
    QFETCH(QStringList, spans);
    QFETCH(bool, onlyIntersect);
    QFETCH(int, gapRow);
    BorvTimelineBar bar;
    bar.resize(14, 600);
    bar.SetMinMaxTime(0, max);
    AddSpans(bar, spans.join(QLatin1Char(' ')));
    bar.SetOnlyDrawIntersect(onlyIntersect);
    const QImage image = Paint(bar);
    const QImage expected = RegionPaint(bar, spans, onlyIntersect);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != expected.pixel(x, y)) {
                QFAIL(qPrintable(
                    QStringLiteral("(%1, %2): %3, expected %4")
                        .arg(x)
                        .arg(y)
                        .arg(QColor(image.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name())));
            }
        }
    }
    if (gapRow >= 0) {
        QCOMPARE(QColor(image.pixel(7, gapRow - 1)), kCont);
        QCOMPARE(QColor(image.pixel(7, gapRow)), kBg);
        QCOMPARE(QColor(image.pixel(7, gapRow + 1)), kCont);
    }
}

void TestTimelineWidgets::resetKeepsRange()
{
    BorvTimelineBar bar;
    bar.resize(10, 100);
    bar.SetMinMaxTime(100, 200);
    bar.SetOnlyDrawIntersect(true);
    AddSpans(bar, QStringLiteral("4:100:150 1:110:120:clip 2:120:130 3:100:110"));
    bar.Reset();
    for (int type = 0; type < BorvTimelineBar::kTypeCount; ++type) {
        QVERIFY(bar.GetSpanRegion(EVENT_REC_TYPE(type)).isEmpty());
        QVERIFY(bar.GetIntersectRegion(EVENT_REC_TYPE(type)).isEmpty());
    }
    QCOMPARE(bar.GetMinTime(), 100);
    QCOMPARE(bar.GetMaxTime(), 200);
    QVERIFY(bar.IsOnlyDrawIntersect());
}

void TestTimelineWidgets::redrawMatchesFreshBar_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("firstHeight");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("secondHeight");
    // A bar 100 rows high over [0, 1000) seconds; the overlap rows found at the first paint.
    const QString busy = QStringLiteral("4:0:600 1:100:300:clip 2:200:400 2:500:900");
    QTest::newRow("painted again unchanged") << busy << 100 << busy << 100;
    QTest::newRow("fewer spans after a reset")
        << busy << 100 << QStringLiteral("4:700:800 1:0:1000:clip") << 100;
    QTest::newRow("only motion after the overlap") << busy << 100 << QStringLiteral("1:150:250") << 100;
    QTest::newRow("bar made shorter") << busy << 100 << busy << 40;
    QTest::newRow("bar made taller") << busy << 40 << busy << 100;
}

void TestTimelineWidgets::redrawMatchesFreshBar()
{
    QFETCH(QString, first);
    QFETCH(int, firstHeight);
    QFETCH(QString, second);
    QFETCH(int, secondHeight);
    // Redrawn the way the window does it (Reset, range, spans), after a paint of other spans: what
    // the bar kept from the first paint must not show.
    BorvTimelineBar bar;
    bar.resize(12, firstHeight);
    bar.SetMinMaxTime(0, 1000);
    AddSpans(bar, first);
    Paint(bar);
    bar.Reset();
    bar.resize(12, secondHeight);
    bar.SetMinMaxTime(0, 1000);
    AddSpans(bar, second);
    const QImage redrawn = Paint(bar);
    QCOMPARE(Paint(bar), redrawn);
    BorvTimelineBar fresh;
    fresh.resize(12, secondHeight);
    fresh.SetMinMaxTime(0, 1000);
    AddSpans(fresh, second);
    QCOMPARE(redrawn, Paint(fresh));
    for (int type = 0; type < BorvTimelineBar::kTypeCount; ++type) {
        QCOMPARE(bar.GetSpanRegion(EVENT_REC_TYPE(type)), fresh.GetSpanRegion(EVENT_REC_TYPE(type)));
        QCOMPARE(bar.GetIntersectRegion(EVENT_REC_TYPE(type)),
                 fresh.GetIntersectRegion(EVENT_REC_TYPE(type)));
    }
}

void TestTimelineWidgets::sliderPosition_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("top");
    // Range 0 .. 1000 over 100 rows of travel (114 high, a 14-row handle).
    QTest::newRow("minimum") << 0 << 0;
    QTest::newRow("middle") << 500 << 50;
    QTest::newRow("maximum") << 1000 << 100;
    QTest::newRow("rounded") << 506 << 51;
}

void TestTimelineWidgets::sliderPosition()
{
    QFETCH(int, value);
    QFETCH(int, top);
    QWidget parent;
    BorvTimelineSlider *slider = ShownSlider(parent, 30);
    QCOMPARE(slider->GetSliderHeight(), 14);
    QCOMPARE(slider->GetSliderPosFromValue(value), top);
    slider->setValue(value);
    QCOMPARE(slider->GetSliderPos(), top + 7 + 30);
}

void TestTimelineWidgets::setValueMovesByPixels()
{
    QWidget parent;
    BorvTimelineSlider *slider = ShownSlider(parent);
    QSignalSpy values(slider, &QSlider::valueChanged);
    QSignalSpy leave(slider, &BorvTimelineSlider::SigSliderLeaveHit);
    QSignalSpy hit(slider, &BorvTimelineSlider::SigSliderHitAtPoint);

    slider->SetValue(500);
    QCOMPARE(slider->value(), 500);
    QCOMPARE(slider->GetHandleRect(), QRect(0, 50, 20, 14));
    QCOMPARE(values.size(), 1);
    QCOMPARE(leave.size(), 1);  // the mouse is not over the handle
    // The same row: no value change and no signal at all.
    slider->SetValue(503);
    QCOMPARE(slider->value(), 500);
    QCOMPARE(values.size(), 1);
    QCOMPARE(leave.size(), 1);
    // The next row.
    slider->SetValue(512);
    QCOMPARE(slider->value(), 512);
    QCOMPARE(slider->GetHandleRect().top(), 51);
    QCOMPARE(leave.size(), 2);
    QCOMPARE(hit.size(), 0);
}

void TestTimelineWidgets::setValueOutsideHides()
{
    QWidget parent;
    BorvTimelineSlider *slider = ShownSlider(parent);
    slider->SetValue(400);
    QVERIFY(slider->InSliderHandle(430));
    QVERIFY(!slider->InSliderHandle(480));
    slider->SetValue(1001);
    QVERIFY(slider->isHidden());
    QCOMPARE(slider->value(), 400);
    QVERIFY(!slider->InSliderHandle(400));
    slider->show();
    slider->SetValue(-1);
    QVERIFY(slider->isHidden());
}

void TestTimelineWidgets::hover()
{
    QWidget parent;
    BorvTimelineSlider *slider = ShownSlider(parent, 10);
    QSignalSpy leave(slider, &BorvTimelineSlider::SigSliderLeaveHit);
    QSignalSpy hit(slider, &BorvTimelineSlider::SigSliderHitAtPoint);
    // No handle rectangle yet: every move is a leave.
    SendMove(slider, QPoint(5, 5));
    QCOMPARE(leave.size(), 1);
    QCOMPARE(hit.size(), 0);
    slider->SetValue(0);
    leave.clear();
    SendMove(slider, QPoint(5, 5));
    QCOMPARE(hit.size(), 1);
    QCOMPARE(hit.first().first().toInt(), 0 + 7 + 10);
    SendMove(slider, QPoint(5, 60));
    QCOMPARE(leave.size(), 1);
}

void TestTimelineWidgets::dragReportsHandle()
{
    QWidget parent;
    BorvTimelineSlider *slider = ShownSlider(parent);
    QSignalSpy hit(slider, &BorvTimelineSlider::SigSliderHitAtPoint);
    slider->setValue(100);  // not pressed: nothing
    QCOMPARE(hit.size(), 0);
    slider->SlotSliderPressed();
    slider->setValue(700);
    QCOMPARE(hit.size(), 1);
    QCOMPARE(hit.first().first().toInt(), 70 + 7);
    QCOMPARE(slider->GetHandleRect(), QRect(0, 70, 20, 14));
    slider->SlotSliderReleased();
    slider->setValue(800);
    QCOMPARE(hit.size(), 1);
}

void TestTimelineWidgets::leaveAndHideClearPress()
{
    QWidget parent;
    BorvTimelineSlider *slider = ShownSlider(parent);
    QSignalSpy leave(slider, &BorvTimelineSlider::SigSliderLeaveHit);
    slider->SlotSliderPressed();
    QEvent leaveEvent(QEvent::Leave);
    QCoreApplication::sendEvent(slider, &leaveEvent);
    QVERIFY(!slider->IsPressed());
    QCOMPARE(leave.size(), 1);
    slider->SlotSliderPressed();
    slider->hide();
    QVERIFY(!slider->IsPressed());
    QCOMPARE(leave.size(), 2);
}

void TestTimelineWidgets::pressBesideHandleReachesParent()
{
    QWidget parent;
    BorvTimelineSlider *slider = ShownSlider(parent);
    slider->setValue(0);
    // A press the slider does not take (it stays up) is passed on to the parent.
    QMouseEvent beside(QEvent::MouseButtonPress, QPoint(10, 100), slider->mapToGlobal(QPoint(10, 100)),
                       Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    beside.accept();
    QCoreApplication::sendEvent(slider, &beside);
    QVERIFY(!slider->isSliderDown());
    QVERIFY(!beside.isAccepted());
    // A press on the handle takes it.
    QMouseEvent onHandle(QEvent::MouseButtonPress, QPoint(10, 7), slider->mapToGlobal(QPoint(10, 7)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &onHandle);
    QVERIFY(slider->isSliderDown());
    QVERIFY(onHandle.isAccepted());
    QVERIFY(slider->IsPressed());
}

void TestTimelineWidgets::scaleTick_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QSize>("size");
    QTest::newRow("large") << true << QSize(3, 1);
    QTest::newRow("small") << false << QSize(2, 1);
}

void TestTimelineWidgets::scaleTick()
{
    QFETCH(bool, large);
    QFETCH(QSize, size);
    BorvScaleBar tick(nullptr, large);
    QCOMPARE(tick.size(), size);
    QCOMPARE(tick.minimumSize(), size);
    tick.SetLargeScale(!large);
    QCOMPARE(tick.width(), large ? 2 : 3);
    // The style sheet colours it.
    QCOMPARE(QColor(Paint(tick).pixel(tick.width() - 1, 0)), QColor(QStringLiteral("#A1A1A1")));
}

QTEST_MAIN(TestTimelineWidgets)
#include "tst_TimelineWidgets.moc"
