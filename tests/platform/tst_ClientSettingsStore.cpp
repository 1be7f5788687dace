#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "platform/ClientSettingsStore.h"

// The store's file keeps mode 0600 however often it is opened in one process: what happens to the
// file between two opens is undone by the second.
class TestClientSettingsStore : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    static int Mode(const QString &path)
    {
        struct stat info = {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
            return -1;
        }
        return int(info.st_mode & 0777);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/config");
    }

    void modeAfterEachOpen_data()
    {
        QTest::addColumn<QString>("between");
        // Nothing happens between the opens: the file stays as the first open left it.
        QTest::newRow("untouched") << "none";
        // Another program (a copy, an editor) widened the file.
        QTest::newRow("widened") << "chmod";
        // The file was removed: it is made again, empty, for the owner only.
        QTest::newRow("removed") << "remove";
    }

    void modeAfterEachOpen()
    {
        QFETCH(QString, between);
        QString path;
        {
            std::unique_ptr<QSettings> settings = ClientSettingsStore::Open();
            path = settings->fileName();
        }
        QVERIFY(path.startsWith(m_dir.path()));
        QCOMPARE(Mode(path), 0600);
        QCOMPARE(Mode(QFileInfo(path).absolutePath()), 0700);
        if (between == "chmod") {
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        } else if (between == "remove") {
            QVERIFY(QFile::remove(path));
        }
        {
            std::unique_ptr<QSettings> settings = ClientSettingsStore::Open();
            settings->setValue("probe", between);
        }
        QCOMPARE(Mode(path), 0600);
    }
};

QTEST_GUILESS_MAIN(TestClientSettingsStore)
#include "tst_ClientSettingsStore.moc"
