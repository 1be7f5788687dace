// The choice of the test a test program runs (tests/main/TestEntry.h, which every test source
// sees through the test precompiled header): by the test's full or short name, with the
// arguments after the name passed on and the test's name as the program's.
#include <QtTest/QtTest>

#include <string>
#include <vector>

namespace tst_TestEntryFile {

// What the last entry run was given.
std::vector<std::string> g_arguments;
std::string g_ran;

int Record(const char *which, int argc, char *argv[], int status)
{
    g_ran = which;
    g_arguments.assign(argv, argv + argc);
    return status;
}

int RunFirst(int argc, char *argv[]) { return Record("first", argc, argv, 0); }
int RunSecond(int argc, char *argv[]) { return Record("second", argc, argv, 3); }
int RunThird(int argc, char *argv[]) { return Record("third", argc, argv, 4); }
int RunFourth(int argc, char *argv[]) { return Record("fourth", argc, argv, 5); }
int RunFifth(int argc, char *argv[]) { return Record("fifth", argc, argv, 6); }

// Two entries of a folder of their own, beside the ones of the program this test is built into.
const TestEntry kFirst("/src/tests/entryprobe/tst_ProbeFirst.cpp", &RunFirst);
const TestEntry kSecond("/src/tests/entryprobe/tst_ProbeSecond.cpp", &RunSecond);
// Tests of that folder in family folders below it: named after the folder of tests, not the
// family. The paths as the compiler may see them: absolute, relative to the build folder, and
// in a source tree that itself lies below a folder named "tests".
const TestEntry kThird("/src/tests/entryprobe/family/tst_ProbeThird.cpp", &RunThird);
const TestEntry kFourth("../../tests/entryprobe/family/tst_ProbeFourth.cpp", &RunFourth);
const TestEntry kFifth("/home/tests/src/tests/entryprobe/family/deeper/tst_ProbeFifth.cpp", &RunFifth);

}  // namespace tst_TestEntryFile

using namespace tst_TestEntryFile;

class tst_TestEntry : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_arguments.clear();
        g_ran.clear();
    }

    void runsTheNamedEntry_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("ran");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("passedOn");

        QTest::newRow("full name") << QStringList{"/b/tests/prog", "entryprobe_tst_ProbeSecond"}
                                   << "second" << 3
                                   << QStringList{"/b/tests/entryprobe_tst_ProbeSecond"};
        QTest::newRow("short name, Qt Test options after it")
            << QStringList{"/b/tests/prog", "tst_ProbeFirst", "-v2", "caseA"} << "first" << 0
            << QStringList{"/b/tests/entryprobe_tst_ProbeFirst", "-v2", "caseA"};
        QTest::newRow("program without a folder")
            << QStringList{"prog", "entryprobe_tst_ProbeFirst"} << "first" << 0
            << QStringList{"entryprobe_tst_ProbeFirst"};
        QTest::newRow("in a family folder") << QStringList{"/b/tests/prog", "entryprobe_tst_ProbeThird"}
                                            << "third" << 4
                                            << QStringList{"/b/tests/entryprobe_tst_ProbeThird"};
        QTest::newRow("in a family folder, relative path")
            << QStringList{"/b/tests/prog", "entryprobe_tst_ProbeFourth"} << "fourth" << 5
            << QStringList{"/b/tests/entryprobe_tst_ProbeFourth"};
        QTest::newRow("below a folder named tests")
            << QStringList{"/b/tests/prog", "entryprobe_tst_ProbeFifth"} << "fifth" << 6
            << QStringList{"/b/tests/entryprobe_tst_ProbeFifth"};
    }

    void runsTheNamedEntry()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, ran);
        QFETCH(int, status);
        QFETCH(QStringList, passedOn);

        std::vector<QByteArray> bytes;
        for (const QString &argument : arguments)
            bytes.push_back(argument.toUtf8());
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);

        QCOMPARE(TestEntry::run(int(bytes.size()), argv.data()), status);
        QCOMPARE(QString::fromStdString(g_ran), ran);
        QStringList seen;
        for (const std::string &argument : g_arguments)
            seen << QString::fromStdString(argument);
        QCOMPARE(seen, passedOn);
    }

    // With several entries, a first argument that names none runs none of them.
    void refusesAnUnknownName_data()
    {
        QTest::addColumn<QByteArray>("argument");
        QTest::newRow("no name") << QByteArray();
        QTest::newRow("a test function's name") << QByteArray("runsTheNamedEntry");
        QTest::newRow("a name of another folder") << QByteArray("other_tst_ProbeFirst");
        QTest::newRow("a name of the family folder") << QByteArray("family_tst_ProbeThird");
    }

    void refusesAnUnknownName()
    {
        QFETCH(QByteArray, argument);
        QByteArray program("/b/tests/prog");
        std::vector<char *> argv{program.data()};
        if (!argument.isEmpty())
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        QCOMPARE(TestEntry::run(int(argv.size()) - 1, argv.data()), 2);
        QVERIFY(g_ran.empty());
    }
};

QTEST_GUILESS_MAIN(tst_TestEntry)
#include "tst_TestEntry.moc"
