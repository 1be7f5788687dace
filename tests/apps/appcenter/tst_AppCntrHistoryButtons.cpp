// The application centre's back and forward buttons, drawn at scale 2 (QT_SCALE_FACTOR=2, set
// before the application starts), in windows opened one after the other: each opening's buttons
// have palettes of their own, and drawing them keeps no picture per opening in the process's
// pixmap cache.

// QPixmapCache::totalUsed.
#define Q_TEST_QPIXMAPCACHE

#include <QApplication>
#include <QPalette>
#include <QPixmapCache>
#include <QToolButton>
#include <QtTest>

#include <vector>

#include "apps/appcenter/AppCntrWidget.h"
#include "apps/appcenter/BorvNavigationButton.h"
#include "core/DpiInfo.h"
#include "tests/common/KitTestEnv.h"

class tst_AppCntrHistoryButtons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keepNothingPerOpening();
};

void tst_AppCntrHistoryButtons::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void tst_AppCntrHistoryButtons::keepNothingPerOpening()
{
    const auto open = [](int colour) {
        QWidget window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(colour & 0xFFFFFF));
        window.setPalette(palette);
        auto *navigation = new BorvNavigationButton(&window);
        window.resize(navigation->sizeHint());
        // Both buttons drawn disabled, enabled and pressed.
        for (const bool enabled : {false, true}) {
            navigation->GetBackButton()->setEnabled(enabled);
            navigation->GetForwardButton()->setEnabled(enabled);
            navigation->GetForwardButton()->setDown(enabled);
            (void)window.grab();
        }
    };
    open(0xFFFFFF);
    const int afterFirst = QPixmapCache::totalUsed();
    for (int opening = 1; opening < 20; ++opening) {
        open(0xFFFFFF);
    }
    QCOMPARE(QPixmapCache::totalUsed(), afterFirst);
}

static int RunHistoryButtons(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_AppCntrHistoryButtons test;
    const int result = QTest::qExec(&test, argc, argv);
    DpiInfo::FreeInstance();
    return result;
}
VANTORY_TEST_MAIN(RunHistoryButtons)

#include "tst_AppCntrHistoryButtons.moc"
