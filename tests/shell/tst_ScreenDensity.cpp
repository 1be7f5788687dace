// The screen's pixel density read in the client's own process before its application object
// exists: the same answer as the probe mode ("--detect-dpi", a Qt application on the display)
// for X servers of several densities, with and without an "Xft.dpi" resource.
#include <QProcess>
#include <QtTest>

#include "platform/ScreenDensity.h"
#include "shell/CmdLineArgUtils.h"
#include "tests/common/XvfbDisplay.h"

// Two kinds of check share this class. The parser is fed resource text directly and needs no
// display, while the measuring call is run against real X servers or under a named Qt platform.
// For a real server, the display is started first, the resource is put on its root window next,
// and only then do the child process and this process each measure it, so both see the same state.
// The platform cases change this process's environment, which the display case clears again before
// it measures.
class TestScreenDensity : public QObject
{
    Q_OBJECT
private slots:
    void xftDpi_data()
    {
        QTest::addColumn<QByteArray>("resources");
        QTest::addColumn<double>("dpi");
        QTest::newRow("among others")
            << QByteArray("Xcursor.size:\t24\nXft.dpi:\t144\nXft.hinting:\t1\n") << 144.0;
        // Blanks before the name, around the colon and after the value are dropped, and the
        // fraction is kept.
        QTest::newRow("blanks around") << QByteArray("  Xft.dpi :  120.5  ") << 120.5;
        QTest::newRow("absent") << QByteArray("Xft.antialias:\t1\n") << 0.0;
        // The whole name has to match: "Xft.dpis" begins with "Xft.dpi" but must give 0, not 200.
        QTest::newRow("a longer name") << QByteArray("Xft.dpis:\t200\n") << 0.0;
        QTest::newRow("not a number") << QByteArray("Xft.dpi:\tlarge\n") << 0.0;
        QTest::newRow("negative") << QByteArray("Xft.dpi:\t-96\n") << 0.0;
        QTest::newRow("empty") << QByteArray() << 0.0;
    }
    void xftDpi()
    {
        QFETCH(QByteArray, resources);
        QFETCH(double, dpi);
        // QCOMPARE allows doubles a tiny relative difference, which shrinks to nothing at 0.0, so
        // the rejected inputs must give exactly zero.
        QCOMPARE(ScreenDensity::XftDpi(resources), dpi);
    }

    void sameAsTheProbe_data()
    {
        QTest::addColumn<int>("serverDpi");
        QTest::addColumn<QString>("xftDpi");
        QTest::newRow("96, no resource") << 96 << QString();
        QTest::newRow("200, no resource") << 200 << QString();
        QTest::newRow("96, resource 192") << 96 << QStringLiteral("192");
        // 140 and 150 are about 1.46 and 1.56 times 96, so these two rows lie on either side of
        // one and a half.
        QTest::newRow("96, resource 140") << 96 << QStringLiteral("140");
        QTest::newRow("96, resource 150") << 96 << QStringLiteral("150");
        QTest::newRow("300, resource 96") << 300 << QStringLiteral("96");
    }
    void sameAsTheProbe()
    {
        QFETCH(int, serverDpi);
        QFETCH(QString, xftDpi);
        XvfbDisplay xvfb;
        if (!xvfb.Start(QSize(1280, 800), {QStringLiteral("-dpi"), QString::number(serverDpi)}))
            QSKIP("Xvfb cannot run here");
        if (!xftDpi.isEmpty()) {
            QProcess xprop;
            xprop.start(
                QStringLiteral("xprop"),
                {QStringLiteral("-display"), xvfb.Display(), QStringLiteral("-root"), QStringLiteral("-f"),
                 QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("8s"), QStringLiteral("-set"),
                 QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("Xft.dpi:\t%1\n").arg(xftDpi)});
            QVERIFY(xprop.waitForFinished(30000));
            QCOMPARE(xprop.exitCode(), 0);
        }
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), xvfb.Display());
        // An inherited platform such as offscreen would keep the probe off the X server, and an
        // inherited scale factor would change the ratio it reports.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        probe.setProcessEnvironment(env);
        probe.start(qEnvironmentVariable("VANTORY_BINARY_DIR") + QStringLiteral("/bin/vantory-client"),
                    {QStringLiteral("--detect-dpi")});
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitCode(), 0);
        double probeRatio = 0;
        double probeDensity = 0;
        CmdLineArgUtils::ParseDprLine(QString::fromLatin1(probe.readAllStandardOutput()), probeRatio,
                                      probeDensity);

        // Measure heeds this variable too, as the platform cases below show, so it must be unset
        // for the display to be read.
        qunsetenv("QT_QPA_PLATFORM");
        double ratio = 0;
        double density = 0;
        QVERIFY(ScreenDensity::Measure(ratio, density));
        QCOMPARE(ratio, probeRatio);
        QCOMPARE(density, probeDensity);
    }

    void platformsWithoutAScreenToRead_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("measured");
        QTest::newRow("offscreen") << QByteArray("offscreen") << true;
        QTest::newRow("minimal with options") << QByteArray("minimal:enable_fonts") << true;
        QTest::newRow("wayland, asked of the probe") << QByteArray("wayland") << false;
    }
    void platformsWithoutAScreenToRead()
    {
        QFETCH(QByteArray, platform);
        QFETCH(bool, measured);
        qputenv("QT_QPA_PLATFORM", platform);
        double ratio = 0;
        double density = 0;
        QCOMPARE(ScreenDensity::Measure(ratio, density), measured);
        // Both outputs started at 0, so this shows that Measure writes 1.0 to them even when it
        // returns false.
        QCOMPARE(ratio, 1.0);
        QCOMPARE(density, 1.0);
    }
};

// The guiless main makes only a QCoreApplication, so this process has no Qt screen of its own
// while it measures.
QTEST_GUILESS_MAIN(TestScreenDensity)
#include "tst_ScreenDensity.moc"
