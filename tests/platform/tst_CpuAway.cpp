// A started thread leaves its starter's processor while the object lives and gets back the set
// it had once it goes; with no other processor, an unknown one, or one it could not run on
// anyway, its set stays as it was. A thread Start() starts runs its work with its starter's set,
// also when that set holds one processor alone. Both put a thread of the normal scheduling
// class in the batch class (the object until it goes), and leave a thread of another class in
// its own. StartBehind's thread runs ten steps nicer than its starter, at most at 19; Start's at
// its starter's.
#include <QtTest>

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <memory>
#include <thread>

#include "platform/CpuAway.h"

namespace {

cpu_set_t Allowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof(set), &set);
    return set;
}

// The first n processors this process may run on.
QList<int> UsableCpus(int n)
{
    const cpu_set_t all = Allowed();
    QList<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < n; ++cpu) {
        if (CPU_ISSET(cpu, &all))
            cpus << cpu;
    }
    return cpus;
}

QList<int> Members(const cpu_set_t &set)
{
    QList<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            cpus << cpu;
    }
    return cpus;
}

}  // namespace

class TestCpuAway : public QObject
{
    Q_OBJECT
private slots:
    void leavesStarterCpuAndComesBack_data();
    void leavesStarterCpuAndComesBack();
    void hereIsWhereTheCallerRuns();
    void startedWorkHasTheStartersSet_data();
    void startedWorkHasTheStartersSet();
    void schedulingClass_data();
    void schedulingClass();
    void niceness_data();
    void niceness();
};

void TestCpuAway::leavesStarterCpuAndComesBack_data()
{
    const QList<int> cpus = UsableCpus(3);
    if (cpus.size() < 3)
        QSKIP("needs three processors");
    QTest::addColumn<QList<int>>("allowed");
    QTest::addColumn<int>("starter");
    QTest::addColumn<QList<int>>("whileAway");

    QTest::newRow("starter among three") << cpus << cpus[1] << QList<int>{cpus[0], cpus[2]};
    QTest::newRow("starter among two") << cpus.mid(0, 2) << cpus[0] << QList<int>{cpus[1]};
    QTest::newRow("no other processor") << cpus.mid(0, 1) << cpus[0] << cpus.mid(0, 1);
    QTest::newRow("starter not allowed") << cpus.mid(0, 2) << cpus[2] << cpus.mid(0, 2);
    QTest::newRow("starter unknown") << cpus << -1 << cpus;
    QTest::newRow("starter out of range") << cpus << CPU_SETSIZE << cpus;
}

void TestCpuAway::leavesStarterCpuAndComesBack()
{
    QFETCH(QList<int>, allowed);
    QFETCH(int, starter);
    QFETCH(QList<int>, whileAway);

    QList<int> during;
    QList<int> after;
    int ranOn = -1;
    // A thread of its own: the test's thread keeps the whole set.
    std::thread([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : allowed)
            CPU_SET(cpu, &set);
        if (sched_setaffinity(0, sizeof(set), &set) != 0)
            return;
        {
            CpuAway away(starter);
            during = Members(Allowed());
            ranOn = sched_getcpu();
        }
        after = Members(Allowed());
    }).join();

    QCOMPARE(during, whileAway);
    QVERIFY2(whileAway.contains(ranOn), qPrintable(QString::number(ranOn)));
    QCOMPARE(after, allowed);
}

void TestCpuAway::hereIsWhereTheCallerRuns()
{
    const QList<int> cpus = UsableCpus(2);
    if (cpus.size() < 2)
        QSKIP("needs two processors");
    int seen = -1;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpus[1], &one);
        if (sched_setaffinity(0, sizeof(one), &one) == 0)
            seen = CpuAway::Here();
    }).join();
    QCOMPARE(seen, cpus[1]);
}

void TestCpuAway::startedWorkHasTheStartersSet_data()
{
    const QList<int> cpus = UsableCpus(3);
    if (cpus.size() < 3)
        QSKIP("needs three processors");
    QTest::addColumn<QList<int>>("allowed");
    QTest::newRow("three processors") << cpus;
    QTest::newRow("one processor") << cpus.mid(1, 1);
}

void TestCpuAway::startedWorkHasTheStartersSet()
{
    QFETCH(QList<int>, allowed);
    QList<int> seen;
    bool otherThread = false;
    std::thread([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : allowed)
            CPU_SET(cpu, &set);
        if (sched_setaffinity(0, sizeof(set), &set) != 0)
            return;
        // Held by the work too: it may still be leaving set_value when the wait returns.
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> ended = done->get_future();
        const std::thread::id starter = std::this_thread::get_id();
        CpuAway::Start([&seen, &otherThread, starter, done] {
            seen = Members(Allowed());
            otherThread = std::this_thread::get_id() != starter;
            done->set_value();
        });
        ended.wait();
    }).join();
    QVERIFY(otherThread);
    QCOMPARE(seen, allowed);
}

void TestCpuAway::schedulingClass_data()
{
    QTest::addColumn<int>("own");
    // The class of the thread while the object lives, and of a thread it starts.
    QTest::addColumn<int>("away");
    QTest::newRow("normal") << int(SCHED_OTHER) << int(SCHED_BATCH);
    QTest::newRow("batch") << int(SCHED_BATCH) << int(SCHED_BATCH);
    QTest::newRow("idle") << int(SCHED_IDLE) << int(SCHED_IDLE);
}

void TestCpuAway::schedulingClass()
{
    QFETCH(int, own);
    QFETCH(int, away);
    const QList<int> cpus = UsableCpus(2);
    int during = -1;
    int after = -1;
    int ofStarted = -1;
    bool set = false;
    // A thread of its own: the class it is given stays with it.
    std::thread([&] {
        const sched_param param = {};
        if (sched_setscheduler(0, own, &param) != 0)
            return;
        set = true;
        {
            CpuAway away(cpus.value(0, -1));
            during = sched_getscheduler(0);
        }
        after = sched_getscheduler(0);
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> ended = done->get_future();
        CpuAway::Start([&ofStarted, done] {
            ofStarted = sched_getscheduler(0);
            done->set_value();
        });
        ended.wait();
    }).join();
    QVERIFY2(set, "the thread's class could not be set");
    QCOMPARE(during, away);
    QCOMPARE(after, own);
    QCOMPARE(ofStarted, away);
}

void TestCpuAway::niceness_data()
{
    // Steps nicer than the test's own niceness that the starter takes, and whether it starts the
    // work behind.
    QTest::addColumn<int>("starterSteps");
    QTest::addColumn<bool>("behind");
    QTest::newRow("start") << 0 << false;
    QTest::newRow("start from a nice starter") << 4 << false;
    QTest::newRow("behind") << 0 << true;
    QTest::newRow("behind a nice starter") << 4 << true;
    QTest::newRow("behind, at most 19") << 15 << true;
}

void TestCpuAway::niceness()
{
    QFETCH(int, starterSteps);
    QFETCH(bool, behind);
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, 0);
    QCOMPARE(errno, 0);
    int starter = 0;
    int work = 0;
    bool set = false;
    // A thread of its own: its niceness goes with it.
    std::thread([&] {
        if (setpriority(PRIO_PROCESS, 0, std::min(19, own + starterSteps)) != 0)
            return;
        set = true;
        starter = getpriority(PRIO_PROCESS, 0);
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> ended = done->get_future();
        auto readWork = [&work, done] {
            work = getpriority(PRIO_PROCESS, 0);
            done->set_value();
        };
        if (behind)
            CpuAway::StartBehind(readWork);
        else
            CpuAway::Start(readWork);
        ended.wait();
    }).join();
    QVERIFY2(set, "the thread's niceness could not be set");
    QCOMPARE(work, behind ? std::min(19, starter + 10) : starter);
    // The starter's niceness is its own: the test's thread keeps the one it had.
    QCOMPARE(getpriority(PRIO_PROCESS, 0), own);
}

QTEST_GUILESS_MAIN(TestCpuAway)
#include "tst_CpuAway.moc"
