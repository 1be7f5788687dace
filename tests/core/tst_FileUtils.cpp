#include <QTemporaryDir>
#include <QtTest>

#include "core/FileUtils.h"

class TestFileUtils : public QObject
{
    Q_OBJECT
private:
    static void touch(const QString &path, const QByteArray &data = QByteArray())
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

private slots:
    void uniqueName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList() << "a.mp4"
                              << "a.mp4";
        QTest::newRow("two taken") << QStringList{"a.mp4", "a(1).mp4"} << "a.mp4"
                                   << "a(2).mp4";
        QTest::newRow("no extension") << QStringList{"clip"} << "clip"
                                      << "clip(1)";
        QTest::newRow("last dot splits") << QStringList{"a.b.jpg"} << "a.b.jpg"
                                         << "a.b(1).jpg";
        QTest::newRow("separator refused") << QStringList() << "sub/a.mp4"
                                           << "";
        QTest::newRow("parent refused") << QStringList() << "..a.mp4"
                                        << "";
    }
    void uniqueName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        for (const QString &e : existing) {
            touch(dir.filePath(e));
        }
        QCOMPARE(GetUniqueFileName(dir.path(), name), expected);
    }

    void uniqueNameEmptyInputs()
    {
        QCOMPARE(GetUniqueFileName(QString(), "a.mp4"), QString("a.mp4"));
        QCOMPARE(GetUniqueFileName("/tmp", QString()), QString());
    }

    void nameParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("format");
        QTest::newRow("nested") << "dir/sub/file.txt"
                                << "file.txt"
                                << "TXT";
        QTest::newRow("no slash") << "file.txt"
                                  << ""
                                  << "TXT";
        QTest::newRow("png") << "map.png"
                             << ""
                             << "PNG";
        QTest::newRow("no dot") << "/x/raw"
                                << "raw"
                                << "/X/RAW";
    }
    void nameParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, fileName);
        QFETCH(QString, format);
        QCOMPARE(GetFileName(path), fileName);
        QCOMPARE(GetImageFormat(path), format);
    }

    void existenceAndSize()
    {
        QTemporaryDir dir;
        const QString p = dir.filePath("f.bin");
        QVERIFY(!IsFileExist(p));
        QCOMPARE(GetFileSize(p), -1LL);
        touch(p, "12345");
        QVERIFY(IsFileExist(p));
        QCOMPARE(GetFileSize(p), 5LL);
    }

    void strncpy_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cut") << "abcdef" << 4 << "abc";
        QTest::newRow("fits") << "ab" << 4 << "ab";
        QTest::newRow("size 1") << "ab" << 1 << "";
    }
    void strncpy()
    {
        QFETCH(QString, source);
        QFETCH(int, size);
        QFETCH(QString, expected);
        char buf[8];
        std::memset(buf, 'z', sizeof buf);
        QCOMPARE(QString(Strncpy(buf, source, size)), expected);
        std::memset(buf, 'z', sizeof buf);
        QCOMPARE(QString(Strncpy(buf, source.toStdString(), size)), expected);
        std::memset(buf, 'z', sizeof buf);
        QCOMPARE(QString(Strncpy(buf, source.toUtf8().constData(), size)), expected);
        QCOMPARE(buf[size], 'z');  // nothing written past the given size
    }

    void settingsConf_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("quoted") << QByteArray("authkey=\"abc\"\n") << "authkey"
                                << "abc";
        QTest::newRow("second line") << QByteArray("a=\"1\"\nb=\"two\"\n") << "b"
                                     << "two";
        QTest::newRow("missing") << QByteArray("a=\"1\"\n") << "c"
                                 << "";
        QTest::newRow("longer key does not match") << QByteArray("xauthkey=\"evil\"\n") << "authkey"
                                                   << "";
        QTest::newRow("value with equals") << QByteArray("k=\"a=b\"\n") << "k"
                                           << "a=b";
        QTest::newRow("crlf and tabs removed") << QByteArray("k=\"v\t1\"\r\n") << "k"
                                               << "v1";
    }
    void settingsConf()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.conf");
        touch(path, content);
        SetSettingsConfPath(path);
        QCOMPARE(GetSettingsConfKeyValue(key), value);
    }

    void settingsConfAppendAndMissingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.conf");
        SetSettingsConfPath(path);
        QCOMPARE(GetSettingsConfKeyValue("k"), QString());
        touch(path);
        AppendSettingsConfKeyValue("k", "v1");
        AppendSettingsConfKeyValue("k", "v2");  // appended; the first line still answers
        AppendSettingsConfKeyValue("bad\nkey", "x");
        AppendSettingsConfKeyValue("other", "x\nforged=\"1\"");
        QCOMPARE(GetSettingsConfKeyValue("k"), QString("v1"));
        QCOMPARE(GetSettingsConfKeyValue("forged"), QString());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("k=\"v1\"\nk=\"v2\"\n"));
    }

    void settingsConfReadIsReadOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.conf");
        touch(path, "k=\"v\"\n");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        SetSettingsConfPath(path);
        if (QFileInfo(path).isWritable()) {
            QSKIP("running with permissions that ignore read-only files");
        }
        QCOMPARE(GetSettingsConfKeyValue("k"), QString("v"));
    }

    void tempFilenameInTempFolder()
    {
        const QString path = GetTempFilename();
        QVERIFY(!path.isEmpty());
        QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::TempLocation)));
        QVERIFY(QFileInfo(path).isFile());
        const QString second = GetTempFilename();
        QVERIFY(second != path);
        QFile::remove(path);
        QFile::remove(second);
    }

    void stubs()
    {
        QCOMPARE(CopyFile(nullptr, "x"), -1);
        QCOMPARE(DeviceMount("a", "b"), -1);
        QCOMPARE(DeviceUnMount("b"), -1);
        QCOMPARE(QString(GetCrvCgiBasePath(true)), QString("webman/3rdparty/Vantory/cgi"));
        QCOMPARE(GetRootPath(), QString());
    }
};

QTEST_GUILESS_MAIN(TestFileUtils)
#include "tst_FileUtils.moc"
