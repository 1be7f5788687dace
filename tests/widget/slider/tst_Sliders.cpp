// The kit's slider and its decorations: a left click jumps to the clicked value (not on a
// read-only slider), sub-pixel value changes are dropped, bands and markers land on the pixels
// their values map to, the editing marker is kept in step, and the progress slider's parts,
// shades, disabled look and hover animation.

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTimeLine>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/slider/BorvSlider.h"
#include "widget/slider/BorvSliderDecoration.h"
#include "widget/slider/BorvSliderRectDecoration.h"

namespace {
// Bands are found by exact colour equality, so the band colour is opaque and differs from the
// white background that Paint fills in first.
const QColor kBand(255, 0, 0);
const QColor kBack(255, 255, 255);

// Columns of row y painted in the colour, as (first, last); (-1, -1) when none.
QPair<int, int> PaintedSpan(const QImage &image, int y, const QColor &colour)
{
    // Only the outermost matches are kept, so a gap inside a band would go unnoticed. The -1 start
    // doubles as the "none found" answer.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour) {
            if (first < 0) {
                first = x;
            }
            last = x;
        }
    }
    return qMakePair(first, last);
}

// Paints on an image 10 pixels wider than the groove on each side, so that anything drawn past its
// ends shows up. For a width of 200 the groove covers columns 10 to 209 and rows 2 to 7 of an
// image of 220 by 10.
QImage Paint(BorvSliderDecoration &decoration, int width)
{
    QImage image(width + 20, 10, QImage::Format_RGB32);
    image.fill(kBack);
    QPainter painter(&image);
    const QRect groove(10, 2, width, 6);
    decoration.PaintSlider(painter, groove, groove);
    return image;
}

QImage Grab(QWidget &widget)
{
    // RGB32 has no alpha channel, so every pixel reads back opaque and compares equal to a plain
    // QColor.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
}  // namespace

// Each private slot is a test that Qt Test runs by itself, once for each row of the slot with the
// same name plus _data, if there is one. Every test builds its own slider or decoration, so no
// state passes from one row to the next.
class TestSliders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void clickJumpsToValue_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("near start") << 15 << false;
        QTest::newRow("middle") << 100 << false;
        QTest::newRow("near end") << 185 << false;
        QTest::newRow("read-only") << 150 << true;
    }

    void clickJumpsToValue()
    {
        QFETCH(int, x);
        QFETCH(bool, readOnly);
        BorvSlider slider(nullptr, Qt::Horizontal);
        // 1000 values over 200 pixels give about 5 values a pixel, which is what the tolerance
        // further down is measured against.
        slider.setRange(0, 1000);
        slider.resize(200, 20);
        slider.SetReadOnly(readOnly);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        // The spy is attached after the range and the read-only flag are set, so it counts only
        // changes made by the click.
        QSignalSpy changed(&slider, &QSlider::valueChanged);
        QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 10));
        if (readOnly) {
            QCOMPARE(slider.value(), 0);
            QCOMPARE(changed.count(), 0);
            // The pointer also moves on after the refused click, and the value must still be the 0
            // it started with.
            QTest::mouseMove(&slider, QPoint(x + 10, 10));
            QCOMPARE(slider.value(), 0);
            return;
        }
        // One page of a plain slider would be 10; the click lands on the pointer's value.
        const int expected = slider.GetValueFromPos(x);
        // The lower bound keeps the expected value apart from the 10 that a page step would give.
        // The upper one keeps it short of the maximum, where clamping could hide a wrong mapping.
        QVERIFY2(expected > 20 && expected < 1000, qPrintable(QString::number(expected)));
        // The style's groove may differ from the track by a pixel or two (5 values each).
        QVERIFY2(qAbs(slider.value() - expected) <= 12,
                 qPrintable(QStringLiteral("%1 vs %2").arg(slider.value()).arg(expected)));
        // The jump must arrive as a single change, without intermediate values on the way.
        QCOMPARE(changed.count(), 1);
    }

    void valueFromPosIsInverseOfHandle()
    {
        BorvSlider slider(nullptr, Qt::Horizontal);
        slider.setRange(0, 100);
        slider.resize(210, 20);
        // The handle's centre at the minimum is half a handle in from the left edge: a width of 14
        // gives position 6. A width of 0 also works, since (0 - 1) / 2 truncates to 0.
        const int handle = slider.GetHandleWidth();
        QVERIFY(handle >= 0);
        QCOMPARE(slider.GetValueFromPos((handle - 1) / 2), 0);
        QCOMPARE(slider.GetValueFromPos(slider.width() - 1), 100);
        // Positions outside the widget are clamped to the range, not extrapolated to negative
        // values.
        QCOMPARE(slider.GetValueFromPos(-50), 0);
        QCOMPARE(slider.GetValueFromPos(slider.width() / 2), 50);
    }

    void setValueDropsSubPixelChanges_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("moves");
        // 100000 values over a track of about 190 pixels: ~526 values per pixel.
        QTest::newRow("one value") << 50000 << 50001 << false;
        // The step of 1200 values is about 2.3 pixels at 526 values a pixel, so it is large enough
        // to be taken.
        QTest::newRow("two pixels") << 50000 << 51200 << true;
        QTest::newRow("to the end") << 0 << 100000 << true;
    }

    // Two setters are in play: setValue places the starting value, and SetValue is the one that
    // compares the move with the size of a pixel.
    void setValueDropsSubPixelChanges()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, moves);
        BorvSlider slider(nullptr, Qt::Horizontal);
        slider.setRange(0, 100000);
        slider.resize(200, 20);
        slider.setValue(from);
        QSignalSpy changed(&slider, &QSlider::valueChanged);
        slider.SetValue(to);
        // An accepted value is stored exactly as given, not rounded to the pixel it is drawn at,
        // so 51200 reads back as 51200.
        QCOMPARE(slider.value(), moves ? to : from);
        QCOMPARE(changed.count(), moves ? 1 : 0);
    }

    void bandPixels_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Range 0..100 over a 200-pixel groove that starts at x 10.
        QTest::newRow("10 to 20") << qint64(10) << qint64(20) << 30 << 50;
        // A value v maps to column 10 + 2v, and the column of the end value is painted too. Here
        // -50 is cut to 0, which gives column 10, and 5 gives column 20.
        QTest::newRow("cut to the range") << qint64(-50) << qint64(5) << 10 << 20;
        // The end is cut to 100, which would map to column 210; the band stops at 209, the
        // groove's last column.
        QTest::newRow("past the end") << qint64(90) << qint64(500) << 190 << 209;
        QTest::newRow("empty") << qint64(40) << qint64(40) << -1 << -1;
        QTest::newRow("wholly outside") << qint64(101) << qint64(120) << -1 << -1;
        // Cutting 100 to 150 down to the range leaves 100 to 100, which paints nothing, just like
        // the empty band above.
        QTest::newRow("shrinks to one value") << qint64(100) << qint64(150) << -1 << -1;
    }

    void bandPixels()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(int, first);
        QFETCH(int, last);
        BorvSliderDecoration decoration;
        decoration.SetMinMaxRange(0, 100);
        decoration.SetRegionColor(start, end, kBand);
        const QImage image = Paint(decoration, 200);
        // Row 4 is inside the groove, while rows 1 and 8 are the ones directly above and below it.
        QCOMPARE(PaintedSpan(image, 4, kBand), qMakePair(first, last));
        // Only the groove's rows.
        QCOMPARE(PaintedSpan(image, 1, kBand), qMakePair(-1, -1));
        QCOMPARE(PaintedSpan(image, 8, kBand), qMakePair(-1, -1));
    }

    void narrowBandFillsTwoPixels()
    {
        BorvSliderDecoration decoration;
        decoration.SetMinMaxRange(0, 10000);
        decoration.SetRegionColor(5000, 5010, kBand);
        // At 50 values a pixel the band is only a fifth of a pixel wide, yet it must stay visible.
        // Value 5000 maps to column 10 + 100 = 110, and the next column is filled as well.
        QCOMPARE(PaintedSpan(Paint(decoration, 200), 4, kBand), qMakePair(110, 111));
    }

    void badRangeKeepsOldOne()
    {
        BorvSliderDecoration decoration;
        decoration.SetMinMaxRange(10, 20);
        // An empty range and a reversed one are both ignored, so 10 to 20 stays in force.
        decoration.SetMinMaxRange(30, 30);
        decoration.SetMinMaxRange(50, 40);
        QCOMPARE(decoration.GetMinimum(), qint64(10));
        QCOMPARE(decoration.GetMaximum(), qint64(20));
        QCOMPARE(decoration.GetRange(), qint64(10));
        decoration.SetRegionColor(12, 14, kBand);
        decoration.Reset();
        QVERIFY(decoration.GetRegions().isEmpty());
        // After a reset the range is 1 and not 0.
        QCOMPARE(decoration.GetRange(), qint64(1));
    }

    void markers_data()
    {
        QTest::addColumn<QList<qint64>>("starts");
        QTest::addColumn<qint64>("editing");
        QTest::addColumn<QList<int>>("lefts");
        // The index of the marker flagged as being edited, or -1 when none is.
        QTest::addColumn<int>("editingMarker");
        // Range 0..1000 over 200 pixels from x 10: 5 values per pixel.
        QTest::newRow("none") << QList<qint64>{} << qint64(-1) << QList<int>{} << -1;
        QTest::newRow("apart") << QList<qint64>{0, 100, 500} << qint64(-1) << QList<int>{10, 30, 110} << -1;
        // Value 110 maps to column 32, which falls within the first marker's columns 30 to 33, so
        // it gets no marker of its own.
        QTest::newRow("2 pixels apart hides the second")
            << QList<qint64>{100, 110} << qint64(-1) << QList<int>{30} << -1;
        // The edited region has no marker of its own here, so the flag moves to the marker that
        // covers it.
        QTest::newRow("hidden editing flags the first")
            << QList<qint64>{100, 110} << qint64(110) << QList<int>{30} << 0;
        QTest::newRow("editing shown") << QList<qint64>{100, 600} << qint64(600) << QList<int>{30, 130} << 1;
        // Value 1000 maps to column 210. The marker is pushed left to 206, so that its four pixels
        // end at 209.
        QTest::newRow("last one kept inside") << QList<qint64>{1000} << qint64(-1) << QList<int>{206} << -1;
    }

    void markers()
    {
        QFETCH(QList<qint64>, starts);
        QFETCH(qint64, editing);
        QFETCH(QList<int>, lefts);
        QFETCH(int, editingMarker);
        BorvSliderRectDecoration decoration;
        decoration.SetMinMaxRange(0, 1000);
        for (qint64 start : starts) {
            // The edited start is left out here because SetEditingInfo adds that region itself;
            // otherwise it would be listed twice.
            if (start != editing) {
                decoration.SetRegionColor(start, start + 50, kBand);
            }
        }
        if (editing >= 0) {
            decoration.SetEditingInfo(editing, editing + 50, kBand);
        }
        const QImage image = Paint(decoration, 200);
        const auto &list = decoration.GetDecorationRectList();
        // The list holds one entry more than there are markers: a closing entry, checked after the
        // loop.
        QCOMPARE(list.size(), lefts.size() + 1);
        for (int i = 0; i < lefts.size(); ++i) {
            QCOMPARE(list.at(i).rect.left(), lefts.at(i));
            QCOMPARE(list.at(i).rect.width(), 4);
            QCOMPARE(image.pixelColor(lefts.at(i), 4), kBand);
            QCOMPARE(image.pixelColor(lefts.at(i) + 3, 4), kBand);
            // The column after the marker must be background, which fixes the width at four. For
            // the marker at 206 this reads column 210, which exists only because of the margin
            // Paint adds.
            QCOMPARE(image.pixelColor(lefts.at(i) + 4, 4), kBack);
            QCOMPARE(list.at(i).editing, i == editingMarker);
        }
        QVERIFY(list.last().rect.isEmpty());
        // The closing entry's value is one past the maximum of 1000.
        QCOMPARE(list.last().value, qint64(1001));
        QVERIFY(!list.last().editing);
    }

    void editingInfoKeptInPlace()
    {
        BorvSliderRectDecoration decoration;
        decoration.SetRegionColor(10, 20, kBand);
        decoration.SetRegionColor(30, 40, kBand);
        decoration.SetEditingInfo(30, 35, Qt::blue);
        QVERIFY(decoration.IsEditing());
        QCOMPARE(decoration.GetRegions().size(), 3);
        // Before the existing region of the same start.
        QCOMPARE(decoration.GetRegions().at(1).end, qint64(35));
        // Setting the same editing region again replaces it, so the count stays at 3.
        decoration.SetEditingInfo(30, 35, Qt::blue);
        QCOMPARE(decoration.GetRegions().size(), 3);
        // The editing region moves to the front, because regions are kept in order of their start.
        // The two ordinary ones stay untouched.
        decoration.SetEditingInfo(5, 8, Qt::blue);
        QCOMPARE(decoration.GetRegions().size(), 3);
        QCOMPARE(decoration.GetRegions().at(0).start, qint64(5));
        QCOMPARE(decoration.GetRegions().at(2).end, qint64(40));
        // Only the editing region goes; the two set with SetRegionColor remain.
        decoration.ClearEditingInfo();
        QVERIFY(!decoration.IsEditing());
        QCOMPARE(decoration.GetRegions().size(), 2);
        QCOMPARE(decoration.GetRegions().at(0).start, qint64(10));
    }

    void disableAndEnable()
    {
        BorvSliderRectDecoration decoration;
        decoration.SetMinMaxRange(0, 1000);
        decoration.SetRegionColor(100, 150, kBand);
        decoration.SetRegionColor(600, 650, kBand);
        QList<SliderDecorateInfo>::iterator it;
        QVERIFY(decoration.IsInfoExist(it, 600, 650, kBand));
        // Start, end and colour must all match, so an end that is off by one finds nothing.
        QVERIFY(!decoration.IsInfoExist(it, 600, 651, kBand));
        QVERIFY(!decoration.IsInfoExist(it, 700, 750, kBand));
        decoration.DisableInfo(600, 650, kBand);
        // Painted for its effect on the marker list, so the image is dropped. Two regions and the
        // closing entry make 3; with one region disabled it is 2.
        Paint(decoration, 200);
        QCOMPARE(decoration.GetDecorationRectList().size(), 2);
        decoration.EnableAllInfo();
        Paint(decoration, 200);
        QCOMPARE(decoration.GetDecorationRectList().size(), 3);
    }

    void progressSliderParts_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }

    void progressSliderParts()
    {
        QFETCH(bool, enabled);
        BorvProgressSlider slider(nullptr);
        QCOMPARE(slider.height(), 0);
        slider.SetGrooveHandleHeight(4, 8, 0, 14);
        QCOMPARE(slider.height(), 14);
        // The hovered groove is 8 pixels high in a slider of 14, which leaves (14 - 8) / 2 = 3
        // above and below it.
        QCOMPARE(slider.GetEmptyAreaHeight(), 3);
        slider.resize(200, 14);
        slider.setRange(0, 100);
        slider.setValue(50);
        slider.setEnabled(enabled);
        // The decoration is given its own range, separately from the slider's; its band maps to
        // about columns 160 to 180.
        slider.GetUnplayedDecoration()->SetMinMaxRange(0, 100);
        slider.GetUnplayedDecoration()->SetRegionColor(80, 90, kBand);
        const QImage image = Grab(slider);
        // Both ways from the middle: rows 5 to 8 for a 4-pixel groove in 14 rows.
        const QColor played = enabled ? QColor(0x00, 0x92, 0xE3) : QColor(0x72, 0x72, 0x72);
        QCOMPARE(image.pixelColor(5, 5), played);
        QCOMPARE(image.pixelColor(5, 8), played);
        QVERIFY(image.pixelColor(5, 4) != played);
        QVERIFY(image.pixelColor(5, 9) != played);
        // The unplayed grey is the same in both states, and a disabled slider paints its played
        // part in that grey too. The band keeps its colour either way.
        QCOMPARE(image.pixelColor(120, 6), QColor(0x72, 0x72, 0x72));
        QCOMPARE(image.pixelColor(170, 6), kBand);
    }

    void backwardShade_data()
    {
        QTest::addColumn<bool>("suppressed");
        QTest::newRow("shaded") << false;
        QTest::newRow("suppressed") << true;
    }

    void backwardShade()
    {
        QFETCH(bool, suppressed);
        BorvProgressSlider slider(nullptr);
        // With both groove heights at the full 8 pixels, row 4 is groove whether or not the slider
        // counts as hovered.
        slider.SetGrooveHandleHeight(8, 8, 0, 8);
        slider.setRange(0, 100);
        slider.setValue(80);
        SliderColorInfo colours;
        colours.backwardHoverColor = Qt::black;
        colours.noBackwardHover = suppressed;
        slider.SetSliderColorInfo(colours);
        slider.resize(200, 8);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QCursor::setPos(slider.mapToGlobal(QPoint(40, 4)));
        // The attribute is set by hand, so the test doesn't depend on an enter event arriving.
        slider.setAttribute(Qt::WA_UnderMouse, true);
        const QImage image = Grab(slider);
        if (QCursor::pos() != slider.mapToGlobal(QPoint(40, 4))) {
            QSKIP("the platform does not move the pointer");
        }
        // The pointer at 40 is left of the handle, which stands near 160. Only the part between
        // the two is shaded: column 60 turns black, while column 20 keeps the played colour.
        QCOMPARE(image.pixelColor(20, 4), colours.playedColor);
        QCOMPARE(image.pixelColor(60, 4), suppressed ? colours.playedColor : QColor(Qt::black));
    }

    void hoverAnimation()
    {
        BorvProgressSlider slider(nullptr);
        slider.SetGrooveHandleHeight(4, 8, 0, 14);
        slider.resize(200, 14);
        QCOMPARE(slider.GetCurHandleSize(), 0);
        slider.setAttribute(Qt::WA_UnderMouse, true);
        slider.SlotStartAnimation();
        // The groove takes its hovered height at once; only the handle grows step by step with the
        // time line.
        QCOMPARE(slider.GetCurGrooveHeight(), 8);
        QCOMPARE(slider.GetTimeLine()->direction(), QTimeLine::Forward);
        QTRY_COMPARE(slider.GetCurHandleSize(), 14);
        // The handle can reach full size before the time line stops. Without this wait, the check
        // after the next call could see the first run still going.
        QTRY_COMPARE(slider.GetTimeLine()->state(), QTimeLine::NotRunning);
        // Hovered again while grown: nothing restarts.
        slider.SlotStartAnimation();
        QCOMPARE(slider.GetTimeLine()->state(), QTimeLine::NotRunning);
        slider.setAttribute(Qt::WA_UnderMouse, false);
        slider.SlotStartAnimation();
        QCOMPARE(slider.GetCurGrooveHeight(), 4);
        QCOMPARE(slider.GetTimeLine()->direction(), QTimeLine::Backward);
        QTRY_COMPARE(slider.GetCurHandleSize(), 0);
    }

    void leavingWhileGrowingTurnsBack()
    {
        BorvProgressSlider slider(nullptr);
        slider.SetGrooveHandleHeight(6, 8, 0, 16);
        slider.setAttribute(Qt::WA_UnderMouse, true);
        slider.SlotStartAnimation();
        // No events are processed between the two calls, so the pointer leaves before the handle
        // has grown at all.
        slider.setAttribute(Qt::WA_UnderMouse, false);
        slider.SlotStartAnimation();
        QCOMPARE(slider.GetCurGrooveHeight(), 6);
        QCOMPARE(slider.GetTimeLine()->direction(), QTimeLine::Backward);
        QTRY_COMPARE(slider.GetTimeLine()->state(), QTimeLine::NotRunning);
        QCOMPARE(slider.GetCurHandleSize(), 0);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestSliders)
#include "tst_Sliders.moc"
