// The overlay transparency slider: revert and reset against the committed value and 0, a value on
// the handle's present pixel leaving the slider as it is, and eleven ticks dividing the track into
// ten equal steps at any width, drawn in the track's grey above the handle's top.
#include <QImage>
#include <QtTest>

#include "apps/transactions/Wizard/TransparentSlider.h"
#include "tests/common/KitTestEnv.h"

class tst_TransparentSlider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void revertAndReset();
    void ticksDivideTheTrack_data();
    void ticksDivideTheTrack();
};

void tst_TransparentSlider::revertAndReset()
{
    TransparentSlider slider;
    slider.resize(200, 32);
    slider.ensurePolished();
    QCOMPARE(slider.value(), 0);
    QVERIFY(!slider.IsDirty());
    QVERIFY(slider.IsDefault());
    slider.SetValue(50);
    QVERIFY(slider.IsDirty());
    slider.CommitChange();
    QVERIFY(!slider.IsDirty());
    QVERIFY(!slider.IsDefault());
    slider.SetValue(80);
    slider.Revert();
    QCOMPARE(slider.value(), 50);
    slider.Reset();
    QCOMPARE(slider.value(), 0);
    QVERIFY(slider.IsDirty());
    // A value on the handle's present pixel changes nothing; the next pixel's moves it.
    slider.resize(40, 32);
    const int track = slider.width() - slider.GetHandleWidth();
    int samePixel = 0;
    while (QStyle::sliderPositionFromValue(0, 100, samePixel + 1, track) == 0)
        ++samePixel;
    QVERIFY(samePixel >= 1);
    slider.SetValue(samePixel);
    QCOMPARE(slider.value(), 0);
    slider.SetValue(samePixel + 1);
    QCOMPARE(slider.value(), samePixel + 1);
}

void tst_TransparentSlider::ticksDivideTheTrack_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrow") << 100;
    QTest::newRow("the display page's") << 237;
    QTest::newRow("wide") << 503;
}

void tst_TransparentSlider::ticksDivideTheTrack()
{
    QFETCH(int, width);
    TransparentSlider slider;
    slider.resize(width, 32);
    slider.ensurePolished();
    slider.SetValue(40);
    const QList<int> ticks = slider.TickPositions();
    QCOMPARE(ticks.size(), 11);
    const double step = (ticks.last() - ticks.first()) / 10.0;
    for (int i = 0; i <= 10; ++i)
        QVERIFY2(qAbs(ticks.at(i) - (ticks.first() + i * step)) <= 0.5, qPrintable(QString::number(i)));
    QVERIFY(ticks.last() < width);
    const QImage picture = slider.grab().toImage();
    // Two pixels above the track, where only the ticks are drawn.
    int top = -1;
    for (int y = 0; y < picture.height() && top < 0; ++y) {
        if (picture.pixelColor(ticks.at(1) + 1, y) == QColor(QStringLiteral("#B9B9B9")))
            top = y;
    }
    QVERIFY(top >= 0);
    QCOMPARE(picture.pixelColor(ticks.at(1), top - 2), QColor(QStringLiteral("#B9B9B9")));
    QVERIFY(picture.pixelColor(ticks.at(1) + 2, top - 2) != QColor(QStringLiteral("#B9B9B9")));
}

QTEST_MAIN(tst_TransparentSlider)

#include "tst_TransparentSlider.moc"
