// The journal configuration: vocabulary, defaults, level rules and the serial form.
#include <QDataStream>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include "core/JournalConfig.h"
#include "core/JournalConfigurer.h"
#include "core/JournalUtils.h"
#include "tests/common/JournalCapture.h"

class TestJournalConfig : public QObject
{
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void categoryNameList();
    void defaults();
    void setLevelAllPushesOnce();
    void invalidSetLevelChangesNothing_data();
    void invalidSetLevelChangesNothing();
    void sameValueAgainEmitsNothing();
    void equality();
    void serialRoundTrip();
    void serialLayout();
    void emptyStream();
    void truncatedStreamClearsTable();
    void sharedMemoryKey();

private:
    static QByteArray Serial(const JournalConfig &config)
    {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        config.ToOutStream(out);
        return data;
    }
    static void Read(JournalConfig &config, const QByteArray &data)
    {
        QDataStream in(data);
        config.FromInStream(in);
    }
};

void TestJournalConfig::names_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("QT") << "categ"
                        << "QT" << 69 << true;
    QTest::newRow("qt is not QT") << "categ"
                                  << "qt" << -2 << false;
    QTest::newRow("journal") << "categ"
                             << "journal" << 61 << true;
    QTest::newRow("webapi") << "categ"
                            << "webapi" << 12 << true;
    QTest::newRow("general") << "categ"
                             << "general" << 0 << true;
    QTest::newRow("timeLapse") << "categ"
                               << "timeLapse" << 67 << true;
    QTest::newRow("all") << "categ"
                         << "all" << -1 << true;
    QTest::newRow("categ invalid") << "categ"
                                   << "invalid" << -2 << false;
    QTest::newRow("categ total") << "categ"
                                 << "total" << 70 << false;
    QTest::newRow("categ empty") << "categ"
                                 << "" << -2 << false;
    QTest::newRow("alarm") << "level"
                           << "alarm" << 0 << true;
    QTest::newRow("debug3") << "level"
                            << "debug3" << 7 << true;
    QTest::newRow("level total") << "level"
                                 << "total" << 8 << false;
    QTest::newRow("level invalid") << "level"
                                   << "invalid" << -1 << false;
    QTest::newRow("level unknown") << "level"
                                   << "Debug" << -1 << false;
    QTest::newRow("second") << "unit"
                            << "second" << 1 << true;
    QTest::newRow("millisecond") << "unit"
                                 << "millisecond" << 2 << true;
    QTest::newRow("unit unknown") << "unit"
                                  << "minute" << 0 << false;
}

void TestJournalConfig::names()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(bool, valid);
    if (kind == QLatin1String("categ")) {
        QCOMPARE(int(JournalUtils::MapCategory(name)), value);
        QCOMPARE(JournalUtils::IsValidCategory(name), valid);
        if (valid)
            QCOMPARE(JournalUtils::MapCategory(LOG_CATEG(value)), name);
    } else if (kind == QLatin1String("level")) {
        QCOMPARE(int(JournalUtils::MapLevel(name)), value);
        QCOMPARE(JournalUtils::IsValidLevel(name), valid);
    } else {
        QCOMPARE(int(JournalUtils::MapTimeUnit(name)), value);
        QCOMPARE(JournalUtils::IsValidTimeUnit(JOURNAL_TIME_UNIT(value)), valid);
        if (valid)
            QCOMPARE(JournalUtils::MapTimeUnit(JOURNAL_TIME_UNIT(value)), name);
    }
}

void TestJournalConfig::categoryNameList()
{
    const QStringList names = JournalUtils::GetCategoryNameList();
    QCOMPARE(names.size(), 70);  // "all" and 0 ... 69 without the unnamed 16
    QVERIFY(names.contains(QStringLiteral("all")));
    QVERIFY(names.contains(QStringLiteral("QT")));
    QVERIFY(!names.contains(QStringLiteral("total")));
    QVERIFY(!names.contains(QString()));
    QCOMPARE(JournalUtils::MapCategory(LOG_CATEG_UNNAMED_16), QString());
}

void TestJournalConfig::defaults()
{
    const JournalConfig config(QStringLiteral("displayd"));
    QCOMPARE(config.GetIdentifier(), QStringLiteral("displayd"));
    QCOMPARE(config.GetTimeUnit(), JOURNAL_TIME_UNIT_SECOND);
    QVERIFY(config.IsEnable());
    QCOMPARE(config.GetLevelTable().size(), 70);
    for (int c = 0; c < 70; ++c)
        QCOMPARE(config.GetLevel(LOG_CATEG(c)), LOG_LEVEL_NOTICE);
    QCOMPARE(config.GetLevel(LOG_CATEG_ALL), LOG_LEVEL_ALARM);
    QCOMPARE(config.GetLevel(LOG_CATEG_TOTAL), LOG_LEVEL_INVALID);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) +
                           QStringLiteral("/vntclient_debug");
    QCOMPARE(config.GetJournalTempDir(), folder);
    QCOMPARE(config.GetJournalStoreDir(), folder);
}

void TestJournalConfig::setLevelAllPushesOnce()
{
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("config"));
    JournalConfigurer configurer(nullptr, id);
    QSignalSpy changed(&configurer, &JournalConfigurer::SigConfigChanged);
    configurer.SetLevel(LOG_CATEG_ALL, LOG_LEVEL_DEBUG);
    QCOMPARE(changed.count(), 1);
    for (int c = 0; c < 70; ++c)
        QCOMPARE(configurer.GetLevel(LOG_CATEG(c)), LOG_LEVEL_DEBUG);
    QCOMPARE(configurer.GetLevel(LOG_CATEG_ALL), LOG_LEVEL_ALARM);
}

void TestJournalConfig::invalidSetLevelChangesNothing_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("level");
    QTest::newRow("level total") << 12 << 8;
    QTest::newRow("level invalid") << 12 << -1;
    QTest::newRow("category total") << 70 << 5;
    QTest::newRow("category invalid") << -2 << 5;
}

void TestJournalConfig::invalidSetLevelChangesNothing()
{
    QFETCH(int, category);
    QFETCH(int, level);
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("config"));
    JournalConfigurer configurer(nullptr, id);
    QSignalSpy changed(&configurer, &JournalConfigurer::SigConfigChanged);
    configurer.SetLevel(LOG_CATEG(category), LOG_LEVEL(level));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(configurer.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_NOTICE);
    if (!JournalUtils::IsValidCategory(LOG_CATEG(category))) {
        QCOMPARE(configurer.GetLevel(LOG_CATEG(category)), LOG_LEVEL_INVALID);
    }
}

void TestJournalConfig::sameValueAgainEmitsNothing()
{
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("config"));
    JournalConfigurer configurer(nullptr, id);
    QSignalSpy changed(&configurer, &JournalConfigurer::SigConfigChanged);
    configurer.SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_NOTICE);
    configurer.SetEnable(true);
    QCOMPARE(changed.count(), 0);
    configurer.SetEnable(false);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!configurer.GetEnable());
}

void TestJournalConfig::equality()
{
    const JournalConfig base(QStringLiteral("displayd"));
    JournalConfig same(QStringLiteral("displayd"));
    QVERIFY(base == same);
    QVERIFY(!(base != same));
    same.SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG);
    QVERIFY(base != same);
    QVERIFY(JournalConfig(QStringLiteral("a")) != JournalConfig(QStringLiteral("b")));

    // Two records that differ in the store folder only.
    QByteArray data = Serial(base);
    const QString folder = base.GetJournalStoreDir();
    JournalConfig other(QStringLiteral("x"));
    {
        QByteArray changed;
        QDataStream out(&changed, QIODevice::WriteOnly);
        out << QStringLiteral("displayd") << qint32(1);
        out << quint32(base.GetLevelTable().size());
        for (auto it = base.GetLevelTable().cbegin(); it != base.GetLevelTable().cend(); ++it) {
            out << qint32(it.key()) << qint32(it.value());
        }
        out << true << folder << (folder + QStringLiteral("/store"));
        Read(other, changed);
    }
    QCOMPARE(other.GetJournalTempDir(), base.GetJournalTempDir());
    QVERIFY(other.GetJournalStoreDir() != base.GetJournalStoreDir());
    QVERIFY(other != base);
}

void TestJournalConfig::serialRoundTrip()
{
    JournalConfig config(QStringLiteral("displayd"));
    config.SetTimeUnit(JOURNAL_TIME_UNIT_MILLISECOND);
    config.SetLevel(LOG_CATEG_QT, LOG_LEVEL_DEBUG3);
    config.SetLevel(LOG_CATEG_GENERAL, LOG_LEVEL_ALARM);
    config.SetEnable(false);
    config.SetLogPath(QStringLiteral("/tmp/journal folder/ü"));
    JournalConfig copy(QStringLiteral("other"));
    Read(copy, Serial(config));
    QVERIFY(copy == config);
    QCOMPARE(copy.GetLevel(LOG_CATEG_QT), LOG_LEVEL_DEBUG3);
    QCOMPARE(copy.GetJournalStoreDir(), QStringLiteral("/tmp/journal folder/ü"));
    std::unique_ptr<BorvIpcConfig> clone(config.Clone());
    QVERIFY(*clone == config);
}

void TestJournalConfig::serialLayout()
{
    JournalConfig config(QStringLiteral("ab"));
    config.SetLogPath(QStringLiteral("/j"));
    const QByteArray data = Serial(config);
    // "ab": length 4 then UTF-16 big-endian; unit 1; 70 pairs; enable; two folders of "/j".
    QCOMPARE(data.left(8), QByteArray::fromHex("0000000400610062"));
    QCOMPARE(data.mid(8, 8), QByteArray::fromHex("0000000100000046"));
    QCOMPARE(data.size(), 8 + 4 + 4 + 70 * 8 + 1 + 2 * (4 + 4));
    QCOMPARE(data.at(8 + 8 + 70 * 8), char(1));
    // The pairs come in the reverse of the hash's iteration order.
    const auto &table = config.GetLevelTable();
    auto last = table.cend();
    --last;
    QDataStream in(data.mid(16, 8));
    qint32 category = 0;
    qint32 level = 0;
    in >> category >> level;
    QCOMPARE(category, qint32(last.key()));
    QCOMPARE(level, qint32(LOG_LEVEL_NOTICE));
}

void TestJournalConfig::emptyStream()
{
    JournalConfig config(QStringLiteral("displayd"));
    Read(config, QByteArray());
    QCOMPARE(config.GetIdentifier(), QString());
    QCOMPARE(config.GetTimeUnit(), JOURNAL_TIME_UNIT_NONE);
    QVERIFY(config.GetLevelTable().isEmpty());
    QCOMPARE(config.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_ALARM);
    QVERIFY(!config.IsEnable());
    QCOMPARE(config.GetJournalTempDir(), QString());
    QCOMPARE(config.GetJournalStoreDir(), QString());
}

void TestJournalConfig::truncatedStreamClearsTable()
{
    const JournalConfig config(QStringLiteral("displayd"));
    JournalConfig cut(QStringLiteral("x"));
    Read(cut, Serial(config).left(100));
    QCOMPARE(cut.GetIdentifier(), QStringLiteral("displayd"));
    QVERIFY(cut.GetLevelTable().isEmpty());
    QVERIFY(!cut.IsEnable());
}

void TestJournalConfig::sharedMemoryKey()
{
    QCOMPARE(JournalUtils::GetJournalSharedMemoryKey(QStringLiteral("displayd")),
             QStringLiteral("Wardex.Journal.displayd"));
}

QTEST_GUILESS_MAIN(TestJournalConfig)
#include "tst_JournalConfig.moc"
