// Flow layout: row and column placement, wrapping, hidden items, moves and their animation; the
// floating scroll bar and the scroll area's fade masks built on it.

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/scroll/BorvScrollBar.h"

namespace {

// A widget with a fixed size hint, so the flow sees exactly the sizes a case names.
class Block : public QWidget
{
public:
    Block(const QSize &size, QWidget *parent) : QWidget(parent), m_size(size) {}
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

BorvFlowLayout *MakeFlow(QWidget *host, const QList<QSize> &sizes, bool horizontal, int hSpacing = 0,
                         int vSpacing = 0)
{
    auto *flow = new BorvFlowLayout(host, hSpacing, vSpacing, horizontal);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QSize &size : sizes) {
        flow->addWidget(new Block(size, host));
    }
    return flow;
}

QWidget *TallContent(int height)
{
    auto *content = new QWidget;
    content->setMinimumHeight(height);
    return content;
}

}  // namespace

class TestFlowLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void horizontalPlacement_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("hSpacing");
        QTest::addColumn<int>("vSpacing");
        QTest::addColumn<QList<QPoint>>("positions");
        QTest::addColumn<int>("height");
        const QSize item(40, 20);
        QTest::newRow("two per row") << 100 << QList<QSize>{item, item, item} << 0 << 0
                                     << QList<QPoint>{{0, 0}, {40, 0}, {0, 20}} << 40;
        QTest::newRow("exact fit stays in the row")
            << 80 << QList<QSize>{item, item} << 0 << 0 << QList<QPoint>{{0, 0}, {40, 0}} << 20;
        QTest::newRow("spacing wraps earlier") << 100 << QList<QSize>{item, item, item} << 30 << 5
                                               << QList<QPoint>{{0, 0}, {0, 25}, {0, 50}} << 70;
        QTest::newRow("item wider than the row sits alone")
            << 100 << QList<QSize>{item, QSize(150, 10), item} << 0 << 0
            << QList<QPoint>{{0, 0}, {0, 20}, {0, 30}} << 50;
        QTest::newRow("tallest item sets the row height")
            << 100 << QList<QSize>{QSize(40, 10), QSize(40, 30), item} << 0 << 0
            << QList<QPoint>{{0, 0}, {40, 0}, {0, 30}} << 50;
    }
    void horizontalPlacement()
    {
        QFETCH(int, width);
        QFETCH(QList<QSize>, sizes);
        QFETCH(int, hSpacing);
        QFETCH(int, vSpacing);
        QFETCH(QList<QPoint>, positions);
        QFETCH(int, height);
        QWidget host;
        BorvFlowLayout *flow = MakeFlow(&host, sizes, true, hSpacing, vSpacing);
        QCOMPARE(flow->heightForWidth(width), height);
        flow->setGeometry(QRect(0, 0, width, height));
        for (int i = 0; i < positions.size(); ++i) {
            QCOMPARE(flow->itemAt(i)->geometry(), QRect(positions.at(i), sizes.at(i)));
        }
    }

    void marginsOffsetTheFlow()
    {
        QWidget host;
        BorvFlowLayout *flow = MakeFlow(&host, {QSize(40, 20), QSize(40, 20)}, true);
        flow->setContentsMargins(5, 7, 5, 3);
        // 90 wide less the margins leaves 80: both fit in one row, starting inside the margins.
        QCOMPARE(flow->heightForWidth(90), 30);
        flow->setGeometry(QRect(0, 0, 90, 30));
        QCOMPARE(flow->itemAt(1)->geometry().topLeft(), QPoint(45, 7));
        // One pixel less wraps the second item.
        QCOMPARE(flow->heightForWidth(89), 50);
    }

    void verticalPlacement()
    {
        QWidget host;
        BorvFlowLayout *flow = MakeFlow(&host, {QSize(30, 40), QSize(50, 40), QSize(30, 40)}, false, 4, 2);
        flow->setGeometry(QRect(0, 0, 200, 90));
        // 40 + 2 + 40 fits in 90; the third item starts a column right of the widest one.
        QCOMPARE(flow->itemAt(0)->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(flow->itemAt(1)->geometry().topLeft(), QPoint(0, 42));
        QCOMPARE(flow->itemAt(2)->geometry().topLeft(), QPoint(54, 0));
    }

    void hiddenItemsTakeNoPlace()
    {
        QWidget host;
        BorvFlowLayout *flow = MakeFlow(&host, {QSize(40, 20), QSize(40, 20), QSize(40, 20)}, true);
        flow->itemAt(1)->widget()->hide();
        // An item without a widget is laid out, but not counted as visible.
        flow->addItem(new QSpacerItem(30, 10));
        QCOMPARE(flow->VisibleCount(), 2);
        flow->setGeometry(QRect(0, 0, 100, 40));
        QCOMPARE(flow->itemAt(2)->geometry().topLeft(), QPoint(40, 0));
        QCOMPARE(flow->itemAt(3)->geometry().topLeft(), QPoint(0, 20));
        QCOMPARE(flow->heightForWidth(100), 30);
    }

    void moveItem_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("first to last") << 0 << 2 << true << QList<int>{1, 2, 0};
        QTest::newRow("last to first") << 2 << 0 << true << QList<int>{2, 0, 1};
        QTest::newRow("same place") << 1 << 1 << false << QList<int>{0, 1, 2};
        QTest::newRow("past the end") << 0 << 3 << false << QList<int>{0, 1, 2};
        QTest::newRow("negative") << -1 << 0 << false << QList<int>{0, 1, 2};
    }
    void moveItem()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, moved);
        QFETCH(QList<int>, order);
        QWidget host;
        BorvFlowLayout *flow = MakeFlow(&host, {QSize(10, 10), QSize(20, 10), QSize(30, 10)}, true);
        QList<QLayoutItem *> before;
        for (int i = 0; i < flow->count(); ++i) {
            before.append(flow->itemAt(i));
        }
        flow->SetItemChanged(false);
        QCOMPARE(flow->MoveItem(from, to), moved);
        QCOMPARE(flow->IsItemChanged(), moved);
        for (int i = 0; i < order.size(); ++i) {
            QCOMPARE(flow->itemAt(i), before.at(order.at(i)));
        }
    }

    void takeAndAddMarkTheOrderChanged()
    {
        QWidget host;
        BorvFlowLayout *flow = MakeFlow(&host, {QSize(10, 10), QSize(20, 10)}, true);
        QVERIFY(flow->IsItemChanged());
        flow->SetItemChanged(false);
        QVERIFY(flow->takeAt(2) == nullptr);
        QVERIFY(!flow->IsItemChanged());
        QLayoutItem *taken = flow->takeAt(0);
        QVERIFY(taken != nullptr);
        delete taken;
        QVERIFY(flow->IsItemChanged());
        QCOMPARE(flow->count(), 1);
    }

    void animatedMoveSlides()
    {
        QWidget host;
        host.resize(100, 100);
        BorvFlowLayout *flow = MakeFlow(&host, {QSize(40, 20), QSize(40, 20)}, true);
        flow->setContentsMargins(10, 10, 10, 10);
        flow->SetAnimationDisabled(false);
        flow->setGeometry(QRect(0, 0, 100, 100));
        // Never placed before: both go to their places at once.
        QWidget *first = flow->itemAt(0)->widget();
        QWidget *second = flow->itemAt(1)->widget();
        QCOMPARE(first->geometry(), QRect(10, 10, 40, 20));
        QCOMPARE(second->geometry(), QRect(50, 10, 40, 20));
        QVERIFY(flow->MoveItem(1, 0));
        flow->setGeometry(QRect(0, 0, 100, 100));
        QVERIFY(first->geometry() != QRect(50, 10, 40, 20));
        QTRY_COMPARE_WITH_TIMEOUT(first->geometry(), QRect(50, 10, 40, 20), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(second->geometry(), QRect(10, 10, 40, 20), 2000);
    }

    void floatBarFollowsRangeAndViewport()
    {
        BorvScrollArea area(nullptr, false);
        area.resize(200, 100);
        auto *content = TallContent(50);
        area.setWidget(content);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar *bar = area.verticalScrollBar();
        QVERIFY(!bar->isVisible());
        content->setMinimumHeight(400);
        QTRY_VERIFY(bar->isVisible());
        // Over the content, not in the area's own bar container.
        QCOMPARE(bar->parentWidget(), &area);
        // A thin overlay of the skin's width, not the native bar.
        QCOMPARE(bar->width(), 10);
        QCOMPARE(bar->height(), area.viewport()->height());
        QCOMPARE(bar->geometry().right(), area.width() - 1);
        area.resize(260, 150);
        QTRY_COMPARE(bar->height(), area.viewport()->height());
        QCOMPARE(bar->geometry().right(), area.width() - 1);
        content->setMinimumHeight(10);
        QTRY_VERIFY(!bar->isVisible());
    }

    void fadeMasks_data()
    {
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("bottom");
        QTest::newRow("fits") << 80 << "top" << false << false;
        QTest::newRow("at the top") << 400 << "top" << false << true;
        QTest::newRow("in the middle") << 400 << "middle" << true << true;
        QTest::newRow("at the bottom") << 400 << "bottom" << true << false;
    }
    void fadeMasks()
    {
        QFETCH(int, contentHeight);
        QFETCH(QString, where);
        QFETCH(bool, top);
        QFETCH(bool, bottom);
        BorvScrollArea area(nullptr, true);
        area.resize(200, 100);
        area.setWidget(TallContent(contentHeight));
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar *bar = area.verticalScrollBar();
        QTRY_COMPARE(bar->maximum() > 0, contentHeight > 100);
        if (where == QLatin1String("middle")) {
            bar->setValue(bar->maximum() / 2);
        } else if (where == QLatin1String("bottom")) {
            bar->setValue(bar->maximum());
        }
        auto *topMask = area.findChild<QWidget *>(QStringLiteral("TopMask"));
        auto *bottomMask = area.findChild<QWidget *>(QStringLiteral("BottomMask"));
        QVERIFY(topMask != nullptr && bottomMask != nullptr);
        QCOMPARE(topMask->isVisible(), top);
        QCOMPARE(bottomMask->isVisible(), bottom);
    }

    void masksFollowResize()
    {
        BorvScrollArea area(nullptr, true);
        area.resize(200, 100);
        area.setWidget(TallContent(400));
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.resize(320, 160);
        QTRY_COMPARE(area.width(), 320);
        auto *bottomMask = area.findChild<QWidget *>(QStringLiteral("BottomMask"));
        QCOMPARE(bottomMask->size(), QSize(320, 6));
        QCOMPARE(bottomMask->geometry().bottom(), 159);
        QCOMPARE(area.widget()->width(), area.viewport()->width());
    }

    void noShadowNoMasks()
    {
        BorvScrollArea area(nullptr, false);
        area.setWidget(TallContent(400));
        area.SlotAdjustSize();
        area.SlotCheckShow();
        QVERIFY(area.findChild<QWidget *>(QStringLiteral("TopMask")) == nullptr);
    }

    void trackClickJumps()
    {
        BorvScrollBar bar;
        bar.setOrientation(Qt::Vertical);
        bar.setRange(0, 1000);
        bar.setPageStep(10);
        bar.resize(16, 400);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(8, 300));
        // A page step would move by 10; the jump lands far down the track.
        QVERIFY2(bar.value() > 500, qPrintable(QString::number(bar.value())));
    }
};

QTEST_MAIN(TestFlowLayout)
#include "tst_FlowLayout.moc"
