// Painted shadows (geometry, nine slices, following the widget, twinkling) and the drop-shadow
// effect presets.

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimerEvent>
#include <QtTest>

#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/shadow/BorvButtonShadow.h"
#include "widget/shadow/BorvCmbShadow.h"
#include "widget/shadow/BorvDropShadowEffect.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/shadow/BorvWindowShadow.h"

namespace {

void Tick(BorvShadow *shadow)
{
    QTimerEvent event(shadow->TwinkleTimerId());
    QCoreApplication::sendEvent(shadow, &event);
}

// A window that paints all of itself in one colour, as the kit's windows paint all of theirs.
class OpaqueWindow : public QWidget
{
public:
    explicit OpaqueWindow(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(230, 232, 234)); }
};

// What casts a shadow in the effect tests: a field-like box, a round badge or a box with a
// notch, in a fill and with a text that do not change its outline.
class Caster : public QWidget
{
public:
    Caster(QWidget *parent, const QString &shape, const QColor &fill, const QString &text)
        : QWidget(parent), m_shape(shape), m_fill(fill), m_text(text)
    {
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect box = rect().adjusted(2, 2, -2, -2);
        if (m_shape == QLatin1String("badge")) {
            painter.setBrush(m_fill);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(box);
        } else {
            painter.fillRect(box, m_fill);
            if (m_shape == QLatin1String("notched")) {
                painter.setCompositionMode(QPainter::CompositionMode_Clear);
                painter.fillRect(QRect(box.right() - 8, box.top(), 8, 6), Qt::transparent);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
            // Opaque ink on an opaque fill: the outline stays the box's.
            painter.setPen(QColor(40, 40, 40));
            painter.drawText(box.adjusted(6, 0, -12, 0), Qt::AlignVCenter, m_text);
        }
    }

private:
    QString m_shape;
    QColor m_fill;
    QString m_text;
};

// Qt's own drop-shadow effect with the arguments of the line edit preset.
QGraphicsDropShadowEffect *QtsLineEditEffect()
{
    BorvDropShadowEffect::EffectArguments arguments{};
    BorvDropShadowEffect::PresetArguments(BorvDropShadowEffect::EFFECT_PRESET_LINE_EDIT, arguments);
    auto *qts = new QGraphicsDropShadowEffect;
    qts->setBlurRadius(arguments.blurRadius);
    qts->setOffset(arguments.xOffset, arguments.yOffset);
    qts->setColor(arguments.color);
    return qts;
}

// The picture of a caster with a shadow effect on a plain page, at a pixel ratio.
QImage DrawWithEffect(QGraphicsEffect *effect, const QString &shape, const QColor &fill, const QString &text,
                      qreal ratio)
{
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, QColor(236, 238, 240));
    page.setPalette(palette);
    page.resize(220, 70);
    auto *caster = new Caster(&page, shape, fill, text);
    caster->setGeometry(20, 15, 160, 30);
    caster->setGraphicsEffect(effect);
    QImage image(page.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(0);
    page.render(&image);
    return image;
}

// A shadow whose slice sizes a test chooses, to check the nine-slice arithmetic.
class SliceProbe : public BorvShadow
{
public:
    SliceProbe(QWidget *parent, int corner, int top, int bottom) : BorvShadow(parent, nullptr)
    {
        SetSliceSizes(corner, top, bottom);
    }
    void Init() override {}
};

}  // namespace

class TestShadows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void shadowGeometry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("widgetSize");
        QTest::addColumn<QSize>("shadowSize");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QSize>("corner");
        QTest::newRow("widget 100x40")
            << "widget" << QSize(100, 40) << QSize(110, 50) << QPoint(-5, -5) << QSize(8, 10);
        QTest::newRow("window 400x300")
            << "window" << QSize(400, 300) << QSize(422, 322) << QPoint(-11, -7) << QSize(22, 22);
        QTest::newRow("button 80x28")
            << "button" << QSize(80, 28) << QSize(88, 36) << QPoint(-4, -4) << QSize(4, 4);
        QTest::newRow("combo 120x28")
            << "combo" << QSize(120, 28) << QSize(120, 29) << QPoint(0, 0) << QSize(0, 0);
    }
    void shadowGeometry()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, widgetSize);
        QFETCH(QSize, shadowSize);
        QFETCH(QPoint, offset);
        QFETCH(QSize, corner);
        QWidget parent;
        parent.resize(800, 600);
        auto *widget = new QWidget(&parent);
        widget->setGeometry(QRect(QPoint(50, 60), widgetSize));
        BorvShadow *shadow = nullptr;
        if (kind == "widget") {
            shadow = new BorvWidgetShadow(widget);
        } else if (kind == "window") {
            shadow = new BorvWindowShadow(widget);
        } else if (kind == "button") {
            shadow = new BorvButtonShadow(widget);
        } else {
            shadow = new BorvCmbShadow(widget);
        }
        QCOMPARE(shadow->parentWidget(), &parent);
        QCOMPARE(shadow->size(), shadowSize);
        QCOMPARE(shadow->pos(), QPoint(50, 60) + offset);
        QCOMPARE(shadow->TargetSlice(0).size(), corner);
        // The widget moves and grows: the shadow follows.
        parent.show();
        widget->setGeometry(QRect(QPoint(70, 90), widgetSize + QSize(10, 20)));
        QCOMPARE(shadow->size(), shadowSize + QSize(10, 20));
        QCOMPARE(shadow->pos(), QPoint(70, 90) + offset);
        QVERIFY(shadow->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // The scaled slices are kept and shared between shadows; what a shadow paints is still its
    // own image stretched to its own size, also after a resize and beside a shadow of another
    // size, on an opaque background.
    void paintedPixelsAreTheNineSlices_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("firstSize");
        QTest::newRow("widget") << "widget" << QSize(120, 90);
        QTest::newRow("button") << "button" << QSize(120, 90);
        QTest::newRow("window") << "window" << QSize(120, 90);
        // Too large for the shared cache: the slices are drawn straight onto the widget.
        QTest::newRow("large window") << "window" << QSize(640, 480);
    }
    void paintedPixelsAreTheNineSlices()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, firstSize);
        const qreal ratio = 1;
        QWidget parent;
        parent.resize(900, 700);
        auto *first = new QWidget(&parent);
        auto *second = new QWidget(&parent);
        auto make = [&kind](QWidget *widget) -> BorvShadow * {
            if (kind == "widget")
                return new BorvWidgetShadow(widget);
            if (kind == "button")
                return new BorvButtonShadow(widget);
            return new BorvWindowShadow(widget);
        };
        first->resize(firstSize);
        second->resize(300, 40);
        BorvShadow *shadows[] = {make(first), make(second)};
        parent.show();  // a hidden widget's resize reaches its shadow only when shown
        auto expected = [ratio](BorvShadow *shadow) {
            QImage image(shadow->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(40, 90, 200));
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            for (int i = 0; i < BorvShadow::kSliceCount; ++i)
                painter.drawImage(shadow->TargetSlice(i), shadow->Image(), shadow->SourceSlice(i));
            return image;
        };
        auto painted = [ratio](BorvShadow *shadow) {
            QImage image(shadow->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(40, 90, 200));
            shadow->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        for (int round = 0; round < 2; ++round) {
            for (BorvShadow *shadow : shadows) {
                QVERIFY(!shadow->Image().isNull());
                QCOMPARE(painted(shadow), expected(shadow));
            }
            first->resize(160, 70);  // a new size is scaled anew
            QCOMPARE(shadows[0]->width(), 160 + 2 * shadows[0]->ExtentLeftRight());
        }
    }

    // A window too large for the shared cache over its shadow: what shows around and over it is
    // the nine slices under the window, at both pixel ratios, however the window is moved.
    void largeWindowOverItsShadow_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("2x") << qreal(2);
        // The slices' places fall between device pixels.
        QTest::newRow("1.5x") << qreal(1.5);
    }
    void largeWindowOverItsShadow()
    {
        QFETCH(qreal, ratio);
        QWidget desktop;
        desktop.resize(900, 700);
        auto *window = new OpaqueWindow(&desktop);
        window->setGeometry(40, 30, 640, 480);
        auto *shadow = new BorvWindowShadow(window);
        shadow->stackUnder(window);
        desktop.show();
        auto screen = [ratio, &desktop](bool withSlices, BorvShadow *shadow, QWidget *window) {
            QImage image(desktop.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(40, 90, 200));
            if (!withSlices) {
                desktop.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
                return image;
            }
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.translate(shadow->pos());
            for (int i = 0; i < BorvShadow::kSliceCount; ++i)
                painter.drawImage(shadow->TargetSlice(i), shadow->Image(), shadow->SourceSlice(i));
            painter.resetTransform();
            painter.fillRect(window->geometry(), QColor(230, 232, 234));
            return image;
        };
        // Painted again at the same size (moved, and after a size of its own) and at a new size.
        const QRect places[] = {
            {40, 30, 640, 480}, {200, 150, 640, 480}, {40, 30, 700, 520}, {200, 150, 640, 480}};
        for (const QRect &place : places) {
            window->setGeometry(place);
            QCOMPARE(shadow->pos(), place.topLeft() - QPoint(shadow->ExtentLeftRight(), shadow->ExtentTop()));
            QCOMPARE(screen(false, shadow, window), screen(true, shadow, window));
        }
    }

    void windowShadowTargetSlicesCoverTheShadow()
    {
        QWidget parent;
        auto *widget = new QWidget(&parent);
        widget->resize(400, 300);
        BorvWindowShadow shadow(widget);
        const QRect expected[] = {{0, 0, 22, 22},   {22, 0, 378, 22},   {400, 0, 22, 22},
                                  {0, 22, 22, 278}, {22, 22, 378, 278}, {400, 22, 22, 278},
                                  {0, 300, 22, 22}, {22, 300, 378, 22}, {400, 300, 22, 22}};
        for (int i = 0; i < BorvShadow::kSliceCount; ++i) {
            QCOMPARE(shadow.TargetSlice(i), expected[i]);
        }
        // Source slices of the 122-pixel image at 1x.
        QCOMPARE(shadow.Image().width(), 122);
        QCOMPARE(shadow.SourceSlice(4), QRect(22, 22, 78, 78));
    }

    void nineSlicesScaleWithThePixelRatio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("topLeft");
        QTest::addColumn<QRect>("centre");
        QTest::addColumn<QRect>("bottomRight");
        QTest::newRow("1x") << 1.0 << QRect(0, 0, 8, 10) << QRect(8, 10, 4, 4) << QRect(12, 14, 8, 6);
        QTest::newRow("2x image") << 2.0 << QRect(0, 0, 16, 20) << QRect(16, 20, 8, 8)
                                  << QRect(24, 28, 16, 12);
    }
    void nineSlicesScaleWithThePixelRatio()
    {
        QFETCH(double, ratio);
        QFETCH(QRect, topLeft);
        QFETCH(QRect, centre);
        QFETCH(QRect, bottomRight);
        QWidget parent;
        SliceProbe probe(&parent, 8, 10, 6);
        QRect slices[BorvShadow::kSliceCount];
        const int side = qRound(20 * ratio);
        probe.UpdateShadowRect(side, side, slices, ratio);
        QCOMPARE(slices[0], topLeft);
        QCOMPARE(slices[4], centre);
        QCOMPARE(slices[8], bottomRight);
    }

    void hidingStopsTwinkleAndShowingStacksUnder()
    {
        QWidget parent;
        auto *widget = new QWidget(&parent);
        widget->resize(60, 30);
        auto *other = new QWidget(&parent);
        BorvWidgetShadow shadow(widget);
        parent.show();
        QVERIFY(shadow.isVisible());
        shadow.Twinkle();
        QVERIFY(shadow.TwinkleTimerId() != 0);
        widget->hide();
        QVERIFY(!shadow.isVisible());
        QCOMPARE(shadow.TwinkleTimerId(), 0);
        other->raise();
        widget->show();
        QVERIFY(shadow.isVisible());
        const QObjectList order = parent.children();
        QCOMPARE(order.indexOf(&shadow) + 1, order.indexOf(widget));
    }

    void twinkleTogglesSixTimesAndEndsVisible()
    {
        QWidget parent;
        auto *widget = new QWidget(&parent);
        BorvButtonShadow shadow(widget);
        parent.show();
        shadow.Twinkle();
        QList<bool> seen;
        for (int i = 0; i < 6; ++i) {
            Tick(&shadow);
            seen.append(shadow.isVisible());
        }
        QCOMPARE(seen, (QList<bool>{false, true, false, true, false, true}));
        QVERIFY(shadow.TwinkleTimerId() != 0);
        Tick(&shadow);
        QCOMPARE(shadow.TwinkleTimerId(), 0);
        QVERIFY(shadow.isVisible());
    }

    void twoShadowsTwinkleIndependently()
    {
        QWidget parent;
        auto *first = new QWidget(&parent);
        auto *second = new QWidget(&parent);
        BorvWidgetShadow a(first);
        BorvWidgetShadow b(second);
        parent.show();
        a.Twinkle();
        b.Twinkle();
        // Interleaved ticks: each shadow still runs its own six toggles.
        for (int i = 0; i < 6; ++i) {
            Tick(&a);
            Tick(&b);
            QVERIFY(a.TwinkleTimerId() != 0);
            QVERIFY(b.TwinkleTimerId() != 0);
        }
        Tick(&a);
        Tick(&b);
        QCOMPARE(a.TwinkleTimerId(), 0);
        QCOMPARE(b.TwinkleTimerId(), 0);
        QVERIFY(a.isVisible());
        QVERIFY(b.isVisible());
    }

    void shadowGoesWithItsWidget()
    {
        QWidget parent;
        auto *widget = new QWidget(&parent);
        QPointer<BorvShadow> shadow = new BorvWidgetShadow(widget);
        delete widget;
        QVERIFY(shadow);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shadow);
    }

    void effectPresets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("blur");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<int>("alpha");
        QTest::newRow("0") << 0 << 4 << QPointF(0, 2) << 63;
        QTest::newRow("1") << 1 << 4 << QPointF(0, 1) << 38;
        QTest::newRow("2") << 2 << 1 << QPointF(0, 1) << 178;
    }
    void effectPresets()
    {
        QFETCH(int, preset);
        QFETCH(int, blur);
        QFETCH(QPointF, offset);
        QFETCH(int, alpha);
        QWidget widget;
        BorvDropShadowEffect::ApplyEffect(&widget, BorvDropShadowEffect::EFFECT_PRESET(preset), true);
        auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(widget.graphicsEffect());
        QVERIFY(effect);
        QCOMPARE(int(effect->blurRadius()), blur);
        QCOMPARE(effect->offset(), offset);
        QCOMPARE(effect->color().alpha(), alpha);
        BorvDropShadowEffect::RemoveEffect(&widget);
        QVERIFY(!widget.graphicsEffect());
    }

    // The kit's effect draws what Qt's drop-shadow effect draws with the same arguments, pixel for
    // pixel, whether it blurs the shadow or takes a kept one: another caster of the same outline
    // (other fill, other text) shares the kept shadow, one of another outline does not.
    void effectDrawsAsQtsOwn_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("field, line edit preset") << 2 << "field" << 1.0;
        QTest::newRow("field, line edit preset, ratio 2") << 2 << "field" << 2.0;
        QTest::newRow("badge, soft preset") << 0 << "badge" << 1.0;
        QTest::newRow("badge, soft preset, ratio 2") << 0 << "badge" << 2.0;
        QTest::newRow("notched box, button preset") << 1 << "notched" << 1.0;
    }
    void effectDrawsAsQtsOwn()
    {
        QFETCH(int, preset);
        QFETCH(QString, shape);
        QFETCH(qreal, ratio);
        BorvDropShadowEffect::EffectArguments arguments{};
        QVERIFY(BorvDropShadowEffect::PresetArguments(preset, arguments));
        const auto qts = [&arguments] {
            auto *effect = new QGraphicsDropShadowEffect;
            effect->setBlurRadius(arguments.blurRadius);
            effect->setOffset(arguments.xOffset, arguments.yOffset);
            effect->setColor(arguments.color);
            return effect;
        };
        const QColor fill(250, 250, 250);
        const QString text = QStringLiteral("mail.example.com");
        const QImage expected = DrawWithEffect(qts(), shape, fill, text, ratio);
        // Something to see: the shadow reaches past the caster, below it.
        QVERIFY(expected != DrawWithEffect(nullptr, shape, fill, text, ratio));
        const int keptBefore = BorvDropShadowEffect::KeptShadows();
        QCOMPARE(DrawWithEffect(new BorvDropShadowEffect(arguments), shape, fill, text, ratio), expected);
        QCOMPARE(BorvDropShadowEffect::KeptShadows(), keptBefore + 1);
        QCOMPARE(DrawWithEffect(new BorvDropShadowEffect(arguments), shape, fill, text, ratio), expected);
        const QColor otherFill(255, 244, 230);
        const QString otherText = QStringLiteral("Other");
        QCOMPARE(DrawWithEffect(new BorvDropShadowEffect(arguments), shape, otherFill, otherText, ratio),
                 DrawWithEffect(qts(), shape, otherFill, otherText, ratio));
        QCOMPARE(BorvDropShadowEffect::KeptShadows(), keptBefore + 1);
        const QString otherShape =
            shape == QLatin1String("badge") ? QStringLiteral("field") : QStringLiteral("badge");
        QCOMPARE(DrawWithEffect(new BorvDropShadowEffect(arguments), otherShape, fill, text, ratio),
                 DrawWithEffect(qts(), otherShape, fill, text, ratio));
        QCOMPARE(BorvDropShadowEffect::KeptShadows(), keptBefore + 2);
    }

    // A shadow made ahead from a rounded rectangle's geometry is the one the effect makes from the
    // widget's picture, pixel for pixel, at either pixel ratio, and the draw takes it (the store
    // gains one shadow, not two); a picture of another outline (the sheet's corners are not the
    // ones given) is blurred in the draw as before and still draws as Qt's own effect.
    void roundedShadowMadeAhead_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("sheetCorner");
        QTest::addColumn<qreal>("givenCorner");
        QTest::addColumn<int>("kept");
        QTest::newRow("sign-in button, ratio 1") << 1.0 << 4 << 4.0 << 1;
        QTest::newRow("sign-in button, ratio 2") << 2.0 << 4 << 4.0 << 1;
        QTest::newRow("larger corners") << 1.0 << 9 << 9.0 << 1;
        QTest::newRow("other corners than given") << 1.0 << 7 << 5.0 << 2;
    }
    void roundedShadowMadeAhead()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, sheetCorner);
        QFETCH(qreal, givenCorner);
        QFETCH(int, kept);
        const BorvDropShadowEffect::EffectArguments arguments{6, 0, 1, QColor(0, 0, 0, 50)};
        const auto draw = [&](bool ahead) {
            QWidget page;
            page.setAutoFillBackground(true);
            QPalette palette = page.palette();
            palette.setColor(QPalette::Window, QColor(75, 99, 116));
            page.setPalette(palette);
            page.resize(220, 70);
            auto *button = new QPushButton(&page);
            button->setStyleSheet(
                QStringLiteral("QPushButton { border: none; border-radius: %1px; background: "
                               "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1AA3E8, "
                               "stop:1 #0B86C9); }")
                    .arg(sheetCorner));
            button->setGeometry(20, 15, 160, 30);
            if (ahead) {
                BorvDropShadowEffect::ApplyRoundedEffect(button, arguments, givenCorner, ratio);
            } else {
                auto *qts = new QGraphicsDropShadowEffect;
                qts->setBlurRadius(arguments.blurRadius);
                qts->setOffset(arguments.xOffset, arguments.yOffset);
                qts->setColor(arguments.color);
                button->setGraphicsEffect(qts);
            }
            QImage image(page.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(0);
            page.render(&image);
            return image;
        };
        const QImage expected = draw(false);
        const int keptBefore = BorvDropShadowEffect::KeptShadows();
        QCOMPARE(draw(true), expected);
        QCOMPARE(BorvDropShadowEffect::KeptShadows(), keptBefore + kept);
    }

    // The kit's line edit draws as Qt's own effect does, pixel for pixel, in every look of the
    // field, on screen and rendered at either pixel ratio; on screen without rendering the field
    // into a pixmap at each paint. A field that draws another picture (rounded by a container's
    // sheet) still casts the shadow of its picture.
    void lineEditShadowDrawnWithoutRenderingTheField_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("look");
        QTest::addColumn<bool>("outline");
        for (const qreal ratio : {1.0, 2.0}) {
            const QString at = ratio == 1.0 ? QStringLiteral(", ratio 1") : QStringLiteral(", ratio 2");
            QTest::newRow(qPrintable(QStringLiteral("plain") + at)) << ratio << "plain" << true;
            QTest::newRow(qPrintable(QStringLiteral("refused") + at)) << ratio << "refused" << true;
            QTest::newRow(qPrintable(QStringLiteral("disabled") + at)) << ratio << "disabled" << true;
            QTest::newRow(qPrintable(QStringLiteral("a sheet of its container") + at)) << ratio << "sheet" << false;
        }
    }
    void lineEditShadowDrawnWithoutRenderingTheField()
    {
        QFETCH(qreal, ratio);
        QFETCH(QString, look);
        QFETCH(bool, outline);
        QWidget page;
        page.setAutoFillBackground(true);
        page.resize(260, 70);
        auto *edit = new BorvLineEdit(&page, VTYPE_NONE, false);
        edit->setGeometry(20, 16, 200, 28);
        if (look == QLatin1String("sheet")) {
            // Rounded corners: no rectangle's shadow.
            page.setStyleSheet(QStringLiteral("BorvLineEdit { border: 1px solid #BFBFBF; border-radius: 8px; "
                                              "background: #E9EEF2; }"));
        }
        edit->setText(QStringLiteral("camera-17.example.com"));
        if (look == QLatin1String("refused")) {
            edit->clear();
            QVERIFY(edit->Validate() != REASON_NONE);
        } else if (look == QLatin1String("disabled")) {
            edit->setEnabled(false);
        }
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(qobject_cast<BorvDropShadowEffect *>(edit->graphicsEffect()));
        const auto render = [&page, ratio] {
            QImage image(page.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(0);
            page.render(&image);
            return image;
        };
        const auto onScreen = [&page] {
            page.repaint();
            return page.screen()->grabWindow(page.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const int renderedBefore = BorvDropShadowEffect::RenderedSources();
        // The field repaints: one of another picture is rendered again.
        edit->update();
        const QImage shown = onScreen();
        QCOMPARE(BorvDropShadowEffect::RenderedSources() == renderedBefore, outline);
        const QImage drawn = render();
        edit->setGraphicsEffect(QtsLineEditEffect());
        QCOMPARE(drawn, render());
        QCOMPARE(shown, onScreen());
    }

    // A field of another picture than the kit's frame (the search box) is rendered once: a later
    // paint of the window that leaves the field as it was draws the kept picture and shadow; a
    // change of the field (its text, its size, its state, a change while it was hidden)
    // renders it again. On screen it draws as Qt's own effect does, pixel for pixel.
    void searchBoxRenderedOnlyWhenItChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("rendered");
        QTest::newRow("the window repaints") << "none" << false;
        QTest::newRow("the window repaints twice") << "twice" << false;
        QTest::newRow("text") << "text" << true;
        QTest::newRow("size") << "size" << true;
        QTest::newRow("font") << "font" << true;
        QTest::newRow("moved in the window") << "moved" << true;
        QTest::newRow("text while its panel is hidden") << "hidden" << true;
    }
    void searchBoxRenderedOnlyWhenItChanges()
    {
        QFETCH(QString, change);
        QFETCH(bool, rendered);
        QWidget page;
        page.setAutoFillBackground(true);
        page.resize(300, 80);
        // The box lies in a panel that can be hidden, as the help window's bar is.
        auto *panel = new QWidget(&page);
        panel->setGeometry(0, 0, 300, 80);
        auto *box = new BorvFilterTextBar(panel, true, VTYPE_NONE);
        box->setGeometry(20, 16, 200, 28);
        box->setText(QStringLiteral("front door"));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(qobject_cast<BorvDropShadowEffect *>(box->graphicsEffect()));
        const auto onScreen = [&page] {
            page.repaint();
            return page.screen()->grabWindow(page.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage first = onScreen();
        const int renderedBefore = BorvDropShadowEffect::RenderedSources();
        if (change == QLatin1String("twice")) {
            onScreen();
        } else if (change == QLatin1String("text")) {
            box->setText(QStringLiteral("lobby"));
        } else if (change == QLatin1String("size")) {
            box->resize(240, 28);
        } else if (change == QLatin1String("font")) {
            QFont font = box->font();
            font.setPixelSize(20);
            box->setFont(font);
        } else if (change == QLatin1String("moved")) {
            box->move(30, 20);
        } else if (change == QLatin1String("hidden")) {
            panel->hide();
            box->setText(QStringLiteral("lobby"));
            panel->show();
        }
        const QImage shown = onScreen();
        QCOMPARE(BorvDropShadowEffect::RenderedSources() != renderedBefore, rendered);
        QCOMPARE(shown != first, rendered);
        box->setGraphicsEffect(QtsLineEditEffect());
        QCOMPARE(shown, onScreen());
    }

    void unknownPresetIsLoggedAndChangesNothing()
    {
        JournalCapture journal;
        QWidget parent;
        auto *widget = new QWidget(&parent);
        BorvDropShadowEffect::ApplyEffect(widget, BorvDropShadowEffect::EFFECT_PRESET(5), true);
        QVERIFY(!widget->graphicsEffect());
        QVERIFY(parent.findChildren<BorvShadow *>().isEmpty());
        QVERIFY(journal.Contains(QStringLiteral("BorvDropShadowEffect: Unknown preset: 5")));
    }

    void defaultEffectTakesTheSkinWindowShadow()
    {
        BorvDropShadowEffect effect;
        QCOMPARE(int(effect.blurRadius()), 15);
        QCOMPARE(effect.offset(), QPointF(0, 4));
        QCOMPARE(effect.color(), QColor(0, 0, 0, 128));
    }
};

QTEST_MAIN(TestShadows)
#include "tst_Shadows.moc"
