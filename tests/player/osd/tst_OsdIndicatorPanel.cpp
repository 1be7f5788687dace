// The indicator strip of the on-screen display and the GPU indicator: indicators standing from
// right to left in the order added with the strip as wide as its contents, the strip kept the
// right margin from its parent's right edge, an unchanged item size not repositioning, and the
// GPU mark shown only while the video-out widget renders on the GPU and the user wants the mark
// (0 x 0 otherwise; the user's switch taking effect at once, small or normal button size).

#include <QtTest>

#include <QTemporaryDir>

#include <memory>

#include "desktop/AppSignaler.h"
#include "desktop/ClientSettings.h"
#include "player/BorvVideoOutWidget.h"
#include "player/osd/BorvOsdIndicatorPanel.h"
#include "player/osd/GpuIndicator.h"
#include "tests/common/KitTestEnv.h"

class TestOsdIndicatorPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { SetShowHwLabel(false); }

    void indicatorsRightToLeft();
    void followsParentRightEdge_data();
    void followsParentRightEdge();
    void sameItemSizeRepositionsOnce();
    void anyShown();
    void gpuMark_data();
    void gpuMark();
    void switchingTheMarkOnTakesEffectAtOnce();
    void gpuMarkSizedBeforeFirstPolish_data();
    void gpuMarkSizedBeforeFirstPolish();

private:
    static void SetShowHwLabel(bool on)
    {
        ClientSettings settings;
        settings.SetShowHwLabel(on);
        settings.Save();
    }
    static QWidget *Indicator(QWidget *parent, int width)
    {
        auto *widget = new QWidget(parent);
        widget->setFixedSize(width, 24);
        return widget;
    }

    QTemporaryDir m_home;
};

void TestOsdIndicatorPanel::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    AppSignaler::CreateInstance();
}

void TestOsdIndicatorPanel::indicatorsRightToLeft()
{
    QWidget osd;
    osd.resize(640, 360);
    auto *panel = new BorvOsdIndicatorPanel(&osd);
    QWidget *a = Indicator(panel, 20);
    QWidget *b = Indicator(panel, 30);
    QWidget *c = Indicator(panel, 40);
    panel->AddIndicator(a);
    panel->AddIndicator(b);
    panel->AddIndicator(c);
    osd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&osd));
    QVERIFY(a->x() > b->x());
    QVERIFY(b->x() > c->x());
    // As wide as its contents: three indicators, two spacings of 8, margins of 4.
    QCOMPARE(panel->width(), 20 + 30 + 40 + 2 * 8 + 2 * 4);
    // The layout's fixed-size constraint wins over the skin's fixed height: contents and margins.
    QCOMPARE(panel->height(), 24 + 2 * 4);
    QVERIFY(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestOsdIndicatorPanel::followsParentRightEdge_data()
{
    QTest::addColumn<int>("parentWidth");
    QTest::newRow("wide") << 800;
    QTest::newRow("narrow") << 300;
}

void TestOsdIndicatorPanel::followsParentRightEdge()
{
    QFETCH(int, parentWidth);
    QWidget osd;
    osd.resize(640, 360);
    auto *panel = new BorvOsdIndicatorPanel(&osd);
    panel->AddIndicator(Indicator(panel, 24));
    osd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&osd));
    osd.resize(parentWidth, 360);
    QCoreApplication::processEvents();
    QCOMPARE(panel->geometry().right() + 1, parentWidth - 4);
    QCOMPARE(panel->y(), 4);
}

void TestOsdIndicatorPanel::sameItemSizeRepositionsOnce()
{
    QWidget osd;
    auto *panel = new BorvOsdIndicatorPanel(&osd);
    QSignalSpy resized(panel, &BorvOsdIndicatorPanel::SigResize);
    panel->SetOsdItemSize(OSD_ITEM_SIZE_A);
    panel->SetOsdItemSize(OSD_ITEM_SIZE_A);
    QCOMPARE(resized.size(), 1);
    panel->SetOsdItemSize(OSD_ITEM_SIZE_B);
    QCOMPARE(resized.size(), 2);
}

void TestOsdIndicatorPanel::anyShown()
{
    QWidget osd;
    auto *panel = new BorvOsdIndicatorPanel(&osd);
    QVERIFY(!panel->IsAnyShow());
    QWidget *a = Indicator(panel, 24);
    a->hide();
    panel->AddIndicator(a);
    QVERIFY(!panel->IsAnyShow());
    a->setVisible(true);
    QVERIFY(panel->IsAnyShow());
}

void TestOsdIndicatorPanel::gpuMark_data()
{
    QTest::addColumn<bool>("showLabel");
    QTest::addColumn<bool>("small");
    QTest::addColumn<QSize>("size");
    QTest::newRow("mark off") << false << false << QSize(0, 0);
    QTest::newRow("mark off, small") << false << true << QSize(0, 0);
    QTest::newRow("normal button") << true << false << QSize(32, 32);
    QTest::newRow("small button") << true << true << QSize(24, 24);
}

void TestOsdIndicatorPanel::gpuMark()
{
    QFETCH(bool, showLabel);
    QFETCH(bool, small);
    QFETCH(QSize, size);
    SetShowHwLabel(showLabel);
    QWidget osd;
    auto *video = new BorvVideoOutWidget(&osd);
    auto *gpu = new GpuIndicator(&osd, video);
    gpu->hide();
    gpu->SetSmallSize(small);
    osd.show();
    QVERIFY(gpu->isHidden());
    emit video->SigUseHwRender(true);
    QVERIFY(!gpu->isHidden());
    QCOMPARE(gpu->size(), size);
    QCOMPARE(gpu->property("SmallSize").toBool(), small);
    emit video->SigUseHwRender(false);
    QVERIFY(gpu->isHidden());
}

void TestOsdIndicatorPanel::gpuMarkSizedBeforeFirstPolish_data()
{
    QTest::addColumn<bool>("small");
    QTest::newRow("small") << true;
    QTest::newRow("normal") << false;
}

// A mark given its size before its first polish shows the image of a mark resized once shown.
void TestOsdIndicatorPanel::gpuMarkSizedBeforeFirstPolish()
{
    QFETCH(bool, small);
    SetShowHwLabel(true);
    QWidget osd;
    osd.resize(100, 40);
    auto *video = new BorvVideoOutWidget(&osd);
    auto *early = new GpuIndicator(&osd, video);
    auto *late = new GpuIndicator(&osd, video);
    early->SetSmallSize(small);
    QVERIFY(!early->testAttribute(Qt::WA_WState_Polished));
    late->SetSmallSize(!small);
    late->move(50, 0);
    osd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&osd));
    emit video->SigUseHwRender(true);
    late->SetSmallSize(small);
    QCOMPARE(early->size(), late->size());
    const QImage picture = early->grab().toImage();
    QCOMPARE(picture, late->grab().toImage());
    QVERIFY(picture.pixelColor(picture.width() / 2, picture.height() / 2).alpha() > 0);
}

void TestOsdIndicatorPanel::switchingTheMarkOnTakesEffectAtOnce()
{
    QWidget osd;
    auto *video = new BorvVideoOutWidget(&osd);
    auto *gpu = new GpuIndicator(&osd, video);
    emit video->SigUseHwRender(true);
    QCOMPARE(gpu->size(), QSize(0, 0));
    emit AppSignaler::GetInstance()->SigShowHwAccIcon(true);
    QCOMPARE(gpu->size(), QSize(32, 32));
    emit AppSignaler::GetInstance()->SigShowHwAccIcon(false);
    QCOMPARE(gpu->size(), QSize(0, 0));
}

QTEST_MAIN(TestOsdIndicatorPanel)
#include "tst_OsdIndicatorPanel.moc"
