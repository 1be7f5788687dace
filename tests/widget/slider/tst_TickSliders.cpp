// Tick sliders: the sensitivity mapping, the painted scale (ticks and dots), the tooltip's text
// and place, tooltips only for visible sliders and hidden on release, and the revertable
// sensitivity widget with its captions over the 2, 5 and 8 ticks.

#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/analytics/VAUtils.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/slider/ImageEnhanceSlider.h"
#include "widget/slider/SensitiveSlider.h"
#include "widget/slider/SensitiveSliderWidget.h"

namespace {
// Makes HandleRect callable from the tests for either slider type, so expected positions can be
// worked out from the real handle.
template <typename Base>
class Probe : public Base
{
public:
    using Base::HandleRect;
};
}  // namespace

class TestTickSliders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    // The tooltip is shared by the whole application and may linger after being hidden. Waiting
    // for it to go keeps one row's tooltip from being seen by the next.
    void cleanup()
    {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void sensitivityMapping_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("shown");
        QTest::newRow("-1") << -1 << 0;
        // Level 0 is shown as 1, breaking the times-ten rule of levels 1 to 10; levels outside 0
        // to 10 give 0.
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 10;
        QTest::newRow("5") << 5 << 50;
        QTest::newRow("10") << 10 << 100;
        QTest::newRow("11") << 11 << 0;
    }

    void sensitivityMapping()
    {
        QFETCH(int, level);
        QFETCH(int, shown);
        QCOMPARE(VAUtils::SensitivityDb2Ui(level), shown);
    }

    void scaleDots_data()
    {
        QTest::addColumn<bool>("sensitive");
        QTest::newRow("image enhance") << false;
        QTest::newRow("sensitivity") << true;
    }

    void scaleDots()
    {
        QFETCH(bool, sensitive);
        Probe<ImageEnhanceSlider> enhance;
        Probe<SensitiveSlider> sensitivity;
        // The cast on one branch gives both the common base type that the conditional needs.
        // HandleRect is still called on the probes themselves.
        TicksSliderBase *slider = sensitive ? static_cast<TicksSliderBase *>(&sensitivity) : &enhance;
        slider->resize(230, 40);
        slider->ensurePolished();  // the style sheet places the handle
        const QRect h = sensitive ? sensitivity.HandleRect() : enhance.HandleRect();
        QCOMPARE(slider->TickMarks(), sensitive ? QList<int>({2, 5, 8}) : QList<int>({0}));
        const QImage image = slider->grab().toImage();
        const int n = slider->maximum() - slider->minimum();
        // The handle's centre travels the slider's width less one handle, starting half a handle
        // in.
        const double span = slider->width() - h.width();
        const QColor tick(0xB9, 0xB9, 0xB9);
        for (int i = slider->minimum(); i <= slider->maximum(); ++i) {
            // With a handle 10 wide, for example, the span is 220, and the middle of ten steps
            // falls at 110 + 5 = 115, so column 114 is read.
            const int x = qRound(span * (i - slider->minimum()) / n + h.width() / 2.0);
            QCOMPARE(image.pixelColor(x - 1, h.top() - 2), tick);
            // Checked both ways: a marked value must have a dot above its tick, and an unmarked
            // one must not.
            QCOMPARE(image.pixelColor(x - 1, h.top() - 8) == tick, slider->TickMarks().contains(i));
        }
    }

    void tooltipTextAndPlace_data()
    {
        QTest::addColumn<bool>("sensitive");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");  // tooltip x less the handle's centre
        // The text with a minus sign sits two pixels further left than the others; the longer
        // "100" is not shifted.
        QTest::newRow("enhance -3") << false << -3 << "-3" << -20;
        QTest::newRow("enhance 3") << false << 3 << "3" << -18;
        QTest::newRow("sensitivity 0") << true << 0 << "1" << -18;
        QTest::newRow("sensitivity 10") << true << 10 << "100" << -18;
    }

    void tooltipTextAndPlace()
    {
        QFETCH(bool, sensitive);
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(int, offset);
        Probe<ImageEnhanceSlider> enhance;
        Probe<SensitiveSlider> sensitivity;
        TicksSliderBase *slider = sensitive ? static_cast<TicksSliderBase *>(&sensitivity) : &enhance;
        slider->resize(230, 40);
        slider->show();
        QVERIFY(QTest::qWaitForWindowExposed(slider));
        slider->setValue(value);
        QCOMPARE(slider->TooltipText(), text);
        // The slider's own text is compared at once, but the tooltip on screen may need a few
        // turns of the event loop.
        QTRY_COMPARE(QToolTip::text(), text);
        const QRect h = sensitive ? sensitivity.HandleRect() : enhance.HandleRect();
        // Mapped back to the slider's coordinates, because the handle's rectangle is given in
        // those.
        const QPoint pos = slider->mapFromGlobal(slider->TooltipGlobalPos());
        QCOMPARE(pos.x() - h.left() - qRound(h.width() * 0.5), offset);
        QCOMPARE(pos.y(), h.top() - 53);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, h.center());
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void hiddenSensitivitySliderShowsNoTooltip()
    {
        SensitiveSlider slider;
        slider.setValue(9);
        // Lets anything queued by the value change run first, so that a late tooltip would be
        // caught.
        QCoreApplication::processEvents();
        QVERIFY(!QToolTip::isVisible());
    }

    void sensitivityWidgetRevertable()
    {
        SensitiveSliderWidget widget;
        widget.resize(512, 60);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QSignalSpy changed(widget.Slider(), &QSlider::valueChanged);
        // Importing sets the value silently: no valueChanged, no tooltip and nothing to revert.
        widget.Import(7);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(!widget.IsDirty());
        widget.Slider()->setValue(8);
        QVERIFY(widget.IsDirty());
        // Reverting goes back to the imported 7.
        widget.Revert();
        QCOMPARE(widget.Export(), 7);
        QVERIFY(!widget.IsDirty());
        widget.Slider()->setValue(8);
        // Committing makes 8 the new baseline, so the widget is clean without the value changing
        // back.
        widget.CommitChange();
        QVERIFY(!widget.IsDirty());
        QCOMPARE(widget.Export(), 8);
        QCOMPARE(widget.Caption(0)->text(), QStringLiteral("Low"));
        // The captions are 150 pixels apart, three steps of 50, matching the ticks at 2, 5 and 8.
        QCOMPARE(widget.Caption(0)->x(), 66);
        QCOMPARE(widget.Caption(1)->x(), 216);
        QCOMPARE(widget.Caption(2)->x(), 366);
    }
};

QTEST_MAIN(TestTickSliders)
#include "tst_TickSliders.moc"
