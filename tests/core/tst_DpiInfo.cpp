#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "core/DpiInfo.h"
#include "core/DpiUtils.h"

class TestDpiInfo : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { DpiInfo::FreeInstance(); }

    void scaleFactor_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("density");
        QTest::addColumn<int>("factor");
        QTest::newRow("1x, density just below 1.5") << 1.0 << 1.49 << 1;
        QTest::newRow("1x, density 1.5 rounds up") << 1.0 << 1.5 << 2;
        QTest::newRow("1x, density 3 capped at 2") << 1.0 << 3.0 << 2;
        QTest::newRow("2x is always 1") << 2.0 << 2.0 << 1;
        QTest::newRow("2x, density 4") << 2.0 << 4.0 << 1;
        QTest::newRow("0.5, density 1 raised to 2") << 0.5 << 1.0 << 2;
        QTest::newRow("0.5, density 5 capped at 4") << 0.5 << 5.0 << 4;
        QTest::newRow("0.5, density 3") << 0.5 << 3.0 << 3;
        QTest::newRow("1x, density 0") << 1.0 << 0.0 << 1;
        QTest::newRow("zero ratio measured as 1x") << 0.0 << 3.0 << 2;
        QTest::newRow("negative ratio measured as 1x") << -2.0 << 1.0 << 1;
    }
    void scaleFactor()
    {
        QFETCH(double, ratio);
        QFETCH(double, density);
        QFETCH(int, factor);
        QCOMPARE(DpiInfo::GetScaleFactor(ratio, density), factor);
    }

    void environmentScaleFactor_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("factor");
        QTest::newRow("unset") << QByteArray() << 0.0;
        QTest::newRow("2") << QByteArray("2") << 2.0;
        QTest::newRow("1.5") << QByteArray("1.5") << 1.5;
        QTest::newRow("0") << QByteArray("0") << 0.0;
        QTest::newRow("negative") << QByteArray("-1") << 0.0;
        QTest::newRow("not a number") << QByteArray("big") << 0.0;
    }
    void environmentScaleFactor()
    {
        QFETCH(QByteArray, value);
        const QByteArray saved = qgetenv("QT_SCALE_FACTOR");
        const bool wasSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
        if (value.isNull())
            qunsetenv("QT_SCALE_FACTOR");
        else
            qputenv("QT_SCALE_FACTOR", value);
        const double read = DpiInfo::EnvironmentScaleFactor();
        if (wasSet)
            qputenv("QT_SCALE_FACTOR", saved);
        else
            qunsetenv("QT_SCALE_FACTOR");
        QTEST(read, "factor");
    }

    void imageRatio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("image");
        QTest::newRow("1.0") << 1.0 << 1;
        QTest::newRow("1.25") << 1.25 << 2;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.0") << 2.0 << 2;
        QTest::newRow("0.75") << 0.75 << 1;
    }
    void imageRatio()
    {
        QFETCH(double, ratio);
        QFETCH(int, image);
        QCOMPARE(DpiInfo::ImageDprForRatio(ratio), image);
    }

    void replacePlaceholder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two placeholders") << "/skin/%x/a/%x/b.png" << 2 << "/skin/2x/a/2x/b.png";
        QTest::newRow("upper-case X untouched") << "/skin/%X/b.png" << 2 << "/skin/%X/b.png";
        QTest::newRow("explicit 3") << ":/skin/%x/b.png" << 3 << ":/skin/3x/b.png";
        QTest::newRow("no slash after x") << "%x.png" << 2 << "%x.png";
    }
    void replacePlaceholder()
    {
        QFETCH(QString, path);
        QFETCH(int, ratio);
        QFETCH(QString, expected);
        DpiInfo::ReplaceDprPlaceholder(path, ratio);
        QCOMPARE(path, expected);
    }

    void instanceUsesImageRatioForZero()
    {
        DpiInfo::CreateInstance();
        DpiInfo *info = DpiInfo::GetInstance();
        QVERIFY(info);
        const int image = info->GetImageDpr();
        QCOMPARE(info->GetImageDprReplacedPath("a/%x/b", 0), QString("a/%1x/b").arg(image));
        QCOMPARE(info->GetImageDprReplacedPath("a/%x/b", 3), QString("a/3x/b"));
        QCOMPARE(DpiUtils::GetImageDprReplacedPath("a/%x/b", 0), QString("a/%1x/b").arg(image));
        DpiInfo::FreeInstance();
        QVERIFY(!DpiInfo::GetInstance());
    }

    void styleSheetResolvedAndCutAtNul()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("style.qss");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("QLabel { image: url(:/skin/%x/a.png); }\0tail", 44));
        f.close();
        QCOMPARE(DpiInfo::LoadQssStyleSheetFor(path, 2), QString("QLabel { image: url(:/skin/2x/a.png); }"));
        QCOMPARE(DpiInfo::ReadQssStyleSheet(path), QString("QLabel { image: url(:/skin/%x/a.png); }"));
        QCOMPARE(DpiUtils::LoadQssStyleSheet(dir.filePath("missing.qss")), QString());
    }

    void scaledPixmap_data()
    {
        QTest::addColumn<QSize>("request");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("negative width keeps own size") << QSize(-1, 20) << QSize(40, 20);
        QTest::newRow("keeps aspect ratio") << QSize(20, 20) << QSize(20, 10);
        QTest::newRow("exact") << QSize(80, 40) << QSize(80, 40);
    }
    void scaledPixmap()
    {
        QFETCH(QSize, request);
        QFETCH(QSize, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("1x"));
        QImage img(40, 20, QImage::Format_ARGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(dir.filePath("1x/p.png")));
        QCOMPARE(DpiUtils::GetScaledPixmap(dir.filePath("%x/p.png"), request).size(), expected);
    }

    void missingImageGivesEmptyPixmap()
    {
        QVERIFY(DpiUtils::GetScaledPixmap("/nonexistent/%x/none.png", QSize(10, 10)).isNull());
    }

    void voDevTable()
    {
        QCOMPARE(DpiInfo::GetVoDevDpr(77), 1.0);
        DpiInfo::SetVoDevDpr(77, 2.0);
        QCOMPARE(DpiInfo::GetVoDevDpr(77), 2.0);
        QCOMPARE(DpiInfo::GetVoDevDpr(78), 1.0);
    }
};

QTEST_MAIN(TestDpiInfo)
#include "tst_DpiInfo.moc"
