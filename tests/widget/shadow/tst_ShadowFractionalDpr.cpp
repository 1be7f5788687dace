// Shadows at a fractional device pixel ratio (1.5): graphics effects are not used, presets fall
// back to painted shadows, and the 2x shadow images are sliced at twice the logical sizes.

#include <QPointer>
#include <QtTest>

#include "core/DpiUtils.h"
#include "tests/common/KitTestEnv.h"
#include "widget/shadow/BorvButtonShadow.h"
#include "widget/shadow/BorvDropShadowEffect.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/shadow/BorvWindowShadow.h"

// Runs as its own program because the scale factor is process-wide and has to be in the
// environment before QApplication exists. RunShadowFractionalDpr sets it, then hands the class to
// QTest, which calls initTestCase first; if its checks of the ratio fail, the remaining tests are
// not run. Each test builds its own widgets, so they share only that ratio.
class TestShadowFractionalDpr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv(false));
        QVERIFY(!DpiUtils::IsDprInt());
        QCOMPARE(DpiUtils::GetImageDpr(), 2);
    }

    void presetsFallBackToPaintedShadows_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<QString>("shadowClass");
        QTest::newRow("0 with fallback") << 0 << true << "BorvWidgetShadow";
        QTest::newRow("1 with fallback") << 1 << true << "BorvButtonShadow";
        QTest::newRow("2 with fallback") << 2 << true << "BorvButtonShadow";
        // 5 is outside the presets 0 to 2; with fallback on it still yields a shadow, of the same
        // class as preset 0.
        QTest::newRow("unknown with fallback") << 5 << true << "BorvWidgetShadow";
        QTest::newRow("0 without fallback") << 0 << false << "";
    }
    void presetsFallBackToPaintedShadows()
    {
        QFETCH(int, preset);
        QFETCH(bool, fallback);
        QFETCH(QString, shadowClass);
        QWidget parent;
        auto *widget = new QWidget(&parent);
        widget->resize(100, 40);
        BorvDropShadowEffect::ApplyEffect(widget, BorvDropShadowEffect::EFFECT_PRESET(preset), fallback);
        QVERIFY(!widget->graphicsEffect());
        const QList<BorvShadow *> shadows = parent.findChildren<BorvShadow *>();
        // An empty class name in the row means that no shadow may be created at all.
        if (shadowClass.isEmpty()) {
            QVERIFY(shadows.isEmpty());
            return;
        }
        QCOMPARE(shadows.size(), 1);
        QCOMPARE(QString::fromLatin1(shadows.first()->metaObject()->className()), shadowClass);
        QCOMPARE(shadows.first()->GetShadowedWidget(), widget);
        // The QPointer turns null when the shadow is destroyed, so the last check never touches a
        // dangling pointer.
        QPointer<BorvShadow> shadow = shadows.first();
        BorvDropShadowEffect::RemoveEffect(widget);
        // No event loop runs inside the test, so deferred deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shadow);
    }

    void argumentEffectsAreNotApplied()
    {
        QWidget widget;
        BorvDropShadowEffect::ApplyEffect(
            &widget, BorvDropShadowEffect::EffectArguments{4, 0, 2, QColor(0, 0, 0, 63)});
        QVERIFY(!widget.graphicsEffect());
    }

    void removeOnAWidgetWithoutParentDoesNothing()
    {
        QWidget widget;
        BorvDropShadowEffect::RemoveEffect(&widget);
        QVERIFY(!widget.graphicsEffect());
    }

    void doubleSizedImagesAreSlicedAtTwiceTheLogicalSizes()
    {
        QWidget parent;
        auto *widget = new QWidget(&parent);
        widget->resize(400, 300);
        // Declared after parent, so it is destroyed first and leaves the parent's children before
        // they are deleted.
        BorvWindowShadow shadow(widget);
        QCOMPARE(shadow.Image().width(), 244);
        QCOMPARE(shadow.SourceSlice(0), QRect(0, 0, 44, 44));
        // The corners take 44 pixels at each end, leaving 244 - 2 * 44 = 156 for the centre.
        QCOMPARE(shadow.SourceSlice(4), QRect(44, 44, 156, 156));
        QCOMPARE(shadow.SourceSlice(8), QRect(200, 200, 44, 44));
        // Target slices stay logical.
        QCOMPARE(shadow.TargetSlice(0), QRect(0, 0, 22, 22));
    }
};

static int RunShadowFractionalDpr(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TestShadowFractionalDpr test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunShadowFractionalDpr)

#include "tst_ShadowFractionalDpr.moc"
