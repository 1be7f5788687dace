// Images of the 2x set on a screen of pixel ratio 2 keep their logical size: style-sheet
// backgrounds, from the kit's loader or named by a widget (Qt reads the 2x image under its "@2x"
// name, with that ratio), the spinners of the loading, status and syncing widgets (frames of
// ratio 2) and the icon label's icon.

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/DpiUtils.h"
#include "tests/common/KitTestEnv.h"
#include "widget/WidgetUtils.h"
#include "widget/label/BorvIconLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/progress/BorvLoadingWidget.h"
#include "widget/progress/BorvSyncingWidget.h"

namespace {
// The box of the pixels of image that differ from its top-left pixel (the background).
QRect ContentBox(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = argb.pixel(0, 0);
    QRect box;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (argb.pixel(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The box of the visible pixels of an image file.
QRect OpaqueBox(const QString &path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// A widget's picture in device pixels, on a plain white ground.
QImage Shot(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->ensurePolished();
    return widget->grab().toImage();
}

// Whether what was drawn is as large as the image's visible part (give or take smoothing).
bool SameSize(const QRect &drawn, const QRect &file)
{
    return qAbs(drawn.width() - file.width()) <= 2 && qAbs(drawn.height() - file.height()) <= 2;
}

QString Sizes(const QRect &drawn, const QRect &file)
{
    return QStringLiteral("drawn %1x%2, image %3x%4")
        .arg(drawn.width())
        .arg(drawn.height())
        .arg(file.width())
        .arg(file.height());
}

QString ImagePath(const char *path)
{
    return DpiUtils::GetImageDprReplacedPath(QString::fromLatin1(path), 0);
}
}  // namespace

class TestHiDpiImages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QCOMPARE(DpiUtils::GetImageDpr(), 2);
    }

    // The image's visible part covers as many device pixels as the image has: drawn at twice its
    // size it would cover four times as many.
    void styleSheetImagesKeepTheirSize_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("loaded");  // through the kit's style-sheet loader
        const char *const clear = ":/ux/images/%x/lineedit/search_cancel_normal.png";
        const char *const desktop = ":/ux/images/%x/taskbar/btn_show_desktop_normal.png";
        const QString background = "QPushButton{background: url(%1) center no-repeat; border: 0px;}";
        const QString backgroundImage =
            "QPushButton{background-image: url(%1); background-position: center;"
            " background-repeat: no-repeat; border: 0px;}";
        QTest::newRow("background, loaded") << background << clear << true;
        QTest::newRow("background, named by the widget") << background << clear << false;
        QTest::newRow("background-image, loaded") << backgroundImage << desktop << true;
        QTest::newRow("background-image, named by the widget") << backgroundImage << desktop << false;
    }
    void styleSheetImagesKeepTheirSize()
    {
        QFETCH(QString, rule);
        QFETCH(QString, image);
        QFETCH(bool, loaded);
        const QString path = ImagePath(qPrintable(image));
        const QRect file = OpaqueBox(path);
        QVERIFY2(!file.isEmpty(), qPrintable(path));
        QString sheet = rule.arg(path);
        if (loaded) {
            QTemporaryDir dir;
            QFile css(dir.filePath(QStringLiteral("rule.css")));
            QVERIFY(css.open(QIODevice::WriteOnly));
            css.write(rule.arg(image).toUtf8());
            css.close();
            sheet = DpiUtils::LoadQssStyleSheet(css.fileName());
            QVERIFY2(sheet.contains(path), qPrintable(sheet));
        }
        QPushButton button;
        button.setFixedSize(60, 60);
        button.setStyleSheet(sheet);
        const QImage shot = Shot(&button);
        QCOMPARE(shot.size(), QSize(120, 120));
        const QRect drawn = ContentBox(shot);
        QVERIFY2(SameSize(drawn, file), qPrintable(Sizes(drawn, file)));
    }

    // Each spinner's frames carry the ratio 2, so that its label shows them at their logical size.
    void spinnersAtTheirLogicalSize_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("loading widget") << "loading";
        QTest::newRow("status widget") << "status";
        QTest::newRow("syncing widget") << "syncing";
    }
    void spinnersAtTheirLogicalSize()
    {
        QFETCH(QString, kind);
        QWidget parent;
        QWidget *widget = nullptr;
        if (kind == "loading") {
            widget = new BorvLoadingWidget(&parent);
        } else if (kind == "status") {
            widget = new BorvStatusWidget(&parent);
        } else {
            widget = new BorvSyncingWidget(&parent, nullptr);
        }
        QMovie *movie = nullptr;
        for (QLabel *label : widget->findChildren<QLabel *>()) {
            movie = label->movie() ? label->movie() : movie;
        }
        QVERIFY(movie);
        QVERIFY(movie->jumpToFrame(0));
        const QPixmap frame = movie->currentPixmap();
        QVERIFY(!frame.isNull());
        QCOMPARE(frame.devicePixelRatio(), 2.0);
        QCOMPARE(LogicalSize(frame), frame.size() / 2);
    }

    // The icon label draws its icon at the image's logical size, centred in its icon column.
    void iconLabelIconAtItsSize()
    {
        const QString path = ImagePath(":/ux/images/%x/indicator/icon_indicator_status_info.png");
        const QRect file = OpaqueBox(path);
        QVERIFY(!file.isEmpty());
        BorvIconLabel label(nullptr, path, QString(), 260);
        label.resize(260, 40);
        QImage shot = Shot(&label);
        const QRect drawn = ContentBox(shot);
        QVERIFY2(SameSize(drawn, file), qPrintable(Sizes(drawn, file)));
    }
};

static int RunHiDpiImages(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHiDpiImages test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunHiDpiImages)

#include "tst_HiDpiImages.moc"
