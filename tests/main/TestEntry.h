#pragma once
// The entry of one Qt Test class in a test program. A program may hold the classes of several
// test sources (compiled together, so that they share the parsing of their headers); every
// process still runs exactly one class, chosen by the program's first argument (the test's name,
// "<folder>_tst_<Name>" or "tst_<Name>"), with the application object and attributes its
// QTEST_*MAIN gives it. A program of one class runs it without that argument.
//
// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN are defined again below: each registers
// its class's entry (its body is Qt Test's own main) instead of defining main. The one main
// (TestEntry.cpp, library vantory_testmain) calls TestEntry::run. Every test source sees these
// definitions before its own code: the test precompiled header holds this header.
//
// Entries are made by static initialisation, before main; run is called once, by main. A test
// run by name sees the program path <program folder>/<folder>_tst_<Name> as argv[0], so that its
// application name is the one a program of its own had.

#include <QtTest/QtTest>

class TestEntry
{
public:
    using Main = int (*)(int argc, char *argv[]);

    // sourceFile: the test source's path (its __FILE__), which names the test.
    TestEntry(const char *sourceFile, Main main);

    // Runs the entry named by argv[1] (which is then taken out of the arguments Qt Test reads),
    // else the only entry. With several entries and none named, lists them and returns 2.
    static int run(int argc, char *argv[]);
};

#define VANTORY_TEST_CAT2(a, b) a##b
#define VANTORY_TEST_CAT(a, b) VANTORY_TEST_CAT2(a, b)
#define VANTORY_TEST_ENTRY(...)                                                                  \
    static const TestEntry VANTORY_TEST_CAT(vantoryTestEntry, __COUNTER__)(                      \
        __FILE__, [](int argc, char *argv[]) -> int { __VA_ARGS__ });

// The entry of a test whose run needs more before Qt Test's than its main macros give: a private
// X server, or an environment set before the application is made. mainFunction is a function of
// the test source with main's signature that does all a main of its own would (it makes the
// application and calls QTest::qExec).
#define VANTORY_TEST_MAIN(mainFunction) VANTORY_TEST_ENTRY(return mainFunction(argc, argv);)

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject) VANTORY_TEST_ENTRY(QTEST_MAIN_IMPL(TestObject))

#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject)                                                           \
    VANTORY_TEST_ENTRY(TESTLIB_SELFCOVERAGE_START(#TestObject)                                   \
                       QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();        \
                       QCoreApplication app(argc, argv);                                         \
                       app.setAttribute(Qt::AA_Use96Dpi, true);                                  \
                       TestObject tc;                                                            \
                       QTEST_SET_MAIN_SOURCE_PATH                                                \
                       return QTest::qExec(&tc, argc, argv);)

#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject)                                                           \
    VANTORY_TEST_ENTRY(TESTLIB_SELFCOVERAGE_START(TestObject)                                    \
                       TestObject tc;                                                            \
                       QTEST_SET_MAIN_SOURCE_PATH                                                \
                       return QTest::qExec(&tc, argc, argv);)
