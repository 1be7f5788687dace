// The journal configuration shared between processes through shared memory. The test program
// starts itself as the second process ("--child-watch" / "--child-hold" and a key identifier).
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTextStream>
#include <QtTest>

#include <cstdio>
#include <cstring>

#include "core/BorvIpcConfig.h"
#include "core/BorvSharedConfig.h"
#include "core/BorvSharedMemory.h"
#include "core/JournalConfigurer.h"
#include "core/JournalUtils.h"
#include "platform/SharedSegment.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/TestSupport.h"

#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

// Second process: reports readiness, then every configuration change it sees, until told to
// quit on its standard input.
int ChildWatch(const QString &identifier)
{
    JournalConfigurer configurer(nullptr, identifier);
    int changes = 0;
    QObject::connect(&configurer, &JournalConfigurer::SigConfigChanged, [&]() {
        ++changes;
        std::printf("changed %d level %d\n", changes, int(configurer.GetLevel(LOG_CATEG_WEBAPI)));
        std::fflush(stdout);
    });
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&]() {
        char line[64] = {};
        if (!std::fgets(line, sizeof line, stdin) || std::strncmp(line, "quit", 4) == 0) {
            std::printf("changes %d\n", changes);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    std::printf("ready %s level %d\n",
                configurer.SharedConfig()->SharedMemory()->IsCreator() ? "creator" : "attached",
                int(configurer.GetLevel(LOG_CATEG_WEBAPI)));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// Second process that sets a level and stays attached until it is killed.
int ChildHold(const QString &identifier)
{
    JournalConfigurer configurer(nullptr, identifier);
    configurer.SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG2);
    std::printf("ready %s\n",
                configurer.SharedConfig()->SharedMemory()->IsCreator() ? "creator" : "attached");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// A record of one number that counts how often it is read from a stream or copied.
class CountedConfig : public BorvIpcConfig
{
public:
    explicit CountedConfig(int value = 0) : value(value) {}
    BorvIpcConfig *Clone() const override
    {
        ++clones;
        return new CountedConfig(value);
    }
    bool operator==(const BorvIpcConfig &other) const override
    {
        return value == static_cast<const CountedConfig &>(other).value;
    }
    void ToOutStream(QDataStream &out) const override { out << value; }
    void FromInStream(QDataStream &in) override
    {
        ++reads;
        in >> value;
    }

    int value;
    static int clones;
    static int reads;
};
int CountedConfig::clones = 0;
int CountedConfig::reads = 0;

}  // namespace

class TestJournalSharedConfig : public QObject
{
    Q_OBJECT
private slots:
    void levelChangeReachesOtherProcess();
    void killedLastUserLeavesDefaults();
    void contentSurvivesFirstProcess();
    void pullReportsChangeOnce();
    void pullRemakesRecordOnlyOnChange_data();
    void pullRemakesRecordOnlyOnChange();
    void levelFollowsPull();
    void writesReachReadersWithoutPolling();
    void recordLargerThanSegment();
    void refusedSegmentKeepsPrivateConfiguration();

private:
    static bool StartChild(QProcess &child, const char *mode, const QString &identifier)
    {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), identifier});
        return child.waitForStarted(10000);
    }
    // The next line the child prints (empty when it printed none within the time limit).
    static QString NextLine(QProcess &child, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!child.canReadLine()) {
            const int left = timeoutMs - int(timer.elapsed());
            if (left <= 0 || !child.waitForReadyRead(left))
                return QString();
        }
        return QString::fromLocal8Bit(child.readLine()).trimmed();
    }
    static void Quit(QProcess &child)
    {
        child.write("quit\n");
        child.closeWriteChannel();
    }
};

void TestJournalSharedConfig::levelChangeReachesOtherProcess()
{
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("shared"));
    JournalConfigurer parent(nullptr, id);
    QVERIFY(parent.SharedConfig()->SharedMemory()->IsCreator());
    QProcess child;
    QVERIFY(StartChild(child, "--child-watch", id));
    QCOMPARE(NextLine(child), QStringLiteral("ready attached level 3"));

    parent.SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG);
    // The child reads the segment when the write marks its key file.
    QCOMPARE(NextLine(child), QStringLiteral("changed 1 level 5"));

    // And the other way round: the child changes nothing, so the parent sees nothing either.
    QSignalSpy parentChanged(&parent, &JournalConfigurer::SigConfigChanged);
    parent.SharedConfig()->PullConfig();
    QCOMPARE(parentChanged.count(), 0);

    Quit(child);
    QCOMPARE(NextLine(child), QStringLiteral("changes 1"));
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitCode(), 0);
}

void TestJournalSharedConfig::killedLastUserLeavesDefaults()
{
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("stale"));
    QProcess child;
    QVERIFY(StartChild(child, "--child-hold", id));
    QCOMPARE(NextLine(child), QStringLiteral("ready creator"));
    child.kill();  // SIGKILL: the segment stays behind with nobody attached
    QVERIFY(child.waitForFinished(10000));

    JournalConfigurer next(nullptr, id);
    QVERIFY(next.SharedConfig()->SharedMemory()->IsCreator());
    QCOMPARE(next.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_NOTICE);
    QVERIFY(next.GetEnable());
}

void TestJournalSharedConfig::contentSurvivesFirstProcess()
{
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("survive"));
    QProcess child;
    QVERIFY(StartChild(child, "--child-hold", id));
    QCOMPARE(NextLine(child), QStringLiteral("ready creator"));
    auto *second = new JournalConfigurer(nullptr, id);
    QVERIFY(!second->SharedConfig()->SharedMemory()->IsCreator());
    QCOMPARE(second->GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_DEBUG2);
    child.kill();
    QVERIFY(child.waitForFinished(10000));

    JournalConfigurer third(nullptr, id);
    QVERIFY(!third.SharedConfig()->SharedMemory()->IsCreator());
    QCOMPARE(third.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_DEBUG2);
    delete second;
    third.SetIdentifier(JournalCapture::UniqueIdentifier(QStringLiteral("survive-other")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Every user has gone: the next one starts from the defaults.
    JournalConfigurer fresh(nullptr, id);
    QVERIFY(fresh.SharedConfig()->SharedMemory()->IsCreator());
    QCOMPARE(fresh.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_NOTICE);
}

void TestJournalSharedConfig::pullReportsChangeOnce()
{
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("pull"));
    JournalConfigurer writer(nullptr, id);
    JournalConfigurer reader(nullptr, id);
    QSignalSpy changed(&reader, &JournalConfigurer::SigConfigChanged);
    writer.SetTimeUnit(JOURNAL_TIME_UNIT_MILLISECOND);
    QCOMPARE(changed.count(), 0);  // not before the next poll
    reader.SharedConfig()->PullConfig();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reader.GetTimeUnit(), JOURNAL_TIME_UNIT_MILLISECOND);
    reader.SharedConfig()->PullConfig();
    QCOMPARE(changed.count(), 1);
}

// The poll runs every second for the life of the program: while nothing changed it leaves the
// record and its kept copy as they are (made again, they move about the heap); a change of the
// segment by another process, or of the record here that was not written out, is read as
// before.
void TestJournalSharedConfig::pullRemakesRecordOnlyOnChange_data()
{
    QTest::addColumn<int>("written");  // what the other process writes before the pull (0: none)
    QTest::addColumn<int>("local");    // what this process sets without writing it (0: none)
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("changes");
    QTest::newRow("nothing changed") << 0 << 0 << 0 << 1 << 0;
    QTest::newRow("the other process wrote the same") << 1 << 0 << 0 << 1 << 0;
    QTest::newRow("the other process wrote a change") << 7 << 0 << 1 << 7 << 1;
    QTest::newRow("changed here, not written") << 0 << 5 << 1 << 1 << 1;
    QTest::newRow("changed here and by the other") << 7 << 5 << 1 << 7 << 1;
}

void TestJournalSharedConfig::pullRemakesRecordOnlyOnChange()
{
    QFETCH(int, written);
    QFETCH(int, local);
    QFETCH(int, reads);
    QFETCH(int, value);
    QFETCH(int, changes);
    const QString key = JournalCapture::UniqueIdentifier(QStringLiteral("counted"));
    BorvSharedConfig creator(nullptr, key, 64);
    auto *created = new CountedConfig(1);
    creator.InitConfig(created);
    BorvSharedConfig reader(nullptr, key, 64);
    auto *read = new CountedConfig();
    reader.InitConfig(read);
    QVERIFY(reader.SharedMemory()->IsAttached());
    QCOMPARE(read->value, 1);
    reader.PullConfig();  // a first poll over the segment as it was read at the start
    QSignalSpy changed(&reader, &BorvSharedConfig::SigConfigChanged);
    if (written) {
        created->value = written;
        creator.PushConfig();
    }
    if (local) {
        read->value = local;
    }
    CountedConfig::clones = 0;
    CountedConfig::reads = 0;
    reader.PullConfig();
    QCOMPARE(CountedConfig::reads, reads);
    QCOMPARE(read->value, value);
    QCOMPARE(changed.count(), changes);
    if (reads == 0) {
        QCOMPARE(CountedConfig::clones, 0);
    }
    // A second poll over nothing new remakes nothing.
    CountedConfig::clones = 0;
    CountedConfig::reads = 0;
    reader.PullConfig();
    QCOMPARE(CountedConfig::reads + CountedConfig::clones, 0);
    QCOMPARE(changed.count(), changes);
}

// The level check reads a copy of the levels: it must follow another process's change at the
// poll that brings it, and a change made through this configurer at once.
void TestJournalSharedConfig::levelFollowsPull()
{
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("level"));
    JournalConfigurer writer(nullptr, id);
    JournalConfigurer reader(nullptr, id);
    QCOMPARE(reader.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_NOTICE);
    writer.SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3);
    QCOMPARE(writer.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_DEBUG3);
    reader.SharedConfig()->PullConfig();
    QCOMPARE(reader.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_DEBUG3);
    QCOMPARE(reader.GetLevel(LOG_CATEG_CAMERA), LOG_LEVEL_NOTICE);
    writer.SetLevel(LOG_CATEG_ALL, LOG_LEVEL_ERROR);
    reader.SharedConfig()->PullConfig();
    QCOMPARE(reader.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_ERROR);
    QCOMPARE(reader.GetLevel(LOG_CATEG_CAMERA), LOG_LEVEL_ERROR);
}

// Every client process keeps the configuration for its whole life: it follows the other
// processes' writes through their mark on the key file, and no timer wakes it while nobody
// writes.
void TestJournalSharedConfig::writesReachReadersWithoutPolling()
{
    const QString key = JournalCapture::UniqueIdentifier(QStringLiteral("watched"));
    BorvSharedConfig writer(nullptr, key, 64);
    auto *written = new CountedConfig(1);
    writer.InitConfig(written);
    BorvSharedConfig reader(nullptr, key, 64);
    auto *read = new CountedConfig();
    reader.InitConfig(read);
    QVERIFY(reader.SharedMemory()->IsAttached());
    QVERIFY(reader.IsWatching());
    QCOMPARE(TestSupport::RunningTimers(&writer), QStringList());
    QCOMPARE(TestSupport::RunningTimers(&reader), QStringList());
    QSignalSpy changed(&reader, &BorvSharedConfig::SigConfigChanged);
    written->value = 9;
    writer.PushConfig();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, TestSupport::kWaitMs);
    QCOMPARE(read->value, 9);
    written->value = 4;
    writer.PushConfig();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, TestSupport::kWaitMs);
    QCOMPARE(read->value, 4);
    QCOMPARE(TestSupport::RunningTimers(&reader), QStringList());
}

void TestJournalSharedConfig::recordLargerThanSegment()
{
    JournalCapture journal;
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("large"));
    JournalConfigurer writer(nullptr, id);
    JournalConfigurer reader(nullptr, id);
    writer.SetLogPath(QStringLiteral("/") + QString(1500, QLatin1Char('d')));
    QVERIFY(journal.Contains(QStringLiteral("gets data size [")));
    QVERIFY(journal.Contains(
        QStringLiteral("> shared memory size [4096], please increase the size of shared memory")));
    reader.SharedConfig()->PullConfig();
    // The cut copy: the folders did not fit.
    QCOMPARE(reader.GetJournalStoreDir(), QString());
    QCOMPARE(reader.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_NOTICE);
}

// A segment opened to everyone (another user may have written it, or may later) is not used:
// one journal line says so, and the process keeps its own configuration, neither read from
// the segment nor written to it.
void TestJournalSharedConfig::refusedSegmentKeepsPrivateConfiguration()
{
    JournalCapture journal;
    const QString id = JournalCapture::UniqueIdentifier(QStringLiteral("refused"));
    JournalConfigurer planted(nullptr, id);
    planted.SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3);
    SharedSegment probe(JournalUtils::GetJournalSharedMemoryKey(id));
    QCOMPARE(probe.Open(4096), SharedSegment::Attached);
    const int shm = ::shmget(static_cast<key_t>(probe.Key()), 0, 0);
    QVERIFY(shm >= 0);
    struct shmid_ds ds;
    QCOMPARE(::shmctl(shm, IPC_STAT, &ds), 0);
    ds.shm_perm.mode = 0666;
    QCOMPARE(::shmctl(shm, IPC_SET, &ds), 0);

    JournalConfigurer victim(nullptr, id);
    QVERIFY(!victim.SharedConfig()->SharedMemory()->IsAttached());
    QCOMPARE(journal.Lines().filter(QStringLiteral("refused, running on a private configuration")).size(), 1);
    QCOMPARE(victim.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_NOTICE);
    victim.SetLevel(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG2);
    victim.SharedConfig()->PullConfig();
    QCOMPARE(victim.GetLevel(LOG_CATEG_GENERAL), LOG_LEVEL_DEBUG2);
    QCOMPARE(victim.GetLevel(LOG_CATEG_WEBAPI), LOG_LEVEL_NOTICE);
    planted.SharedConfig()->PullConfig();
    QCOMPARE(planted.GetLevel(LOG_CATEG_GENERAL), LOG_LEVEL_NOTICE);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--child-watch") == 0)
        return ChildWatch(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--child-hold") == 0)
        return ChildHold(QString::fromLocal8Bit(argv[2]));
    TestJournalSharedConfig test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_JournalSharedConfig.moc"
