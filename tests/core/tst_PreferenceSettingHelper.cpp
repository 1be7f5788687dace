/*
 * Runs JSON loading and saving, directory removal and the screen settings against real files in
 * temporary directories. For the screen settings the preference root is pointed at such a
 * directory first, since the configuration paths follow from it. LoadScreenSetting then reads the
 * file, and GetConfScreenSetting hands out the result. The device pixel ratio check at the end
 * needs no files.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "core/DisplayUtils.h"
#include "core/PreferenceSettingHelper.h"

class TestPreferenceSettingHelper : public QObject
{
    Q_OBJECT
private slots:
    void loadMissingLeavesValue()
    {
        QTemporaryDir dir;
        // A value other than null, so a load that cleared its output before failing would be
        // noticed.
        Json::Value v = 5;
        QVERIFY(!PreferenceSettingHelper::LoadJsonFile(dir.filePath("none.json"), v));
        QCOMPARE(v.asInt(), 5);
    }

    void saveAndLoad()
    {
        QTemporaryDir dir;
        Json::Value v;
        v["a"] = 1;
        v["b"] = "x";
        // The folder "missing" does not exist: saving creates no parent folders and reports
        // failure instead.
        QVERIFY(!PreferenceSettingHelper::SaveJsonFile(v, dir.filePath("missing/f.json")));
        const QString path = dir.filePath("f.json");
        QVERIFY(PreferenceSettingHelper::SaveJsonFile(v, path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains('\n'));  // compact form
        Json::Value back;
        QVERIFY(PreferenceSettingHelper::LoadJsonFile(path, back));
        QCOMPARE(back, v);
    }

    void saveReportsAFailedWrite()
    {
        // The device opens for writing but refuses every byte (no space left): the value did
        // not reach the file, so the save must not report success.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full on this system");
        // So short a text can sit in a write buffer, in which case the error appears only when the
        // buffer is flushed, not at the write itself.
        Json::Value v;
        v["a"] = 1;
        QVERIFY(!PreferenceSettingHelper::SaveJsonFile(v, QStringLiteral("/dev/full")));
    }

    void loadInvalidJson()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Cut off after the colon, so the parser reaches the end of the input where a value is
        // due.
        f.write("{ \"a\": ");
        f.close();
        Json::Value v = 3;
        QVERIFY(!PreferenceSettingHelper::LoadJsonFile(path, v));
    }

    void removeDirDoesNotFollowLinks()
    {
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkpath("tree/sub"));
        QVERIFY(root.mkpath("outside"));
        QFile keep(root.filePath("outside/keep.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        // A plain QDir listing leaves out dot files, and a folder that still holds one cannot be
        // removed, so the removal has to ask for hidden entries too.
        QFile inner(root.filePath("tree/sub/.hidden"));
        QVERIFY(inner.open(QIODevice::WriteOnly));
        inner.close();
        // One link leads to a folder and one to a file. Descending through the first would delete
        // keep.txt, which lies outside the tree; only the links themselves may go.
        QVERIFY(QFile::link(root.filePath("outside"), root.filePath("tree/link")));
        QVERIFY(QFile::link(root.filePath("outside/keep.txt"), root.filePath("tree/sub/filelink")));
        QVERIFY(PreferenceSettingHelper::RemoveDir(root.filePath("tree")));
        QVERIFY(!QFileInfo::exists(root.filePath("tree")));
        QVERIFY(QFileInfo::exists(root.filePath("outside/keep.txt")));
        QVERIFY(PreferenceSettingHelper::RemoveDir(root.filePath("tree")));  // gone already
    }

    void createFolderAndDisplaySettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("fps");
        // Empty content stands for no file at all, so this row shows the defaults.
        QTest::newRow("no file") << QByteArray() << 1 << false << 1920 << 60;
        QTest::newRow("active 2 still 1")
            << QByteArray("{\"Active\":2,\"Mirror\":true,\"PriW\":1280,\"PriFps\":30}") << 1 << true << 1280
            << 30;
        // A string for the width and a fraction for the flag are both passed over, leaving 1920
        // and false rather than a converted value.
        QTest::newRow("wrong kinds give defaults")
            << QByteArray("{\"PriW\":\"wide\",\"Mirror\":3.5}") << 1 << false << 1920 << 60;
    }
    void createFolderAndDisplaySettings()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, active);
        QFETCH(bool, mirror);
        QFETCH(int, w);
        QFETCH(int, fps);
        QTemporaryDir dir;
        // Has to come before the configuration paths are asked for below. Each row sets it anew,
        // as the previous row's directory is deleted with its QTemporaryDir.
        PreferenceSettingHelper::SetPreferenceRoot(dir.filePath("preference") + "/");
        if (!content.isEmpty()) {
            QVERIFY(QDir().mkpath(DisplayUtils::GetConfFolder()));
            // The file closes at the end of this block, which flushes the content before
            // LoadScreenSetting reads it.
            QFile f(DisplayUtils::GetConfPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Asked before loading, so it reflects only what the test itself wrote.
        QCOMPARE(DisplayUtils::IsConfExist(), !content.isEmpty());
        DisplayUtils::LoadScreenSetting();
        // In the row without a file nothing above creates this folder, so it must come from
        // LoadScreenSetting.
        QVERIFY(QFileInfo(DisplayUtils::GetConfFolder()).isDir());
        const BorvScreenSetting &s = DisplayUtils::GetConfScreenSetting();
        QCOMPARE(s.activeCnt, active);
        QCOMPARE(s.mirror, mirror);
        QCOMPARE(s.priReso.width, w);
        QCOMPARE(s.priReso.fps, fps);
    }

    void targetDpr_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("dpr");
        QTest::newRow("4k") << QSize(3840, 2160) << 2.0;
        // As wide as the 4k row but taller, and still 1.0: the width alone does not decide the
        // ratio.
        QTest::newRow("3840x2400") << QSize(3840, 2400) << 1.0;
        QTest::newRow("1080p") << QSize(1920, 1080) << 1.0;
    }
    void targetDpr()
    {
        QFETCH(QSize, size);
        QFETCH(double, dpr);
        QCOMPARE(DisplayUtils::GetTargetDpr(size), dpr);
    }
};

QTEST_GUILESS_MAIN(TestPreferenceSettingHelper)
#include "tst_PreferenceSettingHelper.moc"
