#include <QTemporaryDir>
#include <QtTest>

#include "platform/KnownFolders.h"

class TestKnownFolders : public QObject
{
    Q_OBJECT
private slots:
    void xdgVariablesWin()
    {
        QTemporaryDir dir;
        qputenv("XDG_DATA_HOME", dir.path().toUtf8() + "/data");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8() + "/config");
        QCOMPARE(KnownFolders::LocalAppData(), dir.path() + "/data");
        QCOMPARE(KnownFolders::Startup(), dir.path() + "/config/autostart");
        // The client's data folder is created on demand, with its parents.
        const QString folder = KnownFolders::ClientDataFolder();
        QCOMPARE(folder, dir.path() + "/data/BorvathVantoryClient");
        QVERIFY(QFileInfo(folder).isDir());
    }

    void relativeXdgValueIsIgnored()
    {
        // A relative XDG value is invalid; the home default applies.
        qputenv("XDG_DATA_HOME", "relative/path");
        QCOMPARE(KnownFolders::LocalAppData(), QDir::homePath() + "/.local/share");
        qunsetenv("XDG_DATA_HOME");
    }
};

QTEST_GUILESS_MAIN(TestKnownFolders)
#include "tst_KnownFolders.moc"
