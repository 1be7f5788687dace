// The paint gate of a transparent overlay over a picture: which children keep the overlay in
// painting (hidden ones, windows and children that left painting themselves do not; a container
// only through its own children), children made after the gate, and the screen itself (the
// offscreen platform's backing store) as children show and hide while the picture under the
// overlay keeps changing.

#include <QtTest>

#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "player/osd/OsdPaintGate.h"

namespace tst_OsdPaintGate_ {

const QColor kVideoA(0, 0, 255);
const QColor kVideoB(0, 128, 0);
const QColor kLabel(255, 0, 0);

// The picture under the overlay: one colour, changed with every update as a new frame would.
class GateVideo : public QWidget
{
public:
    explicit GateVideo(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    QColor colour = kVideoA;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
};

// Counts the paint events a widget gets.
class GatePaintCount : public QObject
{
public:
    explicit GatePaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// A cell as the player lays it out: the picture, and over it the overlay with a control area
// that leaves painting itself, a container holding a bar, and a label; everything but the control
// area and the container starts hidden.
struct GateCell
{
    GateCell()
    {
        window.resize(200, 100);
        video = new GateVideo(&window);
        video->setGeometry(window.rect());
        overlay = new QWidget(&window);
        overlay->setGeometry(window.rect());
        overlay->setStyleSheet(QStringLiteral("QWidget{background-color: transparent;}"));
        control = new QWidget(overlay);
        control->setGeometry(overlay->rect());
        control->setUpdatesEnabled(false);
        container = new QWidget(overlay);
        container->setGeometry(0, 70, 200, 30);
        bar = new QLabel(container);
        bar->setGeometry(0, 0, 200, 30);
        bar->setStyleSheet(QStringLiteral("QLabel{background-color: red;}"));
        bar->hide();
        label = new QLabel(overlay);
        label->setGeometry(10, 10, 40, 20);
        label->setStyleSheet(QStringLiteral("QLabel{background-color: red;}"));
        label->hide();
        gate = new OsdPaintGate(overlay, {container});
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        Settle();
    }

    // Lets the event loop run the gate's late checks and the painting.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // A new picture under the overlay, painted.
    void NextFrame()
    {
        video->colour = video->colour == kVideoA ? kVideoB : kVideoA;
        video->update();
        Settle();
    }
    // The colour on the screen at `p` in the window.
    QColor ScreenAt(QPoint p) const
    {
        return QColor(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().pixel(p));
    }

    QWidget window;
    GateVideo *video;
    QWidget *overlay;
    QWidget *control;
    QWidget *container;
    QLabel *bar;
    QLabel *label;
    OsdPaintGate *gate;
    bool exposed = false;
};

}  // namespace tst_OsdPaintGate_
using namespace tst_OsdPaintGate_;

class tst_OsdPaintGate : public QObject
{
    Q_OBJECT
private slots:
    void closedWhileNothingDraws_data();
    void closedWhileNothingDraws();
    void childMadeLaterIsWatched();
    void childBackInPaintingCallsCheck();
    void screenFollowsShowAndHide();
    void closedOverlayNotPaintedWithPictures();
};

void tst_OsdPaintGate::closedWhileNothingDraws_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("closed");
    QTest::newRow("nothing") << QString() << true;
    QTest::newRow("label") << QStringLiteral("label") << false;
    QTest::newRow("bar in the container") << QStringLiteral("bar") << false;
    QTest::newRow("bar in a hidden container") << QStringLiteral("bar,hide container") << true;
    QTest::newRow("control area back in painting") << QStringLiteral("control") << false;
    QTest::newRow("a window of the overlay") << QStringLiteral("window") << true;
}

void tst_OsdPaintGate::closedWhileNothingDraws()
{
    QFETCH(QString, shown);
    QFETCH(bool, closed);
    GateCell cell;
    QVERIFY(cell.exposed);
    QVERIFY(cell.gate->IsClosed());
    QWidget tool(cell.overlay, Qt::Tool);
    const QStringList steps = shown.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (step == QLatin1String("label")) {
            cell.label->show();
        } else if (step == QLatin1String("bar")) {
            cell.bar->show();
        } else if (step == QLatin1String("hide container")) {
            cell.container->hide();
        } else if (step == QLatin1String("control")) {
            cell.control->setUpdatesEnabled(true);
            cell.gate->Check();
        } else if (step == QLatin1String("window")) {
            tool.resize(20, 20);
            tool.show();
        }
    }
    GateCell::Settle();
    QCOMPARE(cell.gate->IsClosed(), closed);
    QCOMPARE(cell.overlay->updatesEnabled(), !closed);
}

// A child made after the gate (the panel makes some on first use) is watched like the others.
void tst_OsdPaintGate::childMadeLaterIsWatched()
{
    GateCell cell;
    QVERIFY(cell.exposed);
    auto *late = new QLabel(cell.overlay);
    late->setGeometry(60, 10, 20, 20);
    late->setStyleSheet(QStringLiteral("QLabel{background-color: red;}"));
    GateCell::Settle();
    QVERIFY(cell.gate->IsClosed());
    late->show();
    QVERIFY(!cell.gate->IsClosed());  // at once, not a turn of the event loop later
    GateCell::Settle();
    QCOMPARE(cell.ScreenAt(QPoint(70, 20)), kLabel);
    delete late;
    GateCell::Settle();
    QVERIFY(cell.gate->IsClosed());
}

// A child that left painting and comes back while the overlay is closed cannot turn its updates
// on alone (its parent's are off): once it calls Check, it paints again.
void tst_OsdPaintGate::childBackInPaintingCallsCheck()
{
    GateCell cell;
    QVERIFY(cell.exposed);
    cell.control->setUpdatesEnabled(true);
    QVERIFY(!cell.control->updatesEnabled());
    cell.gate->Check();
    QVERIFY(!cell.gate->IsClosed());
    QVERIFY(cell.control->updatesEnabled());
}

// What the screen shows: the label over the picture while shown, the picture alone once hidden,
// with new pictures coming all the time.
void tst_OsdPaintGate::screenFollowsShowAndHide()
{
    GateCell cell;
    QVERIFY(cell.exposed);
    const QPoint onLabel(20, 20);
    const QPoint onBar(100, 85);
    cell.NextFrame();
    QCOMPARE(cell.ScreenAt(onLabel), cell.video->colour);
    cell.label->show();
    cell.NextFrame();
    QCOMPARE(cell.ScreenAt(onLabel), kLabel);
    QCOMPARE(cell.ScreenAt(QPoint(100, 40)), cell.video->colour);
    cell.label->hide();
    GateCell::Settle();
    QVERIFY(cell.gate->IsClosed());
    QCOMPARE(cell.ScreenAt(onLabel), cell.video->colour);
    cell.NextFrame();
    QCOMPARE(cell.ScreenAt(onLabel), cell.video->colour);
    // Shown while closed, within the container.
    cell.bar->show();
    GateCell::Settle();
    QCOMPARE(cell.ScreenAt(onBar), kLabel);
    cell.NextFrame();
    QCOMPARE(cell.ScreenAt(onBar), kLabel);
    QCOMPARE(cell.ScreenAt(onLabel), cell.video->colour);
    cell.container->hide();
    GateCell::Settle();
    QVERIFY(cell.gate->IsClosed());
    QCOMPARE(cell.ScreenAt(onBar), cell.video->colour);
}

void tst_OsdPaintGate::closedOverlayNotPaintedWithPictures()
{
    GateCell cell;
    QVERIFY(cell.exposed);
    GatePaintCount overlayPaints(cell.overlay);
    GatePaintCount videoPaints(cell.video);
    for (int i = 0; i < 5; ++i) {
        cell.NextFrame();
    }
    QCOMPARE(videoPaints.paints, 5);
    QCOMPARE(overlayPaints.paints, 0);
    cell.label->show();
    GateCell::Settle();
    overlayPaints.paints = 0;
    cell.NextFrame();
    QCOMPARE(overlayPaints.paints, 1);
}

QTEST_MAIN(tst_OsdPaintGate)
#include "tst_OsdPaintGate.moc"
